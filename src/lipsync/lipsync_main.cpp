// vellumkin-lipsync: reads timed mouth shapes out of a spoken WAV file and writes them as a DAT
// cue list, for the lip-sync window when no other lip-sync tool is installed. It takes the same
// command line and speaks the same progress stream as the tool the window is written for, so the
// window runs it unchanged.

#include "face/mouth_shape_analysis.h"
#include "lipsync/lipsync_english.h"
#include "lipsync/lipsync_sound_classes.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Filled by parseLipSyncCommandLine and read by main. The defaults stand for options that were not
// given; an empty string means "not given" for output (standard output), dialogFile (no script)
// and recognizer (English).
struct LipSyncCommandLine
{
    QString input;
    QString output;
    QString format = QStringLiteral("dat");
    QString dialogFile;
    QString recognizer;
    int frameRate = 24;
    bool machineReadable = false;
    bool help = false;
};

const char* const kLipSyncUsage =
    "Usage: vellumkin-lipsync [options] <input.wav>\n"
    "  -o <file>                 write the cues to this file (standard output when omitted)\n"
    "  -f dat                    the cue file's format (only dat)\n"
    "  --datUsePrestonBlair      name the shapes ai, e, o, u, fv, l, mbp, wq, etc, rest\n"
    "  --datFrameRate <n>        frames a second the cues are counted in (1..1000, 24)\n"
    "  --machineReadable         progress and errors as one record a line on standard error\n"
    "  -d <file>                 the spoken dialog, aligned to the sound (English recognizer)\n"
    "  -r phonetic|pocketSphinx  the recognizer: pocketSphinx (the default) reads English with\n"
    "                            PocketSphinx, phonetic reads any language from the sound alone\n";

// The progress stream's texts lose their quotes, braces and commas to the reader: keep them out.
QString lipSyncRecordText(QString text)
{
    // Commas become spaces so that the words around them stay apart; the other marks simply
    // vanish. simplified() then folds runs of white space, line breaks included, which keeps a
    // record on one line: a, "b" ends as a b.
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    text.remove(QLatin1Char('\\'));
    return text.simplified();
}

// Sends messages to standard error only, which leaves standard output free for the cues when no
// output file is named.
class LipSyncReporter
{
public:
    explicit LipSyncReporter(bool machineReadable) : m_machine(machineReadable) {}

    void record(const QString& type, const QString& field, const QString& value)
    {
        if (!m_machine)
            return;
        // The three texts go into one arg() call, which fills all places in a single pass: a file
        // name that itself holds %1 is left as it is. Only the value is cleaned, so type and field
        // must be plain literals.
        const QString line = QStringLiteral("{ \"type\": \"%1\", \"%2\": \"%3\" }\n")
                                 .arg(type, field, lipSyncRecordText(value));
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);
    }

    // Takes a share from 0 to 1, cuts it to whole percents and reports it only when it passes the
    // last one: 0.426 gives 42, and a following 0.428 gives nothing. However often the analysis
    // calls, the stream holds at most 101 progress records and never runs backwards.
    void progress(double share)
    {
        const int percent = int(share * 100.0);
        if (percent <= m_lastPercent)
            return;
        m_lastPercent = percent;
        if (!m_machine)
            return;
        std::fprintf(stderr, "{ \"type\": \"progress\", \"value\": %.2f }\n", percent / 100.0);
        std::fflush(stderr);
    }

    // Returns the process's exit code, so main can report and leave in one statement.
    int fail(const QString& reason)
    {
        if (m_machine)
            record(QStringLiteral("failure"), QStringLiteral("reason"), reason);
        else
            std::fprintf(stderr, "vellumkin-lipsync: %s\n", reason.toLocal8Bit().constData());
        return 1;
    }

private:
    bool m_machine = false;
    // Below zero, so that the first report of 0 percent still counts as a step forward.
    int m_lastPercent = -1;
};

