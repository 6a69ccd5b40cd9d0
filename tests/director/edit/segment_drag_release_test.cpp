// Left-button drags through the Director's mouse dispatch, as the canvas sends them: what the
// release of an edit-tool segment drag leaves, the whole-figure move's step throttle, the rubber
// band, a handle whose corner Alt breaks mid-drag, and several figures moved together.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include "director/director_test_scene.h"

#include "common/test_support.h"
#include "geometry/geometry_test_figures.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// Sets a world-ink segment's spine handles on two scene points, as fractions of the ink's bounds.
void sdrPlaceHandles(const Figure& figure, Segment& segment, const QPointF& start,
                     const QPointF& end)
{
    const QRectF box = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    const auto fraction = [&](const QPointF& p) {
        return QPointF((p.x() - box.left()) / box.width(), (p.y() - box.top()) / box.height());
    };
    segment.imageStartPoint = fraction(start);
    segment.imageEndPoint = fraction(end);
}

// The arm of four 40-unit bones from (100, 100), tips at x = 140, 180, 220, 260, with world ink
// on bone `inked`: a line 10 units in from each end of the bone, its handles on the bone's ends.
Figure sdrInkedArm(int inked)
{
    Figure arm = vktest::armFigure(1, QPointF(100.0, 100.0));
    Segment& bone = arm.segments[std::size_t(inked - 1)];
    const double root = 100.0 + 40.0 * (inked - 1);
    bone.drawingStrokes.push_back(geomtest::lineStroke({root + 10.0, 100.0}, {root + 30.0, 100.0}));
    sdrPlaceHandles(arm, bone, {root, 100.0}, {root + 40.0, 100.0});
    return arm;
}

// A rubber upper arm from (10, 100) up to (10, 50) and a forearm on to (50, 50) whose world ink,
// (10, 50) to (30, 50), is bent along the chain; its handles lie on the forearm's ends.
Figure sdrRubberArm()
{
    Segment upper = geomtest::bone(1, -1, {0.0, -50.0});
    upper.rubber = true;
    Figure arm = geomtest::figureWith({upper, geomtest::bone(2, 1, {40.0, 0.0})}, {10.0, 100.0});
    Segment& forearm = arm.segments[1];
    forearm.drawingStrokes.push_back(geomtest::lineStroke({10.0, 50.0}, {30.0, 50.0}));
    sdrPlaceHandles(arm, forearm, {10.0, 50.0}, {50.0, 50.0});
    return arm;
}

// A drawing at the origin holding one filled square from `corner`, `size` on a side.
Figure sdrSquareDrawing(int id, const QPointF& corner, double size)
{
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    DrawingStroke square;
    const QPointF c[4] = {corner, corner + QPointF(size, 0.0), corner + QPointF(size, size),
                          corner + QPointF(0.0, size)};
    for (int i = 0; i < 4; ++i) {
        ThickCubic span;
        span.p0 = c[i];
        span.p3 = c[(i + 1) % 4];
        span.cp1 = span.p0 + (span.p3 - span.p0) / 3.0;
        span.cp2 = span.p0 + (span.p3 - span.p0) * 2.0 / 3.0;
        square.curves.push_back(span);
    }
    square.filled = true;
    square.closed = true;
    ink.drawingStrokes.push_back(square);
    figure.addSegment(ink);
    return figure;
}

class SegmentDragRelease : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        d->setActiveTool(0);
        d->toolModifiersOverride = ToolModifiers{};
    }

    Frame& frame() { return d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame); }
    void setFigures(const std::vector<Figure>& figures)
    {
        frame().figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
    }
    const Figure& figure(int id) { return *frame().findFigure(id); }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    void press(const QPointF& p)
    {
        d->handleMouseClick(p, false, false, false, false, false, false, false, false, false);
    }
    void move(const QPointF& p) { d->handleMouseMove(p, false, false, false, false, false); }
    void release(const QPointF& p) { d->handleMouseRelease(p, false, false, false, false); }
    // Press, a few steps 20 ms apart along the straight line, release.
    void drag(const QPointF& from, const QPointF& to)
    {
        press(from);
        for (int step = 1; step <= 4; ++step) {
            vktest::clock().advance(20);
            move(from + (to - from) * (step / 4.0));
        }
        release(to);
    }

    Director* d = nullptr;
};

