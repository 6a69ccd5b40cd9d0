#include "stopmotion/motion_path_playback.h"

#include "seams/clock.h"
#include "stopmotion/motion_path.h"
#include "stopmotion/stop_motion_host.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Every playback there is: the floating window's panel and the Controls page's panel each have
// one, over the one marker and the one live view.
std::vector<MotionPathPlayback*>& pathPlaybacks()
{
    static std::vector<MotionPathPlayback*> all;
    return all;
}

} // namespace

MotionPathPlayback::MotionPathPlayback(MotionPath* path, QObject* parent)
    : QObject(parent), m_path(path), m_timer(new ClockTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &ClockTimer::timeout, this, &MotionPathPlayback::onTimeout);
    pathPlaybacks().push_back(this);
}

MotionPathPlayback::~MotionPathPlayback()
{
    std::erase(pathPlaybacks(), this);
    giveLiveViewBack();
}

void MotionPathPlayback::endOtherRuns()
{
    // The host shows one marker: a second run would move it too, unseen once the first is
    // stopped, and keep the live view hidden.
    const std::vector<MotionPathPlayback*> all = pathPlaybacks();
    for (MotionPathPlayback* other : all)
        if (other != this && (other->isRunning() || other->liveViewHiddenByPlayback))
            other->stopPlayback();
}

bool MotionPathPlayback::isRunning() const
{
    return m_timer->isActive();
}

int MotionPathPlayback::measuredRate() const
{
    const qint64 now = installedClock().nowMs();
    return int(std::count_if(m_frameTimesMs.begin(), m_frameTimesMs.end(),
                             [now](qint64 t) { return now - t < 1000; }));
}

namespace {

// The live view as it was before the first of the playbacks now running hid it. Both path panels
// play over the one live view: each saving its own copy would have the second save the hidden
// state, and stopping that one last would leave the live view off.
struct PathPlaybackLiveView
{
    int holders = 0;
    bool saved = false;
};

PathPlaybackLiveView& pathPlaybackLiveView()
{
    static PathPlaybackLiveView shared;
    return shared;
}

} // namespace

void MotionPathPlayback::hideLiveView()
{
    if (liveViewHiddenByPlayback)
        return;
    StopMotionHost& host = StopMotionHost::instance();
    PathPlaybackLiveView& shared = pathPlaybackLiveView();
    if (shared.holders++ == 0)
        shared.saved = host.showLiveView;
    host.setShowLiveView(false);
    liveViewHiddenByPlayback = true;
}

void MotionPathPlayback::giveLiveViewBack()
{
    if (!liveViewHiddenByPlayback)
        return;
    liveViewHiddenByPlayback = false;
    PathPlaybackLiveView& shared = pathPlaybackLiveView();
    // The last playback to stop gives it back; until then another one is still running.
    if (shared.holders > 0 && --shared.holders > 0)
        return;
    StopMotionHost::instance().setShowLiveView(shared.saved);
}

void MotionPathPlayback::takeFrameRate()
{
    const int fps = std::max(1, int(std::lround(double(StopMotionHost::instance().frameRate))));
    if (fps != m_fps && isRunning()) {
        // A new rate starts a new timeline from the frame on show.
        m_fps = fps;
        m_baseMs = installedClock().nowMs();
        m_framesSinceBase = 0;
        scheduleNextFrame();
        return;
    }
    m_fps = fps;
}

void MotionPathPlayback::startPacing()
{
    if (isRunning())
        return;
    m_baseMs = installedClock().nowMs();
    m_framesSinceBase = 0;
    m_frameTimesMs.clear();
    scheduleNextFrame();
}

void MotionPathPlayback::scheduleNextFrame()
{
    // Frame k falls due k whole intervals after the base, rounded up to the clock's millisecond,
    // so the rounding never adds up over a run.
    const qint64 dueNs = (m_framesSinceBase + 1) * targetIntervalNs();
    const qint64 dueMs = m_baseMs + (dueNs + 999999) / 1000000;
    m_timer->start(int(std::max<qint64>(0, dueMs - installedClock().nowMs())));
    // On the real clock the timer runs on a Qt timer of its own: frames are paced to the
    // millisecond, not to the 5 % a coarse timer allows.
    for (QTimer* backing : m_timer->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (backing->timerType() != Qt::PreciseTimer) {
            backing->setTimerType(Qt::PreciseTimer);
            backing->start(backing->interval());
        }
    }
}

