// Playback: one loop on the GUI thread that shows the scene's frames in time, clocked by the
// sound device when the sound plays and by the frame rate otherwise. The loop processes events
// on every turn, so any command (a second "play" included) runs inside it; the guards that keep
// that safe are `playing` (playhead moves return at once) and `inPlayLoop` (saves wait).
#include "director/core/director.h"
#include "director/sound/sound_processing.h"

#include "director/core/links.h"
#include "director/physics/live_physics.h"
#include "director/sound/sound_state.h"
#include "seams/clock.h"
#include "seams/settings_access.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The springs settle on the frame where playing stopped, and their clock starts from now: the
// time the run took is not owed to them as steps.
void restartLiveDynamicsAfterPlayback(Director& d)
{
    d.prerollLiveDynamics();
    d.liveDynamics.liveAccumulator = 0.0;
    d.liveDynamics.liveClockMs = installedClock().nowMs();
}

} // namespace

namespace {

// Puts the stop-motion live view back however the loop is left.
struct LiveViewSuspension
{
    LiveViewSuspension() { StopMotionSession::instance().setLiveViewSuspended(true); }
    ~LiveViewSuspension() { StopMotionSession::instance().setLiveViewSuspended(false); }
    LiveViewSuspension(const LiveViewSuspension&) = delete;
    LiveViewSuspension& operator=(const LiveViewSuspension&) = delete;
};

// The canvas shows a run with the camera frame (and its fills undimmed, which it derives from the
// run itself); what it showed before comes back after.
struct PlaybackCanvasState
{
    bool cameraPreview = false;

