#pragma once

#include "model/stroke_brush_settings.h"
#include "viewer/viewer.h"

#include <QColor>
#include <QPointF>

// The values one figure pass works out once and every stage reads.
struct Viewer::FigurePass
{
    bool onionSkin = false;
    bool onActiveLayer = false;
    bool outlinePass = false;
    bool fromSnapshot = false;
    int onlySegmentId = -1;
    StrokeBrushSettings brush;
    bool usesStampBrush = false;
    bool perStrokeStamps = false;
    // Segment marks (A) and drawing-edit marks (B) the edit tool's selection mode shows.
    bool editSubModeShowsA = true;
    bool editSubModeShowsB = true;
    double scale = 1.0;
    QColor penColour;
    double groupThicknessDivisor = 1.0;
    double outlineWidth = 0.0;
    QPointF location;
    bool selectedFigure = false;
    int tool = -1;
    bool hasRealSegment = false;
    // The segment whose tip starts the polyfill under construction (-2: none).
    int polyfillStartSegmentId = -2;
};
