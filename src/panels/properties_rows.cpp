// The transform fields, the Thickness, Opacity and Scale rows and the taper sliders: what they
// show, and when the two button rows above the colour row take space.
#include "panels/properties.h"

#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Puts values into the transform fields, the Thickness, Opacity and Scale rows and the taper
// sliders, and decides which of these rows are seen. The value setters block the control's signals
// while they write, so showing a value does not come back as a user's edit. They do nothing while
// their control does not exist. One row of cells serves X and Y as well as Length and Angle, so
// switching the mode shows one set and hides the other.
void showFieldValue(NumericLineEdit* field, double value)
{
    if (!field)
        return;
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

void showSliderValue(SliderEdit* slider, double value)
{
    if (!slider)
        return;
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

// Hides the row together with its label and control, so that the control's own hidden state agrees
// with what is seen. Null entries are skipped.
void setRowVisible(QWidget* row, QLabel* label, QWidget* control, bool visible)
{
    for (QWidget* widget : {row, static_cast<QWidget*>(label), control})
        if (widget)
            widget->setVisible(visible);
}

// A row takes space only while one of its widgets is not hidden itself.
bool anyNotHidden(std::initializer_list<QWidget*> widgets)
{
    // isHidden() reads the widget's own flag. isVisible() would also be false for a child of a
    // hidden row, and a row once hidden could then not come back through syncTopClusterRows().
    for (const QWidget* widget : widgets)
        if (widget && !widget->isHidden())
            return true;
    return false;
}

} // namespace

void Properties::setX(double x)
{
    showFieldValue(c.xField, x);
}

void Properties::setY(double y)
{
    showFieldValue(c.yField, y);
}

void Properties::setLength(double length)
{
    showFieldValue(c.lengthField, length);
}

void Properties::setAngle(double degrees)
{
    showFieldValue(c.angleField, degrees);
}

void Properties::updateScale(double scale)
{
    showSliderValue(c.scale, scale);
}

void Properties::updateOpacity(int opacity)
{
    showSliderValue(c.opacity, opacity);
}

void Properties::updateThickness(double value, bool absolute)
{
    if (!c.thickness)
        return;
    // Changing the mode, the range and the value may each make the slider report a change, so the
    // block covers the whole switch.
    const QSignalBlocker blocker(c.thickness);
    if (absolute) {
        // A figure's line thickness in canvas units.
        c.thickness->clearSplitSliderScale();
        c.thickness->setToInt();
        c.thickness->setRange(1, 1000);
        c.thickness->setDefaultValue(22);
        c.thickness->setIncrement(1);
        c.thicknessLabel->setText(tr("Thickness: "));
    } else {
        // A segment's factor on its figure's thickness: fine steps up to 5, whole steps above.
        c.thickness->setToDouble();
        c.thickness->setRange(0, 50);
        c.thickness->setDefaultValue(1);
        c.thickness->setSplitSliderScale(5, 0.1, 1);
        c.thicknessLabel->setText(tr("Factor: "));
    }
    // Set last, when mode and range already fit the value: 0.5 belongs to the factor's 0 to 50, 22
    // to the thickness's 1 to 1000.
    c.thickness->setValue(value);
}

void Properties::setTaperStart(double value)
{
    showSliderValue(c.taperStart, value);
}

void Properties::setTaperMiddle(double value)
{
    showSliderValue(c.taperMiddle, value);
}

void Properties::setTaperEnd(double value)
{
    showSliderValue(c.taperEnd, value);
}

void Properties::showFigurePositionControls()
{
    showTransformMode(true);
}

void Properties::showSegmentTransformControls()
{
    showTransformMode(false);
}

// Position shows X and Y, segment mode Length and Angle in the same cells.
void Properties::showTransformMode(bool position)
{
    // The eight cells below are used without a null check, so they must exist whenever the row
    // does.
    if (!c.transformRow)
        return;
    c.transformRow->show();
    for (QWidget* widget : {static_cast<QWidget*>(c.xLabel), static_cast<QWidget*>(c.xField),
                            static_cast<QWidget*>(c.yLabel), static_cast<QWidget*>(c.yField)})
        widget->setVisible(position);
    for (QWidget* widget :
         {static_cast<QWidget*>(c.lengthLabel), static_cast<QWidget*>(c.lengthField),
          static_cast<QWidget*>(c.angleLabel), static_cast<QWidget*>(c.angleField)})
        widget->setVisible(!position);
}

void Properties::hideTransformControls()
{
    if (c.transformRow)
        c.transformRow->hide();
}

void Properties::showPageTransform(PageTransform mode)
{
    // Remembers whether the page wants the row at all. Any mode other than Hidden and Position
    // gives Length and Angle.
    m_pageShowsTransform = mode != PageTransform::Hidden;
    if (mode == PageTransform::Hidden)
        hideTransformControls();
    else
        showTransformMode(mode == PageTransform::Position);
}

void Properties::setThicknessControlsVisible(bool visible)
{
    setRowVisible(c.thicknessRow, c.thicknessLabel, c.thickness, visible);
}

void Properties::setScaleControlsVisible(bool visible)
{
    setRowVisible(c.scaleRow, c.scaleLabel, c.scale, visible);
}

void Properties::setOpacityControlsVisible(bool visible)
{
    setRowVisible(c.opacityRow, c.opacityLabel, c.opacity, visible);
}

void Properties::syncTopClusterRows()
{
    // Call this after the visibility of a flip box or command button has changed: the rows do not
    // follow their contents by themselves.
    if (c.flipRow)
        c.flipRow->setVisible(anyNotHidden({c.flipV, c.flipH}));
    if (c.commandRow)
        c.commandRow->setVisible(anyNotHidden(
            {c.centerFigure, c.flipHCommand, c.flipVCommand, c.moveBack, c.bringFront}));
}

void Properties::cancelTransformEdits()
{
    // Only a field that has the keyboard focus is cancelled, so with the focus elsewhere the call
    // changes nothing.
    for (NumericLineEdit* field : {c.xField, c.yField, c.lengthField, c.angleField})
        if (field && field->hasFocus())
            field->cancel();
}
