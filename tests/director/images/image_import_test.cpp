#include "director/frame_edit_fixture.h"

#include "common/one_pixel_animations.h"
#include "common/sixteen_bit_pictures.h"
#include "common/test_support.h"
#include "director/core/links.h"
#include "director/images/work_beside_window.h"
#include "model/image.h"
#include "model/image_group.h"
#include "platform/media_export.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString imageFixture(const QString& name)
{
    return vktest::fixturePath(QStringLiteral("images/") + name);
}

// A copy of a fixture under another name in the test's own folder.
QString copyAs(const QString& fixture, const QString& name)
{
    const QString path = vktest::testTempDir() + u'/' + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(imageFixture(fixture), path));
    return path;
}

// A PNG file of one colour in the test's folder.
QString pngFile(const QString& name, const QColor& colour, int width, int height)
{
    const QString path = vktest::testTempDir() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::solidPng(colour, width, height));
    return path;
}

// The progress window of a drop, its Cancel pressed as soon as it shows.
class CancelledProgress : public ExportProgressLink
{
public:
    void setLabelText(const QString&) override {}
    void setValue(int) override {}
    bool wasCanceled() const override { return true; }
};

struct ImageImportFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();

    ImageImportFixture()
    {
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].frames[0] = Frame();
        d.currentFrame = 0;
        d.images.clear();
        d.imageGroups.clear();
        // Each test gets its own GIF frame cache.
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    }

    const Frame& keyZero() const { return key(0); }
    const Figure& figureAt(int index) const
    {
        return keyZero().figures[static_cast<std::size_t>(index)];
    }
    const ImageGroup& groupOf(const Figure& figure) const
    {
        const int position = d.getImageGroupPosition(figure.segments[0].imageGroupId);
        EXPECT_GE(position, 0);
        return d.imageGroups[static_cast<std::size_t>(std::max(position, 0))];
    }
    const Image& imageById(int id) const
    {
        return d.images[static_cast<std::size_t>(d.getImagePosition(id))];
    }
    QColor pixel(int imageId, int x, int y) const
    {
        return imageById(imageId).pixmap.toImage().pixelColor(x, y);
    }
};

TEST_F(ImageImportFixture, IdsStartAtOneAndFollowTheLargest)
{
    EXPECT_EQ(d.getNextImageId(), 1);
    EXPECT_EQ(d.getNextImageGroupId(), 1);
    Image seventh;
    seventh.ImageId = 7;
    d.images.push_back(seventh);
    EXPECT_EQ(d.getNextImageId(), 8);

    // The first picture dropped into an empty scene gets id 1 and group 1.
    d.images.clear();
    d.imageDropped({pngFile("a.png", Qt::red, 4, 4)}, QPointF(10, 20), false);
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].ImageId, 1);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(d.imageGroups[0].GroupId, 1);
}

TEST_F(ImageImportFixture, OnePictureDroppedTwiceIsStoredOnce)
{
    const QString a = pngFile("a.png", Qt::red, 4, 6);
    d.imageDropped({a}, QPointF(10, 20), false);
    d.imageDropped({a}, QPointF(30, 40), false);
    ASSERT_EQ(d.images.size(), 1u);
    ASSERT_EQ(keyZero().figures.size(), 2u);
    const ImageGroup& first = groupOf(figureAt(0));
    const ImageGroup& second = groupOf(figureAt(1));
    EXPECT_NE(first.GroupId, second.GroupId);
    EXPECT_EQ(first.ImageIds, std::vector<int>{d.images[0].ImageId});
    EXPECT_EQ(second.ImageIds, std::vector<int>{d.images[0].ImageId});
    // The figure hangs the picture from the drop point, one bone pointing down, as long as the
    // picture is high.
    EXPECT_EQ(figureAt(1).location, QPointF(30, 40));
    EXPECT_DOUBLE_EQ(figureAt(1).segments[0].length, 6.0);
    EXPECT_DOUBLE_EQ(figureAt(1).segments[0].angle, M_PI / 2.0);
}

