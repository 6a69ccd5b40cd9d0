// Rebuilding the stop-motion layer from a folder of stills, the folder answered through the
// recorded user messages as the folder dialog would.
#include "director/stop_motion_scene.h"

#include "director/director_test_scene.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/still_picture_files.h"

#include <QSignalSpy>
#include <QWidget>

namespace {

// Drives the Director's rebuild from a folder and checks what it leaves behind. The tests write
// small pictures under a temporary folder, queue the answers the questions will get, call
// rebuild(), then read the keys, images, store root, camera and recorded messages. The message
// recorder is the shared state: answers go in through it and the questions and reports are read
// back from it. A rebuild over a layer that already shows captures asks first, so its yes or no
// has to be queued before the call.
struct RebuildScene : vktest::StopMotionScene
{
    RecordingUserMessages& messages = vktest::userMessages();
    QString base = vktest::testTempDir();

    // The store starts cleared, which lets the test of a folder without stills expect an empty
    // rootPath at its end.
    RebuildScene() { store.clear(); }

    // A picture in the format its suffix names; a ".gif" or ".txt" file holds a PNG.
    static void writeStill(const QString& path, QSize size = {12, 9})
    {
        // QImage::save creates no folders, so the path is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // Lower-cased for the comparison below only; the file keeps the suffix as given, so
        // "x.JPG" is written with its capitals.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const bool foreign = suffix == "gif" || suffix == "txt";
        // A null format lets Qt choose by suffix. Qt has no GIF writer and knows no ".txt"
        // pictures, so those two need the format named or the save would fail. A failed assertion
        // here ends this helper only, not the test that called it.
        ASSERT_TRUE(picture.save(path, foreign ? "PNG" : nullptr)) << path.toStdString();
    }

    // Assigning the list leaves exactly one folder answer queued, whatever was there before. The
    // yes or no answers are not touched and stay the caller's task.
    void rebuild(const QString& folder)
    {
        messages.fileAnswers = {folder};
        d.rebuildStopMotionFromFolder();
    }

    // The file names the stop-motion keys show, in key order.
    QStringList shownNames()
    {
        QStringList names;
        for (const int key : keys()) {
            // shownAt gives a capture's index within the capture group, not its position in
            // d.images, hence the second lookup. A key showing no capture adds "-", so the list
            // has one entry per key and an empty key cannot go unnoticed.
            const int index = shownAt(key);
            names << (index < 0 ? QStringLiteral("-")
                                : d.images[static_cast<std::size_t>(
                                               d.stopMotionCaptureImagePosition(index))]
                                      .CaptureFileName);
        }
        return names;
    }
};

// LiveView holds only the first still, yet both are expected whichever of the three folders is
// chosen, so the listing has to come from Images each time.
TEST_F(RebuildScene, ACaptureFolderItsImagesAndItsLiveViewAllUseImages)
{
    const QString captures = base + QStringLiteral("/Proj_StopMotion");
    writeStill(captures + QStringLiteral("/Images/stopmo_0001.jpg"));
    writeStill(captures + QStringLiteral("/Images/stopmo_0002.jpg"));
    writeStill(captures + QStringLiteral("/LiveView/stopmo_0001.jpg"));
    for (const QString& chosen :
         {captures, captures + QStringLiteral("/Images"), captures + QStringLiteral("/LiveView")}) {
        SCOPED_TRACE(chosen.toStdString());
        rebuild(chosen);
        EXPECT_EQ(store.rootPath, captures + QStringLiteral("/"));
        EXPECT_EQ(shownNames(), (QStringList{"stopmo_0001.jpg", "stopmo_0002.jpg"}));
        // Listed from Images: the capture found there alone is shown from there.
        const Image& second =
            d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(1))];
        EXPECT_EQ(second.ImagePath, captures + QStringLiteral("/Images/stopmo_0002.jpg"));
        // Queued at the end of the pass because the first rebuild meets no captures and has
        // nothing to ask.
        messages.yesNoAnswers = {true}; // the next rebuild replaces these
    }
    // The folder remembered for browsing is the one picked last, not the capture root derived from
    // it.
    EXPECT_EQ(d.lastBrowseFolder, captures + QStringLiteral("/LiveView"));
}

