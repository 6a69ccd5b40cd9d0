// The picture of a drawing segment's ink that the handle dialog shows.
#include "viewer/viewer.h"

#include "drawing/drawing_ink_preview_bounds.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(SegmentPreview, OutputAndRenderSizesFollowTheInkAspect)
{
    struct Case
    {
        QSizeF ink;
        int size;
        QSize output;
        QSize render;
    };
    // The longer side of the output takes the requested size and the other follows the aspect. The
    // render size doubles that, then shrinks to a longest side of 1536. For ink 3000 x 10 at 1000,
    // the height 3.33 gives 3; doubled, 2000 x 6 shrinks by 0.768 to 1536 x 5.
    const std::vector<Case> cases = {
        {{200, 100}, 512, {512, 256}, {1024, 512}},
        {{100, 400}, 512, {128, 512}, {256, 1024}},
        {{50, 50}, 1000, {1000, 1000}, {1536, 1536}}, // 2000 scaled down to the cap
        {{1000, 1}, 512, {512, 1}, {1024, 2}},
        {{3000, 10}, 1000, {1000, 3}, {1536, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ink.width());
        const QSize output = Viewer::segmentPreviewOutputSize(c.ink, c.size);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(Viewer::segmentPreviewRenderSize(output), c.render);
    }
}

TEST(SegmentPreview, WithoutGlTheInkIsFilledInItsColourOverTheDarkBackground)
{
    Viewer viewer;
    Figure figure;
    figure.id = 1;
    figure.thickness = 20.0;
    figure.setColor(QColor(250, 10, 10));
    Segment segment;
    segment.id = 1;
    // A segment without strokes has no ink to show, so the result is a null pixmap.
    EXPECT_TRUE(viewer.renderDrawingSegmentToPixmap(figure, segment, 512).isNull());

    segment.drawingStrokes = {drawingtest::lineStroke(QPointF(0, 0), QPointF(200, 0), "a")};
    // The figure gets its copy only after the strokes are set, so the copy has them too.
    figure.segments = {segment};
    const QRectF ink =
        drawingSegmentAdjustHandlesPreviewBounds(figure, segment, &Utilities::instance());
    // The aspect needs a real height, so the test stops here if the ink is flat.
    ASSERT_GT(ink.height(), 1e-6);
    const QPixmap pixmap = viewer.renderDrawingSegmentToPixmap(figure, segment, 512);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), Viewer::segmentPreviewOutputSize(ink.size(), 512));
    const QImage image = pixmap.toImage();
    // The middle of the stroke is ink; the corners of the picture are background or ink edge.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    // Which pixels stay uncovered depends on the ink's shape, so one exact background pixel
    // anywhere is enough.
    bool background = false;
    for (int x = 0; x < image.width() && !background; ++x)
        for (int y = 0; y < image.height() && !background; ++y)
            background = image.pixelColor(x, y) == QColor(45, 45, 45);
    EXPECT_TRUE(background);
}
