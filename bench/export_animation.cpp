// The animation export as the command runs it, on a stand-in canvas that paints 1280 x 720
// frames: 300 frames to MP4 and to GIF, each against ffmpeg encoding the same frames, painted the
// same way and piped raw, on its own (the ratio is the figure to watch: 1.2 at most).
// "ffmpeg alone" is the same for both formats: the frames painted here by the same stand-in,
// piped raw in the layout the export hands over, into ffmpeg with the export's own encoding
// arguments, in as many passes as the format needs (one for MP4; two for a GIF, palette then
// frames, painting the frames again for the second since nothing else keeps them). Both sides
// pay for painting; the export's own overhead is what the ratio shows. Also the
// program's resident memory after a tenth of the frames and at the end (flat: frames are written
// one at a time), and how many frames are still drawn after Cancel (0: answered within one).
// VK_BENCH_EXPORT_FRAMES=1000 runs a thousand frames.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/export_settings.h"
#include "platform/video_bitrate.h"
#include "support/process_memory.h"
#include "support/stand_in_frames.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kExportAnimationWidth = 1280;
constexpr int kExportAnimationHeight = 720;
constexpr int kFps = 24;

class StandInCanvas : public ViewerLink
{
public:
    int rendered = 0;
    std::function<void()> afterRender;

    int sceneWidth() const override { return kExportAnimationWidth; }
    int sceneHeight() const override { return kExportAnimationHeight; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int frame, bool, bool, bool) override
    {
        if (m_image.isNull())
            m_image = QImage(kExportAnimationWidth, kExportAnimationHeight,
                             QImage::Format_ARGB32_Premultiplied);
        benchframes::renderStandIn(m_image, frame);
        ++rendered;
        if (afterRender)
            afterRender();
    }
    QImage sceneImage() const override { return m_image; }

private:
    QImage m_image;
};

// Notes when the run turns from drawing frames to finishing the file.
class FinishingClock : public ExportProgressLink
{
public:
    FinishingClock(const QElapsedTimer& run, double* framesSeconds)
        : m_run(run), m_framesSeconds(framesSeconds)
    {}
    void setLabelText(const QString&) override { *m_framesSeconds = m_run.nsecsElapsed() / 1e9; }
    void setValue(int) override {}
    bool wasCanceled() const override { return false; }

private:
    const QElapsedTimer& m_run;
    double* m_framesSeconds;
};

class CancelAt : public ExportProgressLink
{
public:
    explicit CancelAt(int value, bool* cancelled) : m_value(value), m_cancelled(cancelled) {}
    void setLabelText(const QString&) override {}
    void setValue(int value) override
    {
        if (m_value >= 0 && value >= m_value)
            *m_cancelled = true;
    }
    bool wasCanceled() const override { return *m_cancelled; }

private:
    int m_value;
    bool* m_cancelled;
};

// A Director with `frames` frames on the stand-in canvas.
Director& benchDirector(StandInCanvas& canvas, int frames)
{
    // The export keeps its temporaries in the program's own cache folder, which needs a name.
    QCoreApplication::setApplicationName(QStringLiteral("vellumkin-bench"));
    Director::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    d.fps = kFps;
    d.layers[0].frames[frames - 1] = Frame();
    return d;
}

// ffmpeg alone on the same frames: painted here, piped raw, encoded with the export's settings.
double encodeAlone(const QStringList& output, int frames, int passes = 1,
                   const QString& pixelFormat = QStringLiteral("bgra"))
{
    QElapsedTimer timer;
    timer.start();
    QImage canvas(kExportAnimationWidth, kExportAnimationHeight,
                  QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < passes; ++pass) {
        QProcess ffmpeg;
        ffmpeg.start(
            QStringLiteral("ffmpeg"),
            QStringList{
                "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", pixelFormat, "-s",
                QStringLiteral("%1x%2").arg(kExportAnimationWidth).arg(kExportAnimationHeight),
                "-r", QString::number(kFps), "-i", "-"} +
                (pass == 0 ? output.mid(0, output.indexOf("|"))
                           : output.mid(output.indexOf("|") + 1)));
        if (!ffmpeg.waitForStarted())
            return -1.0;
        for (int n = 0; n < frames; ++n) {
            benchframes::renderStandIn(canvas, n);
            ffmpeg.write(reinterpret_cast<const char*>(canvas.constBits()), canvas.sizeInBytes());
            while (ffmpeg.bytesToWrite() > 0)
                ffmpeg.waitForBytesWritten(-1);
        }
        ffmpeg.closeWriteChannel();
        ffmpeg.waitForFinished(-1);
    }
    return timer.nsecsElapsed() / 1e9;
}

