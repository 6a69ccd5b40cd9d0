// The game controller and key drives, and the controller drives of the mouth, on a scripted
// controller, held keys of a stand-in context and the manual clock.
#include "motion_drive_fakes.h"

#include "model/figure.h"
#include "motion/motion_drive.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vkmotiondrive;

namespace {

constexpr double kControlHalfPi = 1.57079632679489661923;

QString cs(const char* text)
{
    return QString::fromLatin1(text);
}

// One scripted scene per test: a controller, held keys, a clock and a small figure, with one
// binding, filter and drive shared by the helper calls. The filter carries smoothing and easing
// from call to call. The drive keeps earlier writes too, so a test that asks what a single pass
// wrote must first assign a new MotionDrive.
struct ControlRig
{
    explicit ControlRig(bool connected = true) : pad(connected), scope(&context)
    {
        // The limb rests at 0.5 radians instead of 0, so a blend between the rest angle and the
        // stick's angle gives a different number from a plain scaling of the stick's angle.
        Segment limb;
        limb.id = 1;
        limb.angle = 0.5;
        figure.addSegment(limb);
        Segment eye;
        eye.id = 7;
        eye.segGroupId = 40; // a clip eye: the context's look range
        figure.addSegment(eye);
        context.lookRange = QPointF(30.0, 20.0);
    }

    // With the default smoothing of 0 a control's value passes straight through, so expected
    // values can be worked out from a single call.
    void gamepad(double strength = 1.0, double smoothing = 0.0)
    {
        applyGamepadDrive(drive, binding, figure, strength, smoothing, filter);
    }
    void keys(double strength = 1.0) { applyKeyDrive(drive, binding, figure, strength, filter); }
    // Both lookups use at(), which throws when the entry is missing. Expecting 0.0 through this
    // helper therefore also proves that the channel was written, not merely left alone.
    double weight(int segment, const char* channel) const
    {
        return drive.morphWeights.at(segment).at(cs(channel));
    }

    // Members are built in this order and destroyed in reverse. The scope takes the address of the
    // context, so the context must be declared before it and outlive it.
    ManualClock clock{1'000'000};
    ScriptedGamepad pad;
    FakeDriveContext context;
    ScopedMotionDriveContext scope;
    Figure figure;
    MotionBinding binding;
    MotionFilter filter;
    MotionDrive drive;
};

// The stops lie at 0.05 and 0.9, apart from the rest of 0.2 that the tests set on the context, so
// a result shows whether it came from a stop or from the rest.
MouthSetup mouthMorph(int shapeSet = MouthShapeSet::PrestonBlair)
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Morph;
    setup.shapeSet = shapeSet;
    setup.morphChannel = cs("mouth");
    setup.morphStops = {{0.05, cs("closed")}, {0.9, cs("open")}};
    return setup;
}

} // namespace

TEST(MotionControlDrive, WithoutAControllerOnlyKeysDrive)
{
    ControlRig rig(false);
    rig.binding.leftEye = 7;
    rig.binding.leftEyePad = 1;
    rig.binding.partSegment[MotionPartTorso] = 1;
    rig.binding.partPad[MotionPartTorso] = 2;
    rig.binding.blink = 7;
    rig.binding.blinkChannel = cs("blink");
    rig.binding.blinkPad = 9;
    // Sticks and button carry live values here, so the disconnected state alone has to keep the
    // gamepad drive from writing. The empty filter channels below show that no smoothing memory is
    // started either.
    rig.pad.leftStick(1.0f, 0.0f);
    rig.pad.rightStick(0.0f, 1.0f);
    rig.pad.press(9);
    rig.gamepad();
    EXPECT_FALSE(rig.drive.active);
    EXPECT_TRUE(rig.drive.angles.empty());
    EXPECT_TRUE(rig.drive.lookOffsets.empty());
    EXPECT_TRUE(rig.drive.morphWeights.empty());
    EXPECT_TRUE(rig.filter.channels.empty());

    // Keys still turn the head; a controller button bound to the nod reads as released.
    rig.binding.turn = 1;
    rig.binding.turnChannel = cs("turn");
    rig.binding.turnPad = -14;
    // Speed 100 means an easing time of 0 seconds, so the turn reaches its target in the first
    // pass and can be compared exactly.
    rig.binding.turnSpeed = 100;
    rig.binding.nod = 1;
    rig.binding.nodChannel = cs("nod");
    rig.binding.nodPad = 9;
    rig.binding.nodSpeed = 100;
    rig.context.held = {Qt::Key_D};
    rig.keys();
    EXPECT_TRUE(rig.drive.active);
    EXPECT_DOUBLE_EQ(rig.weight(1, "turn"), 1.0);
    // Button 9 is still pressed in the script, yet the nod is written as 0: without a controller a
    // bound button counts as released, not as unbound.
    EXPECT_DOUBLE_EQ(rig.weight(1, "nod"), 0.0);
}

