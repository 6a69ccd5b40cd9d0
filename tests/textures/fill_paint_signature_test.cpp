#include "textures/fill_paint_signature.h"

#include "common/test_support.h"
#include "model/fill_paint_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

TEST(FillPaintSignature, SamePaintSameSignature)
{
    FillPaintData a;
    a.gradient = GradientData::solid(Qt::red);
    FillPaintData b = a;
    EXPECT_EQ(fillPaintDataSignature(a), fillPaintDataSignature(b));
    b.texture.scale = 64;
    EXPECT_NE(fillPaintDataSignature(a), fillPaintDataSignature(b));
    b = a;
    b.mode = FillPaintGradient;
    EXPECT_NE(fillPaintDataSignature(a), fillPaintDataSignature(b));
    b = a;
    b.gradient = GradientData::solid(Qt::blue);
    EXPECT_NE(fillPaintDataSignature(a), fillPaintDataSignature(b));
}

// The gradient enters the fill's key through the paint's own signature, XORed onto the rest: the
// key without the gradient's part is the same whatever the gradient.
TEST(FillPaintSignature, GradientPartIsThePaintSignature)
{
    FillPaintData a;
    a.texture.scale = 3.5;
    a.gradient = GradientData::solid(Qt::red);
    FillPaintData b = a;
    b.gradient = GradientData::twoColor(Qt::green, Qt::blue, 4);
    EXPECT_EQ(fillPaintDataSignature(a) ^ a.gradient.signature(),
              fillPaintDataSignature(b) ^ b.gradient.signature());
}

// Every field of the texture takes part, each at its own place: the signature worked out by hand
// from the combining rule, h ^= v + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2), over the mode,
// the index, the four transform numbers, the tint flag and the four adjustments, XORed with the
// gradient's signature; and each field changed alone changes it.
TEST(FillPaintSignature, EveryTextureFieldTakesPartInItsPlace)
{
    FillPaintData paint;
    paint.gradient = GradientData::twoColor(Qt::red, Qt::blue, 0);
    paint.mode = FillPaintGradient;
    paint.texture.index = 4;
    paint.texture.scale = 96.0;
    paint.texture.scaleX = 0.0;
    paint.texture.scaleY = 2.0;
    paint.texture.rotation = 30.0;
    paint.texture.tintWithFillColor = true;
    paint.texture.brightness = 1.25;
    paint.texture.contrast = 0.75;
    paint.texture.saturation = 0.5;
    paint.texture.strength = 0.6;
    const auto combine = [](std::uint64_t h, std::uint64_t v) {
        return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    std::uint64_t h = 1; // the mode
    h = combine(h, 4);
    for (double v : {96.0, 0.0, 2.0, 30.0})
        h = combine(h, bits(v));
    h = combine(h, 1);
    for (double v : {1.25, 0.75, 0.5, 0.6})
        h = combine(h, bits(v));
    EXPECT_EQ(fillPaintDataSignature(paint), h ^ paint.gradient.signature());

    const std::vector<std::function<void(FillTextureSettings&)>> changes = {
        [](FillTextureSettings& t) { t.index = 5; },
        [](FillTextureSettings& t) { t.scale = 97.0; },
        [](FillTextureSettings& t) { t.scaleX = 1.0; },
        [](FillTextureSettings& t) { t.scaleY = 1.0; },
        [](FillTextureSettings& t) { t.rotation = 31.0; },
        [](FillTextureSettings& t) { t.tintWithFillColor = false; },
        [](FillTextureSettings& t) { t.brightness = 1.0; },
        [](FillTextureSettings& t) { t.contrast = 1.0; },
        [](FillTextureSettings& t) { t.saturation = 1.0; },
        [](FillTextureSettings& t) { t.strength = 1.0; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        FillPaintData other = paint;
        changes[i](other.texture);
        EXPECT_NE(fillPaintDataSignature(other), fillPaintDataSignature(paint)) << i;
    }
}
