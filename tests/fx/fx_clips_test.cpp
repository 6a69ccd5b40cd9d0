/*
 * Checks the functions that work on plain lists of FxClip: finding a clip by type or id, moving
 * keys, testing which frames a clip covers, choosing the active clips, and copying or erasing
 * clips by figure. The lists are built out of order on purpose, so that results in stack and id
 * order prove the sorting. Most ranges come from rangeClip, where an out frame below the in frame
 * means the clip never ends. Several tests change one list step by step, so their later checks
 * depend on the earlier calls.
 */
#include "fx/fx_clips.h"

#include <tuple>

#include <gtest/gtest.h>

TEST(FxClips, TheNthClipOfATypeCountsInStackOrderThenByIdAmongThoseTheFilterPasses)
{
    auto clip = [](int id, int type, int stack, FxClipScope scope, int figure) {
        FxClip c;
        c.id = id;
        c.type = type;
        c.stack = stack;
        c.scope = scope;
        c.figure = figure;
        return c;
    };
    // Type 2 in (stack, id) order: 3, 4, 5, 1.
    const std::vector<FxClip> clips = {
        clip(5, 2, 1, FxClipScope::Layer, -1), clip(3, 2, 0, FxClipScope::Figure, 7),
        clip(4, 2, 1, FxClipScope::Layer, -1), clip(9, 3, 0, FxClipScope::Layer, -1),
        clip(1, 2, 2, FxClipScope::Figure, 8)};
    const std::function<bool(const FxClip&)> layerOnly = [](const FxClip& c) {
        return c.scope == FxClipScope::Layer;
    };
    const std::function<bool(const FxClip&)> figure8 = [](const FxClip& c) {
        return c.scope == FxClipScope::Figure && c.figure == 8;
    };
    struct Case
    {
        int type;
        int occurrence;
        // An empty function means no filter, so every clip of the type counts.
        std::function<bool(const FxClip&)> pass;
        int id; // -1: none
    };
    // The filter is applied before counting: with layerOnly, occurrence 0 is clip 4, because clip
    // 3, the first of the type, belongs to a figure. An occurrence past the last match, a negative
    // one or a negative type finds nothing.
    const Case cases[] = {{2, 0, {}, 3},        {2, 1, {}, 4},         {2, 2, {}, 5},
                          {2, 3, {}, 1},        {2, 4, {}, -1},        {3, 0, {}, 9},
                          {-1, 0, {}, -1},      {2, -1, {}, -1},       {2, 0, layerOnly, 4},
                          {2, 1, layerOnly, 5}, {2, 2, layerOnly, -1}, {2, 0, figure8, 1},
                          {3, 0, figure8, -1}};
    for (const Case& c : cases) {
        const FxClip* found = findFxClipByTypeOccurrence(clips, c.type, c.occurrence, c.pass);
        EXPECT_EQ(found ? found->id : -1, c.id) << c.type << " " << c.occurrence;
    }
}

TEST(FxClips, RetimingAKeyMovesItsValueAndTweenAndReplacesAKeyThere)
{
    FxValue one, two, three;
    one.v = 1;
    two.v = 2;
    three.v = 3;
    FxProperty p;
    p.animated = true;
    // Each key is frame, value, tween. Value and tween carry the key's number, so a moved key can
    // be recognised at its new frame.
    p.keys = {{2, one, 1}, {5, two, 2}, {9, three, 3}};

    // Between two keys: the list stays in frame order.
    ASSERT_TRUE(retimeFxPropertyKey(p, 2, 7));
    ASSERT_EQ(p.keys.size(), 3u);
    EXPECT_EQ(p.keys[0].f, 5);
    EXPECT_EQ(p.keys[1].f, 7);
    EXPECT_EQ(p.keys[1].value.v, 1);
    EXPECT_EQ(p.keys[1].tween, 1);
    EXPECT_EQ(p.keys[2].f, 9);

    // Onto a key: that key is replaced.
    ASSERT_TRUE(retimeFxPropertyKey(p, 5, 9));
    // The key from frame 5 wins with its value 2 and tween 2, and the old key at 9 with value 3 is
    // gone. Keys 7 and 9 are left.
    ASSERT_EQ(p.keys.size(), 2u);
    EXPECT_EQ(p.keys[1].f, 9);
    EXPECT_EQ(p.keys[1].value.v, 2);
    EXPECT_EQ(p.keys[1].tween, 2);

    // The only key left moves and the property stays animated.
    FxProperty single;
    single.animated = true;
    single.keys = {{4, one, 0}};
    // Frame 0 is the lowest allowed target; only negative ones are refused.
    ASSERT_TRUE(retimeFxPropertyKey(single, 4, 0));
    ASSERT_EQ(single.keys.size(), 1u);
    EXPECT_EQ(single.keys[0].f, 0);
    EXPECT_TRUE(single.animated);

    // Refused: no key at from, equal frames, a negative frame; nothing changes.
    const std::vector<FxValueKey> before = p.keys;
    // The keys now stand at 7 and 9, so 3 has no key, while the two calls from 7 fail because of
    // their target alone.
    EXPECT_FALSE(retimeFxPropertyKey(p, 3, 4));
    EXPECT_FALSE(retimeFxPropertyKey(p, 7, 7));
    EXPECT_FALSE(retimeFxPropertyKey(p, 7, -1));
    EXPECT_FALSE(retimeFxPropertyKey(p, -1, 7));
    EXPECT_EQ(p.keys, before);
}

