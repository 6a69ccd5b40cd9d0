// The figure, library and panel commands.
#include "app/main_window.h"

void MainWindow::registerFigureCommands()
{}
