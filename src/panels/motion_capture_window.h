#pragma once

#include "motion/capture_take.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_library.h"
#include "seams/clock.h"

#include <QImage>
#include <QWidget>

#include <functional>

class Director;
class MotionLibrary;
class MotionTracker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class Webcam;

// The "Capture action" tool window: the user acts a movement out in front of the webcam, trims
// the recording and keeps it as an action of the personal library, or places it on the
// timeline. Live shows the camera with the tracked stick figure; Record (or the record gesture)
// counts down three seconds and records; stopping switches to review, a stick-figure playback of
// the trimmed range.
class MotionCaptureWindow : public QWidget
{
    Q_OBJECT
public:
    // The camera picture with the live stick figure, the gesture hold ring and the countdown, or
    // in review the rendered stick figure. The window sets the fields and repaints.
    class Stage : public QWidget
    {
    public:
        explicit Stage(QWidget* parent = nullptr);

        QImage cameraImage;
        bool mirror = false;
        TakeFrame liveFrame;
        bool hasLiveFrame = false;
        CaptureRegions regions;
        QImage reviewImage;
        bool reviewing = false;
        int countdown = 0;
        float holdProgress = 0.0f;

    protected:
        void paintEvent(QPaintEvent* event) override;
    };

    // The trim bar: the take's frames with the In and Out handles and the playhead.
    class Timeline : public QWidget
    {
    public:
        explicit Timeline(QWidget* parent = nullptr);

        int count = 0;
        int inFrame = 0;
        int outFrame = 0;
        int dragMode = 0; // 0 none, 1 In handle, 2 Out handle, 3 scrubbing
        int playhead = 0;
        std::function<void()> onRangeChanged; // after In or Out moved by dragging
        std::function<void(int)> onSeek;      // the user scrubbed to a frame

        // The x position of frame `index` on the bar.
        double frameX(int index) const;

    protected:
        void paintEvent(QPaintEvent* event) override;
        void mousePressEvent(QMouseEvent* event) override;
        void mouseMoveEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;
        void hideEvent(QHideEvent* event) override;

    private:
        double barWidth() const;
        void dragTo(double x);
    };

    // Places a clip on the timeline facing left or right; false with the reason in `error`.
    using TimelinePlacement =
        std::function<bool(const MotionLibraryClip& clip, bool facesLeft, QString* error)>;

    // Uses the Director's live-session tracker and webcam, and `library` (null: the program's).
    explicit MotionCaptureWindow(Director& director, QWidget* parent = nullptr,
                                 MotionLibrary* library = nullptr);
    ~MotionCaptureWindow() override;

    // What "Edit in Timeline" calls; nothing is placed until one is given.
    void setTimelinePlacement(TimelinePlacement placement) { placement_ = std::move(placement); }

    // The library view shown in review: 0 (facing screen-left) or 4.
    int reviewView() const;
    // The take frame's time, 0 for an index outside the take.
    double frameTime(int index) const;

