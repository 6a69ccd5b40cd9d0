#include "drawing/blob_contours.h"

#include "drawing/stroke_paint_edits.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/clipper_util.h"
#include "model/gradient.h"

#include <algorithm>

std::vector<BlobContourSet> blobContoursFromScribble(const std::vector<QPointF>& points,
                                                     const std::vector<double>* widthFactors,
                                                     double width, bool useWidthFactors,
                                                     double maxSimplifyTolerance)
{
    return ClipperUtil::blobContoursFromScribbleUsingClipper(points, widthFactors, width,
                                                             useWidthFactors, maxSimplifyTolerance);
}

DrawingStroke drawingStrokeFromBlobContourSet(const BlobContourSet& set,
                                              const DrawingStroke& templateStroke,
                                              const ClosedContourFitOptions& fitOptions)
{
    DrawingStroke result;
    if (set.outer.size() < 3)
        return result;
    DrawingStroke shaped = drawingStrokeFromClosedPolygonContour(set.outer, fitOptions);
    if (shaped.curves.empty())
        return shaped;
    result.curves = std::move(shaped.curves);
    result.filled = true;
    result.closed = true;

    const DrawingStroke& t = templateStroke;
    if (t.colorLink.linked) {
        result.color = GradientData::solid(t.color).primaryColor();
        result.colorLink = t.colorLink;
        result.hasColor = true;
    } else if (t.hasColor) {
        result.colorLink = ColorLink();
        result.color = t.color;
        result.hasColor = true;
    }
    if (t.hasBrush) {
        result.brush = t.brush;
        result.hasBrush = true;
    }
    if (t.hasThickness) {
        result.thickness = std::max(t.thickness, 0.0);
        result.hasThickness = true;
    }
    if (t.fillLink.linked)
        applyDrawingStrokeFillPaintLink(result, t.fillLink.swatchId, t.fillGradient);
    else if (t.hasFillGradient || t.filled)
        setDrawingStrokeFillGradient(result, t.fillGradient);
    if (t.hasFillTexture) {
        result.fillTexture = t.fillTexture;
        result.hasFillTexture = true;
    }
    if (t.hasFillPaintMode) {
        result.fillPaintMode = t.fillPaintMode;
        result.hasFillPaintMode = true;
    }
    result.joinStyle = t.joinStyle;

    ClosedContourFitOptions holeOptions;
    holeOptions.fitMode = 0;
    holeOptions.fitError = 1.0;
    holeOptions.simplifyTolerance = fitOptions.simplifyTolerance;
    for (const std::vector<QPointF>& hole : set.holes) {
        if (hole.size() < 3)
            continue;
        DrawingStroke holeStroke = drawingStrokeFromClosedPolygonContour(hole, holeOptions);
        if (!holeStroke.curves.empty())
            result.holeContours.push_back(std::move(holeStroke.curves));
    }
    return result;
}

std::vector<BlobContourSet> mergeBlobContourSets(std::vector<BlobContourSet> sets)
{
    if (sets.size() < 2)
        return sets;
    std::size_t largest = 0;
    double largestArea = ClipperUtil::absoluteArea(sets[0].outer);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const double area = ClipperUtil::absoluteArea(sets[i].outer);
        if (area > largestArea) {
            largestArea = area;
            largest = i;
        }
    }
    // A region is folded into the largest only when its whole outer ring lies inside the
    // largest's outer ring and outside its holes, so its ink is already covered there. A region
    // whose vertex mean merely falls inside (a piece standing in a hole, or one wrapping round a
    // concave edge) is separate ink and keeps its own outer ring.
    const BlobContourSet& big = sets[largest];
    const auto coveredByLargest = [&big](const BlobContourSet& s) {
        if (s.outer.size() < 3)
            return false;
        for (const QPointF& p : s.outer) {
            if (!ClipperUtil::pointInRing(p, big.outer))
                return false;
            for (const std::vector<QPointF>& hole : big.holes) {
                if (ClipperUtil::pointInRing(p, hole))
                    return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (i != largest && !coveredByLargest(sets[i]))
            return sets;
    }
    BlobContourSet merged = sets[largest];
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (i == largest)
            continue;
        merged.holes.insert(merged.holes.end(), sets[i].holes.begin(), sets[i].holes.end());
    }
    return {merged};
}
