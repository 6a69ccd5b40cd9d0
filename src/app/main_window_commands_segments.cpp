// The segment, image, motion and view toggle commands, the last of the registration.
#include "app/main_window.h"
#include "app/settings_window.h"

#include "director/core/director.h"
#include "panels/library.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/reference_window.h"

#include <QAction>
#include <QPoint>
#include <QSettings>

#include <span>

namespace {

using C = ShortcutCategory;

// The first part of the registration. The image commands are split over two tables because the
// stop-motion, video and reference commands are registered between them, and joining the tables
// would change that order.
const DirectorCommand kSegmentAndImageCommands[] = {
    {{.id = "split_segment",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Split Segment"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Split Segment Type"),
      .category = C::Editing},
     &Director::splitSegment,
     WhileCanvasPressed::Waits},
    {{.id = "make_rubber_limb",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Make Rubber Limb…"),
      .tooltip =
          QT_TRANSLATE_NOOP("MainWindow", "Split the selected segment into a rubber hose chain"),
      .category = C::Editing},
     &Director::makeRubberLimb,
     WhileCanvasPressed::Waits},
    {{.id = "replace_with_clip",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Replace with Clip"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Replace selected segment with a new clip"),
      .category = C::Editing},
     &Director::replaceWithClipCommand,
     WhileCanvasPressed::Waits},
    {{.id = "remove_images",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Remove Image"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Remove Image"),
      .category = C::Scene},
     &Director::removeImage,
     WhileCanvasPressed::Waits},
    {{.id = "import_images",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Import Images"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Import Images"),
      .category = C::Scene},
     &Director::importImages,
     WhileCanvasPressed::Waits},
    {{.id = "import_image_sequence",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Import Image Sequence…"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Import an image sequence as timeline frames"),
      .category = C::Scene},
     &Director::importImageSequence,
     WhileCanvasPressed::Waits},
};

// Registered after the reference command. Two rows have a key of their own, 1 for the previous
// image and 2 for the next; the rest set none.
const DirectorCommand kImageEditCommands[] = {
    {{.id = "clear_images",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Clear Images from Segment"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Clear Images from Segment"),
      .category = C::Scene},
     &Director::clearImages,
     WhileCanvasPressed::Waits},
    {{.id = "remove_image_background",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Image Background"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Image Background"),
      .category = C::Scene},
     &Director::removeImageBackground,
     WhileCanvasPressed::Waits},
    {{.id = "scale_image_to_canvas",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Scale Image to Background"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Scale Image to Background"),
      .category = C::Scene},
     &Director::scaleImageToCanvas,
     WhileCanvasPressed::Waits},
    {{.id = "rotate_image_ccw",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Rotate Image Counter-Clockwise"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Rotate Image Counter-Clockwise"),
      .category = C::Scene},
     &Director::rotateImageCCW,
     WhileCanvasPressed::Waits},
    {{.id = "rotate_image_cw",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Rotate Image Clockwise"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Rotate Image Clockwise"),
      .category = C::Scene},
     &Director::rotateImageCW,
     WhileCanvasPressed::Waits},
    {{.id = "add_images",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Add Images"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Add Images"),
      .category = C::Scene},
     &Director::addImages,
     WhileCanvasPressed::Waits},
    {{.id = "next_image",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Next Image"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Next Image (2)"),
      .shortcut = "2",
      .category = C::Scene},
     &Director::nextImage,
     WhileCanvasPressed::Waits},
    {{.id = "previous_image",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Previous Image"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Previous Image (1)"),
      .shortcut = "1",
      .category = C::Scene},
     &Director::previousImage,
     WhileCanvasPressed::Waits},
};

// The canvas view switches: shown on the tool-options bar and the menus, not on the window.
struct ViewToggle
{
    // The name the command is registered under, and the one registeredCommand() needs to find its
    // action again.
    const char* id;
    const char* label;
    // Goes into the spec as a tooltip base and not as a finished tooltip, unlike in most tables
    // here.
    const char* tooltip;
    const char* icon;
    // Read once, at registration, to set the first check. This table just names the key; writing a
    // changed state back is not done by the registration.
    const char* settingKey; // the stored state it starts with; null: starts off
    // Takes the new check state, which triggered delivers after Qt has flipped it, so the method
    // is told on or off and need not work it out.
    void (Director::*handler)(bool);
    // The onion sides are on no bar, only in the View menu: a key given to them answers on the
    // window, menu bar shown or not.
    bool onWindow = false;
};

