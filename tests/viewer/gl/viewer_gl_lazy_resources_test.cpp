// What the canvas makes only once it needs it (the size-dependent figure targets, the effect
// programs), and the frames of plain background that an image render fills without OpenGL:
// byte for byte what the GL render of the same frame gives.
#include "canvas_draw_fixture.h"
#include "line_figure.h"

#include "model/scene_fx.h"
#include "model/display_prop_keyframe.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/image.h"
#include "model/segment.h"
#include "viewer/frame_fx.h"

#include <QCoreApplication>
#include <QOpenGLShaderProgram>
#include <QPixmap>

#include <functional>
#include <random>

class LazyCanvasResources : public CanvasDrawFixture
{
protected:
    // Resizes the canvas and waits for a paint at the new size.
    void resizeTo(const QSize& size)
    {
        viewer.resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(paint());
    }
    QSize figureTargetSize() const
    {
        const int margin = 2 * viewer.glOffscreenEffectMargin;
        return viewer.paintTargetSize() + QSize(margin, margin);
    }
    // The frame rendered through the GL path alone, as drawFrameOnImage runs it.
    QImage glRender(int frame)
    {
        viewer.renderingToImage = true;
        const DisplayPropKeyframe keys = viewer.prepareFrameForImageRender(frame, true, false);
        const bool rendered = viewer.renderCurrentFrameToImageWithOpenGl(keys, false);
        viewer.renderingToImage = false;
        viewer.clearTransform();
        return rendered ? viewer.sceneImage() : QImage();
    }
    bool fillsWithoutGl(int frame, bool transparent = false)
    {
        const DisplayPropKeyframe keys = viewer.prepareFrameForImageRender(frame, true, false);
        const bool filled = viewer.fillPlainFrameImage(keys, transparent);
        viewer.clearTransform();
        return filled;
    }
};

TEST_F(LazyCanvasResources, FigureTargetsAreMadeWithTheFirstEffectAndOncePerSize)
{
    // Shown and painted with nothing to draw: no figure targets, no effect, ink or stamp
    // programs; the composite every target uses is there.
    EXPECT_EQ(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.groupFbo, nullptr);
    EXPECT_EQ(viewer.figureTargetBuildCount, 0);
    EXPECT_FALSE(viewer.effectProgramsBuilt);
    EXPECT_NE(viewer.alphaBlendProgram, nullptr);
    EXPECT_EQ(viewer.inkProgram, nullptr);
    EXPECT_EQ(viewer.stampProgram, nullptr);

    // A window settling through sizes makes none either, nor does a plain figure, drawn
    // straight on the canvas (the white line crosses the widget's centre, 640 x 400).
    for (const QSize size : {QSize(1000, 700), QSize(1100, 720), QSize(1280, 800)})
        resizeTo(size);
    d.layers[0].frames[0].figures = {horizontalLineFigure(Qt::white)};
    ASSERT_TRUE(paint());
    EXPECT_GT(at(QPoint(640, 400)).red(), 200);
    EXPECT_EQ(viewer.figureTargetBuildCount, 0);
    EXPECT_FALSE(viewer.effectProgramsBuilt);

    // The first effect: the effect programs, and the figure targets once, at the canvas's size
    // with the effect margin.
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowBlurRadius = 10.0;
    glow.glowGradient = GradientData(QColor(255, 0, 0));
    d.layers[0].frames[0].figures[0].fxStack = {glow};
    ASSERT_TRUE(paint());
    EXPECT_TRUE(viewer.effectProgramsBuilt);
    EXPECT_NE(viewer.glowProgram, nullptr);
    EXPECT_EQ(viewer.figureTargetBuildCount, 1);
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.mainFbo->size(), figureTargetSize());
    EXPECT_GT(at(QPoint(640, 400)).red(), 200);
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.figureTargetBuildCount, 1);

    // A resize makes them again, once, at the new size; the line is drawn at the new fit
    // (centre 500 x 350).
    resizeTo(QSize(1000, 700));
    EXPECT_EQ(viewer.figureTargetBuildCount, 2);
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.mainFbo->size(), figureTargetSize());
    EXPECT_GT(at(QPoint(500, 350)).red(), 200);
}

