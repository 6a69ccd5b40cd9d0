// The tween, physics, camera and frame-range commands.
#include "app/main_window.h"

#include "director/director.h"

#include <QAction>

#include <span>

namespace {

using C = ShortcutCategory;

// A command whose trigger goes straight to a Director operation.
constexpr DirectorCommand kTweenAndLivePhysics[] = {
    {"explode_tweens", QT_TRANSLATE_NOOP("MainWindow", "Create Frames from Tween"), "Ctrl+T",
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Create Frames from Tween"),
     &Director::explodeSelectedTweens},
    {"tween_frame", QT_TRANSLATE_NOOP("MainWindow", "Add Tweened Frame"), "Alt+T", C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Add tweened frame (Alt+T)"), &Director::addTweenedFrame50},
    {"custom_tween_frame", QT_TRANSLATE_NOOP("MainWindow", "Add Custom Tweened Frame"), "Shift+T",
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Add Custom Tweened Frame after Current Frame"),
     &Director::addCustomTweenedFrame},
    {"insert_tweened_frames", QT_TRANSLATE_NOOP("MainWindow", "Insert Tweened Frames"),
     "Ctrl+Shift+T", C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Insert Multiple Tweened Frames after Current Frame"),
     &Director::insertTweenedFrames},
    {"generate_physics_frames", QT_TRANSLATE_NOOP("MainWindow", "Generate Physics Frames"),
     "Ctrl+Shift+P", C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Generate simulated frames after Current Frame"),
     &Director::generatePhysicsFrames},
    {"toggle_live_physics", QT_TRANSLATE_NOOP("MainWindow", "Start/Stop Live Physics"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Toggle live physics simulation"),
     &Director::toggleLivePhysics},
    {"toggle_live_dynamics", QT_TRANSLATE_NOOP("MainWindow", "Live Dynamics Preview"), "Ctrl+P",
     C::Playback, nullptr, &Director::toggleLiveDynamics, false,
     QT_TRANSLATE_NOOP("MainWindow", "Toggle live dynamics preview")},
    {"bake_live_physics", QT_TRANSLATE_NOOP("MainWindow", "Bake Live Physics"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Bake live physics or preview insert"),
     &Director::bakeLivePhysicsToFrames},
};

// After the debug overlay switch.
constexpr DirectorCommand kMarkersCameraAndTypes[] = {
    {"physics_start_marker", QT_TRANSLATE_NOOP("MainWindow", "Toggle Physics Start Marker"),
     nullptr, C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Toggle physics start marker"),
     &Director::setPhysicsStartMarker, true},
    {"physics_end_marker", QT_TRANSLATE_NOOP("MainWindow", "Toggle Physics End Marker"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Toggle physics end marker"),
     &Director::setPhysicsEndMarker, true},
    {"set_camera_tween_none", QT_TRANSLATE_NOOP("MainWindow", "Hold Camera Tween"), nullptr,
     C::Scene, QT_TRANSLATE_NOOP("MainWindow", "Hold Camera Tween"), &Director::setCameraTweenNone},
    {"set_camera_tween_linear", QT_TRANSLATE_NOOP("MainWindow", "Linear Camera Tween"), nullptr,
     C::Scene, QT_TRANSLATE_NOOP("MainWindow", "Linear Camera Tween"),
     &Director::setCameraTweenLinear},
    {"set_camera_tween_ease_in", QT_TRANSLATE_NOOP("MainWindow", "Ease In Camera"), nullptr,
     C::Scene, QT_TRANSLATE_NOOP("MainWindow", "Ease In Camera"), &Director::setCameraTweenEaseIn},
    {"set_camera_tween_ease_out", QT_TRANSLATE_NOOP("MainWindow", "Ease Out Camera"), nullptr,
     C::Scene, QT_TRANSLATE_NOOP("MainWindow", "Ease Out Camera"),
     &Director::setCameraTweenEaseOut},
    {"set_camera_tween_ease_in_out", QT_TRANSLATE_NOOP("MainWindow", "Ease Camera In and Out"),
     nullptr, C::Scene, QT_TRANSLATE_NOOP("MainWindow", "Ease Camera In and Out"),
     &Director::setCameraTweenEaseInOut},
    {"set_camera_frame", QT_TRANSLATE_NOOP("MainWindow", "Set Camera"), nullptr, C::Scene,
     QT_TRANSLATE_NOOP("MainWindow", "Set Camera for Frame"), &Director::setCameraFrame},
    {"clear_camera_frame", QT_TRANSLATE_NOOP("MainWindow", "Clear Camera"), nullptr, C::Scene,
     QT_TRANSLATE_NOOP("MainWindow", "Clear Camera for Frame"), &Director::clearCameraFrame},
    {"scene_resolution", QT_TRANSLATE_NOOP("MainWindow", "Scene Resolution"), nullptr, C::Scene,
     QT_TRANSLATE_NOOP("MainWindow", "Change Scene Resolution"), &Director::sceneResolution},
    {"change_curve_type", QT_TRANSLATE_NOOP("MainWindow", "Change Curve Type"), nullptr, C::Editing,
     QT_TRANSLATE_NOOP("MainWindow", "Change Curve Type"), &Director::changeCurveType},
    {"change_segment_type", QT_TRANSLATE_NOOP("MainWindow", "Change Segment Type"), nullptr,
     C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Change Segment Type"),
     &Director::changeSegmentType},
    {"copy_to_all_frames", QT_TRANSLATE_NOOP("MainWindow", "Copy to All Frames"), nullptr,
     C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Copy to All Frames"), &Director::copyToAllFrames},
};

// After the three rig commands.
constexpr DirectorCommand kFrameRanges[] = {
    {"copy_position_to_frames", QT_TRANSLATE_NOOP("MainWindow", "Copy Position To Frame Range"),
     nullptr, C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Copy Position To Frame Range"),
     &Director::copyPositionToFrames},
    {"replace_in_frames", QT_TRANSLATE_NOOP("MainWindow", "Replace Figure in Frame Range"), nullptr,
     C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Replace Figure in Frame Range"),
     &Director::replaceInFrames},
    {"convert_selection_to_image", QT_TRANSLATE_NOOP("MainWindow", "Convert Selection to Image"),
     nullptr, C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Convert Selection to Image"),
     &Director::convertSelectionToImage},
    {"copy_to_frames", QT_TRANSLATE_NOOP("MainWindow", "Copy To Frame Range"), nullptr, C::Editing,
     QT_TRANSLATE_NOOP("MainWindow", "Copy To Frame Range"), &Director::copyToFrames},
    {"delete_from_frames", QT_TRANSLATE_NOOP("MainWindow", "Delete From Frame Range"), nullptr,
     C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Delete From Frame Range"),
     &Director::deleteFromFrames},
    {"frame_range_movie_clip", QT_TRANSLATE_NOOP("MainWindow", "Create Clip from Selected Frames"),
     nullptr, C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Create Clip from Selected Frames"),
     &Director::frameRangeMovieClip},
    {"all_frame_movie_clip", QT_TRANSLATE_NOOP("MainWindow", "Save All Frames as a Clip"), nullptr,
     C::Editing, QT_TRANSLATE_NOOP("MainWindow", "Save All Frames as a Clip"),
     &Director::allFrameMovieClip},
    {"tween_pos_from_frame", QT_TRANSLATE_NOOP("MainWindow", "Tween Position From Frame"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Tween Position From Frame"),
     &Director::tweenPositionFromFrame},
    {"tween_from_frame", QT_TRANSLATE_NOOP("MainWindow", "Tween From Frame"), nullptr, C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Tween From Frame"), &Director::tweenFromFrame},
    {"create_cycle", QT_TRANSLATE_NOOP("MainWindow", "Create Cycle"), nullptr, C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Create Cycle"), &Director::createCycle},
    {"add_blank_frames", QT_TRANSLATE_NOOP("MainWindow", "Add Blank Frames"), nullptr, C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Add Blank Frames"), &Director::addBlankFrames},
    {"frame_move_left", QT_TRANSLATE_NOOP("MainWindow", "Move Frames Left"), nullptr, C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Move frames left (Cmd+Left)"),
     &Director::moveSelectedFramesLeft, true},
    {"frame_move_right", QT_TRANSLATE_NOOP("MainWindow", "Move Frames Right"), nullptr, C::Playback,
     QT_TRANSLATE_NOOP("MainWindow", "Move frames right (Cmd+Right)"),
     &Director::moveSelectedFramesRight, true},
    {"frame_ripple_retime_left", QT_TRANSLATE_NOOP("MainWindow", "Ripple Retime Left"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Ripple retime left (Cmd+Option+Left)"),
     &Director::rippleRetimeSelectedFrameLeft, true},
    {"frame_ripple_retime_right", QT_TRANSLATE_NOOP("MainWindow", "Ripple Retime Right"), nullptr,
     C::Playback, QT_TRANSLATE_NOOP("MainWindow", "Ripple retime right (Cmd+Option+Right)"),
     &Director::rippleRetimeSelectedFrameRight, true},
};

struct RigCommand
{
    const char* id;
    const char* label;
    const char* tooltip;
    Director::SkinRigScope scope;
};

constexpr RigCommand kRigCommands[] = {
    {"apply_rig_selection", QT_TRANSLATE_NOOP("MainWindow", "Apply Rig to Selected Frames"),
     QT_TRANSLATE_NOOP(
         "MainWindow",
         "Copy this frame's bones for the selected image or clip to the selected frames"),
     Director::SkinRigScope::Selection},
    {"apply_rig_layer", QT_TRANSLATE_NOOP("MainWindow", "Apply Rig to All Frames"),
     QT_TRANSLATE_NOOP(
         "MainWindow",
         "Copy this frame's bones for the selected image or clip to every frame on the layer"),
     Director::SkinRigScope::Layer},
    {"apply_rig_following", QT_TRANSLATE_NOOP("MainWindow", "Apply Rig to Following Frames"),
     QT_TRANSLATE_NOOP("MainWindow", "Copy this frame's bones for the selected image or clip to "
                                     "every later frame on the layer"),
     Director::SkinRigScope::Following},
};

} // namespace

void MainWindow::registerTweenCommands()
{
    registerDirectorCommands(kTweenAndLivePhysics);

    // The overlay follows the command's own check, read when it is triggered.
    QAction* debugOverlay = registerCommand(
        {.id = "live_physics_debug_overlay",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Live physics debug overlay (viewer)"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Live physics debug overlay"),
         .category = C::Playback,
         .checkable = true,
         .checked = director->showLivePhysicsDebug,
         .autoRepeat = true});
    connect(debugOverlay, &QAction::triggered, director,
            [this, debugOverlay] { director->setShowLivePhysicsDebug(debugOverlay->isChecked()); });

    registerDirectorCommands(kMarkersCameraAndTypes);

    for (const RigCommand& rig : kRigCommands) {
        QAction* action = registerCommand(
            {.id = rig.id, .label = rig.label, .tooltip = rig.tooltip, .category = C::Editing});
        const Director::SkinRigScope scope = rig.scope;
        connect(action, &QAction::triggered, director,
                [this, scope] { director->skinApplyRigTo(scope); });
    }

    registerDirectorCommands(kFrameRanges);
}
