// Library items: reading them into tiles with their stored or drawn icons, fitting frames into an
// icon, saving items with their icons and reels, the name rules, importing, hostile files, and
// the open scene that none of it may change.
#include "library_panel_fixture.h"

#include "carried_assets.h"
#include "director/library/library_items.h"
#include "director_snapshot.h"
#include "director_test_scene.h"
#include "library/library_icons.h"
#include "model/polyfill.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/motion_paths_xml.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "textures/brush_textures.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <new>

#include "widgets/text_popup.h"

using vktest::libraryBone;
using vktest::libraryClip;
using vktest::libraryFrame;
using vktest::LibraryPanelFixture;

namespace {

// Answers the next name prompt: types `typed` key by key and presses OK (or Cancel).
void answerNamePrompt(const QString& typed, bool ok = true, QString* shownTitle = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto* prompt = qobject_cast<TextPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        if (shownTitle)
            *shownTitle = prompt->windowTitle();
        QTest::keyClicks(prompt->lineEdit, typed);
        const QString wanted = ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
        for (QPushButton* button : prompt->findChildren<QPushButton*>())
            if (button->text() == wanted) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << wanted.toStdString();
    });
}

QColor at(const QPixmap& pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

} // namespace

// ---- reading and icons

TEST_F(LibraryPanelFixture, AStoredCoverStandsForTheItemOnlyWhereAllowed)
{
    const std::vector<Frame> frames{libraryFrame({libraryBone(1, {0, 0})}),
                                    libraryFrame({libraryBone(1, {5, 0})})};
    const QString path = writeItem(user, QStringLiteral("pair"), frames);

    LibraryItem* quick = library.loadFile(path, true, &library);
    ASSERT_EQ(quick->frames.size(), 1u);
    EXPECT_TRUE(quick->frames[0].figures.empty());
    EXPECT_TRUE(quick->images.empty() && quick->groups.empty() && quick->imageGroups.empty());
    EXPECT_EQ(quick->getIcon().size(), QSize(160, 160));
    const qint64 cover = quick->getIcon().cacheKey();
    EXPECT_TRUE(library.addFigure(quick, false));
    EXPECT_EQ(quick->getIcon().cacheKey(), cover); // accepted without drawing

    std::unique_ptr<LibraryItem> whole(library.loadFile(path, false, nullptr));
    ASSERT_EQ(whole->frames.size(), 2u);
    EXPECT_EQ(whole->frames[1].figures.front().location, QPointF(5, 0));
    EXPECT_EQ(whole->getIcon().size(), QSize(160, 160)); // its thumbnail of frame 0
    EXPECT_EQ(whole->getName(), QStringLiteral("pair"));
    EXPECT_EQ(whole->getPath(), path);
}

TEST_F(LibraryPanelFixture, AnItemWithoutAThumbnailIsReadWholeAndItsIconDrawn)
{
    // A project written as an item file: no thumbnails, no cover.
    d.layers[0].frames[0] = libraryFrame({libraryBone(3, {0, 0})});
    d.thumbnails.clear();
    QDir().mkpath(user);
    const QString path = QDir(user).filePath(QStringLiteral("bare.vklib"));
    ASSERT_TRUE(d.saveXml(d.layers, false, path, true, nullptr));
    ASSERT_TRUE(Director::loadCoverThumbnail(path).isNull());

    LibraryItem* tile = library.loadFile(path, true, &library);
    ASSERT_EQ(tile->frames.size(), 1u);
    EXPECT_EQ(tile->frames[0].figures.size(), 1u);
    EXPECT_TRUE(tile->getIcon().isNull());
    ASSERT_TRUE(library.addFigure(tile, false));
    EXPECT_EQ(tile->getIcon().size(), QSize(160, 160));
    EXPECT_EQ(tile->getIcon().devicePixelRatio(), 2.0);
    EXPECT_EQ(at(tile->getIcon(), 150, 5), QColor(220, 220, 220));
}

