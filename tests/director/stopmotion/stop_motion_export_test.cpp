/*
 * Runs the stop-motion image sequence export against real files in the test's temporary folder and
 * compares the files written and the messages shown. The fixtures build one stop-motion layer, an
 * image group naming the captures and a capture folder on disk. A test queues its dialog answers,
 * calls the export on the director, then reads back the output folder and the recorded messages.
 * Answers have to be queued before the call, because the export asks for its folder while it runs.
 * The capture root and the webcam choice live in the shared session, so they are set there rather
 * than passed to the export.
 */
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/image.h"
#include "model/image_group.h"
#include "platform/reveal_file.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Makes the parent folders first, so a test can name a file in a folder that does not exist yet. A
// failed open ends this helper alone, since ASSERT_TRUE merely returns from the function it stands
// in; the calling test goes on, already marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as empty bytes, so comparing with a non-empty text also fails
// when the file is missing. An empty file and a missing one look the same here.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stands in for the progress dialog and cancels by progress value instead of by a click: it
// reports a cancel as soon as the last value set reaches the threshold.
class RecordingExportProgress : public ExportProgressLink
{
public:
    explicit RecordingExportProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void setLabelText(const QString&) override {}
    void setValue(int value) override { m_value = value; }
    // The first test keeps -1 meaning "never cancel"; without it the starting value 0 would
    // already be past the threshold.
    bool wasCanceled() const override { return m_cancelAt >= 0 && m_value >= m_cancelAt; }

private:
    int m_cancelAt;
    int m_value = 0;
};

// A stop-motion layer whose keys show captures of a capture folder: capture i is the picture
// stopmo_000<i+1>.jpg of the capture group.
struct CaptureExportFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();
    QString root = QDir(vktest::testTempDir()).filePath("caps");
    QString out = QDir(vktest::testTempDir()).filePath("out");
    std::vector<QString> progressLabels;
    QStringList revealed;

    CaptureExportFixture()
    {
        QDir().mkpath(out);
        StopMotionSession::instance().captureStore()->setRootPath(root);
        d.images.clear();
        d.imageGroups.clear();
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].role = 1;
        // Two dots in the name on purpose: the exported files are expected to start with "Proj",
        // the part before the first dot.
        d.filePath = QDir(vktest::testTempDir()).filePath("Proj.v2.vkproj");
        d.openExportProgress = [this](const QString& label) {
            progressLabels.push_back(label);
            // The threshold is read when the export opens its progress, so a test can still set
            // cancelAt after the fixture is built.
            return std::make_unique<RecordingExportProgress>(cancelAt);
        };
        setRevealFileHandler([this](const QString& path) {
            revealed << path;
            return true;
        });
    }
    // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
    ~CaptureExportFixture() override { setRevealFileHandler({}); }

    int cancelAt = -1;

    // Position i in the list becomes capture index i, the number setCaptureKey takes. A second
    // call would append another group with the same group and image ids, so a test calls this
    // once.
    void setCaptureNames(const QStringList& names)
    {
        ImageGroup group;
        group.GroupId = 5;
        for (int i = 0; i < names.size(); ++i) {
            Image image;
            image.ImageId = 40 + i;
            image.CaptureFileName = names[i];
            d.images.push_back(image);
            group.ImageIds.push_back(image.ImageId);
        }
        d.imageGroups.push_back(group);
    }

    // A key showing capture `index` (-1: an empty key).
    void setCaptureKey(int frame, int index)
    {
        Frame key;
        if (index >= 0) {
            Figure figure;
            figure.id = 9;
            Segment segment;
            segment.id = 1;
            // Must equal the GroupId given in setCaptureNames, or the key would not lead to the
            // captures.
            segment.imageGroupId = 5;
            segment.imageIndex = index;
            figure.segments.push_back(segment);
            key.figures.push_back(figure);
        }
        d.layers[0].frames[frame] = key;
    }

    // Hidden files are listed too, so a leftover one would fail the comparison; folders are not.
    // Sorting by name puts "Proj_0004.CR2" before "Proj_0004.JPG".
    QStringList written() const
    {
        return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString outFile(const QString& name) const { return QDir(out).filePath(name); }
};

