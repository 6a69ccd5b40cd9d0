#include "drawing/sculpt_strokes.h"

#include "drawing/stroke_model.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

// Simple first forms of the deformations: control points move with a smooth falloff inside the
// brush. Ink is moved as stored (world ink; local ink in its rest space).

namespace {

double sculptFalloff(const QPointF& p, const QPointF& centre, double radius)
{
    const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
    if (d >= radius)
        return 0.0;
    const double x = 1.0 - d / radius;
    return x * x * (3.0 - 2.0 * x);
}

// A repeatable offset in -1..1 for a control point and step.
double sculptNoiseValue(unsigned step, std::size_t index, int salt)
{
    unsigned h = step * 2654435761u ^ static_cast<unsigned>(index) * 40503u ^
                 static_cast<unsigned>(salt) * 97u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (static_cast<double>(h % 20001u) / 10000.0) - 1.0;
}

bool sculptChain(std::vector<ThickCubic>& chain, const QPointF& point, double radius,
                 double strength, int mode, unsigned step, const QPointF& movement)
{
    bool moved = false;
    const double gain = std::min(1.0, strength / 8.0);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        ThickCubic& c = chain[i];
        QPointF* pts[4] = {&c.p0, &c.cp1, &c.cp2, &c.p3};
        const QPointF before[4] = {c.p0, c.cp1, c.cp2, c.p3};
        for (int k = 0; k < 4; ++k) {
            const double w = sculptFalloff(before[k], point, radius);
            if (w <= 0.0)
                continue;
            QPointF delta;
            switch (mode) {
            case SculptGrab:
                delta = movement * w;
                break;
            case SculptPush:
                delta = movement * (w * gain);
                break;
            case SculptSmooth: {
                const QPointF mid = 0.5 * (before[std::max(0, k - 1)] + before[std::min(3, k + 1)]);
                delta = (mid - before[k]) * (w * gain);
                break;
            }
            default:
                delta = QPointF(sculptNoiseValue(step, i * 4 + k, 1),
                                sculptNoiseValue(step, i * 4 + k, 2)) *
                        (w * strength * 0.25);
                break;
            }
            if (std::abs(delta.x()) + std::abs(delta.y()) <= 1e-9)
                continue;
            *pts[k] += delta;
            moved = true;
        }
        // Keep the chain joined: the next span starts where this one ends.
        if (i + 1 < chain.size())
            chain[i + 1].p0 = c.p3;
    }
    return moved;
}

QPointF sculptWidthHitPoint(const std::vector<ThickCubic>& chain, const SculptWidthHit& hit)
{
    if (hit.cubicIndex < 0 || hit.cubicIndex >= static_cast<int>(chain.size()))
        return QPointF();
    return evalThickCubic(chain[static_cast<std::size_t>(hit.cubicIndex)], hit.parameter);
}

} // namespace

bool sculptDrawingStrokesInFigure(Figure& figure, const QPointF& point, double radius,
                                  double strength, int mode, unsigned step, const QPointF& movement)
{
    if (radius <= 1e-6 || strength <= 1e-6)
        return false;
    if (mode == SculptGrab && std::hypot(movement.x(), movement.y()) <= 1e-6)
        return false;
    bool changed = false;
    for (std::size_t s = 0; s < figure.segments.size(); ++s) {
        const Segment& segment = std::as_const(figure.segments)[s];
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        std::vector<DrawingStroke> strokes = segment.drawingStrokes.toStdVector();
        bool segmentChanged = false;
        for (DrawingStroke& stroke : strokes) {
            if (sculptChain(stroke.curves, point, radius, strength, mode, step, movement))
                segmentChanged = true;
            for (std::vector<ThickCubic>& hole : stroke.holeContours)
                if (sculptChain(hole, point, radius, strength, mode, step, movement))
                    segmentChanged = true;
        }
        if (segmentChanged) {
            figure.segments[s].drawingStrokes = std::move(strokes);
            changed = true;
        }
    }
    if (changed) {
        figure.drawingStrokePath = QPainterPath();
        figure.drawingStrokePathValid = false;
    }
    return changed;
}

