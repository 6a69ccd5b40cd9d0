// The arrow keys after a click on a key of the classic frame strip, pressed in the window as a
// person presses them: the window's commands take them and step through the keys, leaving the
// figure picked earlier where it is.
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "common/shown_window.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "timeline/frame_viewer.h"
#include "timeline/timeline.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MainWindowFrameStripKeys, LeftAndRightAfterAClickOnAKeyStepThroughTheKeys)
{
    auto window = std::make_unique<MainWindow>();
    ASSERT_TRUE(vktest::showActiveWindow(*window));
    ASSERT_TRUE(window->applyAdvancedTimelineMode(false, false));
    QCoreApplication::processEvents();

    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    for (const int key : {0, 11, 20}) {
        Figure figure;
        figure.id = key + 1;
        figure.location = QPointF(100, 100);
        d.layers[0].frames[key].figures = {figure};
    }
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {21}; // picked on the canvas earlier
    d.setLastClicked(2);
    Undo::instance().clearAll();
    FrameViewer* strip = window->timelineWidget()->frameViewerWidget();
    strip->updateSize();
    QCoreApplication::processEvents();
    ASSERT_TRUE(strip->isVisible());

    const int pitch = strip->getOneFrameWidth();
    const QPoint third(strip->index2x(2) + strip->cellWidthValue() / 2, 60);
    ASSERT_LT(2 * pitch, strip->width());
    QCursor::setPos(strip->mapToGlobal(third));
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, third);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 20);
    ASSERT_TRUE(strip->hasFocus());

    struct Step
    {
        Qt::Key key;
        int frame;
    };
    for (const Step s : {Step{Qt::Key_Left, 11}, Step{Qt::Key_Left, 0}, Step{Qt::Key_Right, 11},
                         Step{Qt::Key_Right, 20}, Step{Qt::Key_Right, 20}}) {
        QTest::keyClick(strip, s.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.currentFrame, s.frame);
        EXPECT_EQ(d.selectedFrames, std::vector<int>{s.frame});
    }
    EXPECT_EQ(d.layers[0].frames.at(20).figures.front().location, QPointF(100, 100));
    EXPECT_TRUE(Undo::instance().undos().empty());
}

} // namespace
