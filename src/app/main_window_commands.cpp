// Registration of every user command, the steps common to all of them, and the playback and
// stop-motion commands. The other command tables live in main_window_commands_*.cpp, one file
// per group, and are registered in the order registerCommands() calls them.
#include "app/main_window.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "director/core/director.h"
#include "panels/motion_path_window.h"
#include "panels/shortcut_store.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_controls.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QKeySequence>

// Icon art that is not in the resources yet leaves the command without an icon.
QIcon commandIcon(const char* path)
{
    // The path is read as Latin-1, so it must stay plain ASCII. A ":/" prefix makes it a Qt
    // resource path, which QFile::exists() understands as well as a path on disk.
    const QString file = QString::fromLatin1(path);
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

// Sets the icon and records its path in the "iconResource" property. The path is stored even when
// commandIcon() finds no art and the action ends up with a null icon. registerCommand() calls
// commandIcon() directly, so an action it makes carries no such property until this function is
// used on it.
void setCommandIcon(QAction* action, const char* path)
{
    action->setIcon(commandIcon(path));
    action->setProperty("iconResource", QString::fromLatin1(path));
}

// Returns true when the command must not run now, in which case the check mark has already been
// put back and the caller has nothing left to do. The checked argument is the state carried by
// QAction::triggered, that is, the state after the click.
bool heldBackByCanvasPress(const Director& director, QAction* action, bool checked)
{
    if (!director.canvasPressInProgress())
        return false;
    // Qt flips a checkable action before it emits triggered, so a refused click has already
    // changed the mark. An unchecked action arrives here with checked true and is set back to
    // false; without this the mark would show a state the director never entered.
    if (action->isCheckable())
        setCheckedSilently(action, !checked);
    return true;
}

// Registers a table of commands whose work is one Director member function taking the checked
// state. The whilePressed rule of an entry decides whether its handler is reached directly or
// through heldBackByCanvasPress().
void MainWindow::registerDirectorCommands(std::span<const DirectorCommand> table)
{
    for (const DirectorCommand& entry : table) {
        QAction* action = registerCommand(entry.spec);
        // A command marked Runs goes straight to the director, even in the middle of a canvas
        // press. Cancel needs this, since a press in progress is something it has to be able to
        // interrupt.
        if (entry.whilePressed.rule == WhileCanvasPressed::Runs) {
            connect(action, &QAction::triggered, director, entry.handler);
            continue;
        }
        // The handler is copied out because the lambda outlives the table. The tables are usually
        // braced lists that vanish when the registration call ends, so capturing entry by
        // reference would leave a dangling reference.
        const auto handler = entry.handler;
        // The director is the context object, so Qt drops the connection when the director is
        // destroyed and the lambda cannot run on a dead one. The press is tested at each trigger,
        // not at registration.
        connect(action, &QAction::triggered, director, [this, action, handler](bool checked) {
            if (!heldBackByCanvasPress(*director, action, checked))
                (director->*handler)(checked);
        });
    }
}

// Lets a table be written as a braced list in the call. The span only borrows the list's array,
// which lives until the call returns, so the other overload must not keep pointers to entries.
void MainWindow::registerDirectorCommands(std::initializer_list<DirectorCommand> table)
{
    registerDirectorCommands(std::span<const DirectorCommand>(table.begin(), table.size()));
}

namespace {

// Looks up a text that QT_TRANSLATE_NOOP only marked for extraction. The context here has to equal
// the "MainWindow" given in those macros; with another context the lookup finds nothing and the
// source text is shown untranslated.
QString translated(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Turns the shortcut text of a command into key sequences, in the order written. "Ctrl+I" gives
// one sequence, while "+ or =" gives two, the first being "+" and the second "=".
QList<QKeySequence> shortcutsFromText(const char* text)
{
    QList<QKeySequence> sequences;
    // The spaces around the word are part of the separator, so the letters "or" inside a key name
    // do not split it.
    const QStringList parts = QString::fromLatin1(text).split(QStringLiteral(" or "));
    for (const QString& part : parts) {
        // Empty pieces are dropped, since an empty text would otherwise add an empty key sequence
        // to the list. PortableText keeps the spelling "Ctrl+Shift+B" valid under any interface
        // language.
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            sequences.append(QKeySequence::fromString(trimmed, QKeySequence::PortableText));
    }
    return sequences;
}

// One row of the timing path commands. The id is the key under which the action is later looked
// up, so it must be unique among the registered commands.
struct PathCommand
{
    const char* id;
    const char* label;
    // Cast to StopMotionHost::PathTool when the command is chosen and compared with the tool the
    // host reports, so it must equal that enum's number for the same tool.
    int value;
    const char* tooltip;
    const char* icon;
};

// Registration, checking and enabling all walk this table, so a new row takes part in all three
// without further code. The texts stay untranslated here because the table is constexpr;
// translated() is applied when the actions are made.
constexpr PathCommand kPathCommands[] = {
    {"stopmotion_path_bypass", QT_TRANSLATE_NOOP("MainWindow", "Bypass Path"), 1,
     QT_TRANSLATE_NOOP("MainWindow", "Show timing paths as guides; clicks go to drawing tools"),
     ":/Resources/path_bypass.svg"},
    {"stopmotion_path_move", QT_TRANSLATE_NOOP("MainWindow", "Move Path"), 2,
     QT_TRANSLATE_NOOP("MainWindow", "Move or scale a timing path"), ":/Resources/black_arrow.svg"},
    {"stopmotion_path", QT_TRANSLATE_NOOP("MainWindow", "Path"), 3,
     QT_TRANSLATE_NOOP("MainWindow", "Draw a freehand timing path"), ":/Resources/draw_pencil.png"},
    {"stopmotion_path_line", QT_TRANSLATE_NOOP("MainWindow", "Path Line"), 4,
     QT_TRANSLATE_NOOP("MainWindow", "Create a straight timing path"), ":/Resources/path_line.svg"},
    {"stopmotion_path_rect", QT_TRANSLATE_NOOP("MainWindow", "Path Rectangle"), 5,
     QT_TRANSLATE_NOOP("MainWindow", "Create a rectangular timing path"),
     ":/Resources/path_rectangle.svg"},
    {"stopmotion_path_circle", QT_TRANSLATE_NOOP("MainWindow", "Path Circle"), 6,
     QT_TRANSLATE_NOOP("MainWindow", "Create a circular timing path"),
     ":/Resources/path_circle.svg"},
};

} // namespace

// Builds one action from its spec, gives it to the command registry and returns it for the caller
// to connect. The window is its parent and so deletes it. Since the caller connects afterwards,
// the initial check, enabled and visible states set here do not reach any handler of the command.
QAction* MainWindow::registerCommand(const CommandSpec& spec)
{
    auto* action = spec.icon ? new QAction(commandIcon(spec.icon), translated(spec.label), this)
                             : new QAction(translated(spec.label), this);
    // A tooltipBase wins over a tooltip when a spec gives both. A base goes through the shortcut
    // store, and a plain tooltip is set as written. With neither, Qt derives the tooltip from the
    // action's text.
    if (spec.tooltipBase)
        ShortcutStore::setActionToolTip(action, translated(spec.tooltipBase));
    else if (spec.tooltip)
        action->setToolTip(translated(spec.tooltip));
    action->setAutoRepeat(spec.autoRepeat);
    // A null shortcut leaves the action without keys. With several sequences the first in the list
    // is the primary one, which is the one Qt displays in menus.
    if (spec.shortcut) {
        const QList<QKeySequence> sequences = shortcutsFromText(spec.shortcut);
        if (sequences.size() == 1)
            action->setShortcut(sequences.first());
        else
            action->setShortcuts(sequences);
    }
    if (spec.checkable) {
        action->setCheckable(true);
        action->setChecked(spec.checked);
    }
    if (!spec.enabled)
        action->setEnabled(false);
    if (!spec.visible)
        action->setVisible(false);
    Commands::instance().addAction(action, spec.id, spec.category);
    // A shortcut works only while its action belongs to a widget. A command kept off the window
    // therefore has to be added to another widget, or have its keys handled elsewhere.
    if (spec.addToWindow)
        addAction(action);
    return action;
}

// The director and the viewer must exist before this runs, because the registration methods read
// the director's state and use both objects as connection receivers. finishCommandRegistration()
// has to stay last, as it works on the complete set of commands.
void MainWindow::registerCommands()
{
    registerPlaybackCommands();
    registerStopMotionCommands();
    registerStopMotionPathCommands();
    registerFrameCommands();
    registerFileCommands();
    registerToolCommands();
    registerCanvasCommands();
    registerFigureCommands();
    registerMarkerCommands();
    registerTweenCommands();
    registerSegmentCommands();
    finishCommandRegistration();
}

// The order matters. Factory defaults are taken while the actions still carry the shortcuts from
// their specs; after applyFromFile() the user's own keys would be taken for defaults. The tooltips
// are refreshed last so that they reflect the shortcuts finally in force.
void MainWindow::finishCommandRegistration()
{
    Commands* commands = &Commands::instance();
    ShortcutStore::registerAllTooltipBases(commands);
    ShortcutStore::takeFactoryDefaults(commands);
    ShortcutStore::applyFromFile(commands);
    refreshShortcutToolTips();
}

void MainWindow::registerPlaybackCommands()
{
    using C = ShortcutCategory;
    QAction* play = registerCommand({.id = "play",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Play"),
                                     .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Play (Space)"),
                                     .icon = ":/Resources/play.svg",
                                     .shortcut = "Space",
                                     .category = C::Playback,
                                     .addToWindow = false});
    // These playback commands are connected by hand, without heldBackByCanvasPress(), so a canvas
    // press does not hold them back here. The lambda drops the checked argument that triggered
    // carries.
    connect(play, &QAction::triggered, director, [this] { director->togglePlay(); });

    QAction* loop = registerCommand({.id = "loop",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Loop"),
                                     .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Loop Playback"),
                                     .icon = ":/Resources/loop.svg",
                                     .category = C::Playback,
                                     .checkable = true,
                                     .checked = director->looping,
                                     .addToWindow = false});
    connect(loop, &QAction::triggered, this, &MainWindow::toggleLooping);

    QAction* pick = registerCommand(
        {.id = "pick_across_layers",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Pick Across Layers"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Pick across layers when nothing hit"),
         .category = C::Scene,
         .checkable = true,
         .addToWindow = false});
    connect(pick, &QAction::triggered, this, &MainWindow::togglePickAcrossLayers);

    QAction* shortPlay = registerCommand(
        {.id = "short_play",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Play Last 10 Frames"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Play last 10 frames (Shift + Space)"),
         .icon = ":/Resources/shortplay.svg",
         .shortcut = "Shift+Space",
         .category = C::Playback,
         .addToWindow = false});
    connect(shortPlay, &QAction::triggered, director, [this] { director->shortPlay(); });

    QAction* fifty = registerCommand(
        {.id = "play_fifty",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Play Last 50 Frames"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Play last 50 frames (Ctrl + Space)"),
         .shortcut = "Ctrl+Space",
         .category = C::Playback});
    connect(fifty, &QAction::triggered, this, &MainWindow::playFifty);
}