    void enter(ViewerLink* viewer)
    {
        if (!viewer)
            return;
        cameraPreview = viewer->cameraPreviewOn();
        if (!cameraPreview)
            viewer->setCameraPreviewOn(true);
    }
    void leave(ViewerLink* viewer) const
    {
        if (!viewer)
            return;
        if (!cameraPreview)
            viewer->setCameraPreviewOn(false);
    }
};

enum class RunEnd { Stopped, EndedByItself, DeviceFailed };

struct RunSpan
{
    int first = 0; // the first frame shown (frame clock)
    int start = 0; // where a loop starts again
    int end = 0;   // the last frame of the run
};

int frameTimerInterval(int fps)
{
    return std::max(1, 1000 / std::max(fps, 1));
}

// Every 100 ms the panels hear the rate reached.
void reportRate(Director& d, Stopwatch& report)
{
    if (report.elapsed() >= 100) {
        emit d.playbackFpsUpdated(d.measuredFps, d.fps, true);
        report.start();
    }
}

void primeAhead(Director& d, int from, int end)
{
    d.primeFinalFrameCache(from, std::min(from + std::max(d.fps, 1) - 1, end));
}

// Waits until live physics has simulated `frame` again since an edit (Stop, among the events
// processed meanwhile, ends the wait); false when playback stopped.
bool awaitLivePhysicsFrame(Director& d, int frame)
{
    return waitForLivePhysicsFrame(d, frame, [&d](int) { return d.playing; }) && d.playing;
}

// Starts the sound that plays beside the timeline's (the stop-motion panel's) at a frame: with
// the first frame a run shows, and at the loop start each time the run wraps.
using SideSoundStart = std::function<void(int frame)>;

// The sound drives the picture: the frame is read from the device's played time, so the
// picture never drifts from the sound; slow frames are skipped, not delayed.
RunEnd runAudioClock(Director& d, const TSoundTrack& track, const RunSpan& span, bool loops,
                     long long frameUs, Stopwatch& report, int& lastShown,
                     const SideSoundStart& sideSoundFrom)
{
    TSoundOutputDevice& device = *d.soundOutput;
    const double frameSeconds = 1.0 / d.fps;
    // The sound starts with its first frame: one that live physics simulates again after an edit
    // is waited for (the rebuild goes on from the events processed meanwhile).
    if (!awaitLivePhysicsFrame(d, span.start))
        return RunEnd::Stopped;
    device.stopPlayback();
    device.setVolume(1.0);
    if (!device.open(&track) ||
        !device.play(track, track.secondsToSamples(span.start * frameSeconds),
                     track.secondsToSamples(frameSeconds * (span.end + 1)), loops, false)) {
        // Without an output the run goes on by the frame rate; the user hears why once.
        if (!d.soundState->noOutputReported) {
            d.soundState->noOutputReported = true;
            reportNoSoundOutput(d);
        }
        return RunEnd::DeviceFailed;
    }

    sideSoundFrom(span.start);
    d.showPlaybackFrame(span.start);
    lastShown = span.start;
    Stopwatch frameInterval;
    frameInterval.start();
    // A device that neither takes sound nor plays any for this long has stopped working. What
    // it has taken and not yet played is its latency, which it may sit on; and a device may
    // take over a second to start (a null sink takes up to two), so until it has taken a
    // quarter of a second it gets longer.
    Stopwatch stall;
    stall.start();
    const qint64 stallLimitMs = std::max<qint64>(1000, 4 * frameUs / 1000);
    constexpr qint64 kStartingLimitMs = 4000;
    constexpr long long kStartedUs = 250000;
    long long lastProcessed = -1;
    long long lastConsumed = -1;
    const int n = span.end - span.start;
    const long long window = frameUs * (n + 1);
    long long lap = 0;
    while (d.playing) {
        const long long p = device.processedUSecs();
        // The device wrapped to the loop start: the side sound starts there again with it.
        if (loops && p / window != lap) {
            lap = p / window;
            sideSoundFrom(span.start);
        }
        const long long c = device.consumedUSecs();
        if (p != lastProcessed || c != lastConsumed) {
            lastProcessed = p;
            lastConsumed = c;
            stall.start();
        }
        const qint64 latencyMs = std::max<long long>(0, c - p) / 1000;
        const qint64 allowedMs =
            c < kStartedUs ? std::max(kStartingLimitMs, stallLimitMs) : stallLimitMs + latencyMs;
        const long long q = loops ? p % window : p;
        const int f = span.start + static_cast<int>(std::min<long long>(n, q / frameUs));
        // A frame that live physics has not simulated again since an edit is not shown: the
        // picture holds until the rebuild reaches the sound's frame.
        if (f != lastShown && livePhysicsFrameSimulated(d, f)) {
            d.showPlaybackFrame(f);
            primeAhead(d, f, span.end);
            // Measured finer than whole milliseconds: at 24 fps those would read 24.4 or 23.8.
            const qint64 ns = frameInterval.nsecsElapsed();
            if (ns > 0)
                d.measuredFps = 1e9 / static_cast<double>(ns);
            frameInterval.start();
            lastShown = f;
        }
        reportRate(d, report);
        QThread::msleep(1);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!d.playing)
            return RunEnd::Stopped;
        if (device.hasError() || stall.elapsed() >= allowedMs) {
            // The picture goes on by the frame rate; the user hears once why the sound went.
            if (!d.soundState->outputLostReported) {
                d.soundState->outputLostReported = true;
                device.stopPlayback();
                reportSoundOutputLost(d);
            }
            return RunEnd::DeviceFailed;
        }
        if (!loops && p > 0 && !device.isPlaying()) {
            if (lastShown < span.end) {
                // The run ends on its last frame as the edited scene simulates it: a rebuild
                // that has not got there yet is carried on up to it first, or the canvas would
                // show the simulation from before the edit there.
                if (!awaitLivePhysicsFrame(d, span.end))
                    return RunEnd::Stopped;
                d.showPlaybackFrame(span.end);
                lastShown = span.end;
            }
            return RunEnd::EndedByItself;
        }
    }
    return RunEnd::Stopped;
}

// The frame rate drives the picture: each frame is held for 1000 / fps ms while events run.
RunEnd runFrameClock(Director& d, const RunSpan& span, int from, bool loops, Stopwatch& frameTimer,
                     Stopwatch& report, int& lastShown, const SideSoundStart& sideSoundFrom)
{
    // Held and measured finer than whole milliseconds: at 24 fps a frame lasts 41.67 ms, and
    // whole ones would hold it 42 (23.8 fps) and report that.
    const double waitNs = 1e9 / d.fps;
    int f = from;
    bool sideSoundDue = true; // with the first frame shown, and again after each wrap
    while (f <= span.end) {
        // After an edit live physics simulates the window again from its start: the run waits
        // for each frame the rebuild has not reached, rather than showing the simulation before
        // the edit there. The rebuild goes on from the events processed meanwhile.
        if (!livePhysicsFrameSimulated(d, f)) {
            if (!awaitLivePhysicsFrame(d, f))
                return RunEnd::Stopped;
            frameTimer.start(); // the frame is held its whole time once it is there
        }
        if (sideSoundDue) {
            sideSoundDue = false;
            sideSoundFrom(f);
        }
        d.showPlaybackFrame(f);
        lastShown = f;
        while (static_cast<double>(frameTimer.nsecsElapsed()) < waitNs && d.playing)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 ns = frameTimer.nsecsElapsed();
        if (ns > 0)
            d.measuredFps = 1e9 / static_cast<double>(ns);
        reportRate(d, report);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!d.playing)
            return RunEnd::Stopped;
        ++f;
        frameTimer.start();
        // Loop is read at each wrap: switched during the run, it takes effect at the end.
        if (f > span.end && loops && d.looping) {
            f = span.start;
            sideSoundDue = true;
        }
    }
    return RunEnd::EndedByItself;
}

} // namespace

