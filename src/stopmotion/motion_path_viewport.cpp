/*
 * Draws the timing paths over the canvas and turns mouse drags into new paths or into moves and
 * scales of the selected one. A press records the tool and the start, moves update the drag, and
 * the release hands the result to the host, which owns the paths; endDrag closes a drag that must
 * not make anything. After an edit rebuildGeometry derives outlines and steps again and stores
 * them through the host. Painting also feeds input: it records the handle squares that the next
 * press is tested against, so a handle can be caught only once it has been painted.
 */
#include "stopmotion/motion_path_viewport.h"

#include "stopmotion/stop_motion_host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// (-1, -1) in m_dragCurrent stands for a shape drag that has not moved yet, so a plain click
// neither previews nor makes a shape.
bool isUnmoved(const QPointF& p)
{
    return p == QPointF(-1.0, -1.0); // fuzzy, as QPointF compares
}

bool toolTakesDrag(StopMotionHost::PathTool tool)
{
    return tool == StopMotionHost::Move || tool == StopMotionHost::Freehand ||
           tool == StopMotionHost::Line || tool == StopMotionHost::Rect ||
           tool == StopMotionHost::Circle;
}

// A cosmetic pen keeps its width on screen whatever scale the painter has.
QPen cosmeticPen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCosmetic(true);
    return pen;
}

// Top row left to right is 0 to 2, the middle sides are 3 and 4, the bottom row is 5 to 7. The
// press handler picks edges by these numbers, so the order must not change alone.
std::array<QPointF, 8> handlePoints(const QRectF& r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    return {QPointF(x, y),
            QPointF(x + w / 2, y),
            QPointF(x + w, y),
            QPointF(x, y + h / 2),
            QPointF(x + w, y + h / 2),
            QPointF(x, y + h),
            QPointF(x + w / 2, y + h),
            QPointF(x + w, y + h)};
}

} // namespace

MotionPathViewport::MotionPathViewport(QObject* parent) : QObject(parent)
{
    StopMotionHost& host = StopMotionHost::instance();
    // Outlines and steps are derived before the repaint, since paint draws the stored ones and
    // works out none itself.
    connect(&host, &StopMotionHost::pathsChanged, this, [this] {
        rebuildGeometry();
        repaint();
    });
    connect(&host, &StopMotionHost::newPathSelected, this, [this](int index) {
        m_selectedPath = index;
        // The handles were those of the path selected before: until the next paint draws the new
        // one's, a press there must not scale the new path by the old one's corners.
        m_handleRects = {};
        repaint();
    });
}

void MotionPathViewport::repaint()
{
    // The canvas callbacks are optional: with none set, this does nothing and sceneFromWidget
    // hands positions back unchanged.
    if (m_canvas.repaint)
        m_canvas.repaint();
}

QPointF MotionPathViewport::sceneFromWidget(const QPointF& widgetPos) const
{
    return m_canvas.sceneFromWidget ? m_canvas.sceneFromWidget(widgetPos) : widgetPos;
}

QRectF MotionPathViewport::shapeRect() const
{
    // Normalized, so that a drag up or to the left still gives a positive width and height.
    return QRectF(m_dragStart, m_dragCurrent).normalized();
}

int MotionPathViewport::hitTestPath(const QPointF& pos) const
{
    const std::vector<MotionPath> paths = StopMotionHost::instance().motionPaths;
    // Goes from last to first because paint draws later paths over earlier ones, so the topmost
    // one under the pointer wins.
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        const QPainterPath& outline = paths[std::size_t(i)].painterPath;
        if (outline.isEmpty())
            continue;
        // The test is on the bounding box, so a press inside a closed shape hits it too. The
        // margin lets flat paths be caught: a horizontal line at y 50 has a box without height but
        // answers from y 42 to 58.
        if (outline.boundingRect().adjusted(-8.0, -8.0, 8.0, 8.0).contains(pos))
            return i;
    }
    return -1;
}

void MotionPathViewport::rebuildGeometry()
{
    StopMotionHost& host = StopMotionHost::instance();
    // Works from a copy taken up front, so the loop does not depend on what the setters below do
    // to the host's list.
    std::vector<MotionPath> paths = host.motionPaths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QPainterPath outline = motionPathOutline(paths[i]);
        host.setMotionPathPainterPath(int(i), outline);
        host.setMotionPathOriginalPainterPath(int(i), outline);
        // Takes the outline just built; the one stored in the copy still belongs to the shape
        // before the change.
        host.setMotionPathStepPoints(int(i), motionPathSteps(paths[i], outline));
    }
}

