/*
 * Converts a frame thumbnail to base64 text and back, and checks that the text has no line breaks.
 * Decoding writes into a pixmap the caller passes in, and input that yields no image leaves that
 * pixmap null.
 */
#include "model/frame_thumbnail.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(FrameThumbnail, TextFormRoundTrips)
{
    EXPECT_TRUE(frameThumbnailToBase64(QPixmap()).isEmpty());
    // The pixmap starts with a size, so a null result shows that the old image was dropped and not
    // merely left unset.
    QPixmap pixmap(QSize(5, 5));
    setFrameThumbnailFromBase64(pixmap, QByteArray());
    EXPECT_TRUE(pixmap.isNull());
    pixmap = QPixmap(QSize(5, 5));
    setFrameThumbnailFromBase64(pixmap, "bm90IGFuIGltYWdl");
    EXPECT_TRUE(pixmap.isNull());

    QImage one(1, 1, QImage::Format_ARGB32);
    one.setPixel(0, 0, qRgba(12, 34, 56, 255));
    const QByteArray text = frameThumbnailToBase64(QPixmap::fromImage(one));
    EXPECT_FALSE(text.contains('\n'));
    QPixmap decoded;
    setFrameThumbnailFromBase64(decoded, text);
    ASSERT_EQ(decoded.size(), QSize(1, 1));
    EXPECT_EQ(decoded.toImage().pixel(0, 0), qRgba(12, 34, 56, 255));

    // Line breaks inside the text are skipped; the size is kept as rendered.
    QImage wide(40, 3, QImage::Format_ARGB32);
    wide.fill(qRgba(1, 2, 3, 255));
    QByteArray broken = frameThumbnailToBase64(QPixmap::fromImage(wide));
    broken.insert(10, "\n");
    setFrameThumbnailFromBase64(decoded, broken);
    EXPECT_EQ(decoded.size(), QSize(40, 3));

    // A truncated PNG is not a thumbnail.
    setFrameThumbnailFromBase64(decoded, text.left(text.size() / 2));
    // The pixmap still held the 40 by 3 image before this call, so a failed decode must clear it
    // too.
    EXPECT_TRUE(decoded.isNull());
}
