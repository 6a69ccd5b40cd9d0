// A sound chosen for the frame in the audio library of the properties panel: a file that decodes
// becomes a sound clip kept with the project; one that does not is named to the user and the
// frame keeps the sound it had.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "platform/media_test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_fx.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/streaming_sound_output.h"
#include "widgets/sound_fade_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class SoundChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        // As the main window does: the panel's edits reach the Director's setters.
        d.setProperties(panel.get());
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
    }
    // Picks `path` in the audio library's file question, as the user does.
    void choose(const QString& path)
    {
        messages.fileAnswers.push_back(path);
        QTest::mouseClick(panel->audioLibrary()->getLoadButton(), Qt::LeftButton);
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(mediatest::workDir()).filePath(name);
        mediatest::writeFile(path, bytes);
        return path;
    }

    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<Properties> panel;
};

TEST_F(SoundChoice, ASoundFileBecomesAClipKeptWithTheProject)
{
    const QString take = QDir(mediatest::workDir()).filePath("take.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.2", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const SoundClip& clip = d.soundClips.clips[0];
    EXPECT_EQ(clip.start, 0);
    EXPECT_EQ(clip.keyframe.label, "take.wav");
    ASSERT_TRUE(clip.keyframe.path.startsWith("vrel-asset:"));
    EXPECT_EQ(d.embeddedAudio.at(clip.keyframe.path.mid(11)), mediatest::readFile(take));
    ASSERT_EQ(messages.shown.size(), 1u); // the file question
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
}

// Before, such a file vanished without a word (and an empty one became a clip of nothing).
TEST_F(SoundChoice, AFileThatIsNoSoundIsNamedAndTheFrameKeepsItsSound)
{
    const QString take = QDir(mediatest::workDir()).filePath("take.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.2", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const SoundClipStore kept = d.soundClips;
    const std::map<QString, QByteArray> keptAudio = d.embeddedAudio;

    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"notes.wav", "these are words, not a sound"},
        {"header only.WAV", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)},
        {"empty.wav", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        choose(file(QString::fromUtf8(c.name), c.bytes));
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].title, "Sound");
        EXPECT_EQ(messages.shown[1].text,
                  QStringLiteral("\"%1\" is not a sound file that can be read. It was not added.")
                      .arg(QString::fromUtf8(c.name)));
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.path, kept.clips[0].keyframe.path);
        EXPECT_EQ(d.embeddedAudio, keptAudio);
    }
}

