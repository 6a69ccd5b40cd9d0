// Every command the window registers and every button of the properties panel and of the
// tool-options bar: one that is enabled must do something a person can see (change the scene,
// the selection, the view, or open a window, or one of the few other effects the table names);
// one whose feature is not built yet must be greyed, and stay greyed whatever the user does.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/motion_path_window.h"
#include "panels/properties.h"
#include "panels/top_bar.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/sound_fade_widget.h"
#include "widgets/title_trailing_group_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {
namespace live {

// What a command or button is expected to do.
enum class Effect {
    Scene,     // the document changes, as a save would write it
    Selection, // the selected figures, segments, frames, layer, sound clip or timeline row
    View,      // zoom, pan, turn, the frame shown, canvas overlays, workspace, panels shown
    Window,    // a dialog, popup, menu, message, other window or the file browser opens
    Clipboard, // what a paste would bring changes
    Tool,      // the active tool, a tool's settings or a picking mode
    Playback,  // playback runs, loops or is muted
    Setting,   // a preference is stored
    Greyed,    // disabled: the feature behind it is not built yet
    Elsewhere, // disabled in every state this table reaches; the note says where it works
};

// The state a command is tried in, reached the way a person reaches it wherever that is short.
enum class Setup {
    Fresh,               // a new window
    Figure,              // a stick figure added and selected on the only key
    Frames,              // the figure on three keys, the first one current and selected
    AtLastFrame,         // the same with the last key current and selected
    Retimed,             // the same with the second key held one frame later, current and selected
    Segment,             // the figure on three keys with one of its bones selected
    TwoSegments,         // two bones of the figure selected
    Linked,              // two bones linked to move together
    ThreeFigures,        // three figures on the key, the middle one selected
    Moved,               // the figure moved off the place it was added at
    Scaled,              // the figure scaled up
    Faded,               // the figure's line and fill made more transparent
    SquareCaps,          // the figure's caps made square
    Copied,              // the first key copied, the second current
    Edited,              // an edit to undo
    Undone,              // an edit undone, to redo
    Clip,                // the figure converted to a clip, its instance bone selected
    SharedClip,          // a second instance of that clip pasted beside the first
    ClipEditing,         // that clip opened for editing
    Markers,             // markers on the first and last key, the middle key current
    Tween,               // the first key tweened over in-between frames
    Sound,               // a sound clip at the playhead, selected
    SoundInside,         // the same with the playhead one frame after the clip's start
    Images,              // a figure showing two pictures, its bone selected
    RiggedKeys,          // Images with the picture bound to its bone, on two more unrigged keys
    ViewTurned,          // the canvas zoomed and turned
    DrawTool,            // the draw tool active
    TinyDots,            // the dot handles made tiny
    CameraEased,         // the camera tween of the first key made linear
    LayersOnFirst,       // three layers, the first active with the figure on it
    LayersOnLast,        // three layers, the last active with the figure on it
    Attaching,           // the move tool waiting for a figure to attach
    PendingFill,         // the fill tool with three points picked
    Character,           // the character workspace showing a part
    CharacterDrawn,      // a figure drawn on a character's part, back in the animation workspace
    ClipBesideCharacter, // a character made, and back in animation a figure made a clip
    CameraKey,           // a camera key on the last key
    PathOverlay,         // the stop-motion timing paths shown, the line path tool active
    InkAnchor,           // a figure of ink, its stroke's middle anchor picked with the edit tool
    LivePhysics,         // the figure on three keys, live physics on, the physics page shown
};

struct LiveCommandRow
{
    const char* id;
    Effect effect;
    Setup setup = Setup::Fresh;
    const char* note = "";  // why it is greyed, or where it works
    bool confirmed = false; // the question it asks first is answered Yes
};

using E = Effect;
using S = Setup;

constexpr const char* kStopMotionOnly = "the stop-motion workspace, with a camera connected";

// Every registered command, in registration order.
const LiveCommandRow kCommands[] = {
    {"play", E::Playback},
    {"loop", E::Playback},
    {"pick_across_layers", E::Tool},
    {"short_play", E::Playback},
    {"play_fifty", E::Playback},
    {"stopmotion_high_quality", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_focus", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_pick_focus", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_flip_h", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_difference", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_place_capture_camera", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_move_capture_camera_end", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_capture", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_go_live", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_delete_last_capture", E::Elsewhere, S::Fresh, kStopMotionOnly},
    {"stopmotion_path_bypass", E::Tool, S::PathOverlay},
    {"stopmotion_path_move", E::Tool, S::PathOverlay},
    {"stopmotion_path", E::Tool, S::PathOverlay},
    {"stopmotion_path_line", E::Tool, S::PathOverlay},
    {"stopmotion_path_rect", E::Tool, S::PathOverlay},
    {"stopmotion_path_circle", E::Tool, S::PathOverlay},
    {"select_all_frames", E::Selection, S::Frames},
    {"select_frames_to_end", E::Selection, S::Frames},
    {"select_frames_to_beginning", E::Selection, S::AtLastFrame},
    {"add_selection_backward", E::Selection, S::AtLastFrame},
    {"add_selection_forward", E::Selection, S::Frames},
    {"prev_frame", E::View, S::AtLastFrame},
    {"next_frame", E::View, S::Frames},
    {"prev_keyframe", E::View, S::AtLastFrame},
    {"next_keyframe", E::View, S::Frames},
    {"first_frame", E::View, S::AtLastFrame},
    {"last_frame", E::View, S::Frames},
    {"snap_left", E::Scene, S::Segment},
    {"snap_right", E::Scene, S::Segment},
    {"snap_up", E::Scene, S::Segment},
    {"snap_down", E::Scene, S::Segment},
    {"slide_small_left", E::Scene, S::AtLastFrame},
    {"slide_small_right", E::Scene, S::Frames},
    {"slide_small_up", E::Scene, S::Frames},
    {"slide_small_down", E::Scene, S::Frames},
    {"nudge_small_left", E::View, S::AtLastFrame},
    {"nudge_small_right", E::View, S::Frames},
    {"nudge_small_up", E::Scene, S::Frames},
    {"nudge_small_down", E::Scene, S::Frames},
    {"nudge_left", E::Scene, S::Frames},
    {"nudge_right", E::Scene, S::Frames},
    {"nudge_up", E::Scene, S::Frames},
    {"nudge_down", E::Scene, S::Frames},
    {"nudge_big_left", E::Scene, S::Retimed},
    {"nudge_big_right", E::Scene, S::Frames},
    {"nudge_big_up", E::Scene, S::Frames},
    {"nudge_big_down", E::Scene, S::Frames},
    {"save", E::Window},
    {"save_as", E::Window},
    {"copy", E::Clipboard, S::Frames},
    {"paste_after", E::Scene, S::Copied},
    {"paste", E::Scene, S::Copied},
    {"paste_insert", E::Scene, S::Copied},
    {"cut", E::Scene, S::Frames},
    {"open", E::Window},
    {"new", E::Window},
    {"back_fx", E::View},
    {"undo", E::Scene, S::Edited},
    {"redo", E::Scene, S::Undone},
    {"duplicate", E::Scene, S::Frames},
    {"finalize_edit_group", E::View, S::ClipEditing},
    {"cancel_edit_group", E::View, S::ClipEditing},
    {"edit_group", E::View, S::Clip},
    {"create_group", E::Scene, S::Frames},
    {"new_blank_clip", E::View},
    {"import_scene", E::Window},
    {"character_add_figure_clips", E::Scene, S::ClipBesideCharacter},
    {"character_add_to_stage", E::Scene, S::CharacterDrawn},
    {"split_clip", E::Scene, S::Clip},
    {"make_unique_clip", E::Scene, S::SharedClip},
    {"export_animation", E::Window},
    {"delete", E::Scene, S::Frames},
    {"ripple_delete", E::Scene, S::Frames},
    {"enter_action", E::Scene, S::PendingFill},
    {"new_frame", E::Scene},
    {"move_tool", E::Tool, S::DrawTool},
    {"ik_tool", E::Tool},
    {"handles_tool", E::Tool, S::Character},
    {"bind_tool", E::Tool, S::Images},
    {"tween_tool", E::Tool},
    {"edit_tool", E::Tool},
    {"line_tool", E::Tool},
    {"circle_tool", E::Tool},
    {"shape_tool", E::Tool},
    {"shape_ellipse", E::Tool},
    {"shape_rect", E::Tool},
    {"shape_diamond", E::Tool},
    {"shape_star", E::Tool},
    {"shape_heart", E::Tool},
    {"draw_tool", E::Tool},
    {"pen_tool", E::Tool},
    {"pencil_tool", E::Tool},
    {"blob_tool", E::Tool},
    {"eraser_tool", E::Tool},
    {"sculpt_tool", E::Tool},
    {"width_tool", E::Tool},
    {"bucket_tool", E::Tool},
    {"fill_tool", E::Tool},
    {"text_tool", E::Tool},
    {"camera_tool", E::Tool},
    {"camera_preview", E::View},
    {"fx_preview", E::View},
    {"pan_tool", E::Tool},
    {"cancel", E::Tool, S::Attaching},
    {"move_backward", E::Scene, S::ThreeFigures},
    {"bring_forward", E::Scene, S::ThreeFigures},
    {"move_back", E::Scene, S::ThreeFigures},
    {"bring_front", E::Scene, S::ThreeFigures},
    {"center_figure", E::Scene, S::Moved},
    {"toggle_middle_dots", E::View},
    {"show_dot_handles", E::View},
    {"dot_handles_normal", E::View, S::TinyDots},
    {"dot_handles_half", E::View},
    {"dot_handles_tiny", E::View},
    {"toggle_fill", E::Scene, S::Frames},
    {"toggle_static", E::Scene, S::Segment},
    {"toggle_anchor", E::Scene, S::Segment},
    {"advanced_timeline", E::View},
    {"hide_panels", E::View},
    {"actual_size", E::View, S::ViewTurned},
    {"reset_scale", E::Scene, S::Scaled},
    {"scale_down", E::Scene, S::Frames},
    {"scale_up", E::Scene, S::Frames},
    {"raise_fill_alpha", E::Scene, S::Faded},
    {"lower_fill_alpha", E::Scene, S::Frames},
    {"raise_alpha", E::Scene, S::Faded},
    {"lower_alpha", E::Scene, S::Frames},
    {"gradient", E::Greyed, S::Segment, "until a panel page shows the gradient groups"},
    {"color", E::Window},
    {"toggle_draw_eraser", E::Tool},
    {"new_vrel", E::Scene},
    {"dup_and_mirror_branch", E::Scene, S::Segment},
    {"mirror_branch", E::Scene, S::Segment},
    {"duplicate_branch", E::Scene, S::Segment},
    {"duplicate_segment", E::Scene, S::Segment},
    {"create_mouth", E::Window, S::Segment},
    {"make_mouth_shapes", E::Window, S::Clip},
    {"create_eyes", E::Window, S::Segment},
    {"link_tips", E::Scene, S::TwoSegments},
    {"unlink_tips", E::Scene, S::Linked},
    {"flip_seg_v", E::Scene, S::Segment},
    {"flip_seg_h", E::Scene, S::Segment},
    {"flip_h", E::Scene, S::Frames},
    {"flip_v", E::Scene, S::Frames},
    {"save_library", E::Window, S::Frames},
    {"remember_frame_rate", E::Setting},
    {"select_all", E::Selection, S::ThreeFigures},
    {"blank_frame", E::Scene},
    {"library_fx", E::View},
    {"library_toggle", E::View},
    {"keyframe_caddy_toggle", E::View},
    {"morphs_panel_toggle", E::View},
    {"motion_path_panel_toggle", E::View},
    {"open_backups", E::Window},
    {"recover", E::Window},
    {"split_audio", E::Scene, S::SoundInside},
    {"toggle_marker", E::Scene},
    {"next_marker_color", E::Scene},
    {"green_marker", E::Scene},
    {"blue_marker", E::Scene},
    {"yellow_marker", E::Scene},
    {"cyan_marker", E::Scene},
    {"magenta_marker", E::Scene},
    {"gray_marker", E::Scene},
    {"red_marker", E::Scene},
    {"white_marker", E::Scene},
    {"black_marker", E::Scene},
    {"next_marker", E::View, S::Markers},
    {"previous_marker", E::View, S::Markers},
    {"clear_all_markers", E::Scene, S::Markers},
    {"shortcuts", E::Window},
    {"about", E::Window},
    {"check_for_updates", E::Window},
    {"mute", E::Playback},
    {"zoom_out", E::View},
    {"zoom_in", E::View},
    {"decrease_brush_size", E::Tool, S::DrawTool},
    {"increase_brush_size", E::Tool, S::DrawTool},
    {"rotate_view_left", E::View},
    {"rotate_view_right", E::View},
    {"reset_view_rotation", E::View, S::ViewTurned},
    {"reset_viewer", E::View, S::ViewTurned},
    {"frame_preview", E::View},
    {"frame_to_background", E::Scene},
    {"export_frame", E::Window},
    {"export_stopmotion_sequence", E::Window},
    {"layer0", E::Selection, S::LayersOnLast},
    {"layer1", E::Selection, S::LayersOnFirst},
    {"layer2", E::Selection, S::LayersOnFirst},
    {"dim", E::View},
    {"dim_fills", E::View},
    {"copy_layer", E::Clipboard, S::Frames},
    {"move_to_layer1", E::Scene, S::LayersOnLast},
    {"move_to_layer2", E::Scene, S::LayersOnFirst},
    {"move_to_layer3", E::Scene, S::LayersOnFirst},
    {"explode_tweens", E::Scene, S::Tween},
    {"tween_frame", E::Scene, S::Frames},
    {"custom_tween_frame", E::Window, S::Frames},
    {"insert_tweened_frames", E::Window, S::Frames},
    {"generate_physics_frames", E::Window, S::Frames},
    {"toggle_live_physics", E::View, S::Frames},
    {"toggle_live_dynamics", E::View, S::Frames},
    {"bake_live_physics", E::Scene, S::LivePhysics},
    {"live_physics_debug_overlay", E::View, S::Frames},
    {"physics_start_marker", E::Scene},
    {"physics_end_marker", E::Scene},
    {"set_camera_tween_none", E::Scene, S::CameraEased},
    {"set_camera_tween_linear", E::Scene},
    {"set_camera_tween_ease_in", E::Scene},
    {"set_camera_tween_ease_out", E::Scene},
    {"set_camera_tween_ease_in_out", E::Scene},
    {"set_camera_frame", E::Scene, S::AtLastFrame},
    {"clear_camera_frame", E::Scene, S::CameraKey},
    {"scene_resolution", E::Window},
    {"change_curve_type", E::Scene, S::Segment},
    {"change_segment_type", E::Scene, S::Segment},
    {"copy_to_all_frames", E::Scene, S::Frames},
    {"apply_rig_selection", E::Scene, S::RiggedKeys},
    {"apply_rig_layer", E::Scene, S::RiggedKeys},
    {"apply_rig_following", E::Scene, S::RiggedKeys},
    {"copy_position_to_frames", E::Window, S::Frames},
    {"replace_in_frames", E::Window, S::Frames},
    {"convert_selection_to_image", E::Scene, S::Frames},
    {"copy_to_frames", E::Window, S::Frames},
    {"delete_from_frames", E::Window, S::Frames},
    {"frame_range_movie_clip", E::Window, S::Frames},
    {"all_frame_movie_clip", E::Window, S::Frames},
    {"tween_pos_from_frame", E::Window, S::Frames},
    {"tween_from_frame", E::Window, S::Frames},
    {"create_cycle", E::Window, S::Frames},
    {"add_blank_frames", E::Window},
    {"frame_move_left", E::Scene, S::AtLastFrame},
    {"frame_move_right", E::Scene, S::Frames},
    {"frame_ripple_retime_left", E::Scene, S::Retimed},
    {"frame_ripple_retime_right", E::Scene, S::Frames},
    {"split_segment", E::Scene, S::Segment},
    {"make_rubber_limb", E::Window, S::Segment},
    {"replace_with_clip", E::View, S::Segment},
    {"remove_images", E::Scene, S::Images, "", true},
    {"import_images", E::Window},
    {"import_image_sequence", E::Window},
    {"rebuild_stopmotion_from_folder", E::Window},
    {"import_video", E::Window},
    {"load_reference", E::Window},
    {"clear_images", E::Scene, S::Images, "", true},
    {"remove_image_background", E::Scene, S::Images, "", true},
    {"scale_image_to_canvas", E::Scene, S::Images, "", true},
    {"rotate_image_ccw", E::Scene, S::Images, "", true},
    {"rotate_image_cw", E::Scene, S::Images, "", true},
    {"add_images", E::Window, S::Images},
    {"next_image", E::Scene, S::Images, "", true},
    {"previous_image", E::Scene, S::Images, "", true},
    {"lip_sync", E::Window, S::Images},
    {"motion_capture", E::View},
    {"capture_action", E::Window},
    {"save_timeline_action", E::Window, S::Frames},
    {"high_quality", E::View},
    {"onion_skin", E::View},
    {"prev_onion", E::View},
    {"next_onion", E::View},
    {"rule_of_thirds", E::View},
    {"show_overlays", E::View},
    {"change_all_cap_types0", E::Scene, S::SquareCaps},
    {"change_all_cap_types1", E::Scene, S::Frames},
    {"change_all_cap_types2", E::Scene, S::Frames},
    {"import_to_library", E::Window},
    {"settings", E::Window},
};

// ---- what can be seen ------------------------------------------------------------------------

QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

template <typename T> QString listed(const std::vector<T>& values)
{
    QStringList out;
    for (const T& value : values)
        out << QString::number(value);
    return out.join(QLatin1Char(','));
}

QString flag(const char* name, bool on)
{
    return QString::fromLatin1(name) + (on ? QStringLiteral("=on") : QStringLiteral("=off"));
}

// The document as a save would write it, with every clip, picture and character whether in use
// or not, and while a clip is edited its stage too. The history alone would not do: switching
// workspaces clears it without changing anything.
QStringList sceneState()
{
    Director& d = Director::instance();
    const auto written = [&d](const std::vector<Layer>& layers) {
        SceneSnapshot snapshot =
            d.buildSceneSnapshot(layers, false, QStringLiteral("scene.vkproj"), false, nullptr);
        snapshot.groups = d.groups;
        snapshot.images = d.images;
        snapshot.imageGroups = d.imageGroups;
        return digest(serializeSceneXml(snapshot, nullptr, nullptr, 1));
    };
    const std::vector<Layer>& scene = d.mainLayers();
    return {QStringLiteral("document=") + written(scene),
            QStringLiteral("stage=") +
                (d.editingClip ? written(d.layers) : QStringLiteral("scene"))};
}

QStringList selectionState()
{
    const Director& d = Director::instance();
    QStringList segments;
    for (const auto& [figure, segment] : d.selectedSegments)
        segments << QStringLiteral("%1:%2").arg(figure).arg(segment);
    return {QStringLiteral("figures=") + listed(d.selectedFigures),
            QStringLiteral("segment=%1").arg(d.selectedSegment),
            QStringLiteral("segments=") + segments.join(QLatin1Char(',')),
            QStringLiteral("frames=") + listed(d.selectedFrames),
            QStringLiteral("polyfill=%1").arg(d.selectedPolyfill),
            QStringLiteral("layer=%1").arg(d.activeLayer),
            QStringLiteral("sound=%1").arg(d.selectedSoundClipId()),
            QStringLiteral("row=%1/%2").arg(d.selectedPropRow).arg(d.propSelectionKind)};
}

QStringList viewState(MainWindow& window)
{
    const Director& d = Director::instance();
    const Viewer* v = window.viewerWidget();
    const MotionPathWindow* paths = window.motionPathWindowWidget();
    return {
        QStringLiteral("zoom=%1").arg(v->zoom),
        QStringLiteral("pan=%1,%2").arg(v->panOffset.x()).arg(v->panOffset.y()),
        QStringLiteral("turn=%1").arg(v->viewRotation), flag("final-preview", v->previewFrameShown),
        flag("fx-preview", v->fxPreviewShown), flag("camera-preview", v->cameraPreviewShown),
        flag("dim", v->dimLayers), flag("dim-fills", v->dimFills),
        QStringLiteral("playhead=%1").arg(d.playhead), QStringLiteral("key=%1").arg(d.currentFrame),
        flag("thirds", d.ruleOfThirds), flag("overlays", d.overlaysVisible),
        flag("onion", d.onionSkinEnabled), flag("onion-before", d.previousOnionSkin),
        flag("onion-after", d.nextOnionSkin), flag("middle-dots", d.drawMiddleDots),
        flag("dots", d.showDots), QStringLiteral("dot-size=%1").arg(d.dotDisplayMode),
        flag("high-quality", d.highQuality),
        QStringLiteral("workspace=%1").arg(window.workspaceMode()),
        flag("clip-edit", d.editingClip), flag("scene-context", d.showClipEditSceneContext),
        QStringLiteral("page=%1").arg(window.propertiesPanel()->currentPage()),
        QStringLiteral("physics-mode=%1")
            .arg(window.propertiesPanel()->tabControls().physicsMode->currentIndex()),
        flag("library", window.propertiesPanel()->isLibraryTabOpen()),
        flag("caddy", window.keyframeCaddyPanel()->isVisible()),
        // Docked, the panel shows with the window, which may itself be hidden here.
        flag("morphs", !window.morphsPanelWidget()->isHidden()),
        flag("motion", window.motionPanelWidget()->isVisible()),
        flag("paths", paths && paths->isVisible()),
        flag("advanced-timeline", d.advancedTimelineMode()),
        flag("live-physics", d.livePhysicsEnabled), flag("physics-readout", d.showLivePhysicsDebug),
        QStringLiteral("physics-window=%1:%2-%3")
            .arg(d.physicsEntireScene)
            .arg(d.physicsStartFrameUi)
            .arg(d.physicsEndFrameUi),
        flag("chrome-hidden", window.isUiChromeHidden()),
        flag("live-dynamics", d.liveDynamicsActive)};
}

QStringList clipboardState()
{
    const Clipboard& c = Clipboard::instance();
    return {QStringLiteral("kind=%1").arg(c.contentKind),
            QStringLiteral("figures=%1").arg(c.figures.size()),
            QStringLiteral("frames=%1").arg(c.frames.size())};
}

struct ToolState
{
    std::array<ToolSettingsProfile, 7> profiles{};
    QStringList values;
    bool operator==(const ToolState&) const = default;
};

ToolState toolState()
{
    const Director& d = Director::instance();
    ToolState state;
    for (int g = 0; g < 7; ++g)
        state.profiles[static_cast<std::size_t>(g)] = d.profile(static_cast<ToolSettingsGroup>(g));
    state.values = {
        QStringLiteral("tool=%1").arg(d.currentTool),
        QStringLiteral("eraser=%1/%2/%3")
            .arg(d.eraserThickness)
            .arg(d.eraserMode)
            .arg(d.eraserStabilization),
        QStringLiteral("sculpt=%1/%2/%3")
            .arg(d.sculptThickness)
            .arg(d.sculptStrength)
            .arg(d.sculptMode),
        QStringLiteral("width=%1/%2").arg(d.widthThickness).arg(d.widthStrength),
        QStringLiteral("shape=%1/%2/%3/%4")
            .arg(d.shapeKind)
            .arg(d.shapePointRounding)
            .arg(d.shapeStarPoints)
            .arg(d.shapeStarIndent),
        flag("inherit", d.segmentInherit), flag("relative-width", d.shapeRelativeThickness),
        QStringLiteral("snap=%1/%2").arg(d.drawSnap).arg(d.drawSnapRadius),
        QStringLiteral("ik=%1").arg(d.ikChainLength),
        QStringLiteral("bucket=%1/%2/%3")
            .arg(d.bucketHoles)
            .arg(d.bucketHairlines)
            .arg(d.bucketGapSize),
        QStringLiteral("pressure=%1").arg(d.getDrawPressure()),
        QStringLiteral("precision=%1").arg(d.getPrecision()),
        QStringLiteral("color=") + d.getDrawColor().name(QColor::HexArgb),
        QStringLiteral("move-modes=%1%2%3")
            .arg(d.moveDragModes[0])
            .arg(d.moveDragModes[1])
            .arg(d.moveDragModes[2]),
        flag("attach", d.attachFigureMode), flag("join", d.joinFiguresMode),
        flag("together", d.drawTogether),
        QStringLiteral("edit-selection=%1").arg(d.editSelectionMode),
        flag("pick-across-layers", d.pickAcrossLayers),
        // The bone tool's modes and the settings of the picture it rigs, as its bar shows them.
        flag("add-bone", d.skinAddBoneArmed), flag("paint-rigid", d.skinPaintRigidArmed),
        flag("paint-flex", d.skinPaintFlex),
        QStringLiteral("bone-host=%1/%2/%3/%4")
            .arg(d.skinHostSegmentId)
            .arg(d.skinChainCurved())
            .arg(d.skinFlexiSolver())
            .arg(d.skinMeshEdge()),
        QStringLiteral("fill=%1/%2").arg(d.pendingFillActive).arg(listed(d.fillPoints)),
        QStringLiteral("path-tool=%1").arg(int(StopMotionHost::instance().activePathTool()))};
    return state;
}

QStringList playbackState(MainWindow& window)
{
    const Director& d = Director::instance();
    return {flag("loop", d.looping), flag("sound", window.isSoundEnabled()),
            flag("sound-preview", d.isFrameSoundPreviewPlaying())};
}

QStringList settingsState(MainWindow& window)
{
    QStringList out;
    QSettings* store = window.settingsStore();
    store->sync();
    for (const QString& key : store->allKeys())
        out << key + QLatin1Char('=') + store->value(key).toString();
    return out;
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown.insert(widget);
    return shown;
}

// Catches the file browser a command asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    int opened = 0;
public slots:
    void open(const QUrl&) { ++opened; }
};

// Everything a command or button might change, taken before it runs; `run` runs the step the
// way a person's click would, answering the windows it opens (a modal dialog is cancelled, a menu
// closed, playback stopped), and `changed` tells whether the kind of effect a row expects
// happened since.
class Observer
{
public:
    explicit Observer(MainWindow& window)
        : window(window), scene(sceneState()), selection(selectionState()), view(viewState(window)),
          clipboard(clipboardState()), tool(toolState()), playback(playbackState(window)),
          settings(settingsState(window)), windows(visibleWindows())
    {
        vktest::userMessages().clear();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    }
    ~Observer() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void run(const std::function<void()>& step)
    {
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++menus;
                menu->close();
            }
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
            if (Director::instance().playing) {
                ++plays;
                Director::instance().togglePlay();
            }
        });
        answerer.start(0);
        step();
        QCoreApplication::processEvents();
        answerer.stop();
    }

    bool changed(Effect effect)
    {
        switch (effect) {
        case Effect::Scene:
            return sceneState() != scene;
        case Effect::Selection:
            return selectionState() != selection;
        case Effect::View:
            return viewState(window) != view;
        case Effect::Window:
            return dialogs > 0 || menus > 0 || urls.opened > 0 ||
                   !vktest::userMessages().shown.empty() || newWindows() > 0;
        case Effect::Clipboard:
            return clipboardState() != clipboard;
        case Effect::Tool:
            return !(toolState() == tool);
        case Effect::Playback:
            return plays > 0 || playbackState(window) != playback;
        case Effect::Setting:
            return settingsState(window) != settings;
        case Effect::Greyed:
        case Effect::Elsewhere:
            break;
        }
        return false;
    }

    // Any effect at all, for the buttons, whose rows do not name one.
    bool changedAnything()
    {
        for (Effect effect : {Effect::Scene, Effect::Selection, Effect::View, Effect::Window,
                              Effect::Clipboard, Effect::Tool, Effect::Playback, Effect::Setting})
            if (changed(effect))
                return true;
        return false;
    }

    // What did change, for a failure message.
    std::string report()
    {
        QStringList seen;
        const auto differences = [&seen](const char* kind, const QStringList& before,
                                         const QStringList& after) {
            for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
                if (before[i] != after[i])
                    seen << QStringLiteral("%1: %2 -> %3")
                                .arg(QString::fromLatin1(kind), before[i], after[i]);
        };
        differences("scene", scene, sceneState());
        differences("selection", selection, selectionState());
        differences("view", view, viewState(window));
        differences("clipboard", clipboard, clipboardState());
        differences("tool", tool.values, toolState().values);
        differences("playback", playback, playbackState(window));
        seen << QStringLiteral("dialogs %1, menus %2, plays %3, urls %4, messages %5, windows %6")
                    .arg(dialogs)
                    .arg(menus)
                    .arg(plays)
                    .arg(urls.opened)
                    .arg(vktest::userMessages().shown.size())
                    .arg(newWindows());
        for (const QString& text : vktest::userMessages().texts())
            seen << QStringLiteral("message: ") + text;
        return seen.join(QStringLiteral("; ")).toStdString();
    }

