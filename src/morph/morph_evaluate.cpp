/*
 * Slider values become one summed shape change for a frame. The frame resolution asks each channel
 * for its weight, evaluates the contributing ones to a stored stop or a fresh blend, and adds the
 * result into a running sum. Blending and summing both descend from target to figure, segment and
 * stroke, pairing records by id, while cubics, holes and gradient stops pair by index. Numbers
 * enter the sum at full strength, since the blend already reflects the slider, and the weight only
 * settles which discrete choice wins. The sole shared state is a few constant zero records.
 */
#include "morph/morph_evaluate.h"

#include "model/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr double kEvalZero = 1e-9;
// Measured in channel position units. The same distance decides whether a stop sits at the rest
// position, whether a value is at a stop and whether two stops are too close to divide by their
// gap, so those tests agree with each other.
constexpr double kEvalStopTolerance = 1e-4;
// A choice that only switches once a blend is all but complete.
constexpr double kEvalLateSwitch = 0.9999;

// ---- the fixed partners of records that have none -------------------------------------------

const MorphTarget& evalEmptyTarget()
{
    // Static because evalChannel hands out its address; a local object would leave
    // EvaluatedChannel::stop dangling.
    static const MorphTarget empty;
    return empty;
}

const MorphFigureDelta& evalZeroFigure()
{
    // The id of -1 makes the blend take the partner's id, as morphFigureDeltaLerp keeps a's id
    // only when it is 0 or more.
    static const MorphFigureDelta zero = [] {
        MorphFigureDelta d;
        d.id = -1;
        return d;
    }();
    return zero;
}

const MorphSegmentDelta& evalZeroSegment()
{
    static const MorphSegmentDelta zero = [] {
        MorphSegmentDelta d;
        d.id = -1;
        return d;
    }();
    return zero;
}

const MorphStrokeDelta& evalZeroStroke()
{
    static const MorphStrokeDelta zero;
    return zero;
}

// Stands in for a missing hole as an lvalue, so the conditional expressions in
// morphStrokeDeltaLerp yield references and copy no list.
const std::vector<MorphCubicDelta>& evalNoCubics()
{
    static const std::vector<MorphCubicDelta> none;
    return none;
}

// ---- blending ---------------------------------------------------------------------------------

double evalMix(double a, double b, double t)
{
    // t is not clamped here; evalChannel only passes values from 0 to 1. For example 10 towards 20
    // at 0.25 gives 12.5.
    return a + (b - a) * t;
}

QPointF evalMixPoint(const QPointF& a, const QPointF& b, double t)
{
    return QPointF(evalMix(a.x(), b.x(), t), evalMix(a.y(), b.y(), t));
}

// A whole number from a double, halves away from zero, kept inside int32 (a file may hold any
// int32 in a colour channel).
std::int32_t evalRoundChannel(double v)
{
    // NaN has to go first: clamp would let it through and lround has no defined result for it.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the rounding because lround returns long, which is 32 bits wide on
    // some platforms. Thus 2.5 becomes 3, -2.5 becomes -3, and 3e9 becomes 2147483647.
    return static_cast<std::int32_t>(std::lround(std::clamp(v, lo, hi)));
}

MorphColorDelta evalMixColor(const MorphColorDelta& a, const MorphColorDelta& b, double t)
{
    return {evalRoundChannel(evalMix(a.red, b.red, t)),
            evalRoundChannel(evalMix(a.green, b.green, t)),
            evalRoundChannel(evalMix(a.blue, b.blue, t)),
            evalRoundChannel(evalMix(a.alpha, b.alpha, t))};
}

// Only the value is taken over, and the side picked may hold none: the result is then empty even
// if the other side had a choice. The weight stays at its default until summing sets it.
template <typename T>
MorphChoice<T> evalPick(const MorphChoice<T>& a, const MorphChoice<T>& b, bool takeB)
{
    MorphChoice<T> picked;
    picked.value = takeB ? b.value : a.value;
    return picked;
}

