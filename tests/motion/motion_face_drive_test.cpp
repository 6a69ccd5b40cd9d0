// The eyes, blink, turn and nod from the tracked face, and the mouth step of the camera drive.
#include "motion_drive_fakes.h"

#include "model/figure.h"
#include "model/layer.h"
#include "motion/motion_drive.h"
#include "motion/mouth_tracking.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

using namespace vkmotiondrive;

namespace {

QString qs(const char* text)
{
    return QString::fromLatin1(text);
}

// Drives the tracked face with a fake document context in place. Tests may change the context's
// fields after construction, because the scope was given its address and not a copy.
struct FaceRig
{
    FaceRig() : scope(&context) { figure.location = QPointF(100.0, 100.0); }

    MotionDrive drive(const PoseSample& sample, double strength = 1.0, double smoothing = 0.0,
                      bool mirror = false)
    {
        return computeMotionDrive(sample, binding, figure, false, strength, smoothing, filter,
                                  mirror, QPointF(0.0, 0.0));
    }

    ManualClock clock{1'000'000};
    FakeDriveContext context;
    // Must stay declared after context: members are built in this order and destroyed in reverse,
    // so the context exists for the whole life of the scope that points to it.
    ScopedMotionDriveContext scope;
    Figure figure;
    MotionBinding binding;
    MotionFilter filter;
};

} // namespace

TEST(MotionFaceDrive, WithoutAFaceOnlyTheHeldTurnAndNodStay)
{
    // No segments are added to the figure; the results are still keyed by the bound ids 7, 8 and
    // 9.
    FaceRig rig;
    rig.binding.leftEye = 7;
    rig.binding.blink = 8;
    rig.binding.blinkChannel = qs("blink");
    rig.binding.turn = 9;
    rig.binding.turnChannel = qs("turn");
    rig.binding.nod = 9;
    // Turn and nod share segment 9 but use different channels, so both weights must sit side by
    // side under that segment.
    rig.binding.nodChannel = qs("nod");

    PoseSample seen = faceSample({{qs("eyeLookOutLeft"), 1.0f}, {qs("eyeBlinkLeft"), 0.4f}});
    seen.hasYaw = true;
    seen.yaw = 0.2f;
    seen.hasPitch = true;
    seen.pitch = -0.1f;
    const MotionDrive first = rig.drive(seen);
    EXPECT_EQ(first.lookOffsets.count(7), 1u);
    // A blink score of 0.4 already counts as fully closed when no skew is set.
    EXPECT_DOUBLE_EQ(first.morphWeights.at(8).at(qs("blink")), 1.0);

    PoseSample lost = seen;
    // The blendshapes copied from seen are still in the sample, so the cleared flag alone has to
    // stop the eyes and blink from reading them.
    lost.faceValid = false;
    lost.hasYaw = false;
    lost.hasPitch = false;
    const MotionDrive drive = rig.drive(lost);
    EXPECT_TRUE(drive.lookOffsets.empty());
    EXPECT_EQ(drive.morphWeights.count(8), 0u);
    // The held values are the scaled measurements: 0.2 / 0.4 = 0.5 for yaw and -0.1 / 0.4 = -0.25
    // for pitch.
    EXPECT_NEAR(drive.morphWeights.at(9).at(qs("turn")), 0.5, 1e-6);
    EXPECT_NEAR(drive.morphWeights.at(9).at(qs("nod")), -0.25, 1e-6);

    // A fresh filter has no measurement to hold.
    rig.filter = MotionFilter();
    // The sample still carries the old yaw and pitch numbers with their flags off, so an empty
    // result also shows that those numbers aren't read.
    EXPECT_TRUE(rig.drive(lost).morphWeights.empty());
}