// One folder's stills in the order they are written, and the names expected on the keys from frame
// 0 on.
struct OrderCase
{
    const char* what;
    QStringList files;
    QStringList shown;
};

TEST_F(RebuildScene, StillsAreOrderedByTheirNumberElseByNameAndOnlyStillsAreTaken)
{
    // Plain text order would give shot_1, shot_10, shot_2, so the first row passes only if 10 is
    // compared as a number. In the row without numbers "B" precedes "a" because capitals have the
    // lower character codes.
    const OrderCase cases[] = {
        {"numbered",
         {"shot_10.png", "shot_2.png", "shot_1.png"},
         {"shot_1.png", "shot_2.png", "shot_10.png"}},
        {"gaps are closed", {"f5.png", "f1.png", "f2.png"}, {"f1.png", "f2.png", "f5.png"}},
        {"by name, case-sensitively", {"c.png", "a.png", "B.png"}, {"B.png", "a.png", "c.png"}},
        {"upper-case suffixes, no gif", {"x.JPG", "y.gif", "z.txt"}, {"x.JPG"}},
    };
    int n = 0;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case a folder and a parent of its own, so stills from an earlier
        // case cannot be listed again.
        const QString folder = base + QStringLiteral("/case%1/stills").arg(++n);
        for (const QString& file : c.files)
            writeStill(folder + QLatin1Char('/') + file);
        // From the second case on the layer already shows captures, and without a yes the rebuild
        // would leave them in place.
        messages.yesNoAnswers = {true};
        rebuild(folder);
        EXPECT_EQ(shownNames(), c.shown);
        // Each still takes one frame, so the camera stands on the first free one: three stills on
        // 0 to 2 put it at 3. For f1, f2 and f5 this also shows that the number 5 orders the still
        // but does not place it on frame 5.
        EXPECT_EQ(session.cameraAtAbs(), c.shown.size());
    }
}

// The folder exists and has a file in it, but a ".gif" is not taken as a still, so it counts as
// empty.
TEST_F(RebuildScene, AFolderWithoutStillsSaysSoAndChangesNothing)
{
    const QString folder = base + QStringLiteral("/empty");
    writeStill(folder + QStringLiteral("/anim.gif"));
    const DirectorSnapshot before = takeDirectorSnapshot();
    rebuild(folder);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(messages.shown.empty());
    const RecordingUserMessages::Shown& told = messages.shown.back();
    EXPECT_EQ(told.kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(told.title, "Rebuild Stop Motion");
    EXPECT_EQ(told.text, QStringLiteral("No image files were found in:\n") + folder);
    // The root stays unset: a folder that yields no stills must not become the place captures go
    // to.
    EXPECT_TRUE(store.rootPath.isEmpty());
}

TEST_F(RebuildScene, OneStillReportsOneFrameWithTheCameraAfterIt)
{
    const QString folder = base + QStringLiteral("/one/Images");
    writeStill(folder + QStringLiteral("/only.png"));
    // The spy has to be connected before the rebuild, since it records only signals emitted
    // afterwards.
    QSignalSpy status(&d, &Director::transientStatusMessage);
    rebuild(folder);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status[0][0].toString(), "Rebuilt Stop Motion with 1 frame (only.png)");
    EXPECT_EQ(status[0][1].toInt(), 4000);
    // The still is on frame 0 and the camera on the free frame 1, while the playhead stays on the
    // still.
    EXPECT_EQ(session.cameraAtAbs(), 1);
    EXPECT_EQ(keys(), (std::vector<int>{0}));
    EXPECT_EQ(d.playhead, 0);
}