// A header that lies is refused before anything is decoded, by a message that names the file
// and says what is wrong; a file without samples adds no clip of nothing.
TEST_F(SoundChoice, AWavWhoseHeaderLiesOrThatHoldsNoSoundIsNamedAndNothingIsAdded)
{
    // A 16-bit mono file of `frames` frames at `rate`, whose data chunk says `claimed` bytes.
    auto wav = [](quint32 rate, int frames, qint64 claimed = -1) {
        auto le32 = [](quint32 v) {
            QByteArray b(4, '\0');
            qToLittleEndian(v, b.data());
            return b;
        };
        auto le16 = [](quint16 v) {
            QByteArray b(2, '\0');
            qToLittleEndian(v, b.data());
            return b;
        };
        const QByteArray data(frames * 2, '\x10');
        const QByteArray fmt = le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
        const QByteArray body = QByteArray("WAVEfmt ", 8) + le32(16) + fmt + "data" +
                                le32(quint32(claimed < 0 ? data.size() : claimed)) + data;
        return QByteArray("RIFF", 4) + le32(quint32(body.size())) + body;
    };
    const QString rate =
        QStringLiteral("\"%1\" has a sample rate outside 1,000 to 384,000 Hz. It was not added.");
    const QString damaged = QStringLiteral("\"%1\" is damaged: its header promises more sound "
                                           "than the file holds. It was not added.");
    const QString none = QStringLiteral("\"%1\" holds no sound. It was not added.");
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text; // empty: added
    } cases[] = {
        {"one hertz.wav", wav(1, 3000), rate},
        {"999 Hz.wav", wav(999, 3000), rate},
        {"1000 Hz.wav", wav(1000, 3000), {}},
        {"384000 Hz.wav", wav(384000, 3000), {}},
        {"384001 Hz.wav", wav(384001, 3000), rate},
        {"promises more.wav", wav(44100, 3000, 6001), damaged},
        {"no samples.wav", wav(44100, 0), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.soundClips.clips.clear();
        messages.clear();
        choose(file(QString::fromUtf8(c.name), c.bytes));
        if (c.text.isEmpty()) {
            EXPECT_EQ(d.soundClips.clips.size(), 1u);
            EXPECT_EQ(messages.shown.size(), 1u); // the file question alone
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text, c.text.arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(d.soundClips.clips.empty());
    }
}

// ---- sound files as sox and ffmpeg write them ---------------------------------------------

// Makes `name` with sox from `input` (nothing when empty: then `effects` make the sound), with
// the output options `options`.
QString soxFile(const QString& name, const QStringList& options, const QString& input,
                const QStringList& effects = {})
{
    const QString path = QDir(mediatest::workDir()).filePath(name);
    bool ok = false;
    mediatest::runTool("sox",
                       QStringList{input.isEmpty() ? QStringLiteral("-n") : input} + options +
                           QStringList{path} + effects,
                       &ok);
    return ok ? path : QString();
}

// Makes `name` with ffmpeg from `input`; with `toPipe`, written to its standard output as to a
// pipe (so its header cannot be gone back to), then saved to the file.
QString ffmpegFile(const QString& name, const QString& input, const QStringList& args,
                   bool toPipe = false)
{
    const QString path = QDir(mediatest::workDir()).filePath(name);
    QFile::remove(path);
    bool ok = false;
    const QStringList common{"-v", "error", "-y", "-i", input};
    if (toPipe) {
        const QByteArray bytes =
            mediatest::runTool("ffmpeg", common + args + QStringList{"-f", "wav", "-"}, &ok);
        if (ok)
            mediatest::writeFile(path, bytes);
    } else {
        mediatest::runTool("ffmpeg", common + args + QStringList{path}, &ok);
    }
    return ok ? path : QString();
}

// What ffmpeg decodes from the file: interleaved 32-bit levels in the file's own channels.
std::vector<qint32> ffmpegLevels(const QString& path)
{
    bool ok = false;
    const QByteArray raw = mediatest::runTool(
        "ffmpeg", {"-v", "error", "-i", path, "-f", "s32le", "-c:a", "pcm_s32le", "-"}, &ok);
    std::vector<qint32> out(std::size_t(raw.size() / 4));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint32>(raw.constData() + 4 * i);
    return ok ? out : std::vector<qint32>();
}

// Left at 440 Hz, right at 660 Hz, 16-bit, 0.2 s at 44,100 Hz: the two channels differ.
QString twoToneSource()
{
    return soxFile(QStringLiteral("two tones.wav"), {"-r", "44100", "-c", "2", "-b", "16"}, {},
                   {"synth", "0.2", "sine", "440", "sine", "660"});
}

TEST_F(SoundChoice, WavFilesOfEveryCommonLayoutSoundAsFfmpegDecodesThem)
{
    const QString source = twoToneSource();
    ASSERT_FALSE(source.isEmpty());
    const QStringList stereo44{"-r", "44100", "-c", "2"};
    const struct
    {
        const char* name;
        QString path;
        int channels;
        // Float samples: ffmpeg rounds to the nearest level, the program truncates.
        qint32 tolerance;
    } cases[] = {
        {"16-bit stereo (sox)", source, 2, 0},
        {"8-bit stereo (sox)",
         soxFile("u8.wav", stereo44 + QStringList{"-b", "8", "-e", "unsigned"}, source), 2, 0},
        {"24-bit stereo (sox)", soxFile("s24.wav", stereo44 + QStringList{"-b", "24"}, source), 2,
         0},
        {"32-bit stereo (sox)", soxFile("s32.wav", stereo44 + QStringList{"-b", "32"}, source), 2,
         0},
        {"float stereo (sox)",
         soxFile("f32.wav", stereo44 + QStringList{"-b", "32", "-e", "floating-point"}, source), 2,
         1},
        {"float stereo, extensible header (ffmpeg)",
         ffmpegFile("f32 ext.wav", source, {"-c:a", "pcm_f32le"}), 2, 1},
        {"24-bit stereo (ffmpeg)", ffmpegFile("s24 ff.wav", source, {"-c:a", "pcm_s24le"}), 2, 0},
        {"µ-law stereo (sox)", soxFile("ulaw.wav", stereo44 + QStringList{"-e", "u-law"}, source),
         2, 0},
        {"A-law stereo (sox)", soxFile("alaw.wav", stereo44 + QStringList{"-e", "a-law"}, source),
         2, 0},
        {"µ-law mono (ffmpeg)",
         ffmpegFile("ulaw mono.wav", source, {"-ac", "1", "-c:a", "pcm_mulaw"}), 1, 0},
        {"A-law stereo (ffmpeg)", ffmpegFile("alaw ff.wav", source, {"-c:a", "pcm_alaw"}), 2, 0},
        {"16-bit mono (ffmpeg)", ffmpegFile("mono.wav", source, {"-ac", "1"}), 1, 0},
        {"16-bit stereo written to a pipe (ffmpeg)", ffmpegFile("piped.wav", source, {}, true), 2,
         0},
        {"µ-law written to a pipe (ffmpeg)",
         ffmpegFile("piped ulaw.wav", source, {"-c:a", "pcm_mulaw"}, true), 2, 0},
        {"RF64 (ffmpeg)", ffmpegFile("rf64.wav", source, {"-rf64", "always"}), 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty()) << "the tool made the file";
        const std::vector<qint32> expected = ffmpegLevels(c.path);
        ASSERT_FALSE(expected.empty());
        d.soundClips.clips.clear();
        messages.clear();
        choose(c.path);
        ASSERT_EQ(messages.shown.size(), 1u) << "the file question alone, no refusal";
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        const TSoundTrack* track = d.retrieveSound(d.soundClips.clips[0].keyframe.path);
        ASSERT_NE(track, nullptr);
        // The source as the mix plays it: 44,100 Hz, two channels; a mono file in both.
        ASSERT_EQ(track->getSampleRate(), 44100u);
        ASSERT_EQ(track->getChannelCount(), 2);
        ASSERT_EQ(std::size_t(track->getSampleCount()) * c.channels, expected.size());
        const qint32* got = track->samples32();
        ASSERT_NE(got, nullptr);
        qint64 worst = 0;
        qint64 leftMinusRight = 0;
        for (int i = 0; i < track->getSampleCount(); ++i) {
            for (int ch = 0; ch < 2; ++ch) {
                const qint32 want =
                    expected[std::size_t(i) * c.channels + (c.channels == 2 ? ch : 0)];
                worst = std::max(worst, std::abs(qint64(got[2 * i + ch]) - want));
            }
            leftMinusRight =
                std::max(leftMinusRight, std::abs(qint64(got[2 * i]) - got[2 * i + 1]));
        }
        EXPECT_LE(worst, c.tolerance);
        if (c.channels == 2) {
            EXPECT_GT(leftMinusRight, 1 << 28) << "the two tones stay apart";
        }
    }
}

TEST_F(SoundChoice, AnMp3KeepsItsLeftAndRightApart)
{
    // A tone on the left alone: after the audio library's conversion to WAV, the right channel
    // of what plays stays near silent.
    const QString mp3 = QDir(mediatest::workDir()).filePath("left only.mp3");
    ASSERT_TRUE(mediatest::makeFromLavfi(
        "sine=f=440:d=0.5", {"-af", "pan=stereo|c0=c0|c1=0*c0", "-c:a", "libmp3lame"}, mp3));
    choose(mp3);
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const TSoundTrack* track = d.retrieveSound(d.soundClips.clips[0].keyframe.path);
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->getChannelCount(), 2);
    const qint32* v = track->samples32();
    double left = 0, right = 0;
    for (int i = 0; i < track->getSampleCount(); ++i) {
        left += double(v[2 * i]) * v[2 * i];
        right += double(v[2 * i + 1]) * v[2 * i + 1];
    }
    ASSERT_GT(left, 0.0);
    // A sine of 0.125 full scale (ffmpeg's default) has an RMS of 0.088 of full scale.
    EXPECT_NEAR(std::sqrt(left / track->getSampleCount()) / 2147483648.0, 0.125 / std::sqrt(2.0),
                0.01);
    EXPECT_LT(right, left * 1e-4) << "the right channel carries no half of the left";
    // And so does the timeline's mix that playback hands to the device.
    d.buildSoundTrack();
    ASSERT_NE(d.soundTrack, nullptr);
    const qint32* m = d.soundTrack->samples32();
    double mixedLeft = 0, mixedRight = 0;
    for (int i = 0; i < d.soundTrack->getSampleCount(); ++i) {
        mixedLeft += double(m[2 * i]) * m[2 * i];
        mixedRight += double(m[2 * i + 1]) * m[2 * i + 1];
    }
    ASSERT_GT(mixedLeft, 0.0);
    EXPECT_LT(mixedRight, mixedLeft * 1e-4);
}

