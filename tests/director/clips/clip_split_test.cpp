// Split Clip: where the clip's figures land, which clips are refused, and what undo gives back.
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "director/character_scene.h"
#include "model/group.h"
#include "seams/recording_user_messages.h"

namespace {

using vktest::frameOf;

constexpr int kSplitClip = 5;

Figure splitBone(int id, const QPointF& at, const QPointF& bone, int clipId = -1)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment segment;
    segment.id = 1;
    segment.thickness = 2.0;
    segment.location = bone;
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

// A clip 100 on each side whose one key holds figure 50 at the clip's centre with a bone 20
// down, figure 51 attached to it and figure 52 attached to a figure outside the clip.
Group splitClipOf(int keys = 1)
{
    Group clip;
    clip.id = kSplitClip;
    clip.length = 100.0;
    clip.width = 100.0;
    Figure attached = splitBone(51, {0, 20}, {0, 10});
    attached.attachedFigure = 50;
    attached.attachedSegment = 1;
    Figure loose = splitBone(52, {30, 0}, {0, 10});
    loose.attachedFigure = 999;
    loose.attachedSegment = 1;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < keys; ++k)
        clip.layers[0].frames[k] = frameOf({splitBone(50, {0, 0}, {0, 20}), attached, loose});
    return clip;
}

} // namespace

struct ClipSplitFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();

    // Figure 60 shows the clip through a bone from (200, 100) along `bone`, between figures 59
    // and 61.
    void place(const QPointF& bone, const Group& clip = splitClipOf())
    {
        d.groups = {clip};
        d.layers.assign(1, Layer());
        Figure holder = splitBone(60, {200, 100}, bone, kSplitClip);
        holder.segments[0].thickness = 1.0; // the clip's thickness factor
        d.layers[0].frames[0] =
            frameOf({splitBone(59, {0, 0}, {0, 5}), holder, splitBone(61, {0, 50}, {0, 5})});
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        d.selectedFigures = {60};
        d.selectedSegment = 1;
    }
    Segment& instance() { return d.layers[0].frames.at(0).figures[1].segments[0]; }
    const Frame& key() const { return d.layers[0].frames.at(0); }
};

TEST_F(ClipSplitFixture, FiguresLandWhereTheClipShowedThem)
{
    // Handles (0.5, 0) to (0.5, 1) run through the clip's square from (0, -50) to (0, 50).
    // Along a bone of 100 pointing down the clip shows at its own size: a point p lands at
    // p + (200, 150). Along a bone of 200 pointing right it is turned a quarter (clip +y along
    // +x) and doubled: p lands at (200 - 2 p.y + 100 ... ) i.e. (300 + 2 p.y, 100 - 2 p.x).
    struct Case
    {
        const char* name;
        QPointF bone;
        QPointF start, end; // per-instance handles
        QPointF figure50, segment50, figure52;
        double scale;
        double holderScale = 1.0; // the Scale of figure 60
        bool flippedV = false;
        bool flippedH = false;
    } cases[] = {
        {"down, same size", {0, 100}, {0.5, 0}, {0.5, 1}, {200, 150}, {0, 20}, {230, 150}, 1.0},
        {"right, doubled", {200, 0}, {0.5, 0}, {0.5, 1}, {300, 100}, {20, 0}, {300, 40}, 2.0},
        // Both handles at the centre: placed by the segment's angle, scaled by 200 / 100, with
        // the centre on the bone's start.
        {"degenerate handles",
         {200, 0},
         {0.5, 0.5},
         {0.5, 0.5},
         {200, 100},
         {20, 0},
         {200, 40},
         2.0},
        // The same bone drawn 100 long on a holder of Scale 2: the canvas shows it 200 long,
        // and so the clip at twice its size, as above.
        {"degenerate handles, holder scale 2",
         {100, 0},
         {0.5, 0.5},
         {0.5, 0.5},
         {200, 100},
         {20, 0},
         {200, 40},
         2.0,
         2.0},
        // Flipped along the bone: the handle start (0, -50) lands on the bone's end (200, 200)
        // and the handle end on its start; p lands at (200 + p.x, 150 - p.y).
        {"flipped along",
         {0, 100},
         {0.5, 0},
         {0.5, 1},
         {200, 150},
         {0, -20},
         {230, 150},
         1.0,
         1.0,
         true},
        // Flipped across the bone: the handle start stays on the bone's start and the clip is
        // mirrored about the bone's line x = 200; p lands at (200 - p.x, 150 + p.y).
        {"flipped across",
         {0, 100},
         {0.5, 0},
         {0.5, 1},
         {200, 150},
         {0, 20},
         {170, 150},
         1.0,
         1.0,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.bone);
        instance().imageStartPoint = c.start;
        instance().imageEndPoint = c.end;
        instance().flippedV = c.flippedV;
        instance().flippedH = c.flippedH;
        d.layers[0].frames.at(0).figures[1].scale = c.holderScale;
        d.splitClipCommand(false);
        ASSERT_TRUE(messages.shown.empty()) << qPrintable(messages.texts()[0]);
        ASSERT_EQ(key().figures.size(), 5u);
        EXPECT_EQ(key().figures[0].id, 59);
        EXPECT_EQ(key().figures[4].id, 61);
        const Figure& f50 = key().figures[1];
        EXPECT_NEAR(f50.location.x(), c.figure50.x(), 1e-9);
        EXPECT_NEAR(f50.location.y(), c.figure50.y(), 1e-9);
        EXPECT_NEAR(f50.scale, c.scale, 1e-12);
        EXPECT_NEAR(f50.segments[0].location.x(), c.segment50.x(), 1e-9);
        EXPECT_NEAR(f50.segments[0].location.y(), c.segment50.y(), 1e-9);
        EXPECT_NEAR(f50.segments[0].thickness, 2.0, 1e-9);
        const Figure& f52 = key().figures[3];
        EXPECT_NEAR(f52.location.x(), c.figure52.x(), 1e-9);
        EXPECT_NEAR(f52.location.y(), c.figure52.y(), 1e-9);
        // New ids; the attachment inside the clip follows, the one outside is cut.
        EXPECT_NE(f50.id, 50);
        EXPECT_EQ(key().figures[2].attachedFigure, f50.id);
        EXPECT_EQ(f52.attachedFigure, -1);
        EXPECT_EQ(f52.attachedSegment, -1);
        EXPECT_EQ(d.selectedFigures, (std::vector<int>{f50.id, key().figures[2].id, f52.id}));
        EXPECT_EQ(d.selectedSegment, -1);
        EXPECT_EQ(d.activeFigureId, f52.id) << "the last new figure is the last selected";
        EXPECT_EQ(d.groups.size(), 1u) << "the clip stays";
    }
}

