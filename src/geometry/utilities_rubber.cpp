// Rubber limbs: chains of rubber segments drawn as one smooth centre line, and the warp that
// bends a segment's artwork onto it. Centre lines are cached per (figure, segment) and rebuilt
// when the signature of the live geometry changes.

#include "geometry/utilities.h"

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_rubber_anchors.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities_host.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "platform/content_signature.h"

#include <algorithm>
#include <cmath>

using namespace geometry_detail;

namespace {

double rubberLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Below the 1e-6 tolerance a vector has no usable direction, so the zero vector comes back in
// place of a division by almost nothing. Callers test for that zero result and pick a fallback
// direction.
QPointF unitOrZero(const QPointF& v)
{
    const double l = rubberLength(v);
    return l > 1e-6 ? v / l : QPointF(0.0, 0.0);
}

// The result points into the figure's own segment list, so it must not be kept across a change to
// that list. A null result means the figure has no position for the id.
const Segment* rubberFindSegment(const Figure& figure, int id)
{
    const int index = figure.getSegmentPosition(id);
    return index < 0 ? nullptr : &figure.segments[static_cast<size_t>(index)];
}

// A rubber child that carries an image group ends the chance of a chain, while a non-rubber child,
// which would be the closing end of the limb, may carry one.
bool childQualifies(const Segment& child)
{
    if (child.rubber)
        return isPlainSegment(child) && child.imageGroupId == -1;
    return isPlainSegment(child);
}

// The only non-static child of `parent`, or null when there is not exactly one or it does not
// qualify for a rubber chain.
const Segment* singleQualifyingChild(const Figure& figure, const Segment& parent)
{
    const Segment* found = nullptr;
    for (const Segment& s : figure.segments) {
        // Static children and polyfill markers are passed over, so a rubber segment with one
        // moving child and two static ones still has a single child for the chain.
        if (s.polyfillMarker || s.parent != parent.id || s.isStatic)
            continue;
        if (found)
            return nullptr;
        found = &s;
    }
    if (!found || !childQualifies(*found))
        return nullptr;
    return found;
}

// The figure id fills the upper 32 bits and the segment id the lower 32: figure 2, segment 5 gives
// 0x0000000200000005. The casts through an unsigned 32-bit type keep a negative segment id from
// spreading its sign bits over the figure half.
std::uint64_t cacheKey(const Figure& figure, const Segment& segment)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(figure.id)) << 32) |
           static_cast<std::uint32_t>(segment.id);
}

bool hasArtwork(const Segment& segment)
{
    return !segment.drawingStrokes.empty() || segment.imageGroupId != -1 ||
           segment.segGroupId != -1;
}

// A straight bone with an explicit taper counts here too, since its artwork also has to be fitted
// to a line of changing width. The small tolerance treats a curve of rounding noise as straight.
bool rubberIsBent(const Segment& segment)
{
    return segment.bendy || std::abs(segment.curve) > 1e-9 ||
           StrokeGeometry::segmentHasExplicitTaper(segment);
}

// This must take in whatever buildChainCenterline reads from the chain, or a changed limb would go
// on using its old line. The list sizes are folded in as well, which marks where the joints stop
// and the bends begin.
std::uint64_t chainSignature(const RubberChain& chain)
{
    std::uint64_t h = kSignatureStart;
    h = signatureFold(h, static_cast<std::uint64_t>(chain.points.size()));
    for (const QPointF& p : chain.points) {
        h = signatureFoldDouble(h, p.x());
        h = signatureFoldDouble(h, p.y());
    }
    h = signatureFold(h, static_cast<std::uint64_t>(chain.bends.size()));
    for (double b : chain.bends)
        h = signatureFoldDouble(h, b);
    return h;
}

QPointF cubicPoint(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3,
                   double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t * p3;
}

QPointF cubicDerivative(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3,
                        double t)
{
    const double u = 1.0 - t;
    return 3.0 * u * u * (c1 - p0) + 6.0 * u * t * (c2 - c1) + 3.0 * t * t * (p3 - c2);
}

