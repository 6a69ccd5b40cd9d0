#pragma once

#include "seams/clock.h"

#include <QObject>
#include <QPointer>

class QTabletEvent;
class QWidget;

// Keeps tablet motion from flooding widgets when no pen backend feeds the canvas directly.
// Installed on the application object. It looks only at tablet moves and releases: while a
// widget other than the canvas holds the mouse grab, tablet input is turned into mouse input for
// that widget (moves at most every 12 ms); otherwise moves over the canvas pass untouched and
// other moves pass at most every 12 ms.
class TabletThrottleFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMoveIntervalMs = 12;

    TabletThrottleFilter(QWidget* canvas, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when a move may pass now; restarts the interval when it does.
    bool takeMoveSlot();
    bool isOnCanvas(QObject* watched) const;
    void forwardAsMouse(QWidget* grabber, QTabletEvent* event);

    QPointer<QWidget> m_canvas;
    Stopwatch m_lastMove;
};
