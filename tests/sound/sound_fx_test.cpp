#include "sound/sound_fx.h"

#include <gtest/gtest.h>

TEST(SoundFxGain, VolumesMapFromMinusFortyToPlusSixDecibels)
{
    struct Case
    {
        int volume;
        double gain;
    };
    // -40 dB at 1 % rising linearly in decibels to 0 dB at 100 %, then to +6 dB at 120 %.
    for (const Case& c :
         {Case{-5, 0.0}, Case{0, 0.0}, Case{1, 0.010471}, Case{50, 0.1}, Case{85, 0.501187},
          Case{100, 1.0}, Case{110, 1.412538}, Case{120, 1.995262}, Case{500, 1.995262}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(SoundFx::volumeToGain(c.volume), c.gain, 5e-7);
    }
}
