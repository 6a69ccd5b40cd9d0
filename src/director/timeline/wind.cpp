// The scene wind: fixed in three members, or animated by wind keys tweened between them; its
// acceleration with gusts drives the bones that have dynamics.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "director/timeline/wind_accel.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kWindDegToRad = 0.017453292519943295;
constexpr std::uint32_t kWindGolden = 0x9E3779B9u;

// Each xor-shift and odd multiply is reversible, so different inputs keep different outputs. Zero
// hashes to zero.
std::uint32_t windHash(std::uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

// Dividing by the largest 32-bit value makes both ends reachable: the result runs from 0 to 1
// inclusive.
double windLatticeValue(std::uint32_t v)
{
    return windHash(v) / 4294967295.0;
}

// One-dimensional value noise: hashed values at the two whole numbers around p, blended by a
// smoothstep whose slope is zero at both ends, so cells join without a kink. For p = 2.25, u is
// 0.25 and s is 0.15625, so the value at 2 still dominates.
double windOctave(std::uint32_t seed, double p, std::uint32_t k)
{
    const double floored = std::floor(p);
    // Floor, not truncation, keeps u within 0 to 1 for negative p. Going through a signed integer
    // lets a negative cell wrap when made unsigned; converting a negative double straight to
    // unsigned is undefined.
    const auto i = static_cast<std::int32_t>(floored);
    const double u = p - floored;
    const double s = u * u * (3.0 - 2.0 * u);
    // Adding kWindGolden once more gives exactly the base of cell i + 1, modulo 2^32. Neighbouring
    // cells therefore agree on the value at their shared edge.
    const std::uint32_t base = static_cast<std::uint32_t>(i) * kWindGolden + seed + k;
    return (1.0 - s) * windLatticeValue(base) + s * windLatticeValue(base + kWindGolden);
}

} // namespace

// The weights add up to 1, so the sum stays within 0 to 1. The multipliers are not whole numbers,
// which keeps the three lattices from lining up at every integer x.
double windNoise(std::uint32_t seed, double x)
{
    return 0.57 * windOctave(seed, x, 0) + 0.28 * windOctave(seed, 2.03 * x, 1) +
           0.15 * windOctave(seed, 4.11 * x, 2);
}

// Depends on nothing but its arguments, so scrubbing to a frame gives the same gust as playing up
// to it. Angle 0 points along +x.
QPointF windAccelAtFrame(const WindKeyframe& wind, int frame, double fps)
{
    const double s = wind.strength;
    if (s <= 1e-8)
        return QPointF(0.0, 0.0);
    const double turbulence = std::clamp(wind.turbulence, 0.0, 10.0);
    const double g0 = s * 1800.0;
    // Steady wind skips the noise. Strength 2 at 90 degrees gives about (0, 3600).
    if (turbulence <= 1e-8) {
        const double a = wind.angle * kWindDegToRad;
        return QPointF(g0 * std::cos(a), g0 * std::sin(a));
    }
    const double e = turbulence / 10.0;
    // A rate below 2, zero and negative included, counts as one frame per second, which also rules
    // out a division by zero.
    const double time = frame / (fps < 2.0 ? 1.0 : fps);
    // Turbulence also speeds the gusts up: the factor on time rises from 0.55 near calm to 1.7 at
    // turbulence 10.
    const double f = (e * 1.15 + 0.55) * time;
    // The seeds lie more than 2 apart because windOctave adds the octave number to them; closer
    // seeds would make two channels share an octave's offset. The last two channels are remapped
    // to -1 to 1 so they push both ways.
    const double q1 = windNoise(3, f * 0.55);
    const double q2 = windNoise(11, f * 1.85);
    const double q3 = 2.0 * windNoise(19, f * 0.48) - 1.0;
    const double q4 = 2.0 * windNoise(29, f * 2.15) - 1.0;
    // With e near 0 the factor tends to 1, which meets the steady branch without a jump. At e = 1
    // it could reach 1 - 1.15 = -0.15, and the floor at zero stops such a lull from reversing the
    // wind.
    const double gust = std::max(0.0, (((q1 - 0.5) * 2.0 * 1.15 + q2 * q2 * 2.4) * e + 1.0) * g0);
    const double lateral = (0.72 * q3 + 0.55 * q4) * (g0 * e * 2.2);
    // The direction swings by at most 19 degrees per unit of turbulence. The along-wind gust and
    // the sideways push are then rotated together by this angle.
    const double phi = (wind.angle + (q4 * 7.0 + q3 * 12.0) * turbulence) * kWindDegToRad;
    return QPointF(gust * std::cos(phi) - lateral * std::sin(phi),
                   gust * std::sin(phi) + lateral * std::cos(phi));
}

