#include "sound/sound_track_converter.h"

#include "sound/sound_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A sample type named the way callers ask for one.
struct SampleKind
{
    int bits;
    int channels;
    bool isSigned;
    int sampleType;
    const char* name;
};

const SampleKind kM8S{8, 1, true, 1, "mono 8 signed"};
const SampleKind kM8U{8, 1, false, 1, "mono 8 unsigned"};
const SampleKind kS8S{8, 2, true, 1, "stereo 8 signed"};
const SampleKind kM16{16, 1, true, 1, "mono 16"};
const SampleKind kS16{16, 2, true, 1, "stereo 16"};
const SampleKind kM24{24, 1, true, 1, "mono 24"};
const SampleKind kS24{24, 2, true, 1, "stereo 24"};
const SampleKind kM32{32, 1, true, 1, "mono 32"};
const SampleKind kS32{32, 2, true, 1, "stereo 32"};
const SampleKind kMF{32, 1, true, 3, "mono float"};
const SampleKind kSF{32, 2, true, 3, "stereo float"};

// Writes interleaved channel values in the kind's stored form (24 bits: whole containers).
std::unique_ptr<TSoundTrack> trackOf(const SampleKind& k, const std::vector<double>& values,
                                     int rate = 44100)
{
    const int frames = int(values.size()) / k.channels;
    std::unique_ptr<TSoundTrack> t(
        TSoundTrack::create(rate, k.bits, k.channels, frames, k.isSigned, k.sampleType));
    uchar* b = t->getBuffer();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (k.bits == 8 && k.isSigned)
            reinterpret_cast<qint8*>(b)[i] = qint8(v);
        else if (k.bits == 8)
            b[i] = uchar(v);
        else if (k.bits == 16)
            reinterpret_cast<qint16*>(b)[i] = qint16(v);
        else if (k.bits == 24 || k.sampleType == 1)
            reinterpret_cast<qint32*>(b)[i] = qint32(qint64(v));
        else
            reinterpret_cast<float*>(b)[i] = float(v);
    }
    return t;
}

// The stored channel values, read back the same way.
std::vector<double> valuesOf(const SampleKind& k, const TSoundTrack& t)
{
    std::vector<double> out;
    const uchar* b = t.getBuffer();
    const std::size_t n = std::size_t(t.getSampleCount()) * std::size_t(t.getChannelCount());
    for (std::size_t i = 0; i < n; ++i) {
        if (k.bits == 8 && k.isSigned)
            out.push_back(reinterpret_cast<const qint8*>(b)[i]);
        else if (k.bits == 8)
            out.push_back(b[i]);
        else if (k.bits == 16)
            out.push_back(reinterpret_cast<const qint16*>(b)[i]);
        else if (k.bits == 24 || k.sampleType == 1)
            out.push_back(reinterpret_cast<const qint32*>(b)[i]);
        else
            out.push_back(reinterpret_cast<const float*>(b)[i]);
    }
    return out;
}

std::unique_ptr<TSoundTrack> converted(const TSoundTrack& src, const SampleKind& to)
{
    TSoundTrackConverterWithoutResampling converter(
        TSoundTrackFormat(src.getSampleRate(), to.bits, to.channels, to.isSigned, to.sampleType));
    return std::unique_ptr<TSoundTrack>(src.accept(converter));
}

struct ConvertCase
{
    SampleKind from;
    std::vector<double> in;
    SampleKind to;
    std::vector<double> out;
};

