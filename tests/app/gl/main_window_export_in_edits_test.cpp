// The exports of the window while a clip is edited or a character part is on the stage: what
// they write is the scene, through the real dialogs and the real canvas, and the edit is on the
// canvas afterwards exactly as it was.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/export/export.h"
#include "export_window_support.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/export_dialog.h"
#include "widgets/export_scale_popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <ostream>
#include <utility>

namespace {

// A black bar 40 wide and 8 high whose middle lies at (0, y) of the scene.
Figure editExportBar(int id, double y)
{
    Figure bar;
    bar.id = id;
    bar.location = QPointF(-20, y);
    bar.color = Qt::black;
    bar.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(40, 0);
    s.thickness = 8;
    s.setLengthAndAngle();
    bar.addSegment(s);
    return bar;
}

// A 64 x 48 white scene of 8 keys; in frame f the bar's middle is at image row 12 + 3f. The
// playhead stands on frame 5 (row 27).
void drawSceneOfEightBars(Director& d)
{
    d.layers.assign(1, Layer());
    for (int f = 0; f < 8; ++f)
        d.layers[0].frames[f].figures.push_back(editExportBar(1, -12 + 3 * f));
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.viewer->setSceneSize(64, 48);
    d.viewer->updateImageSize();
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(5, true, false);
    d.updateViews(false);
}

int editExportLuma(QRgb c)
{
    return (qRed(c) * 2 + qGreen(c) * 5 + qBlue(c)) / 8;
}

// The scene's frame 5 at 64 x 48: the bar at row 27, nothing at row 12 where frame 0 has it.
void expectSceneFrameFive(const QImage& image)
{
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_LT(editExportLuma(image.pixel(32, 27)), 60);
    EXPECT_GT(editExportLuma(image.pixel(32, 12)), 200);
    EXPECT_GT(editExportLuma(image.pixel(2, 27)), 200) << "the background is the scene's white";
}

// Export Current Frame at 100 %, saved to `path`, as a person answers its two dialogs.
void exportCurrentFrameTo(const QString& path)
{
    vktest::userMessages().fileAnswers.push_back(path);
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<ExportScalePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popup->findChild<QPushButton*>("ExportScaleOkButton")->click();
    });
    cmdtest::command("export_frame")->trigger();
}

