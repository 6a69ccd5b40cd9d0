// The transform fields and the Thickness, Opacity and Scale rows: what they show, their ranges,
// and which of them a page shows.
#include "panels/properties.h"

#include "director/core/director.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// Drives the panel through its own methods. The Director is neither reset nor handed the panel, so
// a test that needs a scene builds it itself.
class PropertiesRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields show numbers in the system locale; the expected texts use the C locale.
        previousLocale = QLocale();
        // Set before the panel is built, so its fields do not start out with the system's decimal
        // sign. TearDown goes the other way: the panel first, then the locale.
        QLocale::setDefault(QLocale::c());
        panel = std::make_unique<Properties>();
    }
    void TearDown() override
    {
        panel.reset();
        QLocale::setDefault(previousLocale);
    }

    const Properties::Controls& c() const { return panel->controls(); }
    // Typing needs the keyboard focus, which only an active window hands out.
    void showActive()
    {
        // An ASSERT that fails in a helper returns from the helper alone; the calling test carries
        // on with the failure recorded.
        panel->show();
        QApplication::setActiveWindow(panel.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }

    QLocale previousLocale;
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesRows, TransformFieldsClampAndShowOneDecimal)
{
    // X and Y are cut to -4000..4000, so 5000 shows as 4000.0 and -4500.26 as -4000.0. The angle
    // 12.345 is only rounded, to 12.3, and a length of 0.2 is raised to the minimum of 1.
    panel->setX(5000);
    EXPECT_EQ(c().xField->text(), QStringLiteral("4000.0"));
    panel->setY(-4500.26);
    EXPECT_EQ(c().yField->text(), QStringLiteral("-4000.0"));
    panel->setAngle(12.345);
    EXPECT_EQ(c().angleField->text(), QStringLiteral("12.3"));
    panel->setLength(0.2);
    EXPECT_EQ(c().lengthField->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(c().angleField->wrapsAngle);
}

TEST_F(PropertiesRows, LengthAndAngleTakeTheCellsOfXAndY)
{
    panel->showFigurePositionControls();
    EXPECT_FALSE(c().transformRow->isHidden());
    EXPECT_FALSE(c().xField->isHidden());
    EXPECT_TRUE(c().lengthField->isHidden());
    panel->showSegmentTransformControls();
    EXPECT_TRUE(c().xField->isHidden());
    EXPECT_TRUE(c().yField->isHidden());
    EXPECT_FALSE(c().lengthField->isHidden());
    EXPECT_FALSE(c().angleField->isHidden());

    auto* grid = qobject_cast<QGridLayout*>(c().transformRow->layout());
    ASSERT_NE(grid, nullptr);
    // Row and column keep their -1 when the widget is not in the grid. The spans are read because
    // getItemPosition() asks for them, but they are not compared.
    const auto cell = [grid](QWidget* widget) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        return std::make_pair(row, column);
    };
    // Two widgets can share a cell as long as one of them is hidden, so each page has to hide the
    // pair it does not use.
    EXPECT_EQ(cell(c().lengthField), cell(c().xField));
    EXPECT_EQ(cell(c().angleField), cell(c().yField));
    EXPECT_EQ(cell(c().lengthLabel), cell(c().xLabel));
    EXPECT_EQ(cell(c().angleLabel), cell(c().yLabel));
    panel->hideTransformControls();
    EXPECT_TRUE(c().transformRow->isHidden());
}

TEST_F(PropertiesRows, OpacityMovesInWholeStepsAndResetsTo255)
{
    double minimum = 0, maximum = 0;
    c().opacity->getRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 255);
    const QSlider* track = c().opacity->slider();
    // Walks the whole track, since a single position that mapped to a fraction would let a drag
    // set an opacity between two whole numbers.
    for (int position = track->minimum(); position <= track->maximum(); ++position) {
        const double value = c().opacity->sliderPositionToValue(position);
        EXPECT_EQ(value, std::round(value)) << position;
    }
    QSignalSpy spy(panel.get(), &Properties::opacityChangedSignal);
    // The drag to 100 sends (100, true) while the slider is held and (100, false) when it is let
    // go; the flag tells a step on the way from the final value.
    c().opacity->slider()->setSliderDown(true);
    c().opacity->slider()->setValue(c().opacity->valueToSliderPosition(100));
    c().opacity->slider()->setSliderDown(false);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0), (QVariantList{100, true}));
    EXPECT_EQ(spy.at(1), (QVariantList{100, false}));

    // Showing a value is silent and the count stays at 2. A reset is an edit: it sends one signal,
    // already marked final.
    panel->updateOpacity(10);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(c().opacity->getValue(), 10);
    c().opacity->resetToDefault();
    EXPECT_EQ(c().opacity->getValue(), 255);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2), (QVariantList{255, false}));
}

