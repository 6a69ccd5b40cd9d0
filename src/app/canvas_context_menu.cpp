/*
 * Builds a menu from the entries in their order, blocks until it closes, and leaves the chosen
 * action's own signal to do the work.
 */
#include "app/canvas_context_menu.h"

#include "director/core/commands.h"
#include "director/core/director.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

void runCanvasContextMenu(QWidget* parent, const std::vector<CanvasMenuEntry>& entries,
                          const QPoint& globalPoint)
{
    QMenu menu(parent);
    for (const CanvasMenuEntry& entry : entries) {
        switch (entry.kind) {
        case CanvasMenuEntry::Separator:
            menu.addSeparator();
            break;
        case CanvasMenuEntry::MorphFromFrames: {
            QAction* morph =
                menu.addAction(QCoreApplication::translate("Director", "Morph from Frames"));
            // This action belongs to the menu and dies with it, unlike the registry's actions
            // below, which the menu only shows.
            QObject::connect(morph, &QAction::triggered, &menu,
                             [] { Director::instance().morphFromNestedFrames(); });
            break;
        }
        case CanvasMenuEntry::Command:
            // An id the registry has no action for adds no row.
            if (QAction* action = Commands::instance().getActionById(entry.commandId))
                menu.addAction(action);
            break;
        }
    }
    menu.exec(globalPoint);
}
