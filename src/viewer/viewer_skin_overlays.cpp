// The skin overlays: the bind tool's bones with their influence handles, painted rigidity cells
// and brush, and the pose guide lines of skinned pictures under the move, edit and IK tools. The
// Director computes the geometry; the canvas draws it at widths that stay the same on screen.
#include "viewer/viewer.h"

#include "director/core/director.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

// The two handles of a curved guide: thin lines from each anchor to its handle and a dot on
// each handle, one and 3.2 screen pixels at any view scale.
void drawSkinGuideHandlePair(QPainter& painter, const QPointF& anchorA, const QPointF& handleA,
                             const QPointF& anchorB, const QPointF& handleB, double viewScale)
{
    const double s = std::max(0.001, viewScale);
    const QColor blue(90, 190, 255);
    QPen line(blue, 1.0 / s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(line);
    painter.drawLine(anchorA, handleA);
    painter.drawLine(anchorB, handleB);
    painter.setBrush(blue);
    painter.setPen(QPen(Qt::white, 1.0 / s));
    painter.drawEllipse(handleA, 3.2 / s, 3.2 / s);
    painter.drawEllipse(handleB, 3.2 / s, 3.2 / s);
}

namespace {

void drawSkinPolyline(QPainter& painter, const std::vector<QPointF>& points, const QPointF& from,
                      const QPointF& to)
{
    if (points.size() <= 1)
        painter.drawLine(from, to);
    else
        painter.drawPolyline(QPolygonF(QList<QPointF>(points.begin(), points.end())));
}

} // namespace

// The bind tool works on the armed host's figure; its pending link is the bone being drawn out.
int Viewer::bindToolFigureId() const
{
    return director ? director->skinHostFigureId : -1;
}

bool Viewer::bindToolPendingLink(QPointF* start, QPointF* end) const
{
    if (!director || !director->skinPreviewShown)
        return false;
    if (start)
        *start = director->skinPreviewStart;
    if (end)
        *end = director->skinPreviewEnd;
    return true;
}

void Viewer::drawSkinBindOverlay(QPainter& painter)
{
    if (!director || director->currentTool != 20)
        return;
    endStampNativePainting(painter);
    Director& d = *director;
    const double s = std::max(0.001, zoom);
    const double w = 1.6 / s;

    const SkinPaintOverlay paint = d.skinBindPaintOverlay();
    if (paint.cellQuads.size() >= 4) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 36, 36, 78));
        for (std::size_t i = 0; i + 4 <= paint.cellQuads.size(); i += 4) {
            const QPointF cell[4] = {paint.cellQuads[i], paint.cellQuads[i + 1],
                                     paint.cellQuads[i + 2], paint.cellQuads[i + 3]};
            painter.drawPolygon(cell, 4, Qt::OddEvenFill);
        }
    }
    if (paint.showBrush) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(paint.flex ? QColor(36, 170, 70) : QColor(220, 36, 36), w));
        painter.drawEllipse(paint.brushCentre, paint.brushRadius, paint.brushRadius);
    }

    const double r = 5.0 / s;
    const int figureId = bindToolFigureId();
    const bool showLines =
        d.showDots && std::find(d.selectedFigures.begin(), d.selectedFigures.end(), figureId) !=
                          d.selectedFigures.end();
    for (const SkinOverlayBone& bone : d.skinBindOverlay()) {
        const QColor colour = bone.selected   ? QColor(80, 220, 255)
                              : bone.included ? QColor(255, 196, 48)
                                              : QColor(150, 150, 150, 160);
        QPen pen(colour, w);
        if (!bone.included)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (showLines) {
            drawSkinPolyline(painter, bone.guidePoints, bone.start, bone.end);
            if (bone.curvedChain)
                drawSkinGuideHandlePair(painter, bone.start, bone.guideHandle1, bone.end,
                                        bone.guideHandle2, s);
            painter.setPen(pen);
        }
        painter.setBrush(colour);
        painter.drawEllipse(bone.end, r, r);
        if (bone.isRoot) {
            painter.setBrush(Qt::white);
            painter.drawEllipse(bone.start, 1.15 * r, 1.15 * r);
        } else {
            painter.setBrush(colour);
            painter.drawEllipse(bone.start, 0.65 * r, 0.65 * r);
        }
        // The influence handle: a dot off the bone's middle, as far out as the bone reaches.
        if (bone.influenceShown) {
            painter.setPen(QPen(colour, 0.5 * w, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine((bone.start + bone.end) / 2.0, bone.influenceCentre);
            painter.setPen(QPen(Qt::white, 0.5 * w));
            painter.setBrush(colour);
            painter.drawEllipse(bone.influenceCentre, 0.75 * r, 0.75 * r);
        }
        painter.setBrush(Qt::NoBrush);
    }

    QPointF linkStart;
    QPointF linkEnd;
    if (bindToolPendingLink(&linkStart, &linkEnd)) {
        const QColor blue(80, 220, 255);
        painter.setPen(QPen(blue, w));
        painter.drawLine(linkStart, linkEnd);
        painter.setBrush(blue);
        painter.drawEllipse(linkEnd, r, r);
        painter.setBrush(Qt::NoBrush);
    }
}

void Viewer::drawSkinPoseGuides(QPainter& painter)
{
    if (!director)
        return;
    const std::vector<SkinGuideLine> guides = director->skinPoseGuideLines();
    if (guides.empty())
        return;
    endStampNativePainting(painter);
    const double s = std::max(0.001, zoom);
    const QPen pen(QColor(255, 196, 48), 1.6 / s);
    for (const SkinGuideLine& guide : guides) {
        if (guide.points.size() < 2)
            continue;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        drawSkinPolyline(painter, guide.points, guide.points.front(), guide.points.back());
        if (guide.curvedChain)
            drawSkinGuideHandlePair(painter, guide.points.front(), guide.guideHandle1,
                                    guide.points.back(), guide.guideHandle2, s);
    }
}
