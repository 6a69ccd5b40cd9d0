#include "director/frame_edit_fixture.h"

#include "face/clip_change_edit.h"
#include "model/group.h"

#include <functional>

namespace {

using vktest::frameOf;
using vktest::inkFigure;
using vktest::KeyList;

constexpr int kLinearType = 1;

// One figure (id 1) whose root sits at x on every key: the pose tells where a key lies between
// its neighbours.
Frame poseAt(double x, int tweenType = kLinearType)
{
    Figure figure = inkFigure(1, 1);
    figure.location = QPointF(x, 0.0);
    return frameOf({figure}, tweenType);
}

struct TweenInsertFixture : vktest::FrameEditFixture
{
    std::map<int, Frame>& frames() { return d.layers[0].frames; }

    TweenInsertFixture() { d.layers.emplace_back(); }

    void setPoses(std::initializer_list<std::pair<int, double>> poses)
    {
        frames().clear();
        for (const auto& [frame, x] : poses)
            frames()[frame] = poseAt(x);
    }

    double xAt(int frame) { return key(frame).figures[0].location.x(); }
};

TEST_F(TweenInsertFixture, InsertingAKeyKeepsWhatTheFrameShowed)
{
    setPoses({{0, 0.0}, {10, 100.0}});
    const double shown = d.getFinalFrame(4, 0, true).figures[0].location.x();
    d.insertKeyframeAtTotalFrame(4);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10}));
    EXPECT_DOUBLE_EQ(xAt(4), shown);
    EXPECT_EQ(key(4).tweenType, key(0).tweenType);

    const int records = undoCount();
    d.insertKeyframeAtTotalFrame(4);
    d.insertKeyframeAtTotalFrame(10);
    d.insertKeyframeAtTotalFrame(12);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10})) << "keys and frames past the end stay";
    EXPECT_EQ(undoCount(), records);

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 10})) << "one step takes the insertion back";
}

TEST_F(TweenInsertFixture, InsertingAtADiamondKeepsItsLookAndWeights)
{
    Figure clip;
    clip.id = 7;
    Segment segment;
    segment.id = 1;
    segment.segGroupId = 50;
    clip.segments.push_back(segment);
    frames()[0] = frameOf({clip}, kLinearType);
    frames()[10] = frameOf({clip}, kLinearType);
    Frame diamond;
    diamond.clipOnlyChange = true;
    setClipChangeMorphWeight(diamond, 7, 1, QStringLiteral("c"), 0.5);
    diamond.clipChanges.front().hasLook = true;
    diamond.clipChanges.front().lookX = 3.0;
    diamond.clipChanges.front().lookY = 4.0;
    frames()[5] = diamond;
    const QPointF look = d.getLookOffsetAt(5, 0, 7, 1);
    const MorphWeightMap weights = d.getMorphWeightsAt(5, 0, 7, 1);
    ASSERT_EQ(look, QPointF(3, 4));

    d.insertKeyframeAtTotalFrame(5);
    EXPECT_FALSE(key(5).clipOnlyChange);
    EXPECT_EQ(d.getLookOffsetAt(5, 0, 7, 1), look);
    EXPECT_EQ(d.getMorphWeightsAt(5, 0, 7, 1), weights);

    Undo::instance().undoIt();
    ASSERT_TRUE(frames().count(5));
    EXPECT_TRUE(key(5).clipOnlyChange) << "undo brings the diamond back";
}

TEST_F(TweenInsertFixture, BakingARangeIsOneUndoStep)
{
    setPoses({{0, 0.0}, {10, 100.0}, {20, 0.0}});
    const int records = undoCount();
    d.materializeTweenSlotsInAbsRange(0, 20);
    KeyList all;
    for (int f = 0; f <= 20; ++f)
        all.push_back(f);
    EXPECT_EQ(keysOf(), all);
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 10, 20}));

    d.layers[0].visible = false;
    d.materializeTweenSlotsInAbsRange(0, 20);
    EXPECT_EQ(keysOf(), (KeyList{0, 10, 20})) << "a hidden layer is left alone";
}

