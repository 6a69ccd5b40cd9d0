#include "lipsync/lipsync_english.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const QStringList& englishPhoneSet()
{
    static const QStringList set = {
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AH"), QStringLiteral("AO"),
        QStringLiteral("AW"), QStringLiteral("AY"), QStringLiteral("B"),  QStringLiteral("CH"),
        QStringLiteral("D"),  QStringLiteral("DH"), QStringLiteral("EH"), QStringLiteral("ER"),
        QStringLiteral("EY"), QStringLiteral("F"),  QStringLiteral("G"),  QStringLiteral("HH"),
        QStringLiteral("IH"), QStringLiteral("IY"), QStringLiteral("JH"), QStringLiteral("K"),
        QStringLiteral("L"),  QStringLiteral("M"),  QStringLiteral("N"),  QStringLiteral("NG"),
        QStringLiteral("OW"), QStringLiteral("OY"), QStringLiteral("P"),  QStringLiteral("R"),
        QStringLiteral("S"),  QStringLiteral("SH"), QStringLiteral("T"),  QStringLiteral("TH"),
        QStringLiteral("UH"), QStringLiteral("UW"), QStringLiteral("V"),  QStringLiteral("W"),
        QStringLiteral("Y"),  QStringLiteral("Z"),  QStringLiteral("ZH")};
    return set;
}

// The word that stands for one phone in an alignment grammar: aligning a sequence of these
// gives every phone its own time, where aligning whole words would time only the words.
QString phoneWord(const QString& phone)
{
    return QStringLiteral("ph_") + phone.toLower();
}

// The word of a pause between the script's words: the alignment grammar allows one between any two
// words and nowhere inside a word.
constexpr const char* kPauseWord = "ph_sil";

// Each 10 ms frame of the recogniser hears a 25.6 ms window that starts at the frame, so what it
// hears lies about 8 ms after the frame's start: a phone starts one frame later in the sound than
// its first frame's number says.
constexpr int kFrontEndDelayFrames = 1;

struct DecoderDeleter
{
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};
using Decoder = std::unique_ptr<ps_decoder_t, DecoderDeleter>;

// `dithered`: for recognising the phones without a script. A stretch of exact zeros (the pauses
// of made or edited sound) has no spectrum, and the phone loop hears the sound around it less
// well; a dither far under any recording's noise gives it one. Its seed is fixed, so that a sound
// is read the same way each time. The alignment of a script keeps the sound as it is.
Decoder startDecoder(QString* reason, bool dithered = false)
{
    const QString folder = englishModelFolder();
    const QByteArray hmm = QDir(folder).filePath(QStringLiteral("en-us")).toLocal8Bit();
    const QByteArray dict =
        QDir(folder).filePath(QStringLiteral("cmudict-en-us.dict")).toLocal8Bit();
    const QByteArray phoneLm =
        QDir(folder).filePath(QStringLiteral("en-us-phone.lm.bin")).toLocal8Bit();
    // The library prints its whole set-up on standard error, which is the window's progress
    // stream: it goes nowhere. The phones are read context-free (ten times faster than with
    // triphones, which read a minute in far more than ten seconds), with a light weight on the
    // phone model (heavier, it overrules what the sound says), and the beams are very wide: on
    // narrower ones (1e-60) the alignment of a script whose speech is said quickly or unlike the
    // model loses its only path, ends nowhere, and the script goes unused. The alignment
    // puts silence only where its grammar says (between words), never inside a word.
    QList<QByteArray> arguments = {
        "-hmm",      hmm,        "-dict",        dict,     "-allphone",     phoneLm,
        "-samprate", "16000",    "-allphone_ci", "yes",    "-cmn",          "live",
        "-lw",       "0.5",      "-beam",        "1e-120", "-pbeam",        "1e-120",
        "-wbeam",    "1e-120",   "-maxhmmpf",    "-1",     "-fsgusefiller", "no",
        "-logfn",    "/dev/null"};
    if (dithered)
        arguments += {"-dither", "yes", "-seed", "1"};
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), int32(argv.size()), argv.data(), FALSE);
    if (!config) {
        *reason = QStringLiteral("The English recognizer could not be set up.");
        return {};
    }
    Decoder decoder(ps_init(config));
    cmd_ln_free_r(config);
    if (!decoder)
        *reason =
            QStringLiteral("The English recognizer could not load its model in %1.").arg(folder);
    return decoder;
}

