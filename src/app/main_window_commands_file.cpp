// The file, clipboard, undo and clip commands, and the handlers they reach on the window.
#include "app/main_window.h"

#include "director/clips/character_handles_preview.h"
#include "director/core/director.h"
#include "director/edit/edit_dispatch.h"
#include "director/undo/undo.h"
#include "panels/startup_dialog.h"
#include "seams/user_messages.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"

#include <QAction>
#include <QPointer>

namespace {

using C = ShortcutCategory;

} // namespace

// Needs director and undo to exist already, as QObject::connect makes no connection to a null
// receiver. Commands come either in a DirectorCommand table, which states for each whether it
// waits out a canvas press, or as single registrations, where any such check has to sit in the
// lambda or in the method it calls.
void MainWindow::registerFileCommands()
{
    QAction* save = registerCommand({.id = "save",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Save"),
                                     .shortcut = "Ctrl+S",
                                     .category = C::File});
    // The lambda drops both the checked flag and the result of saveProject. newProject calls the
    // same method and does look at the result, because there a failed save has to keep the project
    // from being cleared.
    connect(save, &QAction::triggered, director, [this] { director->saveProject(); });

    QAction* saveAs = registerCommand({.id = "save_as",
                                       .label = QT_TRANSLATE_NOOP("MainWindow", "Save As..."),
                                       .shortcut = "Ctrl+Shift+S",
                                       .category = C::File});
    connect(saveAs, &QAction::triggered, director, [this] { director->saveAs(); });

    // Copy is the one entry marked Runs, as it takes from the project without altering it; the
    // paste commands and Cut change the project and are marked Waits. The V keys lie close
    // together: Ctrl+V pastes, Ctrl+Shift+V inserts and Alt+Shift+V pastes after the frame, while
    // Alt+V exports and Shift+V flips.
    const DirectorCommand clipboard[] = {
        {{.id = "copy",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Copy"),
          .shortcut = "Ctrl+C",
          .category = C::Editing},
         &Director::copy,
         WhileCanvasPressed::Runs},
        {{.id = "paste_after",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Paste After Frame"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Paste After Frame (Alt + Shift + V)"),
          .shortcut = "Alt+Shift+V",
          .category = C::Editing},
         &Director::pasteAfter,
         WhileCanvasPressed::Waits},
        {{.id = "paste",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Paste"),
          .shortcut = "Ctrl+V",
          .category = C::Editing},
         &Director::paste,
         WhileCanvasPressed::Waits},
        {{.id = "paste_insert",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Paste Insert"),
          .shortcut = "Ctrl+Shift+V",
          .category = C::Editing},
         &Director::pasteInsert,
         WhileCanvasPressed::Waits},
        {{.id = "cut",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Cut"),
          .shortcut = "Ctrl+X",
          .category = C::Editing},
         &Director::cut,
         WhileCanvasPressed::Waits},
    };
    // The table is a local array and is gone when this method returns, so whatever must outlive
    // the call has to be copied out of it during registration.
    registerDirectorCommands(clipboard);

    QAction* open = registerCommand({.id = "open",
                                     .label = QT_TRANSLATE_NOOP("MainWindow", "Open"),
                                     .shortcut = "Ctrl+O",
                                     .category = C::File});
    connect(open, &QAction::triggered, director, [this] { director->openCommand(); });

    QAction* newScene = registerCommand({.id = "new",
                                         .label = QT_TRANSLATE_NOOP("MainWindow", "New"),
                                         .shortcut = "Ctrl+N",
                                         .category = C::File});
    // Goes to the window, not the Director, because newProject shows dialogs and brings the
    // workspace mode into line afterwards.
    connect(newScene, &QAction::triggered, this, &MainWindow::newProject);

    // Connected to the properties panel once the panel exists.
    QAction* backFx = registerCommand({.id = "back_fx",
                                       .label = QT_TRANSLATE_NOOP("MainWindow", "Exit Fx Panel"),
                                       .icon = ":/Resources/undo.png",
                                       .category = C::View});
    // Set on the action with tr(), so the text is translated on the spot and is not part of the
    // command's description. Undo and redo below do the same.
    backFx->setToolTip(tr("Exit Fx Panel"));

    QAction* undoAction = registerCommand({.id = "undo",
                                           .label = QT_TRANSLATE_NOOP("MainWindow", "Undo"),
                                           .icon = ":/Resources/undo.svg",
                                           .shortcut = "Ctrl+Z",
                                           .category = C::Editing});
    undoAction->setToolTip(tr("Undo (Ctrl + Z)"));
    // The undo object is the context, so the connection ends when that object is destroyed.
    connect(undoAction, &QAction::triggered, undo, [this] { undo->undoIt(); });

    // The shortcut string names two alternatives, either of which triggers redo; it is not a
    // two-stroke sequence, which Qt writes with a comma. The tooltip mentions just the first.
    QAction* redoAction = registerCommand({.id = "redo",
                                           .label = QT_TRANSLATE_NOOP("MainWindow", "Redo"),
                                           .icon = ":/Resources/redo.svg",
                                           .shortcut = "Ctrl+Shift+Z or Ctrl+Y",
                                           .category = C::Editing});
    redoAction->setToolTip(tr("Redo (Ctrl + Shift + Z)"));
    connect(redoAction, &QAction::triggered, undo, [this] { undo->redo(); });

    QAction* duplicate =
        registerCommand({.id = "duplicate",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Frame (D)"),
                         .icon = ":/Resources/duplicate_frame.svg",
                         .shortcut = "D",
                         .category = C::Editing});
    connect(duplicate, &QAction::triggered, director, [this] { director->duplicate(); });

    // All six entries are marked Waits: entering, leaving or creating a clip, or bringing in
    // figures, changes what a canvas drag may still be working on. Alt+D finishes an edit, while
    // cancelling has no default key.
    const DirectorCommand clips[] = {
        {{.id = "finalize_edit_group",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Done Editing Clip"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Done Editing Clip (Alt + D)"),
          .icon = ":/Resources/green_checkmark.png",
          .shortcut = "Alt+D",
          .category = C::Editing},
         &Director::finalizeEditGroupCommand,
         WhileCanvasPressed::Waits},
        {{.id = "cancel_edit_group",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Cancel Editing"),
          .icon = ":/Resources/red_x.png",
          .category = C::Editing},
         &Director::cancelEditGroupCommand,
         WhileCanvasPressed::Waits},
        {{.id = "edit_group",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Edit Clip"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Edit Clip (Alt + G)"),
          .shortcut = "Alt+G",
          .category = C::Editing},
         &Director::editGroupCommand,
         WhileCanvasPressed::Waits},
        {{.id = "create_group",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Convert to Clip"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Convert to Clip (Ctrl + G)"),
          .shortcut = "Ctrl+G",
          .category = C::Editing},
         &Director::createGroupCommand,
         WhileCanvasPressed::Waits},
        {{.id = "new_blank_clip",
          .label = QT_TRANSLATE_NOOP("MainWindow", "New Clip"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "New Clip (Alt + N)"),
          .shortcut = "Alt+N",
          .category = C::Editing},
         &Director::createBlankClipCommand,
         WhileCanvasPressed::Waits},
        {{.id = "import_scene",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Import Scene…"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Copy the figures of another project"),
          .category = C::File},
         &Director::importScene,
         WhileCanvasPressed::Waits},
    };
    registerDirectorCommands(clips);

    QAction* addFigureClips = registerCommand(
        {.id = "character_add_figure_clips",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Add Figure Clips to Character"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow",
                                      "Add clips from the selected figure to the character stack"),
         .category = C::Editing});
    // The window is the context here because the handler changes the window's workspace mode
    // before the Director acts.
    connect(addFigureClips, &QAction::triggered, this, [this, addFigureClips] {
        // Tested before the mode switch, so that a command held back leaves the workspace as it
        // was and does not stop halfway.
        if (heldBackByCanvasPress(*director, addFigureClips))
            return;
        // Asked for from the Animation workspace, the command first moves to Character and then
        // adds the clips; already in Character, it skips the switch and goes straight to adding.
        if (workspaceMode() != Character)
            setWorkspaceMode(Character);
        director->addFigureClipsToActiveCharacter();
    });

    QAction* addToStage = registerCommand(
        {.id = "character_add_to_stage",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Add Character to Frame"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow",
             "Place this character's visible clips on the Animation frame you were on"),
         .category = C::Editing});
    // The opposite trip to the command above, from Character to Animation. The order is fixed:
    // canvas check, write the shown handles, switch, place the character. Asked for in Animation
    // with no character workspace active, it goes from the check straight to placing.
    connect(addToStage, &QAction::triggered, this, [this, addToStage] {
        if (heldBackByCanvasPress(*director, addToStage))
            return;
        // Handles the clip handles tool shows but has not written yet are what the character
        // is built with: leaving the workspace would drop them.
        if (director->characterWorkspaceActive)
            writeShownCharacterHandles(*director);
        // The switch comes before the placing because the character goes onto a frame of the
        // animation, not into the Character workspace.
        if (workspaceMode() != Animation)
            setWorkspaceMode(Animation);
        director->addActiveCharacterToStage();
    });

    QAction* split = registerCommand(
        {.id = "split_clip",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Split Clip"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Split Clip (Ctrl + Shift + G)"),
         .shortcut = "Ctrl+Shift+G",
         .category = C::Editing});
    // Makes no canvas check here, unlike the table commands, so any waiting has to come from
    // splitClipCommand itself.
    connect(split, &QAction::triggered, director,
            [this](bool checked) { director->splitClipCommand(checked); });

    QAction* makeUnique = registerCommand(
        {.id = "make_unique_clip",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Make Unique"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow",
                                      "Make this clip instance independent of other instances"),
         .category = C::Editing});
    // With checkable off, Qt passes false on each trigger, so makeUniqueClipCommand never gets
    // true from this action.
    makeUnique->setCheckable(false);
    connect(makeUnique, &QAction::triggered, director,
            [this](bool checked) { director->makeUniqueClipCommand(checked); });

    QAction* exportAnimation =
        registerCommand({.id = "export_animation",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Export Animation…"),
                         .shortcut = "Alt+V",
                         .category = C::File});
    // The lambda leaves out the signal's checked flag and passes a fixed 0 in its place.
    connect(exportAnimation, &QAction::triggered, director,
            [this] { director->exportAnimation(0); });

    // Qt treats Del and Backspace as different keys, and the key marked delete on Apple keyboards
    // sends Backspace, so both are named. Ripple Delete below uses the same two with Shift.
    QAction* deleteAction = registerCommand({.id = "delete",
                                             .label = QT_TRANSLATE_NOOP("MainWindow", "Delete"),
                                             .shortcut = "Del or Backspace",
                                             .category = C::Editing});
    connect(deleteAction, &QAction::triggered, director,
            [this](bool checked) { director->deleteDispatch(checked); });

    QAction* rippleDelete =
        registerCommand({.id = "ripple_delete",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Ripple Delete"),
                         .shortcut = "Shift+Del or Shift+Backspace",
                         .category = C::Editing});
    connect(rippleDelete, &QAction::triggered, director,
            [this](bool checked) { director->rippleDeleteDispatch(checked); });

    // In Qt, Return is the main key and Enter the one on the keypad. The icon is shared with Add
    // Frame, but the route is not: this one runs Director::enterPressed, while A goes through
    // addFrameDispatch and its canvas check.
    QAction* enter = registerCommand({.id = "enter_action",
                                      .label = QT_TRANSLATE_NOOP("MainWindow", "Enter"),
                                      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Enter"),
                                      .icon = ":/Resources/newframe.svg",
                                      .shortcut = "Return or Enter",
                                      .category = C::Playback});
    connect(enter, &QAction::triggered, director,
            [this](bool checked) { director->enterPressed(checked); });

    QAction* newFrame =
        registerCommand({.id = "new_frame",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Add Frame"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Add Frame (A)"),
                         .icon = ":/Resources/newframe.svg",
                         .shortcut = "A",
                         .category = C::Playback});
    // Routed through the window because the decision needs the timeline's mode as well as the
    // Director's state.
    connect(newFrame, &QAction::triggered, this, &MainWindow::addFrameDispatch);
}

