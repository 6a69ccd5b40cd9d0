// The fourteen built-in sprite sheets, painted in memory.
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns a reference to the image held by the sprite set, without a copy. For an unknown ref it
// records a failure and returns an empty static image, which must be static because the reference
// outlives the call.
const QImage& builtinSheet(const QString& ref)
{
    const ParticleSpriteSet* set = ParticleSprites::find(ref);
    EXPECT_NE(set, nullptr) << ref.toStdString();
    static const QImage none;
    return set ? set->sheet : none;
}

// Procedural sprites store premultiplied white: all four bytes equal the coverage.
int storedCoverage(const QImage& sheet, int x, int y)
{
    // For a premultiplied image, pixel() returns the bytes as stored. White at coverage 246 is
    // therefore four bytes of 246; colour bytes of 255 beside that alpha would mean the sheet is
    // not premultiplied.
    const QRgb p = sheet.pixel(x, y);
    EXPECT_EQ(qRed(p), qAlpha(p));
    EXPECT_EQ(qGreen(p), qAlpha(p));
    EXPECT_EQ(qBlue(p), qAlpha(p));
    return qAlpha(p);
}

int expectedByte(double a)
{
    // Clamps before scaling and rounds to the nearest byte instead of truncating: 0.9649 * 255 =
    // 246.05 gives 246.
    return std::clamp(int(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)), 0, 255);
}

double unitOf(int p, int n)
{
    // Maps a pixel's centre, not its edge, to the range -1 to 1. With n = 64, pixel 0 gives -0.984
    // and pixels 31 and 32 give -0.0156 and 0.0156, so no pixel lies exactly on the middle.
    return (p + 0.5) / n * 2.0 - 1.0;
}

double fallOf(double t)
{
    // One minus a smoothstep: 1 for t at or below 0, 0.5 at 0.5, and 0 from 1 on. The clamp lets
    // callers pass a negative t for points before the fade begins.
    const double c = std::clamp(t, 0.0, 1.0);
    return 1.0 - c * c * (3.0 - 2.0 * c);
}

