#pragma once

#include <QWidget>

class NumericLineEdit;
class QSlider;

// The compound number control: a slider with a number field at its right, kept showing the same
// value. Values snap to an increment, a double-click restores the default, Shift-dragging the
// slider scrubs finely, and a split scale gives the two halves of the track different
// resolutions. Every user change arrives through valueChanged; dragging false closes a gesture.
// A value typed into the field is announced once, when the field commits it (Return or leaving
// the field), as the value the control then shows: one gesture, one closing change.
class SliderEdit : public QWidget
{
    Q_OBJECT
public:
    explicit SliderEdit(QWidget* parent = nullptr);
    ~SliderEdit() override;

    // Shows a value without notifying.
    void setValue(double value);
    void setValueAndNotify(double value);
    double getValue() const;
    void setRange(double minimum, double maximum);
    void getRange(double& minimum, double& maximum) const;
    void setIncrement(double increment);
    void setToInt();
    void setToDouble();
    void setDecimals(int decimals);
    void setSplitSliderScale(double splitValue, double incrementBelow, double incrementAbove);
    void clearSplitSliderScale();
    void setDefaultValue(double value);
    void resetToDefault();
    void setWidth(int width);
    void setLineEditWidth(int width);
    void setLineEditVisible(bool visible);

    double sliderPositionToValue(int position) const;
    int valueToSliderPosition(double value) const;
    double incrementForValue(double value) const;
    void refreshSliderRange();

    QSlider* slider() const { return m_slider; }
    NumericLineEdit* lineEdit() const { return m_field; }

signals:
    void valueChanged(double value, bool dragging);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double clampToRange(double value) const;
    // The value the control shows for `value`: limited to the range and on the slider's grid.
    double shownValue(double value) const;
    void onSliderMoved(int position);
    void onSliderReleased();
    void onFieldTextChanged();
    void onFieldValueChanged(double value, bool dragging);
    void startShiftScrub(const QPointF& globalPosition);

    double m_increment = 1.0;
    bool m_integerMode = false;
    double m_defaultValue = 0.0;
    bool m_scrubActive = false;
    int m_scrubStartX = 0;
    int m_scrubStartY = 0;
    double m_scrubStartValue = 0.0;
    bool m_splitOn = false;
    double m_splitValue = 0.0;
    double m_splitIncrementBelow = 0.1;
    double m_splitIncrementAbove = 1.0;
    QSlider* m_slider = nullptr;
    NumericLineEdit* m_field = nullptr;
};