// Rows that stop after the handler leave onWindow at its default of false; the two onion sides
// give true. "show_overlays" has a null key and so starts unchecked.
constexpr ViewToggle kViewToggles[] = {
    {"prev_onion", QT_TRANSLATE_NOOP("MainWindow", "Previous Onion Skin"),
     QT_TRANSLATE_NOOP("MainWindow", "Previous onion skin (hold for count)"),
     ":/Resources/prevonion.svg", "viewer/prevonion", &Director::togglePreviousOnionSkin, true},
    {"next_onion", QT_TRANSLATE_NOOP("MainWindow", "Next Onion Skin"),
     QT_TRANSLATE_NOOP("MainWindow", "Next onion skin (hold for count)"),
     ":/Resources/nextonion.svg", "viewer/nextonion", &Director::toggleNextOnionSkin, true},
    {"rule_of_thirds", QT_TRANSLATE_NOOP("MainWindow", "Rule of Thirds"),
     QT_TRANSLATE_NOOP("MainWindow", "Show the Rule of Thirds"), ":/Resources/ruleofthirds.svg",
     "viewer/ruleofthirds", &Director::toggleRuleOfThirds},
    {"show_overlays", QT_TRANSLATE_NOOP("MainWindow", "Darken Overflow"),
     QT_TRANSLATE_NOOP("MainWindow", "Darken Overflow"), ":/Resources/overlays.svg", nullptr,
     &Director::toggleOverlays},
};

// No widget shows the cap commands: on the window, a key given to them on the Shortcuts page
// works.
const DirectorCommand kCapCommands[] = {
    {{.id = "change_all_cap_types0",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Round Cap"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Round Cap"),
      .category = C::Other},
     &Director::changeAllCapTypes0,
     WhileCanvasPressed::Waits},
    {{.id = "change_all_cap_types1",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Square Cap"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Square Cap"),
      .category = C::Other},
     &Director::changeAllCapTypes1,
     WhileCanvasPressed::Waits},
    {{.id = "change_all_cap_types2",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Flat Cap"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Flat Cap"),
      .category = C::Other},
     &Director::changeAllCapTypes2,
     WhileCanvasPressed::Waits},
};

} // namespace

