#pragma once

#include "director/core/commands.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QKeySequence;
class QWidget;

// Command id -> key text in QKeySequence's portable form; "" means no shortcut.
using ShortcutMap = QHash<QString, QString>;

// The slugs under which the shortcut editor, the cheat sheet and the exchange files group
// commands.
class ShortcutCategories
{
public:
    ShortcutCategories() = delete;

    // Values outside Playback..Scene are "other".
    static QString slugForShortcutCategory(ShortcutCategory category);
    // Exact, case-sensitive match; anything else (also "all" and "other") is Other.
    static ShortcutCategory categoryFromSlug(const QString& slug);
    static QString categorySlugForActionId(const QString& id);
    static QString categorySlugForAction(const QAction* action);
    // "all" first, then the eight category slugs in enumeration order.
    static QStringList orderedCategorySlugs();
};

// What applying an imported shortcut map did.
struct ShortcutImportSummary
{
    int appliedCount = 0;
    int unregisteredCount = 0;
    int reservedCount = 0;
    // Each once, sorted.
    QStringList unregisteredIds;
};

// Everything about key assignments that outlives one dialog: the user's "shortcuts.json" beside
// the settings file, the factory-default map, applying maps to the registered commands with the
// protected ids and keys, and the tooltips that show each command's current keys.
class ShortcutStore
{
public:
    ShortcutStore() = delete;

    // "delete", "cancel" and "ripple_delete" keep their registered keys whatever is applied.
    static bool isShortcutLockedToDefaults(const QString& id);
    // The bare Escape key backs out of every gesture and is never given to a command.
    static bool isShortcutKeyReserved(const QKeySequence& sequence);
    // Equal sequences clash, and so do the two forms a US keyboard reports for one brace
    // keystroke: "}" and Shift+"]", "{" and Shift+"[" (single-combination sequences only).
    static bool shortcutsClash(const QKeySequence& a, const QKeySequence& b);
    // Every key the command answers to: its shortcut list, or its one primary shortcut when the
    // list is empty.
    static QList<QKeySequence> effectiveShortcuts(const QAction* action);
    // The commands with an id, other than `command` (and any listed under its id), one of whose
    // keys clashes with `sequence`, in registry order.
    static QList<QAction*> commandsHoldingKey(Commands* commands, const QKeySequence& sequence,
                                              const QAction* command);

    // "shortcuts.json" in the settings store's folder; empty when the store has no file.
    static QString filePath();
    // Empty on any problem. A file that exists but cannot be read or parsed, or is larger than
    // kMaxExchangeFileBytes, is reported on the debug output and marked: the next saveToFile sets
    // it aside instead of removing it or writing over it.
    static ShortcutMap loadFromFile();
    // Writes the whole map, or removes the file when the map equals the factory defaults. A file
    // that did not read is first kept beside it (".unreadable"); when it cannot be, nothing is
    // written. False, with the reason in `error` when given, when the map did not reach the file.
    static bool saveToFile(const ShortcutMap& map, QString* error = nullptr);

    static ShortcutMap currentStrings(Commands* commands);
    // A map holds one key a command; a command left at its first registered key also gets its
    // other registered keys back (Home beside Meta+, for the first frame).
    static void applyToCommands(Commands* commands, const ShortcutMap& map);
    // Also tells the person, once, when the file could not be read, so that default keys are not
    // taken for their assignments gone.
    static void applyFromFile(Commands* commands);
    static void setFactoryDefaults(const ShortcutMap& map);
    // The commands' keys as they stand now become the factory defaults, all keys of each kept.
    static void takeFactoryDefaults(Commands* commands);
    // Each listed command that holds just its first registered key gets its other registered keys
    // back, those no other command holds.
    static void restoreFactoryAlternates(Commands* commands, const QStringList& ids);
    // The defaults kept by the last setFactoryDefaults (id to primary key text).
    static ShortcutMap factoryDefaults();
    static void resetToFactoryDefaults(Commands* commands);

    // ---- exchange files (shortcut_exchange.cpp) ----
    // JSON, or CSV for a ".csv" path in any letter case; the folder is made when missing. False
    // when the file could not be written, with the reason in `error`. Without a registry the CSV
    // label and category columns stay empty.
    static bool writeShortcutMapToFile(const QString& path, const ShortcutMap& map,
                                       Commands* commands, QString* error = nullptr);
    // Fills `map` and returns an empty text, or returns the error to show (`map` then holds
    // nothing usable).
    static QString parseShortcutMapFromFile(const QString& path, ShortcutMap& map);
    // Assigns each key in id order, taking it away from any other command it clashes with.
    static ShortcutImportSummary applyImportedMap(Commands* commands, const ShortcutMap& map);
    // Exchange files, and shortcut files, larger than this are not read.
    static constexpr qint64 kMaxExchangeFileBytes = 4 * 1024 * 1024;

    static QString formatToolTipWithShortcut(const QString& base, const QAction* action);
    // The tooltip without a trailing key hint such as " (Ctrl + Z)"; other parentheses stay.
    static QString stripShortcutSuffix(const QString& toolTip);
    static void setActionToolTip(QAction* action, const QString& base);
    // While the action has no key of its own its tooltip names the current keys of the command
    // `otherId`, which does the same work where it applies; the key hint in its text goes.
    static void setToolTipKeysFrom(QAction* action, const QString& otherId);
    static void refreshActionToolTip(QAction* action);
    static void registerAllTooltipBases(Commands* commands);
    static void refreshAllToolTips(Commands* commands);
    // Tool buttons copy their action's tooltip only when they are made; this brings new key
    // texts onto them.
    static void syncToolButtonToolTips(QWidget* root);
};
