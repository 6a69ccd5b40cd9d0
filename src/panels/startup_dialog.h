#pragma once

#include <QDialog>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QToolButton>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ClockTimer;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLayout;
class SegmentedToggle;
class StartupLabel;

// Empties a layout: widgets are deleted at once, nested layouts emptied and deleted.
void removeAll(QLayout* layout);
// The four scene size presets, each item's data its QSize.
void fillScenePresetCombo(QComboBox* combo);
// Selects the preset stored under "startup/sceneWidth" and "startup/sceneHeight" (1920 x 1080
// when missing); the first preset when none matches.
void selectStoredScenePreset(QComboBox* combo);
// Stores the current preset's size unless either side is negative.
void saveScenePresetSize(QComboBox* combo);
void saveAdvancedTimelineMode(bool advanced);
// The current preset's size; a side below 100 gives 1920 x 1080.
QSize validatedScenePresetSize(const QComboBox* combo);

// Where the cards get a project's cover and preview reel. `frames` runs on a loader thread and
// must touch no shared state; `cover` runs on the GUI thread.
struct StartupPreviewSource
{
    std::function<QImage(const QString& path)> cover;
    std::function<std::vector<QImage>(const QString& path, int limit)> frames;
    // The program's source: the project file's cover and reel.
    static StartupPreviewSource projectFiles();
};

// Loads preview reels off the GUI thread for the cards of one dialog. Its threads are joined
// when it goes, so none outlives the dialog; a reel that arrives after its card is gone is
// dropped.
class StartupPreviewLoader : public QObject
{
    Q_OBJECT
public:
    explicit StartupPreviewLoader(StartupPreviewSource source, QObject* parent = nullptr);
    ~StartupPreviewLoader() override;

    void load(StartupLabel* card, const QString& path, int token);

private:
    StartupPreviewSource m_source;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_threads;
};

// One recent scene: the cover, and the preview reel played while the mouse rests on it.
class StartupLabel : public QToolButton
{
    Q_OBJECT
public:
    StartupLabel(const QString& displayName, QWidget* parent, int index,
                 StartupPreviewLoader* loader = nullptr);

    void setFilePath(const QString& path);
    QString filePath() const { return m_filePath; }
    int index() const { return m_index; }
    void setThumbnail(const QPixmap& cover);
    // The 140 x 76 card image of a picture (grey without one), with rounded corners.
    QPixmap composeCardIcon(const QPixmap& source) const;

    // The hover delay ran out: play the reel, or load it first.
    void startHoverPreview();
    void stopHoverPreview();
    // Starts loading the reel on the loader's thread.
    void loadPreview();
    // A loaded reel, on the GUI thread.
    void showPreviewFrames(int token, const std::vector<QPixmap>& frames);

    std::vector<QPixmap> previewFrames;
    int previewIndex = 0;
    int hoverToken = 0;
    bool framesLoaded = false;
    ClockTimer* frameTimer() const { return m_frameTimer; }

signals:
    void wasClicked(int index);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void advanceFrame();
    void showFrame(int index);

    QString m_displayName;
    int m_index = 0;
    QString m_filePath;
    QPixmap m_cover;
    ClockTimer* m_hoverTimer = nullptr;
    ClockTimer* m_frameTimer = nullptr;
    QPointer<StartupPreviewLoader> m_loader;
};

// The scene size choice for a new project.
class NewScenePresetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewScenePresetDialog(QWidget* parent = nullptr);

    QComboBox* presetCombo() const { return m_combo; }
    void accept() override;

    QSize chosenSceneSize{1920, 1080};

private:
    QComboBox* m_combo = nullptr;
};

// The dialog offered at start-up: a new project of a preset size, a project file, or a recent
// scene, and the timeline form. Results: 1 new project, 2 open `chosenFilePath`, 0 nothing.
class StartupPopup : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxRecentCards = 9;
    static constexpr int kCardColumns = 3;

    explicit StartupPopup(QWidget* parent = nullptr,
                          StartupPreviewSource source = StartupPreviewSource::projectFiles());
    ~StartupPopup() override;

    static QString openFile();
    void openButtonPressed();
    void newButtonPressed();
    void refreshRecentScenes();
    static bool checkValidFile(const QString& path);
    bool advancedTimelineMode() const;
    void setAdvancedTimelineMode(bool advanced);

    QComboBox* presetCombo() const { return m_combo; }
    SegmentedToggle* timelineToggle() const { return m_toggle; }
    const std::vector<StartupLabel*>& cards() const { return m_cards; }
    QGroupBox* recentScenesBox() const { return m_recentBox; }

    QString chosenFilePath;
    QSize chosenSceneSize{1920, 1080};

signals:
    void timelineModeChanged(bool advanced);

public slots:
    void onRecentSceneClicked(int index);

private:
    StartupPreviewSource m_source;
    StartupPreviewLoader* m_loader = nullptr;
    QComboBox* m_combo = nullptr;
    SegmentedToggle* m_toggle = nullptr;
    QGroupBox* m_recentBox = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<StartupLabel*> m_cards;
    std::vector<QString> m_recentPaths;
};
