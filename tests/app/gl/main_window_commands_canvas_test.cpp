/*
 * Builds a real MainWindow, fires its canvas, view and timeline commands by id, and compares what
 * follows in the action's check, the Director singleton, the stored preferences and the visible
 * widgets. One table of expected rows serves both the registration test and the key test. The
 * window comes first in a test, since the commands are looked up through the registry once it
 * exists; preferences that should shape its initial state have to be stored even earlier. Tests
 * that send keys or ask about widget visibility also show and activate the window.
 */
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/morphs_panel.h"
#include "panels/properties.h"
#include "panels/shortcut_store.h"
#include "seams/recording_user_messages.h"
#include "timeline/timeline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

namespace {

using C = ShortcutCategory;
using cmdtest::command;
using cmdtest::CommandRow;

// Checks as in a fresh store, whose seeded preferences turn the middle dots, the dot handles
// and the advanced timeline on; the dot sizes, off the window, keep the toolkit's auto-repeat.
constexpr CommandRow kCanvasRows[] = {
    {"cancel", C::Editing, "Esc"},
    {"move_backward", C::Editing, "Ctrl+Shift+B"},
    {"bring_forward", C::Editing, "Ctrl+Shift+F"},
    {"move_back", C::Editing, "Shift+B"},
    {"bring_front", C::Editing, "Shift+F"},
    {"center_figure", C::Editing, "Shift+C"},
    {"toggle_middle_dots", C::Drawing, "F8", true, true, true},
    {"show_dot_handles", C::View, "`", true, true, true},
    {"dot_handles_normal", C::View, "", false, true, true, true},
    {"dot_handles_half", C::View, "", false, true, false, true},
    {"dot_handles_tiny", C::View, "", false, true, false, true},
    {"toggle_fill", C::Drawing},
    {"toggle_static", C::Drawing},
    {"toggle_anchor", C::Drawing, "Alt+A"},
    {"advanced_timeline", C::Playback, "Alt+X", true, true, true},
    {"hide_panels", C::View, "Ctrl+F", true, true},
    {"actual_size", C::Editing},
    {"reset_scale", C::Editing, "0"},
    {"scale_down", C::Editing, "-"},
    {"scale_up", C::Editing, "+"},
    {"raise_fill_alpha", C::Editing, "Alt+]"},
    {"lower_fill_alpha", C::Editing, "Alt+["},
    {"raise_alpha", C::Editing},
    {"lower_alpha", C::Editing},
    // Greyed, with its key, while no page of the properties panel shows the gradient groups.
    {"gradient", C::Editing, "Shift+E", true, false, false, false, false},
    {"color", C::Editing, "Alt+C"},
    {"toggle_draw_eraser", C::Drawing},
};

// Seeds preferences for a window that is still to be built. It has to run before the MainWindow
// constructor, because the test that uses it checks the state the window has straight after
// construction. An empty hash writes no key and so leaves a fresh store fresh.
void storeSettings(const QVariantHash& values)
{
    // Format, scope, organisation and application name together select the file. They must match
    // the store that the preferences test clears after each case, or seeded values would outlive
    // their case.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                    QStringLiteral("Vellumkin"));
    for (auto it = values.begin(); it != values.end(); ++it)
        store.setValue(it.key(), it.value());
    // Pushes the values to the file at this point, without waiting for the event loop or the
    // destructor.
    store.sync();
}

// Looks the action up again on each call, so it reads the check as it is now and holds no pointer
// from one window to the next in the tests that build several.
bool isChecked(const char* id)
{
    return command(id)->isChecked();
}

} // namespace

// Besides the table's own order, this pins where the block begins: "cancel" must come right after
// "pan_tool", so with "pan_tool" at index 11 it has to be at 12.
TEST(CanvasCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kCanvasRows);
    const QList<QAction*> all = Commands::instance().allActions();
    EXPECT_EQ(all.indexOf(command("cancel")), all.indexOf(command("pan_tool")) + 1);
    // The list comparison covers order as well as content: Plus is the primary key and Equal the
    // second. The table row and the factory defaults name just "+", so the extra key is checked
    // nowhere else here.
    EXPECT_EQ(command("scale_up")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}));
    EXPECT_EQ(ShortcutStore::factoryDefaults().value(QStringLiteral("scale_up")),
              QStringLiteral("+"));
}

TEST(CanvasCommands, EveryKeyReachesItsCommand)
{
    MainWindow window;
    // Qt delivers window shortcuts to the active window, so without this step the key presses
    // below would prove nothing. The assertion ends the test if activation fails.
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kCanvasRows);
}

