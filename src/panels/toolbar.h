#pragma once

#include <QToolBar>

// The tool buttons on the left of the window. Until the tools are built it holds no buttons;
// the tool commands are reached by their shortcuts.
class Toolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setObjectName(QStringLiteral("Toolbar"));
        setMovable(false);
        setOrientation(Qt::Vertical);
    }
};
