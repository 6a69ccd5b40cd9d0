/*
 * Tests the import of numbered pictures onto a timeline layer, one key per picture, with real
 * image files written to a temporary folder. A test either queues an answer in the recorded
 * messages and runs the command, which asks for files, or hands paths straight to the import and
 * checks the number it returns. The fixtures set up the scene, collect status texts and frame
 * announcements, and look up what a key shows. Results are read from the director's own state, and
 * several tests compare snapshots taken before and after the import, an undo and a redo.
 */
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/image.h"
#include "model/image_group.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The scene parts an undo of an import puts back: the imported images stay in the list, the
// reused layer keeps the sequence's name, and the editing position is the import's.
DirectorSnapshot sequenceSceneSnapshot()
{
    // Because these parts are left out of both sides of a comparison, a test that cares about the
    // name, selection or playhead has to check them on its own. Only the name of layer 0 is left
    // out; the names of other layers are still compared.
    return takeDirectorSnapshotWithout(
        {"images", "layers[0].name", "thumbnails", "currentFrame", "displayFrame", "playhead",
         "lastClicked", "selectedFrames", "selectedFigures", "selectedSegment", "selectedPolyfill",
         "propSelection", "selectedPropRow", "currentTool", "activeLayer"});
}

// Starts from the smallest scene: one layer with an empty key at 0, no images, no groups and the
// playhead at 0. Tests that need a layer already in use call setKeys first, which makes the import
// add a layer instead of filling this one.
struct SequenceImportFixture : vktest::FrameEditFixture
{
    // A reference to the shared recorder, so the answers queued through it are the ones the
    // command's file question receives.
    RecordingUserMessages& messages = vktest::userMessages();
    // Context object of both connections below. It is destroyed before the base fixture, which
    // ends the connections, so no later signal can reach the lambdas through their captured this.
    QObject context;
    QStringList statuses;
    std::vector<int> announcedFrames;

    SequenceImportFixture()
    {
        // The layer is rebuilt from nothing, so its one key at 0 holds no figure. That emptiness
        // is what lets an import reuse the layer.
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].name = "Layer 1";
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        d.playhead = 0;
        // Connected after the scene is set up, so both lists hold only what is emitted from here
        // on.
        QObject::connect(&d, &Director::transientStatusMessage, &context,
                         [this](const QString& text, int ms) {
                             // Checked for every status text in every test built on this fixture,
                             // so a message with another duration fails wherever it appears.
                             EXPECT_EQ(ms, 4000);
                             statuses << text;
                         });
        QObject::connect(&d, &Director::frameNumberChanged, &context,
                         [this](int frame) { announcedFrames.push_back(frame); });
    }

    // Numbered PNG files base_0001.png ... in a folder of their own; their paths in order.
    QList<QString> sequence(const QString& base, int count, int width = 1000, int height = 500,
                            const QString& folder = QStringLiteral("frames"))
    {
        const QString dir = QDir(vktest::testTempDir()).filePath(folder);
        QDir().mkpath(dir);
        QList<QString> paths;
        for (int i = 1; i <= count; ++i) {
            // The number is padded to four digits, so i = 12 gives base_0012.png. The base must
            // hold no place marker such as %1, since the second arg call would fill that one
            // instead of %2.
            const QString path =
                QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(base).arg(i, 4, 10, QChar('0')));
            QFile file(path);
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
            // cannot stand in a function that returns one.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Neighbouring files get different reds: i = 1 gives 20, i = 12 gives 240, and i = 13
            // wraps to 4. The remainder keeps the channel within 0 to 255.
            file.write(vktest::solidPng(QColor(i * 20 % 256, 0, 0), width, height));
            paths << path;
        }
        return paths;
    }

    // The index is not checked, so a test has to make sure the layer exists before it asks for it.
    const Layer& layer(int index) const { return d.layers[static_cast<std::size_t>(index)]; }
    // Looks only at the first segment of the first figure, which is where an imported picture
    // sits. The frame must be a key with a figure; the empty keys before or after a sequence do
    // not qualify.
    const Segment& segmentAt(int frame, int layerIndex = 0) const
    {
        return key(frame, layerIndex).figures[0].segments[0];
    }
    // Follows the chain from key to picture: the segment names a group by id and a place in it by
    // imageIndex, and the group holds image ids. Both ids are turned into positions before
    // indexing, since an id is not an index into its list.
    const Image& imageShownAt(int frame, int layerIndex = 0) const
    {
        const Segment& segment = segmentAt(frame, layerIndex);
        const ImageGroup& group =
            d.imageGroups[static_cast<std::size_t>(d.getImageGroupPosition(segment.imageGroupId))];
        return d.images[static_cast<std::size_t>(
            d.getImagePosition(group.ImageIds[static_cast<std::size_t>(segment.imageIndex)]))];
    }
};

