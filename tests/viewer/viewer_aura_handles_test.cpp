// The Energy effect's origin and target handles, and the two one-shot segment pick modes.
#include "viewer/viewer.h"

#include "canvas_handles_fixture.h"
#include "director/fx/fx_stack_edits.h"
#include "drawing/aura_centerline.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>

namespace {

Segment auraBone(int id, int parent, QPointF step)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = step;
    s.length = std::hypot(step.x(), step.y());
    s.angle = std::atan2(step.y(), step.x());
    return s;
}

FigureFx energy(int mode, int segmentId)
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.auraMode = mode;
    fx.auraSegmentId = segmentId;
    fx.auraOrigin = 1.0;
    fx.auraAngle = 0.0;
    fx.auraLength = 90.0;
    return fx;
}

} // namespace

// Figure 1 at the origin: bone 1 runs to (100, 0), bone 2 from there to (100, 100).
class AuraHandles : public CanvasHandlesFixture
{
protected:
    void SetUp() override
    {
        CanvasHandlesFixture::SetUp();
        d.currentTool = Viewer::kDrawTool;
        Utilities::instance().setUsedFigureId(1);
        Figure f;
        f.id = 1;
        f.location = QPointF(0, 0);
        f.segments = {auraBone(1, -1, {100, 0}), auraBone(2, 1, {0, 100})};
        d.layers[0].frames[0].figures.push_back(f);
        d.selectedFigures = {1};
    }

    Figure& figure() { return d.layers[0].frames[0].figures[0]; }
    // The figure's effect as shown: a canvas edit moves it out of the key frame into its clip.
    FigureFx shownEffect() const { return figureFxStackAtPlayhead(d, 1).at(0); }
    bool press(QPointF scene)
    {
        QMouseEvent e = mouseAt(QEvent::MouseButtonPress, scene, Qt::LeftButton);
        return viewer.auraHandleMousePress(&e);
    }
    bool move(QPointF scene)
    {
        QMouseEvent e = mouseAt(QEvent::MouseMove, scene, Qt::LeftButton);
        return viewer.auraHandleMouseMove(&e);
    }
    bool release(QPointF scene)
    {
        QMouseEvent e = mouseAt(QEvent::MouseButtonRelease, scene, Qt::NoButton);
        return viewer.auraHandleMouseRelease(&e);
    }
};

TEST_F(AuraHandles, TheBonesGiveStraightCentreLines)
{
    const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure(), false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].segmentId, 1);
    EXPECT_NEAR(lines[0].length, 100.0, 1e-9);
    EXPECT_EQ(lines[0].points.size(), 21u); // ceil(100 / 5) + 1 points
    EXPECT_NEAR(lines[0].points.back().x(), 100.0, 1e-9);
    EXPECT_NEAR(lines[1].points.back().y(), 100.0, 1e-9);
    // Static bones count only when asked for.
    figure().segments[1].isStatic = true;
    EXPECT_EQ(figureAuraCenterlines(figure(), false).size(), 1u);
    EXPECT_EQ(figureAuraCenterlines(figure(), true).size(), 2u);
}

TEST_F(AuraHandles, OnlyTheSelectedShootingEffectOnALongEnoughBoneHasHandles)
{
    figure().fxStack = {energy(2, 1)};
    Figure shown;
    std::vector<FigureFx> stack;
    ASSERT_TRUE(viewer.auraTargetFigure(shown, stack));
    EXPECT_TRUE(viewer.collectAuraHandles(shown, stack).empty()); // not selected yet
    d.setSelectedFigureFx(0);
    std::vector<Viewer::AuraHandle> h = viewer.collectAuraHandles(shown, stack);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].kind, 0);
    EXPECT_NEAR(h[0].position.x(), 100.0, 1e-9); // origin 1: the tip
    EXPECT_EQ(h[1].kind, 1);
    EXPECT_NEAR(h[1].position.x(), 190.0, 1e-9); // 90 further along the bone
    // Origins outside 0..1 sit at the ends.
    stack[0].auraOrigin = -0.5;
    h = viewer.collectAuraHandles(shown, stack);
    EXPECT_NEAR(h[0].position.x(), 0.0, 1e-9);
    for (const FigureFx& fx : {energy(0, 1), energy(2, -1)}) {
        stack = {fx};
        EXPECT_TRUE(viewer.collectAuraHandles(shown, stack).empty());
    }
}

TEST_F(AuraHandles, ATargetDragIsClampedAndRecordedOnce)
{
    figure().fxStack = {energy(2, 1)};
    d.setSelectedFigureFx(0);
    const std::size_t before = undoCount();
    // A press and release without movement commits nothing.
    EXPECT_TRUE(press({190, 0}));
    EXPECT_TRUE(release({190, 0}));
    EXPECT_EQ(undoCount(), before);

    EXPECT_TRUE(press({190, 0}));
    EXPECT_TRUE(move({1000, -1000}));
    EXPECT_TRUE(move({5000, -6000}));
    EXPECT_TRUE(release({5000, -6000}));
    const FigureFx fx = shownEffect();
    EXPECT_TRUE(fx.auraTargetSet);
    EXPECT_EQ(fx.auraTarget, QPointF(4000, -4000));
    // One step of two records: the key frame's stack emptied, and the clip it moved into.
    EXPECT_EQ(undoCount(), before + 2);
    Undo::instance().undoIt();
    EXPECT_FALSE(figure().fxStack.at(0).auraTargetSet);
    EXPECT_TRUE(d.layers[0].fxClips.empty());
}

