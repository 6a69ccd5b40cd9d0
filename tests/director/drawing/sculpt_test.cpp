#include "director/core/director.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/ink_scene_fixture.h"
#include "director/undo/undo.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/fill_stroke_pick.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/utilities.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kSculptTool = 14;
constexpr int kWidthTool = 19;

Figure sculptInkFigure(int id, std::vector<DrawingStroke> strokes)
{
    Utilities::instance().setUsedFigureId(id);
    return drawingtest::inkSegmentFigure(id, 4.0, strokes);
}

struct SculptFixture : vktest::OneLayerDirectorTest
{
    SculptFixture() { d.currentTool = kSculptTool; }

    const std::vector<ThickCubic>& curves(int id)
    {
        return key().findFigure(id)->segments[0].drawingStrokes[0].curves;
    }
};

TEST(SculptBrush, PressureScalesTheRadiusAndStrengthWithFloors)
{
    struct Case
    {
        double size, strength, pressure, radius, s;
    };
    for (const Case c :
         {Case{40, 8, 0.0, 0.5, 0.5}, Case{40, 8, 1.0, 20.0, 0.96}, Case{40, 8, 2.0, 20.0, 0.96},
          Case{40, 100, 0.5, 10.0, 6.0}, Case{1.5, 8, 0.5, 0.5, 0.5}}) {
        const auto [r, s] = Director::sculptBrushForPressure(c.size, c.strength, c.pressure);
        EXPECT_DOUBLE_EQ(r, c.radius) << c.pressure;
        EXPECT_DOUBLE_EQ(s, c.s) << c.pressure;
    }
}

TEST(SculptBrush, TheWidthSearchStaysWithin24To80)
{
    EXPECT_DOUBLE_EQ(Director::widthHitSearchRadius(200.0), 80.0);
    EXPECT_DOUBLE_EQ(Director::widthHitSearchRadius(40.0), 40.0);
    EXPECT_DOUBLE_EQ(Director::widthHitSearchRadius(0.0), 24.0);
}

TEST_F(SculptFixture, AStoredModeOutOfRangeLoadsAsGrab)
{
    rig.mainWindow.store.setSettingValue("draw/sculptmode", 7);
    d.sculptMode = 2;
    d.setSettings();
    EXPECT_EQ(d.sculptMode, 0);
}

TEST_F(SculptFixture, AGrabGestureIsOneUndoStep)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    const std::vector<ThickCubic> before = curves(1);
    d.sculptMode = 0;
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptAtPoint(QPointF(30, 0), 1.0)); // grab needs a movement
    EXPECT_TRUE(d.sculptAtPoint(QPointF(30, 10), 1.0));
    EXPECT_TRUE(d.sculptAtPoint(QPointF(30, 20), 1.0));
    d.finishSculptGesture();
    EXPECT_NE(curves(1), before);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_TRUE(d.sceneModified);
    undo.undoIt();
    EXPECT_EQ(curves(1), before);
}

// A frame added in the middle of a grab carries the current key on to a copy of the last key: the
// grab stays one step of the key it started on, pushes nothing on the new one, and its undo and
// redo touch the first key alone.
TEST_F(SculptFixture, AFrameAddedDuringAGrabLeavesItOnItsOwnKey)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    d.layers[0].frames[5].figures.push_back(
        sculptInkFigure(2, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    const std::vector<ThickCubic> before = curves(1);
    d.sculptMode = 0;
    d.startSculptGesture();
    d.sculptAtPoint(QPointF(30, 0), 1.0);
    EXPECT_TRUE(d.sculptAtPoint(QPointF(30, 10), 1.0));
    const std::vector<ThickCubic> grabbed = curves(1);
    d.newFrame(false);
    ASSERT_EQ(d.currentFrame, 6);
    EXPECT_FALSE(d.sculptAtPoint(QPointF(30, 20), 1.0));
    d.finishSculptGesture();

    EXPECT_FALSE(undo.isPending());
    EXPECT_EQ(curves(1), grabbed);
    const Figure* copied = std::as_const(d.layers[0].frames[6]).findFigure(2);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->segments[0].drawingStrokes[0].curves, before);
    ASSERT_EQ(undo.undos().size(), 2u);
    undo.undoIt();
    EXPECT_EQ(curves(1), before);
    undo.redo();
    EXPECT_EQ(curves(1), grabbed);
    EXPECT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(key().figures[0].id, 1);
}