TEST(MotionControlDrive, ControllerSmoothing)
{
    struct Case
    {
        double smoothing;
        float second;
    };
    // After a first value of 0, a value of 1.
    const Case cases[] = {{0.0, 1.0f}, {1.0, 0.15f}, {2.5, 0.15f}, {-1.0, 1.0f}, {0.5, 0.575f}};
    // A new value gets the share 1 - 0.85 x smoothing, with smoothing held to 0..1. At 0.5 that is
    // 1 - 0.425 = 0.575, while 2.5 acts like 1 and -1 like 0.
    for (const Case& c : cases) {
        MotionFilter filter;
        // This call stores 0 under the key, which is what the next value is smoothed against. A
        // new filter per case keeps one case's memory out of the next.
        smoothControlSignal(filter, cs("x"), 0.0f, c.smoothing);
        EXPECT_FLOAT_EQ(smoothControlSignal(filter, cs("x"), 1.0f, c.smoothing), c.second)
            << c.smoothing;
    }

    // Through the drive: the left trigger on the blink at smoothing 1.
    ControlRig rig;
    rig.binding.blink = 7;
    rig.binding.blinkChannel = cs("blink");
    rig.binding.blinkPad = 7;
    // The trigger is still at rest, so this pass writes 0 and gives the filter its starting value.
    // Without it the 0.15 below would have no known value to start from.
    rig.gamepad(1.0, 1.0);
    EXPECT_DOUBLE_EQ(rig.weight(7, "blink"), 0.0);
    rig.pad.raw.triggers[0] = 1.0f;
    rig.gamepad(1.0, 1.0);
    EXPECT_NEAR(rig.weight(7, "blink"), 0.15, 1e-6);
    rig.gamepad(1.0, 1.0);
    // The second pass closes 15% of the remaining 0.85, giving 0.15 + 0.1275 = 0.2775.
    EXPECT_NEAR(rig.weight(7, "blink"), 0.15 + 0.85 * 0.15, 1e-6);
}

TEST(MotionControlDrive, AStickPointsALimb)
{
    struct Case
    {
        const char* what;
        int pad;
        QPointF left, right;
        double strength;
        bool moves;
        double angle;
    };
    // Angles follow the screen, where y grows downward, while the stick's y grows upward: up is
    // -pi/2 and down is +pi/2. Strength blends from the rest angle of 0.5, so up at half strength
    // gives 0.5 + (-1.571 - 0.5) x 0.5 = -0.535. Left could be pi or -pi; the expected pi is the
    // shorter turn from 0.5, 2.64 instead of 3.64 radians.
    const Case cases[] = {
        {"resting within 0.04", 1, {0.03, 0.0}, {0, 0}, 1.0, false, 0.0},
        {"straight up", 1, {0.0, 1.0}, {0, 0}, 1.0, true, -kControlHalfPi},
        {"straight up at half strength",
         1,
         {0.0, 1.0},
         {0, 0},
         0.5,
         true,
         0.5 + (-kControlHalfPi - 0.5) * 0.5},
        {"right stick to the left", 2, {0, 0}, {-1.0, 0.0}, 1.0, true, 0.5 + (M_PI - 0.5)},
        {"L stick Y takes the whole left stick", 4, {1.0, 0.0}, {0, 0}, 1.0, true, 0.0},
        {"R stick X takes the whole right stick",
         5,
         {0, 0},
         {0.0, -1.0},
         1.0,
         true,
         kControlHalfPi},
        {"a trigger does not point", 7, {1.0, 0.0}, {0, 0}, 1.0, false, 0.0},
    };
    for (const Case& c : cases) {
        ControlRig rig;
        rig.binding.partSegment[MotionPartLeftUpperArm] = 1;
        rig.binding.partPad[MotionPartLeftUpperArm] = c.pad;
        rig.pad.leftStick(float(c.left.x()), float(c.left.y()));
        rig.pad.rightStick(float(c.right.x()), float(c.right.y()));
        rig.gamepad(c.strength);
        // A limb that does not move must have no angle entry at all, so that its own angle stands.
        // The loop then skips the lookups below, because at() would throw for it.
        ASSERT_EQ(rig.drive.angles.count(1), c.moves ? 1u : 0u) << c.what;
        EXPECT_EQ(rig.drive.active, c.moves) << c.what;
        if (!c.moves)
            continue;
        EXPECT_NEAR(rig.drive.angles.at(1), c.angle, 1e-6) << c.what;
        EXPECT_EQ(rig.drive.partTracked[MotionPartLeftUpperArm], 1.0f) << c.what;
    }
}

