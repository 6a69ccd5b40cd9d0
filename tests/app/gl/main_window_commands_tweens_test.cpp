#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "director/skin_rig_scene.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/custom_tween_popup.h"
#include "panels/physics_preview_dialog.h"
#include "panels/properties.h"
#include "panels/status_bar.h"
#include "seams/recording_user_messages.h"
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

using cmdtest::command;
using cmdtest::CommandRow;
using C = ShortcutCategory;

namespace {

constexpr CommandRow kTweenCommands[] = {
    {"explode_tweens", C::Playback, "Ctrl+T"},
    {"tween_frame", C::Playback, "Alt+T"},
    {"custom_tween_frame", C::Playback, "Shift+T"},
    {"insert_tweened_frames", C::Playback, "Ctrl+Shift+T"},
    {"generate_physics_frames", C::Playback, "Ctrl+Shift+P"},
    {"toggle_live_physics", C::Playback, "", true, true, false},
    {"toggle_live_dynamics", C::Playback, "Ctrl+P"},
    // Waits for live physics: the bake writes what it shows.
    {"bake_live_physics", C::Playback, "", true, false, false, false, false},
    {"live_physics_debug_overlay", C::Playback, "", true, true, false},
    // A held key sets a marker once, not on and off with every repeat.
    {"physics_start_marker", C::Playback, "", true, false, false, false},
    {"physics_end_marker", C::Playback, "", true, false, false, false},
    {"set_camera_tween_none", C::Scene},
    {"set_camera_tween_linear", C::Scene},
    {"set_camera_tween_ease_in", C::Scene},
    {"set_camera_tween_ease_out", C::Scene},
    {"set_camera_tween_ease_in_out", C::Scene},
    {"set_camera_frame", C::Scene},
    {"clear_camera_frame", C::Scene},
    {"scene_resolution", C::Scene},
    {"change_curve_type", C::Editing},
    {"change_segment_type", C::Editing},
    {"copy_to_all_frames", C::Editing},
    {"apply_rig_selection", C::Editing},
    {"apply_rig_layer", C::Editing},
    {"apply_rig_following", C::Editing},
    {"copy_position_to_frames", C::Editing},
    {"replace_in_frames", C::Editing},
    {"convert_selection_to_image", C::Editing},
    {"copy_to_frames", C::Editing},
    {"delete_from_frames", C::Editing},
    {"frame_range_movie_clip", C::Editing},
    {"all_frame_movie_clip", C::Editing},
    {"tween_pos_from_frame", C::Playback},
    {"tween_from_frame", C::Playback},
    {"create_cycle", C::Playback},
    {"add_blank_frames", C::Playback},
    {"frame_move_left", C::Playback, "", true, false, false, true},
    {"frame_move_right", C::Playback, "", true, false, false, true},
    {"frame_ripple_retime_left", C::Playback, "", true, false, false, true},
    {"frame_ripple_retime_right", C::Playback, "", true, false, false, true},
};

} // namespace

TEST(TweenCommands, RegisteredInTableOrderWithTheirAttributes)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kTweenCommands);
    EXPECT_EQ(command("toggle_live_dynamics")->property("shortcutTooltipBase").toString(),
              QStringLiteral("Toggle live dynamics preview"));
}

TEST(TweenCommands, KeysReachTheirCommandsOnTheWindow)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kTweenCommands);
}

// The live physics switch is checked exactly while live physics is on, whether the command or
// the Physics tab's "Live physics" button switched it.
TEST(TweenCommands, LivePhysicsSwitchFollowsTheDirectorState)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* toggle = command("toggle_live_physics");
    ASSERT_FALSE(director.livePhysicsEnabled);
    ASSERT_GT(director.getTotalLayerFrameCount(), 0) << "a new scene has a frame to simulate";
    EXPECT_FALSE(toggle->isChecked());

    toggle->trigger();
    EXPECT_TRUE(director.livePhysicsEnabled);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(director.livePhysicsEnabled);
    EXPECT_FALSE(toggle->isChecked());

    QPushButton* button = window.propertiesPanel()->tabControls().livePhysics;
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_TRUE(director.livePhysicsEnabled);
    EXPECT_TRUE(toggle->isChecked()) << "the command follows the button";
    toggle->trigger();
    EXPECT_FALSE(director.livePhysicsEnabled);
    EXPECT_FALSE(button->isChecked()) << "the button follows the command";
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

