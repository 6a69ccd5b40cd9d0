// Writing a motion drive into a figure, the live overlay on the frame the canvas draws, and the
// questions the renderer asks while a drive is live.
#include "motion_scene.h"

#include "director/motion/motion_drive_apply.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "motion/motion_drive.h"

#include <QLineF>

#include <vector>

using namespace vkmotion;

namespace {

// Upper arm 1 from the figure's location, forearm 2 on it, hand 3 on the forearm.
Figure arm(double upper, double fore, double hand)
{
    return figureOf(1, {bone(1, -1, upper), bone(2, 1, fore), bone(3, 2, hand)});
}

MotionDrive angleDrive(std::initializer_list<std::pair<const int, double>> degrees)
{
    MotionDrive drive;
    drive.active = true;
    for (const auto& [id, value] : degrees)
        drive.angles[id] = deg(value);
    return drive;
}

std::vector<int> orderOf(const Figure& f)
{
    std::vector<int> ids;
    for (const Segment& s : f.segments)
        ids.push_back(s.id);
    return ids;
}

} // namespace

using DriveApply = MotionScene;

TEST_F(DriveApply, AnUnknownSegmentChangesNothing)
{
    Figure figure = arm(10, 20, 30);
    const Figure before = figure;
    d.applyDriveToFigure(figure, angleDrive({{99, 45}}));
    for (int id : {1, 2, 3}) {
        EXPECT_DOUBLE_EQ(angleOf(figure, id), angleOf(before, id)) << id;
        EXPECT_EQ(figure.getSegment(id).location, before.getSegment(id).location) << id;
    }
    EXPECT_EQ(figure.location, before.location);
}

TEST_F(DriveApply, UndrivenBonesTurnByTheShortWayRound)
{
    // 170 degrees driven to -170 is a turn of +20, not of -340.
    Figure figure = arm(170, 180, 190);
    d.applyDriveToFigure(figure, angleDrive({{1, -170}}));
    EXPECT_NEAR(angleOf(figure, 1), deg(-170), 1e-12);
    EXPECT_NEAR(angleOf(figure, 2), deg(200), 1e-12);
    EXPECT_NEAR(angleOf(figure, 3), deg(210), 1e-12);
}

TEST_F(DriveApply, ChildrenFollowTheirNearestDrivenAncestor)
{
    struct Case
    {
        const char* name;
        MotionDrive drive;
        double fore, hand; // expected, degrees
    };
    const Case cases[] = {
        // The forearm turns with the upper arm's +90, and the hand with it.
        {"upper arm only", angleDrive({{1, 90}}), 120, 150},
        // A driven forearm keeps exactly its angle; the hand turns by the forearm's own +15.
        {"forearm driven too", angleDrive({{1, 90}, {2, 45}}), 45, 75},
        // Only the forearm: the upper arm stays.
        {"forearm only", angleDrive({{2, 45}}), 45, 75},
    };
    for (const Case& c : cases) {
        Figure figure = arm(0, 30, 60);
        d.applyDriveToFigure(figure, c.drive);
        EXPECT_NEAR(angleOf(figure, 2), deg(c.fore), 1e-12) << c.name;
        EXPECT_NEAR(angleOf(figure, 3), deg(c.hand), 1e-12) << c.name;
        // The location vectors are rebuilt from the new angles.
        const Segment hand = figure.getSegment(3);
        EXPECT_NEAR(hand.location.x(), 10 * std::cos(deg(c.hand)), 1e-9) << c.name;
        EXPECT_NEAR(hand.location.y(), 10 * std::sin(deg(c.hand)), 1e-9) << c.name;
    }
}

