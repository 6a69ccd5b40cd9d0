/*
 * Turns the points and pressures of an unfinished stroke, or the cubic spans of a shape, into
 * meshes for a live preview. One route works out a width per point and meshes the result directly,
 * as an open ribbon or as inset loops for the enclosed area. Another hands the raw points to the
 * blob contour builder, and a third fills a temporary stroke and figure with the tool's settings
 * and runs them through the stroke mesh builders. These builders keep no state between calls. The
 * cache at the end does: it takes a builder as a callback and decides by key and elapsed time
 * whether to run it or return the mesh it holds.
 */
#include "viewer/viewer_live_meshes.h"

#include "brushes/stroke_brush_resolved.h"
#include "director/options/tool_settings_profile.h"
#include "drawing/blob_contours.h"
#include "drawing/drawing_stroke_meshes.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "drawing/stroke_ribbon_mesh.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/polygon_triangulation.h"
#include "model/figure.h"
#include "model/stroke_brush_settings.h"
#include "seams/clock.h"
#include "textures/brush_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Floor for full widths, applied to the base width and again after pressure, taper or jitter, so a
// sample with zero pressure still has a visible width.
constexpr double kLiveMinimumWidth = 0.5;

// Eases from 0 to 1 with a flat slope at both ends; 0.25 gives 0.15625 and 0.5 gives 0.5. The
// input is not clamped, so callers must pass a value from 0 to 1.
double liveSmoothStep(double q)
{
    return q * q * (3.0 - 2.0 * q);
}

// A repeatable value around 1 for the lively brush's width wobble.
double liveJitterNoise(std::uint32_t x, double amount)
{
    // A hash of 0 gives 1 - amount and 65535 gives 1 + amount, so an amount of 0.2 keeps the
    // factor between 0.8 and 1.2.
    const std::uint32_t h = drawingStrokeJitterHash16(x);
    return 1.0 + 2.0 * amount * (static_cast<double>(h) / 65535.0 - 0.5);
}

} // namespace

// Fractions are cut off, so 7.9 gives 7 and 0.4 gives 0. A NaN fails the comparison and also gives
// 0.
int liveJitterSpacing(double spacing)
{
    // Any spacing past the longest stroke wobbles alike; clamping keeps the conversion defined
    // for a huge value read from a file.
    return spacing > 0.0 ? static_cast<int>(std::min(spacing, 1e9)) : 0;
}

