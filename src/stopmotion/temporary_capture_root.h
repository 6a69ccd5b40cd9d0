#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// The capture folder of an untitled project: a folder of this running program alone inside a
// private folder of the user (owner-only permissions, under the user's cache location). A lock
// file beside the folder marks it as in use, so that a second running program takes a folder of
// its own, and a folder whose lock is stale was left by a run that ended without clearing it
// (a crash): its captures are kept until the user adopts or discards them.
class TemporaryCaptureRoot
{
public:
    // `base`: the private folder holding the folders of every run; empty: the default under the
    // user's cache location.
    explicit TemporaryCaptureRoot(const QString& base = QString());
    ~TemporaryCaptureRoot();
    TemporaryCaptureRoot(const TemporaryCaptureRoot&) = delete;
    TemporaryCaptureRoot& operator=(const TemporaryCaptureRoot&) = delete;

    static QString defaultBase();

    // The folder of this run, made (owner-only) and locked on first use; empty when the private
    // folder is unsafe (a link, another owner, permissions that cannot be narrowed) or cannot be
    // made. `error` says why.
    QString path();
    QString error() const { return m_error; }
    QString base() const { return m_base; }

    // The folders of earlier runs that still hold files and whose lock is stale; empty folders of
    // earlier runs are removed on the way.
    QStringList leftoverFolders();
    // Takes a leftover folder over as this run's folder (its lock becomes this run's); the
    // folder used so far is removed when it holds nothing. False when it cannot be locked.
    bool adopt(const QString& folder);
    // Removes a leftover folder (not a link, not locked by a running program) with its content.
    static bool discard(const QString& folder);
    // Empties this run's folder; the folder itself stays.
    void clear();
    // Whether this run's folder holds any file.
    bool holdsFiles() const;

    // Whether `path` names a folder that is a real folder of the current user with no access for
    // anybody else.
    static bool isPrivateFolder(const QString& path);

private:
    bool ensureBase();
    QString m_base;
    QString m_path;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
};
