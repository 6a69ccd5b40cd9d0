#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <utility>

class StopMotionHost;

// A curve editor: a chain of cubic segments over a grid whose control points and handles the
// user drags, and to which points are added by clicking on the curve. The curve stays a function
// of x: control points keep a minimum horizontal gap and handles cannot cross their point.
//
// The point list holds 3c + 4 points for c control points: a head extension (0, 1, 2), the
// control points at multiples of 3 from 3 to n - 4 with their in- (3k - 1) and out-handles
// (3k + 1), and a tail extension (n - 3, n - 2, n - 1).
class GraphWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor SplineColor READ splineColor WRITE setSplineColor)
    Q_PROPERTY(QColor GraphColor READ graphColor WRITE setGraphColor)
    Q_PROPERTY(
        QColor NonSelectedPointColor READ nonSelectedPointColor WRITE setNonSelectedPointColor)
    Q_PROPERTY(QColor SelectedPointColor READ selectedPointColor WRITE setSelectedPointColor)

public:
    explicit GraphWidget(QWidget* parent = nullptr);
    ~GraphWidget() override;

    QColor splineColor() const { return m_splineColor; }
    void setSplineColor(const QColor& color) { m_splineColor = color; }
    QColor graphColor() const { return m_graphColor; }
    void setGraphColor(const QColor& color) { m_graphColor = color; }
    QColor nonSelectedPointColor() const { return m_nonSelectedPointColor; }
    void setNonSelectedPointColor(const QColor& color) { m_nonSelectedPointColor = color; }
    QColor selectedPointColor() const { return m_selectedPointColor; }
    void setSelectedPointColor(const QColor& color) { m_selectedPointColor = color; }

    void setPoints(const QList<QPointF>& points);
    QList<QPointF> getPoints() const { return m_points; }
    // No host draws the curve straight; kept as part of the editor's interface.
    void setLinear(bool linear);
    void setFirstLastXPosition(std::pair<double, double> firstLast, bool isDragging);
    void setPoint(int index, const QPointF& point);
    void movePoint(int index, const QPointF& offset);
    void moveCentralControlPoint(int index, QPointF offset);
    void moveCurrentControlPoint(QPointF offset);
    void addControlPoint(double percent);
    bool removeControlPoint(int index);
    bool removeCurrentControlPoint();
    // middlePointSelected and selectPreviousControlPoint have no caller in the program; they
    // stay beside selectNextControlPoint as the editor's interface for hosts.
    bool middlePointSelected() const;
    void selectNextControlPoint();
    void selectPreviousControlPoint();
    int getClosestPointIndex(const QPointF& point, double& squaredDistance) const;
    QPointF getVisibleHandlePos(int index) const;
    QPainterPath getPainterPath() const;

    QPointF convertPointToLocal(const QPointF& point) const;
    QPointF convertPointFromLocal(const QPointF& point) const;
    QPointF viewToStrokePoint(const QPointF& pointer) const;
    QPointF getInvertedPoint(const QPointF& pointer) const;
    QPointF checkPoint(const QPointF& point) const;

    int currentIndex() const { return m_currentIndex; }

    QSize sizeHint() const override { return QSize(400, 200); }
    QSize minimumSizeHint() const override { return QSize(100, 100); }

    // Set directly by the owner: x runs from 0 to horizontalRange, y from 0 to verticalRange.
    double horizontalRange = 255.0;
    double verticalRange = 255.0;
    // The smallest horizontal distance between neighbouring control points, in curve units.
    double minimumGap = 20.0;

signals:
    void focusOut();
    void controlPointChanged(bool isDragging);
    void controlPointAdded(int index);
    void controlPointRemoved(int index);
    void firstLastXPostionChanged(double firstX, double lastX);
    void updateCurrentPosition(int index, QPointF point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int lastControlIndex() const { return static_cast<int>(m_points.size()) - 4; }
    void emitFirstLastIfEnd(int index);

    QColor m_splineColor;
    QColor m_graphColor;
    QColor m_nonSelectedPointColor;
    QColor m_selectedPointColor;
    QList<QPointF> m_points;
    int m_currentIndex = -1;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    bool m_linear = false;
    QPointF m_lastPointerPoint;
    StopMotionHost* m_host = nullptr;
};
