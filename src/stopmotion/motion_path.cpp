/*
 * Turns a timing path's points and ease curve into an outline and a list of steps, and edits the
 * points by moving or scaling them. The geometry runs one way: motionPathOutline builds the shape,
 * motionPathTimedProgress turns the curve into fractions of the way, and motionPathSteps looks
 * each fraction up along the shape. Scaling works from a copy of the points kept in the path
 * between the first scaleMotionPath call and resetEdit. Moving and scaling change only points and
 * samples, so the geometry has to be rebuilt after them.
 */
#include "stopmotion/motion_path.h"

#include "model/interpolation_options.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

MotionPath::MotionPath()
    : interpolationPoints(
          InterpolationOptions::motionPathInterpolationPoints(InterpolationOptions::Linear))
{}

// The edit fields are left out of the list, so they take their defaults and the copy's first scale
// takes a fresh snapshot. A new stored field has to be added both here and in the assignment, or
// copies lose it.
MotionPath::MotionPath(const MotionPath& other)
    : type(other.type), color(other.color), stepCount(other.stepCount), text(other.text),
      width(other.width), currentStep(other.currentStep),
      interpolationPoints(other.interpolationPoints), painterPath(other.painterPath),
      originalPainterPath(other.originalPainterPath), stepPoints(other.stepPoints),
      rawPoints(other.rawPoints), points(other.points)
{}

// Unlike a newly copied path, the target keeps whatever edit fields it already had.
MotionPath& MotionPath::operator=(const MotionPath& other)
{
    if (this == &other)
        return *this;
    type = other.type;
    color = other.color;
    stepCount = other.stepCount;
    text = other.text;
    width = other.width;
    currentStep = other.currentStep;
    interpolationPoints = other.interpolationPoints;
    painterPath = other.painterPath;
    originalPainterPath = other.originalPainterPath;
    stepPoints = other.stepPoints;
    rawPoints = other.rawPoints;
    points = other.points;
    return *this;
}

void MotionPath::move(QPointF offset)
{
    for (QPointF& p : points)
        p += offset;
    // Freehand steps are looked up along the samples, so the samples must shift with the points or
    // the ticks would stay behind the outline.
    for (QPointF& p : rawPoints)
        p += offset;
}

