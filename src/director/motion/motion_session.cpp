// The live motion session: the camera, the 16 ms tick, new tracking samples, the drive pass with
// strength, smoothing and morph scaling, following, the rest-position readouts and the status
// text, and the lookups of the driven figure the drive is computed from.
#include "director/core/director.h"
#include "director/motion/motion_drive_apply.h"
#include "director/motion/motion_library_ops.h"
#include "director/motion/motion_queries.h"
#include "director/motion/motion_take.h"

#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "geometry/utilities.h"
#include "model/group.h"
#include "motion/motion_drive_context.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
#include "seams/clock.h"

#include <algorithm>

MotionSession::MotionSession() noexcept = default;
MotionSession::MotionSession(MotionSession&& other) noexcept = default;
MotionSession& MotionSession::operator=(MotionSession&& other) noexcept = default;
MotionSession::~MotionSession() = default;

namespace {

// Every tracker access in this file comes through here, so the frames submitted, the mirror
// setting and the samples read all belong to the same tracker.
MotionTracker& sessionTracker(const Director& d)
{
    return d.motion.tracker ? *d.motion.tracker : MotionTracker::instance();
}

// Asked afresh at each use and may give null, so callers test the pointer before using it.
Webcam* sessionWebcam(const Director& d)
{
    return d.motion.webcamSource ? d.motion.webcamSource() : StopMotion::instance().webcam();
}

// The gamepad is polled on each call unless the session supplies its own answer, so callers ask
// only when the result matters.
bool controllerConnectedNow(const Director& d)
{
    return d.motion.controllerConnected ? d.motion.controllerConnected() : pollGamepad().connected;
}

void repaintMotionCanvas(Director& d)
{
    if (d.viewer)
        d.viewer->repaintCanvas();
}

void updateMotionPreview(Director& d)
{
    if (d.motionPanel)
        d.motionPanel->updatePreview();
}

// Keeps the Director's running flag equal to camera on or following. It is not computed on demand,
// so whatever changes either of the two must call this afterwards. Recording alone does not count.
void noteMotionRunning(Director& d)
{
    d.motionCaptureRunning = d.motion.cameraOn || d.motion.following;
}

// Linear search by id. The pointer leads into the Director's own groups, so it must not be kept
// across a change to that container.
const Group* clipOfId(const Director& d, int clipId)
{
    for (const Group& group : d.groups)
        if (group.id == clipId)
            return &group;
    return nullptr;
}

// What the drive pass asks of the document and the session: the Director's own answers.
class DirectorMotionDriveContext final : public MotionDriveContext
{
public:
    // Keeps only a reference, so the object must not outlive the Director; recomputeMotionDrive
    // builds one on the stack for a single pass.
    explicit DirectorMotionDriveContext(const Director& director) : d(director) {}
    bool keyHeld(int key) const override { return motionKeyHeld(d, key); }
    QPointF clipLookHalfRange(int clipId) const override { return d.lookOffsetHalfRange(clipId); }
    MouthSetup mouthSetupForSegment(const Figure& figure, int segmentId) const override
    {
        return d.mouthSetupForSegment(figure, segmentId);
    }
    double morphChannelRest(int clipId, const QString& channel) const override
    {
        return d.morphChannelRest(clipId, channel);
    }
    bool morphChannelChoosesFrames(int clipId, const QString& channel) const override
    {
        return d.morphChannelChoosesFrames(clipId, channel);
    }
    int frameCount(int segmentId) const override { return motionFrameCount(d, segmentId); }
    const Group* clip(int clipId) const override { return clipOfId(d, clipId); }

private:
    const Director& d;
};

// Source numbers that stand for keys: -15 to -10, and 32 upwards. So 32 is a key, 18 is not, and
// neither are 0 and -1.
bool keySource(int source)
{
    return (source >= -15 && source <= -10) || source >= 32;
}

// Source numbers 1 to 18 belong to the controller; 0 is left to the camera and is never counted
// here.
bool controllerSource(int source)
{
    return source >= 1 && source <= 18;
}

// What a binding asks of the inputs: keys, a controller, the camera.
struct MotionInputNeeds
{
    // The defaults describe a figure without any binding: it asks for the camera and nothing else,
    // which is what setMotionFollowing relies on when it finds none stored.
    bool keys = false;
    bool controller = false;
    bool camera = true;
};

// Collects the key and controller uses first, then decides whether the camera can be left off.
// With only a blink on source 32, no mouth and follow position off, keys is true and camera false.
// An entirely empty binding keeps camera true, because nothing else would feed it.
MotionInputNeeds motionInputNeeds(const MotionBinding& binding, bool followPosition)
{
    MotionInputNeeds needs;
    // Each pair is (segment, source). The first loop looks at the source alone, while the camera
    // test further down also requires a bound segment.
    const std::array<std::pair<int, int>, 5> face = {{{binding.leftEye, binding.leftEyePad},
                                                      {binding.rightEye, binding.rightEyePad},
                                                      {binding.blink, binding.blinkPad},
                                                      {binding.turn, binding.turnPad},
                                                      {binding.nod, binding.nodPad}}};
    for (const auto& [segment, source] : face) {
        needs.keys = needs.keys || keySource(source);
        needs.controller = needs.controller || controllerSource(source);
    }
    needs.keys = needs.keys || !binding.mouthKeys.empty() || !binding.frameKeys.empty();
    for (const MotionExpression& e : binding.expressions) {
        needs.keys = needs.keys || e.source >= 32;
        needs.controller = needs.controller || controllerSource(e.source);
    }
    for (const int source : binding.partPad)
        needs.controller = needs.controller || controllerSource(source);
    // An entry with pad 0 has no button, so it does not make the binding depend on a controller.
    const bool buttonBound = std::any_of(binding.mouthButtons.begin(), binding.mouthButtons.end(),
                                         [](const MotionMouthButton& b) { return b.pad != 0; });
    needs.controller = needs.controller || buttonBound || binding.mouthOpenButton != 0;

    // A body part needs the camera only when it has a segment and its source is 0. A mapped part
    // that is switched off (source -1) does not hold the camera on.
    bool cameraPart = false;
    for (int part = 0; part < kMotionPartCount; ++part)
        cameraPart = cameraPart || (binding.partSegment[part] >= 0 && binding.partPad[part] == 0);
    for (const auto& [segment, source] : face)
        cameraPart = cameraPart || (segment >= 0 && source == 0);
    // A mouth with an open button never needs the camera. Otherwise lips on the camera always do,
    // and without lips the camera shapes the mouth only while no mouth key, frame key or button is
    // bound.
    const bool mouthOnCamera = binding.mouth >= 0 && binding.mouthOpenButton == 0 &&
                               (binding.mouthLips || (binding.mouthKeys.empty() &&
                                                      binding.frameKeys.empty() && !buttonBound));
    // The camera is dropped only if some key or controller is bound and no part, eye, head
    // channel, mouth or follow position depends on it.
    needs.camera =
        !((needs.keys || needs.controller) && !cameraPart && !mouthOnCamera && !followPosition);
    return needs;
}

// Used when a pass has no valid pose: a hold gesture has to be held without a break, so losing
// sight of the performer starts its timing over. The rest position itself is kept.
void resetHeldGestures(MotionFilter& filter)
{
    filter.homeGestureSinceMs = 0;
    filter.homeGestureDone = false;
    filter.homeProgress = 0.0f;
    filter.recordGestureSinceMs = 0;
    filter.recordGestureLatched = false;
    filter.recordProgress = 0.0f;
}

// Forgets the measured travel together with the rest position it is measured from. With homed
// false, motionPositionNeedsHome reports again while following or recording, and homeSetMs 0 ends
// the notice of motionHomeJustSet.
void clearTravelAndHome(MotionFilter& filter)
{
    filter.hipSeen = false;
    filter.hipTimeMs = 0;
    filter.hipVelocity = QPointF();
    filter.homeSetMs = 0;
    filter.homed = false;
    filter.home = QPointF();
    filter.homeGestureSinceMs = 0;
    filter.homeGestureDone = false;
    filter.homeProgress = 0.0f;
}

} // namespace

