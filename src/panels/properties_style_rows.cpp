// The rows that style how figures and drawn strokes are painted: the brushes the figure colour
// popup shows, the fill paint routing, "Filled", "Closed", the join style, the Thickness slider in
// its drawing-stroke mode and the "Sketch and Boil" group.
#include "panels/properties.h"

#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

void Properties::figureStrokeBrushEdited(const StrokeBrushSettings& settings, bool dragging)
{
    // The other target's stored brush is never touched. Every step of a drag reaches the
    // Director, which keeps one record open until the release.
    if (m_drawingStroke) {
        m_drawingStrokeBrush = settings;
        setFigureColorPopupBrush(settings);
        emit drawingStrokeBrushSettingsChangedSignal(settings, dragging);
        return;
    }
    m_figureBrush = settings;
    setFigureColorPopupBrush(settings);
    // The figure brush signal carries no flag: its setter learns of the drag from the panel.
    const bool wasDragging = std::exchange(m_popupDragging, dragging);
    emit figureBrushSettingsChangedSignal(settings);
    m_popupDragging = wasDragging;
}

void Properties::figureFillPaintEdited(const FillPaintData& paint, bool dragging)
{
    if (m_drawingStroke) {
        updateDrawingStrokeFillPaint(paint);
        emit drawingStrokeFillPaintChangedSignal(paint, dragging);
        return;
    }
    if (!m_circleFill) {
        updateFigureFillPaint(paint);
        emit fillPaintChangedSignal(paint, dragging);
        return;
    }
    // A circle segment's fill is one colour: textures and further stops are dropped.
    const QColor color = paint.gradient.primaryColor();
    if (!color.isValid())
        return;
    updateFillColor(color);
    const bool wasDragging = std::exchange(m_popupDragging, dragging);
    emit fillColorChanged(color);
    m_popupDragging = wasDragging;
}

void Properties::updateWobble(bool on)
{
    if (!c.sketch)
        return;
    {
        const QSignalBlocker blocker(c.sketch);
        c.sketch->setChecked(on);
    }
    syncBoilHoldEnabled();
}

void Properties::updateWobbleAmplitude(double amount)
{
    if (!c.wobbleAmount)
        return;
    const QSignalBlocker blocker(c.wobbleAmount);
    c.wobbleAmount->setValue(amount);
}

void Properties::updateWobbleBoil(bool on)
{
    if (!c.boil)
        return;
    {
        const QSignalBlocker blocker(c.boil);
        c.boil->setChecked(on);
    }
    syncBoilHoldEnabled();
}

// The hold slider counts only while the group and "Boil" are both on. Unchecking the group
// disables its rows itself, but an explicit enable of one row would make it live again there.
void Properties::syncBoilHoldEnabled()
{
    if (c.boilHold)
        c.boilHold->setEnabled((!c.sketch || c.sketch->isChecked()) && c.boil &&
                               c.boil->isChecked());
}

void Properties::updateWobbleBoilHoldFrames(int frames)
{
    if (!c.boilHold)
        return;
    const QSignalBlocker blocker(c.boilHold);
    c.boilHold->setValue(frames);
}

void Properties::updateFigureBrushSettings(const StrokeBrushSettings& settings)
{
    m_figureBrush = settings;
    if (!m_drawingStroke)
        setFigureColorPopupBrush(settings);
}

void Properties::updateDrawingStrokeBrushSettings(const StrokeBrushSettings& settings)
{
    m_drawingStrokeBrush = settings;
    if (m_drawingStroke)
        setFigureColorPopupBrush(settings);
}

void Properties::updateFigureBrushTexture(int index)
{
    StrokeBrushSettings settings = m_figureBrush;
    settings.index = index;
    updateFigureBrushSettings(settings);
}

void Properties::updateDrawingStrokeTexture(int index)
{
    StrokeBrushSettings settings = m_drawingStrokeBrush;
    settings.index = index;
    updateDrawingStrokeBrushSettings(settings);
}

void Properties::updateDrawingStrokeWidth(double width)
{
    if (!c.thickness)
        return;
    // A split scale that the figure mode set would make the low end of this range coarse; the
    // stroke width is edited evenly over its whole range.
    const QSignalBlocker blocker(c.thickness);
    c.thickness->clearSplitSliderScale();
    c.thickness->setToDouble();
    c.thickness->setRange(0, 200);
    c.thickness->setDefaultValue(22);
    c.thickness->setIncrement(0.5);
    if (c.thicknessLabel)
        c.thicknessLabel->setText(tr("Thickness: "));
    c.thickness->setValue(width);
}

void Properties::updateDrawingStrokeFilled(bool filled)
{
    if (c.filled) {
        const QSignalBlocker blocker(c.filled);
        c.filled->setChecked(filled);
    }
    if (c.fillColorButton)
        c.fillColorButton->setEnabled(filled);
    if (c.fillColorLabel)
        c.fillColorLabel->setEnabled(filled);
}

void Properties::updateDrawingStrokeClosed(bool closed)
{
    if (!c.closed)
        return;
    const QSignalBlocker blocker(c.closed);
    c.closed->setChecked(closed);
}

void Properties::updateDrawingStrokeJoinStyle(int style)
{
    if (!c.joinStyle)
        return;
    const bool wasBlocked = c.joinStyle->blockSignals(true);
    c.joinStyle->setCurrentIndex(std::clamp(style, 0, c.joinStyle->segmentCount() - 1));
    c.joinStyle->blockSignals(wasBlocked);
}

void Properties::updateDrawingStrokeGradient(const GradientData& gradient)
{
    FillPaintData paint = m_drawingStrokeFillPaint;
    paint.gradient.stops = gradient.stops;
    paint.gradient.type = gradient.type;
    paint.gradient.angle = gradient.angle;
    paint.gradient.directionPreset = gradient.directionPreset;
    paint.mode = gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    updateDrawingStrokeFillPaint(paint);
}
