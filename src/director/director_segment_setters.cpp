// The segment page's tapers and behaviour flags: each writes one field of its target segments in
// every selected keyframe of the active layer, as one undo step.
#include "director/director.h"
#include "director/director_property_edit.h"
#include "geometry/utilities.h"

namespace {

// The choice matters only when no list of segments is selected: Selected then means
// selectedSegment, and Behaviour means whatever activeBehaviorSegmentId() returns.
enum class SegmentTarget { Selected, Behaviour };

// Runs `change` on every target segment of keyframe `frame`; returns whether the keyframe is to
// be recorded (always with several segments selected, else when the single target resolved).
bool applyToSegmentTargets(Director& d, Frame& frame, SegmentTarget target,
                           const std::function<void(Figure&, Segment&)>& change)
{
    // A list of selected segments overrides the target argument. Each pair is looked up in this
    // keyframe and skipped if absent: with (3, 5) and (3, 8) selected and no segment 8 in figure 3
    // here, only segment 5 changes.
    if (!d.selectedSegments.empty()) {
        for (const auto& [figureId, segmentId] : d.selectedSegments) {
            Figure* figure = frame.findFigureMutable(figureId);
            if (!figure)
                continue;
            const int at = figure->getSegmentPosition(segmentId);
            if (at < 0)
                continue;
            change(*figure, figure->segments[static_cast<std::size_t>(at)]);
        }
        return true;
    }
    if (d.selectedFigures.empty())
        return false;
    const int segmentId =
        target == SegmentTarget::Selected ? d.selectedSegment : d.activeBehaviorSegmentId();
    if (segmentId < 0)
        return false;
    // A single target is sought only in the first selected figure; the other selected figures are
    // left alone.
    const int figureAt = frame.getFigurePosition(d.selectedFigures.front());
    if (figureAt < 0)
        return false;
    Figure& probe = frame.figures[static_cast<std::size_t>(figureAt)];
    const int at = probe.getSegmentPosition(segmentId);
    if (at < 0)
        return false;
    change(probe, probe.segments[static_cast<std::size_t>(at)]);
    return true;
}

// Applies a change at once to each selected keyframe and gathers copies from before and after into
// one record. The flag and clip setters go through here, while the tapers use taperEdit because
// they can be dragged.
void oneShotSegmentEdit(Director& d, SegmentTarget target,
                        const std::function<void(Figure&, Segment&)>& change)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    propedit::FrameRecord record;
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        // The copy must precede the change, because applyToSegmentTargets edits the keyframe in
        // place. It is discarded if no target resolves.
        Frame before(*frame);
        if (!applyToSegmentTargets(d, *frame, target, change))
            continue;
        d.updateThumbnail(n);
        // The three lists grow together, so frames[i], before[i] and after[i] describe the same
        // keyframe.
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*propedit::keyframeOf(d, n)));
    }
    d.updateViews(false);
    d.setSceneDirty();
    propedit::addFrameRecord(d, record);
}

// The member pointer selects which taper is written, so the three setters share one path. The work
// is handed to sliderEdit, with the owner value and dragging flag telling it which slider is
// moving and whether the drag goes on.
void taperEdit(Director& d, int owner, double Segment::*field, double value, bool dragging)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    if (d.selectedSegments.empty() && d.selectedSegment < 0)
        return;
    // The lambdas capture a pointer because capturing the reference by value would copy the whole
    // Director.
    Director* director = &d;
    const auto change = [director, field, value](Figure& figure, Segment& segment) {
        // The field is written before the render item is requested, since the item is computed
        // from the segment as it stands.
        segment.*field = value;
        segment.renderItem = Utilities::instance().getRenderItem(figure, segment);
        // Only a segment that carries drawing strokes needs the figure's drawing caches reset.
        if (!segment.drawingStrokes.empty())
            director->resetFigureDrawingCaches(figure, true);
    };
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, d.selectedFrames,
        [director, change](Frame& frame, int) {
            return applyToSegmentTargets(*director, frame, SegmentTarget::Selected, change);
        },
        true);
    // Onion skins are refreshed only once sliderEdit reports the edit closed, and only if several
    // frames were selected.
    if (outcome.closed && d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    d.setSceneDirty();
}

} // namespace

