/*
 * Recognizes arm poses in body landmarks and solves limb angles for a figure. The pose tests work
 * in image pixels, scaled by shoulder width so that distance from the camera matters little; the
 * record gesture adds a hold time whose state belongs to the caller. The chain functions share one
 * map of absolute headings: chainEndPoint reads it to place a joint, and solveTwoBoneChain reads
 * it for the current pose and writes its result back. Ancestors' angles must therefore be in the
 * map before a limb that hangs from them is solved.
 */
#include "motion/motion_gestures.h"

#include "model/figure.h"
#include "motion/motion_drive.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

bool gestureLandmarksSeen(const PoseSample& sample, std::initializer_list<int> indices)
{
    for (int index : indices) {
        if (sample.landmarks[index].visibility < 0.35f)
            return false;
    }
    return true;
}

// Scales x and y by the image size so that distances mean the same on both axes. An unknown size
// falls back to 1, leaving the landmark values unscaled.
QPointF gesturePixel(const PoseSample& sample, int index)
{
    const double width = sample.imageWidth > 0 ? sample.imageWidth : 1.0;
    const double height = sample.imageHeight > 0 ? sample.imageHeight : 1.0;
    return {sample.landmarks[index].x * width, sample.landmarks[index].y * height};
}

double gestureDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// An arm raised above the head line: wrist over the line, elbow over the shoulder, the wrist well
// above the shoulder and not far out to the side.
bool armRaised(const QPointF& shoulder, const QPointF& elbow, const QPointF& wrist, double headLine,
               double shoulderWidth)
{
    // Image y grows downward, so a positive rise means the wrist is above the shoulder. With
    // shoulders 100 pixels apart the rise must exceed 90, and a rise of 100 allows just under 125
    // pixels sideways.
    const double rise = shoulder.y() - wrist.y();
    return wrist.y() < headLine && elbow.y() < shoulder.y() && rise > 0.9 * shoulderWidth &&
           rise * 1.25 > std::abs(wrist.x() - shoulder.x());
}

// An arm stretched out level to its own side of the body centre `c`.
bool armOut(const QPointF& shoulder, const QPointF& elbow, const QPointF& wrist, double c, double d)
{
    // The sign tells which side of the centre the shoulder is on; a product of 0 or less means the
    // wrist or elbow is on the centre line or across it.
    const double side = shoulder.x() - c;
    if (side * (wrist.x() - c) <= 0.0 || side * (elbow.x() - c) <= 0.0)
        return false;
    const double shoulderOut = std::abs(side);
    const double wristOut = std::abs(wrist.x() - c);
    const double elbowOut = std::abs(elbow.x() - c);
    // With d = 100 and the shoulder 50 from the centre, the wrist must be at least 105 out and the
    // elbow at least 65, with the wrist less than 45 above or below the shoulder.
    return wristOut >= shoulderOut + 0.55 * d && elbowOut >= shoulderOut + 0.15 * d &&
           elbowOut <= wristOut + 0.2 * d && std::abs(wrist.y() - shoulder.y()) < 0.45 * d &&
           std::abs(elbow.y() - shoulder.y()) < 0.55 * d;
}

// Holds when exactly one arm is raised and the other is stretched out level. Either arm may play
// either part.
bool recordGestureHolds(const PoseSample& sample)
{
    if (!sample.poseValid || !gestureLandmarksSeen(sample, {0, 11, 12, 13, 14, 15, 16}))
        return false;
    const QPointF nose = gesturePixel(sample, 0);
    const QPointF ls = gesturePixel(sample, 11), rs = gesturePixel(sample, 12);
    const QPointF le = gesturePixel(sample, 13), re = gesturePixel(sample, 14);
    const QPointF lw = gesturePixel(sample, 15), rw = gesturePixel(sample, 16);
    // The floor of 1 pixel keeps the thresholds above zero when the shoulders coincide, as in a
    // side view.
    const double d = std::max(1.0, gestureDistance(ls, rs));
    const double headLine = nose.y() - 0.15 * d;
    const double c = (ls.x() + rs.x()) / 2.0;
    const bool leftUp = armRaised(ls, le, lw, headLine, d);
    const bool rightUp = armRaised(rs, re, rw, headLine, d);
    if (leftUp == rightUp)
        return false;
    return leftUp ? armOut(rs, re, rw, c, d) : armOut(ls, le, lw, c, d);
}

