// The layer stack in the window: Delete, Duplicate and Move Layer from the layer column, their
// undo and redo, and a marker jump, each followed by what a person does next (a stroke, Delete),
// which must act on the layer and the key the canvas shows.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/color_picker_popup.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "two_layer_window_support.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace layerstackwindow {

using cmdtest::command;

// Frame 9 is a key of the first layer ("L0": keys 0, 9 and 12) and an in-between of the second
// ("L1": keys 0 and 12); the advanced timeline is shown.
struct StackWindow : twolayerwin::TwoLayerWindow
{
    StackWindow()
        : TwoLayerWindow({.advanced = true,
                          .firstKeys = {0, 9, 12},
                          .secondKeys = {0, 12},
                          .nameLayers = true,
                          .invalidateFrames = true,
                          .refreshTimeline = true})
    {}

    ATLayerPanel* column() const { return timeline()->layerPanel(); }

    // Right-clicks the layer's row in the layer column and picks `entry` from the menu that opens,
    // as a person does with the mouse.
    void chooseFromRowMenu(int layer, const char* entry)
    {
        bool picked = false;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == QLatin1String(entry) && action->isEnabled()) {
                    menu->setActiveAction(action);
                    picked = true;
                }
            if (picked)
                QTest::keyClick(menu, Qt::Key_Return);
            else
                menu->close();
        });
        answerer.start(10);
        const QPoint at(60, rowMiddle(layerRow(layer)));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, column()->mapToGlobal(at));
        QCoreApplication::sendEvent(column(), &event);
        answerer.stop();
        QCoreApplication::processEvents();
        ASSERT_TRUE(picked) << entry;
    }

    // Drags the layer's row in the layer column to the top of the column (the top of the stack).
    void dragLayerToTop(int layer)
    {
        const QPoint from(60, rowMiddle(layerRow(layer)));
        const QPoint to(60, 0);
        auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(p), column()->mapToGlobal(QPointF(p)), button, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(column(), &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(from.x(), from.y() - 1), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    QString activeName() const { return d.layers[std::size_t(d.activeLayer)].name; }
    // Figures per key of the layer named `name`, e.g. {{0, 0}, {9, 1}}.
    std::map<int, int> figuresPerKey(const QString& name) const
    {
        std::map<int, int> counts;
        for (const Layer& layer : d.layers)
            if (layer.name == name)
                for (const auto& [frame, key] : layer.frames)
                    counts[frame] = int(key.figures.size());
        return counts;
    }
};

// What the active layer shows at the playhead, which every edit reads.
struct Settled
{
    QString layer;
    int currentFrame;
    std::vector<int> selected;
    bool onTweenFrame;
};

void expectSettled(const StackWindow& w, const Settled& s)
{
    EXPECT_EQ(w.activeName(), s.layer);
    EXPECT_EQ(w.d.currentFrame, s.currentFrame);
    EXPECT_EQ(w.d.selectedFrames, s.selected);
    EXPECT_EQ(w.d.onTweenFrame, s.onTweenFrame);
}

// On L0's key 9 the layer's key is current and picked; on L1, 9 lies in the span of key 0.
const Settled kOnL0Key9{QStringLiteral("L0"), 9, {9}, false};
const Settled kInL1Span{QStringLiteral("L1"), 0, {0}, true};

TEST(LayerStackWindow, UndoAndRedoOfALayerChangeSettleOnTheKeyTheActiveLayerShows)
{
    // Each row starts on L0 with the playhead on its key 9 and ends with a stroke, which belongs
    // on L0's key 9: the step taken back or made again leaves L0 active, its key 9 current and
    // picked, and no in-between flag read on the other layer.
    struct Case
    {
        const char* name;
        std::function<void(StackWindow&)> steps;
    };
    const Case cases[] = {
        // The delete makes L1 active, in its span of key 0; Undo brings L0 back, active.
        {"undo of Delete Layer",
         [](StackWindow& w) {
             w.chooseFromRowMenu(0, "Delete Layer");
             ASSERT_EQ(w.d.layers.size(), 1u);
             expectSettled(w, kInL1Span);
             w.run("undo");
         }},
        // The copy of L0 is active; Undo takes it away and L0, active before it, is again.
        {"undo of Duplicate Layer",
         [](StackWindow& w) {
             w.chooseFromRowMenu(0, "Duplicate Layer");
             ASSERT_EQ(w.activeName(), QStringLiteral("L0 copy"));
             w.run("undo");
             ASSERT_EQ(w.d.layers.size(), 2u);
         }},
        // L0 dragged to the top stays active; Redo moves it there again and it stays active.
        {"redo of Move Layer",
         [](StackWindow& w) {
             w.dragLayerToTop(0);
             ASSERT_EQ(w.d.layers[1].name, QStringLiteral("L0"));
             ASSERT_EQ(w.activeName(), QStringLiteral("L0"));
             w.run("undo");
             ASSERT_EQ(w.d.layers[0].name, QStringLiteral("L0"));
             w.run("redo");
             ASSERT_EQ(w.d.layers[1].name, QStringLiteral("L0"));
         }},
        // After the move, F2's command makes L1 active; Undo of the move gives back L0, active
        // when the move was made.
        {"undo of Move Layer after a switch",
         [](StackWindow& w) {
             w.dragLayerToTop(0);
             ASSERT_EQ(w.d.layers[0].name, QStringLiteral("L1"));
             w.run("layer0");
             expectSettled(w, kInL1Span);
             w.run("undo");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StackWindow w;
        w.clickLayerAt(0, 9);
        ASSERT_EQ(w.d.playhead, 9);
        expectSettled(w, kOnL0Key9);
        c.steps(w);
        expectSettled(w, kOnL0Key9);
        w.drawStroke();
        EXPECT_EQ(w.figuresPerKey(QStringLiteral("L0")),
                  (std::map<int, int>{{0, 0}, {9, 1}, {12, 0}}));
    }
}

TEST(LayerStackWindow, ACopyOfAnotherLayerIsActiveWithItsOwnKeyPicked)
{
    // With L0 on its key 9, L1 is duplicated from its row: the copy is active, and what is
    // picked is its own key 0, whose span holds the playhead, not L0's key 9.
    StackWindow w;
    w.clickLayerAt(0, 9);
    expectSettled(w, kOnL0Key9);
    w.chooseFromRowMenu(1, "Duplicate Layer");
    ASSERT_EQ(w.d.layers.size(), 3u);
    expectSettled(w, {QStringLiteral("L1 copy"), 0, {0}, true});
    // A copy of the active layer holds its keys: they stay picked.
    StackWindow again;
    again.clickLayerAt(0, 9);
    again.chooseFromRowMenu(0, "Duplicate Layer");
    expectSettled(again, {QStringLiteral("L0 copy"), 9, {9}, false});
}

TEST(LayerStackWindow, AClipChangePickedOnALayerIsLetGoWhenALayerBelowItGoes)
{
    // Three layers, a clip-change diamond at frame 3 of L1 and of L2, and L1's picked on its
    // row. Deleting L0 moves L1 and L2 one place down: Delete afterwards must not remove the
    // diamond of L2, which now stands where L1 stood.
    StackWindow w;
    w.d.addContentLayer();
    ASSERT_EQ(w.d.layers.size(), 3u);
    w.keys(2, {0, 12});
    Frame change;
    change.clipOnlyChange = true;
    ClipChange clipFrame;
    clipFrame.figureId = 1;
    clipFrame.segmentId = 1;
    clipFrame.groupFrame = 2;
    change.clipChanges.push_back(clipFrame);
    w.d.layers[1].frames[3] = change;
    w.d.layers[2].frames[3] = change;
    w.d.switchLayer(1);
    w.d.invalidateFinalFrameCache();
    w.d.updateViews(false);
    w.timeline()->refresh();
    QCoreApplication::processEvents();
    w.clickLayerAt(1, 3);
    ASSERT_EQ(w.d.propSelectionKind, 4) << "the click picks L1's diamond";

    w.chooseFromRowMenu(0, "Delete Layer");
    ASSERT_EQ(w.d.layers.size(), 2u);
    EXPECT_EQ(w.d.propSelectionKind, 0);
    w.run("delete");
    for (const Layer& layer : w.d.layers) {
        SCOPED_TRACE(layer.name.toStdString());
        ASSERT_EQ(layer.frames.count(3), 1u);
        EXPECT_TRUE(layer.frames.at(3).clipOnlyChange);
    }
}

TEST(LayerStackWindow, AMarkerJumpLetsGoOfABackgroundKeySoDeleteLeavesIt)
{
    // A background key at 0 with a picture, clicked on the background row; K jumps to the
    // marker at 9, a key of L0. The jump picks that key, as a step onto it does: Delete then
    // takes the key at 9, and the background key at 0 keeps its picture.
    StackWindow w;
    w.d.sceneKeys.backgroundAt(0).backgroundId = 5;
    w.d.timelineMarkers[9];
    w.d.updateViews(false);
    w.timeline()->refresh();
    QCoreApplication::processEvents();
    int backgroundRow = -1;
    const std::vector<TimelineRow> rows = timelineRows(w.timeline());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::SceneSection &&
            rows[i].section == int(SceneSection::Background))
            backgroundRow = int(i);
    ASSERT_GE(backgroundRow, 0);
    const int fw = timelineFrameWidth();
    const QPoint key(fw / 2, StackWindow::rowMiddle(backgroundRow));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(key), w.track()->mapToGlobal(QPointF(key)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w.track(), &event);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w.d.propSelectionKind, 2) << "the click picks the background key";

    w.run("next_marker");
    ASSERT_EQ(w.d.playhead, 9);
    EXPECT_EQ(w.d.selectedFrames, (std::vector<int>{9}));
    w.run("delete");

    EXPECT_EQ(w.figuresPerKey(QStringLiteral("L0")), (std::map<int, int>{{0, 0}, {12, 0}}))
        << "Delete took key 9";
    ASSERT_TRUE(w.d.sceneKeys.hasBackgroundAt(0));
    EXPECT_EQ(w.d.sceneKeys.backgroundKeys.at(0).backgroundId, 5);
}

TEST(LayerStackWindow, ARulerClickPastTheLayersEndLetsGoOfABackgroundKey)
{
    // L0 ends at its key 6 on a scene that runs to 12; the background key at 0 holds a picture
    // and is clicked on its row. A click on the ruler at 9, past L0's end, moves the playhead as
    // a click on a key does, letting go of that key: Delete then leaves the picture.
    StackWindow w;
    w.keys(0, {0, 6});
    w.d.sceneKeys.backgroundAt(0).backgroundId = 5;
    w.d.invalidateFinalFrameCache();
    w.d.updateViews(false);
    w.timeline()->refresh();
    QCoreApplication::processEvents();
    int backgroundRow = -1;
    const std::vector<TimelineRow> rows = timelineRows(w.timeline());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::SceneSection &&
            rows[i].section == int(SceneSection::Background))
            backgroundRow = int(i);
    ASSERT_GE(backgroundRow, 0);
    const int fw = timelineFrameWidth();
    const QPoint key(fw / 2, StackWindow::rowMiddle(backgroundRow));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(key), w.track()->mapToGlobal(QPointF(key)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w.track(), &event);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w.d.propSelectionKind, 2) << "the click picks the background key";

    QWidget* ruler = w.timeline()->scrubBar();
    ASSERT_NE(ruler, nullptr);
    QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier,
                      QPoint(9 * fw + fw / 2, ruler->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(w.d.playhead, 9);
    EXPECT_EQ(w.d.propSelectionKind, 0) << "nothing on the timeline stays picked";
    w.run("delete");

    ASSERT_TRUE(w.d.sceneKeys.hasBackgroundAt(0));
    EXPECT_EQ(w.d.sceneKeys.backgroundKeys.at(0).backgroundId, 5);
}

