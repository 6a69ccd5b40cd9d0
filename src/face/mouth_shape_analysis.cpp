#include "face/mouth_shape_analysis.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace {

constexpr double kMsaPi = 3.14159265358979323846;
constexpr float kMsaSilentDb = -120.0f;
// A stop's hold inside speech lies at least this far under the vowels near it, and the sound
// rises at least this much out of it into the release.
constexpr float kHeldUnderDb = 23.0f;
constexpr float kReleaseRiseDb = 3.0f;

// A second-order section (the usual audio cookbook forms, Q = 1/sqrt(2)).
struct MsaBiquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    double run(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

MsaBiquad msaHighPass(double cutoff, double rate)
{
    const double w = 2.0 * kMsaPi * cutoff / rate;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    MsaBiquad q;
    q.b0 = (1.0 + c) / 2.0 / a0;
    q.b1 = -(1.0 + c) / a0;
    q.b2 = q.b0;
    q.a1 = -2.0 * c / a0;
    q.a2 = (1.0 - alpha) / a0;
    return q;
}

// Low-passes with a windowed sinc and keeps every factor-th sample.
std::vector<float> msaDecimate(const std::vector<float>& x, int factor, double cutoff, int rate)
{
    if (factor <= 1)
        return x;
    constexpr int kTaps = 63;
    std::array<double, kTaps> h{};
    const double fc = cutoff / rate;
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
        const double m = k - (kTaps - 1) / 2.0;
        const double sinc = m == 0.0 ? 2.0 * fc : std::sin(2.0 * kMsaPi * fc * m) / (kMsaPi * m);
        const double window = 0.42 - 0.5 * std::cos(2.0 * kMsaPi * k / (kTaps - 1)) +
                              0.08 * std::cos(4.0 * kMsaPi * k / (kTaps - 1));
        h[std::size_t(k)] = sinc * window;
        sum += h[std::size_t(k)];
    }
    for (double& v : h)
        v /= sum;
    const std::size_t n = x.size() / std::size_t(factor);
    std::vector<float> y(n);
    const int half = (kTaps - 1) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const long centre = long(i) * factor;
        double acc = 0.0;
        for (int k = 0; k < kTaps; ++k) {
            const long at = centre + k - half;
            if (at >= 0 && at < long(x.size()))
                acc += h[std::size_t(k)] * x[std::size_t(at)];
        }
        y[i] = float(acc);
    }
    return y;
}

float msaDb(double meanSquare)
{
    if (meanSquare <= 1e-12)
        return kMsaSilentDb;
    return std::max(kMsaSilentDb, float(10.0 * std::log10(meanSquare)));
}

