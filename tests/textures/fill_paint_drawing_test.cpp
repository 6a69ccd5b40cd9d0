#include "textures/fill_paint_drawing.h"

#include "textures/brush_textures.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace {

// A user tile of one colour (or of the pixels `paint` sets), width x height.
int fillTestTile(const QColor& colour, bool keepsColour, int width = 8, int height = 8,
                 const std::function<void(QImage&)>& paint = nullptr)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    if (paint)
        paint(image);
    return BrushTextures::registerUserTile(QPixmap::fromImage(image), -1, QStringLiteral("T"),
                                           width, height, keepsColour);
}

// The area 0..40 x 0..40 filled by the paint on a transparent image.
QImage fillTestPaint(const FillPaintData& paint)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath square;
    square.addRect(0, 0, 40, 40);
    fillPathWithPaint(paint, painter, square, QRectF(0, 0, 40, 40));
    painter.end();
    return image;
}

bool fillTestNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

TEST(FillTextureSettingsTest, BrushTransformScalesOneRepeatToTheScale)
{
    FillTextureSettings generated;
    generated.index = 3;
    EXPECT_TRUE(fillTextureBrushTransform(generated).isIdentity()); // 128 x 1 / 128

    FillTextureSettings tile;
    tile.index = fillTestTile(Qt::white, true, 256, 100);
    ASSERT_GE(tile.index, 5000);
    tile.scale = 512.0;
    tile.scaleX = 0.0; // read as 1
    const QTransform t = fillTextureBrushTransform(tile);
    EXPECT_DOUBLE_EQ(t.m11(), 2.0);
    EXPECT_DOUBLE_EQ(t.m22(), 2.0);
    // Rotated after scaling in the texture's own axes.
    tile.rotation = 90.0;
    tile.scaleY = 0.5;
    const QPointF alongX = fillTextureBrushTransform(tile).map(QPointF(1, 0));
    const QPointF alongY = fillTextureBrushTransform(tile).map(QPointF(0, 1));
    EXPECT_NEAR(alongX.x(), 0.0, 1e-9);
    EXPECT_NEAR(alongX.y(), 2.0, 1e-9);
    EXPECT_NEAR(alongY.x(), -1.0, 1e-9);
}

TEST(FillTextureSettingsTest, PhotoAdjustmentsPerPixel)
{
    const int tile = fillTestTile(QColor(200, 100, 50), true, 4, 4,
                                  [](QImage& i) { i.setPixelColor(0, 0, Qt::transparent); });
    FillTextureSettings s;
    s.index = tile;
    // Without adjustments the source itself.
    EXPECT_EQ(adjustedFillTexturePixmap(s).toImage().pixelColor(1, 1), QColor(200, 100, 50));
    // Saturation 0: grey at the rounded luma, (0.2126 x 200 + 0.7152 x 100 + 0.0722 x 50) = 117.65.
    s.saturation = 0.0;
    QImage grey = adjustedFillTexturePixmap(s).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(grey.pixelColor(1, 1), QColor(118, 118, 118));
    EXPECT_EQ(grey.pixelColor(0, 0).alpha(), 0);
    // Contrast 0: every visible pixel 0.5 x 255 + 0.5, truncated.
    s.saturation = 1.0;
    s.contrast = 0.0;
    EXPECT_EQ(adjustedFillTexturePixmap(s).toImage().pixelColor(2, 3), QColor(128, 128, 128));
    // Brightness 2 clamps red before contrast: 1, 200/255 x 2 -> 0.784.., 100/255 x 2.
    s.contrast = 1.0;
    s.brightness = 2.0;
    EXPECT_EQ(adjustedFillTexturePixmap(s).toImage().pixelColor(1, 1), QColor(255, 200, 100));
    // An index that names no fill texture: nothing.
    s.index = 60;
    EXPECT_TRUE(adjustedFillTexturePixmap(s).isNull());
}