// Through the command: one picked file grows to its sequence, which fills the fresh scene's
// empty layer from key 0; one undo gives the empty layer back.
TEST_F(SequenceImportFixture, AFreshSceneTakesTheSequenceOnItsEmptyLayer)
{
    const QList<QString> files = sequence("walk_cycle", 4);
    const DirectorSnapshot before = sequenceSceneSnapshot();
    // The second file is picked, not the first, so the result shows that the sequence is also
    // completed backwards to walk_cycle_0001.png. The answer must be queued before the command
    // runs.
    messages.fileListAnswers.push_back({files[1]});
    d.importImageSequence(false);

    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(layer(0).name, "walk_cycle");
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 1, 2, 3}));
    ASSERT_EQ(d.imageGroups.size(), 1u);
    ASSERT_EQ(d.imageGroups[0].ImageIds.size(), 4u);
    // All four keys must carry this same id: the sequence is one figure whose picture changes from
    // key to key, not four separate figures.
    const int figureId = key(0).figures[0].id;
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const Frame& frame = key(f);
        ASSERT_EQ(frame.figures.size(), 1u);
        EXPECT_EQ(frame.tweenType, 0);
        EXPECT_EQ(frame.figures[0].id, figureId);
        const Segment& segment = segmentAt(f);
        EXPECT_EQ(segment.id, 1);
        EXPECT_EQ(segment.parent, -1);
        EXPECT_EQ(segment.imageGroupId, d.imageGroups[0].GroupId);
        // The pictures share one group, and the index alone selects which of them a key shows.
        EXPECT_EQ(segment.imageIndex, f);
        // 1000 x 500 pictures in a 1920-wide scene: as wide as the scene, centred on its origin.
        EXPECT_DOUBLE_EQ(segment.length, 960.0);
        // The segment stands upright and its length is the picture's height: 1920 / 1000 = 1.92,
        // and 500 * 1.92 = 960. Starting at y = -480, half of that length, it runs to 480 and so
        // is centred.
        EXPECT_DOUBLE_EQ(segment.angle, M_PI / 2.0);
        EXPECT_EQ(frame.figures[0].location, QPointF(0.0, -480.0));
        const Image& image = imageShownAt(f);
        // The picture is linked, not embedded: the image holds the path of its file and no data of
        // its own.
        EXPECT_TRUE(image.LinkedExternal);
        EXPECT_TRUE(image.ImageData.isEmpty());
        EXPECT_EQ(image.ImagePath, files[f]);
    }
    // The result is selected, and the playhead stands on its first key.
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(d.selectedFigures, std::vector<int>{figureId});
    EXPECT_EQ(d.selectedSegment, 1);
    EXPECT_EQ(d.selectedSegments, (std::vector<std::pair<int, int>>{{figureId, 1}}));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(statuses, QStringList{"Imported 4 frames (walk_cycle_0001.png \u2013 "
                                    "walk_cycle_0004.png)"});
    // One announcement for the whole import, not one for each key it adds.
    EXPECT_EQ(announcedFrames, std::vector<int>{0});
    EXPECT_EQ(d.lastBrowseFolder, QFileInfo(files[0]).absolutePath());
    // The folder is kept in the stored settings as well as in the director's field.
    EXPECT_EQ(rig.mainWindow.store.getSettingValueString("director/lastbrowsefolder"),
              d.lastBrowseFolder);
    // The dialog offered the picture files.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Import Image Sequence");
    EXPECT_EQ(messages.shown[0].filter,
              "Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)");
    // Counts above zero are enough, as a frame may be rendered more than once.
    for (int f = 0; f < 4; ++f)
        EXPECT_GT(std::count(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.end(), f),
                  0)
            << "no thumbnail for " << f;

    // Taken before the undo, so that the redo can be held against the complete result of the
    // import.
    const DirectorSnapshot after = sequenceSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sequenceSceneSnapshot()));
    EXPECT_EQ(keysOf(), vktest::KeyList{0});
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sequenceSceneSnapshot()));
}

