#include "sound/sound_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using OpsTrack = std::unique_ptr<TSoundTrack>;

template <typename V>
OpsTrack opsTrack(int rate, int bits, int channels, int sampleType, const std::vector<V>& v)
{
    OpsTrack t(
        TSoundTrack::create(rate, bits, channels, int(v.size()) / channels, true, sampleType));
    if (!v.empty())
        std::memcpy(t->getBuffer(), v.data(), v.size() * sizeof(V));
    return t;
}

template <typename V> std::vector<V> opsValues(const TSoundTrack& t)
{
    const V* p = reinterpret_cast<const V*>(t.getBuffer());
    return std::vector<V>(p, p + std::size_t(t.getSampleCount()) * t.getChannelCount());
}

// The kernel, written out from its definition: a Hamming-windowed sinc of radius 3.
double hammingSinc(double x)
{
    if (x == 0)
        return 1;
    const double px = M_PI * x;
    return std::sin(px) / px * (0.54 + 0.46 * std::cos(px / 3));
}

long nearest(double v)
{
    return v >= 0 ? long(v + 0.5) : long(v - 0.5);
}

TEST(SoundResample, UpsamplingByTwoPassesEverySourceFrame)
{
    std::vector<qint16> in(1000);
    for (int i = 0; i < 1000; ++i)
        in[std::size_t(i)] = qint16(std::lround(12000 * std::sin(i * 0.37)));
    const OpsTrack src = opsTrack(22050, 16, 1, 1, in);
    const OpsTrack out(TSop::resample(src.get(), 44100));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getSampleCount(), 2000);
    EXPECT_EQ(out->getSampleRate(), 44100u);
    const std::vector<qint16> v = opsValues<qint16>(*out);
    for (int k = 0; k < 1000; ++k)
        ASSERT_EQ(v[std::size_t(2 * k)], in[std::size_t(k)]) << k;
}

TEST(SoundResample, FrameCounts)
{
    struct Case
    {
        int from, to, frames, expected;
    };
    for (const Case& c : {Case{48000, 44100, 48000, 44100}, Case{22050, 44100, 1000, 2000},
                          Case{44100, 22050, 1, 0}, Case{44100, 44100, 300, 300}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const OpsTrack src = opsTrack(c.from, 32, 2, 1, std::vector<qint32>(c.frames * 2, 7));
        const OpsTrack out(TSop::resample(src.get(), c.to));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->getSampleCount(), c.expected);
    }
}

TEST(SoundResample, TwoFramesFollowTheKernel)
{
    const qint32 s0 = 1000000, s1 = -300000;
    const OpsTrack src = opsTrack(22050, 32, 1, 1, std::vector<qint32>{s0, s1});
    const OpsTrack out(TSop::resample(src.get(), 44100));
    ASSERT_EQ(out->getSampleCount(), 4);
    const double S = 2 * (hammingSinc(0.5) + hammingSinc(1.5) + hammingSinc(2.5));
    const std::vector<qint32> expected = {
        s0, qint32(nearest(hammingSinc(0.5) * (s0 + s1) / S)), s1,
        qint32(nearest((hammingSinc(1.5) * s0 + hammingSinc(0.5) * s1) / S))};
    EXPECT_EQ(opsValues<qint32>(*out), expected);
}

TEST(SoundResample, FullScaleStepsOvershootIntoTheLimits)
{
    // A square wave at full scale, 48 samples a half period, rings at its edges; the ringing
    // stops at the type's limits and never wraps round to the other sign. Output sample n lies at
    // input position n * 48000 / 44100; its half of the wave is the one of the input sample
    // nearest to it, and away from the edge between two input samples (half a sample or more)
    // the output keeps that half's sign. Over the plateaus, where the whole window lies in one
    // half, it is that half's limit exactly.
    const auto check = [](const auto& v, auto low, auto high) {
        int atMax = 0, atMin = 0;
        for (std::size_t n = 10; n + 10 < v.size(); ++n) {
            SCOPED_TRACE(n);
            const double at = double(n) * 48000.0 / 44100.0;
            const long nearest = long(std::floor(at + 0.5));
            const bool highHalf = (nearest / 48) % 2 == 0;
            // The edges lie halfway between input samples 48k - 1 and 48k.
            const double fromEdge = std::abs(at - (48.0 * std::round((at + 0.5) / 48.0) - 0.5));
            atMax += v[n] == high;
            atMin += v[n] == low;
            if (fromEdge >= 0.5) {
                if (highHalf)
                    EXPECT_GT(v[n], 0);
                else
                    EXPECT_LT(v[n], 0);
            }
            if (fromEdge > 3.5)
                EXPECT_EQ(v[n], highHalf ? high : low);
        }
        EXPECT_GT(atMax, 0);
        EXPECT_GT(atMin, 0);
    };
    std::vector<qint32> in(4800);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = (i / 48) % 2 ? INT32_MIN : INT32_MAX;
    const OpsTrack src = opsTrack(48000, 32, 1, 1, in);
    const OpsTrack out(TSop::resample(src.get(), 44100));
    {
        SCOPED_TRACE("32 bits");
        check(opsValues<qint32>(*out), qint32(INT32_MIN), qint32(INT32_MAX));
    }
    // The same at 16 bits.
    std::vector<qint16> in16(4800);
    for (std::size_t i = 0; i < in16.size(); ++i)
        in16[i] = (i / 48) % 2 ? -32768 : 32767;
    const OpsTrack out16(TSop::resample(opsTrack(48000, 16, 1, 1, in16).get(), 44100));
    {
        SCOPED_TRACE("16 bits");
        check(opsValues<qint16>(*out16), qint16(-32768), qint16(32767));
    }
}

