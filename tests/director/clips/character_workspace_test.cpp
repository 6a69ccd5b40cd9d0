// The character workspace: entry, showing a part on the stage and writing it back, leaving, the
// names parts and clips share, and saving while a part is shown.
#include "director/character_scene.h"
#include "director/director_test_scene.h"

#include "common/test_support.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QFile>
#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

// A scene layer with keys at the given frames, each holding one figure whose id names the key.
Layer sceneLayer(std::initializer_list<int> keys, int idBase)
{
    Layer layer;
    for (int key : keys) {
        Frame frame;
        frame.figures.push_back(inkRectFigure(idBase + key, QRectF(0, 0, 10, 10)));
        layer.frames[key] = frame;
    }
    return layer;
}

QPixmap solidSceneThumbnail(const QColor& colour)
{
    QPixmap pixmap(16, 9);
    pixmap.fill(colour);
    return pixmap;
}

QRgb centreOfThumbnail(const QImage& image)
{
    return image.isNull() ? 0u : image.pixel(image.width() / 2, image.height() / 2);
}

// What a project file carries as pictures of the scene: its frames' thumbnails, the cover and the
// preview reel, each by the colour at its centre.
struct WorkspaceSavedPictures
{
    std::map<int, QRgb> thumbnails;
    QRgb cover = 0;
    std::vector<QRgb> reel;
};

WorkspaceSavedPictures picturesSavedIn(const QString& path)
{
    WorkspaceSavedPictures saved;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "not written: " << path.toStdString();
        return saved;
    }
    std::map<QString, QByteArray> assets;
    const QByteArray document = decodeProjectSceneBytes(file, &assets);
    SceneLoad load;
    QString error;
    if (!readSceneLoad(document, assets, load, &error)) {
        ADD_FAILURE() << error.toStdString();
        return saved;
    }
    for (const auto& [frame, image] : load.thumbnails)
        saved.thumbnails[frame] = centreOfThumbnail(image);
    if (assets.count(QStringLiteral("cover")))
        saved.cover = centreOfThumbnail(QImage::fromData(assets.at(QStringLiteral("cover"))));
    for (int i = 0; assets.count(QString::number(i)); ++i)
        saved.reel.push_back(centreOfThumbnail(QImage::fromData(assets.at(QString::number(i)))));
    return saved;
}

std::map<int, qint64> sceneThumbnailPictureIds(const Director& d)
{
    std::map<int, qint64> ids;
    for (const auto& [key, pixmap] : d.thumbnails)
        ids[key] = pixmap.cacheKey();
    return ids;
}

// A figure at the origin whose second segment shows the clip.
Figure figureShowingClip(int id, int clipId)
{
    Figure figure = inkRectFigure(id, QRectF(-5, -5, 10, 10));
    Segment shows;
    shows.id = 2;
    shows.segGroupId = clipId;
    shows.setLocation(QPointF(0, 10));
    shows.setLengthAndAngle();
    figure.addSegment(shows);
    return figure;
}

} // namespace

TEST_F(CharacterTest, EnteringWithoutCharactersMakesOneWithABlankClipAndNoHistory)
{
    d.layers = {sceneLayer({0, 1}, 500)};
    const std::vector<Layer> scene = d.layers;
    undo.addClipDefaultHandlesUndo(77, {}, {}, {1, 1}, {1, 1});
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);

    d.enterCharacterWorkspace();

    ASSERT_EQ(d.characters.size(), 1u);
    const Character& character = d.characters[0];
    EXPECT_EQ(character.id, 1);
    EXPECT_EQ(character.name, QStringLiteral("Character 1"));
    ASSERT_EQ(character.parts.size(), 1u);
    const int clipId = character.parts[0].groupId;
    ASSERT_GE(d.getGroupPosition(clipId), 0);
    EXPECT_EQ(clip(clipId).name, QStringLiteral("Clip %1").arg(clipId));
    EXPECT_EQ(character.parts[0].name, clip(clipId).name);
    EXPECT_EQ(d.activeCharacterPart, 0);
    EXPECT_EQ(d.editedClipGroupId, clipId);
    // The stage shows the blank clip: one layer with an empty key 0.
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.layers[0].frames.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.begin()->first, 0);
    EXPECT_EQ(d.layers[0].frames.begin()->second.figures.size(), 0u);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(d.mainLayers().size(), scene.size());
    EXPECT_GE(changed.count(), 1);

    // Entering again only says so.
    changed.clear();
    const std::size_t clips = d.groups.size();
    d.enterCharacterWorkspace();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(d.groups.size(), clips);
}

TEST_F(CharacterTest, EnteringWithAnActivePartBeyondTheListShowsTheLastPart)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))}),
                clipWith(4, {inkRectFigure(41, QRectF(-5, -5, 10, 10))}),
                clipWith(5, {inkRectFigure(51, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3), partFor(4), partFor(5)}, 7);
    d.activeCharacterPart = -1;
    d.enterCharacterWorkspace();
    EXPECT_EQ(active().activePart, 2);
    EXPECT_EQ(d.activeCharacterPart, 2);
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    EXPECT_EQ(d.layers[0].frames[0].figures[0].id, 51);
}

