/*
 * Gives each run its own capture folder, named after the process id, inside one private base
 * folder, and deals with the folders earlier runs left behind. The folder is chosen on the first
 * call of path() or taken over by adopt(); until then m_path is empty and nothing is locked. From
 * then on m_lock is held for as long as m_path is in use. A folder is created, listed, adopted or
 * discarded only with its lock in hand, which keeps several running programs apart.
 */
#include "stopmotion/temporary_capture_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Used both to name new folders and to search for leftovers; folders made under another prefix
// would no longer be found.
const QString kRunPrefix = QStringLiteral("untitled-");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ExeUser;

// The lock lies beside the folder, so it neither counts as a capture nor disappears when the
// folder is emptied. Cleaning the path strips a trailing slash: "a/untitled-42/" gives
// "a/untitled-42.lock", not a file inside the folder.
QString lockPathFor(const QString& folder)
{
    return QDir::cleanPath(folder) + QStringLiteral(".lock");
}

// Whether the folder holds any file, at any depth.
bool folderHoldsFiles(const QString& folder)
{
    // Hidden and system entries are included because callers delete a folder that reports no
    // files; empty subfolders do not count as content.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    return it.hasNext();
}

// A folder made by this user for this user alone, or nothing.
bool makePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    // Must precede the calls below, which would follow a link and change the permissions of its
    // target.
    if (info.isSymLink())
        return false;
    if (!info.exists() && !QDir().mkpath(path))
        return false;
    if (!QFile::setPermissions(path, kOwnerOnly))
        return false;
    // Checked anew from disk: an existing path may be a plain file or belong to someone else,
    // which the steps above do not rule out.
    return TemporaryCaptureRoot::isPrivateFolder(path);
}

} // namespace

TemporaryCaptureRoot::TemporaryCaptureRoot(const QString& base)
    : m_base(base.isEmpty() ? defaultBase() : QDir::cleanPath(base))
{}

// The body runs before m_lock is destroyed, so the folder is checked and removed while still
// locked against other runs.
TemporaryCaptureRoot::~TemporaryCaptureRoot()
{
    // The folder of a run that ends normally goes with it, once empty; its captures stay for the
    // next run to offer when the project was never saved.
    if (!m_path.isEmpty() && !folderHoldsFiles(m_path))
        QDir(m_path).removeRecursively();
    // With the private folder gone (a test's home removed first) there is nothing to unlock.
    if (m_lock && !QFileInfo::exists(m_base))
        (void)m_lock.release();
}

QString TemporaryCaptureRoot::defaultBase()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir(cache).filePath(QStringLiteral("stopmotion-untitled"));
}

// The link test is needed because isDir() follows links. Mode 0700 passes, while 0750 fails for
// its group bits.
bool TemporaryCaptureRoot::isPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return false;
    if (info.ownerId() != ::geteuid())
        return false;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (info.permissions() & others) == 0;
}

bool TemporaryCaptureRoot::ensureBase()
{
    if (makePrivateFolder(m_base))
        return true;
    m_error = QCoreApplication::translate(
                  "TemporaryCaptureRoot",
                  "The folder for captures of unsaved projects \"%1\" is not a private folder of "
                  "yours (it is a link, belongs to someone else or is open to others).")
                  .arg(QDir::toNativeSeparators(m_base));
    return false;
}

// Later calls return the same folder after checking it again; one deleted meanwhile is made anew
// under the lock still held. An empty result leaves the reason in m_error.
QString TemporaryCaptureRoot::path()
{
    if (!m_path.isEmpty()) {
        // Somebody may have replaced the folder since: a link is never written through.
        if (isPrivateFolder(m_path) || makePrivateFolder(m_path))
            return m_path;
        m_error = QCoreApplication::translate(
                      "TemporaryCaptureRoot",
                      "The folder for captures of unsaved projects \"%1\" was replaced by "
                      "something that is not a private folder.")
                      .arg(QDir::toNativeSeparators(m_path));
        return QString();
    }
    if (!ensureBase())
        return QString();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Tries untitled-42, then untitled-42-1 and so on up to -999, as an earlier process may have
    // had the same id.
    for (int n = 0; n < 1000; ++n) {
        const QString name = kRunPrefix + pid + (n == 0 ? QString() : QStringLiteral("-%1").arg(n));
        const QString folder = QDir(m_base).filePath(name);
        // exists() follows links and is false for a dangling one, so links are tested separately.
        if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink())
            continue; // another run's, or a leftover to offer
        // Locked before the folder exists; otherwise another run could see it empty and unlocked
        // and remove it as a leftover.
        auto lock = std::make_unique<QLockFile>(lockPathFor(folder));
        // Zero turns off expiry by age, so a lock is not taken over merely for being old.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        if (!makePrivateFolder(folder)) {
            lock->unlock();
            break;
        }
        m_lock = std::move(lock);
        m_path = folder;
        m_error.clear();
        return m_path;
    }
    m_error = QCoreApplication::translate("TemporaryCaptureRoot",
                                          "No folder for captures of unsaved projects could be "
                                          "made in \"%1\".")
                  .arg(QDir::toNativeSeparators(m_base));
    return QString();
}

// The result is a snapshot: each lock is released at the end of its loop pass, so adopt() or
// discard() must lock again and may fail.
QStringList TemporaryCaptureRoot::leftoverFolders()
{
    QStringList found;
    if (!ensureBase())
        return found;
    const QDir base(m_base);
    const QStringList names = base.entryList(
        {kRunPrefix + QLatin1Char('*')},
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString folder = base.filePath(name);
        if (QDir::cleanPath(folder) == QDir::cleanPath(m_path))
            continue;
        QLockFile lock(lockPathFor(folder));
        if (!lock.tryLock(0))
            continue; // a running program's folder
        if (!folderHoldsFiles(folder)) {
            QDir(folder).removeRecursively();
            continue;
        }
        found.append(folder);
    }
    return found;
}

// The new lock is obtained before the old folder is given up, so a failure leaves this run's
// folder as it was.
bool TemporaryCaptureRoot::adopt(const QString& folder)
{
    if (!isPrivateFolder(folder))
        return false;
    auto lock = std::make_unique<QLockFile>(lockPathFor(folder));
    if (!lock->tryLock(0))
        return false;
    if (!m_path.isEmpty() && !folderHoldsFiles(m_path))
        QDir(m_path).removeRecursively();
    // Replacing the pointer also unlocks the previous folder, so this comes after its removal.
    m_lock = std::move(lock);
    m_path = QDir::cleanPath(folder);
    m_error.clear();
    return true;
}

// Being static, it works without a folder of this run. The lock is held throughout the removal,
// and false can also mean that some content could not be removed.
bool TemporaryCaptureRoot::discard(const QString& folder)
{
    if (QFileInfo(folder).isSymLink() || !QFileInfo(folder).isDir())
        return false;
    QLockFile lock(lockPathFor(folder));
    if (!lock.tryLock(0))
        return false;
    return QDir(folder).removeRecursively();
}

bool TemporaryCaptureRoot::holdsFiles() const
{
    return !m_path.isEmpty() && folderHoldsFiles(m_path);
}

// Checks the folder again before deleting, in case something else now stands at its path. The lock
// stays held, so path() keeps returning the same folder.
void TemporaryCaptureRoot::clear()
{
    if (m_path.isEmpty() || !isPrivateFolder(m_path))
        return;
    const QDir folder(m_path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link is removed itself; what it points at is never touched.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}
