// Drops on the canvas: which drags are taken, and where each dropped thing goes.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/images/work_beside_window.h"
#include "panels/library.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMap>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QUrl fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

QString touchFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

} // namespace

// Drag events go straight to the canvas: the application hands drag moves and drops only to the
// target of a drag it runs itself.
class DropTestCanvas : public Viewer
{
public:
    using Viewer::dragEnterEvent;
    using Viewer::dropEvent;
};

// The canvas at zoom 1 with the scene origin at widget (200, 150).
class CanvasDrops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
        viewer.libraryItemFolders = {dir + QStringLiteral("/Library")};
        QDir().mkpath(dir + QStringLiteral("/Library"));
        viewer.dropCalls.imageDragged = [this](const QImage&, const QPointF& p) {
            calls << QStringLiteral("imageDragged");
            at = p;
        };
        viewer.dropCalls.openProject = [this](const QString& path) {
            calls << QStringLiteral("open ") + QFileInfo(path).fileName();
        };
        viewer.dropCalls.importLibraryFile = [this](const QString& path, QString* error) {
            calls << QStringLiteral("import ") + QFileInfo(path).fileName();
            if (!importSucceeds)
                *error = importErrors.value(QFileInfo(path).fileName(), "The file is damaged.");
            return importSucceeds;
        };
        viewer.dropCalls.addFigureFromLibrary = [this](const QString& path, const QPointF& p) {
            calls << QStringLiteral("place ") + path;
            at = p;
        };
        viewer.dropCalls.imageDropped = [this](const QStringList& paths, const QPointF& p,
                                               bool replace) {
            calls << QStringLiteral("images %1 %2").arg(paths.size()).arg(replace);
            at = p;
        };
    }

    bool enter(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent e(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
        e.ignore();
        viewer.dragEnterEvent(&e);
        return e.isAccepted();
    }
    bool drop(const QList<QUrl>& urls, Qt::KeyboardModifiers mods = Qt::NoModifier,
              QPointF widgetPos = QPointF(210.4, 139.5))
    {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent e(widgetPos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, mods);
        e.ignore();
        viewer.dropEvent(&e);
        return e.isAccepted();
    }

    QString dir = vktest::testTempDir();
    DropTestCanvas viewer;
    QStringList calls;
    QPointF at;
    bool importSucceeds = true;
    QMap<QString, QString> importErrors; // by file name; "The file is damaged." for the others
};

