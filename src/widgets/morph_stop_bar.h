#pragma once

#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <vector>

// The slider of one morph channel: the range as a rounded track, the value as a round knob, the
// stretch between the rest position and the value as a fill, and under the track a triangular
// handle for the rest position and one for every stop, each stop with a small remove button.
// Scrubbing snaps to the ends, the rest position and the stops (Alt turns snapping off); a stop
// handle can be dragged. The bar keeps only a copy of what it shows: it reports what the user did
// and is refilled by its owner. Without handles (the compact form) the stops are dots on the
// track and only scrubbing is possible.
class MorphStopBar : public QWidget
{
    Q_OBJECT
public:
    explicit MorphStopBar(QWidget* parent = nullptr);

    // None of the setters emits a signal.
    // The upper end is min + 1 unless max is above min; the value is clamped into the range.
    void setRange(double min, double max);
    void setStops(const std::vector<double>& positions);
    void setValue(double value);
    void setStopsEditable(bool editable);
    void setArmed(bool armed);
    void setHandlesVisible(bool visible);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    const std::vector<double>& stops() const { return m_stops; }
    bool isArmed() const { return m_armed; }
    bool handlesVisible() const { return m_handlesVisible; }
    // The stop being dragged, -1 none.
    int draggedStop() const { return m_draggedStop; }
    // A value scrub is under way.
    bool scrubbing() const { return m_scrubbing; }
    // A gesture of the user holds the bar: a refresh must leave its value alone.
    bool isUserDragging() const { return m_draggedStop >= 0 || m_scrubbing; }

    // ---- geometry, in widget pixels ----
    // 0 clamped into the range: where the channel changes nothing.
    double restPosition() const;
    QRect trackRect() const;
    int trackSpanPx() const;
    double positionFromX(int x) const;
    double snappedPositionFromX(int x) const;
    double scrubPositionFor(int x, Qt::KeyboardModifiers modifiers) const;
    double xForPosition(double position) const;
    QPolygonF handlePolygon(double position) const;
    QRectF removeButtonRect(double position) const;
    bool isAtValue(double position) const;
    int stopAt(const QPoint& point) const;
    int removeButtonAt(const QPoint& point) const;
    bool restHandleAt(const QPoint& point) const;
    // Where stop `index` may go: half a percent of the range short of its neighbours and of the
    // rest position, never across them.
    double clampStopPosition(int index, double position) const;

    QSize sizeHint() const override;

signals:
    // dragging is false on the release that ends a gesture, and for a press that starts none.
    void valueChanged(double value, bool dragging);
    void stopMoveRequested(int stopIndex, double newPosition);
    void stopMoveFinished();
    void stopRemoveRequested(int stopIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The last pixel row of the track, and the knob's centre row.
    int trackBottom() const;
    int knobRow() const;
    void takeValue(double value);

    double m_minimum = 0.0;
    double m_maximum = 1.0;
    double m_value = 0.0;
    std::vector<double> m_stops;
    bool m_stopsEditable = true;
    bool m_handlesVisible = true;
    bool m_armed = false;
    int m_draggedStop = -1;
    bool m_scrubbing = false;
    int m_hoveredRemoveButton = -1;
};
