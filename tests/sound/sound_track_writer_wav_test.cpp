/*
 * Saves tracks of the supported sample types as WAV files and checks the result from independent
 * sides: raw header bytes, ffmpeg, libsndfile and the project's own reader. Tests build a track in
 * memory, save it under the work folder and then inspect the file, so a mistake shared by writer
 * and reader would still show. Several tests also list the folder, because a save must leave
 * nothing behind except the target. Failed saves must keep an earlier file intact.
 */
#include "sound/sound_track_writer_wav.h"

#include "common/test_support.h"
#include "platform/media_test_support.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <QtEndian>

#include <sndfile.h>

#include <cstring>
#include <memory>

namespace {

// Interleaved stereo samples 0, -0, 1, -1, ... scaled so that they use all 32 bits.
std::vector<qint32> stereoRamp(int frames)
{
    std::vector<qint32> samples;
    for (int s = 0; s < frames; ++s) {
        // The product stays within a 32-bit int for s up to 32767, so the ramp must not be longer
        // than 32768 frames. The opposite sign in the second channel makes swapped channels
        // visible.
        samples.push_back(s * 65536);
        samples.push_back(-s * 65536);
    }
    return samples;
}

// A 32-bit integer track at the rate holding the interleaved stereo samples.
std::unique_ptr<TSoundTrack> stereoTrack(int rate, const std::vector<qint32>& samples)
{
    // Two values make one frame. The count must be even, because the copy below takes the whole
    // vector while an odd value would have no frame to go into.
    std::unique_ptr<TSoundTrack> track(
        TSoundTrack::create(rate, 32, 2, int(samples.size() / 2), true, 1));
    std::memcpy(track->getBuffer(), samples.data(), samples.size() * 4);
    return track;
}

// The samples of a sound file as ffmpeg decodes them to 32-bit integers.
std::vector<qint32> decoded32(const QString& path)
{
    // The s32le format has no header, so the output is samples from its first byte on, in
    // little-endian order as the copy below expects.
    const QByteArray raw =
        mediatest::runTool("ffmpeg", {"-v", "error", "-i", path, "-f", "s32le", "-"});
    // Integer division drops an incomplete value at the end.
    std::vector<qint32> samples(std::size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

TEST(SoundTrackWriterWav, WritesThirtyTwoBitPcmThatReadsBackSampleForSample)
{
    const auto track = stereoTrack(44100, stereoRamp(1000));
    const QString path = QDir(mediatest::workDir()).filePath("track.wav");
    // Fatal on failure, as the checks below need the file.
    ASSERT_TRUE(TSoundTrackWriterWav(path).save(track.get()));
    const QJsonObject audio = mediatest::streamOf(mediatest::probeJson(path), "audio");
    // ffmpeg's name for signed 32-bit little-endian PCM; the decoded samples alone would not
    // reveal a file stored in another format.
    EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s32le");
    EXPECT_EQ(mediatest::number(audio, "sample_rate"), 44100);
    EXPECT_EQ(mediatest::number(audio, "channels"), 2);
    EXPECT_EQ(decoded32(path), stereoRamp(1000));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(mediatest::entries(mediatest::workDir()), QStringList{"track.wav"});
}

TEST(SoundTrackWriterWav, AnExtractHoldsExactlyItsTimes)
{
    const auto track = stereoTrack(100, stereoRamp(100)); // one second at 100 Hz
    std::unique_ptr<TSoundTrack> part(track->extract(0.25, 0.5));
    ASSERT_NE(part, nullptr);
    // At 100 Hz the times are positions 25 and 50, and the end is left out: 25 frames, 25 to 49.
    EXPECT_EQ(part->sampleCount(), 25);
    EXPECT_EQ(part->samples32()[0], 25 * 65536);
    // Index 49 is the second channel of the extract's last frame, 24 * 2 + 1, which is frame 49 of
    // the source.
    EXPECT_EQ(part->samples32()[49], -49 * 65536);
    // The form taking seconds gives null for a range wholly past the end, where the form taking
    // frames clamps to the last frame.
    EXPECT_EQ(std::unique_ptr<TSoundTrack>(track->extract(2.0, 3.0)), nullptr); // past the end
    const std::unique_ptr<TSoundTrack> empty(TSoundTrack::create(100, 32, 2, 0, true, 1));
    EXPECT_EQ(std::unique_ptr<TSoundTrack>(empty->extract(0.0, 1.0)), nullptr);
}

TEST(SoundTrackWriterWav, FailuresLeaveTheOldFile)
{
    const QString path = QDir(mediatest::workDir()).filePath("old.wav");
    mediatest::writeFile(path, "earlier bytes");
    // A null track makes save() return false, and the old bytes must survive that.
    EXPECT_FALSE(TSoundTrackWriterWav(path).save(nullptr));
    const auto track = stereoTrack(44100, stereoRamp(10));
    // The parent of this path is a regular file, so nothing can be created beneath it.
    EXPECT_FALSE(TSoundTrackWriterWav(path + "/inside.wav").save(track.get())); // not a folder
    EXPECT_EQ(mediatest::readFile(path), "earlier bytes");
    // The listing also rules out a half-written or temporary file left by the failed attempts.
    EXPECT_EQ(mediatest::entries(mediatest::workDir()), QStringList{"old.wav"});
}

TEST(SoundTrackWriterWav, ATrackWithoutSamplesIsAFileOfItsHeaderAlone)
{
    const QString path = QDir(mediatest::workDir()).filePath("silence.wav");
    const std::unique_ptr<TSoundTrack> empty(TSoundTrack::create(44100, 32, 2, 0, true, 1));
    ASSERT_TRUE(TSoundTrackWriterWav(path).save(empty.get()));
    const QByteArray bytes = mediatest::readFile(path);
    ASSERT_EQ(bytes.size(), 44);
    // The RIFF size leaves out its own field and the tag before it, 8 bytes: 44 - 8 = 36.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 36u); // RIFF size
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), 0u);
    const std::unique_ptr<TSoundTrack> back(TSoundTrackReaderWav::loadFromBuffer(bytes));
    // The reader must tell an empty track from a failure: zero frames is a valid file and gives a
    // track, not null.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getSampleCount(), 0);
    EXPECT_EQ(back->getSampleRate(), 44100u);
}

// The header fields of a written file, read at their fixed offsets.
struct WrittenHeader
{
    QByteArray riff, wave, fmt, data;
    // Zero defaults make the field checks fail plainly if the file was too short to parse.
    quint32 riffSize = 0, fmtLength = 0, rate = 0, byteRate = 0, dataLength = 0;
    quint16 tag = 0, channels = 0, blockAlign = 0, bits = 0;
    qint64 fileSize = 0;
};

WrittenHeader writtenHeader(const QString& path)
{
    const QByteArray b = mediatest::readFile(path);
    WrittenHeader h;
    // Set before the length check, so a truncated file still reports its real size.
    h.fileSize = b.size();
    if (b.size() < 44)
        return h;
    // The byte pointer lets the little-endian reads work at any offset and on any host byte order.
    const uchar* p = reinterpret_cast<const uchar*>(b.constData());
    h.riff = b.mid(0, 4);
    h.riffSize = qFromLittleEndian<quint32>(p + 4);
    h.wave = b.mid(8, 4);
    h.fmt = b.mid(12, 4);
    h.fmtLength = qFromLittleEndian<quint32>(p + 16);
    h.tag = qFromLittleEndian<quint16>(p + 20);
    h.channels = qFromLittleEndian<quint16>(p + 22);
    h.rate = qFromLittleEndian<quint32>(p + 24);
    h.byteRate = qFromLittleEndian<quint32>(p + 28);
    h.blockAlign = qFromLittleEndian<quint16>(p + 32);
    h.bits = qFromLittleEndian<quint16>(p + 34);
    h.data = b.mid(36, 4);
    h.dataLength = qFromLittleEndian<quint32>(p + 40);
    return h;
}

// The first four fields go to create(); tag and fileBits are expected in the file. In WAV, tag 1
// is integer PCM and 3 is floating point.
struct WriteCase
{
    int bits, channels;
    bool isSigned;
    int sampleType;
    quint16 tag, fileBits;
};

TEST(SoundTrackWriterWav, EveryTypeGetsA44ByteHeaderWithDataAtByte36)
{
    // Signed 8-bit samples go out as WAV's unsigned bytes, 24-bit containers as 32-bit samples.
    const WriteCase cases[] = {
        {8, 1, true, 1, 1, 8},   {8, 1, false, 1, 1, 8},  {8, 2, true, 1, 1, 8},
        {8, 2, false, 1, 1, 8},  {16, 1, true, 1, 1, 16}, {16, 2, true, 1, 1, 16},
        {24, 1, true, 1, 1, 32}, {24, 2, true, 1, 1, 32}, {32, 1, true, 1, 1, 32},
        {32, 2, true, 1, 1, 32}, {32, 1, true, 3, 3, 32}, {32, 2, true, 3, 3, 32},
    };
    // One path serves all the cases, so each save after the first also replaces an existing file.
    const QString path = QDir(mediatest::workDir()).filePath("typed.wav");
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.channels << " channels, "
                                        << c.isSigned << ", type " << c.sampleType);
        const std::unique_ptr<TSoundTrack> track(
            TSoundTrack::create(22050, c.bits, c.channels, 1000, c.isSigned, c.sampleType));
        ASSERT_TRUE(TSoundTrackWriterWav(path).save(track.get()));
        const WrittenHeader h = writtenHeader(path);
        // Computed from the bits in the file, not those asked for: 24-bit stereo gives 2 * 32 / 8
        // = 8 bytes per frame.
        const quint32 block = quint32(c.channels * c.fileBits / 8);
        EXPECT_EQ(h.riff, "RIFF");
        EXPECT_EQ(h.wave, "WAVE");
        EXPECT_EQ(h.fmt, "fmt ");
        EXPECT_EQ(h.fmtLength, 16u);
        EXPECT_EQ(h.data, "data");
        EXPECT_EQ(h.tag, c.tag);
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_EQ(h.rate, 22050u);
        EXPECT_EQ(h.bits, c.fileBits);
        EXPECT_EQ(h.blockAlign, block);
        EXPECT_EQ(h.byteRate, 22050 * block);
        EXPECT_EQ(h.dataLength, 1000 * block);
        // The data length plus the 36 header bytes that follow the size field; the file itself is
        // 8 bytes longer.
        EXPECT_EQ(h.riffSize, 36 + 1000 * block);
        EXPECT_EQ(h.fileSize, 44 + 1000 * block);
    }
}

