#include "widgets/audio_levels_display.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A level no measure gives (a float device can hand on nan) reads as silence.
double levelOrSilence(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

// The column a fraction of full scale reaches, limited while still a double: converting an
// infinite or huge value to int first would be undefined.
int meterColumn(double fraction, int width, double lowest)
{
    return int(std::clamp(fraction * width, lowest, double(width)));
}

} // namespace

AudioLevelsDisplay::AudioLevelsDisplay(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setFixedWidth(kWidth);
}

void AudioLevelsDisplay::setLevel(double level, double peak)
{
    level = levelOrSilence(level);
    peak = levelOrSilence(peak);
    if (level == m_level && peak == m_peak)
        return;
    m_level = level;
    m_peak = peak;
    update();
}

QColor AudioLevelsDisplay::levelColor(double level)
{
    if (level < 0.5)
        return QColor(Qt::green);
    if (level < 0.75)
        return QColor(204, 205, 0);
    if (level < 0.95)
        return QColor(255, 115, 0);
    return QColor(Qt::red);
}

void AudioLevelsDisplay::paintEvent(QPaintEvent*)
{
    if (m_level < 0)
        return;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // A level a little over full scale fills the bar, no more.
    const int barEnd = meterColumn(m_level, w, 0.0);
    painter.fillRect(barEnd, 0, w - barEnd, h, Qt::black);
    // Below zero the peak is not drawn; -1 keeps a far negative peak there.
    const int peakAt = meterColumn(m_peak, w, -1.0);
    if (peakAt >= 0) {
        if (m_peak >= 0.995) {
            painter.fillRect(w - 4, 0, 4, h, Qt::red);
        } else {
            painter.setPen(QColor(64, 64, 64));
            painter.drawLine(peakAt, 0, peakAt, h);
        }
    }
    painter.fillRect(0, 0, barEnd, h, levelColor(m_level));
}
