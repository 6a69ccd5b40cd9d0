/*
 * Turns drawn points into filled regions, converts regions to and from filled drawing strokes, and
 * merges or repairs such fills. The form shared by all steps is a set of one outer ring with its
 * holes: builders make it from points and widths or from a stored fill, and it becomes a stroke
 * again by fitting curves and copying a template's paint. New regions absorb overlapping fills of
 * the same paint. After sculpting, tangled fills go from stroke to rings to regions and back.
 * Those last two passes change the segment's stroke list in place.
 */
#include "drawing/blob_contours.h"

#include "brushes/stroke_brush_resolved.h"
#include "drawing/curve_fitting.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/bucket_regions.h"
#include "geometry/clipper_util.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/fill_ring_repair.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_model.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/gradient.h"
#include "textures/brush_textures.h"
#include "textures/fill_paint_signature.h"

#include <algorithm>

namespace {

// Eases 0 to 1 with zero slope at both ends, so widths meet the neighbouring stretch without a
// kink: 0.25 gives 0.0625 * 2.5 = 0.156.
double smoothStep(double u)
{
    return u * u * (3.0 - 2.0 * u);
}

} // namespace

std::vector<BlobContourSet> blobContoursFromRawStroke(const std::vector<QPointF>& points,
                                                      const std::vector<double>* pressures,
                                                      double width, bool usePressure,
                                                      const StrokeBrushSettings& brush)
{
    const std::size_t n = points.size();
    if (n < 2)
        return {};
    const double w = std::max(width > 0.0 ? width : 2.0, 0.5);
    const int index = brush.index;
    const bool taper = index >= 50 && index <= 99 && index != 52;
    const bool lively = index == 52;
    // Pressures are used only when there is exactly one per point; otherwise every point counts as
    // full pressure, so the index can never run past the list.
    const bool withPressure = usePressure && pressures && pressures->size() == n;
    const auto pressureAt = [&](std::size_t i) { return withPressure ? (*pressures)[i] : 1.0; };

    std::vector<double> widths(n);
    if (taper) {
        const double f = BrushTextures::taperMinFraction(index);
        // The taper is counted in points, not distance: 40 points give 6 at each end, and 10
        // points give 2, the minimum.
        long t = std::lround(0.15 * double(n));
        if (t < 3)
            t = 2;
        const double taperLength = double(t);
        double mean = w;
        if (withPressure) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                sum += pressureAt(i) * w;
            mean = sum / double(n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double base = std::max(pressureAt(i) * w, 0.5);
            double g = 1.0;
            const double di = double(i);
            // With 40 points and a taper of 6, points 6 to 33 keep their full width. Point 3 has u
            // = 0.5 and sits halfway between f and 1, and the two end points have u = 0 and shrink
            // to the fraction f.
            if (!(di >= taperLength && di < double(n) - taperLength)) {
                const double u =
                    di < taperLength ? di / taperLength : (double(n) - 1.0 - di) / taperLength;
                g = f + (1.0 - f) * smoothStep(u);
            }
            // Pulls each width towards the stroke's mean, so pressure shows less: with base 5 and
            // mean 8 it becomes 2 + 4.8 = 6.8 before the taper.
            widths[i] = std::max((0.4 * base + 0.6 * mean) * g, 0.5);
        }
    } else if (lively) {
        const double a = resolvedWidthJitterAmount(brush);
        const double spacing = resolvedWidthJitterSpacing(brush);
        // Capped before the cast, because converting a double beyond the range of a 32-bit
        // unsigned integer is undefined. The minimum of 2 also keeps the division and modulo below
        // from using zero.
        std::uint32_t s = spacing > 0.0 ? std::uint32_t(std::min(spacing, 4294967295.0)) : 0u;
        if (s < 2)
            s = 2;
        // Maps a hash of 0 to the factor 1 - a and 65535 to 1 + a, centred on the plain width.
        const auto knot = [a](std::uint32_t q) {
            return 1.0 + a * (2.0 * double(drawingStrokeJitterHash16(q)) / 65535.0 - 1.0);
        };
        for (std::size_t i = 0; i < n; ++i) {
            const double base = std::max(pressureAt(i) * w, 0.5);
            // Knots stand s points apart and widths blend between them: with s = 4, point 6 has q
            // = 1 and u = 0.5, midway between knots 1 and 2. Point 8 starts the next span on knot
            // 2 itself, so the factor does not jump.
            const std::uint32_t q = std::uint32_t(i) / s;
            const double u = double(std::uint32_t(i) % s) / double(s);
            const double v0 = knot(q);
            const double v1 = knot(q + 1);
            widths[i] = std::max(base * (v0 + (v1 - v0) * smoothStep(u)), 0.5);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            widths[i] = std::max(pressureAt(i) * w, 0.5);
    }
    return ClipperUtil::strokeSilhouetteFromSampleChain(points, widths, false, StrokeJoinRound);
}

// Fits curves to the points, samples them back into chains with widths and takes the silhouette of
// each chain. When the fit yields no curves, or no chain yields a region, the raw points go
// through blobContoursFromScribble instead.
std::vector<BlobContourSet> blobContoursFromSilhouette(const std::vector<QPointF>& points,
                                                       const std::vector<double>* widths,
                                                       double width, bool useWidths,
                                                       double smoothing, double fitError)
{
    if (points.size() < 2)
        return {};
    const auto scribble = [&] {
        return blobContoursFromScribble(points, widths, width, useWidths, 1.5);
    };
    DrawStrokeFitParams params;
    params.simplifyTolerance = 10.0;
    params.fitError = fitError;
    params.fitCurves = true;
    const std::vector<CubicCurve> curves = fitDrawingStrokeBezierCurves(points, params);
    if (curves.empty())
        return scribble();
    DrawingStroke stroke =
        drawingStrokeFromCurves(curves, useWidths && widths ? *widths : std::vector<double>());
    if (stroke.curves.empty())
        return scribble();
    const double w = width > 0.0 ? width : 2.0;
    stroke.thickness = w;
    stroke.hasThickness = true;

    Figure figure;
    figure.scale = 1.0;
    figure.thickness = w;
    figure.drawingStrokeSmoothing = std::clamp(smoothing, 0.0, 100.0);
    DrawingInkSampleOptions options;
    options.applyTaperWarp = false;
    std::vector<bool> closedFlags;
    const auto chains = buildDrawingStrokeSampleChainsForStroke(figure, stroke, smoothing, nullptr,
                                                                options, &closedFlags);
    std::vector<BlobContourSet> regions;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        if (chains[c].size() < 2)
            continue;
        std::vector<QPointF> chainPoints;
        std::vector<double> chainWidths;
        for (const DrawingStrokeSample& sample : chains[c]) {
            chainPoints.push_back(sample.point);
            chainWidths.push_back(sample.width);
        }
        const bool closed = c < closedFlags.size() && closedFlags[c];
        for (BlobContourSet& set : ClipperUtil::strokeSilhouetteFromSampleChain(
                 chainPoints, chainWidths, closed, stroke.joinStyle)) {
            if (set.outer.size() >= 3)
                regions.push_back(std::move(set));
        }
    }
    if (regions.empty())
        return scribble();
    return regions;
}

