// The stage state of clip editing, clip ids and the cycle check, adding figures with their id
// rules, and which picture an image sequence segment shows.
#include "frame_edit_fixture.h"

#include "director/clips/clips.h"
#include "model/character.h"
#include "model/group.h"
#include "model/image_group.h"

#include <limits>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

// A plain figure of one bone; with `showsClip` the bone shows that clip.
Figure boneFigure(int id, int showsClip = -1)
{
    Figure figure;
    figure.id = id;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 20.0);
    bone.setLengthAndAngle();
    bone.segGroupId = showsClip;
    figure.segments.push_back(bone);
    return figure;
}

// A clip whose one key holds one figure showing each of the listed clips.
Group clipShowing(int id, std::initializer_list<int> shown)
{
    Group clip;
    clip.id = id;
    clip.layers.assign(1, Layer());
    std::vector<Figure> figures;
    int figureId = 500;
    for (int other : shown)
        figures.push_back(boneFigure(figureId++, other));
    clip.layers[0].frames[0] = frameOf(figures);
    return clip;
}

std::vector<Layer> layersShowing(int clipId)
{
    std::vector<Layer> layers(1);
    layers[0].frames[0] = frameOf({boneFigure(900, clipId)});
    return layers;
}

} // namespace

struct ClipIdsFixture : vktest::FrameEditFixture
{
    ClipIdsFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.groups.clear();
        d.characters.clear();
    }
    int repaints() const { return rig.viewer.count(QStringLiteral("repaint")); }
};

TEST_F(ClipIdsFixture, SceneContextSettersClampAndRepaintOnlyOnAChange)
{
    EXPECT_TRUE(d.showClipEditSceneContext);
    EXPECT_EQ(d.clipEditSceneContextOpacity, 35);
    struct Case
    {
        int asked;
        int stored;
    };
    for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{100, 100}}) {
        d.setClipEditSceneContextOpacity(c.asked);
        EXPECT_EQ(d.clipEditSceneContextOpacity, c.stored) << c.asked;
    }
    // The same value again, asked directly or through clamping, does not repaint.
    const int before = repaints();
    d.setClipEditSceneContextOpacity(100);
    d.setClipEditSceneContextOpacity(250);
    EXPECT_EQ(repaints(), before);
    d.setClipEditSceneContextOpacity(40);
    EXPECT_EQ(repaints(), before + 1);

    d.setShowClipEditSceneContext(true);
    EXPECT_EQ(repaints(), before + 1) << "already shown";
    d.setShowClipEditSceneContext(false);
    EXPECT_FALSE(d.showClipEditSceneContext);
    EXPECT_EQ(repaints(), before + 2);
}

TEST_F(ClipIdsFixture, NextGroupIdCountsEveryPlaceThatNamesAClip)
{
    EXPECT_EQ(d.getNextGroupId(), 0) << "an empty scene";

    d.groups = {clipShowing(3, {})};
    EXPECT_EQ(d.getNextGroupId(), 4);

    // A clip named only by a character part.
    Character character;
    character.id = 1;
    CharacterPart part;
    part.groupId = 12;
    character.parts.push_back(part);
    d.characters = {character};
    EXPECT_EQ(d.getNextGroupId(), 13);

    // A segment inside another clip names a clip that is not in the list.
    d.groups = {clipShowing(3, {20})};
    EXPECT_EQ(d.getNextGroupId(), 21);

    // A segment on the stage.
    d.layers = layersShowing(25);
    EXPECT_EQ(d.getNextGroupId(), 26);

    // While a clip is edited the scene's layers wait aside and still count.
    d.stashedSceneLayers = layersShowing(30);
    EXPECT_EQ(d.getNextGroupId(), 26) << "not editing: what waits aside is stale";
    d.editingClip = true;
    EXPECT_EQ(d.getNextGroupId(), 31);
    // In the character workspace its own set-aside layers count instead.
    d.stashedStageLayers = layersShowing(40);
    d.stageLayersSetAside = true;
    d.characterWorkspaceActive = true;
    EXPECT_EQ(d.getNextGroupId(), 41);
    d.editingClip = false;
    EXPECT_EQ(d.getNextGroupId(), 41);
    d.stashedStageLayers.clear();
    d.stageLayersSetAside = false;
    EXPECT_EQ(d.getNextGroupId(), 26);
}

TEST_F(ClipIdsFixture, NextImageGroupIdIsAtLeastOne)
{
    EXPECT_EQ(d.getNextImageGroupId(), 1);
    ImageGroup group;
    group.GroupId = 6;
    d.imageGroups = {group};
    EXPECT_EQ(d.getNextImageGroupId(), 7);
}

