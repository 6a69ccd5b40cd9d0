// The two-colour gradient switch, second colour and direction of the selected polyfill, else of
// the primary figure's text fill, else of the scene background; and the background paint edited
// whole from its colour popup.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "model/gradient_presets.h"
#include "project/figures_xml.h"
#include "project/prop_keyframes_xml.h"
#include "seams/user_messages.h"

#include <algorithm>
#include <functional>

std::vector<int> propedit::backgroundEditFrames(const Director& d)
{
    constexpr int kBackgroundRow = 3;
    if (d.propSelectionKind == 2 && d.selectedPropRow == kBackgroundRow)
        return {d.playhead};
    if (d.selectedFrames.empty())
        return {};
    if (d.onTweenFrame)
        return {d.playhead};
    std::vector<int> frames;
    for (int key : d.selectedFrames) {
        // A range past the active layer's last key names that key again: a second record of
        // one key would undo to the half-edited state.
        const int f = d.getFinalFrameNumber(key, d.activeLayer);
        if (std::find(frames.begin(), frames.end(), f) == frames.end())
            frames.push_back(f);
    }
    return frames;
}

QString propedit::noBackgroundFrameText()
{
    return Director::tr(
        "No frame is selected to take the background. Select a frame on the timeline.");
}

void propedit::tellNoBackgroundFrame(bool dragging)
{
    if (!dragging)
        installedUserMessages().showMessage(noBackgroundFrameText());
}

namespace {

void refreshAfterBackgroundEdit(Director& d, bool dragging)
{
    d.setSceneDirty();
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(dragging);
    d.updateProperties();
}

// One step over the background keys of the target frames.
void oneShotBackgroundEdit(Director& d, const std::function<void(GradientData&)>& change)
{
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int f : propedit::backgroundEditFrames(d)) {
        before.push_back(d.sceneKeys.snapshotAt(f));
        change(d.editableBackgroundAt(f));
        d.updateBackgroundAffectedThumbnails(f);
        after.push_back(d.sceneKeys.snapshotAt(f));
        frames.push_back(f);
    }
    if (frames.empty()) {
        propedit::tellNoBackgroundFrame(false);
        return;
    }
    Undo::instance().addChangedPropKeyframesUndo(std::move(frames), std::move(before),
                                                 std::move(after));
    refreshAfterBackgroundEdit(d, false);
}

// The figure branches: the selected polyfill of the primary figure or, without one, the primary
// figure's text fill (text figures only), in each selected keyframe.
void oneShotGradientEdit(Director& d, const std::function<void(Polyfill&)>& polyfillChange,
                         const std::function<void(Figure&)>& textChange)
{
    propedit::FrameRecord record;
    const int figureId = d.selectedFigures.front();
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        if (!std::as_const(*frame).findFigure(figureId))
            continue;
        // The copy first: the keyframe shares its figures with the copy until a write through
        // the keyframe separates them, so a figure reached before the copy would be shared.
        Frame before(*frame);
        Figure* figure = frame->findFigureMutable(figureId);
        if (d.selectedPolyfill >= 0) {
            const int at = std::as_const(*figure).getPolyfillPosition(d.selectedPolyfill);
            if (at < 0)
                continue;
            polyfillChange(figure->polyfills[static_cast<std::size_t>(at)]);
        } else {
            if (figure->segments.size() > 0)
                continue;
            textChange(*figure);
        }
        d.updateThumbnail(n);
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*propedit::keyframeOf(d, n)));
    }
    if (record.frames.empty())
        return;
    propedit::addFrameRecord(d, record);
    d.setSceneDirty();
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
}

// The direction lists go on after the six directions with Qt's named gradients; their index
// reaches here as 6 or more. The direction still clamps it to "Radial Flipped", and the entry
// paints its own stops too: the direction alone would drop the colours it was picked for.
void applyDirectionOrPreset(GradientData& paint, int code)
{
    paint.setDirection(code);
    if (code <= GradientData::RadialAlt)
        return;
    const std::vector<GradientStop> stops =
        GradientPresets::stops(code - (GradientData::RadialAlt + 1));
    if (!stops.empty())
        paint.setStops(stops);
}

// A linked paint keeps the stops its swatch had when it was linked; an edit that takes the paint
// off its swatch starts from the swatch as it is now, which is what the canvas shows.
void polyfillPaintOffItsSwatch(Polyfill& polyfill)
{
    if (polyfill.gradientLink.linked)
        polyfill.materializeFillPaint(polyfill.getGradient());
}