// With two layers present the import leaves both alone and appends a third, even though the
// playhead at 3 would leave room on layer 1.
TEST_F(SequenceImportFixture, WithTwoLayersANewColouredLayerTakesIt)
{
    setKeys({0, 4}, 0);
    setKeys({0}, 1);
    d.playhead = 3;
    const DirectorSnapshot before = sequenceSceneSnapshot();
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("run", 3), QString()), 3);

    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(layer(2).name, "run");
    // The third colour of the table in the next test, as the new layer has index 2.
    EXPECT_EQ(layer(2).color, QColor(250, 168, 101));
    EXPECT_TRUE(layer(2).visible);
    // Frames 0 to 2 show nothing on the new layer: its empty key at 0 has the default
    // interpolation.
    EXPECT_EQ(keysOf(2), (vktest::KeyList{0, 3, 4, 5}));
    EXPECT_EQ(key(0, 2).figures.size(), 0u);
    EXPECT_EQ(key(0, 2).tweenType, d.defaultEndFrameTweenType());
    // The key at 4 lies within the frames 3 to 5 of the sequence, yet stays: it is on another
    // layer, so it is not in the way.
    EXPECT_EQ(keysOf(0), (vktest::KeyList{0, 4}));
    EXPECT_EQ(d.activeLayer, 2);
    EXPECT_EQ(d.playhead, 3);
    // The empty key at 0 belongs to the new layer but not to the selection, which covers the
    // imported keys only.
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{3, 4, 5}));

    const DirectorSnapshot after = sequenceSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_TRUE(sameDirectorState(before, sequenceSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sequenceSceneSnapshot()));
}

TEST_F(SequenceImportFixture, NewLayersTakeTheColoursInTurn)
{
    // Indexed by the position of the layer. There are eight colours, and the ninth entry repeats
    // the first, so layer 8 shows that the row starts again. Entry 0 is not compared, since layer
    // 0 is not made by an import.
    const QColor colours[] = {QColor(53, 208, 239),  QColor(253, 115, 164), QColor(250, 168, 101),
                              QColor(180, 131, 221), QColor(180, 224, 88),  QColor(253, 226, 87),
                              QColor(126, 141, 253), QColor(253, 118, 118), QColor(53, 208, 239)};
    // Puts layer 0 in use, so that each import below has to make a layer of its own.
    setKeys({0}, 0);
    const QList<QString> one = sequence("c", 1);
    for (int layers = 1; layers <= 8; ++layers) {
        // Has to stop the test on failure: without the new layer, the next line would index past
        // the end of the list.
        ASSERT_EQ(d.importImageSequenceFromPaths(one, QString()), 1);
        EXPECT_EQ(layer(layers).color, colours[layers]) << layers;
    }
}

TEST_F(SequenceImportFixture, APlayheadLaterThanZeroLeavesTheEmptyKeyBefore)
{
    d.playhead = 10;
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("late", 3), QString()), 3);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 10, 11, 12}));
    EXPECT_EQ(key(0).figures.size(), 0u);
    // The picture index counts from the start of the sequence, not from frame 0: frame 10 shows
    // picture 0 and frame 12 shows picture 2.
    EXPECT_EQ(segmentAt(10).imageIndex, 0);
    EXPECT_EQ(segmentAt(12).imageIndex, 2);
}

