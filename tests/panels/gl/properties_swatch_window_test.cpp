// The colour swatches as the shown window draws them: a selected circle segment's own colour and
// fill colour appear in its two swatches. The grab is kept for a person to look at.
#include "app/main_window.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

const bool kSwatchWindowResets = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
    });
    return true;
}();

// A bone carrying a filled circle with a colour of its own.
Figure coloredCircleFigure(int id)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(200, 200);
    for (int s = 1; s <= 2; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s == 1 ? -1 : s - 1;
        segment.type = s == 2 ? 1 : 0;
        segment.location = QPointF(40.0, 0.0);
        segment.setLengthAndAngle();
        figure.addSegment(segment);
    }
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
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {coloredCircleFigure(1)};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = 2;
    d.updateProperties();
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
