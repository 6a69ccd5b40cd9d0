/*
 * Checks the marker, view, brush, sound, layer and help commands of the main window by triggering
 * their actions or pressing their keys, and reads the effect from the viewer, the tool-options
 * bar, the Director and the stored settings. One table of rows feeds both the registration check
 * and the key check. Modal dialogs and playback hold the trigger call until they end, so a
 * zero-delay timer queued beforehand acts while they run. A hook or sound device that refers to a
 * test's local variables is taken back before that test ends.
 */
#include "app/main_window.h"

#include "app/about_popup.h"
#include "app/app_updater.h"
#include "app/command_table_checks.h"
#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "viewer/viewer.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>

using cmdtest::command;
using cmdtest::CommandRow;
using C = ShortcutCategory;

namespace {

// The rows follow registration order, not key order: red_marker on Ctrl+2 stands behind
// gray_marker on Ctrl+7, and white_marker on Ctrl+9 before black_marker on Ctrl+8. Sorting them by
// key would break the order check.
constexpr CommandRow kMarkerCommands[] = {
    {"toggle_marker", C::Playback, "Shift+M"},
    {"next_marker_color", C::Playback, "Ctrl+M"},
    {"green_marker", C::Playback, "Ctrl+1"},
    {"blue_marker", C::Playback, "Ctrl+3"},
    {"yellow_marker", C::Playback, "Ctrl+4"},
    {"cyan_marker", C::Playback, "Ctrl+5"},
    {"magenta_marker", C::Playback, "Ctrl+6"},
    {"gray_marker", C::Playback, "Ctrl+7"},
    {"red_marker", C::Playback, "Ctrl+2"},
    {"white_marker", C::Playback, "Ctrl+9"},
    {"black_marker", C::Playback, "Ctrl+8"},
    {"next_marker", C::Playback, "K"},
    {"previous_marker", C::Playback, "J"},
    {"clear_all_markers", C::Playback, "Alt+M"},
    {"shortcuts", C::Other, "?"},
    {"about", C::Other},
    {"check_for_updates", C::Other},
    {"mute", C::Playback, "M"},
    {"zoom_out", C::View, "Ctrl+-"},
    {"zoom_in", C::View, "Ctrl+="},
    {"decrease_brush_size", C::Drawing, "[", true, false, false, true},
    {"increase_brush_size", C::Drawing, "]", true, false, false, true},
    {"rotate_view_left", C::View, "Shift+[", true, false, false, true},
    {"rotate_view_right", C::View, "Shift+]", true, false, false, true},
    {"reset_view_rotation", C::View, "Shift+R"},
    {"reset_viewer", C::View, "R"},
    {"frame_preview", C::Playback, "X", true, true, false},
    {"frame_to_background", C::File},
    {"export_frame", C::File},
    {"export_stopmotion_sequence", C::File},
    // A new window shows a scene of one layer: its switch alone is enabled, and checked.
    {"layer0", C::View, "F1", true, true, true},
    {"layer1", C::View, "F2", true, true, false, false, false},
    {"layer2", C::View, "F3", true, true, false, false, false},
    {"dim", C::View, "F6", true, true, false},
    {"dim_fills", C::View, "F7", true, true, false},
    {"copy_layer", C::Editing},
    {"move_to_layer1", C::Editing},
    {"move_to_layer2", C::Editing},
    {"move_to_layer3", C::Editing},
};

} // namespace

TEST(MarkerCommands, RegisteredInTableOrderWithTheirAttributes)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kMarkerCommands);

    // The text is only a question mark padded with three spaces on each side, so the readable
    // wording is kept in a property.
    EXPECT_EQ(command("shortcuts")->text(), QStringLiteral("   ?   "));
    EXPECT_EQ(command("shortcuts")->property("shortcutTooltipBase").toString(),
              QStringLiteral("Keyboard shortcuts"));
    // On macOS Qt uses this role to move the action into the application menu.
    EXPECT_EQ(command("about")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(command("check_for_updates")->text(), QStringLiteral("Check for Updates…"));
}

