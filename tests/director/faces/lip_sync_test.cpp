// Mouth cues written onto the timeline: where each cue lands, what a segment and a morph channel
// receive, and that one undo gives the layer back.
#include "director/core/director.h"
#include "sound/sound_track.h"

#include "director/properties/caddy_target.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "model/group.h"

#include "common/test_support.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// The four ids differ from one another, so an id used in the wrong place, such as a group id for a
// segment id, cannot match by chance.
constexpr int kLipSyncFigure = 1;
constexpr int kLipSyncMouth = 5;
constexpr int kLipImages = 3;
constexpr int kLipClip = 7;

// Builds a content key holding one figure with one mouth segment. The mouth refers either to the
// clip or to the image group and starts at index 0, so a non-zero index found later came from the
// applied cues.
Frame mouthKey(bool clipMouth)
{
    Segment mouth;
    mouth.id = kLipSyncMouth;
    if (clipMouth) {
        mouth.segGroupId = kLipClip;
        mouth.segGroupFrame = 0;
    } else {
        mouth.imageGroupId = kLipImages;
        mouth.imageIndex = 0;
    }
    Figure figure;
    figure.id = kLipSyncFigure;
    figure.segments.push_back(mouth);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// A clip with one channel "Open" of the given range on its only key.
Group openClip(double minimum, double maximum)
{
    MorphChannel open;
    open.name = QStringLiteral("Open");
    open.minimum = minimum;
    open.maximum = maximum;
    Group clip;
    clip.id = kLipClip;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = Frame();
    clip.layers[0].frames[0].morphChannels = {open};
    return clip;
}

// 24 fps, a 1-s sound clip at frame 10 (body 24, end 34), a group of 10 mouth images, the mouth
// segment drawn on content keys at the frames given.
struct LipSyncFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, so the rig is in place before the
    // Director is reached and before the constructor body fills it.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    // Holds the id that the insert in the constructor returns, which the tests pass on as the
    // sound to apply.
    int sound = -1;

    LipSyncFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.fps = 24;
        ImageGroup group;
        group.GroupId = kLipImages;
        // Image ids run from 100 to 109, while the cues speak of positions in this list, so the
        // valid indexes are 0 to 9 and an id cannot pass for an index.
        for (int i = 0; i < 10; ++i)
            group.ImageIds.push_back(100 + i);
        d.imageGroups = {group};
        SoundKeyframe voice;
        voice.path = QStringLiteral("/nowhere/voice.wav");
        // The track registered under the clip's path holds 44100 samples at 44100 a second, which
        // is one second or 24 frames. The sound therefore covers frames 10 to 33, and 34 is the
        // first frame after it.
        sound = d.soundClips.insert(10, voice);
        d.addLoadedSound(voice.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    }

    // Puts the same drawing on layer 0 at each frame given and replaces any key already there. A
    // test that needs a different key at one of these frames must place it afterwards.
    void keysAt(std::initializer_list<int> frames, bool clipMouth = false)
    {
        for (int f : frames)
            d.layers[0].frames[f] = mouthKey(clipMouth);
    }

    // The count of 10 matches the images in the group; a target whose count is 0 is refused.
    CaddyTarget imageTarget() const
    {
        CaddyTarget t;
        t.valid = true;
        t.layer = 0;
        t.figureId = kLipSyncFigure;
        t.segmentId = kLipSyncMouth;
        t.isImageGroup = true;
        t.targetId = kLipImages;
        t.count = 10;
        return t;
    }

    // Keeps the layer, figure, segment and count of the image target and changes just the kind and
    // the id, so both kinds aim at the same mouth.
    CaddyTarget clipTarget() const
    {
        CaddyTarget t = imageTarget();
        t.isImageGroup = false;
        t.targetId = kLipClip;
        return t;
    }

    // Looks the key up with find, because indexing the map would insert an empty key and alter the
    // layer under test. Null means that the layer has no key at f.
    const Frame* frameAt(int f) const
    {
        const auto& frames = d.layers[0].frames;
        auto it = frames.find(f);
        return it == frames.end() ? nullptr : &it->second;
    }

    // The image index the clip-only key at f switches the mouth to; -100 when it has none.
    int switchAt(int f) const
    {
        const Frame* frame = frameAt(f);
        // A content key also yields -100, since its index sits on the drawn segment and is read
        // with drawnIndexAt. The value is distinct from the -2 that a clip change carries as its
        // image index.
        if (!frame || !frame->clipOnlyChange)
            return -100;
        for (const ClipChange& c : frame->clipChanges)
            if (c.figureId == kLipSyncFigure && c.segmentId == kLipSyncMouth)
                return c.imageIndex;
        return -100;
    }

    // Needs a content key at f that holds the figure, as neither lookup is checked; use frameAt
    // first where the key may be absent.
    int drawnIndexAt(int f) const
    {
        return frameAt(f)->findFigure(kLipSyncFigure)->segments[0].imageIndex;
    }

    // Reads the "Open" weight from whichever kind of key stands at f: the mouth's entry in a
    // clip-only key, or the drawn segment of a content key. It gives -100 when the key, the
    // mouth's entry or the channel is absent, so a missing weight is not mistaken for a weight of
    // 0.
    double weightAt(int f) const
    {
        const Frame* frame = frameAt(f);
        if (!frame)
            return -100.0;
        const MorphWeightMap* weights = nullptr;
        if (frame->clipOnlyChange) {
            for (const ClipChange& c : frame->clipChanges)
                if (c.figureId == kLipSyncFigure && c.segmentId == kLipSyncMouth)
                    weights = &c.morphWeights;
        } else {
            weights = &frame->findFigure(kLipSyncFigure)->segments[0].morphWeights;
        }
        if (!weights || !weights->count(QStringLiteral("Open")))
            return -100.0;
        return weights->at(QStringLiteral("Open"));
    }
};