namespace {

// Expects two points and a filled editPoints, both seen to by scaleMotionPath. An edge dragged
// past the opposite one leaves a negative width or height until resetEdit sorts the corners.
void scaleBox(MotionPath& path, bool top, bool bottom, bool left, bool right, QPointF pos,
              bool keepAspect)
{
    QList<QPointF>& pts = path.points;
    // -1.0 means not measured yet in this edit. A height of zero gives an infinite or NaN aspect,
    // which the finite test below turns down.
    if (path.editAspect == -1.0) {
        const double h = pts[1].y() - pts[0].y();
        path.editAspect = (pts[1].x() - pts[0].x()) / h;
    }
    // A box without height has no aspect to keep.
    const bool aspect = keepAspect && std::isfinite(path.editAspect) && path.editAspect != 0.0;
    const QList<QPointF>& start = path.editPoints;
    auto width = [&] { return pts[1].x() - pts[0].x(); };
    // With the aspect kept, a corner drag follows pos.x only and works the height out from the new
    // width, so x must be set before y. For a box from (0, 0) to (200, 100) the aspect is 2;
    // dragging the top-left corner to x 100 leaves a width of 100, and the top lands at 100 - 100
    // / 2 = 50.
    if (top && left) {
        pts[0].setX(pos.x());
        pts[0].setY(aspect ? start[1].y() - width() / path.editAspect : pos.y());
    } else if (top && right) {
        pts[1].setX(pos.x());
        pts[0].setY(aspect ? start[1].y() - width() / path.editAspect : pos.y());
    } else if (bottom && left) {
        pts[0].setX(pos.x());
        pts[1].setY(aspect ? start[0].y() + width() / path.editAspect : pos.y());
    } else if (bottom && right) {
        pts[1].setX(pos.x());
        pts[1].setY(aspect ? start[0].y() + width() / path.editAspect : pos.y());
    } else {
        // Dragging a single edge moves that edge alone and takes no notice of the aspect.
        if (top)
            pts[0].setY(pos.y());
        if (bottom)
            pts[1].setY(pos.y());
        if (left)
            pts[0].setX(pos.x());
        if (right)
            pts[1].setX(pos.x());
    }
}

void scaleLine(MotionPath& path, bool top, bool bottom, bool left, bool right, QPointF pos)
{
    QList<QPointF>& pts = path.points;
    // The ends of a line may lie in any order, so the first call notes which end is on which side.
    // The choice then holds for the whole edit: an end dragged past the other stays the one being
    // dragged.
    if (path.editLeftIndex == -1) {
        // A line from (10, 0) to (50, 80) gets left 0, right 1, top 0 and bottom 1. In a vertical
        // line both left and right name entry 1.
        path.editLeftIndex = pts[1].x() <= pts[0].x() ? 1 : 0;
        path.editRightIndex = pts[0].x() <= pts[1].x() ? 1 : 0;
        path.editTopIndex = pts[1].y() <= pts[0].y() ? 1 : 0;
        path.editBottomIndex = pts[0].y() <= pts[1].y() ? 1 : 0;
    }
    if (top)
        pts[path.editTopIndex].setY(pos.y());
    if (bottom)
        pts[path.editBottomIndex].setY(pos.y());
    if (left)
        pts[path.editLeftIndex].setX(pos.x());
    if (right)
        pts[path.editRightIndex].setX(pos.x());
}

// Rescales one coordinate about the fixed edge `anchor`: the entry at distance d from it (in the
// edit copy) lands at d / extent of the way to pos. Entries on or behind the anchor stay.
void rescaleAxis(double& out, double start, double anchor, double towardsSign, double extent,
                 double pos)
{
    // The sign makes d positive on the side being dragged: 1 for entries right of or below the
    // anchor, -1 for those left of or above it.
    const double d = towardsSign * (start - anchor);
    // Dragging the left edge of a box from 0 to 100 to x 20: an entry that began at 50 has d 50 of
    // 100 and lands at 100 + 0.5 * (20 - 100) = 60.
    if (d > 0.0)
        out = anchor + d / extent * (pos - anchor);
}

// Scales samples and fitted chain together about the box of the samples, so that both keep
// matching. Handles may lie outside that box; beyond the dragged edge their ratio exceeds 1 and
// they land past pos.
void scaleFreehand(MotionPath& path, bool top, bool bottom, bool left, bool right, QPointF pos)
{
    if (path.rawPoints.empty())
        return; // no sample box to scale about
    if (path.editAspect == -1.0) {
        double minX = path.rawPoints.front().x(), maxX = minX;
        double minY = path.rawPoints.front().y(), maxY = minY;
        for (const QPointF& p : path.rawPoints) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        path.editMinX = minX;
        path.editMaxX = maxX;
        path.editMinY = minY;
        path.editMaxY = maxY;
        // Here the aspect only marks the box as measured: it is never negative, so it cannot be
        // mistaken for -1.0 and the box is not measured again during the edit.
        path.editAspect = maxY > minY ? (maxX - minX) / (maxY - minY) : 0.0;
        path.editPoints = path.points;
        path.editRawPoints = path.rawPoints;
    }
    const double w = path.editMaxX - path.editMinX;
    const double h = path.editMaxY - path.editMinY;
    // Ratios come from the start position s, while p supplies the value of an axis that is not
    // dragged. Working from p alone would compound the scale with each mouse move.
    auto apply = [&](QPointF& p, const QPointF& s) {
        double x = p.x(), y = p.y();
        // An axis without extent cannot be scaled: its ratios would divide by zero.
        if (top && h > 0.0)
            rescaleAxis(y, s.y(), path.editMaxY, -1.0, h, pos.y());
        if (bottom && h > 0.0)
            rescaleAxis(y, s.y(), path.editMinY, 1.0, h, pos.y());
        if (left && w > 0.0)
            rescaleAxis(x, s.x(), path.editMaxX, -1.0, w, pos.x());
        if (right && w > 0.0)
            rescaleAxis(x, s.x(), path.editMinX, 1.0, w, pos.x());
        p = QPointF(x, y);
    };
    for (std::size_t i = 0; i < path.rawPoints.size() && i < path.editRawPoints.size(); ++i)
        apply(path.rawPoints[i], path.editRawPoints[i]);
    for (qsizetype i = 0; i < path.points.size() && i < path.editPoints.size(); ++i)
        apply(path.points[i], path.editPoints[i]);
}

} // namespace

