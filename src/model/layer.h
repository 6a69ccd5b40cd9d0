#ifndef VK_MODEL_LAYER_H
#define VK_MODEL_LAYER_H

#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/fx_clip.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <map>
#include <vector>

// The layer's effect stack from one key on.
struct LayerFxKeyframe
{
    std::vector<FigureFx> fxStack;
    int stackTweenType = 0;
    double stackOpacity = 1.0;

    bool operator==(const LayerFxKeyframe&) const = default;
};

// One row of the timeline: its keyframes by absolute frame number, its layer-effect keys and
// effect clips, and its name, colour and flags. A key is in effect from its frame up to the frame
// before the next key; the last key for every later frame. Used purely as a value.
class Layer : public QObject
{
    Q_OBJECT

public:
    Layer();
    Layer(const Layer& other);
    Layer& operator=(const Layer& other);
    ~Layer() override;

    // The frame of the last key at or before the frame number; null when there is none.
    const Frame* getActiveFrame(int frame) const;
    Frame* getActiveFrame(int frame);
    std::vector<int> getKeyframePositions() const;
    const LayerFxKeyframe* layerFxKeyframeAtOrBefore(int frame) const;
    // The stack of that key; null when there is no key or its stack is empty.
    const std::vector<FigureFx>* layerFxStackAtAbsFrame(int frame) const;

    std::map<int, Frame> frames;
    std::map<int, LayerFxKeyframe> layerFxKeyframes;
    std::vector<FxClip> fxClips;
    int nextFxClipId = 1;
    QString name;
    bool visible = true;
    QColor color = QColor(53, 208, 239);
    bool locked = false;
    int role = 0; // 0 ordinary, 1 stop-motion capture layer

private:
    void copyContent(const Layer& other);
};

#endif // VK_MODEL_LAYER_H