TEST(SoundResample, FloatsKeepFractionsAndStayInRange)
{
    const OpsTrack src = opsTrack(48000, 32, 2, 3, std::vector<float>(2 * 4800, 0.3f));
    const OpsTrack out(TSop::resample(src.get(), 44100));
    const std::vector<float> v = opsValues<float>(*out);
    ASSERT_EQ(v.size(), 2u * 4410);
    for (std::size_t i = 20; i + 20 < v.size(); ++i)
        ASSERT_NEAR(v[i], 0.3f, 1e-6) << i;
    const OpsTrack loud = opsTrack(48000, 32, 1, 3, std::vector<float>{1, -1, 1, -1, 1, -1});
    for (float f : opsValues<float>(*OpsTrack(TSop::resample(loud.get(), 44100))))
        EXPECT_LE(std::abs(f), 1.0f);
}

TEST(SoundConvert, RoutesByChannelsAndWidths)
{
    struct Case
    {
        int rs, bs, cs, ts;
        int rd, bd, cd, td;
        TSop::Route route;
    };
    const Case cases[] = {
        {22050, 32, 1, 1, 44100, 32, 2, 1, TSop::Route::C},
        {48000, 32, 2, 1, 44100, 32, 2, 1, TSop::Route::Resample},
        {44100, 16, 2, 1, 44100, 32, 2, 1, TSop::Route::Convert},
        {22050, 16, 1, 1, 44100, 32, 2, 1, TSop::Route::A},
        {22050, 16, 2, 1, 44100, 32, 2, 1, TSop::Route::B},
        {22050, 32, 2, 1, 44100, 16, 2, 1, TSop::Route::C},
        {22050, 16, 2, 1, 44100, 32, 1, 1, TSop::Route::B},
        {22050, 32, 2, 1, 44100, 16, 1, 1, TSop::Route::A},
        {22050, 32, 2, 3, 44100, 32, 2, 1, TSop::Route::B}, // float to integer
        {22050, 24, 2, 1, 44100, 32, 2, 1, TSop::Route::B}, // 24 and 32 report the same bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rs << "/" << c.bs << "/" << c.cs << " -> " << c.rd
                                        << "/" << c.bd << "/" << c.cd);
        const OpsTrack src(TSoundTrack::create(c.rs, c.bs, c.cs, 4, true, c.ts));
        const OpsTrack dst(TSoundTrack::create(c.rd, c.bd, c.cd, 4, true, c.td));
        EXPECT_EQ(TSop::convertRoute(*src, *dst), c.route);
    }
}

TEST(SoundConvert, MonoAt22050BecomesTheMixFormat)
{
    std::vector<qint32> in(100);
    for (int i = 0; i < 100; ++i)
        in[std::size_t(i)] = i * 100000 - 3000000;
    const OpsTrack src = opsTrack(22050, 32, 1, 1, in);
    const OpsTrack out(TSop::convert(src.get(), TSoundTrackFormat(44100, 32, 2, true, 1)));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getSampleRate(), 44100u);
    EXPECT_EQ(out->getSampleCount(), 200);
    const std::vector<qint32> v = opsValues<qint32>(*out);
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(v[std::size_t(4 * k)], in[std::size_t(k)]) << "resampled in mono first";
        ASSERT_EQ(v[std::size_t(4 * k + 1)], in[std::size_t(k)]);
    }
    for (std::size_t i = 0; i < v.size(); i += 2)
        ASSERT_EQ(v[i], v[i + 1]);
    // A 24-bit stereo source at another rate ends in the destination's own type.
    const OpsTrack s24(TSoundTrack::create(22050, 24, 2, 10, true, 1));
    const OpsTrack mix(TSop::convert(s24.get(), TSoundTrackFormat(44100, 32, 2, true, 1)));
    EXPECT_NE(dynamic_cast<const TSoundTrackT<TStereo32Sample>*>(mix.get()), nullptr);
}

