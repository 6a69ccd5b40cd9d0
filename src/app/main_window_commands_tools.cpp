// The tool commands.
#include "app/main_window.h"

void MainWindow::registerToolCommands()
{}
