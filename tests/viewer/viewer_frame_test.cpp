// Drawing a frame without GL (a painter on an image takes the painter paths), the stop-motion
// live view tests, figure bounds for offscreen passes and the playback cache.
#include "viewer/viewer.h"
#include "viewer/viewer_figure_bounds.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

// A live view that replaces stop-motion layers and shows itself as a small yellow square.
class LiveViewOverlay : public StopMotionViewportOverlay
{
public:
    bool replacesStopMotionLayer(bool playing) const override { return !playing && live; }
    void paintStopMotionLayer(QPainter& painter, const QRectF&) override
    {
        painter.fillRect(QRectF(-5, -5, 10, 10), QColor(250, 220, 0));
        ++paints;
    }
    bool live = true;
    int paints = 0;
};

namespace {

Figure frameTestLine(int id, QPointF start, QPointF step, double width)
{
    Figure f;
    f.id = id;
    f.location = start;
    f.color = Qt::black;
    f.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = step;
    s.thickness = width;
    s.setLengthAndAngle();
    f.addSegment(s);
    return f;
}

void setOpacity(Layer& layer, double opacity)
{
    LayerFxKeyframe key;
    key.stackOpacity = opacity;
    layer.layerFxKeyframes[0] = key;
}

} // namespace

// A 400 x 300 image with the scene origin in its middle at zoom 1.
class FrameOnImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.origin = QPointF(200, 150);
        d.layers.assign(3, Layer());
        for (Layer& layer : d.layers)
            layer.frames[0] = Frame();
        image.fill(Qt::white);
    }

    QColor drawAndProbe(QPointF scenePoint)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        viewer.drawFrame(0, painter, false, -1);
        painter.end();
        return image.pixelColor((scenePoint + viewer.origin).toPoint());
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image{400, 300, QImage::Format_ARGB32_Premultiplied};
    LiveViewOverlay overlay;
};

