#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/layer.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

SoundClip soundClipWith(int id, int start, const QString& path, const QString& label = {})
{
    SoundClip clip;
    clip.id = id;
    clip.start = start;
    clip.keyframe.path = path;
    clip.keyframe.label = label;
    return clip;
}

} // namespace

TEST(DirectorSoundClips, DisplayNamesPreferTheLabelThenTheFileName)
{
    Director::resetInstance();
    Director& d = Director::instance();
    d.soundClips.clips = {
        soundClipWith(1, 0, QStringLiteral("/music/theme song.wav"), QStringLiteral("Theme")),
        soundClipWith(2, 0, QStringLiteral("/music/theme song.wav")),
        soundClipWith(3, 0, QStringLiteral("vrel-asset:0123456789abcdef")),
    };
    EXPECT_EQ(d.soundClipDisplayName(1), QStringLiteral("Theme"));
    EXPECT_EQ(d.soundClipDisplayName(2), QStringLiteral("theme song.wav"));
    EXPECT_EQ(d.soundClipDisplayName(3), QStringLiteral("audio.wav"));
    EXPECT_TRUE(d.soundClipDisplayName(4).isEmpty());
}

TEST(DirectorSoundClips, TheWaveformKeyFollowsWhatShapesTheSound)
{
    Director::resetInstance();
    Director& d = Director::instance();
    d.soundClips.clips = {soundClipWith(1, 4, QStringLiteral("a.wav")),
                          soundClipWith(2, 4, QStringLiteral("a.wav"))};
    const quint64 key = d.soundClipWaveformCacheKey(1);
    EXPECT_NE(key, 0u);
    EXPECT_EQ(d.soundClipWaveformCacheKey(2), key); // the id takes no part
    EXPECT_EQ(d.soundClipWaveformCacheKey(9), 0u);
    d.soundClips.clips[0].keyframe.pitchSemitones = 3;
    EXPECT_NE(d.soundClipWaveformCacheKey(1), key);
    d.soundClips.clips[0].keyframe.pitchSemitones = 0;
    // Nor the start: a clip moved along the timeline sounds the same.
    d.soundClips.clips[0].start = 5;
    EXPECT_EQ(d.soundClipWaveformCacheKey(1), key);
    // The label only names the clip; the volume is applied by the mix, after processing.
    d.soundClips.clips[1].keyframe.label = QStringLiteral("x");
    EXPECT_EQ(d.soundClipWaveformCacheKey(2), key);
    d.soundClips.clips[1].keyframe.volume = 30;
    EXPECT_EQ(d.soundClipWaveformCacheKey(2), key);
}

TEST(DirectorSoundClips, AClipWithoutALoadedSoundHasNoLength)
{
    Director::resetInstance();
    Director& d = Director::instance();
    d.soundClips.clips = {soundClipWith(1, 0, QStringLiteral("a.wav"))};
    EXPECT_EQ(d.soundClipBodyDurationFrames(1), 0);
    EXPECT_EQ(d.soundClipBodyDurationFrames(7), 0);
    EXPECT_EQ(d.getSoundClipWaveformTrack(1), nullptr);
}

namespace {

// Keys at frames 0, 5 and 12 of the one layer, so that key positions and frames differ.
void setSparseSoundLayer(Director& d)
{
    d.layers.clear();
    Layer layer;
    for (int frame : {0, 5, 12})
        layer.frames[frame] = Frame();
    d.layers.push_back(layer);
    d.activeLayer = 0;
}

} // namespace

TEST(DirectorSoundClips, TheStripMovesAClipBetweenKeyFramesAsOneUndoStep)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    setSparseSoundLayer(d);
    d.soundClips.clips = {soundClipWith(3, 5, QStringLiteral("a.wav")),
                          soundClipWith(4, 0, QStringLiteral("b.wav"))};
    const SoundClipStore before = d.soundClips;
    const std::size_t undosBefore = Undo::instance().undos().size();

    // From the key at position 1 (frame 5) to the key at position 2 (frame 12).
    d.moveSound(1, 2);
    ASSERT_NE(d.soundClips.find(3), nullptr);
    EXPECT_EQ(d.soundClips.find(3)->start, 12);
    EXPECT_EQ(d.soundClips.find(4)->start, 0);
    EXPECT_EQ(Undo::instance().undos().size(), undosBefore + 1);
    EXPECT_TRUE(d.sceneModified);
    Undo::instance().undoIt();
    EXPECT_EQ(d.soundClips, before);

    // No clip starts at the key of position 2: nothing moves and nothing is recorded.
    d.moveSound(2, 0);
    EXPECT_EQ(d.soundClips, before);
    EXPECT_EQ(Undo::instance().undos().size(), undosBefore);
}

