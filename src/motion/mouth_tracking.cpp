/*
 * Derives a mouth pose from lip contours and face blendshape scores. The tracked path compares
 * both with resting baselines kept in the MotionFilter and then smooths the result, so the same
 * filter has to be passed frame after frame. The signal-only path shares the score formulas but
 * keeps no state and does no smoothing. A separate check decides from a binding and the segment's
 * mouth setup whether controller input owns the mouth.
 */
#include "motion/mouth_tracking.h"

#include "motion/motion_binding.h"
#include "motion/motion_drive.h"
#include "motion/motion_drive_context.h"
#include "motion/pose_sample.h"

#include <algorithm>
#include <cmath>

namespace {

// Normalized contours are measured in these units, and so are the gap and corner thresholds
// further down.
constexpr double kMouthFrameWidth = 72.0;
constexpr double kMouthFrameHalfHeight = 32.0;

double mouthContourHeight(const std::vector<QPointF>& points)
{
    if (points.empty())
        return 0.0;
    double low = points.front().y();
    double high = low;
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    return high - low;
}

double clampUnit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Corners below the middle of the upper lip give a positive value.
double mouthCornerDrop(const std::vector<QPointF>& inner)
{
    // Points 0 and n / 2 are the corners and n / 4 is the middle of the upper lip, with y growing
    // downward. Corners at 2 and 4 with the lip at -1 give 3 - (-1) = 4. The contour must not be
    // empty; the callers require 16 points.
    const std::size_t n = inner.size();
    return (inner[0].y() + inner[n / 2].y()) / 2.0 - inner[n / 4].y();
}

// Steps 2 and 3 of the cartoon mouth: the inner-lip gap against the resting gap.
double mouthContourOpening(const std::vector<QPointF>& outerNorm,
                           const std::vector<QPointF>& innerNorm, MotionFilter& filter)
{
    double gap = 0.0;
    const double innerHeight = innerNorm.size() >= 8 ? mouthContourHeight(innerNorm) : 0.0;
    // An inner contour less than one unit tall is not used as the gap; 15% of the outer height
    // stands in for it.
    if (innerNorm.size() >= 8 && innerHeight >= 1.0)
        gap = innerHeight;
    else if (outerNorm.size() >= 3)
        gap = 0.15 * mouthContourHeight(outerNorm);
    gap = std::max(gap, 0.0);
    if (!filter.mouthOpenBaselineSeen) {
        // Starting high lets the baseline fall to the real resting gap: with a gap of 3 it goes 9,
        // 6, 4.5, and the opening reads 0 meanwhile.
        filter.mouthOpenBaseline = 9.0;
        filter.mouthOpenBaselineSeen = true;
    }
    // The baseline moves before the opening is measured. Base 3 and gap 6 give base 3.24 and an
    // opening of 0.46. A gap 3.5 or more above the base leaves it alone, so a mouth held wide open
    // is not learned as rest.
    double& base = filter.mouthOpenBaseline;
    if (gap < base)
        base += (gap - base) * 0.5;
    else if (gap - base < 3.5)
        base += (gap - base) * 0.08;
    return clampUnit((gap - base) / 6.0);
}

// The terms both pose paths share. `smile` is left unclamped because the callers subtract the
// frown first and clamp afterwards.
struct MouthTerms
{
    double frownTerm = 0.0; // F
    double smile = 0.0;     // S before the corner droop
    double lean = 0.0;
    double open = 0.0;  // O
    double width = 0.0; // Ws
    double round = 0.0; // R
};

MouthTerms mouthBlendshapeTerms(const MouthSignals& s, double frown)
{
    MouthTerms t;
    t.frownTerm = clampUnit((frown - 0.02) * 6.0);
    t.smile = double(s.mouthSmile) * 1.7;
    t.lean = std::clamp((double(s.mouthSmileLeft) - double(s.mouthSmileRight)) * 1.7, -1.0, 1.0);
    // Closing works against the jaw: jawOpen 0.5 with mouthClose 0.1 gives w = 0.475 and an
    // opening of about 0.74.
    const double w = double(s.jawOpen) * 1.15 + double(s.mouthLower) * 0.12 - double(s.mouthClose);
    t.open = clampUnit((w - 0.07) / 0.55);
    t.width = clampUnit((double(s.mouthStretch) - 0.05) / 0.18);
    t.round = std::max(double(s.mouthPucker), double(s.mouthFunnel));
    return t;
}

void mouthPressAndBite(const MouthSignals& s, double open, double& press, double& bite)
{
    // Press and bite fade as the mouth opens: halved at 0.2 and gone from 0.4.
    const double damp = clampUnit(1.0 - 2.5 * open);
    press = clampUnit((double(s.mouthPress) - 0.15) * 2.5) * damp;
    bite = clampUnit((double(s.mouthRollLower) - 0.2) * 2.5) * damp;
}

// Moves a resting baseline toward `value`: fast toward a smaller one, slowly toward a slightly
// larger one and slower still toward a much larger one.
template <typename T> void adaptMouthBaseline(T& base, double value, double near, double slow)
{
    const double diff = value - double(base);
    const double rate = diff < 0.0 ? 0.05 : (diff < near ? 0.02 : slow);
    base = T(double(base) + diff * rate);
}

} // namespace