TEST_F(ClipIdsFixture, PlacementCyclesAreRefusedOnlyWhileEditing)
{
    // Clip 1 holds clip 2; clip 5 holds itself (a damaged file); clip 3 holds nothing.
    d.groups = {clipShowing(1, {2}), clipShowing(2, {}), clipShowing(3, {}), clipShowing(5, {5})};
    for (int id : {1, 2, 3, 5, -1})
        EXPECT_FALSE(d.clipPlacementWouldCycle(d.groups, id)) << "outside editing, clip " << id;

    // Clip 2 is edited inside clip 1, which is edited from the scene. The instance of 2 in 1 was
    // placed during this edit: only the stack's copy of 1's stage holds it.
    d.groups[0] = clipShowing(1, {});
    ClipEditStackEntry fromScene;
    fromScene.layers = d.layers;
    ClipEditStackEntry fromClip1;
    fromClip1.parentClipId = 1;
    fromClip1.parentWasEditing = true;
    fromClip1.layers = clipShowing(1, {2}).layers;
    d.clipEditStack = {fromScene, fromClip1};
    d.editingClip = true;
    d.editedClipGroupId = 2;
    d.layers = d.groups[1].layers;
    EXPECT_TRUE(d.clipPlacementWouldCycle(d.groups, 2)) << "the edited clip";
    EXPECT_TRUE(d.clipPlacementWouldCycle(d.groups, 1)) << "the clip it is edited inside";
    EXPECT_FALSE(d.clipPlacementWouldCycle(d.groups, 3));
    EXPECT_FALSE(d.clipPlacementWouldCycle(d.groups, -1));
    // A clip that holds the edited clip on the stage (not yet packed) would nest it in itself.
    d.groups.push_back(clipShowing(7, {}));
    d.layers = layersShowing(7);
    EXPECT_FALSE(d.clipPlacementWouldCycle(d.groups, 7));
    d.groups.back() = clipShowing(7, {2});
    EXPECT_TRUE(d.clipPlacementWouldCycle(d.groups, 7));
}

TEST_F(ClipIdsFixture, CanKeepIdLooksAtTheKeyInForceOnEveryLayer)
{
    d.layers.assign(2, Layer());
    d.layers[0].frames[0] = frameOf({boneFigure(11)});
    d.layers[1].frames[0] = Frame();
    d.layers[1].frames[5] = frameOf({boneFigure(12)});
    EXPECT_FALSE(d.canKeepId(11, 3)) << "key 0 is in force at frame 3";
    EXPECT_TRUE(d.canKeepId(12, 3));
    EXPECT_FALSE(d.canKeepId(12, 7));
    d.layers.clear();
    EXPECT_TRUE(d.canKeepId(11, 0)) << "no layers";
}

TEST_F(ClipIdsFixture, FigureIdsPastTheEndOfTheRangeSkipEveryPlaceThatHoldsAFigure)
{
    vktest::FigureIdCounterGuard counter;
    Utilities& u = Utilities::instance();
    u.setUsedFigureId(std::numeric_limits<int>::max());
    const auto holding = [](int id) {
        std::vector<Layer> layers(1);
        layers[0].frames[0] = frameOf({boneFigure(id)});
        return layers;
    };

    // Keys of the stage past the current one, and a clip.
    d.layers = holding(1);
    d.layers[0].frames[5] = frameOf({boneFigure(2)});
    d.groups = {clipShowing(3, {})};
    d.groups[0].layers = holding(3);
    EXPECT_EQ(u.getNextFigureId(), 4);
    // An id handed out is not handed out again before its figure is placed.
    EXPECT_EQ(u.getNextFigureId(), 5);

    // While a clip is edited: the scene's own layers, the level around the edit and what the
    // clips held when their edits opened.
    d.editingClip = true;
    d.stashedSceneLayers = holding(6);
    ClipEditStackEntry level;
    level.layers = holding(7);
    level.layersBackup = holding(8);
    d.clipEditStack = {level};
    d.clipEditLayersBackup = holding(9);
    EXPECT_EQ(u.getNextFigureId(), 10);
    d.editingClip = false;
    d.clipEditStack.clear();
    d.stashedSceneLayers.clear();
    d.clipEditLayersBackup.clear();

    // Those ids are free again but for 10, handed out; the scene's layers set aside for the
    // character workspace hold 6.
    d.stashedStageLayers = holding(6);
    d.stageLayersSetAside = true;
    d.characterWorkspaceActive = true;
    EXPECT_EQ(u.getNextFigureId(), 7);
    d.characterWorkspaceActive = false;
    d.stageLayersSetAside = false;
    d.stashedStageLayers.clear();
}