TEST_F(DriveApply, WorldInkOfAChildTurnsWithItsBone)
{
    // The upper arm from (100, 100) to (130, 100) is driven a quarter turn; the forearm carries
    // world ink, its tip seated on the ink's bottom centre as new ink gets it.
    Figure figure = figureOf(1, {bone(1, -1, 0, 30), bone(2, 1, 0, 20)});
    Segment& fore = figure.segments[1];
    fore.drawingStrokes = {drawingtest::lineStroke(QPointF(130, 90), QPointF(160, 120))};
    alignDrawingSegmentHandlesToSpineRoot(figure, fore, d.utilities);
    syncSegmentDrawingSpineFromHandles(figure, fore, d.utilities);
    ASSERT_FALSE(segmentUsesLocalInk(fore));
    const QPointF pivot(100, 100);
    const auto quarter = [&pivot](QPointF p) {
        return QPointF(pivot.x() - (p.y() - pivot.y()), pivot.y() + (p.x() - pivot.x()));
    };
    const QPointF tip = d.utilities->getOffset(figure, fore, false);
    const QPointF inkEnd = fore.drawingStrokes[0].curves[0].p3;
    stage(figure);
    d.motion.following = true;
    d.motion.drive = angleDrive({{1, 90}});

    const Frame shown = d.getFinalFrame(0, 0, false);
    ASSERT_EQ(shown.figures.size(), 1);
    const Figure& driven = shown.figures[0];
    const Segment& turned = driven.segments[1];
    EXPECT_LT(QLineF(turned.drawingStrokes[0].curves[0].p3, quarter(inkEnd)).length(), 1e-9);
    const QPointF turnedTip = d.utilities->getOffset(driven, turned, false);
    EXPECT_LT(QLineF(turnedTip, quarter(tip)).length(), 1e-9);
    EXPECT_LT(QLineF(drawingSegmentHandleWorldPoint(driven, turned, false), turnedTip).length(),
              1e-9);
}

// Ink kept in the bone's own space is placed by the bone when drawn: the drive turns the child
// bone with its parent and leaves the stored strokes as they are, or the ink would turn twice.
TEST_F(DriveApply, LocalInkOfAChildKeepsItsStrokesWhileItsBoneTurns)
{
    Figure figure = figureOf(1, {bone(1, -1, 0, 30), bone(2, 1, 0, 20)});
    Segment& fore = figure.segments[1];
    fore.drawingStrokes = {drawingtest::lineStroke(QPointF(0, -5), QPointF(20, 5))};
    fore.inkLocalSpace = true;
    fore.inkRestBounds = QRectF(0, -5, 20, 10);
    ASSERT_TRUE(segmentUsesLocalInk(fore));
    const QPointF pivot(100, 100);
    const auto quarter = [&pivot](QPointF p) {
        return QPointF(pivot.x() - (p.y() - pivot.y()), pivot.y() + (p.x() - pivot.x()));
    };
    const QPointF tip = d.utilities->getOffset(figure, fore, false);
    const auto strokes = fore.drawingStrokes;
    stage(figure);
    d.motion.following = true;
    d.motion.drive = angleDrive({{1, 90}});

    const Frame shown = d.getFinalFrame(0, 0, false);
    ASSERT_EQ(shown.figures.size(), 1);
    const Figure& driven = shown.figures[0];
    const Segment& turned = driven.segments[1];
    EXPECT_LT(QLineF(d.utilities->getOffset(driven, turned, false), quarter(tip)).length(), 1e-9);
    ASSERT_EQ(turned.drawingStrokes.size(), strokes.size());
    EXPECT_EQ(turned.drawingStrokes[0].curves[0].p0, strokes[0].curves[0].p0);
    EXPECT_EQ(turned.drawingStrokes[0].curves[0].p3, strokes[0].curves[0].p3);
}