TEST_F(CharacterTest, APartIsShownAtItsOffsetAndPacksBackIntoClipCoordinates)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3, QPointF(100, 50))});
    d.enterCharacterWorkspace();
    const Figure& shown = d.layers[0].frames[0].figures[0];
    EXPECT_EQ(shown.location, QPointF(100, 50));
    EXPECT_EQ(shown.segments[0].drawingStrokes[0].curves[0].p0, QPointF(95, 45));

    d.leaveCharacterWorkspace();
    const Figure& packed = clip(3).layers[0].frames.at(0).figures[0];
    EXPECT_EQ(packed.location, QPointF(0, 0));
    EXPECT_EQ(packed.segments[0].drawingStrokes[0].curves[0].p0, QPointF(-5, -5));
    EXPECT_EQ(active().parts[0].offset, QPointF(100, 50));
    EXPECT_EQ(active().parts[0].artBounds, QRectF(95, 45, 10, 10));
}

// Clicking the ink in the workspace builds its outline at the stage position; the part goes back
// into the clip untouched (no refit), and clicking the ink in a later edit of the clip from the
// scene still finds it where the clip holds it.
TEST_F(CharacterTest, InkClickedInTheWorkspaceIsFoundWhereTheClipHoldsItInALaterClipEdit)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    d.layers[0].frames[0].figures.push_back(figureShowingClip(900, 3));
    addCharacter({partFor(3, QPointF(100, 50))});
    d.enterCharacterWorkspace();
    ASSERT_EQ(d.findDrawingFigureAtPoint(QPointF(100, 50)), 31);
    d.leaveCharacterWorkspace();
    ASSERT_EQ(clip(3).layers[0].frames.at(0).figures[0].location, QPointF(0, 0));

    d.beginEditMovieClipGroup(3, 900);
    ASSERT_TRUE(d.editingClip);
    EXPECT_EQ(d.findDrawingFigureAtPoint(QPointF(0, 0)), 31);
    EXPECT_EQ(d.findDrawingFigureAtPoint(QPointF(100, 50)), -1);
    d.finalizeEditGroup(true);
}

TEST_F(CharacterTest, AnOffsetWithinTheThresholdLeavesFiguresWhereTheyAre)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10), {2, 3})})};
    addCharacter({partFor(3, QPointF(1e-13, 0))});
    d.enterCharacterWorkspace();
    EXPECT_EQ(d.layers[0].frames[0].figures[0].location, QPointF(2, 3));
}

TEST_F(CharacterTest, EmptyClipsUnpackAsOneLayerWithAnEmptyKeyUnderThePartName)
{
    struct Case
    {
        const char* what;
        std::vector<Layer> layers;
    };
    Layer noKeys;
    const std::vector<Case> cases{{"no layer", {}}, {"a layer without keys", {noKeys}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.characters.clear();
        d.characterWorkspaceActive = false;
        Group empty;
        empty.id = 3;
        empty.layers = c.layers;
        d.groups = {empty};
        addCharacter({partFor(3, QPointF(), QStringLiteral("arm"))});
        d.enterCharacterWorkspace();
        ASSERT_EQ(d.layers.size(), 1u);
        ASSERT_EQ(d.layers[0].frames.size(), 1u);
        EXPECT_TRUE(d.layers[0].frames.count(0));
        EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 0u);
        EXPECT_EQ(d.layers[0].name, QStringLiteral("arm"));
        d.leaveCharacterWorkspace();
    }
}

TEST_F(CharacterTest, APartWhoseClipIsGoneShowsOneLayerAndPacksNothing)
{
    addCharacter({partFor(9, QPointF(), QStringLiteral("ghost"))});
    d.enterCharacterWorkspace();
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("ghost"));
    d.leaveCharacterWorkspace();
    EXPECT_EQ(d.getGroupPosition(9), -1);
}

TEST_F(CharacterTest, LeavingRestoresTheSceneWithItsLayerAndPlayheadLimited)
{
    d.layers = {sceneLayer({0, 9}, 100), sceneLayer({0}, 200), sceneLayer({0}, 300)};
    const std::vector<Layer> scene = d.layers;
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3)});
    d.activeLayer = 4;
    d.playhead = 30;
    d.enterCharacterWorkspace();
    EXPECT_EQ(d.mainLayers().size(), 3u);
    d.leaveCharacterWorkspace();

    EXPECT_FALSE(d.characterWorkspaceActive);
    EXPECT_EQ(d.activeCharacterPart, -1);
    EXPECT_EQ(d.editedClipGroupId, -1);
    EXPECT_EQ(active().activePart, 0) << "the character keeps its part for the next visit";
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[0].frames.at(9).figures[0].id, 109);
    EXPECT_EQ(d.activeLayer, 2);
    EXPECT_EQ(d.playhead, 9);
    EXPECT_TRUE(undo.undos().empty());

    // With one frame the playhead goes to 0.
    d.layers = {sceneLayer({0}, 100)};
    d.playhead = 30;
    d.enterCharacterWorkspace();
    d.leaveCharacterWorkspace();
    EXPECT_EQ(d.playhead, 0);
}

