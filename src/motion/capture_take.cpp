/*
 * Reduces tracker poses to 17 flat joints, stores them over time and turns a chosen stretch into a
 * clip of limb angles and root motion. CaptureTake::append measures facing, hip position and leg
 * size per pose; build works on copies of the stored frames, so one take can be built again with
 * other settings. Build settles facing, scale and root offsets first, then fills hidden arm
 * joints, then blends the loop seam, and writes angles last. The helpers sample between frames by
 * time, so frames must be in time order. A joint's position has meaning only while its visible
 * flag is set.
 */
#include "motion/capture_take.h"

#include "motion/motion_drive.h"

#include <algorithm>
#include <cmath>

namespace {

// A row's place in the table is its TakeJoint number, so the rows and the enum must keep the same
// order. The threshold is the lowest visibility score that counts as seen: elbows, wrists and
// index joints pass from 0.05, hips and legs only from 0.5.
struct TakeJointRow
{
    int landmark;
    float threshold;
};

constexpr TakeJointRow kTakeJointRows[kTakeJointCount] = {
    {0, 0.5f},   {11, 0.2f},  {12, 0.2f},  {13, 0.05f}, {14, 0.05f}, {15, 0.05f},
    {16, 0.05f}, {19, 0.05f}, {20, 0.05f}, {23, 0.5f},  {24, 0.5f},  {25, 0.5f},
    {26, 0.5f},  {27, 0.5f},  {28, 0.5f},  {31, 0.5f},  {32, 0.5f},
};

constexpr double kTakePi = 3.14159265358979323846;
// Shorter limb vectors (normalized image units) carry no usable direction.
constexpr double kTakeMinLimb = 0.012;

struct TakePoint
{
    double x = 0.0;
    double y = 0.0;
    bool seen = false;
};

// The mean of two joints when both are seen, else the seen one, else (0, 0) unseen.
TakePoint takeCentre(const TakeFrame& frame, int a, int b)
{
    const bool sa = frame.visible[a];
    const bool sb = frame.visible[b];
    if (sa && sb)
        return {(frame.joints[a][0] + frame.joints[b][0]) / 2.0,
                (frame.joints[a][1] + frame.joints[b][1]) / 2.0, true};
    if (sa)
        return {frame.joints[a][0], frame.joints[a][1], true};
    if (sb)
        return {frame.joints[b][0], frame.joints[b][1], true};
    return {};
}

// Leaves the time at 0 for the caller to set. A sample without a pose returns early with every
// joint hidden, and a hidden joint keeps the position (0, 0), which must not be read as a place in
// the picture.
TakeFrame readTakePose(const PoseSample& sample)
{
    TakeFrame frame;
    frame.valid = sample.poseValid;
    if (!frame.valid)
        return frame;
    // The lower bound of 1 keeps a missing image size from dividing by zero. A picture of 1280 x
    // 720 gives about 1.78.
    frame.aspect = float(double(std::max(sample.imageWidth, 1)) / std::max(sample.imageHeight, 1));
    for (int j = 0; j < kTakeJointCount; ++j) {
        const PoseLandmark& mark = sample.landmarks[std::size_t(kTakeJointRows[j].landmark)];
        // A score that is not a number counts as seen; a position that is not one does not, since
        // it would be written into the clip and damage the pack it is saved in.
        frame.visible[j] = !(mark.visibility < kTakeJointRows[j].threshold) &&
                           std::isfinite(mark.x) && std::isfinite(mark.y);
        if (frame.visible[j]) {
            frame.joints[j][0] = mark.x;
            frame.joints[j][1] = mark.y;
        }
    }
    return frame;
}

double takeDistance3(const PoseLandmark& a, const PoseLandmark& b)
{
    const double dx = double(a.x) - b.x;
    const double dy = double(a.y) - b.y;
    const double dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void lerpTakeJoint(double* out, const double* a, const double* b, double u)
{
    out[0] = a[0] + (b[0] - a[0]) * u;
    out[1] = a[1] + (b[1] - a[1]) * u;
}

// Fills the hidden arm of one side from the other side's arm half a cycle later, as the far arm
// of a walk seen from the side swings opposite to the near one.
void borrowHiddenArm(std::vector<TakeFrame>& frames, const int own[4], const int other[4])
{
    const int n = int(frames.size());
    if (n < 4)
        return;
    int ownElbowSeen = 0;
    int otherElbowSeen = 0;
    int sideOn = 0;
    for (const TakeFrame& frame : frames) {
        ownElbowSeen += frame.visible[own[1]] ? 1 : 0;
        otherElbowSeen += frame.visible[other[1]] ? 1 : 0;
        sideOn += frame.frontal ? 0 : 1;
    }
    const double t0 = frames.front().time;
    const double span = double(frames.back().time) - t0;
    // Borrows only when the own elbow is seen in under a fifth of the frames, the other elbow in
    // at least half, and at least half the frames are not frontal. With 10 frames, an own elbow
    // seen once passes and one seen twice does not. The span limit also keeps fmod below from
    // dividing by zero.
    if (!(5 * ownElbowSeen < n) || !(2 * otherElbowSeen >= n) || !(2 * sideOn >= n) || span < 0.001)
        return;
    for (TakeFrame& frame : frames) {
        if (frame.visible[own[1]])
            continue;
        // The borrowed arm needs a shoulder to hang from. Seen from the side both shoulders nearly
        // coincide, so the other one stands in; it stays set even when the partner check below
        // skips the rest of the arm.
        if (!frame.visible[own[0]]) {
            if (!frame.visible[other[0]])
                continue;
            frame.joints[own[0]][0] = frame.joints[other[0]][0];
            frame.joints[own[0]][1] = frame.joints[other[0]][1];
            frame.visible[own[0]] = true;
        }
        // Half the span later, wrapped to the start: in a 2 s take, a frame at 1.5 s gives 2.5,
        // which wraps to 0.5 s.
        double m = std::fmod(double(frame.time) - t0 + span / 2.0, span);
        if (m < 0.0)
            m += span;
        // Sampling the list while it is being changed works because only the other side's joints
        // are read from the partner, and this pass writes only the own side's.
        const TakeFrame partner = sampleTakeFrames(frames, float(t0 + m));
        if (!partner.visible[other[0]] || !partner.visible[other[1]])
            continue;
        const double ax = frame.joints[own[0]][0];
        const double ay = frame.joints[own[0]][1];
        const double bx = partner.joints[other[0]][0];
        const double by = partner.joints[other[0]][1];
        for (int k = 1; k < 4; ++k) {
            if (k > 1 && !partner.visible[other[k]])
                continue;
            // Moves the joint by the gap between the two shoulders, so only the arm's shape is
            // borrowed. With the partner's shoulder at x 0.50 and elbow at 0.55, an own shoulder
            // at 0.48 puts the elbow at 0.53.
            frame.joints[own[k]][0] = partner.joints[other[k]][0] - bx + ax;
            frame.joints[own[k]][1] = partner.joints[other[k]][1] - by + ay;
            frame.visible[own[k]] = true;
        }
    }
}

// Linear fill of the runs of an arm joint hidden between two seen frames, by frame index.
void fillTakeGaps(std::vector<TakeFrame>& frames, int joint)
{
    const int n = int(frames.size());
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (!frames[std::size_t(i)].visible[joint])
            continue;
        // Needs a seen frame on both sides, so hidden runs at the start or end of the take are
        // left to holdTakeEnds. With seen frames 2 and 5, frame 3 lies 1/3 of the way and frame 4
        // lies 2/3.
        if (last >= 0 && i - last > 1) {
            const TakeFrame& g = frames[std::size_t(last)];
            const TakeFrame& h = frames[std::size_t(i)];
            for (int k = last + 1; k < i; ++k) {
                const double u = double(k - last) / double(i - last);
                TakeFrame& f = frames[std::size_t(k)];
                lerpTakeJoint(f.joints[joint], g.joints[joint], h.joints[joint], u);
                f.visible[joint] = true;
            }
        }
        last = i;
    }
}

// Holds a joint's first and last seen positions over the frames before and after them.
void holdTakeEnds(std::vector<TakeFrame>& frames, int joint)
{
    const int n = int(frames.size());
    int first = -1;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (frames[std::size_t(i)].visible[joint]) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A joint never seen stays hidden in every frame, and build then writes no angle for the limbs
    // that need it.
    if (first < 0)
        return;
    for (int i = 0; i < n; ++i) {
        if (i >= first && i <= last)
            continue;
        const TakeFrame& from = frames[std::size_t(i < first ? first : last)];
        TakeFrame& f = frames[std::size_t(i)];
        f.joints[joint][0] = from.joints[joint][0];
        f.joints[joint][1] = from.joints[joint][1];
        f.visible[joint] = true;
    }
}

// Cuts the last `seam` seconds and blends the first `seam` seconds from the cut-away tail, so
// that the last kept frame flows into the first.
void blendTakeSeam(std::vector<TakeFrame>& frames, double seam, double t0, double span)
{
    // The tail is sampled from this untouched copy, and the caller's list is replaced only at the
    // end.
    const std::vector<TakeFrame> source = frames;
    const double end = source.back().time;
    std::vector<TakeFrame> blended;
    blended.reserve(source.size());
    for (const TakeFrame& p : source) {
        if (double(p.time) >= end - seam)
            break;
        const double u = double(p.time) - t0;
        if (!(u < seam)) {
            blended.push_back(p);
            continue;
        }
        // Pairs each opening frame with the one span minus seam later. With a span of 2 s and a
        // seam of 0.4 s, frames before 1.6 s are kept; the frame at 0 s takes the pose of 1.6 s,
        // where the kept part stops, and the frame at 0.2 s is an even mix with 1.8 s.
        const TakeFrame tail = sampleTakeFrames(source, float(double(p.time) + span - seam));
        const double w = std::clamp(u / seam, 0.0, 1.0);
        // Smoothstep: the weight of the frame's own pose rises from 0 to 1 with no slope at either
        // end, so the blend starts and stops without a jerk.
        const double s = w * w * (3.0 - 2.0 * w);
        TakeFrame out = p;
        for (int k = 0; k < 2; ++k)
            out.rootOffset[k] =
                float(tail.rootOffset[k] + s * (double(p.rootOffset[k]) - tail.rootOffset[k]));
        // Joints are blended relative to each pose's hip centre and put back at the frame's own
        // hip. Blending raw positions would smear the body between two places when the performer
        // has moved across the picture. A joint not seen in both poses keeps the frame's own
        // state.
        const TakePoint tailHip = takeCentre(tail, TakeLeftHip, TakeRightHip);
        const TakePoint ownHip = takeCentre(p, TakeLeftHip, TakeRightHip);
        if (tailHip.seen && ownHip.seen) {
            for (int j = 0; j < kTakeJointCount; ++j) {
                if (!tail.visible[j] || !p.visible[j])
                    continue;
                out.joints[j][0] = (tail.joints[j][0] - tailHip.x) * (1.0 - s) + ownHip.x +
                                   (p.joints[j][0] - ownHip.x) * s;
                out.joints[j][1] = (tail.joints[j][1] - tailHip.y) * (1.0 - s) + ownHip.y +
                                   (p.joints[j][1] - ownHip.y) * s;
                out.visible[j] = true;
            }
        }
        blended.push_back(out);
    }
    // With fewer than two frames left there is no motion to play, so the uncut frames stay.
    if (blended.size() >= 2)
        frames = std::move(blended);
}

// Writes each measured angle twice: as it is into the primary view, and reflected left to right
// into the mirrored one. It holds a reference to the sample, so it must not outlive it.
struct TakeAngleWriter
{
    MotionLibrarySample& sample;
    int primary;
    int mirrored;
    double aspect;

