// The pen tool: anchors from clicks and drags, auto-curve handles, what the canvas draws, and the
// stroke a finished path becomes.
#include "tools/pen_tool.h"

#include "geometry/drawing_stroke_samples.h"
#include "tool_test_fixture.h"

#include <numbers>

namespace {

using toolstest::gap;

// Passed to setActiveTool in SetUp, after which d->penTool() has to return a tool.
constexpr int kPenToolId = 17;

// Tests here start with auto-curve off and a thickness of 20, so a test that needs auto-curve
// turns it on before its first click. Positions are chosen around the resulting grab distance of
// 8: points meant to hit an anchor lie a few units from it, separate anchors lie well beyond.
class PenToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines below already work through the
        // inherited d.
        ToolFixture::SetUp();
        d->profile(PenGroup).brush.thickness = 20.0; // tolerance 0.35 x 20 = 7, raised to 8
        d->profile(PenGroup).ink.autoCurve = false;
        d->setActiveTool(kPenToolId);
        pen = d->penTool();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use pen
        // without checking it again.
        ASSERT_NE(pen, nullptr);
    }

    // The strokes of every figure of the frame, in order, in scene coordinates.
    std::vector<DrawingStroke> strokes()
    {
        // The result is a fresh copy taken at the moment of the call, so a test has to call this
        // again after anything that changes the frame.
        std::vector<DrawingStroke> all;
        for (const Figure& f : frame().figures)
            for (const Segment& s : f.segments)
                for (const DrawingStroke& stroke :
                     drawingSegmentStrokesInWorldSpace(f, s, &Utilities::instance()))
                    all.push_back(stroke);
        return all;
    }

    // Not owned: the tool is fetched from d for each test and is not deleted here.
    PenTool* pen = nullptr;
};

