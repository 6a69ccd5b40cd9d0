/*
 * Encodes images to an MP4 by piping raw frames to ffmpeg, and reads a video's size, frame count
 * and duration with ffprobe. open starts the tool on a partial file beside the target, writeFrame
 * fits and sends one frame at a time, and finish waits for the tool and then moves the partial
 * file over the target. Holding a pipe is what marks the video as open. Failures that go through
 * fail, like abort itself, drop the pipe and remove the partial file.
 */
#include "platform/video_writer.h"

#include "platform/external_tool.h"
#include "platform/ffmpeg_cli.h"
#include "platform/partial_file.h"
#include "platform/raw_frame_pipe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace {

// Messages the export shows the user when the video cannot be written or read.
QString videoText(const char* text)
{
    // The lookup happens at run time, so callers wrap their literals in QT_TRANSLATE_NOOP with
    // this same context for the translation tools to find.
    return QCoreApplication::translate("VideoWriter", text);
}

} // namespace

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter()
{
    // A writer destroyed before finish succeeds gives the video up, partial file included.
    if (m_pipe)
        abort();
}

// Ends the whole video, not just the current call, and returns false so that callers can return it
// directly. Errors after which the video should stay open must not go through here.
bool VideoWriter::fail(const QString& message, QString* error)
{
    if (error)
        *error = message;
    abort();
    return false;
}

bool VideoWriter::open(const QString& outputPath, const Options& options, QString* error)
{
    if (m_pipe)
        abort();
    m_frames = 0;
    m_options = options;
    // yuv420p stores colour at half the width and height, so a size such as 1921 by 1080 is
    // refused before the tool starts.
    if (options.width <= 0 || options.height <= 0 || options.width % 2 || options.height % 2)
        return fail(
            videoText(QT_TRANSLATE_NOOP("VideoWriter",
                                        "The video size must be positive and even (got %1 by %2)."))
                .arg(options.width)
                .arg(options.height),
            error);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(options.fps > 0.0 && options.fps <= 1000.0))
        return fail(videoText(QT_TRANSLATE_NOOP("VideoWriter",
                                                "The frame rate must be between 0 and 1000.")),
                    error);

    const QString ffmpeg = options.ffmpegPath.isEmpty()
                               ? FfmpegCli::resolveExecutable()
                               : ExternalTool::locate(QStringLiteral("ffmpeg"), options.ffmpegPath);
    if (ffmpeg.isEmpty())
        return fail(
            videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video tool ffmpeg was not found.")),
            error);

    // Made absolute once, so a later change of working directory can't part the partial file from
    // its target.
    m_outputPath = QFileInfo(outputPath).absoluteFilePath();
    m_partialPath =
        partialPathBeside(m_outputPath, QStringLiteral("partial"), QStringLiteral("mp4"));

    // Standard input carries the frames, so the tool must neither take commands from it (-nostdin)
    // nor ask before overwriting (-y).
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-nostdin"),
                          QStringLiteral("-y")};
    // Premultiplied ARGB32 lies in memory as B, G, R, A; the encoder drops the alpha.
    arguments += RawFramePipe::rawInputArgs(options.width, options.height, QStringLiteral("bgra"),
                                            QString::number(options.fps, 'g', 17));
    arguments << QStringLiteral("-vf")
              // Tags alone shift colours visibly: convert the matrix for real.
              << QStringLiteral("scale=out_color_matrix=bt709:out_range=tv,format=yuv420p")
              << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-profile:v")
              << QStringLiteral("high")
              // At the bit rates we ask for, a faster preset costs little quality and keeps a
              // 1080p export well above 20 frames a second.
              << QStringLiteral("-preset") << QStringLiteral("fast");
    // At 0 or below no rate is passed, and the encoder's default rate control applies.
    if (options.bitrateBps > 0)
        arguments << QStringLiteral("-b:v") << QString::number(options.bitrateBps);
    // These tags must agree with the matrix and range of the scale filter above, or players would
    // decode the colours wrongly. The +faststart flag moves the index to the front once encoding
    // ends, work that falls within the wait in finish.
    arguments << QStringLiteral("-colorspace") << QStringLiteral("bt709")
              << QStringLiteral("-color_primaries") << QStringLiteral("bt709")
              << QStringLiteral("-color_trc") << QStringLiteral("bt709")
              << QStringLiteral("-color_range") << QStringLiteral("tv")
              << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
              << QStringLiteral("mp4") << ExternalTool::ffmpegFilePath(m_partialPath);

    // Stored before starting, so that a failed start is cleaned up by abort like any other
    // failure.
    m_pipe = std::make_unique<RawFramePipe>();
    QString startError;
    if (!m_pipe->start(ffmpeg, arguments, &startError))
        return fail(
            videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video tool could not be started: %1"))
                .arg(startError),
            error);
    return true;
}