// The names are in lower case, the form cue names are brought to before the lookup. Each name has
// its own index, so the index found on a key tells which cue was written there.
const QHash<QString, int> kShapes{{"a", 1}, {"b", 2}, {"x", 3}, {"other", 4}, {"rest", 0}};

// The first number of each pair is the tool's frame, which counts from 1. The list keeps the order
// given, and its last cue sets the duration that is stretched over the sound.
Director::LipSyncCues cues(std::initializer_list<std::pair<int, const char*>> list)
{
    Director::LipSyncCues out;
    for (const auto& [f, name] : list)
        out.emplace_back(f, QString::fromLatin1(name));
    return out;
}

TEST_F(LipSyncFixture, ToolFramesAreStretchedOntoTheSoundAndOneUndoRestoresTheLayer)
{
    keysAt({0, 60});
    // Taken after the keys are placed, so the undo has to lead back to the two drawings and not to
    // an empty layer.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    QString error;
    QString debug;
    // Frames 1, 5, 9 over DAT duration 8 and body 24: offsets 0, 12, 24 from frame 10.
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "A"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 5, &error, &debug))
        << error.toStdString();
    // The duration is the last cue's frame less the first: 9 - 1 = 8. The cue at 9 then lands at
    // 10 + 8 * 24 / 8 = 34, and the displayed number is one higher because it counts from 1.
    EXPECT_TRUE(debug.contains(QStringLiteral("datDurationFrames=8")));
    EXPECT_TRUE(debug.contains(QStringLiteral("DAT 9 x -> abs 34 (clip+24, display 35)")));
    EXPECT_EQ(switchAt(10), 1);
    EXPECT_EQ(switchAt(22), 2);
    EXPECT_EQ(frameAt(34), nullptr) << "the cue at the sound's end is never keyed";
    // Frame 0 lies before the start frame 5, so its drawing keeps index 0.
    EXPECT_EQ(drawnIndexAt(0), 0);
    // The four keys are the drawings at 0 and 60 and the switches at 10 and 22.
    EXPECT_EQ(d.layers[0].frames.size(), 4u);

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// The strip's pictures are of the whole scene at the active layer's keys: a mouth keyed on
// another layer shows in those whose frames fall in the span of a written change.
TEST_F(LipSyncFixture, AMouthOnAnotherLayerDrawsTheActiveKeysThatShowItsChanges)
{
    // Layer 0 stays the active one and its keys are empty, so a redraw of them can come only from
    // the change on layer 1.
    for (int f : {0, 20, 40})
        d.layers[0].frames[f] = Frame();
    d.layers.emplace_back();
    for (int f : {0, 60})
        d.layers[1].frames[f] = mouthKey(false);
    CaddyTarget target = imageTarget();
    target.layer = 1;
    // Drops what was rendered during the set-up, so that the list holds just the redraws that the
    // applied cues ask for.
    rig.viewer.renderedFrames.clear();
    QString error;
    // Changes at 10 (shown from 1 to 21) and 22 (from 11 to 59).
    ASSERT_TRUE(d.applyLipSyncToSegment(target, cues({{1, "a"}, {5, "b"}, {9, "x"}}), kShapes,
                                        sound, 5, &error, nullptr))
        << error.toStdString();
    ASSERT_TRUE(d.layers[1].frames.count(10) && d.layers[1].frames.count(22));
    // The redraws are done on later turns of the manual clock, not within the call, so the clock
    // is turned before the list is read.
    for (int turn = 0; turn < 4; ++turn)
        vktest::clock().advance(0);
    // Sorted and stripped of repeats, because the test is about which frames are drawn, not their
    // order or how often.
    std::vector<int> drawn = rig.viewer.renderedFrames;
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    // Each change shows from just after the key before it to just before the key after it. Key 20
    // falls in both spans and key 40 in the second; key 0 lies before both and is left alone.
    EXPECT_EQ(drawn, (std::vector<int>{20, 40}));
}