TEST_F(SoundChoice, WavFilesTheProgramCannotReadAreRefusedForWhatTheyAre)
{
    const QString source = twoToneSource();
    ASSERT_FALSE(source.isEmpty());
    const QString unread =
        QStringLiteral("\"%1\" is not a sound file that can be read: %2. It was not added.");
    const QString encoded =
        QStringLiteral("its sound is encoded as %1, which the program does not read");
    const struct
    {
        const char* name;
        QString path;
        QString reason;
    } cases[] = {
        {"IMA ADPCM", soxFile("ima.wav", {"-e", "ima-adpcm"}, source), encoded.arg("IMA ADPCM")},
        {"Microsoft ADPCM", soxFile("ms.wav", {"-e", "ms-adpcm"}, source),
         encoded.arg("Microsoft ADPCM")},
        {"GSM", soxFile("gsm.wav", {"-r", "8000", "-c", "1", "-e", "gsm-full-rate"}, source),
         encoded.arg("GSM 6.10")},
        {"64-bit float", soxFile("f64.wav", {"-e", "floating-point", "-b", "64"}, source),
         encoded.arg("64-bit floating point")},
        {"3 channels", soxFile("three.wav", {"-c", "3"}, source),
         QStringLiteral("it has 3 channels; only mono and stereo sounds are read")},
        {"6 channels (ffmpeg)", ffmpegFile("six.wav", source, {"-ac", "6"}),
         QStringLiteral("it has 6 channels; only mono and stereo sounds are read")},
        {"big-endian", soxFile("big.wav", {"-B"}, source),
         QStringLiteral("its samples are stored big-endian")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty()) << "the tool made the file";
        d.soundClips.clips.clear();
        messages.clear();
        choose(c.path);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text, unread.arg(QFileInfo(c.path).fileName(), c.reason));
        EXPECT_TRUE(d.soundClips.clips.empty());
        EXPECT_TRUE(d.embeddedAudio.empty()) << "nothing kept with the project";
    }
}