namespace {

FxClip rangeClip(int id, int in, int out)
{
    FxClip c;
    c.id = id;
    c.in = in;
    c.out = out;
    return c;
}

} // namespace

TEST(FxClips, CoverageOfOpenAndClosedRanges)
{
    struct Case
    {
        int in, out;
        double frame;
        bool covered;
    };
    // Both ends are included, and an out below in leaves the clip open: (5, 3) covers 900. A
    // fractional frame belongs to its whole frame, so (5, 5) still covers 5.9 but not 6, and 4.99
    // comes before 5.
    const Case cases[] = {
        {0, -1, 0, true},  {0, -1, 5000, true}, {5, 3, 4, false}, {5, 3, 5, true},
        {5, 3, 900, true}, {5, 5, 4, false},    {5, 5, 5, true},  {5, 5, 5.9, true},
        {5, 5, 6, false},  {5, 8, 4.99, false}, {5, 8, 8, true},  {5, 8, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fxClipCovers(rangeClip(1, c.in, c.out), c.frame), c.covered)
            << c.in << " " << c.out << " @" << c.frame;
}

TEST(FxClips, ShiftPastTheInFrameLeavesTheClipOpenEnded)
{
    FxClip clip = rangeClip(1, 10, 20);
    // The in frame 10 lies before 15 and stays. The out frame 20 lies after it and would move to
    // 20 - 30 = -10, but stops at 0. As 0 is below 10, the clip has become open-ended.
    shiftFxClipFrames(clip, 15, -30);
    EXPECT_EQ(clip.in, 10);
    EXPECT_EQ(clip.out, 0);
    EXPECT_TRUE(fxClipCovers(clip, 10));
    EXPECT_TRUE(fxClipCovers(clip, 500)) << "open-ended from 10";
    EXPECT_FALSE(fxClipCovers(clip, 9));
}

TEST(FxClips, ActiveClipsSkipClosedEyesAndSortByStackThenId)
{
    auto clip = [](int id, FxClipScope scope, int stack, int layer, int figure, bool eye) {
        FxClip c = rangeClip(id, 0, -1);
        c.scope = scope;
        c.stack = stack;
        c.layer = layer;
        c.figure = figure;
        c.enabled = eye;
        return c;
    };
    // Apart from clip 3, each clip differs from the matching figure clips in one respect or more:
    // 6 has its eye closed, 7 another figure, 8 another layer and 1 another scope.
    std::vector<FxClip> clips = {
        clip(9, FxClipScope::Figure, 1, 0, 3, true), clip(2, FxClipScope::Figure, 1, 0, 3, true),
        clip(5, FxClipScope::Figure, 0, 0, 3, true), clip(6, FxClipScope::Figure, 0, 0, 3, false),
        clip(7, FxClipScope::Figure, 0, 0, 4, true), clip(8, FxClipScope::Figure, 0, 1, 3, true),
        clip(1, FxClipScope::Layer, 0, 0, -1, true), clip(3, FxClipScope::Scene, 2, -1, -1, true),
    };
    clips[1].in = 4; // id 2 starts at frame 4
    const auto ids = [](const auto& active) {
        std::vector<int> out;
        for (const FxClip* c : active)
            out.push_back(c->id);
        return out;
    };
    // The arguments after the scope are frame, layer and figure. Clip 5 has stack 0 and comes
    // first; 2 and 9 share stack 1 and follow by id, though 9 stands first in the list.
    EXPECT_EQ(ids(activeFxClips(clips, FxClipScope::Figure, 5, 0, 3)), (std::vector<int>{5, 2, 9}));
    // At frame 3 clip 2 has not started yet.
    EXPECT_EQ(ids(activeFxClips(clips, FxClipScope::Figure, 3, 0, 3)), (std::vector<int>{5, 9}));
    // A layer of -1 accepts every layer, which brings in clip 8; a figure of -1 in the next call
    // adds clip 7 as well.
    EXPECT_EQ(ids(activeFxClips(clips, FxClipScope::Figure, 5, -1, 3)),
              (std::vector<int>{5, 8, 2, 9}));
    EXPECT_EQ(ids(activeFxClips(clips, FxClipScope::Figure, 5, -1, -1)),
              (std::vector<int>{5, 7, 8, 2, 9}));
    // For the scene scope, the layer and figure asked for do not matter: clip 3 has -1 for both.
    EXPECT_EQ(ids(activeFxClips(clips, FxClipScope::Scene, 5, 0, 3)), (std::vector<int>{3}));
    // The result points into clips itself, so changes reach the list, and the pointers become
    // invalid once the vector reallocates.
    std::vector<FxClip*> mutableActive = activeFxClips(clips, FxClipScope::Layer, 5, 0, -1);
    ASSERT_EQ(mutableActive.size(), 1u);
    EXPECT_EQ(mutableActive[0], &clips[6]);
}

TEST(FxClips, FindCloneEraseAndAssign)
{
    // A clip with id -1 really is in the list, so the null result shows that negative ids are
    // refused, not merely missing.
    std::vector<FxClip> clips = {rangeClip(-1, 0, -1), rangeClip(3, 0, -1)};
    EXPECT_EQ(findFxClip(clips, -1), nullptr) << "a negative id finds nothing";
    EXPECT_EQ(findFxClip(std::as_const(clips), 3), &clips[1]);
    EXPECT_EQ(findFxClip(clips, 4), nullptr);

    std::vector<FxClip> list;
    // Clips 1 and 3 belong to figure 5 and clip 2 to figure 8, with properties p0, p1 and p2 to
    // tell the copies apart.
    for (int i = 0; i < 3; ++i) {
        FxClip c = rangeClip(i + 1, 0, -1);
        c.figure = i == 1 ? 8 : 5;
        c.properties.push_back(FxProperty{QString("p%1").arg(i), {}, false, {}});
        list.push_back(c);
    }
    list.push_back(rangeClip(4, 0, -1));
    // Has the figure number 5 but layer scope, so neither cloning nor erasing figure 5 may touch
    // it.
    list.back().scope = FxClipScope::Layer;
    list.back().figure = 5;
    int nextId = 7;
    // Copies clips 1 and 3 to figure 6 at the end of the list, taking ids 7 and 8 from nextId and
    // leaving it at 9.
    cloneFigureFxClips(list, nextId, 5, 6);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[4].id, 7);
    EXPECT_EQ(list[5].id, 8);
    EXPECT_EQ(list[4].figure, 6);
    EXPECT_EQ(list[5].properties[0].id, "p2");
    EXPECT_EQ(nextId, 9);
    // A copy onto the same figure or from a negative one does nothing.
    cloneFigureFxClips(list, nextId, 5, 5);
    cloneFigureFxClips(list, nextId, -1, 5);
    EXPECT_EQ(list.size(), 6u);

    std::vector<FxClip> target = {rangeClip(50, 0, -1)};
    int targetNext = 51;
    // The list holds five figure clips, 1, 2, 3, 7 and 8, and target ends with five, so its old
    // clip 50 was replaced, not added to. The next id passed as -4 is raised to 1.
    assignFigureScopedClips(target, targetNext, list, -4);
    EXPECT_EQ(target.size(), 5u) << "the layer clip stays behind";
    EXPECT_EQ(targetNext, 1);

    eraseFigureFxClips(list, -1);
    EXPECT_EQ(list.size(), 6u);
    // Removes clips 1 and 3 and leaves 2, 4, 7 and 8.
    eraseFigureFxClips(list, 5);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, 2);
    EXPECT_EQ(list[1].id, 4) << "layer clips are never erased with a figure";
}