TEST_F(FrameOnImage, TheFirstOpaqueLiveViewHidesTheLayersBelow)
{
    d.layers[1].role = 1;
    d.layers[2].role = 1;
    setOpacity(d.layers[1], 0.99);
    viewer.stopMotionOverlay = &overlay;

    EXPECT_FALSE(viewer.shouldPaintStopMotionLiveView(0, false)); // not a stop-motion layer
    EXPECT_TRUE(viewer.shouldPaintStopMotionLiveView(1, false));
    EXPECT_FALSE(viewer.shouldPaintStopMotionLiveView(1, true));
    EXPECT_FALSE(viewer.shouldPaintStopMotionLiveView(3, false));
    // Layer 1 at 99 % lets the layers below show; layer 2 at full opacity does not.
    EXPECT_EQ(viewer.firstOpaqueStopMotionLiveViewLayer(0, false), 2);

    const struct
    {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    } cases[] = {
        {"onion pass", [] {}, [] {}},
        {"playing", [&] { viewer.paintPlaying = true; }, [&] { viewer.paintPlaying = false; }},
        {"GL image render", [&] { viewer.renderingImageWithOpenGl = true; },
         [&] { viewer.renderingImageWithOpenGl = false; }},
        {"chroma keying", [] { StopMotionSession::instance().setChromaKeyEnabled(true); },
         [] { StopMotionSession::instance().setChromaKeyEnabled(false); }},
        {"no overlay", [&] { viewer.stopMotionOverlay = nullptr; },
         [&] { viewer.stopMotionOverlay = &overlay; }},
        {"layer hidden", [&] { d.layers[2].visible = false; }, [&] { d.layers[2].visible = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const bool onion = std::string(c.name) == "onion pass";
        EXPECT_EQ(viewer.firstOpaqueStopMotionLiveViewLayer(0, onion), -1);
        c.undo();
    }
    EXPECT_EQ(viewer.firstOpaqueStopMotionLiveViewLayer(0, false), 2);
}

TEST_F(FrameOnImage, LayersUnderAnOpaqueLiveViewAreNotDrawn)
{
    d.layers[0].frames[0].figures.push_back(frameTestLine(1, {-100, 40}, {200, 0}, 10));
    d.layers[2].role = 1;
    viewer.stopMotionOverlay = &overlay;
    EXPECT_EQ(drawAndProbe({-60, 40}), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(250, 220, 0));
    EXPECT_EQ(overlay.paints, 1);

    // Without the live view the stop-motion layer is an ordinary (empty) layer.
    overlay.live = false;
    EXPECT_EQ(drawAndProbe({-60, 40}), QColor(Qt::black));
    EXPECT_EQ(overlay.paints, 1);
}

TEST_F(FrameOnImage, OneLayerAloneAndHiddenLayers)
{
    d.layers[0].frames[0].figures.push_back(frameTestLine(1, {-100, 0}, {200, 0}, 10));
    d.layers[1].frames[0].figures.push_back(frameTestLine(2, {0, -100}, {0, 200}, 10));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        viewer.drawFrame(0, painter, false, 1);
    }
    EXPECT_EQ(image.pixelColor(140, 150), QColor(Qt::white)); // layer 0 left out
    EXPECT_EQ(image.pixelColor(200, 90), QColor(Qt::black));
    EXPECT_EQ(viewer.currentDrawLayer, 2);

    d.layers[1].visible = false;
    EXPECT_EQ(drawAndProbe({0, -60}), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(140, 150), QColor(Qt::black));
}

TEST_F(FrameOnImage, PlaybackDrawsSimpleFiguresOnceIntoTheCache)
{
    d.layers[0].frames[0].figures.push_back(frameTestLine(1, {-100, 0}, {200, 0}, 10));
    viewer.paintPlaying = true;
    EXPECT_EQ(drawAndProbe({-60, 0}), QColor(Qt::black));
    ASSERT_EQ(viewer.effectCache.pixmaps.size(), 1);
    const QString key = viewer.effectCache.keyOrder.first();
    // The second frame draws the stored picture.
    EXPECT_EQ(drawAndProbe({-60, 0}), QColor(Qt::black));
    EXPECT_EQ(viewer.effectCache.keyOrder, QStringList{key});

    // Not while editing, nor for translucent figures.
    viewer.effectCache.clear();
    viewer.paintPlaying = false;
    drawAndProbe({0, 0});
    EXPECT_TRUE(viewer.effectCache.pixmaps.isEmpty());
    viewer.paintPlaying = true;
    d.layers[0].frames[0].figures[0].color = QColor(0, 0, 0, 128);
    drawAndProbe({0, 0});
    EXPECT_TRUE(viewer.effectCache.pixmaps.isEmpty());
}

// While playing, a figure edited between two frames shows as edited: the stored picture of the
// first frame is not drawn for it again.
TEST_F(FrameOnImage, PlaybackShowsAFigureAsEditedNotAsCached)
{
    // Bone 1 from (-100, 0) to (100, 0), 10 wide and a tenth narrower at its tip; bone 2 a
    // circle from (100, 0) down to (100, 80), filled red; a red polyfill over the figure's root
    // and the two tips.
    auto figure = [] {
        Figure f = frameTestLine(1, {-100, 0}, {200, 0}, 10);
        f.segments[0].taperEnd = 0.9;
        Segment circle;
        circle.id = 2;
        circle.parent = 1;
        circle.type = 1;
        circle.location = QPointF(0, 80);
        circle.thickness = 2;
        circle.filled = true;
        circle.fillColor = Qt::red;
        circle.setLengthAndAngle();
        f.addSegment(circle);
        Polyfill fill;
        fill.id = 3;
        for (int id : {-1, 1, 2})
            fill.addSegmentId(id);
        fill.setColor(Qt::red);
        f.polyfills.push_back(fill);
        f.insertPolyfillMarker(3, static_cast<int>(f.segments.size()));
        return f;
    };
    auto figureInFrame = [&]() -> Figure& { return d.layers[0].frames[0].figures[0]; };
    const QColor blue(0, 0, 255);
    const struct
    {
        const char* name;
        QPointF probe;
        QColor before;
        QColor after;
        std::function<void()> edit;
    } cases[] = {
        // The tip narrowed from nine tenths to a fifth (within the circle's reach, so the
        // figure's bounds stay as they were): 10 units from it the bone was over 9 wide and is
        // now under 3.
        {"taper",
         {90, -3.5},
         Qt::black,
         Qt::white,
         [&] { figureInFrame().segments[0].taperEnd = 0.2; }},
        // Three times as thick: 30 units wide.
        {"figure thickness",
         {-60, -12},
         Qt::white,
         Qt::black,
         [&] { figureInFrame().thickness = 3.0; }},
        // The circle's own fill, right of its middle where the polyfill does not reach.
        {"segment fill",
         {120, 40},
         Qt::red,
         blue,
         [&] { figureInFrame().segments[1].fillColor = blue; }},
        // The polyfill's colour set as the properties do it, inside the triangle between the
        // root, bone 1's tip and the circle's tip.
        {"polyfill",
         {60, 30},
         Qt::red,
         blue,
         [&] {
             d.activeLayer = 0;
             d.selectedFrames = {0};
             d.selectedFigures = {1};
             d.selectedPolyfill = 3;
             d.polyfillGradientChanged(GradientData::solid(blue));
         }},
    };
    viewer.paintPlaying = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0].figures = {figure()};
        d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
        viewer.effectCache.clear();
        EXPECT_EQ(drawAndProbe(c.probe), c.before);
        ASSERT_EQ(viewer.effectCache.pixmaps.size(), 1);
        c.edit();
        d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
        EXPECT_EQ(drawAndProbe(c.probe), c.after);
    }
    d.selectedFigures.clear();
    d.selectedPolyfill = -1;
}

