// Handles of the selected Particles or Light emitter: where they sit, what a press, a drag and a
// release do to the emitter and to the undo history, and the guides that select an emitter.
#include "viewer/viewer.h"

#include "canvas_handles_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

SceneFx particlesEmitter(int id)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleEmitterId = id;
    fx.particlePosX = 0.0;
    fx.particlePosY = 0.0;
    fx.particleAreaWidth = 0.0;
    fx.particleAreaHeight = 0.0;
    return fx;
}

SceneFx lightEmitter(int id, int mode)
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.particleEmitterId = id;
    fx.lightMode = mode;
    fx.lightStartX = 0.0;
    fx.lightStartY = 0.0;
    return fx;
}

} // namespace

// The 400 x 300 scene has its centre at widget (200, 150): normalised emitter point (1, 1) is
// scene point (200, 150).
class FxHandles : public CanvasHandlesFixture
{
protected:
    void SetUp() override
    {
        CanvasHandlesFixture::SetUp();
        d.currentTool = Viewer::kMoveTool;
        viewer.fxPreviewShown = true;
        ASSERT_NEAR(viewer.canvasLengthToWidget(1.0), 1.0, 1e-9);
        ASSERT_NEAR(viewer.canvasPointToWidget(QPointF(10, 20)).x(), 210.0, 1e-9);
        ASSERT_NEAR(viewer.canvasPointToWidget(QPointF(10, 20)).y(), 170.0, 1e-9);
    }
    void setStack(std::vector<SceneFx> stack, int frame = 0)
    {
        d.sceneKeys.fxKeys[frame] = std::move(stack);
        d.invalidateFinalFrameCache();
    }
    const SceneFx& stored(int index = 0, int frame = 0) { return d.sceneKeys.fxKeys[frame][index]; }

    void send(QEvent::Type type, QPointF scene, Qt::MouseButtons held)
    {
        QMouseEvent event = mouseAt(type, scene, held);
        QApplication::sendEvent(&viewer, &event);
    }
    void press(QPointF scene) { send(QEvent::MouseButtonPress, scene, Qt::LeftButton); }
    void move(QPointF scene) { send(QEvent::MouseMove, scene, Qt::LeftButton); }
    void hover(QPointF scene) { send(QEvent::MouseMove, scene, Qt::NoButton); }
    void release(QPointF scene) { send(QEvent::MouseButtonRelease, scene, Qt::NoButton); }
    void drag(QPointF from, QPointF to)
    {
        press(from);
        for (int i = 1; i <= 4; ++i)
            move(from + (to - from) * (i / 4.0));
        release(to);
    }
};

TEST_F(FxHandles, NoHandlesWithoutTheEffectPreviewOrPreviewFrame)
{
    setStack({particlesEmitter(3)});
    d.setSelectedEmitter(3);
    EXPECT_EQ(viewer.collectFxHandles().size(), 2u);
    viewer.fxPreviewShown = false;
    viewer.previewFrameShown = false;
    EXPECT_TRUE(viewer.collectFxHandles().empty());
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200, 150)), -1);
    viewer.previewFrameShown = true;
    EXPECT_EQ(viewer.collectFxHandles().size(), 2u);
    // Nor while effects are hidden from the canvas.
    d.viewerFxVisible = false;
    EXPECT_TRUE(viewer.collectFxHandles().empty());
    d.viewerFxVisible = true;
}

