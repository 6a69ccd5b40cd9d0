#include "platform/video_bitrate.h"

#include <algorithm>
#include <cmath>

int recommendedVideoBitrateBps(int width, int height, double fps)
{
    constexpr double kFloor = 12000000.0;
    constexpr double kCeiling = 150000000.0;
    const double factor = fps > 0.0 ? fps / 30.0 : 0.4;
    const double pixels = double(std::max(width, 1)) * double(std::max(height, 1));
    const double rate = pixels / 2073600.0 * 35000000.0 * factor;
    // Clamped before rounding, so a huge size or rate can't overflow the int.
    if (!(rate > kFloor))
        return int(kFloor);
    return int(std::lround(std::min(rate, kCeiling)));
}
