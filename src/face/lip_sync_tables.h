#pragma once

#include "model/mouth_setup.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// What the lip-sync window hands the Director with the tool's cues: the drawing or the morph
// channel value each cue key asks for. Keys are the Preston Blair keys, or the keys of the shape
// tiles, and "etc", which the tool writes for "other".

// The drawing of each cue key. `picker` is the Drawings page's mapping (0 one slot per shape, 1 one
// role per drawing); `tiles` are the shape tiles as (key, drawing or -1 for Off). A key with no
// drawing stays out.
QHash<QString, int> lipSyncFrameTable(const MouthSetup& setup, int picker,
                                      const QList<std::pair<QString, int>>& tiles, int frameCount);

// The channel value of each cue key. `rest` is the channel's rest value. Without any stop
// assignment the values are slider weights (-1..1), else stop positions.
QHash<QString, double> lipSyncWeightTable(const MouthSetup& setup, double rest);

// Whether two setups store the same mapping: morph stop positions compare within 1e-4, the rest
// exactly.
bool mouthSetupsMatch(const MouthSetup& a, const MouthSetup& b);
