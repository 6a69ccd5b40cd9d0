/*
 * Checks Director's fill and segment paint setters: which figures or segments they reach, which
 * keyframes they record, and when they refresh the views. The target depends on the selection: a
 * list of figure and segment pairs, one segment of the primary figure, or, for the fill, whole
 * figures. The fixture spreads three figures unevenly over three selected keyframes, so a setter
 * meets keys where its target is missing. Results are read from the layer, from the last undo step
 * and from the calls the fake viewer has logged.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Figure `id` with a line (segment 1) and a circle (segment 2); their render items carry a
// sentinel centre that only a rebuild replaces.
Figure colorFigure(int id)
{
    Figure figure;
    figure.id = id;
    for (int s = 1; s <= 2; ++s) {
        Segment segment;
        segment.id = s;
        segment.type = s == 2 ? 1 : 0;
        segment.location = QPointF(20.0, 0.0);
        segment.length = 20.0;
        segment.color = QColor(10, 20, 30);
        // The stored colour and the one-stop gradient agree, while gradientColor holds a different
        // second colour that isn't part of the gradient yet.
        segment.gradient = GradientData::solid(QColor(10, 20, 30));
        segment.gradientColor = QColor(200, 0, 0);
        segment.renderItem.center = QPointF(-777.0, -777.0);
        figure.segments.push_back(segment);
    }
    return figure;
}

// Keys 0 (figures 1 and 2), 6 (figure 2) and 12 (figure 3), all selected; figures 1 and 2
// selected, no segment.
class SegmentColorSetters : public ::testing::Test
{
protected:
    // One test calls this again by hand between its rows, so it must reset every selection field
    // that a row changes. The undo history isn't cleared here, which is why tests compare counts.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({colorFigure(1), colorFigure(2)});
        d.layers[0].frames[6] = vktest::frameOf({colorFigure(2)});
        d.layers[0].frames[12] = vktest::frameOf({colorFigure(3)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 6, 12};
        d.selectedFigures = {1, 2};
        d.selectedSegment = -1;
        d.selectedSegments.clear();
        // Comes last, so that the log holds just what the setter under test causes.
        rig.viewer.calls.clear();
    }

    // The figure must be present in that key. Figure 1 is only in key 0, figure 2 in keys 0 and 6,
    // and figure 3 only in key 12.
    Figure& figure(int key, int id) { return *d.layers[0].frames.at(key).findFigureMutable(id); }
    Segment& segment(int key, int figureId, int segmentId)
    {
        Figure& f = figure(key, figureId);
        return f.segments.at(static_cast<std::size_t>(f.getSegmentPosition(segmentId)));
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    // Needs at least one recorded step, because back() on an empty list is undefined.
    std::vector<int> lastRecordedKeys() const
    {
        return Undo::instance().undos().back().changedFrameIndices;
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

// With no segment selected, the fill goes to each selected figure in each selected key that holds
// it. Key 12 is selected too, but holds neither figure, so it stays out of the undo step.
TEST_F(SegmentColorSetters, FillOnTwoFiguresFillsThemWherePresentAndRecordsOnlyThoseKeys)
{
    const std::size_t count = undoCount();
    d.toggleFill(true);
    EXPECT_TRUE(figure(0, 1).filled);
    EXPECT_TRUE(figure(0, 2).filled);
    EXPECT_TRUE(figure(6, 2).filled);
    EXPECT_FALSE(figure(12, 3).filled) << "not selected";
    // Render items rebuilt for the changed figures only.
    EXPECT_NE(segment(0, 1, 1).renderItem.center, QPointF(-777.0, -777.0));
    EXPECT_NE(segment(6, 2, 2).renderItem.center, QPointF(-777.0, -777.0));
    EXPECT_EQ(segment(12, 3, 1).renderItem.center, QPointF(-777.0, -777.0));
    // The segments' own fill stays.
    EXPECT_FALSE(segment(0, 1, 1).filled);
    // Asserted before the last step is read, so the keys below belong to this edit.
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_EQ(lastRecordedKeys(), (std::vector<int>{0, 6}));
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 1);
}

// A selected segment narrows the target from both figures to the first selected one. Figure 1
// exists only in key 0, which leaves that as the one recorded key.
TEST_F(SegmentColorSetters, FillWithASelectedSegmentChangesThatSegmentOfThePrimaryFigureOnly)
{
    d.selectedSegment = 2;
    d.toggleFill(true);
    EXPECT_TRUE(segment(0, 1, 2).filled);
    EXPECT_FALSE(segment(0, 1, 1).filled);
    EXPECT_FALSE(segment(0, 2, 2).filled) << "only the primary figure";
    EXPECT_FALSE(figure(0, 1).filled) << "the figure's own fill stays";
    EXPECT_EQ(lastRecordedKeys(), (std::vector<int>{0})) << "keys without figure 1 are skipped";
}

// These toggles return before any refresh when no segment is selected: no viewer call, no modified
// mark, no undo step. The paint setters in the next test do refresh.
TEST_F(SegmentColorSetters, SegmentColourToggleWithNoSegmentDoesNothingAtAll)
{
    const std::size_t count = undoCount();
    const DirectorSnapshot untouched = takeDirectorSceneSnapshot();
    d.toggleUseSegmentColor(true);
    d.toggleUseSegmentGradientColor(true);
    EXPECT_EQ(undoCount(), count);
    EXPECT_TRUE(rig.viewer.calls.isEmpty()) << rig.viewer.calls.join(", ").toStdString();
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(sameDirectorState(untouched, takeDirectorSceneSnapshot()));
}

TEST_F(SegmentColorSetters, PaintWithNoSegmentSkipsEveryKeyButStillRefreshes)
{
    const std::size_t count = undoCount();
    d.setSegmentGradient(GradientData::solid(Qt::red));
    d.setSegmentGradientColor(Qt::red);
    EXPECT_EQ(undoCount(), count);
    EXPECT_EQ(segment(0, 1, 1).color, QColor(10, 20, 30));
    EXPECT_TRUE(d.sceneModified) << "the refresh runs";
}

// A two-colour paint fills several fields at once: the switch for the segment's own colour, the
// first stop as its colour and the last as its second colour. It also ends the swatch link, and a
// single undo step has to bring all of it back.
TEST_F(SegmentColorSetters, TwoColourPaintTurnsSegmentColourOnAndOneUndoRestoresAllThree)
{
    d.selectedFrames = {0};
    d.selectedSegment = 1;
    segment(0, 1, 1).gradientLink = ColorLink{true, QStringLiteral("swatch-7")};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();

    d.setSegmentGradient(GradientData::twoColor(QColor(Qt::red), QColor(Qt::blue), 0));
    const Segment& s = segment(0, 1, 1);
    EXPECT_TRUE(s.useSegmentColor);
    EXPECT_EQ(s.color, QColor(Qt::red));
    EXPECT_EQ(s.gradientColor, QColor(Qt::blue));
    EXPECT_FALSE(s.gradientLink.linked) << "a linked paint ends unlinked";
    EXPECT_EQ(undoCount(), count + 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// For a solid segment the second colour is only remembered. The gradient keeps its one stop until
// the gradient switch is turned on.
TEST_F(SegmentColorSetters, SecondColourOfASolidSegmentWaitsForTheGradientSwitch)
{
    d.selectedFrames = {0};
    d.selectedSegment = 1;
    d.setSegmentGradientColor(QColor(Qt::green));
    EXPECT_EQ(segment(0, 1, 1).gradient.stops.size(), 1u) << "nothing visible yet";
    EXPECT_EQ(segment(0, 1, 1).gradient.primaryColor(), QColor(10, 20, 30));

    d.toggleUseSegmentGradientColor(true);
    // A copy, because the toggles below rewrite the segment's gradient and the result must be
    // compared with this first one.
    const GradientData on = segment(0, 1, 1).gradient;
    ASSERT_EQ(on.stops.size(), 2u);
    EXPECT_EQ(on.stops.front().color, QColor(10, 20, 30)) << "from Color";
    EXPECT_EQ(on.stops.back().color, QColor(Qt::green)) << "to the remembered colour";

    // Switching off drops the second stop but keeps gradientColor, from which switching on again
    // rebuilds the same gradient.
    d.toggleUseSegmentGradientColor(false);
    EXPECT_EQ(segment(0, 1, 1).gradient.stops.size(), 1u);
    EXPECT_EQ(segment(0, 1, 1).gradientColor, QColor(Qt::green));
    d.toggleUseSegmentGradientColor(true);
    EXPECT_EQ(segment(0, 1, 1).gradient, on) << "off then on: the same two colours";
    EXPECT_EQ(segment(0, 1, 1).gradient.direction(), on.direction());
}

// Pairs are resolved anew in each key: key 0 holds both, key 6 only segment 2 of figure 2, key 12
// neither. Key 12 is still recorded, unlike in the mode with one selected segment, where keys
// without the figure are left out.
TEST_F(SegmentColorSetters, ListModeRecordsAKeyWhereNoPairResolves)
{
    d.selectedFigures.clear();
    d.selectedSegments = {{1, 1}, {2, 2}};
    d.setSegmentGradient(GradientData::solid(QColor(Qt::yellow)));
    EXPECT_EQ(segment(0, 1, 1).color, QColor(Qt::yellow));
    EXPECT_EQ(segment(0, 2, 2).color, QColor(Qt::yellow));
    EXPECT_EQ(segment(6, 2, 2).color, QColor(Qt::yellow));
    EXPECT_EQ(segment(12, 3, 1).color, QColor(10, 20, 30));
    EXPECT_EQ(lastRecordedKeys(), (std::vector<int>{0, 6, 12}));
}

TEST_F(SegmentColorSetters, OnionsAreDroppedOnlyWithSeveralKeys)
{
    d.selectedSegment = 1;
    d.selectedFrames = {0};
    d.toggleUseSegmentColor(true);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 0);
    // Key 6 doesn't hold figure 1, so nothing changes there. It is the number of selected keys
    // that decides, not the number of changed ones.
    d.selectedFrames = {0, 6};
    d.toggleUseSegmentColor(false);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 1);
}

TEST_F(SegmentColorSetters, EachSetterUndoesAndRedoesToTheStatesAroundIt)
{
    // Each edit sets the selection it needs before it calls the setter, so a row stands on its
    // own.
    struct Row
    {
        const char* name;
        std::function<void(Director&)> edit;
    };
    const Row rows[] = {
        {"toggleFill figures", [](Director& dd) { dd.toggleFill(true); }},
        {"toggleFill segment",
         [](Director& dd) {
             dd.selectedSegment = 2;
             dd.toggleFill(true);
         }},
        {"toggleUseSegmentColor",
         [](Director& dd) {
             dd.selectedSegment = 1;
             dd.toggleUseSegmentColor(true);
         }},
        {"setSegmentGradient",
         [](Director& dd) {
             dd.selectedSegment = 1;
             dd.setSegmentGradient(GradientData::twoColor(Qt::red, Qt::blue, 4));
         }},
        {"setSegmentGradientColor",
         [](Director& dd) {
             // Figures 1 and 2 remain selected by the fixture, but the list names the target:
             // segment 1 of figure 2.
             dd.selectedSegments = {{2, 1}};
             dd.setSegmentGradientColor(Qt::cyan);
         }},
        {"toggleUseSegmentGradientColor",
         [](Director& dd) {
             dd.selectedSegment = 2;
             dd.toggleUseSegmentGradientColor(true);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rebuilds the scene and clears the selection of the row before. A list left over from one
        // row would otherwise redirect the next.
        SetUp();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        row.edit(d);
        ASSERT_EQ(undoCount(), count + 1);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        // If the edit did nothing, both snapshots would be equal and the undo and redo checks
        // below would prove nothing.
        EXPECT_FALSE(sameDirectorState(before, after)) << "the edit changed something";
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

} // namespace
