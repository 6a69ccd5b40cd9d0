// The camera and background rows: camera values tweened between keys, keys created on first
// edit from what the frame showed, and the camera key commands. Every edit that changes a key is
// one undo step, the five legacy tween slots included: a changed tween type is a change a person
// expects to undo like any other.
#include "director/core/director.h"

#include "director/undo/undo.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

template <typename Map> typename Map::const_iterator cameraKeyAtOrBefore(const Map& keys, int frame)
{
    auto it = keys.upper_bound(frame);
    if (it == keys.begin())
        return keys.end();
    return std::prev(it);
}

// The absolute frame of a keyframe reference of the active layer: a key of the layer stays, else
// the key at that position, past the end the first key; 0 without keys or a valid layer.
int cameraReferenceFrame(const Director& d, int number)
{
    const int layer = d.activeLayer;
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return 0;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return 0;
    if (frames.count(number))
        return number;
    if (number >= 0 && number < static_cast<int>(frames.size()))
        return std::next(frames.begin(), number)->first;
    return frames.begin()->first;
}

struct CameraMix
{
    const CameraKeyframe* earlier = nullptr;
    const CameraKeyframe* later = nullptr;
    double t = 0.0;
};

CameraMix cameraMixAt(const Director& d, int frame)
{
    CameraMix mix;
    const auto& keys = d.sceneKeys.cameraKeys;
    const auto p = cameraKeyAtOrBefore(keys, frame);
    if (p == keys.end())
        return mix;
    mix.earlier = &p->second;
    const auto n = keys.upper_bound(frame);
    if (p->second.tweenType != 0 && n != keys.end()) {
        mix.later = &n->second;
        // The camera never follows a layer's step amount.
        mix.t = Director::getTweenStepPercentage(n->first - p->first, frame - p->first,
                                                 p->second.tweenType, 1);
    }
    return mix;
}

int cameraFrameOf(const Director& d, int frame, bool absolute)
{
    return absolute ? frame : cameraReferenceFrame(d, frame);
}

} // namespace

QPointF Director::getCameraOffset(int frame, bool absolute) const
{
    const CameraMix mix = cameraMixAt(*this, cameraFrameOf(*this, frame, absolute));
    if (!mix.earlier)
        return QPointF();
    const QPointF a(mix.earlier->offsetX, mix.earlier->offsetY);
    if (!mix.later)
        return a;
    return tweenPoint(a, QPointF(mix.later->offsetX, mix.later->offsetY), mix.t);
}

double Director::getCameraRotation(int frame, bool absolute) const
{
    const CameraMix mix = cameraMixAt(*this, cameraFrameOf(*this, frame, absolute));
    if (!mix.earlier)
        return 0.0;
    return mix.later ? tweenValue(mix.earlier->rotation, mix.later->rotation, mix.t)
                     : mix.earlier->rotation;
}

double Director::getCameraScale(int frame, bool absolute) const
{
    const CameraMix mix = cameraMixAt(*this, cameraFrameOf(*this, frame, absolute));
    if (!mix.earlier)
        return 1.0;
    return mix.later ? tweenValue(mix.earlier->scale, mix.later->scale, mix.t) : mix.earlier->scale;
}

int Director::getPreviousCameraFrame(int frame) const
{
    const auto it = cameraKeyAtOrBefore(sceneKeys.cameraKeys, frame);
    return it == sceneKeys.cameraKeys.end() ? -1 : it->first;
}

int Director::getNextCameraFrame(int frame) const
{
    const auto it = sceneKeys.cameraKeys.upper_bound(frame);
    return it == sceneKeys.cameraKeys.end() ? -1 : it->first;
}

// The background row's twins of the camera-row queries. Nothing calls them yet: the strips draw
// the background row from the key store itself, and no step command walks background keys.
int Director::getPreviousBackgroundFrame(int frame) const
{
    const auto it = cameraKeyAtOrBefore(sceneKeys.backgroundKeys, frame);
    return it == sceneKeys.backgroundKeys.end() ? -1 : it->first;
}

int Director::getNextBackgroundFrame(int frame) const
{
    const auto it = sceneKeys.backgroundKeys.upper_bound(frame);
    return it == sceneKeys.backgroundKeys.end() ? -1 : it->first;
}

bool Director::getCameraSet(int number) const
{
    return sceneKeys.hasCameraAt(getFinalFrameNumber(number, activeLayer));
}

