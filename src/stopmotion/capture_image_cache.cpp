/*
 * Chooses which captures of a sequence stay decoded and which file of a capture is read. The
 * preferred variant sets the order of the two candidate paths, and loading and the reload check
 * both walk that same list, so they agree on which files count. The playhead index affects only
 * the set of indices to keep.
 */
#include "stopmotion/capture_image_cache.h"

#include "stopmotion/still_image.h"

#include <QFileInfo>

#include <algorithm>

bool isBareCaptureFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
           !fileName.contains(QLatin1Char('\\'));
}

CaptureImageCache::CaptureImageCache(CaptureStore* captureStore, QObject* parent)
    : QObject(parent), store(captureStore)
{}

void CaptureImageCache::setPreferLiveView(bool prefer)
{
    const CaptureStore::Variant wanted = prefer ? CaptureStore::LiveView : CaptureStore::Images;
    if (wanted == variant)
        return;
    variant = wanted;
    emit cacheUpdated();
}

QSet<int> CaptureImageCache::indicesToKeep(int count, bool playing) const
{
    QSet<int> keep;
    if (count <= 0)
        return keep;
    if (!playing && pinnedCount > 0) {
        // With 30 captures and pinnedCount 10 this adds 0 to 9 and the next loop 20 to 29; with 12
        // captures the two ranges overlap, which the set absorbs.
        for (int i = 0; i <= std::min(pinnedCount - 1, count - 1); ++i)
            keep.insert(i);
        for (int i = std::max(0, count - pinnedCount); i < count; ++i)
            keep.insert(i);
    }
    // The stored index is unchecked and may lie past the end; the early return above guarantees
    // the valid range std::clamp needs.
    const int p = std::clamp(playheadIndex, 0, count - 1);
    keep.insert(p);
    for (int i = 1; i <= neighbourRadius; ++i) {
        if (p + i < count)
            keep.insert(p + i);
        if (!playing && p - i >= 0)
            keep.insert(p - i);
    }
    return keep;
}

QStringList CaptureImageCache::candidatePaths(const QString& fileName) const
{
    if (!store || !isBareCaptureFileName(fileName))
        return {};
    const CaptureStore::Variant other =
        variant == CaptureStore::LiveView ? CaptureStore::Images : CaptureStore::LiveView;
    return {store->pathFor(fileName, variant), store->pathFor(fileName, other)};
}

QPixmap CaptureImageCache::loadPixmapFor(const QString& fileName, QString* loadedPath) const
{
    if (loadedPath)
        loadedPath->clear();
    for (const QString& path : candidatePaths(fileName)) {
        if (!QFileInfo::exists(path))
            continue;
        const QImage image = readStill(path);
        if (image.isNull())
            continue;
        if (loadedPath)
            *loadedPath = path;
        return QPixmap::fromImage(image);
    }
    return QPixmap();
}

// Tests existence only, so true does not promise a picture: loadPixmapFor() still returns a null
// pixmap when no existing candidate decodes.
bool CaptureImageCache::canReload(const QString& fileName) const
{
    const QStringList paths = candidatePaths(fileName);
    return std::any_of(paths.cbegin(), paths.cend(),
                       [](const QString& path) { return QFileInfo::exists(path); });
}

void CaptureImageCache::invalidateFrom(int)
{
    emit cacheUpdated();
}

void CaptureImageCache::clear()
{
    playheadIndex = 0;
    emit cacheUpdated();
}
