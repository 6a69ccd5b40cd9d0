#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QWidget>

class NumericLineEdit;
class QHBoxLayout;
class QVBoxLayout;

// Edits a pair of numbers by dragging a dot over a square or round pad, with an X and a Y field
// beside it. The pad's top edge is the Y maximum.
class XYPadWidget : public QWidget
{
    Q_OBJECT
public:
    explicit XYPadWidget(QWidget* parent = nullptr);

    void setValue(double x, double y);
    void setX(double x);
    void setY(double y);
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setRangeX(double a, double b);
    void setRangeY(double a, double b);
    void setDefaultValue(double x, double y);
    void resetToDefault();
    void setPadSize(int side);
    void setPadSize(const QSize& size);
    // setDotColor and setValueEditsVisible have no caller in the program; they stay as part of
    // the pad's interface.
    void setDotColor(const QColor& color);
    void setElliptical(bool elliptical);
    void setValueEditsVisible(bool visible);
    void syncEditsFromValue();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QRectF padRect() const;
    QPointF valueToDotCenter() const;
    void updateFromPoint(const QPointF& point, bool dragging);
    void applyValue(double x, double y, bool dragging, bool emitChange, bool writeFields);
    bool handlePadMousePress(QMouseEvent* event);
    bool handlePadMouseMove(QMouseEvent* event);
    bool handlePadMouseRelease(QMouseEvent* event);
    bool handlePadMouseDoubleClick(QMouseEvent* event);

    QWidget* padSurface() const { return m_pad; }
    NumericLineEdit* xField() const { return m_xField; }
    NumericLineEdit* yField() const { return m_yField; }
    bool isDragging() const { return m_dragging; }

signals:
    void valueChanged(double x, double y, bool dragging);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateEditRanges();
    void updateOuterSizePolicy();
    void onFieldEdited(bool isX, double value, bool dragging);
    void paintPad();

    QWidget* m_pad = nullptr;
    NumericLineEdit* m_xField = nullptr;
    NumericLineEdit* m_yField = nullptr;
    QHBoxLayout* m_outerLayout = nullptr;
    QVBoxLayout* m_fieldsLayout = nullptr;
    QWidget* m_xRow = nullptr;
    QWidget* m_yRow = nullptr;
    QSize m_padSize{50, 50};
    double m_minX = -1.0;
    double m_maxX = 1.0;
    double m_minY = -1.0;
    double m_maxY = 1.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_defaultX = 0.0;
    double m_defaultY = 0.0;
    QColor m_dotColor{255, 105, 180};
    bool m_dragging = false;
    bool m_editsVisible = true;
    bool m_elliptical = false;
    bool m_writingFields = false;
};