TEST_F(SculptFixture, APointAtTheSceneCentreIsSpacedLikeAnyOther)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(-45, 0), QPointF(45, 0))}));
    d.startSculptGesture();
    d.sculptAtPoint(QPointF(0, 0), 1.0);
    EXPECT_EQ(d.sculptStep, 1);
    EXPECT_FALSE(d.sculptAtPoint(QPointF(1, 0), 1.0)); // 1 unit from the last point: skipped
    EXPECT_EQ(d.sculptStep, 1);
    d.finishSculptGesture();
}

TEST_F(SculptFixture, NothingChangedLeavesNoRecordAndDropsAPendingOne)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    undo.startUndoChangeFrame(key(), 0, 0, 1);
    d.currentTool = kWidthTool;
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptAtPoint(QPointF(45, 300), 1.0)); // no stroke near
    d.finishSculptGesture();
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(undo.undos().empty());
}

TEST_F(SculptFixture, PumpingBackToTheAnchorHeightRestoresTheStroke)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    const std::vector<ThickCubic> before = curves(1);
    d.currentTool = kWidthTool;
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptAtPoint(QPointF(45, 0), 1.0)); // takes the hit, no drag yet
    ASSERT_EQ(d.widthHit.figureId, 1);
    EXPECT_TRUE(d.sculptAtPoint(QPointF(45, -30), 1.0)); // up: thicker
    EXPECT_GT(curves(1)[0].pressureCp1, before[0].pressureCp1);
    EXPECT_TRUE(d.sculptAtPoint(QPointF(45, 0), 1.0));
    // The first dab cut the span into shorter ones around the hit, so that the pump stays local;
    // back at the anchor height they trace the same line with the stroke's first pressures.
    const std::vector<ThickCubic>& after = curves(1);
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.front().p0, before.front().p0);
    EXPECT_EQ(after.back().p3, before.back().p3);
    for (const ThickCubic& c : after) {
        EXPECT_NEAR(c.p0.y(), 0.0, 1e-9);
        EXPECT_NEAR(c.p3.y(), 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(c.pressure0, before[0].pressure0);
        EXPECT_NEAR(c.pressureCp1, before[0].pressureCp1, 1e-9);
        EXPECT_NEAR(c.pressureCp2, before[0].pressureCp2, 1e-9);
        EXPECT_DOUBLE_EQ(c.pressure1, before[0].pressure1);
    }
    d.finishSculptGesture();
}

TEST_F(SculptFixture, AWideWidthToolSearchesWithin80AndPumpsWithItsOwnRadius)
{
    for (const double gap : {70.0, 90.0}) {
        d.layers.assign(1, Layer());
        key().figures.push_back(
            sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
        d.currentTool = kWidthTool;
        d.widthThickness = 200.0;
        d.startSculptGesture();
        d.sculptAtPoint(QPointF(45, gap), 1.0);
        EXPECT_EQ(d.widthHit.figureId >= 0, gap < 80.0) << gap;
        if (gap < 80.0) {
            EXPECT_DOUBLE_EQ(d.widthPumpRadius, 200.0);
        }
        d.finishSculptGesture();
    }
}

TEST_F(SculptFixture, AFigureLeftWithoutStrokesGetsAnEmptyOutline)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    d.sculptMode = 0;
    d.startSculptGesture();
    d.sculptAtPoint(QPointF(30, 0), 1.0);
    ASSERT_TRUE(d.sculptAtPoint(QPointF(30, 10), 1.0));
    EXPECT_TRUE(key().findFigure(1)->drawingStrokePathValid);
    // The strokes go while the gesture runs (as a repair of a collapsed fill can make them go).
    key().figures[0].segments[0].drawingStrokes.clear();
    d.finishSculptGesture();
    EXPECT_TRUE(key().findFigure(1)->drawingStrokePath.isEmpty());
    EXPECT_FALSE(key().findFigure(1)->drawingStrokePathValid);
}

TEST_F(SculptFixture, TheSculptRefusesOnATweenFrame)
{
    key().figures.push_back(
        sculptInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
    d.layers[0].frames[10] = Frame();
    d.playhead = 5;
    vktest::userMessages().shown.clear();
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptActive);
    EXPECT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_FALSE(d.sculptAtPoint(QPointF(30, 10), 1.0));
}

