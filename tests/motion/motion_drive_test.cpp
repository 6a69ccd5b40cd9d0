/*
 * Feeds a synthetic standing performer to the motion drive and compares the resulting segment
 * angles with directions worked out from the same landmarks. standingSample gives the base pose,
 * and the tests then move single landmarks or lower their visibility. DriveRig keeps a
 * MotionFilter between calls, so in tests that drive more than once the earlier samples decide
 * what is held or smoothed later and the order of calls matters. Angle wrapping, part angles, rest
 * matching and signal smoothing are called directly, without the rig.
 */
#include "model/figure.h"
#include "motion/motion_drive.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Replaces the whole landmark, so a call without a visibility makes it fully visible again.
// Coordinates narrow to float here, which is why expectations either read the stored landmarks
// back or allow a wider tolerance.
void setLandmark(PoseSample& sample, int index, double x, double y, float visibility = 1.0f)
{
    sample.landmarks[index] = PoseLandmark{float(x), float(y), 0.0f, visibility};
}

// A performer standing upright, arms hanging, seen whole; image size 0 keeps the arithmetic on
// the normalised coordinates.
PoseSample standingSample()
{
    PoseSample sample;
    sample.poseValid = true;
    setLandmark(sample, 0, 0.50, 0.20); // nose
    setLandmark(sample, 7, 0.45, 0.20); // ears
    setLandmark(sample, 8, 0.55, 0.20);
    setLandmark(sample, 11, 0.60, 0.35); // shoulders
    setLandmark(sample, 12, 0.40, 0.35);
    // The left upper arm, 11 to 13, runs 0.02 across and 0.15 down: atan2(0.15, 0.02) is about
    // 1.438 radians, close to straight down because y grows downwards.
    setLandmark(sample, 13, 0.62, 0.50); // elbows
    setLandmark(sample, 14, 0.38, 0.50);
    setLandmark(sample, 15, 0.62, 0.65); // wrists
    setLandmark(sample, 16, 0.38, 0.65);
    setLandmark(sample, 19, 0.62, 0.70);
    setLandmark(sample, 20, 0.38, 0.70);
    setLandmark(sample, 23, 0.55, 0.60); // hips
    setLandmark(sample, 24, 0.45, 0.60);
    setLandmark(sample, 25, 0.55, 0.75); // knees
    setLandmark(sample, 26, 0.45, 0.75);
    setLandmark(sample, 27, 0.55, 0.90); // ankles
    setLandmark(sample, 28, 0.45, 0.90);
    setLandmark(sample, 31, 0.57, 0.92); // foot tips
    setLandmark(sample, 32, 0.43, 0.92);
    return sample;
}

Segment boneSegment(int id, int parent, double angle, double length)
{
    Segment segment;
    segment.id = id;
    segment.parent = parent;
    segment.angle = angle;
    segment.length = length;
    return segment;
}

// Direction of the line from landmark i to landmark j of a sample measured on normalised axes.
double landmarkDirection(const PoseSample& sample, int i, int j)
{
    // Widens to double before subtracting. No pixel scaling is applied, so this matches the drive
    // just for samples that leave the image size unset.
    return std::atan2(double(sample.landmarks[j].y) - double(sample.landmarks[i].y),
                      double(sample.landmarks[j].x) - double(sample.landmarks[i].x));
}

// One performer setup whose filter outlives a single call: two drives on the same rig build on
// each other, while a new rig starts with nothing measured.
struct DriveRig
{
    DriveRig()
    {
        figure.location = QPointF(300.0, 200.0);
        figure.addSegment(boneSegment(1, -1, 0.5, 40.0));
    }

    // The defaults, full strength and no smoothing, make the result equal the measured angle on
    // the first call, so a test passes just the setting it is about.
    MotionDrive drive(const PoseSample& sample, double strength = 1.0, double smoothing = 0.0,
                      bool mirror = false)
    {
        return computeMotionDrive(sample, binding, figure, false, strength, smoothing, filter,
                                  mirror, QPointF(0.0, 0.0));
    }

    ManualClock clock{1'000'000};
    Figure figure;
    MotionBinding binding;
    MotionFilter filter;
};

} // namespace

TEST(MotionDrive, NoBodyGivesAnIdleDriveAndLeavesTheFilterAlone)
{
    DriveRig rig;
    rig.binding.partSegment[MotionPartLeftUpperArm] = 1;
    // This first drive puts a measurement into the filter, so the comparison at the end is made on
    // a filter that has something to lose.
    rig.drive(standingSample());
    const MotionFilter before = rig.filter;
    PoseSample noBody = standingSample();
    noBody.poseValid = false;
    const MotionDrive drive = rig.drive(noBody);
    EXPECT_FALSE(drive.active);
    EXPECT_FALSE(drive.tracked);
    EXPECT_TRUE(drive.angles.empty());
    EXPECT_TRUE(rig.filter == before);
}

