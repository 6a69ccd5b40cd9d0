// Which sizes a camera offers and which of its formats and rates it is opened with.
#include "capture/webcam_formats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ResolutionCase
{
    const char* what;
    std::vector<WebcamFormatCandidate> formats;
    QList<QSize> expected;
};

class UsableResolutions : public ::testing::TestWithParam<ResolutionCase>
{};

TEST_P(UsableResolutions, ListsTheSizesWorthOffering)
{
    EXPECT_EQ(usableWebcamResolutions(GetParam().formats), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsableResolutions,
    ::testing::Values(ResolutionCase{"a size whose formats report no rate is still listed",
                                     {{640, 480, 0.0, false}, {640, 480, 0.0, true}},
                                     {QSize(640, 480)}},
                      ResolutionCase{"a size that only reaches 10 fps is left out",
                                     {{640, 480, 10.0, false}, {1280, 720, 30.0, false}},
                                     {QSize(1280, 720)}},
                      ResolutionCase{"a device below 15 fps everywhere lists nothing",
                                     {{640, 480, 10.0, false}, {1280, 720, 14.9, true}},
                                     {}},
                      ResolutionCase{
                          "the best format of a size decides: a slow one beside a fast one",
                          {{1280, 720, 5.0, false}, {1280, 720, 30.0, true}},
                          {QSize(1280, 720)}},
                      ResolutionCase{"14.96 fps is within the 0.05 slack of 15",
                                     {{320, 240, 14.96, false}},
                                     {QSize(320, 240)}},
                      ResolutionCase{"smallest first by pixel count, each size once",
                                     {{1920, 1080, 30.0, false},
                                      {640, 480, 30.0, false},
                                      {1920, 1080, 30.0, true},
                                      {1280, 720, 30.0, false}},
                                     {QSize(640, 480), QSize(1280, 720), QSize(1920, 1080)}},
                      ResolutionCase{"equal pixel counts put the narrower size first",
                                     {{800, 600, 30.0, false}, {600, 800, 30.0, false}},
                                     {QSize(600, 800), QSize(800, 600)}},
                      ResolutionCase{"formats without a size are dropped",
                                     {{0, 480, 30.0, false}, {640, -1, 30.0, false}},
                                     {}}));

struct FormatCase
{
    const char* what;
    std::vector<WebcamFormatCandidate> formats;
    int width;
    int height;
    bool preferMjpg;
    int expected;
};

class FormatChoice : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(FormatChoice, PicksTheFormatToOpen)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(chooseWebcamFormat(c.formats, c.width, c.height, c.preferMjpg), c.expected) << c.what;
}

const std::vector<WebcamFormatCandidate> kFullHdRawThenMjpeg = {{1920, 1080, 30.0, false},
                                                                {1920, 1080, 30.0, true}};
const std::vector<WebcamFormatCandidate> kFullHdMjpegThenRaw = {{1920, 1080, 30.0, true},
                                                                {1920, 1080, 30.0, false}};

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatChoice,
    ::testing::Values(
        // Uncompressed weighs 70 and MJPEG 60 without the preference: the raw one wins in
        // either order.
        FormatCase{"raw over MJPEG without the preference", kFullHdRawThenMjpeg, 1920, 1080, false,
                   0},
        FormatCase{"raw over MJPEG, MJPEG listed first", kFullHdMjpegThenRaw, 1920, 1080, false, 1},
        // With the preference MJPEG weighs 100 against 70.
        FormatCase{"MJPEG when preferred", kFullHdRawThenMjpeg, 1920, 1080, true, 1},
        FormatCase{"MJPEG when preferred, listed first", kFullHdMjpegThenRaw, 1920, 1080, true, 0},
        // 1920 × 1080 only reaches 15 fps while 1280 × 720 reaches 30: the 30-fps bonus
        // (1.001e12 against 1e9) outweighs being 640 + 360 pixels off (1e6).
        FormatCase{"a 30-fps size beats the exact size at 15 fps",
                   {{1920, 1080, 15.0, false}, {1280, 720, 30.0, false}},
                   1920,
                   1080,
                   true,
                   1},
        // Nothing reaches 30 fps: the exact size is the only one scored.
        FormatCase{"the exact size when nothing reaches 30 fps",
                   {{1280, 720, 25.0, false}, {1920, 1080, 15.0, false}},
                   1920,
                   1080,
                   false,
                   1},
        FormatCase{"a request of 0 × 0 aims at 1280 × 720",
                   {{640, 480, 30.0, false}, {1280, 720, 30.0, false}, {1920, 1080, 30.0, false}},
                   0,
                   0,
                   false,
                   1},
        FormatCase{"a missing size goes to the nearest one",
                   {{640, 480, 30.0, false}, {1280, 720, 30.0, false}, {1920, 1080, 30.0, false}},
                   1024,
                   768,
                   false,
                   1},
        FormatCase{"among equal formats the first one wins",
                   {{1280, 720, 30.0, false}, {1280, 720, 30.0, false}},
                   1280,
                   720,
                   false,
                   0},
        FormatCase{"no formats, no choice", {}, 1280, 720, true, -1}));