std::vector<StrokeGeometry::StrokeSample>
buildLiveStrokePreviewSamples(const std::vector<QPointF>& points,
                              const std::vector<double>& pressures, double thickness,
                              const StrokeBrushSettings& brush, bool pressureOn, double widthScale)
{
    std::vector<StrokeGeometry::StrokeSample> samples;
    const int n = static_cast<int>(points.size());
    // A single point has no direction to draw along. The empty result tells the mesh builders
    // below to return an empty mesh.
    if (n < 2)
        return samples;
    const int index = brush.index;
    // Indices 50 to 99 taper, except 52, which jitters instead. The two are exclusive, and any
    // other index keeps the plain pressure width.
    const bool taper = index >= 50 && index < 100 && index != 52;
    const bool lively = index == 52;
    // Pressures count only when there is exactly one per point. Otherwise every point gets full
    // pressure, which also keeps the lookup within the vector.
    const bool usePressure = pressureOn && static_cast<int>(pressures.size()) == n;
    // A negative scale counts as zero before the floor applies: thickness 4 at scale 0.05 gives
    // 0.2, raised to 0.5.
    const double base = std::max(thickness * std::max(widthScale, 0.0), kLiveMinimumWidth);
    auto pressureAt = [&](int i) { return usePressure ? pressures[std::size_t(i)] : 1.0; };

    double floorFraction = 0.0;
    double mean = base;
    int taperLength = 0;
    if (taper) {
        floorFraction = BrushTextures::taperMinFraction(index);
        // The mean is taken over the whole stroke before any per-sample floor, so it shifts as
        // points are added and the body of a tapered stroke can change width while it grows.
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += pressureAt(i) * base;
        mean = sum / n;
        // Each end tapers over 15% of the samples: 20 points give 3, 100 give 15. Shorter results
        // become 2, which also keeps the divisor below from being zero.
        taperLength = static_cast<int>(std::round(0.15 * n));
        if (taperLength < 3)
            taperLength = 2;
    }
    double amount = 0.0;
    int spacing = 2;
    if (lively) {
        amount = resolvedWidthJitterAmount(brush);
        spacing = liveJitterSpacing(resolvedWidthJitterSpacing(brush));
        // A spacing of at least 2 is needed because the loop divides by it and takes a remainder.
        if (spacing < 3)
            spacing = 2;
    }

    samples.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        double v = std::max(pressureAt(i) * base, kLiveMinimumWidth);
        if (taper) {
            double factor = 1.0;
            // The first sample starts at the floor fraction and the width rises from there. With a
            // taper length of 3, sample 1 has covered about 26% of the way to full width. The end
            // mirrors this, counting back from the last sample.
            if (i < taperLength)
                factor =
                    floorFraction + (1.0 - floorFraction) * liveSmoothStep(double(i) / taperLength);
            else if (i >= n - taperLength)
                factor = floorFraction +
                         (1.0 - floorFraction) * liveSmoothStep(double(n - 1 - i) / taperLength);
            // Pulling each width 60% towards the mean evens out pressure changes before the taper
            // applies: a width of 2 with a mean of 6 becomes 4.4.
            v = std::max((0.4 * v + 0.6 * mean) * factor, kLiveMinimumWidth);
        } else if (lively) {
            // Noise is fixed at every spacing-th sample and eased between those knots. With a
            // spacing of 4, sample 6 lies halfway between knots 1 and 2. Knots depend only on the
            // sample index, so appending points leaves the wobble factor of earlier samples
            // unchanged.
            const int k = i / spacing;
            const double g = double(i % spacing) / spacing;
            const double a = liveJitterNoise(std::uint32_t(k), amount);
            const double b = liveJitterNoise(std::uint32_t(k + 1), amount);
            v = std::max(v * (a + (b - a) * liveSmoothStep(g)), kLiveMinimumWidth);
        }
        samples.push_back({points[std::size_t(i)], v});
    }
    return samples;
}

DrawingStrokeMesh buildLiveStrokePreviewMesh(const std::vector<QPointF>& points,
                                             const std::vector<double>& pressures, double thickness,
                                             const StrokeBrushSettings& brush, bool pressureOn,
                                             double widthScale)
{
    DrawingStrokeMesh mesh;
    const auto samples =
        buildLiveStrokePreviewSamples(points, pressures, thickness, brush, pressureOn, widthScale);
    if (samples.size() >= 2)
        appendStrokeRibbonMesh(samples, mesh, nullptr, false, 0);
    return mesh;
}

DrawingStrokeMesh buildLiveStrokeSilhouettePreviewMesh(const std::vector<QPointF>& points,
                                                       const std::vector<double>& pressures,
                                                       double thickness,
                                                       const StrokeBrushSettings& brush,
                                                       bool pressureOn, double widthScale)
{
    if (points.size() < 2)
        return DrawingStrokeMesh();
    const double width = std::max(thickness * std::max(widthScale, 0.0), kLiveMinimumWidth);
    // The width passed here is the base width without pressure; the pressures go along separately,
    // and only when pressure is on.
    const std::vector<BlobContourSet> sets = blobContoursFromRawStroke(
        points, pressureOn ? &pressures : nullptr, width, pressureOn, brush);
    return buildMeshFromBlobContourSets(sets);
}