// Runs each case as a full start-up: seed the store, build the window, read the checks, destroy
// the window, empty the store. The stored dot size 2 must give normal false, half false and tiny
// true, and a stored hide_panels must also hide the chrome itself, not merely tick its command.
TEST(CanvasCommands, InitialChecksComeFromTheStoredPreferences)
{
    struct Case
    {
        const char* name;
        QVariantHash stored;
        // Expected checks, in the order the assertions below read them. Exactly one of normal,
        // half and tiny is true in every case, as the sizes are one exclusive choice.
        bool middleDots, showDots, normal, half, tiny, advanced, hidePanels;
    };
    const Case cases[] = {
        {"seeded defaults", {}, true, true, true, false, false, true, false},
        {"tiny dots, everything else turned round",
         {{"viewer/drawmiddledots", false},
          {"viewer/showdots", false},
          {"viewer/dotdisplaymode", 2},
          {"timeline/advancedmode", false},
          {"ui/hide_panels", true}},
         false,
         false,
         false,
         false,
         true,
         false,
         true},
        // The canvas holds a stored size to 0..2 and draws 5 as tiny: the menu checks the same.
        {"a dot size out of range checks the size the canvas draws",
         {{"viewer/dotdisplaymode", 5}},
         true,
         true,
         false,
         false,
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSettings(c.stored);
        {
            // The inner block destroys the window before the store is cleared, so anything it
            // might write while going away cannot leak into the next case.
            MainWindow window;
            EXPECT_EQ(isChecked("toggle_middle_dots"), c.middleDots);
            EXPECT_EQ(isChecked("show_dot_handles"), c.showDots);
            EXPECT_EQ(isChecked("dot_handles_normal"), c.normal);
            EXPECT_EQ(isChecked("dot_handles_half"), c.half);
            EXPECT_EQ(isChecked("dot_handles_tiny"), c.tiny);
            EXPECT_EQ(isChecked("advanced_timeline"), c.advanced);
            EXPECT_EQ(isChecked("hide_panels"), c.hidePanels);
            EXPECT_EQ(window.isUiChromeHidden(), c.hidePanels);
        }
        // The next case starts from a fresh store.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                        QStringLiteral("Vellumkin"));
        store.clear();
        store.sync();
    }
}

TEST(CanvasCommands, ADotSizeSetsTheModeAndTheDotHandlesIcon)
{
    MainWindow window;
    Director& director = Director::instance();
    // Taken before the trigger, because the test can tell only that the icon was replaced:
    // cacheKey identifies an icon's contents, and says nothing about which picture it shows.
    const qint64 normalIcon = command("show_dot_handles")->icon().cacheKey();

    command("dot_handles_half")->trigger();

    EXPECT_EQ(director.dotDisplayMode, 1);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("viewer/dotdisplaymode")), 1);
    EXPECT_TRUE(isChecked("dot_handles_half"));
    EXPECT_FALSE(isChecked("dot_handles_normal"));
    EXPECT_FALSE(isChecked("dot_handles_tiny"));
    EXPECT_NE(command("show_dot_handles")->icon().cacheKey(), normalIcon);
}

// Covers the path opposite to a click: the Director changes first and the menu follows. The check
// must move to tiny and the value 2 must be stored, yet neither signal may fire, since a command
// run by its own update would set the mode a second time.
TEST(CanvasCommands, SettingTheModeFromTheDirectorChecksTheSizeWithoutRunningIt)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* tiny = command("dot_handles_tiny");
    // A spy counts emissions from its construction onwards, so both have to exist before
    // setDotDisplayMode is called.
    QSignalSpy toggled(tiny, &QAction::toggled);
    QSignalSpy triggered(tiny, &QAction::triggered);

    director.setDotDisplayMode(2);

    EXPECT_TRUE(tiny->isChecked());
    EXPECT_FALSE(isChecked("dot_handles_normal"));
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("viewer/dotdisplaymode")), 2);

    // The sizes stay one exclusive choice for the clicks that follow.
    command("dot_handles_tiny")->trigger();
    // Choosing the size that is already checked must keep it checked and the mode at 2. A plain
    // checkable action would untick itself here and leave no size chosen.
    EXPECT_TRUE(tiny->isChecked());
    EXPECT_EQ(director.dotDisplayMode, 2);
    command("dot_handles_half")->trigger();
    EXPECT_TRUE(isChecked("dot_handles_half"));
    EXPECT_FALSE(tiny->isChecked());
    EXPECT_FALSE(isChecked("dot_handles_normal"));
    EXPECT_EQ(director.dotDisplayMode, 1);
}

