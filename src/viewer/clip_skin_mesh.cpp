#include "viewer/clip_skin_mesh.h"

#include "director/director.h"
#include "drawing/drawing_ink_placement.h"
#include "drawing/drawing_stroke_outlines.h"
#include "drawing/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "skin/skin_mesh_services.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/viewer.h"

#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct ClipSkinMeshCacheEntry
{
    quint64 key = 0;
    quint64 signature = 0;
    bool inUse = false;
    quint64 useStamp = 0;
    SkinMesh mesh;
};

struct ClipSkinMeshCache
{
    std::vector<ClipSkinMeshCacheEntry> entries;
    quint64 useClock = 0;
    quint64 buildClock = 0;
    int builds = 0;
};

ClipSkinMeshCache& clipSkinMeshCache()
{
    static ClipSkinMeshCache cache;
    if (cache.entries.capacity() < 24)
        cache.entries.reserve(24); // returned pointers stay valid while entries are reused
    return cache;
}

quint64 clipSkinFold(quint64 h, quint64 v)
{
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

quint64 clipSkinBits(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

quint64 clipSkinFoldPoint(quint64 h, const QPointF& p)
{
    return clipSkinFold(clipSkinFold(h, clipSkinBits(p.x())), clipSkinBits(p.y()));
}

// The picture an image segment of the clip shows at its stored index (clamped to the group).
QPixmap clipSkinPicture(const Director* d, const Segment& segment)
{
    if (!d)
        return QPixmap();
    const int group = d->getImageGroupPosition(segment.imageGroupId);
    if (group < 0 || group >= static_cast<int>(d->imageGroups.size()))
        return QPixmap();
    const std::vector<int>& ids = d->imageGroups[std::size_t(group)].ImageIds;
    if (ids.empty())
        return QPixmap();
    const int index = std::clamp(segment.imageIndex, 0, static_cast<int>(ids.size()) - 1);
    const int position = d->getImagePosition(ids[std::size_t(index)]);
    if (position < 0 || position >= static_cast<int>(d->images.size()))
        return QPixmap();
    return d->images[std::size_t(position)].pixmap;
}

void clipSkinAddPolygons(const QPainterPath& path, std::vector<std::vector<QPointF>>& contours)
{
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        if (polygon.size() <= 2)
            continue;
        contours.emplace_back(polygon.begin(), polygon.end());
    }
}

} // namespace

double clipSkinMeshCellSize(double meshEdge)
{
    return std::clamp(std::isfinite(meshEdge) ? meshEdge : 24.0, 4.0, 32.0);
}

