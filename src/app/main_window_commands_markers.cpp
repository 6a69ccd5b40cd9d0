// The marker, help, view and layer commands.
#include "app/main_window.h"

#include "director/director.h"
#include "panels/morphs_panel.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <QAction>

namespace {

// Swaps a command's icon; the resource path stays readable on the action ("iconResource"), as
// the picture itself may not be in the resources.
void setCommandIcon(QAction* action, const char* path)
{
    action->setIcon(commandIcon(path));
    action->setProperty("iconResource", QString::fromLatin1(path));
}

struct MarkerCommand
{
    const char* id;
    const char* label;
    const char* shortcut;
    const char* tooltip;
    void (Director::*handler)(bool);
};

// Registered in this order; the colour keys run Ctrl+1 to Ctrl+9 in another order.
constexpr MarkerCommand kMarkerCommands[] = {
    {"toggle_marker", QT_TRANSLATE_NOOP("MainWindow", "Toggle Marker"), "Shift+M",
     QT_TRANSLATE_NOOP("MainWindow", "Toggle Frame Marker"), &Director::toggleMarker},
    {"next_marker_color", QT_TRANSLATE_NOOP("MainWindow", "Next Marker Color"), "Ctrl+M",
     QT_TRANSLATE_NOOP("MainWindow", "Next Marker Color"), &Director::nextMarkerColor},
    {"green_marker", QT_TRANSLATE_NOOP("MainWindow", "Green"), "Ctrl+1",
     QT_TRANSLATE_NOOP("MainWindow", "Green Marker"), &Director::greenMarker},
    {"blue_marker", QT_TRANSLATE_NOOP("MainWindow", "Blue"), "Ctrl+3",
     QT_TRANSLATE_NOOP("MainWindow", "Blue Marker"), &Director::blueMarker},
    {"yellow_marker", QT_TRANSLATE_NOOP("MainWindow", "Yellow"), "Ctrl+4",
     QT_TRANSLATE_NOOP("MainWindow", "Yellow Marker"), &Director::yellowMarker},
    {"cyan_marker", QT_TRANSLATE_NOOP("MainWindow", "Cyan"), "Ctrl+5",
     QT_TRANSLATE_NOOP("MainWindow", "Cyan Marker"), &Director::cyanMarker},
    {"magenta_marker", QT_TRANSLATE_NOOP("MainWindow", "Magenta"), "Ctrl+6",
     QT_TRANSLATE_NOOP("MainWindow", "Magenta Marker"), &Director::magentaMarker},
    {"gray_marker", QT_TRANSLATE_NOOP("MainWindow", "Gray"), "Ctrl+7",
     QT_TRANSLATE_NOOP("MainWindow", "Gray Marker"), &Director::grayMarker},
    {"red_marker", QT_TRANSLATE_NOOP("MainWindow", "Red"), "Ctrl+2",
     QT_TRANSLATE_NOOP("MainWindow", "Red"), &Director::redMarker},
    {"white_marker", QT_TRANSLATE_NOOP("MainWindow", "White"), "Ctrl+9",
     QT_TRANSLATE_NOOP("MainWindow", "White"), &Director::whiteMarker},
    {"black_marker", QT_TRANSLATE_NOOP("MainWindow", "Black"), "Ctrl+8",
     QT_TRANSLATE_NOOP("MainWindow", "Black Marker"), &Director::blackMarker},
    {"next_marker", QT_TRANSLATE_NOOP("MainWindow", "Next Marker"), "K",
     QT_TRANSLATE_NOOP("MainWindow", "Next Marker (K)"), &Director::nextMarker},
    {"previous_marker", QT_TRANSLATE_NOOP("MainWindow", "Previous Marker"), "J",
     QT_TRANSLATE_NOOP("MainWindow", "Previous Marker (J)"), &Director::previousMarker},
    {"clear_all_markers", QT_TRANSLATE_NOOP("MainWindow", "Clear All Markers"), "Alt+M",
     QT_TRANSLATE_NOOP("MainWindow", "Clear All Markers (Alt+M)"), &Director::clearAllMarkers},
};

} // namespace

