// The segment behaviour rows of the properties panel: bendy and rubber shapes, bone dynamics,
// image flips, end caps, clip frame blending and the authored clip's look targets.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_rubber_anchors.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"

namespace {

using propedit::SegmentTarget;

// Works on the active layer, so the ids must belong to figures of that layer's frame. Callers run
// it after the segment values are written, so the new items are built from the new values.
void rebuildFigures(Director& d, Frame& frame, const std::vector<int>& figures)
{
    for (int id : figures)
        d.buildRenderItems(frame, d.activeLayer, id, false);
}

// With a single selected keyframe the onions stay as they are. The viewer may be null, hence the
// test before the call.
void onionsWhenSeveralKeys(Director& d)
{
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
}

// Drag setters of a behaviour value: one record from the first step of a drag to its release.
bool behaviourSlider(Director& d, int owner, SegmentTarget target, double Segment::*field,
                     double value, bool dragging, bool rebuild)
{
    // The edit is handed on as a callback, so the lambda captures a plain pointer by value along
    // with the field, value and target. The member pointer lets one routine serve the rubber bend
    // and the three dynamics values.
    Director* director = &d;
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, d.selectedFrames,
        [director, target, field, value, rebuild](Frame& frame, int) {
            std::vector<int> figures;
            const bool hit = propedit::applyToSegmentTargets(
                *director, frame, target,
                [field, value](Figure&, Segment& segment) {
                    // Reports a hit even when the segment already held this value, so whether the
                    // keyframe counts depends on a target being present, not on a difference.
                    segment.*field = value;
                    return true;
                },
                &figures);
            // Only a value that alters the drawn shape needs its figures rebuilt: the rubber bend
            // passes true, the dynamics values pass false.
            if (rebuild)
                rebuildFigures(*director, frame, figures);
            return hit;
        },
        true);
    // Stays false on each step of a drag, whatever the outcome says, so the callers drop the
    // onions once at the release. A lone edit with dragging false returns true if it changed
    // something.
    return !dragging && (outcome.closed || outcome.changed);
}

bool isClipSegment(const Segment& segment)
{
    // A group id of -1 marks a segment that shows no clip.
    return segment.segGroupId != -1;
}

} // namespace

void Director::setBlendGroupFrames(bool on)
{
    // The layer index is checked before any keyframe is looked up; -1 or an index past the last
    // layer leaves the scene untouched.
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return;
    propedit::FrameRecord record;
    for (int n : selectedFrames) {
        Frame* frame = propedit::keyframeOf(*this, n);
        // Passes over a number that yields no keyframe, and a keyframe whose change concerns the
        // clip only.
        if (!frame || frame->clipOnlyChange)
            continue;
        // The copy must precede the edit: a frame shares its figures with its copy until a write
        // separates them, so this one keeps the old state for undo.
        Frame before(*frame);
        bool set = false;
        propedit::applyToSegmentTargets(*this, *frame, SegmentTarget::Selected,
                                        [on, &set](Figure&, Segment& segment) {
                                            // A selection may mix clips with ordinary segments.
                                            // Refusing the others leaves `set` false for a
                                            // keyframe without a selected clip, and that keyframe
                                            // is then neither recorded nor given a new thumbnail.
                                            if (!isClipSegment(segment))
                                                return false;
                                            segment.blendGroupFrames = on;
                                            set = true;
                                            return true;
                                        });
        if (!set)
            continue;
        updateThumbnail(n);
        // The three lists run in parallel: entry i of `before` and `after` belongs to frame number
        // i, so they must grow together.
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*frame));
    }
    updateViews(false);
    setSceneDirty();
    propedit::addFrameRecord(*this, record);
}

