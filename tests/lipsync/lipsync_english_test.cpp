// How the English recognizer's aligned phone edges are fitted to the sound itself, and how its
// phones become mouth shapes.
#include "lipsync/lipsync_english.h"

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
        // Nor between a nasal and a vowel, where the voicing goes on and the level changes
        // gradually.
        {"a nasal", pause(0.08), QStringLiteral("M"), 31, 37, 31, 37},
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

TEST(EnglishPhoneShapes, TheLipsShutAheadOfAPAfterAPauseForAsLongAsItsSilentHold)
{
    struct Case
    {
        const char* what;
        QString stop;
        int firstShut; // the first frame of the pause shown with the lips shut, 40 for none
    };
    const Case cases[] = {
        // A p's hold is silent: the last 60 ms of the pause are its hold.
        {"p", QStringLiteral("P"), 34},
        // A b or m is voiced through its hold: the alignment already times it.
        {"b", QStringLiteral("B"), 40},
        {"m", QStringLiteral("M"), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound is quiet over the pause, spoken from the stop on.
        std::vector<bool> speech(70, true);
        std::fill(speech.begin(), speech.begin() + 40, false);
        const auto shapes = englishPhoneShapes(
            {{QStringLiteral("SIL"), 0, 40}, {c.stop, 40, 44}, {QStringLiteral("AA"), 44, 70}}, 70,
            speech);
        ASSERT_EQ(shapes.size(), 70u);
        for (int f = 0; f < 44; ++f)
            EXPECT_EQ(shapes[std::size_t(f)], f >= c.firstShut ? MouthShape::Mbp : MouthShape::Rest)
                << "frame " << f;
        EXPECT_EQ(shapes[50], MouthShape::Ai);
    }
    // A pause too short for the whole hold gives the p all of it.
    const auto shapes = englishPhoneShapes({{QStringLiteral("AA"), 0, 20},
                                            {QStringLiteral("SIL"), 20, 24},
                                            {QStringLiteral("P"), 24, 28},
                                            {QStringLiteral("AA"), 28, 50}},
                                           50);
    for (int f = 20; f < 28; ++f)
        EXPECT_EQ(shapes[std::size_t(f)], MouthShape::Mbp) << "frame " << f;
    EXPECT_EQ(shapes[19], MouthShape::Ai);
}

TEST(EnglishPhoneShapes, InTheQuietTheLipsStayShutOnlyForAClosureStillToBeHeard)
{
    // "...farm. Bob": the m fades into the pause and the recognizer lets it run on there; the b
    // after the pause is closed through its quiet hold. The sound is spoken up to frame 30 and
    // again from frame 56 (the b's voiced burst); the gap between is too long to be held.
    std::vector<bool> speech(80, true);
    std::fill(speech.begin() + 30, speech.begin() + 56, false);
    const auto shapes = englishPhoneShapes({{QStringLiteral("AA"), 0, 20},
                                            {QStringLiteral("M"), 20, 36},
                                            {QStringLiteral("SIL"), 36, 52},
                                            {QStringLiteral("B"), 52, 58},
                                            {QStringLiteral("AA"), 58, 80}},
                                           80, speech);
    ASSERT_EQ(shapes.size(), 80u);
    for (int f = 20; f < 30; ++f)
        EXPECT_EQ(shapes[std::size_t(f)], MouthShape::Mbp) << "the spoken m, frame " << f;
    for (int f = 30; f < 52; ++f)
        EXPECT_EQ(shapes[std::size_t(f)], MouthShape::Rest) << "the pause, frame " << f;
    for (int f = 52; f < 58; ++f)
        EXPECT_EQ(shapes[std::size_t(f)], MouthShape::Mbp) << "the b's hold and burst, frame " << f;
    EXPECT_EQ(shapes[60], MouthShape::Ai);
}

} // namespace