// The empty key at 3 lies where the sequence goes: it moves after the sequence with everything of
// the scene from there on (thumbnails, scene-property keys, markers, sound clips); one undo puts
// all of it back, the sound clips too.
struct RoomFixture : SequenceImportFixture
{
    RoomFixture()
    {
        // The entries at 3 are those that have to move. The camera key and the sound clip at 1 are
        // there to show that what lies before the first moved key stays put.
        d.layers[0].frames[3] = Frame();
        d.sceneKeys.cameraKeys.clear();
        // The width of 77 marks this thumbnail, so a test can tell that it was moved along and not
        // drawn anew.
        d.thumbnails[3] = vktest::markedThumbnail(77);
        d.sceneKeys.cameraKeys[3] = CameraKeyframe();
        d.sceneKeys.cameraKeys[1] = CameraKeyframe();
        d.timelineMarkers[3] = TimelineMarker{Qt::red};
        SoundKeyframe sound;
        sound.path = "/sounds/a.wav";
        d.soundClips.insert(3, sound);
        d.soundClips.insert(1, sound);
    }

    std::vector<int> cameraKeys() const
    {
        std::vector<int> keys;
        for (const auto& entry : d.sceneKeys.cameraKeys)
            keys.push_back(entry.first);
        return keys;
    }
    // Gives the starts in the order in which the clips are stored, not sorted by time. The clip at
    // 3 was inserted first, so the untouched list reads 3, 1.
    std::vector<int> soundStarts() const
    {
        std::vector<int> starts;
        for (const SoundClip& clip : d.soundClips.clips)
            starts.push_back(clip.start);
        return starts;
    }
};

// Five pictures take frames 0 to 4, so the key at 3 goes to 5, a shift of 2 that the thumbnail,
// camera key, marker and sound clip at 3 share. The camera key and the clip at 1 stay, although
// frame 1 now holds a picture.
TEST_F(RoomFixture, KeysInTheWayMoveAfterTheSequenceAndComeBackInOneUndo)
{
    const DirectorSnapshot before = sequenceSceneSnapshot();
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("s", 5), QString()), 5);
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(key(5).figures.size(), 0u);
    EXPECT_EQ(d.thumbnails.at(5).width(), 77);
    EXPECT_EQ(cameraKeys(), (std::vector<int>{1, 5}));
    EXPECT_EQ(d.timelineMarkers.count(5), 1u);
    EXPECT_EQ(d.timelineMarkers.count(3), 0u);
    EXPECT_EQ(soundStarts(), (std::vector<int>{5, 1}));

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sequenceSceneSnapshot()));
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 3}));
    EXPECT_EQ(d.thumbnails.at(3).width(), 77);
    // Checked apart from the snapshot comparison, so the return of the clips to 3 and 1 is seen
    // directly.
    EXPECT_EQ(soundStarts(), (std::vector<int>{3, 1}));
    Undo::instance().redo();
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(soundStarts(), (std::vector<int>{5, 1}));
}

// A file gone before it is linked leaves no gap: four keys, and what moved follows them.
TEST_F(RoomFixture, AVanishedFileLeavesNoGap)
{
    QList<QString> files = sequence("v", 5);
    // Removed after the paths were collected, so the import is handed five paths of which the
    // third leads nowhere.
    QFile::remove(files[2]);
    EXPECT_EQ(d.importImageSequenceFromPaths(files, QString()), 4);
    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 1, 2, 3, 4}));
    EXPECT_EQ(key(4).figures.size(), 0u);
    // Frame 2 shows the fourth file, as the later pictures close up. With four pictures on frames
    // 0 to 3, the key at 3 moves by only 1, to 4.
    EXPECT_EQ(imageShownAt(2).ImagePath, files[3]);
    EXPECT_EQ(cameraKeys(), (std::vector<int>{1, 4}));
    EXPECT_EQ(d.timelineMarkers.count(4), 1u);
    EXPECT_EQ(soundStarts(), (std::vector<int>{4, 1}));
    EXPECT_EQ(d.thumbnails.at(4).width(), 77);
    // The count is that of the pictures linked, not of the paths handed in.
    EXPECT_EQ(statuses, QStringList{"Imported 4 frames (v_0001.png \u2013 v_0005.png)"});
}