void Director::setSegmentBendy(bool on)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    propedit::FrameRecord record = propedit::collectSegmentEdit(
        *this, SegmentTarget::Selected,
        [on](Figure&, Segment& segment) {
            // Bendy applies to three kinds of segment: one showing a clip, one showing an image
            // group, and one of type 0. Others in the selection are passed over.
            const bool kind =
                isClipSegment(segment) || segment.imageGroupId != -1 || segment.type == 0;
            // Refusing a segment already in the wanted state keeps its curve from being zeroed
            // below and lets the record stay empty when nothing differs.
            if (!kind || segment.bendy == on)
                return false;
            segment.bendy = on;
            // The curve is cleared in both directions, so switching bendy off and on again starts
            // from 0 and not from the earlier bend.
            segment.curve = 0.0;
            return true;
        },
        [this](Frame& frame, const std::vector<int>& figures) {
            rebuildFigures(*this, frame, figures);
        });
    // Leaves before the undo step and the dirty mark when no segment changed.
    if (record.frames.empty())
        return;
    propedit::addFrameRecord(*this, record);
    // One selected keyframe is enough to drop the onions here, unlike onionsWhenSeveralKeys, which
    // needs two.
    if (!selectedFrames.empty() && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::applyDrawingInkAfterRubberOff(Figure& figure)
{
    // The snapshot, keyed by figure id, maps a segment id to the root and tip its spine had.
    // Without one there is no earlier position to map the ink from, so the figure is left alone.
    const auto recorded = rubberSpineSnapshots.find(figure.id);
    if (recorded == rubberSpineSnapshots.end())
        return;
    Utilities* u = &Utilities::instance();
    auto moved = [](const QPointF& a, const QPointF& b) {
        // Sums the distances along x and y, so rounding noise does not count as movement: a shift
        // of 0.0000004 on both axes gives 0.0000008 and is ignored, while 0.001 on one axis
        // counts.
        return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) > 1e-6;
    };
    bool changed = false;
    for (Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty())
            continue;
        const auto spine = recorded->second.find(segment.id);
        if (spine == recorded->second.end())
            continue;
        const auto [oldRoot, oldTip] = spine->second;
        const QPointF newRoot = drawingSpineRoot(figure, segment, u);
        const QPointF newTip = u->getOffset(figure, segment, false);
        // The ink is mapped as soon as either end has moved; it is left alone when both ends are
        // where the snapshot had them.
        if (!moved(newRoot, oldRoot) && !moved(newTip, oldTip))
            continue;
        // Local ink follows its spine by itself; world ink is carried along, its handles with it,
        // or the sync below would move the bone onto the point a stale handle names.
        mapSegmentDrawingStrokesForSpineMapping(figure, segment, oldRoot, oldTip, newRoot, newTip);
        changed = true;
    }
    // The snapshot is spent even if nothing moved. The erase has to wait for the end of the loop,
    // since the lookups read from the map it removes.
    rubberSpineSnapshots.erase(recorded);
    if (changed)
        invalidateFigureStrokeCaches(figure, true);
}

void Director::setSegmentRubber(bool on)
{
    Utilities* u = &Utilities::instance();
    propedit::oneShotSegmentEdit(
        *this, SegmentTarget::SelectedOrFirst,
        [on](Figure&, Segment& segment) {
            segment.rubber = on;
            return true;
        },
        [this, on, u](Frame& frame, const std::vector<int>& figures) {
            for (int id : figures) {
                // The ids come from the edit just made, yet the figure is looked up again in this
                // frame for write access, and an id not found is skipped.
                Figure* figure = frame.findFigureMutable(id);
                if (!figure)
                    continue;
                if (figureHasDrawingStrokes(*figure)) {
                    if (on) {
                        // The spine is recorded when rubber goes on because
                        // applyDrawingInkAfterRubberOff later compares it with the spine it finds.
                        snapshotDrawingRubberSpine(*figure);
                        freezeDrawingFigureRubberRestAnchors(*figure, u);
                    } else {
                        // One re-application covers the whole figure's ink.
                        for (const Segment& segment : figure->segments)
                            if (!segment.drawingStrokes.empty() &&
                                !u->drawingSegmentHasRubberWarp(*figure, segment)) {
                                // Runs when at least one inked segment has no rubber warp. If all
                                // of them are still warped, the snapshot is kept for a later
                                // switch-off.
                                applyDrawingInkAfterRubberOff(*figure);
                                break;
                            }
                    }
                    // The sync comes after the ink has been carried along, because it places the
                    // bone by the ink's handles; run earlier it would read handles from the old
                    // position.
                    syncDrawingFigureSpineSegment(*figure, u);
                    if (!on)
                        updateDrawingFigureRubberWarpAnchors(*figure, u);
                }
                // Figures without ink are rebuilt too, and this comes last so the items are built
                // from the synced spine and anchors.
                buildRenderItems(frame, activeLayer, id, false);
            }
        });
}

void Director::setSegmentRubberBend(double value, bool dragging)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    // Passes true for the rebuild, so the render items of the figures hit follow each step of the
    // drag.
    if (behaviourSlider(*this, propedit::RubberBendDrag, SegmentTarget::Selected,
                        &Segment::rubberBend, value, dragging, true))
        onionsWhenSeveralKeys(*this);
    updateViews(dragging);
    setSceneDirty();
}

