// The canvas paint on a real OpenGL context: what a 1280 x 800 canvas shows, read back at the
// end of its paint, and the order of the paint's steps.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/scene_fx.h"
#include "model/segment.h"
#include "seams/manual_clock.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_viewport_overlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace {

using Step = Viewer::PaintStep;

const QColor kBackground(20, 160, 60);
const QColor kRed(220, 30, 30);
const QColor kGreen(30, 200, 40);
const QColor kBlue(30, 40, 220);
QColor kBlack()
{
    return QColor(0, 0, 0);
}

Segment& addLine(Figure& figure, int id, int parent, QPointF tip, double thickness)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = tip;
    s.thickness = thickness;
    s.setLengthAndAngle();
    return figure.addSegment(s);
}

Figure lineFigure(int id, QPointF start, QPointF step, const QColor& color, double thickness)
{
    Figure f;
    f.id = id;
    f.location = start;
    f.color = color;
    f.thickness = 1.0;
    addLine(f, 1, -1, step, thickness);
    return f;
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

} // namespace

// A canvas of 1280 x 800 showing a 400 x 300 scene: the fit zoom is min(1260 / 400, 780 / 300) =
// 2.6, so scene point (x, y) lands on widget pixel (640 + 2.6 x, 400 + 2.6 y) and the scene
// rectangle covers x 120 .. 1160, y 10 .. 790.
class CanvasPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(3, Layer());
        for (Layer& layer : d.layers)
            layer.frames[0] = Frame();
        d.sceneKeys.backgroundAt(0).paint = GradientData(kBackground);
        d.setViewer(&viewer);
        viewer.setSceneSize(400, 300);
        viewer.resize(1280, 800);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.paintFinishedHook = [this] { readBack(); };
        ASSERT_TRUE(paint());
    }
    void TearDown() override
    {
        viewer.paintFinishedHook = nullptr;
        d.setViewer(nullptr);
    }
    void showThreeFramesWithOnionSkins();

    static QPointF widgetOf(QPointF scene) { return QPointF(640, 400) + scene * 2.6; }

    void readBack()
    {
        const qreal ratio = viewer.devicePixelRatioF();
        const QSize pixels = viewer.size() * ratio;
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
        image = copy.toImage(true);
        ++reads;
    }

    // Paints once more and waits for the read-back. A layer accumulator that is not complete
    // goes on in queued repaints of its own: those are waited for too, so that the image and
    // the trace are those of the last paint.
    bool paint()
    {
        const int before = reads;
        viewer.paintTrace.clear();
        viewer.update();
        if (!QTest::qWaitFor([&] { return reads > before; }, 5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (!viewer.onionContinueQueued)
                return true;
            const int runs = viewer.onionContinueRuns;
            const int read = reads;
            viewer.paintTrace.clear();
            if (!QTest::qWaitFor([&] { return viewer.onionContinueRuns > runs && reads > read; },
                                 5000))
                return false;
        }
        return false;
    }

    QColor at(QPointF widgetPos) const { return image.pixelColor(widgetPos.toPoint()); }
    QColor atScene(QPointF scenePos) const { return at(widgetOf(scenePos)); }

    // A clip edit over this stage, its whole scene shown behind the clip at full opacity;
    // `hidden` is the stage figure the edited clip stands for.
    void editClipOver(const Layer& stage, int hidden)
    {
        d.clipEditContextLayers = {stage};
        d.clipEditContextLayer = 0;
        d.clipEditContextFrame = 0;
        d.clipEditContextFigureId = hidden;
        d.editingClip = true;
        d.showClipEditSceneContext = true;
        d.clipEditSceneContextOpacity = 100;
        viewer.invalidateClipEditContextCache();
    }

    void addFigure(int layer, const Figure& figure)
    {
        d.layers[static_cast<std::size_t>(layer)].frames[0].figures.push_back(figure);
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image;
    int reads = 0;
};

TEST_F(CanvasPaint, SurroundAndBackgroundFollowTheEditingMode)
{
    const struct
    {
        const char* name;
        bool clip;
        bool character;
        bool backgroundVisible;
        QColor surround;
        QColor sceneCentre;
    } cases[] = {
        {"scene", false, false, true, QColor(35, 35, 35), kBackground},
        {"background hidden", false, false, false, QColor(35, 35, 35), Qt::white},
        // Clip and character editing show no scene background of their own.
        {"clip edit", true, false, true, QColor(200, 200, 200), QColor(200, 200, 200)},
        {"character edit", false, true, true, QColor(236, 236, 236), QColor(236, 236, 236)},
    };
    d.showClipEditSceneContext = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.editingClip = c.clip;
        d.characterWorkspaceActive = c.character;
        d.viewerBackgroundVisible = c.backgroundVisible;
        ASSERT_TRUE(paint());
        for (QPointF outside : {QPointF(60, 400), QPointF(1220, 400), QPointF(640, 4)})
            EXPECT_TRUE(near(at(outside), c.surround, 2)) << describe(at(outside));
        EXPECT_TRUE(near(atScene({0, 0}), c.sceneCentre, 2)) << describe(atScene({0, 0}));
        // The fitted scene rectangle starts at widget x 120. Outside clip and character editing
        // the camera frame's outline, 2 scene units (5.2 pixels at zoom 2.6), straddles that edge.
        EXPECT_TRUE(near(at({116, 400}), c.surround, 2)) << describe(at({116, 400}));
        EXPECT_TRUE(near(at({123, 400}), c.sceneCentre, 2));
    }
}