// The decoder normalises the cepstrum with a running mean that starts from the model's guess, so
// the first second of a reading is heard wrong and its words come out as silence. Hearing the
// speech once before settles the mean on this speaker and this recording.
void settleOnTheSpeaker(ps_decoder_t* decoder, const std::vector<float>& samples)
{
    const std::size_t n = std::min<std::size_t>(samples.size(), 16000 * 5);
    std::vector<std::int16_t> pcm(n);
    for (std::size_t i = 0; i < n; ++i)
        pcm[i] = std::int16_t(std::clamp(samples[i] * 32767.0f, -32768.0f, 32767.0f));
    if (ps_start_utt(decoder) < 0)
        return;
    ps_process_raw(decoder, pcm.data(), n, FALSE, FALSE);
    ps_end_utt(decoder);
}

// Runs one utterance through the decoder's active search and reads its timed segments.
bool decode(ps_decoder_t* decoder, const std::vector<float>& samples,
            const std::function<void(double)>& progress, double from, double to,
            std::vector<EnglishPhone>* segments)
{
    // Frames count from the start of the stream: each reading starts one, so a second reading of
    // the same sound is timed as the first.
    if (ps_start_stream(decoder) < 0 || ps_start_utt(decoder) < 0)
        return false;
    constexpr std::size_t kChunk = 8000; // half a second
    std::vector<std::int16_t> pcm(kChunk);
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        for (std::size_t i = 0; i < n; ++i)
            pcm[i] = std::int16_t(std::clamp(samples[at + i] * 32767.0f, -32768.0f, 32767.0f));
        if (ps_process_raw(decoder, pcm.data(), n, FALSE, FALSE) < 0) {
            ps_end_utt(decoder);
            return false;
        }
        if (progress)
            progress(from + (to - from) * double(at + n) / double(samples.size()));
    }
    if (progress)
        progress(to);
    if (ps_end_utt(decoder) < 0)
        return false;
    std::int32_t score = 0;
    if (!ps_get_hyp(decoder, &score))
        return false;
    segments->clear();
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        const char* word = ps_seg_word(seg);
        // The grammar's optional parts leave empty steps in the path: they hold no sound.
        if (!word || !*word || *word == '(' || last < first)
            continue;
        QString name = QString::fromLatin1(word);
        if (name == QLatin1String(kPauseWord))
            name = QStringLiteral("SIL");
        else if (name.startsWith(QLatin1String("ph_")))
            name = name.mid(3).toUpper();
        else if (name.startsWith(QLatin1Char('<')) || name.startsWith(QLatin1Char('[')) ||
                 name == QLatin1String("SIL") || name == QLatin1String("+NSN+") ||
                 name == QLatin1String("+SPN+"))
            name = QStringLiteral("SIL"); // silence, breath and noise fillers alike
        else if (name.endsWith(QLatin1Char(')')))
            name = name.left(name.indexOf(QLatin1Char('('))); // a word's other pronunciation
        segments->push_back({name, first + kFrontEndDelayFrames, last + 1 + kFrontEndDelayFrames});
    }
    return !segments->empty();
}

QStringList dictionaryPhones(ps_decoder_t* decoder, const QString& word)
{
    const QByteArray key = word.toUtf8();
    char* pronunciation = ps_lookup_word(decoder, key.constData());
    if (!pronunciation)
        return {};
    const QStringList phones =
        QString::fromLatin1(pronunciation).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ckd_free(pronunciation);
    return phones;
}

// The word's pronunciations in the dictionary, the first one first: the others are listed as
// "word(2)", "word(3)" and so on.
QList<QStringList> dictionaryPronunciations(ps_decoder_t* decoder, const QString& word)
{
    QList<QStringList> pronunciations;
    QStringList phones = dictionaryPhones(decoder, word);
    for (int n = 2; !phones.isEmpty(); ++n) {
        pronunciations << phones;
        phones = dictionaryPhones(decoder, QStringLiteral("%1(%2)").arg(word).arg(n));
    }
    return pronunciations;
}

} // namespace

QString englishModelFolder()
{
    // Where Debian's package puts it; VELLUMKIN_LIPSYNC_MODEL_DIR names another copy.
    const QString other = qEnvironmentVariable("VELLUMKIN_LIPSYNC_MODEL_DIR");
    return other.isEmpty() ? QStringLiteral("/usr/share/pocketsphinx/model/en-us") : other;
}

