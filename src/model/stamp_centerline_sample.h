#ifndef VK_MODEL_STAMP_CENTERLINE_SAMPLE_H
#define VK_MODEL_STAMP_CENTERLINE_SAMPLE_H

#include <QPointF>

// One sample of a segment's stamp-brush centre line.
struct StampCenterlineSample
{
    QPointF position;   // scene units
    double width = 0.0; // full width in scene units
};

#endif // VK_MODEL_STAMP_CENTERLINE_SAMPLE_H
