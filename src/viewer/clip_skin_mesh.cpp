/*
 * Turns the pictures and local ink of a clip frame into closed contours, and those into a triangle
 * mesh over the clip's art square. Each request first folds the content into a signature and looks
 * for a cache entry with the same key and signature. On a miss the gather functions collect
 * contours from pictures and then ink, and the mesh built from them is stored. Whatever the
 * gathering reads has to be reflected in the signature, or a change to it would keep returning the
 * old mesh.
 */
#include "viewer/clip_skin_mesh.h"

#include "brushes/stamp_brush_gpu.h"
#include "director/core/director.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "skin/group_warp.h"
#include "skin/skin_mesh_services.h"
#include "textures/brush_textures.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/viewer.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One cached result. The key and the signature must both match for it to be reused.
struct ClipSkinMeshCacheEntry
{
    quint64 key = 0;
    quint64 signature = 0;
    bool inUse = false;
    // The cache's useClock value at the last hit or fill; the smallest one marks the entry to
    // replace.
    quint64 useStamp = 0;
    // Shared with the clip warps that draw through it, so that a mesh replaced while one still
    // holds it stays whole for that holder. Null while the content yields no mesh.
    std::shared_ptr<const SkinMesh> mesh;
};

// The two clocks only count up: useClock on every lookup, hit or miss, and buildClock on each
// successful build, which gives every mesh built here its own stamp.
struct ClipSkinMeshCache
{
    std::vector<ClipSkinMeshCacheEntry> entries;
    quint64 useClock = 0;
    quint64 buildClock = 0;
};

constexpr std::size_t kClipSkinMeshEntries = 24;

ClipSkinMeshCache& clipSkinMeshCache()
{
    // One cache serves all callers for the life of the process. Reserving the full capacity at
    // once means that adding entries up to the limit never moves the existing ones.
    static ClipSkinMeshCache cache;
    if (cache.entries.capacity() < kClipSkinMeshEntries)
        cache.entries.reserve(kClipSkinMeshEntries);
    return cache;
}

void clipSkinAddPolygons(const QPainterPath& path, std::vector<std::vector<QPointF>>& contours)
{
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        // Two points or fewer enclose no area and cannot bound a part of the mesh.
        if (polygon.size() <= 2)
            continue;
        contours.emplace_back(polygon.begin(), polygon.end());
    }
}

// Tile textures are painted as a ribbon like vector brushes; every other index from 100 up places
// stamp images.
bool clipSkinStampBrush(int index)
{
    return index > 99 && !BrushTextures::isBundledTile(index) &&
           !BrushTextures::isUserTile(index) && !BrushTextures::isProjectEmbeddedTile(index);
}

// The rubber warp of a local-ink segment, when its limb bends it.
bool clipSkinRubberWarp(Utilities& utilities, const Figure& figure, const Segment& segment,
                        DrawingRubberWarpParams& warp)
{
    // Reset first, so a segment without local ink leaves default values and not those of an
    // earlier segment.
    warp = DrawingRubberWarpParams();
    return segmentUsesLocalInk(segment) &&
           utilities.buildDrawingRubberWarpParams(figure, segment, warp) && warp.active;
}

quint64 clipSkinFoldRubberWarp(quint64 h, const DrawingRubberWarpParams& warp)
{
    h = signatureFoldPoint(h, warp.sourceRoot);
    h = signatureFoldPoint(h, warp.sourceAxis);
    h = signatureFoldPoint(h, warp.sourceNormal);
    for (double v : {warp.sourceLength, warp.lengthRatio, warp.crossFactor, warp.centerlineLength,
                     warp.taperStart, warp.taperMiddle, warp.taperEnd, warp.startFraction})
        h = signatureFold(h, signatureBits(v));
    // The two flips pack into one number from 0 to 3; a vertical flip alone gives 2.
    h = signatureFold(h, quint64(warp.flipH) + 2 * quint64(warp.flipV));
    // The centreline is folded point by point, since a limb can take another curve while its
    // lengths and tapers stay equal.
    if (warp.centerlineEntry) {
        for (const QPointF& p : warp.centerlineEntry->centerline.points)
            h = signatureFoldPoint(h, p);
    }
    return h;
}

