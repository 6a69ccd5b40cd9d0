// The morph authoring state of the edited clip: sliders, arming, links, and the session that
// shows the blend on the drawing while the rest geometry is held aside.
#include "director/morph/morph_authoring.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "morph/morph_apply.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

Q_LOGGING_CATEGORY(lcMorphAuthoring, "vk.morph", QtWarningMsg)

namespace {

constexpr double kOffRest = 1e-4;

bool sliderOffRest(double value)
{
    return std::abs(value) > kOffRest;
}

QString formatMorphNumber(double value)
{
    // Three significant digits, for trace text only: 0.12345 reads 0.123.
    return QString::number(value, 'g', 3);
}

QString weightSummary(const MorphWeightMap& weights)
{
    if (weights.empty())
        return QStringLiteral("none");
    QStringList items;
    for (const auto& [name, value] : weights)
        items << QStringLiteral("%1=%2").arg(name, formatMorphNumber(value));
    return items.join(QStringLiteral(", "));
}

// The content the session holds aside and puts back: everything of the drawing but its channels.
void copyRestGeometry(const Frame& from, Frame& to)
{
    // The channels are left out on purpose: those edited while a session is open live on the shown
    // drawing and must survive its close. A geometry field missing from this list would keep its
    // blended value after the close.
    to.figures = from.figures;
    to.tweenType = from.tweenType;
    to.tweenStepAmount = from.tweenStepAmount;
    to.clipOnlyChange = from.clipOnlyChange;
    to.clipChanges = from.clipChanges;
}

} // namespace

MorphAuthoring::MorphAuthoring(Director& director) : d(director)
{}

// ---- tracing ------------------------------------------------------------------------------------

bool MorphAuthoring::morphDebugEnabled()
{
    // The variable is read once, on the first call; setting it later in the same run changes
    // nothing.
    static const bool enabled = [] {
        const bool on = qEnvironmentVariableIsSet("VREL_MORPH_DEBUG");
        // The category is quiet by default; asking for the traces turns its debug level on.
        if (on)
            const_cast<QLoggingCategory&>(lcMorphAuthoring()).setEnabled(QtDebugMsg, true);
        return on;
    }();
    return enabled;
}

QString MorphAuthoring::morphChannelSummary(const std::vector<MorphChannel>& channels)
{
    if (channels.empty())
        return QStringLiteral("no channels");
    QStringList items;
    for (const MorphChannel& channel : channels) {
        QStringList stops;
        for (const MorphStop& stop : channel.stops)
            stops << formatMorphNumber(stop.position);
        // A channel "smile" with stops at 0, 0.5 and 1 reads smile[0 0.5 1]; one without stops
        // reads smile[-].
        items << QStringLiteral("%1[%2]").arg(
            channel.name, stops.isEmpty() ? QStringLiteral("-") : stops.join(QLatin1Char(' ')));
    }
    return items.join(QStringLiteral(", "));
}

void MorphAuthoring::trace(const QString& text) const
{
    // The text is already built when this check runs, so callers with costly summaries test
    // morphDebugEnabled() themselves first.
    if (morphDebugEnabled())
        qCDebug(lcMorphAuthoring).noquote() << text;
}

// ---- the edited clip ----------------------------------------------------------------------------

bool MorphAuthoring::clipEdited() const
{
    return d.editingClip || (d.characterWorkspaceActive && d.activeCharacterPart >= 0);
}

int MorphAuthoring::editedClipId() const
{
    // A clip opened directly takes precedence over the character workspace, where the id comes
    // from the active part. The result is -1 when no clip is edited or the part index lies past
    // the character's parts.
    if (d.editingClip)
        return d.editedClipGroupId;
    if (!clipEdited())
        return -1;
    const Character* character = d.activeCharacter();
    if (!character || d.activeCharacterPart >= static_cast<int>(character->parts.size()))
        return -1;
    return character->parts[static_cast<std::size_t>(d.activeCharacterPart)].groupId;
}

Frame* MorphAuthoring::editedClipFrame()
{
    // Shares the const lookup; dropping const is allowed here because this overload runs on a
    // non-const object, whose director and layers are writable.
    return const_cast<Frame*>(std::as_const(*this).editedClipFrame());
}

const Frame* MorphAuthoring::editedClipFrame() const
{
    if (!clipEdited() || d.layers.empty())
        return nullptr;
    // An active layer out of range falls back to the nearest one: -1 reads layer 0. The empty
    // check above has to come first, as the upper bound would otherwise be -1, below the lower
    // one. openSession() clamps the same way, so both mean the same layer.
    const int layer = std::clamp(d.activeLayer, 0, static_cast<int>(d.layers.size()) - 1);
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    // Only a key exactly at the playhead counts. With keys at 1 and 5 and the playhead on 3 the
    // result is null, not the drawing of key 1.
    const auto it = frames.find(d.playhead);
    return it == frames.end() ? nullptr : &it->second;
}

