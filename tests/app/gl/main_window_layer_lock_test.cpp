// A locked layer refuses every edit, whichever way a person asks: the commands of the menus and
// keys, a drop on the canvas, a key dragged on the timeline and Move Selection to Layer. Each row
// locks the layer the way the timeline's lock does, asks for one edit and finds the layer as it
// was, with the reason in the status bar.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/fx_types.h"
#include "model/layer.h"
#include "panels/properties.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_controls.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

// Named, not anonymous: the folder's tests build in unity batches.
namespace layerlock {

using cmdtest::command;

// The canvas's drop handler, as a drag over it would end.
struct CanvasDrop : Viewer
{
    static void drop(Viewer* canvas, QDropEvent* event)
    {
        (canvas->*(&CanvasDrop::dropEvent))(event);
    }
};

struct LockWindow
{
    MainWindow window;
    Director& d = Director::instance();

    LockWindow() : window((vktest::runSingletonResets(), vktest::installTestSeams(), nullptr))
    {
        EXPECT_TRUE(vktest::showActiveWindow(window));
    }

    void run(const char* id)
    {
        QAction* action = command(id);
        ASSERT_NE(action, nullptr) << id;
        if (!action->isEnabled())
            return; // a greyed command changes nothing either
        action->trigger();
        QCoreApplication::processEvents();
    }

    // As the lock glyph of the timeline's row does: the lock set, the selection let go.
    void lock(int layer)
    {
        d.layers[std::size_t(layer)].locked = true;
        if (layer == d.activeLayer) {
            d.selectedFigures.clear();
            d.selectedSegments.clear();
            d.activeDrawingStrokeIndex = -1;
            d.clearStrokeTransform();
        }
    }
};

// What a layer holds, in words: its keys and, on each, the figures with their places and bones.
QString layerContent(const Layer& layer)
{
    QString text;
    for (const auto& [frame, key] : layer.frames) {
        text += QStringLiteral("key %1 (tween %2, step %3):")
                    .arg(frame)
                    .arg(key.tweenType)
                    .arg(key.tweenStepAmount);
        for (const Figure& figure : key.figures)
            text += QStringLiteral(" figure %1 at (%2, %3) with %4 bones;")
                        .arg(figure.id)
                        .arg(figure.location.x())
                        .arg(figure.location.y())
                        .arg(figure.segments.size());
        text += u'\n';
    }
    return text;
}

// The scene of every row: one layer whose first key holds a stick figure, a second key after it,
// and a figure on the program's clipboard to paste.
void twoKeysWithAFigure(LockWindow& w)
{
    w.run("new_vrel");
    w.run("select_all");
    w.run("copy");
    w.run("new_frame");
    w.run("first_frame");
    w.d.selectedFigures.clear();
}

void dropPicture(LockWindow& w)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QMimeData data;
    data.setImageData(picture);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    CanvasDrop::drop(w.window.viewerWidget(), &drop);
    QCoreApplication::processEvents();
}

struct LockRow
{
    const char* name;
    // What the person does once the layer is locked.
    std::function<void(LockWindow&)> edit;
    // What the scene needs for this edit beyond the common one, done before the lock.
    std::function<void(LockWindow&)> prepare = nullptr;
};

// The layer's second key moved from frame 1 to frame 6, the playhead on the first: frames 1 to 5
// are in-betweens an edit can make keys of.
void keysSpacedApart(LockWindow& w)
{
    w.d.selectedFrames = {1};
    w.d.moveFramesToTotalFrame(0, 6);
    w.run("first_frame");
    ASSERT_EQ(w.d.layers[0].frames.size(), 2u);
    ASSERT_EQ(w.d.layers[0].frames.rbegin()->first, 6);
    w.d.selectedFigures.clear();
}

void runCommand(LockWindow& w, const char* id)
{
    w.run(id);
}

