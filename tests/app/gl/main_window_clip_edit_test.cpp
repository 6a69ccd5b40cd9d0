// The window while a clip is edited: the properties panel offers the finish and cancel buttons,
// the scene-context controls and the Morphs panel, and takes them away again when the edit ends.
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "canvas_window_support.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/group.h"
#include "model/interpolation_options.h"
#include "model/prop_keyframe_store.h"
#include "model/scene_fx.h"
#include "panels/morphs_panel.h"
#include "panels/properties.h"
#include "panels/toolbar.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/slider_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The two stages that show something else than the scene: a new clip's edit (left by its
// Cancel button) and the Character workspace (left for Animation), as a person enters them.
struct EditStage
{
    const char* name;
    std::function<void()> enter;
    std::function<void()> leave;
};

std::vector<EditStage> editStages(MainWindow& window)
{
    const Properties::Controls* c = &window.propertiesPanel()->controls();
    return {
        {"clip edit", [] { registeredCommand("new_blank_clip")->trigger(); },
         [c] { c->cancelClipEdit->click(); }},
        {"character workspace", [&window] { window.setWorkspaceMode(MainWindow::Character); },
         [&window] { window.setWorkspaceMode(MainWindow::Animation); }},
    };
}

} // namespace

TEST(ClipEditWindow, NewClipShowsTheFinishCancelAndSceneContextControlsUntilDone)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& director = Director::instance();
    ASSERT_FALSE(director.layers.empty());
    ASSERT_TRUE(director.layers[size_t(director.activeLayer)].frames.count(director.currentFrame));
    const Properties::Controls& c = window.propertiesPanel()->controls();
    EXPECT_FALSE(c.clipEditRow->isVisible());

    QAction* newClip = Commands::instance().getActionById(QStringLiteral("new_blank_clip"));
    ASSERT_NE(newClip, nullptr);
    newClip->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(director.editingClip);
    EXPECT_TRUE(c.clipEditRow->isVisible());
    EXPECT_TRUE(c.finishClipEdit->isVisible());
    EXPECT_TRUE(c.cancelClipEdit->isVisible());
    EXPECT_TRUE(c.showSceneContext->isVisible());
    EXPECT_TRUE(c.showSceneContext->isChecked());
    EXPECT_TRUE(c.sceneContextRow->isVisible());
    EXPECT_TRUE(c.sceneContextOpacity->isEnabled());
    // A clip has no camera: its button leaves the tool bar while the clip is edited.
    Toolbar* bar = window.toolBarWidget();
    ASSERT_TRUE(bar && bar->cameraButton);
    EXPECT_FALSE(bar->cameraButton->isVisibleTo(bar));
    // Kept for a person to look at: the clip-editing look of the window.
    window.grab().save(vktest::testTempDir() + QStringLiteral("/clip_edit_window.png"));
    if (!qEnvironmentVariableIsEmpty("VK_KEEP_GRABS"))
        window.grab().save(qEnvironmentVariable("VK_KEEP_GRABS") +
                           QStringLiteral("/clip_edit_window.png"));

    c.cancelClipEdit->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(director.editingClip);
    EXPECT_FALSE(c.clipEditRow->isVisible());
    EXPECT_FALSE(c.sceneContextRow->isVisible());
    EXPECT_TRUE(bar->cameraButton->isVisible());
    EXPECT_TRUE(bar->cameraButton->isEnabled());
}