std::vector<MorphChannel>* MorphAuthoring::editedClipMorphChannels()
{
    Frame* frame = editedClipFrame();
    // Points into the live drawing, so it must not be kept once that key or its layer may have
    // been removed.
    return frame ? &frame->morphChannels : nullptr;
}

QStringList MorphAuthoring::editedClipMorphChannelNames() const
{
    QStringList names;
    if (!clipEdited())
        return names;
    // Gathers from every drawing of every layer, not just the one under the playhead; a name
    // shared by several drawings is listed once, where it is first met.
    for (const Layer& layer : d.layers)
        for (const auto& [key, frame] : layer.frames)
            for (const MorphChannel& channel : frame.morphChannels)
                if (!names.contains(channel.name))
                    names << channel.name;
    return names;
}

std::vector<int> MorphAuthoring::editedClipFrameIndices() const
{
    std::vector<int> keys;
    if (!clipEdited())
        return keys;
    for (const Layer& layer : d.layers)
        for (const auto& [key, frame] : layer.frames)
            keys.push_back(key);
    // Layers can hold the same key, and unique() drops only neighbouring duplicates, hence the
    // sort before it: keys 1, 5 and 1, 3 give 1, 3, 5.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool MorphAuthoring::editedClipChannelRange(const QString& name, double& minimum,
                                            double& maximum) const
{
    if (!clipEdited())
        return false;
    const MorphChannel* found = nullptr;
    // The drawing under the playhead decides when it has the channel, because drawings may give
    // one name different ranges. Otherwise the first match in layer and key order is used, and
    // without a match both outputs stay untouched.
    if (const Frame* frame = editedClipFrame())
        found = findMorphChannel(*frame, name);
    for (auto layer = d.layers.begin(); !found && layer != d.layers.end(); ++layer)
        for (auto key = layer->frames.begin(); !found && key != layer->frames.end(); ++key)
            found = findMorphChannel(key->second, name);
    if (!found)
        return false;
    minimum = found->minimum;
    maximum = found->maximum;
    return true;
}

MorphChannel* MorphAuthoring::findMorphChannel(Frame& frame, const QString& name)
{
    return const_cast<MorphChannel*>(findMorphChannel(std::as_const(frame), name));
}

const MorphChannel* MorphAuthoring::findMorphChannel(const Frame& frame, const QString& name)
{
    for (const MorphChannel& channel : frame.morphChannels)
        if (channel.name == name)
            return &channel;
    return nullptr;
}

bool MorphAuthoring::morphPreviewIsAtRest() const
{
    return morphChannelsOffRestCount() == 0;
}

int MorphAuthoring::morphChannelsOffRestCount() const
{
    // Counted by value, not by map size: a slider brought back to zero keeps its entry.
    return static_cast<int>(
        std::count_if(editedClipMorphPreview.begin(), editedClipMorphPreview.end(),
                      [](const auto& entry) { return sliderOffRest(entry.second); }));
}

bool MorphAuthoring::morphBaseTopologyLocked() const
{
    // One channel on the current drawing is enough, even with every slider at rest.
    const Frame* frame = editedClipFrame();
    return frame && !frame->morphChannels.empty();
}

// ---- links --------------------------------------------------------------------------------------

void MorphAuthoring::afterLinkChange()
{
    // Blends resolved through the old links are dropped before the views are asked to redraw.
    d.clearMorphCache();
    d.setSceneDirty();
    d.updateViews(false);
}

void MorphAuthoring::setEditedClipMorphLink(const QString& parent, int figureId, int segmentId,
                                            const QString& child)
{
    // A link is identified by parent, figure and segment together, so a second child for the same
    // three replaces the first instead of adding a link. Setting the child it already has returns
    // early and leaves the scene's dirty state alone.
    if (parent.isEmpty() || child.isEmpty() || figureId < 0 || segmentId < 0)
        return;
    const int at = d.getGroupPosition(editedClipId());
    if (at < 0)
        return;
    std::vector<MorphLink>& links = d.groups[static_cast<std::size_t>(at)].morphLinks;
    for (MorphLink& link : links) {
        if (link.parent == parent && link.figureId == figureId && link.segmentId == segmentId) {
            if (link.child == child)
                return;
            link.child = child;
            afterLinkChange();
            return;
        }
    }
    links.push_back(MorphLink{parent, figureId, segmentId, child});
    afterLinkChange();
}

