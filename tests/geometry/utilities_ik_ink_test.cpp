#include "fake_utilities_scene.h"

#include "common/test_support.h"

#include "geometry/drawing_spine.h"
#include "geometry/geometry_test_figures.h"

#include <cmath>

namespace {

using geomtest::lineStroke;

using IkInk = UtilitiesSceneTest;

// A figure at (0, 0) with a world-ink root segment 1 (its ink along the bone, from (0, 0) to
// (0, 40), the end handle at the bottom centre of the ink), and a local-ink segment 2.
Figure inkFigure()
{
    Figure f;
    f.id = 1;
    Segment world;
    world.id = 1;
    world.location = {0, 40};
    world.setLengthAndAngle();
    world.drawingStrokes.push_back(lineStroke({-2, 0}, {2, 40}));
    f.addSegment(world);
    Segment local;
    local.id = 2;
    local.parent = 1;
    local.location = {0, 20};
    local.setLengthAndAngle();
    local.inkLocalSpace = true;
    local.inkRestBounds = QRectF(0, 0, 10, 20);
    local.drawingStrokes.push_back(lineStroke({1, 1}, {9, 19}));
    f.addSegment(local);
    // As in a scene: each drawing bone ends on its ink's end handle.
    syncDrawingFigureSpineSegment(f, &Utilities::instance());
    return f;
}

QPointF turnedQuarter(const QPointF& p)
{
    return QPointF(-p.y(), p.x());
}

TEST_F(IkInk, MovingOnlyTheRootTranslatesWorldInk)
{
    Figure f = inkFigure();
    f.drawingStrokePathValid = true;
    const QPointF before = f.location;
    const auto ends = utilities().snapshotDrawingSpineEnds(f);
    ASSERT_EQ(ends.size(), 2);
    const ThickCubic old = f.segments[0].drawingStrokes[0].curves[0];
    const QPointF localBefore = f.segments[1].drawingStrokes[0].curves[0].p0;
    f.location += QPointF(5, -3);
    utilities().syncDrawingInkAfterIk(f, before, ends);
    expectNear(f.segments[0].drawingStrokes[0].curves[0].p0, old.p0 + QPointF(5, -3), 1e-9);
    expectNear(f.segments[0].drawingStrokes[0].curves[0].p3, old.p3 + QPointF(5, -3), 1e-9);
    // Local ink lives in rest space and is left alone.
    EXPECT_EQ(f.segments[1].drawingStrokes[0].curves[0].p0, localBefore);
    // The caches go once, the figure's and the scene's together.
    EXPECT_FALSE(f.drawingStrokePathValid);
    EXPECT_EQ(scene.inkInvalidations, 1);
}

TEST_F(IkInk, TurningABoneReAimsItsWorldInk)
{
    Figure f = inkFigure();
    f.drawingStrokePathValid = true;
    const auto ends = utilities().snapshotDrawingSpineEnds(f);
    // The bone turns a quarter turn: its ink turns with it about the root.
    const ThickCubic old = f.segments[0].drawingStrokes[0].curves[0];
    f.segments[0].location = turnedQuarter(f.segments[0].location);
    f.segments[0].setLengthAndAngle();
    utilities().syncDrawingInkAfterIk(f, f.location, ends);
    const ThickCubic& c = f.segments[0].drawingStrokes[0].curves[0];
    expectNear(c.p0, turnedQuarter(old.p0), 1e-9);
    expectNear(c.p3, turnedQuarter(old.p3), 1e-9);
    EXPECT_FALSE(f.drawingStrokePathValid);
}

// Only the local-ink bone turns: its ink follows its spine by itself, so it is left in rest space,
// but the figure's drawn ink is stale and its caches go.
TEST_F(IkInk, TurningALocalInkBoneDropsTheCachesAndLeavesItsInk)
{
    Figure f = inkFigure();
    f.drawingStrokePathValid = true;
    const auto ends = utilities().snapshotDrawingSpineEnds(f);
    const ThickCubic world = f.segments[0].drawingStrokes[0].curves[0];
    const ThickCubic local = f.segments[1].drawingStrokes[0].curves[0];
    f.segments[1].location = turnedQuarter(f.segments[1].location);
    f.segments[1].setLengthAndAngle();
    utilities().syncDrawingInkAfterIk(f, f.location, ends);
    EXPECT_FALSE(f.drawingStrokePathValid);
    EXPECT_EQ(scene.inkInvalidations, 1);
    EXPECT_EQ(f.segments[0].drawingStrokes[0].curves[0].p0, world.p0);
    EXPECT_EQ(f.segments[0].drawingStrokes[0].curves[0].p3, world.p3);
    EXPECT_EQ(f.segments[1].drawingStrokes[0].curves[0].p0, local.p0);
    EXPECT_EQ(f.segments[1].drawingStrokes[0].curves[0].p3, local.p3);
}

TEST_F(IkInk, NothingChangedLeavesTheCachesAlone)
{
    Figure f = inkFigure();
    f.drawingStrokePathValid = true;
    const auto ends = utilities().snapshotDrawingSpineEnds(f);
    utilities().syncDrawingInkAfterIk(f, f.location, ends);
    EXPECT_TRUE(f.drawingStrokePathValid);
    EXPECT_EQ(scene.inkInvalidations, 0);

    // A figure without ink: the sync does nothing even when the figure moved.
    Figure bare = makeFigure(2);
    addSegment(bare, 1, -1, {10, 0});
    bare.drawingStrokePathValid = true;
    const auto none = utilities().snapshotDrawingSpineEnds(bare);
    EXPECT_TRUE(none.isEmpty());
    bare.location = {50, 50};
    utilities().syncDrawingInkAfterIk(bare, {0, 0}, none);
    EXPECT_TRUE(bare.drawingStrokePathValid);
}

} // namespace