TEST_F(PenToolTest, ClicksAndReturnMakeOneOpenStrokeOnANewFigure)
{
    click({0, 0});
    click({100, 0});
    click({100, 100});
    ASSERT_EQ(pen->anchors.size(), 3u);
    EXPECT_EQ(pen->anchorPositions, (std::vector<QPointF>{{0, 0}, {100, 0}, {100, 100}}));
    // Pending anchors live in the tool alone; the frame gets its figure only when the path is
    // finished.
    EXPECT_TRUE(frame().figures.empty());

    d->enterPressed(false);
    EXPECT_TRUE(pen->anchors.empty());
    ASSERT_EQ(frame().figures.size(), 1u);
    const std::vector<DrawingStroke> ink = strokes();
    ASSERT_EQ(ink.size(), 1u);
    const DrawingStroke& stroke = ink[0];
    EXPECT_FALSE(stroke.closed);
    // An open path has one curve fewer than it has anchors: three anchors, two curves.
    ASSERT_EQ(stroke.curves.size(), 2u);
    // Plain clicks leave corner anchors with their handles on them.
    EXPECT_EQ(stroke.curves[0].p0, QPointF(0, 0));
    // Control points lying on the two ends make this cubic a straight line from (0, 0) to (100,
    // 0).
    EXPECT_EQ(stroke.curves[0].cp1, QPointF(0, 0));
    EXPECT_EQ(stroke.curves[0].cp2, QPointF(100, 0));
    EXPECT_EQ(stroke.curves[1].p3, QPointF(100, 100));
    // The end of the first curve is the anchor at (100, 0), which both curves share.
    EXPECT_TRUE(stroke.curves[0].cornerP3);
    EXPECT_TRUE(stroke.hasThickness);
    EXPECT_EQ(stroke.thickness, 20.0);
    EXPECT_FALSE(stroke.id.isEmpty());
    EXPECT_EQ(frame().figures[0].thickness, 20.0);
    EXPECT_EQ(d->lastClicked, 2);
    // The whole path is a single undo step, however many clicks built it.
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(PenToolTest, ReturnWithOneAnchorKeepsItAndEscapeFallsBackWithoutAnchors)
{
    // The return value tells whether there was a pending path to drop; with no anchors there is
    // none.
    EXPECT_FALSE(d->cancelPenStroke());
    click({10, 10});
    // One anchor gives no curve, so finishing is refused and the anchor stays for the user to
    // continue from.
    EXPECT_FALSE(d->finishPenStroke());
    EXPECT_EQ(pen->anchors.size(), 1u);
    EXPECT_TRUE(d->cancelPenStroke());
    EXPECT_TRUE(pen->anchors.empty());
    EXPECT_TRUE(frame().figures.empty());
}

TEST_F(PenToolTest, DeleteTakesBackTheLastAnchorThenFallsThroughToTheSelection)
{
    click({0, 0});
    click({50, 0});
    d->deleteDispatch(false);
    ASSERT_EQ(pen->anchors.size(), 1u);
    EXPECT_FALSE(pen->closeHover);
    // Removing the only remaining anchor still counts as handled. Just the call after it, which
    // finds the path empty, returns false.
    EXPECT_TRUE(d->removeLastPenAnchor());
    EXPECT_TRUE(pen->anchors.empty());
    EXPECT_FALSE(d->removeLastPenAnchor());
}

TEST_F(PenToolTest, ClickingTheFirstAnchorClosesOnlyFromThreeAnchorsOn)
{
    click({0, 0});
    click({100, 0});
    // At sqrt(13), about 3.6 units, this is inside the tolerance of 8, yet it becomes an ordinary
    // third anchor.
    click({3, 2}); // within the tolerance of the first, but two anchors cannot close
    ASSERT_EQ(pen->anchors.size(), 3u);
    click({100, 100});
    ASSERT_EQ(pen->anchors.size(), 4u);

    // Auto-curve off: the press starts pulling the first anchor's handles, the release closes.
    press({2, 1});
    // The press is 2.2 units from the first anchor and only 1.4 from the third at (3, 2), but it
    // is still taken as a press on the first.
    EXPECT_EQ(pen->dragMode, 2);
    EXPECT_TRUE(frame().figures.empty());
    release({2, 1});
    const std::vector<DrawingStroke> ink = strokes();
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_TRUE(ink[0].closed);
    // Closing adds a curve from the last anchor back to the first, so four anchors give four
    // curves where an open path would have three.
    EXPECT_EQ(ink[0].curves.size(), 4u);
    EXPECT_EQ(ink[0].curves.back().p3, ink[0].curves.front().p0);
}

TEST_F(PenToolTest, WithAutoCurveAPressOnTheFirstAnchorClosesAtOnce)
{
    d->profile(PenGroup).ink.autoCurve = true;
    click({0, 0});
    click({100, 0});
    click({100, 100});
    press({1, 1});
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_TRUE(strokes()[0].closed);
    EXPECT_EQ(strokes()[0].curves.size(), 3u);
    EXPECT_TRUE(pen->anchors.empty());
    // The press has already emptied the path, so the release that follows must not add a second
    // figure.
    release({1, 1});
    EXPECT_EQ(frame().figures.size(), 1u);
}

TEST_F(PenToolTest, AltMakesTheSegmentFromThePreviousAnchorStraight)
{
    d->profile(PenGroup).ink.autoCurve = true;
    click({0, 0});
    click({100, 0});
    // The arguments of mods are Control, Alt and Shift, in that order, as the other calls in these
    // tests show.
    click({200, 100}, mods(false, true, false));
    ASSERT_EQ(pen->anchors.size(), 3u);
    // Straightness is stored on the anchor where the segment starts, so the click that creates
    // anchor 2 marks anchor 1. Its out-handle is put back on the anchor, which also makes it a
    // corner.
    EXPECT_TRUE(pen->anchors[1].straightOut);
    EXPECT_TRUE(pen->anchors[1].corner);
    EXPECT_EQ(pen->anchors[1].outHandle, QPointF(100, 0));

    // Alt with Control is not the straight modifier.
    click({300, 0}, mods(true, true, false));
    // Anchor 2 is the one before the fourth click, so it would carry the flag if the modifier had
    // counted.
    EXPECT_FALSE(pen->anchors[2].straightOut);

    ASSERT_TRUE(d->finishPenStroke());
    // Copied, not bound by reference into the vector: strokes() returns a temporary that is gone
    // after this statement.
    const DrawingStroke stroke = strokes().at(0);
    ASSERT_EQ(stroke.curves.size(), 3u);
    // Both handles of the straight segment sit on its ends.
    EXPECT_EQ(stroke.curves[1].cp1, QPointF(100, 0));
    EXPECT_EQ(stroke.curves[1].cp2, QPointF(200, 100));
}

TEST_F(PenToolTest, ShiftSnapsTheNewAnchorTo15DegreeStepsKeepingTheLength)
{
    click({0, 0});
    click({100, 10}, mods(false, false, true));
    const QPointF p = pen->anchors.back().pos;
    // The direction is 5.7 degrees, less than half a step, and snaps to 0. The length is kept, so
    // x becomes about 100.5 and not 100.
    EXPECT_NEAR(p.x(), std::hypot(100.0, 10.0), 1e-9);
    EXPECT_NEAR(p.y(), 0.0, 1e-9);

    struct Case
    {
        double degrees;
        double snapped;
    } cases[] = {{7.0, 0.0},   {8.0, 15.0},  {-8.0, -15.0},
                 {52.0, 45.0}, {53.0, 60.0}, {179.0, 180.0}};
    const double rad = std::numbers::pi / 180.0;
    for (const Case& c : cases) {
        const QPointF to(50.0 * std::cos(c.degrees * rad), 50.0 * std::sin(c.degrees * rad));
        // The reference point is away from the origin, so this fails if the angle is measured from
        // (0, 0) instead of from the first argument.
        const QPointF s = PenTool::snapToAngle(QPointF(10, 10), QPointF(10, 10) + to);
        EXPECT_NEAR(s.x(), 10.0 + 50.0 * std::cos(c.snapped * rad), 1e-9) << c.degrees;
        EXPECT_NEAR(s.y(), 10.0 + 50.0 * std::sin(c.snapped * rad), 1e-9) << c.degrees;
    }
    // On the reference point itself nothing snaps.
    EXPECT_EQ(PenTool::snapToAngle(QPointF(1, 1), QPointF(1, 1 + 1e-7)), QPointF(1, 1 + 1e-7));

    // Exactly half way between two steps, 7.5 degrees either side of the x axis, the snap goes
    // away from zero. The direction is nudged by units in the last place until its angle is the
    // half step as a double, so the rounding rule alone decides.
    const double step = std::numbers::pi / 12.0;
    // Both signs are needed: rounding halves upward would also take 7.5 to 15, but would take -7.5
    // to 0 instead of -15.
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const double half = sign * step / 2.0;
        const double x = 50.0 * std::cos(half);
        double y = 50.0 * std::sin(half);
        // With x positive the angle grows with y, so y steps up while the angle is too small and
        // down while it is too large. The limit of 200 keeps the loop finite, and the assertion
        // after it catches a search that never lands on the half step.
        for (int i = 0; i < 200 && std::atan2(y, x) != half; ++i)
            y = std::nextafter(y, std::atan2(y, x) < half ? 1e9 : -1e9);
        ASSERT_EQ(std::atan2(y, x), half);
        const QPointF s = PenTool::snapToAngle(QPointF(0, 0), QPointF(x, y));
        EXPECT_NEAR(s.x(), 50.0 * std::cos(2.0 * half), 1e-9);
        EXPECT_NEAR(s.y(), 50.0 * std::sin(2.0 * half), 1e-9);
    }
}