// Weight 0 lands on the neutral value, which is 0 moved into the range, and each sign is stretched
// over its own side. For -1..3, weight 0.5 gives 1.5 and -0.5 gives -0.5. For 0.2..0.8 neutral is
// 0.2, so 0.5 gives 0.5 and every negative weight stays at 0.2.
double scaleMotionMorphWeight(double weight, double minimum, double maximum)
{
    const double neutral = minimum > 0.0 ? minimum : std::min(maximum, 0.0);
    // Weights beyond -1 or 1 stop at the ends of the range instead of being extrapolated past
    // them.
    if (weight < -1.0)
        return minimum;
    if (weight > 1.0)
        return maximum;
    if (weight >= 0.0)
        return neutral + weight * (maximum - neutral);
    return neutral + weight * (neutral - minimum);
}

// Run when following starts, so a new run does not continue from the travel, gestures or eased key
// values the last one ended with.
void resetMotionFollowState(MotionFilter& filter)
{
    clearTravelAndHome(filter);
    filter.recordGestureSinceMs = 0;
    filter.recordGestureLatched = false;
    filter.recordProgress = 0.0f;
    filter.keyBlink = 0.0f;
    filter.keyTurn = 0.0f;
    filter.keyNod = 0.0f;
    filter.keyLookLeft = {};
    filter.keyLookRight = {};
    filter.keyMouth = 0.0f;
    filter.keyMouthSeen = false;
    filter.expressionValues.clear();
    // The controller levels are eased tick to tick in the named channels: a stick let go while
    // following was off must not be seen easing back from where it was.
    filter.channels.clear();
    filter.keyTimeMs = 0;
}

// ---- readouts -------------------------------------------------------------------------------