// Every edit starts with the scene shown behind the clip; the check box says so, also after the
// person switched the scene off during an earlier edit.
// Saved while a clip is edited, the file keeps the scene's own size, not the canvas size the
// clip edit shows.
TEST(ClipEditWindow, SavingDuringAClipEditKeepsTheScenesSize)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& director = Director::instance();
    window.viewerWidget()->setSceneSize(1080, 1920);
    registeredCommand("new_blank_clip")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(director.editingClip);
    ASSERT_EQ(window.viewerWidget()->sceneWidth(), 1920) << "the clip edit's own canvas";
    const QString path = vktest::testTempDir() + QStringLiteral("/portrait.vkproj");
    vktest::userMessages().fileAnswers = {path};
    registeredCommand("save_as")->trigger();
    ASSERT_EQ(director.getFilePath(), path);
    SceneLoad load;
    QString error;
    ASSERT_TRUE(director.loadXml(path, load, &error)) << error.toStdString();
    EXPECT_EQ(load.info.width, 1080);
    EXPECT_EQ(load.info.height, 1920);
}

TEST(ClipEditWindow, TheSceneContextBoxShowsTheSceneContextEachEditStartsWith)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& director = Director::instance();
    const Properties::Controls& c = window.propertiesPanel()->controls();
    QAction* newClip = Commands::instance().getActionById(QStringLiteral("new_blank_clip"));
    ASSERT_NE(newClip, nullptr);

    newClip->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(director.editingClip);
    ASSERT_TRUE(c.showSceneContext->isChecked());
    c.showSceneContext->click();
    EXPECT_FALSE(director.showClipEditSceneContext);
    EXPECT_FALSE(c.sceneContextOpacity->isEnabled());
    c.cancelClipEdit->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(director.editingClip);

    newClip->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(director.editingClip);
    EXPECT_TRUE(director.showClipEditSceneContext);
    EXPECT_TRUE(c.showSceneContext->isChecked());
    EXPECT_TRUE(c.sceneContextOpacity->isEnabled());
    // One click hides the scene, as the box promises.
    c.showSceneContext->click();
    EXPECT_FALSE(director.showClipEditSceneContext);
    c.cancelClipEdit->click();
    QCoreApplication::processEvents();
}

// While a clip is edited its "Morph Panel" button brings up the Morphs panel.
TEST(ClipEditWindow, TheMorphPanelButtonOpensTheMorphsPanel)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    QAction* newClip = Commands::instance().getActionById(QStringLiteral("new_blank_clip"));
    ASSERT_NE(newClip, nullptr);
    newClip->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Director::instance().editingClip);
    const Properties::Controls& c = window.propertiesPanel()->controls();
    ASSERT_TRUE(c.morphPanel->isVisible());
    ASSERT_FALSE(window.morphsPanelWidget()->isVisible());

    QTest::mouseClick(c.morphPanel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.morphsPanelWidget()->isVisible());
    QAction* toggle = Commands::instance().getActionById(QStringLiteral("morphs_panel_toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());

    // A second press leaves the panel up.
    QTest::mouseClick(c.morphPanel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.morphsPanelWidget()->isVisible());
}

// A clip or a character part on the stage has no camera: the scene's camera keys, read at the
// stage's frame numbers, must not frame it when it is played or seen through Camera Preview.
TEST(ClipEditWindow, TheScenesCameraDoesNotFrameAClipOrAPartOnTheStage)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& director = Director::instance();
    Viewer* canvas = window.viewerWidget();
    ASSERT_NE(canvas, nullptr);
    CameraKeyframe key;
    key.offsetX = 300.0;
    key.offsetY = -200.0;
    key.scale = 200.0;
    director.sceneKeys.cameraKeys = {{0, key}};
    QAction* preview = registeredCommand("camera_preview");
    ASSERT_NE(preview, nullptr);
    preview->trigger();
    ASSERT_TRUE(canvas->cameraPreviewShown);
    for (const EditStage& stage : editStages(window)) {
        SCOPED_TRACE(stage.name);
        // The scene is seen through its camera.
        canvas->repaintCanvasNow();
        EXPECT_EQ(canvas->cameraOffset, QPointF(300.0, -200.0));
        EXPECT_GT(canvas->cameraZoom, 2.0);

        stage.enter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(director.editingClip || director.characterWorkspaceActive);
        ASSERT_TRUE(canvas->cameraPreviewShown);
        canvas->repaintCanvasNow();
        EXPECT_EQ(canvas->cameraOffset, QPointF());
        EXPECT_EQ(canvas->cameraZoom, 1.0);
        EXPECT_EQ(canvas->cameraRotation, 0.0);
        // The scene's key is left as it was.
        ASSERT_EQ(director.sceneKeys.cameraKeys.count(0), 1u);
        EXPECT_EQ(director.sceneKeys.cameraKeys.at(0).offsetX, 300.0);

        stage.leave();
        QCoreApplication::processEvents();
        ASSERT_FALSE(director.editingClip || director.characterWorkspaceActive);
    }
    preview->trigger();
}

