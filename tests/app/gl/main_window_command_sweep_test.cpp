// Every registered command, triggered as a person would in each of a set of scenes: none may
// crash, change the document without an undo step, add a step that changes nothing, or mark the
// scene modified when nothing changed; and one undo of a step gives back the exact document.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "model/image.h"
#include "panels/stop_motion_controller.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {
namespace sweep {

// The scenes the commands are tried in, each reached the way a person reaches it.
enum class Scene {
    Empty,                // a new window
    DrawnFigure,          // a stroke drawn with the draw tool, then clicked with the move tool
    StickFigure,          // a stick figure on three keys, one of its bones selected
    ClipAndSound,         // the figure over three keys made a clip, its bone selected, a sound clip
    InsideClip,           // that clip opened for editing
    KeysCopied,           // the first of three keys copied, the second current
    Markers,              // markers on the first and last key, the middle key current
    Layers,               // three layers with a figure on each, the middle one active
    Image,                // a figure showing two pictures, its bone selected
    Character,            // the character workspace showing a part
    CharacterDrawn,       // a figure drawn on a character's part, back in the animation workspace
    CharacterAgain,       // that character's workspace opened again, its part untouched
    CharacterArt,         // a figure drawn on a new part, whose clip keeps a new clip's box and
                          // handles until it is packed
    CameraKey,            // a camera key on the last of three keys, current
    StopMotion,           // the stop-motion workspace, the simulated camera live
    StopMotionOverFigure, // the same over a scene whose only layer holds a figure
};

struct SceneRow
{
    Scene scene;
    const char* name;
};

const SceneRow kScenes[] = {
    {Scene::Empty, "Empty"},
    {Scene::DrawnFigure, "DrawnFigure"},
    {Scene::StickFigure, "StickFigure"},
    {Scene::ClipAndSound, "ClipAndSound"},
    {Scene::InsideClip, "InsideClip"},
    {Scene::KeysCopied, "KeysCopied"},
    {Scene::Markers, "Markers"},
    {Scene::Layers, "Layers"},
    {Scene::Image, "Image"},
    {Scene::Character, "Character"},
    {Scene::CharacterDrawn, "CharacterDrawn"},
    {Scene::CharacterAgain, "CharacterAgain"},
    {Scene::CharacterArt, "CharacterArt"},
    {Scene::CameraKey, "CameraKey"},
    {Scene::StopMotion, "StopMotion"},
    {Scene::StopMotionOverFigure, "StopMotionOverFigure"},
};

// Commands the sweep does not trigger, each with its reason.
struct SkippedCommand
{
    const char* id;
    const char* reason;
};

const SkippedCommand kSkipped[] = {
    // "undo" and "redo" walk the history the sweep itself uses; "undo" is checked on its own
    // below (it must be given back by "redo"), "redo" is what each step's undo makes usable.
    {"undo", "checked apart: redo gives its step back"},
    {"redo", "the sweep's own undo makes it usable; its step is checked like any other"},
};

// Failures that wait for the other half of this work (picture and clip selection, paste
// messages, the layer switches, cancel): listed as scene/command, they are reported but do not
// fail the sweep. Empty this list when that work lands.
const std::set<std::string> kAwaitingOtherWork = {};

// Faults the sweep found that are known and not mended yet, each with what is wrong; reported
// as the awaited ones are, so that a new fault still fails. Remove a line when its fault is
// mended.
const std::map<std::string, const char*> kKnownFaults = {};

bool skipped(const QString& id)
{
    for (const SkippedCommand& row : kSkipped)
        if (id == QLatin1String(row.id))
            return true;
    return false;
}

// ---- what the sweep compares -----------------------------------------------------------------

// The document as a save writes it (the pictures and clips in use, the stop-motion sections),
// and the stage of a clip edit or of the character workspace; `withStage` false leaves it out.
QByteArray document(bool withStage = true)
{
    Director& d = Director::instance();
    const auto written = [&d](const std::vector<Layer>& layers) {
        return serializeSceneXml(
            d.buildSceneSnapshot(layers, false, QStringLiteral("scene.vkproj"), true, nullptr),
            nullptr, nullptr, 1);
    };
    QByteArray out = written(d.mainLayers());
    // A clip edit's stage, and the character workspace's, hold what the user changes there until
    // it is packed into its clip.
    if (withStage && (d.editingClip || d.characterWorkspaceActive))
        out += "\n<!-- stage -->\n" + written(d.layers);
    return out;
}

// Whether a command went from the character workspace to the animation workspace.
bool leftCharacterWorkspace(const QStringList& before, const QStringList& after)
{
    const QString character = QStringLiteral("workspace=%1").arg(MainWindow::Character);
    const QString animation = QStringLiteral("workspace=%1").arg(MainWindow::Animation);
    return before.contains(character) && after.contains(animation);
}

// Whether a command opened or closed an editing session: a clip edit or the character
// workspace. Such a session's new clip or character is kept or dropped when the session ends,
// and leaving the workspace starts a new history; so a change at the boundary needs no step of
// its own, but a step it makes must still undo exactly.
bool crossedSession(const QStringList& before, const QStringList& after)
{
    for (const QString& prefix : {QStringLiteral("workspace="), QStringLiteral("clip-edit=")}) {
        const auto find = [&prefix](const QStringList& list) {
            for (const QString& entry : list)
                if (entry.startsWith(prefix))
                    return entry;
            return QString();
        };
        if (find(before) != find(after))
            return true;
    }
    return false;
}

// Where two documents first differ, with a little of each around it, for a failure message.
std::string firstDifference(const QByteArray& before, const QByteArray& after)
{
    qsizetype at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 60);
    return "at byte " + std::to_string(at) + ": before [" + before.mid(from, 200).toStdString() +
           "] after [" + after.mid(from, 200).toStdString() + "]";
}

