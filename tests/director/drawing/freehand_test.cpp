#include "director/core/director.h"

#include "color/linked_color_resolver.h"
#include "color/linked_color_target.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "drawing/cubic_curve.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/utilities.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kFreehandDrawTool = 4;
constexpr int kFreehandEditTool = 1;
constexpr int kPencilTool = 16;

std::vector<QPointF> freehandLine(QPointF from, QPointF to, int steps)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(from + (to - from) * (static_cast<double>(i) / steps));
    return points;
}

struct FreehandFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    FreehandFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = kFreehandDrawTool;
        d.profile(DrawGroup).brush.thickness = 6.0;
    }

    Frame& key() { return d.layers[0].frames[0]; }
    std::vector<DrawingStroke> inkOf(int figureId)
    {
        std::vector<DrawingStroke> all;
        for (const Segment& s : std::as_const(*key().findFigure(figureId)).segments)
            for (const DrawingStroke& stroke : s.drawingStrokes)
                all.push_back(stroke);
        return all;
    }
    // A figure of one ink segment with horizontal strokes 20 long, 30 apart.
    int putInkFigure(int id, int strokes, int cubicsPerStroke = 1)
    {
        Utilities::instance().setUsedFigureId(id);
        Figure f;
        f.id = id;
        f.thickness = 4.0;
        f.drawingStrokeSmoothing = 0.0;
        Segment ink;
        ink.id = 1;
        for (int i = 0; i < strokes; ++i) {
            DrawingStroke s;
            for (int c = 0; c < cubicsPerStroke; ++c)
                s.curves.push_back(drawingtest::lineSpan(QPointF(20.0 * c, 30.0 * i),
                                                         QPointF(20.0 * (c + 1), 30.0 * i)));
            s.id = QStringLiteral("s%1").arg(i);
            ink.drawingStrokes.push_back(s);
        }
        f.segments.push_back(ink);
        key().figures.push_back(f);
        return id;
    }
    QStringList strokeIds(int figureId)
    {
        QStringList ids;
        for (const DrawingStroke& s : inkOf(figureId))
            ids << s.id;
        return ids;
    }
};

// ---- building strokes ---------------------------------------------------------------------------

TEST_F(FreehandFixture, TwoPointsUnderTenUnitsApartAddNothingAndTenUnitsAddAFigure)
{
    d.buildFromPoints({QPointF(0, 0), QPointF(9.9, 0)}, {}, QString(), -1, -1, false);
    EXPECT_TRUE(key().figures.empty());
    EXPECT_TRUE(undo.undos().empty());
    d.buildFromPoints({QPointF(0, 0), QPointF(10.0, 0)}, {}, QString(), -1, -1, false);
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(inkOf(key().figures[0].id).size(), 1u);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{key().figures[0].id});
}

TEST_F(FreehandFixture, TheStrokeTakesTheIdTheCanvasGaveAndPressuresOnlyWhenTheyMatch)
{
    d.buildFromPoints(freehandLine(QPointF(0, 0), QPointF(60, 0), 3), {0.5, 0.5},
                      QStringLiteral("abc"), -1, -1, false);
    ASSERT_EQ(key().figures.size(), 1u);
    const std::vector<DrawingStroke> ink = inkOf(key().figures[0].id);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_EQ(ink[0].id, QStringLiteral("abc"));
    EXPECT_EQ(ink[0].curves[0].pressure0, 1.0);
    EXPECT_TRUE(ink[0].hasThickness);
    EXPECT_EQ(ink[0].thickness, 6.0);
}

TEST_F(FreehandFixture, DrawConnectedJoinsTheNextStrokeToTheFirstOnesSegment)
{
    QSignalSpy session(&d, &Director::multiStrokeBuildSessionChanged);
    d.drawTogether = true;
    EXPECT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Draw Connected — next strokes share a figure (Esc to finish)"));
    d.buildFromPoints(freehandLine(QPointF(0, 0), QPointF(50, 0), 5), {}, QString(), -1, -1, false);
    ASSERT_EQ(key().figures.size(), 1u);
    const int id = key().figures[0].id;
    EXPECT_EQ(d.multiStrokeFigureId, id);
    ASSERT_GE(d.multiStrokeSegmentId, 0);
    EXPECT_EQ(d.multiStrokeBuildStatusMessage(),
              QStringLiteral("Adding strokes to figure %1, segment %2 — press Esc to finish")
                  .arg(id)
                  .arg(d.multiStrokeSegmentId));
    EXPECT_GE(session.count(), 1);

    // The user clicked elsewhere meanwhile: the session still routes the stroke.
    d.selectedFigures.clear();
    d.buildFromPoints(freehandLine(QPointF(0, 40), QPointF(50, 40), 5), {}, QString(), -1, -1,
                      false);
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(inkOf(id).size(), 2u);
    EXPECT_EQ(undo.undos().size(), 2u);

    EXPECT_TRUE(d.cancelDrawingInkGesture());
    EXPECT_EQ(d.multiStrokeBuildStatusMessage(), QString());
    EXPECT_FALSE(d.cancelDrawingInkGesture());
    d.buildFromPoints(freehandLine(QPointF(0, 80), QPointF(50, 80), 5), {}, QString(), -1, -1,
                      false);
    EXPECT_EQ(key().figures.size(), 2u);
}

TEST_F(FreehandFixture, FittedCurvesWhileAddingStrokesJoinThePickedSegmentAsOneUndoStep)
{
    const int id = putInkFigure(5, 1);
    ASSERT_TRUE(d.beginAddStrokesAtPoint(QPointF(10, 0)));
    ASSERT_EQ(d.multiStrokeSegmentId, 1);
    CubicCurve line;
    line.p0 = QPointF(0, 60);
    line.c1 = QPointF(10, 60);
    line.c2 = QPointF(30, 60);
    line.p3 = QPointF(40, 60);
    line.tEnd = 1.0;
    const std::vector<CubicCurve> curves = {line};
    d.buildFromBezierCurves(curves, {}, {}, {}, false);
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = *std::as_const(key()).findFigure(id);
    ASSERT_EQ(figure.segments.size(), 1u);
    ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 2u);
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].id, QStringLiteral("s0"));
    EXPECT_EQ(undo.undos().size(), 1u);

    undo.undoIt();
    EXPECT_EQ(inkOf(id).size(), 1u);
}

