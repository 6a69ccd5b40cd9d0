// Two refreshes of the properties panel's tabs, through the real panel.
// - The sound refresh with a 3-minute stereo waveform (about 63 MB of samples): the panel makes
//   one copy that both fade editors share, against the earlier way of one copy per editor
//   (measured here by handing each editor its own copy).
// - An effect list of 12 cards refreshed with a stack of the same types (reloaded in place)
//   against one that differs in a type (rebuilt, the old cards deleted).
// Steady state: the panel and the track are built once before the timing.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/fx_types.h"
#include "panels/properties.h"
#include "sound/sound_track.h"
#include "widgets/sound_fade_widget.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const TSoundTrack& benchThreeMinuteTrack()
{
    static const std::unique_ptr<TSoundTrack> track = [] {
        std::unique_ptr<TSoundTrack> t(TSoundTrack::create(44100, 32, 2, 44100 * 180, true, 1));
        std::fill_n(reinterpret_cast<qint32*>(t->getBuffer()), 44100 * 180 * 2, 1234);
        return t;
    }();
    return *track;
}

void BM_SoundRefreshSharedWaveform(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Properties panel;
    const std::shared_ptr<const TSoundTrack> track(&benchThreeMinuteTrack(),
                                                   [](const TSoundTrack*) {});
    for (auto _ : state) {
        panel.updateSoundFades(1000, 2000, 180000, track, 100, 200);
        benchmark::DoNotOptimize(panel.tabControls().fades[0]->waveformTrack());
    }
}
BENCHMARK(BM_SoundRefreshSharedWaveform)->Unit(benchmark::kMillisecond);

void BM_SoundRefreshCopyPerEditor(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Properties panel;
    const TSoundTrack& track = benchThreeMinuteTrack();
    for (auto _ : state) {
        for (SoundFadeWidget* editor : panel.tabControls().fades)
            editor->setWaveformTrack(&track);
        benchmark::DoNotOptimize(panel.tabControls().fades[0]->waveformTrack());
    }
}
BENCHMARK(BM_SoundRefreshCopyPerEditor)->Unit(benchmark::kMillisecond);

std::vector<FigureFx> benchFxStack(int lastType)
{
    std::vector<FigureFx> stack;
    for (int i = 0; i < 12; ++i) {
        FigureFx fx;
        fx.type = i == 11 ? lastType : i % 11;
        stack.push_back(fx);
    }
    return stack;
}

void BM_FxListReloadedInPlace(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Properties panel;
    const std::vector<FigureFx> stack = benchFxStack(FigureFxBlur);
    panel.updateFigureFxStack(stack, true);
    for (auto _ : state)
        panel.updateFigureFxStack(stack, true);
}
BENCHMARK(BM_FxListReloadedInPlace)->Unit(benchmark::kMicrosecond);

void BM_FxListRebuilt(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Properties panel;
    const std::vector<FigureFx> a = benchFxStack(FigureFxBlur);
    const std::vector<FigureFx> b = benchFxStack(FigureFxGlow);
    bool flip = false;
    for (auto _ : state) {
        panel.updateFigureFxStack(flip ? a : b, true);
        flip = !flip;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_FxListRebuilt)->Unit(benchmark::kMicrosecond);

} // namespace
