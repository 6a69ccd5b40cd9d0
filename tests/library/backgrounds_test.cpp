// The background library on fixture roots: the catalogue with its thumbnails on disk, the tiles,
// using a picture, "Load", importing by the chooser or a drop, deleting and renaming.
#include "panels/backgrounds.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "seams/recording_user_messages.h"

#include "common/sixteen_bit_pictures.h"
#include "common/test_support.h"
#include "library/rename_refusals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace {

void writePicture(const QString& path, int width, int height, const char* format = nullptr)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

QSize pictureSize(const QString& path)
{
    return QImageReader(path).size();
}

// Fixture roots under the test's folder and a library built on them.
struct BackgroundRig
{
    QString base = vktest::testTempDir();
    QString builtIn = base + QStringLiteral("/builtin");
    QString user = base + QStringLiteral("/user");
    QString cache = base + QStringLiteral("/cache");
    QString outside = base + QStringLiteral("/outside");
    std::unique_ptr<Backgrounds> dialog;

    BackgroundRig()
    {
        for (const QString& folder : {builtIn, user, cache, outside})
            QDir().mkpath(folder);
    }
    Backgrounds& open()
    {
        dialog = std::make_unique<Backgrounds>(builtIn, user, cache);
        dialog->show();
        return *dialog;
    }
    BackgroundItem* tile(const QString& name) const
    {
        for (BackgroundItem* item : dialog->backgroundTiles())
            if (item->getName() == name)
                return item;
        return nullptr;
    }
    QStringList names() const
    {
        QStringList out;
        for (BackgroundItem* item : dialog->backgroundTiles())
            out << item->getName();
        out.sort();
        return out;
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < dialog->getCategoryList()->count(); ++i)
            out << AssetCategoryList::rowKey(dialog->getCategoryList()->item(i));
        return out;
    }
    // Sends a drag of `data` into the dialog and drops it; answers whether the entry was taken.
    bool drop(QMimeData* data)
    {
        const QPoint at(dialog->width() / 2, dialog->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &dropped);
        return enter.isAccepted();
    }
};

QMimeData* fileUrls(const QStringList& files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

// Right-clicks `target`; answers the texts of the menu that opened and picks `choose`.
QStringList menuOf(QWidget* target, const QString& choose = {})
{
    QStringList offered;
    AssetCategoryList::setMenuRunner([&](QMenu* menu, const QPoint&) -> QAction* {
        QAction* picked = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == choose)
                picked = action;
        }
        return picked;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                            target->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(target, &event);
    AssetCategoryList::setMenuRunner(nullptr);
    return offered;
}

} // namespace

TEST(BackgroundLibrary, ThumbnailsKeepTheAspectWithin160By90)
{
    struct Case
    {
        int width, height;
        QSize thumb;
    };
    const Case cases[] = {
        {1920, 1080, QSize(160, 90)}, {1000, 1000, QSize(90, 90)}, {600, 1200, QSize(45, 90)}};
    BackgroundRig rig;
    for (const Case& c : cases)
        writePicture(rig.user + QStringLiteral("/p%1x%2.png").arg(c.width).arg(c.height), c.width,
                     c.height);
    rig.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QString name = QStringLiteral("p%1x%2").arg(c.width).arg(c.height);
        EXPECT_EQ(pictureSize(rig.user + "/thumbs/" + name + ".png"), c.thumb);
        BackgroundItem* tile = rig.tile(name);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getIcon().size(), c.thumb);
        EXPECT_EQ(tile->iconButton()->size(), c.thumb + QSize(2, 2));
        EXPECT_EQ(tile->nameLabel()->width(), 154);
    }
}

TEST(BackgroundLibrary, ALongNameIsElidedButItsAccessibleNamesCarryItWhole)
{
    BackgroundRig rig;
    const QString longName = QStringLiteral("an evening sky over the harbour with boats at anchor");
    writePicture(rig.user + '/' + longName + ".png", 32, 18);
    rig.open();
    BackgroundItem* tile = rig.tile(longName);
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->nameLabel()->text(), longName);
    EXPECT_TRUE(tile->nameLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(tile->accessibleName(), longName);
    EXPECT_EQ(tile->iconButton()->accessibleName(), longName);
}

