// Binding one colour slot to a swatch of the project palette, reading its link and unbinding it.
// The slot is chosen by a LinkedColorTarget and reached through the current selection: the tool's
// profile when nothing is selected, else the selected figures, segments, polyfills, texts, the
// active drawing stroke, the background keys or the effect colour the effect panels addressed.
#include "director/core/director.h"
#include "director/properties/property_edit.h"

#include "color/linked_color_resolver.h"
#include "director/undo/undo.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/stroke_overrides.h"
#include "model/polyfill.h"
#include "particles/fx_color_slots.h"

#include <algorithm>
#include <set>

namespace {

using Target = LinkedColorTarget;

// Splits stroke from fill on the tool route only. Callers have already passed takesToolRoute, so a
// target that is not one of these two is ToolStroke or StrokeColor and counts as stroke.
bool isFillTarget(Target t)
{
    return t == Target::ToolFill || t == Target::FillPaint;
}

// Targets 11 and 12 always reach the tool's profile, 0 and 1 only without a figure selection,
// and neither while the current tool takes no linked colours.
bool takesToolRoute(const Director& d, Target t)
{
    // This test comes first, so under a tool without linked colours even ToolStroke and ToolFill
    // fall through to the figure code at the end of each Director method.
    if (!Director::toolSupportsLinkedColors(d.currentTool))
        return false;
    if (t == Target::ToolStroke || t == Target::ToolFill)
        return true;
    return (t == Target::StrokeColor || t == Target::FillPaint) && d.selectedFigures.empty();
}

// One array holds both kinds of link: stroke links at 0 to 6 and fill links at 7 to 13, both
// ordered by settings group. Group 2 keeps its stroke link at 2 and its fill link at 9.
// linkedSwatchPaintChanged reads the array by the same layout, so the offset must change in both
// places. The reference lets callers assign the link in place.
ColorLink& toolLinkFor(Director& d, Target t)
{
    const auto g = static_cast<std::size_t>(Director::settingsGroupForTool(d.currentTool));
    return d.toolColorLinks[isFillTarget(t) ? 7 + g : g];
}

// The keyframes the frame-based routes read: the selected ones, else the current one.
std::vector<int> addressedKeys(const Director& d)
{
    return d.selectedFrames.empty() ? std::vector<int>{d.currentFrame} : d.selectedFrames;
}

// Looks up the exact frame number, so a frame that lies between two keys gives null, as does an
// active layer out of range. The pointer leads into the layer's own frames; use it before anything
// edits them.
const Frame* activeKeyframe(const Director& d, int key)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto it = frames.find(key);
    return it == frames.end() ? nullptr : &it->second;
}

// Runs `edit` on every selected figure present in the frame.
void forSelectedFigures(Director& d, Frame& frame, const std::function<void(Figure&)>& edit)
{
    // The selection may name figures that a given keyframe does not hold; those ids are skipped.
    // The const lookup comes first, so mutable access is asked for only when there is a figure to
    // edit.
    for (int id : d.selectedFigures)
        if (frame.findFigure(id))
            edit(*frame.findFigureMutable(id));
}

// The primary selected figure in each addressed keyframe, in order, until `read` answers.
ColorLink firstPrimaryLink(const Director& d,
                           const std::function<std::optional<ColorLink>(const Figure&)>& read)
{
    // Needed before the call to front() below, which is undefined on an empty selection. Callers
    // rely on it and do not test the selection themselves.
    if (d.selectedFigures.empty())
        return ColorLink();
    for (int key : addressedKeys(d)) {
        const Frame* frame = activeKeyframe(d, key);
        const Figure* figure = frame ? frame->findFigure(d.selectedFigures.front()) : nullptr;
        if (!figure)
            continue;
        // An empty optional means this figure cannot answer and the next keyframe is tried, while
        // a link that is off is an answer and ends the search. With keys 5 and 9 selected and the
        // figure's text empty at 5, a text target takes its link from 9.
        if (std::optional<ColorLink> link = read(*figure))
            return *link;
    }
    return ColorLink();
}

