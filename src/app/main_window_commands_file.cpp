// The file, clipboard, undo and clip commands.
#include "app/main_window.h"

void MainWindow::registerFileCommands()
{}