QString englishModelMissing()
{
    const QDir folder(englishModelFolder());
    for (const QString& file :
         {QStringLiteral("en-us/mdef"), QStringLiteral("en-us/means"),
          QStringLiteral("cmudict-en-us.dict"), QStringLiteral("en-us-phone.lm.bin")})
        if (!QFileInfo(folder.filePath(file)).isFile())
            return QStringLiteral("The English recognizer's model is not installed: install the "
                                  "package %1. The phonetic recognizer was used.")
                .arg(QLatin1String(kEnglishModelPackage));
    return {};
}

QStringList englishDialogWords(const QString& script)
{
    static const QRegularExpression kWord(QStringLiteral("[\\p{L}\\p{N}]+(?:'[\\p{L}]+)*"));
    QStringList words;
    for (auto it = kWord.globalMatch(script); it.hasNext();)
        words << it.next().captured().toLower();
    return words;
}

QStringList englishPhonesBySpelling(const QString& word)
{
    // Longest letter groups first; each group gives the phones it most often stands for.
    struct Rule
    {
        const char* letters;
        const char* phones;
    };
    static const Rule kRules[] = {
        {"tion", "SH AH N"}, {"sion", "ZH AH N"}, {"ough", "AO"}, {"augh", "AO"}, {"igh", "AY"},
        {"eigh", "EY"},      {"tch", "CH"},       {"dge", "JH"},  {"sch", "S K"}, {"ch", "CH"},
        {"sh", "SH"},        {"th", "TH"},        {"ph", "F"},    {"wh", "W"},    {"ck", "K"},
        {"ng", "NG"},        {"qu", "K W"},       {"gh", "G"},    {"kn", "N"},    {"wr", "R"},
        {"ee", "IY"},        {"ea", "IY"},        {"oo", "UW"},   {"ou", "AW"},   {"ow", "OW"},
        {"oi", "OY"},        {"oy", "OY"},        {"ai", "EY"},   {"ay", "EY"},   {"au", "AO"},
        {"aw", "AO"},        {"ie", "IY"},        {"ei", "EY"},   {"ue", "UW"},   {"ew", "UW"},
        {"oa", "OW"},        {"ar", "AA R"},      {"er", "ER"},   {"ir", "ER"},   {"ur", "ER"},
        {"or", "AO R"},      {"a", "AE"},         {"b", "B"},     {"c", "K"},     {"d", "D"},
        {"e", "EH"},         {"f", "F"},          {"g", "G"},     {"h", "HH"},    {"i", "IH"},
        {"j", "JH"},         {"k", "K"},          {"l", "L"},     {"m", "M"},     {"n", "N"},
        {"o", "AA"},         {"p", "P"},          {"q", "K"},     {"r", "R"},     {"s", "S"},
        {"t", "T"},          {"u", "AH"},         {"v", "V"},     {"w", "W"},     {"x", "K S"},
        {"y", "Y"},          {"z", "Z"},
    };
    QString rest = word.toLower();
    rest.remove(QLatin1Char('\''));
    // A final silent e lengthens the vowel before it rather than sounding itself.
    if (rest.size() > 2 && rest.endsWith(QLatin1Char('e')))
        rest.chop(1);
    QStringList phones;
    while (!rest.isEmpty()) {
        bool matched = false;
        for (const Rule& rule : kRules) {
            const QLatin1String letters(rule.letters);
            if (rest.startsWith(letters)) {
                phones << QString::fromLatin1(rule.phones).split(QLatin1Char(' '));
                rest.remove(0, letters.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            rest.remove(0, 1); // digits and letters outside English have no phones here
    }
    // Doubled letters sound once.
    phones.erase(std::unique(phones.begin(), phones.end()), phones.end());
    return phones;
}

bool recognizeEnglishPhones(const std::vector<float>& samples16k, const QStringList& dialogWords,
                            std::vector<EnglishPhone>* phones, QString* reason,
                            const std::function<void(double)>& progress, bool* aligned)
{
    phones->clear();
    if (aligned)
        *aligned = false;
    const QString missing = englishModelMissing();
    if (!missing.isEmpty()) {
        *reason = missing;
        return false;
    }
    const Decoder decoder = startDecoder(reason, dialogWords.isEmpty());
    if (!decoder)
        return false;
    if (progress)
        progress(0.1);
    if (samples16k.empty())
        return true;
    settleOnTheSpeaker(decoder.get(), samples16k);
    if (!dialogWords.isEmpty()) {
        for (const QString& phone : englishPhoneSet())
            ps_add_word(decoder.get(), phoneWord(phone).toLatin1().constData(),
                        phone.toLatin1().constData(), FALSE);
        ps_add_word(decoder.get(), kPauseWord, "SIL", FALSE);
        QString grammar = QStringLiteral("#JSGF V1.0;\ngrammar dialog;\npublic <dialog> =");
        int count = 0;
        for (const QString& word : dialogWords) {
            // Each of the word's pronunciations in the dictionary may be the one said; a word it
            // lacks is spelled out by rule.
            QList<QStringList> said = dictionaryPronunciations(decoder.get(), word);
            if (said.isEmpty())
                said << englishPhonesBySpelling(word);
            grammar += QStringLiteral(" [%1]").arg(QLatin1String(kPauseWord));
            if (said.size() > 1)
                grammar += QStringLiteral(" (");
            for (qsizetype i = 0; i < said.size(); ++i) {
                if (i > 0)
                    grammar += QStringLiteral(" |");
                for (const QString& phone : said[i])
                    grammar += QLatin1Char(' ') + phoneWord(phone);
            }
            if (said.size() > 1)
                grammar += QStringLiteral(" )");
            count += int(said.front().size());
        }
        grammar += QStringLiteral(" [%1]").arg(QLatin1String(kPauseWord));
        grammar += QStringLiteral(";\n");
        // A script that does not fit the sound aligns nowhere: the phones are then recognised as
        // without a script.
        if (count > 0 &&
            ps_set_jsgf_string(decoder.get(), "dialog", grammar.toLatin1().constData()) == 0 &&
            ps_set_search(decoder.get(), "dialog") == 0 &&
            decode(decoder.get(), samples16k, progress, 0.1, 0.55, phones)) {
            if (aligned)
                *aligned = true;
            return true;
        }
        if (ps_set_search(decoder.get(), "_default") != 0) {
            *reason = QStringLiteral("The English recognizer could not read the sound.");
            return false;
        }
    }
    if (!decode(decoder.get(), samples16k, progress, dialogWords.isEmpty() ? 0.1 : 0.55, 1.0,
                phones)) {
        *reason = QStringLiteral("The English recognizer could not read the sound.");
        return false;
    }
    return true;
}

namespace {

// The vowels and the glides and liquids: voiced throughout, with no stop, burst or friction, so
// the level, the balance of the bands and the voicing go on unbroken from one to the next and only
// the formants glide between them.
bool isVoicedSonorant(const QString& phone)
{
    static const QStringList kSonorants = {
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AH"), QStringLiteral("AO"),
        QStringLiteral("AW"), QStringLiteral("AY"), QStringLiteral("EH"), QStringLiteral("ER"),
        QStringLiteral("EY"), QStringLiteral("IH"), QStringLiteral("IY"), QStringLiteral("OW"),
        QStringLiteral("OY"), QStringLiteral("UH"), QStringLiteral("UW"), QStringLiteral("W"),
        QStringLiteral("Y"),  QStringLiteral("R"),  QStringLiteral("L")};
    return kSonorants.contains(phone);
}

bool isNasal(const QString& phone)
{
    return phone == QLatin1String("M") || phone == QLatin1String("N") ||
           phone == QLatin1String("NG");
}

// An edge between two voiced sonorants, or between a nasal and a voiced sonorant: the voicing
// goes on through it with no burst or friction. Beside a nasal the level does change, but
// gradually, as the mouth opens or closes over the first and last periods of the vowel, so the
// largest change nearby lies as often inside the vowel as on the edge.
bool isUnbrokenVoicedEdge(const QString& left, const QString& right)
{
    return ((isVoicedSonorant(left) || isNasal(left)) && isVoicedSonorant(right)) ||
           (isVoicedSonorant(left) && isNasal(right));
}

} // namespace

void fitEnglishPhonesToTheSound(std::vector<EnglishPhone>* phones,
                                const std::vector<float>& samples16k,
                                const std::vector<MouthShapeFrame>& frames)
{
    constexpr int kReach = 2;
    constexpr int kShortest = 2; // frames each phone keeps
    const int count = int(frames.size());
    // The level and the balance are measured afresh over each frame's own 10 ms: the sound
    // analysis measures them over 20 ms, and a window that takes in only a few milliseconds of a
    // louder sound is already close to that sound's level in decibels, so the largest change of
    // level came a frame before each rise and a frame after each fall, and quiet stretches such
    // as the closures of the lips came out short.
    const std::vector<MouthShapeFrameBands> measures =
        mouthShapeFrameBands(samples16k, 16000, frames.size());
    // How much the sound changes from frame f - 1 to frame f: the level in dB, the shares of the
    // energy above 3 kHz and above 1 kHz, the voicing.
    const auto change = [&](int f) {
        if (f <= 0 || f >= count)
            return -1.0f;
        const MouthShapeFrameBands& a = measures[std::size_t(f - 1)];
        const MouthShapeFrameBands& b = measures[std::size_t(f)];
        return std::abs(a.levelDb - b.levelDb) +
               20.0f *
                   (std::abs(a.highShare - b.highShare) + std::abs(a.upperShare - b.upperShare)) +
               10.0f *
                   std::abs(frames[std::size_t(f - 1)].voicing - frames[std::size_t(f)].voicing);
    };
    for (std::size_t k = 0; k + 1 < phones->size(); ++k) {
        EnglishPhone& left = (*phones)[k];
        EnglishPhone& right = (*phones)[k + 1];
        if (left.end != right.first ||
            englishPhoneShape(left.name) == englishPhoneShape(right.name) ||
            isUnbrokenVoicedEdge(left.name, right.name) || left.name == QLatin1String("B") ||
            left.name == QLatin1String("P"))
            continue;
        int best = left.end;
        float bestChange = change(best);
        for (int b = std::max(left.first + kShortest, left.end - kReach);
             b <= std::min(right.end - kShortest, left.end + kReach); ++b)
            if (change(b) > bestChange + 1e-3f) {
                bestChange = change(b);
                best = b;
            }
        left.end = best;
        right.first = best;
    }
}

MouthShape englishPhoneShape(const QString& phone)
{
    static const QHash<QString, MouthShape> kShapes = {
        {QStringLiteral("P"), MouthShape::Mbp},   {QStringLiteral("B"), MouthShape::Mbp},
        {QStringLiteral("M"), MouthShape::Mbp},   {QStringLiteral("F"), MouthShape::Fv},
        {QStringLiteral("V"), MouthShape::Fv},    {QStringLiteral("W"), MouthShape::Wq},
        {QStringLiteral("L"), MouthShape::L},     {QStringLiteral("UW"), MouthShape::U},
        {QStringLiteral("UH"), MouthShape::U},    {QStringLiteral("OW"), MouthShape::O},
        {QStringLiteral("AO"), MouthShape::O},    {QStringLiteral("OY"), MouthShape::O},
        {QStringLiteral("AA"), MouthShape::Ai},   {QStringLiteral("AE"), MouthShape::Ai},
        {QStringLiteral("AH"), MouthShape::Ai},   {QStringLiteral("AW"), MouthShape::Ai},
        {QStringLiteral("AY"), MouthShape::Ai},   {QStringLiteral("EH"), MouthShape::E},
        {QStringLiteral("EY"), MouthShape::E},    {QStringLiteral("IH"), MouthShape::E},
        {QStringLiteral("IY"), MouthShape::E},    {QStringLiteral("ER"), MouthShape::E},
        {QStringLiteral("SIL"), MouthShape::Rest}};
    return kShapes.value(phone, MouthShape::Etc);
}

std::vector<MouthShape> englishPhoneShapes(const std::vector<EnglishPhone>& phones, int frameCount,
                                           const std::vector<bool>& speech)
{
    // A pause this short inside speech is the hold of a stop, not a rest of the mouth.
    constexpr int kClosureFrames = 4;
    // A quiet stretch this short between spoken frames is a stop's closure or a weak sound inside
    // the speech: the recognizer's shape stays there.
    constexpr int kHeldGapFrames = 12;
    std::vector<MouthShape> shapes(std::size_t(std::max(0, frameCount)), MouthShape::Rest);
    const auto isVowel = [&](std::size_t k) {
        const MouthShape shape = englishPhoneShape(phones[k].name);
        return shape == MouthShape::Ai || shape == MouthShape::E || shape == MouthShape::O ||
               shape == MouthShape::U;
    };
    for (std::size_t k = 0; k < phones.size(); ++k) {
        const EnglishPhone& phone = phones[k];
        MouthShape shape = englishPhoneShape(phone.name);
        if (shape == MouthShape::Rest && k > 0 && k + 1 < phones.size() &&
            phone.end - phone.first <= kClosureFrames &&
            englishPhoneShape(phones[k + 1].name) == MouthShape::Mbp)
            shape = MouthShape::Mbp;
        // An r or l that ends a vowel (before a consonant, a pause or the end) is part of it: the r
        // only colours the vowel, and many accents leave it unsaid, and the dark l is made with
        // the back of the tongue, so the mouth keeps the vowel's shape through both. After the
        // weak vowel (apple, pickled) the l is a syllable of its own, said with the tongue's tip.
        const bool ending = k > 0 && isVowel(k - 1) && (k + 1 == phones.size() || !isVowel(k + 1));
        if (ending &&
            (phone.name == QLatin1String("R") ||
             (phone.name == QLatin1String("L") && phones[k - 1].name != QLatin1String("AH"))))
            shape = englishPhoneShape(phones[k - 1].name);
        for (int f = std::max(0, phone.first); f < std::min(phone.end, frameCount); ++f)
            shapes[std::size_t(f)] = shape;
    }
    // The hold of a p makes no sound, so after a pause nothing tells the alignment where it
    // starts: it gives the p no more than its burst. The lips shut before that burst, as for
    // any p, for about as long as a hold lasts: the end of the pause shows them shut. A b or m
    // is voiced through its hold, which the alignment hears.
    constexpr int kSilentHoldFrames = 6;
    for (std::size_t k = 1; k < phones.size(); ++k) {
        if (phones[k].name != QLatin1String("P") || phones[k - 1].name != QLatin1String("SIL"))
            continue;
        for (int f = std::max({0, phones[k - 1].first, phones[k].first - kSilentHoldFrames});
             f < std::min(phones[k].first, frameCount); ++f)
            shapes[std::size_t(f)] = MouthShape::Mbp;
    }
    if (speech.empty())
        return shapes;
    // The recognizer's pauses start and end a little off the sound's, and it may hear a word's
    // weak end as silence: the level of the sound says where speech is. A frame of speech the
    // recognizer calls a pause takes the shape of the nearest phone; a quiet frame rests unless
    // the lips are shut for what follows or it lies in a short gap inside the speech.
    std::vector<MouthShape> merged = shapes;
    const int count = int(shapes.size());
    const auto spokenAt = [&](int f) { return f < int(speech.size()) && speech[std::size_t(f)]; };
    // Lips shut in the quiet are kept only where they are shut for what follows: the closure of
    // an m, b or p still to be heard, its shut frames running on into spoken ones. An m that ends
    // before a pause fades out with the mouth at rest, not shut.
    std::vector<bool> closing(shapes.size(), false);
    for (int f = count - 2; f >= 0; --f)
        closing[std::size_t(f)] = shapes[std::size_t(f)] == MouthShape::Mbp && !spokenAt(f) &&
                                  shapes[std::size_t(f + 1)] == MouthShape::Mbp &&
                                  (spokenAt(f + 1) || closing[std::size_t(f + 1)]);
    for (int f = 0; f < count; ++f) {
        if (!spokenAt(f)) {
            int before = f, after = f;
            while (before >= 0 && f - before <= kHeldGapFrames && !spokenAt(before))
                --before;
            while (after < count && after - f <= kHeldGapFrames && !spokenAt(after))
                ++after;
            const bool held = before >= 0 && after < count && spokenAt(before) && spokenAt(after) &&
                              after - before - 1 <= kHeldGapFrames;
            if (!closing[std::size_t(f)] && !held)
                merged[std::size_t(f)] = MouthShape::Rest;
            continue;
        }
        if (shapes[std::size_t(f)] != MouthShape::Rest)
            continue;
        for (int d = 1; d < 30; ++d) {
            if (f - d >= 0 && shapes[std::size_t(f - d)] != MouthShape::Rest) {
                merged[std::size_t(f)] = shapes[std::size_t(f - d)];
                break;
            }
            if (f + d < count && shapes[std::size_t(f + d)] != MouthShape::Rest) {
                merged[std::size_t(f)] = shapes[std::size_t(f + d)];
                break;
            }
        }
    }
    return merged;
}
