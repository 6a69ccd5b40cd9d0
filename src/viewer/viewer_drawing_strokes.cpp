// The drawing strokes of one segment: each stroke meshed once and kept in the drawing-stroke
// cache, drawn by the ink renderer; or, where GL cannot draw, each stroke's outline filled with
// the painter. Colours, brushes, fills and the local-ink placement resolve against the figure.
#include "brushes/stroke_brush_resolved.h"
#include "textures/fill_paint_drawing.h"
#include "viewer/viewer.h"

#include "brushes/stroke_geometry.h"
#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "drawing/drawing_stroke_meshes.h"
#include "drawing/figure_brush_geometry.h"
#include "drawing/mesh_refinement.h"
#include "drawing/stamp_placement_entry.h"
#include "drawing/stroke_mesh_detail.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/fill_paint_data.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/ink_mesh_gl.h"
#include "viewer/viewer_figure_pass_state.h"
#include "viewer/viewer_stroke_meshes.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

quint64 foldPainterFillCubic(quint64 h, const ThickCubic& c)
{
    for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3}) {
        h = signatureFold(h, signatureBits(p.x()));
        h = signatureFold(h, signatureBits(p.y()));
    }
    for (double v : {c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1})
        h = signatureFold(h, signatureBits(v));
    return h;
}

// Everything the painter's fill rings of a stroke are built from: its curves and holes, the fill
// wobble, the detail, and the placement or taper they are warped by. Rings warped by a bone's
// taper across the figure's pose are not kept (no key): the pose has too many inputs to sign.
std::optional<quint64> painterFillRegionKey(const Figure& figure, const Segment& segment,
                                            const DrawingStroke& stroke,
                                            const StrokeWobbleParams* wobble,
                                            const DrawingInkSampleOptions& options,
                                            DrawingStrokeFillDetail detail)
{
    const bool tapered = !options.ignoreSegmentTaper && !options.rubberWarp &&
                         !options.skipFigureScale &&
                         StrokeGeometry::segmentHasExplicitTaper(segment);
    if (tapered && !options.scaleByPlacement)
        return std::nullopt;
    quint64 h = signatureFold(kSignatureStart, std::uint64_t(std::uint32_t(figure.id)));
    h = signatureFold(h, std::uint64_t(std::uint32_t(segment.id)));
    h = signatureFold(h, int(detail));
    h = signatureFold(h, stroke.curves.size());
    for (const ThickCubic& c : stroke.curves)
        h = foldPainterFillCubic(h, c);
    h = signatureFold(h, stroke.holeContours.size());
    for (const auto& hole : stroke.holeContours) {
        h = signatureFold(h, hole.size());
        for (const ThickCubic& c : hole)
            h = foldPainterFillCubic(h, c);
    }
    const bool wobbles = wobble && strokeWobbleIsActive(*wobble);
    h = signatureFold(h, wobbles ? strokeWobbleCacheSignature(*wobble) : 0u);
    const bool placed = tapered && options.placement && options.placement->active;
    h = signatureFold(h, placed ? drawingInkPlacementFillCacheSignature(*options.placement, segment)
                                : 0u);
    return h;
}

bool isTileIndexForStrokes(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

bool isStampIndexForStrokes(int index)
{
    return index >= 100 && !isTileIndexForStrokes(index);
}

// The box around a mesh's vertices, each taken as a point 0.0001 wide; empty for no vertex.
QRectF strokeMeshVertexBounds(const DrawingStrokeMesh& mesh)
{
    if (mesh.vertices.size() < 2)
        return QRectF();
    double left = mesh.vertices[0];
    double top = mesh.vertices[1];
    double right = left;
    double bottom = top;
    for (std::size_t k = 2; k + 1 < mesh.vertices.size(); k += 2) {
        left = std::min<double>(left, mesh.vertices[k]);
        right = std::max<double>(right, mesh.vertices[k]);
        top = std::min<double>(top, mesh.vertices[k + 1]);
        bottom = std::max<double>(bottom, mesh.vertices[k + 1]);
    }
    return QRectF(QPointF(left, top), QPointF(right + 0.0001, bottom + 0.0001));
}

std::uint64_t foldCubicRelative(std::uint64_t h, const ThickCubic& c, const QPointF& origin,
                                bool withPressures)
{
    for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3}) {
        h = signatureFold(h, signatureBits(p.x() - origin.x()));
        h = signatureFold(h, signatureBits(p.y() - origin.y()));
    }
    if (withPressures) {
        for (double v : {c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1})
            h = signatureFold(h, signatureBits(v));
    }
    return h;
}

// The raw stroke geometry, position and corner joins included: a stroke that moved is a new
// stroke.
std::uint64_t strokeCurvesHash(const std::vector<DrawingStroke>& strokes)
{
    std::uint64_t h = strokes.size();
    for (const DrawingStroke& s : strokes) {
        h = (std::uint64_t(s.filled) * 131u + h * 17161u + std::uint64_t(s.closed)) * 131u +
            s.curves.size();
        // The join shapes the outline's corners.
        h = h * 131u + std::uint64_t(std::uint32_t(s.joinStyle));
        for (const ThickCubic& c : s.curves)
            h = foldCubicRelative(h, c, QPointF(), false);
        h = h * 131u + s.holeContours.size();
        for (const auto& hole : s.holeContours) {
            h = h * 131u + hole.size();
            for (const ThickCubic& c : hole)
                h = foldCubicRelative(h, c, QPointF(), false);
        }
    }
    return h;
}