// With no updater in this build, Check for Updates says so through the program's messages.
TEST(MarkerCommands, CheckForUpdatesSaysNoUpdaterIsBuiltIn)
{
    MainWindow window;
    // The recorder is shared, so messages left from earlier would spoil the count of one below.
    vktest::userMessages().clear();
    command("check_for_updates")->trigger();
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(shown[0].title, QStringLiteral("Check for Updates"));
    // The expected wording is asked from AppUpdater, so changing the message there does not break
    // this test.
    EXPECT_EQ(shown[0].text, AppUpdater::unavailableText());
}

// A key hint written into a command's own text is not shown a second time after the key.
TEST(MarkerCommands, ToolTipsShowEachKeyOnce)
{
    MainWindow window;
    // The expected form is the command's name followed by its key in brackets, once. The last row,
    // library_toggle, is not in the table above and shows that the rule holds beyond it.
    const struct
    {
        const char* id;
        const char* toolTip;
    } cases[] = {
        {"decrease_brush_size", "Decrease Brush Size ([)"},
        {"increase_brush_size", "Increase Brush Size (])"},
        {"rotate_view_left", "Rotate View Left (Shift+[)"},
        {"rotate_view_right", "Rotate View Right (Shift+])"},
        {"zoom_in", "Zoom In (Ctrl+=)"},
        {"zoom_out", "Zoom Out (Ctrl+-)"},
        {"layer0", "Layer 1; hold for visibility (F1)"},
        {"layer1", "Layer 2; hold for visibility (F2)"},
        {"library_toggle", "Toggle Library (/)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(command(c.id)->toolTip(), QString::fromUtf8(c.toolTip)) << c.id;
    // A new scene keeps them so.
    Director::instance().clearProject(640, 480);
    // The hint must be neither lost nor doubled after the project is cleared.
    EXPECT_EQ(command("layer0")->toolTip(), QStringLiteral("Layer 1; hold for visibility (F1)"));
}

// The About box is made the first time its command runs, and opens as a modal dialog each time.
TEST(MarkerCommands, AboutOpensTheAboutBoxMadeOnFirstUse)
{
    MainWindow window;
    // Null here shows that the window does not build the box at start. The first pass of the loop
    // creates it, and the second opens it when it already exists.
    EXPECT_EQ(window.aboutPopup(), nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Starts empty in each pass, so a box that fails to open cannot pass on the title of the
        // previous opening.
        QString shownTitle;
        QTimer::singleShot(0, [&shownTitle] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            shownTitle = modal->windowTitle();
            // The cast relies on the modal widget being a QDialog. Accepting it ends its event
            // loop, and only then does the trigger below return.
            static_cast<QDialog*>(modal)->accept();
        });
        command("about")->trigger();
        EXPECT_EQ(shownTitle, QStringLiteral("About Vellumkin"));
        ASSERT_NE(window.aboutPopup(), nullptr);
        // As the parent, the window owns the box and deletes it. Accepting only hides it, so the
        // pointer stays valid between openings.
        EXPECT_EQ(window.aboutPopup()->parentWidget(), &window);
        EXPECT_FALSE(window.aboutPopup()->isVisible());
    }
}

TEST(MarkerCommands, KeysReachTheirCommandsOnTheWindow)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kMarkerCommands);
}

