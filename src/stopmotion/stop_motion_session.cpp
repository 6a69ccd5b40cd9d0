#include "stopmotion/stop_motion_session.h"

#include "stopmotion/stop_motion_host.h"

#include <algorithm>

StopMotionSession& StopMotionSession::instance()
{
    static StopMotionSession session;
    return session;
}

void StopMotionSession::setCameraAtAbs(int frame)
{
    m_cameraAtAbs = std::max(frame, 0);
    StopMotionHost::instance().cameraFrame = m_cameraAtAbs;
}

void StopMotionSession::resetForNewProject()
{
    m_cameraAtAbs = 0;
}

void StopMotionSession::reset()
{
    *this = StopMotionSession();
}
