#include "face/mouth_shape_analysis.h"

#include "common/synthetic_speech.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using vktest::noise;
using vktest::pause;
using vktest::vowel;

// The shape most 10 ms frames between two times showed.
MouthShape mostFramesBetween(const MouthShapeAnalysis& analysis, double from, double to)
{
    std::map<MouthShape, int> votes;
    for (int f = int(from * 100); f < int(to * 100) && f < int(analysis.frames.size()); ++f)
        ++votes[analysis.frames[std::size_t(f)].shape];
    MouthShape best = MouthShape::Rest;
    int most = -1;
    for (const auto& [shape, count] : votes)
        if (count > most) {
            most = count;
            best = shape;
        }
    return best;
}

struct VowelCase
{
    const char* name;
    double f1, f2, f3;
    MouthShape expected;
};

// Average formants of men's vowels from the classic measurements, with the mouth the usual
// phoneme charts draw for each: "ee" the E mouth, "a" of "had" the open AI, "oo" the tight U,
// "aw" the round O.
TEST(MouthShapeAnalysis, AVowelsFormantsGiveTheMouthTheChartsDrawForIt)
{
    const VowelCase cases[] = {
        {"i", 270, 2290, 3010, MouthShape::E},
        {"ae", 660, 1720, 2410, MouthShape::Ai},
        {"u", 300, 870, 2240, MouthShape::U},
        {"aw", 570, 840, 2410, MouthShape::O},
    };
    for (const VowelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sound =
            vktest::synthesizeSpeech({pause(0.3), vowel(0.4, c.f1, c.f2, c.f3), pause(0.3)});
        const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, 24);
        EXPECT_EQ(mostFramesBetween(analysis, 0.35, 0.65), c.expected);
        EXPECT_EQ(mostFramesBetween(analysis, 0.0, 0.28), MouthShape::Rest);
        EXPECT_EQ(mostFramesBetween(analysis, 0.75, 1.0), MouthShape::Rest);
    }
}

// Men's vowels from the classic measurements in one recording, and the same recording with every
// formant a quarter higher, as a shorter vocal tract (a woman's, a child's) speaks them: the
// mouths are the same. "father" opens the jaw wide though its second formant is as low as a
// rounded vowel's; "aw" is rounded in either voice.
TEST(MouthShapeAnalysis, VowelsReadTheSameInAHigherVoiceAndALowBackVowelReadsOpen)
{
    const VowelCase cases[] = {
        {"i", 270, 2290, 3010, MouthShape::E},  {"ae", 660, 1720, 2410, MouthShape::Ai},
        {"a", 730, 1090, 2440, MouthShape::Ai}, {"aw", 570, 840, 2410, MouthShape::O},
        {"u", 300, 870, 2240, MouthShape::U},
    };
    for (double higher : {1.0, 1.25}) {
        SCOPED_TRACE(higher);
        std::vector<vktest::SpeechPiece> pieces{pause(0.3)};
        for (const VowelCase& c : cases) {
            pieces.push_back(vowel(0.3, c.f1 * higher, c.f2 * higher, c.f3 * higher));
            pieces.push_back(pause(0.3));
        }
        const MouthShapeAnalysis analysis =
            analyzeMouthShapes(vktest::synthesizeSpeech(pieces), 44100, 24);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            SCOPED_TRACE(cases[k].name);
            const double from = 0.3 + 0.6 * double(k);
            EXPECT_EQ(mostFramesBetween(analysis, from + 0.05, from + 0.25), cases[k].expected);
        }
    }
}

TEST(MouthShapeAnalysis, SilenceIsRestFromTheFirstFrameToTheEnd)
{
    const std::vector<float> silence(44100, 0.0f);
    const MouthShapeAnalysis analysis = analyzeMouthShapes(silence, 44100, 24);
    EXPECT_EQ(analysis.frames.size(), 100u);
    for (const MouthShapeFrame& frame : analysis.frames)
        EXPECT_FALSE(frame.speech);
    // One second at 24 frames a second: rest from frame 1, and the closing cue after the last
    // frame, so a reader spreads the cues over the whole sound.
    EXPECT_EQ(analysis.cues,
              (std::vector<MouthShapeCue>{{1, MouthShape::Rest}, {25, MouthShape::Rest}}));
    EXPECT_EQ(mouthShapeDatText(analysis.cues), QByteArray("MohoSwitch1\n1 rest\n25 rest\n"));
}

