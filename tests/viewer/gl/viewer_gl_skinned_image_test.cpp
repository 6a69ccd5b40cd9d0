// A picture bound to skin bones is drawn on the GPU through its mesh: the poses come from the
// figure itself, the grid covers the picture and every triangle reaches the draw stream in its
// bone order. On the shown canvas: a segment that turns to another picture of the same size
// shows that picture's outline, and more skinned pictures than the meshes kept are drawn without
// every frame solving them all again.
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "viewer/skinned_image_mesh.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QPixmap>
#include <QTest>

class SkinnedImageOnGpu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.setViewer(&viewer);
        viewer.resize(200, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
        viewer.initGL();
        ASSERT_TRUE(viewer.alphaBlendProgram && viewer.alphaBlendProgram->isLinked());
        target = std::make_unique<QOpenGLFramebufferObject>(
            QSize(300, 300), QOpenGLFramebufferObject::CombinedDepthStencil);
        // Left half red, right half blue: which way the picture lies shows.
        QImage art(40, 40, QImage::Format_ARGB32);
        art.fill(QColor(20, 20, 220));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x)
                art.setPixelColor(x, y, QColor(220, 20, 20));
        picture = QPixmap::fromImage(art);

        // The picture hangs down its segment (start at the top middle, end at the bottom
        // middle); the segment runs 200 along +x from (50, 150), five times the picture's height.
        figure.id = 71;
        figure.location = QPointF(50.0, 150.0);
        Segment host;
        host.id = 1;
        host.parent = -1;
        host.location = QPointF(200.0, 0.0);
        host.setLengthAndAngle();
        host.imageGroupId = 0;
        host.imageStartPoint = QPointF(0.5, 0.0);
        host.imageEndPoint = QPointF(0.5, 1.0);
        // Bound to itself over the picture's upper half: the binding moved off the picture's
        // line, so the picture is skinned.
        SkinBone own;
        own.id = 1;
        own.start = QPointF(0.5, 0.0);
        own.end = QPointF(0.5, 0.5);
        host.skinBones.push_back(own);
        figure.addSegment(host);
    }
    void TearDown() override
    {
        viewer.makeCurrent();
        target.reset();
        viewer.destroyCachedOpenGlTextures();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    bool draw()
    {
        target->bind();
        auto* gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QOpenGLPaintDevice device(target->size());
        QPainter painter(&device);
        const bool drawn = viewer.drawSkinnedImageMeshGl(painter, figure, figure.segments[0],
                                                         picture, QColor(255, 255, 255));
        painter.end();
        image = target->toImage();
        target->release();
        return drawn;
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    QPixmap picture;
    Figure figure;
    QImage image;
};

TEST_F(SkinnedImageOnGpu, ABoundPictureIsDrawnThroughItsMesh)
{
    ASSERT_TRUE(draw());
    // The picture's line (x = 20 in the picture) lies along the segment, scaled five times: the
    // picture is 200 across (y 50..250), its left half (red) on the segment's normal side, below
    // it on the canvas. The bone binds only the upper half of the picture's line, and the
    // segment it follows is the whole line: the bone is stretched twice, and the picture with
    // it, from x 50 to 450, out past the target's right edge.
    for (const QPoint p : {QPoint(150, 200), QPoint(200, 240), QPoint(290, 160)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.red(), 180) << p.x() << ", " << p.y();
        EXPECT_LT(c.blue(), 60) << p.x() << ", " << p.y();
    }
    for (const QPoint p : {QPoint(150, 60), QPoint(200, 100), QPoint(290, 140)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.blue(), 180) << p.x() << ", " << p.y();
        EXPECT_LT(c.red(), 60) << p.x() << ", " << p.y();
    }
    for (const QPoint p : {QPoint(150, 30), QPoint(150, 270), QPoint(30, 150)})
        EXPECT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << ", " << p.y();
}

TEST_F(SkinnedImageOnGpu, AnotherPictureOfTheSameSizeIsDrawnThroughItsOwnOutline)
{
    // Drawn alone, as a thumbnail draws it without a frame's warm-up: first a picture opaque only
    // in its left half, whose outline grown by 5 pixels reaches column 25, then one of the same
    // size opaque only in its right half. (150, 60) and (200, 100) lie over columns 38 and 30 of
    // the right half (see above), beyond the first outline. A figure of its own: no mesh of
    // another test's picture stands in for the first.
    figure.id = 72;
    QImage left(40, 40, QImage::Format_ARGB32);
    left.fill(Qt::transparent);
    QImage right = left;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) {
            left.setPixelColor(x, y, QColor(220, 20, 20));
            right.setPixelColor(x + 20, y, QColor(20, 20, 220));
        }
    picture = QPixmap::fromImage(left);
    ASSERT_TRUE(draw());
    for (const QPoint p : {QPoint(150, 60), QPoint(200, 100)})
        ASSERT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << ", " << p.y();
    picture = QPixmap::fromImage(right);
    ASSERT_TRUE(draw());
    for (const QPoint p : {QPoint(150, 60), QPoint(200, 100)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.blue(), 180) << p.x() << ", " << p.y();
        EXPECT_LT(c.red(), 60) << p.x() << ", " << p.y();
    }
}

