// Importing another project's figures: appended keys, the target layers, the refusals and one
// undo step.
#include "director/frame_edit_fixture.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "common/test_translator.h"
#include "director/carried_assets.h"
#include "model/group.h"
#include "model/interpolation_options.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"

#include <QDir>
#include <QSignalSpy>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using vktest::frameOf;

Figure importBone(int id, const QPointF& at, int clipId = -1)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

} // namespace

struct SceneImportFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();
    QString folder = vktest::testTempDir();

    SceneImportFixture() { d.setMainWindow(&rig.mainWindow); }

    // The other project: two layers of three keys; layer 0 holds figure 10 (and 11 attached to
    // it) at each key, layer 1 figure 20, which shows the project's clip 4.
    QString writeOther(bool emptyFirstKey = false)
    {
        d.layers.assign(2, Layer());
        Group clip;
        clip.id = 4;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = frameOf({importBone(40, {0, 0})});
        clip.morphLinks = {MorphLink{QStringLiteral("smile"), 40, 1, QStringLiteral("lift")}};
        d.groups = {clip};
        for (int k = 0; k < 3; ++k) {
            Figure child = importBone(11, {k * 10.0, 20.0});
            child.attachedFigure = 10;
            child.attachedSegment = 1;
            const bool empty = emptyFirstKey && k == 0;
            d.layers[0].frames[k] =
                empty ? Frame() : frameOf({importBone(10, {k * 10.0, 0}), child});
            d.layers[1].frames[k] = empty ? Frame() : frameOf({importBone(20, {0, 0}, 4)});
        }
        const QString path = QDir(folder).filePath(QStringLiteral("other.vkproj"));
        EXPECT_TRUE(d.saveProjectTo(path));
        Undo::instance().clearAll();
        return path;
    }
    // The open scene: two layers with key 0 only; layer 0 shows its own clip 0.
    void openScene()
    {
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = frameOf({importBone(1, {0, 0}, 0)}, 1);
        d.layers[1].frames[0] = frameOf({importBone(2, {0, 0})}, 1);
        Group own;
        own.id = 0;
        own.layers.assign(1, Layer());
        own.layers[0].frames[0] = frameOf({importBone(3, {0, 0})});
        d.groups = {own};
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        d.filePath = QStringLiteral("Untitled");
    }
    void answer(const QString& path, int frame, int target)
    {
        messages.fileAnswers.push_back(path);
        rig.mainWindow.importAccepted = true;
        rig.mainWindow.importFrame = frame;
        rig.mainWindow.importTarget = target;
    }
};

// The question offers the keys up to the one after the key the playhead stands on: standing on
// key 4 it offers 1 to 5, and a frame past that is taken as 5. The wait note says what runs and
// goes when it ends.
TEST_F(SceneImportFixture, TheFrameOfferedFollowsTheKeyStoodOnAndTheWaitNoteNamesTheImport)
{
    const QString path = writeOther();
    const auto standOnKeyFour = [this] {
        openScene();
        for (Layer& layer : d.layers)
            layer.frames[4] = layer.frames.at(0);
        d.setPlayheadAt(4, true, false);
        ASSERT_EQ(d.currentFrame, 4);
    };
    standOnKeyFour();
    rig.mainWindow.calls.clear();
    answer(path, 5, 0);
    d.importScene(false);
    EXPECT_EQ(rig.mainWindow.importMaxFrame, 5);
    // Where the keys lie and what they hold, by layer: new ids differ from one import to the next.
    const auto keys = [this] {
        std::vector<std::vector<std::pair<int, std::size_t>>> shape;
        for (const Layer& layer : d.layers) {
            auto& row = shape.emplace_back();
            for (const auto& [key, frame] : layer.frames)
                row.emplace_back(key, frame.figures.size());
        }
        return shape;
    };
    const auto atFive = keys();
    ASSERT_GT(atFive.at(0).size(), 2u) << "nothing was imported";
    const QStringList waits = rig.mainWindow.calls.filter(QStringLiteral("wait:"));
    EXPECT_EQ(waits, (QStringList{QStringLiteral("wait:Importing Scene. Please wait.    "),
                                  QStringLiteral("wait:")}));

    standOnKeyFour();
    answer(path, 9, 0);
    d.importScene(false);
    EXPECT_EQ(keys(), atFive) << "frame 9 is not taken as 5";
}