const Segment* gestureSegment(const Figure& figure, int id)
{
    if (id < 0)
        return nullptr;
    const int position = figure.getSegmentPosition(id);
    return position < 0 ? nullptr : &figure.segments[position];
}

// An entry in `lengths` replaces the segment's own length; segments without one keep theirs.
double chainLength(const Segment& segment, const std::map<int, double>* lengths)
{
    if (lengths) {
        const auto it = lengths->find(segment.id);
        if (it != lengths->end())
            return it->second;
    }
    return segment.length;
}

} // namespace

// Meant to be fed sample after sample with the same state variables. It returns true once per
// hold, and a single sample without the pose starts everything over.
bool noteRecordGesture(const PoseSample& sample, qint64 nowMs, qint64& sinceMs, bool& latched,
                       float& progress)
{
    if (!recordGestureHolds(sample)) {
        sinceMs = 0;
        latched = false;
        progress = 0.0f;
        return false;
    }
    // 0 stands for "not held", so `nowMs` must not be 0 when a hold begins.
    if (sinceMs == 0)
        sinceMs = nowMs;
    // The latch keeps a pose held on past the limit from firing again; only dropping the pose
    // clears it.
    if (latched) {
        progress = 1.0f;
        return false;
    }
    const qint64 held = nowMs - sinceMs;
    progress = float(std::clamp(double(held) / double(kRecordGestureHoldMs), 0.0, 1.0));
    if (held >= kRecordGestureHoldMs) {
        latched = true;
        return true;
    }
    return false;
}

bool motionBothArmsUp(const PoseSample& sample)
{
    if (!gestureLandmarksSeen(sample, {0, 11, 12, 13, 14, 15, 16}))
        return false;
    const QPointF nose = gesturePixel(sample, 0);
    const QPointF ls = gesturePixel(sample, 11), rs = gesturePixel(sample, 12);
    const double sw = std::max(1.0, gestureDistance(ls, rs));
    const double threshold = nose.y() - 0.15 * sw;
    return armRaised(ls, gesturePixel(sample, 13), gesturePixel(sample, 15), threshold, sw) &&
           armRaised(rs, gesturePixel(sample, 14), gesturePixel(sample, 16), threshold, sw);
}

// Gathers the segments from tip to root, then adds their vectors from root to tip. A broken parent
// link makes it return `origin`, not a partial sum.
QPointF chainEndPoint(const Figure& figure, int segmentId, const QPointF& origin,
                      const std::map<int, double>& angles, const std::map<int, double>* lengths)
{
    if (segmentId < 0)
        return origin;
    std::vector<const Segment*> chain;
    const std::size_t limit = figure.segments.size();
    for (int id = segmentId; id >= 0;) {
        const Segment* segment = gestureSegment(figure, id);
        // A chain longer than the number of segments can only come from a loop of parents, so this
        // check also ends the walk.
        if (!segment || chain.size() >= limit)
            return origin;
        chain.push_back(segment);
        id = segment->parent;
    }
    QPointF point = origin;
    double carried = 0.0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Segment& segment = **it;
        // A segment without an angle of its own turns along with its nearest posed ancestor. If a
        // parent resting at 0 is posed at 0.5, a child resting at 0.2 gets the heading 0.7.
        double heading = segment.angle + carried;
        const auto angle = angles.find(segment.id);
        if (angle != angles.end()) {
            heading = angle->second;
            carried = wrapMotionAngle(heading - segment.angle);
        }
        const double length = chainLength(segment, lengths) * figure.scale;
        point += QPointF(length * std::cos(heading), length * std::sin(heading));
    }
    return point;
}

