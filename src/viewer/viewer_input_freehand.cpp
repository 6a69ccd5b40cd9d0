// The freehand tools on the canvas: what a press, drag and release record, and what the release
// hands to the Director.
#include "director/core/director.h"
#include "drawing/cubic_curve.h"
#include "drawing/curve_fitting.h"
#include "drawing/drawing.h"
#include "geometry/point_simplification.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "textures/brush_textures.h"
#include "viewer/viewer.h"

#include <algorithm>
#include <cmath>

namespace {

// Pi / 12 in radians, the unit of the angles that snapTo15Degrees gets from std::atan2.
constexpr double kFifteenDegrees = 0.2617993877991494;
// In scene units and not scaled by zoom. A release that falls short of it counts as a click and
// builds no stroke.
constexpr double kMinimumFreehandMove = 5.0;
// The width tool follows the pointer at most once per this interval.
constexpr qint64 kWidthUpdateIntervalMs = 16;

// Empty and single-point input gives 0, because the loop starts at the second point.
double polylineLength(const std::vector<QPointF>& points)
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

// Stamp brushes and brush 52 keep every recorded point.
enum class FreehandBrushKind { Plain, Stamp, Brush52 };

FreehandBrushKind freehandBrushKind(int index)
{
    // An index of 100 or more is a stamp only if none of the three tile lookups claims it; a tile
    // falls through and counts as Plain.
    if (index >= 100 && !BrushTextures::isBundledTile(index) && !BrushTextures::isUserTile(index) &&
        !BrushTextures::isProjectEmbeddedTile(index))
        return FreehandBrushKind::Stamp;
    return index == 52 ? FreehandBrushKind::Brush52 : FreehandBrushKind::Plain;
}

} // namespace

double Viewer::currentRawPointMinDistanceScene() const
{
    // The spacing is 2 / zoom with a floor of 0.75: zoom 1 gives 2.0, while zoom 4 gives 0.5,
    // raised to 0.75. The inner max keeps the division finite when zoom is zero.
    return std::max(0.75, 2.0 / std::max(effectiveZoom(), 0.001));
}

double Viewer::drawSnapRadiusScene() const
{
    // Dividing by zoom keeps the radius constant on screen: a setting of 10 reaches 5 scene units
    // at zoom 2.
    return director->drawSnapRadius / std::max(effectiveZoom(), 0.001);
}

bool Viewer::drawSnapEnabled() const
{
    if (director->currentTool != kDrawTool)
        return false;
    const Qt::KeyboardModifiers held =
        mergedModifiers(Qt::KeyboardModifiers(currentModifiers)) &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool altOnly = held == Qt::AltModifier;
    // Alt held alone inverts the setting for as long as it is down. Alt together with another of
    // the masked keys leaves the setting as it is.
    return altOnly != director->drawSnap;
}

bool Viewer::straightLineMode() const
{
    // Control is left out of the mask, so Shift+Control still draws a straight line and can add
    // the angle snap. Alt is in it and turns the mode off.
    const Qt::KeyboardModifiers held =
        Qt::KeyboardModifiers(currentModifiers) & (Qt::ShiftModifier | Qt::AltModifier);
    return held == Qt::ShiftModifier;
}

bool Viewer::angleSnapHeld() const
{
    const Qt::KeyboardModifiers mods(currentModifiers);
    return mods.testFlag(Qt::ShiftModifier) && mods.testFlag(Qt::ControlModifier);
}

QPointF Viewer::snapTo15Degrees(const QPointF& start, const QPointF& end)
{
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    // A segment this short has no usable direction, so the end is returned unrotated.
    if (length < 0.000001)
        return end;
    // std::round takes halves away from zero.
    const double k = std::round(std::atan2(d.y(), d.x()) / kFifteenDegrees);
    // The length is kept and only the direction changes. From (0, 0) to (10, 3) the angle is about
    // 16.7 degrees, so k is 1 and the end becomes roughly (10.08, 2.70).
    return start + length * QPointF(std::cos(kFifteenDegrees * k), std::sin(kFifteenDegrees * k));
}

QPointF Viewer::applyDrawLineSnap(const QPointF& point, bool enabled)
{
    // Cleared before any return, so a disabled or missed snap also wipes the previous hit.
    // endSnapPoint keeps its old value then and means something only while endSnapHit is true.
    endSnapHit = false;
    if (!enabled)
        return point;
    const double radius = drawSnapRadiusScene();
    // The search takes the squared radius.
    const DrawingStrokeSnapHit hit = director->findSceneDrawingStrokeSnap(point, radius * radius);
    if (!hit.found)
        return point;
    endSnapHit = true;
    endSnapPoint = hit.point;
    return hit.point;
}

