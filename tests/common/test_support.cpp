#include "common/test_support.h"
#include "common/shown_window.h"

#include "color/color_palette_store.h"
#include "model/clipboard.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <vector>

namespace vktest {

namespace {
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

// Every main window initialises the palette store with its own settings object, which dies with
// the window: no test of any folder may reach the one an earlier test left behind.
const bool kPaletteStoreResetRegistered = [] {
    addSingletonReset([] { ColorPaletteStore::instance().resetState(); });
    return true;
}();

// The brush texture registry is process-wide: no test sees the stamps, tiles or shipped defaults
// another registered.
const bool kBrushTexturesReset = [] {
    addSingletonReset([] { BrushTextures::resetState(); });
    return true;
}();

// So are the shipped brush and fill folders that give the panels their tabs.
const bool kPanelCategoryFoldersReset = [] {
    addSingletonReset([] { PanelCategoryKeys::resetRegisteredFolders(); });
    return true;
}();
} // namespace

QString artefactPath(const QString& fileName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + fileName;
}

QImage screenGrab(QWidget& widget, const QString& artefactName)
{
    const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
    QScreen* screen = widget.screen();
    if (!screen)
        return QImage();
    const QImage grab =
        screen->grabWindow(0, topLeft.x(), topLeft.y(), widget.width(), widget.height()).toImage();
    if (!artefactName.isEmpty())
        grab.save(artefactPath(artefactName));
    return grab;
}

bool showWindow(QWidget& window)
{
    window.resize(1400, 900);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

bool showActiveWindow(QWidget& window)
{
    if (!showWindow(window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool toolInstalled(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

bool missingToolsAllowed()
{
    return qEnvironmentVariable("VK_TESTS_ALLOW_MISSING_TOOLS") == QLatin1String("1");
}

QProcessEnvironment childTestEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_FILTER"));
    return env;
}

QString fixturePath(const QString& relative)
{
    // The folder is given relative to the test executables' folder, so that this file compiles
    // the same in every clone and hits the compiler cache there.
    const QDir executables(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(executables.filePath(QStringLiteral(VK_FIXTURES_DIR) + u'/' + relative));
}

void addSingletonReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void runSingletonResets()
{
    // The program's own clipboard outlives no test: whatever one test copied, the next starts
    // without it, whichever singletons that test's folder resets.
    Clipboard::resetInstance();
    for (const auto& reset : resets())
        reset();
}

RecordingUserMessages& userMessages()
{
    static RecordingUserMessages messages;
    return messages;
}

ManualClock& clock()
{
    static ManualClock manual;
    return manual;
}

void installTestSeams()
{
    userMessages().clear();
    installUserMessages(&userMessages());
    installClock(&clock());
}

QByteArray solidPng(const QColor& colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray silentWav(int rate, int samples)
{
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(quint32(36 + samples * 2));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    u32(quint32(rate * 2)); // bytes a second
    u16(2);                 // bytes a frame
    u16(16);
    wav.append("data");
    u32(quint32(samples * 2));
    wav.append(QByteArray(samples * 2, '\0'));
    return wav;
}

QString writeTempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace vktest