void Director::applyLiveDynamicsTimerRule()
{
    if (!liveDynamicsTimer)
        return;
    if (liveDynamicsActive && !playing)
        liveDynamicsTimer->start(frameTimerInterval(fps));
    else
        liveDynamicsTimer->stop();
}

void Director::showPlaybackFrame(int frame)
{
    displayFrame = frame;
    playhead = frame;
    holdDisplayFrame = false;
    manageStopMotionImages();
    manageLinkedImages();
    const int key = getBaseFrameAndOffset(frame, activeLayer, true).first;
    if (key == -1) {
        selectedFigures.clear();
        selectedSegments.clear();
        if (advancedTimeline)
            advancedTimeline->updatePlayhead();
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        return;
    }
    currentFrame = key;
    if (viewer)
        viewer->repaintCanvasNow();
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, key));
    if (advancedTimeline)
        advancedTimeline->updatePlayhead();
}

void Director::togglePlay()
{
    // Not in the middle of a drag of either button, nor while a press on the canvas is held (a
    // tool's own drag sets no drag flag): its release would be lost to the playback.
    if (canvasPressInProgress()) {
        shortPlayFrames = 0;
        return;
    }
    // A run stopped from outside (a save, an open) is still unwinding: a play handled in the same
    // turn of its loop was pressed while it played, to stop it, and a new run would start inside
    // the old one, whose deferred save would then run with the old loop still on the stack.
    if (!playing && inPlayLoop) {
        shortPlayFrames = 0;
        return;
    }
    // A run starts alone; a call that stops one leaves the stopping to the run's end.
    if (!playing)
        stopAllSounds();
    PlaybackCanvasState canvas;
    canvas.enter(viewer);

    playing = !playing;
    if (!playing) {
        emit playbackFpsUpdated(0.0, fps, false);
    } else {
        emit playbackFpsUpdated(0.0, fps, true);
        applyLiveDynamicsTimerRule();
    }
    const int total = getTotalFrameCount();
    const int last = total - 1;
    const int startPlayhead = playhead;
    // The sound switch and the mode are read as the run starts. Inside a clip or on the character
    // stage the scene's sound is not what is shown: nothing of it plays, nor is it mixed.
    const bool sceneSound = soundOn && sceneSoundHeard(*this);
    StopMotionSession& stopMotion = StopMotionSession::instance();
    const int liveViewFrame = stopMotion.isWorkspaceActive() && stopMotion.isLiveViewActive() &&
                                      startPlayhead == stopMotion.cameraAtAbs() &&
                                      startPlayhead >= last
                                  ? startPlayhead
                                  : -1;

    if (!playing) {
        // A call from inside a run: the run notices at its next turn and ends there.
        shortPlayFrames = 0;
        runDeferredAfterPlay();
        return;
    }
    // Clips still being processed are waited for, so what plays is the sound they make; a
    // cancelled wait plays nothing.
    if (total <= 0 || (sceneSound && !finishSoundProcessing(*this))) {
        // Nothing to play: everything the start set is put back, the panels told that nothing
        // plays and live dynamics ticking again.
        playing = false;
        canvas.leave(viewer);
        shortPlayFrames = 0;
        emit playbackFpsUpdated(0.0, fps, false);
        applyLiveDynamicsTimerRule();
        return;
    }

    inPlayLoop = true;
    soundState->runGaveWay = false;
    int lastShown = startPlayhead;
    RunEnd end = RunEnd::Stopped;
    {
        const LiveViewSuspension suspension;
        const bool shortRun = shortPlayFrames > 0;
        RunSpan span;
        if (shortRun) {
            span.end = std::min(startPlayhead, last);
            span.start = span.first = std::max(0, span.end - shortPlayFrames);
        } else if (playRangeStart >= 0 && playRangeEnd >= playRangeStart) {
            // The range ends are key positions of the active layer (as setPlayRange stores
            // them), never frames: a position past the layer's last key plays to that key.
            const int length = getTotalLayerFrameCount();
            auto toFrame = [&](int value) {
                const int key = keyframeAbsFromSeqIndex(activeLayer, value);
                return std::clamp(key, 0, std::max(length - 1, 0));
            };
            span.start = toFrame(playRangeStart);
            // The end key plays its whole span, as both timelines draw the range.
            const int endKey = toFrame(playRangeEnd);
            span.end = std::clamp(endKey + std::max(getTweenFrames(endKey, activeLayer), 0), endKey,
                                  std::max(length - 1, 0));
            const int c = startPlayhead < last ? startPlayhead : 0;
            span.first = span.start <= c && c <= span.end ? c : span.start;
        } else {
            span.start = span.first = startPlayhead < last ? startPlayhead : 0;
            span.end = last;
        }
        primeAhead(*this, span.start, span.end);
        // The stop-motion panel's sound plays under the workspace's frames, from the frame shown
        // with it, as the timeline's sound does; without an output the user hears why once, as
        // for the timeline's sound.
        const bool stopMotionSound = sceneSound && stopMotion.isWorkspaceActive();
        const SideSoundStart stopMotionSoundFrom = [this, stopMotionSound](int frame) {
            bool noOutput = false;
            if (stopMotionSound &&
                !StopMotionHost::instance().playSoundFrom(frame, fps, &noOutput) && noOutput &&
                !soundState->noOutputReported) {
                soundState->noOutputReported = true;
                reportNoSoundOutput(*this);
            }
        };

        const int rate = std::max(fps, 1);
        const long long frameUs = static_cast<long long>(1e6 / rate + 0.5);
        Stopwatch report;
        report.start();
        Stopwatch frameTimer;
        frameTimer.start();
        const bool loops = looping && !shortRun;

        // A stale mixed track (clips edited, the timeline or frame rate changed) is built again
        // before it plays.
        const TSoundTrack* const track = sceneSound ? getTimelineSoundTrack() : nullptr;
        if (sceneSound && soundState->mixTooLong)
            reportSoundTooLongToMix(*this);
        bool frameClock = true;
        int frameClockFrom = span.first;
        if (track && soundOutput && span.end >= span.start && frameUs > 0) {
            end = runAudioClock(*this, *track, span, loops, frameUs, report, lastShown,
                                stopMotionSoundFrom);
            frameClock = end == RunEnd::DeviceFailed;
            // Without a working device the frame rate takes over where the sound left off.
            if (frameClock && playing) {
                soundOutput->stopPlayback();
                frameClockFrom = lastShown;
                if (frameClockFrom < span.start || frameClockFrom > span.end)
                    frameClockFrom = span.first;
                frameTimer.start();
            }
        }
        if (frameClock && playing)
            end = runFrameClock(*this, span, frameClockFrom, !shortRun, frameTimer, report,
                                lastShown, stopMotionSoundFrom);
        else if (frameClock)
            end = RunEnd::Stopped;

        // Whatever the sound switch says now: a run muted while it played still leaves the
        // device playing (looping, with Loop on) until it is stopped here. A run that gave way
        // to another sound was stopped with it, and leaves that one playing.
        if (!soundState->runGaveWay) {
            if (soundOutput && soundOutput->isPlaying())
                soundOutput->stopPlayback();
            StopMotionHost::instance().stopAllSounds();
        }
        const bool endedByItself = end == RunEnd::EndedByItself;
        if (endedByItself && liveViewFrame == -1) {
            currentFrame = getRealFrameNumber(startPlayhead);
        } else if (!endedByItself) {
            // Stopped: the key of the last frame shown on the active layer becomes current
            // (its last key when the frame lies past the layer).
            const int shown = std::clamp(lastShown, 0, last);
            int key = getBaseFrameAndOffset(shown, activeLayer, true).first;
            if (key < 0)
                key = keyframeAbsFromSeqIndex(activeLayer, longestLayerKeyCount() - 1);
            currentFrame = key;
            selectedFrames = {key};
        }
        if (viewer)
            viewer->invalidateOnions();
        playing = false;
        emit playbackFpsUpdated(0.0, fps, false);
        // The live springs settle again on the frame where playing stopped.
        if (liveDynamicsActive)
            restartLiveDynamicsAfterPlayback(*this);
        applyLiveDynamicsTimerRule();
        canvas.leave(viewer);
        if (frameViewer)
            frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        if (!endedByItself || liveViewFrame == -1) {
            setPlayheadAt(getFinalFrameNumber(currentFrame, activeLayer), true, false);
        } else {
            selectedFrames.clear();
            setPlayheadAt(liveViewFrame, true, false);
            stopMotion.setCameraAtAbs(liveViewFrame);
        }
        inPlayLoop = false;
    }
    shortPlayFrames = 0;
    runDeferredAfterPlay();
}