void Viewer::clearDrawSnapState()
{
    // Only the flags are reset; the stored points stay behind and must not be read while their
    // flag is false.
    gestureStartRecorded = false;
    endSnapHit = false;
    selfSnapHit = false;
}

QPointF Viewer::drawGestureStartPoint() const
{
    // For the draw tool this is the start after snapping, which can differ from the press
    // position. The blob and pencil tools record no start and fall back to the press.
    return gestureStartRecorded ? gestureStartPoint : pressScenePoint;
}

void Viewer::updateDrawSelfSnapPreview(const QPointF& endPoint)
{
    // Sets the preview state only and never moves the end point. finalizeFreehandStroke decides
    // with stricter tests whether the stroke really closes.
    selfSnapHit = false;
    if (!drawSnapEnabled() || !gestureStartRecorded)
        return;
    if (Utilities::getDistance(endPoint, gestureStartPoint) <= drawSnapRadiusScene()) {
        selfSnapHit = true;
        selfSnapPoint = gestureStartPoint;
    }
}

void Viewer::beginFreehandStroke(const QPointF& point, double pressure,
                                 unsigned long long timestamp)
{
    const int tool = director->currentTool;
    // The range check depends on the order of the tool constants, with the freehand tools lying
    // between kDrawTool and kWidthTool.
    if (tool < kDrawTool || tool > kWidthTool)
        return;
    if (tool == kEraserTool) {
        strokePeakPressure = pressure;
        eraserStraightLine = eraserAngleSnap = false;
        // The gesture is opened before anything is erased, even when Shift defers the erasing;
        // finalizeFreehandStroke closes it.
        director->startEraserGesture();
        const Qt::KeyboardModifiers held = currentStrokeModifiers();
        if (held.testFlag(Qt::ShiftModifier) && !held.testFlag(Qt::AltModifier)) {
            // The straight line is only previewed until Shift goes or the pointer lifts.
            eraserStraightLine = true;
            eraserAngleSnap = held.testFlag(Qt::ControlModifier);
        } else {
            director->eraseAtEraserPoint(point, pressure);
        }
        return;
    }
    if (tool == kSculptTool || tool == kWidthTool) {
        director->startSculptGesture();
        director->sculptAtPoint(point, pressure);
        return;
    }
    if (tool == kPencilTool)
        director->pickPencilStrokeAnchor(point);
    if (tool != kDrawTool && tool != kBlobTool && tool != kPencilTool)
        return;

    QPointF p = point;
    strokeStartPressure = strokePeakPressure = pressure;
    // Kept until the release, which passes it to buildFromPoints for stamps and brush 52 and then
    // clears it.
    liveStrokeId = newDrawingStrokeId();
    strokeTargetFigureId = -1;
    // A stamp stroke settles its figure at the press: the replace target wins, then the current
    // multi-stroke figure, then a new id. Other brushes keep -1.
    if (freehandBrushKind(director->activeProfile().ink.brush.index) == FreehandBrushKind::Stamp) {
        if (director->strokeReplaceTarget.figureId != -1)
            strokeTargetFigureId = director->strokeReplaceTarget.figureId;
        else if (director->multiStrokeFigureId != -1)
            strokeTargetFigureId = director->multiStrokeFigureId;
        else
            strokeTargetFigureId = Utilities::instance().getNextFigureId();
    }
    // Filter, stabilization and spacing are set before leftButtonDown, so they already apply to
    // the first sample. The pencil passes a stabilization of zero.
    drawing->liveFilterEnabled = true;
    drawing->setLiveStabilization(director->drawStabilizationType,
                                  tool == kPencilTool ? 0.0 : director->getDrawStabilization());
    drawing->setRawPointMinDistance(currentRawPointMinDistanceScene());
    if (tool == kDrawTool) {
        // The start is recorded after snapping, so closing the stroke later aims at the same point
        // that the drawing received first.
        p = applyDrawLineSnap(p, drawSnapEnabled());
        gestureStartRecorded = true;
        gestureStartPoint = p;
    } else {
        gestureStartRecorded = false;
        endSnapHit = false;
    }
    selfSnapHit = false;
    drawing->leftButtonDown(p, pressure, timestamp);
}

