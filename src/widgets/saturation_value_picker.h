#pragma once

#include <QWidget>

#include <functional>

// The square that picks saturation (left to right) and value (top to bottom) for a fixed hue.
// The owner writes the members and repaints; user picks come back through the callbacks.
class SaturationValuePicker : public QWidget
{
    Q_OBJECT
public:
    explicit SaturationValuePicker(QWidget* parent = nullptr);

    std::function<void(int, int)> onSaturationValueChanged;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;

    int hue = 0;
    int saturation = 0;
    int value = 255;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPointF& point);
};
