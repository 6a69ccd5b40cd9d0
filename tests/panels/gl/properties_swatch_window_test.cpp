// The colour swatches as the shown window draws them: a selected circle segment's own colour and
// fill colour appear in its two swatches. The grab is kept for a person to look at.
#include "app/main_window.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"

#include "common/test_support.h"
#include "properties_window_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// A bone carrying a filled circle with a colour of its own.
Figure coloredCircleFigure(int id)
{
    Figure figure = propwin::boneAndCircle(id);
    Segment& circle = figure.segments[1];
    circle.useSegmentColor = true;
    circle.setGradient(GradientData::solid(QColor(220, 30, 40)));
    circle.filled = true;
    circle.fillColor = QColor(30, 180, 60);
    return figure;
}

QColor middleOfSwatch(const QImage& grab, const QWidget& window, const QPushButton* swatch)
{
    const QPoint middle = swatch->mapTo(&window, swatch->rect().center());
    return grab.pixelColor(middle);
}

TEST(PropertiesSwatchWindow, ASelectedCircleShowsItsColoursInItsSwatches)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    propwin::selectOnlyFigure(d, coloredCircleFigure(1), 2);
    QTest::qWait(50);

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    const Properties::Controls& c = panel->controls();
    ASSERT_TRUE(c.segmentColorButton->isVisible());
    ASSERT_TRUE(c.fillColorButton->isVisible());
    EXPECT_TRUE(c.segmentColor->isChecked());

    const QImage grab = window.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(grab.save(folder + QStringLiteral("/properties_circle_swatches.png")));
    EXPECT_EQ(middleOfSwatch(grab, window, c.segmentColorButton), QColor(220, 30, 40));
    EXPECT_EQ(middleOfSwatch(grab, window, c.fillColorButton), QColor(30, 180, 60));
}

} // namespace
