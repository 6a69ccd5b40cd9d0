#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;

// What the stop-motion workspace paints on the canvas: a captured still that fills the camera
// frame, the live view in place of the stop-motion layer, and the capture head-up display. The
// canvas creates it as its child while stop motion is active. Until the camera layer lands there
// is no live view and no captured still, so the bodies here draw nothing; the virtual calls let
// the stop-motion subsystem (and tests) supply them.
class StopMotionViewportOverlay : public QObject
{
    Q_OBJECT
public:
    explicit StopMotionViewportOverlay(QObject* parent = nullptr) : QObject(parent) {}

    // Whether the live view takes the place of the stop-motion layer; never while playing.
    virtual bool replacesStopMotionLayer(bool playing) const
    {
        (void)playing;
        return false;
    }
    // Draws a captured still fitted to the camera frame and answers true; false (drawing
    // nothing) when no still is shown.
    virtual bool paintCapture(QPainter& painter, const QRectF& cameraRect, const QSize& widgetSize,
                              bool playing)
    {
        (void)painter;
        (void)cameraRect;
        (void)widgetSize;
        (void)playing;
        return false;
    }
    virtual void paintCaptureHud(QPainter& painter, const QRectF& cameraRect,
                                 const QSize& widgetSize)
    {
        (void)painter;
        (void)cameraRect;
        (void)widgetSize;
    }
    // A click on the canvas that dismisses the test shot; true when it was taken.
    virtual bool handleTestShotDismissClick(const QPointF& widgetPos, const QSize& widgetSize)
    {
        (void)widgetPos;
        (void)widgetSize;
        return false;
    }
    // A click that picks the camera's focus point inside the camera frame; true when taken.
    virtual bool handleFocusPickClick(const QPointF& scenePoint, const QRectF& cameraFrame)
    {
        (void)scenePoint;
        (void)cameraFrame;
        return false;
    }
    // The live view (or the last capture) drawn into the rectangle, in scene units.
    virtual void paintStopMotionLayer(QPainter& painter, const QRectF& rect)
    {
        (void)painter;
        (void)rect;
    }
};
