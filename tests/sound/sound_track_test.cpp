/*
 * Checks how TSoundTrack and its typed subclasses create, view, edit, query, duplicate and mix
 * sample memory. Small helpers build tracks with known values, so an expected level follows from a
 * frame number. Tests mostly go through the base class and turn to the raw buffer where byte
 * layout matters; mixing needs the concrete template class, reached by dynamic_cast. Tracks come
 * back as raw pointers that the Track alias takes over and deletes. An extracted view shares its
 * parent's memory, so the parent must outlive it, while a duplicate has memory of its own.
 */
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Track = std::unique_ptr<TSoundTrack>;

// The class of a track, by the name of its sample type.
std::string modelTypeName(const TSoundTrack* t)
{
// The macro turns the type name itself into the returned string, so the names in the create table
// must be spelled exactly like the types. A dynamic_cast of a null pointer gives null, so a null
// track falls through the whole list to "null".
#define VK_TYPE_NAME(T)                                                                            \
    if (dynamic_cast<const TSoundTrackT<T>*>(t))                                                   \
        return #T;
    VK_TYPE_NAME(TMono8SignedSample)
    VK_TYPE_NAME(TMono8UnsignedSample)
    VK_TYPE_NAME(TStereo8SignedSample)
    VK_TYPE_NAME(TStereo8UnsignedSample)
    VK_TYPE_NAME(TMono16Sample)
    VK_TYPE_NAME(TStereo16Sample)
    VK_TYPE_NAME(TMono24Sample)
    VK_TYPE_NAME(TStereo24Sample)
    VK_TYPE_NAME(TMono32Sample)
    VK_TYPE_NAME(TStereo32Sample)
    VK_TYPE_NAME(TMono32floatSample)
    VK_TYPE_NAME(TStereo32floatSample)
#undef VK_TYPE_NAME
    return t ? "other" : "null";
}

// A mono 16-bit track holding the values.
Track mono16(const std::vector<qint16>& values, int rate = 44100)
{
    // The length passed to create() counts frames, which for mono equals the number of values.
    Track t(TSoundTrack::create(rate, 16, 1, int(values.size()), true, 1));
    // An empty vector may return a null data() pointer, which memcpy must not be given even for
    // zero bytes.
    if (!values.empty())
        std::memcpy(t->getBuffer(), values.data(), values.size() * 2);
    return t;
}

// Position s holds the value s.
Track ramp16(int count)
{
    std::vector<qint16> v(static_cast<std::size_t>(count));
    // Position and value agree up to a count of 32768; beyond that the cast to 16 bits would no
    // longer keep the number.
    for (int i = 0; i < count; ++i)
        v[std::size_t(i)] = qint16(i);
    return mono16(v);
}

// The first four fields are the arguments to create(), the rest what the new track must report.
struct CreateCase
{
    int bits;
    int channels;
    bool isSigned;
    int sampleType;
    const char* type;
    int reportedBits;
    // Bytes of one frame across its channels, not of one value: 16-bit stereo gives 2 * 2 = 4.
    int sampleSize;
    int keptSampleType;
};