TEST_F(PenToolTest, ADragPullsMirroredHandlesOnlyPastTwoUnits)
{
    press({0, 0});
    // The pointer is 1.4 units from the press, under the threshold, so the anchor stays a corner
    // with its handle on it.
    move({1, 1});
    release({1, 1});
    EXPECT_TRUE(pen->anchors[0].corner);
    EXPECT_EQ(pen->anchors[0].outHandle, QPointF(0, 0));

    press({100, 0});
    move({130, 20});
    release({130, 20});
    const PenAnchor& a = pen->anchors.back();
    EXPECT_FALSE(a.corner);
    EXPECT_EQ(a.outHandle, QPointF(130, 20));
    // The in-handle is the out-handle reflected through the anchor: (2 * 100 - 130, 2 * 0 - 20) =
    // (70, -20).
    EXPECT_EQ(a.inHandle, QPointF(70, -20));

    // Grabbing the out-handle moves it and mirrors the in-handle; a handle on its anchor
    // cannot be grabbed.
    press({130, 20});
    EXPECT_EQ(pen->dragMode, 4);
    move({100, 40});
    release({100, 40});
    EXPECT_EQ(pen->anchors.back().outHandle, QPointF(100, 40));
    EXPECT_EQ(pen->anchors.back().inHandle, QPointF(100, -40));
    // Grabbing a handle edits the last anchor, so that third press adds none.
    EXPECT_EQ(pen->anchors.size(), 2u);
}

