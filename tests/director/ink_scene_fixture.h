#pragma once

// The set-up shared by the tests of the drawing edits (erasing, sculpting, filling): a fresh
// Director with one empty layer at frame 0, and figures holding their strokes in one ink segment.

#include "director/director.h"
#include "director/undo.h"
#include "director_fakes.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <vector>

namespace vktest {

// A figure whose strokes lie in one ink segment (id 1), drawn `thickness` wide and unsmoothed, so
// tests can reason about exact stroke geometry.
inline Figure inkSegmentFigure(int id, double thickness, const std::vector<DrawingStroke>& strokes)
{
    Figure f;
    f.id = id;
    f.thickness = thickness;
    f.drawingStrokeSmoothing = 0.0;
    Segment ink;
    ink.id = 1;
    for (const DrawingStroke& s : strokes)
        ink.drawingStrokes.push_back(s);
    f.segments.push_back(ink);
    return f;
}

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
