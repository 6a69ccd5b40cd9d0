// Rebuilding the render items of an edited figure and of the figures attached to it.
#include "director/director.h"

#include "drawing/drawing_stroke_outlines.h"
#include "drawing/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/render_item.h"

namespace {

// Utilities computes the full item from the figure, and the brush outline and stamp centre line
// are then stripped before the item is stored. Each path is cleared together with its flag, so
// neither is marked present while empty.
void assignPlainRenderItem(const Figure& figure, Segment& segment)
{
    RenderItem item = Utilities::instance().getRenderItem(figure, segment);
    item.brushOutline = QPainterPath();
    item.hasBrushOutline = false;
    item.stampCenterline.clear();
    item.hasStampCenterline = false;
    segment.renderItem = item;
}

} // namespace

void Director::buildRenderItems(Frame& frame, int layer, int figureId,
                                bool selectedBranchOnly) const
{
    // One set serves the whole recursion, so a figure is rebuilt at most once per outer call.
    std::unordered_set<int> visited;
    buildRenderItemsRecursive(frame, layer, figureId, selectedBranchOnly, visited);
}

void Director::buildRenderItemsRecursive(Frame& frame, int layer, int figureId,
                                         bool selectedBranchOnly,
                                         std::unordered_set<int>& visited) const
{
    // Attachments that form a loop end here: if 7 hangs from 9 and 9 from 7, the second visit to 7
    // returns at once.
    if (figureId == -1 || frame.getFigurePosition(figureId) < 0 || visited.count(figureId))
        return;
    visited.insert(figureId);
    Figure& figure = *frame.findFigureMutable(figureId);

    // Brush outlines and stamp centre lines come with the stroke brushes; until then every
    // segment is drawn from its plain item.
    const Figure snapshot = figure;
    // Items are computed from the snapshot and written to the live figure, so no segment's item
    // depends on changes made earlier in this loop. Both lists share the same indices.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (snapshot.segments[i].polyfillMarker)
            continue;
        assignPlainRenderItem(snapshot, figure.segments[i]);
    }
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;

    const Figure host = figure;
    // The ids are gathered first so that the recursive calls, which modify figures of this frame,
    // do not run inside a walk over frame.figures.
    std::vector<std::pair<int, int>> attached;
    for (const Figure& other : std::as_const(frame.figures))
        if (other.id != figureId && other.attachedFigure == figureId)
            attached.emplace_back(other.id, other.attachedSegment);
    Utilities& u = Utilities::instance();
    for (const auto& [id, hangingSegment] : attached) {
        if (selectedBranchOnly && selectedSegment >= 0) {
            const bool onSelected = hangingSegment == selectedSegment;
            // Both positions are checked before getSegment is called, since an attachment can name
            // a segment the host does not hold.
            const bool below = host.getSegmentPosition(hangingSegment) >= 0 &&
                               host.getSegmentPosition(selectedSegment) >= 0 &&
                               u.isChildOf(host, host.getSegment(selectedSegment),
                                           host.getSegment(hangingSegment));
            if (onSelected || below)
                buildRenderItemsRecursive(frame, layer, id, true, visited);
            continue;
        }
        buildRenderItemsRecursive(frame, layer, id, selectedBranchOnly, visited);
    }

    // The fill comes last, after the segments and attached figures have their new items, and the
    // figure is looked up again by id.
    if (Figure* live = frame.findFigureMutable(figureId);
        live && (live->filled || !live->polyfills.empty()))
        buildFill(frame, layer, figureId);
}

QPainterPath Director::buildDrawingStrokePathDirect(Figure& figure)
{
    return buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing, nullptr);
}
