/*
 * Shows and edits a curve kept as one flat list of points: every third index from 0 is a control
 * point, the index before it its incoming handle and the one after it its outgoing handle. Indices
 * 3 and n - 4 are the curve's ends, and the three points beyond each form a tail that is not
 * offered for picking. Points are stored in range units, drawn in pixels with y upward, and
 * clicked in widget pixels with y downward. A press selects or inserts a point, moves drag it, and
 * the release reports the finished change; controlPointChanged carries true while a change is
 * still going on.
 */
#include "widgets/graph_widget.h"

#include "stopmotion/stop_motion_host.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>

namespace {

// Every conversion of the curve editor rounds to single precision.
QPointF singlePrecision(double x, double y)
{
    return QPointF(static_cast<float>(x), static_cast<float>(y));
}

bool isFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool withinPixels(const QPointF& a, const QPointF& b, double pixels)
{
    // Tests each axis by itself, so the zone is a square and not a circle.
    return std::abs(a.x() - b.x()) <= pixels && std::abs(a.y() - b.y()) <= pixels;
}

} // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphAreaWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_KeyCompression);
    m_host = &StopMotionHost::instance();
    // The host points to one graph editor at a time, and the newest widget takes the place.
    m_host->graphEditor = this;
}

GraphWidget::~GraphWidget()
{
    // Another graph widget may have registered since, and its entry must survive this one's end.
    if (m_host && m_host->graphEditor == this)
        m_host->graphEditor = nullptr;
    // Needed when the widget dies while it has the focus; removing a filter that is not installed
    // does nothing.
    qApp->removeEventFilter(this);
}

QPointF GraphWidget::convertPointToLocal(const QPointF& point) const
{
    // At a width of 200 and a range of 100, x 50 becomes 99. The one pixel taken off is given back
    // by the painter's shift in paintEvent. Tail points left of the range are held at pixel 0,
    // while y is not limited and may leave the widget.
    return singlePrecision(std::max(0.0, width() * point.x() / horizontalRange - 1.0),
                           height() * point.y() / verticalRange);
}

QPointF GraphWidget::convertPointFromLocal(const QPointF& point) const
{
    // Reverses convertPointToLocal except where that held x at 0: with the same numbers, (99 + 1)
    // * 100 / 200 gives 50 again.
    return singlePrecision((point.x() + 1.0) * horizontalRange / width(),
                           point.y() * verticalRange / height());
}

QPointF GraphWidget::getInvertedPoint(const QPointF& pointer) const
{
    // Matches the painter's transform in paintEvent, so the result can be compared with points on
    // the path.
    return singlePrecision(pointer.x() - 1.0, height() - pointer.y());
}

QPointF GraphWidget::viewToStrokePoint(const QPointF& pointer) const
{
    return singlePrecision((pointer.x() - 1.0) * horizontalRange / width(),
                           (height() - pointer.y()) * verticalRange / height());
}

QPointF GraphWidget::checkPoint(const QPointF& point) const
{
    return QPointF(std::clamp(point.x(), 0.0, horizontalRange),
                   std::clamp(point.y(), 0.0, verticalRange));
}

void GraphWidget::setPoints(const QList<QPointF>& points)
{
    // The list is taken as it comes, without the range limits of setPoint, so tails may lie
    // outside the range.
    m_points = points;
    // Seven points are the fewest for which index 3 and index n - 4 both exist; they are then the
    // same point.
    if (m_points.size() >= 7)
        emit firstLastXPostionChanged(m_points.at(3).x(), m_points.at(lastControlIndex()).x());
    update();
}

void GraphWidget::setLinear(bool linear)
{
    if (linear == m_linear)
        return;
    m_linear = linear;
    update();
}

void GraphWidget::emitFirstLastIfEnd(int index)
{
    if (m_points.size() >= 7 && (index == 3 || index == lastControlIndex()))
        emit firstLastXPostionChanged(m_points.at(3).x(), m_points.at(lastControlIndex()).x());
}