// Ties the stop-motion commands to the session, the host and the camera. For high quality, flip
// and difference the link runs both ways: a toggle sets the value, and the change signals
// connected at the end bring the mark back in step. The other commands call the session, the
// camera, the capture controls or the director when triggered.
void MainWindow::registerStopMotionCommands()
{
    using C = ShortcutCategory;
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionHost& host = StopMotionHost::instance();

    QAction* highQuality = registerCommand(
        {.id = "stopmotion_high_quality",
         .label = QT_TRANSLATE_NOOP("MainWindow", "High Quality"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Show Final Images for Preview"),
         .icon = ":/Resources/highquality.svg",
         .category = C::View,
         .checkable = true,
         .enabled = false});
    // The command and the session state the same choice in opposite terms: checked means final
    // images, so setPreferLiveView() receives false.
    connect(highQuality, &QAction::toggled, this,
            [](bool checked) { StopMotionSession::instance().setPreferLiveView(!checked); });

    QAction* focus = registerCommand({.id = "stopmotion_focus",
                                      .label = QT_TRANSLATE_NOOP("MainWindow", "Focus"),
                                      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Focus Check"),
                                      .icon = ":/Resources/focus.svg",
                                      .category = C::View,
                                      .checkable = true,
                                      .enabled = false});
    // Connected to triggered and not toggled, because the setChecked() calls below and from
    // focusCheckToggled emit toggled only. With toggled, correcting the mark would ask the camera
    // to zoom again.
    connect(focus, &QAction::triggered, this, [focus] {
        // The camera pointer may be null. With no camera the zoom is skipped and the mark ends
        // unchecked, although Qt had just checked it for the click.
        Canon* camera = StopMotion::instance().canon();
        if (camera && camera->isSessionOpen())
            camera->zoomLiveView();
        // The check follows the camera, also when it refused.
        focus->setChecked(camera && camera->isZoomed());
    });
    connect(&Canon::instance(), &Canon::focusCheckToggled, focus, &QAction::setChecked);

    QAction* pickFocus =
        registerCommand({.id = "stopmotion_pick_focus",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Pick Focus"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Pick Focus Check Area"),
                         .icon = ":/Resources/pick.svg",
                         .category = C::View,
                         .checkable = true,
                         .enabled = false});
    // Works like the focus command: the click asks the camera to change, then the mark is read
    // back from it. If the session is closed nothing is toggled, and the mark returns to what the
    // camera reports.
    connect(pickFocus, &QAction::triggered, this, [pickFocus] {
        Canon* camera = StopMotion::instance().canon();
        if (camera && camera->isSessionOpen())
            camera->toggleZoomPicking();
        pickFocus->setChecked(camera && camera->isPickingZoomPoint());
    });
    connect(&Canon::instance(), &Canon::pickFocusCheckToggled, pickFocus, &QAction::setChecked);

    QAction* flip = registerCommand(
        {.id = "stopmotion_flip_h",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Flip Canvas Horizontally"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Flip the stop-motion canvas horizontally"),
         .icon = ":/Resources/flip_horizontal.png",
         .category = C::View,
         .checkable = true,
         .checked = host.flipHoriz(),
         .enabled = false});
    connect(flip, &QAction::toggled, this,
            [](bool checked) { StopMotionHost::instance().setFlipHoriz(checked); });

    QAction* difference = registerCommand(
        {.id = "stopmotion_difference",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Difference Mode"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Compare the line-up image with live view "
                                                    "(same = black, differences = gray/white)"),
         .icon = ":/Resources/difference_mode.svg",
         .category = C::View,
         .checkable = true,
         .checked = host.differenceMode(),
         .enabled = false});
    connect(difference, &QAction::toggled, this,
            [](bool checked) { StopMotionHost::instance().setDifferenceMode(checked); });

    // Sampled once, for the starting state of the workspace commands. Later changes arrive through
    // workspaceActiveChanged, so both places must cover the same commands.
    const bool live = session.isWorkspaceActive();
    QAction* place =
        registerCommand({.id = "stopmotion_place_capture_camera",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Place Capture Camera Here"),
                         .tooltip = QT_TRANSLATE_NOOP(
                             "MainWindow", "Set the stop-motion capture camera on this frame"),
                         .shortcut = "Ctrl+I",
                         .category = C::Playback,
                         .enabled = live});
    // The playhead is read when the command fires, so the camera goes to the frame shown then and
    // not to the one current at registration.
    connect(place, &QAction::triggered, this,
            [this] { StopMotionSession::instance().placeCaptureCameraAt(director->playhead); });

    QAction* toEnd = registerCommand(
        {.id = "stopmotion_move_capture_camera_end",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Move Capture Camera to End"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow",
                                      "Park the stop-motion capture camera after the last shot"),
         .shortcut = "Ctrl+E",
         .category = C::Playback,
         .enabled = live});
    connect(toEnd, &QAction::triggered, this,
            [] { StopMotionSession::instance().moveCaptureCameraToEnd(); });

    QAction* capture = registerCommand(
        {.id = "stopmotion_capture",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Capture Frame"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow", "Capture the current live view / camera frame (Enter / NumPad Enter)"),
         .icon = ":/Resources/camera.svg",
         .category = C::Playback,
         .enabled = live});
    connect(capture, &QAction::triggered, this, [this] {
        // The controls are looked up at each trigger because they may not exist; the command then
        // does nothing.
        if (stopMotionControls)
            stopMotionControls->triggerCapture();
    });

    // The keypad keys these two tooltips name work in the stop-motion workspace without being
    // the commands' shortcuts: the tooltips are bases, so the key hints stay.
    QAction* goLive =
        registerCommand({.id = "stopmotion_go_live",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Go to Live View"),
                         .tooltipBase = QT_TRANSLATE_NOOP(
                             "MainWindow", "Park on the capture camera / live view (NumPad 3)"),
                         .category = C::Playback,
                         .enabled = live});
    // Passes the capture camera's own position back to placeCaptureCameraAt(), so the frame asked
    // for is the one the camera already holds, wherever the playhead is.
    connect(goLive, &QAction::triggered, this, [] {
        StopMotionSession& s = StopMotionSession::instance();
        s.placeCaptureCameraAt(s.cameraAtAbs());
    });

    QAction* deleteLast = registerCommand(
        {.id = "stopmotion_delete_last_capture",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Delete Last Capture"),
         .tooltipBase = QT_TRANSLATE_NOOP(
             "MainWindow", "Delete the most recent capture and park the camera after "
                           "the new last frame by Expose as (7)"),
         .category = C::Playback,
         .enabled = live});
    connect(deleteLast, &QAction::triggered, director,
            [this] { director->deleteLastStopMotionCapture(); });

    // Keep the commands in step with the session and the host, without calling back into them.
    connect(&session, &StopMotionSession::preferLiveViewChanged, highQuality,
            [highQuality](bool prefer) {
                // Equal values mean out of step here, because the command is the inverse of the
                // preference. With prefer true and the command checked, the mark is cleared; with
                // prefer true and the command unchecked, nothing happens.
                if (highQuality->isChecked() == prefer)
                    setCheckedSilently(highQuality, !prefer);
            });
    // When the change came from the command itself, the mark already matches and is left alone.
    // When it came from elsewhere, the silent setter keeps toggled from sending the value to the
    // host again.
    connect(&host, &StopMotionHost::flipHorizChanged, flip, [flip](bool on) {
        if (flip->isChecked() != on)
            setCheckedSilently(flip, on);
    });
    connect(&host, &StopMotionHost::differenceModeChanged, difference, [difference](bool on) {
        if (difference->isChecked() != on)
            setCheckedSilently(difference, on);
    });
    connect(&session, &StopMotionSession::workspaceActiveChanged, this,
            [place, toEnd, capture, goLive, deleteLast](bool active) {
                // A further command that depends on the workspace has to be added both to the
                // capture list and to this list, and start with enabled set to live.
                for (QAction* a : {place, toEnd, capture, goLive, deleteLast})
                    a->setEnabled(active);
            });
}

