/*
 * Turns the Director's layers, effects and sounds into the flat list of rows the advanced timeline
 * shows. Effect items come from two sources, the stacks stored in keys and the effect clips, and
 * mergeFxItemsWithClips pairs them by clip id or by type and occurrence. walkTimelineRows then
 * places the items among the layer, section, wind and sound rows; timelineRowAt stops that walk at
 * one index and timelineRows runs it to the end. timelineRowCount adds up the same rows without
 * walking, so a new row or condition must go into both.
 */
#include "timeline/timeline_rows.h"

#include "director/core/director.h"
#include "fx/fx_clips.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_types.h"
#include "timeline/advanced_timeline.h"

#include <algorithm>
#include <map>

namespace {

int gTimelineFrameWidth = 16;

const Layer* rowsLayerAt(const Director& d, int layer)
{
    if (layer < 0 || layer >= int(d.layers.size()))
        return nullptr;
    return &d.layers[std::size_t(layer)];
}

// The key at or before the frame, else the first key; end() for an empty map.
template <typename Map>
typename Map::const_iterator rowsKeyAtOrBeforeElseFirst(const Map& keys, int frame)
{
    if (keys.empty())
        return keys.end();
    // upper_bound finds the first key after the frame, so the key wanted is the one before it.
    // With keys at 10 and 20, frame 15 gives 10, frame 20 gives 20, and frame 5 gives 10 as the
    // first key.
    auto it = keys.upper_bound(frame);
    if (it == keys.begin())
        return it;
    return std::prev(it);
}

template <typename Fx> int rowsCountOfType(const std::vector<Fx>& stack, int type)
{
    return int(std::count_if(stack.begin(), stack.end(),
                             [type](const Fx& fx) { return fx.type == type; }));
}

// The first and last frame of the keys whose stack holds the occurrence-th effect of the type.
template <typename Map, typename StackOf>
void rowsSpanOfStackItem(const Map& keys, StackOf stackOf, int type, int occurrence, int& start,
                         int& end)
{
    int first = -1;
    int lastHolding = -1;
    for (const auto& [frame, key] : keys) {
        // Occurrences count from 0, so a key holds occurrence 1 of a type only if its stack has at
        // least two of them.
        if (rowsCountOfType(stackOf(key), type) > occurrence) {
            if (first < 0)
                first = frame;
            lastHolding = frame;
        }
    }
    // With keys at 0, 10 and 20 and the effect in the first two, the span is 0 to 19. If the last
    // key holds it, the end stays -1 for open-ended. A key in between that lacks the effect does
    // not split the span, and an effect that no key holds gets 0 and -1.
    start = std::max(first, 0);
    end = -1;
    if (lastHolding < 0)
        return;
    auto after = keys.upper_bound(lastHolding);
    if (after == keys.end())
        return;
    end = std::max(after->first - 1, start);
}

// Items of the current stack, then placeholder items up to the most effects of each type any one
// key holds, so that a row stays in place while the playhead is at a key that lacks it.
template <typename Fx, typename Map, typename StackOf>
std::vector<FxTimelineItem> rowsStackItems(const std::vector<Fx>& current, const Map& keys,
                                           StackOf stackOf, bool scene, int layer)
{
    std::map<int, int> maxCount;
    for (const auto& [frame, key] : keys) {
        std::map<int, int> count;
        for (const Fx& fx : stackOf(key))
            ++count[fx.type];
        // The maximum over the keys is taken, not the sum. If key 0 holds two effects of a type
        // and key 10 holds one, the count is 2, and with the playhead at 10 the second row is a
        // placeholder.
        for (const auto& [type, n] : count)
            maxCount[type] = std::max(maxCount[type], n);
    }
    std::vector<FxTimelineItem> items;
    std::map<int, int> seen;
    // The ordinal is the place in the whole list, the occurrence the place among effects of the
    // same type. Both depend on the order of the calls, so the real items must be appended before
    // the placeholders.
    auto append = [&](int type, int clipId, int emitterId) {
        FxTimelineItem item;
        item.scope = scene ? FxTimelineScope::Scene : FxTimelineScope::Layer;
        item.layer = scene ? -1 : layer;
        item.figure = -1;
        item.clipId = clipId;
        item.ordinal = int(items.size());
        item.occurrence = seen[type]++;
        item.fxType = type;
        item.isScene = scene;
        item.emitterId = emitterId;
        items.push_back(item);
    };
    for (const Fx& fx : current) {
        int emitterId = -1;
        // The emitter fields are read only when the template is built for SceneFx; for FigureFx
        // the branch is compiled out.
        if constexpr (std::is_same_v<Fx, SceneFx>) {
            if (isSceneFxEmitterType(fx.type))
                emitterId = fx.particleEmitterId;
        }
        append(fx.type, fx.clipId, emitterId);
    }
    // Items below this index correspond one to one with the entries of current, which is what lets
    // the loop below read current[i]. Placeholders beyond it have no entry there.
    const std::size_t fromStack = items.size();
    for (const auto& [type, n] : maxCount) {
        while (seen[type] < n)
            append(type, -1, -1);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        FxTimelineItem& item = items[i];
        if constexpr (std::is_same_v<Fx, SceneFx>) {
            // An emitter on the current stack carries its own start and end frames, so these are
            // used in place of the span found from the keys.
            if (i < fromStack && isSceneFxEmitterType(item.fxType)) {
                const SceneFx& fx = current[i];
                item.startFrame = std::max(fx.particleStartFrame, 0);
                item.endFrame = fx.particleEndFrame;
                continue;
            }
        }
        rowsSpanOfStackItem(keys, stackOf, item.fxType, item.occurrence, item.startFrame,
                            item.endFrame);
    }
    return items;
}

std::vector<FxTimelineItem> rowsLayerStackItems(const Layer& layer, int layerIndex, int playhead)
{
    const auto& keys = layer.layerFxKeyframes;
    auto current = rowsKeyAtOrBeforeElseFirst(keys, playhead);
    if (current == keys.end())
        return {};
    return rowsStackItems(
        current->second.fxStack, keys,
        [](const LayerFxKeyframe& key) -> const std::vector<FigureFx>& { return key.fxStack; },
        false, layerIndex);
}

std::vector<FxTimelineItem> rowsSceneStackItems(const Director& d,
                                                const std::vector<SceneFx>& shown)
{
    const auto& keys = d.sceneKeys.fxKeys;
    if (keys.empty())
        return {};
    const std::vector<SceneFx>* current = &shown;
    // The lookup cannot give end() here, because an empty map has already returned. It falls back
    // to the stored key at the playhead, or to the first key when the playhead is before all of
    // them.
    if (shown.empty())
        current = &rowsKeyAtOrBeforeElseFirst(keys, d.playhead)->second;
    return rowsStackItems(
        *current, keys,
        [](const std::vector<SceneFx>& key) -> const std::vector<SceneFx>& { return key; }, true,
        -1);
}

// The emitter a scene particle or light row shows, for its key rows.
const SceneFx* rowsFindEmitter(const Director& d, const FxTimelineItem& item,
                               const std::vector<SceneFx>& shown)
{
    if (item.scope != FxTimelineScope::Scene || !item.isScene || !isSceneFxEmitterType(item.fxType))
        return nullptr;
    // An item with an emitter id is looked up by type and id, first in the shown stack and then
    // through the keys in frame order; if neither has it, there is no fallback to the occurrence.
    // The pointer returned leads into shown or into the stored keys, so it lasts no longer than
    // they do.
    if (item.emitterId >= 0) {
        for (const SceneFx& fx : shown)
            if (fx.type == item.fxType && fx.particleEmitterId == item.emitterId)
                return &fx;
        for (const auto& [frame, stack] : d.sceneKeys.fxKeys)
            for (const SceneFx& fx : stack)
                if (fx.type == item.fxType && fx.particleEmitterId == item.emitterId)
                    return &fx;
        return nullptr;
    }
    int n = 0;
    for (const SceneFx& fx : shown) {
        if (fx.type != item.fxType)
            continue;
        if (n == item.occurrence)
            return &fx;
        ++n;
    }
    return nullptr;
}

bool rowsExpandedKey(const AdvancedTimeline* timeline, const FxTimelineItem& item)
{
    // An item without property keys does not count as expanded, whatever the timeline has stored
    // for its expand key. The walk and fxItemRowCount both ask here, which keeps the rows and the
    // count in step.
    return !item.propertyKeys.isEmpty() &&
           timeline->isFxClipTimelineExpanded(fxItemExpandKey(item));
}

// Calls visit(row) for each row in order until it returns false. The one walk that both the
// single-row lookup and the whole list use, so the two never disagree.
template <typename Visit> void walkTimelineRows(const AdvancedTimeline* timeline, Visit visit)
{
    if (!timeline)
        return;
    // Returns false as soon as the visitor does, and the callers below must then return at once so
    // that no row is visited after the stop.
    auto visitItems = [&](const std::vector<FxTimelineItem>& items) {
        for (const FxTimelineItem& item : items) {
            TimelineRow row;
            row.kind = TimelineRowKind::FxItem;
            row.layer = item.layer;
            row.item = item;
            if (!visit(row))
                return false;
            if (rowsExpandedKey(timeline, item)) {
                for (const QString& key : item.propertyKeys) {
                    TimelineRow property = row;
                    property.kind = TimelineRowKind::FxProperty;
                    property.propertyKey = key;
                    if (!visit(property))
                        return false;
                }
            }
        }
        return true;
    };
    const bool clipEditing = isClipOrCharacterEditing();
    // Layers run from the highest index down. The row count is at least 1, so a scene without
    // layers still shows a row for layer 0, and collectLayerFxItems gives that row no effects.
    for (int layer = timelineLayerRowCount() - 1; layer >= 0; --layer) {
        TimelineRow row;
        row.kind = TimelineRowKind::Layer;
        row.layer = layer;
        if (!visit(row))
            return;
        if (!timeline->isLayerFxTimelineExpanded(layer))
            continue;
        if (!clipEditing) {
            TimelineRow fx;
            fx.kind = TimelineRowKind::LayerFx;
            fx.layer = layer;
            if (!visit(fx))
                return;
        }
        if (!visitItems(collectLayerFxItems(layer)))
            return;
    }
    // While a clip or character is edited the list ends with the layers; the scene sections, wind
    // and sound rows are left out, as timelineRowCount does too.
    if (clipEditing)
        return;
    auto section = [&](SceneSection s) {
        TimelineRow row;
        row.kind = TimelineRowKind::SceneSection;
        row.section = int(s);
        return visit(row);
    };
    if (!section(SceneSection::Camera) || !section(SceneSection::Background) ||
        !section(SceneSection::Fx))
        return;
    if (timeline->isSceneFxTimelineExpanded()) {
        if (!visitItems(collectSceneFxItems()))
            return;
        if (hasWindKeys()) {
            TimelineRow wind;
            wind.kind = TimelineRowKind::Wind;
            if (!visit(wind))
                return;
        }
    }
    if (!section(SceneSection::Sound))
        return;
    if (timeline->isSoundTimelineExpanded()) {
        for (const SoundClip* clip : collectSoundClipRows()) {
            TimelineRow row;
            row.kind = TimelineRowKind::SoundClip;
            row.section = int(SceneSection::Sound);
            row.soundClipId = clip->id;
            if (!visit(row))
                return;
        }
    }
}

} // namespace