TEST_F(RebuildScene, ALayerTheRebuildAddedGoesWithOneUndoAndTheRootComesBack)
{
    // A drawing on the only layer keeps the rebuild from taking that layer over, so it has to add
    // a second one, which undo must then remove.
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(7, 1)}, 1);
    // An earlier root gives undo something to restore. It is set without a trailing slash and read
    // back below with one.
    store.setRootPath(base + QStringLiteral("/earlier"));
    const DirectorSnapshot before = StopMotionScene::undoComparable();
    const QString folder = base + QStringLiteral("/set/Images");
    for (int i = 1; i <= 3; ++i)
        writeStill(folder + QStringLiteral("/shot_%1.png").arg(i));
    rebuild(folder);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[1].role, 1);
    EXPECT_EQ(keys(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(session.cameraAtAbs(), 3);
    // Choosing an Images folder makes its parent the root, here "/set/".
    EXPECT_EQ(store.rootPath, base + QStringLiteral("/set/"));
    // Taken before the undo, as the state the redo has to reproduce.
    const DirectorSnapshot after = StopMotionScene::undoComparable();

    // A single undo has to take back the layer, its keys, the camera and the store root together;
    // a rebuild recorded as several steps would fail the checks that follow.
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(store.rootPath, base + QStringLiteral("/earlier/"));
    EXPECT_TRUE(sameDirectorState(before, StopMotionScene::undoComparable()));
    Undo::instance().redo();
    EXPECT_EQ(store.rootPath, base + QStringLiteral("/set/"));
    EXPECT_TRUE(sameDirectorState(after, StopMotionScene::undoComparable()));
}

TEST_F(RebuildScene, APlainFolderMakesNoFoldersAndItsStillsStillDecode)
{
    const QString folder = base + QStringLiteral("/holiday/stills");
    writeStill(folder + QStringLiteral("/shot_1.png"), {30, 20});
    writeStill(folder + QStringLiteral("/shot_2.png"), {30, 20});
    rebuild(folder);
    // Lists folders only, so a capture folder such as Images created next to "stills" would appear
    // here.
    EXPECT_EQ(QDir(base + QStringLiteral("/holiday")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"stills"})
        << "nothing was made beside the chosen folder";
    ASSERT_EQ(keys(), (std::vector<int>{0, 1}));
    const Image& first = d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(0))];
    EXPECT_EQ(first.pixmap.size(), QSize(30, 20)) << "found where it was listed";
    // The path names the listed file itself, not a place for it in a capture folder.
    EXPECT_EQ(first.ImagePath, folder + QStringLiteral("/shot_1.png"));
    const Figure& figure = d.layers[0].frames.at(0).figures[0];
    // The picture spans the scene width of 1920 and the segment length is its height: 1920 * 20 /
    // 30 = 1280.
    EXPECT_DOUBLE_EQ(figure.segments[0].length, 1920.0 * 20 / 30);
}