TEST_F(TweenInsertFixture, BakingSkipsInBetweensThatCannotBecomeKeys)
{
    // After the last content key only diamonds follow: those in-betweens have nothing to tween
    // toward, so the bake ends at once and adds nothing.
    setPoses({{0, 0.0}});
    Frame diamond;
    diamond.clipOnlyChange = true;
    diamond.clipChanges.push_back(ClipChange{1, 1, 2, -2, {}, false, 0.0, 0.0});
    frames()[3] = diamond;
    frames()[6] = diamond;
    const int records = undoCount();
    d.materializeTweenSlotsInAbsRange(0, 6);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 6}));
    EXPECT_EQ(undoCount(), records);
}

TEST_F(TweenInsertFixture, ATweenFrameHitsTheBridgeOnItsJoints)
{
    setPoses({{0, 0.0}, {10, 100.0}});
    d.playhead = 5;
    const QPointF root = d.getFinalFrame(5, 0, false).figures[0].location;
    EXPECT_TRUE(d.tweenBridgeHitTest(root));
    EXPECT_FALSE(d.tweenBridgeHitTest(root + QPointF(5000, 5000)));
}

TEST_F(TweenInsertFixture, AddTweenedFrameOnAKeyAddsTheHalfwayPose)
{
    setPoses({{0, 0.0}, {10, 100.0}});
    d.currentFrame = 0;
    d.playhead = 0;
    d.addTweenedFrame50(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 10}));
    EXPECT_DOUBLE_EQ(xAt(1), 50.0);

    // Between keys the frame under the playhead becomes a key holding what it showed.
    setPoses({{0, 0.0}, {10, 100.0}});
    d.playhead = 4;
    const double shown = d.getFinalFrame(4, 0, true).figures[0].location.x();
    d.addTweenedFrame50(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10}));
    EXPECT_DOUBLE_EQ(xAt(4), shown);
    EXPECT_DOUBLE_EQ(xAt(0), 0.0);
}

// A tweened frame lands on the frame after the current key even when a key is already there:
// that key's content is written over, nothing later moves (another layer's key at 20 stays at 20),
// and one undo brings the old key back.
TEST_F(TweenInsertFixture, AnAddedFrameReplacesTheKeyAlreadyOnTheNextFrame)
{
    setPoses({{0, 0.0}, {1, 100.0}});
    d.layers.emplace_back();
    d.layers[1].frames[20] = poseAt(7.0);
    d.currentFrame = 0;
    d.playhead = 0;
    const int records = undoCount();
    d.addTweenedFrame(0.5);
    EXPECT_EQ(keysOf(), (KeyList{0, 1}));
    EXPECT_DOUBLE_EQ(xAt(0), 0.0);
    EXPECT_DOUBLE_EQ(xAt(1), 50.0) << "halfway from 0 to the old key's 100";
    EXPECT_EQ(keysOf(1), (KeyList{20})) << "the other layer stays in step";
    EXPECT_EQ(undoCount(), records + 1);

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 1}));
    EXPECT_DOUBLE_EQ(xAt(1), 100.0) << "undo brings the replaced key back";
}

TEST_F(TweenInsertFixture, InsertTweenedFramesEasesThemOverTheSpan)
{
    setPoses({{0, 0.0}, {10, 100.0}});
    d.currentFrame = 0;
    d.playhead = 0;
    d.askInsertTweenedFrames = [](int& count, int& type) {
        count = 3;
        type = kLinearType;
        return true;
    };
    d.insertTweenedFrames(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 2, 3, 10}));
    // Linear over N + 2 = 5 steps.
    EXPECT_DOUBLE_EQ(xAt(1), 20.0);
    EXPECT_DOUBLE_EQ(xAt(2), 40.0);
    EXPECT_DOUBLE_EQ(xAt(3), 60.0);

    // Reaching the next key: the last inserted frame replaces it, the keys after it stay put.
    setPoses({{0, 0.0}, {3, 100.0}});
    d.layers.emplace_back();
    d.layers[1].frames[20] = poseAt(7.0);
    d.currentFrame = 0;
    d.playhead = 0; // on the key, not inside the span (the first insert moved it to key 1)
    const int records = undoCount();
    d.insertTweenedFrames(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 2, 3}));
    // The tweens are still of keys 0 and 3 (0 to 100) at 1/5, 2/5 and 3/5.
    EXPECT_DOUBLE_EQ(xAt(1), 20.0);
    EXPECT_DOUBLE_EQ(xAt(2), 40.0);
    EXPECT_DOUBLE_EQ(xAt(3), 60.0);
    EXPECT_EQ(keysOf(1), (KeyList{20}));
    EXPECT_EQ(undoCount(), records + 1) << "one step for the three keys";
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 3}));
    EXPECT_DOUBLE_EQ(xAt(3), 100.0);

    d.askInsertTweenedFrames = [](int& count, int&) {
        count = 0;
        return true;
    };
    d.insertTweenedFrames(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3})) << "a count of 0 inserts nothing";
}

