// The stop-motion panel: its pages and page switching, the widgets that depend on the screens and
// the font, its start-up state, the camera list and capture-camera controls over a hub with
// simulated webcams and DSLR, the webcam controls over a scripted device, and the rule that
// nothing written from the hub, host, session or devices is sent back to them.
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "common/test_support.h"
#include "panels/motion_path_window.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/value_wheel_widget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <map>

namespace {

SimulatedWebcamDevice panelCamera(const QString& name, const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, true}};
    return device;
}

// A webcam whose controls, ranges and values the test sets, recording every change sent to it.
class ScriptedWebcam : public StopMotionWebcamControls
{
public:
    WebcamControlSupport flags;
    std::map<WebcamProp, WebcamPropRange> ranges;
    std::map<WebcamProp, int> values;
    std::map<WebcamProp, bool> automaticModes;
    QStringList* calls;

    explicit ScriptedWebcam(QStringList* record) : calls(record) {}
    bool present() const override { return true; }
    WebcamControlSupport support() override { return flags; }
    WebcamPropRange range(WebcamProp prop) override
    {
        auto it = ranges.find(prop);
        return it == ranges.end() ? WebcamPropRange() : it->second;
    }
    int value(WebcamProp prop) override { return values[prop]; }
    void setValue(WebcamProp prop, int value) override
    {
        *calls << QStringLiteral("value %1 %2").arg(int(prop)).arg(value);
        values[prop] = value;
    }
    bool automatic(WebcamProp prop) override { return automaticModes[prop]; }
    void setAutomatic(WebcamProp prop, bool on) override
    {
        *calls << QStringLiteral("auto %1 %2").arg(int(prop)).arg(on);
        automaticModes[prop] = on;
    }
    void setColorType(int type) override { *calls << QStringLiteral("colorType %1").arg(type); }
};

WebcamPropRange span(int min, int max, int step)
{
    WebcamPropRange range;
    range.supported = true;
    range.min = min;
    range.max = max;
    range.step = step;
    return range;
}

WebcamControlSupport everyControl()
{
    return {true, true, true, false, true, true, true, true, true, true, true, true};
}

struct PanelFixture : ::testing::Test
{
    SimulatedWebcamCapture* sim = nullptr;
    SimulatedEdsBackend* eds = nullptr;
    std::unique_ptr<Canon> canon;
    std::unique_ptr<StopMotion> hub;
    QStringList webcamCalls;
    ScriptedWebcam* webcam = nullptr;
    std::unique_ptr<StopMotionController> panel;

    PanelFixture()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
    ~PanelFixture() override
    {
        panel.reset();
        if (hub)
            hub->setCanon(nullptr);
    }

    // The hub over `webcams` and, when `withDslr`, the simulated DSLR.
    void makeHub(std::vector<SimulatedWebcamDevice> webcams, bool withDslr)
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(webcams));
        sim = backend.get();
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
        if (withDslr) {
            eds = new SimulatedEdsBackend;
            canon = std::make_unique<Canon>(std::unique_ptr<EdsBackend>(eds));
            hub->setCanon(canon.get());
        }
    }
    void makePanel(int screens = 3, bool scriptedWebcam = true)
    {
        if (!hub)
            makeHub({}, false);
        std::unique_ptr<StopMotionWebcamControls> controls;
        if (scriptedWebcam) {
            auto scripted = std::make_unique<ScriptedWebcam>(&webcamCalls);
            webcam = scripted.get();
            controls = std::move(scripted);
        }
        panel = std::make_unique<StopMotionController>(hub.get(), std::move(controls), screens);
    }
    QStringList comboItems(QComboBox* combo) const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

// ---- layout -------------------------------------------------------------------------------------

using StopMotionPanelLayoutTest = PanelFixture;

TEST_F(StopMotionPanelLayoutTest, OutOfRangePagesAreIgnoredAndAValidPageIsAnnouncedOnce)
{
    makePanel();
    QSignalSpy changed(panel.get(), &StopMotionController::controlsTabChanged);
    ASSERT_EQ(panel->pagesStack->count(), 5);

    panel->setPage(-1);
    panel->setPage(5);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(panel->currentControlsTab(), 0);

    panel->setPage(4);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 4);
    auto* shown = qobject_cast<QScrollArea*>(panel->pagesStack->currentWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->widget(), panel->testsPage);
    EXPECT_EQ(panel->currentControlsTab(), 4);

    // A click on a tab takes the same road: one announcement per change.
    changed.clear();
    panel->tabBar->setCurrentIndex(2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(panel->currentControlsTab(), 2);
}

