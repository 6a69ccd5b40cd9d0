// The game controller and key drives, and the controller drives of the mouth.
#include "motion/motion_drive.h"

#include "face/mouth_setup_rules.h"
#include "model/figure.h"
#include "motion/motion_drive_context.h"
#include "platform/gamepad.h"
#include "seams/clock.h"

#include <algorithm>
#include <cmath>

namespace {

// These are rates for easeMotionValue rather than full durations: each step covers dt / seconds of
// the distance left. With a dt of 0.016, 0.1 seconds moves 16% of the way and 0.03 seconds about
// 53%.
constexpr float kKeyLookEaseSeconds = 0.1f;
constexpr double kKeyBlinkEaseSeconds = 0.03;
constexpr double kKeyMouthEaseSeconds = 0.1;
// A frame-choosing channel shows its rest frame a hair above the rest, so that the position
// still picks a frame.
constexpr double kChoosingRestNudge = 0.001;

// Control codes as the drives read them: 1 and 2 are whole sticks, 3 and 5 a stick's X, 4 and 6 a
// stick's Y, 7 and 8 triggers, 9 to 18 buttons. Codes from 32 up are single keys, and the negative
// ones handled below are key pairs.
bool padIsController(int pad)
{
    return pad >= 1 && pad <= 18;
}

bool padIsButton(int pad)
{
    return pad >= 9 && pad <= 18;
}

bool controlKeyHeld(int key)
{
    return installedMotionDriveContext().keyHeld(key);
}

// +1 when only the plus key is held, -1 when only the minus key, else 0.
float keyAxis(int minusKey, int plusKey)
{
    const bool minus = controlKeyHeld(minusKey);
    const bool plus = controlKeyHeld(plusKey);
    return minus == plus ? 0.0f : (plus ? 1.0f : -1.0f);
}

int controlClipId(const Figure& figure, int segmentId)
{
    // An unbound segment and one the figure no longer has both give -1, so the id is never used as
    // an index directly.
    const int at = segmentId < 0 ? -1 : figure.getSegmentPosition(segmentId);
    return at < 0 ? -1 : figure.segments[std::size_t(at)].segGroupId;
}

void applyPadLook(MotionDrive& drive, const Figure& figure, int eye, int pad, const char* name,
                  double strength, double smoothing, const GamepadState& state,
                  MotionFilter& filter, bool& changed)
{
    if (eye < 0 || !padIsController(pad))
        return;
    // Only a whole stick gives a look. Other controller codes feed zero through the same filter,
    // which still writes an offset.
    const bool stick = pad == 1 || pad == 2;
    // The name is the key of the filter's memory, so each eye and axis needs its own or their
    // smoothing would mix.
    const QString base = QString::fromLatin1(name);
    const float x = smoothControlSignal(filter, base + u'X',
                                        stick ? gamepadStickX(state, pad) : 0.0f, smoothing);
    const float y = smoothControlSignal(filter, base + u'Y',
                                        stick ? gamepadStickY(state, pad) : 0.0f, smoothing);
    const QPointF range = eyeLookHalfRange(figure, eye);
    // Full deflection reaches the eye's half range, taken as at least 1. Y is negated because the
    // stick counts up as positive while figure coordinates run down.
    drive.lookOffsets[eye] = QPointF(double(x) * strength * std::max(range.x(), 1.0),
                                     -double(y) * strength * std::max(range.y(), 1.0));
    changed = true;
}

void applyPadMorph(MotionDrive& drive, int segment, const QString& channel, int pad, bool trigger,
                   const char* name, double strength, double smoothing, const GamepadState& state,
                   MotionFilter& filter, bool& changed)
{
    if (segment < 0 || channel.isEmpty() || !padIsController(pad))
        return;
    float v = 0.0f;
    // The nod and turn read one axis of a stick: 4 and 6 use Y, negated so that pushing up gives a
    // negative weight, and other codes use X.
    if (trigger)
        v = gamepadTrigger(state, pad);
    else if (pad == 4 || pad == 6)
        v = -gamepadStickY(state, pad);
    else
        v = gamepadStickX(state, pad);
    v = smoothControlSignal(filter, QString::fromLatin1(name), v, smoothing);
    // Assigns the weight, replacing what an earlier drive put on this channel.
    drive.morphWeights[segment][channel] = double(v) * strength;
    changed = true;
}

void applyKeyLook(MotionDrive& drive, const Figure& figure, int eye, int pad, double strength,
                  std::array<float, 2>& state, double dt)
{
    if (eye < 0 || (pad != -10 && pad != -11))
        return;
    const bool wasd = pad == -10;
    const int left = wasd ? Qt::Key_A : Qt::Key_Left;
    const int right = wasd ? Qt::Key_D : Qt::Key_Right;
    const int up = wasd ? Qt::Key_W : Qt::Key_Up;
    const int down = wasd ? Qt::Key_S : Qt::Key_Down;
    const float tx = keyAxis(left, right);
    // Up is the minus key because offsets grow downwards, so no sign change is needed as it is for
    // the stick.
    const float ty = keyAxis(up, down);
    const QPointF range = eyeLookHalfRange(figure, eye);
    // The eased state is already in offset units, with strength and range applied. After a release
    // it glides back to 0 instead of jumping.
    state[0] = easeMotionValue(state[0], float(tx * strength * range.x()), kKeyLookEaseSeconds, dt);
    state[1] = easeMotionValue(state[1], float(ty * strength * range.y()), kKeyLookEaseSeconds, dt);
    const bool alone = tx != 0.0f || ty != 0.0f;
    // Once the glide is within 0.05 of the centre and no key is held, nothing is written, which
    // leaves the look to whatever drive set it before.
    if (std::abs(state[0]) > 0.05f || std::abs(state[1]) > 0.05f || alone) {
        drive.lookOffsets[eye] = QPointF(state[0], state[1]);
        drive.active = true;
    }
}

void applyKeyMorph(MotionDrive& drive, int segment, const QString& channel, float target,
                   double strength, double seconds, float& state, double dt)
{
    if (segment < 0 || channel.isEmpty())
        return;
    // The state moves towards the scaled target, so a change of strength is eased as well. The
    // weight is written even at rest and replaces an earlier one.
    state = easeMotionValue(state, float(target * strength), seconds, dt);
    drive.morphWeights[segment][channel] = state;
    drive.active = true;
}

// The morph channel of a mouth played by buttons or keys: its rest and the position an unplayed
// mouth takes (the "closed" stop of an open/closed set, else the rest).
struct MouthMorphTarget
{
    QString channel;
    int clipId = -1;
    double rest = 0.0;
    double idle = 0.0;
    bool choosesFrames = false;
};

bool mouthMorphTarget(const MouthSetup& setup, const Figure& figure, int mouth,
                      MouthMorphTarget& target)
{
    // Fails for a mouth that is not set up as a morph with a channel; applyKeyMouth takes that as
    // its cue to use frame keys instead.
    if (!setup.configured || setup.kind != MouthSetupKind::Morph || setup.morphChannel.isEmpty())
        return false;
    const MotionDriveContext& context = installedMotionDriveContext();
    target.channel = setup.morphChannel;
    target.clipId = controlClipId(figure, mouth);
    target.rest = context.morphChannelRest(target.clipId, target.channel);
    target.idle = target.rest;
    double closed = 0.0;
    // An open/closed set rests on its "closed" stop, which may differ from the channel's rest.
    // Without such a stop the rest is kept.
    if (setup.shapeSet == MouthShapeSet::OpenClosed &&
        mouthMorphStopForKey(setup, QStringLiteral("closed"), &closed))
        target.idle = closed;
    target.choosesFrames = context.morphChannelChoosesFrames(target.clipId, target.channel);
    return true;
}

double nudgedChoosingPosition(const MouthMorphTarget& target, double position)
{
    // With a rest of 0, a position of 0 becomes 0.001 while 0.5 passes unchanged. Channels that do
    // not choose frames are never nudged.
    return target.choosesFrames && std::abs(position - target.rest) <= 1e-4
               ? target.rest + kChoosingRestNudge
               : position;
}

bool anyMouthButtonHeld(const MotionBinding& binding, const GamepadState& state)
{
    // Pad 0 means no button is assigned and must not be asked about.
    return state.connected && std::any_of(binding.mouthButtons.begin(), binding.mouthButtons.end(),
                                          [&](const MotionMouthButton& b) {
                                              return b.pad != 0 && gamepadControlHeld(state, b.pad);
                                          });
}

} // namespace

