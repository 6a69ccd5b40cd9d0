#include "widgets/morph_stop_bar.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

MorphStopBar::MorphStopBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, kSteps);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::sliderMoved, this, [this](int position) {
        m_value = valueAt(position);
        emit valueChanged(m_value, true);
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        m_value = valueAt(m_slider->sliderPosition());
        emit valueChanged(m_value, false);
    });
    // Keys and clicks on the groove change the value without a drag.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        if (m_slider->isSliderDown())
            return;
        m_value = valueAt(position);
        emit valueChanged(m_value, false);
    });
}

void MorphStopBar::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum > minimum ? maximum : minimum;
    const QSignalBlocker block(m_slider);
    m_slider->setValue(positionOf(m_value));
}

void MorphStopBar::setStops(const std::vector<double>& positions)
{
    m_stops = positions;
}

void MorphStopBar::setValue(double value)
{
    m_value = value;
    const QSignalBlocker block(m_slider);
    m_slider->setValue(positionOf(value));
}

bool MorphStopBar::isUserDragging() const
{
    return m_slider->isSliderDown();
}

double MorphStopBar::valueAt(int position) const
{
    return m_minimum + (m_maximum - m_minimum) * position / kSteps;
}

int MorphStopBar::positionOf(double value) const
{
    const double span = m_maximum - m_minimum;
    if (span <= 0.0 || !std::isfinite(value))
        return 0;
    return static_cast<int>(std::lround(std::clamp((value - m_minimum) / span, 0.0, 1.0) * kSteps));
}