    // The angle of (dx, dy) into a limb slot of both views; nothing for a too short vector.
    bool write(int slot, double dx, double dy)
    {
        if (std::hypot(dx, dy) < kTakeMinLimb)
            return false;
        // Image x and y are fractions of different lengths; multiplying dx by the aspect puts both
        // in units of the picture's height. At an aspect of 1.78 a vector (0.1, 0.1) lies at about
        // 29 degrees, not 45. As y points down, a limb hanging straight down has the angle pi/2,
        // and its mirror pi - pi/2 is the same.
        const double a = std::atan2(dy, dx * aspect);
        sample.angle[primary][slot] = float(a);
        sample.angleValid[primary][slot] = true;
        sample.angle[mirrored][slot] = float(wrapMotionAngle(kTakePi - a));
        sample.angleValid[mirrored][slot] = true;
        return true;
    }
};

struct TakeLimbRow
{
    int slot;
    int from;
    int to;
    bool CaptureRegions::*region;
};

// Slots 1 and 14 are absent because build makes them from the shoulder and hip centres. The head
// row is a fallback: build writes slot 0 again from the shoulder centre, so this angle remains
// only when that second vector is too short.
const TakeLimbRow kTakeLimbRows[] = {
    {0, TakeLeftShoulder, TakeNose, &CaptureRegions::head},
    {2, TakeLeftShoulder, TakeLeftElbow, &CaptureRegions::leftArm},
    {3, TakeLeftElbow, TakeLeftWrist, &CaptureRegions::leftArm},
    {4, TakeLeftWrist, TakeLeftIndex, &CaptureRegions::leftArm},
    {5, TakeRightShoulder, TakeRightElbow, &CaptureRegions::rightArm},
    {6, TakeRightElbow, TakeRightWrist, &CaptureRegions::rightArm},
    {7, TakeRightWrist, TakeRightIndex, &CaptureRegions::rightArm},
    {8, TakeLeftHip, TakeLeftKnee, &CaptureRegions::leftLeg},
    {9, TakeLeftKnee, TakeLeftAnkle, &CaptureRegions::leftLeg},
    {10, TakeLeftAnkle, TakeLeftFootIndex, &CaptureRegions::leftLeg},
    {11, TakeRightHip, TakeRightKnee, &CaptureRegions::rightLeg},
    {12, TakeRightKnee, TakeRightAnkle, &CaptureRegions::rightLeg},
    {13, TakeRightAnkle, TakeRightFootIndex, &CaptureRegions::rightLeg},
};

} // namespace