float smoothControlSignal(MotionFilter& filter, const QString& name, float value, double smoothing)
{
    // Alpha is the share of the new value: smoothing 0 gives 1 (no filtering), 0.5 gives 0.575 and
    // 1 gives 0.15. It never gets to 0, so the signal cannot freeze.
    double alpha = 1.0;
    if (smoothing > 1.0)
        alpha = 0.15;
    else if (smoothing >= 0.0)
        alpha = 1.0 - 0.85 * smoothing;
    return smoothMotionSignal(filter, name, value, alpha);
}

// Moves a fraction dt / seconds of the remaining distance, so steps shrink near the target. From 0
// to 1 with 0.1 seconds and a dt of 0.016, the first step gives 0.16 and the second about 0.294.
float easeMotionValue(float current, float target, double seconds, double dt)
{
    if (seconds <= 0.0)
        return target;
    const double d = std::abs(double(target) - double(current));
    // Snaps when close, as shrinking steps alone would keep approaching without arriving.
    if (d < 1e-5)
        return target;
    const double step = std::min(dt / seconds, 1.0) * d;
    if (step >= d)
        return target;
    return float(double(current) + (target > current ? step : -step));
}

double motionSpeedSeconds(int speed)
{
    // Speed 90 gives 0.1 seconds, 0 gives a full second, and 100 gives 0, which easeMotionValue
    // treats as an immediate jump.
    return (100.0 - std::clamp(speed, 0, 100)) / 100.0;
}

