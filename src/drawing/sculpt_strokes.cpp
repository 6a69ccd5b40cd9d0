/*
 * Changes strokes under a round brush in two ways: the width tool raises or lowers pressure around
 * one hit on a chain, and the sculpt brush moves, roughens or smooths the shape. Distances to the
 * brush are measured in scene space while the cubics stay in storage space, so points go through a
 * space map in both directions. The width tool finds a hit, may split cubics near it, then pumps
 * pressures from a base chain that the hit's cubic index must match. The sculpt brush edits copies
 * of each stroke's chains and writes back just the changed ones. Neighbouring cubics each store
 * their shared anchor, so shape edits end by welding the two copies together.
 */
#include "drawing/sculpt_strokes.h"

#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/stroke_model.h"
#include "geometry/stroke_overrides.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Upper bound of the pressures the width tool writes, for end values and inner control values
// alike; the lower bound is 0.
constexpr double kPumpMaxPressure = 16.0;

double sculptDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double sculptLength(const QPointF& v)
{
    return std::sqrt(sculptDot(v, v));
}

// The storage displacement that moves a storage point by a scene displacement, with a map built
// once for the whole dab.
QPointF sculptStorageDelta(const DrawingStrokeSpaceMap& map, const QPointF& storagePoint,
                           const QPointF& sceneDelta)
{
    // Going through the displaced scene point, rather than mapping the displacement alone, keeps
    // an offset in the map from leaking into the result: it cancels when the old storage point is
    // subtracted.
    const QPointF scene = drawingStrokeStorageToScene(map, storagePoint);
    return drawingStrokeSceneToStorage(map, scene + sceneDelta) - storagePoint;
}

// Mixes the bits so that nearby inputs, such as neighbouring cells or indices, give unrelated
// values. The multiplication wraps modulo 2^32, which unsigned arithmetic defines, and an input of
// 0 stays 0.
std::uint32_t sculptFinalizeHash(std::uint32_t v)
{
    v ^= v >> 13;
    v *= 1274126177u;
    v ^= v >> 16;
    return v;
}

// Divides by 2^32, so the result lies in [0, 1): 0 gives 0 and the largest input, 4294967295,
// gives just under 1.
double sculptHashUnit(std::uint32_t v)
{
    return static_cast<double>(v) * (1.0 / 4294967296.0);
}

// The stroke a hit or target addresses, or null.
const DrawingStroke* sculptStroke(const Figure& figure, int segmentId, int strokeIndex)
{
    const Segment* segment = figureDrawingSegment(figure, segmentId);
    // The index is tested for its sign before the cast to an unsigned position, so a negative
    // index ends as null instead of a huge offset.
    if (!segment || strokeIndex < 0 ||
        strokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return nullptr;
    return &segment->drawingStrokes[static_cast<std::size_t>(strokeIndex)];
}

// Tells the closed-loop test whether the chain is a hole, which is the case for a contour index of
// 0 or more. A stroke that can't be found counts as open.
bool sculptChainClosed(const Figure& figure, int segmentId, int strokeIndex, int contourIndex)
{
    const DrawingStroke* stroke = sculptStroke(figure, segmentId, strokeIndex);
    return stroke && drawingStrokeChainIsClosedLoop(*stroke, contourIndex >= 0);
}

// The nearest cubic of a chain to a scene point (the first on ties): index, parameter, distance.
bool sculptNearestCubic(const DrawingStrokeSpaceMap& map, const std::vector<ThickCubic>& chain,
                        const QPointF& point, int& index, double& parameter, double& distance)
{
    // The flag lets the first cubic win whatever the caller left in `distance`. The value handed
    // out is the squared scene distance, so callers compare it with a squared radius. With an
    // empty chain the outputs keep their old values and the result is false.
    bool found = false;
    for (std::size_t c = 0; c < chain.size(); ++c) {
        const auto [t, d2] = nearestPointOnCubicInScene(map, chain[c], point);
        if (!found || d2 < distance) {
            found = true;
            index = static_cast<int>(c);
            parameter = t;
            distance = d2;
        }
    }
    return found;
}

// Turns a cubic index and parameter into a length along the chain, taking length as proportional
// to the parameter within a cubic. A cubic that starts at 100 and is 40 long gives 110 for
// parameter 0.25. An index outside the table gives 0.
double sculptArcPosition(const DrawingStrokeChainArcTable& table, int cubic, double parameter)
{
    if (cubic < 0 || cubic >= static_cast<int>(table.cubicLengths.size()))
        return 0.0;
    return std::clamp(parameter, 0.0, 1.0) * table.cubicLengths[static_cast<std::size_t>(cubic)] +
           table.cubicStarts[static_cast<std::size_t>(cubic)];
}

double sculptArcDistance(const DrawingStrokeChainArcTable& table, bool closed, double a, double b)
{
    double d = std::abs(a - b);
    // On a loop the shorter way round counts: with a total of 100, positions 5 and 95 are 90 apart
    // one way and 10 the other, so 10 is returned.
    if (closed && table.totalLength > 1e-9)
        d = std::min(d, table.totalLength - d);
    return d;
}

// Bell-shaped weight of the width tool: 1 at the hit, about 0.37 at half the radius and about
// 0.018 just inside the rim, where it is cut to 0. The early return also takes a radius of 0, so
// the division below never sees it.
double sculptPumpWeight(double d, double radius)
{
    if (d >= radius)
        return 0.0;
    const double x = 2.0 * d / radius;
    return std::exp(-x * x);
}

// A cubic counts as reached when its start, its end or its middle lies closer to the hit than the
// radius, measured along the chain. Splitting and pumping share this test, so both work on the
// same stretch.
bool sculptCubicInfluenced(const DrawingStrokeChainArcTable& table, bool closed, int c,
                           double hitPosition, double radius)
{
    const double start = table.cubicStarts[static_cast<std::size_t>(c)];
    const double length = table.cubicLengths[static_cast<std::size_t>(c)];
    return sculptArcDistance(table, closed, start, hitPosition) < radius ||
           sculptArcDistance(table, closed, start + length, hitPosition) < radius ||
           sculptArcDistance(table, closed, start + length / 2.0, hitPosition) < radius;
}

// Anchor k of a chain: p0 of cubic k, or p3 of the last cubic for k = n.
QPointF sculptAnchor(const std::vector<ThickCubic>& chain, int k)
{
    // The chain must not be empty, since any k from n upwards reads the last cubic. On a closed
    // chain anchor n is the same place as anchor 0.
    const int n = static_cast<int>(chain.size());
    if (k >= n)
        return chain.back().p3;
    return chain[static_cast<std::size_t>(k)].p0;
}

// The neighbours of anchor i; false on an open chain's ends.
bool sculptNeighbours(int n, int i, bool closed, int& prev, int& next)
{
    // A loop has no ends, so the indices wrap: with n = 4, anchor 0 has neighbours 3 and 1. Adding
    // n first keeps the remainder from going negative.
    if (closed) {
        prev = (i - 1 + n) % n;
        next = (i + 1) % n;
        return n >= 1;
    }
    // On an open chain `next` may come out as n, which is a valid anchor: sculptAnchor answers it
    // with the end of the last cubic.
    if (i <= 0 || i >= n)
        return false;
    prev = i - 1;
    next = i + 1;
    return true;
}

// An anchor is stored as p0 of cubic i and as p3 of the cubic before it. Both are written here,
// because moving one alone would open a gap at the joint. For anchor 0 of a loop the cubic before
// is the last one; an open chain's end anchors have a single copy.
void sculptSetAnchor(std::vector<ThickCubic>& chain, int i, bool closed, const QPointF& p)
{
    const int n = static_cast<int>(chain.size());
    if (i < n)
        chain[static_cast<std::size_t>(i)].p0 = p;
    if (i > 0)
        chain[static_cast<std::size_t>(i - 1)].p3 = p;
    else if (closed)
        chain.back().p3 = p;
}

// Removes anchor i by merging cubic i into the cubic before it. The corner flag of an end goes
// with the end: left behind, the flag of the removed anchor would make the next anchor a corner
// on one side, and a corner there would lose its flag on that side.
void sculptMergeAnchor(std::vector<ThickCubic>& chain, int i, bool closed)
{
    const int n = static_cast<int>(chain.size());
    // On a loop the cubic before anchor 0 is the last one. With five cubics and i = 0, cubic 4
    // takes over the end of cubic 0, and after the erase it sits at index 3.
    const int before = closed ? (i - 1 + n) % n : i - 1;
    ThickCubic& b = chain[static_cast<std::size_t>(before)];
    const ThickCubic& removed = chain[static_cast<std::size_t>(i)];
    b.cp2 = removed.cp2;
    b.p3 = removed.p3;
    b.pressure1 = removed.pressure1;
    b.cornerP3 = removed.cornerP3;
    // Comes last because `b` and `removed` refer into the vector: the erase shifts the cubics
    // behind i down by one, and `removed` would then name the next cubic.
    chain.erase(chain.begin() + i);
}

// While the topology is free, any split may go ahead. While it is frozen, the propagation call
// decides, and a false result means the caller must leave this chain unsplit.
bool sculptSplitAllowed(const Figure& figure, const DrawingStrokeEditTarget& target, int index,
                        double& u)
{
    if (!drawingStrokeTopologyFrozen())
        return true;
    return propagateDrawingStrokeSplit(figure.id, target.segmentId, target.strokeIndex,
                                       target.contourIndex, index, u);
}

bool sculptNearestWithin(const DrawingStrokeSpaceMap& map, const ThickCubic& cubic,
                         const QPointF& centre, double radius)
{
    // Compares squares, as the nearest-point search returns a squared distance. A cubic that just
    // touches the rim counts as within, although the falloff there is 0.
    return nearestPointOnCubicInScene(map, cubic, centre).second <= radius * radius;
}

// Removes the candidates in descending order, at most `limit`; with `spaced` never two in a row.
bool sculptRemoveAnchors(std::vector<ThickCubic>& chain, bool closed, std::vector<int> candidates,
                         int limit, bool spaced)
{
    // Working from the highest index down keeps the remaining candidates valid, because merging
    // anchor i renumbers just the anchors behind it.
    std::sort(candidates.begin(), candidates.end(), std::greater<int>());
    int removed = 0;
    int last = -1;
    for (int i : candidates) {
        if (removed >= limit)
            break;
        // The count is read again for each candidate, as every merge shortens the chain. A loop
        // stops losing anchors at three cubics.
        const int n = static_cast<int>(chain.size());
        if (closed && n < 4)
            break;
        // The two ends of an open chain have no cubic on one side to merge into, so they are kept.
        if (!closed && (i < 1 || i > n - 1))
            continue;
        if (closed && i >= n)
            continue;
        // With candidates 5, 4 and 3, anchor 5 goes, 4 is skipped and 3 goes. A skipped anchor
        // doesn't change `last`, so the gap is measured from the last one removed.
        if (spaced && last >= 0 && last - i < 2)
            continue;
        sculptMergeAnchor(chain, i, closed);
        last = i;
        ++removed;
    }
    return removed > 0;
}

} // namespace