// Through the canvas's own routing, where the effect hover sees every move first.
TEST_F(AuraHandles, ATargetDragKeepsTheGrabbingHandUntilItsRelease)
{
    figure().fxStack = {energy(2, 1)};
    d.setSelectedFigureFx(0);
    viewer.setCursor(Qt::IBeamCursor);
    auto send = [&](QEvent::Type type, QPointF scene, Qt::MouseButtons held) {
        QMouseEvent e = mouseAt(type, scene, held);
        QApplication::sendEvent(&viewer, &e);
    };
    send(QEvent::MouseButtonPress, {190, 0}, Qt::LeftButton);
    EXPECT_EQ(viewer.cursor().shape(), Qt::ClosedHandCursor);
    for (const QPointF at : {QPointF(190, 40), QPointF(220, 80)}) {
        send(QEvent::MouseMove, at, Qt::LeftButton);
        EXPECT_EQ(viewer.cursor().shape(), Qt::ClosedHandCursor);
    }
    send(QEvent::MouseButtonRelease, {220, 80}, Qt::NoButton);
    EXPECT_EQ(shownEffect().auraTarget, QPointF(220, 80));
    EXPECT_EQ(viewer.cursor().shape(), Qt::IBeamCursor);
}

TEST_F(AuraHandles, AnOriginDragTakesTheNearestPointOfTheBone)
{
    figure().fxStack = {energy(2, 1)};
    d.setSelectedFigureFx(0);
    EXPECT_TRUE(press({100, 0}));
    EXPECT_TRUE(move({30, 40}));
    EXPECT_TRUE(release({30, 40}));
    EXPECT_NEAR(shownEffect().auraOrigin, 0.3, 1e-9);
}

TEST_F(AuraHandles, TheClipWindowPickSkipsItsSegmentAndEndsOnAnyPress)
{
    QSignalSpy finished(&viewer.pickSignals(), &CanvasPickSignals::clipWindowPickFinished);
    QSignalSpy picked(&viewer.pickSignals(), &CanvasPickSignals::clipWindowPicked);
    viewer.setCursor(Qt::IBeamCursor);
    viewer.startClipWindowPick(-1);
    EXPECT_EQ(viewer.cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(press({90, 5}));
    ASSERT_EQ(finished.count(), 1);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.front().front().toInt(), 1);
    EXPECT_EQ(viewer.cursor().shape(), Qt::ArrowCursor);

    viewer.startClipWindowPick(1);
    EXPECT_TRUE(press({90, 5}));
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.back().front().toInt(), 2);

    // 20 pixels from every line: the pick ends without a result.
    viewer.startClipWindowPick(-1);
    EXPECT_TRUE(press({50, 20}));
    EXPECT_EQ(finished.count(), 3);
    EXPECT_EQ(picked.count(), 2);
    EXPECT_FALSE(viewer.clipWindowPickActive);
}

