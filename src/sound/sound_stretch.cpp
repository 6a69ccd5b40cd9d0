#include "sound/sound_stretch.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace SoundStretch {

namespace {

constexpr int kBlock = 4096;

// One stretcher over the given channels.
void stretchChannels(const std::vector<const float*>& in, int n, const std::vector<float*>& out,
                     int m, int sampleRate, int semitones, Engine engine)
{
    const size_t channels = in.size();

    using RB = RubberBand::RubberBandStretcher;
    // Offline over the whole clip and no threads of its own, so the same clip always gives the
    // same output.
    RB::Options options = RB::OptionProcessOffline | RB::OptionPitchHighQuality |
                          RB::OptionThreadingNever | RB::OptionChannelsApart;
    options |= engine == Engine::Finer ? RB::OptionEngineFiner : RB::OptionEngineFaster;
    RB stretcher(static_cast<size_t>(sampleRate), channels, options, double(m) / double(n),
                 std::pow(2.0, semitones / 12.0));
    stretcher.setExpectedInputDuration(static_cast<size_t>(n));
    stretcher.setMaxProcessSize(kBlock);

    std::vector<const float*> at(channels);
    for (int pos = 0; pos < n; pos += kBlock) {
        const int count = std::min(kBlock, n - pos);
        for (size_t c = 0; c < channels; ++c)
            at[c] = in[c] + pos;
        stretcher.study(at.data(), static_cast<size_t>(count), pos + count >= n);
    }

    // What the engine hands back, gathered per channel; an offline engine starts in step with
    // the input, so only the end needs padding or cutting to m.
    std::vector<std::vector<float>> got(channels);
    std::vector<float> chunk;
    std::vector<float*> chunkAt(channels);
    auto drain = [&]() {
        for (int avail = stretcher.available(); avail > 0; avail = stretcher.available()) {
            chunk.assign(static_cast<size_t>(avail) * channels, 0.0f);
            for (size_t c = 0; c < channels; ++c)
                chunkAt[c] = chunk.data() + c * static_cast<size_t>(avail);
            const size_t r = stretcher.retrieve(chunkAt.data(), static_cast<size_t>(avail));
            for (size_t c = 0; c < channels; ++c)
                got[c].insert(got[c].end(), chunkAt[c], chunkAt[c] + r);
            if (r == 0)
                break;
        }
    };
    for (int pos = 0; pos < n; pos += kBlock) {
        const int count = std::min(kBlock, n - pos);
        for (size_t c = 0; c < channels; ++c)
            at[c] = in[c] + pos;
        stretcher.process(at.data(), static_cast<size_t>(count), pos + count >= n);
        drain();
    }
    while (stretcher.available() >= 0) {
        drain();
        if (stretcher.available() <= 0)
            break;
    }

    for (size_t c = 0; c < channels; ++c) {
        const size_t have = std::min(got[c].size(), static_cast<size_t>(m));
        std::copy(got[c].begin(), got[c].begin() + have, out[c]);
        std::fill(out[c] + have, out[c] + m, 0.0f);
    }
}

} // namespace

bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Engine engine)
{
    const size_t channels = in.size();
    if (channels == 0 || out.size() != channels || n < kMinFrames || m < 1 || sampleRate <= 0)
        return false;
    // The engine treats channels apart, so each one runs on a thread of its own and the caller
    // waits about as long as for a single channel.
    std::vector<std::thread> workers;
    for (size_t c = 1; c < channels; ++c)
        workers.emplace_back(
            [&, c] { stretchChannels({in[c]}, n, {out[c]}, m, sampleRate, semitones, engine); });
    stretchChannels({in[0]}, n, {out[0]}, m, sampleRate, semitones, engine);
    for (std::thread& w : workers)
        w.join();
    return true;
}

// The finer engine: the faster one takes less than half the time but spends its stretch
// unevenly, moving a click by up to 26 ms from where the time scale puts it.
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones)
{
    return stretch(in, n, out, m, sampleRate, semitones, Engine::Finer);
}

} // namespace SoundStretch
