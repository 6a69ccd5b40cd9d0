/*
 * Each test builds a fresh MainWindow and looks its commands up by id through cmdtest::command.
 * Preferences and user shortcuts go into their stores before the window is built, because it takes
 * its starting checks and keys from there. Triggering or checking a command, or pressing its key,
 * then has to show up in the shared Director, the settings store, or the panels and windows the
 * main window owns. The first tests compare the whole command table; the later ones follow single
 * commands through to their effect.
 */
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/motion_capture_window.h"
#include "panels/motion_panel.h"
#include "panels/properties.h"
#include "panels/reference_window.h"
#include "panels/shortcut_store.h"
#include "seams/settings_store.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <optional>
#include <vector>

using cmdtest::command;
using cmdtest::CommandRow;
using C = ShortcutCategory;

namespace {

// Figure 1 of two segments alone in the active layer's key 0, selected whole.
void selectTwoSegmentFigure(Director& d)
{
    Figure figure;
    figure.id = 1;
    figure.segments.resize(2);
    // The first segment keeps its default id; the second gets its own so the two can be told
    // apart.
    figure.segments[1].id = 1;
    Frame frame;
    frame.figures.push_back(figure);
    // Assigning the frame replaces whatever key 0 held, so frames[0].figures[0] is certain to be
    // this figure. The cap tests read their results back through exactly that path.
    d.layers[static_cast<std::size_t>(d.activeLayer)].frames[0] = frame;
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    // With -1 no single segment is picked, so a command on the selection covers both segments.
    d.selectedSegment = -1;
}

// As the window starts over a fresh store: the seeded preferences have high quality and the
// previous onion skin on, so those start checked, and the onion switch with them; both onion
// sides then show as the switch.
constexpr CommandRow kSegmentCommands[] = {
    {"split_segment", C::Editing},
    {"make_rubber_limb", C::Editing},
    {"replace_with_clip", C::Editing},
    {"remove_images", C::Scene},
    {"import_images", C::Scene},
    {"import_image_sequence", C::Scene},
    {"rebuild_stopmotion_from_folder", C::Scene},
    {"import_video", C::Scene},
    {"load_reference", C::Scene},
    {"clear_images", C::Scene},
    {"remove_image_background", C::Scene},
    {"scale_image_to_canvas", C::Scene},
    {"rotate_image_ccw", C::Scene},
    {"rotate_image_cw", C::Scene},
    {"add_images", C::Scene},
    {"next_image", C::Scene, "2"},
    {"previous_image", C::Scene, "1"},
    {"lip_sync", C::Scene, "Alt+L"},
    {"motion_capture", C::Scene, "", true, true, false, true},
    {"capture_action", C::Scene},
    {"save_timeline_action", C::Scene},
    {"high_quality", C::View, "\\", false, true, true},
    {"onion_skin", C::View, "", false, true, true},
    {"prev_onion", C::View, "", true, true, true},
    {"next_onion", C::View, "", true, true, true},
    {"rule_of_thirds", C::View, "", false, true, false},
    {"show_overlays", C::View, "", false, true, false},
    {"change_all_cap_types0", C::Other},
    {"change_all_cap_types1", C::Other},
    {"change_all_cap_types2", C::Other},
    {"import_to_library", C::Library},
    {"settings", C::Other, "Ctrl+,", true, false, false, true},
};

// Call this before building the MainWindow whose starting state depends on the values. Keys that
// are not named keep what the store already holds, and an empty list changes nothing.
void writePreferences(std::initializer_list<std::pair<const char*, bool>> values)
{
    std::unique_ptr<QSettings> store = openSettingsStore();
    for (const auto& [key, value] : values)
        store->setValue(QString::fromLatin1(key), value);
    // Writes the values out at once, so that they are there for the window's own view of the
    // store.
    store->sync();
}

} // namespace

// The rows are compared in sequence, so a command added to this group needs its row at the
// matching place in kSegmentCommands.
TEST(SegmentCommands, RegisteredLastInTableOrderWithTheirAttributes)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kSegmentCommands);
    // Pins the end of the whole registry, not just of this group: a command registered after
    // "settings" fails here.
    EXPECT_EQ(Commands::instance().allActions().back(), command("settings"));
    // Qt uses this role on macOS to move the action into the application menu, where people look
    // for preferences.
    EXPECT_EQ(command("settings")->menuRole(), QAction::PreferencesRole);
}

