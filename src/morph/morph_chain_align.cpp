/*
 * Brings two stroke chains to matching spans and keeps stored deltas valid while a stroke's spans
 * are cut. morphPlanChainAlignment first picks a rotation and direction, then compares the
 * arc-length fractions of both chains and has morphPlanChainSplits plan the cuts each side lacks.
 * The live list refers to the reoriented chain, so reorienting has to come before cutting. Plans
 * state parameters on the uncut span, and both apply functions pass them through
 * morphSplitsAsApplied first. For a stroke, the same cut is made in the rest chain and in the
 * morphed shape of the stops concerned, and the deltas are measured anew between the two.
 */
#include "morph/morph_chain_align.h"

#include "geometry/stroke_model.h"
#include "model/drawing_stroke.h"
#include "morph/morph_delta.h"
#include "morph/morph_target_apply.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Serves as the floor for a chain's total length and for a span's share of it; at or below it the
// value is treated as no extent, which keeps later divisions away from zero.
constexpr double kAlignZero = 1e-9;
// Cuts outside these two bounds are dropped, since they would leave a piece of practically no
// length.
constexpr double kSplitMin = 1e-6;
constexpr double kSplitMax = 0.999999;

double alignDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double alignSquaredDistance(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// The point at chain position s in [0, n].
QPointF alignChainPoint(const std::vector<ThickCubic>& chain, double s)
{
    const int n = int(chain.size());
    // At s = n the floor is one past the last span, so the clamp picks span n - 1 and the local
    // parameter becomes 1, the chain's end. With 3 spans, s = 2.25 reads span 2 at 0.25. The chain
    // must hold at least one span, or the clamp has no valid range.
    const int k = std::clamp(int(std::floor(s)), 0, n - 1);
    return evalThickCubic(chain[std::size_t(k)], s - k);
}

ThickCubic alignReversedSpan(const ThickCubic& c)
{
    // Starting from a full copy carries over whatever is not swapped below.
    ThickCubic r = c;
    r.p0 = c.p3;
    r.p3 = c.p0;
    r.cp1 = c.cp2;
    r.cp2 = c.cp1;
    r.pressure0 = c.pressure1;
    r.pressure1 = c.pressure0;
    r.pressureCp1 = c.pressureCp2;
    r.pressureCp2 = c.pressureCp1;
    r.cornerP0 = c.cornerP3;
    r.cornerP3 = c.cornerP0;
    return r;
}

// Sum of squared distances between the base and a candidate at 24 matching chain positions.
double alignCandidateCost(const std::vector<ThickCubic>& base,
                          const std::vector<ThickCubic>& candidate)
{
    const double nA = double(base.size());
    const double nB = double(candidate.size());
    double cost = 0.0;
    // Samples u = 0, 1/24 up to 23/24. The end is left out because on a closed chain, the only
    // kind compared here, it is the start point again. Positions count spans, not length: at u =
    // 0.5 a chain of 4 spans is read at 2 and one of 6 spans at 3.
    for (int j = 0; j < 24; ++j) {
        const double u = j / 24.0;
        cost +=
            alignSquaredDistance(alignChainPoint(base, u * nA), alignChainPoint(candidate, u * nB));
    }
    return cost;
}

// The delta list of one stop that a span split must re-derive, with the stop's shape of the
// chain before the split.
struct SplitWorkItem
{
    // Both pointers reach into the caller's channels. They hold during the split because no
    // channel, stop, figure, segment or stroke entry is added or removed, only the contents of the
    // pointed list change.
    MorphStrokeDelta* delta = nullptr;
    std::vector<MorphCubicDelta>* list = nullptr;
    std::vector<ThickCubic> shaped;
};

} // namespace

double thickCubicArcLength(const ThickCubic& cubic)
{
    double length = 0.0;
    QPointF previous = evalThickCubic(cubic, 0.0);
    for (int k = 1; k <= 16; ++k) {
        const QPointF p = evalThickCubic(cubic, k / 16.0);
        length += alignDistance(previous, p);
        previous = p;
    }
    return length;
}

