#include "sound/sound_fx.h"

#include <algorithm>
#include <cmath>

namespace SoundFx {

double volumeToGain(int volumePercent)
{
    if (volumePercent < 1)
        return 0.0;
    if (volumePercent <= 100)
        return std::pow(10.0, -2.0 * (1.0 - volumePercent / 100.0));
    const int v = std::min(volumePercent, 120);
    return std::pow(10.0, 0.3 * (v - 100) / 20.0);
}

} // namespace SoundFx
