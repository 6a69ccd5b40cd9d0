// Creating, duplicating, removing, renaming and switching characters.
#include "director/character_scene.h"

#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

Character namedCharacter(int id, const QString& name = QString())
{
    Character character;
    character.id = id;
    character.name = name;
    return character;
}

} // namespace

TEST_F(CharacterTest, ANewCharacterTakesTheNextIdAndABlankClip)
{
    d.characters = {namedCharacter(1), namedCharacter(2), namedCharacter(5)};
    d.createNewCharacter();
    ASSERT_EQ(d.characters.size(), 4u);
    const Character& made = d.characters.back();
    EXPECT_EQ(made.id, 6);
    EXPECT_EQ(made.name, QStringLiteral("Character 6"));
    EXPECT_EQ(d.activeCharacterId, 6);
    ASSERT_EQ(made.parts.size(), 1u);
    EXPECT_EQ(made.activePart, 0);
    const int clipId = made.parts[0].groupId;
    EXPECT_EQ(made.parts[0].name, QStringLiteral("Clip %1").arg(clipId));
    EXPECT_EQ(clip(clipId).length, 10.0);
    EXPECT_EQ(clip(clipId).layers.size(), 1u);

    d.characters.clear();
    d.createNewCharacter();
    EXPECT_EQ(d.characters.back().id, 1);
}

TEST_F(CharacterTest, NewClipInTheWorkspaceAddsABlankPartAndShowsIt)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3)});
    d.enterCharacterWorkspace();
    d.layers[0].frames[0].figures.push_back(inkRectFigure(32, QRectF(0, 0, 2, 2)));
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);

    d.createBlankClipCommand();
    ASSERT_EQ(active().parts.size(), 2u);
    EXPECT_EQ(d.activeCharacterPart, 1);
    const int clipId = active().parts[1].groupId;
    EXPECT_EQ(active().parts[1].name, QStringLiteral("Clip %1").arg(clipId));
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 0u);
    EXPECT_EQ(changed.count(), 1);
    // The part shown before went back into its clip.
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);
}

TEST_F(CharacterTest, DuplicatingGivesACopyRightAfterWithSharedClipCopies)
{
    Figure attachedInside = inkRectFigure(72, QRectF(0, 0, 10, 10));
    attachedInside.attachedFigure = 71;
    attachedInside.attachedSegment = 1;
    Figure attachedOutside = inkRectFigure(73, QRectF(0, 0, 10, 10));
    attachedOutside.attachedFigure = 500;
    attachedOutside.attachedSegment = 1;
    d.groups = {
        clipWith(7, {inkRectFigure(71, QRectF(0, 0, 10, 10)), attachedInside, attachedOutside})};
    d.groups[0].path = QStringLiteral("/art/seven.png");
    // Channel "smile" of the clip drives channel "lift" of figure 71's first segment.
    d.groups[0].morphLinks = {
        MorphLink{QStringLiteral("smile"), 71, 1, QStringLiteral("lift")}};
    d.characters = {namedCharacter(1, QStringLiteral("Villain"))};
    addCharacter({partFor(7), partFor(7, QPointF(5, 5)), partFor(9)}, 1, 2,
                 QStringLiteral(" Hero "));
    d.characters.push_back(namedCharacter(3, QStringLiteral("Sidekick")));
    d.activeCharacterId = 2;

    d.duplicateActiveCharacter();
    ASSERT_EQ(d.characters.size(), 4u);
    const Character& copy = d.characters[2];
    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.name, QStringLiteral("Hero copy"));
    EXPECT_EQ(d.characters[3].name, QStringLiteral("Sidekick"));
    EXPECT_EQ(d.activeCharacterId, 4);
    EXPECT_EQ(copy.activePart, 1);
    ASSERT_EQ(copy.parts.size(), 3u);
    const int copiedClip = copy.parts[0].groupId;
    EXPECT_NE(copiedClip, 7);
    EXPECT_EQ(copy.parts[1].groupId, copiedClip);
    EXPECT_EQ(copy.parts[1].offset, QPointF(5, 5));
    EXPECT_EQ(copy.parts[2].groupId, -1);

    const Group& copied = clip(copiedClip);
    EXPECT_TRUE(copied.path.isNull());
    const auto& figures = copied.layers[0].frames.at(0).figures;
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_NE(figures[0].id, 71);
    EXPECT_EQ(figures[1].attachedFigure, figures[0].id);
    EXPECT_EQ(figures[1].attachedSegment, 1);
    EXPECT_EQ(figures[2].attachedFigure, -1);
    EXPECT_EQ(figures[2].attachedSegment, -1);
    // The copy's link follows figure 71 to its new id.
    ASSERT_EQ(copied.morphLinks.size(), 1u);
    EXPECT_EQ(copied.morphLinks[0].figureId, figures[0].id);
    EXPECT_EQ(copied.morphLinks[0].child, QStringLiteral("lift"));
    // The source's clip is untouched.
    EXPECT_EQ(clip(7).layers[0].frames.at(0).figures[0].id, 71);
    ASSERT_EQ(clip(7).morphLinks.size(), 1u);
    EXPECT_EQ(clip(7).morphLinks[0].figureId, 71);

    // A blank name gives "Character <id>".
    d.activeCharacterId = 1;
    d.characters[0].name = QStringLiteral("  ");
    d.duplicateActiveCharacter();
    EXPECT_EQ(d.characters[1].name, QStringLiteral("Character 5"));
}

TEST_F(CharacterTest, RemovingACharacterActivatesItsNeighbourOrMakesANewOne)
{
    d.characters = {namedCharacter(1), namedCharacter(2), namedCharacter(3)};
    d.activeCharacterId = 2;
    d.removeActiveCharacter();
    EXPECT_EQ(d.activeCharacterId, 3);
    d.removeActiveCharacter();
    EXPECT_EQ(d.activeCharacterId, 1);

    d.groups = {clipWith(3, {})};
    d.characters[0].parts = {partFor(3)};
    d.enterCharacterWorkspace();
    undo.addClipDefaultHandlesUndo(3, {}, {}, {1, 1}, {1, 1});
    d.removeActiveCharacter();
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(d.characters[0].id, 1);
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    EXPECT_NE(d.characters[0].parts[0].groupId, 3);
    EXPECT_GE(d.getGroupPosition(3), 0) << "the removed character's clips stay";
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 0u);
}

TEST_F(CharacterTest, RenamingACharacterToItsNameOrBlanksChangesNothing)
{
    d.characters = {namedCharacter(1, QStringLiteral("Hero"))};
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.setCharacterName(1, QStringLiteral("Hero"));
    d.setCharacterName(1, QStringLiteral("  "));
    d.setCharacterName(4, QStringLiteral("Other"));
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(changed.count(), 0);
    d.setCharacterName(1, QStringLiteral(" Villain "));
    EXPECT_EQ(d.characters[0].name, QStringLiteral("Villain"));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CharacterTest, SwitchingCharactersPacksAndShowsTheOtherOnesPart)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))}),
                clipWith(4, {inkRectFigure(41, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3)});
    Character other = namedCharacter(2, QStringLiteral("Other"));
    other.parts = {partFor(4)};
    other.activePart = 0;
    d.characters.push_back(other);
    d.enterCharacterWorkspace();
    d.layers[0].frames[0].figures.push_back(inkRectFigure(32, QRectF(0, 0, 2, 2)));

    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.setActiveCharacter(1);
    EXPECT_EQ(changed.count(), 0) << "the active character again does nothing";
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 2u);

    d.setActiveCharacter(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(d.activeCharacterPart, 0);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].id, 41);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);
}
