#include "widgets/numeric_line_edit.h"
#include "widgets/user_number.h"

#include <QCursor>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QLocale fieldLocale()
{
    return userNumberLocale();
}

// Truncated toward zero, kept inside int so that the conversion is defined.
int truncatedBound(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace

NumericLineEdit::NumericLineEdit(QWidget* parent) : QLineEdit(parent)
{
    m_decimalValidator = new QDoubleValidator(-360.0, 360.0, 2, this);
    m_decimalValidator->setNotation(QDoubleValidator::StandardNotation);
    m_decimalValidator->setLocale(QLocale::system());
    m_integerValidator = new QIntValidator(0, 100, this);
    m_integerValidator->setLocale(QLocale::system());
    setValidator(m_decimalValidator);
    setValue(0.0);
}

void NumericLineEdit::setValue(double value)
{
    if (std::isnan(value))
        return;
    value = std::clamp(value, m_decimalValidator->bottom(), m_decimalValidator->top());
    const QString formatted = textForValue(value, m_integerMode, m_decimals);
    if (formatted != text())
        setText(formatted);
    // A value the program shows while the user is neither typing nor scrubbing is no edit of
    // theirs: the next focus-out must not commit it.
    if (!m_editing && !m_buttonHeld)
        m_startValue = getValue();
}

QString NumericLineEdit::textForValue(double value, bool integerMode, int decimals)
{
    const QLocale locale = fieldLocale();
    return integerMode ? locale.toString(static_cast<qlonglong>(std::round(value)))
                       : locale.toString(value, 'f', decimals);
}

double NumericLineEdit::getValue() const
{
    return valueOfText(text(), m_integerMode);
}

double NumericLineEdit::valueOfText(const QString& current, bool integerMode)
{
    const QLocale locale = QLocale::system();
    bool ok = false;
    if (integerMode) {
        const int value = locale.toInt(current, &ok);
        if (ok)
            return value;
        const int plain = current.toInt(&ok);
        return ok ? plain : 0.0;
    }
    const double value = locale.toDouble(current, &ok);
    if (ok)
        return value;
    const double plain = current.toDouble(&ok);
    return ok ? plain : 0.0;
}

void NumericLineEdit::setRange(double minimum, double maximum)
{
    m_decimalValidator->setRange(minimum, maximum, m_decimals);
    m_integerValidator->setRange(truncatedBound(minimum), truncatedBound(maximum));
}

void NumericLineEdit::getRange(double& minimum, double& maximum) const
{
    minimum = m_decimalValidator->bottom();
    maximum = m_decimalValidator->top();
}

void NumericLineEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    m_decimalValidator->setDecimals(decimals);
}

void NumericLineEdit::setToInt()
{
    setValidator(m_integerValidator);
    m_integerMode = true;
}

void NumericLineEdit::setToDouble()
{
    setValidator(m_decimalValidator);
    m_integerMode = false;
}

void NumericLineEdit::setWidth(int width)
{
    setFixedWidth(width);
}

void NumericLineEdit::cancel()
{
    if (!hasFocus())
        return;
    m_scrubbed = false;
    m_buttonHeld = false;
    m_editing = false;
    setValue(m_startValue);
    clearFocus();
}

void NumericLineEdit::markShownValueCommitted()
{
    m_startValue = getValue();
}

void NumericLineEdit::mousePressEvent(QMouseEvent* event)
{
    m_startValue = getValue();
    m_lastPointerX = qRound(event->position().x());
    m_buttonHeld = true;
    m_pressGlobalX = qRound(event->globalPosition().x());
    m_pressGlobalY = qRound(event->globalPosition().y());
    QLineEdit::mousePressEvent(event);
    // A click followed by typing replaces the value.
    if (!m_editing)
        selectAll();
}

void NumericLineEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editing) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int pointerX = qRound(event->position().x());
    if (!m_scrubbed && (event->buttons() != Qt::LeftButton || pointerX == m_lastPointerX)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }

    // Two pixels per step; the pointer is put back after each step, so every move measures
    // the distance from the press and scrubbing never runs out of screen.
    const int steps = (qRound(event->globalPosition().x()) - m_pressGlobalX) / 2;
    setCursor(Qt::BlankCursor);
    double value = getValue() + steps * scrubStep;
    if (wrapsAngle) {
        if (value < -360.0)
            value += 360.0;
        if (value > 360.0)
            value -= 360.0;
    }
    setValue(value);
    m_lastPointerX = pointerX;
    m_scrubbed = true;
    emit valueChanged(getValue(), true);

    const bool blocked = blockSignals(true);
    QCursor::setPos(m_pressGlobalX, m_pressGlobalY);
    blockSignals(blocked);
}

void NumericLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_scrubbed) {
        if (event->buttons() == Qt::NoButton) {
            m_scrubbed = false;
            // The steps went out as dragging: the release closes the gesture with exactly one
            // change, also when the pointer came back to where it started, so that a receiver
            // holding an undo record open for the drag gets to close it. Leaving the field then
            // has nothing more to commit.
            m_startValue = getValue();
            emit valueChanged(m_startValue, false);
            clearFocus();
        } else {
            QLineEdit::mouseReleaseEvent(event);
        }
    } else {
        m_editing = true;
        QLineEdit::mouseReleaseEvent(event);
    }
    setCursor(Qt::ArrowCursor);
    m_buttonHeld = false;
}

void NumericLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && tabMovesFocus) {
        m_editing = false;
        setCursor(Qt::ArrowCursor);
        focusNextPrevChild(key == Qt::Key_Tab);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        clearFocus(); // commits
        event->accept();
        return;
    }
    m_editing = true;
    setCursor(Qt::ArrowCursor);
    QLineEdit::keyPressEvent(event);
}

void NumericLineEdit::focusInEvent(QFocusEvent* event)
{
    // A field reached by Tab and left again was not edited: without this it would compare with
    // the value of some earlier press and commit a value nobody changed.
    m_startValue = getValue();
    QLineEdit::focusInEvent(event);
}

void NumericLineEdit::focusOutEvent(QFocusEvent* event)
{
    const double value = getValue();
    if (value == m_startValue) {
        m_editing = false;
        QLineEdit::focusOutEvent(event);
        return;
    }
    double minimum = 0.0;
    double maximum = 0.0;
    getRange(minimum, maximum);
    if (value < minimum - 0.001 || value > maximum + 0.001) {
        setValue(value);
        emit editingFinished();
    }
    emit valueChanged(getValue(), false);
    QLineEdit::focusOutEvent(event);
    m_editing = false;
}

void NumericLineEdit::enterEvent(QEnterEvent* event)
{
    setCursor(Qt::SizeHorCursor);
    QLineEdit::enterEvent(event);
}

void NumericLineEdit::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLineEdit::leaveEvent(event);
}
