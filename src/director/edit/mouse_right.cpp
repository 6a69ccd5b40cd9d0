// The right button on the canvas: a press picks a joint, a drag edits or slides the picked
// segment's point, and a click that stays put opens the canvas context menu.
#include "director/core/director.h"

#include "director/clips/clips.h"

#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "tools/tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace {

bool rightHitFound(const FigureHit& hit)
{
    return hit.figureId != -1;
}

const ImageGroup* rightMenuImageGroup(const Director& d, int id)
{
    const int at = id == -1 ? -1 : d.getImageGroupPosition(id);
    return at < 0 ? nullptr : &d.imageGroups[static_cast<std::size_t>(at)];
}

// Whether the picture a segment shows is a stop-motion capture, which is never rotated.
bool rightMenuShowsCapture(const Director& d, const ImageGroup* pictures, const Segment& segment)
{
    if (!pictures)
        return false;
    const std::size_t index = static_cast<std::size_t>(std::max(0, segment.imageIndex));
    if (index >= pictures->ImageIds.size())
        return false;
    const int image = d.getImagePosition(pictures->ImageIds[index]);
    return image >= 0 && !d.images[static_cast<std::size_t>(image)].CaptureFileName.isEmpty();
}

// Whether the clip a segment shows is a single drawing the basic mouth shapes can grow from.
bool rightMenuOneDrawingClip(const Director& d, const Segment& segment)
{
    const int at = segment.segGroupId != -1 ? d.getGroupPosition(segment.segGroupId) : -1;
    if (at < 0)
        return false;
    const Group& clip = d.groups[static_cast<std::size_t>(at)];
    return clip.hasPoses() && clip.duration() == 1;
}

