// A sound chosen for the frame in the audio library of the properties panel: a file that decodes
// becomes a sound clip kept with the project; one that does not is named to the user and the
// frame keeps the sound it had.
#include "director/director.h"

#include "director/undo.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>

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
        QTest::mouseClick(panel->audioLibrary()->chooseFileButton(), Qt::LeftButton);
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

} // namespace