void Viewer::commitEraserStraightStroke(const QPointF& end, double pressure)
{
    const QPointF e = eraserAngleSnap ? snapTo15Degrees(pressScenePoint, end) : end;
    // The whole segment is erased with the strongest pressure seen in the gesture, not just the
    // pressure at its end.
    director->eraseStraightSegment(pressScenePoint, e, std::max(pressure, strokePeakPressure));
    // Clearing the flags keeps the release from erasing the same segment again after Shift was let
    // go mid-drag.
    eraserStraightLine = eraserAngleSnap = false;
}

void Viewer::continueFreehandStroke(const QPointF& point, double pressure,
                                    unsigned long long timestamp)
{
    // A lasso drag only collects points, whichever tool is current.
    if (ctrlLasso || shiftLasso) {
        drawing->leftButtonDrag(point, pressure, timestamp);
        return;
    }
    const int tool = director->currentTool;
    if (tool == kEraserTool) {
        strokePeakPressure = std::max(strokePeakPressure, pressure);
        const Qt::KeyboardModifiers held = currentStrokeModifiers();
        if (held.testFlag(Qt::ShiftModifier) && !held.testFlag(Qt::AltModifier)) {
            eraserStraightLine = true;
            eraserAngleSnap = held.testFlag(Qt::ControlModifier);
            // Nothing is erased while the line is previewed; the overlay is redrawn to follow the
            // pointer.
            refreshDrawBrushOverlay();
            return;
        }
        // Shift went during the drag: the line is erased, then freehand erasing goes on.
        if (eraserStraightLine)
            commitEraserStraightStroke(point, pressure);
        director->eraseAtEraserPoint(point, pressure);
        return;
    }
    if (tool == kWidthTool) {
        // A sample that comes too early is parked, and a newer one overwrites it. With samples at
        // 0, 5, 12 and 20 ms, the first is applied, the next two are parked in turn, and the one
        // at 20 ms is applied and drops the parked one.
        if (widthThrottle.isValid() && widthThrottle.elapsed() < kWidthUpdateIntervalMs) {
            widthPointPending = true;
            pendingWidthPoint = point;
            pendingWidthPressure = pressure;
            return;
        }
        widthThrottle.start();
        widthPointPending = false;
    }
    if (tool == kSculptTool || tool == kWidthTool) {
        director->sculptAtPoint(point, pressure);
        return;
    }
    if (tool != kDrawTool && tool != kBlobTool && tool != kPencilTool)
        return;

    // Set again for each sample, since it depends on the zoom at that moment.
    drawing->setRawPointMinDistance(currentRawPointMinDistanceScene());
    strokePeakPressure = std::max(strokePeakPressure, pressure);
    const bool snapping = drawSnapEnabled();
    if (straightLineMode()) {
        const QPointF s = drawGestureStartPoint();
        QPointF e = angleSnapHeld() ? snapTo15Degrees(s, point) : point;
        if (tool == kDrawTool) {
            // Snapping to a stroke comes after the angle snap, so a hit can pull the end off the
            // 15 degree direction.
            e = applyDrawLineSnap(e, snapping);
            updateDrawSelfSnapPreview(e);
        }
        // The line is rebuilt from its start on each move, with the peak pressure at both ends, so
        // its width does not taper.
        drawing->updateStraightLineStroke(s, e, strokePeakPressure, strokePeakPressure);
        return;
    }
    if (tool == kDrawTool) {
        // The returned point is dropped on purpose: the call updates the snap hit for display,
        // while the unsnapped pointer position goes into the stroke.
        applyDrawLineSnap(point, snapping);
        updateDrawSelfSnapPreview(point);
    }
    drawing->leftButtonDrag(point, pressure, timestamp);
}

