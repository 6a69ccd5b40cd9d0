// Which segment each motion part drives: arming and picking, automatic binding by clip names and
// by the standard stick's shape, swapping sides.
#include "director/motion_scene.h"

#include "director/character_scene.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace vkmotion;

using MotionMapping = MotionScene;

TEST_F(MotionMapping, ArmingAPartTwiceUnmapsIt)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    binding.partSegment[MotionPartLeftUpperArm] = 2;
    binding.partOffset[MotionPartLeftUpperArm] = 0.5;
    binding.partPad[MotionPartLeftUpperArm] = 3;
    d.sceneModified = false;
    armMotionPart(d, MotionPartLeftUpperArm);
    EXPECT_EQ(d.motion.armedPart, MotionPartLeftUpperArm);
    armMotionPart(d, MotionPartLeftUpperArm);
    EXPECT_EQ(d.motion.armedPart, -1);
    EXPECT_EQ(binding.partSegment[MotionPartLeftUpperArm], -1);
    EXPECT_EQ(binding.partOffset[MotionPartLeftUpperArm], 0.0);
    EXPECT_EQ(binding.partPad[MotionPartLeftUpperArm], 3);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(MotionMapping, OneSegmentServesOnePartOnly)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    binding.partSegment[MotionPartRightHand] = 2;
    armMotionPart(d, MotionPartLeftHand);
    assignMotionSegment(d, 2);
    EXPECT_EQ(binding.partSegment[MotionPartLeftHand], 2);
    EXPECT_EQ(binding.partSegment[MotionPartRightHand], -1);
    EXPECT_EQ(d.motion.armedPart, -1);
}

TEST_F(MotionMapping, AClickPicksTheJointThenTheBone)
{
    const double px = d.utilities->sceneLengthFromScreenPixels(1.0);
    ASSERT_DOUBLE_EQ(px, 1.0); // the bone ties are scene units; the cases assume one per pixel
    // Bone 1 along x to (100, 0); bone 2 down from there to (100, 100); figure at the origin.
    const Figure hook = figureOf(1, {bone(1, -1, 0, 100), bone(2, 1, 90, 100)}, QPointF(0, 0));
    // Two roots from the origin: 1 along x (long), 2 along y (short); the point lies off both.
    const Figure cross = figureOf(1, {bone(1, -1, 0, 200), bone(2, -1, 90, 100)}, QPointF(0, 0));
    const Figure crossSwapped =
        figureOf(1, {bone(2, -1, 90, 100), bone(1, -1, 0, 200)}, QPointF(0, 0));
    struct Case
    {
        const char* name;
        Figure figure;
        QPointF click;
        int picked; // -1: nothing
    };
    const Case cases[] = {
        {"13 px from a joint", hook, {113, 0}, 1},
        {"15 px from every joint, 4 from a bone", hook, {50, 4}, 1},
        {"15 px from every joint, 4 from the second bone", hook, {104, 50}, 2},
        {"far from everything", hook, {50, 40}, -1},
        {"3.0 and 3.4: the shorter", cross, {3.4, 3.0}, 2},
        {"3.0 and 3.4, the other order: the shorter", crossSwapped, {3.4, 3.0}, 2},
        {"3.0 and 3.6: the nearer", cross, {3.6, 3.0}, 1},
        {"3.0 and 3.6, the other order: the nearer", crossSwapped, {3.6, 3.0}, 1},
    };
    for (const Case& c : cases) {
        stage(c.figure);
        d.motionBindings.clear();
        armMotionPart(d, MotionPartTorso);
        EXPECT_EQ(d.tryMotionAssignAt(c.click), c.picked >= 0) << c.name;
        EXPECT_EQ(d.motionBindingFor(1).partSegment[MotionPartTorso], c.picked) << c.name;
        d.motion.armedPart = -1;
    }
    // Nothing armed: the press is left to the canvas.
    stage(hook);
    EXPECT_FALSE(d.tryMotionAssignAt(QPointF(100, 0)));
}

TEST(MotionPartFollowsCamera, OnlyTheHeadAndTheTorso)
{
    for (int part = -1; part <= kMotionPartCount; ++part)
        EXPECT_EQ(motionPartFollowsCamera(part), part == 0 || part == 1) << part;
}

