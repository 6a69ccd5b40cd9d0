// The scene's own properties at a frame: background, camera key, sound, scene effect stack and
// wind, resolved from the keys around the frame. Read on every canvas paint, so nothing here
// allocates beyond one copy of the earlier effect stack.
#include "director/core/director.h"

#include "color/linked_color_resolver.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/tween_mix.h"

#include <iterator>
#include <map>
#include <set>

namespace {

// Resolves the scene's properties at one frame from sparse maps keyed by frame number.
// getDisplayPropKeyframe starts from a default result, looks up the latest key at or before the
// frame for each property, and mixes background and effect entries toward the key after it.
// Effects take one of two routes: filter clips combined with the emitters the keys own, or a copy
// of the earlier key's stack, tweened entry by entry and then extended with emitters keyed
// elsewhere. Wind is written last on both ways out. The lookup gives the map's end when the frame
// precedes the first key, so callers must test for that before dereferencing.
template <typename Map> typename Map::const_iterator propKeyAtOrBefore(const Map& keys, int frame)
{
    auto it = keys.upper_bound(frame);
    // upper_bound finds the first key past the frame, so begin means no key is early enough. With
    // keys at 5 and 10, frame 10 gives key 10, frame 7 gives key 5 and frame 4 gives end.
    if (it == keys.begin())
        return keys.end();
    return std::prev(it);
}

// The emitters the keys hold, each id once in the order the keys first hold them, each taken
// from the key that owns it at the frame: the latest key at or before the frame that holds it,
// or, before its first key, the earliest one. Emitter edits are written to that same key, so
// what is shown is what an edit changes. Ids in `skip` are left out.
std::vector<SceneFx> propFxEmittersAt(const std::map<int, std::vector<SceneFx>>& keys, int frame,
                                      const std::set<int>& skip)
{
    std::vector<SceneFx> emitters;
    // Runs parallel to `emitters`: slot i holds the key frame that entry i was taken from.
    std::vector<int> ownerFrames;
    std::map<int, std::size_t> indexOfId;
    // The map runs in ascending frame order, which is what lets a later key replace an earlier
    // owner. For an emitter held by keys 10 and 20, frame 5 and frame 15 both take it from key 10,
    // and frame 25 takes it from key 20.
    for (const auto& [key, stack] : keys)
        for (const SceneFx& fx : stack) {
            if (!isSceneFxEmitterType(fx.type) || skip.count(fx.particleEmitterId))
                continue;
            const auto [found, fresh] = indexOfId.emplace(fx.particleEmitterId, emitters.size());
            // A first sighting is stored even when its key lies after the frame; this covers
            // frames before the emitter's first key.
            if (fresh) {
                emitters.push_back(fx);
                ownerFrames.push_back(key);
            } else if (key <= frame && ownerFrames[found->second] != key) {
                // The first entry of a key stands for it, as the edits find it.
                emitters[found->second] = fx;
                // Without this update, a second entry with the same id in this key would pass the
                // test above and replace the first.
                ownerFrames[found->second] = key;
            }
        }
    return emitters;
}

// The strength of an entry where a disabled entry counts as switched off.
double propFxStrength(const SceneFx& fx, double SceneFx::*field, double offValue)
{
    // Lets a fade start or end at a disabled entry: a disabled strength of 0.8 with an offValue of
    // 0 counts as 0, not 0.8.
    return fx.enabled ? fx.*field : offValue;
}

double propFxMix(double a, double b, double t)
{
    // Linear and unclamped: t = 0 gives a, t = 1 gives b, and a t outside that range goes past the
    // ends.
    return a + (b - a) * t;
}

// Wraps an angle in degrees into -180..180 with at most one turn, so the input must lie within
// -540..540. The difference of two hues that are already in range is at most 360 either way and
// fits.
double propHueIntoHalfTurn(double d)
{
    if (d > 180.0)
        return d - 360.0;
    if (d < -180.0)
        return d + 360.0;
    return d;
}

// `out` is both the earlier value and the result, so each field may be mixed only once per tween;
// a second pass would start from the mixed value.
void propFxMixFields(SceneFx& out, const SceneFx& b,
                     std::initializer_list<double SceneFx::*> fields, double t)
{
    for (double SceneFx::*field : fields)
        out.*field = propFxMix(out.*field, b.*field, t);
}

// Mixes `a` (a copy of the earlier key's entry, changed in place) toward `b` at t.
void propFxTweenEntry(SceneFx& a, const SceneFx& b, double t)
{
    // Keeps the earlier strength, enabled flag, line colour and hue readable while `a` is being
    // overwritten.
    const SceneFx earlier = a;
    auto strength = [&](double SceneFx::*field, double offValue) {
        // Going from an enabled 0.8 to a disabled entry with offValue 0, t = 0.25 gives 0.8 + (0 -
        // 0.8) * 0.25 = 0.6.
        a.*field = propFxMix(propFxStrength(earlier, field, offValue),
                             propFxStrength(b, field, offValue), t);
    };
    // Only a.type is examined, so `b` must be of the same type; the caller ensures this by pairing
    // entries by type. Fields not mentioned in a case keep the earlier key's value for the whole
    // span.
    switch (a.type) {
    case SceneFxGrain:
        strength(&SceneFx::grainStrength, 0.0);
        // The flag follows the mixed strength, not the earlier key's flag, so an effect disabled
        // at the earlier key can fade in during the span. The small threshold switches it off once
        // it has practically faded out.
        a.enabled = a.grainStrength > 0.001;
        break;
    case SceneFxNoise:
        propFxMixFields(a, b,
                        {&SceneFx::noiseSize, &SceneFx::noiseColor, &SceneFx::noiseEvolution,
                         &SceneFx::noiseEvolutionSpeed},
                        t);
        strength(&SceneFx::noiseStrength, 0.0);
        a.enabled = a.noiseStrength > 0.001;
        break;
    case SceneFxPixelate:
        // Size 1 is the neutral value here, so a switched-off entry counts as 1 and not 0. From a
        // disabled entry to size 9, t = 0.5 gives 1 + 8 * 0.5 = 5.
        strength(&SceneFx::pixelSize, 1.0);
        // A flag cannot be mixed, so the earlier key decides it until the next key. When set, it
        // keeps the entry enabled even at size 1.
        a.pixelateHardAlpha = earlier.enabled && earlier.pixelateHardAlpha;
        a.enabled = a.pixelSize > 1.001 || a.pixelateHardAlpha;
        break;
    case SceneFxOldTv: {
        propFxMixFields(a, b,
                        {&SceneFx::crtScanlines, &SceneFx::crtLineSpacing, &SceneFx::crtCurvature,
                         &SceneFx::crtRgbFringe, &SceneFx::crtPhase},
                        t);
        // The colour is mixed channel by channel in RGB and the result is fully opaque; the alpha
        // of the two keys is not used.
        QColor line;
        line.setRgbF(
            static_cast<float>(propFxMix(earlier.crtLineColor.redF(), b.crtLineColor.redF(), t)),
            static_cast<float>(
                propFxMix(earlier.crtLineColor.greenF(), b.crtLineColor.greenF(), t)),
            static_cast<float>(propFxMix(earlier.crtLineColor.blueF(), b.crtLineColor.blueF(), t)),
            1.0f);
        a.crtLineColor = line;
        strength(&SceneFx::crtStrength, 0.0);
        a.enabled = a.crtStrength > 0.001;
        break;
    }
    case SceneFxChromaticAberration:
        strength(&SceneFx::chromaAmount, 0.0);
        a.enabled = a.chromaAmount > 0.001;
        break;
    case SceneFxVhs:
        propFxMixFields(a, b,
                        {&SceneFx::vhsTracking, &SceneFx::vhsBand, &SceneFx::vhsStagger,
                         &SceneFx::vhsChroma, &SceneFx::vhsNoise, &SceneFx::vhsDropouts,
                         &SceneFx::vhsFade, &SceneFx::vhsSpeed},
                        t);
        strength(&SceneFx::vhsStrength, 0.0);
        a.enabled = a.vhsStrength > 0.001;
        break;
    case SceneFxColorAdjust: {
        propFxMixFields(a, b,
                        {&SceneFx::colorExposure, &SceneFx::colorBrightness,
                         &SceneFx::colorContrast, &SceneFx::colorGamma, &SceneFx::colorShadows,
                         &SceneFx::colorHighlights, &SceneFx::colorTemperature, &SceneFx::colorTint,
                         &SceneFx::colorSaturation, &SceneFx::colorVibrance, &SceneFx::colorFade,
                         &SceneFx::colorSplit},
                        t);
        // Takes the short way round the colour circle. From 170 to -170 the raw difference is
        // -340, which wraps to 20; at t = 0.75 the hue is 170 + 15 = 185, which wraps to -175.
        const double d = propHueIntoHalfTurn(b.colorHue - earlier.colorHue);
        a.colorHue = propHueIntoHalfTurn(earlier.colorHue + d * t);
        strength(&SceneFx::colorStrength, 0.0);
        a.enabled = a.colorStrength > 0.001;
        break;
    }
    default: // Invert and the emitters never mix
        break;
    }
}

// Index of the k-th entry of `type` in the stack, or -1.
int propFxNthOfType(const std::vector<SceneFx>& stack, int type, int k)
{
    // k is decremented only on entries of the wanted type, because && stops at a type mismatch. In
    // a stack of Grain, Vhs, Grain, asking for Grain with k = 1 gives index 2.
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i].type == type && k-- == 0)
            return static_cast<int>(i);
    return -1;
}