TEST_F(FxHandles, ParticlesHandlesInKindOrderWithTheCornerKeptOffThePosition)
{
    SceneFx fx = particlesEmitter(3);
    fx.particlePosX = 0.5;  // scene x 100
    fx.particlePosY = -0.5; // scene y -75
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.8; // scene y 120
    setStack({fx});
    d.setSelectedEmitter(3);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        viewer.zoom = zoom;
        const double s = 16.0 / zoom;
        const std::vector<Viewer::FxHandle> h = viewer.collectFxHandles();
        ASSERT_EQ(h.size(), 3u);
        EXPECT_EQ(h[0].kind, Viewer::ParticlePosition);
        EXPECT_EQ(h[0].position, QPointF(100, -75));
        EXPECT_EQ(h[1].kind, Viewer::ParticleArea);
        EXPECT_NEAR(h[1].position.x(), 100 + 0.7071 * s, 1e-9);
        EXPECT_NEAR(h[1].position.y(), -75 + 0.7071 * s, 1e-9);
        // 16 widget pixels from the position handle whatever the zoom.
        const QPointF gap =
            viewer.canvasPointToWidget(h[1].position) - viewer.canvasPointToWidget(h[0].position);
        EXPECT_NEAR(std::hypot(gap.x(), gap.y()), 16.0 * 0.7071 * std::sqrt(2.0), 1e-6);
        EXPECT_EQ(h[2].kind, Viewer::ParticleGround);
        EXPECT_NEAR(h[2].position.x(), 100 + 1.5 * s, 1e-9);
        EXPECT_NEAR(h[2].position.y(), 120.0, 1e-9);
        for (const Viewer::FxHandle& handle : h)
            EXPECT_EQ(handle.anchor, QPointF(100, -75));
    }
}