// The smooth centre line through a chain's joints, sampled.
RubberCenterlineCacheEntry buildChainCenterline(const RubberChain& chain)
{
    const auto& p = chain.points;
    const size_t n = p.size();
    std::vector<QPointF> tangent(n);
    // The two ends have one neighbour, so they take half of their span, the same share that
    // rubberHandleFactor gives for a bend of 1. The stored bend of an end joint plays no part in
    // the shape.
    tangent[0] = rubberLength(p[1] - p[0]) <= 1e-6 ? QPointF() : 0.5 * (p[1] - p[0]);
    tangent[n - 1] =
        rubberLength(p[n - 1] - p[n - 2]) <= 1e-6 ? QPointF() : 0.5 * (p[n - 1] - p[n - 2]);
    for (size_t i = 1; i + 1 < n; ++i) {
        const QPointF uIn = unitOrZero(p[i] - p[i - 1]);
        const QPointF uOut = unitOrZero(p[i + 1] - p[i]);
        QPointF dir = unitOrZero(uIn + uOut);
        // When the limb folds straight back, the unit vectors in and out cancel, as (1, 0) and
        // (-1, 0) do. The chord between the two neighbouring joints then gives the direction; if
        // that is zero too, the tangent stays zero and the joint is a corner.
        if (std::abs(dir.x()) <= 1e-12 && std::abs(dir.y()) <= 1e-12)
            dir = unitOrZero(p[i + 1] - p[i - 1]);
        // The shorter neighbouring span sets the size, so that a long span does not push the curve
        // past a close joint. With spans of 60 and 100 and a bend of 1 the factor is 0.5 and the
        // tangent is 30 long, which puts the control points 10 away on either side.
        tangent[i] = dir * std::min(rubberLength(p[i] - p[i - 1]), rubberLength(p[i + 1] - p[i])) *
                     Utilities::rubberHandleFactor(chain.bends[i], uIn, uOut);
    }

    RubberCenterlineCacheEntry entry;
    CenterlineSamples& out = entry.centerline;
    out.path = QPainterPath(p[0]);
    std::vector<QPointF> pts;
    std::vector<QPointF> tans;
    std::vector<double> running;
    double run = 0.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        // A third of the tangent is the step from a Hermite tangent to a Bezier control point.
        // Both spans at a joint use the same tangent, which is what makes the line pass through it
        // without a kink.
        const QPointF c1 = p[i] + tangent[i] / 3.0;
        const QPointF c2 = p[i + 1] - tangent[i + 1] / 3.0;
        out.path.cubicTo(c1, c2, p[i + 1]);
        const int m = Utilities::rubberSpanIntervals(rubberLength(p[i + 1] - p[i]));
        // Spans after the first start at 1, because their point 0 is the last point of the span
        // before. Two spans of 100 give 19 + 18 = 37 samples; a doubled joint would add a step of
        // zero length.
        for (int j = (i == 0 ? 0 : 1); j <= m; ++j) {
            const double t = static_cast<double>(j) / m;
            const QPointF pt = cubicPoint(p[i], c1, c2, p[i + 1], t);
            QPointF tan = unitOrZero(cubicDerivative(p[i], c1, c2, p[i + 1], t));
            // The derivative vanishes where joints coincide. The step from the previous sample
            // stands in for it, and the x axis when there is no such step, so that a sample is not
            // left without a direction and its normal without a length.
            if (std::abs(tan.x()) <= 1e-12 && std::abs(tan.y()) <= 1e-12) {
                if (!pts.empty())
                    tan = unitOrZero(pt - pts.back());
                if (std::abs(tan.x()) <= 1e-12 && std::abs(tan.y()) <= 1e-12)
                    tan = QPointF(1.0, 0.0);
            }
            if (!pts.empty())
                run += rubberLength(pt - pts.back());
            pts.push_back(pt);
            tans.push_back(tan);
            running.push_back(run);
        }
    }
    out.polylinePath = QPainterPath(pts.front());
    for (size_t j = 1; j < pts.size(); ++j)
        out.polylinePath.lineTo(pts[j]);

    // A limb collapsed to a point would divide by zero below; with a total of 1 its fractions
    // simply stay close to 0.
    const double total = run <= 1e-6 ? 1.0 : run;
    std::vector<QPointF> normals(pts.size());
    std::vector<double> params(pts.size());
    normals[0] = QPointF(-tans[0].y(), tans[0].x());
    params[0] = 0.0;
    for (size_t j = 1; j < pts.size(); ++j) {
        // Tangents, and with them the normals, are turned to agree with the sample before.
        // Otherwise a sharp fold would swap the sides of the line and artwork offset along the
        // normals would jump across it.
        if (QPointF::dotProduct(tans[j], tans[j - 1]) < 0.0)
            tans[j] = -tans[j];
        QPointF normal(-tans[j].y(), tans[j].x());
        if (QPointF::dotProduct(normal, normals[j - 1]) < 0.0)
            normal = -normal;
        normals[j] = normal;
        params[j] = running[j] / total;
    }
    out.points = std::move(pts);
    out.tangents = std::move(tans);
    out.normals = std::move(normals);
    out.params = std::move(params);
    return entry;
}