private:
    int newWindows() const
    {
        int count = 0;
        for (QWidget* widget : visibleWindows())
            if (!windows.contains(widget))
                ++count;
        return count;
    }

    MainWindow& window;
    QStringList scene, selection, view, clipboard;
    ToolState tool;
    QStringList playback, settings;
    QSet<QWidget*> windows;
    UrlCatcher urls;
    int dialogs = 0;
    int menus = 0;
    int plays = 0;
};

// ---- the states commands are tried in ------------------------------------------------------

QAction* liveCommand(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

void trigger(const char* id)
{
    QAction* action = liveCommand(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

const Figure* selectedFigure()
{
    const Director& d = Director::instance();
    const Frame* key = d.currentKeyframeFrame();
    return key && !d.selectedFigures.empty() ? key->findFigure(d.selectedFigures.front()) : nullptr;
}

// A bone of the selected figure that is not its first.
int someBone(int index)
{
    const Figure* figure = selectedFigure();
    if (!figure || static_cast<int>(figure->segments.size()) <= index)
        return -1;
    return std::as_const(figure->segments)[static_cast<std::size_t>(index)].id;
}

// One second of quiet 16-bit mono sound.
QString writeSoundFile()
{
    return vktest::writeTempFile(QStringLiteral("quiet.wav"), vktest::silentWav(8000, 8000));
}

QString writePicture(const QString& name, const QColor& colour)
{
    return vktest::writeTempFile(name, vktest::solidPng(colour, 40, 30));
}

// The figure on three keys, a little higher on each, so that no two keys are alike.
void threeKeys()
{
    trigger("new_vrel");
    for (int key = 1; key < 3; ++key) {
        trigger("new_frame");
        trigger("nudge_up");
    }
    trigger("first_frame");
}

TSoundOutputDevice& testSpeakers()
{
    struct Speakers : TSoundOutputDevice
    {
        bool playingNow = false;
        bool play(const TSoundTrack&, long long, long long, bool, bool) override
        {
            playingNow = true;
            return true;
        }
        void stopPlayback() override { playingNow = false; }
        bool isPlaying() const override { return playingNow; }
    };
    static Speakers speakers;
    speakers.playingNow = false;
    return speakers;
}

void prepare(MainWindow& window, Setup setup)
{
    Director& d = Director::instance();
    switch (setup) {
    case Setup::Fresh:
        break;
    case Setup::Figure:
        trigger("new_vrel");
        break;
    case Setup::Frames:
        threeKeys();
        break;
    case Setup::LivePhysics:
        threeKeys();
        trigger("toggle_live_physics");
        window.propertiesPanel()->tabBar()->setCurrentIndex(Properties::PhysicsPage);
        QCoreApplication::processEvents();
        break;
    case Setup::AtLastFrame:
        threeKeys();
        trigger("last_frame");
        break;
    case Setup::Retimed:
        threeKeys();
        trigger("next_keyframe");
        trigger("frame_ripple_retime_right");
        break;
    case Setup::Segment:
        threeKeys();
        d.selectedSegment = someBone(2);
        break;
    case Setup::TwoSegments:
    case Setup::Linked:
        threeKeys();
        d.selectedSegment = someBone(2);
        d.selectedSegments = {{d.selectedFigures.front(), someBone(2)},
                              {d.selectedFigures.front(), someBone(3)}};
        if (setup == Setup::Linked)
            trigger("link_tips");
        break;
    case Setup::ThreeFigures: {
        trigger("new_vrel");
        trigger("nudge_big_left");
        trigger("new_vrel");
        const int middle = d.selectedFigures.front();
        trigger("nudge_big_up");
        trigger("new_vrel");
        d.selectedFigures = {middle};
        break;
    }
    case Setup::Moved:
        threeKeys();
        trigger("nudge_big_up");
        break;
    case Setup::Scaled:
        threeKeys();
        trigger("scale_up");
        break;
    case Setup::Faded:
        threeKeys();
        trigger("lower_alpha");
        trigger("lower_fill_alpha");
        break;
    case Setup::SquareCaps:
        threeKeys();
        trigger("change_all_cap_types1");
        break;
    case Setup::Copied:
        threeKeys();
        trigger("copy");
        trigger("next_keyframe");
        break;
    case Setup::Edited:
        trigger("new_vrel");
        break;
    case Setup::Undone:
        trigger("new_vrel");
        trigger("undo");
        break;
    case Setup::Clip:
    case Setup::SharedClip:
    case Setup::ClipEditing: {
        threeKeys();
        trigger("create_group");
        const Figure* instance = selectedFigure();
        ASSERT_NE(instance, nullptr);
        for (const Segment& segment : instance->segments)
            if (segment.segGroupId != -1)
                d.selectedSegment = segment.id;
        ASSERT_GE(d.selectedSegment, 0);
        if (setup == Setup::ClipEditing)
            trigger("edit_group");
        if (setup == Setup::SharedClip) {
            // A second instance of the clip, pasted from the canvas beside the first.
            const int segment = d.selectedSegment;
            d.setLastClicked(2);
            trigger("copy");
            trigger("paste");
            d.selectedSegment = segment;
        }
        break;
    }
    case Setup::Markers:
        threeKeys();
        trigger("toggle_marker");
        trigger("last_frame");
        trigger("toggle_marker");
        trigger("prev_frame");
        break;
    case Setup::Tween:
        threeKeys();
        d.setTweenFrames(0, d.activeLayer, 3, false, true);
        break;
    case Setup::Sound:
    case Setup::SoundInside:
        threeKeys();
        d.setSound(writeSoundFile());
        // The test machine has no sound server: these speakers play what they are given until
        // it is stopped, so that a preview shows as playing.
        d.soundOutput = &testSpeakers();
        if (setup == Setup::SoundInside)
            trigger("next_frame");
        break;
    case Setup::Images:
    case Setup::RiggedKeys: {
        vktest::userMessages().fileListAnswers.push_back(
            {writePicture(QStringLiteral("red.png"), Qt::red),
             writePicture(QStringLiteral("blue.png"), Qt::blue)});
        trigger("import_images");
        vktest::userMessages().clear();
        const Frame* key = d.currentKeyframeFrame();
        ASSERT_TRUE(key && !key->figures.empty());
        d.selectedFigures = {key->figures.back().id};
        d.selectedSegment = std::as_const(key->figures.back().segments).front().id;
        if (setup != Setup::RiggedKeys)
            break;
        Frame rigged = *key;
        Segment& host = rigged.figures.back().segments[0];
        SkinBone bone;
        bone.id = host.id;
        bone.start = QPointF(0.5, 0.0);
        bone.end = QPointF(0.5, 1.0);
        host.skinBones = {bone};
        Frame bare = *key;
        Layer& layer = d.layers[std::size_t(d.activeLayer)];
        const int at = d.currentFrame;
        layer.frames[at] = rigged;
        layer.frames[at + 1] = bare;
        layer.frames[at + 2] = bare;
        d.setFrameSelectionAbsKeys({at, at + 1, at + 2}, false);
        d.currentFrame = at;
        break;
    }
    case Setup::ViewTurned:
        trigger("zoom_in");
        trigger("rotate_view_left");
        break;
    case Setup::DrawTool:
        trigger("draw_tool");
        break;
    case Setup::TinyDots:
        trigger("dot_handles_tiny");
        break;
    case Setup::CameraEased:
        trigger("set_camera_tween_linear");
        break;
    case Setup::LayersOnFirst:
    case Setup::LayersOnLast:
        d.addContentLayer();
        d.addContentLayer();
        trigger(setup == Setup::LayersOnFirst ? "layer0" : "layer2");
        trigger("new_vrel");
        break;
    case Setup::Attaching:
        threeKeys();
        window.topBarWidget()->attachFigureButton->click();
        ASSERT_TRUE(d.attachFigureMode);
        break;
    case Setup::PendingFill:
        threeKeys();
        trigger("fill_tool");
        d.pendingFillActive = true;
        d.fillPoints = {someBone(1), someBone(2), someBone(3)};
        break;
    case Setup::Character:
    case Setup::CharacterDrawn:
    case Setup::ClipBesideCharacter:
        window.setWorkspaceMode(MainWindow::Character);
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.characterWorkspaceActive);
        if (setup == Setup::Character)
            break;
        if (setup == Setup::CharacterDrawn)
            trigger("new_vrel");
        window.setWorkspaceMode(MainWindow::Animation);
        QCoreApplication::processEvents();
        if (setup == Setup::ClipBesideCharacter)
            prepare(window, Setup::Clip);
        break;
    case Setup::CameraKey:
        threeKeys();
        trigger("last_frame");
        trigger("set_camera_frame");
        break;
    case Setup::PathOverlay:
        StopMotionHost::instance().setPathsOverlayVisible(true);
        trigger("stopmotion_path_line");
        break;
    case Setup::InkAnchor: {
        // Two curves meeting at a middle anchor whose handles are neither joined nor in line.
        Figure ink;
        ink.id = 900;
        ink.thickness = 3.0;
        Segment bone;
        bone.id = 1;
        bone.thickness = 3.0;
        bone.setLocation(QPointF(0.0, 10.0));
        bone.setLengthAndAngle();
        DrawingStroke stroke;
        stroke.curves.push_back(
            {QPointF(0, 0), QPointF(10, -10), QPointF(20, -12), QPointF(30, 0)});
        stroke.curves.push_back(
            {QPointF(30, 0), QPointF(40, -9), QPointF(50, -10), QPointF(60, 0)});
        bone.drawingStrokes.push_back(stroke);
        ink.addSegment(bone);
        ink.setLocation(QPointF(400, 300));
        Frame* key = d.currentKeyframeFrame();
        ASSERT_NE(key, nullptr);
        key->figures.push_back(ink);
        trigger("edit_tool");
        d.selectedFigures = {ink.id};
        d.selectedSegment = bone.id;
        DrawingStrokeEditTarget target;
        target.segmentId = bone.id;
        target.strokeIndex = 0;
        target.cubicIndex = 1;
        target.kind = 0;
        d.drawingStrokeEditTarget = target;
        break;
    }
    }
    // A selection made above by hand shows in the panels as a click would show it.
    d.updateProperties();
    d.updateViews(false);
    QCoreApplication::processEvents();
}

struct LiveStopMotionReset
{
    LiveStopMotionReset()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
    ~LiveStopMotionReset()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
};

std::string rowName(const ::testing::TestParamInfo<LiveCommandRow>& info)
{
    return info.param.id;
}

void PrintTo(const LiveCommandRow& row, std::ostream* out)
{
    *out << row.id;
}

// The commands greyed until their feature exists: none of them may look usable in any state a
// person reaches.
void expectAllGreyed(MainWindow&, const char* state)
{
    SCOPED_TRACE(state);
    for (const LiveCommandRow& row : kCommands)
        if (row.effect == Effect::Greyed) {
            QAction* action = liveCommand(row.id);
            ASSERT_NE(action, nullptr) << row.id;
            EXPECT_FALSE(action->isEnabled()) << row.id;
        }
}

// A button by where it sits among the visible, usable buttons of a panel: the same state built
// again gives the same list.
QList<QAbstractButton*> usableButtons(QWidget* panel)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(panel->window()) && button->isEnabled() &&
            button->window() == panel->window())
            buttons.append(button);
    return buttons;
}