void MotionPathViewport::paint(QPainter& painter)
{
    const StopMotionHost& host = StopMotionHost::instance();
    // Returns before the handle squares are touched, so an offscreen render leaves those of the
    // last visible paint in place.
    if ((m_canvas.renderingOffscreen && m_canvas.renderingOffscreen()) || !host.pathsOverlayVisible)
        return;
    const std::vector<MotionPath> paths = host.motionPaths;
    const StopMotionHost::PathTool tool = host.activePathTool();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    if (m_dragging && !isUnmoved(m_dragCurrent)) {
        painter.setPen(cosmeticPen(Qt::green, 2.0));
        painter.setBrush(Qt::NoBrush);
        if (tool == StopMotionHost::Circle)
            painter.drawEllipse(shapeRect());
        else if (tool == StopMotionHost::Rect)
            painter.drawRect(shapeRect());
        else if (tool == StopMotionHost::Line)
            painter.drawLine(m_dragStart, m_dragCurrent);
    }
    // The stroke is previewed from the samples; the fitted chain is read only at the release.
    if (tool == StopMotionHost::Freehand && !m_freeDraw.samples.empty()) {
        QPainterPath stroke;
        stroke.moveTo(m_freeDraw.samples.front());
        for (const QPointF& p : m_freeDraw.samples)
            stroke.lineTo(p);
        painter.setPen(cosmeticPen(Qt::blue, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke);
    }

    for (int i = 0; i < int(paths.size()); ++i) {
        const MotionPath& path = paths[std::size_t(i)];
        // Widths come from files too: keep a damaged one from flooding the canvas.
        const QPen pen = cosmeticPen(path.color, std::clamp(path.width, 1, 64));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path.painterPath);
        for (const MotionPathStep& step : path.stepPoints) {
            // Each tick sets its own translation and rotation, which would add up from step to
            // step without the save and restore.
            painter.save();
            painter.setPen(pen);
            painter.translate(step.first);
            painter.rotate(step.second);
            // After the rotation the local x axis points along the path, so this vertical line
            // crosses it at a right angle, 15 units to each side.
            painter.drawLine(QPointF(0.0, 15.0), QPointF(0.0, -15.0));
            painter.restore();
        }
        // The marker follows the host's selected index, while the box and handles below follow
        // this object's own m_selectedPath.
        if (host.pathsPlaying && i == host.selectedMotionPathIndex) {
            QPointF marker;
            // A step outside the list leaves the marker at (0, 0), which the next test takes as
            // nothing to draw.
            if (path.currentStep >= 0 && path.currentStep < int(path.stepPoints.size()))
                marker = path.stepPoints[std::size_t(path.currentStep)].first;
            if (marker.x() != 0.0 || marker.y() != 0.0) {
                // The fill is chosen to stand out from the path's colour. Pure yellow gives 0.299
                // + 0.587 = 0.886 and a dark fill; pure red gives 0.299 and a white one.
                const double luminance = 0.299 * path.color.redF() + 0.587 * path.color.greenF() +
                                         0.114 * path.color.blueF();
                painter.setPen(cosmeticPen(path.color, 2.0));
                painter.setBrush(luminance > 0.55 ? QColor(20, 20, 20) : QColor(Qt::white));
                painter.drawEllipse(QRectF(marker - QPointF(12.0, 12.0), QSizeF(24.0, 24.0)));
            }
        }
        if (i == m_selectedPath) {
            const QRectF box = path.painterPath.boundingRect();
            QPen dashed(QColor(150, 150, 150, 150), 1.0, Qt::DashLine, Qt::SquareCap,
                        Qt::BevelJoin);
            painter.setPen(dashed);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (tool == StopMotionHost::Move) {
                const std::array<QPointF, 8> points = handlePoints(box);
                for (std::size_t h = 0; h < points.size(); ++h) {
                    // Squares of 10 units centred on the handle points: a corner at (100, 40) gets
                    // its top left at (95, 35). They are kept in scene coordinates, the same ones
                    // a press is converted to.
                    const QPoint topLeft(int(points[h].x() - 5.0), int(points[h].y() - 5.0));
                    m_handleRects[h] = QRect(topLeft, QSize(10, 10));
                }
                painter.setPen(QPen(Qt::black));
                painter.setBrush(Qt::white);
                for (const QRect& r : m_handleRects)
                    painter.drawRect(r);
            }
        }
    }
    painter.restore();
}

