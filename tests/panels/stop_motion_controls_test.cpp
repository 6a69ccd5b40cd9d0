#include "panels/stop_motion_controls.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace smcontrols {

const QString kNoLiveView = "Cannot capture image unless live view is active.";

struct ControlsFixture : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<StopMotion> hub = std::make_unique<StopMotion>(
        std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>()));
    QWidget window;
    StopMotionControls* controls = nullptr;

    ControlsFixture()
    {
        StopMotionSession::instance().reset();
        messages.clear();
        controls = new StopMotionControls(&window, hub.get());
    }
    ~ControlsFixture() override
    {
        hub->stopInterval();
        StopMotionSession::instance().reset();
    }
    int captureWarnings() const
    {
        int count = 0;
        for (const auto& shown : messages.shown)
            count += shown.text == kNoLiveView;
        return count;
    }
    // Live view as far as time lapse is concerned, with a 5-second interval.
    void startTimeLapse()
    {
        hub->liveViewState = 2;
        hub->setIntervalAmount(5);
        hub->toggleInterval(true);
        controls->captureButton->click();
        ASSERT_TRUE(hub->intervalRunning);
    }
};

// Counts the hide events a widget gets from the window system.
class HideCounter : public QObject
{
public:
    int spontaneous = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && event->spontaneous())
            ++spontaneous;
        return false;
    }
};

} // namespace smcontrols

using namespace smcontrols;

TEST_F(ControlsFixture, TheCountdownShowsWholeSecondsLeftRoundedUp)
{
    startTimeLapse();
    EXPECT_TRUE(controls->captureButton->isChecked());
    EXPECT_EQ(controls->captureButton->text(), "Stop Capturing");
    struct Step
    {
        int advanceMs;
        const char* text;
    };
    // 5000 ms interval: 4999 left shows 5, 999 left shows 1.
    for (const Step step : {Step{1, "5"}, Step{4000, "1"}}) {
        clock.advance(step.advanceMs);
        emit hub->countdownTimer.timeout();
        EXPECT_EQ(controls->captureButton->text(), step.text) << step.advanceMs;
    }
    hub->intervalTimer.stop();
    emit hub->countdownTimer.timeout();
    EXPECT_EQ(controls->captureButton->text(), "0");

    hub->stopInterval();
    hub->toggleInterval(false);
    EXPECT_FALSE(controls->captureButton->isCheckable());
    EXPECT_EQ(controls->captureButton->text(), QString());
}

TEST_F(ControlsFixture, TheCaptureButtonCapturesOnceAndIsNotCheckable)
{
    EXPECT_FALSE(controls->captureButton->isCheckable());
    controls->captureButton->click();
    EXPECT_FALSE(controls->captureButton->isChecked());
    EXPECT_EQ(captureWarnings(), 1);
    controls->triggerCapture();
    EXPECT_EQ(captureWarnings(), 2);
}

TEST_F(ControlsFixture, TheDslrButtonsShowOnlyForAConnectedDslr)
{
    window.show();
    EXPECT_FALSE(controls->focusButton->isVisible());
    EXPECT_TRUE(controls->highQualityButton->isVisible());

    Canon canon(std::make_unique<SimulatedEdsBackend>());
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    ASSERT_TRUE(canon.isSessionOpen());
    EXPECT_TRUE(controls->focusButton->isVisible());
    EXPECT_TRUE(controls->pickFocusButton->isVisible());

    emit hub->newCameraSelected(1, true);
    EXPECT_FALSE(controls->focusButton->isVisible());
    EXPECT_FALSE(controls->pickFocusButton->isVisible());
    EXPECT_TRUE(controls->highQualityButton->isVisible());
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

TEST_F(ControlsFixture, TheOnionSliderAndTheLineUpOpacityFollowEachOther)
{
    StopMotionCaptureOptions& options = StopMotionSession::instance().captureOptions();
    // The default 0.3 shows as 30.
    EXPECT_EQ(controls->onionSlider->value(), 30);
    controls->onionSlider->setValue(35);
    EXPECT_DOUBLE_EQ(options.lineUpOpacity(), 0.35);

    options.setLineUpOpacity(0.354);
    EXPECT_EQ(controls->onionSlider->value(), 35);
    // Not written back as 0.35.
    EXPECT_DOUBLE_EQ(options.lineUpOpacity(), 0.354);
}

// Minimising the window hides the strip without stopping the run; leaving it stops it.
TEST_F(ControlsFixture, OnlyAHideOfTheStripItselfStopsATimeLapse)
{
    window.show();
    startTimeLapse();
    HideCounter hides;
    controls->installEventFilter(&hides);
    window.setWindowState(Qt::WindowMinimized);
    // The strip did get its hide, from the window system.
    EXPECT_GE(hides.spontaneous, 1);
    EXPECT_TRUE(hub->intervalRunning);
    EXPECT_TRUE(controls->captureButton->isChecked());

    window.setWindowState(Qt::WindowNoState);
    window.show();
    controls->hide();
    EXPECT_FALSE(hub->intervalRunning);
    EXPECT_FALSE(controls->captureButton->isChecked());
    EXPECT_EQ(controls->captureButton->text(), "Start Capturing");
}

// A time lapse ends with the button back at "Start Capturing", unchecked, and nothing left
// counting when Stop is clicked between a shot and the next wait: the interval timer has fired
// and the countdown reads 0, or a shot fell due while live view is held because the canvas is
// away from the capture camera (the shot waits for live view, with no warning, until Stop).
TEST_F(ControlsFixture, ATimeLapseStoppedOrRefusedBetweenWaitsShowsItStopped)
{
    struct Case
    {
        const char* name;
        bool held;
    };
    for (const Case c : {Case{"Stop clicked after the timer fired", false},
                         Case{"a shot due with live view held", true}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        startTimeLapse();
        hub->liveFrameValid = true;
        int stopped = 0;
        const QMetaObject::Connection heard =
            QObject::connect(hub.get(), &StopMotion::intervalStopped, [&stopped] { ++stopped; });
        // The single-shot wait is over.
        hub->intervalTimer.stop();
        if (c.held) {
            hub->liveViewState = 3;
            emit hub->intervalTimer.timeout();
            EXPECT_EQ(captureWarnings(), 0);
            EXPECT_TRUE(hub->intervalRunning) << "the shot waits for live view";
            EXPECT_TRUE(controls->captureButton->isChecked());
            controls->captureButton->click();
        } else {
            emit hub->countdownTimer.timeout();
            ASSERT_EQ(controls->captureButton->text(), "0");
            controls->captureButton->click();
        }
        EXPECT_FALSE(hub->intervalRunning);
        EXPECT_FALSE(hub->countdownTimer.isActive());
        EXPECT_FALSE(controls->captureButton->isChecked());
        EXPECT_EQ(controls->captureButton->text(), "Start Capturing");
        EXPECT_EQ(stopped, 1);
        QObject::disconnect(heard);
        hub->liveViewState = 2;
        hub->liveFrameValid = false;
    }
}
