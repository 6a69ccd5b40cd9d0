// The stop-motion panel: its pages and page switching, the widgets that depend on the screens and
// the font, its start-up state, the camera list and capture-camera controls over a hub with
// simulated webcams and DSLR, the webcam controls over a scripted device, and the rule that
// nothing written from the hub, host, session or devices is sent back to them; the screen lights
// and the chroma key, which the panel edits in the lights and the session.
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "common/test_support.h"
#include "common/test_translator.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "panels/color_picker_popup.h"
#include "panels/motion_path_window.h"
#include "panels/stop_motion_light_windows.h"
#include "panels/stop_motion_test_shots_page.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/value_wheel_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Gives a simulated camera the same two formats whatever its name, which is why the tests find
// "640 x 480" and "1280 x 720" in the resolution list once such a camera is chosen. The id is what
// the device is known by: a remembered project camera is matched against it in the test that reads
// a project's camera information.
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
    // Left at its defaults this reports no control at all, so a test that expects a slider or a
    // group to show sets the flags and then calls getWebcamStatus().
    WebcamControlSupport flags;
    std::map<WebcamProp, WebcamPropRange> ranges;
    std::map<WebcamProp, int> values;
    std::map<WebcamProp, bool> automaticModes;
    // Borrowed, not owned: it points at the fixture's webcamCalls, which has to outlive this
    // object. Keeping the record outside the webcam also lets it be read after the panel, and the
    // webcam with it, has gone.
    QStringList* calls;

    explicit ScriptedWebcam(QStringList* record) : calls(record) {}
    bool present() const override { return true; }
    WebcamControlSupport support() override { return flags; }
    // A property the test gave no range comes back as a default range, one that is not marked as
    // supported. That is how a device that reports nothing for a control is played, without adding
    // an entry to the map.
    WebcamPropRange range(WebcamProp prop) override
    {
        auto it = ranges.find(prop);
        return it == ranges.end() ? WebcamPropRange() : it->second;
    }
    // Reading through operator[] adds a missing property with the value 0, so a control the test
    // did not set reads as 0 rather than failing.
    int value(WebcamProp prop) override { return values[prop]; }
    // The record names the property by the integer behind its enum value, so an expected "value 0
    // 40" is Focus set to 40 and "value 1 -5" is Exposure set to -5. Reordering WebcamProp would
    // break those expected texts. The value is also stored, so a later read sees what was sent.
    void setValue(WebcamProp prop, int value) override
    {
        *calls << QStringLiteral("value %1 %2").arg(int(prop)).arg(value);
        values[prop] = value;
    }
    bool automatic(WebcamProp prop) override { return automaticModes[prop]; }
    // The flag is written as 1 or 0: "auto 6 0" is automatic white balance switched off. Changes
    // of mode and of value share one list, which lets a test check the order in which they were
    // sent.
    void setAutomatic(WebcamProp prop, bool on) override
    {
        *calls << QStringLiteral("auto %1 %2").arg(int(prop)).arg(on);
        automaticModes[prop] = on;
    }
    // Recorded but not stored, since nothing here reads a colour type back.
    void setColorType(int type) override { *calls << QStringLiteral("colorType %1").arg(type); }
};

// Marks the range as supported, which a default WebcamPropRange is not. The bounds are taken as
// given with no check of their order, so a test can also build a backward range such as 50 to 10.
WebcamPropRange span(int min, int max, int step)
{
    WebcamPropRange range;
    range.supported = true;
    range.min = min;
    range.max = max;
    range.step = step;
    return range;
}

// The values are matched to the fields by position, so adding or moving a field in
// WebcamControlSupport changes what this list means. One flag is off on purpose of the list; a
// test that also needs exposureAuto sets it on the result, as the echo test does.
WebcamControlSupport everyControl()
{
    return {true, true, true, false, true, true, true, true, true, true, true, true};
}

// Builds the panel over simulated devices. A test may call makeHub() first to choose the cameras
// or to set something on the hub before the panel reads it; makePanel() then builds and shows the
// panel, and makes a hub without cameras if there is none yet. The members are declared so that
// destruction runs backwards through their dependencies: the panel before the hub it was given,
// and the hub before the Canon object it points to.
struct PanelFixture : ::testing::Test
{
    // Not owned: the simulated capture belongs to the Webcam inside the hub, and this pointer is
    // good for as long as that hub lives. It stays null in a test that builds its hub by hand.
    SimulatedWebcamCapture* sim = nullptr;
    // Not owned either: canon holds the backend, and tests use this pointer to script the camera
    // and to read its counters.
    SimulatedEdsBackend* eds = nullptr;
    std::unique_ptr<Canon> canon;
    std::unique_ptr<StopMotion> hub;
    // Grows over the whole test, across panels too, so tests clear it after the set-up and just
    // before the action whose calls they compare.
    QStringList webcamCalls;
    // Set by makePanel() when the scripted webcam is asked for, and owned by the panel from then
    // on. Making another panel points it at that panel's webcam.
    ScriptedWebcam* webcam = nullptr;
    std::unique_ptr<StopMotionController> panel;

    // The host and the session are singletons that live through the whole run. They are reset
    // before any panel exists, because the panel takes its starting state from them and would
    // otherwise show what an earlier test left behind.
    PanelFixture()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
    ~PanelFixture() override
    {
        // The panel goes first because it works on the hub. The hub then lets go of the DSLR while
        // both objects are still alive, before the members themselves are destroyed.
        panel.reset();
        if (hub)
            hub->setCanon(nullptr);
    }

    // The hub over `webcams` and, when `withDslr`, the simulated DSLR.
    void makeHub(std::vector<SimulatedWebcamDevice> webcams, bool withDslr)
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(webcams));
        // The plain pointer has to be taken here: the next line moves the backend into the Webcam
        // and leaves this unique_ptr empty.
        sim = backend.get();
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
        // Without a DSLR, eds and canon are left untouched, so in a test that makes several hubs
        // they may still be those of an earlier round.
        if (withDslr) {
            eds = new SimulatedEdsBackend;
            // Canon takes over the backend that eds points to, while the hub on the next line gets
            // a plain pointer. The fixture therefore has to keep canon alive for as long as the
            // hub may use it.
            canon = std::make_unique<Canon>(std::unique_ptr<EdsBackend>(eds));
            hub->setCanon(canon.get());
        }
    }
    // Three screens by default, so that the three screen groups show. Tests that choose cameras
    // mostly pass false for the scripted webcam; the panel is then given null webcam controls, and
    // webcam is not updated.
    void makePanel(int screens = 3, bool scriptedWebcam = true)
    {
        if (!hub)
            makeHub({}, false);
        std::unique_ptr<StopMotionWebcamControls> controls;
        if (scriptedWebcam) {
            // The plain pointer is kept before ownership moves on, so the test can go on changing
            // flags, ranges and values after the panel has been built.
            auto scripted = std::make_unique<ScriptedWebcam>(&webcamCalls);
            webcam = scripted.get();
            controls = std::move(scripted);
        }
        // When a panel already exists, the new one is fully built before the assignment deletes
        // the old one, so for a moment both are alive. Tests that need the old panel gone first
        // reset it themselves.
        panel = std::make_unique<StopMotionController>(hub.get(), std::move(controls), screens);
        // The workspace shows the panel: its cameras are listed then, not before.
        panel->show();
    }
    // Returns the entries in the order shown, the prompt included, so one comparison checks
    // content, order and number.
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

// Five pages make 0 to 4 the valid numbers, and -1 and 5 are the nearest ones outside. A refused
// page must leave both the current tab and the signal alone, since whoever listens would otherwise
// follow to a page that does not exist.
TEST_F(StopMotionPanelLayoutTest, OutOfRangePagesAreIgnoredAndAValidPageIsAnnouncedOnce)
{
    makePanel();
    QSignalSpy changed(panel.get(), &StopMotionController::controlsTabChanged);
    // The literals below rest on this count; with a sixth page, 5 would be a valid number and the
    // test would say the wrong thing.
    ASSERT_EQ(panel->pagesStack->count(), 5);

    panel->setPage(-1);
    panel->setPage(5);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(panel->currentControlsTab(), 0);

    panel->setPage(4);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 4);
    // A page sits inside a scroll area, so the stack's current widget is the area and the page has
    // to be asked of it.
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
    // The order is also the page number, on which other tests lean: they click the tab at 3 for
    // the lights and the one at 2 for the chroma key.
    const QStringList labels = {"Controls", "Settings", "Options", "Light", "Tests"};
    // An ASSERT, because the loop below indexes the tabs by the length of this list.
    ASSERT_EQ(panel->tabBar->count(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(panel->tabBar->tabText(i).isEmpty());
        EXPECT_EQ(panel->tabBar->tabToolTip(i), labels[i]);
        // The label is also kept as the tab's data, so a tab can still be identified although its
        // text is empty.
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
    // One group per screen up to the three the panel has: a fourth screen changes nothing, and the
    // first group shows even with a single screen.
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens);
        makePanel(c.screens);
        // isHidden() reads the widget's own state. isVisible() would also be false merely because
        // a parent, such as a page that is not the current one, is hidden.
        EXPECT_FALSE(panel->screen1Group->isHidden());
        EXPECT_EQ(!panel->screen2Group->isHidden(), c.second);
        EXPECT_EQ(!panel->screen3Group->isHidden(), c.third);
        EXPECT_EQ(panel->screen1Group->title(), "Screen 1");
    }
}

