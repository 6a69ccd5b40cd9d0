/*
 * Checks the bookkeeping of the viewer's caches with empty pixmaps and textures that were never
 * uploaded, so no test draws or needs a GL context. The effect cache tests pass each entry's byte
 * cost to insert by hand, then compare the running total with the key order, oldest first, and the
 * per-key tables, which have to stay in step. The stamp and tip tests remove entries through free
 * functions. The last test reads a gradient's key bytes back in the order they were written. Each
 * test builds its own cache, so order between tests does not matter.
 */
#include "viewer/viewer_caches.h"

#include "common/test_support.h"
#include "model/gradient.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QOpenGLTexture>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

} // namespace

TEST(FigureEffectCache, EntryBytesCountDevicePixels)
{
    const struct
    {
        QSizeF size;
        qreal dpr;
        qint64 bytes;
    } cases[] = {
        {{1024, 1024}, 2.0, 16 * kMiB}, // 2048 x 2048 x 4
        {{10, 20}, 1.0, 800},           // 10 x 20 x 4
        {{10.2, 3.5}, 1.0, 10 * 4 * 4}, // sides to the nearest integer: 10 and 4
        {{0.2, 0.2}, 1.0, 4},           // at least one pixel a side
        {{100, 50}, 1.5, 150 * 75 * 4},
    };
    for (const auto& c : cases) {
        // No two rows share a width, so the width alone names the failing row.
        SCOPED_TRACE(c.size.width());
        EXPECT_EQ(FigureEffectCache::entryBytes(c.size, c.dpr), c.bytes);
    }
}

TEST(FigureEffectCache, ThirtyTwoLargeEntriesFillTheBudgetAndTheNextEvictsTheOldest)
{
    // 32 x 16 MiB is exactly the 512 MiB default budget: a full budget still evicts nothing, and
    // the 33rd entry pushes out key 0 alone.
    FigureEffectCache cache;
    for (int i = 0; i < 32; ++i)
        cache.insert(QString::number(i), QPixmap(), 16 * kMiB);
    EXPECT_EQ(cache.bytesInUse, 512 * kMiB);
    EXPECT_EQ(cache.pixmaps.size(), 32);

    cache.insert(QStringLiteral("32"), QPixmap(), 16 * kMiB);
    EXPECT_FALSE(cache.contains(QStringLiteral("0")));
    EXPECT_TRUE(cache.contains(QStringLiteral("1")));
    EXPECT_TRUE(cache.contains(QStringLiteral("32")));
    EXPECT_EQ(cache.bytesInUse, 512 * kMiB);
    EXPECT_EQ(cache.keyOrder.first(), QStringLiteral("1"));
    EXPECT_EQ(cache.keyOrder.last(), QStringLiteral("32"));
    EXPECT_EQ(cache.sizes.size(), 32);
}

TEST(FigureEffectCache, TheEntryLimitEvictsBeforeTheBudgetDoes)
{
    FigureEffectCache cache;
    // Four entries of 100 bytes stay far below the byte budget, so only the count limit can push
    // out "a".
    cache.entryLimit = 3;
    for (const char* key : {"a", "b", "c", "d"})
        cache.insert(QString::fromLatin1(key), QPixmap(), 100);
    EXPECT_EQ(cache.keyOrder, (QStringList{"b", "c", "d"}));
    EXPECT_EQ(cache.bytesInUse, 300);
}

TEST(FigureEffectCache, AnEntryLargerThanTheBudgetIsNotKeptButStillEvicts)
{
    FigureEffectCache cache;
    cache.byteBudget = 1000;
    cache.insert(QStringLiteral("small"), QPixmap(), 400);
    // One byte over the whole budget: the 400 bytes of "small" are given up although "huge" is not
    // kept either, which leaves the cache empty.
    cache.insert(QStringLiteral("huge"), QPixmap(), 1001);
    EXPECT_FALSE(cache.contains(QStringLiteral("huge")));
    EXPECT_FALSE(cache.contains(QStringLiteral("small")));
    EXPECT_EQ(cache.bytesInUse, 0);
    EXPECT_TRUE(cache.keyOrder.isEmpty());
}

