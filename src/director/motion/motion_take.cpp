// Takes of the motion session: their settings, the countdown, the record clock, one key frame
// per committed frame, the voice recorded beside them and the one undo step a take makes. The
// voice device and offset belong to the user, not to a project, so they live in the settings
// store; the other settings travel with the project.
#include "director/motion/motion_take.h"
#include "director/core/director.h"
#include "director/edit/layer_lock.h"
#include "director/motion/motion_queries.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"

#include "motion/motion_tracker.h"
#include "motion/motion_voice.h"
#include "platform/gamepad.h"
#include "seams/settings_access.h"
#include "seams/user_messages.h"
#include "sound/sound_track.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kVoiceDeviceKey = QStringLiteral("motion/voiceDevice");
const QString kVoiceOffsetKey = QStringLiteral("motion/voiceOffset");

// A countdown counts as busy too, so the settings guarded by this test can't change between the
// first number and the take that reads them.
bool takeBusy(const Director& d)
{
    return d.motionRecording() || d.motionCountdown();
}

} // namespace

void Director::setMotionRecordVoice(bool on)
{
    // An unchanged value returns early, so repeating a choice never marks the scene as changed.
    if (takeBusy(*this) || motionSettings.recordVoice == on)
        return;
    motionSettings.recordVoice = on;
    // A project setting the user changed must not vanish when the window closes unsaved.
    setSceneDirty();
}

void Director::setMotionCountdownEnabled(bool on)
{
    if (takeBusy(*this) || motionSettings.countdownEnabled == on)
        return;
    motionSettings.countdownEnabled = on;
    setSceneDirty();
}

void Director::setMotionRecordButton(int button)
{
    // Only buttons 7 to 18 can trigger a take; anything else is stored as 0, which means no
    // button. So 18 stays 18 and 5 becomes 0.
    const int value = button >= 7 && button <= 18 ? button : 0;
    if (value == motionSettings.recordButton)
        return;
    motionSettings.recordButton = value;
    // Forgets the old button's state, so the first poll that finds the new one down counts as a
    // press.
    motion.recordButtonHeld = false;
    setSceneDirty();
    // The button is polled by the motion tick, which must exist before a take can be started
    // hands-free; it starts with the camera.
    if (value != 0 && !motion.timer)
        ensureMotionTimer(*this);
}

// The stop is stored as a frame index from 0, with negative for none, and handed out counted from
// 1: a stored 23 is shown as 24, a stored -1 as 0.
int Director::motionRecordStopFrame() const
{
    return motionSettings.recordStopFrame < 0 ? 0 : motionSettings.recordStopFrame + 1;
}

void Director::setMotionRecordStopFrame(int frame)
{
    if (takeBusy(*this))
        return;
    // The reverse of motionRecordStopFrame: 24 is stored as 23, while 0 and negative numbers are
    // stored as -1, no stop.
    const int index = frame <= 0 ? -1 : frame - 1;
    // Cleared before the comparison, so even entering the same stop again takes down an old
    // refusal.
    motion.recordNotice.clear();
    if (index == motionSettings.recordStopFrame)
        return;
    motionSettings.recordStopFrame = index;
    setSceneDirty();
}

// Empty without a settings store; startMotionVoice then goes straight to the default input.
QByteArray Director::motionVoiceDeviceId() const
{
    const SettingsAccess* store = settings();
    return store ? store->getSettingValueString(kVoiceDeviceKey).toUtf8() : QByteArray();
}

void Director::setMotionVoiceDeviceId(const QByteArray& id)
{
    SettingsAccess* store = settings();
    if (takeBusy(*this) || !store)
        return;
    store->updateSettingString(kVoiceDeviceKey, QString::fromUtf8(id));
}

double Director::motionVoiceOffsetSeconds() const
{
    const SettingsAccess* store = settings();
    if (!store)
        return 0.0;
    // The stored number is not taken on trust: a value that is not finite reads as 0, and others
    // are held within two seconds either way.
    const double v = store->getSettingValueDouble(kVoiceOffsetKey);
    return std::isfinite(v) ? std::clamp(v, -2.0, 2.0) : 0.0;
}

void Director::setMotionVoiceOffsetSeconds(double seconds)
{
    SettingsAccess* store = settings();
    if (!store || !std::isfinite(seconds))
        return;
    // Hundredths, halves away from zero (std::round's rule).
    const double v = seconds < -2.0 ? -2.0 : std::round(std::min(seconds, 2.0) * 100.0) / 100.0;
    // While the key is absent the value is written even if it equals what is read now, so an
    // explicit choice does reach the store.
    if (std::abs(v - motionVoiceOffsetSeconds()) < 0.001 && store->hasSettingValue(kVoiceOffsetKey))
        return;
    store->updateSettingDouble(kVoiceOffsetKey, v);
}

