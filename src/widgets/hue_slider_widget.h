#pragma once

#include <QWidget>

#include <functional>

// The vertical hue bar beside the saturation/value square: red at the top through the spectrum
// to red again at the bottom.
class HueSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HueSliderWidget(QWidget* parent = nullptr);

    std::function<void(int)> onHueChanged;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;

    int hue = 0;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPointF& point);
};
