// The marker, help, view and layer commands.
#include "app/main_window.h"

void MainWindow::registerMarkerCommands()
{}
