#pragma once

#include <QObject>

class QMouseEvent;
class QPainter;

// The motion path editor of the stop-motion workspace, drawn over the canvas in scene units and
// offered the canvas's mouse events first. Until the stop-motion motion paths land there are no
// paths to draw or edit, so the bodies here draw nothing and take no event; the virtual calls
// let the stop-motion subsystem (and tests) supply them.
class MotionPathViewport : public QObject
{
    Q_OBJECT
public:
    explicit MotionPathViewport(QObject* parent = nullptr) : QObject(parent) {}

    // Draws the paths with the painter's scene transform.
    virtual void paint(QPainter& painter) { (void)painter; }
    // Each answers true when the path tools took the event.
    virtual bool handleMousePress(QMouseEvent* event)
    {
        (void)event;
        return false;
    }
    virtual bool handleMouseMove(QMouseEvent* event)
    {
        (void)event;
        return false;
    }
    virtual bool handleMouseRelease(QMouseEvent* event)
    {
        (void)event;
        return false;
    }
};
