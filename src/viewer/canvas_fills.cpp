/*
 * Paints the large opaque areas of a canvas with an OpenGL clear when the painter's state allows
 * it, and with fillRect otherwise. Both fills ask canClearWholeDevice first, then add their own
 * conditions on colour and transform.
 */
#include "viewer/canvas_fills.h"

#include <QBrush>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>

namespace {

// Needs a current context and an opaque colour, because alpha is written as 1. The raw calls sit
// between beginNativePainting and endNativePainting so that QPainter's own GL state survives them.
void clearDevice(QPainter& painter, const QColor& colour)
{
    painter.beginNativePainting();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // glClear obeys the scissor box and the colour mask, so either one left set would leave part
    // of the device or a channel untouched.
    f->glDisable(GL_SCISSOR_TEST);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glClearColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT);
    painter.endNativePainting();
}

} // namespace

bool canClearWholeDevice(QPainter& painter, const QRect& area)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = painter.device();
    // An empty system clip means no clip. Otherwise it must cover all of `area`: a clip of 800x300
    // on an 800x600 device leaves the lower half over, so the answer is false.
    return engine && engine->type() == QPaintEngine::OpenGL2 && device &&
           QOpenGLContext::currentContext() && !painter.hasClipping() &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           area == QRect(0, 0, device->width(), device->height()) &&
           (engine->systemClip().isEmpty() ||
            QRegion(area).subtracted(engine->systemClip()).isEmpty());
}

void fillWholeDevice(QPainter& painter, const QRect& area, const QColor& colour)
{
    if (colour.alpha() != 255 || !painter.worldTransform().isIdentity() ||
        !canClearWholeDevice(painter, area)) {
        painter.fillRect(area, colour);
        return;
    }
    clearDevice(painter, colour);
}

void fillSceneOverSurround(QPainter& painter, const QRect& area, const QRect& scene,
                           const QBrush& background, const QColor& surround)
{
    const QTransform transform = painter.worldTransform();
    bool invertible = false;
    const QTransform toScene = transform.inverted(&invertible);
    // Transform types are ordered, so this admits identity, translation and scaling but no
    // rotation, shear or projection. In the fallback the surround already on the device stays as
    // it is.
    if (background.style() != Qt::SolidPattern || background.color().alpha() != 255 ||
        surround.alpha() != 255 || transform.type() > QTransform::TxScale || !invertible ||
        scene.isEmpty() || !canClearWholeDevice(painter, area)) {
        painter.fillRect(scene, background);
        return;
    }
    clearDevice(painter, background.color());
    // The device in scene units, a little larger, so the surround reaches every edge of it.
    const QRectF device = toScene.mapRect(QRectF(area).adjusted(-4.0, -4.0, 4.0, 4.0));
    // The edges are computed as x + width because QRect::right() is one less than that.
    const double left = scene.x();
    const double top = scene.y();
    const double right = scene.x() + scene.width();
    const double bottom = scene.y() + scene.height();
    // Taking the outer bounds over device and scene keeps every strip from having a negative size
    // when the scene reaches past the device.
    const double outerLeft = std::min(device.left(), left);
    const double outerTop = std::min(device.top(), top);
    const double outerRight = std::max(device.right(), right);
    const double outerBottom = std::max(device.bottom(), bottom);
    const auto span = [](double l, double t, double r, double b) {
        return QRectF(QPointF(l, t), QPointF(r, b));
    };
    // The top and bottom strips run the full width and the side strips fill the height between
    // them, so none overlap. With an identity transform, a 400x300 device and a scene from (100,
    // 50) to (300, 250), the top strip is (-4, -4) to (404, 50) and the left one (-4, 50) to (100,
    // 250).
    painter.fillRect(span(outerLeft, outerTop, outerRight, top), surround);
    painter.fillRect(span(outerLeft, bottom, outerRight, outerBottom), surround);
    painter.fillRect(span(outerLeft, top, left, bottom), surround);
    painter.fillRect(span(right, top, outerRight, bottom), surround);
}