TEST(MotionControlDrive, StickEyesTurnAndNod)
{
    ControlRig rig;
    rig.binding.leftEye = 7;
    rig.binding.leftEyePad = 2;
    rig.binding.rightEye = 8; // not in the figure: the default range of 120
    rig.binding.rightEyePad = 3;
    rig.binding.turn = 1;
    rig.binding.turnChannel = cs("turn");
    rig.binding.turnPad = 5;
    rig.binding.nod = 1;
    rig.binding.nodChannel = cs("nod");
    rig.binding.nodPad = 6;
    rig.pad.rightStick(0.5f, -1.0f);
    // The left stick is fully pushed, so the zero offset expected for the right eye comes from pad
    // 3 being a single axis and not from a stick at rest.
    rig.pad.leftStick(1.0f, 1.0f);
    rig.gamepad(0.5);
    // Stick, strength and look range multiply: 0.5 x 0.5 x 30 = 7.5 across. Downward the full push
    // gives 1 x 0.5 x 20 = 10, positive because the sign of the stick's y is flipped.
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).x(), 0.5 * 0.5 * 30.0, 1e-5);
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).y(), 0.5 * 20.0, 1e-5); // the stick's y points up
    EXPECT_EQ(rig.drive.lookOffsets.at(8), QPointF(0.0, 0.0));      // only whole sticks move eyes
    EXPECT_NEAR(rig.weight(1, "turn"), 0.25, 1e-5);
    EXPECT_NEAR(rig.weight(1, "nod"), 0.5, 1e-5); // pushed down nods toward the high end
    EXPECT_TRUE(rig.drive.active);
}

TEST(MotionControlDrive, WasdEasesTheEyeAndStopsWritingOnceBack)
{
    ControlRig rig;
    rig.binding.leftEye = 7;
    rig.binding.leftEyePad = -10;
    rig.context.held = {Qt::Key_W};
    // Strength scales the target before easing, so the eye heads for -10 rather than -20, and the
    // first step covers 0.016 / 0.1 = 0.16 of the way, to -1.6.
    rig.keys(0.5);
    // The first pass steps 0.016 s of 0.1 s toward (0, -20 x 0.5).
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).y(), -10.0 * 0.16, 1e-5);
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).x(), 0.0, 1e-9);
    // 50 ms is half of the 0.1 s easing time, so this pass covers half of the remaining 8.4 and
    // lands on -5.8.
    rig.clock.advance(50);
    rig.keys(0.5);
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).y(), -1.6 - 8.4 * 0.5, 1e-5);
    // A long pause steps at most 0.05 s.
    rig.clock.advance(5000);
    rig.keys(0.5);
    EXPECT_NEAR(rig.drive.lookOffsets.at(7).y(), -5.8 - 4.2 * 0.5, 1e-5);

    rig.context.held.clear();
    int writes = 0;
    for (int pass = 0; pass < 20; ++pass) {
        rig.clock.advance(50);
        // The empty drive makes count(7) tell whether this very pass wrote. The eye's eased
        // position survives the reset because it is kept in the filter.
        rig.drive = MotionDrive();
        rig.keys(0.5);
        if (rig.drive.lookOffsets.count(7)) {
            ++writes;
            EXPECT_GT(std::abs(rig.drive.lookOffsets.at(7).y()), 0.05);
        }
    }
    // 7.9 halves each pass: over 0.05 for seven passes, then no more writes.
    EXPECT_EQ(writes, 7);
    EXPECT_FALSE(rig.drive.active);
}