TEST(MotionFaceDrive, EyeLooksFollowTheirSideAndRange)
{
    struct Case
    {
        const char* what;
        bool mirror;
        const char* blendshape;
        double strength;
        QPointF range;
        QPointF expected;
        bool rightEye = false;
    };
    // The left eye unmirrored and the right eye mirrored read the Left scores with x = out - in;
    // the other two combinations read the Right scores with x = in - out. For y it is down minus
    // up in all of them, then strength and half range scale the result: an up score of 1 at
    // strength 0.5 and range 20 gives -10.
    const Case cases[] = {
        {"unmirrored, left out", false, "eyeLookOutLeft", 1.0, {30, 20}, {30, 0}},
        {"unmirrored, the right side is ignored", false, "eyeLookInRight", 1.0, {30, 20}, {0, 0}},
        // Mirrored, the left eye reads the Right scores and its x is in - out.
        {"mirrored, right in", true, "eyeLookInRight", 1.0, {30, 20}, {30, 0}},
        {"mirrored, left out ignored", true, "eyeLookOutLeft", 1.0, {30, 20}, {0, 0}},
        {"down at full strength", false, "eyeLookDownLeft", 1.0, {30, 20}, {0, 20}},
        {"up at half strength", false, "eyeLookUpLeft", 0.5, {30, 20}, {0, -10}},
        {"a range of a half counts as one", false, "eyeLookOutLeft", 1.0, {0.5, 0.5}, {1, 0}},
        // The right eye, unmirrored, reads the Right scores with x = in - out.
        {"right eye, unmirrored, in", false, "eyeLookInRight", 1.0, {30, 20}, {30, 0}, true},
        {"right eye, unmirrored, out", false, "eyeLookOutRight", 1.0, {30, 20}, {-30, 0}, true},
        {"right eye, the left side ignored", false, "eyeLookOutLeft", 1.0, {30, 20}, {0, 0}, true},
        {"right eye, mirrored, left out", true, "eyeLookOutLeft", 1.0, {30, 20}, {30, 0}, true},
        {"right eye, down", false, "eyeLookDownRight", 1.0, {30, 20}, {0, 20}, true},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        Segment eye;
        eye.id = 7;
        eye.segGroupId = 40; // drawn by a clip: the clip's look range applies
        rig.figure.addSegment(eye);
        rig.context.lookRange = c.range;
        (c.rightEye ? rig.binding.rightEye : rig.binding.leftEye) = 7;
        const MotionDrive drive =
            rig.drive(faceSample({{qs(c.blendshape), 1.0f}}), c.strength, 0.0, c.mirror);
        // A look of zero must still be present as an entry, since at() throws when the key is
        // missing.
        const QPointF look = drive.lookOffsets.at(7);
        EXPECT_NEAR(look.x(), c.expected.x(), 1e-6) << c.what;
        EXPECT_NEAR(look.y(), c.expected.y(), 1e-6) << c.what;
    }
}

// Each eye keeps its own smoothing memory, and an eye given to a controller is left to it.
TEST(MotionFaceDrive, EachEyeSmoothsOnItsOwnAndAnEyeOnAControllerIsLeftAlone)
{
    FaceRig rig;
    for (const int id : {7, 8}) {
        Segment eye;
        eye.id = id;
        eye.segGroupId = 40;
        rig.figure.addSegment(eye);
    }
    // Both eyes share one range, so a difference between their offsets can come just from the
    // scores and what was held for them.
    rig.context.lookRange = {30, 20};
    rig.binding.leftEye = 7;
    rig.binding.rightEye = 8;
    const auto sample = faceSample({{qs("eyeLookOutLeft"), 1.0f}});
    // Smoothed, the right eye starting at rest keeps to rest, not to the left eye's held value.
    rig.drive(sample, 1.0, 0.0, false);
    // The sample repeats, so half smoothing has nothing left to move: the left eye stays at 30 and
    // the right at 0. A memory shared by both eyes would pull the right one off rest.
    const MotionDrive both = rig.drive(sample, 1.0, 0.5, false);
    EXPECT_NEAR(both.lookOffsets.at(7).x(), 30.0, 1e-6);
    EXPECT_NEAR(both.lookOffsets.at(8).x(), 0.0, 1e-6);

    // Handing the right eye to a controller removes its entry altogether; a zero offset would
    // still count as the camera writing to it.
    rig.binding.rightEyePad = 1;
    const MotionDrive left = rig.drive(sample, 1.0, 0.0, false);
    EXPECT_EQ(left.lookOffsets.count(8), 0u);
    EXPECT_EQ(left.lookOffsets.count(7), 1u);
}

