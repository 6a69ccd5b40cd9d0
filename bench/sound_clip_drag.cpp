// One step of a sound-clip drag on the advanced timeline: the live replacement of the clip and
// the waveform picture its next paint asks for (a 10 s mono sound at 44.1 kHz drawn 480 x 22 px).
// "Move" shifts the clip by a frame, as a body drag does; the waveform key leaves the start out,
// so the picture is reused. "Reshape" changes the fade-in on each step, so the picture is drawn
// again: this is what every move step cost while the key held the start frame. Steady state.
// Measured here under a load of about 30 (offscreen platform): with the start frame in
// the key a move step took 4.6 ms (the picture redrawn each time); without it 0.9 us; a reshape
// step 3.7 ms either way.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "sound/sound_track.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 10 s mono float sine whose loudness ramps up every 0.1 s.
TSoundTrack* makeSineTrack()
{
    TSoundTrack* track = TSoundTrack::create(44100, 32, 1, 44100 * 10, true, 3);
    auto* samples = reinterpret_cast<float*>(track->getBuffer());
    for (int i = 0; i < track->getSampleCount(); ++i)
        samples[i] = float(std::sin(double(i) * 0.05) * (0.3 + 0.7 * double(i % 4410) / 4410));
    return track;
}

struct DragBench
{
    AdvancedTimeline timeline;
    std::unique_ptr<TSoundTrack> track{makeSineTrack()};
    int clipId = -1;
    SoundKeyframe keyframe;

    DragBench()
    {
        Director& d = Director::instance();
        d.soundClips.clear();
        keyframe.path = QStringLiteral("/bench/voice.wav");
        clipId = d.soundClips.insert(10, keyframe);
        timeline.trackContent()->ensureClipWaveformImage(clipId, track.get(), QSize(480, 22));
    }
    void paintStep()
    {
        const QImage& image =
            timeline.trackContent()->ensureClipWaveformImage(clipId, track.get(), QSize(480, 22));
        benchmark::DoNotOptimize(image.constBits());
    }
};

void BM_SoundDragMoveStep(benchmark::State& state)
{
    DragBench bench;
    Director& d = Director::instance();
    int start = 10;
    for (auto _ : state) {
        start = start == 10 ? 11 : 10;
        d.replaceSoundClipLive(bench.clipId, start, bench.keyframe);
        bench.paintStep();
    }
}
BENCHMARK(BM_SoundDragMoveStep)->Unit(benchmark::kMicrosecond);

void BM_SoundDragReshapeStep(benchmark::State& state)
{
    DragBench bench;
    Director& d = Director::instance();
    SoundKeyframe k = bench.keyframe;
    for (auto _ : state) {
        k.fadeInMs = k.fadeInMs == 0 ? 10 : 0;
        d.replaceSoundClipLive(bench.clipId, 10, k);
        bench.paintStep();
    }
}
BENCHMARK(BM_SoundDragReshapeStep)->Unit(benchmark::kMicrosecond);

} // namespace
