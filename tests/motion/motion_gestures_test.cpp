#include "model/figure.h"
#include "motion/motion_drive.h"
#include "motion/motion_gestures.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

void placeLandmark(PoseSample& sample, int index, double x, double y, float visibility = 1.0f)
{
    sample.landmarks[index] = PoseLandmark{float(x), float(y), 0.0f, visibility};
}

enum class Arms { Hanging, LeftUpRightOut, RightUpLeftOut, BothUp, LeftUpRightHanging };

// A performer seen whole in a square image of 1000 pixels (the gestures measure in pixels, with
// at least one pixel of shoulder width): shoulders 0.2 apart at y 0.45, nose at 0.30, hips at
// 0.70, feet on the ground at 0.95.
PoseSample gestureSample(Arms arms)
{
    PoseSample sample;
    sample.poseValid = true;
    sample.imageWidth = 1000;
    sample.imageHeight = 1000;
    placeLandmark(sample, 0, 0.50, 0.30);
    placeLandmark(sample, 11, 0.60, 0.45);
    placeLandmark(sample, 12, 0.40, 0.45);
    // Hanging arms by default.
    placeLandmark(sample, 13, 0.62, 0.60);
    placeLandmark(sample, 15, 0.62, 0.75);
    placeLandmark(sample, 14, 0.38, 0.60);
    placeLandmark(sample, 16, 0.38, 0.75);
    const auto leftUp = [&] {
        placeLandmark(sample, 13, 0.62, 0.30);
        placeLandmark(sample, 15, 0.62, 0.15);
    };
    const auto rightUp = [&] {
        placeLandmark(sample, 14, 0.38, 0.30);
        placeLandmark(sample, 16, 0.38, 0.15);
    };
    switch (arms) {
    case Arms::Hanging:
        break;
    case Arms::LeftUpRightOut:
        leftUp();
        placeLandmark(sample, 14, 0.27, 0.45);
        placeLandmark(sample, 16, 0.15, 0.46);
        break;
    case Arms::RightUpLeftOut:
        rightUp();
        placeLandmark(sample, 13, 0.73, 0.45);
        placeLandmark(sample, 15, 0.85, 0.46);
        break;
    case Arms::BothUp:
        leftUp();
        rightUp();
        break;
    case Arms::LeftUpRightHanging:
        leftUp();
        break;
    }
    placeLandmark(sample, 23, 0.55, 0.70);
    placeLandmark(sample, 24, 0.45, 0.70);
    placeLandmark(sample, 25, 0.55, 0.82);
    placeLandmark(sample, 26, 0.45, 0.82);
    placeLandmark(sample, 27, 0.55, 0.94);
    placeLandmark(sample, 28, 0.45, 0.94);
    placeLandmark(sample, 31, 0.57, 0.96);
    placeLandmark(sample, 32, 0.43, 0.96);
    return sample;
}

Segment legSegment(int id, int parent, double angle, double length)
{
    Segment segment;
    segment.id = id;
    segment.parent = parent;
    segment.angle = angle;
    segment.length = length;
    return segment;
}

// One figure with both legs bound (thigh 1 and shin 2 on the left, 3 and 4 on the right), each
// hanging straight down from the figure's location.
struct LegRig
{
    LegRig()
    {
        figure.location = QPointF(300.0, 200.0);
        figure.addSegment(legSegment(1, -1, kHalfPi, 50.0));
        figure.addSegment(legSegment(2, 1, kHalfPi, 50.0));
        figure.addSegment(legSegment(3, -1, kHalfPi, 50.0));
        figure.addSegment(legSegment(4, 3, kHalfPi, 50.0));
        binding.partSegment[MotionPartLeftUpperLeg] = 1;
        binding.partSegment[MotionPartLeftLowerLeg] = 2;
        binding.partSegment[MotionPartRightUpperLeg] = 3;
        binding.partSegment[MotionPartRightLowerLeg] = 4;
    }

    // One sample `afterMs` after the previous one.
    MotionDrive step(const PoseSample& sample, qint64 afterMs, double strength = 1.0)
    {
        clock.advance(afterMs);
        return computeMotionDrive(sample, binding, figure, followPosition, strength, 0.0, filter,
                                  mirror, QPointF(0.0, 0.0));
    }

