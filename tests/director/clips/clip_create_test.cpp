// Making clips from figures and keys: what goes into the clip, where the instance stands, and
// what an undo gives back.
#include "director/frame_edit_fixture.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/character_scene.h"
#include "director/director_test_scene.h"
#include "director/recording_library_writer.h"
#include "model/group.h"
#include "model/interpolation_options.h"
#include "seams/recording_user_messages.h"

#include <functional>
#include <optional>

namespace {

using vktest::frameOf;

// An upright bone of thickness t and length L from p: its artwork box (one unit of margin around
// the round-ended paint) is (p.x - t/2 - 1, p.y - t/2 - 1, t + 2, L + t + 2).
Figure createBone(int id, const QPointF& at, double length = 20.0, double thickness = 2.0)
{
    Figure figure;
    figure.id = id;
    figure.thickness = 1.0;
    figure.location = at;
    Segment bone;
    bone.id = 1;
    bone.thickness = thickness;
    bone.location = QPointF(0.0, length);
    bone.setLengthAndAngle();
    figure.segments.push_back(bone);
    return figure;
}

std::vector<int> idsOf(const Frame& frame)
{
    return frame.getFigureIds();
}

} // namespace

struct ClipCreateFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();

    ClipCreateFixture()
    {
        d.layers.assign(1, Layer());
        d.groups.clear();
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
    }
    const Group& lastClip() const { return d.groups.back(); }
};

TEST_F(ClipCreateFixture, ConvertKeepsSelectionOrderAndPutsTheInstanceWhereTheFirstFigureWas)
{
    std::vector<Figure> figures;
    for (int id = 1; id <= 6; ++id)
        figures.push_back(createBone(id, {10.0 * id, 0.0}));
    d.layers[0].frames[0] = frameOf(figures);
    d.selectedFrames = {0};
    d.selectedFigures = {4, 2}; // A at index 3, B at index 1

    d.createGroupCommand(false);
    ASSERT_EQ(d.groups.size(), 1u);
    const Group& clip = lastClip();
    EXPECT_EQ(clip.name, QStringLiteral("Clip %1").arg(clip.id));
    ASSERT_EQ(clip.layers.size(), 1u);
    EXPECT_EQ(idsOf(clip.layers[0].frames.at(0)), (std::vector<int>{4, 2}));
    const Frame& key = d.layers[0].frames.at(0);
    ASSERT_EQ(key.figures.size(), 5u);
    const int instance = key.figures[3].id;
    EXPECT_EQ(idsOf(key), (std::vector<int>{1, 3, 5, instance, 6}));
    EXPECT_EQ(key.figures[3].segments[0].segGroupId, clip.id);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{instance});
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(ClipCreateFixture, TheClipIsCentredOnItsContentAndTheInstanceSpansIt)
{
    // Thickness 38 and length 60 from (200, 270): a box 40 wide and 100 high centred at
    // (200, 300).
    d.layers[0].frames[0] = frameOf({createBone(7, {200.0, 270.0}, 60.0, 38.0)});
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.createGroupCommand(false);

    const Group& clip = lastClip();
    EXPECT_DOUBLE_EQ(clip.x, 200.0);
    EXPECT_DOUBLE_EQ(clip.y, 300.0);
    EXPECT_DOUBLE_EQ(clip.length, 100.0);
    EXPECT_DOUBLE_EQ(clip.width, 40.0);
    EXPECT_EQ(clip.layers[0].frames.at(0).figures[0].location, QPointF(0.0, -30.0));
    const Figure& instance = d.layers[0].frames.at(0).figures[0];
    EXPECT_EQ(instance.location, QPointF(200.0, 250.0));
    ASSERT_EQ(instance.segments.size(), 1u);
    const Segment& shown = instance.segments[0];
    EXPECT_EQ(instance.location + shown.location, QPointF(200.0, 350.0));
    EXPECT_EQ(shown.imageStartPoint, clip.handleStart);
    EXPECT_EQ(shown.imageEndPoint, clip.handleEnd);
}

