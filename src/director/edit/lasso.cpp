// The lasso, linked segments (co-move groups), the double-click actions on a segment and the
// segment queries the panels and the canvas ask.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <unordered_set>

namespace {

// The multi-segment selection as sorted, distinct ids per figure id.
std::map<int, std::vector<int>>
lassoSegmentsByFigure(const std::vector<std::pair<int, int>>& selection)
{
    std::map<int, std::vector<int>> byFigure;
    for (const auto& [figureId, segmentId] : selection)
        byFigure[figureId].push_back(segmentId);
    for (auto& [figureId, ids] : byFigure) {
        // Linking compares this list as a whole with the groups a figure already holds, so neither
        // the picking order nor a repeated pick may show in it: picks of segments 9, 2 and 9 on
        // one figure give {2, 9}.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    return byFigure;
}

} // namespace

namespace {

// The lasso takes the place of the release: the press it began with ends here.
void endLassoPress(Director& d)
{
    d.endPress();
    d.dropPendingUndo();
}

} // namespace

// Replaces the selection by what lies inside the drawn outline: figures when `figures` is set,
// otherwise single segments of any figure on the current keyframe. Each is tested by one point
// only, so a figure whose drawing crosses the outline while its location lies outside is not
// picked.
void Director::freehandSelect(const std::vector<QPointF>& points, bool figures)
{
    // A Shift or Control click that did not move selects nothing, but its press still ends:
    // left open, it would swallow the next click on the canvas.
    if (points.size() < 2) {
        endLassoPress(*this);
        return;
    }
    QPainterPath lasso;
    lasso.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    // The drag seldom ends where it began, so the last point is joined to the first. With the
    // odd-even rule, an area the outline winds round twice counts as outside.
    lasso.closeSubpath();
    lasso.setFillRule(Qt::OddEvenFill);
    // Read before the selection is cleared, because the comparison further down needs the figure
    // that used to be first; -1 means there was none.
    const int firstBefore = selectedFigures.empty() ? -1 : selectedFigures.front();
    selectedFigures.clear();
    // Stays 0 when the lasso catches nothing. Any value other than 1 also tells the Delete
    // dispatch that timeline frames were not the last thing clicked, so it does not delete a frame
    // in place.
    lastClicked = 0;
    const Frame* frame = currentKeyframeFrame();
    if (figures) {
        if (frame)
            for (const Figure& figure : frame->figures)
                if (lasso.contains(figure.location)) {
                    selectedFigures.push_back(figure.id);
                    lastClicked = 2;
                }
        updateProperties();
    } else {
        selectedSegments.clear();
        Utilities& u = Utilities::instance();
        if (frame)
            for (const Figure& figure : frame->figures)
                for (const Segment& segment : figure.segments) {
                    // Polyfill markers sit in the same list as the segments but are not picked,
                    // just as the figure flip passes them over.
                    if (segment.polyfillMarker)
                        continue;
                    // A segment's own location is only an offset from its parent's tip, so it
                    // cannot be tested against the outline directly; getOffset gives the resolved
                    // point, the same one getSegmentLocation returns.
                    if (lasso.contains(u.getOffset(figure, segment, false))) {
                        selectedSegments.emplace_back(figure.id, segment.id);
                        lastClicked = 2;
                    }
                }
    }

    forgetFirstFigurePartsIfReplaced(*this, firstBefore);
    updateProperties();
    // A lasso leaves no single active segment, so the operations that need one, such as resetting
    // a bend or selecting a branch, decline until a segment is chosen again.
    selectedSegment = -1;
    endLassoPress(*this);
    // The cached bounds were worked out for the earlier selection.
    Utilities::instance().selectionBoundsValid = false;
    updateTopBar();
}

namespace {

// `alreadyLinked` must point to a flag the caller has set to false: the function only ever writes
// true to it.
bool establishCoMoveFromSegmentSelection(Director& d, bool* alreadyLinked);

// Links are made and removed in every selected keyframe; with none selected the current one is
// meant, or Link and Unlink would change nothing while reporting as if they had.
std::vector<int> coMoveKeys(const Director& d)
{
    return d.selectedFrames.empty() ? std::vector<int>{d.currentFrame} : d.selectedFrames;
}

} // namespace

// ---- linked segments ------------------------------------------------------------------------

void Director::linkSelectedTips()
{
    const auto byFigure = lassoSegmentsByFigure(selectedSegments);
    // The count is per figure: two segments picked on two different figures make two entries of
    // one id each, and nothing can be linked.
    const bool linkable = std::any_of(byFigure.begin(), byFigure.end(),
                                      [](const auto& entry) { return entry.second.size() >= 2; });
    if (!linkable) {
        emit transientStatusMessage(tr("Select 2 or more segments on the same figure (Ctrl/Cmd-"
                                       "drag), then Link Segments."),
                                    4000);
        return;
    }
    bool alreadyLinked = false;
    if (!establishCoMoveFromSegmentSelection(*this, &alreadyLinked)) {
        // Nothing changed: saying "linked" would claim an edit that was not made.
        if (alreadyLinked)
            emit transientStatusMessage(tr("These segments are already linked."), 4000);
        return;
    }
    emit transientStatusMessage(tr("Segments linked — drag one to move both (Esc to unlink)."),
                                4000);
    updateViews(false);
}

namespace {

// True when a key took a new group; `alreadyLinked` tells whether a key held one of them already.
bool establishCoMoveFromSegmentSelection(Director& d, bool* alreadyLinked)
{
    // A quick way out on the raw picks. The same segment picked twice passes here and is stopped
    // by the count of distinct ids in the loop.
    if (d.selectedSegments.size() < 2)
        return false;
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (const auto& [figureId, ids] : lassoSegmentsByFigure(d.selectedSegments)) {
        if (ids.size() < 2)
            continue;
        for (int key : coMoveKeys(d)) {
            Frame* frame = d.activeLayerKeyframe(key);
            const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
            if (!figure)
                continue;
            // Only an identical group counts as already linked. With {2, 5, 7} in place, a
            // selection of {2, 5} does not match and goes on to be added.
            if (std::find(figure->coMoveGroups.begin(), figure->coMoveGroups.end(), ids) !=
                figure->coMoveGroups.end()) {
                *alreadyLinked = true;
                continue;
            }
            // The outer loop runs over figures, so a key comes up again for the second figure. It
            // is copied only the first time; a later copy would already hold the first figure's
            // new group, and undo would not take that back.
            const auto seen = std::find(numbers.begin(), numbers.end(), key);
            if (seen == numbers.end()) {
                numbers.push_back(key);
                before.push_back(*frame);
            }
            frame->findFigureMutable(figureId)->addCoMoveGroup(ids);
        }
    }
    if (numbers.empty())
        return false;
    // Copied once every figure is done, in the order of `numbers`, so that the three lists match
    // entry by entry.
    for (int key : numbers)
        after.push_back(*d.activeLayerKeyframe(key));
    // While another undo record is pending no separate step is added; the links stay made and the
    // scene still becomes dirty.
    if (!Undo::instance().isPending())
        Undo::instance().addChangedFramesUndo(std::move(numbers), std::move(before),
                                              std::move(after), d.activeLayer, -1, QPointF(),
                                              QPointF());
    d.setSceneDirty();
    return true;
}

bool clearCoMoveSegmentsForCurrentContext(Director& d);

} // namespace

void Director::unlinkSelectedTips()
{
    if (clearCoMoveSegmentsForCurrentContext(*this)) {
        emit transientStatusMessage(tr("Segments unlinked."), 4000);
        updateViews(false);
    } else {
        emit transientStatusMessage(tr("No linked segments in the current selection."), 4000);
    }
}

namespace {

// Gathers the active segment of the first selected figure and the multi-segment selection, keeping
// those that are linked on the current keyframe. The removal itself then runs over every selected
// key.
bool clearCoMoveSegmentsForCurrentContext(Director& d)
{
    std::map<int, std::vector<int>> unlink;
    const Frame* frame = d.currentKeyframeFrame();
    auto linked = [frame](int figureId, int segmentId) {
        const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
        return figure && figure->findCoMoveGroup(segmentId).has_value();
    };
    if (!d.selectedFigures.empty() && d.selectedSegment >= 0 &&
        linked(d.selectedFigures.front(), d.selectedSegment))
        unlink[d.selectedFigures.front()].push_back(d.selectedSegment);
    for (const auto& [figureId, segmentId] : d.selectedSegments)
        if (linked(figureId, segmentId))
            unlink[figureId].push_back(segmentId);
    return d.removeCoMoveGroupsContaining(unlink);
}

} // namespace

// Unlinks by the active segment alone and ignores the multi-segment selection. True means that a
// group was removed and an undo step recorded.
bool Director::clearActiveFigureCoMoveSegments()
{
    if (selectedFigures.empty() || selectedSegment < 0)
        return false;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
    if (!figure || !figure->findCoMoveGroup(selectedSegment))
        return false;
    return removeCoMoveGroupsContaining({{selectedFigures.front(), {selectedSegment}}});
}

bool Director::removeCoMoveGroupsContaining(const std::map<int, std::vector<int>>& segments)
{
    if (segments.empty())
        return false;
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : coMoveKeys(*this)) {
        Frame* frame = activeLayerKeyframe(key);
        if (!frame)
            continue;
        // Whether the key holds a matching group is known only after trying to remove it, so the
        // copy for undo has to be taken first; it is dropped when nothing was removed.
        const Frame original = *frame;
        bool removed = false;
        // The removal call stands to the left of the `||` so that it runs for every figure; the
        // other way round, the first success would skip the remaining figures.
        for (const auto& [figureId, ids] : segments)
            if (Figure* figure = frame->findFigureMutable(figureId))
                removed = figure->removeCoMoveGroupsContaining(ids) || removed;
        if (!removed)
            continue;
        before.push_back(original);
        after.push_back(*frame);
        numbers.push_back(key);
    }
    if (numbers.empty())
        return false;
    Undo::instance().addChangedFramesUndo(std::move(numbers), std::move(before), std::move(after),
                                          activeLayer, -1, QPointF(), QPointF());
    setSceneDirty();
    return true;
}

