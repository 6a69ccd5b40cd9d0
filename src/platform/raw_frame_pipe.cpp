#include "platform/raw_frame_pipe.h"

#include "platform/ffmpeg_cli.h"

#include <QCoreApplication>
#include <QProcess>

RawFramePipe::RawFramePipe() = default;

RawFramePipe::~RawFramePipe()
{
    kill();
}

QStringList RawFramePipe::rawInputArgs(int width, int height, const QString& pixelFormat,
                                       const QString& rate)
{
    return {QStringLiteral("-f"),         QStringLiteral("rawvideo"),
            QStringLiteral("-pix_fmt"),   pixelFormat,
            QStringLiteral("-s"),         QStringLiteral("%1x%2").arg(width).arg(height),
            QStringLiteral("-framerate"), rate,
            QStringLiteral("-i"),         QStringLiteral("pipe:0")};
}

bool RawFramePipe::start(const QString& program, const QStringList& arguments, QString* error)
{
    kill();
    m_log = std::make_unique<ExternalTool::LogFile>();
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments(arguments);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    // Without a log file the tool's words come through a pipe, kept to their tail, so a failure
    // still says why.
    m_words = m_log->path().isEmpty() ? std::make_unique<ExternalTool::TailBuffer>() : nullptr;
    if (!m_words)
        m_process->setStandardErrorFile(m_log->path());
    m_process->start(m_words ? QIODevice::ReadWrite : QIODevice::WriteOnly);
    if (!m_process->waitForStarted(FfmpegCli::limits().startMs)) {
        if (error)
            *error = QCoreApplication::translate("FfmpegCli", "Failed to start FFmpeg.");
        kill();
        return false;
    }
    return true;
}

bool RawFramePipe::write(const QImage& frame)
{
    if (!isRunning())
        return false;
    const qsizetype rowBytes = qsizetype(frame.width()) * 4;
    for (int y = 0; y < frame.height(); ++y) {
        const char* row = reinterpret_cast<const char*>(frame.constScanLine(y));
        if (m_process->write(row, rowBytes) != rowBytes)
            return stopped();
    }
    // Drain before the next frame, so the pipe never buffers a video in memory. A tool that
    // takes nothing for the stall bound is taken as dead.
    const int stallMs = FfmpegCli::limits().stallMs;
    while (m_process->bytesToWrite() > 0) {
        const bool wrote = m_process->waitForBytesWritten(stallMs);
        readWords();
        if (!wrote)
            return stopped();
    }
    readWords();
    return isRunning() || stopped();
}

bool RawFramePipe::finish(QString* error)
{
    if (!m_process) {
        if (error)
            *error = QCoreApplication::translate("FfmpegCli", "Failed to start FFmpeg.");
        return false;
    }
    m_process->closeWriteChannel();
    bool ok = m_process->waitForFinished(FfmpegCli::limits().jobMs);
    readWords();
    QString failure;
    if (!ok) {
        failure = QCoreApplication::translate("FfmpegCli", "FFmpeg timed out.");
        m_process->kill();
        m_process->waitForFinished(5000);
    } else if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0) {
        ok = false;
        failure = logTail();
        if (failure.isEmpty())
            failure =
                QCoreApplication::translate("FfmpegCli", "FFmpeg failed (exit code %1).")
                    .arg(m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode()
                                                                         : -1);
    }
    m_process.reset();
    if (!ok && error)
        *error = failure;
    return ok;
}

void RawFramePipe::kill()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}

bool RawFramePipe::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString RawFramePipe::logTail() const
{
    if (m_words)
        return m_words->tail();
    return m_log ? m_log->tail() : QString();
}

bool RawFramePipe::stopped()
{
    // A tool that stopped taking frames has usually just said why on its way out: through a pipe
    // those last words are still unread, so it is given a moment to end.
    if (m_words && m_process) {
        m_process->waitForFinished(200);
        readWords();
    }
    return false;
}

void RawFramePipe::readWords()
{
    if (m_words && m_process)
        m_words->append(m_process->readAllStandardError());
}
