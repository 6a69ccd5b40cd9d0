// The generated textures and stamp tips. Two kinds of check: pixel values recomputed here from
// the written recipes (independent of the code under test), and SHA-1 pins of the alpha masks
// that guard against unnoticed change (the textures' pins are hashed from the recipes here too;
// the tips' were taken from this code once its independent checks passed). Tips painted with
// QPainter are checked by alpha sums within a tolerance, since antialiasing may differ by a unit
// between painter versions.
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Converting to one fixed 32-bit format lets the readers below treat each pixel as a QRgb,
// whatever format the pixmap uses internally.
QImage maskImage(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Reads the scan line directly, which is right only for a 32-bit image such as maskImage()
// returns. The caller keeps x and y in range.
int maskAlpha(const QImage& image, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}

// Hashes one byte per pixel, row by row from the top. Colour and scan-line padding stay out of the
// hash, so a pin changes only when an alpha value, or the order of the pixels, does.
QString maskAlphaSha1(const QPixmap& pixmap)
{
    const QImage image = maskImage(pixmap);
    QByteArray alphas;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            alphas.append(char(maskAlpha(image, x, y)));
    return QString::fromLatin1(QCryptographicHash::hash(alphas, QCryptographicHash::Sha1).toHex());
}

// The largest sum, for an opaque 128-pixel square, is 16384 x 255 = 4177920, which fits a 32-bit
// long.
long maskAlphaSum(const QPixmap& pixmap)
{
    const QImage image = maskImage(pixmap);
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += maskAlpha(image, x, y);
    return sum;
}

// The recipes' generator and hashes, written again from their description.
struct Lcg
{
    std::uint32_t s;
    // Steps the state first, modulo 2^32, then scales its low 16 bits. Both ends are reachable:
    // 65535 / 65535 is exactly 1.0, so int(draw() * 128) can be 128 and not just 0 to 127. Each
    // call moves the sequence on, so the recipes must draw in the same number and order as the
    // code under test.
    double draw()
    {
        s = s * 1664525u + 1013904223u;
        return double(s % 65536u) / 65535.0;
    }
};

// Depends only on position and seed, so pixels can be computed in any order. Dividing by 2^32
// keeps the result below 1.0, unlike draw(). The unsigned arithmetic is meant to wrap.
double textureHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed + x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967296.0;
}

// Differs from textureHash() in mixing the terms with exclusive-or and in keeping 24 bits. The
// shifted part has only 16 bits, so the value stays below 2^24 and the result below 1.0.
double stampHash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = (y * 668265263u) ^ seed ^ (x * 374761393u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h & 0xFFFFFFu) ^ (h >> 16)) / 16777216.0;
}

// Every fourth diagonal is faint and the rest are strong, each group with its own seed. As the
// hash stays below 1.0, faint pixels run from 30 to 89 and strong ones from 200 to 254. Pixel (1,
// 3) has the sum 4 and is faint; (1, 2) is strong.
int diagonalAlpha(int x, int y)
{
    return (x + y) % 4 == 0 ? std::min(255, int(textureHash(x, y, 0xB00C5EEDu) * 60 + 30))
                            : std::min(255, int(textureHash(x, y, 0xB00C5EEEu) * 55 + 200));
}

int stripeAlpha(int x, int y)
{
    // One wave takes 32 / 3 rows, so 128 rows hold exactly 12 waves and the stripes meet when the
    // texture repeats.
    const double base = std::sin(y * 3.0 * M_PI / 16.0 + 0.17499967459589244) * 0.5 + 0.5;
    const double v = textureHash(x, y, 0xFEED0FAEu);
    // The noise adds at most 0.15 x 255, about 38. The clamp flattens the troughs at 140, so the
    // gaps between stripes stay well covered.
    return int(std::clamp((v * 0.15 + base) * 255.0, 140.0, 255.0));
}

// Grain: one draw per pixel in row order.
std::vector<int> grainRecipe()
{
    std::vector<int> alpha;
    // Each pixel's value depends on its place in the sequence, so the loop must run in row order.
    // A draw of 0 gives 255 and a draw of 1.0 gives 195.
    Lcg lcg{0xA3C7E1B2u};
    for (int n = 0; n < 128 * 128; ++n)
        alpha.push_back(255 - int(lcg.draw() * 60));
    return alpha;
}