void MotionPathPlayback::play()
{
    StopMotionHost& host = StopMotionHost::instance();
    reversePlayback = false;
    hideLiveView();
    endOtherRuns();
    loopPlayback = false;
    takeFrameRate();
    m_path->currentStep = 0;
    host.setMotionPathCurrentStep(0);
    host.pathsPlaying = true;
    startPacing();
    host.nextPathFrame();
}

void MotionPathPlayback::playReverse()
{
    StopMotionHost& host = StopMotionHost::instance();
    reversePlayback = true;
    hideLiveView();
    endOtherRuns();
    loopPlayback = false;
    takeFrameRate();
    m_path->currentStep = boundedMotionPathSteps(m_path->stepCount) - 1;
    host.setMotionPathCurrentStep(m_path->currentStep);
    host.pathsPlaying = true;
    startPacing();
    host.nextPathFrame();
}

void MotionPathPlayback::loop()
{
    StopMotionHost& host = StopMotionHost::instance();
    hideLiveView();
    endOtherRuns();
    loopPlayback = true;
    takeFrameRate();
    m_path->currentStep = 0;
    host.setMotionPathCurrentStep(0);
    host.pathsPlaying = true;
    host.nextPathFrame();
    startPacing();
}

void MotionPathPlayback::stop()
{
    StopMotionHost& host = StopMotionHost::instance();
    // Stop is the person's word for the host's one marker, whichever panel started it.
    endOtherRuns();
    giveLiveViewBack();
    m_timer->stop();
    loopPlayback = false;
    host.pathsPlaying = false;
    m_path->currentStep = 0;
    host.setMotionPathCurrentStep(0);
    host.nextPathFrame();
}

void MotionPathPlayback::stopPlayback()
{
    StopMotionHost& host = StopMotionHost::instance();
    // Nothing is left pacing a path that is no longer shown.
    m_timer->stop();
    host.pathsPlaying = false;
    host.nextPathFrame();
    loopPlayback = false;
    giveLiveViewBack();
    m_path->currentStep = 0;
    host.setMotionPathCurrentStep(0);
}

void MotionPathPlayback::endRun()
{
    StopMotionHost& host = StopMotionHost::instance();
    host.setMotionPathCurrentStep(0);
    host.pathsPlaying = false;
    loopPlayback = false;
    m_timer->stop();
    host.nextPathFrame();
    stopPlayback();
}

void MotionPathPlayback::onNextFrame()
{
    StopMotionHost& host = StopMotionHost::instance();
    // The count as the geometry takes it: a stored one may lie far outside, even below 0.
    const int n = boundedMotionPathSteps(m_path->stepCount);
    int s = m_path->currentStep;
    if (loopPlayback) {
        s = s < n - 1 ? s + 1 : 0;
    } else if (reversePlayback) {
        if (s <= 0) {
            endRun();
            return;
        }
        --s;
    } else if (s >= n - 1) {
        m_path->currentStep = 0;
        endRun();
        return;
    } else {
        ++s;
    }
    m_path->currentStep = s;
    host.setMotionPathCurrentStep(s);
    host.nextPathFrame();
}

void MotionPathPlayback::onTimeout()
{
    const qint64 now = installedClock().nowMs();
    m_frameTimesMs.push_back(now);
    while (!m_frameTimesMs.empty() && now - m_frameTimesMs.front() >= 1000)
        m_frameTimesMs.pop_front();
    ++m_framesSinceBase;
    // The next frame is booked first, so that a run ended by this frame cancels it.
    scheduleNextFrame();
    onNextFrame();
    if (isRunning())
        emit frameShown(m_path->currentStep, measuredRate());
}
