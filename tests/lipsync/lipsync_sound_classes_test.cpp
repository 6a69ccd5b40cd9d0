// The pass that re-decides the kind of each phone recognised without a script from the sound's own
// measures: what it changes, and what it must leave as the recognizer heard it.
#include "lipsync/lipsync_sound_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A recording held as 10 ms measures: a stretch of frames at a time.
struct Recording
{
    std::vector<MouthShapeFrame> frames;

    // count copies of one frame's measures.
    void hold(int count, const MouthShapeFrame& frame)
    {
        frames.insert(frames.end(), count, frame);
    }
    // Loud voiced frames with these formants (a vowel).
    void vowel(int count, float f1, float f2, float f3 = 2800.0f)
    {
        MouthShapeFrame frame;
        frame.energyDb = -12.0f;
        frame.voicing = 0.9f;
        frame.upperShare = 0.3f;
        frame.highShare = 0.02f;
        frame.f1 = f1;
        frame.f2 = f2;
        frame.f3 = f3;
        frame.speech = true;
        frame.shape = MouthShape::E;
        hold(count, frame);
    }
    // Voiced frames 20 dB under the vowels with nearly nothing above 1 kHz (a nasal).
    void murmur(int count)
    {
        MouthShapeFrame frame;
        frame.energyDb = -32.0f;
        frame.voicing = 0.8f;
        frame.upperShare = 0.01f;
        frame.f1 = 260.0f;
        frame.f2 = 1700.0f;
        frame.speech = true;
        frame.shape = MouthShape::Etc;
        hold(count, frame);
    }
    // Weak unvoiced noise the phonetic measures call lip-and-teeth.
    void weakNoise(int count)
    {
        MouthShapeFrame frame;
        frame.energyDb = -40.0f;
        frame.highShare = 0.2f;
        frame.upperShare = 0.5f;
        frame.zeroCrossings = 4000.0f;
        frame.speech = true;
        frame.shape = MouthShape::Fv;
        hold(count, frame);
    }
    void silence(int count) { hold(count, MouthShapeFrame{}); }
    int now() const { return int(frames.size()); }
};

// The speaker's range of vowels: spread and open ones, and rounded ones, 60 frames in all.
void speakersVowels(Recording* r, std::vector<EnglishPhone>* phones, float scale)
{
    const struct
    {
        const char* phone;
        float f1, f2;
    } vowels[] = {{"IY", 280, 2300}, {"EH", 550, 1850}, {"AA", 750, 1200},
                  {"AE", 700, 1700}, {"UW", 300, 850},  {"AO", 550, 880}};
    for (const auto& v : vowels) {
        const int from = r->now();
        r->vowel(10, v.f1 * scale, v.f2 * scale);
        phones->push_back({QString::fromLatin1(v.phone), from, r->now()});
        const int gap = r->now();
        r->silence(5);
        phones->push_back({QStringLiteral("SIL"), gap, r->now()});
    }
}

// The phone that covers frame f after the pass.
QString phoneAt(const std::vector<EnglishPhone>& phones, int f)
{
    for (const EnglishPhone& p : phones)
        if (f >= p.first && f < p.end)
            return p.name;
    return QStringLiteral("(none)");
}

// The mouth each ARPAbet phone stands for, as the charts draw it, for the cases below.
enum class Mouth { Spread, Rounded, Closed, LipTeeth, Other };

Mouth mouthOf(const QString& phone)
{
    static const QStringList spread = {"AA", "AE", "AH", "AW", "AY", "EH", "EY", "IH", "IY", "ER"};
    static const QStringList rounded = {"UW", "UH", "OW", "AO", "OY", "W"};
    if (spread.contains(phone))
        return Mouth::Spread;
    if (rounded.contains(phone))
        return Mouth::Rounded;
    if (phone == "M" || phone == "B" || phone == "P")
        return Mouth::Closed;
    if (phone == "F" || phone == "V")
        return Mouth::LipTeeth;
    return Mouth::Other;
}