TEST_F(SkinnedImageOnGpu, AnUnmovedBindingLeavesThePictureToThePlainPath)
{
    figure.segments[0].skinBones[0].end = QPointF(0.5, 1.0);
    EXPECT_FALSE(draw());
    EXPECT_EQ(image.pixelColor(150, 150).alpha(), 0);
}

// The Bone tool armed on the segment, as choosing it with the segment selected arms it: the
// picture is left to the plain path, though its binding has moved.
TEST_F(SkinnedImageOnGpu, ThePictureTheBoneToolPlacesOnIsLeftToThePlainPath)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures = {figure};
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {figure.id};
    d.selectedSegment = 1;
    d.setActiveTool(20);
    ASSERT_TRUE(d.skinPlacingOn(figure.id, 1));
    EXPECT_FALSE(draw());
    EXPECT_EQ(image.pixelColor(150, 200).alpha(), 0);
    d.setActiveTool(0);
}

namespace {

// A picture of 40 x 40 whose columns from `left` up to `right` are opaque in the colour, the rest
// clear.
QPixmap skinnedColumns(int left, int right, const QColor& colour)
{
    QImage art(40, 40, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = left; x < right; ++x)
            art.setPixelColor(x, y, colour);
    return QPixmap::fromImage(art);
}

// A figure at `at` whose one segment runs `length` along +x and shows the first picture of the
// image group, its line (picture column 20, top to bottom) along the segment, bound to the
// segment itself over the upper half of that line: with the binding off the picture's line the
// picture is skinned. Its left half (columns below 20) lies on the segment's normal side, below
// it on the canvas.
Figure skinnedPictureFigure(int id, QPointF at, double length, int imageGroup)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    figure.thickness = 0.5;
    Segment host = cliptest::bone(1, -1, {length, 0.0}, 1.0);
    host.imageGroupId = imageGroup;
    host.imageIndex = 0;
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 1.0);
    SkinBone own;
    own.id = 1;
    own.start = QPointF(0.5, 0.0);
    own.end = QPointF(0.5, 0.5);
    host.skinBones.push_back(own);
    figure.addSegment(host);
    return figure;
}

bool nearColour(const QColor& got, const QColor& want)
{
    return std::abs(got.red() - want.red()) <= 12 && std::abs(got.green() - want.green()) <= 12 &&
           std::abs(got.blue() - want.blue()) <= 12;
}

} // namespace

class SkinnedPicturesOnCanvas : public CanvasDrawFixture
{
protected:
    void SetUp() override
    {
        CanvasDrawFixture::SetUp();
        Utilities::instance().resetState();
        d.images.clear();
        d.imageGroups.clear();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.currentTool = 0;
    }
    void TearDown() override
    {
        d.layers.assign(1, Layer());
        d.images.clear();
        d.imageGroups.clear();
        d.selectedFigures.clear();
        CanvasDrawFixture::TearDown();
    }
    void addImageGroup(int groupId, const std::vector<QPixmap>& pictures)
    {
        ImageGroup group;
        group.GroupId = groupId;
        for (const QPixmap& picture : pictures) {
            Image image;
            image.ImageId = groupId * 10 + int(group.ImageIds.size());
            image.pixmap = picture;
            d.images.push_back(image);
            group.ImageIds.push_back(image.ImageId);
        }
        d.imageGroups.push_back(group);
    }
};

