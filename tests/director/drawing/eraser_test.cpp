#include "director/core/director.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/ink_scene_fixture.h"
#include "director/undo/undo.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/eraser_dab.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/utilities.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Ink one unit wide: a stroke is reached by a dab when its centre line comes within the dab's
// radius + 0.5.
Figure thinInkFigure(int id, std::vector<DrawingStroke> strokes)
{
    Utilities::instance().setUsedFigureId(id);
    return drawingtest::inkSegmentFigure(id, 1.0, strokes);
}

struct EraserFixture : vktest::OneLayerDirectorTest
{
    RecordingUserMessages& messages = vktest::userMessages();

    EraserFixture()
    {
        d.eraserMode = EraserModeStandard;
        d.eraserStabilization = 0;
        d.eraserPressure = false;
        d.eraserThickness = 1.0;
    }

    std::size_t strokeCount(int figureId)
    {
        const Figure* f = key().findFigure(figureId);
        return f ? f->segments[0].drawingStrokes.size() : 0u;
    }
};

TEST_F(EraserFixture, SeveralDabsMakeOneUndoStepThatRestoresTheDrawing)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
    const std::vector<ThickCubic> before = key().figures[0].segments[0].drawingStrokes[0].curves;
    d.eraserThickness = 10.0;
    d.startEraserGesture();
    EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(40, 10), 1.0));
    EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(100, 10), 1.0));
    EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(160, 10), 1.0));
    d.finishEraserGesture(QPointF(160, 10), 1.0);

    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);
    // Each dab sweeps back to the one before: 34.5..165.5 goes, two pieces stay as two strokes.
    ASSERT_EQ(strokeCount(1), 2u);
    // The piece from the stroke's start keeps its id, so tweens and morphs still find it; the
    // other is a stroke of its own.
    const auto& pieces = key().findFigure(1)->segments[0].drawingStrokes;
    EXPECT_EQ(pieces[0].id, QStringLiteral("a"));
    EXPECT_EQ(pieces[0].curves.front().p0, QPointF(0, 10));
    EXPECT_FALSE(pieces[1].id.isEmpty());
    EXPECT_NE(pieces[1].id, QStringLiteral("a"));
    EXPECT_EQ(pieces[1].curves.back().p3, QPointF(200, 10));

    undo.undoIt();
    ASSERT_EQ(strokeCount(1), 1u);
    EXPECT_EQ(key().findFigure(1)->segments[0].drawingStrokes[0].curves, before);
}

// While an erase stroke runs, the frame steps wait for its release: the stroke's undo record stays
// with the key it erases, and the release closes it. (Playback waits too: the playback tests.)
TEST_F(EraserFixture, FrameStepsWaitForTheEraseStroke)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
    d.layers[0].frames[6] = Frame(key());
    d.eraserThickness = 10.0;
    d.startEraserGesture();
    EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(100, 10), 1.0));
    d.nextFrame(false);
    EXPECT_EQ(d.currentFrame, 0);
    d.finishEraserGesture(QPointF(100, 10), 1.0);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);
    undo.undoIt();
    EXPECT_EQ(strokeCount(1), 1u);
}