// With nothing on the active layer there is nothing to simulate: the command and the button each
// show the "Physics" warning, and both stay off.
TEST(TweenCommands, LivePhysicsOnAnEmptyLayerWarnsAndStaysOff)
{
    MainWindow window;
    Director& director = Director::instance();
    director.layers[std::size_t(director.activeLayer)].frames.clear();
    ASSERT_EQ(director.getTotalLayerFrameCount(), 0);
    vktest::userMessages().clear();
    QAction* toggle = command("toggle_live_physics");
    QPushButton* button = window.propertiesPanel()->tabControls().livePhysics;

    const std::function<void()> ways[] = {[toggle] { toggle->trigger(); },
                                          [button] { button->click(); }};
    for (const auto& switchOn : ways) {
        vktest::userMessages().clear();
        switchOn();
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        const RecordingUserMessages::Shown& shown = vktest::userMessages().shown.front();
        EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(shown.parent, &window) << "the refusal is a box on the main window";
        EXPECT_EQ(shown.title, QStringLiteral("Physics"));
        EXPECT_EQ(shown.text, QStringLiteral("Physics start frame is past the end of the scene "
                                             "\u2014 nothing to simulate."));
        EXPECT_FALSE(director.livePhysicsEnabled);
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_FALSE(button->isChecked());
    }
}

// A box over 20 frames, live physics on through its command, baked through the other: the window
// is written as Hold keys, the box lower at the end, live physics off, and one undo takes it all
// back.
TEST(TweenCommands, BakeLivePhysicsWritesHoldKeysAsOneUndoStep)
{
    MainWindow window;
    Director& director = Director::instance();
    Layer& layer = director.layers[std::size_t(director.activeLayer)];
    Figure box;
    box.id = 1;
    box.location = QPointF(0, -200);
    box.physicsEnabled = true;
    box.physicsBodyType = 1;
    for (const auto& [id, tip] : {std::pair{1, QPointF(60, 0)}, {2, QPointF(0, 60)}}) {
        Segment bone;
        bone.id = id;
        bone.parent = id - 1 == 0 ? -1 : id - 1;
        bone.setLocation(tip);
        bone.setLengthAndAngle();
        box.addSegment(bone);
    }
    layer.frames.clear();
    for (int key : {0, 19}) {
        Frame frame;
        frame.figures.push_back(box);
        frame.tweenType = 1;
        layer.frames[key] = frame;
    }
    director.invalidateFinalFrameCache();
    Undo::resetInstance();

    command("toggle_live_physics")->trigger();
    ASSERT_TRUE(director.livePhysicsEnabled);
    command("bake_live_physics")->trigger();

    EXPECT_FALSE(director.livePhysicsEnabled);
    EXPECT_FALSE(command("toggle_live_physics")->isChecked());
    ASSERT_EQ(layer.frames.size(), 20u);
    for (const auto& [key, frame] : std::as_const(layer.frames)) {
        EXPECT_EQ(frame.tweenType, 0) << key;
        ASSERT_EQ(frame.figures.size(), 1u) << key;
    }
    EXPECT_GT(layer.frames.at(19).figures.front().location.y(), -200.0 + 50.0)
        << "the baked box has fallen";
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
    Undo::instance().undoIt();
    ASSERT_EQ(layer.frames.size(), 2u);
    for (const auto& [key, frame] : std::as_const(layer.frames)) {
        EXPECT_EQ(frame.tweenType, 1) << key;
        EXPECT_EQ(frame.figures.front().location, QPointF(0, -200)) << key;
    }
}