TEST(MotionControlDrive, KeyTurnNodAndBlink)
{
    struct Case
    {
        const char* what;
        int turnPad;
        std::set<int> held;
        int speed;
        double expected;
    };
    // The first pass counts as 0.016 s, so the result is 0.016 divided by the easing time: 0.016
    // over one second at speed 0, and 0.16 toward -1 over 0.1 s at speed 90. The value -99 lies
    // outside the weight range and marks the case in which no weight may be written.
    const Case cases[] = {
        {"D at speed 100: at once", -14, {Qt::Key_D}, 100, 1.0},
        {"A and D together", -14, {Qt::Key_A, Qt::Key_D}, 100, 0.0},
        {"Left arrow", -15, {Qt::Key_Left}, 100, -1.0},
        {"speed 0 eases over a second", -14, {Qt::Key_D}, 0, 0.016},
        {"speed 90 eases over 0.1 s", -14, {Qt::Key_A}, 90, -0.16},
        {"W/S is not a turn source", -12, {Qt::Key_D}, 100, -99.0},
    };
    for (const Case& c : cases) {
        ControlRig rig;
        rig.binding.turn = 1;
        rig.binding.turnChannel = cs("turn");
        rig.binding.turnPad = c.turnPad;
        rig.binding.turnSpeed = c.speed;
        rig.context.held = c.held;
        rig.keys();
        if (c.expected == -99.0) {
            EXPECT_TRUE(rig.drive.morphWeights.empty()) << c.what;
            continue;
        }
        EXPECT_NEAR(rig.weight(1, "turn"), c.expected, 1e-6) << c.what;
    }

    // A blink key eases over 0.03 s; a blink button on the controller jumps to 1.
    ControlRig rig;
    rig.binding.blink = 1;
    rig.binding.blinkChannel = cs("blink");
    rig.binding.blinkPad = Qt::Key_B;
    rig.context.held = {Qt::Key_B};
    rig.keys();
    EXPECT_NEAR(rig.weight(1, "blink"), 0.016 / 0.03, 1e-6);
    // 10 ms is a third of 0.03 s, so a third of the remaining 0.467 is added to 0.533, giving
    // about 0.689.
    rig.clock.advance(10);
    rig.keys();
    EXPECT_NEAR(rig.weight(1, "blink"), 0.016 / 0.03 + (1.0 - 0.016 / 0.03) / 3.0, 1e-6);
    // The same field takes either a key code or a controller button. With the button the blink
    // comes from the gamepad drive, where smoothing 0 lets it jump to 1 without the key's easing.
    rig.binding.blinkPad = 10;
    rig.pad.press(10);
    rig.drive = MotionDrive();
    rig.gamepad();
    EXPECT_DOUBLE_EQ(rig.weight(1, "blink"), 1.0);
    // A button nod goes to +1 while held.
    rig.binding.nod = 1;
    rig.binding.nodChannel = cs("nod");
    rig.binding.nodPad = 10;
    rig.binding.nodSpeed = 100;
    // The nod button is read by the key drive, not the gamepad drive, since it eases at the nod
    // speed like a key. Speed 100 makes it land on 1 in this pass.
    rig.keys();
    EXPECT_DOUBLE_EQ(rig.weight(1, "nod"), 1.0);
}

TEST(MotionControlDrive, EasingRule)
{
    // The arguments are the current value, the target, the easing time and the step, both in
    // seconds. The part covered is step / time, here 0.05 / 0.1 = one half.
    EXPECT_FLOAT_EQ(easeMotionValue(0.0f, 1.0f, 0.1, 0.05), 0.5f);
    // A step longer than the easing time stops at the target: 0.2 / 0.1 would otherwise overshoot
    // to -2.
    EXPECT_FLOAT_EQ(easeMotionValue(0.0f, -1.0f, 0.1, 0.2), -1.0f);
    // An easing time of 0 jumps to the target, which also avoids dividing by zero.
    EXPECT_FLOAT_EQ(easeMotionValue(0.3f, 1.0f, 0.0, 0.01), 1.0f);
    // Values this close snap to the target. The step alone would move 0.001 of the last 0.000005,
    // so easing would creep toward 1 without arriving.
    EXPECT_FLOAT_EQ(easeMotionValue(0.999995f, 1.0f, 1.0, 0.001), 1.0f);
    EXPECT_DOUBLE_EQ(motionSpeedSeconds(90), 0.1);
    // The time is (100 - speed) / 100 seconds with the speed held to 0..100, so -5 counts as 0 and
    // 140 as 100. No negative time can reach the easing.
    EXPECT_DOUBLE_EQ(motionSpeedSeconds(-5), 1.0);
    EXPECT_DOUBLE_EQ(motionSpeedSeconds(140), 0.0);
}

// ---- the mouth --------------------------------------------------------------------------------

