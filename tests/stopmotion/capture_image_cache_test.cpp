/*
 * Checks which decoded captures the cache wants to hold, which file it reads for a capture, and
 * when it announces a change. Each test builds a cache over its own CaptureStore, whose root path
 * turns a bare file name into the candidate paths. The playhead and the live view preference are
 * state set on the cache beforehand, and the later queries answer from them. Only the fallback
 * test touches the disk, in a temporary folder.
 */
#include "stopmotion/capture_image_cache.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>

namespace {

// Both ends are included, so range(0, 9) holds ten indices; a from above to gives an empty set.
QSet<int> range(int from, int to)
{
    QSet<int> set;
    for (int i = from; i <= to; ++i)
        set.insert(i);
    return set;
}

// The expected indices are a set, so windows that overlap count an index once: with 3 captures the
// first ten, the last ten and the neighbours all fold into {0, 1, 2}.
struct WindowCase
{
    int count;
    bool playing;
    int playhead;
    QSet<int> expected;
};

} // namespace

TEST(CaptureImageCache, KeepsThePinnedEndsAndTheNeighboursOfThePlayhead)
{
    const WindowCase cases[] = {
        {3, false, 1, {0, 1, 2}},
        {1, true, 0, {0}},
        // The playhead is clamped to the last capture; nothing lies ahead of it.
        {40, true, 50, {39}},
        {40, false, 20, range(0, 9) + range(15, 25) + range(30, 39)},
        {0, false, 0, {}},
        {1000, false, 500, range(0, 9) + range(990, 999) + range(495, 505)},
        {1000, true, 500, range(500, 505)},
    };
    CaptureStore store;
    CaptureImageCache cache(&store);
    for (const WindowCase& c : cases) {
        cache.setPlayheadIndex(c.playhead);
        EXPECT_EQ(cache.indicesToKeep(c.count, c.playing), c.expected)
            << c.count << " captures, playhead " << c.playhead << (c.playing ? ", playing" : "");
    }
    cache.setPlayheadIndex(500);
    // Ten at the start, ten at the end and 495 to 505 around the playhead: 10 + 10 + 11 = 31.
    // Playing keeps just the playhead and the five after it, 500 to 505.
    EXPECT_EQ(cache.indicesToKeep(1000, false).size(), 31);
    EXPECT_EQ(cache.indicesToKeep(1000, true).size(), 6);
}

TEST(CaptureImageCache, SwitchingThePreferredFileSaysSoOnce)
{
    CaptureStore store;
    CaptureImageCache cache(&store);
    QSignalSpy updated(&cache, &CaptureImageCache::cacheUpdated);
    cache.setPreferLiveView(true);
    EXPECT_EQ(updated.count(), 0) << "live view is preferred from the start";
    cache.setPreferLiveView(false);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(cache.displayVariant(), CaptureStore::Images);
    // Setting the value it already has must stay silent, so the count remains 1.
    cache.setPreferLiveView(false);
    EXPECT_EQ(updated.count(), 1);
}

TEST(CaptureImageCache, TriesLiveViewBeforeImagesAndFallsBackToTheOther)
{
    CaptureStore store;
    CaptureImageCache cache(&store);
    EXPECT_EQ(cache.candidatePaths("x.jpg"), (QStringList{"LiveView/x.jpg", "Images/x.jpg"}))
        << "no root yet gives paths relative to the working folder";
    // A cache without a store has no folders to look in and offers no candidates.
    EXPECT_TRUE(CaptureImageCache(nullptr).candidatePaths("x.jpg").isEmpty());
    store.setRootPath("/p/caps");
    EXPECT_TRUE(cache.candidatePaths(QString()).isEmpty());
    // Names from a document are bare file names: one with a folder in it reaches nowhere.
    for (const char* name : {"../../etc/passwd", "/tmp/x.jpg", "sub/x.jpg", "..", ".", "a\\b.jpg"})
        EXPECT_TRUE(cache.candidatePaths(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_EQ(cache.candidatePaths("stopmo_0001.jpg"),
              (QStringList{"/p/caps/LiveView/stopmo_0001.jpg", "/p/caps/Images/stopmo_0001.jpg"}));
    cache.setPreferLiveView(false);
    EXPECT_EQ(cache.candidatePaths("stopmo_0001.jpg"),
              (QStringList{"/p/caps/Images/stopmo_0001.jpg", "/p/caps/LiveView/stopmo_0001.jpg"}));

    // Only an Images file: it loads from there and says so, whatever is preferred.
    store.setRootPath(vktest::testTempDir());
    // QImage::save does not create missing folders, so they must exist before the picture is
    // written.
    ASSERT_TRUE(store.ensureFolders());
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(store.pathFor("a.jpg", CaptureStore::Images), "JPG"));
    cache.setPreferLiveView(true);
    // A non-empty start value shows that the call overwrites it.
    QString loaded = "stale";
    const QPixmap pixmap = cache.loadPixmapFor("a.jpg", &loaded);
    EXPECT_EQ(pixmap.size(), QSize(6, 4));
    EXPECT_EQ(loaded, store.pathFor("a.jpg", CaptureStore::Images));
    EXPECT_TRUE(cache.canReload("a.jpg"));

    // A file that does not decode is no picture, though it could be read again.
    QFile broken(store.pathFor("b.jpg", CaptureStore::LiveView));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The variable still holds the path of a.jpg here, so finding it empty afterwards proves that
    // a failed load resets it.
    EXPECT_TRUE(cache.loadPixmapFor("b.jpg", &loaded).isNull());
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_TRUE(cache.canReload("b.jpg"));
    EXPECT_FALSE(cache.canReload("missing.jpg"));
}

TEST(CaptureImageCache, ClearingPutsThePlayheadBackAndSaysSo)
{
    CaptureStore store;
    CaptureImageCache cache(&store);
    cache.setPlayheadIndex(7);
    // Attached after the playhead is set, so the two signals counted come from invalidateFrom and
    // clear.
    QSignalSpy updated(&cache, &CaptureImageCache::cacheUpdated);
    cache.invalidateFrom(3);
    cache.clear();
    EXPECT_EQ(updated.count(), 2);
    EXPECT_EQ(cache.playheadIndex, 0);
}
