// A figure without drawing strokes painted with its figure brush: ink brushes fill each
// contributing segment's outline (colour, tinted texture or tile), stamp brushes place their
// stamps along the segments through the stamp renderer, falling back to the painter.
#include "brushes/stroke_brush_resolved.h"
#include "viewer/viewer.h"

#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "director/drawing/bucket.h"
#include "drawing/figure_brush_geometry.h"
#include "drawing/stamp_placement_entry.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/stroke_brush_settings.h"
#include "textures/brush_textures.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/viewer_figure_bounds.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Tiles are recognised by lookup, not by range, so a tile numbered 100 or more still takes the
// outline path instead of the stamp path.
bool figureBrushIsTile(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

} // namespace

// drawFigure calls this once for the outline pass, with outline set, and once for the main pass
// above it. An onlySegment of -1 draws the whole figure.
void Viewer::drawFigureBrushStrokes(QPainter& painter, Figure& figure, const QColor& colour,
                                    bool outline, int onlySegment)
{
    const int index = figure.figureBrush.index;
    if (index == 0 || !director)
        return;
    Director& d = *director;
    const int frame = currentDrawFrame;
    const int layer = currentDrawLayer;
    const auto passes = [&](const Segment& segment) {
        // A whole-figure draw leaves out segments whose content waits for a clip overlay. A
        // request for one segment skips that test, so the deferred segment can be drawn when its
        // turn comes.
        if (onlySegment == -1 ? segmentContentDeferredToClipOverlay(figure, segment)
                              : segment.id != onlySegment)
            return false;
        return d.segmentContributesToFigureBrush(figure, segment);
    };
    const auto segmentColour = [&](const Segment& segment) {
        // The outline pass ignores segment colours, so the whole figure gets one outline colour.
        return !outline && segment.useSegmentColor ? segment.getColor() : colour;
    };

    if (index < 100 || figureBrushIsTile(index)) {
        // Inside unbent group content the outline is divided by the instance's thickness scale: a
        // width of 4 at scale 2 becomes 2. The lower limit prevents a division by zero.
        const double k = inGroupContent && !groupContentWarped
                             ? std::max(std::abs(groupInstanceTransform.thicknessScale), 0.0001)
                             : 1.0;
        const double outlineWidth = figure.scale * groupWarpPenScale() * figure.textStrokeWidth / k;
        painter.setPen(Qt::NoPen);
        if (figure.segments.empty())
            return;
        const bool warped = groupWarp.active;
        // Bent outlines are mapped coarser whenever something moves, playback included, as the
        // figure's fill beside them is.
        const bool fast = groupWarpMoment().coarse();
        for (const Segment& segment : std::as_const(figure.segments)) {
            if (!passes(segment))
                continue;
            QPainterPath path = d.buildBrushSegmentOutline(figure, segment);
            // A segment of no width still walls the bucket in when its hairline option is on.
            if (path.isEmpty() && d.bucketMaskPass && d.bucketHairlines)
                path = StrokeGeometry::buildBrushSegmentOutline(figure, segment, figure.figureBrush,
                                                                figure.drawingStrokeSmoothing,
                                                                &Utilities::instance(), 0.5);
            // Bending comes first, then wobble, then the outline growth. Growing last keeps the
            // outline's width even, since it is neither bent nor wobbled.
            if (warped && !path.isEmpty())
                path = mapGroupWarpFilledPath(path, fast, fast ? 4.0 : 2.0);
            if (path.isEmpty())
                continue;
            path.setFillRule(Qt::WindingFill);
            if (shouldApplyWobble() && figure.wobble) {
                // Both passes ask with the same figure, frame and segment id and wobble the path
                // before it is grown, so the outline stays aligned with the fill above it.
                const StrokeWobbleParams wobble =
                    strokeWobbleParamsForFigureBrush(figure, frame, segment.id);
                path = wobbleBrushPath(path, wobble.seed, wobble.phaseKey, wobble.amount);
                // The wobbled path is a new one, so the winding rule is set again; without it,
                // overlapping parts of the outline could show as holes.
                path.setFillRule(Qt::WindingFill);
            }
            if (outline && outlineWidth > 0.0)
                path = unitePathWithRoundStroke(path, outlineWidth);
            // The hook sees the final shape, after bending, wobble and growth, and is called in
            // both passes.
            if (figureBrushOutlineHook)
                figureBrushOutlineHook(figure.id, segment.id, path);
            if (outline) {
                painter.fillPath(path, QBrush(colour));
                continue;
            }
            const QColor c = segmentColour(segment);
            const QPixmap tinted =
                index >= 1 ? BrushTextures::tintedForStroke(index, c) : QPixmap();
            // Without a texture pixmap, as for any index below 1, the segment is filled with its
            // flat colour instead of being left out.
            if (tinted.isNull()) {
                painter.fillPath(path, QBrush(c));
                continue;
            }
            QBrush brush(tinted);
            // Indices from 50 to 99 that are not tiles keep the brush's default placement; the
            // others take the figure brush's tile settings.
            if (index < 50 || figureBrushIsTile(index))
                brush.setTransform(tileBrushTransform(figure.figureBrush));
            painter.fillPath(path, brush);
        }
        return;
    }

    if (outline)
        return;
    const int warpFlag = groupWarp.active ? 1 : 0;
    const auto drawEntry = [&](const StampPlacementEntry* entry, int segmentId, const QColor& c) {
        if (!entry || !entry->hasAnchors)
            return;
        if (drawStampsGl(painter, *entry, index, figure.id, segmentId, warpFlag))
            return;
        // Native GL painting may still be open from an earlier figure with the same brush. It has
        // to be closed before QPainter draws the stamps itself.
        closeStampNativePainting(painter);
        drawStampPlacementsCpu(painter, *entry, index, c);
    };
    if (d.figureUsesPerSegmentBrushColors(figure)) {
        // The signature covers the whole figure, so it is computed once and shared by all segment
        // lookups in the loop.
        const std::uint64_t signature =
            StrokeGeometry::figureBrushGeometrySignature(figure, &Utilities::instance());
        for (const Segment& segment : std::as_const(figure.segments)) {
            if (!passes(segment))
                continue;
            const QColor c = segmentColour(segment);
            drawEntry(d.getOrBuildStampPlacementsForSegment(frame, layer, figure.id, segment.id,
                                                            figure, segment, c, signature),
                      segment.id, c);
        }
        return;
    }
    // With a single colour the stamps are built for the whole figure at once, so a request for one
    // segment draws nothing here.
    if (onlySegment != -1)
        return;
    // Segment id 0 is passed because these placements belong to no single segment.
    drawEntry(d.getOrBuildStampPlacements(frame, layer, figure.id, figure, colour), 0, colour);
}
