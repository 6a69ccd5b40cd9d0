// The background library on fixture roots: the catalogue with its thumbnails on disk, the tiles,
// using a picture, "Load", importing by the chooser or a drop, deleting and renaming.
#include "panels/backgrounds.h"

#include "director/director.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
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
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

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
    EXPECT_FALSE(rig.dialog->importFile(rig.user + "/Sea/inside.png", false));
    EXPECT_FALSE(rig.dialog->importFile(rig.outside + "/broken.png", false));
    EXPECT_TRUE(messages.shown.empty()) << "refused silently";
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/broken.png"));
    EXPECT_EQ(rig.names(), before);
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

    // A tile dragged onto the grid it came from.
    std::unique_ptr<QMimeData> own(rig.tile("pic00")->dragMimeData());
    const int count = rig.names().size();
    EXPECT_EQ(QString::fromUtf8(own->data("text/uri-list")).trimmed(),
              rig.tile("pic00")->getPath());
    rig.drop(own.get());
    EXPECT_EQ(rig.names().size(), count);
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
    EXPECT_NE(rig.tile("spin"), nullptr);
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
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Unable to delete the file.  The file may be in use elsewhere."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.names(), (QStringList{"kept", "stuck"}));
}
