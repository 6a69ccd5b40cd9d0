// The barrier path of the vector bucket: every figure of a key frame as closed outlines, with the
// open ink ends that gap bridging needs and the regions that closed ink rings enclose.
#include "brushes/stroke_brush_resolved.h"
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "brushes/stroke_wobble.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "textures/brush_textures.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

// Turns the figures of a frame into one filled barrier path for the vector bucket, and supplies
// the geometry helpers this needs. The frame-level gatherer resets its outputs and then lets the
// figure-level one append to them, figure by figure. That one picks a route for each segment:
// brush outline, nested group, image, plain stroke or drawing strokes. Drawing strokes are taken
// into world space, sampled into chains and outlined, and the same chains then feed the closed
// rings and open ends. A true result stops the gathering at once, leaving the outputs incomplete.
double polygonSignedArea(const std::vector<QPointF>& ring)
{
    const std::size_t n = ring.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = ring[i];
        // The modulo joins the last point back to the first, so the ring need not repeat it. For
        // (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, giving an area of 1; the reverse
        // order gives -1.
        const QPointF& b = ring[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return 0.5 * sum;
}

QRectF pointsBoundingRect(const std::vector<QPointF>& points)
{
    if (points.empty())
        return QRectF(0, 0, 0, 0);
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QPainterPath mapPathThroughPointMapper(const QPainterPath& path,
                                       const Director::BucketPointMapper& mapper)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    // Curves are flattened before mapping because an arbitrary point map need not carry a cubic
    // onto the cubic of its mapped control points.
    for (const QPolygonF& poly : path.toSubpathPolygons(QTransform())) {
        if (poly.size() <= 2)
            continue;
        QPolygonF mapped;
        mapped.reserve(poly.size());
        for (const QPointF& p : poly)
            mapped << (mapper ? mapper(p) : p);
        out.addPolygon(mapped);
    }
    return out;
}

QPainterPath stampCenterlineClickEstimate(const Figure& figure, const RenderItem& item)
{
    QPainterPath path;
    // Neighbouring pieces overlap at their round caps. The winding rule keeps those overlaps
    // filled, where the odd-even rule could punch holes in them.
    path.setFillRule(Qt::WindingFill);
    const std::vector<StampCenterlineSample>& samples = item.stampCenterline;
    if (samples.empty())
        return path;
    // Stamps are drawn at the brush's size multiplier; ink and tile brushes at their width.
    const int index = figure.figureBrush.index;
    const bool tile = BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
                      BrushTextures::isProjectEmbeddedTile(index);
    // The condition covers both tests: an index below 100 or a tile brush gives 1.0, and the other
    // brushes use their size multiplier. A multiplier that is zero, negative or NaN then yields an
    // empty path.
    const double factor = index < 100 || tile ? 1.0 : resolvedSizeMultiplier(figure.figureBrush);
    if (!(factor > 0.0))
        return path;
    bool added = false;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const QPointF a = samples[i - 1].position;
        const QPointF b = samples[i].position;
        // Nearly coincident samples give no usable direction for a line, so the pair is skipped.
        // If every pair is skipped, the dot below stands in for the line.
        if (std::hypot(b.x() - a.x(), b.y() - a.y()) <= 1e-4)
            continue;
        QPainterPath line(a);
        line.lineTo(b);
        QPainterPathStroker stroker;
        // Each piece takes the wider of its two ends, so the estimate errs towards covering the
        // stamps. With factor 2 and widths 3 and 5 the piece is 10 wide; the width never falls
        // below 0.5.
        stroker.setWidth(std::max(factor * std::max(samples[i - 1].width, samples[i].width), 0.5));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        path.addPath(stroker.createStroke(line));
        added = true;
    }
    if (!added) {
        // The radius floor of 0.25 matches the 0.5 width floor of the pieces above. Factor 2 and
        // width 3 give a radius of 3.
        const double r = std::max(factor * samples[0].width * 0.5, 0.25);
        path.addEllipse(samples[0].position, r, r);
    }
    return path;
}