TEST_F(LibraryPanelFixture, AFrameIsFittedIntoTheIconAboutTheOrigin)
{
    // Figures spanning x 100 .. 396 and y 50 .. 150: 296 by 100, so the factor is 148 / 296.
    Figure drawn = libraryBone(1, {100, 50}, {296, 0});
    drawn.segments[0].drawingStrokes.push_back(DrawingStroke());
    drawn.segments[0].thickness = 8.0;
    drawn.segments[0].curve = 6.0;
    Polyfill fill;
    fill.strokeWidth = 3;
    drawn.polyfills.push_back(fill);
    Figure plain = libraryBone(2, {100, 150}, {0, -100});
    plain.segments[0].thickness = 8.0;
    plain.segments[0].curve = 6.0;
    plain.segments[0].bendy = true;
    Figure text;
    text.id = 3;
    text.text = QStringLiteral("Hi");
    text.location = QPointF(248, 100);
    const Frame frame = libraryFrame({drawn, plain, text});

    double scale = 1.0;
    const Frame fitted = library.scaleFig(frame, QRectF(100, 50, 296, 100), &scale);
    EXPECT_DOUBLE_EQ(scale, 0.5);
    // (location - centre (248, 100)) * 0.5
    EXPECT_EQ(fitted.figures[0].location, QPointF(-74, -25));
    EXPECT_EQ(fitted.figures[0].segments[0].location, QPointF(148, 0));
    EXPECT_DOUBLE_EQ(fitted.figures[0].segments[0].length, 148.0);
    EXPECT_DOUBLE_EQ(fitted.figures[0].segments[0].thickness, 8.0); // strokes keep it
    EXPECT_DOUBLE_EQ(fitted.figures[0].segments[0].curve, 3.0);
    EXPECT_EQ(fitted.figures[0].polyfills[0].strokeWidth, 1); // 1.5 truncated
    EXPECT_EQ(fitted.figures[1].location, QPointF(-74, 25));
    EXPECT_DOUBLE_EQ(fitted.figures[1].segments[0].thickness, 4.0);
    EXPECT_DOUBLE_EQ(fitted.figures[1].segments[0].curve, 6.0); // bendy
    EXPECT_EQ(fitted.figures[2].location, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(fitted.figures[2].scale, 0.5);
}

TEST_F(LibraryPanelFixture, CountAndClipBadgesOfDrawnIcons)
{
    const auto drawnIcon = [this](LibraryItemContent content) {
        auto* tile = new LibraryItem(&library);
        static_cast<LibraryItemContent&>(*tile) = std::move(content);
        tile->setPath(QStringLiteral("/x/item.vklib"));
        EXPECT_TRUE(library.addFigure(tile, false));
        return tile->getIcon();
    };
    const QColor grey(220, 220, 220);

    LibraryItemContent three;
    three.frames.assign(3, libraryFrame({libraryBone(1, {0, 0})}));
    const QPixmap threeIcon = drawnIcon(three);
    EXPECT_EQ(at(threeIcon, 1, 111), QColor(Qt::green)); // the count badge
    LibraryItemContent one;
    one.frames.assign(1, libraryFrame({libraryBone(1, {0, 0})}));
    EXPECT_EQ(at(drawnIcon(one), 1, 111), grey);

    // One instance of a clip of 24 frames: the clip's first frame with the clip badge.
    LibraryItemContent clip;
    clip.frames.assign(1, libraryFrame({libraryBone(1, {0, 0}, {0, 40}, 9)}));
    clip.groups = {libraryClip(9, {0, 23})};
    const LibraryIcons::SavedIcon source = LibraryIcons::tileIcon(clip);
    EXPECT_TRUE(source.movieClip);
    EXPECT_EQ(source.count, 24);
    ASSERT_EQ(source.frame.figures.size(), 1u);
    EXPECT_EQ(source.frame.figures[0].id, 500); // the pose at clip frame 0
    EXPECT_EQ(at(drawnIcon(clip), 1, 109), QColor(Qt::darkMagenta));

    // Saving a clip instance whose clip holds nothing at its frame 0 (its first key is at 3): the
    // saved icon falls back on the clip's first pose, so it is not an empty picture.
    const std::vector<Frame> instance = clip.frames;
    const LibraryIcons::SavedIcon late =
        LibraryIcons::savedItemIcon(instance, {libraryClip(9, {3, 23})});
    EXPECT_TRUE(late.movieClip);
    EXPECT_EQ(late.count, 24);
    ASSERT_EQ(late.frame.figures.size(), 1u);
    EXPECT_EQ(late.frame.figures[0].id, 503);

    // Two clips: the item's own first frame, with the count rule (one frame: no badge).
    clip.groups.push_back(libraryClip(10, {0}));
    const LibraryIcons::SavedIcon two = LibraryIcons::tileIcon(clip);
    EXPECT_FALSE(two.movieClip);
    EXPECT_EQ(two.count, 1);
    EXPECT_EQ(two.frame.figures[0].id, 1);
}

// ---- saving

TEST_F(LibraryPanelFixture, HeroThreeTimesIsNumberedAndEachGetsATile)
{
    library.buildLibrary(true);
    const std::vector<Frame> frames{libraryFrame({libraryBone(1, {0, 0})})};
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << QFileInfo(library.saveItem(frames, {}, {}, {}, QStringLiteral("Hero"), true, false,
                                            QString()))
                     .fileName();
    EXPECT_EQ(names, (QStringList{"Hero.vklib", "Hero_2.vklib", "Hero_3.vklib"}));
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath(name))) << name.toStdString();
    EXPECT_EQ(gridNames(), (QStringList{"Hero", "Hero_2", "Hero_3"}));
    EXPECT_EQ(library.getCategoryCombo()->currentText(), QStringLiteral("All"));
}

