// The canvas editing and display commands: cancel, stacking order, dot handles, segment
// toggles, the timeline form, hiding the panels, scaling, opacity and colour.
#include "app/main_window.h"

#include "app/command_icons.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"

#include <QAction>
#include <QActionGroup>
#include <QMessageBox>

#include <algorithm>

namespace {

using C = ShortcutCategory;

} // namespace

// Commands that only call a Director method are listed in tables, and those that carry a check
// mark, a stored setting or another receiver are registered one by one. In the tables here only
// cancel runs during a canvas press; the others are refused until the press ends, so they cannot
// change the drawing under a drag.
void MainWindow::registerCanvasCommands()
{
    // Escape always cancels: the shortcut store never gives it to another command.
    registerDirectorCommands({
        {{.id = "cancel",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Cancel"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Cancel"),
          .shortcut = "Esc",
          .category = C::Editing},
         &Director::cancel,
         WhileCanvasPressed::Runs},
        {{.id = "move_backward",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Send Backward"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Send Backward (Ctrl + Shift + B)"),
          .shortcut = "Ctrl+Shift+B",
          .category = C::Editing},
         &Director::sendBackward,
         WhileCanvasPressed::Waits},
        {{.id = "bring_forward",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Bring Forward"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Bring Forward (Ctrl + Shift + F)"),
          .shortcut = "Ctrl+Shift+F",
          .category = C::Editing},
         &Director::bringForward,
         WhileCanvasPressed::Waits},
        {{.id = "move_back",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Send Back"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Move to Back (Shift + B)"),
          .icon = ":/Resources/send_back.png",
          .shortcut = "Shift+B",
          .category = C::Editing},
         &Director::sendBack,
         WhileCanvasPressed::Waits},
        {{.id = "bring_front",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Bring Front"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Bring to Front (Shift + F)"),
          .icon = ":/Resources/bring_front.png",
          .shortcut = "Shift+F",
          .category = C::Editing},
         &Director::bringFront,
         WhileCanvasPressed::Waits},
        {{.id = "center_figure",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Center"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Center Figure (Shift + C)"),
          .icon = ":/Resources/center_icon.png",
          .shortcut = "Shift+C",
          .category = C::Editing},
         &Director::centerFigure,
         WhileCanvasPressed::Waits},
    });

    // The starting mark comes from the stored setting. It is set inside registerCommand(), before
    // the connection below exists, so the director is not told about it here and has to know the
    // value by its own means.
    const QString middleDotsKey = QStringLiteral("viewer/drawmiddledots");
    QAction* middleDots =
        registerCommand({.id = "toggle_middle_dots",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Show Middle Dots"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Show Middle Dots"),
                         .shortcut = "F8",
                         .category = C::Drawing,
                         .checkable = true,
                         .checked = getSettingValueBool(middleDotsKey)});
    // The argument is the new state of the mark, since Qt flips it before emitting triggered.
    // Later setChecked() calls on this action do not reach the director, as they emit toggled and
    // not triggered.
    connect(middleDots, &QAction::triggered, director,
            [this](bool on) { director->toggleMiddleDots(on); });

    // A stored mode outside 0..2 is held to the nearest size, as the canvas draws it.
    const int dotMode =
        std::clamp(getSettingValueInt(QStringLiteral("viewer/dotdisplaymode")), 0, 2);
    // The dots are shown unless the setting says otherwise. Testing for the key first separates a
    // value never stored, which gives true, from a stored false, which gives false.
    const QString showDotsKey = QStringLiteral("viewer/showdots");
    const bool showDots = !hasSettingValue(showDotsKey) || getSettingValueBool(showDotsKey);
    QAction* dotHandles =
        registerCommand({.id = "show_dot_handles",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Show Dot Handles"),
                         .tooltip = QT_TRANSLATE_NOOP(
                             "MainWindow", "Show Dot Handles (click-and-hold for size options)"),
                         .shortcut = "`",
                         .category = C::View,
                         .checkable = true,
                         .checked = showDots});
    // The icon is made from the current dot size and not loaded from a file, so it has to be made
    // again whenever the size changes; the size commands below do that.
    dotHandles->setIcon(makeDotHandlesIcon(dotMode, true));
    connect(dotHandles, &QAction::triggered, director,
            [this](bool on) { director->toggleShowDots(on); });

    // The texts of one dot size command. The size itself is not a field: it is the row's position
    // in the table.
    struct DotSize
    {
        const char* id;
        const char* label;
    };
    // The row index is the mode passed to setDotDisplayMode() and makeDotHandlesIcon(), so the
    // rows must keep their order. The clamp above stops at 2, the last row; a further size needs
    // that limit raised too, or a stored 3 would come back as 2.
    static constexpr DotSize kDotSizes[] = {
        {"dot_handles_normal", QT_TRANSLATE_NOOP("MainWindow", "Normal Dots")},
        {"dot_handles_half", QT_TRANSLATE_NOOP("MainWindow", "Half Size Dots")},
        {"dot_handles_tiny", QT_TRANSLATE_NOOP("MainWindow", "Tiny Dots")},
    };
    // The group keeps a single size checked. Choosing one size clears the previous mark without
    // any code in the handler.
    auto* dotSizeGroup = new QActionGroup(this);
    dotSizeGroup->setExclusive(true);
    // Since dotMode was clamped to 0..2, exactly one row matches it and the group starts with one
    // mark. A stored 7 becomes 2 and checks Tiny Dots; a stored -1 becomes 0 and checks Normal
    // Dots.
    for (int mode = 0; mode < int(std::size(kDotSizes)); ++mode) {
        QAction* size = registerCommand({.id = kDotSizes[mode].id,
                                         .label = kDotSizes[mode].label,
                                         .category = C::View,
                                         .checkable = true,
                                         .checked = mode == dotMode,
                                         .autoRepeat = true,
                                         .addToWindow = false});
        size->setIcon(makeDotHandlesIcon(mode, false));
        dotSizeGroup->addAction(size);
        // The mode is captured by value because the loop variable is gone by the time the command
        // fires. Besides setting the size, the handler redraws the icon of "show_dot_handles",
        // which would otherwise go on showing the old size. Whether the dots are shown at all is
        // not touched here.
        connect(size, &QAction::triggered, this, [this, mode] {
            director->setDotDisplayMode(mode);
            if (QAction* handles = registeredCommand("show_dot_handles"))
                handles->setIcon(makeDotHandlesIcon(mode, true));
        });
    }

    // These toggles work through the director, which receives the call only when no canvas press
    // is in progress. A refused shortcut is dropped, not queued: it does not run when the press
    // ends, and the user has to press it again.
    registerDirectorCommands({
        {{.id = "toggle_fill",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Fill"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Fill"),
          .category = C::Drawing},
         &Director::toggleFillCommand,
         WhileCanvasPressed::Waits},
        {{.id = "toggle_static",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Static"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Static"),
          .category = C::Drawing},
         &Director::toggleStatic,
         WhileCanvasPressed::Waits},
        {{.id = "toggle_anchor",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Toggle Anchor"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Anchor (Alt+A)"),
          .shortcut = "Alt+A",
          .category = C::Drawing},
         &Director::toggleAnchor,
         WhileCanvasPressed::Waits},
    });

    // The stored mode only sets the mark here. No handler is connected yet, so registering the
    // command does not switch the timeline by itself.
    QAction* advanced = registerCommand(
        {.id = "advanced_timeline",
         .label = QT_TRANSLATE_NOOP("MainWindow", "Advanced Timeline"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Toggle Advanced Timeline (Alt+X)"),
         .shortcut = "Alt+X",
         .category = C::Playback,
         .checkable = true,
         .checked = getSettingValueBool(QStringLiteral("timeline/advancedmode"))});
    connect(advanced, &QAction::triggered, this, &MainWindow::toggleAdvancedTimeline);

    // The panels-hidden state is known before any panel exists; the panels apply it when built.
    uiChromeHidden = getSettingValueBool(QStringLiteral("ui/hide_panels"));
    // The mark is taken from the member just read, so the two agree from the start. Because it is
    // set before the connection below, a stored true does not run setUiChromeHidden() and does not
    // write the setting back at startup.
    QAction* hidePanels =
        registerCommand({.id = "hide_panels",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Hide Panels"),
                         .tooltipBase = QT_TRANSLATE_NOOP("MainWindow", "Hide panels and timeline"),
                         .icon = ":/Resources/hide_panels.svg",
                         .shortcut = "Ctrl+F",
                         .category = C::View,
                         .checkable = true,
                         .checked = uiChromeHidden});
    // Connected to toggled, so a setChecked() made by other code hides or shows the panels just as
    // a click does. Code that only wants to correct the mark has to use setCheckedSilently().
    connect(hidePanels, &QAction::toggled, this, &MainWindow::setUiChromeHidden);

    QAction* actualSize =
        registerCommand({.id = "actual_size",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Show Actual Size"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Show Actual Size"),
                         .category = C::Editing});
    // The viewer is the context object, so the connection ends with it. The call goes straight to
    // the viewer and does not pass through the canvas press check that the tables apply.
    connect(actualSize, &QAction::triggered, viewer,
            [this](bool checked) { viewer->actualSize(checked); });

    // The names of the opacity commands and their tooltips describe the same step from opposite
    // sides: raising opacity is lowering transparency. Scale up has two keys, written "+ or =",
    // because on a US keyboard "+" is the shifted "=" key and either press should work.
    registerDirectorCommands({
        {{.id = "reset_scale",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Reset Scale"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Reset Scale (0)"),
          .shortcut = "0",
          .category = C::Editing},
         &Director::resetScale,
         WhileCanvasPressed::Waits},
        {{.id = "scale_down",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Scale Down"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Scale Down (-)"),
          .shortcut = "-",
          .category = C::Editing},
         &Director::scaleDown,
         WhileCanvasPressed::Waits},
        {{.id = "scale_up",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Scale Up"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Scale Up (+)"),
          .shortcut = "+ or =",
          .category = C::Editing},
         &Director::scaleUp,
         WhileCanvasPressed::Waits},
        {{.id = "raise_fill_alpha",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Raise Fill Opacity"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Lower the Fill Transparency"),
          .shortcut = "Alt+]",
          .category = C::Editing},
         &Director::raiseFillAlpha,
         WhileCanvasPressed::Waits},
        {{.id = "lower_fill_alpha",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Lower Fill Opacity"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Raise the Fill Transparency"),
          .shortcut = "Alt+[",
          .category = C::Editing},
         &Director::lowerFillAlpha,
         WhileCanvasPressed::Waits},
        {{.id = "raise_alpha",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Raise Opacity"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Lower the Transparency"),
          .category = C::Editing},
         &Director::raiseAlpha,
         WhileCanvasPressed::Waits},
        {{.id = "lower_alpha",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Lower Opacity"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Raise the Transparency"),
          .category = C::Editing},
         &Director::lowerAlpha,
         WhileCanvasPressed::Waits},
        {{.id = "gradient",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Set Gradient Color"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Set Color (Shift + E)"),
          .shortcut = "Shift+E",
          .category = C::Editing,
          .enabled = false}, // greyed: no page of the panel shows a gradient group to toggle
         &Director::pickGradientColor,
         WhileCanvasPressed::Waits},
        {{.id = "color",
          .label = QT_TRANSLATE_NOOP("MainWindow", "Set Color"),
          .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Set Color (Alt + C)"),
          .shortcut = "Alt+C",
          .category = C::Editing},
         &Director::pickColor,
         WhileCanvasPressed::Waits},
    });

    // Holds no tool state of its own and has no check mark. It passes the request on to the
    // "eraser_tool" command, so the eraser is chosen in one place whichever command was used.
    QAction* drawEraser =
        registerCommand({.id = "toggle_draw_eraser",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Eraser Tool"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Select Eraser Tool"),
                         .category = C::Drawing});
    connect(drawEraser, &QAction::triggered, this, &MainWindow::toggleDrawEraserShortcut);
}