// ---- width tool ---------------------------------------------------------------------------------

const std::vector<ThickCubic>* resolveSculptWidthHitChain(const Figure& figure,
                                                          const SculptWidthHit& hit)
{
    // A negative contour index means the outline, 0 and up a hole. The pointer leads into the
    // figure's own stroke, so it holds only until that stroke or its list is changed.
    const DrawingStroke* stroke = sculptStroke(figure, hit.segmentId, hit.strokeIndex);
    if (!stroke)
        return nullptr;
    if (hit.contourIndex < 0)
        return &stroke->curves;
    if (hit.contourIndex >= static_cast<int>(stroke->holeContours.size()))
        return nullptr;
    return &stroke->holeContours[static_cast<std::size_t>(hit.contourIndex)];
}

std::vector<ThickCubic>* resolveSculptWidthHitChain(Figure& figure, const SculptWidthHit& hit)
{
    // The const overload does all the checking first. A bad hit therefore returns before the
    // strokes are reached through the mutable figure, and the indexing below is known to be in
    // range.
    if (!resolveSculptWidthHitChain(std::as_const(figure), hit))
        return nullptr;
    Segment* segment = figureDrawingSegment(figure, hit.segmentId);
    DrawingStroke& stroke = segment->drawingStrokes[static_cast<std::size_t>(hit.strokeIndex)];
    if (hit.contourIndex < 0)
        return &stroke.curves;
    return &stroke.holeContours[static_cast<std::size_t>(hit.contourIndex)];
}

SculptWidthHit findNearestSculptWidthHit(const Figure& figure, const QPointF& scenePoint,
                                         double radius)
{
    // Stays a default hit when nothing is in reach, so callers can tell a miss from a hit by its
    // fields.
    SculptWidthHit best;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            const DrawingStroke& stroke = strokes[s];
            const double thickness = drawingStrokeResolvedThickness(stroke, figure.thickness);
            // Strokes with no visible width can't be picked. The negated test also turns away a
            // thickness that is not a number.
            if (!(thickness > 1e-6))
                continue;
            // The reach is half the thickness, at least 12, plus 4, or the brush radius if that is
            // larger. With a radius of 20, a stroke of thickness 60 is reached from 34 units away
            // and one of thickness 2 from 20.
            const double tol =
                std::max(std::max(std::max(thickness * 0.5, 1.0), 12.0) + 4.0, radius);
            const auto consider = [&](const std::vector<ThickCubic>& chain, int contour) {
                int index = -1;
                double t = 0.0;
                double d2 = 0.0;
                if (!sculptNearestCubic(map, chain, scenePoint, index, t, d2))
                    return;
                // The tolerance depends on the stroke, but the winner is the nearest centre line
                // over all segments. A thick stroke reaches further without beating a thinner one
                // that is closer, and on a tie the earlier chain stays.
                if (d2 <= tol * tol && d2 < best.distanceSquared) {
                    best.figureId = figure.id;
                    best.segmentId = segment.id;
                    best.strokeIndex = static_cast<int>(s);
                    best.contourIndex = contour;
                    best.cubicIndex = index;
                    best.parameter = t;
                    best.distanceSquared = d2;
                }
            };
            consider(stroke.curves, -1);
            for (std::size_t h = 0; h < stroke.holeContours.size(); ++h)
                consider(stroke.holeContours[h], static_cast<int>(h));
        }
    }
    return best;
}

SculptWidthHit findSculptWidthHitOnChain(const Figure& figure, const SculptWidthHit& hit,
                                         const QPointF& scenePoint)
{
    // Follows one known chain and has no reach limit, so even a far-off point gives the nearest
    // place on it. Other strokes are never looked at.
    SculptWidthHit result;
    const std::vector<ThickCubic>* chain = resolveSculptWidthHitChain(figure, hit);
    // A chain that can't be found gives distance 0, while an empty chain returns the default
    // distance. In both cases the remaining fields stay at their defaults.
    if (!chain) {
        result.distanceSquared = 0.0;
        return result;
    }
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, hit.segmentId);
    int index = -1;
    double t = 0.0;
    double d2 = 0.0;
    if (!sculptNearestCubic(map, *chain, scenePoint, index, t, d2))
        return result;
    result.figureId = figure.id;
    result.segmentId = hit.segmentId;
    result.strokeIndex = hit.strokeIndex;
    result.contourIndex = hit.contourIndex;
    result.cubicIndex = index;
    result.parameter = t;
    result.distanceSquared = d2;
    return result;
}

DrawingStrokeChainArcTable buildDrawingStrokeChainArcTable(const DrawingStrokeSpaceMap& map,
                                                           const std::vector<ThickCubic>& chain)
{
    DrawingStrokeChainArcTable table;
    // There is one more start than there are cubics, and the last start is the total length.
    // Lengths of 10 and 20 give starts 0, 10 and 30, so cubic c always ends at start c + 1.
    table.cubicStarts.push_back(0.0);
    for (const ThickCubic& cubic : chain) {
        double length = 0.0;
        QPointF previous = drawingStrokeStorageToScene(map, evalThickCubic(cubic, 0.0));
        // Each cubic is measured as eight straight chords between scene points, so a curved one
        // comes out slightly short. The arc positions in this code use the same table, so they
        // agree with each other.
        for (int i = 1; i <= 8; ++i) {
            const QPointF p = drawingStrokeStorageToScene(map, evalThickCubic(cubic, i / 8.0));
            length += sculptLength(p - previous);
            previous = p;
        }
        table.cubicLengths.push_back(length);
        table.cubicStarts.push_back(table.cubicStarts.back() + length);
    }
    table.totalLength = table.cubicStarts.back();
    return table;
}