namespace {

constexpr double kLiveFillMinHalfWidth = 0.75;
constexpr double kLiveFillMaxHalfWidth = 140.0;

// Bounds how far the fill is pulled in from the stroke's path: a width of 1 gives 0.75 instead of
// 0.5, and a width of 400 gives 140 instead of 200.
double liveFillHalfWidth(double width)
{
    return std::clamp(width * 0.5, kLiveFillMinHalfWidth, kLiveFillMaxHalfWidth);
}

// Half the ink width at a loop point: that of a chain point within 0.5, else blended along the
// nearest chain segment.
double liveFillHalfWidthAt(const QPointF& z, const std::vector<QPointF>& chain,
                           const std::vector<double>& widths)
{
    // The first chain point close enough wins, even if a later one is closer. The widths must hold
    // one entry per chain point.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (std::hypot(chain[i].x() - z.x(), chain[i].y() - z.y()) <= 0.5)
            return liveFillHalfWidth(widths[i]);
    }
    std::size_t best = 0;
    double bestU = 0.0;
    double bestDistance = -1.0;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const QPointF a = chain[i];
        const QPointF d = chain[i + 1] - a;
        const double lengthSq = d.x() * d.x() + d.y() * d.y();
        // A segment between coinciding points has no direction, and projecting onto it would
        // divide by zero.
        if (lengthSq <= 1e-12)
            continue;
        // The projection is clamped to the segment, so a point beyond either end takes that end's
        // width.
        const double u =
            std::clamp(((z.x() - a.x()) * d.x() + (z.y() - a.y()) * d.y()) / lengthSq, 0.0, 1.0);
        const QPointF q = a + d * u;
        const double distance =
            (q.x() - z.x()) * (q.x() - z.x()) + (q.y() - z.y()) * (q.y() - z.y());
        // Squared distances are enough for a comparison. The negative start value marks that no
        // segment has been measured yet.
        if (bestDistance < 0.0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
            bestU = u;
        }
    }
    const std::size_t last = chain.empty() ? 0 : chain.size() - 1;
    // If every segment was skipped, the index and blend are still 0 and the first width is used.
    // Capping at the last index keeps the second lookup in range.
    const double a = liveFillHalfWidth(widths[std::min(best, last)]);
    const double b = liveFillHalfWidth(widths[std::min(best + 1, last)]);
    return a + (b - a) * bestU;
}

// Vectors too short to have a reliable direction become exactly zero, which callers detect with
// isNull.
QPointF liveFillUnit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    return length <= 1e-6 ? QPointF(0.0, 0.0) : v / length;
}

} // namespace

DrawingStrokeMesh buildLiveStrokeSequentialFillPreviewMesh(const std::vector<QPointF>& points,
                                                           const std::vector<double>& pressures,
                                                           double thickness,
                                                           const StrokeBrushSettings& brush,
                                                           bool pressureOn, double widthScale)
{
    DrawingStrokeMesh mesh;
    const auto samples =
        buildLiveStrokePreviewSamples(points, pressures, thickness, brush, pressureOn, widthScale);
    if (samples.size() < 2)
        return mesh;
    std::vector<QPointF> chain;
    std::vector<double> widths;
    for (const auto& sample : samples) {
        chain.push_back(sample.point);
        widths.push_back(sample.width);
    }
    // A ring needs three vertices, so a two-point stroke gets its midpoint, with the average of
    // both widths.
    if (chain.size() == 2) {
        chain.insert(chain.begin() + 1, (chain[0] + chain[1]) * 0.5);
        widths.insert(widths.begin() + 1, (widths[0] + widths[1]) * 0.5);
    }
    const ClipperUtil::FillRings loops = splitSelfIntersectingRing(chain);
    for (const ClipperUtil::Ring& loop : loops) {
        if (loop.size() < 3)
            continue;
        const std::size_t n = loop.size();
        // The winding decides which side of an edge is inside. In a positive loop an edge running
        // along (1, 0) has the inward normal (0, 1); in a negative loop it is (0, -1).
        const bool positive = ClipperUtil::signedArea(loop) > 0.0;
        ClipperUtil::Ring inset(n);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF b = loop[(i + n - 1) % n];
            const QPointF c = loop[i];
            const QPointF d = loop[(i + 1) % n];
            QPointF ua = liveFillUnit(c - b);
            QPointF ub = liveFillUnit(d - c);
            // A repeated vertex leaves one edge without a direction, so it borrows the other's. If
            // both are missing, the normals are zero and the vertex stays where it is.
            if (ua.isNull())
                ua = ub;
            else if (ub.isNull())
                ub = ua;
            const QPointF na = positive ? QPointF(-ua.y(), ua.x()) : QPointF(ua.y(), -ua.x());
            const QPointF nb = positive ? QPointF(-ub.y(), ub.x()) : QPointF(ub.y(), -ub.x());
            // The corner moves along the bisector of both inward normals. Where the path doubles
            // back the normals cancel out, and the outgoing edge's normal is used.
            QPointF v = liveFillUnit(na + nb);
            if (v.isNull())
                v = nb;
            const double halfWidth = std::max(liveFillHalfWidthAt(c, chain, widths), 0.0);
            // To shift both edges by the half width, the corner must travel the half width divided
            // by this cosine: at a right angle, 2 becomes about 2.83. Sharp corners would shoot
            // far away, so travel is capped at three half widths, and near-zero or negative
            // cosines use the plain half width.
            const double cosine = na.x() * v.x() + na.y() * v.y();
            const double offset =
                cosine > 0.01 ? std::min(3.0 * halfWidth, halfWidth / cosine) : halfWidth;
            inset[i] = c + v * offset;
        }
        // Every loop is added to the same mesh, so separate enclosed areas come back together.
        triangulatePolygonIntoMesh(inset, mesh);
    }
    return mesh;
}