void MorphAuthoring::clearEditedClipMorphLink(const QString& parent, int figureId, int segmentId)
{
    const int at = d.getGroupPosition(editedClipId());
    if (at < 0)
        return;
    std::vector<MorphLink>& links = d.groups[static_cast<std::size_t>(at)].morphLinks;
    const auto removed = std::remove_if(links.begin(), links.end(), [&](const MorphLink& link) {
        return link.parent == parent && link.figureId == figureId && link.segmentId == segmentId;
    });
    // Without a match the scene is neither marked dirty nor redrawn.
    if (removed == links.end())
        return;
    links.erase(removed, links.end());
    afterLinkChange();
}

QString MorphAuthoring::editedClipLinkedChildChannel(const QString& parent, int figureId,
                                                     int segmentId) const
{
    const int at = d.getGroupPosition(editedClipId());
    if (at < 0)
        return {};
    for (const MorphLink& link : d.groups[static_cast<std::size_t>(at)].morphLinks)
        if (link.parent == parent && link.figureId == figureId && link.segmentId == segmentId)
            return link.child;
    return {};
}

// ---- sliders ------------------------------------------------------------------------------------

void MorphAuthoring::setEditedClipMorphPreview(const QString& name, double value)
{
    if (name.isEmpty() || !clipEdited())
        return;
    // A repeated value is skipped only if the slider is also the armed one. With "smile" held at
    // 0.5 while "blink" is armed, setting "smile" to 0.5 again must still go through to arm it.
    const auto held = editedClipMorphPreview.find(name);
    if (held != editedClipMorphPreview.end() && std::abs(held->second - value) < 1e-9 &&
        name == armedMorphChannel)
        return;
    // A reshape still pending belongs to the sliders as they were; a session left on another
    // drawing (another layer was made active) ends there first.
    if (d.morphSessionActive && sessionDrawing() != editedClipFrame())
        commitMorphShapeEdit();
    else
        recordMorphEditIfDirty();
    editedClipMorphPreview[name] = value;
    armedMorphChannel.clear();
    armedMorphValue = 0.0;
    // The slider just moved is armed while it is off rest. When it returns to rest, the first
    // other slider off rest takes over: with A at 0.7 and B armed at 0.4, moving B to 0 arms A at
    // 0.7. With none left, nothing is armed.
    if (sliderOffRest(value)) {
        armedMorphChannel = name;
        armedMorphValue = value;
    } else {
        for (const auto& [other, otherValue] : editedClipMorphPreview) {
            if (sliderOffRest(otherValue)) {
                armedMorphChannel = other;
                armedMorphValue = otherValue;
                break;
            }
        }
    }
    refreshMorphMaterialization();
    d.updateProperties();
}

void MorphAuthoring::clearEditedClipMorphPreview()
{
    // An open session is reason enough to go on even without slider entries, as its drawing still
    // needs its rest geometry back.
    if (editedClipMorphPreview.empty() && !d.morphSessionActive)
        return;
    recordMorphEditIfDirty();
    // With no entries the preview counts as at rest, which sends the refresh below into its
    // closing branch.
    editedClipMorphPreview.clear();
    armedMorphChannel.clear();
    armedMorphValue = 0.0;
    refreshMorphMaterialization();
    d.updateProperties();
}

// ---- materialisation ----------------------------------------------------------------------------

Frame MorphAuthoring::morphMaterializedFrame(const MorphWeightMap& weights) const
{
    // Starts from the rest copy, never from the shown drawing, so weights don't pile up: moving a
    // slider from 0.3 to 0.5 applies 0.5 to the rest shape, not on top of the 0.3 blend.
    Frame result(morphRestFrame);
    const Frame* live = editedClipFrame();
    // Channels come from the live drawing, so stops changed during the session take part in the
    // blend, but only while the playhead is still on the session's key; another drawing's channels
    // would not fit this rest shape.
    if (d.morphSessionActive && d.morphShapeEditKey == d.playhead && live)
        result.morphChannels = live->morphChannels;
    if (!weights.empty())
        morphApplyWeightsToFrame(result, weights);
    // Comes after the weights, because connected figures have to be placed against the blended
    // shape.
    Utilities::instance().fixConnectedLocations(result, 0, true, true);
    return result;
}

Frame MorphAuthoring::morphRecordingBaseline() const
{
    // The drawing as the other sliders alone would show it. With A armed at 0.5 and B at 0.3, this
    // is the rest shape plus B at 0.3, so what the shown shape has beyond it belongs to A.
    MorphWeightMap others = editedClipMorphPreview;
    others.erase(armedMorphChannel);
    return morphMaterializedFrame(others);
}

void MorphAuthoring::restoreMorphRestGeometry(Frame& frame) const
{
    if (&frame == &morphRestFrame)
        return;
    copyRestGeometry(morphRestFrame, frame);
}

void MorphAuthoring::setSessionOpen(bool open, int frame)
{
    // These three director fields change together here. The rest copy and sessionLayer are not
    // touched, so whoever opens or closes a session handles them as well.
    d.morphSessionActive = open;
    d.morphSliderOffRest = open;
    d.morphShapeEditKey = open ? frame : -1;
}