TEST_F(StopMotionPanelLayoutTest, SettingTitlesAreBracketedAndAsWideAsTheWheelTitles)
{
    makePanel();
    // The expected width is asked of the wheels' own function with the panel's font rather than
    // written as a number, so it follows the font. Equal minimum and maximum widths below mean
    // that the title can neither shrink nor stretch out of the column.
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
    // The width is measured from a sample of four digits by four plus 40 pixels, and not from the
    // entries, so the controls beside the list do not move when another camera brings other sizes.
    const int expected =
        QFontMetrics(panel->font()).horizontalAdvance(QStringLiteral("0000 x 0000")) + 40;
    EXPECT_EQ(panel->resolutionCombo->width(), expected);
    EXPECT_EQ(panel->resolutionCombo->minimumWidth(), expected);

    // "12800 x 7200" is longer than the sample text, so a list that followed its entries would
    // grow here. The sizes are written straight into the webcam and announced by hand, which needs
    // no device.
    hub->webcam()->resolutions = {QSize(640, 480), QSize(12800, 7200), QSize(3840, 2160)};
    emit hub->webcamResolutionsChanged();
    ASSERT_EQ(panel->resolutionCombo->count(), 3);
    EXPECT_EQ(panel->resolutionCombo->width(), expected);
    EXPECT_EQ(panel->resolutionCombo->maximumWidth(), expected);
}

TEST_F(StopMotionPanelLayoutTest, SettingTitlesAreNeverBelowNinePoints)
{
    QWidget probe;
    // Needed to turn pixels into points: a point is 1/72 inch, so at 96 dots per inch 12 px are 12
    // * 72 / 96 = 9 points.
    const qreal dpi = probe.logicalDpiY();
    ASSERT_GT(dpi, 0);
    // A font's size in points, whether it was given in points or, as the program's own font, in
    // pixels.
    const auto pointsOf = [dpi](const QFont& font) {
        return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
    };
    struct Case
    {
        const char* what;
        qreal points; // 0: sized in pixels
        int pixels;
    };
    // Sizes on both sides of the limit in both units. At 96 dots per inch, 8 px are 6 points and
    // must be raised to 9, while 20 px are 15 points and must stay.
    const Case cases[] = {{"6 pt", 6.0, 0},   {"8.5 pt", 8.5, 0}, {"9 pt", 9.0, 0},
                          {"12 pt", 12.0, 0}, {"8 px", 0, 8},     {"the program's 12 px", 0, 12},
                          {"20 px", 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget host;
        QFont font = host.font();
        if (c.pixels > 0)
            font.setPixelSize(c.pixels);
        else
            font.setPointSizeF(c.points);
        // Set before the panel is built, because the panel is made as a child of this widget and
        // takes its font from it. That parent is also why makePanel() is not used here.
        host.setFont(font);
        const qreal panelPoints = c.pixels > 0 ? c.pixels * 72.0 / dpi : c.points;
        makeHub({}, false);
        panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 1, &host);
        for (QLabel* title : {panel->whiteBalanceTitleLabel, panel->kelvinTitleLabel,
                              panel->pictureStyleTitleLabel, panel->imageQualityTitleLabel}) {
            SCOPED_TRACE(title->text().toStdString());
            // The comparison is made in points with a tolerance, since a size converted from
            // pixels need not come out as a round number.
            EXPECT_NEAR(pointsOf(title->font()), std::max(9.0, panelPoints), 1e-9);
            EXPECT_TRUE(title->font().bold());
        }
        // The panel has two owners here, its parent widget and the unique_ptr. It must go before
        // host leaves scope at the end of the round; otherwise host would delete it as a child and
        // the unique_ptr would delete it a second time.
        panel.reset();
    }
}

// Object names are the only link between these widgets and their rules, and a name that matches no
// rule raises no error: the widget just loses its look. The first half looks for the selectors in
// the style sheet, the second checks that the widgets carry the names.
TEST_F(StopMotionPanelLayoutTest, StyledObjectNamesHaveRulesInTheDarkStyleSheet)
{
    QFile sheet(QStringLiteral(":/Resources/Dark.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    // A plain text search: it shows that the selector occurs in the sheet, not what the rule sets.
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
    // The last selector matches a dynamic property instead of a name, so the button has to carry a
    // property spelled exactly this way and set to true.
    EXPECT_TRUE(panel->chromaKeyEyeDropperButton->property("NoPadding").toBool());
}

// The pages and the tab row are hidden behind the panel's back, and then only the host is asked.
// The panel has to react to the host by itself and bring both back.
TEST_F(StopMotionPanelLayoutTest, TheHostGetsThePagesAndTabsShownAgain)
{
    makePanel();
    panel->show();
    panel->pagesStack->hide();
    panel->tabRow->hide();
    StopMotionHost::instance().resizeController(false);
    EXPECT_TRUE(panel->pagesStack->isVisible());
    EXPECT_TRUE(panel->tabRow->isVisible());
}

TEST_F(StopMotionPanelLayoutTest, TheLightTabShowsTheLightPage)
{
    makePanel();
    // A disabled tab ignores the click below, and the test would then fail on the signal count
    // without showing why.
    ASSERT_TRUE(panel->tabBar->isTabEnabled(3));
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QSignalSpy changed(panel.get(), &StopMotionController::controlsTabChanged);
    QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(3).center());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    auto* shown = qobject_cast<QScrollArea*>(panel->pagesStack->currentWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->widget(), panel->lightPage);
}

// Checks how test shots are laid out in rows by planting thumbnails in the page and resizing the
// panel. The column count is a whole-number division, and a count of 0 must still give a row for
// each shot.
TEST_F(StopMotionPanelLayoutTest, TestShotRowsFollowThePanelsWidth)
{
    struct Case
    {
        const char* name;
        QSize thumbnail;
        int shots;
        int width;
        int columns;
        QList<int> rows;
    };
    // Per row: the width over the thumbnail's width plus 20, so 300 / 128 = 2 and 300 / 116 = 2.
    const Case cases[] = {
        {"five in the panel", {108, 72}, 5, 300, 2, {2, 2, 1}},
        {"four make full rows", {96, 72}, 4, 300, 2, {2, 2}},
        {"thumbnails wider than the panel", {300, 200}, 2, 300, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePanel();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // Showing reloads the (empty) Tests folder at the next turn of the event loop.
        QCoreApplication::processEvents();
        StopMotionTestShotsPage* page = panel->testShotsPage;
        ASSERT_NE(page, nullptr);
        QPixmap thumbnail(c.thumbnail);
        thumbnail.fill(Qt::darkGray);
        // The three lists run in parallel, one entry per shot, and must be equally long. They are
        // filled by hand so that no image files are needed; this has to come after the reload
        // above, which would empty them again.
        page->testShotThumbnails = QList<QPixmap>(c.shots, thumbnail);
        page->testShotPaths = QStringList(c.shots, QStringLiteral("shot.jpg"));
        page->testShotCaptions = QStringList(c.shots, QString());
        // No width gives -1 columns, so the next resize finds the count changed and builds the
        // rows from the planted lists.
        page->testShotColumns = -1;
        panel->resize(c.width, 600);
        QCoreApplication::processEvents();
        ASSERT_EQ(panel->width(), c.width);
        EXPECT_EQ(page->testShotColumns, c.columns);
        QList<int> rows;
        for (QHBoxLayout* row : std::as_const(page->testShotRows))
            rows << row->count();
        EXPECT_EQ(rows, c.rows);
        // The rows stand in front of the trailing stretch.
        ASSERT_EQ(panel->testShotsLayout->count(), c.rows.size() + 1);
        EXPECT_NE(panel->testShotsLayout->itemAt(c.rows.size())->spacerItem(), nullptr);
        auto* button = qobject_cast<QPushButton*>(page->testShotRows.first()->itemAt(0)->widget());
        ASSERT_NE(button, nullptr);
        // The button is 15 pixels larger than its picture both ways: a 108 x 72 thumbnail sits on
        // a 123 x 87 button.
        EXPECT_EQ(button->size(), c.thumbnail + QSize(15, 15));
        EXPECT_EQ(button->iconSize(), c.thumbnail);
    }
}

// Compares the row and button objects themselves, not their number: rows that were rebuilt to the
// same shape would be new objects. Rebuilding on a resize that changes no column count would be
// wasted work while the dock is dragged.
TEST_F(StopMotionPanelLayoutTest, AResizeKeepingTheColumnCountKeepsTheRows)
{
    makePanel();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QCoreApplication::processEvents();
    StopMotionTestShotsPage* page = panel->testShotsPage;
    ASSERT_NE(page, nullptr);
    QPixmap thumbnail(108, 72);
    thumbnail.fill(Qt::darkGray);
    page->testShotThumbnails = QList<QPixmap>(5, thumbnail);
    page->testShotPaths = QStringList(5, QStringLiteral("shot.jpg"));
    page->testShotCaptions = QStringList(5, QString());
    // Forces one build at the resize that follows, so there are rows whose identity can be
    // compared afterwards.
    page->testShotColumns = -1;
    panel->resize(300, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->testShotColumns, 2);
    ASSERT_EQ(page->testShotRows.size(), 3);

    // Another resize at the same width (the panel's width is fixed; its height follows the
    // dock): the rows stay as they are.
    QHBoxLayout* first = page->testShotRows.first();
    QWidget* firstButton = first->itemAt(0)->widget();
    panel->resize(300, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->testShotRows.first(), first);
    EXPECT_EQ(first->itemAt(0)->widget(), firstButton);
}

// ---- start-up -----------------------------------------------------------------------------------

using StopMotionPanelStartTest = PanelFixture;

// The list shows holds as "1s", "3s" and so on, while the host keeps the plain number of frames.
// Both directions are driven once, with different numbers, so a value left over from the first
// cannot satisfy the second.
TEST_F(StopMotionPanelStartTest, ExposeAsFollowsTheHostBothWays)
{
    makePanel();
    auto& host = StopMotionHost::instance();
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "1s");

    // The entry is looked up by its text, so the test does not depend on where it stands in the
    // list.
    panel->captureFramesCombo->setCurrentIndex(panel->captureFramesCombo->findText("3s"));
    EXPECT_EQ(host.framesPerCapture, 3);

    host.setCaptureNumberOfFrames(5);
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "5s");
    EXPECT_EQ(host.framesPerCapture, 5);
}

// The session counts frames from 0 and the field shows them from 1, so a camera at 0 reads "1".
// The frame is set before the panel exists, which tests the value read at the start and not the
// one brought by a signal.
TEST_F(StopMotionPanelStartTest, CaptureCameraAtFrameZeroShowsOne)
{
    StopMotionSession::instance().setCameraAtAbs(0);
    makePanel();
    EXPECT_EQ(panel->cameraFrameEdit->getValue(), 1.0);
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");
}