TEST_F(LipSyncFixture, ALockedLayerIsNotKeyed)
{
    keysAt({0, 60});
    // The same cues are accepted on an unlocked layer with these keys, so the lock alone accounts
    // for the refusal.
    d.layers[0].locked = true;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    QString error;
    EXPECT_FALSE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                         kShapes, sound, 5, &error, nullptr));
    EXPECT_EQ(error, QStringLiteral("This layer is locked."));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

TEST_F(LipSyncFixture, CueNamesAreTrimmedAndLowerCasedAndEtcIsOther)
{
    keysAt({0, 60});
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, " ETC "}, {5, "Rest"}, {9, "a"}}),
                                        kShapes, sound, 0, nullptr, nullptr));
    // " ETC " is trimmed and lowered to "etc", which is looked up as "other" and gives 4.
    EXPECT_EQ(switchAt(10), 4);
    // "Rest" gives index 0, which is written as a real switch; without one the mouth would keep
    // shape 4 from frame 10.
    EXPECT_EQ(switchAt(22), 0);
}

// The cue at 10 is still in force at the start frame 15, as the next one comes at 22. Its switch
// is moved to 15, since leaving it out would keep the mouth on the old drawing until 22.
TEST_F(LipSyncFixture, ACueStartedBeforeTheStartFrameIsKeyedThere)
{
    keysAt({0, 60});
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 15, nullptr, nullptr));
    EXPECT_EQ(frameAt(10), nullptr);
    EXPECT_EQ(switchAt(15), 1);
    EXPECT_EQ(switchAt(22), 2);
}

// A cue list handed over with the lowest int as a frame: it counts as the first frame, where the
// sound starts, not past its end.
TEST_F(LipSyncFixture, TheLowestFrameNumberCountsAsTheFirstFrame)
{
    keysAt({0, 60});
    // Subtracting 1 from the lowest int would overflow. Counted as frame 1 it has offset 0 and
    // lands on 10, and the duration stays 8, so the cue at 5 still lands on 22.
    ASSERT_TRUE(d.applyLipSyncToSegment(
        imageTarget(), cues({{std::numeric_limits<int>::min(), "A"}, {5, "b"}, {9, "x"}}), kShapes,
        sound, 5, nullptr, nullptr));
    EXPECT_EQ(switchAt(10), 1);
    EXPECT_EQ(switchAt(22), 2);
}

