// The edit tool on ink drawn along a bent rubber limb: an anchor is taken where the ink is drawn
// and lands under the pointer.
#include "director/ink_scene_fixture.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_stroke_space_map.h"
#include "tool_test_fixture.h"

namespace {

class BentInkAnchorDrag : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A line 4 beside the spine of a limb bent a quarter turn, clear of its root and tip
        // joints, which a press would take first.
        setFigures({vktest::bentRubberInkFigure(
            1, {drawingtest::lineStroke(QPointF(14.0, 20.0), QPointF(14.0, 80.0), "line")})});
        d->setActiveTool(1);
    }
    QPointF drawnAt(const QPointF& storage)
    {
        return drawingStrokeStorageToScene(*frame().findFigure(1), 1, storage);
    }
    const DrawingStroke& line() { return frame().findFigure(1)->segments[0].drawingStrokes[0]; }
};

// The line's end anchor, at rest (14, 80), is drawn at (45.2, 56.7) on the arc of radius
// 200 / pi - 4. Dragged to where the limb draws the rest point (18, 70), (38.4, 49.6), that is
// where the anchor lands, while the other anchor stays drawn where it was.
TEST_F(BentInkAnchorDrag, AnAnchorDraggedAlongTheBentLimbLandsUnderThePointer)
{
    const QPointF tip = vktest::bentRubberScenePoint(QPointF(14.0, 80.0));
    ASSERT_NEAR(tip.x(), 45.23, 0.01);
    ASSERT_NEAR(tip.y(), 56.74, 0.01);
    const QPointF target = vktest::bentRubberScenePoint(QPointF(18.0, 70.0));
    const QPointF startDrawn = vktest::bentRubberScenePoint(QPointF(14.0, 20.0));
    click(vktest::bentRubberScenePoint(QPointF(14.0, 50.0))); // picks the drawing
    press(tip);
    ASSERT_TRUE(d->drawingStrokeEditTarget.isValid());
    EXPECT_EQ(d->drawingStrokeEditTarget.kind, 3); // the end anchor
    const std::size_t before = undoCount();
    move((tip + target) / 2.0);
    move(target);
    release(target);
    ASSERT_EQ(line().curves.size(), 1u);
    const QPointF end = drawnAt(line().curves.back().p3);
    EXPECT_NEAR(end.x(), target.x(), 0.05);
    EXPECT_NEAR(end.y(), target.y(), 0.05);
    const QPointF start = drawnAt(line().curves.front().p0);
    EXPECT_NEAR(start.x(), startDrawn.x(), 0.05);
    EXPECT_NEAR(start.y(), startDrawn.y(), 0.05);
    EXPECT_EQ(undoCount(), before + 1);
}

} // namespace