TEST(MotionMouthControls, MouthButtonsChooseStops)
{
    struct Case
    {
        const char* what;
        int shapeSet;
        bool choosesFrames;
        std::vector<int> pressed;
        double expected;
    };
    // When frames are being chosen, a stop equal to the rest is raised by 0.001, from 0.2 to
    // 0.201, whether it comes from no button or from the button bound to the rest. Without the
    // nudge a chosen rest would look the same as an untouched channel.
    const Case cases[] = {
        {"two held: the later entry wins", MouthShapeSet::PrestonBlair, false, {9, 10}, 0.7},
        {"one held", MouthShapeSet::PrestonBlair, false, {9}, 0.3},
        {"none held: the rest", MouthShapeSet::PrestonBlair, false, {}, 0.2},
        {"none held, open/closed: the closed stop", MouthShapeSet::OpenClosed, false, {}, 0.05},
        {"none held, choosing frames: above the rest",
         MouthShapeSet::PrestonBlair,
         true,
         {},
         0.201},
        {"the rest chosen, choosing frames", MouthShapeSet::PrestonBlair, true, {11}, 0.201},
    };
    for (const Case& c : cases) {
        ControlRig rig;
        rig.binding.mouth = 1;
        // The list order decides between held buttons, not the size of the stop or the order of
        // pressing. The third entry sits exactly on the rest of 0.2 for the last case.
        rig.binding.mouthButtons = {{0.3, 9}, {0.7, 10}, {0.2, 11}};
        rig.context.setup = mouthMorph(c.shapeSet);
        rig.context.rest = 0.2;
        rig.context.choosesFrames = c.choosesFrames;
        for (int id : c.pressed)
            rig.pad.press(id);
        applyGamepadMouthStops(rig.drive, rig.binding, rig.figure);
        EXPECT_NEAR(rig.weight(1, "mouth"), c.expected, 1e-12) << c.what;
        EXPECT_TRUE(rig.drive.active) << c.what;
    }

    // No controller, lips mode, or buttons without controls: nothing.
    for (int variant = 0; variant < 3; ++variant) {
        // Variant 0 disconnects the controller, 1 turns on lips mode and 2 binds control id 0,
        // which stands for no control. The other conditions stay fulfilled, so one reason at a
        // time stops the write.
        ControlRig rig(variant != 0);
        rig.binding.mouth = 1;
        rig.binding.mouthButtons = {{0.3, variant == 2 ? 0 : 9}};
        rig.binding.mouthLips = variant == 1;
        rig.context.setup = mouthMorph();
        rig.pad.press(9);
        applyGamepadMouthStops(rig.drive, rig.binding, rig.figure);
        EXPECT_TRUE(rig.drive.morphWeights.empty()) << variant;
        EXPECT_FALSE(rig.drive.active) << variant;
    }
}

TEST(MotionMouthControls, TheOpenButton)
{
    // Lips in open/closed mode.
    for (const bool held : {true, false}) {
        ControlRig rig;
        rig.binding.mouth = 1;
        rig.binding.mouthLips = true;
        rig.binding.mouthOpenClosed = true;
        rig.binding.mouthLipStyle = 4;
        // A thickness set on this style's look shows that the drive receives the binding's look
        // for the chosen style.
        rig.binding.mouthLooks[4].thickness = 3.0;
        rig.binding.mouthOpenButton = 12;
        rig.pad.press(12, held);
        // These contours and the frame stand for a mouth already in the drive. The generated mouth
        // must clear them all, or two kinds of mouth would be in the drive at once.
        rig.drive.outerLips = ellipseContour(20, QPointF(0, 0), 36, 8);
        rig.drive.innerLips = ellipseContour(20, QPointF(0, 0), 30, 4);
        rig.drive.mouthFrame = 4;
        applyMouthOpenButton(rig.drive, rig.binding, rig.figure);
        // The whole pose is compared, so fields other than the opening have to stay at their
        // defaults.
        MouthPose expected;
        expected.open = held ? 0.85 : 0.0;
        EXPECT_EQ(rig.drive.mouthPose, expected);
        EXPECT_EQ(rig.drive.mouthLabel, cs(held ? "Open" : "Closed"));
        EXPECT_TRUE(rig.drive.outerLips.empty());
        EXPECT_TRUE(rig.drive.innerLips.empty());
        EXPECT_TRUE(rig.drive.generatedMouth);
        EXPECT_EQ(rig.drive.mouthStyle, 4);
        EXPECT_EQ(rig.drive.mouthLook.thickness, 3.0);
        EXPECT_EQ(rig.drive.mouthSegment, 1);
        EXPECT_EQ(rig.drive.mouthFrame, -1);
        EXPECT_TRUE(rig.drive.active);
    }

    // A frame mouth of the open/closed set.
    MouthSetup frames;
    frames.configured = true;
    frames.kind = MouthSetupKind::Cues;
    frames.shapeSet = MouthShapeSet::OpenClosed;
    // The button finds its frame through the cue names, open for held and closed for released, and
    // the cue's number becomes the mouth frame.
    frames.cueFrames = {{cs("closed"), 0}, {cs("open"), 1}};
    for (const bool held : {true, false}) {
        ControlRig rig;
        rig.binding.mouth = 1;
        rig.binding.mouthImage = true;
        rig.binding.mouthOpenButton = 12;
        rig.context.setup = frames;
        rig.context.frames = 2;
        rig.pad.press(12, held);
        applyMouthOpenButton(rig.drive, rig.binding, rig.figure);
        EXPECT_EQ(rig.drive.mouthFrame, held ? 1 : 0);
        EXPECT_TRUE(rig.drive.mouthFrameIsImage);
        EXPECT_EQ(rig.drive.mouthLabel, cs(held ? "Open" : "Closed"));
    }
    // A set without an open or a closed frame, or no controller: nothing (released reads closed).
    ControlRig rig;
    rig.binding.mouth = 1;
    rig.binding.mouthOpenButton = 12;
    MouthSetup empty = frames;
    empty.cueFrames.clear();
    rig.context.setup = empty;
    rig.context.frames = 2;
    // Button 12 is not pressed, so the closed cue is looked up. With no cue to find, the drive
    // must stay inactive instead of falling back to frame 0.
    applyMouthOpenButton(rig.drive, rig.binding, rig.figure);
    EXPECT_FALSE(rig.drive.active);
    EXPECT_EQ(rig.drive.mouthFrame, -1);
}