// Both cell sizes in use, 8 and 16, divide 128, so the dots carry on unbroken across the repeat.
int halftoneAlpha(int x, int y, double cell, double radius, bool inverse)
{
    // Measures from the pixel's centre to the cell's centre. With a cell of 8, pixels 3 and 4 lie
    // at -0.5 and +0.5, so a dot has four equal middle pixels and no single peak.
    const double dx = std::fmod(x + 0.5, cell) - cell / 2;
    const double dy = std::fmod(y + 0.5, cell) - cell / 2;
    const double t = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy) / radius, 0.0, 1.0);
    // Smoothstep: the slope is zero at the dot's centre and at its rim, which leaves no visible
    // edge.
    const double s = t * t * (3.0 - 2.0 * t);
    // Adding 0.5 rounds to the nearest value, where the other recipes truncate; mixing the two up
    // shifts many pixels by one.
    return std::clamp(int((inverse ? 1.0 - s : s) * 255.0 + 0.5), 0, 255);
}

} // namespace

TEST(GeneratedTextures, NoneIsNullAndTheOthersAre128Square)
{
    EXPECT_TRUE(BrushTextures::pixmap(0).isNull());
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(BrushTextures::pixmap(index).size(), QSize(128, 128)) << index;
    EXPECT_TRUE(BrushTextures::pixmap(9).isNull());
    EXPECT_TRUE(BrushTextures::pixmap(100).isNull());
}

// Copies of a pixmap share its cache key, while one generated anew gets another. Equal keys after
// resetState() therefore show that the reset keeps the pixmaps already made.
TEST(GeneratedTextures, MadeOnceAtFirstUse)
{
    const qint64 grain = BrushTextures::pixmap(4).cacheKey();
    const qint64 foliage = BrushTextures::stampTipPixmap(100).cacheKey();
    BrushTextures::resetState();
    EXPECT_EQ(BrushTextures::pixmap(4).cacheKey(), grain);
    EXPECT_EQ(BrushTextures::stampTipPixmap(100).cacheKey(), foliage);
}

TEST(GeneratedTextures, GrainIsOneDrawPerPixelInRowOrder)
{
    const QImage image = maskImage(BrushTextures::pixmap(4));
    const std::vector<int> grain = grainRecipe();
    int low = 255;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int expected = grain[std::size_t(y * 128 + x)];
            ASSERT_EQ(maskAlpha(image, x, y), expected) << x << "," << y;
            low = std::min(low, expected);
        }
    }
    // Checks the recipe's own range: the lowest possible value is 255 - 60 = 195.
    EXPECT_GE(low, 195);
}

TEST(GeneratedTextures, DiagonalAndStripesFollowTheirPixelHashes)
{
    const QImage diagonal = maskImage(BrushTextures::pixmap(2));
    const QImage stripes = maskImage(BrushTextures::pixmap(5));
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            ASSERT_EQ(maskAlpha(diagonal, x, y), diagonalAlpha(x, y)) << x << "," << y;
            const int stripe = stripeAlpha(x, y);
            ASSERT_EQ(maskAlpha(stripes, x, y), stripe) << x << "," << y;
            ASSERT_GE(maskAlpha(stripes, x, y), 140);
        }
    }
}

TEST(GeneratedTextures, HalftonesAreDotsCentredBetweenPixels)
{
    const QImage small = maskImage(BrushTextures::pixmap(6));
    const QImage big = maskImage(BrushTextures::pixmap(7));
    const QImage inverse = maskImage(BrushTextures::pixmap(8));
    // For pixel (3, 3) the distance is about 0.707, so t is about 0.779 and the alpha 223. Pixel
    // (0, 0) is about 4.95 from the centre, beyond the radius of 3.2, and gives 0.
    EXPECT_EQ(maskAlpha(small, 3, 3), maskAlpha(small, 4, 4));
    EXPECT_GT(maskAlpha(small, 3, 3), 200);
    EXPECT_EQ(maskAlpha(small, 0, 0), 0);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            ASSERT_EQ(maskAlpha(small, x, y), halftoneAlpha(x, y, 8, 3.2, false));
            ASSERT_EQ(maskAlpha(big, x, y), halftoneAlpha(x, y, 16, 6.8, false));
            // The inverse texture has a radius of 3.15, not 3.2, so it is not the exact complement
            // of the small halftone.
            ASSERT_EQ(maskAlpha(inverse, x, y), halftoneAlpha(x, y, 8, 3.15, true));
        }
    }
}