TEST(FigureEffectCache, ReinsertingAKeyCountsItOnce)
{
    FigureEffectCache cache;
    cache.insert(QStringLiteral("k"), QPixmap(), 100);
    cache.insert(QStringLiteral("other"), QPixmap(), 10);
    // The new cost replaces the old one, 10 + 250 = 260 rather than 360, and the key moves to the
    // newest end, so "other" is now evicted first.
    cache.insert(QStringLiteral("k"), QPixmap(), 250);
    EXPECT_EQ(cache.bytesInUse, 260);
    EXPECT_EQ(cache.keyOrder, (QStringList{"other", "k"}));
}

TEST(FigureEffectCache, ClearEmptiesEverythingAndAnEmptyClearChangesNothing)
{
    FigureEffectCache cache;
    cache.clear();
    EXPECT_EQ(cache.bytesInUse, 0);
    EXPECT_EQ(cache.entryLimit, 192);
    EXPECT_EQ(cache.byteBudget, 536870912);

    cache.insert(QStringLiteral("a"), QPixmap(), 10);
    cache.clear();
    EXPECT_EQ(cache.bytesInUse, 0);
    EXPECT_TRUE(cache.pixmaps.isEmpty());
    EXPECT_TRUE(cache.sizes.isEmpty());
    EXPECT_TRUE(cache.keyOrder.isEmpty());
}

TEST(StampGlCache, ClearingOneFigureKeepsTheOthersAndTheSharedCopies)
{
    StampGlCache cache;
    quint64 key = 1;
    // Figure 7 owns four of the seven entries, under keys 1, 3, 5 and 6; removing it leaves 3, 9
    // and 3.
    for (int figure : {7, 3, 7, 9, 7, 7, 3}) {
        StampGlEntry entry;
        entry.figureId = figure;
        entry.instances = {1.0f};
        entry.anchors = {2.0f};
        cache.insert(key++, entry);
    }
    // Copied before the removal, which must change only the cache it is given: this holder keeps
    // all seven entries.
    const StampGlCache heldElsewhere = cache;

    removeStampGlEntriesOfFigure(cache, 7);
    EXPECT_EQ(cache.size(), 3);
    for (const StampGlEntry& entry : cache)
        EXPECT_NE(entry.figureId, 7);
    EXPECT_EQ(heldElsewhere.size(), 7);

    removeStampGlEntriesOfFigure(cache, 42);
    EXPECT_EQ(cache.size(), 3);
}

TEST(StampTipTextures, AnUnuploadedTipIsForgottenWithoutGl)
{
    StampTipTextureCache cache;
    // Constructing a QOpenGLTexture creates no GL texture yet, so it works without a current
    // context. The removals below cover such a texture, a null pointer and a key that was never
    // inserted.
    cache.insert(4, std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D));
    cache.insert(5, nullptr);
    removeStampTipTexture(cache, 4);
    removeStampTipTexture(cache, 5);
    removeStampTipTexture(cache, 6);
    EXPECT_TRUE(cache.isEmpty());
}

TEST(EffectCacheKey, AGradientStreamsTypeAngleDirectionAndStops)
{
    GradientData gradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255, 128), 2);
    gradient.stops[1].position = 0.75;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        streamGradientForCacheKey(out, gradient);
    }
    // Type, angle, direction and stop count take 20 bytes, then each stop adds a double position
    // and a 32-bit colour: 44 for two stops.
    EXPECT_EQ(bytes.size(), 4 + 8 + 4 + 4 + 2 * (8 + 4));

    QDataStream in(bytes);
    qint32 type = -1, direction = -1, count = -1, rgba0 = 0, rgba1 = 0;
    double angle = -1, position0 = -1, position1 = -1;
    in >> type >> angle >> direction >> count >> position0 >> rgba0 >> position1 >> rgba1;
    EXPECT_EQ(type, gradient.type);
    EXPECT_EQ(angle, gradient.angle);
    EXPECT_EQ(direction, 2); // left to right
    EXPECT_EQ(count, 2);
    EXPECT_EQ(position0, 0.0);
    // Colours are packed as alpha, red, green, blue. Opaque red has its top bit set and reads back
    // negative as a qint32, hence the cast; alpha 128 gives the leading 0x80 of the second stop.
    EXPECT_EQ(quint32(rgba0), 0xFFFF0000u);
    EXPECT_EQ(position1, 0.75);
    EXPECT_EQ(quint32(rgba1), 0x800000FFu);
}
