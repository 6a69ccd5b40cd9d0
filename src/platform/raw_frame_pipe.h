#pragma once

#include "platform/external_tool.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// One ffmpeg process fed raw frames of 32 bits per pixel on its standard input. What the tool
// prints goes to a log file (no pipe to fill), and every wait is bounded by FfmpegCli's limits:
// a tool that stops reading, dies or hangs is reported, never waited on for ever.
class RawFramePipe
{
public:
    RawFramePipe();
    ~RawFramePipe();
    RawFramePipe(const RawFramePipe&) = delete;
    RawFramePipe& operator=(const RawFramePipe&) = delete;

    // The input arguments that read frames of that size and pixel format ("bgra", "bgr0", ...)
    // from standard input at `rate` (a number or a fraction such as "600/50").
    static QStringList rawInputArgs(int width, int height, const QString& pixelFormat,
                                    const QString& rate);

    // Starts `program`; false with a message when it can't be started.
    bool start(const QString& program, const QStringList& arguments, QString* error);
    // Writes the frame's bytes, row by row without padding. False when the tool has stopped
    // reading (it ended, or made no progress within the stall bound).
    bool write(const QImage& frame);
    // Ends the input and waits for the tool to end; true when it exited with code 0. The error is
    // the tail of the tool's log, or a message of its own when the log is empty.
    bool finish(QString* error);
    // Stops the tool at once.
    void kill();

    bool isRunning() const;
    QString logTail() const;

private:
    void readWords();
    bool stopped(); // false, after gathering what a stopped tool said

    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<ExternalTool::LogFile> m_log;
    std::unique_ptr<ExternalTool::TailBuffer> m_words; // only when no log file could be made
};