TEST_F(LipSyncFixture, RefusalsLeaveTheLayerAsItWas)
{
    keysAt({0, 60});
    struct Case
    {
        const char* what;
        Director::LipSyncCues list;
        int soundId;
        int fromAbs;
        QString message;
    };
    // The first case gives both too few cues and an unknown sound, and its message shows which
    // check comes first. Start frame 34 is refused because the sound's end is exclusive: 33 is its
    // last frame.
    const Case cases[] = {
        {"one cue, before the sound is looked up", cues({{1, "a"}}), 99, 0,
         "Rhubarb produced no usable mouth cues."},
        {"no cue", {}, sound, 0, "Rhubarb produced no usable mouth cues."},
        {"unknown sound", cues({{1, "a"}, {5, "b"}}), 99, 0, "Selected sound clip is missing."},
        {"start at the sound's end", cues({{1, "a"}, {5, "b"}, {9, "x"}}), sound, 34,
         "No lip sync frames fall at or after the current frame."},
        {"start past the sound", cues({{1, "a"}, {5, "b"}, {9, "x"}}), sound, 50,
         "No lip sync frames fall at or after the current frame."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a change left behind by one refusal is reported under that
        // case and not under a later one.
        const DirectorSnapshot before = takeDirectorSnapshot();
        QString error;
        QString debug;
        EXPECT_FALSE(d.applyLipSyncToSegment(imageTarget(), c.list, kShapes, c.soundId, c.fromAbs,
                                             &error, &debug));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    }
    QString error;
    // The cues and the sound are valid here, which leaves the count of 0 as the reason for the
    // refusal.
    CaddyTarget empty = imageTarget();
    empty.count = 0;
    EXPECT_FALSE(d.applyLipSyncToSegment(empty, cues({{1, "a"}, {5, "b"}}), kShapes, sound, 0,
                                         &error, nullptr));
    EXPECT_EQ(error, QStringLiteral("Select a segment with images or a clip."));
}

TEST_F(LipSyncFixture, ShapesAreClampedIntoTheGroup)
{
    keysAt({0, 60});
    const QHash<QString, int> wild{{"a", 99}, {"b", -3}};
    // The third cue falls on the sound's end and gets no key; it is there to make the duration 8,
    // so that the others land on 10 and 22.
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "a"}}), wild,
                                        sound, 0, nullptr, nullptr));
    // Index 99 is brought down to 9, the last of the ten images, and -3 is brought up to 0.
    EXPECT_EQ(switchAt(10), 9);
    EXPECT_EQ(switchAt(22), 0);
}

TEST_F(LipSyncFixture, NothingIsWrittenPastTheLayersLastKey)
{
    // The layer ends at 16: the cue at 22 has nowhere to go; the key at 16 takes the cue in force.
    keysAt({0, 16});
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 5, nullptr, nullptr));
    EXPECT_EQ(switchAt(10), 1);
    // The key at 16 is a content key, so the cue from 10 is written into the drawing itself and
    // not as a switch beside it.
    EXPECT_EQ(drawnIndexAt(16), 1);
    EXPECT_EQ(frameAt(22), nullptr);
}

TEST_F(LipSyncFixture, ALayerEndingBeforeTheSoundIsRestoredWhole)
{
    // Keys 0 and 8 lie inside the range and are rewritten first; then no cue can be written.
    keysAt({0, 8});
    const DirectorSnapshot before = takeDirectorSnapshot();
    QString error;
    // The first cue would land on 10, after the layer's last key at 8. The call fails only after
    // it has touched the keys, so it must put back what it rewrote.
    EXPECT_FALSE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                         kShapes, sound, 0, &error, nullptr));
    EXPECT_EQ(error, QStringLiteral("Could not write lip sync frames onto the selected segment."));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
}

TEST_F(LipSyncFixture, ApplyingAgainRemovesThisSegmentsEarlierSwitchesOnly)
{
    keysAt({0, 60});
    // Another segment's switch shares the key at 22.
    Frame other;
    // A clip-only key holds changes for several segments at once, here one for segment 9 of the
    // same figure. Clearing the mouth's switch must therefore take out one entry and not the whole
    // key.
    other.clipOnlyChange = true;
    ClipChange foreign;
    foreign.figureId = kLipSyncFigure;
    foreign.segmentId = 9;
    foreign.imageIndex = 5;
    other.clipChanges = {foreign};
    d.layers[0].frames[22] = other;
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 0, nullptr, nullptr));
    // Makes sure that the first pass really added its switch beside the foreign one; otherwise the
    // removal checked below would prove nothing.
    ASSERT_EQ(switchAt(22), 2);
    // The last cue is still at 9, so the duration stays 8 and "a" lands on 10 again. No cue falls
    // on 22 this time, so the mouth's earlier switch there has to go.
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {9, "x"}}), kShapes, sound,
                                        0, nullptr, nullptr));
    EXPECT_EQ(switchAt(10), 1);
    ASSERT_NE(frameAt(22), nullptr);
    EXPECT_EQ(frameAt(22)->clipChanges, std::vector<ClipChange>{foreign});
    // The new switch replaces the one from the first pass; a second entry for the same mouth would
    // leave two changes on one key.
    EXPECT_EQ(frameAt(10)->clipChanges.size(), 1u);
}

