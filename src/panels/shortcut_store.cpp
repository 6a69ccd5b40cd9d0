/*
 * Keeps the key of each command as text, moves it between the registered actions and a JSON file,
 * and rebuilds tooltips from the keys in force. takeFactoryDefaults has to run while the actions
 * still hold their registered keys, so before applyFromFile, which loads the file and hands the
 * map to applyToCommands. Three function-local statics carry state between calls: the default map,
 * the full key lists of commands with several keys, and the path of a file that did not read.
 * loadFromFile sets that path and saveToFile acts on it. Tooltips do not follow key changes by
 * themselves: refresh the actions first, then the tool buttons.
 */
#include "panels/shortcut_store.h"

#include "seams/settings_store.h"
#include "seams/user_file_notice.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QKeySequence>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

// Dynamic property with the tooltip text without keys. Each refresh builds on it, so key hints do
// not pile up in the visible text.
const char* const kTooltipBaseProperty = "shortcutTooltipBase";
// The id of the command whose keys a command's tooltip names while it has none of its own.
const char* const kTooltipKeysFromProperty = "shortcutTooltipKeysFrom";

// The table order has to match the numeric values of ShortcutCategory, as callers cast between the
// two. Indexes 0 to 6 pick their own entry; whatever else comes in, such as -1 or 12, gives entry
// 7, "other".
const QString& slugAt(int category)
{
    static const QString slugs[] = {
        QStringLiteral("playback"), QStringLiteral("editing"), QStringLiteral("drawing"),
        QStringLiteral("view"),     QStringLiteral("file"),    QStringLiteral("library"),
        QStringLiteral("scene"),    QStringLiteral("other"),
    };
    return slugs[category >= 0 && category <= 6 ? category : 7];
}

// Empty until setFactoryDefaults runs. saveToFile reads an empty map as "defaults not known" and
// then does not remove the file.
ShortcutMap& factoryDefaultMap()
{
    static ShortcutMap map;
    return map;
}

// Every key each command was registered with, for the few that answer to more than one.
QHash<QString, QList<QKeySequence>>& factoryKeyLists()
{
    // Holds entries just for commands with two or more keys. setFactoryDefaults empties it, so it
    // has to be filled after that call.
    static QHash<QString, QList<QKeySequence>> lists;
    return lists;
}

// The shortcut file that last failed to read: a save must not remove it or write over it, as
// the map in force holds none of what it does. Keyed by path, so a store moved elsewhere starts
// clean.
QString& unreadableShortcutFile()
{
    static QString path;
    return path;
}

// Translates at run time, so a literal passed in needs QT_TRANSLATE_NOOP at the call for the
// translation tools to find it.
QString shortcutStoreText(const char* text)
{
    return QCoreApplication::translate("ShortcutStore", text);
}

