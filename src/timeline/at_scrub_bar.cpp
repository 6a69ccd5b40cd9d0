/*
 * Paints a horizontal frame ruler and turns mouse input on it into playhead moves, play range
 * edits and a frame context menu. The play range is held in the Director as key positions, not
 * frames, so both painting and hit tests convert it through the active layer. Mouse points go the
 * other way: widget x, then content x with the scroll offset added, then a frame or a key
 * position. A press picks the drag mode, moves act on it, and the release ends it. The right
 * button serves both range drawing and the menu, so flags kept between press, move, release and
 * menu request decide which one happens.
 */
#include "timeline/at_scrub_bar.h"
#include "timeline/physics_marker_paint.h"

#include "director/core/director.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/frame_command_menus.h"
#include "timeline/timeline_rows.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pixels either side of a handle's centre that still grab it. The handle is painted 10 pixels
// wide, so the grab zone extends a little past its edges.
constexpr int kScrubHandleReach = 7;
// Horizontal plus vertical travel, in pixels, that turns a right press into range drawing: a move
// of 2 across and 2 down is enough.
constexpr int kScrubRightDragStart = 4;

// The absolute frame of the key at a stored range position, read in the active layer.
int scrubRangeKeyFrame(const Director& d, int position)
{
    return d.keyframeAbsFromSeqIndex(d.activeLayer, position);
}

} // namespace

ATScrubBar::ATScrubBar(QWidget* parent) : QWidget(parent), m_director(&Director::instance())
{
    // The painting code uses fixed rows 0 to 21, so this height and those numbers have to change
    // together.
    setFixedHeight(22);
    // Moves must arrive with no button held, or the resize cursor over the range handles would not
    // appear.
    setMouseTracking(true);
}

ATScrubBar::~ATScrubBar() = default;

int ATScrubBar::contentX(double x) const
{
    return int(std::lround(x)) + m_horizontalOffset;
}

// Both ends at -1 mean no range. Equal ends are a valid range of one key.
bool ATScrubBar::playRangeSet() const
{
    return m_director->playRangeStart >= 0 &&
           m_director->playRangeEnd >= m_director->playRangeStart;
}

int ATScrubBar::rangeStartX() const
{
    if (!playRangeSet())
        return -1;
    return timelineFrameWidth() * scrubRangeKeyFrame(*m_director, m_director->playRangeStart);
}

// The exclusive right edge: the end key's own frame and its tween frames lie inside the range.
// With a key at frame 4, 3 tween frames and 10 pixels per frame, the result is (4 + 3 + 1) * 10 =
// 80.
int ATScrubBar::rangeEndX() const
{
    if (!playRangeSet())
        return -1;
    const int key = scrubRangeKeyFrame(*m_director, m_director->playRangeEnd);
    return timelineFrameWidth() *
           (key + m_director->getTweenFrames(key, m_director->activeLayer) + 1);
}

// Gives the position of the active layer's key that covers this x, in the form the play range
// stores. Past the total frame count it clamps to the last position, and with no frames it is 0.
// It returns -1 when no base key is found, so callers check for a negative result before using it.
int ATScrubBar::keyRefAtContentX(int x) const
{
    const Director& d = *m_director;
    if (d.getFrameCount() <= 0)
        return 0;
    const int f = std::max(0, x / timelineFrameWidth());
    if (f >= d.getTotalLayerFrameCount())
        return d.getFrameCount() - 1;
    const int base = d.getBaseFrameAndOffset(f, d.activeLayer, true).first;
    if (base < 0)
        return -1;
    return d.keyframeSeqIndexFromAbs(d.activeLayer, base);
}