// Mended: a header claiming a rate of 1 Hz had a WAV of a few kilobytes stretched into the mix
// format as thousands of seconds of sound (5000 frames: 1.7 GB, and minutes of resampling). No
// track is resampled from or to a rate below 1000 Hz; at 1000 Hz and above it is, at the same
// rate it is only converted.
TEST(SoundConvert, NoTrackIsResampledFromOrToARateBelowAThousandHertz)
{
    const TSoundTrackFormat mix(44100, 32, 2, true, 1);
    struct Case
    {
        int rate;
        bool converted;
        int frames; // of the result, when converted: 44100 / rate times the source's 100
    };
    for (const Case& c :
         {Case{1, false, 0}, Case{999, false, 0}, Case{1000, true, 4410}, Case{8000, true, 551}}) {
        SCOPED_TRACE(c.rate);
        const OpsTrack src = opsTrack(c.rate, 16, 1, 1, std::vector<qint16>(100, 1000));
        const OpsTrack out(TSop::convert(src.get(), mix));
        EXPECT_EQ(out != nullptr, c.converted);
        if (out) {
            EXPECT_EQ(out->getSampleCount(), c.frames);
        }
        EXPECT_EQ(OpsTrack(TSop::resample(src.get(), 44100)) != nullptr, c.converted);
        TSoundTrack* into = TSoundTrack::create(mix, 4410);
        TSop::convert(into, src.get());
        EXPECT_EQ(into != nullptr, c.converted);
        delete into;
    }
    // Down to a rate below it, neither.
    const OpsTrack high = opsTrack(44100, 16, 1, 1, std::vector<qint16>(441, 1000));
    EXPECT_EQ(OpsTrack(TSop::resample(high.get(), 999)), nullptr);
    EXPECT_EQ(OpsTrack(TSop::convert(high.get(), TSoundTrackFormat(999, 16, 1, true, 1))), nullptr);
    // A track at 1 Hz keeps its rate through a conversion of its type alone.
    const OpsTrack slow = opsTrack(1, 16, 1, 1, std::vector<qint16>(4, 1000));
    const OpsTrack same(TSop::convert(slow.get(), TSoundTrackFormat(1, 32, 2, true, 1)));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->getSampleCount(), 4);
}

TEST(SoundConvert, IntoATrackOfItsOwnType)
{
    // A 24-bit destination stays 24-bit: its containers hold the 16-bit values shifted by 8.
    TSoundTrack* dst = TSoundTrack::create(44100, 24, 2, 3, true, 1);
    const OpsTrack src = opsTrack(44100, 16, 2, 1, std::vector<qint16>{100, 100, -2, -2, 7, 9});
    TSop::convert(dst, src.get());
    const OpsTrack result(dst);
    ASSERT_NE(dynamic_cast<const TSoundTrackT<TStereo24Sample>*>(result.get()), nullptr);
    EXPECT_EQ(opsValues<qint32>(*result),
              (std::vector<qint32>{100 << 8, 100 << 8, -512, -512, 7 << 8, 9 << 8}));
}

TEST(SoundConvert, EmptyEndsOfAConversion)
{
    TSoundTrack* dst = opsTrack(44100, 16, 1, 1, std::vector<qint16>{5, 6, 7}).release();
    TSoundTrack* const before = dst;
    const OpsTrack emptySrc(TSoundTrack::create(22050, 16, 1, 0, true, 1));
    TSop::convert(dst, emptySrc.get());
    EXPECT_EQ(dst, before);
    EXPECT_EQ(opsValues<qint16>(*dst), (std::vector<qint16>{0, 0, 0}));
    delete dst;

    TSoundTrack* emptyDst = TSoundTrack::create(44100, 16, 1, 0, true, 1);
    TSoundTrack* const kept = emptyDst;
    const OpsTrack src = opsTrack(22050, 16, 1, 1, std::vector<qint16>{5, 6, 7});
    TSop::convert(emptyDst, src.get());
    EXPECT_EQ(emptyDst, kept);
    delete emptyDst;
}