TEST_F(TweenInsertFixture, ExplodingASpanIsOneUndoStep)
{
    setPoses({{0, 0.0}, {5, 100.0}});
    d.currentFrame = 0;
    d.selectedFrames = {0};
    const int records = undoCount();
    d.explodeSelectedTweens(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 5}));

    d.playing = true;
    EXPECT_FALSE(d.materializeTweenSpansAtKeys({0}, 0));
    d.playing = false;
}

// Draws a frame the way the canvas does: by resolving what every layer shows there.
struct ResolvingViewer : vktest::FakeViewer
{
    void drawFrameOnImage(int frame, bool, bool, bool) override
    {
        Director& d = Director::instance();
        for (int layer = 0; layer < static_cast<int>(d.layers.size()); ++layer)
            d.getFinalFrame(frame, layer, false);
    }
};

TEST_F(TweenInsertFixture, ACancelledCustomTweenLeavesTheTimelineAsItWas)
{
    ResolvingViewer canvas;
    d.setViewer(&canvas);
    setPoses({{0, 0.0}, {10, 100.0}});
    d.timelineMarkers[3] = TimelineMarker();
    d.thumbnails[10] = vktest::markedThumbnail(10);
    // Key 10's thumbnail is still owed: previews shift the keys, the debt stays with key 10.
    d.owedThumbnailFrames = {10};
    d.currentFrame = 0;
    d.playhead = 0;
    const double shownBefore = d.getFinalFrame(1, 0, false).figures[0].location.x();
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.askCustomTweenAmount = [&](double& amount) {
        // The dialog previews a few positions before the user cancels.
        for (double t : {0.2, 0.5, 0.9})
            d.getTweenPreviewImage(t);
        amount = 0.9;
        return false;
    };
    d.addCustomTweenedFrame(false);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_EQ(d.owedThumbnailFrames, (std::set<int>{10}));
    EXPECT_DOUBLE_EQ(d.getFinalFrame(1, 0, false).figures[0].location.x(), shownBefore)
        << "no frame of the previewed timeline is left in the caches";

    d.askCustomTweenAmount = [](double& amount) {
        amount = 0.25;
        return true;
    };
    d.addCustomTweenedFrame(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 10}));
    EXPECT_DOUBLE_EQ(xAt(1), 25.0);
    d.setViewer(&rig.viewer);
}

// A clip figure (7) whose clip segment (1) looks from (0, 0) on key 0 to (10, 0) on key 10 and
// weighs "smile" from 0 to 1, all set at the playhead as the properties panel sets them, with a
// clip-change diamond at 3 that fixes clip frame 5; key 0 carries the clip's morph channel.
struct ShownClipKeys : TweenInsertFixture
{
    static constexpr int kFigure = 7;
    static constexpr int kSegment = 1;