TEST(SoundTrackModel, CreateChoosesTheTypeByBitsChannelsSignAndSampleType)
{
    // From the type table: 24 bits report 32 and sit in 4-byte containers; 16 and 24 bits never
    // ask the sign; 32 bits ask the sample type and keep a float one.
    const CreateCase cases[] = {
        {8, 1, true, 1, "TMono8SignedSample", 8, 1, 1},
        {8, 1, false, 1, "TMono8UnsignedSample", 8, 1, 1},
        {8, 2, true, 1, "TStereo8SignedSample", 8, 2, 1},
        {8, 2, false, 1, "TStereo8UnsignedSample", 8, 2, 1},
        {16, 1, false, 1, "TMono16Sample", 16, 2, 1},
        {16, 2, true, 1, "TStereo16Sample", 16, 4, 1},
        {24, 1, true, 1, "TMono24Sample", 32, 4, 1},
        {24, 2, false, 1, "TStereo24Sample", 32, 8, 1},
        {32, 1, true, 1, "TMono32Sample", 32, 4, 1},
        {32, 2, true, 1, "TStereo32Sample", 32, 8, 1},
        {32, 1, true, 3, "TMono32floatSample", 32, 4, 3},
        {32, 2, true, 3, "TStereo32floatSample", 32, 8, 3},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.type);
        const Track t(TSoundTrack::create(44100, c.bits, c.channels, 7, c.isSigned, c.sampleType));
        // A fatal check, since the lines below dereference the track.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(modelTypeName(t.get()), c.type);
        EXPECT_EQ(t->getBitsPerSample(), c.reportedBits);
        EXPECT_EQ(t->getSampleSize(), c.sampleSize);
        EXPECT_EQ(t->getSampleType(), c.keptSampleType);
        EXPECT_EQ(t->getChannelCount(), c.channels);
        EXPECT_EQ(t->getSampleCount(), 7);
        EXPECT_EQ(t->getParent(), nullptr);
        // The wrapping form chooses the same class over the caller's buffer.
        std::vector<uchar> buffer(std::size_t(7 * c.sampleSize), 0x55);
        // The track is declared after the buffer it wraps, so it is destroyed first and does not
        // outlast the memory it points to.
        const Track view(TSoundTrack::create(44100, c.bits, c.channels, 7, buffer.data(),
                                             c.isSigned, c.sampleType));
        EXPECT_EQ(modelTypeName(view.get()), c.type);
        EXPECT_EQ(view->getBuffer(), buffer.data());
        EXPECT_EQ(buffer[0], 0x55) << "a wrapped buffer is left as it is";
    }
}

TEST(SoundTrackModel, A24BitTrackHasTheFormatOfA32BitOne)
{
    const Track t24(TSoundTrack::create(44100, 24, 1, 5, true, 1));
    const Track t32(TSoundTrack::create(44100, 32, 1, 5, true, 1));
    // Equal formats therefore do not prove equal classes: the 24-bit track reports 32 bits too,
    // and telling the two apart takes the dynamic type.
    EXPECT_TRUE(t24->getFormat() == t32->getFormat());
}

TEST(SoundTrackModel, NewTracksAreSilentInTheirTypesOwnWay)
{
    const Track u8(TSoundTrack::create(22050, 8, 1, 10, false, 1));
    ASSERT_NE(u8, nullptr);
    // Unsigned levels are counted from 128, so the silent byte 127 reads as 127 - 128 = -1, which
    // the pressure check below confirms. Zero bytes would be the lowest level instead.
    EXPECT_EQ(std::vector<uchar>(u8->getBuffer(), u8->getBuffer() + 10),
              std::vector<uchar>(10, 127));
    EXPECT_EQ(u8->getPressure(0, 0), -1.0);
    EXPECT_FALSE(u8->hasSignedSamples());
    const Track f(TSoundTrack::create(22050, 32, 2, 4, true, 3));
    // Frame 3, channel 1 is the last value of the 4-frame stereo track, so the silence reaches the
    // end of the buffer.
    EXPECT_EQ(f->getPressure(3, 1), 0.0);
    EXPECT_TRUE(f->hasSignedSamples());
}

TEST(SoundTrackModel, UnsupportedPairsGiveNullAndSayWhy)
{
    struct Case
    {
        int bits;
        int channels;
        const char* text;
    };
    // The wording depends on whether there is exactly one channel: 3 and 0 channels both read
    // "stereo" in the message.
    for (const Case& c : {Case{12, 1, "Type 44100 Hz 12 bits mono: Unsupported\n"},
                          Case{8, 3, "Type 44100 Hz 8 bits stereo: Unsupported\n"},
                          Case{16, 0, "Type 44100 Hz 16 bits stereo: Unsupported\n"}}) {
        QString error;
        // Wrapping the result in a Track frees it should create() unexpectedly succeed.
        EXPECT_EQ(Track(TSoundTrack::create(44100, c.bits, c.channels, 10, true, 1, &error)),
                  nullptr);
        EXPECT_EQ(error, QString::fromLatin1(c.text));
        // Emptied so that the next comparison sees what the wrapping form wrote and not the text
        // left by the first call.
        error.clear();
        uchar buffer[64] = {};
        EXPECT_EQ(
            Track(TSoundTrack::create(44100, c.bits, c.channels, 10, buffer, true, 1, &error)),
            nullptr);
        EXPECT_EQ(error, QString::fromLatin1(c.text));
    }
}