TEST_F(SoundChoice, AWavOverTwoGigabytesIsRefusedFromItsHeader)
{
    // A 16-bit stereo header whose data runs to 2.25 GB, the rest a hole in the file (nothing
    // written): the refusal comes from the header and the size, without reading the sound.
    const QString source = twoToneSource();
    QByteArray header = mediatest::readFile(source).left(44);
    ASSERT_EQ(header.mid(36, 4), "data");
    const qint64 size = (qint64(9) << 28);
    qToLittleEndian<quint32>(quint32(size - 44), header.data() + 40);
    qToLittleEndian<quint32>(quint32(size - 8), header.data() + 4);
    const QString path = QDir(mediatest::workDir()).filePath("huge.wav");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(header), 44);
        ASSERT_TRUE(f.resize(size));
    }
    choose(path);
    QFile::remove(path);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("\"huge.wav\" is not a sound file that can be read: it is larger than "
                             "the 2 GB that the program reads. It was not added."));
    EXPECT_TRUE(d.soundClips.clips.empty());
}

// Bytes this process has read from files so far (Linux counts them for every process).
qint64 bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A file too large to embed is linked, and one that is no WAV (here compressed audio under a
// WAV name) says so from its first bytes: the
// 1.5 GB after them (a hole in the file) are never read on the way to the refusal.
TEST_F(SoundChoice, ALargeFileThatIsNoWavIsRefusedWithoutReadingIt)
{
    const QString path = QDir(mediatest::workDir()).filePath("long talk.wav");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10)), 10);
        ASSERT_TRUE(f.resize(qint64(3) << 29));
    }
    const qint64 before = bytesReadByThisProcess();
    ASSERT_GE(before, 0);
    choose(path);
    const qint64 read = bytesReadByThisProcess() - before;
    QFile::remove(path);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("\"long talk.wav\" is not a sound file that can be read. It was not "
                             "added."));
    EXPECT_TRUE(d.soundClips.clips.empty());
    EXPECT_LT(read, qint64(64) << 20) << "the file was read to refuse it";
}