// A bucket fill (no outline) kept in its bone's own space: the bone runs from (100, 50) 160 to
// the right, the rest box is 20 x 80 with the spine down its middle, so the rest square
// (2, 10)-(12, 20) is painted over (120, 46)-(140, 66). With the unit of margin the clip's content
// box is (119, 45)-(141, 67).
TEST_F(ClipCreateFixture, AFillOnItsBoneIsClippedWhereItIsPainted)
{
    Figure figure;
    figure.id = 5;
    figure.location = QPointF(100.0, 50.0);
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(160.0, 0.0);
    bone.setLengthAndAngle();
    bone.inkLocalSpace = true;
    bone.inkRestBounds = QRectF(0.0, 0.0, 20.0, 80.0);
    bone.imageStartPoint = QPointF(0.5, 0.0);
    bone.imageEndPoint = QPointF(0.5, 1.0);
    DrawingStroke fill = vktest::filledInkRect(QRectF(2.0, 10.0, 10.0, 10.0), Qt::red);
    fill.hasThickness = true;
    fill.thickness = 0.0;
    bone.drawingStrokes.push_back(fill);
    figure.segments.push_back(bone);
    d.layers[0].frames[0] = frameOf({figure});
    d.selectedFrames = {0};
    d.selectedFigures = {5};
    d.createGroupCommand(false);

    ASSERT_EQ(d.groups.size(), 1u);
    const Group& clip = lastClip();
    EXPECT_NEAR(clip.x, 130.0, 1e-6);
    EXPECT_NEAR(clip.y, 56.0, 1e-6);
    EXPECT_NEAR(clip.length, 22.0, 1e-6);
    EXPECT_NEAR(clip.width, 22.0, 1e-6);
}

// A rubber arm: the upper arm rises 100 from (10, 100), the forearm runs 20 to the right to
// (30, 0) and holds a thin line of bone-space ink along its rest axis, from the start handle
// (0, 10) to the end handle (100, 10). The limb bends that ink along its whole centre line, from
// (10, 100) to (30, 0), and the clip takes it there: each bent sample stands for a square of half
// side 0.5 (the least), and the unit of margin follows. So the content reaches 1.5 below the
// limb's start and right of its end. (Placed straight on the forearm, the ink would lie at
// y = 0; unbent, it would stay where it is stored, from (0, 10) to (100, 10).)
TEST_F(ClipCreateFixture, InkBentByARubberLimbIsClippedAlongTheLimb)
{
    Figure arm;
    arm.id = 5;
    arm.location = QPointF(10.0, 100.0);
    Segment upper;
    upper.id = 1;
    upper.rubber = true;
    upper.location = QPointF(0.0, -100.0);
    upper.setLengthAndAngle();
    arm.segments.push_back(upper);
    Segment fore;
    fore.id = 2;
    fore.parent = 1;
    fore.location = QPointF(20.0, 0.0);
    fore.setLengthAndAngle();
    fore.inkLocalSpace = true;
    fore.inkRestBounds = QRectF(0.0, 0.0, 100.0, 20.0);
    fore.imageStartPoint = QPointF(0.0, 0.5);
    fore.imageEndPoint = QPointF(1.0, 0.5);
    DrawingStroke line = vktest::strokeAt({0.0, 10.0}, 100.0, QStringLiteral("line"));
    line.hasThickness = true;
    line.thickness = 0.1;
    fore.drawingStrokes.push_back(line);
    arm.segments.push_back(fore);
    d.layers[0].frames[0] = frameOf({arm});
    d.selectedFrames = {0};
    d.selectedFigures = {5};
    d.createGroupCommand(false);

    ASSERT_EQ(d.groups.size(), 1u);
    const Group& clip = lastClip();
    // The limb is far taller than wide, so the clip's side is the content's height.
    EXPECT_NEAR(clip.x + clip.width / 2.0, 31.5, 1e-6) << "right";
    EXPECT_NEAR(clip.y + clip.length / 2.0, 101.5, 1e-6) << "bottom";
    EXPECT_GT(clip.length, 100.0);
}

TEST_F(ClipCreateFixture, AKeyWithFourInBetweensGivesFiveClipKeys)
{
    d.layers[0].frames[0] = frameOf({createBone(7, {0.0, 0.0})}, 1); // linear
    d.layers[0].frames[5] = frameOf({createBone(7, {50.0, 0.0})}, 1);
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.createGroupCommand(false);

    const auto& keys = lastClip().layers[0].frames;
    ASSERT_EQ(keys.size(), 5u);
    const double x0 = keys.at(0).figures[0].location.x();
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(keys.at(k).figures[0].location.x() - x0, 10.0 * k, 1e-9) << k;
}

