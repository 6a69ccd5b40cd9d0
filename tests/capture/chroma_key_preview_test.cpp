#include "capture/chroma_key_preview.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QImage onePixel(QRgb pixel, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(1, 1, format);
    image.setPixel(0, 0, pixel);
    return image;
}

ChromaKeyPreview::Params keyOf(QColor color, double tolerance = 0.25, double softness = 0.08)
{
    ChromaKeyPreview::Params params;
    params.color = color;
    params.tolerance = tolerance;
    params.softness = softness;
    return params;
}

} // namespace

TEST(ChromaKeyPreview, KeysPixelsByTheirDistanceFromTheKey)
{
    struct Case
    {
        const char* what;
        QRgb pixel;
        ChromaKeyPreview::Params params;
        QRgb expected;
    };
    const QColor white(255, 255, 255);
    const Case cases[] = {
        // The key colour itself: no distance at all.
        {"key green", qRgb(0, 180, 0), ChromaKeyPreview::Params{}, 0u},
        // Only brightness differs (the same chroma, 40 brighter in every channel): keyed.
        {"lighter key green", qRgb(40, 220, 40), ChromaKeyPreview::Params{}, 0u},
        // No chroma: as far from the key as the key's own chroma, past tolerance + softness.
        {"grey", qRgb(128, 128, 128), ChromaKeyPreview::Params{}, qRgb(128, 128, 128)},
        // A grey key judges a coloured pixel as fully different...
        {"red on white", qRgb(255, 0, 0), keyOf(white), qRgb(255, 0, 0)},
        // ...and a colourless one by its luma: |230/255 - 1| = 0.098 < 0.25.
        {"light grey on white", qRgb(230, 230, 230), keyOf(white), 0u},
        // Luma distance 0.5 from a black key is past the band.
        {"mid grey on black", qRgb(128, 128, 128), keyOf(QColor(0, 0, 0)), qRgb(128, 128, 128)},
        // Chroma opposite to the key's at half its length: d = 1.5; with tolerance 1 and
        // softness 1 the band is 1..2, so half way: alpha 255 x 0.5 rounds to 128.
        {"half way in a wide band", qRgb(128, 38, 128), keyOf(QColor(0, 180, 0), 1.0, 1.0),
         qRgba(128, 38, 128, 128)},
        // Alpha already partial is scaled, not replaced.
        {"translucent far pixel", qRgba(128, 38, 128, 100), keyOf(QColor(0, 180, 0), 1.0, 1.0),
         qRgba(128, 38, 128, 50)},
    };
    for (const Case& c : cases) {
        const QImage keyed = ChromaKeyPreview::apply(onePixel(c.pixel), c.params);
        ASSERT_EQ(keyed.format(), QImage::Format_ARGB32) << c.what;
        EXPECT_EQ(keyed.pixel(0, 0), c.expected) << c.what;
    }
}

TEST(ChromaKeyPreview, OutOfRangeSettingsAreClamped)
{
    // A tolerance above 1 acts as 1: d = 1.5 with softness 1 is still half way.
    const QImage wide =
        ChromaKeyPreview::apply(onePixel(qRgb(128, 38, 128)), keyOf(QColor(0, 180, 0), 7.0, 1.0));
    EXPECT_EQ(qAlpha(wide.pixel(0, 0)), 128);
    // A softness of 0 or below is a hair-thin band, not a division by zero: the grey at d = 1
    // stays, the key colour goes.
    for (double softness : {0.0, -3.0}) {
        const auto params = keyOf(QColor(0, 180, 0), 0.5, softness);
        EXPECT_EQ(ChromaKeyPreview::apply(onePixel(qRgb(128, 128, 128)), params).pixel(0, 0),
                  qRgb(128, 128, 128));
        EXPECT_EQ(ChromaKeyPreview::apply(onePixel(qRgb(0, 180, 0)), params).pixel(0, 0), 0u);
    }
    // A NaN tolerance is 0: the key colour goes, a grey stays, for a coloured key and a grey one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (QColor key : {QColor(0, 180, 0), QColor(255, 255, 255)}) {
        SCOPED_TRACE(key.name().toStdString());
        const auto params = keyOf(key, nan, 0.08);
        EXPECT_EQ(ChromaKeyPreview::apply(onePixel(key.rgb()), params).pixel(0, 0), 0u);
        EXPECT_EQ(ChromaKeyPreview::apply(onePixel(qRgb(40, 40, 200)), params).pixel(0, 0),
                  qRgb(40, 40, 200));
    }
}

