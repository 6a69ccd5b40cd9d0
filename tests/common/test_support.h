#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QImage;
class QProcessEnvironment;
class QWidget;

#include <functional>

class ManualClock;
class RecordingUserMessages;

namespace vktest {

// A folder of small input files kept with the tests.
QString fixturePath(const QString& relative);

// The environment for a child run of the test program itself: this process's, without the share
// of the tests it was given to run (a child runs exactly the test it is asked for).
QProcessEnvironment childTestEnvironment();

// The fresh temporary folder of the running test (removed when the test ends).
QString testTempDir();

// Where a test keeps a picture for a person to look at: "artefacts" beside the test program,
// never the working folder.
QString artefactPath(const QString& fileName);

// What the screen shows of a widget, kept as the artefact `artefactName` when one is given. The
// canvas paints itself outside the framebuffer a widget grab reads, so its pixels are only found
// on the screen.
QImage screenGrab(QWidget& widget, const QString& artefactName = QString());

// The PNG file bytes of a picture of one colour.
QByteArray solidPng(const QColor& colour, int width, int height);

// The bytes of a WAV file of `samples` samples of silence, 16-bit mono at `rate` Hz.
QByteArray silentWav(int rate, int samples);

// Writes `bytes` as the file `name` in the test's temporary folder and gives its path.
QString writeTempFile(const QString& name, const QByteArray& bytes);

// Brings a process-wide singleton back to a fresh state before every test. Register once, from a
// static initialiser in a test support file or from the test main.
void addSingletonReset(std::function<void()> reset);
void runSingletonResets();

// The seams every test starts with, installed and cleared before each test: user messages that
// are recorded and answered from queues (Cancel and No when a queue is empty), and a clock that
// moves only when a test advances it. The clock is one for the whole run: timers left armed by
// an earlier test fire when a later one advances past their time.
RecordingUserMessages& userMessages();
ManualClock& clock();
void installTestSeams();

// Whether a program the tests run (ffmpeg, ffprobe...) is on the PATH.
bool toolInstalled(const char* name);
// `./vk setup` installs every tool the tests use, so a missing one is a broken machine, not a
// reason to pass: VK_REQUIRE_TOOL fails the test, unless VK_TESTS_ALLOW_MISSING_TOOLS=1 is set,
// when it skips (for a developer's machine without them).
bool missingToolsAllowed();

} // namespace vktest

#define VK_REQUIRE_TOOL(name)                                                                      \
    do {                                                                                           \
        if (!vktest::toolInstalled(name)) {                                                        \
            if (vktest::missingToolsAllowed())                                                     \
                GTEST_SKIP() << (name) << " is not installed";                                     \
            FAIL() << (name) << " is not installed; ./vk setup installs it";                       \
        }                                                                                          \
    } while (false)

// Readable failure messages for the Qt types tests compare most.
#include <QColor>
#include <QPointF>
#include <QRectF>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "QColor(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha()
        << ")";
}
inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "QPointF(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << ")";
}