QString Director::motionRecordNotice() const
{
    return motion.recordNotice;
}

// Set by startMotionSoundtrack and cleared when the sound ends, stalls or is stopped. It can be
// true during a take with a voice, although motionTakeTimeUs then reads the voice first.
bool Director::motionRecordFollowsSound() const
{
    return motion.recordFollowsSound;
}

// ---- starting and stopping -------------------------------------------------------------------

namespace {

void refreshTakePanel(Director& d)
{
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}

void repaintTakeViewer(Director& d)
{
    if (d.viewer)
        d.viewer->repaintCanvas();
}

bool stopBeforePlayhead(const Director& d)
{
    const int stop = d.motionSettings.recordStopFrame;
    // A stop on the playhead itself is allowed and gives a take of one frame: the first commit
    // writes it and finishes.
    return stop >= 0 && stop < d.playhead;
}

// Translated when shown, never kept: the language is chosen after start-up begins.
QString stopBeforeText()
{
    return QObject::tr("Stop is before the current frame.");
}

} // namespace

void Director::setMotionRecording(bool on)
{
    // A second start is ignored, since it would restart the count or replace the snapshot that
    // undo needs.
    if (on && (motion.countdown || motion.recording))
        return;
    if (on) {
        ensureMotionAutoAssign(*this);
        if (!motion.cameraOn)
            setMotionCamera(true);
        // The camera is tested again because switching it on may not have worked. Without a
        // camera, a figure and a layer nothing starts, and no notice is set.
        if (motion.cameraOn && selectedMotionFigureId(*this) >= 0 && !layers.empty()) {
            // Refused before the countdown, not after the performer has counted along with it.
            if (layerLocked(*this, activeLayer)) {
                motion.recordNotice = tr("This layer is locked.");
            } else if (stopBeforePlayhead(*this)) {
                motion.recordNotice = stopBeforeText();
            } else {
                motion.recordNotice.clear();
                if (motionSettings.countdownEnabled)
                    beginMotionCountdown();
                else
                    beginMotionRecord();
            }
        }
    } else if (motion.countdown) {
        cancelMotionCountdown();
    } else {
        // With no take under way finishMotionRecord returns at once, so switching off twice does
        // no harm.
        finishMotionRecord();
    }
    refreshTakePanel(*this);
}

// Shows 3, 2 and 1 for at least a second each, stepped by stepMotionCountdown. The count borrows
// recordClock, which beginMotionRecord starts afresh for the take.
void Director::beginMotionCountdown()
{
    motion.countdown = true;
    motion.countdownNumber = 3;
    motion.following = true;
    motionCaptureRunning = true;
    motion.recordClock.start();
    repaintTakeViewer(*this);
}

// Ends only the count; following and motionCaptureRunning keep their values. It also serves the
// normal end of the countdown and the finish of a take.
void Director::cancelMotionCountdown()
{
    motion.countdown = false;
    motion.countdownNumber = 0;
}

void stepMotionCountdown(Director& d)
{
    if (d.playing) {
        // The countdown waits for the scene to stop.
        d.motion.recordClock.start();
    } else if (d.motion.recordClock.elapsed() >= 1000) {
        // Restarting the clock drops one number per step however late the step comes: after a gap
        // of 2500 ms a 3 becomes 2, not 1.
        d.motion.recordClock.start();
        if (d.motion.countdownNumber <= 1) {
            d.cancelMotionCountdown();
            d.beginMotionRecord();
        } else {
            --d.motion.countdownNumber;
        }
    }
    refreshTakePanel(d);
    repaintTakeViewer(d);
}

