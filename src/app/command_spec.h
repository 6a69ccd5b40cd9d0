#pragma once

#include "director/core/commands.h"

#include <QIcon>

class Director;
class QAction;

// What one user command is made of. The command tables list one of these per command, in
// registration order; MainWindow::registerCommand turns it into a registered QAction.
//
// Texts are source strings (wrap them in QT_TRANSLATE_NOOP("MainWindow", ...) so the
// translation tools find them); the builder translates them in the "MainWindow" context.
// Shortcuts are in the portable key-sequence text; several are joined by " or ", the first
// being the primary one.
struct CommandSpec
{
    const char* id = nullptr;
    const char* label = nullptr;
    // A plain tooltip, or a tooltip base that the shortcut store completes with the current key.
    const char* tooltip = nullptr;
    const char* tooltipBase = nullptr;
    const char* icon = nullptr;
    const char* shortcut = nullptr;
    ShortcutCategory category = ShortcutCategory::Other;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool autoRepeat = false;
    // Commands left off the window's own action list work only where a bar or menu shows them.
    bool addToWindow = true;
};

// The icon of a command from its resource path; an empty icon while the art is not in the
// resources, so a missing picture never stops a command from working.
QIcon commandIcon(const char* path);

// What a command does when it is triggered while a press is held on the canvas, from the press
// to its release. The drag of that press edits the current key with its undo record open: a
// command that changed the document, or the key, layer, clip or selection the drag is editing,
// would land inside that record and be written over by the release (or share its step). Such a
// command waits: triggered during the press it does nothing, and works again once released.
// Only commands that leave all of that alone run (a cancel of the gesture, a copy).
//
// There is no default: every entry of a command table says which it is, so a command cannot be
// added without deciding.
struct WhileCanvasPressed
{
    enum Rule { Runs, Waits };
    constexpr WhileCanvasPressed(Rule rule) : rule(rule) {}
    Rule rule;
};

// The gate of a waiting command: true while a press is held on the canvas, when the trigger is
// to be ignored; a checkable command then gets its check put back, so a refused switch does not
// show as switched. Commands registered on their own connect through it as the tables do.
bool heldBackByCanvasPress(const Director& director, QAction* action, bool checked = false);

// A command whose trigger goes straight to a Director operation taking the triggered flag;
// tables of these are registered by MainWindow::registerDirectorCommands, which holds back the
// waiting ones while a press is held on the canvas.
struct DirectorCommand
{
    CommandSpec spec;
    void (Director::*handler)(bool);
    WhileCanvasPressed whilePressed;
};

// Swaps a command's icon; the resource path stays readable on the action ("iconResource"), as
// the picture itself may not be in the resources.
void setCommandIcon(QAction* action, const char* path);
