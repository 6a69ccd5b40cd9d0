#pragma once

#include <QByteArray>
#include <QString>

#include <map>

struct SceneSnapshot;

// The writing side of the project file. Everything here reads only the snapshot and its
// arguments, so it may run on the save thread.

// The scene document. With an asset map the document carries asset keys and the map receives
// the bytes; without one, data travel inline.
QByteArray serializeSceneXml(const SceneSnapshot& snapshot, std::map<QString, QByteArray>* assets);
// The project container: the compressed document, the cover, the preview reel and the assets.
QByteArray serializeSceneContainer(const SceneSnapshot& snapshot);
// What a save of the snapshot writes to snapshot.path: a container for ".vkproj" and ".vklib",
// the plain document for any other path.
QByteArray serializeSceneFile(const SceneSnapshot& snapshot);

// Writes the file whole or not at all (a temporary file renamed over the target; a symbolic
// link keeps pointing at the written file). False, with the reason in error when given, and the
// old file as it was, otherwise.
bool writeFileWhole(const QByteArray& bytes, const QString& path, QString* error = nullptr);

// A save killed while writing leaves its temporary file beside the project. Those older than a
// few minutes cannot belong to a save still running, here or in another copy of the program, and
// are removed after the next save of that project.
void removeStraySaveTemporaries(const QString& path);
