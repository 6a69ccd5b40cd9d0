/*
 * Breaks drawing strokes apart where consecutive curves no longer meet, and shifts stroke geometry
 * by an offset. Splitting builds a second list while it walks the strokes, and that list replaces
 * the caller's only when some stroke was dropped or divided. Moving goes from the figure to its
 * segments to their strokes, and segments with local ink are passed over on the way.
 */
#include "geometry/drawing_stroke_split.h"

#include "geometry/drawing_ink_placement.h"
#include "geometry/stroke_model.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

bool splitDisconnectedDrawingStrokes(std::vector<DrawingStroke>& strokes, const Figure& figure,
                                     const Segment* segment)
{
    // Smoothing outside 0 to 100 is clamped, so the factor stays between 0.22 and 0.52. At
    // smoothing 50 it is 0.37.
    const double gapFactor =
        0.22 + 0.3 * std::clamp(figure.drawingStrokeSmoothing / 100.0, 0.0, 1.0);
    const double crossFactor = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    bool changed = false;
    std::vector<DrawingStroke> result;
    result.reserve(strokes.size());
    for (const DrawingStroke& stroke : strokes) {
        if (stroke.curves.empty()) {
            // Dropping a stroke without curves counts as a change, or the caller's list would keep
            // it.
            changed = true;
            continue;
        }
        if (stroke.curves.size() == 1) {
            result.push_back(stroke);
            continue;
        }
        const double width = stroke.hasThickness ? stroke.thickness : figure.thickness;
        std::vector<std::vector<ThickCubic>> runs(1);
        runs.back().push_back(stroke.curves.front());
        for (size_t i = 1; i < stroke.curves.size(); ++i) {
            const ThickCubic& c = stroke.curves[i];
            const ThickCubic& prev = stroke.curves[i - 1];
            const QPointF d = c.p0 - prev.p3;
            const double gap = std::hypot(d.x(), d.y());
            // The allowed gap grows with the stroke's width at the start of the later curve, but
            // never falls below 1.5. With pressure 1, width 10, both scales 1 and factor 0.37 it
            // is 3.7: a gap of 3 stays joined, a gap of 5 starts a new run.
            const double threshold = std::max(
                std::max(c.pressure0, 0.0) * crossFactor * width * figure.scale * gapFactor, 1.5);
            if (gap > threshold)
                runs.emplace_back();
            runs.back().push_back(c);
        }
        if (runs.size() == 1) {
            result.push_back(stroke);
            continue;
        }
        for (size_t r = 0; r < runs.size(); ++r) {
            // Copying the whole stroke first carries its other fields into the piece; only the
            // curves and, where needed, the id are then replaced.
            DrawingStroke piece = stroke;
            piece.curves = std::move(runs[r]);
            if (r > 0 || piece.id.isEmpty())
                piece.id = newDrawingStrokeId();
            result.push_back(std::move(piece));
        }
        changed = true;
    }
    if (changed)
        strokes = std::move(result);
    return changed;
}

void translateDrawingStrokesInPlace(CowVector<DrawingStroke>& strokes, const QPointF& offset)
{
    // A zero offset leaves before the loop takes mutable access to the strokes.
    if (offset.x() == 0.0 && offset.y() == 0.0)
        return;
    auto move = [&](std::vector<ThickCubic>& chain) {
        for (ThickCubic& c : chain) {
            c.p0 += offset;
            c.cp1 += offset;
            c.cp2 += offset;
            c.p3 += offset;
        }
    };
    for (DrawingStroke& s : strokes) {
        move(s.curves);
        for (auto& hole : s.holeContours)
            move(hole);
    }
}

void translateFigureDrawingStrokes(Figure& figure, const QPointF& offset)
{
    if (offset.x() == 0.0 && offset.y() == 0.0)
        return;
    for (Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
            continue;
        translateDrawingStrokesInPlace(segment.drawingStrokes, offset);
    }
}
