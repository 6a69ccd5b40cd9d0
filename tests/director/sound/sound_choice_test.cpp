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
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <memory>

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