// The entries of the canvas context menu for the selection as it stands; empty: no menu.
std::vector<CanvasMenuEntry> canvasContextMenuEntries(const Director& d)
{
    std::vector<CanvasMenuEntry> menu;
    auto add = [&menu](const char* id) {
        menu.push_back({CanvasMenuEntry::Command, QString::fromLatin1(id)});
    };
    auto separator = [&menu]() { menu.push_back({CanvasMenuEntry::Separator, QString()}); };
    const Frame* frame = d.currentKeyframeFrame();

    if (d.selectedFigures.empty()) {
        if (frame && !frame->figures.empty()) {
            add("copy_layer");
            separator();
        }
        bool paste = !Clipboard::instance().figures.empty();
        if (!paste) {
            const QClipboard* system = QGuiApplication::clipboard();
            const QMimeData* data = system ? system->mimeData() : nullptr;
            paste = data && data->hasImage();
        }
        if (paste)
            add("paste");
        // A separator alone is no menu.
        if (menu.size() == 1 && menu.front().kind == CanvasMenuEntry::Separator)
            menu.clear();
        return menu;
    }

    for (const char* id : {"cut", "copy", "copy_to_all_frames", "copy_to_frames",
                           "copy_position_to_frames", "replace_in_frames", "delete_from_frames"})
        add(id);
    separator();
    for (const char* id : {"tween_from_frame", "tween_pos_from_frame", "create_cycle"})
        add(id);
    separator();
    for (const char* id :
         {"center_figure", "move_back", "move_backward", "bring_front", "bring_forward"})
        add(id);

    const Figure* figure = frame ? frame->findFigure(d.selectedFigures.front()) : nullptr;
    if (!figure || figure->text.isEmpty()) {
        add("flip_h");
        add("flip_v");
        separator();
        add("save_library");
    }
    const bool stopBlocks = d.stopMotionBlocksImageGroupEdits();
    // A clip picked by its picture offers its clip entries as one picked by its segment does.
    const int at =
        figure ? figure->getSegmentPosition(clipCommandSegmentId(*figure, d.selectedSegment)) : -1;
    if (at >= 0 && d.selectedSegment == -1) {
        // Picked whole, only the clip commands find the clip's segment; the segment's own
        // commands want a picked segment and would do nothing here.
        const Segment& segment = std::as_const(figure->segments)[static_cast<std::size_t>(at)];
        if (segment.imageGroupId == -1) {
            add("create_mouth");
            add("create_eyes");
        }
        if (rightMenuOneDrawingClip(d, segment))
            add("make_mouth_shapes");
        separator();
        add("make_unique_clip");
    } else if (at >= 0) {
        const Segment& segment = std::as_const(figure->segments)[static_cast<std::size_t>(at)];
        const ImageGroup* pictures = rightMenuImageGroup(d, segment.imageGroupId);
        if (segment.imageGroupId == -1) {
            add("create_mouth");
            add("create_eyes");
            // A clip of one drawing can grow the basic mouth shapes from it.
            if (rightMenuOneDrawingClip(d, segment))
                add("make_mouth_shapes");
            add("change_segment_type");
            if (segment.type == 0)
                add("change_curve_type");
            for (const char* id :
                 {"split_segment", "make_rubber_limb", "flip_seg_h", "mirror_branch",
                  "duplicate_segment", "duplicate_branch", "dup_and_mirror_branch"})
                add(id);
        } else {
            if (segment.type == 0)
                add("change_curve_type");
            add("make_rubber_limb");
            if (pictures && pictures->ImageIds.size() >= 2) {
                add("next_image");
                add("previous_image");
            }
        }
        separator();
        add("link_tips");
        add("unlink_tips");
        if (segment.imageGroupId != -1 || segment.segGroupId != -1)
            add("lip_sync");
        const bool authoring =
            d.editingClip || (d.characterWorkspaceActive && d.activeCharacterPart >= 0);
        bool framesToMorph = false;
        if (segment.segGroupId != -1) {
            const int clip = d.getGroupPosition(segment.segGroupId);
            framesToMorph = clip >= 0 && d.groups[static_cast<std::size_t>(clip)].duration() >= 2;
        } else {
            framesToMorph = pictures && pictures->ImageIds.size() >= 2;
        }
        if (authoring && framesToMorph)
            menu.push_back({CanvasMenuEntry::MorphFromFrames, QString()});
        add(segment.segGroupId != -1 ? "make_unique_clip" : "replace_with_clip");
        if (!stopBlocks)
            add("add_images");
        if (segment.imageGroupId != -1) {
            add("remove_images");
            if (!stopBlocks)
                add("clear_images");
            // The background is toggled only for a figure that is its picture alone.
            if (figure->segments.size() == 1)
                add("remove_image_background");
            if (!rightMenuShowsCapture(d, pictures, segment)) {
                add("rotate_image_cw");
                add("rotate_image_ccw");
            }
            // Offered where the command acts: a figure that is its picture alone, with no
            // polyfill either.
            if (figure->segments.size() == 1)
                add("scale_image_to_canvas");
        }
    } else if (figure && !figure->segments.empty() &&
               std::as_const(figure->segments).front().imageGroupId != -1) {
        const Segment& first = std::as_const(figure->segments).front();
        const ImageGroup* pictures = rightMenuImageGroup(d, first.imageGroupId);
        if (pictures && pictures->ImageIds.size() >= 2) {
            add("next_image");
            add("previous_image");
        }
        if (!stopBlocks) {
            add("add_images");
            add("clear_images");
        }
        // Removing and turning the picture shown act on the first segment too.
        add("remove_images");
        if (figure->segments.size() == 1)
            add("remove_image_background"); // as above
        if (!rightMenuShowsCapture(d, pictures, first)) {
            add("rotate_image_cw");
            add("rotate_image_ccw");
        }
        if (figure->segments.size() == 1)
            add("scale_image_to_canvas"); // as above
    }
    if (figure && std::any_of(figure->segments.begin(), figure->segments.end(),
                              [](const Segment& s) { return !s.skinBones.empty(); })) {
        separator();
        add("apply_rig_selection");
        add("apply_rig_layer");
        add("apply_rig_following");
    }
    separator();
    add("delete");
    return menu;
}

} // namespace

