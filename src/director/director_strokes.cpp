#include "director/director.h"

#include "drawing/cubic_curve.h"

// Placeholders: building figures from drawn strokes, stroke replace, Add Strokes and the tool
// eyedropper's colour arrive with the drawing tools; until then a finished stroke adds nothing to
// the scene.
void Director::buildFromPoints(const std::vector<QPointF>&, const std::vector<double>&,
                               const QString&, int, int, bool)
{}

void Director::buildFromBezierCurves(const std::vector<CubicCurve>&, const std::vector<double>&,
                                     const std::vector<QPointF>&, const std::vector<double>&, bool)
{}

void Director::toggleStrokeReplaceTargetAtPoint(const QPointF&)
{}

void Director::applyToolEyedropperColor(const QColor&)
{}

bool Director::beginAddStrokesAtPoint(const QPointF&)
{
    return false;
}