// Gives the group the segment is linked in, or an empty list when it has none, when the id is
// negative or when `soloRotate` asks for the segment alone.
std::vector<int> Director::resolveCoMoveSegmentIds(const Figure& figure, int segmentId,
                                                   bool soloRotate) const
{
    if (soloRotate || segmentId < 0)
        return {};
    return figure.findCoMoveGroup(segmentId).value_or(std::vector<int>{});
}

// ---- segment queries ------------------------------------------------------------------------

QPointF Director::getSegmentLocation(int frame, int figureId, int segmentId) const
{
    // A missing key, figure or segment falls through to a position of -1 and is answered with the
    // point (-1, -1).
    const Frame* key = activeLayerKeyframe(frame);
    const Figure* figure = key ? key->findFigure(figureId) : nullptr;
    const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0)
        return QPointF(-1.0, -1.0);
    return Utilities::instance().getOffset(
        *figure, std::as_const(figure->segments)[static_cast<std::size_t>(at)], false);
}

// ---- double-click actions -------------------------------------------------------------------

bool Director::resetBendIfMiddleHandleDoubleClick()
{
    // False means that the double click was not on a bend handle that can be reset. Past this
    // point the answer is true, even when each key was already straight and nothing is recorded.
    if (!middlePointDrag || selectedSegment < 0 || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()) || selectedFrames.empty())
        return false;
    const int figureId = selectedFigures.front();
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : selectedFrames) {
        Frame* frame = activeLayerKeyframe(key);
        const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
        const int at = figure ? figure->getSegmentPosition(selectedSegment) : -1;
        // Keys that lack the segment or have no bend are left out of the undo step. The exact
        // comparison recognises an earlier reset, which stores exactly 0.0.
        if (at < 0 || std::as_const(figure->segments)[static_cast<std::size_t>(at)].curve == 0.0)
            continue;
        before.push_back(*frame);
        frame->findFigureMutable(figureId)->segments[static_cast<std::size_t>(at)].curve = 0.0;
        // The set starts empty for each key, since the same figure id comes up in all of them. The
        // rebuild comes before the copy for `after`, so that redo brings back the rebuilt state.
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(*frame, activeLayer, figureId, false, visited);
        updateThumbnail(key);
        after.push_back(*frame);
        numbers.push_back(key);
    }
    if (!numbers.empty()) {
        recordChangedFramesUndo(Undo::instance(), std::move(numbers), std::move(before),
                                std::move(after));
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        updateProperties();
        setSceneDirty();
    }
    return true;
}

// Turns the active segment into a multi-segment selection of itself and its kids. It clears the
// figure selection, so a second call in a row returns false until a figure is selected again.
bool Director::selectActiveSegmentBranch()
{
    if (playing || selectedSegment < 0 || selectedFigures.empty())
        return false;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
    if (!figure || figure->getSegmentPosition(selectedSegment) < 0)
        return false;
    const int figureId = figure->id;
    // Drops any earlier multi-segment selection and puts the active segment first: with segment 3
    // active and kids 4 and 5, the list becomes 3, 4, 5, all on the same figure.
    selectedSegments = {{figureId, selectedSegment}};
    for (int kid : Utilities::instance().findKids(*figure, selectedSegment))
        selectedSegments.emplace_back(figureId, kid);
    // From here the selection consists of segments only; the steps of the Delete dispatch that
    // require a selected figure no longer apply.
    selectedFigures.clear();
    selectedPolyfill = -1;
    lastClicked = 3;
    updateProperties();
    updateTopBar();
    return true;
}
