/*
 * The calls are all static, so no ShortcutStore object is needed; the state they share is the map
 * of factory defaults, empty until it is set.
 */
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

class Commands;
class QAction;

// Interim: the shortcut store's calls used by the command registration.
class ShortcutStore
{
public:
    static void setActionToolTip(QAction* action, const QString& base);
    static void registerAllTooltipBases(Commands* commands);
    static QHash<QString, QString> currentStrings(Commands* commands);
    // Replaces the whole map; nothing is merged with earlier defaults.
    static void setFactoryDefaults(const QHash<QString, QString>& defaults);
    static QHash<QString, QString> factoryDefaults();
    static void applyFromFile(Commands* commands);
    static void refreshAllToolTips(Commands* commands);
    static bool isShortcutLockedToDefaults(const QString& id);
    static bool isShortcutKeyReserved(const QKeySequence& sequence);
};
