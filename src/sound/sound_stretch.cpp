#include "sound/sound_stretch.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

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

// One stretcher over the whole of `in`, its output written straight into `out`.
bool stretchWhole(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
                  int sampleRate, int semitones, Engine engine, Progress* progress)
{
    const size_t channels = in.size();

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

// Long clips are cut into pieces stretched side by side, each on its own thread. Every piece's
// stretcher starts half a second before its piece and runs a quarter of a second past it, output
// discarded, so that what is kept comes from a stretcher that has settled. Two stretchers started
// at other points give the same sound with other phases, so at each join the later piece is slid by
// at most a couple of milliseconds to where it best matches the earlier one, and the two are
// crossfaded with gains that keep the level whatever phase difference is left.
constexpr double kPieceMinSeconds = 4.0;
constexpr int kMaxPieces = 16;
constexpr double kPreRollSeconds = 0.5;
constexpr double kPostRollSeconds = 0.25;
constexpr double kJoinSearchSeconds = 0.25;
constexpr double kJoinWindowSeconds = 0.010;
constexpr double kCrossfadeSeconds = 0.080;
constexpr double kMaxSlideSeconds = 0.002;

// The quietest short window near `nominal`, all channels together: a join there is the least
// heard.
int quietestJoin(const std::vector<const float*>& in, int n, int nominal, int sampleRate)
{
    const int window = std::max(1, int(kJoinWindowSeconds * sampleRate));
    const int reach = int(kJoinSearchSeconds * sampleRate);
    const int from = std::max(window, nominal - reach);
    const int to = std::min(n - window, nominal + reach);
    int best = nominal;
    double bestEnergy = -1.0;
    for (int at = from; at <= to; at += window / 2) {
        double e = 0.0;
        for (const float* c : in)
            for (int i = at - window / 2; i < at + window / 2; ++i)
                e += double(c[i]) * c[i];
        if (bestEnergy < 0.0 || e < bestEnergy) {
            bestEnergy = e;
            best = at;
        }
    }
    return best;
}

struct Piece
{
    int begin = 0, end = 0;       // the input this piece answers for
    int runBegin = 0, runEnd = 0; // the input its stretcher sees
    long long outBase = 0;        // the output frame of the stretcher's first output frame
    int slide = 0;                // where it is placed against outBase
    std::vector<std::vector<float>> buffers;
    std::vector<float*> outs;
    Progress progress;
    bool ok = false;

    float at(size_t c, long long frame) const
    {
        const long long i = frame - outBase - slide;
        const auto& b = buffers[c];
        return i >= 0 && i < static_cast<long long>(b.size()) ? b[static_cast<size_t>(i)] : 0.0f;
    }
};

bool stretchInPieces(const std::vector<const float*>& in, int n, const std::vector<float*>& out,
                     int m, int sampleRate, int semitones, Engine engine, Progress* progress,
                     int count)
{
    const size_t channels = in.size();
    const double ratio = double(m) / double(n);
    const auto outFrame = [&](long long inFrame) { return std::llround(double(inFrame) * ratio); };
    const int pre = int(kPreRollSeconds * sampleRate);
    const int post = int(kPostRollSeconds * sampleRate);

    std::vector<Piece> pieces(static_cast<size_t>(count));
    int begin = 0;
    for (int k = 0; k < count; ++k) {
        Piece& piece = pieces[static_cast<size_t>(k)];
        piece.begin = begin;
        piece.end = k + 1 == count
                        ? n
                        : quietestJoin(in, n, int((long long)n * (k + 1) / count), sampleRate);
        begin = piece.end;
        piece.runBegin = std::max(0, piece.begin - pre);
        piece.runEnd = std::min(n, piece.end + post);
        piece.outBase = outFrame(piece.runBegin);
        const long long length = std::max<long long>(1, outFrame(piece.runEnd) - piece.outBase);
        piece.buffers.assign(channels, std::vector<float>(static_cast<size_t>(length)));
        for (auto& b : piece.buffers)
            piece.outs.push_back(b.data());
    }

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    threads.reserve(pieces.size());
    const auto work = [&](Piece* p) {
        // A piece that fails (out of memory) fails the stretch; it never ends the program nor
        // leaves the watch below waiting for it.
        try {
            std::vector<const float*> from(channels);
            for (size_t c = 0; c < channels; ++c)
                from[c] = in[c] + p->runBegin;
            p->ok = stretchWhole(from, p->runEnd - p->runBegin, p->outs, int(p->buffers[0].size()),
                                 sampleRate, semitones, engine, &p->progress);
        } catch (...) {
            p->ok = false;
        }
        finished.fetch_add(1);
    };
    for (Piece& piece : pieces) {
        try {
            threads.emplace_back(work, &piece);
        } catch (const std::system_error&) {
            // No thread to be had: this piece is stretched here, the others go on meanwhile.
            work(&piece);
        }
    }
    // This thread is a worker already: it watches the pieces, passes a cancel on and reports
    // their progress together.
    while (finished.load() < count) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool stop = cancelled(progress);
        long long done = 0, total = 0;
        for (Piece& piece : pieces) {
            if (stop)
                piece.progress.cancel.store(true);
            done += (long long)piece.progress.done.load() * (piece.runEnd - piece.runBegin);
            total += 1000LL * (piece.runEnd - piece.runBegin);
        }
        report(progress, done, total);
    }
    for (std::thread& t : threads)
        t.join();
    if (cancelled(progress))
        return false;
    for (const Piece& piece : pieces)
        if (!piece.ok)
            return false;

    const long long fade =
        std::max<long long>(2, std::llround(kCrossfadeSeconds * sampleRate * ratio));
    const int maxSlide = std::max(1, int(kMaxSlideSeconds * sampleRate));
    long long written = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        Piece& piece = pieces[k];
        const long long ownEnd = k + 1 == pieces.size() ? m : outFrame(piece.end);
        if (k > 0) {
            const Piece& before = pieces[k - 1];
            const long long join = outFrame(piece.begin);
            const long long from = std::max<long long>(0, join - fade / 2);
            const long long to = std::min<long long>(m, from + fade);
            // The slide where the two agree best, all channels weighed by their level. The last
            // piece only slides later: slid earlier, its output would run out before the clip's
            // end.
            double bestScore = -2.0;
            int bestSlide = 0;
            const int earliest = k + 1 == pieces.size() ? 0 : -maxSlide;
            for (int slide = earliest; slide <= maxSlide; ++slide) {
                piece.slide = slide;
                double ab = 0.0, aa = 0.0, bb = 0.0;
                for (size_t c = 0; c < channels; ++c)
                    for (long long j = from; j < to; ++j) {
                        const double a = before.at(c, j), b = piece.at(c, j);
                        ab += a * b;
                        aa += a * a;
                        bb += b * b;
                    }
                const double score = aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
                if (score > bestScore + 1e-9 || (std::fabs(score - bestScore) <= 1e-9 &&
                                                 std::abs(slide) < std::abs(bestSlide))) {
                    bestScore = score;
                    bestSlide = slide;
                }
            }
            piece.slide = bestSlide;
            for (size_t c = 0; c < channels; ++c) {
                double ab = 0.0, aa = 0.0, bb = 0.0;
                for (long long j = from; j < to; ++j) {
                    const double a = before.at(c, j), b = piece.at(c, j);
                    ab += a * b;
                    aa += a * a;
                    bb += b * b;
                }
                // What is left of a phase difference: an equal-power fade scaled back up by
                // how much the two add.
                const double rho =
                    aa > 0.0 && bb > 0.0 ? std::clamp(ab / std::sqrt(aa * bb), -0.9, 1.0) : 0.0;
                for (long long j = from; j < to; ++j) {
                    const double t = (double(j - from) + 0.5) / double(to - from);
                    const double ga = std::cos(t * M_PI / 2), gb = std::sin(t * M_PI / 2);
                    const double g = 1.0 / std::sqrt(1.0 + 2.0 * rho * ga * gb);
                    out[c][j] = float(g * (ga * before.at(c, j) + gb * piece.at(c, j)));
                }
            }
            written = to;
        }
        for (size_t c = 0; c < channels; ++c)
            for (long long j = written; j < ownEnd; ++j)
                out[c][j] = piece.at(c, j);
        written = std::max(written, ownEnd);
    }
    report(progress, 1, 1);
    return true;
}

} // namespace

