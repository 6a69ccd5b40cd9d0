// The frame selection, stepping, snapping, sliding and nudging commands.
#include "app/main_window.h"

#include "director/director.h"

#include <QAction>

namespace {

using C = ShortcutCategory;

// One row pairs what a command looks like with what it runs, so a stepping or selecting command is
// added with one more table entry and no new code. registerFrameCommands() walks the table from
// top to bottom, which makes the row order the registration order.
struct FrameCommand
{
    // Filled with designated initializers, which C++ accepts only in the order CommandSpec
    // declares its fields; a field left out takes its default. QT_TRANSLATE_NOOP hands back the
    // plain literal and merely marks it for translation, so the lookup at run time has to use the
    // same "MainWindow" context.
    CommandSpec spec;
    // Must match the Director method exactly: no arguments and no result. A method that takes the
    // checked flag does not fit here and belongs in the table of NudgeCommand rows.
    void (Director::*handler)();
};

// Holding a stepping key keeps stepping; the platform's Preferences key (Ctrl+, on macOS) is
// left free for the settings command.
const FrameCommand kFrameCommands[] = {
    {{.id = "select_all_frames",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Select All Frames"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Select All Frames (Shift + A)"),
      .shortcut = "Shift+A",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::selectAllFrames},
    {{.id = "select_frames_to_end",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Select Frames To End"),
      .shortcut = "Ctrl+Shift+.",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::selectFramesToEnd},
    {{.id = "select_frames_to_beginning",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Select Frames To Beginning"),
      .shortcut = "Ctrl+Shift+,",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::selectFramesToBeginning},
    {{.id = "add_selection_backward",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Select Previous"),
      .shortcut = "Shift+,",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::selectPreviousFrame},
    {{.id = "add_selection_forward",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Select Next"),
      .shortcut = "Shift+.",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::selectNextFrame},
    {{.id = "prev_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Previous Frame"),
      .shortcut = ",",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::previousFrame},
    {{.id = "next_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Next Frame"),
      .shortcut = ".",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::nextFrame},
    {{.id = "prev_keyframe",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Previous Keyframe"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Previous Keyframe on Active Layer (Alt+,)"),
      .shortcut = "Alt+,",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::previousKeyframe},
    {{.id = "next_keyframe",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Next Keyframe"),
      .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Next Keyframe on Active Layer (Alt+.)"),
      .shortcut = "Alt+.",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::nextKeyframe},
    // The macOS-only Control+, has no key of its own here: Home alone.
    {{.id = "first_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "First Frame"),
      .icon = ":/Resources/jumpstart.svg",
      .shortcut = "Home",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::firstFrame},
    {{.id = "last_frame",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Last Frame"),
      .icon = ":/Resources/jumpend.svg",
      .shortcut = "Ctrl+. or End",
      .category = C::Playback,
      .autoRepeat = true},
     &Director::lastFrame},
};

// The same pairing as FrameCommand for Director methods that take a bool. It is a separate type
// because a pointer to a member taking a bool cannot be stored in a pointer to one taking nothing.
struct NudgeCommand
{
    // The modifiers tell the four arrow families and the snap apart: Left alone, Ctrl+Left,
    // Alt+Left, Ctrl+Alt+Left and Shift+Left are five different commands. A new row has to keep
    // its key unlike the others, since Qt triggers neither of two actions that share a key in the
    // same context.
    CommandSpec spec;
    // Receives the checked flag of QAction::triggered. No row makes its command checkable, and Qt
    // sends false for such an action, so the flag carries no direction or distance: those lie in
    // which method is named.
    void (Director::*handler)(bool);
};

// A snap happens once per key press; the other moves repeat while the key is held.
const NudgeCommand kNudgeCommands[] = {
    {{.id = "snap_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Snap to Left"),
      .shortcut = "Shift+Left",
      .category = C::Editing},
     &Director::snapLeft},
    {{.id = "snap_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Snap to Right"),
      .shortcut = "Shift+Right",
      .category = C::Editing},
     &Director::snapRight},
    {{.id = "snap_up",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Snap Up"),
      .shortcut = "Shift+Up",
      .category = C::Editing},
     &Director::snapUp},
    {{.id = "snap_down",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Snap Down"),
      .shortcut = "Shift+Down",
      .category = C::Editing},
     &Director::snapDown},
    {{.id = "slide_small_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Left 1 Pixel"),
      .shortcut = "Ctrl+Left",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::slideSmallLeft},
    {{.id = "slide_small_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Right 1 Pixel"),
      .shortcut = "Ctrl+Right",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::slideSmallRight},
    {{.id = "slide_small_up",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Up 1 Pixel"),
      .shortcut = "Ctrl+Up",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::slideSmallUp},
    {{.id = "slide_small_down",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Down 1 Pixel"),
      .shortcut = "Ctrl+Down",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::slideSmallDown},
    {{.id = "nudge_small_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Left"),
      .shortcut = "Left",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeSmallLeft},
    {{.id = "nudge_small_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Right"),
      .shortcut = "Right",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeSmallRight},
    {{.id = "nudge_small_up",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Up"),
      .shortcut = "Up",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeSmallUp},
    {{.id = "nudge_small_down",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Move Down"),
      .shortcut = "Down",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeSmallDown},
    {{.id = "nudge_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Small Move Left"),
      .shortcut = "Alt+Left",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeLeft},
    {{.id = "nudge_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Small Move Right"),
      .shortcut = "Alt+Right",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeRight},
    {{.id = "nudge_up",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Small Move Up"),
      .shortcut = "Alt+Up",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeUp},
    {{.id = "nudge_down",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Small Move Down"),
      .shortcut = "Alt+Down",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeDown},
    {{.id = "nudge_big_left",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Big Move Left"),
      .shortcut = "Ctrl+Alt+Left",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeBigLeft},
    {{.id = "nudge_big_right",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Big Move Right"),
      .shortcut = "Ctrl+Alt+Right",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeBigRight},
    {{.id = "nudge_big_up",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Big Move Up"),
      .shortcut = "Ctrl+Alt+Up",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeBigUp},
    {{.id = "nudge_big_down",
      .label = QT_TRANSLATE_NOOP("MainWindow", "Big Move Down"),
      .shortcut = "Ctrl+Alt+Down",
      .category = C::Editing,
      .autoRepeat = true},
     &Director::nudgeBigDown},
};

} // namespace

// Turns both tables into actions and wires each to its Director method. The director has to exist
// before this runs, because it is the context object of the connections and Qt refuses to connect
// to a null one.
void MainWindow::registerFrameCommands()
{
    // By reference, as the rows live in a constant table and need no copy for each pass.
    for (const FrameCommand& command : kFrameCommands) {
        // The action has to be registered first, since the connection below needs the object it
        // returns.
        QAction* action = registerCommand(command.spec);
        // Copied to a local so that the lambda can hold the pointer by value. A capture by
        // reference would dangle as soon as this pass of the loop ends, long before a key is
        // pressed.
        const auto handler = command.handler;
        // With the director as context, Qt drops the connection when that object is destroyed. The
        // lambda takes no argument, so the checked flag of the signal stops here. For
        // "next_frame", pressing "." triggers the action and the lambda runs
        // director->nextFrame().
        connect(action, &QAction::triggered, director, [this, handler] { (director->*handler)(); });
    }
    // Runs after the frame table, so the snaps and moves are registered behind the selecting and
    // stepping commands.
    for (const NudgeCommand& command : kNudgeCommands) {
        QAction* action = registerCommand(command.spec);
        // Held by value for the same reason as above; its type here is the one that takes a bool.
        const auto handler = command.handler;
        // Passes the signal's flag through to the method. Pressing Shift+Left triggers
        // "snap_left", whose action is not checkable, so the call is director->snapLeft(false).
        connect(action, &QAction::triggered, director,
                [this, handler](bool checked) { (director->*handler)(checked); });
    }
}