TEST(FigureHasContent, ASegmentOrTextMakesContent)
{
    Figure empty;
    EXPECT_FALSE(figureHasContent(empty));
    Figure text;
    text.text = QStringLiteral("Hi");
    EXPECT_TRUE(figureHasContent(text));
    EXPECT_TRUE(figureHasContent(boneFigure(1)));
}

struct AddFigureFixture : ClipIdsFixture
{
    AddFigureFixture()
    {
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = frameOf({boneFigure(21), boneFigure(22)});
        d.layers[0].frames[4] = frameOf({boneFigure(23)});
        d.layers[1].frames[0] = frameOf({boneFigure(31)});
        d.layers[1].frames[4] = frameOf({boneFigure(32)});
        d.activeLayer = 0;
        d.currentFrame = 0;
    }
    std::vector<int> idsAt(int key) const { return d.layers[0].frames.at(key).getFigureIds(); }
};

TEST_F(AddFigureFixture, AKeptIdMustBeFreeAtThatKeyOnEveryLayer)
{
    // 31 sits at key 0 of the other layer: a fresh id.
    const int fresh = d.addFigure(boneFigure(31), true, 0, false, false, false, true, -1);
    EXPECT_NE(fresh, 31);
    EXPECT_GT(fresh, 1000) << "from the figure id counter";
    // 32 and 23 are used only at key 4: kept.
    EXPECT_EQ(d.addFigure(boneFigure(32), true, 0, false, false, false, true, -1), 32);
    EXPECT_EQ(d.addFigure(boneFigure(23), true, -1, false, false, false, true, -1), 23);
    // Without keepIdIfFree a free id is replaced as well.
    EXPECT_NE(d.addFigure(boneFigure(77), false, 0, false, false, false, true, -1), 77);
    EXPECT_EQ(idsAt(0).size(), 6u);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{idsAt(0).back()});
    EXPECT_EQ(d.activeFigureId, idsAt(0).back());
    EXPECT_EQ(d.lastClicked, 2);
}

TEST_F(AddFigureFixture, WhereTheFigureGoesInTheList)
{
    // A replace whose id is not in the frame inserts it, in front with atFront, its id kept.
    EXPECT_EQ(d.addFigure(boneFigure(40), false, 0, false, true, true, true, 1), 40);
    EXPECT_EQ(idsAt(0), (std::vector<int>{40, 21, 22}));
    EXPECT_EQ(d.addFigure(boneFigure(41), false, 0, false, false, true, true, 0), 41);
    EXPECT_EQ(idsAt(0), (std::vector<int>{40, 21, 22, 41})) << "insertIndex is ignored";
    // A replace of a present id stays in its place.
    Figure longer = boneFigure(21);
    longer.location = QPointF(7.0, 7.0);
    EXPECT_EQ(d.addFigure(longer, false, 0, false, true, true, true, -1), 21);
    EXPECT_EQ(idsAt(0), (std::vector<int>{40, 21, 22, 41}));
    EXPECT_EQ(d.layers[0].frames.at(0).findFigure(21)->location, QPointF(7.0, 7.0));
    // An index wins over the front; one past the end appends.
    const int second = d.addFigure(boneFigure(50), true, 0, false, true, false, true, 1);
    EXPECT_EQ(idsAt(0)[1], second);
    const int last = d.addFigure(boneFigure(51), true, 0, false, false, false, true, 99);
    EXPECT_EQ(idsAt(0).back(), last);
}

TEST_F(AddFigureFixture, AnEmptyFigureIsRefusedAndATextFigureIsNot)
{
    const std::vector<int> before = idsAt(0);
    const int undos = undoCount();
    EXPECT_EQ(d.addFigure(Figure(), false, 0, true, false, false, true, -1), -1);
    EXPECT_EQ(idsAt(0), before);
    EXPECT_EQ(undoCount(), undos);
    Figure text;
    text.text = QStringLiteral("Title");
    EXPECT_GE(d.addFigure(text, false, 0, true, false, false, true, -1), 0);
    EXPECT_EQ(idsAt(0).size(), before.size() + 1);
}

TEST_F(AddFigureFixture, ItsOwnRecordIsUndoneAndRedoneWhole)
{
    // The scene without the selection and thumbnails, which an undo need not put back.
    const auto scene = [] {
        return takeDirectorSnapshotWithout({QStringLiteral("selected"),
                                            QStringLiteral("lastClicked"),
                                            QStringLiteral("thumbnails")});
    };
    const DirectorSnapshot before = scene();
    const int undos = undoCount();
    d.addFigure(boneFigure(60), false, -1, true, false, false, false, -1);
    EXPECT_EQ(undoCount(), undos + 1);
    const DirectorSnapshot after = scene();
    EXPECT_FALSE(sameDirectorState(before, after));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, scene()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, scene()));
}

