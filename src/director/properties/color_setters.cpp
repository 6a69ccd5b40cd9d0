// The colour and fill edits of the properties panel: the selection's colour, fill colour, text
// paint and fill paint, or the background colour when nothing is selected.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"

namespace {

// The order is the order of precedence in colorTargetsOf: the most specific selection wins.
enum class ColorTargets { Segments, SelectedSegment, Figures, Nothing };

ColorTargets colorTargetsOf(const Director& d)
{
    if (!d.selectedSegments.empty())
        return ColorTargets::Segments;
    // A figure must be selected as well, because applyColorTargets looks for the single segment in
    // the first selected figure. A segment id without a figure falls through to Nothing.
    if (d.selectedSegment >= 0 && !d.selectedFigures.empty())
        return ColorTargets::SelectedSegment;
    if (!d.selectedFigures.empty())
        return ColorTargets::Figures;
    return ColorTargets::Nothing;
}

// Applies `segmentChange` or `figureChange` to the targets of one keyframe; says whether the
// keyframe is to be recorded.
bool applyColorTargets(Director& d, Frame& frame, ColorTargets mode,
                       const std::function<void(Segment&)>& segmentChange,
                       const std::function<void(Figure&)>& figureChange)
{
    switch (mode) {
    case ColorTargets::Segments:
        for (const auto& [figureId, segmentId] : d.selectedSegments) {
            Figure* figure = frame.findFigureMutable(figureId);
            // A figure missing from this keyframe gives -1, the same as a missing segment, so one
            // test below covers both.
            const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
            if (at >= 0)
                segmentChange(figure->segments[static_cast<std::size_t>(at)]);
        }
        // This mode reports true without counting the segments found, unlike the two below, which
        // return false when their target is absent from the keyframe.
        return true;
    case ColorTargets::SelectedSegment: {
        // Only the first selected figure is searched, even when several are selected.
        const int figureAt = frame.getFigurePosition(d.selectedFigures.front());
        if (figureAt < 0)
            return false;
        Figure& figure = frame.figures[static_cast<std::size_t>(figureAt)];
        const int at = figure.getSegmentPosition(d.selectedSegment);
        if (at < 0)
            return false;
        segmentChange(figure.segments[static_cast<std::size_t>(at)]);
        return true;
    }
    case ColorTargets::Figures: {
        // One figure found is enough for the keyframe to be recorded. With figures 3 and 7
        // selected and only 7 present, 7 is changed and the result is true.
        bool held = false;
        for (int id : d.selectedFigures) {
            const int at = frame.getFigurePosition(id);
            if (at < 0)
                continue;
            figureChange(frame.figures[static_cast<std::size_t>(at)]);
            held = true;
        }
        return held;
    }
    case ColorTargets::Nothing:
        break;
    }
    return false;
}

// One-shot walk of the selected keyframes with before and after copies.
void recordSelectedFrames(Director& d, const std::function<bool(Frame&)>& change,
                          propedit::FrameRecord& record)
{
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        // Taken before `change` runs, since the frame shares its figures with the copy until a
        // write separates them. When `change` returns false the copy is simply dropped.
        Frame before(*frame);
        if (!change(*frame))
            continue;
        d.updateThumbnail(n);
        // The frame number and its two copies are added together, so the same index in the three
        // lists names one keyframe.
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*propedit::keyframeOf(d, n)));
    }
}

// A drag's steps fold into one record and leave the panel, which shows the dragged paint
// already, to the release.
void closeColorEdit(Director& d, propedit::FrameRecord& record, int owner = propedit::NoDrag,
                    bool dragging = false)
{
    // The owner names the control being dragged. The defaults, NoDrag and false, make a plain
    // one-shot edit.
    propedit::addPopupDragRecord(d, owner, dragging, record);
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    if (!dragging)
        d.updateProperties();
    d.setSceneDirty();
}

