// A translucent clip in a GL image render: its content is isolated in a free export buffer and
// composited once, so the exported frame shows what the canvas shows; the painter handed over for
// it is begun again, so what the figure draws after the clip lands too. The effects of the
// figure that shows the clip apply once, over the whole figure.
#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"

#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Scene point to pixel of the 400 x 300 exported frame (scale 1, scene centre in the middle).
QPoint clipExportImage(double x, double y)
{
    return QPoint(int(std::lround(200 + x)), int(std::lround(150 + y)));
}

int clipExportChannelGap(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// A black drop shadow 40 units down, neither blurred nor spread.
FigureFx clipExportShadowBelow()
{
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = 0.0;
    shadow.dropYOffset = 40.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropSpread = 0.0;
    shadow.dropColor = Qt::black;
    shadow.dropGradient = GradientData(QColor(Qt::black));
    return shadow;
}

// A scene point and the colour it should have.
struct ClipExportPoint
{
    const char* where;
    double x, y;
    QColor expected;
};

} // namespace

class ClipExport : public CanvasDrawFixture
{
protected:
    // Each point as expected on the canvas and in the exported frame, and the two alike.
    void expectOnCanvasAndInExport(const QImage& exported,
                                   const std::vector<ClipExportPoint>& points) const
    {
        for (const ClipExportPoint& p : points) {
            SCOPED_TRACE(p.where);
            const QColor onCanvas = at(cliptest::canvasPixel(p.x, p.y));
            const QColor inExport = exported.pixelColor(clipExportImage(p.x, p.y));
            EXPECT_LE(clipExportChannelGap(onCanvas, p.expected), 8)
                << onCanvas.name().toStdString() << " expected " << p.expected.name().toStdString();
            EXPECT_LE(clipExportChannelGap(inExport, p.expected), 8)
                << inExport.name().toStdString() << " expected " << p.expected.name().toStdString();
            EXPECT_LE(clipExportChannelGap(inExport, onCanvas), 6)
                << inExport.name().toStdString() << " on canvas " << onCanvas.name().toStdString();
        }
    }

    // Clip 8 holds a red (220, 20, 20) horizontal bar (-40, 0)-(40, 0) and an upright one
    // (0, -40)-(0, 40), both 10 thick; figure 1 shows it on a segment from (0, 0) to (0, 100),
    // which moves it 50 down, at the given alpha, on white. With `after`, the figure has a
    // black segment drawn after the clip, from (0, 100) to (-100, 100). With `under`, a blue
    // (0, 0, 200) upright bar at x -20 from y 20 to 80 lies under the clip.
    void buildScene(int alpha, bool after, bool under, const std::vector<FigureFx>& effects = {})
    {
        useClip({cliptest::bar(70, {-40.0, 0.0}, {80.0, 0.0}),
                 cliptest::bar(71, {0.0, -40.0}, {0.0, 80.0})});

        Figure holder;
        holder.id = 1;
        holder.thickness = 1.0;
        Segment shown = cliptest::bone(1, -1, {0.0, 100.0}, 1.0);
        shown.segGroupId = 8;
        shown.color = QColor(0, 0, 0, alpha);
        holder.addSegment(shown);
        if (after)
            holder.addSegment(cliptest::bone(2, 1, {-100.0, 0.0}, 10.0));
        holder.fxStack = effects;

        auto& figures = d.layers[0].frames[0].figures;
        figures.clear();
        if (under)
            figures.push_back(cliptest::bar(5, {-20.0, 20.0}, {0.0, 60.0}, QColor(0, 0, 200)));
        figures.push_back(holder);
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
        d.selectedFigures.clear();
        d.currentTool = Viewer::kMoveTool;
        viewer.invalidateOnions();
    }

    // The scene's only clip: 8, 100 x 100, one layer holding the figures at frame 0.
    void useClip(const std::vector<Figure>& figures)
    {
        Group clip;
        clip.id = 8;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        for (const Figure& f : figures)
            clip.layers[0].frames[0].figures.push_back(f);
        d.groups = {clip};
    }

    QImage exportFrame()
    {
        viewer.drawFrameOnImage(0, true, false, true);
        return viewer.sceneImage();
    }
};

