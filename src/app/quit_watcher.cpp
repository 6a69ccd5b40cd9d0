/*
 * A filter on the application object sees the events of every object, so the flag rises only when
 * the target is the application itself, not a closing window.
 */
#include "app/quit_watcher.h"

#include "geometry/utilities.h"

#include <QCoreApplication>
#include <QEvent>

bool QuitWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() &&
        (event->type() == QEvent::Close || event->type() == QEvent::Quit))
        Utilities::setApplicationQuitting(true);
    return QObject::eventFilter(watched, event);
}
