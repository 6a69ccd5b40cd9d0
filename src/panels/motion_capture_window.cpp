/*
 * Runs a capture session in one tool window: live camera, countdown, recording, then trimming,
 * review and saving. A tick timer feeds camera images to the stage and the tracker, and the
 * tracker's samples come back through onSample, which handles the arm gesture and fills take_.
 * Stopping a long enough recording switches to review, where rebuildPreview turns the trimmed
 * range into previewClip_ and the whole take into sourceClip_. Playback draws from the first and a
 * paused playhead from the second. The flags reviewing_, recording_ and countdown_ steer the
 * controls, and setReview must run before rebuildPreview, which does nothing outside review.
 */
#include "panels/motion_capture_window.h"

#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "motion/motion_gestures.h"
#include "motion/motion_tracker.h"
#include "seams/user_messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCaptureTickMs = 33;
// Seconds added per playback tick. It must match kCaptureTickMs, because playback adds this fixed
// step and does not measure elapsed time: doubling the interval alone would halve the speed.
constexpr double kCapturePlayStep = 0.033;

QToolButton* captureButton(const QString& text, const char* objectName, bool checkable,
                           QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    // Several buttons share an object name, so it serves as a style selector and cannot identify a
    // single button.
    button->setObjectName(QLatin1String(objectName));
    button->setCheckable(checkable);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedHeight(26);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QPixmap capturePlayPixmap(bool playing, const QColor& colour)
{
    // 32 device pixels at ratio 2 give a 16 by 16 drawing area, which the coordinates below use.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (playing) {
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.2, 1.2);
    } else {
        const QPointF triangle[3] = {{4.5, 2.5}, {13.5, 8.0}, {4.5, 13.5}};
        p.drawPolygon(triangle, 3);
    }
    return pixmap;
}

} // namespace