TEST_F(LibraryPanelFixture, OverwritingReplacesTheFileAndEveryTileOfItsPathTakesTheNewIcon)
{
    const QString path = library.saveItem({libraryFrame({libraryBone(1, {0, 0})})}, {}, {}, {},
                                          QStringLiteral("Hero"), true, false, QString());
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(library.getTiles().size(), 1u);
    LibraryItem* tile = library.getTiles().front();
    const qint64 oldIcon = tile->getIcon().cacheKey();

    const std::vector<Frame> three(3, libraryFrame({libraryBone(1, {0, 0})}));
    QString overwritten;
    d.selectedFigures.clear();
    EXPECT_EQ(library.saveItem(three, {}, {}, {}, QString(), true, true, path), path);
    EXPECT_EQ(library.getTiles().size(), 1u);
    EXPECT_NE(tile->getIcon().cacheKey(), oldIcon);
    EXPECT_EQ(at(tile->getIcon(), 1, 111), QColor(Qt::green)); // now three frames
    std::unique_ptr<LibraryItem> reread(library.loadFile(path, false, nullptr));
    EXPECT_EQ(reread->frames.size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath(QStringLiteral("Hero_2.vklib"))));
}

TEST_F(LibraryPanelFixture, TheNamePromptTakesOnlyPlainCharactersAndThePathGuardStays)
{
    const std::vector<Frame> frames{libraryFrame({libraryBone(1, {0, 0})})};
    QString title;
    answerNamePrompt(QStringLiteral("Ab c_1/..:?*"), true, &title);
    const QString path = library.saveItem(frames, {}, {}, {}, QString(), true, false, QString());
    EXPECT_EQ(title, QStringLiteral("Choose a Name"));
    EXPECT_EQ(path, QDir(user).filePath(QStringLiteral("Ab c_1.vklib")));

    // Cancelled: nothing written, nothing to tell.
    answerNamePrompt(QStringLiteral("Never"), false);
    QString error;
    EXPECT_TRUE(
        library.saveItem(frames, {}, {}, {}, QString(), true, false, QString(), &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath(QStringLiteral("Never.vklib"))));

    // A name from elsewhere that would leave the folder is refused, with the reason.
    EXPECT_TRUE(library
                    .saveItem(frames, {}, {}, {}, QStringLiteral("../escape"), true, false,
                              QString(), &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath(QStringLiteral("../escape.vklib"))));
    EXPECT_EQ(library.getTiles().size(), 1u);
}

