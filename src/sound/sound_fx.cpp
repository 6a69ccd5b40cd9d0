/*
 * Computes the sound of a clip as a chain: trim, pitch and speed first, then tone, delay, reverb,
 * pan and fades. trimAndStretch makes the costly first half, finishClip runs the rest on a copy of
 * it, and processClip does both without that copy. The effects work on 32-bit stereo tracks
 * through floats and leave other formats as they are. Ownership differs between them: applyDelay
 * and applyReverb may return the very pointer they were given, while applyPitchAndSpeed and
 * applyFades return a separate track.
 */
#include "sound/sound_fx.h"

#include "sound/sound_stretch.h"
#include "sound/sound_track.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace SoundFx {

namespace {

using Stereo32 = TSoundTrackT<TStereo32Sample>;

constexpr double kFullScale = 2147483648.0;          // 2^31
constexpr double kMinus60DbLog = -6.907755278982137; // ln(0.001)

// A float keeps 24 significant bits, so loud samples lose their lowest bits and INT32_MAX comes
// out as exactly 1.0.
float toFloat(qint32 v)
{
    return static_cast<float>(v) / 2147483648.0f;
}

// Full scale positive becomes 2^31 - 1; anything past either end stays at that end.
qint32 fromFloat(float x)
{
    if (x < -1.0f)
        return INT32_MIN;
    // Scaled in double because a float cannot hold 2^31 - 1: 1.0 gives 2147483648, which the clamp
    // lowers to 2147483647.
    const double scaled = static_cast<double>(std::min(x, 1.0f)) * kFullScale;
    const long long r = std::llround(scaled);
    return static_cast<qint32>(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

// The 32-bit integer stereo view of a track that has samples and a rate; null otherwise.
const Stereo32* stereo32(const TSoundTrack* track)
{
    auto* s = dynamic_cast<const Stereo32*>(track);
    if (!s || s->getSampleCount() <= 0 || s->getSampleRate() == 0 || !s->getBuffer())
        return nullptr;
    return s;
}

Stereo32* stereo32(TSoundTrack* track)
{
    return const_cast<Stereo32*>(stereo32(static_cast<const TSoundTrack*>(track)));
}

// A new silent track of the input's format and `count` samples, or null.
Stereo32* newLike(const TSoundTrack& track, int count)
{
    // The unique_ptr frees the track if it is of another type or has no buffer; it is released
    // only once both are checked.
    std::unique_ptr<TSoundTrack> t(TSoundTrack::create(track.getFormat(), count));
    auto* s = dynamic_cast<Stereo32*>(t.get());
    if (!s || !s->getBuffer())
        return nullptr;
    t.release();
    return s;
}

// A duration of zero or less means the track's own length. The rate must not be 0, which callers
// ensure by going through stereo32 first.
double durationOr(const TSoundTrack& track, double durationSeconds)
{
    if (durationSeconds > 0)
        return durationSeconds;
    return double(track.getSampleCount()) / double(track.getSampleRate());
}

// A feedback echo whose loop is low-passed by `store`, so each round comes back duller as well as
// quieter. The line must not be empty, as the index wraps by its size.
struct Comb
{
    std::vector<float> line;
    size_t index = 0;
    float store = 0.0f;

    float run(float u, float feedback)
    {
        const float o = line[index];
        store = 0.72f * o + 0.28f * store;
        line[index] = u + feedback * store;
        index = (index + 1) % line.size();
        return o;
    }
};

// Thickens the combs' echoes into a smoother tail. An impulse of 1 comes out as -1 at once, then
// as 1, 0.5, 0.25 after each further round of the line.
struct AllPass
{
    std::vector<float> line;
    size_t index = 0;

    float run(float a)
    {
        const float b = line[index];
        line[index] = a + 0.5f * b;
        index = (index + 1) % line.size();
        return b - a;
    }
};

// A second-order filter with its coefficients already divided by a0; the defaults pass the input
// through. s1 and s2 carry over from sample to sample, so each channel needs a filter of its own.
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double s1 = 0, s2 = 0;

    double run(double x)
    {
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

// Raises or lowers what lies above f0 (`high`) or below it by gainDb. A is the square root of the
// amplitude gain, since the shelf settles at A squared: 12 dB gives A of about 2 and a gain of
// about 4.
Biquad shelf(bool high, double f0, double gainDb, double rate)
{
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * M_PI * f0 / rate;
    const double c = std::cos(w0);
    const double B = 2.0 * std::sqrt(A) * std::sin(w0) / 1.414;
    double a0, b0, b1, b2, a1, a2;
    if (!high) {
        a0 = (A + 1) + (A - 1) * c + B;
        b0 = A * ((A + 1) - (A - 1) * c + B);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - B);
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - B;
    } else {
        a0 = (A + 1) - (A - 1) * c + B;
        b0 = A * ((A + 1) + (A - 1) * c + B);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - B);
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - B;
    }
    Biquad q;
    q.b0 = b0 / a0;
    q.b1 = b1 / a0;
    q.b2 = b2 / a0;
    q.a1 = a1 / a0;
    q.a2 = a2 / a0;
    return q;
}

} // namespace

// Returns the input itself when there is nothing to do or no room for the result, otherwise a new
// track, longer by the echoes' tail. The caller must compare the pointers before it frees either.
TSoundTrack* applyDelay(const TSoundTrack* track, int delayMs, int feedbackPercent, int mixPercent)
{
    if (!track)
        return nullptr;
    const Stereo32* in = stereo32(track);
    if (delayMs <= 0 || !in)
        return const_cast<TSoundTrack*>(track);
    const long long n = in->getSampleCount();
    const long long r = in->getSampleRate();
    const float f = std::clamp(feedbackPercent, 0, 90) / 100.0f;
    // The delay in frames: 250 ms at 44100 Hz is 11025. At least 1, so that y[i - D] is a value
    // already computed.
    const long long D = std::max<long long>(1, std::clamp(delayMs, 0, 1500) * r / 1000);
    long long T = 0;
    if (f > 0.0f) {
        // k counts the repeats until the echoes have fallen by 60 dB: at 50% feedback 6.91 / 0.693
        // rounds up to 10, so the tail is ten delays long, 5 seconds at most. Without feedback the
        // length stays as it was.
        const long long k = static_cast<long long>(std::ceil(-6.9077554f / std::log(f)));
        T = std::min(5 * r, D * k);
    }
    if (n + T > INT_MAX)
        return const_cast<TSoundTrack*>(track);
    Stereo32* out = newLike(*in, static_cast<int>(n + T));
    if (!out)
        return const_cast<TSoundTrack*>(track);
    const float m = std::clamp(mixPercent, 0, 100) / 100.0f;
    const qint32* x = in->values();
    qint32* o = out->values();
    std::vector<float> y(static_cast<size_t>(n + T));
    for (int ch = 0; ch < 2; ++ch) {
        for (long long i = 0; i < n + T; ++i) {
            const float xi = i < n ? toFloat(x[2 * i + ch]) : 0.0f;
            // y already contains the dry sound, so the mix below works out to xi + m * f * y[i -
            // D]: only the echoes are scaled. Every y[i - D] was written earlier in the same
            // channel's pass, so y needs no clearing between channels.
            y[i] = i >= D ? xi + f * y[i - D] : xi;
            o[2 * i + ch] = fromFloat(m * y[i] + (1.0f - m) * xi);
        }
    }
    return out;
}

// Feeds the mono sum of the input to four combs per side, then through two all-passes in series
// per side. The returned pointer follows the same rule as in applyDelay.
TSoundTrack* applyReverb(const TSoundTrack* track, int mixPercent, int decayPercent,
                         int sizePercent)
{
    if (!track)
        return nullptr;
    const Stereo32* in = stereo32(track);
    if (mixPercent <= 0 || !in)
        return const_cast<TSoundTrack*>(track);
    const long long n = in->getSampleCount();
    const float r = static_cast<float>(in->getSampleRate());
    const float e = std::clamp(decayPercent, 0, 100) / 100.0f;
    // Runs from 0.28 to 0.92; it has to stay below 1 for the tail to die away. The added length T
    // grows with it from 0.4 to 4 seconds: a decay of 50% gives 0.6 and 2.2 seconds.
    const float feedback = 0.28f + 0.64f * e;
    const long long T = std::lroundf(r * (3.6f * e + 0.4f));
    if (n + T > INT_MAX)
        return const_cast<TSoundTrack*>(track);
    Stereo32* out = newLike(*in, static_cast<int>(n + T));
    if (!out)
        return const_cast<TSoundTrack*>(track);

    // Scales the line lengths, given for 44100 Hz, so that the echoes take the same time at any
    // rate: at size 100 and 48000 Hz, 1116 becomes 1215.
    const float g = (std::clamp(sizePercent, 50, 150) / 100.0f) * (r / 44100.0f);
    // At least one sample, or the index wrap in run() would divide by zero.
    auto length = [g](int base) {
        return static_cast<size_t>(std::max(1L, std::lroundf(base * g)));
    };
    // Combs alternate left, right; the all-passes are first left, first right, second left,
    // second right.
    static constexpr std::array<int, 8> combBase{1116, 1188, 1212, 1277, 1300, 1374, 1450, 1520};
    static constexpr std::array<int, 4> allPassBase{556, 590, 441, 475};
    std::array<Comb, 8> combs;
    for (size_t c = 0; c < combs.size(); ++c)
        combs[c].line.assign(length(combBase[c]), 0.0f);
    std::array<AllPass, 4> allPasses;
    for (size_t a = 0; a < allPasses.size(); ++a)
        allPasses[a].line.assign(length(allPassBase[a]), 0.0f);

    const float mix = std::clamp(mixPercent, 0, 100) / 100.0f;
    const qint32* x = in->values();
    qint32* o = out->values();
    // Past the input's end the filters are fed silence and the tail rings out.
    for (long long i = 0; i < n + T; ++i) {
        const float xL = i < n ? toFloat(x[2 * i]) : 0.0f;
        const float xR = i < n ? toFloat(x[2 * i + 1]) : 0.0f;
        const float u = (xL + xR) * 0.5f;
        float sumL = 0.0f, sumR = 0.0f;
        // Both sides get the same u; only their different line lengths make the left and right
        // tails differ.
        for (size_t c = 0; c < combs.size(); c += 2) {
            sumL += combs[c].run(u, feedback);
            sumR += combs[c + 1].run(u, feedback);
        }
        const float wetL = allPasses[2].run(allPasses[0].run(0.25f * sumL));
        const float wetR = allPasses[3].run(allPasses[1].run(0.25f * sumR));
        // The dry sound stays at full level and the mix only adds to it; a sum past full scale is
        // clipped by fromFloat.
        o[2 * i] = fromFloat(mix * wetL + xL);
        o[2 * i + 1] = fromFloat(mix * wetR + xR);
    }
    return out;
}

// The result is a new track even when nothing changes or the stretch fails, so the caller can
// always own it. Null comes only from a null input or a cancelled stretch.
TSoundTrack* applyPitchAndSpeed(const TSoundTrack* track, int pitchSemitones, int speedPercent,
                                SoundStretch::Progress* progress)
{
    if (!track)
        return nullptr;
    const Stereo32* in = stereo32(track);
    if ((pitchSemitones == 0 && speedPercent == 100) || !in)
        return track->duplicate();
    const int p = std::clamp(pitchSemitones, -12, 12);
    const int v = std::clamp(speedPercent, 50, 200);
    const int n = in->getSampleCount();
    // Speed sets the length and pitch leaves it alone: 44100 frames become 22050 at 200% and 88200
    // at 50%.
    const long long mLong = std::max<long long>(1, std::llround(double(n) * 100.0 / v));
    if (mLong > INT_MAX || n < SoundStretch::kMinFrames)
        return track->duplicate();
    const int m = static_cast<int>(mLong);

    // The stretch takes one array per channel, while the track interleaves left and right.
    std::vector<float> left(n), right(n);
    const qint32* x = in->values();
    for (int i = 0; i < n; ++i) {
        left[i] = toFloat(x[2 * i]);
        right[i] = toFloat(x[2 * i + 1]);
    }
    std::vector<float> outLeft(m), outRight(m);
    if (!SoundStretch::stretch({left.data(), right.data()}, n, {outLeft.data(), outRight.data()}, m,
                               int(in->getSampleRate()), p, progress)) {
        // Null tells a cancelled stretch from one that failed, which yields an unchanged copy
        // instead.
        if (progress && progress->cancel.load())
            return nullptr;
        return track->duplicate();
    }
    Stereo32* out = newLike(*in, m);
    if (!out)
        return track->duplicate();
    qint32* o = out->values();
    for (int i = 0; i < m; ++i) {
        o[2 * i] = fromFloat(outLeft[i]);
        o[2 * i + 1] = fromFloat(outRight[i]);
    }
    return out;
}

// Tilts the sound around its middle: a toneDb of 6 lowers what is below 250 Hz by 6 dB and raises
// what is above 4000 Hz by 6 dB.
void applyToneInPlace(TSoundTrack* track, int toneDb)
{
    Stereo32* s = stereo32(track);
    if (!s || toneDb == 0)
        return;
    const double t = std::clamp(toneDb, -12, 12);
    const double rate = s->getSampleRate();
    const int n = s->getSampleCount();
    qint32* v = s->values();
    for (int ch = 0; ch < 2; ++ch) {
        // Made anew for each channel, so that the right one does not start with the left one's
        // filter state.
        Biquad low = shelf(false, 250.0, -t, rate);
        Biquad high = shelf(true, 4000.0, t, rate);
        for (int i = 0; i < n; ++i) {
            const double y = high.run(low.run(toFloat(v[2 * i + ch])));
            v[2 * i + ch] = fromFloat(static_cast<float>(y));
        }
    }
}

// Moves the pan from panStart to panEnd. With fades, it rests at the start during the fade-in and
// at the end during the fade-out, and travels only between them.
void applyPanInPlace(TSoundTrack* track, int panStart, int panEnd, int fadeInMs, int fadeOutMs,
                     double durationSeconds)
{
    Stereo32* s = stereo32(track);
    if (!s || (panStart == 0 && panEnd == 0))
        return;
    const double p0 = std::clamp(panStart, -100, 100);
    const double p1 = std::clamp(panEnd, -100, 100);
    const double D = durationOr(*s, durationSeconds);
    const int n = s->getSampleCount();
    const double rate = s->getSampleRate();
    const bool withFades = fadeInMs > 0 || fadeOutMs > 0;
    const double a = fadeInMs > 0 ? fadeInMs / 1000.0 : 0.0;
    const double b = fadeOutMs > 0 ? D - fadeOutMs / 1000.0 : D;
    qint32* v = s->values();
    for (int i = 0; i < n; ++i) {
        double p;
        if (!withFades) {
            // Rounded to whole percents, so the pan moves in steps. A single frame has no n - 1 to
            // divide by and takes the start.
            p = n > 1 ? double(std::lround(p0 + (p1 - p0) * i / double(n - 1))) : p0;
        } else {
            const double t = i / rate;
            if (fadeInMs > 0 && t < fadeInMs / 1000.0) {
                p = p0;
            } else if (fadeOutMs > 0 && t >= D - fadeOutMs / 1000.0) {
                p = p1;
            } else {
                // With a passed duration shorter than the fade-in there is no span to travel, and
                // the pan stays at p0.
                const double u = b - a > 0 ? std::clamp((t - a) / (b - a), 0.0, 1.0) : 0.0;
                p = double(std::lround(p0 + (p1 - p0) * u));
            }
        }
        p = std::clamp(p, -100.0, 100.0);
        // The angle runs from 0 to 90 degrees: -100 keeps only the left channel, 100 only the
        // right, and 0 gives each a gain of 0.707. A channel panned away is silenced, not mixed
        // into the other.
        const float angle = static_cast<float>((p / 100.0 + 1.0) * M_PI / 4.0);
        v[2 * i] = fromFloat(toFloat(v[2 * i]) * std::cos(angle));
        v[2 * i + 1] = fromFloat(toFloat(v[2 * i + 1]) * std::sin(angle));
    }
}

void applyFadesInPlace(TSoundTrack* track, int fadeInMs, int fadeOutMs, int fadeInRampMs,
                       int fadeOutRampMs, double durationSeconds)
{
    Stereo32* s = stereo32(track);
    if (!s || (fadeInMs < 1 && fadeOutMs < 1))
        return;
    const double D = durationOr(*s, durationSeconds);
    // A ramp shorter than its fade leaves silence for the rest: a 1000 ms fade-in with a 400 ms
    // ramp is silent for 600 ms and then rises, and such a fade-out falls for 400 ms and is then
    // silent. A ramp of 0 takes the whole fade.
    const int rampIn = fadeInRampMs > 0 ? std::min(fadeInRampMs, fadeInMs) : fadeInMs;
    const int rampOut = fadeOutRampMs > 0 ? std::min(fadeOutRampMs, fadeOutMs) : fadeOutMs;
    const double inEnd = fadeInMs / 1000.0;
    const double inRise = (fadeInMs - rampIn) / 1000.0;
    const double outStart = D - fadeOutMs / 1000.0;
    const double outFall = rampOut / 1000.0;
    const int n = s->getSampleCount();
    const double rate = s->getSampleRate();
    qint32* v = s->values();
    // Scales the samples in place, so a frame must be visited only once or it would be faded
    // twice.
    const auto fade = [&](int i) {
        const double t = i / rate;
        double gain = 1.0;
        if (fadeInMs >= 1 && t < inEnd)
            gain = t < inRise ? 0.0 : fadeInGain((t - inRise) / (rampIn / 1000.0));
        if (fadeOutMs >= 1 && t >= outStart) {
            const double out = t < outStart + outFall ? fadeOutGain((t - outStart) / outFall) : 0.0;
            // Where the two fades overlap the quieter one wins; their gains are not multiplied.
            gain = std::min(gain, out);
        }
        if (gain <= 0.0) {
            v[2 * i] = 0;
            v[2 * i + 1] = 0;
        } else if (gain < 1.0) {
            v[2 * i] = static_cast<qint32>(v[2 * i] * gain);
            v[2 * i + 1] = static_cast<qint32>(v[2 * i + 1] * gain);
        }
    };
    // Between the fade regions the gain is 1 and nothing changes: only the regions are visited,
    // so a short fade on a long clip costs what the fade covers.
    int inLast = 0;
    if (fadeInMs >= 1)
        while (inLast < n && inLast / rate < inEnd)
            fade(inLast++);
    int outFirst = n;
    if (fadeOutMs >= 1) {
        // Starts a frame early and then steps back while the frame before still belongs to the
        // fade, so rounding cannot miss one. A frame taken too many has gain 1 and stays as it is.
        // A fade-out longer than the clip starts at frame 0.
        outFirst = int(std::clamp(std::floor(outStart * rate) - 1.0, 0.0, double(n)));
        while (outFirst > 0 && (outFirst - 1) / rate >= outStart)
            --outFirst;
    }
    // Frames the first loop visited already had both fades applied, hence the later of the two
    // starts.
    for (int i = std::max(inLast, outFirst); i < n; ++i)
        fade(i);
}

TSoundTrack* applyFades(const TSoundTrack* track, int fadeInMs, int fadeOutMs)
{
    if (!track)
        return nullptr;
    TSoundTrack* t = track->duplicate();
    // The zeros stand for ramps as long as their fades and for the track's own duration.
    applyFadesInPlace(t, fadeInMs, fadeOutMs, 0, 0, 0);
    return t;
}

// Null when the source is null, the trim leaves nothing or the stretch was cancelled. Otherwise
// the result is independent of the source, which is only read.
TSoundTrack* trimAndStretch(const TSoundTrack* source, const ClipSettings& s,
                            SoundStretch::Progress* progress)
{
    if (!source)
        return nullptr;
    std::unique_ptr<TSoundTrack> view;
    const TSoundTrack* from = source;
    // A track without samples or a rate has no length to trim by, and skipping it also avoids
    // dividing by zero.
    if (source->getSampleRate() > 0 && source->getSampleCount() > 0) {
        // The length in ms, which 88200 frames at 44100 Hz make 2000; a trimEndMs of 0, or of 2000
        // and more, then means the end. keepsWholeSource in the clip processor repeats this
        // rounding, and the two must agree on when nothing is cut.
        const long long L =
            std::llround(double(source->getSampleCount()) * 1000.0 / source->getSampleRate());
        const long long end = s.trimEndMs > 0 && s.trimEndMs < L ? s.trimEndMs : L;
        const long long start = std::max(0, s.trimStartMs);
        if (start >= end)
            return nullptr;
        if (s.trimStartMs > 0 || end < L) {
            view.reset(source->extract(start / 1000.0, end / 1000.0));
            if (!view)
                return nullptr;
            from = view.get();
        }
    }
    return applyPitchAndSpeed(from, s.pitchSemitones, s.speedPercent, progress);
}

// Has to match the conditions under which the steps of finishOwned do nothing: when this is true,
// SoundClipProcessor uses the stretched track or even the source as it is, so a new effect not
// tested here would be skipped.
bool finishChangesNothing(const ClipSettings& s)
{
    return s.toneDb == 0 && s.delayMs <= 0 && s.reverbMixPercent <= 0 && s.panStart == 0 &&
           s.panEnd == 0 && s.fadeInMs < 1 && s.fadeOutMs < 1;
}

namespace {

// Tone, delay, reverb, pan and fades on a track the chain owns; null for null.
TSoundTrack* finishOwned(TSoundTrack* owned, const ClipSettings& s)
{
    std::unique_ptr<TSoundTrack> t(owned);
    if (!t)
        return nullptr;
    applyToneInPlace(t.get(), s.toneDb);
    // Replaced only if the pointer differs: resetting the unique_ptr to the track it already holds
    // would delete that track.
    TSoundTrack* d = applyDelay(t.get(), s.delayMs, s.delayFeedbackPercent, s.delayMixPercent);
    if (d != t.get())
        t.reset(d);
    if (!t)
        return nullptr;
    d = applyReverb(t.get(), s.reverbMixPercent, s.reverbDecayPercent, s.reverbSizePercent);
    if (d != t.get())
        t.reset(d);
    if (!t)
        return nullptr;
    // Measured after delay and reverb have lengthened the track, so the fade-out covers their
    // tail: a 2 s clip with a 2.2 s reverb tail begins a 1 s fade-out at 3.2 s.
    const double D = t->getSampleCount() > 0 && t->getSampleRate() > 0
                         ? double(t->getSampleCount()) / t->getSampleRate()
                         : 0.0;
    applyPanInPlace(t.get(), s.panStart, s.panEnd, s.fadeInMs, s.fadeOutMs, D);
    applyFadesInPlace(t.get(), s.fadeInMs, s.fadeOutMs, s.fadeInRampMs, s.fadeOutRampMs, D);
    return t.release();
}

} // namespace

// Works on a copy, because the clip processor keeps the stretched track and finishes it again for
// other settings.
TSoundTrack* finishClip(const TSoundTrack* stretched, const ClipSettings& s)
{
    return stretched ? finishOwned(stretched->duplicate(), s) : nullptr;
}

TSoundTrack* processClip(const TSoundTrack* source, const ClipSettings& s)
{
    // The stretch is a track of the chain's own: it is finished in place.
    return finishOwned(trimAndStretch(source, s), s);
}

// A smooth S-curve in decibels, from -60 dB to 0 dB: x = 0 gives 0.001, 0.5 gives about 0.032 (-30
// dB) and 1 gives 1.
double fadeInGain(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    const double s = x * x * (3.0 - 2.0 * x);
    return std::exp(kMinus60DbLog * (1.0 - s));
}

// The mirror of fadeInGain: the gain at x equals the fade-in's at 1 - x. It ends at 0.001, not 0;
// the full silence after a ramp is set by applyFadesInPlace.
double fadeOutGain(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    const double s = x * x * (3.0 - 2.0 * x);
    return std::exp(kMinus60DbLog * s);
}

// Up to 100 the scale spans 40 dB, so 50 gives 0.1 (-20 dB) and 100 gives 1. Above that each
// percent adds 0.3 dB, up to 6 dB (about 2) at 120. Below 1 it is silence.
double volumeToGain(int volumePercent)
{
    if (volumePercent < 1)
        return 0.0;
    if (volumePercent <= 100)
        return std::pow(10.0, -2.0 * (1.0 - volumePercent / 100.0));
    const int v = std::min(volumePercent, 120);
    return std::pow(10.0, 0.3 * (v - 100) / 20.0);
}

// Clamps the speed as applyPitchAndSpeed does, so the two agree on the length: 3000 ms lasts 2000
// ms at 150%, and 1500 ms at 200% or more. Delay and reverb tails are not counted.
int effectiveClipDurationMs(int sourceMs, int speedPercent)
{
    if (sourceMs <= 0)
        return 0;
    if (speedPercent == 100)
        return sourceMs;
    return static_cast<int>(std::lround(sourceMs * 100.0 / std::clamp(speedPercent, 50, 200)));
}

} // namespace SoundFx