void applyGamepadDrive(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                       double strength, double smoothing, MotionFilter& filter)
{
    // Without a controller the drive and the filter's memory both stay as they are.
    const GamepadState state = pollGamepad();
    if (!state.connected)
        return;
    const double s = std::clamp(strength, 0.0, 1.0);
    bool changed = false;
    applyPadLook(drive, figure, binding.leftEye, binding.leftEyePad, "padLookLeft", s, smoothing,
                 state, filter, changed);
    applyPadLook(drive, figure, binding.rightEye, binding.rightEyePad, "padLookRight", s, smoothing,
                 state, filter, changed);
    applyPadMorph(drive, binding.blink, binding.blinkChannel, binding.blinkPad, true, "padBlink", s,
                  smoothing, state, filter, changed);
    // Buttons for the turn and the nod are left to applyKeyDrive, which eases them by the
    // binding's speed; handling them here too would write the channel twice.
    if (!padIsButton(binding.turnPad))
        applyPadMorph(drive, binding.turn, binding.turnChannel, binding.turnPad, false, "padTurn",
                      s, smoothing, state, filter, changed);
    if (!padIsButton(binding.nodPad))
        applyPadMorph(drive, binding.nod, binding.nodChannel, binding.nodPad, false, "padNod", s,
                      smoothing, state, filter, changed);

    for (int part = 0; part < kMotionPartCount; ++part) {
        const int id = binding.partSegment[std::size_t(part)];
        const int at = id < 0 ? -1 : figure.getSegmentPosition(id);
        if (at < 0)
            continue;
        int pad = binding.partPad[std::size_t(part)];
        // A limb needs both axes to get a direction, so a single-axis code stands for its whole
        // stick.
        if (pad == 3 || pad == 4)
            pad = 1;
        else if (pad == 5 || pad == 6)
            pad = 2;
        if (pad != 1 && pad != 2)
            continue;
        const QString name = QStringLiteral("padPart") + QString::number(part);
        const float x =
            smoothControlSignal(filter, name + u'X', gamepadStickX(state, pad), smoothing);
        const float y =
            smoothControlSignal(filter, name + u'Y', gamepadStickY(state, pad), smoothing);
        // A dead zone of 0.04 (0.0016 is its square). Near the centre the direction is mostly
        // noise, so the part keeps whatever angle the drive already has.
        if (double(x) * x + double(y) * y < 0.0016)
            continue;
        const double a = std::atan2(-double(y), double(x));
        const double r = figure.segments[std::size_t(at)].angle;
        // Strength blends from the segment's current angle by the wrapped difference: from 0
        // towards pi/2 at strength 0.5 gives pi/4.
        drive.angles[id] = r + wrapMotionAngle(a - r) * s;
        drive.partTracked[std::size_t(part)] = 1.0f;
        changed = true;
    }
    if (changed)
        drive.active = true;
}