// The edit tool drags a bone's tip; the release fits the drawing's bones to their ink again when
// the drag changed the bone's length.
TEST_F(SegmentDragRelease, ALengthenedBoneRefitsTheInkedBonesOfItsDrawing)
{
    const struct
    {
        const char* name;
        Figure figure;
        QPointF from, to;
        std::map<int, QPointF> bones; // expected location vectors by segment id
    } cases[] = {
        // Bone 2 grows from 40 to 60 along its line. Its children do not turn, and bone 3's ink,
        // in scene space, stays at x 190 to 210 with its end handle at (220, 100): bone 3 now
        // starts at the pointer, (200, 100), and is fitted to end at that handle.
        {"a bone below the lengthened one",
         sdrInkedArm(3),
         {180.0, 100.0},
         {200.0, 100.0},
         {{2, {60.0, 0.0}}, {3, {20.0, 0.0}}, {4, {40.0, 0.0}}}},
        // The dragged bone's own ink is stretched onto its new tip while it is dragged: fitted
        // again, the bone keeps the tip at the pointer. Bone 3 turns with it, by the bone's turn,
        // keeping its 40 units.
        {"the lengthened bone's own ink",
         sdrInkedArm(2),
         {180.0, 100.0},
         {200.0, 120.0},
         {{2, {60.0, 20.0}}, {3, QPointF(60.0, 20.0) * (40.0 / std::hypot(60.0, 20.0))}}},
        // Rubber ink keeps its rest frame in its handles, whatever the bone does: the forearm
        // keeps the length the drag gave it.
        {"a bone whose ink is bent along a rubber chain",
         sdrRubberArm(),
         {50.0, 50.0},
         {70.0, 50.0},
         {{1, {0.0, -50.0}}, {2, {60.0, 0.0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Undo::resetInstance();
        d->setActiveTool(1);
        setFigures({c.figure});
        d->selectedFigures.clear();
        drag(c.from, c.to);
        ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
        for (const auto& [id, location] : c.bones) {
            const Segment& bone = figure(1).getSegment(id);
            EXPECT_NEAR(bone.location.x(), location.x(), 1e-6) << "bone " << id;
            EXPECT_NEAR(bone.location.y(), location.y(), 1e-6) << "bone " << id;
            EXPECT_NEAR(bone.length, std::hypot(location.x(), location.y()), 1e-6) << id;
        }
        // The fit belongs to the drag's one step.
        EXPECT_EQ(undoCount(), 1u);
        Undo::instance().undoIt();
        for (const Segment& bone : c.figure.segments) {
            EXPECT_NEAR(figure(1).getSegment(bone.id).location.x(), bone.location.x(), 1e-9);
            EXPECT_NEAR(figure(1).getSegment(bone.id).location.y(), bone.location.y(), 1e-9);
        }
    }
}

// A whole figure moves without a start threshold; a step within 15 ms of the last one taken and
// less than a unit from it is dropped. The arm is grabbed by its root at its location, so the
// location follows the pointer of every step taken.
TEST_F(SegmentDragRelease, AWholeFigureMoveDropsOnlyStepsNearTheLastInTimeAndPlace)
{
    setFigures({vktest::armFigure(1, QPointF(100.0, 100.0))});
    vktest::clock().advance(1000);
    const struct
    {
        const char* name;
        qint64 waitMs;
        double pointerX;
        double locationX;
    } steps[] = {
        {"the first move, half a unit at once", 0, 100.5, 100.5},
        {"half a unit on after 5 ms", 5, 101.0, 100.5},
        {"1.5 units from the last taken, 10 ms after it", 5, 102.0, 102.0},
        {"half a unit on after 16 ms", 16, 102.5, 102.5},
        {"0.4 units on at once", 0, 102.9, 102.5},
    };
    press({100.0, 100.0});
    ASSERT_EQ(d->selectedSegment, -1);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        vktest::clock().advance(s.waitMs);
        move({s.pointerX, 100.0});
        EXPECT_DOUBLE_EQ(figure(1).location.x(), s.locationX);
    }
    release({102.9, 100.0});
    EXPECT_DOUBLE_EQ(figure(1).location.x(), 102.5);
    // The next press starts afresh: its first move is taken, though it comes at once and half a
    // unit from the last step the previous drag took.
    press({102.5, 100.0});
    move({103.0, 100.0});
    EXPECT_DOUBLE_EQ(figure(1).location.x(), 103.0);
    release({103.0, 100.0});
    EXPECT_EQ(undoCount(), 2u);
}

// A drag that starts on empty canvas selects the figures whose location it spans, except with
// the edit tool picking drawings only.
TEST_F(SegmentDragRelease, TheEditToolsRubberBandSelectsNothingWhenItPicksDrawingsOnly)
{
    Figure lower = vktest::armFigure(2, QPointF(100.0, 300.0));
    setFigures({vktest::armFigure(1, QPointF(100.0, 100.0)), lower});
    d->setActiveTool(1);
    const struct
    {
        const char* name;
        int mode;
        std::vector<int> selected;
    } cases[] = {
        {"all", 0, {1, 2}},
        {"segments", 1, {1, 2}},
        {"drawings", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d->topBarEditSelectionModeChanged(c.mode);
        press({400.0, 400.0});
        release({400.0, 400.0});
        ASSERT_TRUE(d->selectedFigures.empty());
        // From below right of both locations to above left of them.
        drag({150.0, 350.0}, {50.0, 50.0});
        EXPECT_EQ(d->selectedFigures, c.selected);
    }
    EXPECT_EQ(undoCount(), 0u);
}

// Alt pressed while a handle of a smooth anchor is dragged breaks the corner there, once; let go
// again, the handles stay apart. The anchor (100, 40) of the square from (40, 40), 60 on a side,
// has its out-handle at (100, 60) and its in-handle at (80, 40), 20 units from it.
TEST_F(SegmentDragRelease, AltDuringAHandleDragBreaksTheCornerForTheRestOfTheDrag)
{
    setFigures({sdrSquareDrawing(2, {40.0, 40.0}, 60.0)});
    d->setActiveTool(1);
    const auto curves = [&] { return figure(2).segments[0].drawingStrokes[0].curves; };
    // A click inside selects the drawing, one on the anchor picks it, then its handle is pressed.
    for (const QPointF& at : {QPointF(70.0, 70.0), QPointF(100.0, 40.0)}) {
        press(at);
        release(at);
    }
    press({100.0, 60.0});
    ASSERT_EQ(d->drawingStrokeEditTarget.kind == 1 || d->drawingStrokeEditTarget.kind == 2, true);
    vktest::clock().advance(20);
    move({110.0, 60.0});
    // Still smooth: the in-handle turns opposite the out-handle, (10, 20) from the anchor, and
    // keeps its 20 units.
    const QPointF opposite = QPointF(100.0, 40.0) - QPointF(10.0, 20.0) * (20.0 / std::sqrt(500.0));
    EXPECT_NEAR(curves()[0].cp2.x(), opposite.x(), 1e-9);
    EXPECT_NEAR(curves()[0].cp2.y(), opposite.y(), 1e-9);
    EXPECT_FALSE(curves()[0].cornerP3 || curves()[1].cornerP0);

    d->toolModifiersOverride = ToolModifiers{.alt = true};
    vktest::clock().advance(20);
    move({120.0, 60.0});
    d->toolModifiersOverride = ToolModifiers{};
    vktest::clock().advance(20);
    move({130.0, 60.0});
    release({130.0, 60.0});
    EXPECT_TRUE(curves()[0].cornerP3 || curves()[1].cornerP0);
    EXPECT_EQ(curves()[1].cp1, QPointF(130.0, 60.0));
    // The in-handle stayed where the break found it.
    EXPECT_NEAR(curves()[0].cp2.x(), opposite.x(), 1e-9);
    EXPECT_NEAR(curves()[0].cp2.y(), opposite.y(), 1e-9);
    EXPECT_EQ(curves()[1].p0, QPointF(100.0, 40.0));

    EXPECT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(curves()[1].cp1, QPointF(100.0, 60.0));
    EXPECT_EQ(curves()[0].cp2, QPointF(80.0, 40.0));
    EXPECT_FALSE(curves()[0].cornerP3 || curves()[1].cornerP0);
}

// Two arms picked with the rubber band move together when one is dragged by its root; a third
// figure hanging on the first arm's last tip, (260, 100), goes with it though it is not selected.
TEST_F(SegmentDragRelease, SeveralFiguresMoveTogetherAndWhatHangsOnThemFollows)
{
    Figure hanging = vktest::armFigure(3, QPointF(260.0, 100.0), 1);
    hanging.attachedFigure = 1;
    hanging.attachedSegment = 4;
    setFigures({vktest::armFigure(1, QPointF(100.0, 100.0)),
                vktest::armFigure(2, QPointF(100.0, 300.0)), hanging});
    drag({50.0, 50.0}, {150.0, 350.0});
    ASSERT_EQ(d->selectedFigures, (std::vector<int>{1, 2}));

    drag({100.0, 300.0}, {110.0, 320.0});
    EXPECT_EQ(figure(2).location, QPointF(110.0, 320.0));
    EXPECT_EQ(figure(1).location, QPointF(110.0, 120.0));
    EXPECT_EQ(figure(3).location, QPointF(270.0, 120.0));
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{1, 2}));
    EXPECT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(figure(3).location, QPointF(260.0, 100.0));
}

} // namespace
