/*
 * Drives Director's scale, thickness, opacity and alpha-step setters over two selected keyframes,
 * and checks both the figures and the undo history they leave. The fixture writes the scene and
 * selection straight into the shared Director. A test then calls a setter and reads the figures
 * back from the layer, so nothing is checked through a return value. Setters with a second bool
 * argument treat true as a drag in progress and false as the final value, which closes the undo
 * step. Where undo is checked, scene snapshots from before and after the edit are compared with
 * the state after undoIt() and redo().
 */
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Builds a figure of two segments, the second a child of the first. Segment ids are 1 and 2, so a
// position in the vector is one less than the id.
Figure lineFigure(int id, const QPointF& at, double scale = 1.0)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    figure.scale = scale;
    for (int s = 1; s <= 2; ++s) {
        Segment segment;
        segment.id = s;
        segment.location = QPointF(30.0, 10.0 * s);
        // The length is written by hand to agree with the end point: hypot(30, 10) is about 31.62
        // for segment 1 and hypot(30, 20) about 36.06 for segment 2.
        segment.length = std::hypot(30.0, 10.0 * s);
        if (s == 2)
            segment.parent = 1;
        figure.segments.push_back(segment);
    }
    return figure;
}

// Keyframes 0 and 6 of one layer, both selected, holding figures 1 and 2.
class ScaleSetters : public ::testing::Test
{
protected:
    // Figure 2 starts at scale 2.0 and figure 1 at 1.0, so a setter that copied the requested
    // scale to both would give a different result from one that applies a ratio. Only figure 1 is
    // selected, which also makes it the primary figure, and -1 stands for no selected segment.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        for (int key : {0, 6})
            d.layers[0].frames[key] =
                vktest::frameOf({lineFigure(1, {100, 100}), lineFigure(2, {300, 200}, 2.0)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 6};
        d.selectedFigures = {1};
        d.selectedSegment = -1;
    }

