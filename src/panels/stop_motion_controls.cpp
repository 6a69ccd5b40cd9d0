/*
 * Builds the strip of command buttons, capture button and onion slider, and turns clicks into
 * calls on the stop-motion hub. State comes back through the hub's signals: the interval slots set
 * the capture button's text and checked state, so the button follows a run started or stopped
 * elsewhere. The slider and the session's line-up opacity update each other, with signals blocked
 * on the way back to the slider. Command buttons get their behaviour from registered actions,
 * looked up at construction and again on show. Hiding the strip can end a running time lapse.
 */
#include "panels/stop_motion_controls.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "stopmotion/stop_motion_session.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace {

// Each command button keeps its command id under this property, so that a button left without an
// action can be looked up again later.
const char* const kCommandIdProperty = "vkCommandId";

} // namespace

// The hub and the session options are connected with this widget as receiver, so Qt drops the
// connections when the strip is destroyed.
StopMotionControls::StopMotionControls(QWidget* parent, StopMotion* hub)
    : QWidget(parent), stopMotion(hub ? hub : &StopMotion::instance())
{
    setObjectName(QStringLiteral("StopMotionControls"));
    setFixedHeight(25);
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Stop Motion controls"));
    setAccessibleDescription(tr("Capture, live-view onion, and preview quality controls."));

    captureButton = new QPushButton(this);
    captureButton->setObjectName(QStringLiteral("StopMotionCaptureButton"));
    captureButton->setIcon(QIcon(QStringLiteral(":/Resources/camera.svg")));
    captureButton->setIconSize(QSize(20, 20));
    captureButton->setToolTip(tr("Capture the current live view / camera frame"));
    captureButton->setFocusPolicy(Qt::NoFocus);

    StopMotionCaptureOptions& options = StopMotionSession::instance().captureOptions();
    onionSlider = new QSlider(Qt::Horizontal, this);
    onionSlider->setRange(0, 100);
    onionSlider->setValue(int(options.lineUpOpacity() * 100));
    onionSlider->setFixedWidth(100);
    onionSlider->setToolTip(
        tr("Previous capture opacity over live view (higher = stronger onion)"));
    onionSlider->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    auto* middle = new QHBoxLayout;
    auto* right = new QHBoxLayout;
    // The style's default margins would take up part of the fixed 25 pixel height.
    for (QHBoxLayout* group : {left, middle, right})
        group->setContentsMargins(0, 0, 0, 0);
    right->addStretch();

    // The order of the addWidget calls is the order on screen, from left to right within each
    // group.
    left->addWidget(commandButton("reset_viewer", QSize(28, 20)));
    for (const char* id :
         {"rule_of_thirds", "show_overlays", "stopmotion_flip_h", "stopmotion_difference"})
        left->addWidget(commandButton(id, QSize(26, 25)));
    left->addSpacing(8);
    left->addWidget(commandButton("mute", QSize(20, 20)));
    for (const char* id : {"first_frame", "play", "short_play", "last_frame", "loop"})
        middle->addWidget(commandButton(id, QSize(20, 20)));
    middle->addSpacing(12);
    middle->addWidget(captureButton);
    right->addWidget(onionSlider, 1);
    right->addSpacing(8);
    focusButton = commandButton("stopmotion_focus", QSize(20, 20));
    pickFocusButton = commandButton("stopmotion_pick_focus", QSize(20, 20));
    highQualityButton = commandButton("stopmotion_high_quality", QSize(20, 20));
    right->addWidget(focusButton);
    right->addWidget(pickFocusButton);
    right->addWidget(highQualityButton);
    // All three groups share cell (0, 0) and differ in alignment alone. That keeps the middle
    // group centred on the strip whatever the widths of the other two; in separate columns a wider
    // right side would push it off centre.
    grid->addLayout(left, 0, 0, Qt::AlignLeft);
    grid->addLayout(middle, 0, 0, Qt::AlignCenter);
    grid->addLayout(right, 0, 0, Qt::AlignRight);

    connect(onionSlider, &QSlider::valueChanged, this,
            &StopMotionControls::onOnionOpacitySliderChanged);
    connect(&options, &StopMotionCaptureOptions::lineUpOpacityChanged, this,
            [this](double opacity) {
                if (onionSlider) {
                    // Rounding makes the echo of a slider move harmless: position 29 is stored as
                    // 0.29, and 0.29 * 100 lands just below 29 in floating point. Truncated, it
                    // would pull the slider back to 28.
                    const int value = int(std::round(opacity * 100));
                    if (value != onionSlider->value()) {
                        // Without the blocker, setValue would run the slider's slot and write the
                        // rounded value back: an opacity of 0.333 set elsewhere would turn into
                        // 0.33.
                        const QSignalBlocker block(onionSlider);
                        onionSlider->setValue(value);
                    }
                }
                repaintCanvas();
            });
    connect(captureButton, &QPushButton::clicked, this,
            &StopMotionControls::onCaptureButtonClicked);
    connect(&stopMotion->countdownTimer, &ClockTimer::timeout, this,
            &StopMotionControls::onIntervalCountDownTimeout);
    connect(&stopMotion->intervalTimer, &ClockTimer::timeout, this,
            &StopMotionControls::onIntervalCaptureTimerTimeout);
    connect(stopMotion, &StopMotion::intervalToggled, this, &StopMotionControls::onIntervalToggled);
    connect(stopMotion, &StopMotion::intervalStarted, this, &StopMotionControls::onIntervalStarted);
    connect(stopMotion, &StopMotion::intervalStopped, this, &StopMotionControls::onIntervalStopped);
    connect(stopMotion, &StopMotion::newCameraSelected, this,
            &StopMotionControls::onNewCameraSelected);

    // Needs the focus and quality buttons created above, since it uses them without a null check.
    updateCanonToolVisibility(dslrConnected());
}

