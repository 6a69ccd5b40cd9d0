// The drawing side of the brush texture registry: stamp tips and tints. The generated textures
// and stamps are not made yet, so only registered tiles have pixels.
#include "textures/brush_textures.h"

#include <QHash>
#include <QPainter>

namespace {

bool isTileTextureIndexForPixels(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

// A tinted copy remembers the pixels it was made from: a project tile index can name other pixels
// once another project is opened.
struct StrokeTint
{
    qint64 sourceKey = 0;
    QPixmap tinted;
};

QHash<quint64, StrokeTint>& strokeTintCache()
{
    static QHash<quint64, StrokeTint> cache;
    return cache;
}

} // namespace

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
    const QPixmap source = pixmap(index);
    if (source.isNull())
        return QPixmap();
    auto& cache = strokeTintCache();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd() && it->sourceKey == source.cacheKey())
        return it->tinted;
    const QPixmap tinted = tintPixmapForStroke(source, colour);
    cache.insert(key, StrokeTint{source.cacheKey(), tinted});
    return tinted;
}

int BrushTextures::effectiveFillTextureColorMode(int index, bool tintWithFillColor)
{
    const int mode = fillTextureColorMode(index);
    return mode == 2 && tintWithFillColor ? 3 : mode;
}