QString buttonName(const QAbstractButton* button)
{
    QString name = button->objectName();
    if (name.isEmpty())
        name = button->text();
    if (name.isEmpty())
        name = button->toolTip();
    if (name.isEmpty())
        name = button->accessibleName();
    if (name.isEmpty())
        name = QString::fromLatin1(button->metaObject()->className());
    return name;
}

} // namespace live

class EveryCommand : public ::testing::TestWithParam<live::LiveCommandRow>
{};

// The table and the registry agree: every registered command has exactly one row, and every row
// names a registered command.
TEST(EveryCommandTable, ListsEachRegisteredCommandOnce)
{
    using namespace live;
    MainWindow window;
    QStringList registered;
    for (QAction* action : Commands::instance().allActions())
        registered << action->objectName();
    QStringList listed;
    for (const LiveCommandRow& row : kCommands)
        listed << QString::fromLatin1(row.id);
    EXPECT_EQ(listed, registered);
}

TEST_P(EveryCommand, DoesWhatItsRowSays)
{
    using namespace live;
    const LiveCommandRow& row = GetParam();
    LiveStopMotionReset stopMotion;
    // Backups that earlier tests of this process left would change what "recover" finds.
    QDir(Director::instance().backupsFolder()).removeRecursively();
    MainWindow window;
    window.resize(1400, 900);
    prepare(window, row.setup);
    if (::testing::Test::HasFatalFailure())
        return;
    QAction* action = liveCommand(row.id);
    ASSERT_NE(action, nullptr);

    if (row.effect == Effect::Greyed || row.effect == Effect::Elsewhere) {
        EXPECT_FALSE(action->isEnabled()) << row.note;
        return;
    }
    ASSERT_TRUE(action->isEnabled());
    Observer observer(window);
    if (row.confirmed)
        vktest::userMessages().yesNoAnswers.push_back(true);
    observer.run([action] { action->trigger(); });
    EXPECT_TRUE(observer.changed(row.effect)) << observer.report();
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EveryCommand, ::testing::ValuesIn(live::kCommands),
                         live::rowName);

} // namespace