// Formants of one frame of the low band: linear prediction by the autocorrelation method, the
// roots of the predictor read as resonances.
void msaFormants(const std::vector<float>& low, long centre, int rate, float* f1, float* f2,
                 float* f3)
{
    *f1 = 0.0f;
    *f2 = 0.0f;
    *f3 = 0.0f;
    const int length = int(0.025 * rate);
    const long start = centre - length / 2;
    if (start < 1 || start + length >= long(low.size()))
        return;
    const int order = std::clamp(2 + rate / 1000, 8, 18);
    std::vector<double> frame(static_cast<std::size_t>(length));
    for (int n = 0; n < length; ++n) {
        const double emphasised =
            double(low[std::size_t(start + n)]) - 0.97 * double(low[std::size_t(start + n - 1)]);
        frame[std::size_t(n)] =
            emphasised * (0.54 - 0.46 * std::cos(2.0 * kMsaPi * n / (length - 1)));
    }
    std::vector<double> r(std::size_t(order + 1), 0.0);
    for (int lag = 0; lag <= order; ++lag)
        for (int n = lag; n < length; ++n)
            r[std::size_t(lag)] += frame[std::size_t(n)] * frame[std::size_t(n - lag)];
    if (r[0] <= 1e-10)
        return;
    r[0] *= 1.0 + 1e-9;
    // Levinson-Durbin.
    std::vector<double> a(std::size_t(order + 1), 0.0), previous;
    a[0] = 1.0;
    double error = r[0];
    for (int i = 1; i <= order; ++i) {
        double acc = r[std::size_t(i)];
        for (int j = 1; j < i; ++j)
            acc += a[std::size_t(j)] * r[std::size_t(i - j)];
        const double k = -acc / error;
        previous = a;
        for (int j = 1; j < i; ++j)
            a[std::size_t(j)] = previous[std::size_t(j)] + k * previous[std::size_t(i - j)];
        a[std::size_t(i)] = k;
        error *= 1.0 - k * k;
        if (error <= 0.0)
            return;
    }
    Eigen::MatrixXd companion = Eigen::MatrixXd::Zero(order, order);
    for (int j = 0; j < order; ++j)
        companion(0, j) = -a[std::size_t(j + 1)];
    for (int i = 1; i < order; ++i)
        companion(i, i - 1) = 1.0;
    const Eigen::EigenSolver<Eigen::MatrixXd> solver(companion, false);
    if (solver.info() != Eigen::Success)
        return;
    std::vector<double> found;
    const double top = std::min(5000.0, rate / 2.0 - 100.0);
    for (int i = 0; i < order; ++i) {
        const std::complex<double> z = solver.eigenvalues()[i];
        if (z.imag() <= 1e-9)
            continue;
        const double frequency = std::arg(z) * rate / (2.0 * kMsaPi);
        const double bandwidth = -std::log(std::abs(z)) * rate / kMsaPi;
        if (frequency > 180.0 && frequency < top && bandwidth < 500.0)
            found.push_back(frequency);
    }
    std::sort(found.begin(), found.end());
    if (!found.empty())
        *f1 = float(found[0]);
    if (found.size() > 1)
        *f2 = float(found[1]);
    if (found.size() > 2)
        *f3 = float(found[2]);
}

// The peak of the normalised autocorrelation over lags of 70..400 Hz.
float msaVoicing(const std::vector<float>& low, long centre, int rate)
{
    const int length = int(0.03 * rate);
    const long start = centre - length / 2;
    const int minLag = std::max(2, rate / 400);
    const int maxLag = rate / 70;
    if (start < 0 || start + length + maxLag >= long(low.size()))
        return 0.0f;
    double best = 0.0;
    double energy0 = 0.0;
    for (int n = 0; n < length; ++n)
        energy0 += double(low[std::size_t(start + n)]) * low[std::size_t(start + n)];
    if (energy0 <= 1e-10)
        return 0.0f;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double cross = 0.0, energy1 = 0.0;
        for (int n = 0; n < length; ++n) {
            const double b = low[std::size_t(start + n + lag)];
            cross += double(low[std::size_t(start + n)]) * b;
            energy1 += b * b;
        }
        if (energy1 > 1e-10)
            best = std::max(best, cross / std::sqrt(energy0 * energy1));
    }
    return float(std::clamp(best, 0.0, 1.0));
}

} // namespace

QString mouthShapeName(MouthShape shape)
{
    switch (shape) {
    case MouthShape::Rest:
        return QStringLiteral("rest");
    case MouthShape::Ai:
        return QStringLiteral("ai");
    case MouthShape::E:
        return QStringLiteral("e");
    case MouthShape::O:
        return QStringLiteral("o");
    case MouthShape::U:
        return QStringLiteral("u");
    case MouthShape::Fv:
        return QStringLiteral("fv");
    case MouthShape::L:
        return QStringLiteral("l");
    case MouthShape::Mbp:
        return QStringLiteral("mbp");
    case MouthShape::Wq:
        return QStringLiteral("wq");
    case MouthShape::Etc:
        return QStringLiteral("etc");
    }
    return QStringLiteral("rest");
}