double polylineLength(const std::vector<QPointF>& points)
{
    double sum = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        sum += rubberLength(points[i] - points[i - 1]);
    return sum;
}

} // namespace

// The factor grows with the bend and is held at 0.95, which it reaches at about 2.29. Above a bend
// of 3 the turn at the joint counts too: k is 0 for a straight joint and 1 for a full fold. A bend
// of 5 at a right angle has k = 0.5 and gives 0.95 + 0.1125 * 2 = 1.175; the ceiling is 1.6.
// Negative bends count as 0 and give 0.15.
double Utilities::rubberHandleFactor(double bend, const QPointF& uIn, const QPointF& uOut)
{
    const double b = std::max(bend, 0.0);
    double f = std::min(0.35 * b + 0.15, 0.95);
    if (b > 3.0) {
        const double k = (1.0 - std::clamp(QPointF::dotProduct(uIn, uOut), -1.0, 1.0)) / 2.0;
        f = std::min(f + (0.25 * k * k + 0.05) * (b - 3.0), 1.6);
    }
    return f;
}

// One interval per 8 units, held between 2 and 42, plus 6: a span of 100 gives 12 + 6 = 18. The
// result runs from 8 to 48, so callers can divide by it and a huge span does not flood the line
// with samples.
int Utilities::rubberSpanIntervals(double spanLength)
{
    const int n = std::clamp(static_cast<int>(spanLength * 0.125), 2, 42);
    return n + 6;
}

// Walks from the plain end segment up through its rubber parents, then reverses the lists so they
// run root first. A parent link R1, its child R2 and the end E give the ids R1, R2, E and four
// points: the base of R1 and the three tips. Bends run parallel to points, so there is one more of
// each than of ids. On a false result the chain is left empty.
bool Utilities::collectRubberChain(const Figure& figure, const Segment& end, RubberChain& chain)
{
    chain = RubberChain();
    if (end.isStatic || end.rubber || end.parent < 0 || !isPlainSegment(end))
        return false;
    // Most segments hang from a plain parent: no chain, and nothing to measure for one.
    const Segment* firstParent = rubberFindSegment(figure, end.parent);
    if (!firstParent || !firstParent->rubber)
        return false;
    chain.points.push_back(getOffset(figure, end, false));
    chain.bends.push_back(1.0);
    chain.segmentIds.push_back(end.id);

    const Segment* current = &end;
    const Segment* topRubber = nullptr;
    // A parent cycle would otherwise walk forever; a chain cannot be longer than the figure.
    for (size_t guard = 0; guard <= figure.segments.size(); ++guard) {
        const Segment* parent = rubberFindSegment(figure, current->parent);
        if (!parent) {
            chain = RubberChain();
            return false;
        }
        // The first parent that is not rubber closes the chain. It is not a member itself; its tip
        // becomes the first point further down.
        if (!parent->rubber) {
            if (!topRubber) {
                chain = RubberChain();
                return false;
            }
            break;
        }
        // By id: the segment asked about may be a copy, as the draw pass's segments are.
        const Segment* onlyChild = singleQualifyingChild(figure, *parent);
        // A link has to be plain, without an image group, and have the segment just left as its
        // sole moving child. One that branches rejects the whole chain, as a single line cannot
        // follow two limbs.
        if (!isPlainSegment(*parent) || parent->imageGroupId != -1 || !onlyChild ||
            onlyChild->id != current->id) {
            chain = RubberChain();
            return false;
        }
        chain.points.push_back(getOffset(figure, *parent, false));
        chain.bends.push_back(std::max(parent->rubberBend, 0.0));
        chain.segmentIds.push_back(parent->id);
        topRubber = parent;
        // This link hangs from the figure's root point, so there is no parent segment to look up
        // and the figure's location serves as the base.
        if (parent->parent < 0)
            break;
        current = parent;
    }
    if (!topRubber) {
        chain = RubberChain();
        return false;
    }
    const Segment* rootParent =
        topRubber->parent < 0 ? nullptr : rubberFindSegment(figure, topRubber->parent);
    chain.points.push_back(rootParent ? getOffset(figure, *rootParent, false) : figure.location);
    chain.bends.push_back(1.0);
    std::reverse(chain.points.begin(), chain.points.end());
    std::reverse(chain.bends.begin(), chain.bends.end());
    std::reverse(chain.segmentIds.begin(), chain.segmentIds.end());
    if (chain.points.size() >= 3 && chain.segmentIds.size() + 1 == chain.points.size())
        return true;
    chain = RubberChain();
    return false;
}

