// The DSLR frame of the stop-motion panel's Settings page over the simulated camera, chosen in the
// camera list as a person chooses it: the settings in both directions, what a shooting mode that
// offers nothing shows, the kelvin row, a drag the camera must not fight, the live-view offset,
// the focus check and its keys, and that nothing the panel writes from the camera goes back to
// it.
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "common/test_support.h"
#include "common/test_translator.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/value_wheel_widget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cmath>
#include <functional>

namespace {

// The simulated camera's own values, named by what the label tables call them.
constexpr EdsUInt32 kModeManual = 0x03;
constexpr EdsUInt32 kModeProgram = 0x00;
constexpr EdsUInt32 kWhiteBalanceDaylight = 0x01;
constexpr EdsUInt32 kWhiteBalanceColorTemperature = 0x09;

// Receives the keys the panel leaves to its parent.
class DslrKeyParent : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keys << event->key();
        event->accept();
    }
};

struct DslrPageFixture : ::testing::Test
{
    DslrKeyParent parent;
    SimulatedEdsBackend* eds = nullptr;
    std::unique_ptr<Canon> canon;
    std::unique_ptr<StopMotion> hub;
    std::unique_ptr<StopMotionController> panel;

    DslrPageFixture()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
        auto backend =
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{});
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
        eds = new SimulatedEdsBackend;
        canon = std::make_unique<Canon>(std::unique_ptr<EdsBackend>(eds));
        hub->setCanon(canon.get());
    }
    ~DslrPageFixture() override
    {
        if (hub)
            hub->disconnectAllCameras();
        panel.reset();
        hub->setCanon(nullptr);
    }

    // A webcam listed before the DSLR, which then comes second in the camera list.
    void addWebcam()
    {
        SimulatedWebcamDevice device;
        device.name = QStringLiteral("Desk camera");
        device.uniqueId = QStringLiteral("desk");
        device.formats = {{640, 480, 30.0, false}};
        hub->setCanon(nullptr);
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
        hub->setCanon(canon.get());
        dslrListed = 2;
    }
    int dslrListed = 1;

    // The panel, shown on its Settings page, with the DSLR chosen in the camera list.
    void openDslr()
    {
        panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 1, &parent);
        parent.resize(300, 900);
        panel->resize(300, 900);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(1).center());
        ASSERT_EQ(panel->cameraListCombo->count(), dslrListed + 1);
        emit panel->cameraListCombo->activated(dslrListed);
        ASSERT_TRUE(canon->isSessionOpen());
        ASSERT_FALSE(panel->dslrSettingsFrame->isHidden());
        QCoreApplication::processEvents();
        // What opening the session and live view sent is not the panel's.
        eds->sets.clear();
        eds->commands.clear();
    }

    // The camera reports a property: a new value, or (`offer`) a new list of offered values.
    void report(EdsPropertyID property, bool offer = false)
    {
        EdsEvent event;
        event.kind = EdsEvent::Property;
        event.event =
            offer ? eds::kPropertyEventPropertyDescChanged : eds::kPropertyEventPropertyChanged;
        event.property = property;
        eds->pendingEvents.append(event);
        canon->pollEvents();
    }
    void setOnCamera(EdsPropertyID property, EdsUInt32 value)
    {
        eds->properties[property] = value;
        report(property);
    }

    // The values the panel set on the camera, for one property.
    QList<EdsUInt32> setsOf(EdsPropertyID property) const
    {
        QList<EdsUInt32> values;
        for (const auto& [id, value] : eds->sets)
            if (id == property)
                values << value;
        return values;
    }

    // A click on the item `steps` places right of a wheel's centre.
    static void clickWheel(ValueWheelWidget* wheel, int steps)
    {
        const QRectF track = wheel->trackRect();
        const QPoint at(int(std::round(track.center().x() + steps * wheel->itemPitch())),
                        int(track.center().y()));
        QTest::mouseClick(wheel, Qt::LeftButton, {}, at);
    }
    static void clickScale(OffsetScaleWidget* scale, int index)
    {
        QTest::mouseClick(scale, Qt::LeftButton, {},
                          QPoint(int(std::round(scale->xForIndex(index))), 14));
    }
    QStringList comboItems(QComboBox* combo) const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QWidget* kelvinRow() const { return panel->kelvinSlider->parentWidget(); }
};

// ---- what the camera offers ---------------------------------------------------------------------

using StopMotionDslrPageTest = DslrPageFixture;

