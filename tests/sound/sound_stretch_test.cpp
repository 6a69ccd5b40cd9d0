#include "sound/sound_fx.h"
#include "sound/sound_stretch.h"
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;

std::vector<float> tone(double hz, int n, float amplitude = 0.5f)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = amplitude * float(std::sin(2 * M_PI * hz * i / kRate));
    return v;
}

struct Stretched
{
    std::vector<float> left, right;
};

Stretched run(const std::vector<float>& left, const std::vector<float>& right, int m, int semitones)
{
    Stretched out{std::vector<float>(m, 7.0f), std::vector<float>(m, 7.0f)};
    EXPECT_TRUE(SoundStretch::stretch({left.data(), right.data()}, int(left.size()),
                                      {out.left.data(), out.right.data()}, m, kRate, semitones));
    return out;
}

// Frequency from the rising zero crossings over [from, to).
double frequency(const std::vector<float>& v, int from, int to)
{
    int first = -1, last = -1, count = 0;
    for (int i = from + 1; i < to; ++i) {
        if (v[i - 1] < 0 && v[i] >= 0) {
            if (first < 0)
                first = i;
            else
                ++count;
            last = i;
        }
    }
    return count > 0 ? count * double(kRate) / (last - first) : 0.0;
}

double rms(const std::vector<float>& v, int from, int to)
{
    double s = 0;
    for (int i = from; i < to; ++i)
        s += double(v[i]) * v[i];
    return std::sqrt(s / (to - from));
}

} // namespace

TEST(SoundStretch, TwelveSemitonesUpDoublesTheFrequency)
{
    const int n = kRate * 2;
    const auto in = tone(440, n);
    const Stretched out = run(in, in, n, 12);
    EXPECT_NEAR(frequency(out.left, n / 4, 3 * n / 4), 880.0, 8.8);
    EXPECT_NEAR(frequency(out.right, n / 4, 3 * n / 4), 880.0, 8.8);
}

// A click of a pair stretched together, with pitch and speed both changed, must still stay with
// the picture: well inside a frame (10 ms is a quarter of a frame at 24 fps, and people notice
// sound ahead of the picture from about 45 ms).
constexpr double kClickToleranceSeconds = 0.010;