TEST_F(FxHandles, LightModesOutOfRangeAndTheRadiusHandle)
{
    struct Case
    {
        int mode;
        bool arcCircle;
        std::vector<int> kinds;
    };
    const std::vector<Case> cases = {
        {-2, false, {Viewer::LightStart, Viewer::LightEnd}},
        {0, false, {Viewer::LightStart, Viewer::LightEnd}},
        {1, false, {Viewer::LightStart, Viewer::LightEnd}},
        {1, true, {Viewer::LightStart, Viewer::LightArcRing}},
        {2, false, {Viewer::LightStart, Viewer::LightPulseRing}},
        {3, false, {Viewer::LightStart, Viewer::LightOrbRing}},
        {5, false, {Viewer::LightStart, Viewer::LightOrbRing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SceneFx fx = lightEmitter(4, c.mode);
        fx.lightArcCircle = c.arcCircle;
        setStack({fx});
        d.setSelectedEmitter(4);
        const std::vector<Viewer::FxHandle> h = viewer.collectFxHandles();
        ASSERT_EQ(h.size(), c.kinds.size());
        for (std::size_t i = 0; i < h.size(); ++i)
            EXPECT_EQ(h[i].kind, c.kinds[i]);
    }
    // An orb of radius 0.2 keeps its handle 16 widget pixels out, up and to the right.
    SceneFx orb = lightEmitter(4, 3);
    orb.lightOrbRadius = 0.2;
    setStack({orb});
    const Viewer::FxHandle ring = viewer.collectFxHandles().back();
    EXPECT_NEAR(ring.position.x(), 16.0 * std::cos(-M_PI / 4), 1e-9);
    EXPECT_NEAR(ring.position.y(), 16.0 * std::sin(-M_PI / 4), 1e-9);
    // A pulse ring of radius 0.5 of the half shorter side: 0.5 x 150 = 75.
    SceneFx pulse = lightEmitter(4, 2);
    pulse.lightPulseRadius = 0.5;
    setStack({pulse});
    const Viewer::FxHandle p = viewer.collectFxHandles().back();
    EXPECT_NEAR(std::hypot(p.position.x(), p.position.y()), 75.0, 1e-9);
}

TEST_F(FxHandles, TheLaterOfTwoEquallyNearHandlesWinsWithinElevenPixels)
{
    const std::vector<Viewer::FxHandle> handles = {
        {1, Viewer::LightStart, QPointF(-11, 0), QPointF()},
        {1, Viewer::LightEnd, QPointF(11, 0), QPointF()},
    };
    EXPECT_EQ(viewer.fxHandleHitTest(handles, QPointF(200, 150)), 1);
    const std::vector<Viewer::FxHandle> far = {
        {1, Viewer::LightStart, QPointF(-11.01, 0), QPointF()},
        {1, Viewer::LightEnd, QPointF(11.01, 0), QPointF()},
    };
    EXPECT_EQ(viewer.fxHandleHitTest(far, QPointF(200, 150)), -1);
}

TEST_F(FxHandles, KeyedLocationsAreLinearBetweenKeys)
{
    SceneFx fx = particlesEmitter(3);
    fx.emitterMotion = {{10, 0.0, 0.0, 0.0, 0.0}, {20, 1.0, 0.0, 0.0, 0.0}};
    setStack({fx});
    d.setSelectedEmitter(3);
    struct Case
    {
        int frame;
        double x;
    };
    for (const Case c : {Case{15, 100.0}, Case{5, 0.0}, Case{10, 0.0}, Case{25, 200.0}}) {
        SCOPED_TRACE(c.frame);
        d.playhead = c.frame;
        EXPECT_NEAR(viewer.collectFxHandles().front().position.x(), c.x, 1e-9);
    }
    // Two keys on one frame: the first one counts there.
    fx.emitterMotion = {{10, 0.5, 0.0, 0.0, 0.0}, {10, 1.0, 0.0, 0.0, 0.0}};
    setStack({fx});
    d.playhead = 10;
    EXPECT_NEAR(viewer.collectFxHandles().front().position.x(), 100.0, 1e-9);
}

TEST_F(FxHandles, NothingWhenNoEntryIsEnabledAndActiveOrNoKeyOwnsTheEmitter)
{
    SceneFx fx = particlesEmitter(3);
    fx.particleStartFrame = 5;
    fx.particleEndFrame = 8;
    setStack({fx});
    d.setSelectedEmitter(3);
    d.playhead = 20;
    EXPECT_TRUE(viewer.collectFxHandles().empty());
    d.playhead = 6;
    EXPECT_EQ(viewer.collectFxHandles().size(), 2u);
}

// Before the only key that holds the emitter, its label takes no drag: the emitter stays
// selected, nothing moves, no key is made and no step recorded, as where its handles are not
// offered.
TEST_F(FxHandles, TheLabelBeforeTheEmittersOnlyKeyDragsNothing)
{
    SceneFx fx = particlesEmitter(3);
    fx.particleStartFrame = 0;
    setStack({fx}, 20);
    d.setPlayheadAt(2, true, false);
    d.setSelectedEmitter(3);
    ASSERT_TRUE(viewer.collectFxHandles().empty());
    const std::size_t before = undoCount();
    // The label's box starts 12 px right of and 22 px above the emitter at scene (0, 0).
    drag({15, -13}, {120, -13});
    EXPECT_FALSE(viewer.fxHandleDrag.active);
    EXPECT_EQ(d.selectedEmitterId, 3);
    ASSERT_EQ(d.sceneKeys.fxKeys.size(), 1u);
    EXPECT_EQ(stored(0, 20), fx);
    EXPECT_EQ(undoCount(), before);

    // From the key on, the same press on the label moves the emitter (the scene's one drawing
    // key is at 0: no frame of it is selected out there).
    d.setPlayheadAt(20, true, false);
    d.selectedFrames.clear();
    drag({15, -13}, {120, -13});
    EXPECT_DOUBLE_EQ(stored(0, 20).particlePosX, 105.0 / 200.0);
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(FxHandles, APositionDragOfThreeSceneWidthsStoresTwoAsOneUndoStep)
{
    setStack({particlesEmitter(3)});
    d.setSelectedEmitter(3);
    const std::size_t before = undoCount();
    // A click changes nothing and records nothing.
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(stored(), particlesEmitter(3));

    drag({0, 0}, {1200, 0});
    EXPECT_DOUBLE_EQ(stored().particlePosX, 2.0);
    EXPECT_DOUBLE_EQ(stored().particlePosY, 0.0);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(viewer.fxHandleDrag.active);
    // Undo brings back the emitter as it was before the drag.
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(stored().particlePosX, 0.0);
}

TEST_F(FxHandles, AreaGroundAndRadiusDragsAreClamped)
{
    SceneFx fx = particlesEmitter(3);
    fx.particleAreaWidth = 0.5; // corner at scene (100, 75)
    fx.particleAreaHeight = 0.5;
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.5;
    setStack({fx});
    d.setSelectedEmitter(3);
    drag({100, 75}, {0, 0});
    EXPECT_NEAR(stored().particleAreaWidth, 0.0, 1e-12);
    EXPECT_NEAR(stored().particleAreaHeight, 0.0, 1e-12);
    // The corner now sits 16 x 0.7071 out; two scene widths away gives 2 x 800 / 400 -> 3.
    const QPointF corner = viewer.collectFxHandles()[1].position;
    drag(corner, {800, 0});
    EXPECT_DOUBLE_EQ(stored().particleAreaWidth, 3.0);
    EXPECT_NEAR(stored().particleAreaHeight, 0.0, 1e-12);

    const QPointF ground = viewer.collectFxHandles()[2].position;
    drag(ground, {ground.x(), -5000});
    EXPECT_DOUBLE_EQ(stored().particleGroundY, -1.5);
    const QPointF ground2 = viewer.collectFxHandles()[2].position;
    drag(ground2, {ground2.x(), 5000});
    EXPECT_DOUBLE_EQ(stored().particleGroundY, 1.5);

    SceneFx orb = lightEmitter(4, 3);
    orb.lightOrbRadius = 40.0;
    setStack({orb});
    d.setSelectedEmitter(4);
    QPointF ring = viewer.collectFxHandles()[1].position;
    drag(ring, {0.3, 0});
    EXPECT_DOUBLE_EQ(stored().lightOrbRadius, 1.0);
    ring = viewer.collectFxHandles()[1].position;
    drag(ring, {0, -1000});
    EXPECT_DOUBLE_EQ(stored().lightOrbRadius, 600.0);
}

TEST_F(FxHandles, DraggingAKeyedPositionSetsTheKeyAtTheEditFrame)
{
    SceneFx fx = particlesEmitter(3);
    fx.emitterMotion = {{0, 0.0, 0.0, 0.0, 0.0}, {20, 0.0, 0.0, 0.0, 0.0}};
    setStack({fx});
    d.setSelectedEmitter(3);
    d.playhead = 10;
    drag({0, 0}, {100, 0});
    ASSERT_EQ(stored().emitterMotion.size(), 3u);
    EXPECT_EQ(stored().emitterMotion[1].frame, 10);
    EXPECT_DOUBLE_EQ(stored().emitterMotion[1].startX, 0.5);
    drag({100, 0}, {-100, 0});
    ASSERT_EQ(stored().emitterMotion.size(), 3u);
    EXPECT_DOUBLE_EQ(stored().emitterMotion[1].startX, -0.5);
}

TEST_F(FxHandles, APoseToolPressOnAFigureKeepsItUnderAPositionHandle)
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(0, 0);
    d.layers[0].frames[0].figures.push_back(figure);
    SceneFx fx = particlesEmitter(3);
    fx.particleAreaWidth = 0.5;
    fx.particleAreaHeight = 0.5;
    setStack({fx});
    d.setSelectedEmitter(3);
    QMouseEvent onPosition(QEvent::MouseButtonPress, QPointF(200, 150), QPointF(200, 150),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(viewer.fxHandleMousePress(&onPosition));
    EXPECT_FALSE(viewer.fxHandleDrag.active);
    // With a drawing tool the figure does not count.
    d.currentTool = Viewer::kDrawTool;
    EXPECT_TRUE(viewer.fxHandleMousePress(&onPosition));
    EXPECT_TRUE(viewer.fxHandleDrag.active);
    EXPECT_EQ(viewer.fxHandleDrag.kind, Viewer::ParticlePosition);
}

TEST_F(FxHandles, EmptyCanvasDeselectsForTheMoveToolButNotForTheDrawTool)
{
    setStack({particlesEmitter(3)});
    d.setSelectedEmitter(3);
    QMouseEvent far(QEvent::MouseButtonPress, QPointF(390, 20), QPointF(390, 20), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    d.currentTool = Viewer::kDrawTool;
    EXPECT_FALSE(viewer.fxHandleMousePress(&far));
    EXPECT_EQ(d.selectedEmitterId, 3);
    d.currentTool = Viewer::kMoveTool;
    EXPECT_FALSE(viewer.fxHandleMousePress(&far));
    EXPECT_EQ(d.selectedEmitterId, -1);
}

TEST_F(FxHandles, GuidesSelectAnEmitterFromItsSpawnAreaAndRing)
{
    SceneFx particles = particlesEmitter(3);
    particles.particleAreaWidth = 0.25; // an extent of 100 x 75: scene -50..50 x -37.5..37.5
    particles.particleAreaHeight = 0.25;
    setStack({particles});
    // Inside, far from every handle; 5 pixels outside still; 10 outside not.
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200 + 45, 150 + 30)), 3);
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200 + 55, 150)), 3);
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200 + 60, 150)), -1);

    // A ring light over the same place, later in the stack, wins inside its disc.
    SceneFx pulse = lightEmitter(4, 2);
    pulse.lightPulseRadius = 0.5; // 75 scene units
    setStack({particles, pulse});
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200 + 45, 150 + 30)), 4);
    setStack({pulse, particles});
    EXPECT_EQ(viewer.fxGuideHitTest(QPointF(200 + 45, 150 + 30)), 3);

    // A press on a guide selects without dragging.
    setStack({particles});
    d.setSelectedEmitter(-1);
    press({45, 30});
    EXPECT_EQ(d.selectedEmitterId, 3);
    EXPECT_FALSE(viewer.fxHandleDrag.active);
    release({45, 30});
}