    ShownClipKeys()
    {
        Figure clip;
        clip.id = kFigure;
        Segment segment;
        segment.id = kSegment;
        segment.segGroupId = 50;
        clip.segments.push_back(segment);
        frames()[0] = frameOf({clip}, kLinearType);
        frames()[10] = frameOf({clip}, kLinearType);
        MorphChannel channel;
        channel.name = QStringLiteral("smile");
        frames()[0].morphChannels.push_back(channel);
        at(0);
        d.setMorphWeightAtPlayhead(0, kFigure, kSegment, QStringLiteral("smile"), 0.0);
        at(10);
        d.setLookOffsetAtPlayhead(0, kFigure, kSegment, QPointF(10.0, 0.0));
        d.setMorphWeightAtPlayhead(0, kFigure, kSegment, QStringLiteral("smile"), 1.0);
        at(3);
        d.setSegmentClipFrameAtPlayhead(0, kFigure, kSegment, 5, false);
        at(0);
    }

    void at(int frame) { d.setPlayheadAt(frame, true, false); }

    double lookAt(int frame) const { return d.getLookOffsetAt(frame, 0, kFigure, kSegment).x(); }
    double smileAt(int frame) const
    {
        const MorphWeightMap weights = d.getMorphWeightsAt(frame, 0, kFigure, kSegment);
        const auto it = weights.find(QStringLiteral("smile"));
        return it == weights.end() ? -1.0 : it->second;
    }
    int clipFrameAt(int frame)
    {
        at(frame);
        return d.currentSegmentClipSettingAtPlayhead(0, kFigure, kSegment, false);
    }
};

// Every command that makes in-betweens keys makes each of them hold what its frame showed: the
// look and weights the keys and the diamond gave it (Linear over the 10 frames between the two
// sources: frame f looks at 10 f / 11 and smiles f / 11), the clip frame the diamond fixed from 3
// on, and key 0's morph channel; the frames around it go on showing the same clip frame and still
// move from one look to the next; one Undo takes it all back.
TEST_F(ShownClipKeys, KeysMadeFromInBetweensHoldWhatTheFramesShowed)
{
    const struct
    {
        const char* name;
        std::function<void(ShownClipKeys&)> make;
        KeyList made;
    } cases[] = {
        {"the tween tool's key", [](ShownClipKeys& f) { f.d.insertKeyframeAtTotalFrame(6); }, {6}},
        {"Add Tweened Frame",
         [](ShownClipKeys& f) {
             f.at(6);
             f.d.addTweenedFrame50(false);
         },
         {6}},
        {"Add Tweened Frame on the diamond",
         [](ShownClipKeys& f) {
             f.at(3);
             f.d.addTweenedFrame50(false);
         },
         {3}},
        {"Add Custom Tweened Frame",
         [](ShownClipKeys& f) {
             f.d.askCustomTweenAmount = [](double& t) {
                 t = 0.3;
                 return true;
             };
             f.at(6);
             f.d.addCustomTweenedFrame(false);
         },
         {6}},
        {"Insert Tweened Frames",
         [](ShownClipKeys& f) {
             f.d.askInsertTweenedFrames = [](int& count, int& type) {
                 count = 2;
                 type = kLinearType;
                 return true;
             };
             f.at(6);
             f.d.insertTweenedFrames(false);
         },
         {6, 7}},
        // On key 0 the halfway pose, or poses eased over the span, go after the key; the clips
        // still show there what they showed.
        {"Add Tweened Frame on key 0",
         [](ShownClipKeys& f) {
             f.at(0);
             f.d.addTweenedFrame50(false);
         },
         {1}},
        {"Insert Tweened Frames on key 0",
         [](ShownClipKeys& f) {
             f.d.askInsertTweenedFrames = [](int& count, int& type) {
                 count = 2;
                 type = kLinearType;
                 return true;
             };
             f.at(0);
             f.d.insertTweenedFrames(false);
         },
         {1, 2}},
        {"Create Frames from Tween",
         [](ShownClipKeys& f) {
             f.at(0);
             f.d.selectedFrames = {0};
             f.d.explodeSelectedTweens(false);
         },
         {1, 2}},
        {"Add Frame at the playhead",
         [](ShownClipKeys& f) {
             f.setAdvanced(true);
             f.at(6);
             f.d.newFrameAtPlayhead(false, false);
             f.setAdvanced(false);
         },
         {6}},
    };
    const auto& channel = key(0).morphChannels;
    ASSERT_EQ(channel.size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(keysOf(), (KeyList{0, 3, 10}));
        for (int f = 3; f <= 9; ++f)
            ASSERT_EQ(clipFrameAt(f), 5) << f;
        c.make(*this);
        for (int f : c.made) {
            SCOPED_TRACE(f);
            ASSERT_TRUE(frames().count(f));
            EXPECT_FALSE(key(f).clipOnlyChange);
            EXPECT_NEAR(lookAt(f), 10.0 * f / 11.0, 1e-9);
            EXPECT_NEAR(smileAt(f), f / 11.0, 1e-9);
            EXPECT_EQ(key(f).morphChannels.size(), 1u);
            if (!key(f).morphChannels.empty())
                EXPECT_EQ(key(f).morphChannels[0].name, QStringLiteral("smile"));
        }
        for (int f = 1; f <= 10; ++f) {
            EXPECT_GT(lookAt(f), lookAt(f - 1)) << f;
            EXPECT_GT(smileAt(f), smileAt(f - 1)) << f;
        }
        for (int f = 3; f <= 9; ++f)
            EXPECT_EQ(clipFrameAt(f), 5) << f;
        EXPECT_NEAR(lookAt(10), 10.0, 1e-9);

        Undo::instance().undoIt();
        EXPECT_EQ(keysOf(), (KeyList{0, 3, 10})) << "one Undo takes the keys back";
        EXPECT_TRUE(key(3).clipOnlyChange);
    }
}

