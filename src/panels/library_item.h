#pragma once

#include "library/library_item_content.h"
#include "panels/asset_tile.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ClockTimer;
class QContextMenuEvent;
class QDrag;
class QLabel;
class QThreadPool;

// The icon button of a library tile: tells its tile about the pointer and the context menu.
class LibraryIconButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void contextMenuClicked(QContextMenuEvent* event);
    void hoverEntered();
    void hoverLeft();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// One library item as a tile: its icon above its name, the item's content for drawing and
// inserting it, a drag that carries its path, Delete and Rename for the user's own items, and the
// item's stored preview reel played while the pointer rests on the icon.
class LibraryItem : public QWidget, public LibraryItemContent, public AssetTile
{
    Q_OBJECT
public:
    explicit LibraryItem(QWidget* parent = nullptr);
    ~LibraryItem() override;

    QWidget* tileWidget() override { return this; }
    void setPath(const QString& path) override;
    QString getPath() const override { return path; }
    void setName(const QString& name) override;
    QString getName() const override { return name; }
    void addIcon(const QPixmap& pixmap);
    QPixmap getIcon() const { return icon; }
    // Shows the pixmap on the button without keeping it as the icon.
    void setIconPixmap(const QPixmap& pixmap);
    // What the button shows now.
    QPixmap shownIcon() const { return m_shown; }
    void resetPreviewCache();
    void startHoverPreview();
    void stopHoverPreview();
    void showPreviewFrames(int request, const std::vector<QPixmap>& frames);

    // `included`: the item ships with the program: no menu, never deleted or renamed.

    LibraryIconButton* iconButton() const { return m_button; }
    QLabel* nameLabel() const { return m_label; }
    bool previewLoaded() const { return m_previewLoaded; }
    const std::vector<QPixmap>& previewFrames() const { return m_previewFrames; }
    bool previewPlaying() const;

    // The largest a tile keeps a picture its file stores (its icon, its reel): the size the
    // library draws its icons at.
    static QSize keptPictureBox() { return QSize(160, 160); }
    // Reads at most `maxCount` reel pictures of an item file; runs on a worker thread. The
    // program reads the file's container; tests put their own reader in place.
    using PreviewReader = std::function<std::vector<QImage>(const QString& path, int maxCount)>;
    static void setPreviewReader(PreviewReader reader);
    // Runs a tile's drag; the program runs it as a move until it ends. Tests look at it instead.
    using DragRunner = std::function<void(QDrag* drag)>;
    static void setDragRunner(DragRunner runner);
    // The readers of preview reels: two threads, waited for before the program ends.
    static QThreadPool& previewPool();

signals:
    void deleteCalled(LibraryItem* item);
    void renameCalled(LibraryItem* item);

public slots:
    void onDelete(bool checked = false);
    void onRename(bool checked = false);
    void onReleased();
    void onPressed();
    void onIconHoverEntered();
    void onIconHoverLeft();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void advancePreview();
    void startPreviewRead();

    LibraryIconButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    QString path;
    QString name;
    QPixmap icon;
    QPixmap m_shown;
    std::vector<QPixmap> m_previewFrames;
    int m_previewIndex = 0;
    int m_previewRequest = 0;
    bool m_previewLoaded = false;
    ClockTimer* m_hoverDelay = nullptr;
    ClockTimer* m_previewTimer = nullptr;
};

// Asks before deleting a user's library item and removes its file; false, with the reason shown,
// for an included figure, a No, or a file that stays on disk (its tile stays with it).
bool confirmAndRemoveLibraryItemFile(QWidget* parent, const LibraryItem& item);

// The pixmaps of a preview reel read as images, on the GUI thread: pictures that are one decoded
// picture share one pixmap.
std::vector<QPixmap> reelPixmaps(const std::vector<QImage>& images);
