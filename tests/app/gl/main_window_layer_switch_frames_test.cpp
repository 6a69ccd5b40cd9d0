// Where an edit lands after the playhead or the active layer moved: a switch of layers, a marker
// jump or a click on the timeline. The keys are spaced (0, 6 and 12 on the first layer, 0 and 12
// on the second), so frame 6 is a key of one layer and an in-between of the other; the canvas
// shows the playhead's frame of the active layer, and every edit must land there.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/timeline/frame_range_question.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/frame.h"
#include "model/gradient.h"
#include "model/interpolation_options.h"
#include "model/layer.h"
#include "panels/color_picker_popup.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/at_track_content.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "two_layer_window_support.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace layerswitchframes {

using cmdtest::command;

struct SwitchWindow : twolayerwin::TwoLayerWindow
{
    explicit SwitchWindow(bool advanced)
        : TwoLayerWindow({.advanced = advanced, .firstKeys = {0, 6, 12}, .secondKeys = {0, 12}})
    {}

    // ---- the advanced timeline, as the mouse uses it

    int backgroundRow() const
    {
        const std::vector<TimelineRow> rows =
            timelineRows(window.timelineWidget()->advancedTimelineWidget());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == TimelineRowKind::SceneSection &&
                rows[i].section == int(SceneSection::Background))
                return int(i);
        ADD_FAILURE() << "no background row";
        return 0;
    }
    // A press on a frame of the layer's row dragged to another: the keys in between are selected
    // and the playhead stays where it was.
    void dragOverLayer(int layer, int from, int to)
    {
        const int row = layerRow(layer);
        send(QEvent::MouseButtonPress, cell(from, row), Qt::LeftButton);
        send(QEvent::MouseMove, cell(to, row), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, cell(to, row), Qt::NoButton);
    }
    std::vector<int> keysOf(int layer) const
    {
        std::vector<int> at;
        for (const auto& entry : d.layers[std::size_t(layer)].frames)
            at.push_back(entry.first);
        return at;
    }

    // ---- the canvas and the panel

    // The background swatch of the properties panel opened and a colour picked in its popup.
    void pickBackgroundColour(const QColor& colour)
    {
        Properties* panel = window.propertiesPanel();
        panel->controls().backgroundColorButton->click();
        ColorPickerPopup* popup = panel->popups().background;
        ASSERT_NE(popup, nullptr);
        emit popup->gradientChanged(GradientData::solid(colour), false);
        popup->hide();
        QCoreApplication::processEvents();
    }
    void clearBackgroundPicture()
    {
        QPushButton* clear = window.propertiesPanel()->controls().clearBackground;
        ASSERT_NE(clear, nullptr);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Figures per key of a layer, e.g. {{0, 0}, {12, 1}}.
    std::map<int, int> figuresPerKey(int layer) const
    {
        std::map<int, int> counts;
        for (const auto& [frame, key] : d.layers[std::size_t(layer)].frames)
            counts[frame] = int(key.figures.size());
        return counts;
    }
    // The frames that hold a background key, with the first colour of each.
    std::map<int, QColor> backgroundKeys() const
    {
        std::map<int, QColor> keys;
        for (const auto& [frame, key] : d.sceneKeys.backgroundKeys)
            keys[frame] = key.paint.primaryColor();
        return keys;
    }
};

// Goes to a key of the first layer as each timeline does it: a click on the layer's row, or the
// key commands of the frame strip.
void goToFirstLayerKey(SwitchWindow& w, bool advanced, int key)
{
    if (advanced) {
        w.clickLayerAt(0, key);
        return;
    }
    w.run("first_frame");
    for (int f = 0; f < key; f += 6)
        w.run("next_frame");
}

TEST(LayerSwitchFrames, AfterSwitchingLayersThePenDrawsOnlyWhereTheNewLayerHasTheKeyShown)
{
    struct Case
    {
        const char* name;
        bool advanced;
        int key; // the key of the first layer gone to before F2
        std::map<int, int> secondLayerAfter;
    };
    // Frame 6 is an in-between of the second layer: the canvas refuses the stroke there, as it
    // does after a click on that layer's row at 6. Frame 12 is a key of both.
    const Case cases[] = {
        {"advanced timeline, from key 6", true, 6, {{0, 0}, {12, 0}}},
        {"advanced timeline, from key 12", true, 12, {{0, 0}, {12, 1}}},
        {"frame strip, from key 6", false, 6, {{0, 0}, {12, 0}}},
        {"frame strip, from key 12", false, 12, {{0, 0}, {12, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchWindow w(c.advanced);
        goToFirstLayerKey(w, c.advanced, c.key);
        ASSERT_EQ(w.d.playhead, c.key);
        w.run("layer1");
        ASSERT_EQ(w.d.activeLayer, 1);
        w.drawStroke();
        EXPECT_EQ(w.figuresPerKey(1), c.secondLayerAfter);
        EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 0}, {12, 0}}));
    }
}

TEST(LayerSwitchFrames, AMarkerJumpReadsTheFrameItLandsOn)
{
    struct Case
    {
        const char* name;
        bool advanced;
        int from;
        const char* jump;
        std::map<int, int> after;
    };
    // The second layer is active; a marker at 6 (an in-between) and one at 12 (a key).
    const Case cases[] = {
        {"advanced: from key 12 back to the in-between",
         true,
         12,
         "previous_marker",
         {{0, 0}, {12, 0}}},
        {"advanced: from the in-between on to key 12", true, 6, "next_marker", {{0, 0}, {12, 1}}},
        {"frame strip: from key 12 back to the in-between",
         false,
         12,
         "previous_marker",
         {{0, 0}, {12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchWindow w(c.advanced);
        w.run("layer1");
        w.d.timelineMarkers[6];
        w.d.timelineMarkers[12];
        if (c.advanced)
            w.clickLayerAt(1, c.from);
        else
            w.run(c.from == 12 ? "last_frame" : "first_frame");
        ASSERT_EQ(w.d.playhead, c.from);
        w.run(c.jump);
        ASSERT_NE(w.d.playhead, c.from);
        w.drawStroke();
        EXPECT_EQ(w.figuresPerKey(1), c.after);
    }
}

TEST(LayerSwitchFrames, ARetimedKeyStaysSelectedWhereverThePlayheadLands)
{
    // The first layer ends at its key 6, the second runs on to 12. A drag on the first layer's
    // row from 10 (past its end) back to 5 picks key 6 alone and leaves the playhead at 10, a
    // frame with no key of that layer. Each retime moves key 6 one frame on and the playhead
    // with it, still past the layer's end: the retimed key stays selected, so the second press
    // retimes it again.
    SwitchWindow w(true);
    w.keys(0, {0, 6});
    w.d.invalidateFinalFrameCache();
    w.d.setPlayheadAt(0, true, false);
    w.dragOverLayer(0, 10, 5);
    ASSERT_EQ(w.d.selectedFrames, (std::vector<int>{6}));
    ASSERT_EQ(w.d.playhead, 10);
    ASSERT_FALSE(w.d.onTweenFrame);
    w.run("frame_ripple_retime_right");
    EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 7}));
    EXPECT_EQ(w.d.selectedFrames, (std::vector<int>{7}));
    EXPECT_EQ(w.d.currentFrame, 7);
    EXPECT_EQ(w.d.playhead, 11);
    w.run("frame_ripple_retime_right");
    EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 8}));
    EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 12})) << "the other layer stays";
    EXPECT_EQ(w.d.selectedFrames, (std::vector<int>{8}));
    EXPECT_EQ(w.d.playhead, 12);
}

