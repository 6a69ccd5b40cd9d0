// The parts of the active character: removal, order, visibility, locking, activation and the
// neighbour hit test.
#include "director/character_scene.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/edit/edit_dispatch.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/recording_user_messages.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

} // namespace

struct CharacterPartsTest : CharacterTest
{
    // Parts 0..n-1 show clips 10..10+n-1, each one figure (id 100 + clip) with 20 by 20 ink
    // centred on the clip origin, placed 100 apart along x.
    void makeParts(int count, int activePart)
    {
        std::vector<CharacterPart> parts;
        for (int i = 0; i < count; ++i) {
            const int id = 10 + i;
            d.groups.push_back(
                clipWith(id, {inkRectFigure(100 + id, QRectF(-10, -10, 20, 20))}, 20.0, 20.0));
            parts.push_back(partFor(id, QPointF(100.0 * i, 0.0)));
        }
        addCharacter(parts, activePart);
    }

    int shownFigure() const { return d.layers[0].frames.at(0).figures[0].id; }
};

TEST_F(CharacterPartsTest, RemovingTheActiveMiddlePartActivatesTheNextAndKeepsItsClip)
{
    makeParts(5, 2);
    d.enterCharacterWorkspace();
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.removeActiveCharacterPart(2);
    ASSERT_EQ(active().parts.size(), 4u);
    EXPECT_EQ(d.activeCharacterPart, 2);
    EXPECT_EQ(active().activePart, 2);
    EXPECT_EQ(active().parts[2].groupId, 13);
    EXPECT_EQ(shownFigure(), 113);
    EXPECT_GE(d.getGroupPosition(12), 0);
    EXPECT_EQ(changed.count(), 1);

    // The last part removed: the new last is active.
    d.activateCharacterPart(3);
    d.removeActiveCharacterPart(3);
    EXPECT_EQ(d.activeCharacterPart, 2);
    EXPECT_EQ(shownFigure(), 113);
}

TEST_F(CharacterPartsTest, RemovingAnotherPartKeepsTheActivePartAndItsEdits)
{
    makeParts(3, 2);
    d.enterCharacterWorkspace();
    d.layers[0].frames[0].figures.push_back(inkRectFigure(900, QRectF(200, 0, 2, 2)));
    d.removeActiveCharacterPart(0);
    EXPECT_EQ(d.activeCharacterPart, 1);
    EXPECT_EQ(active().parts[1].groupId, 12);
    EXPECT_EQ(clip(12).layers[0].frames.at(0).figures.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 2u);
}

TEST_F(CharacterPartsTest, RemovingTheOnlyPartReplacesAClipDrawingToolByTheMoveTool)
{
    makeParts(1, 0);
    d.enterCharacterWorkspace();
    d.setActiveTool(2);
    ASSERT_EQ(d.currentTool, 2);
    d.removeActiveCharacterPart(0);
    EXPECT_EQ(active().activePart, -1);
    EXPECT_EQ(d.activeCharacterPart, -1);
    EXPECT_EQ(d.currentTool, 0);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Character"));
    // The stage is no clip now: the removed part's clip may be placed on it.
    EXPECT_EQ(d.editedClipGroupId, -1);
    EXPECT_FALSE(d.clipPlacementWouldCycle(d.groups, 10));
}

TEST_F(CharacterPartsTest, MovingAPartKeepsTheActivePartActive)
{
    makeParts(4, 1);
    d.reorderActiveCharacterParts(1, 3);
    EXPECT_EQ(d.activeCharacterPart, 3);
    EXPECT_EQ(active().parts[3].groupId, 11);
    d.reorderActiveCharacterParts(0, 3);
    EXPECT_EQ(d.activeCharacterPart, 2);
    d.reorderActiveCharacterParts(3, 0);
    EXPECT_EQ(d.activeCharacterPart, 3);
}

TEST_F(CharacterPartsTest, AVisualOrderMustBeAPermutationOfTheParts)
{
    makeParts(3, 0);
    const std::vector<CharacterPart> before = active().parts;
    const std::vector<std::vector<int>> wrong{
        {0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}, {0, 1, 2, 3}};
    for (const std::vector<int>& rows : wrong) {
        d.applyCharacterPartVisualOrder(rows);
        EXPECT_EQ(active().parts, before);
    }
    // The order the list shows already (top = last part) changes nothing.
    d.applyCharacterPartVisualOrder({2, 1, 0});
    EXPECT_FALSE(d.sceneModified);
    // The top row becomes the last part; the active part follows.
    d.applyCharacterPartVisualOrder({0, 2, 1});
    EXPECT_EQ(active().parts[2].groupId, 10);
    EXPECT_EQ(active().parts[1].groupId, 12);
    EXPECT_EQ(active().parts[0].groupId, 11);
    EXPECT_EQ(d.activeCharacterPart, 2);
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(CharacterPartsTest, LockingTheActivePartClearsTheSelectionAndOthersDoNot)
{
    makeParts(2, 0);
    d.enterCharacterWorkspace();
    d.selectedFigures = {110};
    d.setCharacterPartLocked(1, true);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{110});
    d.setCharacterPartLocked(0, true);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.isActiveCharacterPartLocked());
}

