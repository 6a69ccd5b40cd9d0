// The capture root through the window: a capture of an untitled project goes to the private
// untitled folder; the Stop Motion tab refused (save cancelled) leaves it there; the tab with the
// project saved moves it beside the project, where File > Export > "Export Stop Motion Image
// Sequence…" finds it, its folder dialog starting in the project's folder while the remembered
// one is missing; and Ctrl+E parks the capture camera after the last shot's hold.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QStandardPaths>

namespace {

struct StopMotionRootWindow : ::testing::Test
{
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionHost& host = StopMotionHost::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    QString folder = vktest::testTempDir();

    StopMotionRootWindow()
    {
        host.reset();
        session.reset();
        session.setTemporaryCaptureBase(QDir(folder).filePath("private"));
    }
    ~StopMotionRootWindow() override
    {
        session.setTemporaryCaptureBase(QString());
        host.reset();
        session.reset();
    }
};

TEST_F(StopMotionRootWindow, AnUntitledCaptureMovesBesideTheSavedProjectWhereExportFindsIt)
{
    MainWindow window;
    Director& d = Director::instance();
    session.setProjectPath("Untitled");
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_FALSE(temporary.isEmpty());
    ASSERT_TRUE(d.getFilePath().isEmpty() || d.getFilePath() == "Untitled");

    // A capture as the device hub hands it on: its photo in the root, then to the host.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(temporary + "/Images/stopmo_0001.jpg", "JPG"));
    host.addFrame(CaptureFrame{photo.scaledToHeight(12), "stopmo_0001.jpg"});
    ASSERT_EQ(d.stopMotionCaptureCount(), 1);
    ASSERT_EQ(session.cameraAtAbs(), 1);

    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    // Save As opens at once; cancelled, the window says why it stays in Animation.
    messages.clear();
    emit toggle->currentIndexChanged(2);
    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_TRUE(messages.saveAnswers.empty());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown.back().title, "Stop Motion Needs a Saved Project");
    EXPECT_EQ(messages.shown.back().text,
              "Stop Motion stores capture photos next to your project file (in a "
              "<project>_StopMotion folder).\n\nBecause this scene was not saved, you will stay "
              "in Animation.\nSave the project, then switch to Stop Motion again.");
    for (const auto& shown : messages.shown)
        EXPECT_NE(shown.kind, RecordingUserMessages::Kind::SaveQuestion) << "no question first";
    EXPECT_TRUE(session.isTemporaryCaptureRoot(session.captureRootPath()));
    EXPECT_TRUE(QFileInfo::exists(temporary + "/Images/stopmo_0001.jpg"));

    messages.clear();
    const QString project = QDir(folder).filePath("Dog.vkproj");
    messages.fileAnswers = {project};
    emit toggle->currentIndexChanged(2);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    const QString root = QDir(folder).filePath("Dog_StopMotion");
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), root);
    EXPECT_TRUE(QFileInfo::exists(root + "/Images/stopmo_0001.jpg"));
    EXPECT_FALSE(QFileInfo::exists(temporary + "/Images/stopmo_0001.jpg"));

    messages.clear();
    const QString exported = QDir(folder).filePath("exported");
    ASSERT_TRUE(QDir().mkpath(exported));
    messages.fileAnswers = {exported};
    QAction* exportSequence = registeredCommand("export_stopmotion_sequence");
    ASSERT_NE(exportSequence, nullptr);
    EXPECT_EQ(exportSequence->text(), "Export Stop Motion Image Sequence…");
    // The remembered export folder is the Desktop, which this home lacks, as it lacks a videos
    // folder: the folder dialog starts in the project's folder instead of with "Desktop" typed in
    // its name field.
    ASSERT_FALSE(QFileInfo(d.lastExportFolder).isDir()) << d.lastExportFolder.toStdString();
    ASSERT_FALSE(
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).isDir());
    exportSequence->trigger();
    for (const auto& shown : messages.shown)
        EXPECT_FALSE(shown.text.contains("No stop-motion capture folder"))
            << shown.text.toStdString();
    auto askedFolder = [&] {
        for (const auto& shown : messages.shown)
            if (shown.kind == RecordingUserMessages::Kind::FileQuestion)
                return shown.text;
        return QString();
    };
    EXPECT_EQ(askedFolder(), QFileInfo(project).absolutePath());
    EXPECT_EQ(QDir(exported).entryList(QDir::Files).size(), 1);

    // The next export starts where the last one went.
    messages.clear();
    messages.fileAnswers = {QString()};
    exportSequence->trigger();
    EXPECT_EQ(askedFolder(), exported);
}

TEST_F(StopMotionRootWindow, CtrlEParksTheCameraAfterTheLastShotsHold)
{
    MainWindow window;
    Director& d = Director::instance();
    d.filePath = QDir(folder).filePath("Cat.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    host.setCaptureNumberOfFrames(3);
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    for (const char* name : {"stopmo_0001.jpg", "stopmo_0002.jpg"}) {
        ASSERT_TRUE(photo.save(session.captureStore()->pathFor(name, CaptureStore::Images), "JPG"));
        host.addFrame(CaptureFrame{photo.scaledToHeight(12), name});
    }
    // Shots at 0 and 3, each held three frames: the camera went on to 6.
    ASSERT_EQ(session.cameraAtAbs(), 6);
    session.placeCaptureCameraAt(1);

    QAction* toEnd = registeredCommand("stopmotion_move_capture_camera_end");
    ASSERT_NE(toEnd, nullptr);
    EXPECT_EQ(toEnd->text(), "Move Capture Camera to End");
    EXPECT_EQ(toEnd->shortcut(), QKeySequence("Ctrl+E"));
    ASSERT_TRUE(toEnd->isEnabled());
    toEnd->trigger();
    EXPECT_EQ(session.cameraAtAbs(), 6);
    EXPECT_EQ(d.playhead, 6);
}

} // namespace