TEST_F(RoomFixture, NothingLinkedChangesNothingAndSaysSo)
{
    // The full snapshot, with nothing left out: a failed import must not even leave images, a new
    // layer name or a changed selection behind, as an undone one may.
    const DirectorSnapshot before = takeDirectorSnapshot();
    const int undos = undoCount();
    const QString gone = QDir(vktest::testTempDir()).filePath("gone_0001.png");
    EXPECT_EQ(d.importImageSequenceFromPaths({gone, gone + "x"}, QString()), 0);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    // No undo step may be recorded either, or the user's next undo would appear to do nothing.
    EXPECT_EQ(undoCount(), undos);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, "Import Image Sequence");
    EXPECT_EQ(messages.shown[0].text, "None of the selected files could be linked.");

    // A layer made for the import goes again.
    setKeys({0}, 1);
    // With a second layer the import needs a new one, so an equal snapshot afterwards shows that
    // none is left over.
    const DirectorSnapshot twoLayers = takeDirectorSnapshot();
    EXPECT_EQ(d.importImageSequenceFromPaths({gone}, QString()), 0);
    EXPECT_TRUE(sameDirectorState(twoLayers, takeDirectorSnapshot()));
}

// The main window as far as the dialogs need it: the window they open over.
class SequenceDialogHost : public vktest::FakeMainWindow
{
public:
    QWidget window;
    QWidget* dialogParent() override { return &window; }
};

// The file question, and what is said about the files picked, open over the main window.
TEST_F(SequenceImportFixture, ItsDialogsOpenOverTheMainWindow)
{
    const QString dir = QDir(vktest::testTempDir()).filePath("parented");
    QDir().mkpath(dir);
    const QString broken = QDir(dir).filePath("broken_0001.png");
    {
        // The inner block closes the file, and so writes out its text, before the import reads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture");
    }
    SequenceDialogHost host;
    // The host is local to this test, so the director must let go of it again before the test
    // ends.
    d.mainWindow = &host;
    messages.fileListAnswers.push_back({broken});
    d.importImageSequence(false);
    d.mainWindow = nullptr;
    // The file question comes first and the warning about the unreadable file second; both have to
    // name the same parent.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        EXPECT_EQ(shown.parent, &host.window) << shown.title.toStdString();
}

TEST_F(SequenceImportFixture, TheLayerIsNamedAfterTheFirstFile)
{
    // Each row gives the file name, the name passed in and the layer name expected. The number, a
    // copy counter such as (2) and the separators before them are dropped; a name with nothing
    // left becomes "Image Sequence". The row with escapes uses digits that take two UTF-16 units
    // each, so they must be recognised as whole characters. A name passed in is used as it stands,
    // brackets included.
    const struct
    {
        const char* file;
        const char* given;
        const char* name;
    } cases[] = {
        {"walk_cycle_0001.png", "", "walk_cycle"},
        {"IMG_0001 (2).JPG", "", "IMG"},
        {"Take (12).png", "", "Take"},
        {"123.png", "", "Image Sequence"},
        {"shot_\U0001E951\U0001E952.png", "", "shot"},
        {"walk_cycle_0001.png", "My clip (final)", "My clip (final)"},
    };
    // With layer 0 in use, every case adds its own layer, which is then the last in the list.
    setKeys({0}, 0);
    const QString dir = QDir(vktest::testTempDir()).filePath("names");
    QDir().mkpath(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QDir(dir).filePath(QString::fromUtf8(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::blue, 4, 3));
        // Closed explicitly, because the file object is still in scope when the import reads the
        // file.
        file.close();
        ASSERT_EQ(d.importImageSequenceFromPaths({path}, QString::fromUtf8(c.given)), 1);
        EXPECT_EQ(d.layers.back().name, QString::fromUtf8(c.name));
        // A single picture is reported in the singular and with one name instead of a range.
        EXPECT_EQ(statuses.back(), QStringLiteral("Imported 1 frame (%1)").arg(c.file));
    }
}

TEST_F(SequenceImportFixture, WithoutACanvasThePictureKeepsItsPixelHeight)
{
    // Without a viewer the height is not scaled to the scene: the 500 pixels become a length of
    // 500, and half of that places the figure at -250.
    d.setViewer(nullptr);
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("h", 1, 1000, 500), QString()), 1);
    EXPECT_DOUBLE_EQ(segmentAt(0).length, 500.0);
    EXPECT_EQ(key(0).figures[0].location, QPointF(0.0, -250.0));
    d.setViewer(&rig.viewer);
}

