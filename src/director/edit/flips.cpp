// Mirroring figures and single segments. A segment's location vector is a figure-space offset
// from its parent's tip, so negating one component of every vector mirrors the whole figure about
// the line through its location.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Mirrors one segment's vector across an axis, with its bend, and toggles one picture flag.
void flipSegmentVector(Segment& segment, bool horizontal, bool toggleFlippedV)
{
    if (horizontal)
        segment.location.setX(-segment.location.x());
    else
        segment.location.setY(-segment.location.y());
    segment.getUpdatedAngle();
    segment.curve = -segment.curve;
    // Guide-handle controls lie across the bone's own chord; a mirror puts them on its other side.
    segment.bezierCp1.setY(-segment.bezierCp1.y());
    segment.bezierCp2.setY(-segment.bezierCp2.y());
    if (toggleFlippedV)
        segment.flippedV = !segment.flippedV;
    else
        segment.flippedH = !segment.flippedH;
}

void flipFigureSegments(Figure& figure, bool horizontal)
{
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (std::as_const(figure.segments)[i].polyfillMarker)
            continue;
        flipSegmentVector(figure.segments[i], horizontal, false);
    }
}

// The union of the figures' geometry boxes; empty boxes add nothing.
QRectF flipConnectedBounds(const Frame& frame, const std::vector<int>& ids)
{
    Utilities& u = Utilities::instance();
    QRectF box;
    for (int id : ids)
        if (const Figure* figure = frame.findFigure(id))
            box |= u.getBoundingBox(*figure, Utilities::Geometry).rect;
    return box;
}

} // namespace

// Mirrors figure `figureId` of the keyframe `key` and, below it, every figure hanging from it,
// each about its own location. `done` keeps an attachment cycle from recursing for ever.
static void mirrorFigureTree(Director& d, int key, int figureId, bool horizontal,
                             std::unordered_set<int>& done)
{
    Frame* frame = d.activeLayerKeyframe(key);
    if (!frame || !frame->findFigure(figureId) || !done.insert(figureId).second)
        return;
    flipFigureSegments(*frame->findFigureMutable(figureId), horizontal);
    std::unordered_set<int> visited;
    d.buildRenderItemsRecursive(*frame, d.activeLayer, figureId, false, visited);
    // A segment that shows a clip keeps its own flag: the clip's content is not mirrored.
    Figure& figure = *frame->findFigureMutable(figureId);
    for (std::size_t i = 0; i < figure.segments.size(); ++i)
        if (std::as_const(figure.segments)[i].segGroupId != -1)
            figure.segments[i].flippedH = !std::as_const(figure.segments)[i].flippedH;
    const Figure host = figure;
    Utilities::instance().moveAttached(host, key);
    std::vector<int> hanging;
    for (const Figure& other : std::as_const(frame->figures))
        if (other.attachedFigure == figureId && other.id != figureId)
            hanging.push_back(other.id);
    for (int id : hanging)
        mirrorFigureTree(d, key, id, horizontal, done);
}

// The one-figure mirror on the current key. The flip commands apply the same mirror to every
// selected key through mirrorFigureTree, so these stay for callers that flip a single figure.
void Director::realFlipH(int figureId)
{
    std::unordered_set<int> done;
    mirrorFigureTree(*this, currentFrame, figureId, true, done);
}

void Director::realFlipV(int figureId)
{
    std::unordered_set<int> done;
    mirrorFigureTree(*this, currentFrame, figureId, false, done);
}