// What the view keys do to the canvas and the tool-options bar: zoom steps of 0.1 about the
// centre, rotation steps of 15 degrees, and "R" back to the fitted, unrotated view.
TEST(MarkerCommands, ViewAndBrushKeysActOnTheCanvasAndTheBar)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Viewer* viewer = window.viewerWidget();
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    // The viewer learns its fitted zoom some time after it is shown. Every expected zoom below
    // builds on fitZoom, so it is read only once the scale is known.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    const double fit = viewer->fitZoom;
    ASSERT_GT(fit, 0.0);

    // The rows build on each other, since each key acts on the state the row before left, and each
    // row lists the whole state. Two presses of Ctrl+= give fit + 0.2, and Ctrl+- returns to fit +
    // 0.1. Shift+R then clears the rotation but keeps that zoom step, while R clears both. Moving
    // a row changes what the later ones must expect.
    const struct
    {
        const char* keys;
        int zoomSteps; // tenths above the fitted zoom
        double rotation;
        double thickness;
    } cases[] = {
        {"Ctrl+=", 1, 0, 10},
        {"Ctrl+=", 2, 0, 10},
        {"Ctrl+-", 1, 0, 10},
        {"Shift+]", 1, 15, 10},
        {"Shift+[", 1, 0, 10},
        {"Shift+[", 1, -15, 10},
        {"Shift+R", 1, 0, 10},
        {"R", 0, 0, 10},
        // Notches of 5 from 10 up to 50, of 1 below 10.
        {"]", 0, 0, 15},
        {"[", 0, 0, 10},
        {"[", 0, 0, 5},
        {"[", 0, 0, 4},
    };
    // The bracket keys step the thickness slider the draw tool shows.
    Director::instance().profile(DrawGroup).brush.thickness = 10;
    // The profile gets its thickness of 10 before the tool is chosen, so the slider starts from
    // the value the rows count from.
    command("draw_tool")->trigger();
    ASSERT_TRUE(bar->thicknessSlider->isVisible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QTest::keySequence(&window, QKeySequence::fromString(QString::fromLatin1(c.keys)));
        // Repeated steps of 0.1 are not exact in binary, so zoom and rotation are compared with a
        // small tolerance.
        EXPECT_NEAR(viewer->zoom, fit + 0.1 * c.zoomSteps, 1e-9);
        EXPECT_NEAR(viewer->viewRotation, c.rotation, 1e-9);
        EXPECT_DOUBLE_EQ(bar->thicknessSlider->getValue(), c.thickness);
    }
}

// "]" and "[" pressed on the window step the thickness the active tool stores, and save it like
// a finished drag: the draw tool's and the blob's in their profiles, the eraser's and the sculpt
// tool's in their own settings. A tool that shows no thickness (IK, Fill) changes none.
TEST(MarkerCommands, TheBracketKeysStepTheThicknessTheActiveToolStores)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    QSettings& store = *window.settingsStore();
    // A snapshot of all four stored thicknesses. The defaulted comparison covers every member, so
    // a key that steps the wrong tool's value fails as surely as one that does nothing.
    struct Stored
    {
        double draw, blob, eraser, sculpt;
        bool operator==(const Stored&) const = default;
    };
    const auto stored = [&d] {
        return Stored{d.profile(DrawGroup).brush.thickness, d.profile(BlobGroup).brush.thickness,
                      d.eraserThickness, d.sculptThickness};
    };
    const auto saved = [&store](const char* key) {
        // Syncing first makes the read reflect what is really stored. A missing key would read as
        // 0, which matches no expected value.
        store.sync();
        return store.value(QLatin1String(key)).toDouble();
    };
    const auto press = [&window](const char* key) {
        QTest::keySequence(&window, QKeySequence::fromString(QString::fromLatin1(key)));
        QCoreApplication::processEvents();
    };

    // The member pointer names the one thickness that a row may change. The sculpt row does not
    // return to its start: 9 goes up by 1 to 10, and from 10 the step down is 5, giving 5. The
    // blob starts at its top of 300, so "]" leaves it there and "[" takes it to 250.
    const struct
    {
        const char* tool;
        const char* settingKey;
        double Stored::*field;
        double start;
        double up;   // after "]"
        double down; // after "[" from there
    } steps[] = {
        {"draw_tool", "tools/draw/thickness", &Stored::draw, 10, 15, 10},
        {"blob_tool", "tools/blob/thickness", &Stored::blob, 300, 300, 250},
        {"eraser_tool", "draw/eraserthickness", &Stored::eraser, 24, 29, 24},
        // Notches of 1 below 10, of 5 from 10.
        {"sculpt_tool", "draw/sculptthickness", &Stored::sculpt, 9, 10, 5},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.tool);
        // All four values are set again for each row, because the row before may have left its
        // tool elsewhere, as with the blob at 250.
        d.profile(DrawGroup).brush.thickness = 10;
        d.profile(BlobGroup).brush.thickness = 300;
        d.eraserThickness = 24;
        d.sculptThickness = 9;
        command(c.tool)->trigger();
        const Stored before = stored();
        // Ties the start column to the values assigned just above; changing one without the other
        // stops the test here.
        ASSERT_EQ(before.*c.field, c.start);

        press("]");
        Stored expected = before;
        // The expectation is the earlier snapshot with one member replaced, so the other three
        // have to stay as they were.
        expected.*c.field = c.up;
        EXPECT_EQ(stored(), expected);
        // At the top of the blob's range nothing is reported, so nothing is saved either.
        if (c.up != c.start)
            EXPECT_DOUBLE_EQ(saved(c.settingKey), c.up);
        press("[");
        expected.*c.field = c.down;
        EXPECT_EQ(stored(), expected);
        // For the blob this is the first save of the row, since its upward press changed nothing.
        EXPECT_DOUBLE_EQ(saved(c.settingKey), c.down);
    }

    for (const char* tool : {"ik_tool", "fill_tool"}) {
        SCOPED_TRACE(tool);
        command(tool)->trigger();
        // Confirms that the switch took place; otherwise the bracket keys would still belong to
        // the tool chosen before.
        ASSERT_EQ(registeredCommand(tool)->isChecked(), true);
        const Stored before = stored();
        press("]");
        press("[");
        EXPECT_EQ(stored(), before);
    }
}