// Drives the setting from both ends. With on = true, the command brings the Director and the store
// to true, the Director then takes them to false and back to true, and the action's check has to
// follow both times. The sequence true, false, true covers a change in either direction.
TEST(CanvasCommands, HighQualityKeepsItsCommandInStep)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* highQuality = command("high_quality");
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        // Through the command, as the backslash key does, and straight from the Director.
        if (highQuality->isChecked() != on)
            highQuality->trigger();
        EXPECT_EQ(director.highQuality, on);
        EXPECT_EQ(window.getSettingValueBool(QStringLiteral("viewer/highquality")), on);
        // Despite its name, toggleHighQuality is given the state wanted, so the expected check
        // equals the argument passed.
        director.toggleHighQuality(!on);
        EXPECT_EQ(highQuality->isChecked(), !on);
        EXPECT_EQ(window.getSettingValueBool(QStringLiteral("viewer/highquality")), !on);
        director.toggleHighQuality(on);
        EXPECT_EQ(highQuality->isChecked(), on);
    }
}

TEST(CanvasCommands, DotTogglesStoreTheirOption)
{
    struct Case
    {
        const char* id;
        const char* key;
        // A pointer to member lets one loop read a different Director flag per row, through
        // director.*c.option.
        bool Director::*option;
    };
    const Case cases[] = {
        {"toggle_middle_dots", "viewer/drawmiddledots", &Director::drawMiddleDots},
        {"show_dot_handles", "viewer/showdots", &Director::showDots},
    };
    MainWindow window;
    Director& director = Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = command(c.id);
        // The first trigger is expected to switch the option off, so the test depends on the
        // seeded preferences having both options on. The second trigger brings it back on.
        ASSERT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(director.*c.option);
        EXPECT_FALSE(window.getSettingValueBool(QString::fromLatin1(c.key)));
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(director.*c.option);
        EXPECT_TRUE(window.getSettingValueBool(QString::fromLatin1(c.key)));
    }
}

// Cancel must act on every press. Were it checkable, its state would alternate between presses, so
// the check is read after each of the two rounds.
TEST(CanvasCommands, CancelRunsEveryTimeAndNeverHoldsACheck)
{
    MainWindow window;
    QAction* cancel = command("cancel");
    QSignalSpy triggered(cancel, &QAction::triggered);
    Director& director = Director::instance();
    command("fill_tool")->trigger();
    // The pending fill belongs to the fill tool, which currentTool holds as 5; the test stops here
    // if the tool was not taken up.
    ASSERT_EQ(director.currentTool, 5);
    for (int press = 1; press <= 2; ++press) {
        // A fill begun on the canvas: each cancel drops it.
        director.pendingFillActive = true;
        // Three entries give cancel something to remove; with an empty list the check below would
        // pass even if nothing was dropped. Both fields are filled again for the second press.
        director.fillPoints = {1, 2, 3};
        cancel->trigger();
        EXPECT_EQ(triggered.count(), press);
        EXPECT_FALSE(director.pendingFillActive) << press;
        EXPECT_TRUE(director.fillPoints.empty()) << press;
        EXPECT_FALSE(cancel->isChecked()) << press;
    }
}

TEST(CanvasCommands, HidePanelsHidesAndShowsTheChrome)
{
    MainWindow window;
    // QWidget::isVisible is true for a child only while its ancestors are shown, so the panels
    // could not be reported visible again below if the window itself had never been shown.
    ASSERT_TRUE(cmdtest::showActive(window));
    QAction* hide = command("hide_panels");

    hide->trigger();
    EXPECT_TRUE(window.isUiChromeHidden());
    EXPECT_FALSE(window.propertiesPanel()->isVisible());
    EXPECT_FALSE(window.timelineWidget()->isVisible());
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("ui/hide_panels")));

    hide->trigger();
    EXPECT_FALSE(window.isUiChromeHidden());
    EXPECT_TRUE(window.propertiesPanel()->isVisible());
    EXPECT_TRUE(window.timelineWidget()->isVisible());
    EXPECT_FALSE(window.getSettingValueBool(QStringLiteral("ui/hide_panels")));
}

TEST(CanvasCommands, HidePanelsIsRefusedInStopMotion)
{
    MainWindow window;
    window.setUiChromeHidden(false);
    // Stop motion needs a saved project.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    // The workspace switch disables the command there; a direct request is refused as well.
    window.setWorkspaceMode(MainWindow::StopMotion);
    // Confirms that the switch took effect; otherwise the refusal below would be tried in another
    // workspace, where hiding is allowed.
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    window.setUiChromeHidden(true);
    EXPECT_FALSE(window.isUiChromeHidden());
    // A refused request must leave the chrome, the command's check and the stored flag in
    // agreement, all still saying that the panels are shown.
    EXPECT_FALSE(isChecked("hide_panels"));
    EXPECT_FALSE(window.getSettingValueBool(QStringLiteral("ui/hide_panels")));
}