// What later commands act on: when a command and its undo leave this as it was, the next
// command is tried in the same scene; otherwise the scene is built again.
QStringList context(MainWindow& window)
{
    const Director& d = Director::instance();
    QStringList figures;
    for (int id : d.selectedFigures)
        figures << QString::number(id);
    QStringList frames;
    for (int frame : d.selectedFrames)
        frames << QString::number(frame);
    const Clipboard& clipboard = Clipboard::instance();
    return {
        QStringLiteral("workspace=%1").arg(window.workspaceMode()),
        QStringLiteral("clip-edit=%1/%2/%3")
            .arg(d.editingClip)
            .arg(d.editedClipGroupId)
            .arg(d.clipEditStack.size()),
        QStringLiteral("character=%1/%2")
            .arg(d.characterWorkspaceActive)
            .arg(d.activeCharacterPart),
        QStringLiteral("tool=%1").arg(d.currentTool),
        QStringLiteral("layer=%1").arg(d.activeLayer),
        QStringLiteral("key=%1").arg(d.currentFrame),
        QStringLiteral("playhead=%1").arg(d.playhead),
        QStringLiteral("figures=") + figures.join(QLatin1Char(',')),
        QStringLiteral("segment=%1").arg(d.selectedSegment),
        QStringLiteral("frames=") + frames.join(QLatin1Char(',')),
        QStringLiteral("sound=%1").arg(d.selectedSoundClipId()),
        QStringLiteral("clipboard=%1/%2/%3")
            .arg(clipboard.contentKind)
            .arg(clipboard.figures.size())
            .arg(clipboard.frames.size()),
        QStringLiteral("attach=%1/%2").arg(d.attachFigureMode).arg(d.joinFiguresMode),
        QStringLiteral("fill=%1").arg(d.pendingFillActive),
        QStringLiteral("live-physics=%1").arg(d.livePhysicsEnabled),
        QStringLiteral("stop-motion=%1").arg(StopMotionSession::instance().isWorkspaceActive())};
}

