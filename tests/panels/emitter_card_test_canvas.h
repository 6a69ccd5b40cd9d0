#pragma once

// A canvas stand-in for the emitter cards' pick on the canvas: it records the pick mode requests
// and reports a picked point where the canvas does.

#include "director/director_fakes.h"

#include <QPointF>

class EmitterCardTestCanvas : public vktest::FakeViewer
{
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
        emit pickSignals().locationPicked(scenePoint);
    }
};