// Read-only lookup by segment id, null when the figure has no such segment. The edit code uses it
// through std::as_const to test for the segment before it asks for the mutable overload.
const Segment* segmentOf(const Figure& figure, int segmentId)
{
    const int at = figure.getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

// Mutable twin of the lookup above. It indexes the non-const segment list, so call it only when
// the segment is about to be changed.
Segment* segmentOf(Figure& figure, int segmentId)
{
    const int at = figure.getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

bool on(const ColorLink& link)
{
    return link.linked;
}

// Snapshot, edit and thumbnails of the background keys at the frames, recorded as one step.
bool editBackgroundKeys(Director& d, const std::function<void(BackgroundKeyframe&)>& edit)
{
    // The three lists run in parallel: entry i of before and after belongs to frames[i], and the
    // undo step depends on that pairing.
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int f : propedit::backgroundEditFrames(d)) {
        // The first snapshot must precede editableBackgroundAt, so that whatever that call does to
        // the key is part of the undo step too. The second is taken once the edit is done.
        before.push_back(d.sceneKeys.snapshotAt(f));
        d.editableBackgroundAt(f);
        edit(d.sceneKeys.backgroundAt(f));
        after.push_back(d.sceneKeys.snapshotAt(f));
        frames.push_back(f);
    }
    // With no frame to edit nothing has been changed yet, so this leaves without an undo step or a
    // dirty flag, and the false reaches the caller of unlinkLinkedColorTarget.
    if (frames.empty()) {
        propedit::tellNoBackgroundFrame(false);
        return false;
    }
    if (frames.size() == 1) {
        d.updateBackgroundAffectedThumbnails(frames.front());
    } else {
        // Only keys of the active layer have a thumbnail to show the background: each edited
        // background shows on every key from its frame up to the next background key.
        std::set<int> stale;
        // The set merges the keys of all edited frames, so a key reported for two of them is
        // queued once, and the queue comes out in ascending order.
        for (int f : frames)
            for (int key : propedit::backgroundAffectedKeys(d, f))
                stale.insert(key);
        d.deferThumbnailUpdates(std::vector<int>(stale.begin(), stale.end()));
    }
    // The lists are moved away here, so the thumbnail code above, which reads frames, has to run
    // first.
    Undo::instance().addChangedPropKeyframesUndo(std::move(frames), std::move(before),
                                                 std::move(after));
    d.setSceneDirty();
    // Frames between keys are mixed from the keys' resolved colours and cached, so a background
    // edit must drop that cache as well as redraw.
    d.invalidateLinkedColorRenderCaches();
    d.updateProperties();
    d.updateViews(false);
    return true;
}

// Shared by linking and unlinking a drawing stroke. It raises the stamp generation and drops the
// viewer's live ink preview, as invalidateLinkedColorRenderCaches does, but leaves the final-frame
// cache alone and also refreshes the properties panel. There may be no viewer.
void refreshAfterDrawingStrokeEdit(Director& d)
{
    ++d.stampPlacementGeneration;
    if (d.viewer)
        d.viewer->invalidateLiveInkPreviewGlCache();
    d.updateViews(false);
    d.updateProperties();
}

} // namespace