TEST_F(StopMotionPanelStartTest, BlackCaptureSetBeforehandStartsCheckedWithScreensDisabled)
{
    // The hub is made by hand so that the light can be switched before the panel is built. No
    // signal tells the panel about it, so it has to ask the light for its state while it is being
    // set up.
    makeHub({}, false);
    hub->light()->setBlackCapture(true);
    makePanel();
    EXPECT_TRUE(panel->blackScreenForCaptureCheck->isChecked());
    for (QGroupBox* group : {panel->screen1Group, panel->screen2Group, panel->screen3Group})
        EXPECT_FALSE(group->isEnabled()) << group->title().toStdString();
}

// One screen per round, so that a group wired to the wrong screen shows up: exactly the group of
// the same number may start checked. The test button must start enabled as well, since there is a
// light to show.
TEST_F(StopMotionPanelStartTest, ScreenLightsSetBeforehandStartChecked)
{
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(screen + 1);
        // The panel of the round before goes first, because makeHub() is about to replace the hub
        // it was built on. The fresh hub also starts with its screen lights off.
        panel.reset();
        makeHub({}, false);
        hub->light()->setScreenUseOverlay(screen, true);
        makePanel();
        QGroupBox* groups[] = {panel->screen1Group, panel->screen2Group, panel->screen3Group};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(groups[i]->isChecked(), i == screen) << "group " << i + 1;
        EXPECT_TRUE(panel->testLightsButton->isEnabled());
    }
}

// The panel is made on the first visit to the Stop Motion workspace: a path selected before that
// (in the Animation workspace's path window) shows at once, with its steps, width and colour.
TEST_F(StopMotionPanelStartTest, APathSelectedBeforehandShowsInThePathPanel)
{
    MotionPath path;
    path.points = {{10, 10}, {200, 120}};
    path.stepCount = 40;
    path.width = 5;
    path.color = QColor(0, 160, 0);
    StopMotionHost::instance().addMotionPath(path);
    // Adding a path is expected to select it. The rest of the test is about the selected path, so
    // it stops here if that does not hold.
    ASSERT_EQ(StopMotionHost::instance().selectedMotionPathIndex, 0);
    makePanel();
    MotionPathPanel* paths = panel->motionPathPanel;
    EXPECT_EQ(paths->stepsEdit()->getValue(), 40);
    EXPECT_EQ(paths->widthEdit()->getValue(), 5);
    EXPECT_EQ(paths->shownColor(), QColor(0, 160, 0));
    EXPECT_FALSE(paths->graphArea()->isHidden());
    // The host outlives the test, so the path is taken out again.
    StopMotionHost::instance().clearMotionPaths();
}

TEST_F(StopMotionPanelStartTest, WithoutBlackCaptureTheScreensStartEnabled)
{
    makePanel();
    EXPECT_FALSE(panel->blackScreenForCaptureCheck->isChecked());
    EXPECT_TRUE(panel->screen1Group->isEnabled());
}

// The two buttons sit in different places but raise the same signal, so the count goes to 1 and
// then to 2 on a single spy.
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

// Entry 0 is the prompt, the webcams follow from 1 and the DSLR comes last, here at 3. The entry
// number goes to the hub as it stands, so the hub has to count in the same way.
TEST_F(StopMotionPanelControlsTest, WebcamsThenTheDslrAreListedAndAChoiceGoesToTheHub)
{
    makeHub({panelCamera("Desk camera", "a"), panelCamera("Side camera", "b")}, true);
    makePanel(3, false);
    EXPECT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Desk camera", "Side camera", "Canon EOS 90D"}));
    EXPECT_TRUE(panel->cameraListCombo->isEnabled());
    EXPECT_TRUE(panel->liveViewToggleButton->isEnabled());

    QSignalSpy selected(hub.get(), &StopMotion::newCameraSelected);
    // activated is what QComboBox emits when a person picks an entry; setting the index from code
    // does not emit it. Emitting it by hand stands for the pick.
    emit panel->cameraListCombo->activated(3);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(selected.at(0).at(1).toBool());
    EXPECT_FALSE(panel->dslrSettingsFrame->isHidden());
    EXPECT_TRUE(panel->webcamSettingsFrame->isHidden());
    EXPECT_TRUE(panel->noCameraFrame->isHidden());
    EXPECT_TRUE(panel->resolutionCombo->isHidden());
    // The cameras are released while the panel and the hub are still there to handle it.
    hub->disconnectAllCameras();
}

// The list is as wide as its widest entry, the prompt too: a translation may make it the widest.
TEST_F(StopMotionPanelControlsTest, TheListIsWideEnoughForATranslatedPrompt)
{
    // The translator has to be in place before the panel is built, since the panel fetches its
    // texts then. It wraps the texts of the StopMotionController context in the longer form.
    const vktest::TestTranslator longer(QStringLiteral("%1 (a much longer prompt)"),
                                        "StopMotionController");
    // A short camera name makes sure that the prompt is the widest entry.
    makeHub({panelCamera("Cam", "a")}, false);
    makePanel(3, false);
    const QString prompt = longer.marked("- Select camera -");
    ASSERT_EQ(panel->cameraListCombo->itemText(0), prompt);
    const QFontMetrics metrics(panel->font());
    // The width of the widest entry plus 40 pixels; measuring the camera names alone would cut
    // this prompt off.
    EXPECT_EQ(panel->cameraListCombo->maximumWidth(), metrics.horizontalAdvance(prompt) + 40);
    hub->disconnectAllCameras();
}

// The second name contains markup on purpose. QLabel's automatic format would take it for rich
// text and show it bold without its tags, so the label must be plain text to show the name as the
// device gives it.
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
    // Added to the device system without a refresh, so the list on screen is now older than the
    // devices. Entry 1 still names the same camera here, but in general a stale entry number could
    // point at another one, so the choice is dropped.
    sim->devices().push_back(panelCamera("Late camera", "c"));
    QSignalSpy selected(hub.get(), &StopMotion::newCameraSelected);
    emit panel->cameraListCombo->activated(1);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_FALSE(hub->usingWebcam());
    // Listed again, the same entry is taken.
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Desk camera", "Late camera"}));
    selected.clear(); // the refresh found no camera in use: it announced none chosen
    emit panel->cameraListCombo->activated(1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(hub->usingWebcam());
    EXPECT_EQ(hub->webcam()->deviceName, "Desk camera");
    hub->disconnectAllCameras();
}

// The list holds the first of several DSLRs connected; a choice in it is taken all the same.
TEST_F(StopMotionPanelControlsTest, WithTwoDslrsConnectedEachListedCameraCanBeChosen)
{
    struct Row
    {
        const char* what;
        int entry;
        bool webcam;
    };
    const Row rows[] = {{"the webcam", 1, true}, {"the DSLR", 2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Order matters between the rounds: the panel leaves its hub, then the hub leaves the old
        // DSLR, and after that makeHub() can replace both.
        panel.reset();
        if (hub)
            hub->setCanon(nullptr);
        makeHub({panelCamera("Desk camera", "a")}, true);
        // Scripted before the panel is made, because the panel lists its cameras when it is first
        // shown.
        eds->cameras = {QStringLiteral("Canon EOS 90D"), QStringLiteral("Canon EOS R6")};
        makePanel(3, false);
        ASSERT_EQ(comboItems(panel->cameraListCombo),
                  QStringList({"- Select camera -", "Desk camera", "Canon EOS 90D"}));
        emit panel->cameraListCombo->activated(row.entry);
        // The two kinds exclude each other: with the webcam chosen no DSLR session is open, and
        // with the DSLR chosen the webcam is not in use.
        EXPECT_EQ(hub->usingWebcam(), row.webcam);
        EXPECT_EQ(canon->isSessionOpen(), !row.webcam);
        EXPECT_EQ(panel->cameraListCombo->currentIndex(), row.entry);
        hub->disconnectAllCameras();
    }
}

TEST_F(StopMotionPanelControlsTest, ADslrThatFailsToOpenShowsTheHubsMessageAndKeepsTheList)
{
    makeHub({panelCamera("Desk camera", "a")}, true);
    makePanel(3, false);
    const QStringList before = comboItems(panel->cameraListCombo);
    ASSERT_EQ(before.size(), 3);
    const QString problem = QStringLiteral("Another program is using the camera.");
    // The open fails with an error code, and the backend also gives a reason in words. The message
    // that reaches the user must be that text, since the code says nothing to them.
    eds->openResult = eds::kErrDeviceNotFound;
    eds->claimProblem = problem;
    auto& messages = vktest::userMessages();
    // The recorder is shared by the tests, so messages of earlier ones are dropped; otherwise
    // front() could be one of those.
    messages.shown.clear();

    emit panel->cameraListCombo->activated(2);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, problem);
    // A failed open must not shorten or refill the list, so the user can try again or pick the
    // webcam.
    EXPECT_EQ(comboItems(panel->cameraListCombo), before);
    EXPECT_FALSE(canon->isSessionOpen());
    hub->disconnectAllCameras();
}

// A camera system that asks the panel for another refresh while the panel enumerates it.
class ReentrantCameras : public SimulatedWebcamCapture
{
public:
    using SimulatedWebcamCapture::SimulatedWebcamCapture;
    // Calls back into the panel from inside its own enumeration, which is the moment when a second
    // refresh is hardest to handle. The flag is cleared before the call, so even a refresh that
    // ran nested would not call back again without end.
    QList<WebcamDevice> enumerateDevices() override
    {
        ++enumerations;
        if (reenter && panel) {
            reenter = false;
            panel->refreshCameraList(QStringLiteral("Side camera"));
        }
        return SimulatedWebcamCapture::enumerateDevices();
    }
    // Null until the test sets it, so the enumerations made while the panel is being built and
    // shown pass through as usual.
    StopMotionController* panel = nullptr;
    bool reenter = false;
    int enumerations = 0;
};

