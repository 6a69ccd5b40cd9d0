#pragma once

// A canvas stand-in for the emitter cards' pick on the canvas: it records the pick mode requests
// and reports a picked point through the same signal the canvas has.

#include "director/director_fakes.h"

#include <QObject>
#include <QPointF>

class EmitterCardTestCanvas : public QObject, public vktest::FakeViewer
{
    Q_OBJECT
public:
    int starts = 0;
    int cancels = 0;
    bool picking = false;

    void startPickLocationMode() override
    {
        ++starts;
        picking = true;
    }
    void cancelPickLocationMode() override
    {
        ++cancels;
        picking = false;
    }
    // A left click on the canvas while picking: the mode ends, then the point is reported.
    void pick(const QPointF& scenePoint)
    {
        picking = false;
        emit locationPicked(scenePoint);
    }

signals:
    void locationPicked(QPointF canvasPos);
};
