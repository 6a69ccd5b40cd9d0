#pragma once

#include "brushes/stamp_brush_gpu.h"

#include <QHash>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class GradientData;
class QDataStream;
class QOpenGLTexture;

// Figures rendered with their effects, kept between paints in widget space. Oldest entries go
// first once either the entry count or the byte budget would be exceeded.
class FigureEffectCache
{
public:
    // Bytes an entry of that size counts: each side times the device pixel ratio, to the nearest
    // integer and at least 1, times 4 bytes per pixel.
    static qint64 entryBytes(const QSizeF& deviceIndependentSize, qreal devicePixelRatio);
    static qint64 entryBytes(const QPixmap& pixmap);

    // Evicts the oldest entries while the count has reached the limit or the new entry would
    // overrun the budget, then adds the entry unless it alone exceeds the budget. A key that is
    // already cached is replaced, so its bytes are never counted twice.
    void insert(const QString& key, const QPixmap& pixmap, qint64 bytes);
    void insert(const QString& key, const QPixmap& pixmap)
    {
        insert(key, pixmap, entryBytes(pixmap));
    }
    bool contains(const QString& key) const { return pixmaps.contains(key); }
    void clear();

    QHash<QString, QPixmap> pixmaps;
    QHash<QString, qint64> sizes;
    QStringList keyOrder; // oldest first
    int entryLimit = 192;
    qint64 bytesInUse = 0;
    qint64 byteBudget = 536870912; // 512 MiB

private:
    void remove(const QString& key);
};

// The GPU-side data of one stamped stroke as the stamp renderer last built it, with what it was
// built from, so an unchanged stroke only re-uploads its records. The figure id comes first: the
// cache is cleared per figure.
struct StampGlCacheEntry
{
    int figureId = -1;
    int instanceCount = 0;
    int legacyVertexCount = 0;
    quint64 placementCount = 0;
    quint64 anchorCount = 0;
    int leafCount = 1;
    bool gpuAnchorPath = false;
    int path = -1; // the renderer's path of the last build; -1 before the first
    double firstX = 0.0;
    double firstY = 0.0;
    quint64 contentSignature = 0;
    quint64 warpKey = 0;
    std::vector<float> instances;      // 12 floats per stamp
    std::vector<float> legacyVertices; // 8 floats per corner, 6 corners per stamp
    std::vector<float> anchors;        // 8 floats per anchor
    StampBrushParamsGpu gpuParams;
    bool gpuParamsValid = false;
    int brushIndex = -1;
};
using StampGlEntry = StampGlCacheEntry;

using StampGlCache = QHash<quint64, StampGlEntry>;
using StampTipTextureCache = QHash<int, std::shared_ptr<QOpenGLTexture>>;

// Removes every entry of that figure; the table is detached first when it is shared, so other
// holders keep their copy.
void removeStampGlEntriesOfFigure(StampGlCache& cache, int figureId);

// Destroys the tip's GL texture when it was created (the caller makes the context current), then
// forgets the tip. Nothing happens for a tip that is not cached.
void removeStampTipTexture(StampTipTextureCache& cache, int tipIndex);

// The part of an effect cache key that describes a paint: type, angle, direction preset, stop
// count, then each stop's position and colour (ARGB as a signed 32-bit value).
void streamGradientForCacheKey(QDataStream& stream, const GradientData& gradient);