TEST_F(StopMotionDslrPageTest, ChoosingTheDslrShowsWhatItOffersAtItsValues)
{
    openDslr();
    struct Row
    {
        const char* name;
        ValueWheelWidget* wheel;
        QStringList items;
        int index;
    };
    // The simulated camera in mode M, labels from the camera's tables; aperture 1.8 is offered
    // under two codes.
    const Row rows[] = {
        {"aperture", panel->apertureWheel, {"1.8", "1.8", "2.8", "5.6", "6.3", "8"}, 3},
        {"shutter speed",
         panel->shutterSpeedWheel,
         {"1/30", "1/60", "1/125", "1/250", "1/500", "1/6000", "1/8000"},
         1},
        {"iso", panel->isoWheel, {"Auto", "100", "200", "400", "800"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.wheel->isEnabled());
        EXPECT_EQ(row.wheel->items(), row.items);
        EXPECT_EQ(row.wheel->currentIndex(), row.index);
    }
    EXPECT_TRUE(panel->exposureScale->isEnabled());
    EXPECT_EQ(panel->exposureScale->items(), (QStringList{"-1/3", "0", "+1/3"}));
    EXPECT_EQ(panel->exposureScale->currentIndex(), 1);
    EXPECT_EQ(comboItems(panel->whiteBalanceCombo),
              (QStringList{"Auto: Ambience Priority", "Daylight", "Cloudy", "Color Temperature"}));
    EXPECT_EQ(panel->whiteBalanceCombo->currentText(), "Daylight");
    EXPECT_EQ(panel->imageQualityCombo->currentText(), "Large Fine Jpeg");
    EXPECT_EQ(comboItems(panel->pictureStyleCombo),
              (QStringList{"Standard", "Portrait", "Monochrome"}));
    EXPECT_EQ(panel->cameraModeLabel->text(), "Mode: M");
    // Battery at 100: full.
    EXPECT_EQ(panel->cameraStatusLabel->text(), "Mode: M - Battery: Full");
    EXPECT_FALSE(panel->cameraStatusLabel->isHidden());
}

// The status line is one sentence in the user's language, as the mode label and the battery
// level it names are; the camera's own words in it are shown as plain text.
TEST_F(StopMotionDslrPageTest, TheCameraStatusLineIsOneTranslatedSentence)
{
    const vktest::TestTranslator marking(QStringLiteral("<<%1>>"), "StopMotionController");
    eds->properties[eds::kPropBatteryLevel] = 49;
    openDslr();
    EXPECT_EQ(panel->cameraStatusLabel->text(), "<<Mode: M - Battery: 50%>>");
    EXPECT_EQ(panel->cameraStatusLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel->cameraModeLabel->text(), "<<Mode: M>>");
}

// The user reads the balances and styles in the program's language; the camera still gets its
// own label's code.
TEST_F(StopMotionDslrPageTest, CameraLabelsShowTranslatedAndTheCameraGetsItsOwn)
{
    const vktest::TestTranslator marking(QStringLiteral("<<%1>>"), "CanonLabels");
    openDslr();
    EXPECT_EQ(comboItems(panel->whiteBalanceCombo),
              (QStringList{"<<Auto: Ambience Priority>>", "<<Daylight>>", "<<Cloudy>>",
                           "<<Color Temperature>>"}));
    EXPECT_EQ(panel->whiteBalanceCombo->currentText(), "<<Daylight>>");
    EXPECT_EQ(panel->pictureStyleCombo->currentText(), "<<Standard>>");
    eds->sets.clear();
    panel->whiteBalanceCombo->setFocus();
    QTest::keyClick(panel->whiteBalanceCombo, Qt::Key_Down);
    EXPECT_EQ(setsOf(eds::kPropWhiteBalance), QList<EdsUInt32>{0x02});
    EXPECT_EQ(panel->whiteBalanceCombo->currentText(), "<<Cloudy>>");
    eds->sets.clear();
    panel->pictureStyleCombo->setFocus();
    QTest::keyClick(panel->pictureStyleCombo, Qt::Key_Down);
    EXPECT_EQ(setsOf(eds::kPropPictureStyle), QList<EdsUInt32>{0x82});

    // Turned on the camera body: the combos find the camera's label behind the translated text.
    setOnCamera(eds::kPropWhiteBalance, kWhiteBalanceDaylight);
    EXPECT_EQ(panel->whiteBalanceCombo->currentText(), "<<Daylight>>");
    setOnCamera(eds::kPropPictureStyle, 0x81);
    EXPECT_EQ(panel->pictureStyleCombo->currentText(), "<<Standard>>");
}

TEST_F(StopMotionDslrPageTest, ASettingTheModeDoesNotOfferShowsOneDisabledAuto)
{
    eds->offered[kModeProgram][eds::kPropISOSpeed] = {};
    openDslr();
    struct Row
    {
        const char* name;
        EdsPropertyID property;
        ValueWheelWidget* wheel;
    };
    const Row rows[] = {
        {"shutter speed", eds::kPropTv, panel->shutterSpeedWheel},
        {"aperture", eds::kPropAv, panel->apertureWheel},
        {"iso", eds::kPropISOSpeed, panel->isoWheel},
    };
    // The mode dial turned to P: the camera offers none of these any more.
    eds->properties[eds::kPropAEMode] = kModeProgram;
    report(eds::kPropAEMode);
    EXPECT_EQ(panel->cameraModeLabel->text(), "Mode: P");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.wheel->isEnabled());
        report(row.property, true);
        EXPECT_EQ(row.wheel->items(), QStringList{"Auto"});
        EXPECT_FALSE(row.wheel->isEnabled());
    }
    // And back to M: the wheels offer the camera's values again.
    eds->properties[eds::kPropAEMode] = kModeManual;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        report(row.property, true);
        EXPECT_TRUE(row.wheel->isEnabled());
        EXPECT_GT(row.wheel->items().size(), 1);
    }
    EXPECT_TRUE(eds->sets.empty());
}

