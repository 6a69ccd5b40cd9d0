// The brush panel's sample strokes drawn by the canvas's own ink and stamp renderers into the
// offscreen preview target, so a row looks like the strokes it makes; the raster preview
// stands in when GL is not available.
#include "viewer/viewer.h"

#include "brushes/stamp_brush_gpu.h"
#include "brushes/stroke_brush_picker_preview.h"
#include "drawing/path_meshes.h"
#include "drawing/stamp_placement_entry.h"
#include "geometry/drawing_stroke_mesh.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Content of the picker preview belongs to no figure.
constexpr int kPickerPreviewOwner = -9997;

} // namespace

QPixmap Viewer::renderStrokeBrushPickerPreview(const StrokeBrushSettings& brush,
                                               const QColor& colour, const QSize& size)
{
    const QSize s(std::max(1, size.width()), std::max(1, size.height()));
    if (!ensureOffscreenGlReady())
        return strokeBrushPickerRowPreview(brush, colour, s);
    QImage image;
    const bool ok = renderOffscreenToImage(
        s.width(), s.height(), Qt::transparent,
        [&](QPainter& painter) { drawStrokeBrushPickerPreview(painter, brush, colour, s); }, image);
    if (!ok || image.isNull())
        return strokeBrushPickerRowPreview(brush, colour, s);
    return QPixmap::fromImage(image);
}

void Viewer::drawStrokeBrushPickerPreview(QPainter& painter, const StrokeBrushSettings& brush,
                                          const QColor& colour, const QSize& size)
{
    const QColor c = colour.isValid() ? colour : QColor(30, 30, 30);
    const StrokeBrushPickerPreviewPath path = StrokeBrushPickerPreviewPath::build(brush, size);
    if (path.points.size() < 2 || path.widths.size() != path.points.size())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int index = brush.index;
    const bool ink = index < 100 || BrushTextures::isBundledTile(index) ||
                     BrushTextures::isUserTile(index) ||
                     BrushTextures::isProjectEmbeddedTile(index);
    if (ink) {
        std::vector<DrawingStrokeSample> samples;
        for (qsizetype i = 0; i < path.points.size(); ++i)
            samples.push_back({path.points[i], path.widths[i]});
        const QPainterPath outline =
            buildOpenRibbonOutlineFromSamples(samples, openStrokeRibbonJointNormals(samples));
        if (outline.isEmpty())
            return;
        const DrawingStrokeMesh mesh = buildMeshFromOutlinePath(outline);
        if (mesh.indices.empty())
            return;
        // The mesh is kept under this key: it follows the row's height as well as its width, and
        // folding rather than mixing the values keeps brush i at width w apart from brush i ^ 1
        // at width w ^ 1.
        const quint64 key =
            signatureFold(signatureFold(strokeBrushSettingsSignature(brush), quint64(size.width())),
                          quint64(size.height()));
        const bool drawn = drawInkMeshGl(painter, mesh, c, kPickerPreviewOwner, 0, key, 0, nullptr,
                                         nullptr, nullptr, index, &brush, false, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, false);
        endStampNativePainting(painter);
        // An ink renderer that cannot draw on this context (no program, no vertex arrays, a
        // failed upload) would leave the row empty: the raster preview draws it instead.
        if (!drawn)
            painter.drawPixmap(0, 0, strokeBrushPickerRowPreview(brush, colour, size));
        return;
    }
    // One entry for the whole run, refilled for each row.
    static StampPlacementEntry entry;
    entry.placements.clear();
    entry.gpuParams = StampBrushGpu::packBrushParams(brush, kPickerPreviewOwner, c);
    entry.paramsPacked = true;
    StampRun run;
    for (qsizetype i = 0; i < path.points.size(); ++i)
        run.push_back({path.points[i], path.widths[i]});
    entry.anchors = StampBrushGpu::buildAnchorsFromRuns({run}, brush, kPickerPreviewOwner);
    entry.hasAnchors = !entry.anchors.empty();
    // The whole content enters the signature, the tint too: the cached instance records carry
    // the colour, so two tints of one brush and size must not share them.
    entry.contentSignature = stampPlacementContentSignature(entry) ^
                             strokeBrushSettingsSignature(brush) ^ quint64(size.width()) ^
                             (quint64(std::max(size.height(), 0)) * 1048576ull);
    if (entry.anchors.empty())
        return;
    if (drawStampsGl(painter, entry, index, kPickerPreviewOwner, 0, 0)) {
        closeStampNativePainting(painter);
        return;
    }
    closeStampNativePainting(painter);
    drawStampPlacementsCpu(painter, entry, index, c);
}
