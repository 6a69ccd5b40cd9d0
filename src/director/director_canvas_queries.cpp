// What the canvas reads of the scene at a frame: the scene properties, a layer's effect state,
// visibility and the figures a layer shows. Keys hold until the next key here; tweening and
// effect clips are applied by the keyframe subsystem when it takes these bodies over.
#include "director/director.h"

#include <iterator>

namespace {

template <typename Map> typename Map::const_iterator canvasKeyAtOrBefore(const Map& keys, int frame)
{
    auto it = keys.upper_bound(frame);
    if (it == keys.begin())
        return keys.end();
    return std::prev(it);
}

// The absolute frame a keyframe reference of the active layer stands for: the reference itself
// when the layer has a key there, else the key at that sequence index, else the first key.
int canvasCameraFrameOf(const Director& director, int frame, bool absolute)
{
    if (absolute)
        return frame;
    const int layer = director.activeLayer;
    if (layer < 0 || layer >= static_cast<int>(director.layers.size()))
        return 0;
    const auto& frames = director.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty() || frames.count(frame))
        return frame;
    if (frame >= 0 && frame < static_cast<int>(frames.size()))
        return std::next(frames.begin(), frame)->first;
    return frames.begin()->first;
}

} // namespace

DisplayPropKeyframe Director::getDisplayPropKeyframe(int frame) const
{
    DisplayPropKeyframe shown;
    const auto background = canvasKeyAtOrBefore(sceneKeys.backgroundKeys, frame);
    if (background != sceneKeys.backgroundKeys.end()) {
        shown.backgroundPaint = background->second.paint;
        shown.backgroundId = background->second.backgroundId;
        shown.backgroundFlag = background->second.backgroundFlag;
    }
    const auto camera = canvasKeyAtOrBefore(sceneKeys.cameraKeys, frame);
    if (camera != sceneKeys.cameraKeys.end()) {
        shown.cameraSet = true;
        shown.cameraOffsetX = camera->second.offsetX;
        shown.cameraOffsetY = camera->second.offsetY;
        shown.cameraScale = camera->second.scale;
        shown.cameraRotation = camera->second.rotation;
        shown.cameraTweenType = camera->second.tweenType;
    }
    const auto fx = canvasKeyAtOrBefore(sceneKeys.fxKeys, frame);
    if (fx != sceneKeys.fxKeys.end()) {
        shown.frameFxSet = true;
        shown.sceneFx = fx->second;
        for (SceneFx& entry : shown.sceneFx) {
            if (!isSceneFxEmitterType(entry.type))
                continue;
            // An end before the start leaves the emitter running for ever.
            const bool ended = entry.particleEndFrame >= entry.particleStartFrame &&
                               frame >= entry.particleEndFrame;
            entry.inRange = frame >= entry.particleStartFrame && !ended;
        }
    }
    const auto wind = sceneKeys.windKeys.find(frame);
    if (wind != sceneKeys.windKeys.end()) {
        shown.windSet = true;
        shown.windAngle = wind->second.angle;
        shown.windStrength = wind->second.strength;
        shown.windTurbulence = wind->second.turbulence;
    }
    return shown;
}

QPointF Director::getCameraOffset(int frame, bool absolute) const
{
    const auto key =
        canvasKeyAtOrBefore(sceneKeys.cameraKeys, canvasCameraFrameOf(*this, frame, absolute));
    if (key == sceneKeys.cameraKeys.end())
        return QPointF();
    return QPointF(key->second.offsetX, key->second.offsetY);
}

double Director::getCameraRotation(int frame, bool absolute) const
{
    const auto key =
        canvasKeyAtOrBefore(sceneKeys.cameraKeys, canvasCameraFrameOf(*this, frame, absolute));
    return key == sceneKeys.cameraKeys.end() ? 0.0 : key->second.rotation;
}

double Director::getCameraScale(int frame, bool absolute) const
{
    const auto key =
        canvasKeyAtOrBefore(sceneKeys.cameraKeys, canvasCameraFrameOf(*this, frame, absolute));
    return key == sceneKeys.cameraKeys.end() ? 1.0 : key->second.scale;
}
