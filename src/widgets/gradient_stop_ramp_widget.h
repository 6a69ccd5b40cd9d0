#pragma once

#include "model/gradient.h"

#include <QPointF>
#include <QWidget>

#include <functional>

class QPolygonF;
class QRectF;

// The bar that shows a gradient with one handle per stop. It holds a copy of the gradient and
// reports what the user does through the callbacks; writing the members never runs one.
class GradientStopRampWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GradientStopRampWidget(QWidget* parent = nullptr);

    std::function<void(int)> onStopSelected;
    std::function<void(double)> onAddStopRequested;
    std::function<void(int, double)> onStopDragged;
    std::function<void(int)> onRemoveStopRequested;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;

    GradientData gradient = GradientData::solid(QColor(255, 255, 255));
    int selectedStop = 0;
    int dragStop = -1;

    QSize sizeHint() const override;

    // The bar's rectangle, and the 0..1 position a pointer x gives (short of 1 at the right end).
    QRect barRect() const;
    double positionAt(double x) const;
    int stopHandleAt(const QPointF& point) const;
    int removeHandleAt(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double stopX(int index) const;
    QPolygonF stopTriangle(int index) const;
    QRectF removeRect(int index) const;
};