    // State, for the library page and the tests.
    bool isReviewing() const { return reviewing_; }
    bool isRecording() const { return recording_; }
    int countdownNumber() const { return countdown_; }
    bool isUnsaved() const { return unsaved_; }
    bool isPlaying() const { return playTimer_->isActive(); }
    bool facesLeft() const { return facesLeft_; }
    const CaptureTake& take() const { return take_; }
    const MotionLibraryClip& previewClip() const { return previewClip_; }
    const CaptureRegions& regions() const { return regions_; }
    QString statusText() const;
    Stage* stage() const { return stage_; }
    Timeline* timeline() const { return timeline_; }
    QToolButton* recordButton() const { return recordButton_; }
    QToolButton* playButton() const { return playButton_; }
    QToolButton* inButton() const { return inButton_; }
    QToolButton* outButton() const { return outButton_; }
    QToolButton* flipButton() const { return flipButton_; }
    QToolButton* saveButton() const { return saveButton_; }
    QToolButton* shipButton() const { return shipButton_; }
    QToolButton* timelineButton() const { return timelineButton_; }
    QToolButton* fullBodyButton() const { return fullBodyButton_; }
    QToolButton* upperBodyButton() const { return upperBodyButton_; }
    QCheckBox* regionBox(int index) const { return regionBoxes_[index]; }
    QComboBox* cameraCombo() const { return cameraCombo_; }
    QLineEdit* nameField() const { return nameField_; }

signals:
    // An action was stored in or removed from the library.
    void capturesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onTick();
    void onSample();
    void openCamera();
    void closeCamera();
    Webcam* webcam() const;
    bool cameraShared() const;
    void beginCountdown();
    void advanceCountdown();
    void cancelCountdown();
    void startRecord();
    void stopRecord();
    void recordClicked();
    void clearTake();
    void setReview(bool review);
    void refreshStatus();
    void setStatus(const QString& text);
    // A message an action answers with (too short, saved, placed, an error): it stays until the
    // next action or change of state, not only until the next camera frame or playback tick.
    void tell(const QString& text);
    // The modal "Ship with the app" form: the name, group and the shipped action to replace
    // (empty for a new one); false when cancelled.
    bool askShipDetails(QString& name, QString& group, QString& replace);
    void syncPlayButton();
    void setPlaying(bool playing);
    void updatePlayback(bool advance);
    void rebuildPreview();
    void rebuildSource();
    void refreshFraming();
    void syncRegions();
    void applyPreset(int preset);
    bool regionChangeAllowed(QCheckBox* box, bool checked);
    bool confirmDiscard();
    void saveTake(bool ship);
    void sendToTimeline();
    void setIn();
    void setOut();
    void seek(int frame);
    void syncRecordButton();
    QIcon playIcon(bool playing) const;

    Director& d_;
    MotionLibrary& library_;
    MotionTracker& tracker_;
    TimelinePlacement placement_;

    Stage* stage_ = nullptr;
    Timeline* timeline_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* transportRow_ = nullptr;
    QWidget* seamRow_ = nullptr;
    QWidget* cameraRow_ = nullptr;
    QWidget* saveRow_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QToolButton* inButton_ = nullptr;
    QToolButton* outButton_ = nullptr;
    QSlider* seamSlider_ = nullptr;
    QLabel* seamLabel_ = nullptr;
    QToolButton* fullBodyButton_ = nullptr;
    QToolButton* upperBodyButton_ = nullptr;
    QCheckBox* regionBoxes_[6]{};
    QComboBox* cameraCombo_ = nullptr;
    QCheckBox* mirrorBox_ = nullptr;
    QToolButton* loopButton_ = nullptr;
    QToolButton* oneShotButton_ = nullptr;
    QToolButton* flipButton_ = nullptr;
    QToolButton* recordButton_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* shipButton_ = nullptr;
    QToolButton* timelineButton_ = nullptr;

    ClockTimer* tickTimer_ = nullptr;
    ClockTimer* playTimer_ = nullptr;
    CaptureTake take_;
    CaptureRegions regions_;
    MotionLibraryClip previewClip_;
    MotionLibraryClip sourceClip_;
    StickBounds framing_;
    float rootBase_[2]{};
    int sourceCount_ = -1;
    CaptureRegions sourceRegions_;
    bool sourceFacing_ = true;
    bool facesLeft_ = true;
    bool reviewing_ = false;
    bool told_ = false; // the status holds a message of `tell`
    bool recording_ = false;
    int countdown_ = 0;
    bool unsaved_ = false;
    bool cameraOwned_ = false;
    bool suppressSync_ = false;
    double playPosition_ = 0.0;
    qint64 gestureHoldStart_ = 0;
    bool gestureLatched_ = false;
    float holdProgress_ = 0.0f;
    Stopwatch clock_;
};