TakeFrame captureFrame(const PoseSample& sample)
{
    return readTakePose(sample);
}

TakeFrame sampleTakeFrames(const std::vector<TakeFrame>& frames, float time)
{
    if (frames.empty())
        return TakeFrame{};
    if (frames.size() == 1 || time <= frames.front().time)
        return frames.front();
    if (time >= frames.back().time)
        return frames.back();
    // The first frame from index 1 on whose time is not before `time`; the times are sorted, so
    // a binary search finds it (the hidden-arm pass samples once per patched frame).
    const auto it = std::lower_bound(frames.begin() + 1, frames.end(), time,
                                     [](const TakeFrame& f, float t) { return f.time < t; });
    // The search starts at index 1 and the time lies before the last frame, so both i - 1 and i
    // are valid indices.
    const std::size_t i = std::size_t(it - frames.begin());
    const TakeFrame& a = frames[i - 1];
    const TakeFrame& b = frames[i];
    const double gap = double(b.time) - double(a.time);
    // Frames at practically the same time would divide by almost zero; the earlier one is taken
    // instead.
    const double c = gap > 0.0001 ? (double(time) - a.time) / gap : 0.0;
    TakeFrame out = a;
    out.time = time;
    for (int k = 0; k < 2; ++k)
        out.rootOffset[k] =
            float(a.rootOffset[k] + (double(b.rootOffset[k]) - a.rootOffset[k]) * c);
    // The result starts as a copy of the earlier frame, so a joint seen only there keeps its
    // position through the whole gap. One seen only in the later frame appears from the halfway
    // point on.
    for (int j = 0; j < kTakeJointCount; ++j) {
        if (a.visible[j] && b.visible[j]) {
            lerpTakeJoint(out.joints[j], a.joints[j], b.joints[j], c);
        } else if (c >= 0.5 && b.visible[j]) {
            out.joints[j][0] = b.joints[j][0];
            out.joints[j][1] = b.joints[j][1];
            out.visible[j] = true;
        }
    }
    return out;
}