// Selects the bar of figure 1 and makes it a clip with the create_group command.
void makeBarOneAClip(Director& d)
{
    d.selectedFigures = {1};
    d.activeFigureId = 1;
    registeredCommand("create_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.groups.size(), 1u);
}

// Opens the selected clip for editing with the edit_group command.
void editSelectedClip(Director& d)
{
    registeredCommand("edit_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
}

// A bar drawn on the stage 12 units below its first figure, then the frame exported at 100 % to
// `name` in the work folder, read back.
QImage addBarBelowAndExportTheFrame(int id, const QString& name)
{
    Director& d = Director::instance();
    Frame& stage = d.layers[0].frames.begin()->second;
    stage.figures.push_back(editExportBar(id, stage.figures[0].location.y() + 12));
    d.setSceneDirty();
    d.updateViews(false);
    QCoreApplication::processEvents();
    const QString path = mediatest::workDir() + QLatin1Char('/') + name;
    exportCurrentFrameTo(path);
    return QImage(path);
}

// What the stage holds and how the canvas shows it: the edit must find it all as it left it.
struct StageLook
{
    std::vector<std::vector<std::pair<int, std::vector<std::pair<int, QPointF>>>>> layers;
    int activeLayer = 0;
    int playhead = 0;
    int currentFrame = 0;
    QSize canvas;
    bool editingClip = false;
    bool characterWorkspace = false;
    int editedClip = -1;
    std::vector<int> editedClipKeys; // figures per key of the edited clip as the clip list has it
    std::size_t sceneKeys = 0;

    static StageLook of(const Director& d)
    {
        StageLook look;
        for (const Layer& layer : d.layers) {
            auto& keys = look.layers.emplace_back();
            for (const auto& [key, frame] : layer.frames) {
                auto& figures = keys.emplace_back(key, std::vector<std::pair<int, QPointF>>());
                for (const Figure& figure : frame.figures)
                    figures.second.emplace_back(figure.id, figure.location);
            }
        }
        look.activeLayer = d.activeLayer;
        look.playhead = d.playhead;
        look.currentFrame = d.currentFrame;
        look.canvas = QSize(d.viewer->sceneWidth(), d.viewer->sceneHeight());
        look.editingClip = d.editingClip;
        look.characterWorkspace = d.characterWorkspaceActive;
        look.editedClip = d.editedClipGroupId;
        const int at = d.getGroupPosition(d.editedClipGroupId);
        if (at >= 0)
            for (const Layer& layer : d.groups[std::size_t(at)].layers)
                for (const auto& [key, frame] : layer.frames)
                    look.editedClipKeys.push_back(int(frame.figures.size()));
        look.sceneKeys = d.mainLayers().empty() ? 0 : d.mainLayers()[0].frames.size();
        return look;
    }
    bool operator==(const StageLook&) const = default;
};

enum class EditKind { NewClip, CharacterPart };

struct EditExportCase
{
    const char* name;
    EditKind kind;
};

void PrintTo(const EditExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExportInEdits : public ::testing::TestWithParam<EditExportCase>
{
protected:
    void SetUp() override
    {
        // The commands are triggered, not typed: the window need only be on screen.
        ASSERT_TRUE(vktest::showWindow(window));
        drawSceneOfEightBars(d);
        if (GetParam().kind == EditKind::NewClip) {
            registeredCommand("new_blank_clip")->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.editingClip);
            ASSERT_EQ(d.viewer->sceneWidth(), 1920) << "the clip edit's own canvas";
        } else {
            window.setWorkspaceMode(MainWindow::Character);
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.characterWorkspaceActive);
        }
        ASSERT_EQ(d.playhead, 0) << "the stage has a playhead of its own";
        // Something drawn on the stage, not yet in its clip.
        ASSERT_FALSE(d.layers.empty());
        d.layers[0].frames[0].figures.push_back(editExportBar(4000, 300));
        d.setSceneDirty();
        d.updateViews(false);
        QCoreApplication::processEvents();
        before = StageLook::of(d);
        ASSERT_EQ(before.sceneKeys, 8u);
    }

    // The stage, its clip and the canvas are as the edit left them.
    void expectEditUntouched()
    {
        EXPECT_TRUE(StageLook::of(d) == before) << "the edit changed under the export";
    }

    MainWindow window;
    Director& d = Director::instance();
    StageLook before;
};

TEST_P(ExportInEdits, TheAnimationIsTheScenesFramesAtTheScenesSize)
{
    const QString folder = mediatest::workDir() + "/sequence";
    bool dialogSeen = false;
    QString offeredFrames;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        offeredFrames = dialog->findChild<QLineEdit*>("ExportToField")->text();
        auto* format = dialog->findChild<QComboBox*>("ExportFormatBox");
        format->setCurrentIndex(format->findData(ExportPngSequence));
        auto* preset = dialog->findChild<QComboBox*>("ExportPresetBox");
        preset->setCurrentIndex(preset->findData(ExportPresetScene));
        dialog->findChild<QLineEdit*>("ExportDestinationField")->setText(folder);
        dialog->findChild<QPushButton*>("ExportConfirmButton")->click();
    });
    cmdtest::command("export_animation")->trigger();
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(offeredFrames, "8") << "the dialog offers the scene's frames";
    RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Export completed successfully.")
        << messages.shown.back().text.toStdString();

    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(
            QFileInfo::exists(folder + QString("/Untitled_%1.png").arg(n, 4, 10, QChar('0'))))
            << n;
    EXPECT_FALSE(QFileInfo::exists(folder + "/Untitled_0009.png"));
    // File 6 is frame 5.
    expectSceneFrameFive(QImage(folder + "/Untitled_0006.png"));
    expectEditUntouched();

    // Ending the edit keeps what was drawn on the stage in its clip and shows the scene again.
    const int clip = d.editedClipGroupId;
    if (GetParam().kind == EditKind::NewClip)
        registeredCommand("finalize_edit_group")->trigger();
    else
        window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.editingClip || d.characterWorkspaceActive);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.size(), 8u);
    EXPECT_EQ(QSize(d.viewer->sceneWidth(), d.viewer->sceneHeight()), QSize(64, 48));
    const int at = d.getGroupPosition(clip);
    ASSERT_GE(at, 0);
    std::vector<int> ids;
    for (const Layer& layer : d.groups[std::size_t(at)].layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                ids.push_back(figure.id);
    EXPECT_EQ(ids, std::vector<int>{4000}) << "the clip holds the stage's drawing alone";
}

