// Creating, duplicating, removing, renaming and switching characters.
#include "director/character_scene.h"

#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

// Only the id and name are set; parts and the active part keep their defaults, so a test that puts
// such a character on the stage has to fill them in itself.
Character namedCharacter(int id, const QString& name = QString())
{
    Character character;
    character.id = id;
    character.name = name;
    return character;
}

} // namespace

// The new id is one past the highest present, and the name and the single part follow from the ids
// handed out.
TEST_F(CharacterTest, ANewCharacterTakesTheNextIdAndABlankClip)
{
    // With ids 1, 2 and 5 the three likely rules give different answers: highest plus one is 6,
    // the first free id is 3 and the count plus one is 4.
    d.characters = {namedCharacter(1), namedCharacter(2), namedCharacter(5)};
    d.createNewCharacter();
    ASSERT_EQ(d.characters.size(), 4u);
    const Character& made = d.characters.back();
    EXPECT_EQ(made.id, 6);
    EXPECT_EQ(made.name, QStringLiteral("Character 6"));
    EXPECT_EQ(d.activeCharacterId, 6);
    ASSERT_EQ(made.parts.size(), 1u);
    EXPECT_EQ(made.activePart, 0);
    // The clip's id is read back from the part instead of being assumed, so the name check holds
    // whatever id the clip was given.
    const int clipId = made.parts[0].groupId;
    EXPECT_EQ(made.parts[0].name, QStringLiteral("Clip %1").arg(clipId));
    EXPECT_EQ(clip(clipId).length, 10.0);
    EXPECT_EQ(clip(clipId).layers.size(), 1u);

    // The active id is still 6 here, so getting 1 shows that the next id comes from the characters
    // in the list and not from ids used earlier.
    d.characters.clear();
    d.createNewCharacter();
    EXPECT_EQ(d.characters.back().id, 1);
}

TEST_F(CharacterTest, NewClipInTheWorkspaceAddsABlankPartAndShowsIt)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3)});
    d.enterCharacterWorkspace();
    // Figure 32 goes on the stage only; clip 3 still holds figure 31 alone until the stage is
    // packed. Two figures in clip 3 at the end therefore prove that packing came before the stage
    // was replaced.
    d.layers[0].frames[0].figures.push_back(inkRectFigure(32, QRectF(0, 0, 2, 2)));
    // Created after the workspace is entered, so the count covers the command alone.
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

// Covers the copy's place in the list, its trimmed name, one new clip per source clip however many
// parts show it, and the figure ids rewritten inside that clip.
TEST_F(CharacterTest, DuplicatingGivesACopyRightAfterWithSharedClipCopies)
{
    Figure attachedInside = inkRectFigure(72, QRectF(0, 0, 10, 10));
    attachedInside.attachedFigure = 71;
    attachedInside.attachedSegment = 1;
    // Figure 500 is in no clip here, so this attachment has nothing to follow in the copy, unlike
    // figure 72's attachment to 71.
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
    // Two parts share clip 7, and the third names clip 9, which is not among the groups.
    addCharacter({partFor(7), partFor(7, QPointF(5, 5)), partFor(9)}, 1, 2,
                 QStringLiteral(" Hero "));
    // A character after the source tells insertion right behind it, at index 2, from appending at
    // the end.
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
    // Clip 7 is copied once and both parts point at that copy, so an edit still shows in both, as
    // in the source.
    EXPECT_EQ(copy.parts[1].groupId, copiedClip);
    EXPECT_EQ(copy.parts[1].offset, QPointF(5, 5));
    // A part whose clip does not exist is kept, so later parts hold their positions, but it gets
    // -1 instead of the dangling id.
    EXPECT_EQ(copy.parts[2].groupId, -1);

    const Group& copied = clip(copiedClip);
    EXPECT_TRUE(copied.path.isNull());
    const auto& figures = copied.layers[0].frames.at(0).figures;
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_NE(figures[0].id, 71);
    EXPECT_EQ(figures[1].attachedFigure, figures[0].id);
    EXPECT_EQ(figures[1].attachedSegment, 1);
    // Figure and segment are reset together; keeping 500 would tie the copy to a figure outside
    // its clip.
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
    // Blanks count as no name, so " copy" is not added to them. The highest id is 4 by now, hence
    // 5, and the copy lands at index 1, right behind its source.
    d.characters[0].name = QStringLiteral("  ");
    d.duplicateActiveCharacter();
    EXPECT_EQ(d.characters[1].name, QStringLiteral("Character 5"));
}