// The press that a guide takes selects the emitter and nothing else: its release, wherever the
// pointer is by then, leaves the selected figure where it was and records nothing.
TEST_F(FxHandles, TheReleaseAfterAGuidePressMovesNoFigure)
{
    SceneFx particles = particlesEmitter(3);
    particles.particleAreaWidth = 0.25;
    particles.particleAreaHeight = 0.25;
    setStack({particles});
    d.setSelectedEmitter(-1);
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(-120, -80);
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(40, 0);
    bone.setLengthAndAngle();
    figure.segments.push_back(bone);
    d.layers[0].frames[0].figures = {figure};
    d.selectedFigures = {1};
    const std::size_t before = undoCount();
    press({45, 30});
    ASSERT_EQ(d.selectedEmitterId, 3);
    release({90, 70});
    EXPECT_EQ(undoCount(), before);
    ASSERT_NE(d.layers[0].frames[0].findFigure(1), nullptr);
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->location, QPointF(-120, -80));
}

TEST_F(FxHandles, HoverCursorsComeAndGoAndEscapeDeselects)
{
    setStack({particlesEmitter(3)});
    d.setSelectedEmitter(3);
    viewer.setCursor(Qt::IBeamCursor);
    hover({0, 0});
    EXPECT_EQ(viewer.hoveredFxHandle.kind, Viewer::ParticlePosition);
    EXPECT_EQ(viewer.cursor().shape(), Qt::OpenHandCursor);
    hover({150, 120});
    EXPECT_EQ(viewer.hoveredFxHandle.emitterId, -1);
    EXPECT_EQ(viewer.cursor().shape(), Qt::IBeamCursor);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &escape);
    EXPECT_EQ(d.selectedEmitterId, -1);
}