TEST(LayerSwitchFrames, TheBackgroundColourAfterASwitchLandsOnTheFrameShownOnly)
{
    // Keys picked on the first layer are no keys of the second: after F2 the colour goes to the
    // frame the canvas shows on the second layer, and the background at 0 stays white.
    struct Case
    {
        const char* name;
        bool advanced;
        std::function<void(SwitchWindow&)> select;
        int shown;
    };
    const Case cases[] = {
        {"advanced: key 6 clicked, key 12 added with Shift", true,
         [](SwitchWindow& w) {
             w.clickLayerAt(0, 6);
             w.clickLayerAt(0, 12, Qt::ShiftModifier);
         },
         12},
        {"advanced: key 6 clicked", true, [](SwitchWindow& w) { w.clickLayerAt(0, 6); }, 6},
        {"frame strip: every key selected, the playhead on 12", false,
         [](SwitchWindow& w) {
             w.run("last_frame");
             w.run("select_all_frames");
         },
         12},
        {"frame strip: keys 12 and 6 selected backwards, the playhead on 6", false,
         [](SwitchWindow& w) {
             w.run("last_frame");
             w.run("add_selection_backward");
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchWindow w(c.advanced);
        w.d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(Qt::white));
        c.select(w);
        w.run("layer1");
        ASSERT_EQ(w.d.playhead, c.shown);
        w.pickBackgroundColour(QColor(Qt::red));
        EXPECT_EQ(w.backgroundKeys(),
                  (std::map<int, QColor>{{0, QColor(Qt::white)}, {c.shown, QColor(Qt::red)}}));
    }
}

TEST(LayerSwitchFrames, ARetimeGoesByTheKeyboardOrAControlDragOfOneKeyAndNothingElse)
{
    // Keys 0, 6 and 12 on the first layer, 0 and 12 on the second. A retime moves the key and
    // everything after it on its layer, as one step; refused, it changes nothing, records nothing
    // and leaves the scene unmodified, as a key drag dropped back on its own frame does.
    struct Case
    {
        const char* name;
        std::function<void(SwitchWindow&)> select;
        std::function<void(SwitchWindow&)> retime;
        std::vector<int> keys;
        std::vector<int> selected;
        const char* message; // the title shown, or none
    };
    const auto clickKey6 = [](SwitchWindow& w) { w.clickLayerAt(0, 6); };
    const auto trigger = [](const char* id) {
        return [id](SwitchWindow&) {
            command(id)->trigger();
            QCoreApplication::processEvents();
        };
    };
    const Case cases[] = {
        {"key 6 Control-dragged to 8",
         clickKey6,
         [](SwitchWindow& w) {
             const int row = w.layerRow(0);
             w.send(QEvent::MouseButtonPress, SwitchWindow::cell(6, row), Qt::LeftButton);
             w.send(QEvent::MouseMove, SwitchWindow::cell(7, row), Qt::LeftButton,
                    Qt::ControlModifier);
             w.send(QEvent::MouseMove, SwitchWindow::cell(8, row), Qt::LeftButton,
                    Qt::ControlModifier);
             w.send(QEvent::MouseButtonRelease, SwitchWindow::cell(8, row), Qt::NoButton,
                    Qt::ControlModifier);
         },
         {0, 8, 14},
         {8},
         nullptr},
        // The big nudges retime while the timeline holds the keyboard (a key was clicked last).
        {"the big nudge right", clickKey6, trigger("nudge_big_right"), {0, 7, 13}, {7}, nullptr},
        {"the big nudge left", clickKey6, trigger("nudge_big_left"), {0, 5, 11}, {5}, nullptr},
        {"key 6 dragged within its own frame",
         clickKey6,
         [](SwitchWindow& w) {
             const int row = w.layerRow(0);
             const QPoint from = SwitchWindow::cell(6, row);
             w.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
             w.send(QEvent::MouseMove, from + QPoint(4, 0), Qt::LeftButton);
             w.send(QEvent::MouseButtonRelease, from + QPoint(4, 0), Qt::NoButton);
         },
         {0, 6, 12},
         {6},
         nullptr},
        {"key 1 right after key 0, retimed left",
         [](SwitchWindow& w) {
             w.keys(0, {0, 1, 6});
             w.clickLayerAt(0, 1);
         },
         trigger("frame_ripple_retime_left"),
         {0, 1, 6},
         {1},
         nullptr},
        {"the playhead between keys",
         [](SwitchWindow& w) { w.clickLayerAt(0, 3); },
         trigger("frame_ripple_retime_right"),
         {0, 6, 12},
         {0},
         "Can't Edit on a Tween Frame"},
        {"two keys selected",
         [](SwitchWindow& w) {
             w.clickLayerAt(0, 6);
             w.clickLayerAt(0, 12, Qt::ShiftModifier);
         },
         trigger("frame_ripple_retime_right"),
         {0, 6, 12},
         {6, 12},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchWindow w(true);
        c.select(w);
        const std::vector<int> before = w.keysOf(0);
        vktest::userMessages().shown.clear();
        const std::size_t steps = Undo::instance().undos().size();
        w.d.sceneModified = false;
        c.retime(w);
        EXPECT_EQ(w.keysOf(0), c.keys);
        EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 12})) << "the other layer stays";
        EXPECT_EQ(w.d.selectedFrames, c.selected);
        if (c.message) {
            ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
            EXPECT_EQ(vktest::userMessages().shown[0].title, QLatin1String(c.message));
        } else {
            EXPECT_TRUE(vktest::userMessages().shown.empty());
        }
        const bool moved = c.keys != before;
        EXPECT_EQ(w.d.sceneModified, moved);
        EXPECT_EQ(Undo::instance().undos().size(), steps + (moved ? 1 : 0));
    }
}