namespace {

// A pixel position taken around the 128-pixel repeat.
int generatedWrap(int v)
{
    // The remainder of a negative number is negative in C++, hence the added 128: -3 becomes 125,
    // and 130 becomes 2.
    return ((v % 128) + 128) % 128;
}

// The alpha masks of Speckles and Nebula, drawn again from their recipes.
std::vector<int> specklesRecipe()
{
    // Starts opaque, as the discs only take alpha away.
    std::vector<int> alpha(128 * 128, 255);
    Lcg lcg{0xCAFE1234u};
    for (int n = 0; n < 420; ++n) {
        // The four draws of a disc are separate statements because their order is part of the
        // recipe. A coordinate of 128, from a draw of 1.0, is wrapped to 0 below.
        const int cx = int(lcg.draw() * 128);
        const int cy = int(lcg.draw() * 128);
        const double radius = lcg.draw() * 3.5 + 1.0;
        // Truncated to a whole number from 10 to 240 before the division. With k below 1, a single
        // disc cannot clear its centre completely.
        const double k = int(lcg.draw() * 230 + 10) / 255.0;
        // Rounding up covers every pixel within the radius. The reach is at most 5, so a disc
        // spans 11 pixels and cannot wrap round onto itself.
        const int reach = int(std::ceil(radius));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const double r = std::sqrt(double(dx * dx + dy * dy));
                if (r > radius)
                    continue;
                int& a = alpha[generatedWrap(cy + dy) * 128 + generatedWrap(cx + dx)];
                // Scales what earlier discs left and truncates each time, so the order of
                // overlapping discs can matter. With k = 0.4, halfway to the rim, 255 becomes 255
                // x 0.8 = 204; at the rim itself nothing changes.
                a = std::max(0, int(a * (1.0 - (1.0 - r / radius) * k)));
            }
        }
    }
    return alpha;
}

std::vector<int> nebulaRecipe()
{
    std::vector<int> alpha(128 * 128, 0);
    Lcg lcg{0xD1ABEEF0u};
    for (int n = 0; n < 24; ++n) {
        const int cx = int(lcg.draw() * 128);
        const int cy = int(lcg.draw() * 128);
        const double rx = lcg.draw() * 28 + 10;
        const double ry = lcg.draw() * 28 + 10;
        const int k = int(lcg.draw() * 120 + 100);
        // The square must cover the longer half-axis. That is at most 38, so the 77-pixel span
        // stays inside one repeat and an ellipse adds to a pixel once.
        const int reach = int(std::ceil(std::max(rx, ry)));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Distance as a fraction of the way to the rim: 0 at the centre and 1 on the
                // ellipse, whatever its proportions.
                const double w = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
                if (w > 1.0)
                    continue;
                int& a = alpha[generatedWrap(cy + dy) * 128 + generatedWrap(cx + dx)];
                // The squared falloff makes the rim soft. With w = 0.5 and k = 200 a pixel gains
                // 50. Each gain is truncated on its own before it is added, so summing fractions
                // first would give other values.
                a = std::min(255, a + int((1.0 - w) * k * (1.0 - w)));
            }
        }
    }
    return alpha;
}

} // namespace

TEST(GeneratedTextures, SpecklesFadeOpaqueWhiteInWrappedDiscs)
{
    const std::vector<int> alpha = specklesRecipe();
    const QImage image = maskImage(BrushTextures::pixmap(1));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(maskAlpha(image, x, y), alpha[y * 128 + x]) << x << "," << y;
}

TEST(GeneratedTextures, NebulaAddsSoftWrappedEllipsesToTransparency)
{
    const std::vector<int> alpha = nebulaRecipe();
    const QImage image = maskImage(BrushTextures::pixmap(3));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(maskAlpha(image, x, y), alpha[y * 128 + x]) << x << "," << y;
}

namespace {

// SHA-1 of the alpha masks of textures 1..8, row by row.
const char* const kTexturePins[] = {
    nullptr,
    "08e2ca0a96029391b353e8e3a2dfe29dc94757e5",
    "a07f490313b2c831b6f7ccac50e1e70054007930",
    "008743f2860788026fd57df363c45dda8bd778c0",
    "4db56f12529dc00260c8d259409a4a268399d66c",
    "37084e9c066c2d5b2aa36057d880a0eef674c657",
    "65d2549e7acbb70baabf1d6a23bc7de6d0d4594f",
    "21470b430394a37476d1b90b02350eab5c9dfb01",
    "ed058bb431cef1646d2fcb2bb16399e63550258b",
};

} // namespace