// What the instance shows beyond where it places the clip goes with the figures that replace it:
// the turn of a text, the instance's opacity, its morph pose and look; and nothing is left hanging
// on the clip segment or the holder that is gone.
TEST_F(ClipSplitFixture, TheFiguresKeepWhatTheInstanceShowedOfThem)
{
    // Placed along (200, 0) with handles (0.5, 0) to (0.5, 1): clip +y runs along frame +x and
    // clip +x along frame -y, a turn of -90 degrees; p lands at (300 + 2 p.y, 100 - 2 p.x).
    // Along (0, 100) nothing turns and p lands at p + (200, 150).
    struct Case
    {
        const char* name;
        QPointF bone;
        std::function<void(Group&)> clip;
        std::function<void(Frame&)> scene; // figure 60 is the holder, its segment 1 the instance
        std::function<void(const Frame&)> expect; // figures 59, [holder,] new 50, 51, 52, 61
    };
    const auto newFigure = [](const Frame& key, std::size_t at) -> const Figure& {
        return key.figures.at(at);
    };
    const Case cases[] = {
        {"a text turns with the clip",
         {200, 0},
         [](Group& clip) {
             Figure& f50 = clip.layers[0].frames[0].figures[0];
             f50.text = QStringLiteral("Hi");
             f50.rotation = 10.0;
             clip.layers[0].frames[0].figures[2].rotation = 10.0;
         },
         [](Frame&) {},
         [&](const Frame& key) {
             EXPECT_NEAR(newFigure(key, 1).rotation, 10.0 - 90.0, 1e-9);
             EXPECT_NEAR(newFigure(key, 3).rotation, 10.0, 1e-9) << "no text, nothing to turn";
         }},
        {"a text on an unturned instance keeps its turn",
         {0, 100},
         [](Group& clip) {
             Figure& f50 = clip.layers[0].frames[0].figures[0];
             f50.text = QStringLiteral("Hi");
             f50.rotation = 10.0;
         },
         [](Frame&) {},
         [&](const Frame& key) { EXPECT_NEAR(newFigure(key, 1).rotation, 10.0, 1e-9); }},
        {"a translucent clip segment",
         {0, 100},
         [](Group& clip) {
             // Already half see-through: both opacities apply.
             clip.layers[0].frames[0].figures[1].setColor(QColor(0, 0, 0, 128));
         },
         [](Frame& key) { key.figures[1].segments[0].setColor(QColor(10, 20, 30, 102)); },
         [&](const Frame& key) {
             EXPECT_EQ(newFigure(key, 1).getColor().alpha(), 102);
             EXPECT_EQ(newFigure(key, 2).getColor().alpha(), 128 * 102 / 255);
         }},
        {"a translucent holder",
         {0, 100},
         [](Group&) {},
         [](Frame& key) { key.figures[1].setColor(QColor(0, 0, 0, 128)); },
         [&](const Frame& key) {
             EXPECT_EQ(newFigure(key, 1).getColor().alpha(), 128);
             EXPECT_EQ(newFigure(key, 3).getColor().alpha(), 128);
         }},
        {"an opaque instance leaves the colours alone",
         {0, 100},
         [](Group& clip) { clip.layers[0].frames[0].figures[0].setColor(QColor(1, 2, 3)); },
         [](Frame&) {},
         [&](const Frame& key) { EXPECT_EQ(newFigure(key, 1).getColor(), QColor(1, 2, 3)); }},
        {"a morphed instance",
         {0, 100},
         [](Group& clip) {
             // "Raise" at 1 lifts figure 50 by 10.
             MorphFigureDelta lift;
             lift.id = 50;
             lift.location = QPointF(0, -10);
             MorphChannel raise;
             raise.name = QStringLiteral("Raise");
             raise.stops.push_back({1.0, MorphTarget{{lift}, {}}});
             clip.layers[0].frames[0].morphChannels = {raise};
         },
         [](Frame& key) { key.figures[1].segments[0].morphWeights[QStringLiteral("Raise")] = 0.5; },
         [&](const Frame& key) {
             // Lifted by 5 in the clip, at the clip's own size: (0, -5) + (200, 150).
             EXPECT_NEAR(newFigure(key, 1).location.x(), 200.0, 1e-9);
             EXPECT_NEAR(newFigure(key, 1).location.y(), 145.0, 1e-9);
         }},
        {"an instance looking aside",
         {0, 100},
         [](Group& clip) { clip.lookTargets = {1}; },
         [](Frame& key) { key.figures[1].segments[0].lookOffset = QPointF(5, 0); },
         [&](const Frame& key) {
             // The look target, bone 1 of each figure, reaches 5 further right: (0, 20) + (5, 0).
             const Segment& bone = newFigure(key, 1).segments.at(0);
             EXPECT_NEAR(bone.location.x(), 5.0, 1e-9);
             EXPECT_NEAR(bone.location.y(), 20.0, 1e-9);
         }},
        {"what hung on the holder that goes",
         {0, 100},
         [](Group&) {},
         [](Frame& key) {
             key.figures[0].attachedFigure = 60; // on the holder's root
             key.figures[0].attachedSegment = -1;
             key.figures[2].attachedFigure = 60; // on the clip segment's tip
             key.figures[2].attachedSegment = 1;
         },
         [&](const Frame& key) {
             EXPECT_EQ(key.figures[0].attachedFigure, -1);
             EXPECT_EQ(key.figures[0].attachedSegment, -1);
             EXPECT_EQ(key.figures[0].location, QPointF(0, 0)) << "it stays where it is";
             EXPECT_EQ(key.figures[4].attachedFigure, -1);
             EXPECT_EQ(key.figures[4].attachedSegment, -1);
         }},
        {"what hung on the clip segment of a holder that stays",
         {0, 100},
         [](Group&) {},
         [](Frame& key) {
             Segment other = key.figures[1].segments[0];
             other.id = 2;
             other.segGroupId = -1;
             key.figures[1].segments.push_back(other);
             key.figures[0].attachedFigure = 60;
             key.figures[0].attachedSegment = 2;
             key.figures[2].attachedFigure = 60;
             key.figures[2].attachedSegment = 1;
         },
         [&](const Frame& key) {
             ASSERT_EQ(key.figures.size(), 6u);
             EXPECT_EQ(key.figures[1].id, 60);
             EXPECT_EQ(key.figures[0].attachedFigure, 60) << "its other segment is still there";
             EXPECT_EQ(key.figures[0].attachedSegment, 2);
             EXPECT_EQ(key.figures[5].attachedFigure, -1);
             EXPECT_EQ(key.figures[5].attachedSegment, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group clip = splitClipOf();
        c.clip(clip);
        place(c.bone, clip);
        instance().imageStartPoint = QPointF(0.5, 0);
        instance().imageEndPoint = QPointF(0.5, 1);
        c.scene(d.layers[0].frames.at(0));
        d.clearMorphCache();
        const Frame before = key();
        d.splitClipCommand(false);
        ASSERT_TRUE(messages.shown.empty()) << qPrintable(messages.texts()[0]);
        ASSERT_GE(key().figures.size(), 5u);
        c.expect(key());
        Undo::instance().undoIt();
        ASSERT_EQ(key().figures.size(), before.figures.size());
        for (std::size_t i = 0; i < before.figures.size(); ++i) {
            EXPECT_EQ(key().figures[i].id, before.figures[i].id);
            EXPECT_EQ(key().figures[i].attachedFigure, before.figures[i].attachedFigure);
        }
    }
}

TEST_F(ClipSplitFixture, RefusalsSpeakOnlyForMultiFrameClipsAndLostFidelity)
{
    const QString single = QStringLiteral("Only clips with a single frame can be split. Use Edit "
                                          "Clip for multi-frame clips.");
    const QString fidelity = QStringLiteral(
        "This clip can't be split with exact visual fidelity because it has been bent, tapered, "
        "or has a non-default thickness factor. Reset those on the clip's segment first, then "
        "split.");
    Group twoLayers = splitClipOf();
    twoLayers.layers.push_back(twoLayers.layers[0]);
    struct Case
    {
        const char* name;
        Group clip;
        std::function<void(Segment&)> change;
        QString message; // empty: the split goes through
    } cases[] = {
        {"two frames", splitClipOf(2), [](Segment&) {}, single},
        {"two layers", twoLayers, [](Segment&) {}, single},
        {"thickness 1.0000005", splitClipOf(), [](Segment& s) { s.thickness = 1.0000005; }, {}},
        {"thickness 1.00001", splitClipOf(), [](Segment& s) { s.thickness = 1.00001; }, fidelity},
        {"taper", splitClipOf(), [](Segment& s) { s.taperMiddle = 0.5; }, fidelity},
        {"bendy", splitClipOf(), [](Segment& s) { s.bendy = true; }, fidelity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        place({0, 100}, c.clip);
        Segment& s = instance();
        s.thickness = 1.0;
        c.change(s);
        const int undos = undoCount();
        d.splitClipCommand(false);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(key().figures.size(), 5u);
        } else {
            ASSERT_EQ(messages.texts().size(), 1u);
            EXPECT_EQ(messages.texts()[0], c.message);
            EXPECT_EQ(key().figures.size(), 3u);
            EXPECT_EQ(undoCount(), undos);
        }
    }
}

TEST_F(ClipSplitFixture, AHolderWithOtherSegmentsStaysAndAnEmptyPoseDoesNothing)
{
    place({0, 100});
    Figure& holder = d.layers[0].frames.at(0).figures[1];
    Segment extra = holder.segments[0];
    extra.id = 2;
    extra.segGroupId = -1;
    holder.segments.push_back(extra);
    d.splitClipCommand(false);
    ASSERT_EQ(key().figures.size(), 6u);
    EXPECT_EQ(key().figures[1].id, 60);
    EXPECT_EQ(key().figures[1].segments.size(), 1u);
    EXPECT_EQ(key().figures[2].location, QPointF(200, 150));

    Group empty = splitClipOf();
    empty.layers[0].frames.at(0).figures.clear();
    place({0, 100}, empty);
    d.splitClipCommand(false);
    EXPECT_EQ(key().figures.size(), 3u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipSplitFixture, UndoAndRedoGiveTheKeyBeforeAndAfter)
{
    place({0, 100});
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.splitClipCommand(false);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    EXPECT_EQ(undoCount(), 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// A drawing in the clip comes out where the clip showed it: its ink, kept where it is drawn,
// goes through the same placement as the figure (the rows of FiguresLandWhereTheClipShowedThem).
TEST_F(ClipSplitFixture, ADrawingsInkLandsWhereTheClipShowedIt)
{
    struct Case
    {
        const char* name;
        QPointF bone;
        bool flippedH;
        QPointF p0, p3; // the ink's first and last points, drawn at (-10, -10) and (10, 10)
    } cases[] = {
        // p lands at p + (200, 150).
        {"down, same size", {0, 100}, false, {190, 140}, {210, 160}},
        // p lands at (300 + 2 p.y, 100 - 2 p.x).
        {"right, doubled", {200, 0}, false, {280, 120}, {320, 80}},
        // Mirrored about the bone: p lands at (200 - p.x, 150 + p.y).
        {"flipped across", {0, 100}, true, {210, 140}, {190, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group clip;
        clip.id = kSplitClip;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({vkchar::inkRectFigure(50, QRectF(-10, -10, 20, 20))});
        place(c.bone, clip);
        instance().flippedH = c.flippedH;
        d.splitClipCommand(false);
        ASSERT_TRUE(messages.shown.empty());
        ASSERT_EQ(key().figures.size(), 3u);
        const Figure& drawn = key().figures[1];
        ASSERT_FALSE(drawn.segments.empty());
        ASSERT_FALSE(drawn.segments[0].drawingStrokes.empty());
        const ThickCubic& curve = drawn.segments[0].drawingStrokes[0].curves[0];
        EXPECT_NEAR(curve.p0.x(), c.p0.x(), 1e-9);
        EXPECT_NEAR(curve.p0.y(), c.p0.y(), 1e-9);
        EXPECT_NEAR(curve.p3.x(), c.p3.x(), 1e-9);
        EXPECT_NEAR(curve.p3.y(), c.p3.y(), 1e-9);
    }
}