void GraphWidget::setPoint(int index, const QPointF& point)
{
    // Non-finite points are refused because std::clamp passes NaN through unchanged, and it would
    // then spread into the path.
    if (index < 0 || index >= m_points.size() || !isFinitePoint(point))
        return;
    // Neither repaints nor emits controlPointChanged; callers that move several points do both
    // once at the end.
    m_points[index] = checkPoint(point);
    emitFirstLastIfEnd(index);
}

void GraphWidget::movePoint(int index, const QPointF& offset)
{
    if (index < 0 || index >= m_points.size())
        return;
    setPoint(index, m_points.at(index) + offset);
    emitFirstLastIfEnd(index);
}

void GraphWidget::setFirstLastXPosition(std::pair<double, double> firstLast, bool isDragging)
{
    if (m_points.size() >= 7) {
        const int last = lastControlIndex();
        const double lastX = m_points.at(last).x();
        // Values equal to the current ones move nothing, so a receiver that hands the signalled
        // positions straight back does not start another move.
        if (firstLast.first != m_points.at(3).x()) {
            moveCentralControlPoint(3, QPointF(firstLast.first - m_points.at(3).x(), 0.0));
            update();
        }
        if (firstLast.second != lastX)
            moveCentralControlPoint(last, QPointF(firstLast.second - m_points.at(last).x(), 0.0));
    }
    // Dropping the selection also keeps a later mouse release from reporting a finished change of
    // the old point.
    m_currentIndex = -1;
    if (!isDragging)
        emit controlPointChanged(false);
}

void GraphWidget::moveCentralControlPoint(int index, QPointF offset)
{
    const int n = static_cast<int>(m_points.size());
    // Accepts control points from index 3 to n - 4, so index - 3 and index + 3 below are always
    // inside the list.
    if (n < 7 || index < 3 || index > n - 4 || index % 3 != 0)
        return;
    const QPointF p = m_points.at(index);
    const QPointF target = checkPoint(p + offset);
    double dx = target.x() - p.x();
    const double dy = target.y() - p.y();

    // Keeps the points ordered by x with a minimum distance between control points, which the
    // segment search in addControlPoint relies on. For example, with a gap of 5, a point at 40 and
    // the next one at 60, a move by 30 is cut to 60 - 5 - 40 = 15.
    const double G = minimumGap;
    if (p.x() + dx > m_points.at(index + 3).x() - G)
        dx = m_points.at(index + 3).x() - G - p.x();
    else if (p.x() + dx < m_points.at(index - 3).x() + G)
        dx = m_points.at(index - 3).x() + G - p.x();
    if (dx == 0.0 && dy == 0.0)
        return;

    // The handles get the offset left after the limits, so they travel with the point rather than
    // with the pointer. setPoint still limits each one to the range, so a handle near the border
    // can end up shorter.
    const QPointF d(dx, dy);
    // The tail follows an end point in height only, so the curve stays joined there while the tail
    // keeps its x positions.
    if (index == 3) {
        for (int i : {2, 1, 0})
            movePoint(i, QPointF(0.0, dy));
    }
    if (index == n - 4) {
        for (int i : {n - 3, n - 2, n - 1})
            movePoint(i, QPointF(0.0, dy));
    }
    // At index 3 the point before is part of the tail and was moved above; moving it again would
    // count the height twice. The same holds for the point after index n - 4.
    if (index >= 4)
        movePoint(index - 1, d);
    if (index < n - 4)
        movePoint(index + 1, d);
    movePoint(index, d);
    emit controlPointChanged(true);
}

