// Authoring a morph stop in the shown window: inside an edited clip with its "Smile" slider armed
// at 1, a sculpt drag on the canvas reshapes the drawing and becomes the channel's stop; with the
// slider back at 0 the canvas shows the drawing at rest again. The canvas grabs are kept as test
// artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/group.h"
#include "morph_clip_support.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

constexpr int kMorphClip = 7;

// The scene shows the clip through figure 500; the clip holds the bar and a "Smile" channel
// without stops.
void putSmileClip(Director& d)
{
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    morphwin::showClipThroughFigure500(d, kMorphClip, morphwin::redBarInk(), {smile});
}

QImage canvasNow(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

TEST(MainWindowMorphSculpt, ASculptDragWithSmileArmedBecomesItsStopAndRestComesBackAtZero)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putSmileClip(d);
    d.beginEditMovieClipGroup(kMorphClip, 500);
    ASSERT_TRUE(d.editingClip);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);

    const QImage rest = canvasNow(*viewer, QStringLiteral("morph_sculpt_rest.png"));
    const QRect restBar = canvaswin::extentOf(rest, morphwin::isBarRed).box;
    ASSERT_FALSE(restBar.isEmpty()) << "the bar is not drawn";

    // The Morphs panel comes later: the slider is set as it will set it.
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    cmdtest::command("sculpt_tool")->trigger();
    ASSERT_EQ(d.currentTool, 14);
    d.sculptMode = 0; // grab
    d.sculptThickness = 200.0;

    // Grab the bar's lower edge in the middle and pull it 100 down.
    const canvaswin::CanvasMap map(*viewer);
    const QPoint from = map.toWidget({0, 20});
    const QPoint to = map.toWidget({0, 120});
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(viewer, from + (to - from) * step / 8);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);

    const Frame& key = d.layers[0].frames.at(0);
    ASSERT_EQ(key.morphChannels.size(), 1u);
    ASSERT_EQ(key.morphChannels[0].stops.size(), 1u) << "the reshape is not recorded";
    EXPECT_DOUBLE_EQ(key.morphChannels[0].stops[0].position, 1.0);

    const QImage smiling = canvasNow(*viewer, QStringLiteral("morph_sculpt_smile.png"));
    const QRect smilingBar = canvaswin::extentOf(smiling, morphwin::isBarRed).box;
    // Pulled down by about 100 units in the middle: far below where the bar ended at rest.
    const double pixelsPer100 = 100.0 / map.unitsPerPixel;
    EXPECT_GT(smilingBar.bottom(), restBar.bottom() + 0.5 * pixelsPer100)
        << "the canvas does not show the reshape";

    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.0);
    EXPECT_FALSE(d.morphSessionActive);
    const QImage back = canvasNow(*viewer, QStringLiteral("morph_sculpt_back_at_rest.png"));
    const QRect backBar = canvaswin::extentOf(back, morphwin::isBarRed).box;
    EXPECT_LE(std::abs(backBar.top() - restBar.top()), 1);
    EXPECT_LE(std::abs(backBar.bottom() - restBar.bottom()), 1);
    EXPECT_LE(std::abs(backBar.left() - restBar.left()), 1);
    EXPECT_LE(std::abs(backBar.right() - restBar.right()), 1);
    EXPECT_EQ(d.layers[0].frames.at(0).morphChannels[0].stops.size(), 1u);
}

// The figure's geometry as the key holds it: its location and every segment's location.
std::vector<QPointF> inkPlaces(const Frame& key)
{
    std::vector<QPointF> places;
    for (const Figure& figure : key.figures) {
        places.push_back(figure.location);
        for (const Segment& segment : figure.segments)
            places.push_back(segment.location);
    }
    return places;
}

void leftDrag(Viewer& viewer, QPoint from, QPoint to)
{
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&viewer, from + (to - from) * step / 8);
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
}

// Two left drags with the Move tool while Smile is armed: each release records the stop, and two
// Ctrl+Z take the drawing back through the first drag's stop to the rest drawing with no stop.
TEST(MainWindowMorphSculpt, EachLeftDragWithSmileArmedIsRecordedAndUndoesStepByStep)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putSmileClip(d);
    d.beginEditMovieClipGroup(kMorphClip, 500);
    ASSERT_TRUE(d.editingClip);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    canvasNow(*viewer, QStringLiteral("morph_left_drag_rest.png"));
    const std::vector<QPointF> rest = inkPlaces(d.layers[0].frames.at(0));

    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    ASSERT_TRUE(d.morphSessionActive);
    cmdtest::command("move_tool")->trigger();
    ASSERT_EQ(d.currentTool, 0);
    const canvaswin::CanvasMap map(*viewer);

    // The bone's tip, dragged toward 60 right (the bone turns toward the pointer), then from
    // where the tip went 60 down.
    leftDrag(*viewer, map.toWidget({0, 20}), map.toWidget({60, 20}));
    const Frame& key = d.layers[0].frames.at(0);
    ASSERT_EQ(key.morphChannels[0].stops.size(), 1u) << "the first drag is not recorded";
    const std::vector<QPointF> afterFirst = inkPlaces(key);
    ASSERT_NE(afterFirst, rest) << "the drag moved nothing";
    const QPointF tip = key.figures.at(0).location + key.figures.at(0).segments.at(0).location;
    leftDrag(*viewer, map.toWidget(tip), map.toWidget(tip + QPointF(0.0, 60.0)));
    ASSERT_EQ(key.morphChannels[0].stops.size(), 1u);
    const std::vector<QPointF> afterSecond = inkPlaces(key);
    ASSERT_NE(afterSecond, afterFirst) << "the second drag moved nothing";
    EXPECT_TRUE(d.morphSessionActive);

    // Ctrl+Z on the canvas, through the window's shortcut.
    ASSERT_TRUE(cmdtest::showActive(window));
    viewer->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), viewer);
    QTest::keyClick(viewer, Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(50);
    // Smile still at 1: the drawing shows the first drag's stop.
    ASSERT_EQ(d.layers[0].frames.at(0).morphChannels[0].stops.size(), 1u);
    EXPECT_EQ(inkPlaces(d.layers[0].frames.at(0)), afterFirst);
    QTest::keyClick(viewer, Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_TRUE(d.layers[0].frames.at(0).morphChannels[0].stops.empty());
    EXPECT_EQ(inkPlaces(d.layers[0].frames.at(0)), rest) << "undo left a blended drawing";
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 0.0);
    EXPECT_EQ(inkPlaces(d.layers[0].frames.at(0)), rest) << "the rest drawing took the drag";
}

} // namespace
