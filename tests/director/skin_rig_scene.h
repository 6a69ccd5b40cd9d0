#pragma once

// The rig the bind tool tests work on: bone entries, plain segments and one picture host with a
// chain of two bones, and a fixture that puts it on the Director's first layer.
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "model/skin_bone.h"

#include <QPixmap>
#include <QPointF>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace skinrig {

inline SkinBone bone(int id, QPointF start, QPointF end, bool included = true)
{
    SkinBone b;
    b.id = id;
    b.start = start;
    b.end = end;
    b.included = included;
    return b;
}

inline Segment segment(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

// Figure 1 at the origin, scale 1. Host 10 shows a 40 x 200 picture whose centre line (20, 0) to
// (20, 200) lies on the host bone from (0, 0) to (0, 100): one picture pixel is half a unit. At
// rest bone 11 runs from (0, 100) to (100, 100) (UV (0.5, 1) to (5.5, 1)) and bone 12 on to
// (100, 200) (UV (5.5, 2)). Posed, bone 11 ends `lower` from its start and bone 12 `upper` from
// its own.
inline Figure riggedFigure(QPointF lower, QPointF upper)
{
    Figure figure;
    figure.id = 1;
    Segment host = segment(10, -1, {0, 100});
    host.imageGroupId = 0;
    host.hasPicture = true;
    host.picture = QPointF(0, 100);
    host.skinBones = {bone(10, {0.5, 0}, {0.5, 1}), bone(11, {0.5, 1}, {5.5, 1}),
                      bone(12, {5.5, 1}, {5.5, 2})};
    figure.addSegment(host);
    figure.addSegment(segment(11, 10, lower));
    figure.addSegment(segment(12, 11, upper));
    return figure;
}

inline const Segment& segmentOf(const Figure& figure, int id)
{
    return std::as_const(figure.segments)[std::size_t(figure.getSegmentPosition(id))];
}

// Where the segment ends on the canvas.
inline QPointF tipOf(const Figure& figure, int id)
{
    return Utilities::instance().getOffset(figure, segmentOf(figure, id), false);
}

inline void expectNear(const QPointF& actual, const QPointF& expected, const char* what,
                       double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
}

// A fresh Director, history and geometry state with the fakes hung on it and the 40 x 200
// picture 7 in image group 0, which riggedFigure's host shows.
class RigTest : public ::testing::Test
{
protected:
    static constexpr int kBindToolId = 20;

    // Call from SetUp: the figures go on each of the keys of layer 0, the playhead on the first.
    void setUpRig(const std::vector<int>& keys, const std::vector<Figure>& figures)
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        rig = std::make_unique<vktest::DirectorRig>();
        Image picture;
        picture.ImageId = 7;
        picture.pixmap = QPixmap(40, 200);
        d->images.push_back(picture);
        ImageGroup group;
        group.GroupId = 0;
        group.ImageIds = {7};
        d->imageGroups.push_back(group);
        setKeys(keys, figures);
    }
    void TearDown() override
    {
        if (d->currentTool == kBindToolId)
            d->setActiveTool(0);
        rig.reset();
        Director::resetInstance();
    }

    void setKeys(const std::vector<int>& keys, const std::vector<Figure>& figures)
    {
        Layer& layer = d->layers[0];
        layer.frames.clear();
        for (int key : keys) {
            Frame frame;
            frame.figures = figures;
            layer.frames[key] = frame;
        }
        d->activeLayer = 0;
        d->currentFrame = keys.front();
    }
    Figure& figureAt(int k, int id = 1) { return *d->layers[0].frames.at(k).findFigureMutable(id); }
    Segment& segmentAt(int k, int id)
    {
        Figure& figure = figureAt(k);
        return figure.segments[std::size_t(figure.getSegmentPosition(id))];
    }
    // A press, the moves and the release of the left button on the canvas.
    void drag(const QPointF& from, const std::vector<QPointF>& moves)
    {
        d->handleMouseClick(from, false, false, false, false, false, false, false, false, false);
        for (const QPointF& p : moves)
            d->handleMouseMove(p, false, false, false, false, false);
        const QPointF last = moves.empty() ? from : moves.back();
        d->handleMouseRelease(last, false, false, false, false);
    }

    Director* d = nullptr;
    std::unique_ptr<vktest::DirectorRig> rig;
};

} // namespace skinrig
