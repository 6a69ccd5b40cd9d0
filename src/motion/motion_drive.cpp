/*
 * Turns one pose sample into target angles, a location and face values for a figure, while a
 * MotionFilter carries smoothing and gesture state from sample to sample. computeMotionDrive runs
 * the steps in a fixed order: body angles, gestures, travel, foot planting, then the face steps,
 * with one MotionDrive collecting the results. Foot planting has to follow the angles and the
 * travel, because it bends the former and starts from the latter. Successive samples of one figure
 * need the same filter, since planted feet and home live there. matchMotionRest stands apart and
 * writes into the binding instead.
 */
#include "motion/motion_drive.h"

#include "model/figure.h"
#include "motion/motion_gestures.h"
#include "seams/clock.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

MotionDrive::MotionDrive() noexcept = default;
MotionDrive::MotionDrive(const MotionDrive& other) = default;
MotionDrive::MotionDrive(MotionDrive&& other) noexcept = default;
MotionDrive& MotionDrive::operator=(const MotionDrive& other) = default;
MotionDrive& MotionDrive::operator=(MotionDrive&& other) noexcept = default;
MotionDrive::~MotionDrive() = default;

MotionFilter::MotionFilter() noexcept = default;
MotionFilter::MotionFilter(const MotionFilter& other) = default;
MotionFilter::MotionFilter(MotionFilter&& other) noexcept = default;
MotionFilter& MotionFilter::operator=(const MotionFilter& other) = default;
MotionFilter& MotionFilter::operator=(MotionFilter&& other) noexcept = default;
MotionFilter::~MotionFilter() = default;

