#pragma once

#include <QColor>
#include <QWidget>

// The level meter of the recording dialog: a fixed 300 by 20 horizontal bar showing a level and
// a peak, each as a fraction of full scale (either may slightly exceed 1). A negative level means
// no level at all and paints nothing, so the dialog's background shows through.
class AudioLevelsDisplay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 20;

    explicit AudioLevelsDisplay(QWidget* parent = nullptr);

    // Stores both values (nan as 0, silence) and schedules a repaint, unless both equal the stored
    // ones.
    void setLevel(double level, double peak);
    double level() const { return m_level; }
    double peak() const { return m_peak; }

    // The colour of the bar for a level: green below 0.5, yellow below 0.75, orange below 0.95,
    // red from there on.
    static QColor levelColor(double level);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_level = 0;
    double m_peak = 0;
};