// Catches the file browser a command asks the desktop to open.
class SweepUrlCatcher : public QObject
{
    Q_OBJECT
public:
    int opened = 0;
public slots:
    void open(const QUrl&) { ++opened; }
};

// Runs a step as a person's click would, answering what it opens: a modal dialog is cancelled,
// a menu closed, playback stopped; windows it leaves open are closed after.
void runAnswered(const std::function<void()>& step)
{
    const QSet<QWidget*> before = [] {
        QSet<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shown.insert(widget);
        return shown;
    }();
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        if (Director::instance().playing)
            Director::instance().togglePlay();
    });
    answerer.start(0);
    step();
    QCoreApplication::processEvents();
    answerer.stop();
    if (Director::instance().playing)
        Director::instance().togglePlay();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !before.contains(widget) && widget->isWindow())
            widget->close();
    QCoreApplication::processEvents();
}

// ---- building the scenes ----------------------------------------------------------------------

QAction* sweepCommand(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

void press(const char* id)
{
    QAction* action = sweepCommand(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

const Figure* firstSelectedFigure()
{
    const Director& d = Director::instance();
    const Frame* key = d.currentKeyframeFrame();
    return key && !d.selectedFigures.empty() ? key->findFigure(d.selectedFigures.front()) : nullptr;
}

// The figure on three keys, a little higher on each, so that no two keys are alike.
void figureOnThreeKeys()
{
    press("new_vrel");
    for (int key = 1; key < 3; ++key) {
        press("new_frame");
        press("nudge_up");
    }
    press("first_frame");
}

QString quietSoundFile()
{
    return vktest::writeTempFile(QStringLiteral("sweep-quiet.wav"), vktest::silentWav(8000, 8000));
}

QString pictureFile(const QString& name, const QColor& colour)
{
    return vktest::writeTempFile(name, vktest::solidPng(colour, 40, 30));
}

void dragOnCanvas(MainWindow& window, const QPointF& from, const QPointF& to)
{
    Viewer* viewer = window.viewerWidget();
    const canvaswin::CanvasMap map(*viewer);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(from));
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(viewer, map.toWidget(from + (to - from) * step / 8.0));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(to));
    QCoreApplication::processEvents();
}

void clickOnCanvas(MainWindow& window, const QPointF& at)
{
    Viewer* viewer = window.viewerWidget();
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                      canvaswin::CanvasMap(*viewer).toWidget(at));
    QCoreApplication::processEvents();
}

// The line the drawn-figure scene draws, in scene units.
const QPointF kStrokeFrom(-120.0, 40.0);
const QPointF kStrokeTo(120.0, 40.0);

void selectClipBone()
{
    Director& d = Director::instance();
    const Figure* instance = firstSelectedFigure();
    ASSERT_NE(instance, nullptr);
    for (const Segment& segment : instance->segments)
        if (segment.segGroupId != -1)
            d.selectedSegment = segment.id;
    ASSERT_GE(d.selectedSegment, 0);
}

void enterStopMotion(MainWindow& window)
{
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    const QPoint at =
        toggle->segmentRect(2, QRectF(toggle->contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
            .center()
            .toPoint();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, at);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    QComboBox* cameras = panel->cameraListCombo;
    const int index = cameras->findText(QStringLiteral("Simulated camera"));
    ASSERT_GE(index, 0);
    cameras->showPopup();
    QAbstractItemView* list = cameras->view();
    // On a loaded machine the list can take seconds to show, and may still be laid out when it
    // is first exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window(), 60000));
    const QModelIndex entry = cameras->model()->index(index, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(entry).isValid(); }, 60000));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 60000));
    if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    ASSERT_EQ(panel->liveViewToggleButton->text(), "Stop Live View");
    for (int tick = 0; tick < 20 && StopMotion::instance().liveFrame.isNull(); ++tick) {
        vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
        QTest::qWait(5);
    }
}

