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
//
// A control that many others share a panel with (a stack of effect cards) can make its number
// field on demand: until the pointer comes over the field's place, a press or the keyboard focus
// reaches it, or a caller asks for lineEdit(), the control keeps the field's text itself and
// paints the field's picture there. A number field is the costliest part of the control to make,
// style and lay out, and most fields of a stack are never typed into.
class SliderEdit : public QWidget
{
    Q_OBJECT
public:
    enum class FieldCreation { AtOnce, OnDemand };

    explicit SliderEdit(QWidget* parent = nullptr, FieldCreation creation = FieldCreation::AtOnce);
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
    // The number field, made now if it is made on demand and not made yet.
    NumericLineEdit* lineEdit() const;
    bool hasLineEdit() const { return m_field != nullptr; }
    // The text the number field shows (or will show when it is made).
    QString fieldText() const;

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
    // Shows a value in the number field, or keeps its text while there is none.
    void showInField(double value);
    // The number field, set up from the control's settings; in the stand-in's place when there is
    // one, taking its focus with `reason`.
    NumericLineEdit* makeField(Qt::FocusReason reason = Qt::OtherFocusReason);
    friend class SliderEditFieldStandIn;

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
    // While the field is made on demand and not made yet: what stands in its place, and the
    // field's settings (as a new field has them).
    QWidget* m_standIn = nullptr;
    QString m_standInText;
    double m_fieldMinimum = -360.0;
    double m_fieldMaximum = 360.0;
    int m_fieldDecimals = 2;
    int m_fieldWidth = 45;
    bool m_fieldHidden = false;
};
