#pragma once

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

// Running the external lip-sync tool on a WAV file and reading the timed mouth cues it writes.

// (1-based frame at the DAT frame rate, lower-cased cue name), in file order.
using LipSyncCueList = QList<std::pair<int, QString>>;

// The per-user cache folder for the tool's files (created on each call).
QString lipSyncCacheDir();
// The scene rate the run records (at least 1) and the DAT rate it asks for (24..100).
int lipSyncSceneFps(int sceneFrameRate);
int lipSyncDatFrameRate(int sceneFrameRate);

// The tool's arguments: an empty scriptPath adds no dialog, phonetic picks the
// language-independent recognizer. The WAV is always last.
QStringList lipSyncToolArguments(const QString& datPath, int datFrameRate,
                                 const QString& scriptPath, bool phonetic, const QString& wavPath);
// One line naming the run for the report: the program in double quotes, each argument with a
// space in double quotes.
QString lipSyncCommandText(const QString& program, const QStringList& arguments);
// A path quoted for a POSIX shell: inside single quotes nothing expands.
QString lipSyncShellQuoted(const QString& path);

// What one chunk of the tool's progress stream says; the last field of each name wins.
struct LipSyncProgressRecord
{
    bool hasType = false;
    QString type;
    QString value;
    QString reason;
};
LipSyncProgressRecord parseLipSyncProgressChunk(const QByteArray& chunk);

// Reads the tool's DAT output. True only with at least two cues; the cues read stay in `cues`.
bool parseLipSyncDatFile(const QString& path, LipSyncCueList* cues, QString* error);

// Everything the debug report repeats about one run and its apply.
struct LipSyncReport
{
    QString program;
    QString cacheDir;
    int sceneFps = 1;
    int datFrameRate = 24;
    bool phonetic = false;
    bool openClosed = false;
    int soundStartFrame = 0; // the sound clip's start frame (not its id)
    int applyFromFrame = 0;
    QString command;
    QString dialogScript;
    QString datPath;
    LipSyncCueList cues;
    QString applyMapping;
};
// The report's text; it names the copies kept in the cache folder: "last_input.wav",
// "last_output.dat" and, with a dialog script, "last_script.txt".
QString lipSyncDebugReportText(const LipSyncReport& report);
// Keeps the WAV, the DAT and the dialog script under those names and writes "lipsync_debug.txt",
// all in the cache folder.
// Returns the report's path, empty when it could not be written (logged, never shown).
QString writeLipSyncDebugReport(const LipSyncReport& report, const QString& wavPath);

// One run of the tool, with progress, a cancel and a time limit. The wait runs a local event loop,
// so the window keeps repainting; the tool's standard input is closed at once, so a tool that
// reads it can't hang.
class LipSyncToolRun : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString program;
        QString wavPath;
        QString datPath;
        QString cacheDir;      // where "script.txt" goes; lipSyncCacheDir() when empty
        QString dialogScript;  // spoken text, optional
        bool phonetic = false; // the language-independent recognizer
        int sceneFrameRate = 24;
        // The run is stopped after ten times the sound's length, but never before the floor.
        int soundDurationMs = 0;
        int minimumRunLimitMs = 10000;
    };

    explicit LipSyncToolRun(QObject* parent = nullptr);
    ~LipSyncToolRun() override;

    // True when the tool exited normally with code 0. A cancel returns false with no error and
    // removes the DAT file, so no cues of the stopped run can be read.
    bool run(const Options& options, QString* error);
    // Kills a running tool; the run returns false.
    void cancel();

    bool running() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }
    int progress() const { return m_progress; }
    QString lastError() const { return m_lastError; }
    // What the tool said it did in place of what was asked (a recognizer it could not start, say)
    // during the last run; empty when nothing.
    QString lastWarning() const { return m_lastWarning; }
    QString lastCommand() const { return m_lastCommand; }
    QStringList lastArguments() const { return m_lastArguments; }
    int datFrameRate() const { return m_datFrameRate; }
    int sceneFps() const { return m_sceneFps; }

    // Reads what the tool wrote on standard error since the last call.
    void readProgress(const QByteArray& chunk);

signals:
    void progressChanged(int percent);

private:
    QProcess* m_process = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
    int m_progress = 0;
    QString m_lastError;
    QString m_lastWarning;
    QString m_lastCommand;
    QStringList m_lastArguments;
    int m_datFrameRate = 24;
    int m_sceneFps = 1;
};