TEST_F(LibraryPanelFixture, TheReelHasOnePictureAFrameUpToTenAndNoneForOneFrame)
{
    const auto reelOf = [this](const std::vector<Frame>& frames,
                               const std::vector<Group>& clips = {}) {
        const QString path = library.saveItem(frames, {}, {}, clips, QStringLiteral("reel"), false,
                                              false, QString());
        return Director::loadPreviewFrameImages(path, 100);
    };
    const Frame bone = libraryFrame({libraryBone(1, {0, 0})});
    EXPECT_EQ(reelOf({bone}).size(), 0u);
    EXPECT_EQ(reelOf({bone, bone}).size(), 2u);
    EXPECT_EQ(reelOf(std::vector<Frame>(25, bone)).size(), 10u);
    // Frames without extent: nothing to show.
    EXPECT_EQ(reelOf(std::vector<Frame>(4, Frame())).size(), 0u);

    // One instance of a clip of 10 frames keyed at 0, 4 and 9: the poses at its keys, and the
    // clip badge with its length.
    const Frame instance = libraryFrame({libraryBone(1, {0, 0}, {0, 40}, 9)});
    const Group clip = libraryClip(9, {0, 4, 9});
    EXPECT_EQ(reelOf({instance}, {clip}).size(), 3u);
    const LibraryIcons::SavedIcon icon = LibraryIcons::savedItemIcon({instance}, {clip});
    EXPECT_TRUE(icon.movieClip);
    EXPECT_EQ(icon.count, 10);
    EXPECT_EQ(LibraryIcons::previewReelIndices(11),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(LibraryIcons::previewReelIndices(25),
              (std::vector<int>{0, 2, 5, 8, 10, 13, 16, 18, 21, 24}));
}

TEST_F(LibraryPanelFixture, AFailedWriteIsToldAndMakesNoTile)
{
    d.layers[0].frames[0] = libraryFrame({libraryBone(4, {0, 0})});
    d.selectedFigures = {4};
    d.selectedFrames = {0};
    QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("no/such/dir/x.vklib"));
    d.saveToLibrary(false, path);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(library.getTiles().empty());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Warning);
}

// Memory runs out while the item is gathered from the scene: the item is not written, the person
// is told why, no tile is made, and the scene keeps its own pictures and clips (the item's stood
// in for them while the item was gathered). The exception used to reach the event loop, which
// ended the program, and the scene was left holding the item's pictures.
TEST_F(LibraryPanelFixture, AnItemThatRunsOutOfMemoryIsToldAndLeavesTheScene)
{
    d.layers[0].frames[0] = libraryFrame({libraryBone(4, {0, 0})});
    d.selectedFigures = {4};
    d.selectedFrames = {0};
    Image own;
    own.ImageId = 7;
    d.usedImages = {own};
    QDir().mkpath(user);
    const QString target = QDir(user).filePath(QStringLiteral("hero.vklib"));
    struct Reset
    {
        ~Reset() { libraryItemSnapshotTaking = nullptr; }
    } reset;
    libraryItemSnapshotTaking = [] { throw std::bad_alloc(); };
    messages.clear();
    const DirectorSnapshot before = takeDirectorSnapshot();
    QString path = target;
    d.saveToLibrary(false, path);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(library.getTiles().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\n\nThere was not enough memory.")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));

    // With memory again the same command writes the item.
    libraryItemSnapshotTaking = nullptr;
    messages.clear();
    path = target;
    d.saveToLibrary(false, path);
    EXPECT_EQ(path, target);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(library.getTiles().size(), 1u);
}

// ---- importing

TEST_F(LibraryPanelFixture, ImportingSavesACopyUnderTheNameUpToTheFirstDot)
{
    const QString elsewhere = QDir(vktest::testTempDir()).filePath(QStringLiteral("elsewhere"));
    const QString source =
        writeItem(elsewhere, QStringLiteral("a"), {}, {}, QStringLiteral("a.b.vklib"));
    messages.fileListAnswers.push_back({source});
    library.importToLibrary();
    EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath(QStringLiteral("a.vklib"))));
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(gridNames(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(messages.texts().back(), QStringLiteral("Files successfully added to the Library."));
    EXPECT_EQ(d.lastBrowseFolder, elsewhere);

    messages.clear();
    library.importToLibrary();
    ASSERT_EQ(messages.shown.size(), 2u); // the chooser, cancelled, then the word
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("No files chosen."));
}

