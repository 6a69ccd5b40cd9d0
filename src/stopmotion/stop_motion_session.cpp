#include "stopmotion/stop_motion_session.h"

#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"

#include <algorithm>

StopMotionSession& StopMotionSession::instance()
{
    static StopMotionSession session;
    return session;
}

StopMotionSession::StopMotionSession()
    : m_captureStore(std::make_unique<CaptureStore>()),
      m_captureImageCache(std::make_unique<CaptureImageCache>(m_captureStore.get())),
      m_captureOptions(std::make_unique<StopMotionCaptureOptions>(m_captureStore.get(), this))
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
    m_captureImageCache->setPreferLiveView(prefer);
    emit preferLiveViewChanged(prefer);
}

int StopMotionSession::cameraAtAbs() const
{
    return m_captureStore->cameraAtAbs;
}

void StopMotionSession::setCameraAtAbs(int frame)
{
    const int before = m_captureStore->cameraAtAbs;
    m_captureStore->setCameraAtAbs(frame);
    StopMotionHost::instance().cameraFrame = m_captureStore->cameraAtAbs;
    if (m_captureStore->cameraAtAbs != before)
        emit cameraAtChanged(m_captureStore->cameraAtAbs);
}

void StopMotionSession::applyStoreAfterLoad()
{
    if (!m_captureStore->rootPath.isEmpty())
        m_captureStore->ensureFolders();
    StopMotionHost::instance().cameraFrame = m_captureStore->cameraAtAbs;
    emit cameraAtChanged(m_captureStore->cameraAtAbs);
}

bool StopMotionSession::isPlayheadAtCamera() const
{
    return m_liveViewActive && StopMotionHost::instance().currentFrame == cameraAtAbs();
}

void StopMotionSession::resetForNewProject()
{
    m_captureStore->clear();
    m_captureImageCache->clear();
    m_capturedImage = QImage();
    StopMotionHost::instance().cameraFrame = 0;
    m_captureOptions->invalidateChromaKeyCaches();
}

void StopMotionSession::reset()
{
    m_workspaceActive = false;
    m_preferLiveView = true;
    m_liveViewSuspended = false;
    m_liveViewActive = false;
    m_captureOptions->reset();
    m_captureStore->clear();
    m_captureImageCache->setPreferLiveView(true);
    m_captureImageCache->clear();
    m_capturedImage = QImage();
}
