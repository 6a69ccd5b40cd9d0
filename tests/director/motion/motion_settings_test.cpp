// The face, mouth and key settings of the selected figure's motion binding.
#include "director/motion_scene.h"

#include "model/group.h"

using namespace vkmotion;

using MotionSettings = MotionScene;

namespace {

// Flattens the stored mouth buttons into plain pairs, in stored order, so one EXPECT_EQ checks
// position, button, order and count together.
std::vector<std::pair<double, int>> buttonsOf(const MotionBinding& b)
{
    std::vector<std::pair<double, int>> out;
    for (const MotionMouthButton& e : b.mouthButtons)
        out.emplace_back(e.pos, e.pad);
    return out;
}

} // namespace

TEST_F(MotionSettings, TurnSpeedIsClampedAndAnEqualValueLeavesTheSceneClean)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    struct Case
    {
        int given, stored;
        bool dirty;
    };
    // The rows run in order on one binding and build on each other: 250 is stored as 100, so the
    // 100 after it changes nothing and must leave the scene clean.
    const Case cases[] = {{-5, 0, true}, {250, 100, true}, {100, 100, false}, {42, 42, true}};
    for (const Case& c : cases) {
        // The flag stays set once raised, so it is cleared before each row; otherwise the third
        // row would still see the second row's change.
        d.sceneModified = false;
        setMotionTurnSpeed(d, c.given);
        EXPECT_EQ(d.motionBindingFor(1).turnSpeed, c.stored) << c.given;
        EXPECT_EQ(d.sceneModified, c.dirty) << c.given;
    }
}

TEST_F(MotionSettings, MouthButtonsMoveBetweenStops)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    const MotionBinding& b = d.motionBindingFor(1);
    using List = std::vector<std::pair<double, int>>;
    setMotionMouthButton(d, 0.5, 9);
    // A stop holds one button: giving 0.5 another one replaces 9 with 10 instead of adding a
    // second entry.
    setMotionMouthButton(d, 0.5, 10);
    EXPECT_EQ(buttonsOf(b), (List{{0.5, 10}}));
    // A button belongs to one stop: assigning 10 at 0.7 takes it away from 0.5.
    setMotionMouthButton(d, 0.7, 10);
    EXPECT_EQ(buttonsOf(b), (List{{0.7, 10}}));
    d.sceneModified = false;
    setMotionMouthButton(d, 0.7, 10); // the same stop and button: no change
    EXPECT_FALSE(d.sceneModified);
    // Button 0 means none, so the entry at that stop is removed rather than stored with a 0.
    setMotionMouthButton(d, 0.7, 0);
    EXPECT_TRUE(b.mouthButtons.empty());
}

TEST_F(MotionSettings, AKeyDrivesEitherAStopOrAFrame)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    const MotionBinding& b = d.motionBindingFor(1);
    setMotionMouthKey(d, 0.3, 65);
    ASSERT_EQ(b.mouthKeys.size(), 1u);
    // Key 65 already drives the stop at 0.3. Giving it to frame 2 must take it out of mouthKeys,
    // or one press would drive both; the last call checks the opposite direction.
    setMotionMouthFrameKey(d, 2, 65);
    EXPECT_TRUE(b.mouthKeys.empty());
    ASSERT_EQ(b.frameKeys.size(), 1u);
    EXPECT_EQ(b.frameKeys[0], (MotionFrameKey{2, 65}));
    setMotionMouthKey(d, 0.3, 65);
    EXPECT_TRUE(b.frameKeys.empty());
}

TEST_F(MotionSettings, CyclingAMouthFrameWraps)
{
    Group clip;
    clip.id = 31;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[4] = Frame(); // five frames long
    d.groups.push_back(clip);
    Figure figure = figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)});
    // Links the second segment, bone 2, to the clip. With mouth set to 2, the frame count comes
    // from this clip: its last key is at 4 and frames count from 0, hence 5.
    figure.segments[1].segGroupId = 31;
    stage(figure);
    MotionBinding& b = d.motionBindingFor(1);
    b.mouth = 2;
    EXPECT_EQ(motionFrameCount(d, 2), 5);
    // 4 is the last of the five frames, so the next step goes to 0 and not to 5.
    b.mouthFrames[1] = 4;
    cycleMotionMouthFrame(d, 1);
    EXPECT_EQ(b.mouthFrames[1], 0);
    // From -1 the first step lands on frame 0 and the next on 1.
    b.mouthFrames[2] = -1;
    cycleMotionMouthFrame(d, 2);
    EXPECT_EQ(b.mouthFrames[2], 0);
    cycleMotionMouthFrame(d, 2);
    EXPECT_EQ(b.mouthFrames[2], 1);
    // A mouth without frames, and slots outside the five, change nothing.
    b.mouth = 1;
    // Bone 1 has no clip, so there is nothing to cycle through and the slot keeps its 1.
    cycleMotionMouthFrame(d, 2);
    EXPECT_EQ(b.mouthFrames[2], 1);
    d.groups.pop_back();
}