TEST(MotionMouthControls, MouthKeysAndFrameKeys)
{
    // Frame keys: the later held entry wins; a frame of -1 never picks.
    struct Case
    {
        std::set<int> held;
        int frame;
    };
    const Case cases[] = {
        {{Qt::Key_1, Qt::Key_2}, 2}, {{Qt::Key_1}, 1}, {{Qt::Key_3}, -1}, {{}, -1}};
    for (const Case& c : cases) {
        ControlRig rig;
        rig.binding.mouth = 1;
        rig.binding.frameKeys = {{1, Qt::Key_1}, {2, Qt::Key_2}, {-1, Qt::Key_3}};
        rig.context.held = c.held;
        applyKeyMouth(rig.drive, rig.binding, rig.figure, rig.filter);
        EXPECT_EQ(rig.drive.mouthFrame, c.frame);
        EXPECT_EQ(rig.drive.active, c.frame >= 0);
        EXPECT_EQ(rig.drive.mouthSegment, c.frame >= 0 ? 1 : -1);
    }

    // Morph keys: at once on the first press, then eased back toward rest over 0.1 s.
    ControlRig rig;
    rig.binding.mouth = 1;
    // M comes first with the higher stop, yet both keys held give 0.6 from N: the later list entry
    // wins, as with buttons.
    rig.binding.mouthKeys = {{0.8, Qt::Key_M}, {0.6, Qt::Key_N}};
    rig.binding.mouthButtons = {{0.4, 9}};
    rig.context.setup = mouthMorph();
    rig.context.rest = 0.2;
    rig.context.held = {Qt::Key_N, Qt::Key_M};
    // The key drive normally measures this step, but the test calls the mouth function alone, so
    // it sets the 0.05 s itself.
    rig.filter.keyStepSeconds = 0.05f;
    applyKeyMouth(rig.drive, rig.binding, rig.figure, rig.filter);
    EXPECT_NEAR(rig.weight(1, "mouth"), 0.6, 1e-6);
    rig.context.held.clear();
    // Going from 0.6 back to 0.2 over 0.1 s, a 0.05 s step covers half the distance and leaves
    // 0.4.
    applyKeyMouth(rig.drive, rig.binding, rig.figure, rig.filter);
    EXPECT_NEAR(rig.weight(1, "mouth"), 0.4, 1e-6); // half of 0.4 in 0.05 s
    // A held mouth button owns the mouth while no key is held.
    rig.pad.press(9);
    // The earlier weight is dropped so that an empty map proves the key side stood back and did
    // not overwrite the button's stop.
    rig.drive = MotionDrive();
    applyKeyMouth(rig.drive, rig.binding, rig.figure, rig.filter);
    EXPECT_TRUE(rig.drive.morphWeights.empty());
    // Keys choosing frames jump, and the rest is nudged above itself.
    rig.pad.press(9, false);
    rig.context.choosesFrames = true;
    applyKeyMouth(rig.drive, rig.binding, rig.figure, rig.filter);
    // The value goes straight to 0.2 + 0.001 instead of easing on from 0.4, since positions on the
    // way would pick frames that no key asked for.
    EXPECT_NEAR(rig.weight(1, "mouth"), 0.201, 1e-12);
}

namespace {

MotionExpression expression(int segment, const char* channel, int source, int speed = 90)
{
    MotionExpression e;
    e.segment = segment;
    e.channel = cs(channel);
    e.source = source;
    e.speed = speed;
    return e;
}

} // namespace

TEST(MotionExpressionDrive, WithoutExpressionsNothingIsTouched)
{
    ControlRig rig;
    // With expressions present a surplus of eased values is cut off, but an empty list returns
    // before that, so these two values must survive.
    rig.filter.expressionValues = {0.3f, 0.7f};
    rig.pad.leftStick(1.0f, 0.0f);
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 0.0);
    EXPECT_EQ(rig.filter.expressionValues, (std::vector<float>{0.3f, 0.7f}));
    EXPECT_FALSE(rig.drive.active);
    EXPECT_TRUE(rig.drive.morphWeights.empty());
    EXPECT_TRUE(rig.filter.channels.empty());
}