TEST(SoundTrackModel, ABufferPastTwoGigabytesIsRefusedNotWrappedAround)
{
    // 300 000 000 stereo 32-bit frames are 2.4 GB: in 32-bit arithmetic the size wraps to a
    // small number and the track would own far less than its frames.
    EXPECT_EQ(Track(TSoundTrack::create(44100, 32, 2, 300000000, true, 1)), nullptr);
    // 2^29 + 1 frames of 8 bytes are 2^32 + 8 bytes, which 32 bits wrap to 8.
    EXPECT_EQ(Track(TSoundTrack::create(44100, 32, 2, (1 << 29) + 1, true, 1)), nullptr);
    // 2^30 + 1 frames of 2 bytes are 2^31 + 2 bytes, which as a signed 32-bit number would be
    // negative.
    EXPECT_EQ(Track(TSoundTrack::create(44100, 16, 1, (1 << 30) + 1, true, 1)), nullptr);
    // 268 435 455 frames of 8 bytes is the last count below 2^31 bytes.
    const qint64 largest = TSoundTrack::kMaxBufferBytes / 8;
    // The limit is checked by arithmetic alone, without allocating it: 268435455 * 8 = 2147483640,
    // and one more frame would reach 2^31.
    EXPECT_EQ(largest, 268435455);
    // A negative frame count is refused with null as well, whereas a count of 0 makes a valid
    // empty track elsewhere in these tests.
    EXPECT_EQ(Track(TSoundTrack::create(44100, 32, 2, -1, true, 1)), nullptr);
}

TEST(SoundTrackModel, SecondsBecomePositionsByTheCeilingWithATolerance)
{
    const Track t(TSoundTrack::create(44100, 16, 1, 1, true, 1));
    // At 1 Hz seconds and positions are the same number, so the tolerance shows up directly.
    const Track one(TSoundTrack::create(1, 16, 1, 1, true, 1));
    EXPECT_EQ(t->secondsToSamples(0.5), 22050);
    EXPECT_EQ(t->secondsToSamples(0.0), 0);
    EXPECT_EQ(t->secondsToSamples(1.0 / 44100 * 0.5), 1); // half a frame rounds up
    // An excess of 0.000000005 is absorbed and the result stays 10, while 0.00000002 on the next
    // line already rounds up to 11. Without the tolerance, floating-point noise would add a frame.
    EXPECT_EQ(one->secondsToSamples(10.000000005), 10);
    EXPECT_EQ(one->secondsToSamples(10.00000002), 11);
    // The ceiling goes towards positive infinity, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(one->secondsToSamples(-2.5), -2);
    EXPECT_DOUBLE_EQ(t->samplesToSeconds(22050), 0.5);
}

TEST(SoundTrackModel, ExtractViewsAClampedRangeOfTheParent)
{
    const Track t = ramp16(100);
    struct Case
    {
        int s0, s1;
        int first, count;
    };
    // Both ends are clamped to 0..99 first and the end frame is included: 90..200 becomes 90..99,
    // ten frames; 150..300 collapses to 99..99, one frame; -5..3 becomes 0..3, four frames.
    for (const Case& c :
         {Case{90, 200, 90, 10}, Case{150, 300, 99, 1}, Case{-5, 3, 0, 4}, Case{10, 10, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << c.s0 << ".." << c.s1);
        const Track v(t->extract(c.s0, c.s1));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getSampleCount(), c.count);
        // In the ramp a frame's level is its position in the parent, so the first level tells
        // where the view starts.
        EXPECT_EQ(v->getPressure(0, 0), c.first);
        EXPECT_EQ(v->getParent(), t.get());
        // A mono 16-bit frame takes 2 bytes, hence the factor on the start position.
        EXPECT_EQ(v->getBuffer(), t->getBuffer() + 2 * c.first) << "a view, not a copy";
    }
    // Writing through a view writes the parent.
    const Track v(t->extract(20, 29));
    // Positions count from the start of the view: 0..9 here are the parent's 20..29, which is why
    // parent frame 25 falls silent and frame 30 keeps its level.
    v->blank(0, 9);
    EXPECT_EQ(t->getPressure(25, 0), 0.0);
    EXPECT_EQ(t->getPressure(30, 0), 30.0);
    // A track without samples gives a view without samples.
    const Track empty(TSoundTrack::create(44100, 16, 1, 0, true, 1));
    // The frame form returns an empty track here. The form taking seconds gives null for an empty
    // track, so callers have to handle the two differently.
    EXPECT_EQ(Track(empty->extract(0, 5))->getSampleCount(), 0);
}

