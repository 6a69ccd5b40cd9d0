// Editing a clip in place: opening, nesting, finishing with and without the changes, and what a
// save in between must not change.
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "geometry/figure_bounding_box.h"
#include "model/group.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QTemporaryDir>

namespace {

using vktest::frameOf;

// A bone figure of one segment, 20 long, pointing down from `at`.
Figure clipEditBone(int id, const QPointF& at, int clipId = -1)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 20.0);
    bone.setLengthAndAngle();
    bone.segGroupId = clipId;
    figure.segments.push_back(bone);
    return figure;
}

Group editClip(int id, std::vector<Layer> layers)
{
    Group clip;
    clip.id = id;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers = std::move(layers);
    return clip;
}

Layer layerWithKeys(std::initializer_list<std::pair<int, std::vector<Figure>>> keys)
{
    Layer layer;
    for (const auto& [key, figures] : keys)
        layer.frames[key] = frameOf(figures);
    return layer;
}

constexpr int kOuter = 1; // clip A
constexpr int kInner = 2; // clip B, shown inside A

} // namespace

struct ClipEditFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();

    ClipEditFixture()
    {
        // The scene: layer 1 shows A at key 10 through figure 100.
        d.layers = {layerWithKeys({{0, {}}, {10, {}}}),
                    layerWithKeys({{0, {}}, {10, {clipEditBone(100, {0, 0}, kOuter)}}})};
        // A has two layers; its second shows B at key 3 through figure 201.
        d.groups = {editClip(kOuter, {layerWithKeys({{0, {clipEditBone(200, {0, -40})}}}),
                                      layerWithKeys(
                                          {{0, {}}, {3, {clipEditBone(201, {0, -10}, kInner)}}})}),
                    editClip(kInner, {layerWithKeys({{0, {clipEditBone(300, {0, -30})}}})})};
        d.activeLayer = 1;
        d.setPlayheadAt(10, true, false);
        rig.viewer.width = 1280;
        rig.viewer.height = 720;
        d.filePath = QStringLiteral("/projects/scene.vkproj");
        d.sceneModified = false;
    }

    const Group& clip(int id) const
    {
        return d.groups[static_cast<std::size_t>(d.getGroupPosition(id))];
    }
    int figureCount(const Group& g, int layer, int key) const
    {
        return static_cast<int>(
            g.layers[static_cast<std::size_t>(layer)].frames.at(key).figures.size());
    }
    void selectInstance(int figureId)
    {
        d.selectedFigures = {figureId};
        d.selectedSegment = 1;
    }
};

TEST_F(ClipEditFixture, NestedEditsWriteEachClipAndReturnToWhereEachLevelStood)
{
    selectInstance(100);
    d.editGroupCommand(false);
    ASSERT_TRUE(d.editingClip);
    EXPECT_EQ(d.editedClipGroupId, kOuter);
    EXPECT_EQ(d.clipEditContextFigureId, 100);
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(rig.viewer.width, 1920);
    EXPECT_EQ(rig.viewer.height, 1080);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(rig.mainWindow.calls.contains(
        QStringLiteral("wait:Preparing to Edit Movie. Please wait.")));
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("showSounds:0")));

    // Inside A: layer 1 at key 3 shows B.
    d.activeLayer = 1;
    d.setPlayheadAt(3, true, false);
    selectInstance(201);
    d.editGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kInner);
    ASSERT_EQ(d.clipEditStack.size(), 2u);
    d.layers[0].frames.at(0).figures.push_back(clipEditBone(301, {10, -30}));

    d.finalizeEditGroupCommand(false);
    EXPECT_EQ(figureCount(clip(kInner), 0, 0), 2);
    EXPECT_EQ(d.editedClipGroupId, kOuter);
    EXPECT_TRUE(d.editingClip);
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(undoCount(), 0);

    d.layers[0].frames.at(0).figures.push_back(clipEditBone(202, {10, -40}));
    d.finalizeEditGroupCommand(false);
    EXPECT_FALSE(d.editingClip);
    EXPECT_EQ(d.editedClipGroupId, -1);
    EXPECT_TRUE(d.clipEditStack.empty());
    EXPECT_EQ(figureCount(clip(kOuter), 0, 0), 2);
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(d.playhead, 10);
    EXPECT_EQ(rig.viewer.width, 1280);
    EXPECT_EQ(rig.viewer.height, 720);
    EXPECT_EQ(d.layers[1].frames.at(10).figures[0].id, 100);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{100});
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("showSounds:1")));
}