TEST(LayerSwitchFrames, TheSmallSlideMovesTheKeyClickedLastOrNudgesTheFigurePickedLast)
{
    // A stroke on key 6. The small slide right (Control+Right) goes where the last click was:
    // after a click on key 6 of the timeline it moves that key alone one frame on; after a click
    // on the stroke on the canvas it nudges the stroke and leaves every key where it was. Each is
    // one step.
    for (const bool keyClickedLast : {true, false}) {
        SCOPED_TRACE(keyClickedLast ? "a key clicked last" : "the stroke clicked last");
        SwitchWindow w(true);
        w.clickLayerAt(0, 6);
        w.drawStroke();
        ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
        const Figure stroke = w.d.layers[0].frames.at(6).figures.front();
        if (keyClickedLast) {
            w.clickLayerAt(0, 6);
        } else {
            w.run("move_tool");
            Viewer* viewer = w.window.viewerWidget();
            const canvaswin::CanvasMap map(*viewer);
            QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                              map.toWidget(stroke.location));
            QCoreApplication::processEvents();
            ASSERT_EQ(w.d.selectedFigures, std::vector<int>{stroke.id});
        }
        const std::size_t steps = Undo::instance().undos().size();

        w.run("slide_small_right");

        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 12})) << "the other layer stays";
        if (keyClickedLast) {
            EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 7, 12}));
            EXPECT_EQ(w.d.selectedFrames, std::vector<int>{7});
            continue;
        }
        EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 6, 12}));
        const Figure* nudged = w.d.layers[0].frames.at(6).findFigure(stroke.id);
        ASSERT_NE(nudged, nullptr);
        EXPECT_NE(nudged->location, stroke.location) << "the stroke moved";
    }
}

TEST(LayerSwitchFrames, CentreFromThePanelPutsTheStrokePickedOnTheCanvasAtTheOrigin)
{
    // A stroke drawn on key 6 and clicked on the canvas: the properties panel's Centre button
    // puts its root at the scene's origin, as one step that Undo takes back. With the playhead
    // between keys the button only says it cannot edit on a tween frame.
    SwitchWindow w(true);
    w.clickLayerAt(0, 6);
    w.drawStroke();
    const Figure stroke = w.d.layers[0].frames.at(6).figures.front();
    ASSERT_NE(stroke.location, QPointF(0, 0));
    w.run("move_tool");
    Viewer* viewer = w.window.viewerWidget();
    const canvaswin::CanvasMap map(*viewer);
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(stroke.location));
    QCoreApplication::processEvents();
    ASSERT_EQ(w.d.selectedFigures, std::vector<int>{stroke.id});
    QToolButton* centre = w.window.propertiesPanel()->controls().centerFigure;
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(centre->isVisible());
    const std::size_t steps = Undo::instance().undos().size();

    QTest::mouseClick(centre, Qt::LeftButton);
    QCoreApplication::processEvents();
    const Figure* centred = w.d.layers[0].frames.at(6).findFigure(stroke.id);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->location, QPointF(0, 0));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    EXPECT_TRUE(w.d.sceneModified);
    w.run("undo");
    EXPECT_EQ(w.d.layers[0].frames.at(6).findFigure(stroke.id)->location, stroke.location);

    w.clickLayerAt(0, 9);
    ASSERT_TRUE(w.d.onTweenFrame);
    vktest::userMessages().shown.clear();
    w.run("center_figure");
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
    EXPECT_EQ(w.d.layers[0].frames.at(6).findFigure(stroke.id)->location, stroke.location);
}

