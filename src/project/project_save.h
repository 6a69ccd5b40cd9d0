#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

struct SceneSnapshot;

// The writing side of the project file. Everything here reads only the snapshot and its
// arguments, so it may run on the save thread.

// The scene document. With an asset map the document carries asset keys and the map receives
// the bytes; without one, data travel inline. Empty, with the reason in error when given, when a
// section could not be written whole. The keys' figures are written on `writerThreads` threads
// (0: as many as the machine has; 1: all on the calling thread, in one pass): the same bytes.
QByteArray serializeSceneXml(const SceneSnapshot& snapshot, std::map<QString, QByteArray>* assets,
                             QString* error = nullptr, int writerThreads = 0);
// The project container: the compressed document (compressSceneDocument), the cover, the preview
// reel and the assets.
// Empty, with the reason in error, when the document could not be written or would be larger
// than the reader opens (maxInflatedProjectBytes).
QByteArray serializeSceneContainer(const SceneSnapshot& snapshot, QString* error = nullptr);
// Writes the snapshot to snapshot.path as a project container, whatever the path is called, whole
// or not at all, then removes what killed saves of that file left (removeStraySaveTemporaries).
// False, with the reason in error when given, and the old file as it was, otherwise.
bool saveSceneSnapshot(const SceneSnapshot& snapshot, QString* error = nullptr);

// Writes the file whole or not at all: into a file without a name in the target's folder where
// the system allows (else a named temporary file), given a name only when whole on the disk and
// renamed over the target; a symbolic link keeps pointing at the written file. False, with the
// reason in error when given, and the old file as it was, otherwise.
bool writeFileWhole(const QByteArray& bytes, const QString& path, QString* error = nullptr);
// Whether writeFileWhole may use files without a name (on by default); off, it writes named
// temporary files as on systems that have none. For tests of that path.
void allowUnnamedSaveFiles(bool allowed);

// A save killed while writing leaves its temporary file beside the project ("<file name>.vksave-"
// and six letters and digits). Removes those of `path` that hold the start of a project container
// (or a part of its header: a save killed before its first bytes) and that no save still writing
// holds locked (here or in another copy of the program; where the
// file system keeps no locks, those untouched for ten minutes). Nothing else is touched: not a
// file of that name with other content, a link, nor the files of another project.
void removeStraySaveTemporaries(const QString& path);

// A snapshot shared with the save thread. Its layers hold QObjects and its pictures belong to the
// GUI thread, so whichever thread lets go of it last, it is destroyed on the GUI thread.
std::shared_ptr<SceneSnapshot> shareSnapshotWithSaveThread(SceneSnapshot&& snapshot);