void MorphAuthoring::openSession(Frame& live)
{
    // Must be taken before the first blend is written to the drawing; later, the blend itself
    // would be stored as the rest shape.
    morphRestFrame = live;
    setSessionOpen(true, d.playhead);
    sessionLayer = std::clamp(d.activeLayer, 0, static_cast<int>(d.layers.size()) - 1);
    const Undo& history = Undo::instance();
    d.morphSessionUndoDepth = static_cast<int>(history.undos().size());
    sessionHistorySerial = history.historySerial();
    if (morphDebugEnabled())
        trace(QStringLiteral("[morph] session open on drawing %1 | channels: %2")
                  .arg(d.playhead)
                  .arg(morphChannelSummary(live.morphChannels)));
}

void MorphAuthoring::refreshMorphMaterialization()
{
    // The slider values choose the outcome: any off rest opens a session if needed and shows the
    // blend, all at rest closes an open one, and all at rest without a session changes nothing.
    // Both setters record a pending reshape before calling, since the drawing's geometry is
    // overwritten here.
    Frame* frame = editedClipFrame();
    if (!frame)
        return;
    // Another drawing than the session's (another layer was made active): the session ends on
    // its own drawing before anything is shown here, so that no drawing takes another's rest.
    if (d.morphSessionActive && sessionDrawing() != frame) {
        commitMorphShapeEdit();
        return;
    }
    QString mode;
    if (!morphPreviewIsAtRest()) {
        if (!d.morphSessionActive)
            openSession(*frame);
        // The frame is replaced whole: its channels are those the materialised copy carried over.
        *frame = morphMaterializedFrame(editedClipMorphPreview);
        mode = QStringLiteral("materialize");
    } else {
        if (!d.morphSessionActive)
            return;
        // The rest shape goes back before the copy is emptied below; the other way round, the
        // drawing would lose its figures.
        copyRestGeometry(morphRestFrame, *frame);
        setSessionOpen(false, -1);
        sessionLayer = -1;
        morphRestFrame = Frame();
        outlineCaches.clear();
        mode = QStringLiteral("session close");
    }
    // The drawing now shows exactly what the sliders or the rest copy give, so no reshape by hand
    // is pending.
    d.morphSessionDirty = false;
    if (morphDebugEnabled()) {
        trace(QStringLiteral("[morph] %1 | weights: %2 | channels: %3 | armed: %4")
                  .arg(mode, weightSummary(editedClipMorphPreview),
                       morphChannelSummary(frame->morphChannels),
                       armedMorphChannel.isEmpty() ? QStringLiteral("none") : armedMorphChannel));
        // Sliders are held by name, not per drawing: "smile" at 0.6 has nothing to act on where
        // the only channel is "blink".
        if (mode == QLatin1String("materialize") &&
            morphFrameIsAtRest(*frame, editedClipMorphPreview))
            trace(QStringLiteral("[morph]   WARNING: sliders are off rest but the blend resolved "
                                 "to nothing \u2014 no channel on this drawing matches a slider, "
                                 "or the matched channels have no stops"));
    }
    // Runs before the views update, so that they find paths rebuilt from the new geometry.
    refreshDrawingCachesForMorphedFrame(*frame, d.activeLayer);
    d.clearMorphCache();
    d.invalidateFinalFrameCache();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
}

void MorphAuthoring::refreshDrawingCachesForMorphedFrame(Frame& frame, int layer)
{
    // These caches are addressed by figure id, which a blend leaves unchanged, so they have to be
    // dropped explicitly or the shape of the previous slider value could still be drawn.
    for (const Figure& figure : std::as_const(frame).figures) {
        d.invalidateDrawingStrokePathCacheForFigure(layer, figure.id);
        d.invalidateDrawingStampCacheForFigure(layer, figure.id);
        d.invalidateStampPlacementCacheForFigure(layer, figure.id);
        if (d.viewer) {
            d.viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
            d.viewer->invalidateFigureFillGlCacheForFigure(figure.id);
        }
    }
    // Every figure's render items and fill once (a figure hanging on another is built with it);
    // building the items lets go of the outlines, so they are laid on afterwards.
    d.buildAllRenderItems(frame, layer);
    for (Figure& figure : frame.figures) {
        if (figureHasDrawingStrokes(figure)) {
            // The path buildDrawingStrokePathDirect gives, re-sampling only reshaped strokes.
            figure.drawingStrokePath =
                outlineCaches[figure.id].figureOutline(figure, figure.drawingStrokeSmoothing);
            figure.drawingStrokePathValid = true;
        } else {
            // A figure without strokes must not keep an outline from an earlier state.
            figure.drawingStrokePath = QPainterPath();
            figure.drawingStrokePathValid = false;
        }
    }
}
