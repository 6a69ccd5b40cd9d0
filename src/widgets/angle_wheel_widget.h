#pragma once

#include <QWidget>

// Edits one angle in degrees by pointing on a dial: 0 points right and angles grow clockwise.
class AngleWheelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AngleWheelWidget(QWidget* parent = nullptr);

    double angle() const { return m_angle; }
    // Wrapped into 0..360; no signal.
    void setAngle(double degrees);
    void setDefaultValue(double degrees);
    void resetToDefault();
    void applyAngle(double degrees, bool dragging);
    void updateFromPoint(const QPointF& point, bool dragging);
    bool isDragging() const { return m_dragging; }

    // The dial's label for an angle: rounded to whole degrees, with a degree sign.
    static QString angleLabel(double degrees);
    static double wrapAngle(double degrees);

signals:
    void angleChanged(double angle, bool dragging);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0.0;
    double m_defaultAngle = 0.0;
    bool m_dragging = false;
};
