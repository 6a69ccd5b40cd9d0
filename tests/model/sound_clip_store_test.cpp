/*
 * Exercises the clip list: ids handed out on insert, lookup by start, shifting, building from a
 * map, and equality. Clips stay in insertion order, and several may share one start, so lookups by
 * start depend on that order as well as on whether a clip has a path.
 */
#include "model/sound_clip_store.h"

#include <gtest/gtest.h>

namespace {

SoundKeyframe withPath(const QString& path)
{
    SoundKeyframe key;
    key.path = path;
    return key;
}

} // namespace

TEST(SoundClipStore, KeyframeDefaults)
{
    const SoundKeyframe key;
    EXPECT_TRUE(key.path.isEmpty());
    EXPECT_EQ(key.volume, 85);
    EXPECT_EQ(key.speedPercent, 100);
    EXPECT_EQ(key.delayFeedbackPercent, 45);
    EXPECT_EQ(key.delayMixPercent, 35);
    EXPECT_EQ(key.reverbDecayPercent, 50);
    EXPECT_EQ(key.reverbSizePercent, 100);
    EXPECT_EQ(key.trimEndMs, 0);
}

TEST(SoundClipStore, InsertFindAndErase)
{
    SoundClipStore store;
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.insert(-4, withPath("a.wav")), 1);
    // A negative start is clamped, so -4 is stored as 0.
    EXPECT_EQ(store.clips[0].start, 0);
    const int silent = store.insert(6, SoundKeyframe());
    const int first = store.insert(6, withPath("b.wav"));
    store.insert(6, withPath("c.wav"));
    ASSERT_NE(store.findFirstAt(6), nullptr);
    // Three clips start at 6. The one inserted first has an empty path, so findFirstAt passes over
    // it, while find by id still reaches it.
    EXPECT_EQ(store.findFirstAt(6)->id, first);
    EXPECT_NE(store.find(silent), nullptr);

    EXPECT_FALSE(store.erase(99));
    EXPECT_TRUE(store.erase(first));
    // Four inserts used ids 1 to 4; erasing one does not give its id back. Only clear restarts the
    // numbering at 1.
    EXPECT_EQ(store.nextId, 5);
    EXPECT_EQ(store.findFirstAt(6)->keyframe.path, "c.wav");

    store.clear();
    EXPECT_EQ(store.insert(0, withPath("d.wav")), 1);
}

TEST(SoundClipStore, ShiftPromoteAndEquality)
{
    SoundClipStore store;
    store.insert(12, withPath("a.wav"));
    store.insert(9, withPath("b.wav"));
    store.shift(10, 0);
    EXPECT_EQ(store.clips[0].start, 12);
    // Clips starting at 10 or later move, clamped at zero: 12 - 15 becomes 0, while the clip at 9
    // stays put.
    store.shift(10, -15);
    EXPECT_EQ(store.clips[0].start, 0);
    EXPECT_EQ(store.clips[1].start, 9);

    SoundClipStore promoted;
    promoted.promoteFromMap({{30, withPath("late.wav")}, {10, withPath("early.wav")}, {20, {}}});
    // The entry at 20 has no path and is dropped; the others are numbered by ascending start, so
    // 10 gets id 1.
    ASSERT_EQ(promoted.clips.size(), 2u);
    EXPECT_EQ(promoted.clips[0].keyframe.path, "early.wav");
    EXPECT_EQ(promoted.clips[0].id, 1);

    SoundClipStore copy = store;
    EXPECT_TRUE(copy == store);
    // Equality also covers the id counter, the clip order and the keyframe fields.
    copy.nextId++;
    EXPECT_FALSE(copy == store);
    copy = store;
    std::swap(copy.clips[0], copy.clips[1]);
    EXPECT_FALSE(copy == store);
    copy = store;
    copy.clips[1].keyframe.fadeOutRampMs = 1;
    EXPECT_FALSE(copy == store);
}
