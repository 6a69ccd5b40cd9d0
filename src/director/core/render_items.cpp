// Rebuilding the render items of an edited figure and of the figures attached to it.
#include "director/core/director.h"

#include "drawing/figure_brush_geometry.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/render_item.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"

#include <bit>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

bool brushIsInkOrTile(int index)
{
    return index < 100 || BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

// Everything a brush figure's outlines are built from beyond its geometry signature: the brush's
// overrides (width jitter), the figure's translucency and every segment's kind, cap and place
// (a parent that takes no part in the brush still moves its children).
std::uint64_t brushOutlineKey(const Figure& figure, Utilities* utilities)
{
    std::uint64_t h = StrokeGeometry::figureBrushGeometrySignature(figure, utilities);
    const auto add = [&h](std::uint64_t v) { foldSignature(h, v); };
    const auto addDouble = [&h](double v) { foldSignatureDouble(h, v); };
    add(strokeBrushSettingsSignature(figure.figureBrush));
    add(figure.getColor().alpha() < 255 ? 1 : 0);
    for (const Segment& s : figure.segments) {
        add(std::uint64_t(std::int64_t(s.id)));
        add(std::uint64_t(std::int64_t(s.parent)));
        add(std::uint64_t(std::int64_t(s.type)));
        add(std::uint64_t(std::int64_t(s.capStyle)));
        add(std::uint64_t(std::int64_t(s.imageGroupId)));
        add(std::uint64_t(std::int64_t(s.segGroupId)));
        add((s.polyfillMarker ? 1 : 0) | (s.bendy ? 2 : 0) | (s.rubber ? 4 : 0));
        addDouble(s.location.x());
        addDouble(s.location.y());
        addDouble(s.angle);
        addDouble(s.length);
    }
    return h;
}

RenderItem plainRenderItem(const Figure& figure, const Segment& segment)
{
    RenderItem item = Utilities::instance().getRenderItem(figure, segment);
    item.brushOutline = QPainterPath();
    item.hasBrushOutline = false;
    item.stampCenterline.clear();
    item.hasStampCenterline = false;
    return item;
}

bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element ea = a.elementAt(i);
        const QPainterPath::Element eb = b.elementAt(i);
        if (ea.type != eb.type || ea.x != eb.x || ea.y != eb.y)
            return false;
    }
    return true;
}

// Exactly equal, field by field: a segment whose item would not change is left unwritten, so a
// segment shared with the key it came from stays shared instead of being copied for nothing.
bool samePlainRenderItem(const RenderItem& a, const RenderItem& b)
{
    return a.pen == b.pen && a.startPoint == b.startPoint && a.endPoint == b.endPoint &&
           a.center == b.center && a.midPoint == b.midPoint && a.handlePoint == b.handlePoint &&
           a.hasHandlePoint == b.hasHandlePoint && a.angle == b.angle && a.radius == b.radius &&
           a.rubberChain == b.rubberChain && a.hasBrushOutline == b.hasBrushOutline &&
           a.brushOutline.isEmpty() && b.brushOutline.isEmpty() &&
           a.hasStampCenterline == b.hasStampCenterline && a.stampCenterline.empty() &&
           b.stampCenterline.empty() && samePath(a.strokedPath, b.strokedPath) &&
           samePath(a.filledPath, b.filledPath);
}

void assignPlainRenderItem(const Figure& figure, Segment& segment)
{
    segment.renderItem = plainRenderItem(figure, segment);
}

} // namespace

namespace {

// Per host figure, the (figure, host segment) pairs attached to it, in the frame's order.
using AttachedFigureIndex = std::unordered_map<int, std::vector<std::pair<int, int>>>;

// The figures attached to each figure of the frame, in the frame's order, with the segment of
// the host each hangs on. Built once for a whole walk: a walk that looked for each figure's
// attached figures among all the frame's figures would cost the square of a long chain.
AttachedFigureIndex attachedFigureIndex(const Frame& frame)
{
    AttachedFigureIndex index;
    for (const Figure& figure : frame.figures)
        if (figure.attachedFigure != -1 && figure.attachedFigure != figure.id)
            index[figure.attachedFigure].emplace_back(figure.id, figure.attachedSegment);
    return index;
}

void assignBrushFigureSegmentRenderItem(const Director& d, const Figure& figure, Segment& segment);
void buildAttachedRenderItems(const Director& d, Frame& frame, int layer, int figureId,
                              bool selectedBranchOnly, std::unordered_set<int>& visited,
                              const AttachedFigureIndex& index);
// The figure's own items, without the figures attached to it or its fill.
void buildOwnRenderItems(const Director& d, Frame& frame, int layer, int figureId);

} // namespace

