// The humanoid set, an existing clip and the clips of a figure added to the active character.
#include "director/character_scene.h"

#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

// The order in which the set is appended. Positions count: Left Foot is 0, Right Upper Arm 11,
// Torso 12 and Head 13, and mid(0, 12) below cuts off exactly the Torso and the Head, so those two
// must stay last.
const QStringList kHumanoidOrder = {"Left Foot",       "Left Lower Leg",
                                    "Left Upper Leg",  "Right Foot",
                                    "Right Lower Leg", "Right Upper Leg",
                                    "Left Hand",       "Left Lower Arm",
                                    "Left Upper Arm",  "Right Hand",
                                    "Right Lower Arm", "Right Upper Arm",
                                    "Torso",           "Head"};

QStringList partNames(const Character& character)
{
    QStringList names;
    for (const CharacterPart& part : character.parts)
        names << part.name;
    return names;
}

// One layer with an empty frame at key 0; size and origin keep the defaults of Group. Tests that
// need an origin set x and y on the returned copy.
Group blankClip(int id, const QString& name)
{
    Group clip;
    clip.id = id;
    clip.name = name;
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    return clip;
}

// A figure whose segments show the clips (-1: no clip).
Figure figureShowingClips(int id, const std::vector<int>& clips)
{
    Figure figure;
    figure.id = id;
    int segmentId = 1;
    for (int clip : clips) {
        Segment segment;
        segment.id = segmentId++;
        segment.segGroupId = clip;
        segment.setLocation(QPointF(0, 10));
        // Length and angle come from the location, so it has to be set first.
        segment.setLengthAndAngle();
        figure.addSegment(segment);
    }
    return figure;
}

} // namespace

// A lone blank part is reused rather than left over: 13 clips are new, the blank one becomes the
// fourteenth and moves from index 0 to 13.
TEST_F(CharacterTest, HumanoidSetTurnsAFreshCharactersBlankPartIntoTheHead)
{
    d.createNewCharacter();
    // Taken before the set is added, since index 0 is the Left Foot afterwards.
    const int blankClip = active().parts[0].groupId;
    // Made after the character, so that it counts only what adding the set announces.
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    EXPECT_TRUE(d.canAddHumanoidClipsToActiveCharacter());

    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 14u);
    EXPECT_EQ(partNames(active()), kHumanoidOrder);
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Left Foot"));
    EXPECT_EQ(active().parts[11].name, QStringLiteral("Right Upper Arm"));
    // The former blank part is the head, last and active, and its clip took the name.
    EXPECT_EQ(active().parts[13].groupId, blankClip);
    EXPECT_EQ(clip(blankClip).name, QStringLiteral("Head"));
    // The active part is held twice, in the character and in the director, and both have to move
    // to the head.
    EXPECT_EQ(active().activePart, 13);
    EXPECT_EQ(d.activeCharacterPart, 13);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(d.sceneModified);
    // Every new clip is blank, 10 by 10 at the origin.
    const Group& foot = clip(active().parts[0].groupId);
    EXPECT_EQ(foot.name, QStringLiteral("Left Foot"));
    EXPECT_EQ(foot.length, 10.0);
    EXPECT_EQ(foot.width, 10.0);
    EXPECT_EQ(foot.x, 0.0);
    EXPECT_EQ(foot.y, 0.0);
    ASSERT_EQ(foot.layers.size(), 1u);
    EXPECT_TRUE(foot.layers[0].frames.count(0));
    EXPECT_EQ(active().parts[0].offset, QPointF(0, 0));

    // All fourteen there: nothing more, and the panel's button goes off.
    EXPECT_FALSE(d.canAddHumanoidClipsToActiveCharacter());
    d.addHumanoidClipsToActiveCharacter();
    EXPECT_EQ(active().parts.size(), 14u);
    EXPECT_EQ(changed.count(), 1);
}

// In the workspace, with all fourteen there, the set adds nothing: the part on the stage is shown
// again from its clip, nothing is announced and the history stays.
TEST_F(CharacterTest, HumanoidSetWithAllFourteenInTheWorkspaceOnlyShowsThePartAgain)
{
    d.createNewCharacter();
    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 14u);
    d.enterCharacterWorkspace();
    const int part = d.activeCharacterPart;
    // A drawing on the stage, and a step in the history.
    Frame before = d.layers.at(0).frames.at(0);
    // Put straight into the stage's frame, so the part's clip does not have it yet; finding figure
    // 77 there later shows that the stage was stored.
    d.layers[0].frames[0].figures.push_back(inkRectFigure(77, QRectF(0, 0, 20, 20)));
    Undo::instance().addChangedFramesUndo({0}, {before}, {d.layers[0].frames.at(0)}, 0, -1,
                                          QPointF(), QPointF());
    // The step just added makes the count at least one, so a cleared history can't pass as an
    // unchanged one.
    const std::size_t steps = Undo::instance().undos().size();
    d.sceneModified = false;
    const std::vector<CharacterPart> parts = active().parts;
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);

    EXPECT_FALSE(d.canAddHumanoidClipsToActiveCharacter());
    d.addHumanoidClipsToActiveCharacter();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Undo::instance().undos().size(), steps) << "the history was cleared";
    EXPECT_EQ(active().parts.size(), parts.size());
    EXPECT_EQ(d.activeCharacterPart, part);
    ASSERT_TRUE(d.characterWorkspaceActive);
    // The drawing went into the part's clip and is on the stage again from there.
    const Frame& shown = d.layers.at(0).frames.at(0);
    EXPECT_NE(shown.findFigure(77), nullptr);
    const Group& partClip = clip(active().parts[static_cast<std::size_t>(part)].groupId);
    ASSERT_FALSE(partClip.layers.empty());
    EXPECT_NE(partClip.layers[0].frames.at(0).findFigure(77), nullptr);
}