// Three captures: the first held three frames and found only in "Images", the second shot as
// JPEG and raw, the third with no file anywhere; an empty key ends the layer.
struct HeldCapturesFixture : CaptureExportFixture
{
    HeldCapturesFixture()
    {
        setCaptureNames({"stopmo_0001.jpg", "stopmo_0002.jpg", "stopmo_0003.jpg"});
        // A key holds until the next one: capture 0 covers frames 0 to 2, capture 1 frame 3 and
        // capture 2 frame 4, and the empty key at 5 ends that last hold.
        setCaptureKey(0, 0);
        setCaptureKey(3, 1);
        setCaptureKey(4, 2);
        setCaptureKey(5, -1);
        writeBytes(root + "/Images/stopmo_0001.jpg", "webcam one");
        writeBytes(root + "/Images/stopmo_0002.jpg", "webcam two");
        // The extension differs in case from the capture's name, so the file has to be found by
        // its base name; the copy keeps the upper case.
        writeBytes(root + "/FullRes/stopmo_0002.JPG", "dslr two jpeg");
        writeBytes(root + "/FullRes/stopmo_0002.CR2", "dslr two raw");
        writeBytes(root + "/FullRes/stopmo_0002.xmp", "sidecar");
        // Begins with the same characters as capture two, so a search by bare prefix would wrongly
        // pick it up.
        writeBytes(root + "/FullRes/stopmo_00021.CR2", "another shot");
        writeBytes(root + "/FullRes/stopmo_0001.CR2", QByteArray()); // empty: ignored
    }
};