TEST_F(FreehandFixture, AControlClickTargetIsReplacedByTheNextStrokeKeepingIdAndIndex)
{
    const int id = putInkFigure(4, 3);
    d.toggleStrokeReplaceTargetAtPoint(QPointF(10, 30)); // on s1
    EXPECT_EQ(d.strokeReplaceTarget.figureId, id);
    EXPECT_EQ(d.strokeReplaceTarget.segmentId, 1);
    EXPECT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));
    d.buildFromPoints(freehandLine(QPointF(0, 100), QPointF(80, 100), 4), {}, QStringLiteral("new"),
                      -1, -1, false);
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(strokeIds(id), (QStringList{"s0", "s1", "s2"}));
    EXPECT_EQ(inkOf(id)[1].curves.back().p3, QPointF(80, 100));
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_EQ(d.lastReplacedStrokeId, QStringLiteral("s1"));
}

TEST_F(FreehandFixture, AltClickToAddStrokesDropsAPendingReplaceTarget)
{
    // Adding strokes and replacing one are two different ends for the next stroke: the later
    // choice wins, so the new stroke is added, not put in place of s1.
    const int id = putInkFigure(4, 3);
    d.toggleStrokeReplaceTargetAtPoint(QPointF(10, 30)); // on s1
    ASSERT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s1"));
    EXPECT_TRUE(d.tryConsumeAddStrokesPick(QPointF(10, 0), true, false, false));
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    d.buildFromPoints(freehandLine(QPointF(0, 100), QPointF(80, 100), 4), {}, QStringLiteral("new"),
                      -1, -1, false);
    EXPECT_EQ(inkOf(id).size(), 4u);
}

TEST_F(FreehandFixture, ControlClickingTheTargetAgainOrEmptyCanvasClearsIt)
{
    putInkFigure(4, 3);
    d.toggleStrokeReplaceTargetAtPoint(QPointF(10, 30));
    d.toggleStrokeReplaceTargetAtPoint(QPointF(10, 0)); // another stroke: the target moves
    EXPECT_EQ(d.strokeReplaceTarget.strokeId, QStringLiteral("s0"));
    d.toggleStrokeReplaceTargetAtPoint(QPointF(12, 0));
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
    d.toggleStrokeReplaceTargetAtPoint(QPointF(10, 30));
    d.toggleStrokeReplaceTargetAtPoint(QPointF(900, 900));
    EXPECT_EQ(d.strokeReplaceTarget, Director::StrokeReplaceTarget());
}

TEST_F(FreehandFixture, TheDrawingOutlineHitsFourUnitsOutside)
{
    const int id = putInkFigure(4, 1); // 4 wide: the outline reaches 2 off the centre line
    EXPECT_EQ(d.findDrawingFigureAtPoint(QPointF(10, 5.5)), id);
    EXPECT_EQ(d.findDrawingFigureAtPoint(QPointF(10, 7.0)), -1);
}

TEST_F(FreehandFixture, APencilStrokeOnNothingMakesAChainOfSegmentsAtItsFirstPoint)
{
    d.currentTool = kPencilTool;
    d.buildFromPoints({QPointF(10, 10), QPointF(40, 10), QPointF(40, 50)}, {}, QString(), -1, -1,
                      false);
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& f = key().figures[0];
    EXPECT_EQ(f.location, QPointF(10, 10));
    ASSERT_EQ(f.segments.size(), 2u);
    EXPECT_EQ(f.segments[0].parent, -1);
    EXPECT_EQ(f.segments[1].parent, f.segments[0].id);
    EXPECT_NEAR(f.segments[1].length, 40.0, 1e-9);
    EXPECT_EQ(d.multiStrokeFigureId, -1);
}

TEST_F(FreehandFixture, ThePreviewWidthScaleIsOneWithoutASessionAndFollowsTheFigureScale)
{
    EXPECT_EQ(d.liveDrawingStrokePreviewWidthScale(), 1.0);
    const int id = putInkFigure(4, 1);
    key().figures[0].scale = 2.0;
    d.multiStrokeFigureId = id;
    d.multiStrokeSegmentId = 1;
    EXPECT_DOUBLE_EQ(d.liveDrawingStrokePreviewWidthScale(), 2.0);
    d.currentTool = 17; // the pen: always 1
    EXPECT_EQ(d.liveDrawingStrokePreviewWidthScale(), 1.0);
}

TEST_F(FreehandFixture, AltClickTwiceOnTheSameSegmentStartsAndEndsAddingStrokes)
{
    const int id = putInkFigure(4, 1);
    EXPECT_TRUE(d.beginAddStrokesAtPoint(QPointF(10, 0)));
    EXPECT_EQ(d.multiStrokeFigureId, id);
    EXPECT_EQ(d.multiStrokeSegmentId, 1);
    EXPECT_TRUE(d.beginAddStrokesAtPoint(QPointF(10, 0)));
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    // Empty canvas without a session: not handled.
    EXPECT_FALSE(d.beginAddStrokesAtPoint(QPointF(500, 500)));
    EXPECT_TRUE(d.tryConsumeAddStrokesPick(QPointF(500, 500), true, false, false));
    EXPECT_FALSE(d.tryConsumeAddStrokesPick(QPointF(10, 0), true, false, true));
}

// ---- order and deletion of strokes --------------------------------------------------------------