TEST(LayerSwitchFrames, AKeyCopiedOnTheTimelineIsPastedOverOrAfterTheKeyClicked)
{
    // A stroke drawn on key 6; key 6 clicked and copied, key 12 clicked, then a paste. Paste
    // writes the copy over key 12; Paste After puts it on 13, after key 12's one frame; Paste
    // Insert puts it at 12 and moves the old key 12 one frame on. Each is one step.
    struct Case
    {
        const char* paste;
        std::map<int, int> after; // figures per key of the first layer
    };
    const Case cases[] = {
        {"paste", {{0, 0}, {6, 1}, {12, 1}}},
        {"paste_after", {{0, 0}, {6, 1}, {12, 0}, {13, 1}}},
        {"paste_insert", {{0, 0}, {6, 1}, {12, 1}, {13, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paste);
        SwitchWindow w(true);
        w.clickLayerAt(0, 6);
        w.drawStroke();
        ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
        w.clickLayerAt(0, 6);
        EXPECT_EQ(w.d.lastClicked, 1) << "a click on a key of the timeline";
        w.run("copy");
        w.clickLayerAt(0, 12);
        const std::size_t steps = Undo::instance().undos().size();
        w.run(c.paste);
        EXPECT_EQ(w.figuresPerKey(0), c.after);
        EXPECT_EQ(w.figuresPerKey(1), (std::map<int, int>{{0, 0}, {12, 0}}));
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
    }
}

TEST(LayerSwitchFrames, KeyPastesAndCutsWaitWhileAFigureIsDraggedOnTheCanvas)
{
    // A stroke on key 0, copied from the timeline; a stroke on key 6 pressed with the move tool
    // and moved. A paste, cut, blank-frame, tweened-frame, key move, retime, figure command,
    // Delete, or a key added or duplicated (Add Frame, Blank Frame, Duplicate Frame) pressed
    // before the release would replace or move key 6 under the drag, change its
    // figures, or write keys after it and move the playhead off it: each does nothing, the drag
    // lands on key 6 as one step and one Undo puts the stroke back where it was pressed.
    const char* commands[] = {"paste",
                              "paste_after",
                              "paste_insert",
                              "add_blank_frames",
                              "cut",
                              "tween_frame",
                              "custom_tween_frame",
                              "insert_tweened_frames",
                              "explode_tweens",
                              "frame_move_left",
                              "frame_move_right",
                              "frame_ripple_retime_left",
                              "frame_ripple_retime_right",
                              "center_figure",
                              "new_vrel",
                              "undo",
                              "copy_to_all_frames",
                              "copy_to_frames",
                              "delete_from_frames",
                              "delete",
                              "ripple_delete",
                              "create_group",
                              "frame_range_movie_clip",
                              "all_frame_movie_clip",
                              "new_blank_clip",
                              "replace_with_clip",
                              "duplicate",
                              "blank_frame",
                              "new_frame"};
    for (const char* id : commands) {
        SCOPED_TRACE(id);
        SwitchWindow w(true);
        w.d.askBlankFrameCount = [](int& quantity) {
            quantity = 1;
            return true;
        };
        w.d.askCustomTweenAmount = [](double& amount) {
            amount = 0.5;
            return true;
        };
        w.d.askInsertTweenedFrames = [](int& count, int& tweenType) {
            count = 2;
            tweenType = 0;
            return true;
        };
        // Every key of the layer.
        w.d.askFrameRange = [](FrameRangeQuestion& question) {
            question.from = 1;
            question.to = 13;
            return true;
        };
        w.clickLayerAt(0, 0);
        w.drawStroke();
        w.clickLayerAt(0, 0);
        w.run("copy");
        w.clickLayerAt(0, 6);
        w.drawStroke();
        const std::map<int, int> figures{{0, 1}, {6, 1}, {12, 0}};
        ASSERT_EQ(w.figuresPerKey(0), figures);
        const Frame& key6 = w.d.layers[0].frames.at(6);
        const int stroke = key6.figures.front().id;
        const QPointF pressedAt = key6.figures.front().location;

        w.run("move_tool");
        Viewer* viewer = w.window.viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        const std::size_t steps = Undo::instance().undos().size();
        // The stroke's root joint: a press there drags the whole figure.
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(pressedAt));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        ASSERT_TRUE(w.d.canvasPressInProgress());
        w.run(id);
        for (int step = 5; step <= 8; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                            map.toWidget(pressedAt + QPointF(0, 40)));
        QCoreApplication::processEvents();

        EXPECT_FALSE(w.d.editingClip) << "the stage is still the scene";
        EXPECT_EQ(w.figuresPerKey(0), figures);
        EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 12}));
        // Key 6 itself may be gone, moved under the drag.
        const auto strokeOnKey6 = [&w, stroke]() -> const Figure* {
            const auto key = w.d.layers[0].frames.find(6);
            return key == w.d.layers[0].frames.end() ? nullptr : key->second.findFigure(stroke);
        };
        const Figure* dragged = strokeOnKey6();
        if (!dragged) {
            ADD_FAILURE() << "the dragged stroke left key 6";
            continue;
        }
        EXPECT_NEAR(dragged->location.y() - pressedAt.y(), 40.0, 1.0);
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        EXPECT_EQ(w.figuresPerKey(0), figures);
        dragged = strokeOnKey6();
        if (!dragged) {
            ADD_FAILURE() << "Undo left key 6 without the stroke";
            continue;
        }
        EXPECT_EQ(dragged->location, pressedAt);
    }
}

TEST(LayerSwitchFrames, ClipFlipAndStackingCommandsWaitWhileAClipIsDraggedOnTheCanvas)
{
    // Key 6 holds a stroke, a clip instance made from a second stroke and a third stroke, in
    // that order, and the instance is pressed with the move tool and moved. A split, Make Unique,
    // flip, nudge or change of stacking order pressed before the release would replace the
    // instance under the drag or record a step of its own inside the drag's: each does nothing,
    // the drag lands as one step and one Undo puts the instance back where it was pressed.
    const char* commands[] = {"split_clip",     "make_unique_clip", "flip_h",        "flip_v",
                              "bring_forward",  "bring_front",      "move_backward", "move_back",
                              "nudge_small_up", "slide_small_up",   "nudge_up",      "nudge_big_up"};
    for (const char* id : commands) {
        SCOPED_TRACE(id);
        SwitchWindow w(true);
        w.clickLayerAt(0, 6);
        w.drawStroke(-80);
        w.drawStroke();
        ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 2}, {12, 0}}));
        Viewer* viewer = w.window.viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        // A click on the second stroke's root joint picks it; Convert to Clip makes it an
        // instance of a one-frame clip.
        w.run("move_tool");
        const QPointF second = w.d.layers[0].frames.at(6).figures.back().location;
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(second));
        QCoreApplication::processEvents();
        w.run("create_group");
        ASSERT_FALSE(w.d.editingClip);
        w.drawStroke(80);
        const Frame& key6 = w.d.layers[0].frames.at(6);
        ASSERT_EQ(key6.figures.size(), 3u);
        const Figure& held = key6.figures[1];
        ASSERT_TRUE(std::any_of(held.segments.begin(), held.segments.end(),
                                [](const Segment& s) { return s.segGroupId != -1; }))
            << "the middle figure is the clip instance";
        const int instance = held.id;
        const QPointF pressedAt = held.location;
        // A clip that came from the library: Make Unique has its link to drop.
        for (Group& group : w.d.groups)
            group.path = QStringLiteral("library/held.vkclip");
        const std::vector<int> order = [&key6] {
            std::vector<int> ids;
            for (const Figure& figure : key6.figures)
                ids.push_back(figure.id);
            return ids;
        }();
        const auto figureOrder = [&w] {
            std::vector<int> ids;
            for (const Figure& figure : w.d.layers[0].frames.at(6).figures)
                ids.push_back(figure.id);
            return ids;
        };

        w.run("move_tool");
        const std::size_t steps = Undo::instance().undos().size();
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(pressedAt));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        ASSERT_TRUE(w.d.canvasPressInProgress());
        ASSERT_EQ(w.d.selectedFigures, (std::vector<int>{instance}));
        w.run(id);
        for (int step = 5; step <= 8; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                            map.toWidget(pressedAt + QPointF(0, 40)));
        QCoreApplication::processEvents();

        EXPECT_EQ(figureOrder(), order);
        const Figure* dragged = w.d.layers[0].frames.at(6).findFigure(instance);
        if (!dragged) {
            ADD_FAILURE() << "the dragged instance left key 6";
            continue;
        }
        EXPECT_NEAR(dragged->location.y() - pressedAt.y(), 40.0, 1.0);
        for (const Group& group : w.d.groups)
            EXPECT_EQ(group.path, QStringLiteral("library/held.vkclip"));
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        EXPECT_EQ(figureOrder(), order);
        dragged = w.d.layers[0].frames.at(6).findFigure(instance);
        if (!dragged) {
            ADD_FAILURE() << "Undo left key 6 without the instance";
            continue;
        }
        EXPECT_EQ(dragged->location, pressedAt);
    }
}

