// The line and circle tools, the text tool with its text question, and the tween tool's drag.
#include "tools/line_circle_tool.h"
#include "tools/text_tool.h"
#include "tools/tween_tool.h"

#include "tool_test_fixture.h"

#include <QSignalSpy>

#include <algorithm>

namespace {

using toolstest::gap;

constexpr int kLineToolId = 2;
constexpr int kCircleToolId = 3;
constexpr int kTextToolId = 6;
constexpr int kTweenToolId = 10;
constexpr int kLinearTween = 1;

// One segment from `location` along (40, 0).
Figure stick(int id, const QPointF& location, double scale = 1.0)
{
    Figure figure;
    figure.id = id;
    figure.location = location;
    figure.scale = scale;
    Segment s;
    s.id = 1;
    s.location = QPointF(40, 0);
    s.setLengthAndAngle();
    figure.addSegment(s);
    return figure;
}

// ---- line and circle ---------------------------------------------------------------------------

class LineToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        d->profile(SegmentGroup).brush.thickness = 6.0;
        d->setActiveTool(kLineToolId);
    }
};

TEST_F(LineToolTest, ADragOnEmptyCanvasMakesAFigureEndingAtTheLastMove)
{
    press({10, 10});
    move({50, 30});
    move({70, 40});
    release({90, 90}); // the segment ends where the pointer last moved
    ASSERT_EQ(frame().figures.size(), 1u);
    const Figure& f = frame().figures[0];
    EXPECT_EQ(f.location, QPointF(10, 10));
    EXPECT_EQ(f.thickness, 6.0);
    ASSERT_EQ(f.segments.size(), 1u);
    EXPECT_EQ(f.segments[0].id, 1);
    EXPECT_EQ(f.segments[0].location, QPointF(60, 30));
    EXPECT_EQ(f.segments[0].type, 0);
    EXPECT_EQ(f.segments[0].thickness, 1.0);
    EXPECT_EQ(d->selectedSegment, 1);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{f.id});
    EXPECT_EQ(d->lastClicked, 3);
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(LineToolTest, AClickAddsNothingAndAZeroProfileThicknessGivesThinSegments)
{
    click({10, 10});
    press({10, 10});
    move({10.3, 10.3});
    release({10.3, 10.3});
    EXPECT_TRUE(frame().figures.empty());
    EXPECT_EQ(undoCount(), 0u);

    d->profile(SegmentGroup).brush.thickness = 0.0;
    drag({0, 0}, {0, 50});
    ASSERT_EQ(frame().figures.size(), 1u);
    EXPECT_EQ(frame().figures[0].segments[0].thickness, 0.0);
}

TEST_F(LineToolTest, DragsFromTheSelectedTipBuildAChain)
{
    setFigures({stick(1, {100, 100})});
    drag({140, 100}, {140, 160}); // from the tip of segment 1
    const Figure* f = frame().findFigure(1);
    ASSERT_EQ(f->segments.size(), 2u);
    const Segment& second = f->segments[1];
    EXPECT_EQ(second.parent, 1);
    EXPECT_EQ(second.location, QPointF(0, 60));
    EXPECT_EQ(d->selectedSegment, second.id);

    drag({140, 160}, {200, 160});
    f = frame().findFigure(1);
    ASSERT_EQ(f->segments.size(), 3u);
    EXPECT_EQ(f->segments[2].parent, second.id);
    EXPECT_EQ(Utilities::instance().getOffset(*f, f->segments[2], false), QPointF(200, 160));
    EXPECT_EQ(undoCount(), 2u);
}

// A line drawn on from a tip takes that segment's stroke colour, and its paint with it: the
// canvas draws a segment's own colour from the first stop of its paint.
TEST_F(LineToolTest, ALineDrawnOnFromATipTakesItsColourIntoItsPaint)
{
    const QColor red(200, 20, 20);
    Figure f = stick(1, {100, 100});
    f.segments[0].useSegmentColor = true;
    f.segments[0].setColor(red);
    setFigures({f});
    ASSERT_TRUE(d->segmentInherit);
    drag({140, 100}, {140, 160});
    const Figure* drawn = frame().findFigure(1);
    ASSERT_EQ(drawn->segments.size(), 2u);
    const Segment& second = drawn->segments[1];
    EXPECT_TRUE(second.useSegmentColor);
    EXPECT_EQ(second.getColor(), red);
    EXPECT_EQ(second.getGradient().primaryColor(), red);
}

