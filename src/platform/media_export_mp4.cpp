// The MP4 export session: frames piped into one ffmpeg encode, the soundtrack joined afterwards
// by a second ffmpeg run that copies the video and encodes the sound as AAC.
#include "platform/media_export.h"

#include "platform/media_export_support.h"

#include "platform/external_tool.h"
#include "platform/ffmpeg_cli.h"
#include "platform/partial_file.h"
#include "platform/video_bitrate.h"
#include "platform/video_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace MediaExport {

using detail::exportText;
using detail::fail;
using detail::withToolWords;

namespace {

// Frame times are kept in ticks of 1/600 s, so every common rate (12, 24, 25, 30, 60) is exact.
constexpr int kTimeScale = 600;
// Beyond what H.264 encoders take (and far beyond any export size).
constexpr int kMaxSide = 16384;

// Rates the AAC encoder takes; anything else is resampled to 48 kHz.
bool aacTakesRate(int rate)
{
    static constexpr int kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                     22050, 16000, 12000, 11025, 8000,  7350};
    return std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

QString soundInputDemuxers()
{
    return FfmpegCli::audioDemuxers() + QLatin1Char(',') + FfmpegCli::videoDemuxers();
}

// The first audio stream's sample rate: 0 when the file has no audio stream, -1 when it can't be
// told because there is no ffprobe. False with the tool's reason when the probe failed: a
// soundtrack that cannot be read is a failure of the export, never a video that is silent.
bool soundtrackSampleRate(const QString& path, int* rate, QString* error)
{
    *rate = -1;
    const QString ffprobe = FfmpegCli::resolveFfprobeExecutable();
    if (ffprobe.isEmpty())
        return true;
    QStringList arguments{QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-select_streams"),
                          QStringLiteral("a:0"),
                          QStringLiteral("-show_entries"),
                          QStringLiteral("stream=sample_rate"),
                          QStringLiteral("-of"),
                          QStringLiteral("csv=p=0")};
    arguments += FfmpegCli::inputArgs(path, soundInputDemuxers());
    const FfmpegCli::Limits limits = FfmpegCli::limits();
    // A probe reads a header: it is not given the bound of a whole encode.
    constexpr int kProbeMs = 30000;
    const ExternalTool::Result result = ExternalTool::runLogged(
        ffprobe, arguments, std::min(kProbeMs, limits.jobMs), false, limits.startMs);
    if (!result.started || result.timedOut || result.exitCode != 0)
        return fail(error, FfmpegCli::failureText(result));
    // The stream can be listed more than once (also under a program): the first line counts.
    const QString first = QString::fromUtf8(result.standardOutput).trimmed().section(u'\n', 0, 0);
    *rate = std::max(0, first.trimmed().toInt());
    return true;
}

} // namespace

struct Mp4SessionState
{
    VideoWriter writer;
    QString outputPath;
    QString videoPath; // what the writer writes: outputPath, or a hidden temporary to join sound to
    QString soundtrackPath;
    int width = 0;
    int height = 0;
    int framesWritten = 0;
    double fps = 12.0;
    int frameTicks = kTimeScale / 12;
    bool started = false;
    bool finished = false;
};

Mp4Session::Mp4Session() = default;

Mp4Session::~Mp4Session()
{
    abort();
}

bool Mp4Session::start(int width, int height, double fps, const QString& soundtrackPath,
                       const QString& outputPath, QString* error)
{
    abort();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport", "Invalid video size.")));
    auto state = std::make_unique<Mp4SessionState>();
    const double rate = fps > 0.0 ? fps : 12.0;
    state->frameTicks = std::max(1, int(std::lround(std::min(double(kTimeScale) / rate, 1e6))));
    state->fps = double(kTimeScale) / state->frameTicks;
    state->outputPath = QFileInfo(outputPath).absoluteFilePath();
    state->soundtrackPath = soundtrackPath;
    state->videoPath = !soundtrackPath.isEmpty() && QFileInfo(soundtrackPath).isFile()
                           ? partialPathBeside(state->outputPath, QStringLiteral("video_temp"),
                                               QStringLiteral("mp4"))
                           : state->outputPath;
    state->width = width + width % 2;
    state->height = height + height % 2;

    const QString ffmpeg = FfmpegCli::resolveExecutable();
    if (ffmpeg.isEmpty())
        return fail(error, FfmpegCli::notFoundMessage());
    VideoWriter::Options options;
    options.width = state->width;
    options.height = state->height;
    options.fps = state->fps;
    options.ffmpegPath = ffmpeg;
    options.bitrateBps = recommendedVideoBitrateBps(width, height, rate);
    QString writerError;
    if (!state->writer.open(state->videoPath, options, &writerError))
        return fail(error, writerError.isEmpty()
                               ? exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                              "Unable to start video export."))
                               : writerError);
    state->started = true;
    m_state = std::move(state);
    return true;
}

