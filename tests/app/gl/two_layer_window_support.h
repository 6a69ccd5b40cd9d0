#pragma once

// The window the layer timeline tests start from: two layers of spaced keys, the first one active
// and the playhead at 0, driven as a person does, by clicks on a layer's row of the advanced
// timeline, commands and strokes on the canvas.
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/frame.h"
#include "model/layer.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstddef>
#include <vector>

namespace twolayerwin {

// What differs between the tests' starting windows.
struct Setup
{
    bool advanced = true;       // the advanced timeline, or the frame strip
    std::vector<int> firstKeys; // the keys of the first layer
    std::vector<int> secondKeys;
    bool nameLayers = false;       // the layers named "L0" and "L1"
    bool invalidateFrames = false; // the final frame cache dropped before the first layer is picked
    bool refreshTimeline = false;  // the advanced timeline redrawn once the views are updated
};

struct TwoLayerWindow
{
    MainWindow window;
    Director& d = Director::instance();
    bool nameLayers = false;

    explicit TwoLayerWindow(const Setup& setup)
        : window((vktest::runSingletonResets(), vktest::installTestSeams(), nullptr)),
          nameLayers(setup.nameLayers)
    {
        // Shown, not activated: nothing here needs the keyboard focus.
        EXPECT_TRUE(vktest::showWindow(window));
        EXPECT_TRUE(window.applyAdvancedTimelineMode(setup.advanced, false));
        // Two empty layers, the first one active.
        while (d.layers.size() < 2)
            d.addContentLayer();
        d.layers.resize(2);
        keys(0, setup.firstKeys);
        keys(1, setup.secondKeys);
        d.sceneKeys.clear();
        d.timelineMarkers.clear();
        if (setup.invalidateFrames)
            d.invalidateFinalFrameCache();
        d.switchLayer(0);
        d.setPlayheadAt(0, true, false);
        d.updateViews(false);
        if (setup.refreshTimeline)
            timeline()->refresh();
        QCoreApplication::processEvents();
    }

    void keys(int layer, const std::vector<int>& at)
    {
        Layer& l = d.layers[std::size_t(layer)];
        l.frames.clear();
        for (int f : at)
            l.frames[f] = Frame();
        if (nameLayers)
            l.name = QStringLiteral("L%1").arg(layer);
        l.visible = true;
        l.locked = false;
    }

    void run(const char* id)
    {
        QAction* action = cmdtest::command(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }

    // ---- the advanced timeline, as the mouse uses it

    AdvancedTimeline* timeline() const { return window.timelineWidget()->advancedTimelineWidget(); }
    ATTrackContent* track() const { return timeline()->trackContent(); }
    int layerRow(int layer) const
    {
        const std::vector<TimelineRow> rows = timelineRows(timeline());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == layer)
                return int(i);
        ADD_FAILURE() << "no row for layer " << layer;
        return 0;
    }
    static int rowMiddle(int row) { return row * kTimelineRowHeight + kTimelineRowHeight / 2; }
    static QPoint cell(int frame, int row)
    {
        const int w = timelineFrameWidth();
        return {frame * w + w / 2, rowMiddle(row)};
    }
    void send(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), track()->mapToGlobal(QPointF(pos)), button, buttons,
                          modifiers);
        QCoreApplication::sendEvent(track(), &event);
        QCoreApplication::processEvents();
    }
    void clickLayerAt(int layer, int frame, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = cell(frame, layerRow(layer));
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    }

    // ---- the canvas

    // A stroke with the draw tool across the middle of the canvas, or `y` below it.
    void drawStroke(double y = 0.0)
    {
        run("draw_tool");
        Viewer* viewer = window.viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({-100, y}));
        for (int k = 1; k <= 20; ++k)
            QTest::mouseMove(viewer, map.toWidget({-100 + 10.0 * k, y + 5.0 * (k % 3)}));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({100, y}));
        QCoreApplication::processEvents();
    }
};

} // namespace twolayerwin