TEST_F(FrameOnImage, PicturesThatBendAreNotCachedDuringPlayback)
{
    // A picture on a plain bone hanging from a rubber limb is bent along the limb's centre
    // line, so it is drawn afresh on every frame; on a bone with an ordinary parent it is not
    // bent. (The picture's group is absent, so nothing else keeps the figure out of the cache.)
    for (bool rubberParent : {false, true}) {
        SCOPED_TRACE(rubberParent ? "rubber parent" : "plain parent");
        Figure f = frameTestLine(1, {-100, 0}, {100, 0}, 10);
        f.segments[0].rubber = rubberParent;
        Segment picture;
        picture.id = 2;
        picture.parent = 1;
        picture.location = QPointF(100, 0);
        picture.thickness = 10;
        picture.imageGroupId = 77;
        picture.setLengthAndAngle();
        f.addSegment(picture);
        d.layers[0].frames[0].figures = {f};
        viewer.effectCache.clear();
        viewer.paintPlaying = true;
        drawAndProbe({-60, 0});
        EXPECT_EQ(viewer.effectCache.pixmaps.size(), rubberParent ? 0 : 1);
    }
}

TEST_F(FrameOnImage, HalfTransparentFiguresAreOneEvenOpacityWithHighQuality)
{
    // Two segments of one figure meeting at (100, 0) and overlapping near it.
    Figure bent = frameTestLine(1, {-100, 0}, {200, 0}, 20);
    Segment second;
    second.id = 2;
    second.parent = 1;
    second.location = QPointF(-100, -60);
    second.thickness = 20;
    second.setLengthAndAngle();
    bent.addSegment(second);
    bent.color = QColor(0, 0, 0, 128);
    d.layers[0].frames[0].figures.push_back(bent);
    for (bool highQuality : {true, false}) {
        SCOPED_TRACE(highQuality);
        d.highQuality = highQuality;
        EXPECT_NEAR(drawAndProbe({-60, 0}).red(), 127, 2);
        EXPECT_NEAR(drawAndProbe({90, -4}).red(), highQuality ? 127 : 64, 2);
    }
}

