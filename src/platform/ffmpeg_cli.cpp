/*
 * Builds ffmpeg and ffprobe command lines, runs them through ExternalTool::runLogged() and turns
 * what the tools print into durations, container names, stream counts or a plain success. The jobs
 * that write files go through run(), while the probes call runLogged() directly because they read
 * the Result themselves. Inputs are opened through inputArgs(), with a demuxer list picked to suit
 * the call. The time bounds and program overrides are plain globals without a lock, so they must
 * not be set while another thread is inside a probe or job.
 */
#include "platform/ffmpeg_cli.h"

#include "platform/external_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace FfmpegCli {

namespace {

// Read as a run begins, so a change leaves a wait already in progress alone and applies from the
// next run.
Limits g_limits;
QString g_ffmpegOverride;
QString g_ffprobeOverride;

// A probe reads a header; it must not take long.
constexpr int kProbeMs = 30000;

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    // Folders commonly carry the execute bit on Unix, so isExecutable() alone would accept a
    // folder named like the tool.
    return info.isFile() && info.isExecutable();
}

} // namespace

Limits limits()
{
    return g_limits;
}

void setLimits(const Limits& limits)
{
    g_limits = limits;
}

void setExecutableOverride(const QString& ffmpeg, const QString& ffprobe)
{
    g_ffmpegOverride = ffmpeg;
    g_ffprobeOverride = ffprobe;
}

QString findToolExecutable(const QString& name, const QString& applicationDir)
{
    const QDir app(applicationDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                            : applicationDir);
    // The first match wins, so a bundled tool is preferred to an installed one. With /opt/app/bin
    // as the folder, "ffprobe" is tried as /opt/app/Resources/ffmpeg/ffprobe,
    // /opt/app/bin/ffmpeg/ffprobe and /opt/app/bin/ffprobe.
    const QString candidates[] = {
        QFileInfo(app.filePath(QStringLiteral("../Resources/ffmpeg/") + name)).absoluteFilePath(),
        app.filePath(QStringLiteral("ffmpeg/") + name),
        app.filePath(name),
    };
    for (const QString& candidate : candidates) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    return QStandardPaths::findExecutable(name);
}

QString resolveExecutable()
{
    // An override that is no executable file gives an empty path and does not fall back to the
    // lookup, so a wrong override shows up as "not found" rather than running another program.
    if (!g_ffmpegOverride.isEmpty())
        return isExecutableFile(g_ffmpegOverride) ? g_ffmpegOverride : QString();
    return findToolExecutable(QStringLiteral("ffmpeg"));
}

QString resolveFfprobeExecutable()
{
    // Independent of the ffmpeg override: setting only one of the two leaves the other tool to the
    // lookup.
    if (!g_ffprobeOverride.isEmpty())
        return isExecutableFile(g_ffprobeOverride) ? g_ffprobeOverride : QString();
    return findToolExecutable(QStringLiteral("ffprobe"));
}

QString failureText(const ExternalTool::Result& result)
{
    // The flags are tested before the output, because a tool that was stopped or timed out may
    // have printed something that does not explain the failure. The exit code comes last, as it is
    // -1 in those cases too.
    if (!result.started)
        return QCoreApplication::translate("FfmpegCli", "Failed to start FFmpeg.");
    if (result.cancelled)
        return QCoreApplication::translate("FfmpegCli", "FFmpeg was stopped.");
    if (result.timedOut)
        return QCoreApplication::translate("FfmpegCli", "FFmpeg timed out.");
    const QString output = QString::fromUtf8(result.standardError).trimmed();
    if (!output.isEmpty())
        return output;
    return QCoreApplication::translate("FfmpegCli", "FFmpeg failed (exit code %1).")
        .arg(result.exitCode);
}

QString notFoundMessage()
{
    return QCoreApplication::translate(
        "FfmpegCli", "FFmpeg was not found. Install the ffmpeg package of your system, or put "
                     "the ffmpeg program on the PATH.");
}

bool run(const QStringList& arguments, QString* outputOrError, int timeoutMs,
         const std::atomic<bool>* cancel)
{
    const QString ffmpeg = resolveExecutable();
    if (ffmpeg.isEmpty()) {
        if (outputOrError)
            *outputOrError = notFoundMessage();
        return false;
    }
    // A negative timeout is replaced by the job bound here, whereas runLogged() itself would take
    // it as no bound at all.
    const ExternalTool::Result result =
        ExternalTool::runLogged(ffmpeg, arguments, timeoutMs < 0 ? g_limits.jobMs : timeoutMs,
                                /*mergeOutput=*/true, g_limits.startMs, cancel);
    const bool ok = result.started && !result.timedOut && !result.cancelled && result.exitCode == 0;
    // Merging puts both channels into standardError, so the text of a successful run is read from
    // there too. It is only the tail of the log, so a long output arrives without its beginning.
    if (outputOrError)
        *outputOrError = ok ? QString::fromUtf8(result.standardError) : failureText(result);
    return ok;
}