TEST(WebcamRateRangeChoice, PrefersTheNarrowest30FpsRangeElseTheFastest)
{
    // 1–60 and 30–30 both hold 30 fps; the fixed one is narrower.
    EXPECT_EQ(chooseWebcamRateRange({{1.0, 60.0}, {30.0, 30.0}}), 1);
    // 15–15 does not hold 30 fps: 1–60 is the only 30-fps range.
    EXPECT_EQ(chooseWebcamRateRange({{1.0, 60.0}, {15.0, 15.0}}), 0);
    // A range starting above 30.05 cannot run at 30: the fastest one is used.
    EXPECT_EQ(chooseWebcamRateRange({{5.0, 15.0}, {60.0, 60.0}, {10.0, 24.0}}), 1);
    EXPECT_EQ(chooseWebcamRateRange({}), -1);
}

} // namespace

// What a camera is set to, from its list of formats as it describes them: the position of the
// format set and its size. Layout 1 is uncompressed, 2 is MJPEG.
TEST(WebcamFormatPlan, SetsTheChosenFormatAtItsBestRange)
{
    constexpr int kRaw = 1;
    constexpr int kMjpg = 2;
    const WebcamFormatDescription vga30{640, 480, kRaw, false, 5.0, 30.0};
    const WebcamFormatDescription hdRaw10{1280, 720, kRaw, false, 5.0, 10.0};
    const WebcamFormatDescription hdRaw30{1280, 720, kRaw, false, 5.0, 30.0};
    const WebcamFormatDescription hdMjpg30Fixed{1280, 720, kMjpg, true, 30.0, 30.0};
    const WebcamFormatDescription hdMjpg60{1280, 720, kMjpg, true, 5.0, 60.0};
    const WebcamFormatDescription fullHd30{1920, 1080, kRaw, false, 5.0, 30.0};
    struct Case
    {
        const char* what;
        std::vector<WebcamFormatDescription> formats;
        int width;
        int height;
        bool preferMjpg;
        int format;
        QSize size;
    };
    const Case cases[] = {
        // The 60 fps MJPEG format scores best; of the two MJPEG 1280 x 720 formats, the fixed
        // 30 fps range is the narrowest holding 30 fps, so that format is the one set.
        {"fastest format, set at its 30 fps range",
         {vga30, hdRaw10, hdMjpg30Fixed, hdMjpg60},
         1280,
         720,
         true,
         2,
         {1280, 720}},
        // Uncompressed reaching 30 fps outweighs MJPEG's faster rate when MJPEG is not wanted
        // (30 + 700 against 60 + 600), and is run at its top rate.
        {"uncompressed when MJPEG is not wanted",
         {vga30, hdRaw30, hdMjpg30Fixed, hdMjpg60},
         1280,
         720,
         false,
         1,
         {1280, 720}},
        {"MJPEG when wanted", {vga30, hdRaw30, hdMjpg60}, 1280, 720, true, 2, {1280, 720}},
        // No 1280 x 720: 640 x 480 is 880 px away, 1920 x 1080 1000.
        {"nearest size when the size is missing",
         {fullHd30, vga30},
         1280,
         720,
         false,
         1,
         {640, 480}},
        // A format without a size is no candidate, but the position counts it.
        {"a format without a size is passed over",
         {{0, 0, kRaw, false, 30.0, 30.0}, {640, 480, kRaw, false, 15.0, 15.0}},
         640,
         480,
         false,
         1,
         {640, 480}},
        {"no size asked: 1280 x 720", {vga30, hdRaw30}, 0, 0, false, 1, {1280, 720}},
        // A format reporting no rate is set as it is.
        {"no rate reported", {{640, 480, kRaw, false, 0.0, 0.0}}, 640, 480, false, 0, {640, 480}},
        {"no formats", {}, 1280, 720, true, -1, {0, 0}},
        {"only formats without a size",
         {{0, 480, kRaw, false, 5.0, 30.0}},
         640,
         480,
         false,
         -1,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebcamFormatPlan plan = planWebcamFormat(c.formats, c.width, c.height, c.preferMjpg);
        EXPECT_EQ(plan.format, c.format);
        EXPECT_EQ(QSize(plan.width, plan.height), c.size);
    }
}
