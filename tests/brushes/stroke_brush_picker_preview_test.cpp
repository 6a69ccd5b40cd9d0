// The sample stroke of a brush panel row and its raster form.
#include "brushes/stroke_brush_picker_preview.h"

#include "model/stroke_brush_settings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

TEST(PickerPreviewPath, OneSwingAcrossTheRowWithTheWidthsOfItsClass)
{
    const QSize row(200, 40);
    struct Case
    {
        int index;
        int samples;
        double endWidth;
        double middleWidth; // at t = 0.5, where the swell is 1
    } cases[] = {
        {0, 48, 0.0, 18.0},  {10, 48, 0.0, 15.84}, {51, 40, 18.0 * 0.2, 18.0},
        {60, 40, 9.0, 18.0}, {100, 32, 8.1, 18.0},
    };
    for (const Case& c : cases) {
        const StrokeBrushPickerPreviewPath path = StrokeBrushPickerPreviewPath::build(
            StrokeBrushSettings::defaultsForIndex(c.index), row);
        ASSERT_EQ(path.points.size(), c.samples) << c.index;
        ASSERT_EQ(path.widths.size(), c.samples) << c.index;
        EXPECT_NEAR(path.points.front().x(), 12.0, 1e-9);
        EXPECT_NEAR(path.points.back().x(), 188.0, 1e-9);
        EXPECT_NEAR(path.points.front().y(), 20.0, 1e-9);
        EXPECT_NEAR(path.widths.front(), c.endWidth, 1e-9) << c.index;
        EXPECT_NEAR(path.widths.back(), c.endWidth, 1e-9) << c.index;
        // The middle of an even sample count lies between two samples; its neighbours are
        // within a sample's swell of the full width.
        const int mid = c.samples / 2;
        EXPECT_NEAR(path.widths[mid], c.middleWidth, 0.05 * c.middleWidth) << c.index;
    }
    // Rising first: a quarter across the row the swing is 28 % of the height above the middle.
    const StrokeBrushPickerPreviewPath stamp =
        StrokeBrushPickerPreviewPath::build(StrokeBrushSettings::defaultsForIndex(100), row);
    double highest = 1e9;
    for (const QPointF& p : stamp.points)
        highest = std::min(highest, p.y());
    EXPECT_NEAR(highest, 20.0 - 0.28 * 40.0, 0.1);
}

TEST(PickerPreviewPath, TheLivelyInkJitterIsSmoothAndRepeatable)
{
    for (int k = 0; k < 100; ++k) {
        const double j = strokeBrushPickerWidthJitter(k, 0.18, 8);
        EXPECT_GE(j, 1.0 - 0.18 - 1e-9);
        EXPECT_LE(j, 1.0 + 0.18 + 1e-9);
        EXPECT_EQ(j, strokeBrushPickerWidthJitter(k, 0.18, 8));
    }
    // On a control point the factor is the control value itself; a spacing below 3 becomes 2.
    EXPECT_EQ(strokeBrushPickerWidthJitter(4, 0.18, 1), strokeBrushPickerWidthJitter(4, 0.18, 2));
    EXPECT_EQ(strokeBrushPickerWidthJitter(3, 0.0, 8), 1.0);
}

TEST(PickerRowPreview, AnInvalidTintPaintsDarkGreyAtTheRowsSize)
{
    const QPixmap pixmap = strokeBrushPickerRowPreview(StrokeBrushSettings::defaultsForIndex(0),
                                                       QColor(), QSize(120, 30));
    ASSERT_EQ(pixmap.size(), QSize(120, 30));
    const QImage image = pixmap.toImage();
    // The middle of the row lies on the stroke at its full width.
    EXPECT_EQ(image.pixelColor(60, 15), QColor(30, 30, 30));
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    const QImage red = strokeBrushPickerRowPreview(StrokeBrushSettings::defaultsForIndex(60),
                                                   QColor(200, 0, 0), QSize(120, 30))
                           .toImage();
    EXPECT_EQ(red.pixelColor(60, 15), QColor(200, 0, 0));
}

namespace {

int previewInkedPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return inked;
}

} // namespace

TEST(PickerRowPreview, StampBrushesStampTheirTipAlongTheRow)
{
    for (int index : {100, 103, 110}) {
        const QPixmap row = strokeBrushPickerRowPreview(
            StrokeBrushSettings::defaultsForIndex(index), QColor(0, 90, 0), QSize(160, 40));
        EXPECT_GT(previewInkedPixels(row), 100) << index;
    }
    // The transparent place holders leave the row empty.
    EXPECT_EQ(previewInkedPixels(strokeBrushPickerRowPreview(
                  StrokeBrushSettings::defaultsForIndex(107), Qt::black, QSize(160, 40))),
              0);
}

// With a resolved size multiplier of 0 or less the walk has no step and never ended.
TEST(PickerRowPreview, ASizeMultiplierOfZeroOrLessDrawsNoStampsAndReturns)
{
    for (double multiplier : {0.0, -1.0, std::nan(""), 1e-300}) {
        StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(100);
        settings.hasSizeMultiplier = true;
        settings.sizeMultiplier = multiplier;
        const QPixmap row = strokeBrushPickerRowPreview(settings, Qt::black, QSize(160, 40));
        EXPECT_EQ(row.size(), QSize(160, 40)) << multiplier;
        if (!(multiplier > 0.0)) {
            EXPECT_EQ(previewInkedPixels(row), 0) << multiplier;
        }
    }
}
