/*
 * Keeps the effect pixmap cache's containers and its byte total in step, drops GL entries by
 * figure or by tip, and writes gradients into cache keys. Insertion first removes a previous entry
 * under the same key, then evicts from the front of the order list. Both go through the same
 * removal, so the total follows the entries, while clearing resets everything at once.
 */
#include "viewer/viewer_caches.h"

#include "model/gradient.h"

#include <QDataStream>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>

qint64 FigureEffectCache::entryBytes(const QSizeF& deviceIndependentSize, qreal devicePixelRatio)
{
    const auto side = [devicePixelRatio](qreal length) {
        // A 100 by 50 pixmap at ratio 2 counts 200 * 100 * 4 = 80000 bytes.
        return std::max<qint64>(1, std::llround(length * devicePixelRatio));
    };
    return side(deviceIndependentSize.width()) * side(deviceIndependentSize.height()) * 4;
}

qint64 FigureEffectCache::entryBytes(const QPixmap& pixmap)
{
    return entryBytes(pixmap.deviceIndependentSize(), pixmap.devicePixelRatio());
}

void FigureEffectCache::remove(const QString& key)
{
    // A key without a recorded size subtracts 0.
    bytesInUse = std::max<qint64>(0, bytesInUse - sizes.value(key, 0));
    pixmaps.remove(key);
    sizes.remove(key);
    keyOrder.removeAll(key);
}

void FigureEffectCache::insert(const QString& key, const QPixmap& pixmap, qint64 bytes)
{
    if (pixmaps.contains(key))
        remove(key);
    while (!keyOrder.isEmpty() && (pixmaps.size() >= entryLimit || bytesInUse + bytes > byteBudget))
        remove(keyOrder.first());
    if (bytes > byteBudget)
        return;
    pixmaps.insert(key, pixmap);
    sizes.insert(key, bytes);
    keyOrder.append(key);
    bytesInUse += bytes;
}

void FigureEffectCache::clear()
{
    pixmaps.clear();
    sizes.clear();
    keyOrder.clear();
    bytesInUse = 0;
}

void removeStampGlEntriesOfFigure(StampGlCache& cache, int figureId)
{
    // erase() detaches a shared table before it removes anything.
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->figureId == figureId)
            it = cache.erase(it);
        else
            ++it;
    }
}

void removeStampTipTexture(StampTipTextureCache& cache, int tipIndex)
{
    const auto it = cache.constFind(tipIndex);
    if (it == cache.constEnd())
        return;
    // destroy() acts on the texture itself, so other holders of the shared pointer lose the GL
    // object too.
    if (*it && (*it)->isCreated())
        (*it)->destroy();
    cache.remove(tipIndex);
}

void streamGradientForCacheKey(QDataStream& stream, const GradientData& gradient)
{
    // The stop count goes ahead of the stops, so a reader of the bytes can tell where the list
    // ends.
    stream << qint32(gradient.type) << double(gradient.angle) << qint32(gradient.direction())
           << qint32(gradient.stops.size());
    for (const GradientStop& stop : gradient.stops)
        stream << double(stop.position) << qint32(stop.color.rgba());
}
