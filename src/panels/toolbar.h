#pragma once

#include "director/commands.h"

#include <QAction>
#include <QToolBar>

// The tool buttons on the left of the window. Until the tool bar with its groups and variant
// menus is built, it shows one plain button per registered tool command, in registration order,
// so every tool can be picked and its key works while the bar is visible.
class Toolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setObjectName(QStringLiteral("Toolbar"));
        setMovable(false);
        setOrientation(Qt::Vertical);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (QAction* action : Commands::instance().allActions())
            if (action->isCheckable() && action->objectName().endsWith(QLatin1String("_tool")))
                addAction(action);
    }
};