// Overwrites inRange on emitters alone; filters keep theirs. It is run on the resolved copy, so
// the stored keys do not pick up a value that holds for one frame only.
void propFxMarkEmitterActivity(std::vector<SceneFx>& stack, int frame)
{
    for (SceneFx& fx : stack)
        if (isSceneFxEmitterType(fx.type))
            fx.inRange = storedSceneFxInRange(fx, frame);
}

} // namespace

// The step amount comes from the active layer's frame entry at exactly this frame, not from the
// property key. It is 1 when no valid layer is active or the layer has no entry there.
int Director::propKeyStepAmountAt(int frame) const
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return 1;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto it = frames.find(frame);
    return it == frames.end() ? 1 : it->second.tweenStepAmount;
}

// Expects next > earlier. For keys 10 and 20 at frame 14 it passes a length of 10 and an elapsed
// count of 4, with the step amount looked up at frame 10.
double Director::propKeyProgress(int earlier, int next, int frame, int tweenType) const
{
    return getTweenStepPercentage(next - earlier, frame - earlier, tweenType,
                                  propKeyStepAmountAt(earlier));
}

GradientData Director::defaultSceneBackgroundGradient() const
{
    return SceneDefaults::defaultBackgroundGradient(settings());
}

DisplayPropKeyframe Director::getDisplayPropKeyframe(int frame) const
{
    DisplayPropKeyframe shown;
    // The wind values are filled in whether or not windSet ends up true, so readers must not take
    // a false windSet to mean there are no values.
    const auto applyWind = [&] {
        const WindKeyframe wind = resolvedWindAt(frame);
        shown.windAngle = wind.angle;
        shown.windStrength = wind.strength;
        shown.windTurbulence = wind.turbulence;
        shown.windSet = sceneKeys.hasWindAt(frame);
    };
    if (sceneKeys.empty()) {
        shown.backgroundPaint = defaultSceneBackgroundGradient();
        applyWind();
        return shown;
    }

    // Background.
    const auto background = propKeyAtOrBefore(sceneKeys.backgroundKeys, frame);
    if (background != sceneKeys.backgroundKeys.end()) {
        const BackgroundKeyframe& key = background->second;
        // Both ends have their colour links resolved before mixing, so the mix works on the paints
        // as they stand now and not on the stored ones.
        const GradientData earlierPaint =
            LinkedColorResolver::resolveGradient(key.paintLink, key.paint);
        const auto next = std::next(background);
        // Tween type 0 holds the key's paint unchanged up to the next key, and the last key holds
        // in the same way.
        if (key.tweenType != 0 && next != sceneKeys.backgroundKeys.end()) {
            const double t = propKeyProgress(background->first, next->first, frame, key.tweenType);
            const GradientData laterPaint =
                LinkedColorResolver::resolveGradient(next->second.paintLink, next->second.paint);
            shown.backgroundPaint = mixBackgroundPaints(earlierPaint, laterPaint, t);
            // The primary colour is mixed on its own and replaces whatever the paint mix left
            // there.
            shown.backgroundPaint.setPrimaryColor(
                mixBackgroundColors(earlierPaint.primaryColor(), laterPaint.primaryColor(), t));
        } else {
            shown.backgroundPaint = earlierPaint;
        }
        // The id and flag do not blend; the earlier key's values apply until the next key is
        // reached.
        shown.backgroundId = key.backgroundId;
        shown.backgroundFlag = key.backgroundFlag;
    }

    // Camera: the key's own values; the tweened camera is asked of the camera getters.
    const auto camera = propKeyAtOrBefore(sceneKeys.cameraKeys, frame);
    // This holds from the first camera key onward, not just on key frames, so cameraSet does not
    // mean that a key sits on this frame.
    if (camera != sceneKeys.cameraKeys.end()) {
        shown.cameraSet = true;
        shown.cameraOffsetX = camera->second.offsetX;
        shown.cameraOffsetY = camera->second.offsetY;
        shown.cameraScale = camera->second.scale;
        shown.cameraRotation = camera->second.rotation;
        shown.cameraTweenType = camera->second.tweenType;
    }

    // Sound.
    const std::vector<int> sounding = soundClipsCoveringAbs(frame);
    // Where several clips cover the frame, only the first in the list is reported. With none, or
    // when the id finds no clip, the sound fields keep their defaults.
    if (!sounding.empty())
        if (const SoundClip* clip = soundClipById(sounding.front())) {
            shown.soundFile = clip->keyframe.path;
            shown.soundVolume = clip->keyframe.volume;
        }

    // Scene effects.
    if (hasSceneFilterClips(sceneKeys.sceneFxClips)) {
        // In this branch the key stacks supply emitters only; filters stored in them are not
        // shown. The empty skip set lets in the emitters of all keys.
        const std::vector<SceneFx> emitters = propFxEmittersAt(sceneKeys.fxKeys, frame, {});
        shown.sceneFx = sceneFxStackFromFilterClips(sceneKeys.sceneFxClips, emitters, frame);
        shown.frameFxSet = !shown.sceneFx.empty();
    } else {
        const auto fx = propKeyAtOrBefore(sceneKeys.fxKeys, frame);
        if (fx != sceneKeys.fxKeys.end()) {
            shown.sceneFx = fx->second;
            // Set even when the key's stack is empty, unlike the clip branch, which requires a
            // non-empty result.
            shown.frameFxSet = true;
            const auto next = std::next(fx);
            if (next != sceneKeys.fxKeys.end()) {
                const std::vector<SceneFx>& later = next->second;
                std::array<int, kSceneFxTypeCount> occurrence{};
                for (SceneFx& entry : shown.sceneFx) {
                    // The type indexes `occurrence`, so a value outside the table has to be passed
                    // over first.
                    if (entry.type < 0 || entry.type >= kSceneFxTypeCount)
                        continue;
                    // Entries pair up by type and by count within that type, so a different order
                    // in the later key does no harm. With Grain, Vhs, Grain against Vhs, Grain,
                    // the first Grain mixes with the later index 1 and the second finds no
                    // partner.
                    const int k = occurrence[static_cast<std::size_t>(entry.type)]++;
                    if (entry.type == SceneFxInvert || isSceneFxEmitterType(entry.type))
                        continue;
                    const int partner = propFxNthOfType(later, entry.type, k);
                    // With no partner in the later key, the entry keeps its values until that key
                    // is reached.
                    if (partner < 0)
                        continue;
                    // Each entry uses its own tween type, so entries in one span can be at
                    // different progress on the same frame.
                    const double t =
                        propKeyProgress(fx->first, next->first, frame, entry.tweenType);
                    propFxTweenEntry(entry, later[static_cast<std::size_t>(partner)], t);
                }
            }
        }
        // An emitter keyed anywhere on the timeline is present at every frame.
        int lastEmitter = -1;
        std::set<int> present;
        for (std::size_t i = 0; i < shown.sceneFx.size(); ++i)
            if (isSceneFxEmitterType(shown.sceneFx[i].type)) {
                lastEmitter = static_cast<int>(i);
                present.insert(shown.sceneFx[i].particleEmitterId);
            }
        // `present` keeps an emitter that is already in the copied stack from being added a second
        // time.
        const std::vector<SceneFx> others = propFxEmittersAt(sceneKeys.fxKeys, frame, present);
        if (!others.empty()) {
            // New emitters go right behind the last one in the stack, or to the front when there
            // is none, since -1 + 1 is 0. For an emitter followed by Grain they land at index 1,
            // before the Grain.
            shown.sceneFx.insert(shown.sceneFx.begin() + (lastEmitter + 1), others.begin(),
                                 others.end());
            shown.frameFxSet = true;
        }
        // Has to follow the insertion so that the added emitters are marked as well.
        propFxMarkEmitterActivity(shown.sceneFx, frame);
        overlaySceneFxClipProperties(shown.sceneFx, sceneKeys.sceneFxClips, frame);
    }

    applyWind();
    return shown;
}