TEST(FillTextureSettingsTest, ColouringFollowsTheTextureKind)
{
    // A generated texture under red: red, with the texture's alpha.
    FillTextureSettings generated;
    generated.index = 3;
    const QImage mask = BrushTextures::pixmap(3).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage red = tintedFillTexturePixmap(generated, Qt::red)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(red.size(), mask.size());
    int visible = 0;
    for (int y = 0; y < mask.height(); y += 3) {
        for (int x = 0; x < mask.width(); x += 3) {
            const QColor m = mask.pixelColor(x, y);
            const QColor c = red.pixelColor(x, y);
            EXPECT_NEAR(c.alpha(), m.alpha(), 1);
            if (c.alpha() > 40) {
                ++visible;
                EXPECT_GE(c.red(), 250);
                EXPECT_LE(c.green(), 6);
            }
        }
    }
    EXPECT_GT(visible, 0);
    // An invalid colour colours it opaque black.
    const QImage black = tintedFillTexturePixmap(generated, QColor()).toImage();
    for (int x = 0; x < 128; x += 7) {
        const QColor c = black.pixelColor(x, 5);
        if (c.alpha() > 0) {
            EXPECT_EQ(qMax(c.red(), qMax(c.green(), c.blue())), 0);
        }
    }

    // A colour-keeping tile ignores the fill colour, unless tinted: then white takes it exactly.
    FillTextureSettings keeping;
    keeping.index = fillTestTile(Qt::white, true, 4, 4,
                                 [](QImage& i) { i.setPixelColor(1, 1, QColor(10, 20, 30)); });
    QImage own = tintedFillTexturePixmap(keeping, Qt::red).toImage();
    EXPECT_EQ(own.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(own.pixelColor(1, 1), QColor(10, 20, 30));
    keeping.tintWithFillColor = true;
    const QColor fill(37, 140, 201, 180);
    own = tintedFillTexturePixmap(keeping, fill).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(own.pixelColor(0, 0), fill);

    // A grey tile tinted opaquely: the fill colour times the grey level, with or without
    // adjustments (brightness 1.5 lifts grey 100 to 150 first).
    FillTextureSettings grey;
    grey.index = fillTestTile(QColor(100, 100, 100), false, 4, 4);
    const QColor plain =
        tintedFillTexturePixmap(grey, QColor(200, 0, 255)).toImage().pixelColor(2, 2);
    EXPECT_EQ(plain, QColor((200 * 100 + 127) / 255, 0, (255 * 100 + 127) / 255));
    grey.brightness = 1.5;
    const QColor lifted =
        tintedFillTexturePixmap(grey, QColor(200, 0, 255)).toImage().pixelColor(2, 2);
    EXPECT_EQ(lifted, QColor((200 * 150 + 127) / 255, 0, (255 * 150 + 127) / 255));
}

TEST(FillTextureSettingsTest, TexturedBrushAndPreview)
{
    FillTextureSettings none;
    const QBrush solid = texturedFillBrush(none, QColor(1, 2, 3));
    EXPECT_EQ(solid.style(), Qt::SolidPattern);
    EXPECT_EQ(solid.color(), QColor(1, 2, 3));
    EXPECT_EQ(texturedFillBrush(none, QColor()).color(), QColor(0, 0, 0));
    FillTextureSettings generated;
    generated.index = 3;
    generated.scale = 256.0;
    const QBrush pattern = texturedFillBrush(generated, Qt::red);
    EXPECT_EQ(pattern.style(), Qt::TexturePattern);
    EXPECT_DOUBLE_EQ(pattern.transform().m11(), 2.0);

    // A 40 x 40 swatch lies from (1, 1), 37 wide and high: the right and bottom two pixels
    // are left clear.
    const QImage swatch =
        fillTexturePreviewPixmap(none, QColor(0, 160, 0), QSize(40, 40)).toImage();
    EXPECT_EQ(swatch.size(), QSize(40, 40));
    EXPECT_EQ(swatch.pixelColor(20, 20), QColor(0, 160, 0));
    EXPECT_EQ(swatch.pixelColor(39, 20).alpha(), 0);
    EXPECT_EQ(swatch.pixelColor(20, 39).alpha(), 0);
    EXPECT_GT(swatch.pixelColor(38, 20).alpha(), 0);
    // Without a colour the checkerboard shows.
    const QImage board = fillTexturePreviewPixmap(none, QColor(), QSize(40, 40)).toImage();
    EXPECT_EQ(board.pixelColor(13, 13), QColor(220, 220, 220));
    EXPECT_EQ(board.pixelColor(19, 13), QColor(245, 245, 245));

    FillPaintData paint;
    paint.gradient = GradientData(QColor(200, 0, 0));
    const QImage icon = fillPaintPreviewIcon(QSize(40, 40), paint).pixmap(40, 40).toImage();
    EXPECT_EQ(icon.pixelColor(20, 20), QColor(200, 0, 0));
    EXPECT_EQ(icon.pixelColor(39, 39).alpha(), 0);
}

TEST(FillPaintDataTest, FillPathLaysTheTextureOverThePaint)
{
    const GradientData gradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 0);
    // Without a texture the gradient paints whatever the mode says.
    FillPaintData untextured;
    untextured.gradient = gradient;
    untextured.mode = FillPaintSolid;
    FillPaintData gradientOnly = untextured;
    gradientOnly.mode = FillPaintGradient;
    const QImage plainGradient = fillTestPaint(gradientOnly);
    EXPECT_EQ(fillTestPaint(untextured), plainGradient);
    EXPECT_NE(plainGradient.pixelColor(2, 2), plainGradient.pixelColor(37, 37));

    // Strength 0: the gradient alone.
    FillPaintData textured = gradientOnly;
    textured.texture.index = 3;
    textured.texture.strength = 0.0;
    EXPECT_EQ(fillTestPaint(textured), plainGradient);
    textured.texture.strength = -1.0;
    EXPECT_EQ(fillTestPaint(textured), plainGradient);

    // A generated texture, lightened halfway towards white, is multiplied into the gradient:
    // each channel g becomes g x L a / 255 + g x (1 - a) with L = 255 - trunc((255 - c) / 2)
    // for the texel (c, a) under the pixel (one texel per pixel at scale 128).
    textured.texture.strength = 0.5;
    const QImage multiplied = fillTestPaint(textured);
    const QImage texels = BrushTextures::pixmap(3).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 40; y += 3) {
        for (int x = 0; x < 40; x += 3) {
            const QColor t = texels.pixelColor(x, y);
            const QColor g = plainGradient.pixelColor(x, y);
            const double a = t.alphaF();
            const auto expect = [&](int gc, int tc) {
                const double lifted = 255 - int((255 - tc) * 0.5);
                return gc * (lifted / 255.0) * a + gc * (1.0 - a);
            };
            const QColor m = multiplied.pixelColor(x, y);
            EXPECT_NEAR(m.red(), expect(g.red(), t.red()), 3) << x << "," << y;
            EXPECT_NEAR(m.blue(), expect(g.blue(), t.blue()), 3) << x << "," << y;
        }
    }

    // A black grey tile lightened halfway (255 - 255 x 0.5 = 128) halves the gradient.
    textured.texture.index = fillTestTile(Qt::black, false);
    textured.texture.strength = 0.5;
    const QImage halved = fillTestPaint(textured);
    for (int x : {3, 20, 36}) {
        const QColor g = plainGradient.pixelColor(x, x);
        const QColor h = halved.pixelColor(x, x);
        EXPECT_NEAR(h.red(), g.red() * 128 / 255, 2) << x;
        EXPECT_NEAR(h.blue(), g.blue() * 128 / 255, 2) << x;
        EXPECT_EQ(h.alpha(), 255);
    }

    // A colour-keeping tile over a gradient goes on by opacity, not by multiplying.
    textured.texture.index = fillTestTile(QColor(0, 255, 0), true);
    textured.texture.strength = 1.0;
    EXPECT_TRUE(fillTestNear(fillTestPaint(textured).pixelColor(20, 20), QColor(0, 255, 0), 1));

    // Strength 0.5 over a solid colour: the texture at half opacity over the colour.
    FillPaintData solid;
    solid.gradient = GradientData(QColor(255, 0, 0));
    solid.texture.index = fillTestTile(QColor(0, 0, 255), true);
    solid.texture.strength = 0.5;
    EXPECT_TRUE(fillTestNear(fillTestPaint(solid).pixelColor(20, 20), QColor(127, 0, 128), 2));
    // Through a painter already at half opacity (a figure drawn half see-through) the texture
    // goes on at half its strength too, never above the figure's own opacity: the colour at 0.5,
    // then the texture at 0.25 over it, gives alpha 0.5 + 0.25 x 0.5 = 0.625, red 0.375 and
    // blue 0.25 before the alpha is divided out: (153, 0, 102) at 159.
    {
        QImage faded(40, 40, QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(0.5);
        QPainterPath square;
        square.addRect(0, 0, 40, 40);
        fillPathWithPaint(solid, painter, square, QRectF(0, 0, 40, 40));
        painter.end();
        const QColor shown = faded.pixelColor(20, 20);
        EXPECT_TRUE(fillTestNear(shown, QColor(153, 0, 102, 159), 2))
            << shown.red() << " " << shown.green() << " " << shown.blue() << " " << shown.alpha();
    }
    // Outside the path nothing is painted.
    QImage clipped(60, 60, QImage::Format_ARGB32_Premultiplied);
    clipped.fill(Qt::transparent);
    {
        QPainter painter(&clipped);
        QPainterPath small;
        small.addRect(10, 10, 20, 20);
        fillPathWithPaint(solid, painter, small, QRectF(0, 0, 60, 60));
    }
    EXPECT_EQ(clipped.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(clipped.pixelColor(40, 20).alpha(), 0);
    EXPECT_GT(clipped.pixelColor(20, 20).alpha(), 250);
}

// A generated texture is a pattern of coverage: over a solid colour and over a gradient alike it
// thins the paint's alpha, by the texel's alpha mixed towards opaque by the strength, and leaves
// the paint's colours as they are. Grain (4) has texels of every alpha.
TEST(FillPaintDataTest, AGeneratedTextureThinsSolidAndGradientPaintByItsAlpha)
{
    const QImage texels = BrushTextures::pixmap(4).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(texels.isNull());
    FillPaintData solid;
    solid.gradient = GradientData::solid(QColor(200, 40, 0));
    solid.mode = FillPaintSolid;
    FillPaintData gradient;
    gradient.gradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 0);
    gradient.mode = FillPaintGradient;
    const QImage plainGradient = fillTestPaint(gradient);
    for (const bool useGradient : {false, true}) {
        for (const double s : {1.0, 0.5}) {
            SCOPED_TRACE(testing::Message() << (useGradient ? "gradient" : "solid") << " " << s);
            FillPaintData paint = useGradient ? gradient : solid;
            paint.texture.index = 4;
            paint.texture.strength = s;
            const QImage painted = fillTestPaint(paint).convertToFormat(QImage::Format_ARGB32);
            int thinned = 0;
            for (int y = 0; y < 40; y += 3) {
                for (int x = 0; x < 40; x += 3) {
                    const int a = qAlpha(texels.pixel(x, y));
                    const double expected = 255.0 - (255 - a) * s;
                    const QColor got = painted.pixelColor(x, y);
                    EXPECT_NEAR(got.alpha(), expected, 3) << x << "," << y;
                    if (expected < 250)
                        ++thinned;
                    if (got.alpha() < 40)
                        continue; // too faint to tell its colour
                    const QColor under =
                        useGradient ? plainGradient.pixelColor(x, y) : QColor(200, 40, 0);
                    EXPECT_NEAR(got.red(), under.red(), 6) << x << "," << y;
                    EXPECT_NEAR(got.green(), under.green(), 6) << x << "," << y;
                    EXPECT_NEAR(got.blue(), under.blue(), 6) << x << "," << y;
                }
            }
            EXPECT_GT(thinned, 20) << "the texture shows";
        }
    }
}