namespace {

// Landmark pairs (from, to) of each part, and the pairs used with mirroring on.
struct PartLandmarks
{
    int from;
    int to;
    int mirroredFrom;
    int mirroredTo;
};

// Rows are looked up by part index, so their order must match the part numbering. The mirrored
// columns exchange the two body sides: the left forearm reads 13 to 15 normally and 14 to 16 with
// mirroring. The head and torso rows carry the same pair twice.
constexpr std::array<PartLandmarks, kMotionPartCount> kPartLandmarks{{
    {7, 8, 7, 8},     // head
    {11, 12, 11, 12}, // lower torso
    {11, 13, 12, 14}, // left upper arm
    {13, 15, 14, 16}, // left forearm
    {15, 19, 16, 20}, // left hand
    {12, 14, 11, 13}, // right upper arm
    {14, 16, 13, 15}, // right forearm
    {16, 20, 15, 19}, // right hand
    {23, 25, 24, 26}, // left thigh
    {25, 27, 26, 28}, // left shin
    {27, 31, 28, 32}, // left foot
    {24, 26, 23, 25}, // right thigh
    {26, 28, 25, 27}, // right shin
    {28, 32, 27, 31}, // right foot
    {11, 12, 11, 12}, // upper torso
}};

// Thigh and shin parts of each leg.
constexpr int kLegThigh[2] = {MotionPartLeftUpperLeg, MotionPartRightUpperLeg};
// Both leg tables are indexed by the figure's leg, like the per-leg arrays of the filter;
// mirroring changes only which landmarks feed a leg, not its index.
constexpr int kLegShin[2] = {MotionPartLeftLowerLeg, MotionPartRightLowerLeg};

// Dead zone of the travel, and canvas units per full image width or height.
constexpr double kTravelDeadZone = 0.008;
constexpr double kTravelScale = 800.0;
constexpr qint64 kHomeGestureMs = 500;

// The index is not checked, so the sample's landmarks must reach up to 32, the highest index used
// here.
bool driveLandmarkSeen(const PoseSample& sample, int index)
{
    return sample.landmarks[index].visibility >= kMotionVisibleThreshold;
}

QPointF driveLandmarkPoint(const PoseSample& sample, int index)
{
    return {sample.landmarks[index].x, sample.landmarks[index].y};
}

// Returns null for an unbound id and for an id the figure no longer has. The pointer refers into
// the figure's own segments and must not outlive them.
const Segment* driveSegment(const Figure& figure, int id)
{
    if (id < 0)
        return nullptr;
    const int position = figure.getSegmentPosition(id);
    return position < 0 ? nullptr : &figure.segments[position];
}

// Seconds between two clock readings as the filters count them: at least a 240th of a second
// (frames that arrive together), at most 0.2 s (a gap after the body was lost).
double filterStepSeconds(qint64 nowMs, qint64 thenMs)
{
    // The lower bound also keeps the speed calculations from dividing by zero when two samples
    // share a reading. A 33 ms step gives 0.033, while a 2 s gap counts as 0.2.
    return std::clamp(double(nowMs - thenMs) / 1000.0, 1.0 / 240.0, 0.2);
}

double vectorLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

void driveBodyAngles(const PoseSample& sample, const MotionBinding& binding, const Figure& figure,
                     double strength, double alpha, bool mirror, MotionFilter& filter,
                     MotionDrive& drive)
{
    for (int part = 0; part < kMotionPartCount; ++part) {
        if (binding.partPad[part] != 0) {
            // A part with a controller assigned counts as tracked but gets no angle here, and its
            // held angle in the filter stays as it was.
            drive.partTracked[part] = 1.0f;
            continue;
        }
        const int id = binding.partSegment[part];
        bool confident = false;
        double angle = motionPartAngle(sample, part, mirror, confident);
        // Set before the binding is checked, so a part without a segment still reports whether it
        // was measured.
        drive.partTracked[part] = confident ? 1.0f : 0.0f;
        if (id < 0)
            continue;
        double& held = filter.partAngle[part];
        if (confident) {
            // The difference is wrapped before scaling so that smoothing takes the short way
            // across the pi boundary: from 3.1 toward -3.1 it moves by about +0.08, not -6.2. The
            // held angle may therefore drift past pi, which the later wrap absorbs.
            if (alpha < 0.999 && filter.partSeen[part])
                angle = held + wrapMotionAngle(angle - held) * alpha;
            held = angle;
            // From here on a part that drops out of sight keeps its last held angle. Only a part
            // that was never measured is left without an entry in the drive.
            filter.partSeen[part] = true;
        } else if (!filter.partSeen[part]) {
            continue;
        }
        const Segment* segment = driveSegment(figure, id);
        if (!segment)
            continue;
        // Strength blends from the authored angle along the shorter turn: authored 0.2, held 1.0
        // and strength 0.5 give 0.6. Strength 0 yields the authored angle, but the entry still
        // exists, which foot planting relies on.
        drive.angles[id] = segment->angle + strength * wrapMotionAngle(held - segment->angle);
    }
}

// Both arms raised and held for half a second sets the home of the travel; it fires once per
// raise. Returns whether it fired in this call.
bool driveHomeGesture(const PoseSample& sample, qint64 nowMs, MotionFilter& filter)
{
    // The hips are required as well, because the home is taken from their midpoint. Lowering an
    // arm or losing a hip restarts the count and arms the gesture again.
    if (!motionBothArmsUp(sample) || !driveLandmarkSeen(sample, 23) ||
        !driveLandmarkSeen(sample, 24)) {
        filter.homeGestureSinceMs = 0;
        filter.homeGestureDone = false;
        filter.homeProgress = 0.0f;
        return false;
    }
    if (filter.homeGestureSinceMs == 0)
        filter.homeGestureSinceMs = nowMs;
    // While the arms stay up after firing, progress stays full and nothing fires again.
    if (filter.homeGestureDone) {
        filter.homeProgress = 1.0f;
        return false;
    }
    const qint64 held = nowMs - filter.homeGestureSinceMs;
    filter.homeProgress = float(std::clamp(double(held) / double(kHomeGestureMs), 0.0, 1.0));
    if (held >= kHomeGestureMs) {
        filter.homeGestureDone = true;
        return true;
    }
    return false;
}

// The figure follows the performer's hip midpoint relative to home, through a One Euro filter
// whose cutoff rises with the hip's speed (steady when still, prompt when moving).
void driveTravel(const PoseSample& sample, const Figure& figure, double strength, double smoothing,
                 qint64 nowMs, bool homeFired, MotionFilter& filter, MotionDrive& drive)
{
    if (!driveLandmarkSeen(sample, 23) || !driveLandmarkSeen(sample, 24))
        return;
    const QPointF hip = (driveLandmarkPoint(sample, 23) + driveLandmarkPoint(sample, 24)) / 2.0;
    // The first sighting only seeds the filter with the raw position, as there is no earlier point
    // or time to derive a speed from.
    if (!filter.hipSeen) {
        filter.hipPosition = hip;
        filter.hipVelocity = QPointF(0.0, 0.0);
        filter.hipTimeMs = nowMs;
        filter.hipSeen = true;
    } else {
        const double dt = filterStepSeconds(nowMs, filter.hipTimeMs);
        const double k = std::clamp(smoothing, 0.0, 1.0);
        // The speed is measured from the last filtered position, not the last raw one, and is then
        // smoothed itself with a fixed 1 Hz cutoff so that landmark jitter does not open the
        // position filter.
        const QPointF rawVelocity = (hip - filter.hipPosition) / dt;
        const double tauD = 1.0 / (2.0 * M_PI * 1.0);
        const double aD = 1.0 / (1.0 + tauD / dt);
        filter.hipVelocity += aD * (rawVelocity - filter.hipVelocity);
        // Smoothing 0 gives a cutoff of 3 Hz plus 0.5 per unit of speed; smoothing 1 gives 1 Hz
        // plus 2 per unit. Full smoothing is thus steadier at rest yet opens faster in motion.
        const double cutoff = (3.0 - 2.0 * k) + (0.5 + 1.5 * k) * vectorLength(filter.hipVelocity);
        // At 30 samples a second, a 3 Hz cutoff moves about 39 % of the way per sample and a 1 Hz
        // cutoff about 17 %.
        const double a = 1.0 / (1.0 + (1.0 / (2.0 * M_PI * cutoff)) / dt);
        filter.hipPosition += a * (hip - filter.hipPosition);
        filter.hipTimeMs = nowMs;
    }
    // Until the first home gesture the home just follows the hips and no location is written, so
    // the figure stays where it was authored.
    if (!filter.homed)
        filter.home = hip;
    if (homeFired) {
        // Taking the filtered position rather than the raw one makes the offset exactly zero at
        // this moment.
        filter.home = filter.hipPosition;
        filter.homed = true;
        filter.homeSetMs = nowMs;
    }
    if (!filter.homed)
        return;
    const QPointF delta = filter.hipPosition - filter.home;
    const double d = vectorLength(delta);
    // The dead zone is subtracted from the distance, so travel starts from zero at its edge
    // instead of jumping. A distance of 0.058 gives 0.05 * 800 = 40 canvas units in the same
    // direction. The comparison also keeps a zero distance out of the division.
    const QPointF offset = d > kTravelDeadZone ? delta * ((d - kTravelDeadZone) / d * kTravelScale)
                                               : QPointF(0.0, 0.0);
    drive.hasLocation = true;
    drive.location = figure.location + strength * offset;
}

void releaseLeg(MotionFilter& filter, int leg)
{
    filter.planted[leg] = false;
    filter.liftSinceMs[leg] = 0;
    filter.plantSinceMs[leg] = 0;
}

// While a foot rests on the ground, its ankle is held where it was planted by bending thigh and
// shin, so that the figure's feet do not slide while the body travels.
void drivePlantedFeet(const PoseSample& sample, const MotionBinding& binding, const Figure& figure,
                      bool mirror, const QPointF& originOffset, qint64 nowMs, MotionFilter& filter,
                      MotionDrive& drive)
{
    // Uses the travelled location when there is one, so the legs bend to make up for the body's
    // movement.
    const QPointF base = (drive.hasLocation ? drive.location : figure.location) + originOffset;
    std::array<bool, 2> present{};
    std::array<QPointF, 2> foot{};
    double ground = 0.0;
    bool anyFoot = false;
    for (int leg = 0; leg < 2; ++leg) {
        // Leg 0 reads the left landmarks normally and the right ones with mirroring, matching the
        // swap in motionPartAngle.
        const bool left = (leg == 0) != mirror;
        const int ankle = left ? 27 : 28;
        const int tip = left ? 31 : 32;
        if (driveLandmarkSeen(sample, ankle) && driveLandmarkSeen(sample, tip)) {
            present[leg] = true;
            foot[leg] = (driveLandmarkPoint(sample, ankle) + driveLandmarkPoint(sample, tip)) / 2.0;
            // Image y grows downward, so the largest value is the lower foot. With a single foot
            // in view, that foot defines the ground itself.
            ground = anyFoot ? std::max(ground, foot[leg].y()) : foot[leg].y();
            anyFoot = true;
        }
    }
    for (int leg = 0; leg < 2; ++leg) {
        const int thighPart = kLegThigh[leg];
        const int shinPart = kLegShin[leg];
        const int thighId = binding.partSegment[thighPart];
        const int shinId = binding.partSegment[shinPart];
        const Segment* thigh = driveSegment(figure, thighId);
        const Segment* shin = driveSegment(figure, shinId);
        // Holding an ankle needs a shin attached directly to its thigh and measured angles for
        // both. A controller on either part takes the leg out, and its state is cleared so that no
        // old plant returns later.
        const bool takesPart = thigh && shin && binding.partPad[thighPart] == 0 &&
                               binding.partPad[shinPart] == 0 && shin->parent == thigh->id &&
                               drive.angles.count(thighId) && drive.angles.count(shinId);
        if (!takesPart) {
            releaseLeg(filter, leg);
            filter.footLostSinceMs[leg] = 0;
            filter.footSeen[leg] = false;
            continue;
        }
        if (!present[leg]) {
            if (filter.footLostSinceMs[leg] == 0)
                filter.footLostSinceMs[leg] = nowMs;
            // A short loss of sight keeps the plant and its target. During the loss the leg just
            // shows its body angles, and after more than 500 ms the foot must plant anew.
            if (nowMs - filter.footLostSinceMs[leg] > 500) {
                filter.planted[leg] = false;
                filter.plantSinceMs[leg] = 0;
            }
            continue;
        }
        filter.footLostSinceMs[leg] = 0;
        double speed = 0.0;
        if (filter.footSeen[leg]) {
            speed = vectorLength(foot[leg] - filter.footLast[leg]) /
                    filterStepSeconds(nowMs, filter.footTimeMs[leg]);
        }
        filter.footLast[leg] = foot[leg];
        filter.footTimeMs[leg] = nowMs;
        filter.footSeen[leg] = true;
        const bool nearGround = anyFoot && foot[leg].y() >= ground - 0.035;

        if (!filter.planted[leg]) {
            // A foot has to stay low and slow for 150 ms before it plants; one fast or raised
            // sample restarts the wait.
            if (nearGround && speed < 0.12) {
                if (filter.plantSinceMs[leg] == 0)
                    filter.plantSinceMs[leg] = nowMs;
                if (nowMs - filter.plantSinceMs[leg] >= 150) {
                    filter.planted[leg] = true;
                    // Two points are kept: the measured foot in image units, to notice when it
                    // leaves, and the drawn ankle on the canvas, to hold it there. Taking the
                    // target from the current angles avoids a jump on planting.
                    filter.plantFoot[leg] = foot[leg];
                    filter.plantTarget[leg] =
                        chainEndPoint(figure, shinId, base, drive.angles, nullptr);
                }
            } else {
                filter.plantSinceMs[leg] = 0;
            }
            continue;
        }

        const QPointF& plant = filter.plantFoot[leg];
        // The speed limit for leaving (0.3) is well above the one for planting (0.12), so a foot
        // near either limit does not flicker between states. A smaller y means the foot was
        // raised.
        const bool left = foot[leg].y() < plant.y() - 0.015 ||
                          std::abs(foot[leg].x() - plant.x()) > 0.04 || speed > 0.3;
        if (left) {
            if (filter.liftSinceMs[leg] == 0)
                filter.liftSinceMs[leg] = nowMs;
            // Leaving must last 40 ms, so a single jittery sample does not free the foot; until
            // then it is still held.
            if (nowMs - filter.liftSinceMs[leg] >= 40) {
                releaseLeg(filter, leg);
                continue;
            }
        } else {
            filter.liftSinceMs[leg] = 0;
        }

        // Solved on a copy, so a failed or rejected solution leaves the measured angles untouched.
        // When solving fails, the plant is kept and tried again with the next sample.
        std::map<int, double> solved = drive.angles;
        if (!solveTwoBoneChain(figure, thighId, shinId, base, filter.plantTarget[leg], solved,
                               nullptr))
            continue;
        const double turn =
            std::max(std::abs(wrapMotionAngle(solved[thighId] - drive.angles[thighId])),
                     std::abs(wrapMotionAngle(solved[shinId] - drive.angles[shinId])));
        // A correction of more than 1.2 radians (about 69 degrees) in either segment would visibly
        // twist the leg, so the foot is let go instead.
        if (turn <= 1.2)
            drive.angles = std::move(solved);
        else
            releaseLeg(filter, leg);
    }
}

} // namespace