// The scene's filters and emitters are keyed at the scene's frames and edited with the scene:
// FX Preview of a clip or a part on the stage leaves them off, as their panel does.
TEST(ClipEditWindow, TheScenesEffectsAreLeftOffAClipOrAPartOnTheStage)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& director = Director::instance();
    Viewer* canvas = window.viewerWidget();
    ASSERT_NE(canvas, nullptr);
    SceneFx invert;
    invert.type = SceneFxInvert;
    director.sceneKeys.fxKeys[0] = {invert};
    if (!canvas->fxPreviewShown)
        registeredCommand("fx_preview")->trigger();
    ASSERT_TRUE(canvas->fxPreviewShown);
    canvas->paintTraceEnabled = true;
    const auto filtered = [canvas] {
        canvas->paintTrace.clear();
        canvas->repaintCanvasNow();
        const auto& steps = canvas->paintTrace;
        return std::find(steps.begin(), steps.end(), Viewer::PaintStep::FrameFx) != steps.end() ||
               std::find(steps.begin(), steps.end(), Viewer::PaintStep::DeferredFrameFx) !=
                   steps.end();
    };
    for (const EditStage& stage : editStages(window)) {
        SCOPED_TRACE(stage.name);
        EXPECT_TRUE(filtered()) << "the scene shows its filter";
        stage.enter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(director.editingClip || director.characterWorkspaceActive);
        EXPECT_FALSE(filtered());
        stage.leave();
        QCoreApplication::processEvents();
        ASSERT_FALSE(director.editingClip || director.characterWorkspaceActive);
    }
    canvas->paintTraceEnabled = false;
    director.sceneKeys.fxKeys.clear();
}