// Angles blend as plain numbers with no wrap-around, so 350 and 10 at 0.5 give 180. A change of
// more than a full turn therefore survives the blend.
MorphCubicDelta evalMixCubic(const MorphCubicDelta& a, const MorphCubicDelta& b, double t)
{
    MorphCubicDelta c;
    c.p0 = evalMixPoint(a.p0, b.p0, t);
    c.p3 = evalMixPoint(a.p3, b.p3, t);
    c.cp1Angle = evalMix(a.cp1Angle, b.cp1Angle, t);
    c.cp1Length = evalMix(a.cp1Length, b.cp1Length, t);
    c.cp2Angle = evalMix(a.cp2Angle, b.cp2Angle, t);
    c.cp2Length = evalMix(a.cp2Length, b.cp2Length, t);
    c.cp1Offset = evalMixPoint(a.cp1Offset, b.cp1Offset, t);
    c.cp2Offset = evalMixPoint(a.cp2Offset, b.cp2Offset, t);
    c.pressure0 = evalMix(a.pressure0, b.pressure0, t);
    c.pressureCp1 = evalMix(a.pressureCp1, b.pressureCp1, t);
    c.pressureCp2 = evalMix(a.pressureCp2, b.pressureCp2, t);
    c.pressure1 = evalMix(a.pressure1, b.pressure1, t);
    return c;
}

// A linear search returning the first record with the id. The pointer leads into the list itself
// and is good only until that list changes.
template <typename D> const D* evalFindInt(const std::vector<D>& list, std::int32_t id)
{
    for (const D& d : list)
        if (d.id == id)
            return &d;
    return nullptr;
}

const MorphStrokeDelta* evalFindStroke(const std::vector<MorphStrokeDelta>& list, const QString& id)
{
    for (const MorphStrokeDelta& d : list)
        if (d.id == id)
            return &d;
    return nullptr;
}

// a's records each with its partner in b (or zero), then b's records that a lacks, from zero.
template <typename D, typename Find, typename Blend>
std::vector<D> evalPairAndBlend(const std::vector<D>& a, const std::vector<D>& b, const D& zero,
                                Find find, Blend blend)
{
    std::vector<D> out;
    // Only a lower bound, as the result can reach the size of both lists together. With ids 1, 2
    // in a and 2, 3 in b the output is 1 (towards zero), 2 (towards b's 2) and 3 (from zero).
    out.reserve(std::max(a.size(), b.size()));
    for (const D& d : a) {
        const D* partner = find(b, d.id);
        out.push_back(blend(d, partner ? *partner : zero));
    }
    // Looking up in a rather than in the output keeps repeated ids apart: two records of one id
    // found only in b both get appended, while one whose id a holds is left to the pairing above.
    for (const D& d : b)
        if (!find(a, d.id))
            out.push_back(blend(zero, d));
    return out;
}

// ---- summing ----------------------------------------------------------------------------------

void evalAddColor(MorphColorDelta& s, const MorphColorDelta& a)
{
    // Summed in 64 bits and kept inside int32: a file may hold any int32 here.
    const auto add = [](std::int32_t x, std::int32_t y) {
        const std::int64_t sum = std::int64_t(x) + y;
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    };
    s.red = add(s.red, a.red);
    s.green = add(s.green, a.green);
    s.blue = add(s.blue, a.blue);
    s.alpha = add(s.alpha, a.alpha);
}

void evalAddCubic(MorphCubicDelta& s, const MorphCubicDelta& a)
{
    s.p0 += a.p0;
    s.p3 += a.p3;
    s.cp1Angle += a.cp1Angle;
    s.cp1Length += a.cp1Length;
    s.cp2Angle += a.cp2Angle;
    s.cp2Length += a.cp2Length;
    s.cp1Offset += a.cp1Offset;
    s.cp2Offset += a.cp2Offset;
    s.pressure0 += a.pressure0;
    s.pressureCp1 += a.pressureCp1;
    s.pressureCp2 += a.pressureCp2;
    s.pressure1 += a.pressure1;
}

void evalAddCubics(std::vector<MorphCubicDelta>& s, const std::vector<MorphCubicDelta>& a)
{
    // The sum only grows. New entries start from their defaults and then receive the addend, and a
    // sum longer than the addend keeps its tail untouched.
    if (s.size() < a.size())
        s.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        evalAddCubic(s[i], a[i]);
}

