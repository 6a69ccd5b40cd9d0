#include "viewer/gradient_gl.h"

#include "common/test_support.h"
#include "model/gradient.h"

#include <gtest/gtest.h>

TEST(GradientSignature, StopPositionsCountInMillionths)
{
    auto twoStops = [](double position) {
        GradientData g = GradientData::twoColor(Qt::red, Qt::blue, 0);
        g.stops[1].position = position;
        return g;
    };
    EXPECT_EQ(GradientGl::gradientDataSignature(twoStops(0.2500001)),
              GradientGl::gradientDataSignature(twoStops(0.2500003)));
    EXPECT_NE(GradientGl::gradientDataSignature(twoStops(0.25)),
              GradientGl::gradientDataSignature(twoStops(0.251)));
    EXPECT_NE(GradientGl::gradientDataSignature(GradientData::solid(Qt::red)),
              GradientGl::gradientDataSignature(GradientData::solid(Qt::green)));
}
