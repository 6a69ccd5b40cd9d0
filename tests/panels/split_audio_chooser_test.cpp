// The chooser of the clip to split when several sound at the playhead: what it lists, when its
// buttons work, what each way of closing it answers, and the preview behind Play.
#include "panels/split_audio_chooser_popup.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Plays until stopped; keeps how many frames each play was given.
class ChooserSpeakers : public TSoundOutputDevice
{
public:
    // One entry per play call, in call order: the end frame less the first, so 44100 means one
    // second of a 44.1 kHz sound.
    std::vector<long long> plays;
    bool playingNow = false;
    bool play(const TSoundTrack&, long long first, long long end, bool, bool) override
    {
        plays.push_back(end - first);
        playingNow = true;
        return true;
    }
    // Nothing here ends a sound by itself, so after a play isPlaying stays true until this is
    // called. A test can check for a running preview without racing the length of the sound.
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
};

class SplitChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        d.fps = 24;
        d.soundOutput = &speakers;
    }
    // The director outlives the fixture, while speakers is a member of it, so the director gets
    // its own device back before speakers is destroyed; otherwise soundOutput would dangle.
    void TearDown() override { d.soundOutput = &d.audioDevice; }
    // Puts a clip at a zero-based start frame and returns its id. The path is just a key for a
    // sound built in memory; it is made from ms, so clips of equal length share one loaded sound.
    // 500 ms gives 44100 * 500 / 1000 = 22050 frames. The product is an int, so ms must not exceed
    // 48695.
    int clipAt(int start, int ms, const QString& label)
    {
        SoundKeyframe k;
        k.path = QStringLiteral("/chooser/%1.wav").arg(ms);
        k.label = label;
        if (!d.checkSoundIsLoaded(k.path))
            d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100 * ms / 1000, true, 1));
        return d.soundClips.insert(start, k);
    }
    QListWidgetItem* item(SplitAudioChooserPopup& popup, int row)
    {
        return popup.clipList()->item(row);
    }

    Director& d = Director::instance();
    ChooserSpeakers speakers;
};

TEST_F(SplitChooser, ListsTheClipsByNameAndOneBasedStart)
{
    const int door = clipAt(3, 1000, QStringLiteral("Door"));
    const int bell = clipAt(0, 500, QString()); // its file's name
    // The ids are not in order of their starts, and the rows below keep the order given here. 77
    // stands for an id without a clip; 5 is the frame the chooser is opened for.
    SplitAudioChooserPopup popup({door, bell, 77}, 5);
    EXPECT_EQ(popup.windowTitle(), "Split Audio");
    EXPECT_FALSE(popup.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(popup.isModal());
    ASSERT_EQ(popup.clipList()->count(), 3);
    EXPECT_EQ(item(popup, 0)->text(), "Door (starts at frame 4)");
    EXPECT_EQ(item(popup, 1)->text(), "500.wav (starts at frame 1)");
    // A clip that is gone has no name.
    EXPECT_EQ(item(popup, 2)->text(), "Untitled (starts at frame 1)");
    EXPECT_EQ(item(popup, 0)->data(Qt::UserRole).toInt(), door);
    EXPECT_EQ(item(popup, 2)->data(Qt::UserRole).toInt(), 77);
    EXPECT_EQ(popup.clipList()->currentRow(), 0);
    EXPECT_TRUE(popup.playButton()->isEnabled());
    EXPECT_TRUE(popup.splitButton()->isEnabled());
    EXPECT_EQ(popup.size(), QSize(420, 260));
    EXPECT_EQ(popup.frame(), 5);
}

TEST_F(SplitChooser, WithoutClipsOnlyCancelEndsItAnsweringNone)
{
    SplitAudioChooserPopup popup({}, 5);
    EXPECT_EQ(popup.clipList()->count(), 0);
    EXPECT_FALSE(popup.playButton()->isEnabled());
    EXPECT_FALSE(popup.splitButton()->isEnabled());
    popup.show();
    // Called directly, since a click on a disabled button would not reach them: both have to cope
    // with an empty list themselves.
    popup.acceptSplit();
    popup.playSelected();
    EXPECT_TRUE(popup.isVisible()) << "nothing to choose: only Cancel closes it";
    QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.result(), QDialog::Rejected);
    EXPECT_EQ(popup.selectedClipId, -1);
    EXPECT_TRUE(speakers.plays.empty());
}

TEST_F(SplitChooser, SplitAndADoubleClickBothChooseTheSelectedClip)
{
    const int a = clipAt(0, 1000, QStringLiteral("a"));
    const int b = clipAt(2, 500, QStringLiteral("b"));
    {
        SplitAudioChooserPopup popup({a, b}, 4);
        popup.show();
        popup.clipList()->setCurrentRow(1);
        QTest::mouseClick(popup.splitButton(), Qt::LeftButton);
        EXPECT_EQ(popup.result(), QDialog::Accepted);
        EXPECT_EQ(popup.selectedClipId, b);
    }
    {
        SplitAudioChooserPopup popup({a, b}, 4);
        popup.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        QListWidget* list = popup.clipList();
        const QPoint second = list->visualItemRect(item(popup, 1)).center();
        // The view reports a double click on an item only if that item was pressed just before, so
        // a plain click comes first, as with a real mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(popup.result(), QDialog::Accepted);
        EXPECT_EQ(popup.selectedClipId, b);
    }
    {
        // Cancel after a choice was possible still answers none.
        SplitAudioChooserPopup popup({a, b}, 4);
        popup.show();
        QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(popup.result(), QDialog::Rejected);
        EXPECT_EQ(popup.selectedClipId, -1);
    }
}

TEST_F(SplitChooser, EachPlayPreviewsTheClipSelectedThen)
{
    const int longer = clipAt(0, 1000, QStringLiteral("long"));
    const int shorter = clipAt(2, 500, QStringLiteral("short"));
    SplitAudioChooserPopup popup({longer, shorter}, 4);
    popup.show();
    QTest::mouseClick(popup.playButton(), Qt::LeftButton);
    // Changing the row plays nothing by itself: three presses give three entries below. The third
    // press comes while the second sound still counts as playing, and it starts the clip again
    // instead of stopping it.
    popup.clipList()->setCurrentRow(1);
    QTest::mouseClick(popup.playButton(), Qt::LeftButton);
    QTest::mouseClick(popup.playButton(), Qt::LeftButton);
    // A second and half a second of the 44.1 kHz mix.
    EXPECT_EQ(speakers.plays, (std::vector<long long>{44100, 22050, 22050}));
    EXPECT_TRUE(d.isFrameSoundPreviewPlaying());
    EXPECT_TRUE(popup.isVisible()) << "playing does not close it";
    EXPECT_EQ(popup.selectedClipId, -1);
}

} // namespace
