/*
 * Builds real Timeline widgets over the shared Director and checks how the container sizes itself
 * in its classic and advanced modes, and what each mode paints. Sizes are read from the widget's
 * own limits and hints, while painting is judged by grabbing the widget into an image and probing
 * pixels. The Director is a singleton, so the layers are set up before a Timeline is built on
 * them, and events are processed after showing or resizing so that layout has settled before
 * anything is measured.
 */
#include "timeline/timeline.h"

#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/frame_viewer.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    // Asks for 300 px more than the maximum height; Qt clamps the resize to that maximum, so the
    // height ends at the hint.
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
    // Matching the viewport alone would also hold if neither had grown, so this shows the strip
    // really widened with the 500 to 900 resize.
    EXPECT_GT(timeline.frameViewerWidget()->width(), 600);
}

// A user adds keys, looks at them in both timelines and steps the playback. With
// VK_TIMELINE_SHOTS naming a folder, the two timelines are saved there as pictures.
TEST(TimelineContainer, KeysAddedShowInBothTimelines)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2, {0});
    Timeline timeline;
    d.setTimelines(timeline.frameViewer(), timeline.advancedTimeline());
    timeline.resize(900, 300);
    timeline.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i)
        d.newFrame(false);
    QPixmap thumb(64, 72);
    thumb.fill(QColor(200, 200, 220));
    for (const auto& [key, frame] : d.layers[0].frames)
        d.thumbnails[key] = thumb;
    const int keyCount = static_cast<int>(d.layers[0].frames.size());
    EXPECT_GE(keyCount, 2);
    timeline.frameViewerWidget()->updateSize();
    EXPECT_GE(timeline.frameViewerWidget()->width(), 74 * keyCount + 10);
    d.showPlaybackFrame(1);
    QCoreApplication::processEvents();
    const QImage classic = timeline.grab().toImage();

    timeline.setAdvancedMode(true);
    // The mode has to change first: in classic mode the fixed height would clamp this 300, as it
    // did for the same resize before the first grab. That is why the two pictures differ in size.
    timeline.resize(900, 300);
    QCoreApplication::processEvents();
    const QImage advanced = timeline.grab().toImage();
    EXPECT_NE(classic.size(), advanced.size());

    // The strip shows a thumbnail per key: along some line of it, as many runs of the
    // thumbnails' colour as there are keys.
    int mostRuns = 0;
    for (int y = 0; y < classic.height(); ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < classic.width(); ++x) {
            const bool thumbColour = classic.pixelColor(x, y) == QColor(200, 200, 220);
            // Counts only the step into the colour, so a thumbnail many pixels wide adds one: the
            // pixels yes, yes, no, yes give 2 runs.
            runs += thumbColour && !inside;
            inside = thumbColour;
        }
        mostRuns = std::max(mostRuns, runs);
    }
    EXPECT_EQ(mostRuns, keyCount) << "thumbnails in the classic strip";

    // The track area draws every key of layer 0 inside its cell, from 3 px below the row's top,
    // and nothing in the cell past the last key.
    AdvancedTimeline* shown = timeline.advancedTimelineWidget();
    const int row = vktest::timelineRowOf(shown, TimelineRowKind::Layer, 0);
    ASSERT_GE(row, 0);
    const QImage tracks = shown->trackContent()->grab().toImage();
    const int top = row * kTimelineRowHeight;
    std::vector<int> drawn;
    // Goes one cell beyond the count, so with keys at 0 to 4 it probes 0 to 5 and a stray drawing
    // in cell 5 would fail the comparison.
    for (int f = 0; f <= keyCount; ++f) {
        // Two pixels left of the cell's centre: at a frame width of 16, cell 2 is probed at 32 + 8
        // - 2 = 38.
        const int x = f * timelineFrameWidth() + timelineFrameWidth() / 2 - 2;
        // Both samples share a column, so a tint running down the whole cell, such as the
        // playhead's, does not count as a key.
        if (tracks.pixelColor(x, top + 14) != tracks.pixelColor(x, top + 1))
            drawn.push_back(f);
    }
    std::vector<int> keys;
    for (const auto& [key, frame] : d.layers[0].frames)
        keys.push_back(key);
    EXPECT_EQ(drawn, keys) << "keys in the advanced track area";

    const QString folder = qEnvironmentVariable("VK_TIMELINE_SHOTS");
    if (!folder.isEmpty()) {
        classic.save(folder + QStringLiteral("/timeline_classic.png"));
        advanced.save(folder + QStringLiteral("/timeline_advanced.png"));
    }
    // The Director outlives this local Timeline, so it must let go of both pointers before the
    // widgets are destroyed.
    d.setTimelines(nullptr, nullptr);
}
