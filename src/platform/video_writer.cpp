#include "platform/video_writer.h"

#include "platform/external_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter()
{
    if (m_process)
        abort();
}

bool VideoWriter::fail(const QString& message, QString* error)
{
    if (error)
        *error = message;
    abort();
    return false;
}

bool VideoWriter::open(const QString& outputPath, const Options& options, QString* error)
{
    if (m_process)
        abort();
    m_frames = 0;
    m_options = options;
    if (options.width <= 0 || options.height <= 0 || options.width % 2 || options.height % 2)
        return fail(QStringLiteral("The video size must be positive and even (got %1 by %2).")
                        .arg(options.width)
                        .arg(options.height),
                    error);
    if (!(options.fps > 0.0 && options.fps <= 1000.0))
        return fail(QStringLiteral("The frame rate must be between 0 and 1000."), error);

    const QString ffmpeg = ExternalTool::locate(QStringLiteral("ffmpeg"), options.ffmpegPath);
    if (ffmpeg.isEmpty())
        return fail(QStringLiteral("The video tool ffmpeg was not found."), error);

    const QFileInfo target(outputPath);
    m_outputPath = target.absoluteFilePath();
    m_partialPath = target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                    QStringLiteral(".partial.mp4");
    QFile::remove(m_partialPath);

    const QStringList arguments{
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"),
        QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgba"),
        QStringLiteral("-s"), QStringLiteral("%1x%2").arg(options.width).arg(options.height),
        QStringLiteral("-r"), QString::number(options.fps, 'g', 10), QStringLiteral("-i"),
        QStringLiteral("pipe:0"),
        // Tags alone shift colours visibly: convert the matrix for real.
        QStringLiteral("-vf"), QStringLiteral("scale=out_color_matrix=bt709"),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p"), QStringLiteral("-colorspace"), QStringLiteral("bt709"),
        QStringLiteral("-color_primaries"), QStringLiteral("bt709"), QStringLiteral("-color_trc"),
        QStringLiteral("bt709"), QStringLiteral("-movflags"), QStringLiteral("+faststart"),
        QStringLiteral("-f"), QStringLiteral("mp4"), ExternalTool::ffmpegFilePath(m_partialPath)};

    m_process = std::make_unique<QProcess>();
    m_process->setProgram(ffmpeg);
    m_process->setArguments(arguments);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QIODevice::ReadWrite);
    if (!m_process->waitForStarted())
        return fail(
            QStringLiteral("The video tool could not be started: %1").arg(m_process->errorString()),
            error);
    return true;
}

bool VideoWriter::writeFrame(const QImage& frame, QString* error)
{
    if (!m_process)
        return fail(QStringLiteral("The video is not open."), error);
    QImage rgba = frame.size() == QSize(m_options.width, m_options.height)
                      ? frame
                      : frame.scaled(m_options.width, m_options.height, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    rgba.convertTo(QImage::Format_RGBA8888);
    const qsizetype rowBytes = qsizetype(m_options.width) * 4;
    for (int y = 0; y < rgba.height(); ++y) {
        const char* row = reinterpret_cast<const char*>(rgba.constScanLine(y));
        qsizetype written = 0;
        while (written < rowBytes) {
            const qint64 n = m_process->write(row + written, rowBytes - written);
            if (n < 0)
                return fail(QStringLiteral("The video tool stopped accepting frames."), error);
            written += n;
        }
    }
    // Keep the pipe from buffering whole videos in memory.
    while (m_process->bytesToWrite() > 0) {
        if (!m_process->waitForBytesWritten(30000))
            return fail(QStringLiteral("The video tool stopped accepting frames: %1")
                            .arg(QString::fromLocal8Bit(m_process->readAllStandardError())),
                        error);
    }
    ++m_frames;
    return true;
}

bool VideoWriter::finish(QString* error)
{
    if (!m_process)
        return fail(QStringLiteral("The video is not open."), error);
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(600000))
        return fail(QStringLiteral("The video tool did not finish."), error);
    const QString diagnostics = QString::fromLocal8Bit(m_process->readAllStandardError()).trimmed();
    if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0)
        return fail(QStringLiteral("The video tool failed: %1").arg(diagnostics), error);
    m_process.reset();
    if (QFile::exists(m_outputPath) && !QFile::remove(m_outputPath))
        return fail(QStringLiteral("Could not replace %1.").arg(m_outputPath), error);
    if (!QFile::rename(m_partialPath, m_outputPath))
        return fail(QStringLiteral("Could not write %1.").arg(m_outputPath), error);
    return true;
}

void VideoWriter::abort()
{
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }
    if (!m_partialPath.isEmpty())
        QFile::remove(m_partialPath);
}

VideoProbe probeVideo(const QString& path, const QString& ffprobePath)
{
    VideoProbe probe;
    const QString ffprobe = ExternalTool::locate(QStringLiteral("ffprobe"), ffprobePath);
    if (ffprobe.isEmpty()) {
        probe.error = QStringLiteral("The video tool ffprobe was not found.");
        return probe;
    }
    const ExternalTool::Result result = ExternalTool::run(
        ffprobe,
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
         QStringLiteral("v:0"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
         QStringLiteral("stream=width,height,nb_read_frames:format=duration"),
         QStringLiteral("-of"), QStringLiteral("json"), ExternalTool::ffmpegFilePath(path)});
    if (!result.started || result.exitCode != 0) {
        probe.error = QStringLiteral("Could not read the video: %1")
                          .arg(QString::fromLocal8Bit(result.standardError).trimmed());
        return probe;
    }
    const QJsonObject root = QJsonDocument::fromJson(result.standardOutput).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    if (streams.isEmpty()) {
        probe.error = QStringLiteral("The file holds no video stream.");
        return probe;
    }
    const QJsonObject stream = streams.first().toObject();
    probe.width = stream.value(QStringLiteral("width")).toInt();
    probe.height = stream.value(QStringLiteral("height")).toInt();
    probe.frameCount = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
    probe.durationSeconds = root.value(QStringLiteral("format"))
                                .toObject()
                                .value(QStringLiteral("duration"))
                                .toString()
                                .toDouble();
    probe.ok = probe.width > 0 && probe.height > 0;
    if (!probe.ok)
        probe.error = QStringLiteral("The video stream has no size.");
    return probe;
}