TEST(MotionDrive, StrengthBlendsFromTheAuthoredAngle)
{
    const PoseSample sample = standingSample();
    const double measured = landmarkDirection(sample, 11, 13);
    // Must equal the angle DriveRig gives segment 1, since the expected values blend from it.
    const double authored = 0.5;
    struct Case
    {
        double strength;
        double share; // of the way from the authored angle to the measured one
    };
    // Strengths outside 0 to 1 act as the nearest end. At 0.5 the angle lies midway between 0.5
    // and about 1.438, which is about 0.969.
    for (const Case& c :
         {Case{0.0, 0.0}, Case{1.0, 1.0}, Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{0.5, 0.5}}) {
        SCOPED_TRACE(c.strength);
        // A new rig for each case keeps a measurement from one strength out of the next.
        DriveRig rig;
        rig.binding.partSegment[MotionPartLeftUpperArm] = 1;
        const MotionDrive drive = rig.drive(sample, c.strength);
        EXPECT_TRUE(drive.active);
        EXPECT_TRUE(drive.tracked);
        ASSERT_EQ(drive.angles.count(1), 1u);
        EXPECT_NEAR(drive.angles.at(1), authored + c.share * (measured - authored), 1e-9);
    }
}

TEST(MotionDrive, SmoothingSetsHowFarEachSampleMoves)
{
    PoseSample first = standingSample();
    PoseSample second = standingSample();
    setLandmark(second, 13, 0.75, 0.35); // the elbow swings level with the shoulder
    const double a1 = landmarkDirection(first, 11, 13);
    const double a2 = landmarkDirection(second, 11, 13);
    struct Case
    {
        double smoothing;
        double alpha;
    };
    // The cases fit alpha = 1 - 0.85 x smoothing with smoothing held to 0..1, so 0.5 gives 0.575.
    // Even the strongest smoothing still moves 0.15 of the way per sample.
    for (const Case& c :
         {Case{0.0, 1.0}, Case{-1.0, 1.0}, Case{1.0, 0.15}, Case{2.0, 0.15}, Case{0.5, 0.575}}) {
        SCOPED_TRACE(c.smoothing);
        EXPECT_NEAR(motionSmoothingAlpha(c.smoothing), c.alpha, 1e-12);
        DriveRig rig;
        rig.figure.segments[0].angle = 0.0;
        rig.binding.partSegment[MotionPartLeftUpperArm] = 1;
        // With an empty filter the first measurement is taken whole whatever the smoothing. It has
        // to come before the second call, which then moves from a1 toward a2: at alpha 0.575, from
        // about 1.438 toward 0, ending near 0.611.
        EXPECT_NEAR(rig.drive(first, 1.0, c.smoothing).angles.at(1), a1, 1e-9);
        EXPECT_NEAR(rig.drive(second, 1.0, c.smoothing).angles.at(1), a1 + (a2 - a1) * c.alpha,
                    1e-9);
    }
}

TEST(MotionDrive, UnseenPartsHoldOrStayOut)
{
    DriveRig rig;
    rig.figure.addSegment(boneSegment(2, -1, 0.0, 40.0));
    rig.figure.addSegment(boneSegment(3, -1, 0.0, 40.0));
    rig.binding.partSegment[MotionPartLeftUpperArm] = 1;
    rig.binding.partSegment[MotionPartRightUpperArm] = 2;
    rig.binding.partSegment[MotionPartHead] = 3;
    rig.binding.partPad[MotionPartHead] = 4; // a controller drives the head

    PoseSample sample = standingSample();
    // Visibility 0.2 is below the threshold and nothing was measured earlier, so there is no angle
    // to hold and segment 2 must be absent from the result.
    setLandmark(sample, 14, 0.38, 0.50, 0.2f); // the right elbow is never seen
    const double seen = landmarkDirection(sample, 11, 13);
    MotionDrive drive = rig.drive(sample);
    EXPECT_NEAR(drive.angles.at(1), seen, 1e-9);
    EXPECT_EQ(drive.partTracked[MotionPartLeftUpperArm], 1.0f);
    EXPECT_EQ(drive.angles.count(2), 0u);
    EXPECT_EQ(drive.partTracked[MotionPartRightUpperArm], 0.0f);
    // Being tracked and being driven are separate: the ears are seen, so the head reports 1, yet
    // its segment gets no angle because a controller owns it.
    EXPECT_EQ(drive.angles.count(3), 0u);
    EXPECT_EQ(drive.partTracked[MotionPartHead], 1.0f);

    // The left elbow drops just under the visibility threshold and moves: the last angle holds.
    for (int step = 0; step < 3; ++step) {
        // The elbow takes another height on each pass, so a reading that leaked through would
        // change the angle.
        setLandmark(sample, 13, 0.9, 0.1 * step, 0.34f);
        drive = rig.drive(sample);
        EXPECT_EQ(drive.partTracked[MotionPartLeftUpperArm], 0.0f);
        EXPECT_NEAR(drive.angles.at(1), seen, 1e-9);
    }
    // At exactly the threshold it counts as seen again.
    setLandmark(sample, 13, 0.75, 0.35, 0.35f);
    // Elbow and shoulder share y = 0.35, stored as the same float, so the direction is exactly 0
    // and the tight tolerance holds.
    EXPECT_NEAR(rig.drive(sample).angles.at(1), 0.0, 1e-9);
}