TEST_F(ClipExport, ATranslucentClipExportsAsTheCanvasShowsIt)
{
    buildScene(128, true, true);
    ASSERT_TRUE(paint());
    const int scratchBefore = viewer.clipExportScratchComposites;
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_TRUE(viewer.lastExportError.isEmpty()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(viewer.clipExportScratchComposites, scratchBefore + 1)
        << "the export isolates the clip in an export buffer";

    // Red (220, 20, 20) at 128/255 (0.502) over white and over the blue bar (0, 0, 200); the
    // crossing of the clip's two bars the same as one bar, as the content is composited whole.
    const double a = 128.0 / 255.0;
    const auto over = [a](const QColor& below) {
        return QColor(int(std::lround(220 * a + below.red() * (1 - a))),
                      int(std::lround(20 * a + below.green() * (1 - a))),
                      int(std::lround(20 * a + below.blue() * (1 - a))));
    };
    const std::vector<ClipExportPoint> points = {
        {"clip over white", -30.0, 50.0, over(Qt::white)},
        {"clip over the blue bar", -20.0, 50.0, over(QColor(0, 0, 200))},
        {"the clip's crossing", 0.0, 50.0, over(Qt::white)},
        {"the blue bar alone", -20.0, 30.0, QColor(0, 0, 200)},
        {"white scene", -30.0, 10.0, QColor(Qt::white)},
        {"the segment drawn after the clip", -70.0, 100.0, QColor(Qt::black)},
    };
    expectOnCanvasAndInExport(exported, points);
}

TEST_F(ClipExport, APainterThatCannotBeginAgainAfterTheClipFailsTheFrame)
{
    buildScene(128, true, false);
    int begins = 0;
    viewer.exportPainterBegin = [&](QPainter&, QPaintDevice*) {
        ++begins;
        return false;
    };
    EXPECT_TRUE(exportFrame().isNull()) << "a frame without what follows the clip is no frame";
    EXPECT_GE(begins, 2); // the retry fails the same way
    EXPECT_EQ(viewer.lastExportError,
              QStringLiteral("Group GL export: QPainter::begin failed after group FBO composite "
                             "(figure id 1)."));
    EXPECT_FALSE(viewer.renderingImageWithOpenGl);

    // Once begin works again the frame is whole, the segment after the clip included.
    viewer.exportPainterBegin = [](QPainter& painter, QPaintDevice* device) {
        return painter.begin(device);
    };
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_TRUE(viewer.lastExportError.isEmpty());
    EXPECT_LE(
        clipExportChannelGap(exported.pixelColor(clipExportImage(-70.0, 100.0)), QColor(Qt::black)),
        8);
}

TEST_F(ClipExport, AnOpaqueClipIsNotIsolated)
{
    buildScene(255, true, false);
    const int scratchBefore = viewer.clipExportScratchComposites;
    const int isolatedBefore = viewer.clipGroupBufferComposites;
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(viewer.clipExportScratchComposites, scratchBefore);
    EXPECT_EQ(viewer.clipGroupBufferComposites, isolatedBefore);
    EXPECT_LE(clipExportChannelGap(exported.pixelColor(clipExportImage(-30.0, 50.0)),
                                   QColor(220, 20, 20)),
              8);
}

TEST_F(ClipExport, TheHostFiguresEffectReachesATranslucentClipOnce)
{
    // A black shadow 40 units off, unblurred, on the figure that shows a half-alpha clip. Once,
    // the clip's bar at y 50 casts one shadow 40 units away; run a second time on the clip's
    // own composite, the shadow would cast a shadow of its own 80 units away.
    buildScene(128, false, false, {clipExportShadowBelow()});
    d.highQuality = true; // effects show in image renders in high quality
    ASSERT_TRUE(paint());
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();

    const struct
    {
        const char* where;
        std::function<QColor(double, double)> pixel;
    } renders[] = {
        {"canvas", [&](double x, double y) { return at(cliptest::canvasPixel(x, y)); }},
        {"export", [&](double x, double y) { return exported.pixelColor(clipExportImage(x, y)); }},
    };
    for (const auto& r : renders) {
        SCOPED_TRACE(r.where);
        // The clip itself still shows at half strength.
        EXPECT_NEAR(r.pixel(-30.0, 50.0).green(), 137, 10);
        // One of the two places 40 units off holds the shadow (black at about half: ~128),
        // whichever way the offset points.
        const int nearShadow = std::min(r.pixel(-30.0, 10.0).green(), r.pixel(-30.0, 90.0).green());
        EXPECT_LT(nearShadow, 190);
        // Nothing 80 units off: a second application would darken it to about 191.
        EXPECT_GT(r.pixel(-30.0, -30.0).green(), 245);
        EXPECT_GT(r.pixel(-30.0, 130.0).green(), 245);
    }
}

// The export buffers of a 200 x 100 frame, made directly, with the canvas's context current.
class ExportClipTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.setViewer(&viewer);
        viewer.setSceneSize(200, 100);
        viewer.resize(400, 300);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
    }
    void TearDown() override
    {
        viewer.renderingImageWithOpenGl = false;
        viewer.exportDrawDestination = nullptr;
        viewer.exportCompositeDestination = nullptr;
        viewer.exportFigurePassDepth = 0;
        viewer.currentLayerFxTarget = nullptr;
        viewer.exportScratchesInUse.clear();
        viewer.nativeTargetTrackingDepth = 0;
        viewer.nativeTargetOverrideDevice = nullptr;
        viewer.releaseExportGlResources();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }
    void makeBuffers(int margin)
    {
        viewer.glOffscreenEffectMargin = margin;
        viewer.ensureExportGlResources(QSize(200, 100));
        ASSERT_TRUE(viewer.exportSceneFbo && viewer.exportSceneFbo->isValid());
        ASSERT_TRUE(viewer.exportFigureFbo && viewer.exportFigureFbo->isValid());
        viewer.renderingImageWithOpenGl = true;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(ExportClipTargets, TheTargetIsWhereThePaintingInProgressLands)
{
    EXPECT_EQ(viewer.currentExportTarget(), nullptr) << "nothing outside an export";
    makeBuffers(0);
    Viewer& v = viewer;
    EXPECT_EQ(v.currentExportTarget(), v.exportSceneFbo);
    v.exportFigurePassDepth = 1;
    EXPECT_EQ(v.currentExportTarget(), v.exportFigureFbo);
    v.exportCompositeDestination = v.exportSceneFxWorkFbo;
    EXPECT_EQ(v.currentExportTarget(), v.exportSceneFxWorkFbo);
    v.exportDrawDestination = v.exportSceneResolvedFbo;
    EXPECT_EQ(v.currentExportTarget(), v.exportSceneResolvedFbo);
    v.currentLayerFxTarget = v.exportLayerCompositeFbo;
    EXPECT_EQ(v.currentExportTarget(), v.exportLayerCompositeFbo) << "a layer redirect first";
}

TEST_F(ExportClipTargets, AScratchIsAFreeBufferOfExactlyTheTargetsSize)
{
    makeBuffers(0);
    Viewer& v = viewer;
    // The scene's own companions serve a scene-size target, the next one when the first is the
    // target itself or holds an enclosing clip's content; none is left for a third level.
    EXPECT_EQ(v.sameSizeExportScratch(v.exportSceneFbo), v.exportSceneResolvedFbo);
    EXPECT_EQ(v.sameSizeExportScratch(v.exportSceneResolvedFbo), v.exportSceneFxWorkFbo);
    v.exportScratchesInUse = {v.exportSceneResolvedFbo, v.exportSceneFxWorkFbo};
    EXPECT_EQ(v.sameSizeExportScratch(v.exportSceneFxWorkFbo), nullptr);
    v.exportScratchesInUse.clear();
    EXPECT_EQ(v.sameSizeExportScratch(nullptr), nullptr);
}

TEST_F(ExportClipTargets, AFigureSizeTargetTakesTheResolvedFigureBuffer)
{
    // With an effect margin the figure buffers are larger than the scene: 200 + 2 x 8 by
    // 100 + 2 x 8.
    makeBuffers(8);
    Viewer& v = viewer;
    ASSERT_EQ(v.exportFigureFbo->size(), QSize(216, 116));
    EXPECT_EQ(v.sameSizeExportScratch(v.exportFigureFbo), v.exportFigureResolvedFbo);
    EXPECT_EQ(v.sameSizeExportScratch(v.exportLayerCompositeFbo), v.exportFigureResolvedFbo);
    EXPECT_EQ(v.sameSizeExportScratch(v.exportFigureResolvedFbo), nullptr)
        << "never the target itself";
    // A target of another size than both has no scratch.
    QOpenGLFramebufferObject odd(QSize(50, 50));
    EXPECT_EQ(v.sameSizeExportScratch(&odd), nullptr);
}

TEST_F(ExportClipTargets, AnOverrideNamesItsDeviceOnlyWhileTrackingIsOn)
{
    makeBuffers(0);
    Viewer& v = viewer;
    ViewerFboPaintDevice outer(v.exportSceneResolvedFbo, 1.0);
    ViewerFboPaintDevice inner(v.exportSceneFxWorkFbo, 1.0);
    {
        Viewer::NativeTargetOverride off(v, &outer);
        EXPECT_EQ(v.nativeTargetTrackingDepth, 0);
        EXPECT_EQ(v.nativeTargetOverrideDevice, nullptr);
    }
    v.nativeTargetTrackingDepth = 1;
    // Inside a layer redirect, a painter on the named device still resolves to the device's
    // own buffer; the nested scope's device wins while it lasts.
    v.currentLayerFxTarget = v.exportLayerCompositeFbo;
    {
        Viewer::NativeTargetOverride first(v, &outer);
        EXPECT_EQ(v.nativeTargetTrackingDepth, 2);
        QPainter onOuter(&outer);
        EXPECT_EQ(v.nativePaintTargetForPainter(onOuter).framebuffer,
                  v.exportSceneResolvedFbo->handle());
        onOuter.end();
        {
            Viewer::NativeTargetOverride second(v, &inner);
            EXPECT_EQ(v.nativeTargetTrackingDepth, 3);
            EXPECT_EQ(v.nativeTargetOverrideDevice, &inner);
            QPainter onInner(&inner);
            EXPECT_EQ(v.nativePaintTargetForPainter(onInner).framebuffer,
                      v.exportSceneFxWorkFbo->handle());
        }
        EXPECT_EQ(v.nativeTargetTrackingDepth, 2);
        EXPECT_EQ(v.nativeTargetOverrideDevice, &outer);
    }
    EXPECT_EQ(v.nativeTargetTrackingDepth, 1);
    EXPECT_EQ(v.nativeTargetOverrideDevice, nullptr);
    // Without an override the layer redirect takes the same painter.
    QPainter plain(&outer);
    EXPECT_EQ(v.nativePaintTargetForPainter(plain).framebuffer,
              v.exportLayerCompositeFbo->handle());
}

TEST_F(ClipExport, AFigureWithEffectsInsideTheClipLeavesTheHostFigureWhole)
{
    // The host has a shadow, so it is drawn whole into the figure buffer before its effects
    // run; before its clip it draws a black bar from (0, 0) up to (0, -60). The clip's bars
    // carry a colorize of their own, so they take a figure pass of their own inside the
    // isolated content: that pass must not clear what the host had drawn, on the canvas nor in
    // the export.
    buildScene(128, false, false, {clipExportShadowBelow()});
    d.highQuality = true; // effects show in image renders in high quality
    FigureFx colorize;
    colorize.type = FigureFxColorize;
    colorize.colorizeStrength = 1.0;
    colorize.colorizeGradient = GradientData(QColor(0, 0, 255));
    for (Figure& bar : d.groups[0].layers[0].frames[0].figures)
        bar.fxStack = {colorize};
    Figure& holder = d.layers[0].frames[0].figures.back();
    const Segment shown = holder.segments[0];
    holder.segments.clear();
    holder.addSegment(cliptest::bone(3, -1, {0.0, -60.0}, 10.0));
    holder.addSegment(shown);
    ASSERT_TRUE(paint());
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();

    const QColor onCanvas = at(cliptest::canvasPixel(0.0, -30.0));
    EXPECT_LT(onCanvas.green(), 40) << onCanvas.name().toStdString();
    const QColor hostBar = exported.pixelColor(clipExportImage(0.0, -30.0));
    EXPECT_LT(hostBar.green(), 40) << hostBar.name().toStdString();
    // The clip shows colorized, blue over white at about half strength.
    const QColor clip = exported.pixelColor(clipExportImage(-30.0, 50.0));
    EXPECT_GT(clip.blue() - clip.red(), 40) << clip.name().toStdString();
    EXPECT_LT(clip.green(), 245) << clip.name().toStdString();
    const QColor clipOnCanvas = at(cliptest::canvasPixel(-30.0, 50.0));
    EXPECT_LE(clipExportChannelGap(clip, clipOnCanvas), 8)
        << clip.name().toStdString() << " on canvas " << clipOnCanvas.name().toStdString();
}

TEST_F(ClipExport, AClipClippedToACircleExportsAsTheCanvasShowsIt)
{
    // A filled circle of radius 40 round the scene origin (a circle segment on a bone from
    // (0, -40) to (0, 40)) clips its children; the clip hangs from it, 90 units long, and shows
    // a blue bar 60 thick across the whole scene, placed over the circle's middle. After the
    // clip the figure draws a black bar from (0, 40) to (-100, 40).
    Figure wide = cliptest::bar(70, {-300.0, -90.0}, {600.0, 0.0}, QColor(20, 40, 230));
    wide.segments[0].thickness = 60.0;
    useClip({wide});

    Figure figure;
    figure.id = 1;
    figure.location = QPointF(0.0, -40.0);
    figure.thickness = 1.0;
    Segment region = cliptest::bone(1, -1, {0.0, 80.0}, 1.0);
    region.type = 1;
    region.filled = true;
    region.useSegmentColor = true;
    region.setColor(QColor(250, 220, 120));
    region.setFillColor(QColor(250, 220, 120));
    region.clipsChildren = true;
    figure.addSegment(region);
    Segment shown = cliptest::bone(2, 1, {0.0, 100.0}, 1.0);
    shown.segGroupId = 8;
    shown.clipToParent = true;
    figure.addSegment(shown);
    figure.addSegment(cliptest::bone(3, 1, {-100.0, 0.0}, 10.0));
    d.layers[0].frames[0].figures = {figure};
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.selectedFigures.clear();
    d.currentTool = Viewer::kMoveTool;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.lastSegmentClipOutcome, Viewer::SegmentClipOutcome::GroupPath);

    const int scratchBefore = viewer.clipExportScratchComposites;
    const QImage exported = exportFrame();
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(viewer.clipExportScratchComposites, scratchBefore + 1);
    EXPECT_TRUE(viewer.clipMaskStack.empty());
    EXPECT_FALSE(viewer.clipMaskActive);

    const std::vector<ClipExportPoint> points = {
        {"the bar inside the circle", 0.0, 0.0, QColor(20, 40, 230)},
        {"the bar outside the circle", -100.0, 0.0, QColor(Qt::white)},
        {"the bar outside, other side", 120.0, 10.0, QColor(Qt::white)},
        {"the segment drawn after the clip", -70.0, 40.0, QColor(Qt::black)},
    };
    expectOnCanvasAndInExport(exported, points);
}