// Links the slot and hands it the swatch's paint in the same edit. The branches are tried in order
// and each returns, with the tool route first because StrokeColor and FillPaint mean the tool when
// no figure is selected and the figures otherwise. An id the palette does not hold changes
// nothing.
void Director::applyProjectLinkedSwatch(const QString& swatchId, LinkedColorTarget target)
{
    const PaletteSwatch* swatch = LinkedColorResolver::findSwatch(swatchId, projectPalette);
    if (!swatch)
        return;
    // A copy, so the edits below do not depend on a pointer into the palette's swatch list.
    const GradientData paint = swatch->paint;
    const Target t = target;

    // The tool route changes only the profile and its link: it returns before any code that edits
    // the scene, records undo or sets the dirty flag.
    if (takesToolRoute(*this, t)) {
        ToolSettingsProfile& p = profile(settingsGroupForTool(currentTool));
        toolLinkFor(*this, t) = ColorLink{true, swatchId};
        if (isFillTarget(t)) {
            p.brush.fillGradient = paint;
            p.brush.fillGradient.normalize();
            // The mode follows the number of stops: two or more give a gradient fill, one or none
            // a solid fill.
            p.brush.fillPaintMode = paint.stops.size() > 1 ? FillPaintGradient : FillPaintSolid;
        } else {
            // A tool stroke holds a single colour, so a gradient swatch is reduced to its primary
            // colour here, just as linkedSwatchPaintChanged does when the swatch is edited later.
            p.brush.color = paint.primaryColor();
        }
        // polyfillToolColor is a separate copy of the fill's primary colour. It is read back from
        // the profile, so this has to follow the fill assignment; for a stroke target the fill is
        // unchanged.
        if (currentTool == 5)
            polyfillToolColor = p.brush.fillGradient.primaryColor();
        if (topBar)
            topBar->refreshLinkedToolSwatchPreviews();
        return;
    }

    if (t == Target::DrawingStrokeColor || t == Target::DrawingStrokeFill) {
        // The result says whether a stroke was changed. Without a change the scene is not marked
        // dirty and nothing is redrawn.
        const bool changed = mutateActiveDrawingStroke(
            [&](DrawingStroke& stroke, Figure&) {
                if (t == Target::DrawingStrokeColor)
                    applyDrawingStrokeColorLink(stroke, swatchId, paint);
                else
                    applyDrawingStrokeFillPaintLink(stroke, swatchId, paint);
            },
            true, false, true);
        if (changed) {
            setSceneDirty();
            refreshAfterDrawingStrokeEdit(*this);
        }
        return;
    }

    if (t == Target::TextFill || t == Target::TextOutline) {
        if (selectedFigures.empty())
            return;
        mutateSelectedFramesWithUndo([&](Frame& frame) {
            forSelectedFigures(*this, frame, [&](Figure& figure) {
                // Figures without text are passed over, so a selection that mixes text and shapes
                // links the text figures only.
                if (figure.text.isEmpty())
                    return;
                if (t == Target::TextFill)
                    figure.applyLinkedTextFill(swatchId, paint);
                else
                    figure.applyLinkedTextStroke(swatchId, paint);
            });
        });
        return;
    }

    if (t == Target::Background) {
        // The background is addressed only while no figure is selected; activeColorLinkForTarget
        // and unlinkLinkedColorTarget apply the same test.
        if (!selectedFigures.empty())
            return;
        editBackgroundKeys(*this, [&](BackgroundKeyframe& key) {
            key.paintLink = ColorLink{true, swatchId};
            // A swatch paint without stops would leave the key nothing to show, so the key then
            // keeps its own primary colour as a solid paint. That colour is read before key.paint
            // is overwritten.
            key.paint = paint.stops.empty() ? GradientData::solid(key.paint.primaryColor()) : paint;
            key.paint.normalize();
        });
        return;
    }

    if (t == Target::PolyfillFill || t == Target::PolyfillOutline) {
        if (selectedFigures.empty() || selectedPolyfill == -1)
            return;
        const int polyfillId = selectedPolyfill;
        mutateSelectedFramesWithUndo([&](Frame& frame) {
            forSelectedFigures(*this, frame, [&](Figure& figure) {
                // Ids are compared through a const view and only a match is opened for writing.
                // The loop does not stop at the first match.
                for (std::size_t i = 0; i < figure.polyfills.size(); ++i) {
                    if (std::as_const(figure.polyfills)[i].id != polyfillId)
                        continue;
                    if (t == Target::PolyfillFill)
                        figure.polyfills[i].applyLinkedFillPaint(swatchId, paint);
                    else
                        figure.polyfills[i].applyLinkedStrokeOutline(swatchId, paint);
                }
            });
        });
        return;
    }

    if (t == Target::FxColor) {
        // Copied once so that the whole edit works on one address, even if activeFxColorAddress
        // changes while it runs. A negative fxIndex means no effect is addressed and must be
        // refused before the cast below, which would turn -1 into a huge index.
        const FxColorAddress address = activeFxColorAddress;
        if (address.fxIndex < 0)
            return;
        const auto index = static_cast<std::size_t>(address.fxIndex);
        // Scope 1 is the effect stack of the active layer, scope 2 the scene effects, and any
        // other value the effect stacks of the selected figures. Reading and unlinking split on
        // scope in the same way.
        if (address.scope == 1) {
            if (activeLayer >= 0)
                mutateActiveLayerFxStackAtPlayhead([&](std::vector<FigureFx>& stack) {
                    if (index < stack.size())
                        applyLinkedFigureFxColor(stack[index], address.slot, swatchId, paint);
                });
        } else if (address.scope == 2) {
            // The callback is handed a single SceneFx rather than a stack, so index is not applied
            // in this branch.
            mutateSceneFxStackAtPlayhead(
                [&](SceneFx& fx) { applyLinkedSceneFxColor(fx, address.slot, swatchId, paint); });
        } else if (!selectedFigures.empty()) {
            mutateSelectedFramesWithUndo([&](Frame& frame) {
                forSelectedFigures(*this, frame, [&](Figure& figure) {
                    // Selected figures may have stacks of different lengths. With index 2, a
                    // figure that has two effects is skipped.
                    if (index < figure.fxStack.size())
                        applyLinkedFigureFxColor(figure.fxStack[index], address.slot, swatchId,
                                                 paint);
                });
            });
        }
        return;
    }

    // Figure and segment colours: 0 to 3, and 11 and 12 under a tool without linked colours.
    if (selectedFigures.empty())
        return;
    const int segmentId = selectedSegment;
    mutateSelectedFramesWithUndo([&](Frame& frame) {
        forSelectedFigures(*this, frame, [&](Figure& figure) {
            // A negative selectedSegment means the figure as a whole is addressed, where every
            // target other than FillPaint sets the stroke colour.
            if (segmentId < 0) {
                if (t == Target::FillPaint)
                    figure.applyLinkedFillPaint(swatchId, paint);
                else
                    figure.applyLinkedStrokeColor(swatchId, paint);
                return;
            }
            // A figure without the selected segment is left untouched, its fill included. The test
            // also makes the dereference of segmentOf further down valid.
            if (!segmentOf(std::as_const(figure), segmentId))
                return;
            // The fill belongs to the figure, so FillPaint goes to the figure even while a segment
            // is selected.
            if (t == Target::FillPaint) {
                figure.applyLinkedFillPaint(swatchId, paint);
                return;
            }
            Segment& segment = *segmentOf(figure, segmentId);
            if (t == Target::SegmentFillColor)
                segment.applyLinkedFillColor(swatchId, paint);
            else if (t == Target::SegmentStrokeGradient)
                segment.applyLinkedStrokeGradient(swatchId, paint);
            else
                segment.applyLinkedStrokeColor(swatchId, paint);
        });
    });
}

