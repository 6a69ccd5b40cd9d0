// The stroke being drawn, shown as it will look while the pointer moves: through the ink
// renderer from cached meshes where it can, with the painter where it cannot, and the lasso's
// outline and the stabiliser's string.
#include "brushes/stroke_brush_resolved.h"
#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "drawing/stamp_placement_entry.h"
#include "model/fill_paint_data.h"
#include "model/frame.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"
#include "textures/fill_paint_signature.h"
#include "viewer/viewer.h"
#include "viewer/viewer_live_meshes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Takes the points gathered so far and turns them into a picture on each repaint.
// drawFreehandStrokePreview reads the tool state and either outlines the lasso or passes the
// stroke to drawFreehandInk, which sorts by brush index: stamp brushes go to drawLiveStampStroke,
// the others to meshes held in liveInkPreviewCache under a key made from the stroke's settings and
// shape. The meshes go to drawInkMeshGl first, and the painter takes over when that returns false.
// Before painter drawing resumes after native drawing, the stamp renderer's native painting is
// ended or closed.
constexpr int kLiveInkOwner = Viewer::kLiveInkGlOwner;

// Declared ahead because drawFreehandInk calls it while its body stands at the end, in the second
// anonymous namespace.
void drawLiveStampStroke(Viewer& v, QPainter& painter, const std::vector<QPointF>& points,
                         const std::vector<double>& pressures, double width, double widthScale,
                         const StrokeBrushSettings& brush, const QColor& color);
// Stroke and fill share one owner id, so the part number is what tells their meshes apart in
// drawInkMeshGl.
constexpr int kLiveInkStrokePart = -1;
constexpr int kLiveInkFillPart = 100000;