void Director::handleRightClick(const QPointF& point)
{
    if (playing || mousePressed || currentTool == kClipHandlesToolId)
        return;
    rightDragging = false;
    const std::vector<std::pair<int, int>> kept = selectedSegments;
    selectedSegments.clear();
    Utilities& u = Utilities::instance();
    const FigureHit hit = u.findClosestPoint(point, true);
    if (rightHitFound(hit)) {
        activeFigureId = hit.figureId;
        selectedSegment = hit.segmentId;
        if (hit.segmentId >= 0 || !isFigureSelected(hit.figureId))
            selectedFigures = {hit.figureId};
        // A right press on a member of a multi-segment selection keeps that selection.
        if (kept.size() >= 2 && selectedSegment >= 0 &&
            std::find(kept.begin(), kept.end(), std::make_pair(hit.figureId, selectedSegment)) !=
                kept.end())
            selectedSegments = kept;
    } else {
        selectedSegment = -1;
        selectedFigures.clear();
        const FigureHit text = u.checkTextClicked(point, true);
        if (!rightHitFound(text)) {
            activeFigureId = -1;
            lastClicked = 0;
            return;
        }
        selectedFigures = {text.figureId};
        activeFigureId = text.figureId;
    }
    lastClicked = 2;
    if (selectedSegment >= 0) {
        if (currentTool != 1) {
            const Frame* frame = currentKeyframeFrame();
            const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
            if (figure && figure->getSegment(selectedSegment).isStatic)
                dragEnabled = false;
        }
        rightDragging = true;
    }
}

void Director::handleRightMove(const QPointF& point, bool shiftOnly)
{
    if (playing || selectedSegment < 0)
        return;
    rightDragging = true;
    if (!dragEnabled)
        return;
    if (shiftOnly)
        slidePointDrag = true;
    openFrameChangeUndo();
    if (shiftOnly)
        slidePoint(point);
    else
        Utilities::instance().editPoint(point, true);
    Frame* frame = currentKeyframeFrame();
    if (frame && !selectedFigures.empty())
        buildRenderItems(*frame, activeLayer, selectedFigures.front(), false);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::handleRightRelease(const QPointF&)
{
    if (playing)
        return;
    if (dragEnabled && !selectedFigures.empty() && selectedSegment >= 0) {
        Utilities::instance().finalizeEditTool();
        if (Frame* frame = currentKeyframeFrame())
            buildRenderItems(*frame, activeLayer, selectedFigures.front(), false);
        updateThumbnail(currentFrame);
        closeFrameChangeUndo();
        lastClicked = 3;
        refreshStrokeTransformBox(true);
        updateViews(false);
        setSceneDirty();
    }
    slidePointDrag = false;
    dragEnabled = true;
    rightDragging = false;
    recordMorphEditAfterGesture();
    updateTopBar();
}

void Director::handleContextClick(const QPointF& point, const QPointF& globalPoint)
{
    // A right click that opens the menu ends the right press's gesture: a Static segment's lock
    // on right drags must not hold back the next left drag.
    dragEnabled = true;
    slidePointDrag = false;
    if (activeToolObject) {
        const ToolInputEvent event{point, currentToolModifiers(), true, false};
        if (activeToolObject->onContextMenu(event))
            return;
    }
    Utilities& u = Utilities::instance();
    const FigureHit hit = u.findClosestPoint(point, true);
    if (rightHitFound(hit)) {
        activeFigureId = hit.figureId;
        selectedSegment = hit.segmentId;
        if (!isFigureSelected(hit.figureId))
            selectedFigures = {hit.figureId};
        lastClicked = 2;
    } else {
        const FigureHit text = u.checkTextClicked(point, true);
        if (rightHitFound(text)) {
            selectedSegment = -1;
            selectedFigures = {text.figureId};
            activeFigureId = text.figureId;
            lastClicked = 2;
        } else if (!selectedFigures.empty()) {
            lastClicked = 2;
        }
    }
    const std::vector<CanvasMenuEntry> entries = canvasContextMenuEntries(*this);
    if (entries.empty())
        return;
    // The menu runs its own event loop: the canvas must not hold a half gesture across it.
    if (viewer)
        viewer->resetPointerGestureState();
    if (showCanvasContextMenu)
        showCanvasContextMenu(
            entries, QPoint(static_cast<int>(globalPoint.x()), static_cast<int>(globalPoint.y())));
    if (viewer)
        viewer->resetPointerGestureState();
}