// Looks down the limb, where collectRubberChain looks up: a rubber segment is hidden when a run of
// single children leads from it to a plain end segment, which then stands for the whole limb. A
// limb that ends in rubber, branches or carries an image group on a link stays visible. The guard
// stops the walk if the parent links form a loop.
bool Utilities::shouldHideRubberSegment(const Figure& figure, const Segment& segment)
{
    if (!segment.rubber || figure.segments.empty())
        return false;
    const Segment* current = &segment;
    for (size_t guard = 0; guard <= figure.segments.size(); ++guard) {
        if (!isPlainSegment(*current) || current->imageGroupId != -1)
            return false;
        const Segment* child = singleQualifyingChild(figure, *current);
        if (!child)
            return false;
        if (!child->rubber)
            return isPlainSegment(*child);
        current = child;
    }
    return false;
}

// The two tests cover the two roles in a limb: the first answers for the rubber links, the second
// for the segment that closes the chain, which is not rubber.
bool Utilities::segmentIsRubberChainMember(const Figure& figure, const Segment& segment)
{
    if (shouldHideRubberSegment(figure, segment))
        return true;
    RubberChain chain;
    return collectRubberChain(figure, segment, chain);
}

// Gives the closing segment of the first chain in segment order, so a figure with several limbs
// reports just one. The pointer goes into the figure's segment list and lasts no longer than that
// list stays unchanged.
const Segment* Utilities::rubberChainAnchorSegment(const Figure& figure)
{
    for (const Segment& s : figure.segments) {
        if (s.isStatic || s.rubber || s.parent < 0)
            continue;
        RubberChain chain;
        if (collectRubberChain(figure, s, chain))
            return &s;
    }
    return nullptr;
}

// Serves two cases under one key: the end of a rubber chain gets the line through the joints, and
// a lone segment with artwork that is bent or tapered gets the line of its own shape. The
// signature decides whether a stored entry still fits. The result is null for other segments, so
// callers must test it.
RubberCenterlineEntryPtr Utilities::findRubberCenterlineCacheEntry(const Figure& figure,
                                                                   const Segment& segment)
{
    const std::uint64_t key = cacheKey(figure, segment);
    RubberChain chain;
    if (collectRubberChain(figure, segment, chain)) {
        const std::uint64_t signature = chainSignature(chain);
        auto found = rubberCenterlineCache.find(key);
        if (found != rubberCenterlineCache.end() && found->second->signature == signature)
            return found->second;
        auto entry = std::make_shared<RubberCenterlineCacheEntry>(buildChainCenterline(chain));
        entry->signature = signature;
        entry->length = polylineLength(entry->centerline.points);
        // The old entry stays alive for whoever still holds it.
        rubberCenterlineCache[key] = entry;
        return entry;
    }
    if (!hasArtwork(segment) || !rubberIsBent(segment))
        return nullptr;

    const QPointF root = segmentBase(*this, figure, segment);
    const QPointF tip = getOffset(figure, segment, false);
    // Any property that the path builders below use to shape the line has to be folded in here.
    // One left out would let an edit to it return the line from before the edit.
    std::uint64_t h = kSignatureStart;
    for (double v : {root.x(), root.y(), tip.x(), tip.y(), segment.taperStart, segment.taperMiddle,
                     segment.taperEnd, segment.curve, segment.bezierCp1.x(), segment.bezierCp1.y(),
                     segment.bezierCp2.x(), segment.bezierCp2.y()})
        h = signatureFoldDouble(h, v);
    h = signatureFold(h, static_cast<std::uint64_t>(segment.bendy ? 1 : 0));
    h = signatureFold(h,
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(segment.curveGeometry)));
    h = signatureFoldDouble(h, figure.scale);
    // The kind of segment picks the line (its bone or the circle round it), and the circle's
    // ratio flattens it: either changing alone must rebuild the entry.
    h = signatureFold(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(segment.type)));
    h = signatureFoldDouble(h, segment.ratio);
    auto found = rubberCenterlineCache.find(key);
    if (found != rubberCenterlineCache.end() && found->second->signature == h)
        return found->second;

    bool& building = rubberCenterlineBuildFlag();
    // The earlier value is put back afterwards instead of false, so that a build started inside
    // another one does not clear the flag while the outer one is still running.
    const bool wasBuilding = building;
    building = true;
    const RenderItem item =
        segment.type == 0 ? buildSegmentPath(figure, segment) : buildEllipsePath(figure, segment);
    QPainterPath line = renderItemCenterLine(item);
    // An ellipse is built around the origin for the renderer to place; the centre line has to
    // lie where the segment is.
    if (segment.type != 0)
        line = item.localToCanvas().map(line);
    auto entry = std::make_shared<RubberCenterlineCacheEntry>();
    entry->centerline = sampleCenterline(line);
    building = wasBuilding;
    // A single sample has neither length nor direction, so nothing is stored and the caller gets
    // null.
    if (entry->centerline.points.size() <= 1)
        return nullptr;
    entry->signature = h;
    entry->length = polylineLength(entry->centerline.points);
    rubberCenterlineCache[key] = entry;
    return entry;
}