void Director::beginMotionRecord()
{
    // Everything setMotionRecording tested is tested again, because the layer, the playhead or the
    // selection may have changed during the countdown.
    const int figureId = selectedMotionFigureId(*this);
    if (!motion.cameraOn || figureId < 0 || layers.empty())
        return;
    // A take writes keys on the active layer, as the library's Apply would.
    if (layerLocked(*this, activeLayer)) {
        motion.recordNotice = tr("This layer is locked.");
        return;
    }
    if (stopBeforePlayhead(*this)) {
        motion.recordNotice = stopBeforeText();
        return;
    }
    motion.recordNotice.clear();
    motion.recording = true;
    motion.following = true;
    motionCaptureRunning = true;
    // Figure and layer are fixed here for the whole take, so commits go on writing to them even if
    // the selection moves.
    motion.recordFigure = figureId;
    // No mouth is held yet, so the first frame takes a fresh one.
    motion.heldMouthFrame = -1;
    motion.recordLayer = activeLayer;
    motion.recordStartFrame = std::max(playhead, 0);
    // Read before the first commit writes into the layer, so it is the location from before the
    // take.
    const Figure authored = authoredMotionFigure(*this);
    motion.recordStartLocation = authored.location;
    motion.recordStartKnown = true;
    // From here to the loop below the state before the take is copied for finishMotionRecord's
    // undo step. takeKeysBefore and takeSnapshot run in parallel: entry i of one is the frame
    // number of entry i of the other.
    motion.takeSoundsBefore = soundClips;
    motion.takeKeysBefore.clear();
    motion.takeSnapshot.clear();
    if (motion.recordLayer >= 0 && motion.recordLayer < int(layers.size()))
        for (const auto& [frame, key] : layers[std::size_t(motion.recordLayer)].frames) {
            motion.takeKeysBefore.push_back(frame);
            motion.takeSnapshot.push_back(key);
        }
    // No reading can equal -1, so the first one always counts as movement and the stall timer
    // starts from it.
    motion.audioClockLastUs = -1;
    motion.audioClockMovedMs = 0;
    motion.audioClockStalled = false;
    motion.recordClock.start();
    if (motionSettings.recordVoice)
        startMotionVoice();
    // The first frame is written at once, without waiting for the clock, and leaves the playhead
    // one frame on.
    commitMotionRecordFrame();
    // If the stop lies on the start frame, the commit above has already finished the take;
    // starting the sound now would leave it playing with no take to stop it.
    if (motion.recording)
        startMotionSoundtrack();
    // Started again so that the time spent opening the microphone and the sound output does not
    // count; otherwise the first step would skip frames.
    motion.recordClock.start();
    // The voice clock starts from what the source has delivered by now.
    motion.voiceStartUs = -1;
    // Called for its effect, not its result: with voiceStartUs at -1 it stores the present reading
    // as the zero of the take.
    if (motion.voiceWriter)
        motionTakeTimeUs(*this);
}

// ---- the record clock ------------------------------------------------------------------------

namespace {

qint64 voiceProcessedUs(Director& d)
{
    // Reading this clock is also what records the voice: each call moves the waiting bytes from
    // the device to the writer. The caller must have checked that voiceWriter exists.
    MotionSession& m = d.motion;
    if (m.voiceDevice && m.voiceWriter) {
        const QByteArray bytes = m.voiceDevice->readAll();
        if (!bytes.isEmpty())
            m.voiceWriter->write(bytes);
    }
    const QAudioFormat& format = m.voiceWriter->audioFormat();
    // Time is the amount of sound written. At 44100 Hz, mono, 16-bit, a second is 88200 bytes, so
    // 44100 bytes read as 500000 microseconds. Multiplying before dividing keeps the fraction of a
    // second.
    const qint64 perSecond = qint64(format.bytesPerFrame()) * format.sampleRate();
    return perSecond > 0 ? qint64(m.voiceWriter->byteCount() * 1000000ull / quint64(perSecond)) : 0;
}

// Notes an audio clock reading; true once it has not moved for half a second of record clock.
bool audioClockStalls(MotionSession& m, qint64 readingUs, qint64 clockMs)
{
    // A reading last seen to change at 1200 ms of record clock and still the same at 1700 ms is a
    // stall. The flag then stays set until the next take begins.
    if (readingUs != m.audioClockLastUs) {
        m.audioClockLastUs = readingUs;
        m.audioClockMovedMs = clockMs;
    } else if (clockMs - m.audioClockMovedMs >= 500) {
        m.audioClockStalled = true;
    }
    return m.audioClockStalled;
}

// Dropping the frame limit lets the take run on past the end of the sound. motionSoundtrackPlaying
// is left alone, so stopMotionSoundtrack still knows there is an output to stop.
void endFollowingSound(MotionSession& m)
{
    m.recordFollowsSound = false;
    m.soundtrackFrames = 0;
}

} // namespace

// Microseconds since the take began, from the first source that applies: the record clock once an
// audio clock has stalled, then the voice, then the scene's sound, then the record clock. The
// audio comes first so that the keys stay in step with what is heard or recorded. The call changes
// the session, as it drains the voice and may give up an audio clock.
long long motionTakeTimeUs(Director& d)
{
    MotionSession& m = d.motion;
    const qint64 clockMs = m.recordClock.elapsed();
    // After a stall the take never goes back to the audio clock, even if it moves again.
    if (m.audioClockStalled)
        return clockMs * 1000;
    if (m.voiceWriter) {
        const qint64 processed = voiceProcessedUs(d);
        if (m.voiceStartUs < 0)
            m.voiceStartUs = processed;
        if (audioClockStalls(m, processed, clockMs))
            return clockMs * 1000;
        return std::max<qint64>(processed - m.voiceStartUs, 0);
    }
    if (m.recordFollowsSound && d.soundOutput) {
        const qint64 p = d.soundOutput->processedUSecs();
        const bool isPlaying = d.soundOutput->isPlaying();
        if (p > 0 && isPlaying) {
            if (audioClockStalls(m, p, clockMs)) {
                endFollowingSound(m);
                return clockMs * 1000;
            }
            // Usable as it is, because startMotionSoundtrack plays from the take's first frame.
            return p;
        }
        // Either the sound has played and stopped, or it has not begun within 250 ms. In both
        // cases the record clock takes over for the rest of the take.
        if (p > 0 || (!isPlaying && clockMs > 250)) {
            endFollowingSound(m);
            return clockMs * 1000;
        }
        // The output says it plays but has processed nothing. Its first reading is noted only
        // after 250 ms, so the take gives up on it at about 750 ms.
        if (clockMs > 250 && audioClockStalls(m, p, clockMs)) {
            endFollowingSound(m);
            return clockMs * 1000;
        }
        // Holds the take on its start frame until the sound really begins: the playhead is already
        // past that frame, so stepMotionRecord writes nothing.
        return 0;
    }
    return clockMs * 1000;
}