void GraphWidget::moveCurrentControlPoint(QPointF offset)
{
    const int k = m_currentIndex;
    const int n = static_cast<int>(m_points.size());
    if (k < 0 || k >= n)
        return;

    // Turns the handle opposite to `moved` so that both stay on one line through the control
    // point, keeping the opposite handle's length.
    auto turnOpposite = [this](int control, int moved, int opposite) {
        const QPointF c = m_points.at(control);
        // Points from the moved handle through the control point, the direction the opposite
        // handle must take. With the control point at (50, 50), the moved handle at (40, 50) and
        // the opposite one 20 away, the opposite one lands on (70, 50).
        QPointF v = singlePrecision(c.x() - m_points.at(moved).x(), c.y() - m_points.at(moved).y());
        const double length = std::hypot(v.x(), v.y());
        // A handle lying exactly on its control point gives no direction, so the opposite one
        // stays where it is.
        if (length == 0.0)
            return;
        if (length <= 1e-5)
            v = QPointF(0.0, 0.0);
        else if (std::abs(length - 1.0) > 1e-5)
            v /= length;
        const QPointF o = m_points.at(opposite);
        const double distance = std::hypot(o.x() - c.x(), o.y() - c.y());
        setPoint(opposite, c + v * distance);
    };

    // The remainder tells the kind of point: 0 is a control point, 2 its incoming handle and 1 its
    // outgoing one.
    if (k % 3 == 0) {
        moveCentralControlPoint(k, offset);
    } else if (k % 3 == 2) {
        const int control = k + 1;
        QPointF handle = m_points.at(k) + offset;
        // An incoming handle may not pass to the right of its control point, nor an outgoing one
        // to the left, so the curve keeps running forward in x.
        handle.setX(std::min(handle.x(), m_points.at(control).x()));
        setPoint(k, handle);
        // At the last control point the opposite handle belongs to the tail and is left alone; the
        // test k >= 5 below does the same for the first one.
        if (control != lastControlIndex() && k + 2 < n)
            turnOpposite(control, k, k + 2);
        emit controlPointChanged(true);
    } else {
        const int control = k - 1;
        QPointF handle = m_points.at(k) + offset;
        handle.setX(std::max(handle.x(), m_points.at(control).x()));
        setPoint(k, handle);
        if (k >= 5)
            turnOpposite(control, k, k - 2);
        emit controlPointChanged(true);
    }
    update();
    // Reports the stored position after the limits, which can differ from where the pointer is.
    emit updateCurrentPosition(k, m_points.at(k));
}

void GraphWidget::addControlPoint(double percent)
{
    const int n = static_cast<int>(m_points.size());
    if (n < 7 || !std::isfinite(percent))
        return;
    const QPainterPath path = getPainterPath();
    if (path.isEmpty())
        return;
    // The percentage counts along the whole path, tails included, not along one segment.
    const QPointF N = convertPointFromLocal(path.pointAtPercent(std::clamp(percent, 0.0, 1.0)));
    // A widget of zero width or height divides by zero in the conversion, and the point is then
    // refused here.
    if (!isFinitePoint(N))
        return;

    int c = -1;
    // Control points are ordered by x, so the last one left of the new point starts its segment.
    for (int i = 0; i < n; i += 3) {
        if (m_points.at(i).x() < N.x())
            c = i;
    }
    // Left of the first control point, or right of the last one (also past the tail's end).
    if (c <= 0 || c >= n - 4)
        return;

    const QPointF P0 = checkPoint(m_points.at(c));
    const QPointF P1 = checkPoint(m_points.at(c + 1));
    const QPointF P2 = checkPoint(m_points.at(c + 2));
    const QPointF P3 = checkPoint(m_points.at(c + 3));
    const double G = minimumGap;
    // The same minimum distance that moving keeps; a point too close to either neighbour is not
    // added.
    if (std::abs(N.x() - P0.x()) <= G || std::abs(P3.x() - N.x()) <= G)
        return;

    auto percentNear = [&path](const QPointF& local) {
        // Takes the first of 99 samples within 3 pixels of the point; 0 means that none was near.
        for (int i = 1; i <= 99; ++i) {
            if (withinPixels(path.pointAtPercent(i / 100.0), local, 3.0))
                return i / 100.0;
        }
        return 0.0;
    };
    const double t0 = percentNear(convertPointToLocal(m_points.at(c)));
    const double t3 = percentNear(convertPointToLocal(m_points.at(c + 3)));

    // The slope of the curve at the new point, for its handles. When neither end of the segment
    // was found on the sampled path (or at the same sample), or the tangent is vertical, the
    // formula has no value: the handles then lie flat rather than at an infinite or undefined
    // height that nothing could draw or save.
    double slope = 0.0;
    if (t3 != t0) {
        const double s = 100.0 * percent / (t3 - t0);
        const QPointF V =
            (s - 1.0) * (s - 1.0) * (P1 - P0) + 2.0 * (s - 1.0) * s * (P2 - P0) + s * s * (P3 - P2);
        if (V.x() != 0.0)
            slope = V.y() / V.x();
        if (!std::isfinite(slope))
            slope = 0.0;
    }
    const double X = horizontalRange;
    const double Y = verticalRange;
    // The handles lie 6.3 percent of the range to each side, along the slope. With both ranges
    // 100, the new point at (50, 40) and a slope of 0.5, they are (43.7, 36.85) and (56.3, 43.15).
    const QPointF in(N.x() - 0.063 * X, N.y() - 0.063 * Y * slope);
    const QPointF out(N.x() + 0.063 * X, N.y() + 0.063 * Y * slope);
    if (!isFinitePoint(in) || !isFinitePoint(out))
        return;
    // The three go between the outgoing handle at c + 1 and the incoming handle of the next
    // control point, which moves on to c + 5. Inserted in this order they keep the pattern of
    // three, with the new control point at c + 3.
    m_points.insert(c + 2, in);
    m_points.insert(c + 3, N);
    m_points.insert(c + 4, out);

    m_currentIndex = c + 3;
    // The pointer reference moves to the new point, so the same press can go on to drag it without
    // a jump.
    m_lastPointerPoint = N;
    emit controlPointAdded(c + 3);
    update();
}

