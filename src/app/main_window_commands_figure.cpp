// The figure, library and panel commands.
#include "app/main_window.h"

#include "director/clips/clips.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "panels/split_audio_chooser_popup.h"
#include "seams/user_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Bends the drawing of the clip the selected segment shows into the basic mouth shapes; a clip
// that cannot be bent says why.
void makeMouthShapes(Director& d, QWidget* parent)
{
    // Every missing piece ends in the same quiet exit: no current keyframe frame or an empty
    // selection leaves figure null, and a null figure gives position -1. With several figures
    // selected, just the first one counts.
    const Frame* frame = d.currentKeyframeFrame();
    const Figure* figure = frame && !d.selectedFigures.empty()
                               ? frame->findFigure(d.selectedFigures.front())
                               : nullptr;
    // The segment acted on is the one clipCommandSegmentId picks for the selection, which need not
    // be selectedSegment itself. The conditional calls it only for a real figure, since *figure
    // would otherwise dereference null.
    const int at =
        figure ? figure->getSegmentPosition(clipCommandSegmentId(*figure, d.selectedSegment)) : -1;
    // Has to come before the cast below: -1 turned into std::size_t becomes the largest value of
    // that type, far past the end of segments. Position 0 is valid and goes on.
    if (at < 0)
        return;
    const int clipId = figure->segments[static_cast<std::size_t>(at)].segGroupId;
    QString error;
    // The clip is named by the segment's segGroupId, not by the segment's own id. A false result
    // is the one outcome that speaks to the user, with the text left in error. The translation
    // context is spelled out because a free function has no MainWindow tr(), and the title repeats
    // the command's label, so both share one translation.
    if (!d.generateBuiltinMouth(clipId, 0, &error))
        installedUserMessages().showWarning(
            parent, QCoreApplication::translate("MainWindow", "Make Mouth Shapes"), error);
}

} // namespace

