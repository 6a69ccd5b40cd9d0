// The properties panel's X, Y, Length and Angle fields, which edit the current keyframe alone,
// and the image handles of the "Adjust Handles" dialog.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "drawing/drawing_ink_preview_bounds.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"

namespace {

constexpr double kDegreesPerRadian = 57.295779513;

// The primary figure of the current keyframe, and the selected segment in it when `withSegment`.
bool transformTargets(Director& d, bool withSegment, Figure*& figure, Segment*& segment)
{
    if (d.selectedFigures.empty() || (withSegment && d.selectedSegment == -1))
        return false;
    Frame* frame = propedit::keyframeOf(d, d.currentFrame);
    figure = frame ? frame->findFigureMutable(d.selectedFigures.front()) : nullptr;
    if (!figure)
        return false;
    segment = nullptr;
    if (withSegment) {
        const int at = figure->getSegmentPosition(d.selectedSegment);
        if (at < 0)
            return false;
        segment = &figure->segments[static_cast<std::size_t>(at)];
    }
    return true;
}

void transformEdit(Director& d, bool dragging, const std::function<void(Figure&)>& change)
{
    const int figureId = d.selectedFigures.front();
    propedit::currentKeyEdit(d, dragging, [&](Frame& frame) {
        if (Figure* figure = frame.findFigureMutable(figureId))
            change(*figure);
        d.buildRenderItems(frame, d.activeLayer, figureId, false);
    });
    d.updateViews(dragging);
    d.setSceneDirty();
}

// X and Y: `target` gives the new location from the stored one.
void locationEdit(Director& d, bool dragging, const std::function<QPointF(QPointF)>& target)
{
    Figure* figure = nullptr;
    Segment* segment = nullptr;
    if (!transformTargets(d, false, figure, segment))
        return;
    const QPointF location = target(figure->location);
    // Typing the stored value again changes nothing; the commit that ends a scrub still closes
    // the scrub's record.
    if (!Undo::instance().isPending() && figure->location == location)
        return;
    transformEdit(d, dragging, [location](Figure& f) { f.setLocation(location); });
}

} // namespace

void Director::xChanged(double value, bool dragging)
{
    locationEdit(*this, dragging, [value](QPointF at) { return QPointF(value, at.y()); });
}

void Director::yChanged(double value, bool dragging)
{
    locationEdit(*this, dragging, [value](QPointF at) { return QPointF(at.x(), -value); });
}

namespace {

// Length and Angle: `change` reshapes the selected segment of the primary figure.
void segmentTransformEdit(Director& d, bool dragging,
                          const std::function<void(Figure&, Segment&)>& change)
{
    Figure* figure = nullptr;
    Segment* segment = nullptr;
    if (!transformTargets(d, true, figure, segment))
        return;
    const int segmentId = d.selectedSegment;
    transformEdit(d, dragging, [segmentId, &change](Figure& f) {
        const int at = f.getSegmentPosition(segmentId);
        if (at >= 0)
            change(f, f.segments[static_cast<std::size_t>(at)]);
    });
}

} // namespace

void Director::lengthChanged(double value, bool dragging)
{
    segmentTransformEdit(*this, dragging, [value](Figure& figure, Segment& segment) {
        Utilities::instance().changeLength(figure, segment, value);
    });
}

void Director::angleChanged(double value, bool dragging)
{
    segmentTransformEdit(*this, dragging, [value](Figure& figure, Segment& segment) {
        Utilities::instance().changeAngle(figure, segment, value / kDegreesPerRadian);
    });
}

// ---- image handles ---------------------------------------------------------------------------

void Director::invalidateLivePhysicsPreviewCache()
{
    // The dropped simulation stays on the canvas until its rebuild reaches each frame.
    if (physicsPreview.valid) {
        physicsPreview.lastGood = std::move(physicsPreview.frames);
        physicsPreview.lastGoodDrawn = std::move(physicsPreview.framesDrawn);
        physicsPreview.lastGoodKey = physicsPreview.key;
    }
    physicsPreview.pending.reset();
    physicsPreview.failedKey = -1;
    physicsPreview.failedEnd = -1;
    physicsPreview.valid = false;
    physicsPreview.key = -1;
    physicsPreview.end = -1;
    physicsPreview.frames.clear();
    physicsPreview.framesDrawn.clear();
}