// Every output pointer may be null. Without a centre line the requested outputs are still written,
// as empty values and a length of 0, so nothing from an earlier call remains in them.
bool Utilities::getRubberCenterlineSamples(const Figure& figure, const Segment& segment,
                                           QPainterPath* path, std::vector<QPointF>* points,
                                           std::vector<QPointF>* tangents,
                                           std::vector<QPointF>* normals,
                                           std::vector<double>* params, double* length)
{
    const RubberCenterlineEntryPtr entry = findRubberCenterlineCacheEntry(figure, segment);
    const CenterlineSamples empty;
    const CenterlineSamples& c = entry ? entry->centerline : empty;
    if (path)
        *path = c.polylinePath;
    if (points)
        *points = c.points;
    if (tangents)
        *tangents = c.tangents;
    if (normals)
        *normals = c.normals;
    if (params)
        *params = c.params;
    if (length)
        *length = entry ? entry->length : 0.0;
    return entry != nullptr;
}

QPainterPath Utilities::getRubberCenterlinePath(const Figure& figure, const Segment& segment)
{
    if (const RubberCenterlineEntryPtr entry = findRubberCenterlineCacheEntry(figure, segment))
        return entry->centerline.polylinePath;
    // A bent segment can get this far without artwork, in which case the cache search refuses it.
    // Its line is then built afresh on each call and not stored. A straight segment without taper
    // gives an empty path.
    if (!rubberIsBent(segment))
        return QPainterPath();
    const RenderItem item =
        segment.type == 0 ? buildSegmentPath(figure, segment) : buildEllipsePath(figure, segment);
    QPainterPath line = renderItemCenterLine(item);
    if (segment.type != 0)
        line = item.localToCanvas().map(line);
    return line;
}

// Compares squared distances, which order the samples just as real ones do, and keeps the earliest
// sample on a tie. The answer is the fraction of a sample, not of a point between two samples.
double Utilities::nearestRubberCenterlineFraction(const RubberCenterlineCacheEntry& entry,
                                                  const QPointF& point)
{
    const auto& pts = entry.centerline.points;
    const auto& params = entry.centerline.params;
    if (pts.empty() || pts.size() != params.size())
        return 0.0;
    size_t best = 0;
    double bestDistance = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const QPointF d = pts[i] - point;
        const double dist = QPointF::dotProduct(d, d);
        if (i == 0 || dist < bestDistance) {
            best = i;
            bestDistance = dist;
        }
    }
    const double f = params[best];
    // A start at the far end would leave the ink almost no line to lie on, since the warp fits it
    // into the part after the start fraction. So 0.995 becomes 0 and the ink takes the whole line,
    // while 0.4 is kept.
    return (f >= 0.99 || f < 0.0) ? 0.0 : f;
}