// Runs while the window is being built and needs director to exist, for the connections and for
// the rememberLastFrameRate read below. Director commands are wired in three ways: straight to a
// slot with no canvas check here, through a lambda that asks heldBackByCanvasPress first, or
// through registerDirectorCommands, where the entry carries its own WhileCanvasPressed choice. A
// new command that must not run in the middle of a canvas drag needs one of the last two.
void MainWindow::registerFigureCommands()
{
    using C = ShortcutCategory;

    // QT_TRANSLATE_NOOP marks the literal for extraction and yields it untranslated, so the lookup
    // happens later and has to use the same "MainWindow" context. The designated initialisers must
    // keep the order in which the struct declares its fields; fields left out take its defaults.
    QAction* newVrel =
        registerCommand({.id = "new_vrel",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "New Stick Figure"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "New Vrel (S)"),
                         .shortcut = "S",
                         .category = C::Editing,
                         .addToWindow = false});
    // A QAction's key fires only while some widget carries the action. With addToWindow off, S
    // depends on the bar or menu the action is placed in.
    connect(newVrel, &QAction::triggered, director, &Director::newVrel);

    // The key is written twice, in the shortcut and inside the tooltip text, so a change to the
    // default key has to be made in both places. The same goes for the other tooltips that name a
    // key.
    QAction* dupMirror =
        registerCommand({.id = "dup_and_mirror_branch",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Duplicate and Mirror Branch"),
                         .tooltip = QT_TRANSLATE_NOOP(
                             "MainWindow", "Duplicate and Mirror Branch (Ctrl + Shift + D)"),
                         .shortcut = "Ctrl+Shift+D",
                         .category = C::Editing});
    connect(dupMirror, &QAction::triggered, director, &Director::dupAndMirrorBranch);

    QAction* mirror =
        registerCommand({.id = "mirror_branch",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Mirror Branch"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Mirror Branch (Alt + H)"),
                         .shortcut = "Alt+H",
                         .category = C::Editing});
    connect(mirror, &QAction::triggered, director, &Director::mirrorBranch);

    // The D keys differ by modifier alone: here Shift+D takes a branch, Ctrl+D a segment and
    // Ctrl+Shift+D a mirrored branch, while registerFileCommands gives plain D to duplicating a
    // frame and Alt+D to ending a clip edit.
    QAction* dupBranch =
        registerCommand({.id = "duplicate_branch",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Branch"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Branch (Shift + D)"),
                         .shortcut = "Shift+D",
                         .category = C::Editing});
    connect(dupBranch, &QAction::triggered, director, &Director::duplicateBranch);

    QAction* dupSegment =
        registerCommand({.id = "duplicate_segment",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Segment"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Duplicate Segment (Ctrl + D)"),
                         .shortcut = "Ctrl+D",
                         .category = C::Editing});
    connect(dupSegment, &QAction::triggered, director, &Director::duplicateSegment);

    // A list of one entry: the command's description, the Director method it runs, and what
    // happens when it is asked for while the canvas is pressed. The table form needs no lambda and
    // no local action pointer.
    registerDirectorCommands(
        {{{.id = "create_mouth",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Create Mouth"),
           .tooltip = QT_TRANSLATE_NOOP(
               "MainWindow", "Create a clip of Preston Blair mouth shapes on this segment"),
           .category = C::Editing},
          &Director::createMouth,
          WhileCanvasPressed::Waits}});

    QAction* mouthShapes = registerCommand(
        {.id = "make_mouth_shapes",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Make Mouth Shapes"),
         .tooltip = QT_TRANSLATE_NOOP(
             "MainWindow", "Add Smile, Open, Round and Closed frames bent from this clip's mouth"),
         .category = C::Editing});
    // A table entry names a Director method, but this command runs a free function that needs a
    // parent for its warning, so the canvas check is made by hand. The action pointer is captured
    // by value because the local variable is gone by the time the signal fires.
    connect(mouthShapes, &QAction::triggered, this, [this, mouthShapes] {
        if (!heldBackByCanvasPress(*director, mouthShapes))
            makeMouthShapes(*director, this);
    });

    registerDirectorCommands(
        {{{.id = "create_eyes",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Create Eyes"),
           .tooltip = QT_TRANSLATE_NOOP(
               "MainWindow",
               "Create an eye clip on this segment, with a masked pupil and a Blink morph"),
           .category = C::Editing},
          &Director::createEyes,
          WhileCanvasPressed::Waits}});

    QAction* link = registerCommand(
        {.id = "link_tips",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Link Segments"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Link selected segments so they move together "
                                                    "(Ctrl/Cmd-drag to multi-select segments "
                                                    "first)"),
         .category = C::Editing});
    // Passing director as the context object ends the connection when the Director is destroyed,
    // so the lambda cannot run on a dead one. The window is captured as well, to reach its
    // director member.
    connect(link, &QAction::triggered, director, [this, link] {
        if (!heldBackByCanvasPress(*director, link))
            director->linkSelectedTips();
    });

    QAction* unlink = registerCommand(
        {.id = "unlink_tips",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Unlink Segments"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Unlink segments that move together (Esc "
                                                    "also unlinks while a linked segment is "
                                                    "active)"),
         .category = C::Editing});
    // Takes the same check as linking, so neither command of the pair alters the links while a
    // canvas press holds commands back.
    connect(unlink, &QAction::triggered, director, [this, unlink] {
        if (!heldBackByCanvasPress(*director, unlink))
            director->unlinkSelectedTips();
    });

    QAction* flipSegV = registerCommand(
        {.id = "flip_seg_v",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Flip Seg V"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Mirror Segment Vertically (Alt + M)"),
         .category = C::Editing});
    connect(flipSegV, &QAction::triggered, director, &Director::flipSegV);

    QAction* flipSegH =
        registerCommand({.id = "flip_seg_h",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Mirror Segment"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Mirror Segment (Ctrl + H)"),
                         .shortcut = "Ctrl+H",
                         .category = C::Editing});
    connect(flipSegH, &QAction::triggered, director, &Director::flipSegH);

    // Of the three H keys, Alt+H mirrors a branch, Ctrl+H a segment, and Shift+H runs flipH. This
    // command and flip_v stay off the window, so their keys depend on another widget that carries
    // them.
    QAction* flipH = registerCommand(
        {.id = "flip_h",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Flip H"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Flip Horizontally (Shift + H)"),
         .icon = ":/Resources/flip_horizontal.png",
         .shortcut = "Shift+H",
         .category = C::Editing,
         .addToWindow = false});
    connect(flipH, &QAction::triggered, director, &Director::flipH);

    QAction* flipV =
        registerCommand({.id = "flip_v",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Flip V"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Flip Vertically (Shift + V)"),
                         .icon = ":/Resources/flip_vertical.png",
                         .shortcut = "Shift+V",
                         .category = C::Editing,
                         .addToWindow = false});
    connect(flipV, &QAction::triggered, director, &Director::flipV);

    // A disabled QAction ignores its shortcut as well as clicks, so Ctrl+L does nothing until the
    // command is enabled.
    registerDirectorCommands(
        {{{.id = "save_library",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Add to Library"),
           .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Add Figure to Library"),
           .shortcut = "Ctrl+L",
           .category = C::Library,
           .enabled = false}, // until something is selected
          &Director::saveToLibraryCommand,
          WhileCanvasPressed::Waits}});

    // Starts as the Director has it now (off); the Director sets it again once it has read the
    // preferences, later in the window's construction.
    QAction* rememberRate = registerCommand(
        {.id = "remember_frame_rate",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Remember Last Used Frames Per Second"),
         .category = C::Playback,
         .checkable = true,
         .checked = director->rememberLastFrameRate});
    // For a checkable action, triggered carries the state after the click. Unlike toggled, it is
    // not emitted by setChecked, so setting the check mark from the preferences does not call back
    // into rememberFrameRate.
    connect(rememberRate, &QAction::triggered, director, &Director::rememberFrameRate);

    registerDirectorCommands({{{.id = "select_all",
                                .label = QT_TRANSLATE_NOOP("MainWindow", "Select All"),
                                .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Select All"),
                                .shortcut = "Ctrl+A",
                                .category = C::Editing},
                               &Director::selectAll,
                               WhileCanvasPressed::Waits}});

    // Plain N belongs to the blank frame; registerFileCommands gives Ctrl+N to a new project and
    // Alt+N to a new clip.
    QAction* blank = registerCommand({.id = "blank_frame",
                                      .label = QT_TRANSLATE_NOOP("MainWindow", "Blank Frame"),
                                      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Blank Frame (N)"),
                                      .icon = ":/Resources/blank_frame.svg",
                                      .shortcut = "N",
                                      .category = C::Playback});
    connect(blank, &QAction::triggered, director, &Director::blankFrame);

    // "/" belongs to the library toggle alone: two actions on one key make Qt fire neither where
    // both are shown. The library toggle names the key in its tooltip; the effects page keeps its
    // own "back_fx" command and its button. No bar shows it, so it is on the window, where a key
    // given to it on the Shortcuts page works.
    QAction* fx = registerCommand({.id = "library_fx",
                                   .label = QT_TRANSLATE_NOOP("MainWindow", "Fx"),
                                   .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Fx"),
                                   .icon = ":/Resources/fxpreview.png",
                                   .category = C::View});
    // Goes through the window, not straight to the panel: the properties panel may not exist yet
    // when this connection is made, and toggleFx looks the pointer up on each trigger.
    connect(fx, &QAction::triggered, this, &MainWindow::toggleFx);

    QAction* libraryToggle =
        registerCommand({.id = "library_toggle",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Library"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Library (/)"),
                         .shortcut = "/",
                         .category = C::Library,
                         .checkable = true,
                         .addToWindow = false});
    // toggleLibrary is handed no state, so the panel works out from its own which way to switch.
    // Qt has already flipped the action's check mark when this runs.
    connect(libraryToggle, &QAction::triggered, this, [this] { toggleLibrary(); });

    QAction* caddy = registerCommand(
        {.id = "keyframe_caddy_toggle",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Frame Picker"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle the Frame Picker panel"),
         .category = C::View,
         .checkable = true,
         .addToWindow = false});
    // Unlike the library toggle, this hands on the new check state: ticked shows the panel,
    // unticked hides it. The Morph and Motion Paths commands below work the same way.
    connect(caddy, &QAction::triggered, this, &MainWindow::setKeyframeCaddyVisible);

    QAction* morphs =
        registerCommand({.id = "morphs_panel_toggle",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Morph Panel"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle the Morph panel"),
                         .category = C::View,
                         .checkable = true,
                         .addToWindow = false});
    connect(morphs, &QAction::triggered, this, &MainWindow::setMorphsPanelVisible);

    QAction* paths = registerCommand(
        {.id = "motion_path_panel_toggle",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Motion Paths"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle the Motion Paths planning panel"),
         .category = C::View,
         .checkable = true,
         .addToWindow = false});
    connect(paths, &QAction::triggered, this, &MainWindow::setMotionPathWindowVisible);

    QAction* backups =
        registerCommand({.id = "open_backups",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Open Backups Folder"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Open Backups Folder"),
                         .category = C::File});
    // openBackups hands a path to the desktop and leaves the project alone, so it is wired without
    // a canvas check, while recover just below is marked Waits.
    connect(backups, &QAction::triggered, this, &MainWindow::openBackups);

    registerDirectorCommands(
        {{{.id = "recover",
           .label = QT_TRANSLATE_NOOP("MainWindow", "Open Most Recent Backup"),
           .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Open Most Recent Backup"),
           .category = C::File},
          &Director::recover,
          WhileCanvasPressed::Waits}});

    QAction* splitAudio =
        registerCommand({.id = "split_audio",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Split Audio"),
                         .tooltip = QT_TRANSLATE_NOOP(
                             "MainWindow", "Split the audio clip at the playhead into two clips"),
                         .category = C::Editing});
    connect(splitAudio, &QAction::triggered, director, [this, splitAudio] {
        if (!heldBackByCanvasPress(*director, splitAudio))
            director->splitSoundAtPlayhead();
    });
}

