// The stroke being drawn, shown as it will look while the pointer moves.
#include "director/director.h"
#include "drawing/drawing.h"
#include "viewer/viewer.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void Viewer::drawFreehandStrokePreview(QPainter& painter)
{
    if (!director || !drawing)
        return;
    const std::vector<QPointF> points = drawing->points;
    const bool lasso = ctrlLasso || shiftLasso;
    const int tool = director->currentTool;
    const Qt::KeyboardModifiers straightKeys =
        Qt::KeyboardModifiers(currentModifiers) & (Qt::ShiftModifier | Qt::AltModifier);
    const bool showString =
        !lasso && straightKeys != Qt::ShiftModifier && (tool == kDrawTool || tool == kBlobTool) &&
        director->getDrawStabilization() > 0 && !points.empty() && points.back() != scenePoint;

    const ToolSettingsGroup group =
        tool == kBlobTool ? ToolSettingsGroup::BlobGroup : Director::settingsGroupForTool(tool);
    const ToolSettingsProfile& profile = director->profile(group);
    const QColor color =
        tool == kBlobTool ? profile.brush.fillGradient.primaryColor() : profile.brush.color;

    painter.save();
    if (points.size() >= 2) {
        if (lasso) {
            painter.setPen(QPen(Qt::darkGray, 2.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        } else if (tool != kEraserTool) {
            double base = profile.brush.thickness;
            if (!(base > 0.0))
                base = 2.0;
            // One line per span, as wide as the mean of its two ends' samples.
            const auto samples =
                buildLiveStrokePreviewSamples(points, drawing->getLivePreviewPressures(), base,
                                              profile.ink.brush, director->getDrawPressure(), 1.0);
            QPen pen(color);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            for (std::size_t i = 1; i < samples.size(); ++i) {
                pen.setWidthF(std::max((samples[i - 1].width + samples[i].width) * 0.5, 0.5));
                painter.setPen(pen);
                painter.drawLine(samples[i - 1].point, samples[i].point);
            }
        }
    }
    if (showString) {
        QColor stringColor = color;
        stringColor.setAlphaF(0.55f);
        QPen pen(stringColor, 0.0, Qt::DashLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(points.back(), scenePoint);
    }
    painter.restore();
}