TEST(GeneratedTextures, AlphaMasksArePinned)
{
    // Starts at 1 because entry 0 of the pins is a null pointer, there only to make the array
    // index equal the texture index.
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(maskAlphaSha1(BrushTextures::pixmap(index)),
                  QString::fromLatin1(kTexturePins[index]))
            << index;
    // Speckles only ever take alpha away from opaque white; Nebula only adds to transparency.
    EXPECT_LT(maskAlphaSum(BrushTextures::pixmap(1)), 128L * 128 * 255);
    EXPECT_GT(maskAlphaSum(BrushTextures::pixmap(3)), 0L);
}

// The pins are the masks the recipes give, hashed here from the recipes alone: the pins guard the
// recipes, not merely what the code gave once.
TEST(GeneratedTextures, ThePinsAreTheRecipesOwnMasks)
{
    // Must go through the pixels in the row order maskAlphaSha1() uses, or the same values would
    // hash differently.
    const auto perPixel = [](const auto& alphaAt) {
        std::vector<int> alpha;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                alpha.push_back(alphaAt(x, y));
        return alpha;
    };
    // Listed by texture index, with an empty slot 0 to match the pins. If this test passes and
    // AlphaMasksArePinned fails, the generated texture has changed; if only this one fails, the
    // recipe written here has.
    const std::vector<int> recipes[] = {
        {},
        specklesRecipe(),
        perPixel(diagonalAlpha),
        nebulaRecipe(),
        grainRecipe(),
        perPixel(stripeAlpha),
        perPixel([](int x, int y) { return halftoneAlpha(x, y, 8, 3.2, false); }),
        perPixel([](int x, int y) { return halftoneAlpha(x, y, 16, 6.8, false); }),
        perPixel([](int x, int y) { return halftoneAlpha(x, y, 8, 3.15, true); }),
    };
    for (int index = 1; index <= 8; ++index) {
        QByteArray alphas;
        for (const int a : recipes[index])
            alphas.append(char(a));
        // A recipe of the wrong length stops the test here, with a clearer message than a
        // differing hash.
        ASSERT_EQ(alphas.size(), 128 * 128) << index;
        EXPECT_EQ(
            QString::fromLatin1(QCryptographicHash::hash(alphas, QCryptographicHash::Sha1).toHex()),
            QString::fromLatin1(kTexturePins[index]))
            << index;
    }
}

TEST(GeneratedStamps, ThirteenTipsOf64WithFourPlaceHolders)
{
    EXPECT_EQ(BrushTextures::stampCount(), 13);
    for (int index = 100; index <= 112; ++index) {
        const QPixmap tip = BrushTextures::stampTipPixmap(index);
        EXPECT_EQ(tip.size(), QSize(64, 64)) << index;
        // Place holders are full-size but wholly transparent, not null pixmaps. The comparison
        // below works both ways: these four must sum to zero and the other nine must not.
        const bool placeHolder = index == 101 || index == 107 || index == 111 || index == 112;
        EXPECT_EQ(maskAlphaSum(tip) == 0, placeHolder) << index;
    }
}