void Viewer::finalizeFreehandStroke(const QPointF& point, double pressure,
                                    unsigned long long timestamp)
{
    const int tool = director->currentTool;
    if (tool == kSculptTool || tool == kWidthTool) {
        // The parked sample is applied before the gesture is finished, or the last pointer
        // position before the release would be lost.
        if (widthPointPending) {
            widthPointPending = false;
            director->sculptAtPoint(pendingWidthPoint, pendingWidthPressure);
        }
        // An invalid timer lets the first drag sample of the next gesture through without waiting.
        widthThrottle.invalidate();
        director->finishSculptGesture();
        director->recordMorphEditAfterGesture();
        return;
    }
    if (tool == kEraserTool) {
        if (eraserStraightLine)
            commitEraserStraightStroke(point, pressure);
        const Qt::KeyboardModifiers held =
            currentStrokeModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const QPointF e = held == (Qt::ShiftModifier | Qt::ControlModifier)
                              ? snapTo15Degrees(pressScenePoint, point)
                              : point;
        director->finishEraserGesture(e, pressure);
        eraserStraightLine = eraserAngleSnap = false;
        director->recordMorphEditAfterGesture();
        return;
    }
    if (tool != kDrawTool && tool != kBlobTool && tool != kPencilTool) {
        director->recordMorphEditAfterGesture();
        return;
    }

    QPointF p = point;
    bool closed = false;
    const bool straight = straightLineMode();
    const bool snapping = drawSnapEnabled();
    // When this is true, the block below has already applied angle snap and stroke snap to the end
    // point, and the straight-line branch must not angle-snap it again.
    const bool selfCloseHandled = tool == kDrawTool && snapping && gestureStartRecorded;
    if (selfCloseHandled) {
        QPointF e = p;
        if (straight && angleSnapHeld())
            e = snapTo15Degrees(gestureStartPoint, e);
        // A copy whose last point is moved onto the start, so the tests below measure the closed
        // outline without touching the recorded points.
        std::vector<QPointF> ring = drawing->points;
        std::size_t distinct = 0;
        if (!ring.empty()) {
            ring.back() = gestureStartPoint;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                // This ends up one past the index of the last point lying away from the first, not
                // a count of unique points. For A, B, C, A it is 3.
                if (Utilities::getDistance(ring[i], ring.front()) > 0.000001)
                    distinct = i + 1;
            }
        }
        const double radius = drawSnapRadiusScene();
        // Ending near the start is not enough: the outline must also be longer than twice the
        // radius. With a radius of 8, a wiggle of 16 units or less stays open.
        if (Utilities::getDistance(e, gestureStartPoint) <= radius && ring.size() >= 3 &&
            distinct >= 3 && polylineLength(ring) > 2.0 * radius) {
            closed = true;
            p = gestureStartPoint;
        } else {
            p = applyDrawLineSnap(e, snapping);
        }
        updateDrawSelfSnapPreview(p);
    }

    const FreehandBrushKind brushKind =
        freehandBrushKind(director->activeProfile().ink.brush.index);
    const bool stamp = brushKind == FreehandBrushKind::Stamp;
    const bool drawPressure = director->getDrawPressure();
    std::vector<QPointF> stampPoints;
    std::vector<double> stampPressures;
    if (stamp) {
        // Copied before leftButtonUp, so whatever that call does to the recorded points does not
        // reach the stamps.
        stampPoints = drawing->points;
        if (drawPressure)
            stampPressures = drawing->pressures;
    }

    if (straight) {
        strokePeakPressure = std::max(strokePeakPressure, pressure);
        const QPointF s = drawGestureStartPoint();
        QPointF e = p;
        if (!selfCloseHandled && angleSnapHeld())
            e = snapTo15Degrees(s, e);
        drawing->updateStraightLineStroke(s, e, strokePeakPressure, strokePeakPressure);
        if (stamp) {
            // The line was just rebuilt up to its final end, so the copies taken earlier are out
            // of date.
            stampPoints = drawing->points;
            stampPressures = drawing->pressures;
        }
    } else {
        drawing->leftButtonUp(p, pressure, stamp ? false : drawPressure, timestamp);
    }

    const Qt::KeyboardModifiers heldKeys =
        Qt::KeyboardModifiers(currentModifiers) &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const struct
    {
        bool controlOnly;
        bool altOnly;
    } held{heldKeys == Qt::ControlModifier, heldKeys == Qt::AltModifier};
    const std::vector<QPointF>& measured = stamp ? stampPoints : drawing->points;
    bool moved = false;
    // With Control or Alt alone held, the distance from press to release decides; otherwise the
    // path length does. A 40 unit scribble ending 3 units from the press is a stroke without keys
    // but a click with Control.
    if (measured.size() >= 2) {
        if (held.altOnly || held.controlOnly)
            moved = Utilities::getDistance(point, pressScenePoint) >= kMinimumFreehandMove;
        else
            moved = polylineLength(measured) >= kMinimumFreehandMove;
    }

    if (!moved) {
        if (tool != kPencilTool) {
            // A click with Control alone picks or drops a replace target, and one with Alt alone
            // starts adding strokes. Without those keys it builds nothing.
            if (held.controlOnly) {
                director->toggleStrokeReplaceTargetAtPoint(point);
                lastFreehandBuild = {FreehandBuild::ReplaceToggle, {point}, 0, false};
                ++freehandBuildCount;
            } else if (held.altOnly) {
                director->beginAddStrokesAtPoint(point);
                lastFreehandBuild = {FreehandBuild::AddStrokes, {point}, 0, false};
                ++freehandBuildCount;
            }
        }
    } else {
        const DrawStrokeFitParams fit = drawStrokeFitParamsForTool(tool, director->getPrecision());
        // Raw samples are copied before simplifyPoints changes the recorded points, because the
        // curve build takes both sets.
        std::vector<QPointF> rawPoints = drawing->points;
        std::vector<double> rawPressures =
            drawPressure ? drawing->pressures : std::vector<double>();
        if (tool != kBlobTool && brushKind == FreehandBrushKind::Plain)
            drawing->simplifyPoints(fit.simplifyTolerance);
        // Read after simplification, so these go with the points as they now stand, while
        // rawPressures go with rawPoints.
        std::vector<double> pressures = drawPressure ? drawing->pressures : std::vector<double>();
        auto record = [this](FreehandBuild::Kind kind, const std::vector<QPointF>& points,
                             int curves, bool isClosed) {
            lastFreehandBuild = {kind, points, curves, isClosed};
            ++freehandBuildCount;
        };
        if (tool == kBlobTool) {
            director->buildFromBlobContour(drawing->points, pressures);
            record(FreehandBuild::Blob, drawing->points, 0, false);
        } else if (stamp) {
            // The last stamp is put exactly on the start of a closed stroke, or else on the point
            // it snapped to.
            if (!stampPoints.empty() && closed)
                stampPoints.back() = gestureStartPoint;
            else if (!stampPoints.empty() && endSnapHit)
                stampPoints.back() = p;
            director->buildFromPoints(stampPoints, stampPressures, liveStrokeId,
                                      strokeTargetFigureId, currentDrawFrame, closed);
            record(FreehandBuild::Points, stampPoints, 0, closed);
        } else {
            std::vector<QPointF> points = drawing->points;
            if (closed && !points.empty())
                points.back() = gestureStartPoint;
            if (brushKind == FreehandBrushKind::Brush52) {
                director->buildFromPoints(points, pressures, liveStrokeId, strokeTargetFigureId, -1,
                                          closed);
                record(FreehandBuild::Points, points, 0, closed);
            } else if (!fit.fitCurves) {
                director->buildFromPoints(points, pressures, QString(), -1, -1, closed);
                record(FreehandBuild::Points, points, 0, closed);
            } else {
                std::vector<CubicCurve> curves;
                if (closed) {
                    std::vector<QPointF> ring = points;
                    // The closing point repeats the start, so A, B, C, A is fitted as A, B, C. The
                    // size check leaves at least one point.
                    while (ring.size() > 1 &&
                           Utilities::getDistance(ring.back(), ring.front()) <= 0.000001)
                        ring.pop_back();
                    int start = 0;
                    curves = fitClosedBezierCurvesFromPoints(ring, fit.fitError, &start);
                    // The fit reports its starting vertex in start, and the pressures and raw
                    // samples are turned to match it. They stay untouched if the fit failed.
                    if (!curves.empty())
                        turnClosedStrokeSamplesToVertex(ring, start, pressures, rawPoints,
                                                        rawPressures);
                }
                // Reached by open strokes and by closed ones whose ring could not be fitted; the
                // latter still pass closed to the build.
                if (curves.empty())
                    curves = fitDrawingStrokeBezierCurves(points, fit);
                if (!curves.empty()) {
                    director->buildFromBezierCurves(curves, pressures, rawPoints, rawPressures,
                                                    closed);
                    record(FreehandBuild::Curves, points, static_cast<int>(curves.size()), closed);
                } else {
                    // If neither fit gives a curve, the stroke is still built from its points
                    // rather than dropped.
                    director->buildFromPoints(points, pressures, QString(), -1, -1, closed);
                    record(FreehandBuild::Points, points, 0, closed);
                }
            }
        }
    }

    liveStrokeId = QString();
    strokeTargetFigureId = -1;
    // Must follow the builds, which still read endSnapHit; after this the next press starts
    // without leftover snaps.
    clearDrawSnapState();
    director->recordMorphEditAfterGesture();
}