TEST_F(PropertiesRows, ThicknessSwitchesBetweenFactorAndAbsolute)
{
    // The spy is in place before both calls to updateThickness(), so the count of 0 further down
    // covers the switch to the factor and the switch to the absolute range.
    QSignalSpy spy(panel.get(), &Properties::thicknessChanged);
    // The second argument picks the mode: false gives a factor of 0 to 50, true an absolute
    // thickness of 1 to 1000 in whole numbers. Range, label and default belong to the mode.
    panel->updateThickness(0.5, false);
    SliderEdit* slider = c().thickness;
    double minimum = 0, maximum = 0;
    slider->getRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 50);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.5);
    EXPECT_EQ(c().thicknessLabel->text(), QStringLiteral("Factor: "));
    // The left half of the track spans 0 to 5, the right half 5 to 50.
    const QSlider* track = slider->slider();
    // The track has integer positions and may have none exactly in the middle, so 5.0 is checked
    // with a tolerance of 0.1, the ends with almost none.
    const int middle = (track->minimum() + track->maximum()) / 2;
    EXPECT_NEAR(slider->sliderPositionToValue(middle), 5.0, 0.1);
    EXPECT_NEAR(slider->sliderPositionToValue(track->minimum()), 0.0, 1e-9);
    EXPECT_NEAR(slider->sliderPositionToValue(track->maximum()), 50.0, 1e-9);

    panel->updateThickness(10, true);
    slider->getRange(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 1000);
    EXPECT_DOUBLE_EQ(slider->getValue(), 10);
    EXPECT_EQ(c().thicknessLabel->text(), QStringLiteral("Thickness: "));
    EXPECT_EQ(spy.count(), 0);
    // The default of the absolute mode is 22. The reset reports it once, as a final value.
    slider->resetToDefault();
    EXPECT_DOUBLE_EQ(slider->getValue(), 22);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0), (QVariantList{22.0, false}));
    // Integer: a half value is not kept.
    panel->updateThickness(10.4, true);
    EXPECT_DOUBLE_EQ(slider->getValue(), 10);
}

TEST_F(PropertiesRows, SizeRowsShowAndHideWithTheirLabelAndSlider)
{
    panel->setThicknessControlsVisible(true);
    panel->setScaleControlsVisible(true);
    panel->setOpacityControlsVisible(true);
    // The casts give the list one element type, which a braced list in a range-for needs.
    for (QWidget* widget : {c().thicknessRow, static_cast<QWidget*>(c().thicknessLabel),
                            static_cast<QWidget*>(c().thickness), c().scaleRow, c().opacityRow})
        EXPECT_FALSE(widget->isHidden());
    panel->setOpacityControlsVisible(false);
    // isHidden() tells a widget's own flag and not that of its parent, so the label and slider
    // must be hidden themselves, not just sit in a hidden row.
    EXPECT_TRUE(c().opacityRow->isHidden());
    EXPECT_TRUE(c().opacityLabel->isHidden());
    EXPECT_TRUE(c().opacity->isHidden());

    double minimum = 0, maximum = 0;
    c().scale->getRange(minimum, maximum);
    EXPECT_DOUBLE_EQ(minimum, 0.1);
    EXPECT_DOUBLE_EQ(maximum, 20);
    panel->updateScale(2.345);
    // The tolerance takes in both 2.345 as given and 2.35 rounded to two decimals, 0.005 apart;
    // 2.34 would fail.
    EXPECT_NEAR(c().scale->getValue(), 2.35, 0.006);
}

TEST_F(PropertiesRows, TheFlipRowHidesWhenBothFlipBoxesAreHidden)
{
    // The row is shown explicitly first, so that its hiding can only come from
    // syncTopClusterRows(), which looks at the boxes inside.
    c().flipRow->show();
    c().flipV->hide();
    c().flipH->hide();
    panel->syncTopClusterRows();
    EXPECT_TRUE(c().flipRow->isHidden());
    // One visible box is enough to bring the row back; flipV is still hidden. The command row
    // below follows the same rule with its five buttons.
    c().flipH->show();
    panel->syncTopClusterRows();
    EXPECT_FALSE(c().flipRow->isHidden());

    for (QToolButton* button :
         {c().centerFigure, c().flipHCommand, c().flipVCommand, c().moveBack, c().bringFront})
        button->hide();
    c().commandRow->show();
    panel->syncTopClusterRows();
    EXPECT_TRUE(c().commandRow->isHidden());
    c().bringFront->show();
    panel->syncTopClusterRows();
    EXPECT_FALSE(c().commandRow->isHidden());
}

