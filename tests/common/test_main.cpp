// The shared main of every test executable: one QApplication, a private HOME and XDG folders,
// QStandardPaths' test mode, and a fresh settings folder and fresh singletons for every test, so
// that no test reads or writes the user's real settings or documents, nor another test's.
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#ifdef VK_GL_TESTS
#include "app/surface_format.h"
#endif

namespace {

std::unique_ptr<QTemporaryDir> g_home;
std::unique_ptr<QTemporaryDir> g_testDir;

class FreshStateListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_testDir =
            std::make_unique<QTemporaryDir>(g_home->filePath(QStringLiteral("test-XXXXXX")));
        const QString settings = g_testDir->filePath(QStringLiteral("settings"));
        QDir().mkpath(settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        vktest::installTestSeams();
        vktest::runSingletonResets();
    }

    void OnTestEnd(const ::testing::TestInfo&) override { g_testDir.reset(); }
};

void pointEnvironmentAt(const QString& home)
{
    const auto set = [&](const char* name, const QString& sub) {
        const QString path = sub.isEmpty() ? home : QDir(home).filePath(sub);
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", QString());
    set("XDG_CONFIG_HOME", QStringLiteral(".config"));
    set("XDG_DATA_HOME", QStringLiteral(".local/share"));
    set("XDG_CACHE_HOME", QStringLiteral(".cache"));
    set("XDG_STATE_HOME", QStringLiteral(".local/state"));
    set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

namespace vktest {
QString testTempDir()
{
    return g_testDir ? g_testDir->path() : QString();
}
} // namespace vktest

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#ifdef VK_GL_TESTS
    // OpenGL needs a real X server (Xvfb); the offscreen platform has none.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(programSurfaceFormat());
#else
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif

    ::testing::InitGoogleTest(&argc, argv);

    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vktest-XXXXXX"));
    if (!g_home->isValid())
        return 2;
    pointEnvironmentAt(g_home->path());
    QStandardPaths::setTestModeEnabled(true);

    // Before anything can start a timer or ask the user: no test waits on the real clock or on
    // a window.
    vktest::installTestSeams();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumkin"));
    QApplication::setOrganizationName(QStringLiteral("Vellumkin"));

    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    const int result = RUN_ALL_TESTS();
    g_testDir.reset();
    g_home.reset();
    return result;
}
