// The window of captures kept decoded around the playhead, over a generated tree of small JPEG
// captures: what is decoded at once, what on the decode threads, what is released, and that a
// result arriving after its decode was cancelled is never applied.
#include "director/stop_motion_scene.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// A stop-motion layer of `count` captures, one key each, whose pictures (8 by 6 pixels) exist
// only as files in LiveView: nothing is decoded yet.
struct ResidencyScene : vktest::StopMotionScene
{
    // Builds the layer by hand instead of capturing, because a real capture would leave its
    // picture decoded. Capture i stands on frame i, so the tests use one number for frame, key and
    // capture index. Only the layers are cleared first; images and the group are appended, so it
    // is called once per test.
    void makeCaptures(int count)
    {
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].role = 1;
        d.activeLayer = 0;
        ImageGroup group;
        // The same id is set on each segment below; that and the image index are how a key names
        // its capture.
        group.GroupId = 3;
        for (int i = 0; i < count; ++i) {
            writeCapture(captureName(i), CaptureStore::LiveView, {8, 6});
            Image image;
            // Offset from the index, so an image id mistaken for a capture index would not match
            // by chance.
            image.ImageId = 100 + i;
            image.CaptureFileName = captureName(i);
            d.images.push_back(image);
            group.ImageIds.push_back(image.ImageId);
            Figure figure;
            figure.id = 50;
            Segment segment;
            segment.id = 1;
            segment.imageGroupId = 3;
            segment.imageIndex = i;
            figure.segments.push_back(segment);
            Frame frame;
            frame.figures.push_back(figure);
            d.layers[0].frames[i] = frame;
        }
        // Added after the loop because push_back copies the group; added earlier, the copy would
        // hold no image ids.
        d.imageGroups.push_back(group);
    }

    // Returns a reference into d.images, so a test can change the capture in place. It holds only
    // until that vector grows.
    Image& imageOf(int captureIndex)
    {
        return d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(captureIndex))];
    }
    bool decoded(int captureIndex) { return !imageOf(captureIndex).pixmap.isNull(); }

    // Lets every decode started so far finish and hands its result to the GUI thread.
    void settle()
    {
        // Waiting comes first, for up to ten seconds: a result is posted to the GUI thread only
        // once its decode is done, and is applied when the events below are delivered.
        ASSERT_TRUE(d.stopMotion().decodePool.waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A copy, so a set kept by a test does not change when the window moves.
    QSet<int> resident() const { return d.stopMotion().residentCaptures; }
    QSet<int> running() const
    {
        const auto& table = d.stopMotion().captureDecodeWorkers;
        return QSet<int>(table.keyBegin(), table.keyEnd());
    }

    // Both ends are included: range(45, 55) has 11 members.
    static QSet<int> range(int from, int to)
    {
        QSet<int> set;
        for (int i = from; i <= to; ++i)
            set.insert(i);
        return set;
    }
};


TEST_F(ResidencyScene, WithoutCapturesNothingIsKeptOrStarted)
{
    d.manageStopMotionImages();
    EXPECT_TRUE(resident().isEmpty());
    EXPECT_TRUE(running().isEmpty());
}

TEST_F(ResidencyScene, MovingOneCaptureOnStartsOneDecodeAndReleasesOne)
{
    makeCaptures(100);
    d.setPlayheadAt(50, true, false);
    // Discards whatever moving the playhead had already loaded, so the next call builds the whole
    // window from nothing.
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    EXPECT_TRUE(decoded(50)) << "the capture at the playhead is decoded at once";
    settle();
    // Ten captures at each end of the list and five on either side of the playhead, 10 + 10 + 11 =
    // 31 in all.
    const QSet<int> still = range(0, 9) + range(90, 99) + range(45, 55);
    EXPECT_EQ(resident(), still);
    for (int m = 0; m < 100; ++m)
        EXPECT_EQ(decoded(m), still.contains(m)) << m;
    // The cache key identifies the pixmap's contents, so a second decode of the same file would
    // change it.
    const qint64 shown = imageOf(51).pixmap.cacheKey();

    // Moving the playhead updates the window by itself. It goes from 45..55 to 46..56, so 56 is
    // the only capture to load and 45 the only one to drop.
    d.setPlayheadAt(51, true, false);
    EXPECT_EQ(running(), QSet<int>{56});
    // Checked before settle(): the release does not wait for the new decode to finish.
    EXPECT_FALSE(decoded(45));
    EXPECT_FALSE(resident().contains(45));
    EXPECT_EQ(imageOf(51).pixmap.cacheKey(), shown) << "capture 51 is not decoded again";
    settle();
    EXPECT_TRUE(decoded(56));
    EXPECT_EQ(resident(), range(0, 9) + range(90, 99) + range(46, 56));
}

TEST_F(ResidencyScene, PlaybackKeepsThePlayheadCaptureAndTheFiveAfterIt)
{
    makeCaptures(100);
    d.setPlayheadAt(50, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    settle();
    d.playing = true;
    // Set directly, so the window stays around 50 until the next call moves it.
    d.playhead = 60;
    d.manageStopMotionImages();
    settle();
    d.playing = false;
    // During playback neither the ends of the list nor the captures behind the playhead are kept:
    // 60 to 65 are six captures.
    EXPECT_EQ(resident(), range(60, 65));
    for (int m = 0; m < 100; ++m)
        EXPECT_EQ(decoded(m), m >= 60 && m <= 65) << m;
}

TEST_F(ResidencyScene, AVanishedFileGivesNoPictureAndIsAskedForAgainLater)
{
    makeCaptures(100);
    d.setPlayheadAt(50, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    settle();
    // Capture 56 is the one that enters the window when the playhead goes from 50 to 51, so its
    // file is moved away just before.
    const QString file = store.pathFor(captureName(56), CaptureStore::LiveView);
    const QString aside = file + QStringLiteral(".aside");
    ASSERT_TRUE(QFile::rename(file, aside));
    d.setPlayheadAt(51, true, false);
    ASSERT_EQ(running(), QSet<int>{56});
    settle();
    EXPECT_FALSE(decoded(56));
    EXPECT_FALSE(resident().contains(56));
    // The failed decode has to leave the table too; an entry left behind would make the capture
    // look as if it were still loading.
    EXPECT_TRUE(running().isEmpty());

    ASSERT_TRUE(QFile::rename(aside, file));
    d.manageStopMotionImages();
    EXPECT_EQ(running(), QSet<int>{56}) << "the next window update asks again";
    settle();
    EXPECT_TRUE(decoded(56));
}

TEST_F(ResidencyScene, AFrameDrawnFarAwayIsDecodedAtOnceAndTheFarthestCaptureGoesPast31)
{
    makeCaptures(1000);
    d.setPlayheadAt(0, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    settle();
    // With the playhead at 0 its neighbours already lie within the first ten, so 20 captures are
    // resident instead of 31.
    const QSet<int> atStart = range(0, 9) + range(990, 999);
    ASSERT_EQ(resident(), atStart);

    d.ensureStopMotionImageResidentForFrame(900);
    EXPECT_TRUE(decoded(900)) << "decoded before the frame is drawn";
    EXPECT_EQ(resident(), atStart + QSet<int>{900}) << "nothing released at 21 of 31";
    // Ten more captures bring 21 to exactly 31, the most that stay resident.
    for (int frame = 901; frame <= 910; ++frame)
        d.ensureStopMotionImageResidentForFrame(frame);
    EXPECT_EQ(resident().size(), 31);
    EXPECT_TRUE(decoded(0)) << "nothing released while at most 31 are resident";
    // The 32nd capture forces one out. Capture 0 is 911 frames away, capture 1 is 910 and capture
    // 999 only 88, so 0 is released.
    d.ensureStopMotionImageResidentForFrame(911);
    EXPECT_EQ(resident().size(), 31);
    EXPECT_FALSE(decoded(0)) << "the capture farthest from 911 goes first";
    EXPECT_TRUE(decoded(1));
    EXPECT_TRUE(decoded(911));
    // A frame whose captures are all resident changes nothing.
    const QSet<int> now = resident();
    d.ensureStopMotionImageResidentForFrame(905);
    EXPECT_EQ(resident(), now);
}

TEST_F(ResidencyScene, ACaptureHeldOnlyInMemoryIsNeverReleased)
{
    // With 40 captures and the playhead at 30, the window is 0..9 and 25..39, so capture 15 lies
    // outside it and would normally be released.
    makeCaptures(40);
    Image& memory = imageOf(15);
    // No file has this name, so the picture could not be decoded again once dropped.
    memory.CaptureFileName = QStringLiteral("never_written.jpg");
    QPixmap picture(8, 6);
    picture.fill(Qt::green);
    memory.pixmap = picture;
    d.setPlayheadAt(30, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    settle();
    EXPECT_FALSE(resident().contains(15));
    EXPECT_TRUE(decoded(15)) << "its pixels are the only copy";
    EXPECT_FALSE(d.stopMotion().releaseCapture(15));
}

TEST_F(ResidencyScene, AResultArrivingAfterItsDecodeWasCancelledIsNeverApplied)
{
    makeCaptures(100);
    d.setPlayheadAt(50, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    ASSERT_FALSE(running().isEmpty());
    // Every decode finishes and queues its result; the scene changes before they are taken.
    ASSERT_TRUE(d.stopMotion().decodePool.waitForDone(10000));
    // Comes between the end of the decodes and the delivery of their results, the moment at which
    // a late result could still be applied.
    d.invalidateStopMotionImageWindow();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resident(), QSet<int>{50}) << "only the picture decoded at once";
    for (int m = 0; m < 100; ++m)
        EXPECT_EQ(decoded(m), m == 50) << m;
}

TEST_F(ResidencyScene, SwitchingThePreferredFileReloadsTheWindowFromTheOtherFolder)
{
    // With 20 captures the first ten and the last ten cover the whole list, so every capture has
    // to be reloaded.
    makeCaptures(20);
    // The copies in Images are twice the size of those in LiveView, so a picture's size tells
    // which folder it came from.
    for (int i = 0; i < 20; ++i)
        writeCapture(captureName(i), CaptureStore::Images, {16, 12});
    d.setPlayheadAt(10, true, false);
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    settle();
    EXPECT_EQ(imageOf(10).pixmap.size(), QSize(8, 6));
    // Changing the preference has to drop and reload the window on its own; no window update is
    // called here.
    session.setPreferLiveView(false);
    EXPECT_EQ(imageOf(10).pixmap.size(), QSize(16, 12)) << "the playhead's capture at once";
    settle();
    for (int m = 0; m < 20; ++m) {
        EXPECT_EQ(imageOf(m).pixmap.size(), QSize(16, 12)) << m;
        EXPECT_EQ(imageOf(m).ImagePath, store.pathFor(captureName(m), CaptureStore::Images));
    }
}

} // namespace