TEST_F(ImageImportFixture, ATallDroppedPictureFillsTheCanvasWhileADraggedOneKeepsItsSize)
{
    // The fake canvas is 1920 x 1080.
    const QString tall = pngFile("tall.png", Qt::blue, 10, 2000);
    d.imageDropped({tall}, QPointF(300, 200), false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    EXPECT_EQ(figureAt(0).location, QPointF(0, -540));
    EXPECT_DOUBLE_EQ(figureAt(0).segments[0].length, 1080.0);

    QImage picture(10, 2000, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    d.imageDragged(picture, QPointF(300, 200));
    ASSERT_EQ(keyZero().figures.size(), 2u);
    EXPECT_EQ(figureAt(1).location, QPointF(300, 200));
    EXPECT_DOUBLE_EQ(figureAt(1).segments[0].length, 2000.0);
}

TEST_F(ImageImportFixture, APictureAndAGifMakeOneFigureUnlessEachFileIsAsked)
{
    const QString a = pngFile("a.png", Qt::yellow, 8, 8);
    const QString b = copyAs("anim.gif", "b.gif");
    d.imageDropped({a, b}, QPointF(5, 5), false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    const ImageGroup& group = groupOf(figureAt(0));
    ASSERT_EQ(group.ImageIds.size(), 4u);
    // a first, then b's frames in order, composed as the GIF shows them.
    EXPECT_EQ(pixel(group.ImageIds[0], 1, 1), QColor(Qt::yellow));
    EXPECT_EQ(pixel(group.ImageIds[1], 1, 1), QColor(Qt::red));
    EXPECT_EQ(pixel(group.ImageIds[2], 5, 5), QColor(Qt::blue));
    EXPECT_EQ(pixel(group.ImageIds[3], 1, 1), QColor(Qt::green));
    EXPECT_EQ(pixel(group.ImageIds[3], 3, 3), QColor(Qt::red));
    EXPECT_EQ(pixel(group.ImageIds[3], 5, 5).alpha(), 0) << "frame 2 was restored to background";
    EXPECT_EQ(pixel(group.ImageIds[1], 6, 1).alpha(), 0) << "transparency kept";

    // With the modifier every picture is a figure of its own, all at the drop point.
    d.layers[0].frames[0] = Frame();
    d.imageDropped({a, b}, QPointF(5, 5), true);
    ASSERT_EQ(keyZero().figures.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(figureAt(i).location, QPointF(5, 5));
        EXPECT_EQ(groupOf(figureAt(i)).ImageIds.size(), 1u);
    }
    EXPECT_EQ(d.images.size(), 4u) << "the pictures of the first drop are shown again";
}

// An animation brings its frames whatever the case of its name: GIF always, WebP when it holds
// more than one frame (a still WebP is one picture, as PicturesComeUprightAndWhole shows).
TEST_F(ImageImportFixture, AnimationsBringTheirFramesInOrder)
{
    const struct
    {
        const char* fixture;
        const char* name;
        std::vector<QColor> colours; // at (1, 1) of each frame
    } cases[] = {
        {"anim.gif", "ANIM.GIF", {Qt::red, Qt::red, Qt::green}},
        {"anim.gif", "Walk.Gif", {Qt::red, Qt::red, Qt::green}},
        {"anim.webp", "anim.webp", {Qt::red, Qt::blue, Qt::green}},
        {"anim.webp", "RUN.WEBP", {Qt::red, Qt::blue, Qt::green}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        d.imageDropped({copyAs(c.fixture, c.name)}, QPointF(0, 0), false);
        ASSERT_EQ(keyZero().figures.size(), 1u);
        const ImageGroup& group = groupOf(figureAt(0));
        ASSERT_EQ(group.ImageIds.size(), c.colours.size());
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ(pixel(group.ImageIds[i], 1, 1), c.colours[i]) << "frame " << i + 1;
    }
    EXPECT_TRUE(messages.texts().empty());
}

// A frame that comes back (red, blue, green, blue, red) is stored once and listed at each of its
// places: a key shows the group's picture at its image index, so keys stepping through the group
// play the animation as it was drawn. A file dropped twice is still listed once.
TEST_F(ImageImportFixture, AFrameThatComesBackKeepsItsPlaces)
{
    const QString recur = copyAs("recur.gif", "recur.gif");
    const QString a = pngFile("a.png", Qt::yellow, 4, 4);
    d.imageDropped({a, a, recur}, QPointF(0, 0), false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    const ImageGroup& group = groupOf(figureAt(0));
    ASSERT_EQ(group.ImageIds.size(), 6u);
    EXPECT_EQ(d.images.size(), 4u);
    const std::vector<QColor> shown = {Qt::yellow, Qt::red, Qt::blue, Qt::green, Qt::blue, Qt::red};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(pixel(group.ImageIds[i], 2, 2), shown[i]) << "picture " << i;
    EXPECT_EQ(group.ImageIds[2], group.ImageIds[4]);
    EXPECT_EQ(group.ImageIds[1], group.ImageIds[5]);

    // Next Image on the key steps through the pictures in that order.
    d.activeLayer = 0;
    d.selectedFigures.assign(1, figureAt(0).id);
    d.selectedSegment = -1;
    d.selectedSegments.clear();
    d.selectedFrames.assign(1, 0);
    for (std::size_t step = 1; step < shown.size(); ++step) {
        d.nextImage(false);
        const Segment& segment = figureAt(0).segments[0];
        ASSERT_EQ(segment.imageIndex, int(step));
        EXPECT_EQ(pixel(group.getImageIdAtIndex(segment.imageIndex), 2, 2), shown[step])
            << "step " << step;
    }

    // The same through the file dialog of an image segment: the frames come in order.
    d.selectedFigures.assign(1, figureAt(0).id);
    d.selectedSegment = -1;
    messages.fileListAnswers.push_back({copyAs("anim.webp", "more.webp")});
    d.addImages(false);
    const ImageGroup& grown = groupOf(figureAt(0));
    ASSERT_EQ(grown.ImageIds.size(), 9u);
    EXPECT_EQ(pixel(grown.ImageIds[6], 1, 1), QColor(Qt::red));
    EXPECT_EQ(pixel(grown.ImageIds[7], 1, 1), QColor(Qt::blue));
    EXPECT_EQ(pixel(grown.ImageIds[8], 1, 1), QColor(Qt::green));
}

TEST_F(ImageImportFixture, GifFramesAreFoundByTheGifsContentInTheirOwnFolder)
{
    // walking.gif's frames must never be taken for walk.gif's, which shares the start of the name.
    d.imageDropped({copyAs("anim.gif", "walking.gif")}, QPointF(0, 0), false);
    d.imageDropped({copyAs("still.gif", "walk.gif")}, QPointF(0, 0), false);
    ASSERT_EQ(keyZero().figures.size(), 2u);
    EXPECT_EQ(groupOf(figureAt(0)).ImageIds.size(), 3u);
    EXPECT_EQ(groupOf(figureAt(1)).ImageIds.size(), 1u);

    // A GIF changed under the same name is not served its old frames.
    d.imageDropped({copyAs("anim.gif", "x.gif")}, QPointF(0, 0), false);
    d.imageDropped({copyAs("still.gif", "x.gif")}, QPointF(0, 0), false);
    ASSERT_EQ(keyZero().figures.size(), 4u);
    EXPECT_EQ(groupOf(figureAt(2)).ImageIds.size(), 3u);
    EXPECT_EQ(groupOf(figureAt(3)).ImageIds.size(), 1u);

    const QString frames =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames/";
    for (const Image& image : d.images)
        EXPECT_TRUE(image.ImagePath.startsWith(frames)) << image.ImagePath.toStdString();
    // Nothing is left in the cache folder itself, and no scratch folder stays behind.
    EXPECT_TRUE(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                    .entryList(QDir::Files)
                    .isEmpty());
    EXPECT_TRUE(QDir(frames).entryList({"extract-*"}, QDir::Dirs).isEmpty());
}

// A GIF whose frames the cache cannot take is named with that reason, not as a GIF that does not
// read: the person looks at the cache folder, not at a good file.
TEST_F(ImageImportFixture, AGifTheFrameCacheCannotTakeIsToldWhy)
{
    const QString root =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames";
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(root).absolutePath()));
    {
        QFile inTheWay(root);
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    d.imageDropped({copyAs("anim.gif", "walk.gif")}, QPointF(0, 0), false);
    QFile::remove(root);
    EXPECT_TRUE(keyZero().figures.empty());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("These files could not be added as pictures:\nwalk.gif: the frame "
                             "cache folder %1 could not be made.")
                  .arg(QDir::toNativeSeparators(root)));
}

TEST_F(ImageImportFixture, PicturesComeUprightAndWhole)
{
    struct Case
    {
        const char* file;
        QSize size;
        QPoint redAt;
        QPoint blueAt;
    };
    const Case cases[] = {
        // 16 x 8 stored, tagged to be turned a quarter clockwise: red (the left half) on top.
        {"exif_rotated.jpg", QSize(8, 16), QPoint(4, 2), QPoint(4, 13)},
        {"picture.webp", QSize(16, 8), QPoint(2, 4), QPoint(13, 4)},
        {"rgb16.png", QSize(4, 2), QPoint(1, 0), QPoint(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        d.images.clear();
        d.imageDropped({copyAs(c.file, c.file)}, QPointF(0, 0), true);
        ASSERT_EQ(d.images.size(), 1u);
        const QImage image = d.images[0].pixmap.toImage();
        EXPECT_EQ(image.size(), c.size);
        const QColor red = image.pixelColor(c.redAt);
        const QColor blue = image.pixelColor(c.blueAt);
        // JPEG is lossy: the channels are compared with a margin.
        EXPECT_GT(red.red(), 200);
        EXPECT_LT(red.blue(), 60);
        EXPECT_GT(blue.blue(), 200);
        EXPECT_LT(blue.red(), 60);
    }
    EXPECT_TRUE(messages.texts().empty());
}

// Two kinds of file Qt's own readers get wrong come in as the file says: a 16-bit RGB PNG with a
// transparent colour, and a 16-bit BMP whose 5- and 6-bit channels reach 255.
TEST_F(ImageImportFixture, SixteenBitPicturesComeInAsTheFileSays)
{
    const vktest::Rgb16 key{0x2000, 0x4000, 0x6000};
    // round(v / 257): 0x8000 -> 127.502 -> 128, 0x3000 -> 47.8 -> 48.
    const QByteArray png =
        vktest::sixteenBitRgbPng({{key, {0x8000, 0x3000, 0xFFFF}}, {{0, 0, 0}, key}}, true, key);
    // 0xF800 red, 0x07E0 green, 0x8410 (16, 32, 16) -> (132, 130, 132).
    const QByteArray bmp = vktest::sixteenBitBmp({{0xF800, 0x07E0}, {0x8410, 0xFFFF}}, 3, 40,
                                                 {0xF800, 0x07E0, 0x1F, 0});
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QRgb expected[2][2];
    };
    const Case cases[] = {
        {"keyed16.png",
         png,
         {{qRgba(0, 0, 0, 0), qRgb(128, 48, 255)}, {qRgb(0, 0, 0), qRgba(0, 0, 0, 0)}}},
        {"rgb565.bmp",
         bmp,
         {{qRgb(255, 0, 0), qRgb(0, 255, 0)}, {qRgb(132, 130, 132), qRgb(255, 255, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = vktest::testTempDir() + u'/' + QString::fromLatin1(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        d.images.clear();
        d.imageDropped({path}, QPointF(0, 0), true);
        ASSERT_EQ(d.images.size(), 1u);
        const QImage image = d.images[0].pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(2, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                const QRgb got = image.pixel(x, y);
                const QRgb want = c.expected[y][x];
                EXPECT_EQ(qAlpha(got), qAlpha(want)) << x << "," << y;
                if (qAlpha(want) > 0) {
                    EXPECT_EQ(got, want) << x << "," << y;
                }
            }
        }
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ImageImportFixture, DamagedOrOversizedPicturesAddNothingAndSaySo)
{
    const char* const files[] = {"anim_truncated.gif", "frameless.gif", "huge.gif", "huge.png"};
    for (const char* file : files) {
        for (const bool perFile : {false, true}) {
            SCOPED_TRACE(std::string(file) + (perFile ? " per file" : " one figure"));
            messages.clear();
            const int records = undoCount();
            d.imageDropped({copyAs(file, file)}, QPointF(0, 0), perFile);
            EXPECT_TRUE(keyZero().figures.empty());
            EXPECT_TRUE(d.images.empty());
            EXPECT_TRUE(d.imageGroups.empty());
            EXPECT_EQ(undoCount(), records) << "no empty step in the history";
            ASSERT_EQ(messages.texts().size(), 1u);
            EXPECT_TRUE(messages.texts()[0].contains(QString::fromLatin1(file)));
        }
    }
    // A cut-off GIF leaves no frames in the cache that a later drop could take for whole.
    const QString frames =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames/";
    EXPECT_TRUE(QDir(frames).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// An animation is a few bytes a frame in its file while each frame comes in as a whole picture:
// one whose frames would not fit is refused by name before its frames are decoded, also when an
// earlier extraction left that many frames in the cache, and nothing of it is added or kept.
TEST_F(ImageImportFixture, AnAnimationOfTooManyFramesAddsNothingAndSaysSo)
{
    const int tooMany = MediaExport::kMaxAnimationFrames + 1;
    const QString cacheRoot =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames/";
    const QString tooLarge = QStringLiteral("%1 frames of 1 x 1.").arg(tooMany);
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool cached; // the content's frame folder already holds that many frames
        QString reason;
    } cases[] = {
        {"many.gif", vktest::onePixelFramesGif(1, 1, tooMany), false,
         "The GIF is too large to read: " + tooLarge},
        {"many.webp", vktest::onePixelFramesWebP(1, 1, tooMany), false,
         "the animation is too large: " + tooLarge},
        {"cached.gif", vktest::onePixelFramesGif(1, 1, 2), true,
         "the animation is too large: " + tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        QDir(cacheRoot).removeRecursively();
        const QString path = vktest::testTempDir() + u'/' + QString::fromLatin1(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        QString planted;
        if (c.cached) {
            planted = cacheRoot +
                      QString::fromLatin1(
                          QCryptographicHash::hash(c.bytes, QCryptographicHash::Sha1).toHex());
            ASSERT_TRUE(QDir().mkpath(planted));
            const QByteArray pixel = vktest::solidPng(Qt::red, 1, 1);
            for (int n = 1; n <= tooMany; ++n) {
                QFile frame(planted + QStringLiteral("/f%1.png").arg(n, 5, 10, QLatin1Char('0')));
                ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
                frame.write(pixel);
            }
        }
        messages.clear();
        const int records = undoCount();
        d.imageDropped({path}, QPointF(0, 0), false);
        EXPECT_TRUE(keyZero().figures.empty());
        EXPECT_TRUE(d.images.empty());
        EXPECT_TRUE(d.imageGroups.empty());
        EXPECT_EQ(undoCount(), records) << "no empty step in the history";
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{
                      QStringLiteral("These files could not be added as pictures:\n%1: %2")
                          .arg(QString::fromLatin1(c.name), c.reason)});
        // Only a folder that was there before stays in the cache; no frames of the refused file.
        const QStringList folders = QDir(cacheRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(folders, c.cached ? QStringList{QFileInfo(planted).fileName()} : QStringList());
    }
}

// The frames of every animation one command brings are decoded together, so the limits hold for
// the command as a whole: two animations that each fit, but not together, bring the first one's
// frames, and the second is named. Their frames wait in the cache already, as an earlier import
// left them.
TEST_F(ImageImportFixture, AnimationsChosenTogetherShareOneLimit)
{
    const int half = MediaExport::kMaxAnimationFrames / 2 + 1;
    const QString cacheRoot =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames/";
    const QByteArray pixel = vktest::solidPng(Qt::red, 1, 1);
    QStringList chosen;
    for (const char* name : {"first.gif", "second.gif"}) {
        const QByteArray bytes = vktest::onePixelFramesGif(1, name[0] == 'f' ? 1 : 2, 2);
        const QString path = vktest::testTempDir() + u'/' + QString::fromLatin1(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        chosen << path;
        const QString frames =
            cacheRoot +
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        ASSERT_TRUE(QDir().mkpath(frames));
        for (int n = 1; n <= half; ++n) {
            QFile frame(frames + QStringLiteral("/f%1.png").arg(n, 5, 10, QLatin1Char('0')));
            ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
            frame.write(pixel);
        }
    }
    messages.fileListAnswers.push_back(chosen);
    d.importImages(false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    EXPECT_EQ(groupOf(figureAt(0)).ImageIds.size(), std::size_t(half)) << "the first one's frames";
    const std::vector<QString> texts = messages.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(),
              QStringLiteral("These files could not be added as pictures:\nsecond.gif: with the "
                             "animations before it, too many frames to add at once: %1 frames in "
                             "all.")
                  .arg(2 * half));
}

TEST_F(ImageImportFixture, ImportImagesPutsTheChosenPicturesAtTheTopCentre)
{
    messages.fileListAnswers.push_back(
        {pngFile("a.png", Qt::red, 4, 10), pngFile("b.png", Qt::blue, 4, 20)});
    d.importImages(false);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Add Images"));
    EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Image Files(*.png *.jpg *.webp *.gif)"));
    ASSERT_EQ(keyZero().figures.size(), 1u);
    EXPECT_EQ(figureAt(0).location, QPointF(0, -540));
    EXPECT_DOUBLE_EQ(figureAt(0).segments[0].length, 10.0) << "the first picture's height";
    EXPECT_EQ(groupOf(figureAt(0)).ImageIds.size(), 2u);
    EXPECT_EQ(d.lastBrowseFolder, QDir(vktest::testTempDir()).absolutePath());

    // Nothing chosen: the user is told, nothing changes.
    messages.clear();
    d.importImages(false);
    EXPECT_EQ(messages.texts().back(), QStringLiteral("No files chosen."));
    EXPECT_EQ(keyZero().figures.size(), 1u);
}

// Import Images on a locked layer, or between two keys, is refused before the files are asked
// for: the files picked could only have been turned away.
TEST_F(ImageImportFixture, ImportImagesOnALockedLayerOrBetweenKeysAsksForNoFiles)
{
    const QString file = pngFile("refused.png", Qt::red, 4, 4);
    d.layers[0].frames[12] = Frame();
    const auto fileQuestions = [this] {
        return std::count_if(messages.shown.begin(), messages.shown.end(), [](const auto& shown) {
            return shown.kind == RecordingUserMessages::Kind::FileQuestion;
        });
    };

    messages.fileListAnswers.push_back({file});
    d.layers[0].locked = true;
    QSignalSpy status(&d, &Director::transientStatusMessage);
    d.importImages(false);
    EXPECT_EQ(fileQuestions(), 0);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This layer is locked."));
    EXPECT_TRUE(keyZero().figures.empty());

    d.layers[0].locked = false;
    messages.clear();
    messages.fileListAnswers.push_back({file});
    setAdvanced(true);
    d.setPlayheadAt(6, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    d.importImages(false);
    EXPECT_EQ(fileQuestions(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
    EXPECT_TRUE(keyZero().figures.empty());
    EXPECT_TRUE(key(12).figures.empty());
    EXPECT_TRUE(d.images.empty());
}

TEST_F(ImageImportFixture, AddImagesTurnsASelectedBoneIntoAnImageSegment)
{
    Figure bone;
    bone.id = 5;
    Segment plain;
    plain.id = 1;
    bone.segments.push_back(plain);
    d.layers[0].frames[0].figures.push_back(bone);
    d.selectedFigures = {5};

    // Without a selected segment a figure whose first segment shows no picture is left alone.
    d.selectedSegment = -1;
    d.addImages(false);
    EXPECT_TRUE(messages.shown.empty()) << "no dialog opened";

    d.selectedSegment = 1;
    messages.fileListAnswers.push_back({pngFile("a.png", Qt::red, 4, 4)});
    const int records = undoCount();
    d.addImages(false);
    const Segment& segment = figureAt(0).segments[0];
    ASSERT_NE(segment.imageGroupId, -1);
    EXPECT_EQ(segment.imageIndex, 0);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(d.imageGroups[0].ImageIds.size(), 1u);
    EXPECT_EQ(undoCount(), records + 1);

    // Adding to the group it now shows: the same picture is not listed twice.
    messages.fileListAnswers.push_back(
        {pngFile("a.png", Qt::red, 4, 4), pngFile("b.png", Qt::green, 4, 4)});
    d.addImages(false);
    EXPECT_EQ(d.imageGroups[0].ImageIds.size(), 2u);

    Undo::instance().undoIt();
    Undo::instance().undoIt();
    EXPECT_EQ(figureAt(0).segments[0].imageGroupId, -1);
    EXPECT_TRUE(d.imageGroups.empty());
}

TEST_F(ImageImportFixture, UndoOfADropRestoresTheGroupListAndKeepsTheImages)
{
    d.imageDropped({pngFile("a.png", Qt::red, 4, 4)}, QPointF(0, 0), false);
    d.imageDropped({pngFile("b.png", Qt::blue, 4, 4)}, QPointF(0, 0), false);
    ASSERT_EQ(d.imageGroups.size(), 2u);
    Undo::instance().undoIt();
    EXPECT_EQ(keyZero().figures.size(), 1u);
    EXPECT_EQ(d.imageGroups.size(), 1u);
    Undo::instance().undoIt();
    EXPECT_TRUE(keyZero().figures.empty());
    EXPECT_TRUE(d.imageGroups.empty()) << "the scene had no group before the first drop";
    EXPECT_EQ(d.images.size(), 2u);
    Undo::instance().redo();
    EXPECT_EQ(d.imageGroups.size(), 1u);
}

} // namespace

namespace {

// The canvas as a drag from another program reaches it.
class PictureDropCanvas : public Viewer
{
public:
    using Viewer::dropEvent;
};

// Keys 0 and 12, the playhead on frame 6 between them: the canvas shows an in-between, which
// holds no figure of its own. A picture file or a picture dropped there is refused as the other
// edits there are, and nothing changes.
TEST_F(ImageImportFixture, PicturesDroppedBetweenKeysAreRefused)
{
    setAdvanced(true);
    d.layers[0].frames[12] = Frame();
    d.setPlayheadAt(6, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    const QString file = pngFile("between.png", Qt::red, 4, 4);
    PictureDropCanvas canvas;
    canvas.resize(400, 300);
    canvas.director = &d;
    const std::vector<std::function<void(QMimeData&)>> drags = {
        [&](QMimeData& data) { data.setUrls({QUrl::fromLocalFile(file)}); },
        [](QMimeData& data) {
            QImage picture(4, 4, QImage::Format_ARGB32);
            picture.fill(Qt::blue);
            data.setImageData(picture);
        },
    };
    for (std::size_t i = 0; i < drags.size(); ++i) {
        messages.clear();
        QMimeData data;
        drags[i](data);
        QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        canvas.dropEvent(&drop);
        ASSERT_EQ(messages.shown.size(), 1u) << i;
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame")) << i;
        EXPECT_TRUE(keyZero().figures.empty()) << i;
        EXPECT_TRUE(key(12).figures.empty()) << i;
        EXPECT_TRUE(d.images.empty()) << i;
        EXPECT_EQ(undoCount(), 0) << i;
    }
    canvas.director = nullptr;
}

// A picture dragged in from another program has no file. When the same picture later comes from
// a file, a drop that makes one figure of its files, and Add Images, give the stored picture that
// file's path; a drop that makes a figure of each file (Ctrl held) leaves it as it was.
TEST_F(ImageImportFixture, AFileOfAPictureDraggedInGivesItsPathOnlyWhereOneFigureIsMade)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    PictureDropCanvas canvas;
    canvas.resize(400, 300);
    canvas.director = &d;
    const auto drop = [&canvas](const std::function<void(QMimeData&)>& fill,
                                Qt::KeyboardModifiers modifiers) {
        QMimeData data;
        fill(data);
        QDropEvent event(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        canvas.dropEvent(&event);
    };
    const auto dragIn = [&] {
        d.images.clear();
        d.imageGroups.clear();
        d.layers[0].frames[0] = Frame();
        drop([&](QMimeData& data) { data.setImageData(picture); }, Qt::NoModifier);
        ASSERT_EQ(d.images.size(), 1u);
        ASSERT_TRUE(d.images[0].ImagePath.isEmpty());
    };
    dragIn();
    // The file holds exactly the stored picture's bytes: it is the same picture.
    const QString path = vktest::testTempDir() + QStringLiteral("/same.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(d.images[0].ImageData));
    }
    const auto dropFile = [&](Qt::KeyboardModifiers modifiers) {
        drop([&](QMimeData& data) { data.setUrls({QUrl::fromLocalFile(path)}); }, modifiers);
    };

    dropFile(Qt::ControlModifier);
    ASSERT_EQ(d.images.size(), 1u) << "the same picture is stored once";
    EXPECT_TRUE(d.images[0].ImagePath.isEmpty()) << "a figure for each file";

    dropFile(Qt::NoModifier);
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].ImagePath, path) << "one figure of the files";

    dragIn();
    d.selectedFigures = {keyZero().figures.front().id};
    d.selectedSegment = keyZero().figures.front().segments.front().id;
    messages.fileListAnswers.push_back({path});
    d.addImages(false);
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_EQ(d.images[0].ImagePath, path) << "Add Images";
    canvas.director = nullptr;
}

// Reading a drop's pictures and extracting an animation's frames can take seconds: it runs beside
// the window, whose event loop turns meanwhile, both for a drop and for Import Images and Add
// Images chosen from the menus; what comes in is the same.
TEST_F(ImageImportFixture, PicturesAreReadWhileTheWindowTurns)
{
    struct Row
    {
        const char* how;
        std::function<void(const QStringList&)> bring;
    };
    const std::vector<Row> rows = {
        {"drop", [this](const QStringList& files) { d.imageDropped(files, QPointF(0, 0), false); }},
        {"Import Images",
         [this](const QStringList& files) {
             messages.fileListAnswers.push_back(files);
             d.importImages(false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        const QStringList files = {pngFile("turn.png", Qt::blue, 4, 4),
                                   copyAs("anim.gif", "turn.gif")};
        bool bringing = false;
        bool turnedMeanwhile = false;
        QTimer::singleShot(0, [&] { turnedMeanwhile = bringing; });
        bringing = true;
        row.bring(files);
        bringing = false;
        QCoreApplication::processEvents();
        EXPECT_TRUE(turnedMeanwhile) << "the window waited for the pictures";
        ASSERT_EQ(keyZero().figures.size(), 1u);
        // The picture, then the GIF's three frames.
        EXPECT_EQ(groupOf(figureAt(0)).ImageIds.size(), 4u);
    }

    // Add Images on the picture figure: its group takes the new pictures.
    const int before = static_cast<int>(groupOf(figureAt(0)).ImageIds.size());
    d.selectedFigures = {figureAt(0).id};
    d.selectedSegment = -1;
    messages.fileListAnswers.push_back({pngFile("more.png", Qt::green, 4, 4)});
    bool adding = false;
    bool turnedMeanwhile = false;
    QTimer::singleShot(0, [&] { turnedMeanwhile = adding; });
    adding = true;
    d.addImages(false);
    adding = false;
    EXPECT_TRUE(turnedMeanwhile) << "the window waited for the pictures";
    EXPECT_EQ(static_cast<int>(groupOf(figureAt(0)).ImageIds.size()), before + 1);
}

// An animation of thousands of frames takes seconds to extract; the progress window shows after a
// second, and its Cancel ends the extraction then: nothing is placed and the frame cache keeps
// nothing of the file, whose frames were never all written.
TEST_F(ImageImportFixture, CancelStopsAnAnimationsFramesBeingExtracted)
{
    struct Row
    {
        const char* name;
        QByteArray bytes;
    };
    const int frames = 3000;
    const std::vector<Row> rows = {
        {"long.gif", vktest::onePixelFramesGif(1, 1, frames)},
        {"long.webp", vktest::onePixelFramesWebP(1, 1, frames)},
    };
    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/GifFrames/";
    ManualClock clock;
    int opened = 0;
    d.openImportProgress = [&](const QString&, bool, int) -> std::unique_ptr<ExportProgressLink> {
        ++opened;
        return std::make_unique<CancelledProgress>();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.bytes.isEmpty());
        const QString path = vktest::testTempDir() + u'/' + row.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(row.bytes, QCryptographicHash::Sha1).toHex());
        opened = 0;
        // A second passes while the frames are extracted.
        QTimer::singleShot(0, [&] { clock.advance(kWorkProgressDelayMs); });
        d.imageDropped({path}, QPointF(0, 0), false);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(keyZero().figures.empty());
        EXPECT_FALSE(QFileInfo::exists(cache + hash)) << "the frames were all extracted";
        EXPECT_TRUE(QDir(cache).entryList({"extract-*"}, QDir::Dirs).isEmpty());
        EXPECT_TRUE(messages.texts().empty());
    }
    d.openImportProgress = nullptr;
}

} // namespace
