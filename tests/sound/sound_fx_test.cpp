/*
 * Feeds small synthetic stereo tracks through the SoundFx functions and compares the resulting
 * lengths and samples with numbers worked out from the settings. Helpers build silence, impulses,
 * sines and seeded noise, and read samples back raw or as fractions of full scale. Gain and curve
 * tests call plain functions, the time-effect tests call one effect at a time, and the chain tests
 * run processClip or its halves, trimAndStretch followed by finishClip. New tracks belong to the
 * caller and go into a TrackPtr, but delay and reverb return the input pointer itself when they
 * are off, and that must not get a second owner.
 */
#include "sound/sound_fx.h"

#include <gtest/gtest.h>

TEST(SoundFxGain, VolumesMapFromMinusFortyToPlusSixDecibels)
{
    // Above 0 the table follows -40 + 0.4 * volume decibels: 50 gives -20 dB, a gain of 0.1, and
    // 110 gives +4 - 1 = +3 dB, or 1.412538. Volume 0 and below is true silence, not -40 dB, and
    // 500 counts as 120.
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
        // Half a unit in the sixth decimal, the precision the gains in the table are written with.
        EXPECT_NEAR(SoundFx::volumeToGain(c.volume), c.gain, 5e-7);
    }
}

#include "sound/sound_track.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Stereo32 = TSoundTrackT<TStereo32Sample>;
using TrackPtr = std::unique_ptr<TSoundTrack>;

// 2 to the power 31, so INT32_MIN reads as exactly -1 and INT32_MAX as just under 1. The
// tolerances of 1e-6 in the tests absorb that difference.
constexpr double kScale = 2147483648.0;

// Callers count on a new track being all zeros: impulse writes sample 0 alone and leaves the rest
// as it finds it.
std::unique_ptr<Stereo32> silence(int n, int rate = 44100)
{
    return std::make_unique<Stereo32>(rate, n);
}

// Full scale in both channels at sample 0, silence after.
std::unique_ptr<Stereo32> impulse(int n, int rate = 44100)
{
    auto t = silence(n, rate);
    t->values()[0] = INT32_MAX;
    t->values()[1] = INT32_MAX;
    return t;
}

// Keep the amplitude below 1: at 1 a peak would reach 2^31, which does not fit a qint32. The
// length is rounded, so 44101 / 44100.0 seconds gives back 44101 samples.
std::unique_ptr<Stereo32> sine(double hz, double seconds, double amplitude = 0.5, int rate = 44100)
{
    const int n = int(std::lround(seconds * rate));
    auto t = silence(n, rate);
    for (int i = 0; i < n; ++i) {
        const qint32 v =
            qint32(std::lround(amplitude * kScale * std::sin(2 * M_PI * hz * i / rate)));
        t->values()[2 * i] = v;
        t->values()[2 * i + 1] = v;
    }
    return t;
}

// Distinct values that survive the float sample scale unchanged (24 significant bits).
std::unique_ptr<Stereo32> noise(int n, int rate = 44100)
{
    auto t = silence(n, rate);
    // The fixed seed makes two calls with the same length return the same samples. The check of
    // tone 0 needs this, as it compares two separately made tracks.
    std::mt19937 gen(7);
    // 23-bit values times 256 stay within half of full scale, which leaves headroom, and their low
    // 8 bits are zero.
    std::uniform_int_distribution<int> d(-(1 << 22), (1 << 22) - 1);
    for (int i = 0; i < 2 * n; ++i)
        t->values()[i] = d(gen) * 256;
    return t;
}

double at(const TSoundTrack* t, int i, int ch)
{
    return t->samples32()[2 * i + ch] / kScale;
}

// Covers `from` up to but not including `to`, which must be the larger, or the division is by
// zero.
double rms(const TSoundTrack* t, int from, int to, int ch)
{
    double s = 0;
    for (int i = from; i < to; ++i)
        s += at(t, i, ch) * at(t, i, ch);
    return std::sqrt(s / (to - from));
}

