// Command tooltips that name a key the command itself does not carry: a keypad key of the
// stop-motion workspace or a button gesture, whose hint is part of the text and stays, and the
// timeline keys of the frame move and retime commands, named as the commands that do that work
// have them (the factory keys here). A hint that only repeats the command's own shortcut is
// rebuilt from the current key, and one naming a key the command does not have is dropped.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

QString tooltipOf(const char* id)
{
    QAction* action = registeredCommand(id);
    return action ? action->toolTip() : QStringLiteral("<no command>");
}

TEST(CommandTooltipHints, HintsThatAreNotTheCommandsShortcutStay)
{
    MainWindow window;
    const std::pair<const char*, const char*> kept[] = {
        {"stopmotion_go_live", "Park on the capture camera / live view (NumPad 3)"},
        {"stopmotion_delete_last_capture",
         "Delete the most recent capture and park the camera after the new last frame by Expose "
         "as (7)"},
        {"prev_onion", "Previous onion skin (hold for count)"},
        {"next_onion", "Next onion skin (hold for count)"},
        {"frame_move_left", "Move frames left (Ctrl+Left)"},
        {"frame_move_right", "Move frames right (Ctrl+Right)"},
        {"frame_ripple_retime_left", "Ripple retime left (Ctrl+Alt+Left)"},
        {"frame_ripple_retime_right", "Ripple retime right (Ctrl+Alt+Right)"},
    };
    for (const auto& [id, tip] : kept)
        EXPECT_EQ(tooltipOf(id), QString::fromUtf8(tip)) << id;

    // A hint of the command's own key is rebuilt from the key it has ("Undo (Ctrl + Z)" in the
    // table); a key the command does not have is not shown.
    EXPECT_EQ(tooltipOf("undo"),
              QStringLiteral("Undo (%1)")
                  .arg(QKeySequence(QStringLiteral("Ctrl+Z")).toString(QKeySequence::NativeText)));
    EXPECT_EQ(tooltipOf("flip_seg_v"), QStringLiteral("Mirror Segment Vertically"));
}

} // namespace