// Writes the frame that is due by now, if it is not written yet. The playhead stands on the next
// frame to write, and the due frame comes from elapsed time, not from counting steps, so a slow
// step skips frames instead of slowing the take.
void stepMotionRecord(Director& d)
{
    if (d.fps <= 0)
        return;
    MotionSession& m = d.motion;
    const bool voice = bool(m.voiceWriter);
    const qint64 t = motionTakeTimeUs(d);
    // At 24 frames a second and t = 500000 this gives 12, so a take begun on frame 10 is due to
    // write frame 22. If the playhead still stood on 20, frames 20 and 21 would be passed over.
    qint64 n = qint64(d.fps) * t / 1000000;
    // While the sound leads, the take stays within its frames: with 48 of them n goes no higher
    // than 47. Read after motionTakeTimeUs, which may just have ended the following.
    if (!voice && m.recordFollowsSound && m.soundtrackFrames > 0)
        n = std::min<qint64>(n, m.soundtrackFrames - 1);
    qint64 target = std::max<qint64>(n, 0) + m.recordStartFrame;
    const int stop = d.motionSettings.recordStopFrame;
    if (stop >= 0)
        target = std::min<qint64>(target, stop);
    // The due frame is already written. Only a playhead beyond the stop ends the take here;
    // reaching the stop normally ends it inside the commit.
    if (d.playhead > target) {
        if (stop >= 0 && d.playhead > stop)
            d.finishMotionRecord();
        return;
    }
    d.playhead = int(target);
    d.recomputeMotionDrive();
    d.commitMotionRecordFrame();
    d.applyMotionRecordPose();
}

// ---- committing a frame ----------------------------------------------------------------------

void Director::commitMotionRecordFrame()
{
    // Commits go to the layer fixed at the start, whose index is checked each time since layers
    // may have been removed meanwhile.
    if (!motion.recording || motion.recordLayer < 0 || motion.recordLayer >= int(layers.size()))
        return;
    recomputeMotionDrive();
    const int f = std::max(playhead, 0);
    const int stop = motionSettings.recordStopFrame;
    // Past the stop nothing more is written; the take just ends.
    if (stop >= 0 && f > stop) {
        finishMotionRecord();
        return;
    }
    Frame* key = motionContentKey(*this, motion.recordLayer, f, motion.recordFigure);
    // Without a key the playhead stays where it is, so the next step tries again.
    if (!key)
        return;
    // With no active drive the figure keeps the pose it has, and the take still moves on.
    if (motion.drive.active) {
        MotionDrive& drive = motion.drive;
        if (drive.generatedMouth) {
            const auto binding = motionBindings.find(motion.recordFigure);
            // The number of frames a generated mouth shape stays, 1 to 3; without a binding each
            // frame gets its own.
            const int hold =
                binding == motionBindings.end() ? 1 : std::clamp(binding->second.mouthHold, 1, 3);
            const int h = motion.heldMouthFrame;
            // With a hold of 3 and a mouth taken on frame 10, frames 11 and 12 repeat it and frame
            // 13 takes a new one. The test f >= h drops the held mouth if the playhead has gone
            // back before it.
            if (h >= 0 && f >= h && f - h < hold) {
                drive.mouthPose = motion.heldMouthPose;
                drive.outerLips = motion.heldOuterLips;
                drive.innerLips = motion.heldInnerLips;
            } else {
                motion.heldMouthFrame = f;
                motion.heldMouthPose = drive.mouthPose;
                motion.heldOuterLips = drive.outerLips;
                motion.heldInnerLips = drive.innerLips;
            }
        }
        if (Figure* figure = key->findFigureMutable(motion.recordFigure))
            applyDriveToFigure(*figure, drive);
    }
    invalidateFinalFrameCacheForFrame(f);
    // A lighter move than a full playhead move: the take writes the next frame when its time
    // comes.
    playhead = f + 1;
    const auto& frames = layers[std::size_t(motion.recordLayer)].frames;
    // Moves on only if the layer already has a key on the next frame; otherwise it stays on f.
    currentFrame = frames.count(f + 1) ? f + 1 : f;
    updateFrameText();
    if (viewer)
        viewer->repaintCanvas();
    if (advancedTimeline)
        advancedTimeline->updatePlayhead();
    // Tested after the playhead has moved, because finishMotionRecord takes playhead - 1 as the
    // last frame of the take.
    if (stop >= 0 && f >= stop)
        finishMotionRecord();
}