// The live dynamics command flips the Director's state on every trigger, and the segment's
// "Live preview" button shows it.
TEST(TweenCommands, LiveDynamicsSwitchFlipsTheDirectorStateOnEveryTrigger)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* toggle = command("toggle_live_dynamics");
    ASSERT_TRUE(toggle->isEnabled());
    QPushButton* preview = window.propertiesPanel()->controls().livePreview;
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(director.liveDynamicsActive);
    toggle->trigger();
    EXPECT_TRUE(director.liveDynamicsActive);
    EXPECT_TRUE(preview->isChecked());
    toggle->trigger();
    EXPECT_FALSE(director.liveDynamicsActive);
    EXPECT_FALSE(preview->isChecked());
}

TEST(TweenCommands, DebugOverlayFollowsTheCommandCheck)
{
    MainWindow window;
    Director& director = Director::instance();
    QAction* overlay = command("live_physics_debug_overlay");
    ASSERT_TRUE(overlay->isEnabled());

    overlay->trigger();
    EXPECT_TRUE(overlay->isChecked());
    EXPECT_TRUE(director.showLivePhysicsDebug);
    overlay->trigger();
    EXPECT_FALSE(director.showLivePhysicsDebug);
}

// The command opens the "Physics Preview" dialog over the window, with 150 frames.
TEST(TweenCommands, GeneratePhysicsFramesOpensThePreviewDialog)
{
    MainWindow window;
    bool opened = false;
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PhysicsPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Physics Preview"));
        EXPECT_EQ(dialog->frameCount->text(), QStringLiteral("150"));
        EXPECT_EQ(dialog->parentWidget(), &window);
        dialog->reject();
    });
    close.start(0);
    command("generate_physics_frames")->trigger();
    EXPECT_TRUE(opened);
}

// Keys 0 to 3 show one picture; only key 1, the current one, holds the rig, and keys 0 and 1 are
// selected. The selection scope reaches the other selected key, the layer scope every other key
// of the picture, the following scope the keys after the current one.
TEST(TweenCommands, TheThreeRigCommandsReachTheirOwnKeys)
{
    MainWindow window;
    Director& d = Director::instance();
    Image picture;
    picture.ImageId = 7;
    picture.pixmap = QPixmap(40, 200);
    d.images.push_back(picture);
    ImageGroup group;
    group.GroupId = 0;
    group.ImageIds = {7};
    d.imageGroups.push_back(group);
    struct Case
    {
        const char* id;
        std::vector<int> rigged; // the keys holding the bones afterwards
    };
    for (const Case& c :
         {Case{"apply_rig_selection", {0, 1}}, Case{"apply_rig_layer", {0, 1, 2, 3}},
          Case{"apply_rig_following", {1, 2, 3}}}) {
        SCOPED_TRACE(c.id);
        Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
        layer.frames.clear();
        for (int key : {0, 1, 2, 3}) {
            Figure figure = skinrig::riggedFigure({0, 300}, {200, 0});
            if (key != 1)
                figure.segments[0].skinBones.clear();
            Frame frame;
            frame.figures = {figure};
            layer.frames[key] = frame;
        }
        Utilities::instance().setUsedFigureId(1);
        d.setFrameSelectionAbsKeys({0, 1}, false);
        d.currentFrame = 1;
        d.selectedFigures = {1};
        d.selectedSegment = 10;
        command(c.id)->trigger();
        std::vector<int> rigged;
        for (const auto& [key, frame] : layer.frames) {
            if (!frame.figures.empty() && !frame.figures[0].segments[0].skinBones.empty())
                rigged.push_back(key);
        }
        EXPECT_EQ(rigged, c.rigged);
    }
}

