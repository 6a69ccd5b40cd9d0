// Tool gestures that build strokes and polyfills arrive with the tools subsystem.
#include "director/director.h"

void Director::addPolyfill()
{
    // Until polyfills can be built, closing a polyfill drops its pending points.
    fillPoints.clear();
    pendingFillActive = false;
}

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

// The three build states as the status bar shows them; the wording arrives with the tools.
QString Director::multiStrokeBuildStatusMessage() const
{
    if (multiStrokeFigureId >= 0 && multiStrokeSegmentId >= 0) {
        return tr("Adding strokes to figure %1, segment %2 — press Esc to finish")
            .arg(multiStrokeFigureId)
            .arg(multiStrokeSegmentId);
    }
    if (multiStrokeFigureId >= 0) {
        return tr("Combining strokes on figure %1 — press Esc to finish").arg(multiStrokeFigureId);
    }
    if (drawTogether)
        return tr("Draw Connected — next strokes share a figure (Esc to finish)");
    return QString();
}