// With inheriting off, a line drawn on a figure takes the tool's own style, measured in the
// figure: the profile's 6 on a figure 2 thick is a factor 3, and the profile's colour is the
// segment's own only where it differs from the figure's.
TEST_F(LineToolTest, WithoutInheritingALineOnAFigureTakesTheToolsStyleInTheFigure)
{
    d->segmentInherit = false;
    const QColor figureColour(10, 120, 40);
    const struct
    {
        const char* name;
        QColor tool;
        bool ownColour;
    } cases[] = {{"the figure's colour", figureColour, false},
                 {"another colour", QColor(200, 20, 20), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f = stick(1, {100, 100});
        f.thickness = 2.0;
        f.setColor(figureColour);
        setFigures({f});
        d->profile(SegmentGroup).brush.color = c.tool;
        drag({140, 100}, {140, 160});
        const Figure* drawn = frame().findFigure(1);
        ASSERT_EQ(drawn->segments.size(), 2u);
        const Segment& added = drawn->segments[1];
        EXPECT_DOUBLE_EQ(added.thickness, 3.0);
        EXPECT_EQ(added.useSegmentColor, c.ownColour);
        EXPECT_EQ(added.getColor(), c.tool);
    }
}

// Control held at the release over another figure's joint joins the two figures first: one figure
// is left, holding both sticks and the new line, which ends at that joint; one step undoes it all.
TEST_F(LineToolTest, ControlAtTheReleaseOverAnotherFigureJoinsItAsOneStep)
{
    setFigures({stick(1, {100, 100}), stick(2, {300, 100})});
    const ToolModifiers control = mods(true, false, false);
    press({140, 100});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
    move({240, 100}, control);
    move({340, 100}, control);
    release({340, 100}, control);
    ASSERT_EQ(frame().figures.size(), 1u);
    const Figure& joined = frame().figures[0];
    ASSERT_EQ(joined.segments.size(), 3u);
    const bool endsAtTheJoint =
        std::any_of(joined.segments.begin(), joined.segments.end(), [&](const Segment& s) {
            return gap(Utilities::instance().getOffset(joined, s, false), {340, 100}) < 1e-9;
        });
    EXPECT_TRUE(endsAtTheJoint);
    EXPECT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_EQ(frame().findFigure(1)->segments.size(), 1u);
    EXPECT_EQ(frame().findFigure(2)->segments.size(), 1u);
}

TEST_F(LineToolTest, FromTheRootPointANewBranchIsMeasuredInTheFiguresScale)
{
    setFigures({stick(1, {100, 100}, 2.0)});
    drag({100, 100}, {100, 140});
    const Figure* f = frame().findFigure(1);
    ASSERT_EQ(f->segments.size(), 2u);
    EXPECT_EQ(f->segments[1].parent, -1);
    EXPECT_EQ(f->segments[1].location, QPointF(0, 20));
}

TEST_F(LineToolTest, TheCircleToolMakesFilledCirclesWhenTheProfileFills)
{
    d->setActiveTool(kCircleToolId);
    d->profile(SegmentGroup).brush.filled = true;
    d->profile(SegmentGroup).brush.fillGradient = GradientData::solid(QColor(10, 200, 30));
    drag({0, 0}, {30, 40});
    ASSERT_EQ(frame().figures.size(), 1u);
    const Segment& s = frame().figures[0].segments[0];
    EXPECT_EQ(s.type, 1);
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.fillColor, QColor(10, 200, 30));
    EXPECT_DOUBLE_EQ(s.length, 50.0);
}

// ---- text ---------------------------------------------------------------------------------------

class TextToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        d->setActiveTool(kTextToolId);
        d->askFigureText = [this](QString& text) {
            ++asked;
            text = answer;
            return accept;
        };
    }

    int asked = 0;
    QString answer = QStringLiteral("abc");
    bool accept = true;
};

TEST_F(TextToolTest, AClickOnEmptyCanvasPlacesTheEnteredTextAtTheRelease)
{
    press({100, 50});
    release({100, 50});
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(frame().figures.size(), 1u);
    const Figure& f = frame().figures[0];
    EXPECT_EQ(f.text, QStringLiteral("abc"));
    EXPECT_EQ(f.location, QPointF(100, 50));
    EXPECT_TRUE(f.segments.empty());
    EXPECT_EQ(d->selectedFigures, std::vector<int>{f.id});
    EXPECT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_TRUE(frame().figures.empty());
}

TEST_F(TextToolTest, CancellingOrAnEmptyTextAddsNothing)
{
    accept = false;
    click({10, 10});
    answer.clear();
    accept = true;
    click({10, 10});
    EXPECT_TRUE(frame().figures.empty());
    EXPECT_TRUE(d->selectedFigures.empty());
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(TextToolTest, TwoTextsInARowGetTheirOwnIdsAndTheSecondIsSelected)
{
    d->createTextFigure(QPointF(0, 0), QStringLiteral("one"));
    d->createTextFigure(QPointF(0, 40), QStringLiteral("two"));
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_NE(frame().figures[0].id, frame().figures[1].id);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{frame().figures[1].id});
    EXPECT_EQ(undoCount(), 2u);
}

TEST_F(TextToolTest, AJointPicksItsFigureOnlyWhenTheFigureHasText)
{
    setFigures({stick(1, {100, 100})});
    press({140, 100});
    EXPECT_TRUE(d->selectedFigures.empty());
    release({140, 100});
    EXPECT_EQ(asked, 1); // nothing was picked, so the click asked for a text

    Figure titled = stick(2, {300, 100});
    titled.text = QStringLiteral("hi");
    setFigures({titled});
    press({340, 100});
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->grabOffset, QPointF(40, 0));
    release({340, 100});
    EXPECT_EQ(asked, 1); // a picked text is dragged, not asked for
}

// ---- tween --------------------------------------------------------------------------------------

class TweenToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        Layer& layer = d->layers[std::size_t(d->activeLayer)];
        layer.frames.clear();
        Frame first;
        first.figures = {stick(1, {0, 0})};
        first.tweenType = kLinearTween;
        Frame second;
        second.figures = {stick(1, {200, 0})};
        second.tweenType = kLinearTween;
        layer.frames[0] = first;
        layer.frames[10] = second;
        Utilities::instance().setUsedFigureId(1);
        d->setActiveTool(kTweenToolId);
    }

    QPointF locationAt(int key)
    {
        return d->layers[std::size_t(d->activeLayer)].frames.at(key).findFigure(1)->location;
    }
};

TEST_F(TweenToolTest, OnAKeyADragRightBlendsTowardTheNextKeyLive)
{
    press({40, 0});
    ASSERT_TRUE(d->tweenDragActive);
    EXPECT_EQ(d->tweenDragKeyframe, 0);
    EXPECT_EQ(d->tweenDragNextKey, 10);
    move({140, 50}); // 100 units right: half way
    EXPECT_DOUBLE_EQ(d->tweenDragBlend, 0.5);
    EXPECT_NEAR(locationAt(0).x(), 100.0, 1e-9);
    move({440, 50}); // beyond 200 units: all the way
    EXPECT_NEAR(locationAt(0).x(), 200.0, 1e-9);
    release({340, 50});
    EXPECT_NEAR(locationAt(0).x(), 200.0, 1e-9);
    EXPECT_FALSE(d->tweenDragActive);
    EXPECT_EQ(undoCount(), 1u);
    Undo::instance().undoIt();
    EXPECT_NEAR(locationAt(0).x(), 0.0, 1e-9);
}

