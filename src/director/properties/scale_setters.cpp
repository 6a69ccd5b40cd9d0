// The Scale, Thickness and Opacity sliders of the properties panel, and the commands that step
// opacity and size: each edits the selection in every selected keyframe of the active layer.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>

namespace {

using propedit::keyframeOf;

// The first segment alone decides; the empty test has to come first because front() needs an
// element.
bool figureShowsClip(const Figure& figure)
{
    return !figure.segments.empty() && figure.segments.front().segGroupId != -1;
}

// Keeps ids in order of arrival. The scaling loops multiply each listed figure by the ratio, so a
// duplicate would be scaled twice: ratio 2 would become 4.
void appendOnce(std::vector<int>& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The ratio new / old scale, or 0 when it cannot be used: a stored scale of 0 (or a value of 0)
// would put every scaled position at infinity or on one point.
double usableScaleRatio(double value, double oldScale)
{
    // Going from 1.5 to 3 gives 2. Dividing by a stored 0 gives infinity or NaN, both reported as
    // 0, which callers take as "leave this keyframe alone".
    const double ratio = value / oldScale;
    return std::isfinite(ratio) && ratio != 0.0 ? ratio : 0.0;
}

// Needs at least one selected figure, which setScale checks. The ratio comes from the scale stored
// now, so drag steps compose: 1 to 2 is ratio 2, then 2 to 3 is ratio 1.5, together 3.
void scaleFrame(Director& d, Frame& frame, double value)
{
    Utilities& u = Utilities::instance();
    if (d.selectedFigures.size() == 1) {
        const int selected = d.selectedFigures.front();
        const Figure* source = frame.findFigure(selected);
        if (!source)
            return;
        // One selected figure is the fixed point: it keeps its location while the figures
        // connected to it move towards or away from it.
        const QPointF pivot = source->location;
        const double ratio = usableScaleRatio(value, source->scale);
        if (ratio == 0.0)
            return;
        std::vector<int> group{selected};
        for (int id : u.getAllConnectedIdsFromId(frame, selected))
            appendOnce(group, id);
        for (int id : group) {
            Figure* figure = frame.findFigureMutable(id);
            if (!figure)
                continue;
            // The selected figure takes the value itself; the others take the ratio. With a ratio
            // of 2, a connected figure at scale 0.5 and 10 units from the pivot ends at scale 1
            // and 20 units away.
            if (id == selected) {
                figure->scale = value;
            } else {
                figure->scale *= ratio;
                figure->setLocation(pivot + (figure->location - pivot) * ratio);
            }
            d.buildRenderItems(frame, d.activeLayer, id, false);
        }
        return;
    }
    // With several figures selected, the value is meant for the first one and the rest follow in
    // proportion: if the first goes from 1 to 1.5, one at 2 goes to 3.
    const Figure* primary = frame.findFigure(d.selectedFigures.front());
    if (!primary)
        return;
    const double ratio = usableScaleRatio(value, primary->scale);
    if (ratio == 0.0)
        return;
    // Selected figures may be connected to each other, so the groups are merged without repeats
    // before anything is scaled.
    std::vector<int> group;
    for (int selected : d.selectedFigures)
        for (int id : u.getAllConnectedIds(frame, selected))
            appendOnce(group, id);
    QRectF box;
    // The box is complete before any figure moves, so every figure is scaled about the same
    // centre. Uniting with the null starting QRectF returns the other rectangle, so the origin is
    // not drawn in.
    for (int id : group)
        if (const Figure* figure = frame.findFigure(id))
            box = box | u.getBoundingBox(*figure, Utilities::Geometry).rect;
    // A box from x 100 with width 40 has its centre at 120; with ratio 2 a figure at 110 moves to
    // 100.
    const QPointF centre(box.x() + box.width() * 0.5, box.y() + box.height() * 0.5);
    for (int id : group) {
        Figure* figure = frame.findFigureMutable(id);
        if (!figure)
            continue;
        figure->scale *= ratio;
        figure->setLocation(centre + (figure->location - centre) * ratio);
        d.buildRenderItems(frame, d.activeLayer, id, false);
    }
}

// The result says whether the figure has the segment, not whether its thickness changed. A value
// that is not finite leaves the thickness as it was, and the render item is rebuilt all the same.
bool segmentThicknessOf(Figure& figure, int segmentId, double value)
{
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0)
        return false;
    Segment& segment = figure.segments[static_cast<std::size_t>(at)];
    // A negative factor has no meaning: the slider's floor holds for typed values too.
    if (std::isfinite(value))
        segment.thickness = std::max(0.0, value);
    segment.renderItem = Utilities::instance().getRenderItem(figure, segment);
    return true;
}

// Chooses the target in order: the listed segments, then the one selected segment, then the first
// segment of a figure showing a clip, then the figure's own thickness.
void thicknessFrame(Director& d, Frame& frame, double value)
{
    if (!d.selectedSegments.empty()) {
        for (const auto& [figureId, segmentId] : d.selectedSegments)
            if (Figure* figure = frame.findFigureMutable(figureId))
                segmentThicknessOf(*figure, segmentId, value);
        return;
    }
    for (int id : d.selectedFigures) {
        Figure* figure = frame.findFigureMutable(id);
        if (!figure)
            continue;
        if (d.selectedSegment != -1) {
            // Ends at the first selected figure that has the segment; figures without it are
            // passed over.
            if (segmentThicknessOf(*figure, d.selectedSegment, value))
                return;
        } else if (figureShowsClip(*figure)) {
            segmentThicknessOf(*figure, figure->segments.front().id, value);
        } else {
            figure->thickness = value;
            d.buildRenderItems(frame, d.activeLayer, id, false);
        }
    }
}

void opacityFrame(Director& d, Frame& frame, int value, bool dragging)
{
    for (int id : d.selectedFigures) {
        Figure* figure = frame.findFigureMutable(id);
        if (!figure)
            continue;
        // The segment's colour is edited only if the selected segment exists here and shows a
        // clip. With an ordinary segment selected, the alpha still goes to the whole figure.
        const int at = d.selectedSegment != -1 ? figure->getSegmentPosition(d.selectedSegment) : -1;
        Segment* clip = at >= 0 ? &figure->segments[static_cast<std::size_t>(at)] : nullptr;
        if (clip && clip->segGroupId != -1) {
            QColor color = clip->getColor();
            color.setAlpha(value);
            propedit::setOwnStrokeColor(*clip, color);
        } else {
            QColor color = figure->getColor();
            color.setAlpha(value);
            figure->setColor(color);
        }
    }
    // Render items are rebuilt only when not dragging. This relies on sliderSetter applying the
    // value once more at the release.
    if (!dragging)
        for (int id : d.selectedFigures)
            if (frame.findFigure(id))
                d.buildRenderItems(frame, d.activeLayer, id, false);
}

// The drag frame the three sliders share; `change` edits one keyframe.
void sliderSetter(Director& d, int owner, bool dragging, bool onionsOnlyWhenClosed,
                  const std::function<void(Frame&)>& change)
{
    // The callback reports true for each keyframe it is given, so every selected keyframe that
    // exists is recorded, even if its values stay the same. The last argument makes the release
    // apply its own value before the record closes.
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, d.selectedFrames,
        [&change](Frame& frame, int) {
            change(frame);
            return true;
        },
        true);
    // The two rules differ when a call that is not dragging closes no record, for instance because
    // no selected frame is a key: `closed` is then false while `!dragging` is true.
    const bool onions = onionsOnlyWhenClosed ? outcome.closed : !dragging;
    if (onions && d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    d.setSceneDirty();
}

} // namespace

