#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/director.h"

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
    {"toggle_live_physics", C::Playback},
    {"toggle_live_dynamics", C::Playback, "Ctrl+P"},
    {"bake_live_physics", C::Playback},
    {"live_physics_debug_overlay", C::Playback, "", true, true, false, true},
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
    {"frame_range_movie_clip", C::Editing},
    {"all_frame_movie_clip", C::Editing},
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

// The two live switches are not checkable: each trigger flips the Director's own state.
TEST(TweenCommands, LiveSwitchesFlipTheDirectorStateOnEveryTrigger)
{
    MainWindow window;
    Director& director = Director::instance();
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

    overlay->trigger();
    EXPECT_TRUE(overlay->isChecked());
    EXPECT_TRUE(director.showLivePhysicsDebug);
    overlay->trigger();
    EXPECT_FALSE(director.showLivePhysicsDebug);
}