const SkinMesh* getOrBuildSegmentSkinMesh(Viewer& viewer, Director* director,
                                          const Frame& clipFrame, quint64 key, double side,
                                          double meshEdge)
{
    Utilities& utilities = Utilities::instance();
    const double cell = clipSkinMeshCellSize(meshEdge);
    // 2. What the mesh depends on.
    quint64 h = 1469598103934665603ULL;
    h = clipSkinFold(clipSkinFold(clipSkinFold(h, clipSkinBits(side)), clipSkinBits(cell)), key);
    for (const Figure& figure : clipFrame.figures) {
        h = clipSkinFoldPoint(h, figure.location);
        h = clipSkinFold(h, clipSkinBits(figure.scale));
        for (const Segment& s : figure.segments) {
            if (s.imageGroupId != -1) {
                const RenderItem item = utilities.getRenderItem(figure, s);
                h = clipSkinFold(h, quint64(qint64(s.id)));
                h = clipSkinFold(h, quint64(clipSkinPicture(director, s).cacheKey()));
                h = clipSkinFoldPoint(clipSkinFoldPoint(h, s.imageStartPoint), s.imageEndPoint);
                h = clipSkinFold(h, clipSkinBits(s.thickness));
                h = clipSkinFold(h, quint64(s.flippedH) + 2 * quint64(s.flippedV));
                h = clipSkinFoldPoint(clipSkinFoldPoint(h, item.startPoint), item.endPoint);
            }
            if (!s.drawingStrokes.empty()) {
                h = clipSkinFold(h, quint64(qint64(s.id)));
                h = clipSkinFoldPoint(clipSkinFoldPoint(h, s.imageStartPoint), s.imageEndPoint);
                const std::vector<DrawingStroke> strokes(s.drawingStrokes.begin(),
                                                         s.drawingStrokes.end());
                h = clipSkinFold(h, drawingStrokeRestLocalMeshSignature(figure, strokes));
            }
        }
    }
    ClipSkinMeshCache& cache = clipSkinMeshCache();
    for (ClipSkinMeshCacheEntry& entry : cache.entries) {
        if (entry.inUse && entry.key == key && entry.signature == h) {
            entry.useStamp = ++cache.useClock;
            return entry.mesh.triangles.size() < 3 ? nullptr : &entry.mesh;
        }
    }
    // 4. A new entry remembers this content even when it yields nothing.
    ClipSkinMeshCacheEntry* entry = nullptr;
    if (cache.entries.size() >= 24) {
        entry = &*std::min_element(
            cache.entries.begin(), cache.entries.end(),
            [](const ClipSkinMeshCacheEntry& a, const ClipSkinMeshCacheEntry& b) {
                return a.useStamp < b.useStamp;
            });
    } else {
        cache.entries.emplace_back();
        entry = &cache.entries.back();
    }
    entry->key = key;
    entry->signature = h;
    entry->inUse = true;
    entry->useStamp = ++cache.useClock;
    entry->mesh = SkinMesh();
    std::vector<std::vector<QPointF>> contours;
    // 5. Picture outlines, placed on their segments.
    for (const Figure& figure : clipFrame.figures) {
        for (const Segment& s : figure.segments) {
            if (s.imageGroupId == -1 || utilities.shouldHideRubberSegment(figure, s))
                continue;
            const QPixmap picture = viewer.clipMeshImage(director, s);
            if (picture.isNull())
                continue;
            const RenderItem item = utilities.getRenderItem(figure, s);
            QTransform toClip;
            if (!segmentImageTransform(s, picture.width(), picture.height(), toClip,
                                       item.startPoint.x(), item.startPoint.y(), item.endPoint.x(),
                                       item.endPoint.y()))
                continue;
            QImage image = picture.toImage();
            if (image.format() != QImage::Format_ARGB32 &&
                image.format() != QImage::Format_ARGB32_Premultiplied)
                image = image.convertToFormat(QImage::Format_ARGB32);
            std::vector<std::uint8_t> alpha(std::size_t(image.width()) *
                                            std::size_t(image.height()));
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    alpha[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] =
                        std::uint8_t(qAlpha(line[x]));
            }
            std::vector<std::vector<QPointF>> outlines;
            if (!skinTraceAlphaOutline(alpha, image.width(), image.height(), outlines))
                continue;
            const bool mirrored = toClip.determinant() < 0.0;
            for (std::vector<QPointF>& outline : outlines) {
                for (QPointF& p : outline)
                    p = toClip.map(p);
                if (mirrored)
                    std::reverse(outline.begin(), outline.end());
                if (outline.size() > 2)
                    contours.push_back(std::move(outline));
            }
        }
    }
    // 6. Ink outlines of segments that keep their ink in local space.
    for (const Figure& figure : clipFrame.figures) {
        for (const Segment& s : figure.segments) {
            if (s.drawingStrokes.empty() || !segmentUsesLocalInk(s))
                continue;
            const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, s, &utilities);
            for (const DrawingStroke& stroke : s.drawingStrokes) {
                if (stroke.curves.empty())
                    continue;
                QPainterPath outline = buildDrawingOutlineFromStroke(figure, stroke, 0.0, nullptr,
                                                                     &s, DrawingInkSampleOptions());
                if (placement.active)
                    outline = mapDrawingInkPlacementPath(placement, outline, &s);
                clipSkinAddPolygons(outline, contours);
            }
        }
    }
    const double squareSide = std::max(1.0, side);
    if (!contours.empty() &&
        skinBuildContourMesh(contours, cell, -squareSide / 2.0, -squareSide / 2.0, squareSide,
                             squareSide, entry->mesh) &&
        entry->mesh.triangles.size() > 2) {
        entry->mesh.stamp = ++cache.buildClock;
        ++cache.builds;
        return &entry->mesh;
    }
    entry->mesh = SkinMesh();
    return nullptr;
}

int clipSkinMeshBuilds()
{
    return clipSkinMeshCache().builds;
}

int clipSkinMeshEntryCount()
{
    return static_cast<int>(clipSkinMeshCache().entries.size());
}