TEST(SoundTrackModel, BlankSilencesTheClampedRangeButNotASingleClampedFrame)
{
    struct Case
    {
        int s0, s1;
        std::vector<int> silenced;
    };
    // A range that clamping shrinks to one frame is left alone: -10..-1 and -10..0 both end up as
    // 0..0, and 200..300 as 9..9. The pair 5..5 names one frame without clamping and is silenced.
    // A reversed pair such as 7..3 does nothing, and 8..50 silences 8 and 9.
    const Case cases[] = {
        {5, 5, {5}}, {-10, -1, {}},   {200, 300, {}}, {-10, 0, {}}, {3, 7, {3, 4, 5, 6, 7}},
        {7, 3, {}},  {8, 50, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s0 << ".." << c.s1);
        for (bool unsignedTrack : {false, true}) {
            const Track t(TSoundTrack::create(44100, 8, 1, 10, !unsignedTrack, 1));
            // The fill value 200 differs from both silent bytes, 0 for signed and 127 for
            // unsigned, so touched and untouched frames can be told apart.
            std::memset(t->getBuffer(), 200, 10);
            t->blank(c.s0, c.s1);
            std::vector<uchar> expected(10, 200);
            for (int s : c.silenced)
                expected[std::size_t(s)] = unsignedTrack ? 127 : 0;
            // Comparing the whole buffer also catches writes outside the range.
            EXPECT_EQ(std::vector<uchar>(t->getBuffer(), t->getBuffer() + 10), expected);
        }
    }
}

TEST(SoundTrackModel, CopyWritesRawFramesFromAClampedPosition)
{
    const Track src = mono16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    {
        const Track dst(TSoundTrack::create(44100, 16, 1, 100, true, 1));
        // From position 95 there is room for 100 - 95 = 5 frames; the rest of the source is
        // dropped and the track does not grow.
        dst->copy(src.get(), 95);
        EXPECT_EQ(dst->getPressure(94, 0), 0.0);
        EXPECT_EQ(dst->getPressure(95, 0), 1.0);
        EXPECT_EQ(dst->getPressure(99, 0), 5.0); // five of the ten fit
    }
    {
        const Track dst(TSoundTrack::create(44100, 16, 1, 100, true, 1));
        // A negative position moves the start to 0 without skipping source frames: frame 0
        // receives 1, not 4, and the ten values fill 0..9.
        dst->copy(src.get(), -3);
        EXPECT_EQ(dst->getPressure(0, 0), 1.0);
        EXPECT_EQ(dst->getPressure(9, 0), 10.0);
        EXPECT_EQ(dst->getPressure(10, 0), 0.0);
    }
}

TEST(SoundTrackModel, LevelQueriesOfEmptyAndShortTracks)
{
    const Track empty(TSoundTrack::create(44100, 16, 1, 0, true, 1));
    // Starting at 99 shows that the query really overwrites both outputs.
    double min = 99, max = 99;
    empty->getMinMaxPressure(0, min, max);
    // With no samples the result is an inverted range, minimum 0 above maximum -1, so a caller can
    // recognise it by min > max.
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, -1.0);
    EXPECT_EQ(empty->getMaxPressure(0), -1.0);
    EXPECT_EQ(empty->getMinPressure(0), 0.0);

    const Track t = mono16({3, -7, 5});
    t->getMinMaxPressure(0, min, max);
    EXPECT_EQ(min, -7.0);
    EXPECT_EQ(max, 5.0);
    t->getMinMaxPressure(2, 0, 0, min, max); // reversed: frame 2 alone
    EXPECT_EQ(min, 5.0);
    EXPECT_EQ(max, 5.0);
    // Frames 0 and 1 hold 3 and -7; the end frame counts, and the larger level is 3.
    EXPECT_EQ(t->getMaxPressure(0, 1, 0), 3.0);
    // The end 50 is clamped to the last frame, 2, leaving -7 and 5.
    EXPECT_EQ(t->getMinPressure(1, 50, 0), -7.0);
}

