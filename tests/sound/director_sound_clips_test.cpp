#include "director/director.h"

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
    // The label only names the clip.
    d.soundClips.clips[1].keyframe.label = QStringLiteral("x");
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