// Selections, workspaces, clip edits, the bind tool's options and the canvas context menu all
// pass over these commands; none of them makes one usable again. The bind tool's own row, built
// now, shows usable controls.
TEST(GreyedControls, StayGreyedWhateverTheUserDoes)
{
    using namespace live;
    MainWindow window;
    window.resize(1400, 900);
    Director& d = Director::instance();
    expectAllGreyed(window, "fresh");

    prepare(window, Setup::Images);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    expectAllGreyed(window, "picture selected");

    trigger("bind_tool");
    ASSERT_EQ(d.currentTool, 20);
    // The bind tool's row is built: every control it shows can be used.
    const TopBar* bar = window.topBarWidget();
    EXPECT_TRUE(bar->bindDeleteButton->isVisibleTo(window.topBarWidget()));
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             bar->bindAddBoneButton, bar->bindChainModeToggle, bar->bindSolverToggle,
             bar->bindDeleteButton, bar->bindDeleteChildrenButton, bar->bindPaintRigidButton,
             bar->bindMeshEdgeLabel, bar->bindMeshEdgeSlider}) {
        EXPECT_TRUE(control->isVisibleTo(window.topBarWidget()))
            << control->objectName().toStdString();
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_FALSE(control->toolTip().startsWith(QStringLiteral("Comes with")))
            << control->objectName().toStdString();
    }
    expectAllGreyed(window, "bind tool");
    trigger("move_tool");

    // The canvas menu of a bone with a rig lists the rig commands, greyed.
    Frame* key = d.currentKeyframeFrame();
    ASSERT_NE(key, nullptr);
    Figure* figure = key->findFigureMutable(d.selectedFigures.front());
    ASSERT_NE(figure, nullptr);
    SkinBone bone;
    bone.id = d.selectedSegment;
    figure->segments[static_cast<std::size_t>(figure->getSegmentPosition(d.selectedSegment))]
        .skinBones.push_back(bone);
    std::vector<CanvasMenuEntry> shown;
    d.showCanvasContextMenu = [&shown](const std::vector<CanvasMenuEntry>& entries, const QPoint&) {
        shown = entries;
    };
    d.handleContextClick(QPointF(-5000.0, -5000.0), QPointF());
    QStringList ids;
    for (const CanvasMenuEntry& entry : shown)
        ids << entry.commandId;
    EXPECT_TRUE(ids.contains(QStringLiteral("apply_rig_layer")));
    expectAllGreyed(window, "canvas menu");

    trigger("new_frame");
    trigger("select_all_frames");
    expectAllGreyed(window, "frames selected");

    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    expectAllGreyed(window, "character workspace");
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    expectAllGreyed(window, "back from the character workspace");

    // Opening and closing a clip edit shows and hides the clip-from-frames commands.
    trigger("new_blank_clip");
    ASSERT_TRUE(d.editingClip);
    expectAllGreyed(window, "clip edit");
    trigger("finalize_edit_group");
    expectAllGreyed(window, "clip edit finished");
    trigger("new_blank_clip");
    trigger("cancel_edit_group");
    expectAllGreyed(window, "clip edit cancelled");
}

