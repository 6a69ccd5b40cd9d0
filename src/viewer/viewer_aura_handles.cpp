// The origin and target handles of a shooting Energy effect, and the two one-shot pick modes
// that choose a segment of a figure on the canvas.
#include "director/core/director.h"
#include "drawing/aura_centerline.h"
#include "viewer/viewer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Places, draws and drags the origin and target handles of the selected effect, and lets a single
// left click choose a segment while a pick mode is on. A press either ends a pick or begins a
// drag, moves write a running copy of the effect through the director, and the release hands over
// the last copy. auraHandleDrag carries a drag from press to release, while the pick flags decide
// who gets the next click. Starting one pick mode ends the other. Figures and effect stacks are
// read again from the director at each step, so a pick or drag has to cope with a selection that
// has changed meanwhile.
constexpr int kAuraShootMode = 2;

// With one of these tools current, a press on a figure goes past an origin handle lying over it,
// so the figure stays reachable.
bool isAuraPoseTool(int tool)
{
    return tool == 0 || tool == 1 || tool == 9 || tool == 10;
}

// No root is taken, so limits compared with this result must be squared too.
double auraSquaredDistance(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

QPen auraPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, width, style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// Index of the handle nearest to the widget position within 12 pixels (the later of equals);
// origin handles yield to a figure under a pose tool.
int nearestAuraHandle(const Viewer& viewer, const std::vector<Viewer::AuraHandle>& handles,
                      const QPointF& widgetPos, bool skipOrigins)
{
    int result = -1;
    // 12 squared. The test below includes the limit, so a handle exactly 12 pixels away is hit. On
    // a tie the later handle wins: since collectAuraHandles adds the target after the origin, a
    // target lying right on its origin is the one grabbed.
    double limit = 144.0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (skipOrigins && handles[i].kind == 0)
            continue;
        // Measured in widget pixels rather than canvas units, so the reach of a handle does not
        // change with the zoom.
        const double d =
            auraSquaredDistance(viewer.canvasPointToWidget(handles[i].position), widgetPos);
        if (d <= limit) {
            result = static_cast<int>(i);
            limit = d;
        }
    }
    return result;
}

} // namespace

bool Viewer::auraHandlesInteractive() const
{
    return director && !paintPlaying && !pickLocationMode && !director->characterWorkspaceActive &&
           !director->editingClip && director->viewerFxVisible;
}

// Looks up the first selected figure on the active layer at the playhead. Both outputs are written
// only when the result is true. They are filled by assignment from the director's list, so
// changing the stack here does not edit the effect; edits go through applySegmentAuraCanvasEdit.
bool Viewer::auraTargetFigure(Figure& figure, std::vector<FigureFx>& stack) const
{
    if (!director || director->selectedFigures.empty() || director->activeLayer < 0 ||
        director->activeLayer >= static_cast<int>(director->layers.size()))
        return false;
    const int id = director->selectedFigures.front();
    for (const Figure& f :
         director->getFiguresAtFinalFrame(director->playhead, director->activeLayer)) {
        if (f.id == id) {
            figure = f;
            stack = f.fxStack;
            return true;
        }
    }
    return false;
}

// Handles come in pairs, origin first and target second, and drawAuraHandles relies on that order.
// Because the index must equal the selected effect's index, the result is either empty or one
// pair.
std::vector<Viewer::AuraHandle> Viewer::collectAuraHandles(const Figure& figure,
                                                           const std::vector<FigureFx>& stack) const
{
    std::vector<AuraHandle> handles;
    if (!director)
        return handles;
    const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, false);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const FigureFx& fx = stack[i];
        // An effect outside its clip's range is not drawn at this frame: it offers no handles.
        if (!fx.enabled || !fx.inRange || fx.type != FigureFxEnergy ||
            fx.auraMode != kAuraShootMode || fx.auraSegmentId < 0 ||
            director->selectedFigureFxIndex != static_cast<int>(i) ||
            director->selectedFigureFxFigureId != figure.id)
            continue;
        // The effect stores only a segment id, which may no longer match a line of the figure;
        // such an effect gets no handles.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const AuraCenterline& l) {
            return l.segmentId == fx.auraSegmentId;
        });
        // On a line shorter than 4 units the origin would have almost no room to slide.
        if (line == lines.end() || line->length < 4.0)
            continue;
        QPointF point;
        QPointF tangent;
        sampleAuraCenterline(*line, std::clamp(fx.auraOrigin, 0.0, 1.0) * line->length, point,
                             tangent);
        handles.push_back({static_cast<int>(i), 0, point});
        handles.push_back({static_cast<int>(i), 1, auraShootTarget(fx, point, tangent)});
    }
    return handles;
}