// A figure running far past the image's edge is drawn through a picture of the part the image
// shows: the pixels inside are those of a drawing that is not cut (an image wide enough to hold
// the whole figure), while playing from the cache and with a translucent figure alike.
TEST_F(FrameOnImage, AFigurePastTheEdgeDrawsAsUncutThroughAPictureOfTheShownPart)
{
    // A 12-wide bone from (-50, -30) to (350, 80) and one from there back up to (300, -120):
    // they leave the 400-wide image on the right and stay inside one 700 wide.
    Figure figure = frameTestLine(1, {-50, -30}, {400, 110}, 12);
    Segment back;
    back.id = 2;
    back.parent = 1;
    back.location = QPointF(-50, -200);
    back.thickness = 12;
    back.setLengthAndAngle();
    figure.addSegment(back);
    const struct
    {
        const char* name;
        bool playing;
        QColor color;
    } cases[] = {
        {"played from the cache", true, Qt::black},
        {"translucent", false, QColor(0, 0, 0, 128)},
    };
    const bool keptQuality = d.highQuality;
    d.highQuality = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        figure.color = c.color;
        d.layers[0].frames[0].figures = {figure};
        d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
        viewer.paintPlaying = c.playing;
        viewer.effectCache.clear();
        drawAndProbe({0, 0});
        if (c.playing) {
            ASSERT_EQ(viewer.effectCache.pixmaps.size(), 1);
            const QSize kept = viewer.effectCache.pixmaps.begin()->size();
            EXPECT_LE(kept.width(), image.width() + 2);
        }
        QImage wide(700, 300, QImage::Format_ARGB32_Premultiplied);
        wide.fill(Qt::white);
        {
            QPainter painter(&wide);
            viewer.drawFrame(0, painter, false, -1);
        }
        const QImage shown = wide.copy(0, 0, image.width(), image.height());
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // The figure is there at all: on bone 1, 100 units from its root.
        const QPointF onBone = viewer.origin + QPointF(-50, -30) +
                               QPointF(400, 110) * (100.0 / std::hypot(400.0, 110.0));
        EXPECT_NE(image.pixelColor(onBone.toPoint()), QColor(Qt::white));
    }
    viewer.paintPlaying = false;
    d.highQuality = keptQuality;
}

// While playing, a picture of only the shown part of a large figure is drawn where that part
// is: the figure moved between two frames shows at its new place, not as the old picture.
TEST_F(FrameOnImage, PlaybackShowsAMovedFigurePastBothEdgesAtItsNewPlace)
{
    // A circle 10 wide through (0, 20) and (0, 1220): past both sides of the image, its top in
    // it. At x = 150 its line is 39 below that top; with the circle moved 50 to the right, 28.
    Figure circle = frameTestLine(1, {0, 20}, {0, 1200}, 10);
    circle.segments[0].type = 1;
    d.layers[0].frames[0].figures = {circle};
    d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
    viewer.paintPlaying = true;
    viewer.effectCache.clear();
    EXPECT_EQ(drawAndProbe({150, 39}), QColor(Qt::black));
    EXPECT_EQ(drawAndProbe({150, 28}), QColor(Qt::white));
    ASSERT_EQ(viewer.effectCache.pixmaps.size(), 1);

    d.layers[0].frames[0].figures[0].location = QPointF(50, 20);
    d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
    EXPECT_EQ(drawAndProbe({150, 28}), QColor(Qt::black));
    EXPECT_EQ(drawAndProbe({150, 39}), QColor(Qt::white));
    viewer.paintPlaying = false;
}

// A bone 40,000 long and a blur of 10,000 ask for a picture no larger than the device, however
// far the figure and its effect reach past it.
TEST(FigureBounds, AFigureReachingFarPastTheDeviceIsCutToIt)
{
    Viewer viewer;
    viewer.origin = QPointF(0, 0);
    QImage device(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);

    // 40,000 long at 45 degrees from (100, 100).
    const double step = 40000.0 / std::sqrt(2.0);
    const Figure longBone = frameTestLine(1, {100, 100}, {step, step}, 2);
    Figure blurred = frameTestLine(1, {100, 100}, {50, 0}, 2);
    FigureFx blur;
    blur.type = FigureFxBlur;
    blur.blurRadius = 10000;
    blurred.fxStack = {blur};
    Figure both = longBone;
    both.fxStack = {blur};
    const struct
    {
        const char* name;
        const Figure& figure;
    } cases[] = {{"long bone", longBone}, {"wide blur", blurred}, {"both", both}};
    const QRect deviceWithMargin(-1, -1, 802, 602);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect r = viewer.getFigurePixmapBounds(painter, c.figure, false);
        EXPECT_TRUE(deviceWithMargin.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_TRUE(r.contains(QPoint(100, 100)));
    }
}

