// The tween, physics, camera and frame-range commands.
#include "app/main_window.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/shortcut_store.h"

#include <QAction>

#include <span>
#include <utility>

namespace {

using C = ShortcutCategory;

// A command whose trigger goes straight to a Director operation.
const DirectorCommand kTweenAndLivePhysics[] = {
    {{.id = "explode_tweens",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Create Frames from Tween"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Create Frames from Tween"),
      .shortcut = "Ctrl+T",
      .category = C::Playback},
     &Director::explodeSelectedTweens,
     WhileCanvasPressed::Waits},
    {{.id = "tween_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Add Tweened Frame"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Add tweened frame (Alt+T)"),
      .shortcut = "Alt+T",
      .category = C::Playback},
     &Director::addTweenedFrame50,
     WhileCanvasPressed::Waits},
    {{.id = "custom_tween_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Add Custom Tweened Frame"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Add Custom Tweened Frame after Current Frame"),
      .shortcut = "Shift+T",
      .category = C::Playback},
     &Director::addCustomTweenedFrame,
     WhileCanvasPressed::Waits},
    {{.id = "insert_tweened_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Insert Tweened Frames"),
      .tooltip =
          QT_TRANSLATE_NOOP("MainWindow", "Insert Multiple Tweened Frames after Current Frame"),
      .shortcut = "Ctrl+Shift+T",
      .category = C::Playback},
     &Director::insertTweenedFrames,
     WhileCanvasPressed::Waits},
    {{.id = "generate_physics_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Generate Physics Frames"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Generate simulated frames after Current Frame"),
      .shortcut = "Ctrl+Shift+P",
      .category = C::Playback},
     &Director::generatePhysicsFrames,
     WhileCanvasPressed::Waits},
    {{.id = "toggle_live_physics",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Start/Stop Live Physics"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle live physics simulation"),
      .category = C::Playback,
      .checkable = true},
     &Director::toggleLivePhysics,
     WhileCanvasPressed::Waits},
    {{.id = "toggle_live_dynamics",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Live Dynamics Preview"),
      .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Toggle live dynamics preview"),
      .shortcut = "Ctrl+P",
      .category = C::Playback},
     &Director::toggleLiveDynamics,
     WhileCanvasPressed::Waits},
    {{.id = "bake_live_physics",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Bake Live Physics"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Bake live physics or preview insert"),
      .category = C::Playback},
     &Director::bakeLivePhysicsToFrames,
     WhileCanvasPressed::Waits},
};

// After the debug overlay switch.
const DirectorCommand kMarkersCameraAndTypes[] = {
    {{.id = "physics_start_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Physics Start Marker"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle physics start marker"),
      .category = C::Playback},
     &Director::setPhysicsStartMarker,
     WhileCanvasPressed::Waits},
    {{.id = "physics_end_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Physics End Marker"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle physics end marker"),
      .category = C::Playback},
     &Director::setPhysicsEndMarker,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_tween_none",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Hold Camera Tween"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Hold Camera Tween"),
      .category = C::Scene},
     &Director::setCameraTweenNone,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_tween_linear",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Linear Camera Tween"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Linear Camera Tween"),
      .category = C::Scene},
     &Director::setCameraTweenLinear,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_tween_ease_in",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Ease In Camera"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Ease In Camera"),
      .category = C::Scene},
     &Director::setCameraTweenEaseIn,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_tween_ease_out",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Ease Out Camera"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Ease Out Camera"),
      .category = C::Scene},
     &Director::setCameraTweenEaseOut,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_tween_ease_in_out",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Ease Camera In and Out"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Ease Camera In and Out"),
      .category = C::Scene},
     &Director::setCameraTweenEaseInOut,
     WhileCanvasPressed::Waits},
    {{.id = "set_camera_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Set Camera"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Set Camera for Frame"),
      .category = C::Scene},
     &Director::setCameraFrame,
     WhileCanvasPressed::Waits},
    {{.id = "clear_camera_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Clear Camera"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Clear Camera for Frame"),
      .category = C::Scene},
     &Director::clearCameraFrame,
     WhileCanvasPressed::Waits},
    {{.id = "scene_resolution",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Scene Resolution"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Change Scene Resolution"),
      .category = C::Scene},
     &Director::sceneResolution,
     WhileCanvasPressed::Waits},
    {{.id = "change_curve_type",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Change Curve Type"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Change Curve Type"),
      .category = C::Editing},
     &Director::changeCurveType,
     WhileCanvasPressed::Waits},
    {{.id = "change_segment_type",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Change Segment Type"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Change Segment Type"),
      .category = C::Editing},
     &Director::changeSegmentType,
     WhileCanvasPressed::Waits},
    {{.id = "copy_to_all_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Copy to All Frames"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy to All Frames"),
      .category = C::Editing},
     &Director::copyToAllFrames,
     WhileCanvasPressed::Waits},
};