// The onion counts saved at the press come back at the release through their setters, so the
// onion controls hear of it; a drag that left them alone tells nobody.
TEST_F(TweenToolTest, SmallOrVerticalDragsChangeNothingButOnionCountsComeBack)
{
    d->onionCountsLinked = false;
    d->previousOnionSkins = 3;
    d->nextOnionSkins = 2;
    QSignalSpy onionsTold(d, &Director::onionSkinSettingsChanged);
    press({40, 0});
    move({41, 1});
    EXPECT_FALSE(d->tweenDragMoved);
    EXPECT_EQ(d->tweenDragFigureLocation, QPointF(0, 0));
    move({40, 30});
    // Changed on the onion controls while the button is held.
    d->setPreviousOnionSkins(1);
    ASSERT_EQ(onionsTold.count(), 1);
    release({40, 30});
    EXPECT_EQ(locationAt(0), QPointF(0, 0));
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_EQ(d->previousOnionSkins, 3);
    EXPECT_EQ(d->nextOnionSkins, 2);
    EXPECT_EQ(onionsTold.count(), 2);

    press({40, 0});
    move({40, 30});
    release({40, 30});
    EXPECT_EQ(onionsTold.count(), 2);
}

// A drag taken right and brought back to the column it was pressed in ends where it began: the
// key holds its own pose again, with no undo step and no change marked.
TEST_F(TweenToolTest, ADragBroughtBackToItsStartLeavesTheKeyAsItWas)
{
    Undo::instance().clearAll();
    d->sceneModified = false;
    press({40, 0});
    move({140, 0});
    ASSERT_NEAR(locationAt(0).x(), 100.0, 1e-9);
    move({40, 0});
    release({40, 0});
    EXPECT_EQ(locationAt(0), QPointF(0, 0));
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_FALSE(d->sceneModified);
}

// Playback started during the drag: its release puts the key back as it was pressed, with no
// step and no change marked, and the next press arms a new drag.
TEST_F(TweenToolTest, ADragReleasedDuringPlaybackLeavesTheKeyAsItWas)
{
    Undo::instance().clearAll();
    d->sceneModified = false;
    press({40, 0});
    move({140, 0});
    ASSERT_NEAR(locationAt(0).x(), 100.0, 1e-9);
    d->playing = true;
    release({140, 0});
    d->playing = false;
    EXPECT_EQ(locationAt(0), QPointF(0, 0));
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_FALSE(d->sceneModified);
    EXPECT_FALSE(d->tweenDragActive);
    press({40, 0});
    EXPECT_TRUE(d->tweenDragActive);
    release({40, 0});
}

TEST_F(TweenToolTest, OnATweenedFrameTheReleaseInsertsOneKeyWithTheBlendAsOneStep)
{
    d->playhead = 5;
    d->displayFrame = 5;
    d->onTweenFrame = true;
    press({40, 0}); // the figure's joint on the key at 0
    ASSERT_TRUE(d->tweenDragActive);
    EXPECT_TRUE(d->tweenDragOnTweenedFrame);
    EXPECT_EQ(d->tweenDragKeyframe, -1);
    EXPECT_NEAR(d->tweenDragFromFigure.location.x(), 100.0, 1e-9);
    move({140, 0});
    EXPECT_EQ(d->layers[0].frames.size(), 2u); // moves leave the scene alone
    release({240, 0});
    ASSERT_EQ(d->layers[0].frames.count(5), 1u);
    // From 100 toward the next key's 200, the whole way.
    EXPECT_NEAR(locationAt(5).x(), 200.0, 1e-9);
    EXPECT_EQ(locationAt(0), QPointF(0, 0));
    Undo::instance().undoIt();
    EXPECT_EQ(d->layers[0].frames.count(5), 0u);
}

TEST_F(TweenToolTest, ControlOnAFigureThatStandsStillArmsNothing)
{
    Layer& layer = d->layers[0];
    layer.frames[10].figures = {stick(1, {0, 0})};
    d->playhead = 5;
    d->displayFrame = 5;
    d->onTweenFrame = true;
    press({40, 0}, mods(true, false, false));
    EXPECT_FALSE(d->tweenDragActive);
}

} // namespace