// Run this once per step and before applyExpressionDrive and applyKeyMouth, since they ease with
// the step length it stores in the filter. A second call in the same step would measure almost no
// time.
void applyKeyDrive(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                   double strength, MotionFilter& filter)
{
    const double s = std::clamp(strength, 0.0, 1.0);
    const qint64 now = installedClock().nowMs();
    // A stored time of 0 means there was no earlier call, so a 16 ms step is assumed. The cap
    // keeps a pause from finishing an ease at once: 2 seconds counts as 0.05, and a clock that
    // went back counts as 0.
    const double dt = filter.keyTimeMs != 0
                          ? std::clamp(double(now - filter.keyTimeMs) / 1000.0, 0.0, 0.05)
                          : 0.016;
    filter.keyTimeMs = now;
    filter.keyStepSeconds = float(dt);
    const GamepadState state = pollGamepad();
    const auto buttonHeld = [&](int pad) {
        return state.connected && gamepadControlHeld(state, pad);
    };

    applyKeyLook(drive, figure, binding.leftEye, binding.leftEyePad, s, filter.keyLookLeft, dt);
    applyKeyLook(drive, figure, binding.rightEye, binding.rightEyePad, s, filter.keyLookRight, dt);

    // Lower codes belong to the controller and are handled by applyGamepadDrive, so a blink has
    // one source at a time.
    if (binding.blinkPad >= 32)
        applyKeyMorph(drive, binding.blink, binding.blinkChannel,
                      controlKeyHeld(binding.blinkPad) ? 1.0f : 0.0f, s, kKeyBlinkEaseSeconds,
                      filter.keyBlink, dt);

    const int turnPad = binding.turnPad;
    // Key pairs swing both ways, from -1 to 1, while a single button only moves between 0 and 1.
    // With another code the channel is not touched, so a stick's value from applyGamepadDrive
    // survives.
    if (turnPad == -15 || turnPad == -14 || padIsButton(turnPad)) {
        float target = 0.0f;
        if (turnPad == -14)
            target = keyAxis(Qt::Key_A, Qt::Key_D);
        else if (turnPad == -15)
            target = keyAxis(Qt::Key_Left, Qt::Key_Right);
        else
            target = buttonHeld(turnPad) ? 1.0f : 0.0f;
        applyKeyMorph(drive, binding.turn, binding.turnChannel, target, s,
                      motionSpeedSeconds(binding.turnSpeed), filter.keyTurn, dt);
    }
    const int nodPad = binding.nodPad;
    if (nodPad == -13 || nodPad == -12 || padIsButton(nodPad)) {
        float target = 0.0f;
        // The second key is the positive one, so S and Down push the channel up and W and Up push
        // it down.
        if (nodPad == -12)
            target = keyAxis(Qt::Key_W, Qt::Key_S);
        else if (nodPad == -13)
            target = keyAxis(Qt::Key_Up, Qt::Key_Down);
        else
            target = buttonHeld(nodPad) ? 1.0f : 0.0f;
        applyKeyMorph(drive, binding.nod, binding.nodChannel, target, s,
                      motionSpeedSeconds(binding.nodSpeed), filter.keyNod, dt);
    }
}