TEST_F(DriveApply, DrivenLengthsAndLocationApply)
{
    Figure figure = arm(0, 0, 0);
    MotionDrive drive = angleDrive({{1, 90}});
    drive.lengths[1] = 25.0;
    drive.lengths[2] = 40.0; // no angle for the forearm: its length stays
    drive.hasLocation = true;
    drive.location = QPointF(7, 9);
    d.applyDriveToFigure(figure, drive);
    EXPECT_DOUBLE_EQ(figure.getSegment(1).length, 25.0);
    EXPECT_NEAR(figure.getSegment(1).location.y(), 25.0, 1e-12);
    EXPECT_DOUBLE_EQ(figure.getSegment(2).length, 10.0);
    EXPECT_EQ(figure.location, QPointF(7, 9));
}

TEST_F(DriveApply, TheNeckRuleActsOnTheElevenBoneStickOnly)
{
    // The torso turns from -90 to -60. On the stick an undriven neck takes the torso's angle
    // (-60) and the head turns with the neck's +20; any other shape turns the neck by +30.
    Figure twelve = elevenBoneStick();
    twelve.addSegment(bone(12, 9, 0, 5));
    Figure twoCircles = elevenBoneStick();
    twoCircles.segments[4].type = 1;
    struct Case
    {
        const char* name;
        Figure figure;
        double neck, head;
    };
    const Case cases[] = {
        {"eleven bones", elevenBoneStick(), -60, -60},
        {"twelve bones", twelve, -50, -50},
        {"two circles", twoCircles, -50, -50},
    };
    for (const Case& c : cases) {
        Figure figure = c.figure;
        d.applyDriveToFigure(figure, angleDrive({{1, -60}}));
        EXPECT_NEAR(angleOf(figure, 2), deg(c.neck), 1e-12) << c.name;
        EXPECT_NEAR(angleOf(figure, 3), deg(c.head), 1e-12) << c.name;
    }
    // A driven neck keeps its own angle on the stick too.
    Figure stick = elevenBoneStick();
    d.applyDriveToFigure(stick, angleDrive({{1, -60}, {2, -70}}));
    EXPECT_NEAR(angleOf(stick, 2), deg(-70), 1e-12);
}

TEST_F(DriveApply, MorphWeightsAndMouthFrames)
{
    Figure figure = arm(0, 0, 0);
    figure.segments[0].morphWeights[QStringLiteral("keep")] = 0.25;
    figure.segments[1].segGroupId = 5;
    figure.segments[2].imageGroupId = 6;
    MotionDrive drive = angleDrive({});
    drive.morphWeights[1][QStringLiteral("smile")] = 0.75;
    drive.morphWeights[1][QString()] = 1.0; // no name: ignored
    drive.morphWeights[42][QStringLiteral("x")] = 1.0;
    drive.mouthSegment = 2;
    drive.mouthFrame = 3;
    Figure clipMouth = figure;
    d.applyDriveToFigure(clipMouth, drive);
    const Segment first = clipMouth.getSegment(1);
    EXPECT_EQ(first.morphWeights.size(), 2u);
    EXPECT_DOUBLE_EQ(first.morphWeights.at(QStringLiteral("keep")), 0.25);
    EXPECT_DOUBLE_EQ(first.morphWeights.at(QStringLiteral("smile")), 0.75);
    EXPECT_EQ(clipMouth.getSegment(2).segGroupFrame, 3);
    EXPECT_EQ(clipMouth.getSegment(2).imageIndex, 0);

    drive.mouthSegment = 3;
    drive.mouthFrameIsImage = true;
    Figure imageMouth = figure;
    d.applyDriveToFigure(imageMouth, drive);
    EXPECT_EQ(imageMouth.getSegment(3).imageIndex, 3);
    EXPECT_EQ(imageMouth.getSegment(3).segGroupFrame, -1);
}