// The addend's choice replaces the sum's when its weight is strictly greater.
template <typename T> void evalArbitrate(MorphChoice<T>& s, const MorphChoice<T>& a, double w)
{
    // An addend without a value never clears a choice already made. On equal weights the earlier
    // one stays, so with weights 0.6, 0.6 and 0.8 the first is kept over the second and then gives
    // way to the third.
    if (a.value && w > s.weight) {
        s.value = a.value;
        s.weight = w;
    }
}

// Declared ahead because evalAdoptSegment merges strokes of one id before the definition below.
void evalAccumulateStroke(MorphStrokeDelta& s, const MorphStrokeDelta& a, double w);

// A choice as a sum without it takes it: present only when the weight may set it.
template <typename T> void evalAdoptChoice(MorphChoice<T>& c, double w, bool allowed)
{
    // Any weight the record carried is overwritten or reset, so later arbitration compares only
    // the weights of the current sum.
    if (c.value && allowed && w > 0.0)
        c.weight = w;
    else
        c = MorphChoice<T>();
}

// What summing an addend into a zero record gives: the addend itself, its choices weighed. The
// same as appending the zero record and adding, without walking the zeros.
void evalWeighStrokeChoices(MorphStrokeDelta& k, double w)
{
    // These four need a weight strictly above 0.5. At 0.4 an adopted stroke keeps its numbers,
    // such as its thickness, but loses these choices, matching the gate in evalAccumulateStroke.
    evalAdoptChoice(k.filled, w, w > 0.5);
    evalAdoptChoice(k.closed, w, w > 0.5);
    evalAdoptChoice(k.joinStyle, w, w > 0.5);
    evalAdoptChoice(k.fillPaintMode, w, w > 0.5);
}

// A record of the addend as the sum takes it: copied from an addend that stays as it is, or
// moved out of one made for this sum alone (a channel's blend), which is then left spent.
template <bool Move, typename T> decltype(auto) evalTake(T& record)
{
    // The branches return different reference types, hence if constexpr with decltype(auto). The
    // reference kind then decides whether the by-value parameter of the adopting function is move-
    // or copy-constructed.
    if constexpr (Move)
        return std::move(record);
    else
        return std::as_const(record);
}

// Records the addend passes in whole arrive by value: copied or moved, then weighed in place.
MorphStrokeDelta evalAdoptStroke(MorphStrokeDelta k, double w)
{
    evalWeighStrokeChoices(k, w);
    return k;
}

// Mirrors evalAccumulateSegment for a segment the sum lacks: numbers pass unchanged, the order,
// frame and image choices count at any positive weight, and the handle mode only above 0.5. The
// two must keep the same gates, or a result would depend on whether the sum already held the
// segment.
MorphSegmentDelta evalAdoptSegment(MorphSegmentDelta s, double w)
{
    // Its strokes are weighed in place (not copied again).
    evalAdoptChoice(s.strokeOrder, w, true);
    evalAdoptChoice(s.groupFrame, w, true);
    evalAdoptChoice(s.imageIndex, w, true);
    evalAdoptChoice(s.bezierHandleMode, w, w > 0.5);
    // Strokes of one id after the first add into it.
    std::vector<MorphStrokeDelta> strokes;
    strokes.reserve(s.strokes.size());
    for (MorphStrokeDelta& k : s.strokes) {
        // Merging repeated ids here leaves one record per id in an adopted segment. Two strokes of
        // one id with thickness 1 and 2 become a single stroke with thickness 3.
        auto into = std::find_if(strokes.begin(), strokes.end(),
                                 [&k](const MorphStrokeDelta& x) { return x.id == k.id; });
        if (into == strokes.end()) {
            evalWeighStrokeChoices(k, w);
            strokes.push_back(std::move(k));
        } else {
            // Both strokes carry the same w, so a choice the first one set is not replaced by the
            // second.
            evalAccumulateStroke(*into, k, w);
        }
    }
    s.strokes = std::move(strokes);
    return s;
}

