#pragma once

// What a save thread takes and what it hands back to the GUI thread.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Director;
struct SceneSnapshot;

struct SceneSaveJob
{
    Director* director = nullptr;
    std::shared_ptr<SceneSnapshot> snapshot;
    quint64 generation = 0;
    bool userSave = false;
};

struct SceneSaveCompletion
{
    Director* director = nullptr;
    std::shared_ptr<SceneSnapshot> snapshot;
    quint64 generation = 0;
    bool success = false;
    QString path;
    bool userSave = false;
    QString error;
};

// A backup that could not be made (`where` the file or folder, `reason` why) is told the first
// time in a run, so that nobody works on trusting backups that are not there; later failures of
// the same run only reach the log.
void tellBackupFailure(Director& director, const QString& where, const QString& reason);

// Called on the save thread before it writes, when set: tests make the thread fail there.
extern std::function<void()> sceneSaveThreadStarting;

// While one lives, a backup that falls due waits for its next turn: an open's worker is reading
// its file against the project's texture records, which a backup's snapshot gathers afresh.
class BackupsHeldForRead
{
public:
    BackupsHeldForRead();
    ~BackupsHeldForRead();
    BackupsHeldForRead(const BackupsHeldForRead&) = delete;
    BackupsHeldForRead& operator=(const BackupsHeldForRead&) = delete;
    static bool held();
};
