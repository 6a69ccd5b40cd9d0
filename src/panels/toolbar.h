#pragma once

#include <QList>
#include <QToolBar>

class QAction;
class QToolButton;
class QWidget;

// The narrow bar of tool buttons at the left edge of the main window. Every button shows a
// registered command action; triggering it switches the tool. The shape button holds a menu of
// the shape variants, opened by a press and hold.
class Toolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    void setCameraEnabled(bool on);
    void setClipHandlesToolEnabled(bool on);
    void applyTabOrder();

    QToolButton* moveButton = nullptr;
    QToolButton* clipHandlesButton = nullptr;
    QAction* clipHandlesBarAction = nullptr;
    QToolButton* cameraButton = nullptr;
    QAction* cameraBarAction = nullptr;
    QToolButton* panButton = nullptr;
    QToolButton* undoButton = nullptr;
    QToolButton* redoButton = nullptr;
    QToolButton* hidePanelsButton = nullptr;
    QToolButton* shapeButton = nullptr;
    // Every focusable button in bar order.
    QList<QWidget*> tabOrderWidgets;

private:
    QToolButton* addCommandButton(const char* commandId, QAction** barAction = nullptr);
    void addGap();
};