namespace {
namespace live {

// The states the properties panel is walked in, each with the tab it shows.
struct PanelState
{
    const char* name;
    Setup setup;
    Properties::Page page;
};

const PanelState kPanelStates[] = {
    {"scene", Setup::Fresh, Properties::SelectionPage},
    {"figure", Setup::Frames, Properties::SelectionPage},
    {"bone", Setup::Segment, Properties::SelectionPage},
    {"picture", Setup::Images, Properties::SelectionPage},
    {"clip instance", Setup::Clip, Properties::SelectionPage},
    {"clip edit", Setup::ClipEditing, Properties::SelectionPage},
    {"drawing", Setup::InkAnchor, Properties::SelectionPage},
    {"character part", Setup::Character, Properties::SelectionPage},
    {"sound", Setup::Sound, Properties::SoundPage},
    {"effects", Setup::Frames, Properties::FxPage},
    {"physics of the scene", Setup::Fresh, Properties::PhysicsPage},
    {"physics of a figure", Setup::Frames, Properties::PhysicsPage},
};

void showState(MainWindow& window, const PanelState& state)
{
    prepare(window, state.setup);
    window.propertiesPanel()->tabBar()->setCurrentIndex(state.page);
    QCoreApplication::processEvents();
}

// A button that only acts on something picked first, and the state in which it is tried.
struct ButtonNeed
{
    std::function<QAbstractButton*(MainWindow&)> button;
    Setup setup;
    const char* tool; // the tool whose options show it; null for the properties panel
};

std::vector<ButtonNeed> buttonNeeds()
{
    const auto bar = [](QPushButton* TopBar::*member) {
        return [member](MainWindow& window) -> QAbstractButton* {
            return window.topBarWidget()->*member;
        };
    };
    return {
        {bar(&TopBar::makeSharpButton), Setup::InkAnchor, nullptr},
        {bar(&TopBar::makeSmoothButton), Setup::InkAnchor, nullptr},
        {bar(&TopBar::breakHandlesButton), Setup::InkAnchor, nullptr},
        {bar(&TopBar::removeLastPointButton), Setup::PendingFill, nullptr},
        {bar(&TopBar::finalizePolyfillButton), Setup::PendingFill, nullptr},
        {bar(&TopBar::cancelPolyfillButton), Setup::PendingFill, nullptr},
        {[](MainWindow& window) -> QAbstractButton* {
             return window.propertiesPanel()->tabControls().bakePhysics;
         },
         Setup::LivePhysics, nullptr},
    };
}

// A fresh window: the singletons, settings and seams of a new test.
std::unique_ptr<MainWindow> freshWindow()
{
    vktest::runSingletonResets();
    vktest::installTestSeams();
    auto window = std::make_unique<MainWindow>();
    window->resize(1400, 900);
    return window;
}

// Uses the button as a person would: a segmented toggle moves to its next segment, any other
// button is clicked. Each must do something a person sees.
void expectButtonActs(MainWindow& window, QAbstractButton* button, const std::string& where)
{
    SCOPED_TRACE(where + ": " + buttonName(button).toStdString());
    ASSERT_TRUE(button->isVisibleTo(&window) && button->isEnabled());
    Observer observer(window);
    if (auto* toggle = qobject_cast<SegmentedToggle*>(button))
        observer.run([toggle] {
            toggle->setCurrentIndex((toggle->currentIndex() + 1) % toggle->segmentCount());
        });
    else
        observer.run([button] { button->click(); });
    EXPECT_TRUE(observer.changedAnything()) << observer.report();
}

// A tool button showing a registered command is that command: the command walk tries it in the
// state where it acts.
bool isCommandFace(const QAbstractButton* button)
{
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const QAction* action = tool ? tool->defaultAction() : nullptr;
    return action && Commands::instance().allActions().contains(const_cast<QAction*>(action));
}

// Tries each usable button of `panel` in a window of its own, in the state `show` builds; a
// button that needs something picked first is tried in the state its need names.
void expectEveryButtonActs(const char* state, const std::function<void(MainWindow&)>& show,
                           const std::function<QWidget*(MainWindow&)>& panel)
{
    int count = 0;
    {
        auto window = freshWindow();
        show(*window);
        count = static_cast<int>(usableButtons(panel(*window)).size());
    }
    for (int index = 0; index < count; ++index) {
        LiveStopMotionReset stopMotion;
        auto window = freshWindow();
        show(*window);
        const QList<QAbstractButton*> buttons = usableButtons(panel(*window));
        ASSERT_EQ(buttons.size(), count) << state;
        QAbstractButton* button = buttons.at(index);
        if (isCommandFace(button))
            continue;
        const std::vector<ButtonNeed> needs = buttonNeeds();
        const auto need = std::find_if(needs.begin(), needs.end(), [&](const ButtonNeed& n) {
            return n.button(*window) == button;
        });
        if (need == needs.end()) {
            expectButtonActs(*window, button, state);
            continue;
        }
        window.reset();
        window = freshWindow();
        prepare(*window, need->setup);
        if (need->tool)
            trigger(need->tool);
        expectButtonActs(*window, need->button(*window), state);
    }
}

} // namespace live
} // namespace

