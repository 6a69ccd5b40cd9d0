// What linked pictures cost on the GUI thread: a 300-frame 1080p linked sequence (one JPEG per
// frame, as a video import makes), scrubbed one frame at a time (ms per step against 30 ms, and
// the memory the decoded window holds), and played at 24 fps (frames whose work overran their
// 41.7 ms). Both report the steady state: the sequence is walked once before timing starts.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/image.h"
#include "model/image_group.h"
#include "support/process_memory.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kFrames = 300;
constexpr int kLinkedImageResidencyFps = 24;
using BenchClock = std::chrono::steady_clock;

// One JPEG of a 1080p frame with detail in it (a gradient and lines), written under every frame
// name: decoding costs what a real video frame costs.
QByteArray frameJpeg()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    for (int x = 0; x < 1920; x += 37)
        painter.drawLine(x, 0, 1920 - x, 1080);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return jpeg;
}

// Layer 0 shows frame f's picture (image id f + 1, linked) on key f.
void buildSequence(Director& d, const QString& folder)
{
    const QByteArray jpeg = frameJpeg();
    d.layers.assign(1, Layer());
    d.images.clear();
    d.imageGroups.clear();
    d.residentLinkedImageIds.clear();
    ImageGroup group;
    group.GroupId = 1;
    for (int f = 0; f < kFrames; ++f) {
        Image image;
        image.ImageId = f + 1;
        image.LinkedExternal = true;
        image.ImagePath =
            folder + QStringLiteral("/frame_%1.jpg").arg(f + 1, 4, 10, QLatin1Char('0'));
        QFile file(image.ImagePath);
        if (file.open(QIODevice::WriteOnly))
            file.write(jpeg);
        d.images.push_back(image);
        group.ImageIds.push_back(f + 1);
        Figure figure;
        figure.id = f + 1;
        Segment segment;
        segment.id = 1;
        segment.imageGroupId = 1;
        segment.imageIndex = f;
        figure.segments.push_back(segment);
        d.layers[0].frames[f].figures.push_back(figure);
    }
    d.imageGroups.push_back(group);
    d.activeLayer = 0;
    d.fps = kLinkedImageResidencyFps;
    d.playhead = 0;
    d.invalidateLinkedImageWindow();
    d.manageLinkedImages();
}

double millisSince(BenchClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

} // namespace

// One playhead step of a scrub through the sequence: the window update it causes.
static void BM_ScrubLinkedSequence(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    QTemporaryDir folder;
    buildSequence(d, folder.path());
    d.playing = false;
    // One pass before timing: the first decode of each file maps fresh memory.
    for (int f = 0; f < kFrames; ++f) {
        d.playhead = f;
        d.manageLinkedImages();
    }
    double worst = 0.0;
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % kFrames;
        const auto start = BenchClock::now();
        d.playhead = frame;
        d.manageLinkedImages();
        worst = std::max(worst, millisSince(start));
    }
    state.counters["worst_step_ms"] = worst;
    state.counters["target_ms"] = 30.0;
    state.counters["resident_pictures"] = d.residentLinkedImageIds.size();
    state.counters["process_MiB"] = benchmemory::selfResidentMiB();
}
BENCHMARK(BM_ScrubLinkedSequence)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Playback at 24 fps: each frame shown moves the window ahead; a frame whose window update
// takes longer than a frame lasts is a dropped frame.
static void BM_PlayLinkedSequence(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    QTemporaryDir folder;
    buildSequence(d, folder.path());
    const double budget = 1000.0 / kLinkedImageResidencyFps;
    int dropped = 0;
    int shown = 0;
    for (auto _ : state) {
        d.playing = true;
        d.invalidateLinkedImageWindow();
        for (int f = 0; f < kFrames; ++f) {
            const auto start = BenchClock::now();
            d.playhead = f;
            d.manageLinkedImages();
            ++shown;
            if (millisSince(start) > budget)
                ++dropped;
        }
        d.playing = false;
    }
    state.counters["dropped_frames"] = dropped;
    state.counters["frames_shown"] = shown;
    state.counters["budget_ms"] = budget;
    state.counters["process_MiB"] = benchmemory::selfResidentMiB();
}
BENCHMARK(BM_PlayLinkedSequence)->Iterations(2)->Unit(benchmark::kMillisecond);
