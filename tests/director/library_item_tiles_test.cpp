// Library tiles on the manual clock: the hover delay, reels that arrive late, items without a
// reel, the menu of user items only, and the drag of the static icon.
#include "library_panel_fixture.h"

#include "common/shared_range_container.h"
#include "seams/manual_clock.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace {

// Tests tell pictures apart by pixmap cache key, not by colour: each call builds a fresh image, so
// pixmaps made from separate calls have different keys.
QImage solid(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The reader installed in the constructor captures this fixture and runs on the preview pool, so
// gate, reel and reads must outlive every pending read; the destructor sees to that.
struct LibraryTileFixture : vktest::LibraryPanelFixture
{
    ManualClock& clock = vktest::clock();
    // Atomic because pool threads add to it while the test thread compares it.
    std::atomic<int> reads{0};
    // Starts with no permits, so a gated reader blocks until the test releases one.
    QSemaphore gate;
    // Plain bool read by the pool thread: set it before the hover that starts a read, not while
    // one is running.
    bool gated = false;
    std::vector<QImage> reel{solid(Qt::red), solid(Qt::green), solid(Qt::blue)};
    LibraryItem tile;

    LibraryTileFixture()
    {
        tile.addIcon(QPixmap::fromImage(solid(Qt::gray)));
        tile.setPath(QStringLiteral("/items/walk.vklib"));
        tile.frames.assign(1, Frame());
        // The reader is shared by all tiles, not held by this one, which is why the destructor has
        // to take it out again.
        LibraryItem::setPreviewReader([this](const QString&, int maxCount) {
            ++reads;
            if (gated)
                gate.acquire();
            // A copy, so cutting it to maxCount leaves the fixture's reel whole for a later read.
            // With a maxCount of 2 the reader would return red and green.
            std::vector<QImage> images = reel;
            if (int(images.size()) > maxCount)
                images.resize(size_t(maxCount));
            return images;
        });
    }
    ~LibraryTileFixture() override
    {
        // The order matters. A test that stopped at a failed assertion may leave a reader blocked
        // on the gate, and waiting for the pool would then hang. Once the pool is idle, the reader
        // that captures this fixture can be removed before the members go.
        gate.release(100);
        LibraryItem::previewPool().waitForDone();
        LibraryItem::setPreviewReader(nullptr);
    }

    void enter()
    {
        // Set before the event goes out, so code that asks whether the icon is under the mouse, in
        // the handler or later when the delay ends, gets the answer yes.
        tile.iconButton()->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(tile.iconButton(), &event);
    }
    void leave()
    {
        tile.iconButton()->setAttribute(Qt::WA_UnderMouse, false);
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(tile.iconButton(), &event);
    }
    // Lets the readers finish and their results reach the tile.
    void settle()
    {
        // Wait first, deliver second: a result posted after the events were sent would be missed.
        // A gated read needs its permit before this call, or the wait does not end.
        LibraryItem::previewPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Equal keys mean the very same pixmap data, so a tile showing a lookalike copy built anew
    // would not pass.
    qint64 shown() const { return tile.shownIcon().cacheKey(); }
};

TEST_F(LibraryTileFixture, RestingUnderTheDelayReadsNothing)
{
    enter();
    // One millisecond short of the delay; the single step further down brings the total to 220 and
    // starts the read.
    clock.advance(219);
    settle();
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(tile.previewLoaded());

    clock.advance(1);
    settle();
    EXPECT_EQ(reads, 1);
    // The first picture at once, the next every 100 ms.
    ASSERT_EQ(tile.previewFrames().size(), 3u);
    EXPECT_EQ(shown(), tile.previewFrames()[0].cacheKey());
    clock.advance(100);
    EXPECT_EQ(shown(), tile.previewFrames()[1].cacheKey());
    leave();
    EXPECT_EQ(shown(), tile.getIcon().cacheKey());
}

TEST_F(LibraryTileFixture, AReelThatCannotBeReadLeavesTheTileItsIcon)
{
    // Takes the place of the fixture's reader. The count rises before the throw, so the test can
    // tell a failed read from one that did not happen.
    LibraryItem::setPreviewReader([this](const QString&, int) -> std::vector<QImage> {
        ++reads;
        throw std::bad_alloc();
    });
    enter();
    clock.advance(220);
    settle();
    EXPECT_EQ(reads, 1);
    // A failed read still counts as loaded, with an empty reel.
    EXPECT_TRUE(tile.previewLoaded());
    EXPECT_TRUE(tile.previewFrames().empty());
    EXPECT_EQ(shown(), tile.getIcon().cacheKey());
}

TEST_F(LibraryTileFixture, AReelArrivingAfterThePointerLeftIsKeptAndPlaysAtTheNextVisit)
{
    gated = true;
    enter();
    clock.advance(220);
    // The reader has no permit yet, so the pointer is certainly gone before the reel can arrive.
    leave();
    gate.release();
    settle();
    EXPECT_TRUE(tile.previewLoaded());
    EXPECT_EQ(tile.previewFrames().size(), 3u);
    EXPECT_FALSE(tile.previewPlaying());
    EXPECT_EQ(shown(), tile.getIcon().cacheKey());

    // Back on the icon: the reel plays at once, the static icon until the first step shows the
    // second picture.
    enter();
    // The clock has not moved since the pointer came back: a reel already held skips the 220 ms
    // delay.
    EXPECT_TRUE(tile.previewPlaying());
    EXPECT_EQ(shown(), tile.getIcon().cacheKey());
    clock.advance(100);
    EXPECT_EQ(shown(), tile.previewFrames()[1].cacheKey());
    EXPECT_EQ(reads, 1);
}

TEST_F(LibraryTileFixture, AnItemWithoutAReelIsReadOnce)
{
    reel.clear();
    // Each visit rests 300 ms, well past the delay. If the empty answer were not remembered, the
    // count would end at 3.
    for (int visit = 0; visit < 3; ++visit) {
        enter();
        clock.advance(300);
        settle();
        EXPECT_EQ(shown(), tile.getIcon().cacheKey());
        leave();
    }
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(tile.previewLoaded());
}

TEST_F(LibraryTileFixture, ATileDestroyedWhileItsReelIsReadDropsTheResult)
{
    gated = true;
    auto* doomed = new LibraryItem;
    doomed->setPath(QStringLiteral("/items/gone.vklib"));
    doomed->iconButton()->setAttribute(Qt::WA_UnderMouse, true);
    doomed->onIconHoverEntered();
    clock.advance(220);
    // The read cannot finish before the permit on the next line, so deleting the tile must not
    // wait for it. Delivering the posted events afterwards must not touch the deleted tile.
    delete doomed;
    gate.release();
    settle();
    // Shows that a read did take place, without which the test would prove nothing.
    EXPECT_EQ(reads, 1);
}

TEST_F(LibraryTileFixture, ABuiltInTilePlaysItsReelButOffersNoMenu)
{
    // Closes whatever menu opens, and notes its entries.
    QStringList entries;
    const auto openMenu = [&] {
        entries.clear();
        // Queued before the event is sent: if the menu runs its own event loop, control returns
        // here only once the menu is closed. If it does not, processEvents below fires the timer.
        // With no popup the cast gives null and entries stays empty.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    entries << action->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        QCoreApplication::sendEvent(tile.iconButton(), &event);
        QCoreApplication::processEvents();
    };
    openMenu();
    EXPECT_EQ(entries, (QStringList{"Delete", "Rename"}));

    // The same tile had a menu a moment ago, so this flag alone makes the difference.
    tile.included = true;
    openMenu();
    EXPECT_TRUE(entries.isEmpty());
    enter();
    clock.advance(220);
    settle();
    EXPECT_TRUE(tile.previewPlaying());
    EXPECT_EQ(shown(), tile.previewFrames()[0].cacheKey());
}

TEST_F(LibraryTileFixture, PressingDuringAPreviewDragsTheStaticIcon)
{
    enter();
    clock.advance(220);
    settle();
    ASSERT_TRUE(tile.previewPlaying());
    // The reel must be showing, or the later comparison could not tell a dragged frame from the
    // static icon.
    ASSERT_NE(shown(), tile.getIcon().cacheKey());

    // Stays 0 if no drag is run, which the comparison with the icon's key then catches.
    qint64 dragged = 0;
    QByteArray carried;
    QStringList formats;
    LibraryItem::setDragRunner([&](QDrag* drag) {
        dragged = drag->pixmap().cacheKey();
        formats = drag->mimeData()->formats();
        carried = drag->mimeData()->data(LibraryItemFiles::dragMimeType());
    });
    QTest::mousePress(tile.iconButton(), Qt::LeftButton);
    // Reset before the release, so the drag has to run during the press itself, and the runner
    // does not outlive the locals it refers to.
    LibraryItem::setDragRunner(nullptr);
    QTest::mouseRelease(tile.iconButton(), Qt::LeftButton);

    EXPECT_EQ(dragged, tile.getIcon().cacheKey());
    EXPECT_FALSE(tile.previewPlaying());
    EXPECT_EQ(shown(), tile.getIcon().cacheKey());
    // Only the private format: the path as it is, never a URL that the canvas would import.
    EXPECT_EQ(formats, QStringList{LibraryItemFiles::dragMimeType()});
    EXPECT_EQ(QString::fromUtf8(carried), QStringLiteral("/items/walk.vklib"));
}

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Has no thumbnails, so the icon has to come from the stored cover.
const QByteArray kOneKeyItemScene =
    "<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0></Layers></body>";

using LibraryStoredPictures = vktest::LibraryPanelFixture;

} // namespace

// An item file may store its cover and all ten reel pictures as one large picture: the tile
// decodes it once for the reel, and keeps the icon and the reel only at the size the library
// draws icons, one pixmap for the whole reel.
TEST_F(LibraryStoredPictures, AStoredCoverAndReelAreKeptAtTheIconSizeAndDecodedOnce)
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    const QString folder = QDir(user).filePath(QStringLiteral("Crafted"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("big.vklib"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::containerSharingOneRange(kOneKeyItemScene, pngOf(picture),
                                                vktest::coverAndReelNames()));
    // Closed before the library is built, so the whole container is on disk when it is read.
    file.close();
    library.buildLibrary(true);
    LibraryItem* tile = tileNamed(QStringLiteral("big"));
    ASSERT_NE(tile, nullptr);
    // 1600 x 1200 fitted into 160 x 160.
    EXPECT_EQ(tile->getIcon().size(), QSize(160, 120));
    EXPECT_EQ(tile->getIcon().toImage().pixelColor(80, 60), QColor(Qt::blue));

    // The pointer rests on the icon: the program's own reader reads the reel.
    LibraryItem::setPreviewReader(nullptr);
    tile->iconButton()->setAttribute(Qt::WA_UnderMouse, true);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(tile->iconButton(), &enter);
    vktest::clock().advance(220);
    LibraryItem::previewPool().waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tile->previewLoaded());
    const std::vector<QPixmap>& reel = tile->previewFrames();
    ASSERT_EQ(reel.size(), 10u);
    for (const QPixmap& frame : reel) {
        EXPECT_EQ(frame.size(), QSize(160, 120));
        // Ten separate decodes would give ten keys even for equal pixels; one key shows the frames
        // share a pixmap.
        EXPECT_EQ(frame.cacheKey(), reel.front().cacheKey());
    }
    // Ends the hover, so the reel is not left playing when the test is over.
    tile->iconButton()->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile->iconButton(), &leave);
}

// An item without a cover shows its first stored thumbnail, kept likewise at the icon size.
TEST_F(LibraryStoredPictures, AFirstStoredThumbnailIsKeptAtTheIconSize)
{
    // Upright this time, so the height sets the scale: 1600 to 160 is a tenth, and 1200 becomes
    // 120.
    QImage picture(1200, 1600, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    // The hash "tall" is matched by the stored name "asset/tall" below; the two must change
    // together.
    const QByteArray scene = "<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0></Layers>"
                             "<Thumbnails><Thumb_0><ThumbnailHash>tall</ThumbnailHash></Thumb_0>"
                             "</Thumbnails></body>";
    const QString folder = QDir(user).filePath(QStringLiteral("Crafted"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("tall.vklib")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        vktest::containerSharingOneRange(scene, pngOf(picture), {QStringLiteral("asset/tall")}));
    file.close();
    library.buildLibrary(true);
    LibraryItem* tile = tileNamed(QStringLiteral("tall"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getIcon().size(), QSize(120, 160));
    EXPECT_EQ(tile->getIcon().toImage().pixelColor(60, 80), QColor(Qt::green));
}