TEST_F(CharacterPartsTest, ALockedActivePartRefusesNewFramePasteAndDelete)
{
    makeParts(1, 0);
    d.enterCharacterWorkspace();
    d.setCharacterPartLocked(0, true);
    QSignalSpy status(&d, &Director::transientStatusMessage);
    const std::vector<Layer> stage = d.layers;

    d.newFrame(false);
    d.paste();
    d.deleteDispatch();
    // A segment of the part's figure picked: Duplicate Segment and a new stick figure refuse too.
    const Figure& partFigure = std::as_const(d.layers[0].frames.at(0)).figures.front();
    const std::size_t segments = partFigure.segments.size();
    d.selectedFigures = {partFigure.id};
    d.selectedSegment = partFigure.segments.front().id;
    d.duplicateSegment(false);
    d.newVrel(false);
    ASSERT_EQ(status.count(), 5);
    EXPECT_EQ(std::as_const(d.layers[0].frames.at(0)).figures.front().segments.size(), segments);
    for (const QList<QVariant>& message : status) {
        EXPECT_EQ(message.at(0).toString(), QStringLiteral("This clip is locked."));
        EXPECT_EQ(message.at(1).toInt(), 4000);
    }
    EXPECT_EQ(d.layers[0].frames.size(), stage[0].frames.size());
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);

    // With the workspace closed the same commands work.
    d.leaveCharacterWorkspace();
    status.clear();
    const std::size_t keys = d.layers[0].frames.size();
    d.newFrame(false);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(d.layers[0].frames.size(), keys + 1);
}

// Import Image Sequence and Import Video add a layer to the stage, which in the workspace is the
// part's clip: a locked part refuses both before any file is asked for.
TEST_F(CharacterPartsTest, ALockedActivePartRefusesTheSequenceAndVideoImportsBeforeTheFileQuestion)
{
    makeParts(1, 0);
    d.enterCharacterWorkspace();
    d.setCharacterPartLocked(0, true);
    const QDir folder(vktest::testTempDir());
    QStringList frames;
    for (int i = 1; i <= 2; ++i) {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        frames << folder.filePath(QStringLiteral("locked_part_%1.png").arg(i, 4, 10, QChar('0')));
        ASSERT_TRUE(picture.save(frames.back()));
    }
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    messages.fileListAnswers.push_back(frames);
    messages.fileAnswers.push_back(folder.filePath(QStringLiteral("locked_part.vkproj")));
    QSignalSpy status(&d, &Director::transientStatusMessage);
    const std::size_t layers = d.layers.size();

    d.importImageSequence(false);
    d.importVideo(false);
    EXPECT_TRUE(messages.shown.empty()) << "a file was asked for";
    EXPECT_EQ(d.layers.size(), layers);
    ASSERT_EQ(status.count(), 2);
    for (const QList<QVariant>& message : status)
        EXPECT_EQ(message.at(0).toString(), QStringLiteral("This clip is locked."));
}

TEST_F(CharacterPartsTest, TheNeighbourHitSkipsActiveHiddenAndLockedPartsAndReachesEightUnitsOut)
{
    makeParts(4, 0);
    // The second part sits at x 100, the third at 200 (hidden), the fourth at 300 (locked).
    d.setCharacterPartVisible(2, false);
    d.setCharacterPartLocked(3, true);
    d.characterWorkspaceActive = true;
    const QRectF box =
        d.utilities->getBoundingBox(d.groups[1].firstPose().figures[0], Utilities::Artwork).rect;
    const double right = 100.0 + box.right();
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(0, 0)), -1) << "the active part";
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(100, 0)), 1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(right + 7.5, 0)), 1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(right + 8.5, 0)), -1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(200, 0)), -1) << "hidden";
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(300, 0)), -1) << "locked";

    // Where two parts overlap the one in front wins.
    active().parts[2].visible = true;
    active().parts[2].offset = QPointF(105, 0);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(103, 0)), 2);
}

// A part that shows a picture is hit where the picture is drawn, hanging 40 x 30 below its
// figure's location; a part whose clip has no key is never hit.
TEST_F(CharacterPartsTest, TheNeighbourHitTakesAPicturesAreaAndSkipsAClipWithoutKeys)
{
    makeParts(3, 0);
    Image picture;
    picture.ImageId = 70;
    QPixmap pixels(40, 30);
    pixels.fill(Qt::red);
    picture.pixmap = pixels;
    d.images.push_back(picture);
    ImageGroup pictures;
    pictures.GroupId = 7;
    pictures.ImageIds = {70};
    d.imageGroups.push_back(pictures);
    Figure shows;
    shows.id = 500;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 7;
    shows.segments.push_back(segment);
    // Part 1 at x 100 shows the picture from x 80 to 120 and y 0 to 30.
    d.groups[1].layers.at(0).frames.at(0).figures = {shows};
    // Part 2 at x 200 has no key at all.
    d.groups[2].layers.clear();
    ASSERT_FALSE(d.groups[2].hasPoses());
    d.characterWorkspaceActive = true;
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(100, 20)), 1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(127.5, 37.5)), 1) << "8 units out";
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(128.5, 20)), -1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(100, 38.5)), -1);
    EXPECT_EQ(d.hitTestCharacterNeighbor(QPointF(200, 0)), -1) << "no key";
}