TEST_F(CharacterTest, LeavingWhenNotInTheWorkspaceDoesNothing)
{
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    d.layers = {sceneLayer({0, 4}, 100)};
    d.playhead = 3;
    d.leaveCharacterWorkspace();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(d.layers[0].frames.size(), 2u);
}

TEST_F(CharacterTest, RenamingAClipTrimsTheNameAndGivesItToEveryPartShowingIt)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))}), clipWith(4, {})};
    addCharacter({partFor(3), partFor(4), partFor(3, QPointF(), QStringLiteral("other"))});
    d.enterCharacterWorkspace();
    d.activateCharacterPart(0);
    d.sceneModified = false;

    d.setClipName(3, QStringLiteral(" arm "));
    EXPECT_EQ(clip(3).name, QStringLiteral("arm"));
    EXPECT_EQ(active().parts[0].name, QStringLiteral("arm"));
    EXPECT_EQ(active().parts[2].name, QStringLiteral("arm"));
    EXPECT_EQ(active().parts[1].name, QStringLiteral("Clip 4"));
    EXPECT_EQ(d.layers[0].name, QStringLiteral("arm"));
    EXPECT_TRUE(d.sceneModified);

    d.sceneModified = false;
    d.setClipName(3, QStringLiteral("   "));
    d.setClipName(3, QStringLiteral("arm"));
    EXPECT_EQ(clip(3).name, QStringLiteral("arm"));
    EXPECT_FALSE(d.sceneModified) << "the same name everywhere changes nothing";
}

TEST_F(CharacterTest, ClipDisplayNamesFollowTheNamingRule)
{
    Group pathOnly;
    pathOnly.id = 5;
    pathOnly.path = QStringLiteral("/art/arm.final.png");
    Group nameless;
    nameless.id = 12;
    d.groups = {pathOnly, nameless};
    EXPECT_EQ(d.clipDisplayName(99), QStringLiteral("Clip"));
    EXPECT_EQ(d.clipDisplayName(5), QStringLiteral("arm.final"));
    EXPECT_EQ(d.clipDisplayName(12), QStringLiteral("Clip 12"));
}

TEST_F(CharacterTest, PackingRefitsOnlyWhenTheArtLeftItsBox)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-20, -40, 40, 80))}, 80.0, 40.0)};
    addCharacter({partFor(3, QPointF(10, 10))});
    d.enterCharacterWorkspace();
    // Within 1 of the box: no refit.
    d.translateFrameContent(d.layers[0].frames[0], QPointF(0.5, 0), false);
    d.packActiveCharacterPart(true, false);
    EXPECT_EQ(clip(3).x, 0.0);
    EXPECT_EQ(active().parts[0].offset, QPointF(10, 10));
    // Two to the right: the clip's box follows the art.
    d.translateFrameContent(d.layers[0].frames[0], QPointF(1.5, 0), false);
    d.packActiveCharacterPart(true, false);
    EXPECT_DOUBLE_EQ(clip(3).x, 2.0);
    EXPECT_EQ(active().parts[0].offset, QPointF(12, 10));
    const Figure& packed = clip(3).layers[0].frames.at(0).figures[0];
    EXPECT_EQ(packed.segments[0].drawingStrokes[0].curves[0].p0, QPointF(-20, -40));
    // The stage did not move on screen: stage = clip content + offset.
    EXPECT_EQ(d.layers[0].frames[0].figures[0].segments[0].drawingStrokes[0].curves[0].p0,
              QPointF(-8, -30));
}