// A key hint such as "Ctrl + Shift + Z", "Space" or "[" (checked case-insensitively). The
// bracket and equals keys are hints too: without them "Decrease Brush Size ([)" kept its hint in
// the base and showed the key twice. The slash is a hint only on its own: "(wobble/boil)" is
// words.
const QRegularExpression& keyHintPattern()
{
    // The character class takes letters and spaces, so ordinary words match as well. That is why
    // stripShortcutSuffix turns away hints with certain words before it asks this pattern.
    static const QRegularExpression pattern(
        QStringLiteral("^(((Ctrl|Shift|Alt|Meta)(\\s*\\+\\s*)?)*"
                       "([A-Za-z0-9.+,\\-\\s\\[\\]=]|Backspace|Delete|Escape|Space)+|/)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Brace keys are reported as the bracket key with Shift on a US layout; compare in that form.
QKeySequence normalisedForClash(const QKeySequence& sequence)
{
    // Sequences of several strokes come back unchanged, so they clash only when they are equal.
    if (sequence.count() != 1)
        return sequence;
    const QKeyCombination combination = sequence[0];
    // Shift is added to the modifiers already there: "}" with or without Shift becomes Shift+],
    // and Ctrl+} becomes Ctrl+Shift+].
    const Qt::KeyboardModifiers shifted = combination.keyboardModifiers() | Qt::ShiftModifier;
    if (combination.key() == Qt::Key_BraceRight)
        return QKeySequence(QKeyCombination(shifted, Qt::Key_BracketRight));
    if (combination.key() == Qt::Key_BraceLeft)
        return QKeySequence(QKeyCombination(shifted, Qt::Key_BracketLeft));
    return sequence;
}

// QKeySequence turns words it does not know into Key_unknown rather than an empty sequence; such
// a text did not parse either.
bool parsedCleanly(const QKeySequence& sequence)
{
    // An empty sequence counts as not parsed, so callers deal with "no shortcut" before they ask.
    // One unknown key among several strokes is enough to refuse the whole sequence.
    if (sequence.isEmpty())
        return false;
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown)
            return false;
    }
    return true;
}

// Needs a non-null action; currentStrings filters the null ones out beforehand.
QKeySequence firstShortcut(const QAction* action)
{
    const QList<QKeySequence> list = action->shortcuts();
    return list.isEmpty() ? action->shortcut() : list.first();
}

// A command left sharing its key with another one goes back to a key of its own.
void applyFallbackOnClash(Commands* commands, const QString& id, const QKeySequence& fallback)
{
    // A command with no key stays without one: the fallback is for a clash, not for a shortcut
    // that was cleared.
    QAction* action = commands->getActionById(id);
    if (!action || action->shortcut().isEmpty())
        return;
    const QKeySequence own = action->shortcut();
    for (QAction* other : commands->allActions()) {
        // Actions without an object name have no command id and do not count as rivals.
        if (!other || other == action || other->objectName().isEmpty() ||
            other->shortcut().isEmpty())
            continue;
        if (ShortcutStore::shortcutsClash(own, other->shortcut())) {
            action->setShortcut(fallback);
            return;
        }
    }
}

} // namespace

QString ShortcutCategories::slugForShortcutCategory(ShortcutCategory category)
{
    return slugAt(static_cast<int>(category));
}

ShortcutCategory ShortcutCategories::categoryFromSlug(const QString& slug)
{
    // Stops before index 7, so "other" takes the same way out as an unknown slug.
    for (int category = 0; category <= 6; ++category) {
        if (slugAt(category) == slug)
            return static_cast<ShortcutCategory>(category);
    }
    return ShortcutCategory::Other;
}

QString ShortcutCategories::categorySlugForActionId(const QString& id)
{
    return slugForShortcutCategory(Commands::instance().categoryForActionId(id));
}

// The object name of an action is its command id, which is what the registry is asked for. A null
// action is "other".
QString ShortcutCategories::categorySlugForAction(const QAction* action)
{
    if (!action)
        return slugAt(7);
    return categorySlugForActionId(action->objectName());
}

QStringList ShortcutCategories::orderedCategorySlugs()
{
    static const QStringList slugs = [] {
        QStringList list{QStringLiteral("all")};
        // Runs to 7, unlike the loop in categoryFromSlug, so that "other" is listed too: nine
        // entries with "all".
        for (int category = 0; category <= 7; ++category)
            list << slugAt(category);
        return list;
    }();
    return slugs;
}

// applyToCommands and restoreFactoryAlternates both skip these ids, so a map entry for one of them
// neither changes nor clears its key.
bool ShortcutStore::isShortcutLockedToDefaults(const QString& id)
{
    return id == QLatin1String("delete") || id == QLatin1String("cancel") ||
           id == QLatin1String("ripple_delete");
}

// Only Escape by itself matches; with a modifier, as in Shift+Escape, it is another sequence and
// may be assigned.
bool ShortcutStore::isShortcutKeyReserved(const QKeySequence& sequence)
{
    return !sequence.isEmpty() && sequence == QKeySequence(Qt::Key_Escape);
}

// Two commands without a key do not clash, hence the early return for empty sequences. Modifiers
// still count after normalising: Ctrl+} clashes with Ctrl+Shift+] but not with Shift+].
bool ShortcutStore::shortcutsClash(const QKeySequence& a, const QKeySequence& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    return normalisedForClash(a) == normalisedForClash(b);
}

QList<QKeySequence> ShortcutStore::effectiveShortcuts(const QAction* action)
{
    if (!action)
        return {};
    QList<QKeySequence> list = action->shortcuts();
    if (list.isEmpty() && !action->shortcut().isEmpty())
        list << action->shortcut();
    return list;
}

