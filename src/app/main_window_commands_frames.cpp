// The frame selection, stepping, snapping, sliding and nudging commands.
#include "app/main_window.h"

void MainWindow::registerFrameCommands()
{}