// Builds the rows first, then the timers, then the connections. Initial values are set before the
// signals are connected, so none of these handlers runs on a half-built window. Without a library
// argument the shared instance is used.
MotionCaptureWindow::MotionCaptureWindow(Director& director, QWidget* parent,
                                         MotionLibrary* library)
    : QWidget(parent, Qt::Tool), d_(director),
      library_(library ? *library : MotionLibrary::instance()),
      tracker_(motionSessionTracker(director))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(tr("Capture action"));
    resize(720, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    stage_ = new Stage(this);
    layout->addWidget(stage_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("MotionStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    transportRow_ = new QWidget(this);
    auto* transport = new QHBoxLayout(transportRow_);
    transport->setContentsMargins(0, 0, 0, 0);
    playButton_ = new QToolButton(transportRow_);
    playButton_->setObjectName(QStringLiteral("MotionTransport"));
    playButton_->setFixedSize(26, 26);
    playButton_->setIconSize(QSize(14, 14));
    playButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    playButton_->setStyleSheet(QStringLiteral("QToolButton#MotionTransport { padding: 0px; }"));
    playButton_->setToolTip(tr("Play or stop the trimmed action."));
    inButton_ = captureButton(tr("In"), "MotionTransport", false, transportRow_);
    outButton_ = captureButton(tr("Out"), "MotionTransport", false, transportRow_);
    // These two give up the expanding policy set by captureButton, so the trim bar gets the spare
    // width. The 18 pixels are room around the text.
    for (QToolButton* button : {inButton_, outButton_}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 18);
    }
    inButton_->setToolTip(tr("Set the start of the action to the playhead."));
    outButton_->setToolTip(tr("Set the end of the action to the playhead."));
    timeline_ = new Timeline(transportRow_);
    transport->addWidget(playButton_);
    transport->addWidget(inButton_);
    transport->addWidget(outButton_);
    transport->addWidget(timeline_, 1);
    layout->addWidget(transportRow_);

    seamRow_ = new QWidget(this);
    auto* seam = new QHBoxLayout(seamRow_);
    seam->setContentsMargins(0, 0, 0, 0);
    seam->addWidget(new QLabel(tr("Smooth seam"), seamRow_));
    seamSlider_ = new QSlider(Qt::Horizontal, seamRow_);
    seamSlider_->setRange(0, 100);
    seamSlider_->setValue(25);
    seamSlider_->setToolTip(tr("How much of the take is blended so the loop joins in motion."));
    seam->addWidget(seamSlider_, 1);
    seamLabel_ = new QLabel(seamRow_);
    seamLabel_->setMinimumWidth(42);
    seam->addWidget(seamLabel_);
    layout->addWidget(seamRow_);
    seamRow_->hide();

    auto* presets = new QHBoxLayout;
    fullBodyButton_ = captureButton(tr("Full body"), "MotionTransport", true, this);
    upperBodyButton_ = captureButton(tr("Upper body"), "MotionTransport", true, this);
    fullBodyButton_->setChecked(true);
    presets->addWidget(fullBodyButton_);
    presets->addWidget(upperBodyButton_);
    layout->addLayout(presets);

    auto* regionRow = new QHBoxLayout;
    const QString regionNames[6] = {tr("Head"),      tr("Torso"),    tr("Left arm"),
                                    tr("Right arm"), tr("Left leg"), tr("Right leg")};
    for (int i = 0; i < 6; ++i) {
        regionBoxes_[i] = new QCheckBox(regionNames[i], this);
        regionBoxes_[i]->setChecked(true);
        regionRow->addWidget(regionBoxes_[i]);
    }
    layout->addLayout(regionRow);

    cameraRow_ = new QWidget(this);
    auto* cameraLayout = new QHBoxLayout(cameraRow_);
    cameraLayout->setContentsMargins(0, 0, 0, 0);
    cameraCombo_ = new QComboBox(cameraRow_);
    mirrorBox_ = new QCheckBox(tr("Mirror"), cameraRow_);
    cameraLayout->addWidget(cameraCombo_, 1);
    cameraLayout->addWidget(mirrorBox_);
    layout->addWidget(cameraRow_);

    auto* options = new QHBoxLayout;
    loopButton_ = captureButton(tr("Loop"), "MotionTransport", true, this);
    oneShotButton_ = captureButton(tr("One-shot"), "MotionTransport", true, this);
    oneShotButton_->setChecked(true);
    loopButton_->hide();
    oneShotButton_->hide();
    flipButton_ = captureButton(tr("Flip"), "MotionTransport", true, this);
    recordButton_ = captureButton(tr("Record"), "MotionRecord", false, this);
    options->addWidget(loopButton_);
    options->addWidget(oneShotButton_);
    options->addWidget(flipButton_);
    options->addWidget(recordButton_);
    layout->addLayout(options);

    saveRow_ = new QWidget(this);
    auto* save = new QHBoxLayout(saveRow_);
    save->setContentsMargins(0, 0, 0, 0);
    nameField_ = new QLineEdit(saveRow_);
    nameField_->setPlaceholderText(tr("Action name"));
    saveButton_ = captureButton(tr("Save"), "MotionRecord", false, saveRow_);
    shipButton_ = captureButton(tr("Ship"), "MotionTransport", false, saveRow_);
    shipButton_->setToolTip(tr("Write this action into the library that ships with the app."));
    shipButton_->hide();
    timelineButton_ = captureButton(tr("Edit in Timeline"), "MotionTransport", false, saveRow_);
    timelineButton_->setToolTip(tr("Place a colored stick on the timeline with this action."));
    save->addWidget(nameField_, 1);
    save->addWidget(saveButton_);
    save->addWidget(shipButton_);
    save->addWidget(timelineButton_);
    layout->addWidget(saveRow_);

    tickTimer_ = new ClockTimer(this);
    tickTimer_->setInterval(kCaptureTickMs);
    playTimer_ = new ClockTimer(this);
    playTimer_->setInterval(kCaptureTickMs);
    connect(tickTimer_, &ClockTimer::timeout, this, &MotionCaptureWindow::onTick);
    connect(playTimer_, &ClockTimer::timeout, this, [this] { updatePlayback(true); });
    connect(&tracker_, &MotionTracker::sampleReady, this, &MotionCaptureWindow::onSample);

    // The bar reports a changed range or a moved playhead through these two callbacks. Both
    // handlers read the values from the bar itself, so it must have stored them first.
    timeline_->onRangeChanged = [this] { rebuildPreview(); };
    timeline_->onSeek = [this](int) { seek(timeline_->playhead); };

    connect(recordButton_, &QToolButton::clicked, this, &MotionCaptureWindow::recordClicked);
    connect(playButton_, &QToolButton::clicked, this,
            [this] { setPlaying(!playTimer_->isActive()); });
    connect(inButton_, &QToolButton::clicked, this, &MotionCaptureWindow::setIn);
    connect(outButton_, &QToolButton::clicked, this, &MotionCaptureWindow::setOut);
    // Flipping turns the view around, so the framing has to be measured again before the stick is
    // redrawn.
    connect(flipButton_, &QToolButton::toggled, this, [this] {
        refreshFraming();
        updatePlayback(false);
    });
    connect(saveButton_, &QToolButton::clicked, this, [this] { saveTake(false); });
    connect(shipButton_, &QToolButton::clicked, this, [this] { saveTake(true); });
    connect(timelineButton_, &QToolButton::clicked, this, &MotionCaptureWindow::sendToTimeline);
    connect(fullBodyButton_, &QToolButton::clicked, this, [this] { applyPreset(0); });
    connect(upperBodyButton_, &QToolButton::clicked, this, [this] { applyPreset(1); });
    // A refused change is already undone inside regionChangeAllowed, so syncRegions runs just for
    // changes that stand.
    for (QCheckBox* box : regionBoxes_) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
            if (regionChangeAllowed(box, checked))
                syncRegions();
        });
    }
    connect(mirrorBox_, &QCheckBox::toggled, this, [this](bool on) {
        tracker_.setMirror(on);
        stage_->mirror = on;
        stage_->update();
    });
    connect(cameraCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refilling the list also changes the index. Without the suppress flag, showEvent would
        // overwrite the session's chosen camera while it builds the list.
        if (index < 0 || suppressSync_)
            return;
        setMotionCameraIndex(d_, index);
        if (!motionCameraOn(d_))
            openCamera();
    });
    connect(seamSlider_, &QSlider::valueChanged, this, [this] { rebuildPreview(); });
    for (QToolButton* button : {loopButton_, oneShotButton_}) {
        connect(button, &QToolButton::clicked, this, [this, button] {
            // The two behave as one exclusive pair.
            QToolButton* other = button == loopButton_ ? oneShotButton_ : loopButton_;
            // Keeps the partner's change from raising signals of its own. Setting this button to
            // checked undoes the toggle when the active one is clicked again.
            const QSignalBlocker block(other);
            button->setChecked(true);
            other->setChecked(false);
            setReview(reviewing_);
            rebuildPreview();
        });
    }

    // Has to come last, as it touches the rows, timers and stage. The window is not visible yet,
    // so no camera is opened here.
    setReview(false);
}