bool GraphWidget::removeControlPoint(int index)
{
    const int n = static_cast<int>(m_points.size());
    if (index < 0 || n == 0)
        return false;
    if (n < 7)
        return false;
    const double X = horizontalRange;
    const double Y = verticalRange;
    // The end points cannot be taken out, since the curve needs both: choosing one, its handle or
    // its tail puts that end back to its default place instead.
    if (index <= 4) {
        setPoint(0, QPointF(-40.0, 0.0));
        setPoint(1, QPointF(-20.0, 0.0));
        setPoint(2, QPointF(-20.0, 0.0));
        setPoint(3, QPointF(0.0, 0.0));
        setPoint(4, QPointF(0.063 * X, 0.063 * Y));
        update();
        emit controlPointChanged(false);
        return true;
    }
    if (index >= n - 5) {
        setPoint(n - 5, QPointF(0.937 * X, 0.937 * Y));
        setPoint(n - 4, QPointF(X, Y));
        setPoint(n - 3, QPointF(X + 20.0, Y));
        setPoint(n - 2, QPointF(X + 20.0, Y));
        setPoint(n - 1, QPointF(X + 40.0, Y));
        update();
        emit controlPointChanged(false);
        return true;
    }
    // Finds the incoming handle of the chosen group, so that picking a handle removes the same
    // three points as picking its control point: 5, 6 and 7 all give first = 5, and the signal
    // then names control point 6.
    int first = index;
    if (index % 3 == 0)
        first = index - 1;
    else if (index % 3 == 1)
        first = index - 2;
    m_points.remove(first, 3);
    emit controlPointRemoved(first + 1);
    m_currentIndex = -1;
    update();
    return true;
}

bool GraphWidget::removeCurrentControlPoint()
{
    if (m_currentIndex < 0)
        return false;
    return removeControlPoint(m_currentIndex);
}

bool GraphWidget::middlePointSelected() const
{
    // These are the indices for which removeControlPoint really takes points out; nearer the ends
    // it resets.
    return m_currentIndex >= 5 && m_currentIndex < m_points.size() - 5;
}

void GraphWidget::selectNextControlPoint()
{
    if (m_points.isEmpty())
        return;
    const int last = lastControlIndex();
    // Steps through handles as well as control points, from 3 to the last control point, then
    // starts over at 3. Without a selection it also begins at 3.
    if (m_currentIndex >= 2 && m_currentIndex < last)
        m_currentIndex += 1;
    else
        m_currentIndex = 3;
    if (m_currentIndex < m_points.size())
        emit updateCurrentPosition(m_currentIndex, m_points.at(m_currentIndex));
    update();
}

void GraphWidget::selectPreviousControlPoint()
{
    if (m_points.isEmpty())
        return;
    const int last = lastControlIndex();
    if (m_currentIndex >= 4)
        m_currentIndex = std::min(m_currentIndex - 1, last);
    else
        m_currentIndex = last;
    if (m_currentIndex >= 0 && m_currentIndex < m_points.size())
        emit updateCurrentPosition(m_currentIndex, m_points.at(m_currentIndex));
    update();
}

