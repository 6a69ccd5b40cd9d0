/*
 * Chooses what to set on a camera from plain values, keeping no state between calls.
 * planWebcamFormat drops the formats without a size, has chooseWebcamFormat score the rest, then
 * lets chooseWebcamRateRange decide among the formats that share the winner's size and pixel
 * layout. Both choosers answer with a position in the list they were given, which the plan maps
 * back to the caller's list.
 */
#include "capture/webcam_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Lets a rate just under a limit pass: 29.97 + 0.05 is 30.02, so 29.97 counts as 30 fps.
constexpr double kRateSlack = 0.05;
constexpr double kLowestUsableFps = 15.0;
constexpr double kPreferredFps = 30.0;
// Sizes up to 1920 × 1080 count as "large"; above that a format is weighed as oversized.
constexpr qint64 kLargePixelLimit = 2073601;

bool reaches30(double fps)
{
    return fps + kRateSlack >= kPreferredFps;
}

// The weight is multiplied by 10 in the score, so with preferMjpg a 1280 × 720 MJPEG format gets
// 1000 points against 700 for another layout. Without it MJPEG gets 600, below both other weights,
// and wins only when size or rate decides.
int preferenceWeight(bool isMjpeg, qint64 pixels, bool preferMjpg)
{
    const bool large = pixels < kLargePixelLimit;
    if (isMjpeg) {
        if (!preferMjpg)
            return 60;
        return large ? 100 : 90;
    }
    return large ? 70 : 80;
}

} // namespace

QList<QSize> usableWebcamResolutions(const std::vector<WebcamFormatCandidate>& candidates)
{
    std::vector<QSize> seen;
    QList<QSize> kept;
    for (const WebcamFormatCandidate& candidate : candidates) {
        if (candidate.width <= 0 || candidate.height <= 0)
            continue;
        const QSize size(candidate.width, candidate.height);
        if (std::find(seen.begin(), seen.end(), size) != seen.end())
            continue;
        seen.push_back(size);
        bool anyRate = false;
        double best = 0.0;
        // A size is judged by its fastest rate over all its formats: one offered at 10 and at 30
        // fps stays.
        for (const WebcamFormatCandidate& other : candidates) {
            if (other.width != candidate.width || other.height != candidate.height)
                continue;
            if (other.maxFps > 0.0) {
                anyRate = true;
                best = std::max(best, other.maxFps);
            }
        }
        if (anyRate && best + kRateSlack < kLowestUsableFps)
            continue;
        kept.append(size);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QSize& a, const QSize& b) {
        // Widened to 64 bits before multiplying, so that a large size cannot overflow int.
        const qint64 pa = qint64(a.width()) * a.height();
        const qint64 pb = qint64(b.width()) * b.height();
        if (pa != pb)
            return pa < pb;
        return a.width() < b.width();
    });
    return kept;
}

