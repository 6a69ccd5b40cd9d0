// Which character part hangs from which (worked out from the clip handles), and the rigged figures
// that placing the character on the animation frame builds. Parts of extent 100 at reach 100%:
// reach 40, snap distance 12.
#include "director/character_scene.h"

#include "director/director_snapshot.h"

#include <cmath>

namespace {

using vkchar::CharacterTest;
using vkchar::inkRectFigure;
using vkchar::partFor;

// A clip of extent 100 with ink; with the default handles a part at offset o starts at
// o + (0, -50) and ends at o + (0, 50).
Group artClip(int id)
{
    return vkchar::clipWith(id, {inkRectFigure(id * 10, QRectF(-20, -40, 40, 80))}, 100.0, 100.0);
}

// A part whose start handle lies at `start` (default handles, extent 100).
CharacterPart partStartingAt(int clipId, const QPointF& start)
{
    return partFor(clipId, start + QPointF(0, 50));
}

// Sets a clip's handles so that at offset (0, 0) they lie at the given points.
void placeHandles(Group& clip, const QPointF& start, const QPointF& end)
{
    clip.handleStart = start / 100.0 + QPointF(0.5, 0.5);
    clip.handleEnd = end / 100.0 + QPointF(0.5, 0.5);
}

CharacterHandleLink link(int kind, int target)
{
    return {kind, target};
}

double length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

struct AssemblyTest : CharacterTest
{
    void parts(const std::vector<QPointF>& starts, int activePart = 0)
    {
        std::vector<CharacterPart> made;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            d.groups.push_back(artClip(static_cast<int>(i) + 1));
            made.push_back(partStartingAt(static_cast<int>(i) + 1, starts[i]));
        }
        addCharacter(made, activePart);
    }
    std::vector<CharacterHandleLink> links() const { return d.inferActiveCharacterHandleLinks(); }
    std::vector<int> roots() const { return d.inferActiveCharacterRootClusters(); }
    const Frame& key() const { return d.layers[0].frames.at(0); }
};

TEST_F(AssemblyTest, StartsTenApartLinkNothingAndTheHigherStartIsRoot)
{
    parts({{0, 0}, {6, -8}});
    EXPECT_EQ(links(), (std::vector<CharacterHandleLink>{link(0, -1), link(0, -1)}));
    EXPECT_EQ(roots(), (std::vector<int>{1, 1}));
    EXPECT_EQ(d.inferActiveCharacterPartParents(), (std::vector<int>{-1, -1}));
}

TEST_F(AssemblyTest, StartsThirtyApartShareAPivotAndTheCycleIsCutAtTheLowerIndex)
{
    parts({{0, 0}, {30, 0}});
    EXPECT_EQ(links(), (std::vector<CharacterHandleLink>{link(0, -1), link(3, 0)}));
    EXPECT_EQ(roots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.inferActiveCharacterPartParents(), (std::vector<int>{-1, 0}));
}

TEST_F(AssemblyTest, AStartNearAnotherPartsEndHangsFromItByDistance)
{
    // The first part ends at (0, 50); the second one starts straight below that end.
    const struct
    {
        double gap;
        CharacterHandleLink expected;
    } cases[] = {{5, link(1, 0)},  {12, link(1, 0)}, {13, link(2, 0)},
                 {20, link(2, 0)}, {40, link(2, 0)}, {50, link(0, -1)}};
    for (const auto& c : cases) {
        d.characters.clear();
        d.groups.clear();
        parts({{0, -50}, {0, 50 + c.gap}});
        EXPECT_EQ(links()[1], c.expected) << "gap " << c.gap;
        EXPECT_EQ(links()[0], link(0, -1)) << "gap " << c.gap;
    }
}