// Inside the copied clips, what names a figure of the copy follows it to its new id, and a clip
// of the character shown inside another of its clips is the copy; a clip outside the character
// stays shared.
TEST_F(CharacterTest, ACopiedClipNamesItsOwnFiguresAndTheCharactersOtherCopies)
{
    // Clip 7 holds figure 71, which shows clip 8 (a part too) on segment 1 and clip 9 (no part)
    // on segment 2; its key changes clip 8's frame through figure 71 and one of figure 999,
    // outside the clip, and keeps a channel driven by figure 71 that moves figure 71.
    Figure holder = inkRectFigure(71, QRectF(0, 0, 10, 10));
    holder.segments[0].segGroupId = 8;
    Segment outside = holder.segments[0];
    outside.id = 2;
    outside.segGroupId = 9;
    // The segment was copied from the first one together with its ink, so the strokes are dropped
    // and only the clip reference is left.
    outside.drawingStrokes.clear();
    holder.addSegment(outside);
    Group seven = clipWith(7, {holder});
    Frame& key = seven.layers[0].frames.at(0);
    ClipChange own;
    own.figureId = 71;
    own.segmentId = 1;
    own.groupFrame = 0;
    // Differs from the first change in its figure id alone, so a different outcome can only come
    // from whether that figure is in the clip.
    ClipChange foreign = own;
    foreign.figureId = 999;
    key.clipChanges = {own, foreign};
    MorphChannel channel;
    channel.name = QStringLiteral("wave");
    channel.driver.figureId = 71;
    MorphStop stop;
    stop.position = 1.0;
    MorphFigureDelta moved;
    moved.id = 71;
    stop.target.figures = {moved};
    channel.stops = {stop};
    key.morphChannels = {channel};
    // The key is a reference into the local clip, which is copied into the groups here, so
    // everything on the key has to be set before this line.
    d.groups = {seven, clipWith(8, {inkRectFigure(81, QRectF(0, 0, 4, 4))}),
                clipWith(9, {inkRectFigure(91, QRectF(0, 0, 4, 4))})};
    addCharacter({partFor(7), partFor(8)});

    d.duplicateActiveCharacter();
    ASSERT_EQ(d.characters.size(), 2u);
    const Character& copy = d.characters[1];
    ASSERT_EQ(copy.parts.size(), 2u);
    const int seven2 = copy.parts[0].groupId;
    const int eight2 = copy.parts[1].groupId;
    ASSERT_NE(seven2, 7);
    ASSERT_NE(eight2, 8);
    const Frame& copiedKey = clip(seven2).layers[0].frames.at(0);
    ASSERT_EQ(copiedKey.figures.size(), 1u);
    const Figure& copiedHolder = copiedKey.figures[0];
    const int newId = copiedHolder.id;
    EXPECT_NE(newId, 71);
    // Clip 7 is the earlier part yet ends up naming the copy of clip 8, so the new ids of both
    // clips must be known before references are rewritten.
    EXPECT_EQ(copiedHolder.segments[0].segGroupId, eight2) << "the part's clip inside is the copy";
    EXPECT_EQ(copiedHolder.segments[1].segGroupId, 9) << "a clip outside the character stays";
    ASSERT_EQ(copiedKey.clipChanges.size(), 2u);
    EXPECT_EQ(copiedKey.clipChanges[0].figureId, newId);
    // An id from outside the clip is left alone here, whereas an attachment to an outside figure
    // is cut to -1.
    EXPECT_EQ(copiedKey.clipChanges[1].figureId, 999);
    ASSERT_EQ(copiedKey.morphChannels.size(), 1u);
    EXPECT_EQ(copiedKey.morphChannels[0].driver.figureId, newId);
    ASSERT_EQ(copiedKey.morphChannels[0].stops.size(), 1u);
    ASSERT_EQ(copiedKey.morphChannels[0].stops[0].target.figures.size(), 1u);
    EXPECT_EQ(copiedKey.morphChannels[0].stops[0].target.figures[0].id, newId);

    // The source keeps its own.
    const Frame& sourceKey = clip(7).layers[0].frames.at(0);
    EXPECT_EQ(sourceKey.figures[0].id, 71);
    EXPECT_EQ(sourceKey.figures[0].segments[0].segGroupId, 8);
    EXPECT_EQ(sourceKey.clipChanges[0].figureId, 71);
    EXPECT_EQ(sourceKey.morphChannels[0].driver.figureId, 71);
}

// From 1, 2, 3 with 2 active, the following character takes over (3); with 3 then last in the
// list, the one before it does (1).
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
    // Gives the history an entry about clip 3, so the empty history below shows that removal
    // cleared it.
    undo.addClipDefaultHandlesUndo(3, {}, {}, {1, 1}, {1, 1});
    d.removeActiveCharacter();
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(d.characters[0].id, 1);
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    // The list was empty when the replacement was made, so it has id 1 again; only the different
    // clip tells it from the removed character.
    EXPECT_NE(d.characters[0].parts[0].groupId, 3);
    EXPECT_GE(d.getGroupPosition(3), 0) << "the removed character's clips stay";
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 0u);
}

TEST_F(CharacterTest, RenamingACharacterToItsNameOrBlanksChangesNothing)
{
    d.characters = {namedCharacter(1, QStringLiteral("Hero"))};
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    // The calls that must change nothing come first, since one real rename would set the modified
    // flag and hide a wrong change. They try the same name, blanks and an id no character has.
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
    // Only on the stage, so clip 3 reaches two figures only if the switch packs the stage before
    // showing clip 4.
    d.layers[0].frames[0].figures.push_back(inkRectFigure(32, QRectF(0, 0, 2, 2)));

    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.setActiveCharacter(1);
    EXPECT_EQ(changed.count(), 0) << "the active character again does nothing";
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 2u);

    // Entering the workspace may have left calls in the record; clearing it ties the onion check
    // below to the switch.
    rig.viewer.calls.clear();
    d.setActiveCharacter(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(d.activeCharacterPart, 0);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].id, 41);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);
    // The onion skins gathered from the first character's keys are not shown over the other's.
    EXPECT_TRUE(rig.viewer.calls.contains(QStringLiteral("invalidateOnions")))
        << rig.viewer.calls.join(", ").toStdString();
}