TEST_F(StopMotionPanelLayoutTest, TabsCarryTheirLabelsAsTooltipsWithoutText)
{
    makePanel();
    const QStringList labels = {"Controls", "Settings", "Options", "Light", "Tests"};
    ASSERT_EQ(panel->tabBar->count(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(panel->tabBar->tabText(i).isEmpty());
        EXPECT_EQ(panel->tabBar->tabToolTip(i), labels[i]);
        EXPECT_EQ(panel->tabBar->tabData(i).toString(), labels[i]);
    }
    EXPECT_EQ(panel->tabBar->objectName(), "PropertiesTabBar");
}

TEST_F(StopMotionPanelLayoutTest, ScreenGroupsShowForTheScreensPresent)
{
    struct Case
    {
        int screens;
        bool second;
        bool third;
    };
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens);
        makePanel(c.screens);
        EXPECT_FALSE(panel->screen1Group->isHidden());
        EXPECT_EQ(!panel->screen2Group->isHidden(), c.second);
        EXPECT_EQ(!panel->screen3Group->isHidden(), c.third);
        EXPECT_EQ(panel->screen1Group->title(), "Screen 1");
    }
}

TEST_F(StopMotionPanelLayoutTest, SettingTitlesAreBracketedAndAsWideAsTheWheelTitles)
{
    makePanel();
    const int column = ValueWheelWidget::sharedTitleColumnWidth(panel->font());
    const std::pair<QLabel*, const char*> titles[] = {
        {panel->whiteBalanceTitleLabel, "[WHITE BALANCE]"},
        {panel->pictureStyleTitleLabel, "[PICTURE STYLE]"},
        {panel->imageQualityTitleLabel, "[IMAGE QUALITY]"},
        {panel->kelvinTitleLabel, "[KELVIN]"},
    };
    for (const auto& [label, text] : titles) {
        SCOPED_TRACE(text);
        EXPECT_EQ(label->text(), QString::fromLatin1(text));
        EXPECT_EQ(label->minimumWidth(), column);
        EXPECT_EQ(label->maximumWidth(), column);
        EXPECT_EQ(label->objectName(), "CanonSettingLabel");
    }
}

TEST_F(StopMotionPanelLayoutTest, ResolutionComboWidthDoesNotFollowItsEntries)
{
    makeHub({panelCamera("Desk", "d")}, false);
    makePanel();
    const int expected =
        QFontMetrics(panel->font()).horizontalAdvance(QStringLiteral("0000 x 0000")) + 40;
    EXPECT_EQ(panel->resolutionCombo->width(), expected);
    EXPECT_EQ(panel->resolutionCombo->minimumWidth(), expected);

    hub->webcam()->resolutions = {QSize(640, 480), QSize(12800, 7200), QSize(3840, 2160)};
    emit hub->webcamResolutionsChanged();
    ASSERT_EQ(panel->resolutionCombo->count(), 3);
    EXPECT_EQ(panel->resolutionCombo->width(), expected);
    EXPECT_EQ(panel->resolutionCombo->maximumWidth(), expected);
}

TEST_F(StopMotionPanelLayoutTest, SettingTitlesAreNeverBelowNinePoints)
{
    struct Case
    {
        qreal panelPoints;
        qreal titlePoints;
    };
    const Case cases[] = {{6.0, 9.0}, {8.5, 9.0}, {9.0, 9.0}, {12.0, 12.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelPoints);
        QWidget host;
        QFont font = host.font();
        font.setPointSizeF(c.panelPoints);
        host.setFont(font);
        makeHub({}, false);
        panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 1, &host);
        EXPECT_DOUBLE_EQ(panel->whiteBalanceTitleLabel->font().pointSizeF(), c.titlePoints);
        EXPECT_TRUE(panel->kelvinTitleLabel->font().bold());
        panel.reset();
    }
}