// The pen's pressure sizes the dab when the option is on, a pressure above 1 counting as 1 for
// the size (the raw value is remembered for the sweep to the next dab); with it off every dab is
// the full size. A dab of size 20 at full pressure has radius 10 and reaches ink half a unit wide
// whose centre line lies within 10.5.
TEST_F(EraserFixture, PressureSizesTheDabOnlyWhenItsOptionIsOn)
{
    struct Case
    {
        const char* name;
        bool pressureOn;
        double pressure;
        double distance; // from the dab's centre to the line
        bool cuts;
        double remembered;
    };
    const Case cases[] = {
        {"on, full pressure, radius 10", true, 1.0, 10.0, true, 1.0},
        {"on, above 1 counts as 1", true, 1.5, 12.0, false, 1.5},
        {"on, half pressure, radius 5", true, 0.5, 8.0, false, 0.5},
        {"off, light pressure is full size", false, 0.2, 8.0, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key().figures.clear();
        key().figures.push_back(
            thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
        d.eraserThickness = 20.0;
        d.eraserPressure = c.pressureOn;
        d.startEraserGesture();
        EXPECT_EQ(d.eraseAtEraserPoint(QPointF(100, 10 + c.distance), c.pressure), c.cuts);
        EXPECT_DOUBLE_EQ(d.eraserLastDabPressure, c.remembered);
        d.finishEraserGesture(QPointF(100, 10 + c.distance), c.pressure);
        EXPECT_EQ(strokeCount(1), c.cuts ? 2u : 1u);
    }
    d.eraserPressure = false;
}

// A frame added (its key pressed) in the middle of an erase stroke moves the current key on to a
// copy of the last key: what the stroke erased stays one step of the key it started on, and the
// rest of the stroke erases nothing on the new key. Undo and redo of the stroke touch that key
// alone.
TEST_F(EraserFixture, AFrameAddedDuringTheStrokeLeavesItOnItsOwnKey)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
    // The last key holds another drawing, which the added frame copies.
    d.layers[0].frames[5].figures.push_back(
        thinInkFigure(2, {drawingtest::lineStroke(QPointF(0, 50), QPointF(200, 50), "b")}));
    d.eraserThickness = 10.0;
    d.startEraserGesture();
    EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(40, 10), 1.0));
    d.newFrame(false);
    ASSERT_EQ(d.currentFrame, 6);
    // Over the copied drawing's line on the new key.
    d.eraseAtEraserPoint(QPointF(40, 50), 1.0);
    d.eraseAtEraserPoint(QPointF(100, 50), 1.0);
    d.finishEraserGesture(QPointF(100, 50), 1.0);

    EXPECT_FALSE(undo.isPending());
    EXPECT_FALSE(d.eraserGestureActive);
    EXPECT_TRUE(d.sceneModified);
    ASSERT_EQ(strokeCount(1), 2u);
    const Figure* copied = std::as_const(d.layers[0].frames[6]).findFigure(2);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->segments[0].drawingStrokes.size(), 1u);
    // The new key, then the stroke.
    ASSERT_EQ(undo.undos().size(), 2u);
    undo.undoIt();
    EXPECT_EQ(strokeCount(1), 1u);
    undo.redo();
    EXPECT_EQ(strokeCount(1), 2u);
    EXPECT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(key().figures[0].id, 1);
}

TEST_F(EraserFixture, AGestureThatChangesNothingLeavesNoRecordAndNoChangeMark)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
    d.startEraserGesture();
    EXPECT_FALSE(d.eraseAtEraserPoint(QPointF(50, 80), 1.0));
    EXPECT_FALSE(d.eraseAtEraserPoint(QPointF(60, 80), 1.0));
    d.finishEraserGesture(QPointF(60, 80), 1.0);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(undo.isPending());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(EraserFixture, TweenFramesAndHeldMorphSlidersRefuseWithTheirWarning)
{
    struct Case
    {
        bool tween;
        QString title;
    };
    for (const Case& c : {Case{true, QStringLiteral("Can't Edit on a Tween Frame")},
                          Case{false, QStringLiteral("Can't Add or Erase Strokes on a Morph")}}) {
        d.layers.assign(1, Layer());
        key().figures.push_back(
            thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
        d.layers[0].frames[10] = Frame();
        d.playhead = c.tween ? 5 : 0;
        d.morphSessionActive = !c.tween;
        messages.shown.clear();
        d.startEraserGesture();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, c.title);
        EXPECT_FALSE(d.eraseAtEraserPoint(QPointF(50, 10), 1.0));
        d.finishEraserGesture(QPointF(50, 10), 1.0);
        EXPECT_EQ(key().findFigure(1)->segments[0].drawingStrokes[0].curves.size(), 1u);
        EXPECT_TRUE(undo.undos().empty());
    }
}

