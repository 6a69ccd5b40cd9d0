#pragma once

#include <QMainWindow>

// The program's one window. It starts empty; the panels, canvas and timeline are added to it
// as they are built.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
