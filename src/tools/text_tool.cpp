/*
 * Starts a text edit or picks an existing text figure, using selection state kept in Director. The
 * press clears the selection and then picks a text figure or leaves none. The release tells the
 * two cases apart by the grab offset alone: (-1, -1) means nothing was picked and a new text may
 * be asked for.
 */
#include "tools/text_tool.h"

#include "director/core/director.h"
#include "director/drawing/stroke_edit.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"

bool TextTool::onMousePress(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    d.activeFigureId = -1;
    d.selectedSegment = -1;
    d.selectedFigures.clear();
    d.selectedPolyfill = -1;
    Utilities& u = Utilities::instance();
    // Both hits are taken before either is used, because a text hit wins over a joint hit at the
    // same point.
    const FigureHit joint = u.findClosestPoint(event.scenePos, false);
    const FigureHit text = u.checkTextClicked(event.scenePos, false);
    const Frame* frame = d.currentKeyframeFrame();
    // A picked text figure is what the drag moves, and the release commits that move.
    if (text.figureId != -1) {
        d.pressOnSelection = true;
        d.selectedFigures = {text.figureId};
        if (const Figure* f = frame ? frame->findFigure(text.figureId) : nullptr)
            d.grabOffset = event.scenePos - f->location;
        d.activeFigureId = text.figureId;
    } else if (joint.figureId != -1) {
        // A joint picks its figure only when the figure shows a text.
        const Figure* f = frame ? frame->findFigure(joint.figureId) : nullptr;
        if (f && !f->text.isEmpty()) {
            d.pressOnSelection = true;
            d.selectedFigures = {f->id};
            d.grabOffset = event.scenePos - f->location;
            d.activeFigureId = f->id;
        }
    } else {
        // Runs only when neither a text nor a joint was hit. A joint of a figure without text
        // skips this and picks nothing.
        clearDrawingStrokeEditState(d);
    }
    d.updateProperties();
    d.updateTopBar();
    return true;
}

bool TextTool::onMouseRelease(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    const QPointF unset(-1.0, -1.0);
    // One differing coordinate is enough to count as a pick, so an offset of (-1, 5) still goes to
    // Director.
    if (!qFuzzyCompare(d.grabOffset.x(), unset.x()) || !qFuzzyCompare(d.grabOffset.y(), unset.y()))
        return false; // a text figure was picked: Director commits its drag
    QString text;
    // No figure is created when no callback is set or when it returns false.
    if (d.askFigureText && d.askFigureText(text))
        d.createTextFigure(event.scenePos, text);
    return true;
}