TEST_F(StopMotionPanelControlsTest, ARefreshAskedDuringARefreshRunsOnceMoreWithNoName)
{
    // makeHub() always makes a plain simulated capture, so this hub is put together by hand; the
    // fixture's sim stays null.
    auto backend = std::make_unique<ReentrantCameras>(std::vector<SimulatedWebcamDevice>{
        panelCamera("Desk camera", "a"), panelCamera("Side camera", "b")});
    ReentrantCameras* cameras = backend.get();
    hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
    makePanel(3, false);
    // Runs whatever showing the panel has put off, so that it does not count towards the
    // enumerations measured below.
    QCoreApplication::processEvents();

    cameras->panel = panel.get();
    cameras->reenter = true;
    // Counting starts from here, because showing the panel has already listed the devices.
    const int before = cameras->enumerations;
    panel->refreshCameraList(QStringLiteral("Side camera"));
    // Just one enumeration so far: the request made in the middle was noted and not run inside the
    // first, and the first still selects the camera it was asked for.
    EXPECT_EQ(cameras->enumerations - before, 1);
    EXPECT_EQ(panel->cameraListCombo->currentText(), "Side camera");

    // The request that was put off runs from the event loop, which brings the total to two and no
    // more.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(cameras->enumerations - before, 2);
    // The later refresh names no camera, so it lands on the first entry.
    EXPECT_EQ(panel->cameraListCombo->currentIndex(), 0);
}

TEST_F(StopMotionPanelControlsTest, ADslrWithoutSessionIsListedUnderItsNameWithoutOpeningIt)
{
    makeHub({}, true);
    makePanel(3, false);
    // Listing opens no session: a camera another program holds is not claimed for its name.
    EXPECT_EQ(eds->openCount, 0);
    // The name shown therefore comes from the device list, not from an open camera.
    EXPECT_FALSE(eds->sessionOpen);
    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_EQ(panel->cameraModelLabel->text(), "Canon EOS 90D");
    EXPECT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Canon EOS 90D"}));
    // Exposure and picture settings need an open session, so they stay disabled while the camera
    // is merely listed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             panel->shutterSpeedWheel, panel->isoWheel, panel->apertureWheel, panel->exposureScale,
             panel->whiteBalanceCombo, panel->kelvinSlider, panel->imageQualityCombo,
             panel->pictureStyleCombo})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(panel->cameraModeLabel->text().isEmpty());

    // Unplugged, then another camera: listed under its own name.
    eds->cameras.clear();
    panel->refreshCameraList(QString());
    // With no devices the list holds this single text in place of the prompt.
    EXPECT_EQ(comboItems(panel->cameraListCombo), QStringList{"No camera detected."});
    eds->cameras = {"Canon EOS R6"};
    panel->refreshCameraList(QString());
    EXPECT_EQ(eds->openCount, 0);
    EXPECT_EQ(panel->cameraModelLabel->text(), "Canon EOS R6");
    EXPECT_EQ(comboItems(panel->cameraListCombo),
              (QStringList{"- Select camera -", "Canon EOS R6"}));
}

// The DSLR in use: a refresh reads its name over the open session and leaves the session open.
// A project remembers the webcam that shot it. Opened while that webcam is not connected, a
// Refresh that finds no camera chooses nothing; when the webcam is connected and Refresh lists it,
// it is chosen again with its remembered size, and the list shows it chosen.
TEST_F(StopMotionPanelControlsTest, TheRememberedWebcamIsChosenWhenARefreshListsItAfterOneFoundNone)
{
    Director::resetInstance();
    Director& d = Director::instance();
    Layer captures;
    captures.role = 1;
    captures.frames[0].figures.push_back(Figure());
    d.layers.push_back(captures);

    makeHub({}, false);
    StopMotionSession& session = StopMotionSession::instance();
    // setHub() returns the hub it replaces. It is kept and put back at the end, because the
    // session outlives this test's hub and must not be left pointing at it.
    StopMotion* previousHub = session.setHub(hub.get());
    StopMotionCaptureOptions& options = session.captureOptions();
    // Opens the reading of a project before the camera element is handed over; the reader is first
    // moved onto <CameraInfo>, where readCameraInfoXml() begins.
    options.beginProjectRead();
    QXmlStreamReader reader(
        QStringLiteral("<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
                       "<CameraId>cam-desk</CameraId><CameraResolutionX>640</CameraResolutionX>"
                       "<CameraResolutionY>480</CameraResolutionY></CameraInfo>"));
    reader.readNextStartElement();
    options.readCameraInfoXml(reader);
    // If the element was not understood there is no remembered camera, and everything below would
    // fail for that reason alone.
    ASSERT_TRUE(options.cameraInfo.valid);
    session.setWorkspaceActive(true);
    makePanel(3, false);
    ASSERT_FALSE(hub->usingWebcam());
    ASSERT_EQ(comboItems(panel->cameraListCombo), QStringList{"No camera detected."});

    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The refresh found nothing, so nothing is chosen, but the remembered camera must survive it
    // for the next refresh.
    EXPECT_FALSE(hub->usingWebcam());

    // The other camera is put in first, so picking simply the first webcam listed would give
    // "cam-side" and fail.
    sim->devices().push_back(panelCamera("Side camera", "cam-side"));
    sim->devices().push_back(panelCamera("Desk camera", "cam-desk"));
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    // The choice may follow the refresh a few turns of the event loop later, so the test waits for
    // it, for at most two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub->usingWebcam(); }, 2000));
    EXPECT_EQ(hub->webcam()->deviceId, "cam-desk");
    // The camera offers 1280 x 720 as well, so this size comes from the project.
    EXPECT_EQ(QSize(hub->webcam()->width, hub->webcam()->height), QSize(640, 480));
    EXPECT_EQ(panel->cameraListCombo->currentText(), "Desk camera");

    // Undone in order: the cameras are released through the hub, the workspace is left, the
    // session gets its former hub back, and the layer added to the Director goes with its
    // instance.
    hub->disconnectAllCameras();
    session.setWorkspaceActive(false);
    session.setHub(previousHub);
    Director::resetInstance();
}

TEST_F(StopMotionPanelControlsTest, ARefreshLeavesTheDslrInUseOpen)
{
    makeHub({}, true);
    makePanel(3, false);
    emit panel->cameraListCombo->activated(1);
    ASSERT_TRUE(canon->isSessionOpen());
    const int opened = eds->openCount;
    // Renamed after the session was opened, so seeing the new name proves that the refresh asked
    // the camera again, while an unchanged openCount proves that it did so without reopening.
    eds->productName = "Canon EOS 90D (renamed)";
    panel->refreshCameraList(QString());
    EXPECT_TRUE(canon->isSessionOpen());
    EXPECT_TRUE(eds->sessionOpen);
    EXPECT_EQ(eds->openCount, opened);
    EXPECT_EQ(panel->cameraModelLabel->text(), "Canon EOS 90D (renamed)");
    // The mode and battery line stays, as after the choice.
    EXPECT_FALSE(panel->cameraStatusLabel->isHidden());
    EXPECT_TRUE(panel->cameraStatusLabel->text().startsWith("Mode: "));
    EXPECT_TRUE(panel->cameraStatusLabel->text().contains(" - Battery: "));

    // The Refresh button, as a person presses it.
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    EXPECT_TRUE(canon->isSessionOpen());
    EXPECT_FALSE(panel->cameraStatusLabel->isHidden());
    hub->disconnectAllCameras();
    // The status line goes with the camera in use and not with a refresh.
    EXPECT_TRUE(panel->cameraStatusLabel->isHidden());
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
    // Types the way a person does: click, select what is there, type over it and press Return. The
    // field then takes its usual path to the session, including whatever it does on a commit.
    auto type = [this](const char* text) {
        QTest::mouseClick(panel->cameraFrameEdit, Qt::LeftButton);
        panel->cameraFrameEdit->selectAll();
        QTest::keyClicks(panel->cameraFrameEdit, text);
        QTest::keyClick(panel->cameraFrameEdit, Qt::Key_Return);
    };
    QSignalSpy moved(&session, &StopMotionSession::cameraAtChanged);
    // Frame 1 in the field is frame 0 in the session, and one commit must move the camera once,
    // even though pressing Return can also end the editing.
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
    // A number below the first frame must not take the camera below 0, where it already stands, so
    // there is no move to announce.
    emit panel->cameraFrameEdit->valueChanged(-3.0, false);
    EXPECT_EQ(moved.count(), 0);
}

// From 1, one step forward gives 2, shown as "3". Four steps back from there need just two to
// reach 0; the other two must leave it at 0 and not go negative.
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
    // Halves go up: 2.5 gives 3, where rounding to the even number would give 2. The interval is
    // checked with 10 added, so 12.5 gives 13 and 19.49 gives 19.
    const Case cases[] = {{2.5, 3}, {2.4, 2}, {0.5, 1}, {9.49, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The slider's signal is emitted by hand so that the fraction reaches the handler exactly
        // as written.
        emit panel->captureReviewSlider->valueChanged(c.value, false);
        EXPECT_EQ(hub->reviewSeconds, c.seconds);
        emit panel->intervalSlider->valueChanged(c.value + 10, false);
        EXPECT_EQ(hub->intervalSeconds, c.seconds + 10);
    }
}

// The hub's two signals are emitted without a real series. The group and its slider are locked
// during the run and both must come back at its end, whatever the check box says, or the user
// could not set up the next series.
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

