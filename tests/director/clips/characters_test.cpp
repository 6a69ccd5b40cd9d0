// Moving and turning all content of a frame, and the part offset that the history writes back.
#include "director/character_scene.h"

#include "director/director_snapshot.h"

#include <cmath>

namespace {

using vkchar::CharacterTest;
using vkchar::inkRectFigure;

// The turns are given in radians; a text's rotation is kept in degrees, where this is 90.
constexpr double kQuarterTurn = M_PI / 2.0;

// Indexes without checks: the figure needs a segment with a stroke that has a curve. For
// inkRectFigure this is the rectangle's top left corner, in the coordinates the ink is stored in.
QPointF strokeStart(const Figure& figure)
{
    return figure.segments[0].drawingStrokes[0].curves[0].p0;
}

} // namespace

TEST_F(CharacterTest, MovingFrameContentBelowTheThresholdChangesAndRebuildsNothing)
{
    d.layers[0].frames[0].figures.push_back(inkRectFigure(5, QRectF(0, 0, 20, 20), {3, 4}));
    const Frame before = d.layers[0].frames[0];
    // Emptied after the setup, so that what the list holds later comes from the move alone.
    rig.viewer.calls.clear();
    d.translateFrameContent(d.layers[0].frames[0], QPointF(1e-13, -1e-13), true);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    EXPECT_EQ(figure.location, QPointF(3, 4));
    EXPECT_EQ(strokeStart(figure), QPointF(0, 0));
    // A rebuild of the figure would drop its canvas caches.
    EXPECT_TRUE(rig.viewer.calls.isEmpty()) << rig.viewer.calls.join(", ").toStdString();
    EXPECT_EQ(before.figures[0].location, figure.location);
}

// The ink is stored in scene coordinates next to the figure's location, so both take the shift of
// (0, 5): figure 6 goes from (-1, 0) to (-1, 5) and its ink from (-10, 2) to (-10, 7). Moving only
// one would pull the drawing off its figure.
TEST_F(CharacterTest, MovingFrameContentMovesFiguresAndTheirStrokes)
{
    Frame& frame = d.layers[0].frames[0];
    frame.figures.push_back(inkRectFigure(5, QRectF(0, 0, 20, 20), {3, 4}));
    frame.figures.push_back(inkRectFigure(6, QRectF(-10, 2, 8, 8), {-1, 0}));
    d.translateFrameContent(frame, QPointF(0, 5), false);
    EXPECT_EQ(frame.figures[0].location, QPointF(3, 9));
    EXPECT_EQ(strokeStart(frame.figures[0]), QPointF(0, 5));
    EXPECT_EQ(frame.figures[1].location, QPointF(-1, 5));
    EXPECT_EQ(strokeStart(frame.figures[1]), QPointF(-10, 7));
}

TEST_F(CharacterTest, TurningFrameContentTurnsRootsAndTheirChildren)
{
    Figure figure;
    figure.id = 7;
    Segment root;
    root.id = 1;
    root.setLocation(QPointF(10, 0));
    root.setLengthAndAngle();
    Segment child;
    child.id = 2;
    child.parent = 1;
    child.setLocation(QPointF(0, 4));
    child.setLengthAndAngle();
    figure.addSegment(root);
    figure.addSegment(child);
    Frame& frame = d.layers[0].frames[0];
    frame.figures.push_back(figure);
    // The child points along positive y, at pi / 2, and is at pi after the turn. The test expects
    // the plain sum, so an angle wrapped to -pi would fail.
    const double childAngle = std::atan2(4.0, 0.0);

    d.rotateFrameContentAroundPoint(frame, QPointF(0, 0), kQuarterTurn);
    const Figure& turned = frame.figures[0];
    // The root's end goes from (10, 0) to (0, 10). The tolerance is needed because the cosine of
    // M_PI / 2 is not exactly zero in floating point.
    EXPECT_NEAR(turned.segments[0].location.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.segments[0].location.y(), 10.0, 1e-9);
    EXPECT_NEAR(turned.segments[0].angle, kQuarterTurn, 1e-9);
    EXPECT_NEAR(turned.segments[1].angle, childAngle + kQuarterTurn, 1e-9);
    // The child's end turned with it: (0, 4) becomes (-4, 0).
    EXPECT_NEAR(turned.segments[1].location.x(), -4.0, 1e-9);
    EXPECT_NEAR(turned.segments[1].location.y(), 0.0, 1e-9);
}