void runExport(benchmark::State& state, int format)
{
    const int frames = benchmemory::framesFromEnvironment("VK_BENCH_EXPORT_FRAMES", 300);
    QTemporaryDir dir;
    StandInCanvas canvas;
    double ours = 0.0, alone = 0.0, earlySelf = 0.0, lateSelf = 0.0, framesSeconds = 0.0;
    for (auto _ : state) {
        Director& d = benchDirector(canvas, frames);
        const int sample = std::max(1, frames / 10);
        canvas.rendered = 0;
        canvas.afterRender = [&] {
            if (canvas.rendered == sample)
                earlySelf = benchmemory::selfResidentMiB();
            if (canvas.rendered == frames)
                lateSelf = benchmemory::selfResidentMiB();
            if (canvas.rendered % std::max(1, frames / 10) == 0)
                std::fprintf(stderr, "\r[export] %d / %d frames", canvas.rendered, frames);
        };
        ExportSettings settings;
        settings.format = format;
        settings.destination =
            QDir(dir.path()).filePath(format == ExportMp4 ? "ours.mp4" : "ours.gif");
        QElapsedTimer timer;
        d.openExportProgress = [&](const QString&) {
            return std::make_unique<FinishingClock>(timer, &framesSeconds);
        };
        timer.start();
        d.runAnimationExport(settings);
        ours = timer.nsecsElapsed() / 1e9;
        std::fprintf(stderr, "\n");
        d.setViewer(nullptr);
        if (!QFileInfo::exists(settings.destination)) {
            state.SkipWithError("the export wrote no file");
            return;
        }
        const QString palette = QDir(dir.path()).filePath("palette.png");
        if (format == ExportMp4) {
            alone =
                encodeAlone(QStringList{"-vf",
                                        "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p",
                                        "-c:v",
                                        "libx264",
                                        "-profile:v",
                                        "high",
                                        "-preset",
                                        "fast",
                                        "-b:v",
                                        QString::number(recommendedVideoBitrateBps(
                                            kExportAnimationWidth, kExportAnimationHeight, kFps)),
                                        "-colorspace",
                                        "bt709",
                                        "-color_primaries",
                                        "bt709",
                                        "-color_trc",
                                        "bt709",
                                        "-color_range",
                                        "tv",
                                        "-movflags",
                                        "+faststart",
                                        QDir(dir.path()).filePath("alone.mp4")},
                            frames);
        } else {
            // Two passes, as a GIF of this length is made: the palette, then the frames; opaque
            // frames, whole, looping, as the export writes them.
            alone = encodeAlone(QStringList{"-vf", "palettegen=reserve_transparent=0", "-frames:v",
                                            "1", "-update", "1", palette, "|", "-i", palette,
                                            "-lavfi", "[0:v][1:v]paletteuse", "-gifflags",
                                            "-offsetting-transdiff", "-loop", "0",
                                            QDir(dir.path()).filePath("alone.gif")},
                                frames, 2, QStringLiteral("bgr0"));
        }
    }
    state.counters["frames"] = frames;
    state.counters["export_s"] = ours;
    state.counters["frames_drawn_s"] = framesSeconds; // the rest finishes the file
    state.counters["ffmpeg_alone_s"] = alone;
    state.counters["ratio"] = alone > 0.0 ? ours / alone : 0.0;
    state.counters["self_MiB_early"] = earlySelf;
    state.counters["self_MiB_end"] = lateSelf;
}

} // namespace

static void BM_ExportAnimationMp4(benchmark::State& state)
{
    runExport(state, ExportMp4);
}
BENCHMARK(BM_ExportAnimationMp4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

static void BM_ExportAnimationGif(benchmark::State& state)
{
    runExport(state, ExportGif);
}
BENCHMARK(BM_ExportAnimationGif)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Cancel pressed at the progress value of frame 60 of 300: frames drawn after the press, and the
// time from the press to the end of the run.
static void BM_ExportAnimationCancel(benchmark::State& state)
{
    QTemporaryDir dir;
    StandInCanvas canvas;
    int drawnAfter = 0;
    double secondsAfter = 0.0;
    for (auto _ : state) {
        Director& d = benchDirector(canvas, 300);
        bool cancelled = false;
        int renderedAtCancel = -1;
        QElapsedTimer sinceCancel;
        d.openExportProgress = [&](const QString&) {
            return std::make_unique<CancelAt>(20, &cancelled);
        };
        canvas.rendered = 0;
        canvas.afterRender = [&] {
            if (cancelled && renderedAtCancel < 0) {
                renderedAtCancel = canvas.rendered;
                sinceCancel.start();
            }
        };
        ExportSettings settings;
        settings.destination = QDir(dir.path()).filePath("cancelled.mp4");
        d.runAnimationExport(settings);
        drawnAfter = canvas.rendered - renderedAtCancel;
        secondsAfter = sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e9 : -1.0;
        d.setViewer(nullptr);
    }
    state.counters["frames_drawn_after_cancel"] = drawnAfter;
    state.counters["cancel_to_return_s"] = secondsAfter;
}
BENCHMARK(BM_ExportAnimationCancel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