TEST(LayerSwitchFrames, SegmentCommandsWaitWhileABoneIsDraggedOnTheCanvas)
{
    // A stick figure on key 6 whose second bone is pressed at its tip with the move tool and
    // dragged. A segment copy, branch copy, mirror or segment flip pressed before the release
    // would close the drag's record early and leave the rest of the drag outside any step, and a
    // snap or nudge of the bone would record a step inside the drag's: each does nothing, the
    // drag lands as one step and one Undo puts the figure back as it was.
    const char* commands[] = {"duplicate_segment", "duplicate_branch", "dup_and_mirror_branch",
                              "mirror_branch",     "flip_seg_h",       "flip_seg_v",
                              "snap_up",           "nudge_small_up"};
    for (const char* id : commands) {
        SCOPED_TRACE(id);
        SwitchWindow w(true);
        w.clickLayerAt(0, 6);
        w.run("new_vrel");
        ASSERT_EQ(w.d.selectedFigures.size(), 1u);
        const int figureId = w.d.selectedFigures.front();
        const Figure drawn = *w.d.layers[0].frames.at(6).findFigure(figureId);
        ASSERT_GE(drawn.segments.size(), 2u);
        const Segment& bone = std::as_const(drawn.segments)[1];
        const QPointF tip = Utilities::instance().getOffset(drawn, bone, false);
        const auto locations = [&w, figureId] {
            std::vector<QPointF> at;
            for (const Segment& segment :
                 w.d.layers[0].frames.at(6).findFigure(figureId)->segments)
                at.push_back(segment.location);
            return at;
        };
        const std::vector<QPointF> pressed = locations();

        w.run("move_tool");
        Viewer* viewer = w.window.viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        const std::size_t steps = Undo::instance().undos().size();
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(tip));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewer, map.toWidget(tip + QPointF(4.0 * step, 0)));
        ASSERT_TRUE(w.d.canvasPressInProgress());
        ASSERT_EQ(w.d.selectedSegment, bone.id);
        w.run(id);
        for (int step = 5; step <= 8; ++step)
            QTest::mouseMove(viewer, map.toWidget(tip + QPointF(4.0 * step, 0)));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                            map.toWidget(tip + QPointF(32, 0)));
        QCoreApplication::processEvents();

        EXPECT_EQ(locations().size(), pressed.size());
        EXPECT_NE(locations(), pressed) << "the drag moved nothing";
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        EXPECT_EQ(locations(), pressed);
    }
}

TEST(LayerSwitchFrames, RedoWaitsWhileAFigureIsDraggedOnTheCanvas)
{
    // Two strokes drawn on key 6 and the second undone, so Redo has it to bring back. Redo
    // pressed while the first is dragged would write key 6 under the drag: it does nothing, the
    // drag lands as one step, and one Undo puts the stroke back where it was pressed.
    SwitchWindow w(true);
    w.clickLayerAt(0, 6);
    w.drawStroke();
    w.drawStroke(-80);
    ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 2}, {12, 0}}));
    w.run("undo");
    ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
    const Figure& first = w.d.layers[0].frames.at(6).figures.front();
    const int stroke = first.id;
    const QPointF pressedAt = first.location;

    w.run("move_tool");
    Viewer* viewer = w.window.viewerWidget();
    const canvaswin::CanvasMap map(*viewer);
    const std::size_t steps = Undo::instance().undos().size();
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(pressedAt));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
    ASSERT_TRUE(w.d.canvasPressInProgress());
    command("redo")->trigger();
    QCoreApplication::processEvents();
    for (int step = 5; step <= 8; ++step)
        QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                        map.toWidget(pressedAt + QPointF(0, 40)));
    QCoreApplication::processEvents();

    EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    const Figure* dragged = w.d.layers[0].frames.at(6).findFigure(stroke);
    ASSERT_NE(dragged, nullptr);
    EXPECT_NEAR(dragged->location.y() - pressedAt.y(), 40.0, 1.0);
    w.run("undo");
    dragged = w.d.layers[0].frames.at(6).findFigure(stroke);
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->location, pressedAt);
    EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
}

TEST(LayerSwitchFrames, CreateCycleWaitsWhileAFigureIsDraggedOnTheCanvas)
{
    // A stroke on key 0 and its duplicate on key 1, so both cycle positions hold it. Create
    // Cycle pressed while the stroke on key 0 is dragged would write the stroke into keys 6 and
    // 12 under the drag: it does nothing, the drag lands on key 0 as one step, and one Undo puts
    // the stroke back where it was pressed.
    SwitchWindow w(true);
    w.d.askFrameRange = [](FrameRangeQuestion& question) {
        question.from = 1;
        question.to = 2;
        question.extra = 1;
        return true;
    };
    w.clickLayerAt(0, 0);
    w.drawStroke();
    w.clickLayerAt(0, 0);
    w.run("duplicate");
    const std::map<int, int> figures{{0, 1}, {1, 1}, {6, 0}, {12, 0}};
    ASSERT_EQ(w.figuresPerKey(0), figures);
    w.clickLayerAt(0, 0);
    const Figure pressed = w.d.layers[0].frames.at(0).figures.front();

    w.run("move_tool");
    Viewer* viewer = w.window.viewerWidget();
    const canvaswin::CanvasMap map(*viewer);
    const std::size_t steps = Undo::instance().undos().size();
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(pressed.location));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, map.toWidget(pressed.location + QPointF(0, 5.0 * step)));
    ASSERT_TRUE(w.d.canvasPressInProgress());
    ASSERT_EQ(w.d.selectedFigures, std::vector<int>{pressed.id});
    w.run("create_cycle");
    for (int step = 5; step <= 8; ++step)
        QTest::mouseMove(viewer, map.toWidget(pressed.location + QPointF(0, 5.0 * step)));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                        map.toWidget(pressed.location + QPointF(0, 40)));
    QCoreApplication::processEvents();

    EXPECT_EQ(w.figuresPerKey(0), figures);
    const Figure* dragged = w.d.layers[0].frames.at(0).findFigure(pressed.id);
    ASSERT_NE(dragged, nullptr);
    EXPECT_NEAR(dragged->location.y() - pressed.location.y(), 40.0, 1.0);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    w.run("undo");
    EXPECT_EQ(w.d.layers[0].frames.at(0).findFigure(pressed.id)->location, pressed.location);
}

