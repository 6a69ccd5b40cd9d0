// The tool options bar's line, shape, pen and fill controls reaching Director.
#include "panels/top_bar.h"

#include "panels/properties.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests hand this to setActiveTool before they touch polyfill colours, because the active tool
// decides where a colour picked in the bar ends up.
constexpr int kFillToolId = 5;
constexpr int kPenToolId = 17;

// Gives each test a new Director, an empty selection of its own to fill, and a bar already wired
// to that Director.
class TopBarWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resets come first: d and the bar's controls must both refer to the new instance,
        // otherwise the tests would read one Director while the controls write to another.
        Director::resetInstance();
        Undo::resetInstance();
        d = &Director::instance();
        bar = std::make_unique<TopBar>();
    }
    // Destroys the bar while the Director it is wired to still exists; the next SetUp replaces
    // that Director.
    void TearDown() override { bar.reset(); }

    // Borrowed from the singleton, so it is valid only until the next resetInstance and must not
    // be deleted.
    Director* d = nullptr;
    std::unique_ptr<TopBar> bar;
};

TEST_F(TopBarWiringTest, TheOptionControlsStartHiddenWithTheirDefaults)
{
    EXPECT_TRUE(bar->segmentInheritCheck->isChecked());
    EXPECT_FALSE(bar->shapeRelativeThicknessCheck->isChecked());
    EXPECT_TRUE(bar->penAutoCurveCheck->isChecked());
    const struct
    {
        SliderEdit* slider;
        double minimum;
        double maximum;
        double value;
    } sliders[] = {{bar->penAutoCurveStrengthSlider, 0, 100, 50},
                   {bar->shapePointRoundingSlider, 0, 100, 100},
                   {bar->shapeStarPointsSlider, 3, 12, 5},
                   {bar->shapeStarIndentSlider, 0, 90, 62}};
    for (const auto& s : sliders) {
        // No expected limit is -1, so a getRange that left its arguments alone would fail the
        // checks.
        double minimum = -1;
        double maximum = -1;
        s.slider->getRange(minimum, maximum);
        EXPECT_EQ(minimum, s.minimum) << s.slider->objectName().toStdString();
        EXPECT_EQ(maximum, s.maximum) << s.slider->objectName().toStdString();
        EXPECT_EQ(s.slider->getValue(), s.value) << s.slider->objectName().toStdString();
        // The bar is never shown here, so isVisible would be false for any child. isHidden tells
        // whether the slider itself is hidden.
        EXPECT_TRUE(s.slider->isHidden());
    }
    EXPECT_EQ(bar->finalizePolyfillButton->text(), QStringLiteral("Finalize Polyfill"));
    EXPECT_TRUE(bar->cancelPolyfillButton->isHidden());
}

TEST_F(TopBarWiringTest, TheCheckBoxesAndSlidersSetTheToolOptions)
{
    // The box starts checked, and Qt reports a toggle only on a real change, so false has to come
    // before true for both directions to be exercised.
    bar->segmentInheritCheck->setChecked(false);
    EXPECT_FALSE(d->segmentInherit);
    bar->segmentInheritCheck->setChecked(true);
    EXPECT_TRUE(d->segmentInherit);

    bar->shapeRelativeThicknessCheck->setChecked(true);
    EXPECT_TRUE(d->shapeRelativeThickness);

    bar->penAutoCurveCheck->setChecked(false);
    EXPECT_FALSE(d->profile(PenGroup).ink.autoCurve);
    // Acts like a user's edit: it moves the slider and tells its listeners. 30 differs from the
    // slider's starting 50, so the value must have travelled through the notification.
    bar->penAutoCurveStrengthSlider->setValueAndNotify(30);
    EXPECT_EQ(d->profile(PenGroup).ink.autoCurveStrength, 30.0);

    bar->shapePointRoundingSlider->setValueAndNotify(40);
    EXPECT_EQ(d->shapePointRounding, 40.0);
    bar->shapeStarPointsSlider->setValueAndNotify(7);
    EXPECT_EQ(d->shapeStarPoints, 7);
    bar->shapeStarIndentSlider->setValueAndNotify(30);
    EXPECT_EQ(d->shapeStarIndent, 30.0);

    // Director showing a value back does not echo it into Director.
    d->shapeStarPoints = 4;
    // The slider stands at 7 and Director at 4 when 9 is shown. An echo would turn the 4 into 9,
    // and a setter that did nothing would leave the slider at 7.
    bar->setShapeStarPoints(9);
    EXPECT_EQ(bar->shapeStarPointsSlider->getValue(), 9.0);
    EXPECT_EQ(d->shapeStarPoints, 4);
}