TEST_F(MotionSettings, AHeldKeyIsLetGoAfterItsSourceChanged)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    MotionBinding& b = d.motionBindingFor(1);
    b.turn = 2;
    b.turnPad = -10;                             // W, A, S and D
    EXPECT_FALSE(motionClaimsKey(d, Qt::Key_W)); // only while following or recording
    d.setMotionFollowing(true);
    // Stops the test if following did not start, since every claim expected below depends on it.
    ASSERT_TRUE(d.motion.following);
    EXPECT_TRUE(motionClaimsKey(d, Qt::Key_W));
    EXPECT_TRUE(motionClaimsKey(d, Qt::Key_D));
    EXPECT_FALSE(motionClaimsKey(d, Qt::Key_Up));
    setMotionKeyHeld(d, Qt::Key_W, true);
    EXPECT_TRUE(motionKeyHeld(d, Qt::Key_W));
    b.turnPad = -14; // A and D now
    EXPECT_FALSE(motionClaimsKey(d, Qt::Key_W));
    // The key went down under the old source and is no longer claimed. Its release must still get
    // through, or W would stay held for good.
    setMotionKeyHeld(d, Qt::Key_W, false);
    EXPECT_FALSE(motionKeyHeld(d, Qt::Key_W));

    struct Case
    {
        int source, key;
        bool claimed;
    };
    // Following is still on here, so a false comes from the source alone. Negative sources stand
    // for sets of keys; 70 claims the key with that same code, while 18 does not.
    const Case cases[] = {
        {-11, Qt::Key_Down, true},  {-12, Qt::Key_A, false}, {-13, Qt::Key_Up, true},
        {-15, Qt::Key_Right, true}, {70, 70, true},          {18, 18, false}};
    for (const Case& c : cases) {
        b.turnPad = c.source;
        EXPECT_EQ(motionClaimsKey(d, c.key), c.claimed) << c.source;
    }
}

namespace {

// Stands in for the motion panel and counts how often the Director asks it to refresh.
struct CountingSettingsPanel : MotionPanelLink
{
    int refreshes = 0;
    void refreshFromSelection() override { ++refreshes; }
};

TEST_F(MotionSettings, FaceSettings)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    EXPECT_EQ(motionBinding(d), nullptr); // reading never makes a binding

    // A face source outside the five targets changes nothing, but the binding now exists.
    d.sceneModified = false;
    setMotionFaceSource(d, 6, 3);
    ASSERT_NE(motionBinding(d), nullptr);
    // Compares with a default binding that has only its figure set, so a stray write to any
    // compared field shows up.
    EXPECT_EQ(*motionBinding(d), [] {
        MotionBinding b;
        b.figure = 1;
        return b;
    }());
    EXPECT_FALSE(d.sceneModified);

    const MotionBinding& b = *motionBinding(d);
    // The first argument picks the target: 3 is the blink, 1 the left eye and 5 the nod.
    setMotionFaceSource(d, 3, -14);
    EXPECT_EQ(b.blinkPad, -14);
    EXPECT_TRUE(d.sceneModified);
    d.sceneModified = false;
    setMotionFaceSource(d, 3, -14);
    EXPECT_FALSE(d.sceneModified);
    setMotionFaceSource(d, 1, 2);
    setMotionFaceSource(d, 5, 7);
    EXPECT_EQ(b.leftEyePad, 2);
    EXPECT_EQ(b.nodPad, 7);

    // Channel names and the skew always set the scene dirty, even when nothing changes.
    setMotionBlinkChannel(d, QStringLiteral("Blink"));
    d.sceneModified = false;
    setMotionBlinkChannel(d, QStringLiteral("Blink"));
    EXPECT_TRUE(d.sceneModified);
    setMotionTurnChannel(d, QStringLiteral("Turn"));
    setMotionNodChannel(d, QStringLiteral("Nod"));
    EXPECT_EQ(b.turnChannel, QStringLiteral("Turn"));
    EXPECT_EQ(b.nodChannel, QStringLiteral("Nod"));
    // The skew is signed and kept within -100 to 100. Only the first entry names std::pair; it
    // fixes the element type for the bare braces after it.
    for (const auto& [given, stored] : {std::pair{150, 100}, {-150, -100}, {-20, -20}}) {
        setMotionBlinkSkew(d, given);
        EXPECT_EQ(b.blinkSkew, stored) << given;
    }

