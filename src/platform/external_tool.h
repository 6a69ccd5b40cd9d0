#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// Finding and running the command-line tools the program relies on (ffmpeg, ffprobe). Arguments
// always travel as a list to the process, never through a shell, so a file name can't become a
// command.
namespace ExternalTool {

// `configured` wins when it names an executable file; otherwise `name` is looked up on PATH.
// Returns an empty string when neither exists.
QString locate(const QString& name, const QString& configured = QString());

struct Result
{
    bool started = false;
    bool timedOut = false;
    bool cancelled = false;
    int exitCode = -1; // -1 also when the tool crashed or was killed
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs `program` with `arguments` to completion (or until `timeoutMs` passes, when the process
// is killed and the result reports failure).
Result run(const QString& program, const QStringList& arguments, int timeoutMs = 120000);

// Like run(), but what the tool prints on standard error goes to a temporary log file instead of
// a pipe, so a chatty tool can neither stall on a full pipe nor fill memory; standardError holds
// the log's tail. With mergeOutput, standard output goes to the same log (and standardOutput
// stays empty). Standard input is empty. Both waits are bounded. When `cancel` is given and
// becomes true while the tool runs, the tool is killed within a tenth of a second and the result
// says so; a caller on a worker thread stops the tool that way from the window's thread.
Result runLogged(const QString& program, const QStringList& arguments, int timeoutMs,
                 bool mergeOutput = false, int startTimeoutMs = 15000,
                 const std::atomic<bool>* cancel = nullptr);

// The last `maxBytes` of a log file, decoded as UTF-8 and trimmed; starts on a whole line.
QString readLogTail(const QString& path, qint64 maxBytes = 4000);

// The last few thousand bytes of a tool's words read from a pipe, for when no log file could be
// made: memory stays bounded however much the tool prints.
class TailBuffer
{
public:
    void append(const QByteArray& bytes);
    // Decoded as UTF-8 and trimmed; starts on a whole line when cut.
    QString tail() const;

private:
    static constexpr qsizetype kKeptBytes = 4000;
    QByteArray m_bytes;
};

// A fresh, empty log file in the system's temporary folder for one run of a tool; removed again
// when the returned object goes away.
class LogFile
{
public:
    LogFile();
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    QString path() const { return m_path; }
    QString tail() const { return readLogTail(m_path); }

private:
    QString m_path;
};

// Makes a path safe to hand to ffmpeg as a file: a path that looks like "proto:..." would
// otherwise be taken as a protocol.
QString ffmpegFilePath(const QString& path);

} // namespace ExternalTool