TEST_F(CanvasDrops, DragEnterTakesProjectsLibraryItemsAndImagesFirst)
{
    struct Case
    {
        QList<QUrl> urls;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {{fileUrl("/a/scene.vkproj")}, true},
        {{fileUrl("/a/scene.VKPROJ")}, false}, // the project test is case-sensitive
        {{fileUrl("/a/item.VKLIB")}, true},
        {{QUrl("https://example.org/item.vklib")}, true},
        {{fileUrl("/a/notes.txt"), fileUrl("/a/photo.png")}, false}, // images: first URL only
        {{fileUrl("/a/photo.png"), fileUrl("/a/notes.txt")}, true},
        {{fileUrl("/a/photo.WEBP")}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.urls.isEmpty() ? QString("empty").toStdString()
                                      : c.urls.front().toString().toStdString());
        EXPECT_EQ(enter(c.urls), c.accepted);
    }
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    QDragEnterEvent e(QPoint(10, 10), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    viewer.dragEnterEvent(&e);
    EXPECT_TRUE(e.isAccepted());
}

TEST_F(CanvasDrops, ImagesArePlacedAtTheWholePixelScenePointWithTheControlFlag)
{
    EXPECT_TRUE(drop({fileUrl("/a/one.png"), fileUrl("/a/two.JPG"), fileUrl("/a/notes.txt")}));
    EXPECT_EQ(calls, QStringList{"images 2 0"});
    // (210.4, 139.5) is taken as (210, 140): scene (10, -10).
    EXPECT_EQ(at, QPointF(10, -10));
    calls.clear();
    drop({fileUrl("/a/one.png")}, Qt::ControlModifier);
    drop({fileUrl("/a/one.png")}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls, (QStringList{"images 1 1", "images 1 0"}));
}

TEST_F(CanvasDrops, OnlyTheFirst32UrlsAreRead)
{
    QList<QUrl> urls;
    for (int i = 0; i < 40; ++i)
        urls << fileUrl(QStringLiteral("/a/%1.png").arg(i));
    drop(urls);
    EXPECT_EQ(calls, QStringList{"images 32 0"});
}

TEST_F(CanvasDrops, LibraryImportsShowOneMessageAndPlaceNoImage)
{
    const QString a = touchFile(dir + "/in/a.vklib");
    const QString b = touchFile(dir + "/in/b.VKLIB");
    const auto shownBefore = vktest::userMessages().shown.size();
    EXPECT_FALSE(drop({fileUrl(a), fileUrl(b), fileUrl("/a/photo.png")}));
    EXPECT_EQ(calls, (QStringList{"import a.vklib", "import b.VKLIB"}));
    ASSERT_EQ(vktest::userMessages().shown.size(), shownBefore + 1);
    EXPECT_EQ(vktest::userMessages().shown.back().text,
              QStringLiteral("Files successfully added to the Library."));
}

// A library file that is not imported is named with the reason, and the images of the drop are
// placed all the same. Files that share a reason are listed above it; otherwise each line has
// its own.
TEST_F(CanvasDrops, LibraryFilesThatAreNotImportedAreNamedWithTheReason)
{
    const QString a = touchFile(dir + "/in/a.vklib");
    const QString b = touchFile(dir + "/in/b.VKLIB");
    RecordingUserMessages& messages = vktest::userMessages();
    importSucceeds = false;
    drop({fileUrl(a), fileUrl("/a/photo.png")});
    EXPECT_EQ(calls, (QStringList{"import a.vklib", "images 1 0"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, "Add to Library");
    EXPECT_EQ(messages.shown[0].text, "Not added to the Library:\na.vklib\n\nThe file is damaged.");

    messages.clear();
    drop({fileUrl(a), fileUrl(b)});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Not added to the Library:\na.vklib\nb.VKLIB\n\nThe file is damaged.");

    messages.clear();
    importErrors["b.VKLIB"] = "The file is from a newer version.";
    drop({fileUrl(a), fileUrl(b)});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Not added to the Library:\na.vklib: The file is damaged.\n"
                                      "b.VKLIB: The file is from a newer version.");
}

// The drop as the program makes it: the canvas hands the file to the Director's library panel,
// which cannot import item files yet and says so.
TEST_F(CanvasDrops, ADamagedLibraryFileDroppedOnTheProgramIsNotAddedAndSaysWhy)
{
    Library panel;
    Director& d = Director::instance();
    d.setLibrary(&panel);
    viewer.dropCalls.importLibraryFile = nullptr;
    viewer.director = &d;
    const QString a = touchFile(dir + "/in/walk.vklib");
    drop({fileUrl(a)});
    viewer.director = nullptr;
    d.setLibrary(nullptr);
    RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].text, "Not added to the Library:\nwalk.vklib\n\nIt is not a "
                                      "library item that can be read.");
}

TEST_F(CanvasDrops, AMissingLibraryFileEndsTheDropSilently)
{
    const auto shownBefore = vktest::userMessages().shown.size();
    EXPECT_FALSE(
        drop({fileUrl("/a/photo.png"), fileUrl(dir + "/gone.vklib"), fileUrl("/a/more.png")}));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(vktest::userMessages().shown.size(), shownBefore);
}

TEST_F(CanvasDrops, AProjectOpensAndNoDroppedImageIsPlacedIntoIt)
{
    drop({fileUrl("/a/scene.vkproj"), fileUrl("/a/photo.png")});
    EXPECT_EQ(calls, QStringList{"open scene.vkproj"});
    calls.clear();
    // An image named before the project would land in the project that opens: it is left out.
    drop({fileUrl("/a/photo.png"), fileUrl("/a/scene.vkproj")});
    EXPECT_EQ(calls, QStringList{"open scene.vkproj"});
}