QPointF drawingStrokeChainPointAtArc(const DrawingStrokeSpaceMap& map,
                                     const std::vector<ThickCubic>& chain,
                                     const DrawingStrokeChainArcTable& table, bool closed,
                                     double position)
{
    if (chain.empty())
        return QPointF(0.0, 0.0);
    // A chain without length has no position to look up, and on a loop the remainder below would
    // divide by zero. Its first point stands for all of it.
    if (table.totalLength <= 1e-9)
        return drawingStrokeStorageToScene(map, evalThickCubic(chain.front(), 0.0));
    if (closed) {
        // Wraps any position into the loop: with a total of 100, 110 becomes 10. The remainder
        // keeps the sign of its input, so -10 needs the total added to become 90.
        position = std::fmod(position, table.totalLength);
        if (position < 0.0)
            position += table.totalLength;
    } else {
        position = std::clamp(position, 0.0, table.totalLength);
    }
    const int n = static_cast<int>(table.cubicLengths.size());
    int c = n - 1;
    for (int i = 0; i < n; ++i) {
        // Picks the first cubic whose end is at or past the position, so a joint belongs to the
        // cubic that ends there. With starts 0, 10 and 30, position 10 is cubic 0 at parameter 1,
        // and position 12 is cubic 1.
        if (!(table.cubicStarts[static_cast<std::size_t>(i + 1)] < position)) {
            c = i;
            break;
        }
    }
    const double length = table.cubicLengths[static_cast<std::size_t>(c)];
    // The inverse of sculptArcPosition, again taking length as proportional to the parameter. A
    // cubic without length answers with its start instead of dividing by zero.
    const double t =
        length <= 1e-9
            ? 0.0
            : std::clamp((position - table.cubicStarts[static_cast<std::size_t>(c)]) / length, 0.0,
                         1.0);
    return drawingStrokeStorageToScene(map, evalThickCubic(chain[static_cast<std::size_t>(c)], t));
}

// Raising pressure adds the weighted amount. Lowering it shrinks the pressure exponentially, which
// matches plain subtraction for small amounts but approaches 0 without crossing it: pressure 1
// with a delta of -0.5 gives about 0.61, and 0.25 with the same delta about 0.03.
double sculptPumpedPressure(double pressure, double amount, double weight)
{
    const double delta = amount * weight;
    if (delta >= 0.0)
        return std::clamp(pressure + delta, 0.0, kPumpMaxPressure);
    // Pressures this small would make the division below overflow or divide by zero, so a lowering
    // stroke takes them straight to 0.
    if (pressure <= 1e-4)
        return 0.0;
    return std::clamp(pressure * std::exp(delta / pressure), 0.0, kPumpMaxPressure);
}

// Splits the cubics around the hit so that the pump has enough pressure points to form its bell.
// The hit is updated to the new numbering, and the result is true when the figure's chain was
// replaced.
bool densifySculptWidthPumpChain(Figure& figure, SculptWidthHit& hit, double radius)
{
    const std::vector<ThickCubic>* constChain =
        resolveSculptWidthHitChain(std::as_const(figure), hit);
    // A split adds anchors, so frozen topology rules it out. The index test comes before the cubic
    // is read for the fixed point.
    if (!constChain || constChain->empty() || radius <= 1e-6 || hit.cubicIndex < 0 ||
        hit.cubicIndex >= static_cast<int>(constChain->size()) || drawingStrokeTopologyFrozen())
        return false;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, hit.segmentId);
    // The scene point of the hit is kept because each split renumbers the cubics behind it; the
    // stored index and parameter alone would soon name another place.
    const QPointF fixedPoint = drawingStrokeStorageToScene(
        map,
        evalThickCubic((*constChain)[static_cast<std::size_t>(hit.cubicIndex)], hit.parameter));
    // A cubic is split when it is longer than `minLength` and its measure `q` is over twice
    // `targetLength`. A radius of 100 gives 12.5 and about 8.3: a cubic 20 long is halved, and its
    // halves of about 10 are left alone.
    const double minLength = std::clamp(radius / 8.0, 8.0, 48.0);
    const double targetLength = std::clamp(radius / 12.0, 4.0, 12.0);
    const bool closed = sculptChainClosed(figure, hit.segmentId, hit.strokeIndex, hit.contourIndex);
    std::vector<ThickCubic> chain = *constChain;
    // Finds the fixed point again on the working copy and stores the place in the caller's hit.
    const auto relocate = [&] {
        int index = -1;
        double t = 0.0;
        double d2 = 0.0;
        if (!sculptNearestCubic(map, chain, fixedPoint, index, t, d2))
            return false;
        hit.cubicIndex = index;
        hit.parameter = t;
        hit.distanceSquared = d2;
        return true;
    };
    bool anySplit = false;
    bool stop = false;
    // A pass makes one split at most, then starts over with a fresh table, since a split leaves
    // the lengths and starts out of date. This also limits a call to 24 splits.
    for (int pass = 0; pass < 24 && !stop; ++pass) {
        if (!relocate())
            break;
        const DrawingStrokeChainArcTable table = buildDrawingStrokeChainArcTable(map, chain);
        const double position = sculptArcPosition(table, hit.cubicIndex, hit.parameter);
        bool split = false;
        for (int c = static_cast<int>(chain.size()) - 1; c >= 0; --c) {
            // Keeps the chain from growing past kSculptMaxChainCubics. `stop` ends the outer loop
            // too, as later passes couldn't split either.
            if (static_cast<int>(chain.size()) > kSculptMaxChainCubics - 1) {
                stop = true;
                break;
            }
            if (!sculptCubicInfluenced(table, closed, c, position, radius) ||
                table.cubicLengths[static_cast<std::size_t>(c)] <= minLength)
                continue;
            // Uses the larger of the scene chord measure and the arc length.
            const double q = std::max(
                drawingStrokeCubicSceneChord(map, chain[static_cast<std::size_t>(c)]).first,
                table.cubicLengths[static_cast<std::size_t>(c)]);
            if (!(q <= 1e-6 || q > 2.0 * targetLength))
                continue;
            // When a cubic can't be split, the search goes on to the one before it.
            if (splitThickCubicChainSpanExact(chain, c, 0.5)) {
                split = true;
                anySplit = true;
                break;
            }
        }
        if (!split)
            break;
    }
    // A split in the final pass happens after that pass's own relocation, so the hit is brought up
    // to date once more before it is returned.
    relocate();
    // The figure is written only when there was a split, so a chain that is fine enough already
    // stays untouched.
    if (anySplit)
        *resolveSculptWidthHitChain(figure, hit) = chain;
    return anySplit;
}

bool applyPumpGaussianToChain(const DrawingStrokeSpaceMap& map, std::vector<ThickCubic>& chain,
                              bool closed, double hitPosition, double radius, double amount)
{
    // Sums for a least-squares fit over the nine parameters below: kA is the sum of (3tu²)² with u
    // = 1 - t, kB the sum of 9t³u³, and kDet is kA² - kB². They depend on kParams alone, so a
    // change to the parameters needs all three worked out anew.
    constexpr double kA = 0.9320484679422261;
    constexpr double kB = 0.7121030077522184;
    constexpr double kDet = 0.3616236529436949;
    static const double kParams[9] = {1.0 / 8, 2.0 / 8, 3.0 / 8, 4.0 / 8, 5.0 / 8,
                                      6.0 / 8, 7.0 / 8, 1.0 / 3, 2.0 / 3};
    // Pressures don't move the curve, so one table serves the whole loop even though pressures
    // change along the way.
    const DrawingStrokeChainArcTable table = buildDrawingStrokeChainArcTable(map, chain);
    bool influenced = false;
    for (int c = 0; c < static_cast<int>(chain.size()); ++c) {
        if (!sculptCubicInfluenced(table, closed, c, hitPosition, radius))
            continue;
        influenced = true;
        // The wanted pressures are read from the old curve; reading the live cubic after its ends
        // were written would count the pump twice.
        const ThickCubic copy = chain[static_cast<std::size_t>(c)];
        const double start = table.cubicStarts[static_cast<std::size_t>(c)];
        const double length = table.cubicLengths[static_cast<std::size_t>(c)];
        const auto weightAt = [&](double position) {
            return sculptPumpWeight(sculptArcDistance(table, closed, position, hitPosition),
                                    radius);
        };
        // The ends get their pumped pressure exactly. Only the two inner control values are
        // fitted, so the joints stay where the weights put them.
        const double p0 = sculptPumpedPressure(copy.pressure0, amount, weightAt(start));
        const double p1 = sculptPumpedPressure(copy.pressure1, amount, weightAt(start + length));
        double s1 = 0.0;
        double s2 = 0.0;
        for (double t : kParams) {
            const double target = sculptPumpedPressure(evalThickCubicPressure(copy, t), amount,
                                                       weightAt(start + t * length));
            const double u = 1.0 - t;
            // What the inner control values must supply at this parameter, once the share of the
            // two fixed ends is taken off.
            const double r = target - u * u * u * p0 - t * t * t * p1;
            s1 += 3.0 * t * u * u * r;
            s2 += 3.0 * t * t * u * r;
        }
        ThickCubic& live = chain[static_cast<std::size_t>(c)];
        live.pressure0 = p0;
        live.pressure1 = p1;
        // Solves the two fit equations by Cramer's rule. The clamp on the control values keeps the
        // pressure between them in range as well, because a Bézier curve stays within its control
        // values.
        live.pressureCp1 = std::clamp((kA * s1 - kB * s2) / kDet, 0.0, kPumpMaxPressure);
        live.pressureCp2 = std::clamp((kA * s2 - kB * s1) / kDet, 0.0, kPumpMaxPressure);
    }
    if (!influenced)
        return false;
    // Gives both sides of each joint one pressure: 1.0 and 1.2 both become 1.1. Once something was
    // influenced, this covers the whole chain and not just the reached part. A single cubic has no
    // joint to another cubic and is left alone.
    const int n = static_cast<int>(chain.size());
    if (n >= 2) {
        const int joints = closed ? n : n - 1;
        for (int j = 0; j < joints; ++j) {
            ThickCubic& a = chain[static_cast<std::size_t>(j)];
            ThickCubic& b = chain[static_cast<std::size_t>((j + 1) % n)];
            const double mean = (a.pressure1 + b.pressure0) / 2.0;
            a.pressure1 = mean;
            b.pressure0 = mean;
        }
    }
    return true;
}

