// Split Audio from the window: with one clip under the playhead it splits at once; with two it
// asks which, in the chooser the test answers with the mouse.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/split_audio_chooser_popup.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A WAV file of `ms` of silence, 16-bit mono at 8 kHz; its name is the clip's label.
QString splitTestWav(const QString& name, int ms)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    std::unique_ptr<TSoundTrack> track(TSoundTrack::create(8000, 16, 1, 8 * ms, true, 1));
    EXPECT_TRUE(TSoundTrackWriter::save(path, track.get()));
    return path;
}

// Adds the file as a clip starting at `frame`, as choosing it in the panel does.
int addSoundAt(Director& d, int frame, const QString& path)
{
    d.playhead = frame;
    d.setSound(path);
    return d.soundClips.clips.back().id;
}

TEST(SplitAudioCommand, TwoClipsUnderThePlayheadAskWhichOneToSplit)
{
    MainWindow window;
    Director& d = Director::instance();
    d.fps = 12;
    const int music = addSoundAt(d, 0, splitTestWav(QStringLiteral("music.wav"), 2000));
    const int voice = addSoundAt(d, 4, splitTestWav(QStringLiteral("voice.wav"), 1000));
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    d.playhead = 7;
    const std::size_t steps = Undo::instance().undos().size();

    QStringList listed;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<SplitAudioChooserPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        asked = true;
        for (int i = 0; i < chooser->clipList()->count(); ++i)
            listed << chooser->clipList()->item(i)->text();
        chooser->clipList()->setCurrentRow(1);
        QTest::mouseClick(chooser->splitButton(), Qt::LeftButton);
    });
    cmdtest::command("split_audio")->trigger();

    ASSERT_TRUE(asked);
    EXPECT_EQ(listed,
              (QStringList{"music.wav (starts at frame 1)", "voice.wav (starts at frame 5)"}));
    ASSERT_EQ(d.soundClips.clips.size(), 3u);
    // The voice splits 3 frames (250 ms) into it; the music stays whole.
    EXPECT_EQ(d.soundClips.find(voice)->keyframe.trimEndMs, 250);
    EXPECT_EQ(d.soundClips.find(music)->keyframe.trimEndMs, 0);
    EXPECT_EQ(d.soundClips.clips[2].start, 7);
    EXPECT_EQ(d.soundClips.clips[2].keyframe.trimStartMs, 250);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);

    // Cancelled, nothing is split.
    d.playhead = 9;
    const SoundClipStore before = d.soundClips;
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<SplitAudioChooserPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        QTest::mouseClick(chooser->cancelButton(), Qt::LeftButton);
    });
    cmdtest::command("split_audio")->trigger();
    EXPECT_EQ(d.soundClips, before);
}

TEST(SplitAudioCommand, OneClipUnderThePlayheadSplitsWithoutAsking)
{
    MainWindow window;
    Director& d = Director::instance();
    d.fps = 12;
    const int id = addSoundAt(d, 0, splitTestWav(QStringLiteral("one.wav"), 1000));
    d.playhead = 6;
    cmdtest::command("split_audio")->trigger();
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    EXPECT_EQ(d.soundClips.find(id)->keyframe.trimEndMs, 500);
    EXPECT_EQ(d.soundClips.clips[1].start, 6);
}

} // namespace