TEST(MarkerCommands, FramePreviewTurnsOnAndOffAndEndsTheCameraPreview)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();
    QAction* preview = command("frame_preview");
    // The camera preview is switched on directly, so that the first trigger has something to end.
    viewer->showCameraPreview(true);

    preview->trigger();
    EXPECT_TRUE(preview->isChecked());
    EXPECT_TRUE(viewer->previewFrameShown);
    EXPECT_FALSE(viewer->cameraPreviewShown);
    // QIcon has no equality operator, so the icon is compared by the resource path kept in a
    // property.
    EXPECT_EQ(preview->property("iconResource").toString(),
              QStringLiteral(":/Resources/finalpreviewon.png"));

    preview->trigger();
    EXPECT_FALSE(preview->isChecked());
    EXPECT_FALSE(viewer->previewFrameShown);
    EXPECT_EQ(preview->property("iconResource").toString(),
              QStringLiteral(":/Resources/finalpreview.png"));
}

TEST(MarkerCommands, MuteFlipsTheSoundAndItsIcon)
{
    MainWindow window;
    // The test counts from sound being on: the first trigger has to mute and the second to restore
    // it.
    ASSERT_TRUE(window.isSoundEnabled());
    QAction* mute = command("mute");

    mute->trigger();
    EXPECT_FALSE(window.isSoundEnabled());
    EXPECT_EQ(mute->property("iconResource").toString(),
              QStringLiteral(":/Resources/sound_off.svg"));
    mute->trigger();
    EXPECT_TRUE(window.isSoundEnabled());
    EXPECT_EQ(mute->property("iconResource").toString(),
              QStringLiteral(":/Resources/sound_on.svg"));
}

// Counts the scrub slices it is asked to play.
class ScrubCountingDevice : public TSoundOutputDevice
{
public:
    int slices = 0;
    // Plays nothing and reports success, so the caller carries on as if the slice had sounded.
    // Calls without the scrub flag are not counted.
    bool play(const TSoundTrack&, long long, long long, bool, bool scrub) override
    {
        slices += scrub ? 1 : 0;
        return true;
    }
};