TEST(SoundTrackWriterWav, TheSizesOfAVoiceFileAndOfTheMixedTrack)
{
    const QString path = QDir(mediatest::workDir()).filePath("voice.wav");
    const std::unique_ptr<TSoundTrack> voice(TSoundTrack::create(44100, 16, 1, 1000, true, 1));
    ASSERT_TRUE(TSoundTrackWriterWav(path).save(voice.get()));
    WrittenHeader h = writtenHeader(path);
    // 1000 mono frames of 2 bytes are 2000, plus 44 for the header; the byte rate is 44100 * 2 =
    // 88200.
    EXPECT_EQ(h.fileSize, 2044);
    EXPECT_EQ(h.riffSize, 2036u);
    EXPECT_EQ(h.byteRate, 88200u);
    EXPECT_EQ(h.blockAlign, 2);
    EXPECT_EQ(h.dataLength, 2000u);

    const std::unique_ptr<TSoundTrack> mixed(TSoundTrack::create(44100, 32, 2, 441, true, 1));
    // The static save() takes path and track in one call and must give the same kind of file as
    // the writer object.
    ASSERT_TRUE(TSoundTrackWriter::save(path, mixed.get()));
    h = writtenHeader(path);
    EXPECT_EQ(h.tag, 1);
    // 44100 frames per second at 8 bytes each.
    EXPECT_EQ(h.byteRate, 352800u);
    EXPECT_EQ(h.blockAlign, 8);
    EXPECT_EQ(h.bits, 32);
    // Written over the longer voice file: exactly the new file is left.
    EXPECT_EQ(h.fileSize, 44 + 441 * 8);
    EXPECT_EQ(mediatest::entries(mediatest::workDir()), QStringList{"voice.wav"});
}

