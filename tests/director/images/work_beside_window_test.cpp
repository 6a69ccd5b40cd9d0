// Work done on a worker beside the window when the work fails there.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/images/work_beside_window.h"
#include "platform/parallel_tasks.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

// Work that throws on its worker (memory ran out while a picture was decoded), or whose worker
// the system will not start, ends as cancelled work does, so the caller keeps nothing of it, and
// the person is told why; the window goes on. Either used to end the program.
TEST(WorkBesideWindow, WorkThatFailsOnItsWorkerIsToldAndEndsAsCancelled)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString stopped =
        QStringLiteral("The work stopped before its end and changed nothing.\n\n");

    messages.clear();
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << QStringLiteral("/nowhere/still%1.png").arg(i);
    std::atomic<int> checked{0};
    EXPECT_FALSE(checkPicturesBesideWindow(d, paths, [&](std::size_t i) {
        if (i == 3)
            throw std::bad_alloc();
        ++checked;
    })) << "a check that ran out of memory passed as whole";
    EXPECT_LT(checked.load(), 8);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Work Stopped"));
    EXPECT_EQ(messages.shown[0].text, stopped + QStringLiteral("There was not enough memory."));

    messages.clear();
    std::unique_ptr<ExportProgressLink> progress;
    std::atomic<bool> cancel{false};
    runBesideWindow(
        nullptr, progress, [] { return std::unique_ptr<ExportProgressLink>(); }, 0, cancel,
        [] { throw std::runtime_error("the disk went away"); }, [] { return 0; });
    EXPECT_TRUE(cancel.load());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, stopped + QStringLiteral("the disk went away"));

    // A worker the system will not start: the work never runs and ends as cancelled, told so.
    messages.clear();
    cancel = false;
    bool ran = false;
    {
        const ScopedParallelThreadStarter noThreads([](std::function<void()>) -> std::thread {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        runBesideWindow(
            nullptr, progress, [] { return std::unique_ptr<ExportProgressLink>(); }, 0, cancel,
            [&] { ran = true; }, [] { return 0; });
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(cancel.load());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              stopped + QStringLiteral("The system would start no further thread."));

    // Work that does not throw is told nothing.
    messages.clear();
    EXPECT_TRUE(checkPicturesBesideWindow(d, paths, [](std::size_t) {}));
    EXPECT_TRUE(messages.shown.empty());
}

// The warning opens over the main window, as the questions of the imports that check pictures
// do, not wherever the system puts a window without one.
TEST(WorkBesideWindow, TheFailureIsToldOverTheMainWindow)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    QWidget window;
    rig.mainWindow.dialogOwner = &window;
    messages.clear();
    EXPECT_FALSE(checkPicturesBesideWindow(d, {QStringLiteral("/nowhere/still.png")},
                                           [](std::size_t) { throw std::bad_alloc(); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Work Stopped"));
    EXPECT_EQ(messages.shown[0].parent, &window);
    rig.mainWindow.dialogOwner = nullptr;
}

} // namespace