// A capture folder's FullRes or Thumbs folder is no capture tree of its own, yet its parent, the
// root the captures then go to, holds the earlier captures: after a new project (number 1) the
// next capture is numbered past them instead of overwriting the still that frame 0 shows.
TEST_F(RebuildScene, CapturesAfterARebuildFromACopyFolderAreNumberedPastTheFilesThere)
{
    for (const char* chosen : {"FullRes", "Thumbs"}) {
        SCOPED_TRACE(chosen);
        // Each pass gets its own tree, so the file captured in the first cannot affect the
        // numbering in the second.
        const QString captures = base + QStringLiteral("/Old_%1_StopMotion").arg(chosen);
        // The same three names go into all three folders. The number is padded to four digits, so
        // 1 becomes stopmo_0001.jpg.
        for (const char* folder : {"Images", "FullRes", "Thumbs"})
            for (int i = 1; i <= 3; ++i)
                writeStill(captures + QStringLiteral("/%1/stopmo_%2.jpg")
                                          .arg(folder)
                                          .arg(i, 4, 10, QLatin1Char('0')));
        // Left at 1, the next capture would be named stopmo_0001.jpg, a file the tree already has.
        hub->imageNumber = 1;
        messages.yesNoAnswers = {true};
        rebuild(captures + QLatin1Char('/') + QLatin1String(chosen));
        ASSERT_EQ(keys(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(store.rootPath, captures + QStringLiteral("/"));
        EXPECT_EQ(hub->imageNumber, 4) << "past stopmo_0003";

        // At 40 by 30 the new picture differs from the 12 by 9 stills, so the size read back at
        // the end reveals an overwritten file.
        QImage shot(40, 30, QImage::Format_RGB32);
        shot.fill(Qt::yellow);
        hub->capturedImage = shot;
        ASSERT_TRUE(hub->importImage());
        EXPECT_TRUE(QFileInfo::exists(captures + QStringLiteral("/Images/stopmo_0004.jpg")));
        EXPECT_EQ(QImage(captures + QStringLiteral("/Images/stopmo_0001.jpg")).size(), QSize(12, 9))
            << "the still frame 0 shows was not overwritten";
    }
}

TEST_F(RebuildScene, ReplacingExistingCapturesIsAskedAndCancelChangesNothing)
{
    const QString folder = base + QStringLiteral("/first");
    writeStill(folder + QStringLiteral("/a.png"));
    rebuild(folder);
    // Taken after the first rebuild, so the comparison covers the captures that the refused second
    // rebuild would have replaced.
    const DirectorSnapshot before = takeDirectorSnapshot();
    messages.yesNoAnswers = {false};
    rebuild(folder);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    // The question is the last message recorded, so nothing further is reported after Cancel.
    const RecordingUserMessages::Shown& asked = messages.shown.back();
    EXPECT_EQ(asked.kind, RecordingUserMessages::Kind::YesNoQuestion);
    // Yes is not the default button, so accepting the default does not replace the timeline.
    EXPECT_FALSE(asked.yesIsDefault);
    EXPECT_EQ(asked.buttons, RecordingUserMessages::Buttons::YesCancel) << "Cancel, not No";
    EXPECT_FALSE(asked.noIcon) << "a question box, with its icon";
    EXPECT_EQ(asked.text, "This will replace the existing Stop Motion timeline with one frame per "
                          "image in the folder. Continue?");
}

TEST_F(RebuildScene, NothingHappensDuringPlaybackOrWhenTheDialogIsCancelled)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.rebuildStopMotionFromFolder(); // no answer: cancelled
    d.playing = true;
    rebuild(base);
    // Cleared before the comparison, so that both snapshots are taken of a Director that is not
    // playing.
    d.playing = false;
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
}

TEST_F(RebuildScene, SavingARebuiltProjectCarriesItsStillsIntoTheProjectsCaptureFolder)
{
    const QString captures = base + QStringLiteral("/Elsewhere_StopMotion");
    writeStill(captures + QStringLiteral("/Images/stopmo_0001.jpg"));
    writeStill(captures + QStringLiteral("/Images/stopmo_0002.jpg"));
    // Beside the capture folders: nothing of the project, left where it is.
    writeStill(captures + QStringLiteral("/notes.png"));
    rebuild(captures);
    ASSERT_EQ(shownNames(), (QStringList{"stopmo_0001.jpg", "stopmo_0002.jpg"}));

    const QString project = base + QStringLiteral("/Film.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));
    // The project's capture folder lies beside the project file and takes its base name:
    // Film.vkproj gives Film_StopMotion.
    const QString own = base + QStringLiteral("/Film_StopMotion/");
    // The root has to move with the stills, or later captures would still go to the folder rebuilt
    // from.
    EXPECT_EQ(store.rootPath, own);
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("Images/stopmo_0001.jpg")));
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("Images/stopmo_0002.jpg")));
    EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("notes.png")));
    EXPECT_TRUE(QFileInfo::exists(captures + QStringLiteral("/Images/stopmo_0001.jpg")))
        << "the folder rebuilt from is left as it was";
    EXPECT_EQ(hub->imageNumber, 3) << "the next capture follows the rebuilt ones";
}

} // namespace