TEST(MotionFaceDrive, GazeOffsetIsClampedAndKeepsTheRawScores)
{
    MotionFilter filter;
    const PoseSample sample =
        faceSample({{qs("eyeLookOutRight"), 1.0f}, {qs("eyeLookInRight"), 0.25f}});
    // Right side: x = in - out.
    const QPointF offset = eyeGazeOffset(1.0, QPointF(40, 40), sample, filter, qs("Right"));
    // (0.25 - 1.0) x 40 = -30.
    EXPECT_NEAR(offset.x(), -30.0, 1e-6);
    // The filter is keyed by the score name with the side attached and holds the scores before
    // range scaling. The up score was missing from the sample and is stored as 0.
    EXPECT_FLOAT_EQ(filter.channels.at(qs("eyeLookOutRight")), 1.0f);
    EXPECT_FLOAT_EQ(filter.channels.at(qs("eyeLookInRight")), 0.25f);
    EXPECT_FLOAT_EQ(filter.channels.at(qs("eyeLookUpRight")), 0.0f);
    // A missing eye gets the default range.
    EXPECT_EQ(eyeLookHalfRange(Figure(), 3), QPointF(120.0, 120.0));
}

TEST(MotionFaceDrive, BlinkFollowsTheSkew)
{
    struct Case
    {
        int skew;
        float blink, wide;
        double expected;
    };
    // Full closure stays at 0.40 for these skews. A positive skew lifts the starting threshold,
    // 0.08 at 50 and 0.16 at 100, so 0.3 gives 0.22 / 0.32 = 0.6875 at 50 and 0.14 / 0.24, about
    // 0.583, at 100. A negative skew lifts the resting weight instead: at -50 an open eye already
    // gives 0.2.
    const Case cases[] = {
        {0, 0.2f, 0.0f, 0.5},
        {0, 0.6f, 0.0f, 1.0},
        {50, 0.3f, 0.0f, (0.3 - 0.08) / 0.32}, // 0.6875
        {50, 0.0f, 0.07f, -0.5},               // wide eyes
        {50, 0.05f, 0.0f, 0.0},                // under the firmer threshold
        {100, 0.3f, 0.0f, (0.3 - 0.16) / 0.24},
        {150, 0.3f, 0.0f, (0.3 - 0.16) / 0.24}, // acts as 100
        {-50, 0.0f, 0.0f, 0.2},
        {-50, 0.4f, 0.0f, 1.0},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.binding.blink = 8;
        rig.binding.blinkChannel = qs("blink");
        rig.binding.blinkSkew = c.skew;
        // Blink is reported for the right eye and wide for the left, so one eye's score has to be
        // enough for each.
        const MotionDrive drive =
            rig.drive(faceSample({{qs("eyeBlinkRight"), c.blink}, {qs("eyeWideLeft"), c.wide}}));
        EXPECT_NEAR(drive.morphWeights.at(8).at(qs("blink")), c.expected, 1e-6)
            << c.skew << " " << c.blink << " " << c.wide;
    }
}

