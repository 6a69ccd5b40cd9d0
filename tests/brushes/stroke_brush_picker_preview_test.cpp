// The sample stroke of a brush panel row and its raster form.
#include "brushes/stroke_brush_picker_preview.h"

#include "common/test_support.h"
#include "model/stroke_brush_settings.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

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

namespace {

// The point `arc` pixels along the polyline from its first point.
QPointF previewPointAlong(const QList<QPointF>& points, double arc)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - points[i - 1];
        const double length = std::hypot(d.x(), d.y());
        if (arc <= length)
            return points[i - 1] + d * (arc / length);
        arc -= length;
    }
    return points.back();
}

int previewAlphaAt(const QImage& image, const QPointF& at)
{
    return qAlpha(image.pixel(int(std::floor(at.x())), int(std::floor(at.y()))));
}

} // namespace

// A square tip of size multiplier 0.5 (stamps of at most 9 pixels) at spacing 6: one stamp every
// 54 pixels along the row's stroke, the first 54 pixels from its start, nothing between them.
TEST(PickerRowPreview, StampsLieOneStepApartFromOneStepAlongTheStroke)
{
    QPixmap tip(16, 16);
    tip.fill(Qt::white);
    const int dot = BrushTextures::registerUserStampVariants({tip}, -1, QStringLiteral("Dot"));
    ASSERT_GE(dot, 100);
    StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(dot);
    settings.hasSizeMultiplier = true;
    settings.sizeMultiplier = 0.5;
    settings.hasSpacing = true;
    settings.spacing = 6.0;
    const QSize size(200, 40);
    const QImage image = strokeBrushPickerRowPreview(settings, Qt::black, size).toImage();
    const QList<QPointF> points = StrokeBrushPickerPreviewPath::build(settings, size).points;
    ASSERT_EQ(points.size(), 32);
    const double step = 6.0 * 18.0 * 0.5;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(previewAlphaAt(image, previewPointAlong(points, n * step)), 0) << "a stamp";
        EXPECT_EQ(previewAlphaAt(image, previewPointAlong(points, (n - 0.5) * step)), 0)
            << "between stamps";
    }
    EXPECT_EQ(previewAlphaAt(image, points.front()), 0) << "no stamp at the start";
}

TEST(PickerRowPreview, TheLowerBoundsAndThePlainFallback)
{
    const QSize size(160, 40);
    // A spacing below 0.05 is drawn at 0.05.
    StrokeBrushSettings tight = StrokeBrushSettings::defaultsForIndex(103);
    tight.hasSpacing = true;
    tight.spacing = 0.01;
    StrokeBrushSettings floor = tight;
    floor.spacing = 0.05;
    StrokeBrushSettings wider = tight;
    wider.spacing = 0.5;
    const QImage drawn = strokeBrushPickerRowPreview(tight, Qt::black, size).toImage();
    EXPECT_EQ(drawn, strokeBrushPickerRowPreview(floor, Qt::black, size).toImage());
    EXPECT_NE(drawn, strokeBrushPickerRowPreview(wider, Qt::black, size).toImage());

    // A negative index draws the plain preview.
    EXPECT_EQ(
        strokeBrushPickerRowPreview(StrokeBrushSettings::defaultsForIndex(-3), Qt::black, size)
            .toImage(),
        strokeBrushPickerRowPreview(StrokeBrushSettings::defaultsForIndex(0), Qt::black, size)
            .toImage());

    // A texture's pattern follows the brush's tile transform: its default scale draws as no
    // override does, another scale draws otherwise.
    StrokeBrushSettings texture = StrokeBrushSettings::defaultsForIndex(4);
    const QImage plainTexture = strokeBrushPickerRowPreview(texture, Qt::black, size).toImage();
    texture.hasTileScale = true;
    texture.tileScale = 128.0;
    EXPECT_EQ(strokeBrushPickerRowPreview(texture, Qt::black, size).toImage(), plainTexture);
    texture.tileScale = 400.0;
    EXPECT_NE(strokeBrushPickerRowPreview(texture, Qt::black, size).toImage(), plainTexture);

    // Brush 52 at spacing 2.9 puts its jitter control points 2 samples apart.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(strokeBrushPickerWidthJitter(k, 0.3, 2.9),
                  strokeBrushPickerWidthJitter(k, 0.3, 2))
            << k;
    EXPECT_NE(strokeBrushPickerWidthJitter(1, 0.3, 2.9), strokeBrushPickerWidthJitter(1, 0.3, 3));
}