TEST_F(StopMotionPanelLayoutTest, StyledObjectNamesHaveRulesInTheDarkStyleSheet)
{
    QFile sheet(QStringLiteral(":/Resources/Dark.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    for (const char* rule :
         {"#PropertiesTabBar", "#LiveViewToggleButton", "#FocusNudgeButton", "#TestShotButton",
          "#CanonSettingLabel", "#KelvinSlider", "#CleanupSettingsFrame", "[NoPadding=\"true\"]"}) {
        SCOPED_TRACE(rule);
        EXPECT_TRUE(text.contains(QString::fromLatin1(rule)));
    }
    makePanel();
    EXPECT_EQ(panel->liveViewToggleButton->objectName(), "LiveViewToggleButton");
    EXPECT_EQ(panel->zoomFocusButton->objectName(), "FocusNudgeButton");
    EXPECT_EQ(panel->focusFar3Button->objectName(), "FocusNudgeButton");
    EXPECT_EQ(panel->dslrTestShotButton->objectName(), "TestShotButton");
    EXPECT_EQ(panel->testsPageTestButton->objectName(), "TestShotButton");
    EXPECT_EQ(panel->kelvinSlider->objectName(), "KelvinSlider");
    EXPECT_EQ(panel->intervalTimerGroup->objectName(), "CleanupSettingsFrame");
    EXPECT_EQ(panel->imageAdjustGroup->objectName(), "CleanupSettingsFrame");
    EXPECT_TRUE(panel->chromaKeyEyeDropperButton->property("NoPadding").toBool());
}

// ---- start-up -----------------------------------------------------------------------------------

using StopMotionPanelStartTest = PanelFixture;

TEST_F(StopMotionPanelStartTest, ExposeAsFollowsTheHostBothWays)
{
    makePanel();
    auto& host = StopMotionHost::instance();
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "1s");

    panel->captureFramesCombo->setCurrentIndex(panel->captureFramesCombo->findText("3s"));
    EXPECT_EQ(host.framesPerCapture, 3);

    host.setCaptureNumberOfFrames(5);
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "5s");
    EXPECT_EQ(host.framesPerCapture, 5);
}

TEST_F(StopMotionPanelStartTest, CaptureCameraAtFrameZeroShowsOne)
{
    StopMotionSession::instance().setCameraAtAbs(0);
    makePanel();
    EXPECT_EQ(panel->cameraFrameEdit->getValue(), 1.0);
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");
}

TEST_F(StopMotionPanelStartTest, BlackCaptureSetBeforehandStartsCheckedWithScreensDisabled)
{
    makeHub({}, false);
    hub->light()->setBlackCapture(true);
    makePanel();
    EXPECT_TRUE(panel->blackScreenForCaptureCheck->isChecked());
    for (QGroupBox* group : {panel->screen1Group, panel->screen2Group, panel->screen3Group})
        EXPECT_FALSE(group->isEnabled()) << group->title().toStdString();
}

TEST_F(StopMotionPanelStartTest, WithoutBlackCaptureTheScreensStartEnabled)
{
    makePanel();
    EXPECT_FALSE(panel->blackScreenForCaptureCheck->isChecked());
    EXPECT_TRUE(panel->screen1Group->isEnabled());
}

