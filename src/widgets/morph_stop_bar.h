#pragma once

#include <QWidget>

#include <vector>

class QSlider;

// A morph weight slider with the stops where the channel has shapes. This stand-in shows a plain
// slider and keeps the stops without drawing them; the bar with its stop handles comes with the
// morphs panel. While the user drags it keeps its own value, so a refresh must not move it.
class MorphStopBar : public QWidget
{
    Q_OBJECT
public:
    explicit MorphStopBar(QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setStops(const std::vector<double>& positions);
    const std::vector<double>& stops() const { return m_stops; }
    void setValue(double value);
    double value() const { return m_value; }
    void setArmed(bool armed) { m_armed = armed; }
    bool isArmed() const { return m_armed; }
    void setHandlesVisible(bool visible) { m_handlesVisible = visible; }
    bool handlesVisible() const { return m_handlesVisible; }
    // The user holds the value (or a stop) of the bar.
    bool isUserDragging() const;
    QSlider* slider() const { return m_slider; }

signals:
    void valueChanged(double value, bool dragging);

private:
    double valueAt(int position) const;
    int positionOf(double value) const;

    static constexpr int kSteps = 1000;
    QSlider* m_slider = nullptr;
    double m_minimum = 0.0;
    double m_maximum = 1.0;
    double m_value = 0.0;
    std::vector<double> m_stops;
    bool m_armed = false;
    bool m_handlesVisible = true;
};