void Director::shortPlay()
{
    shortPlayFrames = 10;
    togglePlay();
}

void Director::playFifty()
{
    shortPlayFrames = 50;
    togglePlay();
}

void Director::stopPlaying()
{
    playing = false;
    emit playbackFpsUpdated(0.0, fps, false);
    if (liveDynamicsActive)
        restartLiveDynamicsAfterPlayback(*this);
    applyLiveDynamicsTimerRule();
}

void Director::setPlayRange(int a, int b)
{
    const int longest = longestLayerKeyCount();
    if (layers.empty() || longest == 0)
        return;
    a = std::clamp(a, 0, longest - 1);
    b = std::clamp(b, 0, longest - 1);
    playRangeStart = std::min(a, b);
    playRangeEnd = std::max(a, b);
}

void Director::onFpsChanged(int newFps)
{
    fps = std::max(newFps, 1);
    // Stop-motion motion path playback reads the rate from the host.
    StopMotionHost::instance().setFrameRate(fps);
    for (ClockTimer* timer : {livePhysicsRefreshTimer, liveDynamicsTimer}) {
        if (timer && timer->isActive())
            timer->start(frameTimerInterval(fps));
    }
    if (rememberLastFrameRate) {
        lastFps = fps;
        if (SettingsAccess* store = settings())
            store->updateSettingInt(QStringLiteral("settings/lastfps"), fps);
    }
    setSceneDirty();
    liveDynamics.invalidate();
    liveDynamics.clearLive();
    invalidateSoundTrackCache();
    updateFrameText();
}