// A fifth of the paint's opacity, for the fills of a figure that a stroke is being drawn into.
void fadeFillPaint(FillPaintData& paint)
{
    if (paint.gradient.hasGradient()) {
        std::vector<GradientStop> stops = paint.gradient.stops;
        for (GradientStop& stop : stops)
            stop.color.setAlphaF(stop.color.alphaF() * 0.2f);
        paint.gradient.setStops(stops);
        return;
    }
    QColor colour = paint.gradient.primaryColor();
    colour.setAlphaF(colour.alphaF() * 0.2f);
    paint.gradient = GradientData::solid(colour);
}

// Refines a mesh for a warp whose source space is `scale` times the mesh's own: ink kept in its
// segment's rest space is bent after its placement has scaled it, so its edges are measured as
// the warp will see them.
DrawingStrokeMesh refineStrokeMeshForWarpAtScale(const DrawingStrokeMesh& mesh,
                                                 double maxEdgeLength, double scale)
{
    if (!(scale > 1e-6) || std::abs(scale - 1.0) < 1e-9)
        return refineFillMeshForWarp(mesh, maxEdgeLength);
    DrawingStrokeMesh scaled = mesh;
    for (float& v : scaled.vertices)
        v = float(v * scale);
    DrawingStrokeMesh refined = refineFillMeshForWarp(scaled, maxEdgeLength);
    for (float& v : refined.vertices)
        v = float(v / scale);
    return refined;
}

// Gives the canvas back the warp it had before a segment on a rubber limb began its own.
struct RubberInkWarpScope
{
    explicit RubberInkWarpScope(Viewer& viewer)
        : viewer(viewer), kept(viewer.groupWarp), keptOn(viewer.drawingRubberWarpOn)
    {}
    ~RubberInkWarpScope()
    {
        if (!began)
            return;
        viewer.groupWarp = kept;
        viewer.drawingRubberWarpOn = keptOn;
    }
    RubberInkWarpScope(const RubberInkWarpScope&) = delete;
    RubberInkWarpScope& operator=(const RubberInkWarpScope&) = delete;

    Viewer& viewer;
    const Viewer::GroupWarpData kept;
    const bool keptOn;
    bool began = false;
};

// The longest edge a bent stroke mesh keeps, from its segment's mesh edge.
double strokeMeshBentEdge(const Segment& segment)
{
    return std::clamp(segment.meshEdge, 10.0, 16.0);
}

} // namespace

// The content signature of a segment's strokes: everything their meshes depend on. Geometry is
// taken relative to the figure's location, so a figure that only moved keeps its meshes.
quint64 Viewer::strokeMeshContentSignature(const StrokeMeshRequest& r,
                                           const std::vector<std::size_t>& order)
{
    const Figure& figure = *r.figure;
    const Segment& segment = *r.segment;
    std::uint64_t h;
    // Ink placed from its rest space, and ink a rubber warp bends, is meshed where it is stored.
    const bool restLocal = r.placementForMeshes || r.rubber;
    if (restLocal) {
        std::vector<DrawingStroke> strokes;
        strokes.reserve(order.size());
        for (std::size_t i : order)
            strokes.push_back(r.strokes[i]);
        h = drawingStrokeRestLocalMeshSignature(figure, strokes);
        if (r.rubber) {
            h = signatureFold(h, signatureBits(figure.scale));
            // Refined for the limb's stretch: stretched by half an octave more or less, the
            // meshes are refined again.
            h = signatureFold(h, std::uint64_t(std::int64_t(std::lround(
                                     2.0 * std::log2(std::max(r.rubberStretch, 1e-6))))));
        }
    } else {
        h = signatureFold(0x5E6D0001ULL, std::uint64_t(std::int64_t(segment.id)));
        for (double v : {figure.thickness, figure.scale, segment.thickness, segment.taperStart,
                         segment.taperMiddle, segment.taperEnd})
            h = signatureFold(h, signatureBits(v));
        h = signatureFold(h, segment.flippedH ? 1u : 0u);
        h = signatureFold(h, segment.flippedV ? 1u : 0u);
        h = signatureFold(h, 0xA11CE001ULL);
        h = signatureFold(h, 0xC0FFEE17ULL);
        // Read in place: a copy of every stroke on every frame cost more than the hashing.
        for (std::size_t i : order) {
            const DrawingStroke& s = r.strokes[i];
            h = signatureFold(h, s.curves.size());
            h = signatureFold(h, s.holeContours.size());
            // The whole brush: besides its texture, a lively brush's width jitter shapes the
            // outline.
            h = signatureFold(h, strokeBrushSettingsSignature(
                                     drawingStrokeResolvedBrushSettings(s, figure.figureBrush)));
            h = signatureFold(h,
                              signatureBits(drawingStrokeResolvedThickness(s, figure.thickness)));
            for (const ThickCubic& c : s.curves)
                h = foldCubicRelative(h, c, figure.location, true);
            for (const auto& hole : s.holeContours) {
                h = signatureFold(h, hole.size());
                for (const ThickCubic& c : hole)
                    h = foldCubicRelative(h, c, figure.location, true);
            }
        }
    }
    // Placed ink is meshed in its rest space and moved onto the bone by the shader, so posing
    // the figure keeps its meshes. Only a taper puts the pose into them (its fill rings and
    // translucent silhouettes are placed before they are triangulated), and a clip's bend
    // refines them for the placement's scale, by half an octave as the rubber limb's stretch.
    if (r.placementForMeshes && r.placement.active) {
        if (StrokeGeometry::segmentHasExplicitTaper(segment)) {
            h = signatureFold(h, drawingInkPlacementFillCacheSignature(r.placement, segment));
        } else if (r.warpStrokes) {
            const double scale = std::abs(r.placement.uniformScale) *
                                 std::max(1.0, drawingInkSegmentThicknessFactor(segment));
            h = signatureFold(h, std::uint64_t(std::int64_t(
                                     std::lround(2.0 * std::log2(std::max(scale, 1e-6))))));
        }
    }
    // Ink bent by a clip warp is meshed finer than the same ink drawn straight, and ink whose
    // handle is being dragged coarser: each signs apart.
    const std::uint64_t modeBits = (r.placementForMeshes ? 1u : 0u) + (r.warpStrokes ? 2u : 0u) +
                                   (r.rubber ? 4u : 0u) + (restLocal ? 8u : 0u) +
                                   (r.warpStrokes && r.placement.active ? 16u : 0u) +
                                   (r.localInk ? 32u : 0u);
    h = signatureFold(h, r.editing ? 1u : 0u);
    h = signatureFold(h, modeBits);
    // Bent meshes are split along their edges to the segment's mesh edge length.
    if (r.rubber || r.warpStrokes)
        h = signatureFold(h, signatureBits(strokeMeshBentEdge(segment)));
    h = signatureFold(h, 0x8121A001ULL);
    std::uint64_t alpha = order.size();
    for (std::size_t i : order)
        alpha = alpha * 131u + std::uint64_t(r.colours[i].alpha());
    h = signatureFold(h, alpha);
    std::uint64_t ids = 0x510e0001ULL;
    for (std::size_t i : order) {
        const DrawingStroke& s = r.strokes[i];
        ids = signatureFold(ids, qHash(s.id));
        if (!s.curves.empty()) {
            ids = signatureFold(ids, signatureBits(s.curves.front().p0.x() - figure.location.x()));
            ids = signatureFold(ids, signatureBits(s.curves.front().p0.y() - figure.location.y()));
        }
    }
    return signatureFold(h, ids);
}

