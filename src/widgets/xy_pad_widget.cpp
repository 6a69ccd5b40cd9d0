/*
 * Draws a pad with a movable dot and translates between pointer positions, two number fields and
 * one stored pair of values. The pad is a plain child widget whose mouse and paint events are
 * taken over by an event filter here. Pointer input goes through updateFromPoint and typed input
 * through onFieldEdited, and both end in applyValue, as do the setters. That one method clamps,
 * stores, refreshes the fields and the pad, and decides whether to emit valueChanged. The signal's
 * dragging flag is true during a gesture and false when it is finished.
 */
#include "widgets/xy_pad_widget.h"

#include "widgets/numeric_line_edit.h"
#include "widgets/pad_surface_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Moves the field out of its earlier parent into the new row, so the row owns both the label and
// the field and hiding the row hides both.
QWidget* makePadFieldRow(const QString& caption, NumericLineEdit* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, row);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label);
    field->setParent(row);
    layout->addWidget(field);
    return row;
}

void preparePadField(NumericLineEdit* field)
{
    field->setToDouble();
    field->setDecimals(2);
    field->scrubStep = 0.01;
    field->setFixedWidth(48);
    field->tabMovesFocus = true;
}

} // namespace

XYPadWidget::XYPadWidget(QWidget* parent) : QWidget(parent)
{
    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->setSpacing(4);
    m_outerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pad = new QWidget(this);
    m_pad->setCursor(Qt::PointingHandCursor);
    m_pad->setFocusPolicy(Qt::NoFocus);
    // The filter is what makes the pad work: without it the child would neither paint the dot nor
    // react to the mouse.
    m_pad->installEventFilter(this);
    m_pad->setFixedSize(m_padSize);
    m_outerLayout->addWidget(m_pad, 0, Qt::AlignVCenter);

    m_xField = new NumericLineEdit(this);
    m_yField = new NumericLineEdit(this);
    preparePadField(m_xField);
    preparePadField(m_yField);
    m_fieldsLayout = new QVBoxLayout;
    m_fieldsLayout->setContentsMargins(0, 0, 0, 0);
    m_fieldsLayout->setSpacing(2);
    // This stretch and the matching one after the rows keep the two fields vertically centred
    // beside the pad.
    m_fieldsLayout->addStretch();
    m_xRow = makePadFieldRow(tr("X:"), m_xField, this);
    m_yRow = makePadFieldRow(tr("Y:"), m_yField, this);
    m_fieldsLayout->addWidget(m_xRow);
    m_fieldsLayout->addWidget(m_yRow);
    m_fieldsLayout->addStretch();
    m_outerLayout->addLayout(m_fieldsLayout);

    connect(m_xField, &NumericLineEdit::valueChanged, this,
            [this](double v, bool dragging) { onFieldEdited(true, v, dragging); });
    connect(m_yField, &NumericLineEdit::valueChanged, this,
            [this](double v, bool dragging) { onFieldEdited(false, v, dragging); });

    updateEditRanges();
    syncEditsFromValue();
    updateOuterSizePolicy();
    setAccessibleDescription(tr("Two-axis position pad."));
}

// The setters pass emitChange as false, so a change made by the program updates the display
// without being reported back as a user edit.
void XYPadWidget::setValue(double x, double y)
{
    applyValue(x, y, false, false, true);
}

void XYPadWidget::setX(double x)
{
    applyValue(x, m_y, false, false, true);
}

void XYPadWidget::setY(double y)
{
    applyValue(m_x, y, false, false, true);
}

// The bounds may come in either order. The current value is clamped again without a signal: at
// 0.8, a call with 0.5 and 0 gives the range 0 to 0.5 and the value 0.5.
void XYPadWidget::setRangeX(double a, double b)
{
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (std::abs(lo - m_minX) < 1e-9 && std::abs(hi - m_maxX) < 1e-9)
        return;
    m_minX = lo;
    m_maxX = hi;
    updateEditRanges();
    applyValue(m_x, m_y, false, false, true);
}

void XYPadWidget::setRangeY(double a, double b)
{
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (std::abs(lo - m_minY) < 1e-9 && std::abs(hi - m_maxY) < 1e-9)
        return;
    m_minY = lo;
    m_maxY = hi;
    updateEditRanges();
    applyValue(m_x, m_y, false, false, true);
}

// Clamped to the ranges in force at the call, so set the ranges first. A later range change leaves
// the stored default alone, but applyValue clamps it again when it is used.
void XYPadWidget::setDefaultValue(double x, double y)
{
    m_defaultX = std::clamp(x, m_minX, m_maxX);
    m_defaultY = std::clamp(y, m_minY, m_maxY);
}

// Counts as a finished user edit: valueChanged is emitted with dragging false even when the value
// already equals the default.
void XYPadWidget::resetToDefault()
{
    m_dragging = false;
    applyValue(m_defaultX, m_defaultY, false, true, true);
}

void XYPadWidget::setPadSize(int side)
{
    setPadSize(QSize(side, side));
}