namespace {

// Measures every 10 ms frame.
std::vector<MouthShapeFrame> msaMeasure(const std::vector<float>& x, int rate,
                                        const std::function<void(double)>& progress)
{
    const int hop = std::max(1, rate / kMouthShapeFramesPerSecond);
    const std::size_t count = (x.size() + std::size_t(hop) - 1) / std::size_t(hop);
    std::vector<MouthShapeFrame> frames(count);

    std::vector<float> high(x.size()), upper(x.size());
    {
        MsaBiquad first = msaHighPass(3000.0, rate), second = msaHighPass(3000.0, rate);
        MsaBiquad third = msaHighPass(1000.0, rate), fourth = msaHighPass(1000.0, rate);
        for (std::size_t i = 0; i < x.size(); ++i) {
            high[i] = float(second.run(first.run(x[i])));
            upper[i] = float(fourth.run(third.run(x[i])));
        }
    }
    const int factor = std::max(1, rate / 10000);
    const int lowRate = rate / factor;
    const std::vector<float> low = msaDecimate(x, factor, std::min(5000.0, 0.45 * lowRate), rate);

    const int window = std::max(2, int(0.02 * rate));
    for (std::size_t f = 0; f < count; ++f) {
        const long centre = long(f) * hop + hop / 2;
        const long from = std::max(0L, centre - window / 2);
        const long to = std::min(long(x.size()), centre + window / 2);
        double energy = 0.0, highEnergy = 0.0, upperEnergy = 0.0;
        int crossings = 0;
        for (long i = from; i < to; ++i) {
            energy += double(x[std::size_t(i)]) * x[std::size_t(i)];
            highEnergy += double(high[std::size_t(i)]) * high[std::size_t(i)];
            upperEnergy += double(upper[std::size_t(i)]) * upper[std::size_t(i)];
            if (i > from && ((x[std::size_t(i)] >= 0.0f) != (x[std::size_t(i - 1)] >= 0.0f)))
                ++crossings;
        }
        const long span = std::max(1L, to - from);
        MouthShapeFrame& frame = frames[f];
        frame.energyDb = msaDb(energy / double(span));
        frame.highShare = energy > 1e-12 ? float(std::min(1.0, highEnergy / energy)) : 0.0f;
        frame.upperShare = energy > 1e-12 ? float(std::min(1.0, upperEnergy / energy)) : 0.0f;
        frame.zeroCrossings = float(crossings) * float(rate) / float(span);
        if (frame.energyDb > kMsaSilentDb) {
            const long lowCentre = centre / factor;
            frame.voicing = msaVoicing(low, lowCentre, lowRate);
            msaFormants(low, lowCentre, lowRate, &frame.f1, &frame.f2, &frame.f3);
        }
        if (progress && (f % 200 == 0))
            progress(0.8 * double(f) / double(count));
    }
    return frames;
}

// Silence or speech, against a floor that follows the quiet parts of the recording.
void msaMarkSpeech(std::vector<MouthShapeFrame>& frames)
{
    if (frames.empty())
        return;
    std::vector<float> levels;
    levels.reserve(frames.size());
    for (const MouthShapeFrame& frame : frames)
        levels.push_back(frame.energyDb);
    std::vector<float> sorted = levels;
    const std::size_t top = std::min(sorted.size() - 1, sorted.size() * 98 / 100);
    std::nth_element(sorted.begin(), sorted.begin() + long(top), sorted.end());
    const float peak = sorted[top];
    // The floor drops at once to a quieter frame and rises slowly (3 dB a second) through speech,
    // so a pause re-learns the room's noise.
    // A short take may hold no pause at all: the floor then starts well under the speech.
    const std::size_t quiet = sorted.size() / 20;
    std::nth_element(sorted.begin(), sorted.begin() + long(quiet), sorted.end());
    float floor = std::min(sorted[quiet], peak - 40.0f);
    bool speaking = false;
    for (MouthShapeFrame& frame : frames) {
        floor = std::min(floor + 0.03f, frame.energyDb);
        floor = std::min(floor, frame.energyDb);
        frame.floorDb = floor;
        // Nothing under -90 dB full scale is a voice, whatever the floor.
        // Speech sits within about 30 dB of the voice's loudest vowels; the fading tail of a
        // word and a breath after it lie lower, and belong to the pause.
        const float enter = std::max({floor + 12.0f, peak - 28.0f, -90.0f});
        const float stay = std::max({floor + 8.0f, peak - 35.0f, -95.0f});
        speaking = frame.energyDb > (speaking ? stay : enter);
        frame.speech = speaking;
    }
}

MouthShape msaVowel(float f1, float f2, float f3)
{
    if (f1 <= 0.0f || f2 <= 0.0f)
        return MouthShape::E;
    // Rounded lips lower the second formant; a tight rounding the first, and the third as well
    // where the tongue stays forward. A low second formant with the first high (700 Hz or more
    // in a man's voice) is the jaw wide open on a back vowel, as in "father", not rounded lips.
    if ((f2 < 1200.0f && f1 < 700.0f) || (f2 < 1600.0f && f1 < 400.0f))
        return f1 < 420.0f ? MouthShape::U : MouthShape::O;
    if (f1 < 420.0f && f2 < 1550.0f && f3 > 0.0f && f3 < 2300.0f)
        return MouthShape::U;
    return f1 > 580.0f ? MouthShape::Ai : MouthShape::E;
}

// The lips' nasal and the voice behind closed lips ring near 1.1 kHz.
bool lipRing(const MouthShapeFrame& frame)
{
    const auto near = [](float f) { return f >= 950.0f && f < 1300.0f; };
    return (near(frame.f2) && frame.f1 < 420.0f) || near(frame.f1);
}

// Whether the second formant climbs out of the lips' low locus in the frames after a release
// at `at` (the release itself is noise, so the climb is read from the frames after it).
bool msaLeavesTheLips(const std::vector<MouthShapeFrame>& frames, long at)
{
    float first = 0.0f, last = 0.0f;
    for (long j = at + 1; j < std::min(long(frames.size()), at + 6); ++j) {
        const float f2 = frames[std::size_t(j)].f2;
        if (f2 <= 0.0f || frames[std::size_t(j)].f1 > 1000.0f)
            continue;
        if (first <= 0.0f)
            first = f2;
        last = f2;
    }
    return first > 0.0f && first < 1350.0f && last > first + 80.0f;
}

// How much higher than an adult man's the speaker's resonances lie: a shorter vocal tract raises
// every formant by about the same factor, so the vowels' bands, drawn for a man's voice, are read
// against formants divided by it. The factor is the geometric mean of the first two formants
// over the clear vowels of the recording against a man's 860 Hz (about 500 Hz for the first
// and 1500 Hz for the second, averaged over his vowels); a recording with few vowels keeps
// nearer to a man's.
float msaSpeakerScale(const std::vector<MouthShapeFrame>& frames,
                      const std::vector<float>& nearbyPeak)
{
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const MouthShapeFrame& frame = frames[i];
        if (!frame.speech || frame.voicing <= 0.8f || frame.upperShare <= 0.04f ||
            frame.highShare >= 0.1f || nearbyPeak[i] - frame.energyDb >= 10.0f)
            continue;
        if (frame.f1 <= 200.0f || frame.f1 >= 1200.0f || frame.f2 <= 600.0f || frame.f2 >= 3200.0f)
            continue;
        sum += 0.5 * (std::log(double(frame.f1)) + std::log(double(frame.f2)));
        ++count;
    }
    if (count == 0)
        return 1.0f;
    const double measured = sum / count - std::log(860.0);
    const double trust = double(count) / double(count + 50);
    return float(std::clamp(std::exp(measured * trust), 0.8, 1.4));
}

