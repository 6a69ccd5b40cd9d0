#pragma once

#include "capture/test_shot_xml.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class StopMotion;
class StopMotionController;
class StopMotionHost;

// The Tests page of the stop-motion panel: the test shots of the capture root as a grid of
// thumbnail buttons in the page's scroll area, each with a caption built from the settings
// recorded for it; a click shows the shot over the canvas. Both "Test Shot" buttons take a new
// shot while live view runs; once it is stored the grid reloads and shows it.
class StopMotionTestShotsPage : public QObject
{
    Q_OBJECT
public:
    // Lays itself into `panel`'s Tests page and follows `hub` (null: no camera) and `host`.
    StopMotionTestShotsPage(StopMotionController* panel, StopMotion* hub, StopMotionHost* host);
    ~StopMotionTestShotsPage() override;

    // One entry per listed shot, in listing order (by number, oldest first): thumbnail, full
    // path of the picture and caption.
    QList<QPixmap> testShotThumbnails;
    QStringList testShotPaths;
    QStringList testShotCaptions;
    // The row layouts in the grid.
    QList<QHBoxLayout*> testShotRows;
    // Thumbnails per row, from the panel's width and the first thumbnail's.
    int testShotColumns = 2;

    // The caption of a shot from its recorded settings: plain text, the camera's name, then one
    // setting a line. Empty for a shot with nothing recorded.
    static QString captionFor(const test_shot_xml::ShotRecord& shot);

public slots:
    // Both "Test Shot" buttons: a test shot while live view runs, else nothing.
    void onTakeTestButtonClicked();
    // Reloads the lists from the folders and rebuilds the grid.
    void onRefreshTests();
    // Reloads, then shows the newest shot over the canvas.
    void onRefreshTestsAndShow();
    // Removes the grid's rows and buttons; the lists stay.
    void clearTests();
    // Rebuilds the rows from the lists.
    void reflowTestShots();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reloads once at the next turn of the event loop, however many asked meanwhile; `show`
    // shows the newest shot afterwards.
    void requestRefresh(bool show);
    void runRequestedRefresh();
    void removeRows();
    void showShot(int index);

    StopMotionController* m_panel;
    StopMotion* m_hub;
    StopMotionHost* m_host;
    bool m_refreshQueued = false;
    bool m_showQueued = false;
};
