// What fill lies under a bucket click, its size, and recolouring it.
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "brushes/stroke_wobble.h"
#include "director/undo/undo.h"
#include "drawing/fill_stroke_pick.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/drawing_spine.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/utilities.h"
#include "model/polyfill.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One segment with strokes is enough. The bucket hit test asks this before the stroke pick, so
// figures made purely of plain segments skip the wobble lookup and the ring work.
bool figureHoldsInk(const Figure& figure)
{
    for (const Segment& s : figure.segments)
        if (!s.drawingStrokes.empty())
            return true;
    return false;
}

std::vector<int> polyfillSegmentIds(const Polyfill& polyfill)
{
    const QList<int> ids = polyfill.getSegmentIds();
    return std::vector<int>(ids.begin(), ids.end());
}

} // namespace

namespace {

// The fill wobble as the canvas shows it at the key frame's final frame.
std::optional<StrokeWobbleParams> hitWobbleFor(const Director& d, const Figure& figure)
{
    return shownInkWobble(d, figure, d.getFinalFrameNumber(d.currentFrame, d.activeLayer));
}

} // namespace

// Searches from the end of the figure list to its start, so the figure listed last wins where two
// overlap. Within a figure the polyfills are tried before the stroke fills. A hit fills either
// polyfillId, or segmentId and strokeIndex, and leaves the rest at -1; the methods below tell the
// two kinds apart by polyfillId == -1.
Director::BucketExistingFillHit Director::findExistingFillHitAt(const QPointF& point) const
{
    const Director& d = *this;
    const Frame* frame = d.currentKeyframeFrame();
    if (!frame)
        return {};
    for (int fi = int(frame->figures.size()) - 1; fi >= 0; --fi) {
        const Figure& figure = frame->figures[std::size_t(fi)];
        for (int pi = int(figure.polyfills.size()) - 1; pi >= 0; --pi) {
            const Polyfill& polyfill = figure.polyfills[std::size_t(pi)];
            // Painter paths come from utilities, so without it polyfills cannot be hit, while the
            // stroke pick below still runs and is handed the null pointer.
            if (d.utilities && d.utilities->getFillPainterPath(figure, polyfillSegmentIds(polyfill))
                                   .contains(point))
                return {figure.id, -1, -1, polyfill.id};
        }
        if (figureHoldsInk(figure)) {
            const std::optional<StrokeWobbleParams> wobble = hitWobbleFor(d, figure);
            const DrawingStrokeFillPick pick = findTopmostDrawingFillStrokePick(
                figure, point, wobble ? &*wobble : nullptr, d.utilities);
            if (pick.segmentId >= 0 && pick.strokeIndex >= 0)
                return {figure.id, pick.segmentId, pick.strokeIndex, -1};
        }
    }
    return {};
}

namespace {

// The rings of a stroke hit, or nothing when the segment or stroke is gone.
bool fillHitStrokeRings(const Director& d, const Figure& figure,
                        const Director::BucketExistingFillHit& hit,
                        std::vector<std::vector<QPointF>>& rings)
{
    // A stroke hit stores a position, not a stroke id, so the index is checked again against the
    // segment's present list. A hit kept while strokes were removed would otherwise read past the
    // end.
    const Segment* segment = figureDrawingSegment(figure, hit.segmentId);
    if (!segment || hit.strokeIndex < 0 || hit.strokeIndex >= int(segment->drawingStrokes.size()))
        return false;
    const std::optional<StrokeWobbleParams> wobble = hitWobbleFor(d, figure);
    rings = worldFillRingsForStrokeHit(
        figure, *segment, segment->drawingStrokes[std::size_t(hit.strokeIndex)],
        figure.drawingStrokeSmoothing, wobble ? &*wobble : nullptr, d.utilities);
    return true;
}

} // namespace