// Pumps from `baseChain`, not from the chain now in the figure, so repeated calls with a growing
// amount replace each other instead of piling up.
bool applySculptWidthPump(Figure& figure, const SculptWidthHit& hit,
                          const std::vector<ThickCubic>& baseChain, double radius, double amount)
{
    if (!resolveSculptWidthHitChain(std::as_const(figure), hit) || baseChain.empty() ||
        !sculptStroke(figure, hit.segmentId, hit.strokeIndex))
        return false;
    const bool closed = sculptChainClosed(figure, hit.segmentId, hit.strokeIndex, hit.contourIndex);
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, hit.segmentId);
    // This copy is written to the figure whatever the outcome. With a tiny radius, or when no
    // cubic is reached, the stroke goes back to its base state and the result is false.
    std::vector<ThickCubic> chain = baseChain;
    bool result = false;
    if (radius > 1e-6) {
        const DrawingStrokeChainArcTable table = buildDrawingStrokeChainArcTable(map, chain);
        result = applyPumpGaussianToChain(map, chain, closed,
                                          sculptArcPosition(table, hit.cubicIndex, hit.parameter),
                                          radius, amount);
    }
    *resolveSculptWidthHitChain(figure, hit) = chain;
    // Needed on the false path too, because the chain has been replaced in either case and cached
    // drawings would show the old one.
    clearFigureRenderCaches(figure);
    return result;
}

std::vector<QPointF> collectSculptWidthPreviewPolyline(const Figure& figure,
                                                       const SculptWidthHit& hit, double radius,
                                                       QPointF* outHitPoint)
{
    const std::vector<ThickCubic>* chain = resolveSculptWidthHitChain(figure, hit);
    if (!chain || chain->empty() || radius <= 1e-6 ||
        !sculptStroke(figure, hit.segmentId, hit.strokeIndex))
        return {};
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, hit.segmentId);
    const DrawingStrokeChainArcTable table = buildDrawingStrokeChainArcTable(map, *chain);
    const bool closed = sculptChainClosed(figure, hit.segmentId, hit.strokeIndex, hit.contourIndex);
    const double s = sculptArcPosition(table, hit.cubicIndex, hit.parameter);
    // Goes through the arc position rather than the hit's own parameter, so the point agrees with
    // the polyline samples taken from the same table.
    const QPointF hitPoint = drawingStrokeChainPointAtArc(map, *chain, table, closed, s);
    if (outHitPoint)
        *outHitPoint = hitPoint;
    // Where the falloff weight has dropped to 0.08.
    const double half = 0.794627057856114 * radius;
    double start = 0.0;
    double span = 0.0;
    // The start may be negative here, since the lookup wraps positions on a loop. The span is held
    // to one full turn so that the preview doesn't run over itself.
    if (closed) {
        start = s - half;
        span = 2.0 * half;
        if (table.totalLength > 1e-9)
            span = std::min(span, table.totalLength);
    } else {
        // Cut off at the ends of an open chain: with a length of 100, a hit at 10 and a half width
        // of 30, the preview runs from 0 to 40.
        start = std::max(s - half, 0.0);
        span = std::min(s + half, table.totalLength) - start;
    }
    // Without any length to follow, the hit point alone is returned, so callers may get a single
    // point and not a line.
    if (!(span > 1e-6))
        return {hitPoint};
    // Aims at one step per 4 scene units, with at least 12 and at most 640 steps. A span of 100
    // gives 25 steps and 26 points.
    const int n = std::min(std::max(static_cast<int>(std::ceil(span / 4.0)), 12), 640);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        points.push_back(drawingStrokeChainPointAtArc(map, *chain, table, closed,
                                                      start + (double(i) / n) * span));
    return points;
}

// ---- sculpt brush -------------------------------------------------------------------------------

double sculptBrushFalloff(double distance, double radius)
{
    if (radius <= 1e-6)
        return 0.0;
    // 1 at the centre and 0 at the rim or beyond, so distances past the radius need no test of
    // their own.
    const double f = std::clamp(1.0 - distance / radius, 0.0, 1.0);
    // The polynomial 6f⁵ - 15f⁴ + 10f³. It gives 0.5 at half the radius and is flat at both ends,
    // so the moved part joins the rest without a crease at the rim.
    return f * f * f * (f * (6.0 * f - 15.0) + 10.0);
}

QPointF sculptDisplacement(int mode, unsigned seed, const QPointF& point,
                           const QPointF& brushCentre, double radius, double strength,
                           const QPointF& delta)
{
    const QPointF offset = point - brushCentre;
    const double d = sculptLength(offset);
    // Points on or outside the rim don't move. With a radius of 0 this returns as well.
    if (d >= radius)
        return QPointF(0.0, 0.0);
    const double falloff = sculptBrushFalloff(d, radius);
    // Grab follows the pointer's movement, weighted by the falloff; `strength` has no part in it.
    if (mode == SculptGrab)
        return sculptLength(delta) <= 1e-6 ? QPointF(0.0, 0.0) : delta * falloff;
    // At the very centre the offset has no direction and dividing by `d` would fail, so the point
    // moves straight towards negative y.
    if (d <= 1e-6)
        return QPointF(0.0, -strength * falloff);
    if (mode == SculptPush)
        return strength * falloff * offset / d;
    // The plane is cut into cells of 20 by 20 scene units, and points in one cell share direction
    // and amplitude. The same seed and place therefore give the same noise: x = 45 and x = 59 are
    // both in column 2.
    if (mode == SculptNoise) {
        // The signed step in between lets cells left of zero wrap in a defined way; a direct cast
        // of a negative double to unsigned is undefined. A floor of -1 becomes 4294967295.
        const std::uint32_t cx =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(point.x() * 0.05)));
        const std::uint32_t cy =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(point.y() * 0.05)));
        const std::uint32_t seedMix = (seed * 2654435761u) ^ 2690564097u;
        const std::uint32_t cellMix = cx * 374761393u + cy * 668265263u;
        const double angle =
            sculptHashUnit(sculptFinalizeHash(cellMix + seedMix)) * 2.0 * std::numbers::pi;
        // A different constant goes into the hash so that amplitude doesn't follow the angle. The
        // factor runs from 0.55 to just under 1.45.
        const double amplitude =
            sculptHashUnit(sculptFinalizeHash(cellMix + seedMix + 2834589713u)) * 0.9 + 0.55;
        return strength * falloff * amplitude * QPointF(std::cos(angle), std::sin(angle));
    }
    // Modes with no displacement of their own, smoothing among them, leave the point where it is.
    return QPointF(0.0, 0.0);
}

QPointF sculptStorageDisplacement(const DrawingStrokeSpaceMap& map, const QPointF& storagePoint,
                                  int mode, unsigned seed, const QPointF& brushCentre,
                                  double radius, double strength, const QPointF& delta)
{
    const QPointF scene = drawingStrokeStorageToScene(map, storagePoint);
    const QPointF d = sculptDisplacement(mode, seed, scene, brushCentre, radius, strength, delta);
    // Returns an exact zero for points that don't move. Mapping them to the scene and back could
    // leave a small rounding drift instead.
    if (sculptLength(d) <= 1e-6)
        return QPointF(0.0, 0.0);
    return drawingStrokeSceneToStorage(map, scene + d) - storagePoint;
}