// Registers the tables and the single commands in a fixed order and reads the stored view settings
// for the first checks. The settings, the director and the library therefore have to be ready
// before it is called.
void MainWindow::registerSegmentCommands()
{
    registerDirectorCommands(kSegmentAndImageCommands);

    // The adjacent literals of the tooltip are joined into one string by the compiler, so the
    // space at the end of a piece is part of the text.
    QAction* rebuild = registerCommand(
        {.id = "rebuild_stopmotion_from_folder",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Rebuild Stop Motion from Images Folder…"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow",
             "Build a Stop Motion timeline from stills in a folder. Choose Images, LiveView, or "
             "the *_StopMotion folder; sibling folders are left in place."),
         .category = C::Scene});
    // The lambda drops the checked flag of the signal, so the rebuild is called with no argument.
    connect(rebuild, &QAction::triggered, director,
            [this] { director->rebuildStopMotionFromFolder(); });

    // A list of one, which gives this import the same handling of a pressed canvas as the rows of
    // the tables, something the rebuild command before it does not ask for.
    registerDirectorCommands(
        {{{.id = "import_video",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Import Video…"),
           .tooltip = QT_TRANSLATE_NOOP(
               "MainWindow",
               "Extract a video to timeline frames at the current FPS and import audio"),
           .category = C::Scene},
          &Director::importVideo,
          WhileCanvasPressed::Waits}});

    QAction* reference = registerCommand(
        {.id = "load_reference",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Load Reference…"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Open an image, image sequence, or video "
                                                    "(extracted at scene FPS) in a reference "
                                                    "window"),
         .category = C::Scene});
    // Goes to the window and not to the director, since reference windows are kept in a list of
    // the window.
    connect(reference, &QAction::triggered, this, [this] { loadReference(); });

    registerDirectorCommands(kImageEditCommands);

    QAction* lipSync = registerCommand(
        {.id = "lip_sync",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Apply Lip Sync…"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Analyze a scene sound with Rhubarb and map "
                                                    "mouth shapes onto the selected segment"),
         .shortcut = "Alt+L",
         .category = C::Scene});
    // Tests for a canvas press by hand, as this command is no DirectorCommand row with a
    // WhileCanvasPressed value. When it is held back, the popup is not opened by this trigger. The
    // action is captured by value, so the pointer is still good after this function returns.
    connect(lipSync, &QAction::triggered, director, [this, lipSync] {
        if (!heldBackByCanvasPress(*director, lipSync))
            director->openLipSyncPopup();
    });

    QAction* motion = registerCommand(
        {.id = "motion_capture",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Motion Capture"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Map the webcam onto the selected figure"),
         .category = C::Scene,
         .checkable = true,
         .autoRepeat = true});
    // Uses toggled where other switches use triggered: toggled also comes when code changes the
    // check, so the panel follows the check whichever way it was set.
    connect(motion, &QAction::toggled, this, &MainWindow::setMotionPanelVisible);

    // The motion panel is made when first reached: look it up when the command comes.
    QAction* captureAction = registerCommand(
        {.id = "capture_action",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Capture Action"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow",
                                      "Record a pose from the camera into the action library."),
         .category = C::Scene});
    // The panel is asked for inside the lambda, so starting the program does not build it; the
    // first use of the command does.
    connect(captureAction, &QAction::triggered, this,
            [this] { ensureMotionPanel()->openCaptureWindow(); });

    QAction* saveAction = registerCommand(
        {.id = "save_timeline_action",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Save Action from Frames"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow", "Save the selected frames of the mapped figure as a library action."),
         .category = C::Scene});
    connect(saveAction, &QAction::triggered, director, [this] { director->saveTimelineAction(); });

    // Its first check comes from the stored setting, and setting it does not emit triggered, so
    // toggleHighQuality() is not run by the registration. The shortcut literal is a single
    // backslash. As the action is not put on the window, its key answers through the widgets that
    // do carry it.
    QAction* highQuality = registerCommand(
        {.id = "high_quality",
         .label = QT_TRANSLATE_NOOP("MainWindow", "High Quality Preview"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow",
             "Full-quality interactive canvas (smoother edges, sharper on high-density displays, "
             "accurate transparency). Turn off for better performance on weaker machines. "
             "Export always stays full quality."),
         .shortcut = "\\",
         .category = C::View,
         .checkable = true,
         .checked = getSettingValueBool(QStringLiteral("viewer/highquality")),
         .addToWindow = false});
    connect(highQuality, &QAction::triggered, director, &Director::toggleHighQuality);

    // An explicit onion switch wins; older stores only know the two directions.
    const bool onion = hasSettingValue(QStringLiteral("viewer/onionenabled"))
                           ? getSettingValueBool(QStringLiteral("viewer/onionenabled"))
                           : getSettingValueBool(QStringLiteral("viewer/prevonion")) ||
                                 getSettingValueBool(QStringLiteral("viewer/nextonion"));
    // The condition above takes the two directions together as its last branch. If
    // "viewer/onionenabled" is stored as false, the command starts unchecked even with
    // "viewer/prevonion" true; if it is not stored and "viewer/nextonion" is true, it starts
    // checked.
    QAction* onionSkin =
        registerCommand({.id = "onion_skin",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Onion Skin"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle onion skin"),
                         .icon = ":/Resources/onion.svg",
                         .category = C::View,
                         .checkable = true,
                         .checked = onion,
                         .addToWindow = false});
    connect(onionSkin, &QAction::triggered, director, &Director::toggleOnionSkin);

    for (const ViewToggle& toggle : kViewToggles) {
        // The null test has to come first: it ends the expression for a switch with no stored
        // state, so no setting is looked up under an empty name.
        const bool checked =
            toggle.settingKey && getSettingValueBool(QString::fromLatin1(toggle.settingKey));
        // The tooltips are bases: "(hold for count)" describes the button, it is no key.
        QAction* action = registerCommand({.id = toggle.id,
                                           .label = toggle.label,
                                           .tooltipBase = toggle.tooltip,
                                           .icon = toggle.icon,
                                           .category = C::View,
                                           .checkable = true,
                                           .checked = checked,
                                           .addToWindow = toggle.onWindow});
        // The method pointer is connected directly, because its bool parameter matches the signal.
        // Checking "rule_of_thirds" thus calls toggleRuleOfThirds(true), and unchecking it calls
        // the same method with false.
        connect(action, &QAction::triggered, director, toggle.handler);
    }

    registerDirectorCommands(kCapCommands);

    QAction* importLibrary =
        registerCommand({.id = "import_to_library",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Import Library File"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Import Library File"),
                         .category = C::Library});
    // The library panel is the receiver itself, so it has to be built before the commands are
    // registered.
    connect(importLibrary, &QAction::triggered, library, &Library::importToLibrary);

    // Ctrl+, is the usual preferences key; the key bindings of this platform name none.
    QAction* settingsCommand =
        registerCommand({.id = "settings",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Settings..."),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Open application settings"),
                         .shortcut = "Ctrl+,",
                         .category = C::Other,
                         .autoRepeat = true});
    // Puts the entry in the usual place for preferences in the macOS application menu, whatever
    // its translated label says. Like the role of the About command, it has to be set before the
    // menu bar takes the action.
    settingsCommand->setMenuRole(QAction::PreferencesRole);
    connect(settingsCommand, &QAction::triggered, this, &MainWindow::showSettings);
}

