#include "lipsync/lipsync_sound_classes.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Which way a heard vowel holds the lips: spread or open, rounded; or no vowel at all.
enum class PhoneKind { Open, Rounded, Other };

PhoneKind phoneKind(const QString& phone)
{
    static const QSet<QString> open = {
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AH"), QStringLiteral("AW"),
        QStringLiteral("AY"), QStringLiteral("EH"), QStringLiteral("EY"), QStringLiteral("IH"),
        QStringLiteral("IY"), QStringLiteral("ER")};
    static const QSet<QString> rounded = {QStringLiteral("UW"), QStringLiteral("UH"),
                                          QStringLiteral("OW"), QStringLiteral("AO"),
                                          QStringLiteral("OY")};
    if (open.contains(phone))
        return PhoneKind::Open;
    if (rounded.contains(phone))
        return PhoneKind::Rounded;
    return PhoneKind::Other;
}

// A vowel that glides from one place to another: its middle says little of either end.
bool gliding(const QString& phone)
{
    return phone == QLatin1String("AW") || phone == QLatin1String("AY") ||
           phone == QLatin1String("OY") || phone == QLatin1String("EY");
}

// The value at share q (0..1) of sorted values.
float quantile(const std::vector<float>& sorted, double q)
{
    if (sorted.empty())
        return 0.0f;
    const std::size_t at =
        std::min(sorted.size() - 1, std::size_t(std::max(0.0, q * double(sorted.size()))));
    return sorted[at];
}

float median(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    return quantile(values, 0.5);
}

// The level of the loudest vowels: what the recording's weak and strong sounds are measured
// against.
float loudestVowelsDb(const std::vector<MouthShapeFrame>& frames)
{
    std::vector<float> levels;
    levels.reserve(frames.size());
    for (const MouthShapeFrame& frame : frames)
        levels.push_back(frame.energyDb);
    std::sort(levels.begin(), levels.end());
    return quantile(levels, 0.98);
}

// The speaker's own range of a measure over the recording's vowels, so that a place within it
// reads alike for a low man's voice and a child's.
struct SpeakerRange
{
    float low = 0.0f;
    float high = 0.0f;
    bool known() const { return high > low; }
    float place(float value) const { return (value - low) / (high - low); }
};

SpeakerRange rangeOf(std::vector<float> values)
{
    // Too few vowels say nothing of the speaker's range.
    if (values.size() < 30)
        return {};
    std::sort(values.begin(), values.end());
    const SpeakerRange range = {quantile(values, 0.05), quantile(values, 0.95)};
    // Any voice's close and open vowels, and its front and back ones, lie more than half an
    // octave apart in their first and second formants (about 300 against 750 Hz, 850 against
    // 2300 Hz for a man): a narrower spread is speech of one or two vowels alone, within which
    // a place says nothing of the mouth.
    if (range.low <= 0.0f || range.high < 1.4f * range.low)
        return {};
    return range;
}

} // namespace