void Viewer::drawAuraHandles(QPainter& painter)
{
    if (!director || paintPlaying)
        return;
    // A running pick draws its outlines even when the handles themselves cannot be used.
    const bool picking = auraSegmentPickActive || clipWindowPickActive;
    if (!picking && !auraHandlesInteractive())
        return;
    Figure figure;
    std::vector<FigureFx> stack;
    // A clip window pick can also work on a figure known only through its selected segments. The
    // stack is then empty, so outlines are drawn but no handles.
    if (!auraTargetFigure(figure, stack)) {
        stack.clear();
        if (!clipWindowPickActive || !figureForClipWindowPick(figure))
            return;
    }
    const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, clipWindowPickActive);
    if (lines.empty())
        return;
    painter.save();
    // Points below already went through canvasPointToWidget; a transform left on the painter would
    // be applied on top of that. The save and restore give the caller its own transform back.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (picking) {
        // What can be picked.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(auraPen(QColor(0, 200, 240, 150), 2.0));
        for (const AuraCenterline& line : lines) {
            if (line.points.size() < 2)
                continue;
            QPolygonF poly;
            for (const QPointF& p : line.points)
                poly << canvasPointToWidget(p);
            if (line.closed)
                painter.drawPolygon(poly);
            else
                painter.drawPolyline(poly);
        }
    }
    const std::vector<AuraHandle> handles = collectAuraHandles(figure, stack);
    painter.setPen(auraPen(QColor(0, 200, 240, 180), 1.5, Qt::DashLine));
    // Steps from pair to pair to join each origin with its target. Writing i + 1 < size() instead
    // of i < size() - 1 matters for an empty list, where the unsigned subtraction would wrap
    // around.
    for (std::size_t i = 0; i + 1 < handles.size(); i += 2)
        painter.drawLine(canvasPointToWidget(handles[i].position),
                         canvasPointToWidget(handles[i + 1].position));
    for (const AuraHandle& handle : handles) {
        const bool lit = auraHandleDrag.active && auraHandleDrag.fxIndex == handle.fxIndex &&
                         auraHandleDrag.kind == handle.kind;
        const double half = lit ? 8.0 : 6.5;
        const QPointF p = canvasPointToWidget(handle.position);
        const QRectF shape(p.x() - half, p.y() - half, 2.0 * half, 2.0 * half);
        // Each shape is drawn twice: a dark 3.0 pen, then a bright 1.5 pen with the fill. The dark
        // line reaches 1.5 outside the edge and the bright one 0.75, which leaves a 0.75 dark rim
        // that shows up on light artwork.
        auto drawShape = [&] {
            if (handle.kind == 0)
                painter.drawEllipse(shape);
            else
                painter.drawRect(shape);
        };
        painter.setBrush(Qt::NoBrush);
        painter.setPen(auraPen(QColor(0, 0, 0, 170), 3.0));
        drawShape();
        painter.setPen(auraPen(QColor(0, 220, 255, 255), 1.5));
        painter.setBrush(lit ? QColor(0, 220, 255, 255) : QColor(20, 30, 40, 210));
        drawShape();
    }
    painter.restore();
}