std::vector<BlobContourSet> blobContoursFromScribble(const std::vector<QPointF>& points,
                                                     const std::vector<double>* widthFactors,
                                                     double width, bool useWidthFactors,
                                                     double maxSimplifyTolerance)
{
    return ClipperUtil::blobContoursFromScribbleUsingClipper(points, widthFactors, width,
                                                             useWidthFactors, maxSimplifyTolerance);
}

// The shape comes from the region and the paint from the template. Attributes with a flag of their
// own are copied only where the template has them, so an unset one is not forced on the result.
// The template's id is not carried over. A region that cannot be fitted gives a stroke without
// curves, which callers have to test for.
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

    // Holes are fitted with fixed settings whatever the outer ring uses; only the simplify
    // tolerance is shared.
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

// All or nothing: a single region not covered by the largest returns the list as it came.
// Otherwise one set remains, with the largest's outer ring and the holes of every set together.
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

// The first ring is taken as the outer one and the rest as holes. Without a first ring of at least
// 3 points there is no region; shorter holes are merely skipped.
std::optional<BlobContourSet> blobContourSetFromFilledStroke(const Figure& figure,
                                                             const Segment& segment,
                                                             const DrawingStroke& stroke,
                                                             double smoothing)
{
    const auto rings = worldFillRingsForStrokeHit(figure, segment, stroke, smoothing, nullptr,
                                                  &Utilities::instance());
    if (rings.empty() || rings.front().size() < 3)
        return std::nullopt;
    BlobContourSet set;
    set.outer = rings.front();
    for (std::size_t i = 1; i < rings.size(); ++i) {
        if (rings[i].size() >= 3)
            set.holes.push_back(rings[i]);
    }
    return set;
}

