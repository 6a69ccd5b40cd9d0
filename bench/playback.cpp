// What a run of the animation costs: on a scene of 5 layers with 300 strokes a key at 24 fps,
// the time from "play" to the first frame on the canvas, the work of one played frame against
// its 41.7 ms budget, and the rate a whole run reaches with its jitter.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "support/ink_scene.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <vector>

using benchscene::inkFigure;

namespace {

constexpr int kPlaybackLayers = 5;
constexpr int kStrokesPerKey = 300;
constexpr int kPlaybackKeys = 8;
constexpr int kKeySpacing = 6; // 48 frames: two seconds at 24 fps
constexpr int kPlaybackFps = 24;

using BenchClock = std::chrono::steady_clock;

// The canvas of a run: every frame it is asked to paint, it resolves what each layer shows there
// (what the paint reads first), and notes when.
class TimingCanvas : public ViewerLink
{
public:
    std::vector<BenchClock::time_point> painted;
    int stopAfter = 0;
    std::size_t resolvedFigures = 0;

    int sceneWidth() const override { return 1920; }
    int sceneHeight() const override { return 1080; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return QImage(); }
    void repaintCanvasNow() override
    {
        Director& d = Director::instance();
        for (int layer = 0; layer < static_cast<int>(d.layers.size()); ++layer)
            resolvedFigures += d.getFinalFrame(d.displayFrame, layer, true).figures.size();
        painted.push_back(BenchClock::now());
        if (stopAfter > 0 && static_cast<int>(painted.size()) >= stopAfter && d.playing)
            d.stopPlaying();
    }
};

void buildScene(Director& d)
{
    d.layers.clear();
    d.thumbnails.clear();
    int id = 1;
    for (int l = 0; l < kPlaybackLayers; ++l) {
        Layer layer;
        for (int k = 0; k < kPlaybackKeys; ++k) {
            Frame frame;
            frame.figures.push_back(inkFigure(id++, kStrokesPerKey));
            frame.tweenType = 1;
            layer.frames[k * kKeySpacing] = frame;
        }
        d.layers.push_back(layer);
    }
    d.activeLayer = 0;
    d.fps = kPlaybackFps;
    d.looping = false;
    d.playhead = 0;
}

double millisBetween(BenchClock::time_point a, BenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

// From the "play" command to the first frame painted.
static void BM_PlayToFirstFrame(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    buildScene(d);
    TimingCanvas canvas;
    canvas.stopAfter = 1;
    d.setViewer(&canvas);
    double total = 0.0;
    for (auto _ : state) {
        canvas.painted.clear();
        d.playhead = 0;
        const auto start = BenchClock::now();
        d.togglePlay();
        const double first = millisBetween(start, canvas.painted.front());
        state.SetIterationTime(first / 1000.0);
        total += first;
    }
    state.counters["first_frame_ms"] = total / double(state.iterations());
    d.setViewer(nullptr);
}
BENCHMARK(BM_PlayToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The work of one played frame (moving to it and resolving every layer), against the budget of
// one frame at 24 fps.
static void BM_OnePlayedFrame(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    buildScene(d);
    TimingCanvas canvas;
    d.setViewer(&canvas);
    d.playing = true;
    int frame = 0;
    const int total = d.getTotalFrameCount();
    for (auto _ : state) {
        d.showPlaybackFrame(frame);
        frame = (frame + 1) % total;
    }
    d.playing = false;
    state.counters["budget_ms"] = 1000.0 / kPlaybackFps;
    state.counters["figures/frame"] =
        double(canvas.resolvedFigures) / double(std::max<int64_t>(state.iterations(), 1));
    d.setViewer(nullptr);
}
BENCHMARK(BM_OnePlayedFrame)->Unit(benchmark::kMillisecond);

// A whole run of 48 frames with the frame clock: the rate reached and the spread of the frame
// intervals around the 41.7 ms a frame should last.
static void BM_RunRateAndJitter(benchmark::State& state)
{
    Director::resetInstance();
    Director& d = Director::instance();
    buildScene(d);
    TimingCanvas canvas;
    d.setViewer(&canvas);
    double rate = 0.0;
    double jitter = 0.0;
    for (auto _ : state) {
        canvas.painted.clear();
        d.playhead = 0;
        d.togglePlay();
        const auto& t = canvas.painted;
        std::vector<double> gaps;
        for (std::size_t i = 1; i < t.size(); ++i)
            gaps.push_back(millisBetween(t[i - 1], t[i]));
        double mean = 0.0;
        for (double g : gaps)
            mean += g;
        mean /= double(std::max<std::size_t>(gaps.size(), 1));
        double spread = 0.0;
        for (double g : gaps)
            spread += (g - mean) * (g - mean);
        rate = mean > 0.0 ? 1000.0 / mean : 0.0;
        jitter = std::sqrt(spread / double(std::max<std::size_t>(gaps.size(), 1)));
    }
    state.counters["fps_reached"] = rate;
    state.counters["jitter_ms"] = jitter;
    state.counters["target_fps"] = kPlaybackFps;
    d.setViewer(nullptr);
}
BENCHMARK(BM_RunRateAndJitter)->Iterations(2)->Unit(benchmark::kMillisecond);