TEST_F(MotionMapping, TheStandardStickBindsByItsShape)
{
    Figure stick = elevenBoneStick(4);
    d.applyAutoMotionBinding(stick);
    ASSERT_EQ(d.motionBindings.count(4), 1u);
    const MotionBinding& binding = d.motionBindings.at(4);
    // Arm 4 leans left (150 degrees) and leg 8 too (100): they are the left limbs.
    const std::array<int, kMotionPartCount> expected{3, 1, 4,  5,  -1, 6,  7, -1,
                                                     8, 9, -1, 10, 11, -1, 2};
    EXPECT_EQ(binding.partSegment, expected);
    for (int part = 0; part < kMotionPartCount; ++part) {
        const bool followsCamera =
            part == MotionPartHead || part == MotionPartTorso || expected[std::size_t(part)] < 0;
        EXPECT_EQ(binding.partPad[std::size_t(part)], followsCamera ? 0 : -1) << part;
    }
    EXPECT_FALSE(hasDuplicateMotionParts(binding));
}

// A stick bound once keeps only its hands and feet unmapped; binding it again finds nothing new
// for them, so the binding stays as it was and the scene is left clean.
TEST_F(MotionMapping, BindingAgainWithOnlyHandsAndFeetUnmappedChangesNothing)
{
    Figure stick = elevenBoneStick(4);
    d.applyAutoMotionBinding(stick);
    ASSERT_EQ(d.motionBindings.count(4), 1u);
    const MotionBinding once = d.motionBindings.at(4);
    for (int part :
         {MotionPartLeftHand, MotionPartRightHand, MotionPartLeftFoot, MotionPartRightFoot})
        ASSERT_EQ(once.partSegment[std::size_t(part)], -1) << part;
    d.sceneModified = false;
    d.applyAutoMotionBinding(stick);
    EXPECT_EQ(d.motionBindings.at(4), once);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(MotionMapping, OtherShapesGetNoShapeBinding)
{
    Figure twelve = elevenBoneStick(5);
    twelve.addSegment(bone(12, 9, 0, 5));
    Figure twoCircles = elevenBoneStick(6);
    twoCircles.segments[4].type = 1;
    for (Figure* figure : {&twelve, &twoCircles}) {
        d.sceneModified = false;
        d.applyAutoMotionBinding(*figure);
        EXPECT_EQ(d.motionBindings.count(figure->id), 0u) << figure->id;
        EXPECT_FALSE(d.sceneModified) << figure->id;
    }
}

TEST_F(MotionMapping, DuplicatesAreDroppedByTheLaterPart)
{
    Figure figure = figureOf(7, {bone(1, -1, 0)});
    MotionBinding& binding = d.motionBindingFor(7);
    binding.partSegment[MotionPartHead] = 1;
    binding.partSegment[MotionPartRightFoot] = 1;
    EXPECT_TRUE(hasDuplicateMotionParts(binding));
    // Nothing new is bound, so the stored binding stays as it was.
    d.applyAutoMotionBinding(figure);
    EXPECT_EQ(d.motionBindings.at(7).partSegment[MotionPartRightFoot], 1);
}

TEST_F(MotionMapping, SwappingSidesTwiceRestoresTheBinding)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    binding.partSegment[MotionPartLeftUpperArm] = 4;
    binding.partOffset[MotionPartLeftUpperArm] = 0.25;
    binding.partPad[MotionPartRightFoot] = 6;
    binding.partSegment[MotionPartHead] = 9;
    binding.leftEye = 11;
    binding.rightEyePad = 2;
    binding.limbHoldFlags[2] = false;
    const MotionBinding before = binding;
    swapMotionSides(d);
    EXPECT_EQ(binding.partSegment[MotionPartRightUpperArm], 4);
    EXPECT_EQ(binding.partSegment[MotionPartLeftUpperArm], -1);
    EXPECT_EQ(binding.partOffset[MotionPartRightUpperArm], 0.25);
    EXPECT_EQ(binding.partPad[MotionPartLeftFoot], 6);
    EXPECT_EQ(binding.partSegment[MotionPartHead], 9);
    EXPECT_EQ(binding.rightEye, 11);
    EXPECT_EQ(binding.leftEyePad, 2);
    EXPECT_FALSE(binding.limbHoldFlags[3]);
    swapMotionSides(d);
    EXPECT_EQ(binding, before);
}

TEST_F(MotionMapping, ClearingMotionCaptureForgetsTheLiveState)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    d.motionBindingFor(1).partSegment[MotionPartHead] = 1;
    d.motion.following = true;
    d.motion.drive.active = true;
    d.motion.armedPart = 3;
    d.motionSettings.strengthPercent = 40;
    d.clearMotionCapture();
    EXPECT_TRUE(d.motionBindings.empty());
    EXPECT_FALSE(d.motion.following);
    EXPECT_FALSE(d.motion.drive.active);
    EXPECT_EQ(d.motion.armedPart, -1);
    EXPECT_FALSE(d.motionCaptureRunning);
    EXPECT_EQ(d.motionSettings.strengthPercent, 40);
}