void CaptureTake::append(const PoseSample& sample, float seconds)
{
    if (!frames_.empty() && seconds < frames_.back().time + 0.03f)
        return;
    // A sample without a pose is stored too, with its time, so it counts in the frame indices that
    // build takes; build leaves it out of the clip.
    TakeFrame frame = readTakePose(sample);
    frame.time = seconds;
    if (frame.valid) {
        const double w = std::max(sample.imageWidth, 1);
        const double h = std::max(sample.imageHeight, 1);
        const TakePoint hip = takeCentre(frame, TakeLeftHip, TakeRightHip);
        const TakePoint shoulder = takeCentre(frame, TakeLeftShoulder, TakeRightShoulder);
        // The margin of 0.02 makes small offsets count as facing right: with the hips at 0.50, a
        // nose at 0.47 faces left and one at 0.49 does not. Without a nose or a hip the default,
        // left, stands.
        if (frame.visible[TakeNose] && hip.seen)
            frame.facesLeft = hip.x - 0.02 > frame.joints[TakeNose][0];
        if (shoulder.seen && hip.seen) {
            const double torso = std::hypot((shoulder.x - hip.x) * w, (shoulder.y - hip.y) * h);
            const double width = frame.visible[TakeLeftShoulder] && frame.visible[TakeRightShoulder]
                                     ? std::abs(frame.joints[TakeLeftShoulder][0] -
                                                frame.joints[TakeRightShoulder][0]) *
                                           w
                                     : 0.0;
            // A torso of 200 pixels needs shoulders more than 110 pixels apart to count as
            // frontal. With one shoulder hidden the width is 0, so the frame counts as side-on.
            frame.frontal = torso > 8.0 && 0.55 * torso < width;
        }
        if (hip.seen) {
            frame.hipsSeen = true;
            const double hx = hip.x * w;
            const double hy = hip.y * h;
            frame.hipCentre[0] = float(hx);
            frame.hipCentre[1] = float(hy);
            double reach = 0.0;
            for (const auto& [toe, ankle] : {std::pair{TakeLeftFootIndex, TakeLeftAnkle},
                                             std::pair{TakeRightFootIndex, TakeRightAnkle}}) {
                // The toe is preferred as the end of the leg, the ankle stands in when the toe is
                // hidden, and a leg with neither adds nothing to the reach.
                const int foot = frame.visible[toe] ? toe : frame.visible[ankle] ? ankle : -1;
                if (foot >= 0)
                    reach = std::max(reach, std::hypot(frame.joints[foot][0] * w - hx,
                                                       frame.joints[foot][1] * h - hy));
            }
            frame.legReach = float(reach);
        }
        double d = 0.0;
        if (sample.worldValid) {
            const auto& world = sample.worldLandmarks;
            // A distance that is not a number counts as not measured.
            const auto measured = [](double v) { return std::isfinite(v) ? v : 0.0; };
            const double left = measured(takeDistance3(world[23], world[27]));
            const double right = measured(takeDistance3(world[24], world[28]));
            // The two hip-to-ankle distances are averaged only when both exceed 0.2 m; otherwise
            // the longer one counts, so 0.8 and 0.1 give 0.8. A result outside 0.3 to 1.6 m is
            // replaced by 0.85.
            d = left > 0.2 && right > 0.2 ? (left + right) / 2.0 : std::max(left, right);
        }
        frame.legLength = d >= 0.3 && d <= 1.6 ? float(d) : 0.85f;
    }
    frames_.push_back(frame);
}