void Viewer::buildStrokeCacheMeshes(const StrokeMeshRequest& r, std::size_t i,
                                    DrawingStrokeMesh& outline, DrawingStrokeMesh& fill,
                                    bool& worldSpace)
{
    const Figure& figure = *r.figure;
    const Segment* segment = r.segment;
    const DrawingStroke& stroke = r.strokes[i];
    DrawingInkSampleOptions options;
    if (r.placementForMeshes) {
        options.placement = &r.placement;
        options.localInkSpace = true;
        options.scaleByPlacement = true;
    } else if (r.rubber) {
        // The warp gives the ink its taper and its width along the limb.
        options.localInkSpace = true;
        options.rubberWarp = true;
    }
    const bool translucent = r.colours[i].alpha() < 255;
    // Ink a clip bends is refined in its rest space and placed before the bend, its taper with
    // it: a silhouette with the placement baked in could not be refined for the bend.
    const bool explicitTaper =
        r.placementForMeshes && !r.warpStrokes && StrokeGeometry::segmentHasExplicitTaper(*segment);
    worldSpace = false;
    if (translucent && explicitTaper) {
        outline = buildDrawingStrokeSilhouettePlacementBakedMesh(figure, stroke, r.smoothing,
                                                                 r.wobble, segment, options);
        worldSpace = true;
    } else {
        outline =
            buildDrawingStrokeMeshForStroke(figure, stroke, r.smoothing, r.wobble, segment, options,
                                            translucent, strokeMeshDetailTolerance(r.detailBucket));
    }
    // A mesh bent by a rubber limb or by the clip it is drawn in needs vertices along its long
    // edges and across its inside, or the bend shows as straight chords. A translucent
    // silhouette has none inside and is subdivided throughout; an opaque ribbon has them only
    // where the stroke was sampled, which for ink kept in a small rest box and placed large is
    // far apart, so its long edges are split as a fill's are.
    const bool bent = r.rubber || r.warpStrokes;
    const double warpScale = r.placementForMeshes
                                 ? std::abs(r.placement.uniformScale) *
                                       std::max(1.0, drawingInkSegmentThicknessFactor(*segment))
                             : r.rubber ? r.rubberStretch
                                        : 1.0;
    const double bentEdge = strokeMeshBentEdge(*segment);
    if (bent && !worldSpace)
        outline = refineStrokeMeshForWarpAtScale(outline, translucent ? 0.0 : bentEdge, warpScale);
    fill = DrawingStrokeMesh();
    if (stroke.filled) {
        const DrawingStrokeFillDetail detail = bent        ? DrawingStrokeFillDetailAdaptive
                                               : r.editing ? DrawingStrokeFillDetailCoarse
                                                           : DrawingStrokeFillDetailFine;
        const auto rings = buildDrawingStrokeFillRings(figure, stroke, segment, r.smoothing,
                                                       r.wobble, options, detail);
        fill = buildDrawingStrokeFillMeshFromRings(rings, !stroke.holeContours.empty());
        if (bent)
            fill = refineStrokeMeshForWarpAtScale(fill, bentEdge, warpScale);
    }
    // Scene-space meshes are kept relative to the figure and drawn with its matrix.
    if (!r.placementForMeshes && !r.rubber) {
        const float x = float(figure.location.x());
        const float y = float(figure.location.y());
        for (DrawingStrokeMesh* m : {&outline, &fill}) {
            for (std::size_t k = 0; k + 1 < m->vertices.size(); k += 2) {
                m->vertices[k] -= x;
                m->vertices[k + 1] -= y;
            }
        }
    }
}

