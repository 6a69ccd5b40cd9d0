#include "stopmotion/capture_session_link.h"

#include "capture/stop_motion.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

SessionCaptureLink::SessionCaptureLink(StopMotion& hub, QObject* parent)
    : QObject(parent), m_hub(hub)
{
    m_hub.setCaptureLink(this);
}

SessionCaptureLink::~SessionCaptureLink()
{
    if (m_hub.captureLink() == this)
        m_hub.setCaptureLink(nullptr);
}

void SessionCaptureLink::install()
{
    static SessionCaptureLink link(StopMotion::instance());
    (void)link;
}

void SessionCaptureLink::prepareForCapture()
{
    CaptureStore* store = StopMotionSession::instance().captureStore();
    if (!store)
        return;
    if (!store->rootPath.isEmpty())
        store->ensureFolders();
    m_hub.setFilePath(store->rootPath);
}

void SessionCaptureLink::addFrame(const CaptureFrame& frame)
{
    emit captureAdded(frame);
}

void SessionCaptureLink::setLiveViewActive(bool active)
{
    StopMotionSession::instance().setLiveViewActive(active);
}