namespace {

// The button of an open frame dialog that reads `text`.
QPushButton* frameDialogButton(QDialog* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The active layer keyed at 0 and 10 with one arm 100 units further right at 10, a linear
// tween between them, and the playhead and the selection on key 0.
Layer& armKeysAtZeroAndTen()
{
    Director& d = Director::instance();
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    layer.frames.clear();
    layer.frames[0] = vktest::frameOf({vktest::armFigure(1, QPointF(0.0, 0.0))}, 1);
    layer.frames[10] = vktest::frameOf({vktest::armFigure(1, QPointF(100.0, 0.0))}, 1);
    Utilities::instance().setUsedFigureId(1);
    d.setPlayheadAt(0, true, false);
    d.setFrameSelectionAbsKeys({0}, false);
    return layer;
}

// Triggers `commandId` and answers the frame dialog it opens: `text` typed into the field
// `field` picks, Linear chosen, and OK pressed (the press closes the dialog, which takes no
// release: the button goes up on the window). Returns whether OK was found and pressed.
template <typename Popup>
bool answerFrameDialogWithLinear(MainWindow& window, const char* commandId,
                                 NumericLineEdit* Popup::*field, const QString& text)
{
    bool pressed = false;
    QTimer::singleShot(0, &window, [&pressed, field, text] {
        auto* popup = qobject_cast<Popup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        (popup->*field)->setFocus();
        (popup->*field)->selectAll();
        QTest::keyClicks(popup->*field, text);
        const int linear = popup->tweenTypeList->findText(QStringLiteral("Linear"));
        ASSERT_GE(linear, 0);
        popup->tweenTypeList->setCurrentIndex(linear);
        QPushButton* ok = frameDialogButton(popup, QStringLiteral("OK"));
        if (ok) {
            QTest::mousePress(ok, Qt::LeftButton);
            pressed = true;
        }
        if (popup->isVisible())
            popup->reject();
    });
    command(commandId)->trigger();
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton);
    return pressed;
}

} // namespace

// The frame questions open over the window, take what is typed into them, and act on the press
// of their buttons: Add Blank Frames with 3 typed adds three keys, Cancel adds none, and Tween
// From Frame asks over the window too.
TEST(TweenCommands, FrameQuestionsOpenOverTheWindowAndUseWhatWasTyped)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    const auto keys = [&d] { return d.layers[std::size_t(d.activeLayer)].frames.size(); };
    const std::size_t before = keys();

    // Answers the blank-frame question: the count typed, then the named button pressed (the
    // dialog acts on the press).
    const auto answerBlankFrames = [&window](const char* count, const char* button,
                                             QWidget** parent) {
        QTimer::singleShot(0, &window, [count, button, parent] {
            auto* popup = qobject_cast<FrameRangePopup*>(QApplication::activeModalWidget());
            ASSERT_NE(popup, nullptr);
            *parent = popup->parentWidget();
            EXPECT_EQ(popup->windowTitle(), QStringLiteral("Add Blank Frames"));
            EXPECT_EQ(popup->fromCaption->text(), QStringLiteral("Quantity:"));
            ASSERT_TRUE(popup->fromField->isVisible());
            EXPECT_FALSE(popup->toField->isVisible());
            EXPECT_FALSE(popup->toCaption->isVisible());
            // It starts at one and takes one to five hundred.
            EXPECT_EQ(popup->fromField->text(), QStringLiteral("1"));
            double least = 0.0;
            double most = 0.0;
            popup->fromField->getRange(least, most);
            EXPECT_EQ(least, 1.0);
            EXPECT_EQ(most, 500.0);
            popup->fromField->setFocus();
            popup->fromField->selectAll();
            QTest::keyClicks(popup->fromField, QString::fromLatin1(count));
            QPushButton* pressed = frameDialogButton(popup, QString::fromLatin1(button));
            ASSERT_NE(pressed, nullptr);
            QTest::mousePress(pressed, Qt::LeftButton);
            if (popup->isVisible())
                popup->reject(); // the press did nothing: end the question all the same
        });
    };

    QWidget* parent = nullptr;
    answerBlankFrames("3", "OK", &parent);
    command("add_blank_frames")->trigger();
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(keys(), before + 3);

    answerBlankFrames("5", "Cancel", &parent);
    command("add_blank_frames")->trigger();
    EXPECT_EQ(keys(), before + 3);

    d.selectedFigures = {1};
    QWidget* tweenParent = nullptr;
    QTimer::singleShot(0, &window, [&tweenParent] {
        auto* popup = qobject_cast<TweenToFramePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        tweenParent = popup->parentWidget();
        QPushButton* cancel = frameDialogButton(popup, QStringLiteral("Cancel"));
        ASSERT_NE(cancel, nullptr);
        QTest::mousePress(cancel, Qt::LeftButton);
        if (popup->isVisible())
            popup->reject();
    });
    command("tween_from_frame")->trigger();
    EXPECT_EQ(tweenParent, &window);
    EXPECT_EQ(keys(), before + 3);
    // The presses closed their questions, which took no release: the button goes up here, so
    // that later tests do not find it held.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton);
    EXPECT_EQ(QApplication::mouseButtons(), Qt::NoButton);
}