// Qt delivers shortcuts to the active window, so the window must be shown and active before any
// key is sent. Rows marked as not on the window are covered by the same helper.
TEST(SegmentCommands, KeysReachOnlyTheCommandsOnTheWindow)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kSegmentCommands);
}

// The onion switch starts from its own stored state, or else from either direction's; both
// directions then start as the switch.
TEST(SegmentCommands, OnionSkinStartsFromTheStoredSwitchOrEitherDirection)
{
    struct Case
    {
        // Empty means the key is absent from the store, which is not the same as a stored false:
        // absent falls back to the two directions, false overrules them.
        std::optional<bool> enabled;
        bool previous;
        bool next;
        bool checked;
    };
    // With no stored switch, one direction being on is enough to turn it on, and none leaves it
    // off. The last two rows let the switch disagree with the directions: stored false beats true
    // and true, stored true beats false and false.
    const Case cases[] = {
        {std::nullopt, false, true, true},   {std::nullopt, true, false, true},
        {std::nullopt, false, false, false}, {false, true, true, false},
        {true, false, false, true},
    };
    for (const Case& c : cases) {
        // A missing switch is printed as -1, so a failure message tells it apart from a stored 0.
        SCOPED_TRACE(testing::Message() << "enabled " << (c.enabled ? int(*c.enabled) : -1)
                                        << " previous " << c.previous << " next " << c.next);
        {
            std::unique_ptr<QSettings> store = openSettingsStore();
            // Removes the seeded preferences and the keys of the case before. Without this, a case
            // that expects no stored switch could find one.
            store->clear();
            if (c.enabled)
                store->setValue(QStringLiteral("viewer/onionenabled"), *c.enabled);
            store->setValue(QStringLiteral("viewer/prevonion"), c.previous);
            store->setValue(QStringLiteral("viewer/nextonion"), c.next);
            store->sync();
        }
        MainWindow window;
        // The three checks share one expected value because the directions take the switch's
        // state. In the last case both directions are stored off, yet both start checked.
        EXPECT_EQ(command("onion_skin")->isChecked(), c.checked);
        EXPECT_EQ(command("prev_onion")->isChecked(), c.checked);
        EXPECT_EQ(command("next_onion")->isChecked(), c.checked);
    }
}

TEST(SegmentCommands, ViewTogglesStartFromTheStoreAndStoreTheirChange)
{
    // Both values are the opposite of the fresh-store defaults in the table above, so matching
    // checks prove that the store was read.
    writePreferences({{"viewer/highquality", false}, {"viewer/ruleofthirds", true}});
    MainWindow window;
    EXPECT_FALSE(command("high_quality")->isChecked());
    EXPECT_TRUE(command("rule_of_thirds")->isChecked());

    // Each trigger flips the check once: high quality goes from off to on, rule of thirds from on
    // to off. The new values are then read back from the window's own store.
    command("high_quality")->trigger();
    command("rule_of_thirds")->trigger();
    EXPECT_TRUE(window.settingsStore()->value(QStringLiteral("viewer/highquality")).toBool());
    EXPECT_FALSE(window.settingsStore()->value(QStringLiteral("viewer/ruleofthirds")).toBool());
}

TEST(SegmentCommands, HighQualityTooltipNamesNoVendorAndDarkenOverflowStartsOff)
{
    writePreferences({});
    MainWindow window;
    // Just the beginning is compared, which leaves room for text after it, such as the shortcut
    // that other tooltips carry in parentheses.
    const QString tip = command("high_quality")->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Full-quality interactive canvas")))
        << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("Retina")));
    EXPECT_FALSE(command("show_overlays")->isChecked());
}

TEST(SegmentCommands, ImageCommandsCarryTheirMenuTextsAndTooltips)
{
    MainWindow window;
    struct Row
    {
        const char* id;
        const char* text;
        const char* tip;
    };
    // The clear command's tooltip says what it clears, as its menu text does.
    const Row rows[] = {
        {"remove_images", "Remove Image", "Remove Image"},
        {"clear_images", "Clear Images from Segment", "Clear Images from Segment"},
        {"rotate_image_cw", "Rotate Image Clockwise", "Rotate Image Clockwise"},
        {"rotate_image_ccw", "Rotate Image Counter-Clockwise", "Rotate Image Counter-Clockwise"},
        {"next_image", "Next Image", "Next Image (2)"},
        {"previous_image", "Previous Image", "Previous Image (1)"},
        {"remove_image_background", "Toggle Image Background", "Toggle Image Background"},
        {"scale_image_to_canvas", "Scale Image to Background", "Scale Image to Background"},
    };
    // A command with a key shows it after its text, so "next_image" with key 2 has the tooltip
    // "Next Image (2)"; one without a key repeats its text. The id is no guide to the wording:
    // "scale_image_to_canvas" reads "Scale Image to Background".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        QAction* action = command(row.id);
        // Stops the test before the null pointer is used; the remaining rows are then not checked.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(row.tip));
    }
}

