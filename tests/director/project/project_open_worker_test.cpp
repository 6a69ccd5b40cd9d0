// The reading of a project file on its worker when the worker fails.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/project/project_open_worker.h"
#include "platform/parallel_tasks.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <new>
#include <system_error>
#include <thread>

namespace {

// A system that will not start the reading thread refuses it so, as it may under a thread limit.
std::thread refuseReadingThread(std::function<void()>)
{
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Memory that runs out while a file is read, or a reading thread the system will not start,
// fails the Open like a damaged file: the person is told why, the open scene, its name and its
// mark stay, and the next Open reads the file. The reader's exception used to reach the event
// loop and end the program, and so did the thread refused.
TEST(ProjectOpenWorker, AReadThatFailsOnItsWorkerIsToldAndTheOpenSceneStays)
{
    struct Case
    {
        const char* name;
        bool refuseThread; // else the read runs out of memory
        const char* reason;
    };
    const Case cases[] = {
        {"out of memory", false, "There was not enough memory."},
        {"no thread", true, "The system would start no further thread."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
        bool opened = true;
        if (c.refuseThread) {
            const ScopedParallelThreadStarter noThreads(refuseReadingThread);
            opened = d.openProject(path);
        } else {
            projectReadStarting = [] { throw std::bad_alloc(); };
            opened = d.openProject(path);
            projectReadStarting = nullptr;
        }
        EXPECT_FALSE(opened);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Open Failed"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not open: ") + path +
                                              QStringLiteral("\n\n") +
                                              QString::fromLatin1(c.reason));
        EXPECT_EQ(d.layers[0].name, QStringLiteral("Open now"));
        EXPECT_EQ(d.filePath, openPath);
        EXPECT_FALSE(d.sceneModified);

        messages.clear();
        EXPECT_TRUE(d.openProject(path));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(d.layers[0].name, QStringLiteral("In the file"));
        EXPECT_EQ(d.filePath, path);
    }
}

} // namespace