// Copy to All Frames into keys that already hold the figure gives the copies new ids there; once
// the command is done the status line and the properties panel still show the figure selected,
// as the canvas does.
TEST(TweenCommands, CopyToAllFramesLeavesTheFigureShownAsSelected)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    layer.frames.clear();
    for (int key : {0, 5})
        layer.frames[key] = vktest::frameOf({vktest::inkFigure(1, 1)});
    Utilities::instance().setUsedFigureId(1);
    d.currentFrame = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    d.activeFigureId = 1;
    d.lastClicked = 2;
    d.updateProperties();
    QApplication::processEvents();

    StatusLabel* frameLabel = nullptr;
    for (StatusLabel* label : window.statusBarWidget()->findChildren<StatusLabel*>())
        if (label->text().contains(QStringLiteral("Frame: ")))
            frameLabel = label;
    ASSERT_NE(frameLabel, nullptr);
    ASSERT_TRUE(frameLabel->text().startsWith(QStringLiteral("Figure 1 Selected   |  ")))
        << frameLabel->text().toStdString();
    ASSERT_FALSE(window.propertiesPanel()->framePageShown());

    command("copy_to_all_frames")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(layer.frames.at(5).figures.size(), 2u) << "a second figure beside figure 1";
    EXPECT_NE(layer.frames.at(5).figures[1].id, 1);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    EXPECT_TRUE(frameLabel->text().startsWith(QStringLiteral("Figure 1 Selected   |  ")))
        << frameLabel->text().toStdString();
    EXPECT_FALSE(window.propertiesPanel()->framePageShown())
        << "the figure's page, not the frame's";
}

// Add Tweened Frame on key 0 with key 1 right after it: the new frame takes key 1's place, halfway
// between the two poses, and nothing later moves, not even on another layer.
TEST(TweenCommands, AddTweenedFrameReplacesTheKeyRightAfterTheCurrentOne)
{
    MainWindow window;
    Director& d = Director::instance();
    d.layers.resize(2);
    d.activeLayer = 0;
    const auto poseAt = [](double x) {
        Figure figure = vktest::inkFigure(1, 1);
        figure.location = QPointF(x, 0.0);
        return vktest::frameOf({figure}, 1);
    };
    Layer& layer = d.layers[0];
    layer.frames.clear();
    layer.frames[0] = poseAt(0.0);
    layer.frames[1] = poseAt(100.0);
    Layer& other = d.layers[1];
    other.frames.clear();
    other.frames[20] = poseAt(30.0);
    Utilities::instance().setUsedFigureId(1);
    d.currentFrame = 0;
    d.playhead = 0;
    d.invalidateFinalFrameCache();
    Undo::resetInstance();

    command("tween_frame")->trigger();
    ASSERT_EQ(layer.frames.size(), 2u);
    ASSERT_TRUE(layer.frames.count(1));
    EXPECT_DOUBLE_EQ(layer.frames.at(1).figures.at(0).location.x(), 50.0);
    EXPECT_EQ(other.frames.size(), 1u);
    EXPECT_TRUE(other.frames.count(20)) << "the other layer's key stays at 20";

    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(layer.frames.at(1).figures.at(0).location.x(), 100.0);
}