// The first sample at or after `from` whose value is not 0.
int firstNonZero(const TSoundTrack* t, int from, int ch)
{
    for (int i = from; i < t->getSampleCount(); ++i)
        if (t->samples32()[2 * i + ch] != 0)
            return i;
    // Doubles as the test for silence: -1 says the channel holds nothing but zeros from `from` to
    // its end.
    return -1;
}

} // namespace

TEST(SoundFxTimeEffects, OffSettingsHandBackTheVeryInput)
{
    auto in = impulse(100);
    // Compared as raw pointers because `in` still owns the track; wrapping this result in a
    // TrackPtr would delete it twice.
    EXPECT_EQ(SoundFx::applyDelay(in.get(), 0, 45, 35), in.get());
    EXPECT_EQ(SoundFx::applyDelay(in.get(), -10, 45, 35), in.get());
    EXPECT_EQ(SoundFx::applyReverb(in.get(), 0, 50, 100), in.get());
    EXPECT_EQ(SoundFx::applyDelay(nullptr, 100, 45, 35), nullptr);
    EXPECT_EQ(SoundFx::applyReverb(nullptr, 50, 50, 100), nullptr);
    // Another sample type passes through.
    TSoundTrackT<TStereo16Sample> s16(44100, 100);
    EXPECT_EQ(SoundFx::applyDelay(&s16, 100, 45, 35), &s16);
}

TEST(SoundFxTimeEffects, DelayImpulseRepeatsAtMixTimesFeedbackPowers)
{
    const int n = 10;
    auto in = impulse(n);
    TrackPtr out(SoundFx::applyDelay(in.get(), 100, 45, 35));
    ASSERT_TRUE(out && out.get() != in.get());
    // D = 4410; repeats fall below -60 dB after ceil(ln 0.001 / ln 0.45) = 9 of them.
    EXPECT_EQ(out->getSampleCount(), n + 9 * 4410);
    EXPECT_EQ(out->samples32()[0], INT32_MAX);
    // Repeat k has the gain mix * feedback^k, so the first is 0.35 * 0.45 = 0.1575 and the second
    // 0.070875. The dry sample keeps its full level whatever the mix.
    EXPECT_NEAR(at(out.get(), 4410, 0), 0.35 * 0.45, 1e-6);
    EXPECT_NEAR(at(out.get(), 8820, 1), 0.35 * 0.45 * 0.45, 1e-6);
    EXPECT_EQ(firstNonZero(out.get(), 1, 0), 4410);
    EXPECT_EQ(firstNonZero(out.get(), 4411, 0), 8820);
}

TEST(SoundFxTimeEffects, DelayClampsItsLengthAndFeedback)
{
    auto in = impulse(20, 8000);
    TrackPtr oneMs(SoundFx::applyDelay(in.get(), 1, 95, 100));
    ASSERT_TRUE(oneMs);
    // D = 8 samples; feedback 95 counts as 90: ceil(6.9077554 / -ln 0.9) = 66 repeats.
    EXPECT_EQ(oneMs->getSampleCount(), 20 + 66 * 8);
    // 0.9 at a mix of 100 shows the held feedback; an unheld 95 would read 0.95 here.
    EXPECT_NEAR(at(oneMs.get(), 8, 0), 0.9, 1e-6);

    auto longIn = impulse(10, 8000);
    TrackPtr tooLong(SoundFx::applyDelay(longIn.get(), 3000, 45, 35));
    TrackPtr longest(SoundFx::applyDelay(longIn.get(), 1500, 45, 35));
    ASSERT_TRUE(tooLong && longest);
    // 1500 ms = 12000 samples; 9 repeats would pass 5 s, so the tail stops at 5 s.
    EXPECT_EQ(tooLong->getSampleCount(), 10 + 5 * 8000);
    EXPECT_EQ(tooLong->getSampleCount(), longest->getSampleCount());
    // The echo's position proves that the time itself is held to 1500 ms: 3000 ms would put it at
    // sample 24000. The equal lengths alone would not show this, as the 5 s limit could cause them
    // too.
    EXPECT_EQ(firstNonZero(tooLong.get(), 1, 0), 12000);
}