void Director::buildRenderItems(Frame& frame, int layer, int figureId,
                                bool selectedBranchOnly) const
{
    std::unordered_set<int> visited;
    buildRenderItemsRecursive(frame, layer, figureId, selectedBranchOnly, visited);
}

void Director::buildRenderItemsRecursive(Frame& frame, int layer, int figureId,
                                         bool selectedBranchOnly,
                                         std::unordered_set<int>& visited) const
{
    buildAttachedRenderItems(*this, frame, layer, figureId, selectedBranchOnly, visited,
                             attachedFigureIndex(frame));
}

void Director::buildAllRenderItems(Frame& frame, int layer) const
{
    // Each figure once: the figures attached to one are built with it, and not again with the
    // figures they hang on.
    const AttachedFigureIndex index = attachedFigureIndex(frame);
    std::unordered_set<int> visited;
    for (const int id : frame.getFigureIds())
        buildAttachedRenderItems(*this, frame, layer, id, false, visited, index);
}

namespace {

void buildAttachedRenderItems(const Director& d, Frame& frame, int layer, int figureId,
                              bool selectedBranchOnly, std::unordered_set<int>& visited,
                              const AttachedFigureIndex& index)
{
    // The figure, then every figure hanging on it, depth first; each figure's fill once the
    // figures hanging on it are built. The walk keeps its own stack, so that a long chain of
    // attached figures (a hand-made file holds thousands) cannot exhaust the call stack.
    struct Step
    {
        int figureId;
        std::vector<int> attached;
        std::size_t next = 0;
    };
    std::vector<Step> path;
    const auto enter = [&](int id) {
        if (id == -1 || frame.getFigurePosition(id) < 0 || !visited.insert(id).second)
            return false;
        buildOwnRenderItems(d, frame, layer, id);
        Step step{id, {}};
        if (const auto found = index.find(id); found != index.end())
            for (const auto& [attachedId, hangingSegment] : found->second)
                step.attached.push_back(attachedId);
        path.push_back(std::move(step));
        return true;
    };
    if (!enter(figureId))
        return;

    if (selectedBranchOnly && d.selectedSegment >= 0) {
        // Only the figures on the selected segment's branch: a figure hanging there moves whole,
        // and so does every figure hanging on it (the selected segment's id means nothing in
        // their own segments).
        const Figure& host = *frame.findFigure(figureId);
        Utilities& u = Utilities::instance();
        std::vector<int> onBranch;
        const auto found = index.find(figureId);
        static const std::vector<std::pair<int, int>> none;
        for (const auto& [id, hangingSegment] : found == index.end() ? none : found->second) {
            const bool onSelected = hangingSegment == d.selectedSegment;
            const bool below = host.getSegmentPosition(hangingSegment) >= 0 &&
                               host.getSegmentPosition(d.selectedSegment) >= 0 &&
                               u.isChildOf(host, host.getSegment(d.selectedSegment),
                                           host.getSegment(hangingSegment));
            if (onSelected || below)
                onBranch.push_back(id);
        }
        path.back().attached = std::move(onBranch);
    }

    while (!path.empty()) {
        Step& top = path.back();
        if (top.next < top.attached.size()) {
            enter(top.attached[top.next++]);
            continue;
        }
        const int done = top.figureId;
        path.pop_back();
        if (const Figure* live = frame.findFigure(done);
            live && (live->filled || !live->polyfills.empty()))
            d.buildFill(frame, layer, done);
    }
}

void buildOwnRenderItems(const Director& d, Frame& frame, int layer, int figureId)
{
    ++d.figureRenderItemBuilds;
    Figure& figure = *frame.findFigureMutable(figureId);

    const int brushIndex = figure.figureBrush.index;
    const bool brushFigure = brushIndex != 0 && !figureHasDrawingStrokes(figure);
    const std::pair<int, int> figureKey(layer, figureId);
    if (brushFigure) {
        if (brushIsInkOrTile(brushIndex)) {
            d.brushFigureGeometrySignatures.erase(figureKey);
        } else {
            const std::uint64_t signature =
                StrokeGeometry::figureBrushGeometrySignature(figure, d.utilities);
            const auto held = d.brushFigureGeometrySignatures.find(figureKey);
            if (held == d.brushFigureGeometrySignatures.end() || held->second != signature) {
                // Stamp placements are built from the geometry; these are caches only.
                const_cast<Director&>(d).invalidateStampPlacementCacheForFigure(layer, figureId);
                d.brushFigureGeometrySignatures[figureKey] = signature;
            }
        }
        d.assignBrushFigureRenderItems(
            figure, brushIsInkOrTile(brushIndex) ? &d.brushOutlineCache[figureKey] : nullptr);
    } else {
        // Every item is built against the figure as it came, before any is written: no copy of
        // the figure is needed to keep the later items from seeing the earlier ones, and segments
        // the figure alone holds are written in place rather than copied.
        const Figure& unchanged = figure;
        std::vector<RenderItem> items(unchanged.segments.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!unchanged.segments[i].polyfillMarker)
                items[i] = plainRenderItem(unchanged, unchanged.segments[i]);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!unchanged.segments[i].polyfillMarker &&
                !samePlainRenderItem(unchanged.segments[i].renderItem, items[i]))
                figure.segments[i].renderItem = std::move(items[i]);
    }
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
}

} // namespace