// The same bar serves several tools, so each emit follows the setActiveTool that selects its
// destination. Emitting the signals directly stands in for the user's choice in a colour picker.
TEST_F(TopBarWiringTest, TheColourSignalsReachTheActiveToolsProfile)
{
    d->setActiveTool(kPenToolId);
    emit bar->drawColorChanged(QColor(10, 20, 30));
    EXPECT_EQ(d->profile(PenGroup).brush.color, QColor(10, 20, 30));

    d->setActiveTool(kFillToolId);
    emit bar->polyfillColorSelected(QColor(200, 0, 0));
    EXPECT_EQ(d->polyfillToolColor, QColor(200, 0, 0));
    // The fill colour is held twice, as a plain colour and as the gradient in the group's brush,
    // and one signal has to update both.
    EXPECT_EQ(d->profile(PolyfillGroup).brush.fillGradient.primaryColor(), QColor(200, 0, 0));

    FillPaintData paint;
    paint.gradient = GradientData(QColor(0, 0, 250));
    emit bar->drawFillPaintChanged(paint);
    EXPECT_EQ(d->polyfillToolColor, QColor(0, 0, 250));
}

TEST_F(TopBarWiringTest, UnderTheFillToolTheColourGoesToTheSelectedPolyfillAsOneStep)
{
    // The ids are set by hand so that the selection further down can name figure 1 and polyfill 4.
    Figure figure;
    figure.id = 1;
    Segment bone;
    bone.id = 3;
    bone.location = QPointF(100, 0);
    figure.addSegment(bone);
    Polyfill polyfill;
    polyfill.id = 4;
    polyfill.addSegmentId(-1);
    polyfill.addSegmentId(3);
    figure.polyfills.push_back(polyfill);
    // The frame receives a copy of the figure, so later edits never show in the local variable.
    // The at() call relies on a new Director already having a key at its current frame.
    d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame).figures = {figure};
    d->setActiveTool(kFillToolId);
    d->selectedFigures = {1};
    d->selectedPolyfill = 4;
    // Counted after the setup, so that the difference at the end comes from the colour change
    // alone.
    const std::size_t before = Undo::instance().undos().size();
    // Kept to prove that the profile really changes: had it started as this green, the last check
    // would pass without any update.
    const QColor profileBefore = d->profile(PolyfillGroup).brush.fillGradient.primaryColor();

    emit bar->polyfillColorSelected(QColor(0, 160, 0));
    const Figure* edited =
        d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame).findFigure(1);
    EXPECT_EQ(std::as_const(edited->polyfills)[0].getColor(), QColor(0, 160, 0));
    // The polyfill and the tool's profile both change, yet a single undo entry is expected.
    EXPECT_EQ(Undo::instance().undos().size(), before + 1);
    // The fill tool's own colour follows as well.
    EXPECT_NE(profileBefore, QColor(0, 160, 0));
    EXPECT_EQ(d->profile(PolyfillGroup).brush.fillGradient.primaryColor(), QColor(0, 160, 0));
}