std::vector<double> morphChainArcFractions(const std::vector<ThickCubic>& chain)
{
    const std::size_t n = chain.size();
    std::vector<double> fractions;
    if (n == 0)
        return {0.0};
    fractions.reserve(n + 1);
    std::vector<double> lengths(n);
    double total = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        lengths[k] = thickCubicArcLength(chain[k]);
        total += lengths[k];
    }
    // Written as a negation so that a NaN total also lands here. Three spans on one point give 0,
    // 1/3, 2/3 and 1.
    if (!(total > kAlignZero)) {
        for (std::size_t k = 0; k <= n; ++k)
            fractions.push_back(double(k) / double(n));
        return fractions;
    }
    fractions.push_back(0.0);
    double walked = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        walked += lengths[k - 1];
        fractions.push_back(walked / total);
    }
    // Set directly, because the summed lengths divided by the total could miss 1 by rounding.
    fractions.push_back(1.0);
    return fractions;
}

std::vector<MorphChainSplit> morphPlanChainSplits(const std::vector<ThickCubic>& chain,
                                                  const std::vector<double>& fractions,
                                                  const std::vector<double>& otherFractions,
                                                  double tolerance)
{
    std::vector<MorphChainSplit> splits;
    const int n = int(chain.size());
    if (n == 0 || fractions.size() != chain.size() + 1)
        return splits;
    for (const double g : otherFractions) {
        // Compares with the chain's own breaks only, not with cuts planned earlier in this loop,
        // so two close breaks of the other chain can each get a cut.
        const bool present = std::any_of(fractions.begin(), fractions.end(),
                                         [&](double f) { return std::fabs(f - g) < tolerance; });
        if (present)
            continue;
        // The last span is the default, so a fraction at or beyond the final inner break still
        // finds a span. The strict comparison puts a fraction lying on a break into the later
        // span.
        int j = n - 1;
        for (int i = 0; i <= n - 2; ++i) {
            if (g < fractions[std::size_t(i) + 1]) {
                j = i;
                break;
            }
        }
        const double width = fractions[std::size_t(j) + 1] - fractions[std::size_t(j)];
        if (width <= kAlignZero)
            continue;
        const ThickCubic& span = chain[std::size_t(j)];
        // With breaks 0, 0.5, 1 and a wanted 0.25, span 0 is chosen and the target is half its
        // length. That length comes from 16 chords while the walk below takes 32; the finer walk
        // passes through the same points, so it is at least as long and reaches the target.
        const double target = (g - fractions[std::size_t(j)]) / width * thickCubicArcLength(span);
        double walked = 0.0;
        // Stays negative when the walk finds no place, which the range test below then rejects.
        double u = -1.0;
        QPointF previous = evalThickCubic(span, 0.0);
        for (int k = 1; k <= 32; ++k) {
            const QPointF p = evalThickCubic(span, k / 32.0);
            const double a = alignDistance(previous, p);
            previous = p;
            // A chord of almost no length is passed over, because the interpolation divides by it.
            if (a > 1e-12 && target <= walked + a) {
                // Interpolates inside the chord: a target halfway along the fifth chord gives 4.5
                // / 32 = 0.140625.
                u = ((k - 1) + (target - walked) / a) / 32.0;
                break;
            }
            walked += a;
        }
        if (u > kSplitMin && u < kSplitMax)
            splits.push_back({std::int32_t(j), u});
    }
    // Cutting a span raises the index of those after it, so going from the last span to the first
    // keeps the remaining indices valid.
    std::sort(splits.begin(), splits.end(), [](const MorphChainSplit& a, const MorphChainSplit& b) {
        if (a.spanIndex != b.spanIndex)
            return a.spanIndex > b.spanIndex;
        return a.parameter > b.parameter;
    });
    return splits;
}

void morphReorientChain(std::vector<ThickCubic>& chain, int rotation, bool reverse)
{
    const int n = int(chain.size());
    if (n == 0)
        return;
    // Reversal comes first, so the rotation counts spans of the reversed chain. The order of the
    // spans and the direction of each must both flip, or neighbours would no longer meet at their
    // ends.
    if (reverse) {
        std::reverse(chain.begin(), chain.end());
        for (ThickCubic& span : chain)
            span = alignReversedSpan(span);
    }
    // The remainder keeps the sign of a negative rotation, so n is added before the second one: -1
    // with 4 spans becomes 3.
    const int r = (n + (rotation % n)) % n;
    if (r != 0)
        std::rotate(chain.begin(), chain.begin() + r, chain.end());
}

