// Stamp parameters, tips and cell sizes, and textures tinted for strokes and coloured for fills.
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {

// Returns a pixmap of one flat colour, so a test knows the value at every position without caring
// where a tint or a scale samples it.
QPixmap tintSource(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Reads one pixel together with its alpha. QColor::fromRgba matters here, because building a
// QColor straight from a QRgb drops the alpha and makes every colour opaque.
QColor tintPixelAt(const QPixmap& pixmap, int x, int y)
{
    return QColor::fromRgba(pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y));
}

} // namespace

TEST(StampTips, IndexesWithoutATipShowFoliage)
{
    // Equal cache keys mean the pixmaps share the same data, which is stricter than equal pixels.
    // Index 7 is a tile and 99999 lies past the stamps, yet both get the very pixmap of index 100,
    // and asking for a variant makes no difference.
    const qint64 foliage = BrushTextures::stampTipPixmap(100).cacheKey();
    EXPECT_EQ(BrushTextures::stampTipPixmap(7).cacheKey(), foliage);
    EXPECT_EQ(BrushTextures::stampTipPixmap(99999).cacheKey(), foliage);
    EXPECT_EQ(BrushTextures::stampTipPixmap(7, 3).cacheKey(), foliage);
    EXPECT_EQ(BrushTextures::stampTipCellSize(7), 64);
    EXPECT_EQ(BrushTextures::stampShapeVariantCount(7), 1);
}

TEST(StampTips, CellSizeForAnImportedSource)
{
    // The larger side decides: 64 still fits a cell of 64, 65 needs 128, and 10 by 129 needs 256
    // because of its second side alone.
    EXPECT_EQ(BrushTextures::chooseStampCellSizeForSource(64, 10), 64);
    EXPECT_EQ(BrushTextures::chooseStampCellSizeForSource(65, 10), 128);
    EXPECT_EQ(BrushTextures::chooseStampCellSizeForSource(128, 128), 128);
    EXPECT_EQ(BrushTextures::chooseStampCellSizeForSource(10, 129), 256);
}

TEST(StampParameters, PerIndexValues)
{
    EXPECT_DOUBLE_EQ(BrushTextures::stampSpacing(100), 0.55);
    // Index 113 is one past the last generated stamp, so it has no values of its own and shows the
    // common default of 0.4.
    EXPECT_DOUBLE_EQ(BrushTextures::stampSpacing(113), 0.4);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAngleJitter(112), 360);
    EXPECT_DOUBLE_EQ(BrushTextures::stampAngleJitter(111), 5);
    for (int index : {101, 104, 105, 106, 108, 109})
        EXPECT_FALSE(BrushTextures::stampAlignToTangent(index)) << index;
    for (int index : {100, 102, 103, 107, 110, 111, 112})
        EXPECT_TRUE(BrushTextures::stampAlignToTangent(index)) << index;
    // A registered user stamp and a shipped one have no row of their own either. They are
    // registered here to show that the common defaults, aligned to the tangent and flipped in X,
    // hold for real items as well as for unused numbers.
    const int user =
        BrushTextures::registerUserStampVariants({tintSource(4, 4, Qt::white)}, -1, "U");
    const int shipped = BrushTextures::registerBundledStampVariants({tintSource(4, 4, Qt::white)},
                                                                    "S", QString(), QString());
    EXPECT_TRUE(BrushTextures::stampAlignToTangent(user));
    EXPECT_TRUE(BrushTextures::stampAlignToTangent(shipped));
    EXPECT_FALSE(BrushTextures::stampScatterSymmetric(103));
    // The two flips are set separately: stamp 102 is mirrored in Y but not in X.
    EXPECT_FALSE(BrushTextures::stampRandomFlipX(102));
    EXPECT_TRUE(BrushTextures::stampRandomFlipY(102));
    EXPECT_FALSE(BrushTextures::stampRandomFlipY(109));
    EXPECT_TRUE(BrushTextures::stampRandomFlipX(user));
    EXPECT_EQ(BrushTextures::stampBlendMode(105), 0);
}