// Keys 0 (x 0) and 5 (x 50), Linear, of a figure showing clip 9, with a clip-change diamond at 2:
// Convert to Clip on key 0 holds its whole span, key 0 and the four frames up to key 5 at
// x 10, 20, 30, 40, as the scene plays them; the diamond ends no span.
TEST_F(ClipCreateFixture, ConvertingAKeyTakesItsWholeSpanPastADiamond)
{
    Group nested;
    nested.id = 9;
    nested.layers.assign(1, Layer());
    nested.layers[0].frames[0] = frameOf({createBone(30, {0, 0})});
    d.groups = {nested};
    for (int key : {0, 5}) {
        Figure figure = createBone(1, {key * 10.0, 0});
        figure.segments[0].segGroupId = 9;
        d.layers[0].frames[key] = frameOf({figure}, InterpolationOptions::Linear);
    }
    d.setPlayheadAt(2, true, false);
    d.setLookOffsetAtPlayhead(0, 1, 1, QPointF(3.0, 4.0));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 2));
    d.setPlayheadAt(0, true, false);
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.createGroupCommand(false);

    ASSERT_EQ(d.groups.size(), 2u);
    const Group& clip = lastClip();
    const auto& keys = clip.layers.at(0).frames;
    ASSERT_EQ(keys.size(), 5u);
    for (int k = 0; k <= 4; ++k) {
        ASSERT_EQ(keys.count(k), 1u) << k;
        ASSERT_EQ(idsOf(keys.at(k)), std::vector<int>{1}) << k;
        EXPECT_NEAR(keys.at(k).figures[0].location.x() + clip.x, 10.0 * k, 1e-9) << k;
    }
}

TEST_F(ClipCreateFixture, UndoBringsTheFiguresBackAndKeepsTheClip)
{
    d.layers[0].frames[0] = frameOf({createBone(1, {0, 0}), createBone(2, {30, 0})});
    d.layers[0].frames[4] = frameOf({createBone(1, {0, 10}), createBone(2, {30, 10})});
    d.selectedFrames = {0, 4};
    d.selectedFigures = {2};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.createGroupCommand(false);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    const Group made = lastClip();
    EXPECT_EQ(made.layers[0].frames.size(), 5u); // key 0, its three in-betweens, key 4

    Undo::instance().undoIt();
    EXPECT_EQ(idsOf(d.layers[0].frames.at(0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(idsOf(d.layers[0].frames.at(4)), (std::vector<int>{1, 2}));
    ASSERT_EQ(d.groups.size(), 1u) << "the clip stays";
    // Apart from the clip that stays, the scene is as before.
    const std::vector<Group> kept = d.groups;
    d.groups.clear();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    d.groups = kept;
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(ClipCreateFixture, NothingCollectedOrACycleGivesTheMessageAndChangesNothing)
{
    d.layers[0].frames[0] = frameOf({createBone(1, {0, 0})});
    d.selectedFrames = {0};
    d.selectedFigures = {99};
    d.createGroupCommand(false);
    EXPECT_TRUE(d.groups.empty());
    ASSERT_EQ(messages.texts().size(), 1u);
    // Nothing to take is not a cycle: the message says what is missing.
    EXPECT_EQ(messages.texts()[0], QStringLiteral("There is nothing to make a clip of: the "
                                                  "selected figures are not on the selected "
                                                  "frames."));

    // While clip 3 is edited, a figure showing clip 3 can't go into a new clip.
    Group three;
    three.id = 3;
    three.layers.assign(1, Layer());
    three.layers[0].frames[0] = Frame();
    d.groups = {three};
    d.beginEditMovieClipGroup(3, -1);
    Figure shows = createBone(5, {0, 0});
    shows.segments[0].segGroupId = 3;
    d.layers[0].frames.at(0).figures.push_back(shows);
    d.selectedFrames = {0};
    d.selectedFigures = {5};
    const std::vector<Layer> stage = d.layers;
    d.createGroupCommand(false);
    EXPECT_EQ(d.groups.size(), 1u);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1],
              QStringLiteral("A clip can't contain itself or one of its ancestors."));
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
}

TEST_F(ClipCreateFixture, SaveAllFramesTakesEveryKeyNotTheKeyCount)
{
    // Keys 0, 5 and 10: a list of key counts (0, 1, 2) would find only key 0. The item is built
    // from all three; the scene is left as it is.
    for (int key : {0, 5, 10})
        d.layers[0].frames[key] = frameOf({createBone(100 + key, {double(key), 0})});
    vktest::RecordingLibraryWriter library;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.allFrameMovieClip(false);
    EXPECT_TRUE(messages.shown.empty()) << "content was found in the keys";
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), 0);

    // The item: one frame with the clip's instance, and the clip, whose frames show the figures
    // of the three keys in key order (a key's in-betweens show its figure again).
    ASSERT_EQ(library.items.size(), 1u);
    const vktest::RecordingLibraryWriter::Item& item = library.items[0];
    ASSERT_EQ(item.clips.size(), 1u);
    const Group& clip = item.clips[0];
    ASSERT_EQ(clip.layers.size(), 1u);
    std::vector<int> shown;
    for (const auto& entry : clip.layers[0].frames)
        for (int id : entry.second.getFigureIds())
            if (shown.empty() || shown.back() != id)
                shown.push_back(id);
    EXPECT_EQ(shown, (std::vector<int>{100, 105, 110}));
    ASSERT_EQ(item.frames.size(), 1u);
    ASSERT_EQ(item.frames[0].figures.size(), 1u);
    ASSERT_EQ(item.frames[0].figures[0].segments.size(), 1u);
    EXPECT_EQ(item.frames[0].figures[0].segments[0].segGroupId, clip.id);
    EXPECT_TRUE(item.first);
    EXPECT_FALSE(item.overwrite);

    d.layers[0].frames.clear();
    d.allFrameMovieClip(false);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(library.items.size(), 1u) << "nothing was collected, nothing is saved";
}

