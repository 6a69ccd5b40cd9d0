// The window's title as start-up leaves it: a project named on the command line is named in the
// title once the window shows; a start without one shows the product's name alone. The project
// case runs the program's start-up steps in a child process whose command line names the file,
// as a person starts the program on a project.
#include "app/main_window.h"
#include "app/startup.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/startup_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

namespace {

constexpr const char* kTitleChildVariable = "VK_COMMAND_LINE_TITLE_CHILD";

bool inTitleChild()
{
    return qEnvironmentVariableIsSet(kTitleChildVariable);
}

TEST(CommandLineTitle, AProjectNamedOnTheCommandLineIsNamedInTheTitle)
{
    if (inTitleChild())
        GTEST_SKIP() << "the parent's case";
    const QString project = QDir(vktest::testTempDir()).filePath(QStringLiteral("Fox.vkproj"));
    {
        MainWindow window;
        ASSERT_TRUE(Director::instance().saveProjectTo(project));
    }
    ASSERT_TRUE(QFileInfo::exists(project));

    QProcess child;
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(kTitleChildVariable, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Started in the project's folder and given its bare name, as from a terminal there.
    child.setWorkingDirectory(vktest::testTempDir());
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=CommandLineTitleChild.*"), QStringLiteral("Fox.vkproj")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(CommandLineTitleChild, TheOpenedProjectKeepsItsTitleThroughStartUp)
{
    if (!inTitleChild())
        GTEST_SKIP() << "runs in the child process only";
    ASSERT_EQ(MainWindow::projectPathFromArguments(QCoreApplication::arguments()),
              QStringLiteral("Fox.vkproj"));
    MainWindow window;
    EXPECT_FALSE(window.startupPromptPending());
    // The project is known by its whole path, which the recent list keeps.
    EXPECT_EQ(Director::instance().filePath,
              QDir::current().absoluteFilePath(QStringLiteral("Fox.vkproj")));
    showProgramWindow(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - Fox"));
    // Later title updates name it as well.
    Director::instance().setSceneDirty();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - Fox*"));
}

TEST(CommandLineTitle, AStartWithoutAProjectShowsTheProductName)
{
    if (inTitleChild())
        GTEST_SKIP() << "the parent's case";
    MainWindow window;
    ASSERT_TRUE(window.startupPromptPending());
    QString titleUnderDialog;
    // The start-up dialog that follows, once it shows: closed choosing nothing.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &window, [&] {
        if (auto* dialog = qobject_cast<StartupPopup*>(QApplication::activeModalWidget())) {
            titleUnderDialog = window.windowTitle();
            closer.stop();
            dialog->reject();
        }
    });
    closer.start(10);
    showProgramWindow(window);
    EXPECT_EQ(titleUnderDialog, QStringLiteral("Vellumkin"));
}

} // namespace
