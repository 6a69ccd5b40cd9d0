// Geometry that reads the scene: pictures and clips of the scene, clip bodies and hit radii
// through the canvas.
#include "director/core/director.h"
#include "director/core/links.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"

#include "common/test_support.h"
#include "geometry_test_figures.h"
#include "zoomed_test_viewer.h"

#include <QPixmap>

#include <gtest/gtest.h>

using geomtest::bone;
using geomtest::figureWith;

namespace {

// A canvas at zoom 4 whose clips show ink inside one rectangle.
class ClipCanvas : public ZoomedTestViewer
{
public:
    // Records the asked id before answering, so a test can check which segments were tried and in
    // what order. The answer depends on the point alone: two clips at the same place both show ink
    // there, and the order of asking decides the hit.
    bool clipSegmentInkContains(const Figure&, const Segment& s, const QPointF& p) const override
    {
        asked.push_back(s.id);
        return ink.contains(p);
    }
    QRectF ink{0, 0, 100, 100};
    mutable std::vector<int> asked;
};

} // namespace

// SetUp renews both singletons, so pictures, clips and figures added by one test don't reach the
// next. The canvases are locals of the tests, so TearDown clears the viewer pointer, which would
// otherwise outlive the canvas it names.
class SceneGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        Director::resetInstance();
    }
    void TearDown() override { director().viewer = nullptr; }
    static Director& director() { return Director::instance(); }
    static Utilities& u() { return Utilities::instance(); }
    // A reference into the first layer's current frame, so figures pushed here are the ones the
    // scene searches see. It relies on a reset director having that layer and frame.
    static CowVector<Figure>& figures()
    {
        return director().layers[0].frames.at(director().currentFrame).figures;
    }
};

namespace {

// The handles sit at the middle of the top and bottom edges, so the clip's upright centre line
// follows the 200-unit bone.
Segment clipBone(int id, int groupId)
{
    Segment s = bone(id, -1, {0, 200});
    s.segGroupId = groupId;
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    return s;
}

} // namespace

TEST_F(SceneGeometry, PictureOfAnImageSegment)
{
    Image image;
    image.ImageId = 5;
    image.pixmap = QPixmap(100, 200);
    director().images.push_back(image);
    ImageGroup group;
    group.GroupId = 9;
    group.ImageIds = {5};
    director().imageGroups.push_back(group);

    Segment s = bone(1, -1, {0, 100});
    s.imageGroupId = 9;
    s.imageIndex = -3; // counts as the first picture
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    Figure f = figureWith({s});
    const QRectF picture = u().imageSegmentBounds(f, f.segments[0], &director());
    // The handles are 200 pixels apart on the 100 by 200 picture and the bone is 100 long, so the
    // scale is 0.5: a 50 by 100 box, centred on the bone at x = 0.
    EXPECT_EQ(picture, QRectF(-25, 0, 50, 100));
    // Artwork bounds are one unit wider than the picture on each side.
    EXPECT_EQ(u().getBoundingBox(f, Utilities::Artwork).rect, QRectF(-26, -1, 52, 102));
    EXPECT_EQ(u().segmentArtworkBounds(f, f.segments[0]), picture);

    f.segments[0].imageIndex = 1; // past the group's pictures
    EXPECT_TRUE(u().imageSegmentBounds(f, f.segments[0], &director()).isNull());
    f.segments[0].imageIndex = 0;
    EXPECT_TRUE(u().imageSegmentBounds(f, f.segments[0], nullptr).isNull());
}

// The clip with id 7 holds a figure whose bone shows clip 7 again, so measuring must stop at the
// repeat instead of descending forever.
TEST_F(SceneGeometry, ClipThatShowsItselfIsMeasuredOnce)
{
    Group clip;
    clip.id = 7;
    clip.length = 100;
    clip.width = 100;
    Layer layer;
    Frame frame;
    frame.figures.push_back(figureWith({clipBone(1, 7)})); // the clip shows itself again
    layer.frames[0] = frame;
    clip.layers.push_back(layer);
    director().groups.push_back(clip);

    Figure host = figureWith({clipBone(1, 7)}, {10, 10});
    const QRectF content = u().groupSegmentContentBounds(host, host.segments[0], &director());
    EXPECT_TRUE(content.isValid());
    // Geometry mode ignores clip contents: the bone with its round caps.
    EXPECT_EQ(u().getBoundingBox(host, Utilities::Geometry).rect, QRectF(5, 5, 10, 210));
    const QRectF artwork = u().getBoundingBox(host, Utilities::Artwork).rect;
    EXPECT_TRUE(artwork.contains(content));
    EXPECT_TRUE(u().groupSegmentContentBounds(host, host.segments[0], nullptr).isNull());
}

TEST_F(SceneGeometry, ClipBodiesDrawnOverComeFirst)
{
    ClipCanvas canvas;
    director().viewer = &canvas;
    EXPECT_EQ(u().findClipBody({50, 50}).figureId, -1);
    Segment under = clipBone(1, 4);
    Segment over = clipBone(2, 4);
    over.drawOver = true;
    Segment plain = bone(3, -1, {10, 0});
    figures().push_back(figureWith({under, over, plain}));
    figures().back().id = 8;

    FigureHit hit = u().findClipBody({50, 50});
    EXPECT_EQ(hit.figureId, 8);
    EXPECT_EQ(hit.segmentId, 2);
    EXPECT_EQ(hit.distance, 0);
    // One question was enough: the draw-over clip was asked first though it comes second in the
    // figure, and its hit ended the search.
    EXPECT_EQ(canvas.asked, std::vector<int>{2});

    figures().back().segments[1].color.setAlpha(0); // an invisible clip is not hit
    canvas.asked.clear();
    EXPECT_EQ(u().findClipBody({50, 50}).segmentId, 1);
    EXPECT_EQ(u().findClipBody({500, 50}).figureId, -1);
}

TEST_F(SceneGeometry, HitRadiiAreScreenPixels)
{
    figures().push_back(figureWith({bone(1, -1, {100, 0})}));
    figures().back().id = 1;
    // The point lies 5 units past the tip: within 12 units when there is no canvas, but outside
    // the 3 units left at zoom 4.
    EXPECT_EQ(u().findClosestPoint({105, 0}).segmentId, 1);
    ClipCanvas canvas; // zoomed in 4 times: 12 pixels are 3 scene units
    director().viewer = &canvas;
    EXPECT_EQ(u().findClosestPoint({105, 0}).segmentId, -1);
    EXPECT_EQ(u().findClosestPoint({102, 0}).segmentId, 1);
}
