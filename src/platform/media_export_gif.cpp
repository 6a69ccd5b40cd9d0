// Animated GIF export (two ffmpeg passes: a palette from every frame, then the frames mapped to
// it, the frames streamed from disk both times, never all held) and GIF frame extraction through
// Qt's GIF reader.
#include "platform/media_export.h"

#include "platform/media_export_support.h"

#include "platform/external_tool.h"
#include "platform/ffmpeg_cli.h"
#include "platform/parallel_tasks.h"
#include "platform/partial_file.h"
#include "platform/raw_frame_pipe.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

namespace MediaExport {

std::function<void(int)> gifFrameLoadStarting;

using detail::exportText;
using detail::fail;
using detail::withToolWords;

namespace {

// The largest GIF file read, the limit every picture file of the scene has.
constexpr std::int64_t kMaxGifFileBytes = std::int64_t(512) * 1024 * 1024;

// GIF delays are whole centiseconds; one delay for every frame keeps the timing even.
int gifDelayCentiseconds(double fps)
{
    const double rate = fps > 0.0 ? fps : 12.0;
    return int(std::lround(std::clamp(100.0 / rate, 1.0, 65535.0)));
}

// A frame scaled and laid out as the pipe takes it: straight alpha when transparency is kept,
// premultiplied (colour over black) otherwise; fitted to `canvas` when that is valid.
bool pipeLayout(QImage image, int scale, bool transparent, QSize canvas, QImage* out,
                QString* error)
{
    if (scale != 100) {
        const int w = std::max(1, int(qint64(image.width()) * scale / 100));
        const int h = std::max(1, int(qint64(image.height()) * scale / 100));
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image = image.convertToFormat(transparent ? QImage::Format_ARGB32
                                              : QImage::Format_ARGB32_Premultiplied);
    if (canvas.isValid() && image.size() != canvas)
        image = image.copy(QRect(QPoint(0, 0), canvas)); // outside: transparent black
    if (image.isNull())
        return fail(error, exportText(QT_TRANSLATE_NOOP(
                               "MediaExport", "Unable to convert a frame for GIF export.")));
    *out = image;
    return true;
}

QString gifFailure(const QString& toolWords = QString())
{
    return withToolWords(exportText(QT_TRANSLATE_NOOP(
                             "MediaExport", "The GIF exporter failed to finalize the file.")),
                         toolWords);
}

QString pipePixelFormat(bool transparent)
{
    return transparent ? QStringLiteral("bgra") : QStringLiteral("bgr0");
}

QStringList quietFfmpegArgs()
{
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-nostdin"), QStringLiteral("-y")};
}

struct GifFrameSource
{
    QString pattern;
    int scale = 100;
    bool transparent = false;
    QSize canvas; // the first frame's size after scaling; later frames are fitted to it

    // Frame n loaded, scaled and laid out as the pipe takes it: straight alpha when transparency
    // is kept, premultiplied (colour over black) otherwise.
    bool load(int n, QImage* out, QString* error) const
    {
        const QString path = sequenceFramePath(pattern, n);
        const QImage image(path);
        if (image.isNull())
            return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                            "Unable to load frame image: %1"))
                                   .arg(path));
        return pipeLayout(image, scale, transparent, canvas, out, error);
    }
};

// Sets "restore to background" on every frame of a GIF, so each frame starts from a clear canvas
// and a transparent pixel never shows an earlier frame through. False when the file is not a
// well-formed GIF.
bool clearEveryFrameToBackground(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    uchar* data = size >= 13 ? file.map(0, size) : nullptr;
    if (!data)
        return false;
    if (std::memcmp(data, "GIF8", 4) != 0) {
        file.unmap(data);
        return false;
    }
    const auto skipSubBlocks = [&](qint64 at) {
        while (at < size && data[at] != 0)
            at += 1 + data[at];
        return at + 1;
    };
    qint64 at = 13;
    if (data[10] & 0x80)
        at += 3LL << ((data[10] & 7) + 1);
    bool ok = false;
    while (at < size) {
        const uchar block = data[at];
        if (block == 0x3B) {
            ok = true;
            break;
        }
        if (block == 0x21 && at + 1 < size) {
            if (data[at + 1] == 0xF9 && at + 3 < size && data[at + 2] == 4)
                data[at + 3] = uchar((data[at + 3] & ~0x1C) | (2 << 2));
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2C && at + 10 < size) {
            const uchar packed = data[at + 9];
            at += 10;
            if (packed & 0x80)
                at += 3LL << ((packed & 7) + 1);
            at = skipSubBlocks(at + 1); // after the LZW code size
        } else {
            break;
        }
    }
    file.unmap(data);
    return ok;
}