void ATScrubBar::paintEvent(QPaintEvent*)
{
    const Director& d = *m_director;
    const int w = timelineFrameWidth();
    const int offset = m_horizontalOffset;
    QPainter p(this);
    p.fillRect(rect(), QColor(30, 30, 30));
    // From here on drawing is in content coordinates, so the visible span runs from offset to
    // offset + width().
    p.translate(-offset, 0);

    if (playRangeSet()) {
        const int xs = rangeStartX();
        const int xe = rangeEndX();
        // A QRect built from two points includes both corners, hence the -1 on the exclusive end.
        p.fillRect(QRect(QPoint(xs, 0), QPoint(xe - 1, 21)), QColor(255, 140, 0, 55));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 30, 210));
        p.drawRoundedRect(QRect(xs - 5, 1, 10, 20), 3, 3, Qt::AbsoluteSize);
        p.drawRoundedRect(QRect(xe - 5, 1, 10, 20), 3, 3, Qt::AbsoluteSize);
        p.setBrush(Qt::NoBrush);
    }

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    p.setFont(font);
    // Starts near the left edge instead of at frame 0, so the cost does not grow with the scroll
    // position. The division can land one tick early: at offset 99 and width 10 it gives 8, whose
    // x of 85 is below 89 and is skipped in the loop.
    const int first = std::max(0, (offset - w) / w);
    for (int i = first;; ++i) {
        const int x = i * w + w / 2;
        if (x > offset + width() + w)
            break;
        if (x < offset - w)
            continue;
        // Labels count from 1 while frames count from 0, so frame 9 gets the long, bright tick and
        // the number 10.
        const int n = i + 1;
        p.setPen(n % 10 == 0 ? QColor(160, 160, 160) : QColor(80, 80, 80));
        const int top = n % 10 == 0 ? 11 : (n % 5 == 0 ? 14 : 17);
        p.drawLine(x, top, x, 21);
        if (n % 5 == 0) {
            p.setPen(QColor(140, 140, 140));
            p.drawText(QRect(x - 10, 2, 20, 10), Qt::AlignCenter, QString::number(n));
        }
    }

    for (const auto& [frame, marker] : d.timelineMarkers) {
        const int x0 = frame * w + 5;
        if (x0 < offset - 16 || frame * w > offset + width() + 11)
            continue;
        QPainterPath pennant;
        pennant.moveTo(x0, 0);
        pennant.lineTo(x0 + 10, 0);
        pennant.lineTo(x0 + 10, 14);
        pennant.lineTo(x0 + 5, 10);
        pennant.lineTo(x0, 14);
        pennant.closeSubpath();
        p.setPen(Qt::black);
        p.setBrush(marker.color);
        p.drawPath(pennant);
    }
    p.setBrush(Qt::NoBrush);

    const auto physicsMarkers = [&](const std::set<int>& frames, bool start) {
        for (const int frame : frames) {
            if ((frame + 1) * w < offset - 8 || frame * w > offset + width() + 8)
                continue;
            drawPhysicsMarker(p, frame * w, (frame + 1) * w, 1, 20, start);
        }
    };
    physicsMarkers(d.sceneKeys.physicsStartMarkers, true);
    physicsMarkers(d.sceneKeys.physicsEndMarkers, false);

    const StopMotionSession& session = StopMotionSession::instance();
    if (session.isWorkspaceActive() && session.isLiveViewActive()) {
        const int cx = w * session.cameraAtAbs();
        if (cx + w >= offset - 8 && cx <= offset + width() + 8) {
            const QPixmap camera(QStringLiteral(":/Resources/camera.svg"));
            if (camera.isNull()) {
                p.setPen(
                    QPen(QColor(220, 140, 60), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                p.drawRect(QRect(QPoint(cx + 2, 2), QPoint(cx + w - 3, 19)));
            } else {
                // Scales the width to a height of 18 with the aspect ratio kept: a 24 by 12 image
                // becomes 36 wide. The inner maximum prevents a division by zero.
                const int iw = std::max(8, 18 * camera.width() / std::max(camera.height(), 1));
                const QRectF target(cx + (w - iw) * 0.5, 2, iw, 18);
                p.setOpacity(0.95);
                p.drawPixmap(target, camera, QRectF(camera.rect()));
                p.setOpacity(1.0);
            }
        }
    }

    // During playback the line follows the displayed frame rather than the playhead; an empty
    // timeline pins it to frame 0.
    const int frame = d.getFrameCount() == 0 ? 0 : (d.playing ? d.displayFrame : d.playhead);
    const int px = frame * w + w / 2;
    p.setPen(QPen(Qt::yellow, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(px, 0, px, height());
    p.setBrush(Qt::yellow);
    const QPoint triangle[3] = {{px - 5, 0}, {px + 5, 0}, {px, 10}};
    p.drawPolygon(triangle, 3);
    // The bottom border belongs to the widget, not the content, so the scroll translation is
    // dropped before it is drawn.
    p.resetTransform();
    p.setPen(QColor(55, 55, 55));
    p.drawLine(0, 21, width(), 21);
}

void ATScrubBar::mousePressEvent(QMouseEvent* event)
{
    const int x = contentX(event->position().x());
    if (event->button() == Qt::LeftButton) {
        // The start handle is tested first, so it wins where a narrow range puts both handles
        // within reach.
        if (playRangeSet() && std::abs(x - rangeStartX()) <= kScrubHandleReach) {
            m_dragMode = DraggingStart;
        } else if (playRangeSet() && std::abs(x - rangeEndX()) <= kScrubHandleReach) {
            m_dragMode = DraggingEnd;
        } else {
            m_dragMode = Scrubbing;
            m_director->setPlayheadAt(std::max(0, x / timelineFrameWidth()), false, false);
        }
        update();
        return;
    }
    if (event->button() == Qt::RightButton) {
        const int key = keyRefAtContentX(x);
        if (key < 0)
            return;
        // This key is the fixed end of a range drawn from here. Nothing changes in the range until
        // the pointer has moved far enough.
        m_contextKey = key;
        m_rightPressed = true;
        m_menuSuppressed = false;
        m_pressPosition = event->position().toPoint();
        update();
    }
}

void ATScrubBar::mouseMoveEvent(QMouseEvent* event)
{
    const int x = contentX(event->position().x());
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (m_dragMode == Scrubbing) {
            m_director->setPlayheadAt(std::max(0, x / timelineFrameWidth()), false, false);
        } else if (m_dragMode == DraggingStart || m_dragMode == DraggingEnd) {
            const int k = keyRefAtContentX(x);
            // The end that stays put. Ordering the pair by min and max keeps the range valid when
            // the handles cross: with 3..8 and the start dragged to 10, the call gets 8 and 10.
            const int other =
                m_dragMode == DraggingStart ? m_director->playRangeEnd : m_director->playRangeStart;
            if (k >= 0) {
                m_director->setPlayRange(std::min(k, other), std::max(k, other));
                // Past the other handle the dragged one takes the other's role, so dragging
                // back moves the same handle instead of stretching the range.
                if (m_dragMode == DraggingStart && k > other)
                    m_dragMode = DraggingEnd;
                else if (m_dragMode == DraggingEnd && k < other)
                    m_dragMode = DraggingStart;
            }
        }
        update();
        return;
    }
    if (buttons & Qt::RightButton) {
        if (m_rightPressed) {
            const QPoint moved = event->position().toPoint() - m_pressPosition;
            if (std::abs(moved.x()) + std::abs(moved.y()) >= kScrubRightDragStart) {
                // The press is now used up as a drag. The drawing branch below runs in this same
                // event, so the range reaches the pointer at once.
                m_rightPressed = false;
                m_dragMode = DrawingRange;
                m_director->setPlayRange(m_contextKey, m_contextKey);
            }
        }
        if (m_dragMode == DrawingRange) {
            const int k = keyRefAtContentX(x);
            if (k >= 0)
                m_director->setPlayRange(std::min(k, m_contextKey), std::max(k, m_contextKey));
            update();
        }
        return;
    }
    const bool nearHandle = playRangeSet() && (std::abs(x - rangeStartX()) <= kScrubHandleReach ||
                                               std::abs(x - rangeEndX()) <= kScrubHandleReach);
    if (nearHandle)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void ATScrubBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_dragMode == Scrubbing) {
            // The mode is cleared before the signal, so directly connected slots already see the
            // scrub as finished.
            m_dragMode = NoDrag;
            emit scrubEnded();
            update();
        } else if (m_dragMode == DraggingStart || m_dragMode == DraggingEnd) {
            m_dragMode = NoDrag;
            update();
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (m_dragMode == DrawingRange) {
            m_dragMode = NoDrag;
            m_contextKey = -1;
            // Where the menu is asked for on the release, it arrives after the drag has ended;
            // where it was asked for on the press, it waited and is dropped here.
            m_menuSuppressed = !m_menuPending;
            m_menuPending = false;
            update();
        } else {
            // Press and pending flags are cleared before the menu opens, because its exec runs a
            // nested event loop in which further events can reach this widget.
            m_rightPressed = false;
            if (m_menuPending) {
                m_menuPending = false;
                openFrameMenu(m_menuPendingPos, m_menuPendingGlobalPos);
            }
        }
    }
}

void ATScrubBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button's double click clears the range; a quick pair of right or middle
    // clicks is not a request to drop it.
    if (event->button() != Qt::LeftButton)
        return;
    // The double click replaces the second press and sets no drag mode, so moving on with the
    // button held does not scrub.
    m_director->playRangeStart = -1;
    m_director->playRangeEnd = -1;
    update();
}