bool isTileBrushIndex(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

// A tile brush numbered 100 or higher is not a stamp: the tile test excludes it, and it takes the
// mesh path with the other brushes.
bool isLiveStampBrush(int index)
{
    return index >= 100 && !isTileBrushIndex(index);
}

quint64 quantized(double value, double step)
{
    return static_cast<quint64>(static_cast<qint64>(std::llround(value / step)));
}

// Eases 0..1 with zero slope at both ends, so neighbouring spans join without a kink: 0.25 gives
// about 0.156, 0.5 stays 0.5.
double previewSmoothStep(double e)
{
    return e * e * (3.0 - 2.0 * e);
}

// Width wobble of the lively brush at point k: node values from a hashed integer, eased between.
double previewJitterAt(int k, int spacing, double amount)
{
    // The factor depends on the node number alone, so a point keeps its width on every repaint
    // while the stroke grows. The low 16 bits of the hash are mapped to 1 - amount up to 1 +
    // amount; node 0 hashes to 0 and so gets 1 - amount.
    auto node = [amount](int m) {
        std::uint32_t h = static_cast<std::uint32_t>(m) * 0x9e3779b9u;
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        return 1.0 + amount * 2.0 * (static_cast<double>(h & 0xffffu) / 65535.0 - 0.5);
    };
    // Point 7 with a spacing of 3 lies a third of the way from node 2 to node 3, which eases to
    // about 0.26 of their difference. The spacing is a divisor and must not be zero; the caller
    // passes at least 2.
    const int d = k / spacing;
    const double f = static_cast<double>(k % spacing) / spacing;
    const double a = node(d);
    return a + (node(d + 1) - a) * previewSmoothStep(f);
}

// The painter's stand-in for a triangle mesh: every triangle filled in one path.
void paintLiveMeshWithPainter(QPainter& painter, const DrawingStrokeMesh& mesh, const QColor& color)
{
    // One path for all triangles lets a translucent colour cover an overlap once instead of
    // darkening it. With the odd-even rule, overlapping triangles of the same orientation would
    // leave holes.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Vertices are stored flat as x, y pairs: index 3 reads elements 6 and 7.
    const auto vertex = [&mesh](quint32 i) {
        return QPointF(mesh.vertices[2 * std::size_t(i)], mesh.vertices[2 * std::size_t(i) + 1]);
    };
    const std::size_t vertexCount = mesh.vertices.size() / 2;
    // An incomplete triple at the end is ignored, and a triangle that names a vertex past the end
    // is skipped before anything is read through it.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (mesh.indices[t] >= vertexCount || mesh.indices[t + 1] >= vertexCount ||
            mesh.indices[t + 2] >= vertexCount)
            continue;
        path.moveTo(vertex(mesh.indices[t]));
        path.lineTo(vertex(mesh.indices[t + 1]));
        path.lineTo(vertex(mesh.indices[t + 2]));
        path.closeSubpath();
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

// Returns false just for a mesh without triangles; otherwise something is drawn, by one route or
// the other. The painter route uses fillColor alone, while gradient and texture are passed to the
// ink renderer.
bool Viewer::drawLiveFillMesh(QPainter& painter, const DrawingStrokeMesh& fill,
                              const FillPaintData& paint, const QColor& fillColor,
                              const QRectF& fallbackBounds, double thickness, quint64 key)
{
    if (fill.indices.empty())
        return false;
    // The bounds place the gradient and their centre places the texture, so they need an area. A
    // mesh without one borrows the box of the pointer's points, widened by the stroke width on
    // each side.
    QRectF bounds = drawingStrokeMeshBounds(fill);
    if (bounds.width() <= 0.0 || bounds.height() <= 0.0)
        bounds = fallbackBounds.adjusted(-thickness, -thickness, thickness, thickness);
    const QPointF centre = bounds.center();
    // Gradient mode alone is not enough: the paint must also hold a gradient, or the plain colour
    // is used.
    const bool gradient = paint.mode == FillPaintGradient && paint.gradient.hasGradient();
    const bool texture = paint.texture.index > 0;
    QColor tint = fillColor;
    if (drawInkMeshGl(painter, fill, fillColor, kLiveInkOwner, kLiveInkFillPart, key, 0, nullptr,
                      nullptr, nullptr, 0, nullptr, false, gradient ? &paint.gradient : nullptr,
                      gradient ? &bounds : nullptr, texture ? &paint.texture : nullptr,
                      texture ? &tint : nullptr, texture ? &centre : nullptr, gradient))
        return true;
    // Drawn the same way with the painter when the ink renderer cannot.
    paintLiveMeshWithPainter(painter, fill, fillColor);
    return true;
}

// Expects a width that already includes the preview scale, and needs two points because it works
// segment by segment. Textured brushes become one filled area; the others are drawn as separate
// lines, each with its own width.
void Viewer::drawFreehandStrokePainterForm(QPainter& painter, const std::vector<QPointF>& points,
                                           const std::vector<double>& pressures, bool pressureOn,
                                           double width, const QColor& color,
                                           const StrokeBrushSettings& brush)
{
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return;
    const int index = brush.index;
    // Pressures count only when there is one for each point; otherwise every point gets 1.0, and
    // no index can run past a shorter list.
    const bool usePressure = pressureOn && static_cast<int>(pressures.size()) == n;
    auto pressureOf = [&](int i) { return usePressure ? pressures[std::size_t(i)] : 1.0; };
    // A segment takes the mean of its two ends, so i starts at 1: pressures 0.4 and 0.6 at width
    // 10 give a width of 5.
    auto segmentPressure = [&](int i) { return (pressureOf(i - 1) + pressureOf(i)) * 0.5; };

    if ((index >= 1 && index <= 49) || isTileBrushIndex(index)) {
        // Texture brushes: the union of the segments' round outlines, filled with the brush's
        // texture in the stroke colour (the plain colour when the brush has no pixels).
        QPainterPath area;
        // Neighbouring outlines overlap at their round ends. Collected in one winding path they
        // merge, so a translucent stroke shows no darker joints.
        area.setFillRule(Qt::WindingFill);
        for (int i = 1; i < n; ++i) {
            QPainterPath segment(points[std::size_t(i - 1)]);
            segment.lineTo(points[std::size_t(i)]);
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(segmentPressure(i) * width, 0.5));
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            area.addPath(stroker.createStroke(segment));
        }
        painter.save();
        painter.setPen(Qt::NoPen);
        const QPixmap tint = BrushTextures::tintedForStroke(index, color);
        if (tint.isNull()) {
            painter.setBrush(color);
        } else {
            QBrush textured(tint);
            textured.setTransform(tileBrushTransform(brush));
            painter.setBrush(textured);
        }
        painter.drawPath(area);
        painter.restore();
        return;
    }

    // Index 52 wobbles in width, the rest of 50 to 99 taper towards the ends, and whatever else
    // reaches this point follows pressure alone.
    const bool lively = index == 52;
    const bool taper = index >= 50 && index < 100 && !lively;
    int spacing = 2;
    double amount = 0.0;
    if (lively) {
        spacing = liveJitterSpacing(resolvedWidthJitterSpacing(brush));
        if (spacing < 3)
            spacing = 2;
        amount = resolvedWidthJitterAmount(brush);
    }
    double taperMin = 0.0;
    int taperLength = 2;
    double mean = 0.0;
    if (taper) {
        taperMin = BrushTextures::taperMinFraction(index);
        // The tapered end covers 15% of the points but at least two: 40 points give 6, and 5
        // points give 2 instead of 1. The minimum also keeps the divisor in taperAt above zero.
        taperLength = std::max(2, static_cast<int>(std::round(n * 0.15)));
        for (int i = 0; i < n; ++i)
            mean += pressureOf(i) * width;
        mean /= n;
    }
    // Runs from taperMin at the outermost point up to full width. With 40 points and a length of
    // 6, points 0 and 39 get taperMin, point 3 lies halfway, and points 6 to 33 get 1.0. In a
    // stroke too short for both ends, the start's rule is tried first.
    auto taperAt = [&](int k) {
        if (k >= taperLength && k < n - taperLength)
            return 1.0;
        const int a = k < taperLength ? k : n - 1 - k;
        return taperMin + (1.0 - taperMin) * previewSmoothStep(double(a) / taperLength);
    };

    painter.save();
    QPen pen(color);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setBrush(Qt::NoBrush);
    // A pen has one width, so each segment is stroked on its own, and the round caps hide the
    // steps between widths. Tapering brushes first pull the width towards the stroke's mean: 4
    // with a mean of 9 becomes 0.4 * 4 + 0.6 * 9 = 7, then the taper scales it. The floor of 0.5
    // is applied again after scaling, as wobble or taper could take the width below it.
    for (int i = 1; i < n; ++i) {
        double w = std::max(segmentPressure(i) * width, 0.5);
        if (lively)
            w = std::max(w *
                             (previewJitterAt(i - 1, spacing, amount) +
                              previewJitterAt(i, spacing, amount)) /
                             2.0,
                         0.5);
        else if (taper)
            w = std::max((0.4 * w + 0.6 * mean) * (taperAt(i - 1) + taperAt(i)) / 2.0, 0.5);
        pen.setWidthF(w);
        painter.setPen(pen);
        painter.drawLine(points[std::size_t(i - 1)], points[std::size_t(i)]);
    }
    painter.restore();
}