TEST(LayerStackWindow, ClearingTheBackgroundPictureWithNoFramePickedChangesNothing)
{
    // L0 ends at its key 6 on a scene that runs to 12, whose background at 0 holds a picture:
    // a click on the ruler at 9 leaves no frame picked. The Clear of the background page then
    // says that no frame takes it; the scene keeps no change to save and the history no step.
    StackWindow w;
    w.keys(0, {0, 6});
    w.d.sceneKeys.backgroundAt(0).backgroundId = 5;
    w.d.invalidateFinalFrameCache();
    w.d.updateViews(false);
    QWidget* ruler = w.timeline()->scrubBar();
    ASSERT_NE(ruler, nullptr);
    const int fw = timelineFrameWidth();
    const QPoint at(9 * fw + fw / 2, ruler->height() / 2);
    QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.d.playhead, 9);
    ASSERT_TRUE(w.d.selectedFrames.empty());
    w.d.sceneModified = false;
    const std::size_t steps = Undo::instance().undos().size();
    const auto pictures = [&w] {
        std::map<int, int> ids;
        for (const auto& [frame, key] : w.d.sceneKeys.backgroundKeys)
            ids[frame] = key.backgroundId;
        return ids;
    };
    const std::map<int, int> before = pictures();
    QPushButton* clear = w.window.propertiesPanel()->controls().clearBackground;
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    vktest::userMessages().clear();
    QTest::mouseClick(clear, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(vktest::userMessages().texts(),
              std::vector<QString>{QStringLiteral(
                  "No frame is selected to take the background. Select a frame on the timeline.")});
    EXPECT_FALSE(w.d.sceneModified);
    EXPECT_EQ(Undo::instance().undos().size(), steps);
    EXPECT_EQ(pictures(), before);
}