// Tells fill edges from inked lines, which the sculpt code treats differently: fill edges have
// their control points moved directly, inked lines are moved through samples on the curve.
bool drawingStrokeChainIsBareFillBoundary(const Figure& figure,
                                          const DrawingStrokeEditTarget& target)
{
    const DrawingStroke* stroke = sculptStroke(figure, target.segmentId, target.strokeIndex);
    if (!stroke || !stroke->filled)
        return false;
    // A hole of a filled stroke counts whatever the stroke's thickness; the outline counts only
    // when it has no visible width.
    if (target.contourIndex >= 0)
        return true;
    return drawingStrokeResolvedThickness(*stroke, figure.thickness) <= 1e-6;
}

// Puts both copies of each shared anchor at their midpoint, so 10 and 12 both become 11. The
// handles stay where they are. On a loop the seam between last and first cubic is welded too.
void weldSculptChainJoints(std::vector<ThickCubic>& chain, bool closed)
{
    const int n = static_cast<int>(chain.size());
    if (n < 2)
        return;
    const int joints = closed ? n : n - 1;
    for (int j = 0; j < joints; ++j) {
        ThickCubic& a = chain[static_cast<std::size_t>(j)];
        ThickCubic& b = chain[static_cast<std::size_t>((j + 1) % n)];
        const QPointF mid = (a.p3 + b.p0) / 2.0;
        a.p3 = mid;
        b.p0 = mid;
    }
}

void repairSculptJointHandles(std::vector<ThickCubic>& chain, bool closed,
                              const std::set<int>& touched, int spread, bool resetHandles)
{
    const int n = static_cast<int>(chain.size());
    if (n == 0)
        return;
    // Adds the anchors up to `spread` steps away and handles each of them once, even when touched
    // anchors lie close together. On a loop of eight, anchor 0 with a spread of 2 gives 6, 7, 0, 1
    // and 2.
    std::set<int> widened;
    for (int a : touched) {
        for (int k = -spread; k <= spread; ++k) {
            const int b = a + k;
            // The double remainder brings negative numbers back into range. It also turns anchor
            // n, which callers enter for the last cubic's end, into anchor 0.
            if (closed)
                widened.insert(((b % n) + n) % n);
            else if (b >= 0 && b <= n)
                widened.insert(b);
        }
    }
    for (int a : widened) {
        // The ends of an open chain have no second handle to line up with.
        if (!closed && (a < 1 || a >= n))
            continue;
        const int prevIndex = (a - 1 + n) % n;
        ThickCubic& prev = chain[static_cast<std::size_t>(prevIndex)];
        ThickCubic& cur = chain[static_cast<std::size_t>(a % n)];
        // A corner flag on either side marks an intended kink, so neither handle is touched.
        if (prev.cornerP3 || cur.cornerP0)
            continue;
        if (!resetHandles) {
            smoothDrawingStrokeJoint(chain, a, closed);
            continue;
        }
        // Reads the joint from `cur.p0` alone, so the chain must have been welded before this
        // runs.
        const QPointF anchor = cur.p0;
        const QPointF previous = prev.p0;
        const QPointF next = cur.p3;
        const double lp = sculptLength(anchor - previous);
        const double ln = sculptLength(next - anchor);
        if (lp <= 1e-6 || ln <= 1e-6)
            continue;
        // The sum of the two unit directions points along the bisector, so both neighbours count
        // equally however far away they are. When the path doubles back, the sum vanishes and the
        // line between the neighbours serves as the tangent.
        QPointF u = (anchor - previous) / lp + (next - anchor) / ln;
        if (sculptLength(u) <= 1e-6) {
            u = next - previous;
            if (sculptLength(u) <= 1e-6)
                continue;
        }
        u /= sculptLength(u);
        // Both handles get a third of the shorter side: sides of 30 and 60 give 10. Using the
        // shorter one keeps a handle from overshooting a close neighbour.
        const double length = std::max(std::min(lp, ln) / 3.0, 0.001);
        const bool inCorner = drawingStrokeJointIsCornerAtInHandle(chain, a, closed);
        const bool outCorner = drawingStrokeJointIsCornerAtOutHandle(chain, a, closed);
        if (!inCorner) {
            prev.cp2 = anchor - length * u;
            prev.cornerP3 = false;
        }
        if (!outCorner) {
            cur.cp1 = anchor + length * u;
            cur.cornerP0 = false;
        }
    }
}

void limitSculptHandleLengths(std::vector<ThickCubic>& chain, const std::set<int>& touched)
{
    for (int c = 0; c < static_cast<int>(chain.size()); ++c) {
        // Cubic c lies between anchors c and c + 1, so it is looked at when either of them was
        // touched.
        if (!touched.count(c) && !touched.count(c + 1))
            continue;
        ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
        const double chord = sculptLength(cubic.p0 - cubic.p3);
        // With both ends in one place, the handles are drawn in as well, since otherwise they
        // would form a small loop.
        if (chord <= 1e-6) {
            cubic.cp1 = cubic.p0;
            cubic.cp2 = cubic.p3;
            continue;
        }
        // A handle may be 0.66 of the chord long. With a chord of 100, a handle of 90 is cut to 66
        // in the same direction, and shorter ones stay as they are.
        const double limit = std::max(0.66 * chord, 0.001);
        const auto shorten = [limit](const QPointF& from, QPointF& handle) {
            const QPointF v = handle - from;
            const double len = sculptLength(v);
            if (len > limit && len > 1e-6)
                handle = from + v / len * limit;
        };
        shorten(cubic.p0, cubic.cp1);
        shorten(cubic.p3, cubic.cp2);
    }
}

bool subdivideSculptChainAtRandom(const Figure& figure, const DrawingStrokeEditTarget& target,
                                  std::vector<ThickCubic>& chain, const QPointF& brushCentre,
                                  unsigned seed, double radius, double strength)
{
    if (strength <= 1e-6 || radius <= 1e-6 || chain.empty())
        return false;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    // The chance that a cubic in reach is split: a strength of 10 gives 0.3, and it never leaves
    // the range from 0.1 to 0.45.
    const double p = std::clamp(strength * 0.03, 0.1, 0.45);
    // The least distance, as a share of the chord, that a split keeps from both ends. With a
    // radius of 100 it is 38, so cubics with a chord under 76 are passed over.
    const double m = std::max(0.38 * radius, 12.0);
    const double minChord = std::max(2.0 * m, 0.45 * radius);
    struct Record
    {
        int index;
        double u;
        double chord;
    };
    std::vector<Record> records;
    std::uint32_t h = seed * 668265263u + 181405953u;
    // The hash moves on for skipped cubics too, so each draw depends on the seed and the cubic's
    // index, and not on which cubics were in reach before it.
    for (int i = 0; i < static_cast<int>(chain.size()) &&
                    static_cast<int>(chain.size()) < kSculptMaxChainCubics;
         ++i, h += 374761393u) {
        const ThickCubic& cubic = chain[static_cast<std::size_t>(i)];
        if (!sculptNearestWithin(map, cubic, brushCentre, radius))
            continue;
        const double chord = drawingStrokeCubicSceneChord(map, cubic).first;
        if (chord < minChord)
            continue;
        if (sculptHashUnit(sculptFinalizeHash(h)) > p)
            continue;
        // A second hash gives a place between 0.2 and 0.8, independent of the draw that picked the
        // cubic.
        double u = sculptHashUnit(sculptFinalizeHash(h - 172591972u)) * 0.6 + 0.2;
        const double lower = std::max(0.12, m / chord);
        const double upper = std::min(0.88, 1.0 - m / chord);
        // At twice the least distance both limits meet at 0.5 and leave no room. A chord of 100
        // with a distance of 38 allows 0.38 to 0.62.
        if (!(lower < upper))
            continue;
        u = std::clamp(u, lower, upper);
        records.push_back({i, u, chord});
    }
    // The two longest cubics win. The stable sort keeps chain order among equal chords, so the
    // choice is the same on each run.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.chord > b.chord; });
    if (records.size() > 2)
        records.resize(2);
    // Back to descending index, so that splitting the first doesn't shift the index of the second.
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return a.index > b.index; });
    bool split = false;
    for (Record& r : records) {
        if (static_cast<int>(chain.size()) >= kSculptMaxChainCubics)
            break;
        if (!sculptSplitAllowed(figure, target, r.index, r.u))
            continue;
        // The split stands before the `||`, so it runs even when an earlier one already succeeded.
        split = splitThickCubicChainSpan(chain, r.index, r.u) || split;
    }
    return split;
}