// Behind A the canvas shows the scene (layer 1 at key 10, where figure 100 shows A); behind B,
// inside A, it shows A. Back in A, whichever way B ends, the scene is behind it again.
TEST_F(ClipEditFixture, ReturningFromANestedEditShowsTheSceneBehindTheClipAgain)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "B done" : "B cancelled");
        selectInstance(100);
        d.editGroupCommand(false);
        ASSERT_EQ(d.editedClipGroupId, kOuter);
        d.activeLayer = 1;
        d.setPlayheadAt(3, true, false);
        selectInstance(201);
        d.editGroupCommand(false);
        ASSERT_EQ(d.editedClipGroupId, kInner);
        EXPECT_EQ(d.clipEditContextFigureId, 201);

        rig.viewer.calls.clear();
        if (keep)
            d.finalizeEditGroupCommand(false);
        else
            d.cancelEditGroupCommand(false);
        ASSERT_EQ(d.editedClipGroupId, kOuter);

        ASSERT_EQ(d.clipEditContextLayers.size(), 2u);
        EXPECT_EQ(d.clipEditContextLayers[1].frames.count(10), 1u);
        EXPECT_EQ(d.clipEditContextLayers[1].frames.count(3), 0u);
        EXPECT_EQ(d.clipEditContextLayer, 1);
        EXPECT_EQ(d.clipEditContextFrame, 10);
        EXPECT_EQ(d.clipEditContextFigureId, 100);
        EXPECT_TRUE(rig.viewer.calls.contains(QStringLiteral("invalidateClipEditContext")));

        d.finalizeEditGroupCommand(false);
        ASSERT_FALSE(d.editingClip);
    }
}

// B's drawing is dragged far out of its square, so Done re-centres B on it and B's instance in A
// is remapped to keep showing it where it was drawn. Cancelling A afterwards drops A's own
// changes (there are none) but must keep that remapping, or B jumps in every instance of A.
TEST_F(ClipEditFixture, CancellingTheEnclosingEditKeepsANestedRebase)
{
    selectInstance(100);
    d.editGroupCommand(false);
    d.activeLayer = 1;
    d.setPlayheadAt(3, true, false);
    selectInstance(201);
    d.editGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kInner);
    Figure& drawn = d.layers[0].frames.at(0).figures[0];
    drawn.location = QPointF(200.0, -30.0);
    const QRectF box =
        Utilities::instance().getBoundingBox(drawn, Utilities::Artwork).rect;
    d.finalizeEditGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kOuter);
    ASSERT_NEAR(clip(kInner).x, box.center().x(), 1e-9);

    d.cancelEditGroupCommand(false);
    ASSERT_FALSE(d.editingClip);
    // A handle h names the point (h - 0.5) * 100 of B's old square; the content moved by -c and
    // the square's side became the larger side of the drawing's box.
    const double after = std::max(box.width(), box.height());
    const auto remapped = [&](const QPointF& h) {
        return QPointF(((h.x() - 0.5) * 100.0 - box.center().x()) / after + 0.5,
                       ((h.y() - 0.5) * 100.0 - box.center().y()) / after + 0.5);
    };
    const Segment& instance = clip(kOuter).layers[1].frames.at(3).figures[0].segments[0];
    ASSERT_EQ(instance.segGroupId, kInner);
    for (const auto& [shown, handle] :
         {std::pair{instance.imageStartPoint, QPointF(0.5, 0.0)},
          std::pair{instance.imageEndPoint, QPointF(0.5, 1.0)}}) {
        EXPECT_NEAR(shown.x(), remapped(handle).x(), 1e-9);
        EXPECT_NEAR(shown.y(), remapped(handle).y(), 1e-9);
    }
}