void reclassifyEnglishPhonesBySound(std::vector<EnglishPhone>* phones,
                                    const std::vector<MouthShapeFrame>& frames)
{
    if (!phones || phones->empty() || frames.empty())
        return;
    const int count = int(frames.size());
    const float loudest = loudestVowelsDb(frames);
    // A vowel's frames: voiced, within `within` dB of the loudest, with both formants found.
    // The speaker's range is read over those within 20 dB.
    const auto vowelFrame = [&](const MouthShapeFrame& frame, float within) {
        return frame.speech && frame.voicing > 0.5f && frame.energyDb > loudest - within &&
               frame.f1 > 0.0f && frame.f2 > 0.0f;
    };
    std::vector<float> f1s, f2s;
    for (const MouthShapeFrame& frame : frames)
        if (vowelFrame(frame, 20.0f)) {
            f1s.push_back(frame.f1);
            f2s.push_back(frame.f2);
        }
    const SpeakerRange first = rangeOf(f1s), second = rangeOf(f2s);

    // A murmur: voiced, well under the vowels, with almost nothing above 1 kHz. Inside what was
    // heard as a vowel it is the nasal or voiced consonant beside it.
    const auto murmur = [&](const MouthShapeFrame& frame) {
        return frame.speech && frame.voicing > 0.5f && frame.upperShare < 0.04f &&
               frame.energyDb < loudest - 9.0f;
    };

    for (EnglishPhone& phone : *phones) {
        const PhoneKind kind = phoneKind(phone.name);
        if (gliding(phone.name))
            continue;
        if ((kind == PhoneKind::Open || kind == PhoneKind::Rounded) && first.known() &&
            second.known()) {
            std::vector<float> a, b;
            for (int f = std::max(0, phone.first); f < std::min(phone.end, count); ++f)
                if (vowelFrame(frames[std::size_t(f)], 25.0f) && !murmur(frames[std::size_t(f)])) {
                    a.push_back(frames[std::size_t(f)].f1);
                    b.push_back(frames[std::size_t(f)].f2);
                }
            if (a.size() < 3)
                continue;
            const float height = first.place(median(a));
            const float front = second.place(median(b));
            // Rounding the lips lowers the second formant below the speaker's spread vowels; an
            // open back vowel lowers it as well, but with the jaw down its first formant is high.
            if (kind == PhoneKind::Open && front < 0.2f && height < 0.85f)
                phone.name = height < 0.35f ? QStringLiteral("UW") : QStringLiteral("OW");
            // A close rounded vowel is often said with the tongue forward (the u of many
            // accents): its second formant then lies among the spread vowels, so only a vowel
            // more open than that turns spread.
            else if (kind == PhoneKind::Rounded && front > 0.3f && height > 0.3f)
                phone.name = height > 0.5f  ? QStringLiteral("AA")
                             : front > 0.7f ? QStringLiteral("IY")
                                            : QStringLiteral("EH");
        }
    }

    // A stop's release tells where it was closed. Released at the lips, the closure has no
    // cavity in front of it to ring: the burst is weak in the highs, its little energy low in the
    // band. Released by the tongue, the cavity in front of it rings: compact around 2 to 3 kHz
    // for k and g (shut at the soft palate), higher still for t and d (at the ridge behind the
    // teeth). The release is read over the first three frames after the last quiet one.
    const auto quiet = [&](int f) {
        const MouthShapeFrame& frame = frames[std::size_t(f)];
        return !frame.speech || frame.energyDb < loudest - 40.0f;
    };
    for (EnglishPhone& phone : *phones) {
        if (phone.name != QLatin1String("K") && phone.name != QLatin1String("G") &&
            phone.name != QLatin1String("T") && phone.name != QLatin1String("D"))
            continue;
        int closure = -1;
        for (int f = std::max(0, phone.first - 3); f < std::min(phone.end, count); ++f)
            if (quiet(f))
                closure = f;
        if (closure < 0)
            continue;
        float upper = 0.0f, high = 0.0f;
        int released = 0;
        bool burst = true;
        for (int f = closure + 1; f < std::min(count, closure + 4); ++f)
            if (!quiet(f)) {
                // A burst is noise: a release already voiced in its first frame is the voice
                // going on through a weak stop or a nasal, whose place no burst shows.
                if (released == 0)
                    burst = frames[std::size_t(f)].voicing < 0.55f;
                upper += frames[std::size_t(f)].upperShare;
                high += frames[std::size_t(f)].highShare;
                ++released;
            }
        // The lips shut for a stop's hold, not through a pause before it: a phone that starts
        // longer before its release than a hold lasts (150 ms) is no stop of the lips alone.
        if (released > 0 && burst && upper / float(released) < 0.35f &&
            high / float(released) < 0.08f && closure - phone.first < 15)
            phone.name = QStringLiteral("P");
    }

    // Frame by frame from here: a phone may hold a stretch of another sound.
    // The recognizer's last phone may run past the measured frames; it keeps its name there.
    int last = count;
    for (const EnglishPhone& phone : *phones)
        last = std::max(last, phone.end);
    std::vector<QString> names(std::size_t(last), QStringLiteral("SIL"));
    for (const EnglishPhone& phone : *phones)
        for (int f = std::max(0, phone.first); f < phone.end; ++f)
            names[std::size_t(f)] = phone.name;
    for (int f = 0; f < count; ++f) {
        const MouthShapeFrame& frame = frames[std::size_t(f)];
        QString& name = names[std::size_t(f)];
        const PhoneKind kind = phoneKind(name);
        if ((kind == PhoneKind::Open || kind == PhoneKind::Rounded) && murmur(frame))
            name = QStringLiteral("N");
        // An l narrows the mouth and is weaker than the vowels beside it: a frame within 5 dB
        // of the loudest vowels heard as l is a vowel, rounded when its second formant lies at
        // the bottom of the speaker's range and its jaw is not wide open.
        else if (name == QLatin1String("L") && first.known() && second.known() &&
                 vowelFrame(frame, 5.0f) && !murmur(frame) && second.place(frame.f2) < 0.2f &&
                 first.place(frame.f1) < 0.85f)
            name = first.place(frame.f1) < 0.35f ? QStringLiteral("UW") : QStringLiteral("OW");
        // The recognizer hears many a nasal as silence. A murmur the sound holds as speech, its
        // second resonance high as behind the tongue and not ringing as behind shut lips, is
        // the nasal (or the voiced consonant) the speech goes on through.
        else if (name == QLatin1String("SIL") && frame.speech && frame.voicing > 0.5f &&
                 frame.upperShare < 0.07f && frame.energyDb < loudest - 9.0f &&
                 frame.shape != MouthShape::Mbp && frame.f2 > 0.0f && second.known() &&
                 second.place(frame.f2) >= 0.3f)
            name = QStringLiteral("N");
        // Weak noise spread flat over the band, heard as the other weak fricative or as a nasal
        // (which has no noise at all): the lip against the teeth.
        else if ((name == QLatin1String("TH") || name == QLatin1String("M")) &&
                 frame.shape == MouthShape::Fv)
            name = QStringLiteral("F");
        // Heard as k or g, the same noise more than 17 dB under the vowels is too weak for the
        // release of the back of the tongue, whose cavity in front rings: the lip and teeth
        // have none and make the weakest noise of all. A k's aspiration, the open glottis
        // blowing through the mouth already shaped for the vowel, stays within about 15 dB.
        else if ((name == QLatin1String("K") || name == QLatin1String("G")) &&
                 frame.shape == MouthShape::Fv && frame.energyDb < loudest - 17.0f)
            name = QStringLiteral("F");
    }
    std::vector<EnglishPhone> gathered;
    for (int f = 0; f < last; ++f) {
        const QString& name = names[std::size_t(f)];
        if (!gathered.empty() && gathered.back().name == name && gathered.back().end == f)
            gathered.back().end = f + 1;
        else
            gathered.push_back({name, f, f + 1});
    }
    *phones = std::move(gathered);
}