bool VideoWriter::writeFrame(const QImage& frame, QString* error)
{
    if (!m_pipe)
        return fail(videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video is not open.")), error);
    // Raw video has no frame headers: the tool cuts the stream by byte count alone, 8294400 bytes
    // for 1920 by 1080. A frame of another size would shift all those after it, so each is fitted
    // first.
    const QImage fitted = fitFrameToSize(frame, QSize(m_options.width, m_options.height));
    if (fitted.isNull()) {
        // An empty frame, or one whose fitted copy could not be allocated: nothing went to the
        // tool, so the video stays open for the caller to go on or abort.
        if (error)
            *error = videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video frame is empty."));
        return false;
    }
    if (!m_pipe->write(fitted)) {
        // Kept open: the caller decides whether to abort, and finish() reports the tool's words.
        if (error)
            *error = videoText(
                QT_TRANSLATE_NOOP("VideoWriter", "The video tool stopped accepting frames."));
        return false;
    }
    // Counts only frames the pipe took completely.
    ++m_frames;
    return true;
}

bool VideoWriter::finish(QString* error)
{
    if (!m_pipe)
        return fail(videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video is not open.")), error);
    QString toolError;
    // The tool's exit comes before the move, because the MP4 is complete only then.
    if (!m_pipe->finish(&toolError))
        return fail(toolError, error);
    QString reason;
    // The partial path is still set here, so a failed move also removes the partial file.
    if (!moveOver(m_partialPath, m_outputPath, &reason))
        return fail(
            videoText(QT_TRANSLATE_NOOP("VideoWriter", "Could not write %1.")).arg(m_outputPath) +
                QLatin1Char(' ') + reason,
            error);
    m_pipe.reset();
    // Forgotten after the move, so a later abort has nothing to remove.
    m_partialPath.clear();
    return true;
}

// The tool is killed before its file is removed, so it isn't still writing there. A second call
// finds neither pipe nor path and does nothing.
void VideoWriter::abort()
{
    if (m_pipe) {
        m_pipe->kill();
        m_pipe.reset();
    }
    if (!m_partialPath.isEmpty())
        QFile::remove(m_partialPath);
    m_partialPath.clear();
}

bool VideoWriter::isOpen() const
{
    return m_pipe != nullptr;
}

// The text goes with the pipe, so it must be fetched before abort or a finish, successful or not.
QString VideoWriter::toolLogTail() const
{
    return m_pipe ? m_pipe->logTail() : QString();
}

// Pads or crops without scaling, anchored at the top left. A 101 by 51 frame fitted to 102 by 52
// repeats column 100 at column 101 and row 50 at row 51; a larger frame loses its right and bottom
// edges. Null when the frame or size is empty or the canvas can't be allocated.
QImage fitFrameToSize(const QImage& frame, QSize size)
{
    if (frame.isNull() || size.isEmpty())
        return QImage();
    // Gives the four-byte B, G, R, A layout that open announced to the tool, even when the size
    // already fits.
    QImage converted = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.size() == size)
        return converted;
    const int w = converted.width();
    const int h = converted.height();
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return QImage();
    // Edges are repeated for one pixel only; a wider gap stays black beyond it.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // Source mode copies pixels with their alpha instead of blending them over the black.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, converted);
    if (size.width() > w)
        painter.drawImage(QPoint(w, 0), converted, QRect(w - 1, 0, 1, h));
    if (size.height() > h)
        painter.drawImage(QPoint(0, h), converted, QRect(0, h - 1, w, 1));
    // The corner belongs to neither strip, so it is filled from the last pixel.
    if (size.width() > w && size.height() > h)
        painter.drawImage(QPoint(w, h), converted, QRect(w - 1, h - 1, 1, 1));
    return canvas;
}

VideoProbe probeVideo(const QString& path, const QString& ffprobePath)
{
    VideoProbe probe;
    const QString ffprobe = ffprobePath.isEmpty()
                                ? FfmpegCli::resolveFfprobeExecutable()
                                : ExternalTool::locate(QStringLiteral("ffprobe"), ffprobePath);
    if (ffprobe.isEmpty()) {
        probe.error =
            videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video tool ffprobe was not found."));
        return probe;
    }
    // With -count_frames the whole stream is decoded and counted instead of trusting the header,
    // so the time grows with the video's length; hence the job limit below.
    QStringList arguments{QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-select_streams"),
                          QStringLiteral("v:0"),
                          QStringLiteral("-count_frames"),
                          QStringLiteral("-show_entries"),
                          QStringLiteral("stream=width,height,nb_read_frames:format=duration"),
                          QStringLiteral("-of"),
                          QStringLiteral("json")};
    arguments += FfmpegCli::inputArgs(path, FfmpegCli::videoDemuxers());
    const ExternalTool::Result result = ExternalTool::runLogged(
        ffprobe, arguments, FfmpegCli::limits().jobMs, false, FfmpegCli::limits().startMs);
    if (!result.started || result.exitCode != 0) {
        probe.error = videoText(QT_TRANSLATE_NOOP("VideoWriter", "Could not read the video: %1"))
                          .arg(QString::fromUtf8(result.standardError).trimmed());
        return probe;
    }
    const QJsonObject root = QJsonDocument::fromJson(result.standardOutput).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    // Output that isn't valid JSON parses to an empty object and ends here as well.
    if (streams.isEmpty()) {
        probe.error =
            videoText(QT_TRANSLATE_NOOP("VideoWriter", "The file holds no video stream."));
        return probe;
    }
    const QJsonObject stream = streams.first().toObject();
    probe.width = stream.value(QStringLiteral("width")).toInt();
    probe.height = stream.value(QStringLiteral("height")).toInt();
    // ffprobe prints this count and the duration as JSON strings, unlike width and height, so they
    // are converted from text; a missing or non-numeric value becomes 0.
    probe.frameCount = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
    probe.durationSeconds = root.value(QStringLiteral("format"))
                                .toObject()
                                .value(QStringLiteral("duration"))
                                .toString()
                                .toDouble();
    // Only the size decides success: a frame count or duration of 0 still passes, so callers that
    // need those must check them.
    probe.ok = probe.width > 0 && probe.height > 0;
    if (!probe.ok)
        probe.error = videoText(QT_TRANSLATE_NOOP("VideoWriter", "The video stream has no size."));
    return probe;
}