// A time lapse greys its group while it runs. Cameras dropped in the middle of it (the list's
// "- Select camera -", or a Refresh that no longer finds the camera) end it, and the group
// comes back: once a camera is chosen again, a new series can be set up and started.
TEST_F(StopMotionPanelControlsTest, DroppingTheCamerasMidRunGivesTheTimeLapseGroupBack)
{
    // The hub's live view and interval run on this clock, so the test moves time itself and does
    // not wait.
    ManualClock& clock = vktest::clock();
    enum class Drop { ChooseNoCamera, RefreshWithoutIt };
    for (Drop drop : {Drop::ChooseNoCamera, Drop::RefreshWithoutIt}) {
        SCOPED_TRACE(drop == Drop::ChooseNoCamera ? "no camera chosen" : "a refresh without it");
        SimulatedWebcamDevice desk = panelCamera("Desk camera", "a");
        // One solid colour, 64 x 36 pixels at four bytes each, which makes 256 bytes per row. The
        // webcam needs a first picture for live view to get going.
        desk.firstFrame =
            SimulatedWebcamFrame::bgra(64, 36, 64 * 4, [](int, int) { return 0xFF3060A0u; });
        makeHub({desk}, false);
        makePanel(3, false);
        // Used before and after the cameras are dropped, so the second series goes through the
        // same checks as the first. An ASSERT inside a lambda leaves the lambda only, not the
        // test.
        const auto startSeries = [&] {
            emit panel->cameraListCombo->activated(1);
            clock.advance(StopMotion::webcamLiveViewIntervalMs);
            ASSERT_EQ(hub->liveViewState, 2);
            ASSERT_TRUE(panel->intervalTimerGroup->isEnabled());
            QStyleOptionGroupBox option;
            option.initFrom(panel->intervalTimerGroup);
            option.subControls = QStyle::SC_GroupBoxCheckBox;
            option.text = panel->intervalTimerGroup->title();
            option.features = QStyleOptionFrame::None;
            // Only the check box in the group's title toggles the group, so its rectangle is asked
            // of the style. A real click there, unlike setChecked(), has no effect while the group
            // is disabled, which is the point being tested.
            const QRect box = panel->intervalTimerGroup->style()->subControlRect(
                QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox,
                panel->intervalTimerGroup);
            QTest::mouseClick(panel->intervalTimerGroup, Qt::LeftButton, {}, box.center());
            ASSERT_TRUE(panel->intervalTimerGroup->isChecked());
            ASSERT_TRUE(hub->intervalEnabled);
            hub->captureImage(); // the Capture button's request
            ASSERT_TRUE(hub->intervalRunning);
            EXPECT_FALSE(panel->intervalTimerGroup->isEnabled());
            EXPECT_FALSE(panel->intervalSlider->isEnabled());
        };
        startSeries();
        if (drop == Drop::ChooseNoCamera) {
            emit panel->cameraListCombo->activated(0);
        } else {
            // The device vanishes for one refresh, which must end the series, and returns for the
            // next, so that it is listed again when startSeries() picks entry 1.
            sim->devices().clear();
            QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
            QCoreApplication::processEvents();
            sim->devices().push_back(desk);
            QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(hub->intervalRunning);
        EXPECT_TRUE(panel->intervalTimerGroup->isEnabled());
        // The series is over and its switch is off too, so a single later capture does not start a
        // new one by surprise; startSeries() then has to switch it on again.
        EXPECT_FALSE(panel->intervalTimerGroup->isChecked());

        // The camera again, and a new series.
        startSeries();
        // Taken down from the top: cameras released, then the panel, then its hub. The next round
        // builds all of them anew.
        hub->disconnectAllCameras();
        panel.reset();
        hub.reset();
    }
}

// A project's review time is the one the slider shows and the one captures are held for: a
// file asking for more than the slider's 10 seconds is held to 10.
TEST_F(StopMotionPanelControlsTest, AProjectsReviewTimeIsTheOneTheSliderShows)
{
    makePanel();
    StopMotionSession& session = StopMotionSession::instance();
    // The session writes a project's options to the hub it knows, so this test's hub is put in for
    // the time being and the former one returned at the end.
    StopMotion* programHub = session.setHub(hub.get());
    for (const auto& [text, seconds] :
         {std::pair{"4", 4}, std::pair{"10", 10}, std::pair{"30", 10}}) {
        SCOPED_TRACE(text);
        QXmlStreamReader reader(QStringLiteral("<StopMotionOptions><ReviewTime>%1</ReviewTime>"
                                               "</StopMotionOptions>")
                                    .arg(QLatin1String(text)));
        reader.readNextStartElement();
        session.captureOptions().readStopMotionOptionsXml(reader);
        // The limit has to be applied to the value and not just to its display: with 30 in the
        // file, the hub must hold captures for 10 seconds, the same number the slider shows.
        EXPECT_EQ(hub->reviewSeconds, seconds);
        EXPECT_EQ(panel->captureReviewSlider->getValue(), double(seconds));
    }
    session.setHub(programHub);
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

// The text names the action and not the state: while live view runs the button offers to stop it.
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
    // Called directly, so the tools are there at once and need no wait for the panel to build them
    // itself.
    panel->populatePathToolBar();
    ASSERT_NE(panel->motionPathPanel->toolsToggleWidget(), nullptr);
    EXPECT_EQ(panel->motionPathPanel->toolsToggleWidget()->segmentCount(), 6);
}

// A document whose stop-motion content ends at a given frame, following the playhead.
class ContentEndDocument : public CaptureDocument
{
public:
    // The frame after the last one with content, so 10 means that the last key is on frame 9, and
    // 0 means that there is no content.
    int end = 0;
    int playhead = 0;
    QString projectPath() const override { return QString(); }
    int stopMotionContentEnd() const override { return end; }
    int playheadFrame() const override { return playhead; }
    // Remembers the frame, so that a test can see the playhead follow the camera.
    void movePlayheadTo(int frame) override { playhead = frame; }
    void clearFrameSelection() override {}
    void selectStopMotionLayer() override {}
    int openCaptureSlot(int) override { return 0; }
    // Refuses every capture, and the other calls do nothing or return 0: this document serves just
    // to answer where the content ends.
    bool commitCapture(const CaptureRecord&) override { return false; }
    int captureCount() override { return 0; }
    void refreshTimeline() override {}
};

TEST_F(StopMotionPanelControlsTest, JumpToEndPlacesTheCameraPastTheLastShotsHold)
{
    struct Case
    {
        const char* name;
        int contentEnd;
        const char* hold;
        int camera;
    };
    // Content ending at 10 has its last key on frame 9; held 3 frames it fills 9 to 11, so the
    // next capture goes on 12. Held 1 frame it fills only 9: the next goes on 10.
    const Case cases[] = {
        {"no content", 0, "3s", 0},
        {"held one frame", 10, "1s", 10},
        {"held three frames", 10, "3s", 12},
    };
    auto& session = StopMotionSession::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentEndDocument document;
        document.end = c.contentEnd;
        // The document is local to the round while the session is not, so the former one is kept
        // and put back before this one is destroyed.
        CaptureDocument* previous = session.document();
        session.setDocument(&document);
        // Starts at a frame that is none of the expected results, so a button that did nothing
        // would be noticed even in the case without content.
        session.setCameraAtAbs(4);
        makePanel();
        panel->captureFramesCombo->setCurrentIndex(panel->captureFramesCombo->findText(c.hold));

        QTest::mouseClick(panel->cameraFrameJumpEndButton, Qt::LeftButton);
        EXPECT_EQ(session.cameraAtAbs(), c.camera);
        EXPECT_EQ(document.playhead, c.camera);
        EXPECT_EQ(panel->cameraFrameEdit->text(), QString::number(c.camera + 1));
        // The panel goes before the document is exchanged, so it cannot react to the change.
        panel.reset();
        session.setDocument(previous);
    }
}

