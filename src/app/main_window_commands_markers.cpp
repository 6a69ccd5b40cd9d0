// The marker, help, view and layer commands.
#include "app/main_window.h"
#include "app/settings_window.h"

#include "director/core/director.h"
#include "panels/morphs_panel.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <QAction>

namespace {

using C = ShortcutCategory;

// Registered in this order; the colour keys run Ctrl+1 to Ctrl+9 in another order.
const DirectorCommand kMarkerCommands[] = {
    {{.id = "toggle_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Marker"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Frame Marker"),
      .shortcut = "Shift+M",
      .category = C::Playback},
     &Director::toggleMarker,
     WhileCanvasPressed::Waits},
    {{.id = "next_marker_color",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Next Marker Color"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Next Marker Color"),
      .shortcut = "Ctrl+M",
      .category = C::Playback},
     &Director::nextMarkerColor,
     WhileCanvasPressed::Waits},
    {{.id = "green_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Green"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Green Marker"),
      .shortcut = "Ctrl+1",
      .category = C::Playback},
     &Director::greenMarker,
     WhileCanvasPressed::Waits},
    {{.id = "blue_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Blue"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Blue Marker"),
      .shortcut = "Ctrl+3",
      .category = C::Playback},
     &Director::blueMarker,
     WhileCanvasPressed::Waits},
    {{.id = "yellow_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Yellow"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Yellow Marker"),
      .shortcut = "Ctrl+4",
      .category = C::Playback},
     &Director::yellowMarker,
     WhileCanvasPressed::Waits},
    {{.id = "cyan_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Cyan"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Cyan Marker"),
      .shortcut = "Ctrl+5",
      .category = C::Playback},
     &Director::cyanMarker,
     WhileCanvasPressed::Waits},
    {{.id = "magenta_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Magenta"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Magenta Marker"),
      .shortcut = "Ctrl+6",
      .category = C::Playback},
     &Director::magentaMarker,
     WhileCanvasPressed::Waits},
    {{.id = "gray_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Gray"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Gray Marker"),
      .shortcut = "Ctrl+7",
      .category = C::Playback},
     &Director::grayMarker,
     WhileCanvasPressed::Waits},
    {{.id = "red_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Red"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Red"),
      .shortcut = "Ctrl+2",
      .category = C::Playback},
     &Director::redMarker,
     WhileCanvasPressed::Waits},
    {{.id = "white_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "White"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "White"),
      .shortcut = "Ctrl+9",
      .category = C::Playback},
     &Director::whiteMarker,
     WhileCanvasPressed::Waits},
    {{.id = "black_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Black"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Black Marker"),
      .shortcut = "Ctrl+8",
      .category = C::Playback},
     &Director::blackMarker,
     WhileCanvasPressed::Waits},
    {{.id = "next_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Next Marker"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Next Marker (K)"),
      .shortcut = "K",
      .category = C::Playback},
     &Director::nextMarker,
     WhileCanvasPressed::Waits},
    {{.id = "previous_marker",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Previous Marker"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Previous Marker (J)"),
      .shortcut = "J",
      .category = C::Playback},
     &Director::previousMarker,
     WhileCanvasPressed::Waits},
    {{.id = "clear_all_markers",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Clear All Markers"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Clear All Markers (Alt+M)"),
      .shortcut = "Alt+M",
      .category = C::Playback},
     &Director::clearAllMarkers,
     WhileCanvasPressed::Waits},
};

} // namespace