// Adds expressions on top of the weights already in the drive. The drives that assign weights have
// to run earlier, or they would overwrite these sums.
void applyExpressionDrive(MotionDrive& drive, const MotionBinding& binding, MotionFilter& filter,
                          double strength, double smoothing)
{
    if (binding.expressions.empty())
        return;
    // Values belong to positions in the list. Resizing keeps the existing ones and starts new
    // entries at 0.
    filter.expressionValues.resize(binding.expressions.size(), 0.0f);
    // A missing controller reads as every control at rest.
    const GamepadState state = pollGamepad();
    const double s = std::clamp(strength, 0.0, 1.0);
    const double dt = filter.keyStepSeconds;
    for (std::size_t i = 0; i < binding.expressions.size(); ++i) {
        const MotionExpression& expression = binding.expressions[i];
        if (expression.segment < 0 || expression.channel.isEmpty())
            continue;
        const int source = expression.source;
        const QString memory = QStringLiteral("expr") + QString::number(i);
        float v = 0.0f;
        if (source == 3 || source == 5) {
            v = smoothControlSignal(filter, memory, gamepadStickX(state, source), smoothing);
        } else if (source == 4 || source == 6) {
            // Unlike the nod, a stick pushed up raises the morph.
            v = smoothControlSignal(filter, memory, gamepadStickY(state, source), smoothing);
        } else if (source == 7 || source == 8) {
            v = smoothControlSignal(filter, memory, gamepadTrigger(state, source), smoothing);
        } else if (padIsButton(source) || source >= 32) {
            // Keys work without a controller; buttons need a connected one and otherwise ease back
            // to 0.
            const bool held = source >= 32 ? controlKeyHeld(source)
                                           : state.connected && gamepadControlHeld(state, source);
            // The eased value is kept before the strength scales it.
            v = easeMotionValue(filter.expressionValues[i], held ? 1.0f : 0.0f,
                                motionSpeedSeconds(expression.speed), dt);
            filter.expressionValues[i] = v;
        } else {
            // An unassigned or unknown source leaves the channel alone and does not activate the
            // drive.
            continue;
        }
        drive.active = true;
        if (expression.segment == drive.morphPositionSegment &&
            expression.channel == drive.morphPositionChannel) {
            // A position, not a weight: added in the channel's own units once its range is known.
            drive.morphPositionExpression += double(v) * s;
            continue;
        }
        double& weight = drive.morphWeights[expression.segment][expression.channel];
        // Several expressions may share a channel, so the sum is limited: 0.7 plus 0.6 gives 1.
        weight = std::clamp(weight + double(v) * s, -1.0, 1.0);
    }
}

void applyGamepadMouthStops(MotionDrive& drive, const MotionBinding& binding, const Figure& figure)
{
    // Lips drawn by the generator and mouths without an assigned button are not played here.
    if (binding.mouthLips || binding.mouth < 0 ||
        std::none_of(binding.mouthButtons.begin(), binding.mouthButtons.end(),
                     [](const MotionMouthButton& b) { return b.pad != 0; }))
        return;
    const GamepadState state = pollGamepad();
    if (!state.connected)
        return;
    bool held = false;
    double chosen = 0.0;
    // No break, so the last held button in the list wins when several are down.
    for (const MotionMouthButton& button : binding.mouthButtons)
        if (button.pad != 0 && gamepadControlHeld(state, button.pad)) {
            chosen = button.pos;
            held = true;
        }
    const MouthSetup setup =
        installedMotionDriveContext().mouthSetupForSegment(figure, binding.mouth);
    MouthMorphTarget target;
    if (!mouthMorphTarget(setup, figure, binding.mouth, target))
        return;
    // With no button held the mouth is still written, at its idle position. This is why
    // applyKeyMouth has to come afterwards: in the other order the idle value would replace a
    // pressed key's.
    if (!held)
        chosen = target.idle;
    drive.morphWeights[binding.mouth][target.channel] = nudgedChoosingPosition(target, chosen);
    drive.active = true;
}