// A true result means the press was used up here, which includes a pick click that hit nothing.
// False leaves it to the caller.
bool Viewer::auraHandleMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !director)
        return false;
    const QPointF w = event->position();
    // 18 widget pixels turned into canvas units and squared, because the picks below measure on
    // the canvas. If one canvas unit covers 2 pixels, the reach is 9 units and the limit 81. The
    // lower bound prevents a division by zero.
    const double pickLimit = std::pow(18.0 / std::max(canvasLengthToWidget(1.0), 0.000001), 2.0);

    if (clipWindowPickActive) {
        // Kept before the reset below, since the loop still needs it. The mode ends on this click
        // whether or not a segment is hit.
        const int excluded = clipWindowPickExcludedSegment;
        clipWindowPickActive = false;
        clipWindowPickExcludedSegment = -1;
        setCursor(Qt::ArrowCursor);
        const QPointF p = translateClickPos(w - panOffset);
        int picked = -1;
        Figure figure;
        if (figureForClipWindowPick(figure)) {
            double limit = pickLimit;
            for (const AuraCenterline& line : figureAuraCenterlines(figure, true)) {
                if (line.segmentId == excluded)
                    continue;
                QPointF nearest;
                QPointF tangent;
                projectAuraCenterline(line, p, nearest, tangent);
                const double d = auraSquaredDistance(nearest, p);
                // Strictly less, so a line exactly at the limit is missed and the earlier of two
                // equally near lines is kept.
                if (d < limit) {
                    limit = d;
                    picked = line.segmentId;
                }
            }
        }
        // The end is announced first and on a miss as well; the picked id follows only on a hit.
        emit pickSignals().clipWindowPickFinished();
        if (picked >= 0)
            emit pickSignals().clipWindowPicked(picked);
        event->accept();
        repaintCanvas();
        return true;
    }

    // Has to run before the flag is read, because it may clear it. A click after the playhead,
    // layer or selection moved then counts as an ordinary press and can still grab a handle.
    endAuraSegmentPickIfItsTargetMoved();
    if (auraSegmentPickActive) {
        const int wanted = auraSegmentPickFxIndex;
        auraSegmentPickActive = false;
        auraSegmentPickFxIndex = -1;
        setCursor(Qt::ArrowCursor);
        // The panel hears of the end before the result is written.
        emit pickSignals().auraSegmentPickFinished();
        const QPointF p = translateClickPos(w - panOffset);
        Figure figure;
        std::vector<FigureFx> stack;
        if (auraTargetFigure(figure, stack)) {
            int picked = -1;
            double fraction = 1.0;
            double limit = pickLimit;
            for (const AuraCenterline& line : figureAuraCenterlines(figure, false)) {
                QPointF nearest;
                QPointF tangent;
                const double u = projectAuraCenterline(line, p, nearest, tangent);
                const double d = auraSquaredDistance(nearest, p);
                if (d < limit) {
                    limit = d;
                    picked = line.segmentId;
                    fraction = u;
                }
            }
            int index = -1;
            // The index was stored when the pick began, so it is checked against the stack as it
            // is now. If it no longer names an Energy effect, the last enabled one in range is
            // used: with 3 effects and a wanted index of 5, the search runs from 2 down to 0.
            if (wanted >= 0 && wanted < static_cast<int>(stack.size()) &&
                stack[static_cast<std::size_t>(wanted)].type == FigureFxEnergy) {
                index = wanted;
            } else {
                for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
                    const FigureFx& fx = stack[static_cast<std::size_t>(i)];
                    if (fx.enabled && fx.inRange && fx.type == FigureFxEnergy) {
                        index = i;
                        break;
                    }
                }
            }
            if (index >= 0 && picked >= 0) {
                FigureFx fx = stack[static_cast<std::size_t>(index)];
                fx.auraSegmentId = picked;
                // In shoot mode the click also sets where along the segment the effect starts;
                // other modes keep their origin.
                if (fx.auraMode == kAuraShootMode)
                    fx.auraOrigin = fraction;
                director->applySegmentAuraCanvasEdit(index, fx, false);
            }
        }
        event->accept();
        repaintCanvas();
        return true;
    }

    if (!auraHandlesInteractive())
        return false;
    Figure figure;
    std::vector<FigureFx> stack;
    if (!auraTargetFigure(figure, stack))
        return false;
    const std::vector<AuraHandle> handles = collectAuraHandles(figure, stack);
    const QPointF p = translateClickPos(w - panOffset);
    // The figure hit test runs only under a pose tool; with other tools origin handles keep their
    // priority.
    const bool figureHit = isAuraPoseTool(director->currentTool) && hitTestFigureAt(director, p);
    const int hit = nearestAuraHandle(*this, handles, w, figureHit);
    if (hit < 0)
        return false;
    const AuraHandle& handle = handles[static_cast<std::size_t>(hit)];
    if (handle.fxIndex < 0 || handle.fxIndex >= static_cast<int>(stack.size()))
        return false;
    auraHandleDrag = AuraHandleDrag{};
    auraHandleDrag.active = true;
    auraHandleDrag.fxIndex = handle.fxIndex;
    auraHandleDrag.kind = handle.kind;
    // Keeps the handle from jumping to the pointer. A handle at (100, 50) pressed at (97, 52)
    // gives an offset of (3, -2), so moving the pointer to (107, 52) puts it at (110, 50).
    auraHandleDrag.grabOffset = handle.position - p;
    auraHandleDrag.dragStartFx = stack[static_cast<std::size_t>(handle.fxIndex)];
    // Moves edit this running copy, and the release passes it on.
    auraHandleDrag.dragFx = auraHandleDrag.dragStartFx;
    setFxHandleCursor(Qt::ClosedHandCursor);
    event->accept();
    repaintCanvas();
    return true;
}