void MainWindow::registerMarkerCommands()
{
    using C = ShortcutCategory;

    for (const MarkerCommand& marker : kMarkerCommands) {
        QAction* action = registerCommand({.id = marker.id,
                                           .label = marker.label,
                                           .tooltip = marker.tooltip,
                                           .shortcut = marker.shortcut,
                                           .category = C::Playback});
        connect(action, &QAction::triggered, director, marker.handler);
    }

    QAction* shortcuts =
        registerCommand({.id = "shortcuts",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "   ?   "),
                         .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Keyboard shortcuts"),
                         .shortcut = "?",
                         .category = C::Other});
    connect(shortcuts, &QAction::triggered, this, &MainWindow::showShortcutPopup);

    QAction* about = registerCommand({.id = "about",
                                      .label = QT_TRANSLATE_NOOP("MainWindow", "About"),
                                      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "About Vellumkin"),
                                      .category = C::Other});
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &MainWindow::onAbout);

    QAction* updates =
        registerCommand({.id = "check_for_updates",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Check for Updates…"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Check for Updates"),
                         .category = C::Other});
    connect(updates, &QAction::triggered, this, &MainWindow::onCheckForUpdates);

    QAction* mute = registerCommand({.id = "mute",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Sound"),
                                     .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Sound (M)"),
                                     .icon = ":/Resources/sound_on.svg",
                                     .shortcut = "M",
                                     .category = C::Playback});
    connect(mute, &QAction::triggered, this, &MainWindow::toggleSound);

    QAction* zoomOut = registerCommand({.id = "zoom_out",
                                        .label = QT_TRANSLATE_NOOP("MainWindow", "Zoom Out"),
                                        .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Zoom Out"),
                                        .shortcut = "Ctrl+-",
                                        .category = C::View});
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
    connect(rotateLeft, &QAction::triggered, viewer, &Viewer::rotateViewLeft);

    QAction* rotateRight =
        registerCommand({.id = "rotate_view_right",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Right"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Rotate View Right (Shift+])"),
                         .shortcut = "Shift+]",
                         .category = C::View,
                         .autoRepeat = true});
    connect(rotateRight, &QAction::triggered, viewer, &Viewer::rotateViewRight);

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

    QAction* preview =
        registerCommand({.id = "frame_preview",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Preview Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Preview Frame (X)"),
                         .icon = ":/Resources/finalpreview.png",
                         .shortcut = "X",
                         .category = C::Playback,
                         .checkable = true});
    connect(preview, &QAction::triggered, this, &MainWindow::togglePreview);

    QAction* toBackground =
        registerCommand({.id = "frame_to_background",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Make Background From Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Make Background From Frame"),
                         .category = C::File});
    connect(toBackground, &QAction::triggered, director, &Director::frameToBackground);

    QAction* exportFrame =
        registerCommand({.id = "export_frame",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Export Current Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Export Current Frame"),
                         .category = C::File});
    connect(exportFrame, &QAction::triggered, director, &Director::exportCurrentFrame);

    QAction* exportSequence = registerCommand(
        {.id = "export_stopmotion_sequence",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Export Stop Motion Image Sequence…"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow",
             "Export the highest-quality stop-motion captures as a numbered image sequence (held "
             "frames are duplicated). Webcam uses Images/; Canon uses FullRes/ JPG and RAW."),
         .category = C::File});
    connect(exportSequence, &QAction::triggered, director,
            [this] { director->exportStopMotionImageSequence(); });

    struct LayerSwitch
    {
        const char* id;
        const char* label;
        const char* tooltip;
        const char* icon;
        const char* shortcut;
        bool checked;
    };
    static constexpr LayerSwitch kLayerSwitches[] = {
        {"layer0", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 1"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 1 (F1); hold for visibility"),
         ":/Resources/layer1.png", "F1", false},
        {"layer1", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 2"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 2 (F2); hold for visibility"),
         ":/Resources/layer2.png", "F2", true},
        {"layer2", QT_TRANSLATE_NOOP("MainWindow", "Switch to Layer 3"),
         QT_TRANSLATE_NOOP("MainWindow", "Layer 3 (F3); hold for visibility"),
         ":/Resources/layer3.png", "F3", false},
    };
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
    connect(dim, &QAction::triggered, this, &MainWindow::dimLayers);

    QAction* dimFillsAction =
        registerCommand({.id = "dim_fills",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Dim Fills"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Dim Fills"),
                         .icon = ":/Resources/dim.png",
                         .shortcut = "F7",
                         .category = C::View,
                         .checkable = true});
    connect(dimFillsAction, &QAction::triggered, this, &MainWindow::dimFills);

    QAction* copyLayer =
        registerCommand({.id = "copy_layer",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Copy Layer Contents"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy Layer Contents"),
                         .category = C::Editing});
    connect(copyLayer, &QAction::triggered, director, &Director::copyLayer);

    QAction* toLayer1 =
        registerCommand({.id = "move_to_layer1",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 1"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 1"),
                         .category = C::Editing});
    connect(toLayer1, &QAction::triggered, director, &Director::moveToLayer1);

    QAction* toLayer2 =
        registerCommand({.id = "move_to_layer2",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 2"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 2"),
                         .category = C::Editing});
    connect(toLayer2, &QAction::triggered, director, &Director::moveToLayer2);

    QAction* toLayer3 =
        registerCommand({.id = "move_to_layer3",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 3"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move Selection to Layer 3"),
                         .category = C::Editing});
    connect(toLayer3, &QAction::triggered, director, &Director::moveToLayer3);
}

void MainWindow::showShortcutPopup(bool)
{
    // The settings window, opened here at its shortcuts page, arrives with the settings
    // subsystem; whatever it changed, the morphs panel is refreshed afterwards.
    if (morphsPanel)
        morphsPanel->refreshFromSelection();
}

void MainWindow::toggleSound(bool)
{
    soundEnabled = !soundEnabled;
    if (QAction* mute = registeredCommand("mute"))
        setCommandIcon(mute,
                       soundEnabled ? ":/Resources/sound_on.svg" : ":/Resources/sound_off.svg");
}

void MainWindow::togglePreview(bool on)
{
    if (viewer) {
        viewer->showPreviewFrame(on);
        if (on && viewer->cameraPreviewShown)
            viewer->showCameraPreview(false);
    }
    if (QAction* preview = registeredCommand("frame_preview")) {
        const bool wasBlocked = preview->blockSignals(true);
        preview->setChecked(on);
        setCommandIcon(preview,
                       on ? ":/Resources/finalpreviewon.png" : ":/Resources/finalpreview.png");
        preview->blockSignals(wasBlocked);
    }
    if (QAction* camera = registeredCommand("camera_preview")) {
        const bool wasBlocked = camera->blockSignals(true);
        camera->setChecked(!on && viewer && viewer->cameraPreviewShown);
        camera->blockSignals(wasBlocked);
    }
}

void MainWindow::dimLayers(bool)
{
    if (!viewer)
        return;
    QAction* dim = registeredCommand("dim");
    viewer->dimOtherLayers = dim && dim->isChecked();
    viewer->invalidateOnions();
    viewer->update();
}

void MainWindow::dimFills(bool)
{
    if (!viewer)
        return;
    QAction* dim = registeredCommand("dim_fills");
    viewer->dimFills = dim && dim->isChecked();
    viewer->invalidateOnions();
    viewer->update();
}
