#include "platform/media_export.h"

#include "platform/media_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>

using namespace mediatest;
using MediaExport::convertAudioFileToWav;
using MediaExport::wavFileHasAudio;

namespace {

QString soundPath(const QString& name)
{
    return QDir(workDir()).filePath(name);
}

double rms(const QList<qint16>& samples, int channel, int channels)
{
    double sum = 0.0;
    int n = 0;
    for (int i = channel; i < samples.size(); i += channels, ++n)
        sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

} // namespace

// The written format: mono stays mono, anything else becomes stereo, the rate is kept (44100 Hz
// when the source reports none).
TEST(AudioConversion, FormatFollowsTheSource)
{
    const struct
    {
        int rate;
        int channels;
        int outRate;
        int outChannels;
    } cases[] = {{22050, 1, 22050, 1}, {48000, 2, 48000, 2}, {48000, 6, 48000, 2},
                 {0, 1, 44100, 1},     {0, 0, 44100, 2},     {8000, 3, 8000, 2}};
    for (const auto& c : cases) {
        const MediaExport::WavFormat format = MediaExport::wavFormatFor(c.rate, c.channels);
        EXPECT_EQ(format.sampleRate, c.outRate) << c.rate << " Hz, " << c.channels;
        EXPECT_EQ(format.channels, c.outChannels) << c.rate << " Hz, " << c.channels;
    }
}

// Real files: mono 22050 Hz stays so in 16 bits; 5.1 becomes stereo at its own rate with the
// front left in the left channel only; an MP3 (the audio library's case) decodes.
TEST(AudioConversion, WritesSixteenBitWav)
{
    const QString mono = soundPath("mono.flac");
    ASSERT_TRUE(makeFromLavfi("sine=f=440:d=0.5:sample_rate=22050", {"-ac", "1"}, mono));
    const QString surround = soundPath("surround.wav");
    ASSERT_TRUE(
        makeFromLavfi("aevalsrc=0.5*sin(2*PI*440*t)|0|0|0|0|0:c=5.1:s=48000:d=0.5", {}, surround));
    const QString mp3 = soundPath("song.mp3");
    ASSERT_TRUE(makeFromLavfi("sine=d=0.5", {"-ac", "2"}, mp3));
    const struct
    {
        QString source;
        int rate;
        int channels;
    } cases[] = {{mono, 22050, 1}, {surround, 48000, 2}, {mp3, 44100, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QString wav = soundPath("out.wav");
        QString error;
        ASSERT_TRUE(convertAudioFileToWav(c.source, wav, &error)) << error.toStdString();
        EXPECT_TRUE(wavFileHasAudio(wav));
        const QJsonObject audio = streamOf(probeJson(wav), "audio");
        EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s16le");
        EXPECT_EQ(audio.value("sample_rate").toString().toInt(), c.rate);
        EXPECT_EQ(audio.value("channels").toInt(), c.channels);
        EXPECT_NEAR(number(audio, "duration"), 0.5, 0.06);
        QFile::remove(wav);
    }
    const QString wav = soundPath("surround-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(surround, wav));
    const QList<qint16> samples = decodeSamples(wav);
    EXPECT_GT(rms(samples, 0, 2), 1000.0);
    EXPECT_EQ(rms(samples, 1, 2), 0.0);
}

// Sources whose samples are floating point: a float WAV keeps its loudness, and an MP3 whose
// decoded peaks pass full scale is clipped, never wrapped to the opposite sign.
TEST(AudioConversion, FloatSourcesKeepTheirLoudnessAndLoudPeaksClip)
{
    const QString floatWav = soundPath("float.wav");
    ASSERT_TRUE(makeFromLavfi("sine=f=440:d=0.5", {"-ac", "1", "-c:a", "pcm_f32le"}, floatWav));
    const QString loud = soundPath("loud.mp3");
    ASSERT_TRUE(
        makeFromLavfi("aevalsrc=0.99*sgn(sin(2*PI*300*t)):s=44100:d=0.5", {"-ac", "1"}, loud));
    // The sine is at 1/8 of full scale: its rms is 4096 / sqrt(2), about 2896.
    const QString floatOut = soundPath("float-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(floatWav, floatOut));
    EXPECT_NEAR(rms(decodeSamples(floatOut), 0, 1), 4096.0 / std::sqrt(2.0), 150.0);

    // The square wave sits near full scale for 73 samples at a time: a sample far below zero
    // between two loud positive neighbours is a peak that wrapped around.
    const QString loudOut = soundPath("loud-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(loud, loudOut));
    const QList<qint16> samples = decodeSamples(loudOut);
    ASSERT_GT(samples.size(), 4096);
    EXPECT_GT(rms(samples, 0, 1), 20000.0);
    int wrapped = 0;
    for (int i = 1; i + 1 < samples.size(); ++i)
        if (samples[i - 1] > 16000 && samples[i + 1] > 16000 && samples[i] < 0)
            ++wrapped;
    EXPECT_EQ(wrapped, 0);
}

// Failures: a source with no frames leaves no file; a missing source leaves the target alone;
// an existing target is replaced by a good conversion and kept by a failed one.
// A 16-bit source comes through sample for sample.
TEST(AudioConversion, SixteenBitSourcesPassThroughSampleForSample)
{
    const QString pcm = soundPath("pcm16.wav");
    ASSERT_TRUE(makeFromLavfi("aevalsrc=0.7*sin(2*PI*523*t):s=22050:d=0.3", {"-c:a", "pcm_s16le"},
                              pcm));
    const QString out = soundPath("pcm16-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(pcm, out));
    EXPECT_EQ(decodeSamples(out), decodeSamples(pcm));
}

TEST(AudioConversion, FailuresLeaveNoHalfFile)
{
    const QString empty = soundPath("empty.wav");
    ASSERT_TRUE(makeFromLavfi("anullsrc=d=0", {"-t", "0"}, empty));
    ASSERT_FALSE(wavFileHasAudio(empty));
    const QString target = soundPath("target.wav");
    QString error;
    EXPECT_FALSE(convertAudioFileToWav(empty, target, &error));
    EXPECT_EQ(error, "The source audio file holds no sound.");
    EXPECT_FALSE(QFile::exists(target));

    writeFile(target, "the previous sound");
    EXPECT_FALSE(convertAudioFileToWav(soundPath("gone.mp3"), target, &error));
    EXPECT_EQ(error, "The source audio file does not exist.");
    const QString text = soundPath("notes.mp3");
    writeFile(text, "not a sound at all");
    EXPECT_FALSE(convertAudioFileToWav(text, target, &error));
    EXPECT_EQ(error, "Unable to open the source audio file.");
    EXPECT_EQ(readFile(target), "the previous sound");

    const QString source = soundPath("tone.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=0.2", {}, source));
    // A target that cannot be written says why (here its folder is missing).
    EXPECT_FALSE(convertAudioFileToWav(source, soundPath("gone/target.wav"), &error));
    EXPECT_TRUE(error.startsWith("Unable to create the WAV file.\n\n")) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << error.toStdString();
    ASSERT_TRUE(convertAudioFileToWav(source, target, &error)) << error.toStdString();
    EXPECT_TRUE(wavFileHasAudio(target));
    EXPECT_EQ(entries(workDir()),
              QStringList({"empty.wav", "notes.mp3", "target.wav", "tone.wav"}));
}

TEST(AudioConversion, WavFileHasAudioOnlyForSound)
{
    const QString header = soundPath("header-only.wav");
    ASSERT_TRUE(makeFromLavfi("anullsrc=d=0", {"-t", "0"}, header));
    const QString text = soundPath("text.wav");
    writeFile(text, "RIFF but not really");
    const QString sound = soundPath("sound.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=0.1", {}, sound));
    EXPECT_FALSE(wavFileHasAudio(soundPath("missing.wav")));
    EXPECT_FALSE(wavFileHasAudio(text));
    EXPECT_FALSE(wavFileHasAudio(header));
    EXPECT_FALSE(wavFileHasAudio(workDir())); // a folder
    EXPECT_TRUE(wavFileHasAudio(sound));
}

TEST(MicrophoneAccess, AvailableWhenAnInputIsListed)
{
    MediaExport::setAudioInputCheck([] { return true; });
    QString error = "untouched";
    EXPECT_TRUE(MediaExport::ensureMicrophoneAccess(&error));
    EXPECT_EQ(error, "untouched");

    MediaExport::setAudioInputCheck([] { return false; });
    EXPECT_FALSE(MediaExport::ensureMicrophoneAccess(&error));
    EXPECT_TRUE(error.contains("sound settings"));
    EXPECT_FALSE(error.contains("System Settings >"));
    EXPECT_FALSE(MediaExport::ensureMicrophoneAccess(nullptr));
}
