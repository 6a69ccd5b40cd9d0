/*
 * Drives LipSyncToolRun with small shell scripts in place of the real tool and checks the
 * arguments it passes, the records it reads and what it reports on exit, cancel and timeout. In
 * most of these tests writeFakeTool makes a script, options() points a run at it with files in a
 * temporary folder, and run() starts it. The script leaves its arguments and cues on disk, where
 * the test reads them back. The remaining tests call the progress reader, the cue file parser and
 * the report functions directly.
 */
#include "face/lip_sync_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Small stand-ins for the tool, written beside the test binary. Each records its arguments, one
// per line, in "<script>.args" and writes its DAT output to the path after "-o".
QString writeFakeTool(const QString& name, const QString& body)
{
    // This folder outlives the test, so scripts need names of their own: two tests sharing a name
    // would overwrite each other's script and argument record.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/lipsync_fakes");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The output path is taken from the second argument, which works only while the run passes
    // "-o" and its path first. The body is appended after this, so it can use $out.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nout=\"$2\"\n");
    file.write(body.toUtf8());
    // Closing flushes the text and must come before the run, since Linux refuses to execute a file
    // that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Gives an empty list when the script has not run, because the script itself creates the file.
QStringList recordedArguments(const QString& tool)
{
    QFile file(tool + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The script ends each argument with a newline, so "a\nb\n" splits into a, b and an empty
    // piece that is no argument.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Progress records go to stderr and the cues to the output file, the two channels the run has to
// watch. The cue file starts with a header line that the parser must skip.
const char* kWritesCues = "echo '{\"type\":\"start\",\"file\":\"a.wav\"}' >&2\n"
                          "echo '{\"type\":\"progress\",\"value\":0.5}' >&2\n"
                          "printf 'Moho\\n1 X\\n5 MBP\\n9 A\\n' > \"$out\"\n"
                          "exit 0\n";

// GoogleTest builds a new fixture for each test, so each one gets an empty folder that is removed
// afterwards.
struct LipSyncToolFixture : ::testing::Test
{
    QTemporaryDir dir;
    LipSyncToolRun::Options options(const QString& program) const
    {
        LipSyncToolRun::Options o;
        o.program = program;
        o.wavPath = dir.filePath("temp.wav");
        o.datPath = dir.filePath("temp.dat");
        o.cacheDir = dir.path();
        return o;
    }
};

TEST_F(LipSyncToolFixture, DatFrameRateFollowsTheSceneWithinLimits)
{
    const QString tool = writeFakeTool("fake_success.sh", kWritesCues);
    // The scene rate is only raised to at least 1, while the tool's rate is held between 24 and
    // 100. A scene of 12 therefore asks for 24, one of 120 asks for 100, and 0 becomes a scene of
    // 1 with 24.
    const struct
    {
        int scene, sceneFps, datRate;
    } cases[] = {{12, 12, 24},    {30, 30, 30}, {100, 100, 100},
                 {120, 120, 100}, {0, 1, 24},   {1, 1, 24}};
    for (const auto& c : cases) {
        LipSyncToolRun run;
        LipSyncToolRun::Options o = options(tool);
        o.sceneFrameRate = c.scene;
        QString error;
        ASSERT_TRUE(run.run(o, &error)) << error.toStdString();
        const QStringList args = recordedArguments(tool);
        const int at = args.indexOf("--datFrameRate");
        // indexOf gives -1 when the option is absent. Stopping here keeps the next check from
        // reading the first argument instead.
        ASSERT_GE(at, 0);
        EXPECT_EQ(args.value(at + 1), QString::number(c.datRate)) << c.scene;
        EXPECT_EQ(run.sceneFps(), c.sceneFps) << c.scene;
        EXPECT_EQ(run.datFrameRate(), c.datRate) << c.scene;
    }
}

TEST_F(LipSyncToolFixture, ArgumentsForScriptRecognizerAndPaths)
{
    const QString tool = writeFakeTool("fake_args.sh", kWritesCues);
    LipSyncToolRun run;
    LipSyncToolRun::Options o = options(tool);
    // A script of nothing but white space counts as none, so no "-d" appears in the expected
    // arguments.
    o.dialogScript = "  \n \t\n ";
    o.wavPath = dir.filePath("my sound.wav");
    QString error;
    ASSERT_TRUE(run.run(o, &error));
    QStringList args = recordedArguments(tool);
    EXPECT_EQ(args, (QStringList{"-o", o.datPath, "-f", "dat", "--datUsePrestonBlair",
                                 "--datFrameRate", "24", "--machineReadable", o.wavPath}));
    // The quotes belong to the command text only. The recorded arguments hold the same path bare
    // and in one piece, despite its space.
    EXPECT_TRUE(run.lastCommand().endsWith(QLatin1Char('"') + o.wavPath + QLatin1Char('"')));
    EXPECT_TRUE(run.lastCommand().startsWith(QLatin1Char('"') + tool + QLatin1Char('"')));

    o.dialogScript = "  Hello there.\n";
    o.phonetic = true;
    o.wavPath = dir.filePath("tab\tname.wav");
    ASSERT_TRUE(run.run(o, &error));
    args = recordedArguments(tool);
    const QString script = dir.filePath("script.txt");
    // Skips the eight fixed arguments, "-o" up to and including "--machineReadable", which the
    // first run has already checked.
    EXPECT_EQ(args.mid(8), (QStringList{"-d", script, "-r", "phonetic", o.wavPath}));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The outer spaces and the newline are trimmed before the script is written.
    EXPECT_EQ(file.readAll(), QByteArray("Hello there."));
    EXPECT_TRUE(run.lastCommand().endsWith(QLatin1Char(' ') + o.wavPath)); // a tab is not quoted
}

// A script that cannot be written whole (here a full disk) stops the run before the tool starts.
TEST_F(LipSyncToolFixture, AScriptThatCannotBeWrittenWholeStopsTheRun)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    const QString tool = writeFakeTool("fake_script_full.sh", kWritesCues);
    // A record left by an earlier run of this test binary would make the last check fail.
    QFile::remove(tool + QStringLiteral(".args"));
    // /dev/full can be opened but refuses data with "no space left". The link makes the script
    // file open normally and fail only once its text is written out.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dir.filePath("script.txt")));
    LipSyncToolRun run;
    LipSyncToolRun::Options o = options(tool);
    o.dialogScript = "Hello there.";
    QString error;
    EXPECT_FALSE(run.run(o, &error));
    EXPECT_EQ(error, QStringLiteral("Could not write the dialog script file for Rhubarb: No "
                                    "space left on device"));
    EXPECT_FALSE(QFile::exists(tool + QStringLiteral(".args"))) << "the tool was run";
}

TEST(LipSyncProgress, ProgressAndFailureRecords)
{
    LipSyncToolRun run;
    QSignalSpy spy(&run, &LipSyncToolRun::progressChanged);
    // 0.999 is 99.9 percent and is cut to 99, not rounded to 100. The nested log object must not
    // disturb the reading.
    run.readProgress(R"({"type":"progress","value":0.999,"log":{"level":"Info"}})");
    EXPECT_EQ(run.progress(), 99);
    run.readProgress(R"({"type":"progress","value":"abc"})");
    EXPECT_EQ(run.progress(), 99);
    // Qt's text-to-double conversion accepts "nan" and "inf" as numbers, so a successful
    // conversion is not enough to show a value.
    run.readProgress(R"({"type":"progress","value":"nan"})");
    run.readProgress(R"({"type":"progress","value":"inf"})");
    EXPECT_EQ(run.progress(), 99) << "a number that is no fraction is not shown";
    // Only the first record changed the progress; the three rejected ones sent no signal.
    EXPECT_EQ(spy.count(), 1);
    run.readProgress("no record here");
    EXPECT_EQ(run.progress(), 99);
    // A progress record and a later record without a value: the earlier value, the later type.
    const LipSyncProgressRecord both = parseLipSyncProgressChunk(
        "{\"type\":\"progress\",\"value\":0.25}\n{\"type\":\"success\"}\n");
    EXPECT_EQ(both.type, QStringLiteral("success"));
    EXPECT_EQ(both.value, QStringLiteral("0.25"));
    // An empty reason is replaced by a general message, so the error is never blank after a
    // failure.
    run.readProgress(R"({"type":"failure","reason":""})");
    EXPECT_EQ(run.lastError(), QStringLiteral("Rhubarb failed."));
    run.readProgress(R"({"type":"failure","reason":"Bad \"audio\" file."})");
    // Escaped quotes inside a reason are dropped, and the text after them is kept.
    EXPECT_EQ(run.lastError(), QStringLiteral("Bad audio file."));
}

TEST(LipSyncProgress, AWarningInOneReadWithOtherRecordsKeepsItsReason)
{
    LipSyncToolRun run;
    // The records around it have their own type and no reason: read as one, they would hide it.
    run.readProgress("{ \"type\": \"start\", \"file\": \"a.wav\" }\n"
                     "{ \"type\": \"warning\", \"reason\": \"Install the package x.\" }\n"
                     "{ \"type\": \"progress\", \"value\": 0.40 }\n");
    EXPECT_EQ(run.lastWarning(), QStringLiteral("Install the package x."));
    EXPECT_EQ(run.progress(), 40);
    // A warning is stored apart from the error, so it does not make the run look failed.
    EXPECT_TRUE(run.lastError().isEmpty());
}

TEST_F(LipSyncToolFixture, ExitHandling)
{
    // The exit code decides success: the last script reports a failure but exits with 0 and leaves
    // two cues, and it passes. For a failed exit the message is the recorded reason, then the
    // general text if that reason is empty, and the exit code if there was no record.
    const struct
    {
        const char* name;
        const char* body;
        bool ok;
        const char* error;
    } cases[] = {
        {"fake_fail_empty.sh", "echo '{\"type\":\"failure\",\"reason\":\"\"}' >&2\nexit 3\n", false,
         "Rhubarb failed."},
        {"fake_fail_reason.sh",
         "echo '{\"type\":\"failure\",\"reason\":\"No speech.\"}' >&2\nexit 1\n", false,
         "No speech."},
        {"fake_exit3.sh", "exit 3\n", false, "Rhubarb failed (exit code 3)."},
        {"fake_fail_ok.sh",
         "echo '{\"type\":\"failure\",\"reason\":\"x\"}' >&2\nprintf '1 A\\n2 B\\n' > "
         "\"$out\"\nexit 0\n",
         true, ""},
    };
    for (const auto& c : cases) {
        LipSyncToolRun run;
        QString error;
        EXPECT_EQ(run.run(options(writeFakeTool(c.name, c.body)), &error), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.name;
        }
    }
    LipSyncToolRun run;
    QString error;
    // An empty program path is told apart from a path that cannot be started, which is tried next.
    EXPECT_FALSE(run.run(options(QString()), &error));
    EXPECT_EQ(error, QStringLiteral("Rhubarb executable not found."));
    // The reason comes with it: the tool is not there.
    EXPECT_FALSE(run.run(options(dir.filePath("no-such-tool")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to start Rhubarb: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("No such file or directory"))) << error.toStdString();
}

TEST_F(LipSyncToolFixture, ASuccessfulRunGivesCuesAndProgress)
{
    LipSyncToolRun run;
    QSignalSpy spy(&run, &LipSyncToolRun::progressChanged);
    const LipSyncToolRun::Options o = options(writeFakeTool("fake_cues.sh", kWritesCues));
    QString error;
    ASSERT_TRUE(run.run(o, &error));
    // The spy is a list of argument lists, so this looks for one signal that carried 50, from the
    // record with value 0.5.
    EXPECT_TRUE(spy.contains(QVariantList{50}));
    LipSyncCueList cues;
    // run() only reports success; the cues are read from the output file in a second step. Their
    // names come back in lower case.
    ASSERT_TRUE(parseLipSyncDatFile(o.datPath, &cues, &error));
    EXPECT_EQ(cues, (LipSyncCueList{{1, "x"}, {5, "mbp"}, {9, "a"}}));
}

TEST_F(LipSyncToolFixture, AToolReadingItsInputDoesNotHang)
{
    // cat ends only at the end of its input. If the run left that input open, the script would
    // wait until the limit stopped it.
    LipSyncToolRun run;
    LipSyncToolRun::Options o = options(
        writeFakeTool("fake_stdin.sh", "cat > /dev/null\nprintf '1 A\\n2 B\\n' > \"$out\"\n"));
    o.minimumRunLimitMs = 5000;
    QString error;
    EXPECT_TRUE(run.run(o, &error)) << error.toStdString();
}

TEST_F(LipSyncToolFixture, CancelStopsASlowToolAndLeavesNoCues)
{
    LipSyncToolRun run;
    // The script writes valid cues before it sleeps, so the missing file at the end shows that it
    // was removed, not that it was never made. With exec the sleep replaces the shell, and
    // stopping the process leaves no child behind.
    const LipSyncToolRun::Options o =
        options(writeFakeTool("fake_slow.sh", "printf '1 A\\n2 B\\n' > \"$out\"\nexec sleep 30\n"));
    // The timer can fire only because run() handles events while it waits. Without that the cancel
    // would come after the tool had ended.
    QTimer::singleShot(300, &run, [&run] { run.cancel(); });
    QString error = "stale";
    EXPECT_FALSE(run.run(o, &error));
    EXPECT_TRUE(run.wasCancelled());
    // The old text is cleared and nothing replaces it: wasCancelled() tells a cancel from a
    // failure.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(o.datPath));
}

TEST_F(LipSyncToolFixture, ARunLongerThanItsLimitIsStopped)
{
    LipSyncToolRun run;
    LipSyncToolRun::Options o = options(writeFakeTool("fake_slow2.sh", "exec sleep 30\n"));
    o.minimumRunLimitMs = 100;
    o.soundDurationMs = 30; // ten times: 300 ms
    QString error;
    EXPECT_FALSE(run.run(o, &error));
    EXPECT_EQ(error, QStringLiteral("Rhubarb took too long and was stopped."));
}

TEST_F(LipSyncToolFixture, DatLines)
{
    const QString path = dir.filePath("cues.dat");
    // Rewrites the same file for each case and passes on the parser's result. The cue list is
    // reused as well, which shows that the parser replaces its contents instead of adding to them.
    const auto parse = [&](const QByteArray& text, LipSyncCueList* cues, QString* error) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        file.close();
        return parseLipSyncDatFile(path, cues, error);
    };
    LipSyncCueList cues;
    QString error;
    // Two lines survive: the 5 with its extra spaces and the -2. The others fail as a header, a
    // blank line, a number in place of a name, a third word, a frame that is no number, and a
    // frame too large for a 32-bit int. The cues keep the file's order, so 5 stays ahead of 0.
    EXPECT_TRUE(
        parse("MohoSwitch1\n\n12 3\n  5   MBP \n1 2 3\nx A\n-2 A\n99999999999 E\n", &cues, &error));
    // Frames before the first are held at 0, where arithmetic on them cannot overflow.
    EXPECT_EQ(cues, (LipSyncCueList{{5, "mbp"}, {0, "a"}}));
    EXPECT_TRUE(parse("-2147483648 A\n2147483647 B\n", &cues, &error));
    // Both ends of the 32-bit range are accepted but held within 0 and 100000000.
    EXPECT_EQ(cues, (LipSyncCueList{{0, "a"}, {100000000, "b"}}));
    // A line far longer than any cue is skipped whole, and the lines after it are read.
    EXPECT_TRUE(
        parse("1 A\n" + QByteArray(1 << 20, '7') + " B\n" + QByteArray(300, ' ') + "\n9 C\n", &cues,
              &error));
    EXPECT_EQ(cues, (LipSyncCueList{{1, "a"}, {9, "c"}}));
    // Nothing of an overlong line is read as a cue, however it ends; a line that fits the bound
    // is read whatever its spacing.
    EXPECT_TRUE(
        parse("1 A\n" + QByteArray(256, 'x') + "5 B\n" + "7" + QByteArray(250, ' ') + "E\n9 C\n",
              &cues, &error));
    // After 256 characters of x comes "5 B", which would look like a cue if the long line were
    // read in pieces. The line with 7 and E has 252 characters, fits, and is read.
    EXPECT_EQ(cues, (LipSyncCueList{{1, "a"}, {7, "e"}, {9, "c"}}));
    // Leading blanks count towards the length too: this line has 260 characters and is skipped,
    // though trimming would leave a valid cue.
    EXPECT_TRUE(parse("1 A\n" + QByteArray(257, ' ') + "5 B\n9 C\n", &cues, &error));
    EXPECT_EQ(cues, (LipSyncCueList{{1, "a"}, {9, "c"}}));

    // A single cue is too few for a valid file, as the pairs above are enough. The cue that was
    // read is still handed back, so callers must go by the result and not by the list.
    EXPECT_FALSE(parse("Moho\n3 E\n", &cues, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid Rhubarb data file."));
    EXPECT_EQ(cues, (LipSyncCueList{{3, "e"}}));
    // Cleared so that the next check cannot pass on the message from the previous case.
    error.clear();
    EXPECT_FALSE(parse("", &cues, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid Rhubarb data file."));
    EXPECT_TRUE(cues.isEmpty());
    EXPECT_FALSE(parseLipSyncDatFile(dir.filePath("missing.dat"), &cues, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to open Rhubarb output: ")))
        << error.toStdString();
}

TEST(LipSyncReport, CacheFolderIsCreatedUnderTheCacheLocation)
{
    // Asking for the folder also creates it, as the second check shows.
    const QString dir = lipSyncCacheDir();
    EXPECT_EQ(dir, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                       QStringLiteral("/rhubarb"));
    EXPECT_TRUE(QDir(dir).exists());
}

TEST(LipSyncReport, GoldenReport)
{
    LipSyncReport r;
    r.program = "/opt/rhubarb/rhubarb";
    // The apostrophe tests the quoting of the command line at the end of the report. Inside single
    // quotes a shell needs it written as '\'', so /c/it's becomes '/c/it'\''s'.
    r.cacheDir = "/c/it's";
    r.sceneFps = 12;
    r.datFrameRate = 24;
    r.phonetic = true;
    r.openClosed = true;
    r.soundStartFrame = 40;
    r.applyFromFrame = 45;
    r.command = "\"/opt/rhubarb/rhubarb\" -o x";
    // The dialog is printed as plain text with its ends trimmed. The command line names the kept
    // script file instead of repeating the words.
    r.dialogScript = " Hi $(rm -rf ~)\nthere ";
    // The report does not print this path. It names last_output.dat in the cache folder, the copy
    // that outlasts the run.
    r.datPath = "/c/it's/temp.dat";
    r.cues = {{1, "x"}, {5, "mbp"}};
    r.applyMapping = "x -> 0\nmbp -> 2";
    const QString expected =
        "Vellumkin lip sync debug\n"
        "============================\n"
        "sceneFps=12 rhubarbDatFrameRate=24\n"
        "recognizer=phonetic\n"
        "shapeSet=openClosed\n"
        "soundStartAbs=40 applyFromAbs=45\n"
        "command:\n"
        "  \"/opt/rhubarb/rhubarb\" -o x\n"
        "\n"
        "dialog script:\n"
        "Hi $(rm -rf ~)\nthere\n"
        "\n"
        "kept wav (exact bytes sent to Rhubarb):\n"
        "  /c/it's/last_input.wav\n"
        "dat file:\n"
        "  /c/it's/last_output.dat\n"
        "\n"
        "Raw DAT cues (1-based Moho frames from Rhubarb):\n"
        "  1 x\n"
        "  5 mbp\n"
        "\n"
        "Apply mapping:\n"
        "x -> 0\nmbp -> 2\n"
        "CLI re-run on the kept wav:\n"
        "  '/opt/rhubarb/rhubarb' -o '/c/it'\\''s/cli_compare.dat' -f dat "
        "--datUsePrestonBlair --datFrameRate 24 -d '/c/it'\\''s/last_script.txt' "
        "-r phonetic '/c/it'\\''s/last_input.wav'\n";
    EXPECT_EQ(lipSyncDebugReportText(r), expected);

    r.phonetic = false;
    r.openClosed = false;
    // A blank script is shown as (none) and drops "-d", and the default recognizer is named in the
    // report but adds no "-r".
    r.dialogScript = " \n ";
    const QString plain = lipSyncDebugReportText(r);
    EXPECT_TRUE(plain.contains("dialog script:\n(none)\n"));
    EXPECT_TRUE(plain.contains("recognizer=pocketSphinx\nshapeSet=prestonBlair\n"));
    EXPECT_FALSE(plain.contains(" -d "));
    EXPECT_FALSE(plain.contains(" -r "));
}

TEST(LipSyncReport, WritesTheReportAndKeepsTheRunsFiles)
{
    QTemporaryDir dir;
    QTemporaryDir run;
    // ASSERT_TRUE returns from this lambda only, which therefore must return void; the test itself
    // goes on after a failed open. The file is closed when the lambda ends.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString wav = run.filePath("temp.wav");
    write(wav, "RIFFdata");
    LipSyncReport r;
    r.cacheDir = dir.path();
    r.datPath = run.filePath("temp.dat");
    write(r.datPath, "1 A\n5 B\n");
    r.dialogScript = " Hello there ";
    const QString reportPath = writeLipSyncDebugReport(r, wav);
    ASSERT_EQ(reportPath, dir.filePath("lipsync_debug.txt"));
    // The run's folder goes away; the copies the report names stay.
    run.remove();
    const auto keptBytes = [&](const char* name) {
        QFile kept(dir.filePath(QLatin1String(name)));
        // The marker text tells a copy that was never made from one that is empty.
        return kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray("(missing)");
    };
    EXPECT_EQ(keptBytes("last_input.wav"), QByteArray("RIFFdata"));
    EXPECT_EQ(keptBytes("last_output.dat"), QByteArray("1 A\n5 B\n"));
    // The kept script is the trimmed text, the same form the tool gets.
    EXPECT_EQ(keptBytes("last_script.txt"), QByteArray("Hello there"));
    QFile report(reportPath);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(report.readAll()), lipSyncDebugReportText(r));
    // A missing WAV still writes the report.
    EXPECT_FALSE(writeLipSyncDebugReport(r, dir.filePath("gone.wav")).isEmpty());
    // The writer does not create missing folders. An empty path is how it says that no report was
    // written.
    r.cacheDir = dir.filePath("no/such/folder");
    EXPECT_TRUE(writeLipSyncDebugReport(r, wav).isEmpty());
}

} // namespace