QString pixelHash(const QImage& image)
{
    // Rows are added one by one with width * 4 bytes, so the image must have 32 bits per pixel and
    // any padding at a row's end stays out. White premultiplied pixels have four equal bytes, so
    // byte order does not affect the hash.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    image.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

TEST(BuiltinSprites, TheSquareIsOpaqueWhiteAndTheSoftDotPeaksAt246)
{
    const QImage& square = builtinSheet(ParticleSprites::kSquare);
    for (int y = 0; y < square.height(); ++y)
        for (int x = 0; x < square.width(); ++x)
            ASSERT_EQ(square.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;

    // Centre pixels: r = sqrt(2) / 64, coverage (1 - r)^1.6 = 0.9649, stored 246.
    const QImage& soft = builtinSheet(ParticleSprites::kSoftCircle);
    // The side is even, so no single pixel is the centre; these four surround it at equal distance
    // and must match.
    for (const QPoint c : {QPoint(31, 31), QPoint(32, 31), QPoint(31, 32), QPoint(32, 32)})
        EXPECT_EQ(storedCoverage(soft, c.x(), c.y()), 246);
    for (const QPoint c : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(storedCoverage(soft, c.x(), c.y()), 0);
}

TEST(BuiltinSprites, OnlyTheLastSnowflakeHasAFilledCentre)
{
    const QImage& flake = builtinSheet(ParticleSprites::kSnowflake);
    // Eight pixels right of each cell's centre: between two arms, inside the hexagon.
    for (int k = 0; k < 4; ++k) {
        // The four frames lie side by side in cells 64 pixels wide: for k = 1 this reads x = 104,
        // eight to the right of that cell's centre at 96.
        const int alpha = qAlpha(flake.pixel(64 * k + 40, 32));
        if (k == 3)
            EXPECT_EQ(alpha, 255);
        else
            EXPECT_LE(alpha, 70) << "frame " << k << " has only the glow disc there";
        // The arms are drawn: a point along the arm at 90 degrees is covered in every frame.
        EXPECT_GT(qAlpha(flake.pixel(64 * k + 32, 32 + 20)), 200) << k;
        // Outside the disc and the arms, nothing.
        EXPECT_EQ(qAlpha(flake.pixel(64 * k + 1, 1)), 0) << k;
    }
}

TEST(BuiltinSprites, PuffsAreTheSameOnEveryRun)
{
    // Goldens of the pixel bytes: the puffs depend only on fixed seeds, so any change here is a
    // change of the sprite every saved project shows.
    EXPECT_EQ(pixelHash(builtinSheet(ParticleSprites::kSmokePuff)),
              QStringLiteral("84ca2f35b5b88a84d0d4a8ba9dc0f017f5627e73"));
    EXPECT_EQ(pixelHash(builtinSheet(ParticleSprites::kCartoonPuff)),
              QStringLiteral("86d02bc42cbd1a7548dedae4b2dd820a5b3b6bb3"));
}

TEST(BuiltinSprites, SmokePuffPixelsFollowTheirBlobsAndNoise)
{
    // Frame 2 (bottom-left cell), worked out here from the seeds.
    const quint32 s = 0x5A0E0000u + 977u * 2u;
    auto R = [](quint32 seed) { return ParticleSim::rand01(seed); };
    // Gives 6 to 9 blobs, as R stays below 1. The same seed must always give the same number, or
    // the samples below could not match.
    const int n = 6 + int(std::floor(4.0 * R(s)));
    auto noise = [&R](double px, double py, quint32 seed) {
        // floor, not a cast, because the coordinates can be negative: 7 * x + 1 goes down to
        // nearly -6. A cast would turn -0.1 into cell 0 with a negative fraction; floor gives cell
        // -1 with fraction 0.9.
        const int ix = int(std::floor(px));
        const int iy = int(std::floor(py));
        auto c = [&](int i, int j) {
            // The casts to unsigned make negative cells and large products wrap in a defined way,
            // so a lattice corner gets one fixed value whichever neighbouring cell asks for it.
            // That keeps the noise continuous across cells.
            return R((quint32(i) * 73856093u) ^ (quint32(j) * 19349663u) ^ seed);
        };
        auto sm = [](double t) { return t * t * (3 - 2 * t); };
        const double sx = sm(px - ix);
        const double sy = sm(py - iy);
        const double top = c(ix, iy) + (c(ix + 1, iy) - c(ix, iy)) * sx;
        const double bottom = c(ix, iy + 1) + (c(ix + 1, iy + 1) - c(ix, iy + 1)) * sx;
        return top + (bottom - top) * sy;
    };
    const QImage& sheet = builtinSheet(ParticleSprites::kSmokePuff);
    for (const QPoint px : {QPoint(64, 64), QPoint(40, 70), QPoint(90, 30), QPoint(10, 120)}) {
        const double x = unitOf(px.x(), 128);
        const double y = unitOf(px.y(), 128);
        double density = 0.0;
        for (int i = 0; i < n; ++i) {
            // The offsets 10, 40, 70 and 90 give angle, distance, radius and weight separate
            // seeds. With at most nine blobs the ranges, such as 10 to 18 and 40 to 48, do not
            // overlap.
            const double a = 2.0 * M_PI * R(s + 10u + quint32(i));
            // The square root spreads the blob centres evenly over a disc of radius 0.38; without
            // it they would crowd towards the middle.
            const double q = 0.38 * std::sqrt(R(s + 40u + quint32(i)));
            const double rho = 0.22 + 0.16 * R(s + 70u + quint32(i));
            const double w = 0.55 + 0.45 * R(s + 90u + quint32(i));
            const double dx = x - q * std::cos(a);
            const double dy = y - q * std::sin(a);
            density += w * std::exp(-1.6 * (dx * dx + dy * dy) / (rho * rho));
        }
        // The two noise weights add up to 1, so the mix stays within 0 to 1 and m within 0.6 to
        // 1.5. Noise thins or thickens the smoke but never removes it.
        const double m = (0.65 * noise(3.2 * x + 7, 3.2 * y + 3, s) +
                          0.35 * noise(7 * x + 1, 7 * y + 5, s + 1u)) *
                             0.9 +
                         0.6;
        // The exponential keeps overlapping blobs below full coverage, the fade runs from radius
        // 0.7 to 0.98, and the factor 0.95 limits the stored byte to 242.
        const double a =
            (1 - std::exp(-density * m)) * fallOf((std::sqrt(x * x + y * y) - 0.7) / 0.28) * 0.95;
        EXPECT_EQ(storedCoverage(sheet, px.x(), 128 + px.y()), expectedByte(a)) << px.x();
    }
}

TEST(BuiltinSprites, CartoonPuffIsAHardEdgedUnionOfCircles)
{
    const QImage& sheet = builtinSheet(ParticleSprites::kCartoonPuff);
    for (int k = 0; k < 4; ++k) {
        // Frames fill a two by two grid row by row, so k = 3 starts at (128, 128). Row 69 of a
        // frame has its centre at y = 0.086, the closest row to the circle's centre at 0.08.
        const QPoint origin((k % 2) * 128, (k / 2) * 128);
        // The central circle (centre (0, 0.08), radius 0.5) is solid; the corners are empty.
        EXPECT_EQ(storedCoverage(sheet, origin.x() + 64, origin.y() + 69), 255) << k;
        EXPECT_EQ(storedCoverage(sheet, origin.x() + 2, origin.y() + 2), 0) << k;
        // Almost every pixel is fully in or out: the edge is about one pixel wide.
        int between = 0;
        int inside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const int a = qAlpha(sheet.pixel(origin.x() + x, origin.y() + y));
                // Each comparison adds 0 or 1, so these are plain counts of partly covered and
                // fully covered pixels.
                between += a > 0 && a < 255;
                inside += a == 255;
            }
        EXPECT_LT(between, inside / 8) << k;
    }
}

TEST(BuiltinSprites, GlowLineIsABandAndARoundCap)
{
    const QImage& line = builtinSheet(ParticleSprites::kGlowLine);
    for (int y = 0; y < 64; ++y) {
        // Only the distance from the middle row counts, so a whole row shares one expected value.
        // Row 31 has v = 0.0156 and rounds to 255; row 0 has v = 0.984, where the fade brings it
        // down to 0.
        const double v = std::abs(unitOf(y, 64));
        const int expected = expectedByte(std::exp(-4.5 * v * v) * fallOf((v - 0.85) / 0.15));
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(storedCoverage(line, x, y), expected) << x << "," << y;
    }
    EXPECT_EQ(qAlpha(line.pixel(5, 31)), 255);
    EXPECT_EQ(qAlpha(line.pixel(5, 32)), 255);
    EXPECT_EQ(qAlpha(line.pixel(5, 0)), 0);
    EXPECT_EQ(qAlpha(line.pixel(5, 63)), 0);
    // The cap: brightest in its centre, empty in its corners, round (equal at equal radii).
    const double centre = std::hypot(unitOf(32, 64), unitOf(32, 64));
    // The cap is the second cell, below the band, hence the 64 added to y. Its centre pixel is off
    // the middle in both directions, which gives 254 where the band reaches 255.
    EXPECT_EQ(qAlpha(line.pixel(32, 64 + 32)), expectedByte(std::exp(-4.5 * centre * centre)));
    EXPECT_EQ(qAlpha(line.pixel(32, 64 + 32)), 254);
    EXPECT_EQ(qAlpha(line.pixel(0, 64)), 0);
    // Swapping the two offsets keeps the radius, and column 21 mirrors column 42 because the
    // middle lies between 31 and 32.
    EXPECT_EQ(line.pixel(32 + 10, 64 + 32), line.pixel(32, 64 + 32 + 10));
    EXPECT_EQ(line.pixel(32 + 10, 64 + 32), line.pixel(31 - 10, 64 + 32));
}

TEST(BuiltinSprites, EverySetIsWhiteNamedAndInPaintingOrder)
{
    struct Case
    {
        const QString& ref;
        const char* name;
    };
    const Case order[] = {{ParticleSprites::kCircle, "Circle"},
                          {ParticleSprites::kSquare, "Square"},
                          {ParticleSprites::kDiamond, "Diamond"},
                          {ParticleSprites::kLine, "Streak"},
                          {ParticleSprites::kSoftCircle, "Soft Dot"},
                          {ParticleSprites::kGlow, "Glow"},
                          {ParticleSprites::kSpark, "Spark"},
                          {ParticleSprites::kStar, "Star"},
                          {ParticleSprites::kRainStreak, "Rain Streak"},
                          {ParticleSprites::kSnowDot, "Snow Dot"},
                          {ParticleSprites::kSnowflake, "Snowflake"},
                          {ParticleSprites::kSmokePuff, "Smoke Puff"},
                          {ParticleSprites::kCartoonPuff, "Cartoon Puff"},
                          {ParticleSprites::kGlowLine, "Glow Line"}};
    qint64 serial = 0;
    for (const Case& c : order) {
        const ParticleSpriteSet* set = ParticleSprites::find(c.ref);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->name, QString::fromLatin1(c.name));
        EXPECT_FALSE(set->hasColor);
        EXPECT_FALSE(set->flipbook);
        // Strictly greater, starting from 0: serials must be positive, distinct and rising in the
        // order of the table, so reordering the painting fails here.
        EXPECT_GT(set->serial, serial) << c.name;
        serial = set->serial;
        // Premultiplied white: no colour channel above the alpha, none different from another.
        const QImage& sheet = set->sheet;
        // Every third row and column is sampled, about a ninth of the pixels. The checks inside
        // are fatal, so a wrong sheet stops at its first bad pixel instead of reporting thousands.
        for (int y = 0; y < sheet.height(); y += 3)
            for (int x = 0; x < sheet.width(); x += 3) {
                const QRgb p = sheet.pixel(x, y);
                ASSERT_EQ(qRed(p), qGreen(p)) << c.name;
                ASSERT_EQ(qGreen(p), qBlue(p)) << c.name;
                ASSERT_LE(qRed(p), qAlpha(p)) << c.name;
            }
    }
}
