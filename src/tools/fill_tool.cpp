/*
 * Turns each press into a change of the Director's selection or of its list of gathered joints.
 * Joints are tested first, and a filled area is looked for only when no joint is hit. On a joint,
 * a running gathering takes precedence, then a polyfill that begins at that joint, and last the
 * choice between extending the selected polyfill and starting a new list. That list lives in the
 * Director, so a gathering continues from press to press.
 */
#include "tools/fill_tool.h"

#include "director/core/director.h"
#include "director/drawing/stroke_edit.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"

bool FillTool::onMousePress(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    Utilities& u = Utilities::instance();
    const FigureHit joint = u.findClosestPoint(event.scenePos, false);
    // The selected polyfill and the gathered joints are the first selected figure's: its ids mean
    // other segments in any other figure.
    const int heldFigure = d.selectedFigures.empty() ? -1 : d.selectedFigures.front();
    d.selectedFigures.clear();

    if (joint.figureId == -1) {
        d.activeFigureId = -1;
        d.selectedSegment = -1;
        d.lastClicked = 0;
        const FigureHit body = u.polyfillClicked(event.scenePos);
        if (body.figureId == -1 || body.polyfillId == -1) {
            d.selectedPolyfill = -1;
        } else {
            d.selectedPolyfill = body.polyfillId;
            d.selectedFigures = {body.figureId};
            d.selectedSegment = 0;
            d.activeFigureId = body.figureId;
            d.lastClicked = 2;
        }
        clearDrawingStrokeEditState(d);
    } else {
        const int f = joint.figureId;
        const int s = joint.segmentId;
        d.selectedFigures = {f};
        d.activeFigureId = f;
        d.selectedSegment = s;
        d.lastClicked = 2;
        const bool otherFigure = heldFigure != -1 && heldFigure != f;
        if (d.pendingFillActive && otherFigure) {
            // Joints gathered on another figure do not continue here: this joint starts afresh.
            d.pendingFillActive = false;
            d.fillPoints.clear();
        }
        // With 4, 7 and 9 gathered, pressing 9 does nothing, 4 calls addPolyfill and 12 is
        // appended. While 4 is the only joint it is first and last at once, so pressing it again
        // does not close the list.
        if (d.pendingFillActive) {
            // A repeated last joint and an empty list change nothing; the first joint closes.
            if (!d.fillPoints.empty() && s != d.fillPoints.back()) {
                if (s == d.fillPoints.front())
                    d.addPolyfill();
                else
                    d.fillPoints.push_back(s);
            }
        } else {
            const Frame* frame = d.currentKeyframeFrame();
            const Figure* figure = frame ? frame->findFigure(f) : nullptr;
            if (!figure)
                return true;
            bool found = false;
            for (const Polyfill& polyfill : figure->polyfills) {
                // Only the first id is compared, so a joint further along a polyfill does not
                // select it; among several that start here, the first stored one wins.
                if (!polyfill.segmentIds.isEmpty() && polyfill.segmentIds.front() == s) {
                    d.selectedPolyfill = polyfill.id;
                    d.lastClicked = 2;
                    found = true;
                    break;
                }
            }
            if (!found) {
                if (d.selectedPolyfill == -1 || otherFigure) {
                    d.fillPoints = {s};
                    d.pendingFillActive = true;
                    d.selectedPolyfill = -1;
                } else {
                    d.addPolyfillPoint();
                }
            }
        }
    }
    d.updateProperties();
    d.updateTopBar();
    return true;
}
