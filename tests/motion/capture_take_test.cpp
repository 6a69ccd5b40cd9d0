// Captured takes: what a tracker result keeps, and the clip a range of frames builds.
#include "motion/capture_take.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kTakeTestPi = 3.14159265358979323846;

// Tracker landmark numbers of the body model.
enum Mark {
    Nose = 0,
    LShoulder = 11,
    RShoulder = 12,
    LElbow = 13,
    RElbow = 14,
    LWrist = 15,
    RWrist = 16,
    LIndex = 19,
    RIndex = 20,
    LHip = 23,
    RHip = 24,
    LKnee = 25,
    RKnee = 26,
    LAnkle = 27,
    RAnkle = 28,
    LFoot = 31,
    RFoot = 32,
};

// A performer in a square image of 1000 pixels with every landmark unseen until placed.
struct Pose
{
    PoseSample sample;

    Pose()
    {
        sample.poseValid = true;
        sample.imageWidth = 1000;
        sample.imageHeight = 1000;
        for (PoseLandmark& mark : sample.landmarks)
            mark.visibility = 0.0f;
    }
    Pose& at(int mark, double x, double y, float visibility = 0.9f)
    {
        sample.landmarks[std::size_t(mark)] = PoseLandmark{float(x), float(y), 0.0f, visibility};
        return *this;
    }
    Pose& hide(int mark)
    {
        sample.landmarks[std::size_t(mark)].visibility = 0.0f;
        return *this;
    }
};

// Standing side on: shoulders together at x 0.5, hips at (0.5, 0.6), feet 0.3 below the hips,
// the nose at `noseX` (0.4 faces the image's left, 0.6 its right).
Pose sideOn(double noseX = 0.4, double hipX = 0.5)
{
    Pose pose;
    pose.at(Nose, noseX, 0.2)
        .at(LShoulder, hipX, 0.3)
        .at(RShoulder, hipX, 0.3)
        .at(LHip, hipX, 0.6)
        .at(RHip, hipX, 0.6)
        .at(LKnee, hipX, 0.75)
        .at(RKnee, hipX, 0.75)
        .at(LAnkle, hipX, 0.9)
        .at(RAnkle, hipX, 0.9);
    return pose;
}

double angleOf(double dx, double dy)
{
    return std::atan2(dy, dx);
}

TEST(CaptureTakeAppend, KeepsAtMostOneFrameEvery30Ms)
{
    CaptureTake take;
    take.append(sideOn().sample, 0.0f);
    take.append(sideOn().sample, 0.02f);
    EXPECT_EQ(take.count(), 1);
    take.append(sideOn().sample, 0.03f);
    ASSERT_EQ(take.count(), 2);
    EXPECT_FLOAT_EQ(take.frames()[1].time, 0.03f);
}

