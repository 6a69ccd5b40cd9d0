// The stage shown behind a clip being edited: captured when the edit begins, drawn fitted to the
// widget without the edited instance, cached per edit and widget size, and never leaking its
// dots or its layers into the clip's own paint. Also the background picture rule.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/physics/live_physics.h"
#include "model/figure.h"
#include "model/interpolation_options.h"
#include "model/segment.h"
#include "viewer_test_line.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

// A horizontal line 80 units long centred on (0, y), 6 units thick; with a clip id it also
// holds a segment showing that clip.
Figure contextLine(int id, double y, const QColor& colour, int clipId = -1)
{
    Figure f = viewerTestLine(id, QPointF(-40, y), 80.0, 6.0, colour);
    if (clipId >= 0) {
        Segment tag;
        tag.id = 2;
        tag.parent = 1;
        tag.segGroupId = clipId;
        f.segments.push_back(tag);
    }
    return f;
}

bool isColour(const QColor& c, const QColor& want)
{
    return std::abs(c.red() - want.red()) < 50 && std::abs(c.green() - want.green()) < 50 &&
           std::abs(c.blue() - want.blue()) < 50 && c.alpha() > 200;
}

} // namespace

// A 400 x 300 canvas fitted at zoom 1 onto a 200 x 100 scene; the user zoomed in and panned.
class ClipEditContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.setSceneSize(200, 100);
        viewer.resize(400, 300);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.fitZoom = 1.0;
        viewer.zoom = 3.0;
        viewer.quantizedZoom = 3.0;
        viewer.panOffset = QPointF(50, 20);
        viewer.origin = QPointF(250, 170);
        d.viewerBackgroundVisible = false;

        // The stage: the edited instance (black) and another figure (red) 30 units lower.
        Layer stage;
        stage.frames[0].figures.push_back(contextLine(1, 0, Qt::black));
        stage.frames[0].figures.push_back(contextLine(2, 30, Qt::red));
        d.clipEditContextLayers = {stage};
        d.clipEditContextLayer = 0;
        d.clipEditContextFrame = 0;
        d.clipEditContextFigureId = 1;
        // What the Director shows while the clip is edited: the clip's own layer.
        d.layers.assign(2, Layer());
        d.layers[1].frames[0].figures.push_back(contextLine(9, -30, Qt::blue));
        d.activeLayer = 1;
        d.editingClip = true;
    }

    QImage context()
    {
        QPixmap pixmap(400, 300);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        viewer.drawClipEditSceneContextContent(painter);
        painter.end();
        return pixmap.toImage();
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(ClipEditContext, TheStageIsFittedAndLeavesOutTheEditedInstance)
{
    const QImage image = context();
    // Fitted: the scene origin at the widget centre at zoom 1, whatever the user's view.
    EXPECT_TRUE(isColour(image.pixelColor(200, 180), Qt::red));
    EXPECT_TRUE(isColour(image.pixelColor(170, 180), Qt::red));
    EXPECT_FALSE(isColour(image.pixelColor(200, 150), Qt::black));
    // Neither the clip's own content nor anything outside the scene rectangle.
    EXPECT_FALSE(isColour(image.pixelColor(200, 120), Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 150).alpha(), 0);

    // Another instance (no instance figure recorded) is present.
    d.clipEditContextFigureId = -1;
    EXPECT_TRUE(isColour(context().pixelColor(200, 150), Qt::black));
}

TEST_F(ClipEditContext, TheStageAndTheClipNeverShareResolvedFrames)
{
    // The clip's layer 0 resolved and cached at frame 0 before the stage is drawn.
    d.layers[0].frames[0].figures.push_back(contextLine(9, -30, Qt::blue));
    ASSERT_EQ(d.getFinalFrame(0, 0, false).figures.size(), 1u);
    const QImage image = context();
    EXPECT_TRUE(isColour(image.pixelColor(200, 180), Qt::red));
    EXPECT_FALSE(isColour(image.pixelColor(200, 120), Qt::blue));
    // And the clip's own frame is still what it resolves to.
    const Frame clipFrame = d.getFinalFrame(0, 0, false);
    ASSERT_EQ(clipFrame.figures.size(), 1u);
    EXPECT_EQ(clipFrame.figures[0].id, 9);
}

namespace {

// A body 30 units long to the right of `at` with a springy tail hanging 40 units from its end,
// both 6 units thick. The stage and the clip each hold one under the same ids.
Figure springTailed(const QPointF& at, const QColor& colour)
{
    Figure f;
    f.id = 3;
    f.location = at;
    f.color = colour;
    f.thickness = 1.0;
    Segment body;
    body.id = 1;
    body.setLocation(QPointF(30, 0));
    body.thickness = 6.0;
    body.setLengthAndAngle();
    f.addSegment(body);
    Segment tail;
    tail.id = 2;
    tail.parent = 1;
    tail.setLocation(QPointF(0, 40));
    tail.thickness = 6.0;
    tail.setLengthAndAngle();
    tail.dynamics = true;
    f.addSegment(tail);
    return f;
}

} // namespace

TEST_F(ClipEditContext, TheStageAndTheClipNeverShareSpringStates)
{
    // Both hold still from key 0 to key 20, and the stage is shown at frame 10 between them: a
    // still tail hangs straight down, wherever its figure stands. The stage's stands at
    // (60, -40), the clip's far to its left at (-60, -40).
    const auto holdStill = [](Layer& layer, const Figure& tailed) {
        layer.frames[0].figures.push_back(tailed);
        layer.frames[0].tweenType = InterpolationOptions::Linear;
        layer.frames[20] = layer.frames[0];
    };
    holdStill(d.clipEditContextLayers[0], springTailed(QPointF(60, -40), Qt::darkGreen));
    holdStill(d.layers[0], springTailed(QPointF(-60, -40), Qt::blue));
    d.clipEditContextFrame = 10;
    // The clip's tail as its canvas shows it at frame 10.
    const auto clipTail = [&] {
        for (const Figure& figure : d.getFiguresAtFinalFrame(10, 0))
            if (figure.id == 3)
                return figure.segments[1].angle;
        ADD_FAILURE() << "no tailed figure";
        return 0.0;
    };
    const double down = M_PI / 2;

    // The clip's tail simulated before the stage is drawn: the stage's tail, 40 units down from
    // (90, -40), is drawn down from there, not turned toward where the clip's tail hangs.
    d.invalidateFinalFrameCache();
    EXPECT_NEAR(clipTail(), down, 1e-6);
    const QImage image = context();
    // The scene origin is at the widget's (200, 150) at zoom 1.
    EXPECT_TRUE(isColour(image.pixelColor(290, 130), Qt::darkGreen));
    EXPECT_TRUE(isColour(image.pixelColor(290, 145), Qt::darkGreen));

    // The stage drawn before the clip's tail is simulated: the clip's still hangs straight down.
    d.invalidateFinalFrameCache();
    context();
    EXPECT_NEAR(clipTail(), down, 1e-6);
    d.invalidateFinalFrameCache();
}

TEST_F(ClipEditContext, DrawingTheStageLeavesTheClipsLivePhysicsAsItWas)
{
    // A falling body in the clip's current layer over frames 0 to 9, and one in the stage's
    // current layer over frames 0 to 19: with the entire scene simulated, their windows differ.
    const auto falling = [](int id, const QPointF& at) {
        Figure f;
        f.id = id;
        f.location = at;
        f.physicsEnabled = true;
        f.physicsBodyType = 1;
        return f;
    };
    const auto spanning = [](Layer& layer, int last, const Figure& figure) {
        layer.frames[0].figures = {figure};
        layer.frames[0].tweenType = 0;
        layer.frames[last] = layer.frames[0];
    };
    spanning(d.layers[1], 9, falling(4, QPointF(-60, -40)));
    spanning(d.clipEditContextLayers[0], 19, falling(5, QPointF(60, -40)));
    d.physicsEntireScene = true;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    // The clip's canvas asks for a frame, which starts its simulation.
    d.getFinalFrame(0, 1, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    ASSERT_EQ(d.physicsPreview.key, 0);
    ASSERT_EQ(d.physicsPreview.end, 9);
    // The clip's body falls: it is further down at frame 9 than it started.
    const QPointF fallen = d.getFinalFrame(9, 1, false).figures[0].location;
    ASSERT_GT(fallen.y(), -40.0);
    ASSERT_TRUE(d.runtimePhysics.isFrameInWindow(9));
    ASSERT_FALSE(d.runtimePhysics.isFrameInWindow(10));

    context();
    d.clipEditContextFrame = 15;
    context();

    // The clip's simulation is still the one finished before, not a rebuild of the stage's.
    EXPECT_TRUE(d.physicsPreview.valid);
    EXPECT_FALSE(livePhysicsPreviewBuilding(d));
    EXPECT_EQ(d.physicsPreview.key, 0);
    EXPECT_EQ(d.physicsPreview.end, 9);
    EXPECT_FALSE(d.runtimePhysics.isFrameInWindow(10));
    EXPECT_EQ(d.getFinalFrame(9, 1, false).figures[0].location, fallen);
    d.setLivePhysicsEnabled(false);
}

TEST_F(ClipEditContext, WithTheBackgroundHiddenTheSceneIsItsPrimaryColour)
{
    const QColor primary = d.getDisplayPropKeyframe(0).backgroundPaint.primaryColor();
    const QImage image = context();
    // Inside the 200 x 100 scene at zoom 1, away from the lines.
    EXPECT_EQ(image.pixelColor(110, 110).rgb(), primary.rgb());
    EXPECT_EQ(image.pixelColor(99, 150).alpha(), 0);
}

TEST_F(ClipEditContext, TheViewTheLayersAndTheDotsComeBackAsTheyWere)
{
    viewer.orangeDots = {QPointF(1, 1)};
    viewer.imageCountLabels.push_back({QPointF(2, 2), QStringLiteral("2/3")});
    d.clipEditContextLayer = 5; // beyond the stage's one layer: the last layer is current
    context();
    EXPECT_EQ(viewer.orangeDots, std::vector<QPointF>{QPointF(1, 1)});
    EXPECT_TRUE(viewer.blueDots.empty());
    ASSERT_EQ(viewer.imageCountLabels.size(), 1u);
    EXPECT_EQ(viewer.zoom, 3.0);
    EXPECT_EQ(viewer.quantizedZoom, 3.0);
    EXPECT_EQ(viewer.panOffset, QPointF(50, 20));
    EXPECT_EQ(viewer.origin, QPointF(250, 170));
    EXPECT_EQ(viewer.hiddenFigureId, -1);
    EXPECT_FALSE(viewer.layerFxCallbackActive);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[1].frames[0].figures[0].id, 9);
    EXPECT_EQ(d.activeLayer, 1);
}

TEST_F(ClipEditContext, TheStageIsDrawnOncePerEditAndWidgetSize)
{
    viewer.ensureClipEditSceneContextCache();
    ASSERT_FALSE(viewer.clipEditContextPixmap.isNull());
    const QSize size = viewer.size();
    EXPECT_EQ(viewer.clipEditContextSize, size);
    EXPECT_EQ(viewer.clipEditContextPixmap.size(), size);
    const qint64 first = viewer.clipEditContextPixmap.cacheKey();

    viewer.zoom = 6.0; // pan and zoom do not draw it again
    viewer.ensureClipEditSceneContextCache();
    EXPECT_EQ(viewer.clipEditContextPixmap.cacheKey(), first);

    const QSize larger = size + QSize(100, 50);
    viewer.resize(larger);
    ASSERT_EQ(viewer.size(), larger);
    viewer.ensureClipEditSceneContextCache();
    EXPECT_NE(viewer.clipEditContextPixmap.cacheKey(), first);
    EXPECT_EQ(viewer.clipEditContextSize, larger);

    const qint64 second = viewer.clipEditContextPixmap.cacheKey();
    viewer.invalidateClipEditContextCache();
    viewer.ensureClipEditSceneContextCache();
    EXPECT_NE(viewer.clipEditContextPixmap.cacheKey(), second);
}

TEST_F(ClipEditContext, EnteringAndLeavingAClipDrawTheStageAgain)
{
    d.viewer = &viewer;
    viewer.clipEditContextValid = true;
    d.editingClip = false;
    Group clip;
    clip.id = 7;
    d.groups = {clip};
    d.beginEditMovieClipGroup(7);
    EXPECT_FALSE(viewer.clipEditContextValid);
    viewer.clipEditContextValid = true;
    d.finalizeEditGroup();
    EXPECT_FALSE(viewer.clipEditContextValid);
    d.viewer = nullptr;
}

TEST(ClipEditCapture, TheEditedInstanceIsTheNamedFigureOrTheFirstShowingTheClip)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(contextLine(5, 0, Qt::black, 7));
    d.layers[0].frames[0].figures.push_back(contextLine(6, 0, Qt::black, 7));
    d.layers[0].frames[0].figures.push_back(contextLine(8, 0, Qt::black, 3));
    d.activeLayer = 0;
    d.playhead = 0;
    const struct
    {
        int clip, figure, expected;
    } cases[] = {{7, 6, 6}, {7, 99, 5}, {7, 8, 5}, {3, -1, 8}, {4, 5, -1}};
    for (const auto& c : cases) {
        d.showClipEditSceneContext = false;
        d.captureClipEditContext(c.clip, c.figure);
        EXPECT_EQ(d.clipEditContextFigureId, c.expected) << c.clip << " " << c.figure;
        EXPECT_TRUE(d.showClipEditSceneContext);
    }
    EXPECT_EQ(d.clipEditContextLayers.size(), 1u);
    EXPECT_EQ(d.clipEditContextLayer, 0);

    // Without a layer there is no instance to find.
    d.activeLayer = 3;
    d.captureClipEditContext(7, 5);
    EXPECT_EQ(d.clipEditContextFigureId, -1);
}

TEST(SceneBackgroundPicture, KeepsItsAspectAtTheSceneHeightCentredOnTheOrigin)
{
    QPixmap picture(40, 20); // twice as wide as high
    picture.fill(Qt::red);
    const auto drawn = [&](const QPixmap& pixmap, int w, int h) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(150, 150);
        drawSceneBackgroundPixmap(painter, pixmap, w, h);
        painter.end();
        return image;
    };
    // A 100 x 100 scene: the picture is 200 wide and 100 high.
    QImage image = drawn(picture, 100, 100);
    EXPECT_EQ(image.pixelColor(60, 150), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(240, 150), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(40, 150).alpha(), 0);
    EXPECT_EQ(image.pixelColor(150, 90).alpha(), 0);
    // A scene without a height: the picture stretched over the (empty) scene rectangle.
    image = drawn(picture, 100, 0);
    EXPECT_EQ(image.pixelColor(150, 150).alpha(), 0);
    // No picture: nothing.
    image = drawn(QPixmap(), 100, 100);
    EXPECT_EQ(image.pixelColor(150, 150).alpha(), 0);
}