// Cuts the line into one stretch of fractions per chain segment by finding the sample nearest to
// each joint. Two segments whose middle joint lies nearest to fraction 0.48 give the slabs 0 to
// 0.48 and 0.48 to 1. The points and fractions must come from the line of this same chain for the
// match to mean anything.
bool Utilities::buildRubberClipSlabs(const Figure& figure, const Segment& end,
                                     const std::vector<QPointF>& points,
                                     const std::vector<double>& params,
                                     std::vector<RubberClipSlab>& slabs)
{
    slabs.clear();
    RubberChain chain;
    if (!collectRubberChain(figure, end, chain) || chain.segmentIds.size() < 2 ||
        points.size() < 2 || params.size() < 2)
        return false;
    const size_t n = std::min(points.size(), params.size());
    std::vector<double> bounds;
    bounds.reserve(chain.points.size());
    for (const QPointF& joint : chain.points) {
        size_t best = 0;
        double bestDistance = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const QPointF d = points[i] - joint;
            const double dist = QPointF::dotProduct(d, d);
            if (i == 0 || dist < bestDistance) {
                best = i;
                bestDistance = dist;
            }
        }
        bounds.push_back(params[best]);
    }
    bounds.front() = 0.0;
    bounds.back() = 1.0;
    // Where the limb passes close to itself, the sample nearest to a joint can lie before that of
    // the joint above it. Raising each bound to the one before keeps slabs from running backwards;
    // such a slab shrinks to zero width instead.
    for (size_t i = 1; i < bounds.size(); ++i)
        bounds[i] = std::max(bounds[i], bounds[i - 1]);
    for (size_t i = 0; i < chain.segmentIds.size(); ++i)
        slabs.push_back(RubberClipSlab{chain.segmentIds[i], bounds[i], bounds[i + 1]});
    return slabs.size() > 1;
}

// Collects what mapDrawingRubberWarpPoint needs: a straight source frame for the ink, the bent
// line it goes onto and how the two are scaled. The parameters are reset first and made active
// only after the last test has passed, so after a false result the mapping returns points
// unchanged.
bool Utilities::buildDrawingRubberWarpParams(const Figure& figure, const Segment& segment,
                                             DrawingRubberWarpParams& params)
{
    params = DrawingRubberWarpParams();
    if (segment.drawingStrokes.empty() || shouldHideRubberSegment(figure, segment))
        return false;
    RubberChain chain;
    const bool chainCase = !segment.isStatic && !segment.rubber && segment.parent >= 0 &&
                           collectRubberChain(figure, segment, chain) && chain.points.size() >= 3;
    if (!chainCase && !(hasArtwork(segment) && rubberIsBent(segment)))
        return false;
    const RubberCenterlineEntryPtr entry = findRubberCenterlineCacheEntry(figure, segment);
    if (!entry || entry->centerline.points.size() < 2 || entry->length <= 1e-6)
        return false;

    // While the editor pulls a limb it holds the source frame and attach data fixed, so that
    // the ink does not slide along the limb.
    QPointF a0, a1;
    const bool local = segmentUsesLocalInk(segment);
    const std::pair<QPointF, QPointF>* dragAnchors =
        host ? host->hostRubberDragWarpAnchors(figure.id, segment.id) : nullptr;
    if (dragAnchors) {
        a0 = dragAnchors->first;
        a1 = dragAnchors->second;
    } else {
        const bool framed =
            local ? buildDrawingRubberRestSourceFrame(figure, segment, &a0, &a1)
                  : buildDrawingRubberWorldSourceFrame(figure, segment, this, &a0, &a1);
        if (!framed)
            return false;
    }
    // The axis is found by dividing by this length, so a frame whose two ends coincide cannot be
    // used.
    const double l = rubberLength(a1 - a0);
    if (l <= 1e-6)
        return false;
    QPointF attach = entry->centerline.points.front();
    if (chainCase) {
        // An attach point held by the host comes first. Failing that, a held frame for ink that is
        // not local attaches at its own root. In the remaining cases the start of the line is
        // used, which yields a start fraction of 0.
        if (const QPointF* dragAttach =
                host ? host->hostRubberDragChainAttachPoint(figure.id, segment.id) : nullptr)
            attach = *dragAttach;
        else if (dragAnchors && !local)
            attach = a0;
    }

    params.active = true;
    params.centerlineEntry = entry;
    params.sourceRoot = a0;
    params.sourceAxis = (a1 - a0) / l;
    params.sourceNormal = QPointF(-params.sourceAxis.y(), params.sourceAxis.x());
    params.sourceLength = l;
    params.lengthRatio = entry->length / l;
    params.crossFactor = drawingInkSegmentThicknessFactor(segment);
    params.centerlineLength = entry->length;
    params.startFraction = 0.0;
    if (chainCase) {
        // A fraction held by the host overrides the one measured from the attach point. Outside a
        // chain the fraction stays 0 and the ink covers the whole line.
        params.startFraction = nearestRubberCenterlineFraction(*entry, attach);
        if (const double* fraction =
                host ? host->hostRubberDragChainAttachFraction(figure.id, segment.id) : nullptr)
            params.startFraction = *fraction;
    }
    params.flipH = segment.flippedH;
    params.flipV = segment.flippedV;
    params.taperStart = segment.taperStart;
    params.taperMiddle = segment.taperMiddle;
    params.taperEnd = segment.taperEnd;
    return true;
}

