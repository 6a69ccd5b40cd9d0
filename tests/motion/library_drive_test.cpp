#include "motion/library_drive.h"

#include "model/figure.h"
#include "motion/motion_gestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDrivePi = 3.14159265358979323846;

Segment libraryDriveBone(int id, int parent, double angle, double length)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.angle = angle;
    s.length = length;
    return s;
}

// A figure of 15 segments bound to the 15 parts: segment id = part + 100. The legs hang from the
// figure's location (their own roots), 40 + 40 long at scale 1, so the figure's leg is 80.
struct LibraryDriveRig
{
    Figure figure;
    MotionBinding binding;
    explicit LibraryDriveRig(bool upperTorso = true, bool legs = true)
    {
        figure.location = QPointF(300.0, 200.0);
        figure.addSegment(libraryDriveBone(101, -1, -kDrivePi / 2, 50.0)); // torso
        if (upperTorso)
            figure.addSegment(libraryDriveBone(114, 101, -kDrivePi / 2, 30.0));
        figure.addSegment(libraryDriveBone(102, 101, 2.0, 30.0)); // left arm, drawn before the head
        figure.addSegment(libraryDriveBone(103, 102, 2.0, 25.0));
        figure.addSegment(libraryDriveBone(104, 103, 2.0, 10.0));
        figure.addSegment(libraryDriveBone(100, 101, -kDrivePi / 2, 12.0)); // head
        figure.addSegment(libraryDriveBone(105, 101, 1.0, 30.0));
        figure.addSegment(libraryDriveBone(106, 105, 1.0, 25.0));
        figure.addSegment(libraryDriveBone(107, 106, 1.0, 10.0));
        if (legs) {
            figure.addSegment(libraryDriveBone(108, -1, kDrivePi / 2, 40.0));
            figure.addSegment(libraryDriveBone(109, 108, kDrivePi / 2, 40.0));
            figure.addSegment(libraryDriveBone(110, 109, 0.0, 10.0));
            figure.addSegment(libraryDriveBone(111, -1, kDrivePi / 2, 40.0));
            figure.addSegment(libraryDriveBone(112, 111, kDrivePi / 2, 40.0));
            figure.addSegment(libraryDriveBone(113, 112, 0.0, 10.0));
        }
        for (int k = 0; k < kMotionPartCount; ++k)
            binding.partSegment[size_t(k)] = 100 + k;
        if (!upperTorso)
            binding.partSegment[MotionPartUpperTorso] = -1;
    }
};

// A sample whose every slot is valid in every view at `angle`.
MotionLibrarySample uniformLibrarySample(float angle)
{
    MotionLibrarySample s;
    for (int v = 0; v < kLibraryViewCount; ++v) {
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            s.angle[v][k] = angle;
            s.angleValid[v][k] = true;
        }
    }
    return s;
}

MotionDrive libraryDrive(const MotionLibrarySample& s, const LibraryDriveRig& rig, int rootMode = 0,
                         double weight = 1.0, double yaw = 0.0, double pitch = 0.0,
                         bool foreshorten = false, float legLength = 0.8f)
{
    return buildLibraryDrive(s, rootMode, yaw, pitch, foreshorten, weight, rig.binding, rig.figure,
                             legLength, nullptr);
}

TEST(LibraryDriveTest, WeightZeroKeepsTheCurrentPoseButStaysValid)
{
    LibraryDriveRig rig;
    MotionLibrarySample s = uniformLibrarySample(0.3f);
    s.customView = true;
    for (float& scale : s.limbScale)
        scale = 0.5f;
    s.rootOffset[0] = 0.4f; // forward
    const MotionDrive d = libraryDrive(s, rig, 2, 0.0, kDrivePi / 2, 0.0, true);
    EXPECT_TRUE(d.active);
    EXPECT_TRUE(d.tracked);
    EXPECT_DOUBLE_EQ(d.angles.at(105), 1.0);
    EXPECT_DOUBLE_EQ(d.angles.at(102), 2.0);
    EXPECT_DOUBLE_EQ(d.lengths.at(105), 30.0);
    EXPECT_TRUE(d.hasLocation);
    EXPECT_EQ(d.location, rig.figure.location);
    // Full weight: the target angles and the foreshortened lengths.
    const MotionDrive full = libraryDrive(s, rig, 2, 1.0, kDrivePi / 2, 0.0, true);
    EXPECT_NEAR(full.angles.at(105), 0.3, 1e-6);
    EXPECT_DOUBLE_EQ(full.lengths.at(105), 15.0);
    EXPECT_FALSE(libraryDrive(MotionLibrarySample{}, LibraryDriveRig{}).active);
}

