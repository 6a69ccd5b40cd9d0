// The number fields of the properties panel and the options bar, typed into as a person does: a
// typed value is one undo step when it is committed, Return hands the keys back to the canvas
// (so that Ctrl+Z then undoes the scene change), and the field shows the value in force.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// A figure of one bone whose segment shows clip 40: the panel then shows the clip segment's
// page, with its Thickness and Opacity rows and the Length and Angle fields.
Figure clipBoneFigure()
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(200, 200);
    Segment segment;
    segment.id = 1;
    segment.parent = -1;
    segment.type = 0;
    segment.location = QPointF(40.0, 0.0);
    segment.thickness = 1.0;
    segment.segGroupId = 40;
    segment.setLengthAndAngle();
    figure.addSegment(segment);
    return figure;
}

QString shownNumber(double value, int decimals)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

class NumberFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
    }

    static Director& director() { return Director::instance(); }
    static std::size_t undoCount() { return Undo::instance().undos().size(); }

    void selectClipSegment()
    {
        Director& d = director();
        Group clip;
        clip.id = 40;
        d.groups.push_back(clip);
        Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
        key.figures = {clipBoneFigure()};
        d.selectedFrames = {d.currentFrame};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
        d.updateProperties();
        QTest::qWait(20);
    }

    static const Segment& segment()
    {
        Director& d = director();
        return d.layers[std::size_t(d.activeLayer)]
            .frames.at(d.currentFrame)
            .figures.front()
            .segments.front();
    }

    // Clicks into the field, types, and presses the key; the events the press queued run.
    static void typeAndPress(NumericLineEdit* field, const QString& text, Qt::Key key)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, text);
        QTest::keyClick(field, key);
        QApplication::processEvents();
    }

    // Ctrl+Z where the keys are now, through the window's shortcut.
    static void pressUndo()
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }

    bool canvasHasTheKeys() const { return QApplication::focusWidget() == viewer; }

    MainWindow window;
    Viewer* viewer = nullptr;
};

// Each field of the clip segment's page: typed, committed with Return (or Enter), it is one undo
// step, the canvas has the keys, and Ctrl+Z there puts the value back.
TEST_F(NumberFields, APanelValueTypedIsOneStepAndCtrlZUndoesIt)
{
    selectClipSegment();
    const Properties::Controls& c = window.propertiesPanel()->controls();
    struct Row
    {
        const char* name;
        NumericLineEdit* field;
        QString typed;
        Qt::Key key;
        std::function<double()> model;
        double before;
        double after;
    };
    const auto alpha = [] { return double(segment().getColor().alpha()); };
    const auto thickness = [] { return segment().thickness; };
    const auto length = [] { return segment().length; };
    const auto degrees = [] { return segment().angle * 180.0 / std::numbers::pi; };
    const Row rows[] = {
        {"Opacity", c.opacity->lineEdit(), "60", Qt::Key_Return, alpha, 255.0, 60.0},
        {"Thickness", c.thickness->lineEdit(), QLocale::system().toString(2.5), Qt::Key_Enter,
         thickness, 1.0, 2.5},
        {"Length", c.lengthField, "75", Qt::Key_Return, length, 40.0, 75.0},
        {"Angle", c.angleField, "30", Qt::Key_Return, degrees, 0.0, 30.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.field->isVisible());
        ASSERT_NEAR(row.model(), row.before, 1e-6);
        const std::size_t steps = undoCount();
        typeAndPress(row.field, row.typed, row.key);
        EXPECT_NEAR(row.model(), row.after, 1e-6);
        EXPECT_EQ(undoCount(), steps + 1) << "one step for the typed value";
        EXPECT_TRUE(canvasHasTheKeys());
        EXPECT_FALSE(row.field->hasFocus());

        pressUndo();
        EXPECT_EQ(undoCount(), steps);
        EXPECT_NEAR(row.model(), row.before, 1e-6);
    }
}