TEST_P(ExportInEdits, TheCurrentFrameIsTheScenesFrameAtItsPlayhead)
{
    const QString path = mediatest::workDir() + "/current.png";
    RecordingUserMessages& messages = vktest::userMessages();
    exportCurrentFrameTo(path);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Export completed successfully.")
        << messages.shown.back().text.toStdString();
    expectSceneFrameFive(QImage(path));
    expectEditUntouched();
}

TEST_P(ExportInEdits, TheBackgroundMadeFromTheFrameIsTheScenesFrame)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           "/Vellumkin/Backgrounds";
    QDir(folder).removeRecursively();
    RecordingUserMessages& messages = vktest::userMessages();
    const std::size_t shownBefore = messages.shown.size();
    cmdtest::command("frame_to_background")->trigger();
    for (std::size_t i = shownBefore; i < messages.shown.size(); ++i)
        ADD_FAILURE() << messages.shown[i].text.toStdString();
    expectSceneFrameFive(QImage(folder + "/background1.png"));
    // The picture joins the scene's backgrounds; the stage's figures and keys are as they were.
    expectEditUntouched();
}

INSTANTIATE_TEST_SUITE_P(Edits, ExportInEdits,
                         ::testing::Values(EditExportCase{"NewClip", EditKind::NewClip},
                                           EditExportCase{"CharacterPart",
                                                          EditKind::CharacterPart}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's instance of the clip being edited shows what the edit has drawn so far, as a save
// would write it; the clip itself is left as it was, so Cancel still drops the drawing.
TEST(ExportInClipEdit, TheScenesInstanceShowsWhatTheEditDrewSoFar)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    drawSceneOfEightBars(d);
    // The bar of frame 5 becomes a clip, shown where the bar was.
    ASSERT_NO_FATAL_FAILURE(makeBarOneAClip(d));
    ASSERT_NO_FATAL_FAILURE(editSelectedClip(d));
    ASSERT_FALSE(d.layers.empty());
    ASSERT_EQ(d.layers[0].frames.size(), 1u);
    ASSERT_EQ(d.layers[0].frames.begin()->second.figures.size(), 1u);
    // A second bar drawn 12 pixels below the first.
    const QImage image = addBarBelowAndExportTheFrame(4001, QStringLiteral("instance.png"));
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_LT(editExportLuma(image.pixel(32, 27)), 60) << "the clip's bar, where the bar was";
    EXPECT_LT(editExportLuma(image.pixel(32, 39)), 60) << "the bar the edit drew";
    EXPECT_GT(editExportLuma(image.pixel(32, 12)), 200);
    EXPECT_EQ(d.layers[0].frames.begin()->second.figures.size(), 2u);

    registeredCommand("cancel_edit_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.editingClip);
    ASSERT_EQ(d.groups.size(), 1u);
    std::size_t figures = 0;
    for (const Layer& layer : d.groups[0].layers)
        for (const auto& [key, frame] : layer.frames)
            figures += frame.figures.size();
    EXPECT_EQ(figures, 1u) << "the cancelled drawing is not in the clip";
}

// A clip of two keys shown in the scene at the frame between them: the export draws the in-between
// of the keys as the edit has moved them, not the one the canvas drew of the clip before the edit;
// and the clip, which the export leaves as it was, is drawn as stored again afterwards.
TEST(ExportInClipEdit, TheScenesInBetweenOfTheEditedClipIsTheEditsOwn)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    // One scene key whose bar, at row 24, becomes a clip.
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(editExportBar(1, 0));
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.viewer->setSceneSize(64, 48);
    d.viewer->updateImageSize();
    d.setPlayheadAt(0, true, false);
    ASSERT_NO_FATAL_FAILURE(makeBarOneAClip(d));
    const int clip = d.groups[0].id;
    // The clip's bar tweens 12 lower by its key 2; the scene shows clip frame 1, the bar 6 lower.
    std::map<int, Frame>& clipKeys = d.groups[0].layers.at(0).frames;
    ASSERT_EQ(clipKeys.size(), 1u);
    Frame& first = clipKeys.begin()->second;
    ASSERT_EQ(first.figures.size(), 1u);
    first.tweenType = 1;
    Frame second = first;
    Figure lower = second.figures[0];
    lower.location.ry() += 12;
    second.figures = {lower};
    clipKeys[2] = second;
    int instanceId = -1;
    for (Figure& figure : d.layers[0].frames[0].figures)
        for (Segment& segment : figure.segments)
            if (segment.segGroupId == clip) {
                segment.segGroupFrame = 1;
                instanceId = figure.id;
            }
    ASSERT_NE(instanceId, -1);
    d.clearMorphCache();
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    d.updateViews(false);
    QCoreApplication::processEvents();
    // The bar of clip frame 1 covers rows 26 to 33.
    const QString beforePath = mediatest::workDir() + QStringLiteral("/before-edit.png");
    exportCurrentFrameTo(beforePath);
    const QImage beforeEdit(beforePath);
    ASSERT_EQ(beforeEdit.size(), QSize(64, 48));
    ASSERT_LT(editExportLuma(beforeEdit.pixel(32, 28)), 60) << "the in-between as stored";
    ASSERT_GT(editExportLuma(beforeEdit.pixel(32, 38)), 200);

    d.selectedFigures = {instanceId};
    d.activeFigureId = instanceId;
    ASSERT_NO_FATAL_FAILURE(editSelectedClip(d));
    ASSERT_EQ(d.layers.at(0).frames.size(), 2u);
    // The edit moves key 2's bar 12 lower still: clip frame 1 now has it at row 36, rows 32 to 39.
    Frame& editedKey = d.layers[0].frames.at(2);
    Figure moved = editedKey.figures[0];
    moved.location.ry() += 12;
    editedKey.figures = {moved};
    d.setSceneDirty();
    d.updateViews(false);
    QCoreApplication::processEvents();
    const QString path = mediatest::workDir() + QStringLiteral("/in-between.png");
    exportCurrentFrameTo(path);
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_LT(editExportLuma(image.pixel(32, 38)), 60) << "the in-between of the edited keys";
    EXPECT_GT(editExportLuma(image.pixel(32, 28)), 200) << "not the in-between drawn before";

    // The clip itself is as stored: its frame 1 has the bar 6 below key 0's.
    const double storedY = d.groups[0].layers.at(0).frames.at(0).figures[0].location.y();
    const Frame shown = d.resolveGroupFrame(clip, 1, MorphWeightMap());
    ASSERT_EQ(shown.figures.size(), 1u);
    EXPECT_NEAR(shown.figures[0].location.y(), storedY + 6, 1e-6)
        << "what the scene behind the edit draws of the clip";
}

// A clip of two layers is resolved through the clip-frame cache, which the canvas fills from the
// clip as stored while the scene shows behind the edit. An export from the edit must show the
// bar where the edit has moved it, not the frame kept from before.
TEST(ExportInClipEdit, AClipOfTwoLayersShowsItsMovedBarInTheExport)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    drawSceneOfEightBars(d);
    ASSERT_NO_FATAL_FAILURE(makeBarOneAClip(d));
    // A second layer, with a key and nothing on it, takes the clip off the stored-key path.
    Layer second;
    second.frames[0] = Frame();
    d.groups[0].layers.push_back(second);
    d.clearMorphCache();
    d.invalidateFinalFrameCache();
    d.updateViews(false);
    const QImage before = [&] {
        const QString path = mediatest::workDir() + QStringLiteral("/two_layers_before.png");
        exportCurrentFrameTo(path);
        return QImage(path);
    }();
    ASSERT_EQ(before.size(), QSize(64, 48));
    ASSERT_LT(editExportLuma(before.pixel(32, 27)), 60);

    ASSERT_NO_FATAL_FAILURE(editSelectedClip(d));
    ASSERT_EQ(d.layers.size(), 2u);
    // The bar moved 12 down on the stage; the canvas, scene behind it included, drawn again.
    Frame& stage = d.layers[0].frames.begin()->second;
    ASSERT_EQ(stage.figures.size(), 1u);
    stage.figures[0].location += QPointF(0, 12);
    d.buildRenderItems(stage, 0, stage.figures[0].id, false);
    d.setSceneDirty();
    d.updateViews(false);
    window.viewerWidget()->repaint();
    QCoreApplication::processEvents();

    const QString path = mediatest::workDir() + QStringLiteral("/two_layers_moved.png");
    exportCurrentFrameTo(path);
    const QImage moved(path);
    ASSERT_EQ(moved.size(), QSize(64, 48));
    EXPECT_LT(editExportLuma(moved.pixel(32, 39)), 60) << "the bar where the edit put it";
    EXPECT_GT(editExportLuma(moved.pixel(32, 27)), 200) << "no bar where it was";
    registeredCommand("cancel_edit_group")->trigger();
    QCoreApplication::processEvents();
}