TEST(MotionFaceDrive, TurnAndNodFromTheHeadAngles)
{
    struct Case
    {
        float yaw;
        const char* turnChannel;
        int turnPad;
        double strength;
        bool writes;
        double expected;
    };
    // A yaw of 0.4 is a full turn weight: 0.2 gives 0.5, while -0.6 would give -1.5 and is held at
    // -1. Strength scales the result, so 0.5 becomes 0.25.
    const Case cases[] = {
        {-0.6f, "turn", 0, 1.0, true, -1.0}, {0.2f, "turn", 0, 1.0, true, 0.5},
        {0.2f, "turn", 0, 0.5, true, 0.25},  {0.2f, "", 0, 1.0, false, 0.0},
        {0.2f, "turn", 5, 1.0, false, 0.0}, // a controller drives it
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.binding.turn = 9;
        rig.binding.turnChannel = qs(c.turnChannel);
        rig.binding.turnPad = c.turnPad;
        PoseSample sample = faceSample();
        sample.hasYaw = true;
        sample.yaw = c.yaw;
        const MotionDrive drive = rig.drive(sample, c.strength);
        // Checks for the entry before it is read below. A turn owned by a controller must leave no
        // entry, not a zero weight.
        ASSERT_EQ(drive.morphWeights.count(9), c.writes ? 1u : 0u) << c.yaw;
        if (c.writes) {
            EXPECT_NEAR(drive.morphWeights.at(9).at(qs(c.turnChannel)), c.expected, 1e-6);
        }
    }
}

// ---- the mouth step ---------------------------------------------------------------------------

namespace {

// Leaves the stops unset, so a test using this alone gets the path that scales into the channel
// range; the stops are added by the test that needs them.
MouthSetup morphSetup(const char* channel = "mouth")
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Morph;
    setup.morphChannel = qs(channel);
    return setup;
}

} // namespace

TEST(MotionMouthDrive, AControllerOwnedMouthIsLeftAlone)
{
    FaceRig rig;
    rig.binding.mouth = 3;
    rig.context.setup = morphSetup();
    rig.context.rest = 0.2;
    // The key is bound but not held down in the context. The binding by itself is enough to take
    // the mouth away from the camera.
    rig.binding.mouthKeys.push_back({0.5, Qt::Key_M});
    const MotionDrive drive = rig.drive(faceSample({{qs("jawOpen"), 0.9f}}));
    EXPECT_TRUE(drive.morphWeights.empty());
    EXPECT_EQ(drive.mouthSegment, -1);
    EXPECT_TRUE(drive.mouthLabel.isEmpty());
    // The camera path must not store a smoothed mouth value either, or the mouth would start from
    // a stale one once the key is removed.
    EXPECT_EQ(rig.filter.channels.count(qs("mouthMorph")), 0u);

    // Without the key the camera drives it.
    rig.binding.mouthKeys.clear();
    EXPECT_EQ(rig.drive(faceSample({{qs("jawOpen"), 0.9f}})).morphWeights.count(3), 1u);
}

TEST(MotionMouthDrive, FramesAreShownOnlyAfterTwoSamplesInARow)
{
    struct Case
    {
        std::vector<int> chosen;
        std::vector<int> shown;
    };
    // In the first case the lone 5 is never shown, because the next sample returns to 3. In the
    // second, 3 has a single sample and is replaced by 5, so nothing shows until 5 repeats. In the
    // last, -1 is treated like a frame and also needs two samples before it clears the mouth.
    const Case cases[] = {
        {{3, 3, 5, 3, 3}, {-1, 3, 3, 3, 3}},
        {{3, 5, 5}, {-1, -1, 5}},
        {{3, 3, 5, 5, -1, -1}, {-1, 3, 3, 5, 5, -1}},
    };
    for (const Case& c : cases) {
        // The candidate and the shown frame live in the filter, so each case starts with its own.
        MotionFilter filter;
        std::vector<int> shown;
        for (int frame : c.chosen)
            shown.push_back(stabilizeMouthFrame(filter, frame, QString::number(frame)));
        EXPECT_EQ(shown, c.shown);
    }
    // The label goes with the frame shown.
    MotionFilter filter;
    stabilizeMouthFrame(filter, 2, qs("AI"));
    stabilizeMouthFrame(filter, 2, qs("AI"));
    stabilizeMouthFrame(filter, 4, qs("O"));
    // Frame 4 was chosen once and hasn't replaced frame 2, so its label must not appear early.
    EXPECT_EQ(filter.mouthCueStable, qs("AI"));
}