// With the move tool, a press on a neighbouring part's art where nothing of the stage lies makes
// that part the one edited; a press on the stage's own art selects as before.
TEST_F(CharacterPartsTest, TheMoveToolPressedOnANeighbouringPartMakesItActive)
{
    makeParts(3, 0);
    d.enterCharacterWorkspace();
    d.setActiveTool(0);
    ASSERT_EQ(d.activeCharacterPart, 0);
    d.handleMouseClick(QPointF(0, 0), false, false, false, false, false, false, false, false,
                       false);
    d.handleMouseRelease(QPointF(0, 0), false, false, false, false);
    EXPECT_EQ(d.activeCharacterPart, 0) << "the stage's own art";

    d.handleMouseClick(QPointF(100, 0), false, false, false, false, false, false, false, false,
                       false);
    d.handleMouseRelease(QPointF(100, 0), false, false, false, false);
    EXPECT_EQ(d.activeCharacterPart, 1);
    EXPECT_EQ(shownFigure(), 111) << "the second part's clip is on the stage";
    EXPECT_FALSE(d.mousePressed);
}

TEST_F(CharacterPartsTest, ActivatingAPartPacksTheOldAndShowsTheNewWithAFreshHistory)
{
    makeParts(3, 0);
    d.enterCharacterWorkspace();
    d.layers[0].frames[0].figures.push_back(inkRectFigure(900, QRectF(0, 0, 2, 2)));
    undo.addClipDefaultHandlesUndo(10, {}, {}, {1, 1}, {1, 1});
    d.activateCharacterPart(2);
    EXPECT_EQ(shownFigure(), 112);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].location, QPointF(200, 0));
    EXPECT_EQ(clip(10).layers[0].frames.at(0).figures.size(), 2u);
    EXPECT_TRUE(undo.undos().empty());
}

// The lock that refuses an edit follows what it edits: a locked part refuses every edit, a scene
// item's too, and says so once; a locked layer refuses the layer's own edits but not a scene
// item's (a wind key, a sound clip), which belong to no layer.
// Import Scene onto a locked part is refused before any file is asked for, as a library drop is.
TEST_F(CharacterPartsTest, ImportSceneOnALockedPartIsRefusedBeforeTheFileQuestion)
{
    makeParts(1, 0);
    d.enterCharacterWorkspace();
    d.setCharacterPartLocked(0, true);
    const std::vector<Layer> before = d.layers;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    QSignalSpy status(&d, &Director::transientStatusMessage);
    d.importScene(false);
    EXPECT_TRUE(messages.shown.empty()) << "a question or message was shown";
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This clip is locked."));
    ASSERT_EQ(d.layers.size(), before.size());
    EXPECT_EQ(d.layers[0].frames.size(), before[0].frames.size());
}

TEST_F(CharacterPartsTest, ALockedPartRefusesSceneItemsTooAndALockedLayerDoesNot)
{
    makeParts(1, 0);
    const struct
    {
        const char* name;
        bool partLocked; // in the workspace, its part locked; else the stage's layer locked
        int selectionKind;
        bool refused;
        const char* message;
    } cases[] = {
        {"part, figure", true, 0, true, "This clip is locked."},
        {"part, wind key", true, 6, true, "This clip is locked."},
        {"part, sound clip", true, 7, true, "This clip is locked."},
        {"layer, figure", false, 0, true, "This layer is locked."},
        {"layer, wind key", false, 6, false, nullptr},
        {"layer, sound clip", false, 7, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.partLocked) {
            d.enterCharacterWorkspace();
            d.setCharacterPartLocked(0, true);
        } else {
            d.layers[std::size_t(d.activeLayer)].locked = true;
        }
        d.propSelectionKind = c.selectionKind;
        QSignalSpy status(&d, &Director::transientStatusMessage);
        EditDispatchCalls calls;
        EXPECT_EQ(calls.refuseLockedCharacterClipEdit(), c.refused);
        ASSERT_EQ(status.count(), c.message ? 1 : 0);
        if (c.message)
            EXPECT_EQ(status.at(0).at(0).toString(), QString::fromLatin1(c.message));
        if (c.partLocked) {
            d.setCharacterPartLocked(0, false);
            d.leaveCharacterWorkspace();
        } else {
            d.layers[std::size_t(d.activeLayer)].locked = false;
        }
        d.propSelectionKind = 0;
    }
}