std::optional<StrokeWobbleParams> bucketInkWobble(const Figure& figure, int frame)
{
    if (!figure.wobble)
        return std::nullopt;
    // The figure's own line wobble, its seed wrapping for any figure id.
    return strokeWobbleParamsForFigureBrush(figure, frame, 911);
}

// Entries of closedFlags are matched to the returned chains by index. The wobble moves the
// finished samples in place, so whatever is derived from the chains afterwards sees the same
// displaced ink.
std::vector<DrawingStrokeSampleChain>
bucketStrokeSampleChains(const Figure& figure, const DrawingStroke& stroke, const Segment& segment,
                         const DrawingInkSampleOptions& options, const StrokeWobbleParams* wobble,
                         std::vector<bool>* closedFlags)
{
    std::vector<DrawingStrokeSampleChain> chains = buildDrawingStrokeSampleChainsForStroke(
        figure, stroke, figure.drawingStrokeSmoothing, &segment, options, closedFlags);
    if (wobble && strokeWobbleIsActive(*wobble))
        applyWobbleToDrawingSampleChains(chains, wobble, nullptr);
    return chains;
}

// Without a viewer there is no editing state to ask, so a wobbling figure keeps its wobble.
std::optional<StrokeWobbleParams> shownInkWobble(const Director& d, const Figure& figure, int frame)
{
    // While editing, the canvas draws ink still; only previews and renders wobble it.
    if (d.viewer && !d.viewer->shouldApplyWobble())
        return std::nullopt;
    return bucketInkWobble(figure, frame);
}

std::optional<QRectF> bucketStrokeReachBox(const Figure& figure, const Segment& segment,
                                           const DrawingInkPlacement* placement,
                                           const DrawingStroke& stroke)
{
    if (stroke.curves.empty())
        return std::nullopt;
    double x0 = stroke.curves.front().p0.x();
    double y0 = stroke.curves.front().p0.y();
    double x1 = x0;
    double y1 = y0;
    // A cubic lies within the hull of its four control points, so their box bounds the centre line
    // without evaluating the curve.
    for (const ThickCubic& c : stroke.curves) {
        for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3}) {
            x0 = std::min(x0, p.x());
            y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x());
            y1 = std::max(y1, p.y());
        }
    }
    QRectF box(QPointF(x0, y0), QPointF(x1, y1));
    // A straight horizontal or vertical stroke has a flat box; it is never dropped.
    if (!(box.width() > 0.0 && box.height() > 0.0))
        return std::nullopt;
    // The margin uses the full resolved thickness rather than half of it, plus 4. Thickness 6 at
    // scale 1 gives 10. The scale is held at 0.001 or more, and the result at 2 or more.
    const double margin = std::max(drawingStrokeResolvedThickness(stroke, figure.thickness) *
                                           std::max(figure.scale, 0.001) +
                                       4.0,
                                   2.0);
    // A placement can turn the box, so all four corners are mapped and boxed again; mapping two
    // opposite corners could give a box that is too small.
    if (placement) {
        box = pointsBoundingRect({drawingInkLocalToWorld(*placement, box.topLeft(), &segment),
                                  drawingInkLocalToWorld(*placement, box.topRight(), &segment),
                                  drawingInkLocalToWorld(*placement, box.bottomLeft(), &segment),
                                  drawingInkLocalToWorld(*placement, box.bottomRight(), &segment)});
    }
    // The margin is added after the mapping because it already includes the figure's scale.
    box.adjust(-margin, -margin, margin, margin);
    return box;
}

