// Stills read as Import reads pictures: upright by their orientation tag, within Import's
// decoded-size limit (a header past it refused without decoding), files whose header tells no
// size read all the same, and a still that cannot be shown refused with its reason.
#include "stopmotion/still_image.h"

#include "common/test_support.h"
#include "still_picture_files.h"
#include "stopmotion/image_worker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

QString temporary(const QString& name)
{
    return QDir(vktest::testTempDir()).filePath(name);
}

struct StillCase
{
    const char* what;
    QString path;
    QSize shown;  // empty: refused
    QPoint redAt; // a pixel that is red upright (for the small pictures)
    // The header tells no size: the size comes from decoding the still, which is then known to
    // decode (or not) without a second decode. A size past the limit is refused by the header.
    bool sizeDecodes = false;
    const char* reasonHas = ""; // part of the reason a refused still is given
};

std::vector<StillCase> stillCases()
{
    const QString bmp = temporary("top_down.bmp");
    EXPECT_TRUE(stilltest::writeBytes(bmp, stilltest::topDownBmp()));
    const QString large = temporary("large.jpg");
    EXPECT_TRUE(stilltest::writeLargePhoto(large));
    const QString claiming = temporary("claiming.jpg");
    EXPECT_TRUE(stilltest::writeBytes(claiming, stilltest::jpegClaiming(60000, 60000)));
    const QString cut = temporary("cut.jpg");
    {
        QFile whole(vktest::fixturePath("images/exif_rotated.jpg"));
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        EXPECT_TRUE(stilltest::writeBytes(cut, bytes.left(bytes.size() - 40)));
    }
    return {
        // 16 x 8 stored, tagged to turn a quarter: 8 x 16 upright, red on top.
        {"a photo of a camera turned to portrait", vktest::fixturePath("images/exif_rotated.jpg"),
         QSize(8, 16), QPoint(4, 2)},
        {"a top-down BMP", bmp, QSize(4, 2), QPoint(1, 0), true},
        {"a photo of 36 megapixels", large, QSize(6000, 6000), QPoint(-1, -1)},
        {"a PNG announcing 65535 x 65535",
         vktest::fixturePath("images/huge.png"),
         QSize(),
         {},
         false,
         "65535 × 65535"},
        {"a JPEG of a few hundred bytes announcing 60000 x 60000",
         claiming,
         QSize(),
         {},
         false,
         "60000 × 60000"},
        {"a cut-off JPEG", cut, QSize(), {}, true},
        {"a missing file", temporary("gone.jpg"), QSize(), {}, true},
    };
}

TEST(StillImage, StillsShowAsImportShowsThemOrAreRefusedWithTheReason)
{
    for (const StillCase& c : stillCases()) {
        SCOPED_TRACE(c.what);
        QString sizeError;
        bool decoded = false;
        const QSize size = stillShownSize(c.path, &sizeError, &decoded);
        EXPECT_EQ(decoded, c.sizeDecodes);
        QString readError;
        const QImage image = readStill(c.path, &readError);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(size.isEmpty());
            EXPECT_FALSE(sizeError.isEmpty()) << "the reason is given";
            EXPECT_TRUE(sizeError.contains(QString::fromUtf8(c.reasonHas)))
                << sizeError.toStdString();
            EXPECT_TRUE(image.isNull());
            EXPECT_FALSE(readError.isEmpty());
            EXPECT_TRUE(readError.contains(QString::fromUtf8(c.reasonHas)))
                << readError.toStdString();
            continue;
        }
        EXPECT_EQ(size, c.shown);
        EXPECT_TRUE(sizeError.isEmpty()) << sizeError.toStdString();
        ASSERT_FALSE(image.isNull()) << readError.toStdString();
        EXPECT_EQ(image.size(), c.shown);
        if (c.redAt.x() >= 0) {
            const QColor red = image.pixelColor(c.redAt);
            EXPECT_GT(red.red(), 200);
            EXPECT_LT(red.blue(), 60);
        }
    }
}

// The capture decoders (the pool that brings captures into memory) read them the same way.
TEST(StillImage, TheCaptureDecodePoolShowsLargeTurnedAndTopDownStills)
{
    CaptureDecodePool pool;
    QSignalSpy ready(&pool, &CaptureDecodePool::imageReady);
    int index = 0;
    std::map<int, QSize> expected;
    for (const StillCase& c : stillCases()) {
        if (c.shown.isEmpty())
            continue;
        expected[index] = c.shown;
        pool.start(index++, {c.path});
    }
    for (int turn = 0; turn < 100 && ready.count() < index; ++turn)
        ready.wait(200);
    ASSERT_EQ(ready.count(), index);
    for (const QList<QVariant>& delivered : ready)
        EXPECT_EQ(delivered[2].value<QImage>().size(), expected.at(delivered[0].toInt()))
            << delivered[3].toString().toStdString();
}

} // namespace