TEST_F(LipSyncFixture, AContentKeyInsideTheSoundShowsTheCueInForce)
{
    keysAt({0, 16, 28, 60});
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 5, nullptr, nullptr));
    // A content key carries its own index, which would cut the running cue short if left at 0. Key
    // 16 lies between the cues at 10 and 22 and takes 1; key 28 lies after 22 and takes 2.
    EXPECT_EQ(drawnIndexAt(16), 1);
    EXPECT_EQ(drawnIndexAt(28), 2);
    EXPECT_EQ(drawnIndexAt(0), 0);
}

TEST_F(LipSyncFixture, CuesAfterTheLastContentKeyBecomeSwitchesNotAnEditOfThatKey)
{
    // Only a clip-only key follows the drawing at 0. Writing the cues into key 0 would show the
    // last cue's shape from frame 0 on, before the sound starts.
    keysAt({0});
    Frame tail;
    tail.clipOnlyChange = true;
    ClipChange foreign;
    foreign.figureId = kLipSyncFigure;
    foreign.segmentId = 9;
    foreign.imageIndex = 5;
    tail.clipChanges = {foreign};
    // This key carries the layer past the sound's end at 34, so there is room for the switches at
    // 10 and 22 although the last drawing is at 0.
    d.layers[0].frames[40] = tail;
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 5, nullptr, nullptr));
    EXPECT_EQ(drawnIndexAt(0), 0);
    EXPECT_EQ(switchAt(10), 1);
    EXPECT_EQ(switchAt(22), 2);
}

TEST_F(LipSyncFixture, TheFramesShownFollowTheCuesAndKeepTheDrawingBeforeTheSound)
{
    // Same layout: a drawing at 0, then only a clip-only key at 40; the picture index is the one
    // the canvas draws the segment with.
    keysAt({0});
    Frame tail;
    tail.clipOnlyChange = true;
    ClipChange foreign;
    foreign.figureId = kLipSyncFigure;
    foreign.segmentId = 9;
    tail.clipChanges = {foreign};
    d.layers[0].frames[40] = tail;
    ASSERT_TRUE(d.applyLipSyncToSegment(imageTarget(), cues({{1, "a"}, {5, "b"}, {9, "x"}}),
                                        kShapes, sound, 5, nullptr, nullptr));
    // Finds the base key and the offset from it for frame f, then asks which picture the mouth
    // shows there. This tests the result on frames that hold no key of their own.
    const auto shownAt = [&](int f) {
        const auto [base, offset] = d.getBaseFrameAndOffset(f, 0, false);
        return d.getImageIndex(base, offset, 0, kLipSyncFigure, kLipSyncMouth, -1);
    };
    // Frame 5 comes before the sound and keeps the drawing; 12 lies between the switches at 10 and
    // 22, and 25 after the second.
    EXPECT_EQ(shownAt(5), 0);
    EXPECT_EQ(shownAt(12), 1);
    EXPECT_EQ(shownAt(25), 2);
}

TEST_F(LipSyncFixture, ApplyingNeedsASelectedMouthAndASoundFromThePlayheadOn)
{
    keysAt({0, 60});
    EXPECT_FALSE(d.canApplyLipSync()) << "nothing selected";
    d.selectedFigures = {kLipSyncFigure};
    d.selectedSegment = kLipSyncMouth;
    // The sound starts at 10, after the playhead; a sound still to come is enough, and it need not
    // be playing at this frame.
    d.playhead = 5;
    EXPECT_TRUE(d.canApplyLipSync());
    d.playhead = 40; // after the only sound (10..34)
    EXPECT_FALSE(d.canApplyLipSync());
}