TEST(MotionMouthDrive, TheFramePathShowsTheImageGroupOrClipFrame)
{
    for (const bool image : {true, false}) {
        FaceRig rig;
        rig.binding.mouth = 3;
        rig.binding.mouthImage = image;
        MouthSetup setup;
        setup.configured = true;
        setup.kind = MouthSetupKind::Roles;
        // Frame 0 is the resting mouth and frame 1 the open one, so a jaw score of 1 has to pick
        // frame 1.
        setup.setRole(0, MouthRole::Rest);
        setup.setRole(1, MouthRole::Open);
        rig.context.setup = setup;
        rig.context.frames = 2;
        const PoseSample open = faceSample({{qs("jawOpen"), 1.0f}});
        // One sample isn't enough to show a frame; the same sample on the next call confirms it.
        EXPECT_EQ(rig.drive(open).mouthFrame, -1);
        const MotionDrive drive = rig.drive(open);
        EXPECT_EQ(drive.mouthSegment, 3);
        EXPECT_EQ(drive.mouthFrame, 1);
        // The frame choice is the same for both kinds. The flag tells the reader of the drive
        // whether the number belongs to an image group or to a clip.
        EXPECT_EQ(drive.mouthFrameIsImage, image);
        EXPECT_FALSE(drive.mouthLabel.isEmpty());
        // The faceSignals were kept raw under their names.
        EXPECT_FLOAT_EQ(rig.filter.channels.at(qs("jawOpen")), 1.0f);
    }
    // An unconfigured setup drives nothing.
    FaceRig rig;
    rig.binding.mouth = 3;
    const MotionDrive drive = rig.drive(faceSample({{qs("jawOpen"), 1.0f}}));
    EXPECT_EQ(drive.mouthSegment, -1);
    EXPECT_TRUE(drive.morphWeights.empty());
}

TEST(MotionMouthDrive, TheMorphPathWithoutStopsScalesIntoTheChannelRange)
{
    // Stays alive through the whole loop, because the context keeps just a pointer to it.
    Group clip;
    clip.layers.resize(1);
    MorphChannel channel;
    channel.name = qs("mouth");
    channel.minimum = 0.0;
    channel.maximum = 2.0;
    clip.layers[0].frames[0].morphChannels.push_back(channel);

    struct Case
    {
        const char* what;
        float smile, jaw;
        double rest;
        const Group* clip;
        double expected;
    };
    // The open value is jaw minus smile. Below zero it moves from the rest toward the channel's
    // minimum, above zero toward its maximum, scaled by the distance on that side. A jaw of 0.3
    // from a rest of 0.5 gives 0.65 in the range 0..1 and 0.95 in 0..2.
    const Case cases[] = {
        // v = 0.1 - 0.8 = -0.7 toward the low end 0: 0.2 - 0.7 x 0.2.
        {"smile over jaw, no clip", 0.8f, 0.1f, 0.2, nullptr, 0.06},
        {"open, no clip: range 0..1", 0.0f, 0.3f, 0.5, nullptr, 0.5 + 0.3 * 0.5},
        {"open, the clip's range 0..2", 0.0f, 0.3f, 0.5, &clip, 0.5 + 0.3 * 1.5},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        Segment mouth;
        mouth.id = 3;
        mouth.segGroupId = 12;
        rig.figure.addSegment(mouth);
        rig.binding.mouth = 3;
        rig.context.setup = morphSetup();
        rig.context.rest = c.rest;
        rig.context.group = c.clip;
        // The left smile alone counts at its full 0.8; the absent right side doesn't halve it.
        const MotionDrive drive =
            rig.drive(faceSample({{qs("mouthSmileLeft"), c.smile}, {qs("jawOpen"), c.jaw}}));
        EXPECT_NEAR(drive.morphWeights.at(3).at(qs("mouth")), c.expected, 1e-6) << c.what;
        EXPECT_EQ(drive.mouthLabel, qs("mouth")) << c.what;
        // The morph path answers through morphWeights, so the segment used for frame display stays
        // unset.
        EXPECT_EQ(drive.mouthSegment, -1) << c.what;
    }
}