    ManualClock clock{5'000'000};
    Figure figure;
    MotionBinding binding;
    MotionFilter filter;
    bool followPosition = false;
    bool mirror = false;
};

void moveHips(PoseSample& sample, double dx)
{
    placeLandmark(sample, 23, 0.55 + dx, 0.70);
    placeLandmark(sample, 24, 0.45 + dx, 0.70);
}

} // namespace

TEST(RecordGesture, HoldFiresOnceAfter1200Ms)
{
    const PoseSample pose = gestureSample(Arms::LeftUpRightOut);
    qint64 since = 0;
    bool latched = false;
    float progress = 0.0f;
    const qint64 t0 = 700'000;
    EXPECT_FALSE(noteRecordGesture(pose, t0, since, latched, progress));
    EXPECT_EQ(progress, 0.0f);
    EXPECT_FALSE(noteRecordGesture(pose, t0 + 1199, since, latched, progress));
    EXPECT_NEAR(progress, 1199.0 / 1200.0, 1e-6);
    EXPECT_NEAR(progress, 0.99917, 5e-6);
    EXPECT_TRUE(noteRecordGesture(pose, t0 + 1200, since, latched, progress));
    EXPECT_EQ(progress, 1.0f);
    EXPECT_FALSE(noteRecordGesture(pose, t0 + 1300, since, latched, progress));
    EXPECT_FALSE(noteRecordGesture(pose, t0 + 5000, since, latched, progress));
    EXPECT_EQ(progress, 1.0f);

    // Dropping the arms resets everything; a new hold must again last 1200 ms.
    EXPECT_FALSE(
        noteRecordGesture(gestureSample(Arms::Hanging), t0 + 5100, since, latched, progress));
    EXPECT_EQ(since, 0);
    EXPECT_FALSE(latched);
    EXPECT_EQ(progress, 0.0f);
    EXPECT_FALSE(noteRecordGesture(pose, t0 + 6000, since, latched, progress));
    EXPECT_FALSE(noteRecordGesture(pose, t0 + 7199, since, latched, progress));
    EXPECT_TRUE(noteRecordGesture(pose, t0 + 7200, since, latched, progress));
}