bool Director::getTweenCamera(int number) const
{
    const auto it = sceneKeys.cameraKeys.find(cameraReferenceFrame(*this, number));
    return it != sceneKeys.cameraKeys.end() && it->second.tweenType != 0;
}

CameraKeyframe& Director::editableCameraAt(int frame)
{
    if (!sceneKeys.hasCameraAt(frame)) {
        CameraKeyframe shown;
        const QPointF offset = getCameraOffset(frame, true);
        shown.offsetX = offset.x();
        shown.offsetY = offset.y();
        shown.scale = getCameraScale(frame, true);
        shown.rotation = getCameraRotation(frame, true);
        const auto before = cameraKeyAtOrBefore(sceneKeys.cameraKeys, frame);
        shown.tweenType = before == sceneKeys.cameraKeys.end() ? 0 : before->second.tweenType;
        sceneKeys.cameraKeys[frame] = shown;
    }
    return sceneKeys.cameraAt(frame);
}

void Director::recordPropFrameUndo(int frame, const PropKeyframeFrameSnapshot& before)
{
    Undo::instance().addChangedPropKeyframesUndo({frame}, {before}, {sceneKeys.snapshotAt(frame)});
}

void Director::invalidateCameraPreviewOnions()
{
    if (viewer && viewer->cameraPreviewOn())
        viewer->invalidateOnions();
}

namespace {

void syncCameraPropSelectionToPlayhead(Director& d)
{
    if (d.propSelectionKind == 2 && d.propSelection[Director::SelRow] == 1 &&
        d.propSelection[Director::SelFrame] != d.playhead && d.sceneKeys.hasCameraAt(d.playhead))
        d.propSelection[Director::SelFrame] = d.playhead;
}

// The one-frame step of an edit at the frame, unless the edit left the frame's keys as they
// were (a value the key already held): then it records nothing and says so.
bool recordPropFrameChange(Director& d, int frame, const PropKeyframeFrameSnapshot& before)
{
    if (d.sceneKeys.snapshotAt(frame) == before)
        return false;
    d.recordPropFrameUndo(frame, before);
    return true;
}

} // namespace