QList<QAction*> ShortcutStore::commandsHoldingKey(Commands* commands, const QKeySequence& sequence,
                                                  const QAction* command)
{
    QList<QAction*> holders;
    if (!commands || sequence.isEmpty())
        return holders;
    for (QAction* other : commands->allActions()) {
        // The object name is compared as well as the pointer, so a second action under the same id
        // is not reported as a rival. With a null `command` no action is left out on these
        // grounds.
        if (!other || other == command || other->objectName().isEmpty() ||
            (command && other->objectName() == command->objectName()))
            continue;
        // Looks at all keys of the other command, so a clash with one of its alternates counts
        // too.
        const QList<QKeySequence> keys = effectiveShortcuts(other);
        if (std::any_of(keys.begin(), keys.end(), [&sequence](const QKeySequence& key) {
                return !key.isEmpty() && shortcutsClash(key, sequence);
            }))
            holders << other;
    }
    return holders;
}

// Worked out anew on each call, so the path follows the settings store. With settings in
// "conf/app.ini" it is the absolute path of "conf/shortcuts.json".
QString ShortcutStore::filePath()
{
    const auto store = openSettingsStore();
    const QString settingsFile = store->fileName();
    if (settingsFile.isEmpty())
        return QString();
    return QDir(QFileInfo(settingsFile).absolutePath()).filePath(QStringLiteral("shortcuts.json"));
}

ShortcutMap ShortcutStore::loadFromFile()
{
    ShortcutMap map;
    const QString path = filePath();
    // Cleared before the early return, so a missing file does not keep the mark of an earlier
    // load.
    unreadableShortcutFile().clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return map;
    // Marked until it proves readable; every early return below is a file that did not read. A
    // folder in its place holds no shortcuts to keep.
    if (QFileInfo(path).isFile())
        unreadableShortcutFile() = path;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[Shortcuts] cannot read" << path << "-" << file.errorString()
                             << "- keeping the default shortcuts";
        return map;
    }
    // Bounded as an imported map is: a huge or runaway file is not read into memory at each start.
    const QByteArray bytes = file.read(kMaxExchangeFileBytes + 1);
    // The read asked for one byte more than the limit, so a file of exactly 4194304 bytes passes
    // and one byte more shows up here.
    if (bytes.size() > kMaxExchangeFileBytes) {
        qWarning().noquote()
            << "[Shortcuts] ignoring" << path << "- it is larger than"
            << kMaxExchangeFileBytes / (1024 * 1024)
            << "MiB, too large to be a shortcut map - keeping the default shortcuts";
        return map;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning().noquote() << "[Shortcuts] ignoring damaged" << path << "-"
                             << (parseError.error != QJsonParseError::NoError
                                     ? parseError.errorString()
                                     : QStringLiteral("the root is not an object"));
        return map;
    }

    // A missing "shortcuts" member is not damage: toObject() then gives an empty object, and the
    // file counts as read. Only a member of another type is refused.
    const QJsonValue listed = document.object().value(QStringLiteral("shortcuts"));
    if (!listed.isUndefined() && !listed.isObject()) {
        qWarning().noquote() << "[Shortcuts] ignoring damaged" << path
                             << "- its shortcuts are not an object";
        return map;
    }
    const QJsonObject shortcuts = listed.toObject();
    // A value that is not a string is stored as "", which applyToCommands takes as "no shortcut":
    // an entry with the number 5 leaves its command without a key.
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it)
        map.insert(it.key(), it.value().isString() ? it.value().toString() : QString());
    // The mark goes only here, once the whole file has been understood.
    unreadableShortcutFile().clear();
    return map;
}