// A layer's own clips count for it, and so do those made for no layer in particular (-1); a
// negative layer asks whether any layer clip exists. Figure and scene clips never count.
TEST(FxClips, LayerClipsCountForTheirLayerAndThoseOfNoLayerForEvery)
{
    const auto clipOf = [](FxClipScope scope, int layer) {
        FxClip clip = rangeClip(1, 0, -1);
        clip.scope = scope;
        clip.layer = layer;
        return clip;
    };
    // Each row has at most one clip, so the answer depends on it alone. The figure and scene rows
    // have a layer number that would match, which shows that the scope decides first.
    const struct
    {
        const char* what;
        std::vector<FxClip> clips;
        int layer;
        bool has;
    } cases[] = {
        {"its own", {clipOf(FxClipScope::Layer, 2)}, 2, true},
        {"another layer's", {clipOf(FxClipScope::Layer, 1)}, 2, false},
        {"no layer's", {clipOf(FxClipScope::Layer, -1)}, 2, true},
        {"any, asked with -1", {clipOf(FxClipScope::Layer, 1)}, -1, true},
        {"a figure clip", {clipOf(FxClipScope::Figure, 2)}, 2, false},
        {"a scene clip", {clipOf(FxClipScope::Scene, -1)}, -1, false},
        {"none", {}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hasLayerFxClips(c.clips, c.layer), c.has);
    }
}