const std::vector<ThickCubic>* sculptWidthHitChain(const Figure& figure, const SculptWidthHit& hit)
{
    const int position = figure.getSegmentPosition(hit.segmentId);
    if (position < 0)
        return nullptr;
    const Segment& segment = figure.segments[static_cast<std::size_t>(position)];
    if (hit.strokeIndex < 0 || hit.strokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return nullptr;
    const DrawingStroke& stroke = segment.drawingStrokes[static_cast<std::size_t>(hit.strokeIndex)];
    if (hit.chainIndex >= 0 && hit.chainIndex < static_cast<int>(stroke.holeContours.size()))
        return &stroke.holeContours[static_cast<std::size_t>(hit.chainIndex)];
    return &stroke.curves;
}

SculptWidthHit findNearestSculptWidthHit(const Figure& figure, const QPointF& point,
                                         double searchRadius)
{
    SculptWidthHit best;
    double bestDistance = searchRadius;
    constexpr int kSamples = 24;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker)
            continue;
        for (std::size_t s = 0; s < segment.drawingStrokes.size(); ++s) {
            const DrawingStroke& stroke = segment.drawingStrokes[s];
            for (std::size_t c = 0; c < stroke.curves.size(); ++c) {
                for (int k = 0; k <= kSamples; ++k) {
                    const double t = static_cast<double>(k) / kSamples;
                    const QPointF q = evalThickCubic(stroke.curves[c], t);
                    const double d = std::hypot(q.x() - point.x(), q.y() - point.y());
                    if (d > bestDistance || (best.figureId >= 0 && d >= best.distance))
                        continue;
                    best.figureId = figure.id;
                    best.segmentId = segment.id;
                    best.strokeIndex = static_cast<int>(s);
                    best.chainIndex = -1;
                    best.cubicIndex = static_cast<int>(c);
                    best.parameter = t;
                    best.distance = d;
                }
            }
        }
    }
    return best;
}

void densifySculptWidthPumpChain(Figure&, SculptWidthHit&, double)
{
    // The pump reshapes the existing control points; no points are added yet.
}

void applySculptWidthPump(Figure& figure, const SculptWidthHit& hit,
                          const std::vector<ThickCubic>& savedChain, double radius, double amount)
{
    const int position = figure.getSegmentPosition(hit.segmentId);
    if (position < 0 || radius <= 0.0)
        return;
    const Segment& segment = std::as_const(figure.segments)[static_cast<std::size_t>(position)];
    if (hit.strokeIndex < 0 || hit.strokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return;
    const QPointF centre = sculptWidthHitPoint(savedChain, hit);
    std::vector<ThickCubic> chain = savedChain;
    for (ThickCubic& c : chain) {
        const auto pump = [&](const QPointF& p, double& pressure) {
            const double w = sculptFalloff(p, centre, radius);
            pressure = std::max(0.0, pressure * (1.0 + amount * w));
        };
        pump(c.p0, c.pressure0);
        pump(c.cp1, c.pressureCp1);
        pump(c.cp2, c.pressureCp2);
        pump(c.p3, c.pressure1);
    }
    Segment& target = figure.segments[static_cast<std::size_t>(position)];
    DrawingStroke& stroke = target.drawingStrokes[static_cast<std::size_t>(hit.strokeIndex)];
    if (hit.chainIndex >= 0 && hit.chainIndex < static_cast<int>(stroke.holeContours.size()))
        stroke.holeContours[static_cast<std::size_t>(hit.chainIndex)] = std::move(chain);
    else
        stroke.curves = std::move(chain);
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
}

std::vector<QPointF> collectSculptWidthPreviewPolyline(const Figure& figure,
                                                       const SculptWidthHit& hit, double radius,
                                                       QPointF* point)
{
    std::vector<QPointF> polyline;
    const std::vector<ThickCubic>* chain = sculptWidthHitChain(figure, hit);
    if (!chain)
        return polyline;
    const QPointF centre = sculptWidthHitPoint(*chain, hit);
    if (point)
        *point = centre;
    for (const ThickCubic& c : *chain) {
        for (int k = 0; k <= 8; ++k) {
            const QPointF q = evalThickCubic(c, k / 8.0);
            if (std::hypot(q.x() - centre.x(), q.y() - centre.y()) <= radius)
                polyline.push_back(q);
        }
    }
    return polyline;
}
