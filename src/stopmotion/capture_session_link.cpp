/*
 * Passes calls from the device hub on to the stop-motion session, its document and the host. While
 * it lives it is registered in both directions, as the hub's capture link and with its hub as the
 * session's, and it switches camera detection with the workspace. Destruction undoes both
 * registrations.
 */
#include "stopmotion/capture_session_link.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

SessionCaptureLink::SessionCaptureLink(StopMotion& hub, QObject* parent)
    : QObject(parent), m_hub(hub)
{
    m_hub.setCaptureLink(this);
    m_previousSessionHub = StopMotionSession::instance().setHub(&m_hub);
    // Cameras are looked for only while the Stop Motion workspace is open.
    connect(&StopMotionSession::instance(), &StopMotionSession::workspaceActiveChanged, this,
            [this](bool active) {
                if (Canon* camera = m_hub.canon())
                    camera->setCameraDetection(active);
            });
    // The connection above reports later changes only; a workspace that is already open needs this
    // step.
    if (StopMotionSession::instance().isWorkspaceActive() && m_hub.canon())
        m_hub.canon()->setCameraDetection(true);
}

SessionCaptureLink::~SessionCaptureLink()
{
    // Each registration is undone only while it is still this link's own, so a link or hub set
    // since then stays in place.
    if (m_hub.captureLink() == this)
        m_hub.setCaptureLink(nullptr);
    StopMotionSession& session = StopMotionSession::instance();
    if (&session.stopMotion() == &m_hub)
        session.setHub(m_previousSessionHub);
}

void SessionCaptureLink::install()
{
    // Built on the first call and kept until the program exits; later calls do nothing.
    static SessionCaptureLink link(StopMotion::instance());
    (void)link;
}

void SessionCaptureLink::prepareForCapture()
{
    StopMotionSession::instance().prepareForCapture();
}

void SessionCaptureLink::addFrame(const CaptureFrame& frame)
{
    StopMotionHost::instance().addFrame(frame);
}

bool SessionCaptureLink::showsLiveView() const
{
    return StopMotionHost::instance().showLiveView;
}

bool SessionCaptureLink::refuseCapture()
{
    CaptureDocument* document = StopMotionSession::instance().document();
    // Without a document nothing refuses the capture.
    return document && document->refuseCapture();
}

void SessionCaptureLink::setLiveViewActive(bool active)
{
    emit liveViewActiveChanged(active);
}