TEST_F(HeldCapturesFixture, DslrSourcesCopyTheBestFilesOncePerFrame)
{
    messages.fileAnswers.push_back(out);
    d.exportStopMotionImageSequence();

    // The held picture is written three times under its own numbers, while the JPEG and the raw of
    // one shot share number 4: four frames, five files.
    EXPECT_EQ(written(), QStringList({"Proj_0001.jpg", "Proj_0002.jpg", "Proj_0003.jpg",
                                      "Proj_0004.CR2", "Proj_0004.JPG"}));
    for (const char* held : {"Proj_0001.jpg", "Proj_0002.jpg", "Proj_0003.jpg"})
        EXPECT_EQ(bytesOf(outFile(held)), "webcam one") << held;
    EXPECT_EQ(bytesOf(outFile("Proj_0004.JPG")), "dslr two jpeg");
    EXPECT_EQ(bytesOf(outFile("Proj_0004.CR2")), "dslr two raw");

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Export Stop Motion Image Sequence");
    const RecordingUserMessages::Shown& report = messages.shown[1];
    EXPECT_EQ(report.kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(report.title, "Export Stop Motion Sequence");
    EXPECT_EQ(report.text, "Exported 4 sequence frame(s) (5 file(s)).\n"
                           "1 source file(s) were missing and were skipped.");
    EXPECT_EQ(report.detail, QDir::toNativeSeparators(out));
    EXPECT_EQ(d.lastExportFolder, out);
    EXPECT_EQ(progressLabels, std::vector<QString>{"Exporting stop-motion sequence…"});
    // No answer was queued for the report's button, so the folder is not shown.
    EXPECT_TRUE(revealed.isEmpty());
}

TEST_F(HeldCapturesFixture, WebcamSourcesComeFromImages)
{
    StopMotionSession::instance().setRememberedWebcamSource(true);
    // Has the name of the first frame to be written, so the export has to replace its content.
    writeBytes(outFile("Proj_0001.jpg"), "an older export");
    messages.fileAnswers.push_back(out);
    messages.actionAnswers.push_back(true);
    d.exportStopMotionImageSequence();

    EXPECT_EQ(written(),
              QStringList({"Proj_0001.jpg", "Proj_0002.jpg", "Proj_0003.jpg", "Proj_0004.jpg"}));
    EXPECT_EQ(bytesOf(outFile("Proj_0001.jpg")), "webcam one");
    EXPECT_EQ(bytesOf(outFile("Proj_0004.jpg")), "webcam two");
    EXPECT_EQ(messages.shown.back().text, "Exported 4 sequence frame(s) (4 file(s)).\n"
                                          "1 source file(s) were missing and were skipped.");
    // The report's button shows the folder.
    EXPECT_EQ(revealed, QStringList{QFileInfo(out).absoluteFilePath()});
}

TEST_F(HeldCapturesFixture, ACancelKeepsWhatWasCopied)
{
    cancelAt = 30; // reached at frame 2 of 6 (progress 33)
    messages.fileAnswers.push_back(out);
    d.exportStopMotionImageSequence();
    // Frame 1 of 6 sets progress 16, still below 30, so frames 0 and 1 are copied before the
    // cancel at frame 2.
    EXPECT_EQ(written(), QStringList({"Proj_0001.jpg", "Proj_0002.jpg"}));
    EXPECT_EQ(messages.shown.back().text, "Export cancelled.");
    // A cancelled export does not become the remembered folder.
    EXPECT_TRUE(d.lastExportFolder.isEmpty());
}

// A copy that cannot be written is no missing source: the export says which file it could not
// write and why, and claims no plain success; the frames after it keep their numbers.
TEST_F(HeldCapturesFixture, FilesThatCannotBeWrittenAreToldWithTheirReason)
{
    // A folder where the second sequence frame goes.
    ASSERT_TRUE(QDir().mkpath(outFile("Proj_0002.jpg")));
    messages.fileAnswers.push_back(out);
    d.exportStopMotionImageSequence();
    EXPECT_EQ(written(),
              QStringList({"Proj_0001.jpg", "Proj_0003.jpg", "Proj_0004.CR2", "Proj_0004.JPG"}));
    ASSERT_EQ(messages.shown.size(), 2u);
    const RecordingUserMessages::Shown& report = messages.shown[1];
    EXPECT_EQ(report.kind, RecordingUserMessages::Kind::Warning);
    const QStringList lines = report.text.split('\n');
    ASSERT_EQ(lines.size(), 3) << report.text.toStdString();
    // Two of the three held frames plus the frame with two files: 3 frames, 4 files.
    EXPECT_EQ(lines[0], "Exported 3 sequence frame(s) (4 file(s)).");
    EXPECT_TRUE(lines[1].startsWith("1 file(s) could not be written: " +
                                    QDir::toNativeSeparators(outFile("Proj_0002.jpg")) + ": "))
        << lines[1].toStdString();
    // The 2 counts the ": " after the path; anything longer is the reason, whose wording is not
    // fixed here.
    EXPECT_GT(lines[1].size(), QString("1 file(s) could not be written: ").size() +
                                   outFile("Proj_0002.jpg").size() + 2)
        << "with the reason";
    EXPECT_EQ(lines[2], "1 source file(s) were missing and were skipped.");

    // A folder that cannot take any file: nothing is exported, and the reason is given.
    const QString plainFile = outFile("not a folder");
    writeBytes(plainFile, "a file");
    // Empties the list so that the indexes below count from the second export.
    messages.clear();
    messages.fileAnswers.push_back(plainFile);
    d.exportStopMotionImageSequence();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    const QStringList none = messages.shown[1].text.split('\n');
    ASSERT_EQ(none.size(), 3) << messages.shown[1].text.toStdString();
    EXPECT_EQ(none[0], "No stop-motion image files could be exported.");
    // All five copies fail, three held and two of the one shot, and the first of them is the one
    // named.
    EXPECT_TRUE(none[1].startsWith("5 file(s) could not be written: " +
                                   QDir::toNativeSeparators(plainFile + "/Proj_0001.jpg") + ": "))
        << none[1].toStdString();
    EXPECT_EQ(none[2], "1 source file(s) were missing and were skipped.");
    EXPECT_EQ(bytesOf(plainFile), "a file");
}

TEST_F(CaptureExportFixture, LongTimelinesNumberWithMoreDigitsAndUnsavedProjectsAreUntitled)
{
    setCaptureNames({"stopmo_0001.jpg"});
    writeBytes(root + "/Images/stopmo_0001.jpg", "one");
    setCaptureKey(0, -1);
    // The picture stands at frame 12343 yet is expected as number 1: numbering starts at the first
    // captured frame, while the five digits come from the length of the timeline.
    setCaptureKey(12343, 0);
    setCaptureKey(12344, -1);
    d.filePath = "Untitled";
    StopMotionSession::instance().setRememberedWebcamSource(true);
    messages.fileAnswers.push_back(out);
    d.exportStopMotionImageSequence();
    EXPECT_EQ(written(), QStringList{"Untitled_00001.jpg"});

    d.layers[0].frames.erase(12343);
    d.layers[0].frames.erase(12344);
    setCaptureKey(1, 0);
    setCaptureKey(2, -1);
    // Clears away the five-digit file, so the listing below holds the second export's result
    // alone.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    messages.fileAnswers.push_back(out);
    d.exportStopMotionImageSequence();
    EXPECT_EQ(written(), QStringList{"Untitled_0001.jpg"});
}

// Capture names come from the project file: none may lead out of the capture folders, and
// wildcard characters match only themselves.
TEST_F(CaptureExportFixture, CaptureNamesNeverLeaveTheirFolder)
{
    // This file and the next really exist where "../secret.jpg" and "sub/x.jpg" point, so an
    // export that followed those names would copy something.
    writeBytes(root + "/secret.jpg", "outside Images");
    writeBytes(root + "/Images/sub/x.jpg", "in a sub folder");
    writeBytes(root + "/FullRes/stopmo_0001.JPG", "a real shot");
    // Both wildcard names would match this shot if they were used as patterns.
    writeBytes(root + "/Images/stopmo_0001.jpg", "a real shot");
    setCaptureNames(
        {"../secret.jpg", "sub/x.jpg", "stopmo_*.jpg", "stopmo_000?.jpg", "..", "sub\\x.jpg"});
    for (int i = 0; i < 6; ++i)
        setCaptureKey(i, i);
    setCaptureKey(6, -1);
    for (bool webcam : {true, false}) {
        SCOPED_TRACE(webcam);
        StopMotionSession::instance().setRememberedWebcamSource(webcam);
        messages.clear();
        messages.fileAnswers.push_back(out);
        d.exportStopMotionImageSequence();
        EXPECT_TRUE(written().isEmpty()) << written().join(' ').toStdString();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[1].text, "No stop-motion image files could be exported.\n"
                                          "6 source file(s) were missing and were skipped.");
    }
}