// A clip inside a clip that its host clips to a circle: the inner clip's buffer lands in the outer
// clip's buffer unmasked, and the outer buffer meets the circle's mask once. So a half-alpha
// inner clip under an opaque outer one exports like one half-alpha clip, the circle's
// antialiased rim included, where a second pass through the mask (coverage m squared instead of
// m) would make it fainter.
TEST_F(ClipExport, AClipInsideAClipClippedToACircleMeetsTheMaskOnce)
{
    // Clip 9 holds a blue bar 60 thick across the scene; clip 8 shows clip 9 at the given alpha
    // on a bone of its own length along its axis, which leaves clip 9's points where they are.
    Figure wide = cliptest::bar(70, {-300.0, -90.0}, {600.0, 0.0}, QColor(20, 40, 230));
    wide.segments[0].thickness = 60.0;
    Group inner;
    inner.id = 9;
    inner.length = 100.0;
    inner.width = 100.0;
    inner.layers.assign(1, Layer());
    inner.layers[0].frames[0].figures.push_back(wide);
    auto outerShowing = [&](int innerAlpha) {
        Group outer = inner;
        outer.id = 8;
        outer.layers[0].frames[0].figures.clear();
        Figure holder;
        holder.id = 71;
        holder.location = QPointF(0.0, -50.0);
        holder.thickness = 1.0;
        Segment innerShown = cliptest::bone(1, -1, {0.0, 100.0}, 1.0);
        innerShown.segGroupId = 9;
        innerShown.color = QColor(0, 0, 0, innerAlpha);
        holder.addSegment(innerShown);
        outer.layers[0].frames[0].figures.push_back(holder);
        return outer;
    };
    // The circle region of radius 40 round the scene origin, and the clip hanging from it.
    auto scene = [&](int shownId, int shownAlpha) {
        Figure figure;
        figure.id = 1;
        figure.location = QPointF(0.0, -40.0);
        figure.thickness = 1.0;
        Segment region = cliptest::bone(1, -1, {0.0, 80.0}, 1.0);
        region.type = 1;
        region.filled = true;
        region.useSegmentColor = true;
        region.setColor(QColor(250, 220, 120));
        region.setFillColor(QColor(250, 220, 120));
        region.clipsChildren = true;
        figure.addSegment(region);
        Segment shown = cliptest::bone(2, 1, {0.0, 100.0}, 1.0);
        shown.segGroupId = shownId;
        shown.clipToParent = true;
        shown.color = QColor(0, 0, 0, shownAlpha);
        figure.addSegment(shown);
        d.layers[0].frames[0].figures = {figure};
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
        d.selectedFigures.clear();
        d.currentTool = Viewer::kMoveTool;
        d.invalidateFinalFrameCache();
        viewer.invalidateOnions();
    };

    d.groups = {inner};
    scene(9, 128);
    int scratchBefore = viewer.clipExportScratchComposites;
    const QImage single = exportFrame();
    ASSERT_FALSE(single.isNull()) << viewer.lastExportError.toStdString();
    ASSERT_EQ(viewer.clipExportScratchComposites, scratchBefore + 1);

    d.groups = {outerShowing(128), inner};
    scene(8, 255);
    scratchBefore = viewer.clipExportScratchComposites;
    const QImage nested = exportFrame();
    ASSERT_FALSE(nested.isNull()) << viewer.lastExportError.toStdString();
    ASSERT_EQ(viewer.clipExportScratchComposites, scratchBefore + 2)
        << "each clip is isolated in an export buffer of its own";

    // The fill (250, 220, 120) under blue (20, 40, 230) at 128/255 in the circle's middle.
    const double a = 128.0 / 255.0;
    const QColor middle(int(std::lround(250 * (1 - a) + 20 * a)),
                        int(std::lround(220 * (1 - a) + 40 * a)),
                        int(std::lround(120 * (1 - a) + 230 * a)));
    for (const QImage* frame : {&nested, &single})
        EXPECT_LE(clipExportChannelGap(frame->pixelColor(clipExportImage(0.0, 0.0)), middle), 3)
            << frame->pixelColor(clipExportImage(0.0, 0.0)).name().toStdString();

    // Every pixel of the bar (|y| < 25) over the circle and round it alike; the rim among them is
    // where the single clip is neither the fill's blend nor white.
    int rim = 0;
    int apart = 0;
    int worst = 0;
    for (int y = clipExportImage(0.0, -25.0).y(); y <= clipExportImage(0.0, 25.0).y(); ++y)
        for (int x = clipExportImage(-60.0, 0.0).x(); x <= clipExportImage(60.0, 0.0).x(); ++x) {
            const QColor expected = single.pixelColor(x, y);
            rim += clipExportChannelGap(expected, middle) >= 20 &&
                           clipExportChannelGap(expected, QColor(Qt::white)) >= 20
                       ? 1
                       : 0;
            const int gap = clipExportChannelGap(nested.pixelColor(x, y), expected);
            worst = std::max(worst, gap);
            apart += gap > 3 ? 1 : 0;
        }
    ASSERT_GT(rim, 20) << "the rim must be antialiased";
    EXPECT_EQ(apart, 0) << "pixels differ by up to " << worst << " levels";
}
