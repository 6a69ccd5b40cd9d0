// Delete pressed on the canvas with a polyfill selected takes it out of every selected key that
// holds it, as one step that Ctrl+Z undoes.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "model/polyfill.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// Figure 5: three bones and polyfill 1 through their tips, drawn between the bones.
Figure polyfillDeleteFigure()
{
    // The arm's bones have the ids 1, 2 and 3, which the polyfill refers to.
    Figure figure = vktest::armFigure(5, QPointF(0, 0), 3, 0.5);
    Polyfill fill;
    fill.id = 1;
    for (int bone : {1, 2, 3})
        fill.addSegmentId(bone);
    figure.polyfills.push_back(fill);
    // Position 1 puts the marker after the first bone and before the other two.
    figure.insertPolyfillMarker(1, 1);
    return figure;
}

// Also false when the key has no figure 5, so the test checks for the figure itself before it
// reads a false as a removed polyfill.
bool holdsPolyfill(const Frame& key)
{
    const Figure* figure = key.findFigure(5);
    return figure && figure->getPolyfillPosition(1) >= 0;
}

// The figure keeps the polyfill and its place in the drawing order separately. Delete has to
// remove both and undo has to bring both back, so each has its own check.
bool holdsMarker(const Frame& key)
{
    const Figure* figure = key.findFigure(5);
    return figure && figure->getPolyfillMarkerPosition(1) >= 0;
}

TEST(MainWindowPolyfillDelete, DeleteTakesTheSelectedPolyfillOutOfTheSelectedKeys)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    QWidget* canvas = window.viewerWidget();
    ASSERT_NE(canvas, nullptr);
    QAction* move = Commands::instance().getActionById(QStringLiteral("move_tool"));
    ASSERT_NE(move, nullptr);
    move->trigger();
    QApplication::processEvents();

    // Keys 0, 5 and 10 hold the figure with its polyfill; keys 0 and 5 are selected.
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    layer.frames.clear();
    for (int key : {0, 5, 10})
        layer.frames[key] = vktest::frameOf({polyfillDeleteFigure()});
    ASSERT_TRUE(holdsMarker(layer.frames.at(0)));
    // The selection is set directly: two selected keys with the playhead on the first, figure 5,
    // and no segment, so that the polyfill is what Delete applies to. Key 10 is left out to show
    // that the removal stops at the selected keys.
    d.currentFrame = 0;
    d.playhead = 0;
    d.onTweenFrame = false;
    d.selectedFrames = {0, 5};
    d.selectedFigures = {5};
    d.activeFigureId = 5;
    d.selectedSegment = -1;
    d.selectedSegments.clear();
    d.selectedPolyfill = 1;
    d.lastClicked = 2;
    d.updateProperties();
    QApplication::processEvents();
    // Counted after the setup, so the difference below is what Delete alone recorded.
    const std::size_t records = Undo::instance().undos().size();

    // The key presses go to the canvas, which is given the focus first, here and again before the
    // undo.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Delete);
    QApplication::processEvents();

    for (int key : {0, 5}) {
        SCOPED_TRACE(key);
        const Frame& frame = layer.frames.at(key);
        ASSERT_NE(frame.findFigure(5), nullptr) << "the figure itself stays";
        EXPECT_FALSE(holdsPolyfill(frame));
        EXPECT_FALSE(holdsMarker(frame)) << "its place in the drawing order goes with it";
        EXPECT_EQ(frame.findFigure(5)->segments.size(), 3u) << "only the three bones are left";
    }
    EXPECT_TRUE(holdsPolyfill(layer.frames.at(10))) << "a key that was not selected keeps it";
    EXPECT_EQ(d.selectedPolyfill, -1);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{5});
    ASSERT_EQ(Undo::instance().undos().size(), records + 1) << "one step for both keys";

    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    // A single Ctrl+Z must restore both keys, the polyfill as well as its marker.
    for (int key : {0, 5}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(holdsPolyfill(layer.frames.at(key)));
        EXPECT_TRUE(holdsMarker(layer.frames.at(key)));
    }
}

} // namespace