void ATScrubBar::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The suppression is good for one request only; clearing it here lets the next right click
    // open its menu.
    if (m_dragMode == DrawingRange || m_menuSuppressed) {
        m_menuSuppressed = false;
        return;
    }
    // This platform asks for the menu right after the right press: it opens on the release,
    // unless a range is drawn in between.
    if (event->reason() == QContextMenuEvent::Mouse && m_rightPressed) {
        m_menuPending = true;
        m_menuPendingPos = event->pos();
        m_menuPendingGlobalPos = event->globalPos();
        return;
    }
    openFrameMenu(event->pos(), event->globalPos());
}

void ATScrubBar::openFrameMenu(const QPoint& pos, const QPoint& globalPos)
{
    // A right click while the left button scrubs or drags a handle: the menu would take the left
    // release, and the scrub would never end.
    if (m_dragMode == Scrubbing || m_dragMode == DraggingStart || m_dragMode == DraggingEnd)
        return;
    const int frame = std::max(0, (m_horizontalOffset + pos.x()) / timelineFrameWidth());
    // Runs before the menu is built, and a false result means no menu for this frame.
    if (!prepareFrameContextMenu(*m_director, frame, -1))
        return;
    QMenu menu(window());
    appendFrameCommandMenuItems(&menu, *m_director);
    appendCaptureCameraMenuItems(menu);
    execMenu(menu, globalPos);
}

void ATScrubBar::execMenu(QMenu& menu, const QPoint& globalPos)
{
    // Blocks until the menu closes, which is why the caller can keep the menu on its stack.
    menu.exec(globalPos);
}