// Layer 0 (active) keys 0 and 4, layer 1 keys 0, 2 and 4, every key tweening linearly: figure 1
// runs from x 0 to x 40 on layer 0, figure 2 from x 0 to 20 and back on layer 1. A clip of frames
// holds, for each frame it takes, both layers as the canvas shows them there.
TEST_F(ClipCreateFixture, AClipOfFramesHoldsEveryLayerAsShownWhenLayersKeyApart)
{
    d.layers.assign(2, Layer());
    const int linear = InterpolationOptions::Linear;
    d.layers[0].frames[0] = frameOf({createBone(1, {0, 0})}, linear);
    d.layers[0].frames[4] = frameOf({createBone(1, {40, 0})}, linear);
    d.layers[1].frames[0] = frameOf({createBone(2, {0, 100})}, linear);
    d.layers[1].frames[2] = frameOf({createBone(2, {20, 100})}, linear);
    d.layers[1].frames[4] = frameOf({createBone(2, {0, 100})}, linear);
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);

    // Layer 0 at frame f: 40 * f / 4. Layer 1: 20 * f / 2 up to key 2, then back down.
    const std::vector<std::pair<double, double>> played = {
        {0, 0}, {10, 10}, {20, 20}, {30, 10}, {40, 0}};
    struct Case
    {
        const char* command;
        std::function<void()> run;
        std::size_t frames; // the first frames of `played` the clip holds
    };
    const std::vector<Case> cases = {
        {"Save All Frames as a Clip", [this] { d.allFrameMovieClip(false); }, 5},
        // Key 0 of the active layer with the three in-betweens of its span.
        {"Create Clip from Selected Frames",
         [this] {
             d.selectedFrames = {0};
             d.frameRangeMovieClip(false);
         },
         4},
    };
    for (const Case& c : cases) {
        vktest::RecordingLibraryWriter library;
        c.run();
        EXPECT_TRUE(messages.shown.empty()) << c.command;
        ASSERT_EQ(library.items.size(), 1u) << c.command;
        ASSERT_EQ(library.items[0].clips.size(), 1u) << c.command;
        const Group& clip = library.items[0].clips[0];
        const auto& frames = clip.layers.at(0).frames;
        ASSERT_EQ(frames.size(), c.frames) << c.command;
        // Clip space is the scene moved by the clip's origin.
        const QPointF origin(clip.x, clip.y);
        for (std::size_t f = 0; f < c.frames; ++f) {
            const Frame& frame = frames.at(int(f));
            ASSERT_EQ(idsOf(frame), (std::vector<int>{1, 2})) << c.command << " frame " << f;
            const QPointF first = frame.figures[0].location + origin;
            const QPointF second = frame.figures[1].location + origin;
            EXPECT_NEAR(first.x(), played[f].first, 1e-9) << c.command << " frame " << f;
            EXPECT_NEAR(first.y(), 0.0, 1e-9) << c.command << " frame " << f;
            EXPECT_NEAR(second.x(), played[f].second, 1e-9) << c.command << " frame " << f;
            EXPECT_NEAR(second.y(), 100.0, 1e-9) << c.command << " frame " << f;
        }
    }
}