// What the mesh depends on: the art square, the cell size, the key, and of every figure of the
// clip frame its place and the pictures and ink it shows.
quint64 clipSkinContentSignature(Viewer& viewer, Director* director, const Frame& clipFrame,
                                 quint64 key, double side, double cell)
{
    Utilities& utilities = Utilities::instance();
    quint64 h = 1469598103934665603ULL;
    // Size and cell are part of the signature, so the same content asked for at another cell size
    // gets its own entry.
    h = signatureFold(signatureFold(signatureFold(h, signatureBits(side)), signatureBits(cell)),
                      key);
    for (const Figure& figure : clipFrame.figures) {
        h = signatureFoldPoint(h, figure.location);
        h = signatureFold(h, signatureBits(figure.scale));
        for (const Segment& s : figure.segments) {
            if (s.imageGroupId != -1) {
                const RenderItem item = utilities.getRenderItem(figure, s);
                h = signatureFold(h, quint64(qint64(s.id)));
                // QPixmap's cacheKey identifies the picture's contents, so a changed picture is
                // noticed without reading its pixels on every lookup.
                h = signatureFold(h, quint64(viewer.clipMeshImage(director, figure, s).cacheKey()));
                h = signatureFoldPoint(signatureFoldPoint(h, s.imageStartPoint), s.imageEndPoint);
                h = signatureFold(h, signatureBits(s.thickness));
                h = signatureFold(h, quint64(s.flippedH) + 2 * quint64(s.flippedV));
                // The placed end points are folded as well as the image's own points, because
                // moving the segment moves the outline even when the picture is the same.
                h = signatureFoldPoint(signatureFoldPoint(h, item.startPoint), item.endPoint);
            }
            if (!s.drawingStrokes.empty()) {
                h = signatureFold(h, quint64(qint64(s.id)));
                h = signatureFoldPoint(signatureFoldPoint(h, s.imageStartPoint), s.imageEndPoint);
                // Copied into a vector for the signature call below; the strokes themselves are
                // not changed.
                const std::vector<DrawingStroke> strokes(s.drawingStrokes.begin(),
                                                         s.drawingStrokes.end());
                h = signatureFold(h, drawingStrokeRestLocalMeshSignature(figure, strokes));
                // Local ink lands where its segment's pose puts it, at the segment's width and
                // taper: a turned or stretched limb traces another outline.
                if (segmentUsesLocalInk(s))
                    h = signatureFold(h, drawingInkPlacementFillCacheSignature(
                                             computeDrawingInkPlacement(figure, s, &utilities), s));
                DrawingRubberWarpParams warp;
                // An inactive warp folds nothing, so for an unbent limb the placement folded above
                // has to carry the pose.
                if (clipSkinRubberWarp(utilities, figure, s, warp))
                    h = clipSkinFoldRubberWarp(h, warp);
                // A filled stroke adds its fill rings to the mesh.
                for (const DrawingStroke& stroke : s.drawingStrokes)
                    h = signatureFold(
                        signatureFold(h, quint64(stroke.filled)),
                        strokeBrushSettingsSignature(
                            drawingStrokeResolvedBrushSettings(stroke, figure.figureBrush)));
            }
        }
    }
    return h;
}