TEST(MotionExpressionDrive, UnfinishedOrSwitchedOffExpressionsWriteNothing)
{
    ControlRig rig;
    rig.context.held = {Qt::Key_K};
    rig.pad.leftStick(0.5f, 0.0f);
    // K is held at speed 100, so an expression that wrongly ran on it would jump to 1 at once and
    // show in the eased values. Skipped entries still hold their place, because values and
    // expressions are matched by index.
    rig.binding.expressions = {
        expression(-1, "smile", Qt::Key_K, 100), // no segment
        expression(7, "", Qt::Key_K, 100),       // no channel
        expression(7, "smile", -1),              // "Off"
        expression(7, "smile", 0),               // not a control source
    };
    rig.filter.expressionValues = {0.4f, 0.2f, 0.1f};
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 0.0);
    EXPECT_FALSE(rig.drive.active);
    EXPECT_TRUE(rig.drive.morphWeights.empty());
    // The eased values stay; the list grows to one value per expression.
    EXPECT_EQ(rig.filter.expressionValues, (std::vector<float>{0.4f, 0.2f, 0.1f, 0.0f}));

    // A surplus of eased values is dropped from the end.
    rig.binding.expressions.resize(2);
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 0.0);
    EXPECT_EQ(rig.filter.expressionValues, (std::vector<float>{0.4f, 0.2f}));
}

// Axis and trigger sources follow the control (smoothed, not eased) and add onto the weight
// already on the channel, clamped to -1..1.
TEST(MotionExpressionDrive, AxisSourcesAddOntoTheChannel)
{
    struct Case
    {
        const char* what;
        std::vector<MotionExpression> expressions;
        float lx, ly, rx, ry, leftTrigger;
        double before; // what the camera or controller drives already wrote, NaN for nothing
        double strength;
        double want;
    };
    // NaN marks that nothing was written before, since 0 would be a legitimate earlier weight. It
    // has to be tested with isnan, as NaN compares unequal even to itself.
    const double none = std::nan("");
    // Contributions are scaled by strength, added to the weight on the channel and clamped: 0.8 +
    // 0.6 = 1.4 becomes 1, and 0.25 + 0.5 gives 0.75. Strength is capped at 1, so 3.0 leaves a
    // stick at 0.5 unchanged.
    const Case cases[] = {
        {"two on one channel clamp high",
         {expression(7, "smile", 3), expression(7, "smile", 5)},
         0.8f,
         0.0f,
         0.6f,
         0.0f,
         0.0f,
         none,
         1.0,
         1.0},
        {"two on one channel clamp low",
         {expression(7, "smile", 3), expression(7, "smile", 5)},
         -0.8f,
         0.0f,
         -0.6f,
         0.0f,
         0.0f,
         none,
         1.0,
         -1.0},
        {"onto the blink",
         {expression(7, "blink", 3)},
         0.5f,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         0.25,
         1.0,
         0.75},
        {"L stick Y pushed up is positive",
         {expression(7, "smile", 4)},
         0.0f,
         0.7f,
         0.0f,
         0.0f,
         0.0f,
         none,
         1.0,
         0.7},
        {"R stick Y pulled down is negative",
         {expression(7, "smile", 6)},
         0.0f,
         0.0f,
         0.0f,
         -0.4f,
         0.0f,
         none,
         1.0,
         -0.4},
        {"the strength scales",
         {expression(7, "smile", 3)},
         0.8f,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         none,
         0.5,
         0.4},
        {"a strength above 1 counts as 1",
         {expression(7, "smile", 3)},
         0.5f,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         none,
         3.0,
         0.5},
        {"the left trigger",
         {expression(7, "smile", 7)},
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         0.6f,
         none,
         1.0,
         0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlRig rig;
        rig.binding.expressions = c.expressions;
        rig.pad.leftStick(c.lx, c.ly);
        rig.pad.rightStick(c.rx, c.ry);
        rig.pad.raw.triggers[0] = c.leftTrigger;
        // Expressions within a case share one channel, so the first one's channel names the weight
        // to check.
        const char* channel = c.expressions.front().channel == cs("blink") ? "blink" : "smile";
        if (!std::isnan(c.before))
            rig.drive.morphWeights[7][cs(channel)] = c.before;
        applyExpressionDrive(rig.drive, rig.binding, rig.filter, c.strength, 0.0);
        EXPECT_TRUE(rig.drive.active);
        EXPECT_NEAR(rig.weight(7, channel), c.want, 1e-5);
        // Axis sources are not eased: their eased values stay at rest.
        for (float v : rig.filter.expressionValues)
            EXPECT_EQ(v, 0.0f);
    }
}

TEST(MotionExpressionDrive, AxisSourcesAreSmoothedUnderTheirOwnMemory)
{
    ControlRig rig;
    // Both expressions read the same stick axis. If they shared one smoothing memory, the second
    // would smooth again in the same pass and reach 0.2775 instead of 0.15, so the memory is named
    // by the expression's index.
    rig.binding.expressions = {expression(7, "smile", 3), expression(7, "frown", 3)};
    rig.pad.leftStick(0.0f, 0.0f);
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 1.0);
    rig.pad.leftStick(1.0f, 0.0f);
    rig.drive = MotionDrive();
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 1.0);
    // Full smoothing keeps 15% of each new value.
    EXPECT_NEAR(rig.weight(7, "smile"), 0.15, 1e-6);
    EXPECT_NEAR(rig.weight(7, "frown"), 0.15, 1e-6);
    EXPECT_EQ(rig.filter.channels.count(cs("expr0")), 1u);
    EXPECT_EQ(rig.filter.channels.count(cs("expr1")), 1u);
}

