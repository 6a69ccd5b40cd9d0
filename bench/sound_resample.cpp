// What bringing a sound to the mix format costs. Resampling: 60 s of 48 kHz stereo 32-bit sound
// to 44.1 kHz (2.65 million frames out, six or seven taps each), target < 0.5 s. Reading: a
// 10-minute 44.1 kHz 16-bit stereo WAV file (106 MB, from the page cache) into 44.1 kHz 32-bit
// stereo, as a sound source loads it, target < 1 s.
// Measured here under a load of about 7: resampling 28 ms; reading 0.14 s (1.05 s while the
// samples were copied once more before the conversion and the new buffers took 4 KiB pages).
#include <benchmark/benchmark.h>

#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"
#include "sound/sound_track_writer_wav.h"

#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// A stereo 32-bit track of two tones at the rate.
std::unique_ptr<TSoundTrack> toneTrack(int rate, int seconds, int bits)
{
    std::unique_ptr<TSoundTrack> t(TSoundTrack::create(rate, bits, 2, rate * seconds, true, 1));
    const int frames = t->getSampleCount();
    for (int i = 0; i < frames; ++i) {
        const double l = 0.6 * std::sin(i * 2 * M_PI * 440.0 / rate);
        const double r = 0.6 * std::sin(i * 2 * M_PI * 660.0 / rate);
        if (bits == 32) {
            auto* v = reinterpret_cast<qint32*>(t->getBuffer());
            v[2 * i] = qint32(l * 2147483647.0);
            v[2 * i + 1] = qint32(r * 2147483647.0);
        } else {
            auto* v = reinterpret_cast<qint16*>(t->getBuffer());
            v[2 * i] = qint16(l * 32767.0);
            v[2 * i + 1] = qint16(r * 32767.0);
        }
    }
    return t;
}

void BM_SoundResample60sStereo48To44(benchmark::State& state)
{
    const std::unique_ptr<TSoundTrack> source = toneTrack(48000, 60, 32);
    const TSoundTrackFormat mix(44100, 32, 2, true, 1);
    for (auto _ : state) {
        const std::unique_ptr<TSoundTrack> out(TSop::convert(source.get(), mix));
        benchmark::DoNotOptimize(out->getBuffer());
    }
}
BENCHMARK(BM_SoundResample60sStereo48To44)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SoundReadTenMinuteWavToMixFormat(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ten_minutes.wav");
    TSoundTrackWriterWav(path).save(toneTrack(44100, 600, 16).get());
    const TSoundTrackFormat mix(44100, 32, 2, true, 1);
    for (auto _ : state) {
        std::unique_ptr<TSoundTrack> track(TSoundTrackReaderWav(path).load());
        if (track->getFormat() != mix)
            track.reset(TSop::convert(track.get(), mix));
        benchmark::DoNotOptimize(track->getBuffer());
    }
}
BENCHMARK(BM_SoundReadTenMinuteWavToMixFormat)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
