/*
 * Settles which mode a fill uses and paints a path with its gradient or primary colour, leaving
 * textures aside.
 */
#include "textures/fill_paint_data.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

void normalizeFillPaintData(FillPaintData& data)
{
    if (data.mode == FillPaintAutomatic)
        data.mode = data.gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    if (data.mode == FillPaintGradient && !data.gradient.hasGradient())
        data.mode = FillPaintSolid;
}

void FillPaintData::fillPath(QPainter& painter, const QPainterPath& path, const QRectF& rect) const
{
    if (path.isEmpty())
        return;
    // Automatic is not resolved here: until normalizeFillPaintData has run, it paints the primary
    // colour even with a gradient.
    if (mode == FillPaintGradient && gradient.hasGradient())
        painter.fillPath(path, gradient.toBrush(rect));
    else
        painter.fillPath(path, gradient.primaryColor());
}
