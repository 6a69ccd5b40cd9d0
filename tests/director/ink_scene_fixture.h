#pragma once

// The set-up shared by the tests of the drawing edits (erasing, sculpting, filling): a fresh
// Director with one empty layer at frame 0, and a figure whose ink is bent along a rubber limb.

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

// A rubber limb with ink: figure `id` (ink 1 wide, unsmoothed) whose one segment is a bone of 100
// from the figure's root at (0, 0) straight down, bent (bendy, curve 90) into a quarter circle
// that keeps the bone's length, so of radius R = 200 / pi about the centre (R, 0). Its ink is
// local, as every drawn stroke is stored: a rest space 20 x 100 with the spine down its middle
// from (10, 0) to (10, 100).
inline Figure bentRubberInkFigure(int id, std::vector<DrawingStroke> strokes)
{
    Utilities::instance().setUsedFigureId(id);
    Figure f;
    f.id = id;
    f.thickness = 1.0;
    f.drawingStrokeSmoothing = 0.0;
    Segment limb;
    limb.id = 1;
    limb.parent = -1;
    limb.setLocation(QPointF(0.0, 100.0));
    limb.setLengthAndAngle();
    limb.bendy = true;
    limb.curve = 90.0;
    limb.inkLocalSpace = true;
    limb.inkRestBounds = QRectF(0.0, 0.0, 20.0, 100.0);
    limb.imageStartPoint = QPointF(0.5, 0.0);
    limb.imageEndPoint = QPointF(0.5, 1.0);
    limb.drawingStrokes = std::move(strokes);
    f.segments.push_back(std::move(limb));
    return f;
}

// Where the limb draws the rest point (x, s), one rest unit a scene unit: s along the arc from the
// root, and x - 10 from the spine towards the centre, (R, 0) + (R - (x - 10)) (-cos(s / R),
// sin(s / R)).
inline QPointF bentRubberScenePoint(const QPointF& rest)
{
    const double r = 200.0 / std::numbers::pi;
    const double a = rest.y() / r;
    const double radius = r - (rest.x() - 10.0);
    return {r - radius * std::cos(a), radius * std::sin(a)};
}

} // namespace vktest