// After the three rig commands.
const DirectorCommand kFrameRanges[] = {
    {{.id = "copy_position_to_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Copy Position To Frame Range"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy Position To Frame Range"),
      .category = C::Editing},
     &Director::copyPositionToFrames,
     WhileCanvasPressed::Waits},
    {{.id = "replace_in_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Replace Figure in Frame Range"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Replace Figure in Frame Range"),
      .category = C::Editing},
     &Director::replaceInFrames,
     WhileCanvasPressed::Waits},
    {{.id = "convert_selection_to_image",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Convert Selection to Image"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Convert Selection to Image"),
      .category = C::Editing},
     &Director::convertSelectionToImage,
     WhileCanvasPressed::Waits},
    {{.id = "copy_to_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Copy To Frame Range"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy To Frame Range"),
      .category = C::Editing},
     &Director::copyToFrames,
     WhileCanvasPressed::Waits},
    {{.id = "delete_from_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Delete From Frame Range"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Delete From Frame Range"),
      .category = C::Editing},
     &Director::deleteFromFrames,
     WhileCanvasPressed::Waits},
    {{.id = "frame_range_movie_clip",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Create Clip from Selected Frames"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Create Clip from Selected Frames"),
      .category = C::Editing},
     &Director::frameRangeMovieClip,
     WhileCanvasPressed::Waits},
    {{.id = "all_frame_movie_clip",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Save All Frames as a Clip"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Save All Frames as a Clip"),
      .category = C::Editing},
     &Director::allFrameMovieClip,
     WhileCanvasPressed::Waits},
    {{.id = "tween_pos_from_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Tween Position From Frame"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Tween Position From Frame"),
      .category = C::Playback},
     &Director::tweenPositionFromFrame,
     WhileCanvasPressed::Waits},
    {{.id = "tween_from_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Tween From Frame"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Tween From Frame"),
      .category = C::Playback},
     &Director::tweenFromFrame,
     WhileCanvasPressed::Waits},
    {{.id = "create_cycle",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Create Cycle"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Create Cycle"),
      .category = C::Playback},
     &Director::createCycle,
     WhileCanvasPressed::Waits},
    {{.id = "add_blank_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Add Blank Frames"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Add Blank Frames"),
      .category = C::Playback},
     &Director::addBlankFrames,
     WhileCanvasPressed::Waits},
    // These four have no keys of their own: the slide and nudge commands move and retime frames
    // when the timeline has the keys, and the tooltips name those commands' keys.
    {{.id = "frame_move_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Frames Left"),
      .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Move frames left (Ctrl+Left)"),
      .category = C::Playback,
      .autoRepeat = true},
     &Director::moveSelectedFramesLeft,
     WhileCanvasPressed::Waits},
    {{.id = "frame_move_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Frames Right"),
      .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Move frames right (Ctrl+Right)"),
      .category = C::Playback,
      .autoRepeat = true},
     &Director::moveSelectedFramesRight,
     WhileCanvasPressed::Waits},
    {{.id = "frame_ripple_retime_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Ripple Retime Left"),
      .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Ripple retime left (Ctrl+Alt+Left)"),
      .category = C::Playback,
      .autoRepeat = true},
     &Director::rippleRetimeSelectedFrameLeft,
     WhileCanvasPressed::Waits},
    {{.id = "frame_ripple_retime_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Ripple Retime Right"),
      .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Ripple retime right (Ctrl+Alt+Right)"),
      .category = C::Playback,
      .autoRepeat = true},
     &Director::rippleRetimeSelectedFrameRight,
     WhileCanvasPressed::Waits},
};

// These commands cannot be rows in the DirectorCommand tables, whose entries hold only a Director
// method and a canvas policy: one method, skinApplyRigTo, serves all three and needs to be told
// the scope. registerTweenCommands therefore connects them by hand.
struct RigCommand
{
    // Passed unchanged to registerCommand. It has to differ from the ids in the other tables,
    // because actions are looked up by id alone.
    const char* id;
    const char* label;
    const char* tooltip;
    // The only thing that sets one rig command's effect apart from another's. It is handed to
    // skinApplyRigTo when the command is triggered.
    Director::SkinRigScope scope;
};

// Row order is registration order, and the group falls between kMarkersCameraAndTypes and
// kFrameRanges. A further scope needs only a new row: the loop in registerTweenCommands takes the
// id, the texts and the scope from here. None of the rows names a shortcut, since the struct has
// no field for one.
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