bool ShortcutStore::saveToFile(const ShortcutMap& map, QString* error)
{
    // Stores the reason if the caller wants one and returns false, so that each failure below is a
    // single return.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString path = filePath();
    // Without a settings file there is nowhere to save; this failure carries an empty reason.
    if (path.isEmpty())
        return fail(QString());

    // Has to come before both the removal and the write below, as either would lose the unread
    // content.
    if (unreadableShortcutFile() == path && QFileInfo::exists(path)) {
        QString aside = path + QStringLiteral(".unreadable");
        // Tries ".unreadable", then ".unreadable-2" up to ".unreadable-999", so files set aside
        // earlier are kept. The loop can end on a name that is taken, so the next condition checks
        // it once more.
        for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n)
            aside = path + QStringLiteral(".unreadable-%1").arg(n);
        if (QFileInfo::exists(aside) || !(QFile::rename(path, aside) || QFile::copy(path, aside)))
            return fail(shortcutStoreText(QT_TRANSLATE_NOOP(
                "ShortcutStore",
                "It could not be read when Vellumkin started, nor set aside, so it was not "
                "written over.")));
        // The content is now kept under the other name, so the mark can go even if removing the
        // original fails below.
        unreadableShortcutFile().clear();
        // A copy left the unread file in place: it goes now, so the new map is not kept beside
        // stale keys; a rename already moved it.
        QFile left(path);
        if (left.exists() && !left.remove())
            return fail(left.errorString());
    }
    unreadableShortcutFile().clear();

    // Back at the defaults: no file, so that later changes to the defaults reach this user.
    const ShortcutMap& defaults = factoryDefaultMap();
    // Without the isEmpty() test, an empty map saved before the defaults are known would equal
    // them and delete the user's file.
    if (!defaults.isEmpty() && map == defaults) {
        QFile file(path);
        // A file that is already absent is a success: the defaults are in force either way.
        if (!file.exists() || file.remove())
            return true;
        return fail(file.errorString());
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning().noquote() << "[Shortcuts] cannot create the folder of" << path;
        return fail(QCoreApplication::translate("ShortcutStore", "The folder %1 could not be made.")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    }

    QJsonObject shortcuts;
    for (auto it = map.begin(); it != map.end(); ++it)
        shortcuts.insert(it.key(), it.value());
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("shortcuts"), shortcuts);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    // Written whole or not at all: a failed write leaves the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "[Shortcuts] cannot write" << path << "-" << file.errorString();
        return fail(file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        qWarning().noquote() << "[Shortcuts] writing" << path << "failed -" << file.errorString();
        // Copied before cancelWriting(), which replaces the error text with its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // Until the commit the data sits in a temporary file; only this call puts it in place of the
    // old one, so its result decides whether the save worked.
    if (!file.commit()) {
        qWarning().noquote() << "[Shortcuts] saving" << path << "failed -" << file.errorString();
        return fail(file.errorString());
    }
    return true;
}

// Commands without a key are listed with "", so the map is complete. The defaults are taken in
// this same form, so unchanged first keys compare equal in saveToFile. The portable text does not
// depend on the platform or language.
ShortcutMap ShortcutStore::currentStrings(Commands* commands)
{
    ShortcutMap map;
    if (!commands)
        return map;
    for (QAction* action : commands->allActions()) {
        if (!action || action->objectName().isEmpty())
            continue;
        map.insert(action->objectName(),
                   firstShortcut(action).toString(QKeySequence::PortableText));
    }
    return map;
}

// Commands the map does not name keep their keys. An empty text clears the key, while a text that
// does not parse, or the reserved key, leaves the present one: "Ctrl+Z" is set, "" clears, "Esc"
// is passed over.
void ShortcutStore::applyToCommands(Commands* commands, const ShortcutMap& map)
{
    if (!commands)
        return;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (isShortcutLockedToDefaults(it.key()))
            continue;
        QAction* action = commands->getActionById(it.key());
        if (!action)
            continue;
        const QString text = it.value().trimmed();
        if (text.isEmpty()) {
            action->setShortcut(QKeySequence());
            continue;
        }
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (!parsedCleanly(sequence) || isShortcutKeyReserved(sequence))
            continue;
        // setShortcut replaces the whole key list, alternates included, which is why
        // restoreFactoryAlternates has to follow.
        action->setShortcut(sequence);
    }
    // Runs after the loop, when each stored key is in place; earlier, an alternate could look free
    // although a later entry claims it.
    restoreFactoryAlternates(commands, map.keys());

    // Comes last, to compare against the final keys. If this command shares its first key with
    // another, it moves to Alt+[, and the next one to Alt+].
    applyFallbackOnClash(commands, QStringLiteral("lower_fill_alpha"),
                         QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_BracketLeft)));
    applyFallbackOnClash(commands, QStringLiteral("raise_fill_alpha"),
                         QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_BracketRight)));
}