TEST(PropertiesPanelButtons, EveryUsableButtonActs)
{
    using namespace live;
    for (const PanelState& state : kPanelStates)
        expectEveryButtonActs(
            state.name, [&state](MainWindow& window) { showState(window, state); },
            [](MainWindow& window) -> QWidget* { return window.propertiesPanel(); });
}

TEST(ToolOptionsBarButtons, EveryUsableButtonActs)
{
    using namespace live;
    const char* const tools[] = {"move_tool",   "ik_tool",     "edit_tool",   "line_tool",
                                 "circle_tool", "shape_tool",  "draw_tool",   "pen_tool",
                                 "pencil_tool", "blob_tool",   "eraser_tool", "sculpt_tool",
                                 "width_tool",  "bucket_tool", "fill_tool",   "text_tool",
                                 "camera_tool", "tween_tool",  "pan_tool",    "bind_tool"};
    for (const char* tool : tools)
        expectEveryButtonActs(
            tool,
            [tool](MainWindow& window) {
                prepare(window, Setup::Images);
                trigger(tool);
            },
            [](MainWindow& window) -> QWidget* { return window.topBarWidget(); });
}

namespace {
namespace live {

// The reason a greyed control gives: its own tool tip, else the nearest one of the panel rows
// around it.
QString reasonShown(const QWidget* control, const QWidget* panel)
{
    for (const QWidget* widget = control; widget && widget != panel;
         widget = widget->parentWidget())
        if (!widget->toolTip().isEmpty())
            return widget->toolTip();
    return QString();
}

} // namespace live
} // namespace