void XYPadWidget::setPadSize(const QSize& size)
{
    // The floor of 16 also keeps padRect positive, since it takes 5 off each side length.
    const QSize bounded = size.expandedTo(QSize(16, 16));
    if (bounded == m_padSize)
        return;
    m_padSize = bounded;
    m_pad->setFixedSize(m_padSize);
    updateOuterSizePolicy();
    updateGeometry();
    m_pad->update();
}

void XYPadWidget::setDotColor(const QColor& color)
{
    if (color == m_dotColor)
        return;
    m_dotColor = color;
    m_pad->update();
}

void XYPadWidget::setElliptical(bool elliptical)
{
    if (elliptical == m_elliptical)
        return;
    m_elliptical = elliptical;
    m_pad->update();
}

void XYPadWidget::setValueEditsVisible(bool visible)
{
    if (visible == m_editsVisible)
        return;
    m_editsVisible = visible;
    m_xRow->setVisible(visible);
    m_yRow->setVisible(visible);
    updateOuterSizePolicy();
    updateGeometry();
}

void XYPadWidget::syncEditsFromValue()
{
    // The previous state is restored rather than set to false, so a nested call does not lift the
    // guard of an outer one.
    const bool wasWriting = m_writingFields;
    m_writingFields = true;
    m_xField->setValue(m_x);
    m_yField->setValue(m_y);
    m_writingFields = wasWriting;
}

void XYPadWidget::updateEditRanges()
{
    m_xField->setRange(m_minX, m_maxX);
    m_yField->setRange(m_minY, m_maxY);
}

void XYPadWidget::updateOuterSizePolicy()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The added 4 and 2 repeat the spacings set in the constructor and must change with them. With a
// 50 by 50 pad and rows of 70 by 20, the hint is 124 by 50.
QSize XYPadWidget::sizeHint() const
{
    QSize hint = m_padSize;
    if (m_editsVisible) {
        const QSize xHint = m_xRow->sizeHint();
        const QSize yHint = m_yRow->sizeHint();
        hint.rwidth() += std::max(xHint.width(), yHint.width()) + 4;
        hint.setHeight(std::max(m_padSize.height(), xHint.height() + yHint.height() + 2));
    }
    return hint;
}

QSize XYPadWidget::minimumSizeHint() const
{
    return sizeHint();
}

// The inset leaves room for the outline, whose 2 pixel pen is centred on this rectangle's edge.
// The same 2.5 is written out in valueToDotCenter and updateFromPoint, so all three must agree.
QRectF XYPadWidget::padRect() const
{
    return QRectF(2.5, 2.5, m_pad->width() - 5.0, m_pad->height() - 5.0);
}

// The vertical axis is flipped because widget coordinates grow downwards. With both ranges -1 to 1
// and a 50 pixel pad, the value (0.5, 0.5) gives fractions 0.75 and 0.25, hence the point (36.25,
// 13.75). An axis whose range has no width is shown at the middle instead of dividing by zero.
QPointF XYPadWidget::valueToDotCenter() const
{
    const QRectF inner = padRect();
    const double spanX = m_maxX - m_minX;
    const double spanY = m_maxY - m_minY;
    const double nx = spanX > 0.0 ? (m_x - m_minX) / spanX : 0.5;
    const double ny = spanY > 0.0 ? (m_maxY - m_y) / spanY : 0.5;
    return QPointF(2.5 + nx * inner.width(), 2.5 + ny * inner.height());
}

// The inverse of valueToDotCenter, with positions outside the pad brought back to its edge.
void XYPadWidget::updateFromPoint(const QPointF& point, bool dragging)
{
    const QRectF inner = padRect();
    if (inner.width() <= 0.0 || inner.height() <= 0.0)
        return;
    double ux = (point.x() - 2.5) / inner.width();
    double uy = (point.y() - 2.5) / inner.height();
    // The fractions are rescaled to -1 to 1 around the centre, where the ellipse becomes a unit
    // circle. A point beyond it is pulled back along its own direction: the bottom right corner
    // (1, 1) has length 1.414 and becomes about (0.854, 0.854).
    if (m_elliptical) {
        const double dx = 2.0 * ux - 1.0;
        const double dy = 2.0 * uy - 1.0;
        const double length = std::hypot(dx, dy);
        if (length > 1.0) {
            ux = dx / length * 0.5 + 0.5;
            uy = dy / length * 0.5 + 0.5;
        }
    }
    const double x = m_minX + (m_maxX - m_minX) * std::clamp(ux, 0.0, 1.0);
    const double y = m_maxY - std::clamp(uy, 0.0, 1.0) * (m_maxY - m_minY);
    applyValue(x, y, dragging, true, true);
}