bool Director::getSelectedImageSegmentHandleData(QPixmap& picture, QPointF& start, QPointF& end)
{
    imageHandlesDialogTarget = {-1, -1};
    int figureId = -1;
    int segmentId = -1;
    Frame* frame = propedit::keyframeOf(*this, currentFrame);
    if (!selectedSegments.empty()) {
        figureId = selectedSegments.front().first;
        segmentId = selectedSegments.front().second;
    } else {
        if (selectedFigures.empty())
            return false;
        figureId = selectedFigures.front();
        segmentId = selectedSegment;
        if (segmentId == -1) {
            const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
            const Segment* ink = figure ? figureDrawingSegment(*figure, -1) : nullptr;
            if (!ink)
                return false;
            segmentId = ink->id;
        }
    }
    Figure* figure = frame && figureId != -1 ? frame->findFigureMutable(figureId) : nullptr;
    const int at = figure && segmentId != -1 ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0)
        return false;
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    QPixmap shown;
    if (segment.drawingStrokes.empty() && segment.segGroupId != -1) {
        const int clipAt = getGroupPosition(segment.segGroupId);
        if (clipAt < 0 || clipAt >= static_cast<int>(groups.size()) ||
            !groups[static_cast<std::size_t>(clipAt)].hasPoses() || !viewer)
            return false;
        shown = viewer->renderGroupFrameToPixmap(groups[static_cast<std::size_t>(clipAt)], *figure,
                                                 0, 512);
        start = segment.imageStartPoint;
        end = segment.imageEndPoint;
    } else if (segment.drawingStrokes.empty() && segment.imageGroupId != -1) {
        const int groupAt = getImageGroupPosition(segment.imageGroupId);
        if (groupAt < 0)
            return false;
        const ImageGroup& group = imageGroups[static_cast<std::size_t>(groupAt)];
        if (group.ImageIds.empty())
            return false;
        int index = segment.imageIndex;
        if (index == -1)
            index = getImageIndex(currentFrame, 0, activeLayer, figureId, segmentId, -1);
        if (index < 0 || index >= static_cast<int>(group.ImageIds.size()))
            index = 0;
        const int imageAt = getImagePosition(group.ImageIds[static_cast<std::size_t>(index)]);
        if (imageAt < 0)
            return false;
        Image& image = images[static_cast<std::size_t>(imageAt)];
        shown = image.ClearImage && image.checkTransparentImage() ? image.transparentPixmap
                                                                  : image.pixmap;
        start = segment.imageStartPoint;
        end = segment.imageEndPoint;
    } else if (!segment.drawingStrokes.empty() && segmentUsesLocalInk(segment) && viewer) {
        const QRectF box =
            drawingSegmentAdjustHandlesPreviewBounds(*figure, segment, &Utilities::instance());
        shown = viewer->renderDrawingSegmentToPixmap(*figure, segment, 512);
        drawingInkHandleUvsForAdjustHandlesDialog(segment, box, start, end);
    } else {
        return false;
    }
    if (shown.isNull())
        return false;
    picture = shown;
    imageHandlesDialogTarget = {figureId, segmentId};
    return true;
}

void Director::changeImageHandles(const QPointF& start, const QPointF& end)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    // With no segment selected the dialog showed the figure's drawing segment: the answer goes
    // there, rather than being dropped.
    const int savedSegment = selectedSegment;
    if (selectedSegments.empty() && selectedSegment == -1) {
        if (imageHandlesDialogTarget.first != selectedFigures.front() ||
            imageHandlesDialogTarget.second < 0)
            return;
        selectedSegment = imageHandlesDialogTarget.second;
    }
    // Ink handles are places in the box around the ink the dialog showed, the current key's.
    // Another selected key holds other ink in another box: the same fractions would put its
    // handles on ink never shown, and its bone would be re-seated onto them. Only the shown key
    // takes them; a picture's or clip's fractions mean the same place in every key.
    const std::vector<int> savedFrames = selectedFrames;
    if (const Frame* shownKey = propedit::keyframeOf(*this, currentFrame)) {
        const Figure* shownFigure = imageHandlesDialogTarget.first >= 0
                                        ? shownKey->findFigure(imageHandlesDialogTarget.first)
                                        : nullptr;
        const int at =
            shownFigure ? shownFigure->getSegmentPosition(imageHandlesDialogTarget.second) : -1;
        if (at >= 0 && !shownFigure->segments[static_cast<std::size_t>(at)].drawingStrokes.empty())
            selectedFrames = {currentFrame};
    }
    Director* director = this;
    propedit::FrameRecord record = propedit::collectSegmentEdit(
        *this, propedit::SegmentTarget::Selected,
        [director, start, end](Figure& figure, Segment& segment) {
            if (segment.drawingStrokes.empty()) {
                segment.imageStartPoint = start;
                segment.imageEndPoint = end;
                return true;
            }
            Utilities* u = &Utilities::instance();
            // Both points map through the box the dialog showed: measured once, before the
            // handles (which the box encloses) move.
            const QRectF box = drawingSegmentAdjustHandlesPreviewBounds(figure, segment, u);
            segment.imageStartPoint = drawingInkHandleUvRestFromPreview(start, box, segment);
            segment.imageEndPoint = drawingInkHandleUvRestFromPreview(end, box, segment);
            repackLocalInkRestBoundsToStrokeUnion(figure, segment, u, true);
            syncSegmentDrawingSpineFromHandles(figure, segment, u);
            director->invalidateFigureStrokeCaches(figure, true);
            return true;
        });
    selectedSegment = savedSegment;
    selectedFrames = savedFrames;
    setSceneDirty();
    invalidateLivePhysicsPreviewCache();
    updateViews(false);
    propedit::addFrameRecord(*this, record);
}