namespace {

// These options fit strokes that the caller has already taken into world space, which is why
// placement, local ink space and rubber warp are all off. Only the handling of zero-width ink
// varies between calls.
DrawingInkSampleOptions barrierSampleOptions(bool keepZeroWidth)
{
    DrawingInkSampleOptions o;
    o.widthScale = 1.0;
    o.applyTaperWarp = true;
    o.ignoreSegmentTaper = false;
    o.placement = nullptr;
    o.localInkSpace = false;
    o.rubberWarp = false;
    o.scaleByPlacement = false;
    o.skipFigureScale = false;
    o.keepHairlines = keepZeroWidth;
    o.minWidth = 0.5;
    o.fastStraightCubics = true;
    return o;
}

// An empty outline leaves the barriers untouched. That matters to gatherVectorBucketBarriers,
// which watches the element count to decide whether a figure contributed. Both the pointer and the
// function it points to are tested, so a caller may pass either one empty.
void addBarrierOutline(QPainterPath& barriers, const QPainterPath& outline,
                       const Director::BucketPointMapper* mapper)
{
    if (outline.isEmpty())
        return;
    if (mapper && *mapper)
        barriers.addPath(mapPathThroughPointMapper(outline, *mapper));
    else
        barriers.addPath(outline);
}

// A ready brush outline wins over the stroked path and is returned as it is. Otherwise the path is
// taken to canvas space first and stroked afterwards, so the pen width is applied in canvas units.
QPainterPath plainSegmentBarrier(const Figure& figure, const Segment& segment, bool hairlines)
{
    const RenderItem& item = segment.renderItem;
    if (item.hasBrushOutline)
        return item.brushOutline;
    QPainterPath path = item.strokedPath;
    if (path.isEmpty())
        return QPainterPath();
    // The item's path is local to its centre and angle. The mapping is skipped when both are zero.
    if (std::abs(item.center.x()) > 1e-12 || std::abs(item.center.y()) > 1e-12 || item.angle != 0.0)
        path = item.localToCanvas().map(path);
    const double width = segment.thickness * figure.thickness * figure.scale;
    // The width is a product: segment thickness 2, figure thickness 3 and scale 0.5 give 3. A
    // product of 1e-4 or less, or NaN, makes no barrier unless hairlines are on, in which case the
    // segment is stroked 0.5 wide.
    if (!hairlines && !(width > 1e-4))
        return QPainterPath();
    QPainterPathStroker stroker;
    stroker.setWidth(width > 1e-4 ? width : 0.5);
    stroker.setCapStyle(segment.capStyle == 1   ? Qt::SquareCap
                        : segment.capStyle == 2 ? Qt::FlatCap
                                                : Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

} // namespace

// An outline already held by the render item is reused, and only its absence leads to a new one
// being built. The closing 0.0 is the argument that gatherFigureBarrierOutlines raises to 0.5 for
// hairline barriers.
QPainterPath Director::buildBrushSegmentOutline(const Figure& figure, const Segment& segment) const
{
    if (segment.renderItem.hasBrushOutline)
        return segment.renderItem.brushOutline;
    return StrokeGeometry::buildBrushSegmentOutline(figure, segment, figure.figureBrush,
                                                    figure.drawingStrokeSmoothing, utilities, 0.0);
}

// The outputs are reset before any figure is read, so nothing from an earlier call survives, and
// each optional pointer may be null. Returns true as soon as one figure does; the outputs then
// hold only what was gathered up to that point and must not be used as a full barrier set. Stamp
// estimates are not allowed here, so a stamp-only segment that is reached ends the gathering this
// way.
bool Director::gatherVectorBucketBarriers(const Frame& frame, int absoluteFrame,
                                          QPainterPath& barriers,
                                          std::vector<BucketInkOpenEndpoint>* openEnds,
                                          std::vector<BlobContourSet>* closedChainRegions,
                                          std::vector<int>* figureIds, const QRectF* searchRect,
                                          bool* skipped)
{
    barriers = QPainterPath();
    barriers.setFillRule(Qt::WindingFill);
    if (openEnds)
        openEnds->clear();
    if (closedChainRegions)
        closedChainRegions->clear();
    if (figureIds)
        figureIds->clear();
    if (skipped)
        *skipped = false;
    for (const Figure& figure : frame.figures) {
        // The sizes before and after the call show whether the figure added anything. A figure
        // that adds only a closed ring also counts, so both collections are compared, and ids are
        // listed in frame order.
        const int elementsBefore = barriers.elementCount();
        const std::size_t chainsBefore = closedChainRegions ? closedChainRegions->size() : 0;
        if (gatherFigureBarrierOutlines(figure, absoluteFrame, barriers, openEnds, nullptr,
                                        closedChainRegions, bucketHairlines, searchRect, skipped,
                                        false))
            return true;
        const bool grew = barriers.elementCount() > elementsBefore ||
                          (closedChainRegions && closedChainRegions->size() > chainsBefore);
        if (figureIds && grew)
            figureIds->push_back(figure.id);
    }
    return false;
}

// Appends to its outputs without clearing them, so calls for several figures accumulate. True
// means that a segment could not be given as an outline: a stamp-only one while estimates are not
// allowed, or a group or image whose own helper returned true. A segment that simply has nothing
// to block with is passed over and does not count as such a case.
bool Director::gatherFigureBarrierOutlines(const Figure& figure, int absoluteFrame,
                                           QPainterPath& barriers,
                                           std::vector<BucketInkOpenEndpoint>* openEnds,
                                           const BucketPointMapper* mapper,
                                           std::vector<BlobContourSet>* closedChainRegions,
                                           bool hairlines, const QRectF* searchRect, bool* skipped,
                                           bool allowStampEstimate)
{
    // Text adds no barrier, and it does not stop the gathering either.
    if (!figure.text.isEmpty())
        return false;
    // A null pointer and an empty function both become null here, so the later tests of map cover
    // the two cases at once.
    const BucketPointMapper* map = (mapper && *mapper) ? mapper : nullptr;

    // A brushed figure is finished within this branch. It adds outlines only, so gap bridging and
    // the ring regions receive nothing from it.
    if (figureUsesBrushStroke(figure)) {
        for (const Segment& segment : figure.segments) {
            if (segment.polyfillMarker ||
                !StrokeGeometry::segmentContributesToFigureBrush(figure, segment, utilities))
                continue;
            QPainterPath outline = buildBrushSegmentOutline(figure, segment);
            // A brushed bone of no width is still a hairline barrier when hairlines are on.
            if (hairlines && outline.isEmpty())
                outline = StrokeGeometry::buildBrushSegmentOutline(
                    figure, segment, figure.figureBrush, figure.drawingStrokeSmoothing, utilities,
                    0.5);
            addBarrierOutline(barriers, outline, map);
        }
        return false;
    }

    const std::optional<StrokeWobbleParams> wobble = bucketInkWobble(figure, absoluteFrame);
    const StrokeWobbleParams* wobblePtr = wobble ? &*wobble : nullptr;

    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker)
            continue;
        // With a mapper, groups and images are left out entirely and the loop moves on. Without
        // one, their helpers do the work and a true result is passed straight up.
        if (segment.segGroupId != -1) {
            if (!map && gatherGroupSegmentBarrierOutlines(figure, segment, absoluteFrame, barriers,
                                                          nullptr, hairlines))
                return true;
            continue;
        }
        if (segment.imageGroupId != -1) {
            if (!map && appendImageSegmentBarrierOutline(figure, segment, barriers, nullptr))
                return true;
            continue;
        }
        if (utilities && utilities->shouldHideRubberSegment(figure, segment))
            continue;

        if (segment.drawingStrokes.empty()) {
            QPainterPath outline;
            // A segment with only a stamp centre line has no exact outline. The caller chooses
            // between a rough one and giving up, and a caller that needs precise edges must leave
            // the estimate off.
            if (segment.renderItem.hasStampCenterline) {
                if (!allowStampEstimate)
                    return true;
                outline = stampCenterlineClickEstimate(figure, segment.renderItem);
            } else {
                outline = plainSegmentBarrier(figure, segment, hairlines);
            }
            addBarrierOutline(barriers, outline, map);
            continue;
        }

        DrawingInkPlacement placement;
        const bool localInk = segmentUsesLocalInk(segment);
        if (localInk && utilities)
            placement = computeDrawingInkPlacement(figure, segment, utilities);
        // Only an active placement moves the ink; otherwise the strokes are used as stored.
        const bool placed = placement.active;

        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            if (searchRect) {
                // The box test runs on the stored stroke, before the costly conversion and
                // sampling. With a search rectangle spanning 0 to 100 in x, a stroke whose box
                // starts at 150 is dropped. A stroke without a box is always kept.
                const std::optional<QRectF> box = bucketStrokeReachBox(
                    figure, segment, placed && localInk ? &placement : nullptr, stroke);
                if (box && !box->intersects(*searchRect)) {
                    // The flag tells the caller that the barriers are complete only for this
                    // search rectangle, so a wider search has to gather again.
                    if (skipped)
                        *skipped = true;
                    continue;
                }
            }

            const DrawingStroke world =
                placed ? drawingInkStrokeLocalToWorld(placement, stroke, &segment) : stroke;
            // The two sets differ only in whether zero-width samples are kept. The outline builder
            // gets the plain set, while the chains follow the hairlines setting.
            const DrawingInkSampleOptions plainOptions = barrierSampleOptions(false);
            const DrawingInkSampleOptions chainOptions = barrierSampleOptions(hairlines);

            QPainterPath outline;
            std::vector<bool> closedFlags;
            std::vector<DrawingStrokeSampleChain> chains;
            bool chainsBuilt = false;
            // Line ink of no width at all is a hairline: it blocks only when hairlines are on,
            // as a segment of no thickness does.
            const bool noWidth =
                !hairlines &&
                !(drawingStrokeResolvedThickness(world, figure.thickness) * std::abs(figure.scale) >
                  1e-4);
            // A filled stroke blocks with its whole area, so it is outlined directly. Line ink
            // goes through its sample chains instead.
            if (world.filled) {
                outline =
                    buildDrawingOutlineFromStroke(figure, world, figure.drawingStrokeSmoothing,
                                                  wobblePtr, &segment, plainOptions);
            } else if (!noWidth) {
                chains = bucketStrokeSampleChains(figure, world, segment, chainOptions, wobblePtr,
                                                  &closedFlags);
                chainsBuilt = true;
                QPainterPath silhouette;
                silhouette.setFillRule(Qt::WindingFill);
                for (std::size_t ci = 0; ci < chains.size(); ++ci) {
                    const DrawingStrokeSampleChain& chain = chains[ci];
                    if (chain.size() <= 1)
                        continue;
                    std::vector<QPointF> points;
                    std::vector<double> widths;
                    points.reserve(chain.size());
                    widths.reserve(chain.size());
                    for (const DrawingStrokeSample& s : chain) {
                        points.push_back(s.point);
                        // The floor of 0.5 keeps tapered ends solid: a sample that thins to 0
                        // still blocks as if it were 0.5 wide.
                        widths.push_back(std::max(s.width, 0.5));
                    }
                    // A chain without a matching flag counts as open.
                    const bool closed = ci < closedFlags.size() && closedFlags[ci];
                    for (const BlobContourSet& region :
                         ClipperUtil::strokeSilhouetteFromSampleChain(points, widths, closed,
                                                                      world.joinStyle)) {
                        if (region.outer.size() <= 2)
                            continue;
                        silhouette.addPolygon(
                            QPolygonF(QList<QPointF>(region.outer.begin(), region.outer.end())));
                        // addPolygon does not close the ring by itself, so each one is closed
                        // explicitly.
                        silhouette.closeSubpath();
                        // Under the winding rule a hole stays empty only if its ring runs against
                        // the outer one. The point order is therefore passed on unchanged, and
                        // reversing either ring would fill the hole.
                        for (const std::vector<QPointF>& hole : region.holes) {
                            if (hole.size() <= 2)
                                continue;
                            silhouette.addPolygon(
                                QPolygonF(QList<QPointF>(hole.begin(), hole.end())));
                            silhouette.closeSubpath();
                        }
                    }
                }
                // The silhouette is empty when no chain has two samples, for instance. The general
                // outline builder then gets its turn, so the stroke is not dropped without a try.
                outline = silhouette.isEmpty()
                              ? buildDrawingOutlineFromStroke(figure, world,
                                                              figure.drawingStrokeSmoothing,
                                                              wobblePtr, &segment, plainOptions)
                              : silhouette;
            }
            addBarrierOutline(barriers, outline, map);

            // The closed-chain and open-end collections sample the stroke the same way the
            // outline of a stroke that is not filled does; the samples are shared.
            const bool wantChains = closedChainRegions != nullptr;
            // Open ends are stored in unmapped coordinates, so they are collected only without a
            // mapper. Rings are mapped point by point below and work either way.
            const bool wantEnds = openEnds && !map && !world.curves.empty();
            // No chains exist yet for filled strokes or for line ink without width. They are
            // sampled here only if a collection asks for them.
            if ((wantChains || wantEnds) && !chainsBuilt) {
                chains = bucketStrokeSampleChains(figure, world, segment, chainOptions, wobblePtr,
                                                  &closedFlags);
                chainsBuilt = true;
            }
            if (wantChains) {
                for (std::size_t ci = 0; ci < chains.size() && ci < closedFlags.size(); ++ci) {
                    if (!closedFlags[ci] || chains[ci].size() <= 2)
                        continue;
                    BlobContourSet set;
                    set.outer.reserve(chains[ci].size());
                    // The ring follows the centre of the ink, not its edge, so the enclosed region
                    // reaches to the middle of the line.
                    for (const DrawingStrokeSample& s : chains[ci])
                        set.outer.push_back(map ? (*map)(s.point) : s.point);
                    // Rings are stored with a signed area that is not negative. This is checked
                    // after mapping because a mapper may mirror the points: a ring measuring -1 is
                    // reversed to measure 1.
                    if (polygonSignedArea(set.outer) < 0.0)
                        std::reverse(set.outer.begin(), set.outer.end());
                    closedChainRegions->push_back(std::move(set));
                }
            }
            if (wantEnds) {
                // The direction runs from the neighbouring sample to the end, so it points out of
                // the stroke. An end at (5,0) after (3,0) gives (1,0), and width 3 gives a half
                // width of 1.5. Coincident samples fall back to (1,0) instead of dividing by zero,
                // and the half width is at least 0.1.
                auto endOf = [](const DrawingStrokeSample& end, const DrawingStrokeSample& before) {
                    BucketInkOpenEndpoint e;
                    e.point = end.point;
                    const QPointF delta = end.point - before.point;
                    const double len = std::hypot(delta.x(), delta.y());
                    e.direction = len > 1e-6 ? delta / len : QPointF(1.0, 0.0);
                    e.halfWidth = std::max(end.width * 0.5, 0.1);
                    return e;
                };
                for (std::size_t ci = 0; ci < chains.size(); ++ci) {
                    const DrawingStrokeSampleChain& chain = chains[ci];
                    // A closed chain has no ends, and a chain of one sample has no neighbour to
                    // take a direction from; indexing chain[1] would run past its end.
                    if ((ci < closedFlags.size() && closedFlags[ci]) || chain.size() <= 1)
                        continue;
                    // Each end is paired with the sample just inside it: the second for the front,
                    // the last but one for the back. In a chain of two samples each serves as the
                    // other's neighbour, so the directions are opposite.
                    openEnds->push_back(endOf(chain.front(), chain[1]));
                    openEnds->push_back(endOf(chain.back(), chain[chain.size() - 2]));
                }
            }
        }
    }
    return false;
}
