// Load Reference from the main window: a loaded picture keeps its window, each further window
// steps down and right, and closing one stores its place and lets it go.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "panels/reference_window.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSettings>

// Each test triggers the load_reference command on a real MainWindow and inspects the
// ReferenceWindow children that result. The file choices are queued in vktest::userMessages()
// before the command runs, so no one has to pick a file. Window places are compared as differences
// or against a geometry written to the window's own settings store. After a close, the posted
// deletions are delivered by hand before the children are counted again.
TEST(MainWindowReference, LoadedPicturesKeepTheirWindowsUntilClosed)
{
    MainWindow window;
    const QString picture = QDir(vktest::testTempDir()).filePath("reference.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::solidPng(Qt::darkCyan, 30, 20));
    file.close();

    vktest::userMessages().fileListAnswers.push_back({picture});
    vktest::userMessages().fileListAnswers.push_back({picture});
    cmdtest::command("load_reference")->trigger();
    cmdtest::command("load_reference")->trigger();
    QList<ReferenceWindow*> windows = window.findChildren<ReferenceWindow*>();
    ASSERT_EQ(windows.size(), 2);
    for (ReferenceWindow* reference : windows) {
        EXPECT_TRUE(reference->isVisible());
        EXPECT_EQ(reference->kind(), ReferenceMediaKind::SingleImage);
        EXPECT_EQ(reference->windowTitle(), "Reference — reference.png");
    }
    EXPECT_EQ(windows[1]->pos() - windows[0]->pos(), QPoint(28, 28));

    windows[0]->close();
    // The test runs no event loop here, so a deletion posted by close() has to be delivered
    // explicitly; otherwise the closed window would still be among the children. The old list then
    // holds a dangling pointer, hence the fresh lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows = window.findChildren<ReferenceWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->hasMedia());
}

// The first window opens where the last one closed; the third steps twice as far as the second,
// and closing one stores where it was for the next.
TEST(MainWindowReference, WindowsStepFromTheStoredPlaceAndTheCloseStoresTheirOwn)
{
    MainWindow window;
    const QString picture = QDir(vktest::testTempDir()).filePath("stepped.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::solidPng(Qt::darkCyan, 30, 20));
    file.close();

    const QPoint storedPlace(340, 260);
    {
        // This window exists only to produce a geometry blob in Qt's own format. It has no parent,
        // so findChildren below does not count it.
        ReferenceWindow closedBefore;
        closedBefore.move(storedPlace);
        closedBefore.resize(420, 310);
        window.settingsStore()->setValue(QStringLiteral("reference/floatgeometry"),
                                         closedBefore.saveGeometry());
    }
    for (int i = 0; i < 3; ++i) {
        vktest::userMessages().fileListAnswers.push_back({picture});
        cmdtest::command("load_reference")->trigger();
    }
    const QList<ReferenceWindow*> windows = window.findChildren<ReferenceWindow*>();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_EQ(windows[0]->pos(), storedPlace);
    EXPECT_EQ(windows[0]->size(), QSize(420, 310));
    EXPECT_EQ(windows[1]->pos() - windows[0]->pos(), QPoint(28, 28));
    // From (340, 260) the second window lands at (368, 288) and the third at (396, 316).
    EXPECT_EQ(windows[2]->pos() - windows[0]->pos(), QPoint(56, 56));

    // Copied before the close, because the window is gone once the deferred delete is delivered.
    const QPoint thirdPlace = windows[2]->pos();
    windows[2]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReferenceWindow next;
    ASSERT_TRUE(next.restoreGeometry(
        window.settingsStore()->value(QStringLiteral("reference/floatgeometry")).toByteArray()));
    // The third place differs from the one stored at the start, so a close that stored nothing
    // would fail here.
    EXPECT_EQ(next.pos(), thirdPlace);
    EXPECT_EQ(window.findChildren<ReferenceWindow*>().size(), 2);
}