TEST(LayerSwitchFrames, AClipChangePickedOnOneLayerIsLeftAloneByDeleteAfterASwitch)
{
    // A clip-change diamond at frame 3 of the first layer, between its keys 0 and 6, clicked on
    // its row; the second layer has a key of its own at 3. After F2 the person works on the
    // second layer: Delete must not reach back to the diamond, nor drop the second layer's key 3
    // from the strip's pictures.
    SwitchWindow w(true);
    Frame change;
    change.clipOnlyChange = true;
    ClipChange clipFrame;
    clipFrame.figureId = 1;
    clipFrame.segmentId = 1;
    clipFrame.groupFrame = 2;
    change.clipChanges.push_back(clipFrame);
    w.d.layers[0].frames[3] = change;
    w.keys(1, {0, 3, 12});
    w.d.invalidateFinalFrameCache();
    w.d.updateViews(false);
    QCoreApplication::processEvents();
    w.clickLayerAt(0, 3);
    ASSERT_EQ(w.d.propSelectionKind, 4) << "the click picks the diamond";

    w.run("layer1");
    ASSERT_EQ(w.d.activeLayer, 1);
    EXPECT_EQ(w.d.propSelectionKind, 0);
    const bool pictured = w.d.thumbnails.count(3) > 0;
    w.run("delete");

    ASSERT_EQ(w.keysOf(0), (std::vector<int>{0, 3, 6, 12}));
    EXPECT_TRUE(w.d.layers[0].frames.at(3).clipOnlyChange);
    EXPECT_EQ(w.d.layers[0].frames.at(3).clipChanges, change.clipChanges);
    if (w.d.layers[1].frames.count(3)) {
        EXPECT_EQ(w.d.thumbnails.count(3) > 0, pictured);
    }
}

TEST(LayerSwitchFrames, AFigureClickedAfterACameraKeyIsWhatDeleteRemoves)
{
    // A camera key at 6 clicked on its row, then the stroke on key 6 clicked on the canvas: the
    // person picked the stroke last, so Delete removes it, in one step, and the camera key stays.
    SwitchWindow w(true);
    w.clickLayerAt(0, 6);
    w.drawStroke();
    ASSERT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
    const QPointF root = w.d.layers[0].frames.at(6).figures.front().location;
    w.d.sceneKeys.cameraAt(6);
    int cameraRow = -1;
    const std::vector<TimelineRow> rows =
        timelineRows(w.window.timelineWidget()->advancedTimelineWidget());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::SceneSection &&
            rows[i].section == int(SceneSection::Camera))
            cameraRow = int(i);
    ASSERT_GE(cameraRow, 0);
    const QPoint key = SwitchWindow::cell(6, cameraRow);
    w.send(QEvent::MouseButtonPress, key, Qt::LeftButton);
    w.send(QEvent::MouseButtonRelease, key, Qt::NoButton);
    ASSERT_EQ(w.d.propSelectionKind, 2) << "the click picks the camera key";

    w.run("move_tool");
    Viewer* viewer = w.window.viewerWidget();
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                      canvaswin::CanvasMap(*viewer).toWidget(root));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.d.selectedFigures.empty()) << "the click picks the stroke";
    const std::size_t steps = Undo::instance().undos().size();
    w.run("delete");

    EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 0}, {12, 0}}));
    EXPECT_TRUE(w.d.sceneKeys.hasCameraAt(6));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
}

TEST(LayerSwitchFrames, KeysPastedTogetherStaySelectedSoDeleteTakesThemAll)
{
    // Keys 6 and 12 picked with Shift and copied, then pasted at frame 20: they land on 20 and 26,
    // six frames apart as copied, and both stay picked, so one Delete takes both away again.
    SwitchWindow w(true);
    w.clickLayerAt(0, 6);
    w.clickLayerAt(0, 12, Qt::ShiftModifier);
    ASSERT_EQ(w.d.selectedFrames.size(), 2u);
    w.run("copy");
    w.clickLayerAt(0, 20);
    w.run("paste");
    ASSERT_EQ(w.keysOf(0), (std::vector<int>{0, 6, 12, 20, 26}));
    std::vector<int> picked = w.d.selectedFrames;
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{20, 26}));
    EXPECT_EQ(w.d.playhead, 20);

    const std::size_t steps = Undo::instance().undos().size();
    w.run("delete");
    EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
}

TEST(LayerSwitchFrames, APasteInsideASpanWithAClipChangeReadsThatSpanPastTheChange)
{
    // Key 0 eases (type 3) up to key 6; a clip-change diamond at 2 changes a clip's frame inside
    // that span. With a stroke on key 12 copied and the playhead on 4:
    // - Paste After writes after the span that holds 4, which ends at key 6: key 6 takes the
    //   copy, and the diamond keeps its change;
    // - Paste writes a key at 4, which tweens on from key 0 as the frames around it did: type 3,
    //   not the Hold of the diamond before it.
    struct Case
    {
        const char* paste;
        std::vector<int> keys;
        int written;
        int tweenType;
    };
    const Case cases[] = {
        {"paste_after", {0, 2, 6, 12}, 6, -1},
        {"paste", {0, 2, 4, 6, 12}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paste);
        SwitchWindow w(true);
        w.clickLayerAt(0, 12);
        w.drawStroke();
        Layer& layer = w.d.layers[0];
        layer.frames.at(0).tweenType = 3;
        layer.frames.at(6).tweenType = 1;
        Frame change;
        change.clipOnlyChange = true;
        ClipChange clipFrame;
        clipFrame.figureId = 1;
        clipFrame.segmentId = 1;
        clipFrame.groupFrame = 2;
        change.clipChanges.push_back(clipFrame);
        layer.frames[2] = change;
        w.d.invalidateFinalFrameCache();
        w.d.updateViews(false);
        w.clickLayerAt(0, 12);
        w.run("copy");
        w.clickLayerAt(0, 4);
        ASSERT_EQ(w.d.playhead, 4);

        w.run(c.paste);

        EXPECT_EQ(w.keysOf(0), c.keys);
        const Frame& diamond = w.d.layers[0].frames.at(2);
        EXPECT_TRUE(diamond.clipOnlyChange);
        EXPECT_EQ(diamond.clipChanges, change.clipChanges);
        ASSERT_EQ(w.d.layers[0].frames.count(c.written), 1u);
        const Frame& written = w.d.layers[0].frames.at(c.written);
        EXPECT_EQ(written.figures.size(), 1u) << "the copy of key 12";
        if (c.tweenType >= 0) {
            EXPECT_EQ(written.tweenType, c.tweenType);
        }
    }
}

