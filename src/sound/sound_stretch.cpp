#include "sound/sound_stretch.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace SoundStretch {

namespace {

constexpr int kBlock = 4096;

using RB = RubberBand::RubberBandStretcher;

RB::Options optionsFor(Engine engine, size_t channels)
{
    // Offline over the whole clip and no threads of its own, so the same clip always gives the
    // same output; the caller already runs it off the GUI thread.
    RB::Options options =
        RB::OptionProcessOffline | RB::OptionPitchHighQuality | RB::OptionThreadingNever;
    // A stereo pair stays a pair: stretched apart, left and right drift against each other and
    // a sound on one side smears into a wider image.
    if (channels == 2)
        options |= RB::OptionChannelsTogether;
    switch (engine) {
    case Engine::Faster:
        options |= RB::OptionEngineFaster;
        break;
    case Engine::Finer:
        options |= RB::OptionEngineFiner;
        break;
    case Engine::FinerShort:
        options |= RB::OptionEngineFiner | RB::OptionWindowShort;
        break;
    }
    return options;
}

bool cancelled(const Progress* progress)
{
    return progress && progress->cancel.load(std::memory_order_relaxed);
}

void report(Progress* progress, long long at, long long total)
{
    if (progress && total > 0)
        progress->done.store(int(std::min<long long>(1000, at * 1000 / total)),
                             std::memory_order_relaxed);
}

} // namespace

bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Engine engine, Progress* progress)
{
    const size_t channels = in.size();
    if (channels == 0 || out.size() != channels || n < kMinFrames || m < 1 || sampleRate <= 0)
        return false;

    RB stretcher(static_cast<size_t>(sampleRate), channels, optionsFor(engine, channels),
                 double(m) / double(n), std::pow(2.0, semitones / 12.0));
    stretcher.setExpectedInputDuration(static_cast<size_t>(n));
    stretcher.setMaxProcessSize(kBlock);

    // The study pass is quick next to the processing: a tenth of the progress.
    const long long total = 10LL * n + 90LL * n;
    std::vector<const float*> at(channels);
    for (int pos = 0; pos < n; pos += kBlock) {
        if (cancelled(progress))
            return false;
        const int count = std::min(kBlock, n - pos);
        for (size_t c = 0; c < channels; ++c)
            at[c] = in[c] + pos;
        stretcher.study(at.data(), static_cast<size_t>(count), pos + count >= n);
        report(progress, 10LL * (pos + count), total);
    }

    // What the engine hands back goes straight into the output; an offline engine starts in
    // step with the input, so only the end needs padding or cutting to m.
    size_t have = 0;
    std::vector<float> spill;
    std::vector<float*> chunkAt(channels);
    auto drain = [&]() {
        for (int avail = stretcher.available(); avail > 0; avail = stretcher.available()) {
            const size_t room = static_cast<size_t>(m) - std::min(have, static_cast<size_t>(m));
            size_t r = 0;
            if (room > 0) {
                const size_t want = std::min(static_cast<size_t>(avail), room);
                for (size_t c = 0; c < channels; ++c)
                    chunkAt[c] = out[c] + have;
                r = stretcher.retrieve(chunkAt.data(), want);
                have += r;
            } else {
                // Past m: read and drop, so the engine finishes.
                spill.resize(static_cast<size_t>(avail) * channels);
                for (size_t c = 0; c < channels; ++c)
                    chunkAt[c] = spill.data() + c * static_cast<size_t>(avail);
                r = stretcher.retrieve(chunkAt.data(), static_cast<size_t>(avail));
            }
            if (r == 0)
                break;
        }
    };
    for (int pos = 0; pos < n; pos += kBlock) {
        if (cancelled(progress))
            return false;
        const int count = std::min(kBlock, n - pos);
        for (size_t c = 0; c < channels; ++c)
            at[c] = in[c] + pos;
        stretcher.process(at.data(), static_cast<size_t>(count), pos + count >= n);
        drain();
        report(progress, 10LL * n + 90LL * (pos + count), total);
    }
    while (stretcher.available() > 0)
        drain();

    for (size_t c = 0; c < channels; ++c)
        std::fill(out[c] + std::min(have, static_cast<size_t>(m)), out[c] + m, 0.0f);
    report(progress, total, total);
    return true;
}

// The finer engine with its full set of windows, the pair stretched together. The faster engine
// moves a click by up to 26 ms from where the time scale puts it; the finer engine on its single
// short window costs less than half as much but lets a click heard on both sides over different
// tones land up to 15 ms apart on the two sides. The figures are in bench/sound_clip_effects.cpp.
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Progress* progress)
{
    return stretch(in, n, out, m, sampleRate, semitones, kEngine, progress);
}

} // namespace SoundStretch
