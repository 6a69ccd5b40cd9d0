// The physics start and end markers as a person sets them: from the Scene menu at the playhead,
// drawn as brackets on the advanced timeline's ruler and on the classic frame strip, and gone from
// both when toggled off.
#include "app/main_window.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/frame_viewer.h"
#include "timeline/physics_marker_paint.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

QAction* sceneMenuEntry(MainWindow& window, const char* id)
{
    for (QAction* top : window.topBarWidget()->menuBar()->actions()) {
        if (!top->menu() || top->menu()->title() != QStringLiteral("Scene"))
            continue;
        for (QAction* action : top->menu()->actions())
            if (action->objectName() == QLatin1String(id))
                return action;
    }
    return nullptr;
}

// How many pixels of the marker colour lie in the columns [left, right) of the image's top rows.
int markerPixels(const QImage& image, int left, int right, int rows)
{
    int count = 0;
    for (int y = 0; y < std::min(rows, image.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            count += image.pixelColor(x, y) == kPhysicsMarkerColor;
    return count;
}

} // namespace

TEST(PhysicsMarkers, TheSceneMenuTogglesThemAtThePlayheadAndBothTimelinesDrawThem)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    Layer& layer = d.layers.front();
    layer.frames.clear();
    for (int key : {0, 4, 8})
        layer.frames[key] = Frame();
    d.invalidateFinalFrameCache();
    for (int key : {0, 4, 8})
        d.updateThumbnail(key);

    QAction* start = sceneMenuEntry(window, "physics_start_marker");
    QAction* end = sceneMenuEntry(window, "physics_end_marker");
    ASSERT_NE(start, nullptr) << "no Scene menu entry for the start marker";
    ASSERT_NE(end, nullptr) << "no Scene menu entry for the end marker";
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(end->isEnabled());
    d.setPlayheadAt(4, true, false);
    start->trigger();
    d.setPlayheadAt(8, true, false);
    end->trigger();
    EXPECT_TRUE(d.getPhysicsStartMarkerAtAbs(4));
    EXPECT_TRUE(d.getPhysicsEndMarkerAtAbs(8));
    EXPECT_FALSE(d.getPhysicsStartMarkerAtAbs(8));

    // The advanced ruler: "[" on frame 4's left edge, "]" on frame 8's right edge, nothing else.
    Timeline* timeline = window.timelineWidget();
    ASSERT_NE(timeline, nullptr);
    ATScrubBar* ruler = timeline->advancedTimelineWidget()->scrubBar();
    ruler->update();
    QCoreApplication::processEvents();
    const int w = timelineFrameWidth();
    QImage shown = ruler->grab().toImage();
    EXPECT_GT(markerPixels(shown, 4 * w, 4 * w + 3, 22), 20) << "no start bracket at frame 4";
    EXPECT_GT(markerPixels(shown, 9 * w - 3, 9 * w, 22), 20) << "no end bracket at frame 8";
    EXPECT_EQ(markerPixels(shown, 0, 4 * w, 22), 0);
    EXPECT_EQ(markerPixels(shown, 4 * w + w / 2 + 1, 9 * w - w / 2 - 1, 22), 0)
        << "the brackets stay on their frames' edges";

    // The classic strip: the same brackets in the band of the keys' cells.
    d.setPlayheadAt(0, true, false);
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, false));
    QCoreApplication::processEvents();
    FrameViewer* strip = timeline->frameViewerWidget();
    ASSERT_TRUE(strip->isVisible());
    const int pitch = strip->getOneFrameWidth();
    shown = strip->grab().toImage();
    const auto cell = [&](int index) {
        return markerPixels(shown, index * pitch + 10, (index + 1) * pitch, 22);
    };
    EXPECT_EQ(cell(0), 0);
    EXPECT_GT(cell(1), 20) << "no start bracket on the key at frame 4";
    EXPECT_GT(cell(2), 20) << "no end bracket on the key at frame 8";

    // Toggled again from the menu, the start marker leaves the strip.
    d.setPlayheadAt(4, true, false);
    start->trigger();
    EXPECT_FALSE(d.getPhysicsStartMarkerAtAbs(4));
    strip->update();
    QCoreApplication::processEvents();
    shown = strip->grab().toImage();
    EXPECT_EQ(cell(1), 0) << "the start bracket outlived its marker";
    EXPECT_GT(cell(2), 20);
    window.applyAdvancedTimelineMode(true, false);
}