TEST(LayerLock, ALockedLayerRefusesEveryEditAndSaysWhy)
{
    const auto command = [](const char* id) { return [id](LockWindow& w) { runCommand(w, id); }; };
    const LockRow rows[] = {
        {"Select All, then Delete",
         [](LockWindow& w) {
             w.run("select_all");
             EXPECT_TRUE(w.d.selectedFigures.empty()) << "nothing of a locked layer is picked";
             w.run("delete");
         }},
        {"Paste", command("paste")},
        {"Paste After", command("paste_after")},
        {"Paste Insert", command("paste_insert")},
        {"Cut of the key",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("cut");
         }},
        {"Delete of the selected keys",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("delete");
         }},
        {"Ripple Delete of the selected keys",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("ripple_delete");
         }},
        {"New Frame", command("new_frame")},
        {"Duplicate", command("duplicate")},
        {"Blank Frame", command("blank_frame")},
        {"Add Blank Frames",
         [](LockWindow& w) {
             w.d.askBlankFrameCount = [](int& quantity) {
                 quantity = 3;
                 return true;
             };
             w.run("add_blank_frames");
         }},
        {"New stick figure", command("new_vrel")},
        {"A picture dropped on the canvas", dropPicture},
        {"The key moves a timeline drag makes",
         [](LockWindow& w) {
             w.d.selectedFrames = {0};
             w.d.moveFramesToTotalFrame(0, 6);
             w.d.selectedFrames = {0};
             w.d.duplicateFramesToTotalFrame(8);
         }},
        {"Tween Frame", command("tween_frame"), keysSpacedApart},
        {"Custom Tween Frame",
         [](LockWindow& w) {
             w.d.askCustomTweenAmount = [](double& amount) {
                 amount = 0.5;
                 return true;
             };
             w.run("custom_tween_frame");
         },
         keysSpacedApart},
        {"Insert Tweened Frames",
         [](LockWindow& w) {
             w.d.askInsertTweenedFrames = [](int& count, int& tweenType) {
                 count = 2;
                 tweenType = 0;
                 return true;
             };
             w.run("insert_tweened_frames");
         },
         keysSpacedApart},
        {"Explode Tweens",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("explode_tweens");
         },
         keysSpacedApart},
        {"New Blank Clip, drawn in, then Finish Editing",
         [](LockWindow& w) {
             w.run("new_blank_clip");
             w.run("new_vrel");
             w.run("finalize_edit_group");
         }},
        // The key's tween controls: Properties' tween frames, the timeline's tween type and step.
        {"Tween frames of the key",
         [](LockWindow& w) {
             auto* properties = w.window.findChild<Properties*>();
             ASSERT_NE(properties, nullptr);
             emit properties->tweenFramesChangedSignal(4);
         }},
        {"Tween type of the key", [](LockWindow& w) { w.d.setTweenType(3); }},
        {"Tween step of the key", [](LockWindow& w) { w.d.setTweenStepAmount(3, false); }},
        {"Import Scene",
         [](LockWindow& w) {
             const QString path = vktest::testTempDir() + QStringLiteral("/Imported.vkproj");
             ASSERT_TRUE(w.d.saveProjectTo(path));
             vktest::userMessages().fileAnswers = {path};
             // The popup's OK, with the frame and layers it offers.
             QTimer::singleShot(0, [] {
                 if (auto* popup = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                     popup->accept();
             });
             w.run("import_scene");
         }},
    };
    for (const LockRow& row : rows) {
        SCOPED_TRACE(row.name);
        LockWindow w;
        twoKeysWithAFigure(w);
        if (row.prepare)
            row.prepare(w);
        ASSERT_EQ(w.d.layers.size(), 1u);
        ASSERT_EQ(w.d.layers[0].frames.size(), 2u);
        ASSERT_FALSE(w.d.layers[0].frames.begin()->second.figures.empty());
        w.lock(0);
        const QString before = layerContent(w.d.layers[0]);
        QSignalSpy status(&w.d, &Director::transientStatusMessage);

        row.edit(w);

        EXPECT_EQ(layerContent(w.d.layers[0]), before);
        QStringList told;
        for (const QList<QVariant>& message : status)
            told << message.at(0).toString();
        EXPECT_TRUE(told.contains(QStringLiteral("This layer is locked.")))
            << told.join(u'|').toStdString();
    }
}

TEST(LayerLock, TheSameCommandsEditTheLayerOnceItIsUnlocked)
{
    // The control of the table above: unlocked, the scene of its rows takes the edits.
    LockWindow w;
    twoKeysWithAFigure(w);
    const QString before = layerContent(w.d.layers[0]);
    w.run("paste");
    EXPECT_NE(layerContent(w.d.layers[0]), before);
    const QString pasted = layerContent(w.d.layers[0]);
    dropPicture(w);
    const QString dropped = layerContent(w.d.layers[0]);
    EXPECT_NE(dropped, pasted);
    w.run("new_frame");
    EXPECT_NE(layerContent(w.d.layers[0]), dropped);
}