int timelineFrameWidth()
{
    return gTimelineFrameWidth;
}

void setTimelineFrameWidth(int width)
{
    gTimelineFrameWidth = std::clamp(width, kTimelineMinFrameWidth, kTimelineMaxFrameWidth);
}

int timelineLayerRowCount()
{
    return std::max(1, int(Director::instance().layers.size()));
}

bool isClipOrCharacterEditing()
{
    const Director& d = Director::instance();
    return d.editingClip || d.characterWorkspaceActive;
}

bool hasWindKeys()
{
    return !Director::instance().sceneKeys.windKeys.empty();
}

int selectedFigureOfLayer(int layer)
{
    const Director& d = Director::instance();
    const Layer* l = rowsLayerAt(d, layer);
    // Only the active layer can have a selected figure, and only the first one selected counts. It
    // must also be in the layer's frame at the playhead, or the layer's own effects are listed
    // instead.
    if (!l || layer != d.activeLayer || d.selectedFigures.empty())
        return -1;
    const int figure = d.selectedFigures.front();
    const Frame* frame = l->getActiveFrame(d.playhead);
    if (frame && frame->findFigure(figure))
        return figure;
    return -1;
}

std::vector<FxTimelineItem> fxItemsFromClips(const std::vector<FxClip>& clips,
                                             FxTimelineScope scope, int layer, int figure)
{
    std::vector<const FxClip*> chosen;
    for (const FxClip& clip : clips) {
        bool take = false;
        switch (scope) {
        case FxTimelineScope::Scene:
            take = clip.scope == FxClipScope::Scene;
            break;
        case FxTimelineScope::Layer:
            // A negative layer argument accepts clips of every layer, and a clip whose layer is -1
            // fits any layer asked for. A negative figure argument likewise accepts every figure.
            take = clip.scope == FxClipScope::Layer &&
                   (layer < 0 || clip.layer == -1 || clip.layer == layer);
            break;
        case FxTimelineScope::Figure:
            take = clip.scope == FxClipScope::Figure && (figure < 0 || clip.figure == figure);
            break;
        }
        if (take)
            chosen.push_back(&clip);
    }
    // Sorting has to come before the items are built, since ordinal and occurrence are numbered in
    // this order. Clips with equal stack positions are ordered by id, so rows do not depend on how
    // the clips are stored.
    std::stable_sort(chosen.begin(), chosen.end(), [](const FxClip* a, const FxClip* b) {
        return a->stack != b->stack ? a->stack < b->stack : a->id < b->id;
    });
    std::vector<FxTimelineItem> items;
    std::map<int, int> seen;
    for (const FxClip* clip : chosen) {
        FxTimelineItem item;
        item.scope = scope;
        item.layer = layer;
        item.figure = figure >= 0 ? figure : clip->figure;
        item.clipId = clip->id;
        item.ordinal = int(items.size());
        item.occurrence = seen[clip->type]++;
        item.fxType = clip->type;
        item.isScene = scope == FxTimelineScope::Scene;
        item.emitterId = -1;
        item.startFrame = clip->in;
        item.endFrame = clip->out;
        for (const FxProperty& property : clip->properties)
            if (property.animated)
                item.propertyKeys.append(property.id);
        items.push_back(item);
    }
    return items;
}