// Finds the two headings that bring the end of the lower bone to the target, using the law of
// cosines. The lower segment must be a direct child of the upper one. On failure `angles` is left
// unchanged.
bool solveTwoBoneChain(const Figure& figure, int upperId, int lowerId, const QPointF& origin,
                       const QPointF& target, std::map<int, double>& angles,
                       const std::map<int, double>* lengths)
{
    const Segment* upper = gestureSegment(figure, upperId);
    const Segment* lower = gestureSegment(figure, lowerId);
    if (!upper || !lower || lower->parent != upper->id)
        return false;
    const double l1 = chainLength(*upper, lengths) * figure.scale;
    const double l2 = chainLength(*lower, lengths) * figure.scale;
    if (!(l1 > 1e-6) || !(l2 > 1e-6))
        return false;
    const QPointF root =
        upper->parent < 0 ? origin : chainEndPoint(figure, upper->parent, origin, angles, lengths);
    double r = std::hypot(target.x() - root.x(), target.y() - root.y());
    if (!(r > 1e-6))
        return false;
    // A target out of reach is brought to the nearest reachable distance, so the limb points at it
    // almost straight. The small margin keeps the triangle from collapsing fully.
    r = std::clamp(r, std::abs(l1 - l2) + 1e-6, l1 + l2 - 1e-6);
    // `bend` is the turn at the joint, 0 for a straight limb. With bones 3 and 4 and a distance of
    // 5 the cosine is 0, so the bend is 90 degrees and `k`, the upper bone's angle off the target
    // line, is about 53.
    const double bend =
        std::acos(std::clamp((r * r - l1 * l1 - l2 * l2) / (2.0 * l1 * l2), -1.0, 1.0));
    const double direction = std::atan2(target.y() - root.y(), target.x() - root.x());
    const double k = std::atan2(l2 * std::sin(bend), l1 + l2 * std::cos(bend));

    const auto current = [&](const Segment& segment) {
        const auto it = angles.find(segment.id);
        return it != angles.end() ? it->second : segment.angle;
    };
    const double a = current(*upper);
    const double b = current(*lower);
    // Two mirrored bends reach the same point. The one needing less total turning from the current
    // pose is taken, so that the knee or elbow does not flip between calls; a tie keeps the first.
    const auto cost = [&](double up, double low) {
        return std::abs(wrapMotionAngle(up - a)) + std::abs(wrapMotionAngle(low - b));
    };
    double upAngle = direction - k;
    double lowAngle = direction - k + bend;
    double best = cost(upAngle, lowAngle);
    // A cost that is not finite would make the comparison below fail whatever the other solution
    // is. With infinity as the best, any finite alternative wins, and otherwise both angles become
    // 0.
    if (!std::isfinite(best)) {
        best = std::numeric_limits<double>::infinity();
        upAngle = 0.0;
        lowAngle = 0.0;
    }
    const double otherUp = direction + k;
    const double otherLow = direction + k - bend;
    if (cost(otherUp, otherLow) < best) {
        upAngle = otherUp;
        lowAngle = otherLow;
    }
    angles[upper->id] = upAngle;
    angles[lower->id] = lowAngle;
    return true;
}

// The foot target is relative to the hip, which is found from the ancestors' current angles: a hip
// at (100, 200) with offset (0, 80) aims the foot at (100, 280). The thigh and shin angles are
// then overwritten.
bool plantLibraryFeet(const Figure& figure, const QPointF& origin, int thighId, int shinId,
                      const QPointF& footOffset, std::map<int, double>& angles,
                      const std::map<int, double>* lengths)
{
    if (thighId < 0 || shinId < 0)
        return false;
    const Segment* thigh = gestureSegment(figure, thighId);
    if (!thigh)
        return false;
    const QPointF hip =
        thigh->parent < 0 ? origin : chainEndPoint(figure, thigh->parent, origin, angles, lengths);
    return solveTwoBoneChain(figure, thighId, shinId, origin, hip + footOffset, angles, lengths);
}
