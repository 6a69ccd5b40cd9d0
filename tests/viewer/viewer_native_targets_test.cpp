// The bookkeeping around native GL drawing that needs no context: the rubber image texture cache,
// the view signature of the image mesh caches and the pixel ratio.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(ViewerNativeTargets, TheRubberImageTextureCacheKeepsTheLastFortyEight)
{
    Viewer viewer;
    for (quint64 key = 1; key <= 48; ++key) {
        viewer.rubberImageTextures.insert(key, Viewer::RubberImageTextureEntry());
        viewer.rubberImageTextureOrder.append(QString::number(key));
    }
    // Key 1 is used again: it moves to the back, and key 2 becomes the least recent.
    viewer.rubberImageTextureOrder.removeAll(QStringLiteral("1"));
    viewer.rubberImageTextureOrder.append(QStringLiteral("1"));
    viewer.rubberImageTextures.insert(49, Viewer::RubberImageTextureEntry());
    viewer.rubberImageTextureOrder.append(QStringLiteral("49"));
    viewer.trimRubberImageTextureCache();
    EXPECT_EQ(viewer.rubberImageTextures.size(), 48);
    EXPECT_EQ(viewer.rubberImageTextureOrder.size(), 48);
    EXPECT_TRUE(viewer.rubberImageTextures.contains(1));
    EXPECT_FALSE(viewer.rubberImageTextures.contains(2));
    EXPECT_TRUE(viewer.rubberImageTextures.contains(49));
}

TEST(ViewerNativeTargets, TheViewSignatureFollowsThePainterAndTheRatioFollowsQuality)
{
    Viewer viewer;
    QImage device(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    const quint64 plain = viewer.rubberImageViewSignature(painter);
    EXPECT_EQ(viewer.rubberImageViewSignature(painter), plain);
    painter.translate(1, 0);
    EXPECT_NE(viewer.rubberImageViewSignature(painter), plain);

    Director::instance().highQuality = false;
    EXPECT_EQ(viewer.interactiveDevicePixelRatio(), 1.0);
}