std::vector<FxTimelineItem> mergeFxItemsWithClips(const std::vector<FxTimelineItem>& stackItems,
                                                  const std::vector<FxClip>& clips,
                                                  FxTimelineScope scope, int layer, int figure)
{
    const std::vector<FxTimelineItem> fromClips = fxItemsFromClips(clips, scope, layer, figure);
    if (fromClips.empty())
        return stackItems;
    if (stackItems.empty())
        return fromClips;
    // Each clip is used at most once. Without this, two stack items could both take the same clip
    // and show it twice.
    std::vector<bool> taken(fromClips.size(), false);
    std::vector<FxTimelineItem> result;
    for (const FxTimelineItem& s : stackItems) {
        int match = -1;
        if (s.clipId >= 0) {
            for (std::size_t i = 0; i < fromClips.size() && match < 0; ++i)
                if (!taken[i] && fromClips[i].clipId == s.clipId)
                    match = int(i);
        }
        // Reached with no match when the stack item has no clip id or its id is not among the free
        // clips. The second effect of a type then pairs with the second clip of that type.
        for (std::size_t i = 0; i < fromClips.size() && match < 0; ++i)
            if (!taken[i] && fromClips[i].fxType == s.fxType &&
                fromClips[i].occurrence == s.occurrence)
                match = int(i);
        if (match < 0) {
            result.push_back(s);
            continue;
        }
        taken[std::size_t(match)] = true;
        // The clip's item replaces the stack's, with its frames and property keys. Clip items
        // start with emitter id -1, so the id is carried over from the stack to keep the emitter
        // findable.
        FxTimelineItem copy = fromClips[std::size_t(match)];
        if (copy.emitterId < 0)
            copy.emitterId = s.emitterId;
        result.push_back(copy);
    }
    // Clips that no stack item matched follow at the end, in their sorted order.
    for (std::size_t i = 0; i < fromClips.size(); ++i)
        if (!taken[i])
            result.push_back(fromClips[i]);
    // The copied items still carry the ordinals of their source lists. fxItemExpandKey uses the
    // ordinal for items without a clip id, so repeated numbers could make two rows expand
    // together.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i].ordinal = int(i);
    return result;
}

