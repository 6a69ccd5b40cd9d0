// The picture of a drawing segment's ink in its rest space, shown by the handle dialog.
#include "brushes/stamp_brush_gpu.h"
#include "brushes/stroke_wobble.h"
#include "drawing/drawing_ink_preview_bounds.h"
#include "drawing/drawing_stroke_meshes.h"
#include "drawing/stamp_placement_entry.h"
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
#include "textures/brush_textures.h"
#include "viewer/viewer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Renders one segment's ink to a pixmap on a dark ground. renderDrawingSegmentToPixmap measures
// the ink, picks an output size and a larger render size, and gives one paint step to the
// offscreen GL renderer, or to a QImage painter if GL is absent or fails. The step sends plain
// raster painting to paintSegmentOutlines and the rest to
// drawDrawingSegmentInkAdjustHandlesPreview, which adds stamps, brushes and fills. Both test the
// same raster condition, so a change to one must be made in the other, or nothing is painted. The
// image is then scaled to the output size.
const QColor kSegmentPreviewBackground(45, 45, 45);
// Caps the longer side of the supersampled render, in pixels; an output that is itself larger
// still wins.
constexpr int kSegmentPreviewMaxRender = 1536;
constexpr int kSegmentPreviewFigureId = Viewer::kSegmentPreviewGlOwner;

