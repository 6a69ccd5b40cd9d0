#pragma once

#include <QColor>

class QWidget;

// The colours the value pads and dials draw with, taken from the surrounding panel: a fill a
// little lighter than the panel, and a light or dark outline chosen by the fill's brightness.
struct PadSurfaceColors
{
    QColor fill;
    QColor outline;
};

PadSurfaceColors padSurfaceColors(const QWidget* widget);
