// Writing a file whole or not at all, and clearing away what killed saves left beside it.
//
// Where the kernel and the file system allow, the new content goes into a file without a name in
// the target's folder (O_TMPFILE): a save killed while it writes leaves nothing at all, since the
// system drops a file no name and no process holds. Only once every byte is on the disk does it
// get a temporary name, which is at once renamed over the target. Elsewhere a named temporary file
// is written; what a killed save leaves of it is removed when the file is next opened or saved.
#include "project/project_save.h"

#include "project/project_container.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What marks a save's own temporary file: "<file name>.vksave-" and six random letters and digits
// ("walk.vkproj.vksave-x3Fq9a"). No name a person gives a file looks like it, so the clean-up of
// files left by a killed save removes only these.
const QString kWholeSaveMarker = QStringLiteral(".vksave-");

std::atomic<bool> unnamedSaveFilesAllowed{true};

QString wholeSaveText(const char* text)
{
    return QCoreApplication::translate("ProjectSave", text);
}

// The system's words for an error; safe on the save thread.
QString wholeSaveErrorText(int code)
{
    return qt_error_string(code);
}

// What cannot be replaced by renaming a file over it (a device, a pipe) has no old content to
// keep: it is written in place, every write checked.
bool writeSaveFileInPlace(const QByteArray& bytes, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (error)
                *error = file.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

QByteArray drawSaveTemporaryName(const QString& target)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString drawn;
    for (int i = 0; i < 6; ++i)
        drawn += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return QFile::encodeName(target + kWholeSaveMarker + drawn);
}

void lockSaveFile(int descriptor)
{
    // A file system without locks is written all the same.
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// The new content's file without a name in `folder`, locked; -1 where the kernel or the file
// system has no such files (or they are turned off for a test).
int openUnnamedSaveFile(const QString& folder)
{
    if (!unnamedSaveFilesAllowed.load())
        return -1;
#ifdef O_TMPFILE
    // Created with the usual permissions of a new file (the umask applies).
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0)
        lockSaveFile(descriptor);
    return descriptor;
#else
    (void)folder;
    return -1;
#endif
}

// A named temporary file beside the target, locked and still holding its name; -1 with the
// system's error code otherwise.
int openNamedSaveFile(const QString& target, QByteArray* name, int* code)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = drawSaveTemporaryName(target);
        const int descriptor =
            ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            *code = errno;
            if (*code == EEXIST)
                continue;
            return -1;
        }
        // Held until the file is renamed or given up, and let go by the system when the process
        // dies: the clean-up of files left by killed saves passes over a file that is locked. A
        // clean-up may have taken the still empty file in the moment before the lock; then the
        // name is no longer this file's and another is drawn.
        lockSaveFile(descriptor);
        struct stat byName
        {};
        struct stat byDescriptor
        {};
        if (::stat(name->constData(), &byName) == 0 && ::fstat(descriptor, &byDescriptor) == 0 &&
            byName.st_dev == byDescriptor.st_dev && byName.st_ino == byDescriptor.st_ino)
            return descriptor;
        ::close(descriptor);
        *code = EEXIST;
    }
    return -1;
}

