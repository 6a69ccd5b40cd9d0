// The capture root and the capture camera travel in the project file: saved through the
// Director's own save, read back when the project is opened, and left alone by any other read.
#include "director/core/director.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array. The search for the block then returns -1, and
// the save test stops at its ASSERT_GE.
QByteArray savedDocument(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? decodeProjectSceneBytes(file, nullptr) : QByteArray();
}

CaptureStore& captureStore()
{
    return *StopMotionSession::instance().captureStore();
}

// The answer is set before the opening, because openProject may ask about unsaved changes while it
// runs. The list is assigned, not appended to, so an answer left over from an earlier opening does
// not carry into this one.
bool openAsAPersonDoes(const QString& path)
{
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    return Director::instance().openProject(path);
}

} // namespace

TEST(StopMotionCapturesFile, SaveAndReopenKeepTheCaptureRootAndCamera)
{
    Director::resetInstance();
    Director& d = Director::instance();
    StopMotionSession::instance().resetForNewProject();
    // The folder is named after the project, "Film" plus "_StopMotion", and lies beside
    // Film.vkproj. The copy opened further down gets its root by the same pattern.
    const QString root = vktest::testTempDir() + QStringLiteral("/Film_StopMotion");
    captureStore().setRootPath(root);
    StopMotionSession::instance().setCameraAtAbs(12);
    const QString path = vktest::testTempDir() + QStringLiteral("/Film.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));

    const QByteArray document = savedDocument(path);
    const qsizetype block = document.indexOf("<StopMotionCaptures>");
    ASSERT_GE(block, 0);
    // This also proves that the drawings are there: were they missing, indexOf would return -1,
    // and no valid block position is below that.
    EXPECT_LT(block, document.indexOf("<Drawings")) << "written before the motion paths";
    // The root was set without a closing slash. The store adds one, and the file carries the path
    // in that form.
    EXPECT_TRUE(document.contains("<Root>" + root.toUtf8() + "/</Root>"));
    EXPECT_TRUE(document.contains("<CameraAt>12</CameraAt>"));

    // Another project in between, then the saved one again.
    captureStore().setRootPath(vktest::testTempDir() + QStringLiteral("/other"));
    // Root and camera now differ from the saved ones, so 12 can only come back from the file and
    // not from a value left in the session.
    StopMotionSession::instance().setCameraAtAbs(3);
    d.sceneModified = false;
    // The open project's own path is not opened again: another one is open in between.
    d.filePath = vktest::testTempDir() + QStringLiteral("/Between.vkproj");
    ASSERT_TRUE(openAsAPersonDoes(path));
    EXPECT_EQ(captureStore().rootPath, root + QStringLiteral("/"));
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 12);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/LiveView")).isDir())
        << "the capture folders are made for the opened project";

    // A copy elsewhere names the original's folder, but takes its own.
    d.sceneModified = false;
    const QString copy = vktest::testTempDir() + QStringLiteral("/Film copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    // The copy has the same bytes, so its Root element still names Film_StopMotion. The expected
    // root follows the copy's own file name instead, while the camera, 12, still comes from the
    // document.
    ASSERT_TRUE(openAsAPersonDoes(copy));
    EXPECT_EQ(captureStore().rootPath,
              vktest::testTempDir() + QStringLiteral("/Film copy_StopMotion/"));
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 12);
}

TEST(StopMotionCapturesFile, AProjectWithoutCapturesWritesNoBlockAndClearsTheStore)
{
    Director::resetInstance();
    Director& d = Director::instance();
    StopMotionSession::instance().resetForNewProject();
    const QString path = vktest::testTempDir() + QStringLiteral("/Plain.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    EXPECT_FALSE(savedDocument(path).contains("StopMotionCaptures"));

    // A root and a camera other than the defaults are put in place first; otherwise the checks
    // below would pass even if opening cleared nothing.
    captureStore().setRootPath(vktest::testTempDir() + QStringLiteral("/previous"));
    StopMotionSession::instance().setCameraAtAbs(8);
    d.sceneModified = false;
    const QString copy = vktest::testTempDir() + QStringLiteral("/Plain copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(openAsAPersonDoes(copy));
    EXPECT_TRUE(StopMotionSession::instance().isTemporaryCaptureRoot(captureStore().rootPath))
        << "the previous project's root is gone";
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 0);
}

TEST(StopMotionCapturesFile, ReadingADocumentKeepsTheBlockForLaterAndLeavesTheStoreAlone)
{
    StopMotionSession::instance().resetForNewProject();
    captureStore().setRootPath(QStringLiteral("/open/project/caps"));
    captureStore().setCameraAtAbs(4);
    // The block sits between two other sections and holds an unknown element with a child, so
    // reading must step over a whole subtree and still find its way.
    const QByteArray document =
        "<body><Layers/><StopMotionCaptures><Root>/elsewhere/caps</Root><CameraAt>9</CameraAt>"
        "<Unknown><Deep/></Unknown></StopMotionCaptures><Drawings/></body>";
    SceneLoad load;
    SceneLoadOptions options;
    options.libraryItem = true;
    QString error;
    ASSERT_TRUE(readSceneLoad(document, {}, load, &error, options)) << error.toStdString();
    EXPECT_EQ(captureStore().rootPath, QStringLiteral("/open/project/caps/"));
    EXPECT_EQ(captureStore().cameraAtAbs, 4);

    // What was kept reads as the block itself.
    CaptureStore read;
    QXmlStreamReader reader(load.stopMotionCapturesXml);
    // This moves past the document start to the first element, where readRefsXml takes over. On
    // empty or broken XML atEnd ends the loop, and the name check below fails.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    ASSERT_EQ(reader.name(), QLatin1String("StopMotionCaptures"));
    // The block is read into a store local to the test, so the session's store plays no part in
    // these results.
    EXPECT_TRUE(read.readRefsXml(reader));
    EXPECT_EQ(read.rootPath, QStringLiteral("/elsewhere/caps/"));
    EXPECT_EQ(read.cameraAtAbs, 9);
    // The session is shared with the other tests, so the made-up root and camera are cleared from
    // it.
    StopMotionSession::instance().resetForNewProject();
}