MotionCaptureWindow::~MotionCaptureWindow()
{
    closeCamera();
}

QString MotionCaptureWindow::statusText() const
{
    return status_->text();
}

void MotionCaptureWindow::setStatus(const QString& text)
{
    status_->setText(text);
}

// Shows an answer that must outlast the next sample. refreshStatus runs with each sample handled
// and would replace plain text; told_ makes it keep this one until a countdown, a gesture, a mode
// change or a new preview clears it.
void MotionCaptureWindow::tell(const QString& text)
{
    setStatus(text);
    told_ = true;
}

Webcam* MotionCaptureWindow::webcam() const
{
    // The camera the live session uses, so that both share one device.
    return d_.motion.webcamSource ? d_.motion.webcamSource() : StopMotion::instance().webcam();
}

// True while stop motion or the live session uses the camera. In that case this window neither
// opens nor releases the device.
bool MotionCaptureWindow::cameraShared() const
{
    return StopMotion::instance().usingWebcam() || motionCameraOn(d_);
}

// ---- camera and samples ------------------------------------------------------------------------

void MotionCaptureWindow::openCamera()
{
    // Sets cameraOwned_ when this window itself opens the device, which is what later entitles
    // closeCamera to release it. Failures end in a status text, and the window stays usable.
    Webcam* cam = webcam();
    if (!cam) {
        setStatus(tr("No camera is available."));
        return;
    }
    const QList<WebcamDevice> devices = cam->getWebcamDevices();
    if (devices.isEmpty()) {
        setStatus(tr("No camera found."));
        return;
    }
    // Another user already runs the device: take its pictures, but do not claim it.
    if (cameraShared()) {
        cameraOwned_ = false;
        return;
    }
    int index = cameraCombo_->currentIndex();
    if (index < 0 || index >= devices.size())
        index = 0;
    const WebcamDevice& chosen = devices[index];
    // The wanted device is already open, so ownership stays as it was. Repeated calls, as from
    // showEvent, therefore do not restart the camera.
    if (cam->isOpen() && cam->deviceId == chosen.uniqueId)
        return;
    // A different device is open and must be released before the new identity is written to the
    // shared object.
    if (cam->isOpen())
        cam->releaseWebcam();
    cam->index = index;
    cam->deviceId = chosen.uniqueId;
    cam->deviceName = chosen.name;
    if (cam->initWebcam(index)) {
        cameraOwned_ = true;
    } else {
        cameraOwned_ = false;
        setStatus(tr("The camera did not open."));
    }
}

void MotionCaptureWindow::closeCamera()
{
    // Ownership alone is not enough: the live session may have started using the device since, and
    // releasing it would cut off that picture. The claim is dropped either way.
    if (cameraOwned_ && !cameraShared()) {
        if (Webcam* cam = webcam())
            cam->releaseWebcam();
    }
    cameraOwned_ = false;
}

void MotionCaptureWindow::onTick()
{
    // Comes before the camera checks, so the countdown goes on even when no picture arrives.
    advanceCountdown();
    Webcam* cam = webcam();
    if (!cam || !cam->isOpen())
        return;
    const QImage image = cam->getWebcamQImage();
    if (image.isNull())
        return;
    stage_->cameraImage = image;
    tracker_.submitFrame(image);
    // With a shared camera, pictures keep coming during review. They are stored and tracked, but
    // the review image hides them, so no repaint is needed.
    if (!reviewing_)
        stage_->update();
}

void MotionCaptureWindow::onSample()
{
    // Samples can still arrive while the window is hidden, because hideEvent leaves the tracker
    // running when the live session needs it.
    if (!isVisible())
        return;
    const PoseSample sample = tracker_.latestSample();
    const qint64 now = installedClock().nowMs();
    // The gesture call stands first in the condition so that the hold state is updated during
    // review too; its result is then ignored there. Outside review a completed hold acts like the
    // button: cancel, stop or begin.
    if (noteRecordGesture(sample, now, gestureHoldStart_, gestureLatched_, holdProgress_) &&
        !reviewing_) {
        if (countdown_ > 0)
            cancelCountdown();
        else if (recording_)
            stopRecord();
        else
            beginCountdown();
    }
    // The ring is hidden once the hold has latched, so a finished gesture does not leave a full
    // circle on the stage.
    stage_->holdProgress = reviewing_ || countdown_ > 0 || gestureLatched_ ? 0.0f : holdProgress_;
    stage_->liveFrame = captureFrame(sample);
    stage_->hasLiveFrame = true;
    // Tested after the gesture: a hold that stops the recording has already cleared recording_, so
    // its last sample is not added. Times are seconds since startRecord restarted clock_.
    if (recording_)
        take_.append(sample, float(double(clock_.elapsed()) / 1000.0));
    refreshStatus();
    if (!reviewing_)
        stage_->update();
}

// ---- countdown and recording -------------------------------------------------------------------