TEST_F(CanvasPaint, TheScenesFiltersAreLeftOffAClipOrAPartOnTheStage)
{
    // An Invert filter on the scene's first frame. The scene shows its background inverted;
    // a clip or a character part on the stage shows its own plain backdrop.
    SceneFx invert;
    invert.type = SceneFxInvert;
    d.sceneKeys.fxKeys[0] = {invert};
    d.showClipEditSceneContext = false;
    viewer.showFxPreview(true);
    const struct
    {
        const char* name;
        bool clip;
        bool character;
        QColor sceneCentre;
    } cases[] = {
        {"scene", false, false,
         QColor(255 - kBackground.red(), 255 - kBackground.green(), 255 - kBackground.blue())},
        {"clip edit", true, false, QColor(200, 200, 200)},
        {"character edit", false, true, QColor(236, 236, 236)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.editingClip = c.clip;
        d.characterWorkspaceActive = c.character;
        ASSERT_TRUE(paint());
        EXPECT_TRUE(near(atScene({0, 0}), c.sceneCentre, 3)) << describe(atScene({0, 0}));
    }
    d.editingClip = false;
    d.characterWorkspaceActive = false;
    d.sceneKeys.fxKeys.clear();
}

TEST_F(CanvasPaint, EveryLayerShowsWhicheverLayerIsCurrent)
{
    // One line per layer, apart: the layers behind the current one come from the accumulator
    // (and none lie behind the lowest), the current one is drawn live, those in front come from
    // the accumulator again.
    addFigure(0, lineFigure(1, {-150, -80}, {300, 0}, kRed, 12));
    addFigure(1, lineFigure(2, {-150, 0}, {300, 0}, kGreen, 12));
    addFigure(2, lineFigure(3, {-150, 80}, {300, 0}, kBlue, 12));
    // As an edit does: the accumulator was built by the first paint, before the figures came.
    viewer.invalidateOnions();
    for (int current : {0, 1, 2, 0, 2, 1}) {
        SCOPED_TRACE(current);
        d.activeLayer = current;
        ASSERT_TRUE(paint());
        EXPECT_TRUE(near(atScene({0, -80}), kRed, 6)) << describe(atScene({0, -80}));
        EXPECT_TRUE(near(atScene({0, 0}), kGreen, 6)) << describe(atScene({0, 0}));
        EXPECT_TRUE(near(atScene({0, 80}), kBlue, 6)) << describe(atScene({0, 80}));
        // Between the lines the background shows untouched.
        EXPECT_EQ(atScene({0, -40}), kBackground) << describe(atScene({0, -40}));
        EXPECT_EQ(atScene({0, 40}), kBackground) << describe(atScene({0, 40}));
        EXPECT_EQ(at({60, 400}), QColor(35, 35, 35)) << describe(at({60, 400}));
    }
}

// While the view is panned with the middle button every layer stays on the canvas, in each
// paint of the drag.
TEST_F(CanvasPaint, EveryLayerStaysShownWhileTheViewIsPanned)
{
    d.layers.assign(4, Layer());
    for (Layer& layer : d.layers)
        layer.frames[0] = Frame();
    const QColor colours[] = {kRed, kGreen, kBlue, QColor(255, 255, 0)};
    for (int i = 0; i < 4; ++i)
        addFigure(i, lineFigure(i + 1, {-150, -90.0 + 60 * i}, {300, 0}, colours[i], 12));
    d.activeLayer = 1;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());

    const auto send = [this](QEvent::Type type, QPointF pos, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, viewer.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };
    QPointF at0(640, 400);
    send(QEvent::MouseButtonPress, at0, Qt::MiddleButton, Qt::MiddleButton);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // The paint the move asks for, as it is shown: not a later one that completes a
        // layer rebuild.
        const int before = reads;
        send(QEvent::MouseMove, at0 + QPointF(10.0 * step, 0), Qt::NoButton, Qt::MiddleButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads > before; }, 5000));
        const QPointF shift(10.0 * step, 0);
        for (int i = 0; i < 4; ++i) {
            const QPointF where = widgetOf({0, -90.0 + 60 * i}) + shift;
            EXPECT_TRUE(near(at(where), colours[i], 6)) << i << " " << describe(at(where));
        }
    }
    send(QEvent::MouseButtonRelease, at0 + QPointF(40, 0), Qt::MiddleButton, Qt::NoButton);
}

TEST_F(CanvasPaint, TheStageShowsBehindAnEditedClipWithoutTheEditedInstance)
{
    // The stage when the edit began: a red figure, and the blue instance whose clip is edited.
    Layer stage;
    stage.frames[0].figures.push_back(lineFigure(5, QPointF(-100, -60), QPointF(200, 0), kRed, 12));
    stage.frames[0].figures.push_back(lineFigure(6, QPointF(-100, 60), QPointF(200, 0), kBlue, 12));
    // The clip's own content: a green line.
    addFigure(0, lineFigure(7, QPointF(-100, 0), QPointF(200, 0), kGreen, 12));
    editClipOver(stage, 6);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({0, -60}), kRed, 40)) << describe(atScene({0, -60}));
    EXPECT_FALSE(near(atScene({0, 60}), kBlue, 60)) << describe(atScene({0, 60}));
    EXPECT_TRUE(near(atScene({0, 30}), kBackground, 30)) << describe(atScene({0, 30}));
    EXPECT_TRUE(near(atScene({0, 0}), kGreen, 40)) << describe(atScene({0, 0}));

    // At opacity 0 the stage is drawn but shows nothing.
    d.clipEditSceneContextOpacity = 0;
    ASSERT_TRUE(paint());
    EXPECT_FALSE(near(atScene({0, -60}), kRed, 60)) << describe(atScene({0, -60}));
    EXPECT_TRUE(near(atScene({0, 0}), kGreen, 40)) << describe(atScene({0, 0}));
}

// A wider canvas during the edit: the stage is drawn again fitted and centred on the new size
// (here the height still sets the zoom at 2.6, and the centre moves 100 pixels right).
TEST_F(CanvasPaint, TheStageBehindAnEditedClipFollowsAResizedCanvas)
{
    Layer stage;
    stage.frames[0].figures.push_back(lineFigure(5, QPointF(-100, -60), QPointF(200, 0), kRed, 12));
    editClipOver(stage, -1);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at(QPointF(640, 400) + QPointF(90, -60) * 2.6), kRed, 40));

    // The stage as the first paint at the new size shows it, before any later resize event.
    QImage firstStage;
    viewer.paintFinishedHook = [this, &firstStage] {
        readBack();
        if (firstStage.isNull() && viewer.size() == QSize(1480, 800))
            firstStage = viewer.clipEditContextPixmap.toImage();
    };
    viewer.resize(1480, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.size() == QSize(1480, 800); }, 2000));
    ASSERT_TRUE(paint());
    ASSERT_FALSE(firstStage.isNull());
    for (double x : {-90.0, 90.0}) {
        const QPointF shown = QPointF(740, 400) + QPointF(x, -60) * 2.6;
        EXPECT_TRUE(near(at(shown), kRed, 40)) << x << " " << describe(at(shown));
        EXPECT_TRUE(near(firstStage.pixelColor(shown.toPoint()), kRed, 40))
            << x << " " << describe(firstStage.pixelColor(shown.toPoint()));
    }
}

// Show Background switched during the edit reaches the stage behind the clip: its gradient
// background gives way to the plain first colour, and comes back.
TEST_F(CanvasPaint, TheStageBehindAnEditedClipFollowsTheBackgroundSwitch)
{
    d.sceneKeys.backgroundAt(0).paint = GradientData::twoColor(kRed, kBlue, 0);
    Layer stage;
    stage.frames[0] = Frame();
    d.viewerBackgroundVisible = true;
    editClipOver(stage, -1);
    const QPointF corner(190, 140); // far from the first stop whichever way the paint runs
    ASSERT_TRUE(paint());
    EXPECT_FALSE(near(atScene(corner), kRed, 40)) << describe(atScene(corner));
    d.setViewerBackgroundVisible(false);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene(corner), kRed, 10)) << describe(atScene(corner));
    d.setViewerBackgroundVisible(true);
    ASSERT_TRUE(paint());
    EXPECT_FALSE(near(atScene(corner), kRed, 40)) << describe(atScene(corner));
}

