#ifndef VK_DIRECTOR_UNDO_EDIT_STEP_RECORDS_H
#define VK_DIRECTOR_UNDO_EDIT_STEP_RECORDS_H

// What an edit remembers of the undo step it recorded, so that the next edit of the same thing
// with nothing recorded in between (a held key, a slider drag, further keystrokes) extends that
// step instead of filling the history. Each serial is the one Undo::historySerial gave right
// after the step.

#include "model/layer.h"
#include "model/prop_keyframe_store.h"

#include <QtGlobal>

#include <map>
#include <vector>

// What the last nudge moved.
struct NudgeStep
{
    quint64 serial = 0;
    int layer = -1;
    std::vector<int> figures;
    int segment = -1;
    std::vector<int> frames;
    bool operator==(const NudgeStep&) const = default;
};

// The text step that further keystrokes in the same figure fold into.
struct TextEditSession
{
    quint64 serial = 0;
    int figureId = -1;
    int layer = -1;
    std::vector<int> frames;
};

// The effect entry whose value gesture (a drag of one of its controls) is still going on
// (scope 0 figure, 1 layer, 2 scene).
struct FxValueEditStep
{
    quint64 serial = 0;
    int scope = -1;
    int layer = -1;
    int figure = -1;
    int clipId = -1;
    bool operator==(const FxValueEditStep&) const = default;
};

// What an effect value edit leaves for the next one: while its gesture goes on (dragging), the
// step it recorded or extended, with the serial the history has now; after the change that
// closes the gesture (a release, a typed value, a colour picked), nothing, so that the next edit
// of the same entry is a step of its own.
inline FxValueEditStep fxValueEditLeftOpen(FxValueEditStep step, bool dragging, quint64 serialNow)
{
    if (!dragging)
        return {};
    step.serial = serialNow;
    return step;
}

// The effect keys as they were before an ensure step moved older projects' effects out of them
// into clips, so that the trim's undo step (or its cancel) puts them back with the clips.
struct FxTrimEnsureKeys
{
    bool held = false;
    int layer = -1; // -1 the scene
    quint64 serial = 0;
    std::vector<int> sceneFrames;
    std::vector<PropKeyframeFrameSnapshot> sceneBefore;
    std::map<int, LayerFxKeyframe> layerKeysBefore;
};

#endif // VK_DIRECTOR_UNDO_EDIT_STEP_RECORDS_H