struct SegmentPreviewState
{
    QRectF ink;
    // Render pixels per ink unit. The axes have their own factors because width and height are
    // rounded to whole pixels separately.
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// The preview shows the ink unboiled, as its bounds measure it (drawing_ink_preview_bounds): the
// wobble of the first hold, for the strokes' outlines, the stamps' runs and their own random seed
// alike.
constexpr int kSegmentPreviewWobbleFrame = 0;

// Empty when either the viewer or the figure has wobble off; callers turn that into a null pointer
// and a zero signature.
std::optional<StrokeWobbleParams> segmentPreviewWobble(const Viewer& viewer, const Figure& figure)
{
    if (!viewer.shouldApplyWobble() || !figure.wobble)
        return std::nullopt;
    return strokeWobbleParamsForFigureBrush(figure, kSegmentPreviewWobbleFrame, 911);
}

// The ink of every stroke filled along its outline in its own colour (no stroke fills).
void paintSegmentOutlines(QPainter& painter, const Figure& figure, const Segment& segment,
                          const StrokeWobbleParams* wobble)
{
    // The GL path builds its options with the same call, so both paths sample the ink alike.
    const DrawingInkSampleOptions options = drawingInkAdjustHandlesPreviewOptions(figure, segment);
    for (const DrawingStroke& stroke : segment.drawingStrokes) {
        QPainterPath outline = buildDrawingOutlineFromStroke(
            figure, stroke, figure.drawingStrokeSmoothing, wobble, &segment, options);
        if (outline.isEmpty())
            continue;
        // Parts of an outline that overlap in the same direction stay filled; the default odd-even
        // rule would cut a hole where a stroke crosses itself.
        outline.setFillRule(Qt::WindingFill);
        painter.fillPath(outline, drawingStrokeResolvedColor(stroke, figure.getColor()));
    }
}

// A painter without a device counts as raster too.
bool paintsOnRaster(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return !device || device->devType() == QInternal::Pixmap ||
           device->devType() == QInternal::Image;
}

QPixmap segmentPreviewScaled(const QImage& image, const QSize& output)
{
    if (image.isNull())
        return QPixmap();
    if (image.size() == output)
        return QPixmap::fromImage(image);
    // The aspect ratio is ignored so that the result has exactly the output size, even where
    // rounding made the two shapes differ slightly.
    return QPixmap::fromImage(
        image.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// Gives the longer side the full size and the other its share: ink of 200 by 100 at size 256 has a
// = 2 and yields 256 by 128. The ink height must not be zero; the caller rejects such ink first.
QSize Viewer::segmentPreviewOutputSize(const QSizeF& ink, int size)
{
    const double a = ink.width() / ink.height();
    int w = size;
    int h = size;
    if (a >= 1.0)
        h = static_cast<int>(std::lround(size / a));
    else
        w = static_cast<int>(std::lround(a * size));
    // Very thin ink would round to nothing: 1000 by 1 at size 256 gives 0.256, which rounds to 0
    // and is raised to 1.
    return QSize(std::max(w, 1), std::max(h, 1));
}

// Doubles the output for smoother downscaling, within the cap. An output of 1000 by 500 doubles to
// 2000 by 1000, k is 0.768 and the render is 1536 by 768.
QSize Viewer::segmentPreviewRenderSize(const QSize& output)
{
    int w = output.width() * 2;
    int h = output.height() * 2;
    const int larger = std::max(w, h);
    if (larger > kSegmentPreviewMaxRender) {
        const double k = static_cast<double>(kSegmentPreviewMaxRender) / larger;
        w = std::max(1, static_cast<int>(std::lround(w * k)));
        h = std::max(1, static_cast<int>(std::lround(h * k)));
    }
    // The cap may not push the render below the output: 2000 by 1000 is capped to 1536 by 768,
    // then raised back to 2000 by 1000.
    return QSize(std::max(w, output.width()), std::max(h, output.height()));
}

QPixmap Viewer::renderDrawingSegmentToPixmap(const Figure& figure, const Segment& segment, int size)
{
    if (segment.drawingStrokes.empty())
        return QPixmap();
    SegmentPreviewState state;
    state.ink = drawingSegmentAdjustHandlesPreviewBounds(figure, segment, &Utilities::instance());
    // Written as a negated comparison so that a NaN extent is rejected along with an empty one,
    // before anything divides by it.
    if (!(state.ink.width() > 1e-6) || !(state.ink.height() > 1e-6))
        return QPixmap();
    const QSize output = segmentPreviewOutputSize(state.ink.size(), size);
    const QSize render = segmentPreviewRenderSize(output);
    state.scaleX = render.width() / state.ink.width();
    state.scaleY = render.height() / state.ink.height();
    const std::optional<StrokeWobbleParams> wobble = segmentPreviewWobble(*this, figure);

    auto paintStep = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setPen(Qt::NoPen);
        painter.scale(state.scaleX, state.scaleY);
        // Set after the scale, so it acts on points first and in ink units: with the top left at
        // (10, 20) and a scale of 4, the point (15, 20) moves to (5, 0) and lands on pixel (20,
        // 0).
        painter.translate(-state.ink.topLeft());
        if (paintsOnRaster(painter) && !renderingImageWithOpenGl && !offscreenRenderInUse)
            paintSegmentOutlines(painter, figure, segment, wobble ? &*wobble : nullptr);
        else
            drawDrawingSegmentInkAdjustHandlesPreview(painter, figure, segment);
    };

    // A failed offscreen render is not an error: control falls through and the same step paints on
    // a fresh image.
    if (context() && isValid()) {
        QImage image;
        if (renderOffscreenToImage(render.width(), render.height(), kSegmentPreviewBackground,
                                   paintStep, image))
            return segmentPreviewScaled(image, output);
    }
    QImage image(render, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSegmentPreviewBackground);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        paintStep(painter);
    }
    return segmentPreviewScaled(image, output);
}

void Viewer::drawDrawingSegmentInkAdjustHandlesPreview(QPainter& painter, const Figure& figure,
                                                       const Segment& segment)
{
    if (segment.drawingStrokes.empty())
        return;
    if (paintsOnRaster(painter) && !renderingImageWithOpenGl && !offscreenRenderInUse)
        return;
    const std::optional<StrokeWobbleParams> wobble = segmentPreviewWobble(*this, figure);
    const StrokeWobbleParams* wobbleParams = wobble ? &*wobble : nullptr;
    const quint64 wobbleSignature = wobble ? strokeWobbleCacheSignature(*wobble) : 0;
    const DrawingInkSampleOptions options = drawingInkAdjustHandlesPreviewOptions(figure, segment);
    // One stamp entry serves every stamp stroke of the preview, refilled for each.
    static StampPlacementEntry stampEntry;
    for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i) {
        const DrawingStroke& stroke = segment.drawingStrokes[i];
        const int index = static_cast<int>(i);
        const QColor color = drawingStrokeResolvedColor(stroke, figure.getColor());
        const StrokeBrushSettings brush =
            drawingStrokeResolvedBrushSettings(stroke, figure.figureBrush);
        // Computed from this stroke alone and shared by its ink mesh, fill mesh and stamp entry.
        const quint64 meshSignature = drawingStrokeRestLocalMeshSignature(figure, {stroke});

        // Stamp strokes end at the continue below, so they get neither an ink mesh nor a fill
        // here.
        if (isStampBrushIndex(brush.index)) {
            StampRun run;
            // All chains of the stroke are joined into one run. They are sampled without wobble,
            // which is applied to the run afterwards.
            for (const DrawingStrokeSampleChain& chain : buildDrawingStrokeSampleChainsForStroke(
                     figure, stroke, figure.drawingStrokeSmoothing, &segment, options))
                for (const DrawingStrokeSample& sample : chain)
                    run.push_back({sample.point, sample.width});
            if (run.size() < 2)
                continue;
            if (wobble && strokeWobbleIsActive(*wobble)) {
                DrawingStrokeSampleChain moved;
                moved.reserve(run.size());
                for (const StampRunSample& sample : run)
                    moved.push_back({sample.position, sample.width});
                // The run wobbles with the same hold as the stamps' own random seed below.
                const StrokeWobbleParams stampWobble = strokeWobbleParamsForFigureBrush(
                    figure, kSegmentPreviewWobbleFrame, segment.id);
                applyWobbleToDrawingSampleChain(moved, &stampWobble, index);
                // Only positions are taken back; the run keeps its own widths.
                for (std::size_t k = 0; k < run.size() && k < moved.size(); ++k)
                    run[k].position = moved[k].point;
            }
            // The entry is static and still holds the previous stroke's data.
            stampEntry.placements.clear();
            stampEntry.gpuParams =
                StampBrushGpu::packBrushParams(brush, kSegmentPreviewFigureId, color);
            // Depends on the viewer's wobble setting alone, while the run's movement also needs
            // the figure's own flag.
            stampEntry.gpuParams.rngSeed =
                shouldApplyWobble() ? stampRngSeedForFigure(figure, kSegmentPreviewWobbleFrame) : 0;
            stampEntry.paramsPacked = true;
            stampEntry.anchors =
                StampBrushGpu::buildAnchorsFromRuns({run}, brush, kSegmentPreviewFigureId);
            stampEntry.hasAnchors = !stampEntry.anchors.empty();
            stampEntry.geometrySignature = meshSignature;
            // Taken from the filled entry, so it has to follow the assignments above.
            stampEntry.contentSignature = stampPlacementContentSignature(stampEntry);
            if (stampEntry.hasAnchors)
                drawStampsGl(painter, stampEntry, brush.index, kSegmentPreviewFigureId, segment.id,
                             0);
            continue;
        }

        const DrawingStrokeMesh mesh =
            buildDrawingStrokeMeshForStroke(figure, stroke, figure.drawingStrokeSmoothing,
                                            wobbleParams, &segment, options, color.alpha() < 255);
        // False for an empty mesh as well as a failed draw; only the failed draw goes on to the
        // painter fallback.
        const bool drawn =
            !mesh.vertices.empty() &&
            drawInkMeshGl(painter, mesh, color, kSegmentPreviewFigureId, index, meshSignature,
                          wobbleSignature, nullptr, nullptr, nullptr, brush.index, &brush, false,
                          nullptr, nullptr, nullptr, nullptr, nullptr, false);
        if (!drawn && !mesh.vertices.empty()) {
            // The GL ink renderer could not draw it: the same ink through the painter, once the
            // native painting an earlier GL draw left open is closed.
            endStampNativePainting(painter);
            QPainterPath outline = buildDrawingOutlineFromStroke(
                figure, stroke, figure.drawingStrokeSmoothing, wobbleParams, &segment, options);
            outline.setFillRule(Qt::WindingFill);
            if (!outline.isEmpty())
                painter.fillPath(outline, color);
        }

        if (!stroke.filled)
            continue;
        const DrawingStrokeMesh fill = buildDrawingStrokeFillMeshFromRings(
            buildDrawingStrokeFillRings(figure, stroke, &segment, 0.0, wobbleParams, options,
                                        DrawingStrokeFillDetailFine),
            !stroke.holeContours.empty());
        if (fill.indices.empty())
            continue;
        const FillPaintData paint = drawingStrokeResolvedFillPaintData(stroke, figure);
        QColor fillColor = paint.gradient.primaryColor();
        QRectF bounds = drawingStrokeMeshBounds(fill);
        // A mesh without a positive width and height cannot place a gradient or texture, so the
        // broader ink bounds stand in.
        if (!(bounds.width() > 0.0) || !(bounds.height() > 0.0))
            bounds = drawingInkBroadBounds(figure, CowVector<DrawingStroke>{stroke}, &segment);
        const QPointF centre = bounds.center();
        const bool textured = paint.texture.index > 0;
        const bool gradient = paint.mode == FillPaintGradient && paint.gradient.hasGradient();
        // The offset keeps fill indices apart from ink indices: stroke 3 draws its ink as 3 and
        // its fill as 100003, which holds for up to 100000 strokes.
        if (drawInkMeshGl(painter, fill, fillColor, kSegmentPreviewFigureId, index + 100000,
                          meshSignature, wobbleSignature, nullptr, nullptr, nullptr, 0, nullptr,
                          false, gradient ? &paint.gradient : nullptr, gradient ? &bounds : nullptr,
                          textured ? &paint.texture : nullptr, textured ? &fillColor : nullptr,
                          textured ? &centre : nullptr, gradient))
            continue;
        // The fill through the painter: its triangles in its colour or gradient.
        endStampNativePainting(painter);
        // All triangles go into one path and are filled once, so a translucent colour is not
        // blended twice along shared edges.
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        // Vertices are flat x, y pairs: 8 numbers make 4 vertices, and vertex 3 is read from
        // entries 6 and 7.
        const std::size_t vertexCount = fill.vertices.size() / 2;
        const auto vertex = [&fill](quint32 k) {
            return QPointF(fill.vertices[2 * std::size_t(k)],
                           fill.vertices[2 * std::size_t(k) + 1]);
        };
        for (std::size_t t = 0; t + 2 < fill.indices.size(); t += 3) {
            // A triangle with an index past the vertices is left out, as the lookup itself does
            // not check.
            if (fill.indices[t] >= vertexCount || fill.indices[t + 1] >= vertexCount ||
                fill.indices[t + 2] >= vertexCount)
                continue;
            area.moveTo(vertex(fill.indices[t]));
            area.lineTo(vertex(fill.indices[t + 1]));
            area.lineTo(vertex(fill.indices[t + 2]));
            area.closeSubpath();
        }
        painter.fillPath(area, gradient ? paint.gradient.toBrush(bounds) : QBrush(fillColor));
    }
    // Reached after every stroke, since the loop only skips with continue; it closes native
    // painting that the last GL draw may have left open.
    closeStampNativePainting(painter);
}
