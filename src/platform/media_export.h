#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// The program's media layer for exports and sound files, on the ffmpeg and ffprobe programs and
// libsndfile: MP4 (H.264) writing with the soundtrack joined, animated GIF writing and reading,
// and WAV checks and conversion. Every function that takes a QString* error accepts null; on
// failure it gets the message, on success it is left untouched.
namespace MediaExport {

struct Mp4SessionState;

// Turns a stream of rendered frames into an H.264 MP4 and, when a soundtrack file is given,
// joins it at the end. Calling order: start, addFrame any number of times, then finish or abort.
// Nothing is written at the output path until finish succeeds: a cancelled or failed export
// leaves the file that was there as it was.
class Mp4Session
{
public:
    Mp4Session();
    // Aborts: an unfinished export's partial files are removed; a finished file stays.
    ~Mp4Session();
    Mp4Session(const Mp4Session&) = delete;
    Mp4Session& operator=(const Mp4Session&) = delete;

    // fps 0 or below means 12. Odd sizes are rounded up to even ones (H.264 in 4:2:0 needs
    // them), the extra column or row filled from the frame's edge.
    bool start(int width, int height, double fps, const QString& soundtrackPath,
               const QString& outputPath, QString* error = nullptr);
    // Any size and format: converted to premultiplied ARGB32, fitted by edge fill to the session.
    bool addFrame(const QImage& image, QString* error = nullptr);
    // beforeSound is called once the video is whole and just before the soundtrack is joined to
    // it (the longer step), so a caller can say so while it runs; not called without sound.
    bool finish(QString* error = nullptr, const std::function<void()>& beforeSound = {});
    void abort();
    bool isStarted() const;

private:
    std::unique_ptr<Mp4SessionState> m_state;
};

// Frames 1 to frameCount of a numbered sequence (see sequenceFramePath) through one session.
bool exportMp4FromSequence(const QString& framePattern, int frameCount, int width, int height,
                           double fps, const QString& soundtrackPath, const QString& outputPath,
                           QString* error = nullptr);

// Every "%04d" in the pattern replaced by the index, zero-filled to at least four digits.
QString sequenceFramePath(const QString& framePattern, int index);

// Called after each frame of each of the two passes of a GIF export: done of total steps.
using Progress = std::function<void(int done, int total)>;

// An animated GIF of frames 1 to frameCount of a numbered sequence. scalePercent below 1 means
// 100; fps 0 or below means 12; the delay is whole centiseconds, the same for every frame.
// Without loopForever the file has no loop block at all. With transparent, frames keep their
// alpha (straight) and each frame clears to the background before the next.
bool exportGifFromSequence(const QString& framePattern, int frameCount, int scalePercent,
                           double fps, bool loopForever, bool transparent,
                           const QString& outputPath, QString* error = nullptr,
                           const Progress& progress = Progress());
// Called before frame n of a sequence is loaded for the GIF, when set: tests make loading fail.
extern std::function<void(int)> gifFrameLoadStarting;

struct GifSessionState;

// An animated GIF from a stream of rendered frames, with exportGifFromSequence's result for the
// same frames at scale 100. Each frame goes once through a pipe to the palette pass, which runs
// while frames are still coming, and is kept losslessly in a temporary file for the second pass:
// no frame is held in memory and no PNG is written. Calling order: start, addFrame any number of
// times, then finish or abort. Nothing is written at the output path until finish succeeds.
class GifSession
{
public:
    GifSession();
    // Aborts: the temporary files go; a finished file stays.
    ~GifSession();
    GifSession(const GifSession&) = delete;
    GifSession& operator=(const GifSession&) = delete;

    // fps 0 or below means 12. The temporaries go to workFolder (the system's temporary folder
    // when empty).
    bool start(double fps, bool loopForever, bool transparent, const QString& outputPath,
               const QString& workFolder = QString(), QString* error = nullptr);
    // Any size and format; the first frame's size is the GIF's, later frames are fitted to it.
    bool addFrame(const QImage& image, QString* error = nullptr);
    bool finish(QString* error = nullptr);
    void abort();
    bool isStarted() const;

private:
    std::unique_ptr<GifSessionState> m_state;
};

// An animation read frame by frame keeps every frame whole (each one the full screen, composed
// with the frames before it), on disk and then in memory, so a file of a few bytes per frame
// could ask for thousands of full-screen frames. An animation is read only when its frames, all
// of them together, hold no more pixels than four pictures at the decoded-size limit of one, and
// when it has no more frames than the limit below, well past any animation made to be watched.
inline constexpr int kMaxAnimationFrames = 10000;
inline constexpr qint64 kMaxAnimationPixelBytes = qint64(1024) * 1024 * 1024;

// Whether `count` frames of `frameSize`, kept as 32-bit pixels, stay within the limits above.
bool animationFitsLimits(qint64 count, const QSize& frameSize);

// Every frame of a GIF as it is shown (composed with the frames before it) to numbered PNG files
// named by sequenceFramePath(framePattern, n) from 1; existing files are replaced.
bool extractGifFramesToPng(const QString& gifPath, const QString& framePattern,
                           QString* error = nullptr);

// Hands every frame of the GIF in `gif`, composed as shown, to `frame` (counted from 1), within
// the decoded-size limit of pictures and the animation limits above (checked before any frame
// is decoded); stops with false when `frame` returns false. A cut-off, frameless or oversized GIF
// is a failure: a caller that keeps frames keeps them only on success.
bool readGifFrames(const QByteArray& gif, const std::function<bool(int, const QImage&)>& frame,
                   QString* error = nullptr);

// The file exists, opens as a sound file and holds at least one sample frame.
bool wavFileHasAudio(const QString& path);

// Decodes a sound file into a 16-bit PCM WAV at the source's rate (44100 Hz when it reports
// none), mono when the source is mono and stereo otherwise. A true result means wavPath holds
// audio; on failure wavPath is left as it was.
bool convertAudioFileToWav(const QString& sourcePath, const QString& wavPath,
                           QString* error = nullptr);

// True when a sound input device is available for recording.
bool ensureMicrophoneAccess(QString* error = nullptr);
// Test seam: replaces the check for a sound input device; an empty function restores it.
void setAudioInputCheck(std::function<bool()> hasAudioInput);

// The sample rate and channel count convertAudioFileToWav writes for a source's.
struct WavFormat
{
    int sampleRate = 44100;
    int channels = 2;
};
WavFormat wavFormatFor(int sourceSampleRate, int sourceChannels);

} // namespace MediaExport
