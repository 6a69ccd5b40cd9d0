/*
 * Builds the vertical strip of tool buttons from registered command actions. The constructor adds
 * the widgets in the order they stand, and addCommandButton records each button it makes so that
 * applyTabOrder can chain them. An id without a registered action gives no button and a null
 * pointer. For the handles and camera tools the bar's own action is kept too, because
 * setButtonShown needs it to show or hide them later.
 */
#include "panels/toolbar.h"

#include "director/core/commands.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace {

// A QToolBar shows a widget according to the action that addWidget returned, so hiding the button
// alone is not enough. The command's own action is switched as well, which also stops its shortcut
// while the tool is off. Both pointers may be null.
void setButtonShown(QAction* barAction, QToolButton* button, bool on)
{
    if (barAction)
        barAction->setVisible(on);
    if (!button)
        return;
    button->setVisible(on);
    button->setEnabled(on);
    if (QAction* action = button->defaultAction()) {
        action->setVisible(on);
        action->setEnabled(on);
    }
}

// The vertical policy decides the use: Fixed for a gap whose height the caller sets, Expanding for
// a filler that takes the free height.
QWidget* makeSpacer(QWidget* parent, QSizePolicy::Policy vertical)
{
    auto* spacer = new QWidget(parent);
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    spacer->setSizePolicy(QSizePolicy::Preferred, vertical);
    return spacer;
}

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar"));
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Tools toolbar"));
    setAccessibleDescription(tr("Tool buttons for selecting the current editing mode."));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setOrientation(Qt::Vertical);
    setAllowedAreas(Qt::LeftToolBarArea);
    setFloatable(false);
    setMovable(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QToolBar#ToolBar{border:none;margin:0;padding:0;spacing:3px;"
                                 "background:transparent;}"));
    setFixedWidth(30);

    auto* top = new QWidget(this);
    top->setFixedSize(1, 8);
    top->setAttribute(Qt::WA_TransparentForMouseEvents);
    addWidget(top);

    moveButton = addCommandButton("move_tool");
    addCommandButton("ik_tool");
    clipHandlesButton = addCommandButton("handles_tool", &clipHandlesBarAction);
    addCommandButton("bind_tool");
    addCommandButton("tween_tool");
    addCommandButton("edit_tool");
    addGap();
    addCommandButton("draw_tool");
    addCommandButton("pen_tool");
    addCommandButton("blob_tool");
    shapeButton = addCommandButton("shape_tool");
    if (shapeButton) {
        shapeButton->setObjectName(QStringLiteral("ShapeToolButton"));
        shapeButton->setPopupMode(QToolButton::DelayedPopup);
        auto* variants = new QMenu(shapeButton);
        // The menu holds the registered actions themselves, so a variant behaves the same here as
        // elsewhere; an unknown id just leaves out its entry.
        for (const char* id :
             {"shape_ellipse", "shape_rect", "shape_diamond", "shape_star", "shape_heart"})
            if (QAction* action = Commands::instance().getActionById(QLatin1String(id)))
                variants->addAction(action);
        shapeButton->setMenu(variants);
    }
    addCommandButton("bucket_tool");
    addCommandButton("eraser_tool");
    addCommandButton("sculpt_tool");
    addCommandButton("width_tool");
    addGap();
    addCommandButton("line_tool");
    addCommandButton("circle_tool");
    addCommandButton("pencil_tool");
    addCommandButton("fill_tool");
    addGap();
    addCommandButton("text_tool");
    cameraButton = addCommandButton("camera_tool", &cameraBarAction);
    panButton = addCommandButton("pan_tool");
    addSeparator();
    // Takes all spare height and so pushes undo, redo and the panel button to the lower end.
    QWidget* push = makeSpacer(this, QSizePolicy::Expanding);
    push->setMinimumHeight(0);
    addWidget(push);
    undoButton = addCommandButton("undo");
    redoButton = addCommandButton("redo");
    addGap();
    hidePanelsButton = addCommandButton("hide_panels");
    QWidget* bottom = makeSpacer(this, QSizePolicy::Fixed);
    bottom->setFixedHeight(20);
    addWidget(bottom);

    // Runs after the last addWidget, since it aligns just the items that are in the layout by now.
    if (QLayout* bar = layout()) {
        bar->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < bar->count(); ++i)
            if (QLayoutItem* item = bar->itemAt(i); item && item->widget())
                item->setAlignment(Qt::AlignHCenter);
    }
    applyTabOrder();
    setClipHandlesToolEnabled(false);
    setCameraEnabled(true);
}

QToolButton* Toolbar::addCommandButton(const char* commandId, QAction** barAction)
{
    QAction* action = Commands::instance().getActionById(QLatin1String(commandId));
    if (!action)
        return nullptr;
    auto* button = new QToolButton(this);
    button->setFixedSize(24, 24);
    // Without its icon art a button shows the command's text.
    button->setDefaultAction(action);
    // A click leaves the keyboard focus where it was, while Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    QAction* added = addWidget(button);
    // This is the bar's wrapper action for the widget, not the command's action.
    if (barAction)
        *barAction = added;
    tabOrderWidgets.append(button);
    return button;
}

void Toolbar::addGap()
{
    QWidget* gap = makeSpacer(this, QSizePolicy::Fixed);
    gap->setFixedHeight(14);
    addWidget(gap);
}

void Toolbar::setCameraEnabled(bool on)
{
    setButtonShown(cameraBarAction, cameraButton, on);
}

void Toolbar::setClipHandlesToolEnabled(bool on)
{
    setButtonShown(clipHandlesBarAction, clipHandlesButton, on);
}

void Toolbar::applyTabOrder()
{
    // Buttons A, B, C are linked as A to B and B to C; a list of none or one links nothing.
    for (int i = 0; i + 1 < tabOrderWidgets.size(); ++i)
        QWidget::setTabOrder(tabOrderWidgets[i], tabOrderWidgets[i + 1]);
}