TEST_F(CanvasPaint, OverlaysLieOverTheFrameAtTheEndOfThePaint)
{
    // The camera frame: red at opacity 0.2 over the surround just left of the scene, fully
    // red with the camera tool; the mask darkens what the camera does not see.
    addFigure(0, lineFigure(1, {-150, 0}, {300, 0}, kRed, 40));
    ASSERT_TRUE(paint());
    const QColor faint(int(std::lround(255 * 0.2 + 35 * 0.8)), 28, 28);
    EXPECT_TRUE(near(at({119, 400}), faint, 3)) << describe(at({119, 400}));
    d.currentTool = Viewer::kCameraTool;
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at({119, 400}), QColor(255, 0, 0), 3)) << describe(at({119, 400}));
    // The camera tool's controls at the bottom centre: the dark panel.
    EXPECT_TRUE(near(at({640 - 200, 800 - 25}), QColor(60, 60, 60), 3))
        << describe(at({640 - 200, 800 - 25}));

    // With overlays on, what lies outside the camera frame (here: above the scene rectangle,
    // which the camera frame matches) is darkened at opacity 0.6.
    d.currentTool = Viewer::kMoveTool;
    d.overlaysVisible = true;
    ASSERT_TRUE(paint());
    const int dark = int(std::lround(35 * 0.4 + 20 * 0.6));
    const QColor masked(dark, dark, dark);
    EXPECT_TRUE(near(at({640, 5}), masked, 3)) << describe(at({640, 5}));
}

TEST_F(CanvasPaint, ThreeOverlappingLayersStackInOrderOnEveryPath)
{
    // Red across the middle (layer 0), green upright through it (layer 1), blue along the top
    // and down the right (layer 2); each line is 40 scene units wide.
    addFigure(0, lineFigure(1, {-150, 0}, {300, 0}, kRed, 40));
    addFigure(1, lineFigure(2, {0, -120}, {0, 240}, kGreen, 40));
    Figure blue = lineFigure(3, {-100, -80}, {200, 0}, kBlue, 40);
    addLine(blue, 2, 1, {0, 160}, 40);
    addFigure(2, blue);
    d.activeLayer = 1;

    const struct
    {
        const char* name;
        bool highQuality;
        bool playing;
    } cases[] = {
        {"editing, high quality", true, false},
        {"editing, interactive framebuffer", false, false},
        {"playing, high quality", true, true},
        {"playing, interactive framebuffer", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.toggleHighQuality(c.highQuality);
        d.playing = c.playing;
        ASSERT_TRUE(paint());
        const struct
        {
            QPointF scene;
            QColor colour;
        } probes[] = {
            {{-120, 0}, kRed},  // red alone
            {{0, 100}, kGreen}, // green alone
            {{0, 0}, kGreen},   // green over red
            {{0, -80}, kBlue},  // blue over green
            {{100, 0}, kBlue},  // blue over red
            {{-170, 100}, kBackground},
        };
        for (const auto& probe : probes) {
            const QColor got = atScene(probe.scene);
            // Layers from the accumulator are laid in at 99 %.
            EXPECT_TRUE(near(got, probe.colour, 6))
                << probe.scene.x() << ", " << probe.scene.y() << ": " << describe(got);
        }
    }
}

TEST_F(CanvasPaint, TranslucencyIsOneEvenOpacity)
{
    d.viewerBackgroundVisible = false; // white scene
    const QColor black(0, 0, 0);
    QColor halfBlack = black;
    halfBlack.setAlpha(128);
    const struct
    {
        const char* name;
        bool highQuality;
        bool playing;
        double layerOpacity;
        QColor colour;
        bool overlapDoubles;
        bool fromAccumulator = false; // another layer is the current one
    } cases[] = {
        {"50 % layer, high quality", true, false, 0.5, black, false},
        {"50 % layer, interactive framebuffer", false, false, 0.5, black, false},
        {"50 % layer, playing", true, true, 0.5, black, false},
        {"50 % layer behind the current one", true, false, 0.5, black, false, true},
        {"50 % layer behind the current one, interactive framebuffer", false, false, 0.5, black,
         false, true},
        {"half-transparent figure, high quality", true, false, 1.0, halfBlack, false},
        // Without high quality a translucent figure is drawn as it is, overlaps and all.
        {"half-transparent figure, interactive framebuffer", false, false, 1.0, halfBlack, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers.assign(c.fromAccumulator ? 2 : 1, Layer());
        LayerFxKeyframe key;
        key.stackOpacity = c.layerOpacity;
        d.layers[0].layerFxKeyframes[0] = key;
        // One figure of two lines meeting at (100, 0) and overlapping near it, and a second
        // figure crossing the first at (0, 0).
        Figure bent = lineFigure(1, {-100, 0}, {200, 0}, c.colour, 40);
        addLine(bent, 2, 1, {-100, -60}, 40);
        d.layers[0].frames[0].figures.push_back(bent);
        d.layers[0].frames[0].figures.push_back(lineFigure(2, {0, -100}, {0, 200}, c.colour, 40));
        if (c.fromAccumulator)
            d.layers[1].frames[0] = Frame();
        d.activeLayer = c.fromAccumulator ? 1 : 0;
        viewer.invalidateOnions();
        d.toggleHighQuality(c.highQuality);
        d.playing = c.playing;
        ASSERT_TRUE(paint());

        const QColor single = atScene({-80, 0});
        EXPECT_NEAR(single.red(), 128, 6) << describe(single);
        // Where the two figures overlap (and, for the figure case, where its own two segments
        // cross) the opacity stays 50 % unless overlaps blend twice (255 x 0.25 = 64).
        if (c.layerOpacity < 1.0) {
            const QColor overlap = atScene({0, 0});
            EXPECT_NEAR(overlap.red(), 128, 6) << describe(overlap);
        } else {
            const QColor ownOverlap = atScene({80, -10});
            EXPECT_NEAR(ownOverlap.red(), c.overlapDoubles ? 64 : 128, 6) << describe(ownOverlap);
        }
    }
}

TEST_F(CanvasPaint, TheCameraPreviewClipsTheBackdropToTheCamera)
{
    // The camera looks 50 scene units to the right: through it, the scene's right edge (x 199)
    // shows at widget x 640 + 149 x 2.6 = 1027, and the camera frame spans widget x 120 .. 1160.
    d.sceneKeys.cameraAt(0).offsetX = 50;
    viewer.showCameraPreview(true);
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.cameraOffset, QPointF(50, 0));
    EXPECT_TRUE(near(at({500, 400}), kBackground, 2)) << describe(at({500, 400}));
    // Scene left of the camera frame: clipped away.
    EXPECT_TRUE(near(at({60, 400}), QColor(35, 35, 35), 2)) << describe(at({60, 400}));
    // Inside the camera frame but past the scene's edge.
    EXPECT_TRUE(near(at({1100, 400}), QColor(35, 35, 35), 2)) << describe(at({1100, 400}));

    viewer.showCameraPreview(false);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at({1100, 400}), kBackground, 2));
}