// Each step keeps the outlines of the strokes it did not move: the figure's outline after every
// step of random gestures is still exactly the one built from all its strokes.
TEST_F(SculptFixture, TheOutlineKeptAcrossStepsIsTheWholeFiguresOutline)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        key().figures.clear();
        std::vector<DrawingStroke> strokes;
        for (int i = 0; i < 30; ++i)
            strokes.push_back(drawingtest::randomInkStroke(rng, QPointF(0, 0), i));
        key().figures.push_back(sculptInkFigure(1, strokes));
        key().figures.back().drawingStrokeSmoothing = double(seed * 10);
        d.sculptMode = int(seed % 3);
        d.sculptThickness = 120.0;
        d.startSculptGesture();
        std::uniform_real_distribution<double> at(-150.0, 150.0);
        QPointF p(at(rng), at(rng));
        int accepted = 0;
        for (int step = 0; step < 25; ++step) {
            p += QPointF(at(rng) / 15.0, at(rng) / 15.0);
            if (!d.sculptAtPoint(p, 1.0))
                continue;
            ++accepted;
            const Figure& figure = *key().findFigure(1);
            ASSERT_TRUE(figure.drawingStrokePathValid);
            drawingtest::expectSamePath(
                figure.drawingStrokePath,
                buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing));
        }
        d.finishSculptGesture();
        EXPECT_GT(accepted, 3);
    }
}

// The outlines kept from one gesture serve the next: an edit in between (here an undo of the
// first gesture) must show in the next gesture's outline, at its first step and at its end.
TEST_F(SculptFixture, AnEditBetweenTwoGesturesShowsInTheNextOutline)
{
    std::mt19937 rng(7);
    std::vector<DrawingStroke> strokes;
    for (int i = 0; i < 30; ++i)
        strokes.push_back(drawingtest::randomInkStroke(rng, QPointF(0, 0), i));
    key().figures.push_back(sculptInkFigure(1, strokes));
    d.sculptMode = 0;
    d.sculptThickness = 120.0;
    auto expectWholeOutline = [this](const char* when) {
        SCOPED_TRACE(when);
        const Figure& figure = *key().findFigure(1);
        ASSERT_TRUE(figure.drawingStrokePathValid);
        drawingtest::expectSamePath(
            figure.drawingStrokePath,
            buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing));
    };
    auto gesture = [this](QPointF from) {
        d.startSculptGesture();
        bool moved = false;
        for (int step = 0; step < 6; ++step)
            moved = d.sculptAtPoint(from + QPointF(0.0, 8.0 * step), 1.0) || moved;
        return moved;
    };
    ASSERT_TRUE(gesture(QPointF(0.0, 0.0)));
    d.finishSculptGesture();
    expectWholeOutline("after the first gesture");
    const std::vector<ThickCubic> sculpted = curves(1);
    undo.undoIt();
    ASSERT_NE(curves(1), sculpted);
    // The second gesture grabs elsewhere: the strokes the undo put back must not keep the
    // outlines of their sculpted shapes.
    d.startSculptGesture();
    ASSERT_TRUE(d.sculptAtPoint(QPointF(60.0, 60.0), 1.0) ||
                d.sculptAtPoint(QPointF(60.0, 70.0), 1.0));
    expectWholeOutline("at the second gesture's first step");
    d.sculptAtPoint(QPointF(60.0, 80.0), 1.0);
    d.finishSculptGesture();
    expectWholeOutline("after the second gesture");
}

// A side of a polygon fill: a straight span with its handles on its ends, so that grabbing one
// corner moves that corner's handles with it and the sides stay straight.
ThickCubic sculptCornerSpan(QPointF a, QPointF b)
{
    ThickCubic c = drawingtest::lineSpan(a, b);
    c.cp1 = a;
    c.cp2 = b;
    return c;
}