bool morphPlanChainAlignment(const std::vector<ThickCubic>& base,
                             const std::vector<ThickCubic>& live, bool closed, bool reorient,
                             std::vector<MorphChainSplit>& baseSplits,
                             std::vector<MorphChainSplit>& liveSplits, int& rotation,
                             bool& reversed)
{
    baseSplits.clear();
    liveSplits.clear();
    rotation = 0;
    reversed = false;
    if (base.empty() || live.empty())
        return false;
    const int nA = int(base.size());
    const int nB = int(live.size());

    if (reorient && closed) {
        double best = std::numeric_limits<double>::max();
        for (const bool reverse : {false, true}) {
            for (int r = 0; r < nB; ++r) {
                // Each trial needs a fresh copy, as reorienting in place would build on the
                // previous trial. That makes 2 * nB copies of nB spans, so the work grows with at
                // least the square of the span count.
                std::vector<ThickCubic> candidate = live;
                morphReorientChain(candidate, r, reverse);
                const double cost = alignCandidateCost(base, candidate);
                if (cost < best) {
                    best = cost;
                    rotation = r;
                    reversed = reverse;
                }
            }
        }
    } else if (reorient) {
        const QPointF baseStart = base.front().p0;
        const QPointF baseEnd = base.back().p3;
        const QPointF liveStart = live.front().p0;
        const QPointF liveEnd = live.back().p3;
        // For a base running from x = 0 to 10 and a live chain from 9 to 1, straight is 81 + 81 =
        // 162 and crossed is 1 + 1 = 2, so the live chain is reversed. Equal sums keep it forward.
        const double straight =
            alignSquaredDistance(baseStart, liveStart) + alignSquaredDistance(baseEnd, liveEnd);
        const double crossed =
            alignSquaredDistance(baseEnd, liveStart) + alignSquaredDistance(baseStart, liveEnd);
        reversed = straight > crossed;
    }

    std::vector<ThickCubic> reoriented;
    const std::vector<ThickCubic>* planned = &live;
    if (rotation != 0 || reversed) {
        reoriented = live;
        morphReorientChain(reoriented, rotation, reversed);
        planned = &reoriented;
    }
    const std::vector<double> fa = morphChainArcFractions(base);
    const std::vector<double> fb = morphChainArcFractions(*planned);
    // A quarter of an average span on the side with more spans: with 4 and 6 spans it is about
    // 0.042, so breaks closer than that count as one.
    const double tolerance = 0.25 / double(std::max(nA, nB));
    baseSplits = morphPlanChainSplits(base, fa, fb, tolerance);
    liveSplits = morphPlanChainSplits(*planned, fb, fa, tolerance);
    // Skipped cuts, or breaks that pair up unevenly within the tolerance, can leave the counts
    // different. On that failure only the lists are cleared; rotation and reversed keep the values
    // found.
    if (nA + baseSplits.size() == nB + liveSplits.size())
        return true;
    baseSplits.clear();
    liveSplits.clear();
    return false;
}

std::vector<MorphChainSplit> morphSplitsAsApplied(const std::vector<MorphChainSplit>& planned)
{
    // Splits of one span come largest parameter first. After a split at p the span keeps its
    // first part, [0, p] of the original, so a later split at q (< p) of the original span lies
    // at q / p of that piece.
    std::vector<MorphChainSplit> applied = planned;
    // Cuts planned at 0.75, 0.5 and 0.25 of one span are applied at 0.75, about 0.667 and 0.5. The
    // ratio uses the planned value of the previous cut, not the rescaled one, because both must be
    // measured on the original span.
    for (std::size_t i = 1; i < applied.size(); ++i) {
        const MorphChainSplit& previous = planned[i - 1];
        if (previous.spanIndex == planned[i].spanIndex && previous.parameter > 0.0 &&
            planned[i].parameter < previous.parameter)
            applied[i].parameter = planned[i].parameter / previous.parameter;
    }
    return applied;
}

bool morphApplyChainSplits(std::vector<ThickCubic>& chain,
                           const std::vector<MorphChainSplit>& planned)
{
    for (const MorphChainSplit& split : morphSplitsAsApplied(planned))
        if (!splitThickCubicChainSpanExact(chain, split.spanIndex, split.parameter))
            return false;
    return true;
}