// Camera and wind keys and the keys of a scene effect clip belong to the scene, not to the layer
// one is on: picked on their rows, as a click there picks them, Delete removes them while the
// content layer is locked, with no word of its lock; and the layer's own keys stay.
TEST(LayerLock, SceneKeysPickedOnTheirRowsAreDeletedWhileTheLayerIsLocked)
{
    struct Row
    {
        const char* name;
        std::function<void(Director&)> keyAndPick;
        std::function<bool(const Director&)> present;
    };
    const Row rows[] = {
        {"a camera key",
         [](Director& d) {
             d.sceneKeys.cameraAt(1);
             d.selectPropKeyframe(1, 1);
         },
         [](const Director& d) { return d.sceneKeys.hasCameraAt(1); }},
        {"a wind key",
         [](Director& d) {
             d.sceneKeys.windAt(1);
             d.selectWindKeyframe(1);
         },
         [](const Director& d) { return d.sceneKeys.hasWindAt(1); }},
        {"a key of a scene effect clip",
         [](Director& d) {
             FxClip clip;
             clip.id = 4;
             clip.scope = FxClipScope::Scene;
             clip.type = SceneFxNoise;
             FxProperty strength;
             strength.id = QStringLiteral("noiseStrength");
             strength.animated = true;
             for (int f : {1, 3}) {
                 FxValueKey key;
                 key.f = f;
                 key.value.v = 0.5;
                 strength.keys.push_back(key);
             }
             clip.properties = {strength};
             d.sceneKeys.sceneFxClips = {clip};
             d.sceneKeys.nextSceneFxClipId = 5;
             d.selectFxTimelineKey(4, -1, -1, QStringLiteral("noiseStrength"), 1, SceneFxNoise, 0);
         },
         [](const Director& d) {
             const auto& keys = d.sceneKeys.sceneFxClips.at(0).properties.at(0).keys;
             return std::any_of(keys.begin(), keys.end(),
                                [](const FxValueKey& key) { return key.f == 1; });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LockWindow w;
        twoKeysWithAFigure(w);
        w.lock(0);
        const QString layer = layerContent(w.d.layers[0]);
        row.keyAndPick(w.d);
        ASSERT_TRUE(row.present(w.d));
        QSignalSpy status(&w.d, &Director::transientStatusMessage);

        w.run("delete");

        EXPECT_FALSE(row.present(w.d));
        EXPECT_EQ(layerContent(w.d.layers[0]), layer);
        for (const QList<QVariant>& message : status)
            EXPECT_NE(message.at(0).toString(), QStringLiteral("This layer is locked."));
    }
}

// As a person picks it: a camera key clicked on the Camera row of the timeline, on a scene whose
// layer is locked, is deleted, and the layer keeps its keys and figures.
TEST(LayerLock, ACameraKeyClickedOnItsRowIsDeletedWhileTheLayerIsLocked)
{
    LockWindow w;
    twoKeysWithAFigure(w);
    w.d.sceneKeys.cameraAt(1);
    w.lock(0);
    AdvancedTimeline* timeline = w.window.timelineWidget()->advancedTimelineWidget();
    ASSERT_NE(timeline, nullptr);
    timeline->refresh();
    QCoreApplication::processEvents();
    int cameraRow = -1;
    const std::vector<TimelineRow> rows = timelineRows(timeline);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == TimelineRowKind::SceneSection &&
            rows[i].section == int(SceneSection::Camera))
            cameraRow = int(i);
    ASSERT_GE(cameraRow, 0);
    const QString layer = layerContent(w.d.layers[0]);
    const int fw = timelineFrameWidth();
    const QPoint at(fw + fw / 2, cameraRow * kTimelineRowHeight + kTimelineRowHeight / 2);
    QWidget* track = timeline->trackContent();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), track->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(track, &event);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w.d.propSelectionKind, 2) << "the click picks the camera key";

    w.run("delete");

    EXPECT_FALSE(w.d.sceneKeys.hasCameraAt(1));
    EXPECT_EQ(layerContent(w.d.layers[0]), layer);
}