// Samples one unit apart: the squared distances from the last dab add up to 1 + 4 + 9 = 14 by
// x = 3 and reach 30 at x = 4, where the next dab sweeps back to x = 0 and so erases the stroke
// at x = 2 that no dab centre came near. A first dab at the scene centre sweeps as well.
TEST_F(EraserFixture, CloseSamplesWaitForTheSpacingAndTheNextDabSweepsFromTheLast)
{
    for (const double y : {100.0, 0.0}) {
        d.layers.assign(1, Layer());
        key().figures.push_back(thinInkFigure(
            1, {drawingtest::lineStroke(QPointF(2, y - 10), QPointF(2, y + 10), "v")}));
        d.startEraserGesture();
        EXPECT_FALSE(d.eraseAtEraserPoint(QPointF(0, y), 1.0));
        for (const double x : {1.0, 2.0, 3.0}) {
            EXPECT_FALSE(d.eraseAtEraserPoint(QPointF(x, y), 1.0));
            EXPECT_EQ(d.eraserLastDabPoint, QPointF(0, y)) << x;
        }
        EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(4, y), 1.0)) << y;
        EXPECT_EQ(d.eraserLastDabPoint, QPointF(4, y));
        d.finishEraserGesture(QPointF(4, y), 1.0);
        EXPECT_EQ(undo.undos().size(), 1u) << y;
        EXPECT_EQ(strokeCount(1), 2u) << y;
        undo.clearAll();
    }
}

TEST_F(EraserFixture, AShiftLineErasesInOneDabBelowTheSpacing)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(1.5, 90), QPointF(1.5, 110), "v")}));
    d.eraseStraightSegment(QPointF(0, 100), QPointF(3, 100), 1.0);
    EXPECT_TRUE(d.eraserGestureActive);
    EXPECT_TRUE(d.eraserGestureEdited);
    d.finishEraserGesture(QPointF(3, 100), 1.0);
    EXPECT_EQ(strokeCount(1), 2u);
}

TEST_F(EraserFixture, SizeZeroErasesWithTheDabOfSizeOne)
{
    // Radius 0.5 plus the half width 0.5 reaches 1.0 from the centre.
    for (const double gap : {0.9, 1.2}) {
        d.layers.assign(1, Layer());
        key().figures.push_back(
            thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 50), QPointF(200, 50), "h")}));
        d.eraserThickness = 0.0;
        d.startEraserGesture();
        EXPECT_EQ(d.eraseAtEraserPoint(QPointF(100, 50 + gap), 1.0), gap < 1.0) << gap;
        d.finishEraserGesture(QPointF(100, 50 + gap), 1.0);
    }
}

