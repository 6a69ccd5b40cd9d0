/*
 * Shows a row of items that is dragged or clicked sideways until the wanted one sits under a fixed
 * centre mark. The state is a pair: m_currentIndex is the chosen item, and m_scrollOffset is the
 * distance in pixels from item 0 to the centre mark. At rest the offset equals the index times
 * itemPitch; during a drag the offset leads and the index follows the nearest item. Mouse input
 * ends in snapToNearest, which brings the two together again. Changes made by the mouse emit
 * signals, while setItems and setCurrentIndex stay silent.
 */
#include "widgets/value_wheel_widget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ValueWheelWidget::ValueWheelWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
    setMinimumHeight(44);
}

int ValueWheelWidget::clampIndex(int index) const
{
    if (m_items.isEmpty())
        return 0;
    return std::clamp(index, 0, static_cast<int>(m_items.size()) - 1);
}

void ValueWheelWidget::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    update();
    updateGeometry();
}

// The list is stored first because both clampIndex and the pitch read it. An index beyond the new
// end moves to the last item: index 4 with three new items becomes 2. The offset is recomputed
// even for an unchanged index, since other texts can change the pitch.
void ValueWheelWidget::setItems(const QStringList& items)
{
    m_items = items;
    m_currentIndex = clampIndex(m_currentIndex);
    m_scrollOffset = m_items.isEmpty() ? 0.0 : offsetForIndex(m_currentIndex);
    update();
    updateGeometry();
}

void ValueWheelWidget::setCurrentIndex(int index)
{
    m_currentIndex = clampIndex(index);
    m_scrollOffset = m_items.isEmpty() ? 0.0 : offsetForIndex(m_currentIndex);
    update();
}

// Expects an index already within the list. It is stored before the signals go out, so a slot that
// calls currentText gets the new item.
void ValueWheelWidget::setIndexAndNotify(int index)
{
    m_currentIndex = index;
    emit valueChanged(index);
    emit currentIndexChanged(index);
}

void ValueWheelWidget::applyIndex(int index, bool notify)
{
    const int clamped = clampIndex(index);
    if (clamped == m_currentIndex)
        return;
    if (notify)
        setIndexAndNotify(clamped);
    else
        m_currentIndex = clamped;
}

QString ValueWheelWidget::currentText() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_items.size())
        return QString();
    return m_items.at(m_currentIndex);
}

double ValueWheelWidget::offsetForIndex(int index) const
{
    return index * itemPitch();
}

// Rounds to the nearest item: with a pitch of 40, an offset of 59 gives index 1 and 61 gives 2.
// Offsets past either end give the first or last item.
int ValueWheelWidget::indexForOffset(double offset) const
{
    const double pitch = itemPitch();
    if (m_items.isEmpty() || pitch <= 0.0)
        return 0;
    return clampIndex(static_cast<int>(std::round(offset / pitch)));
}

// The width depends only on the font and the translations, not on the widget's own title, so
// wheels with the same font start their tracks at the same x. The 10 px added at the end are the
// gap that paintEvent takes off again when it draws the title.
int ValueWheelWidget::sharedTitleColumnWidth(const QFont& font)
{
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    // A font set in pixels reports a point size of -1, which becomes 9 here. paintEvent applies
    // the same minimum to the title, so the measured and drawn sizes agree.
    bold.setPointSizeF(std::max(9.0, font.pointSizeF()));
    const QFontMetrics metrics(bold);
    // The camera page sets these titles in its own translation context; measuring them as the
    // user reads them keeps a longer translated title from being cut.
    int widest = 0;
    for (const char* text : {"SHUTTER SPEED", "WHITE BALANCE", "PICTURE STYLE", "IMAGE QUALITY",
                             "LIVE OFFSET", "APERTURE", "EXPOSURE", "ISO"}) {
        for (const QString& shown :
             {QString::fromLatin1(text), QCoreApplication::translate("StopMotionController", text)})
            widest = std::max(widest, metrics.horizontalAdvance(QStringLiteral("[%1]").arg(shown)));
    }
    return widest + 10;
}

int ValueWheelWidget::titleColumnWidth() const
{
    return sharedTitleColumnWidth(font());
}

QSize ValueWheelWidget::sizeHint() const
{
    return QSize(titleColumnWidth() + 260, 44);
}

