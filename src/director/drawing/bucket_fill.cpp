// The bucket click: the region around the click point, found among the outlines of the key frame
// (or, when those cannot be outlined, in a raster mask of the layer), becomes a new filled figure,
// or the fill already under the click is recoloured.
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/bucket_raster_search.h"
#include "geometry/bucket_regions.h"
#include "geometry/utilities.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool pointInRingByCrossing(const std::vector<QPointF>& ring, const QPointF& p)
{
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double x1 = ring[j].x(), y1 = ring[j].y();
        const double x2 = ring[i].x(), y2 = ring[i].y();
        if ((y1 > p.y()) != (y2 > p.y()) &&
            p.x() < x2 + (p.y() - y2) * (x1 - x2) / (y1 - y2 + 1e-12))
            inside = !inside;
    }
    return inside;
}

bool rectContainsInclusive(const QRectF& r, const QPointF& p)
{
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

// The point lies in the region's outer ring and in none of its holes (rings of three points or
// more; a ring whose box misses the point is not tested).
bool regionHoldsPoint(const BlobContourSet& region, const QPointF& point)
{
    if (region.outer.size() < 3)
        return false;
    if (!rectContainsInclusive(pointsBoundingRect(region.outer), point) ||
        !pointInRingByCrossing(region.outer, point))
        return false;
    for (const std::vector<QPointF>& hole : region.holes) {
        if (hole.size() < 3 || !rectContainsInclusive(pointsBoundingRect(hole), point))
            continue;
        if (pointInRingByCrossing(hole, point))
            return false;
    }
    return true;
}

// The search of a click, settled in a square around it.
struct AroundClickSearch
{
    bool settled = false;
    bool rasterNeeded = false;
    std::optional<BlobContourSet> region;
    std::vector<int> figureIds;
};

// The ids of the figures that the first barrier pass over the whole search rectangle would list,
// up to and including the first that holds line content (all that the placement of a new fill
// reads). Figures that gave barriers around the click give barriers there too; the others are
// outlined one by one until that figure is found.
std::vector<int> wholeSearchFigureIds(Director& d, const Frame& key, int editFrame,
                                      const QRectF& searchRect, const std::vector<int>& nearIds)
{
    std::vector<int> ids;
    for (const Figure& figure : key.figures) {
        bool grew = std::find(nearIds.begin(), nearIds.end(), figure.id) != nearIds.end();
        if (!grew) {
            QPainterPath outlines;
            outlines.setFillRule(Qt::WindingFill);
            const int before = outlines.elementCount();
            std::vector<BlobContourSet> chains;
            d.gatherFigureBarrierOutlines(figure, editFrame, outlines, nullptr, nullptr, &chains,
                                          d.bucketHairlines, &searchRect, nullptr, false);
            grew = outlines.elementCount() > before || !chains.empty();
        }
        if (!grew)
            continue;
        ids.push_back(figure.id);
        if (!bucketFigureIsFillOnly(figure))
            break;
    }
    return ids;
}

// The key as the canvas shows it at the frame: a clip or picture sequence that plays on (its key
// stores no frame of its own) shows the frame the layer's earlier keys walk it to, not its first.
// Empty when the key already shows what it stores.
std::optional<Frame> bucketKeyAsShown(Director& d, const Frame& key, int frame)
{
    int base = 0;
    int offset = 0;
    int motionFrame = -1;
    if (!d.motionPaintQuery(d.activeLayer, frame, base, offset, motionFrame))
        return std::nullopt;
    std::optional<Frame> shown;
    for (const Figure& figure : key.figures) {
        for (std::size_t s = 0; s < figure.segments.size(); ++s) {
            const Segment& segment = figure.segments[s];
            const bool clip = segment.segGroupId != -1 && segment.segGroupFrame < 0;
            const bool picture =
                segment.segGroupId == -1 && segment.imageGroupId != -1 && segment.imageIndex < 0;
            if (!clip && !picture)
                continue;
            const int index = clip ? d.getGroupFrameIndex(base, offset, d.activeLayer, figure.id,
                                                          segment.id, motionFrame)
                                   : d.getImageIndex(base, offset, d.activeLayer, figure.id,
                                                     segment.id, motionFrame);
            if (index <= 0)
                continue;
            if (!shown)
                shown = key;
            Segment& target = shown->findFigureMutable(figure.id)->segments[s];
            if (clip)
                target.segGroupFrame = index;
            else
                target.imageIndex = index;
        }
    }
    return shown;
}

// Most clicks fill a small region, and a key may hold thousands of strokes. The click is first
// searched in growing squares around it, with only the strokes that can reach each square (their
// grown boxes, the test the first barrier pass makes against the whole rectangle, widened by the
// bridging gap and a margin). When no region around the point comes near the square's sides, the
// region around the point is bounded by barriers inside the square, and it is the one the search
// of the whole rectangle picks; otherwise the next square, and after the last the whole search.
AroundClickSearch searchAroundClick(Director& d, const Frame& key, int editFrame,
                                    const QPointF& point, const QRectF& searchRect,
                                    std::vector<Director::BucketInkOpenEndpoint>* ends)
{
    AroundClickSearch out;
    // Wobbling ink strays from the boxes of its spans.
    for (const Figure& figure : key.figures)
        if (figure.wobble)
            return out;
    const double gap = d.bucketGapSize > 0.0 ? d.bucketGapSize : 0.0;
    const double reach = 32.0 + gap;
    // Every stroke met around the click is met by the whole search too.
    const QRectF inner = searchRect.adjusted(reach + 1.0, reach + 1.0, -reach - 1.0, -reach - 1.0);
    for (const double half : {48.0, 192.0, 768.0}) {
        const QRectF square(point.x() - half, point.y() - half, 2.0 * half, 2.0 * half);
        if (!inner.contains(square))
            break;
        const QRectF near = square.adjusted(-reach, -reach, reach, reach);
        QPainterPath barriers;
        std::vector<BlobContourSet> chains;
        std::vector<int> ids;
        if (d.gatherVectorBucketBarriers(key, editFrame, barriers, ends, &chains, &ids, &near,
                                         nullptr)) {
            // Content that cannot be outlined sends the click to the raster search, wherever it is.
            out.settled = true;
            out.rasterNeeded = true;
            return out;
        }
        std::vector<BlobContourSet> regions = ClipperUtil::regionsInRectMinusBarriers(
            square, bridgedBucketBarriers(barriers, ends, gap), 1.0);
        for (BlobContourSet& chain : chains)
            if (chain.outer.size() > 2)
                regions.push_back(std::move(chain));
        const QRectF clear = square.adjusted(1.0, 1.0, -1.0, -1.0);
        bool settled = true;
        const BlobContourSet* best = nullptr;
        double bestArea = 0.0;
        for (const BlobContourSet& region : regions) {
            if (!regionHoldsPoint(region, point))
                continue;
            if (!clear.contains(pointsBoundingRect(region.outer))) {
                settled = false;
                break;
            }
            const double area = std::abs(polygonSignedArea(region.outer));
            if (!best || area < bestArea) {
                best = &region;
                bestArea = area;
            }
        }
        if (!settled)
            continue;
        out.settled = true;
        if (best)
            out.region = *best;
        out.figureIds = wholeSearchFigureIds(d, key, editFrame, searchRect, ids);
        return out;
    }
    return out;
}

} // namespace

