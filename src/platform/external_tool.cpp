/*
 * Starts a program as a child process, waits for it on the calling thread and reports the outcome
 * in a Result. run() collects both output channels through pipes, while runLogged() sends the
 * noisy channel to a LogFile or, when that has no path, drains a pipe into a TailBuffer between
 * short waits. The exit code is filled in only after a normal end, so it stays -1 for a tool that
 * was killed. The log file is deleted when runLogged() returns, so its tail is copied into the
 * Result before that.
 */
#include "platform/external_tool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace ExternalTool {

QString locate(const QString& name, const QString& configured)
{
    if (!configured.isEmpty()) {
        const QFileInfo info(configured);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

Result run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    Result result;
    if (program.isEmpty())
        return result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        // The kill is only a request; this wait, bounded by Qt's default of 30 seconds, lets the
        // process end so that the reads below get what it printed before.
        process.waitForFinished();
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

Result runLogged(const QString& program, const QStringList& arguments, int timeoutMs,
                 bool mergeOutput, int startTimeoutMs, const std::atomic<bool>* cancel)
{
    Result result;
    if (program.isEmpty())
        return result;
    const LogFile log;
    // Without a log file (no room, or no temporary folder) the tool's words come through a pipe,
    // read as they come and kept to their tail: they are what tells why a run failed.
    const bool piped = log.path().isEmpty();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A tool that asks a question reads end of file at once instead of waiting for an answer until
    // the time bound.
    process.setStandardInputFile(QProcess::nullDevice());
    if (mergeOutput)
        process.setProcessChannelMode(QProcess::MergedChannels);
    // Redirections take effect only when set before start(). With merged channels the output file
    // receives standard error too.
    if (!piped) {
        if (mergeOutput)
            process.setStandardOutputFile(log.path());
        else
            process.setStandardErrorFile(log.path());
    }
    TailBuffer words;
    const auto readWords = [&] {
        if (piped)
            words.append(mergeOutput ? process.readAllStandardOutput()
                                     : process.readAllStandardError());
    };
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(startTimeoutMs)) {
        // A start that only ran out of time may still bring up a process, so it is killed here,
        // and `started` stays false.
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.started = true;
    // Waited for in short steps so that a cancel is seen soon; a negative bound waits without one.
    constexpr int kCancelPollMs = 100;
    QElapsedTimer elapsed;
    elapsed.start();
    while (true) {
        // Tested before the time bound, so a run that meets both counts as cancelled. A tool that
        // has already finished leaves the loop below and keeps its exit code.
        if (cancel && cancel->load()) {
            result.cancelled = true;
            break;
        }
        int step = kCancelPollMs;
        if (timeoutMs >= 0) {
            const qint64 left = timeoutMs - elapsed.elapsed();
            if (left <= 0)
                break;
            // The last step shrinks to the time left: a bound of 250 ms is waited for as about
            // 100, 100 and 50.
            step = int(std::min<qint64>(left, kCancelPollMs));
        }
        // With no flag to watch and no pipe to drain, one wait covers the whole bound; -1 waits
        // without limit.
        if (!cancel && !piped)
            step = timeoutMs;
        const bool finished = process.waitForFinished(step);
        readWords();
        // waitForFinished() also returns false for a process that has already ended, hence the
        // look at the state.
        if (finished || process.state() == QProcess::NotRunning)
            break;
    }
    if (process.state() != QProcess::NotRunning) {
        result.timedOut = !result.cancelled;
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    readWords();
    if (!mergeOutput)
        result.standardOutput = process.readAllStandardOutput();
    result.standardError = piped ? words.tail().toUtf8() : log.tail().toUtf8();
    return result;
}

void TailBuffer::append(const QByteArray& bytes)
{
    // Cutting only past 8000 bytes avoids shifting the buffer on every small append: 7900 held
    // plus 200 new makes 8100, cut to the last 4000.
    m_bytes += bytes;
    if (m_bytes.size() > 2 * kKeptBytes)
        m_bytes.remove(0, m_bytes.size() - kKeptBytes);
}

QString TailBuffer::tail() const
{
    QByteArray bytes = m_bytes;
    if (bytes.size() > kKeptBytes) {
        bytes.remove(0, bytes.size() - kKeptBytes);
        const qsizetype newline = bytes.indexOf('\n');
        if (newline >= 0)
            bytes.remove(0, newline + 1);
    }
    return QString::fromUtf8(bytes).trimmed();
}

QString readLogTail(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    const bool cut = size > maxBytes;
    if (cut)
        file.seek(size - maxBytes);
    QByteArray bytes = file.read(maxBytes);
    if (cut) {
        // The cut can fall inside a line or a UTF-8 character, so the first partial line goes.
        // Without a newline the bytes stay as they are.
        const qsizetype newline = bytes.indexOf('\n');
        if (newline >= 0)
            bytes.remove(0, newline + 1);
    }
    return QString::fromUtf8(bytes).trimmed();
}

LogFile::LogFile()
{
    // A temporary folder that cannot be resolved gives an empty path, which would put the log in
    // the current folder: none is made then, and the caller reads the tool's words otherwise.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("vellumkin-tool-XXXXXX.log")));
    // The file must outlive this local object, since the tool writes to it later by name;
    // ~LogFile() removes it.
    file.setAutoRemove(false);
    if (file.open())
        m_path = file.fileName();
}

LogFile::~LogFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

QString ffmpegFilePath(const QString& path)
{
    // For example, "a:b.mp4" in /tmp becomes "file:/tmp/a:b.mp4".
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

} // namespace ExternalTool