TEST_F(DriveApply, LookOffsetsMoveAPlainTipOrStoreTheClipLook)
{
    Figure figure = arm(0, 90, 0);
    figure.segments[2].segGroupId = 4; // the hand shows a clip
    MotionDrive drive = angleDrive({});
    drive.lookOffsets[2] = QPointF(0, -4); // forearm rest tip (0, 10)
    drive.lookOffsets[3] = QPointF(1.5, -2);
    d.applyDriveToFigure(figure, drive);
    const Segment fore = figure.getSegment(2);
    EXPECT_NEAR(fore.location.x(), 0.0, 1e-12);
    EXPECT_NEAR(fore.location.y(), 6.0, 1e-12);
    EXPECT_NEAR(fore.length, 6.0, 1e-12);
    EXPECT_EQ(figure.getSegment(3).lookOffset, QPointF(1.5, -2));
    EXPECT_NEAR(angleOf(figure, 3), 0.0, 1e-12);

    // Written twice, the offset does not pile up when the rest comes from the take's start.
    const std::vector<Frame> rest = [&] {
        Frame f;
        f.figures.push_back(arm(0, 90, 0));
        return std::vector<Frame>{f};
    }();
    writeMotionDrive(figure, drive, d.utilities, true, rest, true);
    EXPECT_NEAR(figure.getSegment(2).location.y(), 6.0, 1e-12);
    EXPECT_EQ(plainLookRestTip(figure, 2, figure.getSegment(2), true, rest), QPointF(0, 10));
}