TEST(ChromaKeyPreview, SizeAndFormatOfTheResult)
{
    EXPECT_TRUE(ChromaKeyPreview::apply(QImage(), {}).isNull());
    EXPECT_TRUE(ChromaKeyPreview::apply(QImage(0, 5, QImage::Format_ARGB32), {}).isNull());

    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(qRgb(128, 128, 128));
    const QImage scaled = ChromaKeyPreview::apply(large, {});
    EXPECT_EQ(scaled.size(), QSize(960, 480));

    // A picture no wider than 960 keeps its size.
    QImage narrow(960, 3, QImage::Format_RGB888);
    narrow.fill(qRgb(200, 10, 10));
    EXPECT_EQ(ChromaKeyPreview::apply(narrow, {}).size(), QSize(960, 3));

    // RGB32 comes back as ARGB32 with every pixel far from the key opaque.
    QImage rgb(4, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(200, 10, 10));
    const QImage keyed = ChromaKeyPreview::apply(rgb, {});
    ASSERT_EQ(keyed.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(keyed.pixel(x, y), qRgb(200, 10, 10));
}

// A live frame twice the display width is halved as it is keyed: each pixel stands for the
// average of its 2 x 2 block, keyed as that average would be.
TEST(ChromaKeyPreview, AFullHdFrameIsHalvedAsItIsKeyed)
{
    QImage frame(1920, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 1920; ++x)
            // The key's green on the left half; on the right, blocks of two greys (100 and 103)
            // whose average rounds to 102.
            frame.setPixel(x, y,
                           x < 960 ? qRgb(0, 180, 0)
                                   : ((x + y) % 2 ? qRgb(100, 100, 100) : qRgb(103, 103, 103)));
    const QImage keyed = ChromaKeyPreview::apply(frame, {});
    ASSERT_EQ(keyed.size(), QSize(960, 2));
    ASSERT_EQ(keyed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(keyed.pixel(10, 0), 0u) << "the key's colour is transparent";
    EXPECT_EQ(keyed.pixel(700, 1), qRgb(102, 102, 102)) << "the block's average, opaque";
    // The same average on its own keys the same.
    QImage averaged(1, 1, QImage::Format_RGB32);
    averaged.setPixel(0, 0, qRgb(102, 102, 102));
    EXPECT_EQ(ChromaKeyPreview::apply(averaged, {}).pixel(0, 0), keyed.pixel(700, 1));

    // Every block of a noisy frame, each component rounded on its own.
    QImage noisy(1920, 2, QImage::Format_ARGB32);
    quint32 seed = 12345;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 1920; ++x) {
            seed = seed * 1664525u + 1013904223u;
            noisy.setPixel(x, y, seed | 0x80000000u);
        }
    const ChromaKeyPreview::Params keepAlmostAll = keyOf(QColor(0, 180, 0), 0.0, 0.00001);
    const QImage halved = ChromaKeyPreview::apply(noisy, keepAlmostAll);
    ASSERT_EQ(halved.size(), QSize(960, 1));
    for (int x = 0; x < 960; ++x) {
        const QRgb block[4] = {noisy.pixel(2 * x, 0), noisy.pixel(2 * x + 1, 0),
                               noisy.pixel(2 * x, 1), noisy.pixel(2 * x + 1, 1)};
        const auto average = [&block](int shift) {
            int sum = 0;
            for (QRgb p : block)
                sum += int((p >> shift) & 0xFFu);
            return quint32((sum + 2) / 4);
        };
        const QRgb expected =
            (average(24) << 24) | (average(16) << 16) | (average(8) << 8) | average(0);
        ASSERT_EQ(halved.pixel(x, 0),
                  ChromaKeyPreview::apply(onePixel(expected), keepAlmostAll).pixel(0, 0))
            << "block " << x;
    }
}

namespace {

// The keyed value of one opaque pixel, worked as the keying is defined, in doubles.
QRgb keyedByDefinition(QRgb pixel, const ChromaKeyPreview::Params& params)
{
    const auto smooth = [](double x) {
        x = std::clamp(x, 0.0, 1.0);
        return x * x * (3.0 - 2.0 * x);
    };
    const double kr = params.color.redF(), kg = params.color.greenF(), kb = params.color.blueF();
    const double keyLuma = 0.299 * kr + 0.587 * kg + 0.114 * kb;
    const double kc[3] = {kr - keyLuma, kg - keyLuma, kb - keyLuma};
    const double keyChroma = std::sqrt(kc[0] * kc[0] + kc[1] * kc[1] + kc[2] * kc[2]);
    const double r = qRed(pixel) / 255.0, g = qGreen(pixel) / 255.0, b = qBlue(pixel) / 255.0;
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    const double c[3] = {r - luma, g - luma, b - luma};
    double d;
    if (keyChroma >= 0.04) {
        const double e[3] = {c[0] - kc[0], c[1] - kc[1], c[2] - kc[2]};
        d = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) / keyChroma;
    } else {
        const double w = smooth((std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) - 0.04) / 0.16);
        d = (1.0 - w) * std::abs(luma - keyLuma) + w;
    }
    const double t = params.tolerance, upper = params.tolerance + params.softness;
    const double f = smooth((d - t) / (upper - t));
    const int alpha = int(std::lround(qAlpha(pixel) * f));
    if (alpha <= 0)
        return 0u;
    if (f >= 0.999999)
        return pixel;
    return qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
}

} // namespace