// A grab that tangles a fill on a bent rubber limb: the repair at release splits it into its
// lobes where they were drawn, along the bend. The fill is the rest square (-10, 30) (30, 30)
// (30, 70) (-10, 70), pure fill. One quick move ending on the corner (30, 70) throws it, and
// nothing else within the brush's 10, by that move: to (-50, 50), across the left side. The side
// from (30, 30) then crosses the left side at (-10, 40), and the fill is two lobes: the triangle
// (-10, 40) (-50, 50) (-10, 70) of area 600, centre (-23.3, 53.3), which keeps the stroke's id,
// and the triangle (-10, 30) (30, 30) (-10, 40) of area 200, centre (3.3, 33.3).
TEST_F(SculptFixture, ATangledFillOnABentRubberLimbIsSplitWhereItIsDrawn)
{
    const QPointF a(-10, 30), b(30, 30), c(30, 70), e(-10, 70);
    DrawingStroke square = drawingtest::strokeOf({sculptCornerSpan(a, b), sculptCornerSpan(b, c),
                                                  sculptCornerSpan(c, e), sculptCornerSpan(e, a)});
    square.id = QStringLiteral("square");
    square.filled = true;
    square.closed = true;
    square.hasThickness = true;
    square.thickness = 0.0;
    key().figures.push_back(vktest::bentRubberInkFigure(1, {square}));
    const std::vector<ThickCubic> before = curves(1);

    const QPointF corner = vktest::bentRubberScenePoint(c);
    const QPointF thrown = vktest::bentRubberScenePoint(QPointF(-50, 50));
    d.sculptMode = 0;
    d.sculptThickness = 20.0;
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptAtPoint(corner - (thrown - corner), 1.0));
    ASSERT_TRUE(d.sculptAtPoint(corner, 1.0));

    Utilities* u = &Utilities::instance();
    const QPointF bigLobe = vktest::bentRubberScenePoint(QPointF(-70.0 / 3.0, 160.0 / 3.0));
    const QPointF smallLobe = vktest::bentRubberScenePoint(QPointF(10.0 / 3.0, 100.0 / 3.0));
    const auto pickAt = [&](const QPointF& p) {
        return findTopmostDrawingFillStrokePick(*key().findFigure(1), p, nullptr, u);
    };
    EXPECT_FALSE(pickAt(bigLobe).isEmpty());
    EXPECT_FALSE(pickAt(smallLobe).isEmpty());

    d.finishSculptGesture();
    const auto& strokes = key().findFigure(1)->segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].id, QStringLiteral("square"));
    EXPECT_NE(strokes[1].id, QStringLiteral("square"));
    EXPECT_NEAR(drawingtest::fillRingsArea(strokes[0]), 600.0, 10.0);
    EXPECT_NEAR(drawingtest::fillRingsArea(strokes[1]), 200.0, 10.0);
    EXPECT_EQ(pickAt(bigLobe), (DrawingStrokeFillPick{1, 0}));
    EXPECT_EQ(pickAt(smallLobe), (DrawingStrokeFillPick{1, 1}));

    EXPECT_EQ(undo.undos().size(), 1u);
    undo.undoIt();
    ASSERT_EQ(key().findFigure(1)->segments[0].drawingStrokes.size(), 1u);
    EXPECT_EQ(curves(1), before);
}

// A fill wider than the bend: clean at rest, it folds over where the limb bends sharply. The
// rest rectangle from x = 0 to 80 reaches 70 past the spine towards the centre, beyond the arc's
// radius of 200 / pi = 63.7, so its drawn outline crosses itself there. A grab of a line elsewhere
// on the same figure leaves it as it is: the fold is the bend's, not a tangle of the ink.
TEST_F(SculptFixture, AFillFoldedOnlyByTheBendIsLeftAloneAtRelease)
{
    DrawingStroke wide = vktest::filledInkRect(QRectF(0.0, 20.0, 80.0, 60.0), Qt::red);
    wide.id = QStringLiteral("wide");
    wide.hasThickness = true;
    wide.thickness = 0.0;
    key().figures.push_back(vktest::bentRubberInkFigure(
        1, {wide, drawingtest::lineStroke(QPointF(-30.0, 0.0), QPointF(-30.0, 100.0), "line")}));
    const QPointF onTheLine = vktest::bentRubberScenePoint(QPointF(-30.0, 50.0));
    d.sculptMode = 0;
    d.sculptThickness = 20.0;
    d.startSculptGesture();
    d.sculptAtPoint(onTheLine, 1.0);
    ASSERT_TRUE(d.sculptAtPoint(onTheLine + QPointF(0.0, 5.0), 1.0));
    d.finishSculptGesture();
    const Figure& figure = *key().findFigure(1);
    const auto& strokes = figure.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].id, QStringLiteral("wide"));
    // Still the rectangle's four sides, its corners drawn where the limb draws them.
    ASSERT_EQ(strokes[0].curves.size(), 4u);
    const QPointF corners[4] = {{0, 20}, {80, 20}, {80, 80}, {0, 80}};
    for (int k = 0; k < 4; ++k) {
        const QPointF drawn =
            drawingStrokeStorageToScene(figure, 1, strokes[0].curves[std::size_t(k)].p0);
        EXPECT_LT(drawingtest::dist(drawn, vktest::bentRubberScenePoint(corners[k])), 0.05) << k;
    }
}

} // namespace