// Registers the commands in sequence and connects each to the object that carries it out: the
// director for the drawing, the viewer for the view, the window itself for dialogs and for
// switches that also change an icon or a check. The director and the viewer must exist by now, as
// Qt makes no connection to a null receiver; the tool-options bar may still be missing.
void MainWindow::registerMarkerCommands()
{
    // The marker table goes in one call: each row brings its own spec, method and the rule for a
    // pressed canvas, so nothing is connected by hand here.
    registerDirectorCommands(kMarkerCommands);

    // Gives its text as a tooltip base instead of a finished tooltip, so no key is written into
    // the text itself.
    QAction* shortcuts =
        registerCommand({.id = "shortcuts",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "   ?   "),
                         .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Keyboard shortcuts"),
                         .shortcut = "?",
                         .category = C::Other});
    // Handled by the window, because the list of keys is a page of its settings dialog.
    connect(shortcuts, &QAction::triggered, this, &MainWindow::showShortcutPopup);

    QAction* about = registerCommand({.id = "about",
                                      .label = QT_TRANSLATE_NOOP("MainWindow", "About"),
                                      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "About Vellumkin"),
                                      .category = C::Other});
    // On macOS the role moves the entry into the application menu. Naming it spares Qt from
    // guessing by the label, a guess that a translated label could defeat. It has to be set before
    // the action goes into the menu bar.
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &MainWindow::onAbout);

    // Sets no menu role, unlike the About command, so the placement is left to Qt's default
    // handling.
    QAction* updates =
        registerCommand({.id = "check_for_updates",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Check for Updates…"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Check for Updates"),
                         .category = C::Other});
    connect(updates, &QAction::triggered, this, &MainWindow::onCheckForUpdates);

    // Not checkable: whether the sound is on is kept in soundEnabled and shown by the icon. The
    // icon given here is the one for sound on, and toggleSound() swaps it from then on.
    QAction* mute = registerCommand({.id = "mute",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Sound"),
                                     .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Sound (M)"),
                                     .icon = ":/Resources/sound_on.svg",
                                     .shortcut = "M",
                                     .category = C::Playback});
    connect(mute, &QAction::triggered, this, &MainWindow::toggleSound);

    // The zoom commands leave autoRepeat at its default, while the brush size and rotation
    // commands further down set it, so that holding their keys goes on changing the value.
    QAction* zoomOut = registerCommand({.id = "zoom_out",
                                        .label = QT_TRANSLATE_NOOP("MainWindow", "Zoom Out"),
                                        .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Zoom Out"),
                                        .shortcut = "Ctrl+-",
                                        .category = C::View});
    // Connected straight to the viewer, with no lambda in between, so the viewer pointer is read
    // now and not when the key comes. Replacing the viewer later would leave this command without
    // a receiver.
    connect(zoomOut, &QAction::triggered, viewer, &Viewer::zoomOut);

    QAction* zoomIn = registerCommand({.id = "zoom_in",
                                       .label = QT_TRANSLATE_NOOP("MainWindow", "Zoom In"),
                                       .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Zoom In (=)"),
                                       .shortcut = "Ctrl+=",
                                       .category = C::View});
    connect(zoomIn, &QAction::triggered, viewer, &Viewer::zoomIn);

    // The tool-options bar is built after the commands: look it up when the key comes.
    QAction* smaller =
        registerCommand({.id = "decrease_brush_size",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Decrease Brush Size"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Decrease Brush Size ([)"),
                         .shortcut = "[",
                         .category = C::Drawing,
                         .autoRepeat = true});
    // Each trigger is one step down, and a held key triggers again and again: five repeats make
    // five calls with -1. While there is no bar the press is dropped, not kept for later. The
    // window is the context, since the bar may not exist yet when the connection is made.
    connect(smaller, &QAction::triggered, this, [this] {
        if (topBar)
            topBar->nudgeThickness(-1);
    });

    QAction* larger =
        registerCommand({.id = "increase_brush_size",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Increase Brush Size"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Increase Brush Size (])"),
                         .shortcut = "]",
                         .category = C::Drawing,
                         .autoRepeat = true});
    // The mirror of the command above, one step up for each trigger, with the same look at the bar
    // at the time of the press.
    connect(larger, &QAction::triggered, this, [this] {
        if (topBar)
            topBar->nudgeThickness(1);
    });

    QAction* rotateLeft =
        registerCommand({.id = "rotate_view_left",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Left"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Left (Shift+[)"),
                         .shortcut = "Shift+[",
                         .category = C::View,
                         .autoRepeat = true});
    // The director plays no part in turning the view: the three rotation commands and the reset of
    // the viewer position go directly to the viewer.
    connect(rotateLeft, &QAction::triggered, viewer, &Viewer::rotateViewLeft);

    QAction* rotateRight =
        registerCommand({.id = "rotate_view_right",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Right"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Right (Shift+])"),
                         .shortcut = "Shift+]",
                         .category = C::View,
                         .autoRepeat = true});
    connect(rotateRight, &QAction::triggered, viewer, &Viewer::rotateViewRight);

    // Without autoRepeat, unlike the two turning commands: a reset reaches its end in one go, so
    // repeating it gains nothing.
    QAction* resetRotation = registerCommand(
        {.id = "reset_view_rotation",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Reset View Rotation"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Reset View Rotation (Shift+R)"),
         .shortcut = "Shift+R",
         .category = C::View});
    connect(resetRotation, &QAction::triggered, viewer, &Viewer::resetViewRotation);

    QAction* resetViewer =
        registerCommand({.id = "reset_viewer",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Reset Viewer Position"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Reset Viewer Position (R)"),
                         .icon = ":/Resources/resetviewer.png",
                         .shortcut = "R",
                         .category = C::View});
    connect(resetViewer, &QAction::triggered, viewer, &Viewer::fitViewer);

    // Checkable, so Qt flips the check first and then sends the new state with triggered. The
    // first press of X therefore calls togglePreview(true), the next one togglePreview(false).
    QAction* preview =
        registerCommand({.id = "frame_preview",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Preview Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Preview Frame (X)"),
                         .icon = ":/Resources/finalpreview.png",
                         .shortcut = "X",
                         .category = C::Playback,
                         .checkable = true});
    // Uses triggered and not toggled: setting the check from code does not emit it, so
    // togglePreview() can correct the check without being called again through this connection.
    connect(preview, &QAction::triggered, this, &MainWindow::togglePreview);

    // A list of one row, registered here and not in the marker table so that it keeps its place in
    // the order. The braces are, from the outside in, the list, the row and its spec.
    registerDirectorCommands(
        {{{.id = "frame_to_background",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Make Background From Frame"),
           .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Make Background From Frame"),
           .category = C::File},
          &Director::frameToBackground,
          WhileCanvasPressed::Waits}});

    QAction* exportFrame =
        registerCommand({.id = "export_frame",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Export Current Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Export Current Frame"),
                         .category = C::File});
    // Connected by hand, so no WhileCanvasPressed value goes with it, unlike the background
    // command before it.
    connect(exportFrame, &QAction::triggered, director, &Director::exportCurrentFrame);

    QAction* exportSequence = registerCommand(
        {.id = "export_stopmotion_sequence",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Export Stop Motion Image Sequence…"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow",
             "Export the highest-quality stop-motion captures as a numbered image sequence (held "
             "frames are duplicated). Webcam uses Images/; Canon uses FullRes/ JPG and RAW."),
         .category = C::File});
    // The lambda takes no argument, so the checked flag of triggered is not handed to the export
    // as if it were an option.
    connect(exportSequence, &QAction::triggered, director,
            [this] { director->exportStopMotionImageSequence(); });

    // One row for each layer button. The row's place in the table is the layer number given to the
    // director, so rows must not be reordered without care.
    struct LayerSwitch
    {
        // Counts from 0 while the visible texts count from 1: "layer0" is the one labelled "Switch
        // to Layer 1".
        const char* id;
        const char* label;
        const char* tooltip;
        const char* icon;
        // The function keys follow the visible number, so index 0 has F1 and index 2 has F3.
        const char* shortcut;
        // The state at registration. Just the middle row is true, so the buttons start with index
        // 1, shown as Layer 2, marked as the current layer.
        bool checked;
    };
    // Static and constexpr, so the rows and their strings outlive this call.
    static constexpr LayerSwitch kLayerSwitches[] = {
        {"layer0", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 1"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 1; hold for visibility"), ":/Resources/layer1.png",
         "F1", false},
        {"layer1", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 2"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 2; hold for visibility"), ":/Resources/layer2.png",
         "F2", true},
        {"layer2", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 3"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 3; hold for visibility"), ":/Resources/layer3.png",
         "F3", false},
    };
    // The bound is written out and has to equal the number of rows: a fourth layer needs a new row
    // and a new bound. With index 1 the pass registers "layer1" with F2, checked, and connects it
    // to switchLayer(1).
    for (int index = 0; index < 3; ++index) {
        const LayerSwitch& layer = kLayerSwitches[index];
        QAction* action = registerCommand({.id = layer.id,
                                           .label = layer.label,
                                           .tooltip = layer.tooltip,
                                           .icon = layer.icon,
                                           .shortcut = layer.shortcut,
                                           .category = C::View,
                                           .checkable = true,
                                           .checked = layer.checked});
        // The index is captured by value, so each action keeps its own number after the loop has
        // moved on. What goes to the director is the layer number and not the check, which Qt has
        // already flipped by the time this runs.
        connect(action, &QAction::triggered, director,
                [this, index] { director->switchLayer(index); });
    }

    QAction* dim =
        registerCommand({.id = "dim",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Dim Other Layers"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Dim Other Layers (F4)"),
                         .icon = ":/Resources/dim.png",
                         .shortcut = "F6",
                         .category = C::View,
                         .checkable = true});
    // The window handles this one because the dimming is a flag of the viewer, which dimLayers()
    // sets from the check of this very action.
    connect(dim, &QAction::triggered, this, &MainWindow::dimLayers);

    QAction* dimFillsAction =
        registerCommand({.id = "dim_fills",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Dim Fills"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Dim Fills"),
                         .icon = ":/Resources/dim.png",
                         .shortcut = "F7",
                         .category = C::View,
                         .checkable = true});
    // Works like the dimming of layers but has its own action and its own viewer flag, so the two
    // can be switched independently.
    connect(dimFillsAction, &QAction::triggered, this, &MainWindow::dimFills);

    QAction* copyLayer =
        registerCommand({.id = "copy_layer",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Copy Layer Contents"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy Layer Contents"),
                         .category = C::Editing});
    connect(copyLayer, &QAction::triggered, director, &Director::copyLayer);

    // The three moves name separate Director methods instead of sharing one with an index, because
    // a row holds a method pointer and has no place for an argument.
    registerDirectorCommands(
        {{{.id = "move_to_layer1",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 1"),
           .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 1"),
           .category = C::Editing},
          &Director::moveToLayer1,
          WhileCanvasPressed::Waits}});

    registerDirectorCommands(
        {{{.id = "move_to_layer2",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 2"),
           .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 2"),
           .category = C::Editing},
          &Director::moveToLayer2,
          WhileCanvasPressed::Waits}});

    registerDirectorCommands(
        {{{.id = "move_to_layer3",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 3"),
           .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 3"),
           .category = C::Editing},
          &Director::moveToLayer3,
          WhileCanvasPressed::Waits}});
}