bool subdivideMostCurvedSculptCubic(const Figure& figure, const DrawingStrokeEditTarget& target,
                                    std::vector<ThickCubic>& chain, const QPointF& brushCentre,
                                    bool useNearestParameter, double radius, double strength)
{
    if (strength <= 1e-6 || radius <= 1e-6 || chain.empty())
        return false;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    const double m = std::max(0.38 * radius, 12.0);
    // The curve must stand off its chord by at least this much to count as curved: 4.4 for a
    // strength of 20, and never less than 2.
    const double minBulge = std::max(0.22 * strength, 2.0);
    int bestIndex = -1;
    double bestU = 0.5;
    double bestBulge = -1.0;
    for (int i = 0; i < static_cast<int>(chain.size()) &&
                    static_cast<int>(chain.size()) <= kSculptMaxChainCubics - 1;
         ++i) {
        const ThickCubic& cubic = chain[static_cast<std::size_t>(i)];
        if (!sculptNearestWithin(map, cubic, brushCentre, radius))
            continue;
        const double chord = drawingStrokeCubicSceneChord(map, cubic).first;
        // Slightly stricter than twice `m`, so there is always some room around the middle: a
        // radius of 100 asks for a chord of 81.7 or more.
        if (chord < 2.15 * m)
            continue;
        const QPointF a = drawingStrokeStorageToScene(map, cubic.p0);
        const QPointF b = drawingStrokeStorageToScene(map, cubic.p3);
        const QPointF ab = b - a;
        const double abLength = sculptLength(ab);
        double bulge = 0.0;
        double u = 0.5;
        // A cubic that ends where it starts has no chord line to measure from, so it counts as
        // flat with its split at 0.5.
        if (abLength > 1e-6) {
            for (int j = 1; j <= 15; ++j) {
                const QPointF s = drawingStrokeStorageToScene(map, evalThickCubic(cubic, j / 16.0));
                // Distance of the sample from the chord line, as a cross product over the length.
                // The parameter of the farthest sample becomes the place to split.
                const double dist =
                    std::abs((s.x() - a.x()) * ab.y() - (s.y() - a.y()) * ab.x()) / abLength;
                if (dist > bulge) {
                    bulge = dist;
                    u = j / 16.0;
                }
            }
        }
        // Flat cubics are left alone, unless the caller lets them be split at the place nearest to
        // the brush.
        if (bulge < minBulge) {
            if (!useNearestParameter)
                continue;
            u = nearestPointOnCubicInScene(map, cubic, brushCentre).first;
        }
        const double lower = std::max(0.12, m / chord);
        const double upper = std::min(0.88, 1.0 - m / chord);
        if (!(lower < upper))
            continue;
        u = std::clamp(u, lower, upper);
        // Starts from -1, so even a flat cubic with a bulge of 0 can be chosen when it is allowed.
        // On a tie the earlier one stays.
        if (bulge > bestBulge) {
            bestBulge = bulge;
            bestIndex = i;
            bestU = u;
        }
    }
    if (bestIndex < 0 || static_cast<int>(chain.size()) >= kSculptMaxChainCubics)
        return false;
    // Asked only for the final choice, since under frozen topology the question itself passes the
    // split on.
    if (!sculptSplitAllowed(figure, target, bestIndex, bestU))
        return false;
    return splitThickCubicChainSpan(chain, bestIndex, bestU);
}

// ---- smooth mode --------------------------------------------------------------------------------

double drawingStrokeAnchorLineDeviation(const Figure& figure, int segmentId,
                                        const std::vector<ThickCubic>& chain, int i, bool closed)
{
    const int n = static_cast<int>(chain.size());
    int prev = 0;
    int next = 0;
    // An anchor without two neighbours reports 0, the same as one exactly on the line. Callers
    // have to keep ends out by their own range.
    if (n == 0 || !sculptNeighbours(n, i, closed, prev, next))
        return 0.0;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segmentId);
    const QPointF a = drawingStrokeStorageToScene(map, sculptAnchor(chain, prev));
    const QPointF b = drawingStrokeStorageToScene(map, sculptAnchor(chain, next));
    const QPointF p = drawingStrokeStorageToScene(map, sculptAnchor(chain, i));
    const QPointF ab = b - a;
    const double len = sculptLength(ab);
    if (len <= 1e-6)
        return 0.0;
    // Neighbours at (0, 0) and (10, 0) with the anchor at (4, 3) give 3, in scene units.
    return std::abs((p.x() - a.x()) * ab.y() - (p.y() - a.y()) * ab.x()) / len;
}

// 1 means straight on, 0 a right angle and -1 a full reversal. It compares the straight lines
// between anchors in storage space and ignores the handles. Ends and coinciding anchors report 1.
double drawingStrokeAnchorTurnCosine(const std::vector<ThickCubic>& chain, int i, bool closed)
{
    const int n = static_cast<int>(chain.size());
    int prev = 0;
    int next = 0;
    if (n == 0 || !sculptNeighbours(n, i, closed, prev, next))
        return 1.0;
    const QPointF anchor = sculptAnchor(chain, i);
    const QPointF in = anchor - sculptAnchor(chain, prev);
    const QPointF out = sculptAnchor(chain, next) - anchor;
    const double li = sculptLength(in);
    const double lo = sculptLength(out);
    if (li <= 1e-6 || lo <= 1e-6)
        return 1.0;
    return sculptDot(in, out) / (li * lo);
}

void relaxSculptHandle(const Figure& figure, int segmentId, QPointF& handle,
                       const QPointF& neighbourA, const QPointF& neighbourB,
                       const QPointF& brushCentre, double radius, double strength)
{
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segmentId);
    const QPointF h = drawingStrokeStorageToScene(map, handle);
    const double d = sculptLength(h - brushCentre);
    if (d >= radius)
        return;
    // The share of the way to the midpoint that the handle goes. At the centre a strength of 2
    // gives 0.52; the cap of 0.82 keeps strong brushes from putting the handle on the midpoint in
    // one step.
    const double w = std::clamp(sculptBrushFalloff(d, radius) * strength * 0.26, 0.0, 0.82);
    const QPointF a = drawingStrokeStorageToScene(map, neighbourA);
    const QPointF b = drawingStrokeStorageToScene(map, neighbourB);
    handle += sculptStorageDelta(map, handle, w * ((a + b) / 2.0 - h));
}

void autoSmoothSculptAnchors(const Figure& figure, const DrawingStrokeEditTarget& target,
                             std::vector<ThickCubic>& chain, bool closed,
                             const QPointF& brushCentre, double radius)
{
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    const int n = static_cast<int>(chain.size());
    // An open chain's first anchor is left out, and so is anchor n, which the loop never reaches.
    const int first = closed ? 0 : 1;
    const int last = closed ? n - 1 : n - 1;
    for (int i = first; i <= last && n > 0; ++i) {
        const QPointF a = drawingStrokeStorageToScene(map, sculptAnchor(chain, i));
        if (!(sculptLength(a - brushCentre) < radius))
            continue;
        // The joint is smoothed only when the anchor step reports that it did something.
        if (autoSmoothDrawingStrokeAnchor(chain, i, closed, true))
            smoothDrawingStrokeJoint(chain, i, closed);
    }
}