// A key of a figure's effect clicked on the timeline picks that figure, which the arrow keys and
// the flips then edit: on a locked layer it picks nothing, as a click on the canvas does.
TEST(LayerLock, AnEffectKeyOnALockedLayerPicksNoFigure)
{
    LockWindow w;
    twoKeysWithAFigure(w);
    const Frame& first = w.d.layers[0].frames.begin()->second;
    ASSERT_FALSE(first.figures.empty());
    FxClip glow;
    glow.id = 7;
    glow.scope = FxClipScope::Figure;
    glow.type = FigureFxGlow;
    glow.layer = 0;
    glow.figure = first.figures.front().id;
    FxProperty strength;
    strength.id = QStringLiteral("glowStrength");
    strength.animated = true;
    FxValueKey key;
    key.f = 0;
    strength.keys.push_back(key);
    glow.properties.push_back(strength);
    w.d.layers[0].fxClips.push_back(glow);
    w.lock(0);
    const QString before = layerContent(w.d.layers[0]);

    // What a click on the key of the clip's row in the timeline asks.
    w.d.selectFxTimelineKey(7, 0, -1, QStringLiteral("glowStrength"), 0, FigureFxGlow, 0);
    EXPECT_TRUE(w.d.selectedFigures.empty());
    w.run("first_frame");
    for (const char* id : {"nudge_right", "nudge_big_down", "flip_h", "bring_front", "scale_up"})
        w.run(id);
    EXPECT_EQ(layerContent(w.d.layers[0]), before);
}

// The layer's effects are its content too: what the layer page of Properties sends (a new stack,
// a property of one effect, the stack's opacity, a property's keys) and the opacity dragged on
// the layer's row leave a locked layer's effects as they were.
TEST(LayerLock, ALockedLayersEffectsTakeNoEdit)
{
    LockWindow w;
    twoKeysWithAFigure(w);
    auto* properties = w.window.findChild<Properties*>();
    ASSERT_NE(properties, nullptr);
    FigureFx blur;
    blur.type = FigureFxBlur;
    emit properties->layerFxStackChanged({blur}, 0, 1.0);
    ASSERT_EQ(w.d.layers[0].layerFxKeyframes.size(), 1u) << "the unlocked layer takes the stack";
    // Its radius keyed at frame 0, a key for the timeline to drag and delete.
    w.d.toggleLayerFxPropertyAnimated(0, QStringLiteral("blurRadius"));
    ASSERT_EQ(w.d.layers[0].fxClips.size(), 1u);
    const int clipId = w.d.layers[0].fxClips.front().id;
    const auto effects = [&w] {
        QString text;
        for (const auto& [frame, key] : w.d.layers[0].layerFxKeyframes)
            text += QStringLiteral("%1: %2 effects at %3, tween %4; ")
                        .arg(frame)
                        .arg(key.fxStack.size())
                        .arg(key.stackOpacity)
                        .arg(key.stackTweenType);
        for (const FxClip& clip : w.d.layers[0].fxClips) {
            text +=
                QStringLiteral("clip %1 from %2 to %3: ").arg(clip.id).arg(clip.in).arg(clip.out);
            for (const FxProperty& property : clip.properties) {
                text +=
                    QStringLiteral("%1 %2, keys at").arg(property.id).arg(property.staticValue.v);
                for (const FxValueKey& key : property.keys)
                    text += QStringLiteral(" %1 (tween %2)").arg(key.f).arg(key.tween);
                text += QStringLiteral("; ");
            }
        }
        return text + QStringLiteral("%1 clips").arg(w.d.layers[0].fxClips.size());
    };
    w.lock(0);
    w.run("last_frame");
    const QString before = effects();

    const LockRow rows[] = {
        {"a new stack",
         [properties, blur](LockWindow&) {
             emit properties->layerFxStackChanged({blur, blur}, 1, 0.5);
         }},
        {"a property of the effect",
         [properties, blur](LockWindow&) {
             FigureFx stronger = blur;
             stronger.blurRadius = 40.0;
             emit properties->layerFxPropertyEdit(0, stronger, false);
         }},
        {"the stack's opacity",
         [properties](LockWindow&) { emit properties->layerFxOpacityChanged(0.25, false); }},
        {"the opacity dragged on the layer's row",
         [](LockWindow& lw) { lw.d.layerFxOpacitySet(0, 0.25, false); }},
        // The key buttons beside a property of the effect's card.
        {"a property made animated",
         [](LockWindow& lw) {
             lw.d.toggleLayerFxPropertyAnimated(0, QStringLiteral("blurRadius"));
         }},
        {"a key of a property",
         [](LockWindow& lw) { lw.d.toggleLayerFxPropertyKey(0, QStringLiteral("blurRadius")); }},
        // What the effect rows of the timeline do with a drag, and with a picked key and Delete.
        {"the effect's span trimmed",
         [clipId](LockWindow& lw) { lw.d.setLayerFxClipTrim(0, clipId, 1, 4, false); }},
        {"the effect's key dragged",
         [clipId](LockWindow& lw) {
             lw.d.retimeFxTimelineKeys(clipId, 0, -1, QStringLiteral("blurRadius"), 0, 1);
         }},
        {"the effect's key picked and deleted",
         [clipId](LockWindow& lw) {
             lw.d.selectFxTimelineKey(clipId, 0, -1, QStringLiteral("blurRadius"), 0, FigureFxBlur,
                                      0);
             lw.d.deleteFxTimelineKeys();
         }},
        {"the tween type of the picked layer-effect key",
         [](LockWindow& lw) {
             lw.d.selectLayerFxKeyframe(0, 0);
             lw.d.setInterpolationType(3);
         }},
        {"the tween type of the picked effect key",
         [clipId](LockWindow& lw) {
             lw.d.selectFxTimelineKey(clipId, 0, -1, QStringLiteral("blurRadius"), 0, FigureFxBlur,
                                      0);
             lw.d.setInterpolationType(3);
         }},
        {"the layer-effect key picked and cleared",
         [](LockWindow& lw) {
             lw.d.selectLayerFxKeyframe(0, 0);
             lw.d.clearLayerFxFrame();
         }},
    };
    for (const LockRow& row : rows) {
        SCOPED_TRACE(row.name);
        QSignalSpy status(&w.d, &Director::transientStatusMessage);
        row.edit(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(effects(), before);
        QStringList told;
        for (const QList<QVariant>& message : status)
            told << message.at(0).toString();
        EXPECT_TRUE(told.contains(QStringLiteral("This layer is locked.")))
            << told.join(u'|').toStdString();
    }
}

TEST(LayerLock, MoveSelectionToALockedLayerLeavesBothLayers)
{
    LockWindow w;
    w.run("new_vrel");
    w.d.addContentLayer();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.d.layers.size(), 2u);
    w.run("layer1");
    ASSERT_EQ(w.d.activeLayer, 1);
    w.run("new_vrel");
    w.run("select_all");
    ASSERT_FALSE(w.d.selectedFigures.empty());
    w.d.layers[0].locked = true;
    const QString first = layerContent(w.d.layers[0]);
    const QString second = layerContent(w.d.layers[1]);
    QSignalSpy status(&w.d, &Director::transientStatusMessage);

    w.run("move_to_layer1");

    EXPECT_EQ(layerContent(w.d.layers[0]), first);
    EXPECT_EQ(layerContent(w.d.layers[1]), second);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.back().at(0).toString(), QStringLiteral("This layer is locked."));
}

