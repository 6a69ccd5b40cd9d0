/*
 * Turns stored effect values into bounded sample counts, blur tiers and seconds, without keeping
 * any state.
 */
#include "viewer/fx_pass_params.h"

#include <algorithm>
#include <cmath>

int fxRingSampleCount(double widthPx)
{
    const double samples = std::ceil(widthPx * 2.0 * M_PI);
    // Written negated so that a NaN width also takes the minimum.
    if (!(samples >= 16.0))
        return 16;
    return static_cast<int>(std::min(samples, 512.0));
}

int fxDirectionalBlurSampleCount(double lengthPx)
{
    if (!std::isfinite(lengthPx))
        return 0;
    const long n = std::lround(lengthPx);
    if (n < 1)
        return 0;
    return static_cast<int>(std::min(n, 64L));
}

FxGaussianTier fxGaussianTier(double radius, bool halfReady, bool quarterReady)
{
    FxGaussianTier choice;
    // Radius 200 runs at quarter size with 50; with only the half targets it becomes 100, capped
    // to 64.
    double r = std::isfinite(radius) ? std::min(radius, 256.0) : 0.0;
    if (r > 128.0 && quarterReady) {
        choice.tier = 2;
        r *= 0.25;
    } else if (r > 64.0 && halfReady) {
        choice.tier = 1;
        r *= 0.5;
    }
    choice.passRadius = std::min(r, 64.0);
    return choice;
}

double fxSecondsAtFrame(int frame, int framesPerSecond)
{
    const double rate = framesPerSecond < 2 ? 1.0 : double(framesPerSecond);
    return frame / rate;
}
