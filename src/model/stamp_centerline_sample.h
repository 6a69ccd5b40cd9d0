#pragma once

#include <QPointF>

// One sample of a segment's stamp-brush centre line.
struct StampCenterlineSample
{
    QPointF position;   // scene units
    double width = 0.0; // full width in scene units
};