TEST_F(TopBarWiringTest, ThePolyfillButtonsDropAPointAndCancelThePendingPolyfill)
{
    d->setActiveTool(kFillToolId);
    d->pendingFillActive = true;
    d->fillPoints = {3, 5, 7};
    // Points leave from the end, one for each click: {3, 5, 7} becomes {3, 5}. Cancelling then
    // drops the rest together with the pending flag.
    bar->removeLastPointButton->click();
    EXPECT_EQ(d->fillPoints, (std::vector<int>{3, 5}));
    bar->cancelPolyfillButton->click();
    EXPECT_TRUE(d->fillPoints.empty());
    EXPECT_FALSE(d->pendingFillActive);
}

// While the fill tool gathers joints the bar's colour swatch shows the paint the new polyfill
// will get, also when the panel refresh runs on its own (here a step to the next key): the tool's
// own gradient, and a palette swatch it is linked to with the link mark.
TEST_F(TopBarWiringTest, WhileJointsAreGatheredTheSwatchShowsTheFillToolsOwnPaint)
{
    Properties panel;
    d->setProperties(&panel);
    d->setTopBar(bar.get());
    Figure figure;
    figure.id = 1;
    Segment bone;
    bone.id = 3;
    bone.location = QPointF(100, 0);
    // Has to follow the location, from which it works out the bone's length and angle.
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    Layer& layer = d->layers[std::size_t(d->activeLayer)];
    layer.frames.at(d->currentFrame).figures = {figure};
    // A copy of the first key ten frames on gives nextFrame a place to stop, with the same figure
    // and bone present there.
    layer.frames[d->currentFrame + 10] = layer.frames.at(d->currentFrame);
    d->setActiveTool(kFillToolId);
    const int firstKey = d->currentFrame;
    // Called twice, so it first returns from the later key. The press and release land on the
    // bone's location, which starts the gathering, and the step forward then happens with the
    // polyfill still pending.
    const auto gatherOnTheNextKey = [&] {
        d->selectedFrames = {firstKey};
        d->setCurrentFrame(0, false);
        d->handleMouseClick(QPointF(100, 0), false, false, false, false, false, false, false, false,
                            false);
        d->handleMouseRelease(QPointF(100, 0), false, false, false, false);
        d->nextFrame(false);
    };

    const QColor red(200, 20, 20);
    const QColor blue(20, 20, 200);
    emit bar->polyfillGradientSelected(GradientData::twoColor(red, blue, 0));
    gatherOnTheNextKey();
    // If the gathering had ended with the step, the swatch checks below would say nothing about a
    // pending polyfill, so the test stops here.
    ASSERT_TRUE(d->pendingFillActive);
    ASSERT_EQ(d->currentFrame, firstKey + 10);
    GradientData shown = bar->colorSwatchPaint();
    ASSERT_EQ(shown.stops.size(), 2u);
    EXPECT_EQ(shown.stops.front().color, red);
    EXPECT_EQ(shown.stops.back().color, blue);
    EXPECT_FALSE(bar->colorSwatchLinked());

    // Ends the first gathering, so the second one starts afresh with the linked paint.
    d->cancel(false);
    const QColor sea(10, 100, 200);
    const QString swatch = d->addProjectLinkedSwatch(GradientData(sea), QStringLiteral("Sea"));
    d->applyProjectLinkedSwatch(swatch, LinkedColorTarget::ToolFill);
    gatherOnTheNextKey();
    ASSERT_TRUE(d->pendingFillActive);
    // colorSwatchPaint was stored by value, so it must be read again. Sea replaces the earlier red
    // and blue, which rules out a stale swatch.
    shown = bar->colorSwatchPaint();
    ASSERT_FALSE(shown.stops.empty());
    EXPECT_EQ(shown.primaryColor(), sea);
    EXPECT_TRUE(bar->colorSwatchLinked());
    // Director keeps plain pointers and outlives both widgets: the panel dies at the end of this
    // scope and the bar in TearDown.
    d->setTopBar(nullptr);
    d->setProperties(nullptr);
}

} // namespace