// Leaving fits again only a part edited on the stage: art nudged out of its box by the arrow
// command moves the clip's box with it, and the same nudges taken back leave the clip as it was.
TEST_F(CharacterTest, LeavingRefitsAPartNudgedOnTheStageAndNotOneWhoseNudgesWereUndone)
{
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "nudges undone" : "nudged");
        // The art stands 3 right of its box's centre, more than the 1 a pack lets pass.
        d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-17, -40, 40, 80))}, 80.0, 40.0)};
        d.characters.clear();
        addCharacter({partFor(3, QPointF(10, 10))});
        d.enterCharacterWorkspace();
        const double before = d.layers[0].frames.at(0).figures[0].location.x();
        d.selectedFrames = {0};
        d.selectedFigures = {31};
        d.selectedSegment = -1;
        d.lastClicked = 2;
        int presses = 0;
        double moved = 0.0;
        while (moved < 2.0 && presses < 200) {
            d.nudgeRight(false);
            ++presses;
            moved = d.layers[0].frames.at(0).figures[0].location.x() - before;
        }
        ASSERT_GE(moved, 2.0) << "the nudges did not move the art";
        if (undone)
            for (int i = 0; i < presses; ++i)
                Undo::instance().undoIt();
        d.leaveCharacterWorkspace();
        const QPointF p0 =
            clip(3).layers[0].frames.at(0).figures[0].segments[0].drawingStrokes[0].curves[0].p0;
        if (undone) {
            // Untouched, the clip stays as it was, off-centre art and all.
            EXPECT_EQ(clip(3).x, 0.0);
            EXPECT_EQ(d.characters[0].parts[0].offset, QPointF(10, 10));
            EXPECT_EQ(p0, QPointF(-17, -40));
        } else {
            // The art's centre stood at 3 and moved by `moved`: the clip's origin and the part's
            // offset follow it, and the content is centred again.
            EXPECT_NEAR(clip(3).x, 3.0 + moved, 1e-9);
            EXPECT_NEAR(d.characters[0].parts[0].offset.x(), 13.0 + moved, 1e-9);
            EXPECT_NEAR(p0.x(), -20.0, 1e-9);
            EXPECT_NEAR(p0.y(), -40.0, 1e-9);
        }
    }
}

TEST_F(CharacterTest, TinyArtKeepsThePreviousArtBoundsAndIsNotRefitted)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-1.5, -1.5, 3, 3))})};
    CharacterPart part = partFor(3);
    part.artBounds = QRectF(1, 2, 30, 40);
    addCharacter({part});
    d.enterCharacterWorkspace();
    d.packActiveCharacterPart(true, true);
    EXPECT_EQ(active().parts[0].artBounds, QRectF(1, 2, 30, 40));
    EXPECT_EQ(clip(3).length, 10.0);
    // 5 by 3 is art.
    d.layers[0].frames[0].figures[0] = inkRectFigure(31, QRectF(-2.5, -1.5, 5, 3));
    d.packActiveCharacterPart(false, false);
    EXPECT_EQ(active().parts[0].artBounds, QRectF(-2.5, -1.5, 5, 3));
}

TEST_F(CharacterTest, ASaveInTheWorkspaceWritesTheSceneAndTheCharacterComesBack)
{
    d.layers = {sceneLayer({0, 3}, 100)};
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3, QPointF(40, 20), QStringLiteral("torso"))});
    d.enterCharacterWorkspace();
    // An edit on the part's stage goes into the clip with the save.
    d.layers[0].frames[0].figures.push_back(inkRectFigure(32, QRectF(40, 20, 2, 2)));

    const QString path = vktest::testTempDir() + QStringLiteral("/character.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    const std::vector<Character> saved = d.characters;
    ASSERT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);

    // Open it as a fresh project (outside the workspace) and compare.
    d.leaveCharacterWorkspace();
    d.characters.clear();
    d.groups.clear();
    d.layers = {sceneLayer({0}, 900)};
    d.sceneModified = false;
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    // The open project's own path is not opened again: a copy is.
    const QString copy = vktest::testTempDir() + QStringLiteral("/character-copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(d.openProject(copy));
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.layers[0].frames.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.at(3).figures[0].id, 103);
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(d.characters[0].name, saved[0].name);
    EXPECT_EQ(d.characters[0].parts, saved[0].parts);
    EXPECT_EQ(d.characters[0].activePart, saved[0].activePart);
    ASSERT_GE(d.getGroupPosition(3), 0);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);
}

TEST_F(CharacterTest, AClipEditOpenInTheWorkspaceIsNotSavedAsThePart)
{
    Figure holder = inkRectFigure(31, QRectF(-5, -5, 10, 10));
    Segment shows;
    shows.id = 2;
    shows.segGroupId = 8;
    shows.setLocation(QPointF(0, 10));
    shows.setLengthAndAngle();
    holder.addSegment(shows);
    Group nested = clipWith(8, {inkRectFigure(81, QRectF(-3, -3, 6, 6))});
    d.groups = {clipWith(3, {holder}), nested};
    addCharacter({partFor(3)});
    d.enterCharacterWorkspace();
    d.beginEditMovieClipGroup(8, 31);
    ASSERT_TRUE(d.editingClip);

    d.packActiveCharacterPart(true, false);
    // The part's clip still holds the part (the holder), not the nested clip's figure.
    ASSERT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 1u);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures[0].id, 31);

    // Leaving finishes the clip edit first and brings the scene back.
    d.leaveCharacterWorkspace();
    EXPECT_FALSE(d.editingClip);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures[0].id, 31);
    EXPECT_EQ(clip(8).layers[0].frames.at(0).figures[0].id, 81);
}