void XYPadWidget::applyValue(double x, double y, bool dragging, bool emitChange, bool writeFields)
{
    // NaN has to be turned away before the clamp, which would let it through into the stored
    // value.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    x = std::clamp(x, m_minX, m_maxX);
    y = std::clamp(y, m_minY, m_maxY);
    // The tolerance hides rounding noise, so a drag that stays on one value neither redraws nor
    // emits repeatedly.
    const bool unchanged = std::abs(x - m_x) < 1e-9 && std::abs(y - m_y) < 1e-9;
    m_x = x;
    m_y = y;
    if (unchanged) {
        // A release or a commit that changes nothing still closes the gesture.
        if (emitChange && !dragging)
            emit valueChanged(m_x, m_y, false);
        return;
    }
    // Skipped when the edit came from a field, so the text is not rewritten under the user's
    // typing.
    if (writeFields)
        syncEditsFromValue();
    m_pad->update();
    if (emitChange)
        emit valueChanged(m_x, m_y, dragging);
}

// Combines the edited axis with the stored value of the other one. The guard drops signals caused
// by syncEditsFromValue, which would otherwise come back as user edits.
void XYPadWidget::onFieldEdited(bool isX, double value, bool dragging)
{
    if (m_writingFields)
        return;
    applyValue(isX ? value : m_x, isX ? m_y : value, dragging, true, false);
}

bool XYPadWidget::handlePadMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return false;
    m_dragging = true;
    updateFromPoint(event->position(), true);
    event->accept();
    return true;
}

bool XYPadWidget::handlePadMouseMove(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || !isEnabled())
        return false;
    updateFromPoint(event->position(), true);
    event->accept();
    return true;
}

// Does not ask whether the widget is enabled, so a drag still ends if the widget was disabled
// midway.
bool XYPadWidget::handlePadMouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return false;
    m_dragging = false;
    if (m_pad->hasFocus())
        m_pad->clearFocus();
    updateFromPoint(event->position(), false);
    // applyValue does not repaint when the release leaves the value unchanged, yet the drag ring
    // must disappear, so the repaint is requested here.
    m_pad->update();
    event->accept();
    return true;
}

bool XYPadWidget::handlePadMouseDoubleClick(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return false;
    // Qt sends another release after the double click. With this flag false, handlePadMouseRelease
    // ignores it and the dot stays at the default instead of jumping back to the pointer.
    m_dragging = false;
    applyValue(m_defaultX, m_defaultY, false, true, true);
    event->accept();
    return true;
}

// Mouse events that the handlers refuse are marked ignored and passed on. Returning true for a
// paint event keeps the pad's own painting from running after paintPad.
bool XYPadWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pad)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (handlePadMousePress(static_cast<QMouseEvent*>(event)))
            return true;
        event->ignore();
        return false;
    case QEvent::MouseMove:
        if (handlePadMouseMove(static_cast<QMouseEvent*>(event)))
            return true;
        event->ignore();
        return false;
    case QEvent::MouseButtonRelease:
        if (handlePadMouseRelease(static_cast<QMouseEvent*>(event)))
            return true;
        event->ignore();
        return false;
    case QEvent::MouseButtonDblClick:
        if (handlePadMouseDoubleClick(static_cast<QMouseEvent*>(event)))
            return true;
        event->ignore();
        return false;
    case QEvent::Paint:
        paintPad();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void XYPadWidget::paintPad()
{
    QPainter painter(m_pad);
    painter.setRenderHint(QPainter::Antialiasing);
    const PadSurfaceColors colors = padSurfaceColors(this);
    const bool enabled = isEnabled();
    const QRectF inner = padRect();

    painter.setPen(QPen(colors.outline, 2.0));
    painter.setBrush(colors.fill);
    if (m_elliptical)
        painter.drawEllipse(inner);
    else
        painter.drawRoundedRect(inner, 4.0, 4.0);

    QColor axis = colors.outline;
    axis.setAlpha(enabled ? 110 : 60);
    painter.setPen(QPen(axis, 1.0, Qt::DotLine));
    // The dotted line marks x = 0 and is drawn only if the range contains it. For -1 to 3 it lies
    // a quarter of the way from the left.
    if (m_minX <= 0.0 && m_maxX >= 0.0 && m_maxX - m_minX > 0.0) {
        const double x = inner.left() + (0.0 - m_minX) / (m_maxX - m_minX) * inner.width();
        painter.drawLine(QPointF(x, inner.top() + 2.0), QPointF(x, inner.bottom() - 2.0));
    }
    if (m_minY <= 0.0 && m_maxY >= 0.0 && m_maxY - m_minY > 0.0) {
        // Measured from the top, where the value is the maximum: for -1 to 3, zero lies three
        // quarters of the way down.
        const double y = inner.top() + m_maxY / (m_maxY - m_minY) * inner.height();
        painter.drawLine(QPointF(inner.left() + 2.0, y), QPointF(inner.right() - 2.0, y));
    }

    const QPointF dot = valueToDotCenter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? m_dotColor : palette().color(QPalette::Mid));
    painter.drawEllipse(dot, 4.0, 4.0);
    if (m_dragging) {
        QColor ring = m_dotColor;
        ring.setAlpha(90);
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot, 8.0, 8.0);
    }
}