void Director::setSegmentTaperStart(double value, bool dragging)
{
    taperEdit(*this, propedit::TaperStartDrag, &Segment::taperStart, value, dragging);
}

void Director::setSegmentTaperMiddle(double value, bool dragging)
{
    taperEdit(*this, propedit::TaperMiddleDrag, &Segment::taperMiddle, value, dragging);
}

void Director::setSegmentTaperEnd(double value, bool dragging)
{
    taperEdit(*this, propedit::TaperEndDrag, &Segment::taperEnd, value, dragging);
}

// Static and smart exclude each other: turning either on turns the other off, while turning one
// off leaves the other as it was. Parent information is fetched after the static flag has its new
// value.
void Director::setSegmentStatic(bool on)
{
    oneShotSegmentEdit(*this, SegmentTarget::Selected, [on](Figure& figure, Segment& segment) {
        segment.setStatic(on);
        Utilities::instance().getParentInfo(figure, segment);
        if (on)
            segment.smart = false;
    });
}

void Director::setSegmentSmart(bool on)
{
    oneShotSegmentEdit(*this, SegmentTarget::Selected, [on](Figure&, Segment& segment) {
        segment.smart = on;
        if (on)
            segment.setStatic(false);
    });
}

namespace {
// Serves the flags that need nothing beyond the write itself. A flag tied to another field, such
// as static or smart, needs its own lambda.
void flagEdit(Director& d, SegmentTarget target, bool Segment::*field, bool on)
{
    oneShotSegmentEdit(d, target, [field, on](Figure&, Segment& segment) { segment.*field = on; });
}
} // namespace

void Director::setSegmentAnchor(bool on)
{
    flagEdit(*this, SegmentTarget::Selected, &Segment::anchor, on);
}

void Director::setSegmentFixedAngle(bool on)
{
    flagEdit(*this, SegmentTarget::Selected, &Segment::fixedAngle, on);
}

void Director::setSegmentStretch(bool on)
{
    flagEdit(*this, SegmentTarget::Selected, &Segment::stretch, on);
}

void Director::setSegmentDontRotateChildren(bool on)
{
    flagEdit(*this, SegmentTarget::Selected, &Segment::dontRotateChildren, on);
}

// This setter and the other clipping and drawing ones use the Behaviour target, so with no segment
// list selected they may write to a different segment than selectedSegment.
void Director::setSegmentClipToParent(bool on)
{
    flagEdit(*this, SegmentTarget::Behaviour, &Segment::clipToParent, on);
}

void Director::setSegmentClipsChildren(bool on)
{
    flagEdit(*this, SegmentTarget::Behaviour, &Segment::clipsChildren, on);
}

void Director::setSegmentClipMaskOnly(bool on)
{
    flagEdit(*this, SegmentTarget::Behaviour, &Segment::clipMaskOnly, on);
}

void Director::setSegmentDrawOver(bool on)
{
    flagEdit(*this, SegmentTarget::Behaviour, &Segment::drawOver, on);
}

void Director::setSegmentIgnoreFillOnly(bool on)
{
    flagEdit(*this, SegmentTarget::Behaviour, &Segment::ignoreFillOnly, on);
}

void Director::setSegmentClipTarget(int segmentId)
{
    // A segment never clips to itself; the keyframe is still recorded.
    oneShotSegmentEdit(*this, SegmentTarget::Behaviour, [segmentId](Figure&, Segment& segment) {
        // With segments 4 and 7 selected and 7 given as target, 4 clips to 7 while 7 keeps its
        // earlier target.
        if (segment.id != segmentId)
            segment.clipTargetId = segmentId;
    });
}

void Director::setSegmentClipMaskMode(int mode)
{
    oneShotSegmentEdit(*this, SegmentTarget::Behaviour, [mode](Figure&, Segment& segment) {
        // The stored mode is 0 or 1: a value such as 2 or -1 becomes 0.
        segment.clipMaskMode = mode == 1 ? 1 : 0;
    });
}