// With stops assigned, the setup's rule picks the weight; strength draws it toward the rest when
// the channel blends, and a channel that chooses frames keeps the stop unless strength is 0.
TEST(MotionMouthDrive, TheMorphPathWithStopsFollowsStrengthAndTheChannelsKind)
{
    // Builds a new rig per call, so the weights compared below come from single samples with no
    // smoothing memory between them.
    const auto weightOf = [](bool chooses, double strength, QString* label = nullptr) {
        FaceRig rig;
        Segment mouth;
        mouth.id = 3;
        mouth.segGroupId = 12;
        rig.figure.addSegment(mouth);
        rig.binding.mouth = 3;
        MouthSetup setup = morphSetup();
        // One stop: the shape named jawOpen sits at weight 1.0 on the channel.
        setup.morphStops = {{1.0, "jawOpen"}};
        rig.context.setup = setup;
        rig.context.rest = 0.2;
        rig.context.choosesFrames = chooses;
        const MotionDrive drive = rig.drive(faceSample({{qs("jawOpen"), 0.9f}}), strength);
        if (label)
            *label = drive.mouthLabel;
        return drive.morphWeights.at(3).at(qs("mouth"));
    };
    const double blended = weightOf(false, 1.0);
    // Guards the two checks after it: if the mouth stayed at its rest, blending toward the rest
    // would pass at any strength.
    ASSERT_GT(std::abs(blended - 0.2), 0.05) << "the open jaw moves the mouth off its rest";
    EXPECT_NEAR(weightOf(false, 0.5), 0.2 + (blended - 0.2) * 0.5, 1e-6);
    EXPECT_NEAR(weightOf(false, 0.0), 0.2, 1e-6);

    QString label;
    const double snapped = weightOf(true, 1.0, &label);
    EXPECT_NEAR(snapped, 1.0, 1e-6) << "a wide-open jaw snaps to its stop";
    EXPECT_EQ(label, QStringLiteral("Open")) << "the stop's cue names the shape";
    // A blend at half strength would give 0.6, between the rest 0.2 and the stop 1.0. On a channel
    // that chooses frames that number could select a different drawing, so the stop is kept.
    EXPECT_NEAR(weightOf(true, 0.5), snapped, 1e-6);
    EXPECT_NEAR(weightOf(true, 0.0), 0.2, 1e-6);
}