void MotionPath::scaleMotionPath(bool top, bool bottom, bool left, bool right, QPointF pos,
                                 bool keepAspect)
{
    // An empty copy means no edit is open. It must be taken before the shape is touched, as the
    // box and freehand scaling measure from it.
    if (editPoints.isEmpty()) {
        editPoints = points;
        editRawPoints = rawPoints;
    }
    switch (type) {
    case Ellipse:
    case Rectangle:
        if (points.size() >= 2)
            scaleBox(*this, top, bottom, left, right, pos, keepAspect);
        break;
    case Line:
        if (points.size() >= 2)
            scaleLine(*this, top, bottom, left, right, pos);
        break;
    default:
        scaleFreehand(*this, top, bottom, left, right, pos);
        break;
    }
}

void MotionPath::resetEdit()
{
    // Corners may have crossed during the drag: (80, 10) and (30, 60) become (30, 10) and (80,
    // 60).
    if ((type == Ellipse || type == Rectangle) && points.size() >= 2) {
        const QPointF a = points[0], b = points[1];
        points[0] = QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        points[1] = QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    }
    // These values are what the scale functions test for a new edit; one left set would carry the
    // old line ends or aspect into the next drag. The minima and maxima need no reset, being
    // measured again once editAspect is -1.0.
    editLeftIndex = editRightIndex = editTopIndex = editBottomIndex = -1;
    editPoints.clear();
    editRawPoints.clear();
    editAspect = -1.0;
}

QPainterPath motionPathOutline(const MotionPath& path)
{
    QPainterPath outline;
    const QList<QPointF>& p = path.points;
    if (p.size() < 2)
        return outline;
    switch (path.type) {
    case MotionPath::Line:
        outline.moveTo(p[0]);
        outline.lineTo(p[1]);
        break;
    case MotionPath::Ellipse:
        outline.addEllipse(QRectF(p[0], QSizeF(p[1].x() - p[0].x(), p[1].y() - p[0].y())));
        break;
    case MotionPath::Rectangle:
        outline.addRect(QRectF(p[0], QSizeF(p[1].x() - p[0].x(), p[1].y() - p[0].y())));
        break;
    default:
        // Knots sit at entries 1, 4, 7 and so on. The first cubic runs from p[1] through the
        // handles p[2] and p[3] to p[4]; the outermost handles of the chain are not used.
        outline.moveTo(p[1]);
        for (qsizetype k = 4; k < p.size(); k += 3)
            outline.cubicTo(p[k - 2], p[k - 1], p[k]);
        break;
    }
    return outline;
}

namespace {

double cubicAt(double a, double b, double c, double d, double u)
{
    const double v = 1.0 - u;
    return v * v * v * a + 3.0 * v * v * u * b + 3.0 * v * u * u * c + u * u * u * d;
}

// A single sample gives a path with only a moveTo, which Qt counts as empty, so the caller falls
// back to the outline.
QPainterPath rawPolyline(const std::vector<QPointF>& samples)
{
    QPainterPath line;
    if (samples.empty())
        return line;
    line.moveTo(samples.front());
    for (std::size_t i = 1; i < samples.size(); ++i)
        line.lineTo(samples[i]);
    return line;
}

MotionPathStep stepAt(const QPainterPath& lookup, double progress)
{
    // Qt answers (0, 0) for a fraction outside 0..1, which would put a step at the canvas origin:
    // a curve that overshoots holds the step at the end it overshoots.
    const double t = std::clamp(progress, 0.0, 1.0);
    const QPointF p = lookup.pointAtPercent(t);
    // The direction is that of the chord from 5 % before the step to 5 % after it, which smooths
    // jitter in the samples. At either end the chord is cut to the half that exists.
    const QPointF a = lookup.pointAtPercent(std::max(0.0, t - 0.05));
    const QPointF b = lookup.pointAtPercent(std::min(1.0, t + 0.05));
    return {p, std::atan2(b.y() - a.y(), b.x() - a.x()) * 57.2957795};
}

} // namespace