// A quarter turn about (0, 0) takes (x, y) to (-y, x): the ink drawn in the scene and the
// figure's fill outline turn with the figure.
TEST_F(CharacterTest, TurningFrameContentTurnsItsInkAndFillOutline)
{
    Figure figure = inkRectFigure(5, QRectF(10, 0, 20, 10), {10, 0});
    QPainterPath outline;
    outline.addRect(QRectF(10, 0, 20, 10));
    figure.fillPath = outline;
    Frame& frame = d.layers[0].frames[0];
    frame.figures.push_back(figure);

    d.rotateFrameContentAroundPoint(frame, QPointF(0, 0), kQuarterTurn);
    const Figure& turned = frame.figures[0];
    EXPECT_NEAR(turned.location.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.location.y(), 10.0, 1e-9);
    // The curve runs across the rectangle: p0 goes from (10, 0) to (0, 10) and p3 from (30, 10) to
    // (-10, 30).
    const ThickCubic& curve = turned.segments[0].drawingStrokes[0].curves[0];
    EXPECT_NEAR(curve.p0.x(), 0.0, 1e-9);
    EXPECT_NEAR(curve.p0.y(), 10.0, 1e-9);
    EXPECT_NEAR(curve.p3.x(), -10.0, 1e-9);
    EXPECT_NEAR(curve.p3.y(), 30.0, 1e-9);
    // The outline spans x 10 to 30 and y 0 to 10, so after the turn it spans x -10 to 0 and y 10
    // to 30: the 20 by 10 box is now 10 by 20.
    const QRectF box = turned.fillPath.boundingRect();
    EXPECT_NEAR(box.left(), -10.0, 1e-9);
    EXPECT_NEAR(box.top(), 10.0, 1e-9);
    EXPECT_NEAR(box.width(), 10.0, 1e-9);
    EXPECT_NEAR(box.height(), 20.0, 1e-9);
}

// This figure has no segment to turn, so its own rotation takes the turn: 10 + 90 = 100 degrees.
// Its location is 10 right of the point (5, 5) and ends 10 below it, at (5, 15).
TEST_F(CharacterTest, TurningATextFigureTurnsItsRotationAndMovesItAboutThePoint)
{
    Figure text;
    text.id = 8;
    text.text = QStringLiteral("Hi");
    text.rotation = 10.0;
    text.setLocation(QPointF(15, 5));
    Frame& frame = d.layers[0].frames[0];
    frame.figures.push_back(text);

    d.rotateFrameContentAroundPoint(frame, QPointF(5, 5), kQuarterTurn);
    EXPECT_NEAR(frame.figures[0].rotation, 100.0, 1e-6);
    EXPECT_NEAR(frame.figures[0].location.x(), 5.0, 1e-9);
    EXPECT_NEAR(frame.figures[0].location.y(), 15.0, 1e-9);

    d.rotateFrameContentAroundPoint(frame, QPointF(5, 5), 1e-13);
    EXPECT_NEAR(frame.figures[0].rotation, 100.0, 1e-9);
}

