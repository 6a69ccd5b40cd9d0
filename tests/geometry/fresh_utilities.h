#pragma once

#include "common/test_support.h"
#include "geometry/utilities.h"

namespace geomtest {

// The figure geometry service the tests call.
inline Utilities& u()
{
    return Utilities::instance();
}

// Every test of a file that includes this header starts with a fresh geometry service. An inline
// variable, so the reset is registered once however many test files include it.
inline const bool kUtilitiesResetRegistered = [] {
    vktest::addSingletonReset([] { Utilities::instance().resetState(); });
    return true;
}();

} // namespace geomtest