// ---- hostile files

TEST_F(LibraryPanelFixture, HostileItemsMakeNoTile)
{
    const QString good = writeItem(user, QStringLiteral("cut"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 7)); // the table of contents loses its end
    file.close();

    // An entry that claims to inflate to about four gigabytes.
    QByteArray bomb(4, '\0');
    qToBigEndian<quint32>(0xFFFFFFF0u, bomb.data());
    bomb += qCompress(QByteArray(64, 'x')).mid(4);
    const QByteArray container = writeProjectContainer(
        {{QStringLiteral("scene"), 1, bomb}, {QStringLiteral("cover"), 1, bomb}});
    QFile huge(QDir(user).filePath(QStringLiteral("huge.vklib")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(container);
    huge.close();

    library.buildLibrary(true);
    EXPECT_TRUE(library.getTiles().empty());
    QString error;
    EXPECT_FALSE(library.importFile(huge.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// ---- the open scene

struct LibrarySceneFixture : LibraryPanelFixture
{
    LibrarySceneFixture()
    {
        d.layers[0].frames[0] = libraryFrame({libraryBone(40, {3, 4})});
        d.projectPalette.name = QStringLiteral("Scene palette");
    }
};

TEST_F(LibrarySceneFixture, ReadingItemsLeavesTheOpenSceneAsItWas)
{
    // One item with its stored icon, one read whole.
    writeItem(user, QStringLiteral("stored"));
    const DirectorSnapshot scene = takeDirectorSnapshot();
    const std::vector<Layer> keep = d.layers;
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = libraryFrame({libraryBone(3, {0, 0})});
        d.thumbnails.clear();
        ASSERT_TRUE(d.saveXml(d.layers, false, QDir(user).filePath(QStringLiteral("bare.vklib")),
                              true, nullptr));
        d.layers = keep;
    }
    const DirectorSnapshot before = takeDirectorSnapshot();
    ASSERT_TRUE(sameDirectorState(scene, before));

    library.buildLibrary(true); // start-up
    ASSERT_EQ(library.getTiles().size(), 2u);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_FALSE(d.libraryItemBindingsInUse);

    // Hover: the program's own reader of the reel.
    LibraryItem* tile = library.getTiles().front();
    tile->iconButton()->setAttribute(Qt::WA_UnderMouse, true);
    tile->onIconHoverEntered();
    vktest::clock().advance(220);
    LibraryItem::previewPool().waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(tile->previewLoaded());
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));

    // Import.
    QString error;
    EXPECT_TRUE(library.importFile(QDir(user).filePath(QStringLiteral("bare.vklib")), &error))
        << error.toStdString();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_FALSE(d.libraryItemBindingsInUse);

    // A drop inserts the item and changes nothing else of the scene.
    ASSERT_GE(
        d.addFigureFromLibrary(QDir(user).filePath(QStringLiteral("bare.vklib")), QPointF(0, 0)),
        0);
    EXPECT_EQ(d.projectPalette.name, QStringLiteral("Scene palette"));
}

TEST_F(LibrarySceneFixture, AProjectSavedAfterAnItemSaveCarriesItsOwnThumbnails)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    d.thumbnails.clear();
    d.thumbnails[0] = red;
    library.saveItem({libraryFrame({libraryBone(1, {0, 0})})}, {}, {}, {}, QStringLiteral("Hero"),
                     true, false, QString());

    const QString project = QDir(vktest::testTempDir()).filePath(QStringLiteral("p.vkproj"));
    ASSERT_TRUE(d.saveXml(d.layers, true, project, true, nullptr));
    SceneLoad load;
    ASSERT_TRUE(d.loadXml(project, load));
    ASSERT_EQ(load.thumbnails.count(0), 1u);
    EXPECT_EQ(load.thumbnails.at(0).size(), QSize(8, 8));
    EXPECT_EQ(load.thumbnails.at(0).pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(Director::loadCoverThumbnail(project).size(), QSize(8, 8));
}

// A project that captures stop motion keeps its capture folder and camera frame, its capture
// options and its timing paths (and the camera record once a camera shot its captures); an item
// saved from it holds the item alone: none of those go into the item's file, and the project's next
// save still carries them all.
TEST_F(LibrarySceneFixture, AnItemHoldsNoneOfTheProjectsStopMotionSetup)
{
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionHost& host = StopMotionHost::instance();
    const QString captures =
        QDir(vktest::testTempDir()).filePath(QStringLiteral("walk_StopMotion/"));
    session.captureStore()->setRootPath(captures);
    session.captureStore()->cameraAtAbs = 7;
    MotionPath path;
    path.points = {QPointF(0, 0), QPointF(10, 5), QPointF(20, 0)};
    host.motionPaths.push_back(path);
    ASSERT_TRUE(session.savesCaptureRoot());

    const QString item = library.saveItem({libraryFrame({libraryBone(1, {0, 0})})}, {}, {}, {},
                                          QStringLiteral("Walker"), true, false, QString());
    ASSERT_FALSE(item.isEmpty());
    const auto documentOf = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(decodeProjectSceneBytes(f, nullptr));
    };
    const QString itemDocument = documentOf(item);
    EXPECT_FALSE(itemDocument.contains(QStringLiteral("StopMotionCaptures")));
    EXPECT_FALSE(itemDocument.contains(QStringLiteral("walk_StopMotion")));
    EXPECT_FALSE(itemDocument.contains(QStringLiteral("CameraInfo")));
    EXPECT_FALSE(itemDocument.contains(QStringLiteral("StopMotionOptions")));
    SceneLoad load;
    ASSERT_TRUE(d.loadXml(item, load));
    EXPECT_TRUE(load.stopMotionCapturesXml.isEmpty());
    EXPECT_TRUE(load.cameraInfoXml.isEmpty());
    EXPECT_TRUE(load.stopMotionOptionsXml.isEmpty());
    QXmlStreamReader paths(load.motionPathsXml);
    paths.readNextStartElement();
    EXPECT_TRUE(readMotionPathsElement(paths).empty()) << load.motionPathsXml.toStdString();
    ASSERT_EQ(load.layers.layers.size(), 3u);
    EXPECT_EQ(load.layers.layers[0].frames.size(), 1u);

    const QString project = QDir(vktest::testTempDir()).filePath(QStringLiteral("walk.vkproj"));
    ASSERT_TRUE(d.saveXml(d.layers, false, project, true, nullptr));
    const QString projectDocument = documentOf(project);
    EXPECT_TRUE(projectDocument.contains(QStringLiteral("walk_StopMotion")));
    EXPECT_TRUE(projectDocument.contains(QStringLiteral("StopMotionOptions")));
    SceneLoad projectLoad;
    ASSERT_TRUE(d.loadXml(project, projectLoad));
    QXmlStreamReader projectPaths(projectLoad.motionPathsXml);
    projectPaths.readNextStartElement();
    EXPECT_EQ(readMotionPathsElement(projectPaths).size(), 1u);

    host.clearMotionPaths();
    session.reset();
}

// ---- carried stamps and tiles

namespace {

// Drops the item file on the canvas as a drag from its library tile ends.
void dropItem(vktest::LibraryTestCanvas& canvas, const QString& path)
{
    QMimeData data;
    data.setData(LibraryItemFiles::dragMimeType(), path.toUtf8());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    canvas.dropEvent(&drop);
}

} // namespace

// A figure drawn with a stamp that only its project carries is saved to the library; on a machine
// without that stamp (or in a project of its own) the item is dragged onto the canvas. The figure
// keeps its tips, wherever the stamp has to go, and the next save of the scene carries it.
TEST_F(LibrarySceneFixture, ADroppedItemBringsTheStampItsFigureIsDrawnWith)
{
    vktest::CarriedAssetReset reset;
    const QRgb leafGreen = qRgba(0, 128, 0, 255);
    const ProjectEmbeddedStamp leaves =
        vktest::carriedStamp(QStringLiteral("5a8e-leaves"), 140, leafGreen);
    d.embeddedStamps.records() = {leaves};
    ASSERT_TRUE(d.embeddedStamps.registerEntryIntoEngine(leaves));
    Figure drawn = libraryBone(1, {10.0, 10.0});
    drawn.figureBrush.index = 140;
    const QString item = writeItem(user, QStringLiteral("leafy"), {libraryFrame({drawn})});
    ASSERT_FALSE(item.isEmpty());

    struct Case
    {
        const char* name;
        std::vector<ProjectEmbeddedStamp> scene; // the open project's own carried stamps
        bool moves;                              // the item's stamp takes a fresh index
        int sharedIndex;                         // or the index of the scene's copy, or -1
    };
    const std::vector<Case> cases = {
        {"a scene without stamps", {}, false, -1},
        {"a scene whose own stamp holds 140",
         {vktest::carriedStamp(QStringLiteral("9f00-bark"), 140, qRgba(90, 60, 20, 128))},
         true,
         -1},
        {"a scene that carries the same stamp at 150",
         {vktest::carriedStamp(QStringLiteral("5a8e-leaves"), 150, leafGreen)},
         false,
         150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine with the other project open: the item's stamp is nowhere registered.
        BrushTextures::clearProjectEmbeddedStamps();
        d.embeddedStamps.clear();
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.setPlayheadAt(0, true, false);
        d.embeddedStamps.records() = c.scene;
        for (const ProjectEmbeddedStamp& own : c.scene)
            ASSERT_TRUE(d.embeddedStamps.registerEntryIntoEngine(own));
        // Fresh indexes come after every stamp slot and every index the scene's stamps hold.
        int fresh = BrushTextures::allocateNextStampBrushIndex();
        for (const ProjectEmbeddedStamp& own : c.scene)
            fresh = std::max(fresh, own.brushIndex + 1);
        fresh = std::max(fresh, 141);

        dropItem(canvas, item);

        ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
        const int index = d.layers[0].frames.at(0).figures[0].figureBrush.index;
        const int expected = c.sharedIndex >= 0 ? c.sharedIndex : (c.moves ? fresh : 140);
        EXPECT_EQ(index, expected);
        EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
        EXPECT_EQ(BrushTextures::projectEmbeddedStampDisplayName(index),
                  QStringLiteral("5a8e-leaves"));
        EXPECT_EQ(vktest::stampTipAlpha(index), 255);
        ASSERT_NE(d.embeddedStamps.entryForBrushIndex(index), nullptr);
        EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(index)->assetBlob, leaves.assetBlob);
        EXPECT_EQ(d.embeddedStamps.records().size(), c.sharedIndex >= 0 ? 1u : c.scene.size() + 1);
        // The scene's own stamp keeps its index and its tips.
        if (c.moves) {
            EXPECT_EQ(BrushTextures::projectEmbeddedStampDisplayName(140),
                      QStringLiteral("9f00-bark"));
            EXPECT_EQ(vktest::stampTipAlpha(140), 128);
        }

        // The scene's next save carries the stamp under the index its figure uses.
        const QString project =
            QDir(vktest::testTempDir()).filePath(QStringLiteral("leafy.vkproj"));
        ASSERT_TRUE(d.saveProjectTo(project));
        SceneLoad reread;
        ASSERT_TRUE(d.loadXml(project, reread));
        const ProjectEmbeddedStamp* saved = reread.embeddedStamps.entryForBrushIndex(index);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->id, QStringLiteral("5a8e-leaves"));
        EXPECT_EQ(saved->assetBlob, leaves.assetBlob);
    }
}