TEST_F(CharacterTest, EnteringFinishesEveryNestedClipEdit)
{
    Figure outer = inkRectFigure(61, QRectF(-5, -5, 10, 10));
    Segment shows;
    shows.id = 2;
    shows.segGroupId = 7;
    shows.setLocation(QPointF(0, 10));
    shows.setLengthAndAngle();
    outer.addSegment(shows);
    Figure inScene = outer;
    inScene.id = 60;
    inScene.segments[1].segGroupId = 6;
    d.layers = {vkchar::layerWith({inScene})};
    d.groups = {clipWith(6, {outer}), clipWith(7, {inkRectFigure(71, QRectF(-3, -3, 6, 6))})};
    d.beginEditMovieClipGroup(6, 60);
    d.beginEditMovieClipGroup(7, 61);
    ASSERT_TRUE(d.editingClip);

    d.enterCharacterWorkspace();
    EXPECT_FALSE(d.editingClip);
    ASSERT_EQ(d.mainLayers().size(), 1u);
    EXPECT_EQ(d.mainLayers()[0].frames.at(0).figures[0].id, 60) << "the scene was put aside";
}

TEST_F(CharacterTest, ShowingAPartRendersOneThumbnailPerKeyByKey)
{
    Group spaced = clipWith(3, {});
    spaced.layers[0] = sceneLayer({0, 2, 5}, 30);
    d.groups = {spaced};
    addCharacter({partFor(3)});
    rig.viewer.renderedFrames.clear();
    d.enterCharacterWorkspace();
    std::vector<int> rendered = rig.viewer.renderedFrames;
    std::sort(rendered.begin(), rendered.end());
    rendered.erase(std::unique(rendered.begin(), rendered.end()), rendered.end());
    EXPECT_EQ(rendered, (std::vector<int>{0, 2, 5}));
}

TEST_F(CharacterTest, PackingAnUntouchedPartLeavesTheSceneUnmodified)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))}),
                clipWith(4, {inkRectFigure(41, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3, QPointF(40, 20)), partFor(4)});
    d.enterCharacterWorkspace();
    d.sceneModified = false;
    // Opening another project, saving and leaving all pack the part first: a part nobody
    // touched writes back what its clip holds, so a saved scene does not ask to be saved.
    d.packActiveCharacterPart(true, false);
    d.packAllCharacterParts(true);
    d.leaveCharacterWorkspace();
    EXPECT_FALSE(d.sceneModified);

    // An edit on the stage is still a change when the part is packed, and its clip takes it.
    d.enterCharacterWorkspace();
    d.sceneModified = false;
    d.addFigure(inkRectFigure(32, QRectF(40, 20, 2, 2)), true, 0, false, false, false, true, -1);
    d.sceneModified = false; // only the packing itself may say so now
    d.leaveCharacterWorkspace();
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(clip(3).layers[0].frames.at(0).figures.size(), 2u);
}

TEST_F(CharacterTest, ArtBoundsWithinTheFilesPrecisionAreKeptWhenPacking)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-250, -150, 500, 300))})};
    addCharacter({partFor(3, QPointF(40, 20))});
    d.enterCharacterWorkspace();
    d.packActiveCharacterPart(false, false);
    const QRectF live = active().parts[0].artBounds;
    ASSERT_FALSE(live.isEmpty());
    // What a file gives back: the same bounds a rounding away (six significant digits).
    const QRectF readBack = live.translated(0.0004, -0.0004);
    active().parts[0].artBounds = readBack;
    d.packActiveCharacterPart(false, false);
    EXPECT_EQ(active().parts[0].artBounds, readBack);
    // Bounds that really differ follow the art.
    active().parts[0].artBounds = live.translated(1.0, 0.0);
    d.packActiveCharacterPart(false, false);
    EXPECT_EQ(active().parts[0].artBounds, live);
}