// The Stop Motion workspace over the simulated webcam, live, as a person sets it up: the
// workspace tab, "Refresh", "Simulated camera" chosen in the list and "Start Live View".
struct LiveCaptureWindow
{
    StopMotion& hub = StopMotion::instance();
    StopMotionSession& session = StopMotionSession::instance();
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<MainWindow> window;

    LiveCaptureWindow()
    {
        vktest::runSingletonResets();
        vktest::installTestSeams();
        StopMotionHost::instance().reset();
        session.reset();
        hub.webcam()->replaceBackend(SimulatedWebcamCapture::withDemoCamera());
        window = std::make_unique<MainWindow>();
        d.filePath = vktest::testTempDir() + QStringLiteral("/LockedCapture.vkproj");
        EXPECT_TRUE(vktest::showActiveWindow(*window));
    }
    ~LiveCaptureWindow()
    {
        hub.disconnectAllCameras();
        hub.setUsingWebcam(false);
        hub.liveViewState = 0;
        hub.liveFrame = QImage();
        hub.capturedImage = QImage();
        window.reset();
        hub.webcam()->replaceBackend(Webcam::createBackend());
        StopMotionHost::instance().reset();
        session.reset();
    }

    void goLive()
    {
        auto* toggle = window->findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
        ASSERT_NE(toggle, nullptr);
        QTest::mouseClick(
            toggle, Qt::LeftButton, {},
            toggle->segmentRect(2, QRectF(toggle->contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
                .center()
                .toPoint());
        ASSERT_EQ(window->workspaceMode(), MainWindow::StopMotion);
        StopMotionController* panel = window->stopMotionController();
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        choose(panel->cameraListCombo, QStringLiteral("Simulated camera"));
        if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
            QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
        for (int ms = 0; ms < 400 && hub.liveViewState != 2;
             ms += StopMotion::webcamLiveViewIntervalMs) {
            vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
            QTest::qWait(5);
        }
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return hub.liveViewState == 2 && hub.liveFrameValid; }, 5000));
    }

    // Picks the entry of that text from the combo's open list, as a person does.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        for (int round = 0; round < 3 && combo->currentIndex() != index; ++round) {
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            const QModelIndex entry = combo->model()->index(index, 0);
            if (QTest::qWaitFor([&] { return list->visualRect(entry).isValid(); }, 2000))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(entry).center());
            if (!QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 3000))
                combo->hidePopup();
        }
        ASSERT_EQ(combo->currentIndex(), index);
    }

    QAction* menuEntry(const QString& menu, const QString& subMenu, const QString& entry) const
    {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* top : bar->actions())
                if (top->menu() && top->text().remove(QLatin1Char('&')) == menu)
                    for (QAction* sub : top->menu()->actions())
                        if (sub->menu() && sub->text().remove(QLatin1Char('&')) == subMenu)
                            for (QAction* action : sub->menu()->actions())
                                if (action->text() == entry)
                                    return action;
        return nullptr;
    }

    // Whether the capture folders hold any photo at all.
    bool anyPhotoFiled() const
    {
        CaptureStore* store = session.captureStore();
        if (!store || store->rootPath.isEmpty())
            return false;
        for (const char* folder : {"Images", "FullRes", "LiveView", "Thumbs"})
            if (!QDir(QDir(store->rootPath).filePath(QLatin1String(folder)))
                     .entryList(QDir::Files)
                     .isEmpty())
                return true;
        return false;
    }
};

