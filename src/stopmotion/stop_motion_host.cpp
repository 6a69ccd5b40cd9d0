#include "stopmotion/stop_motion_host.h"

StopMotionHost& StopMotionHost::instance()
{
    static StopMotionHost host;
    return host;
}

void StopMotionHost::setActivePathTool(PathTool tool)
{
    m_activePathTool = tool;
}

void StopMotionHost::reset()
{
    *this = StopMotionHost();
}
