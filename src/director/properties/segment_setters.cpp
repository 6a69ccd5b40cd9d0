// The segment page's tapers and behaviour flags: each writes one field of its target segments in
// every selected keyframe of the active layer, as one undo step.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "geometry/utilities.h"

namespace {

using propedit::applyToSegmentTargets;
using propedit::oneShotSegmentEdit;
using propedit::SegmentTarget;

// The three taper setters share this path and differ only in the member pointer, which picks the
// field to write, and in the owner, which tells their drags apart.
void taperEdit(Director& d, int owner, double Segment::*field, double value, bool dragging)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    // Having a figure selected is not enough: with no listed segment pair and no primary segment
    // (-1), the call ends before any edit or refresh.
    if (d.selectedSegments.empty() && d.selectedSegment < 0)
        return;
    Director* director = &d;
    const auto change = [director, field, value](Figure& figure, Segment& segment) {
        segment.*field = value;
        // The new taper must be stored first, because the render item is obtained from the segment
        // as it stands at this call.
        segment.renderItem = Utilities::instance().getRenderItem(figure, segment);
        if (!segment.drawingStrokes.empty())
            director->invalidateFigureStrokeCaches(figure, true);
        return true;
    };
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, d.selectedFrames,
        [director, change](Frame& frame, int) {
            return applyToSegmentTargets(*director, frame, SegmentTarget::Selected, change);
        },
        true);
    // Steps of a drag that is still open leave the onion skins alone; they are invalidated once
    // the edit closes, and only when several frames are selected. The view update and the dirty
    // mark below run on every step.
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

void Director::setSegmentStatic(bool on)
{
    oneShotSegmentEdit(*this, SegmentTarget::Selected, [on](Figure& figure, Segment& segment) {
        segment.setStatic(on);
        Utilities::instance().getParentInfo(figure, segment);
        // Static and smart exclude each other: turning one on clears the other. Turning static off
        // leaves smart as it was, so both can be off.
        if (on)
            segment.smart = false;
        return true;
    });
}

void Director::setSegmentSmart(bool on)
{
    oneShotSegmentEdit(*this, SegmentTarget::Selected, [on](Figure&, Segment& segment) {
        segment.smart = on;
        if (on)
            segment.setStatic(false);
        return true;
    });
}

namespace {
// Fits flags that are plain fields with no effect on another field. Static and smart have their
// own callbacks because each may have to clear the other.
void flagEdit(Director& d, SegmentTarget target, bool Segment::*field, bool on)
{
    oneShotSegmentEdit(d, target, [field, on](Figure&, Segment& segment) {
        segment.*field = on;
        return true;
    });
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

void Director::setSegmentClipToParent(bool on)
{
    // The clipping and drawing flags from here on pass Behaviour instead of Selected; changing
    // that argument can change which segments are written.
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
        // With segments 4 and 7 targeted and segmentId 7, segment 4 gets clip target 7 while
        // segment 7 keeps the target it had.
        if (segment.id != segmentId)
            segment.clipTargetId = segmentId;
        return true;
    });
}

void Director::setSegmentClipMaskMode(int mode)
{
    oneShotSegmentEdit(*this, SegmentTarget::Behaviour, [mode](Figure&, Segment& segment) {
        // Only 0 and 1 are ever stored: a mode of 2 or -1 becomes 0.
        segment.clipMaskMode = mode == 1 ? 1 : 0;
        return true;
    });
}
