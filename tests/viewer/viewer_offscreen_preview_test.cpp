// Offscreen previews and the eyedropper's colour read on a platform without OpenGL, and the
// conversion of a read-back pixel into the colour a person sees.
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

TEST(ViewerOffscreenPreview, APixelReadBackBecomesTheColourShown)
{
    // Premultiplied bytes in, straight opaque colour out: each channel divided by alpha / 255,
    // capped at 255; alpha below 9 means nothing was drawn there.
    const struct
    {
        int r, g, b, a;
        bool valid;
        int wantR, wantG, wantB;
    } cases[] = {
        {64, 0, 0, 128, true, 128, 0, 0}, // 64 / (128 / 255) = 127.5
        {255, 255, 255, 255, true, 255, 255, 255},
        {10, 20, 30, 255, true, 10, 20, 30}, // opaque: as it is
        {200, 0, 0, 100, true, 255, 0, 0},   // 200 / (100 / 255) = 510, capped
        {9, 9, 9, 9, true, 255, 255, 255},   // the faintest pixel that counts
        {8, 8, 8, 8, false, 0, 0, 0},
        {0, 0, 0, 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b << "," << c.a);
        const QColor color = displayedColorFromPremultiplied(c.r, c.g, c.b, c.a);
        ASSERT_EQ(color.isValid(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_NEAR(color.red(), c.wantR, 1);
        EXPECT_EQ(color.green(), c.wantG);
        EXPECT_EQ(color.blue(), c.wantB);
        EXPECT_EQ(color.alpha(), 255);
    }
}

TEST(ViewerOffscreenPreview, WithoutOpenGlEverythingFailsSoftly)
{
    // The main window prepares the offscreen path while it is built, before any context exists.
    Viewer viewer;
    EXPECT_FALSE(viewer.ensureOffscreenGlReady());
    QImage out(4, 4, QImage::Format_ARGB32);
    bool painted = false;
    EXPECT_FALSE(viewer.renderOffscreenToImage(
        40, 40, Qt::white, [&](QPainter&) { painted = true; }, out));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(painted);
    EXPECT_FALSE(viewer.sampleDisplayedColorAt(QPoint(10, 10)).isValid());
}
