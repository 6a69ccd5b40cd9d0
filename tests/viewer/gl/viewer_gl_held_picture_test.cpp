// A picture that keeps only its encoded file (as the parts of an imported layered file do) on the
// shown canvas: the paint does not wait for it to be decoded, and the canvas shows it by itself
// once it is.
#include "canvas_draw_fixture.h"

#include "geometry/utilities.h"
#include "model/image.h"

#include "common/test_support.h"

#include <QImage>

class HeldPictureOnCanvas : public CanvasDrawFixture
{};

TEST_F(HeldPictureOnCanvas, IsLeftOutUntilDecodedAndThenShownWithoutAnotherRequest)
{
    Utilities::instance().resetState();
    d.images.clear();
    d.imageGroups.clear();
    d.activeLayer = 0;
    d.currentFrame = 0;
    // A 1,000 x 1,000 red picture (large enough to be decoded in the background) hung from scene
    // point (0, 0) by the middle of its top edge: it covers scene x -500..500, y 0..1000, so
    // widget pixel (640, 450), scene (0, 19.2), lies inside it.
    QImage red(1000, 1000, QImage::Format_ARGB32);
    red.fill(Qt::red);
    d.imageDragged(red, QPointF(0, 0));
    ASSERT_EQ(d.images.size(), 1u);
    Image& stored = d.images.front();
    stored.deferDecodingToData(QSize(1000, 1000));
    ASSERT_FALSE(stored.pixmap.isDecoded());

    const QPoint inside(640, 450);
    ASSERT_TRUE(paint());
    EXPECT_NE(at(inside), QColor(Qt::red)) << "the paint decoded the picture itself";
    // No further request: word of the finished decode repaints the canvas.
    EXPECT_TRUE(QTest::qWaitFor([&] { return at(inside) == QColor(Qt::red); }, 20000))
        << "the decoded picture was never shown; last seen " << at(inside).name().toStdString();
    EXPECT_TRUE(stored.pixmap.isDecoded());
}

// The scene's background picture, held the same way, is not decoded by the paint either.
TEST_F(HeldPictureOnCanvas, ABackgroundPictureIsLeftOutUntilDecodedAndThenShown)
{
    Utilities::instance().resetState();
    d.images.clear();
    d.imageGroups.clear();
    d.activeLayer = 0;
    d.currentFrame = 0;
    QImage red(1000, 1000, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString path = vktest::testTempDir() + QStringLiteral("/held-background.png");
    ASSERT_TRUE(red.save(path));
    QString error;
    ASSERT_TRUE(d.addBackground(path, &error)) << error.toStdString();
    ASSERT_EQ(d.images.size(), 1u);
    Image& stored = d.images.front();
    stored.deferDecodingToData(QSize(1000, 1000));
    ASSERT_FALSE(stored.pixmap.isDecoded());

    // The background fills the scene, which covers the middle of the canvas.
    const QPoint middle(640, 400);
    ASSERT_TRUE(paint());
    EXPECT_NE(at(middle), QColor(Qt::red)) << "the paint decoded the background itself";
    EXPECT_TRUE(QTest::qWaitFor([&] { return at(middle) == QColor(Qt::red); }, 20000))
        << "the decoded background was never shown; last seen " << at(middle).name().toStdString();
    EXPECT_TRUE(stored.pixmap.isDecoded());
}
