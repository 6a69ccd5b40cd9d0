// Filled figures made from the regions a bucket click found: the region is cleaned, grown a
// little so that it slides under the lines around it, fitted as a closed filled stroke and put
// just under those lines (or into the figure of a running multi-stroke build).
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "brushes/stroke_wobble.h"
#include "director/undo/undo.h"
#include "drawing/blob_contours.h"
#include "drawing/eraser_dab.h"
#include "drawing/figure_brush_geometry.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/bucket_regions.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Tapers stay on, so ink that thins out towards an end is sampled at its thinned width and not at
// the full width of the stroke.
DrawingInkSampleOptions inkWidthSampleOptions()
{
    DrawingInkSampleOptions o;
    o.widthScale = 1.0;
    o.applyTaperWarp = true;
    o.ignoreSegmentTaper = false;
    o.placement = nullptr;
    o.keepHairlines = false;
    o.minWidth = 0.5;
    o.fastStraightCubics = false;
    return o;
}

// The fill keeps the cleaned contour's polygon as it is: no curve fitting.
ClosedContourFitOptions bucketFillFitOptions()
{
    // Both a new figure and a fill added to an existing one are fitted with these options, so the
    // same region keeps the same outline either way.
    ClosedContourFitOptions fit;
    fit.fitMode = 0;
    fit.fitError = 1.0;
    fit.simplifyTolerance = 0.5;
    return fit;
}

} // namespace

// Tells fills from figures with line content. bucketFillInsertIndex passes over fill-only figures
// when it looks for the line to go under, and the click search ends its list of barrier figures at
// the first one that is not fill-only.
bool bucketFigureIsFillOnly(const Figure& figure)
{
    // With no segments the polyfills alone decide; a figure with neither is not fill-only and so
    // counts as line content.
    if (figure.segments.empty())
        return !figure.polyfills.empty();
    bool anyFill = !figure.polyfills.empty();
    for (const Segment& s : figure.segments) {
        // Markers count neither way: a figure holding nothing but markers and no polyfills ends
        // with anyFill false.
        if (s.polyfillMarker)
            continue;
        // A nested group, an image or a segment without drawing strokes is enough to make the
        // whole figure line content, whatever fills stand beside it.
        if (s.segGroupId != -1 || s.imageGroupId != -1 || s.drawingStrokes.empty())
            return false;
        for (const DrawingStroke& st : s.drawingStrokes) {
            if (!st.filled)
                return false;
            anyFill = true;
        }
    }
    return anyFill;
}

