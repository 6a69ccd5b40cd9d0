// Control+Alt with the fill tool picks a colour off the canvas as a person does: a polyfill
// selected by a fill-tool click takes the colour shown under a Control+Alt press elsewhere, as one
// step, and the selection stays.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>

namespace {

// Figure `id` at (x, 0) whose joints bound the square (x, 0) - (x + 100, 100), filled by
// polyfill 4 in `colour`.
Figure squareFillFigure(int id, double x, const QColor& colour)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(x, 0);
    const std::pair<int, QPointF> bones[] = {{3, {100, 0}}, {5, {0, 100}}, {7, {-100, 0}}};
    int parent = -1;
    for (const auto& [segment, vector] : bones) {
        Segment s;
        s.id = segment;
        s.parent = parent;
        s.location = vector;
        s.setLengthAndAngle();
        figure.addSegment(s);
        parent = segment;
    }
    Polyfill square;
    square.id = 4;
    for (int joint : {-1, 3, 5, 7})
        square.addSegmentId(joint);
    square.setGradient(GradientData::solid(colour));
    figure.polyfills.push_back(square);
    figure.insertPolyfillMarker(4, static_cast<int>(figure.segments.size()));
    return figure;
}

QColor polyfillColour(const Director& d, int figureId)
{
    const Figure* figure = d.layers.at(0).frames.at(0).findFigure(figureId);
    return figure ? figure->polyfills.front().getGradient().primaryColor() : QColor();
}

bool nearColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

} // namespace

TEST(FillEyedropperWindow, AControlAltPressGivesTheSelectedPolyfillTheColourShown)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    const QColor red(200, 30, 30);
    const QColor green(30, 170, 30);
    Frame key;
    key.figures = {squareFillFigure(1, -150, red), squareFillFigure(2, 50, green)};
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    Utilities::instance().setUsedFigureId(2);
    for (int id : {1, 2})
        d.buildFill(d.layers[0].frames[0], 0, id);
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.updateViews(false);
    registeredCommand("fill_tool")->trigger();
    viewer->update();
    QTest::qWait(300);

    // A fill-tool click inside the red square, away from its bones, selects its polyfill.
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(-120, 60)).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedPolyfill, 4);
    const std::size_t steps = Undo::instance().undos().size();

    // Control+Alt on the green square: the red one turns the green shown there.
    const QPoint onGreen = viewer->canvasPointToWidget(QPointF(80, 60)).toPoint();
    QTest::mousePress(viewer, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, onGreen);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, onGreen);
    QCoreApplication::processEvents();
    ASSERT_TRUE(viewer->lastEyedropperColor.isValid());
    EXPECT_TRUE(nearColour(viewer->lastEyedropperColor, green))
        << viewer->lastEyedropperColor.name().toStdString();
    EXPECT_TRUE(nearColour(polyfillColour(d, 1), green))
        << polyfillColour(d, 1).name().toStdString();
    EXPECT_EQ(polyfillColour(d, 2), green);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d.selectedPolyfill, 4);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);

    registeredCommand("undo")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(polyfillColour(d, 1), red);
}
