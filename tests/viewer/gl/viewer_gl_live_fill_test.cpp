// A filled stroke being drawn on the shown canvas: before the pen lifts, the area the stroke has
// closed round already shows in the fill colour, and nothing of it outside the loop.
#include "canvas_draw_fixture.h"

#include "common/test_support.h"
#include "model/gradient.h"

#include <cmath>
#include <numbers>

class LiveFillOnCanvas : public CanvasDrawFixture
{};

TEST_F(LiveFillOnCanvas, AFilledStrokeShowsItsFillWhileItIsDrawn)
{
    d.setActiveTool(Viewer::kDrawTool);
    d.activeProfile().brush.filled = true;
    d.activeProfile().ink.stabilization = 0; // the preview keeps up with the pen
    d.activeProfile().brush.fillGradient = GradientData::solid(QColor(30, 200, 40));
    const auto green = [](const QColor& c) {
        return c.green() > 160 && c.red() < 90 && c.blue() < 90;
    };
    // Round a circle of 150 pixels about widget (640, 400), the pen still down at the end.
    const QPoint centre(640, 400);
    const auto onCircle = [&](int k) {
        const double a = k * 2.0 * std::numbers::pi / 48.0;
        return centre +
               QPoint(int(std::lround(150 * std::cos(a))), int(std::lround(150 * std::sin(a))));
    };
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, onCircle(0));
    for (int k = 1; k <= 48; ++k)
        QTest::mouseMove(&viewer, onCircle(k));
    vktest::clock().advance(16); // the preview's next frame is due
    ASSERT_TRUE(paint());
    ASSERT_TRUE(d.layers[0].frames[0].figures.empty()) << "the stroke is still being drawn";
    for (const QPoint inside : {centre, centre + QPoint(80, 0), centre + QPoint(0, -80)})
        EXPECT_TRUE(green(at(inside))) << at(inside).name().toStdString();
    for (const QPoint outside : {centre + QPoint(200, 0), centre + QPoint(0, 200)})
        EXPECT_FALSE(green(at(outside))) << at(outside).name().toStdString();
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, onCircle(48));
    d.activeProfile().brush.filled = false;
}
