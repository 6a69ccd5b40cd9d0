/*
 * Makes a path absolute and shows it by one of three ways: an installed handler, which replaces
 * the other two, the session bus, or the holding folder opened as a URL. The bus reply arrives
 * through the event loop after revealInFileManager has returned, so the fallback to the folder may
 * run much later than the call.
 */
#include "platform/reveal_file.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

namespace {

std::function<bool(const QString&)>& revealHandler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

void openHoldingFolder(const QString& absolute, const std::function<void()>& failed)
{
    const QFileInfo info(absolute);
    // A folder is opened itself, a file through its parent: /a/b.txt opens /a.
    const QString folder = info.isDir() ? absolute : info.absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) && failed)
        failed();
}

} // namespace

void setRevealFileHandler(std::function<bool(const QString&)> handler)
{
    revealHandler() = std::move(handler);
}

void revealInFileManager(const QString& path, std::function<void()> failed)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (revealHandler()) {
        if (!revealHandler()(absolute) && failed)
            failed();
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openHoldingFolder(absolute, failed);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs, not plain paths, hence the file URL in a list of one.
    call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
    // Asked without waiting: a file manager that is slow to start must not hold the window. When
    // none answers, the folder that holds the file is opened instead.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 3000));
    // The path and callback are captured by value because the caller's are gone when the reply
    // comes. No answer within 3000 ms counts as an error as well. The watcher is deleted later,
    // not at once, because it is still emitting the signal that runs this lambda.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, absolute, failed = std::move(failed)] {
                         if (watcher->isError())
                             openHoldingFolder(absolute, failed);
                         watcher->deleteLater();
                     });
}