// Only a blank part is turned into the head. Clip 3 holds ink, so it stays at index 0 under its
// own name and the fourteen follow: 1 + 14 = 15 parts, with the new head at index 14.
TEST_F(CharacterTest, HumanoidSetKeepsADrawnFirstPartAndAppendsAllFourteen)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(0, 0, 20, 20))})};
    addCharacter({partFor(3)});
    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 15u);
    EXPECT_EQ(active().parts[0].groupId, 3);
    EXPECT_EQ(clip(3).name, QStringLiteral("Clip 3"));
    EXPECT_EQ(active().parts[14].name, QStringLiteral("Head"));
    EXPECT_EQ(active().activePart, 14);
}

// Two of the names are taken, "torso" and "HEAD", so twelve are added behind them: 2 + 12 = 14.
// The two parts keep their places at the front.
TEST_F(CharacterTest, HumanoidNamesCompareWithoutCaseOrBlanks)
{
    d.groups = {blankClip(3, QStringLiteral("torso")), blankClip(4, QStringLiteral("  HEAD "))};
    addCharacter({partFor(3, {}, QStringLiteral("torso")), partFor(4, {}, QStringLiteral("HEAD"))});
    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 14u);
    QStringList added = partNames(active()).mid(2);
    EXPECT_EQ(added, kHumanoidOrder.mid(0, 12));
}

// Reusing this part as the head would lose the Torso, so it stays at index 0 and the thirteen
// missing names are added behind it: 1 + 13 = 14.
TEST_F(CharacterTest, ALoneBlankPartAlreadyNamedTorsoStaysAndTheHeadIsNew)
{
    d.groups = {blankClip(3, QStringLiteral("Torso"))};
    addCharacter({partFor(3, {}, QStringLiteral("Torso"))});
    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 14u);
    EXPECT_EQ(active().parts[0].groupId, 3);
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Torso"));
    EXPECT_EQ(active().parts.back().name, QStringLiteral("Head"));
    EXPECT_NE(active().parts.back().groupId, 3);
}

TEST_F(CharacterTest, HumanoidSetWithoutACharacterMakesOne)
{
    EXPECT_TRUE(d.canAddHumanoidClipsToActiveCharacter());
    d.addHumanoidClipsToActiveCharacter();
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(partNames(active()), kHumanoidOrder);
}

// No character is there on entry; going into the workspace makes one. The set then opens the
// head's clip on the stage with an empty history, whereas with all fourteen already present the
// steps are kept.
TEST_F(CharacterTest, HumanoidSetInTheWorkspaceShowsTheHeadOnAFreshHistory)
{
    d.enterCharacterWorkspace();
    d.addHumanoidClipsToActiveCharacter();
    EXPECT_EQ(d.activeCharacterPart, 13);
    EXPECT_EQ(d.editedClipGroupId, active().parts[13].groupId);
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(clip(d.editedClipGroupId).name, QStringLiteral("Head"));
    EXPECT_TRUE(undo.undos().empty());
}

TEST_F(CharacterTest, AddingAnExistingClipOnceAndNamingANamelessOne)
{
    Group nameless = blankClip(5, QString());
    nameless.x = 7;
    nameless.y = -3;
    d.groups = {blankClip(3, QStringLiteral("Arm")), nameless};
    addCharacter({partFor(3, {}, QStringLiteral("Arm"))});
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);

    // Clip 3 is already a part and no clip has id 99: both calls end without a new part or a
    // signal.
    d.addExistingClipToActiveCharacter(3);
    d.addExistingClipToActiveCharacter(99);
    EXPECT_EQ(active().parts.size(), 1u);
    EXPECT_EQ(changed.count(), 0);

    d.addExistingClipToActiveCharacter(5);
    ASSERT_EQ(active().parts.size(), 2u);
    // The made-up name goes to the clip itself as well as to the part, so the two agree.
    EXPECT_EQ(clip(5).name, QStringLiteral("Clip 5"));
    EXPECT_EQ(active().parts[1].name, QStringLiteral("Clip 5"));
    EXPECT_EQ(active().parts[1].offset, QPointF(7, -3));
    EXPECT_EQ(active().activePart, 1);
    EXPECT_EQ(changed.count(), 1);
}