void MotionCaptureWindow::syncRecordButton()
{
    // The order matches recordClicked, so the label names what a press will do.
    if (countdown_ > 0)
        recordButton_->setText(QString::number(countdown_));
    else if (reviewing_)
        recordButton_->setText(tr("Record again"));
    else if (recording_)
        recordButton_->setText(tr("Stop"));
    else
        recordButton_->setText(tr("Record"));
    recordButton_->setToolTip(
        countdown_ > 0
            ? tr("Cancel the countdown.")
            : tr("Raise one arm and hold the other straight out to the side, or press this "
                 "button."));
}

void MotionCaptureWindow::recordClicked()
{
    if (countdown_ > 0) {
        cancelCountdown();
    } else if (recording_) {
        stopRecord();
    } else if (reviewing_) {
        // Recording again first drops the take, after asking if it is unsaved, and returns to the
        // live picture. A second press then starts the countdown.
        if (!confirmDiscard())
            return;
        clearTake();
        setReview(false);
        setStatus(QString());
    } else {
        beginCountdown();
    }
}

// Empties the take and the clips derived from it.
void MotionCaptureWindow::clearTake()
{
    take_.clear();
    previewClip_ = MotionLibraryClip();
    sourceClip_ = MotionLibraryClip();
    // An impossible count makes rebuildSource build afresh, even if the next take happens to have
    // as many frames as this one.
    sourceCount_ = -1;
    sourceRegions_ = CaptureRegions();
    sourceFacing_ = true;
    unsaved_ = false;
}

void MotionCaptureWindow::beginCountdown()
{
    // Set before setReview, which refreshes the record button and would otherwise show the wrong
    // label.
    countdown_ = 3;
    stage_->countdown = 3;
    clock_.start();
    setReview(false);
    syncRecordButton();
    setStatus(tr("Get ready. Recording starts in %1.").arg(countdown_));
}

void MotionCaptureWindow::advanceCountdown()
{
    // Called once per tick and does nothing until a full second has passed. The stage shows 3, 2
    // and 1 for about a second each, and recording starts on reaching 0.
    if (countdown_ <= 0 || clock_.elapsed() < 1000)
        return;
    // Restarts the second from now, so a late tick delays the following numbers instead of
    // shortening them.
    clock_.start();
    --countdown_;
    stage_->countdown = countdown_;
    if (countdown_ == 0) {
        startRecord();
        return;
    }
    syncRecordButton();
    setStatus(tr("Get ready. Recording starts in %1.").arg(countdown_));
    stage_->update();
}

void MotionCaptureWindow::cancelCountdown()
{
    countdown_ = 0;
    stage_->countdown = 0;
    // Fewer than two frames cannot make a range, so the live view stays. With a usable take the
    // window returns to its review.
    if (take_.count() < 2) {
        syncRecordButton();
        setStatus(QString());
        stage_->update();
    } else {
        setReview(true);
        rebuildPreview();
    }
}

void MotionCaptureWindow::startRecord()
{
    countdown_ = 0;
    stage_->countdown = 0;
    // The old take goes before recording_ is set, so new samples start from an empty list.
    clearTake();
    recording_ = true;
    setReview(false);
    syncRecordButton();
    // Started after setReview, which may open the camera, so that delay is not counted in the
    // sample times.
    clock_.start();
    setStatus(tr("Recording. Stop when the action is done."));
}

// Ends the recording and opens the review with the whole take selected. hideEvent and closeEvent
// call it too, so a running recording becomes a take instead of being lost.
void MotionCaptureWindow::stopRecord()
{
    recording_ = false;
    const int n = take_.count();
    // Two frames are the least that can form a range. The live mode simply goes on, and unsaved_
    // stays false.
    if (n < 2) {
        tell(tr("That take is too short. Record a little longer."));
        syncRecordButton();
        return;
    }
    unsaved_ = true;
    timeline_->count = n;
    timeline_->inFrame = 0;
    timeline_->outFrame = n - 1;
    timeline_->playhead = 0;
    const double length = frameTime(n - 1) - frameTime(0);
    int seam = 0;
    if (length > 0.6) {
        // Picks the slider value that gives a seam of about 0.25 seconds, where the slider is a
        // percentage of 40 percent of the take. For 2 seconds that limit is 0.8, so 100 * 0.25 /
        // 0.8 is 31.25 and the slider goes to 31. Takes up to 0.6 seconds get 0.
        const double value = 100.0 * std::min(0.4 * length, 0.25) / std::max(0.4 * length, 0.05);
        seam = std::clamp(int(std::lround(value)), 0, 100);
    }
    {
        // The slider's signal would rebuild the preview; that is done once below, after the review
        // is set up.
        const QSignalBlocker block(seamSlider_);
        seamSlider_->setValue(seam);
    }
    playPosition_ = 0.0;
    // The order matters: rebuildPreview returns at once outside review, and setPlaying needs the
    // preview it builds.
    setReview(true);
    rebuildPreview();
    setPlaying(true);
}

// ---- review ------------------------------------------------------------------------------------

void MotionCaptureWindow::setReview(bool review)
{
    // Switches the window between live and review. It is also called with the mode unchanged, to
    // bring the rows and buttons back in line, so it must stay harmless to repeat.
    reviewing_ = review;
    told_ = false;
    transportRow_->setVisible(review);
    saveRow_->setVisible(review);
    flipButton_->setVisible(review);
    cameraRow_->setVisible(!review);
    seamRow_->setVisible(false);
    // Review needs no camera, so an owned one is let go. Going live opens it again, but not while
    // hidden, when showEvent will do it.
    if (review)
        closeCamera();
    else if (isVisible())
        openCamera();
    syncRecordButton();
    stage_->reviewing = review;
    if (!review)
        playTimer_->stop();
    syncPlayButton();
    stage_->update();
}