TEST(FillTextureSettingsTest, ShippedFillDefaults)
{
    FillTextureSettings out;
    out.scale = 77.0;
    const int user = fillTestTile(Qt::white, true);
    FillTextureSettings mine;
    mine.index = user;
    mine.scale = 300.0;
    BrushTextures::setBundledFillTextureDefaultSettings(mine);
    EXPECT_FALSE(BrushTextures::bundledFillTextureDefaultSettings(user, out));
    EXPECT_EQ(out.scale, 77.0);

    QPixmap tile(8, 8);
    tile.fill(Qt::gray);
    const int shipped = BrushTextures::registerBundledFillTexture(
        tile, QStringLiteral("Paper"), QStringLiteral("paper"), 8, 8, false, QStringLiteral("p"));
    ASSERT_GT(shipped, 0);
    EXPECT_FALSE(BrushTextures::bundledFillTextureDefaultSettings(shipped, out));
    EXPECT_EQ(out.scale, 77.0);
    FillTextureSettings defaults;
    defaults.index = shipped;
    defaults.scale = 512.0;
    defaults.strength = 0.4;
    BrushTextures::setBundledFillTextureDefaultSettings(defaults);
    ASSERT_TRUE(BrushTextures::bundledFillTextureDefaultSettings(shipped, out));
    EXPECT_EQ(out, defaults);
}

