/*
 * Checks the eye geometry, the lid and ellipse outlines and the painting of generated eyes. Most
 * geometry is read at a unit of 100, where a length is also a percentage of the unit. Painting is
 * checked by rendering into a transparent image, mostly by counting pixels that equal a look
 * colour exactly, so blended edge pixels are left out. The tests share no state: each starts from
 * its own look or image.
 */
#include "face/generated_eye.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

QImage paintEyes(EyeStyle style, EyePlacement placement, const GeneratedEyeLook& look, double blink,
                 double lookX, const QSize& size = QSize(240, 240))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintGeneratedEye(painter, QRectF(QPointF(0, 0), QSizeF(size)), style, placement, look, blink,
                      lookX);
    painter.end();
    return image;
}

int countPixels(const QImage& image, const QColor& color)
{
    int n = 0;
    const QRgb wanted = color.rgba();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == wanted ? 1 : 0;
    return n;
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST(GeneratedEye, ClampSettingsBringsNumbersIntoRange)
{
    GeneratedEyeLook look;
    // Each number lies outside its range, some below and some above, so the expected values are
    // the limits themselves. Colours and flags have to come through unchanged.
    look.thickness = 0.1;
    look.pupilSize = 9.0;
    look.eyeShape = -1.0;
    look.eyeSize = 3.0;
    look.spacing = 0.0;
    look.pupilShape = 2.0;
    look.irisSize = 0.0;
    look.lineColor = QColor(1, 2, 3, 4);
    look.showIris = false;
    look.clampSettings();
    EXPECT_EQ(look.thickness, 0.5);
    EXPECT_EQ(look.pupilSize, 4.0);
    EXPECT_EQ(look.eyeShape, 0.0);
    EXPECT_EQ(look.eyeSize, 1.4);
    EXPECT_EQ(look.spacing, 0.25);
    EXPECT_EQ(look.pupilShape, 1.0);
    EXPECT_EQ(look.irisSize, 0.4);
    EXPECT_EQ(look.lineColor, QColor(1, 2, 3, 4));
    EXPECT_FALSE(look.showIris);
    EXPECT_EQ(defaultGeneratedEyeLook().scleraColor, QColor(255, 252, 246));
}

TEST(GeneratedEye, DefaultLayoutAtUnit100)
{
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    const EyeLayout single = layoutGeneratedEyes(look, EyePlacement::Single, 100.0);
    ASSERT_EQ(single.eyes.size(), 1u);
    const EyeGeometry& e = single.eyes[0];
    EXPECT_EQ(e.side, 0);
    EXPECT_NEAR(e.cx, 50.0, 1e-12);
    EXPECT_NEAR(e.cy, 50.0, 1e-12);
    // The iris and pupil follow from this radius: 0.55 x 34.2 = 18.81 and 0.48 x 18.81 = 9.0288.
    // The pair below keeps both ratios: 18.5, 10.175, 4.884.
    EXPECT_NEAR(e.rx, 34.2, 1e-9);
    EXPECT_NEAR(e.ry, 41.4019, 1e-4);
    EXPECT_NEAR(e.irisRx, 18.81, 1e-9);
    EXPECT_EQ(e.irisRx, e.irisRy);
    EXPECT_NEAR(e.pupilRx, 9.0288, 1e-9);
    EXPECT_NEAR(e.pupilRy, 9.0288, 1e-9);

    const EyeLayout pair = layoutGeneratedEyes(look, EyePlacement::Pair, 100.0);
    ASSERT_EQ(pair.eyes.size(), 2u);
    EXPECT_EQ(pair.eyes[0].side, -1);
    EXPECT_EQ(pair.eyes[1].side, 1);
    // The centres lie 27.5 either side of 50. Being 55 apart with radii of 18.5, the eyes leave a
    // gap of 18.
    EXPECT_NEAR(pair.eyes[0].cx, 22.5, 1e-9);
    EXPECT_NEAR(pair.eyes[1].cx, 77.5, 1e-9);
    for (const EyeGeometry& eye : pair.eyes) {
        EXPECT_NEAR(eye.rx, 18.5, 1e-9);
        EXPECT_NEAR(eye.ry, 22.3958, 1e-4);
        EXPECT_NEAR(eye.irisRx, 10.175, 1e-9);
        EXPECT_NEAR(eye.pupilRx, 4.884, 1e-9);
    }
    EXPECT_EQ(layoutGeneratedEyes(look, EyePlacement::Single, 0.2).unit, 1.0);
}

TEST(GeneratedEye, EyeShapeSetsTheRatioAndTallEyesAreCapped)
{
    GeneratedEyeLook look;
    look.eyeShape = 0.0;
    EyeGeometry e = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    // Shapes 0 and 1 are the ends of the ratio: height over width goes from 1 / 2.6 to 2.6, and
    // 0.5 is a round eye.
    EXPECT_NEAR(e.ry, e.rx / 2.6, 1e-9);
    EXPECT_NEAR(e.rx, 34.2, 1e-9);

    look.eyeShape = 1.0;
    e = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    EXPECT_NEAR(e.ry, 46.0, 1e-9); // 2.6 x 34.2 would pass 0.46 of the unit
    // The cap works on the height and then narrows the width to match: 46 / 2.6 = 17.69 in place
    // of 34.2, so the ratio is kept.
    EXPECT_NEAR(e.rx, 46.0 / 2.6, 1e-9);

    look.eyeSize = 0.4; // 15.2 wide, 39.52 tall: under the cap
    e = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    EXPECT_NEAR(e.ry, 2.6 * e.rx, 1e-9);
}

TEST(GeneratedEye, PupilShapeAndSizeLimits)
{
    GeneratedEyeLook look;
    look.eyeShape = 0.5; // round eye, rx = ry = 34.2
    look.pupilSize = 4.0;
    EyeGeometry e = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    EXPECT_NEAR(e.pupilRx, 0.98 * std::min(e.rx, e.ry), 1e-9);
    EXPECT_NEAR(e.pupilRy, 0.98 * std::min(e.rx, e.ry), 1e-9);

    look.pupilSize = 1.0;
    look.pupilShape = 0.0;
    e = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    EXPECT_NEAR(e.pupilRx / e.pupilRy, 6.0, 1e-9);
}

TEST(GeneratedEye, PixelCellRows)
{
    GeneratedEyeLook look;
    look.eyeShape = 0.5;
    const EyeGeometry round = layoutGeneratedEyes(look, EyePlacement::Single, 100.0).eyes[0];
    EyeGeometry flat = round;
    // At 6.84 high this eye is lower than one column is wide (68.4 / 7 = 9.77), yet it is expected
    // to get 2 rows: the row count does not follow the height down to one.
    flat.ry = round.rx / 10.0;

    struct Case
    {
        EyeGeometry eye;
        int rows;
    };
    for (const Case& c : {Case{round, 7}, Case{flat, 2}}) {
        const std::vector<PixelEyeCell> cells = pixelEyeCells(c.eye);
        std::set<double> tops;
        for (const PixelEyeCell& cell : cells) {
            // Rounded to a millionth because tops of one row may differ in their last bits and
            // would then count as separate rows in the set.
            tops.insert(std::round(cell.y * 1e6));
            // Grown by 0.2 on every side over the 7-column grid.
            EXPECT_NEAR(cell.width, 2.0 * c.eye.rx / 7.0 + 0.4, 1e-9);
            EXPECT_NEAR(cell.height, 2.0 * c.eye.ry / c.rows + 0.4, 1e-9);
        }
        EXPECT_EQ(int(tops.size()), c.rows);
    }
    // The round eye: its centre cell is inner and on the midline; the grid's corner cells fall
    // outside the ellipse.
    const std::vector<PixelEyeCell> cells = pixelEyeCells(round);
    const double cw = 2.0 * round.rx / 7.0;
    bool centreFound = false;
    for (const PixelEyeCell& cell : cells) {
        const QPointF centre = cell.rect().center();
        if (std::fabs(centre.x() - round.cx) < 1e-6 && std::fabs(centre.y() - round.cy) < 1e-6) {
            centreFound = true;
            EXPECT_FALSE(cell.edge);
            EXPECT_TRUE(cell.middle);
        }
        // Corner centres lie 3 columns out both ways, 29.31 each, so 41.46 from the centre against
        // a radius of 34.2. One width serves both axes because the round eye has 7 rows and 7
        // columns.
        const bool corner = std::fabs(std::fabs(centre.x() - round.cx) - 3.0 * cw) < 1e-6 &&
                            std::fabs(std::fabs(centre.y() - round.cy) - 3.0 * cw) < 1e-6;
        EXPECT_FALSE(corner);
    }
    // Without this the two checks in the branch would pass silently if no cell lay at the centre.
    EXPECT_TRUE(centreFound);
}

TEST(GeneratedEye, NarrowRectanglePaintsNothing)
{
    const QImage image = paintEyes(EyeStyle::Lids, EyePlacement::Pair, defaultGeneratedEyeLook(),
                                   0.0, 0.0, QSize(40, 40));
    // Shows that eyes are painted at 40 x 40, so the blank images below come from the side of 1.5
    // and not from a small image.
    EXPECT_FALSE(isBlank(image));
    for (QSizeF size : {QSizeF(1.5, 40.0), QSizeF(40.0, 1.5)}) {
        QImage blank(40, 40, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QPainter painter(&blank);
        paintGeneratedEye(painter, QRectF(QPointF(0, 0), size), EyeStyle::Lids,
                          EyePlacement::Single, defaultGeneratedEyeLook(), 0.0, 0.0);
        painter.end();
        EXPECT_TRUE(isBlank(blank));
    }
}

TEST(GeneratedEye, PixelEyeBlinksOnlyWhenFullyShut)
{
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    const QImage open = paintEyes(EyeStyle::Pixel, EyePlacement::Single, look, 0.0, 0.3);
    const QImage half = paintEyes(EyeStyle::Pixel, EyePlacement::Single, look, 0.5, 0.3);
    EXPECT_EQ(open, half);
    // Finding these colours in the open eye gives the zero counts for the shut eye their meaning.
    EXPECT_GT(countPixels(open, look.irisColor), 0);
    EXPECT_GT(countPixels(open, look.pupilColor), 0);
    EXPECT_GT(countPixels(open, look.shineColor), 0);
    EXPECT_EQ(countPixels(open, look.lidColor), 0);

    const QImage shut = paintEyes(EyeStyle::Pixel, EyePlacement::Single, look, 1.0, 0.3);
    EXPECT_EQ(countPixels(shut, look.irisColor), 0);
    EXPECT_EQ(countPixels(shut, look.pupilColor), 0);
    EXPECT_EQ(countPixels(shut, look.shineColor), 0);
    EXPECT_EQ(countPixels(shut, look.scleraColor), 0);
    EXPECT_GT(countPixels(shut, look.lidColor), 0);
}

TEST(GeneratedEye, FlattenEyeShutIsABandOfSeventyTwoHundredthsOfTheLine)
{
    GeneratedEyeLook look = defaultGeneratedEyeLook();
    look.lineColor = QColor(0, 0, 0, 0); // no outline: only the flattened sclera shows
    const QSize size(1000, 1000);
    const QImage image = paintEyes(EyeStyle::Flatten, EyePlacement::Single, look, 1.0, 0.0, size);
    // The eye box (rx 34.2, ry 41.4019) grown by 1.5 + 6 on each side, fitted into 1000 x 1000.
    const double boxW = 2.0 * 34.2 + 15.0;
    const double boxH = 2.0 * 41.4019 + 15.0;
    // The box is 83.4 by 97.80. Height is the tighter fit, so the scale is 1000 / 97.80 = 10.22.
    const double scale = std::min(size.width() / boxW, size.height() / boxH);
    int rows = 0;
    for (int y = 0; y < size.height(); ++y)
        rows += qAlpha(image.pixel(size.width() / 2, y)) > 127 ? 1 : 0;
    // 1.08 is 0.72 of the line thickness of 1.5, and 1.08 x 10.22 gives a band about 11.04 rows
    // high.
    EXPECT_NEAR(rows, 1.08 * scale, 1.5);
}

TEST(GeneratedEye, LidsCloseOverTheEye)
{
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    const QImage open = paintEyes(EyeStyle::Lids, EyePlacement::Single, look, 0.0, 0.0);
    const QImage shut = paintEyes(EyeStyle::Lids, EyePlacement::Single, look, 1.0, 0.0);
    EXPECT_GT(countPixels(open, look.pupilColor), 0);
    EXPECT_EQ(countPixels(open, look.lidColor), 0);
    EXPECT_EQ(countPixels(shut, look.pupilColor), 0);
    EXPECT_EQ(countPixels(shut, look.scleraColor), 0);
    EXPECT_GT(countPixels(shut, look.lidColor), 0);
}

TEST(GeneratedEye, LookMovesThePupils)
{
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    // The iris ring is symmetric about the pupil centre (the shine sits inside the pupil).
    auto pupilCentreX = [&](double lookX) {
        const QImage image = paintEyes(EyeStyle::Lids, EyePlacement::Single, look, 0.0, lookX);
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == look.irisColor.rgba()) {
                    sum += x;
                    ++n;
                }
        return n ? sum / n : -1.0;
    };
    const double left = pupilCentreX(-1.0);
    const double middle = pupilCentreX(0.0);
    const double right = pupilCentreX(1.0);
    // Columns run from 0 to 239, so their middle is 119.5, not 120.
    EXPECT_NEAR(middle, 119.5, 1.0);
    EXPECT_LT(left, middle - 10.0);
    EXPECT_GT(right, middle + 10.0);
}

TEST(GeneratedEye, LidShapeTiltsAndMirrorsOnTheRightEye)
{
    EyeGeometry eye;
    eye.rx = 30.0;
    eye.ry = 30.0;
    eye.cx = 50.0;
    eye.cy = 50.0;
    for (int side : {0, -1, 1}) {
        eye.side = side;
        // The tilt is mirrored on the right eye alone; a single eye tilts like the left one.
        const double s = side == 1 ? -1.0 : 1.0;
        const GeneratedLidShape lower = generatedLidShape(eye, false, 1.0);
        const double w = lower.width;
        const double h = lower.height;
        EXPECT_NEAR(w, 90.0, 1e-9); // max(2.2 x 30, 3 x 30)
        EXPECT_NEAR(h, 78.0, 1e-9);
        ASSERT_EQ(lower.spans.size(), 4u);
        EXPECT_NEAR(lower.spans[0].p0.x(), 0.0, 1e-9);
        // The edge is lowered by 5.61 at one end and raised by as much at the other, so its middle
        // stays on the pivot. 5.61 is 0.55 of the upper lid's 10.2: the lower lid tilts less.
        EXPECT_NEAR(lower.spans[0].p0.y(), s * 5.61, 1e-9);
        EXPECT_NEAR(lower.spans[0].p3.x(), w, 1e-9);
        EXPECT_NEAR(lower.spans[0].p3.y(), -s * 5.61, 1e-9);
        EXPECT_EQ(lower.pivot, QPointF(w / 2.0, 0.0));
        EXPECT_EQ(lower.tipOffset, QPointF(0.0, h));

        const GeneratedLidShape upper = generatedLidShape(eye, true, 1.0);
        // On the upper lid the tilted edge is the bottom one, span 2, which runs from right to
        // left; hence it starts at w.
        EXPECT_NEAR(upper.spans[2].p0.x(), w, 1e-9);
        EXPECT_NEAR(upper.spans[2].p0.y(), h + s * 10.2, 1e-9);
        EXPECT_NEAR(upper.spans[2].p3.x(), 0.0, 1e-9);
        EXPECT_NEAR(upper.spans[2].p3.y(), h - s * 10.2, 1e-9);
        EXPECT_EQ(upper.pivot, QPointF(w / 2.0, h));
        EXPECT_EQ(upper.pivotFraction, QPointF(0.5, 1.0));
        EXPECT_EQ(upper.tipOffset, QPointF(0.0, -h));
        // Every span joins the next: a closed outline.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(lower.spans[k].p3, lower.spans[(k + 1) % 4].p0);
            EXPECT_EQ(upper.spans[k].p3, upper.spans[(k + 1) % 4].p0);
        }
    }
    eye.side = 0;
    const GeneratedLidShape level = generatedLidShape(eye, false, 0.0);
    EXPECT_NEAR(level.spans[0].p0.y(), 0.0, 1e-12);
    EXPECT_NEAR(level.spans[0].p3.y(), 0.0, 1e-12);
}