namespace {

// Pictures from outside: a photo of a camera turned to portrait, a top-down BMP and a photo past
// Qt's default allocation limit each become a key sized as the picture shows upright, and their
// pictures decode; a file that cannot be shown is left out and named with the reason.
TEST_F(RebuildScene, StillsFromOutsideShowAsImportShowsThemAndThoseLeftOutAreNamed)
{
    const QString folder = base + QStringLiteral("/outside");
    // QFile::copy does not create the target folder. The numbers in the names below fix the order,
    // so the three good pictures come first, as keys 0 to 2.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(vktest::fixturePath("images/exif_rotated.jpg"),
                            folder + QStringLiteral("/shot_1.jpg")));
    ASSERT_TRUE(
        stilltest::writeBytes(folder + QStringLiteral("/shot_2.bmp"), stilltest::topDownBmp()));
    // 6000 by 6000 pixels take 144 million bytes at four bytes a pixel.
    ASSERT_TRUE(stilltest::writeLargePhoto(folder + QStringLiteral("/shot_3.jpg")));
    ASSERT_TRUE(QFile::copy(vktest::fixturePath("images/huge.png"),
                            folder + QStringLiteral("/shot_4.png")));
    // Whole headers over a body cut short or damaged: refused by name, as Import refuses them.
    ASSERT_TRUE(QFile::copy(vktest::fixturePath("images/truncated.jpg"),
                            folder + QStringLiteral("/shot_5.jpg")));
    ASSERT_TRUE(QFile::copy(vktest::fixturePath("images/corrupt.png"),
                            folder + QStringLiteral("/shot_6.png")));
    // A few hundred bytes whose header claims 60000 x 60000: refused by that claim, never
    // decoded to find out.
    ASSERT_TRUE(stilltest::writeBytes(folder + QStringLiteral("/shot_7.jpg"),
                                      stilltest::jpegClaiming(60000, 60000)));
    rebuild(folder);

    EXPECT_EQ(shownNames(), (QStringList{"shot_1.jpg", "shot_2.bmp", "shot_3.jpg"}));
    const QSize shown[] = {{8, 16}, {4, 2}, {6000, 6000}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Figure& figure = d.layers[0].frames.at(k).figures[0];
        // The heights come to 3840, 960 and 1920. The portrait photo would give 960 instead of
        // 3840 if its turn were ignored and it were measured as 16 by 8.
        EXPECT_DOUBLE_EQ(figure.segments[0].length, 1920.0 * shown[k].height() / shown[k].width());
        const Image& image =
            d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(k))];
        EXPECT_EQ(image.pixmap.size(), shown[k]) << "decoded where it was listed";
    }
    ASSERT_FALSE(messages.shown.empty());
    // One warning has to name all the pictures left out, since every text check below reads this
    // same message.
    const RecordingUserMessages::Shown& told = messages.shown.back();
    EXPECT_EQ(told.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(told.title, "Rebuild Stop Motion");
    EXPECT_TRUE(told.text.contains("shot_4.png")) << told.text.toStdString();
    EXPECT_FALSE(told.text.contains("shot_3.jpg")) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains("shot_5.jpg: The image file is incomplete."))
        << told.text.toStdString();
    // Only the name and the colon are checked for this file; the wording of its reason is left
    // open.
    EXPECT_TRUE(told.text.contains("shot_6.png: ")) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(
        QString::fromUtf8("shot_7.jpg: The picture is too large (60000 × 60000 pixels).")))
        << told.text.toStdString();
}

// The folder question, the question before captures are replaced and the warning naming the
// pictures left out all open over the main window.
TEST_F(RebuildScene, ItsQuestionsAndWarningOpenOverTheMainWindow)
{
    const QString folder = base + QStringLiteral("/parented");
    // The good still gives the layer a capture to be asked about, and the damaged one gives the
    // rebuild something to warn about.
    writeStill(folder + QStringLiteral("/shot_1.png"));
    ASSERT_TRUE(QFile::copy(vktest::fixturePath("images/corrupt.png"),
                            folder + QStringLiteral("/shot_2.png")));
    // The first rebuild only fills the layer; without a capture there the second would not ask
    // before replacing.
    rebuild(folder);
    ASSERT_EQ(keys().size(), 1u);
    QWidget window;
    vktest::FakeMainWindow host;
    host.dialogOwner = &window;
    d.mainWindow = &host;
    // Drops what the first rebuild recorded, so the three messages counted below belong to the
    // second.
    messages.clear();
    messages.yesNoAnswers = {true};
    rebuild(folder);
    // Reset before the assertions, which may return early: the window and host are locals, and the
    // Director would be left pointing at a destroyed host.
    d.mainWindow = nullptr;
    // Checked before indexing. The order is that of the rebuild: folder, replacement, then the
    // warning once the pictures have been read.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(messages.shown[2].kind, RecordingUserMessages::Kind::Warning);
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        EXPECT_EQ(shown.parent, &window) << shown.title.toStdString();
}

} // namespace