void evalAccumulateStroke(MorphStrokeDelta& s, const MorphStrokeDelta& a, double w)
{
    // The count describes the curves the deltas were recorded on, so it is not added up. The first
    // one of at least 1 stands: a sum at 4 stays at 4 when an addend with 6 arrives.
    if (s.cubicCount < 1)
        s.cubicCount = a.cubicCount;
    evalAddCubics(s.cubics, a.cubics);
    if (s.holes.size() < a.holes.size())
        s.holes.resize(a.holes.size());
    for (std::size_t h = 0; h < a.holes.size(); ++h)
        evalAddCubics(s.holes[h], a.holes[h]);
    s.thickness += a.thickness;
    evalAddColor(s.color, a.color);
    morphGradientDeltaAccumulate(s.fillGradient, a.fillGradient);
    // The gate sits in front of the arbitration so that a weak channel cannot set a flag even when
    // no other channel has set one.
    if (w > 0.5) {
        evalArbitrate(s.filled, a.filled, w);
        evalArbitrate(s.closed, a.closed, w);
        evalArbitrate(s.joinStyle, a.joinStyle, w);
        evalArbitrate(s.fillPaintMode, a.fillPaintMode, w);
    }
}

// The record type is a parameter so that a const addend binds as well as a blend that may be
// emptied. Move only affects strokes the sum lacks; those already present are added field by field
// either way.
template <bool Move, typename SegmentDelta>
void evalAccumulateSegment(MorphSegmentDelta& s, SegmentDelta& a, double w)
{
    // Not scaled by w: the addend was already blended to the slider's value, and scaling again
    // would count the slider twice.
    s.location += a.location;
    s.length += a.length;
    s.angle += a.angle;
    s.thickness += a.thickness;
    s.ratio += a.ratio;
    s.curve += a.curve;
    s.rubberBend += a.rubberBend;
    s.bezierCp1 += a.bezierCp1;
    s.bezierCp2 += a.bezierCp2;
    s.taperStart += a.taperStart;
    s.taperMiddle += a.taperMiddle;
    s.taperEnd += a.taperEnd;
    s.imageStartPoint += a.imageStartPoint;
    s.imageEndPoint += a.imageEndPoint;
    evalAddColor(s.strokeColor, a.strokeColor);
    evalAddColor(s.fillColor, a.fillColor);
    morphGradientDeltaAccumulate(s.strokeGradient, a.strokeGradient);
    evalArbitrate(s.strokeOrder, a.strokeOrder, w);
    evalArbitrate(s.groupFrame, a.groupFrame, w);
    evalArbitrate(s.imageIndex, a.imageIndex, w);
    if (w > 0.5)
        evalArbitrate(s.bezierHandleMode, a.bezierHandleMode, w);
    // Strokes appended during the loop are found by the later ones, so a repeated id in the addend
    // adds into its first record. The pointer is looked up afresh for each stroke because
    // push_back may relocate the list.
    for (auto& k : a.strokes) {
        MorphStrokeDelta* into = nullptr;
        for (MorphStrokeDelta& existing : s.strokes)
            if (existing.id == k.id) {
                into = &existing;
                break;
            }
        if (!into) {
            // With Move set, k is spent after this line and must not be read again, which the
            // continue ensures.
            s.strokes.push_back(evalAdoptStroke(evalTake<Move>(k), w));
            continue;
        }
        evalAccumulateStroke(*into, k, w);
    }
}

// Same scheme one level up: fields add, the segment order is arbitrated at any weight, and
// segments are matched by id, with missing ones adopted whole.
template <bool Move, typename FigureDelta>
void evalAccumulateFigure(MorphFigureDelta& s, FigureDelta& a, double w)
{
    s.location += a.location;
    s.scale += a.scale;
    s.rotation += a.rotation;
    s.thickness += a.thickness;
    s.wobble += a.wobble;
    s.textStrokeWidth += a.textStrokeWidth;
    evalAddColor(s.strokeColor, a.strokeColor);
    evalAddColor(s.fillColor, a.fillColor);
    evalAddColor(s.textStrokeColor, a.textStrokeColor);
    morphGradientDeltaAccumulate(s.fillGradient, a.fillGradient);
    morphGradientDeltaAccumulate(s.textStrokeGradient, a.textStrokeGradient);
    morphGradientDeltaAccumulate(s.textGradient, a.textGradient);
    evalArbitrate(s.segmentOrder, a.segmentOrder, w);
    for (auto& seg : a.segments) {
        MorphSegmentDelta* into = nullptr;
        for (MorphSegmentDelta& existing : s.segments)
            if (existing.id == seg.id) {
                into = &existing;
                break;
            }
        if (!into) {
            s.segments.push_back(evalAdoptSegment(evalTake<Move>(seg), w));
            continue;
        }
        evalAccumulateSegment<Move>(*into, seg, w);
    }
}