bool Viewer::auraHandleMouseMove(QMouseEvent* event)
{
    // During a pick, moves stop here, so hovering over handles cannot replace the cross cursor.
    if (auraSegmentPickActive || clipWindowPickActive) {
        setCursor(Qt::CrossCursor);
        return true;
    }
    const QPointF w = event->position();
    if (!auraHandleDrag.active) {
        if (event->buttons() != Qt::NoButton || !auraHandlesInteractive())
            return false;
        Figure figure;
        std::vector<FigureFx> stack;
        int hit = -1;
        if (auraTargetFigure(figure, stack)) {
            const QPointF p = translateClickPos(w - panOffset);
            const bool figureHit =
                isAuraPoseTool(director->currentTool) && hitTestFigureAt(director, p);
            hit = nearestAuraHandle(*this, collectAuraHandles(figure, stack), w, figureHit);
        }
        if (hit >= 0) {
            // The saved cursor comes back only when no other effect handle or guide claims the
            // pointer. The hover path returns false even on a hit, so the caller can go on
            // handling the move.
            setFxHandleCursor(Qt::OpenHandCursor);
        } else if (!fxHandleDrag.active && hoveredFxHandle.emitterId < 0 && fxGuideHitTest(w) < 0 &&
                   handleCursorSet) {
            // A guide under the pointer keeps the pointing hand the effect hover just set.
            handleCursorSet = false;
            setCursor(handleSavedCursor);
        }
        return false;
    }
    const QPointF target = translateClickPos(w - panOffset) + auraHandleDrag.grabOffset;
    Figure figure;
    std::vector<FigureFx> stack;
    if (auraTargetFigure(figure, stack)) {
        // Starts from the copy of the previous move, so the fields this handle does not touch stay
        // as they were during the drag.
        FigureFx fx = auraHandleDrag.dragFx;
        const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, false);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const AuraCenterline& l) {
            return l.segmentId == fx.auraSegmentId;
        });
        if (line != lines.end()) {
            if (auraHandleDrag.kind != 0) {
                // Limits how far the target can be dragged: an x of 5200 is stored as 4000.
                fx.auraTarget = QPointF(std::clamp(target.x(), -4000.0, 4000.0),
                                        std::clamp(target.y(), -4000.0, 4000.0));
                fx.auraTargetSet = true;
            } else {
                QPointF nearest;
                QPointF tangent;
                // The pointer is projected onto the segment, so the origin slides along the line
                // however far away the pointer is.
                fx.auraOrigin = projectAuraCenterline(*line, target, nearest, tangent);
            }
            // A move that changes nothing is not applied and leaves the changed flag alone, so a
            // plain click on a handle writes nothing on release.
            if (fx == auraHandleDrag.dragFx) {
                repaintCanvas();
            } else {
                auraHandleDrag.dragFx = fx;
                auraHandleDrag.changed = true;
                // True marks an edit from a drag still under way; the release sends the final one
                // with false.
                director->applySegmentAuraCanvasEdit(auraHandleDrag.fxIndex, fx, true);
            }
        }
    }
    event->accept();
    return true;
}