TEST_F(StopMotionPanelControlsTest, ACleanedSceneShowsTheSessionsCameraAgain)
{
    auto& session = StopMotionSession::instance();
    session.setCameraAtAbs(5);
    makePanel();
    ASSERT_EQ(panel->cameraFrameEdit->text(), "6");
    // The scene is replaced: its camera is back at the start without a word of its own.
    session.reset();
    // These two checks pin down the starting point: the session is already at 0 and the panel
    // still shows the old frame, because reset() announces nothing.
    ASSERT_EQ(session.cameraAtAbs(), 0);
    ASSERT_EQ(panel->cameraFrameEdit->text(), "6");

    QSignalSpy moved(&session, &StopMotionSession::cameraAtChanged);
    // The host's word about the new scene is what makes the panel read the frame from the session
    // again.
    StopMotionHost::instance().setSceneClean();
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");
    // Shown only: the camera is not placed again.
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(StopMotionPanelControlsTest, ShowingThePanelStartsTheDslrLibraryAndTheFrameInUse)
{
    makeHub({panelCamera("Desk camera", "a")}, false);
    makePanel(3, false);
    panel->hide();
    // A DSLR attached while the panel is away: its library starts when the panel shows.
    eds = new SimulatedEdsBackend;
    canon = std::make_unique<Canon>(std::unique_ptr<EdsBackend>(eds));
    hub->setCanon(canon.get());
    // Attaching a DSLR to the hub does not start its library by itself; the panel does that when
    // it is shown.
    ASSERT_EQ(eds->initializeCount, 0);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_EQ(eds->initializeCount, 1);
    EXPECT_FALSE(panel->noCameraFrame->isHidden());
    EXPECT_TRUE(panel->dslrSettingsFrame->isHidden());
    EXPECT_TRUE(panel->webcamSettingsFrame->isHidden());

    // The frames went out of step while the panel was away: showing it again puts the frame of
    // the device in use back, and starts the library no second time.
    struct Case
    {
        const char* name;
        int entry;
        bool webcam;
        bool dslr;
    };
    const Case cases[] = {{"webcam", 1, true, false}, {"DSLR", 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->refreshCameraList(QString());
        // In the second round the webcam is still in use when the DSLR is picked, so this also
        // covers changing from one kind to the other.
        emit panel->cameraListCombo->activated(c.entry);
        ASSERT_EQ(hub->usingWebcam(), c.webcam);
        ASSERT_EQ(canon->isSessionOpen(), c.dslr);
        panel->hide();
        // The frames are set exactly the wrong way round: the "no camera" frame shown, the frame
        // in use hidden and the other one visible. What is right after show() was therefore put
        // right by it.
        panel->noCameraFrame->show();
        panel->webcamSettingsFrame->setVisible(!c.webcam);
        panel->dslrSettingsFrame->setVisible(!c.dslr);
        panel->show();
        EXPECT_EQ(!panel->webcamSettingsFrame->isHidden(), c.webcam);
        EXPECT_EQ(!panel->dslrSettingsFrame->isHidden(), c.dslr);
        EXPECT_TRUE(panel->noCameraFrame->isHidden());
        EXPECT_EQ(!panel->resolutionCombo->isHidden(), c.webcam);
    }
    // The panel has been hidden and shown several times by now, and the count is still 1.
    EXPECT_EQ(eds->initializeCount, 1);
    hub->disconnectAllCameras();
}

// ---- webcam controls ----------------------------------------------------------------------------

using StopMotionPanelWebcamTest = PanelFixture;

// Recorded order is the point here: automatic focus off comes before the new value, so the camera
// is not still focusing by itself when the value arrives.
TEST_F(StopMotionPanelWebcamTest, MovingFocusTurnsAutofocusOffFirst)
{
    makePanel();
    webcam->flags = everyControl();
    webcam->automaticModes[WebcamProp::Focus] = true;
    webcam->ranges[WebcamProp::Focus] = span(0, 255, 1);
    // Reads flags, ranges, modes and values from the device into the controls. It has to be called
    // after they are scripted, since the panel was built before that.
    panel->getWebcamStatus();
    webcamCalls.clear();

    panel->webcamFocusSlider->setValue(40);
    EXPECT_EQ(webcamCalls, (QStringList{"auto 0 0", "value 0 40"}));
}

// Unlike focus, a move of the exposure slider sends the value alone. The range is negative, which
// also checks that the sign survives on the way to the device.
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

// The group stands for manual control, so its check box is the opposite of the device's mode:
// unchecked sends automatic on ("auto 6 1") and checked sends it off ("auto 6 0"). The slider is
// usable in manual mode only.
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

// The single step is the device's own step and the page step four of them, so a step of 5 pages by
// 20. For the ticks, 255 / 20 gives 12 and 100 / 20 gives 5, while 12 / 20 and 1 / 20 give 0 and
// are raised to 1.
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
        // A new panel for each range, so that the slider starts from the range it was built with
        // and not from the case before.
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
    // The lower bound is above the upper one, so the range is not usable and the slider keeps 0 to
    // 100. The value of 300 is still applied and ends at the slider's own limit.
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
    // The flags start switched off and each case turns on just the few it is about, so what shows
    // can be traced to them.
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
    // Exposure is shown in one of two forms: a device with an automatic mode gets the group, one
    // without gets the bare row with its label, never both. White balance with a value but no
    // automatic mode shows the group while its slider stays hidden.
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

// The colour type is applied to any webcam and does not depend on the device's controls, so it has
// to sit outside the part that is hidden here.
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

    // Starts at the size of the first entry, so that the change to 1280 x 720 can only come from
    // the choice.
    hub->webcam()->width = 640;
    hub->webcam()->height = 480;
    emit panel->resolutionCombo->textActivated(panel->resolutionCombo->itemText(1));
    EXPECT_EQ(hub->webcam()->width, 1280);
    EXPECT_EQ(hub->webcam()->height, 720);
}

// ---- lights and chroma key ----------------------------------------------------------------------

// The colour a button's swatch shows, read from the middle of its icon.
QColor swatchColourOf(const QPushButton* button)
{
    // The middle is taken from the image's real size, since on a scaled display the pixmap may
    // have more pixels than were asked for. The centre also keeps clear of a border around the
    // swatch.
    const QImage image = button->icon().pixmap(QSize(30, 20)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A window of one opaque colour to pick from.
class KeyColourPatch : public QWidget
{
public:
    // The colour can be changed after construction; the patch has to be repainted before a pick,
    // because the eyedropper is to find the new colour on the screen.
    explicit KeyColourPatch(const QColor& colour) : colour(colour) {}
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colour);
    }
};

// A press or release at a global point, delivered as the platform delivers it to the widget
// under the pointer.
void sendPickMouse(QWidget* receiver, QEvent::Type type, const QPoint& global)
{
    // The receiver wants local coordinates and a picker works in global ones, so the event carries
    // both. On a release the left button is named as the cause but is no longer among the buttons
    // held, as Qt reports it.
    const QPointF local = receiver->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

using StopMotionPanelLightTest = PanelFixture;

TEST_F(StopMotionPanelLightTest, TheKeyGroupStartsAsTheSessionHoldsIt)
{
    // Set before the panel exists, so the values have to be read at construction. None of them is
    // left at its default, which would look the same as a value that was not read.
    auto& options = StopMotionSession::instance().captureOptions();
    options.setChromaKeyEnabled(true);
    options.setChromaKeyColor(QColor(20, 40, 220));
    options.setChromaKeyTolerance(0.4);
    options.setChromaKeySoftness(0.3);
    makePanel();
    EXPECT_TRUE(panel->chromaKeyGroup->isChecked());
    EXPECT_EQ(panel->chromaKeyColor, QColor(20, 40, 220));
    EXPECT_EQ(swatchColourOf(panel->chromaKeyColorButton), QColor(20, 40, 220));
    EXPECT_DOUBLE_EQ(panel->chromaKeyToleranceSlider->getValue(), 0.4);
    EXPECT_DOUBLE_EQ(panel->chromaKeySoftnessSlider->getValue(), 0.3);
}

TEST_F(StopMotionPanelLightTest, KeySlidersShowTheSessionsDefaultsToTheHundredth)
{
    // A fresh session keys with tolerance 0.25 and softness 0.08.
    makePanel();
    EXPECT_DOUBLE_EQ(panel->chromaKeyToleranceSlider->getValue(), 0.25);
    EXPECT_DOUBLE_EQ(panel->chromaKeySoftnessSlider->getValue(), 0.08);
    // Two decimals are needed: with one, 0.08 would show as 0.1 and could be sent back as such.
    EXPECT_EQ(panel->chromaKeySoftnessSlider->lineEdit()->text(), "0.08");
}

TEST_F(StopMotionPanelLightTest, KeyControlsGoToTheSessionAndFollowIt)
{
    makePanel();
    auto& options = StopMotionSession::instance().captureOptions();
    panel->chromaKeyGroup->setChecked(true);
    EXPECT_TRUE(options.chromaKeyEnabled());
    // Sets the slider and announces it as a change by the user, which a plain set from the
    // session's side must not do.
    panel->chromaKeyToleranceSlider->setValueAndNotify(0.6);
    EXPECT_DOUBLE_EQ(options.chromaKeyParams().tolerance, 0.6);
    panel->chromaKeySoftnessSlider->setValueAndNotify(0.15);
    EXPECT_DOUBLE_EQ(options.chromaKeyParams().softness, 0.15);
    panel->chromaKeyGroup->setChecked(false);
    EXPECT_FALSE(options.chromaKeyEnabled());

    // Changed elsewhere (a project read, the line-up tools): the panel follows.
    options.setChromaKeyTolerance(0.7);
    options.setChromaKeyColor(QColor(250, 0, 250));
    options.setChromaKeyEnabled(true);
    EXPECT_DOUBLE_EQ(panel->chromaKeyToleranceSlider->getValue(), 0.7);
    EXPECT_EQ(swatchColourOf(panel->chromaKeyColorButton), QColor(250, 0, 250));
    EXPECT_TRUE(panel->chromaKeyGroup->isChecked());
}

// Two separate rules: a group is usable unless blackout is on, and the test button is usable when
// blackout or at least one screen is on. Blackout locks the groups but leaves their check marks,
// so "screen 3 under blackout" stays checked while disabled.
TEST_F(StopMotionPanelLightTest, BlackoutAndTheScreenGroupsDecideWhatIsUsable)
{
    struct Case
    {
        const char* name;
        bool blackout;
        bool screens[3];
        bool groupsEnabled;
        bool test;
    };
    const Case cases[] = {
        {"nothing on", false, {false, false, false}, true, false},
        {"blackout alone", true, {false, false, false}, false, true},
        {"screen 2", false, {false, true, false}, true, true},
        {"screen 3 under blackout", true, {false, false, true}, false, true},
        {"every screen", false, {true, true, true}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHub({}, false);
        makePanel();
        StopMotionLight* light = hub->light();
        // Set through the lights after the panel was built, so this checks the signals; the
        // start-up tests cover what is read at construction.
        light->setBlackCapture(c.blackout);
        for (int i = 0; i < 3; ++i)
            light->setScreenUseOverlay(i, c.screens[i]);
        const QGroupBox* groups[] = {panel->screen1Group, panel->screen2Group, panel->screen3Group};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(groups[i]->isEnabled(), c.groupsEnabled) << i;
            EXPECT_EQ(groups[i]->isChecked(), c.screens[i]) << i;
        }
        EXPECT_EQ(panel->blackScreenForCaptureCheck->isChecked(), c.blackout);
        EXPECT_EQ(panel->testLightsButton->isEnabled(), c.test);
    }
}

TEST_F(StopMotionPanelLightTest, ClickingBlackoutAndAScreenGoesThroughTheLights)
{
    makePanel();
    StopMotionLight* light = hub->light();
    // The page is brought to the front so that the clicks below land on controls that are really
    // shown.
    QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(3).center());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    // With nothing on, "Test" has nothing to show.
    EXPECT_FALSE(panel->testLightsButton->isEnabled());

    QTest::mouseClick(panel->blackScreenForCaptureCheck, Qt::LeftButton, {},
                      panel->blackScreenForCaptureCheck->rect().center());
    EXPECT_TRUE(light->blackCapture());
    EXPECT_FALSE(panel->screen1Group->isEnabled());
    EXPECT_TRUE(panel->testLightsButton->isEnabled());

    QTest::mouseClick(panel->blackScreenForCaptureCheck, Qt::LeftButton, {},
                      panel->blackScreenForCaptureCheck->rect().center());
    EXPECT_FALSE(light->blackCapture());
    EXPECT_TRUE(panel->screen1Group->isEnabled());
    EXPECT_FALSE(panel->testLightsButton->isEnabled());

    // The group's title check box.
    panel->screen1Group->setChecked(true);
    EXPECT_TRUE(light->screenUsesOverlay(0));
    EXPECT_TRUE(panel->testLightsButton->isEnabled());
}

TEST_F(StopMotionPanelLightTest, AScreenShowingTheSceneHasNoColourToChoose)
{
    makePanel();
    StopMotionLight* light = hub->light();
    QPushButton* buttons[] = {panel->screen1ColorButton, panel->screen2ColorButton,
                              panel->screen3ColorButton};
    QGroupBox* groups[] = {panel->screen1Group, panel->screen2Group, panel->screen3Group};
    // All three are switched on first, so a disabled colour button further down can only be due to
    // the scene being shown.
    for (int i = 0; i < 3; ++i)
        light->setScreenUseOverlay(i, true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        light->setShowSceneOn(i, true);
        // The other two buttons are checked as well: a scene on one screen must not grey the
        // colour of another.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(buttons[j]->isEnabled(), j != i) << j;
        // Turning the screen off and on again keeps the button greyed while the scene shows.
        light->setScreenUseOverlay(i, false);
        light->setScreenUseOverlay(i, true);
        EXPECT_FALSE(buttons[i]->isEnabled());
        // With the screen on and the scene gone, there is a colour to choose again.
        light->setShowSceneOn(i, false);
        EXPECT_TRUE(buttons[i]->isEnabled());

        // The scene ends while the screen is off: the button follows its group again.
        light->setShowSceneOn(i, true);
        // The button needs both conditions: its group checked and no scene on the screen. Ending
        // the scene while the screen is off must therefore leave it disabled, and checking the
        // group then enables it.
        light->setScreenUseOverlay(i, false);
        light->setShowSceneOn(i, false);
        EXPECT_FALSE(buttons[i]->isEnabled());
        groups[i]->setChecked(true);
        EXPECT_TRUE(buttons[i]->isEnabled());
    }
}

TEST_F(StopMotionPanelLightTest, AHalfTransparentPickReachesTheLightOpaque)
{
    makePanel();
    QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(3).center());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    StopMotionLight* light = hub->light();
    // Pointers to members, because a popup is created by the first click on its button; a pointer
    // copied into the table now would stay null.
    struct Screen
    {
        QPushButton* button;
        ColorPickerPopup* StopMotionController::*popup;
        QColor StopMotionController::*colour;
    };
    const Screen screens[] = {
        {panel->screen1ColorButton, &StopMotionController::screen1ColorPopup,
         &StopMotionController::screen1Color},
        {panel->screen2ColorButton, &StopMotionController::screen2ColorPopup,
         &StopMotionController::screen2Color},
        {panel->screen3ColorButton, &StopMotionController::screen3ColorPopup,
         &StopMotionController::screen3Color},
    };
    // Alpha 128 must arrive as 255: what lights a screen is opaque, so the light gets the same
    // colour without the transparency.
    const QColor translucent(200, 40, 10, 128);
    const QColor sent(200, 40, 10, 255);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Screen& s = screens[i];
        // A screen's colour is chosen while the screen is on.
        light->setScreenUseOverlay(i, true);
        QTest::mouseClick(s.button, Qt::LeftButton);
        ColorPickerPopup* popup = panel.get()->*s.popup;
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        // The swatch waits for the light's word, not for the pick.
        light->blockSignals(true);
        // While the light's signals are blocked it takes the colour but cannot announce it. The
        // swatch must still show the old colour, which proves that the panel does not paint it
        // from the pick itself.
        popup->setStopColor(0, translucent, true);
        light->blockSignals(false);
        EXPECT_EQ(light->screenColor(i), sent);
        EXPECT_NE(swatchColourOf(s.button), sent);

        // Setting the same colour again, now with signals on, makes the light announce it, and the
        // panel catches up.
        light->setScreenColor(i, light->screenColor(i));
        EXPECT_EQ(panel.get()->*s.colour, sent);
        EXPECT_EQ(swatchColourOf(s.button), sent);
        popup->hide();

        // The next click opens the same popup again.
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(panel.get()->*s.popup, popup);
        EXPECT_TRUE(popup->isVisible());
        popup->hide();
    }
}