TEST_F(CharacterTest, PartOffsetUndoesAndRedoesThroughTheHistory)
{
    d.groups.push_back(vkchar::clipWith(3, {inkRectFigure(1, QRectF(-5, -5, 10, 10))}));
    addCharacter({vkchar::partFor(3, QPointF(1, 2))});
    d.characterWorkspaceActive = true;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.setCharacterPartOffset(0, QPointF(40, 50));
    // The frame is the same before and after, so what the entry changes is the part's offset, from
    // (1, 2) to (40, 50).
    undo.addChangedFramesUndo({0}, {d.layers[0].frames[0]}, {d.layers[0].frames[0]}, 0, 0,
                              QPointF(1, 2), QPointF(40, 50));
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    EXPECT_EQ(active().parts[0].offset, QPointF(40, 50));
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// An offset that differs from the stored one only by rounding (a relative 1e-13, far above
// 1e-12 in scene units at a thousand) is the same offset: nothing is marked modified.
TEST_F(CharacterTest, APartOffsetEqualUpToRoundingChangesNothing)
{
    d.groups.push_back(vkchar::clipWith(3, {inkRectFigure(1, QRectF(-5, -5, 10, 10))}));
    addCharacter({vkchar::partFor(3, QPointF(1000.0, -2000.0))});
    d.sceneModified = false;
    d.setCharacterPartOffset(0, QPointF(1000.0 + 1e-10, -2000.0 - 2e-10));
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(active().parts[0].offset, QPointF(1000.0, -2000.0));
    // A real move still counts, and so does one off a zero coordinate by more than 1e-12.
    d.setCharacterPartOffset(0, QPointF(1000.5, -2000.0));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(active().parts[0].offset, QPointF(1000.5, -2000.0));
    d.setCharacterPartOffset(0, QPointF(0.0, 0.0));
    // The move to zero marks the scene itself, so the flag is cleared once more. At zero there is
    // no size to measure a rounding error against, and 1e-11 counts as a move although 1e-10 at a
    // thousand did not.
    d.sceneModified = false;
    d.setCharacterPartOffset(0, QPointF(1e-11, 0.0));
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(CharacterTest, ClipFitAndDefaultHandlesUndoAndRedoThroughTheHistory)
{
    d.groups.push_back(vkchar::clipWith(3, {inkRectFigure(1, QRectF(-5, -5, 10, 10))}));
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.setClipFit(3, 30.0, 20.0, QPointF(4, 6));
    d.setClipDefaultHandles(3, QPointF(0.2, 0.3), QPointF(0.8, 0.9));
    // One entry covers both setters: first the old and new handles, then the old and new fit. The
    // old values have to be what the clip held, 10 by 10 at (0, 0) with handles (0.5, 0) and (0.5,
    // 1), or the undo would not give back the state before.
    undo.addClipDefaultHandlesUndo(3, QPointF(0.5, 0), QPointF(0.5, 1), QPointF(0.2, 0.3),
                                   QPointF(0.8, 0.9), 10.0, 10.0, QPointF(0, 0), 30.0, 20.0,
                                   QPointF(4, 6));
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(clip(3).length, 10.0);
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    EXPECT_EQ(clip(3).handleStart, QPointF(0.2, 0.3));
}

// The first two calls pass the values the clip already holds, so they count as no change. Moving
// the start handle from 0.0 to 0.1 in y does count.
TEST_F(CharacterTest, StoredHandlesAndFitSetAgainDoNotMarkTheSceneModified)
{
    d.groups.push_back(vkchar::clipWith(3, {}));
    d.setClipDefaultHandles(3, QPointF(0.5, 0.0), QPointF(0.5, 1.0));
    d.setClipFit(3, 10.0, 10.0, QPointF(0, 0));
    EXPECT_FALSE(d.sceneModified);
    d.setClipDefaultHandles(3, QPointF(0.5, 0.1), QPointF(0.5, 1.0));
    EXPECT_TRUE(d.sceneModified);
}

// Ink kept in scene space turns about the point with the figure, and the canvas is told to drop
// the figure's stroke cache; ink kept in its bone's own space is left to follow the bone.
TEST_F(CharacterTest, TurningFrameContentTurnsSceneInkAndLeavesLocalInkToItsBone)
{
    Frame& frame = d.layers[0].frames[0];
    frame.figures.push_back(inkRectFigure(5, QRectF(10, 0, 10, 10)));
    // An ink rectangle like that of figure 5, but kept in the bone's space, with a rest box equal
    // to the rectangle.
    Figure local = inkRectFigure(6, QRectF(10, 0, 10, 10));
    local.segments[0].inkLocalSpace = true;
    local.segments[0].inkRestBounds = QRectF(10, 0, 10, 10);
    frame.figures.push_back(local);
    rig.viewer.calls.clear();

    d.rotateFrameContentAroundPoint(frame, QPointF(0, 0), kQuarterTurn);
    // A quarter turn takes (x, y) to (-y, x): (10, 0) to (0, 10) and (20, 10) to (-10, 20).
    const ThickCubic& turned = frame.figures[0].segments[0].drawingStrokes[0].curves[0];
    EXPECT_NEAR(turned.p0.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.p0.y(), 10.0, 1e-9);
    EXPECT_NEAR(turned.p3.x(), -10.0, 1e-9);
    EXPECT_NEAR(turned.p3.y(), 20.0, 1e-9);
    EXPECT_TRUE(rig.viewer.calls.contains(QStringLiteral("invalidateStrokeGlCache:5")))
        << rig.viewer.calls.join(", ").toStdString();

    // The stored coordinates stay as they are: the bone itself turns and carries the ink with it.
    // Turning the ink as well would turn it twice.
    const ThickCubic& kept = frame.figures[1].segments[0].drawingStrokes[0].curves[0];
    EXPECT_EQ(kept.p0, QPointF(10, 0));
    EXPECT_EQ(kept.p3, QPointF(20, 10));
}