// Only the pictures near the playhead stay decoded once the thumbnails are drawn.
TEST_F(SequenceImportFixture, OnlyPicturesNearThePlayheadStayDecoded)
{
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("long", 30, 8, 6), QString()), 30);
    // Every frame has to be rendered first: only then does the empty pixmap at frame 15 mean that
    // the picture was let go, not that it was never needed.
    for (int f = 0; f < 30; ++f)
        EXPECT_GT(std::count(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.end(), f),
                  0)
            << "no thumbnail for " << f;
    EXPECT_FALSE(imageShownAt(0).pixmap.isNull());
    EXPECT_TRUE(imageShownAt(15).pixmap.isNull());
}

TEST_F(SequenceImportFixture, TheCommandRefusesWhatItCannotRead)
{
    // Cancelled: nothing at all.
    d.importImageSequence(false);
    // The one entry is the file question itself, which found no answer queued; that is how these
    // tests cancel a dialog.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.unanswered, 1);

    // Files that hold no picture: named with the reason, and nothing is imported.
    const QString dir = QDir(vktest::testTempDir()).filePath("junk");
    QDir().mkpath(dir);
    const QString junk = QDir(dir).filePath("junk_0001.png");
    mediatest::writeFile(junk, "not a picture");
    // Empties the record, so the counts below start again: entry 0 is the file question and entry
    // 1 is what was said about the files.
    messages.clear();
    messages.fileListAnswers.push_back({junk});
    d.importImageSequence(false);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].title, "Import Image Sequence");
    // Only the beginning is compared, as the detail within the brackets is left open.
    EXPECT_TRUE(messages.shown[1].text.startsWith(
        "These files could not be added as pictures:\njunk_0001.png: The file is not a readable "
        "image ("))
        << messages.shown[1].text.toStdString();
    EXPECT_EQ(keysOf(), vktest::KeyList{0});
    EXPECT_TRUE(d.imageGroups.empty());

    // Files that are not there at all: nothing to name but that none was found.
    messages.clear();
    messages.fileListAnswers.push_back({QDir(dir).filePath("gone_0001.png")});
    d.importImageSequence(false);
    ASSERT_EQ(messages.shown.size(), 2u);
    // Missing files lead to an information, whereas files that exist but cannot be read lead to a
    // warning.
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown[1].text, "No readable image files were found.");

    // During playback neither the command nor the import does anything.
    d.playing = true;
    d.importImageSequence(false);
    // These files exist and are readable, so the 0 comes from the playback and not from the files.
    EXPECT_EQ(d.importImageSequenceFromPaths(sequence("p", 2), QString()), 0);
    d.playing = false;
    // Still the two entries from the missing file above, as the record was not cleared: during
    // playback not even the file question appears.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(keysOf(), vktest::KeyList{0});
}

// Sequences written by ffmpeg, PNG and JPEG, picked by one file each.
TEST_F(SequenceImportFixture, ImportsSequencesWrittenByFfmpeg)
{
    const QString dir = QDir(vktest::testTempDir()).filePath("lavfi");
    QDir().mkpath(dir);
    // Half a second at 10 frames a second gives five files, clip_0001.png to clip_0005.png.
    ASSERT_TRUE(mediatest::makeFromLavfi("testsrc=d=0.5:r=10:s=64x48", {},
                                         QDir(dir).filePath("clip_%04d.png")));
    // 0.3 seconds at 10 frames a second gives three files. Here a dot stands before a number of
    // three digits, so this also covers another separator and padding.
    ASSERT_TRUE(mediatest::makeFromLavfi("testsrc=d=0.3:r=10:s=64x48", {"-q:v", "2"},
                                         QDir(dir).filePath("shot.%03d.jpg")));
    setKeys({0}, 0);
    messages.fileListAnswers.push_back({QDir(dir).filePath("clip_0003.png")});
    d.importImageSequence(false);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(layer(1).name, "clip");
    EXPECT_EQ(keysOf(1), (vktest::KeyList{0, 1, 2, 3, 4}));
    // The width of 64 is scaled to 1920, so the height of 48 becomes 1440.
    EXPECT_DOUBLE_EQ(segmentAt(0, 1).length, 1920.0 * 48 / 64);

    messages.fileListAnswers.push_back({QDir(dir).filePath("shot.002.jpg")});
    d.importImageSequence(false);
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(layer(2).name, "shot");
    // This sequence starts at 0 too, since the import before it left the playhead on its own first
    // key.
    EXPECT_EQ(keysOf(2), (vktest::KeyList{0, 1, 2}));
    EXPECT_EQ(QFileInfo(imageShownAt(2, 2).ImagePath).fileName(), "shot.003.jpg");
}

