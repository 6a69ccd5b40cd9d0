// The mixed timeline sound of a 5-minute scene (24 fps) with 1, 10 and 30 clips of a 10 s sound,
// each with its tone lifted so that processing is not a copy. "Cached": the clips' processed
// sounds are kept from the build before (an edit that moved a clip or changed a volume), so a
// build places and adds them into one timeline-long track. "Cold": every clip is processed
// again. The peak counter is how far the resident memory rose above what it was before one
// build, beside the size of one timeline track (44.1 kHz stereo 32-bit: 100.9 MiB for 5 min).
// "Scrub" plays one frame's slice of the built track through the program's output device, over
// a sink that takes the bytes at once. A new track's pages cost memory once sound is written to
// them, so the peak grows with what the clips cover, up to one track.
// Measured here (load about 15, offscreen): cached 1 / 10 / 30 clips 5.4 / 35 / 79 ms, peak
// 5 / 53 / 101 MiB; cold 13 / 95 / 250 ms; a scrub slice 2.1 us. Before, a build made one
// timeline-long track per clip (for 30 clips, 30 tracks of 101 MiB) and processed every clip again.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/sound/sound_processing.h"
#include "model/frame.h"
#include "model/layer.h"
#include "sound/sound_sink.h"
#include "sound/sound_track.h"
#include "sound/streaming_sound_output.h"
#include "support/process_memory.h"

#include <QFile>

#include <cmath>

namespace {

constexpr int kSoundTimelineMixFps = 24;
constexpr int kSoundTimelineMixFrames = 5 * 60 * kSoundTimelineMixFps;

TSoundTrack* tenSecondSine()
{
    TSoundTrack* track = TSoundTrack::create(44100, 32, 2, 10 * 44100, true, 1);
    auto* v = reinterpret_cast<qint32*>(track->getBuffer());
    for (int i = 0; i < 10 * 44100; ++i)
        v[2 * i] = v[2 * i + 1] = qint32(4.0e8 * std::sin(i * 0.03));
    return track;
}

void setUpScene(int clips)
{
    Director::resetInstance();
    Director& d = Director::instance();
    d.fps = kSoundTimelineMixFps;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[kSoundTimelineMixFrames - 1] = Frame();
    const QString ref = QStringLiteral("/bench/sine.wav");
    d.addLoadedSound(ref, tenSecondSine());
    for (int i = 0; i < clips; ++i) {
        SoundKeyframe k;
        k.path = ref;
        k.toneDb = 3;
        k.volume = 80;
        d.soundClips.insert(
            i * (kSoundTimelineMixFrames - 10 * kSoundTimelineMixFps) / std::max(clips - 1, 1), k);
    }
}

// The rise of the resident memory during one build, above what it was with no mixed track.
double buildPeakMiB()
{
    Director& d = Director::instance();
    d.soundTrack.reset();
    const double before = benchmemory::selfResidentMiB();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // the high-water mark starts again from here
    clear.close();
    d.invalidateSoundTrackCache();
    d.buildSoundTrack();
    return benchmemory::statusMiB(QStringLiteral("self"), "VmHWM") - before;
}

void BM_TimelineMixCached(benchmark::State& state)
{
    setUpScene(int(state.range(0)));
    Director& d = Director::instance();
    finishSoundProcessing(d);
    d.buildSoundTrack();
    for (auto _ : state) {
        d.invalidateSoundTrackCache();
        d.buildSoundTrack();
        benchmark::DoNotOptimize(d.soundTrack.get());
    }
    // Measured after the timed builds: the track of the one before goes first.
    state.counters["peak_MiB"] = buildPeakMiB();
    state.counters["track_MiB"] = double(d.soundTrack->getSampleCount()) * 8 / (1 << 20);
}
BENCHMARK(BM_TimelineMixCached)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_TimelineMixCold(benchmark::State& state)
{
    setUpScene(int(state.range(0)));
    Director& d = Director::instance();
    for (auto _ : state) {
        d.invalidateSoundWaveformCache();
        d.invalidateSoundTrackCache();
        // The clips are processed on the worker; the build waits for them, as playback does.
        finishSoundProcessing(d);
        d.buildSoundTrack();
        benchmark::DoNotOptimize(d.soundTrack.get());
    }
}
BENCHMARK(BM_TimelineMixCold)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// A sink that takes every byte at once and plays nothing.
class TakingSink : public SoundSink
{
public:
    bool start() override { return m_stopped = false, true; }
    void stop() override { m_stopped = true; }
    bool isStopped() const override { return m_stopped; }
    qint64 write(const char*, qint64 bytes) override
    {
        m_taken += bytes;
        return bytes;
    }
    qint64 bytesFree() const override { return m_size; }
    qint64 bufferSize() const override { return m_size; }
    void setBufferSize(qint64 bytes) override { m_size = bytes; }
    qint64 processedUSecs() const override { return 0; }
    void setVolume(double) override {}
    double volume() const override { return 1.0; }
    int error() const override { return kNoError; }

private:
    bool m_stopped = true;
    qint64 m_size = 0;
    qint64 m_taken = 0;
};

// A slice through the output device the program plays on (copied, faded at its ends, handed to
// the sink), over a sink that takes it at once.
void BM_TimelineScrubSlice(benchmark::State& state)
{
    setUpScene(30);
    Director& d = Director::instance();
    StreamingSoundOutput device([](const SoundSinkFormat&) -> std::unique_ptr<SoundSink> {
        return std::make_unique<TakingSink>();
    });
    d.soundOutput = &device;
    finishSoundProcessing(d);
    d.buildSoundTrack();
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 7) % kSoundTimelineMixFrames;
        d.playTimelineSoundAtAbs(frame);
    }
    d.soundOutput = &d.audioDevice;
}
BENCHMARK(BM_TimelineScrubSlice)->Unit(benchmark::kMicrosecond);

} // namespace
