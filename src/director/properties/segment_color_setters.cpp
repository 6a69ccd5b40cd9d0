// The "Filled" and "Segment Color" groups of the properties panel and the segment paint: fill on
// or off for figures or segments, a segment's own colour, its paint and its second colour.
#include "director/core/director.h"
#include "director/properties/property_edit.h"

namespace {

using propedit::SegmentTarget;

// The order in which a setter closes: the record first, or the refresh first.
enum class SegmentEditClosing { RecordFirst, RecordLast };

// A popup drag's steps fold into one record and leave the panel, which shows the dragged paint
// already, to the release.
void closeSegmentColorEdit(Director& d, propedit::FrameRecord& record, SegmentEditClosing closing,
                           bool refillPanel, int owner = propedit::NoDrag, bool dragging = false)
{
    if (closing == SegmentEditClosing::RecordFirst)
        propedit::addPopupDragRecord(d, owner, dragging, record);
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    if (refillPanel && !dragging)
        d.updateProperties();
    d.setSceneDirty();
    if (closing == SegmentEditClosing::RecordLast)
        propedit::addFrameRecord(d, record);
}

bool noSegmentChosen(const Director& d)
{
    return d.selectedSegments.empty() && d.selectedSegment == -1;
}

// The segment walk shared by the five setters: every listed pair (each selected keyframe is
// recorded even when none resolves there), or the primary figure's selected segment.
propedit::FrameRecord walkSegments(Director& d, const std::function<void(Segment&)>& change)
{
    return propedit::collectSegmentEdit(d, SegmentTarget::Selected,
                                        [&change](Figure&, Segment& segment) {
                                            change(segment);
                                            return true;
                                        });
}

} // namespace

void Director::toggleFill(bool on)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    propedit::FrameRecord record;
    if (noSegmentChosen(*this)) {
        // Whole figures: a keyframe holding none of them is not recorded.
        for (int n : selectedFrames) {
            Frame* frame = propedit::keyframeOf(*this, n);
            if (!frame)
                continue;
            Frame before(*frame);
            bool present = false;
            for (int id : selectedFigures) {
                Figure* figure = frame->findFigureMutable(id);
                if (!figure)
                    continue;
                figure->filled = on;
                // A figure's fill outline is rebuilt from the flag.
                figure->fillPathDirty = true;
                buildRenderItems(*frame, activeLayer, id, false);
                present = true;
            }
            if (!present)
                continue;
            updateThumbnail(n);
            record.frames.push_back(n);
            record.before.push_back(std::move(before));
            record.after.push_back(Frame(*propedit::keyframeOf(*this, n)));
        }
    } else {
        record = walkSegments(*this, [on](Segment& segment) { segment.filled = on; });
    }
    closeSegmentColorEdit(*this, record, SegmentEditClosing::RecordFirst, false);
}

void Director::toggleUseSegmentColor(bool on)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    if (noSegmentChosen(*this))
        return;
    propedit::FrameRecord record =
        walkSegments(*this, [on](Segment& segment) { segment.useSegmentColor = on; });
    closeSegmentColorEdit(*this, record, SegmentEditClosing::RecordLast, false);
}

void Director::setSegmentGradient(const GradientData& paint, bool dragging)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    propedit::FrameRecord record;
    if (!noSegmentChosen(*this))
        record = walkSegments(*this, [&paint](Segment& segment) { segment.setGradient(paint); });
    closeSegmentColorEdit(*this, record, SegmentEditClosing::RecordFirst, true,
                          propedit::SegmentPaintDrag, dragging);
}

void Director::setSegmentGradientColor(const QColor& color)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    propedit::FrameRecord record;
    if (!noSegmentChosen(*this))
        record =
            walkSegments(*this, [&color](Segment& segment) { segment.setGradientColor(color); });
    closeSegmentColorEdit(*this, record, SegmentEditClosing::RecordFirst, true);
}

void Director::toggleUseSegmentGradientColor(bool on)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    if (noSegmentChosen(*this))
        return;
    propedit::FrameRecord record =
        walkSegments(*this, [on](Segment& segment) { segment.setUseGradient(on); });
    closeSegmentColorEdit(*this, record, SegmentEditClosing::RecordLast, false);
}
