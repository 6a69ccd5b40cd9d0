// Timeline markers in the window: a jump shows the frame it lands on, and a marker command that
// leaves every marker as it was is no step and no change to save.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/status_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace markerswindow {

using cmdtest::command;

struct MarkerWindow
{
    MainWindow window;
    Director& d = Director::instance();

    MarkerWindow() : window((vktest::runSingletonResets(), vktest::installTestSeams(), nullptr))
    {
        EXPECT_TRUE(vktest::showWindow(window));
        // One layer with empty keys at 0, 6 and 12.
        d.layers.resize(1);
        Layer& layer = d.layers[0];
        layer.frames.clear();
        for (int f : {0, 6, 12})
            layer.frames[f] = Frame();
        layer.visible = true;
        layer.locked = false;
        d.sceneKeys.clear();
        d.timelineMarkers.clear();
        d.switchLayer(0);
        d.setPlayheadAt(0, true, false);
        d.updateViews(false);
        QCoreApplication::processEvents();
    }

    void run(const char* id)
    {
        QAction* action = command(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }

    // The status bar's frame line.
    QString frameLine() const
    {
        for (QLabel* label : window.statusBarWidget()->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Frame:")))
                return label->text();
        return QString();
    }

    std::map<int, QColor> markers() const
    {
        std::map<int, QColor> colours;
        for (const auto& [frame, marker] : d.timelineMarkers)
            colours[frame] = marker.color;
        return colours;
    }

    int undoSteps() const { return static_cast<int>(Undo::instance().undos().size()); }
};

TEST(MarkersWindow, AJumpShowsTheFrameItLandsOnOnTheCanvasAndTheStatusLine)
{
    // Markers put at 6 and 12 with the marker command, the playhead back on 0. K goes to 6, K
    // again to 12, J back to 6; each time the canvas paints the frame landed on and the status
    // line counts it from one, of the 13 frames the keys span.
    MarkerWindow w;
    w.run("next_keyframe");
    w.run("toggle_marker");
    w.run("next_keyframe");
    w.run("toggle_marker");
    w.run("first_frame");
    ASSERT_EQ(w.markers(),
              (std::map<int, QColor>{{6, QColor(Qt::green)}, {12, QColor(Qt::green)}}));
    ASSERT_EQ(w.d.playhead, 0);
    QTest::qWait(100);

    Viewer* viewer = w.window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    std::vector<int> painted;
    viewer->paintFinishedHook = [&] { painted.push_back(w.d.displayFrame); };
    struct Step
    {
        const char* jump;
        int landsOn;
        const char* line;
    };
    const Step steps[] = {{"next_marker", 6, "Frame: 7 of 13"},
                          {"next_marker", 12, "Frame: 13 of 13"},
                          {"previous_marker", 6, "Frame: 7 of 13"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.jump);
        painted.clear();
        w.run(s.jump);
        ASSERT_EQ(w.d.playhead, s.landsOn);
        QTest::qWait(100);
        EXPECT_GT(std::count(painted.begin(), painted.end(), s.landsOn), 0)
            << "the canvas painted the frame the jump landed on";
        EXPECT_TRUE(w.frameLine().contains(QLatin1String(s.line))) << w.frameLine().toStdString();
    }
    viewer->paintFinishedHook = nullptr;
}

TEST(MarkersWindow, AMarkerCommandThatChangesNothingIsNoStep)
{
    // A green marker at 6 and a red one at 12, put with the commands; the scene then counts as
    // saved. Giving a marker the colour it has records nothing and leaves the scene unmodified;
    // a colour that changes one marker of the two selected is one step.
    struct Case
    {
        const char* name;
        bool both; // keys 6 and 12 selected, else the playhead on 6
        const char* colour;
        std::map<int, QColor> after;
        int steps;
    };
    const QColor green(Qt::green);
    const QColor red(Qt::red);
    const Case cases[] = {
        {"green on the green marker", false, "green_marker", {{6, green}, {12, red}}, 0},
        {"red on both, one of them red", true, "red_marker", {{6, red}, {12, red}}, 1},
        {"red on the green marker", false, "red_marker", {{6, red}, {12, red}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkerWindow w;
        w.run("next_keyframe");
        w.run("toggle_marker");
        w.run("next_keyframe");
        w.run("toggle_marker");
        w.run("red_marker");
        ASSERT_EQ(w.markers(), (std::map<int, QColor>{{6, green}, {12, red}}));
        w.run("prev_keyframe");
        ASSERT_EQ(w.d.playhead, 6);
        if (c.both)
            w.run("add_selection_forward");
        w.d.sceneModified = false;
        const int before = w.undoSteps();

        w.run(c.colour);
        EXPECT_EQ(w.markers(), c.after);
        EXPECT_EQ(w.undoSteps(), before + c.steps);
        EXPECT_EQ(w.d.sceneModified, c.steps > 0);
    }
}

} // namespace markerswindow