TEST_F(SkinnedPicturesOnCanvas, TheNextPictureOfTheSameSizeShowsItsOwnOutline)
{
    // A mouth of two shapes, both 40 x 40: the first opaque green in its left half (columns 0 to
    // 19), the second opaque blue in its right quarter (columns 30 to 39). The first's outline,
    // grown by 5 pixels, reaches column 25 and none of the second's: a mesh over the first
    // outline shows nothing of the second shape.
    const QColor green(20, 200, 20);
    const QColor blue(20, 20, 220);
    addImageGroup(6, {skinnedColumns(0, 20, green), skinnedColumns(30, 40, blue)});
    // Two keys whose bones lie alike; the second shows the second shape.
    Figure figure = skinnedPictureFigure(61, {-150.0, 0.0}, 100.0, 6);
    d.layers[0].frames[0].figures = {figure};
    figure.segments[0].imageIndex = 1;
    d.layers[0].frames[1].figures = {figure};
    // The segment lies along widget row 400; a picture's left half on its normal side, below.
    struct Shown
    {
        int green = 0;
        int blue = 0;
        int blueBelow = 0;
    };
    auto shown = [&] {
        Shown s;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                s.green += nearColour(c, green) ? 1 : 0;
                s.blue += nearColour(c, blue) ? 1 : 0;
                s.blueBelow += nearColour(c, blue) && y > 400 ? 1 : 0;
            }
        return s;
    };
    ASSERT_TRUE(paint());
    const Shown first = shown();
    ASSERT_GT(first.green, 2000);
    ASSERT_EQ(first.blue, 0);

    // On to the second key, as a person steps the playhead.
    d.nextFrame(false);
    ASSERT_EQ(d.currentFrame, 1);
    ASSERT_TRUE(paint());
    const Shown second = shown();
    EXPECT_EQ(second.green, 0);
    EXPECT_GT(second.blue, 2000) << "the second shape shows through its own outline";
    EXPECT_EQ(second.blueBelow, 0);
}

TEST_F(SkinnedPicturesOnCanvas, SeventeenPicturesAreNotAllSolvedAgainInEveryFrame)
{
    // Seventeen skinned pictures, one more than the meshes kept, each on a segment of 20 from a
    // point of a grid of 60 x 100; 5 below the middle of each segment lies its picture.
    const QColor green(20, 200, 20);
    addImageGroup(7, {skinnedColumns(0, 40, green)});
    auto corner = [](int k) { return QPointF(-180.0 + 60.0 * (k % 6), -100.0 + 100.0 * (k / 6)); };
    std::vector<Figure> figures;
    for (int k = 0; k < 17; ++k)
        figures.push_back(skinnedPictureFigure(70 + k, corner(k), 20.0, 7));
    d.layers[0].frames[0].figures = figures;
    auto expectAllShown = [&] {
        for (int k = 0; k < 17; ++k) {
            const QPointF below = corner(k) + QPointF(10.0, 5.0);
            EXPECT_TRUE(nearColour(at(cliptest::canvasPixel(below.x(), below.y())), green))
                << "picture " << k;
        }
    };
    // The first frame solves each picture once: the warm-up keeps what it solved for the frame.
    const SkinImageMeshCounters start = skinImageMeshCounters();
    ASSERT_TRUE(paint());
    EXPECT_LE(skinImageMeshCounters().solves - start.solves, 17);
    expectAllShown();

    // Nothing moved: the sixteen pictures the meshes keep are drawn as they were solved, and
    // only the one they cannot keep is solved again.
    for (int frame = 0; frame < 2; ++frame) {
        const SkinImageMeshCounters before = skinImageMeshCounters();
        ASSERT_TRUE(paint());
        EXPECT_LE(skinImageMeshCounters().solves - before.solves, 1) << "frame " << frame;
        EXPECT_LE(skinImageMeshCounters().streamBuilds - before.streamBuilds, 1)
            << "frame " << frame;
    }
    expectAllShown();
}