void MotionCaptureWindow::refreshStatus()
{
    // Goes from the most urgent text to the least: countdown, gesture hint, kept text, live hint,
    // review state. The first two also clear told_, as the user has moved on from the last answer.
    if (countdown_ > 0) {
        told_ = false;
        setStatus(tr("Get ready. Recording starts in %1.").arg(countdown_));
    } else if (holdProgress_ > 0.0f && !gestureLatched_ && !reviewing_) {
        told_ = false;
        setStatus(recording_ ? tr("Hold to stop.") : tr("Hold to record."));
    } else if (recording_ || told_) {
        // Keeps its text.
    } else if (!reviewing_) {
        // Without a picture the status may hold a camera message.
        if (!stage_->cameraImage.isNull())
            setStatus(stage_->hasLiveFrame && stage_->liveFrame.valid ? QString()
                                                                      : tr("Step into frame."));
    } else {
        setStatus(previewClip_.samples.empty() ? tr("The trimmed range is too short.") : QString());
    }
}

QIcon MotionCaptureWindow::playIcon(bool playing) const
{
    QIcon icon;
    icon.addPixmap(capturePlayPixmap(playing, QColor(243, 243, 243)), QIcon::Normal);
    // The disabled icon is the same shape at 40 percent opacity, since 102 of 255 is 0.4.
    icon.addPixmap(capturePlayPixmap(playing, QColor(230, 230, 230, 102)), QIcon::Disabled);
    return icon;
}

void MotionCaptureWindow::syncPlayButton()
{
    const bool playing = playTimer_->isActive();
    playButton_->setEnabled(reviewing_ && !previewClip_.samples.empty());
    playButton_->setIcon(playIcon(playing));
    playButton_->setToolTip(playing ? tr("Stop") : tr("Play"));
}

// Time of a take frame in seconds, or 0 for an index outside the take. The first frame need not be
// at 0, so callers work with differences between frames.
double MotionCaptureWindow::frameTime(int index) const
{
    if (index < 0 || index >= take_.count())
        return 0.0;
    return take_.frames()[std::size_t(index)].time;
}

// Flip inverts the facing found by the build. View 0 is used for left and 4 for right;
// sendToTimeline applies the same inversion.
int MotionCaptureWindow::reviewView() const
{
    const bool left = flipButton_->isChecked() ? !facesLeft_ : facesLeft_;
    return left ? 0 : 4;
}

void MotionCaptureWindow::setPlaying(bool playing)
{
    if (playing) {
        if (!reviewing_ || previewClip_.samples.empty())
            return;
        const int n = take_.count();
        // Starts at the playhead if it lies inside the trim, otherwise at the in point.
        int start = timeline_->playhead;
        if (start < timeline_->inFrame || start > timeline_->outFrame)
            start = timeline_->inFrame;
        start = std::clamp(start, 0, std::max(n - 1, 0));
        timeline_->playhead = start;
        playPosition_ = std::max(0.0, frameTime(start) - frameTime(timeline_->inFrame));
        const double duration = previewClip_.duration;
        // At the end of a one-shot, playing would stop almost at once, so it restarts. With a
        // duration of 2 seconds, a position from 1.98 on goes back to 0.
        if (!loopButton_->isChecked() && duration > 0.0 && playPosition_ >= duration - 0.02)
            playPosition_ = 0.0;
        if (playPosition_ > duration)
            playPosition_ = 0.0;
        playTimer_->start();
    } else {
        playTimer_->stop();
    }
    syncPlayButton();
    updatePlayback(false);
}