bool Viewer::auraHandleMouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !auraHandleDrag.active)
        return false;
    // These are copied out first because the reset below wipes the drag. Resetting before the
    // director is called means that code run by that call already finds no active drag.
    const bool changed = auraHandleDrag.changed;
    const int index = auraHandleDrag.fxIndex;
    const FigureFx edited = auraHandleDrag.dragFx;
    auraHandleDrag = AuraHandleDrag{};
    if (changed && director)
        director->applySegmentAuraCanvasEdit(index, edited, false);
    if (handleCursorSet) {
        handleCursorSet = false;
        setCursor(handleSavedCursor);
    }
    event->accept();
    repaintCanvas();
    return true;
}

// --- Segment pick modes
// ---------------------------------------------------------------------------

void Viewer::startAuraSegmentPick(int fxIndex)
{
    // Both modes wait for the same left click and the press handler tests the clip window pick
    // first, so leaving it on would take the click from this pick.
    if (clipWindowPickActive) {
        clipWindowPickActive = false;
        clipWindowPickExcludedSegment = -1;
        setCursor(Qt::ArrowCursor);
        emit pickSignals().clipWindowPickFinished();
        repaintCanvas();
    }
    // One pick at a time: the card whose pick this replaces hears that it ended.
    if (auraSegmentPickActive) {
        auraSegmentPickActive = false;
        emit pickSignals().auraSegmentPickFinished();
    }
    auraSegmentPickActive = true;
    auraSegmentPickFxIndex = fxIndex;
    // Remembers playhead, layer and figure, because the effect index only has meaning for the
    // stack seen at this moment.
    auraSegmentPickTarget = currentAuraPickTarget();
    setCursor(Qt::CrossCursor);
    repaintCanvas();
}

// With nothing selected the figure id is -1, so clearing the selection also counts as a moved
// target.
Viewer::AuraPickTarget Viewer::currentAuraPickTarget() const
{
    if (!director)
        return {};
    return {director->playhead, director->activeLayer,
            director->selectedFigures.empty() ? -1 : director->selectedFigures.front()};
}

void Viewer::endAuraSegmentPickIfItsTargetMoved()
{
    if (auraSegmentPickActive && !(currentAuraPickTarget() == auraSegmentPickTarget))
        cancelAuraSegmentPick();
}

// Does nothing without a running pick, so repeated calls do not announce the end twice.
void Viewer::cancelAuraSegmentPick()
{
    if (!auraSegmentPickActive)
        return;
    auraSegmentPickActive = false;
    auraSegmentPickFxIndex = -1;
    setCursor(Qt::ArrowCursor);
    emit pickSignals().auraSegmentPickFinished();
    repaintCanvas();
}

void Viewer::startClipWindowPick(int excludedSegmentId)
{
    // The replaced pick is fully ended and announced before the new flag is set, so its listeners
    // do not see both modes on.
    if (auraSegmentPickActive) {
        auraSegmentPickActive = false;
        auraSegmentPickFxIndex = -1;
        setCursor(Qt::ArrowCursor);
        emit pickSignals().auraSegmentPickFinished();
        repaintCanvas();
    }
    clipWindowPickActive = true;
    clipWindowPickExcludedSegment = excludedSegmentId;
    setCursor(Qt::CrossCursor);
    repaintCanvas();
}

void Viewer::cancelClipWindowPick()
{
    if (!clipWindowPickActive)
        return;
    clipWindowPickActive = false;
    clipWindowPickExcludedSegment = -1;
    setCursor(Qt::ArrowCursor);
    emit pickSignals().clipWindowPickFinished();
    repaintCanvas();
}

// Prefers the selected figure, then falls back to the figure id held in the first selected
// segment, looked up on the active layer at the playhead. The figure is left untouched when the
// result is false.
bool Viewer::figureForClipWindowPick(Figure& figure) const
{
    std::vector<FigureFx> stack;
    if (auraTargetFigure(figure, stack))
        return true;
    if (!director || director->selectedSegments.empty() || director->activeLayer < 0 ||
        director->activeLayer >= static_cast<int>(director->layers.size()))
        return false;
    const int id = director->selectedSegments.front().first;
    for (const Figure& f :
         director->getFiguresAtFinalFrame(director->playhead, director->activeLayer)) {
        if (f.id == id) {
            figure = f;
            return true;
        }
    }
    return false;
}