// Over an unselected emitter's spawn area the pointer shows the pointing hand (a click there
// selects it), and away from it the canvas's own cursor again.
TEST_F(FxHandles, HoveringAnEmittersGuideShowsThePointingHand)
{
    SceneFx fx = particlesEmitter(3);
    fx.particleAreaWidth = 0.25;
    fx.particleAreaHeight = 0.25;
    setStack({fx});
    d.setSelectedEmitter(-1);
    viewer.setCursor(Qt::IBeamCursor);
    ASSERT_GE(viewer.fxGuideHitTest(viewer.canvasPointToWidget({45, 30})), 0);
    hover({45, 30});
    EXPECT_EQ(viewer.cursor().shape(), Qt::PointingHandCursor);
    hover({150, 120});
    EXPECT_EQ(viewer.cursor().shape(), Qt::IBeamCursor);
}

// The pointer may leave the canvas in the middle of a drag (the canvas keeps the mouse): the drag
// keeps its grabbing cursor and its handle lit. Leaving while only hovering drops both.
TEST_F(FxHandles, LeavingTheCanvasDuringADragKeepsItsCursorAndHover)
{
    setStack({particlesEmitter(3)});
    d.setSelectedEmitter(3);
    viewer.setCursor(Qt::IBeamCursor);
    hover({0, 0});
    ASSERT_EQ(viewer.cursor().shape(), Qt::OpenHandCursor);
    press({0, 0});
    move({40, 0});
    ASSERT_TRUE(viewer.fxHandleDrag.active);
    const Qt::CursorShape dragging = viewer.cursor().shape();
    ASSERT_NE(dragging, Qt::IBeamCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&viewer, &leave);
    EXPECT_EQ(viewer.cursor().shape(), dragging);
    EXPECT_EQ(viewer.hoveredFxHandle.emitterId, 3);
    EXPECT_EQ(viewer.hoveredFxHandle.kind, Viewer::ParticlePosition);
    move({80, 0});
    release({80, 0});
    EXPECT_DOUBLE_EQ(stored().particlePosX, 80.0 / 200.0);

    hover({80, 0});
    ASSERT_EQ(viewer.cursor().shape(), Qt::OpenHandCursor);
    QApplication::sendEvent(&viewer, &leave);
    EXPECT_EQ(viewer.cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(viewer.hoveredFxHandle.emitterId, -1);
}

TEST_F(FxHandles, SelectingTheSameEmitterAgainAnnouncesNothing)
{
    int announced = 0;
    QObject::connect(&d, &Director::selectedEmitterChanged, &viewer, [&] { ++announced; });
    d.setSelectedEmitter(5);
    d.setSelectedEmitter(5);
    d.setSelectedEmitter(-1);
    EXPECT_EQ(announced, 2);
}

TEST_F(FxHandles, TheOwningKeyIsTheLatestAtOrBeforeTheFrame)
{
    setStack({particlesEmitter(3)}, 0);
    setStack({lightEmitter(4, 0)}, 10);
    setStack({particlesEmitter(3), lightEmitter(4, 0)}, 15);
    EXPECT_EQ(d.findFxKeyframeOwningParticle(3, 12), 0);
    EXPECT_EQ(d.findFxKeyframeOwningParticle(3, 15), 15);
    EXPECT_EQ(d.findFxKeyframeOwningParticle(4, 9), -1);
    EXPECT_TRUE(d.emittersOwnedByFxKeyframe(12).empty());
    EXPECT_EQ(d.emittersOwnedByFxKeyframe(15), (std::vector<int>{3, 4}));
}

// The selected emitter's handles as the canvas paints them: at scene (0, 0), widget (200, 150),
// the position handle is a dark disc ringed in the accent colour, and the label "Particles" sits
// in its cyan box 12 pixels right of and 22 above that point, 18 high.
TEST_F(FxHandles, TheSelectedEmittersHandlesAndLabelAreDrawnWhereTheyArePressed)
{
    setStack({particlesEmitter(3)});
    auto paintHandles = [&] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawFxHandles(painter);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage none = paintHandles();
    EXPECT_EQ(none.pixelColor(200, 150).alpha(), 0) << "nothing selected, nothing drawn";

    d.setSelectedEmitter(3);
    const QImage image = paintHandles();
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
               std::abs(a.blue() - b.blue()) <= 6 && std::abs(a.alpha() - b.alpha()) <= 6;
    };
    const QColor centre = image.pixelColor(200, 150);
    EXPECT_TRUE(near(centre, QColor(20, 30, 40, 200)))
        << centre.red() << "," << centre.green() << "," << centre.blue() << "," << centre.alpha();
    const QColor label = image.pixelColor(215, 137);
    EXPECT_TRUE(near(label, QColor(0, 200, 240, 230)))
        << label.red() << "," << label.green() << "," << label.blue() << "," << label.alpha();
    EXPECT_EQ(image.pixelColor(215, 125).alpha(), 0) << "above the label's box";
    // A press where the position handle is drawn takes that handle.
    const std::vector<Viewer::FxHandle> handles = viewer.collectFxHandles();
    ASSERT_FALSE(handles.empty());
    EXPECT_EQ(viewer.fxHandleHitTest(handles, QPointF(200, 150)), 0);
}
