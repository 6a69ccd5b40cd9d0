// Left-button drags through the Director's mouse dispatch, as the canvas sends them: what the
// release of an edit-tool segment drag leaves.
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

} // namespace