// Lengths are set only for a computed view with foreshortening on, and from the remembered rest
// length of a bone when there is one, not from its length now.
TEST(LibraryDriveTest, LengthsComeOnlyFromAComputedViewAndStartFromTheRestLength)
{
    LibraryDriveRig rig;
    MotionLibrarySample s = uniformLibrarySample(0.3f);
    for (float& scale : s.limbScale)
        scale = 0.5f;
    s.customView = false;
    EXPECT_TRUE(libraryDrive(s, rig, 0, 1.0, 0.0, 0.0, true).lengths.empty())
        << "a stored view keeps every length, foreshortening or not";
    s.customView = true;
    EXPECT_TRUE(libraryDrive(s, rig, 0, 1.0, 0.0, 0.0, false).lengths.empty());

    // Bone 105 is 30 long now; remembered at rest as 40 it is drawn at half of 40.
    const std::map<int, double> rest = {{105, 40.0}};
    const MotionDrive d = buildLibraryDrive(s, 0, 0.0, 0.0, true, 1.0, rig.binding, rig.figure,
                                            0.8f, &rest);
    EXPECT_DOUBLE_EQ(d.lengths.at(105), 20.0);
    // A bone not remembered starts from its length now.
    ASSERT_TRUE(d.lengths.count(102));
    EXPECT_DOUBLE_EQ(d.lengths.at(102), rig.figure.getSegment(102).length * 0.5);
}

TEST(LibraryDriveTest, AnglesBlendTheShortWayRound)
{
    LibraryDriveRig rig;
    rig.figure.segments[size_t(rig.figure.getSegmentPosition(105))].angle = 3.0;
    MotionLibrarySample s = uniformLibrarySample(-3.0f);
    const MotionDrive d = libraryDrive(s, rig, 0, 0.5);
    EXPECT_NEAR(d.angles.at(105), 3.0 + (2 * kDrivePi - 6.0) / 2, 1e-6); // about 3.1416
}

TEST(LibraryDriveTest, SwitchedOffLimbsAreExcluded)
{
    LibraryDriveRig rig;
    rig.binding.limbHoldFlags[2] = false; // the left arm
    MotionLibrarySample s = uniformLibrarySample(0.5f);
    s.hasSkeleton = true;
    for (int k = 0; k < kLibraryLimbCount; ++k)
        s.limbAnchorValid[k] = true;
    const MotionDrive d = libraryDrive(s, rig);
    for (int id : {102, 103, 104}) {
        EXPECT_TRUE(d.excludedSegments.count(id)) << id;
        EXPECT_FALSE(d.angles.count(id)) << id;
        EXPECT_FALSE(d.depths.count(id)) << id;
        EXPECT_FALSE(d.depthLinks.count(id)) << id;
    }
    EXPECT_TRUE(d.angles.count(105));
    EXPECT_TRUE(d.depths.count(105));
    EXPECT_EQ(d.depthLinks.at(106), 105);
    EXPECT_EQ(d.excludedSegments.size(), 3u);
}

TEST(LibraryDriveTest, TorsoFollowsTheWholeOrTheLowerTorso)
{
    MotionLibrarySample s = uniformLibrarySample(0.0f);
    s.angle[0][MotionPartTorso] = -1.0f;      // pelvis -> spine_03
    s.angle[0][MotionPartUpperTorso] = -1.4f; // spine_02 -> spine_03
    s.lowerTorsoAngle[0] = -1.2f;             // pelvis -> spine_02
    s.lowerTorsoValid[0] = true;
    const double side = kDrivePi / 2; // view 0
    const MotionDrive only = libraryDrive(s, LibraryDriveRig(false), 0, 1.0, side);
    EXPECT_NEAR(only.angles.at(101), -1.0, 1e-6);
    const MotionDrive both = libraryDrive(s, LibraryDriveRig(true), 0, 1.0, side);
    EXPECT_NEAR(both.angles.at(101), -1.2, 1e-6);
    EXPECT_NEAR(both.angles.at(114), -1.4, 1e-6);
}

TEST(LibraryDriveTest, RootModesMoveTheRootAsTheyShould)
{
    LibraryDriveRig rig; // leg 80 at scale 1; the skeleton's leg 0.8: 100 scene units a metre
    MotionLibrarySample s = uniformLibrarySample(0.0f);
    s.rootOffset[0] = 0.5f;  // forward
    s.rootOffset[1] = 0.0f;  // side
    s.rootOffset[2] = 0.05f; // up
    // Side view facing screen-left (yaw +pi/2): forward is -x on screen, up is -y.
    EXPECT_FALSE(libraryDrive(s, rig, 0, 1.0, kDrivePi / 2).hasLocation);
    const MotionDrive moving = libraryDrive(s, rig, 2, 1.0, kDrivePi / 2);
    ASSERT_TRUE(moving.hasLocation);
    EXPECT_NEAR(moving.location.x(), 300.0 - 50.0, 1e-6);
    EXPECT_NEAR(moving.location.y(), 200.0 - 5.0, 1e-6);
    const MotionDrive bob = libraryDrive(s, rig, 1, 1.0, kDrivePi / 2);
    ASSERT_TRUE(bob.hasLocation);
    EXPECT_DOUBLE_EQ(bob.location.x(), 300.0);
    EXPECT_NEAR(bob.location.y(), 195.0, 1e-6);
    // Looking straight down (a custom view at pitch pi/2) the bob vanishes.
    MotionLibrarySample custom = s;
    custom.customView = true;
    EXPECT_FALSE(libraryDrive(custom, rig, 1, 1.0, 0.0, kDrivePi / 2).hasLocation);
    // Half weight goes half way.
    EXPECT_NEAR(libraryDrive(s, rig, 2, 0.5, kDrivePi / 2).location.x(), 275.0, 1e-6);
}

