#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

namespace ExternalTool {
struct Result;
}

// Runs the external ffmpeg and ffprobe programs as child processes: finds them, measures a media
// file's length, extracts a video's frames as numbered JPEG files and its sound as a PCM WAV file,
// and lists the extracted frames. No state: every call runs synchronously on the calling thread
// and waits, within bounds, for the tool to end; the long jobs take a cancel flag, so that a
// caller running them on a worker can stop them from the window's thread.
//
// Every file a user names reaches the tools as "file:" with only the file protocol and the
// expected demuxers allowed, so a playlist or concat list renamed .mp4 reads no other file.
namespace FfmpegCli {

// Bounds on every wait for a tool: starting, a frame pipe making no progress, a whole job.
struct Limits
{
    int startMs = 15000;
    int stallMs = 60000;
    int jobMs = 3600000;
};
Limits limits();
// Tests shorten the bounds; setLimits(Limits()) restores the defaults.
void setLimits(const Limits& limits);

// Test seam: when set (non-empty), these programs are used in place of the lookup. Pass empty
// strings to return to the lookup.
void setExecutableOverride(const QString& ffmpeg, const QString& ffprobe);

// The shared lookup: the application folder's "../Resources/ffmpeg/", "ffmpeg/" and the folder
// itself, then the PATH; only an executable file counts (the "ffmpeg" folder itself is no tool).
// Empty when none is found. applicationDir empty: the running program's folder.
QString findToolExecutable(const QString& name, const QString& applicationDir = QString());
QString resolveExecutable();
QString resolveFfprobeExecutable();

// The message when ffmpeg can't be found.
QString notFoundMessage();

// Why a run of ffmpeg or ffprobe failed: not started, stopped, timed out, or else what the tool
// printed (its exit code when it printed nothing).
QString failureText(const ExternalTool::Result& result);

// Runs ffmpeg with `arguments`; output and errors are read as one text. timeoutMs -1 means the
// job bound of limits(). True on a normal exit with code 0; outputOrError then gets the output,
// otherwise the error text.
// A `cancel` that becomes true kills the tool; the result is then false.
bool run(const QStringList& arguments, QString* outputOrError, int timeoutMs,
         const std::atomic<bool>* cancel = nullptr);

// Seconds of media, read with ffprobe or else from ffmpeg's "Duration:" line; -1 when unknown.
// A `cancel` that becomes true stops the probe (the length is then unknown).
double probeDurationSeconds(const QString& videoPath, const std::atomic<bool>* cancel = nullptr);
// The seconds of the first "Duration: hh:mm:ss.ss" in ffmpeg's description of an input; -1 when
// there is none.
double parseDurationText(const QString& text);

// The container of a media file as ffprobe names it ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm",
// ...), read only through the video demuxers; empty when it can't be opened that way.
// A `cancel` that becomes true stops the probe (the format is then empty).
// When ffprobe fails, `error` (when given) gets its reason.
QString probeContainerFormat(const QString& path, const std::atomic<bool>* cancel = nullptr,
                             QString* error = nullptr);
// Whether every name of such a format is a video container that reads no other file.
bool isImportableVideoFormat(const QString& formatName);

// The number of audio streams of a media file, read with ffprobe; -1 when it can't be told: then
// `error` gets the probe's reason, or stays empty when there is no ffprobe to ask.
int probeAudioStreamCount(const QString& path, QString* error = nullptr,
                          const std::atomic<bool>* cancel = nullptr);

// "-ss" and "-t" with three decimals, each only when above 0.
void appendTrimArgs(QStringList& arguments, double startSeconds, double durationSeconds);

// Frames as "frame_0001.jpg", ... in outputDir (created), at fps frames per second (at least 1).
bool extractFrames(const QString& videoPath, const QString& outputDir, int fps,
                   QString* error = nullptr, double startSeconds = 0.0,
                   double durationSeconds = 0.0, const std::atomic<bool>* cancel = nullptr);

// The sound as 16-bit PCM WAV at 44100 Hz, stereo (the form sound clips take, whatever the
// source's layout: a 5.1 track is mixed down) or, with `mono`, one channel.
bool extractAudioWav(const QString& videoPath, const QString& wavPath, QString* error = nullptr,
                     double startSeconds = 0.0, double durationSeconds = 0.0, bool mono = false,
                     const std::atomic<bool>* cancel = nullptr);

// Absolute paths of the readable frame images in dir, by name: "frame_*.jpg"/".jpeg", else any
// JPEG, else "frame_*.png", else any PNG.
QStringList listExtractedFrames(const QString& dir);

// The arguments that open `path` as an input of ffmpeg or ffprobe: only local files, only the
// given demuxers (a comma-separated list), the path as "file:".
QStringList inputArgs(const QString& path, const QString& demuxers);
// Demuxer lists for videos, sound files and PNG images.
QString videoDemuxers();
QString audioDemuxers();
QString imageDemuxers();

// An output pattern for ffmpeg's numbered-image writer: "file:", the folder (or, without a
// pattern, the file) with every "%" doubled so that a "%" in a name is not read as a number
// field, then `pattern` (for example "frame_%04d.jpg") as it stands.
QString outputPattern(const QString& folderOrFile, const QString& pattern = QString());

} // namespace FfmpegCli
