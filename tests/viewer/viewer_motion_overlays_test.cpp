// The motion capture head-up displays: the countdown circle and the gesture ring, their sizes on
// canvases of different sizes and which of them shows when.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

bool closeTo(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class MotionOverlays : public ::testing::Test
{
protected:
    QImage draw(int width, int height, bool countdown)
    {
        viewer.widgetWidth = width;
        viewer.widgetHeight = height;
        viewer.motionOverlayStateOverride = [this] { return state; };
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (countdown)
            viewer.drawMotionCountdown(painter);
        else
            viewer.drawMotionPoseFeedback(painter);
        painter.end();
        return image;
    }

    Viewer viewer;
    Viewer::MotionOverlayState state;
};

TEST_F(MotionOverlays, TheCountdownCircleGrowsWithTheCanvasUpToItsLimit)
{
    state.countdown = true;
    state.countdownNumber = 3;
    const struct
    {
        int width, height, diameter;
    } cases[] = {{800, 500, 180}, {1920, 1080, 320}, {900, 600, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QImage image = draw(c.width, c.height, true);
        const int cx = c.width / 2;
        const int cy = c.height / 2;
        // Just inside the circle's left edge (away from the digit), and just outside it.
        EXPECT_LT(image.pixelColor(cx - c.diameter / 2 + 4, cy).red(), 120);
        EXPECT_EQ(image.pixelColor(cx - c.diameter / 2 - 4, cy), QColor(Qt::white));
    }

    state.countdownNumber = 0;
    EXPECT_EQ(draw(800, 500, true).pixelColor(400 - 86, 250), QColor(Qt::white));
    state.countdownNumber = 3;
    viewer.paintPlaying = true;
    EXPECT_EQ(draw(800, 500, true).pixelColor(400 - 86, 250), QColor(Qt::white));
}

TEST_F(MotionOverlays, TheGestureRingFillsWithTheHeldGesture)
{
    // On 1000 x 600 the ring is 100 wide, 30 from the top, its track 10 thick.
    state.followPosition = true;
    state.homeJustSet = true;
    QImage image = draw(1000, 600, false);
    const QColor green(60, 190, 110);
    EXPECT_TRUE(closeTo(image.pixelColor(500, 40), green, 8));  // 12 o'clock
    EXPECT_TRUE(closeTo(image.pixelColor(500, 120), green, 8)); // 6 o'clock: a full ring
    EXPECT_EQ(image.pixelColor(500, 26), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(447, 80), QColor(Qt::white));

    // A quarter of the record gesture: red from 12 o'clock to 3 o'clock only.
    state.homeJustSet = false;
    state.recordProgress = 0.25;
    image = draw(1000, 600, false);
    const QColor red(235, 64, 52);
    EXPECT_TRUE(closeTo(image.pixelColor(528, 52), red, 40)); // half past 1
    EXPECT_FALSE(closeTo(image.pixelColor(500, 120), red, 40));
    EXPECT_FALSE(closeTo(image.pixelColor(460, 80), red, 40));

    // While a take records, the record ring is gone; home progress still shows.
    state.recording = true;
    image = draw(1000, 600, false);
    EXPECT_EQ(image.pixelColor(500, 40), QColor(Qt::white));
    state.homeProgress = 0.5;
    image = draw(1000, 600, false);
    EXPECT_TRUE(closeTo(image.pixelColor(500, 40), green, 8));

    // Nothing while the countdown runs.
    state.countdown = true;
    image = draw(1000, 600, false);
    EXPECT_EQ(image.pixelColor(500, 40), QColor(Qt::white));
}