TEST(MouthShapeAnalysis, AShortClosureBetweenVowelsShutsTheLipsInItsFrame)
{
    // "a-ba": 0.5 s of silence, the vowel, a 70 ms closure, the vowel again.
    const auto sound =
        vktest::synthesizeSpeech({pause(0.5), vowel(0.3, 700, 1200, 2500), pause(0.07),
                                  vowel(0.3, 700, 1200, 2500), pause(0.3)});
    for (int rate : {24, 30, 100}) {
        SCOPED_TRACE(rate);
        const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, rate);
        const auto shown = mouthShapesPerFrame(analysis.cues, int(1.47 * rate));
        // The closure lies between 0.80 s and 0.87 s: frames floor(0.80 r) .. floor(0.87 r).
        bool shut = false;
        for (int f = int(0.80 * rate); f <= int(0.87 * rate); ++f)
            shut = shut || shown[std::size_t(f)] == MouthShape::Mbp;
        EXPECT_TRUE(shut);
        // The speech starts at 0.5 s: the first cue after rest is no later than that frame.
        ASSERT_GE(analysis.cues.size(), 3u);
        EXPECT_EQ(analysis.cues[0], (MouthShapeCue{1, MouthShape::Rest}));
        EXPECT_LE(analysis.cues[1].first, int(0.5 * rate) + 2);
        EXPECT_GE(analysis.cues[1].first, int(0.5 * rate) - 1);
        EXPECT_EQ(analysis.cues.back().second, MouthShape::Rest);
        for (std::size_t i = 1; i < analysis.cues.size(); ++i)
            EXPECT_GT(analysis.cues[i].first, analysis.cues[i - 1].first);
    }
}

