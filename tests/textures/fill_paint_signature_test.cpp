#include "textures/fill_paint_signature.h"

#include "common/test_support.h"
#include "model/fill_paint_data.h"

#include <gtest/gtest.h>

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