// Keys 0 (x 0) and 4 (x 40), Linear, of a figure whose bone shows clip 9, with a clip-change
// diamond at 2 that sets its look to (3, 4). Save All Frames as a Clip holds all five frames, a
// clip of key 0's frames the four of its span; the diamond's frame shows the in-between there
// (x 20) with the look it set, frame 1 a third of the way to it (1, 4/3), frame 3 a third of the
// way back from it (2, 8/3): Linear spreads the offsets over the distance plus one.
TEST_F(ClipCreateFixture, AClipOfFramesShowsADiamondsFrameAsItPlays)
{
    Group nested;
    nested.id = 9;
    nested.layers.assign(1, Layer());
    nested.layers[0].frames[0] = frameOf({createBone(30, {0, 0})});
    d.groups = {nested};
    const int linear = InterpolationOptions::Linear;
    for (int key : {0, 4}) {
        Figure figure = createBone(1, {key * 10.0, 0});
        figure.segments[0].segGroupId = 9;
        d.layers[0].frames[key] = frameOf({figure}, linear);
    }
    d.setPlayheadAt(2, true, false);
    d.setLookOffsetAtPlayhead(0, 1, 1, QPointF(3.0, 4.0));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 2));
    d.setPlayheadAt(0, true, false);

    const struct
    {
        const char* command;
        std::function<void()> run;
        int frames;
    } cases[] = {
        {"Save All Frames as a Clip", [this] { d.allFrameMovieClip(false); }, 5},
        // Key 0 with its span's in-betweens: the diamond at 2 ends no span.
        {"Create Clip from Selected Frames",
         [this] {
             d.selectedFrames = {0};
             d.frameRangeMovieClip(false);
         },
         4},
    };
    const QPointF looks[] = {{0, 0}, {1, 4.0 / 3.0}, {3, 4}, {2, 8.0 / 3.0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        vktest::RecordingLibraryWriter library;
        c.run();
        ASSERT_EQ(library.items.size(), 1u);
        const Group& clip = library.items[0].clips.at(0);
        const auto& frames = clip.layers.at(0).frames;
        ASSERT_EQ(int(frames.size()), c.frames);
        for (int f = 0; f < c.frames; ++f) {
            SCOPED_TRACE(f);
            const Frame& frame = frames.at(f);
            ASSERT_EQ(idsOf(frame), std::vector<int>{1});
            EXPECT_NEAR(frame.figures[0].location.x() + clip.x, 10.0 * f, 1e-9);
            const QPointF look = frame.figures[0].segments[0].lookOffset;
            EXPECT_NEAR(look.x(), looks[f].x(), 1e-9);
            EXPECT_NEAR(look.y(), looks[f].y(), 1e-9);
        }
    }
}

