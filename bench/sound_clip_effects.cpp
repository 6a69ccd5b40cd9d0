// What a clip's effect chain costs on 60 s of 44.1 kHz stereo (2.65 million frames): all
// settings neutral (a copy), every effect on, and a +5 semitone transposition alone, target
// under 2 s. The transposition is also timed through each of the two stretching engines.
// Measured here under a load of about 9, each channel on its own thread: neutral 1.2 ms; every
// effect 3.3 s; +5 semitones 3.5 s; the stretch alone 1.9 s with the faster engine and 3.5 s with
// the finer one (single-threaded: 2.8 s and 6.8 s). The finer engine is used: the faster one
// moves a click up to 26 ms from where the time scale puts it.
#include <benchmark/benchmark.h>

#include "sound/sound_fx.h"
#include "sound/sound_stretch.h"
#include "sound/sound_track.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;

// Two tones with a slow swell, so the stretcher sees changing material.
std::unique_ptr<TSoundTrack> clip()
{
    auto t = std::make_unique<TSoundTrackT<TStereo32Sample>>(kRate, kRate * kSeconds);
    for (int i = 0; i < t->getSampleCount(); ++i) {
        const double swell = 0.5 + 0.3 * std::sin(i * 2 * M_PI * 0.5 / kRate);
        t->values()[2 * i] = qint32(swell * 1e9 * std::sin(i * 2 * M_PI * 440.0 / kRate));
        t->values()[2 * i + 1] = qint32(swell * 1e9 * std::sin(i * 2 * M_PI * 554.0 / kRate));
    }
    return t;
}

void runChain(benchmark::State& state, const SoundFx::ClipSettings& s)
{
    const std::unique_ptr<TSoundTrack> source = clip();
    for (auto _ : state) {
        const std::unique_ptr<TSoundTrack> out(SoundFx::processClip(source.get(), s));
        benchmark::DoNotOptimize(out->getBuffer());
    }
}

void BM_ClipEffectsNeutral60s(benchmark::State& state)
{
    runChain(state, SoundFx::ClipSettings{});
}
BENCHMARK(BM_ClipEffectsNeutral60s)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ClipEffectsEverything60s(benchmark::State& state)
{
    SoundFx::ClipSettings s;
    s.pitchSemitones = 3;
    s.speedPercent = 120;
    s.toneDb = 4;
    s.delayMs = 250;
    s.delayFeedbackPercent = 40;
    s.delayMixPercent = 30;
    s.reverbMixPercent = 30;
    s.reverbDecayPercent = 50;
    s.reverbSizePercent = 100;
    s.panStart = -50;
    s.panEnd = 50;
    s.fadeInMs = 1000;
    s.fadeOutMs = 2000;
    s.trimStartMs = 500;
    runChain(state, s);
}
BENCHMARK(BM_ClipEffectsEverything60s)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ClipEffectsPlusFiveSemitones60s(benchmark::State& state)
{
    SoundFx::ClipSettings s;
    s.pitchSemitones = 5;
    runChain(state, s);
}
BENCHMARK(BM_ClipEffectsPlusFiveSemitones60s)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StretchEnginePlusFiveSemitones60s(benchmark::State& state)
{
    const auto engine =
        state.range(0) == 0 ? SoundStretch::Engine::Faster : SoundStretch::Engine::Finer;
    state.SetLabel(state.range(0) == 0 ? "faster engine" : "finer engine");
    const int n = kRate * kSeconds;
    std::vector<float> left(n), right(n), outLeft(n), outRight(n);
    for (int i = 0; i < n; ++i) {
        left[i] = 0.4f * float(std::sin(i * 2 * M_PI * 440.0 / kRate));
        right[i] = 0.4f * float(std::sin(i * 2 * M_PI * 554.0 / kRate));
    }
    for (auto _ : state) {
        SoundStretch::stretch({left.data(), right.data()}, n, {outLeft.data(), outRight.data()}, n,
                              kRate, 5, engine);
        benchmark::DoNotOptimize(outLeft.data());
    }
}
BENCHMARK(BM_StretchEnginePlusFiveSemitones60s)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