bool morphSplitStrokeSpan(DrawingStroke& stroke, std::vector<MorphChannel>& channels, int figureId,
                          int segmentId, int holeIndex, int spanIndex, double& t, bool clamp)
{
    std::vector<ThickCubic>* chain = nullptr;
    if (holeIndex < 0)
        chain = &stroke.curves;
    else if (std::size_t(holeIndex) < stroke.holeContours.size())
        chain = &stroke.holeContours[std::size_t(holeIndex)];
    if (!chain)
        return false;
    const std::size_t n = chain->size();
    if (spanIndex < 0 || std::size_t(spanIndex) >= n)
        return false;

    // The morphed chains are built before the stroke is cut, while the n stored deltas still line
    // up with its n spans. Up to the cut only copies and pointers are gathered, so a failed cut
    // leaves the deltas as they were.
    std::vector<SplitWorkItem> work;
    std::vector<MorphStrokeDelta*> countOnly;
    // A stroke without an id is addressed by no delta.
    for (MorphChannel& channel : channels) {
        if (stroke.id.isEmpty())
            break;
        for (MorphStop& stop : channel.stops) {
            MorphFigureDelta* figure = nullptr;
            for (MorphFigureDelta& f : stop.target.figures)
                if (f.id == figureId) {
                    figure = &f;
                    break;
                }
            if (!figure)
                continue;
            MorphSegmentDelta* segment = nullptr;
            for (MorphSegmentDelta& s : figure->segments)
                if (s.id == segmentId) {
                    segment = &s;
                    break;
                }
            if (!segment)
                continue;
            MorphStrokeDelta* delta = nullptr;
            for (MorphStrokeDelta& k : segment->strokes)
                if (k.id == stroke.id) {
                    delta = &k;
                    break;
                }
            if (!delta)
                continue;
            std::vector<MorphCubicDelta>* list = nullptr;
            if (holeIndex < 0) {
                if (delta->cubics.empty())
                    countOnly.push_back(delta);
                else if (delta->cubics.size() == n)
                    list = &delta->cubics;
            } else if (std::size_t(holeIndex) < delta->holes.size() &&
                       delta->holes[std::size_t(holeIndex)].size() == n) {
                list = &delta->holes[std::size_t(holeIndex)];
            }
            if (!list)
                continue;
            SplitWorkItem item;
            item.delta = delta;
            item.list = list;
            item.shaped = *chain;
            for (std::size_t k = 0; k < n; ++k)
                morphApplyCubicDelta(item.shaped[k], (*list)[k]);
            work.push_back(std::move(item));
        }
    }

    // The clamped form may change t, and the stops are cut below at that same value, so both sides
    // break at one place.
    const bool split = clamp ? splitThickCubicChainSpan(*chain, spanIndex, t)
                             : splitThickCubicChainSpanExact(*chain, spanIndex, t);
    if (!split)
        return false;

    const std::int32_t newCount = std::int32_t(n + 1);
    for (SplitWorkItem& item : work) {
        if (!splitThickCubicChainSpanExact(item.shaped, spanIndex, t))
            continue;
        std::vector<MorphCubicDelta>& list = *item.list;
        list.assign(n + 1, MorphCubicDelta());
        bool any = false;
        // All n + 1 entries are measured again, not just the two halves, since the list was reset
        // to the new length.
        for (std::size_t k = 0; k <= n; ++k) {
            list[k] = morphCubicDeltaBetween((*chain)[k], item.shaped[k]);
            any = any || !list[k].isZero();
        }
        // An empty list stands for no change. A hole's list is emptied but keeps its slot, so the
        // holes after it keep their index.
        if (!any)
            list.clear();
        // The count describes the outer chain, so a cut in a hole leaves it alone.
        if (holeIndex < 0)
            item.delta->cubicCount = newCount;
    }
    for (MorphStrokeDelta* delta : countOnly)
        delta->cubicCount = newCount;
    return true;
}

bool morphApplyStrokeSplits(DrawingStroke& stroke, std::vector<MorphChannel>& channels,
                            int figureId, int segmentId, int holeIndex,
                            const std::vector<MorphChainSplit>& planned)
{
    // Each call leaves the re-derived lists at the new span count, so the next call again finds
    // lists that match the chain.
    for (const MorphChainSplit& split : morphSplitsAsApplied(planned)) {
        double t = split.parameter;
        if (!morphSplitStrokeSpan(stroke, channels, figureId, segmentId, holeIndex, split.spanIndex,
                                  t, false))
            return false;
    }
    return true;
}