// The scene's keys 0 and 3 carry red and blue thumbnails (as read from a file); the canvas of the
// rig renders every thumbnail white, so a white picture is one rendered here.
TEST_F(CharacterTest, SavingInTheWorkspaceWritesTheScenesOwnThumbnailsAndLeavingKeepsThem)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
    d.layers = {sceneLayer({0, 3}, 100)};
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3)});
    d.thumbnails = {{0, solidSceneThumbnail(red)}, {3, solidSceneThumbnail(blue)}};
    d.currentFrame = 3;
    d.playhead = 3;
    const std::map<int, qint64> sceneIds = sceneThumbnailPictureIds(d);

    const QString outside = vktest::testTempDir() + QStringLiteral("/thumbs-outside.vkproj");
    ASSERT_TRUE(d.saveProjectTo(outside));
    const WorkspaceSavedPictures before = picturesSavedIn(outside);
    ASSERT_EQ(before.thumbnails, (std::map<int, QRgb>{{0, red}, {3, blue}}));
    ASSERT_EQ(before.cover, blue) << "the current frame's";

    d.enterCharacterWorkspace();
    // The part's key shows a picture of its own meanwhile.
    EXPECT_EQ(d.thumbnails.size(), 1u);
    EXPECT_EQ(centreOfThumbnail(d.thumbnails.at(0).toImage()), white);
    EXPECT_EQ(d.sceneThumbnails().size(), 2u);
    // An edit of the part, then a save from the workspace.
    d.addFigure(inkRectFigure(32, QRectF(40, 20, 2, 2)), true, 0, false, false, false, true, -1);
    d.updateThumbnail(0);
    const QString inside = vktest::testTempDir() + QStringLiteral("/thumbs-inside.vkproj");
    ASSERT_TRUE(d.saveProjectTo(inside));
    const WorkspaceSavedPictures saved = picturesSavedIn(inside);
    EXPECT_EQ(saved.thumbnails, before.thumbnails);
    EXPECT_EQ(saved.cover, before.cover);
    // The reel of four frames is the one the scene's own stage writes: each key's picture, and
    // the frames between them drawn (not the picture of the key before them repeated).
    EXPECT_EQ(before.reel, (std::vector<QRgb>{red, white, white, blue}));
    EXPECT_EQ(saved.reel, before.reel);

    rig.viewer.renderedFrames.clear();
    d.leaveCharacterWorkspace();
    vktest::clock().advance(0);
    EXPECT_EQ(sceneThumbnailPictureIds(d), sceneIds)
        << "the scene's pictures come back as they were";
    EXPECT_TRUE(rig.viewer.renderedFrames.empty()) << "nothing the scene shows changed";
}

TEST_F(CharacterTest, APartTheSceneShowsIsRenderedAgainInTheScenesThumbnailsOnLeaving)
{
    const QRgb white = qRgb(255, 255, 255);
    // The part's clip 3 shown by a scene figure directly, and through clip 5 that shows it.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside another clip" : "on the scene");
        d.characters.clear();
        d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))}),
                    clipWith(5, {figureShowingClip(51, 3)})};
        Layer scene = sceneLayer({0, 4}, 100);
        scene.frames[4].figures.push_back(figureShowingClip(7, nested ? 5 : 3));
        d.layers = {scene};
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        addCharacter({partFor(3)});
        d.thumbnails = {{0, solidSceneThumbnail(Qt::red)}, {4, solidSceneThumbnail(Qt::blue)}};

        d.enterCharacterWorkspace();
        d.addFigure(inkRectFigure(32, QRectF(40, 20, 2, 2)), true, 0, false, false, false, true,
                    -1);
        rig.viewer.renderedFrames.clear();
        d.leaveCharacterWorkspace();
        vktest::clock().advance(0);

        std::vector<int> rendered = rig.viewer.renderedFrames;
        std::sort(rendered.begin(), rendered.end());
        EXPECT_EQ(rendered, (std::vector<int>{0, 4}));
        ASSERT_EQ(d.thumbnails.size(), 2u);
        for (const auto& [key, pixmap] : d.thumbnails)
            EXPECT_EQ(centreOfThumbnail(pixmap.toImage()), white) << "key " << key;
    }
}

// A save in the workspace writes the scene's kept pictures while nothing it shows has changed;
// once the part the scene shows at key 4 is drawn on, it draws the scene's keys again, as leaving
// would, rather than write the part as it was.
TEST_F(CharacterTest, ASaveAfterAPartTheSceneShowsWasEditedDrawsTheScenesThumbnailsAgain)
{
    const QRgb white = qRgb(255, 255, 255);
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))})};
    Layer scene = sceneLayer({0, 4}, 100);
    scene.frames[4].figures.push_back(figureShowingClip(7, 3));
    d.layers = {scene};
    d.activeLayer = 0;
    d.currentFrame = 4;
    d.playhead = 4;
    addCharacter({partFor(3)});
    d.thumbnails = {{0, solidSceneThumbnail(Qt::red)}, {4, solidSceneThumbnail(Qt::blue)}};
    d.enterCharacterWorkspace();

    const QString kept = vktest::testTempDir() + QStringLiteral("/part-unchanged.vkproj");
    ASSERT_TRUE(d.saveProjectTo(kept));
    const WorkspaceSavedPictures unchanged = picturesSavedIn(kept);
    EXPECT_EQ(unchanged.thumbnails,
              (std::map<int, QRgb>{{0, qRgb(255, 0, 0)}, {4, qRgb(0, 0, 255)}}));
    EXPECT_EQ(unchanged.cover, qRgb(0, 0, 255));

    d.addFigure(inkRectFigure(32, QRectF(40, 20, 2, 2)), true, 0, false, false, false, true, -1);
    const QString drawn = vktest::testTempDir() + QStringLiteral("/part-edited.vkproj");
    ASSERT_TRUE(d.saveProjectTo(drawn));
    const WorkspaceSavedPictures edited = picturesSavedIn(drawn);
    EXPECT_EQ(edited.thumbnails, (std::map<int, QRgb>{{0, white}, {4, white}}));
    EXPECT_EQ(edited.cover, white) << "the cover is key 4's, drawn again";
    for (QRgb picture : edited.reel)
        EXPECT_EQ(picture, white);
    d.leaveCharacterWorkspace();
}