TEST_F(StopMotionPanelLightTest, AScreensPopupOpensOnTheColourItLights)
{
    makeHub({}, false);
    StopMotionLight* light = hub->light();
    // Screen 2 was given a colour before the panel existed; the others light black.
    light->setScreen2Color(QColor(250, 120, 0));
    makePanel();
    QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(3).center());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    const std::pair<QPushButton*, QColor> screens[] = {
        {panel->screen1ColorButton, QColor(0, 0, 0)},
        {panel->screen2ColorButton, QColor(250, 120, 0)},
        {panel->screen3ColorButton, QColor(0, 0, 0)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& [button, colour] = screens[i];
        EXPECT_EQ(swatchColourOf(button), colour);
        // The colour button can be clicked only while its screen is on.
        light->setScreenUseOverlay(i, true);
        QTest::mouseClick(button, Qt::LeftButton);
        auto popups = panel->findChildren<ColorPickerPopup*>();
        // Popups are made on the first click, so their number grows by one per round, and the
        // newest is the last child found.
        ASSERT_EQ(popups.size(), i + 1);
        ColorPickerPopup* popup = popups.back();
        EXPECT_TRUE(popup->isVisible());
        // The popup must open on the colour the light holds, also when that was set before the
        // panel existed, or the first change would start from a wrong colour.
        EXPECT_EQ(popup->fillPaint().gradient.primaryColor(), colour);
        popup->hide();
    }
}

TEST_F(StopMotionPanelLightTest, TheEyedropperAndTheKeyButtonShareOnePopup)
{
    makePanel();
    // Moved aside so that the panel does not cover the patch, which lies near the left edge of the
    // screen.
    panel->move(500, 0);
    QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(2).center());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    KeyColourPatch patch(QColor(30, 200, 60));
    patch.setGeometry(20, 20, 100, 100);
    patch.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&patch));
    auto& options = StopMotionSession::instance().captureOptions();
    // The key's controls are usable while it is on.
    panel->chromaKeyGroup->setChecked(true);

    // The session ignores a colour it already holds, so a pick delivered twice would look like
    // one. Each time a pick reaches the session it is moved on to another colour at once: a
    // second delivery of the same pick then shows as a second change to the picked colour.
    const QColor away(1, 2, 3);
    std::vector<QColor> reached;
    // The connection hangs on this object. It is declared after the list and destroyed before it,
    // so the session, which lives on, cannot call a handler whose variables are gone.
    QObject watcher;
    QObject::connect(&options, &StopMotionCaptureOptions::chromaKeySettingsChanged, &watcher, [&] {
        const QColor now = options.chromaKeyParams().color;
        // Setting the other colour below raises this same signal again from inside the handler;
        // this return ends the round trip and keeps that colour out of the list.
        if (now == away)
            return;
        reached.push_back(now);
        options.setChromaKeyColor(away);
    });

    // Picks from the screen without opening the popup: the popup object exists and runs the
    // eyedropper but stays hidden. The press and release at the patch's centre finish the pick.
    const auto pickWithEyedropper = [&](const QColor& colour) {
        patch.colour = colour;
        patch.repaint();
        QTest::mouseClick(panel->chromaKeyEyeDropperButton, Qt::LeftButton);
        ColorPickerPopup* popup = panel->chromaKeyColorPopup;
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isStandaloneEyeDropperActive());
        EXPECT_FALSE(popup->isVisible());
        const QPoint at = patch.mapToGlobal(patch.rect().center());
        sendPickMouse(&patch, QEvent::MouseButtonPress, at);
        sendPickMouse(&patch, QEvent::MouseButtonRelease, at);
        EXPECT_FALSE(popup->isStandaloneEyeDropperActive());
    };
    // Picks in the open popup. The popup is hidden again afterwards, so the next eyedropper pick
    // starts from a hidden one.
    const auto pickInPopup = [&](const QColor& colour) {
        QTest::mouseClick(panel->chromaKeyColorButton, Qt::LeftButton);
        ColorPickerPopup* popup = panel->chromaKeyColorPopup;
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        popup->setStopColor(0, colour, true);
        popup->hide();
    };

    pickWithEyedropper(QColor(30, 200, 60));
    ColorPickerPopup* popup = panel->chromaKeyColorPopup;
    // One entry for one pick. If the popup had been connected once per button, the pick would be
    // delivered twice and stand here twice.
    EXPECT_EQ(reached, (std::vector<QColor>{QColor(30, 200, 60)}));
    pickInPopup(QColor(90, 10, 250, 128));
    EXPECT_EQ(panel->chromaKeyColorPopup, popup);
    // Made opaque on its way.
    EXPECT_EQ(reached, (std::vector<QColor>{QColor(30, 200, 60), QColor(90, 10, 250)}));

    // Both buttons used: a new colour from each still arrives once.
    pickWithEyedropper(QColor(200, 120, 40));
    pickInPopup(QColor(10, 160, 170));
    EXPECT_EQ(reached, (std::vector<QColor>{QColor(30, 200, 60), QColor(90, 10, 250),
                                            QColor(200, 120, 40), QColor(10, 160, 170)}));
    EXPECT_EQ(panel->chromaKeyColorPopup, popup);
    // Both buttons have been used twice and there is still a single popup, so its signals are
    // connected a single time.
    EXPECT_EQ(panel->findChildren<ColorPickerPopup*>().size(), 1);
    // The swatch shows what the session holds.
    EXPECT_EQ(swatchColourOf(panel->chromaKeyColorButton), away);
}

