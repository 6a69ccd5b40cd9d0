// What the reference window costs on the GUI thread with 300 frames of 1080p video as ffmpeg
// extracts them (JPEG, quality 2): one step to the next frame (the newly reached frame decoded
// and the shown one rescaled to the picture; target within 41 ms, one frame at 24 fps), the
// decode and rescale of one frame alone, and the six frames decoded when play starts. Steady
// state: the frame files are written once, before timing, and stay in the system's file cache.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "panels/reference_window.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

constexpr int kReferenceWindowFrames = 300;

// 300 frames of 1920 x 1080 with detail that JPEG can't squeeze away, made once per run.
const QList<QString>& referenceFrames()
{
    static QTemporaryDir folder;
    static QList<QString> paths;
    if (!paths.isEmpty())
        return paths;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (int i = 0; i < kReferenceWindowFrames; ++i) {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1920, 1080);
        gradient.setColorAt(0, QColor::fromHsv((i * 7) % 360, 180, 200));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(image.rect(), gradient);
        painter.setPen(QPen(Qt::black, 3));
        for (int x = 0; x < 1920; x += 37)
            painter.drawLine(x + i, 0, 1920 - x, 1080);
        painter.setFont(QFont(QStringLiteral("Sans"), 120));
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
        painter.end();
        const QString path =
            folder.filePath(QStringLiteral("frame_%1.jpg").arg(i + 1, 4, 10, QChar('0')));
        image.save(path, "JPG", 95);
        paths << path;
    }
    return paths;
}

std::unique_ptr<ReferenceWindow> loadedWindow()
{
    Director::instance().fps = 24;
    auto window = std::make_unique<ReferenceWindow>();
    window->resize(960, 640);
    window->loadImagePaths(referenceFrames());
    QCoreApplication::processEvents();
    return window;
}

} // namespace

static void BM_ReferenceStepFrame(benchmark::State& state)
{
    auto window = loadedWindow();
    for (auto _ : state) {
        if (window->currentFrameIndex() >= kReferenceWindowFrames - 1) {
            state.PauseTiming();
            window->firstButton()->click();
            state.ResumeTiming();
        }
        window->nextButton()->click();
    }
    state.counters["label_w"] = window->imageLabel()->width();
    state.counters["label_h"] = window->imageLabel()->height();
}
BENCHMARK(BM_ReferenceStepFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kReferenceWindowFrames - 1);

static void BM_ReferenceDecodeAndRescale(benchmark::State& state)
{
    const QList<QString>& frames = referenceFrames();
    const QSize label(948, 520);
    int i = 0;
    for (auto _ : state) {
        QImageReader reader(frames.at(i++ % kReferenceWindowFrames));
        reader.setAutoTransform(true);
        const QPixmap pixmap = QPixmap::fromImage(reader.read());
        const QPixmap shown = pixmap.scaled(label, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}
BENCHMARK(BM_ReferenceDecodeAndRescale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kReferenceWindowFrames);

// From nothing decoded at frame 150: pressing play decodes frames 150 to 155.
static void BM_ReferencePlayStartDecode(benchmark::State& state)
{
    auto window = loadedWindow();
    window->slider()->setSliderDown(true);
    window->slider()->setValue(kReferenceWindowFrames / 2);
    window->slider()->setSliderDown(false);
    for (auto _ : state) {
        state.PauseTiming();
        window->stopPlayback();
        window->releaseAllDecoded();
        state.ResumeTiming();
        window->playButton()->click();
    }
    window->stopPlayback();
    state.counters["decoded"] = window->decodedFrameIndices().size();
}
BENCHMARK(BM_ReferencePlayStartDecode)->Unit(benchmark::kMillisecond)->Iterations(20);