TEST_F(PropertiesRows, TaperSlidersShowValuesQuietly)
{
    // The middle slider accepts negative values, so -3 is kept, while 12 is beyond the end
    // slider's range.
    QSignalSpy spy(panel.get(), &Properties::taperMiddleChangedSignal);
    panel->setTaperStart(2);
    panel->setTaperMiddle(-3);
    panel->setTaperEnd(12);
    EXPECT_DOUBLE_EQ(c().taperStart->getValue(), 2);
    EXPECT_DOUBLE_EQ(c().taperMiddle->getValue(), -3);
    EXPECT_DOUBLE_EQ(c().taperEnd->getValue(), 10); // clamped to 0..10
    EXPECT_EQ(spy.count(), 0);
}

// The fields reach the Director's receivers directly: a typed 12 moves the figure or reshapes
// its selected segment in the current keyframe.
TEST_F(PropertiesRows, TypedTransformValuesReachTheDirector)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Figure figure;
    figure.id = 1;
    Segment segment;
    segment.id = 1;
    // The segment lies along the x axis at angle 0, so its end point's x equals its length.
    segment.location = QPointF(30, 0);
    segment.length = 30;
    figure.segments.push_back(segment);
    d.layers[0].frames[0].figures.push_back(figure);
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    showActive();
    // Looked up afresh: an edit may replace the keyframe's figures.
    const auto shown = [&d]() -> const Figure& { return d.layers[0].frames[0].figures[0]; };
    // Each entry holds the field, a name for the failure text, whether the field is on the figure
    // position page, and the check. Length must come before angle: its check reads x alone, which
    // equals the length only while the segment is at angle 0. A typed Y of 12 is stored as -12, so
    // the field counts upwards.
    const std::tuple<NumericLineEdit*, const char*, bool, std::function<bool()>> fields[] = {
        {c().xField, "xChanged", true, [&] { return shown().location.x() == 12.0; }},
        {c().yField, "yChanged", true, [&] { return shown().location.y() == -12.0; }},
        {c().lengthField, "lengthChanged", false,
         [&] { return std::abs(shown().segments[0].location.x() - 12.0) < 1e-9; }},
        {c().angleField, "angleChanged", false,
         [&] {
             // The factor turns radians into degrees. atan2() ignores the length, so the check
             // holds whatever length the previous entry left.
             const QPointF at = shown().segments[0].location;
             return std::abs(std::atan2(at.y(), at.x()) * 57.295779513 - 12.0) < 1e-6;
         }},
    };
    for (const auto& [field, receiver, position, reached] : fields) {
        // A hidden field cannot take the keyboard focus, so the page that holds the field is shown
        // before typing.
        if (position)
            panel->showFigurePositionControls();
        else
            panel->showSegmentTransformControls();
        field->setFocus();
        // With the old text selected, the typed 12 replaces it instead of being added to it;
        // Return then commits.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(reached()) << receiver;
    }
}

TEST_F(PropertiesRows, CancellingTransformEditsTouchesOnlyTheFieldBeingTyped)
{
    panel->showFigurePositionControls();
    showActive();
    panel->setX(10);
    panel->setY(20);
    c().xField->setFocus();
    c().xField->selectAll();
    // The 99 is typed but not committed, so cancelling has the earlier 10 to go back to.
    QTest::keyClicks(c().xField, QStringLiteral("99"));
    panel->cancelTransformEdits();
    EXPECT_EQ(c().xField->getValue(), 10);
    EXPECT_EQ(c().yField->getValue(), 20);
    // With the focus gone no field is being typed in, so cancelling must leave even a text that
    // differs from the stored value: 55 stays, although Y was last set to 20.
    c().xField->clearFocus();
    c().yField->setText(QStringLiteral("55")); // not focused: not being typed in
    panel->cancelTransformEdits();
    EXPECT_EQ(c().yField->text(), QStringLiteral("55"));
}

} // namespace