std::optional<BlobContourSet>
findBucketRegion(const QPainterPath& barriers,
                 const std::vector<Director::BucketInkOpenEndpoint>* openEnds, double gapSize,
                 const QRectF& clickRect, QRectF& searchRect,
                 std::vector<BlobContourSet>& closedChainRegions, const QPointF& point,
                 std::vector<BlobContourSet>& regions)
{
    const QPainterPath path = bridgedBucketBarriers(barriers, openEnds, gapSize);
    const QRectF controls = path.controlPointRect();
    if (controls.width() > 0.0 && controls.height() > 0.0)
        searchRect = searchRect.united(controls);
    searchRect = searchRect.united(clickRect);
    searchRect.adjust(-8.0, -8.0, 8.0, 8.0);

    regions = ClipperUtil::regionsInRectMinusBarriers(searchRect, path, 1.0);
    for (BlobContourSet& chain : closedChainRegions)
        if (chain.outer.size() > 2)
            regions.push_back(std::move(chain));
    closedChainRegions.clear();

    const double left = searchRect.left(), right = searchRect.right();
    const double top = searchRect.top(), bottom = searchRect.bottom();
    const BlobContourSet* best = nullptr;
    double bestArea = 0.0;
    for (const BlobContourSet& region : regions) {
        if (!regionHoldsPoint(region, point))
            continue;
        const bool touchesEdge =
            std::any_of(region.outer.begin(), region.outer.end(), [&](const QPointF& q) {
                return std::abs(q.x() - left) < 0.5 || std::abs(q.x() - right) < 0.5 ||
                       std::abs(q.y() - top) < 0.5 || std::abs(q.y() - bottom) < 0.5;
            });
        if (touchesEdge)
            continue;
        const double area = std::abs(polygonSignedArea(region.outer));
        if (!best || area < bestArea) {
            best = &region;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

QPainterPath bridgedBucketBarriers(const QPainterPath& barriers,
                                   const std::vector<Director::BucketInkOpenEndpoint>* openEnds,
                                   double gapSize)
{
    QPainterPath path = barriers;
    if (gapSize > 0.0 && openEnds && openEnds->size() >= 2) {
        // Every pair of ends at most gapSize apart gets a bridge. Thousands of ends make millions
        // of pairs, so the ends are swept in x order and only pairs within gapSize in x are
        // measured; each bridge still runs from the earlier end of the list to the later.
        const auto& ends = *openEnds;
        std::vector<std::size_t> byX(ends.size());
        for (std::size_t i = 0; i < byX.size(); ++i)
            byX[i] = i;
        std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
            return ends[a].point.x() < ends[b].point.x();
        });
        for (std::size_t a = 0; a < byX.size(); ++a) {
            for (std::size_t b = a + 1; b < byX.size(); ++b) {
                const QPointF d = ends[byX[b]].point - ends[byX[a]].point;
                if (d.x() > gapSize)
                    break;
                if (d.x() * d.x() + d.y() * d.y() > gapSize * gapSize)
                    continue;
                const std::size_t i = std::min(byX[a], byX[b]);
                const std::size_t j = std::max(byX[a], byX[b]);
                QPainterPath line(ends[i].point);
                line.lineTo(ends[j].point);
                QPainterPathStroker stroker;
                stroker.setWidth(std::max(ends[i].halfWidth + ends[j].halfWidth, 0.2));
                stroker.setCapStyle(Qt::RoundCap);
                stroker.setJoinStyle(Qt::RoundJoin);
                path.addPath(stroker.createStroke(line));
            }
        }
    }
    return path;
}

std::vector<QPointF> maskContourToScene(const std::vector<QPoint>& contour, int width, int height)
{
    std::vector<QPointF> out;
    out.reserve(contour.size());
    for (const QPoint& p : contour) {
        double x = p.x() - width / 2.0;
        double y = p.y() - height / 2.0;
        if (p.x() == width - 1)
            x += 1.0;
        if (p.y() == height - 1)
            y += 1.0;
        out.emplace_back(x, y);
    }
    return out;
}

bool simplifyBucketContour(std::vector<QPointF>& contour, const Utilities* utilities)
{
    if (!utilities)
        return contour.size() > 2;
    contour = utilities->simplifyClosedContour(contour, 1.0);
    if (contour.size() < 3)
        return false;
    const std::size_t n = contour.size();
    if (n <= 1500)
        return true;
    const std::size_t step = std::max<std::size_t>(1, n / 1500);
    std::vector<QPointF> thinned;
    for (std::size_t i = 0; i < n; i += step)
        thinned.push_back(contour[i]);
    contour = std::move(thinned);
    return contour.size() > 2;
}

bool Director::bucketFillAt(const QPointF& point)
{
    if (!viewer || viewer->sceneWidth() < 1 || viewer->sceneHeight() < 1)
        return false;
    const int width = viewer->sceneWidth();
    const int height = viewer->sceneHeight();
    const BucketExistingFillHit hit = findExistingFillHitAt(point);
    const auto recolourOrGiveUp = [&]() { return hit.isValid() && recolorExistingFillHit(hit); };
    const int editFrame = emitterEditFrame();

    const Frame* stored = currentKeyframeFrame();
    const std::optional<Frame> shown =
        stored ? bucketKeyAsShown(*this, *stored, editFrame) : std::nullopt;
    const Frame* key = shown ? &*shown : stored;
    if (key) {
        const QRectF scene(-width / 2.0, -height / 2.0, width, height);
        const QRectF click(point.x(), point.y(), 1.0, 1.0);
        const double m = std::max(400.0, 0.25 * std::max(width, height));
        const QRectF initial = scene.united(click).adjusted(-m, -m, m, m);
        QRectF search = initial;

        QPainterPath barriers;
        std::vector<BucketInkOpenEndpoint> ends;
        std::vector<BlobContourSet> chains;
        std::vector<int> figureIds;
        bool skipped = false;
        std::vector<BucketInkOpenEndpoint>* endsOut = bucketGapSize > 0.0 ? &ends : nullptr;
        AroundClickSearch around =
            searchAroundClick(*this, *key, editFrame, point, initial, endsOut);
        bool rasterNeeded = around.rasterNeeded;
        std::optional<BlobContourSet> region = std::move(around.region);
        std::vector<BlobContourSet> regions;
        if (around.settled)
            figureIds = std::move(around.figureIds);
        else
            rasterNeeded = gatherVectorBucketBarriers(*key, editFrame, barriers, endsOut, &chains,
                                                      &figureIds, &initial, &skipped);
        if (!around.settled && !rasterNeeded) {
            region = findBucketRegion(barriers, endsOut, bucketGapSize, click, search, chains,
                                      point, regions);
            if (!region && skipped) {
                rasterNeeded = gatherVectorBucketBarriers(*key, editFrame, barriers, endsOut,
                                                          &chains, &figureIds, nullptr, nullptr);
                if (!rasterNeeded) {
                    search = initial;
                    region = findBucketRegion(barriers, endsOut, bucketGapSize, click, search,
                                              chains, point, regions);
                }
            }
        }
        if (!rasterNeeded) {
            if (!region)
                return recolourOrGiveUp();
            if (hit.isValid()) {
                double regionArea = std::abs(polygonSignedArea(region->outer));
                for (const std::vector<QPointF>& hole : region->holes)
                    regionArea -= std::abs(polygonSignedArea(hole));
                const double fillArea = existingFillHitArea(hit);
                if (!(fillArea > 0.0) || regionArea > 0.49 * fillArea)
                    return recolorExistingFillHit(hit);
            }
            std::vector<std::vector<QPointF>> contours{region->outer};
            if (bucketHoles)
                for (const std::vector<QPointF>& hole : region->holes)
                    contours.push_back(hole);
            return addFilledFigureFromContours(contours, hit.figureId, &figureIds) != -1;
        }
    }

    // The raster search: the layer drawn as a mask and flood-filled from the clicked pixel.
    const QRectF bounds = hit.isValid() ? existingFillHitBounds(hit) : QRectF();
    // Renderers may draw the mask differently while this is set.
    bucketMaskPass = true;
    const QImage mask = viewer->bucketMaskImage(editFrame, activeLayer);
    bucketMaskPass = false;
    if (mask.isNull() || !utilities)
        return recolourOrGiveUp();
    const QPoint seed(int(std::lround(0.5 * width + point.x())),
                      int(std::lround(0.5 * height + point.y())));
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= width || seed.y() >= height)
        return recolourOrGiveUp();
    // The flood, the grown outline and the holes on one byte plane within the region's bounds:
    // the same results as the image steps of Utilities, well inside a frame on a full-HD layer.
    BucketRasterSearch search;
    if (!search.flood(mask, seed))
        return recolourOrGiveUp();
    const std::vector<QPoint> contour = search.outerContour(2);
    if (contour.size() < 3)
        return recolourOrGiveUp();
    std::vector<QPointF> outer = maskContourToScene(contour, width, height);
    if (!simplifyBucketContour(outer, utilities))
        return recolourOrGiveUp();
    if (hit.isValid()) {
        const QRectF box = pointsBoundingRect(outer);
        const bool smaller = bounds.width() > 0.0 && bounds.height() > 0.0 &&
                             box.width() <= 0.7 * bounds.width() &&
                             box.height() <= 0.7 * bounds.height();
        if (!smaller)
            return recolorExistingFillHit(hit);
    }
    std::vector<std::vector<QPointF>> contours{outer};
    if (bucketHoles) {
        for (const std::vector<QPoint>& hole : search.holeContours(contour)) {
            std::vector<QPointF> ring = maskContourToScene(hole, width, height);
            if (simplifyBucketContour(ring, utilities))
                contours.push_back(std::move(ring));
        }
    }
    // A region that leaked to the canvas edge is the space around the drawing.
    if (search.touchesBoundary())
        return recolourOrGiveUp();
    return addFilledFigureFromContours(contours, hit.figureId, nullptr) != -1;
}