// Uses the same fill shapes as the hit test. An invalid hit, a missing key or a target that no
// longer exists gives an all-zero rectangle.
QRectF Director::existingFillHitBounds(const BucketExistingFillHit& hit) const
{
    const Director& d = *this;
    const QRectF none(0, 0, 0, 0);
    const Frame* frame = d.currentKeyframeFrame();
    if (!hit.isValid() || !frame)
        return none;
    const Figure* figure = frame->findFigure(hit.figureId);
    if (!figure)
        return none;
    if (hit.polyfillId == -1) {
        std::vector<std::vector<QPointF>> rings;
        if (!fillHitStrokeRings(d, *figure, hit, rings))
            return none;
        std::vector<QPointF> all;
        for (const auto& ring : rings)
            all.insert(all.end(), ring.begin(), ring.end());
        // A bounding box does not depend on winding, so outer rings and holes can be pooled into
        // one list, unlike in the area sum.
        return pointsBoundingRect(all);
    }
    const int at = figure->getPolyfillPosition(hit.polyfillId);
    if (at < 0 || !d.utilities)
        return none;
    return d.utilities
        ->getFillPainterPath(*figure, polyfillSegmentIds(figure->polyfills[std::size_t(at)]))
        .boundingRect();
}

// Gathers the rings of either kind of fill and sums them in one way at the end. Zero also stands
// for a hit that cannot be resolved, so a caller cannot tell that from an empty fill.
double Director::existingFillHitArea(const BucketExistingFillHit& hit) const
{
    const Director& d = *this;
    const Frame* frame = d.currentKeyframeFrame();
    if (!hit.isValid() || !frame)
        return 0.0;
    const Figure* figure = frame->findFigure(hit.figureId);
    if (!figure)
        return 0.0;
    std::vector<std::vector<QPointF>> rings;
    if (hit.polyfillId == -1) {
        if (!fillHitStrokeRings(d, *figure, hit, rings))
            return 0.0;
    } else {
        const int at = figure->getPolyfillPosition(hit.polyfillId);
        if (at < 0 || !d.utilities)
            return 0.0;
        const QPainterPath path = d.utilities->getFillPainterPath(
            *figure, polyfillSegmentIds(figure->polyfills[std::size_t(at)]));
        // Curves are flattened to polygons so that a polyfill goes through the same ring sum as a
        // stroke fill. The identity transform leaves the coordinates as they are.
        for (const QPolygonF& poly : path.toSubpathPolygons(QTransform()))
            rings.emplace_back(poly.begin(), poly.end());
    }
    // Rings wound against the outer one subtract: holes count negative.
    double sum = 0.0;
    for (const auto& ring : rings)
        sum += polygonSignedArea(ring);
    // The sign depends on which way the outer ring runs. An outer ring of 100 with a hole of -30
    // sums to 70; the same shape wound the other way sums to -70, and both report 70.
    return std::abs(sum);
}

namespace {

// The fill paint a recolour may change, kept without the stroke's spans and holes, and compared
// as stored: a fill that already holds the tool's paint is left without a step.
struct StrokeFillPaint
{
    bool filled = false;
    bool hasFillGradient = false;
    GradientData fillGradient;
    ColorLink fillLink;
    bool hasFillTexture = false;
    FillTextureSettings fillTexture;
    bool hasFillPaintMode = false;
    int fillPaintMode = 0;
};

// The values are matched to StrokeFillPaint by position, so their order here must follow the order
// of the struct's fields.
StrokeFillPaint strokeFillPaint(const DrawingStroke& s)
{
    return {s.filled,         s.hasFillGradient, s.fillGradient,     s.fillLink,
            s.hasFillTexture, s.fillTexture,     s.hasFillPaintMode, s.fillPaintMode};
}

// A paint field added to the struct must also be compared here. Otherwise a recolour that alters
// just that field looks unchanged, and its undo step is thrown away.
bool sameStrokeFillPaint(const StrokeFillPaint& a, const DrawingStroke& b)
{
    return a.filled == b.filled && a.hasFillGradient == b.hasFillGradient &&
           a.fillGradient == b.fillGradient && a.fillLink == b.fillLink &&
           a.hasFillTexture == b.hasFillTexture && a.fillTexture == b.fillTexture &&
           a.hasFillPaintMode == b.hasFillPaintMode && a.fillPaintMode == b.fillPaintMode;
}

// These four fields decide whether a recolour counts as a change; a difference elsewhere in the
// polyfill is ignored.
bool samePolyfillPaint(const Polyfill& a, const Polyfill& b)
{
    return a.color == b.color && a.gradient == b.gradient && a.gradientColor == b.gradientColor &&
           a.gradientLink == b.gradientLink;
}

} // namespace