TEST_F(CanvasPaint, TheLayersBehindFollowTheCameraAndEffectsEyes)
{
    // Layer 0, behind the current layer 1, holds a blue bar at scene x 0 whose unblurred red
    // shadow falls 40 units to its right. Through the camera, which looks 50 units to the right,
    // scene (x, y) shows at widget (640 + 2.6 (x - 50), 400 + 2.6 y); without it at
    // (640 + 2.6 x, 400 + 2.6 y). The current layer holds a green bar lower down.
    Figure behind = lineFigure(1, {0, -100}, {0, 60}, kBlue, 12);
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = 40.0;
    shadow.dropYOffset = 0.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropSpread = 0.0;
    shadow.dropColor = QColor(255, 0, 0);
    shadow.dropGradient = GradientData(QColor(255, 0, 0));
    behind.fxStack = {shadow};
    addFigure(0, behind);
    addFigure(1, lineFigure(2, {0, 40}, {0, 60}, kGreen, 12));
    d.activeLayer = 1;
    d.sceneKeys.cameraAt(0).offsetX = 50;
    d.toggleHighQuality(true);
    viewer.invalidateOnions();
    const auto isRed = [](const QColor& c) {
        return c.red() >= 200 && c.green() <= 60 && c.blue() <= 60;
    };

    // The camera eye, seen through Camera Preview.
    viewer.showCameraPreview(true);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at({510, 218}), kBlue, 8)) << describe(at({510, 218}));
    EXPECT_TRUE(near(at({510, 582}), kGreen, 8)) << describe(at({510, 582}));
    d.setViewerCameraVisible(false);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at({640, 218}), kBlue, 8)) << describe(at({640, 218}));
    EXPECT_TRUE(near(at({640, 582}), kGreen, 8)) << describe(at({640, 582}));
    EXPECT_TRUE(near(at({510, 218}), kBackground, 8)) << describe(at({510, 218}));
    d.setViewerCameraVisible(true);
    viewer.showCameraPreview(false);

    // The effects eye, seen through FX Preview: the shadow of the layer behind goes and comes.
    viewer.showFxPreview(true);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(isRed(atScene({40, -70}))) << describe(atScene({40, -70}));
    d.setViewerFxVisible(false);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({40, -70}), kBackground, 8)) << describe(atScene({40, -70}));
    EXPECT_TRUE(near(atScene({0, -70}), kBlue, 8)) << describe(atScene({0, -70}));
    d.setViewerFxVisible(true);
    ASSERT_TRUE(paint());
    EXPECT_TRUE(isRed(atScene({40, -70}))) << describe(atScene({40, -70}));
    viewer.showFxPreview(false);
}

TEST_F(CanvasPaint, StepsRunInTheirOrder)
{
    addFigure(0, lineFigure(1, {-150, 0}, {300, 0}, kRed, 40));
    addFigure(1, lineFigure(2, {0, -120}, {0, 240}, kGreen, 40));
    addFigure(2, lineFigure(3, {-100, -80}, {200, 0}, kBlue, 40));
    d.activeLayer = 1;
    // A grain effect makes the frame effects run once their program exists.
    SceneFx grain;
    grain.type = SceneFxGrain;
    grain.grainStrength = 0.5;
    d.sceneKeys.fxAt(0).push_back(grain);
    QOpenGLShaderProgram frameFx;

    const struct
    {
        const char* name;
        bool highQuality;
        bool playing;
        bool frameFx;
        std::vector<Step> steps;
    } cases[] = {
        {"edit, high quality",
         true,
         false,
         false,
         {Step::Surround, Step::WidgetTarget, Step::Background, Step::AccumulatorBehind,
          Step::CurrentLayer, Step::AccumulatorFront, Step::FxGizmos, Step::AuraHandles,
          Step::Overlays, Step::MotionOverlays}},
        {"edit, interactive framebuffer",
         false,
         false,
         false,
         {Step::Surround, Step::InteractiveTarget, Step::Background, Step::AccumulatorBehind,
          Step::CurrentLayer, Step::AccumulatorFront, Step::FxGizmos, Step::AuraHandles,
          Step::Overlays, Step::FinishTarget, Step::MotionOverlays}},
        {"play, high quality",
         true,
         true,
         false,
         {Step::Surround, Step::WidgetTarget, Step::CameraClip, Step::Background, Step::AllLayers,
          Step::AuraHandles, Step::Overlays, Step::MotionOverlays}},
        {"play, interactive framebuffer",
         false,
         true,
         false,
         {Step::Surround, Step::InteractiveTarget, Step::CameraClip, Step::Background,
          Step::AllLayers, Step::AuraHandles, Step::Overlays, Step::FinishTarget,
          Step::MotionOverlays}},
        // Frame effects run inside the paint with high quality, after the blit without it.
        {"frame effects, high quality",
         true,
         false,
         true,
         {Step::Surround, Step::WidgetTarget, Step::Background, Step::AccumulatorBehind,
          Step::CurrentLayer, Step::AccumulatorFront, Step::FrameFx, Step::FxGizmos,
          Step::AuraHandles, Step::Overlays, Step::MotionOverlays}},
        {"frame effects, interactive framebuffer",
         false,
         false,
         true,
         {Step::Surround, Step::InteractiveTarget, Step::Background, Step::AccumulatorBehind,
          Step::CurrentLayer, Step::AccumulatorFront, Step::FxGizmos, Step::AuraHandles,
          Step::Overlays, Step::FinishTarget, Step::DeferredFrameFx, Step::MotionOverlays}},
    };
    // The canvas builds a frame effect program of its own whenever its GL resources are made
    // again (as a quality change does); the cases choose theirs after that.
    auto useFrameFx = [&](QOpenGLShaderProgram* program) {
        if (viewer.frameFxProgram != &frameFx)
            delete viewer.frameFxProgram;
        viewer.frameFxProgram = program;
    };
    viewer.paintTraceEnabled = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.toggleHighQuality(c.highQuality);
        d.playing = c.playing;
        useFrameFx(c.frameFx ? &frameFx : nullptr);
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.paintTrace, c.steps);
    }
    useFrameFx(nullptr);

    // The frame preview draws all layers directly, and none once the playhead is past the end.
    d.toggleHighQuality(true);
    useFrameFx(nullptr);
    d.playing = false;
    viewer.showPreviewFrame(true);
    const std::vector<Step> previewSteps{
        Step::Surround, Step::WidgetTarget, Step::CameraClip, Step::Background,    Step::AllLayers,
        Step::FxGizmos, Step::AuraHandles,  Step::Overlays,   Step::MotionOverlays};
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.paintTrace, previewSteps);
    d.playhead = 3;
    std::vector<Step> pastTheEnd = previewSteps;
    pastTheEnd[4] = Step::NoLayers;
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.paintTrace, pastTheEnd);
    // Editing past the end draws only what the accumulator holds.
    viewer.showPreviewFrame(false);
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.paintTrace,
              (std::vector<Step>{Step::Surround, Step::WidgetTarget, Step::Background,
                                 Step::AccumulatorBehind, Step::FxGizmos, Step::AuraHandles,
                                 Step::Overlays, Step::MotionOverlays}));
}