QPointF GraphWidget::getVisibleHandlePos(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QPointF();
    const QPointF p = m_points.at(index);
    const double X = horizontalRange;
    const double Y = verticalRange;
    // A control point, or a handle within the range, is shown where it is. Other handles are slid
    // towards their control point until they meet the edge; the stored point does not change.
    if (index % 3 == 0 || (p.x() >= 0.0 && p.x() <= X && p.y() >= 0.0 && p.y() <= Y))
        return p;
    const bool inHandle = index % 3 == 2;
    const int controlIndex = inHandle ? index + 1 : index - 1;
    if (controlIndex < 0 || controlIndex >= m_points.size())
        return p;
    const QPointF c = m_points.at(controlIndex);
    const QPointF d = p - c;
    QPointF q = p;
    auto slideToX = [&](double x) {
        // Moves along the line from the control point, so the handle's direction stays true. With
        // both ranges 100, a control point at (50, 90) and its handle at (70, 130), sliding to y
        // 100 gives (55, 100).
        if (d.x() != 0.0)
            q = c + d * ((x - c.x()) / d.x());
    };
    auto slideToY = [&](double y) {
        if (d.y() != 0.0)
            q = c + d * ((y - c.y()) / d.y());
    };
    if (inHandle && q.x() < 0.0)
        slideToX(0.0);
    else if (!inHandle && q.x() > X)
        slideToX(X);
    if (q.y() < 0.0)
        slideToY(0.0);
    else if (q.y() > Y)
        slideToY(Y);
    return q;
}

QPainterPath GraphWidget::getPainterPath() const
{
    QPainterPath path;
    const int n = static_cast<int>(m_points.size());
    if (n == 0)
        return path;
    path.moveTo(convertPointToLocal(m_points.at(0)));
    // Walks the segments in steps of three, tails included; the bound i + 3 < n leaves out an
    // incomplete last group.
    for (int i = 0; i + 3 < n; i += 3) {
        const QPointF s = convertPointToLocal(m_points.at(i));
        const QPointF a = convertPointToLocal(m_points.at(i + 1));
        const QPointF b = convertPointToLocal(m_points.at(i + 2));
        const QPointF e = convertPointToLocal(m_points.at(i + 3));
        path.moveTo(s);
        if (m_linear) {
            path.lineTo(e);
            continue;
        }
        QPointF d1 = a - s;
        if (d1.x() < 0.0)
            d1.setX(0.0);
        QPointF d2 = b - e;
        if (d2.x() > 0.0)
            d2.setX(0.0);
        // Handles never reach past the other end, so that a segment cannot fold back.
        if (d1.x() != 0.0 && s.x() + d1.x() > e.x())
            d1 *= (e.x() - s.x()) / d1.x();
        // Both coordinates are scaled, which keeps the handle's direction: with the ends at x 0
        // and 100, an offset of (-200, 40) becomes (-100, 20).
        if (d2.x() != 0.0 && e.x() + d2.x() < s.x())
            d2 *= (e.x() - s.x()) / (-d2.x());
        path.cubicTo(s + d1, e + d2, e);
    }

    const double H = height();
    const QRectF bounds = path.boundingRect();
    // Cutting to whole pixels lets an overshoot of less than a pixel below zero pass: a top of
    // -0.6 becomes 0.
    const int top = static_cast<int>(bounds.top());
    const int extent = static_cast<int>(bounds.height());
    if (top < 0 || top + extent > H) {
        // Where the curve leaves the visible band it is shown running along the band's edge.
        QPointF samples[256];
        for (int k = 0; k < 256; ++k)
            samples[k] = path.pointAtPercent(k / 256.0);
        auto inside = [H](const QPointF& p) { return p.y() >= 0.0 && p.y() <= H; };
        QList<QPointF> crossings;
        // Each time the curve leaves the band and comes back it yields two crossings, at the last
        // sample inside and the first one inside again. The loop below joins them in pairs.
        for (int k = 0; k < 255; ++k) {
            const QPointF& here = samples[k];
            const QPointF& next = samples[k + 1];
            if (k <= 253 && inside(here)) {
                if (next.y() < 0.0)
                    crossings.append(QPointF(here.x(), 0.0));
                else if (next.y() > H)
                    crossings.append(QPointF(here.x(), H));
            }
            if (k >= 1 && inside(next)) {
                if (here.y() < 0.0)
                    crossings.append(QPointF(next.x(), 0.0));
                else if (here.y() > H)
                    crossings.append(QPointF(next.x(), H));
            }
        }
        // An unpaired last crossing (the sampling ends outside the band) draws nothing.
        for (int i = 0; i + 1 < crossings.size(); i += 2) {
            path.moveTo(crossings.at(i));
            path.lineTo(crossings.at(i + 1));
        }
    }
    return path;
}