// Returns false when the hit no longer leads to a fill, and true once the fill is found, even if
// it already had the tool's paint. The caller can therefore treat the click as used without a new
// undo step having been made.
bool Director::recolorExistingFillHit(const BucketExistingFillHit& hit)
{
    Director& d = *this;
    if (!hit.isValid())
        return false;
    Frame* frame = d.currentKeyframeFrame();
    if (!frame || !frame->findFigure(hit.figureId))
        return false;
    const ToolSettingsGroup group = Director::settingsGroupForTool(d.currentTool);
    Undo& undo = Undo::instance();
    // The step is opened before the paint is touched. From here on each way out must either
    // discard or finalize it, or a pending step would be left behind.
    undo.startUndoChangeFrame(*frame, d.currentFrame, d.activeLayer, 1);
    Figure* figure = frame->findFigureMutable(hit.figureId);
    bool changed = false;
    if (hit.polyfillId == -1) {
        Segment* segment = figure ? figureDrawingSegment(*figure, hit.segmentId) : nullptr;
        if (!segment || hit.strokeIndex < 0 ||
            hit.strokeIndex >= int(segment->drawingStrokes.size())) {
            undo.discardPending();
            return false;
        }
        DrawingStroke& stroke = segment->drawingStrokes[std::size_t(hit.strokeIndex)];
        const StrokeFillPaint before = strokeFillPaint(stroke);
        applyToolFillColorToDrawingStroke(stroke, group);
        changed = !sameStrokeFillPaint(before, stroke);
    } else {
        const int at = figure ? figure->getPolyfillPosition(hit.polyfillId) : -1;
        if (at < 0) {
            undo.discardPending();
            return false;
        }
        Polyfill& polyfill = figure->polyfills[std::size_t(at)];
        // The tool's paint is applied in place, so a copy is needed to compare with afterwards.
        const Polyfill before = polyfill;
        d.applyToolFillColorToPolyfill(polyfill, group);
        changed = !samePolyfillPaint(before, polyfill);
    }
    // The click is taken either way; only a change is a step that marks the scene.
    if (!changed) {
        undo.discardPending();
        return true;
    }
    d.updateProperties();
    d.updateThumbnail(d.currentFrame);
    undo.finalizeFrameChangeUndo(*frame);
    d.updateViews(false);
    d.setSceneDirty();
    return true;
}

// Turns the fill on and then gives it paint from one of two sources: a linked swatch with its
// resolved gradient, or the tool profile's own gradient, texture and paint mode.
void Director::applyToolFillColorToDrawingStroke(DrawingStroke& stroke,
                                                 ToolSettingsGroup group) const
{
    const Director& d = *this;
    const ToolSettingsProfile& p = d.profile(group);
    const ColorLink& fillLink = d.toolFillColorLink(group);
    ::setDrawingStrokeFilled(stroke, true);
    // A link that is switched on but names no swatch counts as unlinked, and the profile's paint
    // is used.
    if (fillLink.linked && !fillLink.swatchId.isEmpty()) {
        applyDrawingStrokeFillPaintLink(stroke, fillLink.swatchId,
                                        d.resolvedToolFillPaint(group).gradient);
    } else {
        ::setDrawingStrokeFillGradient(stroke, p.brush.fillGradient);
        ::setDrawingStrokeFillTexture(stroke, p.brush.fillTexture);
        ::setDrawingStrokeFillPaintMode(stroke, p.brush.fillPaintMode);
    }
}