// The outputs of the first pass: the frames' palette, one colour kept for transparency when
// asked.
QStringList paletteOutputArgs(bool transparent, const QString& palettePath)
{
    return {QStringLiteral("-vf"),
            QStringLiteral("palettegen=reserve_transparent=") +
                (transparent ? QStringLiteral("1") : QStringLiteral("0")),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-update"),
            QStringLiteral("1"),
            QStringLiteral("-f"),
            QStringLiteral("image2"),
            FfmpegCli::outputPattern(palettePath)};
}

// What follows the frame input in the second pass: the palette as the second input, the frames
// mapped to it and written as a GIF at `partial`.
QStringList paletteMappingArgs(const QString& palettePath, bool transparent, bool loopForever,
                               const QString& partial)
{
    QStringList mapping = FfmpegCli::inputArgs(palettePath, FfmpegCli::imageDemuxers());
    mapping << QStringLiteral("-lavfi")
            << (transparent ? QStringLiteral("[0:v][1:v]paletteuse=alpha_threshold=128")
                            : QStringLiteral("[0:v][1:v]paletteuse"))
            // Whole frames, no "unchanged" pixels made transparent: each frame stands alone.
            << QStringLiteral("-gifflags") << QStringLiteral("-offsetting-transdiff")
            << QStringLiteral("-loop") << (loopForever ? QStringLiteral("0") : QStringLiteral("-1"))
            << QStringLiteral("-f") << QStringLiteral("gif")
            << ExternalTool::ffmpegFilePath(partial);
    return mapping;
}

// After the second pass: a written GIF gets its frames cleared to the background when
// transparent and replaces the output; otherwise the partial file goes. A pass that failed has
// already put its reason in error.
bool placeGif(bool written, const QString& partial, bool transparent, const QString& outputPath,
              QString* error)
{
    if (!written) {
        QFile::remove(partial);
        return false;
    }
    if (transparent && !clearEveryFrameToBackground(partial))
        return fail(error, gifFailure(), partial);
    QString reason;
    if (!moveOver(partial, QFileInfo(outputPath).absoluteFilePath(), &reason))
        return fail(
            error,
            withToolWords(exportText(QT_TRANSLATE_NOOP(
                              "MediaExport", "Unable to move the exported GIF into place.")),
                          reason),
            partial);
    return true;
}

struct LoadedFrame
{
    bool ok = false;
    QImage image;
    QString error;
};

// A frame that cannot be loaded for want of memory fails the export with the reason, as a
// missing frame does.
LoadedFrame loadFrame(const GifFrameSource& source, int n)
{
    LoadedFrame frame;
    try {
        if (gifFrameLoadStarting)
            gifFrameLoadStarting(n);
        frame.ok = source.load(n, &frame.image, &frame.error);
    } catch (...) {
        frame.ok = false;
        frame.image = QImage();
        frame.error = workerFailureReason(std::current_exception());
    }
    return frame;
}

// Frame n read and decoded on a thread of its own while the tool takes the frame before. When
// the system starts no thread for it, the frame is loaded when it is taken, on the export's own
// thread: slower, and the export still goes to its end.
class FrameLoad
{
public:
    FrameLoad(const GifFrameSource& source, int n) : m_source(source), m_n(n)
    {
        try {
            m_thread = startWorkerThread([this] { m_frame = loadFrame(m_source, m_n); });
        } catch (...) {
        }
    }
    ~FrameLoad()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    FrameLoad(const FrameLoad&) = delete;
    FrameLoad& operator=(const FrameLoad&) = delete;

    LoadedFrame take()
    {
        if (m_thread.joinable())
            m_thread.join();
        else
            m_frame = loadFrame(m_source, m_n);
        return std::move(m_frame);
    }

private:
    const GifFrameSource& m_source;
    const int m_n;
    LoadedFrame m_frame;
    std::thread m_thread; // last: started once everything above is in place
};