void applyMouthOpenButton(MotionDrive& drive, const MotionBinding& binding, const Figure& figure)
{
    if (binding.mouth < 0 || binding.mouthOpenButton == 0)
        return;
    const GamepadState state = pollGamepad();
    // A missing controller counts as released, so the mouth is then driven closed rather than left
    // alone.
    const bool held = state.connected && gamepadControlHeld(state, binding.mouthOpenButton);
    const QString label = QString::fromLatin1(held ? "Open" : "Closed");
    // Generated lips need no frame: outlines already in the drive are dropped, a pose with only
    // its opening set replaces them, and the frame is cleared to -1.
    if (binding.mouthLips && binding.mouthOpenClosed) {
        drive.generatedMouth = true;
        drive.outerLips.clear();
        drive.innerLips.clear();
        // The clamp keeps a saved style within `mouthLooks`, which the next line indexes.
        drive.mouthStyle = std::clamp(binding.mouthLipStyle, 0, kGeneratedMouthStyleCount - 1);
        drive.mouthLook = binding.mouthLooks[std::size_t(drive.mouthStyle)];
        drive.mouthPose = MouthPose();
        drive.mouthPose.open = held ? 0.85 : 0.0;
        drive.mouthSegment = binding.mouth;
        drive.mouthFrame = -1;
        drive.mouthLabel = label;
        drive.active = true;
        return;
    }
    const MotionDriveContext& context = installedMotionDriveContext();
    const MouthSetup setup = context.mouthSetupForSegment(figure, binding.mouth);
    // Otherwise only a cue mouth with an open/closed set can follow the button, by showing the
    // frame its setup gives for that shape.
    if (!setup.configured || setup.kind != MouthSetupKind::Cues ||
        setup.shapeSet != MouthShapeSet::OpenClosed)
        return;
    const int frame = mouthFrameForPhoneme(setup, QString::fromLatin1(held ? "open" : "closed"),
                                           context.frameCount(binding.mouth));
    if (frame < 0)
        return;
    drive.generatedMouth = false;
    drive.mouthSegment = binding.mouth;
    drive.mouthFrameIsImage = binding.mouthImage;
    drive.mouthFrame = frame;
    drive.mouthLabel = label;
    drive.active = true;
}

void applyKeyMouth(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                   MotionFilter& filter)
{
    if (binding.mouthLips || binding.mouth < 0)
        return;
    const MouthSetup setup =
        installedMotionDriveContext().mouthSetupForSegment(figure, binding.mouth);
    MouthMorphTarget target;
    // A mouth without a usable morph channel is played by frame keys. The last held one wins, and
    // with none held the drive keeps its present mouth.
    if (!mouthMorphTarget(setup, figure, binding.mouth, target)) {
        int frame = -1;
        for (const MotionFrameKey& key : binding.frameKeys)
            if (controlKeyHeld(key.key))
                frame = key.frame;
        if (frame < 0)
            return;
        drive.mouthSegment = binding.mouth;
        drive.mouthFrameIsImage = binding.mouthImage;
        drive.mouthFrame = frame;
        drive.active = true;
        return;
    }
    bool pressed = false;
    double chosen = 0.0;
    for (const MotionMouthKey& key : binding.mouthKeys)
        if (controlKeyHeld(key.key)) {
            chosen = key.pos;
            pressed = true;
        }
    if (!pressed) {
        // With no key down, a held button keeps the position applyGamepadMouthStops gave it. A
        // mouth without keys of its own is not pulled to idle either.
        if (anyMouthButtonHeld(binding, pollGamepad()) || binding.mouthKeys.empty())
            return;
        chosen = target.idle;
    }
    // The first use starts at the chosen position, so the mouth does not slide in from the
    // filter's initial value.
    if (!filter.keyMouthSeen) {
        filter.keyMouth = float(chosen);
        filter.keyMouthSeen = true;
    }
    double position = chosen;
    // Frame-choosing channels jump, because easing would pass through positions that pick other
    // frames. The filter remembers the position without the nudge.
    if (target.choosesFrames) {
        filter.keyMouth = float(chosen);
        position = nudgedChoosingPosition(target, chosen);
    } else {
        filter.keyMouth = easeMotionValue(filter.keyMouth, float(chosen), kKeyMouthEaseSeconds,
                                          double(filter.keyStepSeconds));
        // Until the ease arrives the eased value is used; after that `position` keeps the exact
        // double instead of its float rounding.
        if (filter.keyMouth != float(chosen))
            position = filter.keyMouth;
    }
    drive.morphWeights[binding.mouth][target.channel] = position;
    drive.active = true;
}