std::vector<FxTimelineItem> collectLayerFxItems(int layer)
{
    const Director& d = Director::instance();
    const Layer* l = rowsLayerAt(d, layer);
    if (!l)
        return {};
    const int figure = selectedFigureOfLayer(layer);
    if (figure >= 0) {
        const Frame* frame = l->getActiveFrame(d.playhead);
        const Figure* fig = frame ? frame->findFigure(figure) : nullptr;
        if (!fig)
            return {};
        // Once the figure has clips, they alone make the rows and its effect stack is not read.
        // Otherwise the rows come from the stack, with the default frames 0 and -1.
        if (hasFigureFxClips(l->fxClips, figure))
            return fxItemsFromClips(l->fxClips, FxTimelineScope::Figure, layer, figure);
        std::vector<FxTimelineItem> items;
        std::map<int, int> seen;
        for (const FigureFx& fx : fig->fxStack) {
            FxTimelineItem item;
            item.scope = FxTimelineScope::Figure;
            item.layer = layer;
            item.figure = figure;
            item.clipId = fx.clipId;
            item.ordinal = int(items.size());
            item.occurrence = seen[fx.type]++;
            item.fxType = fx.type;
            items.push_back(item);
        }
        return mergeFxItemsWithClips(items, l->fxClips, FxTimelineScope::Figure, layer, figure);
    }
    // Clips of the layer likewise take precedence over the effects in its keys.
    if (hasLayerFxClips(l->fxClips, layer))
        return fxItemsFromClips(l->fxClips, FxTimelineScope::Layer, layer, -1);
    std::vector<FxTimelineItem> items = rowsLayerStackItems(*l, layer, d.playhead);
    if (!l->fxClips.empty())
        items = mergeFxItemsWithClips(items, l->fxClips, FxTimelineScope::Layer, layer, -1);
    return items;
}