// Appends points on the ink's centre lines with the half width there, for bucketOutsetDistance to
// measure against. Samples are added to what out already holds. A null near means no culling;
// otherwise it spares the work on drawing strokes and stamps too far off to matter, while plain
// stroked paths are sampled regardless.
void collectInkWidthSamples(const Director& d, const Utilities* utilities,
                            const CowVector<Figure>& figures, int absoluteFrame,
                            std::vector<BucketInkWidthSample>& out, const QRectF* near)
{
    if (!utilities)
        return;
    Utilities* u = d.utilities;
    for (const Figure& figure : figures) {
        if (!figure.text.isEmpty())
            continue;
        bool hasInk = false;
        for (const Segment& s : figure.segments)
            hasInk = hasInk || !s.drawingStrokes.empty();
        // The stamp branch is taken only when no segment holds drawing strokes; one such segment
        // sends the whole figure through the stroke branch below.
        if (!hasInk && figure.figureBrush.index != 0) {
            // A brush-stroke figure's line ink is its stamps, laid along each segment's stamp
            // centre line with their widths.
            std::vector<StampCenterlineSample> samples;
            for (const Segment& segment : figure.segments) {
                if (segment.polyfillMarker ||
                    !StrokeGeometry::segmentContributesToFigureBrush(figure, segment, u))
                    continue;
                StrokeGeometry::buildStampCenterlineSamples(
                    figure, segment, figure.drawingStrokeSmoothing, u, samples);
                for (const StampCenterlineSample& sample : samples) {
                    // For example, a stamp 100 wide has a half width of 50, so its centre may lie
                    // up to 50 outside near on either axis and still be kept. Stamps under 0.4
                    // wide are dropped.
                    const double half = 0.5 * sample.width;
                    // A stamp reaches its half width past its centre: a wide line's centre can
                    // lie well outside the margin while its edge still bounds the region.
                    if (half >= 0.2 &&
                        (!near ||
                         near->adjusted(-half, -half, half, half).contains(sample.position)))
                        out.push_back({sample.position, half});
                }
            }
            continue;
        }
        const std::optional<StrokeWobbleParams> wobble = bucketInkWobble(figure, absoluteFrame);
        for (const Segment& segment : figure.segments) {
            if (segment.polyfillMarker || segment.segGroupId != -1 || segment.imageGroupId != -1)
                continue;
            if (u && u->shouldHideRubberSegment(figure, segment))
                continue;
            if (segment.drawingStrokes.empty()) {
                const RenderItem& item = segment.renderItem;
                QPainterPath path = item.strokedPath;
                const double width = segment.thickness * figure.thickness * figure.scale;
                // The same floor as for the other kinds of ink: a width of 0.4 is a half width of
                // 0.2.
                if (path.isEmpty() || width < 0.4)
                    continue;
                // The path is in the item's local space. Samples are compared with a contour in
                // canvas space, so an item that is moved or turned must be mapped first.
                if (std::abs(item.center.x()) > 1e-12 || std::abs(item.center.y()) > 1e-12 ||
                    item.angle != 0.0)
                    path = item.localToCanvas().map(path);
                const double length = path.length();
                int count = 8;
                if (length > 0.0) {
                    // Samples lie about 0.35 of the width apart, but no closer than 6 before the
                    // clamp. A path 300 long and 10 wide gives 300 / 6 = 50 samples; at 40 wide
                    // the spacing is 14 and the count 22. A path of no length keeps the count of
                    // 8.
                    count = int(std::ceil(length / std::max(0.35 * width, 6.0)));
                    count = std::clamp(count, 4, 64);
                }
                // The fraction stops short of 1, so a closed path does not get its starting point
                // twice; with 50 samples the last is at 98 percent.
                for (int i = 0; i < count; ++i)
                    out.push_back({path.pointAtPercent(double(i) / count), 0.5 * width});
                continue;
            }
            // Local ink has to be brought to world space for its distances to the contour to mean
            // anything; other strokes are used as stored.
            const CowVector<DrawingStroke> strokes =
                segmentUsesLocalInk(segment) ? drawingSegmentStrokesInWorldSpace(figure, segment, u)
                                             : segment.drawingStrokes;
            const bool wobbles = wobble && strokeWobbleIsActive(*wobble);
            for (const DrawingStroke& stroke : strokes) {
                if (stroke.curves.empty())
                    continue;
                // Wobble can carry ink outside the box of its stroke, so active wobble turns this
                // cull off. A stroke for which no box is found is sampled too.
                if (near && !wobbles) {
                    const std::optional<QRectF> box =
                        bucketStrokeReachBox(figure, segment, nullptr, stroke);
                    if (box && !box->intersects(*near))
                        continue;
                }
                const std::vector<DrawingStrokeSampleChain> chains = bucketStrokeSampleChains(
                    figure, stroke, segment, inkWidthSampleOptions(), wobble ? &*wobble : nullptr);
                for (const DrawingStrokeSampleChain& chain : chains) {
                    const std::size_t n = chain.size();
                    if (n <= 1)
                        continue;
                    // Long chains are thinned by a whole stride. With 1000 points the stride is 15
                    // and indices 0, 15 and so on to 990 give 67 samples; below 128 points the
                    // stride is 1 and every point is looked at.
                    const std::size_t c = n < 64 ? 1 : n / 64;
                    auto take = [&](const DrawingStrokeSample& s) {
                        if (s.width * 0.5 >= 0.2)
                            out.push_back({s.point, s.width * 0.5});
                    };
                    for (std::size_t i = 0; i < n; i += c)
                        take(chain[i]);
                    // The stride may step over the end of the chain: with 1000 points it stops at
                    // 990, and 999 is added here. When the stride lands on the last point it is
                    // not added twice.
                    if ((n - 1) % c != 0)
                        take(chain[n - 1]);
                }
            }
        }
    }
}