namespace {

// A stop-motion still that fills the camera frame.
class CapturingOverlay : public StopMotionViewportOverlay
{
public:
    bool paintCapture(QPainter& painter, const QRectF& cameraRect, const QSize&, bool) override
    {
        painter.fillRect(cameraRect, QColor(250, 200, 0));
        return true;
    }
};

// Paints a blue square over the scene origin, 40 scene units wide, and notes how it was asked.
class SquareMotionPaths : public MotionPathViewport
{
public:
    void paint(QPainter& painter) override
    {
        ++paints;
        clipped = painter.hasClipping();
        painter.fillRect(QRectF(-20, -20, 40, 40), QColor(0, 0, 255));
    }
    int paints = 0;
    bool clipped = true;
};

} // namespace

TEST_F(CanvasPaint, AStopMotionCaptureEndsThePaintEarly)
{
    addFigure(0, lineFigure(1, {-150, 0}, {300, 0}, kRed, 40));
    CapturingOverlay overlay;
    viewer.stopMotionOverlay = &overlay;
    MotionPathViewport* realPaths = viewer.motionPathViewport;
    SquareMotionPaths paths;
    viewer.motionPathViewport = &paths;
    viewer.paintTraceEnabled = true;
    for (bool highQuality : {true, false}) {
        SCOPED_TRACE(highQuality);
        d.toggleHighQuality(highQuality);
        ASSERT_TRUE(paint());
        std::vector<Step> expected{Step::Surround,
                                   highQuality ? Step::WidgetTarget : Step::InteractiveTarget,
                                   Step::CaptureFillsCanvas};
        if (!highQuality)
            expected.push_back(Step::FinishTarget);
        expected.push_back(Step::MotionOverlays);
        EXPECT_EQ(viewer.paintTrace, expected);
        // The still covers the layer; the motion paths are drawn over it, in scene units and
        // unclipped.
        EXPECT_TRUE(near(atScene({-120, 0}), QColor(250, 200, 0), 2));
        EXPECT_TRUE(near(atScene({0, 0}), QColor(0, 0, 255), 2));
        EXPECT_TRUE(near(atScene({-30, 0}), QColor(250, 200, 0), 2));
        EXPECT_FALSE(paths.clipped);
        EXPECT_FALSE(viewer.paintInProgress);
    }
    EXPECT_EQ(paths.paints, 2);
    viewer.motionPathViewport = realPaths;
    viewer.stopMotionOverlay = nullptr;
}

TEST_F(CanvasPaint, ANewPixelRatioRebuildsTheLayerAccumulator)
{
    addFigure(0, lineFigure(1, {-150, 0}, {300, 0}, kRed, 40));
    addFigure(1, lineFigure(2, {0, -120}, {0, 240}, kGreen, 40));
    d.activeLayer = 1;
    d.toggleHighQuality(true);
    ASSERT_TRUE(paint());
    ASSERT_NE(viewer.onionBackFbo, nullptr);
    const QSize target = viewer.paintTargetSize();
    EXPECT_EQ(viewer.onionBackFbo->size(), target);

    // Targets made for a screen of twice the density, as after the window moved to another
    // screen: no resize follows, so only the paint can notice.
    viewer.makeCurrent();
    viewer.rebuildOnionTargets(target * 2);
    viewer.doneCurrent();
    const int builds = viewer.onionTargetBuildCount;
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.onionBackFbo->size(), target);
    EXPECT_EQ(viewer.onionScratchFbo->size(), target);
    EXPECT_EQ(viewer.onionTargetBuildCount, builds + 1);
    // The layer behind the current one is there, not only the current layer.
    EXPECT_TRUE(near(atScene({-120, 0}), kRed, 6)) << describe(atScene({-120, 0}));
    EXPECT_TRUE(near(atScene({0, 100}), kGreen, 6));
}

namespace {

// The centre of the pixels that are clearly red, and how many there are.
struct InkCentre
{
    QPointF centre;
    int pixels = 0;
};

InkCentre redInkCentre(const QImage& image)
{
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    return {count ? QPointF(sumX / count, sumY / count) : QPointF(), count};
}

} // namespace

TEST_F(CanvasPaint, SteppingThroughASpanShowsTheInBetweens)
{
    // One layer, keys at 0 and 10 holding the same 60-unit bar, 40 wide, once up left and once
    // down right; the first key tweens linearly. The bar's middle sits 30 units along it.
    d.layers.assign(1, Layer());
    Frame first;
    first.tweenType = 1; // linear
    first.figures.push_back(lineFigure(1, {-160, -80}, {60, 0}, kRed, 40));
    Frame last;
    last.figures.push_back(lineFigure(1, {80, 60}, {60, 0}, kRed, 40));
    d.layers[0].frames[0] = first;
    d.layers[0].frames[10] = last;
    d.activeLayer = 0;
    d.invalidateFinalFrameCache();
    viewer.invalidateOnions();

    // Nine in-betweens: frame 5 is 5 / 10 of the way, so the bar starts at the midpoint of the
    // two key locations, (-40, -10), and its middle is at (-10, -10).
    const struct
    {
        int frame;
        QPointF middle;
    } steps[] = {{0, {-130, -80}}, {5, {-10, -10}}, {10, {110, 60}}, {5, {-10, -10}}};
    for (bool highQuality : {true, false}) {
        SCOPED_TRACE(highQuality ? "high quality" : "interactive framebuffer");
        d.toggleHighQuality(highQuality);
        std::map<int, QImage> shown;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.frame);
            d.setPlayheadAt(step.frame, true, false);
            ASSERT_EQ(d.playhead, step.frame);
            ASSERT_TRUE(paint());
            const InkCentre ink = redInkCentre(image);
            // The whole bar is there: its 60 x 40 body alone is 156 x 104 pixels at the fit zoom
            // of 2.6, its round ends a circle of radius 52 more.
            EXPECT_GT(ink.pixels, 156 * 104);
            const QPointF expected = widgetOf(step.middle);
            EXPECT_NEAR(ink.centre.x(), expected.x(), 2.0) << "ink pixels " << ink.pixels;
            EXPECT_NEAR(ink.centre.y(), expected.y(), 2.0);
            if (shown.count(step.frame)) {
                EXPECT_EQ(image, shown[step.frame]) << "a second visit draws the same picture";
            }
            shown[step.frame] = image;
        }
        EXPECT_NE(shown[5], shown[0]);
        EXPECT_NE(shown[5], shown[10]);
    }
}