// Opens the settings dialog on its page of shortcuts. The flag from the signal is not used.
void MainWindow::showShortcutPopup(bool)
{
    // The dialog is made on first use and kept in the same member that showSettings() uses, so
    // both ways in share one dialog. The window is its parent and deletes it with itself.
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(this);
    // Must come before showSettings(), which does not return until the dialog is closed; set
    // afterwards, the page would miss this opening.
    m_settingsWindow->setInitialCategoryRow(SettingsWindow::ShortcutsRow);
    showSettings();
}

// Flips the state kept in soundEnabled, hands it to the Director and then updates the icon. The
// argument is ignored: the action is not checkable, so it says nothing about the sound.
void MainWindow::toggleSound(bool)
{
    // Flipped first, as both the Director's copy and the choice of icon below read the new value.
    // From true, one call gives false, soundOn false and the icon for sound off.
    soundEnabled = !soundEnabled;
    // Playback and scrubbing ask the Director whether the sound is on.
    Director::instance().soundOn = soundEnabled;
    // The action is looked up by its id, so the string has to stay equal to the one given at
    // registration; if none is found the sound still changes and just the icon is left alone.
    if (QAction* mute = registeredCommand("mute"))
        setCommandIcon(mute,
                       soundEnabled ? ":/Resources/sound_on.svg" : ":/Resources/sound_off.svg");
}

