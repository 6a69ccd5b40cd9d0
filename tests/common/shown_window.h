#pragma once

class QWidget;

namespace vktest {

// Shows a window at the size the window tests are written for (where they click and what they
// read depends on it) and waits until it is on the screen; false when it never got there.
bool showWindow(QWidget& window);
// The same, then activates the window and waits until it is active, so that window-wide
// shortcuts and key presses reach it.
bool showActiveWindow(QWidget& window);

} // namespace vktest