using MotionCharacter = vkchar::CharacterTest;

TEST_F(MotionCharacter, ACharacterPutOnStageIsBoundByItsClipNames)
{
    Group head =
        vkchar::clipWith(1, {vkchar::inkRectFigure(10, QRectF(-20, -40, 40, 80))}, 100, 100);
    head.name = QStringLiteral("Head");
    Group arm =
        vkchar::clipWith(2, {vkchar::inkRectFigure(20, QRectF(-20, -40, 40, 80))}, 100, 100);
    arm.name = QStringLiteral("  left forearm ");
    d.groups = {head, arm};
    // Starts ten apart: one figure with two root clip segments.
    addCharacter({vkchar::partFor(1, QPointF(0, 50)), vkchar::partFor(2, QPointF(6, 42))});
    d.motionBindings.clear();
    d.addActiveCharacterToStage();
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1);
    const Figure& figure = d.layers[0].frames.at(0).figures[0];
    ASSERT_EQ(d.motionBindings.count(figure.id), 1u);
    const MotionBinding& binding = d.motionBindings.at(figure.id);
    auto clipOf = [&](int part) {
        const int at = figure.getSegmentPosition(binding.partSegment[std::size_t(part)]);
        return at < 0 ? -1 : figure.segments[std::size_t(at)].segGroupId;
    };
    EXPECT_EQ(clipOf(MotionPartHead), 1);
    EXPECT_EQ(clipOf(MotionPartLeftLowerArm), 2);
    EXPECT_EQ(binding.partPad[MotionPartHead], 0);
    EXPECT_EQ(binding.partPad[MotionPartLeftLowerArm], -1);
    d.motionBindings.clear();
}

// Under the French interface a clip named in French for any of a part's names binds that part:
// the names a part is bound by are translated, its other names as much as its first.
TEST_F(MotionCharacter, UnderAFrenchInterfaceClipsNamedInFrenchBindTheirParts)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/i18n/Vellumkin_fr.qm")));
    QCoreApplication::installTranslator(&french);
    Group shin =
        vkchar::clipWith(1, {vkchar::inkRectFigure(10, QRectF(-20, -40, 40, 80))}, 100, 100);
    shin.name = QStringLiteral("Tibia gauche"); // "Left Shin"
    Group chest =
        vkchar::clipWith(2, {vkchar::inkRectFigure(20, QRectF(-20, -40, 40, 80))}, 100, 100);
    chest.name = QStringLiteral("poitrine"); // "Chest"
    d.groups = {shin, chest};
    addCharacter({vkchar::partFor(1, QPointF(0, 50)), vkchar::partFor(2, QPointF(6, 42))});
    d.motionBindings.clear();
    d.addActiveCharacterToStage();
    QCoreApplication::removeTranslator(&french);
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1);
    const Figure& figure = d.layers[0].frames.at(0).figures[0];
    ASSERT_EQ(d.motionBindings.count(figure.id), 1u);
    const MotionBinding& binding = d.motionBindings.at(figure.id);
    auto clipOf = [&](int part) {
        const int at = figure.getSegmentPosition(binding.partSegment[std::size_t(part)]);
        return at < 0 ? -1 : figure.segments[std::size_t(at)].segGroupId;
    };
    EXPECT_EQ(clipOf(MotionPartLeftLowerLeg), 1);
    EXPECT_EQ(clipOf(MotionPartTorso), 2);
    d.motionBindings.clear();
}

// Before Camera, Follow or Record stores a binding, the part names are those of the binding the
// automatic one would make (what the chips show), and reading them stores nothing.
TEST_F(MotionMapping, PartNamesComeFromTheShownBindingBeforeAnyIsStored)
{
    stage(elevenBoneStick(4));
    ASSERT_EQ(d.motionBindings.count(4), 0u);
    // By shape: the head is bone 3, the torso bone 1, the left hand part no bone (see above).
    EXPECT_EQ(d.motionPartSegmentName(MotionPartHead), QStringLiteral("Segment 3"));
    EXPECT_EQ(d.motionPartSegmentName(MotionPartTorso), QStringLiteral("Segment 1"));
    EXPECT_TRUE(d.motionPartSegmentName(MotionPartLeftHand).isNull());
    EXPECT_EQ(d.motionBindings.count(4), 0u) << "reading the names binds nothing";

    // Once stored (here by hand, as Camera would), the stored entries are what is named.
    d.motionBindingFor(4).partSegment[MotionPartHead] = 99; // a bone the stick lacks
    d.motion.cameraOn = true;
    EXPECT_EQ(d.motionPartSegmentName(MotionPartHead), QStringLiteral("Missing"));
}