// Takes no argument and reads the new state from the command itself, which Qt has already flipped
// when triggered arrives. It therefore applies what the mark shows and does not invert anything: a
// caller that wants a change has to change the mark first.
void MainWindow::toggleAdvancedTimeline()
{
    // If the command is not registered the lookup gives null, and the simple timeline is applied.
    QAction* advanced = registeredCommand("advanced_timeline");
    applyAdvancedTimelineMode(advanced && advanced->isChecked(), true);
}

// Changes the panels-hidden state, stores it and applies it, or refuses the change in the capture
// workspace. It takes the wanted state, not a request to flip, so calling it twice with the same
// value gives the same result.
void MainWindow::setUiChromeHidden(bool hidden)
{
    // The capture page keeps its panels: the request is refused there.
    if (workspaceMode() == StopMotion) {
        // The click has already moved the mark, while uiChromeHidden still holds the state in
        // force. With the panels shown, a click checks the command and this line clears it again.
        // The setter must be silent, because a plain setChecked() would emit toggled and enter
        // this method a second time. Neither the member nor the stored setting has changed at this
        // point.
        setCheckedSilently(registeredCommand("hide_panels"), uiChromeHidden);
        return;
    }
    // The member is set before applyUiChromeVisibility(), which is given no argument and so has to
    // find the new state there. The stored copy is the one registerCanvasCommands() reads at the
    // next start.
    uiChromeHidden = hidden;
    updateSetting(QStringLiteral("ui/hide_panels"), hidden);
    applyUiChromeVisibility();
}

void MainWindow::toggleDrawEraserShortcut(bool)
{
    // activate() acts as a click would: it flips the mark if the command has one and emits
    // triggered, so the eraser command's own handler does the work. Calling setChecked() instead
    // would move the mark without emitting triggered. If the command is not registered, nothing
    // happens.
    if (QAction* eraser = registeredCommand("eraser_tool"))
        eraser->activate(QAction::Trigger);
}
