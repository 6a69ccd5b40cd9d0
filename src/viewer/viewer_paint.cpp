// The canvas paint. Until the drawing passes exist it shows the surround and the blank scene
// through the view transform, so the view commands can be seen working.
#include "viewer/viewer.h"

#include "director/director.h"

#include <QPaintEvent>
#include <QPainter>

void Viewer::paintEvent(QPaintEvent*)
{
    paintPlaying = director->playing;
    if (!scaleKnown) {
        getScale();
        fitViewer();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(58, 58, 62));

    painter.translate(origin);
    painter.rotate(appliedViewRotation());
    painter.scale(quantizedZoom, quantizedZoom);
    if (cameraViewActive()) {
        painter.rotate(-cameraRotation);
        painter.scale(cameraZoom, cameraZoom);
        painter.translate(-cameraOffset);
    }
    if (stopMotionFlipApplies())
        painter.scale(-1.0, 1.0);
    const QRectF scene(-m_sceneWidth / 2.0, -m_sceneHeight / 2.0, m_sceneWidth, m_sceneHeight);
    painter.fillRect(scene, Qt::white);
}
