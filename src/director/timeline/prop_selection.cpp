// Selecting keys and tween spans on the scene-property rows of the timeline.
#include "director/core/director.h"

#include <iterator>

namespace {

// The keys P at or before the frame and N after it, when the frame lies strictly between them.
template <typename Map> bool propSpanAround(const Map& keys, int frame, int& start)
{
    // With keys 10 and 20, frame 15 gives start 10. Frame 10 fails because the earlier key is the
    // frame itself, and frame 20 fails because no key follows it.
    const auto next = keys.upper_bound(frame);
    if (next == keys.begin() || next == keys.end())
        return false;
    const int p = std::prev(next)->first;
    // Keys at negative frames do not bound a span.
    if (p < 0 || next->first < 0 || !(p < frame && frame < next->first))
        return false;
    start = p;
    return true;
}

// Each entry carries its own tween type, so the first entry that can mix speaks for the whole row.
// The result is 0 when the stack holds only Invert and emitters, or nothing.
int propFirstTweenedEntryType(const std::vector<SceneFx>& stack)
{
    for (const SceneFx& fx : stack)
        if (fx.type != SceneFxInvert && !isSceneFxEmitterType(fx.type))
            return fx.tweenType;
    return 0;
}

} // namespace

// Both outputs are written only on success; on false the caller's values stay as they were. `wind`
// matters for row 4 alone.
bool Director::propTweenSpanAt(int row, int frame, int& start, int& tweenType, bool wind) const
{
    int s = -1;
    switch (row) {
    case 1:
        if (!propSpanAround(sceneKeys.cameraKeys, frame, s))
            return false;
        tweenType = sceneKeys.cameraKeys.at(s).tweenType;
        break;
    case 3:
        if (!propSpanAround(sceneKeys.backgroundKeys, frame, s))
            return false;
        tweenType = sceneKeys.backgroundKeys.at(s).tweenType;
        break;
    case 4: {
        int fxStart = -1;
        int windStart = -1;
        const bool fxSpan = propSpanAround(sceneKeys.fxKeys, frame, fxStart);
        const bool windSpan = wind && propSpanAround(sceneKeys.windKeys, frame, windStart);
        // An effect span wins where both rows have one.
        if (fxSpan) {
            s = fxStart;
            tweenType = propFirstTweenedEntryType(sceneKeys.fxKeys.at(s));
        } else if (windSpan) {
            s = windStart;
            tweenType = sceneKeys.windKeys.at(s).tweenType;
        } else {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    start = s;
    return true;
}

// A key on the frame itself counts as previous, while getNextFxFrame looks strictly later. With
// keys 10 and 20, frame 20 gives 20 here and -1 there.
int Director::getPreviousFxFrame(int frame) const
{
    const auto it = sceneKeys.fxKeys.upper_bound(frame);
    return it == sceneKeys.fxKeys.begin() ? -1 : std::prev(it)->first;
}

int Director::getNextFxFrame(int frame) const
{
    const auto it = sceneKeys.fxKeys.upper_bound(frame);
    return it == sceneKeys.fxKeys.end() ? -1 : it->first;
}

void Director::clearCanvasSelectionForProps()
{
    selectedFigures.clear();
    selectedSegments.clear();
    selectedSegment = -1;
    selectedPolyfill = -1;
}

// Changes selection state only; moving the playhead and refreshing panels and views is left to the
// caller.
void Director::selectPropRowFrame(int row, int selectedFrame)
{
    clearCanvasSelectionForProps();
    selectedPropRow = row;
    propSelectionKind = 2;
    propSelection[SelRow] = row;
    propSelection[SelContentKey] = -1;
    propSelection[SelFrame] = selectedFrame;
}

void Director::selectPropKeyframe(int row, int frame)
{
    // Row 4 is the effects row, so an emitter selection may survive there; other rows drop it.
    if (row != 4)
        setSelectedEmitter(-1);
    selectPropRowFrame(row, frame);
    movePlayheadForPropEdit(frame);
    syncKeyframeFromPlayhead();
    if (properties && row == 3)
        properties->showBackgroundOptions();
    updateProperties();
    updateViews(false);
}

bool Director::selectPropTweenSpan(int row, int frame, bool wind)
{
    int start = -1;
    int type = 0;
    // Nothing has been changed yet at this point, so a miss leaves the current selection intact.
    if (!propTweenSpanAt(row, frame, start, type, wind))
        return false;
    if (row != 4)
        setSelectedEmitter(-1);
    // The selection goes to the key that starts the span, since that key holds the tween type,
    // while the playhead goes to the frame asked for. For keys 10 and 20 and frame 15, key 10 is
    // selected and the playhead moves to 15.
    selectPropRowFrame(row, start);
    movePlayheadForPropEdit(frame);
    if (properties && row == 3)
        properties->showBackgroundOptions();
    else if (row == 4)
        showFxRowTabFor(start);
    updateProperties();
    updateViews(false);
    return true;
}

void Director::setPropKeyframeFrame(int frame)
{
    // Playhead and displayed frame are set together, and the hold is released, before the sync and
    // the refreshes run.
    playhead = frame;
    displayFrame = frame;
    holdDisplayFrame = false;
    syncKeyframeFromPlayhead();
    updateProperties();
    updateViews(false);
}