void build(MainWindow& window, Scene scene)
{
    Director& d = Director::instance();
    switch (scene) {
    case Scene::Empty:
        break;
    case Scene::DrawnFigure:
        press("draw_tool");
        dragOnCanvas(window, kStrokeFrom, kStrokeTo);
        ASSERT_FALSE(d.currentKeyframeFrame()->figures.empty());
        press("move_tool");
        d.selectedFigures.clear();
        clickOnCanvas(window, (kStrokeFrom + kStrokeTo) / 2.0);
        ASSERT_EQ(d.selectedFigures.size(), 1u);
        break;
    case Scene::StickFigure:
        figureOnThreeKeys();
        d.selectedSegment = std::as_const(firstSelectedFigure()->segments).back().id;
        break;
    case Scene::ClipAndSound:
    case Scene::InsideClip:
        figureOnThreeKeys();
        press("create_group");
        selectClipBone();
        if (scene == Scene::InsideClip) {
            press("edit_group");
            break;
        }
        d.setSound(quietSoundFile());
        break;
    case Scene::KeysCopied:
        figureOnThreeKeys();
        press("copy");
        press("next_keyframe");
        break;
    case Scene::Markers:
        figureOnThreeKeys();
        press("toggle_marker");
        press("last_frame");
        press("toggle_marker");
        press("prev_frame");
        break;
    case Scene::Layers:
        d.addContentLayer();
        d.addContentLayer();
        for (const char* layer : {"layer0", "layer2", "layer1"}) {
            press(layer);
            press("new_vrel");
        }
        break;
    case Scene::Image: {
        vktest::userMessages().fileListAnswers.push_back(
            {pictureFile(QStringLiteral("sweep-red.png"), Qt::red),
             pictureFile(QStringLiteral("sweep-blue.png"), Qt::blue)});
        press("import_images");
        vktest::userMessages().clear();
        const Frame* key = d.currentKeyframeFrame();
        ASSERT_TRUE(key && !key->figures.empty());
        d.selectedFigures = {key->figures.back().id};
        d.selectedSegment = std::as_const(key->figures.back().segments).front().id;
        break;
    }
    case Scene::Character:
    case Scene::CharacterDrawn:
    case Scene::CharacterAgain:
    case Scene::CharacterArt:
        window.setWorkspaceMode(MainWindow::Character);
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.characterWorkspaceActive);
        if (scene == Scene::Character)
            break;
        press("new_vrel");
        if (scene == Scene::CharacterArt)
            break;
        window.setWorkspaceMode(MainWindow::Animation);
        QCoreApplication::processEvents();
        if (scene == Scene::CharacterAgain) {
            window.setWorkspaceMode(MainWindow::Character);
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.characterWorkspaceActive);
        }
        break;
    case Scene::CameraKey:
        figureOnThreeKeys();
        press("last_frame");
        press("set_camera_frame");
        break;
    case Scene::StopMotionOverFigure:
        press("new_vrel");
        [[fallthrough]];
    case Scene::StopMotion:
        d.filePath = vktest::testTempDir() + QStringLiteral("/Sweep.vkproj");
        enterStopMotion(window);
        break;
    }
    d.updateProperties();
    d.updateViews(false);
    QCoreApplication::processEvents();
}

// The stop-motion singletons as a new process has them, with the simulated webcam in reach.
void resetStopMotion()
{
    StopMotion& hub = StopMotion::instance();
    hub.disconnectAllCameras();
    hub.setUsingWebcam(false);
    hub.liveViewState = 0;
    hub.liveFrame = QImage();
    hub.capturedImage = QImage();
    StopMotionHost::instance().reset();
    StopMotionSession::instance().reset();
}

struct SweepStopMotionReset
{
    SweepStopMotionReset()
    {
        resetStopMotion();
        StopMotion::instance().webcam()->replaceBackend(SimulatedWebcamCapture::withDemoCamera());
    }
    ~SweepStopMotionReset()
    {
        resetStopMotion();
        StopMotion::instance().webcam()->replaceBackend(Webcam::createBackend());
    }
};

