// The reading of a project file on its worker when the worker fails.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/project/project_open_worker.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QString>

#include <new>

namespace {

// Memory that runs out while a file is read fails the Open like a damaged file: the person is
// told why, the open scene, its name and its mark stay, and the next Open reads the file. The
// reader's exception used to reach the event loop and end the program.
TEST(ProjectOpenWorker, AReadThatRunsOutOfMemoryIsToldAndTheOpenSceneStays)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    d.layers[0].name = QStringLiteral("In the file");
    const QString path = vktest::testTempDir() + QStringLiteral("/read.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    d.layers[0].name = QStringLiteral("Open now");
    const QString openPath = d.filePath;
    d.sceneModified = false;
    messages.clear();

    struct Reset
    {
        ~Reset() { projectReadStarting = nullptr; }
    } reset;
    projectReadStarting = [] { throw std::bad_alloc(); };
    EXPECT_FALSE(d.openProject(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Open Failed"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not open: ") + path +
                                          QStringLiteral("\n\nThere was not enough memory."));
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Open now"));
    EXPECT_EQ(d.filePath, openPath);
    EXPECT_FALSE(d.sceneModified);

    projectReadStarting = nullptr;
    messages.clear();
    EXPECT_TRUE(d.openProject(path));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d.layers[0].name, QStringLiteral("In the file"));
    EXPECT_EQ(d.filePath, path);
}

} // namespace