// Lets each new region absorb the segment's closed fills that have the same paint, no outline and
// an overlap with it. Absorbed strokes are erased from the segment and live on only in the
// returned sets, so a caller that drops the result loses their ink. Regions are handled in order,
// each against the strokes still left. They must be in scene coordinates, like the rings they are
// compared with.
std::vector<BlobContourSet>
mergeNewBlobContoursWithSegmentStrokes(std::vector<BlobContourSet> newSets, const Figure& figure,
                                       Segment& segment, const FillPaintData& paint,
                                       double smoothing)
{
    if (newSets.empty())
        return newSets;
    const std::uint64_t signature = fillPaintDataSignature(paint);
    std::vector<BlobContourSet> result;
    for (BlobContourSet& region : newSets) {
        if (region.outer.size() < 3)
            continue;
        std::vector<std::size_t> candidates;
        std::vector<BlobContourSet> united{region};
        for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i) {
            const DrawingStroke& stroke = segment.drawingStrokes[i];
            if (!stroke.filled || !stroke.closed || stroke.curves.size() < 3)
                continue;
            if (drawingStrokeResolvedThickness(stroke, figure.thickness) > 1e-6)
                continue;
            if (fillPaintDataSignature(drawingStrokeResolvedFillPaintData(stroke, figure)) !=
                signature)
                continue;
            const auto existing =
                blobContourSetFromFilledStroke(figure, segment, stroke, smoothing);
            // Overlap is tested against the new region alone, not the growing union, so an old
            // fill that touches only another old fill stays as it is.
            if (!existing || !ClipperUtil::blobContourOutersOverlap(region, *existing, 4.0))
                continue;
            candidates.push_back(i);
            united.push_back(*existing);
        }
        if (candidates.empty()) {
            result.push_back(std::move(region));
            continue;
        }
        const auto merged = ClipperUtil::unionBlobContourSets(united, 0.75, 4.0);
        // Erased from back to front, because the indices are ascending: removing 2 before 5 would
        // shift the stroke at 5 down to 4, and the wrong one would go.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            segment.drawingStrokes.erase(segment.drawingStrokes.begin() + std::ptrdiff_t(*it));
        for (const BlobContourSet& m : merged) {
            if (m.outer.size() >= 3)
                result.push_back(m);
        }
    }
    return result;
}