// A capture into the locked stop-motion layer is refused before the camera is asked: no key, no
// photo in the capture folders, and the status bar says why. The same shutter captures once the
// layer is unlocked again.
TEST(LayerLock, ALockedStopMotionLayerTakesNoPhoto)
{
    LiveCaptureWindow w;
    w.goLive();
    const int L = [&] {
        for (std::size_t i = 0; i < w.d.layers.size(); ++i)
            if (w.d.layers[i].role == 1)
                return int(i);
        return -1;
    }();
    ASSERT_GE(L, 0);
    w.d.layers[std::size_t(L)].locked = true;
    const QString before = layerContent(w.d.layers[std::size_t(L)]);
    StopMotionControls* controls = w.window->stopMotionControlsWidget();
    ASSERT_NE(controls, nullptr);

    struct ShutterRow
    {
        const char* name;
        std::function<void()> press;
    };
    const ShutterRow rows[] = {
        {"the capture button",
         [controls] { QTest::mouseClick(controls->captureButton, Qt::LeftButton); }},
        {"Capture Frame",
         [] {
             QAction* capture = command("stopmotion_capture");
             ASSERT_NE(capture, nullptr);
             ASSERT_TRUE(capture->isEnabled());
             capture->trigger();
         }},
        {"Rebuild Stop Motion from Images Folder",
         [&w] {
             QAction* rebuild = w.menuEntry(QStringLiteral("File"), QStringLiteral("Import"),
                                            QStringLiteral("Rebuild Stop Motion from Images "
                                                           "Folder…"));
             ASSERT_NE(rebuild, nullptr);
             w.messages.fileAnswers = {vktest::testTempDir()};
             rebuild->trigger();
             EXPECT_TRUE(w.messages.shown.empty()) << "no folder is asked for";
         }},
    };
    for (const ShutterRow& row : rows) {
        SCOPED_TRACE(row.name);
        w.messages.clear();
        QSignalSpy status(&w.d, &Director::transientStatusMessage);
        row.press();
        QTest::qWait(50);
        QCoreApplication::processEvents();

        EXPECT_EQ(w.d.stopMotionCaptureCount(), 0);
        EXPECT_EQ(layerContent(w.d.layers[std::size_t(L)]), before);
        EXPECT_FALSE(w.anyPhotoFiled());
        EXPECT_EQ(w.hub.imageNumber, 1) << "no capture number is used up";
        EXPECT_TRUE(w.messages.shown.empty());
        QStringList told;
        for (const QList<QVariant>& message : status)
            told << message.at(0).toString();
        EXPECT_TRUE(told.contains(QStringLiteral("This layer is locked.")))
            << told.join(u'|').toStdString();
    }

    w.d.layers[std::size_t(L)].locked = false;
    QTest::mouseClick(controls->captureButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.d.stopMotionCaptureCount() == 1; }, 5000));
    EXPECT_TRUE(w.anyPhotoFiled());
}

} // namespace layerlock