TEST(SoundFxTimeEffects, DelayWithoutFeedbackKeepsLengthAndValues)
{
    auto in = noise(500);
    // With feedback 0 even the first repeat has a gain of 0, so there is no tail to make room for.
    TrackPtr out(SoundFx::applyDelay(in.get(), 5, 0, 100));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->getSampleCount(), 500);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(out->samples32()[i], in->samples32()[i]) << i;
}

TEST(SoundFxTimeEffects, ReverbImpulseLengthAndFirstReflections)
{
    // `left` and `right` are the sample positions of the first reflection on each side. Size 20 is
    // held to 50, so 1116 becomes 558, and size 200 is held to 150, so 1188 becomes 1782.
    struct Case
    {
        int size;
        int left;
        int right;
    };
    // The first comb of each side sets the first value: 1116 and 1188 at size 100, scaled by
    // size / 100 with sizes held to 50 .. 150.
    for (const Case& c :
         {Case{100, 1116, 1188}, Case{20, 558, 594}, Case{50, 558, 594}, Case{200, 1674, 1782}}) {
        SCOPED_TRACE(c.size);
        const int n = 4;
        auto in = impulse(n);
        TrackPtr out(SoundFx::applyReverb(in.get(), 100, 50, c.size));
        ASSERT_TRUE(out && out.get() != in.get());
        // The tail's length follows the decay setting: 2.2 s at 50, here 4 + 97020 samples, and
        // 0.4 s at decay 0 in the test of silence.
        EXPECT_EQ(out->getSampleCount(), n + int(std::lround(2.2 * 44100)));
        EXPECT_EQ(out->samples32()[0], INT32_MAX);
        EXPECT_EQ(firstNonZero(out.get(), 1, 0), c.left);
        EXPECT_EQ(firstNonZero(out.get(), 1, 1), c.right);
        EXPECT_NEAR(at(out.get(), c.left, 0), 0.25, 1e-6);
        EXPECT_NEAR(at(out.get(), c.right, 1), 0.25, 1e-6);
    }
}

TEST(SoundFxTimeEffects, SilenceStaysSilentButGrowsByTheTail)
{
    auto in = silence(1000);
    TrackPtr out(SoundFx::applyReverb(in.get(), 100, 0, 100));
    ASSERT_TRUE(out);
    // The tail comes from the settings and not from what is heard: 1000 + 17640 samples, even
    // though all of them are zero.
    EXPECT_EQ(out->getSampleCount(), 1000 + int(std::lround(0.4 * 44100)));
    EXPECT_EQ(firstNonZero(out.get(), 0, 0), -1);
    EXPECT_EQ(firstNonZero(out.get(), 0, 1), -1);
}

TEST(SoundFxTimeEffects, SumsPastFullScaleStayAtTheEnds)
{
    // Both ends are tried because a sum that wrapped instead of stopping would flip its sign.
    for (const qint32 level : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(level);
        const int n = 4000;
        auto in = silence(n, 8000);
        for (int i = 0; i < 2 * n; ++i)
            in->values()[i] = level;
        // Each repeat adds 0.9 of the level on top of full scale.
        TrackPtr delayed(SoundFx::applyDelay(in.get(), 10, 90, 100));
        ASSERT_TRUE(delayed);
        // 10 ms at 8000 Hz is 80 samples, so two repeats have already landed at sample 200 and the
        // unlimited sum would be 1 + 0.9 + 0.81 = 2.71 times the level. At sample 399 four repeats
        // have.
        EXPECT_EQ(delayed->samples32()[2 * 200], level);
        EXPECT_EQ(delayed->samples32()[2 * 399 + 1], level);
        // The first reflection (a quarter of the level at 1116 samples) lands on the
        // full-scale dry signal.
        auto wide = silence(2000);
        for (int i = 0; i < 4000; ++i)
            wide->values()[i] = level;
        TrackPtr reverbed(SoundFx::applyReverb(wide.get(), 100, 50, 100));
        ASSERT_TRUE(reverbed);
        // The last left sample before the first reflection, then the first one with it: the level
        // must not move between them.
        EXPECT_EQ(reverbed->samples32()[2 * 1115], level);
        EXPECT_EQ(reverbed->samples32()[2 * 1116], level);
    }
}