// Finds how far the fill should grow to slide under its lines. Points spread along the contour
// each look up the nearest ink, and the median of what they find is the outset. The result is
// never below 1.25, which is also the answer when there is too little to measure.
double bucketOutsetDistance(const std::vector<QPointF>& contour,
                            const std::vector<BucketInkWidthSample>& samples)
{
    const std::size_t count = contour.size();
    if (count < 3 || samples.empty())
        return 1.25;
    const std::size_t n = std::clamp<std::size_t>(count, 8, 48);
    // A contour of 480 points is visited at every tenth, 48 in all. One of 5 points would give a
    // step of 0.625, which is raised to 1 so that no point is visited twice.
    const double step = std::max(double(count) / double(n), 1.0);
    std::vector<double> values;
    for (double t = 0.0; t < double(count); t += step) {
        const QPointF p = contour[std::size_t(t)];
        const BucketInkWidthSample* best = nullptr;
        double bestDistance = 0.0;
        for (const BucketInkWidthSample& s : samples) {
            const double dist = std::hypot(s.point.x() - p.x(), s.point.y() - p.y());
            // The distance runs to the ink's centre, so a contour on the edge of a line is about a
            // half width away. Ink more than 4 beyond that is taken as not bordering this point.
            if (dist > s.halfWidth + 4.0)
                continue;
            if (!best || dist < bestDistance) {
                best = &s;
                bestDistance = dist;
            }
        }
        // Growth should end near the centre of the line and not come out on its far side. A point
        // 4.2 from the centre of a line with half width 5 gives 4.2; one 6 away gives 5.
        if (best)
            values.push_back(std::min(best->halfWidth, bestDistance));
    }
    if (values.size() < 3)
        return 1.25;
    std::sort(values.begin(), values.end());
    // The median keeps a few points beside a very thick or thin line from setting the outset for
    // the whole contour. For an even count it is the upper of the middle two: 2, 3, 5, 8 gives 5.
    const double a = std::clamp(values[values.size() / 2], 1.25, 280.0);
    const QRectF box = pointsBoundingRect(contour);
    // Keeps the outset in proportion to a narrow region: a box of 200 by 10 gives a cap of 4.5, so
    // a median of 6 is cut to 4.5.
    const double cap = 0.45 * std::min(box.width(), box.height());
    return (cap > 1.25 && cap < a) ? cap : a;
}

// Picks the place of a new figure in the frame, or -1 when nothing decides it. A fill under the
// click wins, and the new figure goes right above it. Otherwise it takes the index of the first
// barrier figure with line content and so lands below it: with a fill, then two lines as barriers,
// the answer is 1.
int bucketFillInsertIndex(const Frame& frame, int hitFigureId,
                          const std::vector<int>* barrierFigureIds)
{
    if (hitFigureId != -1) {
        for (std::size_t i = 0; i < frame.figures.size(); ++i)
            if (frame.figures[i].id == hitFigureId)
                return int(i) + 1;
    }
    if (!barrierFigureIds)
        return -1;
    // The search follows the frame's order and not that of the id list, so the lowest line is
    // found and the fill lies under all the barrier lines.
    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        const Figure& f = frame.figures[i];
        if (std::find(barrierFigureIds->begin(), barrierFigureIds->end(), f.id) !=
                barrierFigureIds->end() &&
            !bucketFigureIsFillOnly(f))
            return int(i);
    }
    return -1;
}