// ---- channels ---------------------------------------------------------------------------------

double evalRest(const MorphChannel& channel)
{
    return channel.restPosition();
}

// The farthest the slider can get from rest. With a rest of 0 and a range of -20 to 100 it is 100;
// it is 0 only when both ends coincide with the rest, and evalContribution then drops the channel.
double evalSpan(const MorphChannel& channel)
{
    const double rest = evalRest(channel);
    return std::max(std::fabs(channel.minimum - rest), std::fabs(channel.maximum - rest));
}

// What a channel evaluates to: one of its stops' targets as it stands, or a blend of two.
struct EvaluatedChannel
{
    // When set, the target is borrowed from the channel's stops or the static empty target and
    // blended stays unused. The channel must outlive this object and its stops must not change
    // meanwhile.
    const MorphTarget* stop = nullptr;
    MorphTarget blended;

    const MorphTarget& target() const { return stop ? *stop : blended; }
};

// Builds a sorted list of positions, adds the rest position as an empty target if no stop covers
// it, and then looks up the value. With rest 0 and stops at 50 and 100, a value of 25 lies between
// the empty target and the stop at 50, giving half of that stop's change.
EvaluatedChannel evalChannel(const MorphChannel& channel, double value)
{
    EvaluatedChannel out;
    if (channel.stops.empty()) {
        out.stop = &evalEmptyTarget();
        return out;
    }
    struct Entry
    {
        double position;
        const MorphTarget* target;
    };
    // Holds pointers, so sorting moves no targets and the channel's stops keep their stored order.
    std::vector<Entry> entries;
    entries.reserve(channel.stops.size() + 1);
    for (const MorphStop& stop : channel.stops)
        entries.push_back({stop.position, &stop.target});
    const double rest = evalRest(channel);
    const bool restHasStop =
        std::any_of(channel.stops.begin(), channel.stops.end(), [rest](const MorphStop& s) {
            return std::fabs(s.position - rest) < kEvalStopTolerance;
        });
    // A stop already at the rest position takes its place. A second entry there would put an empty
    // target beside it and make the result near rest depend on which of the two was met first.
    if (!restHasStop)
        entries.push_back({rest, &evalEmptyTarget()});
    // Stops may be stored in any order. The stable sort keeps those at equal positions in stored
    // order, so the outcome is repeatable.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.position < b.position; });

    // Written out instead of std::clamp, which is undefined when the minimum exceeds the maximum.
    // A NaN value fails both comparisons and ends up at channel.maximum.
    const double x = value < channel.minimum ? channel.minimum : std::min(channel.maximum, value);
    if (x <= entries.front().position + kEvalStopTolerance) {
        out.stop = entries.front().target;
        return out;
    }
    // A list with a single entry always returns from one of these two end tests, so the code below
    // has at least two entries to work with.
    if (x >= entries.back().position - kEvalStopTolerance) {
        out.stop = entries.back().target;
        return out;
    }
    // Positions match within the tolerance: a value that close to a stop between the ends is at
    // that stop, as it is at the ends.
    for (const Entry& entry : entries) {
        // Returning the stop itself brings its discrete choices along whole and avoids building a
        // blend that would differ from it only by rounding.
        if (std::fabs(entry.position - x) < kEvalStopTolerance) {
            out.stop = entry.target;
            return out;
        }
    }
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const Entry& lo = entries[i];
        const Entry& hi = entries[i + 1];
        if (!(lo.position <= x && x <= hi.position))
            continue;
        const double gap = hi.position - lo.position;
        // The fraction of the way from lo to hi: entries at 0 and 50 with x at 20 give 0.4. The
        // gap test keeps the division away from zero.
        const double t = gap < kEvalStopTolerance ? 0.0 : (x - lo.position) / gap;
        out.blended = morphTargetLerp(*lo.target, *hi.target, t);
        return out;
    }
    out.stop = &evalEmptyTarget();
    return out;
}