// Makes the path actions directly, without registerCommand(), since they share the same shape and
// have no shortcut. They start disabled and get their real state from applyStopMotionPathOverlay()
// below.
void MainWindow::registerStopMotionPathCommands()
{
    for (const PathCommand& path : kPathCommands) {
        auto* action = new QAction(translated(path.label), this);
        action->setToolTip(translated(path.tooltip));
        action->setIcon(commandIcon(path.icon));
        action->setCheckable(true);
        action->setEnabled(false);
        Commands::instance().addAction(action, path.id, ShortcutCategory::View);
        addAction(action);
        const int value = path.value;
        // Only triggered is connected, so the setChecked() calls that keep the six marks exclusive
        // do not come back here as tool choices.
        connect(action, &QAction::triggered, this,
                [this, value](bool checked) { applyStopMotionPathTool(value, checked); });
    }

    StopMotionHost& host = StopMotionHost::instance();
    // Must follow the loop, because the actions are found by id. The signal connected next reports
    // later changes only, so the overlay's present state has to be applied once by hand.
    applyStopMotionPathOverlay(host.pathsOverlayVisible);
    connect(&host, &StopMotionHost::pathsOverlayVisibleChanged, this,
            [this](bool visible) { applyStopMotionPathOverlay(visible); });
    connect(&host, &StopMotionHost::activePathToolChanged, this,
            [this](StopMotionHost::PathTool tool) { checkStopMotionPathCommands(tool); });

    // Panels that already exist get their path tools now, when the actions they show have been
    // registered. A panel that does not exist yet is skipped.
    if (stopMotionCapturePanel)
        stopMotionCapturePanel->populatePathToolBar();
    if (motionPathWindow && motionPathWindow->pathPanel())
        motionPathWindow->pathPanel()->populatePathTools();
}