// Leaving a field by Tab commits the typed value as one step too, and the keys go where Tab
// sent them, not to the canvas.
TEST_F(NumberFields, TabCommitsOnceAndMovesOn)
{
    selectClipSegment();
    NumericLineEdit* field = window.propertiesPanel()->controls().opacity->lineEdit();
    ASSERT_TRUE(field->isVisible());
    const std::size_t steps = undoCount();
    typeAndPress(field, QStringLiteral("128"), Qt::Key_Tab);
    EXPECT_EQ(segment().getColor().alpha(), 128);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(canvasHasTheKeys());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

// A clip whose paint follows a swatch: the opacity typed becomes the clip's own colour, the
// swatch's colour at the new alpha, and a later edit of the swatch no longer reaches it. Undo
// puts the link back.
TEST_F(NumberFields, OpacityOnAClipThatFollowsASwatchTakesItOffTheSwatch)
{
    selectClipSegment();
    Director& d = director();
    const QColor sea(10, 100, 200);
    const QString swatch = d.addProjectLinkedSwatch(GradientData(sea), QStringLiteral("Sea"));
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::SegmentStrokeGradient);
    ASSERT_TRUE(segment().gradientLink.linked);
    ASSERT_EQ(segment().getColor(), sea);
    d.updateProperties();
    SliderEdit* opacity = window.propertiesPanel()->controls().opacity;
    ASSERT_TRUE(opacity->lineEdit()->isVisible());
    ASSERT_EQ(opacity->getValue(), 255);

    const std::size_t steps = undoCount();
    typeAndPress(opacity->lineEdit(), QStringLiteral("60"), Qt::Key_Return);
    EXPECT_EQ(segment().getColor(), QColor(10, 100, 200, 60));
    EXPECT_FALSE(segment().gradientLink.linked);
    EXPECT_EQ(undoCount(), steps + 1);
    d.updateProperties();
    EXPECT_EQ(opacity->getValue(), 60) << "the panel reads the clip's colour back";

    pressUndo();
    EXPECT_TRUE(segment().gradientLink.linked);
    EXPECT_EQ(segment().getColor(), sea);

    Undo::instance().redo();
    d.updateProjectLinkedSwatch(swatch, GradientData(QColor(200, 0, 0)), QString());
    EXPECT_EQ(segment().getColor(), QColor(10, 100, 200, 60)) << "no longer on the swatch";
}

// The options bar's whole-number fields under the draw tool: the value typed is the one in force
// after Return, and the field shows it, also for a number beyond the field's range; tool options
// are no scene edit, so no undo step.
TEST_F(NumberFields, ABarValueTypedIsTheValueInForce)
{
    registeredCommand("draw_tool")->trigger();
    QApplication::processEvents();
    Director& d = director();
    TopBar* bar = window.topBarWidget();
    const auto drawInk = [&d] { return d.profile(DrawGroup).ink; };
    struct Row
    {
        const char* name;
        SliderEdit* slider;
        const char* typed;
        std::function<double()> model;
        double inForce;
    };
    const Row rows[] = {
        {"Width", bar->thicknessSlider, "25", [&d] { return d.getThickness(); }, 25.0},
        // The draw tool's widths end at 100.
        {"Width beyond the range", bar->thicknessSlider, "400", [&d] { return d.getThickness(); },
         100.0},
        {"Precision", bar->precisionSlider, "12", [&] { return drawInk().precision; }, 12.0},
        // The draw tool's precision ends at 40.
        {"Precision beyond the range", bar->precisionSlider, "90",
         [&] { return drawInk().precision; }, 40.0},
        {"Stabilize", bar->stabilizationSlider, "35",
         [&] { return double(drawInk().stabilization); }, 35.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NumericLineEdit* field = row.slider->lineEdit();
        ASSERT_TRUE(field->isVisible());
        const std::size_t steps = undoCount();
        typeAndPress(field, QString::fromLatin1(row.typed), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(row.model(), row.inForce);
        EXPECT_EQ(field->text(), shownNumber(row.inForce, 0));
        EXPECT_EQ(undoCount(), steps);
        EXPECT_TRUE(canvasHasTheKeys());
    }
}

} // namespace
