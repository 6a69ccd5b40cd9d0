// The figure buttons of the options bar in the shown window follow the selection however it
// changes: a click on the canvas, Select All, Delete, a switch of layer or a move to another key.
// A button left showing the selection before would act on figures no longer picked.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "panels/top_bar.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace figurebuttonswindow {

// Four 40-unit bones to the right of `at`, ids 1 to 4, each on the one before.
Figure fourBoneArm(int id, const QPointF& at, int host, int hostSegment)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    figure.attachedFigure = host;
    figure.attachedSegment = hostSegment;
    for (int s = 1; s <= 4; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = QPointF(40.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
    }
    return figure;
}

// What the figure buttons show.
struct Shown
{
    QString attach;
    bool split = false;
    bool tempRoot = false;
    QString tempRootText;
    bool changeRoot = false;
};

// The first layer holds figure 1 free at (-200, 0) and, at key 0, figure 2 hanging on the tip of
// its third bone (-80, 0); at key 5 figure 2 stands free at the same place. The second layer has
// an empty key at 0. The move tool is on, the first layer active, the playhead at 0.
class FigureButtonsWindow : public ::testing::Test
{
public:
    void SetUp() override
    {
        window.resize(1400, 900);
        ASSERT_TRUE(cmdtest::showActive(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
        bar = window.topBarWidget();
        ASSERT_NE(bar, nullptr);
        resetScene();
    }

    void resetScene()
    {
        while (d.layers.size() < 2)
            d.addContentLayer();
        for (Layer& layer : d.layers) {
            layer.frames.clear();
            layer.visible = true;
            layer.locked = false;
        }
        d.layers[0].frames[0].figures = {fourBoneArm(1, {-200.0, 0.0}, -1, -1),
                                         fourBoneArm(2, {-80.0, 0.0}, 1, 3)};
        d.layers[0].frames[5].figures = {fourBoneArm(1, {-200.0, 0.0}, -1, -1),
                                         fourBoneArm(2, {-80.0, 0.0}, -1, -1)};
        d.layers[1].frames[0] = Frame();
        for (const int key : {0, 5})
            for (const int id : {1, 2}) {
                Utilities::instance().setUsedFigureId(id);
                d.buildRenderItems(d.layers[0].frames[key], 0, id, false);
            }
        d.groups.clear();
        d.invalidateFinalFrameCache();
        d.switchLayer(0);
        d.setPlayheadAt(0, true, false);
        cmdtest::command("move_tool")->trigger();
        d.updateViews(false);
        viewer->update();
        QCoreApplication::processEvents();
    }

    void click(const QPointF& scene)
    {
        const QPoint at = canvaswin::CanvasMap(*viewer).toWidget(scene);
        ASSERT_TRUE(viewer->rect().contains(at)) << at.x() << ", " << at.y();
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    Shown shown() const
    {
        return {bar->attachFigureButton->text(), bar->splitFigureButton->isEnabled(),
                bar->tempRootButton->isEnabled(), bar->tempRootButton->text(),
                bar->changeRootButton->isEnabled()};
    }

    void expectShown(const Shown& expected, const char* when) const
    {
        const Shown now = shown();
        EXPECT_EQ(now.attach, expected.attach) << when;
        EXPECT_EQ(now.split, expected.split) << when;
        EXPECT_EQ(now.tempRoot, expected.tempRoot) << when;
        EXPECT_EQ(now.tempRootText, expected.tempRootText) << when;
        EXPECT_EQ(now.changeRoot, expected.changeRoot) << when;
    }

    // A click on figure 1's third bone, and a temporary root set there with the bar's button.
    void pickThirdBoneWithTempRoot()
    {
        click({-100.0, 0.0});
        ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
        ASSERT_EQ(d.selectedSegment, 3);
        expectShown({"Detach Figure", true, true, "Set Temp Root", true}, "third bone clicked");
        QTest::mouseClick(bar->tempRootButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(d.currentKeyframeFrame()->findFigure(1)->tempRootSegment, 3);
        ASSERT_EQ(bar->tempRootButton->text(), "Clear Temp Root");
        ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    }

    // A click on the lock glyph of the layer's row in the advanced timeline.
    void clickLayerLock(int layer)
    {
        AdvancedTimeline* timeline = window.timelineWidget()->advancedTimelineWidget();
        ASSERT_NE(timeline, nullptr);
        timeline->refresh();
        QCoreApplication::processEvents();
        ATLayerPanel* panel = timeline->layerPanel();
        ASSERT_NE(panel, nullptr);
        int row = -1;
        const std::vector<TimelineRow> rows = timelineRows(timeline);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == layer)
                row = static_cast<int>(i);
        ASSERT_GE(row, 0);
        const QPointF at = panel->lockRect(row).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, panel->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(panel, &event);
            QCoreApplication::processEvents();
        }
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
    TopBar* bar = nullptr;
};

// Nothing figure-like is selected afterwards: the attach button offers to attach, and the
// commands that need one selected figure and bone are off.
const Shown kNothingToActOn{"Attach Figure", false, false, "Set Temp Root", false};

TEST_F(FigureButtonsWindow, TheButtonsFollowASelectionChangedAwayFromTheCanvas)
{
    struct Case
    {
        const char* name;
        std::function<void(FigureButtonsWindow&)> change;
        Shown after;
    };
    const std::vector<Case> cases = {
        // Both figures picked whole: no single figure to detach from, split or re-root. The
        // first of them still has its temporary root, which the button can clear.
        {"Ctrl+A",
         [](FigureButtonsWindow& w) {
             QTest::keyClick(w.viewer, Qt::Key_A, Qt::ControlModifier);
             ASSERT_EQ(w.d.selectedFigures, (std::vector<int>{1, 2}));
         },
         {"Attach Figure", false, true, "Clear Temp Root", false}},
        {"Del",
         [](FigureButtonsWindow& w) {
             QTest::keyClick(w.viewer, Qt::Key_Delete);
             ASSERT_TRUE(w.d.selectedFigures.empty());
         },
         kNothingToActOn},
        {"Switch to Layer 2",
         [](FigureButtonsWindow& w) {
             cmdtest::command("layer1")->trigger();
             ASSERT_EQ(w.d.activeLayer, 1);
         },
         kNothingToActOn},
        // The selection stays on figure 1's third bone, of key 5, where nothing hangs on it and
        // no temporary root is set.
        {"Next Keyframe",
         [](FigureButtonsWindow& w) {
             cmdtest::command("next_keyframe")->trigger();
             ASSERT_EQ(w.d.currentFrame, 5);
             ASSERT_EQ(w.d.selectedFigures, std::vector<int>{1});
         },
         {"Attach Figure", true, true, "Set Temp Root", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScene();
        pickThirdBoneWithTempRoot();
        c.change(*this);
        QCoreApplication::processEvents();
        expectShown(c.after, c.name);
    }
}

// The same through commands that let go of the picked bone, or pick a figure of their own, with
// nothing after them that pushed the selection to the bar: the bar follows every change.
TEST_F(FigureButtonsWindow, TheButtonsFollowEveryCommandThatChangesTheSelection)
{
    struct Case
    {
        const char* name;
        std::function<void(FigureButtonsWindow&)> change;
        Shown after;
    };
    const std::vector<Case> cases = {
        // The new stick figure is the selection, with no bone picked in it and nothing hanging
        // on it.
        {"New Figure",
         [](FigureButtonsWindow& w) {
             const std::size_t before = w.d.currentKeyframeFrame()->figures.size();
             cmdtest::command("new_vrel")->trigger();
             ASSERT_EQ(w.d.currentKeyframeFrame()->figures.size(), before + 1);
             ASSERT_EQ(w.d.selectedFigures.size(), 1u);
             ASSERT_GT(w.d.selectedFigures.front(), 2);
             ASSERT_EQ(w.d.selectedSegment, -1);
         },
         kNothingToActOn},
        // The figure it made is gone again; the selection names no figure of the key.
        {"New Figure, Undo",
         [](FigureButtonsWindow& w) {
             cmdtest::command("new_vrel")->trigger();
             cmdtest::command("undo")->trigger();
             ASSERT_EQ(w.d.currentKeyframeFrame()->figures.size(), 2u);
         },
         kNothingToActOn},
        // Locking the active layer lets go of what was picked on it.
        {"Lock the layer's row",
         [](FigureButtonsWindow& w) {
             w.clickLayerLock(0);
             ASSERT_TRUE(w.d.layers[0].locked);
             ASSERT_TRUE(w.d.selectedFigures.empty());
         },
         kNothingToActOn},
        {"Cut",
         [](FigureButtonsWindow& w) {
             cmdtest::command("cut")->trigger();
             ASSERT_EQ(w.d.currentKeyframeFrame()->findFigure(1), nullptr);
             ASSERT_TRUE(w.d.selectedFigures.empty());
         },
         kNothingToActOn},
        {"Select All Frames",
         [](FigureButtonsWindow& w) {
             cmdtest::command("select_all_frames")->trigger();
             ASSERT_EQ(w.d.selectedFrames, (std::vector<int>{0, 5}));
             ASSERT_TRUE(w.d.selectedFigures.empty());
         },
         kNothingToActOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScene();
        pickThirdBoneWithTempRoot();
        c.change(*this);
        QCoreApplication::processEvents();
        expectShown(c.after, c.name);
    }
}

// Back on key 0 the kept selection has figure 2 hanging on it again.
TEST_F(FigureButtonsWindow, AMoveBackToTheKeyWithTheHungFigureOffersToDetachIt)
{
    click({-100.0, 0.0});
    ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    cmdtest::command("next_keyframe")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 5);
    EXPECT_EQ(bar->attachFigureButton->text(), "Attach Figure");
    cmdtest::command("prev_keyframe")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 0);
    EXPECT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    EXPECT_EQ(bar->attachFigureButton->accessibleName(), "Detach figure");
    EXPECT_FALSE(bar->attachFigureButton->isChecked());
}

// "Detach Figure" clicked detaches figure 2 at once, as one step, and the button offers to attach
// again, unchecked: no attach mode was entered.
TEST_F(FigureButtonsWindow, DetachFigureClickedDetachesAndTheButtonReadsAttachAgain)
{
    click({-100.0, 0.0});
    ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    QTest::mouseClick(bar->attachFigureButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(2)->attachedFigure, -1);
    EXPECT_FALSE(d.attachFigureMode);
    EXPECT_EQ(bar->attachFigureButton->text(), "Attach Figure");
    EXPECT_EQ(bar->attachFigureButton->toolTip(), "Attach figure to another");
    EXPECT_FALSE(bar->attachFigureButton->isChecked());

    cmdtest::command("undo")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(2)->attachedFigure, 1);
}

// Convert to Clip (Ctrl+G) on the host: the selection becomes the new clip instance, a figure of
// one bone with nothing hanging on it, and the bar shows that.
TEST_F(FigureButtonsWindow, ConvertToClipShowsTheButtonsOfTheNewInstance)
{
    click({-100.0, 0.0});
    ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    ASSERT_TRUE(bar->splitFigureButton->isEnabled());
    QTest::keyClick(viewer, Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.groups.size(), 1u);
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    ASSERT_NE(d.selectedFigures.front(), 1);
    expectShown({"Attach Figure", false, false, "Set Temp Root", false}, "after Ctrl+G");
}

// Convert Selection to Image on the host: the picture that replaces the figures is the selection
// now, with nothing hanging on it and no bones to split off.
TEST_F(FigureButtonsWindow, ConvertSelectionToImageShowsTheButtonsOfThePicture)
{
    click({-100.0, 0.0});
    ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");
    ASSERT_TRUE(bar->splitFigureButton->isEnabled());
    cmdtest::command("convert_selection_to_image")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    ASSERT_EQ(d.currentKeyframeFrame()->findFigure(1), nullptr) << "the host is in the picture";
    EXPECT_EQ(bar->attachFigureButton->text(), "Attach Figure");
    EXPECT_FALSE(bar->splitFigureButton->isEnabled());
}

// Add Character to Frame places the character's parts and selects them: the bar shows the placed
// figures, not the bone picked before.
TEST_F(FigureButtonsWindow, AddCharacterToFrameShowsTheButtonsOfThePlacedFigures)
{
    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characters.empty());
    // Something drawn on the part's stage, so that the part has a clip to place.
    Figure art = fourBoneArm(900, {0.0, 0.0}, -1, -1);
    d.currentKeyframeFrame()->figures.push_back(art);
    d.setSceneDirty();
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    d.switchLayer(0);
    d.setPlayheadAt(0, true, false);
    cmdtest::command("move_tool")->trigger();
    click({-100.0, 0.0});
    ASSERT_EQ(bar->attachFigureButton->text(), "Detach Figure");

    cmdtest::command("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.selectedFigures.empty());
    ASSERT_EQ(std::count(d.selectedFigures.begin(), d.selectedFigures.end(), 1), 0);
    EXPECT_EQ(bar->attachFigureButton->text(), "Attach Figure");
    EXPECT_FALSE(bar->splitFigureButton->isEnabled());
}

} // namespace figurebuttonswindow