TEST(SoundConversion, PairsOfSampleTypes)
{
    const ConvertCase cases[] = {
        // Shifts floor: -1 stays -1 in 8 bits, and lands just below the unsigned middle.
        {kM16, {-1}, kM8S, {-1}},
        {kM16, {-1}, kM8U, {127}},
        {kM8U, {0, 128, 255}, kM16, {-32768, 0, 32512}},
        {kM8U, {0, 128, 255}, kMF, {-1.0, 0.0, 0.9921875}},
        // A float becomes a level by truncation (-21474), which the shift then floors.
        {kMF, {-0.00001}, kM16, {-1}},
        {kM16, {16384}, kMF, {0.5}},
        {kMF, {0.5}, kM16, {16384}},
        // Two full-scale channels: their sum does not overflow.
        {kS32, {2147483647, 2147483647}, kM16, {32767}},
        {kS32, {2147483647, 2147483647}, kM32, {2147483647}},
        // A float above full scale is clamped between types, kept by a same-type copy.
        {kMF, {1.5}, kSF, {1.0, 1.0}},
        {kMF, {1.5}, kMF, {1.5}},
        // Stereo to stereo keeps both channels, to another type as to the same one; only a
        // mono destination takes their mean.
        {kS16, {1000, -1000}, kS32, {65536000, -65536000}},
        {kS8S, {1, -2}, kS16, {256, -512}},
        {kS16, {1000, -1000}, kSF, {1000.0 / 32768, -1000.0 / 32768}},
        {kS16, {1000, -1000}, kS16, {1000, -1000}},
        {kS16, {1, 0, -1, 0}, kM16, {0, -1}},
        {kS8S, {1, 0}, kM16, {128}},
        {kSF, {0.75, 0.75}, kS32, {1610612736, 1610612736}},
        {kSF, {0.75, 0.75}, kMF, {0.75}},
        // A 24-bit container with a zero top byte holding -1.
        {kM24, {0x00FFFFFF}, kM32, {-256}},
        {kM24, {0x00FFFFFF}, kM16, {-1}},
        {kM8S, {-128}, kM24, {-8388608}},
        {kM24, {0x12FFFFFF}, kS24, {0x12FFFFFF, 0x12FFFFFF}},
        {kM8U, {}, kS32, {}},
        // A float that is no number (a damaged file) is silence in an integer type.
        {kMF, {std::nan("")}, kM16, {0}},
        {kSF, {std::nan(""), 0.5}, kS32, {0, 1073741824}},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.name << " -> " << c.to.name);
        const auto src = trackOf(c.from, c.in);
        const std::size_t bytes = std::size_t(src->getSampleCount()) * src->getSampleSize();
        const std::vector<uchar> before(src->getBuffer(), src->getBuffer() + bytes);
        const auto out = converted(*src, c.to);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->getChannelCount(), c.to.channels);
        EXPECT_EQ(out->getSampleCount(), src->getSampleCount());
        EXPECT_EQ(valuesOf(c.to, *out), c.out);
        EXPECT_EQ(std::vector<uchar>(src->getBuffer(), src->getBuffer() + bytes), before)
            << "the source is left alone";
    }
}

TEST(SoundConversion, EveryPairKeepsSilenceAndTheFrameCount)
{
    // All 144 pairs: a silent source stays silent (the unsigned types at 128) and keeps its
    // length, so no loop writes past or short of its frames.
    const SampleKind kinds[] = {kM8S, kM8U, kS8S, {8, 2, false, 1, "stereo 8 unsigned"},
                                kM16, kS16, kM24, kS24,
                                kM32, kS32, kMF,  kSF};
    for (const SampleKind& from : kinds) {
        for (const SampleKind& to : kinds) {
            SCOPED_TRACE(testing::Message() << from.name << " -> " << to.name);
            const double silenceIn = from.isSigned ? 0 : 128;
            const auto src =
                trackOf(from, std::vector<double>(std::size_t(5 * from.channels), silenceIn));
            const auto out = converted(*src, to);
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->getSampleCount(), 5);
            const double silenceOut = to.isSigned ? 0 : 128;
            EXPECT_EQ(valuesOf(to, *out),
                      std::vector<double>(std::size_t(5 * to.channels), silenceOut));
        }
    }
}

TEST(SoundConversion, ConvertAtOneRateRunsTheConverterOnly)
{
    const auto src = trackOf(kS16, {1000, -1000, 300, 100}, 22050);
    const std::unique_ptr<TSoundTrack> out(
        TSop::convert(src.get(), TSoundTrackFormat(22050, 32, 2, true, 1)));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getSampleRate(), 22050u);
    // Both channels of each frame kept, at full 32-bit scale.
    EXPECT_EQ(valuesOf(kS32, *out),
              (std::vector<double>{1000 << 16, -1000 * 65536, 300 << 16, 100 << 16}));
}

} // namespace