void Director::assignBrushFigureRenderItems(Figure& figure, BrushOutlineCacheEntry* outlines) const
{
    if (!brushIsInkOrTile(figure.figureBrush.index))
        outlines = nullptr; // a stamp brush keeps centre lines, no outlines
    const Figure snapshot = figure;
    if (outlines) {
        const std::uint64_t key = brushOutlineKey(snapshot, utilities);
        if (outlines->key != key || outlines->outlines.empty()) {
            outlines->key = key;
            outlines->outlines.clear();
        }
    }
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& source = snapshot.segments[i];
        if (source.polyfillMarker)
            continue;
        if (outlines) {
            const auto hit = outlines->outlines.find(source.id);
            if (hit != outlines->outlines.end() &&
                StrokeGeometry::segmentContributesToFigureBrush(snapshot, source, utilities)) {
                RenderItem item =
                    Utilities::instance().buildBrushFigureRenderItem(snapshot, source);
                item.brushOutline = hit->second;
                item.hasBrushOutline = true;
                figure.segments[i].renderItem = std::move(item);
                continue;
            }
        }
        // Built against the unchanged figure, as the plain items are.
        Segment built = source;
        assignBrushFigureSegmentRenderItem(*this, snapshot, built);
        if (outlines && built.renderItem.hasBrushOutline)
            outlines->outlines[source.id] = built.renderItem.brushOutline;
        figure.segments[i].renderItem = std::move(built.renderItem);
    }
}

// The uncached outline. The morph refresh gives the same path through its per-figure outline
// cache, which re-samples only reshaped strokes; this is the reference it must equal.
QPainterPath Director::buildDrawingStrokePathDirect(Figure& figure)
{
    return buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing, nullptr);
}

namespace {

// Builds one segment's render item of a brush figure: its brush outline (ink and tile
// brushes) or stamp centre line (stamp brushes) when it takes part in the brush.
void assignBrushFigureSegmentRenderItem(const Director& d, const Figure& figure, Segment& segment)
{
    Utilities& u = d.utilities ? *d.utilities : Utilities::instance();
    if (!StrokeGeometry::segmentContributesToFigureBrush(figure, segment, &u)) {
        if (u.shouldHideRubberSegment(figure, segment)) {
            // Drawn by its rubber chain: the item places it, the chain paints it.
            RenderItem item = u.buildBrushFigureRenderItem(figure, segment);
            item.brushOutline = QPainterPath();
            item.hasBrushOutline = false;
            item.stampCenterline.clear();
            item.hasStampCenterline = false;
            segment.renderItem = std::move(item);
        } else {
            assignPlainRenderItem(figure, segment);
        }
        return;
    }
    RenderItem item = u.buildBrushFigureRenderItem(figure, segment);
    item.brushOutline = QPainterPath();
    item.hasBrushOutline = false;
    item.stampCenterline.clear();
    item.hasStampCenterline = false;
    if (brushIsInkOrTile(figure.figureBrush.index)) {
        item.brushOutline = StrokeGeometry::buildBrushSegmentOutline(
            figure, segment, figure.figureBrush, figure.drawingStrokeSmoothing, &u, 0.0);
        item.hasBrushOutline = true;
        ++d.brushOutlineBuilds;
    } else {
        StrokeGeometry::buildStampCenterlineSamples(figure, segment, figure.drawingStrokeSmoothing,
                                                    &u, item.stampCenterline);
        item.hasStampCenterline = true;
    }
    segment.renderItem = std::move(item);
}

} // namespace