TEST(BackgroundLibrary, TheCatalogueTakesCategoryFoldersButNotThumbs)
{
    BackgroundRig rig;
    writePicture(rig.user + "/loose.png", 20, 10);
    writePicture(rig.user + "/thumbs/stray.png", 20, 10);
    writePicture(rig.user + "/Thumbs/capital.png", 20, 10);
    writePicture(rig.user + "/Sea/wave.jpeg", 20, 10, "JPEG");
    writePicture(rig.user + "/Sea/notes.bmp", 20, 10, "BMP");
    writePicture(rig.builtIn + "/Sky/cloud.png", 20, 10);
    rig.open();
    EXPECT_EQ(rig.rows(), (QStringList{"All", "Sea", "Sky", "Thumbs", "Uncategorized"}));
    EXPECT_EQ(rig.names(), (QStringList{"capital", "cloud", "loose", "wave"}));
    EXPECT_EQ(rig.tile("wave")->category, QStringLiteral("Sea"));
    EXPECT_EQ(rig.tile("loose")->category, QStringLiteral("Uncategorized"));
    EXPECT_TRUE(rig.tile("cloud")->included);
    EXPECT_FALSE(rig.tile("wave")->included);
    EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("All"));
    EXPECT_EQ(rig.dialog->getCategoryList()->currentItem(), rig.dialog->getAllItem());
}

// One row for a category folder found in both roots, showing the pictures of both (two rows of
// one name would show the same tiles).
TEST(BackgroundLibrary, ACategoryInBothRootsHasOneRowWithThePicturesOfBoth)
{
    BackgroundRig rig;
    writePicture(rig.builtIn + "/Sky/cloud.png", 20, 10);
    writePicture(rig.user + "/Sky/mine.png", 20, 10);
    writePicture(rig.user + "/loose.png", 20, 10);
    rig.open();
    EXPECT_EQ(rig.rows(), (QStringList{"All", "Sky", "Uncategorized"}));
    QListWidget* list = rig.dialog->getCategoryList();
    const QList<QListWidgetItem*> sky = list->findItems("Sky", Qt::MatchExactly);
    ASSERT_EQ(sky.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(sky.front()).center());
    EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("Sky"));
    EXPECT_TRUE(rig.tile("cloud")->isVisible());
    EXPECT_TRUE(rig.tile("mine")->isVisible());
    EXPECT_FALSE(rig.tile("loose")->isVisible());
}

TEST(BackgroundLibrary, BuiltInThumbnailsLiveInTheCacheAndAreMadeOnce)
{
    BackgroundRig rig;
    writePicture(rig.builtIn + "/hills.png", 400, 200);
    writePicture(rig.builtIn + "/Sky/cloud.png", 200, 400);
    rig.open();
    EXPECT_EQ(rig.dialog->thumbnailsMade(), 2);
    // Nothing is written into the program's own folder.
    EXPECT_FALSE(QFileInfo::exists(rig.builtIn + "/thumbs"));
    EXPECT_FALSE(QFileInfo::exists(rig.builtIn + "/Sky/thumbs"));
    EXPECT_EQ(pictureSize(rig.cache + "/thumbs/hills.png"), QSize(160, 80));
    EXPECT_EQ(pictureSize(rig.cache + "/Sky/thumbs/cloud.png"), QSize(45, 90));
    // The next start reads the thumbnails only.
    rig.open();
    EXPECT_EQ(rig.dialog->thumbnailsMade(), 0);
    EXPECT_EQ(rig.tile("hills")->getIcon().size(), QSize(160, 80));
}

// Memory runs out while one picture's thumbnail is made on a worker: that picture's tile shows
// no thumbnail, as one that cannot be read, the others' are made, and the next opening makes the
// missing one. The exception used to end the program from the worker.
TEST(BackgroundLibrary, APictureThatRunsOutOfMemoryGetsNoThumbnailAndTheOthersDo)
{
    BackgroundRig rig;
    writePicture(rig.builtIn + "/hills.png", 400, 200);
    writePicture(rig.builtIn + "/dunes.png", 400, 200);
    writePicture(rig.builtIn + "/Sky/cloud.png", 200, 400);
    struct Reset
    {
        ~Reset() { backgroundThumbnailStarting = nullptr; }
    } reset;
    backgroundThumbnailStarting = [](const QString& file) {
        if (file.endsWith(QStringLiteral("/dunes.png")))
            throw std::bad_alloc();
    };
    rig.open();
    EXPECT_EQ(rig.names(), QStringList({"cloud", "dunes", "hills"}));
    EXPECT_EQ(rig.dialog->thumbnailsMade(), 2);
    EXPECT_EQ(rig.tile("hills")->getIcon().size(), QSize(160, 80));
    EXPECT_EQ(rig.tile("cloud")->getIcon().size(), QSize(45, 90));
    EXPECT_TRUE(rig.tile("dunes")->getIcon().isNull());
    EXPECT_FALSE(QFileInfo::exists(rig.cache + "/thumbs/dunes.png"));

    backgroundThumbnailStarting = nullptr;
    rig.open();
    EXPECT_EQ(rig.dialog->thumbnailsMade(), 1);
    EXPECT_EQ(rig.tile("dunes")->getIcon().size(), QSize(160, 80));
}