// Draws the current review picture, first moving on by one step if advance is set and the timer
// runs. The other callers pass false to redraw without moving.
void MotionCaptureWindow::updatePlayback(bool advance)
{
    if (!reviewing_) {
        playTimer_->stop();
        stage_->reviewImage = QImage();
        stage_->update();
        syncPlayButton();
        refreshStatus();
        return;
    }
    const int n = take_.count();
    const int stageSide = std::min(stage_->width(), stage_->height());
    // Leaves 24 pixels of the shorter side free, with 160 as the smallest image: a side of 400
    // gives 376.
    const int size = stageSide < 185 ? 160 : stageSide - 24;
    const auto show = [&](const MotionLibrarySample& sample) {
        stage_->reviewImage =
            renderReviewStick(sample, reviewView(), size, devicePixelRatioF(), framing_);
        stage_->update();
    };
    if (previewClip_.samples.empty()) {
        // The trim is too short to play, but the frame under the playhead can still be shown from
        // the whole take.
        playTimer_->stop();
        if (!sourceClip_.samples.empty())
            show(sampleLibraryClip(sourceClip_, frameTime(timeline_->playhead) - frameTime(0)));
        syncPlayButton();
        refreshStatus();
        return;
    }
    const double duration = previewClip_.duration;
    if (advance && playTimer_->isActive()) {
        // A loop wraps and keeps the remainder: 0.99 plus 0.033 in a clip of 1 second gives 0.023.
        // A one-shot stops on the out point, and the code below then draws that frame as a paused
        // one.
        playPosition_ += kCapturePlayStep;
        if (loopButton_->isChecked()) {
            if (duration > 0.0)
                playPosition_ = std::fmod(playPosition_, duration);
        } else if (playPosition_ > duration) {
            playPosition_ = duration;
            playTimer_->stop();
            timeline_->playhead = timeline_->outFrame;
            timeline_->update();
            syncPlayButton();
        }
    }
    MotionLibrarySample sample;
    if (playTimer_->isActive()) {
        // Moves the playhead to the take frame nearest in time, as frames need not be evenly
        // spaced. The strict comparison keeps the earlier frame on a tie, and the negative gap
        // means nothing has been compared yet.
        const double target = frameTime(timeline_->inFrame) + playPosition_;
        int best = timeline_->inFrame;
        double bestGap = -1.0;
        for (int i = timeline_->inFrame; i <= timeline_->outFrame && i < n; ++i) {
            const double gap = std::abs(frameTime(i) - target);
            if (bestGap < 0.0 || gap < bestGap) {
                best = i;
                bestGap = gap;
            }
        }
        timeline_->playhead = std::clamp(best, 0, std::max(n - 1, 0));
        timeline_->update();
        sample = sampleLibraryClip(previewClip_, playPosition_);
        // The preview starts at the in point, so the root offset found there is added back. The
        // stick then plays where the paused one from sourceClip_ stands.
        sample.rootOffset[0] += rootBase_[0];
        sample.rootOffset[2] += rootBase_[1];
    } else if (!sourceClip_.samples.empty()) {
        // Paused: the playhead may lie outside the trim, so the sample comes from the whole take.
        // Clip time counts from the take's first frame.
        sample = sampleLibraryClip(sourceClip_, frameTime(timeline_->playhead) - frameTime(0));
    } else {
        sample = sampleLibraryClip(previewClip_, playPosition_);
    }
    show(sample);
    refreshStatus();
}

// Must run after a change to the trim, regions, seam or loop choice. It builds the trimmed clip,
// refreshes the whole-take clip if needed, and redraws.
void MotionCaptureWindow::rebuildPreview()
{
    if (!reviewing_)
        return;
    told_ = false; // the trim or the regions changed: an earlier answer no longer applies
    const int in = timeline_->inFrame;
    const int out = timeline_->outFrame;
    // The seam may take up at most 40 percent of the range. A range of 2 seconds with the slider
    // at 25 gives 0.8 * 0.25, or 0.20 seconds; without looping the seam is 0.
    const double maxSeam = out > in ? 0.4 * (frameTime(out) - frameTime(in)) : 0.0;
    const double seam = loopButton_->isChecked() ? maxSeam * seamSlider_->value() / 100.0 : 0.0;
    seamLabel_->setText(QString::number(seam, 'f', 2) + QLatin1Char('s'));
    previewClip_ =
        take_.build(in, out, loopButton_->isChecked(), float(seam), regions_, &facesLeft_, false);
    // Comes after the build above, which is handed facesLeft_ by pointer, because the source clip
    // depends on that facing.
    rebuildSource();
    rootBase_[0] = 0.0f;
    rootBase_[1] = 0.0f;
    if (!sourceClip_.samples.empty() && !take_.empty()) {
        const MotionLibrarySample base =
            sampleLibraryClip(sourceClip_, frameTime(in) - frameTime(0));
        rootBase_[0] = base.rootOffset[0];
        rootBase_[1] = base.rootOffset[2];
    }
    updatePlayback(false);
}

void MotionCaptureWindow::rebuildSource()
{
    const int n = take_.count();
    // The whole-take clip does not depend on the trim, so dragging a handle reuses it. A new
    // count, region set or facing forces a rebuild, and so does an empty clip.
    if (n == sourceCount_ && regions_ == sourceRegions_ && facesLeft_ == sourceFacing_ &&
        !sourceClip_.samples.empty())
        return;
    sourceClip_ = MotionLibraryClip();
    sourceCount_ = n;
    sourceRegions_ = regions_;
    sourceFacing_ = facesLeft_;
    if (!reviewing_ || n < 2)
        return;
    // A copy is passed, so this build cannot change the facing that belongs to the trimmed clip.
    bool facing = facesLeft_;
    sourceClip_ = take_.build(0, n - 1, false, 0.0f, regions_, &facing, true);
    refreshFraming();
}

// Takes the union of the stick's bounds over the whole take and hands it to every drawing as a
// fixed frame. The figure therefore keeps its size and place while it moves or the trim changes.
void MotionCaptureWindow::refreshFraming()
{
    StickBounds bounds;
    const int view = reviewView();
    for (const MotionLibrarySample& sample : sourceClip_.samples) {
        const StickBounds b = measureReviewStick(sample, view);
        if (!b.valid)
            continue;
        if (!bounds.valid) {
            bounds = b;
        } else {
            bounds.minX = std::min(bounds.minX, b.minX);
            bounds.minY = std::min(bounds.minY, b.minY);
            bounds.maxX = std::max(bounds.maxX, b.maxX);
            bounds.maxY = std::max(bounds.maxY, b.maxY);
        }
    }
    if (bounds.valid) {
        // A margin on the four sides, added once to the finished union. Without a measurable
        // sample the bounds stay invalid.
        bounds.minX -= 18.0f;
        bounds.minY -= 18.0f;
        bounds.maxX += 18.0f;
        bounds.maxY += 18.0f;
    }
    framing_ = bounds;
}