// The Figure mode takes away a figure whose ink the dab touches, judged by the ink's own width
// where the dab is: a stroke 30 wide at full pressure, pressures (0.2, 1, 0.4, 0.2), is 17.25
// wide halfway (30 x 0.575), so a dab of radius 5 there reaches it from y 13.6 but not from 17.
TEST_F(EraserFixture, TheFigureModeTakesOnlyAFigureItsDabReallyTouches)
{
    const struct
    {
        double y;
        bool erased;
    } cases[] = {{17.0, false}, {13.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        key().figures.clear();
        DrawingStroke stroke = drawingtest::lineStroke(QPointF(0, 0), QPointF(100, 0), "p");
        ThickCubic& span = stroke.curves[0];
        span.pressure0 = 0.2;
        span.pressureCp1 = 1.0;
        span.pressureCp2 = 0.4;
        span.pressure1 = 0.2;
        stroke.thickness = 30.0;
        stroke.hasThickness = true;
        key().figures.push_back(thinInkFigure(1, {stroke}));
        d.eraserMode = EraserModeFigure;
        d.eraserThickness = 10.0;
        d.startEraserGesture();
        d.eraseAtEraserPoint(QPointF(50, c.y), 1.0);
        d.finishEraserGesture(QPointF(50, c.y), 1.0);
        EXPECT_EQ(key().findFigure(1) == nullptr, c.erased);
    }
}

// A dab across the middle of a bone line splits the figure: the far piece is a figure of its own,
// and it is drawn from its own bones (from the cut on), not from the whole line it was copied from.
// Figure thickness 10, dab 10 wide at (50, 0), round caps: the near piece ends at 38, the far one
// starts at 62; in both modes that cut a line, the far piece's lines are rebuilt.
TEST_F(EraserFixture, TheFarPieceOfASplitBoneLineIsDrawnFromItsOwnBones)
{
    for (const int mode : {EraserModeStandard, EraserModeLines}) {
        SCOPED_TRACE(mode);
        key().figures.clear();
        Utilities::instance().setUsedFigureId(1);
        Figure bones;
        bones.id = 1;
        bones.thickness = 10.0;
        Segment line;
        line.id = 1;
        line.location = QPointF(100, 0);
        line.setLengthAndAngle();
        bones.segments.push_back(line);
        Segment child;
        child.id = 2;
        child.parent = 1;
        child.location = QPointF(0, 40);
        child.setLengthAndAngle();
        bones.segments.push_back(child);
        key().figures.push_back(bones);
        d.buildRenderItems(key(), 0, 1, false);
        ASSERT_EQ(key().figures[0].segments[0].renderItem.startPoint, QPointF(0, 0));

        d.eraserMode = mode;
        d.eraserThickness = 10.0;
        d.startEraserGesture();
        EXPECT_TRUE(d.eraseAtEraserPoint(QPointF(50, 0), 1.0));
        d.finishEraserGesture(QPointF(50, 0), 1.0);

        ASSERT_EQ(key().figures.size(), 2u);
        const Figure& far = key().figures[1];
        EXPECT_NE(far.id, 1);
        ASSERT_EQ(far.segments.size(), 2u);
        const int root = far.segments[0].parent == -1 ? 0 : 1;
        const RenderItem& farLine = far.segments[std::size_t(root)].renderItem;
        const RenderItem& farChild = far.segments[std::size_t(1 - root)].renderItem;
        EXPECT_GT(farLine.startPoint.x(), 50.0);
        EXPECT_NEAR(farLine.endPoint.x(), 100.0, 1e-6);
        EXPECT_NEAR(farChild.startPoint.x(), 100.0, 1e-6);
        EXPECT_NEAR(farChild.endPoint.y(), 40.0, 1e-6);
        undo.undoIt();
    }
}

TEST_F(EraserFixture, FillsModeNeverCollectsFiguresOfSegmentsOnly)
{
    Figure bones;
    bones.id = 4;
    Segment s;
    s.id = 1;
    s.location = QPointF(100, 0);
    s.setLengthAndAngle();
    bones.segments.push_back(s);
    key().figures.push_back(bones);
    EraserCircle circle = EraserCircle::fromPoint(QPointF(50, 0), 1.0, 10.0);
    QPainterPath path;
    path.addEllipse(QPointF(50, 0), 5, 5);
    d.eraserMode = EraserModeFills;
    EXPECT_TRUE(d.collectFiguresHitByEraser(key(), circle, path).empty());
    d.eraserMode = EraserModeStandard;
    EXPECT_EQ(d.collectFiguresHitByEraser(key(), circle, path), std::set<int>{4});
}

TEST_F(EraserFixture, AFilledFiguresFillIsRebuiltAfterEachDabThatChangesIt)
{
    Figure f = thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")});
    f.filled = true;
    key().figures.push_back(f);
    d.eraserThickness = 10.0;
    d.startEraserGesture();
    // Each dab that changes the figure rebuilds its fill, which clears the stale mark.
    key().findFigureMutable(1)->fillPathDirty = true;
    ASSERT_TRUE(d.eraseAtEraserPoint(QPointF(195, 10), 1.0));
    EXPECT_FALSE(key().findFigure(1)->fillPathDirty);
    key().findFigureMutable(1)->fillPathDirty = true;
    ASSERT_TRUE(d.eraseAtEraserPoint(QPointF(150, 10), 1.0));
    EXPECT_FALSE(key().findFigure(1)->fillPathDirty);
    d.finishEraserGesture(QPointF(150, 10), 1.0);
}

// With a stabiliser the pen trails the pointer; the release draws it home. A release at the scene
// centre does that as well, erasing the stroke at x = -10 that the trailing pen had not reached.
TEST_F(EraserFixture, AReleaseAtTheSceneCentreFlushesTheStabiliser)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(-10, -10), QPointF(-10, 10), "v")}));
    d.eraserStabilization = 100; // a string of 40
    d.startEraserGesture();
    for (double x = -100.0; x <= 0.0; x += 1.0)
        d.eraseAtEraserPoint(QPointF(x, 0), 1.0);
    EXPECT_FALSE(d.eraserGestureEdited);
    d.finishEraserGesture(QPointF(0, 0), 1.0);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(strokeCount(1), 2u);
}