// Shows the chooser for the given clips and blocks until it closes. The result is the chosen
// clip's id, or -1 when the dialog was dismissed, so a caller must test for -1 before using it as
// an id.
int MainWindow::askSplitAudioClip(const std::vector<int>& ids, int frame)
{
    // Lives on the stack with the window as its parent, so it is destroyed on return;
    // selectedClipId has to be read before that.
    SplitAudioChooserPopup chooser(ids, frame, this);
    // Pressing Esc or closing the dialog counts as not accepted, and selectedClipId is then left
    // unread whatever it holds.
    if (chooser.exec() != QDialog::Accepted)
        return -1;
    return chooser.selectedClipId;
}

// The flag from triggered goes unused: the Fx command is not registered as checkable, and the
// panel flips its own state.
void MainWindow::toggleFx(bool)
{
    // Until the properties panel has been made, a trigger does nothing.
    if (properties)
        properties->toggleFx();
}

void MainWindow::toggleLibrary()
{
    if (properties)
        properties->toggleLibraryTab();
}

// Tries up to two forms of the same path and stops at the first one the desktop accepts.
void MainWindow::openBackups(bool)
{
    // The project files write their backups here; the folder is not created just to show it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Vellumkin/Backups");
    // fromLocalFile escapes what a URL would read as syntax: a documents folder named Docs#1
    // becomes Docs%231 and still names the same place.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    // A desktop that refuses the file URL is asked once more with the folder as plain text, but
    // only where that text reads back as the same path: with a colon or a hash in the documents
    // path it would name a scheme or cut a fragment off, and open something else.
    const QUrl plain(folder);
    // For /home/u/Docs#1/Vellumkin/Backups the text parses to the path /home/u/Docs plus a
    // fragment, so it is not opened; C:/Users/u parses with the scheme c and is dropped too. The
    // path comparison catches what the other tests let through, such as a%20b, which path() gives
    // back decoded as "a b". /home/u/Documents/Vellumkin/Backups passes them all.
    if (plain.isValid() && plain.scheme().isEmpty() && !plain.hasQuery() && !plain.hasFragment() &&
        plain.path() == folder)
        QDesktopServices::openUrl(plain);
}