double motionSmoothingAlpha(double smoothing)
{
    // The factor applies per sample, not per second. Smoothing 0.5 gives 0.575, and out-of-range
    // settings are clamped first.
    return 1.0 - 0.85 * std::clamp(smoothing, 0.0, 1.0);
}

double wrapMotionAngle(double angle)
{
    // In closed form: a loop of whole turns would never end on a huge angle.
    if (!std::isfinite(angle) || (angle >= -M_PI && angle <= M_PI))
        return angle;
    // The remainder goes to the nearest whole turn, so 4.0 becomes about -2.28. Infinite and NaN
    // angles were already returned unchanged above.
    return std::remainder(angle, 2.0 * M_PI);
}

double motionPartAngle(const PoseSample& sample, int part, bool mirror, bool& confident)
{
    confident = false;
    if (part < 0 || part >= kMotionPartCount)
        return 0.0;
    const PartLandmarks& pair = kPartLandmarks[part];
    // Only the limbs have sides to exchange.
    const bool swap = mirror && part >= 2 && part <= 13;
    const int i = swap ? pair.mirroredFrom : pair.from;
    const int j = swap ? pair.mirroredTo : pair.to;
    confident = driveLandmarkSeen(sample, i) && driveLandmarkSeen(sample, j);
    QPointF d = driveLandmarkPoint(sample, j) - driveLandmarkPoint(sample, i);
    // Normalised x and y have different scales unless the image is square. On a 640 by 480 image,
    // a step of (0.1, 0.1) is really (64, 48), an angle of 0.64 rather than 0.79.
    if (sample.imageWidth > 0 && sample.imageHeight > 0)
        d = QPointF(d.x() * sample.imageWidth, d.y() * sample.imageHeight);
    double angle = std::atan2(d.y(), d.x());
    const bool spine = part == MotionPartTorso || part == MotionPartUpperTorso;
    // With shoulders and hips in view, the lean is taken from the hip midpoint to the shoulder
    // midpoint; otherwise the tilt of the shoulder line stands in. `confident` still depends on
    // the shoulders alone.
    if (spine && driveLandmarkSeen(sample, 11) && driveLandmarkSeen(sample, 12) &&
        driveLandmarkSeen(sample, 23) && driveLandmarkSeen(sample, 24)) {
        const double width = sample.imageWidth > 0 ? sample.imageWidth : 1.0;
        const double height = sample.imageHeight > 0 ? sample.imageHeight : 1.0;
        const QPointF shoulders =
            (driveLandmarkPoint(sample, 11) + driveLandmarkPoint(sample, 12)) / 2.0;
        const QPointF hips =
            (driveLandmarkPoint(sample, 23) + driveLandmarkPoint(sample, 24)) / 2.0;
        const QPointF v((shoulders.x() - hips.x()) * width, (shoulders.y() - hips.y()) * height);
        if (vectorLength(v) > 1.0)
            return std::atan2(v.y(), v.x());
    }
    if (spine || part == MotionPartHead) {
        // A line across the body measured either way round gives one angle; a level line from
        // left to right means the part points straight up.
        if (d.x() < 0.0)
            angle = wrapMotionAngle(angle + M_PI);
        // A level line has angle 0 and becomes -pi/2, which points up because y grows downward.
        angle = wrapMotionAngle(angle - M_PI / 2.0);
    }
    return angle;
}