TEST(SoundFxChain, NeutralSettingsCopyTheSource)
{
    auto in = noise(3000);
    TrackPtr out(SoundFx::processClip(in.get(), SoundFx::ClipSettings{}));
    // Unlike delay and reverb when they are off, the chain makes a new track even when there is
    // nothing to do, so its result can always be deleted apart from the source.
    ASSERT_TRUE(out && out.get() != in.get());
    ASSERT_EQ(out->getSampleCount(), 3000);
    EXPECT_EQ(0, std::memcmp(out->getBuffer(), in->getBuffer(), 3000 * 8));
    EXPECT_EQ(SoundFx::processClip(nullptr, SoundFx::ClipSettings{}), nullptr);
}

TEST(SoundFxChain, SpeedAndPitchSetTheLength)
{
    struct Case
    {
        int pitch;
        int speed;
        int count;
    };
    const int n = 44101; // odd, so halving rounds
    // Lengths are rounded to the nearest sample: 44101 / 2 = 22050.5 gives 22051, and 44101 / 1.5
    // gives 29401. Speeds are held to 50 .. 200, and pitch alone leaves the length as it was.
    for (const Case& c :
         {Case{0, 200, 22051}, Case{0, 300, 22051}, Case{0, 50, 88202}, Case{0, 30, 88202},
          Case{12, 100, n}, Case{20, 100, n}, Case{-5, 150, 29401}}) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.speed);
        auto in = sine(440, n / 44100.0);
        SoundFx::ClipSettings s;
        s.pitchSemitones = c.pitch;
        s.speedPercent = c.speed;
        TrackPtr out(SoundFx::processClip(in.get(), s));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->getSampleCount(), c.count);
    }
    // Out-of-range settings are the range's ends, sample for sample.
    auto in = sine(440, 0.5);
    TrackPtr p20(SoundFx::applyPitchAndSpeed(in.get(), 20, 100));
    TrackPtr p12(SoundFx::applyPitchAndSpeed(in.get(), 12, 100));
    ASSERT_TRUE(p20 && p12);
    // One length serves both buffers because pitch at speed 100 does not change the sample count.
    EXPECT_EQ(0, std::memcmp(p20->getBuffer(), p12->getBuffer(), p12->getSampleCount() * 8));
}

TEST(SoundFxChain, TrimKeepsThePartBetweenStartAndEnd)
{
    auto in = noise(88200); // 2000 ms
    SoundFx::ClipSettings s;
    s.trimStartMs = 500;
    TrackPtr out(SoundFx::processClip(in.get(), s));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->getSampleCount(), 66150);
    // A stereo sample takes 8 bytes, so the kept part starts 22050 * 8 bytes in, at 500 ms. An end
    // of 0 means the source's end.
    EXPECT_EQ(0, std::memcmp(out->getBuffer(), in->getBuffer() + 22050 * 8, 66150 * 8));

    // Both trims are positions in the source, not amounts cut off: 200 to 700 ms leaves 500 ms,
    // which starts at sample 8820.
    s.trimStartMs = 200;
    s.trimEndMs = 700;
    out.reset(SoundFx::processClip(in.get(), s));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getSampleCount(), 22050);
    EXPECT_EQ(out->samples32()[0], in->samples32()[2 * 8820]);

    // A start at the very end of the 2000 ms leaves nothing, and that is reported as null rather
    // than as an empty track.
    s.trimStartMs = 2000;
    s.trimEndMs = 0;
    EXPECT_EQ(SoundFx::processClip(in.get(), s), nullptr);
}