TEST_F(DriveApply, DepthOrder)
{
    struct Case
    {
        const char* name;
        Figure figure;
        std::map<int, double> depths;
        std::map<int, int> leads;
        std::set<int> excluded;
        std::vector<int> order;
    };
    // Roots 1 and 2, 3 hangs from 1, 4 is a root.
    const Figure four =
        figureOf(1, {bone(1, -1, 0), bone(2, -1, 0), bone(3, 1, 0), bone(4, -1, 0)});
    // 3 hangs from 1 but stands before it.
    const Figure childFirst = figureOf(1, {bone(3, 1, 0), bone(1, -1, 0), bone(2, -1, 0)});
    const Case cases[] = {
        // 1 goes behind 2 and takes its child 3 with it; 4 keeps its place.
        {"deeper goes first", four, {{1, 2.0}, {2, 1.0}}, {}, {}, {1, 3, 2, 4}},
        // Equal depths: by the key segments' places, so 3 follows its key 1 ahead of 2.
        {"equal depths go by key place", four, {{1, 1.0}, {2, 1.0}}, {}, {}, {1, 3, 2, 4}},
        {"a lead shares a depth", four, {{1, 1.0}, {2, 2.0}}, {{4, 2}}, {}, {2, 4, 1, 3}},
        {"excluded stays", four, {{1, 2.0}, {2, 1.0}}, {}, {3}, {1, 2, 3, 4}},
        {"one record changes nothing", four, {{4, 1.0}}, {}, {}, {1, 2, 3, 4}},
        {"own before inherited", childFirst, {{1, 1.0}}, {}, {}, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        Figure figure = c.figure;
        MotionDrive drive = angleDrive({});
        drive.depths = c.depths;
        drive.depthLinks = c.leads;
        drive.excludedSegments = c.excluded;
        d.applyDriveToFigure(figure, drive);
        EXPECT_EQ(orderOf(figure), c.order) << c.name;
    }
}

// ---- the live overlay and the queries ------------------------------------------------------

struct LiveMotion : MotionScene
{
    void SetUp() override
    {
        MotionScene::SetUp();
        Figure figure = arm(0, 0, 0);
        figure.segments[1].segGroupId = 9;
        stage(figure);
        d.motion.following = true;
        MotionDrive drive = angleDrive({{1, 90}});
        drive.lookOffsets[2] = QPointF(2, 3);
        drive.morphWeights[2][QStringLiteral("smile")] = 0.5;
        drive.mouthSegment = 2;
        drive.mouthFrame = 4;
        d.motion.drive = drive;
    }
};

TEST_F(LiveMotion, TheCanvasShowsTheDriveOnTheCurrentFrameOnly)
{
    const Frame shown = d.getFinalFrame(0, 0, false);
    ASSERT_EQ(shown.figures.size(), 1);
    EXPECT_NEAR(angleOf(shown.figures[0], 1), deg(90), 1e-12);
    EXPECT_NEAR(angleOf(shown.figures[0], 3), deg(90), 1e-12);
    // The overlay never writes morph weights or a clip frame; the renderer asks for those.
    EXPECT_TRUE(shown.figures[0].getSegment(2).morphWeights.empty());
    EXPECT_EQ(shown.figures[0].getSegment(2).segGroupFrame, -1);
    // The document keeps its pose.
    EXPECT_DOUBLE_EQ(angleOf(d.layers[0].frames[0].figures[0], 1), 0.0);

    const auto morphs = d.getMorphWeightsAt(0, 0, 1, 2);
    ASSERT_EQ(morphs.count(QStringLiteral("smile")), 1u);
    EXPECT_DOUBLE_EQ(morphs.at(QStringLiteral("smile")), 0.5);
    int frameOut = -1;
    EXPECT_TRUE(d.motionFrameOverride(0, 0, 1, 2, frameOut));
    EXPECT_EQ(frameOut, 4);
    EXPECT_FALSE(d.motionFrameOverride(0, 0, 1, 3, frameOut));
    EXPECT_TRUE(d.motionSkipsAnchors(1));
    EXPECT_FALSE(d.motionSkipsAnchors(2));

    d.selectedFigures = {7}; // another figure is driven now
    EXPECT_NEAR(angleOf(d.getFinalFrame(0, 0, false).figures[0], 1), 0.0, 1e-12);
    EXPECT_EQ(motionLookOverride(d, 0, 0, 1, 2), nullptr);
}

TEST_F(LiveMotion, WhileTheScenePlaysEveryQueryAnswersNothing)
{
    d.motion.recording = true;
    d.motion.recordFigure = 1;
    d.playhead = 3; // past the layer's last key
    ASSERT_TRUE(d.motionDisplayingHold(0, 3));
    ASSERT_NE(motionLookOverride(d, 0, 3, 1, 2), nullptr);
    d.playing = true;
    int out = -1, base = -1, offset = -1;
    EXPECT_FALSE(motionPoseOverlay(d));
    EXPECT_FALSE(d.motionSkipsAnchors(1));
    EXPECT_EQ(motionLookOverride(d, 0, 3, 1, 2), nullptr);
    EXPECT_EQ(motionMorphOverride(d, 0, 3, 1, 2), nullptr);
    EXPECT_FALSE(d.motionFrameOverride(0, 3, 1, 2, out));
    EXPECT_FALSE(d.motionDisplayingHold(0, 3));
    EXPECT_FALSE(d.motionPaintQuery(0, 3, base, offset, out));
    EXPECT_EQ(out, -1);
}

TEST_F(LiveMotion, DuringATakeTheLastKeyStaysShownAtThePlayhead)
{
    d.motion.following = false;
    d.motion.recording = true;
    d.motion.recordFigure = 1;
    d.playhead = 5;
    int base = -1, offset = -1, held = -1;
    EXPECT_TRUE(d.motionPaintQuery(0, 5, base, offset, held));
    EXPECT_EQ(base, 0);
    EXPECT_EQ(held, 5);
    EXPECT_FALSE(d.motionPaintQuery(0, 4, base, offset, held)); // not the playhead
    d.motion.recording = false;
    EXPECT_FALSE(d.motionPaintQuery(0, 5, base, offset, held));
}

TEST_F(LiveMotion, TheLibraryPreviewAloneShowsThePoseButOverridesNoFrame)
{
    d.motion.following = false;
    d.motion.libraryPreview = true;
    EXPECT_TRUE(motionPoseOverlay(d));
    int out = -1;
    EXPECT_FALSE(d.motionFrameOverride(0, 0, 1, 2, out));
    EXPECT_NEAR(angleOf(d.getFinalFrame(0, 0, false).figures[0], 1), deg(90), 1e-12);
}