namespace {

bool sculptSmoothChain(const Figure& figure, const DrawingStrokeEditTarget& target,
                       std::vector<ThickCubic>& chain, bool closed, const QPointF& centre,
                       double radius, double strength)
{
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    const auto scene = [&](const QPointF& p) { return drawingStrokeStorageToScene(map, p); };
    const auto closer = [&](const QPointF& storage) {
        return sculptLength(scene(storage) - centre) < radius;
    };
    int n = static_cast<int>(chain.size());
    // Anchors are tried first, and the nearest-point search on the cubics runs only when none is
    // inside. If nothing is in reach, the chain is returned unchanged.
    bool reached = false;
    for (int k = 0; k <= n && !reached; ++k)
        reached = closer(sculptAnchor(chain, k));
    for (int c = 0; c < n && !reached; ++c)
        reached = sculptNearestWithin(map, chain[static_cast<std::size_t>(c)], centre, radius);
    if (!reached)
        return false;

    const bool bare = drawingStrokeChainIsBareFillBoundary(figure, target);
    const auto movableRange = [&](int count, int& first, int& last) {
        first = closed ? 0 : 1;
        last = count - 1;
    };
    std::set<int> touched;
    bool changed = false;

    // 1. Anchors drift towards the midpoint of their neighbours.
    {
        int first = 0;
        int last = 0;
        movableRange(n, first, last);
        // New places are gathered first and set afterwards, so each midpoint comes from the old
        // anchors and the result doesn't depend on the order of the loop.
        std::vector<std::pair<int, QPointF>> moves;
        for (int i = first; i <= last; ++i) {
            int prev = 0;
            int next = 0;
            if (!sculptNeighbours(n, i, closed, prev, next))
                continue;
            const QPointF storage = sculptAnchor(chain, i);
            const QPointF a = scene(storage);
            const double d = sculptLength(a - centre);
            if (!(d < radius))
                continue;
            // At half the radius a strength of 2 gives 0.26, so the anchor goes about a quarter of
            // the way to the midpoint.
            const double w = std::clamp(sculptBrushFalloff(d, radius) * strength * 0.26, 0.0, 0.88);
            const QPointF mid =
                (scene(sculptAnchor(chain, prev)) + scene(sculptAnchor(chain, next))) / 2.0;
            moves.emplace_back(i, storage + sculptStorageDelta(map, storage, w * (mid - a)));
        }
        for (const auto& [i, p] : moves) {
            sculptSetAnchor(chain, i, closed, p);
            touched.insert(i);
            changed = true;
        }
    }
    // Removal changes the number of anchors, so it is off while the topology is frozen; moving and
    // smoothing still run.
    const bool canRemove = strength > 1e-6 && radius > 1e-6 && !drawingStrokeTopologyFrozen();
    // 2. Fill edges lose redundant anchors and get new handles.
    if (bare) {
        n = static_cast<int>(chain.size());
        if (canRemove && n > 0 && (!closed || n >= 4)) {
            int first = 0;
            int last = 0;
            movableRange(n, first, last);
            std::vector<int> candidates;
            for (int i = first; i <= last; ++i) {
                int prev = 0;
                int next = 0;
                if (!sculptNeighbours(n, i, closed, prev, next))
                    continue;
                const QPointF a = scene(sculptAnchor(chain, i));
                const QPointF pa = scene(sculptAnchor(chain, prev));
                const QPointF na = scene(sculptAnchor(chain, next));
                // Both neighbours must be under the brush as well, so removing an anchor doesn't
                // reshape a stretch that reaches outside it.
                if (!(sculptLength(a - centre) < radius) || !(sculptLength(pa - centre) < radius) ||
                    !(sculptLength(na - centre) < radius))
                    continue;
                if (drawingStrokeAnchorLineDeviation(figure, target.segmentId, chain, i, closed) >
                    std::max(0.5 * strength, 2.0))
                    continue;
                // An anchor near the line goes if it is crowded or if the path hardly turns there.
                // With a radius of 100, crowded means a neighbour closer than 22; a cosine of 0.97
                // is a turn of about 14 degrees.
                const double nearest = std::min(sculptLength(a - pa), sculptLength(na - a));
                if (nearest >= std::max(0.22 * radius, 8.0) &&
                    drawingStrokeAnchorTurnCosine(chain, i, closed) < 0.97)
                    continue;
                candidates.push_back(i);
            }
            // At most six per call and never two neighbours by index, so the edge thins out
            // gradually instead of losing a whole run.
            if (sculptRemoveAnchors(chain, closed, candidates, 6, true))
                weldSculptChainJoints(chain, closed);
        }
        autoSmoothSculptAnchors(figure, target, chain, closed, centre, radius);
        // Removal may have shortened the chain, so count and range are read again before the
        // anchors are visited.
        n = static_cast<int>(chain.size());
        int first = 0;
        int last = 0;
        movableRange(n, first, last);
        for (int i = first; i <= last; ++i) {
            if (closer(sculptAnchor(chain, i))) {
                touched.insert(i);
                changed = true;
            }
        }
    } else {
        // 3. Ink handles relax towards their neighbours.
        n = static_cast<int>(chain.size());
        for (int c = 0; c < n; ++c) {
            ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
            if (!sculptNearestWithin(map, cubic, centre, radius))
                continue;
            // The first handle moves before the second, which then relaxes towards the new place
            // of the first.
            relaxSculptHandle(figure, target.segmentId, cubic.cp1, cubic.p0, cubic.cp2, centre,
                              radius, strength);
            relaxSculptHandle(figure, target.segmentId, cubic.cp2, cubic.cp1, cubic.p3, centre,
                              radius, strength);
            touched.insert(c);
            touched.insert(c + 1);
            changed = true;
        }
    }
    // 4. and 5.
    weldSculptChainJoints(chain, closed);
    // At joints without a corner flag the repair replaces the relaxed handles with ones aligned to
    // the neighbouring anchors. Bare fill edges had theirs set by the automatic smoothing above.
    if (!bare) {
        repairSculptJointHandles(chain, closed, touched, 2, true);
        repairSculptJointHandles(chain, closed, touched, 1, true);
    }
    // 6. Nearly collinear anchors go.
    bool removed = false;
    n = static_cast<int>(chain.size());
    if (canRemove && n > 0 && (!closed || n >= 4)) {
        int first = 0;
        int last = 0;
        movableRange(n, first, last);
        std::vector<int> candidates;
        for (int i = first; i <= last; ++i) {
            const ThickCubic& cur = chain[static_cast<std::size_t>(i % n)];
            const ThickCubic& prev = chain[static_cast<std::size_t>((i - 1 + n) % n)];
            // Corners are kept even when they lie on a straight line.
            if (cur.cornerP0 || prev.cornerP3)
                continue;
            if (!closer(sculptAnchor(chain, i)))
                continue;
            // Stricter than for fill edges: a turn of at most about 7 degrees, and at a strength
            // of 10 no more than 3.5 units off the line. Two anchors at most go per call, and they
            // may be neighbours.
            if (drawingStrokeAnchorTurnCosine(chain, i, closed) < 0.993)
                continue;
            if (drawingStrokeAnchorLineDeviation(figure, target.segmentId, chain, i, closed) >
                std::max(0.35 * strength, 1.5))
                continue;
            candidates.push_back(i);
        }
        removed = sculptRemoveAnchors(chain, closed, candidates, 2, false);
    }
    if (!removed && !changed)
        return false;
    // Covers the joints next to removed anchors. A bare edge is then smoothed again, as its
    // handles were made for the anchors before the removal.
    weldSculptChainJoints(chain, closed);
    if (bare)
        autoSmoothSculptAnchors(figure, target, chain, closed, centre, radius);
    return true;
}

} // namespace