void ShortcutStore::applyFromFile(Commands* commands)
{
    if (!commands)
        return;
    // After a failed read the map is empty, so no stored key is applied and only the fallback
    // checks in applyToCommands have an effect. The mark tested next was set by this load.
    applyToCommands(commands, loadFromFile());
    if (!unreadableShortcutFile().isEmpty())
        tellUserFileNotRead(shortcutStoreText(QT_TRANSLATE_NOOP("ShortcutStore", "Your shortcuts")),
                            unreadableShortcutFile());
}

void ShortcutStore::setFactoryDefaults(const ShortcutMap& map)
{
    factoryDefaultMap() = map;
    // The lists belong to the previous defaults; kept, they would bring back alternates the new
    // map knows nothing of.
    factoryKeyLists().clear();
}

// Call it before a user's map is applied, or the user's keys become the defaults. A null registry
// leaves the defaults empty.
void ShortcutStore::takeFactoryDefaults(Commands* commands)
{
    setFactoryDefaults(currentStrings(commands));
    if (!commands)
        return;
    for (QAction* action : commands->allActions()) {
        if (!action || action->objectName().isEmpty())
            continue;
        const QList<QKeySequence> keys = effectiveShortcuts(action);
        if (keys.size() > 1)
            factoryKeyLists().insert(action->objectName(), keys);
    }
}

void ShortcutStore::restoreFactoryAlternates(Commands* commands, const QStringList& ids)
{
    if (!commands)
        return;
    // In a first pass every command has its one stored key, so an alternate another command was
    // given since is seen as taken and stays with it.
    QList<std::pair<QAction*, QList<QKeySequence>>> restored;
    for (const QString& id : ids) {
        const QList<QKeySequence> defaults = factoryKeyLists().value(id);
        // An id without a stored list gives an empty one and is skipped here, as is a command with
        // a single registered key.
        if (defaults.size() < 2 || isShortcutLockedToDefaults(id))
            continue;
        QAction* action = commands->getActionById(id);
        // The command must hold exactly its first registered key. One with another key, with none,
        // or with its alternates already back is left alone.
        if (!action || effectiveShortcuts(action) != QList<QKeySequence>{defaults.first()})
            continue;
        QList<QKeySequence> keys{defaults.first()};
        // With A, B and C registered and C now held by another command, the result is A and B.
        for (qsizetype i = 1; i < defaults.size(); ++i) {
            if (commandsHoldingKey(commands, defaults.at(i), action).isEmpty())
                keys << defaults.at(i);
        }
        restored.append({action, keys});
    }
    // Assigned only after each listed command has been decided, so the outcome does not depend on
    // the order of `ids`.
    for (const auto& [action, keys] : restored)
        action->setShortcuts(keys);
}

ShortcutMap ShortcutStore::factoryDefaults()
{
    return factoryDefaultMap();
}

// Goes through applyToCommands, so alternates come back too and locked ids are skipped.
void ShortcutStore::resetToFactoryDefaults(Commands* commands)
{
    applyToCommands(commands, factoryDefaultMap());
}