TEST(DirectorSoundClips, PlayingAClipPlaysItsFileAndNothingWithoutOne)
{
    Director::resetInstance();
    Director& d = Director::instance();
    setSparseSoundLayer(d);
    // A sound file on disk (its bytes need only be a file to hand the player), embedded audio
    // the project carries, a missing file, and embedded audio the project does not carry.
    const QString onDisk = vktest::testTempDir() + QStringLiteral("/strip clip.wav");
    QByteArray carried = "RIFF-carried-audio";
    {
        QFile f(onDisk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF-on-disk");
    }
    d.registerProjectAudioBytes(QStringLiteral("0123carried"), carried);
    struct Case
    {
        QString path;
        bool plays;
    };
    const std::vector<Case> cases = {{onDisk, true},
                                     {QStringLiteral("vrel-asset:0123carried"), true},
                                     {QStringLiteral("/no/such/folder/a.wav"), false},
                                     {QStringLiteral("vrel-asset:0123abcd"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        d.soundClips.clips = {soundClipWith(1, 5, c.path)};
        if (d.mediaPlayer)
            d.mediaPlayer->setSource(QUrl());
        d.playSound(1); // the key at position 1 lies at frame 5
        if (!c.plays) {
            // Nothing to play: no player is made, or the one there has no source.
            EXPECT_TRUE(!d.mediaPlayer || d.mediaPlayer->source().isEmpty());
            continue;
        }
        ASSERT_NE(d.mediaPlayer, nullptr);
        const QString played = d.mediaPlayer->source().toLocalFile();
        QFile f(played);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << played.toStdString();
        EXPECT_EQ(f.readAll(), c.path == onDisk ? QByteArray("RIFF-on-disk") : carried);
    }
}

// Embedded audio reaches the player through a file in the cache folder: when that file cannot be
// written, Play says why instead of playing nothing, and plays once it can be written.
// A file the media player cannot decode is named with the player's reason, not left silent.
TEST(DirectorSoundClips, AClipThePlayerCannotReadIsNamedWithItsReason)
{
    Director::resetInstance();
    Director& d = Director::instance();
    setSparseSoundLayer(d);
    const QString words = vktest::testTempDir() + QStringLiteral("/words.wav");
    {
        QFile f(words);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are words, not sound");
    }
    d.soundClips.clips = {soundClipWith(1, 5, words)};
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    d.playSound(1);
    const auto named = [&] {
        return std::find_if(messages.shown.begin(), messages.shown.end(), [](const auto& m) {
            return m.text.startsWith(QStringLiteral("words.wav cannot be played: "));
        });
    };
    // The player reads on its own threads: real time passes, not the program's clock.
    QElapsedTimer waited;
    waited.start();
    while (named() == messages.shown.end() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(named(), messages.shown.end());
    EXPECT_EQ(named()->title, QStringLiteral("Sound"));
    EXPECT_GT(named()->text.size(), QStringLiteral("words.wav cannot be played: ").size());
}

TEST(DirectorSoundClips, PlayingEmbeddedAudioWhoseFileCannotBeWrittenSaysWhy)
{
    Director::resetInstance();
    Director& d = Director::instance();
    setSparseSoundLayer(d);
    d.registerProjectAudioBytes(QStringLiteral("0123carried"), QByteArray("RIFF-carried-audio"));
    d.soundClips.clips = {soundClipWith(1, 5, QStringLiteral("vrel-asset:0123carried"))};
    // A file stands where the folder of the players' files goes.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    if (d.mediaPlayer)
        d.mediaPlayer->setSource(QUrl());

    d.playSound(1);
    EXPECT_TRUE(!d.mediaPlayer || d.mediaPlayer->source().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Sound"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The sound cannot be played: its file for the player could not be "
                             "written.\nThe folder ") +
                  QDir::toNativeSeparators(folder) + QStringLiteral(" could not be created."));

    QFile::remove(folder);
    messages.clear();
    d.playSound(1);
    ASSERT_NE(d.mediaPlayer, nullptr);
    EXPECT_FALSE(d.mediaPlayer->source().isEmpty());
    EXPECT_TRUE(std::none_of(messages.shown.begin(), messages.shown.end(), [](const auto& m) {
        return m.text.contains(QStringLiteral("could not be written"));
    }));
}