int GraphWidget::getClosestPointIndex(const QPointF& point, double& squaredDistance) const
{
    squaredDistance = 0.0;
    const int n = static_cast<int>(m_points.size());
    if (n < 7)
        return -1;
    const QPointF query = convertPointToLocal(point);
    int best = -1;
    double bestDistance = 0.0;
    int bestRank = 0;
    for (int i = 3; i <= n - 4; ++i) {
        const bool control = i % 3 == 0;
        // Handles are neither drawn nor used while the curve is linear, so they cannot be picked.
        if (m_linear && !control)
            continue;
        // Measured to the place where the handle is drawn, so one slid to the edge can be grabbed
        // there.
        const QPointF visible = getVisibleHandlePos(i);
        const QPointF local = convertPointToLocal(visible);
        const double dx = local.x() - query.x();
        const double dy = local.y() - query.y();
        const double distance = dx * dx + dy * dy;
        // Settles equal distances: a handle at its true place wins over a control point, and that
        // over a handle slid to the edge. A handle lying exactly on its control point can thus
        // still be pulled out.
        const int rank = control ? 1 : (visible == m_points.at(i) ? 0 : 2);
        if (best < 0 || distance < bestDistance || (distance == bestDistance && rank < bestRank)) {
            best = i;
            bestDistance = distance;
            bestRank = rank;
        }
    }
    squaredDistance = bestDistance;
    return best;
}

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressedButton = event->button();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pointer = event->position();
    const QPointF p = viewToStrokePoint(pointer);
    double squaredDistance = 0.0;
    const int closest = getClosestPointIndex(p, squaredDistance);
    // The ends cannot be dragged with the mouse. A press whose nearest point is an end clears the
    // selection and stops here, however far away it is, so it adds no point either.
    if (closest < 0 || closest == 3 || closest == lastControlIndex()) {
        m_currentIndex = -1;
        update();
        return;
    }
    // The distance is squared pixels, so the reach is about 4.5 pixels.
    if (squaredDistance <= 20.0) {
        m_currentIndex = closest;
        m_lastPointerPoint = p;
        m_host->deleteTarget = StopMotionHost::DeleteGraphPoint;
    } else {
        m_currentIndex = -1;
        const QPainterPath path = getPainterPath();
        const QPointF local = getInvertedPoint(pointer);
        for (int i = 1; i <= 99; ++i) {
            if (withinPixels(path.pointAtPercent(i / 100.0), local, 3.0)) {
                // The percentage fits because addControlPoint builds its path from the same
                // unchanged points. It may still refuse, which leaves the selection at -1.
                addControlPoint(i / 100.0);
                break;
            }
        }
        // A key added by the press is chosen, and it is what Delete then removes; a press on
        // the curve that added none leaves Delete to the selected path.
        if (m_currentIndex >= 0)
            m_host->deleteTarget = StopMotionHost::DeleteGraphPoint;
        else if (m_host->selectedMotionPathIndex >= 0)
            m_host->deleteTarget = StopMotionHost::DeleteMotionPath;
    }
    if (m_currentIndex >= 0)
        emit updateCurrentPosition(m_currentIndex, m_points.at(m_currentIndex));
    else
        emit updateCurrentPosition(-1, p);
    update();
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint rounded = event->position().toPoint();
    // Holding the pointer inside the widget lets a drag that leaves it continue along the border.
    const QPointF pointer(std::clamp(rounded.x(), 0, width()),
                          std::clamp(rounded.y(), 0, height()));
    const QPointF m = viewToStrokePoint(pointer);
    if ((event->buttons() & Qt::LeftButton) && m_currentIndex >= 0) {
        moveCurrentControlPoint(m - m_lastPointerPoint);
        // Offsets run from one move to the next, so the reference must follow or the same distance
        // would be added again.
        m_lastPointerPoint = m;
    } else if (m_currentIndex < 0) {
        emit updateCurrentPosition(-1, m);
    }
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedButton == Qt::LeftButton && m_currentIndex >= 0 &&
        event->button() == Qt::LeftButton)
        emit controlPointChanged(false);
    m_pressedButton = Qt::NoButton;
}