TEST_F(AssemblyTest, ClusterRootIsNearestTheCentroidForThreeAndTopmostForFour)
{
    // Pairwise within the snap distance: no links, one cluster.
    parts({{0, 0}, {10, 0}, {4, 6}});
    EXPECT_EQ(roots(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(links(), std::vector<CharacterHandleLink>(3));

    d.characters.clear();
    d.groups.clear();
    // The centroid (5, -0.5) is nearest part 2, but part 3 is topmost.
    parts({{0, 0}, {10, 0}, {5, 2}, {5, -4}});
    EXPECT_EQ(roots(), (std::vector<int>{3, 3, 3, 3}));
}

TEST_F(AssemblyTest, ARingOfThreeLosesItsLargestGap)
{
    d.groups = {artClip(1), artClip(2), artClip(3)};
    placeHandles(d.groups[0], {-30, -20}, {30, -20});
    placeHandles(d.groups[1], {32, -20}, {0, 30});  // 2 from part 0's end
    placeHandles(d.groups[2], {0, 35}, {-30, -28}); // 5 from part 1's end; part 0 is 8 from its end
    addCharacter({partFor(1), partFor(2), partFor(3)});
    EXPECT_EQ(links(), (std::vector<CharacterHandleLink>{link(0, -1), link(1, 0), link(1, 1)}));
}

TEST_F(AssemblyTest, ReachSettingScalesTheReachButNotTheSnapDistance)
{
    parts({{0, 0}, {60, 0}});
    EXPECT_EQ(links()[1], link(0, -1));
    d.characterPlaceholderReach = 200;
    EXPECT_EQ(links()[1], link(3, 0));

    d.characters.clear();
    d.groups.clear();
    parts({{0, -50}, {0, 63}}); // 13 from part 0's end
    EXPECT_EQ(links()[1], link(2, 0));
}

TEST_F(AssemblyTest, AHiddenPartIsLeftOutUnlessActive)
{
    parts({{0, -50}, {0, 55}}, 1);
    d.characters[0].parts[0].visible = false;
    EXPECT_EQ(links()[1], link(0, -1));
    QPointF start, end;
    EXPECT_TRUE(d.characterPartHandleWorld(0, start, end));
    EXPECT_EQ(start, QPointF(0, -50));

    d.characters[0].activePart = 0;
    EXPECT_EQ(links()[1], link(1, 0));
}

TEST_F(AssemblyTest, NoActiveCharacterGivesNoLinks)
{
    EXPECT_TRUE(links().empty());
    EXPECT_TRUE(roots().empty());
    EXPECT_TRUE(d.inferActiveCharacterPartParents().empty());
}

TEST_F(AssemblyTest, StartsTenApartGiveOneFigureWithTwoRootClipSegments)
{
    parts({{0, 0}, {6, -8}});
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = key().figures[0];
    EXPECT_EQ(figure.location, QPointF(6, -8));
    ASSERT_EQ(figure.segments.size(), 2u);
    for (const Segment& segment : figure.segments)
        EXPECT_EQ(segment.parent, -1);
    EXPECT_EQ(figure.segments[0].segGroupId, 1);
    EXPECT_EQ(figure.segments[1].segGroupId, 2);
    EXPECT_EQ(figure.segments[0].location, QPointF(0, 100));
    EXPECT_EQ(figure.segments[0].imageStartPoint, QPointF(0.5, 0.0));
    EXPECT_EQ(figure.segments[0].imageEndPoint, QPointF(0.5, 1.0));
    EXPECT_EQ(d.selectedFigures, std::vector<int>{figure.id});
    EXPECT_TRUE(d.sceneModified);
}

// The frame remembered on entering the Character workspace belongs to that project: after New,
// with keys at 0 and 30 and the playhead on 30, the character lands on frame 30.
TEST_F(AssemblyTest, AfterNewTheCharacterLandsOnTheFrameStoodOnNotOneFromTheOldProject)
{
    parts({{0, 0}});
    d.enterCharacterWorkspace();
    d.leaveCharacterWorkspace();
    ASSERT_FALSE(d.characterWorkspaceActive);

    d.clearProject(1920, 1080);
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[30] = Frame();
    d.groups.push_back(artClip(1));
    addCharacter({partStartingAt(1, {0, 0})});
    d.setPlayheadAt(30, true, false);
    ASSERT_EQ(d.currentFrame, 30);
    d.addActiveCharacterToStage();
    EXPECT_TRUE(d.layers[0].frames.at(0).figures.empty()) << "placed on the old project's frame";
    EXPECT_EQ(d.layers[0].frames.at(30).figures.size(), 1u);
}

TEST_F(AssemblyTest, StartsThirtyApartHangTheSecondPartFromARootConnector)
{
    parts({{0, 0}, {30, 0}});
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = key().figures[0];
    EXPECT_EQ(figure.location, QPointF(0, 0));
    ASSERT_EQ(figure.segments.size(), 3u);
    // Part order, each connector just before the part it leads to.
    const Segment& first = figure.segments[0];
    const Segment& connector = figure.segments[1];
    const Segment& second = figure.segments[2];
    EXPECT_EQ(first.segGroupId, 1);
    EXPECT_EQ(first.parent, -1);
    EXPECT_EQ(connector.segGroupId, -1);
    EXPECT_EQ(connector.parent, -1);
    EXPECT_EQ(connector.thickness, 0.0);
    EXPECT_TRUE(connector.fixedAngle);
    EXPECT_NEAR(connector.length, 30.0, 1e-9);
    EXPECT_EQ(second.segGroupId, 2);
    EXPECT_EQ(second.parent, connector.id);
}

// A part sharing its start with a part that hangs from another's end turns about that end: it
// gets a connector from the grandparent's tip to its own start, under the grandparent.
TEST_F(AssemblyTest, ASharedStartUnderASnappedParentHangsFromTheGrandparentsTip)
{
    // The first part runs from (0, -50) to (0, 50); the second starts 5 below that end; the
    // third starts 30 right of the second's start (30.4 from the first's end, so the start is
    // the nearer).
    parts({{0, -50}, {0, 55}, {30, 55}});
    ASSERT_EQ(links()[1].target, 0);
    ASSERT_EQ(links()[2], link(3, 1));
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = key().figures[0];
    EXPECT_EQ(figure.location, QPointF(0, -50));
    ASSERT_EQ(figure.segments.size(), 4u);
    const Segment& grandparent = figure.segments[0];
    const Segment& parent = figure.segments[1];
    const Segment& connector = figure.segments[2];
    const Segment& shared = figure.segments[3];
    EXPECT_EQ(grandparent.segGroupId, 1);
    EXPECT_EQ(grandparent.parent, -1);
    EXPECT_EQ(parent.segGroupId, 2);
    EXPECT_EQ(parent.parent, grandparent.id);
    EXPECT_EQ(connector.segGroupId, -1);
    EXPECT_EQ(connector.parent, grandparent.id);
    EXPECT_NEAR(connector.location.x(), 30.0, 1e-9);
    EXPECT_NEAR(connector.location.y(), 5.0, 1e-9);
    EXPECT_EQ(shared.segGroupId, 3);
    EXPECT_EQ(shared.parent, connector.id);
    EXPECT_EQ(shared.location, QPointF(0, 100));
}

TEST_F(AssemblyTest, AStartNearAnEndHangsDirectlyOrThroughAConnector)
{
    parts({{0, -50}, {0, 55}});
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    {
        const Figure& figure = key().figures[0];
        ASSERT_EQ(figure.segments.size(), 2u);
        EXPECT_EQ(figure.segments[1].parent, figure.segments[0].id);
    }

    d.layers[0].frames[0] = Frame();
    d.characters.clear();
    d.groups.clear();
    parts({{0, -50}, {0, 70}});
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = key().figures[0];
    ASSERT_EQ(figure.segments.size(), 3u);
    const Segment& connector = figure.segments[1];
    EXPECT_EQ(connector.segGroupId, -1);
    EXPECT_EQ(connector.parent, figure.segments[0].id);
    EXPECT_NEAR(connector.length, 20.0, 1e-9);
    EXPECT_NEAR(connector.location.x(), 0.0, 1e-9);
    EXPECT_NEAR(connector.location.y(), 20.0, 1e-9);
    EXPECT_EQ(figure.segments[2].parent, connector.id);
}

// Part 0 hangs 20 below the end of part 1, the root: its connector, placed after part 1, is
// ordered by the part it leads to, so the figure follows the part order with the connector just
// before part 0.
TEST_F(AssemblyTest, AConnectorToAnEarlierPartThanItsParentComesBeforeThatPart)
{
    parts({{0, 70}, {0, -50}});
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 1u);
    const Figure& figure = key().figures[0];
    ASSERT_EQ(figure.segments.size(), 3u);
    const Segment& connector = figure.segments[0];
    const Segment& first = figure.segments[1];
    const Segment& root = figure.segments[2];
    EXPECT_EQ(connector.segGroupId, -1);
    EXPECT_EQ(first.segGroupId, 1) << "part 0's clip";
    EXPECT_EQ(root.segGroupId, 2) << "part 1's clip";
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(connector.parent, root.id);
    EXPECT_EQ(first.parent, connector.id);
    EXPECT_NEAR(connector.length, 20.0, 1e-9);
}

TEST_F(AssemblyTest, AShortClipSegmentPointsDownByAtLeastEight)
{
    const struct
    {
        double extent;
        double expected;
    } cases[] = {{100, 8}, {400, 16}};
    for (const auto& c : cases) {
        d.characters.clear();
        d.groups = {
            vkchar::clipWith(1, {inkRectFigure(10, QRectF(0, 0, 20, 20))}, c.extent, c.extent)};
        // End 5 units below the start.
        d.groups[0].handleEnd = QPointF(0.5, 5.0 / c.extent);
        addCharacter({partFor(1)});
        d.layers[0].frames[0] = Frame();
        d.addActiveCharacterToStage();
        ASSERT_EQ(key().figures.size(), 1u);
        const Segment& segment = key().figures[0].segments[0];
        EXPECT_NEAR(segment.location.x(), 0.0, 1e-9) << c.extent;
        EXPECT_NEAR(segment.location.y(), c.expected, 1e-9) << c.extent;
        EXPECT_NEAR(length(segment.location), segment.length, 1e-9);
    }
}

TEST_F(AssemblyTest, TwoClustersGiveTwoFiguresAndPartsWithoutArtAreLeftOut)
{
    parts({{0, 0}, {300, 0}});
    Group empty = vkchar::clipWith(9, {}, 100, 100);
    d.groups.push_back(empty);
    d.characters[0].parts.push_back(partStartingAt(9, {0, 0}));
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 2u);
    EXPECT_EQ(key().figures[0].location, QPointF(0, 0));
    EXPECT_EQ(key().figures[1].location, QPointF(300, 0));
    EXPECT_EQ(key().figures[0].segments.size(), 1u);
    EXPECT_EQ(d.selectedFigures.size(), 2u);
}