double probeDurationSeconds(const QString& videoPath, const std::atomic<bool>* cancel)
{
    if (videoPath.isEmpty())
        return -1.0;
    const QString ffprobe = resolveFfprobeExecutable();
    if (!ffprobe.isEmpty()) {
        // These options make ffprobe print the bare number, such as "12.480000", with no section
        // lines or key around it, so that the text converts to a double as it stands.
        QStringList arguments{QStringLiteral("-v"),
                              QStringLiteral("error"),
                              QStringLiteral("-show_entries"),
                              QStringLiteral("format=duration"),
                              QStringLiteral("-of"),
                              QStringLiteral("default=noprint_wrappers=1:nokey=1")};
        arguments += inputArgs(videoPath, videoDemuxers() + QLatin1Char(',') + audioDemuxers());
        // Takes the shorter of the two bounds: normally the 30 seconds of a probe, but 500 ms when
        // the job bound has been set to 500. The channels stay apart here, so a warning on
        // standard error can't mix with the number.
        const ExternalTool::Result result =
            ExternalTool::runLogged(ffprobe, arguments, std::min(kProbeMs, g_limits.jobMs), false,
                                    g_limits.startMs, cancel);
        // A cancelled run is caught by its exit code, which stays -1. Control then goes on to
        // ffmpeg, where the same flag ends the run on the first turn of the wait loop.
        if (result.started && !result.timedOut && result.exitCode == 0) {
            bool ok = false;
            const double seconds = QString::fromUtf8(result.standardOutput).trimmed().toDouble(&ok);
            // ffprobe prints "N/A" for a length it does not know, which fails the conversion. That
            // and a length of 0 both lead to the second attempt with ffmpeg.
            if (ok && seconds > 0.0)
                return seconds;
        }
    }
    const QString ffmpeg = resolveExecutable();
    if (!ffmpeg.isEmpty()) {
        QStringList arguments{QStringLiteral("-hide_banner")};
        arguments += inputArgs(videoPath, videoDemuxers() + QLatin1Char(',') + audioDemuxers());
        // No output file: ffmpeg describes the input and exits with an error, which is expected.
        const ExternalTool::Result result = ExternalTool::runLogged(
            ffmpeg, arguments, std::min(kProbeMs, g_limits.jobMs), true, g_limits.startMs, cancel);
        const double seconds = parseDurationText(QString::fromUtf8(result.standardError));
        // Unlike above, 0 is accepted here: parseDurationText() reports a missing length as -1,
        // and there is no further source to ask.
        if (seconds >= 0.0)
            return seconds;
    }
    return -1.0;
}