TEST(SoundFxChain, ToneTiltsAroundOneKilohertz)
{
    struct Case
    {
        double hz;
        double db; // at tone +6; tone -6 mirrors it
    };
    for (const Case& c :
         {Case{50, -6.0}, Case{250, -3.0}, Case{1000, 0.0}, Case{4000, 3.0}, Case{10000, 5.9}}) {
        for (const int tone : {6, -6}) {
            SCOPED_TRACE(testing::Message() << c.hz << " Hz, tone " << tone);
            // A quarter of full scale leaves room for the tilt: +6 dB about doubles it, still far
            // from the limit where clipping would spoil the measurement.
            auto in = sine(c.hz, 1.0, 0.25);
            auto out = sine(c.hz, 1.0, 0.25);
            SoundFx::applyToneInPlace(out.get(), tone);
            // Measured on whole periods after the filters have settled.
            const int from = 22050;
            // A partial period would skew the rms. At 50 Hz, 25 whole periods of 882 samples fit,
            // so `to` is 44100.
            const int to = from + int(std::lround(std::floor(22050 * c.hz / 44100) * 44100 / c.hz));
            const double db =
                20 * std::log10(rms(out.get(), from, to, 0) / rms(in.get(), from, to, 0));
            EXPECT_NEAR(db, tone > 0 ? c.db : -c.db, 0.1);
        }
    }
    auto in = noise(2000);
    auto out = noise(2000);
    SoundFx::ClipSettings s;
    s.toneDb = 0;
    SoundFx::applyToneInPlace(out.get(), 0);
    EXPECT_EQ(0, std::memcmp(out->getBuffer(), in->getBuffer(), 2000 * 8));
}

TEST(SoundFxChain, FullPanSweepsFromLeftToRight)
{
    auto in = noise(1000);
    SoundFx::ClipSettings s;
    s.panStart = -100;
    s.panEnd = 100;
    TrackPtr out(SoundFx::processClip(in.get(), s));
    ASSERT_TRUE(out);
    // At pan -100 the left gain is exactly 1 and the right exactly 0, hence the exact comparisons.
    EXPECT_EQ(out->samples32()[0], in->samples32()[0]);
    EXPECT_EQ(out->samples32()[1], 0);
    EXPECT_EQ(out->samples32()[2 * 999 + 1], in->samples32()[2 * 999 + 1]);
    EXPECT_NEAR(at(out.get(), 999, 0), 0.0, 1e-6);
    // Sample 500 of 0 .. 999 sits at pan lround(0.1) = 0: both sides at -3 dB.
    EXPECT_NEAR(at(out.get(), 500, 0), at(in.get(), 500, 0) * std::sqrt(0.5), 1e-6);

    // A full-scale sample panned fully right keeps its right channel at full scale.
    auto loud = silence(10);
    for (int i = 0; i < 20; ++i)
        loud->values()[i] = INT32_MAX;
    // INT32_MAX becomes 2^31 when rounded to a float, one more than a qint32 holds, so the way
    // back has to be limited.
    SoundFx::applyPanInPlace(loud.get(), 100, 100, 0, 0, 0);
    EXPECT_EQ(loud->samples32()[1], INT32_MAX);
}

TEST(SoundFxChain, PanHoldsDuringTheFadeIn)
{
    auto in = noise(88200); // 2 s
    SoundFx::ClipSettings s;
    s.panStart = -100;
    s.panEnd = 100;
    s.fadeInMs = 1000;
    s.fadeInRampMs = 200;
    TrackPtr out(SoundFx::processClip(in.get(), s));
    ASSERT_TRUE(out);
    // Through the ramp (800 .. 1000 ms) the left is heard and the right stays silent.
    EXPECT_GE(firstNonZero(out.get(), 0, 1), 44100);
    // The fade-in ends at 1000 ms and its ramp takes the last 200 ms, so sound starts at 800 ms,
    // sample 35280. Without the hold, the pan would have moved well to the right by then.
    EXPECT_EQ(firstNonZero(out.get(), 0, 0), 35280);
    // After the fade-in the pan sweeps to the right by the end.
    EXPECT_EQ(out->samples32()[2 * 88199 + 1], in->samples32()[2 * 88199 + 1]);
}