TEST(LipSyncSoundClasses, AVowelIsReadByItsPlaceInTheSpeakersOwnRangeOfFormants)
{
    // The same vowels said by a man and, a fifth higher throughout, by a woman or a child: the
    // place of a vowel within the voice's range decides, not its formants in Hz. A vowel heard
    // as spread whose second formant lies at the bottom of the range with a middling first one
    // is rounded; one heard as rounded whose second formant lies high in the range, with the
    // jaw half open or more, is spread. A close vowel heard as rounded stays rounded however far
    // forward its second formant lies.
    struct Case
    {
        const char* heard;
        float f1, f2;
        bool roundedAfter;
    };
    const Case cases[] = {
        {"AH", 500, 860, true},   // an o heard as the open vowel
        {"IY", 290, 870, true},   // a u heard as a spread vowel
        {"AA", 760, 1150, false}, // the open back vowel keeps the jaw down and the lips spread
        {"OW", 560, 1900, false}, // an e heard as rounded
        {"UW", 300, 1800, true},  // a u said with the tongue forward
        {"AO", 550, 1230, true},  // in the middle of the range the recognizer's phone stays
        {"EH", 550, 1450, false},
    };
    for (const float scale : {1.0f, 1.2f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.heard) + (scale > 1.0f ? " (high voice)" : " (low voice)"));
            Recording r;
            std::vector<EnglishPhone> phones;
            speakersVowels(&r, &phones, scale);
            const int from = r.now();
            r.vowel(12, c.f1 * scale, c.f2 * scale);
            phones.push_back({QString::fromLatin1(c.heard), from, r.now()});
            r.silence(5);
            phones.push_back({QStringLiteral("SIL"), r.now() - 5, r.now()});
            reclassifyEnglishPhonesBySound(&phones, r.frames);
            const QString after = phoneAt(phones, from + 6);
            EXPECT_EQ(mouthOf(after), c.roundedAfter ? Mouth::Rounded : Mouth::Spread)
                << after.toStdString();
            // The speaker's own vowels, heard rightly, stay what they were.
            EXPECT_EQ(phoneAt(phones, 5), QStringLiteral("IY"));
            EXPECT_EQ(phoneAt(phones, 65), QStringLiteral("UW"));
        }
    }
}

TEST(LipSyncSoundClasses, WithoutEnoughVowelsToKnowTheSpeakerVowelsStayAsHeard)
{
    Recording r;
    r.vowel(12, 500, 860);
    std::vector<EnglishPhone> phones = {{QStringLiteral("AH"), 0, 12}};
    reclassifyEnglishPhonesBySound(&phones, r.frames);
    ASSERT_EQ(phones.size(), 1u);
    EXPECT_EQ(phones[0].name, QStringLiteral("AH"));
    EXPECT_EQ(phones[0].first, 0);
    EXPECT_EQ(phones[0].end, 12);

    // Plenty of frames, but of one vowel quality only, a little apart: no range of vowels.
    Recording one;
    std::vector<EnglishPhone> same;
    for (int k = 0; k < 6; ++k) {
        const int from = one.now();
        one.vowel(10, 520.0f + 10.0f * k, 1000.0f + 40.0f * k);
        same.push_back({k == 0 ? QStringLiteral("AH") : QStringLiteral("EH"), from, one.now()});
    }
    reclassifyEnglishPhonesBySound(&same, one.frames);
    EXPECT_EQ(phoneAt(same, 5), QStringLiteral("AH"));
    for (int f = 10; f < 60; ++f)
        EXPECT_EQ(phoneAt(same, f), QStringLiteral("EH")) << f;
}