TEST_F(StopMotionPanelStartTest, BothTestShotButtonsReachOneHandler)
{
    makePanel();
    QSignalSpy asked(panel.get(), &StopMotionController::testShotRequested);
    EXPECT_TRUE(panel->dslrTestShotButton->isEnabled());
    QTest::mouseClick(panel->dslrTestShotButton, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
    QTest::mouseClick(panel->testsPageTestButton, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 2);
}

// ---- the Controls page
// ----------------------------------------------------------------------------

using StopMotionPanelControlsTest = PanelFixture;

TEST_F(StopMotionPanelControlsTest, WebcamsThenTheDslrAreListedAndAChoiceGoesToTheHub)
{
    makeHub({panelCamera("Desk camera", "a"), panelCamera("Side camera", "b")}, true);
    makePanel(3, false);
    EXPECT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Desk camera", "Side camera", "Canon EOS 90D"}));
    EXPECT_TRUE(panel->cameraListCombo->isEnabled());
    EXPECT_TRUE(panel->liveViewToggleButton->isEnabled());

    QSignalSpy selected(hub.get(), &StopMotion::newCameraSelected);
    emit panel->cameraListCombo->activated(3);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(selected.at(0).at(1).toBool());
    EXPECT_FALSE(panel->dslrSettingsFrame->isHidden());
    EXPECT_TRUE(panel->webcamSettingsFrame->isHidden());
    EXPECT_TRUE(panel->noCameraFrame->isHidden());
    EXPECT_TRUE(panel->resolutionCombo->isHidden());
    hub->disconnectAllCameras();
}

TEST_F(StopMotionPanelControlsTest, ChoosingAWebcamShowsItsFrameAndName)
{
    makeHub({panelCamera("Desk camera", "a"), panelCamera("Side <b>camera</b>", "b")}, false);
    makePanel(3, false);
    emit panel->cameraListCombo->activated(2);
    EXPECT_FALSE(panel->webcamSettingsFrame->isHidden());
    EXPECT_TRUE(panel->dslrSettingsFrame->isHidden());
    EXPECT_FALSE(panel->resolutionCombo->isHidden());
    EXPECT_EQ(panel->webcamNameLabel->text(), "Side <b>camera</b>");
    EXPECT_EQ(panel->webcamNameLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(comboItems(panel->resolutionCombo), (QStringList{"640 x 480", "1280 x 720"}));
    hub->disconnectAllCameras();
}

TEST_F(StopMotionPanelControlsTest, AChoiceIsIgnoredWhenTheDevicesChangedSinceTheList)
{
    makeHub({panelCamera("Desk camera", "a")}, false);
    makePanel(3, false);
    sim->devices().push_back(panelCamera("Late camera", "c"));
    QSignalSpy selected(hub.get(), &StopMotion::newCameraSelected);
    emit panel->cameraListCombo->activated(1);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(StopMotionPanelControlsTest, ADslrThatFailsToOpenShowsTheHubsMessageAndKeepsTheList)
{
    makeHub({panelCamera("Desk camera", "a")}, true);
    makePanel(3, false);
    const QStringList before = comboItems(panel->cameraListCombo);
    ASSERT_EQ(before.size(), 3);
    const QString problem = QStringLiteral("Another program is using the camera.");
    eds->openResult = eds::kErrDeviceNotFound;
    eds->claimProblem = problem;
    auto& messages = vktest::userMessages();
    messages.shown.clear();

    emit panel->cameraListCombo->activated(2);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, problem);
    EXPECT_EQ(comboItems(panel->cameraListCombo), before);
    EXPECT_FALSE(canon->isSessionOpen());
    hub->disconnectAllCameras();
}

// A camera system that asks the panel for another refresh while the panel enumerates it.
class ReentrantCameras : public SimulatedWebcamCapture
{
public:
    using SimulatedWebcamCapture::SimulatedWebcamCapture;
    QList<WebcamDevice> enumerateDevices() override
    {
        ++enumerations;
        if (reenter && panel) {
            reenter = false;
            panel->refreshCameraList(QStringLiteral("Side camera"));
        }
        return SimulatedWebcamCapture::enumerateDevices();
    }
    StopMotionController* panel = nullptr;
    bool reenter = false;
    int enumerations = 0;
};

TEST_F(StopMotionPanelControlsTest, ARefreshAskedDuringARefreshRunsOnceMoreWithNoName)
{
    auto backend = std::make_unique<ReentrantCameras>(std::vector<SimulatedWebcamDevice>{
        panelCamera("Desk camera", "a"), panelCamera("Side camera", "b")});
    ReentrantCameras* cameras = backend.get();
    hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
    makePanel(3, false);
    QCoreApplication::processEvents();

    cameras->panel = panel.get();
    cameras->reenter = true;
    const int before = cameras->enumerations;
    panel->refreshCameraList(QStringLiteral("Side camera"));
    EXPECT_EQ(cameras->enumerations - before, 1);
    EXPECT_EQ(panel->cameraListCombo->currentText(), "Side camera");

    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(cameras->enumerations - before, 2);
    // The later refresh names no camera, so it lands on the first entry.
    EXPECT_EQ(panel->cameraListCombo->currentIndex(), 0);
}

TEST_F(StopMotionPanelControlsTest, ADslrWithoutSessionIsOpenedForItsNameAndClosedAgain)
{
    makeHub({}, true);
    makePanel(3, false);
    EXPECT_EQ(eds->openCount, 1);
    EXPECT_FALSE(eds->sessionOpen);
    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_EQ(panel->cameraModelLabel->text(), "Canon EOS 90D");
    EXPECT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Canon EOS 90D"}));
    for (QWidget* w : std::initializer_list<QWidget*>{
             panel->shutterSpeedWheel, panel->isoWheel, panel->apertureWheel, panel->exposureScale,
             panel->whiteBalanceCombo, panel->kelvinSlider, panel->imageQualityCombo,
             panel->pictureStyleCombo})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(panel->cameraModeLabel->text().isEmpty());
}

TEST_F(StopMotionPanelControlsTest, TypingAFramePlacesTheCaptureCamera)
{
    auto& session = StopMotionSession::instance();
    session.setCameraAtAbs(4);
    makePanel();
    EXPECT_EQ(panel->cameraFrameEdit->text(), "5");

    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto type = [this](const char* text) {
        QTest::mouseClick(panel->cameraFrameEdit, Qt::LeftButton);
        panel->cameraFrameEdit->selectAll();
        QTest::keyClicks(panel->cameraFrameEdit, text);
        QTest::keyClick(panel->cameraFrameEdit, Qt::Key_Return);
    };
    QSignalSpy moved(&session, &StopMotionSession::cameraAtChanged);
    type("1");
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");

    // The number already shown: the camera stays.
    moved.clear();
    type("1");
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(session.cameraAtAbs(), 0);
    // However the field announces it, the frame the camera is at moves nothing.
    emit panel->cameraFrameEdit->valueChanged(1.0, false);
    emit panel->cameraFrameEdit->valueChanged(0.6, false);
    EXPECT_EQ(moved.count(), 0);
    emit panel->cameraFrameEdit->valueChanged(-3.0, false);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(StopMotionPanelControlsTest, FrameButtonsStepTheCaptureCameraAndStopAtZero)
{
    auto& session = StopMotionSession::instance();
    session.setCameraAtAbs(1);
    makePanel();
    QTest::mouseClick(panel->cameraFrameForwardButton, Qt::LeftButton);
    EXPECT_EQ(session.cameraAtAbs(), 2);
    EXPECT_EQ(panel->cameraFrameEdit->text(), "3");
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(panel->cameraFrameBackButton, Qt::LeftButton);
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");
}

TEST_F(StopMotionPanelControlsTest, ReviewAndIntervalSecondsRoundHalvesAway)
{
    makePanel();
    struct Case
    {
        double value;
        int seconds;
    };
    const Case cases[] = {{2.5, 3}, {2.4, 2}, {0.5, 1}, {9.49, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        emit panel->captureReviewSlider->valueChanged(c.value, false);
        EXPECT_EQ(hub->reviewSeconds, c.seconds);
        emit panel->intervalSlider->valueChanged(c.value + 10, false);
        EXPECT_EQ(hub->intervalSeconds, c.seconds + 10);
    }
}

TEST_F(StopMotionPanelControlsTest, IntervalStoppedEnablesTheSliderEvenUnchecked)
{
    makePanel();
    ASSERT_FALSE(panel->intervalTimerGroup->isChecked());
    emit hub->intervalStarted();
    EXPECT_FALSE(panel->intervalSlider->isEnabled());
    EXPECT_FALSE(panel->intervalTimerGroup->isEnabled());
    emit hub->intervalStopped();
    EXPECT_TRUE(panel->intervalSlider->isEnabled());
    EXPECT_TRUE(panel->intervalTimerGroup->isEnabled());
    EXPECT_FALSE(panel->intervalTimerGroup->isChecked());
}

TEST_F(StopMotionPanelControlsTest, NoCameraDisablesTheListAndLiveView)
{
    makePanel();
    EXPECT_EQ(comboItems(panel->cameraListCombo), QStringList{"No camera detected."});
    EXPECT_FALSE(panel->cameraListCombo->isEnabled());
    EXPECT_FALSE(panel->liveViewToggleButton->isEnabled());
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Start Live View");
    EXPECT_EQ(panel->cameraModelLabel->text(), "No camera detected");
    EXPECT_FALSE(panel->noCameraFrame->isHidden());
    EXPECT_TRUE(panel->cameraStatusLabel->isHidden());
}

TEST_F(StopMotionPanelControlsTest, LiveViewButtonNamesWhatItWillDo)
{
    makePanel();
    emit hub->liveViewChanged(true);
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Stop Live View");
    emit hub->liveViewChanged(false);
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Start Live View");
}

TEST_F(StopMotionPanelControlsTest, PathToolsAreBuiltWhenThePanelShows)
{
    makePanel();
    panel->populatePathToolBar();
    ASSERT_NE(panel->motionPathPanel->toolsToggleWidget(), nullptr);
    EXPECT_EQ(panel->motionPathPanel->toolsToggleWidget()->segmentCount(), 6);
}

// ---- webcam controls ----------------------------------------------------------------------------

using StopMotionPanelWebcamTest = PanelFixture;

TEST_F(StopMotionPanelWebcamTest, MovingFocusTurnsAutofocusOffFirst)
{
    makePanel();
    webcam->flags = everyControl();
    webcam->automaticModes[WebcamProp::Focus] = true;
    webcam->ranges[WebcamProp::Focus] = span(0, 255, 1);
    panel->getWebcamStatus();
    webcamCalls.clear();

    panel->webcamFocusSlider->setValue(40);
    EXPECT_EQ(webcamCalls, (QStringList{"auto 0 0", "value 0 40"}));
}

TEST_F(StopMotionPanelWebcamTest, MovingExposureLeavesAutomaticExposureAlone)
{
    makePanel();
    webcam->flags = everyControl();
    webcam->ranges[WebcamProp::Exposure] = span(-13, -1, 1);
    webcam->values[WebcamProp::Exposure] = -6;
    panel->getWebcamStatus();
    webcamCalls.clear();

    panel->webcamExposureSlider->setValue(-5);
    EXPECT_EQ(webcamCalls, QStringList{"value 1 -5"});
}

TEST_F(StopMotionPanelWebcamTest, UncheckingManualWhiteBalanceTurnsAutomaticOn)
{
    makePanel();
    webcam->flags = everyControl();
    webcam->ranges[WebcamProp::WhiteBalance] = span(2800, 6500, 10);
    webcam->automaticModes[WebcamProp::WhiteBalance] = false;
    panel->getWebcamStatus();
    ASSERT_TRUE(panel->manualWhiteBalanceGroup->isChecked());
    ASSERT_TRUE(panel->webcamWhiteBalanceSlider->isEnabled());
    webcamCalls.clear();

    panel->manualWhiteBalanceGroup->setChecked(false);
    EXPECT_EQ(webcamCalls, QStringList{"auto 6 1"});
    EXPECT_FALSE(panel->webcamWhiteBalanceSlider->isEnabled());

    webcamCalls.clear();
    panel->manualWhiteBalanceGroup->setChecked(true);
    EXPECT_EQ(webcamCalls, QStringList{"auto 6 0"});
    EXPECT_TRUE(panel->webcamWhiteBalanceSlider->isEnabled());
}

TEST_F(StopMotionPanelWebcamTest, DeviceRangesSetSteps)
{
    struct Case
    {
        WebcamPropRange range;
        int single;
        int page;
        int ticks;
    };
    // Ticks: a twentieth of the span, at least 1.
    const Case cases[] = {
        {span(0, 255, 1), 1, 4, 12},
        {span(-13, -1, 1), 1, 4, 1},
        {span(0, 100, 5), 5, 20, 5},
        {span(7, 8, 1), 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.max);
        makePanel();
        webcam->flags = everyControl();
        webcam->ranges[WebcamProp::Gain] = c.range;
        panel->getWebcamStatus();
        QSlider* slider = panel->webcamGainSlider;
        EXPECT_EQ(slider->minimum(), c.range.min);
        EXPECT_EQ(slider->maximum(), c.range.max);
        EXPECT_EQ(slider->singleStep(), c.single);
        EXPECT_EQ(slider->pageStep(), c.page);
        EXPECT_EQ(slider->tickInterval(), c.ticks);
    }
}

TEST_F(StopMotionPanelWebcamTest, AnUnreportedOrBackwardRangeKeepsTheBuiltRange)
{
    makePanel();
    webcam->flags = everyControl();
    webcam->ranges[WebcamProp::Sharpness] = span(50, 10, 1);
    webcam->values[WebcamProp::Sharpness] = 300;
    panel->getWebcamStatus();
    EXPECT_EQ(panel->webcamSharpnessSlider->minimum(), 0);
    EXPECT_EQ(panel->webcamSharpnessSlider->maximum(), 100);
    EXPECT_EQ(panel->webcamSharpnessSlider->value(), 100);
    EXPECT_EQ(panel->webcamExposureSlider->minimum(), -13);
}

TEST_F(StopMotionPanelWebcamTest, ControlsShowByWhatTheDeviceSupports)
{
    struct Case
    {
        const char* name;
        WebcamControlSupport flags;
        bool focusGroup, focusSlider, exposureGroup, exposureRow, gain, wbGroup, backlight;
    };
    WebcamControlSupport both;
    both.exposure = true;
    both.exposureAuto = true;
    WebcamControlSupport autofocusOnly;
    autofocusOnly.autofocus = true;
    WebcamControlSupport manualExposure;
    manualExposure.exposure = true;
    manualExposure.backlight = true;
    WebcamControlSupport wbValueOnly;
    wbValueOnly.whiteBalance = true;
    wbValueOnly.gain = true;
    const Case cases[] = {
        {"exposure and automatic exposure", both, false, false, true, false, false, false, false},
        {"autofocus only", autofocusOnly, true, false, false, false, false, false, false},
        {"manual exposure", manualExposure, false, false, false, true, false, false, true},
        {"white balance value", wbValueOnly, false, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePanel();
        webcam->flags = c.flags;
        panel->getWebcamStatus();
        EXPECT_EQ(!panel->manualFocusGroup->isHidden(), c.focusGroup);
        EXPECT_EQ(!panel->webcamFocusSlider->isHidden(), c.focusSlider);
        EXPECT_EQ(!panel->manualExposureGroup->isHidden(), c.exposureGroup);
        EXPECT_EQ(!panel->webcamExposureSlider->isHidden(), c.exposureRow);
        EXPECT_EQ(!panel->webcamExposureLabel->isHidden(), c.exposureRow);
        EXPECT_EQ(!panel->webcamGainSlider->isHidden(), c.gain);
        EXPECT_EQ(!panel->manualWhiteBalanceGroup->isHidden(), c.wbGroup);
        // No automatic white balance: no temperature slider.
        EXPECT_TRUE(panel->webcamWhiteBalanceSlider->isHidden());
        EXPECT_EQ(!panel->backlightCheck->isHidden(), c.backlight);
        EXPECT_FALSE(panel->webcamControlsPanel->isHidden());
    }
}

TEST_F(StopMotionPanelWebcamTest, AWebcamWithNoControlsHidesThePanelButKeepsColorType)
{
    makePanel();
    webcam->flags = WebcamControlSupport{};
    panel->getWebcamStatus();
    EXPECT_TRUE(panel->webcamControlsPanel->isHidden());
    EXPECT_FALSE(panel->colorTypeCombo->isHidden());
    EXPECT_FALSE(panel->imageAdjustGroup->isHidden());
    panel->colorTypeCombo->setCurrentIndex(2);
    EXPECT_EQ(webcamCalls, QStringList{"colorType 2"});
}

TEST_F(StopMotionPanelWebcamTest, ResolutionsListAsWidthByHeightAndTheChoiceGoesToTheHub)
{
    makeHub({panelCamera("Desk camera", "a")}, false);
    makePanel();
    hub->webcam()->resolutions = {QSize(640, 480), QSize(1280, 720)};
    emit hub->webcamResolutionsChanged();
    EXPECT_EQ(comboItems(panel->resolutionCombo), (QStringList{"640 x 480", "1280 x 720"}));

    hub->webcam()->width = 640;
    hub->webcam()->height = 480;
    emit panel->resolutionCombo->textActivated(panel->resolutionCombo->itemText(1));
    EXPECT_EQ(hub->webcam()->width, 1280);
    EXPECT_EQ(hub->webcam()->height, 720);
}

// ---- nothing echoed back ------------------------------------------------------------------------

using StopMotionPanelEchoTest = PanelFixture;

TEST_F(StopMotionPanelEchoTest, NothingWrittenFromTheOwnersIsSentBack)
{
    makeHub({panelCamera("Desk camera", "a")}, false);
    makePanel();
    auto& host = StopMotionHost::instance();
    auto& session = StopMotionSession::instance();
    hub->webcam()->resolutions = {QSize(640, 480), QSize(1280, 720)};
    emit hub->webcamResolutionsChanged();

    struct Row
    {
        const char* name;
        QObject* owner;
        const char* signal;
        std::function<void()> announce;
        std::function<bool()> shown;
    };
    StopMotionController* p = panel.get();
    ScriptedWebcam* cam = webcam;
    StopMotion* h = hub.get();
    const Row rows[] = {
        {"review time", h, SIGNAL(reviewTimeChangedSignal(int)), [h] { h->setReviewTime(4); },
         [p] { return p->captureReviewSlider->getValue() == 4; }},
        {"interval amount", h, SIGNAL(intervalAmountChanged(int)), [h] { h->setIntervalAmount(7); },
         [p] { return p->intervalSlider->getValue() == 7; }},
        {"interval on", h, SIGNAL(intervalToggled(bool)), [h] { h->toggleInterval(true); },
         [p] { return p->intervalTimerGroup->isChecked(); }},
        {"resolution", h, SIGNAL(newWebcamResolutionSelected(int)),
         [h] { emit h->newWebcamResolutionSelected(1); },
         [p] { return p->resolutionCombo->currentIndex() == 1; }},
        {"camera selected", h, SIGNAL(newCameraSelected(int, bool)),
         [h] { emit h->newCameraSelected(1, true); },
         [p] { return p->cameraListCombo->currentIndex() == 1; }},
        {"capture camera", &session, SIGNAL(cameraAtChanged(int)),
         [&session] { session.setCameraAtAbs(6); },
         [p] { return p->cameraFrameEdit->text() == "7"; }},
        {"hold", &host, SIGNAL(captureNumberOfFramesChanged(int)),
         [&host] { host.setCaptureNumberOfFrames(4); },
         [p] { return p->captureFramesCombo->currentIndex() == 3; }},
        {"webcam state", p, SIGNAL(controlsTabChanged(int)),
         [p, cam] {
             cam->flags = everyControl();
             cam->flags.exposureAuto = true;
             cam->ranges[WebcamProp::Focus] = span(0, 255, 1);
             cam->ranges[WebcamProp::WhiteBalance] = span(2800, 6500, 10);
             cam->values = {{WebcamProp::Focus, 90},          {WebcamProp::Exposure, -4},
                            {WebcamProp::Brightness, 10},     {WebcamProp::Contrast, 20},
                            {WebcamProp::Gain, 30},           {WebcamProp::Saturation, 40},
                            {WebcamProp::WhiteBalance, 5000}, {WebcamProp::Sharpness, 60},
                            {WebcamProp::Backlight, 1}};
             cam->automaticModes = {{WebcamProp::Focus, false},
                                    {WebcamProp::Exposure, true},
                                    {WebcamProp::WhiteBalance, false}};
             p->getWebcamStatus();
             emit p->controlsTabChanged(0);
         },
         [p] {
             return p->webcamFocusSlider->value() == 90 && p->webcamGainSlider->value() == 30 &&
                    p->webcamSharpnessSlider->value() == 60 &&
                    p->webcamWhiteBalanceSlider->value() == 5000 &&
                    p->backlightCheck->isChecked() && p->manualFocusGroup->isChecked() &&
                    !p->manualExposureGroup->isChecked() && p->manualWhiteBalanceGroup->isChecked();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        webcamCalls.clear();
        QSignalSpy spy(row.owner, row.signal);
        row.announce();
        EXPECT_TRUE(row.shown());
        // Once from the owner, never again from the panel's answer.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(webcamCalls.isEmpty()) << webcamCalls.join(", ").toStdString();
        EXPECT_EQ(h->webcam()->width, 1280);
    }
}

} // namespace