// Needs the Director in place, because its live physics and debug overlay states are read to set
// the first checks. The order of the steps matters in two places: the live physics action is
// looked up after its table has been registered, and the tooltip keys are set after the frame
// range commands exist.
void MainWindow::registerTweenCommands()
{
    // Comes first because the lines below fetch toggle_live_physics and use the action without a
    // null test. They rely on that id being in this table, so renaming it there means renaming it
    // here and in livePhysicsSwitched as well.
    registerDirectorCommands(kTweenAndLivePhysics);

    // The live physics switch shows the Director's state: a refused switch-on leaves it
    // unchecked, and the physics page's button and a bake move it as well (livePhysicsSwitched).
    QAction* livePhysics =
        Commands::instance().getActionById(QStringLiteral("toggle_live_physics"));
    // Brings the check in line with a Director that may already have live physics on. setChecked()
    // emits toggled but not triggered, so this does not start or stop the simulation.
    livePhysics->setChecked(director->livePhysicsEnabled);
    // Qt runs directly connected slots in the order they were connected, so the Director's toggle,
    // connected during the table's registration, has run before this reads the result. If the
    // switch-on is refused, Qt has checked the action, livePhysicsEnabled is still false, and
    // livePhysicsSwitched(false) clears the check. Connecting this ahead of the table's own slot
    // would show the state from before the toggle.
    connect(livePhysics, &QAction::triggered, this,
            [this] { livePhysicsSwitched(director->livePhysicsEnabled); });
    // Gives the bake its starting state by the same rule that livePhysicsSwitched applies later:
    // enabled only while live physics is on. Without this it would keep the state it was
    // registered with until the first switch.
    if (QAction* bake = Commands::instance().getActionById(QStringLiteral("bake_live_physics")))
        bake->setEnabled(director->livePhysicsEnabled);

    // The overlay follows the command's own check, read when it is triggered.
    QAction* debugOverlay = registerCommand(
        {.id = "live_physics_debug_overlay",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Live physics debug overlay (viewer)"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Live physics debug overlay"),
         .category = C::Playback,
         .checkable = true,
         .checked = director->showLivePhysicsDebug});
    // Qt flips the check before it emits triggered, so isChecked() is already the state just asked
    // for. The Director is the connection's context object, so Qt drops the connection when the
    // Director is destroyed and the lambda cannot run against it afterwards. The action pointer is
    // captured by value, as the local variable ends with this method.
    connect(debugOverlay, &QAction::triggered, director,
            [this, debugOverlay] { director->setShowLivePhysicsDebug(debugOverlay->isChecked()); });

    // The debug overlay command is registered by hand above because it sets a state from its own
    // check and does not simply call an operation. That splits the Director commands into two
    // tables, with the overlay keeping its place between them.
    registerDirectorCommands(kMarkersCameraAndTypes);

    // The table commands carry WhileCanvasPressed::Waits as data. RigCommand has no such field, so
    // the lambda in this loop makes the canvas check itself; a rig command connected without it
    // would change bones in the middle of a canvas press.
    for (const RigCommand& rig : kRigCommands) {
        // One pass makes one plain command, not checkable and with no shortcut. The returned
        // action is kept because the lambda needs it to tell the canvas check which command is
        // asking.
        QAction* action = registerCommand(
            {.id = rig.id, .label = rig.label, .tooltip = rig.tooltip, .category = C::Editing});
        // Gives the lambda a value of its own to copy, so it does not depend on the loop's
        // reference. The action made from the apply_rig_layer row keeps Layer, whichever row the
        // loop goes on to.
        const Director::SkinRigScope scope = rig.scope;
        // The canvas state is tested at the moment of the trigger, not at registration. When
        // heldBackByCanvasPress returns true, the rig is not applied by this call; otherwise the
        // scope captured for this action goes to skinApplyRigTo. As with the overlay, the Director
        // is the context object, so the connection ends with it.
        connect(action, &QAction::triggered, director, [this, action, scope] {
            if (!heldBackByCanvasPress(*director, action))
                director->skinApplyRigTo(scope);
        });
    }

    // Must come before the loop below, which looks up four of the actions registered here by their
    // ids.
    registerDirectorCommands(kFrameRanges);
    // In each pair the first id is the command whose tooltip is changed and the second is the
    // command that lends its keys: frame_move_left shows those of slide_small_left. The first pair
    // is written out as std::pair so that the compiler can deduce the list's element type; the
    // bare braces after it are converted to that type. A renamed command on either side has to be
    // renamed here too, since nothing but the text links them.
    for (const auto& [id, keysOf] : {std::pair{"frame_move_left", "slide_small_left"},
                                     {"frame_move_right", "slide_small_right"},
                                     {"frame_ripple_retime_left", "nudge_big_left"},
                                     {"frame_ripple_retime_right", "nudge_big_right"}})
        ShortcutStore::setToolTipKeysFrom(registeredCommand(id), QString::fromLatin1(keysOf));
}

// Brings the two commands into line with a live physics state that has already been decided; it
// does not change the Director. It is therefore harmless to call twice with the same value, and
// callers should pass the Director's actual state, as the connection in registerTweenCommands
// does, and not the state that was requested.
void MainWindow::livePhysicsSwitched(bool on)
{
    // setChecked() does not emit triggered, so updating the check neither toggles live physics
    // again nor comes back into this method through the connection. Both lookups are tested for
    // null, so a command that is not registered is passed over.
    if (QAction* action = Commands::instance().getActionById(QStringLiteral("toggle_live_physics")))
        action->setChecked(on);
    // The bake writes what live physics shows, so it waits for live physics.
    if (QAction* bake = Commands::instance().getActionById(QStringLiteral("bake_live_physics")))
        bake->setEnabled(on);
}