// The early return also protects scaleFrame, which reads the first selected figure without testing
// for one.
void Director::setScale(double value, bool dragging)
{
    if (selectedFigures.empty())
        return;
    sliderSetter(*this, propedit::ScaleDrag, dragging, true,
                 [this, value](Frame& frame) { scaleFrame(*this, frame, value); });
}

// Listed segments are enough here, unlike for scale and opacity, because thicknessFrame can work
// from the segment list alone.
void Director::changeThickness(double value, bool dragging)
{
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    sliderSetter(*this, propedit::ThicknessDrag, dragging, false,
                 [this, value](Frame& frame) { thicknessFrame(*this, frame, value); });
}

void Director::changeOpacity(int value, bool dragging)
{
    if (selectedFigures.empty())
        return;
    // `dragging` is captured as well, since opacityFrame needs it to know when to rebuild render
    // items.
    sliderSetter(
        *this, propedit::OpacityDrag, dragging, false,
        [this, value, dragging](Frame& frame) { opacityFrame(*this, frame, value, dragging); });
}

// ---- the alpha and scale steps --------------------------------------------------------------

namespace {

// Steps by 10 and lands exactly on the bounds: 244 rises to 254 and 245 to 255, while 11 falls to
// 1 and 10 to 0.
int steppedAlpha(int alpha, bool raise)
{
    if (raise)
        return alpha >= 245 ? 255 : alpha + 10;
    return alpha < 11 ? 0 : alpha - 10;
}

// The paint with every stop at one alpha; a paint without stops becomes white at that alpha.
GradientData gradientWithStopAlpha(const GradientData& paint, int alpha)
{
    if (paint.stops.empty()) {
        QColor white(Qt::white);
        white.setAlpha(alpha);
        return GradientData::solid(white);
    }
    // Starting from a copy keeps the rest of the paint; only the stops are replaced. Differences
    // in alpha between stops are lost: stops at 40 and 200 both become 120 when 120 is asked for.
    GradientData copy = paint;
    std::vector<GradientStop> stops = paint.stops;
    for (GradientStop& stop : stops)
        stop.color.setAlpha(alpha);
    copy.setStops(stops);
    return copy;
}

void refreshAfterStep(Director& d)
{
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.updateProperties();
    d.setSceneDirty();
}

// Runs `change` on every selected figure of every selected keyframe; records the keyframes where
// it changed one as one step. `change` says whether it changed its figure; the result says
// whether any was changed.
bool figureStep(Director& d, const std::function<bool(Frame&, Figure&)>& change)
{
    propedit::FrameRecord record;
    if (!d.selectedFigures.empty()) {
        for (int n : d.selectedFrames) {
            Frame* frame = keyframeOf(d, n);
            if (!frame)
                continue;
            Frame before(*frame);
            bool found = false;
            // `change` stands before `found` so that it runs for every figure; the other way
            // round, the first success would skip the rest.
            for (int id : d.selectedFigures)
                if (Figure* figure = frame->findFigureMutable(id))
                    found = change(*frame, *figure) || found;
            // A keyframe where no figure changed is left out, but one changed figure is enough to
            // record the whole keyframe.
            if (!found)
                continue;
            d.updateThumbnail(n);
            record.frames.push_back(n);
            record.before.push_back(std::move(before));
            record.after.push_back(Frame(*keyframeOf(d, n)));
        }
    }
    // Read before addFrameRecord, which leaves the record empty.
    const bool changed = !record.frames.empty();
    propedit::addFrameRecord(d, record);
    return changed;
}

// The steps below change nothing, and so neither record nor mark the scene modified, where the
// value is already at its bound or nothing is selected.
void alphaStep(Director& d, bool raise)
{
    // Each figure steps from its own alpha, so raising figures at 100 and 250 gives 110 and 255.
    const bool changed = figureStep(d, [raise](Frame&, Figure& figure) {
        QColor color = figure.getColor();
        const int alpha = steppedAlpha(color.alpha(), raise);
        if (alpha == color.alpha())
            return false;
        color.setAlpha(alpha);
        figure.setColor(color);
        return true;
    });
    if (changed)
        refreshAfterStep(d);
}

void fillAlphaStep(Director& d, bool raise)
{
    const bool changed = figureStep(d, [raise](Frame&, Figure& figure) {
        const GradientData paint = figure.getFillGradient();
        const GradientData stepped =
            gradientWithStopAlpha(paint, steppedAlpha(figure.getFillColor().alpha(), raise));
        // Whole paints are compared, not just the alpha. If the fill colour is already at 255 but
        // some stop is at 100, raising still counts as a change because that stop becomes 255.
        if (stepped == paint)
            return false;
        figure.setFillGradient(stepped);
        return true;
    });
    if (changed)
        refreshAfterStep(d);
}

enum class SizeStep { Up, Down, Reset };

// Thickness is held between 0 and 10, so 9.95 steps up to 10 and 0.05 down to 0. Reset leaves the
// switch and returns 1.
double steppedThickness(double x, SizeStep step)
{
    switch (step) {
    case SizeStep::Up:
        return std::min(10.0, x + 0.1);
    case SizeStep::Down:
        return std::max(0.0, x - 0.1);
    case SizeStep::Reset:
        break;
    }
    return 1.0;
}

// A figure's scale never steps below 0.1: at 0 the figure vanishes and the scale slider's ratio
// (new / old) has nothing to divide by.
double steppedScale(double x, SizeStep step)
{
    constexpr double kFloor = 0.1;
    switch (step) {
    case SizeStep::Up:
        return x + 0.1;
    case SizeStep::Down:
        // The small tolerance absorbs rounding: 0.3 stepped down twice lands just under 0.1 and is
        // still accepted. From 0.15 the step stops at 0.1, and a scale already below 0.1 is
        // returned unchanged, which the caller treats as no step.
        return x - 0.1 >= kFloor - 1e-9 ? x - 0.1 : std::min(x, kFloor);
    case SizeStep::Reset:
        break;
    }
    return 1.0;
}

void sizeStep(Director& d, SizeStep step)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    bool changed = false;
    // With a segment list or a selected segment, the step changes segment thickness; otherwise it
    // changes the scale of the selected figures.
    if (!d.selectedSegments.empty() || d.selectedSegment >= 0) {
        propedit::FrameRecord record = propedit::collectSegmentEdit(
            d, propedit::SegmentTarget::Selected,
            [step, &changed](Figure&, Segment& segment) {
                const double next = steppedThickness(segment.thickness, step);
                if (!std::isfinite(next) || next == segment.thickness)
                    return false;
                segment.thickness = next;
                // Tracked separately because collectSegmentEdit records keyframes in list mode
                // even where every segment declined. Without this flag, stepping at a bound would
                // add an undo step that changes nothing.
                changed = true;
                return true;
            },
            [&d](Frame& frame, const std::vector<int>& figures) {
                // Runs after all target segments of the keyframe are done, so each changed figure
                // is rebuilt once.
                for (int id : figures)
                    d.buildRenderItems(frame, d.activeLayer, id, false);
            });
        if (changed)
            propedit::addFrameRecord(d, record);
    } else {
        // Only the figure's own scale changes: unlike the slider, the step moves no locations and
        // does not reach connected figures.
        changed = figureStep(d, [&d, step](Frame& frame, Figure& figure) {
            const double next = steppedScale(figure.scale, step);
            if (next == figure.scale)
                return false;
            figure.scale = next;
            d.buildRenderItems(frame, d.activeLayer, figure.id, false);
            return true;
        });
    }
    // Comes after the record is added, and covers both branches.
    if (changed)
        refreshAfterStep(d);
}

} // namespace

// The bool is ignored here and in the step commands below; each call is a complete step of its
// own.
void Director::raiseAlpha(bool)
{
    alphaStep(*this, true);
}

void Director::lowerAlpha(bool)
{
    alphaStep(*this, false);
}

void Director::raiseFillAlpha(bool)
{
    fillAlphaStep(*this, true);
}

void Director::lowerFillAlpha(bool)
{
    fillAlphaStep(*this, false);
}

void Director::scaleUp(bool)
{
    sizeStep(*this, SizeStep::Up);
}

void Director::scaleDown(bool)
{
    sizeStep(*this, SizeStep::Down);
}

// Sets thickness or scale to 1, whichever sizeStep picks; where the value is already 1 nothing is
// recorded.
void Director::resetScale(bool)
{
    sizeStep(*this, SizeStep::Reset);
}
