#include "sound/sound_track_writer_wav.h"

#include "common/test_support.h"
#include "platform/media_test_support.h"
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

// Interleaved stereo samples 0, -0, 1, -1, ... scaled so that they use all 32 bits.
std::vector<qint32> stereoRamp(int frames)
{
    std::vector<qint32> samples;
    for (int s = 0; s < frames; ++s) {
        samples.push_back(s * 65536);
        samples.push_back(-s * 65536);
    }
    return samples;
}

// The samples of a sound file as ffmpeg decodes them to 32-bit integers.
std::vector<qint32> decoded32(const QString& path)
{
    const QByteArray raw =
        mediatest::runTool("ffmpeg", {"-v", "error", "-i", path, "-f", "s32le", "-"});
    std::vector<qint32> samples(std::size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

TEST(SoundTrackWriterWav, WritesThirtyTwoBitPcmThatReadsBackSampleForSample)
{
    const TSoundTrackInt32 track(44100, 2, stereoRamp(1000));
    const QString path = QDir(mediatest::workDir()).filePath("track.wav");
    ASSERT_TRUE(TSoundTrackWriterWav(path).save(&track));
    const QJsonObject audio = mediatest::streamOf(mediatest::probeJson(path), "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s32le");
    EXPECT_EQ(mediatest::number(audio, "sample_rate"), 44100);
    EXPECT_EQ(mediatest::number(audio, "channels"), 2);
    EXPECT_EQ(decoded32(path), stereoRamp(1000));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(mediatest::entries(mediatest::workDir()), QStringList{"track.wav"});
}

TEST(SoundTrackWriterWav, AnExtractHoldsExactlyItsTimes)
{
    const TSoundTrackInt32 track(100, 2, stereoRamp(100)); // one second at 100 Hz
    std::unique_ptr<TSoundTrack> part(track.extract(0.25, 0.5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->sampleCount(), 25);
    EXPECT_EQ(part->samples32()[0], 25 * 65536);
    EXPECT_EQ(part->samples32()[49], -49 * 65536);
    EXPECT_EQ(std::unique_ptr<TSoundTrack>(track.extract(2.0, 3.0)), nullptr); // past the end
    EXPECT_EQ(std::unique_ptr<TSoundTrack>(TSoundTrack().extract(0.0, 1.0)), nullptr);
}

TEST(SoundTrackWriterWav, FailuresLeaveTheOldFile)
{
    const QString path = QDir(mediatest::workDir()).filePath("old.wav");
    mediatest::writeFile(path, "earlier bytes");
    const TSoundTrack empty;
    EXPECT_FALSE(TSoundTrackWriterWav(path).save(nullptr));
    EXPECT_FALSE(TSoundTrackWriterWav(path).save(&empty));
    const TSoundTrackInt32 track(44100, 2, stereoRamp(10));
    EXPECT_FALSE(TSoundTrackWriterWav(path + "/inside.wav").save(&track)); // not a folder
    EXPECT_EQ(mediatest::readFile(path), "earlier bytes");
    EXPECT_EQ(mediatest::entries(mediatest::workDir()), QStringList{"old.wav"});
}

} // namespace
