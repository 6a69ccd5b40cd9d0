/*
 * Checks which events raise the application-wide quitting flag, first by calling the watcher's
 * filter directly and then by sending a quit through the application's installed filters. The last
 * test checks that the updater, even with quit handlers set, never asks for a quit. The flag
 * outlives each test, so the tests depend on it being lowered between them.
 */
#include "app/app_updater.h"
#include "app/main_window.h"
#include "app/quit_watcher.h"
#include "geometry/utilities.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The variable exists for its initializer, which registers the reset of the flag during static
// initialization, ahead of the tests.
const bool g_resetRegistered = [] {
    vktest::addSingletonReset([] { Utilities::setApplicationQuitting(false); });
    return true;
}();

class QuitWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { QCoreApplication::instance()->installEventFilter(&watcher); }
    void TearDown() override { QCoreApplication::instance()->removeEventFilter(&watcher); }
    QuitWatcher watcher;
};

TEST_F(QuitWatcherTest, CloseOrQuitOfTheApplicationRaisesTheFlag)
{
    for (QEvent::Type type : {QEvent::Close, QEvent::Quit}) {
        // Lowered in each round, or the Quit round would pass on the flag the Close round left
        // raised.
        Utilities::setApplicationQuitting(false);
        QEvent event(type);
        EXPECT_FALSE(watcher.eventFilter(QCoreApplication::instance(), &event));
        EXPECT_TRUE(Utilities::isApplicationQuitting());
    }
}

TEST_F(QuitWatcherTest, CloseOfAWindowOrOtherEventsLeaveTheFlag)
{
    // The same event type as above with another receiver: closing one panel is not the end of the
    // application.
    QWidget panel;
    QEvent close(QEvent::Close);
    EXPECT_FALSE(watcher.eventFilter(&panel, &close));
    QEvent other(QEvent::Show);
    EXPECT_FALSE(watcher.eventFilter(QCoreApplication::instance(), &other));
    EXPECT_FALSE(Utilities::isApplicationQuitting());
}

// Swallows the quit after the watcher saw it, so the test's application keeps running.
class QuitSwallower : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
};

TEST(QuitWatcher, QuitDeliveredToTheApplicationIsSeen)
{
    QObject* app = QCoreApplication::instance();
    QuitSwallower swallower;
    QuitWatcher watcher;
    // Filters installed later run first: the watcher, then the swallower.
    app->installEventFilter(&swallower);
    app->installEventFilter(&watcher);
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(app, &quit);
    app->removeEventFilter(&watcher);
    app->removeEventFilter(&swallower);
    EXPECT_TRUE(Utilities::isApplicationQuitting());
}

// Updates come with the system's packages: the layer is disabled, never contacts a server and
// says where updates come from.
TEST(AppUpdater, ReportsNoNetworkUpdate)
{
    EXPECT_FALSE(AppUpdater::isEnabled());
    AppUpdater::checkForUpdates();
    EXPECT_TRUE(AppUpdater::isInitialized());
    EXPECT_TRUE(AppUpdater::unavailableText().contains(QStringLiteral("not available")));
    EXPECT_TRUE(AppUpdater::unavailableText().contains(QStringLiteral("packages")));

    MainWindow window;
    bool asked = false;
    // Either handler would set the variable, and the first would also agree to quit, so a single
    // call to one of them fails the check below.
    AppUpdater::setHostQuitHandlers([&asked] { return asked = true; }, [&asked] { asked = true; });
    AppUpdater::initialize();
    AppUpdater::checkForUpdates();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(window.prepareToQuitForUpdate());
}

} // namespace