TEST(SoundTrackModel, The24BitPressureIgnoresTheTopByte)
{
    for (uchar top : {0x00, 0xFF, 0x5A}) {
        const Track t(TSoundTrack::create(44100, 24, 2, 1, true, 1));
        // Two little-endian values of 24 bits. FF FF FF is -1, read as -1 * 256 = -256; 00 00 80
        // is -2^23, read as -2^31. The fourth byte of each container varies with the loop and must
        // not affect either.
        const uchar bytes[8] = {0xFF, 0xFF, 0xFF, top, 0x00, 0x00, 0x80, top};
        std::memcpy(t->getBuffer(), bytes, 8);
        EXPECT_EQ(t->getPressure(0, 0), -256.0);
        EXPECT_EQ(t->getPressure(0, 1), -8388608.0 * 256);
    }
}

TEST(SoundTrackModel, DuplicatesOwnTheirSamples)
{
    const Track stereo(TSoundTrack::create(8000, 16, 2, 2, true, 1));
    const qint16 values[4] = {100, -200, 300, -400};
    std::memcpy(stereo->getBuffer(), values, 8);
    // Channels count from 0, so channel 1 picks the second value of each interleaved pair: -200
    // and -400.
    const Track right(stereo->duplicateChannel(1));
    EXPECT_EQ(modelTypeName(right.get()), "TMono16Sample");
    EXPECT_EQ(right->getPressure(0, 0), -200.0);
    EXPECT_EQ(right->getPressure(1, 0), -400.0);

    const Track f(TSoundTrack::create(8000, 32, 2, 1, true, 3));
    const float fv[2] = {1.5f, -2.0f};
    std::memcpy(f->getBuffer(), fv, 8);
    // Stored floats beyond the range come out at its limits, 1.5 as 1.0 and -2.0 as -1.0.
    EXPECT_EQ(Track(f->duplicateChannel(0))->getPressure(0, 0), 1.0);
    EXPECT_EQ(Track(f->duplicateChannel(1))->getPressure(0, 0), -1.0);

    const Track copy(stereo->duplicate());
    EXPECT_NE(copy->getBuffer(), stereo->getBuffer());
    EXPECT_EQ(copy->getParent(), nullptr);
    // Silencing both frames of the original and then reading the copy proves that no memory is
    // shared, which the differing pointers alone only suggest.
    stereo->blank(0, 1);
    EXPECT_EQ(copy->getPressure(1, 1), -400.0);
}

