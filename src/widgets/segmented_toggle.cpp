/*
 * Shows two to six segments of which one is current, and lets mouse and keys move the choice.
 * Changes by index meet in storeIndex(), which repaints and emits currentIndexChanged. With
 * exactly two segments the button's checked state mirrors the index, checked meaning the second
 * one, and checkStateSet() carries changes the other way; m_syncingCheckState keeps the two paths
 * apart. Painting and hit testing both take their widths from segmentWidths(), so a click lands on
 * the segment that is drawn there.
 */
#include "widgets/segmented_toggle.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

constexpr int kMinimumSegmentWidth = 28;
constexpr int kMinimumHeight = 22;
constexpr int kIconTextGap = 4;

} // namespace

SegmentedToggle::SegmentedToggle(QWidget* parent) : QAbstractButton(parent)
{
    m_segments.resize(2);
    // Checkable for the sake of the two-segment case, where setChecked() and toggle() also move
    // the choice.
    setCheckable(true);
    setChecked(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(tr("Mutually exclusive segmented control."));
}

void SegmentedToggle::setSegmentCount(int count)
{
    // The count is held between 2 and 6, so a request for 1 gives 2 and one for 9 gives 6.
    count = std::clamp(count, 2, 6);
    if (count == segmentCount())
        return;
    m_segments.resize(count);
    // Shrinking may cut off the current segment: going from 5 to 3 moves index 4 to 2.
    m_currentIndex = std::clamp(m_currentIndex, 0, count - 1);
    if (count == 2) {
        // setChecked() calls checkStateSet(). The flag tells that method that the index is already
        // right.
        m_syncingCheckState = true;
        setChecked(m_currentIndex == 1);
        m_syncingCheckState = false;
    }
    updateGeometry();
    update();
}

void SegmentedToggle::setSegmentText(int index, const QString& text)
{
    if (index < 0 || index >= segmentCount() || m_segments[index].text == text)
        return;
    m_segments[index].text = text;
    updateGeometry();
    update();
}

void SegmentedToggle::setSegmentIcon(int index, const QIcon& icon)
{
    if (index < 0 || index >= segmentCount())
        return;
    // QIcon has no equality test, so unlike the text setter this one updates on each call.
    m_segments[index].icon = icon;
    updateGeometry();
    update();
}

QString SegmentedToggle::segmentText(int index) const
{
    return index >= 0 && index < segmentCount() ? m_segments[index].text : QString();
}

QIcon SegmentedToggle::segmentIcon(int index) const
{
    return index >= 0 && index < segmentCount() ? m_segments[index].icon : QIcon();
}

// An index out of range goes to the nearest end: with three segments, -3 selects 0 and 9 selects
// 2.
void SegmentedToggle::setCurrentIndex(int index)
{
    if (m_segments.isEmpty())
        return;
    storeIndex(std::clamp(index, 0, segmentCount() - 1), true);
}

// Takes the index as it is, without the clamp of setCurrentIndex(), so the caller must pass one in
// range. With `notify` false the choice changes without currentIndexChanged.
void SegmentedToggle::applyCurrentIndex(int index, bool notify)
{
    if (m_segments.isEmpty())
        return;
    storeIndex(index, notify);
}

// Setting the index that is already current does nothing and emits nothing, which also ends any
// loop between a slot and this setter.
void SegmentedToggle::storeIndex(int index, bool notify)
{
    if (index == m_currentIndex)
        return;
    // Stored before setChecked(), so a slot on the button's toggled signal already reads the new
    // index.
    m_currentIndex = index;
    if (segmentCount() == 2) {
        m_syncingCheckState = true;
        setChecked(index == 1);
        m_syncingCheckState = false;
    }
    update();
    // Emitted last, when index and checked state agree.
    if (notify)
        emit currentIndexChanged(m_currentIndex);
}

// QAbstractButton calls this when the checked state is set, by setChecked() or toggle() for
// example. It turns the state into an index for two segments; with more, the checked state says
// nothing about the choice.
void SegmentedToggle::checkStateSet()
{
    if (m_syncingCheckState || segmentCount() != 2)
        return;
    const int checkedIndex = isChecked() ? 1 : 0;
    if (m_currentIndex == checkedIndex)
        return;
    m_currentIndex = checkedIndex;
    update();
    emit currentIndexChanged(m_currentIndex);
}

void SegmentedToggle::setIconSize(const QSize& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    updateGeometry();
    update();
}

void SegmentedToggle::setCornerRadius(int radius)
{
    radius = std::max(radius, 0);
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    // The radius affects the drawing alone, so the layout need not be told.
    update();
}

void SegmentedToggle::setEqualSegmentWidths(bool equal)
{
    if (equal == m_equalSegmentWidths)
        return;
    m_equalSegmentWidths = equal;
    updateGeometry();
    update();
}

void SegmentedToggle::setHorizontalPadding(int padding)
{
    padding = std::max(padding, 0);
    if (padding == m_horizontalPadding)
        return;
    m_horizontalPadding = padding;
    updateGeometry();
    update();
}

void SegmentedToggle::setVerticalPadding(int padding)
{
    // All negative values become -1, which leaves the choice of padding to sizeHint().
    padding = padding < 0 ? -1 : padding;
    if (padding == m_verticalPadding)
        return;
    m_verticalPadding = padding;
    updateGeometry();
    update();
}

// Shared by the colour setters, which pass the member to change. An invalid colour is allowed and
// brings back the default chosen while painting.
void SegmentedToggle::setColor(QColor& member, const QColor& color)
{
    if (member == color)
        return;
    member = color;
    update();
}

void SegmentedToggle::setInactiveBackgroundColor(const QColor& color)
{
    setColor(m_inactiveBackgroundColor, color);
}

void SegmentedToggle::setActiveBackgroundColor(const QColor& color)
{
    setColor(m_activeBackgroundColor, color);
}

void SegmentedToggle::setBorderColor(const QColor& color)
{
    setColor(m_borderColor, color);
}

void SegmentedToggle::setDividerColor(const QColor& color)
{
    setColor(m_dividerColor, color);
}

void SegmentedToggle::setInactiveTextColor(const QColor& color)
{
    setColor(m_inactiveTextColor, color);
}

void SegmentedToggle::setActiveTextColor(const QColor& color)
{
    setColor(m_activeTextColor, color);
}

void SegmentedToggle::setFocusBorderColor(const QColor& color)
{
    setColor(m_focusBorderColor, color);
}

// The width a segment would like, before any stretching. With a padding of 8, an icon 16 wide and
// text 40 wide it is 16 + 16 + 4 + 40 = 76; the gap counts only when both are there, and an empty
// segment still gets the minimum.
int SegmentedToggle::segmentWidthFor(const Segment& segment, const QFontMetrics& metrics) const
{
    const bool hasIcon = !segment.icon.isNull();
    const bool hasText = !segment.text.isEmpty();
    int width = 2 * m_horizontalPadding;
    if (hasIcon)
        width += m_iconSize.width();
    if (hasIcon && hasText)
        width += kIconTextGap;
    if (hasText)
        width += metrics.horizontalAdvance(segment.text);
    return std::max(width, kMinimumSegmentWidth);
}

// Divides the total among the segments, evenly or in proportion to their natural widths. Natural
// widths of 30 and 60 in a total of 180 become 60 and 120, so the segments fill the frame whether
// it is wider or narrower than they would like.
QList<double> SegmentedToggle::segmentWidths(double totalWidth) const
{
    QList<double> widths;
    const int count = segmentCount();
    if (count == 0)
        return widths;
    double naturalSum = 0.0;
    if (!m_equalSegmentWidths) {
        const QFontMetrics metrics = fontMetrics();
        for (const Segment& segment : m_segments) {
            widths << segmentWidthFor(segment, metrics);
            naturalSum += widths.back();
        }
    }
    // Also keeps the division below from meeting a zero sum.
    if (m_equalSegmentWidths || naturalSum <= 0.0)
        return QList<double>(count, totalWidth / count);
    for (double& width : widths)
        width *= totalWidth / naturalSum;
    return widths;
}

QRectF SegmentedToggle::frameRect() const
{
    // Half a pixel in, so that 1-pixel lines fall on pixel centres.
    return QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

QRectF SegmentedToggle::segmentRect(int index, const QRectF& frame) const
{
    if (index < 0 || index >= segmentCount())
        return QRectF();
    const QList<double> widths = segmentWidths(frame.width());
    // The left edge is the sum of the widths before this segment.
    double left = frame.left();
    for (int i = 0; i < index; ++i)
        left += widths[i];
    return QRectF(left, frame.top(), widths[index], frame.height());
}

int SegmentedToggle::indexAt(const QPoint& point) const
{
    const QRectF frame = frameRect();
    // A point on the half-pixel rim outside the frame keeps the present choice.
    if (!frame.contains(QPointF(point)))
        return m_currentIndex;
    const QList<double> widths = segmentWidths(frame.width());
    double right = frame.left();
    for (int i = 0; i < widths.size(); ++i) {
        right += widths[i];
        // Takes the first segment whose right edge lies beyond the point. With two widths of 50
        // and a frame starting at 0.5, x = 50 is in segment 0 and x = 51 in segment 1.
        if (right > point.x())
            return i;
    }
    // Reached when rounding leaves the summed widths just short of a point at the right edge.
    return segmentCount() - 1;
}

QSize SegmentedToggle::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int sum = 0;
    int widest = 0;
    bool anyIcon = false;
    bool allIconOnly = !m_segments.isEmpty();
    for (const Segment& segment : m_segments) {
        const int width = segmentWidthFor(segment, metrics);
        sum += width;
        widest = std::max(widest, width);
        anyIcon = anyIcon || !segment.icon.isNull();
        allIconOnly = allIconOnly && !segment.icon.isNull() && segment.text.isEmpty();
    }
    // Equal segments must all fit the widest one: natural widths of 40 and 60 ask for 120, not
    // 100.
    const int width = m_equalSegmentWidths ? widest * segmentCount() : sum;
    int height = std::max(metrics.height(), kMinimumHeight);
    if (anyIcon)
        height = std::max(height, m_iconSize.height());
    // Automatic padding is tighter when each segment has an icon and no text. A content height of
    // 22 then gives 26, and otherwise 30.
    const int padding = m_verticalPadding >= 0 ? m_verticalPadding : (allIconOnly ? 2 : 4);
    return QSize(width, height + 2 * padding);
}

QSize SegmentedToggle::minimumSizeHint() const
{
    return QSize(kMinimumSegmentWidth * segmentCount(), kMinimumHeight);
}

void SegmentedToggle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled()) {
        // The choice is made at the release, where the pointer ends up.
        setDown(true);
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void SegmentedToggle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    // Releasing outside the widget drops the press without a change.
    if (rect().contains(position)) {
        // The left button does not reach the base handler, which would toggle a checkable button
        // whichever segment was hit. The index is set before clicked goes out, so its slots read
        // the new choice.
        setCurrentIndex(indexAt(position));
        emit clicked(false);
    }
    setDown(false);
    event->accept();
}