// The segments name clips 3, 3, 8 and none. The repeat and the -1 are passed over, so two parts
// follow the starter one, in the order of the segments: 1 + 2 = 3.
TEST_F(CharacterTest, FigureClipsAddEachNewClipOnceAtItsOrigin)
{
    Group three = blankClip(3, QStringLiteral("Arm"));
    three.x = 4;
    three.y = 5;
    Group eight = blankClip(8, QString());
    eight.x = -6;
    d.groups = {three, eight};
    d.layers[0].frames[0].figures.push_back(figureShowingClips(40, {3, 3, 8, -1}));
    d.selectedFigures = {40};
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);

    d.addFigureClipsToActiveCharacter();
    // A character was made for them; its blank starter part stays first.
    ASSERT_EQ(active().parts.size(), 3u);
    EXPECT_EQ(active().parts[1].groupId, 3);
    EXPECT_EQ(active().parts[1].offset, QPointF(4, 5));
    EXPECT_EQ(active().parts[2].groupId, 8);
    EXPECT_EQ(active().parts[2].name, QStringLiteral("Clip 8"));
    EXPECT_EQ(clip(8).name, QStringLiteral("Clip 8"));
    EXPECT_EQ(active().parts[2].offset, QPointF(-6, 0));
    EXPECT_EQ(active().activePart, 2);
    // The count is not fixed here, as a character is made on the way; the second call only has to
    // leave it alone.
    const int emitted = static_cast<int>(changed.count());

    d.addFigureClipsToActiveCharacter();
    EXPECT_EQ(active().parts.size(), 3u);
    EXPECT_EQ(changed.count(), emitted);
}

TEST_F(CharacterTest, FigureClipsWithoutAFigureDoNothing)
{
    d.groups = {blankClip(3, QStringLiteral("Arm"))};
    d.layers[0].frames[0].figures.push_back(figureShowingClips(40, {3}));
    d.selectedFigures.clear();
    // Neither source of a figure is left: no selection, and -1 for the figure remembered on
    // entering the workspace. The call then ends before a character is made.
    d.savedSceneFigureId = -1;
    d.addFigureClipsToActiveCharacter();
    EXPECT_TRUE(d.characters.empty());
    EXPECT_FALSE(d.sceneModified);

    // A selected id that names no figure of the key adds no clip: the character is made first,
    // with its one blank part, and the figure is looked for after.
    d.selectedFigures = {77};
    d.addFigureClipsToActiveCharacter();
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    EXPECT_NE(d.characters[0].parts[0].groupId, 3) << "the arm's clip was added";
}

// In the workspace, entered with nothing selected, the figure clips do nothing at all: the stage
// is not even packed into its clip.
TEST_F(CharacterTest, FigureClipsInTheWorkspaceWithoutAFigureDoNotEvenPack)
{
    d.groups = {blankClip(3, QStringLiteral("Arm"))};
    d.layers[0].frames[0].figures.push_back(figureShowingClips(40, {3}));
    d.selectedFigures.clear();
    d.enterCharacterWorkspace();
    ASSERT_EQ(d.savedSceneFigureId, -1);
    ASSERT_FALSE(d.characters.empty());
    const int partClip = active().parts[static_cast<std::size_t>(d.activeCharacterPart)].groupId;
    // Looks the clip up by id on each call, so no reference to it is kept across changes to the
    // groups, and counts the figures of every layer and key.
    const auto figureCount = [this, partClip] {
        std::size_t count = 0;
        for (const Layer& layer : clip(partClip).layers)
            for (const auto& entry : layer.frames)
                count += entry.second.figures.size();
        return count;
    };
    const std::size_t stored = figureCount();
    // Only the stage has figure 77, so packing it would raise the clip's count above the stored
    // one.
    d.layers[0].frames[0].figures.push_back(inkRectFigure(77, QRectF(0, 0, 20, 20)));
    d.sceneModified = false;
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.addFigureClipsToActiveCharacter();
    EXPECT_EQ(figureCount(), stored) << "the stage was packed";
    EXPECT_EQ(active().parts.size(), 1u);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(changed.count(), 0);
}

// Entering clears the selection, so figure 40 has to come from the id remembered on entry. Its
// clip 3 becomes part 1, behind the starter part, and is the one opened for editing.
TEST_F(CharacterTest, FigureClipsFromTheWorkspaceUseTheFigureSelectedBeforeEntering)
{
    d.groups = {blankClip(3, QStringLiteral("Arm"))};
    d.layers[0].frames[0].figures.push_back(figureShowingClips(40, {3}));
    d.selectedFigures = {40};
    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.selectedFigures.empty());
    d.addFigureClipsToActiveCharacter();
    ASSERT_EQ(active().parts.size(), 2u);
    EXPECT_EQ(active().parts[1].groupId, 3);
    EXPECT_EQ(d.editedClipGroupId, 3);
}