// The background's first colour at its target keys: one step for a lone colour; a drag keeps one
// record open from its first step to the release.
void recolorBackground(Director& d, const QColor& color, bool dragging)
{
    std::vector<int> frames = propedit::backgroundEditFrames(d);
    if (frames.empty()) {
        propedit::tellNoBackgroundFrame(dragging);
        return;
    }
    Undo& undo = Undo::instance();
    // Open means an earlier step of a drag has already started a background record.
    const bool open = undo.isPending() && undo.pendingItem().kind == UndoKind::PropKeyframes;
    std::vector<PropKeyframeFrameSnapshot> before;
    // Snapshots are taken only when no record is open: later in a drag the background already
    // wears an intermediate colour, which must not become the undo state.
    if (!open)
        for (int f : frames)
            before.push_back(d.sceneKeys.snapshotAt(f));
    // The first step of a drag opens the record with the old state before anything is written.
    // Later steps find it open and go straight to the recolouring.
    if (dragging && !open)
        undo.startChangedPropKeyframesUndo(frames, before);
    for (int f : frames) {
        d.editableBackgroundAt(f).setPrimaryColor(color);
        d.updateBackgroundAffectedThumbnails(f);
    }
    if (dragging)
        return;
    std::vector<PropKeyframeFrameSnapshot> after;
    // At a release the frames are those the open record was started with, so the after snapshots
    // pair one to one with its before snapshots. A lone colour uses the frames gathered above.
    for (int f : open ? undo.pendingItem().propKeyFrames : frames)
        after.push_back(d.sceneKeys.snapshotAt(f));
    // A release completes the open record; a lone colour adds a finished step in one go, with both
    // sets of snapshots.
    if (open)
        undo.finalizeChangedPropKeyframesUndo(std::move(after));
    else
        undo.addChangedPropKeyframesUndo(std::move(frames), std::move(before), std::move(after));
}

void applyFillPaint(Figure& figure, const FillPaintData& paint)
{
    figure.setFillGradient(paint.gradient);
    // Mode and texture are assigned after the gradient is set, so the mode carried by the paint is
    // the one that stands.
    figure.fillPaintMode = paint.mode;
    figure.fillTexture = paint.texture;
}

} // namespace

void Director::setColor(const QColor& color, bool dragging)
{
    const ColorTargets mode = colorTargetsOf(*this);
    if (mode == ColorTargets::Nothing) {
        recolorBackground(*this, color, dragging);
        // The background keeps its own undo record, so an empty frame record is passed here just
        // to share the refresh of onions, views and panel.
        propedit::FrameRecord none;
        closeColorEdit(*this, none, propedit::NoDrag, dragging);
        return;
    }
    propedit::FrameRecord record;
    recordSelectedFrames(
        *this,
        [&](Frame& frame) {
            // A bent bone is drawn as one arc while its figure is opaque and as a run of short
            // lines while it is translucent: a colour that crosses over rebuilds the drawing.
            std::vector<int> crossed;
            const bool changed = applyColorTargets(
                *this, frame, mode,
                [&](Segment& segment) { propedit::setOwnStrokeColor(segment, color); },
                [&](Figure& figure) {
                    // Compares the old and new alpha with the opaque limit, so it must run before
                    // the colour is set. Going from 255 to 128 crosses and queues a rebuild; going
                    // from 200 to 100 stays translucent and does not.
                    if ((figure.getColor().alpha() < 255) != (color.alpha() < 255))
                        crossed.push_back(figure.id);
                    // Filled circles that wore the figure's colour follow it.
                    QColor worn = figure.getColor();
                    // Alpha is stripped from both colours, so a circle is matched and repainted as
                    // opaque. A figure of red at alpha 128 with a circle filled in opaque red,
                    // recoloured to blue at alpha 64, gets an opaque blue circle.
                    worn.setAlpha(255);
                    QColor opaque = color;
                    opaque.setAlpha(255);
                    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
                        const Segment& probe = figure.segments.at(i);
                        // Restricted to filled segments of type 1 whose fill equals the old
                        // colour; a circle given a fill of its own keeps it.
                        if (probe.type == 1 && probe.filled && probe.getFillColor() == worn)
                            figure.segments[i].setFillColor(opaque);
                    }
                    // Set last, because the crossing test and the matching of circles both need
                    // the old colour.
                    figure.setColor(color);
                });
            // The rebuild waits until the new colour is in place, since the form of the drawing
            // depends on it. Segment edits never add to this list, so it stays empty for them.
            for (int id : crossed)
                buildRenderItems(frame, activeLayer, id, false);
            return changed;
        },
        record);
    closeColorEdit(*this, record, propedit::FigureColorDrag, dragging);
}