// Centres the contours, turns the corner line level and scales them to the mouth frame. The
// outputs are cleared before the inputs are read, so they must not be the same vectors. On failure
// both stay empty and `scale` keeps its value.
bool normalizeMouthContour(const std::vector<QPointF>& outer, const std::vector<QPointF>& inner,
                           std::vector<QPointF>& outerOut, std::vector<QPointF>& innerOut,
                           double* scale)
{
    outerOut.clear();
    innerOut.clear();
    const std::size_t n = outer.size();
    if (n < 8)
        return false;
    QPointF centre(0.0, 0.0);
    for (const QPointF& p : outer)
        centre += p;
    centre /= double(n);
    const QPointF d = outer[n / 2] - outer[0];
    double w = std::hypot(d.x(), d.y());
    // Written as a negation so that a NaN distance fails as well.
    if (!(w >= 1e-4))
        return false;
    // `scale` is a reference width carried between calls: it jumps to a larger width at once and
    // shrinks by 2% of the difference. At 100, a mouth 60 wide makes it 99.2 and comes out 43.5
    // units wide, so a pucker stays visibly narrow instead of being stretched to 72.
    if (scale) {
        if (*scale < w)
            *scale = w;
        else
            *scale += (w - *scale) * 0.02;
        if (*scale > 1e-4)
            w = *scale;
    }
    const double theta = std::atan2(d.y(), d.x());
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = kMouthFrameWidth / w;
    const auto map = [&](const QPointF& p) {
        const double x = p.x() - centre.x();
        const double y = p.y() - centre.y();
        return QPointF((x * c + y * s) * k, (-x * s + y * c) * k);
    };
    outerOut.reserve(n);
    for (const QPointF& p : outer)
        outerOut.push_back(map(p));
    // A shorter inner contour leaves `innerOut` empty while the call still succeeds, so users
    // check its size.
    if (inner.size() >= 8) {
        innerOut.reserve(inner.size());
        for (const QPointF& p : inner)
            innerOut.push_back(map(p));
    }
    double m = 0.0;
    for (const QPointF& p : outerOut)
        m = std::max(m, std::abs(p.y()));
    // Only the height is squeezed, and the inner lip takes the outer lip's factor so that their
    // proportion holds: with m = 40, an inner y of 20 becomes 16.
    if (m > kMouthFrameHalfHeight) {
        // Multiplied before dividing, so that the extreme point lands on exactly +-32.
        for (QPointF& p : outerOut)
            p.setY(p.y() * kMouthFrameHalfHeight / m);
        for (QPointF& p : innerOut)
            p.setY(p.y() * kMouthFrameHalfHeight / m);
    }
    return true;
}

void mouthSignalsFromBlendshapes(MouthSignals& s, const PoseSample& sample)
{
    const auto score = [&](const char* name) { return blendshapeScore(sample, name); };
    s.jawOpen = score("jawOpen");
    s.mouthSmileLeft = score("mouthSmileLeft");
    s.mouthSmileRight = score("mouthSmileRight");
    s.mouthSmile = std::max(s.mouthSmileLeft, s.mouthSmileRight);
    s.mouthFrown = std::max(score("mouthFrownLeft"), score("mouthFrownRight"));
    s.mouthStretch = std::max(score("mouthStretchLeft"), score("mouthStretchRight"));
    s.mouthFunnel = score("mouthFunnel");
    s.mouthPucker = score("mouthPucker");
    s.mouthPress = std::max(score("mouthPressLeft"), score("mouthPressRight"));
    // Needs mouthPress from the line before; a pressed mouth therefore counts as closed and lowers
    // the opening.
    s.mouthClose = std::max(score("mouthClose"), s.mouthPress);
    s.mouthLower = std::max(score("mouthLowerDownLeft"), score("mouthLowerDownRight"));
    s.tongueOut = score("tongueOut");
    s.mouthRollLower = score("mouthRollLower");
}