TEST_F(ClipEditFixture, CancelBringsBackLayersLinksAndLookTargetsWithoutMarkingTheScene)
{
    Group& b = d.groups[1];
    b.morphLinks = {MorphLink{QStringLiteral("smile"), 300, 1, QStringLiteral("grin")}};
    b.lookTargets = {1};
    const std::vector<MorphLink> links = b.morphLinks;
    d.beginEditMovieClipGroup(kInner, -1);
    d.layers[0].frames.at(0).figures.push_back(clipEditBone(301, {10, -30}));
    d.groups[1].morphLinks.clear();
    d.groups[1].lookTargets.clear();

    d.cancelEditGroupCommand(false);
    EXPECT_FALSE(d.editingClip);
    EXPECT_EQ(figureCount(clip(kInner), 0, 0), 1);
    EXPECT_EQ(clip(kInner).morphLinks, links);
    EXPECT_EQ(clip(kInner).lookTargets, std::vector<int>{1});
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(ClipEditFixture, CancelAfterASaveStillDropsTheEditsTheSaveWroteIntoTheClip)
{
    d.beginEditMovieClipGroup(kInner, -1);
    d.layers[0].frames.at(0).figures.push_back(clipEditBone(301, {10, -30}));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    d.saveProjectTo(folder.filePath(QStringLiteral("during.vkproj")));
    ASSERT_EQ(figureCount(clip(kInner), 0, 0), 2) << "the save writes the stage into the clip";

    d.cancelEditGroupCommand(false);
    EXPECT_EQ(figureCount(clip(kInner), 0, 0), 1);
    // The file holds the edits that were dropped: the scene differs from it now.
    EXPECT_TRUE(d.sceneModified);
}

// B's drawing moves from x 0 at key 0 to x 40 at key 4, Linear: frame 2 of B shows it at x 20.
// A save during B's edit writes the stage into B, its key 4 now at x 80: frame 2 of B then shows
// the drawing halfway there, at x 40, as the scene's instances draw it behind the edit.
TEST_F(ClipEditFixture, ASaveDuringTheEditShowsTheClipsInBetweensAsWritten)
{
    {
        Group& inner = d.groups[static_cast<std::size_t>(d.getGroupPosition(kInner))];
        inner.layers[0].frames[0] =
            frameOf({clipEditBone(300, {0, -30})}, InterpolationOptions::Linear);
        inner.layers[0].frames[4] =
            frameOf({clipEditBone(300, {40, -30})}, InterpolationOptions::Linear);
    }
    const auto shownAtFrameTwo = [this] {
        const Frame shown = d.resolveGroupFrame(kInner, 2, MorphWeightMap{});
        const Figure* figure = shown.findFigure(300);
        return figure ? figure->location.x() : -1.0;
    };
    ASSERT_NEAR(shownAtFrameTwo(), 20.0, 1e-9);

    d.beginEditMovieClipGroup(kInner, -1);
    ASSERT_TRUE(d.editingClip);
    d.layers[0].frames.at(4).figures.at(0).location = QPointF(80, -30);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(d.saveProjectTo(folder.filePath(QStringLiteral("during.vkproj"))));
    ASSERT_EQ(clip(kInner).layers[0].frames.at(4).figures.at(0).location, QPointF(80, -30));
    EXPECT_NEAR(shownAtFrameTwo(), 40.0, 1e-9);
}

// The scene shows B directly as well, through figure 101 on layer 0. Inside A, B is opened and
// its drawing dragged far outside its square: Done re-centres B. Back in A, the dimmed scene
// behind it holds figure 101 with the same handle points as the scene itself.
TEST_F(ClipEditFixture, TheSceneBehindAnEnclosingEditFollowsANestedRebase)
{
    d.layers[0].frames.at(10).figures.push_back(clipEditBone(101, {50, 0}, kInner));
    selectInstance(100);
    d.editGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kOuter);
    d.activeLayer = 1;
    d.setPlayheadAt(3, true, false);
    selectInstance(201);
    d.editGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kInner);
    d.layers[0].frames.at(0).figures.at(0).location = QPointF(400, 300);
    d.finalizeEditGroupCommand(false);
    ASSERT_EQ(d.editedClipGroupId, kOuter);

    const auto instanceIn = [](const std::vector<Layer>& layers) -> const Segment* {
        if (layers.empty() || !layers[0].frames.count(10))
            return nullptr;
        const Figure* figure = layers[0].frames.at(10).findFigure(101);
        return figure && !figure->segments.empty() ? &figure->segments[0] : nullptr;
    };
    const Segment* scene = instanceIn(d.stashedSceneLayers);
    const Segment* context = instanceIn(d.clipEditContextLayers);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(scene->imageStartPoint, clipEditBone(101, {50, 0}, kInner).segments[0].imageStartPoint)
        << "B was not re-centred";
    EXPECT_EQ(context->imageStartPoint, scene->imageStartPoint);
    EXPECT_EQ(context->imageEndPoint, scene->imageEndPoint);
}

TEST_F(ClipEditFixture, DoneKeepsAPathChosenWithSaveAsDuringTheEdit)
{
    d.beginEditMovieClipGroup(kInner, -1);
    d.filePath = QStringLiteral("/projects/renamed.vkproj");
    d.finalizeEditGroupCommand(false);
    EXPECT_EQ(d.filePath, QStringLiteral("/projects/renamed.vkproj"));
}

TEST_F(ClipEditFixture, NewClipCancelledOrLeftEmptyIsRemovedAndAddsNoFigure)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "done");
        d.activeLayer = 1;
        d.setPlayheadAt(10, true, false);
        const std::size_t clips = d.groups.size();
        d.createBlankClipCommand(false);
        ASSERT_TRUE(d.editingClip);
        EXPECT_EQ(d.groups.size(), clips + 1);
        EXPECT_TRUE(d.pendingClipCreate.addFigure);
        d.finalizeEditGroup(cancel);
        EXPECT_FALSE(d.editingClip);
        EXPECT_EQ(d.groups.size(), clips);
        EXPECT_EQ(d.layers[1].frames.at(10).figures.size(), 1u);
    }
}