// ---- finishing a take ------------------------------------------------------------------------

QString motionVoiceKeepFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Audio/Recordings");
}

namespace {

// Moves a voice that could not become a clip to where the user keeps recordings; the path it
// now has, empty when it could not be kept.
QString keepUnattachedVoice(const QString& path)
{
    const QString folder = motionVoiceKeepFolder();
    QDir().mkpath(folder);
    for (int n = 1; n < 100000; ++n) {
        // Takes the first free number: with takeVoice1.wav and takeVoice2.wav present, the voice
        // becomes takeVoice3.wav.
        const QString target = folder + QStringLiteral("/takeVoice%1.wav").arg(n);
        if (QFile::exists(target))
            continue;
        // The copy serves where a rename is refused, as it can be between two drives. The remove
        // then clears the source; after a rename there is nothing left to remove.
        if (QFile::rename(path, target) || QFile::copy(path, target)) {
            QFile::remove(path);
            return target;
        }
        // A free name that takes neither rename nor copy ends the search, so a folder that can't
        // be written is not tried thousands of times.
        return QString();
    }
    return QString();
}

} // namespace

void Director::finishMotionRecord()
{
    // The snapshots are tested besides the flag; both are emptied at the end, which makes a second
    // call do nothing.
    if (!motion.recording && motion.takeSnapshot.empty() && motion.takeKeysBefore.empty())
        return;
    // Cleared first, so that a commit reached from any call below returns at once.
    motion.recording = false;
    motion.recordStartKnown = false;
    cancelMotionCountdown();
    stopMotionSoundtrack();
    invalidateFinalFrameCache();
    const int layer = motion.recordLayer;
    // Thumbnails wait for the event loop, so the range is captured by value now: recordLayer is
    // reset further down and the playhead may move before the timer fires.
    if (layer >= 0)
        QTimer::singleShot(0, this,
                           [this, layer, first = motion.recordStartFrame,
                            last = std::max(motion.recordStartFrame, playhead - 1)] {
                               refreshMotionThumbnails(layer, first, last);
                           });
    bool voiceAttached = false;
    const QString voicePath = stopMotionVoice();
    if (!voicePath.isEmpty()) {
        // Must come before the undo step is built, because the new clip has to be in soundClips by
        // then.
        voiceAttached = attachMotionVoice(voicePath);
        if (voiceAttached) {
            QFile::remove(voicePath);
        } else {
            // The recording is the performer's: it is kept and its place told.
            const QString kept = keepUnattachedVoice(voicePath);
            installedUserMessages().showMessage(
                kept.isEmpty()
                    ? tr("The voice of the take could not be added to the scene, nor kept.")
                    : tr("The voice of the take could not be added to the scene. It was kept as "
                         "%1.")
                          .arg(QDir::toNativeSeparators(kept)));
        }
    }
    // Set by stopMotionVoice. The case of a voice that exists but was not attached has no message
    // here, since the one above has already spoken of it.
    if (motion.voiceCutShort) {
        // What reached the disk before a write failed is all the take has: said, not hidden.
        if (voicePath.isEmpty())
            installedUserMessages().showMessage(
                tr("The voice of the take could not be written (is the disk full?). The take has "
                   "no voice."));
        else if (voiceAttached)
            installedUserMessages().showMessage(
                tr("The voice of the take could not all be written (is the disk full?). It was "
                   "added up to where the writing stopped."));
        motion.voiceCutShort = false;
    }
    // Deletes the temporary folder with whatever is still in it, so it must follow the reading and
    // the moving of the voice file.
    motion.voiceFolder.reset();
    if (layer >= 0 && layer < int(layers.size())) {
        std::vector<int> keysAfter;
        std::vector<Frame> framesAfter;
        for (const auto& [frame, key] : layers[std::size_t(layer)].frames) {
            keysAfter.push_back(frame);
            framesAfter.push_back(key);
        }
        // A layer empty both before and after, with no voice added, makes no undo step and leaves
        // the scene unmarked.
        if (!motion.takeKeysBefore.empty() || !keysAfter.empty() || voiceAttached) {
            // The keys of the layer and the scene's sounds go into the same step, so one undo
            // takes back the performance together with its voice.
            Undo::instance().addReplaceLayerUndo(
                motion.takeKeysBefore, motion.takeSnapshot, keysAfter, framesAfter, layer,
                PropKeyframeStore(), PropKeyframeStore(), false, {}, {}, {}, {},
                motion.takeSoundsBefore, soundClips, voiceAttached);
            setSceneDirty();
        }
    }
    motion.takeSnapshot.clear();
    motion.takeKeysBefore.clear();
    motion.takeSoundsBefore = SoundClipStore();
    motion.recordFigure = -1;
    motion.recordLayer = -1;
    updateViews(false);
    refreshTakePanel(*this);
}