bool motionCameraOn(const Director& d)
{
    return d.motion.cameraOn;
}

bool motionMirror(const Director& d)
{
    return d.motionSettings.mirror;
}

bool motionFollowing(const Director& d)
{
    return d.motion.following;
}

int motionStrengthPercent(const Director& d)
{
    return d.motionSettings.strengthPercent;
}

int motionSmoothingPercent(const Director& d)
{
    return d.motionSettings.smoothingPercent;
}

int armedMotionPart(const Director& d)
{
    return d.motion.armedPart;
}

int armedMotionFace(const Director& d)
{
    return d.motion.armedFace;
}

int armedMotionExpression(const Director& d)
{
    return d.motion.armedExpression;
}

int motionCameraIndex(const Director& d)
{
    return d.motion.cameraIndex;
}

const MotionDrive& motionDrive(const Director& d)
{
    return d.motion.drive;
}

// The last image the tick took from the webcam, whether or not the tracker has processed it;
// motionPreviewFrame gives the processed one.
QImage motionCameraFrame(const Director& d)
{
    return d.motion.cameraFrame;
}

MotionTracker& motionSessionTracker(const Director& d)
{
    return sessionTracker(d);
}

QImage motionPreviewFrame(const Director& d)
{
    return sessionTracker(d).latestFrame();
}

// Empty without a webcam. The names keep the device order, so a position in this list is the index
// that setMotionCameraIndex takes.
QStringList motionCameraNames(const Director& d)
{
    QStringList names;
    Webcam* webcam = sessionWebcam(d);
    if (!webcam)
        return names;
    const QList<WebcamDevice> devices = webcam->getWebcamDevices();
    for (int i = 0; i < devices.size(); ++i)
        names.append(devices[i].name.isEmpty() ? QObject::tr("Camera %1").arg(i + 1)
                                               : devices[i].name);
    return names;
}

bool motionPositionNeedsHome(const Director& d)
{
    return d.motionSettings.followPosition && (d.motion.following || d.motion.recording) &&
           !d.motion.filter.homed;
}

int motionPanelFigureId(const Director& d)
{
    if (d.motion.recording && d.motion.recordFigure >= 0)
        return d.motion.recordFigure;
    return selectedMotionFigureId(d);
}

// The index is not checked here: openMotionWebcam puts one out of range back to 0. If opening
// fails, the camera stays switched on and the reason shows in the status text.
void setMotionCameraIndex(Director& d, int index)
{
    if (index == d.motion.cameraIndex)
        return;
    d.motion.cameraIndex = index;
    if (d.motion.cameraOn)
        d.openMotionWebcam();
}

// ---- lookups -------------------------------------------------------------------------------

int selectedMotionFigureId(const Director& d)
{
    return d.selectedFigures.empty() ? -1 : d.selectedFigures.front();
}

int drivenMotionFigureId(const Director& d)
{
    // The take keeps its own figure even if the selection changes while it runs.
    if (d.motion.recording && d.motion.recordFigure >= 0)
        return d.motion.recordFigure;
    return selectedMotionFigureId(d);
}

// First tries the resolved pose at the frame. If that lacks the figure, it looks for the latest
// earlier key that holds it: with keys at 0 and 10 and the figure only in key 0, frame 12 passes
// over key 10 and returns key 0. A bad layer or figure id gives an empty frame.
Frame motionHeldFrame(const Director& d, int layer, int frame, int figureId)
{
    if (layer < 0 || layer >= int(d.layers.size()) || figureId < 0)
        return Frame();
    const Layer& shown = d.layers[std::size_t(layer)];
    // A negative frame has no pose to resolve; the search below then treats it as frame 0.
    if (frame >= 0) {
        Frame pose = d.resolvePoseOnLayer(shown, frame);
        if (pose.findFigure(figureId))
            return pose;
    }
    // Walks the keys from last to first, so the first hit is the latest one at or before the
    // frame. Keys that change only the clip are passed over as they are not a source for the pose.
    for (auto it = shown.frames.rbegin(); it != shown.frames.rend(); ++it) {
        if (it->first > std::max(frame, 0) || it->second.clipOnlyChange)
            continue;
        if (it->second.findFigure(figureId))
            return it->second;
    }
    return Frame();
}

Figure authoredMotionFigure(const Director& d)
{
    const int id = drivenMotionFigureId(d);
    // A take reads the figure from the layer it records into, whichever layer is current.
    const int layer =
        d.motion.recording && d.motion.recordLayer >= 0 ? d.motion.recordLayer : d.activeLayer;
    if (layer < 0 || layer >= int(d.layers.size()) || id < 0)
        return Figure();
    // Counts only calls that really resolve a frame; those turned away above are left out.
    ++d.motion.authoredFigureResolutions;
    const Frame held = motionHeldFrame(d, layer, std::max(d.playhead, 0), id);
    const Figure* figure = held.findFigure(id);
    // The pointer leads into the local frame, so the figure has to be returned by value.
    return figure ? *figure : Figure();
}