TEST(StampParameters, DenseFoliageIsTwentyLeavesDrawnWithTheFoliageTip)
{
    EXPECT_EQ(BrushTextures::stampLeafCount(105), 20);
    EXPECT_EQ(BrushTextures::stampLeafCount(100), 1);
    EXPECT_EQ(BrushTextures::stampLeafLayouts(100), nullptr);
    // Index 105 has no separate tip for drawing: its leaves are placed copies of tip 100. Index
    // 106 shows the usual case, where a stamp maps to itself.
    EXPECT_EQ(BrushTextures::stampGlTipIndex(105), 100);
    EXPECT_EQ(BrushTextures::stampGlTipIndex(106), 106);
    const StampLeafLayout* leaves = BrushTextures::stampLeafLayouts(105);
    // The pointer comes without a length, so stampLeafCount gives the bound: 20 leaves make 19 the
    // last valid position. The null check has to stop the test, since the lines below read through
    // the pointer.
    ASSERT_NE(leaves, nullptr);
    EXPECT_FLOAT_EQ(leaves[0].angle, 5.0f);
    EXPECT_FLOAT_EQ(leaves[0].scaleY, 1.05f);
    EXPECT_FLOAT_EQ(leaves[19].x, 0.28f);
    EXPECT_FLOAT_EQ(leaves[19].y, -0.3f);
    EXPECT_FLOAT_EQ(leaves[19].angle, -25.0f);
    EXPECT_FLOAT_EQ(leaves[19].alpha, 0.6f);
}

TEST(StrokeTints, CachedByIndexAndColourAndOnlyForTextures)
{
    const QColor red(255, 0, 0);
    const QPixmap first = BrushTextures::tintedForStroke(4, red);
    EXPECT_EQ(BrushTextures::tintedForStroke(4, red).cacheKey(), first.cacheKey());
    // Alpha is part of the cache key. Half-transparent red must not be served the pixmap that was
    // tinted for opaque red.
    EXPECT_NE(BrushTextures::tintedForStroke(4, QColor(255, 0, 0, 128)).cacheKey(),
              first.cacheKey());
    // Only tile textures can be tinted for a stroke. A taper (50), a stamp (100) and no texture
    // (0) each give a null pixmap.
    EXPECT_TRUE(BrushTextures::tintedForStroke(50, red).isNull());
    EXPECT_TRUE(BrushTextures::tintedForStroke(100, red).isNull());
    EXPECT_TRUE(BrushTextures::tintedForStroke(0, red).isNull());
    // The colour with the texture's alpha ("Grain" is never below 195).
    const QColor pixel = tintPixelAt(first, 5, 5);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_EQ(pixel.green(), 0);
    EXPECT_GE(pixel.alpha(), 195);
}

// The tint cache keeps one pixmap per index and colour; a colour tween draws a new colour every
// frame, so without a bound it grows for as long as the program runs.
TEST(StrokeTints, TheCacheIsBounded)
{
    // Every pass ORs a new number into opaque black, so no colour repeats and each call needs a
    // new tint: three times as many as the bound allows.
    for (int n = 0; n < 3 * BrushTextures::kMaxStrokeTints; ++n)
        BrushTextures::tintedForStroke(6, QColor::fromRgb(QRgb(0xFF000000u | quint32(n))));
    EXPECT_LE(BrushTextures::strokeTintCacheSize(), BrushTextures::kMaxStrokeTints);
    // The lower bound keeps the test from passing with a cache that holds nothing.
    EXPECT_GT(BrushTextures::strokeTintCacheSize(), 0);
}