// A fill on a generated texture thins its paint with a mask and a tone picture of the texture at
// the fill's strength: made at the first paint, and kept for every later paint of that texture
// and strength, which draw the same.
TEST(FillTextureSettingsTest, MaskAndTonePicturesOfAGeneratedTextureAreKeptByStrength)
{
    clearFillTexturePixmapCache();
    FillPaintData paint;
    paint.gradient = GradientData(QColor(200, 40, 0));
    paint.texture.index = 3;
    paint.texture.strength = 0.5;
    const QImage first = fillTestPaint(paint);
    EXPECT_EQ(fillTexturePixmapCacheSize(), 2) << "the mask and the tone";
    EXPECT_EQ(fillTestPaint(paint), first);
    EXPECT_EQ(fillTexturePixmapCacheSize(), 2) << "the second paint made nothing again";

    paint.texture.strength = 0.8;
    const QImage stronger = fillTestPaint(paint);
    EXPECT_EQ(fillTexturePixmapCacheSize(), 4) << "another strength, its own pictures";
    EXPECT_NE(stronger, first);
    clearFillTexturePixmapCache();
}

TEST(FillTextureSettingsTest, ColouredPicturesAreKeptBySettingsAndColour)
{
    FillTextureSettings s;
    s.index = fillTestTile(QColor(90, 90, 90), false, 64, 64);
    s.contrast = 1.5;
    const int before = fillTexturePixmapCacheSize();
    const QPixmap first = tintedFillTexturePixmap(s, Qt::red);
    const int after = fillTexturePixmapCacheSize();
    EXPECT_EQ(after, before + 2); // the adjusted and the coloured picture
    EXPECT_EQ(tintedFillTexturePixmap(s, Qt::red).cacheKey(), first.cacheKey());
    EXPECT_EQ(fillTexturePixmapCacheSize(), after);
    EXPECT_NE(tintedFillTexturePixmap(s, Qt::blue).cacheKey(), first.cacheKey());

    // A project that puts another picture under the same index gets its own.
    const int index = BrushTextures::allocateNextUserTileBrushIndex();
    QPixmap red(4, 4);
    red.fill(Qt::red);
    ASSERT_EQ(BrushTextures::registerProjectUserTile(red, index, QString(), 4, 4, true), index);
    FillTextureSettings project;
    project.index = index;
    project.saturation = 0.5;
    const QColor firstPixel = adjustedFillTexturePixmap(project).toImage().pixelColor(0, 0);
    BrushTextures::clearProjectEmbeddedTiles();
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    ASSERT_EQ(BrushTextures::registerProjectUserTile(blue, index, QString(), 4, 4, true), index);
    EXPECT_NE(adjustedFillTexturePixmap(project).toImage().pixelColor(0, 0), firstPixel);
}