// With a sound on the scene, its tab shows the sound's name and every control of the clip works:
// choosing, clearing, previewing, the volume, the effects and both fade editors.
TEST(SoundTab, EveryControlOfTheClipIsLive)
{
    using namespace live;
    MainWindow window;
    window.resize(1400, 900);
    prepare(window, Setup::Sound);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::SoundPage);
    QCoreApplication::processEvents();
    const Properties::TabControls& t = panel->tabControls();
    EXPECT_TRUE(t.fades[0]->isEnabled());
    EXPECT_TRUE(reasonShown(t.fades[0], panel).isEmpty());
    const std::pair<const QWidget*, const char*> live[] = {{t.chooseSound[1], "choose"},
                                                           {t.clearSound[1], "clear"},
                                                           {t.playSound[1], "play"},
                                                           {t.volume[1], "volume"},
                                                           {t.pitch, "pitch"},
                                                           {t.speed, "speed"},
                                                           {t.tone, "tone"},
                                                           {t.delayTime, "delay time"},
                                                           {t.reverbSize, "reverb size"},
                                                           {t.panEnd, "pan end"},
                                                           {t.fades[1], "fades"}};
    for (const auto& [control, name] : live) {
        EXPECT_TRUE(control->isVisibleTo(&window)) << name;
        EXPECT_TRUE(control->isEnabled()) << name;
    }
}