// Custom Tween Frame through its command: the real dialog shows the tweened frame, the slider is
// moved with the keyboard, and Insert puts that pose as a key after the current one.
TEST(TweenCommands, CustomTweenFrameShowsThePoseAndInsertsItWhereTheSliderPoints)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Layer& layer = armKeysAtZeroAndTen();

    bool previewShown = false;
    bool pressed = false;
    QTimer::singleShot(0, &window, [&previewShown, &pressed] {
        auto* popup = qobject_cast<CustomTweenPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        previewShown = !popup->preview->pixmap().isNull();
        popup->slider->setFocus();
        for (int i = 0; i < 13; ++i) // 50 down to 37
            QTest::keyClick(popup->slider, Qt::Key_Left);
        QPushButton* insert = frameDialogButton(popup, QStringLiteral("Insert"));
        if (insert) {
            QTest::mouseClick(insert, Qt::LeftButton);
            pressed = true;
        }
        if (popup->isVisible())
            popup->reject();
    });
    command("custom_tween_frame")->trigger();
    EXPECT_TRUE(previewShown);
    ASSERT_TRUE(pressed);
    ASSERT_EQ(layer.frames.size(), 3u);
    ASSERT_TRUE(layer.frames.count(1));
    ASSERT_FALSE(layer.frames.at(1).figures.empty());
    EXPECT_NEAR(layer.frames.at(1).figures[0].location.x(), 37.0, 1e-6);
    EXPECT_NEAR(layer.frames.at(10).figures[0].location.x(), 100.0, 1e-9);
}

// Insert Tweened Frames through its command: three typed, Linear picked, OK pressed on the real
// dialog gives keys 1, 2 and 3 at 1/5, 2/5 and 3/5 of the way to the key at 10, which stays.
TEST(TweenCommands, InsertTweenedFramesPutsTheTypedCountOfEasedPosesAfterTheKey)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Layer& layer = armKeysAtZeroAndTen();

    ASSERT_TRUE(answerFrameDialogWithLinear(window, "insert_tweened_frames",
                                            &InsertTweenedFramesPopup::countField,
                                            QStringLiteral("3")));
    std::vector<int> keys;
    for (const auto& [key, frame] : layer.frames)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 10}));
    for (int key : {1, 2, 3}) {
        ASSERT_FALSE(layer.frames.at(key).figures.empty()) << key;
        EXPECT_NEAR(layer.frames.at(key).figures[0].location.x(), 100.0 * key / 5.0, 1e-6) << key;
    }
}

// Tween Position From Frame through its real dialog: on the last of keys 0, 3, 6 and 9, with
// "1" typed (the first key), Linear picked and OK pressed, the figure on the two keys between
// is placed evenly between its places at 0 and 9: a third and two thirds of the way.
TEST(TweenCommands, TweenPositionFromFramePlacesTheKeysBetweenFromItsDialog)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    layer.frames.clear();
    for (int key : {0, 3, 6})
        layer.frames[key] = vktest::frameOf({vktest::armFigure(1, QPointF(0.0, 0.0))}, 1);
    layer.frames[9] = vktest::frameOf({vktest::armFigure(1, QPointF(90.0, 30.0))}, 1);
    Utilities::instance().setUsedFigureId(1);
    d.setPlayheadAt(9, true, false);
    d.setFrameSelectionAbsKeys({9}, false);
    d.selectedFigures = {1};

    ASSERT_TRUE(answerFrameDialogWithLinear(window, "tween_pos_from_frame",
                                            &TweenToFramePopup::fromField, QStringLiteral("1")));
    for (const auto& [key, share] : {std::pair{3, 1.0 / 3.0}, std::pair{6, 2.0 / 3.0}}) {
        ASSERT_FALSE(layer.frames.at(key).figures.empty()) << key;
        const QPointF at = layer.frames.at(key).figures[0].location;
        EXPECT_NEAR(at.x(), 90.0 * share, 1e-6) << key;
        EXPECT_NEAR(at.y(), 30.0 * share, 1e-6) << key;
    }
    EXPECT_EQ(layer.frames.at(9).figures[0].location, QPointF(90.0, 30.0));
}