TEST(CaptureTakeAppend, ReadsFacingWidthHipsAndLegLength)
{
    struct Case
    {
        const char* what;
        std::function<void(Pose&)> change;
        bool facesLeft;
        bool frontal;
        float legReach;
        float legLength;
    };
    // Hips at (500, 600) px; ankles at 900 px: a reach of 300 px.
    const auto world = [](Pose& pose, double left, double right) {
        pose.sample.worldValid = true;
        pose.sample.worldLandmarks[LHip] = {0.0f, 0.0f, 0.0f, 1.0f};
        pose.sample.worldLandmarks[LAnkle] = {0.0f, float(left), 0.0f, 1.0f};
        pose.sample.worldLandmarks[RHip] = {0.0f, 0.0f, 0.0f, 1.0f};
        pose.sample.worldLandmarks[RAnkle] = {0.0f, 0.0f, float(right), 1.0f};
    };
    const std::vector<Case> cases = {
        {"nose left of the hips", [](Pose&) {}, true, false, 300.0f, 0.85f},
        {"nose right of the hips", [](Pose& p) { p.at(Nose, 0.6, 0.2); }, false, false, 300.0f,
         0.85f},
        {"nose only 0.01 left: not turned", [](Pose& p) { p.at(Nose, 0.49, 0.2); }, false, false,
         300.0f, 0.85f},
        {"no nose keeps facing left", [](Pose& p) { p.hide(Nose); }, true, false, 300.0f, 0.85f},
        {"wide shoulders face the camera",
         [](Pose& p) { p.at(LShoulder, 0.65, 0.3).at(RShoulder, 0.35, 0.3); }, true, true, 300.0f,
         0.85f},
        {"a foot point beyond the ankle reaches further",
         [](Pose& p) { p.at(LFoot, 0.5 + 0.4, 0.9); }, true, false, 500.0f, 0.85f},
        {"both world legs long enough: their mean", [&](Pose& p) { world(p, 0.8, 1.0); }, true,
         false, 300.0f, 0.9f},
        {"one world leg too short: the other", [&](Pose& p) { world(p, 0.1, 0.7); }, true, false,
         300.0f, 0.7f},
        {"implausible world legs fall back", [&](Pose& p) { world(p, 2.0, 2.0); }, true, false,
         300.0f, 0.85f},
        {"a world leg that is not a number: the other",
         [&](Pose& p) { world(p, std::nan(""), 0.7); }, true, false, 300.0f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pose pose = sideOn();
        c.change(pose);
        CaptureTake take;
        take.append(pose.sample, 0.0f);
        ASSERT_EQ(take.count(), 1);
        const TakeFrame& f = take.frames()[0];
        EXPECT_TRUE(f.valid);
        EXPECT_EQ(f.facesLeft, c.facesLeft);
        EXPECT_EQ(f.frontal, c.frontal);
        EXPECT_TRUE(f.hipsSeen);
        EXPECT_NEAR(f.hipCentre[0], 500.0f, 1e-3);
        EXPECT_NEAR(f.hipCentre[1], 600.0f, 1e-3);
        EXPECT_NEAR(f.legReach, c.legReach, 1e-3);
        EXPECT_NEAR(f.legLength, c.legLength, 1e-5);
    }
}

TEST(CaptureTakeAppend, ThresholdsDecideWhatIsSeen)
{
    Pose pose;
    pose.at(Nose, 0.5, 0.2, 0.49f).at(LShoulder, 0.5, 0.3, 0.2f).at(LElbow, 0.5, 0.4, 0.05f);
    pose.at(LHip, 0.5, 0.6, std::nanf(""));
    const TakeFrame f = captureFrame(pose.sample);
    EXPECT_FALSE(f.visible[TakeNose]);
    EXPECT_TRUE(f.visible[TakeLeftShoulder]);
    EXPECT_TRUE(f.visible[TakeLeftElbow]);
    EXPECT_TRUE(f.visible[TakeLeftHip]); // a score that is not a number counts as seen
    EXPECT_FALSE(f.visible[TakeRightHip]);
    EXPECT_DOUBLE_EQ(f.joints[TakeLeftElbow][1], double(0.4f));

    // A position that is not a number is not seen, whatever its score.
    pose.at(LElbow, std::nan(""), 0.4, 0.9f).at(LShoulder, 0.5, INFINITY, 0.9f);
    const TakeFrame g = captureFrame(pose.sample);
    EXPECT_FALSE(g.visible[TakeLeftElbow]);
    EXPECT_FALSE(g.visible[TakeLeftShoulder]);
}

// A take of `n` frames `step` seconds apart, each pose made by `pose`(index).
CaptureTake takeOf(int n, float step, const std::function<Pose(int)>& pose)
{
    CaptureTake take;
    for (int i = 0; i < n; ++i)
        take.append(pose(i).sample, float(i) * step);
    return take;
}

TEST(CaptureTakeBuild, UnusableRangesBuildAnEmptyClip)
{
    CaptureTake invalid;
    for (int i = 0; i < 4; ++i) {
        PoseSample none;
        invalid.append(none, float(i) * 0.1f);
    }
    const CaptureTake walk = takeOf(4, 0.1f, [](int) { return sideOn(); });
    CaptureTake sameTime;
    TakeFrame still = captureFrame(sideOn().sample);
    still.time = 0.5f;
    sameTime.appendFrame(still);
    sameTime.appendFrame(still);

    struct Case
    {
        const char* what;
        const CaptureTake& take;
        int first;
        int last;
    };
    const CaptureTake empty;
    const std::vector<Case> cases = {
        {"every frame without a pose", invalid, 0, 3},
        {"a range of one frame", walk, 2, 2},
        {"two frames at one time", sameTime, 0, 1},
        {"last before first", walk, 2, 1},
        {"first below zero", walk, -1, 2},
        {"last past the take", walk, 0, 4},
        {"an empty take", empty, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool facing = false;
        const MotionLibraryClip clip =
            c.take.build(c.first, c.last, false, 0.0f, CaptureRegions{}, &facing, false);
        EXPECT_TRUE(clip.samples.empty());
        EXPECT_FLOAT_EQ(clip.duration, 0.0f);
    }
    // The same take over a usable range does build.
    EXPECT_EQ(walk.build(0, 3, false, 0.0f, CaptureRegions{}, nullptr, false).samples.size(), 4u);
}

TEST(CaptureTakeBuild, FacingByMajorityTieLeftOrAsGiven)
{
    // Left upper arm pointing down and forward: (0.1, 0.1) from the shoulder, 45 degrees.
    const auto posed = [](double noseX) {
        Pose pose = sideOn(noseX);
        pose.at(LElbow, 0.6, 0.4);
        return pose;
    };
    const CaptureTake tie = takeOf(2, 0.1f, [&](int i) { return posed(i == 0 ? 0.4 : 0.6); });
    const CaptureTake right = takeOf(3, 0.1f, [&](int) { return posed(0.6); });

    struct Case
    {
        const char* what;
        const CaptureTake& take;
        bool given;
        bool useGiven;
        bool written;
        int rawView;
    };
    const std::vector<Case> cases = {
        {"one left against one right faces left", tie, false, false, true, 0},
        {"a majority facing right", right, true, false, false, 4},
        {"a given facing wins when asked", right, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool facing = c.given;
        const MotionLibraryClip clip =
            c.take.build(0, c.take.count() - 1, false, 0.0f, CaptureRegions{}, &facing, c.useGiven);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(facing, c.written);
        const MotionLibrarySample& s = clip.samples[0];
        const int other = c.rawView == 0 ? 4 : 0;
        ASSERT_TRUE(s.angleValid[c.rawView][2]);
        EXPECT_NEAR(s.angle[c.rawView][2], kTakeTestPi / 4.0, 1e-5);
        ASSERT_TRUE(s.angleValid[other][2]);
        EXPECT_NEAR(s.angle[other][2], 3.0 * kTakeTestPi / 4.0, 1e-5);
    }
}

TEST(CaptureTakeBuild, AHiddenElbowIsFilledByFrameIndexNotTime)
{
    // Seen in frames 0-2 and 8-10 (elbow 0.1 right of the shoulder, 0.1 then 0.4 below it),
    // hidden in 3-7; the frame times are uneven.
    const float times[11] = {0.0f, 0.05f, 0.1f, 0.4f, 0.45f, 0.5f, 0.9f, 1.0f, 1.05f, 1.3f, 1.4f};
    CaptureTake take;
    for (int i = 0; i < 11; ++i) {
        Pose pose = sideOn();
        if (i <= 2)
            pose.at(LElbow, 0.6, 0.4);
        else if (i >= 8)
            pose.at(LElbow, 0.6, 0.7);
        take.append(pose.sample, times[i]);
    }
    ASSERT_EQ(take.count(), 11);
    const MotionLibraryClip clip = take.build(0, 10, false, 0.0f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(clip.samples.size(), 11u);
    for (int k = 3; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const double u = double(k - 2) / 6.0;
        const double dy = 0.1 + 0.3 * u;
        ASSERT_TRUE(clip.samples[std::size_t(k)].angleValid[0][2]);
        EXPECT_NEAR(clip.samples[std::size_t(k)].angle[0][2], angleOf(0.1, dy), 1e-5);
    }
}

// A walk seen from the side (or, with `frontal`, from the front) of 21 frames 0.125 s apart:
// the right elbow is seen in frames 8-20 (13 of 21), pointing at an angle that turns with the
// frame; the left elbow only in frames 0 and 1. The left shoulder sits 0.02 right of the right
// one (0.15 either side of the middle when frontal).
constexpr int kWalkFrames = 21;
double walkRightArmAngle(int frame)
{
    return 1.0 + 0.05 * frame;
}

CaptureTake walkTake(bool frontal)
{
    return takeOf(kWalkFrames, 0.125f, [frontal](int i) {
        Pose pose = sideOn();
        const double rx = frontal ? 0.35 : 0.5;
        const double lx = frontal ? 0.65 : 0.52;
        pose.at(RShoulder, rx, 0.3).at(LShoulder, lx, 0.3);
        if (i >= 8)
            pose.at(RElbow, rx + 0.15 * std::cos(walkRightArmAngle(i)),
                    0.3 + 0.15 * std::sin(walkRightArmAngle(i)));
        if (i <= 1)
            pose.at(LElbow, lx + 0.1, 0.3 + 0.1);
        return pose;
    });
}

TEST(CaptureTakeBuild, ASideViewWalkBorrowsTheHiddenArmHalfACycleLater)
{
    // Half of the 2.5 s take is 10 frames: frame k borrows the right arm of frame k + 10.
    const CaptureTake side = walkTake(false);
    const MotionLibraryClip clip =
        side.build(0, kWalkFrames - 1, false, 0.0f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(clip.samples.size(), std::size_t(kWalkFrames));
    for (int k : {2, 5, 9}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(clip.samples[std::size_t(k)].angleValid[0][2]);
        EXPECT_NEAR(clip.samples[std::size_t(k)].angle[0][2], walkRightArmAngle(k + 10), 1e-4);
    }

    // Filmed from the front nothing is borrowed: the last seen left elbow is held.
    const CaptureTake front = walkTake(true);
    const MotionLibraryClip held =
        front.build(0, kWalkFrames - 1, false, 0.0f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(held.samples.size(), std::size_t(kWalkFrames));
    for (int k : {2, 5, 10}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(held.samples[std::size_t(k)].angleValid[0][2]);
        EXPECT_NEAR(held.samples[std::size_t(k)].angle[0][2], kTakeTestPi / 4.0, 1e-5);
    }
}

// A 2 s take of 17 frames 0.125 s apart whose left elbow drops 0.01 per frame below a point 0.1
// in front of the shoulder.
CaptureTake seamTake()
{
    return takeOf(17, 0.125f, [](int i) {
        Pose pose = sideOn();
        pose.at(LElbow, 0.6, 0.3 + 0.01 * i);
        return pose;
    });
}

TEST(CaptureTakeBuild, TheLoopSeamCutsAndBlendsOnlyWhenLongEnough)
{
    const CaptureTake take = seamTake();
    struct Case
    {
        const char* what;
        bool loop;
        float seam;
        std::size_t samples;
        float duration;
    };
    const std::vector<Case> cases = {
        {"loop off", false, 1.5f, 17, 2.0f},
        {"a seam of 0.05 s", true, 0.05f, 17, 2.0f},
        {"a negative seam", true, -1.0f, 17, 2.0f},
        // Limited to 0.4 x 2 s = 0.8 s: frames from 1.2 s on are cut, leaving 0 .. 1.125 s.
        {"1.5 s asked of a 2 s take", true, 1.5f, 10, 1.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MotionLibraryClip clip =
            take.build(0, 16, c.loop, c.seam, CaptureRegions{}, nullptr, false);
        EXPECT_EQ(clip.samples.size(), c.samples);
        EXPECT_FLOAT_EQ(clip.duration, c.duration);
    }

    // The first frame takes the posture of the cut point 1.2 s (between the frames of 1.125 s
    // and 1.25 s, elbow 0.096 down); a frame 0.8 s or more in keeps its own.
    const MotionLibraryClip looped =
        take.build(0, 16, true, 1.5f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(looped.samples.size(), 10u);
    EXPECT_NEAR(looped.samples[0].angle[0][2], angleOf(0.1, 0.096), 1e-5);
    EXPECT_NEAR(looped.samples[7].angle[0][2], angleOf(0.1, 0.07), 1e-5);
    EXPECT_NEAR(looped.samples[9].angle[0][2], angleOf(0.1, 0.09), 1e-5);
}

TEST(CaptureTakeBuild, RootMotionNeedsALegRegion)
{
    // Hips move 10 px right per frame; the ankles 300 px below them give 0.85 m / 300 px. The
    // take faces left, so moving right is travel backwards.
    const CaptureTake take = takeOf(5, 0.1f, [](int i) { return sideOn(0.3, 0.5 + 0.01 * i); });
    const double metresPerPixel = 0.85 / 300.0;

    CaptureRegions legsOn;
    const MotionLibraryClip moving = take.build(0, 4, false, 0.0f, legsOn, nullptr, false);
    ASSERT_EQ(moving.samples.size(), 5u);
    EXPECT_NEAR(moving.samples[2].rootOffset[0], -20.0 * metresPerPixel, 1e-5);
    EXPECT_NEAR(moving.samples[2].travel[0], -40.0 * metresPerPixel, 1e-5);

    CaptureRegions oneLeg;
    oneLeg.leftLeg = false;
    EXPECT_NEAR(take.build(0, 4, false, 0.0f, oneLeg, nullptr, false).samples[4].travel[0],
                -40.0 * metresPerPixel, 1e-5);

    CaptureRegions legsOff;
    legsOff.leftLeg = false;
    legsOff.rightLeg = false;
    const MotionLibraryClip still = take.build(0, 4, false, 0.0f, legsOff, nullptr, false);
    ASSERT_EQ(still.samples.size(), 5u);
    for (const MotionLibrarySample& s : still.samples) {
        for (float r : s.rootOffset)
            EXPECT_EQ(r, 0.0f);
        EXPECT_EQ(s.travel[0], 0.0f);
        EXPECT_EQ(s.travel[1], 0.0f);
        EXPECT_FALSE(s.angleValid[0][8]);
        EXPECT_FALSE(s.angleValid[4][11]);
    }
}

TEST(CaptureTakeBuild, ShortLimbsAndOffRegionsGiveNoAngle)
{
    struct Case
    {
        const char* what;
        double elbowDx;
        bool head;
        bool armAngle;
        bool headAngle;
    };
    const std::vector<Case> cases = {
        {"elbow 0.011 from the shoulder", 0.011, true, false, true},
        {"elbow 0.013 from the shoulder", 0.013, true, true, true},
        {"head region off", 0.1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CaptureTake take = takeOf(2, 0.1f, [&](int) {
            Pose pose = sideOn();
            pose.at(LElbow, 0.5 + c.elbowDx, 0.3);
            return pose;
        });
        CaptureRegions regions;
        regions.head = c.head;
        const MotionLibraryClip clip = take.build(0, 1, false, 0.0f, regions, nullptr, false);
        ASSERT_EQ(clip.samples.size(), 2u);
        for (int view : {0, 4}) {
            EXPECT_EQ(clip.samples[0].angleValid[view][2], c.armAngle);
            EXPECT_EQ(clip.samples[0].angleValid[view][0], c.headAngle);
        }
    }
}

TEST(CaptureTakeBuild, RawAnglesInTheFacingViewAndTheMirrorInTheOther)
{
    struct Case
    {
        const char* what;
        double noseX;
        double angle; // of the left upper arm in the image
        int rawView;
        double mirrored;
    };
    const std::vector<Case> cases = {
        {"facing left, arm down and forward", 0.4, kTakeTestPi / 4.0, 0, 3.0 * kTakeTestPi / 4.0},
        {"facing right, arm down and forward", 0.6, kTakeTestPi / 4.0, 4, 3.0 * kTakeTestPi / 4.0},
        // pi - (-2.5) = 5.64 wraps to 5.64 - 2 pi.
        {"facing right, arm up and back", 0.6, -2.5, 4, kTakeTestPi + 2.5 - 2.0 * kTakeTestPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CaptureTake take = takeOf(2, 0.1f, [&](int) {
            Pose pose = sideOn(c.noseX);
            pose.at(LElbow, 0.5 + 0.1 * std::cos(c.angle), 0.3 + 0.1 * std::sin(c.angle));
            return pose;
        });
        const MotionLibraryClip clip =
            take.build(0, 1, false, 0.0f, CaptureRegions{}, nullptr, false);
        ASSERT_EQ(clip.samples.size(), 2u);
        const MotionLibrarySample& s = clip.samples[0];
        const int other = c.rawView == 0 ? 4 : 0;
        ASSERT_TRUE(s.angleValid[c.rawView][2]);
        ASSERT_TRUE(s.angleValid[other][2]);
        EXPECT_NEAR(s.angle[c.rawView][2], c.angle, 1e-5);
        EXPECT_NEAR(s.angle[other][2], c.mirrored, 1e-5);
        // The three middle views stay empty.
        for (int view = 1; view <= 3; ++view)
            EXPECT_FALSE(s.angleValid[view][2]);
    }
}

TEST(CaptureTakeBuild, AnglesAreThoseOfThePictureNotOfTheStretchedUnits)
{
    // A picture twice as wide as high: 0.1 across and 0.1 down is 100 by 50 pixels.
    const CaptureTake take = takeOf(2, 0.1f, [](int) {
        Pose pose = sideOn();
        pose.sample.imageHeight = 500;
        pose.at(LElbow, 0.6, 0.4);
        return pose;
    });
    const MotionLibraryClip clip = take.build(0, 1, false, 0.0f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(clip.samples.size(), 2u);
    ASSERT_TRUE(clip.samples[0].angleValid[0][2]);
    EXPECT_NEAR(clip.samples[0].angle[0][2], angleOf(100.0, 50.0), 1e-5);
    // Straight down the torso stays straight down.
    EXPECT_NEAR(clip.samples[0].angle[0][1], -kTakeTestPi / 2.0, 1e-5);
}

TEST(CaptureTakeBuild, TorsoSlotsFromHipAndShoulderCentres)
{
    // Shoulders 0.3 above the hips and 0.1 forward.
    const CaptureTake take = takeOf(2, 0.1f, [](int) {
        Pose pose = sideOn();
        pose.at(LShoulder, 0.4, 0.3).at(RShoulder, 0.4, 0.3);
        return pose;
    });
    const MotionLibraryClip clip = take.build(0, 1, false, 0.0f, CaptureRegions{}, nullptr, false);
    ASSERT_EQ(clip.samples.size(), 2u);
    const MotionLibrarySample& s = clip.samples[0];
    const double lean = angleOf(-0.1, -0.3);
    EXPECT_NEAR(s.angle[0][1], lean, 1e-5);
    EXPECT_NEAR(s.angle[0][14], lean, 1e-5);
    ASSERT_TRUE(s.lowerTorsoValid[0]);
    EXPECT_NEAR(s.lowerTorsoAngle[0], lean, 1e-5);
    EXPECT_NEAR(s.lowerTorsoAngle[4], kTakeTestPi - lean - 2.0 * kTakeTestPi, 1e-5);

    CaptureRegions noTorso;
    noTorso.torso = false;
    const MotionLibraryClip without = take.build(0, 1, false, 0.0f, noTorso, nullptr, false);
    EXPECT_FALSE(without.samples[0].angleValid[0][1]);
    EXPECT_FALSE(without.samples[0].lowerTorsoValid[0]);
}

} // namespace