QSize ValueWheelWidget::minimumSizeHint() const
{
    return QSize(titleColumnWidth() + 120, 44);
}

// Without a title the track takes the whole width. At a height of 44 its top is at 11, which
// leaves room for the centre mark that reaches 7 px above it. Drawing and hit testing both use
// this rectangle.
QRectF ValueWheelWidget::trackRect() const
{
    const double t = m_title.isEmpty() ? 0.0 : titleColumnWidth();
    return QRectF(t, (height() - 26) / 2 + 2, std::max(40.0, width() - t - 2.0), 26.0);
}

// One pitch serves all items, which lets offset and index convert by a plain multiplication or
// division. The widest text sets it: 50 px gives 62, while anything up to 26 px gives the minimum
// of 38.
double ValueWheelWidget::itemPitch() const
{
    if (m_items.isEmpty())
        return 38.0;
    QFont bold(font());
    bold.setWeight(QFont::Bold);
    const QFontMetricsF metrics(bold);
    double widest = 0.0;
    for (const QString& item : m_items)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    return std::max(38.0, widest + 12.0);
}

// With a pitch of 40 and five items the offset is held to 0 to 160, or to -14 to 174 during a
// drag. The index changes as soon as another item is nearest, so listeners hear of each such
// change before the button is released.
void ValueWheelWidget::setScrollOffset(double offset, bool notify)
{
    if (m_items.isEmpty()) {
        m_scrollOffset = 0.0;
        return;
    }
    const double pitch = itemPitch();
    const double last = pitch * (m_items.size() - 1);
    // While dragging the row may run a little past either end, and springs back on release.
    const double overscroll = m_dragging ? 0.35 * pitch : 0.0;
    m_scrollOffset = std::clamp(offset, -overscroll, last + overscroll);
    const int nearest = indexForOffset(m_scrollOffset);
    if (notify && nearest != m_currentIndex)
        setIndexAndNotify(nearest);
    update();
}

void ValueWheelWidget::snapToNearest()
{
    if (m_items.isEmpty()) {
        m_scrollOffset = 0.0;
        update();
        return;
    }
    const int nearest = indexForOffset(m_scrollOffset);
    if (nearest != m_currentIndex)
        setIndexAndNotify(nearest);
    // Read from m_currentIndex and not from nearest, because a slot may have chosen another item
    // during the signals.
    m_scrollOffset = offsetForIndex(m_currentIndex);
    update();
}

void ValueWheelWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled() || m_items.isEmpty() ||
        !trackRect().contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_moved = false;
    m_pressPosition = event->position().toPoint();
    // Moves are measured from this starting offset, not from the last event, so after running
    // against an end the row returns to its place when the pointer does.
    m_pressOffset = m_scrollOffset;
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ValueWheelWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int dx = event->position().toPoint().x() - m_pressPosition.x();
    // Less than 3 px still counts as a click. Once m_moved is set it stays set, so a drag that
    // comes back to its start is not taken for a click.
    if (!m_moved && std::abs(dx) < 3) {
        event->accept();
        return;
    }
    m_moved = true;
    // The row follows the pointer: moving right lowers the offset and brings earlier items to the
    // centre.
    setScrollOffset(m_pressOffset - dx, true);
    event->accept();
}

void ValueWheelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    const QRectF track = trackRect();
    // A click selects the item under the pointer. With a pitch of 40 and an offset of 80, a click
    // 45 px right of the centre lies at 125, which rounds to index 3.
    if (!m_moved && track.contains(event->position()) && !m_items.isEmpty()) {
        const double pitch = itemPitch();
        const double cx = track.left() + track.width() / 2.0;
        const int index = clampIndex(static_cast<int>(
            std::round((m_scrollOffset + std::round(event->position().x()) - cx) / pitch)));
        if (index != m_currentIndex) {
            setIndexAndNotify(index);
            // snapToNearest derives the index from the offset, so without this line it would go
            // back to the item selected before the click.
            m_scrollOffset = offsetForIndex(index);
        }
    }
    snapToNearest();
    event->accept();
}

void ValueWheelWidget::leaveEvent(QEvent* event)
{
    if (!m_dragging)
        setCursor(Qt::OpenHandCursor);
    QWidget::leaveEvent(event);
}

void ValueWheelWidget::changeEvent(QEvent* event)
{
    // A disabled widget gets no release: a drag it was in ends here, on the nearest item.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        snapToNearest();
    }
    QWidget::changeEvent(event);
}