// What a command may move without touching the document, and which the sweep puts back itself
// rather than build the scene again: the tool, the frame shown, the selection, an empty
// clipboard and live physics.
struct Kept
{
    std::vector<int> figures;
    int segment = -1;
    int tool = 0;
    int playhead = 0;
    int key = 0;
    std::vector<int> frames;
    bool clipboardEmpty = false;
    bool livePhysics = false;
};

Kept keep()
{
    const Director& d = Director::instance();
    const Clipboard& clipboard = Clipboard::instance();
    return {d.selectedFigures,
            d.selectedSegment,
            d.currentTool,
            d.playhead,
            d.currentFrame,
            d.selectedFrames,
            clipboard.figures.empty() && clipboard.frames.empty() &&
                clipboard.contentKind == Clipboard::Nothing,
            d.livePhysicsEnabled};
}

void restoreLightly(const Kept& kept)
{
    Director& d = Director::instance();
    if (d.livePhysicsEnabled != kept.livePhysics)
        sweepCommand("toggle_live_physics")->trigger();
    if (d.currentTool != kept.tool)
        d.setActiveTool(kept.tool);
    if (kept.clipboardEmpty) {
        Clipboard::instance().clearClipboard();
        Clipboard::instance().contentKind = Clipboard::Nothing;
    }
    d.setPlayheadAt(kept.playhead, true, false);
    d.currentFrame = kept.key;
    d.setFrameSelectionAbsKeys(kept.frames, true);
    d.selectedFigures = kept.figures;
    d.selectedSegment = kept.segment;
    d.updateProperties();
    d.updateViews(false);
    QCoreApplication::processEvents();
}

std::unique_ptr<MainWindow> sceneWindow(Scene scene)
{
    resetStopMotion();
    vktest::runSingletonResets();
    vktest::installTestSeams();
    QDir(Director::instance().backupsFolder()).removeRecursively();
    auto window = std::make_unique<MainWindow>();
    window->resize(1400, 900);
    EXPECT_TRUE(cmdtest::showActive(*window));
    build(*window, scene);
    return window;
}

std::string sceneName(const ::testing::TestParamInfo<SceneRow>& info)
{
    return info.param.name;
}