// Fits each region as a filled stroke and adds it to the figure, first merging with the fills of
// the target segment if there is one. Returns false when no region gave a stroke, and the caller
// then drops its pending undo.
bool addBucketFillStrokesToFigure(Figure& figure, int targetSegmentId,
                                  std::vector<BlobContourSet> regions,
                                  const DrawingStroke& templateStroke, const FillPaintData& paint,
                                  double smoothing, bool behind, Utilities* utilities)
{
    Segment* target =
        targetSegmentId >= 0 ? figureDrawingSegment(figure, targetSegmentId) : nullptr;
    CowVector<DrawingStroke> strokesBefore;
    if (target) {
        // This copy must be taken before the merge changes the segment. From the merge on, target
        // serves only as a flag, and the segment is looked up again by id wherever its strokes are
        // needed.
        strokesBefore = target->drawingStrokes;
        regions = mergeNewBlobContoursWithSegmentStrokes(std::move(regions), figure, *target, paint,
                                                         smoothing);
    }
    const ClosedContourFitOptions fit = bucketFillFitOptions();
    bool added = false;
    for (const BlobContourSet& region : regions) {
        const DrawingStroke stroke = drawingStrokeFromBlobContourSet(region, templateStroke, fit);
        if (stroke.curves.empty())
            continue;
        int insertIndex = -1;
        if (target && !behind) {
            // Fills go under the segment's line strokes.
            const Segment* seg = figureDrawingSegment(figure, targetSegmentId);
            // Counts the filled strokes at the front: fill, fill, line, fill gives 2. It is
            // counted afresh for each region, so a later region goes above the one just added and
            // still under the first line.
            insertIndex = 0;
            while (seg && insertIndex < int(seg->drawingStrokes.size()) &&
                   seg->drawingStrokes[std::size_t(insertIndex)].filled)
                ++insertIndex;
        }
        addDrawingStrokeToFigure(figure, stroke, utilities, target ? targetSegmentId : -1, behind,
                                 insertIndex);
        added = true;
    }
    if (!added && target) {
        // The merge took the overlapping fills out of the segment; with nothing to put in their
        // place they go back, or they would be lost with no undo step to restore them.
        if (Segment* seg = figureDrawingSegment(figure, targetSegmentId))
            seg->drawingStrokes = strokesBefore;
    }
    return added;
}

