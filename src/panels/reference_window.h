#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class ClockTimer;
class QLabel;
class QSlider;
class QToolButton;

enum class ReferenceMediaKind { None = 0, SingleImage = 1, FrameSequence = 2 };

// A floating tool window that shows reference media beside the canvas: one image, a set of
// images played as a sequence, the frames of an animated GIF, or the frames of a video that
// ffmpeg extracts into a temporary folder. A sequence can be stepped, scrubbed and played at the
// scene's frame rate. Only the frames near the current one stay decoded; the files stay on disk.
class ReferenceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReferenceWindow(QWidget* parent = nullptr);
    // Stops playback and removes the window's temporary frames.
    ~ReferenceWindow() override;

    // Asks for media and loads it; false when nothing was loaded.
    bool loadReferenceInteractive();
    // Extracts up to 30 s of the video's frames at the scene rate and loads them.
    bool loadVideo(const QString& path);
    // Takes the paths as the new media (one: a still, more: a sequence) and shows the window.
    bool loadImagePaths(const QList<QString>& paths);
    // Forgets the media and removes the window's temporary folder.
    void clearMedia();
    void stopPlayback();
    void releaseAllDecoded();
    void refreshDisplayedImage();

    bool hasMedia() const { return mediaKind != ReferenceMediaKind::None; }
    int frameCount() const { return int(framePaths.size()); }
    // The scene's frame rate, 12 when it is 0 or less.
    int playbackFps() const;

    // Removes every frame folder no running program owns any more, this program's included; a
    // second running program keeps its frames.
    static void purgeTempCache();

    // The range of a long video to extract, asked of the user: its length (0 or less when not
    // known), the longest range, and the chosen start and end in seconds; false when cancelled.
    // The default shows the video range dialog; tests install an answer (an empty function
    // restores the default).
    using RangeQuestion = std::function<bool(QWidget* parent, double duration, double longest,
                                             double& startSeconds, double& endSeconds)>;
    static void setRangeQuestion(RangeQuestion question);

    // What the window holds and shows, for the main window and the tests.
    ReferenceMediaKind kind() const { return mediaKind; }
    const QList<QString>& paths() const { return framePaths; }
    QString temporaryFolder() const { return tempFolder; }
    int currentFrameIndex() const { return currentFrame; }
    bool isPlaying() const { return playing; }
    QList<int> decodedFrameIndices() const;
    QLabel* imageLabel() const { return m_imageLabel; }
    QWidget* controls() const { return m_controls; }
    QLabel* frameLabel() const { return m_frameLabel; }
    QSlider* slider() const { return m_slider; }
    QToolButton* firstButton() const { return m_firstButton; }
    QToolButton* previousButton() const { return m_prevButton; }
    QToolButton* playButton() const { return m_playButton; }
    QToolButton* nextButton() const { return m_nextButton; }
    QToolButton* lastButton() const { return m_lastButton; }
    ClockTimer* playbackTimer() const { return playTimer; }

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onFirstFrame();
    void onPrevFrame();
    void onPlayToggle();
    void onNextFrame();
    void onLastFrame();
    void onPlayTick();
    void onSliderPressed();
    void onSliderMoved(int value);
    void onSliderReleased();

private:
    void buildUi();
    void cleanupTempFrames();
    void ensureFrameResident(int index);
    QPixmap decodeFrame(int index) const;
    void manageDecodeWindow();
    void setCurrentFrame(int index, bool fromSlider);
    void showPixmap(const QPixmap& pixmap);
    void updateChrome();
    void updateFrameLabel();
    void syncPlayButton();
    bool isSequence() const;

    ReferenceMediaKind mediaKind = ReferenceMediaKind::None;
    QList<QString> framePaths;
    QString tempFolder;
    int currentFrame = 0;
    bool sliderHeld = false;
    bool playing = false;
    QHash<int, QPixmap> decodedFrames;
    QLabel* m_imageLabel = nullptr;
    QWidget* m_controls = nullptr;
    QLabel* m_frameLabel = nullptr;
    QSlider* m_slider = nullptr;
    QToolButton* m_firstButton = nullptr;
    QToolButton* m_prevButton = nullptr;
    QToolButton* m_playButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_lastButton = nullptr;
    ClockTimer* playTimer = nullptr;
};

// The root of the reference frame cache under `cacheLocation`: "vrel_reference" in it; empty
// when the location is empty or relative (there is no safe place to create or remove then).
QString referenceCacheRootFor(const QString& cacheLocation);
// The same under the application's cache location.
QString referenceCacheRoot();
// A fresh folder for one reference's frames in this program's part of the cache, named by `name`
// cleaned (runs of characters other than word characters, "." and "-" become one "_"; "ref"
// when empty), "_" and the time in milliseconds; empty when it can't be created.
QString makeReferenceTempFolder(const QString& name);
