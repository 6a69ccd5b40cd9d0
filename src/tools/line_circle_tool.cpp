/*
 * Turns a press, drag and release into one new segment, drawn as a line or, under the circle
 * tool's id, as a circle. Moves only record the drag: they note that the pointer has left the
 * press point, open the undo step and keep the latest position. The release builds the segment,
 * joining it to the figure when exactly one is selected and present in the keyframe, and otherwise
 * making it the first segment of a new figure. It then closes the undo step, so a press without a
 * drag ends early and adds nothing.
 */
#include "tools/line_circle_tool.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"

#include <QLineF>

#include <cmath>

namespace {

constexpr int kCircleToolId = 3;

// The tool's own thickness and colour for a segment joining figure F.
void applyLineToolStyle(Director& d, Segment& segment, const Figure& figure)
{
    const ToolSettingsProfile& p = d.profile(SegmentGroup);
    // A segment's thickness is a factor of its figure's: a tool thickness of 6 on a figure of 3
    // gives 2. A figure thickness of 0 is replaced by 1 to avoid the division by zero, and a
    // result that is not finite leaves the segment's default.
    const double t = p.brush.thickness;
    if (t != 0.0) {
        const double factor = t / (figure.thickness == 0.0 ? 1.0 : figure.thickness);
        if (std::isfinite(factor))
            segment.thickness = factor;
    } else {
        segment.thickness = 0.0;
    }
    // A linked tool colour counts even when it equals the figure's colour at the moment.
    const bool apply =
        p.brush.color != figure.getColor() || d.toolStrokeColorLink(SegmentGroup).linked;
    d.applyToolStrokeColorToSegment(segment, figure, SegmentGroup, apply);
}

void inheritLineStyle(Segment& segment, const Segment& from)
{
    if (std::isfinite(from.thickness))
        segment.thickness = from.thickness;
    segment.useSegmentColor = from.useSegmentColor;
    // Through the setter, so the paint's first stop carries the colour as it does everywhere.
    segment.setColor(from.getColor());
    segment.colorLink = from.colorLink;
}

void applyCircleFill(Director& d, Segment& segment)
{
    segment.filled = d.profile(SegmentGroup).brush.filled;
    if (segment.filled)
        d.applyToolFillColorToSegment(segment, SegmentGroup);
    segment.type = 1;
}

} // namespace

bool LineCircleTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    if (d.middlePointDrag || d.ellipseHandle != 0)
        return false;
    d.ensureDrawingRubberDragSnapshots();
    // Movement of up to half a unit still counts as a click. Once set, the flag is not cleared
    // here, so coming back to the press point does not cancel the drag.
    if (QLineF(event.scenePos, d.pressPoint).length() > 0.5) {
        d.pressDragged = true;
        d.openFrameChangeUndo();
    }
    d.lastDragPoint = event.scenePos;
    return true;
}

bool LineCircleTool::onMouseRelease(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    if (!d.pressStarted || !d.pressDragged)
        return false;
    Frame* frame = d.currentKeyframeFrame();
    if (!frame)
        return false; // the key vanished during the drag: nothing to add to
    Utilities& u = Utilities::instance();
    const bool circle = d.currentTool == kCircleToolId;
    const ToolSettingsProfile& p = d.profile(SegmentGroup);

    if (event.modifiers.control && d.selectedFigures.size() == 1 &&
        frame->findFigure(d.selectedFigures.front())) {
        Undo::instance().addLayerFxClipsToPending();
        if (u.addFigure(d.selectedFigures.front(), event.scenePos)) {
            // The frame is fetched again because adding a figure may have changed the stored data;
            // the figure below is looked up after this for the same reason.
            frame = d.currentKeyframeFrame();
            if (!d.selectedFigures.empty())
                d.buildRenderItems(*frame, d.activeLayer, d.selectedFigures.front(), false);
        }
    }

    Figure* figure = d.selectedFigures.size() == 1
                         ? frame->findFigureMutable(d.selectedFigures.front())
                         : nullptr;
    if (figure) {
        Segment segment;
        segment.id = u.getNextSegmentId(*figure);
        const double scale = figure->scale;
        const Segment* from = nullptr;
        // Without a selected segment, or with an id this figure does not have, the new segment
        // starts at the figure's location.
        const int at = d.selectedSegment == -1 ? -1 : figure->getSegmentPosition(d.selectedSegment);
        if (at < 0) {
            // Segment offsets are stored unscaled: with the figure at (100, 100), scale 2 and a
            // last drag point of (140, 100), the offset is (20, 0).
            segment.setLocation((d.lastDragPoint - figure->location) / scale);
            segment.setLengthAndAngle();
            // The first bone that is not a draw-order marker gives the style to inherit.
            for (const Segment& s : std::as_const(figure->segments)) {
                if (!s.polyfillMarker) {
                    from = &s;
                    break;
                }
            }
        } else {
            const Segment& parent = std::as_const(figure->segments)[static_cast<std::size_t>(at)];
            const QPointF tip = u.getOffset(*figure, parent, false);
            segment.setLocation((d.lastDragPoint - tip) / scale);
            segment.setLengthAndAngle();
            segment.parent = parent.id;
            segment.capStyle = parent.capStyle;
            from = &parent;
        }
        // The style must be settled before addSegment, since `from` points into the figure's own
        // segment list, which may be moved when it grows.
        if (d.segmentInherit && from && segmentThicknessIsInheritable(*from))
            inheritLineStyle(segment, *from);
        else
            applyLineToolStyle(d, segment, *figure);
        if (circle)
            applyCircleFill(d, segment);
        const int figureId = figure->id;
        figure->addSegment(segment);
        d.selectedSegment = segment.id;
        d.buildRenderItems(*frame, d.activeLayer, figureId, false);
    } else {
        Figure added;
        added.location = d.pressPoint;
        added.thickness = p.brush.thickness;
        d.applyToolStrokeColorToFigure(added, SegmentGroup);
        Segment segment;
        segment.id = 1;
        segment.setLocation(d.lastDragPoint - d.pressPoint);
        segment.setLengthAndAngle();
        // The figure carries the tool's thickness, so the segment keeps its default factor except
        // for 0, which is also set on the segment itself.
        if (p.brush.thickness == 0.0)
            segment.thickness = 0.0;
        if (circle)
            applyCircleFill(d, segment);
        added.addSegment(segment);
        const int newId = d.addFigure(added, false, -1, true, false, false, false, -1);
        // Matches the id given to the new figure's only segment above. If no figure id comes back,
        // the figure selection stays as it was.
        d.selectedSegment = 1;
        if (newId != -1)
            d.selectedFigures = {newId};
    }

    d.updateThumbnail(d.currentFrame);
    d.closeFrameChangeUndo();
    d.updateViews(false);
    d.setSceneDirty();
    d.lastClicked = 3;
    return true;
}