void readMouthSignals(MouthSignals& s, const PoseSample& sample, MotionFilter& filter)
{
    mouthSignalsFromBlendshapes(s, sample);
    const std::pair<const char*, float> values[] = {
        {"jawOpen", s.jawOpen},
        {"mouthSmile", s.mouthSmile},
        {"mouthSmileLeft", s.mouthSmileLeft},
        {"mouthSmileRight", s.mouthSmileRight},
        {"mouthFrown", s.mouthFrown},
        {"mouthStretch", s.mouthStretch},
        {"mouthFunnel", s.mouthFunnel},
        {"mouthPucker", s.mouthPucker},
        {"mouthClose", s.mouthClose},
        {"mouthLower", s.mouthLower},
        {"tongueOut", s.tongueOut},
        {"mouthPress", s.mouthPress},
        {"mouthRollLower", s.mouthRollLower},
    };
    // The channels receive the raw scores, before any baseline or smoothing.
    for (const auto& [name, value] : values)
        filter.channels[QString::fromLatin1(name)] = value;
}

MouthPose trackCartoonMouth(const PoseSample& sample, const std::vector<QPointF>& outerNorm,
                            const std::vector<QPointF>& innerNorm, MotionFilter& filter,
                            double alpha)
{
    MouthSignals s;
    readMouthSignals(s, sample, filter);
    const double u = mouthContourOpening(outerNorm, innerNorm, filter);
    // The droop and frown baselines adapt only in this state, so a smile or an open mouth does not
    // shift them.
    const bool resting = s.mouthSmile < 0.2f && u < 0.3;

    // Corner droop against the resting corners.
    double f = 0.0;
    if (innerNorm.size() >= 16) {
        const double v = mouthCornerDrop(innerNorm);
        if (!filter.mouthShapeBaselineSeen) {
            filter.mouthShapeBaseline = v;
            filter.mouthShapeBaselineSeen = true;
        }
        if (resting)
            adaptMouthBaseline(filter.mouthShapeBaseline, v, 1.5, 0.004);
        // One unit of droop is ignored and six count in full, fading as the mouth opens. With v 4
        // above the baseline and u = 0.2 this is 0.6 * 0.7 = 0.42.
        f = clampUnit((v - filter.mouthShapeBaseline - 1.0) / 5.0) * clampUnit(1.0 - 1.5 * u);
    }

    // Frown against the resting frown.
    if (!filter.mouthFrownBaselineSeen) {
        filter.mouthFrownBaseline = s.mouthFrown;
        filter.mouthFrownBaselineSeen = true;
    }
    if (resting)
        adaptMouthBaseline(filter.mouthFrownBaseline, double(s.mouthFrown), 0.05, 0.004);
    const double frown = std::max(0.0, double(s.mouthFrown) - double(filter.mouthFrownBaseline));

    const MouthTerms t = mouthBlendshapeTerms(s, frown);
    // The stronger of the two frown measures counts, not their sum, since both can see the same
    // frown.
    double smile = std::clamp(t.smile - std::max(f, t.frownTerm), -1.0, 1.0);

    // Contour width against the resting width.
    double e = 0.0;
    // Widths come from contours other than the normalized ones, where a widening mouth would be
    // scaled back to 72.
    const std::vector<QPointF>& lips =
        filter.lipsOuter.size() >= 8 ? filter.lipsOuter : sample.outerLips;
    if (lips.size() >= 8) {
        const QPointF d = lips[lips.size() / 2] - lips[0];
        const double g = std::hypot(d.x(), d.y());
        if (g >= 1e-4) {
            if (!filter.mouthWidthBaselineSeen) {
                filter.mouthWidthBaseline = g;
                filter.mouthWidthBaselineSeen = true;
            }
            // The baseline starts at a width of at least 1e-4 and moves only toward such widths,
            // which keeps the division below away from zero.
            double& h = filter.mouthWidthBaseline;
            if (s.mouthSmile < 0.25f && u < 0.3 && s.mouthStretch < 0.08f)
                h += (g - h) * (g < h ? 0.05 : 0.004);
            // Against a resting width of 100, a width of 117 gives (0.17 - 0.06) / 0.22 = 0.5.
            e = clampUnit(((g - h) / h - 0.06) / 0.22);
        }
    }

    const double wide = std::max(e, t.width);
    const double open = std::max(t.open, u);
    // A wide mouth counts as a full smile only if its corners rise, so that a sideways stretch is
    // not taken for one. With `wide` 0.8 and corners 3.4 units above rest, the smile is multiplied
    // by max(0.5, 0.2) = 0.5.
    if (smile > 0.0 && wide > 0.0 && filter.mouthShapeBaselineSeen && innerNorm.size() >= 16) {
        const double v = mouthCornerDrop(innerNorm);
        smile *= std::max(clampUnit((filter.mouthShapeBaseline - v - 1.8) / 3.2), 1.0 - wide);
    }
    double press = 0.0;
    double bite = 0.0;
    mouthPressAndBite(s, open, press, bite);
    const double round = clampUnit(t.round * 1.8);
    const double tongue = clampUnit(double(s.tongueOut) * 2.0);

    MouthPose pose;
    const auto smooth = [&](const char* name, double value) {
        return double(smoothMotionSignal(filter, QString::fromLatin1(name), float(value), alpha));
    };
    pose.open = smooth("cartoonOpen", open);
    pose.smile = smooth("cartoonSmile", smile);
    pose.round = smooth("cartoonRound", round);
    pose.smirk = smooth("cartoonLean", t.lean);
    pose.tongue = smooth("cartoonTongue", tongue);
    pose.press = smooth("cartoonPress", press);
    pose.lowerLip = smooth("cartoonBite", bite);
    pose.wide = smooth("cartoonWide", wide);
    return pose;
}

