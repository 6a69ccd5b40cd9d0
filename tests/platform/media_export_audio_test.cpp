#include "platform/media_export.h"

#include "platform/media_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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

// Sources that hold floating-point samples keep their loudness in the 16-bit file: a sine at half
// scale is heard, and a square wave that goes past full scale is clipped at full scale rather than
// wrapping round to the opposite sign (a click at every peak).
TEST(AudioConversion, FloatSourcesKeepTheirLoudnessAndClipAtFullScale)
{
    const QString sine = soundPath("float-sine.wav");
    ASSERT_TRUE(
        makeFromLavfi("aevalsrc=0.5*sin(2*PI*440*t):s=48000:d=0.5", {"-c:a", "pcm_f32le"}, sine));
    const QString loud = soundPath("float-loud.wav");
    ASSERT_TRUE(makeFromLavfi("aevalsrc=1.3*sgn(sin(2*PI*300*t)):s=48000:d=0.5",
                              {"-c:a", "pcm_f32le"}, loud));

    const QString sineOut = soundPath("float-sine-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(sine, sineOut));
    // Half scale: an rms of 0.5 / sqrt(2) of 32767, about 11585.
    EXPECT_NEAR(rms(decodeSamples(sineOut), 0, 1), 11585.0, 300.0);

    const QString loudOut = soundPath("float-loud-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(loud, loudOut));
    const QList<qint16> samples = decodeSamples(loudOut);
    ASSERT_FALSE(samples.isEmpty());
    const auto positive =
        std::count_if(samples.begin(), samples.end(), [](qint16 v) { return v > 0; });
    const auto atTop = std::count(samples.begin(), samples.end(), qint16(32767));
    // Half the square wave lies above zero, all of it clipped to the top.
    EXPECT_NEAR(double(positive) / samples.size(), 0.5, 0.05);
    EXPECT_GE(atTop, positive * 9 / 10);

    // A 16-bit source comes through sample for sample.
    const QString pcm = soundPath("pcm16.wav");
    ASSERT_TRUE(
        makeFromLavfi("aevalsrc=0.7*sin(2*PI*523*t):s=22050:d=0.3", {"-c:a", "pcm_s16le"}, pcm));
    const QString pcmOut = soundPath("pcm16-out.wav");
    ASSERT_TRUE(convertAudioFileToWav(pcm, pcmOut));
    EXPECT_EQ(decodeSamples(pcmOut), decodeSamples(pcm));
}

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

// Failures: a source with no frames leaves no file; a missing source leaves the target alone;
// an existing target is replaced by a good conversion and kept by a failed one.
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
