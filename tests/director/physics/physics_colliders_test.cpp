// Collider polygons of image and clip segments: nothing from degenerate anchors or bones, the
// opaque bounds when a picture has no outline, the 24 largest pieces of a busy picture, flips and
// thickness, clip frame 0 for a frame out of range, what a clip's content gives and never more
// than 64 polygons per clip.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "physics/physics_collision.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <functional>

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

// Flips and thickness move the picture's pieces as they move the picture: a picture 100 × 200,
// opaque over x < 20 and y < 50, laid at half size on a bone from (0, 0) down to (0, 100), its
// anchors down its middle (x = 50).
TEST_F(DirectorPhysicsColliders, FlipsAndThicknessMoveThePiecesAsThePicture)
{
    QImage picture(100, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 20, 50), Qt::black);
    }
    addPicture(picture);
    struct Case
    {
        const char* name;
        std::function<void(Segment&)> set;
        QRectF expected; // (x − 50) × thickness / 2 across, y / 2 along, mirrored as flipped
    };
    const Case cases[] = {
        {"plain", [](Segment&) {}, QRectF(QPointF(-25, 0), QPointF(-15, 25))},
        {"flipped across the bone", [](Segment& s) { s.flippedH = true; },
         QRectF(QPointF(15, 0), QPointF(25, 25))},
        {"flipped along the bone", [](Segment& s) { s.flippedV = true; },
         QRectF(QPointF(-25, 75), QPointF(-15, 100))},
        {"thickness 2", [](Segment& s) { s.thickness = 2.0; },
         QRectF(QPointF(-50, 0), QPointF(-30, 25))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Segment s = pictureSegment();
        c.set(s);
        const auto polygons = d.imageSegmentColliderPolygons(s, {0, 0}, {0, 100});
        ASSERT_FALSE(polygons.empty());
        QRectF bounds;
        double area = 0.0;
        for (const QPolygonF& p : polygons) {
            bounds = bounds.united(p.boundingRect());
            area += polygonArea(p);
        }
        EXPECT_NEAR(bounds.left(), c.expected.left(), 0.5);
        EXPECT_NEAR(bounds.right(), c.expected.right(), 0.5);
        EXPECT_NEAR(bounds.top(), c.expected.top(), 0.5);
        EXPECT_NEAR(bounds.bottom(), c.expected.bottom(), 0.5);
        EXPECT_NEAR(area, c.expected.width() * c.expected.height(), 0.05 * area);
    }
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

// A closed, filled square of straight spans, its ink too thin to add anything to the fill.
DrawingStroke clipFilledSquare(QPointF corner, double side)
{
    const QPointF corners[] = {corner, corner + QPointF(side, 0), corner + QPointF(side, side),
                               corner + QPointF(0, side)};
    DrawingStroke stroke;
    for (int i = 0; i < 4; ++i) {
        ThickCubic c;
        c.p0 = corners[i];
        c.p3 = corners[(i + 1) % 4];
        c.cp1 = c.p0 + (c.p3 - c.p0) / 3.0;
        c.cp2 = c.p0 + (c.p3 - c.p0) * 2.0 / 3.0;
        c.cornerP0 = c.cornerP3 = true;
        stroke.curves.push_back(c);
    }
    stroke.filled = true;
    stroke.closed = true;
    stroke.thickness = 0.0;
    stroke.hasThickness = true;
    return stroke;
}

// What a clip's content gives: nothing without a key; a bone of no length a square of half-size
// r = 10 × 1 × 1 / 2 about its start; a drawn figure its drawing only; and a piece placed beyond
// max(64, 4 × 100 × 1) = 400 px of the holder is dropped while its neighbour stays.
TEST_F(DirectorClipColliders, WhatAClipsContentGives)
{
    const auto bone = [](int id, int parent, QPointF location) {
        Segment s;
        s.id = id;
        s.parent = parent;
        s.location = location;
        s.setLengthAndAngle();
        return s;
    };
    struct Case
    {
        const char* name;
        std::function<void(Group&)> fill;
        size_t polygons;
        double area; // of all the polygons together
    };
    const Case cases[] = {
        {"no key frame", [](Group&) {}, 0, 0.0},
        {"a bone of no length",
         [&](Group& clip) {
             Figure f;
             f.id = 1;
             f.location = QPointF(30, 40);
             f.segments.push_back(bone(1, -1, QPointF(0, 0)));
             clip.layers[0].frames[0].figures.push_back(f);
         },
         1, 10.0 * 10.0},
        {"a drawn figure with bones",
         [&](Group& clip) {
             Figure f;
             f.id = 1;
             f.segments.push_back(bone(1, -1, QPointF(0, 50)));
             f.segments[0].drawingStrokes.push_back(clipFilledSquare({10, 10}, 20));
             clip.layers[0].frames[0].figures.push_back(f);
         },
         1, 20.0 * 20.0},
        {"a bone reaching 1000 px away",
         [&](Group& clip) {
             Figure f;
             f.id = 1;
             f.segments.push_back(bone(1, -1, QPointF(0, 10)));
             f.segments.push_back(bone(2, 1, QPointF(1000, 0)));
             clip.layers[0].frames[0].figures.push_back(f);
         },
         1, 10.0 * (10.0 + 10.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.groups.clear();
        Group clip;
        clip.id = 3;
        clip.length = 100;
        clip.width = 100;
        clip.layers.resize(1);
        c.fill(clip);
        d.groups.push_back(clip);
        Figure f = holder(0);
        const auto polygons = d.groupSegmentColliderWorldPolygons(f, f.segments[0]);
        EXPECT_EQ(polygons.size(), c.polygons);
        double area = 0.0;
        for (const QPolygonF& p : polygons)
            area += polygonArea(p);
        EXPECT_NEAR(area, c.area, 1e-3);
    }
}

TEST_F(DirectorClipColliders, NoMoreThanSixtyFourPolygonsPerClip)
{
    addClip(70);
    EXPECT_EQ(polygonsAt(0), 64u);
}

} // namespace