TEST(RecordGesture, WhichPosesHold)
{
    struct Case
    {
        const char* name;
        Arms arms;
        int hiddenLandmark; // visibility 0.34, or -1
        bool holds;
    };
    const Case cases[]{
        {"left up, right out", Arms::LeftUpRightOut, -1, true},
        {"right up, left out", Arms::RightUpLeftOut, -1, true},
        {"both wrists up", Arms::BothUp, -1, false},
        {"one arm hanging", Arms::LeftUpRightHanging, -1, false},
        {"arms down", Arms::Hanging, -1, false},
        {"nose at 0.34", Arms::LeftUpRightOut, 0, false},
        {"out wrist at 0.34", Arms::LeftUpRightOut, 16, false},
        {"raised elbow at 0.34", Arms::LeftUpRightOut, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoseSample pose = gestureSample(c.arms);
        if (c.hiddenLandmark >= 0)
            pose.landmarks[c.hiddenLandmark].visibility = 0.34f;
        // A hold already under way: a pose that does not hold resets it.
        qint64 since = 100;
        bool latched = false;
        float progress = 0.5f;
        EXPECT_EQ(noteRecordGesture(pose, 1300, since, latched, progress), c.holds);
        EXPECT_EQ(progress, c.holds ? 1.0f : 0.0f);
        EXPECT_EQ(since, c.holds ? 100 : 0);
    }
}

// An image width or height of 0 or less is taken as 1: the landmarks are measured in their 0..1
// units, where the shoulder width D = max(1, |LS - RS|) is 1 whatever the pose. A pose far out in
// the picture then holds that does not hold in pixels, and the usual pose, whose raised wrist
// is 0.3 above the shoulder (not over 0.9 D), no longer does.
TEST(RecordGesture, AnImageSizeOfZeroOrLessIsTakenAsOne)
{
    // Shoulders 0.1 apart low in the picture (y 0.95), centre c = 0.90, nose at y 0.50. In 0..1
    // units (D = 1, head line 0.35): the left wrist at y 0.02 rises 0.93 > 0.9; the right arm
    // is out, its wrist 0.65 from c (at least 0.05 + 0.55) and 0.05 below the shoulder line
    // (under 0.45), its elbow 0.30 from c (0.20 to 0.85). In pixels of a 1000-wide image, D is
    // 100 and the wrist's 50 below the shoulder line is not under 45.
    PoseSample farOut = gestureSample(Arms::Hanging);
    placeLandmark(farOut, 0, 0.90, 0.50);
    placeLandmark(farOut, 11, 0.95, 0.95);
    placeLandmark(farOut, 12, 0.85, 0.95);
    placeLandmark(farOut, 13, 0.96, 0.50);
    placeLandmark(farOut, 15, 0.96, 0.02);
    placeLandmark(farOut, 14, 0.60, 0.92);
    placeLandmark(farOut, 16, 0.25, 0.90);
    const PoseSample usual = gestureSample(Arms::LeftUpRightOut);
    struct Case
    {
        const char* name;
        const PoseSample& pose;
        int width;
        int height;
        bool holds;
    };
    const Case cases[]{
        {"far out, 0 x 0", farOut, 0, 0, true},
        {"far out, negative size", farOut, -640, -480, true},
        {"far out, in pixels", farOut, 1000, 1000, false},
        {"the usual pose, 0 x 0", usual, 0, 0, false},
        {"the usual pose, in pixels", usual, 1000, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoseSample pose = c.pose;
        pose.imageWidth = c.width;
        pose.imageHeight = c.height;
        qint64 since = 0;
        bool latched = false;
        float progress = 0.0f;
        EXPECT_FALSE(noteRecordGesture(pose, 1000, since, latched, progress));
        EXPECT_EQ(noteRecordGesture(pose, 2200, since, latched, progress), c.holds);
    }
}

TEST(RecordGesture, TheDriveRaisesTheRequestOnTheClock)
{
    LegRig rig;
    const PoseSample pose = gestureSample(Arms::RightUpLeftOut);
    rig.step(pose, 0);
    rig.step(pose, 1199);
    EXPECT_FALSE(rig.filter.recordRequested);
    EXPECT_NEAR(rig.filter.recordProgress, 0.99917, 5e-6);
    rig.step(pose, 1);
    EXPECT_TRUE(rig.filter.recordRequested);
    EXPECT_EQ(rig.filter.recordProgress, 1.0f);
}

TEST(HomeGesture, FiresAt500MsOncePerRaise)
{
    LegRig rig;
    rig.followPosition = true;
    const PoseSample up = gestureSample(Arms::BothUp);
    const PoseSample down = gestureSample(Arms::Hanging);
    rig.step(up, 0);
    const qint64 raisedAt = rig.clock.nowMs();
    MotionDrive drive = rig.step(up, 499);
    EXPECT_FALSE(rig.filter.homed);
    EXPECT_FALSE(drive.hasLocation);
    EXPECT_NEAR(rig.filter.homeProgress, 499.0 / 500.0, 1e-6);
    drive = rig.step(up, 1);
    EXPECT_TRUE(rig.filter.homed);
    EXPECT_EQ(rig.filter.homeSetMs, raisedAt + 500);
    EXPECT_EQ(rig.filter.homeProgress, 1.0f);
    EXPECT_TRUE(drive.hasLocation);
    rig.step(up, 300);
    EXPECT_EQ(rig.filter.homeSetMs, raisedAt + 500);

    // Lowering and raising the arms sets home again, 500 ms into the new raise.
    rig.step(down, 100);
    EXPECT_EQ(rig.filter.homeProgress, 0.0f);
    rig.step(up, 100);
    const qint64 raisedAgain = rig.clock.nowMs();
    rig.step(up, 499);
    EXPECT_EQ(rig.filter.homeSetMs, raisedAt + 500);
    rig.step(up, 1);
    EXPECT_EQ(rig.filter.homeSetMs, raisedAgain + 500);
}

TEST(HomeGesture, NeedsBothHipsAndFollowingToSetHome)
{
    {
        SCOPED_TRACE("a hip hidden");
        LegRig rig;
        rig.followPosition = true;
        PoseSample up = gestureSample(Arms::BothUp);
        up.landmarks[24].visibility = 0.2f;
        rig.step(up, 0);
        rig.step(up, 800);
        EXPECT_EQ(rig.filter.homeProgress, 0.0f);
        EXPECT_FALSE(rig.filter.homed);
    }
    {
        SCOPED_TRACE("following off");
        LegRig rig;
        const PoseSample up = gestureSample(Arms::BothUp);
        rig.step(up, 0);
        const MotionDrive drive = rig.step(up, 600);
        EXPECT_EQ(rig.filter.homeProgress, 1.0f);
        EXPECT_FALSE(rig.filter.homed);
        EXPECT_EQ(rig.filter.homeSetMs, 0);
        EXPECT_EQ(rig.filter.home, QPointF(0.0, 0.0));
        EXPECT_FALSE(drive.hasLocation);
    }
    {
        SCOPED_TRACE("following on, never homed");
        LegRig rig;
        rig.followPosition = true;
        PoseSample pose = gestureSample(Arms::Hanging);
        rig.step(pose, 0);
        moveHips(pose, 0.2);
        const MotionDrive drive = rig.step(pose, 100);
        EXPECT_FALSE(drive.hasLocation);
        EXPECT_NEAR(rig.filter.home.x(), 0.7, 1e-6); // follows the raw hip until homed
    }
}

TEST(Travel, DeadZoneThenEightHundredUnitsPerImage)
{
    struct Case
    {
        double offset; // of the hips from home, normalised units
        double strength;
        double travel; // expected canvas units
    };
    for (const Case& c : {Case{0.005, 1.0, 0.0}, Case{0.108, 1.0, 80.0}, Case{0.108, 0.5, 40.0},
                          Case{-0.108, 1.0, -80.0}}) {
        SCOPED_TRACE(testing::Message() << c.offset << " at " << c.strength);
        LegRig rig;
        rig.followPosition = true;
        const PoseSample up = gestureSample(Arms::BothUp);
        rig.step(up, 0);
        rig.step(up, 500);
        ASSERT_TRUE(rig.filter.homed);
        EXPECT_NEAR(rig.filter.home.x(), 0.5, 1e-6);
        PoseSample moved = gestureSample(Arms::Hanging);
        moveHips(moved, c.offset);
        MotionDrive drive;
        for (int settle = 0; settle < 60; ++settle)
            drive = rig.step(moved, 200, c.strength);
        EXPECT_NEAR(rig.filter.hipPosition.x(), 0.5 + c.offset, 1e-7);
        ASSERT_TRUE(drive.hasLocation);
        EXPECT_NEAR(drive.location.x(), 300.0 + c.travel, 1e-4);
        EXPECT_NEAR(drive.location.y(), 200.0, 1e-4);
    }
}

TEST(Travel, StepsBetweenFramesAreClamped)
{
    struct Case
    {
        qint64 gapMs;
        double seconds; // the step the filter should count
    };
    for (const Case& c : {Case{1, 1.0 / 240.0}, Case{2000, 0.2}, Case{50, 0.05}}) {
        SCOPED_TRACE(c.gapMs);
        LegRig rig;
        rig.followPosition = true;
        PoseSample pose = gestureSample(Arms::Hanging);
        rig.step(pose, 0);
        moveHips(pose, 0.01);
        rig.step(pose, c.gapMs);

        // One step of the hip filter worked out by hand from a resting start at x 0.5.
        const double dt = c.seconds;
        const double rawSpeed = 0.01 / dt;
        const double derivativeShare = 1.0 / (1.0 + (1.0 / (2.0 * M_PI)) / dt);
        const double speed = derivativeShare * rawSpeed;
        const double cutoff = 3.0 + 0.5 * speed;
        const double share = 1.0 / (1.0 + 1.0 / (2.0 * M_PI * cutoff) / dt);
        EXPECT_NEAR(rig.filter.hipVelocity.x(), speed, 1e-6);
        EXPECT_NEAR(rig.filter.hipPosition.x(), 0.5 + share * 0.01, 1e-7);
        EXPECT_EQ(rig.filter.hipTimeMs, rig.clock.nowMs());
    }
}

TEST(FootPlanting, PlantsAfter150MsAndReleasesAfter40MsLifted)
{
    LegRig rig;
    PoseSample pose = gestureSample(Arms::Hanging);
    rig.step(pose, 0);
    rig.step(pose, 149);
    EXPECT_FALSE(rig.filter.planted[0]);
    rig.step(pose, 1);
    ASSERT_TRUE(rig.filter.planted[0]);
    EXPECT_TRUE(rig.filter.planted[1]);
    // The ankle is held where the leg ended when it was planted.
    const QPointF target = rig.filter.plantTarget[0];
    const MotionDrive planted = rig.step(pose, 10);
    EXPECT_NEAR(
        (chainEndPoint(rig.figure, 2, rig.figure.location, planted.angles, nullptr) - target)
            .manhattanLength(),
        0.0, 1e-6);

    // The left foot lifts 0.016 and its shin swings: for 39 ms the leg stays planted and is bent
    // back onto the plant, at 40 ms it is let go and follows the camera.
    placeLandmark(pose, 27, 0.60, 0.924);
    placeLandmark(pose, 31, 0.62, 0.944);
    MotionDrive drive = rig.step(pose, 200);
    EXPECT_TRUE(rig.filter.planted[0]);
    drive = rig.step(pose, 39);
    EXPECT_TRUE(rig.filter.planted[0]);
    EXPECT_NEAR((chainEndPoint(rig.figure, 2, rig.figure.location, drive.angles, nullptr) - target)
                    .manhattanLength(),
                0.0, 1e-6);
    drive = rig.step(pose, 1);
    EXPECT_FALSE(rig.filter.planted[0]);
    const double camera = std::atan2(0.924 - 0.82, 0.60 - 0.55);
    EXPECT_NEAR(drive.angles.at(2), camera, 1e-5);
    EXPECT_TRUE(rig.filter.planted[1]);
}

// A planted foot is let go when it slides more than 0.04 sideways or moves faster than 0.3 a
// second for 40 ms, or when it is out of sight for more than 500 ms; a smaller slide keeps it.
TEST(FootPlanting, SlidesFastFeetAndFeetOutOfSightAreLetGo)
{
    struct Step
    {
        double dx;     // the left foot's shift from where it was planted
        bool hidden;   // the left ankle not seen
        qint64 ms;     // after the step before
        bool planted;  // the left leg planted after this step
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a slide of 0.03 stays planted", {{0.03, false, 200, true}, {0.03, false, 100, true}}},
        {"a slide of 0.05 lets go after 40 ms",
         {{0.05, false, 200, true}, {0.05, false, 39, true}, {0.05, false, 1, false}}},
        // 0.005 every 10 ms is 0.5 a second; after 40 ms it has slid only 0.025.
        {"moving fast lets go after 40 ms",
         {{0.005, false, 10, true},
          {0.010, false, 10, true},
          {0.015, false, 10, true},
          {0.020, false, 10, true},
          {0.025, false, 10, false}}},
        {"out of sight for more than 500 ms",
         {{0.0, true, 10, true}, {0.0, true, 500, true}, {0.0, true, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegRig rig;
        PoseSample pose = gestureSample(Arms::Hanging);
        rig.step(pose, 0);
        rig.step(pose, 150);
        ASSERT_TRUE(rig.filter.planted[0]);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            placeLandmark(pose, 27, 0.55 + step.dx, 0.94, step.hidden ? 0.0f : 1.0f);
            placeLandmark(pose, 31, 0.57 + step.dx, 0.96);
            rig.step(pose, step.ms);
            EXPECT_EQ(rig.filter.planted[0], step.planted) << "step " << i;
        }
        EXPECT_TRUE(rig.filter.planted[1]) << "the other foot stays";
    }
}

// A planted leg is bent back onto its plant only while that turns thigh and shin by at most 1.2
// radians from what the camera shows; a knee swung further lets the foot go at once. The leg
// hangs straight down from the hip (two bones of 50 onto a plant 100 below), so the bend that
// reaches the plant keeps both bones at pi/2 and the turn is the camera's difference from it.
TEST(FootPlanting, AKneeSwungMoreThanATurnOfOnePointTwoLetsTheFootGo)
{
    struct Case
    {
        const char* what;
        double kneeX, kneeY;
        bool planted;
    };
    const Case cases[] = {
        // Thigh atan2(0.12, 0.05) = 1.176 and shin atan2(0.12, -0.05) = 1.966: 0.395 from pi/2.
        {"a knee 0.05 aside", 0.60, 0.82, true},
        // Thigh atan2(0, 0.12) = 0: pi/2 = 1.571 from the plant's bend.
        {"a knee swung level with the hip", 0.67, 0.70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegRig rig;
        PoseSample pose = gestureSample(Arms::Hanging);
        rig.step(pose, 0);
        rig.step(pose, 150);
        ASSERT_TRUE(rig.filter.planted[0]);
        const QPointF target = rig.filter.plantTarget[0];
        EXPECT_NEAR((target - QPointF(300.0, 300.0)).manhattanLength(), 0.0, 1e-6);

        placeLandmark(pose, 25, c.kneeX, c.kneeY);
        const MotionDrive drive = rig.step(pose, 10);
        EXPECT_EQ(rig.filter.planted[0], c.planted);
        const QPointF ankle =
            chainEndPoint(rig.figure, 2, rig.figure.location, drive.angles, nullptr);
        if (c.planted) {
            EXPECT_NEAR((ankle - target).manhattanLength(), 0.0, 1e-3) << "bent onto the plant";
        } else {
            EXPECT_NEAR(drive.angles.at(1), std::atan2(0.70 - c.kneeY, c.kneeX - 0.55), 1e-6)
                << "the camera's thigh";
            EXPECT_NEAR(drive.angles.at(2), std::atan2(0.94 - c.kneeY, 0.55 - c.kneeX), 1e-6)
                << "the camera's shin";
        }
        EXPECT_TRUE(rig.filter.planted[1]) << "the other foot stays";
    }
}

// A leg whose bend cannot be solved (a shin of no length) stays planted and shows the camera's
// angles: only a foot that leaves its plant, or a turn too large, lets it go.
TEST(FootPlanting, ALegThatCannotBeSolvedStaysPlantedOnTheCamerasAngles)
{
    LegRig rig;
    rig.figure.segments[1].length = 0.0;
    PoseSample pose = gestureSample(Arms::Hanging);
    rig.step(pose, 0);
    rig.step(pose, 150);
    ASSERT_TRUE(rig.filter.planted[0]);
    placeLandmark(pose, 25, 0.60, 0.82);
    for (int step = 0; step < 5; ++step) {
        const MotionDrive drive = rig.step(pose, 30);
        EXPECT_TRUE(rig.filter.planted[0]) << "step " << step;
        EXPECT_NEAR(drive.angles.at(1), std::atan2(0.12, 0.05), 1e-6) << "step " << step;
    }
}

TEST(FootPlanting, ALegWhoseShinIsNotItsThighsChildIsNeverPlanted)
{
    LegRig rig;
    rig.figure.segments[1].parent = -1;
    const PoseSample pose = gestureSample(Arms::Hanging);
    for (int step = 0; step < 20; ++step)
        rig.step(pose, 100);
    EXPECT_FALSE(rig.filter.planted[0]);
    EXPECT_TRUE(rig.filter.planted[1]);
}

TEST(FootPlanting, MirroredLegZeroFollowsTheRightFoot)
{
    LegRig rig;
    rig.mirror = true;
    PoseSample pose = gestureSample(Arms::Hanging);
    rig.step(pose, 0);
    rig.step(pose, 200);
    ASSERT_TRUE(rig.filter.planted[0]);
    EXPECT_NEAR(rig.filter.plantFoot[0].x(), (0.45 + 0.43) / 2.0, 1e-6);
    EXPECT_NEAR(rig.filter.plantFoot[1].x(), (0.55 + 0.57) / 2.0, 1e-6);
}

TEST(TwoBoneChain, Geometry)
{
    Figure figure;
    figure.scale = 2.0;
    figure.addSegment(legSegment(1, -1, 0.0, 25.0)); // 50 long at scale 2
    figure.addSegment(legSegment(2, 1, 0.0, 15.0));  // 30 long
    figure.addSegment(legSegment(3, -1, 0.0, 10.0));
    const QPointF origin(10.0, 20.0);
    std::map<int, double> angles;

    // A root without an entry ends one length along its authored angle; a child turns with an
    // overridden parent.
    EXPECT_NEAR(
        QLineF(chainEndPoint(figure, 1, origin, angles, nullptr), QPointF(60.0, 20.0)).length(),
        0.0, 1e-9);
    angles[1] = 0.3;
    const QPointF childEnd = chainEndPoint(figure, 2, origin, angles, nullptr);
    const QPointF turned = origin + 80.0 * QPointF(std::cos(0.3), std::sin(0.3));
    EXPECT_NEAR(QLineF(childEnd, turned).length(), 0.0, 1e-9);
    angles.clear();

    // Out of reach: the leg stretches to L1 + L2 - 1e-6 towards the target.
    const QPointF far(10.0, 220.0);
    ASSERT_TRUE(solveTwoBoneChain(figure, 1, 2, origin, far, angles, nullptr));
    const QPointF end = chainEndPoint(figure, 2, origin, angles, nullptr);
    EXPECT_NEAR(QLineF(origin, end).length(), 80.0 - 1e-6, 1e-8);
    EXPECT_NEAR(angles.at(1), kHalfPi, 1e-3);
    EXPECT_NEAR(angles.at(2), kHalfPi, 1e-3);

    // Within reach the end lands on the target.
    angles.clear();
    const QPointF near(40.0, 60.0);
    ASSERT_TRUE(solveTwoBoneChain(figure, 1, 2, origin, near, angles, nullptr));
    EXPECT_NEAR(QLineF(chainEndPoint(figure, 2, origin, angles, nullptr), near).length(), 0.0,
                1e-9);

    // Not a parent and child, a target on the root, or a missing segment: nothing is written.
    struct Refused
    {
        const char* name;
        int upper;
        int lower;
        QPointF target;
    };
    figure.addSegment(legSegment(4, 1, 0.0, 0.0)); // a zero-length child of the thigh
    for (const Refused& r :
         {Refused{"not a child", 1, 3, near}, Refused{"on the root", 1, 2, origin},
          Refused{"missing", 1, 9, near}, Refused{"zero length", 1, 4, near}}) {
        SCOPED_TRACE(r.name);
        std::map<int, double> untouched{{7, 1.0}};
        EXPECT_FALSE(
            solveTwoBoneChain(figure, r.upper, r.lower, origin, r.target, untouched, nullptr));
        EXPECT_EQ(untouched, (std::map<int, double>{{7, 1.0}}));
    }
}

// A leg whose angles, read from a file, lie far beyond a turn (finite, but where taking away a
// whole turn changes nothing) is still solved: the end lands on the target.
TEST(TwoBoneChain, AnglesFarBeyondATurnAreSolved)
{
    for (double angle : {1e17, -1e20, 1e300}) {
        SCOPED_TRACE(angle);
        Figure figure;
        figure.addSegment(legSegment(1, -1, angle, 50.0));
        figure.addSegment(legSegment(2, 1, angle, 30.0));
        std::map<int, double> angles;
        const QPointF origin(0.0, 0.0), target(30.0, 40.0);
        ASSERT_TRUE(solveTwoBoneChain(figure, 1, 2, origin, target, angles, nullptr));
        EXPECT_NEAR(QLineF(chainEndPoint(figure, 2, origin, angles, nullptr), target).length(), 0.0,
                    1e-6);
    }
}

TEST(TwoBoneChain, LibraryFootPlantingPlacesTheAnkleFromTheHip)
{
    Figure figure;
    figure.addSegment(legSegment(5, -1, -kHalfPi, 30.0)); // a spine up from the location
    figure.addSegment(legSegment(1, 5, kHalfPi, 50.0));
    figure.addSegment(legSegment(2, 1, kHalfPi, 50.0));
    const QPointF origin(0.0, 0.0);
    std::map<int, double> angles;
    const std::map<int, double> lengths{{2, 40.0}};
    const QPointF hip(0.0, -30.0);
    const QPointF offset(30.0, 60.0);
    ASSERT_TRUE(plantLibraryFeet(figure, origin, 1, 2, offset, angles, &lengths));
    EXPECT_NEAR(QLineF(chainEndPoint(figure, 2, origin, angles, &lengths), hip + offset).length(),
                0.0, 1e-9);
    EXPECT_FALSE(plantLibraryFeet(figure, origin, -1, 2, offset, angles, &lengths));
}