void Director::refreshMotionThumbnails(int layer, int first, int last)
{
    // Checked on every pass, as layers can disappear between two timer calls.
    if (layer < 0 || layer >= int(layers.size()) || last < first)
        return;
    // The layer of the take is made active only while its thumbnails are drawn, and put back
    // before control returns to the event loop.
    const int keepLayer = activeLayer;
    activeLayer = layer;
    const auto& frames = layers[std::size_t(layer)].frames;
    // Frames 0 to 9 are done as 0 to 3, 4 to 7 and 8 to 9. Frames the take skipped have no key and
    // are passed over.
    for (int i = first; i <= std::min(first + 3, last); ++i)
        if (frames.count(i))
            updateThumbnail(i);
    activeLayer = keepLayer;
    // Four a pass keep the window answering after a long take.
    if (first + 3 < last)
        QTimer::singleShot(0, this, [this, layer, first, last] {
            refreshMotionThumbnails(layer, first + 4, last);
        });
}

// ---- following the scene audio ---------------------------------------------------------------

void Director::startMotionSoundtrack()
{
    motion.recordFollowsSound = false;
    // A take inside a clip or on the character stage is not timed by the scene's sound.
    if (!mainWindow || !soundOn || !sceneSoundHeard(*this) || fps < 1 || !soundOutput ||
        !finishSoundProcessing(*this))
        return;
    if (!getTimelineSoundTrack())
        return;
    const double x = double(motion.recordStartFrame) / fps;
    const double duration = soundTrack->getDuration();
    // Less than about a hundredth of a second of sound left is not worth following; the record
    // clock times the take.
    if (duration <= x + 0.01)
        return;
    // The take's soundtrack is the one sound heard: every other player stops first.
    stopAllSounds();
    soundOutput->stopPlayback();
    soundOutput->setVolume(1.0);
    if (!soundOutput->open(soundTrack.get()) ||
        !soundOutput->play(*soundTrack, soundTrack->secondsToSamples(x),
                           soundTrack->secondsToSamples(duration), false, false)) {
        // The take goes on by its record clock; the performer hears once, as playback would
        // say it, why the scene stays silent.
        if (!soundState->noOutputReported) {
            soundState->noOutputReported = true;
            QTimer::singleShot(0, this, [this] { reportNoSoundOutput(*this); });
        }
        return;
    }
    // The frames the remaining sound covers, at least 1. A take from frame 48 at 24 a second
    // starts at 2.0 s; with 5.0 s of sound, 72 frames are left.
    motion.soundtrackFrames = std::max(1, int(std::lround(fps * (duration - x))));
    motion.recordFollowsSound = true;
    // Set beside recordFollowsSound because that flag may drop during the take, while this one
    // lasts until the output is stopped.
    motionSoundtrackPlaying = true;
}

void Director::stopMotionSoundtrack()
{
    // Returns when this take started no sound, so an output in use for something else is not cut
    // off.
    if (!motion.recordFollowsSound && !motionSoundtrackPlaying)
        return;
    const bool playingSound = motionSoundtrackPlaying || motion.recordFollowsSound;
    motion.recordFollowsSound = false;
    motion.soundtrackFrames = 0;
    motionSoundtrackPlaying = false;
    if (playingSound && soundOutput)
        soundOutput->stopPlayback();
}

// ---- the voice -------------------------------------------------------------------------------

namespace {

// Inputs set on the session come before those of the system.
AudioInputs& voiceInputsOf(const Director& d)
{
    return d.motion.voiceInputs ? *d.motion.voiceInputs : systemAudioInputs();
}

QAudioFormat voiceFormat(int rate, int channels)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    return format;
}

} // namespace