// Switches the preview frame in the viewer, then brings both preview buttons in line with what is
// shown. The state comes in as an argument, so a call that does not start at the button leaves the
// button right as well.
void MainWindow::togglePreview(bool on)
{
    // With no viewer there is nothing to show, but the checks below are still set.
    if (viewer) {
        viewer->showPreviewFrame(on);
        // The two previews exclude each other in this direction: switching the frame preview on
        // closes an open camera preview. Switching it off does not bring the camera preview back.
        if (on && viewer->cameraPreviewShown)
            viewer->showCameraPreview(false);
    }
    // The check is set without a signal, so this update does not set off another one. The icon
    // changes with the state, which the check alone would not do.
    if (QAction* preview = registeredCommand("frame_preview")) {
        setCheckedSilently(preview, on);
        setCommandIcon(preview,
                       on ? ":/Resources/finalpreviewon.png" : ":/Resources/finalpreview.png");
    }
    // Read after the viewer has been changed. With on true the result is false whatever the viewer
    // shows; with on false it follows cameraPreviewShown, and without a viewer it is false.
    setCheckedSilently(registeredCommand("camera_preview"),
                       !on && viewer && viewer->cameraPreviewShown);
}

// Copies the check of the "dim" action into the viewer and has the canvas redrawn. The argument is
// ignored in favour of the action, so the result is the same whatever value a caller passes.
void MainWindow::dimLayers(bool)
{
    if (!viewer)
        return;
    // An action that is not found counts as unchecked, which leaves the other layers undimmed.
    QAction* dim = registeredCommand("dim");
    viewer->dimLayers = dim && dim->isChecked();
    // The flag alone redraws nothing. The onion skins are invalidated along with it, so the
    // repaint asked for next does not go on with what was prepared under the old setting.
    viewer->invalidateOnions();
    viewer->update();
}

// The counterpart of dimLayers() for fills, reading the check of "dim_fills" and ignoring its
// argument in the same way.
void MainWindow::dimFills(bool)
{
    if (!viewer)
        return;
    QAction* dim = registeredCommand("dim_fills");
    // A run shows the fills undimmed whatever the check says: a change asked for during it shows
    // once the run ends.
    viewer->dimFills = dim && dim->isChecked();
    // The same pair of calls as in dimLayers(), needed here because the viewer flag is again a
    // plain member whose change redraws nothing.
    viewer->invalidateOnions();
    viewer->update();
}