void PrintTo(const SceneRow& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace sweep

class CommandSweep : public ::testing::TestWithParam<sweep::SceneRow>
{};

// Each enabled command in the scene: the document, the history and the modified mark before
// and after it, then one undo.
TEST_P(CommandSweep, EveryCommandKeepsDocumentHistoryAndMarkInStep)
{
    using namespace sweep;
    const SceneRow& row = GetParam();
    SweepStopMotionReset stopMotion;
    SweepUrlCatcher urls;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    std::unique_ptr<MainWindow> window = sceneWindow(row.scene);
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "the scene could not be built";

    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    QStringList ids;
    for (QAction* action : Commands::instance().allActions())
        ids << action->objectName();

    int tried = 0;
    for (const QString& id : std::as_const(ids)) {
        if (skipped(id))
            continue;
        QAction* action = Commands::instance().getActionById(id);
        if (!action || !action->isEnabled())
            continue;
        ++tried;
        const std::string where = std::string(row.name) + "/" + id.toStdString();
        const bool awaited = kAwaitingOtherWork.count(where) > 0 || kKnownFaults.count(where) > 0;
        std::vector<std::string> faults;

        const QByteArray before = document();
        const QByteArray beforeWithoutStage =
            d.editingClip || d.characterWorkspaceActive ? document(false) : before;
        const QStringList contextBefore = context(*window);
        const Kept kept = keep();
        const std::size_t stepsBefore = undo.undos().size();
        const quint64 serialBefore = undo.historySerial();
        // As after a save: only what the command does may set the mark.
        d.sceneModified = false;
        vktest::userMessages().clear();

        runAnswered([action] { action->trigger(); });

        const bool session = crossedSession(contextBefore, context(*window));
        // Across a session boundary the stage of a clip edit comes or goes: the scene is
        // compared without it.
        const QByteArray reference = session ? beforeWithoutStage : before;
        const QByteArray after = document(!session);
        const std::size_t stepsAfter = undo.undos().size();
        const bool changed = after != reference;
        // A step pushed now, also where the command began a new history first.
        const bool stepAdded =
            stepsAfter > stepsBefore ||
            (!undo.undos().empty() && undo.undos().back().historySerial > serialBefore);
        if (changed && !stepAdded && !session)
            faults.push_back("a change with no undo step: " + firstDifference(before, after));
        if (!changed && stepAdded)
            faults.push_back("an undo step with no change");
        if (!changed && d.sceneModified && !session)
            faults.push_back("the modified mark with no change");
        QByteArray undone = after;
        if (stepAdded) {
            // Undone as a person undoes it: the command, which a step must make usable.
            QAction* undoCommand = sweepCommand("undo");
            if (!undoCommand->isEnabled())
                faults.push_back("a step that \"Undo\" cannot reach");
            runAnswered([undoCommand] { undoCommand->trigger(); });
            undone = document(!session);
            if (undone != reference && leftCharacterWorkspace(contextBefore, context(*window))) {
                // A command that leaves the character workspace first commits the part's
                // stage edits into its clip, as leaving by the workspace switch does; that
                // commit ends the workspace's history. Its own step must undo to the document
                // the plain leaving gives. Both are done in a scene built afresh, so that both
                // hand out the same figure ids.
                const auto fresh = [&window, &row, &where] {
                    window.reset();
                    Utilities::instance().resetState();
                    window = sceneWindow(row.scene);
                    ASSERT_FALSE(::testing::Test::HasFatalFailure())
                        << "the scene could not be built again after " << where;
                };
                fresh();
                window->setWorkspaceMode(MainWindow::Animation);
                QCoreApplication::processEvents();
                const QByteArray left = document(false);
                fresh();
                QAction* again = Commands::instance().getActionById(id);
                runAnswered([again] { again->trigger(); });
                QAction* undoAgain = sweepCommand("undo");
                runAnswered([undoAgain] { undoAgain->trigger(); });
                undone = document(false);
                if (undone != left)
                    faults.push_back("one undo does not give back the document leaving the "
                                     "workspace gives: " +
                                     firstDifference(left, undone));
            } else if (undone != reference) {
                faults.push_back("one undo does not give the document back: " +
                                 firstDifference(reference, undone));
            }
        }

        for (const std::string& fault : faults) {
            if (awaited)
                std::cout << "[ awaited  ] " << where << ": " << fault << "\n";
            else
                ADD_FAILURE() << where << ": " << fault;
        }
        // The scene as the next command finds it.
        const bool restored = !session && undone == before;
        if (restored && context(*window) != contextBefore)
            restoreLightly(kept);
        const QStringList contextAfter = context(*window);
        if (!restored || contextAfter != contextBefore) {
            if (std::getenv("VK_SWEEP_TRACE")) {
                QStringList moved;
                for (qsizetype i = 0; i < contextBefore.size(); ++i)
                    if (contextBefore[i] != contextAfter[i])
                        moved << contextBefore[i] + QStringLiteral("->") + contextAfter[i];
                std::cout << "[ rebuild  ] " << where << " " << moved.join(' ').toStdString()
                          << "\n";
            }
            window.reset();
            window = sceneWindow(row.scene);
            ASSERT_FALSE(::testing::Test::HasFatalFailure())
                << "the scene could not be built again after " << where;
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_GT(tried, 50) << "the scene leaves most commands greyed";
}

INSTANTIATE_TEST_SUITE_P(MainWindow, CommandSweep, ::testing::ValuesIn(sweep::kScenes),
                         sweep::sceneName);

// A plain click of the move tool that selects a drawn figure changes nothing: no step, no
// modified mark, the same document. Pressing on empty canvas and releasing is as quiet.
TEST(CommandSweepHistory, ASelectingClickLeavesTheSceneUnmodified)
{
    using namespace sweep;
    std::unique_ptr<MainWindow> window = sceneWindow(Scene::Empty);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Director& d = Director::instance();
    press("draw_tool");
    dragOnCanvas(*window, kStrokeFrom, kStrokeTo);
    ASSERT_EQ(d.currentKeyframeFrame()->figures.size(), 1u);
    press("move_tool");
    const struct
    {
        const char* name;
        QPointF at;
        std::size_t selected;
    } clicks[] = {{"on the stroke", (kStrokeFrom + kStrokeTo) / 2.0, 1u},
                  {"on empty canvas", QPointF(0.0, -300.0), 0u}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        d.selectedFigures.clear();
        d.sceneModified = false;
        const QByteArray before = document();
        const std::size_t steps = Undo::instance().undos().size();
        clickOnCanvas(*window, click.at);
        EXPECT_EQ(d.selectedFigures.size(), click.selected);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(Undo::instance().undos().size(), steps);
        EXPECT_EQ(document(), before);
    }
}

// New Clip and Replace with Clip make no step of their own: they open the new clip for editing,
// whose history starts empty, and the clip only stays when the edit ends with something to
// place. Left empty or cancelled, the document is as it was.
TEST(CommandSweepHistory, ANewClipLeftEmptyOrCancelledLeavesTheDocumentAsItWas)
{
    using namespace sweep;
    const struct
    {
        const char* command;
        const char* leave;
    } cases[] = {{"new_blank_clip", "finalize_edit_group"},
                 {"new_blank_clip", "cancel_edit_group"},
                 {"replace_with_clip", "cancel_edit_group"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " then " + c.leave);
        std::unique_ptr<MainWindow> window = sceneWindow(Scene::StickFigure);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Director& d = Director::instance();
        const QByteArray before = document(false);
        runAnswered([&c] { press(c.command); });
        ASSERT_TRUE(d.editingClip) << "the new clip is not open for editing";
        EXPECT_TRUE(Undo::instance().undos().empty()) << "the edit starts a history of its own";
        runAnswered([&c] { press(c.leave); });
        EXPECT_FALSE(d.editingClip);
        EXPECT_EQ(document(false), before);
    }

    // The properties panel offers New Clip inside a clip edit with nothing selected: the new
    // clip opens inside the one being edited, and cancelling it comes back to that edit as it was.
    std::unique_ptr<MainWindow> window = sceneWindow(Scene::InsideClip);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Director& d = Director::instance();
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.updateProperties();
    QCoreApplication::processEvents();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("NewClipButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const QByteArray before = document();
    const std::size_t depth = d.clipEditStack.size();
    runAnswered([button] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_EQ(d.clipEditStack.size(), depth + 1) << "the new clip is not open for editing";
    EXPECT_TRUE(Undo::instance().undos().empty());
    runAnswered([] { press("cancel_edit_group"); });
    EXPECT_EQ(d.clipEditStack.size(), depth);
    EXPECT_EQ(document(), before);
}

// Add Figure Clips to Character makes no step either: it opens the character workspace, whose
// history starts anew, with the clip the selected figure shows as the character's newest part.
TEST(CommandSweepHistory, AddingAFiguresClipsOpensTheCharacterWithThemAsParts)
{
    using namespace sweep;
    // The stick figure made a clip: the figure showing it is selected.
    std::unique_ptr<MainWindow> window = sceneWindow(Scene::StickFigure);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Director& d = Director::instance();
    press("create_group");
    const Figure* instance = firstSelectedFigure();
    ASSERT_NE(instance, nullptr) << "figures selected: " << d.selectedFigures.size();
    int clipId = -1;
    for (const Segment& segment : instance->segments)
        if (segment.segGroupId != -1)
            clipId = segment.segGroupId;
    ASSERT_GE(clipId, 0);
    runAnswered([] { press("character_add_figure_clips"); });
    EXPECT_EQ(window->workspaceMode(), MainWindow::Character);
    ASSERT_NE(d.activeCharacter(), nullptr);
    const std::vector<CharacterPart>& parts = d.activeCharacter()->parts;
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back().groupId, clipId);
    EXPECT_TRUE(Undo::instance().undos().empty());
}

// The two stop-motion view commands, after two captures: Place Capture Camera parks the capture
// camera on the playhead and shows live view there; High Quality shows the captures from their
// full-size files and back. Neither is a step: the camera's place and the choice of file are
// not edits of the animation.
TEST(CommandSweepHistory, TheStopMotionCameraAndQualityCommandsMoveTheViewNotTheHistory)
{
    using namespace sweep;
    SweepStopMotionReset stopMotion;
    std::unique_ptr<MainWindow> window = sceneWindow(Scene::StopMotion);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Director& d = Director::instance();
    StopMotionSession& session = StopMotionSession::instance();
    for (int shot = 0; shot < 2; ++shot) {
        runAnswered([] { press("stopmotion_capture"); });
        for (int tick = 0; tick < 50; ++tick) {
            vktest::clock().advance(50);
            QTest::qWait(10);
        }
    }
    ASSERT_EQ(d.mainLayers()[0].frames.size(), 2u) << "the captures did not land";
    ASSERT_EQ(session.cameraAtAbs(), 2);
    const std::size_t steps = Undo::instance().undos().size();

    d.setPlayheadAt(0, true, false);
    runAnswered([] { press("stopmotion_place_capture_camera"); });
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_TRUE(StopMotionHost::instance().showLiveView);

    // The captures are shown from their live-view copies, then from the full-size ones.
    const auto shownFrom = [&d] {
        QStringList folders;
        for (const Image& image : d.images)
            if (!image.CaptureFileName.isEmpty())
                folders << QFileInfo(image.ImagePath).dir().dirName();
        return folders;
    };
    // The captures beside the playhead are decoded again on the decode workers: each shows its
    // new file once its decode lands, which a loaded machine may take a while to do.
    const auto shownAfterDecodes = [&shownFrom](const QStringList& wanted) {
        QElapsedTimer wait;
        wait.start();
        while (shownFrom() != wanted && wait.elapsed() < 10000)
            QTest::qWait(10);
        return shownFrom();
    };
    EXPECT_EQ(shownFrom(), (QStringList{"LiveView", "LiveView"}));
    runAnswered([] { press("stopmotion_high_quality"); });
    EXPECT_FALSE(session.preferLiveView());
    EXPECT_EQ(shownAfterDecodes({"Images", "Images"}), (QStringList{"Images", "Images"}));
    runAnswered([] { press("stopmotion_high_quality"); });
    EXPECT_TRUE(session.preferLiveView());
    EXPECT_EQ(shownAfterDecodes({"LiveView", "LiveView"}), (QStringList{"LiveView", "LiveView"}));
    EXPECT_EQ(Undo::instance().undos().size(), steps);
}

// "Undo" in a scene with history: one step back, and "redo" gives it again exactly.
TEST(CommandSweepHistory, UndoIsGivenBackByRedo)
{
    using namespace sweep;
    std::unique_ptr<MainWindow> window = sceneWindow(Scene::StickFigure);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QByteArray before = document();
    const std::size_t steps = Undo::instance().undos().size();
    ASSERT_GT(steps, 0u);
    runAnswered([] { press("undo"); });
    EXPECT_NE(document(), before);
    EXPECT_EQ(Undo::instance().undos().size(), steps - 1);
    runAnswered([] { press("redo"); });
    EXPECT_EQ(document(), before);
    EXPECT_EQ(Undo::instance().undos().size(), steps);
}

} // namespace

#include "main_window_command_sweep_test.moc"