bool Director::deferSaveDuringPlay(bool saveAs)
{
    if (!inPlayLoop)
        return false;
    saveAfterPlay = !saveAs;
    saveAsAfterPlay = saveAs;
    stopPlaying();
    return true;
}

bool Director::deferAutosaveDuringPlay()
{
    if (playing) {
        autosaveAfterPlay = true;
        return true;
    }
    autosaveAfterPlay = false;
    return false;
}

bool Director::deferDocumentReplaceDuringPlay(std::function<void()> replace)
{
    // A New or Open run from inside the loop would leave the run to end on the document that
    // replaced this one: it would set that document's playhead from this run and perform the
    // saves asked for in this one. The run ends first; the request comes after it.
    if (!inPlayLoop)
        return false;
    replaceAfterPlay = std::move(replace);
    stopPlaying();
    return true;
}

void Director::runDeferredAfterPlay()
{
    if (inPlayLoop)
        return;
    // The saves were asked for in the document that is still open: they run on it, before a New
    // or Open asked for during the same run replaces it.
    std::function<void()> replace = std::exchange(replaceAfterPlay, {});
    if (saveAfterPlay) {
        autosaveAfterPlay = false;
        saveAfterPlay = false;
        saveAsAfterPlay = false;
        const bool saved = saveProject();
        if (closeAfterSave) {
            closeAfterSave = false;
            if (saved && closeMainWindow) {
                // The window closes: nothing is left to replace.
                QTimer::singleShot(0, this, closeMainWindow);
                return;
            }
        }
    } else if (saveAsAfterPlay) {
        saveAsAfterPlay = false;
        closeAfterSave = false;
        autosaveAfterPlay = false;
        saveAs();
    } else {
        closeAfterSave = false;
        if (autosaveAfterPlay)
            autosave();
    }
    if (replace)
        replace();
}