TEST_F(LipSyncFixture, ClipTargetsSwitchClipFrames)
{
    d.groups = {openClip(0.0, 1.0)};
    keysAt({0, 60}, true);
    CaddyTarget t = clipTarget();
    t.count = 10;
    ASSERT_TRUE(d.applyLipSyncToSegment(t, cues({{1, "a"}, {5, "b"}, {9, "x"}}), kShapes, sound, 5,
                                        nullptr, nullptr));
    ASSERT_TRUE(frameAt(10) && frameAt(10)->clipOnlyChange);
    // For a clip, the shape's number goes into the clip frame, and the image index holds -2, which
    // is no position in an image list.
    EXPECT_EQ(frameAt(10)->clipChanges[0].groupFrame, 1);
    EXPECT_EQ(frameAt(10)->clipChanges[0].imageIndex, -2);
}

// Morph keys: cues at tool frames 1, 5 and 25 (DAT duration 24 over a body of 24) fall on 10, 14
// and 34.
TEST_F(LipSyncFixture, SteppedMorphKeysHoldUntilTheFrameBeforeAChange)
{
    d.groups = {openClip(0.0, 1.0)};
    keysAt({0, 60}, true);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const QHash<QString, double> values{{"a", 0.2}, {"b", 1.0}};
    QString error;
    ASSERT_TRUE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "b"}, {25, "a"}}), values,
                                    QStringLiteral("Open"), sound, 5, true, true, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(weightAt(10), 0.2);
    // The key at 13 repeats the value from 10, so the whole change to 1.0 happens between 13 and
    // 14. Without it the weight would slide all the way from 10 to 14.
    EXPECT_DOUBLE_EQ(weightAt(13), 0.2);
    EXPECT_DOUBLE_EQ(weightAt(14), 1.0);
    // A hold needs a key at its two ends only, so the frames between them stay free of keys.
    EXPECT_EQ(frameAt(11), nullptr);
    // The closing cue falls on the sound's end; it sets the duration to 24, which makes one tool
    // frame equal one timeline frame, but gets no key.
    EXPECT_EQ(frameAt(34), nullptr);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

TEST_F(LipSyncFixture, AnExistingKeyBetweenMorphKeysTakesTheTweenedValue)
{
    d.groups = {openClip(0.0, 1.0)};
    keysAt({0, 12, 60}, true);
    const QHash<QString, double> values{{"a", 0.2}, {"b", 1.0}};
    ASSERT_TRUE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "b"}, {25, "a"}}), values,
                                    QStringLiteral("Open"), sound, 5, true, false, nullptr));
    // 0.2 + (1.0 - 0.2) * 2 / 4
    EXPECT_NEAR(weightAt(12), 0.6, 1e-12);
    // Without stepping, no hold key is placed before the change at 14, and the weight tweens from
    // one key to the next.
    EXPECT_EQ(frameAt(13), nullptr);
}

// Every key the morph wrote shows a changed mouth: the drawn key at 12 and each change key.
TEST_F(LipSyncFixture, AMorphAppliedDrawsTheKeysItWroteAgain)
{
    d.groups = {openClip(0.0, 1.0)};
    keysAt({0, 12, 60}, true);
    rig.viewer.renderedFrames.clear();
    const QHash<QString, double> values{{"a", 0.2}, {"b", 1.0}};
    ASSERT_TRUE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "b"}, {25, "a"}}), values,
                                    QStringLiteral("Open"), sound, 5, true, false, nullptr));
    std::vector<int> written;
    // The expected frames are read from the layer itself, over the sound's range with its end left
    // out. The comparison below relies on the keys being walked in rising order, as the drawn list
    // is sorted.
    for (const auto& [frame, key] : d.layers[0].frames)
        if (frame >= 10 && frame < 34)
            written.push_back(frame);
    // Guards against an empty list, which would match a run in which nothing was written and
    // nothing drawn.
    ASSERT_TRUE(std::find(written.begin(), written.end(), 12) != written.end());
    for (int turn = 0; turn < 8; ++turn)
        vktest::clock().advance(0);
    std::vector<int> drawn = rig.viewer.renderedFrames;
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, written);
}