// The second half of a split span keeps the span's step amount: keys 0 (step 3) and 10 split at
// 4 leave 4..10 with 5 in-betweens, the first two of which (offsets 1 and 2) still hold key 4's
// pose.
TEST_F(TweenInsertFixture, ASplitSpanKeepsItsStepAmount)
{
    const struct
    {
        const char* name;
        std::function<void(Director&)> make;
    } cases[] = {
        {"the tween tool's key", [](Director& d) { d.insertKeyframeAtTotalFrame(4); }},
        {"Add Tweened Frame", [](Director& d) { d.addTweenedFrame50(false); }},
        {"Insert Tweened Frames",
         [](Director& d) {
             d.askInsertTweenedFrames = [](int& count, int& type) {
                 count = 1;
                 type = kLinearType;
                 return true;
             };
             d.insertTweenedFrames(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPoses({{0, 0.0}, {10, 100.0}});
        frames()[0].tweenStepAmount = 3;
        d.invalidateFinalFrameCache();
        d.setPlayheadAt(4, true, false);
        c.make(d);
        ASSERT_EQ(keysOf(), (KeyList{0, 4, 10}));
        EXPECT_EQ(key(4).tweenStepAmount, 3);
        for (int f : {5, 6})
            EXPECT_DOUBLE_EQ(d.getFinalFrame(f, 0, true).figures[0].location.x(), xAt(4)) << f;
        EXPECT_GT(d.getFinalFrame(7, 0, true).figures[0].location.x(), xAt(4) + 1.0);
    }
}

// Hold picked in the dialog inserts copies of the current key's pose; with Linear, the last
// inserted key keeps tweening toward the next key (key 3 Linear, frame 5 between 60 and 100).
TEST_F(TweenInsertFixture, InsertedFramesHoldOrKeepTheSpanTweening)
{
    for (const int type : {0, kLinearType}) {
        SCOPED_TRACE(type);
        setPoses({{0, 0.0}, {10, 100.0}});
        d.setPlayheadAt(0, true, false);
        d.askInsertTweenedFrames = [type](int& count, int& picked) {
            count = 3;
            picked = type;
            return true;
        };
        d.insertTweenedFrames(false);
        ASSERT_EQ(keysOf(), (KeyList{0, 1, 2, 3, 10}));
        for (int f : {1, 2, 3})
            EXPECT_DOUBLE_EQ(xAt(f), type == 0 ? 0.0 : 20.0 * f) << f;
        EXPECT_EQ(key(3).tweenType, kLinearType) << "the span from 3 to 10 stays a tween";
        const double five = d.getFinalFrame(5, 0, true).figures[0].location.x();
        EXPECT_GT(five, xAt(3) + 1.0);
        EXPECT_LT(five, 100.0 - 1.0);
    }
}

// A span that ends at a clip-change diamond explodes up to it only when a drawing key follows.
TEST_F(TweenInsertFixture, ASpanEndingAtADiamondExplodesOnlyWithADrawingKeyAfterIt)
{
    Frame diamond;
    diamond.clipOnlyChange = true;
    diamond.clipChanges.push_back(ClipChange{1, 1, 2, -2, {}, false, 0.0, 0.0});
    setPoses({{0, 0.0}});
    frames()[3] = diamond;
    d.setPlayheadAt(0, true, false);
    d.selectedFrames = {0};
    EXPECT_FALSE(d.materializeTweenSpansAtKeys({0}, 0));
    EXPECT_EQ(keysOf(), (KeyList{0, 3}));

    frames()[6] = poseAt(60.0);
    d.invalidateFinalFrameCache();
    EXPECT_TRUE(d.materializeTweenSpansAtKeys({0}, 0));
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 2, 3, 6}));
    EXPECT_DOUBLE_EQ(xAt(1), 10.0);
    EXPECT_DOUBLE_EQ(xAt(2), 20.0);
}

