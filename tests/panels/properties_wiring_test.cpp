/*
 * Checks that signals emitted by the properties panel arrive at the setters of the director, and
 * that selection signals of the director arrive at the panel. A table pairs receiver names with a
 * signal to emit; for each row the test selects what that setter edits, emits, and then looks for
 * exactly one new undo step and the changed value in the model. Rows without such a trace are
 * proved by cutting their connection. The rows run in order on one scene and one shared director,
 * so a row sees what earlier rows left behind.
 */
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <functional>
#include <map>
#include <memory>

namespace {

// What shows that a row's receiver was reached: an undo record of the setter's change, the
// receiver's own note on the "vk.props" category (receivers built later), or for the one lambda
// whose receiver has no trace yet, a connection that exists.
enum class WiringCheck { Recorded, Traced, Connected };

// One line of the table. The receiver name does three jobs: it picks the selection in
// selectForWiring, it is the key looked up in wiredChangeShows, and it labels a failure, so its
// spelling must agree in all three places. The function pointers take lambdas without captures
// only, which is why rows that prepare the scene fetch the director through Director::instance()
// instead of using the fixture's reference.
struct WiringRow
{
    const char* receiver;
    WiringCheck check;
    void (*emitSignal)(Properties&);
    // For rows checked by their connection alone: drops it, answering whether there was one.
    bool (*disconnectSignal)(Properties&) = nullptr;
};

// Qt's message handler is a plain function with no user data, so the list it appends to has to be
// reachable from a global. It points at the running fixture's own list and is null outside a test.
QStringList* g_wiringNotes = nullptr;

// While installed, this replaces the previous handler entirely: messages of other categories are
// dropped, not passed on.
void collectWiringNote(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // The category is wrapped in a QByteArray so that the text is compared; two plain char
    // pointers would compare addresses.
    if (g_wiringNotes && QByteArray(context.category) == "vk.props")
        g_wiringNotes->append(message);
}

// Figure 1 (segments 1 and 2, segment 1 holding one drawing stroke, polyfill 7) and a text
// figure 2, on keyframe 0 of one layer.
void wiringScene(Director& d)
{
    // Replaces whatever layers an earlier test left in the shared director. Only the layers and
    // the active layer are renewed here; sounds, scene keys and groups carry over.
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Figure figure;
    figure.id = 1;
    // Ids 1 to 3 land at positions 0 to 2, so segments[0] below is the segment with id 1. Segment
    // 3 must exist because the setSegmentClipTarget row names it as the target.
    for (int id = 1; id <= 3; ++id) {
        Segment s;
        s.id = id;
        figure.segments.push_back(s);
    }
    // The one stroke of segment 1; selectForWiring makes it active by index 0 and wiredStroke
    // reads it back from the same place.
    DrawingStroke stroke;
    stroke.id = QStringLiteral("ink");
    figure.segments[0].drawingStrokes.push_back(stroke);
    Polyfill fill;
    // The same id is put in selectedPolyfill by selectForWiring. Without a match the polyfill and
    // gradient rows would have no polyfill to edit.
    fill.id = 7;
    figure.polyfills.push_back(fill);
    // A second figure made of text, since the text setters leave other figures alone. It has no
    // segments or polyfills of its own here.
    Figure text;
    text.id = 2;
    text.setText(QStringLiteral("Hi"));
    Frame frame;
    frame.figures.push_back(figure);
    frame.figures.push_back(text);
    d.layers[0].frames[0] = frame;
}

// Puts the selection back to a known state before a row emits, because an earlier setter may have
// moved it. The scene itself isn't rebuilt, so values set by earlier rows stay. An unknown or
// empty name gives the default: figure 1, segment 1, polyfill 7, keyframe 0.
void selectForWiring(Director& d, const char* receiver)
{
    d.selectedFrames = {0};
    const QByteArray name(receiver);
    // The text setters edit text figures only; the background paint is edited with no figure.
    const bool onText = name == "setTextGradient" || name == "textChanged" ||
                        name == "fontChanged" || name == "fontStyleChanged";
    // Figure 2 for the four text receivers and figure 1 otherwise. For example, fontChanged
    // selects 2 and wiredChangeShows then reads the font from figure 2, while strokeTextChanged
    // selects 1 and is read from figure 1.
    d.selectedFigures = {onText ? 2 : 1};
    if (name == "backgroundGradientChanged")
        d.selectedFigures.clear();
    // The list of segments is emptied so that only the single selection below counts. The ids and
    // the index that follow have to agree with what wiringScene builds.
    d.selectedSegments.clear();
    d.selectedSegment = 1;
    d.selectedPolyfill = 7;
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 0;
    d.currentFrame = 0;
    d.playhead = 0;
    // The sound setters edit the clip at the playhead: one of a second's sound.
    if ((name.startsWith("setSound") && name != "setSound") || name == "setVolume") {
        // The setSound row stands earlier in the table and normally leaves a clip at frame 0,
        // which is then reused. The clip is made only when none is found, so the volume, pitch,
        // speed and other sound rows don't depend on that earlier row having worked.
        if (!d.soundClips.findFirstAt(0)) {
            SoundKeyframe k;
            k.path = QStringLiteral("/wired/second.wav");
            // The track is registered under the same path that the clip carries, so the clip
            // refers to a sound already loaded although this function writes no file there. 44100
            // samples at 44100 a second give the one second.
            d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
            d.soundClips.insert(0, k);
        }
    }
}

// Looks a segment of figure 1 up by id, not by position: id 1 is at position 0. Figure 1 must
// still be on keyframe 0, as the pointer is used without a test. An id that isn't found as a valid
// position makes at() throw instead of reading past the end. The reference holds only until the
// frame or its vectors change, so fetch it after the signal, not before.
const Segment& wiredSegment(const Director& d, int id)
{
    const Figure* f = d.layers[0].frames.at(0).findFigure(1);
    return f->segments.at(static_cast<std::size_t>(f->getSegmentPosition(id)));
}
// The stroke that activeInkSegmentId 1 and activeDrawingStrokeIndex 0 point to, so it is the one
// the drawing stroke setters are expected to change.
const DrawingStroke& wiredStroke(const Director& d)
{
    return wiredSegment(d, 1).drawingStrokes.at(0);
}
// Figure 1 has a single polyfill, id 7, so position 0 is the selected one.
const Polyfill& wiredFill(const Director& d)
{
    return d.layers[0].frames.at(0).findFigure(1)->polyfills.at(0);
}

// What each setter built here leaves behind when its row emits the values of the table.
FigureFx wiringFigureBlur(double radius)
{
    // Only the type and radius differ from a default effect. The edit rows start from radius 4.0
    // and send 9.0, so a check for 9.0 can't be met by the starting value.
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurRadius = radius;
    return fx;
}

SceneFx wiringSceneFx(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

// The place of the first entry of that type in the scene stack shown at the playhead; -1 none.
int wiringSceneEntryOf(const Director& d, int type)
{
    // Takes its own copy of the stack, so the loop doesn't depend on how long the returned
    // keyframe lives. Callers get a position in this displayed stack, which is also how the edit
    // and remove signals name an entry.
    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(d.playhead).sceneFx;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].type == type)
            return static_cast<int>(i);
    return -1;
}