// Reads a written file back through libsndfile as 32-bit levels, or floats for a float file.
template <typename V> std::vector<V> readBack(const QString& path, int& channels)
{
    // libsndfile expects the structure zeroed before a file is opened for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // A file that cannot be opened gives an empty vector, which fails the caller's comparison, and
    // leaves channels unchanged.
    if (!sf)
        return {};
    channels = info.channels;
    // The vector holds interleaved values, frames times channels, while the readf calls below
    // count in frames. Passing the number of values there would overrun it for stereo.
    std::vector<V> v(std::size_t(info.frames * info.channels));
    // The branch must be chosen at compile time: a float pointer does not fit the int function,
    // nor the other way round, so a plain if would not compile.
    if constexpr (std::is_same_v<V, float>)
        sf_readf_float(sf, v.data(), info.frames);
    else
        sf_readf_int(sf, v.data(), info.frames);
    sf_close(sf);
    return v;
}

TEST(SoundTrackWriterWav, SamplesReadBackThroughLibsndfile)
{
    const QString path = QDir(mediatest::workDir()).filePath("back.wav");
    int channels = 0;
    {
        // Distinct channels stay distinct; 16-bit s reads as s * 2^16.
        const std::unique_ptr<TSoundTrack> t(TSoundTrack::create(8000, 16, 2, 2, true, 1));
        const qint16 v[4] = {1000, -1000, 32767, -32768};
        std::memcpy(t->getBuffer(), v, 8);
        ASSERT_TRUE(TSoundTrackWriterWav(path).save(t.get()));
        // libsndfile scales 16-bit samples up to the full int range, so -32768 * 65536 becomes
        // INT32_MIN.
        EXPECT_EQ(readBack<int>(path, channels),
                  (std::vector<int>{1000 << 16, -1000 * 65536, 32767 << 16, INT32_MIN}));
        EXPECT_EQ(channels, 2);
    }
    {
        const std::unique_ptr<TSoundTrack> t(TSoundTrack::create(8000, 32, 1, 3, true, 3));
        const float v[3] = {0.25f, -0.5f, 1.0f};
        std::memcpy(t->getBuffer(), v, 12);
        ASSERT_TRUE(TSoundTrackWriterWav(path).save(t.get()));
        // These values are exact in binary, so they can be compared without a tolerance.
        EXPECT_EQ(readBack<float>(path, channels), (std::vector<float>{0.25f, -0.5f, 1.0f}));
    }
    {
        // Signed 8-bit -128, 0, 127 are the bytes 0, 128, 255 in the file.
        const std::unique_ptr<TSoundTrack> t(TSoundTrack::create(8000, 8, 1, 3, true, 1));
        const qint8 v[3] = {-128, 0, 127};
        std::memcpy(t->getBuffer(), v, 3);
        ASSERT_TRUE(TSoundTrackWriterWav(path).save(t.get()));
        // Samples start at byte 44. The length 3 is given explicitly because the leading zero byte
        // would otherwise end the string at once.
        EXPECT_EQ(mediatest::readFile(path).mid(44), QByteArray("\x00\x80\xff", 3));
    }
    {
        // A 24-bit container (top byte ignored) goes out at full 32-bit scale.
        const std::unique_ptr<TSoundTrack> t(TSoundTrack::create(8000, 24, 1, 2, true, 1));
        // The low 24 bits of the first are 7FFFFF, which moved up by 8 bits give 7FFFFF00; the AB
        // is gone. The second is FFFFFF, or -1, and becomes -256 although its top byte is 0.
        const quint32 v[2] = {0xAB7FFFFFu, 0x00FFFFFFu};
        std::memcpy(t->getBuffer(), v, 8);
        ASSERT_TRUE(TSoundTrackWriterWav(path).save(t.get()));
        EXPECT_EQ(readBack<int>(path, channels), (std::vector<int>{0x7FFFFF00, -256}));
    }
}

} // namespace
