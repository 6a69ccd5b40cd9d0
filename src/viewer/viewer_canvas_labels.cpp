// Small overlay marks drawn over the scene: image count labels, diamond markers and the dots
// that pick clip segments on an in-between frame.
#include "director/core/director.h"
#include "viewer/viewer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

bool Viewer::clipSwapSelectMode() const
{
    // The final-frame preview shows no dots, so none may take a press there either.
    if (!director || paintPlaying || previewFrameShown || director->scrubbing ||
        !director->onTweenFrame || director->tweenBridgeMode)
        return false;
    const int tool = director->currentTool;
    return tool == kMoveTool || tool == kEditTool || tool == kIkTool;
}

void Viewer::drawImageCounts(QPainter& painter)
{
    if (imageCountLabels.empty())
        return;
    const double s = 1.0 / std::max(effectiveZoom(), 0.000001);
    // The label keeps its screen size at every zoom: it is laid out at 11 points as at zoom 1
    // and scaled down by the zoom. (A font sized in scene units would round to whole points, and
    // close up to none at all, which Qt answers with its default size: a huge label.)
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    // Black text with a yellow halo.
    const QPen halo(Qt::yellow, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const ImageCountLabel& label : imageCountLabels) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addText(QPointF(0.0, 0.0), font, label.text);
        painter.save();
        painter.translate(label.position + QPointF(10.0 * s, 4.0 * s));
        painter.scale(s, s);
        painter.strokePath(path, halo);
        painter.fillPath(path, QBrush(Qt::black));
        painter.restore();
    }
}

void Viewer::drawDiamondMarker(QPainter& painter, const QPointF& c, const QColor& fill,
                               const QPen& outline, double h)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - h);
    path.lineTo(c.x() + h, c.y());
    path.lineTo(c.x(), c.y() + h);
    path.lineTo(c.x() - h, c.y());
    path.closeSubpath();
    painter.fillPath(path, QBrush(fill));
    painter.strokePath(path, outline);
}

void Viewer::drawClipSwapDots(QPainter& painter)
{
    if (clipSwapDots.empty())
        return;
    const double r = 7.0 / std::max(effectiveZoom(), 0.000001);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
    const int selected = director ? director->selectedSegment : -1;
    // Segment ids are only unique within a figure: the dot lit is the primary figure's.
    const int selectedFigure =
        director && !director->selectedFigures.empty() ? director->selectedFigures.front() : -1;
    for (const ClipSwapDot& dot : clipSwapDots) {
        const bool isSelected = dot.segmentId == selected && dot.figureId == selectedFigure;
        if (dot.diamond) {
            drawDiamondMarker(painter, dot.position,
                              isSelected ? QColor(255, 20, 20) : QColor(210, 0, 0), pen, r);
            continue;
        }
        painter.setPen(pen);
        painter.setBrush(isSelected ? QColor(255, 20, 20) : QColor(45, 140, 255));
        painter.drawEllipse(dot.position, r, r);
    }
    drawImageCounts(painter);
}