void textFillOffItsSwatch(Figure& figure)
{
    if (figure.textGradientLink.linked)
        figure.materializeTextFill(figure.getTextGradient());
}

} // namespace

void Director::useGradientChanged(bool on)
{
    if (selectedFigures.empty()) {
        oneShotBackgroundEdit(*this, [on](GradientData& paint) { applyUseGradient(paint, on); });
        return;
    }
    oneShotGradientEdit(
        *this,
        [on](Polyfill& polyfill) {
            polyfillPaintOffItsSwatch(polyfill);
            polyfill.setUseGradient(on);
        },
        [on](Figure& figure) {
            textFillOffItsSwatch(figure);
            applyFigureUseGradient(figure, on);
        });
}

void Director::gradientColorChanged(const QColor& color)
{
    if (selectedFigures.empty()) {
        oneShotBackgroundEdit(*this,
                              [&color](GradientData& paint) { paint.setSecondaryColor(color); });
        return;
    }
    oneShotGradientEdit(
        *this,
        [&color](Polyfill& polyfill) {
            // No colour (a cancelled pick) leaves the fill as it is, on its swatch.
            if (!color.isValid())
                return;
            polyfillPaintOffItsSwatch(polyfill);
            polyfill.setGradientColor(color);
        },
        [&color](Figure& figure) {
            if (color.isValid())
                textFillOffItsSwatch(figure);
            applyFigureGradientColor(figure, color);
        });
}

void Director::gradientDirectionChanged(int direction)
{
    if (selectedFigures.empty()) {
        oneShotBackgroundEdit(
            *this, [direction](GradientData& paint) { applyDirectionOrPreset(paint, direction); });
        return;
    }
    oneShotGradientEdit(
        *this,
        [direction](Polyfill& polyfill) {
            polyfillPaintOffItsSwatch(polyfill);
            polyfill.setGradientDirection(direction);
            if (direction <= GradientData::RadialAlt)
                return;
            GradientData paint = polyfill.getGradient();
            applyDirectionOrPreset(paint, direction);
            polyfill.setGradient(paint);
        },
        [direction](Figure& figure) {
            textFillOffItsSwatch(figure);
            figure.textGradientLink = ColorLink();
            applyDirectionOrPreset(figure.textGradient, direction);
            figure.color = figure.textGradient.primaryColor();
        });
}

void Director::backgroundGradientChanged(const GradientData& paint, bool dragging)
{
    if (!selectedFigures.empty())
        return;
    const std::vector<int> frames = propedit::backgroundEditFrames(*this);
    if (frames.empty()) {
        propedit::tellNoBackgroundFrame(dragging);
        return;
    }
    const auto write = [this, &paint](int f) {
        editableBackgroundAt(f);
        BackgroundKeyframe& key = sceneKeys.backgroundAt(f);
        key.paintLink = ColorLink();
        key.paint.stops = paint.stops;
        key.paint.directionPreset = paint.directionPreset;
        key.paint.type = paint.type;
        key.paint.angle = paint.angle;
        key.paint.normalize();
        updateBackgroundAffectedThumbnails(f);
    };
    Undo& undo = Undo::instance();
    const bool mine = undo.isPending() && undo.pendingItem().kind == UndoKind::PropKeyframes;
    if (dragging) {
        if (!undo.isPending()) {
            std::vector<PropKeyframeFrameSnapshot> before;
            for (int f : frames)
                before.push_back(sceneKeys.snapshotAt(f));
            undo.startChangedPropKeyframesUndo(frames, std::move(before));
        }
        for (int f : frames)
            write(f);
        refreshAfterBackgroundEdit(*this, true);
        return;
    }
    if (mine) {
        std::vector<PropKeyframeFrameSnapshot> after;
        for (int f : frames) {
            write(f);
            after.push_back(sceneKeys.snapshotAt(f));
        }
        undo.finalizeChangedPropKeyframesUndo(std::move(after));
        refreshAfterBackgroundEdit(*this, false);
        return;
    }
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int f : frames) {
        before.push_back(sceneKeys.snapshotAt(f));
        write(f);
        after.push_back(sceneKeys.snapshotAt(f));
    }
    undo.addChangedPropKeyframesUndo(frames, std::move(before), std::move(after));
    refreshAfterBackgroundEdit(*this, false);
}