int pieceCount(int n, int sampleRate)
{
    if (sampleRate <= 0)
        return 1;
    // By length alone, never by the cores: the same clip is cut at the same places on every
    // machine, so an export sounds the same wherever it is made.
    const long long byLength = (long long)n / (long long)(kPieceMinSeconds * sampleRate);
    return int(std::clamp<long long>(byLength, 1, kMaxPieces));
}

bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Engine engine, Progress* progress)
{
    const size_t channels = in.size();
    if (channels == 0 || out.size() != channels || n < kMinFrames || m < 1 || sampleRate <= 0)
        return false;
    const int count = pieceCount(n, sampleRate);
    if (count <= 1)
        return stretchWhole(in, n, out, m, sampleRate, semitones, engine, progress);
    return stretchInPieces(in, n, out, m, sampleRate, semitones, engine, progress, count);
}

// The finer engine with its full set of windows, the pair stretched together, long clips in
// pieces side by side. The faster engine moves a click by up to 26 ms from where the time scale
// puts it, whatever its transient, detector, phase and window options; the finer engine on its
// single short window costs less than half as much but lets a click heard on both sides over
// different tones land up to 15 ms apart on the two sides. The figures are in
// bench/sound_clip_effects.cpp.
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Progress* progress)
{
    return stretch(in, n, out, m, sampleRate, semitones, kEngine, progress);
}

} // namespace SoundStretch