std::vector<FxTimelineItem> collectSceneFxItems()
{
    const Director& d = Director::instance();
    // A local copy, so the emitter pointers found in it below must not leave this function;
    // findEmitterForFxItem serves callers that need one.
    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(d.playhead).sceneFx;
    std::vector<FxTimelineItem> items = rowsSceneStackItems(d, shown);
    if (!d.sceneKeys.sceneFxClips.empty())
        items =
            mergeFxItemsWithClips(items, d.sceneKeys.sceneFxClips, FxTimelineScope::Scene, -1, -1);
    for (FxTimelineItem& item : items) {
        const SceneFx* emitter = rowsFindEmitter(d, item, shown);
        if (!emitter)
            continue;
        QStringList front;
        if (!emitter->emitterMotion.empty())
            front << QStringLiteral("location");
        if (item.fxType == SceneFxParticles) {
            if (!emitter->emitterSize.empty())
                front << QStringLiteral("size");
            if (!emitter->emitterArea.empty())
                front << QStringLiteral("area");
        }
        // The emitter's own tracks go before the clip's animated properties. A particle emitter
        // with location and size tracks and one animated clip property gives three property rows,
        // in that order.
        item.propertyKeys = front + item.propertyKeys;
    }
    return items;
}

const SceneFx* findEmitterForFxItem(const FxTimelineItem& item)
{
    const Director& d = Director::instance();
    if (item.scope != FxTimelineScope::Scene || !isSceneFxEmitterType(item.fxType))
        return nullptr;
    // The stack shown at the playhead is resolved into a copy; point into the stored key instead.
    const auto& keys = d.sceneKeys.fxKeys;
    auto shownKey = keys.upper_bound(d.playhead);
    // Static so that the conditional below binds a reference to stored data. A temporary here
    // would make it copy the key's stack, and the returned pointer would dangle. Before the first
    // key the shown stack is empty, but an emitter id can still be found in the later keys.
    static const std::vector<SceneFx> kNone;
    const std::vector<SceneFx>& shown =
        shownKey == keys.begin() ? kNone : std::prev(shownKey)->second;
    return rowsFindEmitter(d, item, shown);
}

std::vector<const SoundClip*> collectSoundClipRows()
{
    std::vector<const SoundClip*> clips;
    for (const SoundClip& clip : Director::instance().soundClips.clips)
        if (!clip.keyframe.path.isEmpty())
            clips.push_back(&clip);
    // Rows follow the start frame, with the id deciding between clips that start together. Clips
    // with an empty path get no row. The pointers lead into the Director's own list and hold only
    // while it is unchanged.
    std::stable_sort(clips.begin(), clips.end(), [](const SoundClip* a, const SoundClip* b) {
        return a->start != b->start ? a->start < b->start : a->id < b->id;
    });
    return clips;
}

