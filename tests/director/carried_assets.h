#pragma once

// Stamps and tiles as a project carries them, for the tests of what happens to them when a scene,
// an item or an import brings them onto a machine that lacks them.

#include "director/core/director.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

namespace vktest {

// One tip of 8 by 8 pixels of `colour` (its alpha is the shape), packed as a project carries it.
inline QByteArray carriedStampBlob(QRgb colour)
{
    QImage tip(8, 8, QImage::Format_ARGB32);
    tip.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tip.save(&buffer, "PNG");
    return packEmbeddedStampAsset(8, {png});
}

inline ProjectEmbeddedStamp carriedStamp(const QString& id, int index, QRgb colour)
{
    ProjectEmbeddedStamp stamp;
    stamp.id = id;
    stamp.name = id;
    stamp.brushIndex = index;
    stamp.cellSize = 8;
    stamp.assetBlob = carriedStampBlob(colour);
    return stamp;
}

inline ProjectEmbeddedTexture carriedTile(const QString& id, int index, QRgb colour)
{
    ProjectEmbeddedTexture tile;
    tile.id = id;
    tile.name = id;
    tile.brushIndex = index;
    tile.width = 6;
    tile.height = 4;
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QBuffer buffer(&tile.pngData);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return tile;
}

// The middle pixel of a picture: the tip a stamp draws, or a tile.
inline QRgb centrePixel(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return image.pixel(image.width() / 2, image.height() / 2);
}
// A tip keeps only the shape of its picture, as alpha: the stroke gives the colour.
inline int stampTipAlpha(int index)
{
    return qAlpha(centrePixel(BrushTextures::stampTipPixmap(index)));
}
inline QRgb tilePixel(int index)
{
    return centrePixel(BrushTextures::pixmap(index));
}

// Stamps and tiles registered for the test go with it.
struct CarriedAssetReset
{
    CarriedAssetReset()
    {
        BrushTextures::clearProjectEmbeddedStamps();
        BrushTextures::clearProjectEmbeddedTiles();
    }
    ~CarriedAssetReset()
    {
        BrushTextures::clearProjectEmbeddedStamps();
        BrushTextures::clearProjectEmbeddedTiles();
        Director::instance().embeddedStamps.clear();
        Director::instance().embeddedTextures.clear();
    }
};

} // namespace vktest