// One pass: every frame through ffmpeg with the given arguments after the frame input. The next
// frame is read and decoded while the tool takes the current one; at most two are held.
bool streamFrames(const GifFrameSource& source, int frameCount, const QString& ffmpeg,
                  const QStringList& after, int delay, int passDone, int total,
                  const Progress& progress, QString* error)
{
    QStringList arguments = quietFfmpegArgs();
    arguments += RawFramePipe::rawInputArgs(source.canvas.width(), source.canvas.height(),
                                            pipePixelFormat(source.transparent),
                                            QStringLiteral("100/%1").arg(delay));
    arguments += after;
    RawFramePipe pipe;
    if (!pipe.start(ffmpeg, arguments, nullptr))
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "Unable to create the GIF exporter.")));
    auto next = std::make_unique<FrameLoad>(source, 1);
    for (int n = 1; n <= frameCount; ++n) {
        const LoadedFrame frame = next->take();
        if (!frame.ok)
            return fail(error, frame.error);
        next.reset();
        if (n < frameCount)
            next = std::make_unique<FrameLoad>(source, n + 1);
        if (!pipe.write(frame.image))
            return fail(error, gifFailure(pipe.logTail()));
        if (progress)
            progress(passDone + n, total);
    }
    QString toolError;
    if (!pipe.finish(&toolError))
        return fail(error, gifFailure(toolError));
    return true;
}

} // namespace

bool exportGifFromSequence(const QString& framePattern, int frameCount, int scalePercent,
                           double fps, bool loopForever, bool transparent,
                           const QString& outputPath, QString* error, const Progress& progress)
{
    if (frameCount < 1)
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "There are no frames to export.")));
    const int delay = gifDelayCentiseconds(fps);
    GifFrameSource source{framePattern, scalePercent < 1 ? 100 : scalePercent, transparent, {}};

    const QString ffmpeg = FfmpegCli::resolveExecutable();
    if (ffmpeg.isEmpty())
        return fail(error, FfmpegCli::notFoundMessage());
    QImage first;
    if (!source.load(1, &first, error))
        return false;
    source.canvas = first.size();
    first = QImage();

    QTemporaryFile palette(
        QDir(QDir::tempPath()).filePath(QStringLiteral("vellumkin-palette-XXXXXX.png")));
    if (!palette.open())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "Unable to create the GIF exporter.")));
    palette.close();
    const int total = 2 * frameCount;
    if (!streamFrames(source, frameCount, ffmpeg,
                      paletteOutputArgs(transparent, palette.fileName()), delay, 0, total, progress,
                      error))
        return false;

    const QString partial = partialPathBeside(QFileInfo(outputPath).absoluteFilePath(),
                                              QStringLiteral("partial"), QStringLiteral("gif"));
    // The palette is the second input: the frames must come first for "[0:v]".
    const bool written =
        streamFrames(source, frameCount, ffmpeg,
                     paletteMappingArgs(palette.fileName(), transparent, loopForever, partial),
                     delay, frameCount, total, progress, error);
    return placeGif(written, partial, transparent, outputPath, error);
}

struct GifSessionState
{
    QString ffmpeg;
    QString outputPath;
    QString workFolder;
    int delay = 8;
    bool loopForever = true;
    bool transparent = false;
    QSize canvas;
    int framesWritten = 0;
    // The first pass, in two tools that take every frame side by side: one makes the palette,
    // the other keeps the frames for the second pass (in one tool the two would take turns).
    RawFramePipe palettePass;
    RawFramePipe keepPass;
    std::unique_ptr<QTemporaryFile> palette;
    std::unique_ptr<QTemporaryFile> frames;
};

namespace {

// The frames are kept between the passes in this container, losslessly compressed with Ut Video:
// its threaded coder keeps up with the palette pass, and the file is a fraction of the raw
// frames' size (3.5 MB a frame at 1280 x 720) at no cost to the second pass.
const QString kKeptFramesFormat = QStringLiteral("nut");
const QString kKeptFramesCodec = QStringLiteral("utvideo");

std::unique_ptr<QTemporaryFile> reservedFile(const QString& folder, const QString& suffix,
                                             QString* reason)
{
    auto file = std::make_unique<QTemporaryFile>(
        QDir(folder).filePath(QStringLiteral("vellumkin-gif-XXXXXX.") + suffix));
    if (!file->open()) {
        *reason = file->errorString();
        return nullptr;
    }
    file->close();
    return file;
}

// The first pass, started by the first frame: the palette, and the frames kept for the second.
bool startPalettePass(GifSessionState& state, QString* error)
{
    QString reason;
    state.palette = reservedFile(state.workFolder, QStringLiteral("png"), &reason);
    if (state.palette)
        state.frames = reservedFile(state.workFolder, kKeptFramesFormat, &reason);
    if (!state.palette || !state.frames)
        return fail(error, withToolWords(exportText(QT_TRANSLATE_NOOP(
                                             "MediaExport", "Unable to create the GIF exporter.")),
                                         reason));
    QStringList input = quietFfmpegArgs();
    input += RawFramePipe::rawInputArgs(state.canvas.width(), state.canvas.height(),
                                        pipePixelFormat(state.transparent),
                                        QStringLiteral("100/%1").arg(state.delay));
    const QStringList keep{QStringLiteral("-c:v"), kKeptFramesCodec, QStringLiteral("-f"),
                           kKeptFramesFormat,
                           ExternalTool::ffmpegFilePath(state.frames->fileName())};
    if (!state.palettePass.start(
            state.ffmpeg, input + paletteOutputArgs(state.transparent, state.palette->fileName()),
            nullptr) ||
        !state.keepPass.start(state.ffmpeg, input + keep, nullptr))
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "Unable to create the GIF exporter.")));
    return true;
}

} // namespace