// Finds the link by the same routes that applying uses, but only reads. An off link is returned
// both when the slot is unbound and when nothing is addressed, so callers cannot tell the two
// apart. unlinkLinkedColorTarget uses the result to decide whether there is anything to do.
ColorLink Director::activeColorLinkForTarget(LinkedColorTarget target) const
{
    const Target t = target;

    if (t == Target::DrawingStrokeColor || t == Target::DrawingStrokeFill) {
        const int inkSegmentId = activeDrawingInkSegmentId();
        if (activeDrawingStrokeIndex < 0 || inkSegmentId < 0 || selectedFigures.empty())
            return ColorLink();
        // When there is a match id, the stroke is looked up by id alone and its position is
        // ignored. The index serves only when the id is empty, and is then checked against the
        // length of this segment's list.
        const QString matchId = activeDrawingStrokeMatchId();
        for (int key : addressedKeys(*this)) {
            const Frame* frame = activeKeyframe(*this, key);
            if (!frame)
                continue;
            // Unlike firstPrimaryLink, this tries every selected figure in a keyframe before it
            // moves on to the next keyframe.
            for (int id : selectedFigures) {
                const Figure* figure = frame->findFigure(id);
                const Segment* ink = figure ? segmentOf(*figure, inkSegmentId) : nullptr;
                if (!ink)
                    continue;
                const DrawingStroke* stroke = nullptr;
                if (!matchId.isEmpty()) {
                    for (const DrawingStroke& s : std::as_const(ink->drawingStrokes))
                        if (s.id == matchId) {
                            stroke = &s;
                            break;
                        }
                } else if (activeDrawingStrokeIndex <
                           static_cast<int>(ink->drawingStrokes.size())) {
                    stroke = &std::as_const(
                        ink->drawingStrokes)[static_cast<std::size_t>(activeDrawingStrokeIndex)];
                }
                // The first stroke found settles the answer, even if its link is off.
                if (stroke)
                    return t == Target::DrawingStrokeColor ? stroke->colorLink : stroke->fillLink;
            }
        }
        return ColorLink();
    }

    if (takesToolRoute(*this, t)) {
        const ToolSettingsGroup group = settingsGroupForTool(currentTool);
        return isFillTarget(t) ? toolFillColorLink(group) : toolStrokeColorLink(group);
    }

    if (t == Target::TextFill || t == Target::TextOutline)
        return firstPrimaryLink(*this, [t](const Figure& figure) -> std::optional<ColorLink> {
            if (figure.text.isEmpty())
                return std::nullopt;
            return t == Target::TextFill ? figure.textGradientLink : figure.textStrokeLink;
        });

    if (t == Target::Background) {
        if (!selectedFigures.empty())
            return ColorLink();
        // Only a background key exactly at the playhead is read; between keys the answer is an off
        // link.
        const auto it = sceneKeys.backgroundKeys.find(playhead);
        return it == sceneKeys.backgroundKeys.end() ? ColorLink() : it->second.paintLink;
    }

    if (t == Target::PolyfillFill || t == Target::PolyfillOutline) {
        if (selectedPolyfill == -1)
            return ColorLink();
        const int polyfillId = selectedPolyfill;
        return firstPrimaryLink(*this, [t, polyfillId](const Figure& figure) {
            for (const Polyfill& polyfill : std::as_const(figure.polyfills))
                if (polyfill.id == polyfillId)
                    return std::optional<ColorLink>(
                        t == Target::PolyfillFill ? polyfill.gradientLink : polyfill.strokeLink);
            // The lambda has no declared return type, so both returns must spell out the same
            // optional type to compile.
            return std::optional<ColorLink>();
        });
    }

    if (t == Target::FxColor) {
        const FxColorAddress address = activeFxColorAddress;
        if (address.fxIndex < 0)
            return ColorLink();
        const auto index = static_cast<std::size_t>(address.fxIndex);
        if (address.scope == 1) {
            if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
                return ColorLink();
            // Layer effects are read from the last key at or before the playhead, so between keys
            // the link of the earlier key is reported.
            const LayerFxKeyframe* key =
                layers[static_cast<std::size_t>(activeLayer)].layerFxKeyframeAtOrBefore(playhead);
            if (!key || index >= key->fxStack.size())
                return ColorLink();
            return figureFxColorLink(key->fxStack[index], address.slot);
        }
        if (address.scope == 2) {
            const DisplayPropKeyframe shown = getDisplayPropKeyframe(playhead);
            // Scene effects count only while at least one of them is enabled and in range;
            // otherwise the slot reads as unbound, whatever links the stack holds.
            const bool anyOn =
                std::any_of(shown.sceneFx.begin(), shown.sceneFx.end(),
                            [](const SceneFx& fx) { return fx.enabled && fx.inRange; });
            if (!anyOn || index >= shown.sceneFx.size())
                return ColorLink();
            return sceneFxColorLink(shown.sceneFx[index], address.slot);
        }
        return firstPrimaryLink(*this, [&](const Figure& figure) -> std::optional<ColorLink> {
            if (index >= figure.fxStack.size())
                return std::nullopt;
            return figureFxColorLink(figure.fxStack[index], address.slot);
        });
    }

    const int segmentId = selectedSegment;
    return firstPrimaryLink(
        *this, [t, segmentId](const Figure& figure) -> std::optional<ColorLink> {
            if (segmentId < 0)
                return t == Target::FillPaint ? figure.fillLink : figure.colorLink;
            const Segment* segment = segmentOf(figure, segmentId);
            if (!segment)
                return std::nullopt;
            if (t == Target::FillPaint)
                return figure.fillLink;
            // A segment's stroke may be bound through its gradient or its plain colour, and the
            // gradient link wins. With gradientLink off and colorLink on, colorLink is returned,
            // and the unlinking code drops that same one.
            if (t == Target::SegmentStrokeGradient) {
                if (on(segment->gradientLink))
                    return segment->gradientLink;
                if (on(segment->colorLink))
                    return segment->colorLink;
                return ColorLink();
            }
            if (t == Target::SegmentFillColor)
                return segment->fillColorLink;
            return segment->colorLink;
        });
}