TEST(FigureBounds, UnionRule)
{
    QRectF bounds(1, 2, 3, 4);
    bool has = false;
    uniteBounds(bounds, has, QRectF(5, 5, 0, 0));
    EXPECT_FALSE(has);
    EXPECT_EQ(bounds, QRectF(1, 2, 3, 4));
    uniteBounds(bounds, has, QRectF(10, 10, 0, 5)); // a line has size
    EXPECT_TRUE(has);
    EXPECT_EQ(bounds, QRectF(10, 10, 0, 5));
    uniteBounds(bounds, has, QRectF(0, 0, 2, 2));
    EXPECT_EQ(bounds, QRectF(0, 0, 10, 15));
}

TEST(FigureBounds, StrokedPaths)
{
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    EXPECT_EQ(getStrokedBounds(QPainterPath(), 10, 0), QRectF(0, 0, 0, 0));
    EXPECT_EQ(getStrokedBounds(line, 0, 0), line.boundingRect());
    EXPECT_EQ(getStrokedBounds(line, 10, 0), QRectF(-5, -5, 110, 10));
    EXPECT_EQ(getStrokedBounds(line, 10, 2), QRectF(0, -5, 100, 10)); // flat cap

    EXPECT_EQ(unitePathWithRoundStroke(line, 0), line);
    const QPainterPath united = unitePathWithRoundStroke(line, 10);
    EXPECT_EQ(united.fillRule(), Qt::WindingFill);
    const QRectF r = united.boundingRect();
    EXPECT_NEAR(r.left(), -5, 0.01);
    EXPECT_NEAR(r.right(), 105, 0.01);
    EXPECT_NEAR(r.top(), -5, 0.01);
    EXPECT_NEAR(r.bottom(), 5, 0.01);
}

TEST(FigureBounds, SceneAndDeviceBounds)
{
    Viewer viewer;
    viewer.origin = QPointF(0, 0);
    QImage device(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);

    Figure bare;
    bare.location = QPointF(100, 100);
    EXPECT_EQ(viewer.getFigureBounds(bare, false), QRectF(100, 100, 1, 1));
    // 1 x 1 scene unit grown by 4 pixels a side.
    EXPECT_EQ(viewer.getFigurePixmapBounds(painter, bare, false), QRect(96, 96, 9, 9));

    // A line of 100 units, 2 x 10 wide with round caps.
    Figure line = frameTestLine(1, {100, 100}, {100, 0}, 2);
    line.thickness = 10;
    EXPECT_EQ(viewer.getFigureBounds(line, false), QRectF(90, 90, 120, 20));

    const struct
    {
        const char* name;
        std::function<void(FigureFx&)> set;
        int side;
    } cases[] = {
        {"outline outside",
         [](FigureFx& fx) {
             fx.type = FigureFxOutline;
             fx.outlineWidth = 10;
         },
         29},
        {"outline centred",
         [](FigureFx& fx) {
             fx.type = FigureFxOutline;
             fx.outlineWidth = 10;
             fx.outlinePosition = 2;
         },
         19},
        {"outline inside",
         [](FigureFx& fx) {
             fx.type = FigureFxOutline;
             fx.outlinePosition = 1;
         },
         9},
        {"wave",
         [](FigureFx& fx) {
             fx.type = FigureFxWave;
             fx.waveHeight = -7;
         },
         23},
        {"turbulence below zero",
         [](FigureFx& fx) {
             fx.type = FigureFxTurbulentDisplace;
             fx.turbAmount = -5;
         },
         9},
        {"inner shadow",
         [](FigureFx& fx) {
             fx.type = FigureFxDropShadow;
             fx.dropInner = true;
         },
         9},
        {"disabled",
         [](FigureFx& fx) {
             fx.type = FigureFxWave;
             fx.enabled = false;
         },
         9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure = bare;
        FigureFx fx;
        c.set(fx);
        figure.fxStack = {fx};
        const QRect r = viewer.getFigurePixmapBounds(painter, figure, false);
        EXPECT_EQ(r.width(), c.side);
        EXPECT_EQ(r.height(), c.side);
        EXPECT_EQ(r.center(), QPoint(100, 100));
    }

    // Effects grow with the zoom.
    viewer.zoom = 2.0;
    Figure outlined = bare;
    FigureFx outline;
    outline.type = FigureFxOutline;
    outline.outlineWidth = 10;
    outlined.fxStack = {outline};
    EXPECT_EQ(viewer.getFigurePixmapBounds(painter, outlined, false).width(), 49);
    viewer.zoom = 1.0;

    Figure holder = bare;
    Segment clip;
    clip.id = 1;
    clip.segGroupId = 4;
    holder.addSegment(clip);
    EXPECT_EQ(viewer.getFigurePixmapBounds(painter, holder, false), QRect(0, 0, 800, 600));

    Figure far = bare;
    far.location = QPointF(5000, 5000);
    EXPECT_TRUE(viewer.getFigurePixmapBounds(painter, far, false).isEmpty());
}

namespace {

// How far a drawing surely reaches, in scene units (the image's pixel (0, 0) is scene `corner`):
// ink that touches a pixel at all passes that pixel's inner edge.
QRectF paintedSceneBox(const QImage& image, QPointF corner)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    return QRectF(QPointF(left + 1, top + 1) + corner, QPointF(right, bottom) + corner);
}

} // namespace