// Keys and buttons ease toward 1 while held and back to 0 when released, taking
// (100 - speed) / 100 seconds over the step the key drive measured on the clock.
TEST(MotionExpressionDrive, KeysAndButtonsEaseOnTheKeyDrivesStep)
{
    struct Case
    {
        const char* what;
        int source;
        int speed;
        double strength;
        std::vector<bool> held;     // per pass
        std::vector<qint64> stepMs; // clock step before each pass (the first pass measures 16)
        std::vector<double> eased;  // the eased value after each pass
    };
    // Each pass covers step / easing time of what is left. Speed 90 goes 0.16, then 0.16 + 0.252 =
    // 0.412, and the release leaves 0.7 of that, 0.288. Speed 50 covers 16 / 500 = 0.032, then 50
    // / 500 = 0.1 of the remaining 0.968, reaching 0.129.
    const Case cases[] = {
        {"speed 100 is instant", Qt::Key_K, 100, 0.5, {true, false}, {0, 30}, {1.0, 0.0}},
        // 0.1 s easing: 16 ms moves 0.16 of the way, then 30 ms 0.3 of what is left.
        {"speed 90 on a key",
         Qt::Key_K,
         90,
         1.0,
         {true, true, false},
         {0, 30, 30},
         {0.16, 0.16 + 0.3 * 0.84, (0.16 + 0.3 * 0.84) * 0.7}},
        // 0.5 s easing; a step longer than 50 ms counts as 50 ms.
        {"speed 50 on button A", 9, 50, 1.0, {true, true}, {0, 200}, {0.032, 0.032 + 0.1 * 0.968}},
        {"speed 0 is a second", 18, 0, 1.0, {true}, {0}, {0.016}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlRig rig;
        rig.binding.expressions = {expression(7, "smile", c.source, c.speed)};
        for (std::size_t pass = 0; pass < c.held.size(); ++pass) {
            rig.clock.advance(c.stepMs[pass]);
            rig.context.held.clear();
            rig.pad.raw.buttons = {};
            if (c.held[pass]) {
                // Key codes and controller ids share the source number: from 32 up it is a key,
                // below that a controller button.
                if (c.source >= 32)
                    rig.context.held = {c.source};
                else
                    rig.pad.press(c.source);
            }
            rig.drive = MotionDrive();
            // The key drive has to run first, because it measures the clock step that the
            // expressions ease with. It does so even with no turn, nod or blink bound.
            rig.keys(c.strength);
            applyExpressionDrive(rig.drive, rig.binding, rig.filter, c.strength, 0.0);
            ASSERT_EQ(rig.filter.expressionValues.size(), 1u);
            EXPECT_NEAR(rig.filter.expressionValues[0], c.eased[pass], 1e-5) << "pass " << pass;
            // Strength scales the written weight but not the eased value in the filter, so at
            // strength 0.5 the speed 100 case stores 1.0 and writes 0.5.
            EXPECT_NEAR(rig.weight(7, "smile"), c.eased[pass] * c.strength, 1e-5)
                << "pass " << pass;
        }
    }
}

TEST(MotionExpressionDrive, WithoutAControllerButtonsAndSticksRest)
{
    ControlRig rig(false);
    rig.pad.leftStick(1.0f, 1.0f);
    rig.pad.press(9);
    // At speed 100 a button that was still read would give 1 at once, so the 0 below shows that it
    // counts as released.
    rig.binding.expressions = {expression(7, "smile", 3), expression(7, "frown", 9, 100)};
    applyExpressionDrive(rig.drive, rig.binding, rig.filter, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(rig.weight(7, "smile"), 0.0);
    EXPECT_DOUBLE_EQ(rig.weight(7, "frown"), 0.0);
}