bool MotionPathViewport::handleMousePress(QMouseEvent* event)
{
    StopMotionHost& host = StopMotionHost::instance();
    const StopMotionHost::PathTool tool = host.activePathTool();
    // False tells the caller that the press was not used here. With None or Bypass chosen, nothing
    // of the drag state is changed.
    if (!host.pathsOverlayVisible || !(event->buttons() & Qt::LeftButton) ||
        tool == StopMotionHost::None || tool == StopMotionHost::Bypass)
        return false;
    const QPointF pos = sceneFromWidget(event->position());
    m_lastPos = pos;
    m_dragging = false;
    // Remembered because the tool may change while the button is down; move and release compare
    // against it.
    m_dragTool = tool;
    switch (tool) {
    case StopMotionHost::Line:
    case StopMotionHost::Rect:
    case StopMotionHost::Circle:
        m_dragStart = pos;
        m_dragCurrent = QPointF(-1.0, -1.0);
        m_dragging = true;
        break;
    case StopMotionHost::Move: {
        // The handle squares are integer rectangles, so the position is rounded to a whole point
        // before the test.
        const QPoint p(int(std::round(pos.x())), int(std::round(pos.y())));
        auto caught = [&](std::initializer_list<int> handles) {
            for (int h : handles)
                if (m_handleRects[std::size_t(h)].contains(p))
                    return true;
            return false;
        };
        // A corner handle is in two of the sets: 0 sets top and left and scales both ways, while 1
        // sets only top. Without a selected path no flag is set, whatever squares are stored.
        m_scaleTop = m_selectedPath >= 0 && caught({0, 1, 2});
        m_scaleBottom = m_selectedPath >= 0 && caught({5, 6, 7});
        m_scaleLeft = m_selectedPath >= 0 && caught({0, 3, 5});
        m_scaleRight = m_selectedPath >= 0 && caught({2, 4, 7});
        const bool handle = m_scaleTop || m_scaleBottom || m_scaleLeft || m_scaleRight;
        // Off the handles, the press selects the path under the pointer and the same drag then
        // moves it. On empty canvas hitTestPath gives -1, which clears the selection and starts no
        // drag.
        if (m_selectedPath == -1 || !handle) {
            const int h = hitTestPath(pos);
            if (h != m_selectedPath) {
                host.setSelectedPath(h);
                m_selectedPath = h;
            }
            m_dragging = h >= 0;
        } else {
            m_dragging = true;
        }
        break;
    }
    case StopMotionHost::Freehand:
        m_dragging = true;
        // Samples are collected from the press on, so the stroke begins exactly where the button
        // went down.
        m_freeDraw.leftButtonDown(pos);
        break;
    default:
        break;
    }
    repaint();
    return true;
}

bool MotionPathViewport::handleMouseMove(QMouseEvent* event)
{
    StopMotionHost& host = StopMotionHost::instance();
    const StopMotionHost::PathTool tool = host.activePathTool();
    if (!host.pathsOverlayVisible || !toolTakesDrag(tool) || !m_dragging ||
        !(event->buttons() & Qt::LeftButton))
        return false;
    if (tool != m_dragTool)
        return true; // the drag belongs to the tool it began with; its release ends it
    // Shift must be the only modifier held; together with Ctrl, for instance, the aspect is not
    // kept.
    const bool keepAspect = event->modifiers() == Qt::ShiftModifier;
    const QPointF pos = sceneFromWidget(event->position());
    switch (tool) {
    case StopMotionHost::Move: {
        // Moving passes on the offset since the last event, so the old position is read before it
        // is replaced. Scaling passes the position itself, as it measures from the start of the
        // edit.
        const QPointF prev = m_lastPos;
        m_lastPos = pos;
        if (m_selectedPath >= 0) {
            if (m_scaleTop || m_scaleBottom)
                host.scaleMotionPath(m_selectedPath, m_scaleTop, m_scaleBottom, m_scaleLeft,
                                     m_scaleRight, pos, keepAspect, true, false);
            else if (m_scaleLeft || m_scaleRight)
                host.scaleMotionPath(m_selectedPath, false, false, m_scaleLeft, m_scaleRight, pos,
                                     keepAspect, true, false);
            else
                host.moveMotionPath(m_selectedPath, pos - prev, true, false);
            // The points have changed, so outline and ticks are derived again on each mouse move
            // to keep up with the pointer.
            rebuildGeometry();
        }
        break;
    }
    case StopMotionHost::Freehand:
        m_lastPos = pos;
        m_freeDraw.leftButtonDrag(pos);
        break;
    default:
        m_dragCurrent = pos;
        break;
    }
    repaint();
    return true;
}

