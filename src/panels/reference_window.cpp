#include "panels/reference_window.h"

#include <QDir>
#include <QStandardPaths>

void ReferenceWindow::purgeTempCache()
{
    // Only our own folder under the cache location, never a path from outside.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return;
    QDir cache(base + QStringLiteral("/reference_frames"));
    if (cache.exists())
        cache.removeRecursively();
}