// Reads the arguments in any order; false with a reason when one is unknown or incomplete.
bool parseLipSyncCommandLine(const QStringList& arguments, LipSyncCommandLine* line,
                             QString* reason)
{
    // The first argument is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the argument after the option and moves the loop's index past it, so a value is
        // never read as an option itself: after -o, even a text that starts with a dash is the
        // file name.
        const auto value = [&](QString* into) {
            if (i + 1 >= arguments.size()) {
                *reason = QStringLiteral("The option %1 needs a value.").arg(argument);
                return false;
            }
            *into = arguments[++i];
            return true;
        };
        QString text;
        if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            if (!value(&line->output))
                return false;
        } else if (argument == QLatin1String("-f") || argument == QLatin1String("--exportFormat")) {
            if (!value(&line->format))
                return false;
        } else if (argument == QLatin1String("-d") || argument == QLatin1String("--dialogFile")) {
            if (!value(&line->dialogFile))
                return false;
        } else if (argument == QLatin1String("-r") || argument == QLatin1String("--recognizer")) {
            if (!value(&line->recognizer))
                return false;
        } else if (argument == QLatin1String("--datFrameRate")) {
            if (!value(&text))
                return false;
            bool ok = false;
            // toInt refuses anything but a whole number, so 24.5 fails through ok just as a word
            // does.
            line->frameRate = text.toInt(&ok);
            if (!ok || line->frameRate < 1 || line->frameRate > 1000) {
                *reason = QStringLiteral("The frame rate must be a whole number from 1 to 1000.");
                return false;
            }
        } else if (argument == QLatin1String("--datUsePrestonBlair")) {
            // The only shape names written.
        } else if (argument == QLatin1String("--machineReadable")) {
            line->machineReadable = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            line->help = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            *reason = QStringLiteral("Unknown option %1.").arg(argument);
            return false;
        } else if (line->input.isEmpty()) {
            // A lone dash also arrives here, as a file name: the test for unknown options asks for
            // more than one character.
            line->input = argument;
        } else {
            *reason = QStringLiteral("Only one input file can be read.");
            return false;
        }
    }
    // Asked before the checks below, so that -h works without an input file. An unknown or
    // incomplete option has already failed in the loop, help or not.
    if (line->help)
        return true;
    if (line->input.isEmpty()) {
        *reason = QStringLiteral("No input file was given.");
        return false;
    }
    if (line->format != QLatin1String("dat")) {
        *reason = QStringLiteral("Only the dat format can be written.");
        return false;
    }
    // Checked after the loop, like the format, so the order of the options makes no difference.
    // The names are case-sensitive, and empty passes as the default.
    if (!line->recognizer.isEmpty() && line->recognizer != QLatin1String("phonetic") &&
        line->recognizer != QLatin1String("pocketSphinx")) {
        *reason = QStringLiteral("Unknown recognizer %1.").arg(line->recognizer);
        return false;
    }
    return true;
}

// Mono values in [-1, 1] of a track's samples.
std::vector<float> lipSyncMonoSamples(const TSoundTrack& track)
{
    // A track without 32-bit samples or channels gives an empty result; the caller compares that
    // with the track's sample count to tell failure from an empty recording.
    const qint32* data = track.samples32();
    const int channels = track.getChannelCount();
    if (!data || channels < 1)
        return {};
    // A negative count must be stopped before the cast, which would turn it into an enormous size.
    const std::size_t count = std::size_t(std::max(0, track.getSampleCount()));
    std::vector<float> samples(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // The channels lie interleaved and are averaged. The sum is a double because two loud
        // 32-bit samples can overflow an int and a float would drop their low bits.
        double sum = 0.0;
        for (int c = 0; c < channels; ++c)
            sum += double(data[i * std::size_t(channels) + std::size_t(c)]);
        // Full scale is 2 to the 31st: a stereo pair of 1073741824 and 0 averages to 536870912 and
        // becomes 0.25.
        samples[i] = float(sum / channels / 2147483648.0);
    }
    return samples;
}