// Creates a button for a command id. If the command is not registered yet, the button stays
// without an action, and its stored id lets bindMissingActions() complete it.
QToolButton* StopMotionControls::commandButton(const char* id, QSize iconSize)
{
    auto* button = new QToolButton(this);
    button->setProperty(kCommandIdProperty, QString::fromLatin1(id));
    if (QAction* action = Commands::instance().getActionById(QString::fromLatin1(id)))
        button->setDefaultAction(action);
    button->setIconSize(iconSize);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void StopMotionControls::bindMissingActions()
{
    // Commands registered after the strip was made are bound when it is first shown.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Buttons already bound are skipped, so running this on each show costs little and leaves
        // their actions alone. The capture button is a QPushButton and is not found by this
        // search.
        if (button->defaultAction())
            continue;
        const QString id = button->property(kCommandIdProperty).toString();
        if (QAction* action = Commands::instance().getActionById(id))
            button->setDefaultAction(action);
    }
}

bool StopMotionControls::dslrConnected() const
{
    // canon() can be null, so it is tested before the session is asked for.
    return stopMotion->canon() && stopMotion->canon()->isSessionOpen();
}

void StopMotionControls::repaintCanvas()
{
    if (ViewerLink* canvas = Director::instance().viewer)
        canvas->repaintCanvas();
}

// Handles moves of the slider, mapping 0 to 100 onto an opacity of 0.0 to 1.0.
void StopMotionControls::onOnionOpacitySliderChanged(int value)
{
    StopMotionSession::instance().captureOptions().setLineUpOpacity(value / 100.0);
    repaintCanvas();
}

// In time-lapse mode the button is checkable and `on` is its state after the click: true starts a
// run, false ends it. Outside that mode `on` is ignored and each click takes one picture.
void StopMotionControls::onCaptureButtonClicked(bool on)
{
    if (!stopMotion->intervalEnabled) {
        stopMotion->captureImage();
        return;
    }
    if (on)
        stopMotion->startInterval();
    else
        endTimeLapseRun();
}

void StopMotionControls::endTimeLapseRun()
{
    // Read before stopInterval(), which may change it. The flag is cleared here as well, so that a
    // set flag afterwards means onIntervalStopped() ran during this very call. The signal is then
    // sent by hand only if a run was on and the hub stayed silent, which avoids announcing the
    // stop twice.
    const bool wasRunning = stopMotion->intervalRunning;
    m_stopHeard = false;
    stopMotion->stopInterval();
    // Between a shot and the next wait the hub has no timer to stop and says nothing: the
    // button would go on showing the countdown's last "0", the panel's interval controls locked.
    if (wasRunning && !m_stopHeard)
        emit stopMotion->intervalStopped();
}