TEST_F(SceneImportFixture, ImportAtFrameOneAppendsKeysAndKeepsEachLayer)
{
    const QString path = writeOther();
    openScene();
    answer(path, 1, 0);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.importScene(false);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    EXPECT_EQ(rig.mainWindow.importMaxFrame, 1);
    for (int layer : {0, 1}) {
        const auto& frames = d.layers[size_t(layer)].frames;
        ASSERT_EQ(frames.size(), 3u) << layer;
        EXPECT_EQ(frames.at(2).tweenType, SceneDefaults::defaultInterpolation(d.settings()));
    }
    const Frame& key2 = d.layers[0].frames.at(2);
    ASSERT_EQ(key2.figures.size(), 3u); // the copied scene figure and the two imported ones
    const Figure& root = key2.figures[1];
    EXPECT_EQ(root.location, QPointF(20.0, 0.0));
    EXPECT_EQ(key2.figures[2].attachedFigure, root.id);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[1].id, root.id) << "one new id for all keys";
    // Figure 20 shows the other project's clip 4, which comes along under a new id.
    const Figure& shows = d.layers[1].frames.at(0).figures[1];
    const int clipId = shows.segments[0].segGroupId;
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(clipId, d.groups[1].id);
    EXPECT_NE(clipId, 0);
    // Its figure takes an id this project hands out, so no figure drawn later gets the same
    // one; its morph link follows the figure.
    const Figure& inClip = d.groups[1].layers[0].frames.at(0).figures[0];
    EXPECT_NE(inClip.id, 40);
    Utilities& u = d.utilities ? *d.utilities : Utilities::instance();
    EXPECT_LT(inClip.id, u.getNextFigureId());
    ASSERT_EQ(d.groups[1].morphLinks.size(), 1u);
    EXPECT_EQ(d.groups[1].morphLinks[0].figureId, inClip.id);
    EXPECT_EQ(d.activeLayer, 0);

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(SceneImportFixture, ModeTwoFillsTheSecondLayerAndAMissingLayerIsRefused)
{
    const QString path = writeOther();
    openScene();
    answer(path, 1, 2);
    d.importScene(false);
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    EXPECT_EQ(d.layers[1].frames.at(0).figures.size(), 4u) << "figures of both imported layers";
    EXPECT_EQ(d.activeLayer, 0);

    openScene();
    Undo::instance().clearAll();
    messages.clear();
    answer(path, 1, 3);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.importScene(false);
    ASSERT_EQ(messages.texts().size(), 2u); // the file question and the refusal
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("Layer 3")));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), 0);
}

