// A box dropped from high on the canvas, live physics switched on with the physics page's button:
// scrubbing the playhead through the simulation window shows it fall and come to rest on the
// canvas's bottom edge, without a key being written.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/physics/live_physics.h"
#include "director/physics/physics_simulation.h"
#include "model/figure.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "timeline/frame_viewer.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"
#include "widgets/export_scale_popup.h"
#include "widgets/iconic_tab_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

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

// A bake turns a tween of 18 frames into keys: the classic strip widens to hold every new cell,
// without the window being resized first.
TEST(LivePhysicsWindow, TheBakeButtonWidensTheFrameStripToItsNewKeys)
{
    MainWindow window;
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, false));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    const QRectF canvas = d.getCanvasRect();
    Layer& layer = d.layers.front();
    layer.frames.clear();
    constexpr int kLastKey = 19;
    for (int key : {0, kLastKey}) {
        Frame frame;
        frame.figures.push_back(liveDropBox({-kLiveBoxSide / 2, canvas.top() + 40.0}));
        layer.frames[key] = frame;
    }
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    FrameViewer* strip = window.timelineWidget()->frameViewerWidget();
    ASSERT_TRUE(strip->isVisible());
    strip->updateSize();
    QCoreApplication::processEvents();
    const int widthBefore = strip->width();

    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    QTest::mouseClick(panel->tabControls().livePhysics, Qt::LeftButton);
    ASSERT_TRUE(d.livePhysicsEnabled);
    QPushButton* bake = panel->tabControls().bakePhysics;
    ASSERT_TRUE(bake->isVisible() && bake->isEnabled());
    QTest::mouseClick(bake, Qt::LeftButton);
    QCoreApplication::processEvents();

    // The whole scene is the physics window: one key per frame 0 … 19.
    ASSERT_EQ(layer.frames.size(), std::size_t(kLastKey + 1));
    // Twenty cells of at least 64 pixels with a 10-pixel gap before each and after the last.
    constexpr int kKeys = kLastKey + 1;
    EXPECT_GE(strip->width(), kKeys * (64 + 10) + 10);
    EXPECT_GE(strip->width(), kKeys * strip->getOneFrameWidth() + 10)
        << "the last baked key's cell is cut off";
    EXPECT_GT(strip->width(), widthBefore);
    if (d.livePhysicsEnabled)
        QTest::mouseClick(panel->tabControls().livePhysics, Qt::LeftButton);
    window.applyAdvancedTimelineMode(true, false);
}

// Puts a key press in the X server's queue for the window, as a keyboard does: it reaches the
// program through the window system's event queue, not straight into a widget.
void sendKeyPressThroughTheServer(QWidget& window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    press.detail = 38; // a letter key
    press.time = XCB_CURRENT_TIME;
    press.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    press.event = static_cast<xcb_window_t>(window.winId());
    press.child = XCB_NONE;
    press.same_screen = 1;
    xcb_send_event(connection, 0, press.event, XCB_EVENT_MASK_KEY_PRESS,
                   reinterpret_cast<const char*>(&press));
    // A reply to a later request means the server has handled the send: the key is on its way
    // into the program's queue when this returns.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A bound for waits on work that a loaded machine slows down: each wait ends as soon as its
// condition holds, so this only ends a test whose work never finishes.
constexpr int kLoadedWaitMs = 120000;

// Export Current Frame right after an edit waits for live physics to simulate the edited scene.
// A key pressed meanwhile, before any progress window is up, waits until the frame is written: it
// could otherwise edit the scene between the command and the picture it exports.
TEST(LivePhysicsWindow, AKeyPressedWhileExportCurrentFrameWaitsArrivesAfterTheFrameIsWritten)
{
    MainWindow window;
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The server sends key presses to the window that has the input focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    const QRectF canvas = d.getCanvasRect();
    Layer& layer = d.layers.front();
    layer.frames.clear();
    for (int key : {0, 23}) {
        Frame frame;
        frame.figures.push_back(liveDropBox({-kLiveBoxSide / 2, canvas.top() + 40.0}));
        layer.frames[key] = frame;
    }
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(12, true, false);
    Properties* panel = window.propertiesPanel();
    panel->tabBar()->setCurrentIndex(Properties::PhysicsPage);
    QCoreApplication::processEvents();
    QTest::mouseClick(panel->tabControls().livePhysics, Qt::LeftButton);
    ASSERT_TRUE(d.livePhysicsEnabled);
    // The first simulation runs on its worker as fast as the machine allows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return livePhysicsFrameSimulated(d, 12); }, kLoadedWaitMs));

    // The rebuild after the edit is held until well after the key is sent.
    std::atomic<bool> held{true};
    setPhysicsWorkerStepGate([&held] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (held.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    d.selectedFigures = {1};
    d.xChanged(-200.0, false);
    ASSERT_FALSE(livePhysicsFrameSimulated(d, 12)) << "the edit left nothing to wait for";

    const QString target = QDir(vktest::testTempDir()).filePath("held-input-frame.png");
    QFile::remove(target);
    vktest::userMessages().clear();
    vktest::userMessages().fileAnswers.push_back(target);
    struct KeyWatch : QObject
    {
        QString target;
        bool arrived = false;
        bool afterTheFrame = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress || arrived)
                return false;
            arrived = true;
            afterTheFrame = QFileInfo::exists(target);
            return true; // the key does nothing else
        }
    } watch;
    watch.target = target;
    qApp->installEventFilter(&watch);
    // The scale question is answered as a person does. Once it is gone and the export waits, the
    // key goes to the server, and the held rebuild goes on only when the server has taken the key
    // into the program's queue (a round trip after the send), however long each step takes.
    enum class Step { Answer, SendKey, Done };
    Step step = Step::Answer;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (step == Step::Answer) {
            if (auto* popup = qobject_cast<ExportScalePopup*>(QApplication::activeModalWidget())) {
                step = Step::SendKey;
                popup->findChild<QPushButton*>("ExportScaleOkButton")->click();
            }
        } else if (step == Step::SendKey && !QApplication::activeModalWidget()) {
            step = Step::Done;
            answer.stop();
            sendKeyPressThroughTheServer(window);
            held = false;
        }
    });
    answer.start();
    QAction* exportFrame = registeredCommand("export_frame");
    ASSERT_NE(exportFrame, nullptr);
    exportFrame->trigger();
    // The command returns once the frame is written; the key, already in the queue, comes next.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.arrived; }, kLoadedWaitMs));
    answer.stop();
    qApp->removeEventFilter(&watch);
    held = false;
    setPhysicsWorkerStepGate({});

    EXPECT_TRUE(QFileInfo::exists(target)) << "the frame was not exported";
    ASSERT_TRUE(watch.arrived) << "the key press never reached the program";
    EXPECT_TRUE(watch.afterTheFrame) << "the key was handled while the export waited";
    d.setLivePhysicsEnabled(false);
}

} // namespace