TEST(FillTints, PreservedColoursOpaqueTintAndStrokeTint)
{
    const QPixmap own = tintSource(4, 4, QColor(10, 200, 30));
    const int keeps = BrushTextures::registerUserTile(own, -1, "Own", 4, 4, true);
    // A tile registered with the last argument true keeps its own pixels: blue is asked for, and
    // the tile's green comes back.
    EXPECT_EQ(tintPixelAt(BrushTextures::tintedForFill(keeps, Qt::blue), 1, 1),
              QColor(10, 200, 30));
    EXPECT_EQ(BrushTextures::fillTextureColorMode(keeps), 2);
    // The flag turns the stored mode 2 into 3 in the effective mode only; without it the stored
    // mode is passed through.
    EXPECT_EQ(BrushTextures::effectiveFillTextureColorMode(keeps, true), 3);
    EXPECT_EQ(BrushTextures::effectiveFillTextureColorMode(keeps, false), 2);
    EXPECT_TRUE(BrushTextures::userTilePreservesFillColor(keeps));

    // Opaque tint: the red channel is the brightness; 128 scales each colour channel by
    // 128/255 to the nearest integer, 255 keeps the colour exactly.
    QImage grey(2, 1, QImage::Format_ARGB32);
    grey.setPixel(0, 0, qRgba(128, 128, 128, 255));
    grey.setPixel(1, 0, qRgba(255, 255, 255, 255));
    const int tinted =
        BrushTextures::registerUserTile(QPixmap::fromImage(grey), -1, "Grey", 2, 1, false);
    EXPECT_TRUE(BrushTextures::userTileUsesOpaqueFillTint(tinted));
    const QColor colour(200, 100, 51);
    const QPixmap filled = BrushTextures::tintedForFill(tinted, colour);
    const QColor half = tintPixelAt(filled, 0, 0);
    // With brightness 128 the channels become 100.39, 50.2 and 25.6, so 100, 50 and 26 are
    // expected. Blue is the telling one: cutting off the fraction instead of rounding would give
    // 25.
    EXPECT_EQ(half.red(), int(std::lround(200 * 128 / 255.0)));
    EXPECT_EQ(half.green(), int(std::lround(100 * 128 / 255.0)));
    EXPECT_EQ(half.blue(), int(std::lround(51 * 128 / 255.0)));
    EXPECT_EQ(half.alpha(), 255);
    // The second pixel has brightness 255, so 200, 100, 51 must come back unchanged and opaque.
    EXPECT_EQ(tintPixelAt(filled, 1, 0), colour);

    // Generated textures are tinted like a stroke; other indexes give nothing.
    EXPECT_EQ(tintPixelAt(BrushTextures::tintedForFill(4, Qt::green), 3, 3).green(), 255);
    EXPECT_TRUE(BrushTextures::tintedForFill(105, Qt::green).isNull());
}

TEST(GridThumbnails, TilesShowTheirCentreAndTexturesRepeat)
{
    QImage halves(20, 10, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    // Columns 5 to 14 turn blue and the sides stay red, so the middle square of 10 by 10 pixels is
    // all blue.
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 15; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    const int tile =
        BrushTextures::registerUserTile(QPixmap::fromImage(halves), -1, "T", 20, 10, true);
    const QPixmap thumb = BrushTextures::tileTextureGridThumbnail(tile, 32);
    EXPECT_EQ(thumb.size(), QSize(32, 32));
    EXPECT_EQ(tintPixelAt(thumb, 16, 16), QColor(0, 0, 255));
    const QPixmap grain = BrushTextures::tileTextureGridThumbnail(4, 32);
    EXPECT_NEAR(tintPixelAt(grain, 10, 10).red(), 120, 1); // premultiplied rounding
    // A stamp index is no tile texture; its thumbnail is fully transparent there.
    EXPECT_EQ(tintPixelAt(BrushTextures::tileTextureGridThumbnail(100, 32), 10, 10).alpha(), 0);

    // One repeat of a generated texture spans half the thumbnail (16 of 32 pixels), not the
    // texture's own 128: the grain comes back every 16 pixels both ways, and varies within them.
    const QImage repeat = BrushTextures::tileTextureGridThumbnail(4, 32).toImage();
    // The loops read up to pixel 31 in both directions, so a wrong size has to end the test here.
    ASSERT_EQ(repeat.size(), QSize(32, 32));
    int varied = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor here = repeat.pixelColor(x, y);
            EXPECT_NEAR(repeat.pixelColor(x + 16, y).alpha(), here.alpha(), 1) << x << "," << y;
            EXPECT_NEAR(repeat.pixelColor(x, y + 16).alpha(), here.alpha(), 1) << x << "," << y;
            // Counts the pixels whose alpha differs by more than 8 from the one five columns on,
            // wrapped inside the repeat: x = 13 is compared with column 2. A flat thumbnail would
            // meet both repeat checks above, and this count is what tells it from real grain.
            varied += std::abs(repeat.pixelColor((x + 5) % 16, y).alpha() - here.alpha()) > 8;
        }
    }
    EXPECT_GT(varied, 20) << "the grain is no flat colour";
}