static void flipSelectedFigures(Director& d, bool horizontal)
{
    if (d.selectedFigures.empty())
        return;
    Utilities& u = Utilities::instance();
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : d.selectedFrames) {
        Frame* frame = d.activeLayerKeyframe(key);
        if (!frame)
            continue;
        // A key without the selected figures (another layer's) is left alone and unrecorded.
        if (d.selectedFigures.size() == 1) {
            if (!frame->findFigure(d.selectedFigures.front()))
                continue;
            before.push_back(*frame);
            std::unordered_set<int> done;
            mirrorFigureTree(d, key, d.selectedFigures.front(), horizontal, done);
        } else {
            std::vector<int> connected;
            for (int id : d.selectedFigures)
                for (int c : u.getAllConnectedIds(*frame, id))
                    if (std::find(connected.begin(), connected.end(), c) == connected.end())
                        connected.push_back(c);
            if (connected.empty())
                continue;
            const QRectF boxA = flipConnectedBounds(*frame, connected);
            const QPointF centre = boxA.center();
            before.push_back(*frame);
            for (int id : connected) {
                if (!frame->findFigure(id))
                    continue;
                Figure& figure = *frame->findFigureMutable(id);
                flipFigureSegments(figure, horizontal);
                if (connected.size() >= 2) {
                    QPointF at = figure.location;
                    if (horizontal)
                        at.setX(2.0 * centre.x() - at.x());
                    else
                        at.setY(2.0 * centre.y() - at.y());
                    figure.setLocation(at);
                }
                if (!figure.segments.empty() &&
                    std::as_const(figure.segments).front().segGroupId != -1)
                    figure.segments.front().flippedH =
                        !std::as_const(figure.segments).front().flippedH;
                std::unordered_set<int> visited;
                d.buildRenderItemsRecursive(*frame, d.activeLayer, id, false, visited);
            }
            if (connected.size() >= 2) {
                // The group keeps the centre it had.
                const QPointF shift = centre - flipConnectedBounds(*frame, connected).center();
                for (int id : connected)
                    if (Figure* figure = frame->findFigureMutable(id))
                        figure->setLocation(figure->location + shift);
            }
        }
        d.updateThumbnail(key);
        after.push_back(*frame);
        numbers.push_back(key);
    }
    if (before.empty())
        return;
    if (!d.selectedFrames.empty() && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.setSceneDirty();
    if (!before.empty())
        Undo::instance().addChangedFramesUndo(std::move(numbers), std::move(before),
                                              std::move(after), d.activeLayer, -1, QPointF(),
                                              QPointF());
}

// A flip records its own step for the keys it changes: under a held press it would land inside
// the drag's open record, so it waits for the release.
void Director::flipH(bool)
{
    if (canvasPressInProgress())
        return;
    flipSelectedFigures(*this, true);
}

void Director::flipV(bool)
{
    if (canvasPressInProgress())
        return;
    flipSelectedFigures(*this, false);
}

static void flipSelectedSegment(Director& d, bool horizontal)
{
    // Its record would close the drag's of a press held on the canvas: it waits for the release.
    if (d.canvasPressInProgress())
        return;
    if (d.onTweenFrame) {
        d.warnTweenAction();
        return;
    }
    Frame* frame = d.currentKeyframeFrame();
    if (d.selectedFigures.empty() || !frame || d.selectedSegment == -1)
        return;
    const int figureId = d.selectedFigures.front();
    const Figure* found = frame->findFigure(figureId);
    const int at = found ? found->getSegmentPosition(d.selectedSegment) : -1;
    if (at < 0)
        return;
    d.openFrameChangeUndo();
    Figure& figure = *frame->findFigureMutable(figureId);
    // The horizontal flip turns the picture across the bone (FlippedV), the vertical one along it.
    flipSegmentVector(figure.segments[static_cast<std::size_t>(at)], horizontal, horizontal);
    const Figure host = figure;
    Utilities::instance().moveAttached(host, d.currentFrame);
    std::unordered_set<int> visited;
    d.buildRenderItemsRecursive(*frame, d.activeLayer, figureId, false, visited);
    d.updateThumbnail(d.currentFrame);
    d.updateViews(false);
    d.closeFrameChangeUndo();
    d.setSceneDirty();
}

void Director::flipSegH(bool)
{
    flipSelectedSegment(*this, true);
}

void Director::flipSegV(bool)
{
    flipSelectedSegment(*this, false);
}