// The same for a tile that fills a figure of the item and a stroke inside its clip: dropped into
// a project whose own tile holds the index, the item's tile moves and both fills follow it.
TEST_F(LibrarySceneFixture, ADroppedItemBringsTheTileItsFillsUse)
{
    vktest::CarriedAssetReset reset;
    const QRgb woodBrown = qRgb(150, 90, 30);
    const ProjectEmbeddedTexture wood =
        vktest::carriedTile(QStringLiteral("wood"), 5100, woodBrown);
    d.embeddedTextures.records() = {wood};
    ASSERT_TRUE(d.embeddedTextures.registerEntryIntoEngine(wood));
    Figure filled = libraryBone(1, {10.0, 10.0}, {0.0, 40.0}, 40);
    filled.fillTexture.index = 5100;
    Group clip = libraryClip(40, {0});
    Figure inClip = vktest::inkFigure(3, 1);
    inClip.segments[0].drawingStrokes[0].hasFillTexture = true;
    inClip.segments[0].drawingStrokes[0].fillTexture.index = 5100;
    clip.layers[0].frames.at(0).figures = {inClip};
    const QString item =
        writeItem(user, QStringLiteral("wooden"), {libraryFrame({filled})}, {clip});
    ASSERT_FALSE(item.isEmpty());

    // Another project, whose own tile "stone" sits at 5100.
    BrushTextures::clearProjectEmbeddedTiles();
    d.embeddedTextures.clear();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.groups.clear();
    d.setPlayheadAt(0, true, false);
    const ProjectEmbeddedTexture stone =
        vktest::carriedTile(QStringLiteral("stone"), 5100, qRgb(90, 90, 90));
    d.embeddedTextures.records() = {stone};
    ASSERT_TRUE(d.embeddedTextures.registerEntryIntoEngine(stone));
    const int fresh = std::max(BrushTextures::allocateNextUserTileBrushIndex(), 5101);

    dropItem(canvas, item);

    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    const Figure& figure = d.layers[0].frames.at(0).figures[0];
    EXPECT_EQ(figure.fillTexture.index, fresh);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0]
                  .layers.at(0)
                  .frames.at(0)
                  .figures.at(0)
                  .segments.at(0)
                  .drawingStrokes.at(0)
                  .fillTexture.index,
              fresh);
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fresh));
    EXPECT_EQ(vktest::tilePixel(fresh), woodBrown);
    EXPECT_EQ(vktest::tilePixel(5100), qRgb(90, 90, 90));

    const QString project = QDir(vktest::testTempDir()).filePath(QStringLiteral("wooden.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(project));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(project, reread));
    const ProjectEmbeddedTexture* saved = reread.embeddedTextures.entryForBrushIndex(fresh);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->id, QStringLiteral("wood"));
    EXPECT_EQ(saved->pngData, wood.pngData);
}
