// The tween tool's drag: what a press arms so that the tool can blend the pressed figure toward
// its pose at the previous or the next keyframe.
#include "director/core/director.h"

#include <iterator>

// Puts the drag members back to rest: no figure (-1), no key (-1), zero blend, and a press
// position of (-1, -1). The neighbour keys, the copied poses and the saved onion settings keep
// their old values, so they mean something only while tweenDragActive is set; setupTweenDrag
// writes them afresh before raising it.
void Director::clearTweenDrag()
{
    tweenDragActive = false;
    tweenDragOnionsChanged = false;
    tweenBridgeKeySerial = 0;
    tweenDragFigureId = -1;
    tweenDragKeyframe = -1;
    tweenDragPreview = false;
    tweenDragBlend = 0.0;
    tweenDragMoved = false;
    tweenDragPressPos = QPointF(-1.0, -1.0);
}

// The result does not say whether a drag was armed: the early exits return true with
// tweenDragActive still false. False comes back only for a controlOnly press whose two neighbour
// poses share one location.
bool Director::setupTweenDrag(const QPointF& point, bool controlOnly)
{
    const int f = (scrubbing || onTweenFrame) ? displayFrame : playhead;
    tweenDragActive = false;
    tweenDragKeyInserted = false;
    tweenDragOnTweenedFrame = false;
    tweenDragPreview = false;
    tweenDragMoved = false;
    tweenDragFrame = f;
    tweenDragFigureId = -1;
    tweenDragPrevKey = -1;
    tweenDragNextKey = -1;
    tweenDragKeyframe = -1;
    tweenDragBlend = 0.0;
    tweenDragPressPos = point;
    tweenDragSceneWasModified = sceneModified;
    if (selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return true;
    tweenDragFigureId = selectedFigures.front();
    const Frame shown = getFinalFrame(f, activeLayer, false);
    const Figure* figure = shown.findFigure(tweenDragFigureId);
    if (!figure)
        return true;
    // All three poses start as the shown one, so when a neighbour key lacks the figure, the blend
    // toward that side has the figure's present pose as its end.
    tweenDragFromFigure = *figure;
    tweenDragPrevFigure = *figure;
    tweenDragNextFigure = *figure;
    tweenDragOnTweenedFrame = isTweenedFrame(f, activeLayer);

    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    // With keys at 0, 10 and 20, a press on frame 14 gives previous 10, next 20 and no pressed
    // key. A press on frame 10 gives previous 0, next 20 and pressed key 10. On the last key, next
    // is that key itself.
    const auto [base, offset] = getBaseFrameAndOffset(f, activeLayer, true);
    if (base != -1) {
        if (auto key = frames.find(base); key != frames.end()) {
            if (offset == 0)
                tweenDragKeyframe = base;
            tweenDragPrevKey = base;
            const auto next = std::next(key);
            tweenDragNextKey = next == frames.end() ? base : next->first;
            if (offset == 0 && key != frames.begin())
                tweenDragPrevKey = std::prev(key)->first;
        }
    }
    if (auto prev = frames.find(tweenDragPrevKey); prev != frames.end())
        if (const Figure* at = prev->second.findFigure(tweenDragFigureId))
            tweenDragPrevFigure = *at;
    if (auto next = frames.find(tweenDragNextKey); next != frames.end())
        if (const Figure* at = next->second.findFigure(tweenDragFigureId))
            tweenDragNextFigure = *at;

    if (controlOnly) {
        // Back onto the straight tween path, at the point nearest to where the figure is now.
        const QPointF a = tweenDragPrevFigure.location;
        const QPointF b = tweenDragNextFigure.location;
        const QPointF p = tweenDragFromFigure.location;
        const QPointF ab = b - a;
        const double l = QPointF::dotProduct(ab, ab);
        if (l == 0.0)
            return false;
        // Projection of the figure onto the line a to b: with a = (0, 0), b = (100, 0) and p =
        // (30, 40), t = 3000 / 10000 = 0.3. The zero-length case has to leave first, since l is
        // the divisor.
        const double t = QPointF::dotProduct(p - a, ab) / l;
        tweenDragFromFigure = blendTweenDragFigure(tweenDragPrevFigure, tweenDragNextFigure, t);
    }
    tweenDragPrevLocation = tweenDragPrevFigure.location;
    tweenDragNextLocation = tweenDragNextFigure.location;
    tweenDragFigureLocation = tweenDragFromFigure.location;
    tweenDragPreview = true;
    tweenDragSavedPrevOnions = previousOnionSkins;
    tweenDragSavedNextOnions = nextOnionSkins;
    tweenDragOnionsChanged = true;
    tweenDragActive = true;
    return true;
}