// The weight a channel enters with, or 0 when it does not contribute.
double evalContribution(const MorphChannel& channel, const MorphWeightMap& weights, double& value)
{
    // value is written only once the channel has stops, a weight under its name and room to move.
    // Callers must read it only when the result is above 0.
    if (channel.stops.empty())
        return 0.0;
    const auto found = weights.find(channel.name);
    if (found == weights.end())
        return 0.0;
    if (evalSpan(channel) < kEvalZero)
        return 0.0;
    value = found->second;
    const double a = morphChannelActivation(channel, value);
    // Capped at 1 so that no channel enters arbitration above another that is fully on. An
    // activation of NaN fails the comparison and counts as 0.
    return a > kEvalZero ? std::min(1.0, a) : 0.0;
}

} // namespace

// Stops pair by index and the longer list sets the count. If only b has a third stop at position
// 0.4, that stop stands at 0.2 when t is 0.5.
MorphGradientDelta morphGradientDeltaLerp(const MorphGradientDelta& a, const MorphGradientDelta& b,
                                          double t)
{
    MorphGradientDelta g;
    g.angle = evalMix(a.angle, b.angle, t);
    const std::size_t n = std::max(a.stops.size(), b.stops.size());
    g.stops.resize(n);
    const MorphGradientStopDelta zero;
    for (std::size_t i = 0; i < n; ++i) {
        const MorphGradientStopDelta& x = i < a.stops.size() ? a.stops[i] : zero;
        const MorphGradientStopDelta& y = i < b.stops.size() ? b.stops[i] : zero;
        g.stops[i].position = evalMix(x.position, y.position, t);
        g.stops[i].color = evalMixColor(x.color, y.color, t);
    }
    return g;
}

std::vector<MorphCubicDelta> morphCubicDeltasLerp(const std::vector<MorphCubicDelta>& a,
                                                  const std::vector<MorphCubicDelta>& b, double t)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::vector<MorphCubicDelta> out;
    out.reserve(std::max(a.size(), b.size()));
    for (std::size_t i = 0; i < common; ++i)
        out.push_back(evalMixCubic(a[i], b[i], t));
    // At most one of the two loops below runs. With 3 entries in a and 5 in b, the first 3 blend
    // in pairs and the last 2 grow from zero; the result has 5 entries even at t = 0.
    const MorphCubicDelta zero;
    for (std::size_t i = common; i < a.size(); ++i)
        out.push_back(evalMixCubic(a[i], zero, t));
    for (std::size_t i = common; i < b.size(); ++i)
        out.push_back(evalMixCubic(zero, b[i], t));
    return out;
}

MorphStrokeDelta morphStrokeDeltaLerp(const MorphStrokeDelta& a, const MorphStrokeDelta& b,
                                      double t)
{
    MorphStrokeDelta k;
    k.id = !a.id.isEmpty() ? a.id : b.id;
    // Taken whole from one side, as a blended count would match neither recording. A value below 1
    // counts as not recorded.
    k.cubicCount = a.cubicCount >= 1 ? a.cubicCount : b.cubicCount;
    k.cubics = morphCubicDeltasLerp(a.cubics, b.cubics, t);
    const std::size_t holes = std::max(a.holes.size(), b.holes.size());
    k.holes.resize(holes);
    for (std::size_t h = 0; h < holes; ++h)
        k.holes[h] = morphCubicDeltasLerp(h < a.holes.size() ? a.holes[h] : evalNoCubics(),
                                          h < b.holes.size() ? b.holes[h] : evalNoCubics(), t);
    k.thickness = evalMix(a.thickness, b.thickness, t);
    k.color = evalMixColor(a.color, b.color, t);
    k.fillGradient = morphGradientDeltaLerp(a.fillGradient, b.fillGradient, t);
    // The flags of a stand up to t = 0.49 and those of b from 0.5 on. The side picked is final: if
    // b has no value for a flag, the flag is empty from there.
    const bool half = t >= 0.5;
    k.filled = evalPick(a.filled, b.filled, half);
    k.closed = evalPick(a.closed, b.closed, half);
    k.joinStyle = evalPick(a.joinStyle, b.joinStyle, half);
    k.fillPaintMode = evalPick(a.fillPaintMode, b.fillPaintMode, half);
    return k;
}