// The command starts checked, so the first trigger selects the classic form. The timeline widget,
// the properties panel and the stored preference must all follow it.
TEST(CanvasCommands, AdvancedTimelineSwitchesTheTimelineForm)
{
    MainWindow window;
    QAction* advanced = command("advanced_timeline");
    ASSERT_TRUE(advanced->isChecked());

    advanced->trigger();
    EXPECT_FALSE(window.timelineWidget()->isAdvancedMode());
    EXPECT_FALSE(window.propertiesPanel()->advancedMode());
    EXPECT_FALSE(window.getSettingValueBool(QStringLiteral("timeline/advancedmode")));

    advanced->trigger();
    EXPECT_TRUE(window.timelineWidget()->isAdvancedMode());
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("timeline/advancedmode")));
}

TEST(CanvasCommands, ClassicTimelineIsRefusedForSeveralLayers)
{
    MainWindow window;
    Director::instance().layers.resize(2);

    command("advanced_timeline")->trigger();

    const auto& shown = vktest::userMessages().shown;
    // Exactly one message is expected, and the assertion also guards the reads of shown[0] below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(shown[0].title, QStringLiteral("Cannot switch to Classic Timeline"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("The classic timeline does not support multiple layers.\nRemove all "
                             "layers except one before switching."));
    EXPECT_TRUE(window.timelineWidget()->isAdvancedMode());
    // QAction flips its check before it emits triggered, so by the time the switch is refused the
    // command is already unticked and has to be ticked again.
    EXPECT_TRUE(isChecked("advanced_timeline"));
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("timeline/advancedmode")));
    // Without asking the scene (a new project), the switch is made.
    EXPECT_TRUE(window.applyAdvancedTimelineMode(false, false));
    // Two layers are still present, so it is the second argument, false, that lets the same switch
    // through.
    EXPECT_FALSE(window.timelineWidget()->isAdvancedMode());
}

TEST(CanvasCommands, DrawEraserSwitchPicksTheEraser)
{
    MainWindow window;
    command("toggle_draw_eraser")->trigger();
    // The eraser is tool 12, and the tool commands have to follow: its own is checked and the move
    // tool's is not.
    EXPECT_EQ(Director::instance().currentTool, 12);
    EXPECT_TRUE(isChecked("eraser_tool"));
    EXPECT_FALSE(isChecked("move_tool"));
}

// Showing the chrome again brings back the frame picker and the morphs panel only where the
// person had them open before hiding: one closed meanwhile stays closed.
TEST(CanvasCommands, ShowingThePanelsAgainKeepsEachSidePanelAsItWas)
{
    struct Case
    {
        const char* toggle;
        bool open;
    };
    const Case cases[] = {{"keyframe_caddy_toggle", true},
                          {"keyframe_caddy_toggle", false},
                          {"morphs_panel_toggle", true},
                          {"morphs_panel_toggle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + (c.open ? " open" : " closed"));
        MainWindow window;
        ASSERT_TRUE(cmdtest::showActive(window));
        QAction* toggle = command(c.toggle);
        // The panel is made by opening it; a closed one was open once and closed again. The
        // window may already open it from the last case's stored state.
        if (!toggle->isChecked())
            toggle->trigger();
        // For a closed case that starts unchecked, the first trigger opens the panel and this one
        // closes it; if the stored state had already opened it, this is the single trigger.
        if (!c.open)
            toggle->trigger();
        ASSERT_EQ(toggle->isChecked(), c.open);
        QWidget* panel = toggle == command("keyframe_caddy_toggle")
                             ? static_cast<QWidget*>(window.keyframeCaddyPanel())
                             : static_cast<QWidget*>(window.morphsPanelWidget());
        // The panel must exist even in the closed cases, which is why they open it first; its
        // visibility is read straight away.
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->isVisible(), c.open);

        QAction* hide = command("hide_panels");
        hide->trigger();
        EXPECT_FALSE(panel->isVisible());
        hide->trigger();
        EXPECT_EQ(panel->isVisible(), c.open);
        // Hiding the chrome must not be taken for the person closing the panel, so the toggle ends
        // with the check it had before.
        EXPECT_EQ(toggle->isChecked(), c.open);
    }
}