void Viewer::drawFreehandStrokePreview(QPainter& painter)
{
    if (!director || !drawing)
        return;
    Director& d = *director;
    const std::vector<QPointF> points = drawing->points;
    const std::vector<double> pressures = drawing->getLivePreviewPressures();
    const bool pressureOn = d.getDrawPressure();
    const bool lasso = ctrlLasso || shiftLasso;
    const int tool = d.currentTool;
    // With other modifiers masked out, the comparison below matches Shift without Alt; Shift and
    // Alt together do not hide the string.
    const Qt::KeyboardModifiers straightKeys =
        Qt::KeyboardModifiers(currentModifiers) & (Qt::ShiftModifier | Qt::AltModifier);
    // The string links the last accepted point to the pointer and appears only while the two
    // differ. The empty test must precede back(). One point is enough for it, whereas ink and
    // lasso need two.
    const bool showString =
        !lasso && straightKeys != Qt::ShiftModifier && (tool == kDrawTool || tool == kBlobTool) &&
        d.getDrawStabilization() > 0 && !points.empty() && points.back() != scenePoint;

    // The blob tool has its own settings group and is coloured by its fill, so both choices are
    // made here before any drawing.
    const ToolSettingsGroup group =
        tool == kBlobTool ? ToolSettingsGroup::BlobGroup : Director::settingsGroupForTool(tool);
    const ToolSettingsProfile& profile = d.profile(group);
    const QColor color =
        tool == kBlobTool ? profile.brush.fillGradient.primaryColor() : profile.brush.color;

    painter.save();
    // The lasso is tested first, so it replaces the ink whatever the tool is. The eraser shows no
    // ink.
    if (points.size() >= 2 && lasso) {
        painter.setPen(QPen(Qt::darkGray, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    } else if (points.size() >= 2 && tool != kEraserTool) {
        drawFreehandInk(painter, points, pressures, pressureOn, profile, color);
    }
    if (showString) {
        QColor stringColor = color;
        stringColor.setAlphaF(0.55f);
        // A pen of width 0 is cosmetic: it stays one pixel wide at any zoom.
        QPen pen(stringColor, 0.0, Qt::DashLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(points.back(), scenePoint);
    }
    painter.restore();
}

// Relies on the caller for a non-empty point list, since the last point goes into both cache keys.
void Viewer::drawFreehandInk(QPainter& painter, const std::vector<QPointF>& points,
                             const std::vector<double>& pressures, bool pressureOn,
                             const ToolSettingsProfile& profile, const QColor& color)
{
    Director& d = *director;
    const int tool = d.currentTool;
    double base = profile.brush.thickness;
    // Written as a negation so that NaN falls back to 2.0 along with zero and negative values.
    if (!(base > 0.0))
        base = 2.0;
    const double widthScale = d.liveDrawingStrokePreviewWidthScale();
    // Two widths are in use from here on. With a base of 4 and a scale of 1.5, the keys, the
    // fill's fallback bounds and the painter form get 6, while the mesh and stamp builders are
    // handed 4 or the profile together with the 1.5. Mixing them up would scale twice or not at
    // all.
    const double width = widthScale * base;
    const StrokeBrushSettings& brush = profile.ink.brush;
    const int brushIndex = brush.index;
    const bool filled = profile.brush.filled;
    const bool pressuresMatch = pressureOn && pressures.size() == points.size();
    const std::vector<double> matchedPressures = pressuresMatch ? pressures : std::vector<double>();
    const quint64 brushSignature = strokeBrushSettingsSignature(brush);
    const QPointF last = points.back();

    FillPaintData paint;
    paint.gradient = profile.brush.fillGradient;
    paint.mode = profile.brush.fillPaintMode;
    paint.texture = profile.brush.fillTexture;
    const QColor fillColor = profile.brush.fillGradient.primaryColor();

    auto drawFill = [&]() {
        if (!filled)
            return;
        // The point count and the last point stand for the stroke's shape, which grows at its end.
        // Widths are rounded to sixteenths, so 6.00 and 6.02 share a key and 6.05 does not.
        quint64 key = fillPaintDataSignature(paint);
        for (const quint64 v :
             {quint64(points.size()), quantized(width, 1.0 / 16.0), quint64(brushIndex),
              quantized(last.x(), 0.25), quantized(last.y(), 0.25),
              quantized(widthScale, 1.0 / 1024.0), brushSignature})
            key = signatureFold(key, v);
        const DrawingStrokeMesh* fill = liveInkPreviewCache.fillMesh(key, [&]() {
            if (tool == kBlobTool)
                return buildLiveStrokeSilhouettePreviewMesh(points, pressures, base, brush,
                                                            pressureOn, widthScale);
            DrawingStrokeMesh mesh = buildLiveFilledDrawStrokePreviewMeshFromPoints(
                points, matchedPressures, profile.brush, profile.ink,
                DrawingStrokeFillDetailAdaptive, widthScale, liveStrokeId);
            // The point-based builder may return no triangles; the sequential one then supplies
            // the fill.
            if (mesh.indices.empty())
                mesh = buildLiveStrokeSequentialFillPreviewMesh(points, pressures, base, brush,
                                                                pressureOn, widthScale);
            return mesh;
        });
        if (fill) {
            QPolygonF outline(QList<QPointF>(points.begin(), points.end()));
            drawLiveFillMesh(painter, *fill, paint, fillColor, outline.boundingRect(), width, key);
        }
    };

    if (isLiveStampBrush(brushIndex)) {
        // The fill lies under the stamps, as under the stroke mesh below.
        drawFill();
        drawLiveStampStroke(*this, painter, points, matchedPressures, base, widthScale, brush,
                            color);
        endStampNativePainting(painter);
        return;
    }
    // Leaving here skips the fill as well as the stroke, so the two never appear apart.
    if (!canUseLiveInkGlPreview(brushIndex, false, clipStrokesBentOnCpu()))
        return; // a group warp is being drawn: the stroke waits for it

    // Of the colour, only alpha enters the key, because it selects the builder below: for tools
    // other than the draw tool, 254 takes the silhouette and 255 the plain mesh. The hue goes to
    // the draw call and needs no new mesh.
    quint64 key = brushSignature;
    for (const quint64 v :
         {quint64(color.alpha()), quantized(width, 1.0 / 16.0), quantized(d.getPrecision(), 1e-3),
          quint64(brushIndex), quantized(widthScale, 1.0 / 1024.0), quint64(points.size()),
          quantized(last.x(), 0.25), quantized(last.y(), 0.25),
          quantized(profile.ink.strokeSmoothing, 1e-3)})
        key = signatureFold(key, v);

    // Drawn before the stroke so that the outline lies on top. For the blob tool the fill is the
    // whole preview.
    drawFill();
    if (tool == kBlobTool) {
        endStampNativePainting(painter);
        return;
    }
    const DrawingStrokeMesh& mesh = liveInkPreviewCache.strokeMesh(key, [&]() {
        // The quick builders take the tool's own width and apply the scale themselves.
        if (tool != kDrawTool) {
            return color.alpha() < 255 ? buildLiveStrokeSilhouettePreviewMesh(
                                             points, pressures, base, brush, pressureOn, widthScale)
                                       : buildLiveStrokePreviewMesh(points, pressures, base, brush,
                                                                    pressureOn, widthScale);
        }
        DrawingStrokeMesh built = buildLiveDrawStrokePreviewMeshFromPoints(
            points, matchedPressures, profile.brush, profile.ink, widthScale, false, liveStrokeId);
        // An empty result is replaced here, before the mesh is handed to the cache, by the quick
        // builder's.
        if (built.indices.empty())
            built =
                buildLiveStrokePreviewMesh(points, pressures, base, brush, pressureOn, widthScale);
        return built;
    });
    const bool drawn =
        !mesh.indices.empty() &&
        drawInkMeshGl(painter, mesh, color, kLiveInkOwner, kLiveInkStrokePart,
                      liveInkPreviewCache.strokeKey, 0, nullptr, nullptr, nullptr, brushIndex,
                      &brush, false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    // Must come before the fallback, which draws with the same painter.
    endStampNativePainting(painter);
    if (!drawn)
        drawFreehandStrokePainterForm(painter, points, pressures, pressureOn, width, color, brush);
}

namespace {

// The stroke being drawn with a stamp brush, through the stamp renderer or the painter. `width` is
// the tool's own; the entry scales it by `widthScale`, as for the stamps the stroke gets.
void drawLiveStampStroke(Viewer& v, QPainter& painter, const std::vector<QPointF>& points,
                         const std::vector<double>& pressures, double width, double widthScale,
                         const StrokeBrushSettings& brush, const QColor& color)
{
    Director& d = *v.director;
    const int strokeTargetFigureId = v.strokeTargetFigureId;
    const int currentDrawFrame = v.currentDrawFrame;
    const bool fxPreviewShown = v.fxPreviewShown;
    const bool previewFrameShown = v.previewFrameShown;
    constexpr int kBlobTool = Viewer::kBlobTool;
    constexpr int kEraserTool = Viewer::kEraserTool;
    // For the blob tool, drawFreehandInk has already drawn the fill by now, and no stamps are
    // added.
    if (d.currentTool == kBlobTool || d.currentTool == kEraserTool)
        return;
    // Two ids with different fallbacks: the figure whose wobble is looked up may be the single
    // selected one, while the owner given to the renderer falls back to the live ink id, not to
    // the selection.
    const int figureId = strokeTargetFigureId != -1
                             ? strokeTargetFigureId
                             : (d.selectedFigures.size() == 1 ? d.selectedFigures.front() : -1);
    const int ownerId = strokeTargetFigureId != -1 ? strokeTargetFigureId : kLiveInkOwner;
    const int seedFrame = currentDrawFrame;
    int seed = 0;
    StrokeWobbleParams wobble;
    bool useWobble = false;
    // Outside these previews, or when the current keyframe lacks the figure, the seed stays 0 and
    // no wobble is passed on.
    if (figureId >= 0 && (fxPreviewShown || previewFrameShown)) {
        if (const Frame* key = std::as_const(d).currentKeyframeFrame()) {
            if (const Figure* figure = key->findFigure(figureId)) {
                seed = stampRngSeedForFigure(*figure, seedFrame);
                const int inkSegment = d.multiStrokeTargetInkSegmentId();
                wobble = strokeWobbleParamsForFigureBrush(*figure, seedFrame,
                                                          inkSegment < 0 ? 911 : inkSegment);
                useWobble = strokeWobbleIsActive(wobble);
            }
        }
    }
    // One entry, rebuilt for every frame that shows the stroke.
    thread_local StampPlacementEntry entry;
    d.buildStampPlacementEntryFromPolyline(entry, points, pressures, width, widthScale, brush,
                                           color, ownerId, seed, useWobble ? &wobble : nullptr);
    if (entry.anchors.empty())
        return;
    const QPointF last = points.back();
    // The entry is reused between repaints, so its signature has to be set anew before
    // drawStampsGl receives it.
    quint64 signature = quint64(brush.index);
    for (const quint64 v : {quint64(points.size()), quint64(entry.anchors.size()),
                            quantized(last.x(), 0.25), quantized(last.y(), 0.25)})
        signature = signatureFold(signature, v);
    // The stamps change as the stroke grows under the same key; their content decides.
    entry.contentSignature = signature ^ stampPlacementContentSignature(entry);
    if (!v.drawStampsGl(painter, entry, brush.index, ownerId, 0, 0)) {
        // Native painting is closed first, so that the painter is free for the stamps drawn on the
        // CPU.
        v.closeStampNativePainting(painter);
        v.drawStampPlacementsCpu(painter, entry, brush.index, color);
    }
    v.endStampNativePainting(painter);
}

} // namespace