namespace {

ThickCubic lazyStraightSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

// One segment at the scene origin holding one drawn stroke from scene (-60, 0) to (60, 0),
// 8 units thick.
Figure lazyStrokeFigure(const QColor& colour)
{
    DrawingStroke stroke;
    stroke.curves = {lazyStraightSpan(QPointF(-60, 0), QPointF(60, 0))};
    stroke.id = QStringLiteral("s1");
    stroke.color = colour;
    stroke.hasColor = true;
    stroke.thickness = 8.0;
    stroke.hasThickness = true;
    Figure f;
    f.id = 7;
    f.thickness = 8.0;
    f.setColor(QColor(0, 0, 0));
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.thickness = 1.0;
    s.drawingStrokes = {stroke};
    f.segments.push_back(s);
    return f;
}

} // namespace

TEST_F(LazyCanvasResources, TheInkAndStampProgramsComeWithTheFirstStrokeThatNeedsThem)
{
    ASSERT_EQ(viewer.inkProgram, nullptr);
    ASSERT_EQ(viewer.stampProgram, nullptr);

    // A drawn stroke: the ink program, linked, and the stroke on the canvas (scene (0, 0) is
    // widget (640, 400)); no stamp program yet.
    d.currentTool = Viewer::kMoveTool;
    d.layers[0].frames[0].figures = {lazyStrokeFigure(QColor(0, 0, 220))};
    ASSERT_TRUE(paint());
    ASSERT_NE(viewer.inkProgram, nullptr);
    EXPECT_TRUE(viewer.inkProgram->isLinked());
    QOpenGLShaderProgram* const ink = viewer.inkProgram;
    const QColor middle = at(QPoint(640, 400));
    EXPECT_GT(middle.blue(), 150);
    EXPECT_LT(middle.red(), 80);
    EXPECT_EQ(viewer.stampProgram, nullptr);

    // A stamp brush: the stamp programs, drawn through GL (not the painter's fallback), and the
    // ink program kept.
    d.layers[0].frames[0].figures = {brushedL(100)};
    d.buildRenderItems(d.layers[0].frames[0], 0, 21, false);
    viewer.stampLastPath = Viewer::StampGlPath::Legacy;
    const int drawsBefore = viewer.stampGlDraws;
    ASSERT_TRUE(paint());
    ASSERT_NE(viewer.stampProgram, nullptr);
    EXPECT_TRUE(viewer.stampProgram->isLinked());
    EXPECT_GT(viewer.stampGlDraws, drawsBefore);
    EXPECT_NE(viewer.stampLastPath, Viewer::StampGlPath::Legacy);
    EXPECT_EQ(viewer.inkProgram, ink);
}

TEST_F(LazyCanvasResources, APlainFrameIsFilledWithTheBytesOfItsGlRender)
{
    // Random opaque colours, scene sizes and export scales.
    std::mt19937 random(62);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> side(1, 320);
    std::uniform_real_distribution<double> scale(0.25, 2.0);
    viewer.makeCurrent();
    for (int run = 0; run < 8; ++run) {
        const QColor colour(channel(random), channel(random), channel(random));
        d.sceneKeys.backgroundAt(0).paint = GradientData(colour);
        viewer.setSceneSize(side(random), side(random));
        viewer.setExportPixelScale(scale(random));
        SCOPED_TRACE(QStringLiteral("%1 scene %2 x %3 at %4")
                         .arg(colour.name())
                         .arg(viewer.sceneWidth())
                         .arg(viewer.sceneHeight())
                         .arg(viewer.exportPixelScale)
                         .toStdString());

        // Through the image render a thumbnail or an export asks for: no export targets made.
        viewer.makeCurrent();
        viewer.releaseExportGlResources();
        viewer.drawFrameOnImage(0, true, false, false);
        const QImage filled = viewer.sceneImage();
        EXPECT_EQ(viewer.exportSceneFbo, nullptr);
        ASSERT_FALSE(filled.isNull());

        const QImage rendered = glRender(0);
        ASSERT_FALSE(rendered.isNull()) << viewer.lastExportError.toStdString();
        EXPECT_EQ(filled.format(), rendered.format());
        EXPECT_EQ(filled.size(), rendered.size());
        EXPECT_TRUE(filled == rendered);
    }
}

