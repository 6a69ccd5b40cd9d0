// Dragging a curve piece of a drawing stroke with the edit tool when the piece starts at a corner:
// the corner anchor stays where it is, yet the in-handle before it is still turned to sit opposite
// the piece's new out-handle, and the piece's other end follows the pointer by its share.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

ThickCubic cornerDragCubic(QPointF p0, QPointF cp1, QPointF cp2, QPointF p3)
{
    ThickCubic c;
    c.p0 = p0;
    c.cp1 = cp1;
    c.cp2 = cp2;
    c.p3 = p3;
    return c;
}

// A drawing figure at the origin (scene and stored points are the same) with one open stroke of
// three cubics through the anchors (0, 80), (60, 0), (240, 0), (300, 100). The middle piece runs
// straight along y = 0 with its handles at its thirds, so a point's parameter there is also its
// share of the piece's length, x = 60 + 180 t. Anchor 1 is a corner.
Figure cornerDragFigure()
{
    DrawingStroke stroke;
    stroke.id = QStringLiteral("corner");
    stroke.curves = {cornerDragCubic({0, 80}, {0, 40}, {30, -40}, {60, 0}),
                     cornerDragCubic({60, 0}, {120, 0}, {180, 0}, {240, 0}),
                     cornerDragCubic({240, 0}, {270, 40}, {285, 90}, {300, 100})};
    stroke.curves[0].cornerP3 = true;
    stroke.curves[1].cornerP0 = true;
    Segment ink;
    ink.id = 1;
    ink.drawingStrokes.push_back(stroke);
    Figure figure;
    figure.id = 2;
    figure.addSegment(ink);
    return figure;
}

class CurveDragNextToACorner : public ::testing::Test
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
        d->toolModifiersOverride = ToolModifiers{};
        d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame).figures = {
            cornerDragFigure()};
        Utilities::instance().setUsedFigureId(2);
        d->setActiveTool(1);
    }

    const std::vector<ThickCubic>& chain()
    {
        return d->layers[std::size_t(d->activeLayer)]
            .frames.at(d->currentFrame)
            .findFigure(2)
            ->segments[0]
            .drawingStrokes[0]
            .curves;
    }
    void press(const QPointF& p)
    {
        d->handleMouseClick(p, false, false, false, false, false, false, false, false, false);
    }
    void move(const QPointF& p) { d->handleMouseMove(p, false, false, false, false, false); }
    void release(const QPointF& p) { d->handleMouseRelease(p, false, false, false, false); }

    Director* d = nullptr;
};

void expectCornerDragPoint(const QPointF& got, const QPointF& want, const char* what)
{
    EXPECT_NEAR(got.x(), want.x(), 1e-6) << what;
    EXPECT_NEAR(got.y(), want.y(), 1e-6) << what;
}

TEST_F(CurveDragNextToACorner, TheCornerStaysAndItsInHandleTurnsOppositeTheNewOutHandle)
{
    // Picked by a click on the middle piece, then grabbed there and dragged 36 down. The press
    // lies on the nearest-point search's coarse grid, t = 7/32, x = 60 + 180 * 7/32 = 99.375, so
    // the grabbed parameter is exactly that.
    const QPointF grabbed(99.375, 0);
    press({500, 500});
    release({500, 500});
    press(grabbed);
    release(grabbed);
    ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
    press(grabbed);
    ASSERT_EQ(d->drawingStrokeEditTarget.kind, 4);
    ASSERT_EQ(d->drawingStrokeEditTarget.cubicIndex, 1);
    ASSERT_NEAR(d->drawingStrokeEditTarget.curveParameter, 7.0 / 32.0, 1e-9);
    ASSERT_NEAR(d->drawingStrokeEditTarget.arcFraction, 7.0 / 32.0, 1e-9);
    const std::size_t undos = Undo::instance().undos().size();
    move(grabbed + QPointF(0, 18));
    move(grabbed + QPointF(0, 36));
    release(grabbed + QPointF(0, 36));
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);

    // By hand, with D = (0, 36) and v = 7/32 on piece 1 (p0 (60, 0), p3 (240, 0)):
    // - anchor 1 is a corner, so the start is fixed: p0 stays (60, 0) and the out-handle is reset
    //   to p0 + 0.3 (p3 - p0) = (114, 0), with the start weight E = 1;
    // - anchor 2 is smooth: p3 += v D = (240, 7/32 * 36) = (240, 7.875), and the end weight
    //   W = 1 - v = 25/32;
    // - cp2 = p3 - (s3 - s2) = (240, 7.875) - (60, 0) = (180, 7.875), then += E D = (180, 43.875);
    // - cp1 += W D = (114, 25/32 * 36) = (114, 28.125).
    const std::vector<ThickCubic>& c = chain();
    ASSERT_EQ(c.size(), 3u);
    expectCornerDragPoint(c[1].p0, {60, 0}, "corner anchor");
    expectCornerDragPoint(c[0].p3, {60, 0}, "corner anchor, previous piece");
    expectCornerDragPoint(c[1].cp1, {114, 28.125}, "out-handle");
    expectCornerDragPoint(c[1].cp2, {180, 43.875}, "in-handle at the far end");
    expectCornerDragPoint(c[1].p3, {240, 7.875}, "far anchor");
    expectCornerDragPoint(c[2].p0, {240, 7.875}, "far anchor, next piece");
    // Re-aligned at the piece's start without the corner test: the previous piece's in-handle
    // keeps its length |(60, 0) - (30, -40)| = 50 and points away from the out-handle's
    // direction (54, 28.125), |(54, 28.125)| = sqrt(3707.015625) = 60.8853:
    // (60, 0) - (54, 28.125) * 50 / 60.8853 = (15.6543, -23.0967).
    expectCornerDragPoint(
        c[0].cp2, {60 - 54 * 50 / std::sqrt(3707.015625), -28.125 * 50 / std::sqrt(3707.015625)},
        "turned in-handle");
    // The corner did not move, so the previous piece's out-handle moved by 0.35 * 0 and stays.
    expectCornerDragPoint(c[0].cp1, {0, 40}, "previous out-handle");
    expectCornerDragPoint(c[0].p0, {0, 80}, "first anchor");
    // The next piece's out-handle (270, 40) is turned opposite cp2 about p3, along
    // (60, -36) / 69.9714 = (0.85749, -0.51450), keeping its length from the moved anchor,
    // |(30, 32.125)| = 43.9547: (277.6908, -14.7395); it follows the anchor by
    // 0.35 * (0, 7.875) = (0, 2.75625) to (277.6908, -11.9833), and is turned once more at its
    // new length |(37.6908, -19.8583)| = 42.6022: (240, 7.875) + 42.6022 * (0.85749, -0.51450).
    const QPointF out = c[2].cp1 - c[2].p0;
    EXPECT_NEAR(out.x() * -36.0 - out.y() * 60.0, 0.0, 1e-6);
    EXPECT_GT(out.x(), 0.0);
    EXPECT_NEAR(c[2].cp1.x(), 276.5311, 1e-3);
    EXPECT_NEAR(c[2].cp1.y(), -14.0437, 1e-3);
    EXPECT_TRUE(c[1].cornerP0);
    EXPECT_TRUE(c[0].cornerP3);
}

} // namespace