TEST(MouthShapeAnalysis, AQuickHoldTooLoudForSilenceIsAClosureOfTheLipsUnlessItsReleaseHisses)
{
    // A vowel, a 50 ms hold some 26 dB under it (the breath of a quick speaker running on into
    // the stop, too loud to count as silence), then the release: straight into the vowel, as the
    // lips part, or into a hiss, as the tongue leaves the ridge behind the teeth ("pa", "ta").
    vktest::SpeechPiece hold = vowel(0.05, 400, 1800, 2600);
    hold.level = 0.015;
    struct Case
    {
        const char* what;
        std::vector<vktest::SpeechPiece> release;
        bool lips;
    };
    const Case cases[] = {
        {"the lips", {}, true},
        {"the tongue", {noise(0.04, 0.08, 3000.0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<vktest::SpeechPiece> pieces{pause(0.5), vowel(0.3, 700, 1200, 2500), hold};
        pieces.insert(pieces.end(), c.release.begin(), c.release.end());
        pieces.push_back(vowel(0.3, 700, 1200, 2500));
        pieces.push_back(pause(0.3));
        const MouthShapeAnalysis analysis =
            analyzeMouthShapes(vktest::synthesizeSpeech(pieces), 44100, 24);
        // The hold lies from 0.80 s to 0.85 s, spoken: the noise floor does not take it.
        for (int f = 81; f < 84; ++f)
            EXPECT_TRUE(analysis.frames[std::size_t(f)].speech) << "frame " << f;
        bool shut = false;
        for (int f = 80; f < 86; ++f)
            shut = shut || analysis.frames[std::size_t(f)].shape == MouthShape::Mbp;
        EXPECT_EQ(shut, c.lips);
        // At 24 frames a second the closure shows in frame 19 or 20 (0.79 s to 0.875 s).
        const auto shown = mouthShapesPerFrame(analysis.cues, 40);
        EXPECT_EQ(shown[19] == MouthShape::Mbp || shown[20] == MouthShape::Mbp, c.lips);
    }
}

TEST(MouthShapeAnalysis, ALongerQuietGapRestsUntilTheLipsShutForTheRelease)
{
    // A vowel, 140 ms of silence, the vowel again: the lips shut for the release only in the
    // gap's last 40 ms (0.90 s to 0.94 s); before that the mouth rests, as in a pause.
    const auto sound =
        vktest::synthesizeSpeech({pause(0.5), vowel(0.3, 700, 1200, 2500), pause(0.14),
                                  vowel(0.3, 700, 1200, 2500), pause(0.3)});
    const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, 24);
    EXPECT_EQ(mostFramesBetween(analysis, 0.82, 0.89), MouthShape::Rest);
    EXPECT_EQ(mostFramesBetween(analysis, 0.90, 0.94), MouthShape::Mbp);
    // At 24 frames a second: frame 20 (0.833 s to 0.875 s) rests, frame 21 or 22 is shut.
    const auto shown = mouthShapesPerFrame(analysis.cues, 36);
    EXPECT_EQ(shown[20], MouthShape::Rest);
    EXPECT_TRUE(shown[21] == MouthShape::Mbp || shown[22] == MouthShape::Mbp);
}

TEST(MouthShapeAnalysis, ACueFrameShowsWhatMostOfItsTimeShowedAndEveryClosureShows)
{
    // 0.5 s of an open vowel in 10 ms frames with one closure of the lips in it, gathered at 24
    // frames a second: cue frame k spans k/24 .. (k+1)/24 s (frame 5: 208-250 ms, frame 6:
    // 250-292 ms).
    struct Case
    {
        const char* what;
        int closureFrom, closureTo; // 10 ms frames [from, to)
        std::map<int, MouthShape> shown;
    };
    const Case cases[] = {
        // 240-280 ms: 10 ms of frame 5, 30 ms of frame 6.
        {"across two frames",
         24,
         28,
         {{4, MouthShape::Ai}, {5, MouthShape::Ai}, {6, MouthShape::Mbp}, {7, MouthShape::Ai}}},
        // 210-230 ms: under half of frame 5, but the only frame it can shut.
        {"shorter than a frame",
         21,
         23,
         {{4, MouthShape::Ai}, {5, MouthShape::Mbp}, {6, MouthShape::Ai}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MouthShape> frames(50, MouthShape::Ai);
        for (int f = c.closureFrom; f < c.closureTo; ++f)
            frames[std::size_t(f)] = MouthShape::Mbp;
        const auto shown = mouthShapesPerFrame(mouthShapeCues(frames, 24, 0.5), 12);
        for (const auto& [frame, shape] : c.shown)
            EXPECT_EQ(shown[std::size_t(frame)], shape) << "frame " << frame;
    }
}

TEST(MouthShapeAnalysis, LoudHissIsTheTongueAndFaintLowNoiseTheLipsAndTeeth)
{
    // A hiss above 4 kHz nearly as loud as the vowel ("s"), then noise under 3 kHz at a tenth of
    // the vowel's level (25 dB down, as "f" is against its vowel).
    const auto sound =
        vktest::synthesizeSpeech({pause(0.3), vowel(0.3, 700, 1200, 2500), noise(0.15, 0.2, 4000.0),
                                  vowel(0.3, 700, 1200, 2500), pause(0.3)});
    const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, 100);
    EXPECT_EQ(mostFramesBetween(analysis, 0.63, 0.72), MouthShape::Etc);
}

TEST(MouthShapeAnalysis, AVoiceCarryingAHissIsTheTongueNotTheLipsAndTeeth)
{
    // "a-za": between two vowels, a murmur 25 dB under them (a voice with its first formant
    // low) with a hiss above 4 kHz on it, weaker than the murmur, as a soft "z" is spoken: weak
    // and mostly low, as "v" is, but a hiss the lips and teeth do not make.
    auto sound = vktest::synthesizeSpeech({pause(0.3), vowel(0.3, 700, 1200, 2500), pause(0.15),
                                           vowel(0.3, 700, 1200, 2500), pause(0.3)});
    auto murmur = vktest::synthesizeSpeech({vowel(0.15, 250, 1500, 2600)});
    const auto hiss = vktest::synthesizeSpeech({noise(0.15, 1.0, 4000.0)});
    const std::size_t at = std::size_t(0.6 * 44100);
    for (std::size_t i = 0; i < murmur.size() && i < hiss.size(); ++i)
        sound[at + i] = 0.03f * murmur[i] / 0.3f + 0.01f * hiss[i];
    const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, 100);
    EXPECT_EQ(mostFramesBetween(analysis, 0.62, 0.73), MouthShape::Etc);
}

TEST(MouthShapeAnalysis, ANoiseFloorIsLearnedSoSteadyNoiseStaysRest)
{
    // Room noise 50 dB under the vowel all through: what is only noise is rest.
    auto sound = vktest::synthesizeSpeech({pause(0.5), vowel(0.4, 660, 1720, 2410), pause(0.5)});
    const auto hum = vktest::synthesizeSpeech({noise(1.4, 0.001, 0.0)});
    for (std::size_t i = 0; i < sound.size() && i < hum.size(); ++i)
        sound[i] += hum[i];
    const MouthShapeAnalysis analysis = analyzeMouthShapes(sound, 44100, 24);
    EXPECT_EQ(mostFramesBetween(analysis, 0.05, 0.45), MouthShape::Rest);
    EXPECT_EQ(mostFramesBetween(analysis, 0.55, 0.85), MouthShape::Ai);
    EXPECT_EQ(mostFramesBetween(analysis, 0.95, 1.35), MouthShape::Rest);
}

TEST(MouthShapeAnalysis, RatesBelowTheSpeechBandReadNothing)
{
    const MouthShapeAnalysis analysis =
        analyzeMouthShapes(std::vector<float>(4000, 0.1f), 4000, 24);
    EXPECT_TRUE(analysis.frames.empty());
    EXPECT_TRUE(analysis.cues.empty());
}

} // namespace