TEST(SoundStretch, AClickLandsWhereTheTimeScaleSendsIt)
{
    struct Case
    {
        int m; // output length for 2 s in
        int click;
    };
    const int n = kRate * 2;
    for (const Case& c :
         {Case{n * 2, kRate / 2}, Case{n / 2, kRate}, Case{n, 70000}, Case{n * 3 / 2, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.click);
        std::vector<float> in(n, 0.0f);
        in[c.click] = 0.9f;
        const Stretched out = run(in, in, c.m, 0);
        int peak = 0;
        for (int i = 1; i < c.m; ++i)
            if (std::fabs(out.left[i]) > std::fabs(out.left[peak]))
                peak = i;
        const double expected = double(c.click) * c.m / n;
        EXPECT_NEAR(peak, expected, 0.005 * kRate);
    }
}

TEST(SoundStretch, SteadySineKeepsItsLevel)
{
    struct Case
    {
        int m;
        int semitones;
    };
    const int n = kRate * 2;
    const auto in = tone(330, n, 0.4f);
    const double before = rms(in, n / 4, 3 * n / 4);
    for (const Case& c : {Case{n, 5}, Case{n * 2 / 3, 0}, Case{n * 2, -7}, Case{n / 2, 12}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.semitones);
        const Stretched out = run(in, in, c.m, c.semitones);
        const double after = rms(out.left, c.m / 4, 3 * c.m / 4);
        EXPECT_NEAR(20 * std::log10(after / before), 0.0, 1.0);
    }
}

TEST(SoundStretch, ExactLengthAlignedStartEqualChannelsAndRepeatable)
{
    const int n = kRate;
    std::vector<float> in = tone(200, n);
    const int m = n * 100 / 130;
    const Stretched a = run(in, in, m, 3);
    const Stretched b = run(in, in, m, 3);
    ASSERT_EQ(int(a.left.size()), m);
    // Every one of the m frames is written (the fill value 7 is gone).
    for (int i = 0; i < m; ++i)
        ASSERT_LT(std::fabs(a.left[i]), 2.0f) << i;
    EXPECT_EQ(0, std::memcmp(a.left.data(), a.right.data(), m * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(a.left.data(), b.left.data(), m * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(a.right.data(), b.right.data(), m * sizeof(float)));
}

TEST(SoundStretch, TooShortClipsComeBackUnprocessed)
{
    const int n = SoundStretch::kMinFrames - 1;
    std::vector<float> in = tone(440, n);
    std::vector<float> out(n / 2, 7.0f);
    EXPECT_FALSE(SoundStretch::stretch({in.data()}, n, {out.data()}, n / 2, kRate, 0));
    EXPECT_EQ(out[0], 7.0f);

    TSoundTrackT<TStereo32Sample> track(kRate, n);
    for (int i = 0; i < 2 * n; ++i)
        track.values()[i] = i * 1000;
    std::unique_ptr<TSoundTrack> result(SoundFx::applyPitchAndSpeed(&track, 5, 200));
    ASSERT_TRUE(result && result.get() != &track);
    ASSERT_EQ(result->getSampleCount(), n);
    EXPECT_EQ(0, std::memcmp(result->getBuffer(), track.getBuffer(), size_t(n) * 8));
}

// Left and right with different material: a click on the left alone and a tone on the right. The
// pair is stretched together, so the click stays on its side, in time, and the right keeps its
// tone, transposed, without the click.
TEST(SoundStretch, AClickOnOneSideStaysOnThatSideAndInTime)
{
    struct Case
    {
        int m; // output length for 2 s in
        int semitones;
    };
    const int n = kRate * 2;
    const int click = 30000;
    std::vector<float> left(n, 0.0f);
    left[click] = 0.9f;
    const std::vector<float> right = tone(300, n, 0.3f);
    for (const Case& c : {Case{n, 5}, Case{n * 3 / 2, 0}, Case{n * 2 / 3, -3}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.semitones);
        const Stretched out = run(left, right, c.m, c.semitones);
        const int at = int(std::lround(double(click) * c.m / n));
        int peak = 0;
        for (int i = 1; i < c.m; ++i)
            if (std::fabs(out.left[i]) > std::fabs(out.left[peak]))
                peak = i;
        EXPECT_NEAR(peak, at, kClickToleranceSeconds * kRate) << "the click keeps its time";
        EXPECT_GT(std::fabs(out.left[peak]), 0.05f);
        // Away from the click the left stays silent: the right's tone does not cross over
        // (below -40 dB of the tone).
        const int guard = kRate / 10;
        EXPECT_LT(rms(out.left, at + guard, c.m - guard), 0.3 / std::sqrt(2.0) * 0.01);
        EXPECT_LT(rms(out.left, guard, at - guard), 0.3 / std::sqrt(2.0) * 0.01);
        // The right has no click on it: around the click its level is the tone's.
        const double toneRms = rms(out.right, at + guard, c.m - guard);
        double rightPeak = 0.0;
        for (int i = at - 200; i < at + 200; ++i)
            rightPeak = std::max(rightPeak, double(std::fabs(out.right[i])));
        EXPECT_LT(rightPeak, toneRms * std::sqrt(2.0) * 1.5);
        EXPECT_NEAR(frequency(out.right, guard, c.m - guard),
                    300.0 * std::pow(2.0, c.semitones / 12.0), 3.0);
    }
}

TEST(SoundStretch, EachSideKeepsItsOwnToneTransposed)
{
    const int n = kRate * 2;
    const auto left = tone(440, n);
    const auto right = tone(660, n);
    const Stretched out = run(left, right, n, 5);
    const double up = std::pow(2.0, 5 / 12.0);
    EXPECT_NEAR(frequency(out.left, n / 4, 3 * n / 4), 440 * up, 440 * up * 0.01);
    EXPECT_NEAR(frequency(out.right, n / 4, 3 * n / 4), 660 * up, 660 * up * 0.01);
}

TEST(SoundStretch, ACancelledStretchStopsAndSaysSo)
{
    const int n = kRate * 2;
    const auto in = tone(440, n);
    std::vector<float> outLeft(n), outRight(n);
    SoundStretch::Progress progress;
    EXPECT_TRUE(SoundStretch::stretch({in.data(), in.data()}, n, {outLeft.data(), outRight.data()},
                                      n, kRate, 3, &progress));
    EXPECT_EQ(progress.done.load(), 1000);
    progress.cancel = true;
    EXPECT_FALSE(SoundStretch::stretch({in.data(), in.data()}, n, {outLeft.data(), outRight.data()},
                                       n, kRate, 3, &progress));
    progress.cancel = false;
    TSoundTrackT<TStereo32Sample> track(kRate, n);
    progress.cancel = true;
    EXPECT_EQ(SoundFx::applyPitchAndSpeed(&track, 3, 100, &progress), nullptr)
        << "a cancelled stretch makes no track";
}

// A click heard on both sides at different levels, over a different tone on each side, lands at
// the same time on both: the stereo image of a transient holds together.
TEST(SoundStretch, AClickOnBothSidesLandsTogetherOverDifferentTones)
{
    struct Case
    {
        int m;
        int semitones;
    };
    const int n = kRate * 2;
    const int click = 30000;
    std::vector<float> left = tone(300, n, 0.1f);
    std::vector<float> right = tone(523, n, 0.1f);
    left[click] += 0.8f;
    right[click] += 0.4f;
    for (const Case& c : {Case{n, 5}, Case{n * 3 / 2, 0}, Case{n * 2 / 3, -3}, Case{n * 2, 7}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.semitones);
        const Stretched out = run(left, right, c.m, c.semitones);
        const int at = int(std::lround(double(click) * c.m / n));
        const auto peakNear = [&](const std::vector<float>& v) {
            int peak = at - kRate / 20;
            for (int i = at - kRate / 20; i < at + kRate / 20; ++i)
                if (std::fabs(v[i]) > std::fabs(v[peak]))
                    peak = i;
            return peak;
        };
        const int l = peakNear(out.left);
        const int r = peakNear(out.right);
        EXPECT_NEAR(l, at, kClickToleranceSeconds * kRate);
        // Half a millisecond between the sides at most.
        EXPECT_NEAR(l, r, 0.0005 * kRate);
    }
}

namespace {

// Long material is stretched in pieces side by side; what follows checks the joins.
constexpr int kLongFrames = kRate * 30;

// The peak of every half period of a steady tone (between zero crossings), and the length of
// every period (between rising zero crossings), over [from, to).
struct ToneShape
{
    std::vector<double> halfPeaks;
    std::vector<int> periods;
};

ToneShape shapeOf(const std::vector<float>& v, int from, int to)
{
    ToneShape shape;
    int lastCrossing = -1, lastRising = -1;
    double peak = 0.0;
    for (int i = from + 1; i < to; ++i) {
        peak = std::max(peak, double(std::fabs(v[i])));
        const bool rising = v[i - 1] < 0 && v[i] >= 0;
        const bool falling = v[i - 1] >= 0 && v[i] < 0;
        if (!rising && !falling)
            continue;
        if (lastCrossing >= 0)
            shape.halfPeaks.push_back(peak);
        if (rising) {
            if (lastRising >= 0)
                shape.periods.push_back(i - lastRising);
            lastRising = i;
        }
        lastCrossing = i;
        peak = 0.0;
    }
    return shape;
}

} // namespace

// A steady tone on each side, through every join: no dip in level beyond the 1 dB a steady tone
// may move by, and no step in phase (every period within a tenth of the transposed tone's, which
// a phase step of more than 36 degrees breaks), at any pitch and speed.
TEST(SoundStretch, LongClipsJoinTheirPiecesWithoutADipOrAPhaseStep)
{
    if (std::thread::hardware_concurrency() > 1) {
        ASSERT_GT(SoundStretch::pieceCount(kLongFrames, kRate), 1)
            << "long clips are stretched in pieces wherever there is more than one core";
    }
    struct Case
    {
        int m;
        int semitones;
        double leftHz, rightHz;
    };
    const int n = kLongFrames;
    for (const Case& c : {Case{n, 5, 440, 554}, Case{n * 3 / 2, 0, 330, 247},
                          Case{n * 2 / 3, -3, 110, 523}, Case{n / 2, 12, 220, 300}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.semitones);
        const auto left = tone(c.leftHz, n, 0.4f);
        const auto right = tone(c.rightHz, n, 0.4f);
        const Stretched out = run(left, right, c.m, c.semitones);
        const double up = std::pow(2.0, c.semitones / 12.0);
        const int edge = kRate / 2;
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side == 0 ? "left" : "right");
            const double hz = (side == 0 ? c.leftHz : c.rightHz) * up;
            const ToneShape shape = shapeOf(side == 0 ? out.left : out.right, edge, c.m - edge);
            ASSERT_GT(shape.halfPeaks.size(), 100u);
            std::vector<double> sorted = shape.halfPeaks;
            std::sort(sorted.begin(), sorted.end());
            const double median = sorted[sorted.size() / 2];
            EXPECT_NEAR(20 * std::log10(sorted.front() / median), 0.0, 1.0) << "the deepest dip";
            EXPECT_NEAR(20 * std::log10(sorted.back() / median), 0.0, 1.0) << "the highest swell";
            const double period = kRate / hz;
            const auto [shortest, longest] =
                std::minmax_element(shape.periods.begin(), shape.periods.end());
            // A period is a whole number of frames: a tenth of it, plus the one frame lost to
            // counting.
            EXPECT_NEAR(*shortest, period, 0.1 * period + 1);
            EXPECT_NEAR(*longest, period, 0.1 * period + 1);
            // The tone goes on to the end, as the output covers the input's end: its last 5 ms
            // are not silent (the engine itself tapers them by a few dB).
            const std::vector<float>& v = side == 0 ? out.left : out.right;
            EXPECT_GT(rms(v, c.m - kRate / 200, c.m), 0.25 * rms(v, c.m / 4, 3 * c.m / 4));
        }
    }
}

// A click train over a tone on each side, stretched in pieces: every click lands where the time
// scale sends it on both sides, and none loses half its level at a join.
TEST(SoundStretch, AClickTrainThroughTheJoinsKeepsItsTimeAndItsLevel)
{
    struct Case
    {
        int m;
        int semitones;
    };
    const int n = kLongFrames;
    const int every = kRate / 2;
    std::vector<float> left = tone(300, n, 0.1f);
    std::vector<float> right = tone(523, n, 0.1f);
    std::vector<int> clicks;
    for (int at = every / 2; at < n - every / 2; at += every) {
        left[at] += 0.8f;
        right[at] += 0.4f;
        clicks.push_back(at);
    }
    for (const Case& c : {Case{n, 5}, Case{n * 3 / 2, 0}, Case{n * 2 / 3, -3}}) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.semitones);
        const Stretched out = run(left, right, c.m, c.semitones);
        std::vector<double> peaks;
        for (int click : clicks) {
            SCOPED_TRACE(click);
            const int at = int(std::lround(double(click) * c.m / n));
            const auto peakNear = [&](const std::vector<float>& v) {
                int peak = at - kRate / 20;
                for (int i = at - kRate / 20; i < at + kRate / 20; ++i)
                    if (std::fabs(v[i]) > std::fabs(v[peak]))
                        peak = i;
                return peak;
            };
            const int l = peakNear(out.left);
            const int r = peakNear(out.right);
            EXPECT_NEAR(l, at, kClickToleranceSeconds * kRate);
            EXPECT_NEAR(r, at, kClickToleranceSeconds * kRate);
            peaks.push_back(std::fabs(out.left[l]));
        }
        std::vector<double> sorted = peaks;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_GT(sorted.front(), 0.5 * sorted[sorted.size() / 2]);
    }
}

TEST(SoundStretch, ALongStretchIsExactRepeatableAndCanBeCancelled)
{
    const int n = kLongFrames;
    const auto left = tone(200, n);
    const auto right = tone(310, n);
    const int m = n * 100 / 130;
    SoundStretch::Progress progress;
    Stretched a{std::vector<float>(m, 7.0f), std::vector<float>(m, 7.0f)};
    ASSERT_TRUE(SoundStretch::stretch({left.data(), right.data()}, n,
                                      {a.left.data(), a.right.data()}, m, kRate, 3, &progress));
    EXPECT_EQ(progress.done.load(), 1000);
    for (int i = 0; i < m; ++i)
        ASSERT_TRUE(std::fabs(a.left[i]) < 2.0f && std::fabs(a.right[i]) < 2.0f) << i;
    const Stretched b = run(left, right, m, 3);
    EXPECT_EQ(0, std::memcmp(a.left.data(), b.left.data(), m * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(a.right.data(), b.right.data(), m * sizeof(float)));

    SoundStretch::Progress cancelled;
    cancelled.cancel = true;
    EXPECT_FALSE(SoundStretch::stretch({left.data(), right.data()}, n,
                                       {a.left.data(), a.right.data()}, m, kRate, 3, &cancelled));
}
