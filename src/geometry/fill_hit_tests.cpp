/*
 * Answers whether a point falls on a filled stroke, and offers two helpers for fill geometry: a
 * path signature and a mesh transform. Rings are built in the space the segment's ink uses, then
 * mapped into the scene by the rubber warp or the placement, the warp being tried first. The
 * containment test expects rings and point in the same coordinates.
 */
#include "geometry/fill_hit_tests.h"

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "platform/content_signature.h"

#include <QPainterPath>
#include <QPolygonF>

#include <bit>

std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, Utilities* utilities)
{
    if (!stroke.filled)
        return {};
    DrawingInkSampleOptions options;
    // Captures the options by reference, so each branch must set its fields before calling this.
    const auto build = [&]() {
        return buildDrawingStrokeFillRings(figure, stroke, &segment, unusedSmoothing, wobble,
                                           options, DrawingStrokeFillDetailFine);
    };
    // Ink that is not local is already in scene coordinates. Without the utilities neither mapping
    // can be worked out, so the rings are returned as built.
    if (!segmentUsesLocalInk(segment) || !utilities)
        return build();
    if (utilities->drawingSegmentHasRubberWarp(figure, segment)) {
        options.rubberWarp = true;
        std::vector<std::vector<QPointF>> rings = build();
        DrawingRubberWarpParams params;
        // When no warp parameters can be built, the rings are returned without the mapping.
        if (utilities->buildDrawingRubberWarpParams(figure, segment, params)) {
            for (std::vector<QPointF>& ring : rings) {
                for (QPointF& p : ring)
                    p = Utilities::mapDrawingRubberWarpPoint(params, p);
            }
        }
        return rings;
    }
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, segment, utilities);
    if (!placement.active)
        return build();
    // The options keep only a pointer, so the placement must outlive the build call.
    options.placement = &placement;
    options.localInkSpace = true;
    options.scaleByPlacement = true;
    std::vector<std::vector<QPointF>> rings = build();
    // Rings of a segment with explicit taper skip this mapping and are returned as the builder
    // made them.
    if (!StrokeGeometry::segmentHasExplicitTaper(segment)) {
        for (std::vector<QPointF>& ring : rings)
            ring = mapDrawingInkPlacementFillRing(placement, &segment, ring, 0.5);
    }
    return rings;
}

std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, const Utilities* utilities)
{
    // The cast selects the non-const overload; without it this function would call itself
    // endlessly.
    return worldFillRingsForStrokeHit(figure, segment, stroke, unusedSmoothing, wobble,
                                      const_cast<Utilities*>(utilities));
}

bool fillRingsContainScenePoint(const std::vector<std::vector<QPointF>>& rings,
                                const QPointF& point)
{
    if (rings.empty())
        return false;
    QPainterPath path;
    // Qt's default is the odd-even rule, under which overlapping parts of a fill would count as
    // outside. Here two rings wound the same way add up to 2, which is inside, while a
    // counter-wound hole gives 1 - 1 = 0, outside.
    path.setFillRule(Qt::WindingFill);
    for (const std::vector<QPointF>& ring : rings) {
        if (ring.size() < 3)
            continue;
        path.addPolygon(QPolygonF(ring.begin(), ring.end()));
        path.closeSubpath();
    }
    return !path.isEmpty() && path.contains(point);
}

std::uint64_t fillPathGeometrySignature(const QPainterPath& path)
{
    const int count = path.elementCount();
    std::uint64_t h = fnvSignatureFold(kFnvSignatureStart, std::uint64_t(std::int64_t(count)));
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The inner fold takes x and the outer one y, so the result depends on the order of
        // coordinates and elements.
        h = fnvSignatureFold(fnvSignatureFold(h, signatureBits(e.x)), signatureBits(e.y));
    }
    return h;
}

void transformDrawingStrokeMeshToGroupLocal(DrawingStrokeMesh& mesh,
                                            const DrawingInkPlacement& placement)
{
    if (!placement.active || mesh.vertices.size() < 2)
        return;
    // Vertices are a flat list of x, y pairs. The bound i + 1 leaves an unpaired last value
    // untouched: with 7 values, the pairs at 0, 2 and 4 are moved. Both coordinates are read
    // before either is overwritten, since the mapped x may depend on the old y.
    for (std::size_t i = 0; i + 1 < mesh.vertices.size(); i += 2) {
        const QPointF world = drawingInkLocalToWorld(
            placement, QPointF(double(mesh.vertices[i]), double(mesh.vertices[i + 1])), nullptr);
        mesh.vertices[i] = float(world.x());
        mesh.vertices[i + 1] = float(world.y());
    }
}
