// The painter transforms figures are drawn under: scene coordinates through the view (pan,
// rotation, zoom), the scene camera where the view looks through it, the clip being drawn and the
// stop-motion mirror; or the plain view for the canvas's own marks.
#include "viewer/viewer.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

QPaintDevice* Viewer::enterGlFigurePassWithEffectMargin(QPaintDevice* device)
{
    QPaintDevice* const previous = glFigurePassDevice;
    if (glOffscreenEffectMargin > 0) {
        ++glFigurePassDepth;
        glFigurePassDevice = device;
    }
    return previous;
}

void Viewer::leaveGlFigurePassWithEffectMargin(QPaintDevice* previous)
{
    if (glOffscreenEffectMargin <= 0)
        return;
    const bool nested = glFigurePassDepth >= 2;
    glFigurePassDepth = std::max(glFigurePassDepth, 1) - 1;
    glFigurePassDevice = nested ? previous : nullptr;
}

double Viewer::glEffectMarginShift(const QPaintDevice* device) const
{
    // A figure buffer is larger than the area it stands for by the margin on every side, so that
    // effects of figures lying partly outside still find their pixels; drawing into it moves in
    // by the margin (device pixels, so divided by the device's pixel ratio).
    if (glOffscreenEffectMargin <= 0 || !device)
        return 0.0;
    const double ratio = std::max(1.0, double(device->devicePixelRatioF()));
    bool inMargin = glFigurePassDepth > 0 && device == glFigurePassDevice;
    if (!inMargin && glFigurePassDepth > 0 && device->devType() == QInternal::OpenGL) {
        // Buffers made to match a figure buffer (clip coverage, redirected clip children) have
        // its margin as well.
        const QSize pixels(int(std::lround(device->width() * device->devicePixelRatioF())),
                           int(std::lround(device->height() * device->devicePixelRatioF())));
        inMargin =
            (mainFbo && pixels == mainFbo->size()) ||
            (renderingImageWithOpenGl && exportFigureFbo && pixels == exportFigureFbo->size());
    }
    return inMargin ? glOffscreenEffectMargin / ratio : 0.0;
}

void Viewer::applyGlOffscreenEffectMarginTranslate(QPainter& painter)
{
    const double shift = glEffectMarginShift(painter.device());
    if (shift != 0.0)
        painter.translate(shift, shift);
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
        // The margin of a figure buffer is not part of the area being centred on.
        // A figure drawn into its own pixmap keeps the centre of the device it lands on.
        if (figurePixmapDepth == 0) {
            const QPaintDevice* device = painter.device();
            const int padding = int(2 * glEffectMarginShift(device));
            const int halfWidth = device ? (device->width() - padding) / 2 : 0;
            const int halfHeight = device ? (device->height() - padding) / 2 : 0;
            thumbnailDeviceCentre = QPointF(halfWidth, halfHeight);
        }
        painter.translate(thumbnailDeviceCentre - renderShift);
        // A frame thumbnail is rendered at its own small size.
        if (renderingToImage && exportPixelScale != 1.0)
            painter.scale(exportPixelScale, exportPixelScale);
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