// A whole live frame, four pixels at a time where it can be: every pixel of every row comes out as
// the definition gives it.
TEST(ChromaKeyPreview, EveryRowOfAFullHdFrameIsKeyedAsDefined)
{
    const QRgb colours[] = {qRgb(0, 180, 0),    qRgb(40, 220, 40), qRgb(128, 128, 128),
                            qRgb(128, 38, 128), qRgb(60, 150, 60), qRgb(200, 10, 10),
                            qRgb(20, 120, 90),  qRgb(90, 200, 70)};
    // Each 2 x 2 block one colour, so the halved pixel is that colour; the colour changes with
    // the row and the column.
    QImage frame(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            frame.setPixel(x, y, colours[(y / 2 + x / 2 * 3) % 8]);
    const ChromaKeyPreview::Params settings[] = {keyOf(QColor(0, 180, 0)),
                                                 keyOf(QColor(0, 180, 0), 0.3, 0.5),
                                                 keyOf(QColor(255, 255, 255), 0.2, 0.3)};
    for (const auto& params : settings) {
        SCOPED_TRACE(params.tolerance);
        const QImage keyed = ChromaKeyPreview::apply(frame, params);
        ASSERT_EQ(keyed.size(), QSize(960, 540));
        int wrong = 0;
        for (int y = 0; y < 540 && wrong < 5; ++y)
            for (int x = 0; x < 960 && wrong < 5; ++x) {
                const QRgb expected = keyedByDefinition(colours[(y + x * 3) % 8], params);
                if (keyed.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex
                                  << keyed.pixel(x, y) << " instead of " << expected;
                }
            }
    }
}

// Pixels are keyed several at a time where they can be, one at a time where they cannot (a row's
// last few, a picture one pixel wide): every colour keys the same either way, near the band's
// ends too.
TEST(ChromaKeyPreview, AColourKeysTheSameAloneAsAmongOthers)
{
    std::vector<QRgb> colours;
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                colours.push_back(qRgb(r, g, b));
    const int width = 960;
    const int height = int((colours.size() + width - 1) / width);
    QImage many(width, height, QImage::Format_RGB32);
    many.fill(qRgb(0, 0, 0));
    for (std::size_t i = 0; i < colours.size(); ++i)
        many.setPixel(int(i % width), int(i / width), colours[i]);
    const ChromaKeyPreview::Params settings[] = {keyOf(QColor(0, 180, 0)),
                                                 keyOf(QColor(40, 60, 200), 0.4, 0.3),
                                                 keyOf(QColor(0, 180, 0), 0.0, 0.00001)};
    for (const auto& params : settings) {
        SCOPED_TRACE(params.tolerance);
        const QImage keyed = ChromaKeyPreview::apply(many, params);
        int wrong = 0;
        for (std::size_t i = 0; i < colours.size() && wrong < 5; ++i) {
            const QRgb alone = ChromaKeyPreview::apply(onePixel(colours[i]), params).pixel(0, 0);
            const QRgb among = keyed.pixel(int(i % width), int(i / width));
            if (alone != among) {
                ++wrong;
                ADD_FAILURE() << std::hex << colours[i] << ": " << among << " among others, "
                              << alone << " alone";
            }
        }
    }
}