TEST_F(StopMotionPanelLightTest, TestShowsTheLightsUntilTwoSecondsAfterTheLastPress)
{
    makePanel();
    StopMotionLight* light = hub->light();
    panel->screen1Group->setChecked(true);
    ASSERT_TRUE(panel->testLightsButton->isEnabled());

    QTest::mouseClick(panel->testLightsButton, Qt::LeftButton);
    EXPECT_TRUE(light->overlaysShown());
    ASSERT_TRUE(panel->testLightsTimer->isActive());
    EXPECT_TRUE(panel->testLightsTimer->isSingleShot());
    EXPECT_EQ(panel->testLightsTimer->interval(), 2000);

    // Long enough to tell a restarted timer from one that runs on: without a restart about 1600 ms
    // would be left, with it nearly 2000, and the check below asks for more than 1800.
    QTest::qWait(400);
    QTest::mouseClick(panel->testLightsButton, Qt::LeftButton);
    EXPECT_GT(panel->testLightsTimer->remainingTime(), 1800);
    EXPECT_TRUE(light->overlaysShown());
    // Waits for the real timer, with room to spare beyond its two seconds.
    EXPECT_TRUE(QTest::qWaitFor([light] { return !light->overlaysShown(); }, 4000));
}

// A screen switched off between two presses: its window, up since the first press, closes with
// the others when the test ends.
TEST_F(StopMotionPanelLightTest, ASecondTestPressLeavesNoWindowOfAScreenSwitchedOffUp)
{
    makePanel();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Two halves of the one primary screen are passed off as two screens, so the test runs on a
    // machine with a single display.
    auto set = std::make_unique<StopMotionLightWindowSet>([screen] {
        return QList<StopMotionLightWindowSet::Screen>{{screen, QRect(0, 0, 800, 600)},
                                                       {screen, QRect(800, 0, 800, 600)}};
    });
    // Taken before the set is moved into the light, which owns it from then on; the pointer is
    // good until setWindows() replaces the set.
    StopMotionLightWindowSet* windows = set.get();
    StopMotionLight* light = hub->light();
    light->setWindows(std::move(set));
    panel->screen1Group->setChecked(true);
    panel->screen2Group->setChecked(true);

    QTest::mouseClick(panel->testLightsButton, Qt::LeftButton);
    ASSERT_TRUE(windows->window(1) && windows->window(1)->isVisible());
    // Switched off while its window is still up from the first press. The second press must take
    // that window down and keep the other, since a press that merely showed the active screens
    // would leave it standing.
    panel->screen2Group->setChecked(false);
    QTest::mouseClick(panel->testLightsButton, Qt::LeftButton);
    EXPECT_FALSE(windows->window(1)->isVisible());
    EXPECT_TRUE(windows->window(0)->isVisible());

    EXPECT_TRUE(QTest::qWaitFor([light] { return !light->overlaysShown(); }, 4000));
    for (int i : {0, 1})
        EXPECT_FALSE(windows->window(i)->isVisible()) << i;
    // Drops the window set, and windows with it, while the light is still there and the checks are
    // done.
    light->setWindows(nullptr);
}

// ---- nothing echoed back ------------------------------------------------------------------------

using StopMotionPanelEchoTest = PanelFixture;

// Runs a table of changes made by the owners. For a row, the change is announced once, the panel
// must show it, and neither the owner's signal nor the webcam's record may show an answer from the
// panel. An echo could start a loop between the two or overwrite a newer value. The rows share one
// panel and build on each other's state.
TEST_F(StopMotionPanelEchoTest, NothingWrittenFromTheOwnersIsSentBack)
{
    makeHub({panelCamera("Desk camera", "a")}, false);
    makePanel();
    auto& host = StopMotionHost::instance();
    auto& session = StopMotionSession::instance();
    // Gives the list two entries, so that the row which selects resolution 1 has something to
    // select.
    hub->webcam()->resolutions = {QSize(640, 480), QSize(1280, 720)};
    emit hub->webcamResolutionsChanged();

    struct Row
    {
        const char* name;
        QObject* owner;
        // The signals are given in string form, so that signals of different classes and argument
        // types fit into one table. A misspelled one is not found by the compiler but at run time.
        const char* signal;
        std::function<void()> announce;
        std::function<bool()> shown;
        // The control written, when the owner ignores a value it already holds: the control
        // itself must stay silent.
        QObject* control = nullptr;
        const char* controlSignal = nullptr;
    };
    // Plain pointers and references for the lambdas in the table, all of them to objects that
    // outlive it.
    StopMotionLight* light = hub->light();
    StopMotionCaptureOptions& key = session.captureOptions();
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
         [p] { return p->captureFramesCombo->currentIndex() == 3; }, p->captureFramesCombo,
         SIGNAL(currentIndexChanged(int))},
        {"webcam state", p, SIGNAL(controlsTabChanged(int)),
         [p, cam] {
             // The device is changed first and read by the panel afterwards. Every value differs
             // from 0, so a control that was not written can be told from one that was.
             cam->flags = everyControl();
             cam->flags.exposureAuto = true;
             cam->ranges[WebcamProp::Focus] = span(0, 255, 1);
             cam->ranges[WebcamProp::WhiteBalance] = span(2800, 6500, 10);
             cam->values = {{WebcamProp::Focus, 90},          {WebcamProp::Exposure, -4},
                            {WebcamProp::Brightness, 10},     {WebcamProp::Contrast, 20},
                            {WebcamProp::Gain, 30},           {WebcamProp::Saturation, 40},
                            {WebcamProp::WhiteBalance, 5000}, {WebcamProp::Sharpness, 60},
                            {WebcamProp::Backlight, 1}};
             // Focus and white balance are manual and exposure is automatic, so the three "manual"
             // groups must not all end up the same: two are checked and one is not.
             cam->automaticModes = {{WebcamProp::Focus, false},
                                    {WebcamProp::Exposure, true},
                                    {WebcamProp::WhiteBalance, false}};
             p->getWebcamStatus();
             // Reading the webcam has no owner's signal to count, so the row emits one of the
             // panel's own to meet the common rule of one. What matters for this row is that the
             // record of webcam calls stays empty.
             emit p->controlsTabChanged(0);
         },
         [p] {
             return p->webcamFocusSlider->value() == 90 && p->webcamGainSlider->value() == 30 &&
                    p->webcamSharpnessSlider->value() == 60 &&
                    p->webcamWhiteBalanceSlider->value() == 5000 &&
                    p->backlightCheck->isChecked() && p->manualFocusGroup->isChecked() &&
                    !p->manualExposureGroup->isChecked() && p->manualWhiteBalanceGroup->isChecked();
         }},
        {"screen 1 on", light, SIGNAL(screen1OverlayChanged(bool)),
         [light] { light->setScreen1UseOverlay(true); },
         [p] { return p->screen1Group->isChecked() && p->testLightsButton->isEnabled(); },
         p->screen1Group, SIGNAL(toggled(bool))},
        {"screen 2 on", light, SIGNAL(screen2OverlayChanged(bool)),
         [light] { light->setScreen2UseOverlay(true); },
         [p] { return p->screen2Group->isChecked(); }, p->screen2Group, SIGNAL(toggled(bool))},
        {"screen 3 on", light, SIGNAL(screen3OverlayChanged(bool)),
         [light] { light->setScreen3UseOverlay(true); },
         [p] { return p->screen3Group->isChecked(); }, p->screen3Group, SIGNAL(toggled(bool))},
        {"screen 2 colour", light, SIGNAL(screen2ColorChanged(QColor)),
         [light] { light->setScreen2Color(QColor(10, 20, 30)); },
         [p] { return p->screen2Color == QColor(10, 20, 30); }},
        {"scene on screen 3", light, SIGNAL(showSceneOn3Changed(bool)),
         [light] { light->setShowSceneOn3(true); },
         [p] { return !p->screen3ColorButton->isEnabled(); }},
        {"blackout", light, SIGNAL(blackCaptureSignal(bool)),
         [light] { light->setBlackCapture(true); },
         [p] {
             return p->blackScreenForCaptureCheck->isChecked() && !p->screen1Group->isEnabled();
         },
         p->blackScreenForCaptureCheck, SIGNAL(stateChanged(int))},
        {"key on", &key, SIGNAL(chromaKeySettingsChanged()),
         [&key] { key.setChromaKeyEnabled(true); }, [p] { return p->chromaKeyGroup->isChecked(); },
         p->chromaKeyGroup, SIGNAL(toggled(bool))},
        {"key tolerance", &key, SIGNAL(chromaKeySettingsChanged()),
         [&key] { key.setChromaKeyTolerance(0.61); },
         [p] { return p->chromaKeyToleranceSlider->getValue() == 0.61; },
         p->chromaKeyToleranceSlider, SIGNAL(valueChanged(double, bool))},
        {"key softness", &key, SIGNAL(chromaKeySettingsChanged()),
         [&key] { key.setChromaKeySoftness(0.33); },
         [p] { return p->chromaKeySoftnessSlider->getValue() == 0.33; }, p->chromaKeySoftnessSlider,
         SIGNAL(valueChanged(double, bool))},
        {"key colour", &key, SIGNAL(chromaKeySettingsChanged()),
         [&key] { key.setChromaKeyColor(QColor(5, 6, 250)); },
         [p] { return p->chromaKeyColor == QColor(5, 6, 250); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied per row, so that a call found afterwards belongs to this row.
        webcamCalls.clear();
        QSignalSpy spy(row.owner, row.signal);
        std::unique_ptr<QSignalSpy> controlSpy;
        // Watched only where the row names a control: there the owner would swallow an echo of the
        // value it already holds, and the count on the owner's signal could not reveal it.
        if (row.control)
            controlSpy = std::make_unique<QSignalSpy>(row.control, row.controlSignal);
        row.announce();
        if (controlSpy) {
            EXPECT_EQ(controlSpy->count(), 0);
        }
        // Checked without turning the event loop, so the panel has to follow within the
        // announcement itself.
        EXPECT_TRUE(row.shown());
        // Once from the owner, never again from the panel's answer.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(webcamCalls.isEmpty()) << webcamCalls.join(", ").toStdString();
        // The webcam's size must stay put through the whole table; a list that was being filled or
        // set and reported its entry back as a choice could change it.
        EXPECT_EQ(h->webcam()->width, 1280);
    }
}

} // namespace
