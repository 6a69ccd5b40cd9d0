#pragma once

#include <QString>

#include <functional>

class Director;
struct SceneLoad;

// Reads the project file at `path` into `load` on a worker thread while the GUI thread goes on
// painting and running its timers. After a second of reading the Director's progress dialog
// (openExportProgress) shows how far the read is; its Cancel stops the read. Until the dialog
// shows, the user's input waits for it (or for the end of the read), so nothing edits the scene
// that the read may replace.
//
// Returns whether the file was read whole; false with `cancelled` set when the user cancelled,
// else false with the message in `error`. Nothing of the open scene changes here.
bool readProjectFileOnWorker(Director& d, const QString& path, SceneLoad& load, QString* error,
                             bool* cancelled);

// Called on the reading thread before it reads, when set: tests make the read fail there.
extern std::function<void()> projectReadStarting;