namespace {

// The sampling of a temporary preview stroke: no segment taper, no placement.
DrawingInkSampleOptions livePreviewSampleOptions()
{
    DrawingInkSampleOptions options;
    // The freehand builders have already multiplied the view's scale into the thickness, so
    // applying it here would count it twice.
    options.widthScale = 1.0;
    options.applyTaperWarp = false;
    options.ignoreSegmentTaper = true;
    return options;
}

// Supplies the figure that the stroke builders ask for, at scale 1 and with smoothing held between
// 0 and 100.
Figure livePreviewFigure(double thickness, double smoothing)
{
    Figure figure;
    figure.scale = 1.0;
    figure.thickness = thickness;
    figure.drawingStrokeSmoothing = std::clamp(smoothing, 0.0, 100.0);
    return figure;
}

} // namespace

void applyLiveDrawStrokeSettings(DrawingStroke& stroke, const ToolBrushSettings& brush,
                                 const ToolInkSettings& ink, bool filled, const QString& strokeId,
                                 double width)
{
    stroke.id = strokeId.isEmpty() ? QStringLiteral("live-draw-preview") : strokeId;
    setDrawingStrokeColor(stroke, brush.color);
    setDrawingStrokeBrushSettings(stroke, ink.brush);
    setDrawingStrokeThickness(stroke, width);
    // Fill settings are written only for a filled stroke; otherwise the stroke keeps whatever fill
    // values it came with.
    if (filled) {
        setDrawingStrokeFilled(stroke, true);
        setDrawingStrokeFillGradient(stroke, brush.fillGradient);
        setDrawingStrokeFillTexture(stroke, brush.fillTexture);
        setDrawingStrokeFillPaintMode(stroke, brush.fillPaintMode);
    }
}

namespace {

// A thickness of zero or less falls back to 2 before scaling, and the floor applies last:
// thickness 0 at scale 0.1 gives 0.2, raised to 0.5.
double liveToolWidth(const ToolBrushSettings& brush, double widthScale)
{
    const double thickness = brush.thickness > 0.0 ? brush.thickness : 2.0;
    return std::max(thickness * std::max(widthScale, 0.0), kLiveMinimumWidth);
}

} // namespace

DrawingStrokeMesh buildLiveDrawStrokePreviewMeshFromPoints(const std::vector<QPointF>& points,
                                                           const std::vector<double>& pressures,
                                                           const ToolBrushSettings& brush,
                                                           const ToolInkSettings& ink,
                                                           double widthScale, bool silhouette,
                                                           const QString& strokeId)
{
    if (points.size() < 2)
        return DrawingStrokeMesh();
    const double width = liveToolWidth(brush, widthScale);
    DrawingStroke stroke = drawingStrokeFromPoints(points, pressures);
    applyLiveDrawStrokeSettings(stroke, brush, ink, false, strokeId, width);
    Figure figure = livePreviewFigure(width, ink.strokeSmoothing);
    // The brush and width are set on the figure as well as on the stroke, so both agree whichever
    // one the mesh builder reads.
    figure.figureBrush = ink.brush;
    return buildDrawingStrokeMeshForStroke(figure, stroke, ink.strokeSmoothing, nullptr, nullptr,
                                           livePreviewSampleOptions(), silhouette);
}

