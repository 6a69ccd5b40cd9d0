/*
 * Turns one sample of a library clip into a drive for a figure: target angles, lengths, depths for
 * the drawing order and a location. buildLibraryDrive picks the view, derives the scale from the
 * figure's legs, sets limb and torso angles, then depths, root and feet. The order matters,
 * because the torso step replaces angles set by the limb loop, and the feet are solved from the
 * angles, lengths and location already in the drive. The figure itself is only read.
 */
#include "motion/library_drive.h"

#include "model/figure.h"
#include "motion/motion_gestures.h"

#include <algorithm>
#include <cmath>

namespace {

// The library limb switch of each part: head, torso, left arm, right arm, left leg, right leg.
constexpr int kLibraryPartGroup[kMotionPartCount] = {0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 1};
constexpr double kSinEighteen = 0.3090169943749474;

// Bundles what the steps share. Its methods are const yet fill the drive, since that is held by
// reference.
struct LibraryDriveContext
{
    const Figure& figure;
    const MotionBinding& binding;
    const MotionLibrarySample& sample;
    const std::map<int, double>* restLengths;
    bool foreshorten;
    double weight;
    MotionDrive& drive;

    // Gives -1 both for a part bound to no segment and for a binding whose segment the figure does
    // not hold, so callers need a single check.
    int segmentOf(int part) const
    {
        const int id = binding.partSegment[size_t(part)];
        return id >= 0 && figure.getSegmentPosition(id) >= 0 ? id : -1;
    }

    void blendAngle(int segment, double target) const
    {
        const double a = figure.getSegment(segment).angle;
        // The weight scales the turn from the figure's current angle: from 0.4 towards 1.0 at
        // weight 0.5 the result is 0.7.
        drive.angles[segment] = a + wrapMotionAngle(target - a) * weight;
    }

    void setLength(int segment, float scale) const
    {
        // Written as a negated test so that a scale that is not a number is refused along with
        // zero and negative ones.
        if (!foreshorten || !(scale > 0.0f) || !sample.customView || segment < 0)
            return;
        double base = figure.getSegment(segment).length;
        if (restLengths) {
            const auto it = restLengths->find(segment);
            if (it != restLengths->end() && it->second > 0.0)
                base = it->second;
        }
        // The weight fades the scaling, not the base length: scale 0.6 at weight 0.5 on a base of
        // 100 gives 80. Weight 0 gives the base itself, which is the rest length when a positive
        // one is supplied.
        drive.lengths[segment] = ((double(scale) - 1.0) * weight + 1.0) * base;
    }
};

double vectorLength(const LibraryVec3& d)
{
    return std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]);
}

} // namespace