TEST(SoundTrackModel, MixTracksSumsWithGainsAndStoresByTheTypesRule)
{
    {
        // 16 bits: 4 and 6 frames give 6, the last two copied without their gain.
        using I16 = TSoundTrackT<TMono16Sample>;
        const Track ta = mono16({20000, 100, -20000, 0});
        const Track tb = mono16({20000, 100, -20000, 0, 1000, -1000});
        // mixTracks() takes the concrete track type, so the base pointers are cast. The casts own
        // nothing; ta and tb keep the tracks alive.
        const I16* a = dynamic_cast<const I16*>(ta.get());
        const I16* b = dynamic_cast<const I16*>(tb.get());
        const Track m(mixTracks(*a, *b, 1.0, 1.0));
        ASSERT_EQ(m->getSampleCount(), 6);
        // 20000 + 20000 = 40000 is cut to the 16-bit maximum, and the negative pair in frame 2 to
        // the minimum.
        EXPECT_EQ(m->getPressure(0, 0), 32767.0);
        EXPECT_EQ(m->getPressure(1, 0), 200.0);
        EXPECT_EQ(m->getPressure(2, 0), -32768.0);
        EXPECT_EQ(m->getPressure(4, 0), 1000.0);
        EXPECT_EQ(m->getPressure(5, 0), -1000.0);
        const Track half(mixTracks(*a, *b, 0.5, 0.25));
        // 20000 * 0.5 + 20000 * 0.25 = 15000, so gains are applied before the sum.
        EXPECT_EQ(half->getPressure(0, 0), 15000.0);
        EXPECT_EQ(half->getPressure(5, 0), -1000.0) << "the longer track's tail keeps its level";
    }
    {
        // Unsigned 8 bits around 128: 255 + 255 and 0 + 0 stay at the limits.
        const Track a(TSoundTrack::create(8000, 8, 1, 2, false, 1));
        const Track b(TSoundTrack::create(8000, 8, 1, 2, false, 1));
        const uchar va[2] = {255, 0}, vb[2] = {255, 0};
        std::memcpy(a->getBuffer(), va, 2);
        std::memcpy(b->getBuffer(), vb, 2);
        using U8 = TSoundTrackT<TMono8UnsignedSample>;
        // Relative to 128 the pairs are 127 + 127 = 254, cut to 127 and stored as 255, and -128 -
        // 128 = -256, cut to -128 and stored as 0.
        const Track m(mixTracks(*dynamic_cast<U8*>(a.get()), *dynamic_cast<U8*>(b.get()), 1, 1));
        EXPECT_EQ(m->getBuffer()[0], 255);
        EXPECT_EQ(m->getBuffer()[1], 0);
    }
    {
        // 24 bits keep the sum unclamped: 8000000 + 8000000 = 16000000, whose low 24 bits read
        // as 16000000 - 2^24 = -777216; a sum inside the range reads as itself. A 24-bit
        // pressure is the value times 256.
        const Track a(TSoundTrack::create(8000, 24, 1, 2, true, 1));
        qint32* va = reinterpret_cast<qint32*>(a->getBuffer());
        va[0] = 8000000;
        va[1] = -3000000;
        using I24 = TSoundTrackT<TMono24Sample>;
        const I24& ta = *dynamic_cast<I24*>(a.get());
        // Mixing a track with itself at full gain doubles its values.
        const Track m(mixTracks(ta, ta, 1.0, 1.0));
        EXPECT_EQ(m->getPressure(0, 0), -777216.0 * 256);
        EXPECT_EQ(m->getPressure(1, 0), -6000000.0 * 256);
    }
    {
        // 32 bits saturate at the limits rather than wrap.
        const Track a(TSoundTrack::create(8000, 32, 1, 1, true, 1));
        *reinterpret_cast<qint32*>(a->getBuffer()) = 2000000000;
        using I32 = TSoundTrackT<TMono32Sample>;
        const I32& ta = *dynamic_cast<I32*>(a.get());
        const Track m(mixTracks(ta, ta, 1.0, 1.0));
        // The sum 4000000000 exceeds 2^31 - 1. A double holds that limit exactly, so plain
        // equality works.
        EXPECT_EQ(m->getPressure(0, 0), 2147483647.0);
    }
}

TEST(SoundTrackModel, FormatsDifferInAnyField)
{
    // The comparisons below change one field at a time: sample type, then sign, then rate.
    const TSoundTrackFormat f(44100, 32, 2, true, 1);
    EXPECT_TRUE(f == TSoundTrackFormat(44100, 32, 2, true, 1));
    EXPECT_TRUE(f != TSoundTrackFormat(44100, 32, 2, true, 3));
    EXPECT_TRUE(f != TSoundTrackFormat(44100, 32, 2, false, 1));
    EXPECT_FALSE(f == TSoundTrackFormat(22050, 32, 2, true, 1));
}

TEST(SoundTrackModel, TheTimeFormOfExtractLeavesTheEndOut)
{
    // What the animation export cuts: frames 5 to 8 at 12 fps are 4/12 s to 8/12 s.
    const Track t(TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    // Floating-point arguments select the form taking seconds; 4 / 12 in integers would be 0. The
    // cut starts at frame 14700 and stops before 29400, giving 14700 frames, where an included end
    // would give 14701. Adjoining cuts thus share no frame.
    const Track part(t->extract(4.0 / 12, 8.0 / 12));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getSampleCount(), 14700);
    EXPECT_EQ(part->getBuffer(), t->getBuffer() + 8 * 14700);
}

} // namespace