// A picked file that gives no picture at all (no size can be read from it) is named with its
// reason, not left out while the others come in as if they were all.
TEST_F(SequenceImportFixture, APickedFileThatIsNoPictureIsNamed)
{
    const QString dir = QDir(vktest::testTempDir()).filePath("mixed");
    // The folder has to exist before the copy, as QFile::copy does not create it.
    QDir().mkpath(dir);
    const QString whole = QDir(dir).filePath("a.png");
    ASSERT_TRUE(QFile::copy(vktest::fixturePath(QStringLiteral("images/whole.png")), whole));
    const QString text = vktest::writeTempFile("mixed/b.png", "this is not a picture");
    messages.fileListAnswers.push_back({whole, text});
    d.importImageSequence(false);

    // The unreadable file gets no key of its own; a second picture would have added one at 1.
    EXPECT_EQ(keysOf(), (vktest::KeyList{0}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    const QStringList lines = messages.shown[1].text.split('\n');
    // The heading and one line: the readable a.png is not listed.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "These files could not be added as pictures:");
    EXPECT_TRUE(lines[1].startsWith("b.png: The file is not a readable image"))
        << lines[1].toStdString();
}

// A cut-off JPEG and a damaged PNG are refused as Import refuses them, with the same reasons; the
// whole pictures picked with them come in.
TEST_F(SequenceImportFixture, DamagedPicturesAreLeftOutAndNamed)
{
    const QString dir = QDir(vktest::testTempDir()).filePath("damaged");
    QDir().mkpath(dir);
    const auto place = [&dir](const char* fixture, const char* name) {
        const QString path = QDir(dir).filePath(name);
        // QFile::copy does not overwrite, so each name may be placed only once in this folder.
        EXPECT_TRUE(QFile::copy(vktest::fixturePath(QStringLiteral("images/") + fixture), path));
        return path;
    };
    // Whole and damaged files alternate, so the two good ones have to close up: a.png goes to key
    // 0 and d.jpg to key 1, with no gap for b.png and c.jpg.
    const QList<QString> picked = {place("whole.png", "a.png"), place("corrupt.png", "b.png"),
                                   place("truncated.jpg", "c.jpg"), place("whole.jpg", "d.jpg")};
    messages.fileListAnswers.push_back(picked);
    d.importImageSequence(false);

    EXPECT_EQ(keysOf(), (vktest::KeyList{0, 1}));
    EXPECT_EQ(QFileInfo(imageShownAt(0).ImagePath).fileName(), "a.png");
    EXPECT_EQ(QFileInfo(imageShownAt(1).ImagePath).fileName(), "d.jpg");
    ASSERT_EQ(messages.shown.size(), 2u);
    const auto& told = messages.shown[1];
    EXPECT_EQ(told.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(told.title, "Import Image Sequence");
    const QStringList lines = told.text.split('\n');
    // The heading and one line for each refused file, in the order in which they were picked.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "These files could not be added as pictures:");
    EXPECT_TRUE(lines[1].startsWith("b.png: ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "c.jpg: The image file is incomplete.");

    // Import says the same of the same files.
    messages.clear();
    d.imageDropped({picked[1], picked[2]}, QPointF(0, 0), false);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], told.text);

    // Nothing but damaged files: they are named, and nothing is imported.
    const int layersBefore = int(d.layers.size());
    // The scene already holds the earlier import, so the result is compared with counts taken here
    // and not with fixed numbers.
    const std::size_t groupsBefore = d.imageGroups.size();
    messages.clear();
    messages.fileListAnswers.push_back({picked[1], picked[2]});
    d.importImageSequence(false);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, told.text);
    EXPECT_EQ(int(d.layers.size()), layersBefore);
    EXPECT_EQ(d.imageGroups.size(), groupsBefore);
}

} // namespace
