#pragma once

// The clip scene the bucket tests share: a bone that shows a clip whose key holds an ink ring.
#include "drawing/drawing_test_helpers.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"

namespace buckettest {

// A bone 200 long pointing down the canvas from (10, 10), showing a clip or an image along its
// whole length: with the handles at the top and bottom middle, a clip 100 long maps its point
// (x, y) to (10 + 2x, 110 + 2y).
inline Figure clipHost(int clipId, int imageGroupId)
{
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.setLocation(QPointF(0, 200));
    s.setLengthAndAngle();
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    s.segGroupId = clipId;
    s.imageGroupId = imageGroupId;
    Figure f;
    f.id = 20;
    f.location = QPointF(10, 10);
    f.addSegment(s);
    return f;
}

// A clip 100 long whose one key holds a square ink ring of side 40, ink 2 wide, round its
// origin.
inline Group ringClip(int id)
{
    using drawingtest::lineSpan;
    const QPointF a(-20, -20), b(20, -20), c(20, 20), d(-20, 20);
    DrawingStroke ring =
        drawingtest::strokeOf({lineSpan(a, b), lineSpan(b, c), lineSpan(c, d), lineSpan(d, a)});
    ring.closed = true;
    Figure f = drawingtest::inkSegmentFigure(30, 2.0, {ring});
    Group g;
    g.id = id;
    g.length = 100;
    g.width = 0;
    Layer layer;
    layer.frames[0].figures.push_back(f);
    g.layers.push_back(layer);
    return g;
}

} // namespace buckettest