TEST_F(PenToolTest, AHandleLyingOnItsAnchorGrabsTheAnchor)
{
    click({0, 0});
    click({100, 0});
    // The point is one unit from both handles as well as from the anchor. Zero means no handle was
    // hit, which lets the press fall through to the anchor.
    EXPECT_EQ(pen->hitLastControl(QPointF(101, 0)), 0);
    press({101, 0});
    EXPECT_EQ(pen->dragMode, 3);
    move({110, 30});
    release({110, 30});
    // The anchor lands on the pointer itself; the one-unit offset of the grab is not carried
    // along.
    EXPECT_EQ(pen->anchors.back().pos, QPointF(110, 30));
    EXPECT_EQ(pen->anchors.size(), 2u);
}

TEST_F(PenToolTest, AutoCurveHandlesFollowTheNeighbourGapsAndTheStrength)
{
    const std::vector<QPointF> line{{0, 0}, {30, 0}, {60, 0}};
    const std::vector<QPointF> h =
        PenTool::computeAutoCurveHandles(line, false, {false, false, false}, 1.0 / 6.0);
    // Two entries for each point, the in-handle at 2 * i and the out-handle at 2 * i + 1.
    ASSERT_EQ(h.size(), 6u);
    // Open ends get no handles; the middle gets one third of the gap on either side.
    EXPECT_EQ(h[0], QPointF(0, 0));
    EXPECT_EQ(h[1], QPointF(0, 0));
    // A scale of 1/6 with gaps of 30 gives handles 10 long, at 30 - 10 and 30 + 10.
    EXPECT_NEAR(h[2].x(), 20.0, 1e-9);
    EXPECT_NEAR(h[3].x(), 40.0, 1e-9);
    EXPECT_EQ(h[5], QPointF(60, 0));

    const std::vector<QPointF> flat =
        PenTool::computeAutoCurveHandles(line, false, {false, false, false}, 0.0);
    EXPECT_EQ(flat[2], QPointF(30, 0));
    EXPECT_EQ(flat[3], QPointF(30, 0));

    // The middle point coincides with the one before it, a gap of zero. Both its handles then stay
    // on it, although the gap on the other side is 60.
    const std::vector<QPointF> doubled{{0, 0}, {0, 0}, {60, 0}};
    const std::vector<QPointF> none =
        PenTool::computeAutoCurveHandles(doubled, false, {false, false, false}, 1.0 / 6.0);
    EXPECT_EQ(none[2], QPointF(0, 0));
    EXPECT_EQ(none[3], QPointF(0, 0));

    // The strength is capped: 50 gives 1/6, so 250 taken in proportion would give 5/6, but the
    // scale stops at 1/3.
    d->profile(PenGroup).ink.autoCurveStrength = 250.0;
    EXPECT_DOUBLE_EQ(pen->autoCurveHandleScale(), 1.0 / 3.0);
    d->profile(PenGroup).ink.autoCurveStrength = 50.0;
    EXPECT_DOUBLE_EQ(pen->autoCurveHandleScale(), 1.0 / 6.0);
}

