#pragma once

// The frame, frame-move and marker commands that the timelines add to their context menus: the
// shared command actions themselves, so each entry carries its command's text, shortcut and
// handler.

#include <vector>

class Director;
class QAction;
class QMenu;

// A copy of the selected keyframes (absolute frames of the current layer).
std::vector<int> selectedFrameKeys(const Director& director);
// Moves the playhead (and the selection, when a key was hit) to the frame a menu is opened on;
// false during playback, when no menu may open. A layer of -1 means the current one.
bool prepareFrameContextMenu(Director& director, int frame, int layer);
void appendFrameCommandMenuItems(QMenu* menu, Director& director);
void appendTimelineMoveMenuItems(QMenu* menu, Director& director);
void appendMarkerMenuItems(QMenu* menu, Director& director);
// Adds the capture-camera commands to a menu in the stop-motion workspace.
void appendCaptureCameraMenuItems(QMenu& menu);
// The registered command's action; null when no command has that id.
QAction* commandAction(const char* id);