MotionDrive buildLibraryDrive(const MotionLibrarySample& sample, LibraryRootMode rootMode,
                              double yaw, double pitch, bool foreshorten, double weight,
                              const MotionBinding& binding, const Figure& figure, float legLength,
                              const std::map<int, double>* restLengths)
{
    MotionDrive drive;
    weight = std::clamp(weight, 0.0, 1.0);
    LibraryDriveContext c{figure, binding, sample, restLengths, foreshorten, weight, drive};

    // 1. The view.
    int b = 0;
    // Without a custom view the yaw snaps to that of the chosen stored view and the pitch drops to
    // 0, so that depths, root and feet below are projected from the same direction as the angles.
    // A custom view reads its angles from index 0 and keeps the given yaw and pitch.
    if (!sample.customView) {
        b = libraryViewForYaw(yaw);
        yaw = libraryViewYaw(b);
        pitch = 0.0;
    }
    const double sy = std::sin(yaw), cy = std::cos(yaw);
    const double sp = std::sin(pitch), cp = std::cos(pitch);

    // 2. Skeleton units to scene units, from the figure's legs.
    const auto sideLeg = [&](int upperPart, int lowerPart) {
        const int upper = c.segmentOf(upperPart);
        const int lower = c.segmentOf(lowerPart);
        if (upper < 0 || lower < 0)
            return 0.0;
        return (figure.getSegment(upper).length + figure.getSegment(lower).length) * figure.scale;
    };
    const double left = sideLeg(MotionPartLeftUpperLeg, MotionPartLeftLowerLeg);
    const double right = sideLeg(MotionPartRightUpperLeg, MotionPartRightLowerLeg);
    const double figureLeg =
        left > 0.0 && right > 0.0 ? (left + right) / 2.0 : std::max(left, right);
    // Scene units per skeleton unit: figure legs of 180 and 200 average 190, and a skeleton leg of
    // 0.95 then gives 200. A scale of 0 means that one of the two is unknown, and the root and
    // feet steps are skipped.
    const double scale =
        legLength > 0.0001f && figureLeg > 0.0001 ? figureLeg / double(legLength) : 0.0;

    // 3. Limb angles.
    for (int k = 0; k < kMotionPartCount; ++k) {
        const int segment = c.segmentOf(k);
        if (!binding.limbHoldFlags[size_t(kLibraryPartGroup[k])]) {
            // A switched-off limb is listed as excluded, which sets it apart from a driven limb
            // that merely has no valid angle in this sample.
            if (segment >= 0)
                drive.excludedSegments.insert(segment);
            continue;
        }
        if (sample.angleValid[b][k] && segment >= 0)
            c.blendAngle(segment, sample.angle[b][k]);
        if (k != 0)
            c.setLength(segment, sample.limbScale[k]);
    }

    // 4. The torso: with an upper torso the lower one follows pelvis -> spine_02.
    const bool torsoOn = binding.limbHoldFlags[1];
    const int torso = c.segmentOf(MotionPartTorso);
    const int upperTorso = c.segmentOf(MotionPartUpperTorso);
    if (torsoOn) {
        if (torso >= 0 && upperTorso >= 0 && sample.lowerTorsoValid[b]) {
            c.blendAngle(torso, sample.lowerTorsoAngle[b]);
            // When only one of the two torso segments exists, the branch below gives it the angle
            // of the whole torso, whichever segment it is.
            c.setLength(torso, sample.lowerTorsoScale);
        } else if ((torso >= 0) != (upperTorso >= 0) && sample.angleValid[b][1]) {
            const int only = torso >= 0 ? torso : upperTorso;
            c.blendAngle(only, sample.angle[b][1]);
            c.setLength(only, sample.limbScale[1]);
        }
    }

    // 6. Depths for the drawing order.
    if (sample.hasSkeleton) {
        const auto depthOf = [&](const LibraryVec3& p) {
            return -(p[0] * sy + p[2] * cy) - 0.15 * p[1] * sp;
        };
        // The share of p[2] in a limb's depth shrinks as the view turns away from yaw 0: it is
        // full at 0, about half at 9 degrees and gone from 18 degrees on.
        const double fade = std::min(1.0, std::abs(sy) / kSinEighteen);
        const auto limbDepthOf = [&](const LibraryVec3& p) {
            const float forward = float((1.0 - fade) * double(p[2]));
            return -double(forward) * cy - p[0] * sy - 0.15 * p[1] * sp;
        };
        struct DepthGroup
        {
            int group;
            int parts[3];
            int count;
        };
        const DepthGroup groups[] = {
            {0, {0, 0, 0}, 1},  {2, {2, 3, 4}, 3},    {3, {5, 6, 7}, 3},
            {4, {8, 9, 10}, 3}, {5, {11, 12, 13}, 3},
        };
        for (const DepthGroup& g : groups) {
            if (!binding.limbHoldFlags[size_t(g.group)])
                continue;
            // The first part that has a segment leads the limb, so a figure without an upper arm
            // is led by its lower arm.
            int leadPart = -1;
            for (int i = 0; i < g.count && leadPart < 0; ++i) {
                if (c.segmentOf(g.parts[i]) >= 0)
                    leadPart = g.parts[i];
            }
            if (leadPart < 0)
                continue;
            const int first = g.parts[0];
            // The anchor of the limb's first part is preferred even when the figure has no segment
            // for it; the leading part's own anchor is the fallback.
            const LibraryVec3* anchor = sample.limbAnchorValid[first] ? &sample.limbAnchor[first]
                                        : sample.limbAnchorValid[leadPart]
                                            ? &sample.limbAnchor[leadPart]
                                            : nullptr;
            if (!anchor)
                continue;
            const int lead = c.segmentOf(leadPart);
            // Only the leading segment gets a depth. The others are linked to it, so the whole
            // limb is ordered as one.
            drive.depths[lead] = g.group == 0 ? depthOf(*anchor) : limbDepthOf(*anchor);
            for (int i = 0; i < g.count; ++i) {
                const int segment = c.segmentOf(g.parts[i]);
                if (segment >= 0 && segment != lead)
                    drive.depthLinks[segment] = lead;
            }
        }
        const int head = c.segmentOf(MotionPartHead);
        if (head >= 0 && drive.depths.count(head)) {
            const int headPosition = figure.getSegmentPosition(head);
            for (int part = MotionPartLeftUpperArm; part <= MotionPartRightHand; ++part) {
                const int segment = c.segmentOf(part);
                if (segment < 0)
                    continue;
                const auto link = drive.depthLinks.find(segment);
                const int lead = link != drive.depthLinks.end() ? link->second : segment;
                const auto depth = drive.depths.find(lead);
                // Keeps the head's depth at least 0.001 below that of an arm whose leading segment
                // comes before the head in the figure. With the head at -0.10 and such an arm at
                // -0.20, the head moves to -0.201.
                if (depth != drive.depths.end() && figure.getSegmentPosition(lead) < headPosition)
                    drive.depths[head] = std::min(drive.depths[head], depth->second - 0.001);
            }
        }
        if (torsoOn) {
            if (torso >= 0 && upperTorso >= 0) {
                if (sample.lowerTorsoMidValid)
                    drive.depths[torso] = depthOf(sample.lowerTorsoMid);
                if (sample.limbAnchorValid[MotionPartUpperTorso])
                    drive.depths[upperTorso] = depthOf(sample.limbAnchor[MotionPartUpperTorso]);
            } else if ((torso >= 0) != (upperTorso >= 0) &&
                       sample.limbAnchorValid[MotionPartTorso]) {
                drive.depths[torso >= 0 ? torso : upperTorso] =
                    depthOf(sample.limbAnchor[MotionPartTorso]);
            }
        }
    }

    // 7. The root.
    QPointF offset(0.0, 0.0);
    if (rootMode != 0 && scale > 0.0) {
        const double z = sample.rootOffset[0], x = sample.rootOffset[1], y = sample.rootOffset[2];
        // Mode 2 projects the full offset through yaw and pitch, while mode 1 keeps only the
        // vertical part, so the figure bobs in place. The vertical part is negated because scene y
        // points down.
        if (rootMode == 2)
            offset = QPointF(x * cy - z * sy, -(y * cp - (x * sy + z * cy) * sp)) * scale;
        else if (rootMode == 1)
            offset = QPointF(0.0, -y * cp) * scale;
    }
    if (std::hypot(offset.x(), offset.y()) > 0.0001) {
        drive.hasLocation = true;
        drive.location = figure.location + offset * weight;
    }

    // 8. The feet, planted where the skeleton's feet are.
    if (scale > 0.0) {
        struct LegParts
        {
            int upper, lower;
            const LibraryVec3* leg;
        };
        const LegParts legs[] = {
            {MotionPartLeftUpperLeg, MotionPartLeftLowerLeg, &sample.leftLeg},
            {MotionPartRightUpperLeg, MotionPartRightLowerLeg, &sample.rightLeg},
        };
        // The feet are solved from where the drive will put the figure, so the location must be
        // settled first.
        const QPointF root = drive.hasLocation ? drive.location : figure.location;
        for (const LegParts& leg : legs) {
            const double length = vectorLength(*leg.leg);
            if (length <= 0.0001)
                continue;
            double h = 0.0, v = 0.0;
            libraryProject(*leg.leg, yaw, pitch, h, v);
            // How far planting applies, by the share of the leg's length that shows in the view:
            // nothing up to 0.22, half at 0.41, all from 0.60. A leg pointing towards the viewer
            // projects too short to give a dependable foot position.
            double p = (std::hypot(h, v) / length - 0.22) / 0.38;
            if (p < 0.0)
                continue;
            p = std::min(p, 1.0);
            if (p == 0.0)
                continue;
            const int upper = c.segmentOf(leg.upper);
            const int lower = c.segmentOf(leg.lower);
            // Both angles must already be in the drive; reading a missing one with [] below would
            // add it as 0 and turn a segment nothing else drives.
            if (upper < 0 || lower < 0 || !drive.angles.count(upper) || !drive.angles.count(lower))
                continue;
            // Kept from before the solve, which works on the drive's own angles, so that a partly
            // visible leg can be blended between the two poses.
            const double a1 = drive.angles[upper];
            const double a2 = drive.angles[lower];
            const bool solved =
                plantLibraryFeet(figure, root, upper, lower, QPointF(h, -v) * scale, drive.angles,
                                 drive.lengths.empty() ? nullptr : &drive.lengths);
            if (solved && p < 1.0) {
                drive.angles[upper] = a1 + wrapMotionAngle(drive.angles[upper] - a1) * p;
                drive.angles[lower] = a2 + wrapMotionAngle(drive.angles[lower] - a2) * p;
            }
        }
    }

    drive.active = drive.tracked = !drive.angles.empty() || drive.hasLocation;
    return drive;
}
