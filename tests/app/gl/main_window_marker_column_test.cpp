// The layer column in the window follows a marker jump: the effect opacity it shows is the one
// at the frame the jump lands on.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/frame.h"
#include "model/layer.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/timeline_rows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace markercolumnwindow {

// Collects the regions the watched widget repaints.
class PaintWatch : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(MarkerColumnWindow, AMarkerJumpRepaintsTheOpacityTheColumnShows)
{
    MainWindow window((vktest::runSingletonResets(), vktest::installTestSeams(), nullptr));
    Director& d = Director::instance();
    ASSERT_TRUE(vktest::showWindow(window));
    // One collapsed layer with keys at 0, 6 and 12; its effects hold 50 % from frame 0 and
    // 100 % from frame 10, where a marker stands.
    d.layers.resize(1);
    Layer& layer = d.layers[0];
    layer.frames.clear();
    for (int f : {0, 6, 12})
        layer.frames[f] = Frame();
    layer.visible = true;
    layer.locked = false;
    layer.layerFxKeyframes.clear();
    layer.layerFxKeyframes[0].stackOpacity = 0.5;
    layer.layerFxKeyframes[10].stackOpacity = 1.0;
    d.sceneKeys.clear();
    d.timelineMarkers.clear();
    d.timelineMarkers[10] = TimelineMarker();
    d.switchLayer(0);
    d.setPlayheadAt(0, true, false);
    d.updateViews(false);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();

    auto* timeline = window.findChild<AdvancedTimeline*>();
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(timeline->isVisible());
    ATLayerPanel* column = timeline->layerPanel();
    const std::vector<TimelineRow> rows = timelineRows(timeline);
    int row = -1;
    for (int i = 0; i < int(rows.size()) && row < 0; ++i)
        if (rows[std::size_t(i)].kind == TimelineRowKind::Layer && rows[std::size_t(i)].layer == 0)
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_EQ(ATLayerPanel::layerFxOpacityPercent(0), 50);
    ASSERT_FALSE(timeline->isLayerFxTimelineExpanded(0));
    const QRect badge = column->opacityBadgeRect(row);

    PaintWatch watch;
    column->installEventFilter(&watch);
    QTest::keyClick(&window, Qt::Key_K);
    QTest::qWait(50);
    column->removeEventFilter(&watch);
    ASSERT_EQ(d.playhead, 10);
    EXPECT_EQ(ATLayerPanel::layerFxOpacityPercent(0), 100);
    EXPECT_TRUE(QRegion(badge).subtracted(watch.painted).isEmpty())
        << "the column still shows the 50 % badge of the frame the jump left";
}

} // namespace markercolumnwindow