// ---- trimming ----------------------------------------------------------------------------------

void MotionCaptureWindow::setIn()
{
    const int n = take_.count();
    if (n < 2)
        return;
    timeline_->count = n;
    // The in point stops at the last frame but one, leaving room for the out point. If it passes
    // the out point, that one is pushed along: in at 7 with out at 5 moves out to 8.
    timeline_->inFrame = std::clamp(timeline_->playhead, 0, n - 2);
    if (timeline_->outFrame <= timeline_->inFrame)
        timeline_->outFrame = std::min(timeline_->inFrame + 1, n - 1);
    timeline_->playhead = std::clamp(timeline_->playhead, 0, n - 1);
    timeline_->update();
    rebuildPreview();
}

void MotionCaptureWindow::setOut()
{
    const int n = take_.count();
    if (n < 2)
        return;
    timeline_->count = n;
    // The out point is at least 1, so the in point always has a frame before it. With the playhead
    // at 3 and in at 6, out becomes 3 and in moves back to 2.
    timeline_->outFrame = timeline_->playhead <= 0 ? 1 : std::min(timeline_->playhead, n - 1);
    if (timeline_->inFrame >= timeline_->outFrame)
        timeline_->inFrame = timeline_->outFrame - 1;
    timeline_->playhead = std::clamp(timeline_->playhead, 0, n - 1);
    timeline_->update();
    rebuildPreview();
}

void MotionCaptureWindow::seek(int frame)
{
    // Stopped first, because a running timer would move the playhead away again on its next tick.
    playTimer_->stop();
    timeline_->playhead = std::clamp(frame, 0, std::max(timeline_->count - 1, 0));
    timeline_->update();
    syncPlayButton();
    updatePlayback(false);
}

// ---- regions -----------------------------------------------------------------------------------

bool MotionCaptureWindow::regionChangeAllowed(QCheckBox* box, bool checked)
{
    // While a preset sets the boxes, changes are neither checked nor synced one by one.
    if (suppressSync_)
        return false;
    if (checked)
        return true;
    for (QCheckBox* other : regionBoxes_) {
        if (other != box && other->isChecked())
            return true;
    }
    // This was the last checked box. It is checked again without a signal, so at least one region
    // stays on and no sync is needed.
    const QSignalBlocker block(box);
    box->setChecked(true);
    return false;
}

// Copies the boxes into regions_ and the stage. The indexes follow the order in which the
// constructor created the boxes, so both must change together.
void MotionCaptureWindow::syncRegions()
{
    regions_.head = regionBoxes_[0]->isChecked();
    regions_.torso = regionBoxes_[1]->isChecked();
    regions_.leftArm = regionBoxes_[2]->isChecked();
    regions_.rightArm = regionBoxes_[3]->isChecked();
    regions_.leftLeg = regionBoxes_[4]->isChecked();
    regions_.rightLeg = regionBoxes_[5]->isChecked();
    stage_->regions = regions_;
    const bool upper = regions_.head && regions_.torso && regions_.leftArm && regions_.rightArm;
    const bool anyLeg = regions_.leftLeg || regions_.rightLeg;
    {
        // The preset buttons reflect the boxes. One leg is enough for full body; with no leg it is
        // upper body, and if a part above the legs is off neither is lit.
        const QSignalBlocker blockFull(fullBodyButton_);
        const QSignalBlocker blockUpper(upperBodyButton_);
        fullBodyButton_->setChecked(upper && anyLeg);
        upperBodyButton_->setChecked(upper && !anyLeg);
    }
    if (reviewing_)
        rebuildPreview();
    else
        stage_->update();
}

void MotionCaptureWindow::applyPreset(int preset)
{
    suppressSync_ = true;
    // Preset 0 checks the six boxes, and preset 1 just the first four, which leaves out the legs.
    // A single sync afterwards avoids a preview rebuild per box.
    for (int i = 0; i < 6; ++i)
        regionBoxes_[i]->setChecked(preset == 0 || i < 4);
    suppressSync_ = false;
    syncRegions();
}

// ---- saving and placing ------------------------------------------------------------------------

bool MotionCaptureWindow::confirmDiscard()
{
    if (!unsaved_)
        return true;
    return installedUserMessages().askDiscardCancel(this, tr("Discard take"),
                                                    tr("This take is not saved. Discard it?"));
}

// Stores the trimmed preview, not the whole take. A failure at any step leaves unsaved_ set, so
// closing will still ask about the take.
void MotionCaptureWindow::saveTake(bool ship)
{
    if (previewClip_.samples.empty()) {
        tell(tr("Record an action before saving it."));
        return;
    }
    QString name = nameField_->text().trimmed();
    QString group = QStringLiteral("Other");
    QString replace;
    if (ship && !askShipDetails(name, group, replace))
        return;
    // Tested after the dialog, because the name can be typed or emptied there.
    if (name.isEmpty()) {
        tell(tr("Name the action before saving it."));
        return;
    }
    QString error;
    if (!library_.storeCaptured(previewClip_, name, group, loopButton_->isChecked(), ship, replace,
                                &error)) {
        tell(error);
        return;
    }
    unsaved_ = false;
    nameField_->setText(name);
    tell(ship ? tr("Shipped. It is in the action library.") : tr("Saved to your library."));
    emit capturesChanged();
}

