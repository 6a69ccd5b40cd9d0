/*
 * Holds the pointer to the installed context and the base-class answers that apply while none is
 * installed. Installing swaps the pointer and returns the old one, so nested installs unwind as
 * long as each caller puts back what it received, innermost first.
 */
#include "motion/motion_drive_context.h"

namespace {

const MotionDriveContext* g_motionDriveContext = nullptr;

} // namespace

bool MotionDriveContext::keyHeld(int) const
{
    return false;
}

QPointF MotionDriveContext::clipLookHalfRange(int) const
{
    return {120.0, 120.0};
}

MouthSetup MotionDriveContext::mouthSetupForSegment(const Figure&, int) const
{
    return {};
}

double MotionDriveContext::morphChannelRest(int, const QString&) const
{
    return 0.0;
}

bool MotionDriveContext::morphChannelChoosesFrames(int, const QString&) const
{
    return false;
}

int MotionDriveContext::frameCount(int) const
{
    return 0;
}

const Group* MotionDriveContext::clip(int) const
{
    return nullptr;
}

const MotionDriveContext& installedMotionDriveContext()
{
    // Static, so the returned reference stays valid even with nothing installed.
    static const MotionDriveContext empty;
    return g_motionDriveContext ? *g_motionDriveContext : empty;
}

const MotionDriveContext* installMotionDriveContext(const MotionDriveContext* context)
{
    const MotionDriveContext* previous = g_motionDriveContext;
    g_motionDriveContext = context;
    return previous;
}