TEST(LibraryDriveTest, NoLegsMeansNoScale)
{
    LibraryDriveRig rig(true, false);
    MotionLibrarySample s = uniformLibrarySample(0.4f);
    s.rootOffset[0] = 0.5f;
    s.leftLeg = {0.0f, -0.8f, 0.0f};
    const MotionDrive d = libraryDrive(s, rig, 2, 1.0, kDrivePi / 2);
    EXPECT_FALSE(d.hasLocation);
    EXPECT_NEAR(d.angles.at(105), 0.4, 1e-6);
    EXPECT_TRUE(d.active);
}

TEST(LibraryDriveTest, LegsPlantByHowMuchOfThemTheViewShows)
{
    // Seen from the front (a custom view, yaw 0): a leg of length 0.8 whose projection is the
    // given share of it, the rest pointing at the camera.
    struct Case
    {
        double share;
        double blend; // 0 not planted, 0.5 half, 1 fully
    };
    for (const Case c : {Case{0.2, 0.0}, Case{0.41, 0.5}, Case{0.60, 1.0}}) {
        LibraryDriveRig rig;
        MotionLibrarySample s = uniformLibrarySample(0.0f);
        s.customView = true;
        s.angle[0][MotionPartLeftUpperLeg] = 1.2f;
        s.angle[0][MotionPartLeftLowerLeg] = 1.9f;
        const double y = -0.8 * c.share;
        const double z = 0.8 * std::sqrt(1.0 - c.share * c.share);
        s.leftLeg = {0.0f, float(y), float(z)};
        s.rightLeg = {0.0f, 0.0f, 0.0f}; // no length: not planted
        const MotionDrive d = libraryDrive(s, rig, 0, 1.0, 0.0, 0.0);
        // The solver's own answer for the same target: the ankle 100 * (0, 0.8 share) below the
        // hip (scale 80 / 0.8).
        std::map<int, double> solved = {{108, 1.2}, {109, 1.9}};
        ASSERT_TRUE(plantLibraryFeet(rig.figure, rig.figure.location, 108, 109,
                                     QPointF(0.0, -float(y) * 100.0), solved, nullptr));
        for (int id : {108, 109}) {
            const double start = id == 108 ? 1.2 : 1.9;
            const double expected = start + wrapMotionAngle(solved.at(id) - start) * c.blend;
            EXPECT_NEAR(d.angles.at(id), expected, 1e-3) << c.share << " " << id;
        }
        EXPECT_NEAR(d.angles.at(111), 0.0, 1e-9);
        if (c.blend == 1.0) {
            // Fully planted: the ankle is where the skeleton's foot is.
            const QPointF ankle =
                rig.figure.location +
                QPointF(std::cos(d.angles.at(108)), std::sin(d.angles.at(108))) * 40.0 +
                QPointF(std::cos(d.angles.at(109)), std::sin(d.angles.at(109))) * 40.0;
            EXPECT_NEAR(ankle.x(), 300.0, 1e-3);
            EXPECT_NEAR(ankle.y(), 200.0 + 0.8 * c.share * 100.0, 1e-3);
        }
    }
}

TEST(LibraryDriveTest, DepthsOrderLimbsByTheirSide)
{
    LibraryDriveRig rig;
    MotionLibrarySample s = uniformLibrarySample(0.0f);
    s.hasSkeleton = true;
    for (int k = 0; k < kLibraryLimbCount; ++k)
        s.limbAnchorValid[k] = true;
    s.limbAnchor[MotionPartLeftUpperArm] = {0.18f, 0.5f, 0.3f};
    s.limbAnchor[MotionPartRightUpperArm] = {-0.18f, 0.5f, -0.3f};
    s.limbAnchor[MotionPartHead] = {0.0f, 0.6f, 0.0f};
    // Facing screen-left: the left side (+x) is nearer; forward positions do not count.
    const MotionDrive side = libraryDrive(s, rig, 0, 1.0, kDrivePi / 2);
    EXPECT_NEAR(side.depths.at(102), -0.18, 1e-6);
    EXPECT_NEAR(side.depths.at(105), 0.18, 1e-6);
    EXPECT_EQ(side.depthLinks.at(103), 102);
    // The left arm comes before the head in the figure's list: the head goes at least in front.
    EXPECT_NEAR(side.depths.at(100), -0.18 - 0.001, 1e-6);
    // From the front only the forward position counts.
    const MotionDrive front = libraryDrive(s, rig, 0, 1.0, 0.0);
    EXPECT_NEAR(front.depths.at(102), -0.3, 1e-6);
    EXPECT_NEAR(front.depths.at(105), 0.3, 1e-6);
}

