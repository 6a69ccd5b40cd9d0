// Collider polygons of image and clip segments: nothing from degenerate anchors or bones, the
// opaque bounds when a picture has no outline, the 24 largest pieces of a busy picture, clip frame
// 0 for a frame out of range and never more than 64 polygons per clip.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "physics/physics_collision.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

namespace {

double polygonArea(const QPolygonF& polygon)
{
    return std::abs(PhysicsCollision::signedArea({polygon.begin(), polygon.end()}));
}

class DirectorPhysicsColliders : public ::testing::Test
{
protected:
    // Image 5 in image group 9.
    void addPicture(const QImage& picture)
    {
        Image image;
        image.ImageId = 5;
        image.pixmap = QPixmap::fromImage(picture);
        d.images.push_back(image);
        ImageGroup group;
        group.GroupId = 9;
        group.ImageIds = {5};
        d.imageGroups.push_back(group);
    }
    static Segment pictureSegment()
    {
        Segment s;
        s.id = 1;
        s.imageGroupId = 9;
        return s;
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(DirectorPhysicsColliders, DegenerateAnchorsBonesOrPicturesGiveNothing)
{
    QImage picture(100, 200, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    addPicture(picture);
    Segment s = pictureSegment();
    EXPECT_FALSE(d.imageSegmentColliderPolygons(s, {0, 0}, {0, 100}).empty());
    EXPECT_TRUE(d.imageSegmentColliderPolygons(s, {3, 4}, {3, 4}).empty()) << "ends coincide";
    Segment sameAnchors = s;
    sameAnchors.imageEndPoint = sameAnchors.imageStartPoint;
    EXPECT_TRUE(d.imageSegmentColliderPolygons(sameAnchors, {0, 0}, {0, 100}).empty());
    Segment pastTheGroup = s;
    pastTheGroup.imageIndex = 1;
    EXPECT_TRUE(d.imageSegmentColliderPolygons(pastTheGroup, {0, 0}, {0, 100}).empty());
    Segment noGroup = s;
    noGroup.imageGroupId = 4;
    EXPECT_TRUE(d.imageSegmentColliderPolygons(noGroup, {0, 0}, {0, 100}).empty());
}

TEST_F(DirectorPhysicsColliders, ATransparentPictureGivesOneQuadrilateralOverIt)
{
    QImage picture(100, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    addPicture(picture);
    // Anchors (50, 0) to (50, 200) laid on a bone half as long: the picture at half size, its
    // start anchor on the bone's start.
    const auto polygons = d.imageSegmentColliderPolygons(pictureSegment(), {0, 0}, {0, 100});
    ASSERT_EQ(polygons.size(), 1u);
    const QPointF expected[] = {{-25, 0}, {25, 0}, {25, 100}, {-25, 100}};
    ASSERT_EQ(polygons[0].size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(polygons[0][i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(polygons[0][i].y(), expected[i].y(), 1e-9) << i;
    }
}

TEST_F(DirectorPhysicsColliders, ABusyPictureKeepsItsTwentyFourLargestPieces)
{
    // Thirty separate opaque squares of sides 8 to 37 on a 256 × 256 picture.
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        for (int i = 0; i < 30; ++i) {
            const int side = 8 + i;
            painter.fillRect(QRect((i % 6) * 42, (i / 6) * 42, side, side), Qt::black);
        }
    }
    addPicture(picture);
    // The bone lies on the anchor line: picture coordinates come out unchanged.
    const auto polygons = d.imageSegmentColliderPolygons(pictureSegment(), {128, 0}, {128, 256});
    ASSERT_EQ(polygons.size(), 24u);
    double smallest = 1e9;
    for (const QPolygonF& p : polygons)
        smallest = std::min(smallest, polygonArea(p));
    // The 24 largest are the squares of sides 14 to 37.
    EXPECT_NEAR(smallest, 14.0 * 14.0, 1.0);
}

class DirectorClipColliders : public DirectorPhysicsColliders
{
protected:
    // Clip 3, 100 × 100: frame 0 shows a figure of `firstBones` bones, frame 1 one of three.
    void addClip(int firstBones)
    {
        Group clip;
        clip.id = 3;
        clip.length = 100;
        clip.width = 100;
        clip.layers.resize(1);
        clip.layers[0].frames[0].figures.push_back(bones(firstBones));
        clip.layers[0].frames[1].figures.push_back(bones(3));
        d.groups.push_back(clip);
    }
    static Figure bones(int count)
    {
        Figure f;
        f.id = 1;
        for (int i = 0; i < count; ++i) {
            Segment s;
            s.id = i + 1;
            s.location = QPointF(0.5 * (i % 10), 10);
            s.setLengthAndAngle();
            f.segments.push_back(s);
        }
        return f;
    }
    // A figure at the origin whose one bone, 100 long and pointing down, shows the clip.
    static Figure holder(int clipFrame)
    {
        Figure f;
        f.id = 7;
        Segment s;
        s.id = 1;
        s.location = QPointF(0, 100);
        s.setLengthAndAngle();
        s.segGroupId = 3;
        s.segGroupFrame = clipFrame;
        f.segments.push_back(s);
        return f;
    }
    size_t polygonsAt(int clipFrame)
    {
        Figure f = holder(clipFrame);
        return d.groupSegmentColliderWorldPolygons(f, f.segments[0]).size();
    }
};

TEST_F(DirectorClipColliders, AClipFrameOutOfRangeUsesFrameZero)
{
    addClip(2);
    EXPECT_EQ(polygonsAt(0), 2u);
    EXPECT_EQ(polygonsAt(1), 3u);
    EXPECT_EQ(polygonsAt(99), 2u);
    EXPECT_EQ(polygonsAt(-5), 2u);
    // A bone is a box of half-width r = 10 × 1 × 1 / 2 around it.
    Figure f = holder(0);
    const auto polygons = d.groupSegmentColliderWorldPolygons(f, f.segments[0]);
    ASSERT_FALSE(polygons.empty());
    EXPECT_NEAR(polygonArea(polygons[0]), 10.0 * (10.0 + 10.0), 1e-6);
    // A segment that shows no clip, or a missing clip, gives nothing.
    f.segments[0].segGroupId = 8;
    EXPECT_TRUE(d.groupSegmentColliderWorldPolygons(f, f.segments[0]).empty());
}

TEST_F(DirectorClipColliders, NoMoreThanSixtyFourPolygonsPerClip)
{
    addClip(70);
    EXPECT_EQ(polygonsAt(0), 64u);
}

} // namespace
