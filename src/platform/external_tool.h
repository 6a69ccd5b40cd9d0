#pragma once

#include <QString>
#include <QStringList>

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
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs `program` with `arguments` to completion (or until `timeoutMs` passes, when the process
// is killed and the result reports failure).
Result run(const QString& program, const QStringList& arguments, int timeoutMs = 120000);

// Makes a path safe to hand to ffmpeg as a file: a path that looks like "proto:..." would
// otherwise be taken as a protocol.
QString ffmpegFilePath(const QString& path);

} // namespace ExternalTool
