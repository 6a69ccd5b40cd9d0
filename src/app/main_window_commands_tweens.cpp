// The tween, physics, camera and frame-range commands.
#include "app/main_window.h"

void MainWindow::registerTweenCommands()
{}