MorphSegmentDelta morphSegmentDeltaLerp(const MorphSegmentDelta& a, const MorphSegmentDelta& b,
                                        double t)
{
    MorphSegmentDelta s;
    s.id = a.id >= 0 ? a.id : b.id;
    s.location = evalMixPoint(a.location, b.location, t);
    s.length = evalMix(a.length, b.length, t);
    s.angle = evalMix(a.angle, b.angle, t);
    s.thickness = evalMix(a.thickness, b.thickness, t);
    s.ratio = evalMix(a.ratio, b.ratio, t);
    s.curve = evalMix(a.curve, b.curve, t);
    s.rubberBend = evalMix(a.rubberBend, b.rubberBend, t);
    s.bezierCp1 = evalMixPoint(a.bezierCp1, b.bezierCp1, t);
    s.bezierCp2 = evalMixPoint(a.bezierCp2, b.bezierCp2, t);
    s.bezierHandleMode = evalPick(a.bezierHandleMode, b.bezierHandleMode, t >= 0.5);
    s.taperStart = evalMix(a.taperStart, b.taperStart, t);
    s.taperMiddle = evalMix(a.taperMiddle, b.taperMiddle, t);
    s.taperEnd = evalMix(a.taperEnd, b.taperEnd, t);
    s.strokeColor = evalMixColor(a.strokeColor, b.strokeColor, t);
    s.fillColor = evalMixColor(a.fillColor, b.fillColor, t);
    s.strokeGradient = morphGradientDeltaLerp(a.strokeGradient, b.strokeGradient, t);
    s.imageStartPoint = evalMixPoint(a.imageStartPoint, b.imageStartPoint, t);
    s.imageEndPoint = evalMixPoint(a.imageEndPoint, b.imageEndPoint, t);
    s.strokes = evalPairAndBlend(a.strokes, b.strokes, evalZeroStroke(), evalFindStroke,
                                 [t](const MorphStrokeDelta& x, const MorphStrokeDelta& y) {
                                     return morphStrokeDeltaLerp(x, y, t);
                                 });
    // Orders, frames and images cannot be half applied, so they wait until the blend has
    // practically arrived. Coming from an empty target, the picked choice has no value until t
    // reaches 0.9999, and until then this segment has no say in the arbitration over them.
    const bool late = t >= kEvalLateSwitch;
    s.strokeOrder = evalPick(a.strokeOrder, b.strokeOrder, late);
    s.groupFrame = evalPick(a.groupFrame, b.groupFrame, late);
    s.imageIndex = evalPick(a.imageIndex, b.imageIndex, late);
    return s;
}

MorphFigureDelta morphFigureDeltaLerp(const MorphFigureDelta& a, const MorphFigureDelta& b,
                                      double t)
{
    MorphFigureDelta f;
    f.id = a.id >= 0 ? a.id : b.id;
    f.location = evalMixPoint(a.location, b.location, t);
    f.scale = evalMix(a.scale, b.scale, t);
    f.rotation = evalMix(a.rotation, b.rotation, t);
    f.thickness = evalMix(a.thickness, b.thickness, t);
    f.wobble = evalMix(a.wobble, b.wobble, t);
    f.strokeColor = evalMixColor(a.strokeColor, b.strokeColor, t);
    f.fillColor = evalMixColor(a.fillColor, b.fillColor, t);
    f.fillGradient = morphGradientDeltaLerp(a.fillGradient, b.fillGradient, t);
    f.textStrokeColor = evalMixColor(a.textStrokeColor, b.textStrokeColor, t);
    f.textStrokeGradient = morphGradientDeltaLerp(a.textStrokeGradient, b.textStrokeGradient, t);
    f.textGradient = morphGradientDeltaLerp(a.textGradient, b.textGradient, t);
    f.textStrokeWidth = evalMix(a.textStrokeWidth, b.textStrokeWidth, t);
    // The search function is named with its template argument because the Find parameter cannot be
    // deduced from a bare template name.
    f.segments =
        evalPairAndBlend(a.segments, b.segments, evalZeroSegment(), evalFindInt<MorphSegmentDelta>,
                         [t](const MorphSegmentDelta& x, const MorphSegmentDelta& y) {
                             return morphSegmentDeltaLerp(x, y, t);
                         });
    f.segmentOrder = evalPick(a.segmentOrder, b.segmentOrder, t >= kEvalLateSwitch);
    return f;
}

