/*
 * Measures the space a segment's ink takes in the handle preview by building the geometry of its
 * strokes and uniting the bounds. Mesh brushes are measured as ribbon, outline and fill, other
 * brushes as squares around their samples. One set of sample options serves all these builders, so
 * the parts agree with one another. Alongside the union runs a margin, raised by the handles and
 * by wide strokes, which pads the result at the end.
 */
#include "drawing/drawing_ink_preview_bounds.h"

#include "brushes/stroke_wobble.h"
#include "drawing/drawing_stroke_meshes.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_mesh.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_fill_rings.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "textures/brush_textures.h"

#include <algorithm>
#include <cstdint>

namespace {

// The flag, not the rectangle's size, tells whether something was added, since add also accepts a
// rectangle without area.
struct PreviewRectUnion
{
    QRectF rect;
    bool any = false;

    void add(const QRectF& r)
    {
        rect = any ? rect.united(r) : r;
        any = true;
    }
    // Drops the bounds of empty geometry, which could otherwise pull the union towards the origin;
    // a flat rectangle of 100 by 0 is dropped too.
    void addIfPositive(const QRectF& r)
    {
        if (r.width() > 0.0 && r.height() > 0.0)
            add(r);
    }
};

} // namespace

QRectF drawingSegmentAdjustHandlesPreviewBounds(const Figure& figure, const Segment& segment,
                                                Utilities* /*utilities*/)
{
    if (segment.drawingStrokes.empty())
        return QRectF();
    PreviewRectUnion u;
    double a = 0.0;
    if (segmentUsesLocalInk(segment)) {
        const double w = segment.inkRestBounds.width();
        const double h = segment.inkRestBounds.height();
        for (const QPointF& handle : {segment.imageStartPoint, segment.imageEndPoint}) {
            // Handles are stored as fractions of the rest box: (0.5, 0.25) in a box of 200 by 80
            // gives (100, 20), and the square starts at (92, 12).
            const QPointF c(handle.x() * w, handle.y() * h);
            u.add(QRectF(c.x() - 8, c.y() - 8, 16, 16));
        }
        a = 8.0;
    }
    const DrawingInkSampleOptions options = drawingInkAdjustHandlesPreviewOptions(figure, segment);
    const double smoothing = figure.drawingStrokeSmoothing;
    // The preview draws the wobble of the first hold.
    const StrokeWobbleParams wobble = strokeWobbleParamsForFigureBrush(figure, 0, 911);
    // Points at the local above, which outlives the loop; it is null for a figure without wobble.
    const StrokeWobbleParams* wobbleParams = figure.wobble ? &wobble : nullptr;
    const double k = drawingInkSegmentThicknessFactor(segment);
    for (const DrawingStroke& s : segment.drawingStrokes) {
        const double thickness = s.hasThickness ? s.thickness : figure.thickness;
        // A width scale of 1, thickness 6, figure scale 2 and cross factor 1.5 give a half width
        // of 9. A negative width scale counts as zero.
        const double half = std::max(options.widthScale, 0.0) * thickness * figure.scale * k * 0.5;
        a = std::max(a, half);
        const int brush = s.hasBrush ? s.brush.index : figure.figureBrush.index;
        // An index of 100 or more that none of the tile tests accepts goes to the sample branch.
        const bool meshBrush = brush < 100 || BrushTextures::isBundledTile(brush) ||
                               BrushTextures::isUserTile(brush) ||
                               BrushTextures::isProjectEmbeddedTile(brush);
        if (meshBrush) {
            // Mitred corners of the ribbon reach past the outline, and a filled stroke's fill
            // wobbles apart from it: each is measured as it is drawn.
            const DrawingStrokeMesh ribbon = buildDrawingStrokeMeshForStroke(
                figure, s, smoothing, wobbleParams, &segment, options, false);
            if (!ribbon.indices.empty())
                u.addIfPositive(drawingStrokeMeshBounds(ribbon));
            u.addIfPositive(
                buildDrawingOutlineFromStroke(figure, s, smoothing, wobbleParams, &segment, options)
                    .boundingRect());
            if (s.filled)
                u.addIfPositive(drawingStrokeMeshBounds(buildDrawingStrokeFillMeshFromRings(
                    buildDrawingStrokeFillRings(figure, s, &segment, 0.0, wobbleParams, options,
                                                DrawingStrokeFillDetailFine),
                    !s.holeContours.empty())));
        } else {
            const auto chains =
                buildDrawingStrokeSampleChainsForStroke(figure, s, smoothing, &segment, options);
            for (const auto& chain : chains) {
                for (const DrawingStrokeSample& sample : chain) {
                    // The floor of 1 keeps a sample of no width visible as a square of 2 by 2.
                    const double r = std::max(sample.width / 2.0, 1.0);
                    u.add(QRectF(sample.point.x() - r, sample.point.y() - r, 2 * r, 2 * r));
                    a = std::max(a, r);
                }
            }
        }
    }
    const QRectF broad = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    u.addIfPositive(broad);
    // The broad bounds were offered just above, so getting here means they have no area either.
    // The rest box is preferred when it has one, and no margin is added.
    if (!u.any) {
        const QRectF rest = segment.inkRestBounds;
        return rest.width() > 0.0 && rest.height() > 0.0 ? rest : broad;
    }
    // A half width of 9 gives a margin of 13. With handles the margin is at least 12, as they
    // start it from 8; without them thin ink still gets 8.
    const double g = std::max(a + 4.0, 8.0);
    return u.rect.adjusted(-g, -g, g, g).normalized();
}