// Gives the written unnamed file a free temporary name beside the target; false with the
// system's error code when it cannot have one.
bool nameUnnamedSaveFile(int descriptor, const QString& target, QByteArray* name, int* code)
{
    const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(descriptor);
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = drawSaveTemporaryName(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name->constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return true;
        *code = errno;
#ifdef AT_EMPTY_PATH
        // Without /proc, the descriptor itself (which asks for more rights).
        if (*code == ENOENT &&
            ::linkat(descriptor, "", AT_FDCWD, name->constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (*code == ENOENT)
            *code = errno;
#endif
        if (*code != EEXIST)
            return false;
    }
    return false;
}

bool writeAllToSaveFile(int descriptor, const QByteArray& bytes, int* code)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(descriptor, bytes.constData() + written,
                    static_cast<size_t>(std::min<qint64>(bytes.size() - written, 1LL << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *code = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

void allowUnnamedSaveFiles(bool allowed)
{
    unnamedSaveFilesAllowed.store(allowed);
}

bool writeFileWhole(const QByteArray& bytes, const QString& path, QString* error)
{
    // A symbolic link is followed: the link stays and the file it names is replaced.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? path : canonical);
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeSaveFileInPlace(bytes, target.filePath(), error);
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (target.isDir())
        return fail(wholeSaveText(QT_TRANSLATE_NOOP("ProjectSave", "%1 is a folder."))
                        .arg(QDir::toNativeSeparators(target.filePath())));

    const QString folder = target.absolutePath();
    const QString targetPath = target.absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(targetPath);
    const auto notWritten = [&](int code) {
        return fail(
            wholeSaveText(QT_TRANSLATE_NOOP("ProjectSave",
                                            "The file could not be written in the folder %1 (%2)."))
                .arg(QDir::toNativeSeparators(folder), wholeSaveErrorText(code)));
    };
    // The replaced file keeps its permissions.
    struct stat old
    {};
    const bool hadOld = ::stat(targetName.constData(), &old) == 0;

    // The old file stays as it was until the new one is whole on the disk and renamed over it.
    QByteArray temporaryName;
    int descriptor = -1;
    int code = 0;
    for (const bool unnamed : {true, false}) {
        if (unnamed) {
            descriptor = openUnnamedSaveFile(folder);
            if (descriptor < 0)
                continue;
        } else {
            descriptor = openNamedSaveFile(targetPath, &temporaryName, &code);
            if (descriptor < 0) {
                return fail(
                    wholeSaveText(QT_TRANSLATE_NOOP(
                                      "ProjectSave",
                                      "No temporary file can be created in the folder %1 (%2)."))
                        .arg(QDir::toNativeSeparators(folder), wholeSaveErrorText(code)));
            }
        }
        bool whole = writeAllToSaveFile(descriptor, bytes, &code);
        if (whole && hadOld)
            ::fchmod(descriptor, old.st_mode & 07777);
        if (whole && ::fsync(descriptor) != 0) {
            code = errno;
            whole = false;
        }
        if (!whole) {
            ::close(descriptor);
            if (!unnamed)
                ::unlink(temporaryName.constData());
            return notWritten(code);
        }
        // Whole and on the disk: only now does the unnamed file get a name. Where it cannot have
        // one, the save starts again in a named file.
        if (unnamed && !nameUnnamedSaveFile(descriptor, targetPath, &temporaryName, &code)) {
            ::close(descriptor);
            descriptor = -1;
            continue;
        }
        break;
    }

    // The lock lasts until the rename: a second descriptor of the same open file keeps it while
    // the first is closed and checked.
    const int lockKeeper = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    const auto letGo = [lockKeeper] {
        if (lockKeeper >= 0)
            ::close(lockKeeper);
    };
    if (::close(descriptor) != 0) {
        const int closeError = errno;
        ::unlink(temporaryName.constData());
        letGo();
        return notWritten(closeError);
    }
    if (std::rename(temporaryName.constData(), targetName.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporaryName.constData());
        letGo();
        return fail(
            wholeSaveText(QT_TRANSLATE_NOOP("ProjectSave", "The file could not replace %1 (%2)."))
                .arg(QDir::toNativeSeparators(targetPath), wholeSaveErrorText(renameError)));
    }
    letGo();
    return true;
}

void removeStraySaveTemporaries(const QString& path)
{
    // What every container starts with: its magic and format version.
    static const QByteArray containerHeader = writeProjectContainer({}).left(8);
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + kWholeSaveMarker;
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-600);
    // Names are compared here, case and all: a name filter would take "[" or "*" in the project's
    // name for a pattern and would match other projects whose names differ only in case.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        // The six characters are drawn from ASCII letters and digits.
        const QString suffix = name.mid(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        // A link of that name is not followed: it is not a file a save made.
        const int descriptor =
            ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            continue;
        struct stat info
        {};
        bool stray = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
        // A save still writing, here or in another copy of the program, holds its file locked
        // from before its first byte. Where the file system keeps no locks, only a file untouched
        // for minutes is surely no save's.
        if (stray && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int lockError = errno;
            stray = lockError != EWOULDBLOCK && lockError != EINTR &&
                    QDateTime::fromSecsSinceEpoch(info.st_mtime, Qt::UTC) < stale;
        }
        // Only what a save writes is removed: a file of that name with anything else in it is
        // the user's. A save killed before the end of the header leaves a part of it, or
        // nothing: such a file holds nothing a save did not write, so it goes too.
        if (stray) {
            char head[8];
            const ssize_t n = ::pread(descriptor, head, sizeof head, 0);
            stray = n >= 0 && QByteArray::fromRawData(head, static_cast<qsizetype>(n)) ==
                                  containerHeader.left(static_cast<qsizetype>(n));
        }
        if (stray)
            ::unlink(native.constData());
        ::close(descriptor);
    }
}