// The outlines of the pictures the clip frame shows, placed on their segments.
void gatherClipSkinPictureContours(Viewer& viewer, Director* director, const Frame& clipFrame,
                                   std::vector<std::vector<QPointF>>& contours)
{
    Utilities& utilities = Utilities::instance();
    for (const Figure& figure : clipFrame.figures) {
        for (const Segment& s : figure.segments) {
            // Segments without a picture, and rubber segments that are hidden, must not add an
            // area to the mesh.
            if (s.imageGroupId == -1 || utilities.shouldHideRubberSegment(figure, s))
                continue;
            const QPixmap picture = viewer.clipMeshImage(director, figure, s);
            if (picture.isNull())
                continue;
            const RenderItem item = utilities.getRenderItem(figure, s);
            QTransform toClip;
            if (!segmentImageTransform(s, picture.width(), picture.height(), toClip,
                                       item.startPoint.x(), item.startPoint.y(), item.endPoint.x(),
                                       item.endPoint.y()))
                continue;
            QImage image = picture.toImage();
            // The loop below reads each pixel as a 32-bit QRgb. Both accepted formats keep alpha
            // in the same bits, and premultiplying changes only the colour channels, so neither
            // needs converting.
            if (image.format() != QImage::Format_ARGB32 &&
                image.format() != QImage::Format_ARGB32_Premultiplied)
                image = image.convertToFormat(QImage::Format_ARGB32);
            // The tracer gets one byte per pixel with no padding between rows: in an image 10
            // wide, pixel (3, 2) lies at index 2 * 10 + 3 = 23.
            std::vector<std::uint8_t> alpha(std::size_t(image.width()) *
                                            std::size_t(image.height()));
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    alpha[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] =
                        std::uint8_t(qAlpha(line[x]));
            }
            std::vector<std::vector<QPointF>> outlines;
            // A picture that yields no outline is skipped; the other segments still contribute.
            if (!skinTraceAlphaOutline(alpha, image.width(), image.height(), outlines))
                continue;
            // A mirrored placement turns the outlines' winding; turn it back.
            const bool mirrored = toClip.determinant() < 0.0;
            // The traced points are in image pixels; mapping them here brings all pictures into
            // the clip's shared coordinates.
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
}

// One twelve-sided polygon per stamp the stroke's brush places.
void appendClipSkinStampPolygons(const Figure& figure, const Segment& segment,
                                 const DrawingStroke& stroke, const StrokeBrushSettings& brush,
                                 const DrawingRubberWarpParams* warp, Utilities& utilities,
                                 std::vector<std::vector<QPointF>>& contours)
{
    // The stroke passes through the brush's own steps, from samples to a run, to anchors, to
    // placements, so the polygons sit where those steps place the stamps. Samples are taken
    // unbent, and any warp is applied to each placement at the end.
    const DrawingInkSegmentSampleContext context =
        buildDrawingInkSegmentSampleContext(figure, segment, &utilities);
    const std::vector<DrawingStrokeSample> samples =
        collectDrawingStrokeSamplesForStroke(figure, stroke, &segment, &utilities, context.options);
    // A run needs two samples to have a length; a shorter stroke adds no polygons.
    if (samples.size() < 2)
        return;
    StampRun run;
    run.reserve(samples.size());
    for (const DrawingStrokeSample& sample : samples)
        run.push_back({sample.point,
                       drawingStrokeEffectiveStampWidth(sample.width, &segment, context.options)});
    const StampBrushParamsGpu params =
        StampBrushGpu::packBrushParams(brush, figure.id, QColor(Qt::black));
    // The same brush and figure id go into the parameters and the anchors, so the two calls
    // describe the same stroke when they are combined below.
    const std::vector<StampAnchorGpu> anchors =
        StampBrushGpu::buildAnchorsFromRuns({run}, brush, figure.id);
    std::vector<StampPlacement> placements;
    StampBrushGpu::expandAnchorsToPlacements(anchors, params, placements);
    // The warp's stretch along and across the limb is reduced to one factor, so a stamp stays
    // round: a length ratio of 1.5 and a cross factor of 0.8 give 1.2.
    const double warpScale = warp ? warp->lengthRatio * warp->crossFactor : 1.0;
    for (const StampPlacement& placement : placements) {
        // The larger of the two scales is used, and its sign dropped, so a flattened or mirrored
        // stamp still gets a full circle. Size 10 with scales -2 and 1 gives 10 * 0.5 * 2 = 10, or
        // 12 with a warp scale of 1.2.
        const double radius =
            placement.size * 0.5 *
            std::max(std::abs(double(placement.scaleX)), std::abs(double(placement.scaleY))) *
            warpScale;
        // Written as a negation so that a radius that is not a number is rejected along with zero
        // and negative ones.
        if (!(radius > 0.0))
            continue;
        const QPointF centre = warp
                                   ? Utilities::mapDrawingRubberWarpPoint(*warp, placement.position)
                                   : placement.position;
        std::vector<QPointF> polygon;
        polygon.reserve(12);
        // The corners lie on the circle 30 degrees apart: k = 0 is at (radius, 0) from the centre
        // and k = 3 at (0, radius). The first corner is not repeated at the end.
        for (int k = 0; k < 12; ++k) {
            const double a = 2.0 * M_PI * k / 12.0;
            polygon.push_back(centre + radius * QPointF(std::cos(a), std::sin(a)));
        }
        contours.push_back(std::move(polygon));
    }
}

// The ink of segments that keep it in local space: fill rings, stamps and stroke outlines, each
// placed on its segment or bent along its rubber limb. Ink kept in clip space adds nothing.
void gatherClipSkinInkContours(const Frame& clipFrame, std::vector<std::vector<QPointF>>& contours)
{
    Utilities& utilities = Utilities::instance();
    for (const Figure& figure : clipFrame.figures) {
        for (const Segment& s : figure.segments) {
            if (s.drawingStrokes.empty() || !segmentUsesLocalInk(s))
                continue;
            // Each segment takes one of two routes: with an active warp its contours go through
            // appendRubberWarpedRing, otherwise through the placement. Applying both would move
            // the ink twice.
            const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, s, &utilities);
            DrawingRubberWarpParams warp;
            const bool rubber = clipSkinRubberWarp(utilities, figure, s, warp);
            // Rest-space ink: the placement or the warp adds the segment's width and taper.
            DrawingInkSampleOptions rest;
            rest.localInkSpace = true;
            rest.applyTaperWarp = false;
            // Exactly one of the two options is set, matching the route the outline takes further
            // down.
            if (rubber)
                rest.rubberWarp = true;
            else
                rest.scaleByPlacement = true;
            // Fill rings have their own options: the segment's taper is left out here whether or
            // not the limb bends.
            DrawingInkSampleOptions restFill;
            restFill.ignoreSegmentTaper = true;
            restFill.rubberWarp = rubber;
            for (const DrawingStroke& stroke : s.drawingStrokes) {
                // A stroke without curves has no path to trace, so neither a ring nor an outline
                // is made from it.
                if (stroke.curves.empty())
                    continue;
                // A filled stroke does not stop here: its line is added as well, after the rings,
                // so the mesh covers ink that lies outside the fill.
                if (stroke.filled) {
                    const std::vector<std::vector<QPointF>> rings =
                        buildDrawingStrokeFillRings(figure, stroke, &s, figure.thickness, nullptr,
                                                    restFill, DrawingStrokeFillDetailFine);
                    for (const std::vector<QPointF>& ring : rings) {
                        if (rubber) {
                            appendRubberWarpedRing(warp, contours, ring);
                            continue;
                        }
                        // The rings are const, so the points are moved in a copy. With an inactive
                        // placement they are used where they are.
                        std::vector<QPointF> placed = ring;
                        if (placement.active) {
                            for (QPointF& p : placed)
                                p = drawingInkLocalToWorld(placement, p, &s);
                        }
                        if (placed.size() > 2)
                            contours.push_back(std::move(placed));
                    }
                }
                const StrokeBrushSettings brush =
                    drawingStrokeResolvedBrushSettings(stroke, figure.figureBrush);
                // The stamps come in addition to the outline built below, not in its place.
                if (clipSkinStampBrush(brush.index))
                    appendClipSkinStampPolygons(figure, s, stroke, brush, rubber ? &warp : nullptr,
                                                utilities, contours);
                // At the ink's own smoothing, as the canvas draws it: the figure's thickness is
                // that of its bones.
                QPainterPath outline = buildDrawingOutlineFromStroke(
                    figure, stroke, figure.drawingStrokeSmoothing, nullptr, &s, rest);
                if (rubber) {
                    for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
                        std::vector<QPointF> ring(polygon.begin(), polygon.end());
                        // A closed subpath repeats its first point at the end: a square arrives as
                        // five points and is passed on as four. Leaving the repeat in would give
                        // the warp an edge of no length.
                        if (ring.size() > 1 && ring.front() == ring.back())
                            ring.pop_back(); // the warp closes the ring itself
                        appendRubberWarpedRing(warp, contours, ring);
                    }
                    // The bent outline has been added already; going on would add it a second
                    // time, unbent.
                    continue;
                }
                if (placement.active)
                    outline = mapDrawingInkPlacementPath(placement, outline, &s);
                clipSkinAddPolygons(outline, contours);
            }
        }
    }
}

} // namespace