// Replaces the open project with an empty one, with the steps that can back out placed first.
// Nothing is cleared until the size dialog is accepted, so cancelling either dialog keeps the
// project open, though playback has stopped by then and a save the user asked for has been made.
void MainWindow::newProject()
{
    // Asked for during a run, the New waits for the run to end.
    const QPointer<MainWindow> window(this);
    // The stored callback may run after the window is gone, so it holds a QPointer, which turns
    // null when the window is destroyed; a captured this would dangle. It starts newProject again
    // from the top, so the unsaved-work question is about the project as it is by then. A true
    // result means the request was put off, and this call must stop.
    if (director->deferDocumentReplaceDuringPlay([window] {
            if (window)
                window->newProject();
        }))
        return;
    // togglePlay flips the state, so without the test it would start playback in a project that is
    // standing still.
    if (director->playing)
        director->togglePlay();
    // A project with no unsaved changes goes straight to the size dialog.
    if (director->sceneModified) {
        const UserMessages::SaveAnswer answer = installedUserMessages().askSaveDiscardCancel(
            this, QStringLiteral("Vellumkin"),
            tr("You have unsaved work.\nSave before creating a new scene?\n"));
        // Cancel ends here with the project untouched. Discard passes both this test and the next
        // and goes on to the size dialog.
        if (answer == UserMessages::SaveAnswer::Cancel)
            return;
        // The order of the two operands matters: saveProject runs only for the Save answer. If it
        // returns false the command ends, as clearProject below would otherwise throw away work
        // that was not saved.
        if (answer == UserMessages::SaveAnswer::Save && !director->saveProject())
            return;
    }
    NewScenePresetDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The point of no return: the old project is replaced here, at the width and height picked in
    // the dialog.
    director->clearProject(dialog.chosenSceneSize.width(), dialog.chosenSceneSize.height());
    // Has to follow clearProject: run earlier, it would match the window's mode to the project
    // about to be cleared.
    syncWorkspaceModeForLoadedProject();
}

// Decides whether a frame may be added now and in which mode, then leaves the adding to
// runAddFrameDispatch.
void MainWindow::addFrameDispatch()
{
    // Advanced takes three things together: a timeline exists, it is in advanced mode, and the
    // Director's own flag is set. The null test must stand first, as the mode is read through that
    // pointer.
    const bool advanced = timeline && timeline->isAdvancedMode() && director->advancedTimeline;
    // A key added under a held canvas press would take the playhead off the key the gesture
    // edits, with its undo record still open there: the command waits for the release. The one
    // exception is an edit-tool drag on the frame strip, whose segment the new key settles first.
    constexpr int kEditTool = 1;
    // While a press is held, the edit tool with advanced false goes on; the edit tool with
    // advanced true returns, and so does any other tool in either mode. With no press, the mode
    // and the tool are not looked at and the frame is added.
    if (director->canvasPressInProgress() && (advanced || director->currentTool != kEditTool))
        return;
    // The value of advanced tested above is passed on, not worked out again, so the check and the
    // adding agree about the mode.
    runAddFrameDispatch(installedEditDispatchCalls(), advanced);
}