QString segmentMotionName(const Director& d, const Segment& segment)
{
    if (segment.segGroupId != -1) {
        // Trimmed, so a clip named with blanks only falls back to the segment's number.
        const QString name = d.clipDisplayName(segment.segGroupId).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QObject::tr("Segment %1").arg(segment.id);
}

std::vector<QString> motionPartSegmentNames(const Director& d)
{
    std::vector<QString> names(static_cast<std::size_t>(kMotionPartCount));
    const int id = drivenMotionFigureId(d);
    // Before Camera, Follow or Record stores it, the automatic binding is what the panel shows.
    const std::optional<MotionBinding> binding = shownMotionBinding(d, id);
    if (!binding)
        return names;
    Figure figure;
    bool figureRead = false;
    for (int part = 0; part < kMotionPartCount; ++part) {
        const int segment = binding->partSegment[std::size_t(part)];
        if (segment < 0)
            continue;
        // Read at the first mapped part only, so a binding with nothing mapped resolves no frame
        // at all.
        if (!figureRead) {
            figure = authoredMotionFigure(d);
            figureRead = true;
        }
        const int at = figure.getSegmentPosition(segment);
        names[std::size_t(part)] = at < 0 ? Director::tr("Missing")
                                          : segmentMotionName(d, figure.segments[std::size_t(at)]);
    }
    return names;
}

QString Director::motionPartSegmentName(int part) const
{
    // An index out of range gives a null string. Each call works out the names of all the parts,
    // so a caller that wants several does better with motionPartSegmentNames.
    if (part < 0 || part >= kMotionPartCount)
        return QString();
    return motionPartSegmentNames(*this)[std::size_t(part)];
}

// Creates the figure's entry on first request and stamps it with the figure id. Code that only
// wants to know whether a binding exists must use find instead, or asking would add an empty one.
MotionBinding& Director::motionBindingFor(int figureId)
{
    auto [it, inserted] = motionBindings.try_emplace(figureId);
    if (inserted)
        it->second.figure = figureId;
    return it->second;
}

// ---- settings --------------------------------------------------------------------------------

bool Director::motionHomeJustSet() const
{
    // A time of 0 means no rest position has been set, so it must be ruled out before the age is
    // compared.
    const qint64 set = motion.filter.homeSetMs;
    return set != 0 && installedClock().nowMs() - set < kMotionHomeShownMs;
}

void Director::setMotionStrengthPercent(int percent)
{
    // Clamped before the comparison: 130 becomes 100, and if the strength is 100 already, nothing
    // is marked as changed.
    const int value = std::clamp(percent, 0, 100);
    // These four are saved with the project: a change must not vanish when the window closes
    // unsaved. Setting the value it already has (the panel's refresh) marks nothing.
    if (value != motionSettings.strengthPercent)
        setSceneDirty();
    motionSettings.strengthPercent = value;
    // A library preview shows the new strength at once, also while paused on a pose.
    if (motion.libraryPreview)
        refreshLibraryDrive(*this);
}

void Director::setMotionSmoothingPercent(int percent)
{
    const int value = std::clamp(percent, 0, 100);
    if (value != motionSettings.smoothingPercent)
        setSceneDirty();
    motionSettings.smoothingPercent = value;
}

void Director::setMotionMirror(bool on)
{
    if (on != motionSettings.mirror)
        setSceneDirty();
    // Stored and passed on even when unchanged, so the tracker cannot differ from the setting
    // after this call.
    motionSettings.mirror = on;
    sessionTracker(*this).setMirror(on);
    // The whole filter goes, since its eased values were gathered with left and right the other
    // way round. The rest position goes with it and has to be set again.
    motion.filter = MotionFilter();
}

void Director::setMotionFollowPosition(bool on)
{
    if (on != motionSettings.followPosition)
        setSceneDirty();
    // Switching either way starts travel anew, so the figure does not jump by a distance measured
    // before the switch.
    motionSettings.followPosition = on;
    clearTravelAndHome(motion.filter);
}

// ---- the camera ------------------------------------------------------------------------------

bool Director::openMotionWebcam()
{
    // Each way out either sets cameraMessage or clears it, so the status text always matches the
    // latest attempt. True means an open camera can be read, even if stop motion is the one that
    // opened it.
    Webcam* webcam = sessionWebcam(*this);
    if (!webcam) {
        motion.cameraMessage = tr("No camera is available.");
        return false;
    }
    const QList<WebcamDevice> devices = webcam->getWebcamDevices();
    if (devices.isEmpty()) {
        motion.cameraMessage = tr("No camera found.");
        return false;
    }
    // The device list may have shrunk since the index was chosen: index 2 with a single device
    // left falls back to 0.
    if (motion.cameraIndex < 0 || motion.cameraIndex >= devices.size())
        motion.cameraIndex = 0;
    // A camera that stop motion is using is shared, not switched to the chosen device. It is
    // marked as not opened here so that closeMotionWebcam leaves it running, and the index moves
    // to the device really open so the panel shows that one.
    if (webcam->isOpen() && StopMotion::instance().usingWebcam()) {
        motion.cameraOpenedHere = false;
        for (int i = 0; i < devices.size(); ++i)
            if (devices[i].uniqueId == webcam->deviceId)
                motion.cameraIndex = i;
        motion.cameraMessage = tr("Using the stop-motion camera.");
        return true;
    }
    const WebcamDevice& chosen = devices[motion.cameraIndex];
    // The chosen camera is open already. cameraOpenedHere stays as it was, because this call has
    // not changed who opened it.
    if (webcam->isOpen() && webcam->deviceId == chosen.uniqueId) {
        motion.cameraMessage.clear();
        return true;
    }
    // Another device is open, so it is let go before the same Webcam object is pointed at the new
    // one.
    if (webcam->isOpen())
        webcam->releaseWebcam();
    webcam->index = motion.cameraIndex;
    // This id is what later calls compare to tell whether the chosen device is the one already
    // open.
    webcam->deviceId = chosen.uniqueId;
    webcam->deviceName = chosen.name;
    if (webcam->initWebcam(motion.cameraIndex)) {
        motion.cameraOpenedHere = true;
        motion.cameraMessage.clear();
        return true;
    }
    motion.cameraOpenedHere = false;
    motion.cameraMessage = tr("The camera did not open.");
    return false;
}

void Director::closeMotionWebcam()
{
    Webcam* webcam = sessionWebcam(*this);
    // Releases only a camera that openMotionWebcam opened, and not one that stop motion has begun
    // to use since; closing it would cut off the stop-motion view.
    if (!webcam || !motion.cameraOpenedHere || StopMotion::instance().usingWebcam())
        return;
    webcam->releaseWebcam();
    motion.cameraOpenedHere = false;
    motion.cameraFrame = QImage();
    motion.cameraMessage.clear();
}

void ensureMotionTimer(Director& d)
{
    // The timer doubles as the mark that everything below is connected. Connecting twice would run
    // the tick and the sample handler twice for each signal.
    if (d.motion.timer)
        return;
    d.motion.timer = new ClockTimer(&d);
    QObject::connect(d.motion.timer, &ClockTimer::timeout, &d, [&d] { d.onMotionTick(); });
    // Connects the tracker and the webcam the session has at this first call, so a session with
    // its own must be given them before then.
    QObject::connect(&sessionTracker(d), &MotionTracker::sampleReady, &d,
                     [&d] { d.onMotionSample(); });
    if (Webcam* webcam = sessionWebcam(d))
        QObject::connect(webcam, &Webcam::cameraPermissionChanged, &d, [&d](bool granted) {
            // Permission can be granted after the first attempt to open has failed; the camera is
            // then opened without the user switching it off and on.
            if (granted && d.motion.cameraOn)
                d.openMotionWebcam();
        });
}

void Director::setMotionCamera(bool on)
{
    if (on == motion.cameraOn)
        return;
    // The selected figure's limbs are mapped when the camera is first turned to it, not when the
    // panel shows it.
    if (on)
        ensureMotionAutoAssign(*this);
    // Set before the tick below, which takes its path by this flag.
    motion.cameraOn = on;
    ensureMotionTimer(*this);
    MotionTracker& tracker = sessionTracker(*this);
    tracker.setMirror(motionSettings.mirror);
    tracker.setRunning(on);
    if (on) {
        // A failure to open does not undo cameraOn: the timer still runs, the message tells why,
        // and a later permission or another camera index can open one.
        openMotionWebcam();
        motion.timer->start(kMotionTickMs);
        noteMotionRunning(*this);
        // The first tick comes at once instead of after a whole timer interval.
        onMotionTick();
    } else {
        // The order matters: the countdown is cancelled and the take finished while the recording
        // flag still stands, and the drive is emptied only after that. Stopping the timer also
        // ends following by keys or controller, since they are stepped by the same tick.
        motion.following = false;
        cancelMotionCountdown();
        finishMotionRecord();
        motion.recording = false;
        motion.timer->stop();
        closeMotionWebcam();
        motion.drive = MotionDrive();
        noteMotionRunning(*this);
        repaintMotionCanvas(*this);
    }
    if (motionPanel)
        motionPanel->refreshFromSelection();
}

void Director::onMotionTick()
{
    if (motion.cameraOn) {
        bool submitted = false;
        // Nothing is sent to the tracker during playback, so submitted stays false and following
        // then falls to the tick itself.
        if (!playing) {
            Webcam* webcam = sessionWebcam(*this);
            if (webcam && webcam->isOpen()) {
                const QImage image = webcam->getWebcamQImage();
                if (!image.isNull()) {
                    motion.cameraFrame = image;
                    motion.cameraMessage.clear();
                    sessionTracker(*this).submitFrame(image);
                    submitted = true;
                }
            }
            updateMotionPreview(*this);
        }
        // With the camera on, the tick advances just one of these: a countdown comes before a
        // take, and a take before plain following.
        if (motion.countdown) {
            stepMotionCountdown(*this);
        } else if (motion.recording) {
            stepMotionRecord(*this);
        } else {
            // With no frame on its way no sample will come to recompute the drive, and the keys,
            // the controller and their eases would stand still.
            if (motion.following && !submitted) {
                recomputeMotionDrive();
                if (!playing)
                    repaintMotionCanvas(*this);
            }
            applyMotionRecordPose();
        }
        return;
    }
    // Without the camera no samples arrive, so the tick itself computes the drive from keys and
    // controller.
    const bool driving = motion.following || motion.recording;
    if (driving)
        recomputeMotionDrive();
    if (!motion.recording && !motion.countdown)
        applyMotionRecordPose();
    if (!playing && driving)
        repaintMotionCanvas(*this);
    if (!playing)
        updateMotionPreview(*this);
}

void Director::onMotionSample()
{
    // A sample can still arrive after the camera was switched off; using it would bring back a
    // pose that setMotionCamera has just cleared.
    if (!motion.cameraOn)
        return;
    const bool driving = motion.following || motion.recording;
    if (driving)
        recomputeMotionDrive();
    applyMotionRecordPose();
    if (!playing && driving)
        repaintMotionCanvas(*this);
    if (!playing)
        updateMotionPreview(*this);
}

QString Director::motionStatus() const
{
    // The texts go by priority: camera off, then a camera problem, then the tracker's own status
    // when its library is not ready or the performer is tracked. What remains is a working camera
    // with nobody in view.
    if (!motion.cameraOn)
        return tr("Camera is off.");
    const MotionTracker& tracker = sessionTracker(*this);
    if (!motion.cameraMessage.isEmpty()) {
        // Without a camera the tracker never gets a frame to find out that its library is
        // missing too: both are said at once, so plugging in a camera is not the last step.
        const QString library = tracker.missingLibraryText();
        return library.isEmpty() ? motion.cameraMessage
                                 : motion.cameraMessage + QLatin1Char(' ') + library;
    }
    if (!tracker.libraryReady() || motion.drive.tracked)
        return tracker.status();
    if (controllerConnectedNow(*this))
        return tr("Step into frame. The controller still drives what you assigned to it.");
    return tr("Step into frame.");
}

// ---- following and the drive pass ------------------------------------------------------------

void Director::setMotionFollowing(bool on)
{
    if (on) {
        // Comes first because the needs are read from the stored binding, and this is what stores
        // the automatic one.
        ensureMotionAutoAssign(*this);
        const int id = selectedMotionFigureId(*this);
        const auto binding = id < 0 ? motionBindings.end() : motionBindings.find(id);
        const MotionInputNeeds needs =
            binding == motionBindings.end()
                ? MotionInputNeeds()
                : motionInputNeeds(binding->second, motionSettings.followPosition);
        // setMotionCamera(true) sets cameraOn even if no device opens, so the next block is
        // entered only when the binding can do without the camera.
        if (!motion.cameraOn && needs.camera)
            setMotionCamera(true);
        if (!motion.cameraOn) {
            const bool controller = needs.controller && controllerConnectedNow(*this);
            // Following stays off when no input is left to drive it, as with a binding that uses
            // only a controller while none is connected.
            if (!needs.keys && !controller)
                return;
            ensureMotionTimer(*this);
            if (!motion.timer->isActive())
                motion.timer->start(kMotionTickMs);
        }
        motion.following = true;
        resetMotionFollowState(motion.filter);
        noteMotionRunning(*this);
        return;
    }
    motion.following = false;
    noteMotionRunning(*this);
    // A running take still needs the drive, the held keys and the timer, so only the following
    // flag is dropped.
    if (motion.recording)
        return;
    // Clearing active is enough to take the pose off the canvas, as both motionPoseOverlay and
    // motionLiveAt test it.
    motion.drive.active = false;
    motion.heldKeys.clear();
    // With the camera on, the timer has to go on feeding the tracker and the preview.
    if (!motion.cameraOn && motion.timer)
        motion.timer->stop();
    repaintMotionCanvas(*this);
}

void scaleMotionMorphs(const Director& d, const Figure& figure, MotionDrive& drive)
{
    // The weights are rewritten in place, so a drive may pass through here only once; a second
    // pass would scale values already scaled. A segment that the figure lacks or that has no clip
    // keeps its weights as they are.
    for (auto& [segmentId, channels] : drive.morphWeights) {
        const int at = figure.getSegmentPosition(segmentId);
        if (at < 0)
            continue;
        const Segment& segment = figure.segments[std::size_t(at)];
        if (segment.segGroupId == -1)
            continue;
        const Group* clip = clipOfId(d, segment.segGroupId);
        for (auto& [name, weight] : channels) {
            // The range for a channel that no key of the clip holds: with 0..1, a positive weight
            // stays as it is and a negative one becomes 0.
            double minimum = 0.0;
            double maximum = 1.0;
            if (clip)
                for (const Layer& layer : clip->layers)
                    for (const auto& [frame, key] : layer.frames) {
                        const auto found = std::find_if(
                            key.morphChannels.begin(), key.morphChannels.end(),
                            [&channel = name](const MorphChannel& c) { return c.name == channel; });
                        // The search does not stop at a hit, so when keys disagree the range comes
                        // from the last one in layer and key order.
                        if (found != key.morphChannels.end()) {
                            minimum = found->minimum;
                            maximum = found->maximum;
                        }
                    }
            // The camera's morph mouth is a position in the channel's range already; scaled
            // again, a 0.2..0.8 channel would rest at 0.32, not at its rest 0.2. An expression
            // on it moves it by as much as it would move the channel on its own.
            if (segmentId == drive.morphPositionSegment && name == drive.morphPositionChannel) {
                if (drive.morphPositionExpression != 0.0) {
                    const double e = std::clamp(drive.morphPositionExpression, -1.0, 1.0);
                    // The expression adds only its distance from neutral. For 0.2..0.8 with the
                    // mouth at 0.4, an expression of 0.5 moves it by 0.5 - 0.2 = 0.3 to 0.7; an
                    // expression of 1 would reach 1.0 and is held at 0.8.
                    const double moved = scaleMotionMorphWeight(e, minimum, maximum) -
                                         scaleMotionMorphWeight(0.0, minimum, maximum);
                    // std::clamp needs its lower bound first, so the ends are sorted in case a
                    // channel stores its minimum above its maximum.
                    weight = std::clamp(weight + moved, std::min(minimum, maximum),
                                        std::max(minimum, maximum));
                }
                continue;
            }
            weight = scaleMotionMorphWeight(weight, minimum, maximum);
        }
    }
}

void Director::recomputeMotionDrive()
{
    // A library preview supplies the drive itself, and a tick or sample must not overwrite it.
    if (motion.libraryPreview)
        return;
    const int id = drivenMotionFigureId(*this);
    if (id < 0)
        return;
    const MotionTracker& tracker = sessionTracker(*this);
    const auto found = motionBindings.find(id);
    if (found == motionBindings.end()) {
        // Without a binding nothing can be driven, but tracked is still kept up to date for the
        // status text.
        motion.drive.tracked = tracker.latestSample().poseValid;
        motion.drive.active = false;
        return;
    }
    const MotionBinding& binding = found->second;
    // Copied once, so the whole pass works from a single sample.
    const PoseSample sample = tracker.latestSample();
    const Figure figure = authoredMotionFigure(*this);
    const double strength = motionSettings.strengthPercent / 100.0;
    const double smoothing = motionSettings.smoothingPercent / 100.0;
    MotionFilter& filter = motion.filter;
    const DirectorMotionDriveContext context(*this);
    // Makes the context available to the drive functions called below until this scope ends. It is
    // declared after the context so that it is destroyed before it.
    const ScopedMotionDriveContext useContext(&context);
    // During a take the authored figure at the playhead is the key just written, already moved:
    // travel is measured from where the figure stood when the take began, or every committed
    // frame would add it again.
    const bool fromRecordStart = motion.recording && motion.recordStartKnown;
    // With the take begun at x 100 and the figure now written at x 130, the offset is -30.
    const QPointF originOffset =
        fromRecordStart ? motion.recordStartLocation - figure.location : QPointF();
    MotionDrive drive;
    // Without a valid pose the drive starts empty, and controller, keys and expressions can still
    // fill it below.
    if (sample.poseValid)
        drive = computeMotionDrive(sample, binding, figure, motionSettings.followPosition, strength,
                                   smoothing, filter, motionSettings.mirror, originOffset);
    else
        resetHeldGestures(filter);
    applyGamepadDrive(drive, binding, figure, strength, smoothing, filter);
    applyKeyDrive(drive, binding, figure, strength, filter);
    applyExpressionDrive(drive, binding, filter, strength, smoothing);
    // Moves the result from the figure's present place to the start of the take: with the start at
    // x 100, the figure at 130 and a computed location of 135, the drive is placed at 105.
    if (fromRecordStart && drive.hasLocation)
        drive.location = motion.recordStartLocation + (drive.location - figure.location);
    // An inactive drive is dropped only when no mouth control is bound either, because the mouth
    // steps below can act without a body pose.
    if (!drive.active && binding.mouthOpenButton == 0 && binding.mouthButtons.empty() &&
        binding.mouthKeys.empty() && binding.frameKeys.empty()) {
        // The last pose stays on the figure while the performer is out of view.
        motion.drive.tracked = false;
        return;
    }
    // Scaling comes before the three mouth steps, so it covers what camera, controller, keys and
    // expressions have put in, and leaves alone what the mouth steps write.
    scaleMotionMorphs(*this, figure, drive);
    applyGamepadMouthStops(drive, binding, figure);
    applyMouthOpenButton(drive, binding, figure);
    applyKeyMouth(drive, binding, figure, filter);
    // Replaces the drive as a whole; pointers handed out by motionLookOverride and
    // motionMorphOverride end here.
    motion.drive = std::move(drive);
}

// ---- applying the drive and the renderer's queries -------------------------------------------

void Director::applyDriveToFigure(Figure& figure, const MotionDrive& drive) const
{
    // The final true marks the full write into a figure that is to be kept, while
    // applyMotionOverlayToFrame passes false and leaves the rest to the renderer's overrides.
    writeMotionDrive(figure, drive, utilities, motion.recording, motion.takeSnapshot, true);
}

bool motionLiveAt(const Director& d, int layer, int frame, int figureId)
{
    // A library preview does not count as live here, unlike in motionPoseOverlay, so the look,
    // morph and frame overrides give nothing for it.
    return !d.playing && (d.motion.following || d.motion.recording) && d.motion.drive.active &&
           layer == d.activeLayer && frame == d.playhead && figureId == drivenMotionFigureId(d);
}

bool motionPoseOverlay(const Director& d)
{
    return !d.playing && d.motion.drive.active &&
           (d.motion.following || d.motion.recording || d.motion.libraryPreview);
}

void applyMotionOverlayToFrame(const Director& d, Frame& frame, int absFrame, int layer)
{
    if (!motionPoseOverlay(d) || absFrame != d.playhead || layer != d.activeLayer)
        return;
    // The driven figure may be absent from this frame, and then the frame is drawn unchanged.
    Figure* figure = frame.findFigureMutable(drivenMotionFigureId(d));
    if (!figure)
        return;
    writeMotionDrive(*figure, d.motion.drive, d.utilities, d.motion.recording,
                     d.motion.takeSnapshot, false);
}

const QPointF* motionLookOverride(const Director& d, int layer, int frame, int figureId,
                                  int segmentId)
{
    if (!motionLiveAt(d, layer, frame, figureId))
        return nullptr;
    const auto found = d.motion.drive.lookOffsets.find(segmentId);
    return found == d.motion.drive.lookOffsets.end() ? nullptr : &found->second;
}

const MorphWeightMap* motionMorphOverride(const Director& d, int layer, int frame, int figureId,
                                          int segmentId)
{
    if (!motionLiveAt(d, layer, frame, figureId))
        return nullptr;
    const auto found = d.motion.drive.morphWeights.find(segmentId);
    return found == d.motion.drive.morphWeights.end() ? nullptr : &found->second;
}

bool Director::motionFrameOverride(int layer, int frame, int figureId, int segmentId,
                                   int& frameOut) const
{
    // Only the mouth's segment is ever overridden, and a negative mouthFrame means no frame is
    // chosen. frameOut is left untouched whenever the result is false.
    if (!motionLiveAt(*this, layer, frame, figureId) || segmentId != motion.drive.mouthSegment ||
        motion.drive.mouthFrame < 0)
        return false;
    frameOut = motion.drive.mouthFrame;
    return true;
}

bool Director::motionDisplayingHold(int layer, int frame) const
{
    if (!motion.recording || playing || layer < 0 || layer >= int(layers.size()))
        return false;
    const auto& frames = layers[std::size_t(layer)].frames;
    // True when the take stands past the layer's last key: with keys at 0 and 12, frame 15 is a
    // hold and frame 12 is not. The test for empty comes first because rbegin has nothing to point
    // at otherwise.
    return !frames.empty() && frame == playhead && frame > frames.rbegin()->first;
}

bool Director::motionSkipsAnchors(int figureId) const
{
    if (playing)
        return false;
    // Tested before the selection, so during a take the answer follows the recorded figure,
    // whatever is selected.
    if (motion.recording)
        return figureId == motion.recordFigure;
    if (motion.following || motion.libraryPreview)
        return figureId == selectedMotionFigureId(*this);
    return false;
}

void matchMotionRestPose(Director& d)
{
    // An edit acts on the binding the panel shows, the automatic one included.
    ensureMotionAutoAssign(d);
    const int id = selectedMotionFigureId(d);
    const auto found = d.motionBindings.find(id);
    if (id < 0 || found == d.motionBindings.end())
        return;
    MotionBinding& binding = found->second;
    // With no part mapped there is nothing to take a rest pose for, so neither the binding nor the
    // panel is touched.
    if (std::none_of(binding.partSegment.begin(), binding.partSegment.end(),
                     [](int segment) { return segment >= 0; }))
        return;
    // The filter is emptied and the scene marked only when a rest pose was really taken; the panel
    // is refreshed either way, since the automatic binding may have been stored above.
    if (matchMotionRest(sessionTracker(d).latestSample(), binding, authoredMotionFigure(d),
                        d.motionSettings.mirror)) {
        d.motion.filter = MotionFilter();
        d.setSceneDirty();
    }
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}
