#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The outcome of moving the captures of one capture root into another.
struct CaptureMoveResult
{
    int moved = 0;
    // Files that did not arrive (relative to the source root), left where they were.
    QStringList failed;
    // Of the files that arrived, those that had no file of their name at the target before: what
    // taking the transfer back removes.
    QStringList created;
    // Of the files that arrived, those that replaced a file of their name at the target: the
    // file replaced waits beside it (`replacedFileFor`) until the transfer is kept or taken back.
    QStringList replaced;
    // Links found in the source; never followed nor moved.
    QStringList skippedLinks;
    // Why the transfer stopped before its end (memory ran out, no thread for it), when it did:
    // the files it had not reached are among the failed, left where they were.
    QString error;
    bool complete() const { return failed.isEmpty() && error.isEmpty(); }
};

// Called before each file of a move or copy, when set: tests make the transfer fail there.
extern std::function<void()> captureTransferFileStarting;

// Moves every file under `from` (captures, their copies, test shots, any sub-folder) to the same
// relative place under `to`. Each file is renamed when both lie on one file system, else copied
// whole (written beside the target, then renamed onto it) and the original removed once the copy
// arrived. Nothing under `from` is removed that did not arrive; empty folders stay. A file of the
// target that a move replaces is set aside, not lost: `restoreReplacedFiles` (after
// `moveCapturesBack`) puts it back, `dropReplacedFiles` lets it go. With `replaceExisting` false a
// file whose name the target already has stays where it was, among the failed. `progress` (may be
// empty) is called after each file with the number done and the total; it runs on the calling
// thread.
CaptureMoveResult moveCaptureFiles(const QString& from, const QString& to,
                                   const std::function<void(int, int)>& progress = {},
                                   bool replaceExisting = true);
// Takes a move back: each of `files` (relative) goes from under `to` back to the same place under
// `from`. The files that could not go back stay under `to`; they are returned.
QStringList moveCapturesBack(const QString& from, const QString& to, const QStringList& files);
// The same for the files under the named folders of `from` only, each copied whole (written
// beside its target, then renamed onto it), the sources left as they were: the captures of a
// project saved under another name, which the old project file still names. A file of the target
// that a copy replaces is set aside, not lost: `restoreReplacedFiles` takes the copy back,
// `dropReplacedFiles` keeps it. A copy that fails puts its target's file back at once.
CaptureMoveResult copyCaptureFolders(const QString& from, const QString& to,
                                     const QStringList& folders,
                                     const std::function<void(int, int)>& progress = {});

// Where the file of the target that the copy of `target` replaced waits.
QString replacedFileFor(const QString& target);
// Puts the files set aside under `root` back in place of the copies that replaced them.
void restoreReplacedFiles(const QString& root, const QStringList& replaced);
// Removes the files set aside under `root`: the copies stay.
void dropReplacedFiles(const QString& root, const QStringList& replaced);
