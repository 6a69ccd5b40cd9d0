// How the English recognizer's aligned phone edges are fitted to the sound itself.
#include "app/lipsync_english.h"

#include "common/synthetic_speech.h"

#include <gtest/gtest.h>

namespace {

using vktest::noise;
using vktest::pause;
using vktest::vowel;

// 0.3 s of an open vowel, then 80 ms of the second piece, then 0.3 s of the vowel again: the
// sound changes at 0.30 s and 0.38 s, the edges of 10 ms frames 30 and 38.
std::vector<float> vowelAround(const vktest::SpeechPiece& middle)
{
    return vktest::synthesizeSpeech(
        {vowel(0.3, 700, 1200, 2500), middle, vowel(0.3, 700, 1200, 2500)}, 16000);
}

std::vector<EnglishPhone> fitted(const std::vector<EnglishPhone>& aligned,
                                 const std::vector<float>& sound)
{
    std::vector<EnglishPhone> phones = aligned;
    fitEnglishPhonesToTheSound(&phones, sound, analyzeMouthShapes(sound, 16000, 24).frames);
    return phones;
}

TEST(EnglishPhoneFit, EachEdgeMovesToWhereTheSoundChangesUnlessNothingMeasuredChangesThere)
{
    struct Case
    {
        const char* what;
        vktest::SpeechPiece middle;
        QString consonant;
        int closing, opening; // the aligned edges, frames 30 and 38 being the sound's
        int closed, opened;   // where the fit leaves them
    };
    const Case cases[] = {
        // A silent closure: the level falls at its start and rises at its end. Measured over
        // windows wider than a frame, the fall would show a frame late and the rise a frame
        // early from either side.
        {"closure of t, aligned late", pause(0.08), QStringLiteral("T"), 31, 39, 30, 38},
        {"closure of t, aligned early", pause(0.08), QStringLiteral("T"), 29, 37, 30, 38},
        {"friction of s", noise(0.08, 0.2, 3000.0), QStringLiteral("S"), 29, 39, 30, 38},
        // The release of b or p is the stop's own burst: its end is left to the alignment.
        {"closure of p", pause(0.08), QStringLiteral("P"), 31, 37, 30, 37},
        // Between two voiced sonorants nothing of the level, balance or voicing tells the edge.
        {"a liquid", pause(0.08), QStringLiteral("L"), 31, 37, 31, 37},
        {"a glide", pause(0.08), QStringLiteral("W"), 29, 39, 29, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto phones = fitted({{QStringLiteral("AA"), 0, c.closing},
                                    {c.consonant, c.closing, c.opening},
                                    {QStringLiteral("AA"), c.opening, 68}},
                                   vowelAround(c.middle));
        ASSERT_EQ(phones.size(), 3u);
        EXPECT_EQ(phones[0].end, c.closed);
        EXPECT_EQ(phones[1].first, c.closed);
        EXPECT_EQ(phones[1].end, c.opened);
        EXPECT_EQ(phones[2].first, c.opened);
    }
}

TEST(EnglishPhoneFit, AnEdgeMovesAtMostTwoFramesAndLeavesEachPhoneTwo)
{
    // The sound's change lies three frames past the aligned edge: out of reach.
    auto phones = fitted({{QStringLiteral("AA"), 0, 27},
                          {QStringLiteral("T"), 27, 38},
                          {QStringLiteral("AA"), 38, 68}},
                         vowelAround(pause(0.08)));
    EXPECT_GE(phones[0].end, 25);
    EXPECT_LE(phones[0].end, 29);
    EXPECT_EQ(phones[1].first, phones[0].end);
    // A phone aligned three frames long keeps two of them.
    phones = fitted({{QStringLiteral("AA"), 0, 33},
                     {QStringLiteral("T"), 33, 36},
                     {QStringLiteral("AA"), 36, 68}},
                    vowelAround(pause(0.08)));
    EXPECT_GE(phones[1].end - phones[1].first, 2);
}

} // namespace