void GraphWidget::focusInEvent(QFocusEvent* event)
{
    // On the application object the filter sees the events of every widget, so it is installed
    // only while the graph has the focus.
    qApp->installEventFilter(this);
    QWidget::focusInEvent(event);
}

void GraphWidget::focusOutEvent(QFocusEvent* event)
{
    emit focusOut();
    qApp->removeEventFilter(this);
    update();
    QWidget::focusOutEvent(event);
}

bool GraphWidget::eventFilter(QObject* watched, QEvent* event)
{
    // While the curve editor has the focus no application shortcut fires, but for Delete and
    // Backspace: the window's Delete removes the clicked key or the selected path, as from the
    // menu, and the graph has no use of its own for them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that Delete on the numeric keypad counts as plain Delete.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
            modifiers == Qt::NoModifier)
            return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        if (key == QKeySequence(Qt::Key_Delete) || key == QKeySequence(Qt::Key_Backspace))
            return QWidget::eventFilter(watched, event);
    }
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of matching
    // shortcuts; a shortcut event that comes all the same is swallowed here.
    if (event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(m_graphColor);
    for (int j = 1; j <= 7; ++j) {
        // The spacing is a whole number of pixels: a width of 100 gives steps of 12, with the last
        // line at 84.
        painter.drawLine(j * (W / 8), 0, j * (W / 8), H);
        painter.drawLine(0, j * (H / 8), W, j * (H / 8));
    }

    painter.setClipRect(rect());
    // Puts the origin at the bottom left with y upward, the space that convertPointToLocal gives.
    // The grid above is in plain widget pixels and must be drawn before this.
    painter.translate(1.0, H);
    painter.scale(1.0, -1.0);

    const QPainterPath path = getPainterPath();
    if (path.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_splineColor, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    const int n = static_cast<int>(m_points.size());
    if (n < 7)
        return;
    for (int i = 3; i <= n - 4; ++i) {
        const bool control = i % 3 == 0;
        if (m_linear && !control)
            continue;
        const QPointF P = convertPointToLocal(m_points.at(i));
        const QPointF Q = convertPointToLocal(m_points.at(i + 1));
        const double radius = control ? 3.0 : 2.0;
        QPointF dot = P;
        if (!m_linear) {
            // Joins an incoming handle to its control point and a control point to its outgoing
            // handle, both at i + 1. The last control point is left out because the next point
            // belongs to the tail.
            if (i % 3 == 2 || (control && i != n - 4)) {
                painter.setPen(QPen(m_splineColor, 1.0));
                painter.drawLine(P, Q);
            }
            dot = convertPointToLocal(getVisibleHandlePos(i));
        }
        QColor fill = m_nonSelectedPointColor;
        if (i == m_currentIndex) {
            // qFuzzyCompare does not work against zero, so both sides are raised by 1. A selected
            // handle is blue when its dot sits at the edge instead of at its true position.
            const bool atTruePosition = qFuzzyCompare(dot.x() + 1.0, P.x() + 1.0) &&
                                        qFuzzyCompare(dot.y() + 1.0, P.y() + 1.0);
            fill = atTruePosition ? m_selectedPointColor : QColor(0, 0, 255);
        }
        painter.setPen(QPen(m_splineColor, 1.0));
        painter.setBrush(fill);
        painter.drawEllipse(dot, radius, radius);
    }
}