TEST_F(FreehandFixture, ReorderMovesTheSelectedStrokeAndUndoSelectsItAgainById)
{
    const int id = putInkFigure(4, 3);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 0;
    EXPECT_TRUE(d.hasActiveDrawingStrokeReorderSelection());
    ASSERT_TRUE(d.tryReorderActiveDrawingStroke(2));
    EXPECT_EQ(strokeIds(id), (QStringList{"s1", "s2", "s0"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 2);
    EXPECT_EQ(undo.undos().size(), 1u);
    // Already last: nothing, and no step.
    EXPECT_FALSE(d.tryReorderActiveDrawingStroke(0));
    EXPECT_EQ(undo.undos().size(), 1u);

    undo.undoIt();
    EXPECT_EQ(strokeIds(id), (QStringList{"s0", "s1", "s2"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 0);
    undo.redo();
    EXPECT_EQ(strokeIds(id), (QStringList{"s1", "s2", "s0"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 2);

    d.currentTool = 9;
    EXPECT_FALSE(d.hasActiveDrawingStrokeReorderSelection());
}

TEST_F(FreehandFixture, ForwardExchangesWithTheNextStroke)
{
    const int id = putInkFigure(4, 3);
    d.selectedFigures = {id};
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 0;
    ASSERT_TRUE(d.tryReorderActiveDrawingStroke(0));
    EXPECT_EQ(strokeIds(id), (QStringList{"s1", "s0", "s2"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 1);
}

TEST_F(FreehandFixture, DeletingTheSecondOfThreeStrokesSelectsTheFormerThird)
{
    const int id = putInkFigure(4, 3);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 1;
    ASSERT_TRUE(d.deleteActiveDrawingStroke());
    EXPECT_EQ(strokeIds(id), (QStringList{"s0", "s2"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 1);
    EXPECT_EQ(undo.undos().size(), 1u);
    ASSERT_TRUE(d.deleteActiveDrawingStroke());
    EXPECT_EQ(strokeIds(id), (QStringList{"s0"}));
    EXPECT_EQ(d.activeDrawingStrokeIndex, 0);
    undo.undoIt();
    EXPECT_EQ(strokeIds(id), (QStringList{"s0", "s2"}));
}

TEST_F(FreehandFixture, DeletingTheStartAnchorTargetsTheNewStartAndUndoRestoresIt)
{
    const int id = putInkFigure(4, 1, 3);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    d.drawingStrokeEditTarget.segmentId = 1;
    d.drawingStrokeEditTarget.strokeIndex = 0;
    d.drawingStrokeEditTarget.cubicIndex = 0;
    d.drawingStrokeEditTarget.kind = 0;
    ASSERT_TRUE(d.deleteDrawingStrokeEditAnchor());
    EXPECT_EQ(inkOf(id)[0].curves.size(), 2u);
    EXPECT_EQ(d.drawingStrokeEditTarget.cubicIndex, 0);
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, 0);
    EXPECT_EQ(undo.undos().size(), 1u);
    undo.undoIt();
    EXPECT_EQ(inkOf(id)[0].curves.size(), 3u);
    // A handle is not deleted here.
    d.drawingStrokeEditTarget.kind = 1;
    EXPECT_FALSE(d.deleteDrawingStrokeEditAnchor());
}

TEST_F(FreehandFixture, DeletingOnATweenFrameWarnsAndChangesNothing)
{
    const int id = putInkFigure(4, 2);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 0;
    d.onTweenFrame = true;
    EXPECT_TRUE(d.deleteActiveDrawingStroke());
    EXPECT_EQ(inkOf(id).size(), 2u);
    EXPECT_TRUE(undo.undos().empty());
}

// Edit > Delete with the edit tool: what it removes of the ink, by what the edit state targets.
TEST_F(FreehandFixture, DeleteWithTheEditToolRemovesWhatTheEditStateTargets)
{
    enum class Setup { LastCubicAnchor, OnlyStrokeOnlySegment, OnlyStrokeOfSeveralSegments };
    struct Case
    {
        const char* name;
        Setup setup;
        bool figureKept;
        int strokesLeft; // on the ink segment, when the figure is kept
        int strokeIndexAfter;
        std::size_t undoSteps;
    };
    const Case cases[] = {
        // An anchor of a one-cubic stroke removes that stroke; nothing stays selected.
        {"last cubic's anchor", Setup::LastCubicAnchor, true, 1, -1, 1},
        // The only stroke of a one-segment figure goes through the general Delete: the figure.
        {"only stroke, only segment", Setup::OnlyStrokeOnlySegment, false, 0, -1, 1},
        // The only stroke of one segment of a larger figure is kept, and nothing is recorded.
        {"only stroke, several segments", Setup::OnlyStrokeOfSeveralSegments, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undo.clearAll();
        key() = Frame();
        const int id = putInkFigure(4, c.setup == Setup::LastCubicAnchor ? 2 : 1);
        if (c.setup == Setup::OnlyStrokeOfSeveralSegments) {
            Segment bone;
            bone.id = 2;
            bone.parent = 1;
            bone.location = QPointF(30, 0);
            key().findFigureMutable(id)->segments.push_back(bone);
        }
        d.currentTool = kFreehandEditTool;
        d.selectedFigures = {id};
        d.lastClicked = 2; // the figure was picked on the canvas
        d.activeInkSegmentId = 1;
        d.activeDrawingStrokeIndex = c.setup == Setup::LastCubicAnchor ? 1 : 0;
        d.drawingStrokeEditTarget = DrawingStrokeEditTarget();
        if (c.setup == Setup::LastCubicAnchor) {
            d.drawingStrokeEditTarget.segmentId = 1;
            d.drawingStrokeEditTarget.strokeIndex = 1;
            d.drawingStrokeEditTarget.cubicIndex = 0;
            d.drawingStrokeEditTarget.kind = 3;
        }
        d.deleteDispatch(false);
        const Figure* figure = std::as_const(key()).findFigure(id);
        ASSERT_EQ(figure != nullptr, c.figureKept);
        if (figure) {
            EXPECT_EQ(int(inkOf(id).size()), c.strokesLeft);
        }
        if (c.setup == Setup::LastCubicAnchor) {
            EXPECT_EQ(strokeIds(id), (QStringList{"s0"}));
        }
        EXPECT_EQ(d.activeDrawingStrokeIndex, c.strokeIndexAfter);
        EXPECT_EQ(undo.undos().size(), c.undoSteps);
    }
}

// On a tween frame, or while a morph slider is off rest, deleting an anchor only warns.
TEST_F(FreehandFixture, DeletingAnAnchorOnATweenFrameOrUnderAMorphChangesNothing)
{
    for (const bool tween : {true, false}) {
        SCOPED_TRACE(tween ? "tween frame" : "morph off rest");
        undo.clearAll();
        key() = Frame();
        vktest::userMessages().clear();
        const int id = putInkFigure(4, 1, 3);
        d.currentTool = kFreehandEditTool;
        d.selectedFigures = {id};
        d.onTweenFrame = tween;
        d.morphSessionActive = !tween;
        d.drawingStrokeEditTarget.segmentId = 1;
        d.drawingStrokeEditTarget.strokeIndex = 0;
        d.drawingStrokeEditTarget.cubicIndex = 1;
        d.drawingStrokeEditTarget.kind = 0;
        EXPECT_TRUE(d.deleteDrawingStrokeEditAnchor());
        EXPECT_EQ(inkOf(id)[0].curves.size(), 3u);
        EXPECT_TRUE(undo.undos().empty());
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        EXPECT_EQ(vktest::userMessages().shown.back().title,
                  tween ? QStringLiteral("Can't Edit on a Tween Frame")
                        : QStringLiteral("Can't Add or Erase Strokes on a Morph"));
        d.onTweenFrame = false;
        d.morphSessionActive = false;
    }
}

// Deleting ink from a segment with a local rest box measures the box on the ink that stays, inside
// the one undo step: Undo brings back the box the stroke had, not one widened for it, and a delete
// that removes nothing leaves the box alone.
TEST_F(FreehandFixture, DeletingLocalInkNeverGrowsTheRestBoxForTheInkThatGoes)
{
    const QRectF rest(0, 0, 100, 100);
    const auto putLocalInk = [&] {
        const int id = putInkFigure(4, 0);
        Segment& ink = key().findFigureMutable(id)->segments[0];
        ink.inkLocalSpace = true;
        ink.inkRestBounds = rest;
        ink.imageStartPoint = QPointF(0.5, 0.0);
        ink.imageEndPoint = QPointF(0.5, 1.0);
        // The first stroke lies inside the box, the second well below it.
        for (const double y : {50.0, 180.0}) {
            DrawingStroke s;
            s.curves.push_back(drawingtest::lineSpan(QPointF(20, y), QPointF(60, y)));
            s.id = QStringLiteral("y%1").arg(y);
            ink.drawingStrokes.push_back(s);
        }
        return id;
    };
    const auto restBox = [&](int id) {
        return std::as_const(*key().findFigure(id)).segments[0].inkRestBounds;
    };
    struct Case
    {
        const char* name;
        bool anchor;    // through the anchor under the edit target, else the active stroke
        int cubicIndex; // the anchor's cubic; past the chain's end nothing is deleted
        bool deletes;
    };
    const Case cases[] = {
        {"the active stroke", false, 0, true},
        {"the only anchor of a stroke", true, 0, true},
        {"an anchor the stroke no longer has", true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undo.clearAll();
        key() = Frame();
        const int id = putLocalInk();
        d.currentTool = kFreehandEditTool;
        d.selectedFigures = {id};
        d.lastClicked = 2;
        d.activeInkSegmentId = 1;
        d.activeDrawingStrokeIndex = 1;
        d.drawingStrokeEditTarget = DrawingStrokeEditTarget();
        if (c.anchor) {
            d.drawingStrokeEditTarget.segmentId = 1;
            d.drawingStrokeEditTarget.strokeIndex = 1;
            d.drawingStrokeEditTarget.cubicIndex = c.cubicIndex;
            d.drawingStrokeEditTarget.kind = 0;
        }
        // Edit > Delete; a stale anchor is asked directly, since Delete would go on to the figure.
        if (c.deletes)
            d.deleteDispatch(false);
        else
            EXPECT_FALSE(d.deleteDrawingStrokeEditAnchor());
        // The stroke that went lay 80 below the box: the box after the delete does not reach it.
        if (c.deletes) {
            EXPECT_LT(restBox(id).bottom(), 150.0);
        } else {
            EXPECT_EQ(restBox(id), rest);
        }
        EXPECT_EQ(strokeIds(id).size(), c.deletes ? 1 : 2);
        EXPECT_EQ(undo.undos().size(), c.deletes ? 1u : 0u);
        if (c.deletes) {
            undo.undoIt();
            EXPECT_EQ(strokeIds(id), (QStringList{"y50", "y180"}));
            EXPECT_EQ(restBox(id), rest);
        }
    }
}

// ---- the transform box --------------------------------------------------------------------------

struct BoxFixture : FreehandFixture
{
    int id = -1;
    BoxFixture()
    {
        // One stroke of its own thickness 4: from (0, 0) to (100, 0).
        Utilities::instance().setUsedFigureId(4);
        Figure f;
        f.id = 4;
        f.thickness = 4.0;
        Segment ink;
        ink.id = 1;
        DrawingStroke s = drawingtest::lineStroke(QPointF(0, 0), QPointF(100, 0), "b");
        s.thickness = 4.0;
        s.hasThickness = true;
        ink.drawingStrokes.push_back(s);
        f.segments.push_back(ink);
        key().figures.push_back(f);
        id = 4;
        d.currentTool = kFreehandEditTool;
        d.selectedFigures = {id};
        d.activeInkSegmentId = 1;
        d.activeDrawingStrokeIndex = 0;
        d.refreshStrokeTransformBox(true);
    }
    ThickCubic span() { return inkOf(id)[0].curves[0]; }
};

TEST_F(BoxFixture, TheBoxIsMeasuredAroundTheStrokeWithItsWidthAndAMinimum)
{
    ASSERT_TRUE(d.strokeTransformShown);
    // x: -2 - 2 .. 102 + 2; y: half of max(0.5, 4) = 2, plus 2: the half height is 4.
    EXPECT_NEAR(d.strokeTransformCenter.x(), 50.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformHalfWidth, 54.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformHalfHeight, 4.0, 1e-9);
    EXPECT_EQ(d.strokeTransformHandlePoints().size(), 9u);
    EXPECT_EQ(d.strokeTransformBoxCorners().size(), 4u);

    // A stroke of thickness 1 measures a half height of 0.5 + 2 = 2.5: the box keeps its
    // minimum half extent of 4.
    key().findFigureMutable(id)->segments[0].drawingStrokes[0].thickness = 1.0;
    d.refreshStrokeTransformBox(true);
    EXPECT_NEAR(d.strokeTransformHalfHeight, 4.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformHalfWidth, 52.5, 1e-9); // -2.5 .. 102.5
}

TEST_F(BoxFixture, ACornerScalesFromTheOppositeCornerAsOneUndoStep)
{
    const QPointF corner = d.strokeTransformHandlePoints()[2]; // bottom right
    const QPointF opposite = d.strokeTransformHandlePoints()[0];
    ASSERT_TRUE(d.beginStrokeTransformDrag(corner, false));
    EXPECT_EQ(d.strokeTransformDragHandle, 2);
    // Pull the corner right by the box's width: twice as wide.
    d.updateStrokeTransformDrag(corner + QPointF(108, 0), false);
    d.commitStrokeTransformDrag();
    EXPECT_NEAR(d.strokeTransformHandlePoints()[0].x(), opposite.x(), 1e-9);
    EXPECT_NEAR(d.strokeTransformHandlePoints()[0].y(), opposite.y(), 1e-9);
    // The stroke maps from the press box: x' = -4 + (x + 4) * 2.
    EXPECT_NEAR(span().p0.x(), 4.0, 1e-9);
    EXPECT_NEAR(span().p3.x(), 204.0, 1e-9);
    // Its own thickness scales by the square root of the area ratio.
    EXPECT_NEAR(inkOf(id)[0].thickness, 4.0 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(undo.undos().size(), 1u);
}

TEST_F(BoxFixture, ShiftSnapsTheRotationToFifteenDegrees)
{
    const QPointF handle = d.strokeTransformHandlePoints()[8];
    const QPointF c = d.strokeTransformCenter;
    ASSERT_TRUE(d.beginStrokeTransformDrag(handle, false));
    // Turn the pointer by 20 degrees about the centre.
    const double a =
        std::atan2(handle.y() - c.y(), handle.x() - c.x()) + 20.0 * std::numbers::pi / 180.0;
    const double r = QLineF(c, handle).length();
    d.updateStrokeTransformDrag(c + r * QPointF(std::cos(a), std::sin(a)), true);
    EXPECT_NEAR(d.strokeTransformRotation, 15.0 * std::numbers::pi / 180.0, 1e-9);
    d.updateStrokeTransformDrag(c + r * QPointF(std::cos(a), std::sin(a)), false);
    EXPECT_NEAR(d.strokeTransformRotation, 20.0 * std::numbers::pi / 180.0, 1e-9);
    d.commitStrokeTransformDrag();
    EXPECT_EQ(undo.undos().size(), 1u);
}

TEST_F(BoxFixture, APressInsideAwayFromTheBorderDoesNotStartADrag)
{
    // A slanted stroke gives the box room inside: -4..104 by -4..64.
    key().figures[0].segments[0].drawingStrokes[0].curves = {
        drawingtest::lineSpan(QPointF(0, 0), QPointF(100, 60))};
    d.refreshStrokeTransformBox(true);
    ASSERT_NEAR(d.strokeTransformHalfHeight, 34.0, 1e-9);
    // 14 units from the nearest edge and clear of the stroke and every handle.
    EXPECT_FALSE(d.beginStrokeTransformDrag(QPointF(80, 10), false));
    EXPECT_EQ(d.strokeTransformDragHandle, -1);
    // The right edge between its corner and its middle handle moves the box.
    EXPECT_TRUE(d.beginStrokeTransformDrag(QPointF(104, 12), false));
    EXPECT_EQ(d.strokeTransformDragHandle, 9);
    d.commitStrokeTransformDrag();
    d.clearStrokeTransform();
    EXPECT_FALSE(d.strokeTransformShown);
    EXPECT_TRUE(d.strokeTransformHandlePoints().empty());
}

// ---- edit-tool presses --------------------------------------------------------------------------

TEST_F(FreehandFixture, ADoubleClickOnAnAnchorTogglesItAndMovesNothing)
{
    const int id = putInkFigure(4, 1, 2);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    const std::vector<ThickCubic> before = inkOf(id)[0].curves;
    const int outcome = d.pressDrawingStrokeEditAtPoint(QPointF(21, 1), false, false, false, true);
    EXPECT_EQ(outcome, 2);
    const std::vector<ThickCubic> after = inkOf(id)[0].curves;
    EXPECT_TRUE(after[0].cornerP3);
    EXPECT_TRUE(after[1].cornerP0);
    EXPECT_EQ(after[0].p3, before[0].p3);
    // The anchor is found as the start of the second cubic.
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, 0);
    EXPECT_EQ(d.drawingStrokeEditTarget.cubicIndex, 1);
    EXPECT_FALSE(d.dragEnabled);
    EXPECT_EQ(undo.undos().size(), 1u);
}

// Double-clicking either end of an open chain (through the canvas's press) turns nothing: the
// ends have no smooth form, so no undo step is recorded and the scene stays unmodified.
TEST_F(FreehandFixture, ADoubleClickOnAnOpenChainsEndRecordsNothing)
{
    for (const QPointF end : {QPointF(0, 0), QPointF(40, 0)}) {
        SCOPED_TRACE(end.x());
        undo.clearAll();
        key() = Frame();
        const int id = putInkFigure(4, 1, 2);
        d.currentTool = kFreehandEditTool;
        d.selectedFigures = {id};
        d.sceneModified = false;
        const std::vector<ThickCubic> before = inkOf(id)[0].curves;
        d.handleMouseClick(end, false, false, false, false, false, false, false, false, true);
        d.handleMouseRelease(end, false, false, false, false);
        EXPECT_EQ(inkOf(id)[0].curves, before);
        EXPECT_TRUE(undo.undos().empty());
        EXPECT_FALSE(d.sceneModified);
    }
}

TEST_F(FreehandFixture, APressNearAnAnchorGrabsIt)
{
    const int id = putInkFigure(4, 1, 2);
    d.currentTool = kFreehandEditTool;
    d.selectedFigures = {id};
    EXPECT_EQ(d.pressDrawingStrokeEditAtPoint(QPointF(35, 10), false, false, false, false), 1);
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, 3);
    EXPECT_EQ(d.drawingStrokeEditTarget.cubicIndex, 1);
    EXPECT_EQ(d.activeDrawingStrokeIndex, 0);
    EXPECT_TRUE(undo.undos().empty());
}

// With one stroke of a drawing picked on the canvas, an Alt-press on the line of the other puts a
// new anchor on that line at the nearest point, as one step.
TEST_F(FreehandFixture, AnAltPressOnACurveInsertsAnAnchorThere)
{
    const int id = putInkFigure(4, 2, 1);
    key().figures[0].segments[0].drawingStrokes[1].curves[0] =
        drawingtest::lineSpan(QPointF(0, 100), QPointF(200, 100));
    d.setActiveTool(kFreehandEditTool);
    d.toolModifiersOverride = ToolModifiers{};
    d.handleMouseClick(QPointF(10, 0), false, false, false, false, false, false, false, false,
                       false);
    d.handleMouseRelease(QPointF(10, 0), false, false, false, false);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{id});
    // 3 off the line, 3/8 along it.
    d.toolModifiersOverride = ToolModifiers{false, true, false};
    d.handleMouseClick(QPointF(75, 103), false, true, false, false, false, false, false, false,
                       false);
    d.handleMouseRelease(QPointF(75, 103), false, false, false, false);
    d.toolModifiersOverride = ToolModifiers{};
    const std::vector<ThickCubic> curves = inkOf(id)[1].curves;
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_NEAR(curves[0].p3.x(), 75.0, 1e-6);
    EXPECT_NEAR(curves[0].p3.y(), 100.0, 1e-6);
    EXPECT_EQ(curves[1].p0, curves[0].p3);
    EXPECT_EQ(curves[1].p3, QPointF(200, 100));
    EXPECT_EQ(inkOf(id)[0].curves.size(), 1u);
    EXPECT_EQ(d.drawingStrokeEditTarget.strokeIndex, 1);
    EXPECT_EQ(d.drawingStrokeEditTarget.cubicIndex, 1);
    EXPECT_EQ(d.drawingStrokeEditTarget.kind, 0);
    EXPECT_EQ(undo.undos().size(), 1u);
}

} // namespace

namespace {

TEST_F(BoxFixture, APressDragAndReleaseOnTheCanvasScalesTheStrokeAsOneStep)
{
    d.toolModifiersOverride = ToolModifiers{};
    const QPointF corner = d.strokeTransformHandlePoints()[2];
    ASSERT_TRUE(
        d.handleMouseClick(corner, false, false, false, false, false, false, false, false, false));
    d.handleMouseMove(corner + QPointF(54, 0), false, false, false, false, false);
    d.handleMouseRelease(corner + QPointF(54, 0), false, false, false, false);
    // Half as wide again: x' = -4 + (x + 4) * 1.5.
    EXPECT_NEAR(span().p3.x(), -4.0 + 104.0 * 1.5, 1e-9);
    EXPECT_EQ(d.strokeTransformDragHandle, -1);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
}

// A box drag whose release does not come through the usual commit (a polyfill is selected), or
// during which play is asked for, still ends as one step, and the next drag of the edit tool
// leaves the stroke alone.
TEST_F(BoxFixture, ABoxDragEndedWithoutItsCommitIsStillOneStepAndDisarms)
{
    d.toolModifiersOverride = ToolModifiers{};
    const struct
    {
        const char* name;
        bool polyfillSelected; // picked before the press on the corner
        bool playAsked;        // the play command during the drag, before the release
    } cases[] = {{"polyfill selected", true, false}, {"play asked for", false, true}};
    const DrawingStroke original = inkOf(id)[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        undo.clearAll();
        key().figures[0].segments[0].drawingStrokes[0] = original;
        d.selectedFigures = {id};
        d.activeInkSegmentId = 1;
        d.activeDrawingStrokeIndex = 0;
        d.refreshStrokeTransformBox(true);
        d.selectedPolyfill = c.polyfillSelected ? 0 : -1;
        const QPointF corner = d.strokeTransformHandlePoints()[2];
        ASSERT_TRUE(d.handleMouseClick(corner, false, false, false, false, false, false, false,
                                       false, false));
        d.handleMouseMove(corner + QPointF(54, 0), false, false, false, false, false);
        if (c.playAsked) {
            // The run waits for the release rather than taking it.
            d.togglePlay();
            EXPECT_FALSE(d.playing);
        }
        d.handleMouseRelease(corner + QPointF(54, 0), false, false, false, false);
        // Half as wide again: x' = -4 + (x + 4) * 1.5.
        EXPECT_NEAR(span().p3.x(), -4.0 + 104.0 * 1.5, 1e-9);
        EXPECT_EQ(d.strokeTransformDragHandle, -1);
        EXPECT_EQ(undo.undos().size(), 1u);
        EXPECT_FALSE(undo.isPending());
        // A drag on empty canvas afterwards changes no stroke.
        d.handleMouseClick(QPointF(300, 300), false, false, false, false, false, false, false,
                           false, false);
        d.handleMouseMove(QPointF(340, 300), false, false, false, false, false);
        d.handleMouseRelease(QPointF(340, 300), false, false, false, false);
        EXPECT_NEAR(span().p3.x(), -4.0 + 104.0 * 1.5, 1e-9);
        EXPECT_EQ(undo.undos().size(), 1u);
    }
}

// A frame added during a box drag ends the drag on the key it started on; when that key is gone
// by then, the drag's record is dropped at once: the history holds the added frame as its one
// step, nothing waits open, and undo takes that step back.
TEST_F(BoxFixture, ABoxDragWhoseKeyIsGoneLeavesNoRecordOpen)
{
    d.toolModifiersOverride = ToolModifiers{};
    const QPointF corner = d.strokeTransformHandlePoints()[2];
    ASSERT_TRUE(
        d.handleMouseClick(corner, false, false, false, false, false, false, false, false, false));
    d.handleMouseMove(corner + QPointF(54, 0), false, false, false, false, false);
    ASSERT_TRUE(undo.isPending());
    d.newFrame(false);
    ASSERT_EQ(d.currentFrame, 1);
    ASSERT_EQ(undo.undos().size(), 1u);
    d.layers[0].frames.erase(0);
    d.handleMouseMove(corner + QPointF(60, 0), false, false, false, false, false);
    EXPECT_EQ(d.strokeTransformDragHandle, -1);
    EXPECT_FALSE(undo.isPending());
    d.handleMouseRelease(corner + QPointF(60, 0), false, false, false, false);
    EXPECT_FALSE(undo.isPending());
    ASSERT_EQ(undo.undos().size(), 1u);
    undo.undoIt();
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(undo.redos().size(), 1u);
}

TEST_F(BoxFixture, AClickOnAHandleThatMovesNothingLeavesTheSceneUnmodified)
{
    d.toolModifiersOverride = ToolModifiers{};
    d.sceneModified = false;
    const QPointF corner = d.strokeTransformHandlePoints()[2];
    ASSERT_TRUE(
        d.handleMouseClick(corner, false, false, false, false, false, false, false, false, false));
    ASSERT_EQ(d.strokeTransformDragHandle, 2);
    d.handleMouseRelease(corner, false, false, false, false);
    EXPECT_EQ(d.strokeTransformDragHandle, -1);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_NEAR(span().p3.x(), 100.0, 1e-9);
}

TEST_F(BoxFixture, UndoingABoxDragPutsTheBoxBackAroundTheStroke)
{
    d.toolModifiersOverride = ToolModifiers{};
    const QPointF corner = d.strokeTransformHandlePoints()[2];
    ASSERT_TRUE(
        d.handleMouseClick(corner, false, false, false, false, false, false, false, false, false));
    d.handleMouseMove(corner + QPointF(108, 0), false, false, false, false, false);
    d.handleMouseRelease(corner + QPointF(108, 0), false, false, false, false);
    // Twice as wide: -4..212, centred on 104.
    ASSERT_NEAR(d.strokeTransformCenter.x(), 104.0, 1e-9);
    undo.undoIt();
    ASSERT_NEAR(span().p3.x(), 100.0, 1e-9);
    // Measured again around the stroke as it now lies: -4..104.
    EXPECT_TRUE(d.strokeTransformShown);
    EXPECT_NEAR(d.strokeTransformCenter.x(), 50.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformHalfWidth, 54.0, 1e-9);
    // Redone, the stroke runs 4..204 with its thickness 4 * sqrt(2): grown by half of that and
    // by 2, the box is 100 + 2 * sqrt(2) + 2 across each half.
    undo.redo();
    EXPECT_NEAR(span().p3.x(), 204.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformCenter.x(), 104.0, 1e-9);
    EXPECT_NEAR(d.strokeTransformHalfWidth, 102.0 + 2.0 * std::sqrt(2.0), 1e-9);
}

TEST_F(FreehandFixture, AReplaceTargetNamingOnlyAFigureReplacesTheWholeFigureKeepingItsId)
{
    const int id = putInkFigure(4, 3);
    d.strokeReplaceTarget.figureId = id;
    d.buildFromPoints(freehandLine(QPointF(0, 100), QPointF(80, 100), 4), {}, QString(), -1, -1,
                      false);
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(key().figures[0].id, id);
    EXPECT_EQ(inkOf(id).size(), 1u);
    EXPECT_EQ(undo.undos().size(), 1u);
}

// The draw tool's stroke colour linked to a swatch of the project palette, as the palette panel
// does with nothing selected: the new stroke is drawn in the swatch's colour and follows an edit
// of it.
TEST_F(FreehandFixture, ALinkedToolColourLinksTheNewStrokeToTheSwatch)
{
    const QString sea =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    d.selectedFigures.clear();
    d.applyProjectLinkedSwatch(sea, LinkedColorTarget::ToolStroke);
    ASSERT_EQ(d.toolColorLinks[DrawGroup], (ColorLink{true, sea}));
    d.buildFromPoints(freehandLine(QPointF(0, 0), QPointF(60, 0), 3), {}, QString(), -1, -1, false);
    ASSERT_EQ(key().figures.size(), 1u);
    const int id = key().figures[0].id;
    EXPECT_EQ(key().figures[0].colorLink, (ColorLink{true, sea}));
    EXPECT_EQ(key().figures[0].getColor(), QColor(10, 100, 200));
    ASSERT_FALSE(inkOf(id).empty());
    EXPECT_EQ(inkOf(id)[0].colorLink, (ColorLink{true, sea}));

    const QColor red(200, 20, 20);
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));
    EXPECT_EQ(key().figures[0].getColor(), red);
    const DrawingStroke ink = inkOf(id)[0];
    EXPECT_EQ(LinkedColorResolver::resolveColor(ink.colorLink, ink.color), red);
}

} // namespace

namespace {

// ---- the order commands on a stroke the edit tool picked ----------------------------------------

// Strokes s0, s1, s2 lie at y 0, 30 and 60 whatever their order in a key's list. Orders and frame
// lists are written as words: "s1 s0 s2", "0 5".
struct StrokeOrderRow
{
    const char* name;
    const char* key0;
    const char* key5; // empty: no key 5
    int shownKey;
    int picked; // the n of the stroke sn a click of the edit tool picks
    const char* selectedFrames;
    void (Director::*command)(bool);
    const char* key0After;
    const char* key5After;
    int indexAfter; // the picked stroke's place in the shown key afterwards
    bool changed;
};

void PrintTo(const StrokeOrderRow& row, std::ostream* out)
{
    *out << row.name;
}

QStringList strokeOrderWords(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct StrokeOrderCommands : FreehandFixture, ::testing::WithParamInterface<StrokeOrderRow>
{
    QStringList orderAt(int k)
    {
        QStringList ids;
        for (const DrawingStroke& s :
             std::as_const(d.layers[0].frames.at(k).findFigure(4)->segments.front()).drawingStrokes)
            ids << s.id;
        return ids;
    }
    void putKey(int k, const char* order)
    {
        Frame frame = d.layers[0].frames.at(0);
        Segment& ink = frame.findFigureMutable(4)->segments[0];
        std::vector<DrawingStroke> strokes;
        for (const QString& id : strokeOrderWords(order))
            for (const DrawingStroke& s : std::as_const(ink).drawingStrokes)
                if (s.id == id)
                    strokes.push_back(s);
        ink.drawingStrokes = std::move(strokes);
        d.layers[0].frames[k] = frame;
    }
};

TEST_P(StrokeOrderCommands, MoveTheStrokeTheEditToolPickedInEveryTouchedKey)
{
    const StrokeOrderRow& row = GetParam();
    const bool twoKeys = *row.key5 != '\0';
    putInkFigure(4, 3);
    putKey(0, row.key0);
    if (twoKeys)
        putKey(5, row.key5);
    d.currentFrame = row.shownKey;
    d.playhead = row.shownKey;
    std::vector<int> frames;
    for (const QString& word : strokeOrderWords(row.selectedFrames))
        frames.push_back(word.toInt());
    d.selectedFrames = frames;
    d.setActiveTool(kFreehandEditTool);
    d.toolModifiersOverride = ToolModifiers{};

    // One click of the edit tool on the stroke picks it; the click keeps away from the figure's
    // location at the start of s0, where it would grab the figure.
    const QPointF onStroke(17, 30.0 * row.picked);
    d.handleMouseClick(onStroke, false, false, false, false, false, false, false, false, false);
    d.handleMouseRelease(onStroke, false, false, false, false);
    const QString pickedId = QStringLiteral("s%1").arg(row.picked);
    const QStringList shownBefore = strokeOrderWords(row.shownKey == 0 ? row.key0 : row.key5);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{4});
    ASSERT_TRUE(d.drawingStrokeEditTarget.isValid());
    ASSERT_EQ(d.drawingStrokeEditTarget.strokeIndex, shownBefore.indexOf(pickedId));
    ASSERT_EQ(d.selectedFrames, frames);
    const std::size_t steps = undo.undos().size();

    (d.*row.command)(false);
    EXPECT_EQ(orderAt(0), strokeOrderWords(row.key0After));
    if (twoKeys) {
        EXPECT_EQ(orderAt(5), strokeOrderWords(row.key5After));
    }
    EXPECT_EQ(d.activeDrawingStrokeIndex, row.indexAfter);
    EXPECT_EQ(d.drawingStrokeEditTarget.strokeIndex, row.indexAfter);
    EXPECT_EQ(undo.undos().size(), steps + (row.changed ? 1u : 0u));
    if (!row.changed)
        return;
    // One step takes every key back.
    undo.undoIt();
    EXPECT_EQ(orderAt(0), strokeOrderWords(row.key0));
    if (twoKeys) {
        EXPECT_EQ(orderAt(5), strokeOrderWords(row.key5));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EditToolPick, StrokeOrderCommands,
    ::testing::Values(
        StrokeOrderRow{"FrontTakesTheFirstToTheTop", "s0 s1 s2", "", 0, 0, "0",
                       &Director::bringFront, "s1 s2 s0", "", 2, true},
        StrokeOrderRow{"ForwardExchangesTheFirstWithTheNext", "s0 s1 s2", "", 0, 0, "0",
                       &Director::bringForward, "s1 s0 s2", "", 1, true},
        StrokeOrderRow{"BackTakesTheLastToTheBottom", "s0 s1 s2", "", 0, 2, "0",
                       &Director::sendBack, "s2 s0 s1", "", 0, true},
        StrokeOrderRow{"BackwardExchangesTheLastWithThePrevious", "s0 s1 s2", "", 0, 2, "0",
                       &Director::sendBackward, "s0 s2 s1", "", 1, true},
        StrokeOrderRow{"FrontOnTheLastChangesNothing", "s0 s1 s2", "", 0, 2, "0",
                       &Director::bringFront, "s0 s1 s2", "", 2, false},
        StrokeOrderRow{"ForwardOnTheLastChangesNothing", "s0 s1 s2", "", 0, 2, "0",
                       &Director::bringForward, "s0 s1 s2", "", 2, false},
        StrokeOrderRow{"BackOnTheFirstChangesNothing", "s0 s1 s2", "", 0, 0, "0",
                       &Director::sendBack, "s0 s1 s2", "", 0, false},
        // s0 is second in key 5, where it was picked: each key moves its own s0, and the place
        // kept is key 5's.
        StrokeOrderRow{"TwoKeysEachMoveTheirOwnCopyShownOnTheLater", "s0 s1 s2", "s1 s0 s2", 5, 0,
                       "0 5", &Director::bringForward, "s1 s0 s2", "s1 s2 s0", 2, true},
        // s0 is already first in key 0, which is shown: only key 5 moves, the place stays 0.
        StrokeOrderRow{"TwoKeysOnlyTheOneWhereItCanMoveShownOnTheFirst", "s0 s1 s2", "s1 s0 s2", 0,
                       0, "0 5", &Director::sendBack, "s0 s1 s2", "s0 s1 s2", 0, true},
        // No frame selected: the shown key alone.
        StrokeOrderRow{"NoFrameSelectedMovesItInTheShownKeyOnly", "s0 s1 s2", "s0 s1 s2", 5, 1, "",
                       &Director::bringFront, "s0 s1 s2", "s0 s2 s1", 2, true}),
    [](const ::testing::TestParamInfo<StrokeOrderRow>& info) {
        return std::string(info.param.name);
    });

} // namespace
