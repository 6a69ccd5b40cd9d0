// A person reshapes a bone with the edit tool on the shown canvas: drags its joint, its middle
// handle or a ratio handle of a circle, and takes the drag back in one undo step (Mesa's software
// renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Scene (x, y) is widget (640 + 2.6 x, 400 + 2.6 y); the points below are multiples of 5, which
// land on whole pixels.
QPoint widgetAt(QPointF scene)
{
    return QPoint(int(std::lround(640 + 2.6 * scene.x())), int(std::lround(400 + 2.6 * scene.y())));
}

Segment editDragBone(int type, QPointF location)
{
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.type = type;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

struct EditDragCase
{
    const char* name;
    int type;           // 0 line, 1 circle
    QPointF figureAt;   // the figure's root
    QPointF boneVector; // its one bone, from the root
    QPointF from;       // where the press lands
    QPointF to;         // where the release lands
    std::function<void(const Figure&, const Segment&)> check;
    bool bendy = false;
    double curve = 0.0;
};

} // namespace

class CanvasEditDrag : public CanvasDrawFixture
{};

TEST_F(CanvasEditDrag, AJointAMiddleHandleOrARatioHandleFollowsThePointerInOneUndoStep)
{
    const EditDragCase cases[] = {
        // The joint at the tip (-40, -60) goes to the pointer: the bone runs from the root
        // (-100, -60) to (-30, -20).
        {"joint",
         0,
         {-100, -60},
         {60, 0},
         {-40, -60},
         {-30, -20},
         [](const Figure&, const Segment& s) {
             EXPECT_NEAR(s.location.x(), 70.0, 1e-6);
             EXPECT_NEAR(s.location.y(), 40.0, 1e-6);
             EXPECT_NEAR(s.length, std::hypot(70.0, 40.0), 1e-6);
             EXPECT_DOUBLE_EQ(s.curve, 0.0);
         }},
        // The middle handle of the level bone from (-100, -60) to (-40, -60), lifted 20 above
        // the bone's middle height: the curve is twice that offset, and the tip stays.
        {"middle handle",
         0,
         {-100, -60},
         {60, 0},
         {-70, -60},
         {-70, -80},
         [](const Figure&, const Segment& s) {
             EXPECT_NEAR(s.curve, 40.0, 1e-6);
             EXPECT_NEAR(s.location.x(), 60.0, 1e-6);
             EXPECT_NEAR(s.location.y(), 0.0, 1e-6);
         }},
        // A circle from (40, 0) to (40, 60): its ratio handles lie 30 across from the middle
        // (40, 30). The one at (70, 30) pulled out to (85, 30) is 45 from the middle, over a
        // half length of 30.
        {"ratio handle",
         1,
         {40, 0},
         {0, 60},
         {70, 30},
         {85, 30},
         [](const Figure&, const Segment& s) {
             EXPECT_NEAR(s.ratio, 1.5, 1e-6);
             EXPECT_NEAR(s.location.x(), 0.0, 1e-6);
             EXPECT_NEAR(s.location.y(), 60.0, 1e-6);
         }},
        // A bone bent into a quarter arc: its chord (60, 0) from (-100, -60) ends the arc at
        // (2/pi) 60 (1, -1), 45 degrees above the chord, at 2 sqrt(2) / pi of its length. The
        // joint there is dragged to (-40, -60), level with the root: the arc's end points at the
        // pointer, so the chord turns 45 degrees below it, and the arc ends 2 sqrt(2) / pi 60
        // from the root; the bend stays.
        {"joint of a bent bone",
         0,
         {-100, -60},
         {60, 0},
         {-100 + 120 / std::numbers::pi, -60 - 120 / std::numbers::pi},
         {-40, -60},
         [](const Figure& f, const Segment& s) {
             const double chord = 60 / std::sqrt(2.0);
             EXPECT_NEAR(s.location.x(), chord, 1e-6);
             EXPECT_NEAR(s.location.y(), chord, 1e-6);
             EXPECT_DOUBLE_EQ(s.curve, 90.0);
             const QPointF tip = Utilities::instance().getOffset(f, s, false);
             EXPECT_NEAR(tip.x(), -100 + 2 * std::sqrt(2.0) / std::numbers::pi * 60, 1e-6);
             EXPECT_NEAR(tip.y(), -60, 1e-6);
         },
         true,
         90},
    };
    d.drawMiddleDots = true;
    for (const EditDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure;
        figure.id = 5;
        figure.location = c.figureAt;
        Segment bone = editDragBone(c.type, c.boneVector);
        bone.bendy = c.bendy;
        bone.curve = c.curve;
        figure.addSegment(bone);
        d.layers[0].frames[0].figures = {figure};
        d.activeLayer = 0;
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.setActiveTool(Viewer::kEditTool);
        d.buildRenderItems(d.layers[0].frames[0], 0, 5, false);
        d.invalidateFinalFrameCache();
        ASSERT_TRUE(paint());
        const std::size_t undosBefore = Undo::instance().undos().size();

        const QPoint from = widgetAt(c.from), to = widgetAt(c.to);
        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, from);
        for (int k = 1; k <= 8; ++k)
            QTest::mouseMove(&viewer, from + (to - from) * k / 8);
        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, to);

        ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        const Figure& edited = d.layers[0].frames[0].figures[0];
        ASSERT_EQ(edited.segments.size(), 1u);
        c.check(edited, edited.segments[0]);
        EXPECT_EQ(edited.location, c.figureAt) << "the root stays";

        // The whole drag is one step: one undo puts the bone back as it was.
        EXPECT_EQ(Undo::instance().undos().size(), undosBefore + 1);
        Undo::instance().undoIt();
        const Segment& back = d.layers[0].frames[0].figures.at(0).segments.at(0);
        EXPECT_NEAR(back.location.x(), c.boneVector.x(), 1e-9);
        EXPECT_NEAR(back.location.y(), c.boneVector.y(), 1e-9);
        EXPECT_DOUBLE_EQ(back.curve, c.curve);
        EXPECT_DOUBLE_EQ(back.ratio, 1.0);
    }
}