TEST(LipSyncSoundClasses, AMurmurHeardAsVowelOrSilenceIsTheNasalAndWeakFlatNoiseIsTheLipOnTheTeeth)
{
    Recording r;
    std::vector<EnglishPhone> phones;
    speakersVowels(&r, &phones, 1.0f);
    // "...en": the recognizer heard one long vowel over the vowel and the n after it.
    const int vowelFrom = r.now();
    r.vowel(10, 550, 1850);
    const int nasalFrom = r.now();
    r.murmur(6);
    phones.push_back({QStringLiteral("EH"), vowelFrom, r.now()});
    // "...f": weak flat noise the recognizer heard as th, then as m.
    const int noiseFrom = r.now();
    r.weakNoise(8);
    phones.push_back({QStringLiteral("TH"), noiseFrom, noiseFrom + 4});
    phones.push_back({QStringLiteral("M"), noiseFrom + 4, r.now()});
    const int end = r.now();

    // "...n a": the recognizer heard the nasal between two vowels as silence; a murmur the
    // sound shows closed at the lips stays as heard.
    const int heardSilent = r.now();
    r.murmur(5);
    r.murmur(5);
    for (int f = heardSilent + 5; f < r.now(); ++f)
        r.frames[std::size_t(f)].shape = MouthShape::Mbp;
    phones.push_back({QStringLiteral("SIL"), heardSilent, r.now()});
    const int after = r.now();
    r.vowel(6, 700, 1700);
    phones.push_back({QStringLiteral("AE"), after, r.now()});
    reclassifyEnglishPhonesBySound(&phones, r.frames);
    for (int f = heardSilent; f < heardSilent + 5; ++f)
        EXPECT_EQ(phoneAt(phones, f), QStringLiteral("N")) << f;
    for (int f = heardSilent + 5; f < after; ++f)
        EXPECT_EQ(phoneAt(phones, f), QStringLiteral("SIL")) << f;

    EXPECT_EQ(phoneAt(phones, vowelFrom + 5), QStringLiteral("EH"));
    for (int f = nasalFrom; f < noiseFrom; ++f)
        EXPECT_EQ(mouthOf(phoneAt(phones, f)), Mouth::Other) << f;
    for (int f = noiseFrom; f < end; ++f)
        EXPECT_EQ(mouthOf(phoneAt(phones, f)), Mouth::LipTeeth) << f;
    // The phones still cover the recording, in order, without gaps or overlaps.
    ASSERT_FALSE(phones.empty());
    EXPECT_EQ(phones.front().first, 0);
    for (std::size_t k = 1; k < phones.size(); ++k)
        EXPECT_EQ(phones[k].first, phones[k - 1].end);
    EXPECT_EQ(phones.back().end, r.now());
}

TEST(LipSyncSoundClasses, FlatNoiseHeardAsKIsTheLipOnTheTeethOnlyWhenFarUnderTheVowels)
{
    Recording r;
    std::vector<EnglishPhone> phones;
    speakersVowels(&r, &phones, 1.0f);
    const int weak = r.now();
    r.weakNoise(6); // 28 dB under the vowels
    phones.push_back({QStringLiteral("K"), weak, r.now()});
    // 18 dB under: weaker than any aspiration, still the lip on the teeth.
    const int fainter = r.now();
    r.weakNoise(6);
    for (int f = fainter; f < r.now(); ++f)
        r.frames[std::size_t(f)].energyDb = -30.0f;
    phones.push_back({QStringLiteral("G"), fainter, r.now()});
    const int loud = r.now();
    r.weakNoise(6);
    for (int f = loud; f < r.now(); ++f)
        r.frames[std::size_t(f)].energyDb = -26.0f; // 14 dB under: a k's aspiration
    phones.push_back({QStringLiteral("G"), loud, r.now()});
    reclassifyEnglishPhonesBySound(&phones, r.frames);
    for (int f = weak; f < loud; ++f)
        EXPECT_EQ(mouthOf(phoneAt(phones, f)), Mouth::LipTeeth) << f;
    for (int f = loud; f < r.now(); ++f)
        EXPECT_EQ(phoneAt(phones, f), QStringLiteral("G")) << f;
}