TEST(SoundFxChain, FadeInRampRisesFromMinusSixtyDecibels)
{
    auto in = noise(88200);
    SoundFx::ClipSettings s;
    s.fadeInMs = 1000;
    s.fadeInRampMs = 200;
    TrackPtr out(SoundFx::processClip(in.get(), s));
    ASSERT_TRUE(out);
    EXPECT_EQ(firstNonZero(out.get(), 0, 0), 35280); // 800 ms
    // Divides by the source sample, so probe only positions where the noise is not 0; the fixed
    // seed keeps them the same from run to run.
    auto gainAt = [&](int i) { return at(out.get(), i, 0) / at(in.get(), i, 0); };
    EXPECT_NEAR(gainAt(35280), 0.001, 1e-6);
    EXPECT_NEAR(gainAt(39690), 0.031623, 1e-5); // halfway up the ramp: -30 dB
    // The last sample of the ramp lies just short of its end, hence the wider tolerance.
    EXPECT_NEAR(gainAt(44099), 1.0, 1e-3);
    for (int i = 44100; i < 88200; i += 997)
        ASSERT_EQ(out->samples32()[2 * i], in->samples32()[2 * i]);
}

TEST(SoundFxChain, FadeOutFallsToMinusSixtyDecibelsAtTheEnd)
{
    auto in = noise(88200);
    // With no ramp length given, the ramp fills the whole fade: 1000 ms from sample 44100 to the
    // end, with -30 dB halfway at 66150.
    TrackPtr out(SoundFx::applyFades(in.get(), 0, 1000));
    ASSERT_TRUE(out);
    auto gainAt = [&](int i) { return at(out.get(), i, 1) / at(in.get(), i, 1); };
    EXPECT_EQ(out->samples32()[2 * 44099], in->samples32()[2 * 44099]);
    EXPECT_NEAR(gainAt(44100), 1.0, 1e-6);
    EXPECT_NEAR(gainAt(66150), 0.031623, 1e-5);
    EXPECT_NEAR(gainAt(88199), 0.001, 1e-5);
}

