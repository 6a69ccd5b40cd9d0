// The drawing side of the brush texture registry: pixels, stamp tips, tints and fill colour
// modes. The registry holds no pictures yet, so the lookups by index answer "nothing" until the
// generated textures and the packs arrive.
#include "textures/brush_textures.h"

#include <QHash>
#include <QPainter>

namespace {

bool isTileTextureIndexForPixels(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

QHash<quint64, QPixmap>& strokeTintCache()
{
    static QHash<quint64, QPixmap> cache;
    return cache;
}

} // namespace

// Pending: the generated textures and the shipped, user and project tiles.
QPixmap BrushTextures::pixmap(int /*index*/)
{
    return QPixmap();
}

// Pending: the generated stamps and the stamp registries.
QPixmap BrushTextures::stampTipPixmap(int /*index*/)
{
    return QPixmap();
}

// Pending: stamps with shape variants come with the stamp registries.
int BrushTextures::stampShapeVariantCount(int /*index*/)
{
    return 1;
}

int BrushTextures::stampGlTipIndex(int index)
{
    return index == 105 ? 100 : index;
}

int BrushTextures::tileRepeatDenominator(int index)
{
    if (index < 5000 || !isTileTextureIndexForPixels(index))
        return 128;
    const QPixmap tile = pixmap(index);
    return tile.isNull() ? 128 : std::max(tile.width(), tile.height());
}

double BrushTextures::defaultTileWorldScale(int index)
{
    return double(tileRepeatDenominator(index));
}

QPixmap BrushTextures::tintPixmapForStroke(const QPixmap& source, const QColor& colour)
{
    if (source.isNull())
        return QPixmap();
    QPixmap tinted(source.size());
    tinted.setDevicePixelRatio(source.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    painter.end();
    return tinted;
}

QPixmap BrushTextures::tintedForStroke(int index, const QColor& colour)
{
    if (!((index >= 1 && index <= 49) || isTileTextureIndexForPixels(index)))
        return QPixmap();
    const quint64 key = (quint64(quint32(index)) << 32) | quint64(quint32(colour.rgba()));
    auto& cache = strokeTintCache();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QPixmap source = pixmap(index);
    if (source.isNull())
        return QPixmap();
    const QPixmap tinted = tintPixmapForStroke(source, colour);
    cache.insert(key, tinted);
    return tinted;
}

// Pending: the preserve-colour flags of the tile tables; no tile is registered, so every tile
// kind reads as "opaque tint".
int BrushTextures::fillTextureColorMode(int index)
{
    if (index < 5000)
        return 0;
    if (isUserTile(index) || isProjectEmbeddedTile(index) || isBundledFillTexture(index))
        return 1;
    return 0;
}

int BrushTextures::effectiveFillTextureColorMode(int index, bool tintWithFillColor)
{
    const int mode = fillTextureColorMode(index);
    return mode == 2 && tintWithFillColor ? 3 : mode;
}
