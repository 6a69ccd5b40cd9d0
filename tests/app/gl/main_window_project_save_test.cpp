// Saving and opening through the window while the Character or Stop Motion workspace is open:
// the file holds the scene's own layers, and an opened project shows its layers there.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "model/polyfill.h"
#include "model/timeline_marker.h"
#include "panels/properties.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

QAction* projectCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

// The keys of the first layer of the file, as opening reads them.
std::vector<int> savedKeys(const QString& path)
{
    SceneLoad load;
    QString error;
    std::vector<int> keys;
    if (!Director::instance().loadXml(path, load, &error) || load.layers.layers.empty()) {
        ADD_FAILURE() << "not readable: " << error.toStdString();
        return keys;
    }
    for (const auto& [key, frame] : load.layers.layers[0].frames)
        keys.push_back(key);
    return keys;
}

std::vector<int> sceneKeys()
{
    std::vector<int> keys;
    // The scene's own layers: the character workspace puts them aside while a part is shown.
    for (const auto& [key, frame] : Director::instance().mainLayers()[0].frames)
        keys.push_back(key);
    return keys;
}

// Two keys, a click on the workspace's tab, Save; then the file opened in that workspace.
void saveAndOpenIn(int mode)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString path = vktest::testTempDir() + QStringLiteral("/keys.vkproj");

    // Two keys added as a person adds them.
    const std::size_t before = d.layers[0].frames.size();
    projectCommand("new_frame")->trigger();
    projectCommand("new_frame")->trigger();
    const std::vector<int> keys = sceneKeys();
    ASSERT_EQ(keys.size(), before + 2);

    // The stop-motion workspace asks an untitled project to be saved first: the user answers
    // with the file.
    messages.saveAnswers = {UserMessages::SaveAnswer::Save};
    messages.fileAnswers = {path, path};
    auto* tabs = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(tabs, nullptr);
    const int tab = window.workspaceTabIndex(mode);
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->segmentRect(tab, QRectF(tabs->rect())).center().toPoint());
    ASSERT_EQ(window.workspaceMode(), mode);

    d.setSceneDirty();
    projectCommand("save")->trigger();
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.getFilePath(), path);
    EXPECT_EQ(savedKeys(path), keys) << "the file holds the scene's keys";

    // A third key that is not saved, then the file opened in the same workspace (from a copy:
    // the open project's own path is not opened again): its two keys are back, and saving again
    // keeps them.
    // In the character workspace the key goes to the part on the stage, not to the scene.
    projectCommand("new_frame")->trigger();
    if (mode != MainWindow::Character) {
        ASSERT_EQ(sceneKeys().size(), keys.size() + 1);
    }
    const QString copy = vktest::testTempDir() + QStringLiteral("/copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {copy};
    projectCommand("open")->trigger();
    // A project opens in the animation workspace unless it has a stop-motion layer, which
    // entering the Stop Motion workspace made of the single empty layer.
    EXPECT_EQ(window.workspaceMode(), mode);
    EXPECT_EQ(d.getFilePath(), copy);
    EXPECT_EQ(sceneKeys(), keys) << "the opened project shows its keys";
    d.setSceneDirty();
    projectCommand("save")->trigger();
    EXPECT_EQ(savedKeys(copy), keys);
}

TEST(ProjectSaveWorkspaces, TheCharacterWorkspaceSavesAndOpensTheScenesKeys)
{
    saveAndOpenIn(MainWindow::Character);
}

TEST(ProjectSaveWorkspaces, TheStopMotionWorkspaceSavesAndOpensTheScenesKeys)
{
    saveAndOpenIn(MainWindow::StopMotion);
}

// Markers set through their commands go into the file and come back with it: a green marker
// where Toggle Marker put one, a red one where Next Marker Color moved it on from green, and none
// where Toggle Marker took one away again.
TEST(ProjectSaveWorkspaces, MarkersSetThroughTheirCommandsOpenAgainWithTheFile)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    projectCommand("new_frame")->trigger();
    projectCommand("new_frame")->trigger();
    ASSERT_GE(d.layers[0].frames.size(), 3u);
    const std::vector<int> keys = sceneKeys();
    d.timelineMarkers.clear();
    d.setPlayheadAt(keys[0], true, false);
    projectCommand("toggle_marker")->trigger();
    d.setPlayheadAt(keys[1], true, false);
    projectCommand("toggle_marker")->trigger();
    projectCommand("next_marker_color")->trigger();
    d.setPlayheadAt(keys[2], true, false);
    projectCommand("toggle_marker")->trigger();
    projectCommand("toggle_marker")->trigger();
    const std::map<int, TimelineMarker> expected{{keys[0], TimelineMarker{QColor(0, 255, 0)}},
                                                 {keys[1], TimelineMarker{QColor(255, 0, 0)}}};
    ASSERT_EQ(d.timelineMarkers, expected);

    const QString path = vktest::testTempDir() + QStringLiteral("/markers.vkproj");
    messages.fileAnswers = {path};
    projectCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), path);
    const QString copy = vktest::testTempDir() + QStringLiteral("/markers-copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard, UserMessages::SaveAnswer::Discard};
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    projectCommand("new")->trigger();
    ASSERT_TRUE(d.timelineMarkers.empty());
    messages.fileAnswers = {copy};
    projectCommand("open")->trigger();
    ASSERT_EQ(d.getFilePath(), copy);
    EXPECT_EQ(d.timelineMarkers, expected);
    EXPECT_FALSE(d.sceneModified);
}

