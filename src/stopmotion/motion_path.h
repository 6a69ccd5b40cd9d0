#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

// The most steps a path is given, whatever its count says.
constexpr int kMaxMotionPathSteps = 10000;

// A step count as the path's geometry and its playback both take it: 0 (no steps) to
// kMaxMotionPathSteps, whatever a file or a setter stored.
constexpr int boundedMotionPathSteps(int stepCount)
{
    return stepCount < 0 ? 0 : stepCount > kMaxMotionPathSteps ? kMaxMotionPathSteps : stepCount;
}

// One step of a timing path: where it lies and the path's direction there, in degrees.
using MotionPathStep = std::pair<QPointF, double>;

// A timing path drawn over the live view: a shape (freehand, line, ellipse or rectangle) with a
// number of steps spaced along it by an ease curve, one capture per step. Positions are canvas
// coordinates. A value type: the host keeps the scene's paths in a vector.
//
// The timing curve is a chain of cubic segments in a 1000 by 1000 box (x time, y progress):
// lead-in knot at x -40, two handles at x -20, then knot, handle, handle, knot ... up to the key at
// x 1000, two handles at x 1020 and a lead-out knot at x 1040. Real segment k is entries 3 + 3k to
// 6 + 3k.
class MotionPath
{
public:
    enum Kind { Freehand = 0, Line = 1, Ellipse = 2, Rectangle = 3 };

    MotionPath();
    // Copies keep the stored and derived fields; a scale edit in progress is not copied.
    MotionPath(const MotionPath& other);
    MotionPath& operator=(const MotionPath& other);

    int type = Freehand;
    QColor color = Qt::red;
    int stepCount = 10;
    QString text;
    int width = 2;
    // The step the playback marker is on (index into stepPoints); not stored.
    int currentStep = 0;
    QList<QPointF> interpolationPoints;
    // Derived: the outline (both always equal) and the steps.
    QPainterPath painterPath;
    QPainterPath originalPainterPath;
    std::vector<MotionPathStep> stepPoints;
    // Freehand only: the thinned pointer samples the chain was fitted to.
    std::vector<QPointF> rawPoints;
    // Freehand: fitted chain, three entries per knot (handle before, knot, handle after).
    // Line: start and end. Ellipse and rectangle: top-left and bottom-right of the box.
    QList<QPointF> points;

    // State of a scale edit (from its first scaleMotionPath call to resetEdit).
    int editLeftIndex = -1;
    int editRightIndex = -1;
    int editTopIndex = -1;
    int editBottomIndex = -1;
    std::vector<QPointF> editRawPoints;
    QList<QPointF> editPoints;
    double editAspect = -1.0;
    double editMinX = 0.0;
    double editMaxX = 0.0;
    double editMinY = 0.0;
    double editMaxY = 0.0;

    // Adds the offset to the shape and the samples; the caller derives the geometry again.
    void move(QPointF offset);
    // Drags the named edges or corners of the shape's box to pos, relative to the shape as it was
    // when the edit began, so any number of moves between press and release gives one result.
    void scaleMotionPath(bool top, bool bottom, bool left, bool right, QPointF pos,
                         bool keepAspect);
    // Ends a scale edit: boxes are put back in top-left, bottom-right order.
    void resetEdit();
};

// The outline of a path's shape; empty with fewer than two points (and for a freehand chain of
// fewer than two knots).
QPainterPath motionPathOutline(const MotionPath& path);
// The progress (0 at the start of the path, 1 at its end) of each of the stepCount + 1 steps
// timed by the curve; empty for a step count below 1. Progress may leave 0..1 where the curve
// does.
std::vector<double> motionPathTimedProgress(const QList<QPointF>& curve, int stepCount);
// The steps of a path with the given outline.
std::vector<MotionPathStep> motionPathSteps(const MotionPath& path, const QPainterPath& outline);
// Outline and steps stored into the path.
void rebuildMotionPathGeometry(MotionPath& path);
