// Animated GIF export (two ffmpeg passes: a palette from every frame, then the frames mapped to
// it, the frames streamed from disk both times, never all held) and GIF frame extraction through
// Qt's GIF reader.
#include "platform/media_export.h"

#include "platform/media_export_support.h"

#include "platform/external_tool.h"
#include "platform/ffmpeg_cli.h"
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
#include <future>

namespace MediaExport {

using detail::fail;
using detail::tr;

namespace {

// The largest GIF file read, the limit every picture file of the scene has.
constexpr std::int64_t kMaxGifFileBytes = std::int64_t(512) * 1024 * 1024;

// GIF delays are whole centiseconds; one delay for every frame keeps the timing even.
int gifDelayCentiseconds(double fps)
{
    const double rate = fps > 0.0 ? fps : 12.0;
    return int(std::lround(std::clamp(100.0 / rate, 1.0, 65535.0)));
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
        QImage image(path);
        if (image.isNull())
            return fail(error, tr("Unable to load frame image: %1").arg(path));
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
            return fail(error, tr("Unable to convert a frame for GIF export."));
        *out = image;
        return true;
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

struct LoadedFrame
{
    bool ok = false;
    QImage image;
    QString error;
};

std::future<LoadedFrame> loadInBackground(const GifFrameSource& source, int n)
{
    return std::async(std::launch::async, [&source, n] {
        LoadedFrame frame;
        frame.ok = source.load(n, &frame.image, &frame.error);
        return frame;
    });
}

// One pass: every frame through ffmpeg with the given arguments after the frame input. The next
// frame is read and decoded while the tool takes the current one; at most two are held.
bool streamFrames(const GifFrameSource& source, int frameCount, const QString& ffmpeg,
                  const QStringList& after, int delay, int passDone, int total,
                  const Progress& progress, QString* error)
{
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-nostdin"),
                          QStringLiteral("-y")};
    arguments += RawFramePipe::rawInputArgs(source.canvas.width(), source.canvas.height(),
                                            source.transparent ? QStringLiteral("bgra")
                                                               : QStringLiteral("bgr0"),
                                            QStringLiteral("100/%1").arg(delay));
    arguments += after;
    RawFramePipe pipe;
    if (!pipe.start(ffmpeg, arguments, nullptr))
        return fail(error, tr("Unable to create the GIF exporter."));
    std::future<LoadedFrame> next = loadInBackground(source, 1);
    for (int n = 1; n <= frameCount; ++n) {
        const LoadedFrame frame = next.get();
        if (!frame.ok)
            return fail(error, frame.error);
        if (n < frameCount)
            next = loadInBackground(source, n + 1);
        if (!pipe.write(frame.image)) {
            qWarning().noquote() << "[media] the GIF encoder took no more frames:"
                                 << pipe.logTail();
            return fail(error, tr("The GIF exporter failed to finalize the file."));
        }
        if (progress)
            progress(passDone + n, total);
    }
    QString toolError;
    if (!pipe.finish(&toolError)) {
        qWarning().noquote() << "[media] the GIF encoder failed:" << toolError;
        return fail(error, tr("The GIF exporter failed to finalize the file."));
    }
    return true;
}

} // namespace

bool exportGifFromSequence(const QString& framePattern, int frameCount, int scalePercent,
                           double fps, bool loopForever, bool transparent,
                           const QString& outputPath, QString* error, const Progress& progress)
{
    if (frameCount < 1)
        return fail(error, tr("There are no frames to export."));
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
        return fail(error, tr("Unable to create the GIF exporter."));
    palette.close();
    const int total = 2 * frameCount;
    const QString reserve = transparent ? QStringLiteral("1") : QStringLiteral("0");
    if (!streamFrames(source, frameCount, ffmpeg,
                      {QStringLiteral("-vf"),
                       QStringLiteral("palettegen=reserve_transparent=") + reserve,
                       QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-update"),
                       QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2"),
                       FfmpegCli::outputPattern(palette.fileName())},
                      delay, 0, total, progress, error))
        return false;

    const QString partial = partialPathBeside(QFileInfo(outputPath).absoluteFilePath(),
                                              QStringLiteral("partial"), QStringLiteral("gif"));
    QStringList mapping = FfmpegCli::inputArgs(palette.fileName(), FfmpegCli::imageDemuxers());
    mapping << QStringLiteral("-lavfi")
            << (transparent ? QStringLiteral("[0:v][1:v]paletteuse=alpha_threshold=128")
                            : QStringLiteral("[0:v][1:v]paletteuse"))
            // Whole frames, no "unchanged" pixels made transparent: each frame stands alone.
            << QStringLiteral("-gifflags") << QStringLiteral("-offsetting-transdiff")
            << QStringLiteral("-loop") << (loopForever ? QStringLiteral("0") : QStringLiteral("-1"))
            << QStringLiteral("-f") << QStringLiteral("gif")
            << ExternalTool::ffmpegFilePath(partial);
    // The palette is the second input: the frames must come first for "[0:v]".
    const bool written = streamFrames(source, frameCount, ffmpeg, mapping, delay, frameCount, total,
                                      progress, error);
    const bool ok = written && (!transparent || clearEveryFrameToBackground(partial)) &&
                    moveOver(partial, QFileInfo(outputPath).absoluteFilePath());
    if (!ok) {
        QFile::remove(partial);
        if (written)
            return fail(error, tr("The GIF exporter failed to finalize the file."));
        return false;
    }
    return true;
}

bool extractGifFramesToPng(const QString& gifPath, const QString& framePattern, QString* error)
{
    if (!QFileInfo::exists(gifPath))
        return fail(error, tr("The GIF file does not exist."));
    QByteArray gif;
    if (!readRegularFileBounded(gifPath, kMaxGifFileBytes, &gif))
        return fail(error, tr("Unable to open the GIF file."));
    return readGifFrames(
        gif,
        [&](int n, const QImage& image) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!QImageWriter(&buffer, "png").write(image))
                return fail(error, tr("Unable to encode GIF frame %1 as PNG.").arg(n));
            QSaveFile file(sequenceFramePath(framePattern, n));
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
                return fail(error, tr("Unable to write PNG frame %1.").arg(n));
            return true;
        },
        error);
}

} // namespace MediaExport
