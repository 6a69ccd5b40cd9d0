// The arrow keys after a click on a key of the classic frame strip: they step through the keys
// and leave the figures where they are.
#include "timeline/frame_viewer.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "timeline_test_scene.h"

#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Keys on 0, 11 and 20 of one layer, in a shown strip.
class FrameStripArrows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 1, {0, 11, 20});
        area.resize(400, 140);
        strip = new FrameViewer(&area);
        area.setWidget(strip);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        strip->updateSize();
        ASSERT_FALSE(d.advancedTimelineMode());
    }
    void clickKey(int index)
    {
        const QPoint p(strip->index2x(index) + strip->cellWidthValue() / 2, 60);
        QTest::mouseClick(area.windowHandle(), Qt::LeftButton, {}, strip->mapTo(&area, p));
    }
    Figure& figureOn(int frame) { return d.layers[0].frames[frame].figures[0]; }

    Director& d = Director::instance();
    QScrollArea area;
    FrameViewer* strip = nullptr;
};

// A figure picked on the canvas before the click does not take the arrows: Left goes to the key
// before, Right to the key after, and no figure moves.
TEST_F(FrameStripArrows, AfterAClickOnAKeyLeftAndRightStepThroughTheKeys)
{
    figureOn(20).location = QPointF(100, 100);
    d.currentFrame = 0;
    d.selectedFigures = {figureOn(20).id}; // picked earlier
    d.setLastClicked(2);
    Undo::instance().clearAll();

    clickKey(2);
    ASSERT_EQ(d.currentFrame, 20);
    d.nudgeSmallLeft(false); // the Left key's command
    EXPECT_EQ(d.currentFrame, 11);
    EXPECT_EQ(d.selectedFrames, std::vector<int>{11});
    d.nudgeSmallLeft(false);
    EXPECT_EQ(d.currentFrame, 0);
    d.nudgeSmallRight(false); // the Right key's command
    d.nudgeSmallRight(false);
    EXPECT_EQ(d.currentFrame, 20);
    d.nudgeSmallRight(false); // the last key stays
    EXPECT_EQ(d.currentFrame, 20);
    EXPECT_EQ(figureOn(20).location, QPointF(100, 100));
    EXPECT_TRUE(Undo::instance().undos().empty());
}

} // namespace