int chooseWebcamFormat(const std::vector<WebcamFormatCandidate>& candidates, int width, int height,
                       bool preferMjpg)
{
    const int targetW = width < 1 ? 1280 : width;
    const int targetH = height < 1 ? 720 : height;
    bool exactExists = false;
    bool exactReaches30 = false;
    bool anyReaches30 = false;
    for (const WebcamFormatCandidate& c : candidates) {
        if (c.width <= 0 || c.height <= 0)
            continue;
        const bool fast = reaches30(c.maxFps);
        anyReaches30 = anyReaches30 || fast;
        if (c.width == targetW && c.height == targetH) {
            exactExists = true;
            exactReaches30 = exactReaches30 || fast;
        }
    }
    // The exact size is insisted on only if it reaches 30 fps or no format does. With 1920 × 1080
    // asked for and offered at 5 fps, and 1280 × 720 offered at 30, every size competes and the 30
    // fps one wins.
    const bool exactMode = exactExists && (exactReaches30 || !anyReaches30);
    const qint64 targetPixels = qint64(targetW) * targetH;

    double bestScore = -1.0;
    int best = -1;
    for (int i = 0; i < int(candidates.size()); ++i) {
        const WebcamFormatCandidate& c = candidates[std::size_t(i)];
        if (c.width <= 0 || c.height <= 0)
            continue;
        // The two bonuses lie 1e12 apart, which equals a distance of a billion pixels below, so no
        // real difference in size makes up for missing 30 fps.
        const double bonus = reaches30(c.maxFps) ? 1.001e12 : 1e9;
        double score = 0.0;
        if (exactMode) {
            if (c.width != targetW || c.height != targetH)
                continue;
            score = c.maxFps + 10.0 * preferenceWeight(c.isMjpeg, targetPixels, preferMjpg) + bonus;
        } else {
            // Each pixel of width or height off the target costs 1000 points, more than the
            // weights can differ for one preference (300). For a target of 1280 × 720, 1280 × 960
            // loses 240000.
            const qint64 pixels = qint64(c.width) * c.height;
            const double distance = std::abs(c.width - targetW) + std::abs(c.height - targetH);
            score = c.maxFps + 10.0 * preferenceWeight(c.isMjpeg, pixels, preferMjpg) + bonus -
                    1000.0 * distance;
        }
        // Strictly greater, so of equal scores the earlier format stays.
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int chooseWebcamRateRange(const std::vector<WebcamRateRange>& ranges)
{
    int fastest = -1;
    int at30 = -1;
    for (int i = 0; i < int(ranges.size()); ++i) {
        const WebcamRateRange& r = ranges[std::size_t(i)];
        if (fastest < 0 || r.maxFps > ranges[std::size_t(fastest)].maxFps)
            fastest = i;
        // Among the ranges that hold 30 fps the smallest spread wins: 30–30 (0) beats 15–30 (15),
        // which beats 5–30 (25).
        if (r.minFps <= kPreferredFps + kRateSlack && reaches30(r.maxFps)) {
            const WebcamRateRange* held = at30 < 0 ? nullptr : &ranges[std::size_t(at30)];
            if (!held || r.maxFps - r.minFps < held->maxFps - held->minFps)
                at30 = i;
        }
    }
    return at30 >= 0 ? at30 : fastest;
}

WebcamFormatPlan planWebcamFormat(const std::vector<WebcamFormatDescription>& formats, int width,
                                  int height, bool preferMjpg)
{
    std::vector<WebcamFormatCandidate> candidates;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const WebcamFormatDescription& format = formats[i];
        if (format.width <= 0 || format.height <= 0)
            continue;
        candidates.push_back(
            {format.width, format.height, std::max(0.0, format.maxFps), format.isMjpeg});
        // Skipped formats shift the candidates, so positions keeps each one's place in formats: if
        // entry 0 has no size, candidate 0 stands for entry 1.
        positions.push_back(i);
    }
    WebcamFormatPlan plan;
    const int chosen = chooseWebcamFormat(candidates, width, height, preferMjpg);
    if (chosen < 0)
        return plan;
    const WebcamFormatDescription& best = formats[positions[std::size_t(chosen)]];
    std::vector<WebcamRateRange> ranges;
    std::vector<std::size_t> rangeFormats;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const WebcamFormatDescription& format = formats[i];
        if (format.width == best.width && format.height == best.height &&
            format.pixelFormat == best.pixelFormat) {
            ranges.push_back({format.minFps, format.maxFps});
            rangeFormats.push_back(i);
        }
    }
    const int range = chooseWebcamRateRange(ranges);
    // The rate choice may replace the format chosen first by another of the same size and layout.
    plan.format =
        int(range >= 0 ? rangeFormats[std::size_t(range)] : positions[std::size_t(chosen)]);
    plan.width = formats[std::size_t(plan.format)].width;
    plan.height = formats[std::size_t(plan.format)].height;
    return plan;
}
