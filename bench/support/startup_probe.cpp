// The program's own start, watched from inside: the same three start-up steps as the program's
// main, with marks taken on the way. It answers the start-up dialog with "New Project" as a
// person would, lets the event loop run for a second with the new, empty scene, and prints one
// line for the start-up bench:
//   startup-probe built=<ns> visible=<ns> usable=<ns> newscene=<ns> builtKB=<kB> usableKB=<kB>
//   rssKB=<kB> peakKB=<kB> heapFreeKB=<kB> libKB=<kB> ownKB=<kB>
// Times are steady-clock nanoseconds (the clock the bench shares); memory from /proc/self/status.
//   built     the main window object exists
//   visible   the window's first frame, canvas included, has reached the screen
//   usable    the start-up dialog has been painted and takes input
//   newscene  the dialog's "New Project" has made the new scene
// libKB is the resident part of file-backed mappings (the program's and the libraries' code and
// their read-only data, shared with other processes); ownKB is the rest: heap, anonymous and
// shared-memory mappings, stacks and the graphics driver's buffers. With VK_STARTUP_SMAPS set to a
// file name, the resident mappings are written there, largest first.
// heapFreeKB is the free memory the allocator keeps in its heap (resident, counted in rssKB): the
// program keeps up to 256 MiB rather than trimming it.
#include "app/main_window.h"
#include "app/startup.h"
#include "panels/startup_dialog.h"
#include "viewer/viewer.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
long long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resident kB of file-backed mappings and of everything else, from /proc/self/smaps; the mappings
// themselves go to the file VK_STARTUP_SMAPS names, when set.
std::pair<long long, long long> residentSplitKb()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {-1, -1};
    long long fileKb = 0;
    long long ownKb = 0;
    std::vector<std::pair<long long, QByteArray>> mappings;
    QByteArray name;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !line.endsWith(':')) {
            name = fields.size() >= 6 ? fields.mid(5).join(' ') : QByteArray("[anon]");
            continue;
        }
        if (fields.size() >= 2 && fields[0] == "Rss:") {
            const long long kb = fields[1].toLongLong();
            // Files on disk, except the driver's device nodes and memory posing as files.
            const bool file = name.startsWith('/') && !name.startsWith("/dev/") &&
                              !name.startsWith("/memfd:") && !name.startsWith("/SYSV") &&
                              !name.endsWith("(deleted)");
            (file ? fileKb : ownKb) += kb;
            if (kb > 0)
                mappings.emplace_back(kb, name);
        }
    }
    if (const QByteArray out = qgetenv("VK_STARTUP_SMAPS"); !out.isEmpty()) {
        std::sort(mappings.begin(), mappings.end(),
                  [](const auto& x, const auto& y) { return x.first > y.first; });
        QFile file(QString::fromLocal8Bit(out));
        if (file.open(QIODevice::WriteOnly))
            for (const auto& [kb, mapping] : mappings)
                file.write(QByteArray::number(kb) + " kB " + mapping + '\n');
    }
    return {fileKb, ownKb};
}

// Watches the start-up dialog: its first paint makes the program usable; the next turn of the
// event loop presses "New Project".
class DialogWatcher : public QObject
{
public:
    long long usableNs = 0;
    long long usableKb = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* popup = qobject_cast<StartupPopup*>(watched);
        if (popup && event->type() == QEvent::Paint && usableNs == 0) {
            usableNs = -1;
            QTimer::singleShot(0, popup, [this, popup] {
                usableNs = nowNs();
                usableKb = statusKb("VmRSS");
                for (QPushButton* button : popup->findChildren<QPushButton*>()) {
                    if (button->text() == StartupPopup::tr("New Project")) {
                        button->click();
                        return;
                    }
                }
                std::fprintf(stderr, "startup-probe: no New Project button\n");
                std::_Exit(3);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    prepareProgramProcess();
    QApplication app(argc, argv);
    QTranslator translator;
    setUpProgramApplication(app, translator);

    // A start that hangs is reported, not waited for.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "startup-probe: no new scene after 120 s\n");
        std::_Exit(2);
    });
    watchdog.start(120000);

    DialogWatcher dialogWatcher;
    app.installEventFilter(&dialogWatcher);

    MainWindow window;
    const long long builtNs = nowNs();
    const long long builtKb = statusKb("VmRSS");
    long long visibleNs = 0;
    if (auto* viewer = window.findChild<Viewer*>()) {
        QObject::connect(viewer, &QOpenGLWidget::frameSwapped, viewer, [&visibleNs] {
            if (visibleNs == 0)
                visibleNs = nowNs();
        });
    }
    showProgramWindow(window);
    const long long newSceneNs = nowNs();

    // The new scene settles: whatever start-up left for the event loop runs now.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();

    const auto [libKb, ownKb] = residentSplitKb();
    std::printf("startup-probe built=%lld visible=%lld usable=%lld newscene=%lld builtKB=%lld "
                "usableKB=%lld rssKB=%lld peakKB=%lld heapFreeKB=%lld libKB=%lld ownKB=%lld\n",
                builtNs, visibleNs, dialogWatcher.usableNs, newSceneNs, builtKb,
                dialogWatcher.usableKb, statusKb("VmRSS"), statusKb("VmHWM"),
                (long long)(mallinfo2().fordblks / 1024), libKb, ownKb);
    std::fflush(stdout);
    // The figures are out; tearing the window down is not part of the start.
    std::_Exit(visibleNs > 0 && dialogWatcher.usableNs > 0 ? 0 : 4);
}