// Drops the link and stores the paint the slot currently resolves to as its own, so the look stays
// the same. False means that the slot showed no link or that no edit was made. The first check
// reads one link, while the edits cover the whole selection, so they test the link of each figure
// again.
bool Director::unlinkLinkedColorTarget(LinkedColorTarget target)
{
    const Target t = target;
    if (!activeColorLinkForTarget(t).linked)
        return false;

    if (t == Target::DrawingStrokeColor || t == Target::DrawingStrokeFill) {
        const bool changed = mutateActiveDrawingStroke(
            [t](DrawingStroke& stroke, Figure& figure) {
                // The resolved colour is worked out as an argument, before the materialize call
                // receives the stroke, so it still reflects the link. The figure is passed along
                // because resolving takes its colour or paint into account.
                if (t == Target::DrawingStrokeColor)
                    materializeDrawingStrokeColor(
                        stroke,
                        GradientData::solid(drawingStrokeResolvedColor(stroke, figure.getColor())));
                else
                    materializeDrawingStrokeFillPaint(
                        stroke, drawingStrokeResolvedFillPaintData(stroke, figure).gradient);
            },
            true, false, true);
        if (!changed)
            return false;
        refreshAfterDrawingStrokeEdit(*this);
        return true;
    }

    if (takesToolRoute(*this, t)) {
        // The profile keeps the colour it holds, whether or not the swatch still exists.
        toolLinkFor(*this, t) = ColorLink();
        refreshActiveToolSwatchPreviews();
        return true;
    }

    if (t == Target::TextFill || t == Target::TextOutline) {
        if (selectedFigures.empty())
            return false;
        mutateSelectedFramesWithUndo([&](Frame& frame) {
            forSelectedFigures(*this, frame, [&](Figure& figure) {
                if (figure.text.isEmpty())
                    return;
                // Text figures in the selection that are not bound keep their paint as it is.
                if (t == Target::TextFill && on(figure.textGradientLink))
                    figure.materializeTextFill(figure.getTextGradient());
                else if (t == Target::TextOutline && on(figure.textStrokeLink))
                    figure.materializeTextStroke(figure.getTextStrokeGradient());
            });
        });
        return true;
    }

    if (t == Target::Background) {
        if (!selectedFigures.empty())
            return false;
        return editBackgroundKeys(*this, [&](BackgroundKeyframe& key) {
            // Must run while paintLink is still on. If the link names a red swatch and the key's
            // own paint is blue, shown is red, and the key ends up unlinked with red as its own
            // paint; cleared first, the link could no longer lead to the swatch.
            GradientData shown =
                LinkedColorResolver::resolveGradient(key.paintLink, key.paint, &projectPalette);
            key.paintLink = ColorLink();
            key.paint = shown;
            key.paint.normalize();
        });
    }

    if (t == Target::PolyfillFill || t == Target::PolyfillOutline) {
        if (selectedFigures.empty() || selectedPolyfill == -1)
            return false;
        const int polyfillId = selectedPolyfill;
        mutateSelectedFramesWithUndo([&](Frame& frame) {
            forSelectedFigures(*this, frame, [&](Figure& figure) {
                for (std::size_t i = 0; i < figure.polyfills.size(); ++i) {
                    const Polyfill& look = std::as_const(figure.polyfills)[i];
                    if (look.id != polyfillId)
                        continue;
                    // The polyfill is opened for writing only when it has a link to drop, and its
                    // getter supplies the paint before materializing changes it.
                    if (t == Target::PolyfillFill && on(look.gradientLink)) {
                        Polyfill& polyfill = figure.polyfills[i];
                        polyfill.materializeFillPaint(polyfill.getGradient());
                    } else if (t == Target::PolyfillOutline && on(look.strokeLink)) {
                        Polyfill& polyfill = figure.polyfills[i];
                        polyfill.materializeStrokeOutline(polyfill.getStrokeGradient());
                    }
                }
            });
        });
        return true;
    }

    if (t == Target::FxColor) {
        const FxColorAddress address = activeFxColorAddress;
        if (address.fxIndex < 0)
            return false;
        const auto index = static_cast<std::size_t>(address.fxIndex);
        // Serves layer and figure effects alike, since both stacks hold FigureFx. An effect whose
        // slot is not linked is left as it is.
        const auto unlinkFigureFx = [&address](FigureFx& fx) {
            if (figureFxColorLink(fx, address.slot).linked)
                materializeFigureFxColor(fx, address.slot,
                                         resolveFigureFxGradient(fx, address.slot));
        };
        if (address.scope == 1) {
            if (activeLayer < 0)
                return false;
            mutateActiveLayerFxStackAtPlayhead([&](std::vector<FigureFx>& stack) {
                if (index < stack.size())
                    unlinkFigureFx(stack[index]);
            });
            return true;
        }
        if (address.scope == 2) {
            // As in linking, the callback receives one SceneFx, so the link is tested on that
            // effect itself.
            mutateSceneFxStackAtPlayhead([&](SceneFx& fx) {
                if (sceneFxColorLink(fx, address.slot).linked)
                    materializeSceneFxColor(fx, address.slot,
                                            resolveSceneFxGradient(fx, address.slot));
            });
            return true;
        }
        if (selectedFigures.empty())
            return false;
        mutateSelectedFramesWithUndo([&](Frame& frame) {
            forSelectedFigures(*this, frame, [&](Figure& figure) {
                if (index < figure.fxStack.size())
                    unlinkFigureFx(figure.fxStack[index]);
            });
        });
        return true;
    }

    if (selectedFigures.empty())
        return false;
    const int segmentId = selectedSegment;
    mutateSelectedFramesWithUndo([&](Frame& frame) {
        forSelectedFigures(*this, frame, [&](Figure& figure) {
            // Used both for the whole figure and when a segment is selected, since the fill is the
            // figure's in either case.
            const auto unlinkFigureFill = [&figure] {
                if (on(figure.fillLink))
                    figure.materializeFillPaint(figure.getFillGradient());
            };
            const auto unlinkFigureStroke = [&figure] {
                // A stroke colour is a single colour, so it is wrapped as a solid gradient to suit
                // the materialize call.
                if (on(figure.colorLink))
                    figure.materializeStrokeColor(GradientData::solid(figure.getColor()));
            };
            if (segmentId < 0) {
                if (t == Target::FillPaint)
                    unlinkFigureFill();
                else
                    unlinkFigureStroke();
                return;
            }
            if (!segmentOf(std::as_const(figure), segmentId))
                return;
            if (t == Target::FillPaint) {
                unlinkFigureFill();
                return;
            }
            Segment& segment = *segmentOf(figure, segmentId);
            // The last branch also takes SegmentStrokeGradient when gradientLink is off, which
            // matches the fallback in activeColorLinkForTarget: if only colorLink is on, that is
            // the link reported and the one dropped here. SegmentFillColor has its own block, so
            // an unbound fill never falls through to the stroke link.
            if (t == Target::SegmentStrokeGradient && on(segment.gradientLink))
                segment.materializeStrokeGradient(segment.getGradient());
            else if (t == Target::SegmentFillColor) {
                if (on(segment.fillColorLink))
                    segment.materializeFillColor(GradientData::solid(segment.getFillColor()));
            } else if (on(segment.colorLink))
                segment.materializeStrokeColor(GradientData::solid(segment.getColor()));
        });
    });
    return true;
}