void StopMotionControls::triggerCapture()
{
    ++m_captureRequests;
    if (stopMotion->intervalEnabled) {
        bool on = true;
        if (captureButton) {
            const QSignalBlocker block(captureButton);
            // Does what a mouse click would do to a checkable button: an unchecked button becomes
            // checked and `on` is true, so a run starts; the next call unchecks it and ends the
            // run. setChecked() does not emit clicked, so the handler is called directly below.
            captureButton->setChecked(!captureButton->isChecked());
            on = captureButton->isChecked();
        }
        onCaptureButtonClicked(on);
        return;
    }
    onCaptureButtonClicked(false);
}

void StopMotionControls::onIntervalCaptureTimerTimeout()
{
    // The hub captured on the same timeout while live view runs; with no live frame to take
    // (live view held, a frame the camera could not send) its shot waits for the next one.
    if (stopMotion->liveViewState > 0)
        return;
    if (stopMotion->intervalEnabled)
        stopMotion->stopInterval();
    else
        stopMotion->captureImage();
}

void StopMotionControls::onIntervalToggled(bool on)
{
    // A button that is not checkable reports false with every click, so time-lapse mode could not
    // start a run without this. Outside the mode the empty text leaves just the camera icon.
    captureButton->setCheckable(on);
    captureButton->setText(on ? tr("Start Capturing") : QString());
}

void StopMotionControls::onIntervalStarted()
{
    captureButton->setText(tr("Stop Capturing"));
    // Brings the button in line with a run that may not have begun with a click on it, without
    // sending its toggled signal.
    const QSignalBlocker block(captureButton);
    captureButton->setChecked(true);
}

void StopMotionControls::onIntervalStopped()
{
    // Tells endTimeLapseRun() that the stop has been announced. This works because the slot runs
    // inside the emit, before stopInterval() returns.
    m_stopHeard = true;
    captureButton->setText(tr("Start Capturing"));
    const QSignalBlocker block(captureButton);
    captureButton->setChecked(false);
}

void StopMotionControls::onIntervalCountDownTimeout()
{
    int seconds = 0;
    // Adding 1 after the integer division shows the second in progress: 2500 ms left reads 3 and
    // 400 ms reads 1. With the interval timer inactive the button shows 0.
    if (stopMotion->intervalTimer.isActive())
        seconds = stopMotion->intervalRemainingMs() / 1000 + 1;
    captureButton->setText(QString::number(seconds));
}

void StopMotionControls::onNewCameraSelected(int index, bool useWebcam)
{
    bool visible = false;
    // The focus tools need a camera at index 1 or above that is not a webcam and has an open
    // session; any other selection hides them.
    if (!useWebcam && index >= 1 && stopMotion->canon())
        visible = stopMotion->canon()->isSessionOpen();
    updateCanonToolVisibility(visible);
}

void StopMotionControls::updateCanonToolVisibility(bool visible)
{
    focusButton->setVisible(visible);
    pickFocusButton->setVisible(visible);
    // Stays visible for webcams too, unlike the two focus tools.
    highQualityButton->setVisible(true);
}

void StopMotionControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bindMissingActions();
    // The camera may have changed while the strip was hidden, so visibility is worked out again
    // here, this time also leaving the focus tools out for a webcam.
    updateCanonToolVisibility(dslrConnected() && !stopMotion->usingWebcam());
}

void StopMotionControls::hideEvent(QHideEvent* event)
{
    // Minimising the window hides the strip too (a spontaneous hide): the run goes on. Only
    // the strip itself going away (the workspace left) stops it.
    if (!event->spontaneous() && stopMotion->intervalRunning && captureButton->isChecked()) {
        // Unchecking by code emits no clicked signal, so the handler that ends the run has to be
        // called explicitly.
        captureButton->setChecked(false);
        onCaptureButtonClicked(false);
    }
    QWidget::hideEvent(event);
}
