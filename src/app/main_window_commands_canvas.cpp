// The canvas editing and display commands.
#include "app/main_window.h"

void MainWindow::registerCanvasCommands()
{}