GifSession::GifSession() = default;

GifSession::~GifSession()
{
    abort();
}

bool GifSession::start(double fps, bool loopForever, bool transparent, const QString& outputPath,
                       const QString& workFolder, QString* error)
{
    abort();
    auto state = std::make_unique<GifSessionState>();
    state->ffmpeg = FfmpegCli::resolveExecutable();
    if (state->ffmpeg.isEmpty())
        return fail(error, FfmpegCli::notFoundMessage());
    state->outputPath = QFileInfo(outputPath).absoluteFilePath();
    state->workFolder = workFolder.isEmpty() ? QDir::tempPath() : workFolder;
    state->delay = gifDelayCentiseconds(fps);
    state->loopForever = loopForever;
    state->transparent = transparent;
    m_state = std::move(state);
    return true;
}

bool GifSession::addFrame(const QImage& image, QString* error)
{
    if (!isStarted())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The GIF exporter is not started.")));
    GifSessionState& state = *m_state;
    QImage frame;
    if (image.isNull() || !pipeLayout(image, 100, state.transparent, state.canvas, &frame, error))
        return fail(error, exportText(QT_TRANSLATE_NOOP(
                               "MediaExport", "Unable to convert a frame for GIF export.")));
    if (!state.canvas.isValid()) {
        state.canvas = frame.size();
        if (!startPalettePass(state, error))
            return false;
    }
    if (!state.palettePass.write(frame) || !state.keepPass.write(frame)) {
        const QString said =
            state.palettePass.logTail() + QLatin1Char('\n') + state.keepPass.logTail();
        return fail(error, gifFailure(said));
    }
    ++state.framesWritten;
    return true;
}

bool GifSession::finish(QString* error)
{
    if (!isStarted())
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The GIF exporter is not started.")));
    GifSessionState& state = *m_state;
    if (state.framesWritten < 1) {
        abort();
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "There are no frames to export.")));
    }
    QString toolError;
    bool written = state.palettePass.finish(&toolError) && state.keepPass.finish(&toolError);
    const QString partial =
        partialPathBeside(state.outputPath, QStringLiteral("partial"), QStringLiteral("gif"));
    if (written) {
        QStringList arguments = quietFfmpegArgs();
        arguments += FfmpegCli::inputArgs(state.frames->fileName(), kKeptFramesFormat);
        arguments += paletteMappingArgs(state.palette->fileName(), state.transparent,
                                        state.loopForever, partial);
        written = FfmpegCli::run(arguments, &toolError, -1);
    }
    if (!written)
        fail(error, gifFailure(toolError));
    const bool ok = placeGif(written, partial, state.transparent, state.outputPath, error);
    m_state.reset();
    return ok;
}

void GifSession::abort()
{
    if (!m_state)
        return;
    m_state->palettePass.kill();
    m_state->keepPass.kill();
    m_state.reset();
}

bool GifSession::isStarted() const
{
    return m_state != nullptr;
}

bool extractGifFramesToPng(const QString& gifPath, const QString& framePattern, QString* error)
{
    if (!QFileInfo::exists(gifPath))
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "The GIF file does not exist.")));
    QByteArray gif;
    if (!readRegularFileBounded(gifPath, kMaxGifFileBytes, &gif))
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "Unable to open the GIF file.")));
    return readGifFrames(
        gif,
        [&](int n, const QImage& image) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!QImageWriter(&buffer, "png").write(image))
                return fail(error,
                            exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                         "Unable to encode GIF frame %1 as PNG."))
                                .arg(n));
            QSaveFile file(sequenceFramePath(framePattern, n));
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
                return fail(
                    error,
                    withToolWords(exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                               "Unable to write PNG frame %1."))
                                      .arg(n),
                                  file.errorString()));
            return true;
        },
        error);
}

} // namespace MediaExport