Viewer::DrawingStrokeGlCacheEntry* Viewer::getOrBuildSegmentStrokeMeshes(const StrokeMeshRequest& r)
{
    const std::size_t n = r.strokes.size();
    std::vector<std::size_t> all(n);
    for (std::size_t i = 0; i < n; ++i)
        all[i] = i;
    const quint64 wobbleSignature = r.wobble ? strokeWobbleCacheSignature(*r.wobble) : 0;
    const quint64 curves = strokeCurvesHash(r.strokes);
    // Thinner meshes sign apart, so that their uploads never stand in for the full ones.
    auto signatureOf = [&r](const std::vector<std::size_t>& order) {
        const quint64 h = strokeMeshContentSignature(r, order);
        return r.detailBucket == 0 ? h : signatureFold(h, 0xD7A11000ULL + quint64(-r.detailBucket));
    };
    const quint64 signature = signatureOf(all);
    const quint64 modeSignature =
        signatureFold(signatureFold((r.placementForMeshes ? 9u : 0u) + (r.warpStrokes ? 2u : 0u) +
                                        (r.rubber ? 12u : 0u) + (r.localInk ? 32u : 0u),
                                    wobbleSignature),
                      0x9e3779b97f4a7c15ULL + (r.editing ? 1u : 0u));
    std::vector<QString> ids(n);
    for (std::size_t i = 0; i < n; ++i)
        ids[i] = r.strokes[i].id;

    DrawingStrokeGlCacheEntry& e =
        (r.detailBucket == 0 ? drawingStrokeGlCache : drawingStrokeGlCacheThin)[r.cacheKey];
    auto commit = [&] {
        e.mesh = e.strokeMeshes.empty() ? DrawingStrokeMesh() : e.strokeMeshes.front();
        e.geometrySignature = signature;
        e.appendSignature = modeSignature;
        e.smoothing = r.smoothing;
        e.wobbleSignature = wobbleSignature;
        e.curvesSignature = curves;
        e.strokeIds = ids;
        e.detailBucket = r.detailBucket;
        e.placementSpace = r.placementForMeshes;
        e.figureLocal = !r.placementForMeshes && !r.rubber;
    };

    // One stroke inserted, nothing else changed: build that stroke alone. The strokes that were
    // there must still sign as they did, or a change made together with the insert (a colour
    // gone translucent, a moved stroke) would keep stale meshes.
    const std::size_t cached = e.strokeIds.size();
    if (!r.editing && e.appendSignature == modeSignature && e.smoothing == r.smoothing &&
        e.wobbleSignature == wobbleSignature && e.detailBucket == r.detailBucket &&
        cached == e.strokeMeshes.size() && cached == e.fillMeshes.size() &&
        cached == e.strokeMeshInWorld.size() && n == cached + 1 &&
        std::none_of(ids.begin(), ids.end(), [](const QString& id) { return id.isEmpty(); })) {
        std::size_t p = 0;
        while (p < cached && e.strokeIds[p] == ids[p])
            ++p;
        bool rest = true;
        for (std::size_t k = p; k < cached; ++k)
            rest = rest && e.strokeIds[k] == ids[k + 1];
        if (rest && p < n) {
            std::vector<std::size_t> without;
            for (std::size_t k = 0; k < n; ++k)
                if (k != p)
                    without.push_back(k);
            if (signatureOf(without) == e.geometrySignature) {
                DrawingStrokeMesh outline, fill;
                bool world = false;
                buildStrokeCacheMeshes(r, p, outline, fill, world);
                e.strokeMeshes.insert(e.strokeMeshes.begin() + std::ptrdiff_t(p), outline);
                e.fillMeshes.insert(e.fillMeshes.begin() + std::ptrdiff_t(p), fill);
                e.strokeMeshInWorld.insert(e.strokeMeshInWorld.begin() + std::ptrdiff_t(p),
                                           world ? 1 : 0);
                ++strokeMeshPairBuilds;
                commit();
                return &e;
            }
        }
    }

    if (e.geometrySignature != signature || e.smoothing != r.smoothing ||
        e.wobbleSignature != wobbleSignature || e.curvesSignature != curves ||
        e.strokeMeshes.size() != n || e.appendSignature != modeSignature ||
        e.detailBucket != r.detailBucket) {
        e.strokeMeshes.assign(n, DrawingStrokeMesh());
        e.fillMeshes.assign(n, DrawingStrokeMesh());
        e.strokeMeshInWorld.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            bool world = false;
            buildStrokeCacheMeshes(r, i, e.strokeMeshes[i], e.fillMeshes[i], world);
            e.strokeMeshInWorld[i] = world ? 1 : 0;
            ++strokeMeshPairBuilds;
        }
        commit();
    }
    return &e;
}