TEST_F(AssemblyTest, AddingTwiceGivesIndependentSetsAndOneUndoRemovesOne)
{
    parts({{0, 0}, {30, 0}});
    d.addActiveCharacterToStage();
    const DirectorSnapshot once = takeDirectorSceneSnapshot();
    d.addActiveCharacterToStage();
    ASSERT_EQ(key().figures.size(), 2u);
    EXPECT_NE(key().figures[0].id, key().figures[1].id);
    const DirectorSnapshot twice = takeDirectorSceneSnapshot();

    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(once, takeDirectorSceneSnapshot()));
    undo.redo();
    EXPECT_TRUE(sameDirectorState(twice, takeDirectorSceneSnapshot()));
}

TEST_F(AssemblyTest, FromTheWorkspaceTheFiguresGoToTheRememberedFrame)
{
    parts({{0, 0}});
    d.enterCharacterWorkspace();
    d.addActiveCharacterToStage();
    // The scene waits aside: the figures appear when the workspace is left.
    ASSERT_EQ(d.stashedStageLayers[0].frames.at(0).figures.size(), 1u);
    // No record: undoing here would write the scene's frame onto the part's stage.
    EXPECT_TRUE(undo.undos().empty());
    d.leaveCharacterWorkspace();
    EXPECT_EQ(key().figures.size(), 1u);
}