// A bar whose colour is linked to a swatch at the first key and plain red at the next is drawn
// halfway between the two in the middle of the span.
TEST_F(CanvasPaint, AnInBetweenMixesALinkedColourTowardThePlainOne)
{
    d.layers.assign(1, Layer());
    Frame first;
    first.tweenType = 1; // linear
    first.figures.push_back(lineFigure(1, {-60, 0}, {120, 0}, kBlack(), 40));
    Frame last;
    last.figures.push_back(lineFigure(1, {-60, 0}, {120, 0}, kRed, 40));
    d.layers[0].frames[0] = first;
    d.layers[0].frames[10] = last;
    d.activeLayer = 0;
    const QColor sea(10, 100, 200);
    const QString swatch = d.addProjectLinkedSwatch(GradientData(sea), QStringLiteral("Sea"));
    d.setActiveTool(0);
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    ASSERT_TRUE(d.layers[0].frames[0].findFigure(1)->colorLink.linked);
    d.selectedFigures.clear();
    d.selectedFrames.clear();
    viewer.invalidateOnions();

    const struct
    {
        int frame;
        QColor shown;
    } steps[] = {
        {0, sea},
        // Each channel halfway from the swatch's colour to red.
        {5, QColor((10 + 220) / 2, (100 + 30) / 2, (200 + 30) / 2)},
        {10, kRed},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        d.setPlayheadAt(step.frame, true, false);
        ASSERT_TRUE(paint());
        const QColor middle = atScene({0, 0});
        EXPECT_TRUE(near(middle, step.shown, 6)) << describe(middle);
    }
}

namespace {

// Where a rebuild stood at the end of one paint.
struct RebuildState
{
    int phase;
    int cursor;
    bool complete;
};

} // namespace

TEST_F(CanvasPaint, TheAccumulatorFillsUpOverQueuedRepaintsAndMatchesTheDirectPath)
{
    ManualClock clock;
    installClock(&clock);
    // Five layers, each with a line at its own height; the third is edited.
    const QColor colours[] = {kRed, kGreen, kBlue, QColor(200, 200, 30), QColor(160, 40, 160)};
    d.layers.assign(5, Layer());
    for (int i = 0; i < 5; ++i) {
        d.layers[std::size_t(i)].frames[0] = Frame();
        addFigure(i, lineFigure(i + 1, {-150, -100.0 + 50 * i}, {300, 0}, colours[i], 30));
    }
    d.activeLayer = 2;
    d.toggleHighQuality(true);

    // While the view settles every layer is drawn directly.
    viewer.deferOnionRebuild();
    ASSERT_TRUE(paint());
    EXPECT_FALSE(viewer.onionSettled);
    std::vector<QColor> direct;
    for (int i = 0; i < 5; ++i)
        direct.push_back(atScene({0, -100.0 + 50 * i}));

    // The settle period ends after 150 ms; the rest happens in repaints the canvas queues
    // itself: one layer in the first paint, at most three in each later one.
    std::vector<RebuildState> states;
    viewer.paintFinishedHook = [&] {
        readBack();
        states.push_back(
            {viewer.onionRebuildPhase, viewer.onionRebuildCursor, viewer.onionCacheComplete});
    };
    clock.advance(149);
    EXPECT_FALSE(viewer.onionSettled);
    clock.advance(1);
    EXPECT_TRUE(viewer.onionSettled);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !states.empty() && states.back().complete && !viewer.onionContinueQueued; },
        5000));
    // Layers 0, 1, 3 and 4 are drawn apart: layer 0 alone, then 1, 3 and 4 (the time measured
    // on this clock stays under 8 ms), then the onion phases find nothing to do.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].phase, 1);
    EXPECT_EQ(states[0].cursor, 1);
    EXPECT_FALSE(states[0].complete);
    EXPECT_EQ(states[1].phase, 1);
    EXPECT_EQ(states[1].cursor, 5);
    EXPECT_FALSE(states[1].complete);
    EXPECT_TRUE(states[2].complete);
    EXPECT_GE(viewer.onionContinueRuns, 2);
    for (int i = 0; i < 5; ++i) {
        const QColor got = atScene({0, -100.0 + 50 * i});
        EXPECT_TRUE(near(got, direct[std::size_t(i)], 6))
            << "layer " << i << ": " << describe(got) << " vs " << describe(direct[std::size_t(i)]);
        EXPECT_TRUE(near(got, colours[i], 6)) << "layer " << i << ": " << describe(got);
    }

    // Dimming other layers lays them in at 30 %: 0.3 x red + 0.7 x background.
    viewer.paintFinishedHook = [this] { readBack(); };
    viewer.dimLayers = true;
    ASSERT_TRUE(paint());
    const QColor dimmed = atScene({0, -100});
    EXPECT_TRUE(near(dimmed, QColor(80, 121, 51), 6)) << describe(dimmed);
    EXPECT_TRUE(near(atScene({0, 0}), kBlue, 6)); // the edited layer itself stays whole
    viewer.dimLayers = false;
    installClock(nullptr);
}

// One layer: a line at the top in frame 0, across the middle in frame 1, at the bottom in frame 2;
// frame 1 is shown with one onion skin each way at half opacity, set as the flyout sets them.
void CanvasPaint::showThreeFramesWithOnionSkins()
{
    d.layers.assign(1, Layer());
    const double heights[] = {-100, 0, 100};
    for (int f = 0; f < 3; ++f)
        d.layers[0].frames[f].figures.push_back(
            lineFigure(f + 1, {-150, heights[f]}, {300, 0}, kBlack(), 30));
    d.activeLayer = 0;
    d.playhead = 1;
    d.setOnionSkinEnabled(true);
    d.togglePreviousOnionSkin(true);
    d.toggleNextOnionSkin(true);
    d.setOnionCountsLinked(true);
    d.setPreviousOnionSkins(1);
    d.setOnionSkinSourceMode(Director::OnionFrames);
    d.setOnionOpacity(true, 1, 0.5f);
    d.setOnionOpacity(false, 1, 0.5f);
    d.setOnionSkinColorMode(Director::OnionTinted);
}

// Half of each side's tint over half of the background.
const QColor kPreviousSkin((214 + 20) / 2, (69 + 160) / 2, (65 + 60) / 2);
const QColor kNextSkin((80 + 20) / 2, (196 + 160) / 2, (73 + 60) / 2);