// A WAV of integer samples whose sound is too long for the program, though the file is under
// the 2 GB it reads, is refused as too long: one that only grows too long in the mix format (a
// low rate in mono, 88 values for each) as well as one too long once widened to 32 bits, which
// is refused from its header and size without its sound being read (a hole in the file).
TEST_F(SoundChoice, ASoundTooLongToHoldIsRefusedAsTooLong)
{
    const auto header = [](int channels, int rate, int bits, qint64 dataBytes) {
        QByteArray h("RIFF");
        const auto u32 = [&](quint32 v) {
            h.append(4, 0);
            qToLittleEndian(v, h.data() + h.size() - 4);
        };
        const auto u16 = [&](quint16 v) {
            h.append(2, 0);
            qToLittleEndian(v, h.data() + h.size() - 2);
        };
        const int align = channels * bits / 8;
        u32(quint32(36 + dataBytes));
        h.append("WAVEfmt ");
        u32(16);
        u16(1);
        u16(quint16(channels));
        u32(quint32(rate));
        u32(quint32(rate * align));
        u16(quint16(align));
        u16(quint16(bits));
        h.append("data");
        u32(quint32(dataBytes));
        return h;
    };
    const struct
    {
        const char* name;
        QByteArray header;
        qint64 dataBytes;
        bool readWhole;
    } cases[] = {
        // 2^28 frames of 8 bytes once widened: one more byte than a track holds.
        {"talk.wav", header(2, 44100, 16, qint64(1) << 30), qint64(1) << 30, false},
        // 6,100,000 frames at 1,000 Hz are 269,010,000 stereo frames of 8 bytes at 44,100 Hz,
        // past the 2^31 - 1 bytes of a track (the reader's own 32-bit mono track is 24 MB).
        {"slow talk.wav", header(1, 1000, 16, 12200000), 12200000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(mediatest::workDir()).filePath(QString::fromUtf8(c.name));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.header), c.header.size());
            ASSERT_TRUE(f.resize(c.header.size() + c.dataBytes));
        }
        messages.clear();
        const qint64 before = bytesReadByThisProcess();
        choose(path);
        const qint64 read = bytesReadByThisProcess() - before;
        QFile::remove(path);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text,
                  QStringLiteral("\"%1\" is too long: the program holds at most 2 GB of one "
                                 "sound, about 100 minutes of stereo at 44,100 Hz. It was not "
                                 "added.")
                      .arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(d.soundClips.clips.empty());
        if (!c.readWhole) {
            EXPECT_LT(read, qint64(64) << 20) << "the sound was read to refuse it";
        }
    }
}