TEST_F(AuraHandles, EachPickModeEndsOnceWhetherPressedCancelledOrReplaced)
{
    QSignalSpy clipFinished(&viewer.pickSignals(), &CanvasPickSignals::clipWindowPickFinished);
    QSignalSpy auraFinished(&viewer.pickSignals(), &CanvasPickSignals::auraSegmentPickFinished);
    viewer.startClipWindowPick(-1);
    viewer.startAuraSegmentPick(0); // ends the clip window pick first
    EXPECT_EQ(clipFinished.count(), 1);
    EXPECT_EQ(auraFinished.count(), 0);
    viewer.startClipWindowPick(-1);
    EXPECT_EQ(auraFinished.count(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &escape);
    EXPECT_EQ(clipFinished.count(), 2);
    viewer.cancelClipWindowPick();
    viewer.cancelAuraSegmentPick();
    EXPECT_EQ(clipFinished.count(), 2);
    EXPECT_EQ(auraFinished.count(), 1);
    // While a mode is on every move shows the cross and is taken.
    viewer.startAuraSegmentPick(0);
    EXPECT_TRUE(move({0, 0}));
    EXPECT_EQ(viewer.cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(press({300, 300}));
    EXPECT_EQ(auraFinished.count(), 2);
}

// A pick ends with the arrow, even where the pointer crossed an emitter's guide during the pick
// (the move tool leaves the cursor to the canvas).
TEST_F(AuraHandles, APickEndsWithTheArrowPastAnEmittersGuide)
{
    figure().fxStack = {energy(2, 1)};
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleEmitterId = 7;
    emitter.particlePosX = 90.0 / 200.0; // scene (90, 5): normalised by the half scene size
    emitter.particlePosY = 5.0 / 150.0;
    emitter.enabled = true;
    d.sceneKeys.fxKeys[0] = {emitter};
    d.invalidateFinalFrameCache();
    d.viewerFxVisible = true;
    viewer.fxPreviewShown = true;
    ASSERT_EQ(viewer.fxGuideHitTest(viewer.canvasPointToWidget({90, 5})), 7);
    auto send = [&](QEvent::Type type, QPointF scene, Qt::MouseButtons held) {
        QMouseEvent e = mouseAt(type, scene, held);
        QApplication::sendEvent(&viewer, &e);
    };
    d.currentTool = Viewer::kMoveTool;
    viewer.startAuraSegmentPick(0);
    send(QEvent::MouseMove, {90, 5}, Qt::NoButton);
    EXPECT_EQ(viewer.cursor().shape(), Qt::CrossCursor);
    send(QEvent::MouseButtonPress, {90, 5}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {90, 5}, Qt::NoButton);
    EXPECT_FALSE(viewer.auraSegmentPickActive);
    EXPECT_EQ(shownEffect().auraSegmentId, 1);
    send(QEvent::MouseMove, {-150, 120}, Qt::NoButton);
    EXPECT_NE(viewer.cursor().shape(), Qt::CrossCursor);
}

TEST_F(AuraHandles, TheEnergyPickSetsTheBoneAndForAShotItsOrigin)
{
    struct Case
    {
        int mode;
        double origin; // after the pick
    };
    for (const Case c : {Case{1, 0.25}, Case{2, 0.5}}) {
        SCOPED_TRACE(c.mode);
        FigureFx fx = energy(c.mode, 1);
        fx.auraOrigin = 0.25;
        figure().fxStack = {fx};
        d.layers[0].fxClips.clear();
        d.invalidateFinalFrameCache();
        const std::size_t before = undoCount();
        viewer.startAuraSegmentPick(0);
        EXPECT_TRUE(press({105, 50})); // 5 from bone 2, halfway along it
        EXPECT_EQ(shownEffect().auraSegmentId, 2);
        EXPECT_NEAR(shownEffect().auraOrigin, c.origin, 1e-9);
        // The key frame's stack moved into its clip: one step of two records.
        EXPECT_EQ(undoCount(), before + 2);
    }
}

// A press that a pick takes is the pick's alone: its release, wherever the pointer is by then,
// moves no figure and records nothing more, with a tool that drags figures.
TEST_F(AuraHandles, TheReleaseAfterAPickMovesNothing)
{
    d.setActiveTool(0);
    ASSERT_EQ(d.currentTool, Viewer::kMoveTool);
    d.selectedFigures = {1};
    figure().fxStack = {energy(2, 1)};
    d.invalidateFinalFrameCache();
    viewer.startAuraSegmentPick(0);
    const std::size_t before = undoCount();
    QMouseEvent down = mouseAt(QEvent::MouseButtonPress, {105, 50}, Qt::LeftButton);
    QApplication::sendEvent(&viewer, &down);
    ASSERT_FALSE(viewer.auraSegmentPickActive);
    EXPECT_EQ(shownEffect().auraSegmentId, 2);
    const std::size_t afterPick = undoCount();
    EXPECT_GT(afterPick, before);
    QMouseEvent up = mouseAt(QEvent::MouseButtonRelease, {145, 80}, Qt::NoButton);
    QApplication::sendEvent(&viewer, &up);
    EXPECT_EQ(undoCount(), afterPick);
    EXPECT_EQ(figure().location, QPointF(0, 0));
    EXPECT_EQ(figure().segments[1].location, QPointF(0, 100));
}

// An effect whose clip does not cover the playhead is not drawn there: it shows no handles, a
// press where they were goes on to the tools, and a pick without a usable effect named changes
// nothing.
TEST_F(AuraHandles, AnEffectOutsideItsClipRangeOffersNoHandlesAndTakesNoPick)
{
    figure().fxStack = {energy(2, 1)};
    d.setSelectedFigureFx(0);
    // A target drag moves the effect into its clip, which covers every frame.
    ASSERT_TRUE(press({190, 0}));
    ASSERT_TRUE(move({190, 50}));
    ASSERT_TRUE(release({190, 50}));
    ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
    Figure shown;
    std::vector<FigureFx> stack;
    ASSERT_TRUE(viewer.auraTargetFigure(shown, stack));
    EXPECT_EQ(viewer.collectAuraHandles(shown, stack).size(), 2u);

    // From frame 10 on only: the playhead at 0 lies before it.
    d.layers[0].fxClips[0].in = 10;
    d.invalidateFinalFrameCache();
    ASSERT_EQ(d.playhead, 0);
    ASSERT_TRUE(viewer.auraTargetFigure(shown, stack));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_TRUE(viewer.collectAuraHandles(shown, stack).empty());
    EXPECT_FALSE(press({190, 50})) << "the target handle is not there";
    EXPECT_FALSE(press({100, 0})) << "nor the origin handle";

    const std::size_t before = undoCount();
    viewer.startAuraSegmentPick(-1); // no effect named: the last live Energy effect is used
    EXPECT_TRUE(press({105, 50}));   // near bone 2
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(d.layers[0].fxClips.size(), 1u);
}
