// What a clip's effect chain costs on 60 s of 44.1 kHz stereo (2.65 million frames): all
// settings neutral (a copy), every effect on, and a +5 semitone transposition alone, target
// under 2 s. The transposition is also timed through each stretching engine, the stereo pair
// stretched together, in pieces side by side as every long clip is: the faster engine, the finer
// one with its full set of windows (the one used), and the finer one on its single short window.
//
// Through the Director, as the sound tab drives it: a fade released on a 3-minute clip at +2
// semitones whose stretch is kept (target under 20 ms for the GUI thread's step), then how long
// the worker takes to hand the faded clip back; and a pitch change on 60 s until the worker's
// stretched clip has arrived.
//
// Before (each channel on its own stretcher and thread, all on the GUI thread), under a load of
// about 9: neutral 1.2 ms; every effect 3.3 s; +5 semitones 3.5 s; a fade release on a pitched
// clip re-ran the whole stretch on the GUI thread (about 10 s for 3 minutes).
// Then, one stretcher for the pair on the worker, under a load of about 9: neutral 1.6 ms; +5
// semitones 6.9 s (the faster engine 2.8 s, the short window 2.8 s); the fade release's GUI-thread
// step 0.39 ms and the faded clip back from the worker 10.6 ms; a pitch change on 60 s until
// stretched 6.6 s.
//
// One stretcher over the whole minute, +5 semitones, measured apart under loads of 11 to 14 on
// 15 cores (single thread): the finer engine 11.1 to 12.4 s (its pitch options "high speed" and
// "high consistency" no cheaper: 11.8 s and 11.0 s beside 11.9 s); its short window 4.3 s; the
// faster engine 4.6 s, and no better with the options meant to keep transients in place: crisp
// transients are its default, the percussive detector 4.6 s, independent phases 4.1 s, the
// short window 4.9 s, percussive with short window 4.7 s, its own threads 2.1 s. Each of them
// still moves a click: 26 ms from where the time scale puts it (13 ms with the short window, and
// independent phases put 1.8 ms between the sides), against 4.7 ms for the finer engine. So no
// single stretcher reaches 2 s while keeping a click where it belongs.
//
// The finer engine in pieces of at least 4 s, up to 8 side by side (one a core), each run
// from 0.5 s before its piece to 0.25 s after it, joined at the quietest 10 ms near the cut, slid
// by at most 2 ms to where the two match and crossfaded over 80 ms with gains scaled by how much
// the two agree (the join tests: no dip beyond 1 dB, no phase step on a steady tone, clicks in
// time). Measured with other builds running: under a load of 11 to 14, +5 semitones 1.95 to 2.5 s
// (one stretcher 11 to 12 s); under a load of 17 to 20, past the 15 cores, 4.6 to 5.6 s against
// 17.5 to 20.8 s for one stretcher timed alongside (the faster engine in pieces 2.3 to 2.6 s, the
// short window in pieces 2.1 to 2.4 s), the whole chain at +5 5.1 to 6.1 s, a pitch change on
// 60 s until stretched 4.4 s, the fade release's GUI-thread step 1.7 ms and the faded clip back
// 39 ms. A piece is about 8.3 s of sound: where one stretcher takes 9.0 s for the minute (a
// load of 2), that is about 1.3 s with the cores free.
//
// Now up to 16 pieces, so a minute is 15 pieces of 4 s: more of the cores a long clip can use, at
// the cost of 19 % more pre- and post-roll work in all. Under a load of 1 to 5 on 15 cores the
// finer engine at +5 went from 1.97 to 2.67 s with 8 pieces to 1.50 to 1.82 s (16.2 s of CPU in
// all against 14.6 s), and a pitch change on 60 s until stretched from 2.04 s to 1.35 to 1.98 s.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/sound/sound_processing.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "sound/sound_fx.h"
#include "sound/sound_stretch.h"
#include "sound/sound_track.h"

#include <chrono>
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
    const SoundStretch::Engine engines[] = {SoundStretch::Engine::Faster,
                                            SoundStretch::Engine::Finer,
                                            SoundStretch::Engine::FinerShort};
    const char* labels[] = {"faster engine, in pieces", "finer engine, in pieces (used)",
                            "finer engine, short window, in pieces"};
    const auto engine = engines[state.range(0)];
    state.SetLabel(labels[state.range(0)]);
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
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A Director with one clip of `seconds` of the bench's material at frame 0, its sound processed.
int directorClip(int seconds, int pitch)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.fps = 24;
    const int n = kRate * seconds;
    auto* t = new TSoundTrackT<TStereo32Sample>(kRate, n);
    for (int i = 0; i < n; ++i) {
        const double swell = 0.5 + 0.3 * std::sin(i * 2 * M_PI * 0.5 / kRate);
        t->values()[2 * i] = qint32(swell * 1e9 * std::sin(i * 2 * M_PI * 440.0 / kRate));
        t->values()[2 * i + 1] = qint32(swell * 1e9 * std::sin(i * 2 * M_PI * 554.0 / kRate));
    }
    SoundKeyframe k;
    k.path = QStringLiteral("/bench/song.wav");
    k.pitchSemitones = pitch;
    d.addLoadedSound(k.path, t);
    const int id = d.soundClips.insert(0, k);
    d.selectSoundClip(id);
    finishSoundProcessing(d);
    return id;
}

// The release of a fade on a 3-minute clip at +2 semitones: the GUI thread's step (the setting,
// its undo step and the refresh), then, apart, the wait until the faded clip is back.
void BM_FadeReleaseOnThreeMinutesAtPlusTwo(benchmark::State& state)
{
    directorClip(180, 2);
    Director& d = Director::instance();
    // The panel the release refreshes, its fade editors showing the clip.
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    int fade = 0;
    double readyMs = 0.0;
    for (auto _ : state) {
        fade = fade == 500 ? 700 : 500;
        d.setSoundFades(fade, 1000, 0, 0);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        finishSoundProcessing(d);
        readyMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.ResumeTiming();
    }
    state.counters["faded_clip_ready_ms"] =
        benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
    state.SetLabel("GUI-thread step");
    d.setProperties(nullptr);
}
BENCHMARK(BM_FadeReleaseOnThreeMinutesAtPlusTwo)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A pitch change on a 60 s clip through the Director until the worker's stretch has arrived: the
// stretch as a person waits for it (before playback or export).
void BM_PitchChangeOnSixtySecondsUntilStretched(benchmark::State& state)
{
    directorClip(kSeconds, 0);
    Director& d = Director::instance();
    int pitch = 0;
    for (auto _ : state) {
        pitch = pitch == 5 ? 4 : 5;
        d.setSoundPitch(pitch);
        finishSoundProcessing(d);
    }
}
BENCHMARK(BM_PitchChangeOnSixtySecondsUntilStretched)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
