#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/director.h"
#include "panels/physics_preview_dialog.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

using cmdtest::command;
using cmdtest::CommandRow;
using C = ShortcutCategory;

namespace {

constexpr CommandRow kTweenCommands[] = {
    {"explode_tweens", C::Playback, "Ctrl+T"},
    {"tween_frame", C::Playback, "Alt+T"},
    {"custom_tween_frame", C::Playback, "Shift+T"},
    {"insert_tweened_frames", C::Playback, "Ctrl+Shift+T"},
    {"generate_physics_frames", C::Playback, "Ctrl+Shift+P"},
    // Greyed, with their keys, until the live simulation exists.
    {"toggle_live_physics", C::Playback, "", true, false, false, false, false},
    {"toggle_live_dynamics", C::Playback, "Ctrl+P", true, false, false, false, false},
    {"bake_live_physics", C::Playback, "", true, false, false, false, false},
    {"live_physics_debug_overlay", C::Playback, "", true, true, false, true, false},
    {"physics_start_marker", C::Playback, "", true, false, false, true},
    {"physics_end_marker", C::Playback, "", true, false, false, true},
    {"set_camera_tween_none", C::Scene},
    {"set_camera_tween_linear", C::Scene},
    {"set_camera_tween_ease_in", C::Scene},
    {"set_camera_tween_ease_out", C::Scene},
    {"set_camera_tween_ease_in_out", C::Scene},
    {"set_camera_frame", C::Scene},
    {"clear_camera_frame", C::Scene},
    {"scene_resolution", C::Scene},
    {"change_curve_type", C::Editing},
    {"change_segment_type", C::Editing},
    {"copy_to_all_frames", C::Editing},
    {"apply_rig_selection", C::Editing},
    {"apply_rig_layer", C::Editing},
    {"apply_rig_following", C::Editing},
    {"copy_position_to_frames", C::Editing},
    {"replace_in_frames", C::Editing},
    {"convert_selection_to_image", C::Editing},
    {"copy_to_frames", C::Editing},
    {"delete_from_frames", C::Editing},
    // Greyed until the library keeps what they make.
    {"frame_range_movie_clip", C::Editing, "", true, false, false, false, false},
    {"all_frame_movie_clip", C::Editing, "", true, false, false, false, false},
    {"tween_pos_from_frame", C::Playback},
    {"tween_from_frame", C::Playback},
    {"create_cycle", C::Playback},
    {"add_blank_frames", C::Playback},
    {"frame_move_left", C::Playback, "", true, false, false, true},
    {"frame_move_right", C::Playback, "", true, false, false, true},
    {"frame_ripple_retime_left", C::Playback, "", true, false, false, true},
    {"frame_ripple_retime_right", C::Playback, "", true, false, false, true},
};

} // namespace

TEST(TweenCommands, RegisteredInTableOrderWithTheirAttributes)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kTweenCommands);
    EXPECT_EQ(command("toggle_live_dynamics")->property("shortcutTooltipBase").toString(),
              QStringLiteral("Toggle live dynamics preview"));
}

TEST(TweenCommands, KeysReachTheirCommandsOnTheWindow)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kTweenCommands);
}

// The two live switches are not checkable: each trigger flips the Director's own state. They
// are greyed until the simulation exists; the wiring waits for it.
TEST(TweenCommands, LiveSwitchesFlipTheDirectorStateOnEveryTrigger)
{
    MainWindow window;
    Director& director = Director::instance();
    for (const char* id : {"toggle_live_physics", "toggle_live_dynamics"}) {
        EXPECT_FALSE(command(id)->isEnabled()) << id;
        command(id)->setEnabled(true);
    }
    const struct
    {
        const char* id;
        bool Director::*state;
    } cases[] = {
        {"toggle_live_physics", &Director::livePhysicsEnabled},
        {"toggle_live_dynamics", &Director::liveDynamicsActive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(director.*c.state);
        command(c.id)->trigger();
        EXPECT_TRUE(director.*c.state);
        command(c.id)->trigger();
        EXPECT_FALSE(director.*c.state);
    }
}

TEST(TweenCommands, DebugOverlayFollowsTheCommandCheck)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* overlay = command("live_physics_debug_overlay");
    // Greyed until the simulation has something to report; the wiring waits for it.
    EXPECT_FALSE(overlay->isEnabled());
    overlay->setEnabled(true);

    overlay->trigger();
    EXPECT_TRUE(overlay->isChecked());
    EXPECT_TRUE(director.showLivePhysicsDebug);
    overlay->trigger();
    EXPECT_FALSE(director.showLivePhysicsDebug);
}

// The command opens the "Physics Preview" dialog over the window, with 150 frames.
TEST(TweenCommands, GeneratePhysicsFramesOpensThePreviewDialog)
{
    MainWindow window;
    bool opened = false;
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PhysicsPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Physics Preview"));
        EXPECT_EQ(dialog->frameCount->text(), QStringLiteral("150"));
        EXPECT_EQ(dialog->parentWidget(), &window);
        dialog->reject();
    });
    close.start(0);
    command("generate_physics_frames")->trigger();
    EXPECT_TRUE(opened);
}