std::vector<double> motionPathTimedProgress(const QList<QPointF>& curve, int stepCount)
{
    std::vector<double> progress;
    stepCount = boundedMotionPathSteps(stepCount);
    if (stepCount < 1 || curve.size() < 7)
        return progress;
    const int e = stepCount;
    // Time is divided by e - 1, so step e - 1 already reaches time 1000 and step e is set to the
    // end outright. With 10 steps, step 1 falls at 111 and step 9 at 1000.
    const double dt = e == 1 ? 1.0 : 1.0 / double(e - 1);
    int segment = 0; // entries 3 + 3k .. 6 + 3k
    progress.reserve(std::size_t(e) + 1);
    for (int i = 0; i <= e; ++i) {
        if (i == 0) {
            progress.push_back(0.0);
            continue;
        }
        if (i == e) {
            progress.push_back(1.0);
            continue;
        }
        const double h = std::round(std::min(1.0, i * dt) * 1000.0);
        // The entry where the current segment ends. Times only grow from step to step, so the
        // segment never has to go back.
        const qsizetype end = 6 + 3 * segment;
        if (end < curve.size() && h > curve[end].x() && end + 3 < curve.size())
            ++segment;
        const qsizetype s = 3 + 3 * segment;
        if (s + 3 >= curve.size()) {
            progress.push_back(curve.back().y() / 1000.0);
            continue;
        }
        const QPointF p0 = curve[s], p1 = curve[s + 1], p2 = curve[s + 2], p3 = curve[s + 3];
        // Time is itself a cubic in u, so the u for time h is found by halving, which relies on x
        // rising along the segment. The interval is below 0.0001 after 14 halvings (1 / 16384),
        // long before the guard runs out.
        double lo = 0.0, hi = 1.0, u = 0.5;
        for (int guard = 0; guard < 200; ++guard) {
            u = (lo + hi) / 2.0;
            const double x = cubicAt(p0.x(), p1.x(), p2.x(), p3.x(), u);
            if (std::abs(h - x) <= 0.001 || std::abs(lo - hi) <= 0.0001)
                break;
            if (x > h)
                hi = u;
            else
                lo = u;
        }
        progress.push_back(cubicAt(p0.y(), p1.y(), p2.y(), p3.y(), u) / 1000.0);
    }
    return progress;
}

std::vector<MotionPathStep> motionPathSteps(const MotionPath& path, const QPainterPath& outline)
{
    std::vector<MotionPathStep> steps;
    // A count read from a damaged file must not make millions of ticks; the panel offers 150.
    const int e = boundedMotionPathSteps(path.stepCount);
    if (e < 1)
        return steps;
    // Seven entries are the least that hold the first real segment, 3 to 6. With a shorter curve
    // the steps are spread evenly below.
    if (!path.points.isEmpty() && path.interpolationPoints.size() >= 7) {
        QPainterPath lookup = outline;
        // Freehand steps follow the samples as drawn; the fitted chain serves only when there is
        // no usable polyline.
        if (path.type == MotionPath::Freehand) {
            const QPainterPath raw = rawPolyline(path.rawPoints);
            if (!raw.isEmpty())
                lookup = raw;
        }
        if (lookup.isEmpty())
            return steps;
        for (double progress : motionPathTimedProgress(path.interpolationPoints, e))
            steps.push_back(stepAt(lookup, progress));
        return steps;
    }
    if (outline.isEmpty())
        return steps;
    // Both ends are included, giving e + 1 steps: for e of 4 they lie at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= e; ++i)
        steps.push_back(stepAt(outline, double(i) / double(e)));
    return steps;
}

// Needed after a change to the points, type, step count or curve. The outline comes first because
// the steps are looked up along it.
void rebuildMotionPathGeometry(MotionPath& path)
{
    path.painterPath = motionPathOutline(path);
    path.originalPainterPath = path.painterPath;
    path.stepPoints = motionPathSteps(path, path.painterPath);
}