// The scene's gravity set on the physics page with the mouse, as a person sets it: the direction
// wheel dragged round from pointing right to pointing up, and the strength slider's handle
// dragged to about 2. The scene's gravity follows each (straight up at that many times the
// standard 980), and a double-click on the wheel puts the direction back to straight down.
TEST(PhysicsTab, GravityFollowsDragsOfTheDirectionWheelAndTheStrengthSlider)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    const Properties::TabControls& t = panel->tabControls();
    Director& d = Director::instance();
    ASSERT_TRUE(t.gravityAngle->isVisible());
    ASSERT_TRUE(t.gravityStrength->isVisible());

    // The wheel: pressed right of its centre (0 degrees), dragged through the left (180) to
    // above the centre (-90, that is 270) and let go there.
    AngleWheelWidget* wheel = t.gravityAngle;
    const QPoint centre = wheel->rect().center();
    const int r = std::min(wheel->width(), wheel->height()) / 3;
    QTest::mousePress(wheel, Qt::LeftButton, Qt::NoModifier, centre + QPoint(r, 0));
    EXPECT_NEAR(d.physicsGravityAngleDeg, 0.0, 1e-9);
    QTest::mouseMove(wheel, centre + QPoint(0, r));
    QTest::mouseMove(wheel, centre + QPoint(-r, 0));
    EXPECT_NEAR(d.physicsGravityAngleDeg, 180.0, 1e-9) << "the scene follows the drag";
    QTest::mouseMove(wheel, centre + QPoint(0, -r));
    QTest::mouseRelease(wheel, Qt::LeftButton, Qt::NoModifier, centre + QPoint(0, -r));
    EXPECT_NEAR(d.physicsGravityAngleDeg, 270.0, 1e-9);

    // The strength slider's handle dragged until it shows 2.
    SliderEdit* strength = t.gravityStrength;
    QSlider* slider = strength->slider();
    const int target = strength->valueToSliderPosition(2.0);
    ASSERT_DOUBLE_EQ(strength->sliderPositionToValue(target), 2.0);
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_All;
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    ASSERT_FALSE(handle.isEmpty());
    QPoint at = handle.center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(slider->isSliderDown());
    const int span = slider->width() - handle.width();
    const int wantedX =
        handle.width() / 2 +
        QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), target, span);
    for (int step = 1; step <= 4; ++step) {
        at.setX(handle.center().x() + (wantedX - handle.center().x()) * step / 4);
        QTest::mouseMove(slider, at);
    }
    // The handle moves by whole pixels, some ten positions each: the value it shows where it was
    // let go is what the scene must hold, about 2.
    const double shownValue = strength->sliderPositionToValue(slider->sliderPosition());
    ASSERT_NEAR(shownValue, 2.0, 0.2) << slider->sliderPosition();
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(strength->getValue(), shownValue);
    EXPECT_DOUBLE_EQ(d.physicsGravityStrength, shownValue);
    const QPointF g = d.physicsGravityPxPerSec2();
    EXPECT_NEAR(g.x(), 0.0, 1e-9);
    EXPECT_NEAR(g.y(), -980.0 * shownValue, 1e-9) << "straight up, the standard 980 scaled";

    // A double-click on the wheel: straight down again.
    QTest::mouseDClick(wheel, Qt::LeftButton, Qt::NoModifier, centre + QPoint(r, 0));
    QCoreApplication::processEvents();
    EXPECT_NEAR(d.physicsGravityAngleDeg, 90.0, 1e-9);
    EXPECT_NEAR(d.physicsGravityPxPerSec2().y(), 980.0 * shownValue, 1e-9);
}

// The live simulation with its window, the scene's world settings and a figure's body settings
// are live on the physics tab. A figure's settings reach the figure as one undo step per change,
// a slider drag as one step at its release.
TEST(PhysicsTab, SimulationWorldAndBodySettingsAreLive)
{
    using namespace live;
    MainWindow window;
    window.resize(1400, 900);
    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    const Properties::TabControls& t = panel->tabControls();
    for (const QWidget* live : std::initializer_list<const QWidget*>{
             t.livePhysics, t.physicsEntireScene, t.physicsMode, t.physicsWorldBounds,
             t.gravityAngle, t.gravityStrength, t.addExplosion}) {
        EXPECT_TRUE(live->isVisibleTo(&window)) << live->metaObject()->className();
        EXPECT_TRUE(live->isEnabled()) << live->metaObject()->className();
    }
    // "Bake" writes what live physics shows: greyed, saying so, until live physics is on, and
    // greyed again when it goes off; the command waits with it.
    QAction* bakeCommand = Commands::instance().getActionById(QStringLiteral("bake_live_physics"));
    ASSERT_NE(bakeCommand, nullptr);
    EXPECT_TRUE(t.bakePhysics->isVisibleTo(&window));
    EXPECT_FALSE(t.bakePhysics->isEnabled());
    EXPECT_FALSE(bakeCommand->isEnabled());
    EXPECT_TRUE(t.bakePhysics->toolTip().contains(QStringLiteral("Live physics")))
        << t.bakePhysics->toolTip().toStdString();
    QTest::mouseClick(t.livePhysics, Qt::LeftButton);
    ASSERT_TRUE(Director::instance().livePhysicsEnabled);
    EXPECT_TRUE(t.bakePhysics->isEnabled());
    EXPECT_TRUE(bakeCommand->isEnabled());
    EXPECT_EQ(t.bakePhysics->toolTip(), QStringLiteral("Bake live physics or preview insert"));
    QTest::mouseClick(t.livePhysics, Qt::LeftButton);
    ASSERT_FALSE(Director::instance().livePhysicsEnabled);
    EXPECT_FALSE(t.bakePhysics->isEnabled());
    EXPECT_FALSE(bakeCommand->isEnabled());
    // Unticking "Entire scene" opens the window's own first and last frame.
    EXPECT_FALSE(t.physicsStart->isEnabled());
    t.physicsEntireScene->click();
    EXPECT_FALSE(Director::instance().physicsEntireScene);
    EXPECT_TRUE(t.physicsStart->isEnabled());
    EXPECT_TRUE(t.physicsEnd->isEnabled());
    // The insert mode's preview opens its dialog, though hidden while the mode shows "In Place".
    EXPECT_TRUE(t.physicsPreview->isEnabled());

    // A gravity change, as the slider sends it when a drag ends, reaches the scene.
    const double before = Director::instance().physicsGravityStrength;
    emit t.gravityStrength->valueChanged(before + 1.0, false);
    EXPECT_DOUBLE_EQ(Director::instance().physicsGravityStrength, before + 1.0);

    prepare(window, Setup::Figure);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    for (const auto& [control, name] :
         std::initializer_list<std::pair<const QWidget*, const char*>>{
             {t.physicsEnabled, "enabled"},
             {t.physicsBodyType, "body type"},
             {t.physicsRestitution, "bounce"},
             {t.physicsFriction, "friction"},
             {t.physicsDensity, "weight"},
             {t.physicsRagdoll, "ragdoll"},
             {t.physicsPadding, "padding"},
             {t.physicsLinearDamping, "air drag"},
             {t.physicsAngularDamping, "spin drag"},
             {t.physicsGravityScale, "gravity scale"},
             {t.physicsLockRotation, "lock rotation"},
             {t.physicsPinned, "pinned"},
             {t.physicsAllowSleep, "sleep"},
             {t.physicsMotorSpeed, "motor speed"},
             {t.physicsMotorTorque, "motor torque"},
             {t.physicsVelocityX, "speed x"},
             {t.physicsVelocityY, "speed y"},
             {t.physicsAngularVelocity, "spin"}}) {
        EXPECT_TRUE(control->isVisibleTo(&window)) << name;
        EXPECT_TRUE(control->isEnabled()) << name;
    }

    // The new figure is selected on its keyframe: the page's changes reach it.
    Director& d = Director::instance();
    ASSERT_FALSE(d.selectedFigures.empty());
    const int id = d.selectedFigures.front();
    const auto shown = [&d, id]() -> Figure {
        const auto& frames = d.layers[std::size_t(d.activeLayer)].frames;
        const auto key = frames.find(d.currentFrame);
        const Figure* f = key == frames.end() ? nullptr : key->second.findFigure(id);
        return f ? *f : Figure();
    };
    Undo& undo = Undo::instance();
    const std::size_t steps = undo.undos().size();
    t.physicsRagdoll->setValueAndNotify(37);
    EXPECT_DOUBLE_EQ(shown().physicsRagdollAmount, 0.37) << "37 per cent arrives as 0.37";
    t.physicsLockRotation->click();
    EXPECT_TRUE(shown().physicsLockedRotation);
    t.physicsBodyType->setCurrentIndex(t.physicsBodyType->findData(2));
    EXPECT_EQ(shown().physicsBodyType, 2);
    EXPECT_EQ(undo.undos().size(), steps + 3);
    // A "Weight" drag from 1 to 3, as the slider sends it, then its release: one step.
    for (double value : {1.5, 2.25, 3.0})
        emit t.physicsDensity->valueChanged(value, true);
    emit t.physicsDensity->valueChanged(3.0, false);
    EXPECT_DOUBLE_EQ(shown().physicsDensity, 3.0);
    EXPECT_EQ(undo.undos().size(), steps + 4);
    undo.undoIt();
    EXPECT_DOUBLE_EQ(shown().physicsDensity, 1.0);
    undo.redo();
    EXPECT_DOUBLE_EQ(shown().physicsDensity, 3.0);
}

#include "main_window_live_controls_test.moc"