// How far frame i lies under the quieter of the loudest frames in the 80 ms before it and the
// 80 ms after it, in dB.
float msaDip(const std::vector<MouthShapeFrame>& frames, long i)
{
    const long count = long(frames.size());
    float before = kMsaSilentDb, after = kMsaSilentDb;
    for (long j = std::max(0L, i - 8); j < i; ++j)
        before = std::max(before, frames[std::size_t(j)].energyDb);
    for (long j = i + 1; j <= std::min(count - 1, i + 8); ++j)
        after = std::max(after, frames[std::size_t(j)].energyDb);
    return std::min(before, after) - frames[std::size_t(i)].energyDb;
}

void msaClassify(std::vector<MouthShapeFrame>& frames)
{
    const long count = long(frames.size());
    // The level of the nearby vowels, which consonants are weaker than.
    std::vector<float> nearbyPeak(frames.size(), kMsaSilentDb);
    for (long i = 0; i < count; ++i) {
        float peak = kMsaSilentDb;
        for (long j = std::max(0L, i - 15); j <= std::min(count - 1, i + 15); ++j)
            if (frames[std::size_t(j)].speech && frames[std::size_t(j)].voicing > 0.5f)
                peak = std::max(peak, frames[std::size_t(j)].energyDb);
        nearbyPeak[std::size_t(i)] = peak;
    }
    const float scale = msaSpeakerScale(frames, nearbyPeak);
    const auto vowel = [scale](const MouthShapeFrame& frame) {
        return msaVowel(frame.f1 / scale, frame.f2 / scale, frame.f3 / scale);
    };
    for (long i = 0; i < count; ++i) {
        MouthShapeFrame& frame = frames[std::size_t(i)];
        if (!frame.speech) {
            frame.shape = MouthShape::Rest;
            continue;
        }
        const float below = nearbyPeak[std::size_t(i)] - frame.energyDb;
        MouthShapeFrame heard = frame; // the resonances as a man's voice would place them
        heard.f1 /= scale;
        heard.f2 /= scale;
        heard.f3 /= scale;
        const bool voiced = frame.voicing > 0.5f;
        // A voiced frame crosses zero at about its strongest resonance, up to 4 kHz and more on
        // a front vowel in a high voice: only more crossings than that are the noise of a hiss.
        const bool noisy =
            frame.highShare > 0.15f || frame.zeroCrossings > (voiced ? 5000.0f : 3500.0f);
        // Noise: the lip-and-teeth fricatives are weak and spread low over the band; the
        // tongue's hiss and the releases of its closures are loud or pile up higher. A voice
        // that still crosses zero more than 5000 times a second carries a sibilant's hiss ("z"):
        // the lips' and teeth's noise is too weak to outnumber the voice's crossings.
        if (noisy)
            frame.shape = below > 12.0f && frame.highShare < 0.3f && frame.upperShare < 0.6f &&
                                  !(frame.voicing > 0.8f && frame.zeroCrossings > 5000.0f)
                              ? MouthShape::Fv
                              : MouthShape::Etc;
        // Voiceless sounds are far weaker than vowels: a frame as loud as the vowels near it is
        // a vowel spoken breathily.
        else if (!voiced && below > 8.0f)
            frame.shape = MouthShape::Etc;
        // A murmur: voiced with almost nothing above 1 kHz (a nasal, a voiced closure or
        // fricative, a glide). Its second resonance tells where the mouth is shut: low at the
        // lips, higher for the teeth, higher still for the tongue.
        else if (below > 3.0f &&
                 (frame.upperShare < 0.04f || (frame.upperShare < 0.07f && lipRing(heard)))) {
            if (heard.f3 > 0.0f && heard.f3 < 1750.0f)
                frame.shape = MouthShape::Etc; // the tongue curled back: only "r" pulls F3 so low
            else if (frame.zeroCrossings >= 1800.0f)
                frame.shape = below > 12.0f ? MouthShape::Etc : vowel(frame);
            else if (heard.f2 > 0.0f && heard.f2 < 900.0f)
                frame.shape = MouthShape::Wq;
            else if (lipRing(heard))
                frame.shape = MouthShape::Mbp;
            else if (below > 13.0f && heard.f2 < 1800.0f)
                frame.shape = MouthShape::Fv;
            else
                frame.shape = MouthShape::Etc;
        } else if (below > 12.0f && msaDip(frames, i) >= 6.0f)
            // Far under the vowels and in a dip between louder stretches: a voiced consonant
            // (the "th" of "the", an "l", a "d"), its formants those of the vowels around it.
            frame.shape = MouthShape::Etc;
        else
            frame.shape = vowel(frame);
    }
    // A glide leads into a vowel; the same murmur before anything else is a nasal.
    for (long at = 0; at < count;) {
        if (frames[std::size_t(at)].shape != MouthShape::Wq) {
            ++at;
            continue;
        }
        long end = at;
        while (end < count && frames[std::size_t(end)].shape == MouthShape::Wq)
            ++end;
        bool vowelFollows = false;
        for (long j = end; j < std::min(count, end + 10) && !vowelFollows; ++j) {
            const MouthShape next = frames[std::size_t(j)].shape;
            vowelFollows = next == MouthShape::Ai || next == MouthShape::E ||
                           next == MouthShape::O || next == MouthShape::U;
        }
        // A glide's second formant moves on into the vowel as its level rises; a jump of the
        // second formant right after the murmur, the level not rising, ends a nasal ("ng")
        // whose low resonance only looked like the rounded lips'.
        bool nasal = false;
        if (end + 1 < count) {
            const MouthShapeFrame& last = frames[std::size_t(end - 1)];
            const MouthShapeFrame& after = frames[std::size_t(end + 1)];
            nasal = last.f2 > 0.0f && after.f2 > 0.0f && (after.f2 - last.f2) / scale > 500.0f &&
                    after.energyDb - last.energyDb <= 1.0f;
        }
        if (!vowelFollows || nasal)
            for (long j = at; j < end; ++j)
                frames[std::size_t(j)].shape = MouthShape::Etc;
        at = end;
    }
    // Speech that starts on a released closure of the lips has its closure in the silence
    // before: the second formant climbs out of the lips' low locus into the vowel.
    for (long at = 1; at < count; ++at) {
        if (!frames[std::size_t(at)].speech || frames[std::size_t(at - 1)].speech)
            continue;
        // A voiceless release spread low over the band is the lips' (the tongue's hisses high).
        long strong = at;
        while (strong + 1 < count && strong < at + 3 &&
               nearbyPeak[std::size_t(strong)] - frames[std::size_t(strong)].energyDb > 25.0f)
            ++strong;
        const MouthShapeFrame& onset = frames[std::size_t(strong)];
        const bool lipBurst = onset.voicing < 0.5f && onset.highShare <= 0.3f &&
                              onset.upperShare <= 0.6f && onset.upperShare > 0.1f;
        const bool lips =
            onset.shape == MouthShape::Mbp || lipBurst || msaLeavesTheLips(frames, at);
        if (lips)
            frames[std::size_t(at - 1)].shape = MouthShape::Mbp;
    }
    // A closure [i, end) of the lips or the tongue, ended by its release at `end`: of the lips
    // unless the release hisses, as the tongue's does.
    const auto close = [&](long i, long end) {
        // The release: the first frame after the gap that is not a fading tail.
        long release = end;
        while (release + 1 < count && release < end + 3 &&
               nearbyPeak[std::size_t(release)] - frames[std::size_t(release)].energyDb > 25.0f)
            ++release;
        // The lips' burst is weak and low: nearly nothing above 3 kHz and under a third of
        // its energy above 1 kHz over the first 30 ms after the gap, faint as they are (the
        // middle of three frames, so one frame's click does not decide); the tongue's is
        // gathered higher.
        std::array<float, 3> high{}, upper{};
        for (long k = 0; k < 3; ++k) {
            const MouthShapeFrame& burst = frames[std::size_t(std::min(count - 1, end + k))];
            high[std::size_t(k)] = burst.highShare;
            upper[std::size_t(k)] = burst.upperShare;
        }
        std::sort(high.begin(), high.end());
        std::sort(upper.begin(), upper.end());
        const bool low = high[1] <= 0.1f && upper[1] <= 0.35f;
        const bool leaves = msaLeavesTheLips(frames, release);
        const MouthShape closure = low || leaves ? MouthShape::Mbp : MouthShape::Etc;
        // The lips or the tongue need to be seen shut only just before they release: the
        // last 40 ms of the gap, a stop's shortest hold. What lies before is a pause, the
        // mouth at rest.
        for (long j = std::max(i, end - 4); j < end; ++j)
            frames[std::size_t(j)].shape = closure;
        // The burst and the breath after a closure of the lips are still the consonant,
        // weaker than the vowel the voice then builds up to.
        if (low || leaves)
            for (long j = end; j < std::min(count, end + 8) &&
                               nearbyPeak[std::size_t(j)] - frames[std::size_t(j)].energyDb > 15.0f;
                 ++j)
                frames[std::size_t(j)].shape = MouthShape::Mbp;
    };
    // Short quiet gaps between spoken stretches are closures.
    for (long i = 0; i < count;) {
        if (frames[std::size_t(i)].speech) {
            ++i;
            continue;
        }
        long end = i;
        while (end < count && !frames[std::size_t(end)].speech)
            ++end;
        if (i > 0 && end < count && end - i <= 15)
            close(i, end);
        i = end;
    }
    // So are short stretches far under the vowels, without a hiss, that the sound rises out of: the
    // hold of a quick stop, too short or too loud (the breath or hiss before it running on) to fall
    // under the noise floor.
    const auto held = [&](long j) {
        const MouthShapeFrame& frame = frames[std::size_t(j)];
        return frame.speech && frame.shape != MouthShape::Mbp &&
               nearbyPeak[std::size_t(j)] - frame.energyDb >= kHeldUnderDb &&
               frame.zeroCrossings < 3500.0f && frame.highShare < 0.15f;
    };
    for (long i = 1; i < count;) {
        if (!held(i)) {
            ++i;
            continue;
        }
        long end = i;
        while (end < count && held(end))
            ++end;
        if (end - i >= 2 && end - i <= 12 && end + 2 < count && frames[std::size_t(i - 1)].speech &&
            frames[std::size_t(end)].speech) {
            float hold = kMsaSilentDb;
            for (long j = i; j < end; ++j)
                hold = std::max(hold, frames[std::size_t(j)].energyDb);
            float rise = kMsaSilentDb;
            for (long j = end; j < end + 3; ++j)
                rise = std::max(rise, frames[std::size_t(j)].energyDb);
            if (rise - hold >= kReleaseRiseDb)
                close(i, end);
        }
        i = end;
    }
}

} // namespace

