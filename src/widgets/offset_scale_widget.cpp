/*
 * Draws a ruler of evenly spaced stops and lets the user pick one by clicking or dragging. The
 * state is a list of texts and one selected position in it; integer mode generates the texts
 * itself and keeps the range's minimum, so that position plus minimum gives the number. Mouse
 * events turn x into the nearest stop and pass through applyIndex, the one place that emits
 * signals, while the setters change the selection silently. Painting and hit testing share the
 * same geometry methods, so a click lands on the stop drawn under it.
 */
#include "widgets/offset_scale_widget.h"

#include "widgets/value_wheel_widget.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

OffsetScaleWidget::OffsetScaleWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(36);
    setMinimumWidth(200);
}

void OffsetScaleWidget::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    update();
    // The size hints include the title column only when there is a title, so the layout has to ask
    // again.
    updateGeometry();
}

// Keeps the selected position, not its text: position 4 of an old list becomes 2 in a list of
// three. Leaving integer mode makes integerValue return 0 from here on.
void OffsetScaleWidget::setItems(const QStringList& items)
{
    m_items = items;
    m_integerMode = false;
    m_currentIndex = m_items.isEmpty() ? 0 : std::clamp(m_currentIndex, 0, int(m_items.size()) - 1);
    update();
    updateGeometry();
}

void OffsetScaleWidget::setCurrentIndex(int index)
{
    m_currentIndex = m_items.isEmpty() ? 0 : std::clamp(index, 0, int(m_items.size()) - 1);
    update();
}

// Stores the index as given, so callers pass one that is in range. The new index is in place
// before the signals go out, so a receiver can read currentText or integerValue. Both signals
// carry the position, also in integer mode, where it differs from the number shown.
void OffsetScaleWidget::applyIndex(int index, bool notify)
{
    // A drag that stays within one stop ends here, so receivers hear only real changes.
    if (index == m_currentIndex) {
        update();
        return;
    }
    m_currentIndex = index;
    update();
    if (notify) {
        emit valueChanged(index);
        emit currentIndexChanged(index);
    }
}

// The bounds check also covers the empty list, where the index rests at 0.
QString OffsetScaleWidget::currentText() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_items.size())
        return QString();
    return m_items.at(m_currentIndex);
}

void OffsetScaleWidget::setIntegerRange(int a, int b)
{
    // Read before the mode and minimum are overwritten, since the old number depends on both.
    const int oldValue = m_integerMode ? m_currentIndex + m_integerMinimum : 0;
    m_integerMode = true;
    const int minimum = std::min(a, b);
    const int maximum = std::max(a, b);
    m_integerMinimum = minimum;
    m_items.clear();
    for (int v = minimum; v <= maximum; ++v)
        m_items.append(v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v));
    // The old number survives if it fits, else 0, else the minimum. From -3..3 at +2 (index 5), a
    // change to 0..5 keeps +2 at index 2; from -2, a change to 1..5 selects +1 at index 0.
    int value = minimum;
    if (oldValue >= minimum && oldValue <= maximum)
        value = oldValue;
    else if (minimum <= 0 && 0 <= maximum)
        value = 0;
    m_currentIndex = value - minimum;
    // Every generated label is a whole number, so that mode would make all stops major. The switch
    // to regular steps stays in force if setItems is called later.
    if (m_majorMode == MajorWholeNumbers) {
        m_majorMode = MajorEveryStep;
        if (m_majorStep <= 0)
            m_majorStep = 3;
    }
    update();
    updateGeometry();
}

int OffsetScaleWidget::integerValue() const
{
    if (!m_integerMode || m_items.isEmpty())
        return 0;
    return m_currentIndex + m_integerMinimum;
}

// Out-of-range numbers go to the nearest end: in -3..3, 9 gives position 12, clamped to 6, which
// is +3. Outside integer mode the call does nothing.
void OffsetScaleWidget::setIntegerValue(int value)
{
    if (!m_integerMode)
        return;
    m_currentIndex =
        m_items.isEmpty() ? 0 : std::clamp(value - m_integerMinimum, 0, int(m_items.size()) - 1);
    update();
}

