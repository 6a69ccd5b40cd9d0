#include "director_fakes.h"

#include "common/test_support.h"
#include "director/commands.h"
#include "director/director.h"
#include "director/undo.h"
#include "geometry/utilities.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

namespace {

// Every test starts from a fresh scene: the singletons are rebuilt in place (their addresses
// stay, so pointers other singletons keep remain valid).
const bool g_resetRegistered = [] {
    vktest::addSingletonReset([] {
        Utilities::instance().resetState();
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
        StopMotionSession::instance().reset();
        StopMotionHost::instance().reset();
    });
    return true;
}();

} // namespace

namespace vktest {

DirectorRig::DirectorRig(bool withMainWindow)
{
    Director& d = Director::instance();
    d.setViewer(&viewer);
    d.setTimelines(&frameViewer, &timeline);
    d.setProperties(&properties);
    d.setTopBar(&topBar);
    if (withMainWindow)
        d.setMainWindow(&mainWindow);
}

DirectorRig::~DirectorRig()
{
    // The fakes die with the test; the Director must not call them afterwards.
    Director& d = Director::instance();
    d.setViewer(nullptr);
    d.setTimelines(nullptr, nullptr);
    d.setProperties(nullptr);
    d.setTopBar(nullptr);
    d.mainWindow = nullptr;
}

} // namespace vktest
