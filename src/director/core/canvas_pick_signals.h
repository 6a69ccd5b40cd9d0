#ifndef VK_DIRECTOR_CORE_CANVAS_PICK_SIGNALS_H
#define VK_DIRECTOR_CORE_CANVAS_PICK_SIGNALS_H

#include <QObject>
#include <QPointF>

// What the canvas reports of the picks a panel starts on it (see ViewerLink). A class of its own,
// below the panels, so that they connect to these signals by member and a renamed signal breaks
// the build instead of the button.
class CanvasPickSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The click that ended a location pick, in scene pixels from the scene's centre with y
    // downwards.
    void locationPicked(QPointF canvasPos);
    // The Energy effect's segment pick ended: picked, cancelled or replaced by another pick.
    void auraSegmentPickFinished();
    // The clipping target pick: the segment picked, then the end of the pick (picked, cancelled
    // or replaced by another pick).
    void clipWindowPicked(int segmentId);
    void clipWindowPickFinished();
};

#endif // VK_DIRECTOR_CORE_CANVAS_PICK_SIGNALS_H