TEST_F(CharacterTest, AClipOpenInTheWorkspaceStillSavesTheScenesThumbnails)
{
    d.layers = {sceneLayer({0}, 100)};
    d.groups = {clipWith(3, {figureShowingClip(31, 8)}),
                clipWith(8, {inkRectFigure(81, QRectF(-3, -3, 6, 6))})};
    addCharacter({partFor(3)});
    d.thumbnails = {{0, solidSceneThumbnail(Qt::red)}};
    d.enterCharacterWorkspace();
    d.beginEditMovieClipGroup(8, 31);
    ASSERT_TRUE(d.editingClip);

    const QString path = vktest::testTempDir() + QStringLiteral("/thumbs-clip-open.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    const WorkspaceSavedPictures saved = picturesSavedIn(path);
    EXPECT_EQ(saved.thumbnails, (std::map<int, QRgb>{{0, qRgb(255, 0, 0)}}));
    EXPECT_EQ(saved.cover, qRgb(255, 0, 0));
}

// The clip opened inside the workspace gives the canvas its own size; the frames of the scene's
// reel are drawn at the scene's, and the clip's comes back after the save.
TEST_F(CharacterTest, AClipOpenInTheWorkspaceLeavesTheScenesReelAtTheScenesSize)
{
    d.layers = {sceneLayer({0, 3}, 100)};
    d.groups = {clipWith(3, {figureShowingClip(31, 8)}),
                clipWith(8, {inkRectFigure(81, QRectF(-3, -3, 6, 6))})};
    addCharacter({partFor(3)});
    d.thumbnails = {{0, solidSceneThumbnail(Qt::red)}, {3, solidSceneThumbnail(Qt::blue)}};
    rig.viewer.setSceneSize(1280, 720);
    d.enterCharacterWorkspace();
    d.beginEditMovieClipGroup(8, 31);
    ASSERT_TRUE(d.editingClip);
    const QSize clipSize(rig.viewer.width, rig.viewer.height);
    ASSERT_NE(clipSize, QSize(1280, 720));

    rig.viewer.renderedFrames.clear();
    rig.viewer.renderedSizes.clear();
    const QString path = vktest::testTempDir() + QStringLiteral("/reel-clip-open.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    // Four frames: the keys' kept pictures, frames 1 and 2 drawn.
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.viewer.renderedSizes, (std::vector<QSize>(2, QSize(1280, 720))));
    EXPECT_EQ(QSize(rig.viewer.width, rig.viewer.height), clipSize);
}

// A clip edit opened and finished inside the workspace hands the stage back to the part: the
// part's clip is still the one being authored, so a copy of a figure that shows it is refused.
TEST_F(CharacterTest, AfterANestedClipEditThePartsClipStillCannotBePastedIntoItself)
{
    RecordingUserMessages& messages = vktest::userMessages();
    d.layers = {vkchar::layerWith({figureShowingClip(50, 3)})};
    d.groups = {clipWith(3, {figureShowingClip(31, 8)}),
                clipWith(8, {inkRectFigure(81, QRectF(-3, -3, 6, 6))})};
    addCharacter({partFor(3)});
    d.selectedFrames = {0};
    d.selectedFigures = {50};
    d.lastClicked = 2;
    d.copy(false);
    d.enterCharacterWorkspace();
    ASSERT_EQ(d.editedClipGroupId, 3);

    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "nested edit done" : "nested edit cancelled");
        d.selectedFigures = {31};
        d.selectedSegment = 2;
        d.editGroupCommand(false);
        ASSERT_EQ(d.editedClipGroupId, 8);
        if (keep)
            d.finalizeEditGroupCommand(false);
        else
            d.cancelEditGroupCommand(false);
        ASSERT_FALSE(d.editingClip);
        EXPECT_EQ(d.editedClipGroupId, 3);

        messages.clear();
        const std::size_t before = d.layers[0].frames.at(0).figures.size();
        d.selectedFrames = {0};
        d.paste(false);
        EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral(
                                        "A clip can't contain itself or one of its ancestors.")});
        EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), before);
    }
}

TEST_F(CharacterTest, ShowingAnotherPartDropsTheThumbnailsOfTheKeysItLacks)
{
    Group spaced = clipWith(3, {});
    spaced.layers[0] = sceneLayer({0, 2, 5}, 30);
    d.groups = {spaced, clipWith(4, {inkRectFigure(41, QRectF(-5, -5, 10, 10))})};
    addCharacter({partFor(3), partFor(4)});
    d.enterCharacterWorkspace();
    std::vector<int> keys;
    for (const auto& entry : d.thumbnails)
        keys.push_back(entry.first);
    ASSERT_EQ(keys, (std::vector<int>{0, 2, 5}));

    d.activateCharacterPart(1);
    keys.clear();
    for (const auto& entry : d.thumbnails)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<int>{0}));
}

