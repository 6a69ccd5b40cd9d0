/*
 * Turns mouse gestures on a horizontal track into value and stop signals, and paints the result.
 * Painting and hit testing share the same geometry helpers: xForPosition maps a position to a
 * pixel, positionFromX goes back, and handlePolygon and removeButtonRect build on the first, so
 * what is drawn is also what is hit. A press picks the gesture, moves continue it through
 * m_draggedStop or m_scrubbing, and the release clears both before it reports. The setters change
 * the same fields silently and repaint when something differs.
 */
#include "widgets/morph_stop_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBarHeightWithHandles = 42;
constexpr int kBarHeightCompact = 24;
constexpr int kBarScaleInset = 15; // the value scale starts 7 px inside the track's left end
// The pointer must be closer than this to a candidate, so 5 px away snaps and 6 px away does not.
constexpr int kBarSnapPx = 6;
// An absolute tolerance in value units; it does not scale with the range.
constexpr double kBarAtValue = 1e-4;

const QColor kBarTrack(0x26, 0x26, 0x26);
const QColor kBarFillArmed(0x7B, 0x2C, 0xBF);
const QColor kBarFillPlain(0x3E, 0x3E, 0x3E);
const QColor kBarKnobArmed(0xA8, 0x6A, 0xDD);
const QColor kBarKnobPlain(0x76, 0x76, 0x76);
const QColor kBarKnobRim(0x38, 0x38, 0x38);
const QColor kBarRestHandle(0x78, 0x78, 0x78);
const QColor kBarStopHandle(0xC8, 0xC8, 0xC8);
const QColor kBarRemoveHot(0x60, 0x60, 0x60);
const QColor kBarRemovePlain(0x40, 0x40, 0x40);
const QColor kBarMinus(0xE4, 0xE4, 0xE4);

} // namespace