bool Mp4Session::addFrame(const QImage& image, QString* error)
{
    if (!isStarted())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The video exporter is not started.")));
    if (image.isNull())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "Unable to encode an empty video frame.")));
    if (!m_state->writer.writeFrame(image)) {
        // The run ends here (finish is not reached), so what the encoder said goes with it.
        return fail(error, withToolWords(exportText(QT_TRANSLATE_NOOP(
                                             "MediaExport", "Unable to append video frame.")),
                                         m_state->writer.toolLogTail()));
    }
    ++m_state->framesWritten;
    return true;
}

bool Mp4Session::finish(QString* error, const std::function<void()>& beforeSound)
{
    if (!isStarted())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The video exporter is not started.")));
    Mp4SessionState& state = *m_state;
    if (state.framesWritten < 1) {
        fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport", "There are no frames to export.")));
        abort();
        return false;
    }
    QString writerError;
    if (!state.writer.finish(&writerError)) {
        fail(error, writerError.isEmpty()
                        ? exportText(QT_TRANSLATE_NOOP("MediaExport", "Unknown export failure."))
                        : writerError);
        abort();
        return false;
    }
    state.finished = true;
    if (state.videoPath == state.outputPath)
        return true;

    // On any failure below the temporary video goes and the output stays as it was.
    const auto failWith = [&](const QString& message) {
        fail(error, message);
        QFile::remove(state.videoPath);
        m_state.reset();
        return false;
    };
    int soundRate = 0;
    QString probeError;
    if (QFileInfo(state.soundtrackPath).isFile() &&
        !soundtrackSampleRate(state.soundtrackPath, &soundRate, &probeError))
        return failWith(withToolWords(
            exportText(QT_TRANSLATE_NOOP("MediaExport", "Unable to read the soundtrack.")),
            probeError));
    if (soundRate == 0) {
        // No soundtrack any more, or a file without an audio stream: the video alone.
        QString reason;
        if (!moveOver(state.videoPath, state.outputPath, &reason))
            return failWith(
                withToolWords(exportText(QT_TRANSLATE_NOOP(
                                  "MediaExport", "Unable to move exported video into place.")),
                              reason));
        return true;
    }

    if (beforeSound)
        beforeSound();
    const QString joined =
        partialPathBeside(state.outputPath, QStringLiteral("partial"), QStringLiteral("mp4"));
    const double seconds = double(state.framesWritten) * state.frameTicks / kTimeScale;
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-nostdin"),
                          QStringLiteral("-y")};
    arguments += FfmpegCli::inputArgs(state.videoPath, QStringLiteral("mov"));
    arguments += FfmpegCli::inputArgs(state.soundtrackPath, soundInputDemuxers());
    arguments << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map")
              << QStringLiteral("1:a:0?") << QStringLiteral("-c:v") << QStringLiteral("copy")
              << QStringLiteral("-c:a") << QStringLiteral("aac");
    if (soundRate > 0 && !aacTakesRate(soundRate))
        arguments << QStringLiteral("-ar") << QStringLiteral("48000");
    // A length, not "shortest": a long soundtrack is cut at the video's end, and a short one
    // simply ends early without shortening the video.
    arguments << QStringLiteral("-t") << QString::number(seconds, 'f', 6)
              << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
              << QStringLiteral("mp4") << ExternalTool::ffmpegFilePath(joined);
    QString joinError;
    if (!FfmpegCli::run(arguments, &joinError, -1)) {
        QFile::remove(joined);
        return failWith(joinError.isEmpty()
                            ? exportText(QT_TRANSLATE_NOOP(
                                  "MediaExport", "Unable to combine the video and soundtrack."))
                            : joinError);
    }
    QString reason;
    if (!moveOver(joined, state.outputPath, &reason)) {
        QFile::remove(joined);
        return failWith(
            withToolWords(exportText(QT_TRANSLATE_NOOP(
                              "MediaExport", "Unable to move exported video into place.")),
                          reason));
    }
    QFile::remove(state.videoPath);
    return true;
}

void Mp4Session::abort()
{
    if (!m_state)
        return;
    if (m_state->started && !m_state->finished) {
        m_state->writer.abort();
        if (m_state->videoPath != m_state->outputPath)
            QFile::remove(m_state->videoPath);
    }
    m_state.reset();
}

bool Mp4Session::isStarted() const
{
    return m_state && m_state->started && !m_state->finished;
}

bool exportMp4FromSequence(const QString& framePattern, int frameCount, int width, int height,
                           double fps, const QString& soundtrackPath, const QString& outputPath,
                           QString* error)
{
    if (frameCount < 1)
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "There are no frames to export.")));
    Mp4Session session;
    if (!session.start(width, height, fps, soundtrackPath, outputPath, error))
        return false;
    for (int n = 1; n <= frameCount; ++n) {
        const QString path = sequenceFramePath(framePattern, n);
        const QImage image(path);
        if (image.isNull()) {
            return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                            "Unable to load frame image: %1"))
                                   .arg(path));
        }
        if (!session.addFrame(image, error))
            return false;
    }
    return session.finish(error);
}

QString sequenceFramePath(const QString& framePattern, int index)
{
    return QString(framePattern)
        .replace(QStringLiteral("%04d"), QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0')));
}

} // namespace MediaExport
