#ifndef VK_DIRECTOR_CLIPS_CLIP_PREVIEW_STATE_H
#define VK_DIRECTOR_CLIPS_CLIP_PREVIEW_STATE_H

// What the canvas shows of a clip segment while a panel control is dragged, before anything is
// recorded: the look offset and the morph weights being previewed; and the handles the clip
// handles tool shows from a part's art before it writes them.

#include "model/morph_channel.h"

#include <QPointF>
#include <QtGlobal>

#include <vector>

struct LookPreview
{
    bool active = false;
    int layer = -1;
    int figureId = -1;
    int segmentId = -1;
    QPointF offset{0.0, 0.0};
};

struct MorphWeightPreview
{
    int layer = -1;
    int figureId = -1;
    int segmentId = -1;
    MorphWeightMap weights;
};

// One part's clip as fitting it to its art and laying handles on it would leave it.
struct WorkedOutPartHandles
{
    int partIndex = -1;
    int clipId = -1;
    QPointF handleStart{0.5, 0.0};
    QPointF handleEnd{0.5, 1.0};
    double length = 10.0;
    double width = 10.0;
    QPointF partOffset{0.0, 0.0};
};

// The handles (and clip fits) worked out from the art of the active character's parts when the
// clip handles tool is chosen. They are shown, not stored: the document takes them with the
// tool's first edit, inside that edit's undo step. Only parts whose clip would change are listed.
struct CharacterHandlesPreview
{
    int characterId = -1;
    // The history's serial when they were worked out: any step since may have changed the art.
    quint64 historySerial = 0;
    std::vector<WorkedOutPartHandles> parts;
    // The character whose worked-out handles the tool has shown since the workspace was entered
    // (-1 none): placing it on the stage builds it with them, also after another tool was chosen.
    int shownCharacterId = -1;

    const WorkedOutPartHandles* forPart(int partIndex) const
    {
        for (const WorkedOutPartHandles& part : parts)
            if (part.partIndex == partIndex)
                return &part;
        return nullptr;
    }
};

#endif // VK_DIRECTOR_CLIPS_CLIP_PREVIEW_STATE_H