void OffsetScaleWidget::setEndCaptions(const QString& left, const QString& right)
{
    m_leftCaption = left;
    m_rightCaption = right;
    update();
}

void OffsetScaleWidget::setMajorLabelMode(MajorLabelMode mode, int step)
{
    m_majorMode = mode;
    // isMajorIndex takes the remainder by this step, so it must not be 0.
    m_majorStep = std::max(1, step);
    update();
}

// The width comes from the value wheel's shared calculation, so titles of both widgets can use the
// same column.
int OffsetScaleWidget::titleColumnWidth() const
{
    return ValueWheelWidget::sharedTitleColumnWidth(font());
}

QSize OffsetScaleWidget::sizeHint() const
{
    return QSize((m_title.isEmpty() ? 0 : titleColumnWidth()) + 280, 38);
}

QSize OffsetScaleWidget::minimumSizeHint() const
{
    return QSize((m_title.isEmpty() ? 0 : titleColumnWidth()) + 200, 36);
}

double OffsetScaleWidget::titleWidth() const
{
    return m_title.isEmpty() ? 0.0 : titleColumnWidth();
}

double OffsetScaleWidget::scaleWidth() const
{
    // The floor of 40 leaves at least 24 pixels of content after the margins, so indexForX never
    // divides by zero in a narrow widget.
    return std::max(40.0, width() - titleWidth());
}

QRectF OffsetScaleWidget::scaleRect() const
{
    return QRectF(titleWidth(), 0.0, scaleWidth(), height());
}

QRectF OffsetScaleWidget::contentRect() const
{
    return QRectF(titleWidth() + 8.0, 2.0, scaleWidth() - 16.0, height() - 4.0);
}

QRectF OffsetScaleWidget::trackRect() const
{
    return QRectF(titleWidth() + 8.0, 9.0, scaleWidth() - 16.0, 10.0);
}

double OffsetScaleWidget::xForIndex(int index) const
{
    const QRectF content = contentRect();
    const double left = content.left();
    const double span = content.width();
    const int n = static_cast<int>(m_items.size());
    // A single stop sits in the middle; the formula below would divide by zero for it.
    if (n < 2)
        return left + span / 2.0;
    return left + double(index) / (n - 1) * span;
}

// Inverse of xForIndex, rounded to the nearest stop. With 5 stops, no title and a width of 240,
// stops lie 56 pixels apart from x = 8, so x = 150 gives 2.54 and selects index 3. Positions
// beyond the ends give the end stops, which lets a drag leave the widget.
int OffsetScaleWidget::indexForX(double x) const
{
    const int n = static_cast<int>(m_items.size());
    if (n < 2)
        return 0;
    const QRectF content = contentRect();
    const int index =
        static_cast<int>(std::round((x - content.left()) / content.width() * (n - 1)));
    return std::clamp(index, 0, n - 1);
}

bool OffsetScaleWidget::isMajorIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        return false;
    switch (m_majorMode) {
    case MajorEveryStep:
        // Counts positions, not numbers: with step 3, -3..3 marks -3, 0 and +3, but -4..4 marks
        // -4, -1 and +2.
        return index % m_majorStep == 0;
    case MajorNone:
        return false;
    case MajorWholeNumbers:
    default: {
        // Matches "0", "+3" and "-2", but not "1.5".
        static const QRegularExpression wholeNumber(QStringLiteral("^[+\\-]?\\d+$"));
        return wholeNumber.match(m_items.at(index).trimmed()).hasMatch();
    }
    }
}

void OffsetScaleWidget::selectAt(double x)
{
    applyIndex(indexForX(std::round(x)), true);
}

void OffsetScaleWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled() || m_items.isEmpty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    selectAt(event->position().x());
    event->accept();
}

void OffsetScaleWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || m_items.isEmpty()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    selectAt(event->position().x());
    event->accept();
}

void OffsetScaleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
}

void OffsetScaleWidget::wheelEvent(QWheelEvent* event)
{
    // Left to the parent, so turning the wheel over the ruler scrolls the surroundings instead of
    // changing the selection.
    event->ignore();
}

void OffsetScaleWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::changeEvent(event);
}

void OffsetScaleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const double t = titleWidth();
    const double s = scaleWidth();

    if (!m_title.isEmpty()) {
        QFont titleFont(font());
        titleFont.setWeight(QFont::Bold);
        // A font set in pixels reports a point size of -1; the minimum covers that too.
        titleFont.setPointSizeF(std::max(9.0, font().pointSizeF()));
        painter.setFont(titleFont);
        painter.setPen(enabled ? QColor(200, 200, 200) : QColor(90, 90, 90));
        painter.drawText(QRectF(0, 0, titleColumnWidth() - 10, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("[%1]").arg(m_title));
    }

    painter.setPen(QPen(enabled ? QColor(55, 55, 55) : QColor(40, 40, 40), 1.0));
    painter.setBrush(enabled ? QColor(28, 28, 28) : QColor(22, 22, 22));
    // The half-pixel inset centres the one-pixel outline on whole pixels.
    painter.drawRoundedRect(QRectF(t + 0.5, 0.5, s - 1.0, height() - 1.0), 6.0, 6.0);

    if (m_items.isEmpty()) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(scaleRect(), Qt::AlignCenter, tr("Disabled"));
        return;
    }

    const QColor accent = enabled ? QColor(232, 160, 32) : QColor(70, 70, 70);
    const QColor inactiveTick = enabled ? QColor(90, 90, 90) : QColor(50, 50, 50);
    const QColor label = enabled ? QColor(170, 170, 170) : QColor(80, 80, 80);
    const int n = static_cast<int>(m_items.size());

    for (int i = 0; i < n; ++i) {
        const bool major = isMajorIndex(i);
        const double length = major ? 8.5 : 4.5;
        // Centres long and short ticks on the same height, y = 15.
        const double top = 10.0 + (10.0 - length) / 2.0;
        QPen pen(enabled && i <= m_currentIndex ? accent : inactiveTick, major ? 1.6 : 1.2);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double x = xForIndex(i);
        painter.drawLine(QPointF(x, top), QPointF(x, top + length));
    }

    const double px = xForIndex(m_currentIndex);
    QPen pointerPen(accent, 1.4);
    pointerPen.setCapStyle(Qt::SquareCap);
    painter.setPen(pointerPen);
    painter.drawLine(QPointF(px, 9.0), QPointF(px, 19.0));
    QPainterPath head;
    head.moveTo(px, 8.0);
    head.lineTo(px - 4.0, 2.0);
    head.lineTo(px + 4.0, 2.0);
    head.closeSubpath();
    painter.fillPath(head, accent);

    QFont textFont(font());
    textFont.setPixelSize(10);
    textFont.setWeight(QFont::Normal);
    painter.setFont(textFont);
    const QFontMetricsF metrics(textFont);
    // Each caption box is 52 pixels wide, plus a gap of 2. Without captions the 4 pixels still
    // leave out the labels of the two end stops.
    const double reserve = (m_leftCaption.isEmpty() && m_rightCaption.isEmpty()) ? 4.0 : 54.0;
    const double left = t + 8.0;
    const double span = s - 16.0;
    painter.setPen(label);
    painter.drawText(QRectF(left, 20.0, 52.0, 12.0), Qt::AlignLeft | Qt::AlignVCenter,
                     m_leftCaption);
    painter.drawText(QRectF(left + span - 52.0, 20.0, 52.0, 12.0),
                     Qt::AlignRight | Qt::AlignVCenter, m_rightCaption);

    for (int i = 0; i < n; ++i) {
        const double x = xForIndex(i);
        QString text;
        // The selected stop is labelled even inside the caption space, and whether or not it is
        // major.
        if (i == m_currentIndex) {
            text = QStringLiteral("( %1 )").arg(m_items.at(i));
            painter.setPen(enabled ? accent : label);
        } else if (isMajorIndex(i) && x >= left + reserve && x <= left + span - reserve) {
            text = m_items.at(i);
            painter.setPen(label);
        } else {
            continue;
        }
        const double w = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(x - w / 2.0, 20.0, w, 12.0), Qt::AlignCenter, text);
    }
}