std::vector<MouthShapeFrameBands> mouthShapeFrameBands(const std::vector<float>& samples,
                                                       int sampleRate, std::size_t count)
{
    const std::size_t hop = std::size_t(std::max(1, sampleRate / kMouthShapeFramesPerSecond));
    std::vector<MouthShapeFrameBands> measures(count);
    MsaBiquad high1 = msaHighPass(3000.0, sampleRate), high2 = msaHighPass(3000.0, sampleRate);
    MsaBiquad upper1 = msaHighPass(1000.0, sampleRate), upper2 = msaHighPass(1000.0, sampleRate);
    for (std::size_t f = 0; f < count; ++f) {
        const std::size_t from = std::min(samples.size(), f * hop);
        const std::size_t to = std::min(samples.size(), from + hop);
        double energy = 0.0, high = 0.0, upper = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            const double x = samples[i];
            const double h = high2.run(high1.run(x));
            const double u = upper2.run(upper1.run(x));
            energy += x * x;
            high += h * h;
            upper += u * u;
        }
        if (to == from || energy <= 1e-12)
            continue;
        MouthShapeFrameBands& measure = measures[f];
        measure.levelDb = std::max(-80.0f, float(10.0 * std::log10(energy / double(to - from))));
        measure.upperShare = float(std::min(1.0, upper / energy));
        measure.highShare = float(std::min(1.0, high / energy));
    }
    return measures;
}

