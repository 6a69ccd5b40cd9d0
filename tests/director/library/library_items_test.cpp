// Inserting a library item: keys appended for a long item, ids remapped, images shared, the
// stick figure, the refusals, and one undo step; saving an item's name safely; what Add to
// Library hands the item writer, and what the user is told when it writes nothing.
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "director/recording_library_writer.h"
#include "library/library_item_files.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineF>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using vktest::frameOf;

Figure itemBone(int id, const QPointF& at, int clipId = -1, int imageGroupId = -1)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    segment.imageGroupId = imageGroupId;
    figure.segments.push_back(segment);
    return figure;
}

Image itemImage(int id, const QColor& colour)
{
    Image image;
    image.ImageId = id;
    image.ImageData = vktest::solidPng(colour, 4, 4).toBase64();
    image.buildFromData();
    return image;
}

ImageGroup itemImageGroup(int id, std::vector<int> images)
{
    ImageGroup group;
    group.GroupId = id;
    group.ImageIds = std::move(images);
    return group;
}

} // namespace

struct LibraryItemFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();
    QString folder = vktest::testTempDir();

    // Writes the Director's scene, as it is set up by `build`, to `name` in the test folder,
    // then empties the scene again.
    QString writeItem(const QString& name, const std::function<void()>& build)
    {
        d.layers.assign(1, Layer());
        d.groups.clear();
        d.images.clear();
        d.imageGroups.clear();
        build();
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(d.saveProjectTo(path));
        d.layers.assign(1, Layer());
        d.groups.clear();
        d.images.clear();
        d.imageGroups.clear();
        d.filePath = QStringLiteral("Untitled");
        Undo::instance().clearAll();
        return path;
    }
    // Three keys of figure 10 at (50, 60) with figure 11 attached to it.
    QString threeKeyItem()
    {
        return writeItem(QStringLiteral("walk.vklib"), [this] {
            for (int k = 0; k < 3; ++k) {
                Figure child = itemBone(11, {50.0 + k, 80.0});
                child.attachedFigure = 10;
                child.attachedSegment = 1;
                d.layers[0].frames[k] = frameOf({itemBone(10, {50.0 + k, 60.0}), child});
            }
        });
    }
    // The scene: layer 0 with keys 0 and 1 (current key 1), layer 1 with key 0.
    void sceneWithTwoKeys()
    {
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = frameOf({itemBone(1, {0, 0})}, 1);
        d.layers[0].frames[1] = frameOf({itemBone(1, {5, 0})}, 1);
        d.layers[1].frames[0] = frameOf({itemBone(2, {0, 9})}, 1);
        d.activeLayer = 0;
        d.setPlayheadAt(1, true, false);
    }
};