void ValueWheelWidget::wheelEvent(QWheelEvent* event)
{
    // Ignoring the event passes it on to the parent, so scrolling a page with the pointer over the
    // wheel does not change the value.
    event->ignore();
}

void ValueWheelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();

    if (!m_title.isEmpty()) {
        QFont titleFont(font());
        titleFont.setWeight(QFont::Bold);
        titleFont.setPointSizeF(std::max(9.0, font().pointSizeF()));
        painter.setFont(titleFont);
        painter.setPen(enabled ? QColor(200, 200, 200) : QColor(133, 133, 133));
        painter.drawText(QRectF(0, 0, titleColumnWidth() - 10, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("[%1]").arg(m_title));
    }

    const QRectF track = trackRect();
    painter.setPen(QPen(enabled ? QColor(55, 55, 55) : QColor(40, 40, 40), 1.0));
    painter.setBrush(enabled ? QColor(28, 28, 28) : QColor(22, 22, 22));
    painter.drawRoundedRect(track, 7.0, 7.0);

    const double cx = track.left() + track.width() / 2.0;
    const double top = track.top();
    // The mark lies mostly above the track, so it is drawn before the clip to the track is set.
    QPainterPath indicator;
    indicator.moveTo(cx, top + 1.0);
    indicator.lineTo(cx - 4.55, top - 7.0);
    indicator.lineTo(cx + 4.55, top - 7.0);
    indicator.closeSubpath();
    painter.fillPath(indicator, enabled ? QColor(232, 160, 32) : QColor(70, 70, 70));

    QPainterPath clip;
    clip.addRoundedRect(track, 7.0, 7.0);
    painter.setClipPath(clip);

    if (m_items.isEmpty()) {
        painter.setPen(enabled ? QColor(180, 180, 180) : QColor(80, 80, 80));
        painter.drawText(track, Qt::AlignCenter, tr("—"));
        return;
    }

    QFont itemFont(font());
    itemFont.setWeight(QFont::Bold);
    itemFont.setPointSizeF(std::max(10.0, font().pointSizeF()));
    painter.setFont(itemFont);
    const QFontMetricsF metrics(itemFont);
    const double pitch = itemPitch();
    const int count = static_cast<int>(m_items.size());
    // Limits drawing to items near the track, with a generous margin. For an offset of 400, a
    // track of 200 and a pitch of 40 this gives items 4 to 16, while only those around 8 to 12 are
    // in view.
    const int first =
        std::max(0, static_cast<int>(std::floor((m_scrollOffset - track.width()) / pitch)) - 1);
    const int last = std::min(
        count - 1, static_cast<int>(std::ceil((m_scrollOffset + track.width()) / pitch)) + 1);
    const double midY = track.center().y();
    for (int i = first; i <= last; ++i) {
        // The item's centre in widget coordinates; it equals cx when the offset is exactly the
        // item's own.
        const double xi = i * pitch - m_scrollOffset + cx;
        const double advance = metrics.horizontalAdvance(m_items.at(i));
        if (i == m_currentIndex) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(enabled ? QColor(42, 28, 14, 230) : QColor(40, 40, 40, 200));
            painter.drawRoundedRect(
                QRectF(xi - (advance + 12.0) / 2.0, midY - 9.0, advance + 12.0, 18.0), 8.0, 8.0);
            painter.setPen(enabled ? QColor(232, 160, 32) : QColor(90, 90, 90));
        } else {
            painter.setPen(enabled ? QColor(180, 180, 180) : QColor(80, 80, 80));
        }
        painter.drawText(QRectF(xi - pitch / 2.0, track.top(), pitch, track.height()),
                         Qt::AlignCenter, m_items.at(i));
        if (i < count - 1) {
            const double nextAdvance = metrics.horizontalAdvance(m_items.at(i + 1));
            // The dot is centred in the gap between the two texts, not between the item centres.
            // With xi 100, a pitch of 60 and texts 20 and 40 wide, the gap runs from 110 to 140
            // and the dot is at 125.
            const double dotX = ((xi + advance / 2.0) + (xi + pitch - nextAdvance / 2.0)) / 2.0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(70, 70, 70));
            painter.drawEllipse(QPointF(dotX, midY), 1.5, 1.5);
        }
    }
}