void Director::startMotionVoice()
{
    // The take goes on without its voice whatever fails here, but the performer hears why once,
    // at its start, while the performance can still be repeated with a working microphone. Told
    // after this turn of the event loop, when the take runs: the box then holds up nothing.
    const auto noVoice = [this](const QString& reason) {
        QTimer::singleShot(0, this, [reason] {
            installedUserMessages().showMessage(
                tr("This take is recorded without voice: %1").arg(reason));
        });
    };
    // Nothing is stored in the session until folder, file and writer all exist; a failure before
    // that only drops local objects, and the take runs on another clock.
    AudioInputs& inputs = voiceInputsOf(*this);
    const QList<AudioInputDescription> list = inputs.inputs();
    const QByteArray wanted = motionVoiceDeviceId();
    const AudioInputDescription* device = nullptr;
    if (!wanted.isEmpty())
        for (const AudioInputDescription& input : list)
            if (input.id == wanted && !device)
                device = &input;
    // Reached with no choice made, or with the chosen microphone no longer in the list; the
    // default input then steps in.
    if (!device) {
        const QByteArray fallback = inputs.defaultInputId();
        for (const AudioInputDescription& input : list)
            if (input.id == fallback && !device)
                device = &input;
    }
    if (!device) {
        noVoice(tr("no microphone was found."));
        return;
    }
    QAudioFormat format = voiceFormat(44100, 1);
    if (!inputs.isFormatSupported(device->id, format)) {
        const QAudioFormat& preferred = device->preferredFormat;
        // Keeps the device's own rate but at most two channels: a microphone that prefers 48000 Hz
        // and four channels is asked for 48000 Hz stereo. The samples stay 16-bit in any case.
        format = voiceFormat(preferred.sampleRate() > 0 ? preferred.sampleRate() : 44100,
                             preferred.channelCount() >= 2 ? 2 : 1);
        if (!inputs.isFormatSupported(device->id, format)) {
            noVoice(tr("the microphone %1 does not record 16-bit sound.").arg(device->description));
            return;
        }
    }
    // A private folder and a file made for us alone: nothing another user plants there can be
    // written through, and nobody else can read the performer's voice.
    const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    auto folder =
        std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/vellumkin-voice-XXXXXX"));
    if (!folder->isValid()) {
        noVoice(tr("no folder could be made for it in %1 (%2).")
                    .arg(QDir::toNativeSeparators(temporary), folder->errorString()));
        return;
    }
    QString path;
    {
        QTemporaryFile file(folder->path() + QStringLiteral("/take-XXXXXX.wav"));
        // The object only reserves a unique name. Without this the file would be deleted at the
        // end of the block, before the writer opens it by its path.
        file.setAutoRemove(false);
        if (!file.open()) {
            noVoice(tr("its file could not be made in %1 (%2).")
                        .arg(QDir::toNativeSeparators(folder->path()), file.errorString()));
            return;
        }
        path = file.fileName();
    }
    auto writer = std::make_unique<AudioWriterWAV>(format);
    if (!writer->start(path, false)) {
        noVoice(tr("its file could not be written (%1).").arg(writer->errorString()));
        QFile::remove(path);
        return;
    }
    // From here the session owns the pieces, so a later failure has to be undone through
    // stopMotionVoice.
    motion.voiceFolder = std::move(folder);
    motion.voicePath = path;
    motion.voiceWriter = std::move(writer);
    motion.voiceStream = inputs.openStream(device->id, format);
    motion.voiceDevice = motion.voiceStream ? motion.voiceStream->start() : nullptr;
    if (!motion.voiceDevice || motion.voiceStream->error() != QAudio::NoError) {
        // Takes down stream and writer in the usual order; a path comes back only if some sound
        // was written, and that file is discarded too.
        const QString left = stopMotionVoice();
        if (!left.isEmpty())
            QFile::remove(left);
        motion.voiceFolder.reset();
        // The message below already explains the missing voice; a flag left set would bring a
        // second one when the take finishes.
        motion.voiceCutShort = false;
        noVoice(tr("the microphone %1 could not be started.").arg(device->description));
    }
}

// Closes the recording and returns its path, or an empty one if there is no voice to use. Calling
// it without a recording is harmless.
QString Director::stopMotionVoice()
{
    if (motion.voiceStream) {
        if (motion.voiceDevice && motion.voiceWriter) {
            // What the device still holds is fetched before the stream stops, or the last moments
            // of the voice would be missing.
            const QByteArray rest = motion.voiceDevice->readAll();
            if (!rest.isEmpty())
                motion.voiceWriter->write(rest);
        }
        motion.voiceStream->stop();
        motion.voiceStream.reset();
    }
    // The pointer came from the stream, which is gone by now, so it must not be used again.
    motion.voiceDevice = nullptr;
    motion.voiceCutShort = false;
    if (motion.voiceWriter) {
        const bool failed = motion.voiceWriter->failure() != AudioWriterWAV::Failure::None;
        // stop() stands first so that it runs even after an earlier write has failed.
        motion.voiceCutShort = !motion.voiceWriter->stop() || failed;
        motion.voiceWriter.reset();
    }
    const QString path = motion.voicePath;
    motion.voicePath.clear();
    motion.voiceStartUs = -1;
    if (path.isEmpty())
        return QString();
    // A file of 44 bytes or fewer counts as holding no sound: it is deleted and no path is
    // returned.
    if (QFileInfo(path).size() > 44)
        return path;
    QFile::remove(path);
    return QString();
}