TEST(LayerStackWindow, ABackgroundColourPickedWithNoFrameToTakeItSaysSoOnce)
{
    // As the Clear above: past L0's end no frame is picked. A colour picked in the background
    // popup, by one click or by a drag of three steps and its release, says once that no frame
    // takes it, and the background, the history and the modified mark stay as they were.
    for (const int dragSteps : {0, 3}) {
        SCOPED_TRACE(dragSteps);
        StackWindow w;
        w.keys(0, {0, 6});
        w.d.updateViews(false);
        QWidget* ruler = w.timeline()->scrubBar();
        ASSERT_NE(ruler, nullptr);
        const int fw = timelineFrameWidth();
        QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier,
                          QPoint(9 * fw + fw / 2, ruler->height() / 2));
        QCoreApplication::processEvents();
        ASSERT_EQ(w.d.playhead, 9);
        ASSERT_TRUE(w.d.selectedFrames.empty());
        w.d.sceneModified = false;
        const std::size_t steps = Undo::instance().undos().size();
        const QColor before = w.d.sceneKeys.backgroundAt(0).paint.primaryColor();

        Properties* panel = w.window.propertiesPanel();
        ASSERT_TRUE(panel->controls().backgroundColorButton->isVisible());
        panel->controls().backgroundColorButton->click();
        ColorPickerPopup* popup = panel->popups().background;
        ASSERT_NE(popup, nullptr);
        vktest::userMessages().clear();
        for (int step = 1; step <= dragSteps; ++step)
            emit popup->gradientChanged(GradientData::solid(QColor(200, 20 * step, 0)), true);
        emit popup->gradientChanged(GradientData::solid(QColor(200, 80, 0)), false);
        popup->hide();
        QCoreApplication::processEvents();

        EXPECT_EQ(
            vktest::userMessages().texts(),
            std::vector<QString>{QStringLiteral("No frame is selected to take the "
                                                "background. Select a frame on the timeline.")});
        EXPECT_FALSE(w.d.sceneModified);
        EXPECT_EQ(Undo::instance().undos().size(), steps);
        EXPECT_EQ(w.d.sceneKeys.backgroundAt(0).paint.primaryColor(), before);
    }
}

