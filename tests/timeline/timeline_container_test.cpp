#include "timeline/timeline.h"

#include "director/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/frame_viewer.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(TimelineContainer, StartsClassicAtTheStripHeightPlusItsScrollBar)
{
    Timeline timeline;
    EXPECT_FALSE(timeline.isAdvancedMode());
    const int expected =
        112 + timeline.stripScrollArea()->horizontalScrollBar()->sizeHint().height();
    EXPECT_EQ(timeline.minimumHeight(), expected);
    EXPECT_EQ(timeline.maximumHeight(), expected);
    EXPECT_EQ(timeline.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(timeline.focusProxy(), timeline.frameViewerWidget());
}

TEST(TimelineContainer, AdvancedGrowsToItsSizeHintAndBackToClassicIsFixedAgain)
{
    vktest::setTimelineLayers(Director::instance(), 3);
    Timeline timeline;
    timeline.resize(800, 150);
    timeline.show();
    QCoreApplication::processEvents();
    timeline.setAdvancedMode(true);
    EXPECT_TRUE(timeline.isAdvancedMode());
    EXPECT_EQ(timeline.focusProxy(), nullptr);
    const int hint = timeline.advancedTimelineWidget()->sizeHint().height();
    EXPECT_EQ(timeline.maximumHeight(), hint);
    EXPECT_EQ(timeline.minimumHeight(),
              timeline.advancedTimelineWidget()->minimumSizeHint().height());
    timeline.resize(800, hint + 300);
    EXPECT_EQ(timeline.height(), hint);

    timeline.setAdvancedMode(false);
    EXPECT_FALSE(timeline.isAdvancedMode());
    EXPECT_EQ(timeline.maximumHeight(), timeline.classicHeight());
    EXPECT_EQ(timeline.minimumHeight(), timeline.classicHeight());
    EXPECT_EQ(timeline.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(timeline.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(TimelineContainer, TheStripFollowsItsViewportWidth)
{
    vktest::setTimelineLayers(Director::instance(), 1, {0});
    Timeline timeline;
    timeline.resize(500, 150);
    timeline.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline.frameViewerWidget()->width(),
              timeline.stripScrollArea()->viewport()->width());
    timeline.resize(900, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline.frameViewerWidget()->width(),
              timeline.stripScrollArea()->viewport()->width());
    EXPECT_GT(timeline.frameViewerWidget()->width(), 600);
}