TEST_F(LipSyncFixture, MorphValuesMapOntoTheChannelsRangeAroundItsRest)
{
    d.groups = {openClip(-0.5, 2.0)};
    keysAt({0, 60}, true);
    const QHash<QString, double> values{{"a", 1.0}, {"b", -1.0}, {"c", 0.5}};
    ASSERT_TRUE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "b"}, {9, "c"}, {25, "a"}}),
                                    values, QStringLiteral("Open"), sound, 5, false, false,
                                    nullptr));
    // Each side of the rest at 0 has its own scale: 1 reaches the maximum 2.0, -1 reaches the
    // minimum -0.5, and 0.5 gives 0.5 * 2.0 = 1.0. One straight line from -1 to 1 over the whole
    // range would give 1.375 for 0.5.
    EXPECT_DOUBLE_EQ(weightAt(10), 2.0);
    EXPECT_DOUBLE_EQ(weightAt(14), -0.5);
    EXPECT_DOUBLE_EQ(weightAt(18), 1.0);
}

TEST_F(LipSyncFixture, MorphRefusals)
{
    d.groups = {openClip(0.0, 1.0)};
    keysAt({0, 60}, true);
    const QHash<QString, double> values{{"a", 0.2}};
    QString error;
    EXPECT_FALSE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "a"}}), values, QString(),
                                     sound, 0, true, false, &error));
    EXPECT_EQ(error, QStringLiteral("Choose a morph channel."));
    // With a duration of 4 the two cues land on 10 and 34, both before the start frame 40.
    EXPECT_FALSE(d.applyLipSyncMorph(clipTarget(), cues({{1, "a"}, {5, "a"}}), values,
                                     QStringLiteral("Open"), sound, 40, true, false, &error));
    EXPECT_EQ(error, QStringLiteral("No lip sync frames fall at or after the current frame."));
}

TEST_F(LipSyncFixture, MorphChannelRestIsZeroClampedIntoTheRange)
{
    const struct
    {
        double minimum, maximum, rest;
    } cases[] = {{0.2, 1.0, 0.2}, {-1.0, -0.3, -0.3}, {-1.0, 1.0, 0.0}};
    // A range that holds 0 rests there; otherwise the rest is the end nearer to 0, such as 0.2 for
    // 0.2 to 1.0 and -0.3 for -1.0 to -0.3.
    for (const auto& c : cases) {
        d.groups = {openClip(c.minimum, c.maximum)};
        EXPECT_DOUBLE_EQ(d.morphChannelRest(kLipClip, QStringLiteral("Open")), c.rest)
            << c.minimum << ".." << c.maximum;
    }
    EXPECT_DOUBLE_EQ(d.morphChannelRest(kLipClip, QStringLiteral("open")), 0.0);
    // An id that belongs to no clip gives 0 and is not an error.
    EXPECT_DOUBLE_EQ(d.morphChannelRest(kLipClip + 1, QStringLiteral("Open")), 0.0);
}

TEST_F(LipSyncFixture, AChannelChoosesFramesWhenAStopSwitchesTheClipFrame)
{
    d.groups = {openClip(0.0, 1.0)};
    // The channel has no stops yet, so it cannot pick a clip frame.
    EXPECT_FALSE(d.morphChannelChoosesFrames(kLipClip, QStringLiteral("Open")));
    MorphSegmentDelta switchFrame;
    // Setting the clip frame in a segment's delta is what makes the channel choose frames. The
    // delta must sit in a figure's delta within a stop's target to be found.
    switchFrame.groupFrame.value = 3;
    MorphFigureDelta figure;
    figure.segments = {switchFrame};
    d.groups[0].layers[0].frames[0].morphChannels[0].stops.push_back(
        {1.0, MorphTarget{{figure}, {}}});
    EXPECT_TRUE(d.morphChannelChoosesFrames(kLipClip, QStringLiteral("Open")));
    // The stop is still in place, so an empty name is not taken to mean whichever channel the clip
    // has.
    EXPECT_FALSE(d.morphChannelChoosesFrames(kLipClip, QString()));
}

} // namespace
