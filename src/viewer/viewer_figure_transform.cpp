// The painter transforms figures are drawn under: scene coordinates through the view (pan,
// rotation, zoom), the scene camera where the view looks through it, the clip being drawn and the
// stop-motion mirror; or the plain view for the canvas's own marks.
#include "viewer/viewer.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

void Viewer::applyGlOffscreenEffectMarginTranslate(QPainter&)
{
    // The figure effect buffers are drawn without a margin until the effect passes add one; with
    // no margin there is nothing to shift.
}

void Viewer::setPainterTransform(QPainter& painter, bool viewOnly)
{
    painter.resetTransform();
    applyGlOffscreenEffectMarginTranslate(painter);
    const bool imagePass = renderingToImage || renderingThumbnail;
    // `origin` is the widget position of the scene origin; `renderShift` the corner of the
    // offscreen pixmap a figure is drawn into (0 otherwise).
    const QPointF viewCentre = origin - renderShift;

    auto applyCamera = [&] {
        const bool identity = cameraZoom == 1.0 && std::abs(cameraOffset.x()) <= 1e-12 &&
                              std::abs(cameraOffset.y()) <= 1e-12 && cameraRotation == 0.0;
        if (identity)
            return;
        painter.rotate(-cameraRotation);
        painter.scale(cameraZoom, cameraZoom);
        painter.translate(-cameraOffset);
    };
    auto applyMirror = [&] {
        if (stopMotionFlipApplies())
            painter.scale(-1.0, 1.0);
    };

    if (viewOnly) {
        painter.translate(viewCentre);
        const double rotation = appliedViewRotation();
        if (rotation != 0.0)
            painter.rotate(rotation);
        painter.scale(quantizedZoom, quantizedZoom);
        if (!imagePass)
            applyMirror();
        return;
    }
    if (renderingThumbnail) {
        // Whole pixels: the halves of the device size, rounded toward zero.
        const QPaintDevice* device = painter.device();
        const int halfWidth = device ? device->width() / 2 : 0;
        const int halfHeight = device ? device->height() / 2 : 0;
        painter.translate(QPointF(halfWidth, halfHeight) - renderShift);
        applyActiveGroupTransform(painter);
        return;
    }
    if (renderingToImage) {
        painter.translate(QPointF(exportOutputWidth() * 0.5, exportOutputHeight() * 0.5) -
                          renderShift);
        if (exportPixelScale != 1.0)
            painter.scale(exportPixelScale, exportPixelScale);
        applyCamera();
        applyActiveGroupTransform(painter);
        return;
    }
    painter.translate(viewCentre);
    if (cameraViewActive()) {
        painter.scale(quantizedZoom, quantizedZoom);
        applyCamera();
    } else {
        const double rotation = appliedViewRotation();
        if (rotation != 0.0)
            painter.rotate(rotation);
        painter.scale(quantizedZoom, quantizedZoom);
    }
    applyActiveGroupTransform(painter);
    applyMirror();
}