DrawingStrokeMesh buildLiveFilledDrawStrokePreviewMeshFromPoints(
    const std::vector<QPointF>& points, const std::vector<double>& pressures,
    const ToolBrushSettings& brush, const ToolInkSettings& ink, DrawingStrokeFillDetail detail,
    double widthScale, const QString& strokeId)
{
    if (points.size() < 2)
        return DrawingStrokeMesh();
    const double width = liveToolWidth(brush, widthScale);
    DrawingStroke stroke = drawingStrokeFromPoints(points, pressures);
    applyLiveDrawStrokeSettings(stroke, brush, ink, true, strokeId, width);
    Figure figure = livePreviewFigure(width, ink.strokeSmoothing);
    figure.figureBrush = ink.brush;
    const DrawingInkSampleOptions options = livePreviewSampleOptions();
    // The fill rings need the stroke's base thickness, which is derived with the same sampling
    // options that the outline preview uses.
    const double base = drawingStrokeSampleBaseThickness(stroke, figure, nullptr, 1.0, options);
    return buildDrawingStrokeFillMeshFromRings(fillRingsFromStroke(stroke, base, detail), false);
}

LiveShapePreviewMeshes buildLiveShapePreviewMeshes(const std::vector<ThickCubic>& spans,
                                                   double thickness, double smoothing, bool filled)
{
    LiveShapePreviewMeshes meshes;
    // Without spans both meshes stay empty. When the shape is not filled, only the fill mesh does.
    if (spans.empty())
        return meshes;
    const Figure figure = livePreviewFigure(thickness, smoothing);
    DrawingStroke stroke;
    stroke.curves = spans;
    // The spans are marked closed before meshing. No tool brush is applied, so stroke and figure
    // keep their default brush settings.
    setDrawingStrokeClosed(stroke, true);
    setDrawingStrokeThickness(stroke, thickness);
    if (filled)
        setDrawingStrokeFilled(stroke, true);
    const DrawingInkSampleOptions options = livePreviewSampleOptions();
    meshes.stroke = buildDrawingStrokeMeshForStroke(figure, stroke, smoothing, nullptr, nullptr,
                                                    options, false);
    if (filled) {
        const double base = drawingStrokeSampleBaseThickness(stroke, figure, nullptr, 1.0, options);
        meshes.fill = buildDrawingStrokeFillMeshFromRings(
            fillRingsFromStroke(stroke, base, DrawingStrokeFillDetailFine), false);
    }
    return meshes;
}

const DrawingStrokeMesh&
LiveInkPreviewCache::strokeMesh(quint64 key, const std::function<DrawingStrokeMesh()>& build)
{
    const bool hasMesh = !strokeMeshValue.indices.empty();
    const qint64 now = installedClock().nowMs();
    // A mesh built at 100 ms for one key is still returned at 110 ms for another key, and replaced
    // from 116 ms on. An empty mesh never counts as held, so it is built again on each call even
    // if the key is the same. The returned reference points to the member, whose content changes
    // with the next build.
    if (hasMesh && (key == strokeKey || now - strokeBuiltAtMs < kRebuildIntervalMs))
        return strokeMeshValue;
    strokeMeshValue = build();
    strokeKey = key;
    strokeBuiltAtMs = now;
    ++strokeBuilds;
    return strokeMeshValue;
}

const DrawingStrokeMesh&
LiveInkPreviewCache::strokeMesh(const QString& key, const std::function<DrawingStrokeMesh()>& build)
{
    // The text key is reduced to its hash and shares the mesh, key and timer of the numeric
    // overload.
    return strokeMesh(static_cast<quint64>(qHash(key)), build);
}

const DrawingStrokeMesh*
LiveInkPreviewCache::fillMesh(quint64 key, const std::function<DrawingStrokeMesh()>& build)
{
    const bool hasMesh = !fillMeshes.empty() && !fillMeshes.front().indices.empty();
    const qint64 now = installedClock().nowMs();
    // Clearing first means that a build without triangles leaves no old fill behind: the caller
    // gets null and the next call builds again. It also invalidates the pointer returned earlier,
    // so callers must not keep it across calls.
    if (!(hasMesh && (key == fillKey || now - fillBuiltAtMs < kRebuildIntervalMs))) {
        fillMeshes.clear();
        DrawingStrokeMesh mesh = build();
        if (!mesh.indices.empty())
            fillMeshes.push_back(std::move(mesh));
        fillKey = key;
        fillBuiltAtMs = now;
        ++fillBuilds;
    }
    return fillMeshes.empty() ? nullptr : &fillMeshes.front();
}

// Resets keys, times and build counts along with the meshes, so the next request builds at once
// without waiting for the interval.
void LiveInkPreviewCache::clear()
{
    *this = LiveInkPreviewCache();
}
