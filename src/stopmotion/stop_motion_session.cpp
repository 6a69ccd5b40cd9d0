#include "stopmotion/stop_motion_session.h"

#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"

#include <algorithm>

StopMotionSession& StopMotionSession::instance()
{
    static StopMotionSession session;
    return session;
}

StopMotionSession::StopMotionSession() : m_captureStore(std::make_unique<CaptureStore>())
{}

StopMotionSession::~StopMotionSession() = default;

void StopMotionSession::setWorkspaceActive(bool active)
{
    if (active == m_workspaceActive)
        return;
    m_workspaceActive = active;
    emit workspaceActiveChanged(active);
}

void StopMotionSession::setPreferLiveView(bool prefer)
{
    m_preferLiveView = prefer;
    emit preferLiveViewChanged(prefer);
}

void StopMotionSession::setCameraAtAbs(int frame)
{
    const int before = m_cameraAtAbs;
    m_cameraAtAbs = std::max(frame, 0);
    StopMotionHost::instance().cameraFrame = m_cameraAtAbs;
    if (m_cameraAtAbs != before)
        emit cameraAtChanged(m_cameraAtAbs);
}

bool StopMotionSession::isPlayheadAtCamera() const
{
    return m_liveViewActive && StopMotionHost::instance().currentFrame == m_cameraAtAbs;
}

void StopMotionSession::resetForNewProject()
{
    m_cameraAtAbs = 0;
}

void StopMotionSession::reset()
{
    m_workspaceActive = false;
    m_preferLiveView = true;
    m_cameraAtAbs = 0;
    m_liveViewSuspended = false;
    m_liveViewActive = false;
    m_chromaKeyEnabled = false;
    m_captureStore->clear();
    m_rememberedWebcamSource = false;
}