TEST_F(AddFigureFixture, InkClearsTheSelectedSegmentAndAReplaceDropsItsStrokePaths)
{
    d.selectedSegment = 1;
    d.addFigure(boneFigure(70), false, 0, false, false, false, true, -1);
    EXPECT_EQ(d.selectedSegment, 1) << "a figure without ink keeps it";
    const int id = d.addFigure(inkFigure(71, 1), true, 0, false, false, false, true, -1);
    EXPECT_EQ(d.selectedSegment, -1);

    const QString dropped = QStringLiteral("invalidateStrokeGlCache:%1").arg(id);
    rig.viewer.calls.clear();
    d.addFigure(inkFigure(id, 2), false, 0, false, false, true, true, -1);
    EXPECT_GE(rig.viewer.count(dropped), 1);
    EXPECT_EQ(d.layers[0].frames.at(0).findFigure(id)->segments[0].drawingStrokes.size(), 2u);
}

// Which picture an image sequence segment shows: the layer's keys hold it, play it on or leave
// the earlier setting in force.
struct ImageIndexFixture : ClipIdsFixture
{
    static constexpr int kFigure = 7;
    static constexpr int kSegment = 1;

    ImageIndexFixture() { d.imageGroups = {imageGroup(3, 5), imageGroup(4, 1), imageGroup(8, 4)}; }
    static ImageGroup imageGroup(int id, int pictures)
    {
        ImageGroup group;
        group.GroupId = id;
        for (int i = 0; i < pictures; ++i)
            group.ImageIds.push_back(100 * id + i);
        return group;
    }
    static Figure showing(int imageGroupId, int index)
    {
        Figure figure;
        figure.id = kFigure;
        Segment segment;
        segment.id = kSegment;
        segment.imageGroupId = imageGroupId;
        segment.imageIndex = index;
        figure.segments.push_back(segment);
        return figure;
    }
    static Frame clipOnly(int imageIndex)
    {
        Frame key;
        key.clipOnlyChange = true;
        ClipChange change;
        change.figureId = kFigure;
        change.segmentId = kSegment;
        change.imageIndex = imageIndex;
        key.clipChanges.push_back(change);
        return key;
    }
    std::map<int, Frame>& frames() { return d.layers[0].frames; }
    int index(int keyFrame, int offset)
    {
        return d.getImageIndex(keyFrame, offset, 0, kFigure, kSegment, -1);
    }
};

TEST_F(ImageIndexFixture, OneImageMissingGroupsAndHeldImages)
{
    frames()[0] = frameOf({showing(4, 3)});
    EXPECT_EQ(index(0, 9), 0) << "a group of one image";
    frames()[0] = frameOf({showing(99, 1)});
    EXPECT_EQ(index(0, 0), -1) << "a missing group";
    frames()[0] = frameOf({showing(3, 7)});
    EXPECT_EQ(index(0, 2), 0) << "beyond the five pictures";
    EXPECT_EQ(frames()[0].figures[0].segments[0].imageIndex, 0) << "repaired in its key";
    frames()[0] = frameOf({showing(3, -3)});
    EXPECT_EQ(index(0, 0), -1);
}

TEST_F(ImageIndexFixture, PlayOnAndNoChangeWalkBackToTheKeyInForce)
{
    // The first key plays on: frame 13 of a group of 5 shows 13 mod 5.
    frames()[0] = frameOf({showing(3, -1)});
    EXPECT_EQ(index(0, 13), 3);
    EXPECT_EQ(index(0, 0), 0);

    // Key 0 holds picture 2; a clip-only key at 6 changes nothing: frames 6 to 9 show 2.
    frames()[0] = frameOf({showing(3, 2)});
    frames()[6] = clipOnly(-2);
    for (int offset = 0; offset <= 3; ++offset)
        EXPECT_EQ(index(6, offset), 2) << "frame " << 6 + offset;
    // Played on from there: 2 + 6 frames later.
    frames()[6] = clipOnly(-1);
    EXPECT_EQ(index(6, 0), (2 + 6) % 5);

    // An earlier key showing another image group ends the walk: play counts from 0 at key 10.
    frames().clear();
    frames()[0] = frameOf({showing(8, 2)});
    frames()[10] = frameOf({showing(3, -1)});
    EXPECT_EQ(index(10, 3), 3);
    // The same key showing this group plays on from its picture 2.
    frames()[0] = frameOf({showing(3, 2)});
    EXPECT_EQ(index(10, 3), (2 + 10 + 3) % 5);
}