TEST(MotionMouthDrive, MorphChannelRangeTakesTheLastKeyThatHasTheChannel)
{
    std::vector<Layer> layers(2);
    MorphChannel a;
    a.name = qs("mouth");
    a.minimum = -1.0;
    a.maximum = 1.0;
    MorphChannel b = a;
    b.minimum = 0.5;
    b.maximum = 3.0;
    MorphChannel other = a;
    // Differs in letter case alone and sits in a later layer. A match that ignored case would take
    // it as the last key and return a minimum of 7.
    other.name = qs("Mouth");
    other.minimum = 7.0;
    layers[0].frames[0].morphChannels.push_back(a);
    layers[0].frames[5].morphChannels.push_back(b);
    layers[1].frames[2].morphChannels.push_back(other);
    double lo = 0.0, hi = 1.0;
    morphChannelRange(layers, qs("mouth"), lo, hi);
    // Frame 5 comes after frame 0 in the same layer, so its range replaces the first one; the two
    // aren't merged into -1..3.
    EXPECT_EQ(lo, 0.5);
    EXPECT_EQ(hi, 3.0);
    lo = 0.0;
    hi = 1.0;
    // An absent channel leaves lo and hi as they were, so the caller has to put its default range
    // in them first.
    morphChannelRange(layers, qs("jaw"), lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
}

namespace {

// The outer corners are 80 pixels apart and the drive maps them to 72 units, which makes 0.9 units
// per pixel. A half height of 0 gives a flat inner contour, and innerPoints allows one with too
// few points.
PoseSample lipsSample(double innerHalfHeight, int innerPoints = 20)
{
    PoseSample sample = faceSample();
    sample.lipsValid = true;
    sample.outerLips = ellipseContour(20, QPointF(200, 150), 40, 20);
    sample.innerLips = ellipseContour(innerPoints, QPointF(200, 150), 30, innerHalfHeight);
    return sample;
}

} // namespace

TEST(MotionMouthDrive, LipsSeenOnceAndThenLostKeepTheLastContour)
{
    FaceRig rig;
    rig.binding.mouth = 3;
    rig.binding.mouthLips = true;
    rig.binding.mouthLipStyle = 0;
    rig.binding.mouthLooks[0].thickness = 5.5;
    const MotionDrive seen = rig.drive(lipsSample(10));
    // The size has to be certain before point 10, the right corner of a 20 point contour, is read
    // below.
    ASSERT_EQ(seen.outerLips.size(), 20u);
    ASSERT_EQ(seen.innerLips.size(), 20u);
    EXPECT_TRUE(seen.generatedMouth);
    EXPECT_EQ(seen.mouthLabel, qs("Lips"));
    EXPECT_EQ(seen.mouthSegment, 3);
    EXPECT_EQ(seen.mouthLook.thickness, 5.5);
    // Style 0 draws the contour itself: the pose stays at rest.
    EXPECT_EQ(seen.mouthPose, MouthPose());
    // The corners lie on the x axis, 72 units apart.
    EXPECT_NEAR(seen.outerLips[10].x() - seen.outerLips[0].x(), 72.0, 1e-9);

    // The face is still valid and just the lips are gone, so this is the hold of the contour and
    // not the path for a lost face.
    PoseSample lost = faceSample();
    const MotionDrive kept = rig.drive(lost);
    EXPECT_EQ(kept.outerLips, seen.outerLips);
    EXPECT_EQ(kept.innerLips, seen.innerLips);
    EXPECT_TRUE(kept.generatedMouth);

    // With the lips flag but no contour ever seen, the mouth setup drives the mouth.
    FaceRig setupRig;
    setupRig.binding.mouth = 3;
    setupRig.binding.mouthLips = true;
    setupRig.context.setup = morphSetup();
    const MotionDrive fromSetup = setupRig.drive(faceSample({{qs("jawOpen"), 0.5f}}));
    // The fallback goes to the morph weight. The lips flag by itself must not claim a generated
    // mouth while there is no contour to draw.
    EXPECT_FALSE(fromSetup.generatedMouth);
    EXPECT_EQ(fromSetup.morphWeights.count(3), 1u);
}

TEST(MotionMouthDrive, AThinOrShortInnerContourIsDrawnClosed)
{
    struct Case
    {
        const char* what;
        double innerHalfHeight;
        int innerPoints;
        bool open;
    };
    // A half height of 10 is 20 pixels, or 18 units, well over the limit of one unit. Seven points
    // are refused even at that height.
    const Case cases[] = {
        {"open", 10.0, 20, true},
        {"seven points", 10.0, 7, false},
        // 40 px wide corners map to 72 units: 0.5 px high is 0.45 units.
        {"under one unit high", 0.25, 20, false},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.binding.mouth = 3;
        rig.binding.mouthLips = true;
        rig.binding.mouthLipStyle = 2;
        const MotionDrive drive = rig.drive(lipsSample(c.innerHalfHeight, c.innerPoints));
        // Closing drops just the inner contour; the outer one keeps its 20 points, so the lips are
        // still drawn.
        EXPECT_EQ(drive.innerLips.empty(), !c.open) << c.what;
        EXPECT_EQ(drive.outerLips.size(), 20u) << c.what;
        EXPECT_EQ(drive.mouthStyle, 2) << c.what;
    }
}

TEST(MotionMouthDrive, OpenClosedModeSnapsAtTwentyTwoHundredths)
{
    // O = (jaw x 1.15 - 0.07) / 0.55, so jaw = (0.22 x 0.55 + 0.07) / 1.15 opens by 0.22.
    const float jawAtThreshold = float((0.22 * 0.55 + 0.07) / 1.15);
    // Confirms that the computed jaw score lands on 0.22f itself after rounding. Without this the
    // first two cases could fall just under the limit and no longer show that the limit counts as
    // open.
    ASSERT_EQ(float((double(jawAtThreshold) * 1.15 - 0.07) / 0.55), 0.22f);
    struct Case
    {
        float jaw;
        int style;
        const char* label;
        double open;
    };
    // A jaw of 0.16 gives (0.184 - 0.07) / 0.55, about 0.207, and stays closed. Once open, the
    // pose takes the fixed 0.85: a jaw of 0.9 opens no further than one at the limit.
    const Case cases[] = {
        {jawAtThreshold, 1, "Open", 0.85},
        {jawAtThreshold, 0, "Open", 0.85},
        {0.16f, 1, "Closed", 0.0},
        {0.9f, 3, "Open", 0.85},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.binding.mouth = 3;
        rig.binding.mouthLips = true;
        rig.binding.mouthOpenClosed = true;
        rig.binding.mouthLipStyle = c.style;
        // A closed inner contour: the opening comes from the jaw alone.
        PoseSample sample = lipsSample(0.0);
        sample.blendshapes[qs("jawOpen")] = c.jaw;
        const MotionDrive drive = rig.drive(sample);
        EXPECT_EQ(drive.mouthLabel, qs(c.label)) << c.jaw << " style " << c.style;
        // Apart from the opening, the pose must keep its defaults, so nothing else from the face
        // may leak into this mode.
        MouthPose expected;
        expected.open = c.open;
        EXPECT_EQ(drive.mouthPose, expected) << c.jaw;
        // The sample does carry valid lips. This mode draws from the pose, even for style 0, which
        // otherwise draws the tracked contour, so both contours must be left out.
        EXPECT_TRUE(drive.outerLips.empty());
        EXPECT_TRUE(drive.innerLips.empty());
        EXPECT_TRUE(drive.generatedMouth);
    }
}

TEST(MotionMouthDrive, BlendContourMovesTowardTheTarget)
{
    const std::vector<QPointF> target = ellipseContour(8, QPointF(10, 10), 4, 2);
    std::vector<QPointF> smoothed;
    blendContour(0.5, smoothed, target);
    EXPECT_EQ(smoothed, target); // first: a copy
    const std::vector<QPointF> moved = ellipseContour(8, QPointF(20, 10), 4, 2);
    blendContour(0.5, smoothed, moved);
    // Point 0 goes from x = 6 toward 16, so half way is 11, a shift of 5.
    EXPECT_NEAR(smoothed[0].x(), target[0].x() + 5.0, 1e-9);
    blendContour(0.5, smoothed, ellipseContour(7, QPointF(0, 0), 1, 1));
    EXPECT_NEAR(smoothed[0].x(), target[0].x() + 5.0, 1e-9); // too few points: unchanged
    // An amount of 1 replaces the contour outright, with no trace of the earlier blend.
    blendContour(1.0, smoothed, moved);
    EXPECT_EQ(smoothed, moved);
}