// Before the first key its wind applies, and after the last key that one holds. In between, the
// key on the left decides by its tweenType whether to blend, 0 meaning hold.
WindKeyframe Director::resolvedWindAt(int frame) const
{
    const auto& keys = sceneKeys.windKeys;
    if (keys.empty()) {
        WindKeyframe fixed;
        fixed.angle = sceneWindAngle;
        fixed.strength = sceneWindStrength;
        fixed.turbulence = sceneWindTurbulence;
        fixed.tweenType = 1;
        return fixed;
    }
    // upper_bound skips a key lying on the frame itself, so that key becomes p and shows its own
    // values.
    auto after = keys.upper_bound(frame);
    if (after == keys.begin())
        return keys.begin()->second;
    const auto p = std::prev(after);
    // The copy keeps the left key's tweenType, so a key inserted from this result continues the
    // same kind of tween.
    WindKeyframe wind = p->second;
    if (wind.tweenType != 0 && after != keys.end()) {
        const double t = propKeyProgress(p->first, after->first, frame, wind.tweenType);
        const WindKeyframe& n = after->second;
        wind.angle = tweenDegreeAngle(wind.angle, n.angle, t);
        wind.strength = tweenValue(wind.strength, n.strength, t);
        wind.turbulence = tweenValue(wind.turbulence, n.turbulence, t);
    }
    return wind;
}

double Director::windAngleDeg() const
{
    return resolvedWindAt(playhead).angle;
}

double Director::windStrength() const
{
    return resolvedWindAt(playhead).strength;
}

double Director::windTurbulence() const
{
    return resolvedWindAt(playhead).turbulence;
}

QPointF Director::sceneWindAccelPxPerSec2(int frame, double fps) const
{
    return windAccelAtFrame(resolvedWindAt(frame), frame, fps);
}

// A key on the frame itself counts: with keys at 10 and 20, frame 20 gives 20, frame 19 gives 10
// and frame 9 gives -1. getNextWindFrame looks strictly later.
int Director::getPreviousWindFrame(int frame) const
{
    auto it = sceneKeys.windKeys.upper_bound(frame);
    return it == sceneKeys.windKeys.begin() ? -1 : std::prev(it)->first;
}

int Director::getNextWindFrame(int frame) const
{
    const auto it = sceneKeys.windKeys.upper_bound(frame);
    return it == sceneKeys.windKeys.end() ? -1 : it->first;
}

namespace {

SceneWindState sceneWindState(const Director& d)
{
    return SceneWindState{d.sceneWindAngle, d.sceneWindStrength, d.sceneWindTurbulence};
}

// The cached frames are dropped before the views update, so the redraw doesn't draw on frames
// rendered with the old wind.
void commitWindChange(Director& d)
{
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    d.updateViews(false);
    d.updateProperties();
}

} // namespace

void Director::selectWindKeyframe(int frame)
{
    if (!sceneKeys.hasWindAt(frame))
        return;
    setSelectedEmitter(-1);
    clearCanvasSelectionForProps();
    selectedPropRow = 4;
    // Everything is reset first and the wind's slots are filled afterwards; the other order would
    // wipe them. clearWindFrame later reads SelFrame to know which key to remove.
    propSelection.fill(-1);
    propSelectionText.clear();
    propSelectionKind = 6;
    propSelection[SelRow] = 4;
    propSelection[SelContentKey] = -1;
    propSelection[SelFrame] = frame;
    lastClicked = 0;
    movePlayheadForPropEdit(frame);
    syncKeyframeFromPlayhead();
    if (properties)
        properties->showWindFrameOnly();
    updateProperties();
    updateViews(false);
}

