#pragma once

// A scene for the panels' tests of what a clip edit keeps: a figure of the scene beside an
// instance of a one-figure clip, so that the figure waits aside while the clip is edited.
#include "director/core/director.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QPointF>

namespace clipscene {

// A figure of one segment; an instance of the clip `clipId` where one is given.
inline Figure oneSegmentFigure(int id, int clipId = -1)
{
    Figure figure;
    figure.id = id;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

// Clip 5 (figure 50 on its one layer), and on the first key of the scene `beside` and figure 8,
// an instance of the clip; the first layer active.
inline void putBesideClipInstance(Director& d, const Figure& beside)
{
    Group clip;
    clip.id = 5;
    clip.length = 100.0;
    clip.width = 100.0;
    Layer clipLayer;
    clipLayer.frames[0].figures.push_back(oneSegmentFigure(50));
    clip.layers.push_back(clipLayer);
    d.groups.push_back(clip);
    d.layers.front().frames[0].figures.push_back(beside);
    d.layers.front().frames[0].figures.push_back(oneSegmentFigure(8, 5));
    d.activeLayer = 0;
}

// Opens clip 5 for editing through its instance, figure 8, as the Edit Clip command does for the
// picked instance. Call under ASSERT_NO_FATAL_FAILURE.
inline void editClipOfInstance(Director& d)
{
    d.selectedFigures = {8};
    d.selectedSegment = 1;
    d.editGroupCommand(false);
    ASSERT_TRUE(d.editingClip);
}

} // namespace clipscene