TEST(LipSyncSoundClasses, AStopReleasedWeakAndLowIsTheLipsOneReleasedCompactOrHighTheTongues)
{
    // A silent closure, then a release of three frames, then the vowel: heard as k each time.
    struct Case
    {
        const char* what;
        float upperShare, highShare; // of the release's energy above 1 kHz and 3 kHz
        float voicing;
        bool lips;
        int quietFrames; // of the closure, heard as part of the stop
    };
    const Case cases[] = {
        {"p: weak, low in the band", 0.2f, 0.03f, 0.3f, true, 5},
        {"the same after a pause of a third of a second", 0.2f, 0.03f, 0.3f, false, 33},
        {"k: compact near 2.5 kHz", 0.8f, 0.18f, 0.3f, false, 5},
        {"t: high", 0.9f, 0.6f, 0.3f, false, 5},
        {"low in the band but hissing above 3 kHz", 0.3f, 0.2f, 0.3f, false, 5},
        {"voiced from its first frame: no burst", 0.2f, 0.03f, 0.8f, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording r;
        std::vector<EnglishPhone> phones;
        speakersVowels(&r, &phones, 1.0f);
        const int from = r.now();
        r.vowel(8, 550, 1850);
        phones.push_back({QStringLiteral("EH"), from, r.now()});
        const int stop = r.now();
        r.silence(c.quietFrames);
        for (int i = 0; i < 3; ++i) {
            MouthShapeFrame release;
            release.energyDb = -35.0f;
            release.voicing = c.voicing;
            release.upperShare = c.upperShare;
            release.highShare = c.highShare;
            release.speech = true;
            release.shape = MouthShape::Etc;
            r.frames.push_back(release);
        }
        phones.push_back({QStringLiteral("K"), stop, r.now()});
        const int vowel = r.now();
        r.vowel(8, 700, 1700);
        phones.push_back({QStringLiteral("AE"), vowel, r.now()});
        reclassifyEnglishPhonesBySound(&phones, r.frames);
        for (int f = stop; f < vowel; ++f)
            EXPECT_EQ(mouthOf(phoneAt(phones, f)), c.lips ? Mouth::Closed : Mouth::Other) << f;
        EXPECT_EQ(phoneAt(phones, vowel + 2), QStringLiteral("AE"));
    }
}

TEST(LipSyncSoundClasses, AnLAsLoudAsTheVowelsIsTheRoundedVowelAndAWeakerOneStaysAnL)
{
    Recording r;
    std::vector<EnglishPhone> phones;
    speakersVowels(&r, &phones, 1.0f);
    // "old": the recognizer heard the loud rounded vowel and the weaker dark l after it as l.
    const int from = r.now();
    r.vowel(8, 480, 860);
    const int dark = r.now();
    for (int i = 0; i < 6; ++i) {
        MouthShapeFrame l;
        l.energyDb = -24.0f; // 12 dB under the vowels
        l.voicing = 0.8f;
        l.upperShare = 0.08f;
        l.f1 = 400.0f;
        l.f2 = 870.0f;
        l.speech = true;
        l.shape = MouthShape::Etc;
        r.frames.push_back(l);
    }
    phones.push_back({QStringLiteral("L"), from, r.now()});
    reclassifyEnglishPhonesBySound(&phones, r.frames);
    for (int f = from; f < dark; ++f)
        EXPECT_EQ(mouthOf(phoneAt(phones, f)), Mouth::Rounded) << f;
    for (int f = dark; f < r.now(); ++f)
        EXPECT_EQ(phoneAt(phones, f), QStringLiteral("L")) << f;
}

TEST(LipSyncSoundClasses, PhonesOutsideTheMeasuresAndEmptyInputAreSafe)
{
    std::vector<EnglishPhone> none;
    reclassifyEnglishPhonesBySound(&none, {});
    EXPECT_TRUE(none.empty());
    reclassifyEnglishPhonesBySound(nullptr, {});

    Recording r;
    r.vowel(5, 500, 1500);
    // The recognizer's last phone runs past the measured frames, as its window may.
    std::vector<EnglishPhone> phones = {{QStringLiteral("AH"), 0, 3}, {QStringLiteral("N"), 3, 9}};
    reclassifyEnglishPhonesBySound(&phones, r.frames);
    ASSERT_FALSE(phones.empty());
    EXPECT_EQ(phones.front().first, 0);
    EXPECT_EQ(phones.back().end, 9);
    EXPECT_EQ(phoneAt(phones, 4), QStringLiteral("N"));
}

// The recognizer's shape of each 10 ms frame against the sound's reading of it: which one the
// mouth shows.
TEST(LipSyncSoundClasses, TheRecognizersAndTheSoundsShapesAreJoinedByWhichTellsTheMouthBetter)
{
    using S = MouthShape;
    struct Case
    {
        const char* what;
        S english, heard, shown;
        float db = -12.0f; // the loudest vowels lie at -12 dB
    };
    const Case cases[] = {
        {"both agree", S::Ai, S::Ai, S::Ai},
        {"a closure only the sound shows", S::Etc, S::Mbp, S::Mbp},
        {"a closure over a guessed vowel", S::E, S::Mbp, S::Mbp},
        {"a closure over a guessed o", S::O, S::Mbp, S::Mbp},
        {"a u as loud as the vowels is no closure", S::U, S::Mbp, S::U},
        {"a murmur far under the vowels heard as u", S::U, S::Mbp, S::Mbp, -30.0f},
        // (The sound's closures a frame or two before it show the lips shut near it.)
        {"the recognizer's closure beside the sound's stays", S::Mbp, S::E, S::Mbp},
        {"rounded heard, spread formants", S::O, S::E, S::E},
        {"rounded heard, open formants", S::U, S::Ai, S::Ai},
        {"spread heard, low second formant", S::E, S::U, S::E},
        {"open heard, low second formant", S::Ai, S::O, S::Ai},
        {"a glide heard as r", S::Etc, S::Wq, S::Wq},
        {"a glide heard as l stays", S::L, S::Wq, S::L},
        {"an l the sound reads as o", S::L, S::O, S::O},
        {"an l the sound reads as u stays", S::L, S::U, S::L},
        {"a consonant as loud as the vowels, vowel formants", S::Etc, S::E, S::E},
        {"a consonant as loud as the vowels, open formants", S::Etc, S::Ai, S::Ai},
        {"the recognizer's consonant over a weak vowel", S::Etc, S::E, S::Etc, -30.0f},
        {"an l as loud as the vowels stays", S::L, S::E, S::L},
        {"a w as loud as the vowels, open formants", S::Wq, S::Ai, S::Ai},
        {"a w as loud as the vowels, spread formants", S::Wq, S::E, S::Wq},
        {"a vowel heard far under the vowels, a consonant's sound", S::E, S::Etc, S::Etc, -40.0f},
        {"a rounded vowel far under the vowels", S::O, S::Etc, S::Etc, -40.0f},
        {"a vowel heard a little under the vowels stays", S::E, S::Etc, S::E, -30.0f},
        {"lip and teeth heard, the sound other", S::Fv, S::Etc, S::Fv},
        {"a pause stays a pause", S::Rest, S::E, S::Rest},
    };
    std::vector<MouthShape> english;
    std::vector<MouthShapeFrame> frames;
    for (const Case& c : cases) {
        english.push_back(c.english);
        MouthShapeFrame frame;
        frame.speech = true;
        frame.voicing = 0.9f;
        frame.energyDb = c.db;
        frame.shape = c.heard;
        frames.push_back(frame);
    }
    // The recognizer's frames past the measured ones keep its shape.
    english.push_back(S::O);
    const std::vector<MouthShape> shown = combineEnglishShapesWithTheSound(english, frames);
    ASSERT_EQ(shown.size(), english.size());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(shown[i], cases[i].shown) << cases[i].what;
    EXPECT_EQ(shown.back(), S::O);
    EXPECT_TRUE(combineEnglishShapesWithTheSound({}, frames).empty());
}

// A closure the recognizer guessed stays only where the sound shows the lips shut, or quiet,
// within 60 ms of it: otherwise it misheard the sound (a w, a v, a rounded vowel).
TEST(LipSyncSoundClasses, TheRecognizersClosureNeedsTheSoundsShutLipsOrQuietNearIt)
{
    using S = MouthShape;
    struct Case
    {
        const char* what;
        int evidenceAt; // the frame where the sound shows its evidence, -1 for none
        bool quiet;     // the evidence is a quiet frame rather than the lips heard shut
        bool kept;
    };
    const Case cases[] = {
        {"no evidence", -1, false, false},
        {"the sound's closure 60 ms after the last frame", 20, false, true},
        {"the sound's closure 70 ms after the last frame", 21, false, false},
        {"a quiet frame 60 ms before the first", 4, true, true},
        {"a quiet frame 70 ms before the first", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 30 frames the sound reads as a spread vowel; the recognizer shut frames 10 to 14.
        std::vector<MouthShape> english(30, S::E);
        std::fill(english.begin() + 10, english.begin() + 15, S::Mbp);
        Recording r;
        r.vowel(30, 500, 1800);
        if (c.evidenceAt >= 0) {
            MouthShapeFrame& evidence = r.frames[std::size_t(c.evidenceAt)];
            if (c.quiet)
                evidence.speech = false;
            else
                evidence.shape = S::Mbp;
        }
        const std::vector<MouthShape> shown = combineEnglishShapesWithTheSound(english, r.frames);
        for (int f = 10; f < 15; ++f)
            EXPECT_EQ(shown[std::size_t(f)], c.kept ? S::Mbp : S::E) << "frame " << f;
    }
}

} // namespace
