// A box dropped from high on the canvas, live physics switched on with the physics page's button:
// scrubbing the playhead through the simulation window shows it fall and come to rest on the
// canvas's bottom edge, without a key being written.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

constexpr double kLiveBoxSide = 120.0;

Segment liveDropBone(int id, int parent, QPointF tip)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(tip);
    s.setLengthAndAngle();
    return s;
}

// A square of four bones, its top left corner at `corner`, that falls as one body.
Figure liveDropBox(QPointF corner)
{
    Figure box;
    box.id = 1;
    box.location = corner;
    box.physicsEnabled = true;
    box.physicsBodyType = 1;
    box.addSegment(liveDropBone(1, -1, {kLiveBoxSide, 0}));
    box.addSegment(liveDropBone(2, 1, {0, kLiveBoxSide}));
    box.addSegment(liveDropBone(3, 2, {-kLiveBoxSide, 0}));
    box.addSegment(liveDropBone(4, 3, {0, -kLiveBoxSide}));
    return box;
}

// What a grab shows: the canvas (the light area) and the box's dark bones inside it.
struct LiveDropView
{
    QRect canvas;
    QRect box;
};

LiveDropView readLiveDropView(const QImage& grab)
{
    LiveDropView view;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (qGray(grab.pixelColor(x, y).rgb()) > 200)
                view.canvas |= QRect(x, y, 1, 1);
    if (!view.canvas.isValid())
        return view;
    for (int y = view.canvas.top() + 2; y < view.canvas.bottom() - 1; ++y)
        for (int x = view.canvas.left() + 2; x < view.canvas.right() - 1; ++x)
            if (qGray(grab.pixelColor(x, y).rgb()) < 60)
                view.box |= QRect(x, y, 1, 1);
    return view;
}

TEST(LivePhysicsWindow, ScrubbingShowsADroppedBoxFallOntoTheBottomEdge)
{
    MainWindow window;
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    d.setPhysicsCanvasBoundsEnabled(true);
    const QRectF canvas = d.getCanvasRect();
    // Three seconds of scene: the drop from near the top edge takes under two.
    const int fps = std::max(d.fps, 4);
    const int last = 3 * fps - 1;
    Layer& layer = d.layers.front();
    layer.frames.clear();
    for (int key : {0, last}) {
        Frame frame;
        frame.figures.push_back(liveDropBox({-kLiveBoxSide / 2, canvas.top() + 40.0}));
        layer.frames[key] = frame;
    }
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    const std::map<int, Frame> authored = layer.frames;

    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    QPushButton* live = panel->tabControls().livePhysics;
    ASSERT_TRUE(live->isVisible() && live->isEnabled());
    QTest::mouseClick(live, Qt::LeftButton);
    ASSERT_TRUE(d.livePhysicsEnabled);

    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    // The frames the scrub passes, each grabbed and kept: each quarter of the first second, while
    // the box falls, then the end of the second and the third second, when it has come to rest.
    const int quarter = fps / 4;
    const int rested = 2 * fps;
    const int steps[] = {0, quarter, 2 * quarter, 3 * quarter, rested, last};
    std::map<int, LiveDropView> seen;
    for (int frame : steps) {
        d.setPlayheadAt(frame, false, false);
        viewer->update();
        QTest::qWait(200);
        const QImage grab =
            vktest::screenGrab(*viewer, QStringLiteral("live-physics-drop-%1.png").arg(frame));
        const LiveDropView view = readLiveDropView(grab);
        ASSERT_TRUE(view.canvas.isValid()) << "frame " << frame;
        ASSERT_TRUE(view.box.isValid()) << "no box on the canvas at frame " << frame;
        seen[frame] = view;
    }

    const QRect floorCanvas = seen.at(0).canvas;
    const int tolerance = std::max(4, floorCanvas.height() / 50);
    // At the start the box hangs near the top edge, a box's height and more above the floor.
    EXPECT_LE(seen.at(0).box.top() - floorCanvas.top(), floorCanvas.height() / 10);
    // Falling: lower at every step, by more at each (it speeds up).
    const auto bottomAt = [&seen](int frame) { return seen.at(frame).box.bottom(); };
    EXPECT_GT(bottomAt(quarter), bottomAt(0));
    EXPECT_GT(bottomAt(2 * quarter) - bottomAt(quarter), bottomAt(quarter) - bottomAt(0));
    EXPECT_GT(bottomAt(3 * quarter) - bottomAt(2 * quarter),
              bottomAt(2 * quarter) - bottomAt(quarter));
    EXPECT_LT(bottomAt(3 * quarter), floorCanvas.bottom() - tolerance) << "still in the air";
    // Resting on the bottom edge for the last second, the same at both ends of it.
    for (int frame : {rested, last}) {
        EXPECT_LE(std::abs(floorCanvas.bottom() - bottomAt(frame)), tolerance)
            << "frame " << frame << " is not on the floor";
        EXPECT_GE(seen.at(frame).box.height(), seen.at(0).box.height() - tolerance)
            << "the box keeps its size";
    }
    EXPECT_LE(std::abs(seen.at(last).box.top() - seen.at(rested).box.top()), 2);

    // The readout's command draws the simulation's numbers over the canvas in pale green.
    const auto readoutPixels = [](const QImage& grab) {
        int count = 0;
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x) {
                const QColor c = grab.pixelColor(x, y);
                count += c.green() > 180 && c.green() - c.red() > 25 && c.green() - c.blue() > 25;
            }
        return count;
    };
    const QImage plain = vktest::screenGrab(*viewer);
    QAction* readout = registeredCommand("live_physics_debug_overlay");
    ASSERT_NE(readout, nullptr);
    readout->trigger();
    ASSERT_TRUE(d.showLivePhysicsDebug);
    viewer->update();
    QTest::qWait(200);
    const QImage withReadout =
        vktest::screenGrab(*viewer, QStringLiteral("live-physics-drop-readout.png"));
    EXPECT_EQ(readoutPixels(plain), 0);
    EXPECT_GT(readoutPixels(withReadout), 200) << "no readout drawn";
    const QString text = d.formatLivePhysicsDebugText(last);
    EXPECT_TRUE(text.contains(QStringLiteral("livePhysicsEnabled=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("live source: cached timeline")))
        << text.toStdString();
    readout->trigger();
    EXPECT_FALSE(d.showLivePhysicsDebug);

    // Only the display moved: the keys are as authored.
    ASSERT_EQ(layer.frames.size(), authored.size());
    for (const auto& [key, frame] : authored)
        EXPECT_EQ(layer.frames.at(key).figures.front().location, frame.figures.front().location)
            << key;
}

} // namespace
