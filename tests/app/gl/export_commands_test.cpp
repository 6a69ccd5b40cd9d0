// The export commands of the window on its real canvas: the dialog answered as a user does, the
// frames drawn through GL, the file read back with ffprobe and ffmpeg.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "export_window_support.h"
#include "model/figure.h"
#include "model/segment.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"
#include "widgets/export_dialog.h"
#include "widgets/export_scale_popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// A 64 x 48 white scene whose 8 keyframes hold a black bar 40 wide and 8 high that moves down
// 3 pixels a frame: in frame f its middle is at image row 12 + 3f.
void drawMovingBar(Director& d)
{
    d.layers.assign(1, Layer());
    for (int f = 0; f < 8; ++f) {
        Figure bar;
        bar.id = 1;
        bar.location = QPointF(-20, -12 + 3 * f);
        bar.color = Qt::black;
        bar.thickness = 1.0;
        Segment s;
        s.id = 1;
        s.location = QPointF(40, 0);
        s.thickness = 8;
        s.setLengthAndAngle();
        bar.addSegment(s);
        d.layers[0].frames[f].figures.push_back(bar);
    }
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.viewer->setSceneSize(64, 48);
    d.viewer->updateImageSize();
    // The window resolved and cached the first frame of the scene it opened with.
    d.invalidateFinalFrameCache();
}

int luma(QRgb c)
{
    return (qRed(c) * 2 + qGreen(c) * 5 + qBlue(c)) / 8;
}

} // namespace

TEST(ExportCommands, ExportAnimationWritesTheDrawnFramesAsAnMp4)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    ASSERT_NE(d.viewer, nullptr);
    drawMovingBar(d);
    const QString out = mediatest::workDir();
    d.lastExportFolder = out;
    QAction* action = cmdtest::command("export_animation");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());

    bool dialogSeen = false;
    bool progressSeen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        // The command opens on MP4 in the export folder, named after the project.
        EXPECT_EQ(dialog->findChild<QComboBox*>("ExportFormatBox")->currentData().toInt(),
                  ExportMp4);
        EXPECT_EQ(QDir::fromNativeSeparators(
                      dialog->findChild<QLineEdit*>("ExportDestinationField")->text()),
                  out + "/Untitled.mp4");
        auto* scene = dialog->findChild<QComboBox*>("ExportPresetBox");
        scene->setCurrentIndex(scene->findData(ExportPresetScene));
        // The progress dialog is up while the frames are drawn.
        QTimer::singleShot(0, [&] {
            progressSeen = window.findChild<QProgressDialog*>("ExportProgressDialog") != nullptr;
        });
        dialog->findChild<QPushButton*>("ExportConfirmButton")->click();
    });
    action->trigger();
    ASSERT_TRUE(dialogSeen);
    EXPECT_TRUE(progressSeen);

    const QString path = out + "/Untitled.mp4";
    RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_FALSE(messages.shown.empty());
    ASSERT_EQ(messages.shown.back().text, "Export completed successfully.")
        << messages.shown.back().text.toStdString();
    const QJsonObject video = mediatest::streamOf(mediatest::probeJson(path), "video");
    EXPECT_EQ(video.value("codec_name").toString(), "h264");
    EXPECT_EQ(video.value("pix_fmt").toString(), "yuv420p");
    EXPECT_EQ(mediatest::number(video, "width"), 64);
    EXPECT_EQ(mediatest::framePtsSeconds(path).size(), 8);
    for (int f : {0, 7}) {
        SCOPED_TRACE(f);
        const QImage frame = mediatest::decodeFrame(path, f);
        ASSERT_EQ(frame.size(), QSize(64, 48));
        EXPECT_LT(luma(frame.pixel(32, 12 + 3 * f)), 60);        // the bar
        EXPECT_GT(luma(frame.pixel(32, 12 + 3 * (7 - f))), 200); // where the other one was
    }
    EXPECT_FALSE(window.findChild<QProgressDialog*>("ExportProgressDialog"));
}

// A person loads a WAV on the Sound tab at frame 4 and exports the animation: the MP4 carries an
// AAC stream as long as the video, silent until frame 4 and sounding from there.
TEST(ExportCommands, ASoundLoadedOnTheSoundTabSoundsInTheMp4FromItsFrame)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    drawMovingBar(d);
    d.fps = 12;
    const QString out = mediatest::workDir();
    d.lastExportFolder = out;
    ASSERT_NO_FATAL_FAILURE(exportwin::loadToneOnSoundTab(window, out + "/tone.wav", 4));
    EXPECT_EQ(d.soundClips.clips[0].start, 4);
    RecordingUserMessages& messages = vktest::userMessages();

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* scene = dialog->findChild<QComboBox*>("ExportPresetBox");
        scene->setCurrentIndex(scene->findData(ExportPresetScene));
        dialog->findChild<QPushButton*>("ExportConfirmButton")->click();
    });
    cmdtest::command("export_animation")->trigger();
    const QString path = out + "/Untitled.mp4";
    ASSERT_EQ(messages.shown.back().text, "Export completed successfully.")
        << messages.shown.back().text.toStdString();

    const QJsonObject probe = mediatest::probeJson(path);
    const QJsonObject audio = mediatest::streamOf(probe, "audio");
    ASSERT_FALSE(audio.isEmpty());
    EXPECT_EQ(audio.value("codec_name").toString(), "aac");
    // 8 frames at 12 fps, to within an AAC frame of 1024 samples.
    EXPECT_NEAR(mediatest::number(audio, "duration"), 8.0 / 12.0, 1024.0 / 44100.0);

    bool decoded = false;
    const QByteArray pcm = mediatest::runTool(
        "ffmpeg",
        {"-v", "error", "-i", path, "-vn", "-ac", "1", "-ar", "44100", "-f", "s16le", "-"},
        &decoded);
    ASSERT_TRUE(decoded);
    const exportwin::ToneSpan tone = exportwin::toneSpanOf(pcm);
    // The clip starts at frame 4: 4 / 12 s, sample 14700; it lasts 0.25 s, 11025 samples.
    ASSERT_GE(tone.first, 0) << "the tone is not in the video's sound";
    EXPECT_NEAR(tone.first, 14700, 441) << "to within 10 ms";
    EXPECT_NEAR(tone.last, 14700 + 11025, 441);
}

TEST(ExportCommands, ExportCurrentFrameAsksTheScaleAndTheFile)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    drawMovingBar(d);
    const QString path = mediatest::workDir() + "/frame.png";
    vktest::userMessages().fileAnswers.push_back(path);
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<ExportScalePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->scalePercent(), 100);
        popup->setScalePercent(50);
        popup->findChild<QPushButton*>("ExportScaleOkButton")->click();
    });
    cmdtest::command("export_frame")->trigger();
    const QImage saved(path);
    ASSERT_EQ(saved.size(), QSize(32, 24));
    EXPECT_LT(luma(saved.pixel(16, 6)), 60); // the bar of frame 0, at half size
    EXPECT_GT(luma(saved.pixel(16, 20)), 200);
}