// A sound loaded on the scene sounds beside the frames exported from inside a clip edit as it
// does from the scene: the track is the scene's 8 frames long, the tone at its frame 4.
TEST(ExportInClipEdit, TheSoundBesideTheFramesIsTheScenesTrack)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    drawSceneOfEightBars(d);
    d.fps = 12;
    const QString out = mediatest::workDir();
    ASSERT_NO_FATAL_FAILURE(exportwin::loadToneOnSoundTab(window, out + "/edit-tone.wav", 4));
    ASSERT_EQ(d.soundClips.clips[0].start, 4);
    RecordingUserMessages& messages = vktest::userMessages();

    registeredCommand("new_blank_clip")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
    const QString folder = out + "/edit-sound";
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* format = dialog->findChild<QComboBox*>("ExportFormatBox");
        format->setCurrentIndex(format->findData(ExportPngSequence));
        dialog->findChild<QLineEdit*>("ExportDestinationField")->setText(folder);
        dialog->findChild<QPushButton*>("ExportConfirmButton")->click();
    });
    cmdtest::command("export_animation")->trigger();
    ASSERT_EQ(messages.shown.back().text, "Export completed successfully.")
        << messages.shown.back().text.toStdString();

    bool decoded = false;
    const QByteArray pcm = mediatest::runTool("ffmpeg",
                                              {"-v", "error", "-i", folder + "/soundtrack.wav",
                                               "-ac", "1", "-ar", "44100", "-f", "s16le", "-"},
                                              &decoded);
    ASSERT_TRUE(decoded);
    // 8 frames at 12 fps: 29400 samples at 44100 Hz.
    EXPECT_NEAR(int(pcm.size() / 2), 29400, 441);
    // Frame 4 at 12 fps: 4 / 12 s, sample 14700.
    EXPECT_NEAR(exportwin::toneSpanOf(pcm).first, 14700, 441) << "to within 10 ms";
}