double parseDurationText(const QString& text)
{
    // Compiled once and shared by later calls. The fraction is optional, and "Duration: N/A" does
    // not match, which gives -1.
    static const QRegularExpression duration(
        QStringLiteral("Duration:\\s*(\\d+):(\\d+):(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = duration.match(text);
    if (!match.hasMatch())
        return -1.0;
    bool ok[3] = {};
    // "Duration: 01:02:03.50" gives 3600 + 120 + 3.5 = 3723.5 seconds.
    const double seconds = match.captured(1).toDouble(&ok[0]) * 3600.0 +
                           match.captured(2).toDouble(&ok[1]) * 60.0 +
                           match.captured(3).toDouble(&ok[2]);
    // A run of digits too long for a number is no length at all.
    if (!ok[0] || !ok[1] || !ok[2] || !std::isfinite(seconds))
        return -1.0;
    return seconds;
}

QString probeContainerFormat(const QString& path, const std::atomic<bool>* cancel, QString* error)
{
    if (path.isEmpty())
        return QString();
    const QString ffprobe = resolveFfprobeExecutable();
    if (!ffprobe.isEmpty()) {
        QStringList arguments{QStringLiteral("-v"),
                              QStringLiteral("error"),
                              QStringLiteral("-show_entries"),
                              QStringLiteral("format=format_name"),
                              QStringLiteral("-of"),
                              QStringLiteral("default=noprint_wrappers=1:nokey=1")};
        // The sound demuxers that the duration probe adds are left out, so a WAV or MP3 file fails
        // to open here instead of being named.
        arguments += inputArgs(path, videoDemuxers());
        const ExternalTool::Result result =
            ExternalTool::runLogged(ffprobe, arguments, std::min(kProbeMs, g_limits.jobMs), false,
                                    g_limits.startMs, cancel);
        // Once ffprobe is found its answer is final: a failure returns empty without asking
        // ffmpeg. A cancel ends here as well, through the exit code of -1.
        if (!result.started || result.timedOut || result.exitCode != 0) {
            if (error)
                *error = failureText(result);
            return QString();
        }
        return QString::fromUtf8(result.standardOutput).trimmed();
    }
    // Without ffprobe, ffmpeg's description of the input names it: "Input #0, mov,mp4,..., from".
    const QString ffmpeg = resolveExecutable();
    if (ffmpeg.isEmpty())
        return QString();
    QStringList arguments{QStringLiteral("-hide_banner")};
    arguments += inputArgs(path, videoDemuxers());
    const ExternalTool::Result result = ExternalTool::runLogged(
        ffmpeg, arguments, std::min(kProbeMs, g_limits.jobMs), true, g_limits.startMs, cancel);
    // The name runs up to the last comma before " from ": "Input #0, matroska,webm, from 'a.mkv':"
    // gives "matroska,webm". The exit code is not looked at, since ffmpeg fails for want of an
    // output file even when it could read the input.
    static const QRegularExpression input(QStringLiteral("Input #0, ([^ ]+), from "));
    const QRegularExpressionMatch match = input.match(QString::fromUtf8(result.standardError));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isImportableVideoFormat(const QString& formatName)
{
    if (formatName.isEmpty())
        return false;
    const QStringList allowed = videoDemuxers().split(QLatin1Char(','));
    const QStringList names = formatName.split(QLatin1Char(','));
    // The tools report a demuxer by all its names at once, so "matroska,webm" passes because both
    // are listed, while a single name outside the list refuses the whole format.
    return std::all_of(names.begin(), names.end(),
                       [&](const QString& name) { return allowed.contains(name); });
}

void appendTrimArgs(QStringList& arguments, double startSeconds, double durationSeconds)
{
    // Zero, a negative number and NaN all fail these tests and add no option. The fixed format
    // keeps exponents out of the arguments: 1.5 becomes "1.500".
    if (startSeconds > 0.0)
        arguments << QStringLiteral("-ss") << QString::number(startSeconds, 'f', 3);
    if (durationSeconds > 0.0)
        arguments << QStringLiteral("-t") << QString::number(durationSeconds, 'f', 3);
}

int probeAudioStreamCount(const QString& path, QString* error, const std::atomic<bool>* cancel)
{
    const QString ffprobe = resolveFfprobeExecutable();
    // There is no fallback to ffmpeg here. Callers must keep -1, no answer, apart from 0, which
    // means that the file was read and has no sound.
    if (ffprobe.isEmpty() || path.isEmpty())
        return -1;
    // Selects the audio streams and prints only the index of each on its own line. Two of them
    // give "1\n2\n", which counts as 2 once the empty part after the last newline is skipped.
    QStringList arguments{
        QStringLiteral("-v"),  QStringLiteral("error"),         QStringLiteral("-select_streams"),
        QStringLiteral("a"),   QStringLiteral("-show_entries"), QStringLiteral("stream=index"),
        QStringLiteral("-of"), QStringLiteral("csv=p=0")};
    arguments += inputArgs(path, videoDemuxers() + QLatin1Char(',') + audioDemuxers());
    const ExternalTool::Result result = ExternalTool::runLogged(
        ffprobe, arguments, std::min(kProbeMs, g_limits.jobMs), false, g_limits.startMs, cancel);
    if (!result.started || result.timedOut || result.cancelled || result.exitCode != 0) {
        if (error)
            *error = failureText(result);
        return -1;
    }
    // One line per stream.
    return int(QString::fromUtf8(result.standardOutput)
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
}

bool extractFrames(const QString& videoPath, const QString& outputDir, int fps, QString* error,
                   double startSeconds, double durationSeconds, const std::atomic<bool>* cancel)
{
    if (videoPath.isEmpty() || outputDir.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("FfmpegCli", "Invalid extract path.");
        return false;
    }
    QDir().mkpath(outputDir);
    // No one can answer a prompt in a child process, so -y overwrites existing files without
    // asking and -nostdin keeps ffmpeg from reading commands.
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner"),
                          QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-nostdin")};
    // Must come before inputArgs(): ahead of "-i" ffmpeg applies "-ss" and "-t" to the input,
    // seeking in it and limiting how much is read. After it they would apply to the output.
    appendTrimArgs(arguments, startSeconds, durationSeconds);
    arguments += inputArgs(videoPath, videoDemuxers());
    // A rate of 0 or less becomes 1, as the filter needs a positive rate.
    arguments << QStringLiteral("-vf") << QStringLiteral("fps=%1").arg(std::max(fps, 1))
              << QStringLiteral("-q:v") << QStringLiteral("2") << QStringLiteral("-f")
              << QStringLiteral("image2")
              << outputPattern(outputDir, QStringLiteral("frame_%04d.jpg"));
    return run(arguments, error, -1, cancel);
}

bool extractAudioWav(const QString& videoPath, const QString& wavPath, QString* error,
                     double startSeconds, double durationSeconds, bool mono,
                     const std::atomic<bool>* cancel)
{
    if (videoPath.isEmpty() || wavPath.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("FfmpegCli", "Invalid audio extract path.");
        return false;
    }
    // Only the folder is created here; ffmpeg makes the file itself. If the folder can't be made,
    // ffmpeg's own error reaches the caller through run().
    QDir().mkpath(QFileInfo(wavPath).absolutePath());
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner"),
                          QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-nostdin")};
    appendTrimArgs(arguments, startSeconds, durationSeconds);
    arguments += inputArgs(videoPath, videoDemuxers() + QLatin1Char(',') + audioDemuxers());
    // Sound clips take stereo at 44.1 kHz; a track of another layout (5.1, mono) or rate is
    // converted here rather than refused later.
    arguments << QStringLiteral("-vn") << QStringLiteral("-acodec") << QStringLiteral("pcm_s16le")
              << QStringLiteral("-ac") << (mono ? QStringLiteral("1") : QStringLiteral("2"))
              << QStringLiteral("-ar") << QStringLiteral("44100") << QStringLiteral("-f")
              << QStringLiteral("wav") << ExternalTool::ffmpegFilePath(wavPath);
    // The WAV path goes through ffmpegFilePath() rather than outputPattern(), because this writer
    // makes one file and reads no number field: a doubled "%" would end up in the name.
    return run(arguments, error, -1, cancel);
}

QStringList listExtractedFrames(const QString& dir)
{
    const QDir folder(dir);
    if (dir.isEmpty() || !folder.exists())
        return {};
    // Tried in order, and the first group with a matching name decides, so JPEG and PNG files are
    // never mixed in one list. When none of that group's files is readable the result is empty,
    // and later groups are not tried.
    const QStringList filters[] = {
        {QStringLiteral("frame_*.jpg"), QStringLiteral("frame_*.jpeg")},
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
        {QStringLiteral("frame_*.png")},
        {QStringLiteral("*.png")},
    };
    for (const QStringList& filter : filters) {
        const QStringList names = folder.entryList(filter, QDir::Files, QDir::Name);
        if (names.isEmpty())
            continue;
        QStringList paths;
        for (const QString& name : names) {
            const QString path = folder.absoluteFilePath(name);
            // Asks for the size from the image's header without decoding the pixels, which keeps a
            // long list cheap. An unreadable file gives an invalid size of -1 by -1 and is left
            // out.
            const QSize size = QImageReader(path).size();
            if (size.width() > 0 && size.height() > 0)
                paths << path;
        }
        return paths;
    }
    return {};
}

QStringList inputArgs(const QString& path, const QString& demuxers)
{
    // The whitelists must stand before "-i", since ffmpeg applies options to the next file named.
    // What a caller appends after this list belongs to the output.
    return {QStringLiteral("-protocol_whitelist"),
            QStringLiteral("file"),
            QStringLiteral("-format_whitelist"),
            demuxers,
            QStringLiteral("-i"),
            ExternalTool::ffmpegFilePath(path)};
}

// Used both as ffmpeg's whitelist and as the list isImportableVideoFormat() checks, so a name
// added here widens both. All the names of a demuxer have to be present, because that check wants
// every one, and the list is split at bare commas, so it must have no spaces.
QString videoDemuxers()
{
    // The MP4 family is one demuxer; playlists, concat lists and image patterns are left out on
    // purpose: they open further files.
    return QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,flv,asf,mpeg,mpegts,"
                          "mpegvideo,m4v,h264,hevc,ogg,gif,ivf,mxf,dv");
}

// Holds movie containers as well, because a sound track may come in one. Callers join it to the
// video list, where names such as "ogg" then appear twice; that does not matter to a whitelist.
QString audioDemuxers()
{
    return QStringLiteral("wav,w64,mp3,flac,ogg,aiff,caf,aac,mov,mp4,m4a,matroska,webm,wv");
}

QString imageDemuxers()
{
    // This demuxer reads the PNG data of the one file it is given, whereas ffmpeg's image sequence
    // demuxer could take a "%" in the name as a number field.
    return QStringLiteral("png_pipe");
}

QString outputPattern(const QString& folderOrFile, const QString& pattern)
{
    QString escaped = pattern.isEmpty() ? QFileInfo(folderOrFile).absoluteFilePath()
                                        : QDir(folderOrFile).absolutePath() + QLatin1Char('/');
    // Done before the pattern is appended, so that the pattern's own number field survives: the
    // folder "/tmp/50%" with "frame_%04d.jpg" gives "file:/tmp/50%%/frame_%04d.jpg".
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("file:") + escaped + pattern;
}

} // namespace FfmpegCli
