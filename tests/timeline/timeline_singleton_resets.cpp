// Every timeline test starts from a fresh Director, history, command registry and clipboard, and
// from the frame width a new window starts with.
#include "capture/stop_motion.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/timeline_rows.h"

#include "common/test_support.h"

namespace {

const bool kTimelineResetsRegistered = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
        Clipboard::resetInstance();
        StopMotionSession::instance().reset();
        StopMotionHost::instance().reset();
        // Tests that set the live-view state by hand leave it off for the next.
        StopMotion::instance().liveViewState = 0;
        setTimelineFrameWidth(16);
    });
    return true;
}();

} // namespace