float smoothMotionSignal(MotionFilter& filter, const QString& name, float value, double alpha)
{
    const auto it = filter.channels.find(name);
    // A new channel takes its first value as it is instead of easing up from zero. Later, 0.2
    // stored, 1.0 arriving and alpha 0.5 give 0.6. Signals sharing a name would share this state.
    if (it != filter.channels.end() && alpha < 0.999) {
        it->second = float(double(it->second) + (double(value) - double(it->second)) * alpha);
        return it->second;
    }
    filter.channels[name] = value;
    return value;
}

float blendshapeScore(const PoseSample& sample, const char* name)
{
    const auto it = sample.blendshapes.find(QString::fromLatin1(name));
    return it != sample.blendshapes.end() ? it->second : 0.0f;
}

MotionDrive computeMotionDrive(const PoseSample& sample, const MotionBinding& binding,
                               const Figure& figure, bool followPosition, double strength,
                               double smoothing, MotionFilter& filter, bool mirror,
                               const QPointF& originOffset)
{
    MotionDrive drive;
    drive.tracked = sample.poseValid;
    // Without a body the filter is left untouched, so held angles, home and plants survive until
    // the body returns.
    if (!sample.poseValid)
        return drive;
    const double s = std::clamp(strength, 0.0, 1.0);
    const double alpha = motionSmoothingAlpha(smoothing);
    drive.active = true;

    driveBodyAngles(sample, binding, figure, s, alpha, mirror, filter, drive);

    // One reading serves the gestures, travel and feet, so their timers agree within a sample.
    const qint64 nowMs = installedClock().nowMs();
    const bool homeFired = driveHomeGesture(sample, nowMs, filter);
    if (noteRecordGesture(sample, nowMs, filter.recordGestureSinceMs, filter.recordGestureLatched,
                          filter.recordProgress))
        filter.recordRequested = true;
    if (followPosition)
        driveTravel(sample, figure, s, smoothing, nowMs, homeFired, filter, drive);
    drivePlantedFeet(sample, binding, figure, mirror, originOffset, nowMs, filter, drive);

    if (sample.faceValid) {
        driveMotionEyesAndBlink(sample, binding, figure, alpha, s, mirror, filter, drive);
        driveMotionMouth(sample, binding, figure, alpha, s, filter, drive);
    }
    driveMotionTurnAndNod(sample, binding, figure, alpha, s, filter, drive);
    return drive;
}

bool matchMotionRest(const PoseSample& sample, MotionBinding& binding, const Figure& figure,
                     bool mirror)
{
    if (!sample.poseValid)
        return false;
    for (int part = 0; part < kMotionPartCount; ++part) {
        const int id = binding.partSegment[part];
        if (id < 0)
            continue;
        bool confident = false;
        const double angle = motionPartAngle(sample, part, mirror, confident);
        const Segment* segment = driveSegment(figure, id);
        // The offset is what must be added to the measured angle to reach the authored one:
        // authored 1.5 and measured 1.2 store 0.3. Parts not seen clearly keep their earlier
        // offset.
        if (confident && segment)
            binding.partOffset[part] = wrapMotionAngle(segment->angle - angle);
    }
    binding.rest = true;
    return true;
}