TEST(SegmentCommands, MotionCaptureShowsAndHidesTheMotionPanel)
{
    MainWindow window;
    // The panel is made when first reached, not with the window.
    EXPECT_EQ(window.findChild<MotionPanel*>(), nullptr);
    // The director reaches the panel through this pointer, so it has to stay null for as long as
    // no panel exists.
    EXPECT_EQ(Director::instance().motionPanel, nullptr);
    QAction* motion = command("motion_capture");
    // setChecked emits toggled but not triggered, so showing the panel must hang on the checked
    // state and not on a press.
    motion->setChecked(true);
    MotionPanel* made = window.findChild<MotionPanel*>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisible());
    // The director knows the panel by its MotionPanelLink base; the cast gives both sides that
    // type, whatever the base's place inside the object.
    EXPECT_EQ(Director::instance().motionPanel, static_cast<MotionPanelLink*>(made));
    EXPECT_EQ(window.motionPanelWidget(), made);
    motion->setChecked(false);
    // Unchecking hides the panel.
    EXPECT_FALSE(window.motionPanelWidget()->isVisible());
}

// The motion panel first opens wide enough for its rows: no check box or button of its camera
// page is squeezed below the width its text needs.
TEST(SegmentCommands, TheMotionPanelFirstOpensWideEnoughForItsRows)
{
    MainWindow window;
    command("motion_capture")->setChecked(true);
    MotionPanel* panel = window.motionPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    // Lets pending layout and resize events run, so that the widths read below are the settled
    // ones.
    QCoreApplication::processEvents();
    const MotionPanel::Controls& ui = panel->controls();
    // Check boxes and buttons are held by their common base, which has the text, width and size
    // hint the loop needs.
    const std::vector<QAbstractButton*> boxes = {ui.countdown, ui.mirror, ui.showCamera,
                                                 ui.recordVoice, ui.moveFigure};
    for (QAbstractButton* box : boxes)
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    command("motion_capture")->setChecked(false);
}

// The capture command works before the motion panel was ever opened: the panel is made for it.
TEST(SegmentCommands, CaptureActionWorksBeforeTheMotionPanelWasOpened)
{
    MainWindow window;
    // Guards the premise: had the panel existed already, the trigger would not prove that the
    // command makes it.
    ASSERT_EQ(window.findChild<MotionPanel*>(), nullptr);
    command("capture_action")->trigger();
    MotionPanel* panel = window.findChild<MotionPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->captureWindow(), nullptr);
    EXPECT_TRUE(panel->captureWindow()->isVisible());
    // Closes the top-level capture window, so it does not stay open past the test.
    panel->captureWindow()->close();
}

// The command opens the motion panel's capture window, made on first use over the main window,
// and shows the same window again after it was closed.
TEST(SegmentCommands, CaptureActionOpensTheMotionPanelsCaptureWindow)
{
    MainWindow window;
    QAction* capture = command("capture_action");
    EXPECT_TRUE(capture->isEnabled());
    // Here the panel is made first, by asking for it, which shows that making the panel does not
    // yet make its capture window.
    MotionPanel* panel = window.motionPanelWidget();
    EXPECT_EQ(panel->captureWindow(), nullptr);
    capture->trigger();
    MotionCaptureWindow* opened = panel->captureWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    // It is a separate top-level window and still a child of the main window, so Qt deletes it
    // together with that window.
    EXPECT_TRUE(opened->isWindow());
    EXPECT_EQ(opened->parentWidget(), &window);
    EXPECT_TRUE(panel->captureWindowOpen());
    opened->close();
    EXPECT_FALSE(panel->captureWindowOpen());
    capture->trigger();
    // The same pointer, visible again, shows that closing merely hid the window. Deleting it on
    // close would break this reuse.
    EXPECT_EQ(panel->captureWindow(), opened);
    EXPECT_TRUE(opened->isVisible());
    opened->close();
}

