// Every canvas test starts from a fresh Director and stop-motion state: the canvas reads the
// multi-stroke build, live dynamics and the stop-motion flip from them.
#include "director/core/director.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include "common/test_support.h"

namespace {

const bool kRegistered = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        StopMotionSession::instance().reset();
        StopMotionHost::instance().reset();
    });
    return true;
}();

} // namespace