TEST(SoundOps, InsertBlank)
{
    const OpsTrack t = opsTrack(8000, 16, 1, 1, std::vector<qint16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(TSop::insertBlank(t.get(), 5, 0), t.get());
    struct Case
    {
        int at, count;
        std::vector<qint16> expected;
    };
    for (const Case& c : {Case{20, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0}},
                          Case{-4, 2, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          Case{3, 1, {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10}}}) {
        SCOPED_TRACE(c.at);
        const OpsTrack out(TSop::insertBlank(t.get(), c.at, c.count));
        EXPECT_EQ(opsValues<qint16>(*out), c.expected);
    }
    // Unsigned silence is the byte 127, as in a new track.
    const OpsTrack u8(TSoundTrack::create(8000, 8, 1, 2, false, 1));
    std::memset(u8->getBuffer(), 200, 2);
    const OpsTrack grown(TSop::insertBlank(u8.get(), 1, 1));
    EXPECT_EQ(opsValues<uchar>(*grown), (std::vector<uchar>{200, 127, 200}));
}

TEST(SoundOps, RemoveCutsARangeAndHandsItBack)
{
    const OpsTrack t = opsTrack(8000, 16, 1, 1, std::vector<qint16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    struct Case
    {
        int s0, s1;
        std::vector<qint16> rest, removed;
    };
    for (const Case& c : {Case{-3, 4, {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4}},
                          Case{8, 100, {0, 1, 2, 3, 4, 5, 6, 7}, {8, 9}},
                          Case{2, 2, {0, 1, 3, 4, 5, 6, 7, 8, 9}, {2}}}) {
        SCOPED_TRACE(c.s0);
        TSoundTrack* removed = nullptr;
        const OpsTrack rest(TSop::remove(t.get(), c.s0, c.s1, removed));
        const OpsTrack cut(removed);
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(opsValues<qint16>(*rest), c.rest);
        EXPECT_EQ(opsValues<qint16>(*cut), c.removed);
    }
    TSoundTrack* removed = t.get();
    EXPECT_EQ(TSop::remove(t.get(), 6, 2, removed), t.get());
    EXPECT_EQ(removed, nullptr);

    // In seconds both ends count: one second at 44100 Hz is 44101 frames.
    const OpsTrack long1(TSoundTrack::create(44100, 32, 2, 50000, true, 1));
    const OpsTrack rest(TSop::remove(long1.get(), 0.0, 1.0, removed));
    const OpsTrack cut(removed);
    EXPECT_EQ(cut->getSampleCount(), 44101);
    EXPECT_EQ(rest->getSampleCount(), 50000 - 44101);
}

TEST(SoundOps, EditsKeepTheTracksOwnType)
{
    // A 24-bit track reports the format of a 32-bit one; an edit must not turn its containers
    // into 32-bit samples. Nor may a mixed float track (whose type field is 1) become integers.
    const OpsTrack t24(TSoundTrack::create(8000, 24, 1, 4, true, 1));
    const OpsTrack grown(TSop::insertBlank(t24.get(), 1, 2));
    EXPECT_NE(dynamic_cast<const TSoundTrackT<TMono24Sample>*>(grown.get()), nullptr);
    TSoundTrack* removed = nullptr;
    const OpsTrack shorter(TSop::remove(t24.get(), 0, 1, removed));
    const OpsTrack cut(removed);
    EXPECT_NE(dynamic_cast<const TSoundTrackT<TMono24Sample>*>(shorter.get()), nullptr);
    EXPECT_NE(dynamic_cast<const TSoundTrackT<TMono24Sample>*>(cut.get()), nullptr);

    const OpsTrack f = opsTrack(8000, 32, 1, 3, std::vector<float>{0.5f, -0.25f});
    const OpsTrack mixed(TSop::mix(f.get(), f.get(), 1, 0));
    ASSERT_EQ(mixed->getSampleType(), 1);
    const OpsTrack longer(TSop::insertBlank(mixed.get(), 2, 1));
    EXPECT_EQ(opsValues<float>(*longer), (std::vector<float>{0.5f, -0.25f, 0.0f}));
    EXPECT_NE(dynamic_cast<const TSoundTrackT<TMono32floatSample>*>(longer.get()), nullptr);
}

TEST(SoundOps, MixLimitsItsGains)
{
    const OpsTrack a = opsTrack(44100, 32, 2, 1, std::vector<qint32>(200, 1000000));
    const OpsTrack b = opsTrack(44100, 32, 2, 1, std::vector<qint32>(300, 7));
    const OpsTrack m(TSop::mix(a.get(), b.get(), 1.7, -0.2));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getSampleCount(), 150);
    const std::vector<qint32> v = opsValues<qint32>(*m);
    EXPECT_EQ(v[0], 1000000); // 1.7 counts as 1, -0.2 as 0
    EXPECT_EQ(v[299], 7);     // past the shorter: the longer as it is
    EXPECT_EQ(m->getSampleRate(), 44100u);
    const OpsTrack other(TSoundTrack::create(44100, 16, 2, 10, true, 1));
    EXPECT_EQ(OpsTrack(TSop::mix(a.get(), other.get(), 1, 1)), nullptr);
}

} // namespace