MotionLibraryClip CaptureTake::build(int first, int last, bool loop, float seamSeconds,
                                     const CaptureRegions& regions, bool* facesLeft,
                                     bool useGivenFacing) const
{
    MotionLibraryClip clip;
    if (last < first || first < 0 || frames_.empty() || last >= int(frames_.size()))
        return clip;
    std::vector<TakeFrame> frames;
    frames.reserve(std::size_t(last - first + 1));
    for (int i = first; i <= last; ++i) {
        // Frames without a pose are dropped here, so the indices below no longer match those of
        // the take.
        if (frames_[std::size_t(i)].valid)
            frames.push_back(frames_[std::size_t(i)]);
    }
    if (frames.size() < 2)
        return clip;
    const double t0 = frames.front().time;
    const double span = double(frames.back().time) - t0;
    if (span < 0.001)
        return clip;

    // Facing: by majority, a tie facing left, unless the caller gives it.
    bool faceLeft = true;
    if (facesLeft && useGivenFacing) {
        faceLeft = *facesLeft;
    } else {
        int vote = 0;
        for (const TakeFrame& frame : frames)
            vote += frame.facesLeft ? 1 : -1;
        faceLeft = vote >= 0;
        if (facesLeft)
            *facesLeft = faceLeft;
    }

    // Metres per pixel from the longest leg seen.
    double reach = 0.0;
    double legLength = 0.85;
    for (const TakeFrame& frame : frames) {
        // A bent or foreshortened leg looks short, so the longest reach is the best measure of the
        // leg in pixels. Its length in metres comes from the same frame.
        if (frame.legReach > reach) {
            reach = frame.legReach;
            if (frame.legLength > 0.2f)
                legLength = frame.legLength;
        }
    }
    // A reach of 400 pixels for a leg of 0.85 m gives about 0.0021 m per pixel. At 12 pixels or
    // less the measure is too coarse, and a fixed scale is used.
    const double scale = reach > 12.0 ? legLength / reach : 0.002;

    // Root offsets from the first seen hip position.
    bool haveOrigin = false;
    double ox = 0.0;
    double oy = 0.0;
    float held[2] = {0.0f, 0.0f};
    for (TakeFrame& frame : frames) {
        if (frame.hipsSeen) {
            if (!haveOrigin) {
                haveOrigin = true;
                ox = frame.hipCentre[0];
                oy = frame.hipCentre[1];
            }
            // Frames without hips repeat the last offset, or 0 before the first hip is seen, so
            // the root never jumps back. The vertical difference is reversed because image y
            // points down: hips rising from 500 to 480 give a positive offset.
            held[0] = float((frame.hipCentre[0] - ox) * scale);
            held[1] = float((oy - frame.hipCentre[1]) * scale);
        }
        frame.rootOffset[0] = held[0];
        frame.rootOffset[1] = held[1];
    }

    double seam = 0.0;
    // At most 40% of the span goes to the seam, so the opening being blended never reaches the
    // tail being cut. A 2 s take asked for a 1 s seam gets 0.8 s.
    if (loop)
        seam = seamSeconds < 0.0f ? 0.0 : std::min(double(seamSeconds), 0.4 * span);

    // The order of the three arm passes matters. Filling gaps first lets the elbow counts in
    // borrowHiddenArm include short dropouts. Holding the ends must come last, since it would make
    // an elbow seen once visible in all frames, and the arm would then never be borrowed.
    for (int j = TakeLeftShoulder; j <= TakeRightIndex; ++j)
        fillTakeGaps(frames, j);
    const int leftArm[4] = {TakeLeftShoulder, TakeLeftElbow, TakeLeftWrist, TakeLeftIndex};
    const int rightArm[4] = {TakeRightShoulder, TakeRightElbow, TakeRightWrist, TakeRightIndex};
    // At most one of these calls changes anything: if the first one borrows, the right elbow is
    // seen in at least half the frames, which rules out the second.
    borrowHiddenArm(frames, leftArm, rightArm);
    borrowHiddenArm(frames, rightArm, leftArm);
    for (int j = TakeLeftShoulder; j <= TakeRightIndex; ++j)
        holdTakeEnds(frames, j);

    // Compared in the precision the seam is given in, so that a seam of 0.05 s means 0.05 s.
    if (float(seam) > 0.05f && frames.size() >= 4)
        blendTakeSeam(frames, seam, t0, span);

    const int primary = faceLeft ? 0 : 4;
    const int mirrored = faceLeft ? 4 : 0;
    const bool legs = regions.leftLeg || regions.rightLeg;
    // Taken after the seam blend, so the clip's times and root offsets start at 0 from the first
    // frame that is really in it.
    const TakeFrame& base = frames.front();
    clip.samples.reserve(frames.size());
    for (const TakeFrame& frame : frames) {
        MotionLibrarySample sample;
        sample.time = float(double(frame.time) - base.time);
        TakeAngleWriter writer{sample, primary, mirrored, frame.aspect};
        for (const TakeLimbRow& row : kTakeLimbRows) {
            if (regions.*row.region && frame.visible[row.from] && frame.visible[row.to])
                writer.write(row.slot, frame.joints[row.to][0] - frame.joints[row.from][0],
                             frame.joints[row.to][1] - frame.joints[row.from][1]);
        }
        const TakePoint shoulder = takeCentre(frame, TakeLeftShoulder, TakeRightShoulder);
        if (regions.head && shoulder.seen && frame.visible[TakeNose])
            writer.write(0, frame.joints[TakeNose][0] - shoulder.x,
                         frame.joints[TakeNose][1] - shoulder.y);
        const TakePoint hip = takeCentre(frame, TakeLeftHip, TakeRightHip);
        if (regions.torso && hip.seen && shoulder.seen) {
            const double mx = (hip.x + shoulder.x) / 2.0;
            const double my = (hip.y + shoulder.y) / 2.0;
            writer.write(1, shoulder.x - hip.x, shoulder.y - hip.y);
            // The torso is split at the midpoint between hips and shoulders: slot 1 takes the
            // whole, slot 14 the upper half, and the lower half goes into fields of its own. Both
            // halves point the same way, as no joint is tracked between them.
            writer.write(14, shoulder.x - mx, shoulder.y - my);
            const double lx = mx - hip.x;
            const double ly = my - hip.y;
            if (std::hypot(lx, ly) >= kTakeMinLimb) {
                const double a = std::atan2(ly, lx * frame.aspect);
                sample.lowerTorsoAngle[primary] = float(a);
                sample.lowerTorsoValid[primary] = true;
                sample.lowerTorsoAngle[mirrored] = float(wrapMotionAngle(kTakePi - a));
                sample.lowerTorsoValid[mirrored] = true;
            }
        }
        if (legs) {
            const double forward = double(frame.rootOffset[0]) - base.rootOffset[0];
            // Forward is the direction the performer faces, so the sign flips for a left-facing
            // take: a move of 0.3 m to the left of the picture becomes +0.3.
            sample.rootOffset[0] = float(faceLeft ? -forward : forward);
            sample.rootOffset[2] = float(double(frame.rootOffset[1]) - base.rootOffset[1]);
        }
        clip.samples.push_back(sample);
    }
    const float lastTime = clip.samples.back().time;
    // After a seam cut the last kept time is shorter than the span, so it decides the duration.
    clip.duration = lastTime > 0.0f ? lastTime : float(span);
    // The forward distance of the whole clip, repeated in each sample; without a leg region the
    // clip does not travel.
    const float travel = legs ? clip.samples.back().rootOffset[0] : 0.0f;
    for (MotionLibrarySample& sample : clip.samples)
        sample.travel[0] = travel;
    return clip;
}