TEST(GeneratedStamps, FoliageAndBlossomFollowTheirPixelHashes)
{
    const QImage foliage = maskImage(BrushTextures::stampTipPixmap(100));
    const QImage blossom = maskImage(BrushTextures::stampTipPixmap(110));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int j = x - 32;
            // The squared distance relative to an ellipse with half-axes 14.08 and 28.16, so the
            // leaf is twice as tall as it is wide. No root is needed to compare it with 1.
            const double t = j * j / (14.08 * 14.08) + (y - 32) * (y - 32) / (28.16 * 28.16);
            int leaf = 0;
            if (t <= 1.0) {
                const double n = stampHash(x, y, 0xF01A6E7Bu);
                // The vein is narrow: 1.0 in the middle column, about 0.72 one column away, and
                // held at 0.65 from two columns on.
                const double vein = 1.0 - std::min(0.35, 4.0 * std::abs(j) / 14.08);
                // Stays at 1 until t passes 0.8, then falls to 0 at the outline, so only the rim
                // is soft. In the middle of the leaf just the noise lowers the alpha, to 216 at
                // the least.
                const double edge = std::min(1.0, (1.0 - t) * 5.0);
                leaf = std::clamp(int(255 * (-0.15 * n + (0.75 + 0.25 * vein) * edge)), 0, 255);
            }
            ASSERT_NEAR(maskAlpha(foliage, x, y), leaf, 1) << x << "," << y;
            const double d = std::hypot(x - 32.0, y - 32.0);
            int dab = 0;
            if (d <= 26.88) {
                const double n = stampHash(x, y, 0xB10550ABu);
                // The core adds extra strength only within 8.96 of the centre, a third of the
                // dab's radius. At the centre itself the alpha lies between 228 and 240.
                const double core = std::max(0.0, 1.0 - d / 8.96);
                const double fall = (1.0 - d / 26.88) * (1.0 - d / 26.88);
                dab = std::clamp(int(240 * (-0.05 * n + (0.7 + 0.3 * core) * fall)), 0, 240);
            }
            ASSERT_EQ(maskAlpha(blossom, x, y), dab) << x << "," << y;
        }
    }
}

// Spatter and Dense Grit: dots added onto a transparent tip, every pixel within a dot's radius
// of its centre taking its share.
TEST(GeneratedStamps, SpatterAndDenseGritAreDotsOfTheirDraws)
{
    // Dots are cut off at the tip's edge, not wrapped as in the textures, since a stamp does not
    // repeat. Every gain is truncated before it is added and the total stops at 255.
    const auto addDot = [](std::vector<int>& alpha, int cx, int cy, double radius, int k) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double r = std::hypot(double(x - cx), double(y - cy));
                if (r <= radius)
                    alpha[y * 64 + x] =
                        std::min(255, alpha[y * 64 + x] + int((1.0 - r / radius) * k));
            }
        }
    };
    std::vector<int> spatter(64 * 64, 0);
    Lcg spatterDraws{0x05EA77E4u};
    for (int n = 0; n < 60; ++n) {
        double ox = 0.0;
        double oy = 0.0;
        // Draws again until the offset falls inside the circle. Each rejected try uses up two
        // draws, so a different limit or test would shift every later dot.
        do {
            ox = (spatterDraws.draw() - 0.5) * 64;
            oy = (spatterDraws.draw() - 0.5) * 64;
        } while (std::hypot(ox, oy) > 29.44);
        const double radius = spatterDraws.draw() * 3.5 + 1;
        // Strength falls with distance from the middle of the tip: at an offset of 14.72, half of
        // 29.44, it is halved.
        const int k = int((spatterDraws.draw() * 105 + 150) * (1 - std::hypot(ox, oy) / 29.44));
        // The sums are positive, between 2.56 and 61.44, so truncation acts as floor and each
        // centre lies on the tip.
        addDot(spatter, int(ox + 32), int(oy + 32), radius, k);
    }
    std::vector<int> grit(64 * 64, 0);
    Lcg gritDraws{0xD4E5F617u};
    for (int n = 0; n < 110; ++n) {
        // The square root spreads the dots evenly over the disc's area; without it they would
        // crowd the middle. A draw of 0.25 gives a distance of 14.08, half the radius. Nothing is
        // rejected here, so each dot takes exactly four draws.
        const double c = std::sqrt(gritDraws.draw()) * 28.16;
        const double angle = gritDraws.draw() * 2 * M_PI;
        const double radius = gritDraws.draw() * 2 + 0.5;
        const int k = int((gritDraws.draw() * 155 + 100) * (1 - c / 28.16));
        addDot(grit, int(std::cos(angle) * c + 32), int(std::sin(angle) * c + 32), radius, k);
    }
    const QImage spatterTip = maskImage(BrushTextures::stampTipPixmap(104));
    const QImage gritTip = maskImage(BrushTextures::stampTipPixmap(108));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(maskAlpha(spatterTip, x, y), spatter[y * 64 + x]) << x << "," << y;
            ASSERT_EQ(maskAlpha(gritTip, x, y), grit[y * 64 + x]) << x << "," << y;
        }
    }
}