void Viewer::drawSegmentDrawingStrokes(QPainter& painter, Figure& figure, const Segment& segment,
                                       const FigurePass& pass)
{
    if (segment.drawingStrokes.empty() || pass.outlinePass)
        return;
    if (segmentContentDeferredToClipOverlay(figure, segment))
        return;
    if (segment.clipMaskOnly && segment.clipsChildren && !clipCoveragePass)
        return;
    Utilities& utilities = Utilities::instance();
    if (utilities.shouldHideRubberSegment(figure, segment))
        return;
    // Ink on a rubber limb bends along the limb's centre line: the rubber warp is active while
    // this segment draws, chained inside the clip warp it is drawn under, and the canvas gets
    // its own warp back afterwards.
    const bool groupWarpApplies = clipGroupInkWarpActive();
    RubberInkWarpScope rubberScope(*this);
    const bool rubber = beginRubberWarpForDrawingSegment(figure, segment);
    if (rubber) {
        rubberScope.began = true;
        drawingRubberWarpOn = true;
        if (groupWarpApplies) {
            groupWarp.outer = std::make_shared<const GroupWarpData>(rubberScope.kept);
            groupWarp.chainId = GroupWarp::nextChainId();
        }
    }
    // Per-segment values.
    StrokeMeshRequest r;
    r.figure = &figure;
    r.segment = &segment;
    r.cacheKey = drawingStrokeGlCacheKey(figure.id, segment.id);
    r.smoothing = figure.drawingStrokeSmoothing;
    r.localInk = segmentUsesLocalInk(segment);
    r.rubber = rubber;
    if (rubber) {
        const double along =
            groupWarp.sourceLength > 1e-9 ? groupWarp.targetLength / groupWarp.sourceLength : 1.0;
        r.rubberStretch = std::max(std::abs(along), std::abs(groupWarp.widthScale));
    }
    if (r.localInk && !rubber)
        r.placement = computeDrawingInkPlacement(figure, segment, &utilities);
    r.placementForMeshes = r.localInk && r.placement.active;
    r.warpStrokes = groupWarpApplies && !rubber && (r.placement.active || !r.localInk);
    if (director && !paintPlaying && director->dragging && director->currentTool == kEditTool) {
        // Segment ids are the figure's own (every drawing's first segment is 1): the handle is
        // the dragged figure's, the selected one of the current layer.
        const DrawingStrokeEditTarget& handle = director->drawingStrokeEditTarget;
        r.editing = handle.isValid() && handle.segmentId == segment.id &&
                    !director->selectedFigures.empty() &&
                    director->selectedFigures.front() == figure.id &&
                    currentDrawLayer == director->activeLayer;
    }
    // While a rubber limb is dragged its world ink bends from the strokes as they were at the
    // press, so that the drag does not bend ink it has already bent.
    const std::vector<DrawingStroke>* dragStrokes =
        rubber && !r.localInk && director
            ? director->rubberDragDrawingStrokes(figure.id, segment.id)
            : nullptr;
    r.strokes = dragStrokes ? *dragStrokes : segment.drawingStrokes.toStdVector();
    const StrokeBrushSettings figureBrush =
        pass.onionSkin ? StrokeBrushSettings() : figure.figureBrush;
    StrokeWobbleParams wobble;
    if (!pass.onionSkin && shouldApplyWobble() && figure.wobble) {
        wobble = strokeWobbleParamsForFigureBrush(figure, currentDrawFrame, 911);
        r.wobble = &wobble;
    }

    bool inkStrokes = false;
    bool anyFilled = false;
    for (const DrawingStroke& s : r.strokes) {
        if (!inkStrokes &&
            !isStampIndexForStrokes(drawingStrokeResolvedBrushTexture(s, figureBrush)))
            inkStrokes = true;
        anyFilled = anyFilled || s.filled;
    }
    const QPaintDevice* device = painter.device();
    const bool glTarget =
        renderingImageWithOpenGl || offscreenRenderInUse ||
        (device && device->devType() != QInternal::Pixmap && device->devType() != QInternal::Image);
    // The bucket's mask is read back pixel by pixel: the painter draws it, fills as outlines.
    const bool bucketMask = director && director->bucketMaskPass;
    const bool useGl = !bucketMask && !r.strokes.empty() && glTarget;
    // Ink drawn small on the target needs no more triangles than its pixels show. Ink in its
    // segment's rest space reaches the view through the placement: a rotation, a uniform scale
    // and the cross factor. A taper, a rubber warp or a group warp may stretch meshes further
    // than that, so such ink stays full.
    if (useGl && !clipStrokesBentOnCpu() && !groupWarpBendsGeometry()) {
        double stretch = strokeMeshDetailLargestStretch(painter.deviceTransform());
        bool thinnable = true;
        if (r.rubber) {
            thinnable = false;
        } else if (r.placementForMeshes) {
            thinnable = !StrokeGeometry::segmentHasExplicitTaper(segment);
            stretch *= std::abs(r.placement.uniformScale) *
                       std::max(1.0, drawingInkSegmentThicknessFactor(segment));
        }
        if (thinnable)
            r.detailBucket = strokeMeshDetailBucket(stretch);
    }

    static bool firstLineWritten = false;
    if (!firstLineWritten && !pass.onionSkin) {
        firstLineWritten = true;
        const bool inkBrush = !isStampIndexForStrokes(figure.figureBrush.index);
        auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
        writeInkGlDiagnostic(
            QStringLiteral("[InkGL] first drawing-figure draw brushTex=%1 "
                           "useInkGl=%2 strokes=%3 isDrawing=%4 wobble=%5 "
                           "warp=%6")
                .arg(figure.figureBrush.index)
                .arg(yesNo(figureHasDrawingStrokes(figure) && inkBrush && glTarget))
                .arg(r.strokes.size())
                .arg(yesNo(figureHasDrawingStrokes(figure)))
                .arg(yesNo(figure.wobble))
                .arg(yesNo(groupWarp.active)));
    }

    // Drawing into this figure: while the pointer lays a stroke the figure's own ink fades to a
    // fifth so that the new stroke reads against it; between strokes its ink is marked in orange.
    const bool drawingTool =
        pass.tool == kDrawTool || pass.tool == kBlobTool || pass.tool == kPencilTool;
    const bool intoThisFigure = drawingTool && !renderingToImage && !renderingThumbnail &&
                                director && director->multiStrokeFigureId == figure.id;
    r.fade = intoThisFigure && (!liveStrokeId.isEmpty() || director->mousePressed);
    r.onionTint = pass.onionSkin && !onionKeepsOwnColors;
    const bool highlight = intoThisFigure && !pass.onionSkin && !r.fade && inkStrokes;

    // Colours.
    QColor base = pass.onionSkin && !onionKeepsOwnColors ? onionTintColor : pass.penColour;
    if (r.fade)
        base.setAlphaF(base.alphaF() * 0.2f);
    r.colours.resize(r.strokes.size());
    for (std::size_t i = 0; i < r.strokes.size(); ++i) {
        r.colours[i] = pass.onionSkin && !onionKeepsOwnColors
                           ? onionTintColor
                           : drawingStrokeResolvedColor(r.strokes[i], base);
        // Once more for every stroke: one that takes the figure colour ends at a 25th.
        if (r.fade)
            r.colours[i].setAlphaF(r.colours[i].alphaF() * 0.2f);
    }
    painter.setPen(Qt::NoPen);

    const bool fillOnlyHost =
        !segment.drawOver &&
        (fillOnlyCoveragePass ||
         (!postChildrenOverlayPass && !clipCoveragePass && segment.clipsChildren &&
          segment.clipMaskMode == 1 && segment.segGroupId == -1));

    if (useGl) {
        DrawingStrokeGlCacheEntry* entry =
            inkStrokes || anyFilled ? getOrBuildSegmentStrokeMeshes(r) : nullptr;
        const QMatrix4x4 figureMatrix = figureModelMatrix(figure);
        const DrawingInkPlacement* placement =
            entry && entry->placementSpace ? &r.placement : nullptr;
        // The cache key joins the signature so that equal strokes of two segments never share
        // an upload.
        const quint64 uploadA = entry ? signatureFold(entry->geometrySignature, r.cacheKey) : 0;
        auto drawStrokeList = [&] {
            for (std::size_t i = 0; i < r.strokes.size(); ++i) {
                const DrawingStroke& stroke = r.strokes[i];
                const StrokeBrushSettings brush =
                    drawingStrokeResolvedBrushSettings(stroke, figureBrush);
                const QColor colour = r.colours[i];
                if (entry && !postChildrenOverlayPass && i < entry->fillMeshes.size() &&
                    stroke.filled && !entry->fillMeshes[i].indices.empty()) {
                    const DrawingStrokeMesh& fill = entry->fillMeshes[i];
                    FillPaintData paint = drawingStrokeResolvedFillPaintData(stroke, figure);
                    if (pass.onionSkin && !onionKeepsOwnColors)
                        paint.gradient = GradientData::solid(onionTintColor);
                    if (fillsShownDimmed())
                        capGradientStopAlpha(paint.gradient);
                    if (r.fade)
                        fadeFillPaint(paint);
                    const QColor fillColour = paint.gradient.primaryColor();
                    const QRectF bounds = strokeMeshVertexBounds(fill);
                    const bool gradient = paint.mode == 1 && paint.gradient.hasGradient();
                    const bool textured = paint.texture.index >= 1;
                    QPointF anchor;
                    if (textured && i < entry->strokeMeshes.size()) {
                        const DrawingStrokeMesh& o = entry->strokeMeshes[i];
                        const QRectF outlineBounds = strokeMeshVertexBounds(o);
                        if (!o.indices.empty() && outlineBounds.width() > 0.001 &&
                            outlineBounds.height() > 0.001)
                            anchor = outlineBounds.center();
                    }
                    const bool drawn = drawInkMeshGl(
                        painter, fill, fillColour, figure.id, int(i) + 100000, uploadA,
                        entry->wobbleSignature, entry->figureLocal ? &figureMatrix : nullptr,
                        placement, placement ? &segment : nullptr, 0, nullptr, false,
                        gradient ? &paint.gradient : nullptr, gradient ? &bounds : nullptr,
                        textured ? &paint.texture : nullptr, textured ? &fillColour : nullptr,
                        textured ? &anchor : nullptr, gradient);
                    if (!drawn) {
                        // The fill alone: the outline follows below (or not at all on a fill-only
                        // host).
                        endStampNativePainting(painter);
                        drawStrokeWithPainter(painter, figure, segment, r, i, figureBrush, true,
                                              false);
                    }
                }
                if (fillOnlyHost && !stroke.filled)
                    continue;
                if (fillOnlyHost)
                    continue;
                const int index = brush.index;
                if (isStampIndexForStrokes(index)) {
                    // Every slab pass asks for the stamps: the shader keeps those of the slab,
                    // and stamps bent on the CPU come whole in the first pass.
                    const StampPlacementEntry* stamps =
                        stampEntryForStroke(figure, segment, r, i, true);
                    if (!stamps || !stamps->hasAnchors)
                        continue;
                    if (stampNativePaintingBrush >= 0 && stampNativePaintingBrush != index &&
                        stampNativePaintingOpen)
                        closeStampNativePainting(painter);
                    if (drawStampsGl(painter, *stamps, index, figure.id, segment.id,
                                     groupWarp.active ? 1 : 0)) {
                        stampNativePaintingBrush = index;
                    } else {
                        // A stamp stroke the GL renderer cannot draw is drawn by the painter rather
                        // than left out, whole in the first slab pass.
                        closeStampNativePainting(painter);
                        if (!(groupWarp.slabActive && groupWarp.slabRepeatPass))
                            drawStampPlacementsCpu(painter, *stamps, index, colour);
                    }
                    continue;
                }
                if (!entry || i >= entry->strokeMeshes.size() ||
                    entry->strokeMeshes[i].indices.empty())
                    continue;
                const bool world = entry->strokeMeshInWorld[i] != 0;
                const DrawingInkPlacement* strokePlacement = world ? nullptr : placement;
                const bool drawn = drawInkMeshGl(
                    painter, entry->strokeMeshes[i], colour, figure.id, int(i), uploadA,
                    entry->wobbleSignature, !world && entry->figureLocal ? &figureMatrix : nullptr,
                    strokePlacement, strokePlacement ? &segment : nullptr, index, &brush, false,
                    nullptr, nullptr, nullptr, nullptr, nullptr, false);
                if (!drawn) {
                    endStampNativePainting(painter);
                    drawStrokeWithPainter(painter, figure, segment, r, i, figureBrush, false);
                }
            }
        };
        // Ink spread over several segments of a rubber chain is drawn once per segment, each
        // pass cut to that segment's stretch of the centre line, in the segments' draw order.
        std::vector<RubberClipSlab> slabs;
        if (rubber) {
            const std::vector<QPointF>& points = groupWarp.points();
            const std::vector<double>& fractions = groupWarp.fractions();
            utilities.buildRubberClipSlabs(figure, segment, points, fractions, slabs);
            std::stable_sort(slabs.begin(), slabs.end(),
                             [&figure](const RubberClipSlab& a, const RubberClipSlab& b) {
                                 auto order = [&figure](int id) {
                                     const int at = figure.getSegmentPosition(id);
                                     return at < 0 ? 1000000000 : at;
                                 };
                                 return order(a.segmentId) < order(b.segmentId);
                             });
        }
        if (slabs.size() < 2) {
            drawStrokeList();
        } else {
            for (std::size_t j = 0; j < slabs.size(); ++j) {
                applyRubberWarpSlab(slabs[j], j > 0);
                drawStrokeList();
            }
            clearRubberWarpSlab();
        }
        if (highlight) {
            // The figure being drawn into: every ink mesh once more in translucent orange.
            entry = getOrBuildSegmentStrokeMeshes(r);
            const quint64 upload = signatureFold(entry->geometrySignature, r.cacheKey);
            const QColor orange(255, 120, 0, 100);
            for (std::size_t i = 0; i < r.strokes.size() && i < entry->strokeMeshes.size(); ++i) {
                if (entry->strokeMeshes[i].indices.empty())
                    continue;
                const StrokeBrushSettings brush =
                    drawingStrokeResolvedBrushSettings(r.strokes[i], figureBrush);
                const bool world = entry->strokeMeshInWorld[i] != 0;
                const DrawingInkPlacement* strokePlacement =
                    world || !entry->placementSpace ? nullptr : &r.placement;
                drawInkMeshGl(painter, entry->strokeMeshes[i], orange, figure.id, int(i), upload,
                              entry->wobbleSignature,
                              !world && entry->figureLocal ? &figureMatrix : nullptr,
                              strokePlacement, strokePlacement ? &segment : nullptr, brush.index,
                              &brush, false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
            }
        }
        endStampNativePainting(painter);
        return;
    }

    for (std::size_t i = 0; i < r.strokes.size(); ++i) {
        const DrawingStroke& stroke = r.strokes[i];
        if (fillOnlyHost && !stroke.filled)
            continue;
        const int index = drawingStrokeResolvedBrushTexture(stroke, figureBrush);
        if (isStampIndexForStrokes(index)) {
            if (fillOnlyHost)
                continue;
            if (const StampPlacementEntry* stamps =
                    stampEntryForStroke(figure, segment, r, i, false);
                stamps && stamps->hasAnchors)
                drawStampPlacementsCpu(painter, *stamps, index, r.colours[i]);
            continue;
        }
        // As on the GL path, a fill-only host shows its fills under the children it clips and
        // its outlines over them, in the pass after them; that pass draws no fill.
        drawStrokeWithPainter(painter, figure, segment, r, i, figureBrush,
                              stroke.filled && !postChildrenOverlayPass, !fillOnlyHost);
    }
}

const StampPlacementEntry* Viewer::stampEntryForStroke(Figure& figure, const Segment& segment,
                                                       const StrokeMeshRequest& r, std::size_t i,
                                                       bool glPath)
{
    if (!director)
        return nullptr;
    std::uint64_t signature =
        StrokeGeometry::figureBrushGeometrySignature(figure, &Utilities::instance());
    if (glPath) {
        // How the stroke is drawn joins the key where the figure's signature does not already
        // say it: bent along a rubber limb, or carried through a clip's warp. Whether the ink is
        // local and placed on its bone is part of that signature (with the placement itself),
        // so a stroke drawn as it is stored keeps the bare signature, the one its stamps were
        // seeded under when the pen was lifted.
        const quint64 drawnAs = quint64((r.rubber ? 2 : 0) + (r.warpStrokes ? 4 : 0));
        if (drawnAs != 0)
            signature = signatureFold(signature, drawnAs);
        if (r.warpStrokes && r.placement.active)
            signature = signatureFold(signature,
                                      drawingInkPlacementFillCacheSignature(r.placement, segment));
        // So does the limb's bend: stamps the GL renderer keeps bent are placed again when the
        // limb is bent anew.
        if (r.rubber) {
            for (double v :
                 {groupWarp.sourceOrigin.x(), groupWarp.sourceOrigin.y(),
                  groupWarp.sourceTangent.x(), groupWarp.sourceTangent.y(), groupWarp.sourceLength,
                  groupWarp.startFraction, groupWarp.targetLength})
                signature = signatureFold(signature, signatureBits(v));
        }
    } else if (r.rubber) {
        // Stamps on a rubber limb are placed where the limb's warp takes them from, not where
        // the segment alone would put them.
        signature = signatureFold(signature, 2);
    }
    return director->getOrBuildStampPlacementsForDrawingStroke(currentDrawFrame, currentDrawLayer,
                                                               figure.id, segment.id, int(i),
                                                               figure, r.colours[i], signature);
}

QPainterPath Viewer::painterFillRegion(const Figure& figure, const Segment& segment,
                                       const DrawingStroke& stroke,
                                       const StrokeWobbleParams* wobble,
                                       const DrawingInkSampleOptions& options)
{
    const DrawingStrokeFillDetail detail = DrawingStrokeFillDetailFine;
    const std::optional<quint64> key =
        painterFillRegionKey(figure, segment, stroke, wobble, options, detail);
    if (key) {
        const auto found = painterFillRegionCache.constFind(*key);
        if (found != painterFillRegionCache.cend())
            return found->region;
    }
    const auto rings =
        buildDrawingStrokeFillRings(figure, stroke, &segment, 0.0, wobble, options, detail);
    ++painterFillRegionBuilds;
    const bool hasHoles = !stroke.holeContours.empty();
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        QPainterPath ring;
        ring.addPolygon(QPolygonF(QList<QPointF>(rings[k].begin(), rings[k].end())));
        ring.closeSubpath();
        if (hasHoles && k > 0)
            region = region.subtracted(ring);
        else
            region.addPath(ring);
    }
    if (key) {
        // Keys of edited strokes are never asked for again: a full cache starts over rather
        // than growing with every edit.
        if (painterFillRegionCache.size() >= kPainterFillRegionCacheLimit)
            painterFillRegionCache.clear();
        painterFillRegionCache.insert(*key, PainterFillRegionEntry{figure.id, region});
    }
    return region;
}