// Opens one more reference window at the stored geometry and keeps it listed until it closes. Each
// call makes a new window, so several can be open side by side, and one whose loading fails is
// discarded before it is shown.
void MainWindow::loadReference()
{
    // Made without a parent and given one in the next step together with the Qt::Tool flag, which
    // keeps it a floating window of its own in spite of having a parent.
    auto* window = new ReferenceWindow();
    window->setParent(this, Qt::Tool);
    // Empty when nothing has been stored yet; the window then keeps its default size and place.
    const QByteArray geometry =
        settings->value(QStringLiteral("reference/floatgeometry")).toByteArray();
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry);
    // Each further window steps down and right, so none hides another.
    if (const qsizetype open = referenceWindows.size(); open > 0)
        window->move(window->pos() + QPoint(28 * int(open), 28 * int(open)));
    // Added after the step was worked out, so a window does not count itself. The first one opens
    // with no offset, while the third finds two in the list and moves 56 pixels right and 56 down
    // from the restored place.
    referenceWindows.append(window);
    // The window is captured by value, because the local pointer is gone by the time the close
    // request comes.
    connect(window, &ReferenceWindow::closeRequested, this, [this, window] {
        // The geometry is taken while the window is still on screen, before hide(). All reference
        // windows share this one key, so the last one closed decides where the next one opens.
        setSettingValue(QStringLiteral("reference/floatgeometry"), window->saveGeometry());
        flushSettings();
        window->clearMedia();
        // Taken off the list before the deletion, so the list is not left holding a pointer to a
        // deleted window, and the offset of the next window no longer counts it.
        referenceWindows.removeAll(window);
        window->hide();
        // Deleted later and not at once, since this code runs inside a signal of that same window,
        // which must still exist when the emission returns.
        window->deleteLater();
    });
    // False means there is nothing to show. The window is then taken off the list again, so it
    // adds no offset to the next one, and its geometry is not stored, as the close handler does
    // not run on this path.
    if (!window->loadReferenceInteractive()) {
        referenceWindows.removeAll(window);
        window->deleteLater();
        return;
    }
    // Shown after loading has succeeded, so no empty window appears; raising it puts it above the
    // other reference windows.
    window->show();
    window->raise();
}

// Runs the settings dialog and then refreshes what depends on it. The flag from the signal is not
// used.
void MainWindow::showSettings(bool)
{
    // The same lazy creation as in showShortcutPopup(), so whichever is called first makes the
    // dialog and the other finds it.
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(this);
    // exec() blocks until the dialog is closed, so what follows sees its outcome. The tooltips are
    // refreshed just when the dialog was accepted, as they can name keys that were changed in it.
    if (m_settingsWindow->exec() == QDialog::Accepted)
        refreshShortcutToolTips();
    // Outside the test above, so the panel is refreshed after a cancelled dialog too; it is
    // skipped when there is no such panel.
    if (morphsPanel)
        morphsPanel->refreshFromSelection();
}