TEST_F(LibraryItemFixture, ALongItemAppendsKeysAndLandsItsFirstRootOnTheDropPoint)
{
    const QString path = threeKeyItem();
    sceneWithTwoKeys();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const int last = d.addFigureFromLibrary(path, QPointF(300, 300));
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    EXPECT_GE(last, 0);

    // Keys 1, 2, 3 receive the item's three frames; 2 and 3 are new on both layers, copies of
    // each layer's last key with the default tween type.
    const int tween = SceneDefaults::defaultInterpolation(d.settings());
    for (int layer : {0, 1}) {
        const auto& frames = d.layers[size_t(layer)].frames;
        ASSERT_EQ(frames.size(), layer == 0 ? 4u : 3u) << layer;
        EXPECT_EQ(frames.rbegin()->second.tweenType, tween);
    }
    EXPECT_EQ(d.layers[1].frames.count(1), 0u) << "a key the layer did not have before";
    int rootId = -1;
    for (int i = 0; i < 3; ++i) {
        const Frame& key = d.layers[0].frames.at(1 + i);
        ASSERT_EQ(key.figures.size(), 3u);
        const Figure& root = key.figures[1];
        const Figure& child = key.figures[2];
        // Every figure moves by (250, 240): the first frame's root lands on the drop point.
        EXPECT_EQ(root.location, QPointF(300.0 + i, 300.0)) << i;
        EXPECT_EQ(child.attachedFigure, root.id);
        if (i == 0)
            rootId = root.id;
        EXPECT_EQ(root.id, rootId) << "one new id in every key";
        EXPECT_NE(root.id, 10);
    }

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

namespace {

// The canvas as a library tile's drag reaches it: at zoom 1 with the scene origin at widget
// (200, 150), the items of `folder` accepted.
class LibraryDropCanvas : public Viewer
{
public:
    using Viewer::dropEvent;
};

void dropLibraryItem(Director& d, const QString& folder, const QString& item, QPointF widgetAt)
{
    LibraryDropCanvas canvas;
    canvas.resize(400, 300);
    canvas.origin = QPointF(200, 150);
    canvas.widgetWidth = 400;
    canvas.widgetHeight = 300;
    canvas.zoom = 1.0;
    canvas.libraryItemFolders = {folder};
    canvas.director = &d;
    QMimeData data;
    data.setData(LibraryItemFiles::dragMimeType(), item.toUtf8());
    QDropEvent drop(widgetAt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    canvas.dropEvent(&drop);
    canvas.director = nullptr;
}

} // namespace

// Layer 0 keys 0, 12 and 24, layer 1 keys 0 and 6; the three-frame item dropped on the canvas at
// scene (50, 50). Item frame i lands on the i-th key from the current one, in either timeline;
// what runs past layer 0's last key gets keys right after it.
TEST_F(LibraryItemFixture, ADroppedItemFillsTheKeysFromTheCurrentOneWhenKeysAreSpacedApart)
{
    const QString path = threeKeyItem();
    struct Case
    {
        bool advanced;
        int current;
        std::vector<int> filled;   // the keys of layer 0 that take item frames 0, 1, 2
        std::vector<int> appended; // keys added to both layers
    };
    for (const Case& c :
         {Case{false, 0, {0, 12, 24}, {}}, Case{true, 0, {0, 12, 24}, {}},
          Case{true, 12, {12, 24, 25}, {25}}, Case{false, 24, {24, 25, 26}, {25, 26}}}) {
        const std::string name =
            (c.advanced ? "advanced, key " : "simple, key ") + std::to_string(c.current);
        setAdvanced(c.advanced);
        d.layers.assign(2, Layer());
        for (int key : {0, 12, 24})
            d.layers[0].frames[key] = frameOf({itemBone(1, {double(key), 0})}, 1);
        for (int key : {0, 6})
            d.layers[1].frames[key] = frameOf({itemBone(2, {double(key), 9})}, 1);
        d.activeLayer = 0;
        d.setPlayheadAt(c.current, true, false);
        ASSERT_EQ(d.currentFrame, c.current) << name;
        Undo::instance().clearAll();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();

        dropLibraryItem(d, folder, path, QPointF(250, 200));

        EXPECT_TRUE(messages.shown.empty()) << name;
        std::vector<int> layer0;
        std::vector<int> layer1;
        for (const auto& entry : d.layers[0].frames)
            layer0.push_back(entry.first);
        for (const auto& entry : d.layers[1].frames)
            layer1.push_back(entry.first);
        std::vector<int> expected0{0, 12, 24};
        std::vector<int> expected1{0, 6};
        expected0.insert(expected0.end(), c.appended.begin(), c.appended.end());
        expected1.insert(expected1.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(layer0, expected0) << name;
        EXPECT_EQ(layer1, expected1) << name;
        for (int key : layer0) {
            const Frame& frame = d.layers[0].frames.at(key);
            const auto at = std::find(c.filled.begin(), c.filled.end(), key);
            if (at == c.filled.end()) {
                EXPECT_EQ(frame.figures.size(), 1u) << name << " key " << key;
                continue;
            }
            // Item frame i: its root 10 was at (50 + i, 60); the first root lands on the drop
            // point, so every figure moves by (0, -10).
            const int i = int(at - c.filled.begin());
            ASSERT_EQ(frame.figures.size(), 3u) << name << " key " << key;
            EXPECT_EQ(frame.figures[1].location, QPointF(50.0 + i, 50.0)) << name << " key " << key;
            // The child hangs from its root's bone, whose length and angle the file keeps to six
            // figures.
            EXPECT_LT(QLineF(frame.figures[2].location, QPointF(50.0 + i, 70.0)).length(), 1e-3)
                << name << " key " << key;
            EXPECT_EQ(frame.figures[2].attachedFigure, frame.figures[1].id) << name;
        }
        for (int key : c.appended)
            EXPECT_EQ(d.layers[1].frames.at(key).figures[0].location, QPointF(6, 9))
                << name << ": a copy of layer 1's last key";

        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << name;
    }
}

// Layer 0 (current key 1) ends at key 1, layer 1 runs on to key 10. A three-frame item drops onto
// keys 1, 2 and 3; keys 2 and 3 are added to layer 0 only: inside layer 1's span they would jump
// it to its end pose.
TEST_F(LibraryItemFixture, KeysAddedForAnItemLeaveALongerLayerAsItPlays)
{
    const QString path = threeKeyItem();
    d.layers.assign(2, Layer());
    for (int key : {0, 1})
        d.layers[0].frames[key] = frameOf({itemBone(1, {0, 0})}, 1);
    d.layers[1].frames[0] = frameOf({itemBone(2, {0, 9})}, 1);
    d.layers[1].frames[10] = frameOf({itemBone(2, {100, 9})}, 1);
    d.activeLayer = 0;
    d.setPlayheadAt(1, true, false);

    dropLibraryItem(d, folder, path, QPointF(250, 200));

    std::vector<int> keys0;
    for (const auto& entry : d.layers[0].frames)
        keys0.push_back(entry.first);
    EXPECT_EQ(keys0, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(d.layers[1].frames.size(), 2u);
    // Linear from x 0 at key 0 to x 100 at key 10.
    for (int f : {2, 3})
        EXPECT_NEAR(d.getFinalFrame(f, 1, true).figures[0].location.x(), 10.0 * f, 1e-9) << f;
}

// Between keys the canvas shows an in-between, which holds no figure of its own: the drop is
// refused as the other edits there are, and nothing changes.
TEST_F(LibraryItemFixture, AnItemDroppedBetweenKeysIsRefused)
{
    const QString path = threeKeyItem();
    setAdvanced(true);
    d.layers.assign(1, Layer());
    for (int key : {0, 12})
        d.layers[0].frames[key] = frameOf({itemBone(1, {double(key), 0})}, 1);
    d.activeLayer = 0;
    d.setPlayheadAt(6, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    dropLibraryItem(d, folder, path, QPointF(250, 200));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(LibraryItemFixture, EqualImagesAreSharedAndClipsGetIdsOfTheirOwn)
{
    const QString path = writeItem(QStringLiteral("prop.vklib"), [this] {
        d.images = {itemImage(1, Qt::red), itemImage(2, Qt::blue)};
        d.imageGroups = {itemImageGroup(1, {1, 2})};
        Group clip;
        clip.id = 0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({itemBone(40, {0, 0}, -1, 1)});
        d.groups = {clip};
        d.layers[0].frames[0] = frameOf({itemBone(10, {0, 0}, 0), itemBone(12, {5, 5}, -1, 1)});
    });
    sceneWithTwoKeys();
    d.images = {itemImage(7, Qt::blue)};
    Group existing;
    existing.id = 0;
    existing.layers.assign(1, Layer());
    existing.layers[0].frames[0] = frameOf({itemBone(1, {0, 0})});
    d.groups = {existing};

    d.addFigureFromLibrary(path, QPointF(0, 0));
    ASSERT_EQ(d.images.size(), 2u) << "the blue picture is the scene's own";
    EXPECT_EQ(d.images[1].ImageId, 8);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(d.imageGroups[0].ImageIds, (std::vector<int>{8, 7}));
    ASSERT_EQ(d.groups.size(), 2u);
    const Group& added = d.groups[1];
    EXPECT_EQ(added.id, 1) << "the item's clip 0 is not the scene's clip 0";
    EXPECT_EQ(added.path, path);
    EXPECT_EQ(d.groups[0].layers[0].frames.at(0).figures[0].id, 1) << "scene clip untouched";
    const Frame& key = d.layers[0].frames.at(1);
    EXPECT_EQ(key.figures[1].segments[0].segGroupId, 1);
    EXPECT_EQ(key.figures[2].segments[0].imageGroupId, d.imageGroups[0].GroupId);
    EXPECT_EQ(added.layers[0].frames.at(0).figures[0].segments[0].imageGroupId,
              d.imageGroups[0].GroupId);
}

// An item saved before bound pictures kept their picture frame: its bound segments carry bones
// and no frame. Inserted, every one of them, on the stage and in the clips the item brings, gets
// the frame a project gets on opening: the host's vector as it lies, the origin as stored (none).
TEST_F(LibraryItemFixture, BoundPicturesOfAnItemWithoutTheirFramesGetThemOnInsertion)
{
    const auto bound = [](Figure figure) {
        figure.segments[0].skinBones = {SkinBone{1, {0.5, 0.0}, {0.5, 1.0}, true, 0.0}};
        return figure;
    };
    const QString path = writeItem(QStringLiteral("bound.vklib"), [&] {
        Group clip;
        clip.id = 0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({bound(itemBone(40, {0, 0}))});
        d.groups = {clip};
        d.layers[0].frames[0] = frameOf({bound(itemBone(10, {0, 0}, 0)), itemBone(12, {5, 5})});
    });
    sceneWithTwoKeys();
    d.addFigureFromLibrary(path, QPointF(0, 0));

    const Frame& key = d.layers[0].frames.at(1);
    ASSERT_EQ(key.figures.size(), 3u);
    ASSERT_EQ(d.groups.size(), 1u);
    const Segment& stage = key.figures[1].segments[0];
    const Segment& inClip = d.groups[0].layers[0].frames.at(0).figures[0].segments[0];
    for (const Segment* host : {&stage, &inClip}) {
        EXPECT_TRUE(host->hasPicture);
        // The vector as read back: the file keeps its length and angle to six figures.
        EXPECT_NEAR(host->picture.x(), host->location.x(), 1e-12);
        EXPECT_NEAR(host->picture.y(), host->location.y(), 1e-12);
        EXPECT_LT(std::hypot(host->picture.x(), host->picture.y() - 20.0), 1e-3);
        EXPECT_EQ(host->pictureOrigin, QPointF(0.0, 0.0));
    }
    EXPECT_FALSE(key.figures[2].segments[0].hasPicture) << "a segment bound to nothing";
}

// A clip's morph link names one of the clip's figures by id: when the clip's figures get fresh
// ids on insertion, the link goes with its figure, both for a clip that is added and for a
// scene clip refreshed from the same file.
TEST_F(LibraryItemFixture, AClipsMorphLinksFollowItsFiguresToTheirNewIds)
{
    const QString path = writeItem(QStringLiteral("face.vklib"), [this] {
        Group clip;
        clip.id = 0;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({itemBone(40, {0, 0}), itemBone(41, {9, 0})});
        clip.morphLinks = {MorphLink{QStringLiteral("smile"), 41, 1, QStringLiteral("lift")}};
        d.groups = {clip};
        d.layers[0].frames[0] = frameOf({itemBone(10, {0, 0}, 0)});
    });
    sceneWithTwoKeys();

    for (const char* round : {"added", "refreshed"}) {
        d.addFigureFromLibrary(path, QPointF(0, 0));
        ASSERT_EQ(d.groups.size(), 1u) << round;
        const Group& clip = d.groups[0];
        const Frame& inside = clip.layers[0].frames.at(0);
        ASSERT_EQ(inside.figures.size(), 2u) << round;
        EXPECT_NE(inside.figures[1].id, 41) << round;
        ASSERT_EQ(clip.morphLinks.size(), 1u) << round;
        EXPECT_EQ(clip.morphLinks[0].figureId, inside.figures[1].id) << round;
        EXPECT_EQ(clip.morphLinks[0], (MorphLink{QStringLiteral("smile"), inside.figures[1].id, 1,
                                                 QStringLiteral("lift")}))
            << round;
    }
}

TEST_F(LibraryItemFixture, AnItemOfTheEditedClipIsRefusedAndAClipFromTheSameFileIsRefreshed)
{
    const QString path = writeItem(QStringLiteral("clip5.vklib"), [this] {
        Group clip;
        clip.id = 3; // as stored in the item
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({itemBone(40, {0, 0}), itemBone(41, {9, 0})});
        d.groups = {clip};
        d.layers[0].frames[0] = frameOf({itemBone(10, {0, 0}, 3)});
    });
    sceneWithTwoKeys();
    Group five;
    five.id = 5;
    five.path = path;
    five.layers.assign(1, Layer());
    five.layers[0].frames[0] = frameOf({itemBone(1, {0, 0})});
    d.groups = {five};
    d.layers[0].frames.at(1).figures.push_back(itemBone(20, {0, 0}, 5));

    // While clip 5 is edited, the item's clip would be clip 5 again: refused, nothing changes.
    d.beginEditMovieClipGroup(5, 20);
    const DirectorSnapshot editing = takeDirectorSnapshot();
    EXPECT_EQ(d.addFigureFromLibrary(path, QPointF(0, 0)), -1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("A clip can't contain itself or one of its ancestors."));
    EXPECT_TRUE(sameDirectorState(editing, takeDirectorSnapshot()));
    d.cancelEditGroupCommand(false);

    // Outside the edit the clip is refreshed in place; one undo also takes the refresh back.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.addFigureFromLibrary(path, QPointF(0, 0));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].layers[0].frames.at(0).figures.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.at(1).figures.back().segments[0].segGroupId, 5);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// In the Character workspace the stage is the shown part's clip: an item that would bring that
// clip into itself is refused there as it is in a clip edit.
TEST_F(LibraryItemFixture, AnItemOfTheShownCharacterPartIsRefused)
{
    const QString path = writeItem(QStringLiteral("part5.vklib"), [this] {
        Group clip;
        clip.id = 3;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({itemBone(40, {0, 0})});
        d.groups = {clip};
        d.layers[0].frames[0] = frameOf({itemBone(10, {0, 0}, 3)});
    });
    sceneWithTwoKeys();
    Group five;
    five.id = 5;
    five.path = path;
    five.layers.assign(1, Layer());
    five.layers[0].frames[0] = frameOf({itemBone(1, {0, 0})});
    d.groups = {five};
    Character character;
    character.id = 1;
    character.name = QStringLiteral("Hero");
    CharacterPart part;
    part.groupId = 5;
    part.name = QStringLiteral("Arm");
    character.parts = {part};
    d.characters = {character};
    d.activeCharacterId = 1;
    d.activeCharacterPart = 0;
    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.characterWorkspaceActive);
    ASSERT_EQ(d.editedClipGroupId, 5);
    ASSERT_FALSE(d.editingClip);
    messages.clear();

    const DirectorSnapshot shown = takeDirectorSnapshot();
    EXPECT_EQ(d.addFigureFromLibrary(path, QPointF(0, 0)), -1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral(
                                    "A clip can't contain itself or one of its ancestors.")});
    EXPECT_TRUE(sameDirectorState(shown, takeDirectorSnapshot()));
}

TEST_F(LibraryItemFixture, TheStickFigureAndMissingItems)
{
    sceneWithTwoKeys();
    const int id = d.addFigureFromLibrary(QStringLiteral("vrel"), QPointF(40, 50));
    ASSERT_GE(id, 0);
    const Figure* vrel = d.layers[0].frames.at(1).findFigure(id);
    ASSERT_NE(vrel, nullptr);
    EXPECT_EQ(vrel->location, QPointF(40, 50));
    EXPECT_FALSE(vrel->segments.empty());
    EXPECT_TRUE(messages.shown.empty());

    const std::size_t figures = d.layers[0].frames.at(1).figures.size();
    for (const QString& path : {QStringLiteral("Vrel"), folder + QStringLiteral("/none.vklib")}) {
        messages.clear();
        EXPECT_EQ(d.addFigureFromLibrary(path, QPointF(0, 0)), -1);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0],
                  QStringLiteral("The selected library item could not be found.\nPlease verify "
                                 "that the library item exists and restart Vellumkin."));
    }
    EXPECT_EQ(d.layers[0].frames.at(1).figures.size(), figures);
}

TEST(LibraryItemNames, ANameThatWouldLeaveTheFolderIsRefusedAndClashesAreNumbered)
{
    const QString folder = vktest::testTempDir();
    for (const QString& name : {QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("../up"), QStringLiteral("x..y"), QString()}) {
        QString error;
        EXPECT_TRUE(LibraryItemFiles::itemFilePath(folder, name, false, &error).isEmpty())
            << qPrintable(name);
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(LibraryItemFiles::itemFilePath(folder, QStringLiteral("walk"), false),
              folder + QStringLiteral("/walk.vklib"));
    QFile taken(folder + QStringLiteral("/walk.vklib"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(LibraryItemFiles::itemFilePath(folder, QStringLiteral("walk"), false),
              folder + QStringLiteral("/walk_2.vklib"));
    EXPECT_EQ(LibraryItemFiles::itemFilePath(folder, QStringLiteral("walk"), true),
              folder + QStringLiteral("/walk.vklib"));
}

namespace {

// Key 0: figure 1 showing clip 7, whose own figure hangs image group 3 (image 4), and figure 2
// beside it; figure 1 is selected.
struct SaveToLibraryFixture : LibraryItemFixture
{
    SaveToLibraryFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = frameOf({itemBone(1, {0, 0}, 7), itemBone(2, {40, 0})});
        Group clip;
        clip.id = 7;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({itemBone(20, {0, 0}, -1, 3)});
        d.groups = {clip};
        d.imageGroups = {itemImageGroup(3, {4})};
        d.images = {itemImage(4, Qt::red)};
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        messages.clear();
    }
};

TEST_F(SaveToLibraryFixture, TheItemHoldsTheSelectedFigureAndWhatItShows)
{
    vktest::RecordingLibraryWriter library;
    d.sceneModified = false;
    d.saveToLibraryCommand();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(library.items.size(), 1u);
    const vktest::RecordingLibraryWriter::Item& item = library.items[0];
    ASSERT_EQ(item.frames.size(), 1u);
    EXPECT_EQ(item.frames[0].getFigureIds(), std::vector<int>{1});
    ASSERT_EQ(item.clips.size(), 1u);
    EXPECT_EQ(item.clips[0].id, 7);
    ASSERT_EQ(item.imageGroups.size(), 1u);
    EXPECT_EQ(item.imageGroups[0].GroupId, 3);
    ASSERT_EQ(item.images.size(), 1u);
    EXPECT_EQ(item.images[0].ImageId, 4);
    EXPECT_FALSE(item.overwrite);
    // The clip now comes from the written file, a link the project keeps: it is changed.
    EXPECT_EQ(d.groups[0].path, QStringLiteral("/library/item.vklib"));
    EXPECT_TRUE(d.sceneModified);
}

// Figure 1 shows clip 7 from key 5 on and nothing before: selected over keys 0, 5 and 10, the
// item is key 5 alone. A second clip on key 10 makes the selection the item, every key of it.
TEST_F(SaveToLibraryFixture, AFigureShowingOneClipIsSavedFromTheFirstKeyThatShowsIt)
{
    Group other;
    other.id = 8;
    other.layers.assign(1, Layer());
    other.layers[0].frames[0] = frameOf({itemBone(30, {0, 0})});
    d.groups.push_back(other);
    for (const bool twoClips : {false, true}) {
        SCOPED_TRACE(twoClips ? "two clips" : "one clip");
        Figure later = itemBone(1, {0, 0}, 7);
        if (twoClips) {
            Segment second = later.segments[0];
            second.id = 2;
            second.segGroupId = 8;
            later.segments.push_back(second);
        }
        d.layers[0].frames[0] = frameOf({itemBone(1, {0, 0}), itemBone(2, {40, 0})});
        d.layers[0].frames[5] = frameOf({itemBone(1, {10, 0}, 7)});
        d.layers[0].frames[10] = frameOf({later});
        d.selectedFrames = {0, 5, 10};
        d.selectedFigures = {1};
        vktest::RecordingLibraryWriter library;
        d.saveToLibraryCommand();
        ASSERT_EQ(library.items.size(), 1u);
        const auto& frames = library.items[0].frames;
        if (twoClips) {
            ASSERT_EQ(frames.size(), 3u);
            EXPECT_EQ(frames[0].figures[0].location, QPointF(0, 0));
            EXPECT_EQ(frames[1].figures[0].location, QPointF(10, 0));
            EXPECT_EQ(frames[2].figures[0].segments.size(), 2u);
        } else {
            ASSERT_EQ(frames.size(), 1u);
            ASSERT_EQ(frames[0].figures.size(), 1u);
            EXPECT_EQ(frames[0].figures[0].location, QPointF(10, 0)) << "not key 5";
            EXPECT_EQ(frames[0].figures[0].segments[0].segGroupId, 7);
        }
        EXPECT_EQ(d.selectedFrames, (std::vector<int>{0, 5, 10})) << "the key selection stays";
    }
}

// The clips inside the clips the figure shows go with the item; a clip that contains itself
// through them is refused with the reason, and nothing is written.
TEST_F(SaveToLibraryFixture, NestedClipsGoAlongAndACycleIsRefused)
{
    Group eight;
    eight.id = 8;
    eight.layers.assign(1, Layer());
    eight.layers[0].frames[0] = frameOf({itemBone(30, {0, 0}, 9)});
    Group nine;
    nine.id = 9;
    nine.layers.assign(1, Layer());
    nine.layers[0].frames[0] = frameOf({itemBone(40, {0, 0})});
    d.groups[0].layers[0].frames[0].figures.push_back(itemBone(21, {5, 5}, 8));
    d.groups.push_back(eight);
    d.groups.push_back(nine);
    {
        vktest::RecordingLibraryWriter library;
        d.saveToLibraryCommand();
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_EQ(library.items.size(), 1u);
        std::vector<int> ids;
        for (const Group& clip : library.items[0].clips)
            ids.push_back(clip.id);
        EXPECT_EQ(ids, (std::vector<int>{7, 8, 9}));
    }

    // Clip 9 now shows clip 7, which shows 8, which shows 9.
    d.groups[2].layers[0].frames[0].figures[0].segments[0].segGroupId = 7;
    d.groups[0].path.clear();
    vktest::RecordingLibraryWriter library;
    d.saveToLibraryCommand();
    EXPECT_TRUE(library.items.empty()) << "an item was written";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral(
                  "Can't save to the library: a clip contains itself or one of its ancestors."));
    EXPECT_TRUE(d.groups[0].path.isEmpty());
}

// Written, the path comes back; otherwise it comes back empty, the clip keeps no path, and only
// a failure is told.
TEST_F(SaveToLibraryFixture, AnItemThatIsNotWrittenIsToldUnlessCancelled)
{
    using Outcome = LibraryItemSaveResult::Outcome;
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
         "The item could not be saved to the library.\n\nThe disk is full."},
        {"no library panel", false, Outcome::Failed,
         "The item could not be saved to the library.\n\nThe Library is not available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        d.groups[0].path.clear();
        std::optional<vktest::RecordingLibraryWriter> library;
        if (c.installed) {
            library.emplace();
            library->answer.outcome = c.outcome;
            library->answer.path = c.outcome == Outcome::Saved ? "/library/walk.vklib" : QString();
            library->answer.error = c.outcome == Outcome::Failed ? "The disk is full." : QString();
        }
        QString path = QStringLiteral("/library/asked.vklib");
        d.saveToLibrary(true, path);
        if (library) {
            ASSERT_EQ(library->items.size(), 1u);
            EXPECT_TRUE(library->items[0].overwrite);
            EXPECT_EQ(library->items[0].path, "/library/asked.vklib");
        }
        const QString written = c.outcome == Outcome::Saved ? "/library/walk.vklib" : QString();
        EXPECT_EQ(path, written);
        EXPECT_EQ(d.groups[0].path, written);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, "Add to Library");
        EXPECT_EQ(messages.shown[0].text, c.text);
    }
}

} // namespace
