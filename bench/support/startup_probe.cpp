// The program's own start, watched from inside: the same three start-up steps as the program's
// main, with marks taken on the way. It answers the start-up dialog with "New Project" as a
// person would, lets the event loop run for a second with the new, empty scene, and prints one
// line for the start-up bench:
//   startup-probe built=<ns> visible=<ns> usable=<ns> newscene=<ns> builtKB=<kB> usableKB=<kB>
//   rssKB=<kB> peakKB=<kB> heapFreeKB=<kB>
// Times are steady-clock nanoseconds (the clock the bench shares); memory from /proc/self/status.
//   built     the main window object exists
//   visible   the window's first frame, canvas included, has reached the screen
//   usable    the start-up dialog has been painted and takes input
//   newscene  the dialog's "New Project" has made the new scene
// heapFreeKB is the free memory the allocator keeps in its heap (resident, counted in rssKB): the
// program keeps up to 256 MiB rather than trimming it.
#include "app/main_window.h"
#include "app/startup.h"
#include "viewer/viewer.h"
#include "widgets/startup_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

    std::printf("startup-probe built=%lld visible=%lld usable=%lld newscene=%lld builtKB=%lld "
                "usableKB=%lld rssKB=%lld peakKB=%lld heapFreeKB=%lld\n",
                builtNs, visibleNs, dialogWatcher.usableNs, newSceneNs, builtKb,
                dialogWatcher.usableKb, statusKb("VmRSS"), statusKb("VmHWM"),
                (long long)(mallinfo2().fordblks / 1024));
    std::fflush(stdout);
    // The figures are out; tearing the window down is not part of the start.
    std::_Exit(visibleNs > 0 && dialogWatcher.usableNs > 0 ? 0 : 4);
}