// The same for a part on the character stage: the part's clip, which the scene shows, shows what
// was drawn on the stage since, where the stage shows it, the part's offset taken off.
TEST(ExportInClipEdit, TheScenesInstanceOfACharacterPartShowsWhatItsStageHolds)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    drawSceneOfEightBars(d);
    ASSERT_NO_FATAL_FAILURE(makeBarOneAClip(d));
    const int clip = d.groups[0].id;
    ASSERT_FALSE(d.selectedFigures.empty());
    registeredCommand("character_add_figure_clips")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.characterWorkspaceActive);
    ASSERT_EQ(d.editedClipGroupId, clip);
    ASSERT_FALSE(d.layers.empty());
    ASSERT_EQ(d.layers[0].frames.begin()->second.figures.size(), 1u);
    const QImage image = addBarBelowAndExportTheFrame(4002, QStringLiteral("part.png"));
    ASSERT_EQ(image.size(), QSize(64, 48));
    // The clip's bar covers rows 23 to 30, the new one rows 35 to 42.
    EXPECT_LT(editExportLuma(image.pixel(32, 27)), 60) << "the clip's bar, where the bar was";
    EXPECT_LT(editExportLuma(image.pixel(32, 36)), 60) << "the bar the stage holds";
    EXPECT_GT(editExportLuma(image.pixel(32, 44)), 200) << "not lower by the part's offset";
    EXPECT_EQ(d.layers[0].frames.begin()->second.figures.size(), 2u);
    std::size_t figures = 0;
    for (const Layer& layer : d.groups[0].layers)
        for (const auto& [key, frame] : layer.frames)
            figures += frame.figures.size();
    EXPECT_EQ(figures, 1u) << "the export wrote nothing into the clip";
}

} // namespace