// A clip that a part shows and that the scene shows as well: its scene instance lives with the
// scene set aside for the workspace, and it is as much an instance as the part's.
struct SceneSharesNestedClip : CharacterTest
{
    SceneSharesNestedClip()
    {
        d.layers = {vkchar::layerWith({figureShowingClip(50, 8)})};
        d.groups = {clipWith(3, {figureShowingClip(31, 8)}),
                    clipWith(8, {inkRectFigure(81, QRectF(-3, -3, 6, 6))})};
        addCharacter({partFor(3)});
        d.enterCharacterWorkspace();
    }
    const Segment& shownIn(const std::vector<Layer>& layers, int figureId)
    {
        return layers[0].frames.at(0).findFigure(figureId)->segments[1];
    }
};

TEST_F(SceneSharesNestedClip, ARebaseInTheWorkspaceMovesTheScenesInstanceAsThePartsOne)
{
    const QPointF startBefore = shownIn(d.layers, 31).imageStartPoint;
    ASSERT_EQ(shownIn(d.mainLayers(), 50).imageStartPoint, startBefore);
    d.beginEditMovieClipGroup(8, 31);
    ASSERT_TRUE(d.editingClip);
    // The art moves far from the clip's square, so finishing centres the clip on it again.
    d.layers[0].frames.at(0).findFigureMutable(81)->location += QPointF(40.0, 0.0);
    d.finalizeEditGroup(false);
    ASSERT_FALSE(d.editingClip);

    const QPointF partStart = shownIn(d.layers, 31).imageStartPoint;
    ASSERT_NE(partStart, startBefore) << "the part's instance follows the re-based clip";
    d.leaveCharacterWorkspace();
    EXPECT_EQ(shownIn(d.layers, 50).imageStartPoint, partStart)
        << "the scene's instance of the same clip follows it the same way";
}

TEST_F(SceneSharesNestedClip, MakeUniqueInTheWorkspaceCopiesAClipTheSceneShows)
{
    d.selectedFigures = {31};
    d.selectedSegment = 2;
    const std::size_t clipsBefore = d.groups.size();
    d.makeUniqueClip();
    ASSERT_EQ(d.groups.size(), clipsBefore + 1) << "the scene still shows clip 8";
    const int copy = shownIn(d.layers, 31).segGroupId;
    EXPECT_NE(copy, 8);
    EXPECT_EQ(shownIn(d.mainLayers(), 50).segGroupId, 8);
}

// A channel renamed in the Morphs panel while the part is shown (Smile to Grin, then Grin to Wide):
// the scene's instance of the part, and its clip change at frame 4, follow once the part is
// packed as the workspace closes, so the weight keeps driving the channel.
TEST_F(CharacterTest, ChannelRenamesOfAShownPartReachTheScenesWeights)
{
    Group part = clipWith(3, {inkRectFigure(31, QRectF(-5, -5, 10, 10))});
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    part.layers[0].frames.at(0).morphChannels = {smile};
    d.groups = {part};
    Figure host = figureShowingClip(100, 3);
    host.segments[1].morphWeights = {{QStringLiteral("Smile"), 0.4}};
    d.layers[0].frames[0] = vktest::frameOf({host});
    ClipChange change;
    change.figureId = 100;
    change.segmentId = 2;
    change.morphWeights = {{QStringLiteral("Smile"), 0.8}};
    d.layers[0].frames[4].clipOnlyChange = true;
    d.layers[0].frames[4].clipChanges = {change};
    addCharacter({partFor(3)});
    d.enterCharacterWorkspace();
    ASSERT_TRUE(
        d.morphAuthoring.renameMorphChannel(QStringLiteral("Smile"), QStringLiteral("Grin")));
    ASSERT_TRUE(
        d.morphAuthoring.renameMorphChannel(QStringLiteral("Grin"), QStringLiteral("Wide")));
    d.leaveCharacterWorkspace();

    const MorphWeightMap wide{{QStringLiteral("Wide"), 0.4}};
    EXPECT_EQ(std::as_const(d.layers[0].frames.at(0)).figures[0].segments[1].morphWeights, wide);
    const MorphWeightMap keyed{{QStringLiteral("Wide"), 0.8}};
    EXPECT_EQ(d.layers[0].frames.at(4).clipChanges[0].morphWeights, keyed);
    EXPECT_TRUE(d.morphAuthoring.pendingMorphRenames.empty());
    EXPECT_EQ(clip(3).layers[0].frames.at(0).morphChannels[0].name, QStringLiteral("Wide"));
}