// A short WAV file in the test's folder, as the audio library hands one over.
QString wiringWavFile()
{
    // The file name matters: the setSound check expects the clip's label to be exactly wired.wav,
    // without the folder.
    const QString path = vktest::testTempDir() + QStringLiteral("/wired.wav");
    // 441 samples at 44100 a second make a hundredth of a second, enough for a file that can be
    // loaded. The unique_ptr frees the track on return; the caller gets only the path.
    std::unique_ptr<TSoundTrack> track(TSoundTrack::create(44100, 16, 1, 441, true, 1));
    TSoundTrackWriter::save(path, track.get());
    return path;
}

// Reads the clip the director names as the one being edited, which needn't be found by playhead as
// in the setSound check. With no such clip, a default keyframe is returned; it is static so that
// the reference stays valid after the call.
const SoundKeyframe& editedSound(const Director& d)
{
    static const SoundKeyframe none;
    const SoundClip* clip = d.soundClipById(d.soundEditClipId());
    return clip ? clip->keyframe : none;
}

// Answers whether the model now holds what the receiver's row sent. It must run after the
// emission, since it takes its reference to segment 1 on entry. A receiver without an entry gives
// false, so a new recorded row fails until its check is added here.
bool wiredChangeShows(const Director& d, const QByteArray& receiver)
{
    const Segment& s = wiredSegment(d, 1);
    const QColor red(Qt::red);
    // Figures are fetched when a check calls for them, so each check reads the frame as it stands
    // at that moment.
    const auto figure1 = [&d]() -> const Figure& {
        return *d.layers[0].frames.at(0).findFigure(1);
    };
    const auto figure2 = [&d]() -> const Figure& {
        return *d.layers[0].frames.at(0).findFigure(2);
    };
    // Checks are stored as functions and only the matching one is run. Evaluating them all up
    // front would fail, since some use at(0) on effect stacks that are still empty for other rows.
    // They capture locals by reference, so the map can't outlive this call. The expected value
    // isn't always the one sent: a clip mask mode of 3 is expected as 0, a gradient direction of 3
    // as an angle of 180, and an outline width of 0.5 as 0. Smart also has to clear the static
    // flag that the setSegmentStatic row turned on earlier.
    const std::map<QByteArray, std::function<bool()>> shows = {
        {"setColor", [&] { return s.getColor() == red; }},
        {"setVolume", [&] { return editedSound(d).volume == 3; }},
        {"setSoundPitch", [&] { return editedSound(d).pitchSemitones == 3; }},
        {"setSoundSpeed", [&] { return editedSound(d).speedPercent == 50; }},
        {"setSoundTone", [&] { return editedSound(d).toneDb == 3; }},
        {"setSoundDelay",
         [&] {
             const SoundKeyframe& k = editedSound(d);
             return k.delayMs == 3 && k.delayFeedbackPercent == 3 && k.delayMixPercent == 3;
         }},
        {"setSoundReverb",
         [&] {
             // The row sends 3 for all three values. Mix and decay are expected as sent, but the
             // size at 50, just as a sound speed sent as 3 is expected at 50.
             const SoundKeyframe& k = editedSound(d);
             return k.reverbMixPercent == 3 && k.reverbDecayPercent == 3 &&
                    k.reverbSizePercent == 50;
         }},
        {"setSoundPan", [&] { return editedSound(d).panStart == 3 && editedSound(d).panEnd == 3; }},
        {"setSoundFades",
         [&] {
             const SoundKeyframe& k = editedSound(d);
             return k.fadeInMs == 3 && k.fadeOutMs == 3 && k.fadeInRampMs == 3 &&
                    k.fadeOutRampMs == 3;
         }},
        {"setSound",
         [&] {
             // Looks for the clip at the playhead because this setter may have just created it.
             // The label alone isn't enough: the sound must also be loaded under the clip's path.
             const SoundClip* clip = d.soundClips.findFirstAt(d.playhead);
             return clip && clip->keyframe.label == QStringLiteral("wired.wav") &&
                    d.checkSoundIsLoaded(clip->keyframe.path);
         }},
        {"setTextGradient",
         [&] { return d.layers[0].frames.at(0).findFigure(2)->getColor() == red; }},
        {"setFillColor", [&] { return s.getFillColor() == red; }},
        {"setFigureFillGradient",
         [&] {
             // Reads the gradient inside the figure's fill paint, which is separate from the
             // segment fill colour checked for setFillColor.
             return d.layers[0]
                        .frames.at(0)
                        .findFigure(1)
                        ->fillPaintData()
                        .gradient.primaryColor() == red;
         }},
        {"setFigureFillPaint", [&] { return true; }},
        {"figureFxStackSet", [&] { return figureFxStackAtPlayhead(d, 1).size() == 1; }},
        {"applyFigureFxPropertyEdit",
         [&] { return figureFxStackAtPlayhead(d, 1).at(0).blurRadius == 9.0; }},
        {"sceneFxStackSet", [&] { return hasSceneFilterClips(d.sceneKeys.sceneFxClips); }},
        {"applySceneFxPropertyEdit",
         [&] {
             // The index is looked up afresh, as the edit may have rebuilt the stack. The test for
             // a negative index comes first; cast to size_t, -1 would become a huge position.
             const int index = wiringSceneEntryOf(d, SceneFxGrain);
             return index >= 0 && d.getDisplayPropKeyframe(d.playhead)
                                          .sceneFx[static_cast<std::size_t>(index)]
                                          .grainStrength == 0.9;
         }},
        {"applyNonTweenSceneFxEdit", [&] { return wiringSceneEntryOf(d, SceneFxInvert) >= 0; }},
        {"addSceneFxEntry", [&] { return wiringSceneEntryOf(d, SceneFxNoise) >= 0; }},
        {"removeSceneFxEntry", [&] { return wiringSceneEntryOf(d, SceneFxNoise) < 0; }},
        {"layerFxStackSet",
         [&] {
             // The row sends an empty effect list with tween type 3 and opacity 0.5, so the key at
             // frame 0 has to exist even though it carries no effects. count comes before at,
             // which would throw on a missing key.
             const auto& keys = d.layers[0].layerFxKeyframes;
             return keys.count(0) > 0 && keys.at(0).stackTweenType == 3 &&
                    keys.at(0).stackOpacity == 0.5;
         }},
        {"applyLayerFxPropertyEdit",
         [&] { return d.getResolvedLayerFxStack(d.playhead, 0).at(0).blurRadius == 9.0; }},
        {"layerFxOpacitySet",
         [&] {
             const auto& keys = d.layers[0].layerFxKeyframes;
             return keys.count(0) > 0 && keys.at(0).stackOpacity == 0.5;
         }},
        {"physicsEnabledChanged", [&] { return figure1().physicsEnabled; }},
        {"physicsRagdollAmountChanged", [&] { return figure1().physicsRagdollAmount == 0.5; }},
        {"physicsBodyTypeChanged", [&] { return figure1().physicsBodyType == 3; }},
        {"physicsDensityChanged", [&] { return figure1().physicsDensity == 0.5; }},
        {"physicsColliderPaddingChanged", [&] { return figure1().physicsColliderPadding == 0.5; }},
        {"physicsFrictionChanged", [&] { return figure1().physicsFriction == 0.5; }},
        {"physicsRestitutionChanged", [&] { return figure1().physicsRestitution == 0.5; }},
        {"physicsLinearDampingChanged", [&] { return figure1().physicsLinearDamping == 0.5; }},
        {"physicsAngularDampingChanged", [&] { return figure1().physicsAngularDamping == 0.5; }},
        {"physicsGravityScaleChanged", [&] { return figure1().physicsGravityScale == 0.5; }},
        {"physicsLockRotationChanged", [&] { return figure1().physicsLockedRotation; }},
        {"physicsPinnedChanged", [&] { return figure1().physicsPinned; }},
        {"physicsAllowSleepChanged", [&] { return figure1().physicsAllowSleep; }},
        {"physicsMotorSpeedChanged", [&] { return figure1().physicsMotorSpeed == 0.5; }},
        {"physicsMotorTorqueChanged", [&] { return figure1().physicsMotorTorque == 0.5; }},
        {"physicsLinearVelocityXChanged",
         [&] { return figure1().physicsLinearVelocity.x() == 0.5; }},
        {"physicsLinearVelocityYChanged",
         [&] { return figure1().physicsLinearVelocity.y() == 0.5; }},
        {"physicsAngularVelocityChanged", [&] { return figure1().physicsAngularVelocity == 0.5; }},
        {"windAngleChanged", [&] { return d.windAngleDeg() == 0.5; }},
        {"windStrengthChanged", [&] { return d.windStrength() == 0.5; }},
        {"windTurbulenceChanged", [&] { return d.windTurbulence() == 0.5; }},
        {"textChanged", [&] { return figure2().text == QStringLiteral("x"); }},
        {"fontChanged", [&] { return figure2().font == QStringLiteral("x"); }},
        {"fontStyleChanged", [&] { return figure2().fontStyle == 3; }},
        {"strokeTextChanged", [&] { return figure1().strokeText; }},
        {"strokeWidthChanged", [&] { return figure1().textStrokeWidth == 3; }},
        {"strokeColorChanged", [&] { return figure1().textStrokeGradient.primaryColor() == red; }},
        {"strokeGradientChanged",
         [&] { return figure1().textStrokeGradient.primaryColor() == red; }},
        {"backgroundGradientChanged",
         [&] { return d.sceneKeys.snapshotAt(0).background->paint.primaryColor() == red; }},
        {"useGradientChanged",
         [&] { return figure1().polyfills.at(0).getGradient().hasGradient(); }},
        {"gradientColorChanged",
         [&] { return figure1().polyfills.at(0).getGradientColor() == red; }},
        {"gradientDirectionChanged",
         [&] { return figure1().polyfills.at(0).getGradient().angle == 180.0; }},
        {"setSegmentTaperMiddle", [&] { return s.taperMiddle == 0.5; }},
        {"setSegmentTaperStart", [&] { return s.taperStart == 0.5; }},
        {"setSegmentTaperEnd", [&] { return s.taperEnd == 0.5; }},
        {"setSegmentStatic", [&] { return s.isStatic; }},
        {"setSegmentClipToParent", [&] { return s.clipToParent; }},
        {"setSegmentClipTarget", [&] { return s.clipTargetId == 3; }},
        {"setSegmentClipsChildren", [&] { return s.clipsChildren; }},
        {"setSegmentClipMaskOnly", [&] { return s.clipMaskOnly; }},
        {"setSegmentClipMaskMode", [&] { return s.clipMaskMode == 0; }},
        {"setSegmentDrawOver", [&] { return s.drawOver; }},
        {"setSegmentIgnoreFillOnly", [&] { return s.ignoreFillOnly; }},
        {"setSegmentAnchor", [&] { return s.anchor; }},
        {"setClipIndexFromSlider", [&] { return s.segGroupFrame == 3; }},
        {"setLookOffsetAtPlayhead", [&] { return s.lookOffset == QPointF(0.5, 0.5); }},
        {"setSegmentFixedAngle", [&] { return s.fixedAngle; }},
        {"setSegmentSmart", [&] { return s.smart && !s.isStatic; }},
        {"setSegmentStretch", [&] { return s.stretch; }},
        {"setSegmentDontRotateChildren", [&] { return s.dontRotateChildren; }},
        {"setSegmentBendy", [&] { return s.bendy; }},
        {"setSegmentRubber", [&] { return s.rubber; }},
        {"setSegmentRubberBend", [&] { return s.rubberBend == 0.5; }},
        {"setSegmentDynamics", [&] { return s.dynamics; }},
        {"setSegmentDynamicsWeight", [&] { return s.dynamicsWeight == 0.5; }},
        {"setSegmentDynamicsTension", [&] { return s.dynamicsTension == 0.5; }},
        {"setSegmentDynamicsDamping", [&] { return s.dynamicsDamping == 0.5; }},
        {"setFlippedHImage", [&] { return s.flippedH; }},
        {"setFlippedVImage", [&] { return s.flippedV; }},
        {"setCapStyle", [&] { return s.capStyle == 3; }},
        {"setScale", [&] { return d.layers[0].frames.at(0).findFigure(1)->scale == 0.5; }},
        {"changeThickness", [&] { return s.thickness == 0.5; }},
        {"changeOpacity",
         [&] { return d.layers[0].frames.at(0).findFigure(1)->getColor().alpha() == 3; }},
        {"changeImageHandles", [&] { return s.imageStartPoint == QPointF(1, 2); }},
        {"setDrawingStrokeColor", [&] { return wiredStroke(d).color == red; }},
        {"setDrawingStrokeThickness", [&] { return wiredStroke(d).thickness == 0.5; }},
        {"setDrawingStrokeBrushSettings", [&] { return wiredStroke(d).hasBrush; }},
        {"setDrawingStrokeFilled", [&] { return wiredStroke(d).filled; }},
        {"setDrawingStrokeClosed", [&] { return wiredStroke(d).closed; }},
        {"setDrawingStrokeJoinStyle", [&] { return wiredStroke(d).joinStyle == 3; }},
        {"setFigureBrushSettings", [&] { return figure1().figureBrush.index == 5; }},
        {"toggleFill", [&] { return s.filled; }},
        {"toggleUseSegmentColor", [&] { return s.useSegmentColor; }},
        {"setSegmentGradient", [&] { return s.getColor() == red && s.useSegmentColor; }},
        {"wobbleChanged", [&] { return figure1().wobble; }},
        {"wobbleAmplitudeChanged", [&] { return figure1().wobbleAmplitude == 0.5; }},
        {"wobbleBoilChanged", [&] { return !figure1().wobbleBoil; }},
        {"wobbleBoilHoldFramesChanged", [&] { return figure1().wobbleBoilHoldFrames == 3; }},
        {"setDrawingStrokeFillGradient",
         [&] { return wiredStroke(d).fillGradient.primaryColor() == red; }},
        {"setDrawingStrokeFillPaint", [&] { return wiredStroke(d).hasFillPaintMode; }},
        {"polyfillStrokeChanged", [&] { return wiredFill(d).strokePath; }},
        {"polyfillStrokeWidthChanged", [&] { return wiredFill(d).strokeWidth == 0; }},
        {"polyfillOrderChanged", [&] { return wiredFill(d).drawOrder == 3; }},
        {"polyfillColorChanged", [&] { return wiredFill(d).getColor() == red; }},
        {"polyfillGradientChanged",
         [&] { return wiredFill(d).getGradient().primaryColor() == red; }},
        {"polyfillStrokeColorChanged", [&] { return wiredFill(d).strokeColor == red; }},
        {"polyfillStrokeGradientChanged",
         [&] { return wiredFill(d).strokeGradient.primaryColor() == red; }},
        {"applyParticleEmitterEdit",
         [&] {
             // Demands exactly one entry in the key at the playhead. An effect left in that key by
             // an earlier row could break this, so mind the order when moving rows that write to
             // fxKeys.
             const auto key = d.sceneKeys.fxKeys.find(d.playhead);
             return key != d.sceneKeys.fxKeys.end() && key->second.size() == 1 &&
                    key->second[0].type == SceneFxParticles;
         }},
    };
    // Looked up with find, not operator[], which would add an empty function for an unknown name;
    // calling that would throw. The second half of the return runs only when an entry was found.
    auto it = shows.find(receiver);
    return it != shows.end() && it->second();
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh panel, fresh
// connections and an empty note list. The director is the shared instance and isn't fresh: apart
// from the layers, what a test changes there reaches the next one unless the test puts it back.
class PropertiesWiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Debug output of the category has to be on before the panel is built and attached, or its
        // notes would never reach the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("vk.props.debug=true"));
        // Set before the handler is installed, so that the first message already has a list to go
        // to.
        g_wiringNotes = &notes;
        previousHandler = qInstallMessageHandler(collectWiringNote);
        // The scene is in place before the panel is attached, so anything the panel or director
        // reads while being joined finds valid layers.
        wiringScene(d);
        panel = std::make_unique<Properties>();
        d.setProperties(panel.get());
    }
    void TearDown() override
    {
        // The director lets go of the panel first and the panel is destroyed after; the other way
        // round the director would hold a pointer to a dead object. A test may already have done
        // both, so setProperties(nullptr) has to allow a second call, and resetting an empty
        // unique_ptr does nothing.
        d.setProperties(nullptr);
        panel.reset();
        // The old handler is back before the list pointer is cleared and the fixture's list goes
        // away, so no later message can be appended to a destroyed list.
        qInstallMessageHandler(previousHandler);
        g_wiringNotes = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
    QStringList notes;
    // Kept from qInstallMessageHandler, which returns the handler it replaces.
    QtMessageHandler previousHandler = nullptr;
};