// A reference window whose media was not loaded is not kept.
TEST(SegmentCommands, LoadReferenceDropsAWindowWithoutMedia)
{
    MainWindow window;
    command("load_reference")->trigger();
    // An object given to deleteLater goes away when its deferred-delete event is handled. No event
    // loop runs here, so those events are sent by hand, for all receivers, before the children are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<ReferenceWindow*>().isEmpty());
}

// The cap commands are titled after the cap they set: 1 is square, 2 flat; triggering one sets
// that cap on the selected figure's segments.
TEST(SegmentCommands, CapCommandsAreTitledAfterTheCapTheySet)
{
    MainWindow window;
    const std::pair<const char*, const char*> titles[] = {{"change_all_cap_types0", "Round Cap"},
                                                          {"change_all_cap_types1", "Square Cap"},
                                                          {"change_all_cap_types2", "Flat Cap"}};
    for (const auto& [id, title] : titles)
        EXPECT_EQ(command(id)->text(), QString::fromLatin1(title)) << id;

    Director& d = Director::instance();
    // The figure must be in place and selected before the trigger, as the cap commands act on the
    // selection.
    selectTwoSegmentFigure(d);
    command("change_all_cap_types2")->trigger();
    for (const Segment& s :
         d.layers[static_cast<std::size_t>(d.activeLayer)].frames[0].figures[0].segments)
        EXPECT_EQ(s.capStyle, 2);
}

// No bar or panel shows the onion sides, the cap commands or the effects page command: a key a
// person gives them on the Shortcuts page must still work on the window.
TEST(SegmentCommands, KeysGivenToCommandsNoBarShowsWork)
{
    const std::pair<const char*, const char*> keys[] = {
        {"prev_onion", "Ctrl+Alt+Shift+Q"},
        {"next_onion", "Ctrl+Alt+Shift+W"},
        {"change_all_cap_types1", "Ctrl+Alt+Shift+E"},
        {"change_all_cap_types2", "Ctrl+Alt+Shift+R"},
        {"change_all_cap_types0", "Ctrl+Alt+Shift+T"},
        {"library_fx", "Ctrl+Alt+Shift+Y"}};
    // The six keys must be free in the factory map, or a press could reach another command. An
    // entry may hold alternatives joined by " or ", so it is split and each one compared.
    const ShortcutMap defaults = ShortcutStore::factoryDefaults();
    ShortcutMap user;
    for (const auto& [id, key] : keys) {
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            ASSERT_FALSE(it.value().split(QStringLiteral(" or ")).contains(QLatin1String(key)))
                << key << " is " << it.key().toStdString() << "'s";
        user.insert(QString::fromLatin1(id), QString::fromLatin1(key));
    }
    // Saved before the window exists, since the window takes the user's keys while it is being
    // built.
    ASSERT_TRUE(ShortcutStore::saveToFile(user));

    MainWindow window;
    Director& d = Director::instance();
    selectTwoSegmentFigure(d);
    ASSERT_TRUE(cmdtest::showActive(window));
    auto press = [&](const char* key) {
        QTest::keySequence(&window, QKeySequence(QString::fromLatin1(key)));
    };
    // Reads the styles afresh from the director on each call, so every press is judged by the
    // state it left.
    auto caps = [&] {
        std::vector<int> styles;
        for (const Segment& s :
             d.layers[static_cast<std::size_t>(d.activeLayer)].frames[0].figures[0].segments)
            styles.push_back(s.capStyle);
        return styles;
    };

    // The starting values are remembered because each press toggles: the test asks for the
    // opposite of what was there, not for a fixed value.
    const bool previous = d.previousOnionSkin;
    const bool next = d.nextOnionSkin;
    press(keys[0].second);
    EXPECT_EQ(d.previousOnionSkin, !previous);
    press(keys[1].second);
    EXPECT_EQ(d.nextOnionSkin, !next);
    // The order 1, 2, 0 makes each press change the value left by the one before. Round comes
    // last, so its zeros cannot be an untouched default.
    press(keys[2].second);
    EXPECT_EQ(caps(), (std::vector<int>{1, 1}));
    press(keys[3].second);
    EXPECT_EQ(caps(), (std::vector<int>{2, 2}));
    press(keys[4].second);
    EXPECT_EQ(caps(), (std::vector<int>{0, 0}));
    ASSERT_NE(window.propertiesPanel(), nullptr);
    // The effects page must start closed, or finding it open after the key would prove nothing.
    EXPECT_FALSE(window.propertiesPanel()->isFxOpen());
    press(keys[5].second);
    EXPECT_TRUE(window.propertiesPanel()->isFxOpen());
}