TEST(GeneratedEye, EllipseSpansTouchTheAxes)
{
    const std::vector<ThickCubic> spans = eyeEllipseSpans(QPointF(10.0, 20.0), 4.0, 0.0);
    ASSERT_EQ(spans.size(), 4u);
    // The spans start at the right and go down first, as y grows downwards. The radius of 0 is
    // raised, so the outline keeps some height.
    EXPECT_EQ(spans[0].p0, QPointF(14.0, 20.0));
    EXPECT_EQ(spans[0].p3, QPointF(10.0, 20.05)); // radii raised to 0.05
    EXPECT_EQ(spans[1].p3, QPointF(6.0, 20.0));
    EXPECT_EQ(spans[3].p3, spans[0].p0);
    // About 0.5523 of the radius is the usual handle length for a quarter circle drawn as a cubic;
    // here that is 0.0276.
    EXPECT_NEAR(spans[0].cp1.y(), 20.0 + 0.5522847498307936 * 0.05, 1e-12);
}

TEST(GeneratedEye, TransparentColoursAreNeitherFilledNorStroked)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath path;
    path.addRect(5, 5, 30, 30);
    {
        QPainter painter(&image);
        fillAndOutlinePath(painter, path, QColor(255, 0, 0, 0), QColor(0, 0, 255, 0), 4.0);
        // An invalid QColor still reports full alpha, so a test of alpha alone would paint it
        // black; invalid colours have to be caught as well.
        fillAndOutlinePath(painter, path, QColor(), QColor(), 4.0);
    }
    EXPECT_TRUE(isBlank(image));
    {
        QPainter painter(&image);
        fillAndOutlinePath(painter, path, QColor(255, 0, 0, 0), QColor(0, 0, 255), 4.0);
    }
    EXPECT_EQ(image.pixel(20, 20), qRgba(0, 0, 0, 0)); // not filled
    // The line is 4 wide and centred on x = 5, so it covers 3 to 7 and this pixel is fully blue.
    EXPECT_EQ(image.pixel(5, 20), QColor(0, 0, 255).rgba());

    GeneratedEyeLook look;
    // With all six colours clear, each style and blink has to leave the image blank; a part
    // painted in some fixed colour would show up.
    for (QColor* c : {&look.lineColor, &look.scleraColor, &look.irisColor, &look.pupilColor,
                      &look.lidColor, &look.shineColor})
        c->setAlpha(0);
    for (EyeStyle style : {EyeStyle::Lids, EyeStyle::Flatten, EyeStyle::Pixel})
        for (double blink : {0.0, 0.5, 1.0})
            EXPECT_TRUE(isBlank(paintEyes(style, EyePlacement::Pair, look, blink, 0.0)));
}
