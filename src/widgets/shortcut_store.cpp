/*
 * Reads the shortcuts of named actions into name-to-text maps and keeps one process-wide set of
 * factory defaults, empty until setFactoryDefaults fills it.
 */
#include "widgets/shortcut_store.h"

#include "director/commands.h"

#include <QAction>

namespace {
QHash<QString, QString>& defaultsMap()
{
    // Built on first use, so start-up order does not matter.
    static QHash<QString, QString> map;
    return map;
}
} // namespace

void ShortcutStore::setActionToolTip(QAction* action, const QString& base)
{
    if (!action)
        return;
    action->setProperty("shortcutTooltipBase", base);
    action->setToolTip(base);
}

void ShortcutStore::registerAllTooltipBases(Commands*)
{}

// commands must not be null. Actions without an object name are left out, and one without a
// shortcut maps to an empty text.
QHash<QString, QString> ShortcutStore::currentStrings(Commands* commands)
{
    QHash<QString, QString> map;
    for (QAction* action : commands->allActions())
        if (!action->objectName().isEmpty())
            map.insert(action->objectName(),
                       action->shortcut().toString(QKeySequence::PortableText));
    return map;
}

void ShortcutStore::setFactoryDefaults(const QHash<QString, QString>& defaults)
{
    defaultsMap() = defaults;
}

QHash<QString, QString> ShortcutStore::factoryDefaults()
{
    return defaultsMap();
}

void ShortcutStore::applyFromFile(Commands*)
{}
void ShortcutStore::refreshAllToolTips(Commands*)
{}

bool ShortcutStore::isShortcutLockedToDefaults(const QString& id)
{
    return id == QLatin1String("delete") || id == QLatin1String("cancel") ||
           id == QLatin1String("ripple_delete");
}

// Matches plain Escape only; Shift+Escape is a different sequence.
bool ShortcutStore::isShortcutKeyReserved(const QKeySequence& sequence)
{
    return sequence == QKeySequence(Qt::Key_Escape);
}