TEST(LayerSwitchFrames, ClassicDuplicateAndBlankGoAfterTheWholeSpanOfAKeyWithAClipChange)
{
    // The frame strip, a stroke on key 0 (eased, type 3) and a clip-change diamond at 3 inside
    // its span, which runs to key 6. Duplicate Frame and Blank Frame on key 0 add their key right
    // after that span, at 6: the keys from 6 on move one frame later in both layers (6 and 12 of
    // the first to 7 and 13, 12 of the second to 13), and the diamond stays at 3 with its change.
    struct Case
    {
        const char* command;
        std::size_t figures; // on the new key
    };
    const Case cases[] = {{"duplicate", 1}, {"blank_frame", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SwitchWindow w(false);
        w.run("first_frame");
        w.drawStroke();
        Layer& layer = w.d.layers[0];
        ASSERT_EQ(layer.frames.at(0).figures.size(), 1u);
        layer.frames.at(0).tweenType = 3;
        Frame change;
        change.clipOnlyChange = true;
        ClipChange clipFrame;
        clipFrame.figureId = layer.frames.at(0).figures.front().id;
        clipFrame.segmentId = 1;
        clipFrame.groupFrame = 2;
        change.clipChanges.push_back(clipFrame);
        layer.frames[3] = change;
        w.d.invalidateFinalFrameCache();
        w.d.updateViews(false);
        w.run("first_frame");
        ASSERT_EQ(w.d.currentFrame, 0);

        w.run(c.command);

        EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 3, 6, 7, 13}));
        EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 13}));
        const Frame& diamond = w.d.layers[0].frames.at(3);
        EXPECT_TRUE(diamond.clipOnlyChange);
        EXPECT_EQ(diamond.clipChanges, change.clipChanges);
        const Frame& added = w.d.layers[0].frames.at(6);
        EXPECT_FALSE(added.clipOnlyChange);
        EXPECT_EQ(added.figures.size(), c.figures);
        EXPECT_EQ(added.tweenType, 3) << "the type of the key it follows";
        EXPECT_EQ(w.d.currentFrame, 6);
        EXPECT_EQ(w.d.playhead, 6);
    }
}

TEST(LayerSwitchFrames, AColourOnTheLaterOfTwoTweenedBackgroundsRedrawsTheKeysBetweenThem)
{
    // White background keys at 0 (a linear tween) and 12. Red picked on the background page at
    // key 12 blends into the frames between: frame 6 of the 12-frame span is at 6 / 13 of the
    // tween, green and blue 255 * (1 - 6 / 13) = 137. Key 6's thumbnail, whose frame holds no
    // figure, shows that blend, not the white it showed before.
    SwitchWindow w(true);
    w.d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(Qt::white));
    w.d.sceneKeys.backgroundAt(0).tweenType = InterpolationOptions::Linear;
    w.d.sceneKeys.backgroundAt(12).paint = GradientData::solid(QColor(Qt::white));
    for (int key : {0, 6, 12})
        w.d.updateThumbnail(key);
    const auto corner = [&w](int key) {
        const QImage image = w.d.thumbnails.at(key).toImage();
        return image.pixelColor(2, image.height() / 2);
    };
    ASSERT_EQ(corner(6), QColor(Qt::white));
    w.clickLayerAt(0, 12);
    ASSERT_EQ(w.d.playhead, 12);
    w.pickBackgroundColour(QColor(Qt::red));
    ASSERT_EQ(w.backgroundKeys(),
              (std::map<int, QColor>{{0, QColor(Qt::white)}, {12, QColor(Qt::red)}}));
    const QColor halfway = corner(6);
    EXPECT_EQ(halfway.red(), 255);
    EXPECT_NEAR(halfway.green(), 137, 2);
    EXPECT_NEAR(halfway.blue(), 137, 2);
    EXPECT_EQ(corner(0), QColor(Qt::white)) << "the first key's frame is the white key's own";
}

TEST(LayerSwitchFrames, BetweenKeysTheBackgroundPageWritesTheColourAndThePictureAtOneFrame)
{
    // A click on the first layer's row at 3, between its keys 0 and 6: the colour and the
    // picture's Clear both write a background key at 3; the key at 0 keeps its picture.
    SwitchWindow w(true);
    w.d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(Qt::white));
    w.d.sceneKeys.backgroundAt(0).backgroundId = 5;
    w.clickLayerAt(0, 3);
    ASSERT_EQ(w.d.playhead, 3);
    w.pickBackgroundColour(QColor(Qt::red));
    w.clearBackgroundPicture();
    EXPECT_EQ(w.backgroundKeys(),
              (std::map<int, QColor>{{0, QColor(Qt::white)}, {3, QColor(Qt::red)}}));
    ASSERT_TRUE(w.d.sceneKeys.hasBackgroundAt(3));
    EXPECT_EQ(w.d.sceneKeys.backgroundKeys.at(3).backgroundId, -1);
    EXPECT_EQ(w.d.sceneKeys.backgroundKeys.at(0).backgroundId, 5);
}

TEST(LayerSwitchFrames, DeleteOnABackgroundSpanLeavesThePlayheadOnItsKeyWhereThePenDraws)
{
    // Background keys at 6 and 12; a click on the background row at 9 picks the span from 6 with
    // the playhead on 9, an in-between. Delete takes the playhead to the span's key at 6, a key of
    // the layer: the stroke drawn next belongs to that key.
    SwitchWindow w(true);
    w.d.sceneKeys.backgroundAt(6).paint = GradientData::solid(QColor(Qt::white));
    w.d.sceneKeys.backgroundAt(12).paint = GradientData::solid(QColor(Qt::white));
    w.d.updateViews(false);
    const QPoint at = w.cell(9, w.backgroundRow());
    w.send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    w.send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_EQ(w.d.playhead, 9);
    w.run("delete");
    ASSERT_EQ(w.d.playhead, 6);
    w.drawStroke();
    EXPECT_EQ(w.figuresPerKey(0), (std::map<int, int>{{0, 0}, {6, 1}, {12, 0}}));
}