// Bounds of what a figure draws on the canvas, against the real drawing of a frame on an image
// (scene origin at pixel (200, 150), zoom 1).
class FigureBoundsDrawn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.origin = QPointF(200, 150);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        keptImages = d.images;
        keptImageGroups = d.imageGroups;
    }
    void TearDown() override
    {
        d.images = keptImages;
        d.imageGroups = keptImageGroups;
    }
    QRectF drawnBox(const Figure& figure)
    {
        d.layers[0].frames[0].figures = {figure};
        d.buildRenderItems(d.layers[0].frames[0], 0, figure.id, false);
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawFrame(0, painter, false, -1);
        painter.end();
        return paintedSceneBox(image, -viewer.origin);
    }
    const Figure& shown() const { return d.layers[0].frames[0].figures[0]; }

    Director& d = Director::instance();
    Viewer viewer;
    std::vector<Image> keptImages;
    std::vector<ImageGroup> keptImageGroups;
};

TEST_F(FigureBoundsDrawn, ABrushFigureIsMeasuredByTheInkItsBrushLays)
{
    // The lively-ink brush swings the width of a 10 wide bone by up to its jitter amount, so
    // the ink reaches past the plain 10 wide stroke.
    Figure figure = frameTestLine(31, {-100, 0}, {200, 0}, 1.0);
    figure.thickness = 10.0;
    figure.figureBrush = StrokeBrushSettings::defaultsForIndex(52);
    figure.figureBrush.hasWidthJitterAmount = true;
    figure.figureBrush.widthJitterAmount = 1.0;
    const QRectF drawn = drawnBox(figure);
    ASSERT_GT(drawn.height(), 11.0) << "the brush should reach past the plain stroke";
    const QRectF bounds = viewer.getFigureBounds(shown(), false);
    EXPECT_TRUE(bounds.contains(drawn))
        << "drawn " << drawn.left() << "," << drawn.top() << " .. " << drawn.right() << ","
        << drawn.bottom() << "; bounds " << bounds.left() << "," << bounds.top() << " .. "
        << bounds.right() << "," << bounds.bottom();

    // The figure outline of a text-stroked brush figure lies around the brush outline.
    figure.strokeText = true;
    figure.textStrokeWidth = 6;
    const QRectF outlined = drawnBox(figure);
    ASSERT_GT(outlined.height(), drawn.height());
    EXPECT_TRUE(viewer.getFigureBounds(shown(), false).contains(outlined));
}