QString fxItemExpandKey(const FxTimelineItem& item)
{
    // The keys look like F2:7 for figure 2, S:7 for the scene and L1:7 for layer 1. Without a clip
    // id the last number is the item's position, so that key changes when the item moves in the
    // list.
    const int id = item.clipId >= 0 ? item.clipId : item.ordinal;
    switch (item.scope) {
    case FxTimelineScope::Figure:
        return QStringLiteral("F%1:%2").arg(item.figure).arg(id);
    case FxTimelineScope::Scene:
        return QStringLiteral("S:%1").arg(id);
    default:
        return QStringLiteral("L%1:%2").arg(item.layer).arg(id);
    }
}

int fxItemExpandKeyLayer(const QString& key)
{
    const qsizetype colon = key.indexOf(u':');
    // A colon position below 2 covers both a missing colon and no digits before it. For L12:3 the
    // colon is at 3, so the two characters after the L are read and give layer 12.
    if (!key.startsWith(u'L') || colon < 2)
        return -1;
    bool isIndex = false;
    const int layer = key.mid(1, colon - 1).toInt(&isIndex);
    return isIndex && layer >= 0 ? layer : -1;
}

QString fxItemExpandKeyOnLayer(const QString& key, int layer)
{
    // Keeps everything from the colon on: L2:7 moved to layer 5 becomes L5:7. The key must be one
    // that holds a colon.
    return QStringLiteral("L%1").arg(layer) + key.mid(key.indexOf(u':'));
}

int indexAfterMove(int i, int from, int to)
{
    if (i == from)
        return to;
    // Entries between the two places close the gap. Moving 1 to 3 sends 2 to 1 and 3 to 2; moving
    // 3 to 1 sends 1 to 2 and 2 to 3. Indices outside that range stay.
    if (from < to && i > from && i <= to)
        return i - 1;
    if (to < from && i >= to && i < from)
        return i + 1;
    return i;
}

int fxItemRowCount(const FxTimelineItem& item, const AdvancedTimeline* timeline)
{
    int count = 1;
    if (timeline && rowsExpandedKey(timeline, item))
        count += int(item.propertyKeys.size());
    return count;
}

int layerChildRowCount(int layer, const AdvancedTimeline* timeline)
{
    if (layer < 0 || !timeline || !timeline->isLayerFxTimelineExpanded(layer))
        return 0;
    // The one is the LayerFx row, which the walk also omits during clip or character editing.
    int count = isClipOrCharacterEditing() ? 0 : 1;
    for (const FxTimelineItem& item : collectLayerFxItems(layer))
        count += fxItemRowCount(item, timeline);
    return count;
}

int timelineRowCount(const AdvancedTimeline* timeline)
{
    if (!timeline)
        return 0;
    int count = 0;
    for (int layer = 0; layer < timelineLayerRowCount(); ++layer)
        count += 1 + layerChildRowCount(layer, timeline);
    if (isClipOrCharacterEditing())
        return count;
    // The Camera, Background, FX and Sound section rows, present whether or not they are expanded.
    count += 4;
    if (timeline->isSceneFxTimelineExpanded()) {
        for (const FxTimelineItem& item : collectSceneFxItems())
            count += fxItemRowCount(item, timeline);
        if (hasWindKeys())
            ++count;
    }
    if (timeline->isSoundTimelineExpanded())
        count += int(collectSoundClipRows().size());
    return count;
}

TimelineRow timelineRowAt(int row, const AdvancedTimeline* timeline)
{
    // A negative index, one past the last row or a null timeline leaves this default row, of kind
    // None and layer -1.
    TimelineRow found;
    if (row < 0 || !timeline)
        return found;
    int index = 0;
    walkTimelineRows(timeline, [&](const TimelineRow& r) {
        if (index++ == row) {
            found = r;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<TimelineRow> timelineRows(const AdvancedTimeline* timeline)
{
    std::vector<TimelineRow> rows;
    walkTimelineRows(timeline, [&](const TimelineRow& r) {
        rows.push_back(r);
        return true;
    });
    return rows;
}

int rowLayer(int row, const AdvancedTimeline* timeline)
{
    // Effect and property rows under a layer give that layer too. Section, wind, sound and scene
    // effect rows give -1, as does an index out of range, so -1 alone does not mean that the row
    // is missing.
    return timelineRowAt(row, timeline).layer;
}

bool isLayerRow(int row, const AdvancedTimeline* timeline)
{
    return timelineRowAt(row, timeline).kind == TimelineRowKind::Layer;
}
