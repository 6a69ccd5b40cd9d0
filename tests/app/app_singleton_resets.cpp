// Every test of the application shell starts from a fresh Director, history and command
// registry: the window and its commands change their state, and one test's tool, workspace or
// scene must not reach the next.
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "common/test_support.h"

namespace {

const bool kRegistered = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
    });
    return true;
}();

} // namespace