MorphStopBar::MorphStopBar(QWidget* parent) : QWidget(parent)
{
    // Matches the initial m_handlesVisible of true; setHandlesVisible later changes the two
    // together.
    setFixedHeight(kBarHeightWithHandles);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, moves arrive only while a button is down, and the hover highlight and the
    // tooltips need them without one.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

QSize MorphStopBar::sizeHint() const
{
    return QSize(200, m_handlesVisible ? kBarHeightWithHandles : kBarHeightCompact);
}

// ---- setters ------------------------------------------------------------------------------------

void MorphStopBar::setRange(double min, double max)
{
    // An empty or reversed range becomes one unit wide, so 3 to 3 turns into 3 to 4, which keeps
    // the later clamps valid. Stops are not touched: xForPosition shows one that is now outside
    // the range at the nearer end.
    const double upper = max > min ? max : min + 1.0;
    if (qFuzzyCompare(min, m_minimum) && qFuzzyCompare(upper, m_maximum))
        return;
    m_minimum = min;
    m_maximum = upper;
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    update();
}

// clampStopPosition takes the entries before and after a stop as its neighbours, so the positions
// have to come in ascending order; nothing here sorts them.
void MorphStopBar::setStops(const std::vector<double>& positions)
{
    if (positions == m_stops)
        return;
    m_stops = positions;
    update();
}

void MorphStopBar::setValue(double value)
{
    const double clamped = std::clamp(value, m_minimum, m_maximum);
    if (std::abs(clamped - m_value) < 1e-9)
        return;
    m_value = clamped;
    update();
}

void MorphStopBar::setStopsEditable(bool editable)
{
    if (editable == m_stopsEditable)
        return;
    m_stopsEditable = editable;
    update();
}

void MorphStopBar::setArmed(bool armed)
{
    if (armed == m_armed)
        return;
    m_armed = armed;
    update();
}

void MorphStopBar::setHandlesVisible(bool visible)
{
    if (visible == m_handlesVisible)
        return;
    m_handlesVisible = visible;
    setFixedHeight(visible ? kBarHeightWithHandles : kBarHeightCompact);
    updateGeometry();
    update();
}

// ---- geometry -----------------------------------------------------------------------------------

double MorphStopBar::restPosition() const
{
    return std::clamp(0.0, m_minimum, m_maximum);
}

QRect MorphStopBar::trackRect() const
{
    return QRect(8, 4, width() - 16, 16);
}

int MorphStopBar::trackBottom() const
{
    // 42 - 23 and 24 - 5 both give 19, so the track stays on the same rows when the handles come
    // or go. A changed bar height needs a changed offset here.
    return height() - (m_handlesVisible ? 23 : 5);
}

int MorphStopBar::knobRow() const
{
    // With a track bottom of 19 this is 23 / 2 + 1 = 12 in whole numbers, the middle of the 16 px
    // track that starts at y 4.
    return (trackBottom() + 4) / 2 + 1;
}

int MorphStopBar::trackSpanPx() const
{
    // The inset of 15 on the left plus 16 on the right: at width 200 the scale runs from x 15 to
    // 184, which is 169 px. At width 31 or less the result is zero or negative, and callers have
    // to handle that.
    return width() - 31;
}

double MorphStopBar::xForPosition(double position) const
{
    const double range = m_maximum - m_minimum;
    const double t =
        range > 0.0 ? (std::clamp(position, m_minimum, m_maximum) - m_minimum) / range : 0.0;
    // At width 200 and range 0 to 1, position 0.5 gives 15 + 169 * 0.5 = 99.5. A widget too narrow
    // for a scale puts all positions at x 15.
    return kBarScaleInset + std::max(trackSpanPx(), 0) * t;
}

double MorphStopBar::positionFromX(int x) const
{
    const int span = trackSpanPx();
    // Leaves before a division by zero, and before a clamp whose upper bound could lie below its
    // lower one.
    if (span <= 0)
        return m_minimum;
    const int clamped = std::clamp(x, kBarScaleInset, width() - 16);
    return m_minimum + (m_maximum - m_minimum) * (clamped - kBarScaleInset) / span;
}

// Measures the distance in pixels, so snapping feels the same for any range. At width 231 and
// range 0 to 1 a stop at 0.5 sits at x 115: x 119 returns 0.5, while x 121 is 6 px away and
// returns 106 / 200 = 0.53. On a tie the candidate tried first stays.
double MorphStopBar::snappedPositionFromX(int x) const
{
    double result = positionFromX(x);
    long best = kBarSnapPx;
    const auto consider = [&](double candidate) {
        const long gap = std::labs(std::lround(xForPosition(candidate)) - x);
        if (gap < kBarSnapPx && gap < best) {
            best = gap;
            result = candidate;
        }
    };
    consider(m_minimum);
    consider(m_maximum);
    consider(restPosition());
    for (double stop : m_stops)
        consider(stop);
    return result;
}

double MorphStopBar::scrubPositionFor(int x, Qt::KeyboardModifiers modifiers) const
{
    return modifiers.testFlag(Qt::AltModifier) ? positionFromX(x) : snappedPositionFromX(x);
}

QPolygonF MorphStopBar::handlePolygon(double position) const
{
    const double x = xForPosition(position);
    // The tip is on the row below the track and the base 8 px lower, y 20 to 28. The remove button
    // starts at y 33, so the two do not overlap.
    const double top = trackBottom() + 1;
    return QPolygonF({QPointF(x, top), QPointF(x - 6.5, top + 8), QPointF(x + 6.5, top + 8)});
}

QRectF MorphStopBar::removeButtonRect(double position) const
{
    return QRectF(xForPosition(position) - 5.5, height() - 9, 11, 8);
}

bool MorphStopBar::isAtValue(double position) const
{
    return std::abs(position - m_value) < kBarAtValue;
}

int MorphStopBar::stopAt(const QPoint& point) const
{
    if (!m_handlesVisible)
        return -1;
    // Searched from the last stop down because paintEvent draws them in ascending order: where
    // handles overlap, the one on top is hit.
    for (int i = static_cast<int>(m_stops.size()) - 1; i >= 0; --i)
        if (handlePolygon(m_stops[static_cast<std::size_t>(i)])
                .containsPoint(point, Qt::OddEvenFill))
            return i;
    return -1;
}

int MorphStopBar::removeButtonAt(const QPoint& point) const
{
    if (!m_stopsEditable || !m_handlesVisible)
        return -1;
    for (int i = static_cast<int>(m_stops.size()) - 1; i >= 0; --i)
        if (removeButtonRect(m_stops[static_cast<std::size_t>(i)]).contains(point))
            return i;
    return -1;
}

bool MorphStopBar::restHandleAt(const QPoint& point) const
{
    return m_handlesVisible && handlePolygon(restPosition()).containsPoint(point, Qt::OddEvenFill);
}

double MorphStopBar::clampStopPosition(int index, double position) const
{
    const double epsilon = 0.005 * (m_maximum - m_minimum);
    const std::size_t i = static_cast<std::size_t>(index);
    double lower = index > 0 ? m_stops[i - 1] + epsilon : m_minimum;
    double upper = i + 1 < m_stops.size() ? m_stops[i + 1] - epsilon : m_maximum;
    const double rest = restPosition();
    const double current = m_stops[i];
    // The side of the rest position the stop is on now sets the limit, so a fast drag cannot jump
    // across; a stop exactly on it gets no limit from it. For range 0 to 1 and stops 0.3 and 0.6,
    // the first may go from 0.005 to 0.595.
    if (current > rest)
        lower = std::max(lower, rest + epsilon);
    else if (current < rest)
        upper = std::min(upper, rest - epsilon);
    // Limits of crowded stops can cross. Then the lower one wins, where std::clamp would be
    // undefined.
    if (position < lower)
        return lower;
    return std::min(position, std::max(lower, upper));
}

// ---- mouse --------------------------------------------------------------------------------------

void MorphStopBar::takeValue(double value)
{
    const double clamped = std::clamp(value, m_minimum, m_maximum);
    if (std::abs(clamped - m_value) >= 1e-9) {
        m_value = clamped;
        update();
    }
}

void MorphStopBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    event->accept();
    // The remove button is tried first, then stops, rest handle and track. In the compact form the
    // first three tests all fail, so any left press scrubs. m_stops is not changed here; the stop
    // goes away when the owner calls setStops.
    if (const int remove = removeButtonAt(point); remove >= 0) {
        emit stopRemoveRequested(remove);
        return;
    }
    if (const int stop = stopAt(point); stop >= 0) {
        // A bar that is not editable still jumps to the stop but starts no drag, which is why the
        // signal passes m_stopsEditable as its dragging flag.
        if (m_stopsEditable)
            m_draggedStop = stop;
        takeValue(m_stops[static_cast<std::size_t>(stop)]);
        emit valueChanged(m_value, m_stopsEditable);
        return;
    }
    if (restHandleAt(point)) {
        takeValue(restPosition());
        emit valueChanged(m_value, false);
        return;
    }
    m_scrubbing = true;
    takeValue(scrubPositionFor(point.x(), event->modifiers()));
    emit valueChanged(m_value, true);
}

void MorphStopBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool held = event->buttons().testFlag(Qt::LeftButton);
    if (m_draggedStop >= 0 && held) {
        const std::size_t i = static_cast<std::size_t>(m_draggedStop);
        // Stops never snap: Alt makes no difference here.
        const double moved = clampStopPosition(m_draggedStop, positionFromX(point.x()));
        if (std::abs(moved - m_stops[i]) > 1e-9) {
            // The bar's own copy moves before the signal, so the handle follows the pointer
            // without waiting for the owner to refill it.
            m_stops[i] = moved;
            emit stopMoveRequested(m_draggedStop, moved);
        }
        takeValue(moved);
        emit valueChanged(m_value, true);
        update();
        event->accept();
        return;
    }
    if (m_scrubbing && held) {
        takeValue(scrubPositionFor(point.x(), event->modifiers()));
        emit valueChanged(m_value, true);
        event->accept();
        return;
    }
    // Reached when no gesture is under way. The tests below run in the order of mousePressEvent,
    // so the tooltip names what a press would do.
    const int hovered = removeButtonAt(point);
    if (hovered != m_hoveredRemoveButton) {
        m_hoveredRemoveButton = hovered;
        update();
    }
    if (hovered >= 0)
        setToolTip(tr("Delete shape"));
    else if (stopAt(point) >= 0)
        setToolTip(tr("Drag to move this shape"));
    else if (restHandleAt(point))
        setToolTip(tr("The drawing itself"));
    else if (m_handlesVisible)
        setToolTip(tr("Drag to blend — hold Alt for no snapping"));
    else
        setToolTip(tr("Drag to blend"));
    QWidget::mouseMoveEvent(event);
}

void MorphStopBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied because the field is cleared before the signals go out: a slot that asks
    // isUserDragging then gets false and can refresh the bar.
    const int dragged = m_draggedStop;
    m_draggedStop = -1;
    m_scrubbing = false;
    event->accept();
    emit valueChanged(m_value, false);
    if (dragged >= 0)
        emit stopMoveFinished();
}

void MorphStopBar::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer has left, so the highlight would otherwise stay on.
    if (m_hoveredRemoveButton != -1) {
        m_hoveredRemoveButton = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

// ---- painting -----------------------------------------------------------------------------------

void MorphStopBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    QPainterPath track;
    track.addRoundedRect(QRectF(8, 4, w - 16, 16), 8, 8);
    painter.fillPath(track, kBarTrack);
    // A disabled bar keeps its track; everything on it fades.
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);

    const double valueX = xForPosition(m_value);
    const double rest = restPosition();
    const double restX = xForPosition(rest);
    if (std::abs(valueX - restX) > 0.5) {
        double left = std::min(valueX, restX);
        double right = std::max(valueX, restX);
        // The scale begins 7 px inside the track, so a fill that reaches an end of the range is
        // stretched to the track's own end. At width 200, range 0 to 1 and value 1 it covers x 8
        // to 192 instead of 15 to 184.
        if (std::abs(std::min(m_value, rest) - m_minimum) < kBarAtValue)
            left = 8;
        if (std::abs(std::max(m_value, rest) - m_maximum) < kBarAtValue)
            right = w - 8;
        painter.save();
        // The fill is a plain rectangle; the clip gives it the track's round ends.
        painter.setClipPath(track);
        painter.fillRect(QRectF(left, 4, right - left, 16), m_armed ? kBarFillArmed : kBarFillPlain);
        painter.restore();
    }

    QColor outline(0x30, 0x30, 0x30, 160);
    painter.setPen(QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(track);

    const int knob = knobRow();
    // The dots come before the knob, so the knob covers the dot of a stop it sits on.
    if (!m_handlesVisible && !m_stops.empty()) {
        painter.save();
        painter.setClipPath(track);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBarStopHandle);
        for (double stop : m_stops)
            painter.drawEllipse(QRectF(xForPosition(stop) - 2, knob - 2, 4, 4));
        painter.restore();
    }

    painter.setPen(QPen(kBarKnobRim, 1));
    painter.setBrush(m_armed ? kBarKnobArmed : kBarKnobPlain);
    painter.drawEllipse(QRectF(valueX - 6, knob - 6, 12, 12));

    if (!m_handlesVisible)
        return;
    const auto drawHandle = [&](double position, const QColor& fill) {
        const bool current = isAtValue(position);
        painter.setPen(current ? QPen(kBarKnobArmed, 2) : QPen(kBarKnobRim, 1));
        painter.setBrush(fill);
        painter.drawPolygon(handlePolygon(position), Qt::OddEvenFill);
    };
    // The rest handle goes underneath the stops, matching mousePressEvent, which tries the stops
    // first.
    drawHandle(rest, kBarRestHandle);
    for (double stop : m_stops)
        drawHandle(stop, kBarStopHandle);
    if (!m_stopsEditable)
        return;
    for (std::size_t i = 0; i < m_stops.size(); ++i) {
        const QRectF box = removeButtonRect(m_stops[i]);
        // The button also lights up without the pointer when the value sits on its stop.
        const bool hot = static_cast<int>(i) == m_hoveredRemoveButton || isAtValue(m_stops[i]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hot ? kBarRemoveHot : kBarRemovePlain);
        painter.drawRoundedRect(box, 2, 2);
        painter.setPen(QPen(kBarMinus, 1.2));
        painter.drawLine(QPointF(box.left() + 2, box.top() + 4),
                         QPointF(box.left() + 9, box.top() + 4));
    }
}