QString ShortcutStore::formatToolTipWithShortcut(const QString& base, const QAction* action)
{
    if (!action)
        return base;
    QList<QKeySequence> shown;
    // The primary key is shown first; the list below repeats it, so contains() drops the second
    // copy. Undo with Ctrl+Z and Alt+Backspace reads "Undo (Ctrl+Z, Alt+Backspace)" where native
    // text has that form.
    if (!action->shortcut().isEmpty())
        shown << action->shortcut();
    for (const QKeySequence& sequence : action->shortcuts()) {
        if (!sequence.isEmpty() && !shown.contains(sequence))
            shown << sequence;
    }
    if (shown.isEmpty())
        return base;
    QStringList texts;
    for (const QKeySequence& sequence : shown)
        texts << sequence.toString(QKeySequence::NativeText);
    return base + QStringLiteral(" (") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ShortcutStore::stripShortcutSuffix(const QString& toolTip)
{
    if (!toolTip.endsWith(QLatin1Char(')')))
        return toolTip;
    const qsizetype open = toolTip.lastIndexOf(QStringLiteral(" ("));
    // At 0 the text is nothing but the parenthesis; stripping it would leave an empty base.
    if (open <= 0)
        return toolTip;
    // Leaves out the " (" and the closing parenthesis: "Undo (Ctrl+Z)" has 13 characters with
    // `open` at 4, so 6 characters are taken from position 6, "Ctrl+Z".
    const QString hint = toolTip.mid(open + 2, toolTip.size() - open - 3);
    const QString lower = hint.toLower();
    // These words mark a mouse gesture or a remark rather than a key, so "Pan (Alt+drag)" keeps
    // its ending. They match anywhere in the hint, in either letter case.
    for (const char* word : {"click", "drag", "variants", "tool"}) {
        if (lower.contains(QLatin1String(word)))
            return toolTip;
    }
    if (hint.size() >= 49 || !keyHintPattern().match(hint).hasMatch())
        return toolTip;
    return toolTip.left(open);
}

// The base is stored as given, so it should carry no key hint. An empty base makes the refresh
// take one from the present tooltip.
void ShortcutStore::setActionToolTip(QAction* action, const QString& base)
{
    if (!action)
        return;
    action->setProperty(kTooltipBaseProperty, base);
    refreshActionToolTip(action);
}

void ShortcutStore::refreshActionToolTip(QAction* action)
{
    if (!action)
        return;
    QString base = action->property(kTooltipBaseProperty).toString();
    if (base.isEmpty()) {
        // QAction falls back on its own text when no tooltip was set, so such a command gets a
        // base as well.
        const QString toolTip = action->toolTip();
        if (toolTip.isEmpty())
            return;
        base = stripShortcutSuffix(toolTip);
        // Stored so that the next refresh starts from the bare text: "Undo (Ctrl+Z)" becomes
        // "Undo", and after a change of key "Undo (Ctrl+U)".
        action->setProperty(kTooltipBaseProperty, base);
    }
    const QAction* keysOf = action;
    const QString other = action->property(kTooltipKeysFromProperty).toString();
    // Borrowed keys show only while the action has none itself. If the other id is not registered,
    // the tooltip is the base alone.
    if (!other.isEmpty() && effectiveShortcuts(action).isEmpty()) {
        if (const QAction* holder = Commands::instance().getActionById(other))
            keysOf = holder;
    }
    action->setToolTip(formatToolTipWithShortcut(base, keysOf));
}

void ShortcutStore::setToolTipKeysFrom(QAction* action, const QString& otherId)
{
    if (!action)
        return;
    // Set before setActionToolTip, whose refresh reads this property.
    action->setProperty(kTooltipKeysFromProperty, otherId);
    QString base = action->property(kTooltipBaseProperty).toString();
    if (base.isEmpty())
        base = action->toolTip();
    setActionToolTip(action, stripShortcutSuffix(base));
}

void ShortcutStore::registerAllTooltipBases(Commands* commands)
{
    if (!commands)
        return;
    for (QAction* action : commands->allActions()) {
        // Tests whether the property exists, not its text, so a base set earlier stays, and a
        // repeated call only fills in actions that have none.
        if (!action || action->property(kTooltipBaseProperty).isValid())
            continue;
        const QString toolTip = action->toolTip();
        if (!toolTip.isEmpty())
            action->setProperty(kTooltipBaseProperty, stripShortcutSuffix(toolTip));
    }
}

// Changes the actions only; call syncToolButtonToolTips afterwards for buttons that already exist.
void ShortcutStore::refreshAllToolTips(Commands* commands)
{
    if (!commands)
        return;
    for (QAction* action : commands->allActions())
        refreshActionToolTip(action);
}

void ShortcutStore::syncToolButtonToolTips(QWidget* root)
{
    if (!root)
        return;
    // Searches all levels below `root`, though not `root` itself. Buttons without a default action
    // keep the tooltip they have.
    for (QToolButton* button : root->findChildren<QToolButton*>()) {
        if (QAction* action = button->defaultAction())
            button->setToolTip(action->toolTip());
    }
}