void Director::setFillColor(const QColor& color, bool dragging)
{
    const ColorTargets mode = colorTargetsOf(*this);
    // Unlike setColor, there is no fallback to the background: without a selection the call does
    // nothing.
    if (mode == ColorTargets::Nothing)
        return;
    propedit::FrameRecord record;
    recordSelectedFrames(
        *this,
        [&](Frame& frame) {
            return applyColorTargets(
                *this, frame, mode, [&](Segment& segment) { segment.setFillColor(color); },
                [&](Figure& figure) { figure.setFillColor(color); });
        },
        record);
    closeColorEdit(*this, record, propedit::CircleFillColorDrag, dragging);
}

void Director::setTextGradient(const GradientData& paint, bool dragging)
{
    if (selectedFigures.empty())
        return;
    // Just the first selected figure is painted, in each selected keyframe that holds it.
    const int id = selectedFigures.front();
    propedit::FrameRecord record;
    recordSelectedFrames(
        *this,
        [&](Frame& frame) {
            const int at = frame.getFigurePosition(id);
            // A figure with segments is a drawn figure and not a text, so its keyframe is left
            // unchanged and unrecorded.
            if (at < 0 || !frame.figures.at(static_cast<std::size_t>(at)).segments.empty())
                return false;
            frame.figures[static_cast<std::size_t>(at)].setTextGradient(paint);
            return true;
        },
        record);
    closeColorEdit(*this, record, propedit::TextFillDrag, dragging);
}

void Director::setFigureFillPaint(const FillPaintData& paint, bool dragging)
{
    if (selectedFigures.empty())
        return;
    // The caller's paint is const, so a copy is normalized once and the same result goes to every
    // figure and keyframe reached. The gradient is put in order before the paint as a whole.
    FillPaintData normalized = paint;
    normalized.gradient.normalize();
    normalizeFillPaintData(normalized);

    // Shared by the one-shot walk and the slider edit. The unused int is there for the slider's
    // callback form, which also passes a number; the one-shot walk passes 0.
    const auto applyHere = [this, &normalized](Frame& frame, int) {
        bool held = false;
        for (int id : selectedFigures) {
            const int at = frame.getFigurePosition(id);
            if (at < 0)
                continue;
            applyFillPaint(frame.figures[static_cast<std::size_t>(at)], normalized);
            held = true;
        }
        return held;
    };

    // A lone final value walks the selected keyframes only; a drag and its release fall back on
    // the current keyframe when none is selected.
    const bool release = propedit::ownsPendingDrag(*this, propedit::FillPaintDrag);
    // Neither a step nor the release of a fill drag, so this is a single choice. A call with
    // dragging false while a FillPaintDrag is pending counts as the release and goes on below to
    // close that record.
    if (!dragging && !release) {
        propedit::FrameRecord record;
        recordSelectedFrames(
            *this, [&](Frame& frame) { return applyHere(frame, 0); }, record);
        closeColorEdit(*this, record);
        return;
    }
    std::vector<int> targets = selectedFrames;
    // With nothing selected and the current frame at 12, a drag edits frame 12 alone, and its
    // release does the same.
    if (targets.empty())
        targets.push_back(currentFrame);
    const propedit::SliderOutcome outcome =
        propedit::sliderEdit(*this, propedit::FillPaintDrag, dragging, targets, applyHere, false);
    // Counts the targets and not the selection, as the targets may be the fallback frame.
    if (targets.size() > 1 && viewer && (outcome.changed || outcome.closed))
        viewer->invalidateOnions();
    // Cached final frames of the targets still show the old paint, so they are dropped before the
    // views update.
    if (outcome.changed || outcome.closed)
        invalidateFinalFrameCacheForFrames(targets);
    updateViews(dragging);
    if (!dragging)
        updateProperties();
    setSceneDirty();
}

void Director::setFigureFillGradient(const GradientData& paint)
{
    FillPaintData data;
    data.gradient = paint;
    // A paint without a real gradient is stored in solid mode. The texture keeps its default
    // value, so one set earlier on the figure is replaced as well.
    data.mode = paint.hasGradient() ? FillPaintGradient : FillPaintSolid;
    // Passing false makes this a single edit, or the release if a fill drag is still pending.
    setFigureFillPaint(data, false);
}