// Toggle Sound is what scrubbing asks: off, a moved playhead plays nothing; on, its slice.
TEST(MarkerCommands, ToggleSoundSwitchesTheScrubSound)
{
    MainWindow window;
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    // A second key this far along makes the scene long enough for the playhead moves to frames 3
    // and 4 below.
    d.layers[0].frames[23] = Frame();
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/toggle.wav");
    // The track is registered in memory under the same path that the clip at frame 0 names, so the
    // clip finds its sound although the test creates no such file.
    d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    d.soundClips.insert(0, k);
    ScrubCountingDevice device;
    d.soundOutput = &device;
    QAction* mute = command("mute");

    mute->trigger();
    EXPECT_FALSE(d.soundOn);
    d.setPlayheadAt(3, false, false);
    EXPECT_EQ(device.slices, 0);
    mute->trigger();
    EXPECT_TRUE(d.soundOn);
    // Moves on to frame 4 instead of repeating 3, so the playhead really changes. The muted move
    // added nothing, which makes this the first slice counted.
    d.setPlayheadAt(4, false, false);
    EXPECT_EQ(device.slices, 1);
    // The Director holds a plain pointer to the local device, so it gets its own device back
    // before the local one is destroyed.
    d.soundOutput = &d.audioDevice;
}

TEST(MarkerCommands, DimCommandsCopyTheirCheckIntoTheCanvas)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();

    // The two settings are independent: the fills stay undimmed when the layers are dimmed, and
    // they stay dimmed when the layers are restored.
    command("dim")->trigger();
    EXPECT_TRUE(viewer->dimLayers);
    EXPECT_FALSE(viewer->dimFills);
    command("dim_fills")->trigger();
    EXPECT_TRUE(viewer->dimFills);
    command("dim")->trigger();
    EXPECT_FALSE(viewer->dimLayers);
    EXPECT_TRUE(viewer->dimFills);
}

// A run shows the fills undimmed whatever the check says. Dim Fills asked for during it takes at
// once (the check and the canvas's setting agree), the run's paints stay undimmed, and the first
// paint after the run shows what the check says, whether the fills were dimmed before or not.
TEST(MarkerCommands, DimFillsDuringARunTakesAndShowsOnceTheRunEnds)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    QAction* dimFills = command("dim_fills");
    // A run needs more than one frame, so three are added first.
    for (int i = 0; i < 3; ++i)
        command("new_frame")->trigger();
    ASSERT_GT(d.getTotalFrameCount(), 1);
    int paints = 0;
    bool shownDimmed = false;
    // Runs after each finished paint and notes whether that paint showed the fills dimmed, so the
    // checks follow what was painted and not only the setting.
    viewer->paintFinishedHook = [&] {
        ++paints;
        shownDimmed = viewer->fillsShownDimmed();
    };
    // update() merely schedules a paint. Waiting for the counter to rise ensures that shownDimmed
    // comes from a paint made after the request; the result is false if none arrives within five
    // seconds.
    const auto paintOnce = [&] {
        const int before = paints;
        viewer->update();
        return QTest::qWaitFor([&] { return paints > before; }, 5000);
    };
    for (const bool dimmedBefore : {false, true}) {
        SCOPED_TRACE(dimmedBefore ? "dimmed before the run" : "not dimmed before the run");
        // Triggers only when the check differs from the wanted start. The first pass goes from
        // unchecked to checked, so the second already finds the state it needs.
        if (dimFills->isChecked() != dimmedBefore)
            dimFills->trigger();
        ASSERT_EQ(viewer->dimFills, dimmedBefore);
        // These start at values that fail the checks below, so a timer that never ran cannot look
        // like success: no paint, fills shown dimmed, and check and setting unchanged.
        bool paintedDuringRun = false;
        bool shownDimmedDuringRun = true;
        bool checkDuringRun = dimmedBefore;
        bool settingDuringRun = dimmedBefore;
        // Queued before play is triggered, because that call returns only after the run has ended.
        // The callback does its work during the run and then stops it, which gives control back to
        // the test.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(d.playing);
            dimFills->trigger();
            checkDuringRun = dimFills->isChecked();
            settingDuringRun = viewer->dimFills;
            paintedDuringRun = paintOnce();
            shownDimmedDuringRun = shownDimmed;
            d.stopPlaying();
        });
        command("play")->trigger();
        ASSERT_FALSE(d.playing);
        EXPECT_EQ(checkDuringRun, !dimmedBefore);
        EXPECT_EQ(settingDuringRun, !dimmedBefore);
        ASSERT_TRUE(paintedDuringRun);
        EXPECT_FALSE(shownDimmedDuringRun) << "the run shows the fills undimmed";
        EXPECT_EQ(dimFills->isChecked(), !dimmedBefore);
        EXPECT_EQ(viewer->dimFills, dimFills->isChecked());
        // A fresh paint is forced, since the last recorded one may still belong to the run.
        ASSERT_TRUE(paintOnce());
        EXPECT_EQ(shownDimmed, dimFills->isChecked());
    }
    // The hook refers to local variables that are destroyed before the window is, so a late paint
    // would write to variables that no longer exist.
    viewer->paintFinishedHook = nullptr;
}