namespace {

// A drag of a wind control is held in the effect gesture slot under this scope, so that its
// further steps extend the step its first one recorded.
constexpr int kWindGestureScope = 3;

void writeWindKeyframe(Director& d, const std::function<void(WindKeyframe&)>& mutate,
                       bool dragging = false)
{
    const int c = std::max(d.playhead, 0);
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    // Snapshots a frame once, so it must run before that frame is first changed. frames and before
    // stay parallel, index by index.
    auto note = [&](int frame) {
        if (std::find(frames.begin(), frames.end(), frame) != frames.end())
            return;
        frames.push_back(frame);
        before.push_back(d.sceneKeys.snapshotAt(frame));
    };
    const SceneWindState fixedBefore = sceneWindState(d);
    note(c);
    // Animation that starts away from frame 0 keeps the old fixed wind up to the playhead.
    if (c > 0 && d.sceneKeys.windKeys.empty()) {
        // Noted before windAt(0) so that the snapshot shows frame 0 without the new key. With
        // fixed angle 30 and the playhead at 12, changing the angle to 90 leaves 30 at frame 0 and
        // 90 at frame 12.
        note(0);
        WindKeyframe& origin = d.sceneKeys.windAt(0);
        origin.angle = d.sceneWindAngle;
        origin.strength = d.sceneWindStrength;
        origin.turbulence = d.sceneWindTurbulence;
        origin.tweenType = 1;
    }
    // A new key starts from the wind already shown, so mutate changes just what it touches. The
    // right side is evaluated before operator[] inserts the key; otherwise the lookup would find
    // the empty new key.
    if (!d.sceneKeys.hasWindAt(c))
        d.sceneKeys.windKeys[c] = d.resolvedWindAt(c);
    WindKeyframe& key = d.sceneKeys.windAt(c);
    mutate(key);
    // The fixed members follow the last written key, since resolvedWindAt falls back on them once
    // no keys are left.
    d.sceneWindAngle = key.angle;
    d.sceneWindStrength = key.strength;
    d.sceneWindTurbulence = key.turbulence;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int frame : frames)
        after.push_back(d.sceneKeys.snapshotAt(frame));
    Undo& undo = Undo::instance();
    // Extending is tried only if the step left open matches, history serial included. Otherwise,
    // or if the extension is refused, a complete step with its before state is recorded.
    const FxValueEditStep step{undo.historySerial(), kWindGestureScope, -1, -1, -1};
    const bool extended =
        d.lastFxValueEdit == step && undo.extendLastSceneWind(frames, after, sceneWindState(d));
    if (!extended)
        undo.addChangedPropKeyframesUndo(frames, std::move(before), std::move(after), fixedBefore,
                                         sceneWindState(d));
    // The serial is read again here, because recording above may have moved it on.
    d.lastFxValueEdit = fxValueEditLeftOpen(step, dragging, undo.historySerial());
    commitWindChange(d);
    d.selectWindKeyframe(c);
}

// One wind value written at the playhead, unless the frame already shows it. A release that
// changes nothing still ends the drag it closes.
void editWindValue(Director& d, double value, double WindKeyframe::*field, bool dragging)
{
    // The comparison is relative, so zero matches nothing but zero. With fixed wind an unchanged
    // value returns here, while a changed one goes on to create keys and so starts animation.
    if (qFuzzyCompare(value, d.resolvedWindAt(d.playhead).*field)) {
        if (!dragging && d.lastFxValueEdit.scope == kWindGestureScope)
            d.lastFxValueEdit = {};
        return;
    }
    writeWindKeyframe(
        d, [value, field](WindKeyframe& key) { key.*field = value; }, dragging);
}

// fmod keeps the sign of its input, hence the correction: -30 becomes 330, 725 becomes 5 and 360
// becomes 0.
double wrappedWindAngle(double value)
{
    const double angle = std::fmod(value, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

} // namespace

void Director::setWindAngleDeg(double value)
{
    editWindValue(*this, wrappedWindAngle(value), &WindKeyframe::angle, false);
}

void Director::setWindStrength(double value)
{
    editWindValue(*this, std::clamp(value, 0.0, 10.0), &WindKeyframe::strength, false);
}

void Director::setWindTurbulence(double value)
{
    editWindValue(*this, std::clamp(value, 0.0, 10.0), &WindKeyframe::turbulence, false);
}

// A drag of a wind control is one undo step: its moves extend the step the first one recorded.
void Director::windAngleChanged(double value, bool dragging)
{
    editWindValue(*this, wrappedWindAngle(value), &WindKeyframe::angle, dragging);
}

void Director::windStrengthChanged(double value, bool dragging)
{
    editWindValue(*this, std::clamp(value, 0.0, 10.0), &WindKeyframe::strength, dragging);
}

void Director::windTurbulenceChanged(double value, bool dragging)
{
    editWindValue(*this, std::clamp(value, 0.0, 10.0), &WindKeyframe::turbulence, dragging);
}

// Turning animation on writes a key at the playhead, plus one at frame 0 if the playhead is later.
// Turning it off freezes the wind shown at the playhead into the fixed members and removes all
// wind keys as one undo step.
void Director::toggleWindAnimated()
{
    if (editingClip || characterWorkspaceActive)
        return;
    if (sceneKeys.windKeys.empty()) {
        writeWindKeyframe(*this, [](WindKeyframe&) {});
        return;
    }
    // Must be read while the keys exist; afterwards resolvedWindAt would return the old fixed
    // values.
    const WindKeyframe shown = resolvedWindAt(playhead);
    const SceneWindState fixedBefore = sceneWindState(*this);
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    // The frames are collected first because erasing inside this loop would invalidate the map
    // iterator it runs on.
    for (const auto& [frame, key] : sceneKeys.windKeys) {
        frames.push_back(frame);
        before.push_back(sceneKeys.snapshotAt(frame));
    }
    sceneWindAngle = shown.angle;
    sceneWindStrength = shown.strength;
    sceneWindTurbulence = shown.turbulence;
    for (int frame : frames)
        sceneKeys.eraseWindAt(frame);
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int frame : frames)
        after.push_back(sceneKeys.snapshotAt(frame));
    Undo::instance().addChangedPropKeyframesUndo(frames, std::move(before), std::move(after),
                                                 fixedBefore, sceneWindState(*this));
    selectedPropRow = -1;
    if (propSelectionKind >= 2 && propSelectionKind <= 7) {
        propSelectionKind = 0;
        propSelection.fill(-1);
        propSelectionText.clear();
    }
    emit propTweenStateUpdated(false, 0);
    commitWindChange(*this);
}