// A polyfill drawn beneath its figure's three bones, put above them in the Properties panel's
// Draw Order box: the file keeps it there, over every bone, once opened again.
TEST(ProjectSaveWorkspaces, APolyfillPutAboveItsBonesOpensAgainAboveThem)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    Figure figure = vktest::armFigure(5, QPointF(0, 0), 3, 0.5);
    Polyfill fill;
    fill.id = 1;
    for (int bone : {1, 2, 3})
        fill.addSegmentId(bone);
    figure.polyfills.push_back(fill);
    figure.insertPolyfillMarker(1, 0);
    ASSERT_EQ(figure.getPolyfillDrawOrder(1), 0) << "drawn beneath every bone";
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf({figure});
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.playhead = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {5};
    d.activeFigureId = 5;
    d.selectedSegment = -1;
    d.selectedPolyfill = 1;
    d.lastClicked = 2;
    d.updateProperties();
    QApplication::processEvents();
    QComboBox* order = window.propertiesPanel()->controls().drawOrder;
    ASSERT_EQ(order->currentIndex(), 0) << "Beneath";
    order->setFocus();
    QTest::keyClick(order, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(order->currentText(), QStringLiteral("Above"));
    ASSERT_EQ(d.layers[0].frames.at(0).findFigure(5)->getPolyfillDrawOrder(1), 1);

    const QString path = vktest::testTempDir() + QStringLiteral("/above.vkproj");
    messages.fileAnswers = {path};
    projectCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), path);
    const QString copy = vktest::testTempDir() + QStringLiteral("/above-copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {copy};
    projectCommand("open")->trigger();
    ASSERT_EQ(d.getFilePath(), copy);
    ASSERT_FALSE(d.layers.empty());
    ASSERT_TRUE(d.layers[0].frames.count(0));
    const Figure* opened = d.layers[0].frames.at(0).findFigure(5);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->polyfills.size(), 1u);
    EXPECT_EQ(opened->getPolyfillDrawOrder(1), 1);
    EXPECT_EQ(opened->getPolyfillMarkerPosition(1), 3) << "after every bone";
}

// An older project may hold trimmed layer effects whose eye was switched off. Every file opened
// through the window shows them again as it is installed, also after the run's first refresh, as
// a repair of the file: no undo step, and the scene is not modified by it.
TEST(ProjectSaveWorkspaces, EveryOpenedFileShowsItsTrimmedEffectsAgainWithoutAnUndoStepOrAChange)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    Director& d = Director::instance();
    ASSERT_TRUE(d.fxClipEyesRepaired) << "the window's first refresh is done";
    RecordingUserMessages& messages = vktest::userMessages();
    const QString path = vktest::testTempDir() + QStringLiteral("/trimmed.vkproj");
    // As an older version wrote it: a trimmed clip it switched off itself, and no mark that the
    // eyes are the person's.
    {
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
                    "</SceneInfo><Layers><Layer_0><Visible>true</Visible><Frames><Frame_0/>"
                    "<Frame_20/></Frames><LayerFxClips nextId=\"2\"><Clip id=\"1\" scope=\"1\" "
                    "type=\"0\" enabled=\"0\" stack=\"0\" in=\"2\" out=\"5\" layer=\"0\"/>"
                    "</LayerFxClips></Layer_0></Layers></body>");
    }

    // Twice: a new scene, then the file opened as a person opens it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        messages.saveAnswers = {UserMessages::SaveAnswer::Discard,
                                UserMessages::SaveAnswer::Discard};
        // The scene size is asked first; its preset is taken.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        projectCommand("new")->trigger();
        ASSERT_NE(d.getFilePath(), path);
        ASSERT_TRUE(d.layers[0].fxClips.empty());
        messages.fileAnswers = {path};
        projectCommand("open")->trigger();
        ASSERT_EQ(d.getFilePath(), path);
        QCoreApplication::processEvents();
        ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
        EXPECT_TRUE(d.layers[0].fxClips[0].enabled) << "the trimmed effect shows again";
        EXPECT_EQ(d.layers[0].fxClips[0].in, 2);
        EXPECT_EQ(d.layers[0].fxClips[0].out, 5);
        EXPECT_TRUE(Undo::instance().undos().empty()) << Undo::instance().undos().size();
        EXPECT_FALSE(d.sceneModified);
    }

    // Turned off by the person and saved by this program, it stays off when opened again.
    d.layers[0].fxClips[0].enabled = false;
    const QString saved = vktest::testTempDir() + QStringLiteral("/trimmed_off.vkproj");
    messages.fileAnswers = {saved};
    projectCommand("save_as")->trigger();
    ASSERT_EQ(d.getFilePath(), saved);
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard, UserMessages::SaveAnswer::Discard};
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    projectCommand("new")->trigger();
    ASSERT_TRUE(d.layers[0].fxClips.empty());
    messages.fileAnswers = {saved};
    projectCommand("open")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
    EXPECT_FALSE(d.layers[0].fxClips[0].enabled) << "the person's choice is kept";
}

} // namespace