// A picture of 40 x 40 bound to two bones: its upper half to the host, along +x from (-100, 0)
// for 100, and its lower half to a child bone turned a quarter down at the host's tip, so the
// picture bends. A change of the bones' drawing order changes the order the picture's triangles
// are drawn in but not where the bones are: the stream is built again and nothing is solved
// again. The "Send Backward" command on the selected child bone does that (it also renders the
// frame's thumbnail at once, which builds the stream for its own view); the two bones swapped
// back in the figure's list, with nothing else drawn between, build it exactly once. Drawn once
// more unchanged, neither happens.
TEST_F(SkinnedPicturesOnCanvas, ABoneMovedInTheDrawingOrderRebuildsTheStreamWithoutSolvingAgain)
{
    addImageGroup(8, {skinnedColumns(0, 40, QColor(20, 200, 20))});
    Figure figure = skinnedPictureFigure(91, {-100.0, 0.0}, 100.0, 8);
    SkinBone lower;
    lower.id = 2;
    lower.start = QPointF(0.5, 0.5);
    lower.end = QPointF(0.5, 1.0);
    figure.segments[0].skinBones.push_back(lower);
    figure.addSegment(cliptest::bone(2, 1, {0.0, 100.0}, 1.0));
    d.layers[0].frames[0].figures = {figure};
    // Until the background solves, if any, have come back and the stream stands.
    const auto settle = [&] {
        SkinImageMeshCounters settled = skinImageMeshCounters();
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(paint());
            QTest::qWait(20);
            const SkinImageMeshCounters now = skinImageMeshCounters();
            const bool still =
                i > 0 && now.solves == settled.solves && now.streamBuilds == settled.streamBuilds;
            settled = now;
            if (still)
                break;
        }
        return settled;
    };
    const SkinImageMeshCounters first = settle();
    ASSERT_GT(first.solves, 0);

    d.selectedFigures = {91};
    d.selectedSegment = 2;
    d.selectedFrames = {0};
    d.sendBackward(false);
    Figure& shown = d.layers[0].frames[0].figures[0];
    ASSERT_EQ(shown.segments[0].id, 2);
    const SkinImageMeshCounters sent = settle();
    EXPECT_EQ(sent.solves, first.solves);
    EXPECT_GT(sent.streamBuilds, first.streamBuilds);

    std::swap(shown.segments[0], shown.segments[1]);
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    const SkinImageMeshCounters swapped = skinImageMeshCounters();
    EXPECT_EQ(swapped.streamBuilds - sent.streamBuilds, 1);
    EXPECT_EQ(swapped.solves, sent.solves);

    ASSERT_TRUE(paint());
    EXPECT_EQ(skinImageMeshCounters().streamBuilds, swapped.streamBuilds);
    EXPECT_EQ(skinImageMeshCounters().solves, swapped.solves);
}

// While the Bone tool places bones on a skinned picture's segment, the picture is shown as it
// lies unbound, for the bones to be placed over: nothing is solved for it. Its segment runs 100
// from (-150, 0), and the bone that binds the upper half of the picture's line is stretched over
// the whole segment, so bound, the 40 x 40 picture lies 200 long (x -150 to 50) and unbound 100
// (x -150 to -50); either way it reaches 50 below the segment.
TEST_F(SkinnedPicturesOnCanvas, WhileTheBoneToolPlacesOnThePictureItLiesUnbent)
{
    const QColor green(20, 200, 20);
    addImageGroup(8, {skinnedColumns(0, 40, green)});
    d.layers[0].frames[0].figures = {skinnedPictureFigure(81, {-150.0, 0.0}, 100.0, 8)};
    const QPointF both(-100.0, 25.0);    // inside the picture bound and unbound
    const QPointF stretched(20.0, 25.0); // inside it only bound
    const auto shownAt = [&](const QPointF& p) {
        return nearColour(at(cliptest::canvasPixel(p.x(), p.y())), green);
    };
    ASSERT_TRUE(paint());
    ASSERT_TRUE(shownAt(both));
    ASSERT_TRUE(shownAt(stretched)) << "the picture is drawn bound";

    d.selectedFigures = {81};
    d.selectedSegment = 1;
    d.setActiveTool(20);
    ASSERT_TRUE(d.skinPlacingOn(81, 1));
    const SkinImageMeshCounters before = skinImageMeshCounters();
    ASSERT_TRUE(paint());
    EXPECT_EQ(skinImageMeshCounters().solves, before.solves);
    EXPECT_TRUE(shownAt(both));
    EXPECT_FALSE(shownAt(stretched));

    d.setActiveTool(0);
}
