// Tool gestures that build strokes and polyfills arrive with the tools subsystem.
#include "director/director.h"

void Director::addPolyfill()
{
    // Until polyfills can be built, closing a polyfill drops its pending points.
    fillPoints.clear();
    pendingFillActive = false;
}

void Director::clearStrokeTransform()
{}

void Director::deleteLastFillPoint(bool)
{
    if (!fillPoints.empty())
        fillPoints.pop_back();
    pendingFillActive = !fillPoints.empty();
}

std::vector<ThickCubic> Director::buildShapeOutline(int, const QRectF&, double) const
{
    // Placeholder: the shape outlines arrive with the shape tool; no outline until then.
    return {};
}

std::vector<ThickCubic> Director::buildShapeOutline(int kind, const QRectF& rect) const
{
    return buildShapeOutline(kind, rect, shapePointRounding);
}