// Brings a requested edge length into 4 to 32: 2 becomes 4 and 50 becomes 32. The finite test
// comes first because std::clamp would pass a NaN through; an infinite value becomes 24 too, not
// 32.
double clipSkinMeshCellSize(double meshEdge)
{
    return std::clamp(std::isfinite(meshEdge) ? meshEdge : 24.0, 4.0, 32.0);
}

// Returns the mesh for this content, building it on a miss, or null when the content gives none.
// The plain pointer belongs to the cache entry and is valid until that entry is refilled by a
// later call. A caller that keeps the mesh longer must pass `shared`, which receives a share in
// it, or null when there is no usable mesh.
const SkinMesh* getOrBuildSegmentSkinMesh(Viewer& viewer, Director* director,
                                          const Frame& clipFrame, quint64 key, double side,
                                          double meshEdge, std::shared_ptr<const SkinMesh>* shared)
{
    const double cell = clipSkinMeshCellSize(meshEdge);
    // Computed on every call, hits included, so a lookup costs a walk over the frame's figures and
    // segments but no tracing.
    const quint64 signature =
        clipSkinContentSignature(viewer, director, clipFrame, key, side, cell);
    ClipSkinMeshCache& cache = clipSkinMeshCache();
    // Used for hits and new entries alike, so the returned pointer and `shared` are either both
    // set or both null.
    auto result = [shared](const ClipSkinMeshCacheEntry& entry) -> const SkinMesh* {
        const bool usable = entry.mesh && entry.mesh->triangles.size() >= 3;
        if (shared)
            *shared = usable ? entry.mesh : nullptr;
        return usable ? entry.mesh.get() : nullptr;
    };
    for (ClipSkinMeshCacheEntry& entry : cache.entries) {
        // Entries with the same key and different signatures may stand side by side, so going back
        // to earlier content can still hit until its entry is replaced.
        if (entry.inUse && entry.key == key && entry.signature == signature) {
            entry.useStamp = ++cache.useClock;
            return result(entry);
        }
    }
    // A new entry remembers this content even when it yields nothing.
    ClipSkinMeshCacheEntry* entry = nullptr;
    if (cache.entries.size() >= kClipSkinMeshEntries) {
        // With the cache full, the least recently used entry is taken over: of the stamps 7, 3 and
        // 9, the one with 3 goes.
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
    entry->signature = signature;
    entry->inUse = true;
    entry->useStamp = ++cache.useClock;
    // Drops the cache's share of the replaced mesh before building. If the build below fails, the
    // entry stays null under the new signature, and the next call with this content returns null
    // without tracing again.
    entry->mesh.reset();
    std::vector<std::vector<QPointF>> contours;
    gatherClipSkinPictureContours(viewer, director, clipFrame, contours);
    gatherClipSkinInkContours(clipFrame, contours);
    // A side below 1 is raised to 1, so the square handed to the mesher has an area. The square is
    // centred on the origin: side 200 spans -100 to 100 both ways.
    const double squareSide = std::max(1.0, side);
    SkinMesh mesh;
    if (!contours.empty() &&
        skinBuildContourMesh(contours, cell, -squareSide / 2.0, -squareSide / 2.0, squareSide,
                             squareSide, mesh) &&
        mesh.triangles.size() > 2) {
        // Set before the mesh is moved into its const holder, after which it can no longer be
        // changed.
        mesh.stamp = ++cache.buildClock;
        entry->mesh = std::make_shared<const SkinMesh>(std::move(mesh));
    }
    return result(*entry);
}

int clipSkinMeshEntryCount()
{
    // Counts every stored entry, including those whose content gave no mesh, so it grows to at
    // most 24.
    return static_cast<int>(clipSkinMeshCache().entries.size());
}