void Director::setSegmentDynamics(bool on)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    propedit::FrameRecord record = propedit::collectSegmentEdit(
        *this, SegmentTarget::SelectedOrFirst, [on](Figure&, Segment& segment) {
            segment.dynamics = on;
            return true;
        });
    // Dropped before the views update, so the redraw does not use dynamics worked out under the
    // old setting.
    liveDynamics.invalidate();
    updateViews(false);
    updateProperties();
    setSceneDirty();
    propedit::addFrameRecord(*this, record);
}

void Director::setSegmentDynamicsParam(int which, double value, bool dragging)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    // A selected figure alone is not enough here: the value is written to a segment, so one must
    // be selected, in the list or as the single selected segment.
    if (selectedSegments.empty() && selectedSegment < 0)
        return;
    // 0 picks weight, 1 tension, and any other number damping. The owner below is chosen by the
    // same tests; the two must agree, or a drag would be filed under another slider's name.
    double Segment::*field = which == 0   ? &Segment::dynamicsWeight
                             : which == 1 ? &Segment::dynamicsTension
                                          : &Segment::dynamicsDamping;
    const int owner = which == 0   ? propedit::DynamicsWeightDrag
                      : which == 1 ? propedit::DynamicsTensionDrag
                                   : propedit::DynamicsDampingDrag;
    if (behaviourSlider(*this, owner, SegmentTarget::Selected, field, value, dragging, false))
        onionsWhenSeveralKeys(*this);
    liveDynamics.invalidate();
    updateViews(dragging);
    setSceneDirty();
}

void Director::setSegmentDynamicsWeight(double value, bool dragging)
{
    setSegmentDynamicsParam(0, value, dragging);
}

void Director::setSegmentDynamicsTension(double value, bool dragging)
{
    setSegmentDynamicsParam(1, value, dragging);
}

void Director::setSegmentDynamicsDamping(double value, bool dragging)
{
    setSegmentDynamicsParam(2, value, dragging);
}

namespace {

void flipEdit(Director& d, bool Segment::*field, bool on)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    // The flag is set to the given state, not toggled, so a mixed selection ends up uniform.
    propedit::FrameRecord record =
        propedit::collectSegmentEdit(d, SegmentTarget::Selected, [field, on](Figure&, Segment& s) {
            s.*field = on;
            return true;
        });
    onionsWhenSeveralKeys(d);
    d.updateViews(false);
    d.setSceneDirty();
    propedit::addFrameRecord(d, record);
}

} // namespace

void Director::setFlippedHImage(bool on)
{
    flipEdit(*this, &Segment::flippedH, on);
}

void Director::setFlippedVImage(bool on)
{
    flipEdit(*this, &Segment::flippedV, on);
}

void Director::setCapStyle(int style)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    bool changed = false;
    propedit::FrameRecord record = propedit::collectSegmentEdit(
        *this, SegmentTarget::FigureWide,
        [style, &changed](Figure&, Segment& segment) {
            // Segments already of this style are refused, so a figure with caps 0, 1 and 1 set to
            // style 1 changes a single segment.
            if (segment.capStyle == style)
                return false;
            segment.capStyle = style;
            changed = true;
            return true;
        },
        [this](Frame& frame, const std::vector<int>& figures) {
            rebuildFigures(*this, frame, figures);
        });
    // Caps already of that style: nothing to record, nothing to save.
    if (!changed)
        return;
    onionsWhenSeveralKeys(*this);
    updateViews(false);
    setSceneDirty();
    propedit::addFrameRecord(*this, record);
}

void Director::changeAllCapTypes0(bool)
{
    // The bool is ignored, here and in the two slots below: the style is applied whether the
    // sender reports on or off.
    setCapStyle(0);
}

void Director::changeAllCapTypes1(bool)
{
    setCapStyle(1);
}

void Director::changeAllCapTypes2(bool)
{
    setCapStyle(2);
}

void Director::setClipLookTarget(int segmentId, bool on)
{
    if (segmentId < 0)
        return;
    // The position is looked up at each call from the id of the clip being authored. With no such
    // group the position fails the range test below and nothing is marked dirty.
    const int at = getGroupPosition(clipAuthoringGroupId());
    if (at < 0 || at >= static_cast<int>(groups.size()))
        return;
    // The look target is stored on the clip's group and not in a keyframe, so the selected frames
    // are not walked.
    groups[static_cast<std::size_t>(at)].setLookTarget(segmentId, on);
    setSceneDirty();
    updateProperties();
    if (viewer)
        viewer->repaintCanvas();
}