// The first contour is the outer ring and the rest are holes. Returns the id of the figure that
// received the fill, or -1 when nothing was added, which the bucket click reports as a failure.
int Director::addFilledFigureFromContours(const std::vector<std::vector<QPointF>>& contours,
                                          int hitFigureId, const std::vector<int>* barrierFigureIds)
{
    Director& d = *this;
    if (contours.empty() || contours.front().size() < 3)
        return -1;
    std::vector<std::vector<QPointF>> holes;
    for (std::size_t i = 1; i < contours.size(); ++i)
        if (contours[i].size() > 2)
            holes.push_back(contours[i]);
    std::vector<BlobContourSet> regions =
        ClipperUtil::cleanBucketContourSets(contours.front(), holes, 0.75, 1.0);
    if (regions.empty())
        return -1;

    double outset = 1.25;
    if (const Frame* key = d.currentKeyframeFrame()) {
        // Only ink within its half width and 4 of the contour counts: strokes whose grown boxes
        // cannot come that near, and stamps farther than the margin and their half width, are
        // not sampled.
        const QRectF near = pointsBoundingRect(contours.front()).adjusted(-32.0, -32.0, 32.0, 32.0);
        std::vector<BucketInkWidthSample> samples;
        collectInkWidthSamples(d, d.utilities, key->figures, d.emitterEditFrame(), samples, &near);
        outset = bucketOutsetDistance(contours.front(), samples);
    }
    regions = ClipperUtil::outsetBlobContourSets(regions, outset);
    if (regions.empty())
        return -1;
    // Cleaning and growing can leave several pieces, and only the one with the largest outer ring
    // is used. Areas are compared without sign because the sign depends on the ring's direction;
    // holes are not subtracted.
    std::size_t mainIndex = 0;
    for (std::size_t i = 1; i < regions.size(); ++i)
        if (std::abs(polygonSignedArea(regions[i].outer)) >
            std::abs(polygonSignedArea(regions[mainIndex].outer)))
            mainIndex = i;
    const BlobContourSet& mainRegion = regions[mainIndex];

    const ToolSettingsGroup group = Director::settingsGroupForTool(d.currentTool);
    const ToolSettingsProfile& profile = d.profile(group);
    const double smoothing = std::clamp(profile.ink.strokeSmoothing, 0.0, 100.0);
    const bool behind = profile.ink.behind;
    const ClosedContourFitOptions fit = bucketFillFitOptions();
    DrawingStroke templateStroke;
    ::setDrawingStrokeBrushSettings(templateStroke, profile.ink.brush);
    ::setDrawingStrokeThickness(templateStroke, 0.0);
    d.applyToolColorLinksToDrawingStroke(templateStroke, group, true);

    d.beginMultiStrokeBuildFigure(-1);
    Utilities* u = d.utilities;

    // The selection is read only after the build has been begun, and it chooses the path: with
    // nothing selected a new figure is made, otherwise the first selected figure takes the fill.
    if (d.selectedFigures.empty()) {
        const DrawingStroke stroke =
            drawingStrokeFromBlobContourSet(mainRegion, templateStroke, fit);
        if (stroke.curves.empty())
            return -1;
        Figure figure;
        figure.id = u ? u->getNextFigureId() : 0;
        figure.thickness = 0.0;
        d.applyToolFillColorToFigure(figure, group, true);
        figure.setColor(d.resolvedToolFillPaint(group).gradient.primaryColor());
        figure.drawingStrokeSmoothing = smoothing;
        addDrawingStrokeToFigure(figure, stroke, u, -1, false, -1);
        // Painting behind puts the figure at the bottom of the frame, whatever fill was hit and
        // whatever lines bound the region.
        int insertIndex = -1;
        if (behind)
            insertIndex = 0;
        else if (const Frame* key = d.currentKeyframeFrame())
            insertIndex = bucketFillInsertIndex(*key, hitFigureId, barrierFigureIds);
        const int id = d.addFigure(figure, false, -1, true, false, false, false, insertIndex);
        d.activateMultiStrokeBuildFigure(id, true);
        return id;
    }

    Frame* frame = d.currentKeyframeFrame();
    if (!frame)
        return -1;
    Undo& undo = Undo::instance();
    // The undo step is opened before the figure is touched. From here on each early return has to
    // discard it, and the successful path finalizes it once the figure is complete.
    undo.startUndoChangeFrame(*frame, d.currentFrame, d.activeLayer, 1);
    const int figureId = d.selectedFigures.front();
    Figure* figure = frame->findFigureMutable(figureId);
    if (!figure) {
        undo.discardPending();
        return -1;
    }
    figure->drawingStrokeSmoothing = smoothing;
    // The segment of a running build comes before the selected one. If the figure has no such
    // drawing segment the id becomes -1, and the fill is added without merging.
    int segmentId = d.multiStrokeSegmentId >= 0 ? d.multiStrokeSegmentId : d.selectedSegment;
    if (const Segment* target = figureDrawingSegment(*figure, segmentId))
        segmentId = target->id;
    else
        segmentId = -1;
    if (behind)
        d.invalidateStampPlacementCacheForFigure(d.activeLayer, figureId);
    // Fills merge with those of the paint they show: a fill linked to a swatch carries the
    // swatch's paint, not the profile's own, which may be stale.
    if (!addBucketFillStrokesToFigure(*figure, segmentId, {mainRegion}, templateStroke,
                                      d.resolvedToolFillPaint(group), smoothing, behind, u)) {
        undo.discardPending();
        return -1;
    }
    // The old ink caches must go before the render items are rebuilt, and the thumbnail and views
    // are refreshed after that so that they show the new fill.
    clearFigureInkRenderCaches(*figure);
    d.buildRenderItems(*frame, d.activeLayer, figureId, false);
    d.activateMultiStrokeBuildFigure(figureId, true);
    d.updateProperties();
    d.updateThumbnail(d.currentFrame);
    undo.finalizeFrameChangeUndo(*frame);
    d.updateViews(false);
    d.setSceneDirty();
    return figureId;
}

// A single-contour entry for callers outside the bucket, which passes its hit and barriers.
int Director::addFilledFigureFromContour(const std::vector<QPointF>& contour)
{
    // With no hit and no barriers bucketFillInsertIndex returns -1, so no line in the frame
    // influences where a new figure goes.
    return addFilledFigureFromContours({contour}, -1, nullptr);
}