TEST_F(PenToolTest, TheAutoCurvePreviewClosesOverTheFirstAnchorAndAltBringsTheBandBack)
{
    d->profile(PenGroup).ink.autoCurve = true;
    click({0, 0});
    click({100, 0});
    // Two anchors: the ends carry no handles; the pointer as third point bends the last one.
    EXPECT_EQ(pen->anchors[1].inHandle, QPointF(100, 0));
    move({100, 100});
    ASSERT_TRUE(pen->hasRubberBand());
    EXPECT_EQ(pen->committedCubics().size(), 1u);
    // The control point has left the anchor although no third anchor exists yet.
    EXPECT_NE(pen->committedCubics()[0].cp2, QPointF(100, 0));

    click({100, 100});
    move({1, 0});
    EXPECT_TRUE(pen->closeHover);
    // While the preview is closed, the curve back to the first anchor is already among the three
    // committed ones, so a band would draw it twice.
    EXPECT_FALSE(pen->hasRubberBand());
    EXPECT_EQ(pen->committedCubics().size(), 3u);

    move({1, 0}, mods(false, true, false));
    ASSERT_TRUE(pen->hasRubberBand());
    const ThickCubic band = pen->rubberBandCubic();
    EXPECT_EQ(band.p0, QPointF(100, 100));
    // The band ends on the first anchor itself, not at the pointer at (1, 0), and its control
    // points on the ends make it straight.
    EXPECT_EQ(band.p3, QPointF(0, 0));
    EXPECT_EQ(band.cp1, band.p0);
    EXPECT_EQ(band.cp2, band.p3);
    EXPECT_EQ(pen->committedCubics().size(), 2u);

    // A band end less than a unit from the last anchor is not drawn.
    move({100.5, 100.5});
    EXPECT_FALSE(pen->hasRubberBand());
}

TEST_F(PenToolTest, DrawConnectedPutsTheNextPenStrokeIntoTheSameFigure)
{
    d->drawTogether = true;
    click({0, 0});
    click({50, 0});
    ASSERT_TRUE(d->finishPenStroke());
    ASSERT_EQ(frame().figures.size(), 1u);
    // Kept by value, because the next stroke changes the frame's figures.
    const int id = frame().figures[0].id;
    EXPECT_EQ(d->multiStrokeFigureId, id);

    click({0, 40});
    click({50, 40});
    ASSERT_TRUE(d->finishPenStroke());
    ASSERT_EQ(frame().figures.size(), 1u);
    EXPECT_EQ(strokes().size(), 2u);
    // Sharing a figure does not merge the undo steps: undoing once removes the second stroke and
    // leaves the first.
    EXPECT_EQ(undoCount(), 2u);
    Undo::instance().undoIt();
    EXPECT_EQ(strokes().size(), 1u);
}

TEST_F(PenToolTest, ToleranceFollowsThePenThickness)
{
    d->profile(PenGroup).brush.thickness = 40.0;
    // The tolerance is worked out from the current thickness at each call: 0.35 * 40 = 14, 0.35 *
    // 100 = 35 is cut to 18, and 0.35 * 1 is raised to 8.
    EXPECT_DOUBLE_EQ(pen->hitTolerance(), 14.0);
    d->profile(PenGroup).brush.thickness = 100.0;
    EXPECT_DOUBLE_EQ(pen->hitTolerance(), 18.0);
    d->profile(PenGroup).brush.thickness = 1.0;
    EXPECT_DOUBLE_EQ(pen->hitTolerance(), 8.0);
    // With no director there is no profile to read, so a fixed tolerance of 10 applies and a press
    // is reported as not handled.
    PenTool detached(nullptr);
    EXPECT_DOUBLE_EQ(detached.hitTolerance(), 10.0);
    EXPECT_FALSE(detached.onMousePress(ToolInputEvent{}));
}

} // namespace