TEST_F(StopMotionDslrPageTest, TheExposureScaleNeedsTwoValuesToChooseFrom)
{
    openDslr();
    struct Row
    {
        QList<EdsUInt32> offered;
        QStringList items;
        bool enabled;
    };
    const Row rows[] = {
        {{0x00}, {"0"}, false},
        {{}, {}, false},
        {{0xF8, 0x00}, {"-1", "0"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items.join(' ').toStdString());
        eds->offered[kModeManual][eds::kPropExposureCompensation] = row.offered;
        report(eds::kPropExposureCompensation, true);
        EXPECT_EQ(panel->exposureScale->items(), row.items);
        EXPECT_EQ(panel->exposureScale->isEnabled(), row.enabled);
    }
    // Two values: the camera's 0 is the second.
    EXPECT_EQ(panel->exposureScale->currentIndex(), 1);
}

TEST_F(StopMotionDslrPageTest, NoWhiteBalancesShowDisabledAndHideTheKelvinRow)
{
    eds->properties[eds::kPropWhiteBalance] = kWhiteBalanceColorTemperature;
    openDslr();
    ASSERT_FALSE(kelvinRow()->isHidden());
    eds->offered[kModeManual][eds::kPropWhiteBalance] = {};
    eds->offered[kModeManual][eds::kPropPictureStyle] = {};
    report(eds::kPropWhiteBalance, true);
    report(eds::kPropPictureStyle, true);
    EXPECT_EQ(comboItems(panel->whiteBalanceCombo), QStringList{"Disabled"});
    EXPECT_FALSE(panel->whiteBalanceCombo->isEnabled());
    EXPECT_EQ(comboItems(panel->pictureStyleCombo), QStringList{"Disabled"});
    EXPECT_FALSE(panel->pictureStyleCombo->isEnabled());
    // "Color Temperature" is still the camera's balance, but no balance is offered.
    EXPECT_TRUE(kelvinRow()->isHidden());
    EXPECT_TRUE(panel->kelvinTitleLabel->isHidden());
    EXPECT_FALSE(panel->kelvinSlider->isEnabled());
    EXPECT_TRUE(eds->sets.empty());
}

TEST_F(StopMotionDslrPageTest, ColorTemperatureShowsTheKelvinRowAndOtherBalancesHideIt)
{
    eds->properties[eds::kPropColorTemperature] = 6100;
    openDslr();
    EXPECT_TRUE(kelvinRow()->isHidden());
    EXPECT_TRUE(panel->kelvinTitleLabel->isHidden());

    setOnCamera(eds::kPropWhiteBalance, kWhiteBalanceColorTemperature);
    EXPECT_EQ(panel->whiteBalanceCombo->currentText(), "Color Temperature");
    EXPECT_FALSE(kelvinRow()->isHidden());
    EXPECT_FALSE(panel->kelvinTitleLabel->isHidden());
    EXPECT_TRUE(panel->kelvinSlider->isEnabled());
    // 2800 to 10000 K in steps of 100: 73 positions.
    EXPECT_EQ(panel->kelvinSlider->minimum(), 0);
    EXPECT_EQ(panel->kelvinSlider->maximum(), 72);
    EXPECT_EQ(panel->kelvinValueLabel->text(), "6100");
    // The slider stands at the camera's temperature, (6100 - 2800) / 100 steps in.
    EXPECT_EQ(panel->kelvinSlider->value(), 33);

    setOnCamera(eds::kPropWhiteBalance, kWhiteBalanceDaylight);
    EXPECT_TRUE(kelvinRow()->isHidden());
    EXPECT_TRUE(panel->kelvinTitleLabel->isHidden());
    EXPECT_FALSE(panel->kelvinSlider->isEnabled());
}

TEST_F(StopMotionDslrPageTest, AValueNotInTheListSelectsTheFirstEntry)
{
    openDslr();
    struct Row
    {
        const char* name;
        EdsPropertyID property;
        EdsUInt32 unlisted;
        std::function<int()> index;
    };
    StopMotionController* p = panel.get();
    // Aperture 16, 1/4 s, ISO 3200 and +1 are none of them offered in mode M.
    const Row rows[] = {
        {"aperture", eds::kPropAv, 0x48, [p] { return p->apertureWheel->currentIndex(); }},
        {"shutter speed", eds::kPropTv, 0x48, [p] { return p->shutterSpeedWheel->currentIndex(); }},
        {"iso", eds::kPropISOSpeed, 0x70, [p] { return p->isoWheel->currentIndex(); }},
        {"exposure", eds::kPropExposureCompensation, 0x08,
         [p] { return p->exposureScale->currentIndex(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.index(), 0);
        eds->properties[row.property] = row.unlisted;
        report(row.property, true);
        EXPECT_EQ(row.index(), 0);
    }

    // A combo keeps what it showed.
    panel->pictureStyleCombo->setCurrentIndex(2);
    ASSERT_EQ(panel->pictureStyleCombo->currentText(), "Monochrome");
    setOnCamera(eds::kPropPictureStyle, 0x87);
    EXPECT_EQ(panel->pictureStyleCombo->currentText(), "Monochrome");

    // A temperature outside 2800..10000 K puts the slider at its minimum.
    setOnCamera(eds::kPropWhiteBalance, kWhiteBalanceColorTemperature);
    panel->kelvinSlider->setValue(30);
    eds->properties[eds::kPropColorTemperature] = 12000;
    emit canon->colorTemperatureChangedSignal(QStringLiteral("12000"));
    EXPECT_EQ(panel->kelvinSlider->value(), 0);
    EXPECT_EQ(panel->kelvinValueLabel->text(), "12000");
}

TEST_F(StopMotionDslrPageTest, TheLastOfTwinLabelsIsTheOneSelected)
{
    // Aperture 1.8 under its first code: the wheel lists 1.8 twice and stands on the second.
    eds->properties[eds::kPropAv] = 0x14;
    openDslr();
    EXPECT_EQ(panel->apertureWheel->currentIndex(), 1);
}

// ---- what the user chooses ----------------------------------------------------------------------

TEST_F(StopMotionDslrPageTest, EachControlSendsTheUsersChoiceByLabel)
{
    eds->properties[eds::kPropWhiteBalance] = kWhiteBalanceColorTemperature;
    openDslr();
    StopMotionController* p = panel.get();
    struct Row
    {
        const char* name;
        std::function<void()> act;
        EdsPropertyID property;
        EdsUInt32 code;
        std::function<QString()> shown;
        QString expectShown;
    };
    auto keyDown = [](QComboBox* combo) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    };
    const Row rows[] = {
        // One item right of 5.6 is 6.3.
        {"aperture", [p] { clickWheel(p->apertureWheel, 1); }, eds::kPropAv, 0x33,
         [p] { return p->apertureWheel->currentText(); }, "6.3"},
        {"shutter speed", [p] { clickWheel(p->shutterSpeedWheel, 1); }, eds::kPropTv, 0x70,
         [p] { return p->shutterSpeedWheel->currentText(); }, "1/125"},
        {"iso", [p] { clickWheel(p->isoWheel, 1); }, eds::kPropISOSpeed, 0x50,
         [p] { return p->isoWheel->currentText(); }, "200"},
        {"exposure", [p] { clickScale(p->exposureScale, 2); }, eds::kPropExposureCompensation, 0x03,
         [p] { return p->exposureScale->currentText(); }, "+1/3"},
        {"image quality", [&] { keyDown(p->imageQualityCombo); }, eds::kPropImageQuality,
         0x0064FF0F, [p] { return p->imageQualityCombo->currentText(); }, "RAW"},
        {"picture style", [&] { keyDown(p->pictureStyleCombo); }, eds::kPropPictureStyle, 0x82,
         [p] { return p->pictureStyleCombo->currentText(); }, "Portrait"},
        // 5200 K is position 24; one step up is 5300 K.
        {"colour temperature",
         [p] {
             p->kelvinSlider->setFocus();
             QTest::keyClick(p->kelvinSlider, Qt::Key_Right);
         },
         eds::kPropColorTemperature, 5300, [p] { return p->kelvinValueLabel->text(); }, "5300"},
        // The last: it hides the kelvin row.
        {"white balance",
         [p] {
             p->whiteBalanceCombo->setFocus();
             QTest::keyClick(p->whiteBalanceCombo, Qt::Key_Up);
         },
         eds::kPropWhiteBalance, 0x02, [p] { return p->whiteBalanceCombo->currentText(); },
         "Cloudy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eds->sets.clear();
        row.act();
        EXPECT_EQ(setsOf(row.property), QList<EdsUInt32>{row.code});
        EXPECT_EQ(row.shown(), row.expectShown);
    }
    // Live view shows the balance of the temperature sent, and the row goes with the balance.
    EXPECT_TRUE(kelvinRow()->isHidden());

    // A choice the camera refuses: the control goes back to the value the camera kept, which is
    // the one the next picture is taken with.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("refused ") + row.name);
        // The kelvin row is shown for its turn, and hidden again for the white balance's.
        const bool kelvin = row.property == eds::kPropColorTemperature;
        if (kelvin || row.property == eds::kPropWhiteBalance) {
            eds->properties[eds::kPropWhiteBalance] = kelvin ? kWhiteBalanceColorTemperature : 0x02;
            emit canon->whiteBalanceChangedSignal(canon->getCurrentWhiteBalance());
            ASSERT_EQ(kelvinRow()->isHidden(), !kelvin);
        }
        // Colour temperatures are not offered by the camera: every one of the list is refused.
        QList<EdsUInt32> offered;
        if (row.property == eds::kPropColorTemperature)
            for (const QString& temperature : canon->colorTemperatures)
                offered << temperature.toUInt();
        else
            offered =
                eds->offered.value(eds->properties.value(eds::kPropAEMode)).value(row.property);
        ASSERT_FALSE(offered.isEmpty());
        for (EdsUInt32 code : offered)
            eds->refusedValues.insert({row.property, code});
        eds->sets.clear();
        // The exposure scale is clicked at a place, and it already shows the last: the first.
        if (row.property == eds::kPropExposureCompensation)
            clickScale(p->exposureScale, 0);
        else
            row.act();
        EXPECT_FALSE(setsOf(row.property).isEmpty());
        EXPECT_EQ(row.shown(), row.expectShown);
        if (kelvin) {
            // 5300 K is position 25 of 2800, 2900, ...; live view keeps the balance of 5300 K.
            EXPECT_EQ(p->kelvinSlider->value(), 25);
            EXPECT_TRUE(setsOf(eds::kPropEvfColorTemperature).isEmpty());
        }
        eds->refusedValues.clear();
    }
}

TEST_F(StopMotionDslrPageTest, FocusButtonsDriveTheLens)
{
    openDslr();
    struct Row
    {
        QPushButton* button;
        EdsInt32 step;
    };
    const Row rows[] = {
        {panel->focusNear1Button, 1},     {panel->focusNear2Button, 2},
        {panel->focusNear3Button, 3},     {panel->focusFar1Button, 0x8001},
        {panel->focusFar2Button, 0x8002}, {panel->focusFar3Button, 0x8003},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        eds->commands.clear();
        QTest::mouseClick(row.button, Qt::LeftButton);
        ASSERT_EQ(eds->commands.size(), 1u);
        EXPECT_EQ(eds->commands[0].first, eds::kCmdDriveLensEvf);
        EXPECT_EQ(eds->commands[0].second, row.step);
    }
}

TEST_F(StopMotionDslrPageTest, AnIndexOutsideTheCamerasListSendsNothing)
{
    openDslr();
    struct Row
    {
        const char* name;
        void (StopMotionController::*slot)(int);
        int size;
    };
    const Row rows[] = {
        {"aperture", &StopMotionController::onApertureChanged, 6},
        {"shutter speed", &StopMotionController::onShutterSpeedChanged, 7},
        {"iso", &StopMotionController::onIsoChanged, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eds->sets.clear();
        for (int index : {-1, row.size, row.size + 10})
            (panel.get()->*row.slot)(index);
        EXPECT_TRUE(eds->sets.empty());
        // The last index is inside.
        (panel.get()->*row.slot)(row.size - 1);
        EXPECT_EQ(eds->sets.size(), 1u);
    }
}

TEST_F(StopMotionDslrPageTest, ALiveViewOffsetResendsTheChosenShutterSpeed)
{
    // The user's speed is 1/500, fifth of the seven offered.
    eds->properties[eds::kPropTv] = 0x80;
    openDslr();
    ASSERT_EQ(panel->shutterSpeedWheel->currentText(), "1/500");
    struct Row
    {
        int offset;
        EdsUInt32 sent;
    };
    // A positive offset runs live view towards the start of the list: +2 is 1/125, -1 is
    // 1/6000, and an offset past the end stops at the last, 1/8000.
    const Row rows[] = {{2, 0x70}, {-1, 0x9C}, {-12, 0xA0}, {0, 0x80}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        eds->sets.clear();
        clickScale(panel->liveOffsetScale, row.offset + 15);
        EXPECT_EQ(canon->getCurrentLiveViewOffset(), row.offset);
        EXPECT_EQ(setsOf(eds::kPropTv), QList<EdsUInt32>{row.sent});
        // The wheel keeps the user's choice.
        EXPECT_EQ(panel->shutterSpeedWheel->currentText(), "1/500");
        EXPECT_EQ(panel->liveOffsetScale->integerValue(), row.offset);
    }
}

// The shutter dial turned on the camera body: without an offset the wheel and the speed the
// project keeps follow the camera; with one, the camera holds the live-view speed and the wheel
// keeps the user's choice.
TEST_F(StopMotionDslrPageTest, TheCamerasOwnShutterDialReachesTheWheelUnlessAnOffsetRuns)
{
    eds->properties[eds::kPropTv] = 0x80;
    openDslr();
    ASSERT_EQ(panel->shutterSpeedWheel->currentText(), "1/500");
    setOnCamera(eds::kPropTv, 0x78);
    EXPECT_EQ(panel->shutterSpeedWheel->currentText(), "1/250");
    EXPECT_EQ(canon->shutterSpeed, "1/250");

    // Offset +2 from 1/250, fourth of the seven offered: live view runs at the second, 1/60
    // (0x68), while the user's speed stays 1/250.
    eds->sets.clear();
    clickScale(panel->liveOffsetScale, 2 + 15);
    ASSERT_EQ(setsOf(eds::kPropTv), QList<EdsUInt32>{0x68});
    setOnCamera(eds::kPropTv, 0x68);
    EXPECT_EQ(panel->shutterSpeedWheel->currentText(), "1/250");
    EXPECT_EQ(canon->shutterSpeed, "1/250");
}

TEST_F(StopMotionDslrPageTest, ALiveViewOffsetWithoutShutterSpeedsSendsNone)
{
    eds->properties[eds::kPropAEMode] = kModeProgram;
    openDslr();
    ASSERT_FALSE(panel->shutterSpeedWheel->isEnabled());
    eds->sets.clear();
    clickScale(panel->liveOffsetScale, 3 + 15);
    EXPECT_EQ(canon->getCurrentLiveViewOffset(), 3);
    EXPECT_TRUE(eds->sets.empty());
}

// ---- closing the session ----------------------------------------------------------------------

// With a live-view offset the camera holds another shutter speed than the user's: closing puts the
// user's back and gives the camera its pause before the session ends, while the window goes on.
// The camera list entry chosen to leave the DSLR: the webcam, or none.
struct StopMotionDslrCloseTest : DslrPageFixture, ::testing::WithParamInterface<int>
{};

TEST_P(StopMotionDslrCloseTest, WithALiveViewOffsetTheSessionEndsAfterThePause)
{
    ManualClock clock;
    addWebcam();
    eds->properties[eds::kPropTv] = 0x80; // 1/500, the user's choice
    openDslr();
    clickScale(panel->liveOffsetScale, 2 + 15);
    ASSERT_EQ(setsOf(eds::kPropTv), QList<EdsUInt32>{0x70});
    eds->sets.clear();
    QSignalSpy closed(canon.get(), &Canon::cameraSessionClosed);

    emit panel->cameraListCombo->activated(GetParam());
    // The user's speed went back, the session counts as closed, the camera's is still open.
    EXPECT_EQ(setsOf(eds::kPropTv), QList<EdsUInt32>{0x80});
    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_TRUE(canon->isSessionClosing());
    EXPECT_TRUE(eds->sessionOpen);
    // The event loop runs on meanwhile.
    bool posted = false;
    QTimer::singleShot(0, canon.get(), [&posted] { posted = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(eds->sessionOpen);

    clock.advance(Canon::sessionClosePauseMs - 1);
    EXPECT_TRUE(eds->sessionOpen);
    EXPECT_EQ(closed.count(), 0);
    clock.advance(1);
    EXPECT_FALSE(eds->sessionOpen);
    EXPECT_FALSE(canon->isSessionClosing());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<EdsError>(), eds::kOk);
}

INSTANTIATE_TEST_SUITE_P(AnotherCameraOrNone, StopMotionDslrCloseTest, ::testing::Values(1, 0));

// Choosing the DSLR again while its last session is still closing opens it once the close is
// done, live view and the settings with it; the camera never sees a second claim.
TEST_F(StopMotionDslrPageTest, ChoosingTheDslrDuringThePauseOpensItAfterTheClose)
{
    ManualClock clock;
    addWebcam();
    eds->properties[eds::kPropTv] = 0x80;
    openDslr();
    clickScale(panel->liveOffsetScale, 2 + 15);
    emit panel->cameraListCombo->activated(1);
    ASSERT_TRUE(canon->isSessionClosing());
    const int opened = eds->openCount;

    emit panel->cameraListCombo->activated(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(eds->openCount, opened);
    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_FALSE(panel->dslrSettingsFrame->isHidden());

    clock.advance(Canon::sessionClosePauseMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(eds->openCount, opened + 1);
    EXPECT_TRUE(canon->isSessionOpen());
    EXPECT_TRUE(eds->sessionOpen);
    EXPECT_EQ(hub->liveViewState, 1);
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Stop Live View");
    EXPECT_TRUE(panel->shutterSpeedWheel->isEnabled());
    EXPECT_EQ(panel->shutterSpeedWheel->currentText(), "1/500");
    hub->disconnectAllCameras();
    clock.advance(Canon::sessionClosePauseMs);
}

// ---- the camera during a drag -------------------------------------------------------------------

TEST_F(StopMotionDslrPageTest, ReportsDuringAWheelDragWaitForTheRelease)
{
    openDslr();
    QWindow* window = parent.windowHandle();
    ASSERT_NE(window, nullptr);
    Canon* c = canon.get();
    struct Row
    {
        const char* name;
        ValueWheelWidget* wheel;
        EdsPropertyID property;
        // The camera reports a first value, then a second one while the wheel is held.
        std::function<void()> first;
        QString firstShown;
        std::function<void()> second;
        QString secondShown;
    };
    // The shutter speed reported is the user's label the camera carries, not its own value.
    auto speed = [c](const char* label) {
        return [c, label] { emit c->shutterSpeedChangedSignal(QString::fromLatin1(label)); };
    };
    auto value = [this](EdsPropertyID property, EdsUInt32 code) {
        return [this, property, code] { setOnCamera(property, code); };
    };
    const Row rows[] = {
        {"aperture", panel->apertureWheel, eds::kPropAv, value(eds::kPropAv, 0x20), "2.8",
         value(eds::kPropAv, 0x38), "8"},
        {"iso", panel->isoWheel, eds::kPropISOSpeed, value(eds::kPropISOSpeed, 0x58), "400",
         value(eds::kPropISOSpeed, 0x00), "Auto"},
        {"shutter speed", panel->shutterSpeedWheel, eds::kPropTv, speed("1/250"), "1/250",
         speed("1/8000"), "1/8000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint centre = row.wheel->mapTo(&parent, row.wheel->trackRect().center().toPoint());

        // The pointer over the wheel but no button held: a report shows at once.
        QTest::mouseMove(window, centre);
        QCoreApplication::processEvents();
        row.first();
        EXPECT_EQ(row.wheel->currentText(), row.firstShown);

        // Held: the next report waits.
        QTest::mousePress(window, Qt::LeftButton, {}, centre);
        ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
        row.second();
        EXPECT_EQ(row.wheel->currentText(), row.firstShown);

        // Released where it was pressed, choosing nothing: the waiting report shows.
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
        QCoreApplication::processEvents();
        EXPECT_EQ(row.wheel->currentText(), row.secondShown);
        EXPECT_TRUE(setsOf(row.property).isEmpty());
    }
}

TEST_F(StopMotionDslrPageTest, TheUsersDragWinsOverAReportHeldDuringIt)
{
    openDslr();
    QWindow* window = parent.windowHandle();
    ValueWheelWidget* wheel = panel->apertureWheel;
    const QPoint centre = wheel->mapTo(&parent, wheel->trackRect().center().toPoint());
    const int pitch = int(std::round(wheel->itemPitch()));
    ASSERT_EQ(wheel->currentText(), "5.6");

    QTest::mouseMove(window, centre);
    QTest::mousePress(window, Qt::LeftButton, {}, centre);
    setOnCamera(eds::kPropAv, 0x14);
    // Dragged left by one item: the row moves right, to 6.3, which goes to the camera.
    const QPoint dragged = centre - QPoint(pitch, 0);
    QTest::mouseMove(window, centre - QPoint(pitch / 2, 0));
    QTest::mouseMove(window, dragged);
    QTest::mouseRelease(window, Qt::LeftButton, {}, dragged);
    QCoreApplication::processEvents();
    EXPECT_EQ(setsOf(eds::kPropAv), QList<EdsUInt32>{0x33});
    EXPECT_EQ(wheel->currentText(), "6.3");
}

// ---- focus check and its keys -------------------------------------------------------------------

TEST_F(StopMotionDslrPageTest, ArrowsMoveThePickPointByTenAndReturnEndsPicking)
{
    openDslr();
    // The first live-view frame tells the camera's coordinates and the zoom box.
    canon->evfCoordinates = QSize(6000, 4000);
    canon->zoomRectSize = QSize(1200, 800);
    QTest::mouseClick(panel->pickFocusButton, Qt::LeftButton);
    ASSERT_TRUE(canon->isPickingZoomPoint());
    EXPECT_TRUE(panel->pickFocusButton->isChecked());
    // Picking starts at the centre of a 1920-wide view of a 3:2 picture.
    ASSERT_NEAR(canon->pickPoint.x(), 960.0, 0.5);
    ASSERT_NEAR(canon->pickPoint.y(), 640.0, 0.5);

    struct Row
    {
        Qt::Key key;
        QPointF move;
    };
    const Row rows[] = {{Qt::Key_Left, {-10, 0}},
                        {Qt::Key_Up, {0, -10}},
                        {Qt::Key_Right, {10, 0}},
                        {Qt::Key_Down, {0, 10}},
                        {Qt::Key_Down, {0, 10}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const QPointF before = canon->pickPoint;
        QTest::keyClick(panel.get(), row.key);
        // The camera places its zoom box on whole sensor pixels: within half a view pixel.
        EXPECT_NEAR(canon->pickPoint.x() - before.x(), row.move.x(), 0.5);
        EXPECT_NEAR(canon->pickPoint.y() - before.y(), row.move.y(), 0.5);
    }
    EXPECT_TRUE(parent.keys.isEmpty());

    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_FALSE(canon->isPickingZoomPoint());
    EXPECT_FALSE(panel->pickFocusButton->isChecked());
    EXPECT_TRUE(parent.keys.isEmpty());
}

TEST_F(StopMotionDslrPageTest, KeysReachTheParentUnlessPickingOrZoomed)
{
    openDslr();
    canon->evfCoordinates = QSize(6000, 4000);
    canon->zoomRectSize = QSize(1200, 800);
    struct Row
    {
        const char* name;
        std::function<void()> state;
        Qt::Key key;
        bool reachesParent;
    };
    Canon* c = canon.get();
    StopMotionController* p = panel.get();
    const Row rows[] = {
        {"idle arrow", [] {}, Qt::Key_Left, true},
        {"idle return", [] {}, Qt::Key_Return, true},
        {"picking letter", [p] { QTest::mouseClick(p->pickFocusButton, Qt::LeftButton); },
         Qt::Key_A, true},
        {"picking escape", [] {}, Qt::Key_Escape, false},
        // Zoomed in without picking: arrows move the box, Return is not the panel's.
        {"zoomed arrow", [p] { QTest::mouseClick(p->zoomFocusButton, Qt::LeftButton); },
         Qt::Key_Right, false},
        {"zoomed return", [] {}, Qt::Key_Return, true},
        {"zoomed out arrow", [p] { QTest::mouseClick(p->zoomFocusButton, Qt::LeftButton); },
         Qt::Key_Up, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.state();
        parent.keys.clear();
        QTest::keyClick(panel.get(), row.key);
        EXPECT_EQ(parent.keys, row.reachesParent ? QList<int>{row.key} : QList<int>{});
    }
    EXPECT_FALSE(c->isPickingZoomPoint());
    EXPECT_FALSE(c->isZoomed());
}

TEST_F(StopMotionDslrPageTest, ZoomButtonFollowsTheCameraAndARefusedZoomStaysUnchecked)
{
    openDslr();
    eds->sets.clear();
    QTest::mouseClick(panel->zoomFocusButton, Qt::LeftButton);
    EXPECT_TRUE(canon->isZoomed());
    EXPECT_TRUE(panel->zoomFocusButton->isChecked());
    EXPECT_EQ(setsOf(eds::kPropEvfZoom), QList<EdsUInt32>{5});
    QTest::mouseClick(panel->zoomFocusButton, Qt::LeftButton);
    EXPECT_FALSE(canon->isZoomed());
    EXPECT_FALSE(panel->zoomFocusButton->isChecked());

    // Live view off: the camera refuses to zoom, and the button says so.
    hub->toggleLiveView();
    ASSERT_EQ(hub->liveViewState, 0);
    QTest::mouseClick(panel->zoomFocusButton, Qt::LeftButton);
    EXPECT_FALSE(canon->isZoomed());
    EXPECT_FALSE(panel->zoomFocusButton->isChecked());
    QTest::mouseClick(panel->pickFocusButton, Qt::LeftButton);
    EXPECT_FALSE(panel->pickFocusButton->isChecked());
}

// Live view ending takes the focus check and the picking with it: once live view is off neither
// button can switch them off, and a focus check left on would refuse every capture.
TEST_F(StopMotionDslrPageTest, StoppingLiveViewEndsTheFocusCheckAndThePicking)
{
    openDslr();
    for (QPushButton* button : {panel->zoomFocusButton, panel->pickFocusButton}) {
        SCOPED_TRACE(button->text().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->isChecked());
        ASSERT_TRUE(canon->isZoomed() || canon->isPickingZoomPoint());

        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
        ASSERT_EQ(hub->liveViewState, 0);
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(canon->isZoomed());
        EXPECT_FALSE(canon->isPickingZoomPoint());
        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
        ASSERT_GT(hub->liveViewState, 0);
    }

    // Live view again: a capture releases the shutter, with no word of a focus check.
    // The frame comes at a turn of the live-view timer, from the camera's own thread: on a busy
    // machine more turns and more real time may pass (up to ten seconds).
    QElapsedTimer waited;
    waited.start();
    while (hub->liveViewState < 2 && waited.elapsed() < 10000) {
        vktest::clock().advance(hub->dslrLiveViewIntervalMs);
        QTest::qWait(10);
    }
    ASSERT_EQ(hub->liveViewState, 2);
    QTemporaryDir root;
    hub->setFilePath(root.path());
    vktest::userMessages().shown.clear();
    eds->commands.clear();
    hub->captureImage();
    EXPECT_FALSE(eds->commands.empty());
    for (const auto& shown : vktest::userMessages().shown)
        ADD_FAILURE() << shown.text.toStdString();
}

// ---- without a session --------------------------------------------------------------------------

TEST_F(StopMotionDslrPageTest, ACameraSwitchedOffDisablesTheControlsAndClearsTheMode)
{
    openDslr();
    ASSERT_TRUE(panel->apertureWheel->isEnabled());
    ASSERT_EQ(panel->cameraModeLabel->text(), "Mode: M");

    // Switched off: gone from the camera list too.
    eds->cameras.clear();
    EdsEvent off;
    off.kind = EdsEvent::State;
    off.event = eds::kStateEventShutdown;
    eds->pendingEvents.append(off);
    canon->pollEvents();
    QCoreApplication::processEvents();
    ASSERT_FALSE(canon->isSessionOpen());
    for (QWidget* w : std::initializer_list<QWidget*>{
             panel->shutterSpeedWheel, panel->isoWheel, panel->apertureWheel, panel->exposureScale,
             panel->whiteBalanceCombo, panel->kelvinSlider, panel->imageQualityCombo,
             panel->pictureStyleCombo})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(panel->exposureScale->items().isEmpty());
    EXPECT_TRUE(panel->cameraModeLabel->text().isEmpty());
    EXPECT_TRUE(panel->cameraStatusLabel->isHidden());

    // Announcements and a mode change while closed change nothing and send nothing.
    eds->sets.clear();
    panel->refreshOptionsLists();
    panel->refreshMode();
    EXPECT_FALSE(panel->apertureWheel->isEnabled());
    EXPECT_TRUE(panel->cameraModeLabel->text().isEmpty());
    EXPECT_TRUE(eds->sets.empty());
}

// ---- nothing echoed back ------------------------------------------------------------------------

using StopMotionDslrEchoTest = DslrPageFixture;

TEST_F(StopMotionDslrEchoTest, NothingWrittenFromTheCameraIsSentBack)
{
    eds->properties[eds::kPropWhiteBalance] = kWhiteBalanceColorTemperature;
    openDslr();
    StopMotionController* p = panel.get();
    Canon* c = canon.get();
    SimulatedEdsBackend* e = eds;
    struct Row
    {
        const char* name;
        const char* signal;
        std::function<void()> announce;
        std::function<bool()> shown;
    };
    auto change = [this](EdsPropertyID property, EdsUInt32 value) {
        return [this, property, value] { setOnCamera(property, value); };
    };
    auto offer = [this](EdsPropertyID property, QList<EdsUInt32> values) {
        return [this, property, values] {
            eds->offered[kModeManual][property] = values;
            report(property, true);
        };
    };
    const Row rows[] = {
        {"aperture", SIGNAL(apertureChangedSignal(QString)), change(eds::kPropAv, 0x38),
         [p] { return p->apertureWheel->currentText() == "8"; }},
        {"shutter speed", SIGNAL(shutterSpeedChangedSignal(QString)),
         [c] { emit c->shutterSpeedChangedSignal(QStringLiteral("1/250")); },
         [p] { return p->shutterSpeedWheel->currentText() == "1/250"; }},
        {"iso", SIGNAL(isoChangedSignal(QString)), change(eds::kPropISOSpeed, 0x60),
         [p] { return p->isoWheel->currentText() == "800"; }},
        {"exposure", SIGNAL(exposureChangedSignal(QString)),
         change(eds::kPropExposureCompensation, 0x03),
         [p] { return p->exposureScale->currentText() == "+1/3"; }},
        {"image quality", SIGNAL(imageQualityChangedSignal(QString)),
         change(eds::kPropImageQuality, 0x00640013),
         [p] { return p->imageQualityCombo->currentText() == "RAW + Large Fine Jpeg"; }},
        {"picture style", SIGNAL(pictureStyleChangedSignal(QString)),
         change(eds::kPropPictureStyle, 0x86),
         [p] { return p->pictureStyleCombo->currentText() == "Monochrome"; }},
        {"colour temperature", SIGNAL(colorTemperatureChangedSignal(QString)),
         [c, e] {
             e->properties[eds::kPropColorTemperature] = 3500;
             emit c->colorTemperatureChangedSignal(QStringLiteral("3500"));
         },
         [p] { return p->kelvinSlider->value() == 7 && p->kelvinValueLabel->text() == "3500"; }},
        {"live view offset", SIGNAL(liveViewOffsetChangedSignal(int)),
         [c] { c->setLiveViewOffset(4); }, [p] { return p->liveOffsetScale->integerValue() == 4; }},
        {"focus check", SIGNAL(focusCheckToggled(bool)), [c] { emit c->focusCheckToggled(true); },
         [p] { return p->zoomFocusButton->isChecked(); }},
        {"pick point", SIGNAL(pickFocusCheckToggled(bool)),
         [c] { emit c->pickFocusCheckToggled(true); },
         [p] { return p->pickFocusButton->isChecked(); }},
        {"apertures offered", SIGNAL(apertureOptionsChanged()), offer(eds::kPropAv, {0x20, 0x38}),
         [p] {
             return p->apertureWheel->items() == QStringList{"2.8", "8"};
         }},
        {"shutter speeds offered", SIGNAL(shutterSpeedOptionsChanged()),
         offer(eds::kPropTv, {0x68, 0x78}),
         [p] {
             return p->shutterSpeedWheel->items() == QStringList{"1/60", "1/250"};
         }},
        {"isos offered", SIGNAL(isoOptionsChanged()), offer(eds::kPropISOSpeed, {0x48, 0x60}),
         [p] { return p->isoWheel->currentText() == "800"; }},
        {"exposures offered", SIGNAL(exposureOptionsChanged()),
         offer(eds::kPropExposureCompensation, {0x00, 0x03, 0x08}),
         [p] { return p->exposureScale->currentIndex() == 1; }},
        {"white balances offered", SIGNAL(whiteBalanceOptionsChanged()),
         offer(eds::kPropWhiteBalance, {0x01, 0x09}),
         [p] {
             return p->whiteBalanceCombo->currentText() == "Color Temperature" &&
                    p->kelvinSlider->value() == 7;
         }},
        {"qualities offered", SIGNAL(imageQualityOptionsChanged()),
         offer(eds::kPropImageQuality, {0x0064FF0F, 0x00640013}),
         [p] { return p->imageQualityCombo->currentIndex() == 1; }},
        {"styles offered", SIGNAL(pictureStyleOptionsChanged()),
         offer(eds::kPropPictureStyle, {0x82, 0x86}),
         [p] { return p->pictureStyleCombo->currentText() == "Monochrome"; }},
        {"white balance", SIGNAL(whiteBalanceChangedSignal(QString)),
         change(eds::kPropWhiteBalance, kWhiteBalanceDaylight),
         [p] { return p->whiteBalanceCombo->currentText() == "Daylight"; }},
        // The last: Av offers none of the simulated camera's lists.
        {"mode", SIGNAL(modeChanged()), change(eds::kPropAEMode, 0x02),
         [p] { return p->cameraModeLabel->text() == "Mode: Av"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eds->sets.clear();
        eds->commands.clear();
        QSignalSpy spy(canon.get(), row.signal);
        row.announce();
        QCoreApplication::processEvents();
        EXPECT_TRUE(row.shown());
        // Once from the camera, never again from the panel's answer.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(eds->sets.empty()) << eds->sets.size() << " values sent";
        EXPECT_TRUE(eds->commands.empty());
    }
}

} // namespace