// The samples of a RIFF/WAVE file as mono values in [-1, 1], and when `at16k` is given the same at
// the 16 kHz the English model hears; false with a reason otherwise.
bool readLipSyncInput(const QString& path, std::vector<float>* samples, int* rate,
                      std::vector<float>* at16k, QString* reason)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("Cannot read the input file %1.").arg(name);
        return false;
    }
    // Twelve bytes hold the RIFF mark, a four-byte size and the WAVE mark at offset 8. The file is
    // closed again because the track reader opens the path for itself.
    const QByteArray head = file.read(12);
    file.close();
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        *reason = QStringLiteral("The input file %1 is not a WAV file.").arg(name);
        return false;
    }
    TSoundTrack* loaded = nullptr;
    if (!TSoundTrackReader::load(path, loaded) || !loaded) {
        *reason = QStringLiteral("The WAV file %1 cannot be read.").arg(name);
        return false;
    }
    // Owns the track from here on, so each return below releases it.
    const std::unique_ptr<TSoundTrack> track(loaded);
    *rate = track->sampleRate();
    // This also keeps out a rate of zero, by which main later divides to get the length in
    // seconds.
    if (*rate < 8000) {
        *reason = QStringLiteral("The WAV file %1 is sampled too slowly to be read (%2 Hz).")
                      .arg(name)
                      .arg(*rate);
        return false;
    }
    *samples = lipSyncMonoSamples(*track);
    if (samples->empty() && track->getSampleCount() > 0) {
        *reason = QStringLiteral("The WAV file %1 cannot be read.").arg(name);
        return false;
    }
    if (at16k) {
        // Null has two meanings here: at 16000 Hz no resampling is needed and the mono samples are
        // copied; at any other rate it is a failure, which the next test separates.
        const std::unique_ptr<TSoundTrack> resampled(
            *rate == 16000 ? nullptr : TSop::resample(track.get(), 16000));
        if (!resampled && *rate != 16000) {
            *reason =
                QStringLiteral("The WAV file %1 cannot be resampled for the English recognizer.")
                    .arg(name);
            return false;
        }
        *at16k = resampled ? lipSyncMonoSamples(*resampled) : *samples;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    LipSyncCommandLine line;
    QString reason;
    const bool parsed = parseLipSyncCommandLine(QCoreApplication::arguments(), &line, &reason);
    // Built even when parsing failed, with whatever was read up to the bad argument:
    // --machineReadable placed before it still makes the failure a record.
    LipSyncReporter reporter(line.machineReadable);
    if (!parsed) {
        reporter.fail(reason);
        std::fputs(kLipSyncUsage, stderr);
        return 1;
    }
    if (line.help) {
        std::fputs(kLipSyncUsage, stdout);
        return 0;
    }
    reporter.record(QStringLiteral("start"), QStringLiteral("file"),
                    QFileInfo(line.input).fileName());
    QStringList dialogWords;
    if (!line.dialogFile.isEmpty()) {
        QFile dialog(line.dialogFile);
        if (!dialog.open(QIODevice::ReadOnly))
            return reporter.fail(QStringLiteral("Cannot read the dialog file %1.")
                                     .arg(QFileInfo(line.dialogFile).fileName()));
        dialogWords = englishDialogWords(QString::fromUtf8(dialog.readAll()));
    }
    bool english = line.recognizer != QLatin1String("phonetic");
    if (english) {
        const QString missing = englishModelMissing();
        if (!missing.isEmpty()) {
            // The sound is still read, by the recognizer that needs no model; the window shows why.
            reporter.record(QStringLiteral("warning"), QStringLiteral("reason"), missing);
            // Changed before the input is read, so the 16 kHz copy is not made for a run that will
            // not use it.
            english = false;
        }
    }
    std::vector<float> samples, at16k;
    int rate = 0;
    if (!readLipSyncInput(line.input, &samples, &rate, english ? &at16k : nullptr, &reason))
        return reporter.fail(reason);
    reporter.progress(0.0);
    // Holds the last percent back until the output is written. In the English branch recognition
    // fills the first 85 hundredths and the sound analysis the rest: halfway through recognition
    // is 0.5 * 0.85 * 0.99, reported as 42 percent.
    const auto progress = [&](double share) { reporter.progress(share * 0.99); };
    std::vector<MouthShapeCue> cues;
    if (english) {
        std::vector<EnglishPhone> phones;
        bool aligned = false;
        if (!recognizeEnglishPhones(
                at16k, dialogWords, &phones, &reason, [&](double share) { progress(share * 0.85); },
                &aligned))
            return reporter.fail(reason);
        // Measured on the original samples at their own rate, not on the 16 kHz copy.
        const double seconds = double(samples.size()) / double(rate);
        // Rounded up so that a begun frame at the end gets a shape too: 1.234 seconds of 10 ms
        // frames make 124, not 123.
        const int frameCount = int(std::ceil(seconds * kMouthShapeFramesPerSecond));
        // The level of the sound tells speech from silence better than the recognizer's pauses.
        const MouthShapeAnalysis level = analyzeMouthShapes(
            samples, rate, line.frameRate, [&](double share) { progress(0.85 + share * 0.15); });
        // The script's phones are the words said, only their edges a little off: the sound places
        // them. Guessed phones are often of the wrong kind: where the sound says plainly which
        // kind a phone is, it decides.
        if (aligned)
            fitEnglishPhonesToTheSound(&phones, at16k, level.frames);
        else
            reclassifyEnglishPhonesBySound(&phones, level.frames);
        // One flag for each measured frame, in the same order. The phones must be fitted or
        // reclassified before the shapes are drawn from them, as later changes to a phone would
        // not reach its shapes.
        std::vector<bool> speech;
        speech.reserve(level.frames.size());
        for (const MouthShapeFrame& frame : level.frames)
            speech.push_back(frame.speech);
        std::vector<MouthShape> shapes = englishPhoneShapes(phones, frameCount, speech);
        // Without a script the phones are guessed: the sound's own reading of the same frames
        // mends what it tells better.
        if (!aligned)
            shapes = combineEnglishShapesWithTheSound(std::move(shapes), level.frames);
        // The cues come from the merged shapes; those the level analysis worked out on its own are
        // not used in this branch.
        cues = mouthShapeCues(shapes, line.frameRate, seconds);
    } else {
        cues = analyzeMouthShapes(samples, rate, line.frameRate, progress).cues;
    }
    const QByteArray text = mouthShapeDatText(cues);
    if (line.output.isEmpty()) {
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        std::fflush(stdout);
    } else {
        // QSaveFile writes beside the target and replaces it only on commit, so a failed open,
        // write or commit leaves an existing file as it was.
        QSaveFile out(line.output);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
            return reporter.fail(QStringLiteral("Cannot write the output file %1.")
                                     .arg(QFileInfo(line.output).fileName()));
    }
    reporter.progress(1.0);
    // Comes last, after the commit, so a reader that sees it can open the finished file.
    reporter.record(QStringLiteral("success"), QStringLiteral("file"),
                    QFileInfo(line.input).fileName());
    return 0;
}