// New Clip through the window: left empty, Done or Cancel removes the clip again and places
// nothing; with a stroke drawn in it, Done keeps the clip and adds one figure showing it, its root
// at the clip's origin shifted up by half the clip's larger side, its one bone that long and
// pointing down, and that figure alone selected.
TEST(ClipEditWindow, ANewClipIsPlacedWhenDrawnAndRemovedWhenLeftEmpty)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    const Properties::Controls& c = window.propertiesPanel()->controls();
    const std::size_t clipsBefore = d.groups.size();
    const Frame sceneKey = *d.currentKeyframeFrame();

    for (QAbstractButton* end : {static_cast<QAbstractButton*>(c.finishClipEdit),
                                 static_cast<QAbstractButton*>(c.cancelClipEdit)}) {
        SCOPED_TRACE(end->text().toStdString());
        registeredCommand("new_blank_clip")->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.editingClip);
        ASSERT_EQ(d.groups.size(), clipsBefore + 1);
        QTest::mouseClick(end, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(d.editingClip);
        EXPECT_EQ(d.groups.size(), clipsBefore);
        EXPECT_EQ(d.currentKeyframeFrame()->getFigureIds(), sceneKey.getFigureIds());
    }

    registeredCommand("new_blank_clip")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
    const int clipId = d.editedClipGroupId;
    registeredCommand("draw_tool")->trigger();
    const canvaswin::CanvasMap map(*viewer);
    const auto along = [](int i) { return QPointF(60.0 + 6.0 * i, 30.0 + 2.0 * i); };
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(along(0)));
    for (int i = 1; i <= 15; ++i) {
        const QPoint p = map.toWidget(along(i));
        QMouseEvent move(QEvent::MouseMove, p, viewer->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewer, &move);
        QTest::qWait(5);
    }
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(along(15)));
    QTest::qWait(50);
    ASSERT_FALSE(d.currentKeyframeFrame()->figures.empty()) << "nothing was drawn in the clip";

    QTest::mouseClick(c.finishClipEdit, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.editingClip);
    ASSERT_EQ(d.groups.size(), clipsBefore + 1);
    const int position = d.getGroupPosition(clipId);
    ASSERT_GE(position, 0);
    const Group& clip = d.groups[std::size_t(position)];
    const double e = std::max(clip.width, clip.length);
    ASSERT_GT(e, 1.0);

    const Frame& key = *d.currentKeyframeFrame();
    ASSERT_EQ(key.figures.size(), sceneKey.figures.size() + 1);
    const Figure& placed = key.figures.back();
    EXPECT_NEAR(placed.location.x(), clip.x, 1e-9);
    EXPECT_NEAR(placed.location.y(), clip.y - e / 2.0, 1e-9);
    ASSERT_EQ(placed.segments.size(), 1u);
    const Segment& bone = std::as_const(placed.segments)[0];
    EXPECT_EQ(bone.segGroupId, clipId);
    EXPECT_NEAR(bone.location.x(), 0.0, 1e-9);
    EXPECT_NEAR(bone.location.y(), e, 1e-9);
    EXPECT_NEAR(bone.length, e, 1e-9);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{placed.id});
}

// Ctrl+A and Ctrl+G on key 0 of a bone showing a clip, keyed at 0 (x 0) and 5 (x 50), Linear,
// with a clip-change diamond at 2: the new clip holds the whole span as the scene plays it, key 0
// and the four frames up to key 5, 10 apart. The diamond ends no span.
TEST(ClipEditWindow, ConvertToClipOnAKeyTakesItsWholeSpanPastADiamond)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    Group nested;
    nested.id = 9;
    nested.layers.assign(1, Layer());
    Figure inside;
    inside.id = 30;
    Segment tip;
    tip.id = 1;
    tip.setLocation(QPointF(0.0, 20.0));
    tip.setLengthAndAngle();
    inside.addSegment(tip);
    nested.layers[0].frames[0].figures.push_back(inside);
    d.groups = {nested};
    Layer& layer = d.layers[std::size_t(d.activeLayer)];
    layer.frames.clear();
    for (const int key : {0, 5}) {
        Figure figure;
        figure.id = 1;
        figure.location = QPointF(key * 10.0, 0.0);
        Segment bone;
        bone.id = 1;
        bone.thickness = 2.0;
        bone.setLocation(QPointF(0.0, 20.0));
        bone.setLengthAndAngle();
        bone.segGroupId = 9;
        figure.addSegment(bone);
        layer.frames[key].figures.push_back(figure);
        layer.frames[key].tweenType = InterpolationOptions::Linear;
    }
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(2, true, false);
    d.setLookOffsetAtPlayhead(d.activeLayer, 1, 1, QPointF(3.0, 4.0));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(d.activeLayer, 2));
    registeredCommand("first_frame")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 0);

    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    QTest::keyClick(viewer, Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();

    ASSERT_EQ(d.groups.size(), 2u);
    const Group& clip = d.groups.back();
    const auto& keys = clip.layers.at(0).frames;
    ASSERT_EQ(keys.size(), 5u);
    for (int k = 0; k <= 4; ++k) {
        ASSERT_EQ(keys.count(k), 1u) << k;
        ASSERT_EQ(keys.at(k).figures.size(), 1u) << k;
        EXPECT_NEAR(keys.at(k).figures[0].location.x() + clip.x, 10.0 * k, 1e-9) << k;
    }
}