bool MotionPathViewport::handleMouseRelease(QMouseEvent* event)
{
    StopMotionHost& host = StopMotionHost::instance();
    const StopMotionHost::PathTool tool = host.activePathTool();
    // With a tool chosen that takes no drags, the one under way is closed without making a path,
    // and the release is left to the caller.
    if (!host.pathsOverlayVisible || !toolTakesDrag(tool)) {
        endDrag();
        return false;
    }
    if (m_dragging && tool != m_dragTool) {
        // Another path tool was chosen during the drag: what the drag began is not made by the
        // new tool, and a scale edit is ended where it got to rather than left open on the path.
        endDrag();
        return true;
    }
    if (m_dragging && event->button() != Qt::LeftButton) {
        // Another button let go while the left one drags: the drag goes on to its own release.
        // With the left one no longer held, the drag ends without making anything.
        if (!(event->buttons() & Qt::LeftButton))
            endDrag();
        return true;
    }
    // Both conditions count: a release without a press here, or a press that never moved, makes no
    // shape.
    const bool shapeDrawn = m_dragging && !isUnmoved(m_dragCurrent);
    switch (tool) {
    case StopMotionHost::Freehand:
        if (m_dragging && event->button() == Qt::LeftButton) {
            const QPointF pos = sceneFromWidget(event->position());
            m_lastPos = pos;
            // The last position goes in before the fitted points are read, so that the stroke
            // reaches the point of release.
            m_freeDraw.leftButtonUp(pos);
            // The chain has three entries per knot, so more than 4 means at least two knots.
            // motionPathOutline needs entry 4 to draw its first cubic; anything shorter, such as a
            // click, would have an empty outline.
            if (m_freeDraw.fittedPoints.size() > 4) {
                MotionPath path;
                path.type = MotionPath::Freehand;
                path.points = m_freeDraw.fittedPoints;
                path.rawPoints = m_freeDraw.samples;
                host.addMotionPath(path);
            }
            m_freeDraw.clearPoints();
        }
        break;
    case StopMotionHost::Line:
        if (shapeDrawn) {
            MotionPath path;
            path.type = MotionPath::Line;
            // The ends keep the order of the drag, so progress 0 lies where the button was
            // pressed. Colour, width, step count and curve stay at their defaults.
            path.points = {m_dragStart, m_dragCurrent};
            host.addMotionPath(path);
        }
        break;
    case StopMotionHost::Rect:
    case StopMotionHost::Circle:
        if (shapeDrawn) {
            // Boxes are stored as top-left and bottom-right whichever way they were drawn, the
            // order that scaling relies on.
            const QRectF r = QRectF(m_dragStart, m_dragCurrent).normalized();
            MotionPath path;
            path.type = tool == StopMotionHost::Rect ? MotionPath::Rectangle : MotionPath::Ellipse;
            path.points = {r.topLeft(), r.topLeft() + QPointF(r.width(), r.height())};
            host.addMotionPath(path);
        }
        break;
    case StopMotionHost::Move:
        if (m_dragging) {
            // The release may lie beyond the last move event, so the remaining offset is still
            // applied here. The closing flags are false, true, where a running drag passes true,
            // false.
            const QPointF prev = m_lastPos;
            const QPointF pos = sceneFromWidget(event->position());
            m_lastPos = pos;
            if (m_selectedPath >= 0) {
                const bool keepAspect = event->modifiers() == Qt::ShiftModifier;
                if (m_scaleTop || m_scaleBottom)
                    host.scaleMotionPath(m_selectedPath, m_scaleTop, m_scaleBottom, m_scaleLeft,
                                         m_scaleRight, pos, keepAspect, false, true);
                else if (m_scaleLeft || m_scaleRight)
                    host.scaleMotionPath(m_selectedPath, false, false, m_scaleLeft, m_scaleRight,
                                         pos, keepAspect, false, true);
                else
                    host.moveMotionPath(m_selectedPath, pos - prev, false, true);
                rebuildGeometry();
            }
        }
        break;
    default:
        break;
    }
    // The drag state is cleared for every tool, so that no stale edge flag turns a later move into
    // a scale.
    m_dragging = false;
    m_dragCurrent = QPointF(-1.0, -1.0);
    m_scaleTop = m_scaleBottom = m_scaleLeft = m_scaleRight = false;
    repaint();
    return true;
}

// Closes a drag without adding a path; it does not undo moves or scaling already passed to the
// host. Calling it with no drag under way has no effect.
void MotionPathViewport::endDrag()
{
    if (!m_dragging)
        return;
    // The selected index is checked against the host's list before use, in case the list has
    // become shorter than this object's selection.
    StopMotionHost& host = StopMotionHost::instance();
    // The host's scale edit ends through its release call, at the place the last move reached.
    if (m_selectedPath >= 0 && m_selectedPath < int(host.motionPaths.size())) {
        if (m_scaleTop || m_scaleBottom || m_scaleLeft || m_scaleRight)
            host.scaleMotionPath(m_selectedPath, m_scaleTop, m_scaleBottom, m_scaleLeft,
                                 m_scaleRight, m_lastPos, false, false, true);
        rebuildGeometry();
    }
    // Drops an unfinished stroke, which paint would otherwise go on showing while the freehand
    // tool is chosen.
    m_freeDraw.clearPoints();
    m_dragging = false;
    m_dragCurrent = QPointF(-1.0, -1.0);
    m_scaleTop = m_scaleBottom = m_scaleLeft = m_scaleRight = false;
    repaint();
}
