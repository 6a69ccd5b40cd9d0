// The tool options bar's line, shape, pen and fill controls reaching Director.
#include "panels/top_bar.h"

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

constexpr int kFillToolId = 5;
constexpr int kPenToolId = 17;

class TopBarWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        d = &Director::instance();
        bar = std::make_unique<TopBar>();
    }
    void TearDown() override { bar.reset(); }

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
        double minimum = -1;
        double maximum = -1;
        s.slider->getRange(minimum, maximum);
        EXPECT_EQ(minimum, s.minimum) << s.slider->objectName().toStdString();
        EXPECT_EQ(maximum, s.maximum) << s.slider->objectName().toStdString();
        EXPECT_EQ(s.slider->getValue(), s.value) << s.slider->objectName().toStdString();
        EXPECT_TRUE(s.slider->isHidden());
    }
    EXPECT_EQ(bar->finalizePolyfillButton->text(), QStringLiteral("Finalize Polyfill"));
    EXPECT_TRUE(bar->cancelPolyfillButton->isHidden());
}

TEST_F(TopBarWiringTest, TheCheckBoxesAndSlidersSetTheToolOptions)
{
    bar->segmentInheritCheck->setChecked(false);
    EXPECT_FALSE(d->segmentInherit);
    bar->segmentInheritCheck->setChecked(true);
    EXPECT_TRUE(d->segmentInherit);

    bar->shapeRelativeThicknessCheck->setChecked(true);
    EXPECT_TRUE(d->shapeRelativeThickness);

    bar->penAutoCurveCheck->setChecked(false);
    EXPECT_FALSE(d->profile(PenGroup).ink.autoCurve);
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
    bar->setShapeStarPoints(9);
    EXPECT_EQ(bar->shapeStarPointsSlider->getValue(), 9.0);
    EXPECT_EQ(d->shapeStarPoints, 4);
}

TEST_F(TopBarWiringTest, TheColourSignalsReachTheActiveToolsProfile)
{
    d->setActiveTool(kPenToolId);
    emit bar->drawColorChanged(QColor(10, 20, 30));
    EXPECT_EQ(d->profile(PenGroup).brush.color, QColor(10, 20, 30));

    d->setActiveTool(kFillToolId);
    emit bar->polyfillColorSelected(QColor(200, 0, 0));
    EXPECT_EQ(d->polyfillToolColor, QColor(200, 0, 0));
    EXPECT_EQ(d->profile(PolyfillGroup).brush.fillGradient.primaryColor(), QColor(200, 0, 0));

    FillPaintData paint;
    paint.gradient = GradientData(QColor(0, 0, 250));
    emit bar->drawFillPaintChanged(paint);
    EXPECT_EQ(d->polyfillToolColor, QColor(0, 0, 250));
}

TEST_F(TopBarWiringTest, UnderTheFillToolTheColourGoesToTheSelectedPolyfillAsOneStep)
{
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
    d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame).figures = {figure};
    d->setActiveTool(kFillToolId);
    d->selectedFigures = {1};
    d->selectedPolyfill = 4;
    const std::size_t before = Undo::instance().undos().size();
    const QColor profileBefore = d->profile(PolyfillGroup).brush.fillGradient.primaryColor();

    emit bar->polyfillColorSelected(QColor(0, 160, 0));
    const Figure* edited =
        d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame).findFigure(1);
    EXPECT_EQ(std::as_const(edited->polyfills)[0].getColor(), QColor(0, 160, 0));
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
    bar->removeLastPointButton->click();
    EXPECT_EQ(d->fillPoints, (std::vector<int>{3, 5}));
    bar->cancelPolyfillButton->click();
    EXPECT_TRUE(d->fillPoints.empty());
    EXPECT_FALSE(d->pendingFillActive);
}

} // namespace