TEST(LayerStackWindow, DeleteAndDuplicateLayerWaitWhileAFigureIsDraggedOnTheCanvas)
{
    // A stroke on L0's key 9 pressed with the move tool and moved; Delete or Duplicate Layer
    // chosen from L0's row before the release would take away or copy the layer the drag is
    // editing, under the drag's open record. Each does nothing: the stack stays L0, L1, the drag
    // lands on key 9 as one step and one Undo puts the stroke back where it was pressed.
    // A case that stops early stops only itself.
    const auto check = [](const char* entry) {
        StackWindow w;
        w.clickLayerAt(0, 9);
        w.drawStroke();
        ASSERT_EQ(w.figuresPerKey(QStringLiteral("L0")),
                  (std::map<int, int>{{0, 0}, {9, 1}, {12, 0}}));
        const Figure& pressed = w.d.layers[0].frames.at(9).figures.front();
        const int stroke = pressed.id;
        const QPointF pressedAt = pressed.location;

        w.run("move_tool");
        Viewer* viewer = w.window.viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        const std::size_t steps = Undo::instance().undos().size();
        // The stroke's root joint: a press there drags the whole figure.
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(pressedAt));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        ASSERT_TRUE(w.d.canvasPressInProgress());
        w.chooseFromRowMenu(0, entry);
        for (int step = 5; step <= 8; ++step)
            QTest::mouseMove(viewer, map.toWidget(pressedAt + QPointF(0, 5.0 * step)));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                            map.toWidget(pressedAt + QPointF(0, 40)));
        QCoreApplication::processEvents();

        ASSERT_EQ(w.d.layers.size(), 2u);
        EXPECT_EQ(w.d.layers[0].name, QStringLiteral("L0"));
        EXPECT_EQ(w.d.layers[1].name, QStringLiteral("L1"));
        EXPECT_EQ(w.activeName(), QStringLiteral("L0"));
        const Figure* dragged = w.d.layers[0].frames.at(9).findFigure(stroke);
        ASSERT_NE(dragged, nullptr);
        EXPECT_NEAR(dragged->location.y() - pressedAt.y(), 40.0, 1.0);
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        ASSERT_EQ(w.d.layers.size(), 2u);
        dragged = w.d.layers[0].frames.at(9).findFigure(stroke);
        ASSERT_NE(dragged, nullptr);
        EXPECT_EQ(dragged->location, pressedAt);
    };
    for (const char* entry : {"Delete Layer", "Duplicate Layer"}) {
        SCOPED_TRACE(entry);
        check(entry);
    }
}

} // namespace layerstackwindow