// In a view of its own the drawing depths follow the turn and the tilt: the head and the two
// torso bones by the full formula, the limbs with their forward term faded out as the figure turns
// towards the side (gone from 18 degrees on), and every depth raised by the height seen from
// above. The left arm is listed before the head, so the head stays at least 0.001 in front of it.
TEST(LibraryDriveTest, DepthsFollowTheTurnTheTiltAndFadeTheLimbsForwardTerm)
{
    LibraryDriveRig rig;
    MotionLibrarySample s = uniformLibrarySample(0.0f);
    s.hasSkeleton = true;
    s.customView = true;
    for (int k = 0; k < kLibraryLimbCount; ++k)
        s.limbAnchorValid[k] = true;
    const LibraryVec3 head{0.02f, 0.6f, 0.05f};
    const LibraryVec3 leftArm{0.18f, 0.5f, 0.3f};
    const LibraryVec3 rightArm{-0.18f, 0.45f, -0.3f};
    const LibraryVec3 leftLeg{0.1f, -0.1f, 0.2f};
    const LibraryVec3 rightLeg{-0.1f, -0.1f, -0.25f};
    const LibraryVec3 upperTorso{0.0f, 0.4f, 0.1f};
    const LibraryVec3 lowerTorso{0.0f, 0.15f, -0.05f};
    s.limbAnchor[MotionPartHead] = head;
    s.limbAnchor[MotionPartLeftUpperArm] = leftArm;
    s.limbAnchor[MotionPartRightUpperArm] = rightArm;
    s.limbAnchor[MotionPartLeftUpperLeg] = leftLeg;
    s.limbAnchor[MotionPartRightUpperLeg] = rightLeg;
    s.limbAnchor[MotionPartUpperTorso] = upperTorso;
    s.lowerTorsoMid = lowerTorso;
    s.lowerTorsoMidValid = true;

    const auto full = [](const LibraryVec3& p, double yaw, double pitch) {
        return -(p[0] * std::sin(yaw) + p[2] * std::cos(yaw)) - 0.15 * p[1] * std::sin(pitch);
    };
    const auto faded = [](const LibraryVec3& p, double yaw, double pitch) {
        const double f = std::min(1.0, std::abs(std::sin(yaw)) / std::sin(18.0 * kDrivePi / 180));
        return -(1.0 - f) * p[2] * std::cos(yaw) - p[0] * std::sin(yaw) -
               0.15 * p[1] * std::sin(pitch);
    };
    const double degree = kDrivePi / 180;
    const std::pair<double, double> views[] = {
        {10 * degree, 30 * degree}, {-10 * degree, -20 * degree}, {45 * degree, 0.0},
        {0.0, 60 * degree},         {170 * degree, 15 * degree},  {-120 * degree, -45 * degree},
    };
    for (const auto& [yaw, pitch] : views) {
        SCOPED_TRACE(yaw / degree);
        SCOPED_TRACE(pitch / degree);
        const MotionDrive drive = libraryDrive(s, rig, 0, 1.0, yaw, pitch);
        const double arm = faded(leftArm, yaw, pitch);
        EXPECT_NEAR(drive.depths.at(102), arm, 1e-6);
        EXPECT_NEAR(drive.depths.at(105), faded(rightArm, yaw, pitch), 1e-6);
        EXPECT_NEAR(drive.depths.at(108), faded(leftLeg, yaw, pitch), 1e-6);
        EXPECT_NEAR(drive.depths.at(111), faded(rightLeg, yaw, pitch), 1e-6);
        EXPECT_NEAR(drive.depths.at(101), full(lowerTorso, yaw, pitch), 1e-6);
        EXPECT_NEAR(drive.depths.at(114), full(upperTorso, yaw, pitch), 1e-6);
        EXPECT_NEAR(drive.depths.at(100), std::min(full(head, yaw, pitch), arm - 0.001), 1e-6);
        EXPECT_EQ(drive.depthLinks.at(104), 102);
        EXPECT_EQ(drive.depthLinks.at(113), 111);
    }
}

} // namespace