// Embedded audio the project carries and the legacy resource references are clips as they
// stand: nothing is read from a file of that name, nothing embedded again.
TEST_F(SoundChoice, EmbeddedAndLegacyReferencesBecomeClipsAsTheyStand)
{
    const QString take = QDir(mediatest::workDir()).filePath("take.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.2", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const QString embedded = d.soundClips.clips[0].keyframe.path;
    const std::map<QString, QByteArray> audio = d.embeddedAudio;
    for (const QString& ref :
         {embedded, QStringLiteral("qrc") + take, QStringLiteral("CUSTOM") + take}) {
        SCOPED_TRACE(ref.toStdString());
        d.soundClips.clips.clear();
        messages.clear();
        d.setPlayheadAt(3, true, false);
        d.setSound(ref);
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.path, ref);
        EXPECT_EQ(d.soundClips.clips[0].start, 3);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.label,
                  ref == embedded ? QString() : QStringLiteral("take.wav"));
        EXPECT_NE(d.retrieveSound(ref), nullptr);
        EXPECT_EQ(d.embeddedAudio, audio);
        EXPECT_TRUE(messages.shown.empty());
    }
    // Embedded audio the project does not carry is named, and adds nothing.
    d.soundClips.clips.clear();
    d.setSound(QStringLiteral("vrel-asset:0123456789abcdef0123456789abcdef01234567"));
    EXPECT_TRUE(d.soundClips.clips.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
}

// A sound of the library whose file has gone since it was listed: named, and the frame keeps
// its sound (it used to be taken for "Clear" and removed the clip).
TEST_F(SoundChoice, AFileThatHasGoneIsNamedAndTheFrameKeepsItsSound)
{
    const QString take = QDir(mediatest::workDir()).filePath("take.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.2", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    const SoundClipStore kept = d.soundClips;
    const std::size_t steps = Undo::instance().undos().size();
    messages.clear();
    emit panel->audioLibrary()->useSound(QDir(mediatest::workDir()).filePath("gone.wav"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("\"gone.wav\" was not found. It was not added."));
    EXPECT_EQ(d.soundClips, kept);
    EXPECT_EQ(Undo::instance().undos().size(), steps);
    // The panel shows the kept clip again.
    EXPECT_EQ(panel->tabControls().soundName[1]->text(), "take.wav");
}

// A device that keeps what it was given to play and plays for as long as the test says.
class PreviewDevice : public TSoundOutputDevice
{
public:
    std::vector<qint32> played;
    double volume = -1.0;
    int plays = 0;
    bool playingNow = false;
    long long processed = 0;

    bool play(const TSoundTrack& track, long long first, long long end, bool, bool) override
    {
        ++plays;
        const qint32* v = track.samples32();
        played.assign(v + 2 * first, v + 2 * end);
        playingNow = true;
        processed = 0;
        return true;
    }
    void stopPlayback() override { playingNow = false; }
    void setVolume(double v) override { volume = v; }
    bool isPlaying() const override { return playingNow; }
    long long processedUSecs() const override { return processed; }
};

// Without a sound output the Sound tab's Play says so each time it is pressed; the device the
// Director owns is the program's own, which finds no output here.
TEST_F(SoundChoice, PlayWithoutASoundOutputSaysSo)
{
    const QString take = QDir(mediatest::workDir()).filePath("voice.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.5", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    d.updateProperties();
    StreamingSoundOutput speakers(
        [](const SoundSinkFormat&) { return std::unique_ptr<SoundSink>(); });
    d.soundOutput = &speakers;
    const Properties::TabControls& t = panel->tabControls();
    for (int press = 1; press <= 2; ++press) {
        messages.clear();
        QTest::mouseClick(t.playSound[0], Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u) << press;
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].text,
                  "The sound cannot be played: no sound output device was found.");
        EXPECT_FALSE(d.isFrameSoundPreviewPlaying());
    }
    d.soundOutput = &d.audioDevice;
}

// A machine with no output device at all: the device says so before anything is played, and
// Play tells the person each time rather than doing nothing.
TEST_F(SoundChoice, PlayOnAMachineWithoutAnOutputDeviceSaysSoAndPlaysNothing)
{
    const QString take = QDir(mediatest::workDir()).filePath("voice.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.5", {"-ac", "1"}, take));
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    d.updateProperties();
    int sinksAsked = 0;
    StreamingSoundOutput speakers(
        [&sinksAsked](const SoundSinkFormat&) {
            ++sinksAsked;
            return std::unique_ptr<SoundSink>();
        },
        [] { return false; });
    d.soundOutput = &speakers;
    const Properties::TabControls& t = panel->tabControls();
    for (int press = 1; press <= 2; ++press) {
        messages.clear();
        QTest::mouseClick(t.playSound[0], Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u) << press;
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].text,
                  "The sound cannot be played: no sound output device was found.");
        EXPECT_FALSE(d.isFrameSoundPreviewPlaying());
    }
    EXPECT_EQ(sinksAsked, 0) << "nothing is handed to a device that is not there";
    d.soundOutput = &d.audioDevice;
}

