/*
 * Checks the fill texture settings and the step that settles a fill's mode from its paint. Texture
 * equality compares stored values exactly, while the photo adjustment check allows a small
 * tolerance around the neutral value.
 */
#include "model/fill_paint_data.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FillTextureSettingsTest, DefaultsAndPhotoAdjustments)
{
    FillTextureSettings s;
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(s.scale, 128.0);
    EXPECT_EQ(s.scaleX, 1.0);
    EXPECT_EQ(s.strength, 1.0);
    EXPECT_FALSE(s.tintWithFillColor);
    EXPECT_FALSE(s.hasPhotoAdjustments());
    // An offset of 0.0000005 from the neutral 1 still counts as no adjustment, while 0.00001
    // counts as one.
    s.brightness = 1.0000005;
    EXPECT_FALSE(s.hasPhotoAdjustments());
    s.brightness = 1.00001;
    EXPECT_TRUE(s.hasPhotoAdjustments());
    s = FillTextureSettings();
    // Strength is not a photo adjustment, so lowering it alone leaves the answer false.
    s.strength = 0.2;
    EXPECT_FALSE(s.hasPhotoAdjustments());
    s.saturation = 0.0;
    EXPECT_TRUE(s.hasPhotoAdjustments());
}

TEST(FillTextureSettingsTest, EqualityIsExact)
{
    FillTextureSettings a;
    FillTextureSettings b;
    EXPECT_EQ(a, b);
    b.scaleX = 0.0; // read as 1 when used, but stored differently
    EXPECT_NE(a, b);
    b = a;
    b.tintWithFillColor = true;
    EXPECT_NE(a, b);
    // NaN never equals itself, so even a fresh copy of these settings compares as different.
    a.rotation = std::nan("");
    b = a;
    EXPECT_NE(a, b);
}

TEST(FillPaintDataTest, NormaliseResolvesTheMode)
{
    const GradientData one(QColor(0, 0, 0));
    const GradientData two = GradientData::twoColor(Qt::red, Qt::blue, 0);
    struct Case
    {
        int mode;
        GradientData paint;
        int expected;
    };
    // A gradient needs at least two stops: with one, the gradient mode falls back to solid. Solid
    // stays solid whatever the paint, and the unlisted mode 7 passes through unchanged.
    const Case cases[] = {
        {FillPaintAutomatic, one, FillPaintSolid}, {FillPaintAutomatic, two, FillPaintGradient},
        {FillPaintGradient, one, FillPaintSolid},  {FillPaintGradient, two, FillPaintGradient},
        {FillPaintSolid, two, FillPaintSolid},     {7, two, 7},
    };
    for (const Case& c : cases) {
        FillPaintData data;
        data.mode = c.mode;
        data.gradient = c.paint;
        normalizeFillPaintData(data);
        EXPECT_EQ(data.mode, c.expected) << c.mode;
    }
    const FillPaintData def;
    EXPECT_EQ(def.gradient, GradientData(QColor(0, 0, 0)));
    EXPECT_EQ(def.mode, FillPaintSolid);
}