void Director::finishCameraEdit()
{
    invalidateFinalFrameCache();
    invalidateCameraPreviewOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::editCameraAtPlayhead(const std::function<void(CameraKeyframe&)>& change)
{
    const int frame = playhead;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    change(editableCameraAt(frame));
    syncCameraPropSelectionToPlayhead(*this);
    // A value the key already held (a reset knob on a reset camera) is no step and no change.
    if (recordPropFrameChange(*this, frame, before))
        finishCameraEdit();
}

void Director::setCameraOffset(const QPointF& offset)
{
    editCameraAtPlayhead([&](CameraKeyframe& key) {
        key.offsetX = offset.x();
        key.offsetY = offset.y();
    });
}

void Director::setCameraScale(double scale)
{
    editCameraAtPlayhead([&](CameraKeyframe& key) {
        key.scale = std::clamp(scale, CameraKeyframe::kMinScale, CameraKeyframe::kMaxScale);
    });
}

void Director::setCameraRotation(double rotation)
{
    editCameraAtPlayhead(
        [&](CameraKeyframe& key) { key.rotation = std::clamp(rotation, -180.0, 180.0); });
}

void Director::resetCameraPosition()
{
    const int frame = playhead;
    const auto it = sceneKeys.cameraKeys.find(frame);
    if (it == sceneKeys.cameraKeys.end())
        return;
    const CameraKeyframe& key = it->second;
    if (std::abs(key.offsetX) <= 1e-12 && std::abs(key.offsetY) <= 1e-12 && key.scale == 1.0 &&
        key.rotation == 0.0)
        return;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    CameraKeyframe& edited = sceneKeys.cameraAt(frame);
    edited.offsetX = 0.0;
    edited.offsetY = 0.0;
    edited.scale = 1.0;
    edited.rotation = 0.0;
    recordPropFrameUndo(frame, before);
    finishCameraEdit();
}

void Director::setCameraFrame(bool)
{
    const int frame = playhead;
    if (sceneKeys.hasCameraAt(frame))
        return;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    editableCameraAt(frame);
    syncCameraPropSelectionToPlayhead(*this);
    recordPropFrameUndo(frame, before);
    invalidateFinalFrameCache();
    invalidateCameraPreviewOnions();
    updateProperties();
    if (frameViewer)
        frameViewer->repaintStrip();
    setSceneDirty();
}

void Director::clearCameraFrame(bool)
{
    const int frame = playhead;
    if (!sceneKeys.hasCameraAt(frame))
        return;
    // The scene's first key always holds a camera: cleared there, it comes back at the origin,
    // and clearing a camera that was already at the origin changes nothing. That key is put back
    // at frame 0, which need not be the cleared frame (the first camera key may have been moved
    // off it), so frame 0 joins the step: one Undo must take the put-back key away as well.
    std::vector<int> touched{frame};
    if (frame != 0)
        touched.push_back(0);
    std::vector<PropKeyframeFrameSnapshot> before;
    for (int at : touched)
        before.push_back(sceneKeys.snapshotAt(at));
    sceneKeys.eraseCameraAt(frame);
    ensureDefaultPropKeyframe();
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> was;
    std::vector<PropKeyframeFrameSnapshot> now;
    for (std::size_t i = 0; i < touched.size(); ++i) {
        PropKeyframeFrameSnapshot after = sceneKeys.snapshotAt(touched[i]);
        if (after == before[i])
            continue;
        frames.push_back(touched[i]);
        was.push_back(std::move(before[i]));
        now.push_back(std::move(after));
    }
    if (frames.empty())
        return;
    Undo::instance().addChangedPropKeyframesUndo(std::move(frames), std::move(was), std::move(now));
    finishCameraEdit();
}

// No control calls this yet: the bar's combo and the strip's Camera Tween menu pick a tween
// type instead. It is kept whole, with its undo, for an on/off toggle of the camera row.
void Director::setTweenCamera(bool on)
{
    const int frame = playhead;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    // A key made here starts from what the frame shows, so switching the tween on never jumps
    // the camera back to the origin.
    CameraKeyframe& key = editableCameraAt(frame);
    if (!on)
        key.tweenType = 0;
    else if (key.tweenType == 0)
        key.tweenType = 1;
    if (recordPropFrameChange(*this, frame, before))
        finishCameraEdit();
}

int Director::propTweenEditAbsFrame() const
{
    const int kind = propSelectionKind;
    const bool onKey = kind == 2 || kind == 3 || kind == 5 || kind == 6;
    if (onKey && propSelection[SelFrame] >= 0)
        return propSelection[SelFrame];
    return playhead;
}

void Director::setCameraTweenType(int type)
{
    const int frame = propTweenEditAbsFrame();
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    editableCameraAt(frame).tweenType = type;
    if (!recordPropFrameChange(*this, frame, before))
        return;
    invalidateFinalFrameCache();
    invalidateCameraPreviewOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::setBackgroundTweenType(int type)
{
    const int frame = propTweenEditAbsFrame();
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    editableBackgroundAt(frame);
    sceneKeys.backgroundAt(frame).tweenType = type;
    if (!recordPropFrameChange(*this, frame, before))
        return;
    invalidateFinalFrameCache();
    updateBackgroundAffectedThumbnails(frame);
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::moveCameraFrame(int from, int to)
{
    const int a = getFinalFrameNumber(from, activeLayer);
    const int b = getFinalFrameNumber(to, activeLayer);
    const PropKeyframeFrameSnapshot aBefore = sceneKeys.snapshotAt(a);
    const PropKeyframeFrameSnapshot bBefore = sceneKeys.snapshotAt(b);
    if (!aBefore.hasCamera || a == b)
        return;
    sceneKeys.copyCameraTo(a, b);
    sceneKeys.eraseCameraAt(a);
    Undo::instance().addMoveSoundOrCameraUndo(aBefore, bBefore, sceneKeys.snapshotAt(a),
                                              sceneKeys.snapshotAt(b), a, b);
    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    invalidateCameraPreviewOnions();
    setSceneDirty();
}

void Director::setLegacyCameraTween(int type)
{
    const int frame = cameraReferenceFrame(*this, currentFrame);
    const auto it = sceneKeys.cameraKeys.find(frame);
    if (it == sceneKeys.cameraKeys.end() || it->second.tweenType == type)
        return;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    it->second.tweenType = type;
    recordPropFrameUndo(frame, before);
    invalidateFinalFrameCache();
    updateViews(false);
    setSceneDirty();
}

void Director::setCameraTweenNone(bool)
{
    setLegacyCameraTween(0);
}
void Director::setCameraTweenLinear(bool)
{
    setLegacyCameraTween(1);
}
void Director::setCameraTweenEaseIn(bool)
{
    setLegacyCameraTween(2);
}
void Director::setCameraTweenEaseOut(bool)
{
    setLegacyCameraTween(3);
}
void Director::setCameraTweenEaseInOut(bool)
{
    setLegacyCameraTween(4);
}