// Walks the table once with a single panel. All rows share one scene, so their order is part of
// the test: a value set by one row is the starting state of the next. No event loop runs between
// emission and check, so receivers must do their work during the emit itself.
TEST_F(PropertiesWiring, EverySignalReachesItsReceiver)
{
    const WiringRow rows[] = {
        {"setColor", WiringCheck::Recorded,
         [](Properties& p) { emit p.colorChanged(QColor(Qt::red)); }},
        {"setTextGradient", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.figureColorGradientChangedSignal(GradientData(QColor(Qt::red)));
         }},
        {"setFillColor", WiringCheck::Recorded,
         [](Properties& p) { emit p.fillColorChanged(QColor(Qt::red)); }},
        {"setFigureFillGradient", WiringCheck::Recorded,
         [](Properties& p) { emit p.fillGradientChangedSignal(GradientData(QColor(Qt::red))); }},
        {"setFigureFillPaint", WiringCheck::Recorded,
         [](Properties& p) { emit p.fillPaintChangedSignal(FillPaintData(), false); }},
        {"setSegmentTaperMiddle", WiringCheck::Recorded,
         [](Properties& p) { emit p.taperMiddleChangedSignal(0.5, false); }},
        {"setSegmentTaperStart", WiringCheck::Recorded,
         [](Properties& p) { emit p.taperStartChangedSignal(0.5, false); }},
        {"setSegmentTaperEnd", WiringCheck::Recorded,
         [](Properties& p) { emit p.taperEndChangedSignal(0.5, false); }},
        {"setSegmentStatic", WiringCheck::Recorded,
         [](Properties& p) { emit p.staticChangedSignal(true); }},
        {"setSegmentClipToParent", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipToParentChangedSignal(true); }},
        {"setSegmentClipTarget", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipTargetChangedSignal(3); }},
        {"setSegmentClipsChildren", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipsChildrenChangedSignal(true); }},
        {"setSegmentClipMaskOnly", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipMaskOnlyChangedSignal(true); }},
        {"setSegmentClipMaskMode", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipMaskModeChangedSignal(3); }},
        {"setSegmentDrawOver", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawOverChangedSignal(true); }},
        {"setSegmentIgnoreFillOnly", WiringCheck::Recorded,
         [](Properties& p) { emit p.ignoreFillOnlyChangedSignal(true); }},
        {"setSegmentAnchor", WiringCheck::Recorded,
         [](Properties& p) { emit p.anchorChangedSignal(true); }},
        {"setSegmentFixedAngle", WiringCheck::Recorded,
         [](Properties& p) { emit p.fixedAngleChangedSignal(true); }},
        {"setSegmentSmart", WiringCheck::Recorded,
         [](Properties& p) { emit p.smartChangedSignal(true); }},
        {"setSegmentStretch", WiringCheck::Recorded,
         [](Properties& p) { emit p.stretchChangedSignal(true); }},
        {"setSegmentDontRotateChildren", WiringCheck::Recorded,
         [](Properties& p) { emit p.dontRotateChildrenChangedSignal(true); }},
        {"setBlendGroupFrames", WiringCheck::Connected,
         [](Properties& p) { emit p.blendFramesChangedSignal(true); },
         [](Properties& p) {
             // With a null receiver and slot, disconnect drops everything attached to this signal
             // and answers true if there was anything. That proves a connection exists, not which
             // receiver it leads to. The signal is dead on this panel afterwards, so no later row
             // may rely on it. The other connected rows work the same way.
             return QObject::disconnect(&p, &Properties::blendFramesChangedSignal, nullptr,
                                        nullptr);
         }},
        {"setClipIndexFromSlider", WiringCheck::Recorded,
         [](Properties& p) { emit p.clipIndexChanged(3, false); }},
        {"setClipLookTarget", WiringCheck::Connected,
         [](Properties& p) { emit p.lookTargetChangedSignal(true); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::lookTargetChangedSignal, nullptr,
                                        nullptr);
         }},
        {"setLookOffsetAtPlayhead", WiringCheck::Recorded,
         [](Properties& p) { emit p.lookOffsetChangedSignal(0.5, 0.5, false); }},
        {"setSegmentBendy", WiringCheck::Recorded,
         [](Properties& p) { emit p.segmentBendyChangedSignal(true); }},
        {"setSegmentRubber", WiringCheck::Recorded,
         [](Properties& p) { emit p.rubberChangedSignal(true); }},
        {"setSegmentRubberBend", WiringCheck::Recorded,
         [](Properties& p) { emit p.rubberBendChangedSignal(0.5, false); }},
        {"setSegmentDynamics", WiringCheck::Recorded,
         [](Properties& p) { emit p.dynamicsChangedSignal(true); }},
        {"setSegmentDynamicsWeight", WiringCheck::Recorded,
         [](Properties& p) { emit p.dynamicsWeightChangedSignal(0.5, false); }},
        {"setSegmentDynamicsTension", WiringCheck::Recorded,
         [](Properties& p) { emit p.dynamicsTensionChangedSignal(0.5, false); }},
        {"setSegmentDynamicsDamping", WiringCheck::Recorded,
         [](Properties& p) { emit p.dynamicsDampingChangedSignal(0.5, false); }},
        {"setFlippedHImage", WiringCheck::Recorded,
         [](Properties& p) { emit p.flippedHChangedSignal(true); }},
        {"setFlippedVImage", WiringCheck::Recorded,
         [](Properties& p) { emit p.flippedVChangedSignal(true); }},
        {"setCapStyle", WiringCheck::Recorded,
         [](Properties& p) { emit p.capStyleChangedSignal(3); }},
        {"setFigureBrushSettings", WiringCheck::Recorded,
         [](Properties& p) {
             // Given a set index so that the check for 5 tells this brush apart from default
             // settings. The drawing stroke's brush row below sends defaults, since its check only
             // asks whether the stroke now has a brush.
             StrokeBrushSettings brush;
             brush.index = 5;
             emit p.figureBrushSettingsChangedSignal(brush);
         }},
        {"setDrawingStrokeColor", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeColorChangedSignal(QColor(Qt::red)); }},
        {"setDrawingStrokeThickness", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeThicknessChangedSignal(0.5, false); }},
        {"setDrawingStrokeBrushSettings", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.drawingStrokeBrushSettingsChangedSignal(StrokeBrushSettings(), false);
         }},
        {"setDrawingStrokeFilled", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeFilledChangedSignal(true); }},
        {"setDrawingStrokeClosed", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeClosedChangedSignal(true); }},
        {"setDrawingStrokeJoinStyle", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeJoinStyleChangedSignal(3); }},
        {"setDrawingStrokeFillGradient", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.drawingStrokeFillGradientChangedSignal(GradientData(QColor(Qt::red)));
         }},
        {"setDrawingStrokeFillPaint", WiringCheck::Recorded,
         [](Properties& p) { emit p.drawingStrokeFillPaintChangedSignal(FillPaintData(), false); }},
        {"setScale", WiringCheck::Recorded, [](Properties& p) { emit p.scaleChanged(0.5, false); }},
        {"changeThickness", WiringCheck::Recorded,
         [](Properties& p) { emit p.thicknessChanged(0.5, false); }},
        {"changeOpacity", WiringCheck::Recorded,
         [](Properties& p) { emit p.opacityChangedSignal(3, false); }},
        {"changeImageHandles", WiringCheck::Recorded,
         [](Properties& p) { emit p.imageHandlesChangedSignal(QPointF(1, 2), QPointF(1, 2)); }},
        {"toggleFill", WiringCheck::Recorded, [](Properties& p) { emit p.toggleFill(true); }},
        {"toggleUseSegmentColor", WiringCheck::Recorded,
         [](Properties& p) { emit p.toggleUseSegmentColor(true); }},
        {"setSegmentGradient", WiringCheck::Recorded,
         [](Properties& p) { emit p.segmentGradientChangedSignal(GradientData(QColor(Qt::red))); }},
        {"setSound", WiringCheck::Recorded,
         [](Properties& p) { emit p.soundChangedSignal(wiringWavFile()); }},
        {"setVolume", WiringCheck::Recorded, [](Properties& p) { emit p.volumeChangedSignal(3); }},
        {"setSoundPitch", WiringCheck::Recorded, [](Properties& p) { emit p.pitchChangedSignal(3); }},
        {"setSoundSpeed", WiringCheck::Recorded, [](Properties& p) { emit p.speedChangedSignal(3); }},
        {"setSoundTone", WiringCheck::Recorded, [](Properties& p) { emit p.toneChangedSignal(3); }},
        {"setSoundDelay", WiringCheck::Recorded,
         [](Properties& p) { emit p.delayChangedSignal(3, 3, 3); }},
        {"setSoundReverb", WiringCheck::Recorded,
         [](Properties& p) { emit p.reverbChangedSignal(3, 3, 3); }},
        {"setSoundPan", WiringCheck::Recorded, [](Properties& p) { emit p.panChangedSignal(3, 3); }},
        {"setSoundFades", WiringCheck::Recorded,
         [](Properties& p) { emit p.soundFadesChangedSignal(3, 3, 3, 3); }},
        {"polyfillStrokeChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.polyfillStrokeChangedSignal(true); }},
        {"polyfillStrokeWidthChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.polyfillStrokeWidthChangedSignal(0.5, false); }},
        {"polyfillOrderChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.polyfillOrderChangedSignal(3); }},
        {"polyfillColorChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.polyfillColorChangedSignal(QColor(Qt::red)); }},
        {"polyfillGradientChanged", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.polyfillGradientChangedSignal(GradientData(QColor(Qt::red)));
         }},
        {"polyfillStrokeColorChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.polyfillStrokeColorChangedSignal(QColor(Qt::red)); }},
        {"polyfillStrokeGradientChanged", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.polyfillStrokeGradientChangedSignal(GradientData(QColor(Qt::red)));
         }},
        {"tweenFramesChanged", WiringCheck::Connected,
         [](Properties& p) { emit p.tweenFramesChangedSignal(3); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::tweenFramesChangedSignal, nullptr,
                                        nullptr);
         }},
        {"setTweenType", WiringCheck::Connected,
         [](Properties& p) { emit p.interpolationChangedSignal(3); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::interpolationChangedSignal, nullptr,
                                        nullptr);
         }},
        {"textChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.textChangedSignal(QStringLiteral("x")); }},
        {"fontChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.fontChangedSignal(QStringLiteral("x")); }},
        {"fontStyleChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.fontStyleChangedSignal(3); }},
        {"strokeTextChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.strokeTextChangedSignal(true); }},
        {"strokeWidthChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.strokeWidthChangedSignal(3, false); }},
        {"strokeColorChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.textStrokeColorChangedSignal(QColor(Qt::red)); }},
        {"strokeGradientChanged", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.textStrokeGradientChangedSignal(GradientData(QColor(Qt::red)));
         }},
        {"backgroundGradientChanged", WiringCheck::Recorded,
         [](Properties& p) {
             emit p.backgroundGradientChangedSignal(GradientData(QColor(Qt::red)), false);
         }},
        {"useGradientChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.useGradientChangedSignal(true); }},
        {"gradientColorChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.gradientColorChangedSignal(QColor(Qt::red)); }},
        {"gradientDirectionChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.gradientDirectionChangedSignal(3); }},
        {"figureFxStackSet", WiringCheck::Recorded,
         [](Properties& p) { emit p.figureFxStackChanged({wiringFigureBlur(4.0)}); }},
        {"applyFigureFxPropertyEdit", WiringCheck::Recorded,
         [](Properties& p) {
             // An edit needs an existing effect at index 0. The figureFxStackSet row before this
             // one normally leaves a clip for figure 1; only when there is none is a blur of
             // radius 4.0 added straight to the layer, without going through a setter, so it adds
             // no undo step of its own.
             Director& d = Director::instance();
             Layer& layer = d.layers[0];
             if (!hasFigureFxClips(layer.fxClips, 1))
                 layer.fxClips.push_back(
                     makeFigureFxClip(layer.nextFxClipId++, 0, 1, 0, wiringFigureBlur(4.0)));
             // The clips may just have been changed directly, without the director being told, so
             // its cached frames are dropped before the edit is sent. The scene and layer rows
             // below need this for the same reason.
             d.invalidateFinalFrameCache();
             emit p.figureFxPropertyEdit(0, wiringFigureBlur(9.0), false);
         }},
        {"sceneFxStackSet", WiringCheck::Recorded,
         [](Properties& p) { emit p.sceneFxStackChanged({wiringSceneFx(SceneFxGrain)}); }},
        {"applyParticleEmitterEdit", WiringCheck::Recorded,
         [](Properties& p) {
             // Only the type is set; the check looks for a particles entry and not for its
             // settings.
             SceneFx emitter;
             emitter.type = SceneFxParticles;
             emit p.sceneFxParticleEdit(emitter);
         }},
        {"applyNonTweenSceneFxEdit", WiringCheck::Recorded,
         [](Properties& p) { emit p.sceneFxNonTweenEntryEdit(3, SceneFx()); }},
        {"applySceneFxPropertyEdit", WiringCheck::Recorded,
         [](Properties& p) {
             Director& d = Director::instance();
             // Without scene filter clips, the key at the playhead is replaced by one grain entry,
             // so there is something to edit. With clips present the key is left alone, and the
             // grain is expected to come from the sceneFxStackSet row.
             if (!hasSceneFilterClips(d.sceneKeys.sceneFxClips))
                 d.sceneKeys.fxKeys[d.playhead] = {wiringSceneFx(SceneFxGrain)};
             d.invalidateFinalFrameCache();
             // Looked up after the cache is dropped, so the position fits the stack as it is now.
             // It isn't fixed at 0, because rows in between may have added other entries.
             const int index = wiringSceneEntryOf(d, SceneFxGrain);
             SceneFx grain = wiringSceneFx(SceneFxGrain);
             // The signal carries a whole entry, not just the changed property. The strength of
             // 0.9 is what the check compares with; the other settings keep their defaults.
             grain.grainStrength = 0.9;
             emit p.sceneFxPropertyEdit(index, grain, false);
         }},
        {"addSceneFxEntry", WiringCheck::Recorded,
         [](Properties& p) { emit p.sceneFxEntryAdded(wiringSceneFx(SceneFxNoise)); }},
        {"removeSceneFxEntry", WiringCheck::Recorded,
         [](Properties& p) {
             Director& d = Director::instance();
             // A noise entry must be there first, or the check that none is left would pass
             // without anything being removed. The addSceneFxEntry row normally leaves one;
             // otherwise the key at the playhead is replaced by a single noise entry.
             if (wiringSceneEntryOf(d, SceneFxNoise) < 0)
                 d.sceneKeys.fxKeys[d.playhead] = {wiringSceneFx(SceneFxNoise)};
             d.invalidateFinalFrameCache();
             emit p.sceneFxEntryRemoved(wiringSceneEntryOf(d, SceneFxNoise));
         }},
        {"layerFxStackSet", WiringCheck::Recorded,
         [](Properties& p) { emit p.layerFxStackChanged(std::vector<FigureFx>(), 3, 0.5); }},
        {"applyLayerFxPropertyEdit", WiringCheck::Recorded,
         [](Properties& p) {
             Director& d = Director::instance();
             Layer& layer = d.layers[0];
             // As for the figure effect: reuse a clip of the layer's own effects if there is one,
             // or add a blur of radius 4.0, then send 9.0 for entry 0. The clip added for the
             // figure earlier isn't meant to count here, hence the separate test for layer clips.
             if (!hasLayerFxClips(layer.fxClips, 0))
                 layer.fxClips.push_back(
                     makeLayerFxClip(layer.nextFxClipId++, 0, 0, wiringFigureBlur(4.0)));
             d.invalidateFinalFrameCache();
             emit p.layerFxPropertyEdit(0, wiringFigureBlur(9.0), false);
         }},
        {"layerFxOpacitySet", WiringCheck::Recorded,
         [](Properties& p) { emit p.layerFxOpacityChanged(0.5, false); }},
        {"wobbleChanged", WiringCheck::Recorded, [](Properties& p) { emit p.toggleWobble(true); }},
        {"wobbleAmplitudeChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.wobbleAmplitudeChangedSignal(0.5, false); }},
        {"wobbleBoilChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.toggleWobbleBoil(false); }},
        {"wobbleBoilHoldFramesChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.wobbleBoilHoldFramesChangedSignal(3, false); }},
        {"physicsEnabledChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsEnabledChanged(true); }},
        {"physicsRagdollAmountChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsRagdollAmountChanged(0.5, false); }},
        {"physicsBodyTypeChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsBodyTypeChanged(3); }},
        {"physicsDensityChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsDensityChanged(0.5, false); }},
        {"physicsColliderPaddingChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsColliderPaddingChanged(0.5, false); }},
        {"physicsFrictionChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsFrictionChanged(0.5, false); }},
        {"physicsRestitutionChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsRestitutionChanged(0.5, false); }},
        {"physicsLinearDampingChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsLinearDampingChanged(0.5, false); }},
        {"physicsAngularDampingChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsAngularDampingChanged(0.5, false); }},
        {"physicsGravityScaleChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsGravityScaleChanged(0.5, false); }},
        {"physicsLockRotationChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsLockRotationChanged(true); }},
        {"physicsPinnedChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsPinnedChanged(true); }},
        {"physicsAllowSleepChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsAllowSleepChanged(true); }},
        {"physicsMotorSpeedChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsMotorSpeedChanged(0.5, false); }},
        {"physicsMotorTorqueChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsMotorTorqueChanged(0.5, false); }},
        {"physicsLinearVelocityXChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsLinearVelocityXChanged(0.5, false); }},
        {"physicsLinearVelocityYChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsLinearVelocityYChanged(0.5, false); }},
        {"physicsAngularVelocityChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.physicsAngularVelocityChanged(0.5, false); }},
        {"physicsGravityAngleChanged", WiringCheck::Connected,
         [](Properties& p) { emit p.physicsGravityAngleChanged(0.5, false); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::physicsGravityAngleChanged, nullptr,
                                        nullptr);
         }},
        {"physicsGravityStrengthChanged", WiringCheck::Connected,
         [](Properties& p) { emit p.physicsGravityStrengthChanged(0.5, false); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::physicsGravityStrengthChanged, nullptr,
                                        nullptr);
         }},
        {"windAngleChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.windAngleChanged(0.5, false); }},
        {"windStrengthChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.windStrengthChanged(0.5, false); }},
        {"windTurbulenceChanged", WiringCheck::Recorded,
         [](Properties& p) { emit p.windTurbulenceChanged(0.5, false); }},
        {"physicsExplosionsChanged", WiringCheck::Connected,
         [](Properties& p) { emit p.physicsExplosionsChanged(std::vector<PhysicsExplosion>()); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::physicsExplosionsChanged, nullptr,
                                        nullptr);
         }},
        {"previewPhysicsFramesFromPanel", WiringCheck::Connected,
         [](Properties& p) { emit p.physicsPreviewRequestedSignal(3); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::physicsPreviewRequestedSignal, nullptr,
                                        nullptr);
         }},
        {"bakeLivePhysicsToFrames", WiringCheck::Connected,
         [](Properties& p) { emit p.bakeLivePhysicsSignal(); },
         [](Properties& p) {
             return QObject::disconnect(&p, &Properties::bakeLivePhysicsSignal, nullptr, nullptr);
         }},
    };
    // Stops the test when the table and this number disagree, so a row can't be lost unnoticed.
    // Adding or removing a row means changing the number too.
    ASSERT_EQ(std::size(rows), 121u);
    for (const WiringRow& row : rows) {
        selectForWiring(d, row.receiver);
        // Emptied for each row so that a note from an earlier receiver can't be taken for this
        // one's.
        notes.clear();
        // Each recorded row adds one step; a history at its limit of 100 would hide it.
        Undo::instance().clearAll();
        // Counted before emitting, so any preparation done inside the row's own lambda is covered
        // too: if that left an undo step, the row would fail.
        const std::size_t undos = Undo::instance().undos().size();
        if (row.check == WiringCheck::Connected) {
            // An assert rather than an expect, because the next line would call through a null
            // pointer.
            ASSERT_NE(row.disconnectSignal, nullptr) << row.receiver;
            EXPECT_TRUE(row.disconnectSignal(*panel)) << row.receiver;
            // The signal of such a row is never emitted; once the connection is cut there would be
            // nothing left to receive it.
            continue;
        }
        row.emitSignal(*panel);
        if (row.check == WiringCheck::Recorded) {
            // Exactly one more step: no step means that nothing recorded a change, and two would
            // mean that one signal was recorded twice.
            EXPECT_EQ(Undo::instance().undos().size(), undos + 1) << row.receiver;
            // The undo step alone doesn't show that the right setter ran, so the value in the
            // model is checked as well. For setFigureFillPaint the check accepts any state, and
            // the undo step decides.
            EXPECT_TRUE(wiredChangeShows(d, row.receiver)) << row.receiver;
        } else
            EXPECT_TRUE(notes.contains(
                QStringLiteral("[props] not built yet: %1").arg(QLatin1String(row.receiver))))
                << row.receiver << " got " << notes.join(';').toStdString();
    }
}

TEST_F(PropertiesWiring, OutlineWidthArrivesCutTowardZero)
{
    // The name only picks the default selection, which includes polyfill 7.
    selectForWiring(d, "polyfillStrokeWidthChanged");
    emit panel->polyfillStrokeWidthChangedSignal(2.9, false);
    // 2.9 becomes 2; rounding to the nearest would give 3. The table's 0.5, expected as 0, follows
    // the same rule.
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->polyfills.at(0).strokeWidth, 2);
}

TEST_F(PropertiesWiring, LookTargetReachesTheAuthoredClipOnlyWithASegment)
{
    // A clip counts as being edited when editingClip is set and editedClipGroupId names a group;
    // id 40 is used for both the group and the edited clip so that the two match.
    Group clip;
    clip.id = 40;
    d.groups.push_back(clip);
    d.editingClip = true;
    d.editedClipGroupId = 40;
    // Called before the segment is cleared, because it always selects segment 1.
    selectForWiring(d, "");
    d.selectedSegment = -1;
    emit panel->lookTargetChangedSignal(true);
    // The group is read through d.groups again each time, so the check doesn't depend on a
    // reference that the setter may have invalidated.
    EXPECT_TRUE(d.groups.back().lookTargets.empty());
    d.selectedSegment = 1;
    emit panel->lookTargetChangedSignal(true);
    // The list holds the id of the selected segment and nothing else, which also shows that the
    // first emission left no entry behind.
    EXPECT_EQ(d.groups.back().lookTargets, std::vector<int>{1});
    // wiringScene resets neither of these, so they are put back by hand for the next test. The
    // checks above are expects, which let the test run on, so this is reached even when one fails.
    d.editingClip = false;
    d.groups.clear();
}

// Tests the opposite direction, from the director's signals to the panel. Each counter must be
// exactly 1 after one emission, so attaching the panel may not count as a refresh and neither
// signal may be connected twice.
TEST_F(PropertiesWiring, EffectSelectionReachesThePanelUntilItIsDestroyed)
{
    emit d.selectedEmitterChanged(4);
    emit d.selectedFigureFxChanged(1);
    EXPECT_EQ(panel->sceneFxSelectionRefreshes(), 1);
    EXPECT_EQ(panel->figureFxSelectionRefreshes(), 1);

    // The same order as in TearDown, which will run both calls once more on an empty panel.
    d.setProperties(nullptr);
    panel.reset();
    // Nothing is left to receive these; reaching a destroyed panel would crash here.
    emit d.selectedEmitterChanged(5);
    emit d.selectedFigureFxChanged(2);
    // False means that there was no connection left to cut. The null receiver matches any
    // listener, so this also fails if something other than the panel is still connected to these
    // signals of the shared director.
    EXPECT_FALSE(QObject::disconnect(&d, &Director::selectedEmitterChanged, nullptr, nullptr));
    EXPECT_FALSE(QObject::disconnect(&d, &Director::selectedFigureFxChanged, nullptr, nullptr));
}

} // namespace