// The key the scene stood on when the workspace was entered takes the figures, not the stage's
// layer and frame; once that key is gone, the current layer's key at the current frame does.
TEST_F(AssemblyTest, TheRememberedKeyTakesTheFiguresWhileItLasts)
{
    parts({{0, 0}});
    d.layers.resize(2);
    d.layers[1].frames[0] = Frame();
    d.layers[1].frames[6] = Frame();
    d.activeLayer = 1;
    d.setPlayheadAt(6, true, false);
    d.enterCharacterWorkspace();
    ASSERT_EQ(d.activeLayer, 0);
    ASSERT_EQ(d.currentFrame, 0);
    d.addActiveCharacterToStage();
    d.leaveCharacterWorkspace();
    EXPECT_EQ(d.layers[1].frames.at(6).figures.size(), 1u);
    EXPECT_TRUE(d.layers[1].frames.at(0).figures.empty());
    EXPECT_TRUE(key().figures.empty());

    d.layers[1].frames.erase(6);
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.addActiveCharacterToStage();
    EXPECT_EQ(key().figures.size(), 1u);
    EXPECT_TRUE(d.layers[1].frames.at(0).figures.empty());
}

TEST_F(AssemblyTest, WithoutAKeyFrameNothingIsPlaced)
{
    parts({{0, 0}});
    d.layers[0].frames.clear();
    d.layers[0].frames[3] = Frame();
    d.currentFrame = 1;
    d.addActiveCharacterToStage();
    EXPECT_TRUE(d.layers[0].frames.at(3).figures.empty());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(AssemblyTest, TiesPreferAStartAndThenTheLowerPartIndex)
{
    // The second part starts 32 from both handles of the first: a start candidate, a shared pivot.
    d.groups = {artClip(1), artClip(2)};
    placeHandles(d.groups[0], {0, -20}, {0, 20});
    placeHandles(d.groups[1], {25, 0}, {25, 45});
    addCharacter({partFor(1), partFor(2)});
    EXPECT_EQ(links()[1], link(3, 0));

    // The third part starts 10 from the ends of the other two alike: the lower index wins.
    d.characters.clear();
    d.groups = {artClip(1), artClip(2), artClip(3)};
    placeHandles(d.groups[0], {-10, -45}, {-10, 0});
    placeHandles(d.groups[1], {10, -45}, {10, 0});
    placeHandles(d.groups[2], {0, 0}, {0, 45});
    addCharacter({partFor(1), partFor(2), partFor(3)});
    EXPECT_EQ(links()[2], link(1, 0));
}