TEST(MotionDrive, WrappingBringsAnyFiniteAngleIntoOneTurn)
{
    // 3.5 pi less two whole turns is -0.5 pi, and the negative input mirrors it.
    struct Case
    {
        double given;
        double wrapped;
    };
    // 7π/2 is π/2 after a whole turn less; 1e30 only needs to end within a turn.
    for (const Case c :
         {Case{3.5 * M_PI, -0.5 * M_PI}, Case{-3.5 * M_PI, 0.5 * M_PI}, Case{0.25, 0.25}}) {
        SCOPED_TRACE(c.given);
        EXPECT_NEAR(wrapMotionAngle(c.given), c.wrapped, 1e-12);
    }
    // Near 1e17 neighbouring doubles are 16 apart, so taking away one turn rounds back to the same
    // number. The remaining direction carries no meaning, and just the bound is checked.
    for (const double huge : {1e30, -1e30, 1e17}) {
        SCOPED_TRACE(huge);
        EXPECT_LE(std::abs(wrapMotionAngle(huge)), M_PI);
    }
    // An infinite angle has no remainder within a turn and must come back as it is.
    EXPECT_TRUE(std::isinf(wrapMotionAngle(INFINITY)));
}

TEST(MotionDrive, SmoothingCrossesTheSeamThroughPi)
{
    DriveRig rig;
    rig.figure.segments[0].angle = 0.0;
    rig.binding.partSegment[MotionPartLeftLowerArm] = 1;
    PoseSample sample = standingSample();
    // The forearm (13 to 15) points at +3.1, then at -3.1 radians.
    setLandmark(sample, 15, 0.62 + 0.2 * std::cos(3.1), 0.50 + 0.2 * std::sin(3.1));
    // Seeds the filter with 3.1; the next call is the one that smooths.
    rig.drive(sample, 1.0, 1.0);
    setLandmark(sample, 15, 0.62 + 0.2 * std::cos(-3.1), 0.50 + 0.2 * std::sin(-3.1));
    // The short way is about 0.0832, so the result is near 3.1125. Plain averaging of the numbers
    // would give 3.1 - 0.15 x 6.2 = 2.17, swinging the arm across the body.
    const double angle = rig.drive(sample, 1.0, 1.0).angles.at(1);
    // 0.15 of the short way round (2 pi - 6.2) past 3.1, not back through 0.
    EXPECT_NEAR(angle, 3.1 + (2.0 * kPi - 6.2) * 0.15, 1e-5);
}

