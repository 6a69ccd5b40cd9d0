#ifndef VK_MODEL_FX_CLIP_H
#define VK_MODEL_FX_CLIP_H

#include "model/metatype_out_of_line.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <vector>

// An effect placed in time on a figure, a layer or the scene, with its animatable properties.

// 0 figure effect, 1 layer effect, 2 scene effect.
enum class FxClipScope : int { Figure = 0, Layer = 1, Scene = 2 };

// A typed value. Kinds: 0 real, 1 int, 2 flag, 3 color, 4 point.
struct FxValue
{
    int kind = 0;
    double v = 0.0; // the real value, or the x of a point
    double y = 0.0; // the y of a point
    int intValue = 0;
    bool flag = false;
    QColor color = QColor(0, 0, 0);

    // Compares only what the kind uses; numbers exactly (a NaN never equals anything).
    bool operator==(const FxValue& other) const;
};

struct FxValueKey
{
    int f = 0; // frame
    FxValue value;
    int tween = 0; // interpolation from this key to the next

    bool operator==(const FxValueKey&) const = default;
};

struct FxProperty
{
    QString id; // the effect-property key, e.g. "blurRadius"
    FxValue staticValue;
    bool animated = false;
    std::vector<FxValueKey> keys; // ascending frames

    bool operator==(const FxProperty&) const = default;
};

struct FxClip
{
    int id = -1;
    FxClipScope scope = FxClipScope::Figure;
    int type = 0;
    bool enabled = true;
    int layer = -1;
    int figure = -1;
    int in = 0;
    int out = -1; // -1 leaves the clip open to the end
    int stack = 0;
    std::vector<FxProperty> properties;

    // A particle (6) or light-effect (7) clip of the scene.
    bool isSceneEmitter() const { return scope == FxClipScope::Scene && (type == 6 || type == 7); }

    bool operator==(const FxClip&) const = default;
};

// Moves a clip's range and keys by `delta` frames for everything at or after `fromFrame`, used
// when the keys after a frame move in time. Frames never go below 0.
void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta);

// The first clip with that id; null when there is none or the id is negative.
FxClip* findFxClip(std::vector<FxClip>& clips, int id);
const FxClip* findFxClip(const std::vector<FxClip>& clips, int id);

// The id for a new clip among `clips`, advancing the counter. The counter may come from a file:
// an id a clip already has, or one past the largest int, is never handed out; the smallest free
// id is then.
int takeFxClipId(const std::vector<FxClip>& clips, int& nextId);

VK_DECLARE_METATYPE(FxClip)
VK_DECLARE_METATYPE(std::vector<FxClip>)

#endif // VK_MODEL_FX_CLIP_H