std::vector<MouthShape> mouthShapesPerFrame(const std::vector<MouthShapeCue>& cues, int frameCount)
{
    std::vector<MouthShape> shapes(std::size_t(std::max(0, frameCount)), MouthShape::Rest);
    for (std::size_t c = 0; c < cues.size(); ++c) {
        const int from = std::max(0, cues[c].first - 1);
        const int to = c + 1 < cues.size() ? cues[c + 1].first - 1 : frameCount;
        for (int f = from; f < std::min(to, frameCount); ++f)
            shapes[std::size_t(f)] = cues[c].second;
    }
    return shapes;
}

// Gathers the 10 ms shapes into cue-rate frames: each frame shows what most of its time showed,
// and a closure of the lips too short to win a frame of its own still shuts the frame it covers
// most, so no m, b or p goes unseen.
std::vector<MouthShapeCue> mouthShapeCues(const std::vector<MouthShape>& frames, int rate,
                                          double seconds)
{
    rate = std::clamp(rate, 1, 1000);
    const int cueFrames = std::max(1, int(std::ceil(seconds * rate - 1e-9)));
    const double step = 1.0 / kMouthShapeFramesPerSecond;
    // How much of cue frame k the 10 ms frame f covers, in seconds.
    const auto overlap = [&](int k, long f) {
        const double from = std::max(double(k) / rate, double(f) * step);
        const double to = std::min(double(k + 1) / rate, double(f + 1) * step);
        return std::max(0.0, to - from);
    };
    const auto firstTen = [&](int k) {
        return long(std::floor(double(k) * kMouthShapeFramesPerSecond / rate));
    };
    const auto endTen = [&](int k) {
        return std::min(long(frames.size()),
                        long(std::ceil(double(k + 1) * kMouthShapeFramesPerSecond / rate - 1e-9)));
    };
    std::vector<MouthShape> shown(std::size_t(cueFrames), MouthShape::Rest);
    for (int k = 0; k < cueFrames; ++k) {
        std::array<double, 10> votes{};
        for (long f = firstTen(k); f < endTen(k); ++f)
            votes[std::size_t(frames[std::size_t(f)])] += overlap(k, f);
        MouthShape best = MouthShape::Rest;
        double bestVotes = 0.0;
        for (int s = 0; s < 10; ++s)
            if (votes[std::size_t(s)] > bestVotes + 1e-12) {
                bestVotes = votes[std::size_t(s)];
                best = MouthShape(s);
            }
        shown[std::size_t(k)] = best;
    }
    for (long f = 0; f < long(frames.size());) {
        if (frames[std::size_t(f)] != MouthShape::Mbp) {
            ++f;
            continue;
        }
        long end = f;
        while (end < long(frames.size()) && frames[std::size_t(end)] == MouthShape::Mbp)
            ++end;
        const int fromCue = std::clamp(int(std::floor(double(f) * step * rate)), 0, cueFrames - 1);
        const int toCue =
            std::clamp(int(std::floor((double(end) * step - 1e-9) * rate)), 0, cueFrames - 1);
        bool seen = false;
        int most = fromCue;
        double mostShare = -1.0;
        for (int k = fromCue; k <= toCue; ++k) {
            seen = seen || shown[std::size_t(k)] == MouthShape::Mbp;
            double share = 0.0;
            for (long g = f; g < end; ++g)
                share += overlap(k, g);
            if (share > mostShare) {
                mostShare = share;
                most = k;
            }
        }
        if (!seen)
            shown[std::size_t(most)] = MouthShape::Mbp;
        f = end;
    }
    std::vector<MouthShapeCue> cues;
    for (int k = 0; k < cueFrames; ++k)
        if (cues.empty() || cues.back().second != shown[std::size_t(k)])
            cues.emplace_back(k + 1, shown[std::size_t(k)]);
    // The mouth closes when the sound ends.
    const int last = cueFrames + 1;
    if (cues.empty() || cues.back().second != MouthShape::Rest || cues.back().first < last)
        cues.emplace_back(last, MouthShape::Rest);
    return cues;
}

MouthShapeAnalysis analyzeMouthShapes(const std::vector<float>& samples, int sampleRate,
                                      int cueFrameRate, const std::function<void(double)>& progress)
{
    MouthShapeAnalysis analysis;
    analysis.cueFrameRate = std::clamp(cueFrameRate, 1, 1000);
    if (sampleRate < 8000)
        return analysis;
    analysis.frames = msaMeasure(samples, sampleRate, progress);
    msaMarkSpeech(analysis.frames);
    msaClassify(analysis.frames);
    if (progress)
        progress(0.9);
    std::vector<MouthShape> shapes;
    shapes.reserve(analysis.frames.size());
    for (const MouthShapeFrame& frame : analysis.frames)
        shapes.push_back(frame.shape);
    analysis.cues =
        mouthShapeCues(shapes, analysis.cueFrameRate, double(samples.size()) / double(sampleRate));
    if (progress)
        progress(1.0);
    return analysis;
}

QByteArray mouthShapeDatText(const std::vector<MouthShapeCue>& cues)
{
    QByteArray text("MohoSwitch1\n");
    for (const MouthShapeCue& cue : cues)
        text += QByteArray::number(cue.first) + ' ' + mouthShapeName(cue.second).toLatin1() + '\n';
    return text;
}