TEST(MotionPartAngle, Conventions)
{
    struct Case
    {
        const char* name;
        int part;
        bool mirror;
        std::vector<std::pair<int, QPointF>> moved; // landmarks placed for the case
        std::vector<int> hidden;
        double expected;
    };
    const double tilt = std::atan2(0.05, 0.2);
    // Head and shoulder lines are read from left to right in the image and turned back a quarter
    // turn, so swapping the ears changes nothing. The spine runs from the middle of the hips to
    // the middle of the shoulders; one hidden hip is enough to fall back to the shoulder line.
    // Mirroring takes the other side's landmarks.
    const std::vector<Case> cases{
        {"level ears point up", MotionPartHead, false, {}, {}, -kPi / 2.0},
        {"ears right to left",
         MotionPartHead,
         false,
         {{7, {0.55, 0.20}}, {8, {0.45, 0.20}}},
         {},
         -kPi / 2.0},
        {"tilted ears",
         MotionPartHead,
         false,
         {{7, {0.40, 0.20}}, {8, {0.60, 0.25}}},
         {},
         tilt - kPi / 2.0},
        {"tilted ears right to left",
         MotionPartHead,
         false,
         {{7, {0.60, 0.25}}, {8, {0.40, 0.20}}},
         {},
         tilt - kPi / 2.0},
        {"upright torso", MotionPartTorso, false, {}, {}, -kPi / 2.0},
        {"upper torso leaning",
         MotionPartUpperTorso,
         false,
         {{11, {0.70, 0.35}}, {12, {0.50, 0.35}}},
         {},
         std::atan2(-0.25, 0.1)},
        {"hips hidden: shoulder line turned",
         MotionPartTorso,
         false,
         {{11, {0.40, 0.35}}, {12, {0.60, 0.40}}},
         {23},
         tilt - kPi / 2.0},
        {"left upper arm", MotionPartLeftUpperArm, false, {{13, {0.80, 0.35}}}, {}, 0.0},
        {"mirrored left upper arm follows 12 and 14",
         MotionPartLeftUpperArm,
         true,
         {{13, {0.80, 0.35}}, {14, {0.40, 0.60}}},
         {},
         kPi / 2.0},
        {"mirrored right shin follows 25 and 27",
         MotionPartRightLowerLeg,
         true,
         {{27, {0.75, 0.75}}},
         {},
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoseSample sample = standingSample();
        // A square image keeps the directions of the normalised coordinates, and puts the
        // shoulders and hips far enough apart in pixels for the spine rule.
        sample.imageWidth = 100;
        sample.imageHeight = 100;
        for (const auto& [index, point] : c.moved)
            setLandmark(sample, index, point.x(), point.y());
        // Hiding comes after moving, because setLandmark would restore full visibility.
        for (int index : c.hidden)
            sample.landmarks[index].visibility = 0.1f;
        // Starts false so that the check below proves the call set it.
        bool confident = false;
        EXPECT_NEAR(motionPartAngle(sample, c.part, c.mirror, confident), c.expected, 1e-6);
        EXPECT_TRUE(confident);
    }
}

TEST(MotionPartAngle, MeasuresInPixelsWhenTheImageSizeIsKnown)
{
    PoseSample sample = standingSample();
    sample.imageWidth = 480;
    sample.imageHeight = 270;
    setLandmark(sample, 13, 0.70, 0.45);
    bool confident = false;
    // The offsets are 48 pixels across and 27 down, about 0.512 radians. The same landmarks on
    // normalised axes would read pi/4, since 0.10 by 0.10 looks like a diagonal.
    EXPECT_NEAR(motionPartAngle(sample, MotionPartLeftUpperArm, false, confident),
                std::atan2(0.10 * 270, 0.10 * 480), 1e-6);
}

TEST(MatchMotionRest, StoresOffsetsOfSeenParts)
{
    Figure figure;
    figure.addSegment(boneSegment(1, -1, 0.5, 40.0));
    figure.addSegment(boneSegment(2, -1, 0.0, 40.0));
    MotionBinding binding;
    binding.partSegment[MotionPartLeftUpperArm] = 1;
    binding.partSegment[MotionPartRightUpperArm] = 2;
    binding.partOffset[MotionPartRightUpperArm] = 0.25;

    PoseSample sample = standingSample();
    sample.poseValid = false;
    // Tried before the successful match, while the binding is untouched, to show that a sample
    // without a body changes neither the rest flag nor an offset.
    EXPECT_FALSE(matchMotionRest(sample, binding, figure, false));
    EXPECT_FALSE(binding.rest);
    EXPECT_EQ(binding.partOffset[MotionPartLeftUpperArm], 0.0);

    sample.poseValid = true;
    sample.landmarks[14].visibility = 0.2f;
    EXPECT_TRUE(matchMotionRest(sample, binding, figure, false));
    EXPECT_TRUE(binding.rest);
    // The offset is authored minus measured, 0.5 - 1.438 or about -0.938, so adding it to this
    // measurement gives the authored angle back.
    EXPECT_NEAR(binding.partOffset[MotionPartLeftUpperArm], 0.5 - landmarkDirection(sample, 11, 13),
                1e-9);
    // The right elbow is hidden, so its earlier offset stays instead of being reset.
    EXPECT_EQ(binding.partOffset[MotionPartRightUpperArm], 0.25);
}

TEST(MotionSignals, SmoothingAndBlendshapes)
{
    MotionFilter filter;
    // A name not yet in the filter takes the value whole, even at alpha 0.15. After that, 0.5 goes
    // half way from 0.8 to 0, and 1.0 jumps to the new value.
    EXPECT_EQ(smoothMotionSignal(filter, QStringLiteral("blinkScore"), 0.8f, 0.15), 0.8f);
    EXPECT_NEAR(smoothMotionSignal(filter, QStringLiteral("blinkScore"), 0.0f, 0.5), 0.4f, 1e-6);
    EXPECT_EQ(smoothMotionSignal(filter, QStringLiteral("blinkScore"), 0.1f, 1.0), 0.1f);

    PoseSample sample;
    sample.blendshapes[QStringLiteral("jawOpen")] = 0.6f;
    EXPECT_EQ(blendshapeScore(sample, "jawOpen"), 0.6f);
    // A score the sample doesn't carry reads as 0.
    EXPECT_EQ(blendshapeScore(sample, "mouthSmileLeft"), 0.0f);
}