TEST_F(FigureBoundsDrawn, AnImageSegmentIsMeasuredByThePictureItShowsAtTheFrame)
{
    // Two pictures: 10 x 10 and 200 x 50. The segment plays them on (index -1), so frame 1 of
    // the key shows the second one.
    const QSize sizes[] = {{10, 10}, {200, 50}};
    ImageGroup group;
    group.GroupId = 41;
    for (int i = 0; i < 2; ++i) {
        Image picture;
        picture.ImageId = 410 + i;
        QImage art(sizes[i], QImage::Format_ARGB32_Premultiplied);
        art.fill(QColor(0, 0, 255));
        picture.pixmap = QPixmap::fromImage(art);
        d.images.push_back(picture);
        group.ImageIds.push_back(picture.ImageId);
    }
    d.imageGroups.push_back(group);
    // A segment of length 100 along x whose picture's handles run across its middle row: the
    // picture is scaled by 100 / its width and centred on the segment.
    Figure figure = frameTestLine(32, {0, 0}, {100, 0}, 1.0);
    Segment& s = figure.segments[0];
    s.imageGroupId = 41;
    s.imageIndex = -1;
    s.imageStartPoint = QPointF(0.0, 0.5);
    s.imageEndPoint = QPointF(1.0, 0.5);
    d.layers[0].frames[0].figures = {figure};
    d.buildRenderItems(d.layers[0].frames[0], 0, figure.id, false);
    d.layers[0].frames[5] = d.layers[0].frames[0]; // frames 1 to 4 hold key 0
    viewer.currentDrawLayer = 0;

    const struct
    {
        int frame;
        QRectF expected;
    } cases[] = {
        {0, QRectF(0, -50, 100, 100)},  // 10 x 10 scaled by 10
        {1, QRectF(0, -12.5, 100, 25)}, // 200 x 50 scaled by a half
        {2, QRectF(0, -50, 100, 100)},  // the first again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        viewer.currentDrawFrame = c.frame;
        const QRectF r = viewer.getImageBounds(shown(), shown().segments[0], false);
        EXPECT_NEAR(r.left(), c.expected.left(), 1e-6);
        EXPECT_NEAR(r.top(), c.expected.top(), 1e-6);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-6);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-6);
    }
    // Inside a clip the segment's own choice counts: -1 is the first picture.
    viewer.currentDrawFrame = 1;
    viewer.inGroupContent = true;
    EXPECT_NEAR(viewer.getImageBounds(shown(), shown().segments[0], false).height(), 100, 1e-6);
    viewer.inGroupContent = false;
    // A layer without a key at the frame shows nothing.
    d.layers.resize(2);
    viewer.currentDrawLayer = 1;
    EXPECT_TRUE(viewer.getImageBounds(shown(), shown().segments[0], false).isEmpty());
}

TEST_F(FigureBoundsDrawn, ATranslucentBrushFigureDrawnApartKeepsAllItsInk)
{
    // Drawn translucent, the figure is painted into a picture of its own sized by its bounds
    // and laid on the frame once; none of its ink may be cut off there, so it reaches as far
    // as the same figure drawn opaque straight onto the frame.
    Figure figure = frameTestLine(33, {-100, 0}, {200, 0}, 1.0);
    figure.thickness = 20.0;
    figure.figureBrush = StrokeBrushSettings::defaultsForIndex(52);
    figure.figureBrush.hasWidthJitterAmount = true;
    figure.figureBrush.widthJitterAmount = 1.0;
    d.highQuality = true;
    const QRectF opaque = drawnBox(figure);
    // Past the plain stroke's 20 and the 4 pixels the picture keeps around its bounds.
    ASSERT_GT(opaque.height(), 30.0) << "the brush should reach past the plain stroke";
    figure.setColor(QColor(0, 0, 0, 160));
    const QRectF translucent = drawnBox(figure);
    EXPECT_NEAR(translucent.top(), opaque.top(), 1.0);
    EXPECT_NEAR(translucent.bottom(), opaque.bottom(), 1.0);
    EXPECT_NEAR(translucent.left(), opaque.left(), 1.0);
    EXPECT_NEAR(translucent.right(), opaque.right(), 1.0);
}