// A drop of pictures reads them beside the window, which turns meanwhile; a drag from another
// program is not input and still arrives. Taken then, a second drop of pictures would run inside
// the first, and a project dropped would open under it: the first drop's pictures would land in
// the project opened meanwhile.
TEST_F(CanvasDrops, NothingIsTakenWhileTheDroppedPicturesAreRead)
{
    std::atomic<bool> release{false};
    QStringList takenMeanwhile;
    bool enteredMeanwhile = true;
    viewer.dropCalls.imageDropped = [&](const QStringList& paths, const QPointF&, bool) {
        calls << QStringLiteral("images %1").arg(paths.size());
        if (calls.size() > 1)
            return; // a drop taken during the reading: only counted
        QTimer::singleShot(0, [&] {
            const qsizetype before = calls.size();
            enteredMeanwhile = enter({fileUrl("/b/other.png")});
            drop({fileUrl("/b/other.png"), fileUrl("/b/more.png")});
            drop({fileUrl("/b/scene.vkproj")});
            takenMeanwhile = calls.mid(before);
            release = true;
        });
        std::unique_ptr<ExportProgressLink> progress;
        std::atomic<bool> cancel{false};
        runBesideWindow(
            nullptr, progress, [] { return std::unique_ptr<ExportProgressLink>(); }, 0, cancel,
            [&] {
                while (!release)
                    std::this_thread::yield();
            },
            [] { return 0; });
    };
    EXPECT_TRUE(drop({fileUrl("/a/photo.png")}));
    EXPECT_TRUE(release);
    EXPECT_FALSE(enteredMeanwhile);
    EXPECT_EQ(takenMeanwhile, QStringList());
    // Once the reading has ended the canvas takes drops again.
    calls.clear();
    EXPECT_TRUE(enter({fileUrl("/b/other.png")}));
    drop({fileUrl("/b/scene.vkproj")});
    EXPECT_EQ(calls, QStringList{"open scene.vkproj"});
}

TEST_F(CanvasDrops, LibraryReferencesArePlacedOnlyFromTheLibraryFolders)
{
    const QString inside = touchFile(dir + "/Library/hero.vklib");
    const QString outside = touchFile(dir + "/elsewhere/evil.vklib");
    const QString canonicalInside = QFileInfo(inside).canonicalFilePath();
    drop({QUrl(inside)}); // a path without a scheme is not a local file URL
    EXPECT_EQ(calls, QStringList{"place " + canonicalInside});
    EXPECT_EQ(at, QPointF(10, -10));
    calls.clear();
    drop({QUrl(outside), QUrl("https://example.org/hero.vklib"),
          QUrl(dir + "/Library/../elsewhere/evil.vklib"), QUrl(dir + "/Library/missing.vklib")});
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(CanvasDrops, ImageDataIsPlacedAndTheUrlsAreStillRead)
{
    QMimeData data;
    data.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    data.setUrls({fileUrl("/a/photo.png")});
    QDropEvent e(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    viewer.dropEvent(&e);
    EXPECT_EQ(calls, (QStringList{"imageDragged", "images 1 0"}));
    EXPECT_EQ(at, QPointF(0, 0));
}

// A library tile hands over its file's path in a format of its own: taken as the path it is,
// however URL-like its characters, placed and never imported; only items in the library folders.
TEST_F(CanvasDrops, ATileDragPlacesItsItemByThePathItCarries)
{
    const QString odd = touchFile(dir + "/Library/Odd #1?/walk.vklib");
    const QString outside = touchFile(dir + "/elsewhere/walk.vklib");
    // Deleted behind the panel's back: still placed, so that placing can say it is gone; a
    // missing file outside the folders, or reached with "..", is not.
    const QString gone = dir + "/Library/gone.vklib";
    const QString goneOutside = dir + "/elsewhere/gone.vklib";
    const QString goneEscaping = dir + "/Library/../elsewhere/gone.vklib";
    for (const QString& path : {odd, outside, gone, goneOutside, goneEscaping}) {
        QMimeData data;
        data.setData(LibraryItemFiles::dragMimeType(), path.toUtf8());
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        enter.ignore();
        viewer.dragEnterEvent(&enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent e(QPointF(200, 150), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        viewer.dropEvent(&e);
    }
    EXPECT_EQ(calls, (QStringList{QStringLiteral("place ") + QFileInfo(odd).canonicalFilePath(),
                                  QStringLiteral("place ") + QDir::cleanPath(gone)}));
    EXPECT_EQ(at, QPointF(0, 0));
}

// The drop as the program makes it: a tile whose item file was deleted reaches the Director,
// which says the item could not be found and adds nothing.
TEST_F(CanvasDrops, ATileWhoseItemWasDeletedSaysSoWhenDropped)
{
    Director& d = Director::instance();
    viewer.dropCalls.addFigureFromLibrary = nullptr;
    viewer.director = &d;
    const auto shownBefore = vktest::userMessages().shown.size();
    QMimeData data;
    data.setData(LibraryItemFiles::dragMimeType(), (dir + "/Library/gone.vklib").toUtf8());
    QDropEvent e(QPointF(200, 150), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    viewer.dropEvent(&e);
    viewer.director = nullptr;
    RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_EQ(messages.shown.size(), shownBefore + 1);
    EXPECT_EQ(messages.shown.back().text,
              "The selected library item could not be found.\nPlease verify that the library "
              "item exists and restart Vellumkin.");
}