bool SegmentedToggle::event(QEvent* event)
{
    // A focused toggle keeps the keys it moves its choice with, so that a window shortcut on the
    // same key (an arrow nudging the selection, Home going to the first frame) does not take
    // them first. With Control, Alt or Meta held the shortcuts keep their keys.
    if (event->type() == QEvent::ShortcutOverride && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers kShortcutModifiers =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        // Shift is not in the mask, so Shift with an arrow still belongs to the toggle.
        if (!(key->modifiers() & kShortcutModifiers)) {
            switch (key->key()) {
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                // Accepting the override makes Qt send the key on as an ordinary press, which
                // keyPressEvent() then handles.
                event->accept();
                return true;
            default:
                break;
            }
        }
    }
    return QAbstractButton::event(event);
}

void SegmentedToggle::keyPressEvent(QKeyEvent* event)
{
    if (!isEnabled()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    const int last = segmentCount() - 1;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With two segments toggle() flips the checked state and checkStateSet() moves the index.
        // With more, the choice steps on and wraps: of four segments, 3 is followed by 0.
        if (segmentCount() == 2)
            toggle();
        else
            setCurrentIndex(m_currentIndex >= last ? 0 : m_currentIndex + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(last);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Arrows stop at the ends and do not wrap.
        setCurrentIndex(std::max(m_currentIndex - 1, 0));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentIndex(std::min(m_currentIndex + 1, last));
        break;
    default:
        // Returns before the accept below, so that the base class decides what becomes of keys not
        // used here.
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SegmentedToggle::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

// Paints from back to front: background, active segment, border, dividers, focus ring, then icons
// and texts, so that the fills cover none of the lines.
void SegmentedToggle::paintEvent(QPaintEvent*)
{
    const QRectF frame = frameRect();
    if (frame.width() <= 1 || frame.height() <= 1 || m_segments.isEmpty())
        return;

    const QPalette& pal = palette();
    const bool disabled = !isEnabled();
    // Picks the set colour or the fallback, and halves the alpha while the widget is disabled: 255
    // becomes 127. The focus colour is exempt.
    const auto resolve = [disabled](const QColor& member, const QColor& fallback, bool halve) {
        QColor color = member.isValid() ? member : fallback;
        if (halve && disabled)
            color.setAlpha(color.alpha() / 2);
        return color;
    };
    const QColor inactiveBackground =
        resolve(m_inactiveBackgroundColor, pal.color(QPalette::Button), true);
    const QColor activeBackground =
        resolve(m_activeBackgroundColor, pal.color(QPalette::Highlight), true);
    const QColor border = resolve(m_borderColor, pal.color(QPalette::Mid), true);
    const QColor divider = resolve(m_dividerColor, QColor(89, 89, 89), true);
    const QColor focusBorder = resolve(m_focusBorderColor, pal.color(QPalette::Highlight), false);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath capsule;
    capsule.addRoundedRect(frame, m_cornerRadius, m_cornerRadius);
    painter.fillPath(capsule, inactiveBackground);

    const int count = segmentCount();
    const int active = std::clamp(m_currentIndex, 0, count - 1);
    const QList<double> widths = segmentWidths(frame.width());
    QList<QRectF> rects;
    double left = frame.left();
    for (double width : widths) {
        rects << QRectF(left, frame.top(), width, frame.height());
        left += width;
    }

    if (active == 0 || active == count - 1) {
        // An end segment follows the capsule's rounded outer corners.
        painter.save();
        // The whole capsule is filled again but clipped to this segment, so its inner edge stays
        // straight. The clip grows outward to whole pixels.
        painter.setClipRect(rects[active].toAlignedRect());
        painter.fillPath(capsule, activeBackground);
        painter.restore();
    } else {
        painter.fillRect(rects[active], activeBackground);
    }

    painter.setPen(QPen(border, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(capsule);

    painter.setPen(QPen(divider, 1.0));
    // One line fewer than there are segments: three segments have two dividers, each 2 pixels
    // short of the frame at top and bottom.
    for (int i = 0; i + 1 < count; ++i) {
        const double x = rects[i].right();
        painter.drawLine(QPointF(x, frame.top() + 2), QPointF(x, frame.bottom() - 2));
    }

    if (hasFocus()) {
        // The ring lies one pixel inside the border, and its radius is one smaller to keep the
        // curves parallel.
        const QRectF ring(frame.x() + 1, frame.y() + 1, frame.width() - 2, frame.height() - 2);
        const double radius = std::max(m_cornerRadius - 1, 0);
        painter.setPen(QPen(focusBorder, 1.0));
        painter.drawRoundedRect(ring, radius, radius);
    }

    for (int i = 0; i < count; ++i)
        drawSegment(painter, rects[i], m_segments[i].text, m_segments[i].icon, i == active);
}

// Centres icon and text as one block. Around a centre of 50, an icon 16 wide, the gap of 4 and
// text 30 wide make 50, so the icon starts at 25 and the text at 45.
void SegmentedToggle::drawSegment(QPainter& painter, const QRectF& rect, const QString& text,
                                  const QIcon& icon, bool active)
{
    const QPalette& pal = palette();
    QColor textColor = active ? (m_activeTextColor.isValid() ? m_activeTextColor
                                                             : pal.color(QPalette::HighlightedText))
                              : (m_inactiveTextColor.isValid() ? m_inactiveTextColor
                                                               : pal.color(QPalette::ButtonText));
    if (!isEnabled())
        textColor.setAlpha(textColor.alpha() / 2);

    const bool hasIcon = !icon.isNull();
    const bool hasText = !text.isEmpty();
    double contentWidth = 0.0;
    if (hasIcon)
        contentWidth += m_iconSize.width() + (hasText ? kIconTextGap : 0);
    if (hasText)
        contentWidth += QFontMetrics(painter.font()).horizontalAdvance(text);

    double x = rect.center().x() - contentWidth / 2.0;
    if (hasIcon) {
        const QRect iconRect(qRound(x), qRound(rect.center().y() - m_iconSize.height() / 2.0),
                             m_iconSize.width(), m_iconSize.height());
        // An icon holding separate On and Off pictures shows the On one in the active segment.
        icon.paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal,
                   active ? QIcon::On : QIcon::Off);
        x += m_iconSize.width() + (hasText ? kIconTextGap : 0);
    }
    if (hasText) {
        painter.setPen(textColor);
        painter.drawText(QRectF(x, rect.top(), rect.right() + 1 - x, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