// The top of the recursion: a figure found only in b, with a rotation of 10, has 3 at t = 0.3, and
// its segments and strokes grow from zero in the same way.
MorphTarget morphTargetLerp(const MorphTarget& a, const MorphTarget& b, double t)
{
    MorphTarget out;
    out.figures =
        evalPairAndBlend(a.figures, b.figures, evalZeroFigure(), evalFindInt<MorphFigureDelta>,
                         [t](const MorphFigureDelta& x, const MorphFigureDelta& y) {
                             return morphFigureDeltaLerp(x, y, t);
                         });
    out.figureOrder = evalPick(a.figureOrder, b.figureOrder, t >= kEvalLateSwitch);
    return out;
}

void morphGradientDeltaAccumulate(MorphGradientDelta& sum, const MorphGradientDelta& addend)
{
    sum.angle += addend.angle;
    if (sum.stops.size() < addend.stops.size())
        sum.stops.resize(addend.stops.size());
    for (std::size_t i = 0; i < addend.stops.size(); ++i) {
        sum.stops[i].position += addend.stops[i].position;
        evalAddColor(sum.stops[i].color, addend.stops[i].color);
    }
}

namespace {

template <bool Move, typename Target>
void evalAccumulateTarget(MorphTarget& sum, Target& addend, double weight)
{
    for (auto& f : addend.figures) {
        MorphFigureDelta* into = nullptr;
        for (MorphFigureDelta& existing : sum.figures)
            if (existing.id == f.id) {
                into = &existing;
                break;
            }
        if (!into) {
            // A missing figure starts as a copy of the zero record and is then added to like one
            // already there, which also merges repeated segment ids. The pointer holds only until
            // the next emplace_back, so it is looked up again for each figure.
            into = &sum.figures.emplace_back(evalZeroFigure());
            into->id = f.id;
        }
        evalAccumulateFigure<Move>(*into, f, weight);
    }
    evalArbitrate(sum.figureOrder, addend.figureOrder, weight);
}

} // namespace

void morphTargetAccumulate(MorphTarget& sum, const MorphTarget& addend, double weight)
{
    // The copying variant, since the caller's addend is const and must come out unchanged.
    evalAccumulateTarget<false>(sum, addend, weight);
}

MorphTarget morphEvaluateChannel(const MorphChannel& channel, double value)
{
    EvaluatedChannel evaluated = evalChannel(channel, value);
    if (evaluated.stop)
        return *evaluated.stop;
    // The explicit move is needed: returning a member of a local object would otherwise copy it.
    return std::move(evaluated.blended);
}

// Channels add up independently: moving one figure by 4 and by 6 moves it by 10, whatever their
// weights. If the weights are 0.3 and 0.8 and both set an order, the second one's is used. The
// channel order matters for ties and for colour sums that reach the int32 limits. With no
// contributing channel the result is an empty target.
MorphTarget morphResolveFrameTarget(const Frame& frame, const MorphWeightMap& weights)
{
    MorphTarget result;
    for (const MorphChannel& channel : frame.morphChannels) {
        double value = 0.0;
        const double weight = evalContribution(channel, weights, value);
        if (weight <= 0.0)
            continue;
        EvaluatedChannel evaluated = evalChannel(channel, value);
        // A stop's own target is read where it is stored; a blend was made for this sum alone,
        // so the records the sum lacks are moved into it rather than copied.
        if (evaluated.stop)
            evalAccumulateTarget<false>(result, *evaluated.stop, weight);
        else
            evalAccumulateTarget<true>(result, evaluated.blended, weight);
    }
    return result;
}

// Uses the same test as morphResolveFrameTarget, so both agree on which channels take part. True
// means that a channel is active, not that its change differs from zero.
bool morphFrameHasActiveChannel(const Frame& frame, const MorphWeightMap& weights)
{
    if (frame.morphChannels.empty() || weights.empty())
        return false;
    for (const MorphChannel& channel : frame.morphChannels) {
        double value = 0.0;
        if (evalContribution(channel, weights, value) > 0.0)
            return true;
    }
    return false;
}