TEST_F(CanvasPaint, PreviousAndNextOnionSkinsShowInTheirTints)
{
    showThreeFramesWithOnionSkins();
    const struct
    {
        const char* name;
        int colourMode;
        QColor previous;
        QColor next;
    } cases[] = {
        {"tinted", Director::OnionTinted, kPreviousSkin, kNextSkin},
        // The figures' own black at half opacity.
        {"own colours", Director::OnionUntinted, QColor(10, 80, 30), QColor(10, 80, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.setOnionSkinColorMode(c.colourMode);
        ASSERT_TRUE(paint());
        const QColor previous = atScene({0, -100});
        const QColor next = atScene({0, 100});
        EXPECT_TRUE(near(previous, c.previous, 6)) << describe(previous);
        EXPECT_TRUE(near(next, c.next, 6)) << describe(next);
        EXPECT_TRUE(near(atScene({0, 0}), kBlack(), 6)); // the frame itself
    }

    // One slot each way: from the first frame only the next one shows, from the last only the
    // previous one, and nothing farther.
    d.setOnionSkinColorMode(Director::OnionTinted);
    d.playhead = 0;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({0, 0}), cases[0].next, 6)) << describe(atScene({0, 0}));
    EXPECT_TRUE(near(atScene({0, 100}), kBackground, 6)) << describe(atScene({0, 100}));
    d.playhead = 2;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({0, 0}), cases[0].previous, 6)) << describe(atScene({0, 0}));
    EXPECT_TRUE(near(atScene({0, -100}), kBackground, 6)) << describe(atScene({0, -100}));
    d.setOnionSkinEnabled(false);
}

// Onion skins take the layer's opacity on the scene, and their slot's opacity alone while a
// character is edited, even when the character has no part left to show.
TEST_F(CanvasPaint, OnionSkinsInTheCharacterWorkspaceIgnoreTheLayersOpacity)
{
    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.characterWorkspaceActive);
    while (d.activeCharacter() && !d.activeCharacter()->parts.empty())
        d.removeActiveCharacterPart(0);
    ASSERT_LT(d.activeCharacterPart, 0);
    showThreeFramesWithOnionSkins();
    LayerFxKeyframe half;
    half.stackOpacity = 0.5;
    d.layers[0].layerFxKeyframes[0] = half;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    // The stage's own backdrop under half of the previous side's tint.
    const QColor backdrop = atScene({-180, -130});
    const QColor skin = atScene({0, -100});
    const QColor expected((214 + backdrop.red()) / 2, (69 + backdrop.green()) / 2,
                          (65 + backdrop.blue()) / 2);
    EXPECT_TRUE(near(skin, expected, 6)) << describe(skin) << " over " << describe(backdrop);
    d.setOnionSkinEnabled(false);
    d.leaveCharacterWorkspace();
}

// With the Onion Skin switch off, the Previous Onion Skin entry alone puts the previous side on
// the canvas, as its check shows; the following side stays off.
TEST_F(CanvasPaint, ASideTurnedOnWithTheSwitchOffShows)
{
    showThreeFramesWithOnionSkins();
    d.setOnionSkinEnabled(false);
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    ASSERT_TRUE(near(atScene({0, -100}), kBackground, 6)) << describe(atScene({0, -100}));
    d.togglePreviousOnionSkin(true);
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({0, -100}), kPreviousSkin, 6)) << describe(atScene({0, -100}));
    EXPECT_TRUE(near(atScene({0, 100}), kBackground, 6)) << describe(atScene({0, 100}));
    d.setOnionSkinEnabled(false);
}

// The Previous and Next Onion Skin buttons take their side off the canvas (and put it back) by
// themselves: the canvas repaints without being asked, and the skins it kept are not reused.
TEST_F(CanvasPaint, TurningAnOnionSkinSideOffTakesItOffTheCanvas)
{
    showThreeFramesWithOnionSkins();
    ASSERT_TRUE(paint());
    ASSERT_TRUE(near(atScene({0, -100}), kPreviousSkin, 6)) << describe(atScene({0, -100}));
    ASSERT_TRUE(near(atScene({0, 100}), kNextSkin, 6)) << describe(atScene({0, 100}));

    const struct
    {
        const char* name;
        void (Director::*toggle)(bool);
        bool on;
        QColor previous;
        QColor next;
    } steps[] = {
        {"previous off", &Director::togglePreviousOnionSkin, false, kBackground, kNextSkin},
        {"next off", &Director::toggleNextOnionSkin, false, kBackground, kBackground},
        {"previous on", &Director::togglePreviousOnionSkin, true, kPreviousSkin, kBackground},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = reads;
        (d.*step.toggle)(step.on);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads > before; }, 5000));
        ASSERT_TRUE(paint()); // lets an unfinished onion rebuild run to its end
        EXPECT_TRUE(near(atScene({0, -100}), step.previous, 6)) << describe(atScene({0, -100}));
        EXPECT_TRUE(near(atScene({0, 100}), step.next, 6)) << describe(atScene({0, 100}));
        EXPECT_TRUE(near(atScene({0, 0}), kBlack(), 6)); // the frame itself
    }
    d.setOnionSkinEnabled(false);
}

// Stepping over drawings, a clip-change diamond is no drawing: from the first drawing the one
// following skin is the next drawing, not the diamond that repeats the first.
TEST_F(CanvasPaint, InDrawingsModeTheFollowingSkinSkipsAClipChangeDiamond)
{
    showThreeFramesWithOnionSkins();
    // Drawings at 0 (the line at the top) and 10 (at the bottom); the diamond at 5 holds the
    // first drawing's line, as a diamond does.
    Layer& layer = d.layers[0];
    const Frame first = layer.frames.at(0);
    const Frame last = layer.frames.at(2);
    layer.frames.clear();
    layer.frames[0] = first;
    layer.frames[10] = last;
    Frame diamond = first;
    diamond.clipOnlyChange = true;
    layer.frames[5] = diamond;
    d.invalidateFinalFrameCache();
    d.playhead = 0;
    d.setOnionSkinSourceMode(Director::OnionDrawings);
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(atScene({0, 100}), kNextSkin, 6)) << describe(atScene({0, 100}));
    EXPECT_TRUE(near(atScene({0, -100}), kBlack(), 6)); // the frame itself
    d.setOnionSkinEnabled(false);
}