// Rebuilds fills whose outer ring has become tangled. Each goes from stroke to rings, is split
// into separate regions and comes back as one or more strokes with the old paint. Where no region
// or no fitted piece results, the old stroke stays. Nothing happens without utilities or while
// stroke topology is frozen.
void repairFilledDrawingStrokesAfterSculpt(Figure& figure, Utilities* utilities)
{
    if (!utilities || drawingStrokeTopologyFrozen())
        return;
    ClosedContourFitOptions fit;
    fit.fitMode = 0;
    fit.fitError = 1.0;
    fit.simplifyTolerance = 0.5;
    bool anyReplaced = false;
    for (Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty())
            continue;
        // Rings are in scene coordinates; repaired strokes of placed local ink go back to rest
        // space through the placement. Local ink bent along a rubber limb is drawn through the
        // bend, which the placement does not undo: it is tested and repaired at rest, where it
        // is stored, so its pieces stay where they were drawn, and a fill that folds over only
        // because the limb bends sharply is not taken for a tangle.
        const bool bent =
            segmentUsesLocalInk(segment) && utilities->drawingSegmentHasRubberWarp(figure, segment);
        DrawingInkPlacement placement;
        if (segmentUsesLocalInk(segment) && !bent)
            placement = computeDrawingInkPlacement(figure, segment, utilities);
        // The rings the scene's hit test bends onto the limb, taken before it bends them.
        DrawingInkSampleOptions restOptions;
        restOptions.rubberWarp = true;
        bool replacedHere = false;
        for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i) {
            const DrawingStroke old = segment.drawingStrokes[i];
            if (!old.filled || !old.closed || old.curves.size() < 3)
                continue;
            const auto rings =
                bent ? buildDrawingStrokeFillRings(figure, old, &segment,
                                                   figure.drawingStrokeSmoothing, nullptr,
                                                   restOptions, DrawingStrokeFillDetailFine)
                     : worldFillRingsForStrokeHit(
                           figure, segment, old, figure.drawingStrokeSmoothing, nullptr, utilities);
            if (rings.empty() || rings.front().size() < 3)
                continue;
            // The outer ring alone decides; holes are only carried along. When neither test finds
            // anything the stroke keeps its exact curves, which a refit could alter.
            if (!ClipperUtil::fillRingNeedsTopologyRepair(rings.front()) &&
                !ClipperUtil::fillRingHasNonAdjacentSelfIntersection(rings.front()))
                continue;
            std::vector<std::vector<QPointF>> holes;
            for (std::size_t r = 1; r < rings.size(); ++r) {
                if (rings[r].size() >= 3)
                    holes.push_back(rings[r]);
            }
            const auto regions =
                ClipperUtil::cleanBucketContourSets(rings.front(), holes, 0.35, 1.0);
            if (regions.empty())
                continue;
            // Every piece of the untangled fill is ink the user drew: the largest (listed first)
            // takes the old stroke's place and id, the others follow it with ids of their own.
            std::vector<DrawingStroke> pieces;
            for (const BlobContourSet& region : regions) {
                DrawingStroke piece = drawingStrokeFromBlobContourSet(region, old, fit);
                if (piece.curves.empty())
                    continue;
                // Tested on the pieces kept so far, not on the region's number: if the first
                // region cannot be fitted, the next one that can takes the old id, so the id
                // survives as long as there is a piece.
                piece.id = pieces.empty() ? old.id : newDrawingStrokeId();
                pieces.push_back(std::move(piece));
            }
            if (pieces.empty())
                continue;
            if (placement.active)
                transformDrawingStrokesInPlaceWorldToLocal(pieces, placement, &segment);
            // The first piece fills the old slot, so the insert starts from the second and never
            // reads the moved-from one. The pieces sit together where the old stroke sat, which
            // keeps the order of the other strokes.
            segment.drawingStrokes[i] = std::move(pieces.front());
            segment.drawingStrokes.insert(segment.drawingStrokes.begin() + std::ptrdiff_t(i) + 1,
                                          std::make_move_iterator(pieces.begin() + 1),
                                          std::make_move_iterator(pieces.end()));
            // Steps over the inserted pieces so they are not examined again: a stroke at 2 that
            // becomes 3 pieces fills 2 to 4, i becomes 4 and the loop goes on at 5.
            i += pieces.size() - 1;
            replacedHere = true;
        }
        // Tightened: a repaired fill that shrank leaves no rest box larger than its ink, which the
        // part's art bounds and the tweened rest size are taken from.
        if (replacedHere && segmentUsesLocalInk(segment))
            repackLocalInkRestBoundsToStrokeUnion(figure, segment, utilities, true);
        anyReplaced = anyReplaced || replacedHere;
    }
    if (anyReplaced) {
        // A path cached from the old strokes no longer matches them. It is cleared only when a
        // stroke was replaced, so an untouched figure keeps its cache.
        figure.drawingStrokePath = QPainterPath();
        figure.drawingStrokePathValid = false;
    }
}