// The library as the program makes it: over the pictures that ship with it, the thumbnails go
// into the user's cache location and nothing is written into the program's own folder, which
// is read-only once installed. A cached thumbnail older than its picture is made again.
TEST(BackgroundLibrary, TheProgramsOwnPicturesKeepTheirThumbnailsInTheUsersCache)
{
    const QString cacheRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    ASSERT_TRUE(cacheRoot.startsWith(QDir::homePath())) << "tests run in a private home";
    const QString cache = cacheRoot + "/Vellumkin/BackgroundThumbnails";
    QDir(cache).removeRecursively();
    const QString builtIn = Utilities::applicationResourcePath("Backgrounds");
    // Every file under the program's folder with its size and time.
    const auto snapshot = [&] {
        QStringList out;
        QDirIterator it(builtIn, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            out << info.filePath() + ' ' + QString::number(info.size()) + ' ' +
                       info.lastModified().toString(Qt::ISODateWithMs);
        }
        out.sort();
        return out;
    };
    const QStringList before = snapshot();
    const QStringList pictures{builtIn + "/Meadow.png", builtIn + "/Skies/Dusk.png"};
    const QStringList thumbs{cache + "/thumbs/Meadow.png", cache + "/Skies/thumbs/Dusk.png"};
    for (const QString& picture : pictures)
        ASSERT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    // 160 wide when wider than tall, else 90 high (whole pixels, cut towards zero).
    const auto expectedThumb = [](const QString& picture) {
        const QSize size = QImageReader(picture).size();
        return size.width() > size.height() ? QSize(160, 160 * size.height() / size.width())
                                            : QSize(90 * size.width() / size.height(), 90);
    };

    {
        Backgrounds dialog;
        EXPECT_EQ(dialog.thumbnailsMade(), 2);
    }
    EXPECT_EQ(snapshot(), before) << "the program's folder is left as it was";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(pictures[i].toStdString());
        EXPECT_EQ(pictureSize(thumbs[i]), expectedThumb(pictures[i]));
    }
    {
        Backgrounds dialog;
        EXPECT_EQ(dialog.thumbnailsMade(), 0) << "the next open reads the thumbnails";
    }

    // The program brought a newer Meadow: its stale thumbnail (here a wrong one) is made again.
    writePicture(thumbs[0], 7, 7);
    {
        QFile thumb(thumbs[0]);
        ASSERT_TRUE(thumb.open(QIODevice::ReadWrite));
        ASSERT_TRUE(thumb.setFileTime(QFileInfo(pictures[0]).lastModified().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
    }
    {
        Backgrounds dialog;
        EXPECT_EQ(dialog.thumbnailsMade(), 1);
        for (BackgroundItem* tile : dialog.backgroundTiles()) {
            if (tile->getPath() == pictures[0]) {
                EXPECT_EQ(tile->getIcon().size(), expectedThumb(pictures[0]));
            }
        }
    }
    EXPECT_EQ(pictureSize(thumbs[0]), expectedThumb(pictures[0]));
    EXPECT_EQ(snapshot(), before);
    QDir(cache).removeRecursively();
}

TEST(BackgroundLibrary, OnlyTheUsersOwnTilesOfferDeleteAndRename)
{
    BackgroundRig rig;
    writePicture(rig.builtIn + "/hills.png", 40, 20);
    writePicture(rig.user + "/mine.png", 40, 20);
    rig.open();
    const QStringList both{"Delete", "Rename"};
    EXPECT_TRUE(menuOf(rig.tile("hills")).isEmpty());
    EXPECT_TRUE(menuOf(rig.tile("hills")->iconButton()).isEmpty());
    EXPECT_EQ(menuOf(rig.tile("mine")), both);
    EXPECT_EQ(menuOf(rig.tile("mine")->iconButton()), both);
}

TEST(BackgroundLibrary, AClickOnATileSetsTheSceneBackgroundAndHidesTheDialog)
{
    BackgroundRig rig;
    writePicture(rig.user + "/mine.png", 40, 20);
    rig.open();
    Director& d = Director::instance();
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 3;
    d.playhead = 0;
    const int before = d.sceneKeys.backgroundAt(0).backgroundId;
    ASSERT_TRUE(rig.dialog->isVisible());
    QTest::mouseClick(rig.tile("mine"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_NE(d.sceneKeys.backgroundAt(0).backgroundId, before);
    EXPECT_GT(d.sceneKeys.backgroundAt(0).backgroundId, 0);
    EXPECT_FALSE(rig.dialog->isVisible());
    EXPECT_EQ(rig.dialog->result(), int(QDialog::Rejected));
}

TEST(BackgroundLibrary, LoadUsesThePictureWithoutATile)
{
    BackgroundRig rig;
    const QString picture = rig.outside + "/away.png";
    // Another size than the picture a test before may have used: the scene keeps equal pictures
    // once.
    writePicture(picture, 41, 23);
    rig.open();
    Director& d = Director::instance();
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 3;
    d.playhead = 0;
    const int before = d.sceneKeys.backgroundAt(0).backgroundId;
    vktest::userMessages().fileAnswers.push_back(picture);
    rig.dialog->getLoadButton()->click();
    EXPECT_NE(d.sceneKeys.backgroundAt(0).backgroundId, before);
    EXPECT_FALSE(rig.dialog->isVisible());
    EXPECT_EQ(rig.dialog->result(), int(QDialog::Accepted));
    EXPECT_TRUE(rig.names().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/away.png"));
    EXPECT_EQ(vktest::userMessages().shown.front().filter,
              QStringLiteral("Image Files(*.png *.jpg *.webp)"));
}

// A picture that cannot be read, clicked as a tile or chosen with Load, leaves the scene's
// background alone, keeps the dialog open and says why.
TEST(BackgroundLibrary, APictureThatCannotBeReadIsReportedAndLeavesTheBackground)
{
    BackgroundRig rig;
    writePicture(rig.user + "/spoilt.png", 40, 20);
    QDir().mkpath(rig.outside);
    const QString broken = rig.outside + "/broken.png";
    for (const QString& path : {broken, rig.user + "/spoilt.png"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    rig.open(); // a picture that cannot be read still has its tile, with an empty icon
    Director& d = Director::instance();
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 3;
    d.playhead = 0;
    const int before = d.sceneKeys.backgroundAt(0).backgroundId;
    RecordingUserMessages& messages = vktest::userMessages();

    ASSERT_NE(rig.tile("spoilt"), nullptr);
    QTest::mouseClick(rig.tile("spoilt"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("The picture %1 could not be made the background.\n\n")
            .arg(QDir::toNativeSeparators(rig.user + "/spoilt.png"))))
        << messages.shown[0].text.toStdString();
    EXPECT_GT(messages.shown[0].text.size(),
              QStringLiteral("The picture  could not be made the background.\n\n").size() +
                  QDir::toNativeSeparators(rig.user + "/spoilt.png").size())
        << "the reason follows";
    EXPECT_TRUE(rig.dialog->isVisible());

    messages.shown.clear();
    messages.fileAnswers.push_back(broken);
    rig.dialog->getLoadButton()->click();
    ASSERT_EQ(messages.shown.size(), 2u); // the file question, then the warning
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[1].text.contains(QDir::toNativeSeparators(broken)));
    EXPECT_TRUE(rig.dialog->isVisible());
    EXPECT_EQ(d.sceneKeys.backgroundAt(0).backgroundId, before);
}

// With the playhead past the active layer's last key on a longer scene no frame is picked: Load
// says so and keeps the dialog open, and the scene gains no picture and no change to save.
TEST(BackgroundLibrary, LoadWithNoFrameToTakeThePictureSaysSoAndChangesNothing)
{
    BackgroundRig rig;
    const QString picture = rig.outside + "/nowhere.png";
    writePicture(picture, 43, 21);
    rig.open();
    Director& d = Director::instance();
    // This folder's tests share one Director: the next ones find a single layer with key 0
    // picked, as a new scene has it.
    struct NewSceneAfterwards
    {
        Director& d;
        ~NewSceneAfterwards()
        {
            d.layers.assign(1, Layer());
            d.layers[0].frames[0] = Frame();
            d.activeLayer = 0;
            d.invalidateFinalFrameCache();
            d.setPlayheadAt(0, true, false);
        }
    } restore{d};
    d.layers.assign(2, Layer());
    for (const int key : {0, 6})
        d.layers[0].frames[key] = Frame();
    for (const int key : {0, 12})
        d.layers[1].frames[key] = Frame();
    d.activeLayer = 0;
    d.sceneKeys.clear();
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(9, true, false);
    ASSERT_TRUE(d.selectedFrames.empty());
    const std::size_t pictures = d.images.size();
    d.sceneModified = false;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.fileAnswers.push_back(picture);

    rig.dialog->getLoadButton()->click();

    ASSERT_EQ(messages.shown.size(), 2u); // the file question, then the warning
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("The picture %1 could not be made the background.\n\nNo frame is "
                             "selected to take the background. Select a frame on the timeline.")
                  .arg(QDir::toNativeSeparators(picture)));
    EXPECT_TRUE(rig.dialog->isVisible());
    EXPECT_EQ(d.images.size(), pictures);
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.empty());
    EXPECT_FALSE(d.sceneModified);
}

TEST(BackgroundLibrary, ImportWhileACategoryShowsStoresInTheRootAndShowsAll)
{
    BackgroundRig rig;
    writePicture(rig.user + "/Sea/wave.png", 40, 20);
    const QString picture = rig.outside + "/dune.png";
    writePicture(picture, 300, 100);
    rig.open();
    const QList<QListWidgetItem*> sea =
        rig.dialog->getCategoryList()->findItems("Sea", Qt::MatchExactly);
    ASSERT_EQ(sea.size(), 1);
    rig.dialog->listItemClicked(sea.front());
    ASSERT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("Sea"));
    vktest::userMessages().fileListAnswers.push_back({picture});
    rig.dialog->getImportButton()->click();
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/dune.png"));
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/Sea/dune.png"));
    EXPECT_EQ(pictureSize(rig.user + "/thumbs/dune.png"), QSize(160, 53));
    EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("All"));
    ASSERT_NE(rig.tile("dune"), nullptr);
    EXPECT_EQ(rig.tile("dune")->category, QStringLiteral("Uncategorized"));
    EXPECT_TRUE(rig.tile("dune")->isVisible());
    EXPECT_TRUE(rig.tile("wave")->isVisible());
}

TEST(BackgroundLibrary, ImportRefusals)
{
    BackgroundRig rig;
    writePicture(rig.user + "/taken.png", 40, 20);
    writePicture(rig.user + "/Sea/inside.png", 40, 20);
    writePicture(rig.outside + "/taken.png", 40, 20);
    QDir().mkpath(rig.outside);
    QFile broken(rig.outside + "/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    rig.open();
    const QStringList before = rig.names();
    RecordingUserMessages& messages = vktest::userMessages();

    EXPECT_FALSE(rig.dialog->importFile(rig.outside + "/taken.png", false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The destination folder already has a file called taken.png."));
    messages.shown.clear();
    // A picture of the library is not brought in twice, and the user is told why.
    EXPECT_FALSE(rig.dialog->importFile(rig.user + "/Sea/inside.png", false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The picture inside.png is already in the background library."));
    messages.shown.clear();
    // A damaged picture is refused, and the person is told, not left to wonder.
    EXPECT_FALSE(rig.dialog->importFile(rig.outside + "/broken.png", false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The picture broken.png cannot be read: it was not added to the "
                             "background library."));
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/broken.png"));
    EXPECT_EQ(rig.names(), before);
}

// Mended: the test of a picture already in the library was a substring test, so a picture of a
// folder beside the user folder whose name begins with the user folder's (".../user Old") was
// refused without a word. Dropped as a person drops it, it comes in.
TEST(BackgroundLibrary, APictureOfAFolderBesideTheLibraryIsImported)
{
    BackgroundRig rig;
    writePicture(rig.user + " Old/beside.png", 40, 20);
    rig.open();
    vktest::userMessages().clear();
    std::unique_ptr<QMimeData> data(fileUrls({rig.user + " Old/beside.png"}));
    EXPECT_TRUE(rig.drop(data.get()));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    EXPECT_NE(rig.tile("beside"), nullptr);
    EXPECT_TRUE(QFileInfo(rig.user + "/beside.png").isFile());
}

// Mended: the copy was written in place and a failed write went unreported, leaving a tile
// whose picture did not exist. The copy is written whole, or the user is told and no tile made.
TEST(BackgroundLibrary, APictureThatCannotBeCopiedIsReportedAndGetsNoTile)
{
    BackgroundRig rig;
    QDir(rig.user).removeRecursively();
    {
        QFile blocker(rig.user);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("a file where the folder belongs");
    }
    writePicture(rig.outside + "/dune.png", 30, 10);
    rig.open();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.fileListAnswers.push_back({rig.outside + "/dune.png"});
    rig.dialog->getImportButton()->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Message);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("The picture dune.png could not be copied into the background "
                             "folder ") +
                  QDir::toNativeSeparators(rig.user) + QStringLiteral(".\n\n") +
                  QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_TRUE(rig.names().isEmpty());
    EXPECT_TRUE(QFileInfo(rig.user).isFile()) << "nothing lost";
}

TEST(BackgroundLibrary, Drops)
{
    BackgroundRig rig;
    rig.open();
    QStringList forty;
    for (int i = 0; i < 40; ++i) {
        // Every fourth one a text file the drop leaves alone.
        const QString file =
            rig.outside +
            QStringLiteral("/pic%1.%2").arg(i, 2, 10, QChar('0')).arg(i % 4 == 3 ? "txt" : "png");
        if (file.endsWith("png"))
            writePicture(file, 8, 8);
        else
            QFile(file).open(QIODevice::WriteOnly);
        forty << file;
    }
    std::unique_ptr<QMimeData> data(fileUrls(forty));
    EXPECT_TRUE(rig.drop(data.get()));
    // Of the first 32, the 24 pictures.
    EXPECT_EQ(rig.names().size(), 24);
    EXPECT_NE(rig.tile("pic30"), nullptr);
    EXPECT_EQ(rig.tile("pic32"), nullptr);
    EXPECT_EQ(rig.tile("pic31"), nullptr);

    // A drag whose first file is no picture is refused at the door; a ".jpeg" is no drop ending.
    writePicture(rig.outside + "/photo.jpeg", 8, 8, "JPEG");
    std::unique_ptr<QMimeData> jpeg(fileUrls({rig.outside + "/photo.jpeg"}));
    EXPECT_FALSE(rig.drop(jpeg.get()));
    EXPECT_EQ(rig.tile("photo"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/photo.jpeg"));
}

// The drag of a tile carries its plain path, no file URL, so the dialog's own drop handling
// refuses it: a built-in picture dragged onto the grid is not copied into the user's folder. The
// release that ends the drag uses nothing; a click right after it does.
TEST(BackgroundLibrary, ATileDraggedOntoItsOwnGridImportsNothing)
{
    BackgroundRig rig;
    // A size no other test uses: the scene keeps equal pictures once.
    writePicture(rig.builtIn + "/Sky/hills.png", 47, 29);
    rig.open();
    BackgroundItem* hills = rig.tile("hills");
    ASSERT_NE(hills, nullptr);
    ASSERT_TRUE(hills->included);
    Director& d = Director::instance();
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 3;
    d.playhead = 0;
    const int before = d.sceneKeys.backgroundAt(0).backgroundId;

    int drags = 0;
    QByteArray carried;
    QString text;
    bool gridTookIt = true;
    AssetCategoryList::setDragRunner([&](QDrag* drag, Qt::DropActions) {
        ++drags;
        carried = drag->mimeData()->data(QStringLiteral("text/uri-list"));
        text = drag->mimeData()->text();
        gridTookIt = rig.drop(drag->mimeData());
        return Qt::IgnoreAction;
    });
    const QPoint start(hills->width() / 2, hills->height() / 2);
    const auto moveTo = [&](const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(hills->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hills, &move);
    };
    QTest::mousePress(hills, Qt::LeftButton, Qt::NoModifier, start);
    moveTo(start + QPoint(QApplication::startDragDistance() - 1, 0));
    EXPECT_EQ(drags, 0) << "less than the drag distance starts no drag";
    moveTo(start + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseRelease(hills, Qt::LeftButton, Qt::NoModifier, start);
    AssetCategoryList::setDragRunner(nullptr);

    ASSERT_EQ(drags, 1);
    EXPECT_EQ(QString::fromUtf8(carried).trimmed(), rig.builtIn + "/Sky/hills.png");
    EXPECT_EQ(text, QStringLiteral("Sky"));
    EXPECT_FALSE(gridTookIt);
    EXPECT_EQ(rig.names(), QStringList{"hills"});
    EXPECT_TRUE(QDir(rig.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    EXPECT_TRUE(rig.dialog->isVisible()) << "the release ending the drag uses nothing";
    EXPECT_EQ(d.sceneKeys.backgroundAt(0).backgroundId, before);

    QTest::mouseClick(hills, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_FALSE(rig.dialog->isVisible());
    EXPECT_NE(d.sceneKeys.backgroundAt(0).backgroundId, before);
}

TEST(BackgroundLibrary, ADroppedGifHasATileForThisRunOnly)
{
    BackgroundRig rig;
    const QString gif = QDir(rig.outside).filePath("spin.gif");
    {
        // Qt reads GIF but cannot write it: a minimal one-pixel GIF by hand.
        const unsigned char bytes[] = {'G', 'I', 'F', '8', '9',  'a',  1,    0,    1,    0, 0x80, 0,
                                       0,   0,   0,   0,   0xff, 0xff, 0xff, 0x2c, 0,    0, 0,    0,
                                       1,   0,   1,   0,   0,    2,    2,    0x44, 0x01, 0, 0x3b};
        QFile file(gif);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    ASSERT_FALSE(QImage(gif).isNull());
    rig.open();
    std::unique_ptr<QMimeData> data(fileUrls({gif}));
    EXPECT_TRUE(rig.drop(data.get()));
    BackgroundItem* spin = rig.tile("spin");
    ASSERT_NE(spin, nullptr);
    // Mended: Qt writes no GIF, so the tile stood for a file never written and did nothing
    // when clicked. The file is kept as it came.
    EXPECT_EQ(spin->getPath(), rig.user + "/spin.gif");
    EXPECT_FALSE(QImage(spin->getPath()).isNull());
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    Director& d = Director::instance();
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 3;
    d.playhead = 0;
    const int before = d.sceneKeys.backgroundAt(0).backgroundId;
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_NE(d.sceneKeys.backgroundAt(0).backgroundId, before);
    EXPECT_FALSE(rig.dialog->isVisible());
    rig.open();
    EXPECT_EQ(rig.tile("spin"), nullptr);
}

TEST(BackgroundLibrary, WebPPicturesAreRead)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("webp"));
    BackgroundRig rig;
    writePicture(rig.user + "/soft.webp", 320, 180, "WEBP");
    rig.open();
    ASSERT_NE(rig.tile("soft"), nullptr);
    EXPECT_EQ(rig.tile("soft")->getIcon().size(), QSize(160, 90));
}

// A 16-bit PNG with a transparent colour keeps its transparency wherever the library reads it:
// imported, when its thumbnail is made as the catalogue opens, and when a thumbnail on disk is
// unreadable and made again. Left half the transparent colour, right half an opaque red whose
// samples differ from the colour only below the eighth bit of green.
TEST(BackgroundLibrary, ASixteenBitPngWithATransparentColourKeepsItsTransparency)
{
    const vktest::Rgb16 key{0xFF00, 0x0012, 0x0034};
    const vktest::Rgb16 red{0xFF00, 0x0013, 0x0034};
    std::vector<std::vector<vktest::Rgb16>> rows(9, std::vector<vktest::Rgb16>(16, key));
    for (auto& row : rows)
        std::fill(row.begin() + 8, row.end(), red);
    const QByteArray bytes = vktest::sixteenBitRgbPng(rows, true, key);
    const auto writeBytes = [&](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Left column clear, right column opaque red (0xFF00 reduces to 255 or 254, 0x13 to 0).
    const auto expectKeyed = [](const QImage& read, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(read.isNull());
        const QImage image = read.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0);
        const QRgb right = image.pixel(image.width() - 1, image.height() - 1);
        EXPECT_EQ(qAlpha(right), 255);
        EXPECT_GE(qRed(right), 254);
        EXPECT_EQ(qGreen(right), 0);
        EXPECT_EQ(qBlue(right), 0);
    };

    BackgroundRig rig;
    writeBytes(rig.user + "/glass.png");
    rig.open();
    ASSERT_NE(rig.tile("glass"), nullptr);
    expectKeyed(QImage(rig.user + "/thumbs/glass.png"), "thumbnail made as the catalogue opens");
    expectKeyed(rig.tile("glass")->getIcon().toImage(), "its tile");

    {
        QFile spoilt(rig.user + "/thumbs/glass.png");
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
        spoilt.write("not a picture");
    }
    rig.open();
    expectKeyed(rig.tile("glass")->getIcon().toImage(), "thumbnail made again");

    const QString picture = rig.outside + "/pane.png";
    writeBytes(picture);
    vktest::userMessages().fileListAnswers.push_back({picture});
    rig.dialog->getImportButton()->click();
    ASSERT_NE(rig.tile("pane"), nullptr);
    expectKeyed(QImage(rig.user + "/pane.png"), "the imported copy");
    expectKeyed(QImage(rig.user + "/thumbs/pane.png"), "the imported picture's thumbnail");
}

TEST(BackgroundLibrary, Renaming)
{
    struct Case
    {
        QStringList files; // in the user root
        QString renamed;   // the first one
        QString answer;
        QString expected;
    };
    const Case cases[] = {
        {{"sky.png", "sea.png", "sea_1.png"}, "sky", "sea", "sea_2.png"},
        {{"own.png"}, "own", "own", "own_1.png"},
        {{"a.b.png"}, "a", "c", "c.b.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        BackgroundRig rig;
        QDir(rig.user).removeRecursively();
        for (const QString& file : c.files)
            writePicture(rig.user + '/' + file, 40, 20);
        rig.open();
        const QString oldFile = rig.user + '/' + c.files.front();
        ASSERT_TRUE(QFileInfo::exists(rig.user + "/thumbs/" + c.files.front()));
        vktest::userMessages().textAnswers.push_back(c.answer);
        ASSERT_EQ(menuOf(rig.tile(c.renamed), "Rename").size(), 2);
        const QString newFile = rig.user + '/' + c.expected;
        EXPECT_TRUE(QFileInfo::exists(newFile));
        EXPECT_FALSE(QFileInfo::exists(oldFile));
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/thumbs/" + c.expected));
        EXPECT_FALSE(QFileInfo::exists(rig.user + "/thumbs/" + c.files.front()));
        const QString shownName = c.expected.section('.', 0, 0);
        ASSERT_NE(rig.tile(shownName), nullptr);
        EXPECT_EQ(rig.tile(shownName)->getPath(), newFile);
        vktest::userMessages().clear();
    }
}

// A rename that cannot be done says why and leaves the picture, its thumbnail and its tile as
// they were.
TEST(BackgroundLibrary, ARenameThatCannotBeDoneSaysWhy)
{
    for (const vktest::RenameRefusal& c : vktest::renameRefusals()) {
        SCOPED_TRACE(c.name);
        BackgroundRig rig;
        QDir(rig.user).removeRecursively();
        const QString file = rig.user + "/sky.png";
        writePicture(file, 40, 20);
        rig.open();
        if (c.removeFirst) {
            ASSERT_TRUE(QFile::remove(file));
        }
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.textAnswers.push_back(c.answer);
        menuOf(rig.tile("sky"), "Rename");
        EXPECT_EQ(messages.texts().back(), c.told.contains("%1") ? c.told.arg(file) : c.told);
        EXPECT_EQ(QFileInfo::exists(file), !c.removeFirst);
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/thumbs/sky.png"));
        ASSERT_NE(rig.tile("sky"), nullptr);
        EXPECT_EQ(rig.tile("sky")->getPath(), file);
    }
}

TEST(BackgroundLibrary, Deleting)
{
    BackgroundRig rig;
    writePicture(rig.user + "/gone.png", 40, 20);
    writePicture(rig.user + "/kept.png", 40, 20);
    writePicture(rig.user + "/vanished.png", 40, 20);
    // A "picture" the file system will not remove as a file: a folder of that name.
    QDir().mkpath(rig.user + "/stuck.png");
    QFile(rig.user + "/stuck.png/inside.txt").open(QIODevice::WriteOnly);
    writePicture(rig.outside + "/stuck.png", 40, 20);
    rig.open();
    rig.dialog->importFile(rig.outside + "/stuck.png", true);
    RecordingUserMessages& messages = vktest::userMessages();

    messages.yesNoAnswers.push_back(false);
    menuOf(rig.tile("gone"), "Delete");
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/gone.png")) << "No keeps it";

    messages.yesNoAnswers.push_back(true);
    menuOf(rig.tile("gone"), "Delete");
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/gone.png"));
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/thumbs/gone.png"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Are you sure you want to delete this item?\n"));

    ASSERT_TRUE(QFile::remove(rig.user + "/vanished.png"));
    messages.clear();
    messages.yesNoAnswers.push_back(true);
    menuOf(rig.tile("vanished"), "Delete");
    EXPECT_EQ(messages.shown.size(), 1u) << "only the question";

    messages.clear();
    messages.yesNoAnswers.push_back(true);
    BackgroundItem* stuck = nullptr;
    for (BackgroundItem* item : rig.dialog->backgroundTiles())
        if (item->getPath() == rig.user + "/stuck.png")
            stuck = item;
    ASSERT_NE(stuck, nullptr);
    menuOf(stuck, "Delete");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Unable to delete the file.\n\n") +
                                              QString::fromLocal8Bit(std::strerror(EISDIR)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.names(), (QStringList{"kept", "stuck"}));
}

// The header buttons' tool tips say where each puts the picture: into the library, or straight
// into the scene without a tile.
TEST(BackgroundLibrary, TheHeaderButtonsSayWhereThePictureGoes)
{
    Backgrounds dialog;
    EXPECT_EQ(dialog.getImportButton()->toolTip(),
              QStringLiteral("Add more backgrounds to the backgrounds library."));
    EXPECT_EQ(dialog.getLoadButton()->toolTip(),
              QStringLiteral("Load a background file directly into the scene."));
}

// A tile dragged by the mouse onto another category's row moves its picture and thumbnail into
// that category's folder, also when the file's name holds a "%" (which a URL reading of the
// drag's plain path would take as the start of an escape).
TEST(BackgroundLibrary, ATileWhoseNameHoldsAPercentSignMovesToTheCategoryItIsDroppedOn)
{
    for (const QString& name : {QStringLiteral("100%"), QStringLiteral("a%20b")}) {
        SCOPED_TRACE(name.toStdString());
        BackgroundRig rig;
        const QString from = rig.user + "/Old/" + name + ".png";
        writePicture(from, 12, 9);
        ASSERT_TRUE(QDir().mkpath(rig.user + "/New"));
        rig.open();
        BackgroundItem* tile = rig.tile(name);
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(QFileInfo::exists(rig.user + "/Old/thumbs/" + name + ".png"));
        QListWidget* list = rig.dialog->getCategoryList();
        QListWidgetItem* target = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (AssetCategoryList::rowKey(list->item(i)) == QStringLiteral("New"))
                target = list->item(i);
        ASSERT_NE(target, nullptr);
        const QPoint at = list->visualItemRect(target).center();

        AssetCategoryList::setDragRunner([&](QDrag* drag, Qt::DropActions) {
            const QMimeData* data = drag->mimeData();
            QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &enter);
            QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &move);
            QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &dropped);
            return Qt::MoveAction;
        });
        const QPoint start(tile->width() / 2, tile->height() / 2);
        const QPoint away = start + QPoint(QApplication::startDragDistance() + 1, 0);
        QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent drag(QEvent::MouseMove, QPointF(away), QPointF(tile->mapToGlobal(away)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tile, &drag);
        QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, start);
        AssetCategoryList::setDragRunner(nullptr);

        const QString to = rig.user + "/New/" + name + ".png";
        EXPECT_TRUE(QFileInfo::exists(to));
        EXPECT_FALSE(QFileInfo::exists(from));
        EXPECT_TRUE(QFileInfo::exists(rig.user + "/New/thumbs/" + name + ".png"));
        EXPECT_EQ(tile->getPath(), to);
        EXPECT_EQ(tile->category, QStringLiteral("New"));
    }
}