// Fills the three outputs when accepted and leaves them untouched on cancel. An empty replace
// means a new action.
bool MotionCaptureWindow::askShipDetails(QString& name, QString& group, QString& replace)
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Ship with the app"));
    auto* form = new QFormLayout(&dialog);
    auto* nameEdit = new QLineEdit(name, &dialog);
    form->addRow(tr("Name"), nameEdit);
    auto* groups = new QComboBox(&dialog);
    // The list shows the translated group, but its data holds the untranslated word. That word is
    // what gets stored, so it does not depend on the interface language.
    for (const char* g :
         {QT_TRANSLATE_NOOP("MotionLibrary", "Move"), QT_TRANSLATE_NOOP("MotionLibrary", "Idle"),
          QT_TRANSLATE_NOOP("MotionLibrary", "Jump"), QT_TRANSLATE_NOOP("MotionLibrary", "Fight"),
          QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), QT_TRANSLATE_NOOP("MotionLibrary", "Other")})
        groups->addItem(QCoreApplication::translate("MotionLibrary", g), QString::fromLatin1(g));
    form->addRow(tr("Group"), groups);
    auto* replaces = new QComboBox(&dialog);
    replaces->addItem(tr("New action"), QString());
    for (const QString& key : library_.shippedActionNames())
        replaces->addItem(key, key);
    form->addRow(tr("Replace"), replaces);
    auto* remove = new QPushButton(tr("Remove selected"), &dialog);
    form->addRow(QString(), remove);
    connect(remove, &QPushButton::clicked, &dialog, [this, replaces] {
        const QString key = replaces->currentData().toString();
        // The "New action" entry carries an empty key and cannot be removed.
        if (key.isEmpty())
            return;
        QString error;
        // Removal takes effect at once, so cancelling the dialog afterwards does not bring the
        // action back.
        if (!library_.removeCaptured(key, &error)) {
            tell(error);
            return;
        }
        replaces->removeItem(replaces->currentIndex());
        emit capturesChanged();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = nameEdit->text().trimmed();
    group = groups->currentData().toString();
    replace = replaces->currentData().toString();
    return true;
}

void MotionCaptureWindow::sendToTimeline()
{
    if (previewClip_.samples.empty()) {
        tell(tr("Trim a take before sending it."));
        return;
    }
    if (!placement_)
        return;
    QString error;
    // Comparing the two flags inverts the facing when Flip is on, so the placed action faces the
    // way the review shows it.
    const bool facing = facesLeft_ != flipButton_->isChecked();
    if (placement_(previewClip_, facing, &error))
        tell(tr("Placed on the timeline."));
    else
        tell(error);
}

// ---- showing and hiding ------------------------------------------------------------------------

void MotionCaptureWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d_.motionRecording() || d_.motionCountdown()) {
        setStatus(tr("Stop the timeline recording before capturing an action."));
        // Hiding from inside the show would leave the native window up: hide once it is shown.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
        return;
    }
    // A take left in review from the last showing is dropped here, so the window opens on the live
    // picture.
    if (reviewing_ || countdown_ > 0) {
        countdown_ = 0;
        stage_->countdown = 0;
        clearTake();
        setReview(false);
        setStatus(QString());
    }
    // Covers the refilling of the camera list. The stored index is read after the list is built,
    // so it must not be overwritten in between.
    suppressSync_ = true;
    const bool mirror = motionMirror(d_);
    mirrorBox_->setChecked(mirror);
    stage_->mirror = mirror;
    tracker_.setMirror(mirror);
    cameraCombo_->clear();
    if (Webcam* cam = webcam()) {
        for (const WebcamDevice& device : cam->getWebcamDevices())
            cameraCombo_->addItem(device.name, device.uniqueId);
    }
    if (cameraCombo_->count() > 0)
        cameraCombo_->setCurrentIndex(
            std::clamp(motionCameraIndex(d_), 0, cameraCombo_->count() - 1));
    suppressSync_ = false;
    tracker_.setRunning(true);
    // Follows the list, since openCamera takes the device from the selected entry.
    openCamera();
    tickTimer_->start();
}

void MotionCaptureWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Cancelled before the recording check, so a hidden window cannot start recording later.
    if (countdown_ > 0)
        cancelCountdown();
    if (recording_)
        stopRecord();
    tickTimer_->stop();
    // Has to follow stopRecord, which may just have started playback.
    playTimer_->stop();
    closeCamera();
    // The live session may still need the tracker, so it is stopped only when that session's
    // camera is off. The mirror setting goes back to the session's value, as this window may have
    // changed it.
    if (!motionCameraOn(d_))
        tracker_.setRunning(false);
    tracker_.setMirror(motionMirror(d_));
}

void MotionCaptureWindow::closeEvent(QCloseEvent* event)
{
    if (countdown_ > 0)
        cancelCountdown();
    // Done before the question below, because stopRecord is what marks a new take as unsaved.
    // Refusing to discard keeps the window open with that take in review.
    if (recording_)
        stopRecord();
    if (unsaved_ && !confirmDiscard()) {
        event->ignore();
        return;
    }
    // The user agreed to discard, or nothing was unsaved, so a later close does not ask again.
    unsaved_ = false;
    event->accept();
}