// Each step removes the obstacle reported before it, so the next message in the export's order of
// checks comes up.
TEST_F(CaptureExportFixture, WhatIsMissingIsSaidBeforeAnyFolderIsAsked)
{
    const auto lastText = [this] {
        return messages.shown.empty() ? QString() : messages.shown.back().text;
    };
    d.layers[0].role = 0;
    d.exportStopMotionImageSequence();
    EXPECT_EQ(lastText(), "This project has no Stop Motion layer.");

    d.layers[0].role = 1;
    StopMotionSession::instance().captureStore()->setRootPath(QString());
    d.exportStopMotionImageSequence();
    EXPECT_EQ(lastText(), "No stop-motion capture folder is available for this project.");

    StopMotionSession::instance().captureStore()->setRootPath(root);
    d.exportStopMotionImageSequence();
    EXPECT_EQ(lastText(), "There are no stop-motion captures to export.");

    setCaptureNames({"stopmo_0001.jpg"});
    d.exportStopMotionImageSequence();
    EXPECT_EQ(lastText(), "There are no stop-motion frames to export.");

    for (const RecordingUserMessages::Shown& shown : messages.shown) {
        EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Information);
        EXPECT_EQ(shown.title, "Export Stop Motion Sequence");
    }
    // A folder question cancelled ends it quietly.
    setCaptureKey(0, 0);
    // With no answer queued the folder question counts as cancelled, and no report may follow it.
    messages.clear();
    d.exportStopMotionImageSequence();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
}

// The capture group is the first group listing a capture picture; positions and counts follow it.
TEST_F(CaptureExportFixture, CaptureQueriesFindTheCaptureGroup)
{
    EXPECT_EQ(d.stopMotionCaptureGroupPosition(), -1);
    EXPECT_EQ(d.stopMotionCaptureCount(), 0);
    ImageGroup plain;
    plain.GroupId = 2;
    Image picture;
    picture.ImageId = 1;
    d.images.push_back(picture);
    plain.ImageIds = {1};
    d.imageGroups.push_back(plain);
    setCaptureNames({"a.jpg", "b.jpg"});
    d.imageGroups.back().ImageIds.push_back(1); // a plain picture listed among the captures
    // The group at position 0 lists a picture without a capture name, so it is passed over. The
    // count takes in all listed ids, the plain picture too: 3.
    EXPECT_EQ(d.stopMotionCaptureGroupPosition(), 1);
    EXPECT_EQ(d.stopMotionCaptureCount(), 3);
    // Turns an index in the group into a position in the image list, where the plain picture is at
    // 0 and the captures at 1 and 2. Index 2 is the plain picture and gives -1, as do indexes
    // outside the group.
    EXPECT_EQ(d.stopMotionCaptureImagePosition(0), 1);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(1), 2);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(2), -1);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(3), -1);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(-1), -1);
    // The group is found again by its id after it moved in the list.
    std::swap(d.imageGroups[0], d.imageGroups[1]);
    EXPECT_EQ(d.stopMotionCaptureGroupPosition(), 0);
}

} // namespace
