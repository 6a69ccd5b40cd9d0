// Backups: a copy of the scene every five minutes in the backups folder, the folder kept to its
// newest backups, and opening the newest one after a crash.
#include "director/core/director.h"
#include "director/project/save.h"

#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

constexpr int kAutosaveIntervalMs = 300000;
constexpr int kBackupsKept = 25;

QFileInfoList backupFilesIn(const QDir& folder)
{
    QFileInfoList backups;
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        if (entry.fileName().endsWith(QLatin1String("vkproj")))
            backups.push_back(entry);
    }
    return backups;
}

} // namespace

void tellBackupFailure(Director& director, const QString& where, const QString& reason)
{
    qWarning().noquote() << "[backup] not written:" << where << reason;
    if (director.backupFailureTold)
        return;
    director.backupFailureTold = true;
    QString text = Director::tr("Your work could not be backed up to:\n%1").arg(where);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    text += QStringLiteral("\n\n") +
            Director::tr("Save your work yourself until this is mended; this is not shown again "
                         "until the program restarts.");
    QWidget* parent = director.mainWindow ? director.mainWindow->dialogParent() : nullptr;
    installedUserMessages().showWarning(parent, Director::tr("Backup Failed"), text);
}

QString Director::backupFileName(const QString& path, const QDateTime& when)
{
    QString base = QStringLiteral("Untitled");
    if (!path.isEmpty() && path != QLatin1String("Untitled")) {
        const QString name = QFileInfo(path).fileName();
        base = name.left(name.indexOf(QLatin1Char('.')));
    }
    // The C locale names months in English whatever the user's language, so a backup's name
    // always has the length that opening it strips again.
    return base + QLatin1Char('_') +
           QLocale::c().toString(when, QStringLiteral("MMM_dd_yyyy_hh_mm_ap")) +
           QStringLiteral(".vkproj");
}

void Director::autosave()
{
    if (deferAutosaveDuringPlay())
        return;
    if (exportRunning) {
        autosaveAfterExport = true;
        return;
    }
    if (autosaveTimer)
        autosaveTimer->start(kAutosaveIntervalMs);
    // A scene without changes since it was opened or saved is already on disk: backing it up
    // would only push the backup of real work out of the folder.
    if (!sceneModified)
        return;
    // One save at a time: a backup due while another save writes waits for the next turn.
    if (saveRunning.load())
        return;
    const QString folder = backupsFolder();
    if (!QDir().mkpath(folder)) {
        tellBackupFailure(*this, QDir::toNativeSeparators(folder),
                          tr("The backups folder could not be made."));
        return;
    }
    const QString path =
        folder + QLatin1Char('/') + backupFileName(filePath, QDateTime::currentDateTime());
    // A backup is silent: neither the path, the title nor the modified mark change.
    saveSceneAsync(path, false, false);
}

void Director::clearBackups()
{
    const QString folder = backupsFolder();
    QDir().mkpath(folder);
    QFileInfoList backups = backupFilesIn(QDir(folder));
    std::stable_sort(backups.begin(), backups.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    for (int i = kBackupsKept; i < backups.size(); ++i)
        QFile::remove(backups[i].absoluteFilePath());
}

void Director::recover(bool)
{
    const QDir folder(backupsFolder());
    QString choice;
    qint64 choiceTime = 0;
    if (folder.exists()) {
        for (const QFileInfo& entry : backupFilesIn(folder)) {
            // A backup cut short by the crash it should rescue from is passed over.
            if (!isValidProjectFile(entry.absoluteFilePath()))
                continue;
            const qint64 time = entry.lastModified().toSecsSinceEpoch();
            if (choice.isEmpty() || time > choiceTime) {
                choice = entry.absoluteFilePath();
                choiceTime = time;
            }
        }
    }
    if (choice.isEmpty()) {
        installedUserMessages().showMessage(tr("No backup files found."));
        return;
    }
    openProject(choice);
}