// Export Stop Motion Image Sequence copies the captures of the scene's stop-motion layer, also
// while a clip is edited or a character part is on the stage, whose layers are never stop-motion
// layers; with no export folder yet the folder question starts in the user's videos folder.
TEST(ExportInEditsStopMotion, TheSequenceIsTheScenesStopMotionLayer)
{
    for (const EditKind kind : {EditKind::NewClip, EditKind::CharacterPart}) {
        SCOPED_TRACE(kind == EditKind::NewClip ? "clip edit" : "character part");
        MainWindow window;
        ASSERT_TRUE(vktest::showWindow(window));
        Director& d = Director::instance();
        drawSceneOfEightBars(d);
        const QString root = mediatest::workDir() + QStringLiteral("/captures");
        const QString out = mediatest::workDir() + QStringLiteral("/sequence");
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Images")));
        StopMotionSession::instance().captureStore()->setRootPath(root);
        // Two captures on keys 0 and 1 of a second scene layer, its stop-motion layer; the empty
        // key 2 ends what it shows.
        ImageGroup captures;
        captures.GroupId = d.getNextImageGroupId();
        const QByteArray contents[] = {"first capture", "second capture"};
        Layer stopMotion;
        stopMotion.role = 1;
        for (int i = 0; i < 2; ++i) {
            Image capture;
            capture.ImageId = d.getNextImageId() + i;
            capture.CaptureFileName = QStringLiteral("stopmo_000%1.jpg").arg(i + 1);
            QFile file(root + QStringLiteral("/Images/") + capture.CaptureFileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents[i]);
            file.close();
            d.images.push_back(capture);
            captures.ImageIds.push_back(capture.ImageId);
            Figure shows;
            shows.id = 900;
            Segment segment;
            segment.id = 1;
            segment.imageGroupId = captures.GroupId;
            segment.imageIndex = i;
            shows.segments.push_back(segment);
            stopMotion.frames[i].figures.push_back(shows);
        }
        stopMotion.frames[2] = Frame();
        d.imageGroups.push_back(captures);
        d.layers.push_back(stopMotion);
        d.lastExportFolder.clear();
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        ASSERT_FALSE(QFileInfo::exists(videos)) << "the test's home has no videos folder";
        ASSERT_TRUE(QDir().mkpath(videos));
        // Made for this test only: the tests after it find the home as it was.
        struct RemovedAfter
        {
            QString path;
            ~RemovedAfter() { QDir(path).removeRecursively(); }
        } removeVideos{videos};

        if (kind == EditKind::NewClip) {
            registeredCommand("new_blank_clip")->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.editingClip);
        } else {
            window.setWorkspaceMode(MainWindow::Character);
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.characterWorkspaceActive);
        }
        const StageLook before = StageLook::of(d);

        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.fileAnswers.push_back(out);
        registeredCommand("export_stopmotion_sequence")->trigger();
        QCoreApplication::processEvents();

        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages.shown[0].text, videos) << "where the folder question starts";
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].text, "Exported 2 sequence frame(s) (2 file(s)).");
        const QString project = exportProjectName(d.filePath);
        for (int i = 0; i < 2; ++i) {
            QFile copy(out + QStringLiteral("/%1_000%2.jpg").arg(project).arg(i + 1));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
            EXPECT_EQ(copy.readAll(), contents[i]);
        }
        EXPECT_TRUE(StageLook::of(d) == before) << "the edit changed under the export";
    }
}
