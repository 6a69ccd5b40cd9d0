// Polyfills: the filled regions between the tips of a figure's segments, painted where their
// draw-order marker stands, and the fill tool's polyfill under construction.
#include "viewer/viewer.h"

#include "director/core/director.h"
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
    Utilities& utilities = Utilities::instance();
    if (preview) {
        // The polyfill the fill tool is building: a dot at each picked corner, and the region
        // filled once two are picked.
        if (!d || d->selectedFigures.empty())
            return;
        if (d->currentTool == kFillToolId && !onion) {
            bool first = true;
            for (const int id : d->fillPoints) {
                QPointF at = figure.location;
                if (id != -1) {
                    const int position = figure.getSegmentPosition(id);
                    if (position < 0)
                        continue;
                    at = utilities.getOffset(figure, figure.segments[std::size_t(position)], false);
                }
                (first ? polyfillOrangeDiamonds : polyfillPinkDots).push_back(at);
                first = false;
            }
        }
        if (d->fillPoints.size() >= 2)
            painter.fillPath(utilities.getFillPainterPath(figure, d->fillPoints), QBrush(Qt::cyan));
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
    if (fillsShownDimmed())
        colour.setAlpha(colour.alpha() / 2);
    // The fill tool grabs a polyfill of the current layer's figures by its start point and shows
    // the selected one's corners. Polyfill ids are only unique within a figure, and a clip's
    // content is drawn in the clip's own coordinates, where a press cannot reach it.
    if (d && d->currentTool == kFillToolId && !onion && !inGroupContent &&
        currentDrawLayer == d->activeLayer) {
        polyfillCyanDots.push_back(polyfill.startPoint);
        if (polyfill.id == d->selectedPolyfill && !d->selectedFigures.empty() &&
            d->selectedFigures.front() == figure.id)
            polyfillMagentaDiamonds.insert(polyfillMagentaDiamonds.end(), polyfill.points.begin(),
                                           polyfill.points.end());
    }
    if (polyfill.getSegmentIds().size() < 2)
        return;

    QPainterPath path = polyfill.path;
    if (clipGroupInkWarpActive()) {
        // Bent clip content: the path mapped through the warp once while the warp holds (a
        // path first mapped during a drag stays coarse until the warp is cleared).
        const quint64 key = (static_cast<quint64>(static_cast<quint32>(figure.id)) << 32) |
                            static_cast<quint32>(polyfill.id);
        const auto cached = warpedPolyfillPathCache.constFind(key);
        if (cached != warpedPolyfillPathCache.constEnd()) {
            path = *cached;
        } else {
            const bool fast = groupWarpMoment().coarse();
            path = mapGroupWarpFilledPath(path, fast, 0.0);
            if (!fast)
                path = unitePathWithHairline(path);
            warpedPolyfillPathCache.insert(key, path);
        }
    }
    if (polyfillPathHook)
        polyfillPathHook(figure.id, polyfill.id, path);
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