void mouthPoseFromSignals(MouthPose& pose, const MouthSignals& s, float openFloor, float frownFloor)
{
    // With no baseline here, the raw frown score is used, and a face that frowns at rest shows it
    // in the pose.
    const MouthTerms t = mouthBlendshapeTerms(s, double(s.mouthFrown));
    pose.open = std::max(double(openFloor), t.open);
    pose.smile = std::clamp(t.smile - std::max(double(frownFloor), t.frownTerm), -1.0, 1.0);
    pose.round = clampUnit(t.round * 1.8);
    pose.smirk = t.lean;
    pose.tongue = clampUnit(double(s.tongueOut) * 2.0);
    // Must follow the assignment of `pose.open`: the floor also damps press and bite, so an
    // `openFloor` of 0.4 removes both.
    mouthPressAndBite(s, pose.open, pose.press, pose.lowerLip);
    pose.wide = t.width;
}

MouthPose cameraMouthPose(const PoseSample& sample, float openFloor)
{
    MouthSignals s;
    mouthSignalsFromBlendshapes(s, sample);
    MouthPose pose;
    mouthPoseFromSignals(pose, s, openFloor, 0.0f);
    return pose;
}

float generatedMouthOpen(const std::vector<QPointF>& outerNorm,
                         const std::vector<QPointF>& innerNorm, MotionFilter& filter)
{
    // Each call moves the opening baseline in `filter`, which trackCartoonMouth also uses; calling
    // both for one frame adapts it twice.
    return float(mouthContourOpening(outerNorm, innerNorm, filter));
}

bool mouthOwnedByController(const MotionBinding& binding, const Figure& figure)
{
    if (binding.mouth < 0)
        return false;
    const MouthSetup setup =
        installedMotionDriveContext().mouthSetupForSegment(figure, binding.mouth);
    // An open button decides alone for an open/closed cue set, and together with lip tracking it
    // defers to `mouthOpenClosed`. Without either it falls through to the other inputs. Lip
    // tracking without an open button keeps the mouth from the controller.
    if (binding.mouthOpenButton != 0) {
        if (setup.configured && setup.kind == MouthSetupKind::Cues &&
            setup.shapeSet == MouthShapeSet::OpenClosed)
            return true;
        if (binding.mouthLips)
            return binding.mouthOpenClosed;
    } else if (binding.mouthLips) {
        return false;
    }
    const bool buttons = std::any_of(binding.mouthButtons.begin(), binding.mouthButtons.end(),
                                     [](const MotionMouthButton& b) { return b.pad != 0; });
    const bool keys = !binding.mouthKeys.empty();
    const bool frameKeys = !binding.frameKeys.empty();
    if (!buttons && !keys && !frameKeys)
        return false;
    // A morph with a channel is owned through buttons or keys, so frame keys alone give false;
    // without a channel only frame keys count.
    if (setup.configured && setup.kind == MouthSetupKind::Morph) {
        if (!setup.morphChannel.isEmpty())
            return buttons || keys;
        return frameKeys;
    }
    return frameKeys;
}