    // Gives a live reference into the layer, so a test can both prepare and inspect a figure
    // through it. The key and the id must exist: at() throws for a missing key, and the found
    // pointer is dereferenced unchecked.
    Figure& figure(int key, int id) { return *d.layers[0].frames.at(key).findFigureMutable(id); }
    Segment& segment(int key, int id, int segmentId)
    {
        Figure& f = figure(key, id);
        // Segments are looked up by id, not by index. A negative position would turn into a huge
        // unsigned index, which at() rejects by throwing.
        return f.segments.at(static_cast<std::size_t>(f.getSegmentPosition(segmentId)));
    }
    // Tests compare this with a count taken earlier in the same test, so steps already in the
    // history don't matter.
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(ScaleSetters, ScalingAHostScalesAndMovesWhatHangsOnIt)
{
    // Figure 2 hangs on figure 1 with an offset of (50, 0). Doubling the host must double that
    // offset to (100, 0), which puts figure 2 at (200, 100) although it isn't selected itself.
    figure(0, 2).attachedFigure = 1;
    figure(0, 2).scale = 1.0;
    figure(0, 2).location = QPointF(150, 100);
    d.selectedFrames = {0};
    d.setScale(2.0, false);
    EXPECT_DOUBLE_EQ(figure(0, 1).scale, 2.0);
    EXPECT_EQ(figure(0, 1).location, QPointF(100, 100));
    EXPECT_DOUBLE_EQ(figure(0, 2).scale, 2.0);
    EXPECT_EQ(figure(0, 2).location, QPointF(200, 100)) << "its offset from the host doubles";
}

// The requested 2.0 is the new scale of the primary figure only. Divided by its old scale 1.0 it
// gives the ratio 2, which takes figure 2 from 2.0 to 4.0.
TEST_F(ScaleSetters, SeveralFiguresScaleByThePrimaryRatioAboutTheirJointBox)
{
    d.selectedFigures = {1, 2};
    d.selectedFrames = {0};
    Utilities& u = Utilities::instance();
    // The union of both boxes has to be measured before setScale, because the boxes change with
    // the figures. Its centre is the fixed point of the scaling.
    const QRectF box = u.getBoundingBox(figure(0, 1), Utilities::Geometry).rect |
                       u.getBoundingBox(figure(0, 2), Utilities::Geometry).rect;
    const QPointF centre = box.center();
    // Copies, not references: figure() returns live data, and the old positions are needed after
    // the edit.
    const QPointF a = figure(0, 1).location;
    const QPointF b = figure(0, 2).location;
    d.setScale(2.0, false);
    EXPECT_DOUBLE_EQ(figure(0, 1).scale, 2.0);
    EXPECT_DOUBLE_EQ(figure(0, 2).scale, 4.0);
    // With ratio 2 each location ends twice as far from the centre, on the same side: one that was
    // 40 to the left ends 80 to the left.
    for (const auto& [id, before] : {std::pair{1, a}, std::pair{2, b}}) {
        const QPointF moved = figure(0, id).location - centre;
        EXPECT_NEAR(moved.x(), (before - centre).x() * 2.0, 1e-9) << id;
        EXPECT_NEAR(moved.y(), (before - centre).y() * 2.0, 1e-9) << id;
    }
}

// A stored scale of 0 has no ratio to the requested 2.0, so that figure is skipped in that
// keyframe, and what is attached to it stays put as well.
TEST_F(ScaleSetters, AZeroStoredScaleIsLeftAloneRatherThanDividedBy)
{
    figure(0, 1).scale = 0.0;
    figure(0, 2).attachedFigure = 1;
    const QPointF hung = figure(0, 2).location;
    d.setScale(2.0, false);
    EXPECT_DOUBLE_EQ(figure(0, 1).scale, 0.0);
    EXPECT_EQ(figure(0, 2).location, hung);
    // Dividing by the zero scale would yield infinity, and the attached figure is where it would
    // spread to.
    EXPECT_TRUE(std::isfinite(figure(0, 2).scale));
    EXPECT_DOUBLE_EQ(figure(6, 1).scale, 2.0) << "the other keyframe still scales";
}

// Calls with true change the scene at once but leave the undo step pending. The call with false
// closes it, so four calls add one step that spans the whole drag.
TEST_F(ScaleSetters, ADragIsOneStepAndUndoRedoGiveBothStates)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    for (double v : {1.2, 1.5, 1.8})
        d.setScale(v, true);
    EXPECT_TRUE(Undo::instance().isPending());
    // The final value equals the last dragged one. The step must still be recorded, since it is
    // measured from the state before the drag and not from the previous call.
    d.setScale(1.8, false);
    EXPECT_FALSE(Undo::instance().isPending());
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_DOUBLE_EQ(figure(6, 1).scale, 1.8);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// Thickness goes to one of three targets: the selected segment, the figure when no segment is
// selected, or the listed segments when the list is filled.
TEST_F(ScaleSetters, ThicknessOfASegmentHasAFloorOfZeroAndOfAFigureNone)
{
    d.selectedSegment = 2;
    // The negative request is stored as 0 in both keyframes, while the figure keeps its own
    // default thickness of 10.
    d.changeThickness(-1.0, false);
    EXPECT_DOUBLE_EQ(segment(0, 1, 2).thickness, 0.0);
    EXPECT_DOUBLE_EQ(segment(6, 1, 2).thickness, 0.0);
    EXPECT_DOUBLE_EQ(figure(0, 1).thickness, 10.0);

    d.selectedSegment = -1;
    d.changeThickness(4.0, false);
    EXPECT_DOUBLE_EQ(figure(0, 1).thickness, 4.0);
    EXPECT_DOUBLE_EQ(segment(0, 1, 1).thickness, 1.0);

    // An entry is a figure id followed by a segment id, so this names segment 1 of figure 2. The
    // list wins over selectedFigures, which still holds figure 1.
    d.selectedSegments = {{2, 1}};
    d.changeThickness(3.0, false);
    EXPECT_DOUBLE_EQ(segment(0, 2, 1).thickness, 3.0) << "the listed segment, not the figure";
    EXPECT_DOUBLE_EQ(figure(0, 1).thickness, 4.0);
}

// A linked figure shows the swatch's paint rather than its stored colour. Changing the opacity has
// to take over that paint first and then drop the link, or the colour would jump to the stored
// one.
TEST_F(ScaleSetters, OpacityOfASwatchLinkedFigureKeepsTheSwatchColourUnlinked)
{
    PaletteSwatch sky;
    sky.id = QStringLiteral("sky");
    sky.paint = GradientData(QColor(10, 20, 30));
    d.projectPalette.swatches << sky;
    figure(0, 1).colorLink = ColorLink{true, QStringLiteral("sky")};
    d.selectedFrames = {0};
    d.changeOpacity(0, false);
    EXPECT_FALSE(figure(0, 1).colorLink.linked);
    EXPECT_EQ(figure(0, 1).color, QColor(10, 20, 30, 0));
}

// Unlike thickness, opacity goes to the figure here even though a segment is selected, and the
// segment's own colour stays opaque.
TEST_F(ScaleSetters, OpacityWithAPlainSegmentSelectedChangesTheFigure)
{
    d.selectedSegment = 1;
    d.changeOpacity(100, false);
    EXPECT_EQ(figure(0, 1).color.alpha(), 100);
    EXPECT_EQ(segment(0, 1, 1).getColor().alpha(), 255);
}

// An absolute setter marks the scene as modified even when it has no keyframe to work on. The step
// functions differ: when nothing changes they leave the mark alone.
TEST_F(ScaleSetters, NoKeysSelectedStillRefreshesAndMarksTheScene)
{
    d.selectedFrames.clear();
    const std::size_t count = undoCount();
    d.changeOpacity(10, false);
    EXPECT_EQ(undoCount(), count);
    EXPECT_TRUE(d.sceneModified);
}

// ---- steps -----------------------------------------------------------------------------------

TEST_F(ScaleSetters, AlphaStepsStopAtTheEnds)
{
    // A step is 10 and the result is held within 0 to 255: 11 goes down to 1, but 5 stops at 0;
    // 244 goes up to 254, but 245 lands exactly on 255.
    const struct
    {
        int from;
        bool raise;
        int to;
    } cases[] = {
        {5, false, 0}, {11, false, 1}, {244, true, 254}, {245, true, 255}, {255, true, 255}};
    d.selectedFrames = {0};
    for (const auto& c : cases) {
        figure(0, 1).color.setAlpha(c.from);
        c.raise ? d.raiseAlpha() : d.lowerAlpha();
        EXPECT_EQ(figure(0, 1).color.alpha(), c.to) << c.from;
    }
}

// A step on a colour or fill that follows a swatch starts from the swatch's paint: the figure
// keeps the swatch's colour at the new alpha, no longer follows it, and one undo gives it back.
TEST_F(ScaleSetters, AlphaStepsOnASwatchLinkedPaintKeepTheSwatchColourUnlinked)
{
    PaletteSwatch sky;
    sky.id = QStringLiteral("sky");
    sky.paint = GradientData(QColor(10, 20, 30));
    d.projectPalette.swatches << sky;
    d.selectedFrames = {0};
    // One row for each paint that can follow a swatch. `link` returns a reference, so the same
    // function sets the link and reads it back, while `shown` goes through the getter that
    // resolves the link.
    struct Case
    {
        const char* name;
        std::function<void()> step;
        std::function<ColorLink&(Figure&)> link;
        std::function<QColor(const Figure&)> shown;
    };
    const Case cases[] = {
        {"colour", [this] { d.lowerAlpha(); }, [](Figure& f) -> ColorLink& { return f.colorLink; },
         [](const Figure& f) { return f.getColor(); }},
        {"fill", [this] { d.lowerFillAlpha(); }, [](Figure& f) -> ColorLink& { return f.fillLink; },
         [](const Figure& f) { return f.getFillColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored colours differ from the swatch's. A step that started from the stored red
        // would end at (200, 0, 0, 245) instead of (10, 20, 30, 245).
        figure(0, 1).color = QColor(200, 0, 0);
        figure(0, 1).setFillGradient(GradientData::solid(QColor(0, 200, 0)));
        c.link(figure(0, 1)) = ColorLink{true, QStringLiteral("sky")};
        ASSERT_EQ(c.shown(figure(0, 1)), QColor(10, 20, 30));
        const std::size_t count = undoCount();
        c.step();
        EXPECT_EQ(c.shown(figure(0, 1)), QColor(10, 20, 30, 245));
        EXPECT_FALSE(c.link(figure(0, 1)).linked);
        EXPECT_EQ(undoCount(), count + 1);
        Undo::instance().undoIt();
        EXPECT_TRUE(c.link(figure(0, 1)).linked);
        EXPECT_EQ(c.shown(figure(0, 1)), QColor(10, 20, 30));
        // The undo has just brought the link back, so it is cleared here to keep it out of the
        // next row.
        c.link(figure(0, 1)) = ColorLink();
    }
}

// The new alpha is worked out from the first stop and given to all of them: 255 becomes 245, and
// the second stop goes from 100 to 245 as well, not to 90.
TEST_F(ScaleSetters, FillAlphaStepsSetEveryStopFromTheFirst)
{
    d.selectedFrames = {0};
    GradientData two = GradientData::twoColor(QColor(255, 0, 0, 255), QColor(0, 0, 255, 100), 0);
    figure(0, 1).setFillGradient(two);
    d.lowerFillAlpha();
    for (const GradientStop& stop : figure(0, 1).getFillGradient().stops)
        EXPECT_EQ(stop.color.alpha(), 245);

    // With no stop to start from, raising the fill alpha creates a single opaque white one.
    figure(0, 1).fillGradient.stops.clear();
    d.raiseFillAlpha();
    const GradientData& fill = figure(0, 1).getFillGradient();
    ASSERT_EQ(fill.stops.size(), 1u);
    EXPECT_EQ(fill.stops[0].color, QColor(255, 255, 255, 255));
}

TEST_F(ScaleSetters, SegmentThicknessStepsStayWithinZeroAndTen)
{
    d.selectedSegment = 1;
    d.selectedFrames = {0};
    // Starting 0.05 below the upper bound, and later 0.05 above the lower one, makes a step meet
    // the bound partway, so the result must be clamped to exactly 10 or 0.
    segment(0, 1, 1).thickness = 9.95;
    d.scaleUp();
    EXPECT_DOUBLE_EQ(segment(0, 1, 1).thickness, 10.0);
    d.scaleUp();
    EXPECT_DOUBLE_EQ(segment(0, 1, 1).thickness, 10.0);
    segment(0, 1, 1).thickness = 0.05;
    d.scaleDown();
    EXPECT_DOUBLE_EQ(segment(0, 1, 1).thickness, 0.0);
    EXPECT_DOUBLE_EQ(figure(0, 1).scale, 1.0) << "a segment step leaves the figure's scale";
}

// Fifteen steps down are more than enough to reach the lower bound of 0.1. The comparison allows
// for the rounding that repeated steps build up.
TEST_F(ScaleSetters, FigureScaleStepsStopAtATenth)
{
    for (int i = 0; i < 15; ++i)
        d.scaleDown();
    EXPECT_NEAR(figure(0, 1).scale, 0.1, 1e-9);
    EXPECT_GT(figure(0, 1).scale, 0.0);
    d.selectedFigures = {1, 2};
    d.resetScale();
    EXPECT_DOUBLE_EQ(figure(6, 1).scale, 1.0);
    EXPECT_DOUBLE_EQ(figure(6, 2).scale, 1.0);
}

// With nothing selected, or the value already at its bound, a step changes nothing: no undo
// step and no modified mark.
TEST_F(ScaleSetters, StepsThatChangeNothingRecordNothingAndLeaveTheSceneUnmodified)
{
    d.sceneModified = false;
    const std::size_t count = undoCount();
    // The fixture's figures are fully opaque at scale 1.
    d.raiseAlpha();
    d.raiseFillAlpha();
    // Only figure 1 is selected. Figure 2 stands at 2.0, so with it in the selection this reset
    // would be a real change.
    d.resetScale();
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(undoCount(), count);
    d.selectedFigures.clear();
    d.scaleUp();
    d.raiseAlpha();
    d.lowerAlpha();
    d.lowerFillAlpha();
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(undoCount(), count);
}

TEST_F(ScaleSetters, EachStepUndoesAndRedoesAsOne)
{
    const std::function<void()> steps[] = {
        [this] { d.lowerAlpha(); }, [this] { d.lowerFillAlpha(); }, [this] { d.scaleUp(); },
        [this] { d.changeThickness(5.0, false); }, [this] { d.changeOpacity(9, false); }};
    // The edits pile up: each round starts from the state that the redo of the round before
    // restored.
    for (const auto& step : steps) {
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        step();
        // Stops the test unless exactly one step was added, since undoIt() below would otherwise
        // not match this edit.
        ASSERT_EQ(undoCount(), count + 1);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

} // namespace