// Both refusals are shown as written, never translated: the translator installed here marks
// every text it is asked for.
TEST_F(SceneImportFixture, RefusalsLeaveTheSceneAsItWas)
{
    const vktest::TestTranslator translator;
    const QString empty = writeOther(true);
    openScene();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    answer(empty, 1, 0);
    d.importScene(false);
    EXPECT_EQ(messages.texts().back(),
              QStringLiteral("No figures found in the selected scene.  Please check the scene "
                             "and try again."));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    messages.clear();
    messages.fileAnswers.push_back(QString());
    d.importScene(false);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Please choose a project file."));

    messages.clear();
    answer(empty, 1, 0);
    rig.mainWindow.importAccepted = false;
    d.importScene(false);
    EXPECT_EQ(messages.texts().size(), 1u) << "a cancelled dialog says nothing";
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// A project that cannot be read, or one without a key to take figures from, is told about (the
// wait note going away said nothing) and changes nothing.
TEST_F(SceneImportFixture, AnUnreadableOrKeylessProjectIsToldAndChangesNothing)
{
    const QString damaged = vktest::writeTempFile(QStringLiteral("damaged.vkproj"),
                                                  QByteArrayLiteral("not a project at all"));
    d.layers.assign(1, Layer());
    const QString keyless = QDir(folder).filePath(QStringLiteral("keyless.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(keyless));
    openScene();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    answer(damaged, 1, 0);
    d.importScene(false);
    ASSERT_EQ(messages.shown.size(), 2u) << "the file question, then the warning";
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Import Scene"));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("The scene could not be imported:\n%1\n\nThe file is not a "
                             "Vellumkin project, or it is damaged.")
                  .arg(QDir::toNativeSeparators(damaged)));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(rig.mainWindow.calls.back(), QStringLiteral("wait:")) << "the wait note went";

    messages.clear();
    answer(keyless, 1, 0);
    d.importScene(false);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts().back(),
              QStringLiteral("No figures found in the selected scene.  Please check the scene "
                             "and try again."));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// The file question and the warning about a project that cannot be read open over the main
// window, not wherever the system puts a window without one.
TEST_F(SceneImportFixture, ItsFileQuestionAndWarningOpenOverTheMainWindow)
{
    const QString damaged = vktest::writeTempFile(QStringLiteral("damaged_parented.vkproj"),
                                                  QByteArrayLiteral("not a project either"));
    openScene();
    QWidget window;
    rig.mainWindow.dialogOwner = &window;
    answer(damaged, 1, 0);
    d.importScene(false);
    rig.mainWindow.dialogOwner = nullptr;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        EXPECT_EQ(shown.parent, &window) << shown.title.toStdString();
}

// The other project carries a stamp its figure is drawn with and a tile its clip's figure is
// filled with; the open project's own stamp and tile hold the same indexes. The import brings
// both along under fresh indexes, the imported figure and clip follow, the open project's own
// keep theirs, and the next save carries all that the scene uses.
TEST_F(SceneImportFixture, ImportedFiguresAndClipsBringTheStampsAndTilesTheyUse)
{
    vktest::CarriedAssetReset reset;
    const QRgb leafGreen = qRgba(0, 128, 0, 255);
    const QRgb woodBrown = qRgb(150, 90, 30);
    const ProjectEmbeddedStamp leaves =
        vktest::carriedStamp(QStringLiteral("leaves"), 140, leafGreen);
    const ProjectEmbeddedTexture wood =
        vktest::carriedTile(QStringLiteral("wood"), 5100, woodBrown);
    d.layers.assign(1, Layer());
    Figure drawn = importBone(10, {0, 0}, 4);
    drawn.figureBrush.index = 140;
    d.layers[0].frames[0] = frameOf({drawn});
    Group clip;
    clip.id = 4;
    clip.layers.assign(1, Layer());
    Figure filled = importBone(40, {0, 0});
    filled.fillTexture.index = 5100;
    clip.layers[0].frames[0] = frameOf({filled});
    d.groups = {clip};
    d.embeddedStamps.records() = {leaves};
    d.embeddedTextures.records() = {wood};
    ASSERT_TRUE(d.embeddedStamps.registerEntryIntoEngine(leaves));
    ASSERT_TRUE(d.embeddedTextures.registerEntryIntoEngine(wood));
    const QString path = QDir(folder).filePath(QStringLiteral("carrying.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    Undo::instance().clearAll();

    // This project, on a machine that never had the other's stamp or tile.
    BrushTextures::clearProjectEmbeddedStamps();
    BrushTextures::clearProjectEmbeddedTiles();
    openScene();
    const ProjectEmbeddedStamp bark =
        vktest::carriedStamp(QStringLiteral("bark"), 140, qRgba(90, 60, 20, 128));
    const ProjectEmbeddedTexture stone =
        vktest::carriedTile(QStringLiteral("stone"), 5100, qRgb(90, 90, 90));
    d.embeddedStamps.records() = {bark};
    d.embeddedTextures.records() = {stone};
    ASSERT_TRUE(d.embeddedStamps.registerEntryIntoEngine(bark));
    ASSERT_TRUE(d.embeddedTextures.registerEntryIntoEngine(stone));
    d.layers[1].frames[0].figures[0].figureBrush.index = 140;
    d.groups[0].layers[0].frames[0].figures[0].fillTexture.index = 5100;
    // Fresh indexes come after every slot and every index this project's records hold.
    const int freshStamp = std::max(BrushTextures::allocateNextStampBrushIndex(), 141);
    const int freshTile = std::max(BrushTextures::allocateNextUserTileBrushIndex(), 5101);

    answer(path, 1, 0);
    d.importScene(false);

    const Frame& key0 = d.layers[0].frames.at(0);
    ASSERT_EQ(key0.figures.size(), 2u);
    EXPECT_EQ(key0.figures[1].figureBrush.index, freshStamp);
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(key0.figures[1].segments[0].segGroupId, d.groups[1].id);
    EXPECT_EQ(d.groups[1].layers[0].frames.at(0).figures[0].fillTexture.index, freshTile);
    EXPECT_EQ(vktest::stampTipAlpha(freshStamp), 255);
    EXPECT_EQ(vktest::tilePixel(freshTile), woodBrown);
    // The open project's own keep their indexes and pictures.
    EXPECT_EQ(d.layers[1].frames.at(0).figures[0].figureBrush.index, 140);
    EXPECT_EQ(d.groups[0].layers[0].frames.at(0).figures[0].fillTexture.index, 5100);
    EXPECT_EQ(vktest::stampTipAlpha(140), 128);
    EXPECT_EQ(vktest::tilePixel(5100), qRgb(90, 90, 90));

    const QString saved = QDir(folder).filePath(QStringLiteral("merged.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(saved));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(saved, reread));
    const auto stampId = [&reread](int index) {
        const ProjectEmbeddedStamp* record = reread.embeddedStamps.entryForBrushIndex(index);
        return record ? record->id : QString();
    };
    const auto tileId = [&reread](int index) {
        const ProjectEmbeddedTexture* record = reread.embeddedTextures.entryForBrushIndex(index);
        return record ? record->id : QString();
    };
    EXPECT_EQ(stampId(freshStamp), QStringLiteral("leaves"));
    EXPECT_EQ(stampId(140), QStringLiteral("bark"));
    EXPECT_EQ(tileId(freshTile), QStringLiteral("wood"));
    EXPECT_EQ(tileId(5100), QStringLiteral("stone"));
}

// The other project keys its layers apart: layer 0 at 0, 12 and 24 (figure 10 running from x 0
// to 240), layer 1 at 0, 6 and 24 (figure 20 out to x 60 and back). The open scene: layer 0 keys
// 0, 6, 12 and 24 (figure 1 standing still), layer 1 keys 0 and 24 (figure 2 running from x 0 to
// 240). Every key tweens linearly. Each imported key lands at its own frame from the import
// frame on; a layer without a key there gets one holding what it showed, and a scene key inside
// an imported span takes the imported figures as they are shown between their keys.
TEST_F(SceneImportFixture, KeysSpacedApartKeepTheirTimingInEveryLayer)
{
    const int linear = InterpolationOptions::Linear;
    d.layers.assign(2, Layer());
    for (int key : {0, 12, 24})
        d.layers[0].frames[key] = frameOf({importBone(10, {key * 10.0, 0})}, linear);
    for (const auto& [key, x] : {std::pair{0, 0.0}, {6, 60.0}, {24, 0.0}})
        d.layers[1].frames[key] = frameOf({importBone(20, {x, 50})}, linear);
    const QString path = QDir(folder).filePath(QStringLiteral("spaced.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    using Imported = std::map<int, std::vector<QPointF>>; // key -> imported figures, in order
    struct Case
    {
        const char* name;
        bool advanced;
        int current; // the current key of layer 0
        int frame;   // "Import at Frame:", from 1
        int target;  // "Import to:"
        std::vector<int> keys0, keys1;
        Imported imported0, imported1;
    };
    const std::vector<Case> cases = {
        {"at frame 1, original layers, simple timeline",
         false,
         0,
         1,
         0,
         {0, 6, 12, 24},
         {0, 6, 24},
         {{0, {{0, 0}}}, {6, {{60, 0}}}, {12, {{120, 0}}}, {24, {{240, 0}}}},
         {{0, {{0, 50}}}, {6, {{60, 50}}}, {24, {{0, 50}}}}},
        {"at frame 1, original layers, advanced timeline",
         true,
         0,
         1,
         0,
         {0, 6, 12, 24},
         {0, 6, 24},
         {{0, {{0, 0}}}, {6, {{60, 0}}}, {12, {{120, 0}}}, {24, {{240, 0}}}},
         {{0, {{0, 50}}}, {6, {{60, 50}}}, {24, {{0, 50}}}}},
        // The imported scene runs from 12 to 36: past 24 both layers get key 36; layer 1 gets
        // keys 12 and 18, and its key 24 takes figure 20 a third of the way from 60 back to 0.
        {"at frame 13, original layers",
         true,
         12,
         13,
         0,
         {0, 6, 12, 24, 36},
         {0, 12, 18, 24, 36},
         {{12, {{0, 0}}}, {24, {{120, 0}}}, {36, {{240, 0}}}},
         {{12, {{0, 50}}}, {18, {{60, 50}}}, {24, {{40, 50}}}, {36, {{0, 50}}}}},
        // Both imported layers into layer 2: its keys 6 and 12 are new.
        {"at frame 1, into Layer 2",
         true,
         0,
         1,
         2,
         {0, 6, 12, 24},
         {0, 6, 12, 24},
         {},
         {{0, {{0, 0}, {0, 50}}},
          {6, {{60, 0}, {60, 50}}},
          {12, {{120, 0}, {40, 50}}},
          {24, {{240, 0}, {0, 50}}}}},
    };
    for (const Case& c : cases) {
        setAdvanced(c.advanced);
        d.layers.assign(2, Layer());
        for (int key : {0, 6, 12, 24})
            d.layers[0].frames[key] = frameOf({importBone(1, {0, -50})}, linear);
        for (int key : {0, 24})
            d.layers[1].frames[key] = frameOf({importBone(2, {key * 10.0, 100})}, linear);
        d.groups.clear();
        d.activeLayer = 0;
        d.setPlayheadAt(c.current, true, false);
        ASSERT_EQ(d.currentFrame, c.current) << c.name;
        d.filePath = QStringLiteral("Untitled");
        Undo::instance().clearAll();
        messages.clear();
        // Where the scene's own figures stand over its frames before the import.
        std::vector<std::vector<QPointF>> own(2);
        for (int layer : {0, 1})
            for (int f = 0; f <= 24; ++f)
                own[size_t(layer)].push_back(d.getFinalFrame(f, layer, true).figures[0].location);
        const DirectorSnapshot before = takeDirectorSceneSnapshot();

        answer(path, c.frame, c.target);
        d.importScene(false);
        EXPECT_EQ(messages.texts().size(), 1u) << c.name << ": the file question alone";

        const std::vector<const std::vector<int>*> keys = {&c.keys0, &c.keys1};
        const std::vector<const Imported*> imported = {&c.imported0, &c.imported1};
        for (int layer : {0, 1}) {
            const auto& frames = d.layers[size_t(layer)].frames;
            std::vector<int> got;
            for (const auto& entry : frames)
                got.push_back(entry.first);
            EXPECT_EQ(got, *keys[size_t(layer)]) << c.name << " layer " << layer;
            for (const auto& [key, frame] : frames) {
                const auto want = imported[size_t(layer)]->find(key);
                const std::size_t count =
                    want == imported[size_t(layer)]->end() ? 0 : want->second.size();
                ASSERT_EQ(frame.figures.size(), 1 + count)
                    << c.name << " layer " << layer << " key " << key;
                for (std::size_t i = 0; i < count; ++i) {
                    const QPointF at = frame.figures[1 + i].location;
                    EXPECT_NEAR(at.x(), want->second[i].x(), 1e-6)
                        << c.name << " layer " << layer << " key " << key;
                    EXPECT_NEAR(at.y(), want->second[i].y(), 1e-6)
                        << c.name << " layer " << layer << " key " << key;
                }
            }
            // The scene's own figures play as they did; past the end they hold the last pose.
            for (int f = 0; f <= 24; ++f) {
                const QPointF at = d.getFinalFrame(f, layer, true).figures[0].location;
                EXPECT_NEAR(at.x(), own[size_t(layer)][size_t(f)].x(), 1e-6)
                    << c.name << " layer " << layer << " frame " << f;
                EXPECT_NEAR(at.y(), own[size_t(layer)][size_t(f)].y(), 1e-6)
                    << c.name << " layer " << layer << " frame " << f;
            }
            if (frames.count(36)) {
                EXPECT_EQ(frames.at(36).figures[0].location, own[size_t(layer)][24]) << c.name;
            }
        }
        EXPECT_EQ(d.activeLayer, 0) << c.name;

        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << c.name;
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot())) << c.name;
    }
}

// The open scene's layer runs from key 0 (x 0) to key 12 (x 120), Linear, its figure's clip
// looking from (0, 0) through a clip-change diamond at 3 that sets (30, 0) back to (0, 0) at 12.
// The imported keys 0 and 6 give it a key at 6 inside that span: the key holds the look frame 6
// showed, 30 + 3/10 (0 - 30) = 21, and the tween of key 0, not the diamond's Hold, so the figure
// and the look go on moving over 6 to 12 as before.
TEST_F(SceneImportFixture, AKeyMadeInsideASpanAfterADiamondShowsWhatTheFrameShowed)
{
    d.layers.assign(1, Layer());
    for (int key : {0, 6})
        d.layers[0].frames[key] = frameOf({importBone(10, {key * 10.0, 0})}, 1);
    const QString path = QDir(folder).filePath(QStringLiteral("six.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    Group own;
    own.id = 0;
    own.layers.assign(1, Layer());
    own.layers[0].frames[0] = frameOf({importBone(3, {0, 0})});
    d.groups = {own};
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = frameOf({importBone(1, {0, -50}, 0)}, 1);
    d.layers[0].frames[12] = frameOf({importBone(1, {120, -50}, 0)}, 1);
    d.activeLayer = 0;
    d.setPlayheadAt(3, true, false);
    d.setLookOffsetAtPlayhead(0, 1, 1, QPointF(30.0, 0.0));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 3));
    d.setPlayheadAt(0, true, false);
    d.filePath = QStringLiteral("Untitled");
    Undo::instance().clearAll();
    std::vector<double> x;
    std::vector<double> look;
    for (int f = 0; f <= 12; ++f) {
        x.push_back(d.getFinalFrame(f, 0, true).figures[0].location.x());
        look.push_back(d.getLookOffsetAt(f, 0, 1, 1).x());
    }
    ASSERT_NEAR(look[6], 21.0, 1e-9);

    answer(path, 1, 0);
    d.importScene(false);
    const auto& frames = d.layers[0].frames;
    ASSERT_TRUE(frames.count(6));
    EXPECT_FALSE(frames.at(6).clipOnlyChange);
    EXPECT_EQ(frames.at(6).tweenType, 1);
    for (int f = 6; f <= 12; ++f) {
        EXPECT_NEAR(d.getFinalFrame(f, 0, true).figures[0].location.x(), x[size_t(f)], 1e-6) << f;
        EXPECT_NEAR(d.getLookOffsetAt(f, 0, 1, 1).x(), look[size_t(f)], 1e-9) << f;
    }
}

// A locked layer takes no imported figures: the import is refused before anything changes.
TEST_F(SceneImportFixture, ALockedLayerRefusesTheImport)
{
    const QString path = writeOther();
    for (int target : {0, 2}) {
        openScene();
        d.layers[1].locked = true;
        Undo::instance().clearAll();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        QSignalSpy status(&d, &Director::transientStatusMessage);
        answer(path, 1, target);
        d.importScene(false);
        ASSERT_EQ(status.size(), 1) << target;
        EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This layer is locked."));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << target;
        EXPECT_EQ(undoCount(), 0) << target;
    }
}

// The other project has two layers, this scene one. Into Layer 1 both imported layers go; into
// the original layers only the first has a place, and the person hears that the rest was left
// out.
TEST_F(SceneImportFixture, ImportedLayersTheSceneLacksGoToOneLayerOrAreToldAbout)
{
    const QString path = writeOther();
    for (int target : {1, 0}) {
        openScene();
        d.layers.resize(1);
        messages.clear();
        answer(path, 1, target);
        d.importScene(false);
        const auto& frames = d.layers[0].frames;
        ASSERT_EQ(frames.size(), 3u) << target;
        // Its own figure 1 (key 0 only, copied to the keys added), 10 and 11, and 20 from the
        // second layer when there is room for it.
        const std::size_t figures = target == 1 ? 4u : 3u;
        for (const auto& [key, frame] : frames)
            EXPECT_EQ(frame.figures.size(), figures) << target << " key " << key;
        if (target == 1) {
            EXPECT_EQ(messages.texts().size(), 1u) << "the file question alone";
        } else {
            ASSERT_EQ(messages.texts().size(), 2u);
            EXPECT_EQ(messages.texts()[1],
                      QStringLiteral("The imported scene has more layers than this one: the "
                                     "figures of its layers after Layer 1 were left out. Import "
                                     "to one layer to keep them."));
        }
    }
}

// Older projects keep their strokes without ids. Imported, each gets one, and the same stroke at
// the next key takes the id it had at the key before, as it does when such a project is opened:
// the tween and the eraser pair strokes by id.
TEST_F(SceneImportFixture, ImportedStrokesWithoutIdsGetThemAndKeepThemFromKeyToKey)
{
    d.layers.assign(1, Layer());
    d.groups.clear();
    for (int k : {0, 2}) {
        Figure figure = importBone(10, {0, 0});
        DrawingStroke stroke = vktest::filledInkRect(QRectF(0, 0, 10, 10), Qt::red);
        stroke.id.clear();
        figure.segments[0].drawingStrokes.push_back(stroke);
        d.layers[0].frames[k] = frameOf({figure});
    }
    const QString path = QDir(folder).filePath(QStringLiteral("unnamed_strokes.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    Undo::instance().clearAll();
    openScene();
    answer(path, 1, 0);
    d.importScene(false);

    const auto& frames = d.layers[0].frames;
    ASSERT_GE(frames.size(), 2u);
    const Frame& firstKey = frames.begin()->second;
    const Frame& lastKey = frames.rbegin()->second;
    ASSERT_EQ(firstKey.figures.size(), 2u);
    ASSERT_EQ(lastKey.figures.size(), 2u);
    const auto& first = firstKey.figures.back().segments.at(0).drawingStrokes;
    const auto& later = lastKey.figures.back().segments.at(0).drawingStrokes;
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_FALSE(QUuid::fromString(first[0].id).isNull()) << first[0].id.toStdString();
    EXPECT_EQ(later[0].id, first[0].id);
}