// The saved item holds every clip the frames show, the clips those clips show, and the image
// groups and images any of them use: a copy placed in another scene then finds them all.
TEST_F(ClipCreateFixture, SavedFramesCarryTheirNestedClipsAndTheirImages)
{
    Image picture;
    picture.ImageId = 11;
    d.images = {picture};
    ImageGroup pictures;
    pictures.GroupId = 3;
    pictures.ImageIds = {11};
    d.imageGroups = {pictures};
    // Clip 8 shows the picture; clip 7 shows clip 8; the key shows clip 7.
    Figure pictured = createBone(40, {0, 0});
    pictured.segments[0].imageGroupId = 3;
    Group inner;
    inner.id = 8;
    inner.layers.assign(1, Layer());
    inner.layers[0].frames[0] = frameOf({pictured});
    Figure showsInner = createBone(41, {0, 0});
    showsInner.segments[0].segGroupId = 8;
    Group outer;
    outer.id = 7;
    outer.layers.assign(1, Layer());
    outer.layers[0].frames[0] = frameOf({showsInner});
    d.groups = {outer, inner};
    Figure showsOuter = createBone(42, {5, 5});
    showsOuter.segments[0].segGroupId = 7;
    d.layers[0].frames[0] = frameOf({showsOuter});

    vktest::RecordingLibraryWriter library;
    d.allFrameMovieClip(false);
    ASSERT_EQ(library.items.size(), 1u);
    const vktest::RecordingLibraryWriter::Item& item = library.items[0];
    std::vector<int> clipIds;
    for (const Group& clip : item.clips)
        clipIds.push_back(clip.id);
    ASSERT_EQ(clipIds.size(), 3u) << "the new clip, the clip it shows and the clip that one shows";
    EXPECT_EQ(std::vector<int>(clipIds.begin() + 1, clipIds.end()), (std::vector<int>{7, 8}));
    ASSERT_EQ(item.imageGroups.size(), 1u);
    EXPECT_EQ(item.imageGroups[0].GroupId, 3);
    ASSERT_EQ(item.images.size(), 1u);
    EXPECT_EQ(item.images[0].ImageId, 11);
}

// A save of the frames that did not write the file says why; a cancelled name prompt says
// nothing. Without a writer of its own the program says that it cannot save items yet.
TEST_F(ClipCreateFixture, AClipThatIsNotSavedToTheLibraryIsToldUnlessCancelled)
{
    using Outcome = LibraryItemSaveResult::Outcome;
    d.layers[0].frames[0] = frameOf({createBone(1, {0, 0})});
    const struct
    {
        const char* what;
        bool installed;
        Outcome outcome;
        QString text; // empty: nothing is shown
    } cases[] = {
        {"written", true, Outcome::Saved, QString()},
        {"cancelled", true, Outcome::Cancelled, QString()},
        {"failed", true, Outcome::Failed,
         "The clip could not be saved to the library.\n\nThe disk is full."},
        {"no library panel", false, Outcome::Failed,
         "The clip could not be saved to the library.\n\nThe Library is not available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        std::optional<vktest::RecordingLibraryWriter> library;
        if (c.installed) {
            library.emplace();
            library->answer.outcome = c.outcome;
            library->answer.path = c.outcome == Outcome::Saved ? "/library/clip.vklib" : QString();
            library->answer.error = c.outcome == Outcome::Failed ? "The disk is full." : QString();
        }
        d.allFrameMovieClip(false);
        if (library) {
            EXPECT_EQ(library->items.size(), 1u);
        }
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, "Save Frames as a Clip");
        EXPECT_EQ(messages.shown[0].text, c.text);
    }
}

// A drawing whose bone lags behind its ink (as a project written before the ink was last changed
// may hold it): in the clip its bone runs where its handles on the ink say, as a re-sync of the
// drawing where it stood gives it. Moving ink and bone together into clip space does not change
// that vector.
TEST_F(ClipCreateFixture, ADrawingsBoneFollowsItsInkIntoTheClip)
{
    Figure drawn = vkchar::inkRectFigure(7, QRectF(0, 0, 20, 60), QPointF(10, 0));
    drawn.segments[0].imageStartPoint = QPointF(0.5, 0.0);
    drawn.segments[0].imageEndPoint = QPointF(1.0, 1.0);
    Figure synced = drawn;
    d.syncDrawingFigureSpineSegment(synced);
    const QPointF expected = synced.segments[0].location;
    ASSERT_GT(std::hypot(expected.x() - drawn.segments[0].location.x(),
                         expected.y() - drawn.segments[0].location.y()),
              1.0)
        << "the drawing's bone is already in step";
    d.layers[0].frames[0] = frameOf({drawn});
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.createGroupCommand(false);

    ASSERT_FALSE(d.groups.empty());
    const Figure& inClip = lastClip().layers[0].frames.at(0).figures[0];
    EXPECT_NEAR(inClip.segments[0].location.x(), expected.x(), 1e-6);
    EXPECT_NEAR(inClip.segments[0].location.y(), expected.y(), 1e-6);
}
