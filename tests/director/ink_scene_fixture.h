#pragma once

// The set-up shared by the tests of the drawing edits (erasing, sculpting, filling): a fresh
// Director with one empty layer at frame 0.

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vktest {

struct OneLayerDirectorTest : ::testing::Test
{
    DirectorRig rig{true};
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    OneLayerDirectorTest()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.sceneModified = false;
    }

    Frame& key() { return d.layers[0].frames[0]; }
};

} // namespace vktest