// Makes the path commands behave as an exclusive set without a QActionGroup, so that none of them
// may be checked as well. Tool 3 checks "stopmotion_path" and clears the other five; a number that
// is in no row clears all six.
void MainWindow::checkStopMotionPathCommands(int tool)
{
    for (const PathCommand& path : kPathCommands)
        if (QAction* action = registeredCommand(path.id))
            action->setChecked(path.value == tool);
}

// Handles a click on a path command. Clicking Path Line while Path is active selects 4. Clicking
// Path Line again arrives with checked false and falls back to Bypass, so a tool is switched off
// by its own command.
void MainWindow::applyStopMotionPathTool(int value, bool checked)
{
    StopMotionHost& host = StopMotionHost::instance();
    int current = value;
    if (checked) {
        host.setActivePathTool(static_cast<StopMotionHost::PathTool>(value));
    } else {
        // Unchecking a command whose tool is not the active one must not disturb the tool that is.
        if (host.activePathTool() != value)
            return;
        host.setActivePathTool(StopMotionHost::Bypass);
        current = StopMotionHost::Bypass;
    }
    // Needed even when the host's tool did not change. A click on Bypass Path while bypass is
    // active makes Qt clear its mark, and this call sets it again.
    checkStopMotionPathCommands(current);
}

// Showing the overlay enables the commands and starts from Bypass, so a tool picked earlier is not
// resumed. Hiding it disables them, clears the marks and leaves the host with no tool.
void MainWindow::applyStopMotionPathOverlay(bool visible)
{
    for (const PathCommand& path : kPathCommands)
        if (QAction* action = registeredCommand(path.id))
            action->setEnabled(visible);
    if (visible) {
        StopMotionHost::instance().setActivePathTool(StopMotionHost::Bypass);
        checkStopMotionPathCommands(StopMotionHost::Bypass);
    } else {
        // Clearing the marks emits no triggered, so applyStopMotionPathTool() does not run and
        // cannot turn the active tool into Bypass just before it is set to None.
        for (const PathCommand& path : kPathCommands)
            if (QAction* action = registeredCommand(path.id))
                action->setChecked(false);
        StopMotionHost::instance().setActivePathTool(StopMotionHost::None);
    }
}