// Both frames are snapshotted before the copy, so a wind key already at the target is kept for
// undo. Equal frames must be turned away, since the erase would remove the key just copied.
void Director::moveWindKeyframe(int from, int to)
{
    if (from < 0 || to < 0 || from == to || !sceneKeys.hasWindAt(from))
        return;
    const PropKeyframeFrameSnapshot fromBefore = sceneKeys.snapshotAt(from);
    const PropKeyframeFrameSnapshot toBefore = sceneKeys.snapshotAt(to);
    sceneKeys.copyWindTo(from, to);
    sceneKeys.eraseWindAt(from);
    Undo::instance().addMoveSoundOrCameraUndo(fromBefore, toBefore, sceneKeys.snapshotAt(from),
                                              sceneKeys.snapshotAt(to), from, to);
    commitWindChange(*this);
}

// The key's presence is tested before its type is read, because at() throws for a missing frame.
void Director::setWindTweenType(int type)
{
    const int frame = propTweenEditAbsFrame();
    // The type the key already has is no step and no change.
    if (!sceneKeys.hasWindAt(frame) || sceneKeys.windKeys.at(frame).tweenType == type)
        return;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    sceneKeys.windAt(frame).tweenType = type;
    recordPropFrameUndo(frame, before);
    invalidateFinalFrameCache();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::toggleWindKey()
{
    if (editingClip || characterWorkspaceActive)
        return;
    if (sceneKeys.windKeys.empty()) {
        toggleWindAnimated();
        return;
    }
    const int c = std::max(playhead, 0);
    if (sceneKeys.hasWindAt(c)) {
        // clearWindFrame prefers the selected frame to the playhead, so without this selection it
        // could remove a key selected elsewhere.
        selectWindKeyframe(c);
        clearWindFrame();
        return;
    }
    // A key holding the wind the frame showed.
    writeWindKeyframe(*this, [](WindKeyframe&) {});
}

// A negative direction looks back, anything else forward; -1 from the lookup means no such key,
// and the playhead stays.
void Director::gotoWindKey(int direction)
{
    const int b = std::max(playhead, 0);
    const int k = direction < 0 ? getPreviousWindFrame(b) : getNextWindFrame(b);
    if (k < 0)
        return;
    setPlayheadAt(k, true, false);
    selectWindKeyframe(k);
}

// Removes the selected frame's key, or the playhead's if no frame is selected. Once the last key
// goes, the wind is fixed again at the values in the three members.
void Director::clearWindFrame()
{
    const int frame = propSelection[SelFrame] >= 0 ? propSelection[SelFrame] : playhead;
    if (!sceneKeys.hasWindAt(frame))
        return;
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    sceneKeys.eraseWindAt(frame);
    recordPropFrameUndo(frame, before);
    cleanupEmptyPropKeyframe(frame);
    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

// The frame is erased only when no key of any kind remains there, so other keys sharing it survive
// the removal of the wind key.
void Director::cleanupEmptyPropKeyframe(int frame)
{
    if (!sceneKeys.hasAnyKeyAt(frame))
        sceneKeys.eraseAllAt(frame);
}

void Director::showFxRowTabFor(int frame)
{
    if (properties && (sceneKeys.hasWindAt(frame) || sceneKeys.hasFxAt(frame)))
        properties->showFxFrameOnly();
}