TEST_F(LazyCanvasResources, AKeyThumbnailOfAnEmptyKeyIsTheGlRendersThumbnail)
{
    // Through the Director, as a new scene's first key gets it.
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(233, 229, 220));
    viewer.setSceneSize(1920, 1080);
    d.updateThumbnail(0);
    ASSERT_EQ(d.thumbnails.count(0), 1u);
    const QImage thumbnail = d.thumbnails[0].toImage();
    EXPECT_EQ(viewer.exportSceneFbo, nullptr);

    viewer.makeCurrent();
    d.highQuality = false;
    viewer.setRenderingThumbnail(true);
    const QImage rendered = glRender(0);
    viewer.setRenderingThumbnail(false);
    d.highQuality = true;
    ASSERT_FALSE(rendered.isNull()) << viewer.lastExportError.toStdString();
    const QImage expected =
        QPixmap::fromImage(rendered.scaledToHeight(72, Qt::SmoothTransformation), Qt::ColorOnly)
            .toImage();
    EXPECT_TRUE(thumbnail == expected);
}

TEST_F(LazyCanvasResources, OnlyFramesOfPlainOpaqueBackgroundAreFilledWithoutGl)
{
    const auto reset = [&] {
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = Frame();
        d.layers[1].frames[0] = Frame();
        d.sceneKeys.clear();
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(40, 90, 200));
        d.images.clear();
    };
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool transparent;
        bool filled;
    };
    const std::vector<Case> cases = {
        {"empty layers on a plain colour", [] {}, false, true},
        {"a transparent render", [] {}, true, false},
        {"a gradient background",
         [&] {
             d.sceneKeys.backgroundAt(0).paint =
                 GradientData::twoColor(Qt::red, Qt::blue, GradientData::TopToBottom);
         },
         false, false},
        {"a translucent background colour",
         [&] { d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(40, 90, 200, 128)); }, false,
         false},
        {"a figure on a visible layer",
         [&] { d.layers[1].frames[0].figures = {horizontalLineFigure(Qt::white)}; }, false, false},
        {"a figure on a hidden layer",
         [&] {
             d.layers[1].frames[0].figures = {horizontalLineFigure(Qt::white)};
             d.layers[1].visible = false;
         },
         false, true},
        {"a layer effect on an empty layer",
         [&] {
             FigureFx glow;
             glow.type = FigureFxGlow;
             LayerFxKeyframe key;
             key.fxStack = {glow};
             d.layers[0].layerFxKeyframes[0] = key;
         },
         false, false},
        {"a scene filter",
         [&] {
             SceneFx invert;
             invert.type = SceneFxInvert;
             d.sceneKeys.fxAt(0) = {invert};
         },
         false, false},
        {"a background picture",
         [&] {
             d.images.emplace_back();
             d.images.back().ImageId = 5;
             d.sceneKeys.backgroundAt(0).backgroundId = 5;
         },
         false, false},
    };
    for (const Case& c : cases) {
        reset();
        c.arrange();
        // Set by hand here, not through an edit: the resolved frames are taken afresh.
        d.invalidateFinalFrameCache();
        EXPECT_EQ(fillsWithoutGl(0, c.transparent), c.filled) << c.what;
    }
}

TEST_F(LazyCanvasResources, ATranslucentFigureIsIsolatedUnlessItsInkCarriesItsOwnAlpha)
{
    // A half-transparent figure is drawn opaque into the figure target and composited once,
    // which makes the target. Ink whose own colour is translucent is drawn as it is, so it
    // needs no target. Scene (0, 0) is widget (640, 400); the stroke crosses it.
    d.currentTool = Viewer::kMoveTool;
    ASSERT_TRUE(d.highQuality);
    auto show = [&](int strokeAlpha) {
        Figure figure = lazyStrokeFigure(QColor(0, 0, 220, strokeAlpha));
        figure.setColor(QColor(0, 0, 0, 128));
        d.layers[0].frames[0].figures = {figure};
        return paint();
    };
    ASSERT_TRUE(show(120));
    EXPECT_EQ(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.figureTargetBuildCount, 0);
    EXPECT_GT(at(QPoint(640, 400)).blue(), at(QPoint(640, 400)).red() + 40);

    ASSERT_TRUE(show(255));
    EXPECT_NE(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.figureTargetBuildCount, 1);
    EXPECT_GT(at(QPoint(640, 400)).blue(), at(QPoint(640, 400)).red() + 40);
}
