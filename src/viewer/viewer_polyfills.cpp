// Polyfills: the filled regions between the tips of a figure's segments, painted where their
// draw-order marker stands, and the fill tool's polyfill under construction.
#include "viewer/viewer.h"

#include "director/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "viewer/figure_paint_paths.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kFillToolId = 5;

} // namespace

void Viewer::drawPolyfill(QPainter& painter, const Figure& figure, bool onion, int index,
                          bool preview)
{
    Director* d = director;
    if (preview) {
        // The fill tool's pending points are not kept by the controller yet, so there is
        // nothing under construction to show.
        return;
    }
    if (index < 0 || index >= int(figure.polyfills.size()))
        return;
    const Polyfill& polyfill = figure.polyfills[std::size_t(index)];

    QColor colour = onion && !onionKeepsOwnColors ? onionTintColor : polyfill.getColor();
    const int figureAlpha = figure.getColor().alpha();
    // The fill follows the figure's opacity whatever the quality setting, so the canvas shows
    // what an export (always drawn in high quality) gives.
    if (figureAlpha < 255)
        colour.setAlpha(colour.alpha() * figureAlpha / 255);
    if (dimFills)
        colour.setAlpha(colour.alpha() / 2);
    // Pending: the fill tool's corner dots come with the canvas overlay lists.
    if (d && d->currentTool == kFillToolId && !onion)
        polyfillStartPoint = polyfill.startPoint;
    if (polyfill.getSegmentIds().size() < 2)
        return;

    QPainterPath path = polyfill.path;
    // Pending: the group warp of clip content maps the path once the warp is carried here.
    const QRectF bounds = path.boundingRect();
    const QBrush brush =
        polyfill.getUseGradient() ? polyfill.getGradient().toBrush(bounds) : QBrush(colour);
    painter.fillPath(path, brush);
    painter.strokePath(path, QPen(brush, 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (polyfill.strokePath) {
        const QBrush outline = polyfill.getStrokeGradient().toBrush(bounds);
        painter.strokePath(
            path, QPen(outline, polyfill.strokeWidth * figure.scale, Qt::SolidLine, Qt::RoundCap));
    }
}
