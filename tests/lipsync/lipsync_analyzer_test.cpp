// The program's own lip-sync analyzer, run as the lip-sync window runs a tool: its command line in
// any order, its progress and failure records, its cue file read by the window's own reader, and
// how well it reads speech whose phonemes are known.
#include "face/lip_sync_tool.h"

#include "common/synthetic_speech.h"

#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

QString analyzer()
{
    return QStringLiteral(VK_LIPSYNC_ANALYZER_DIR "/vellumkin-lipsync");
}

struct AnalyzerRun
{
    int exitCode = -1;
    QByteArray errors;
};

AnalyzerRun runAnalyzer(const QStringList& arguments)
{
    QProcess process;
    process.start(analyzer(), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

// What the window's progress reader takes from each line the analyzer wrote.
std::vector<LipSyncProgressRecord> records(const QByteArray& errors)
{
    std::vector<LipSyncProgressRecord> out;
    for (const QByteArray& line : errors.split('\n'))
        if (!line.trimmed().isEmpty())
            out.push_back(parseLipSyncProgressChunk(line));
    return out;
}

struct AnalyzerFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString wav;
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(analyzer())) << analyzer().toStdString();
        wav = dir.filePath(QStringLiteral("a ba, ma.wav"));
        const auto sound = vktest::synthesizeSpeech(
            {vktest::pause(0.3), vktest::vowel(0.3, 700, 1200, 2500), vktest::pause(0.07),
             vktest::vowel(0.3, 660, 1720, 2410), vktest::pause(0.3)});
        ASSERT_TRUE(vktest::writeSpeechWav(wav, sound));
    }
};

TEST_F(AnalyzerFixture, TheWindowsArgumentsInAnyOrderGiveTheSameCuesAndAProgressStream)
{
    const QString first = dir.filePath(QStringLiteral("first.dat"));
    const QString second = dir.filePath(QStringLiteral("second.dat"));
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    QFile dialog(script);
    ASSERT_TRUE(dialog.open(QIODevice::WriteOnly));
    dialog.write("a ba, a");
    dialog.close();
    // The window's order: output, format, names, rate, progress, dialog, recognizer, input last.
    const AnalyzerRun inOrder = runAnalyzer(lipSyncToolArguments(first, 30, script, true, wav));
    ASSERT_EQ(inOrder.exitCode, 0) << inOrder.errors.toStdString();
    const AnalyzerRun shuffled = runAnalyzer(
        {wav, QStringLiteral("-r"), QStringLiteral("phonetic"), QStringLiteral("--datFrameRate"),
         QStringLiteral("30"), QStringLiteral("--machineReadable"), QStringLiteral("-o"), second,
         QStringLiteral("-d"), script, QStringLiteral("--datUsePrestonBlair"), QStringLiteral("-f"),
         QStringLiteral("dat")});
    ASSERT_EQ(shuffled.exitCode, 0) << shuffled.errors.toStdString();

    LipSyncCueList a, b;
    QString error;
    ASSERT_TRUE(parseLipSyncDatFile(first, &a, &error)) << error.toStdString();
    ASSERT_TRUE(parseLipSyncDatFile(second, &b, &error)) << error.toStdString();
    EXPECT_EQ(a, b);
    // 1.27 s at 30 frames a second spans frames 1 to 39: rest from frame 1, the speech from about
    // frame 10 (0.3 s), and the closing rest after the last frame.
    EXPECT_EQ(a.front(), (std::pair<int, QString>(1, QStringLiteral("rest"))));
    EXPECT_NEAR(a[1].first, 10, 1);
    EXPECT_EQ(a.back(), (std::pair<int, QString>(40, QStringLiteral("rest"))));
    bool closed = false;
    for (const auto& [frame, shape] : a)
        closed = closed || (shape == QLatin1String("mbp") && frame >= 18 && frame <= 21);
    EXPECT_TRUE(closed) << "the 70 ms closure at 0.6 s closes the lips";

    const auto seen = records(inOrder.errors);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().type, QStringLiteral("start"));
    EXPECT_EQ(seen.back().type, QStringLiteral("success"));
    double last = -1.0;
    for (const LipSyncProgressRecord& record : seen)
        if (record.type == QLatin1String("progress")) {
            bool ok = false;
            const double value = record.value.toDouble(&ok);
            EXPECT_TRUE(ok) << record.value.toStdString();
            EXPECT_GT(value, last);
            last = value;
        }
    EXPECT_DOUBLE_EQ(last, 1.0);
}

