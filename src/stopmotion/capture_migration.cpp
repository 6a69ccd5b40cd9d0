/*
 * Carries capture files from one root to another so that the transfer can be taken back
 * afterwards. Moves and copies share one routine, which lists the source, sets aside any target
 * file about to be replaced, transfers each file and sorts its relative path into created,
 * replaced or failed. Those lists are the input of the undo steps: created and replaced files go
 * back through moveCapturesBack(), and only then does restoreReplacedFiles() return the originals.
 * Keeping the transfer ends with dropReplacedFiles() instead.
 */
#include "stopmotion/capture_migration.h"

#include "platform/parallel_tasks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace {

// Copies `source` onto `target` whole: written beside it first, then renamed into place.
bool copyWhole(const QString& source, const QString& target)
{
    // The partial file lies in the target's own folder, so the final rename stays on one file
    // system. One left by an interrupted run goes first, because QFile::copy does not overwrite.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return false;
    // A copy cut short is caught here, before anything carries the target's name.
    if (QFileInfo(part).size() != QFileInfo(source).size()) {
        QFile::remove(part);
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool moveOne(const QString& source, const QString& target)
{
    // A rename replaces the target in one step on one file system.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
        0)
        return true;
    // EXDEV means the two paths lie on different file systems, the one failure that copying can
    // get round. After any other error the source stays where it is and the caller counts the file
    // as failed.
    if (errno != EXDEV)
        return false;
    if (!copyWhole(source, target))
        return false;
    QFile::remove(source);
    return true;
}

// Every file under `folders` of `from` (all of `from` for none), relative to `from`.
QStringList listTransferFiles(const QDir& source, const QStringList& folders,
                              CaptureMoveResult& result)
{
    QStringList files;
    QStringList starts;
    if (folders.isEmpty())
        starts.append(source.path());
    for (const QString& folder : folders)
        if (QFileInfo(source.filePath(folder)).isDir() &&
            !QFileInfo(source.filePath(folder)).isSymLink())
            starts.append(source.filePath(folder));
    for (const QString& start : starts) {
        // Folders are listed too so that links to folders turn up and are recorded; a plain folder
        // passes neither test below and is dropped, which is why empty folders are not carried
        // over. Without FollowSymlinks the iterator does not descend into linked folders.
        QDirIterator it(
            start, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString relative = source.relativeFilePath(info.filePath());
            // Has to come before isFile(), which follows links and would accept a link to a file.
            if (info.isSymLink()) {
                result.skippedLinks.append(relative);
                continue;
            }
            if (info.isFile())
                files.append(relative);
        }
    }
    return files;
}

// Copy leaves the sources; Move and Copy both set aside a target file of the same name;
// MoveBesideExisting refuses that file instead.
enum class Transfer { Copy, Move, MoveBesideExisting };

CaptureMoveResult transferCaptureFiles(const QString& from, const QString& to,
                                       const QStringList& folders, Transfer kind,
                                       const std::function<void(int, int)>& progress)
{
    CaptureMoveResult result;
    const QDir source(from);
    // An empty path or an absent source folder yields an empty result, for which complete() is
    // true.
    if (from.isEmpty() || to.isEmpty() || !source.exists())
        return result;
    // The list is finished before the first file moves, so the iterator does not walk a tree that
    // is changing, and the total for progress is known.
    const QStringList files = listTransferFiles(source, folders, result);
    const QDir target(to);
    const bool copy = kind == Transfer::Copy;
    const int total = static_cast<int>(files.size());
    int done = 0;
    // A transfer that fails part way (memory ran out) stops there: what arrived is accounted
    // for as usual, and the files not reached are failed, still where they were.
    try {
        for (const QString& relative : files) {
            if (captureTransferFileStarting)
                captureTransferFileStarting();
            const QString destination = target.filePath(relative);
            const bool existed = QFileInfo::exists(destination);
            // The order matters: a refused file creates no folders at the target, and a folder
            // standing where the file should go makes it fail before anything is set aside.
            bool ok = !(existed && kind == Transfer::MoveBesideExisting) &&
                      QDir().mkpath(QFileInfo(destination).absolutePath()) &&
                      !QFileInfo(destination).isDir();
            // The file a transfer replaces is set aside, so that taking the transfer back leaves
            // the target's files (another project's photos) as they were.
            const bool setAside = ok && existed;
            const QString aside = replacedFileFor(destination);
            if (setAside) {
                QFile::remove(aside);
                ok = std::rename(QFile::encodeName(destination).constData(),
                                 QFile::encodeName(aside).constData()) == 0;
            }
            if (ok) {
                ok = copy ? copyWhole(source.filePath(relative), destination)
                          : moveOne(source.filePath(relative), destination);
                // The set-aside file returns to its name at once, so a failed file leaves the
                // target as it was and appears in neither created nor replaced.
                if (!ok && setAside)
                    std::rename(QFile::encodeName(aside).constData(),
                                QFile::encodeName(destination).constData());
            }
            if (ok) {
                // Counts copied files as well as moved ones.
                ++result.moved;
                if (!existed)
                    result.created.append(relative);
                else
                    result.replaced.append(relative);
            } else
                result.failed.append(relative);
            if (progress)
                progress(++done, total);
        }
    } catch (...) {
        result.error = workerFailureReason(std::current_exception());
        result.failed.append(files.mid(done));
    }
    return result;
}

} // namespace

std::function<void()> captureTransferFileStarting;

CaptureMoveResult moveCaptureFiles(const QString& from, const QString& to,
                                   const std::function<void(int, int)>& progress,
                                   bool replaceExisting)
{
    return transferCaptureFiles(
        from, to, {}, replaceExisting ? Transfer::Move : Transfer::MoveBesideExisting, progress);
}

QStringList moveCapturesBack(const QString& from, const QString& to, const QStringList& files)
{
    QStringList stuck;
    // Both parameters keep the meaning they had in the forward move, so the roles are swapped
    // here: files are read under `to` and go home under `from`.
    const QDir source(to);
    const QDir target(from);
    for (const QString& relative : files) {
        const QString destination = target.filePath(relative);
        // Nothing of the place it left may be written over: that would be someone's file.
        const bool ok = !QFileInfo::exists(destination) &&
                        QDir().mkpath(QFileInfo(destination).absolutePath()) &&
                        moveOne(source.filePath(relative), destination);
        if (!ok)
            stuck.append(relative);
    }
    return stuck;
}

CaptureMoveResult copyCaptureFolders(const QString& from, const QString& to,
                                     const QStringList& folders,
                                     const std::function<void(int, int)>& progress)
{
    // An empty `folders` is taken as the whole of `from`, not as nothing to copy.
    return transferCaptureFiles(from, to, folders, Transfer::Copy, progress);
}

QString replacedFileFor(const QString& target)
{
    // Appended to the full name ("a/x.jpg" waits as "a/x.jpg.replaced"), so the file stays in its
    // folder and setting it aside or restoring it is a plain rename.
    return target + QStringLiteral(".replaced");
}

void restoreReplacedFiles(const QString& root, const QStringList& replaced)
{
    const QDir base(root);
    for (const QString& relative : replaced) {
        const QString target = base.filePath(relative);
        std::rename(QFile::encodeName(replacedFileFor(target)).constData(),
                    QFile::encodeName(target).constData());
    }
}

void dropReplacedFiles(const QString& root, const QStringList& replaced)
{
    const QDir base(root);
    for (const QString& relative : replaced)
        QFile::remove(replacedFileFor(base.filePath(relative)));
}
