#pragma once

// The advanced timeline's rows: how many there are and what the row at an index shows, computed
// from the scene and the timeline's expand state each time they are asked for.

#include "model/fx_clip.h"
#include "model/prop_row_kind.h"

#include <QString>
#include <QStringList>

#include <vector>

class AdvancedTimeline;
struct SceneFx;
struct SoundClip;

enum class TimelineRowKind : int {
    None = 0,
    Layer = 1,
    LayerFx = 2,
    FxItem = 3,
    FxProperty = 4,
    Wind = 5,
    SceneSection = 6,
    SoundClip = 7,
};

// The four scene rows below the layers, numbered as the property rows the Director selects and
// moves keys on (camera 1, sound 2, background 3, effects 4). They are shown in the order Camera,
// Background, FX, Sound.
using SceneSection = PropRowKind;

// Whose effect an effect row shows: the numbers of the effect clips' own scope, so an item's
// scope and its clip's scope compare directly.
using FxTimelineScope = FxClipScope;

// One effect shown as a row.
struct FxTimelineItem
{
    FxTimelineScope scope = FxTimelineScope::Layer;
    int layer = -1;
    int figure = -1;
    int clipId = -1;
    int ordinal = 0;
    int occurrence = 0;
    int fxType = 0;
    bool isScene = false;
    int emitterId = -1;
    int startFrame = 0;
    int endFrame = -1; // -1: open-ended
    QStringList propertyKeys;

    bool operator==(const FxTimelineItem&) const = default;
};

struct TimelineRow
{
    TimelineRowKind kind = TimelineRowKind::None;
    int layer = -1;
    int section = -1; // a SceneSection value on SceneSection and SoundClip rows
    int soundClipId = -1;
    FxTimelineItem item;
    QString propertyKey;

    bool operator==(const TimelineRow&) const = default;
};

constexpr int kTimelineRowHeight = 28;
constexpr int kTimelineMinFrameWidth = 8;
constexpr int kTimelineMaxFrameWidth = 40;

// The width of one frame column, shared by every timeline widget; 16 at start.
int timelineFrameWidth();
// Keeps the width within 8..40.
void setTimelineFrameWidth(int width);

int timelineRowCount(const AdvancedTimeline* timeline);
TimelineRow timelineRowAt(int row, const AdvancedTimeline* timeline);
// Every row in order, from one walk: what timelineRowAt gives for 0 .. count - 1. Painters take
// it once per paint instead of walking from row 0 for each row.
std::vector<TimelineRow> timelineRows(const AdvancedTimeline* timeline);

int timelineLayerRowCount();
int layerChildRowCount(int layer, const AdvancedTimeline* timeline);
int fxItemRowCount(const FxTimelineItem& item, const AdvancedTimeline* timeline);
std::vector<FxTimelineItem> collectLayerFxItems(int layer);
std::vector<FxTimelineItem> collectSceneFxItems();
std::vector<const SoundClip*> collectSoundClipRows();
QString fxItemExpandKey(const FxTimelineItem& item);
// The layer index a layer item's expand key names; -1 for the key of a scene or figure item.
int fxItemExpandKeyLayer(const QString& key);
// The key of the same layer item once its layer stands at another index.
QString fxItemExpandKeyOnLayer(const QString& key, int layer);
// Where index i stands after the entry at from was taken out and put back at to.
int indexAfterMove(int i, int from, int to);
int selectedFigureOfLayer(int layer);
bool hasWindKeys();
bool isClipOrCharacterEditing();
int rowLayer(int row, const AdvancedTimeline* timeline);
bool isLayerRow(int row, const AdvancedTimeline* timeline);

// The particle or light emitter a scene effect row shows; null for other rows or when none is
// found.
const SceneFx* findEmitterForFxItem(const FxTimelineItem& item);

// Steps of the item lists, open for tests.
std::vector<FxTimelineItem> fxItemsFromClips(const std::vector<FxClip>& clips,
                                             FxTimelineScope scope, int layer, int figure);
std::vector<FxTimelineItem> mergeFxItemsWithClips(const std::vector<FxTimelineItem>& stackItems,
                                                  const std::vector<FxClip>& clips,
                                                  FxTimelineScope scope, int layer, int figure);