// A copy of a layer keeps its figures' ids; "Move Selection to Layer 1" then brings a figure
// and the one hanging on it back onto ids that the originals hold.
TEST(MarkerCommands, MoveSelectionToLayerGivesClashingFiguresFreshIdsAndKeepsThemAttached)
{
    MainWindow window;
    Director& d = Director::instance();
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_TRUE(d.layers[0].frames.count(0));
    Figure host;
    host.addSegment(vktest::boneAlong(1, -1, {60.0, 0.0}));
    const int hostId = d.addFigure(host, false, 0, false, false, false, false, -1);
    Figure child;
    child.addSegment(vktest::boneAlong(1, -1, {0.0, 40.0}));
    const int childId = d.addFigure(child, false, 0, false, false, false, false, -1);
    ASSERT_GE(hostId, 0);
    ASSERT_GE(childId, 0);
    // The attachment is set on the stored figure because the host's id is known only once
    // addFigure has returned it.
    d.layers[0].frames[0].findFigureMutable(childId)->attachedFigure = hostId;

    // The copy becomes the active layer at index 1, and its two figures carry the same ids as
    // those on layer 0.
    d.duplicateContentLayer(0);
    ASSERT_EQ(d.activeLayer, 1);
    // Only the host is selected; the child has to follow because it is attached to it. The
    // command's "layer1" is the layer at index 0.
    d.selectedFigures = {hostId};
    d.selectedFrames = {0};
    command("move_to_layer1")->trigger();

    const auto& figures = d.layers[0].frames.at(0).figures;
    // Two originals and two arrivals make four. The arrivals are appended, the host at index 2 and
    // its child at 3, and the source key is left empty because this is a move.
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_TRUE(d.layers[1].frames.at(0).figures.empty());
    const int movedHost = figures[2].id;
    const int movedChild = figures[3].id;
    EXPECT_NE(movedHost, hostId);
    EXPECT_NE(movedHost, childId);
    EXPECT_NE(movedChild, hostId);
    EXPECT_NE(movedChild, childId);
    EXPECT_NE(movedHost, movedChild);
    // The moved child must point at the host's new id. With the old one it would hang on the
    // original host, to which the original child at index 1 stays attached.
    EXPECT_EQ(figures[3].attachedFigure, movedHost);
    EXPECT_EQ(figures[1].attachedFigure, hostId);

    d.activeLayer = 0;
    // A figure added afterwards must not reuse any of the four ids, so the fresh ids given during
    // the move have to count as taken.
    const int drawn = d.addFigure(host, false, 0, false, false, false, false, -1);
    for (int id : {hostId, childId, movedHost, movedChild})
        EXPECT_NE(drawn, id);
}