TEST(LayerSwitchFrames, AfterUndoNewOrOpenThePenFollowsTheFrameShown)
{
    // Each row starts with the playhead on 3, an in-between of the first layer.
    struct Case
    {
        const char* name;
        std::function<void(SwitchWindow&, const QString& file)> steps;
        // The figures per key of the active layer after a stroke is drawn.
        std::map<int, int> after;
    };
    const Case cases[] = {
        // A key made at 3 and taken back: 3 is an in-between again, where the pen draws nothing.
        {"undo of a new key",
         [](SwitchWindow& w, const QString&) {
             w.run("new_frame");
             ASSERT_EQ(w.figuresPerKey(0).count(3), 1u);
             w.run("undo");
         },
         {{0, 0}, {6, 0}, {12, 0}}},
        // The new scene's playhead stands on its first key.
        {"File > New",
         [](SwitchWindow& w, const QString&) {
             vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
             QTimer::singleShot(0, [] {
                 if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                     dialog->accept();
             });
             w.run("new");
         },
         {{0, 1}}},
        // An opened scene goes to the last key of its second layer, which is drawn on.
        {"File > Open",
         [](SwitchWindow& w, const QString& file) {
             vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
             vktest::userMessages().fileAnswers = {file};
             w.run("open");
             ASSERT_EQ(w.d.getFilePath(), file);
             ASSERT_EQ(w.d.activeLayer, 1);
         },
         {{0, 0}, {12, 1}}},
        // A clip edited, and the Character workspace, begin on their first key.
        {"a new clip edited",
         [](SwitchWindow& w, const QString&) { w.run("new_blank_clip"); },
         {{0, 1}}},
        {"the Character workspace",
         [](SwitchWindow& w, const QString&) {
             w.window.setWorkspaceMode(MainWindow::Character);
             QCoreApplication::processEvents();
         },
         {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchWindow w(true);
        // Saved, and copied so that Open reads the file rather than finding it open.
        const QString saved = vktest::testTempDir() + QStringLiteral("/spaced.vkproj");
        const QString copy = vktest::testTempDir() + QStringLiteral("/spaced-copy.vkproj");
        QFile::remove(saved);
        QFile::remove(copy);
        vktest::userMessages().fileAnswers = {saved};
        w.run("save_as");
        ASSERT_TRUE(QFile::copy(saved, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        w.clickLayerAt(0, 3);
        ASSERT_EQ(w.d.playhead, 3);
        c.steps(w, copy);
        w.drawStroke();
        EXPECT_EQ(w.figuresPerKey(w.d.activeLayer), c.after);
    }
}

TEST(LayerSwitchFrames, AScrubOnTheRulerSettlesOnTheFrameReleasedOn)
{
    // Key 0 bounces out, key 6 eases in. A scrub dragged on the ruler and released between keys
    // leaves the playhead there, on an in-between of key 0, whose tween the control bar shows;
    // one released on key 6 selects that key and shows its tween.
    SwitchWindow w(true);
    w.d.layers[0].frames.at(0).tweenType = InterpolationOptions::BounceOut;
    w.d.layers[0].frames.at(6).tweenType = InterpolationOptions::EaseIn;
    auto* controls = w.window.findChild<Controls*>();
    ASSERT_NE(controls, nullptr);
    QWidget* ruler = w.window.timelineWidget()->advancedTimelineWidget()->scrubBar();
    ASSERT_NE(ruler, nullptr);
    const int fw = timelineFrameWidth();
    const auto at = [&](int frame) { return QPoint(frame * fw + fw / 2, ruler->height() / 2); };
    struct Case
    {
        int from;
        int to;
        bool between;
        std::vector<int> selected;
        int shown;
    };
    const Case cases[] = {{1, 4, true, {0}, InterpolationOptions::BounceOut},
                          {4, 6, false, {6}, InterpolationOptions::EaseIn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, at(c.from));
        QTest::mouseMove(ruler, at((c.from + c.to) / 2));
        QTest::mouseMove(ruler, at(c.to));
        EXPECT_TRUE(w.d.scrubbing);
        QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, at(c.to));
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.d.scrubbing);
        EXPECT_EQ(w.d.playhead, c.to);
        EXPECT_EQ(w.d.onTweenFrame, c.between);
        EXPECT_EQ(w.d.selectedFrames, c.selected);
        EXPECT_EQ(controls->interpolationCombo()->currentIndex(), int(c.shown));
    }
}

TEST(LayerSwitchFrames, AfterASwitchTheTweenControlsShowTheNewLayersSpan)
{
    // The playhead on 3 lies in the span of key 0 on both layers: Ease In on the first, Bounce
    // Out on the second. The control bar's tween type follows F2 to the second layer's span.
    SwitchWindow w(true);
    w.d.layers[0].frames.at(0).tweenType = InterpolationOptions::EaseIn;
    w.d.layers[1].frames.at(0).tweenType = InterpolationOptions::BounceOut;
    auto* controls = w.window.findChild<Controls*>();
    ASSERT_NE(controls, nullptr);
    w.clickLayerAt(0, 3);
    ASSERT_EQ(controls->interpolationCombo()->currentIndex(), int(InterpolationOptions::EaseIn));
    w.run("layer1");
    EXPECT_EQ(controls->interpolationCombo()->currentIndex(), int(InterpolationOptions::BounceOut));
}

TEST(LayerSwitchFrames, AddFrameOnAFramePickedPastTheLayersEndPutsTheKeyThere)
{
    // The first layer runs to 12; a drag on its row from frame 16 to 18 picks frame 16, past its
    // end, where the playhead goes. Add Frame makes the key there, not after the layer's last key,
    // one step that Undo takes back whole.
    SwitchWindow w(true);
    w.dragOverLayer(0, 16, 18);
    ASSERT_EQ(w.window.timelineWidget()->advancedTimelineWidget()->getSelectedTotalFrame(), 16);
    ASSERT_EQ(w.d.playhead, 16);
    const std::size_t steps = Undo::instance().undos().size();

    w.run("new_frame");

    EXPECT_EQ(w.d.playhead, 16);
    EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 6, 12, 16}));
    EXPECT_EQ(w.keysOf(1), (std::vector<int>{0, 12}));
    EXPECT_GT(Undo::instance().undos().size(), steps);
    w.run("undo");
    EXPECT_EQ(w.keysOf(0), (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(w.d.getTweenFrames(12, 0), 0) << "the last key's span back as it was";
    EXPECT_EQ(Undo::instance().undos().size(), steps);
}

} // namespace layerswitchframes