// Edits the chain handed in and returns whether it changed; the caller decides whether to store
// it. Smoothing has a routine of its own, fill edges and inked lines take different branches, and
// grab is separate from push and noise.
bool sculptDrawingStrokeChain(Figure& figure, const DrawingStrokeEditTarget& target,
                              std::vector<ThickCubic>& chain, bool closed,
                              const QPointF& brushCentre, int mode, double radius, double strength,
                              unsigned seed, const QPointF& delta)
{
    if (chain.empty() || radius <= 1e-6 || strength <= 1e-6)
        return false;
    if (mode == SculptSmooth)
        return sculptSmoothChain(figure, target, chain, closed, brushCentre, radius, strength);
    const bool grab = mode == SculptGrab;
    const bool bigDelta = sculptLength(delta) > 1e-6;
    // A grab without pointer movement would displace nothing.
    if (grab && !bigDelta)
        return false;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    const int n = static_cast<int>(chain.size());

    if (drawingStrokeChainIsBareFillBoundary(figure, target)) {
        // Displacements are worked out for the whole chain before any is applied, so a brush that
        // moves nothing leaves the chain exactly as it was.
        std::vector<std::array<QPointF, 4>> moves(static_cast<std::size_t>(n));
        std::vector<bool> moved(static_cast<std::size_t>(n), false);
        bool any = false;
        for (int c = 0; c < n; ++c) {
            const ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
            const QPointF points[4] = {cubic.p0, cubic.cp1, cubic.cp2, cubic.p3};
            for (int k = 0; k < 4; ++k) {
                const QPointF d = sculptStorageDisplacement(map, points[k], mode, seed, brushCentre,
                                                            radius, strength, delta);
                moves[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = d;
                if (sculptLength(d) > 1e-6)
                    moved[static_cast<std::size_t>(c)] = true;
            }
            any = any || moved[static_cast<std::size_t>(c)];
        }
        if (!any)
            return false;
        for (int c = 0; c < n; ++c) {
            if (!moved[static_cast<std::size_t>(c)])
                continue;
            ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
            const auto& m = moves[static_cast<std::size_t>(c)];
            cubic.p0 += m[0];
            cubic.cp1 += m[1];
            cubic.cp2 += m[2];
            cubic.p3 += m[3];
        }
        // Both copies of an anchor get the same displacement if they start in the same place, so
        // this mostly removes small differences. It runs before the split, which then works on a
        // joined chain.
        weldSculptChainJoints(chain, closed);
        if (mode == SculptPush)
            subdivideMostCurvedSculptCubic(figure, target, chain, brushCentre, true, radius,
                                           strength);
        else if (mode == SculptNoise)
            subdivideSculptChainAtRandom(figure, target, chain, brushCentre, seed, radius,
                                         strength);
        return true;
    }

    std::set<int> touched;
    if (!grab) {
        // Closed chains are pushed and roughened at half strength.
        const double effective = closed ? strength * 0.5 : strength;
        bool displaced = false;
        for (int c = 0; c < n; ++c) {
            ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
            if (!sculptNearestWithin(map, cubic, brushCentre, radius))
                continue;
            bool any = false;
            // Samples 13 points and spreads each displacement over the control points by their
            // Bézier weights; at t = 0.5 these are 0.125, 0.375, 0.375 and 0.125. The cubic
            // changes during the loop, so later samples see the earlier moves. The shares add up
            // without being averaged, so another sample count would change the brush's strength.
            for (int j = 0; j <= 12; ++j) {
                const double t = j / 12.0;
                const QPointF storage = evalThickCubic(cubic, t);
                const QPointF s = drawingStrokeStorageToScene(map, storage);
                const QPointF d =
                    sculptDisplacement(mode, seed, s, brushCentre, radius, effective, delta);
                if (sculptLength(d) <= 1e-6)
                    continue;
                const QPointF sd = sculptStorageDelta(map, storage, d);
                const double u = 1.0 - t;
                cubic.p0 += u * u * u * sd;
                cubic.cp1 += 3.0 * u * u * t * sd;
                cubic.cp2 += 3.0 * u * t * t * sd;
                cubic.p3 += t * t * t * sd;
                any = true;
            }
            if (any) {
                touched.insert(c);
                touched.insert(c + 1);
                displaced = true;
            }
        }
        bool subdivided = false;
        if (mode == SculptNoise)
            subdivided = subdivideSculptChainAtRandom(figure, target, chain, brushCentre, seed,
                                                      radius, strength);
        else if (mode == SculptPush)
            subdivided = subdivideMostCurvedSculptCubic(figure, target, chain, brushCentre, false,
                                                        radius, strength);
        // A split alone counts as a change, even when no sample was displaced.
        if (!displaced && !subdivided)
            return false;
        weldSculptChainJoints(chain, closed);
        // Push smooths its joints and limits the handles. Noise keeps the handles as displaced, so
        // its roughness stays.
        if (mode == SculptPush) {
            repairSculptJointHandles(chain, closed, touched, 1, false);
            limitSculptHandleLengths(chain, touched);
        }
        return true;
    }

    bool anyMoved = false;
    for (int c = 0; c < n; ++c) {
        ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
        if (!sculptNearestWithin(map, cubic, brushCentre, radius))
            continue;
        // Unlike push, grab samples the unchanged cubic and applies the sums at the end, so the
        // samples don't influence one another.
        const ThickCubic copy = cubic;
        QPointF sums[4];
        bool contributed = false;
        for (int j = 0; j <= 12; ++j) {
            const double t = j / 12.0;
            const QPointF storage = evalThickCubic(copy, t);
            const QPointF s = drawingStrokeStorageToScene(map, storage);
            const double dist = sculptLength(s - brushCentre);
            if (!(dist < radius))
                continue;
            const QPointF d = delta * sculptBrushFalloff(dist, radius);
            if (sculptLength(d) <= 1e-6)
                continue;
            const QPointF sd = sculptStorageDelta(map, storage, d);
            const double u = 1.0 - t;
            // The shares add up over the samples: if all 13 had the same displacement, p0 would
            // move by about 3.5 times that amount. The sample count is therefore part of how
            // strongly grab pulls.
            sums[0] += u * u * u * sd;
            sums[1] += 3.0 * u * u * t * sd;
            sums[2] += 3.0 * u * t * t * sd;
            sums[3] += t * t * t * sd;
            contributed = true;
        }
        // The cubic can be in reach while every sample is outside or hardly moves; it then isn't
        // marked as touched.
        if (!contributed)
            continue;
        cubic.p0 += sums[0];
        cubic.cp1 += sums[1];
        cubic.cp2 += sums[2];
        cubic.p3 += sums[3];
        touched.insert(c);
        touched.insert(c + 1);
        anyMoved = true;
    }
    if (!anyMoved)
        return false;
    // Neighbouring cubics were moved independently and may have come apart at their joint. The
    // repair reads the joint from one side only, so the weld has to come first.
    weldSculptChainJoints(chain, closed);
    repairSculptJointHandles(chain, closed, touched, 2, true);
    repairSculptJointHandles(chain, closed, touched, 1, true);
    // Repaired handles are a third of the shorter side and so normally under the limit. This
    // mainly catches handles the repair left alone, such as those at corners.
    limitSculptHandleLengths(chain, touched);
    repairSculptJointHandles(chain, closed, touched, 1, true);
    return true;
}

bool sculptDrawingStrokesInFigure(Figure& figure, const QPointF& brushCentre, int mode,
                                  unsigned seed, const QPointF& delta, double radius,
                                  double strength)
{
    // The same tests stand in the chain routine; here they save copying every stroke for a brush
    // that can't do anything.
    if (radius <= 1e-6 || strength <= 1e-6)
        return false;
    if (mode == SculptGrab && sculptLength(delta) <= 1e-6)
        return false;
    bool changed = false;
    const std::size_t segmentCount = figure.segments.size();
    for (std::size_t si = 0; si < segmentCount; ++si) {
        // Reads go through const access, so that looking at a segment doesn't count as changing
        // it. Mutable access comes further down, for changed strokes alone.
        const Segment& constSegment = std::as_const(figure.segments)[si];
        if (constSegment.polyfillMarker)
            continue;
        const int segmentId = constSegment.id;
        const std::size_t strokeCount = constSegment.drawingStrokes.size();
        for (std::size_t s = 0; s < strokeCount; ++s) {
            const DrawingStroke& stroke =
                std::as_const(std::as_const(figure.segments)[si].drawingStrokes)[s];
            // A stroke without an outline is skipped together with its holes.
            if (stroke.curves.empty())
                continue;
            // The contour index keeps its default while the outline is worked on and is set for
            // each hole after that.
            DrawingStrokeEditTarget target;
            target.segmentId = segmentId;
            target.strokeIndex = static_cast<int>(s);
            // Work on copies, so that strokes the brush leaves alone stay shared with undo.
            std::vector<ThickCubic> outline = stroke.curves;
            const bool closed = stroke.closed;
            std::vector<std::vector<ThickCubic>> holes = stroke.holeContours;
            bool strokeChanged = sculptDrawingStrokeChain(
                figure, target, outline, closed, brushCentre, mode, radius, strength, seed, delta);
            std::vector<bool> holeChanged(holes.size(), false);
            for (std::size_t h = 0; h < holes.size(); ++h) {
                if (holes[h].empty())
                    continue;
                target.contourIndex = static_cast<int>(h);
                // Holes are always treated as closed, whatever the stroke's own flag says.
                holeChanged[h] =
                    sculptDrawingStrokeChain(figure, target, holes[h], true, brushCentre, mode,
                                             radius, strength, seed, delta);
                strokeChanged = strokeChanged || holeChanged[h];
            }
            if (!strokeChanged)
                continue;
            // `stroke` is not used from here on, since mutable access may give the figure its own
            // copy of the data and leave the earlier reference behind.
            DrawingStroke& live = figure.segments[si].drawingStrokes[s];
            live.curves = std::move(outline);
            // Only changed holes are replaced. The outline is stored whenever any part of the
            // stroke changed, which is harmless for an outline the brush left as it was.
            for (std::size_t h = 0; h < holes.size(); ++h)
                if (holeChanged[h])
                    live.holeContours[h] = std::move(holes[h]);
            changed = true;
        }
    }
    // Done once after all strokes, and not at all when the brush touched nothing, so the cached
    // drawing stays in use.
    if (changed)
        clearFigureRenderCaches(figure);
    return changed;
}