// Figure clips of figures no longer there go, in order; layer and scene clips stay. A clip
// whose eye was closed while its range was trimmed opens again; an untrimmed closed one stays.
TEST(FxClips, OrphanFigureClipsGoAndTrimmedMutedEyesOpen)
{
    std::vector<FxClip> clips;
    for (const auto& [id, scope, figure] :
         {std::tuple{1, FxClipScope::Figure, 5}, std::tuple{2, FxClipScope::Figure, 6},
          std::tuple{3, FxClipScope::Layer, 6}, std::tuple{4, FxClipScope::Figure, 7},
          std::tuple{5, FxClipScope::Scene, -1}, std::tuple{6, FxClipScope::Figure, 5}}) {
        FxClip clip = rangeClip(id, 0, -1);
        clip.scope = scope;
        clip.figure = figure;
        clips.push_back(clip);
    }
    const auto ids = [](const std::vector<FxClip>& list) {
        std::vector<int> out;
        for (const FxClip& clip : list)
            out.push_back(clip.id);
        return out;
    };
    std::vector<FxClip> kept = clips;
    // Clips 2 and 4 go with figures 6 and 7. Clip 3 also names figure 6 but is a layer clip, so it
    // stays.
    eraseOrphanFigureFxClips(kept, {5});
    EXPECT_EQ(ids(kept), (std::vector<int>{1, 3, 5, 6}));
    kept = clips;
    eraseOrphanFigureFxClips(kept, {});
    EXPECT_EQ(ids(kept), (std::vector<int>{3, 5})) << "no figure: every figure clip goes";

    // A range counts as trimmed when it starts after 0 or has an end: all but the third, which
    // runs from 0 without end.
    std::vector<FxClip> eyes = {rangeClip(1, 4, -1), rangeClip(2, 0, 9), rangeClip(3, 0, -1),
                                rangeClip(4, 2, 8)};
    for (FxClip& clip : eyes)
        clip.enabled = false;
    // Trimmed but already open, so it must simply stay as it is.
    eyes[3].enabled = true;
    EXPECT_TRUE(restoreCoverageMutedFxClipEyes(eyes));
    EXPECT_TRUE(eyes[0].enabled) << "trimmed at its start";
    EXPECT_TRUE(eyes[1].enabled) << "trimmed at its end";
    EXPECT_FALSE(eyes[2].enabled) << "closed by hand over its whole range";
    EXPECT_TRUE(eyes[3].enabled);
    // The result tells whether an eye was opened. Only the third is still closed, and it is
    // untrimmed, so a second run changes nothing.
    EXPECT_FALSE(restoreCoverageMutedFxClipEyes(eyes)) << "nothing left to open";
}