TEST(SoundFxCurves, FadeCurvesAreLinearInDecibelsAlongASmoothstep)
{
    struct Case
    {
        double x;
        double in;
    };
    // At x = 0.25 the smoothstep is 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the level is -60 *
    // 0.84375 = -50.625 dB, a gain of 0.002943. Positions outside 0 .. 1 take the value of the
    // nearer end.
    for (const Case& c : {Case{-1, 0.001}, Case{0, 0.001}, Case{0.25, 0.002943},
                          Case{0.5, 0.031623}, Case{0.75, 0.339821}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(SoundFx::fadeInGain(c.x), c.in, 1e-6);
        // The fade-out is the same curve run backwards, so one table checks both.
        EXPECT_NEAR(SoundFx::fadeOutGain(1 - c.x), c.in, 1e-6);
    }
}

TEST(SoundFxCurves, LengthAfterSpeed)
{
    struct Case
    {
        int ms;
        int speed;
        int expected;
    };
    // Rounds to the nearest millisecond: 1001 at 200 gives 500.5 and so 501. Speeds 300 and 10
    // count as 200 and 50, and a negative length counts as 0.
    for (const Case& c : {Case{0, 200, 0}, Case{-5, 100, 0}, Case{1000, 100, 1000},
                          Case{1000, 200, 500}, Case{1000, 300, 500}, Case{1000, 50, 2000},
                          Case{1000, 10, 2000}, Case{1001, 200, 501}, Case{1000, 150, 667}}) {
        SCOPED_TRACE(testing::Message() << c.ms << " " << c.speed);
        EXPECT_EQ(SoundFx::effectiveClipDurationMs(c.ms, c.speed), c.expected);
    }
}

// The chain in two halves (the stretch kept, the rest finished on a copy) is the whole chain,
// sample for sample, and leaves the kept stretch as it was.
TEST(SoundFxChain, TheTwoHalvesGiveWhatTheWholeChainGives)
{
    auto in = noise(44100);
    struct Row
    {
        const char* name;
        std::function<void(SoundFx::ClipSettings&)> set;
    };
    const Row rows[] = {
        {"neutral", [](SoundFx::ClipSettings&) {}},
        {"pitch and fades",
         [](SoundFx::ClipSettings& s) {
             s.pitchSemitones = 2;
             s.fadeInMs = 200;
             s.fadeOutMs = 300;
             s.fadeOutRampMs = 100;
         }},
        {"speed, tone and pan",
         [](SoundFx::ClipSettings& s) {
             s.speedPercent = 150;
             s.toneDb = -4;
             s.panStart = -60;
             s.panEnd = 40;
         }},
        {"trim, delay and reverb",
         [](SoundFx::ClipSettings& s) {
             s.trimStartMs = 100;
             s.trimEndMs = 900;
             s.pitchSemitones = -3;
             s.delayMs = 120;
             s.delayFeedbackPercent = 30;
             s.delayMixPercent = 40;
             s.reverbMixPercent = 25;
             s.reverbDecayPercent = 60;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SoundFx::ClipSettings s;
        row.set(s);
        TrackPtr whole(SoundFx::processClip(in.get(), s));
        TrackPtr stretched(SoundFx::trimAndStretch(in.get(), s));
        ASSERT_TRUE(whole && stretched);
        // Copied before finishClip runs; a comparison of the buffer with itself afterwards could
        // not show a change.
        const std::vector<qint32> kept(stretched->samples32(),
                                       stretched->samples32() + 2 * stretched->getSampleCount());
        TrackPtr finished(SoundFx::finishClip(stretched.get(), s));
        ASSERT_TRUE(finished);
        ASSERT_EQ(finished->getSampleCount(), whole->getSampleCount());
        EXPECT_EQ(0, std::memcmp(finished->getBuffer(), whole->getBuffer(),
                                 size_t(whole->getSampleCount()) * 8));
        EXPECT_EQ(0, std::memcmp(stretched->getBuffer(), kept.data(), kept.size() * 4))
            << "the kept stretch is not changed";
        // Every row but the neutral one sets at least one effect that comes after the stretch, so
        // the answer must be false for them.
        EXPECT_EQ(SoundFx::finishChangesNothing(s), std::string(row.name) == "neutral");
    }
    SoundFx::ClipSettings past;
    past.trimStartMs = 5000;
    EXPECT_EQ(SoundFx::trimAndStretch(in.get(), past), nullptr);
    // Null goes through as null, so a trim that leaves nothing can be handed from the first half
    // to the second.
    EXPECT_EQ(SoundFx::finishClip(nullptr, past), nullptr);
}

// Fades change only their regions: every sample between them is the source's, and inside them
// each sample is the source's times the curve of the ramp it lies on.
TEST(SoundFxChain, FadesTouchOnlyTheirRegions)
{
    auto in = noise(88200); // 2 s
    // The fades overwrite the track they are given, so they work on a copy and `in` stays as the
    // reference.
    TrackPtr out(in->duplicate());
    SoundFx::applyFadesInPlace(out.get(), 300, 500, 100, 0, 0);
    const double rate = 44100.0;
    for (int i = 0; i < 88200; ++i) {
        // Dividing gives the same double as the literals at the borders: 8820 / 44100.0 equals
        // 0.2, so that sample is already on the ramp, at 0.001 and not 0.
        const double t = i / rate;
        double gain = 1.0;
        if (t < 0.3)
            gain = t < 0.2 ? 0.0 : SoundFx::fadeInGain((t - 0.2) / 0.1);
        if (t >= 1.5)
            gain = std::min(gain, SoundFx::fadeOutGain((t - 1.5) / 0.5));
        const qint32 v = in->samples32()[2 * i];
        // The comparison is exact, so this has to follow the same arithmetic: the cast cuts
        // towards zero, and a gain of 1 takes the sample without multiplying.
        const qint32 expected = gain <= 0.0 ? 0 : gain < 1.0 ? qint32(v * gain) : v;
        ASSERT_EQ(out->samples32()[2 * i], expected) << i;
    }
}