TEST_F(CanvasPaint, ARecordingTakeShowsTheCameraInTheTopLeftCorner)
{
    // An 84 x 42 camera picture, red on its left half and green on its right: in the inset it
    // is 168 pixels wide and 42 x 168 / 84 = 84 high, from widget (12, 12).
    QImage camera(84, 42, QImage::Format_RGB32);
    camera.fill(QColor(255, 0, 0));
    for (int y = 0; y < 42; ++y)
        for (int x = 42; x < 84; ++x)
            camera.setPixelColor(x, y, QColor(0, 255, 0));
    d.motion.cameraFrame = camera;
    const QPointF left(50, 50), right(140, 50), below(50, 120);
    ASSERT_TRUE(paint());
    const QColor without = at(left);

    d.motion.recording = true;
    d.motionSettings.mirror = false;
    ASSERT_TRUE(paint());
    EXPECT_GT(at(left).red(), 200);
    EXPECT_LT(at(left).green(), 60);
    EXPECT_GT(at(right).green(), 200);
    EXPECT_EQ(at(below), without); // the inset ends at 12 + 84 + 4

    // Mirrored as the capture shows it.
    d.motionSettings.mirror = true;
    ASSERT_TRUE(paint());
    EXPECT_GT(at(left).green(), 200);
    EXPECT_GT(at(right).red(), 200);

    // Not while no take records.
    d.motion.recording = false;
    d.motionSettings.mirror = false;
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(left), without);
    d.motion.cameraFrame = QImage();
}

TEST_F(CanvasPaint, TheCameraResetButtonLightsUpUnderThePointer)
{
    // A hover: a move with no button held, as the window system delivers it.
    auto hover = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewer.mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &move);
    };
    d.currentTool = Viewer::kCameraTool;
    ASSERT_TRUE(paint());
    const QRect reset = viewer.resetCameraRect;
    ASSERT_FALSE(reset.isEmpty());
    // Just left of the button's picture, inside its highlight (2 pixels wider on each side).
    const QPointF probe(reset.left() - 1, reset.center().y());
    const QColor idle = at(probe);
    EXPECT_EQ(idle, QColor(60, 60, 60)); // the control strip

    hover(reset.center());
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(probe), QColor(40, 40, 40));

    hover(QPoint(200, 200));
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(probe), idle);

    // Leaving the canvas over the button puts the light out too.
    hover(reset.center());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&viewer, &leave);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(probe), idle);
    d.currentTool = Viewer::kMoveTool;
}

// A drop shadow keeps its place in the scene when the view turns: its offset turns with the
// view, so the shadow 80 units right of a short bar stays 80 scene units right of it, wherever
// the turned view shows that point, and nothing red shows where the unturned offset, or the
// offset turned the other way, would put it.
TEST_F(CanvasPaint, ADropShadowTurnsWithTheView)
{
    Figure bar = lineFigure(1, {0, -75}, {0, 10}, kBlue, 12);
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = 80.0;
    shadow.dropYOffset = 0.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropSpread = 0.0;
    shadow.dropColor = QColor(255, 0, 0);
    shadow.dropGradient = GradientData(QColor(255, 0, 0));
    bar.fxStack = {shadow};
    addFigure(0, bar);
    d.toggleHighQuality(true);
    viewer.showFxPreview(true);
    const auto isRed = [](const QColor& c) {
        return c.red() >= 200 && c.green() <= 60 && c.blue() <= 60;
    };
    // Turned right a step at a time (15 degrees each) by the view command, about the pointer,
    // which rests on the middle of the scene.
    QCursor::setPos(viewer.mapToGlobal(QPoint(640, 400)));
    for (const int steps : {0, 2, 6}) {
        SCOPED_TRACE(steps * 15);
        viewer.resetViewRotation();
        for (int i = 0; i < steps; ++i)
            viewer.rotateViewRight();
        ASSERT_DOUBLE_EQ(viewer.viewRotation, steps * 15.0);
        ASSERT_TRUE(paint());
        const QPointF barAt = viewer.canvasPointToWidget(QPointF(0, -70));
        const QPointF shadowAt = viewer.canvasPointToWidget(QPointF(80, -70));
        EXPECT_TRUE(near(at(barAt), kBlue, 8)) << describe(at(barAt));
        EXPECT_TRUE(isRed(at(shadowAt))) << describe(at(shadowAt));
        if (steps > 0) {
            // The offset left unturned, 208 pixels straight right of the bar on screen, and
            // turned the other way.
            const QPointF unturned = barAt + QPointF(208, 0);
            const QPointF otherWay =
                barAt + QTransform().rotate(-steps * 15.0).map(QPointF(208, 0));
            EXPECT_FALSE(isRed(at(unturned))) << describe(at(unturned));
            EXPECT_FALSE(isRed(at(otherWay))) << describe(at(otherWay));
        }
    }
    viewer.resetViewRotation();
    viewer.showFxPreview(false);
}

// A light flash that lights the whole camera, drawn below all layers, between layers under layer
// 1, or above all layers: on the shown canvas and in the exported frame alike, it lights a bar
// only when it is drawn above that bar's layer. Layer 0 holds a red bar, layer 1 a blue one, and
// the scene between them stays bare.
TEST_F(CanvasPaint, AnEmitterBetweenLayersLightsOnlyTheLayersBelowItsOwn)
{
    addFigure(0, lineFigure(1, {-100, -80}, {0, 160}, kRed, 30));
    addFigure(1, lineFigure(2, {100, -80}, {0, 160}, kBlue, 30));
    d.activeLayer = 1;
    SceneFx flash;
    flash.type = SceneFxLightEffects;
    flash.particleEmitterId = 1;
    flash.lightMode = 0;
    flash.lightFlashEnabled = true;
    flash.lightFlashStrength = 1.0;
    flash.particleRenderLayer = 1;
    const auto changed = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) >
               30;
    };
    const struct
    {
        const char* name;
        int placement;
        bool redLit;
        bool blueLit;
    } cases[] = {
        {"below all layers", 0, false, false},
        {"between layers, under layer 1", 1, true, false},
        {"above all layers", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flash.particleRenderPlacement = c.placement;
        d.sceneKeys.fxAt(0) = {flash};
        viewer.invalidateOnions();
        ASSERT_TRUE(paint());
        EXPECT_EQ(changed(atScene({-100, 0}), kRed), c.redLit) << describe(atScene({-100, 0}));
        EXPECT_EQ(changed(atScene({100, 0}), kBlue), c.blueLit) << describe(atScene({100, 0}));
        EXPECT_TRUE(changed(atScene({0, 0}), kBackground)) << "the bare scene is lit";

        viewer.drawFrameOnImage(0, false, false, true);
        const QImage exported = viewer.sceneImage();
        ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
        // The exported frame is the 400 x 300 scene at its own scale.
        const auto exportedAt = [&](double x, double y) {
            return exported.pixelColor(int((x + 200.0) * exported.width() / 400.0),
                                       int((y + 150.0) * exported.height() / 300.0));
        };
        EXPECT_EQ(changed(exportedAt(-100, 0), kRed), c.redLit)
            << "exported " << describe(exportedAt(-100, 0));
        EXPECT_EQ(changed(exportedAt(100, 0), kBlue), c.blueLit)
            << "exported " << describe(exportedAt(100, 0));
    }
}