// Bristle: seven strands running down the tip, each row's column a draw about the strand's base.
TEST(GeneratedStamps, BristleStrandsFollowTheirDraws)
{
    std::vector<int> alpha(64 * 64, 0);
    Lcg lcg{0xB4157EC1u};
    for (int m = 0; m < 7; ++m) {
        // The seven bases are spread evenly from column 6.4 to 57.6, each shifted by at most 1.28
        // either way.
        const double baseX = (lcg.draw() - 0.5) * 64 * 0.04 + (m / 6.0 * 0.8 + 0.1) * 64;
        const double u = lcg.draw() * 1.5 + 1.2;
        const int a = int(lcg.draw() * 95 + 160);
        // Every row takes one draw, so a strand uses 3 + 60 draws. Changing the row range would
        // move all the strands after the first.
        for (int y = 2; y <= 61; ++y) {
            // The strand weakens down the tip, slowly at first: 0.75 at row 32 and about 0.09 at
            // row 61.
            const double fade = 1 - (y / 64.0) * (y / 64.0);
            const int x = int((lcg.draw() - 0.5) * 0.6 + baseX);
            for (int dx = -2; dx <= 2; ++dx) {
                const int column = x + dx;
                // Columns two away count only when u is at least 2. For u = 1.5 their weight would
                // be 1 - 2 / 1.5, which is negative and would take alpha away.
                if (column < 0 || column > 63 || (std::abs(dx) == 1 && u < 1) ||
                    (std::abs(dx) == 2 && u < 2))
                    continue;
                const double weight = 1 - std::abs(dx) / u;
                int& value = alpha[y * 64 + column];
                value = std::min(255, value + int(weight * fade * a));
            }
        }
    }
    const QImage tip = maskImage(BrushTextures::stampTipPixmap(102));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(maskAlpha(tip, x, y), alpha[y * 64 + x]) << x << "," << y;
}

TEST(GeneratedStamps, DirectlyWrittenTipsArePinned)
{
    // Pins of the tips made of generator draws, which are recomputed above as well.
    EXPECT_EQ(maskAlphaSha1(BrushTextures::stampTipPixmap(102)),
              QStringLiteral("5c845004a63905693d14c549fc85ead3eb05f608"));
    EXPECT_EQ(maskAlphaSha1(BrushTextures::stampTipPixmap(104)),
              QStringLiteral("dfe3fc73a165b4b832d832f035d6e40fc2989f50"));
    EXPECT_EQ(maskAlphaSha1(BrushTextures::stampTipPixmap(108)),
              QStringLiteral("8dab9a7414fdac09981333b243764d651024a2f9"));
}

TEST(GeneratedStamps, PaintedTipsWithinATolerance)
{
    // Grass: the blades stand on their base line and fade towards their tips.
    const QImage grass = maskImage(BrushTextures::stampTipPixmap(103));
    // The single pixels are checked against loose bounds, well inside or outside the painted
    // shape, where antialiasing cannot decide the result.
    EXPECT_GT(maskAlpha(grass, 32, 57), 240);
    EXPECT_EQ(maskAlpha(grass, 32, 61), 0);
    EXPECT_EQ(maskAlpha(grass, 2, 30), 0);
    EXPECT_LT(maskAlpha(grass, 32, 3), 20);
    // Dense Grass stands lower.
    const QImage denseGrass = maskImage(BrushTextures::stampTipPixmap(109));
    EXPECT_GT(maskAlpha(denseGrass, 32, 60), 240);
    // Cloud Puff: densest at its first ellipse's centre, at least that ellipse's own alpha.
    const QImage cloud = maskImage(BrushTextures::stampTipPixmap(106));
    EXPECT_GE(maskAlpha(cloud, 32, 33), 226);
    EXPECT_EQ(maskAlpha(cloud, 0, 0), 0);
    // Dense Foliage: leaves all over the centre, nothing in the corners.
    const QImage leaves = maskImage(BrushTextures::stampTipPixmap(105));
    EXPECT_GT(maskAlpha(leaves, 32, 32), 200);
    EXPECT_EQ(maskAlpha(leaves, 0, 0), 0);
    // Sums pinned within 1 %.
    const long kSums[][2] = {{103, 52212}, {105, 137464}, {106, 294100}, {109, 53835}};
    // The sums cover what the single pixels miss, such as a lost blade or leaf. For tip 103 the
    // allowed difference is about 522 either way.
    for (const auto& pin : kSums) {
        const long sum = maskAlphaSum(BrushTextures::stampTipPixmap(int(pin[0])));
        EXPECT_NEAR(double(sum), double(pin[1]), double(pin[1]) * 0.01) << pin[0];
    }
}