// A clip segment blending its clip frames from 2 at key 0 to 7 at key 10 (clip of ten frames)
// stands at 2 + 5 * 4/11 = 3.82 on frame 4. The key the tween tool makes there fixes the clip
// frame it stood nearest, 4, so frames 1 to 3 go on moving from 2 toward 4 (frame 2 at
// 2 + 2 * 2/5 = 2.8) and frames 5 to 9 from 4 toward 7.
TEST_F(TweenInsertFixture, AKeyOnABlendedClipFixesTheClipFrameItStoodNearest)
{
    Group clip;
    clip.id = 60;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < 10; ++k)
        clip.layers[0].frames[k] = poseAt(k);
    d.groups = {clip};
    for (const auto& [key, clipFrame] : {std::pair{0, 2}, std::pair{10, 7}}) {
        Figure figure;
        figure.id = 7;
        Segment segment;
        segment.id = 1;
        segment.segGroupId = 60;
        segment.segGroupFrame = clipFrame;
        segment.blendGroupFrames = true;
        figure.segments.push_back(segment);
        frames()[key] = frameOf({figure}, kLinearType);
    }
    const auto position = [this](int frame) {
        const int base = d.getBaseFrameAndOffset(frame, 0, false).first;
        return d.getGroupFramePosition(base, frame - base, 0, 7, 1);
    };
    ASSERT_NEAR(position(4), 2.0 + 5.0 * 4.0 / 11.0, 1e-9);
    d.insertKeyframeAtTotalFrame(4);
    ASSERT_EQ(keysOf(), (KeyList{0, 4, 10}));
    EXPECT_EQ(key(4).figures[0].segments[0].segGroupFrame, 4);
    EXPECT_NEAR(position(2), 2.8, 1e-9);
    for (int f = 5; f <= 9; ++f) {
        EXPECT_GT(position(f), position(f - 1)) << f;
        EXPECT_LT(position(f), 7.0) << f;
    }
    d.groups.clear();
}

// Add Tweened Frame on key 0 with a clip-change diamond right after it (look (3, 4) at 1): the
// halfway pose takes frame 1 and keeps the diamond's look; one Undo brings the diamond back.
TEST_F(ShownClipKeys, AFrameAddedOnADiamondAfterTheKeyKeepsItsLook)
{
    at(1);
    d.setLookOffsetAtPlayhead(0, kFigure, kSegment, QPointF(3.0, 4.0));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 1));
    at(0);
    d.addTweenedFrame50(false);
    ASSERT_EQ(keysOf(), (KeyList{0, 1, 3, 10}));
    EXPECT_FALSE(key(1).clipOnlyChange);
    EXPECT_EQ(d.getLookOffsetAt(1, 0, kFigure, kSegment), QPointF(3.0, 4.0));
    Undo::instance().undoIt();
    EXPECT_TRUE(key(1).clipOnlyChange);
}

} // namespace