bool Director::attachMotionVoice(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.size() <= 44)
        return false;
    const int startFrame = motion.recordStartFrame;
    const double offset = motionVoiceOffsetSeconds();
    const MotionVoicePlacement placed = placeMotionVoice(startFrame, fps, offset);
    int clipFrame = placed.frame;
    int trimInMs = 0;
    // Shifts of half a millisecond or less are left alone, and the recorded bytes go in unchanged.
    if (placed.leadSeconds > 0.0005 || placed.trimSeconds > 0.0005) {
        switch (rewriteMotionVoice(bytes, placed.leadSeconds, placed.trimSeconds)) {
        case MotionVoiceRewrite::NothingLeft:
            return false;
        // The bytes can't be rewritten in this form, so the clip itself carries the shift, through
        // its frame and its trimmed start.
        case MotionVoiceRewrite::NotCanonical: {
            const MotionVoiceClipTrim trim = motionVoiceClipTrim(startFrame, fps, offset);
            clipFrame = trim.frame;
            trimInMs = trim.trimInMs;
            break;
        }
        case MotionVoiceRewrite::Unchanged:
        case MotionVoiceRewrite::Rewritten:
            break;
        }
    }
    // Hashed after any rewriting, so the key names exactly the bytes that are stored.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    // Equal bytes have equal keys and may already belong to another clip; dropBytes must then
    // leave them in place when this attachment fails.
    const bool known = embeddedAudio.count(key) != 0;
    registerProjectAudioBytes(key, bytes);
    const QString ref = QStringLiteral("vrel-asset:") + key;
    auto dropBytes = [&] {
        if (!known)
            embeddedAudio.erase(key);
    };
    std::unique_ptr<TSoundTrack> decoded;
    // A sound already loaded under this reference is not decoded again; decoded stays empty and
    // the check below looks the loaded one up.
    if (!checkSoundIsLoaded(ref)) {
        decoded.reset(loadSoundFromRef(ref));
        if (!decoded) {
            dropBytes();
            return false;
        }
    }
    if (trimInMs > 0) {
        const TSoundTrack* sound = decoded ? decoded.get() : retrieveSound(ref);
        const qint64 rate = sound ? sound->getSampleRate() : 0;
        const qint64 count = sound ? sound->getSampleCount() : 0;
        const qint64 ms = rate > 0 ? qint64(std::llround(count * 1000.0 / rate)) : 0;
        // The trim must leave something to hear: 35280 samples at 44100 Hz last 800 ms, so a trim
        // of 800 is refused and one of 799 passes.
        if (rate <= 0 || count <= 0 || ms <= 0 || ms <= trimInMs) {
            dropBytes();
            return false;
        }
    }
    // Ownership is given up only after the last check; until then each early return frees the
    // decoded sound.
    if (decoded)
        addLoadedSound(ref, decoded.release());
    SoundKeyframe clip;
    clip.path = ref;
    clip.label = QStringLiteral("Voice");
    clip.trimStartMs = trimInMs;
    soundClips.insert(clipFrame, clip);
    // The mixed track built earlier does not contain the new clip and has to be made again.
    invalidateSoundTrackCache();
    return true;
}

// ---- the record trigger ----------------------------------------------------------------------

void Director::applyMotionRecordPose()
{
    // A request from the filter is used up at once, even if the open capture window then mutes it,
    // so it can't fire later when that window closes. The gamepad button is not muted by the
    // window.
    bool fired = motion.filter.recordRequested;
    motion.filter.recordRequested = false;
    if (fired && motionPanel && motionPanel->captureWindowOpen())
        fired = false;
    const int button = motionSettings.recordButton;
    if (button >= 7 && button <= 18) {
        const GamepadState pad = pollGamepad();
        if (pad.connected && gamepadControlHeld(pad, button)) {
            // Only the change from up to down fires. A button kept down would otherwise start and
            // stop takes on every poll.
            if (!motion.recordButtonHeld)
                fired = true;
            motion.recordButtonHeld = true;
        } else {
            // A pad that disconnects counts as released, so a press after it returns fires again.
            motion.recordButtonHeld = false;
        }
    }
    if (!fired)
        return;
    // One trigger does three things: it calls off a countdown, ends a running take or starts a new
    // one.
    if (motion.countdown) {
        cancelMotionCountdown();
    } else if (motion.recording) {
        finishMotionRecord();
    } else {
        setMotionRecording(true);
        // setMotionRecording has refreshed the panel itself.
        return;
    }
    refreshTakePanel(*this);
}