// Splits the point into a distance along the source axis and one across it, turns the first into a
// fraction of the centre line and lays the second off along the normal there. Inactive or unusable
// parameters return the point as it came.
QPointF Utilities::mapDrawingRubberWarpPoint(const DrawingRubberWarpParams& params,
                                             const QPointF& p)
{
    const RubberCenterlineCacheEntry* entry = params.centerlineEntry.get();
    if (!params.active || !entry || entry->centerline.points.size() < 2 ||
        params.sourceLength <= 1e-6)
        return p;
    const CenterlineSamples& c = entry->centerline;
    const QPointF d = p - params.sourceRoot;
    double a = QPointF::dotProduct(d, params.sourceAxis);
    const double across = QPointF::dotProduct(d, params.sourceNormal);
    // This flip mirrors the ink end for end, so 30 along a source of 100 becomes 70. The other
    // flip changes the sign of the distance across, further down.
    if (params.flipV)
        a = params.sourceLength - a;
    // The source length is fitted into the part of the line after the start fraction: halfway
    // along with a start of 0.2 gives 0.5 * 0.8 + 0.2 = 0.6.
    const double t =
        (a / params.sourceLength) * (1.0 - params.startFraction) + params.startFraction;
    const double o =
        (params.flipH ? -across : across) * params.lengthRatio * params.crossFactor *
        StrokeGeometry::taperQuartic(params.taperStart, params.taperMiddle, params.taperEnd, t);
    QPointF point, normal;
    if (t <= 0.0) {
        point = c.points.front() + (params.centerlineLength * t) * c.tangents.front();
        normal = c.normals.front();
    } else if (t >= 1.0) {
        point = c.points.back() + (params.centerlineLength * (t - 1.0)) * c.tangents.back();
        normal = c.normals.back();
    } else {
        size_t i = c.params.size() - 1;
        for (size_t k = 0; k < c.params.size(); ++k) {
            if (c.params[k] >= t) {
                i = k;
                break;
            }
        }
        // The interpolation reads the sample before i, so i must be at least 1.
        if (i == 0)
            i = 1;
        const double span = c.params[i] - c.params[i - 1];
        // Two samples with practically the same fraction leave nothing to interpolate over, so the
        // later one is taken whole.
        const double w = span <= 1e-6 ? 1.0 : (t - c.params[i - 1]) / span;
        point = c.points[i - 1] + w * (c.points[i] - c.points[i - 1]);
        const QPointF blend = c.normals[i - 1] + w * (c.normals[i] - c.normals[i - 1]);
        // A blend of two unit normals is shorter than 1, which would thin the ink between samples,
        // so it is brought back to unit length. If the two cancel out, the later sample's normal
        // is used.
        normal = rubberLength(blend) < 1e-6 ? c.normals[i] : blend / rubberLength(blend);
    }
    return point + o * normal;
}

// Handles ink that is not kept in the segment's local space; local ink is passed over. Segments
// for which no warp can be built keep their strokes as they are.
void Utilities::syncDrawingInkAfterRubberChange(Figure& figure)
{
    bool changed = false;
    for (Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
            continue;
        DrawingRubberWarpParams params;
        if (!buildDrawingRubberWarpParams(figure, segment, params))
            continue;
        warpDrawingStrokesForRubberSpine(figure, segment, this);
        changed = true;
    }
    // The caches are dropped once, after the last segment has been warped, and left alone when
    // nothing was.
    if (changed)
        invalidateFigureDrawingCaches(figure, host);
}