TEST_F(ClipEditFixture, NewClipWithContentAddsAFigureShowingIt)
{
    d.createBlankClipCommand(false);
    const int id = d.editedClipGroupId;
    d.layers[0].frames.at(0).figures.push_back(clipEditBone(400, {0, -10}));
    d.finalizeEditGroupCommand(false);
    ASSERT_GE(d.getGroupPosition(id), 0);
    const Frame& key = d.layers[1].frames.at(10);
    ASSERT_EQ(key.figures.size(), 2u);
    EXPECT_EQ(key.figures[1].segments[0].segGroupId, id);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(ClipEditFixture, ReplaceWithClipCancelledLeavesTheSegmentAndTheClipList)
{
    selectInstance(100);
    const Frame before = d.layers[1].frames.at(10);
    d.replaceWithClipCommand(false);
    ASSERT_TRUE(d.editingClip);
    EXPECT_TRUE(d.pendingClipCreate.replaceSegment);
    EXPECT_EQ(d.groups.size(), 3u);
    d.cancelEditGroupCommand(false);
    EXPECT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.layers[1].frames.at(10).figures[0].segments[0].segGroupId, kOuter);
    EXPECT_EQ(d.layers[1].frames.at(10).figures[0].location, before.figures[0].location);
}

TEST_F(ClipEditFixture, OpeningAClipInsideItselfIsRefusedAndUnknownIdsDoNothing)
{
    d.beginEditMovieClipGroup(99, -1);
    EXPECT_FALSE(d.editingClip);
    EXPECT_TRUE(messages.shown.empty());

    d.beginEditMovieClipGroup(kOuter, 100);
    d.beginEditMovieClipGroup(kInner, 201);
    const std::vector<Layer> stage = d.layers;
    d.beginEditMovieClipGroup(kOuter, -1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("A clip can't contain itself or one of its ancestors."));
    EXPECT_EQ(d.editedClipGroupId, kInner);
    EXPECT_EQ(d.clipEditStack.size(), 2u);
}

TEST_F(ClipEditFixture, OpeningTurnsTheSceneContextOnAgain)
{
    d.beginEditMovieClipGroup(kInner, -1);
    d.setShowClipEditSceneContext(false);
    d.finalizeEditGroupCommand(false);
    d.beginEditMovieClipGroup(kInner, -1);
    EXPECT_TRUE(d.showClipEditSceneContext);
}

// The scene's keys 0 and 10 of the active layer carry red and blue thumbnails; the rig's canvas
// renders every thumbnail white.
TEST_F(ClipEditFixture, FinishingAnEditBringsBackTheScenesThumbnailsAndRendersThoseShowingTheClip)
{
    d.groups.push_back(editClip(9, {layerWithKeys({{0, {clipEditBone(900, {0, -30})}}})}));
    struct Case
    {
        const char* name;
        int clipId;
        bool keep; // finished with Done rather than cancelled
        bool shown;
    };
    for (const Case& c :
         {Case{"A cancelled", kOuter, false, true}, Case{"A done", kOuter, true, true},
          Case{"B, inside A, done", kInner, true, true},
          Case{"a clip the scene does not show, done", 9, true, false}}) {
        SCOPED_TRACE(c.name);
        QPixmap red(16, 9);
        red.fill(Qt::red);
        QPixmap blue(16, 9);
        blue.fill(Qt::blue);
        d.thumbnails = {{0, red}, {10, blue}};
        const qint64 redId = red.cacheKey();
        const qint64 blueId = blue.cacheKey();

        d.beginEditMovieClipGroup(c.clipId, -1);
        ASSERT_TRUE(d.editingClip);
        d.layers[0].frames.at(0).figures.push_back(clipEditBone(950, {10, -30}));
        rig.viewer.renderedFrames.clear();
        if (c.keep)
            d.finalizeEditGroupCommand(false);
        else
            d.cancelEditGroupCommand(false);
        ASSERT_FALSE(d.editingClip);
        vktest::clock().advance(0);

        std::vector<int> keys;
        for (const auto& entry : d.thumbnails)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, (std::vector<int>{0, 10}));
        std::vector<int> rendered = rig.viewer.renderedFrames;
        std::sort(rendered.begin(), rendered.end());
        if (c.keep && c.shown) {
            EXPECT_EQ(rendered, (std::vector<int>{0, 10}));
            EXPECT_EQ(d.thumbnails[0].toImage().pixel(8, 4), qRgb(255, 255, 255));
        } else {
            EXPECT_TRUE(rendered.empty());
            EXPECT_EQ(d.thumbnails[0].cacheKey(), redId);
            EXPECT_EQ(d.thumbnails[10].cacheKey(), blueId);
        }
    }
}