TEST_F(AnalyzerFixture, WhatItCannotReadFailsWithAReasonTheWindowShowsAndWritesNothing)
{
    const QString out = dir.filePath(QStringLiteral("out.dat"));
    const QString text = dir.filePath(QStringLiteral("notes, draft.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("RIFX this is not a sound");
    notes.close();
    const QString rest = QStringLiteral("--machineReadable");
    struct Case
    {
        const char* what;
        QStringList arguments;
        QString reason;
    };
    const Case cases[] = {
        {"not a WAV",
         {rest, QStringLiteral("-o"), out, text},
         QStringLiteral("The input file notes draft.txt is not a WAV file.")},
        {"missing",
         {rest, QStringLiteral("-o"), out, dir.filePath(QStringLiteral("gone.wav"))},
         QStringLiteral("Cannot read the input file gone.wav.")},
        {"bad rate",
         {rest, QStringLiteral("--datFrameRate"), QStringLiteral("0"), wav},
         QStringLiteral("The frame rate must be a whole number from 1 to 1000.")},
        {"other format",
         {rest, QStringLiteral("-f"), QStringLiteral("json"), wav},
         QStringLiteral("Only the dat format can be written.")},
        {"unknown option",
         {rest, QStringLiteral("--fast"), wav},
         QStringLiteral("Unknown option --fast.")},
        {"no dialog",
         {rest, QStringLiteral("-d"), dir.filePath(QStringLiteral("no.txt")), wav},
         QStringLiteral("Cannot read the dialog file no.txt.")},
        {"no input", {rest, QStringLiteral("-o"), out}, QStringLiteral("No input file was given.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AnalyzerRun run = runAnalyzer(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        const auto seen = records(run.errors);
        ASSERT_FALSE(seen.empty());
        // The reader keeps the last record's fields: the failure's reason reaches the window.
        LipSyncProgressRecord all = parseLipSyncProgressChunk(run.errors);
        EXPECT_EQ(all.type, QStringLiteral("failure"));
        EXPECT_EQ(all.reason, c.reason);
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(AnalyzerFixture, TheWindowsToolRunRunsItWithProgressAndReadsItsCues)
{
    LipSyncToolRun run;
    std::vector<int> progress;
    QObject::connect(&run, &LipSyncToolRun::progressChanged,
                     [&](int percent) { progress.push_back(percent); });
    LipSyncToolRun::Options options;
    options.program = analyzer();
    options.wavPath = wav;
    options.datPath = dir.filePath(QStringLiteral("temp.dat"));
    options.cacheDir = dir.path();
    options.sceneFrameRate = 12; // asks the tool for 24 frames a second
    QString error;
    ASSERT_TRUE(run.run(options, &error)) << error.toStdString();
    EXPECT_EQ(run.lastArguments().at(run.lastArguments().indexOf("--datFrameRate") + 1), "24");
    // The reader keeps the last record of each read of the stream, so records that arrive
    // together (a short sound is read in a blink) may leave only some of the steps, or none.
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], 0);
        EXPECT_LE(progress[i], 100);
        if (i > 0) {
            EXPECT_GE(progress[i], progress[i - 1]);
        }
    }
    LipSyncCueList cues;
    EXPECT_TRUE(parseLipSyncDatFile(options.datPath, &cues, &error)) << error.toStdString();
    // 1.27 s at 24 frames a second spans frames 1 to 31.
    EXPECT_EQ(cues.back(), (std::pair<int, QString>(32, QStringLiteral("rest"))));

    options.wavPath = dir.filePath(QStringLiteral("gone.wav"));
    EXPECT_FALSE(run.run(options, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot read the input file gone.wav."));
}

TEST_F(AnalyzerFixture, WithoutTheEnglishModelItReadsPhoneticallyAndTheWindowLearnsWhatToInstall)
{
    QTemporaryDir empty;
    LipSyncToolRun run;
    LipSyncToolRun::Options options;
    options.program = analyzer();
    options.wavPath = wav;
    options.datPath = dir.filePath(QStringLiteral("english.dat"));
    options.cacheDir = dir.path();
    QString error;
    {
        // The analyzer looks for its model there in place of Debian's folder.
        qputenv("VELLUMKIN_LIPSYNC_MODEL_DIR", empty.path().toLocal8Bit());
        const bool ran = run.run(options, &error);
        qunsetenv("VELLUMKIN_LIPSYNC_MODEL_DIR");
        ASSERT_TRUE(ran) << error.toStdString();
    }
    EXPECT_EQ(run.lastWarning(),
              QStringLiteral("The English recognizer's model is not installed: install the "
                             "package pocketsphinx-en-us. The phonetic recognizer was used."));
    LipSyncCueList fellBack, phonetic;
    ASSERT_TRUE(parseLipSyncDatFile(options.datPath, &fellBack, &error)) << error.toStdString();

    options.phonetic = true;
    options.datPath = dir.filePath(QStringLiteral("phonetic.dat"));
    ASSERT_TRUE(run.run(options, &error)) << error.toStdString();
    EXPECT_TRUE(run.lastWarning().isEmpty());
    ASSERT_TRUE(parseLipSyncDatFile(options.datPath, &phonetic, &error)) << error.toStdString();
    EXPECT_EQ(fellBack, phonetic);
}

// ---- How well it reads speech, against eSpeak NG's own account of where its phonemes lie.

// The speech the phonetic analyzer's thresholds were set on.
const char* const kTuningSpeech =
    "She sells sea shells by the sea shore. Five very fine vans moved past. The thief thought "
    "of fifty things. Maybe Bob will find the old blue boat in the morning. Remember to bring "
    "a map and a pen. Please put the pepper back on the top shelf. My brother bought a big "
    "brown bag. We walked home after the movie ended. Could you open the window for me? The "
    "weather was warm and the sky was blue. Every morning the baker opens his shop at six. "
    "Children play football in the park near the river. I would like a cup of coffee with "
    "milk, please. The quick brown fox jumps over the lazy dog. Peter picked a peck of "
    "pickled peppers. My mother makes the best apple pie in the world. Bring me the map "
    "before you go.";

// Sentences none of the analyzer's settings were chosen on: open, spread and rounded vowels in
// turn, the closures of the lips among them.
const char* const kHeldOutSpeech =
    "Father parked the car by the hot dock. Two blue shoes fell in the pool at noon. Who knew the "
    "moon was so bright? A lamb ate the grapes on the farm. Bob might bring me a pen and some "
    "paper "
    "tomorrow. We often move our boats up the river in May.";

struct SpokenPhoneme
{
    int sample = 0; // at eSpeak's rate
    std::string name;
};

struct Spoken
{
    int rate = 22050;
    std::vector<short> pcm;
    std::vector<SpokenPhoneme> phonemes;
};

Spoken* spokenNow = nullptr;

int collectSpeech(short* wav, int count, espeak_EVENT* events)
{
    if (wav)
        spokenNow->pcm.insert(spokenNow->pcm.end(), wav, wav + count);
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events)
        if (events->type == espeakEVENT_PHONEME)
            spokenNow->phonemes.push_back(
                {events->sample,
                 std::string(events->id.string,
                             strnlen(events->id.string, sizeof events->id.string))});
    return 0;
}

// Speaks the text in the voice ("en-us", "en-gb+f3": a language and an optional variant).
bool speak(const char* text, const char* voice, Spoken* spoken)
{
    // eSpeak NG is set up once a process: set up again after it was ended, it waits for ever.
    static const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
    spoken->rate = rate;
    if (rate <= 0 || espeak_SetVoiceByName(voice) != EE_OK)
        return false;
    spokenNow = spoken;
    espeak_SetSynthCallback(collectSpeech);
    espeak_Synth(text, std::strlen(text) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    espeak_Synchronize();
    spokenNow = nullptr;
    return !spoken->pcm.empty();
}

// eSpeak NG carries its voice's state from one text to the next, so a text's sound differs a
// little with what was spoken before it, and so would every figure with the tests run. The
// measured speech is spoken once, in one order, and every reading of it hears the same sound.
const Spoken& spokenOnce(const char* text, const char* voice)
{
    static std::map<std::pair<std::string, std::string>, Spoken> spoken;
    const auto say = [&](const char* t, const char* v) -> const Spoken& {
        const auto key = std::make_pair(std::string(t), std::string(v));
        auto found = spoken.find(key);
        if (found == spoken.end()) {
            found = spoken.emplace(key, Spoken()).first;
            EXPECT_TRUE(speak(t, v, &found->second)) << "eSpeak NG could not speak in " << v;
        }
        return found->second;
    };
    static const bool measured = [&] {
        say(kTuningSpeech, "en-us");
        for (const char* v : {"en-us", "en", "en-us+f3"})
            say(kHeldOutSpeech, v);
        return true;
    }();
    (void)measured;
    return say(text, voice);
}

// eSpeak's English phonemes drawn as the usual phoneme-to-mouth charts draw them.
QString chartShape(const std::string& p, const char* voice = "en")
{
    // American English says the vowel of "hot" and "dock" with the jaw down and the lips spread,
    // as in "father", where British English rounds it; eSpeak writes both as "0".
    if (p == "0" && std::strncmp(voice, "en-us", 5) == 0)
        return QStringLiteral("ai");
    static const std::map<std::string, const char*> table = {
        {"p", "mbp"}, {"b", "mbp"}, {"m", "mbp"},  {"f", "fv"},  {"v", "fv"},  {"w", "wq"},
        {"l", "l"},   {"@L", "l"},  {"u:", "u"},   {"U", "u"},   {"U@", "u"},  {"o", "o"},
        {"oU", "o"},  {"O", "o"},   {"O:", "o"},   {"O@", "o"},  {"o@", "o"},  {"OI", "o"},
        {"0", "o"},   {"O2", "o"},  {"a", "ai"},   {"a#", "ai"}, {"aa", "ai"}, {"A:", "ai"},
        {"A@", "ai"}, {"aI", "ai"}, {"aI@", "ai"}, {"aU", "ai"}, {"V", "ai"},  {"&", "ai"},
        {"e", "e"},   {"eI", "e"},  {"E", "e"},    {"e@", "e"},  {"i", "e"},   {"i:", "e"},
        {"I", "e"},   {"I2", "e"},  {"I#", "e"},   {"i@", "e"},  {"i@3", "e"}, {"@", "e"},
        {"@2", "e"},  {"@5", "e"},  {"3", "e"},    {"3:", "e"},
    };
    const auto found = table.find(p);
    return QLatin1String(found == table.end() ? "etc" : found->second);
}

bool isPauseName(const std::string& p)
{
    return std::none_of(p.begin(), p.end(), [](char c) {
        return std::isalnum((unsigned char)c) || c == '@' || c == '&';
    });
}

// The classes a viewer tells apart: closed, open, rounded, lip-and-teeth, and the others.
int shapeClass(const QString& shape)
{
    if (shape == QLatin1String("mbp"))
        return 1;
    if (shape == QLatin1String("ai") || shape == QLatin1String("e"))
        return 2;
    if (shape == QLatin1String("o") || shape == QLatin1String("u") || shape == QLatin1String("wq"))
        return 3;
    if (shape == QLatin1String("fv"))
        return 4;
    return 5;
}

// How one run read one spoken text.
struct Reading
{
    int frames = 0;
    int speechFrames = 0;
    double silenceShare = 0.0; // frames told speech or silence rightly
    double classShare = 0.0;   // speech frames whose shape's class is right
    int closures = 0;
    int closuresFound = 0;
};

// The window's input: 44.1 kHz, 16-bit, mono (eSpeak speaks at half that rate).
std::vector<float> windowInput(const Spoken& spoken)
{
    std::vector<float> samples(spoken.pcm.size() * 2);
    for (std::size_t i = 0; i < spoken.pcm.size(); ++i) {
        const float a = spoken.pcm[i] / 32768.0f;
        const float b = i + 1 < spoken.pcm.size() ? spoken.pcm[i + 1] / 32768.0f : a;
        samples[2 * i] = a;
        samples[2 * i + 1] = (a + b) / 2.0f;
    }
    return samples;
}

// Several readings summed: the shares over all their frames.
struct Readings
{
    int frames = 0;
    int speechFrames = 0;
    int closures = 0;
    int closuresFound = 0;
    double silenceRight = 0.0;
    double classRight = 0.0;

    void add(const Reading& r)
    {
        frames += r.frames;
        speechFrames += r.speechFrames;
        closures += r.closures;
        closuresFound += r.closuresFound;
        silenceRight += r.silenceShare * r.frames;
        classRight += r.classShare * r.speechFrames;
    }
    double silenceShare() const { return silenceRight / std::max(1, frames); }
    double classShare() const { return classRight / std::max(1, speechFrames); }
};

// Speaks the text, runs the analyzer on it as the window does (with the text as the dialog script
// when asked) and compares the cues with where eSpeak put its phonemes.
Reading readSpoken(const char* text, const char* voice, bool phonetic, bool withScript,
                   bool everyClosure)
{
    Reading reading;
    Spoken spoken = spokenOnce(text, voice);
    if (spoken.pcm.empty())
        return reading;
    const int rate = spoken.rate;
    // eSpeak marks a voiceless stop at its release; the silent closure before it is the stop's.
    const auto quiet = [&](long from) {
        double energy = 0.0;
        long n = 0;
        for (long i = from; i < from + rate / 100 && i < long(spoken.pcm.size()); ++i, ++n)
            energy += double(spoken.pcm[std::size_t(i)]) * spoken.pcm[std::size_t(i)];
        return n == 0 || std::sqrt(energy / double(n)) < 300.0;
    };
    for (std::size_t k = 1; k < spoken.phonemes.size(); ++k) {
        SpokenPhoneme& p = spoken.phonemes[k];
        if (p.name != "p" && p.name != "t" && p.name != "k")
            continue;
        const long limit =
            std::max<long>(spoken.phonemes[k - 1].sample, p.sample - rate * 15 / 100);
        long start = p.sample;
        while (start - rate / 100 >= limit && quiet(start - rate / 100))
            start -= rate / 100;
        p.sample = int(start);
    }
    EXPECT_EQ(rate, 22050);
    const std::vector<float> samples = windowInput(spoken);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    const QString dat = dir.filePath(QStringLiteral("speech.dat"));
    QString script;
    if (withScript) {
        script = dir.filePath(QStringLiteral("script.txt"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    EXPECT_TRUE(vktest::writeSpeechWav(wav, samples));
    constexpr int kFps = 24;
    const AnalyzerRun run = runAnalyzer(lipSyncToolArguments(dat, kFps, script, phonetic, wav));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    LipSyncCueList cues;
    QString error;
    EXPECT_TRUE(parseLipSyncDatFile(dat, &cues, &error)) << error.toStdString();

    const int frames = int(double(spoken.pcm.size()) / rate * kFps);
    std::vector<QString> shown(std::size_t(frames), QStringLiteral("rest"));
    for (std::size_t c = 0; c < std::size_t(cues.size()); ++c) {
        const int to = c + 1 < std::size_t(cues.size()) ? cues[int(c) + 1].first - 1 : frames;
        for (int f = std::max(0, cues[int(c)].first - 1); f < std::min(to, frames); ++f)
            shown[std::size_t(f)] = cues[int(c)].second;
    }
    const auto phonemeAt = [&](double seconds) {
        const long sample = long(seconds * rate);
        std::string current = "_";
        for (const SpokenPhoneme& p : spoken.phonemes) {
            if (p.sample > sample)
                break;
            current = p.name;
        }
        return current;
    };
    int silenceRight = 0, classRight = 0;
    static int confusion[6][6] = {};
    static int edgeWrong = 0, midWrong = 0;
    const bool dump = qEnvironmentVariableIsSet("VK_LIPSYNC_DUMP");
    for (int f = 0; f < frames; ++f) {
        const std::string phoneme = phonemeAt((f + 0.5) / kFps);
        const bool speech = !isPauseName(phoneme);
        if (dump) {
            const int want = speech ? shapeClass(chartShape(phoneme, voice)) : 0;
            const int got = shown[std::size_t(f)] == QLatin1String("rest")
                                ? 0
                                : shapeClass(shown[std::size_t(f)]);
            confusion[want][got]++;
            if (want != got) {
                const bool edge = phonemeAt((f + 0.0) / kFps) != phonemeAt((f + 1.0) / kFps);
                (edge ? edgeWrong : midWrong)++;
                std::cout << "  WRONG f" << f << " t=" << (f + 0.5) / kFps << " ph=" << phoneme
                          << " want=" << want << " got=" << shown[std::size_t(f)].toStdString()
                          << (edge ? " edge" : " mid") << "\n";
            }
        }
        silenceRight += speech == (shown[std::size_t(f)] != QLatin1String("rest"));
        if (speech) {
            ++reading.speechFrames;
            classRight +=
                shapeClass(chartShape(phoneme, voice)) == shapeClass(shown[std::size_t(f)]);
        }
    }
    for (std::size_t k = 0; k < spoken.phonemes.size(); ++k) {
        if (chartShape(spoken.phonemes[k].name) != QLatin1String("mbp"))
            continue;
        ++reading.closures;
        const double from = double(spoken.phonemes[k].sample) / rate;
        const double to = k + 1 < spoken.phonemes.size()
                              ? double(spoken.phonemes[k + 1].sample) / rate
                              : from + 0.05;
        bool found = false;
        for (int f = std::max(0, int(from * kFps) - 2);
             f <= std::min(frames - 1, int(to * kFps) + 2); ++f)
            found = found || shown[std::size_t(f)] == QLatin1String("mbp");
        reading.closuresFound += found;
        if (dump && !found)
            std::cout << "  MISSED closure of " << spoken.phonemes[k].name << " at " << from
                      << " s (frame " << int(from * kFps) << ")\n";
        if (everyClosure) {
            EXPECT_TRUE(found) << "the closure of " << spoken.phonemes[k].name << " at " << from
                               << " s";
        }
    }
    if (dump) {
        std::cout
            << "  confusion (rows want 0 rest 1 mbp 2 open 3 round 4 fv 5 other; cols got), edge "
            << edgeWrong << " mid " << midWrong << "\n";
        for (int a = 0; a < 6; ++a) {
            std::cout << "   ";
            for (int b = 0; b < 6; ++b)
                std::cout << " " << confusion[a][b];
            std::cout << "\n";
        }
        for (auto& row : confusion)
            for (int& c : row)
                c = 0;
        edgeWrong = midWrong = 0;
    }
    reading.frames = frames;
    reading.silenceShare = double(silenceRight) / std::max(1, frames);
    reading.classShare = double(classRight) / std::max(1, reading.speechFrames);
    return reading;
}

// The phonetic analyzer on the speech its thresholds were set on, in the voice they were set on.
TEST(LipSyncAnalyzerAccuracy, SpeechIsToldFromSilenceAndItsMouthShapesReadAsTheChartsDrawThem)
{
    const Reading r = readSpoken(kTuningSpeech, "en-us", true, false, true);
    std::cout << "[lip-sync analyzer] " << r.frames << " frames at 24 fps: silence and speech told "
              << "apart on " << r.silenceShare * 100.0 << " %, the shape's class right on "
              << r.classShare * 100.0 << " % of " << r.speechFrames << " speech frames, "
              << r.closuresFound << " of " << r.closures << " closures found\n";
    EXPECT_GE(r.silenceShare, 0.97);
    EXPECT_GE(r.classShare, 0.77);
}

TEST(LipSyncAnalyzerAccuracy, EachRecognizerReadsTheMouthShapesOfVoicesItWasNotTunedOn)
{
    // Speech is told from silence on 97 % of frames and every closure is found, as they should
    // be. The class bars lie a little under what each reading was measured to reach: the
    // phonetic one's above its 75 %, the English recognizer's under what it should reach (85 %,
    // 92 % with the script).
    struct Case
    {
        const char* recognizer;
        bool phonetic;
        bool script;
        double classShare;    // of speech frames
        double closuresShare; // of the m, b and p spoken
    };
    const Case recognizers[] = {
        {"PocketSphinx", false, false, 0.77, 1.0},
        {"PocketSphinx with the script", false, true, 0.835, 1.0},
        {"phonetic", true, false, 0.755, 1.0},
    };
    // "en" is eSpeak's British English.
    const char* const voices[] = {"en-us", "en", "en-us+f3"};
    for (const Case& c : recognizers) {
        Readings all;
        for (const char* voice : voices) {
            SCOPED_TRACE(std::string(c.recognizer) + " in " + voice);
            const Reading r = readSpoken(kHeldOutSpeech, voice, c.phonetic, c.script, false);
            std::cout << "[lip-sync " << c.recognizer << ", " << voice << "] speech told from "
                      << "silence on " << r.silenceShare * 100.0 << " % of " << r.frames
                      << " frames, the shape's class right on " << r.classShare * 100.0 << " % of "
                      << r.speechFrames << " speech frames, " << r.closuresFound << " of "
                      << r.closures << " closures\n";
            all.add(r);
        }
        SCOPED_TRACE(c.recognizer);
        const double silenceShare = all.silenceShare();
        const double classShare = all.classShare();
        std::cout << "[lip-sync " << c.recognizer << "] over the voices: " << silenceShare * 100.0
                  << " % silence right, " << classShare * 100.0 << " % class right, "
                  << all.closuresFound << " of " << all.closures << " closures\n";
        EXPECT_GE(silenceShare, 0.97);
        EXPECT_GE(classShare, c.classShare);
        EXPECT_GE(double(all.closuresFound) / std::max(1, all.closures), c.closuresShare);
    }
}

// Without a script the English recognizer hears the sound with a dither added (eSpeak's pauses
// are exact zeros): the same sound must still give the same cues, its pause between the
// sentences at rest and its closures shut.
TEST(LipSyncAnalyzerAccuracy, TheEnglishRecognizerWithoutAScriptReadsTheSameSoundTheSameWay)
{
    const Spoken& spoken = spokenOnce("Maybe Bob will bring the map. Please put it back.", "en-us");
    ASSERT_FALSE(spoken.pcm.empty());
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    ASSERT_TRUE(vktest::writeSpeechWav(wav, windowInput(spoken)));
    LipSyncCueList readings[2];
    for (int k = 0; k < 2; ++k) {
        const QString dat = dir.filePath(QStringLiteral("speech%1.dat").arg(k));
        const AnalyzerRun run = runAnalyzer(lipSyncToolArguments(dat, 24, QString(), false, wav));
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QString error;
        ASSERT_TRUE(parseLipSyncDatFile(dat, &readings[k], &error)) << error.toStdString();
    }
    EXPECT_EQ(readings[0], readings[1]);
    ASSERT_GE(readings[0].size(), 3);
    EXPECT_EQ(readings[0].back().second, QStringLiteral("rest"));
    int closures = 0, rests = 0;
    for (const auto& [frame, shape] : readings[0]) {
        closures += shape == QLatin1String("mbp");
        rests += shape == QLatin1String("rest");
    }
    // Nine closures, each between other sounds: maybe, Bob (two), bring, map, please, put, back.
    EXPECT_GE(closures, 7);
    // The pause between the sentences rests, and so does the end.
    EXPECT_GE(rests, 2);
}

// Not a check: the figures of every recognizer on the tuning speech, in voices beside those the
// measure above uses, for setting the analyzer's thresholds without looking at the measured speech.
// Run with --gtest_also_run_disabled_tests; VK_LIPSYNC_DUMP=1 lists each frame read wrong and
// each reading's table of classes.
TEST(LipSyncAnalyzerAccuracy, DISABLED_TuningFigures)
{
    struct Case
    {
        const char* recognizer;
        bool phonetic;
        bool script;
    };
    const Case recognizers[] = {
        {"PocketSphinx", false, false},
        {"PocketSphinx with the script", false, true},
        {"phonetic", true, false},
    };
    const char* const voices[] = {"en-us+m3", "en-gb-x-rp", "en-us+f2", "en+f4"};
    for (const Case& c : recognizers) {
        Readings all;
        for (const char* voice : voices) {
            const Reading r = readSpoken(kTuningSpeech, voice, c.phonetic, c.script, false);
            std::cout << "[tuning " << c.recognizer << ", " << voice << "] silence "
                      << r.silenceShare * 100.0 << " %, class " << r.classShare * 100.0 << " %, "
                      << r.closuresFound << " of " << r.closures << " closures\n";
            all.add(r);
        }
        std::cout << "[tuning " << c.recognizer << "] silence " << all.silenceShare() * 100.0
                  << " %, class " << all.classShare() * 100.0 << " %, " << all.closuresFound
                  << " of " << all.closures << " closures\n";
    }
}

} // namespace