std::vector<MouthShape> combineEnglishShapesWithTheSound(std::vector<MouthShape> english,
                                                         const std::vector<MouthShapeFrame>& frames)
{
    const auto rounded = [](MouthShape shape) {
        return shape == MouthShape::O || shape == MouthShape::U;
    };
    const auto spread = [](MouthShape shape) {
        return shape == MouthShape::Ai || shape == MouthShape::E;
    };
    const float loudest = loudestVowelsDb(frames);
    // The sound finds the lips' closures: a gap, a hold far under the vowels, a murmur behind
    // shut lips. A closure the recognizer guessed where the sound shows neither shut lips nor
    // quiet within 60 ms of it is one it misheard (a w, v or n, a rounded vowel): the sound's
    // shape.
    constexpr long kClosureEvidenceFrames = 6;
    const long count = long(std::min(english.size(), frames.size()));
    for (long at = 0; at < count;) {
        if (english[std::size_t(at)] != MouthShape::Mbp) {
            ++at;
            continue;
        }
        long end = at;
        while (end < count && english[std::size_t(end)] == MouthShape::Mbp)
            ++end;
        bool shut = false;
        for (long g = std::max(0L, at - kClosureEvidenceFrames);
             g < std::min(count, end + kClosureEvidenceFrames) && !shut; ++g)
            shut =
                frames[std::size_t(g)].shape == MouthShape::Mbp || !frames[std::size_t(g)].speech;
        if (!shut)
            for (long f = at; f < end; ++f)
                english[std::size_t(f)] = frames[std::size_t(f)].shape;
        at = end;
    }
    for (std::size_t f = 0; f < std::min(english.size(), frames.size()); ++f) {
        MouthShape& shape = english[f];
        const MouthShape heard = frames[f].shape;
        // A closure shows in the sound as a gap or a murmur ringing behind shut lips, then a
        // weak burst low in the band: evidence the recognizer, guessing its phones, often
        // misses.
        //
        // A close rounded vowel (u) holds the lips nearly shut and its first two formants low: the
        // sound alone may take it for the murmur of an m. But an m's voice leaves through the nose
        // and lies far under the vowels, where a u, sounding through the mouth, stays within about
        // 12 dB of the open ones: a voiced frame heard as u that loud is the vowel.
        const bool loudU = shape == MouthShape::U && frames[f].speech && frames[f].voicing > 0.5f &&
                           frames[f].energyDb > loudest - 12.0f;
        if (heard == MouthShape::Mbp && !loudU)
            shape = MouthShape::Mbp;
        // Rounding the lips lengthens the mouth's front cavity and lowers every formant, the
        // second most: a vowel whose formants the sound reads as a spread or open one cannot be
        // said through rounded lips. The other way round the sound's evidence is weaker: a low
        // second formant is also an open back vowel's, or a nasal's or an l's murmur.
        else if (rounded(shape) && spread(heard))
            shape = heard;
        // A voiced murmur whose second formant lies below 900 Hz, leading into a vowel, is the
        // lips rounded for w: an r or an l, the recognizer's usual guesses there, keep the second
        // formant higher.
        else if (shape == MouthShape::Etc && heard == MouthShape::Wq)
            shape = heard;
        // An l holds the tongue's tip against the ridge behind the teeth and the jaw high, its
        // first formant as low as a close vowel's. Where the sound reads the half-open rounded o
        // (the first formant above a close vowel's, the second low), the jaw is lower than an l
        // allows: the recognizer's l took in the rounded vowel beside it, as in "old" or "ball".
        else if (shape == MouthShape::L && heard == MouthShape::O)
            shape = heard;
        // A consonant narrows the mouth somewhere and is weaker than the vowels beside it. A
        // voiced frame within 12 dB of the loudest vowels whose formants the sound reads as a
        // spread or open vowel sounds through an open mouth: the vowel the recognizer's
        // consonant ran into.
        else if (shape == MouthShape::Etc && spread(heard) && frames[f].speech &&
                 frames[f].voicing > 0.5f && frames[f].energyDb > loudest - 12.0f)
            shape = heard;
        // And the other way round: even a weak unstressed vowel lies within about 20 dB of the
        // loudest ones. A voiced frame more than 24 dB under them that the sound reads as a
        // consonant is the constriction beside the vowel the recognizer heard.
        else if ((spread(shape) || rounded(shape)) && heard == MouthShape::Etc &&
                 frames[f].speech && frames[f].voicing > 0.5f &&
                 frames[f].energyDb < loudest - 24.0f)
            shape = heard;
        // A w holds the lips rounded and the tongue high at the back, its first formant as low
        // as a u's. A voice as loud as the vowels with the first formant of the jaw opened wide
        // is the open vowel the w led into.
        else if (shape == MouthShape::Wq && heard == MouthShape::Ai && frames[f].speech &&
                 frames[f].voicing > 0.5f && frames[f].energyDb > loudest - 12.0f)
            shape = heard;
    }
    return english;
}