    // Part sources: only parts 0 to 14.
    const auto pads = b.partPad;
    setMotionPartSource(d, 15, 4);
    setMotionPartSource(d, -1, 4);
    EXPECT_EQ(b.partPad, pads);
    setMotionPartSource(d, MotionPartRightHand, 4);
    EXPECT_EQ(b.partPad[MotionPartRightHand], 4);

    // The mouth.
    d.sceneModified = false;
    // 0 and false are what a new binding already holds, so these two calls are no change.
    setMotionMouthOpenButton(d, 0);
    setMotionMouthOpenClosed(d, false);
    EXPECT_FALSE(d.sceneModified);
    setMotionMouthOpenButton(d, 9);
    setMotionMouthOpenClosed(d, true);
    EXPECT_EQ(b.mouthOpenButton, 9);
    EXPECT_TRUE(b.mouthOpenClosed);
    setMotionMouthMode(d, false);
    EXPECT_FALSE(b.mouthClip);
    setMotionMorphSource(d, QStringLiteral("Smile"), 8);
    // Sources are keyed by channel name, so the second call replaces 8 with 9.
    setMotionMorphSource(d, QStringLiteral("Smile"), 9);
    EXPECT_EQ(b.morphSources, (std::map<QString, int>{{QStringLiteral("Smile"), 9}}));

    // Nothing selected: nothing is made.
    d.selectedFigures.clear();
    setMotionFaceSource(d, 3, 1);
    EXPECT_EQ(d.motionBindings.size(), 1u);
}

TEST_F(MotionSettings, Expressions)
{
    CountingSettingsPanel panel;
    d.setMotionPanel(&panel);
    stage(figureOf(1, {bone(1, -1, 0)}));
    // Arms a body part first, to show that adding an expression moves the arming from the part to
    // the new row.
    d.motion.armedPart = MotionPartHead;
    addMotionExpression(d);
    const MotionBinding& b = *motionBinding(d);
    ASSERT_EQ(b.expressions.size(), 1u);
    // A new row starts with no channel, source -1 and speed 90.
    EXPECT_EQ(b.expressions[0], (MotionExpression{-1, QString(), -1, 90}));
    EXPECT_EQ(armedMotionExpression(d), 0);
    EXPECT_EQ(armedMotionPart(d), -1);
    EXPECT_EQ(armedMotionFace(d), 0);
    EXPECT_EQ(panel.refreshes, 1);
    addMotionExpression(d);
    addMotionExpression(d);
    EXPECT_EQ(armedMotionExpression(d), 2);

    // Removing a row before the armed one keeps the same row armed; the eased levels follow.
    d.motion.filter.expressionValues = {0.1f, 0.2f, 0.3f};
    removeMotionExpression(d, 1);
    EXPECT_EQ(b.expressions.size(), 2u);
    EXPECT_EQ(armedMotionExpression(d), 1);
    EXPECT_EQ(d.motion.filter.expressionValues, (std::vector<float>{0.1f, 0.3f}));
    // This time the armed row itself goes, so nothing stays armed.
    removeMotionExpression(d, 1);
    EXPECT_EQ(armedMotionExpression(d), -1);
    removeMotionExpression(d, 5); // outside the list
    EXPECT_EQ(b.expressions.size(), 1u);

    setMotionExpressionChannel(d, 0, QStringLiteral("Smile"));
    setMotionExpressionChannel(d, 0, QString()); // an empty name is ignored
    EXPECT_EQ(b.expressions[0].channel, QStringLiteral("Smile"));
    // The last pair leaves the speed at 40, which the check after the clearing relies on.
    for (const auto& [given, stored] : {std::pair{-5, 0}, {250, 100}, {40, 40}}) {
        setMotionExpressionSpeed(d, 0, given);
        EXPECT_EQ(b.expressions[0].speed, stored) << given;
    }
    setMotionExpressionSource(d, 0, 70);
    EXPECT_EQ(b.expressions[0].source, 70);

    const int refreshes = panel.refreshes;
    // Clearing resets the segment and channel but keeps the source 70 and speed 40, and refreshes
    // the panel once.
    clearMotionExpressionSegment(d, 0);
    EXPECT_EQ(b.expressions[0], (MotionExpression{-1, QString(), 70, 40}));
    EXPECT_EQ(panel.refreshes, refreshes + 1);
    d.sceneModified = false;
    clearMotionExpressionSegment(d, 0); // nothing left to clear
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(panel.refreshes, refreshes + 1);
    // The Director holds a plain pointer to this local panel, so it is detached before the panel
    // goes out of scope.
    d.setMotionPanel(nullptr);
}

} // namespace