void Viewer::drawStrokeWithPainter(QPainter& painter, const Figure& figure, const Segment& segment,
                                   const StrokeMeshRequest& r, std::size_t i,
                                   const StrokeBrushSettings& figureBrush, bool withFill,
                                   bool withOutline)
{
    // The painter bends a rubber limb's ink whole in the first slab pass; the shaders' cut to a
    // slab has no painter counterpart.
    if (r.rubber && groupWarp.slabActive && groupWarp.slabRepeatPass)
        return;
    const DrawingStroke& stroke = r.strokes[i];
    const QColor colour = r.colours[i];
    const bool bucketMask = director && director->bucketMaskPass;
    DrawingInkSampleOptions options;
    if (r.placementForMeshes) {
        options.placement = &r.placement;
        options.localInkSpace = true;
        options.scaleByPlacement = true;
    } else if (r.rubber) {
        options.localInkSpace = true;
        options.rubberWarp = true;
    }
    // Ink of no width still walls the bucket in when its hairline option is on.
    if (bucketMask && director->bucketHairlines && !stroke.filled)
        options.keepHairlines = true;
    QPainterPath outline = withOutline ? buildDrawingOutlineFromStroke(figure, stroke, r.smoothing,
                                                                       r.wobble, &segment, options)
                                       : QPainterPath();
    if (outline.isEmpty() && !withFill)
        return;
    // Placed ink reaches the canvas through its placement; ink under a clip warp or on a rubber
    // limb is then bent through the active warp. The placement takes the bone's thickness and
    // taper with it inside a bent clip too, as the GL renderer's does: ink in a clip looks the
    // same bent as straight, only bent.
    const bool bend = groupWarp.active && (r.rubber || r.warpStrokes);
    auto mapped = [&](const QPainterPath& p) {
        QPainterPath out = p;
        if (r.placementForMeshes)
            out = mapDrawingInkPlacementPath(r.placement, out, &segment);
        return bend ? mapGroupWarpPath(out) : out;
    };
    if (!outline.isEmpty()) {
        outline = mapped(outline);
        outline.setFillRule(Qt::WindingFill);
    }
    painter.setPen(Qt::NoPen);

    // The fill: the stroke's own paint inside its outline, less its holes. Its rings are the
    // ones the GL mesh is made of, with the fill wobble and the segment's taper warp; on a
    // tapered bone they come back already placed.
    if (withFill && stroke.filled) {
        QPainterPath region = painterFillRegion(figure, segment, stroke, r.wobble, options);
        const bool ringsPlaced =
            r.placementForMeshes && StrokeGeometry::segmentHasExplicitTaper(segment);
        if (ringsPlaced)
            region = bend ? mapGroupWarpPath(region) : region;
        else
            region = mapped(region);
        if (bucketMask) {
            // Only the fill's edge goes into the bucket's mask, so that a click inside a fill
            // finds the region the ink around it encloses rather than the fill itself.
            QColor edge = colour;
            if (edge.alpha() == 0)
                edge = QColor(0, 0, 0);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(edge, 0.0));
            painter.drawPath(region);
            painter.setPen(Qt::NoPen);
        } else {
            FillPaintData paint = drawingStrokeResolvedFillPaintData(stroke, figure);
            if (r.onionTint)
                paint.gradient = GradientData::solid(onionTintColor);
            if (r.figure && fillsShownDimmed())
                capGradientStopAlpha(paint.gradient);
            if (r.fade)
                fadeFillPaint(paint);
            fillPathWithPaint(paint, painter, region, region.boundingRect());
        }
    }
    if (outline.isEmpty() || !withOutline)
        return;
    const int index = drawingStrokeResolvedBrushTexture(stroke, figureBrush);
    if ((index >= 1 && index <= 49) || isTileIndexForStrokes(index)) {
        const QPixmap tinted =
            textureSourceOverride
                ? BrushTextures::tintPixmapForStroke(
                      textureSourcePixmap(TextureSourceKind::TileBrush, index), colour)
                : BrushTextures::tintedForStroke(index, colour);
        if (!tinted.isNull()) {
            QBrush brush(tinted);
            brush.setTransform(
                tileBrushTransform(drawingStrokeResolvedBrushSettings(stroke, figureBrush)));
            painter.fillPath(outline, brush);
            return;
        }
    }
    painter.fillPath(outline, colour);
}
