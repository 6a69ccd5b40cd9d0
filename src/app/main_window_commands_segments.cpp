// The segment, image, motion and view toggle commands.
#include "app/main_window.h"

void MainWindow::registerSegmentCommands()
{}