// Choose a WAV in the sound tab, then Play in the frame "Sound" box: the clip sounds with its
// effects at its volume, and both fade editors follow the preview's playhead.
TEST_F(SoundChoice, PlayInTheFrameSoundBoxPreviewsTheClipWithItsEffects)
{
    const QString take = QDir(mediatest::workDir()).filePath("voice.wav");
    ASSERT_TRUE(mediatest::makeFromLavfi("sine=d=0.5", {"-ac", "1"}, take));
    QTest::mouseClick(panel->tabControls().chooseSound[1], Qt::LeftButton);
    choose(take);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    // The effects come from the clip (their setters come with the clip edits).
    SoundKeyframe& k = d.soundClips.clips[0].keyframe;
    k.fadeInMs = 200;
    k.pitchSemitones = 2;
    k.volume = 50;
    d.updateProperties();

    PreviewDevice device;
    d.soundOutput = &device;
    const Properties::TabControls& t = panel->tabControls();
    ASSERT_TRUE(t.playSound[0]->isEnabled());
    QTest::mouseClick(t.playSound[0], Qt::LeftButton);
    ASSERT_EQ(device.plays, 1);
    EXPECT_EQ(device.volume, SoundFx::volumeToGain(50));
    // What plays is the file decoded and put through the clip's effects.
    std::unique_ptr<TSoundTrack> source(Director::loadSound(take));
    SoundFx::ClipSettings settings;
    settings.fadeInMs = 200;
    settings.pitchSemitones = 2;
    std::unique_ptr<TSoundTrack> expected(SoundFx::processClip(source.get(), settings));
    ASSERT_NE(expected, nullptr);
    const qint32* want = expected->samples32();
    EXPECT_EQ(device.played,
              std::vector<qint32>(want, want + 2 * std::size_t(expected->getSampleCount())));
    EXPECT_TRUE(d.isFrameSoundPreviewPlaying());

    // The playhead follows the device every 20 ms, in both editors, never past the clip.
    device.processed = 250000;
    vktest::clock().advance(20);
    EXPECT_EQ(t.fades[0]->playheadMs(), 250);
    EXPECT_EQ(t.fades[1]->playheadMs(), 250);
    device.processed = 900000;
    vktest::clock().advance(20);
    EXPECT_EQ(t.fades[0]->playheadMs(), 500);
    // The sound ends: the playhead goes.
    device.playingNow = false;
    vktest::clock().advance(20);
    EXPECT_EQ(t.fades[0]->playheadMs(), -1);
    EXPECT_FALSE(d.isFrameSoundPreviewPlaying());

    // Play again, and Play once more stops it.
    QTest::mouseClick(t.playSound[1], Qt::LeftButton);
    EXPECT_EQ(device.plays, 2);
    QTest::mouseClick(t.playSound[1], Qt::LeftButton);
    EXPECT_EQ(device.plays, 2);
    EXPECT_FALSE(device.playingNow);
    EXPECT_EQ(t.fades[1]->playheadMs(), -1);
    d.soundOutput = &d.audioDevice;
}

} // namespace