TEST_F(EraserFixture, EraseWithStrokeRunsOneGesture)
{
    key().figures.push_back(
        thinInkFigure(1, {drawingtest::lineStroke(QPointF(0, 10), QPointF(200, 10), "a")}));
    d.eraserThickness = 10.0;
    d.eraseWithStroke({QPointF(100, 0), QPointF(100, 10), QPointF(100, 20)}, {1.0});
    EXPECT_FALSE(d.eraserGestureActive);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(strokeCount(1), 2u);
}

double eraserTestFilledArea(const Figure* f)
{
    double area = 0.0;
    if (f)
        for (const DrawingStroke& s : f->segments[0].drawingStrokes)
            if (s.filled)
                area += drawingtest::fillRingsArea(s);
    return area;
}

// The length of a figure's straight line ink, span by span.
double eraserTestLineLength(const Figure* f)
{
    double length = 0.0;
    if (f)
        for (const DrawingStroke& s : f->segments[0].drawingStrokes)
            if (!s.filled)
                for (const ThickCubic& c : s.curves)
                    length += drawingtest::dist(c.p0, c.p3);
    return length;
}

// Each mode erases only the ink it is for: a dab inside the edge of a filled square and a dab on
// a line, in each mode, through the eraser gesture. Lines leaves the fill whole, Fills leaves the
// line whole, Standard takes a bite out of both.
TEST_F(EraserFixture, EachModeErasesTheInkItIsForAndLeavesTheRest)
{
    struct Case
    {
        const char* name;
        int mode;
        bool fillBitten;
        bool lineCut;
    };
    const Case cases[] = {{"lines", EraserModeLines, false, true},
                          {"fills", EraserModeFills, true, false},
                          {"standard", EraserModeStandard, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key().figures.clear();
        const std::vector<QPointF> corners = drawingtest::squareRing(0, 0, 100);
        std::vector<ThickCubic> sides;
        for (std::size_t i = 0; i < corners.size(); ++i)
            sides.push_back(drawingtest::lineSpan(corners[i], corners[(i + 1) % corners.size()]));
        DrawingStroke square = drawingtest::strokeOf(sides);
        square.filled = true;
        square.closed = true;
        square.id = QStringLiteral("square");
        key().figures.push_back(thinInkFigure(1, {square}));
        key().figures.push_back(thinInkFigure(
            2, {drawingtest::lineStroke(QPointF(0, 150), QPointF(100, 150), "line")}));
        d.eraserMode = c.mode;
        d.eraserThickness = 10.0;
        for (const QPointF at : {QPointF(50, 3), QPointF(50, 150)}) {
            d.startEraserGesture();
            d.eraseAtEraserPoint(at, 1.0);
            d.finishEraserGesture(at, 1.0);
        }
        const double area = eraserTestFilledArea(key().findFigure(1));
        const double length = eraserTestLineLength(key().findFigure(2));
        if (c.fillBitten) {
            EXPECT_LT(area, 10000.0 - 10.0);
            EXPECT_GT(area, 10000.0 - 100.0); // at most the dab's own area, about 79
        } else {
            EXPECT_DOUBLE_EQ(area, 10000.0);
        }
        if (c.lineCut) {
            EXPECT_LT(length, 100.0 - 5.0);
            EXPECT_GT(length, 100.0 - 20.0);
        } else {
            EXPECT_DOUBLE_EQ(length, 100.0);
        }
    }
}

// The arc point s along the spine of the bent limb of vktest::bentRubberInkFigure.
QPointF bentRubberArcPoint(double s)
{
    return vktest::bentRubberScenePoint(QPointF(10.0, s));
}

// The eraser cuts ink on a bent rubber limb where the ink is drawn, along the bend, and not where
// the straight placement would lay it: along the chord from the root to the limb's tip (R, R).
TEST_F(EraserFixture, InkOnABentRubberLimbIsErasedWhereItIsDrawn)
{
    const double r = 200.0 / std::numbers::pi;
    const QPointF arcMiddle = bentRubberArcPoint(50.0); // (18.65, 45.02)
    const QPointF chordMiddle(r / 2.0, r / 2.0);        // 18.65 off the arc
    d.eraserThickness = 10.0;

    // The spine line, 1 wide: a dab of radius 5 takes what lies within 5.5 of its centre, rest
    // 44.5..55.5 along the spine, whose ends are drawn at the arc points of those lengths.
    for (const bool onTheArc : {true, false}) {
        SCOPED_TRACE(onTheArc ? "on the arc" : "on the chord");
        d.layers.assign(1, Layer());
        undo.clearAll();
        key().figures.push_back(vktest::bentRubberInkFigure(
            1, {drawingtest::lineStroke(QPointF(10.0, 0.0), QPointF(10.0, 100.0), "spine")}));
        const QPointF at = onTheArc ? arcMiddle : chordMiddle;
        d.startEraserGesture();
        EXPECT_EQ(d.eraseAtEraserPoint(at, 1.0), onTheArc);
        d.finishEraserGesture(at, 1.0);
        const Figure& figure = *key().findFigure(1);
        const auto& strokes = figure.segments[0].drawingStrokes;
        if (!onTheArc) {
            EXPECT_EQ(strokes.size(), 1u);
            EXPECT_TRUE(undo.undos().empty());
            continue;
        }
        EXPECT_EQ(strokes.size(), 2u);
        if (strokes.size() != 2u)
            continue;
        // The limb keeps its bend through the gesture: its tip is still the arc's end (R, R).
        EXPECT_LT(
            drawingtest::dist(Utilities::instance().getOffset(figure, figure.segments[0], false),
                              QPointF(r, r)),
            1e-6);
        const auto scene = [&](const QPointF& rest) {
            return drawingStrokeStorageToScene(figure, 1, rest);
        };
        const std::pair<QPointF, QPointF> gap{scene(strokes[0].curves.back().p3),
                                              scene(strokes[1].curves.front().p0)};
        const bool forwards = gap.first.y() < gap.second.y();
        const QPointF before = forwards ? gap.first : gap.second;
        const QPointF after = forwards ? gap.second : gap.first;
        EXPECT_LT(drawingtest::dist(before, bentRubberArcPoint(44.5)), 0.2)
            << before.x() << ", " << before.y();
        EXPECT_LT(drawingtest::dist(after, bentRubberArcPoint(55.5)), 0.2)
            << after.x() << ", " << after.y();
    }

    // A pure fill over rest 0..20 x 40..60: the dab at the arc's middle lies wholly inside it
    // and leaves a hole in the 400 of the fill. The dab's outline is flattened for the cut, so
    // the hole is no smaller than the octagon within the dab (2 sqrt 2 x 25 = 70.7) and no larger
    // than the dab (25 pi = 78.5); a hole that large fits the band only within 5 of its middle.
    d.layers.assign(1, Layer());
    DrawingStroke band = vktest::filledInkRect(QRectF(0.0, 40.0, 20.0, 20.0), Qt::red);
    band.hasThickness = true;
    band.thickness = 0.0;
    key().figures.push_back(vktest::bentRubberInkFigure(1, {band}));
    d.startEraserGesture();
    EXPECT_TRUE(d.eraseAtEraserPoint(arcMiddle, 1.0));
    d.finishEraserGesture(arcMiddle, 1.0);
    const double hole = 400.0 - eraserTestFilledArea(key().findFigure(1));
    EXPECT_GT(hole, 50.0 * std::numbers::sqrt2 - 0.5);
    EXPECT_LT(hole, 25.0 * std::numbers::pi + 0.5);
}

// A figure with a bent rubber limb and a straight inked segment beside it: each dab erases only
// what lies under it. The straight segment is ruled in or out by its own box while the bent one is
// carried back through the bend; in Standard mode the fill and the line tests share that mapping.
TEST_F(EraserFixture, AFigureWithABentLimbLosesOnlyTheInkUnderEachDab)
{
    d.eraserThickness = 10.0;
    const QPointF arcMiddle = bentRubberArcPoint(50.0);
    const QPointF onTheStraightLine(-50.0, 0.0);
    const QPointF awayFromBoth(-50.0, 60.0);
    const struct
    {
        const char* name;
        QPointF at;
        std::size_t bentStrokes;
        std::size_t straightStrokes;
    } cases[] = {
        {"on the bent spine", arcMiddle, 2u, 1u},
        {"on the straight line", onTheStraightLine, 1u, 2u},
        {"away from both", awayFromBoth, 1u, 1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers.assign(1, Layer());
        undo.clearAll();
        Figure figure = vktest::bentRubberInkFigure(
            1, {drawingtest::lineStroke(QPointF(10.0, 0.0), QPointF(10.0, 100.0), "spine")});
        // From the root 100 to the left, its ink in scene space along it.
        Segment straight = drawingtest::segmentWith(
            2, {drawingtest::lineStroke(QPointF(-100.0, 0.0), QPointF(0.0, 0.0), "line")});
        straight.parent = -1;
        straight.setLocation(QPointF(-100.0, 0.0));
        straight.setLengthAndAngle();
        figure.segments.push_back(straight);
        key().figures.push_back(figure);

        d.startEraserGesture();
        d.eraseAtEraserPoint(c.at, 1.0);
        d.finishEraserGesture(c.at, 1.0);
        const Figure& after = *key().findFigure(1);
        EXPECT_EQ(after.segments[0].drawingStrokes.size(), c.bentStrokes);
        EXPECT_EQ(after.segments[1].drawingStrokes.size(), c.straightStrokes);
    }
}

// To Intersection on a bent rubber limb: a dab on the spine line a quarter of the way down, at the
// arc point of length 25, takes the line from its start to where the cross line (rest (0, 50) to
// (20, 50)) meets it, drawn at the arc point of length 50. The cross line stays whole.
TEST_F(EraserFixture, ToIntersectionOnABentRubberLimbCutsBackToTheBentCrossing)
{
    d.eraserMode = EraserModeToIntersection;
    d.eraserThickness = 10.0;
    key().figures.push_back(vktest::bentRubberInkFigure(
        1, {drawingtest::lineStroke(QPointF(10.0, 0.0), QPointF(10.0, 100.0), "spine"),
            drawingtest::lineStroke(QPointF(0.0, 50.0), QPointF(20.0, 50.0), "cross")}));
    d.startEraserGesture();
    EXPECT_TRUE(d.eraseAtEraserPoint(bentRubberArcPoint(25.0), 1.0));
    d.finishEraserGesture(bentRubberArcPoint(25.0), 1.0);
    const Figure& figure = *key().findFigure(1);
    const auto& strokes = figure.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 2u);
    const DrawingStroke& spine = strokes[0].id == "spine" ? strokes[0] : strokes[1];
    const DrawingStroke& cross = strokes[0].id == "spine" ? strokes[1] : strokes[0];
    ASSERT_EQ(spine.id, "spine");
    ASSERT_FALSE(spine.curves.empty());
    const auto scene = [&](const QPointF& rest) {
        return drawingStrokeStorageToScene(figure, 1, rest);
    };
    const QPointF first = scene(spine.curves.front().p0);
    const QPointF last = scene(spine.curves.back().p3);
    const double r = 200.0 / std::numbers::pi;
    EXPECT_LT(drawingtest::dist(first, bentRubberArcPoint(50.0)), 0.5)
        << first.x() << ", " << first.y();
    EXPECT_LT(drawingtest::dist(last, QPointF(r, r)), 1e-3) << last.x() << ", " << last.y();
    // The cross line still lies across the limb there.
    ASSERT_FALSE(cross.curves.empty());
    const QPointF inner = vktest::bentRubberScenePoint(QPointF(20.0, 50.0));
    const QPointF outer = vktest::bentRubberScenePoint(QPointF(0.0, 50.0));
    const QPointF a = scene(cross.curves.front().p0);
    const QPointF b = scene(cross.curves.back().p3);
    const double apart = std::min(drawingtest::dist(a, inner) + drawingtest::dist(b, outer),
                                  drawingtest::dist(a, outer) + drawingtest::dist(b, inner));
    EXPECT_LT(apart, 0.1) << a.x() << ", " << a.y() << " / " << b.x() << ", " << b.y();
}

} // namespace
