/*
 * Carries shortcut maps to and from JSON or CSV files and applies an imported map to the commands.
 * Exporting picks the format by suffix and saves in one step. Importing has two stages:
 * parseShortcutMapFromFile fills a map of plain texts, without judging ids or keys, and
 * applyImportedMap then checks each entry and changes the actions. The readers report through
 * their return value, where an empty string means success.
 */
#include "panels/shortcut_store.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QSaveFile>

#include <algorithm>

namespace {

// The sequence a key text names, or an empty one: QKeySequence turns words it does not know into
// Key_unknown instead of failing, and such a "key" would be assigned, saved and counted.
QKeySequence knownKeys(const QKeySequence& sequence)
{
    // A sequence can hold several key presses; a single unknown one rejects the whole sequence, so
    // no partly understood shortcut is assigned.
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown)
            return QKeySequence();
    }
    return sequence;
}

QString exchangeText(const char* text)
{
    return QCoreApplication::translate("ShortcutStore", text);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside. The text a "b", c is written as "a ""b"", c", which readExchangeCsv turns back into the
// original.
QString csvField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray exchangeCsvBytes(const ShortcutMap& map, Commands* commands)
{
    QStringList ids = map.keys();
    // Sorted so that the rows come out in a fixed order and two exports can be compared line by
    // line.
    std::sort(ids.begin(), ids.end());
    QString text = QStringLiteral("action_id,shortcut,label,category\n");
    for (const QString& id : ids) {
        QString label;
        QString category;
        // Without commands the label and category columns stay empty. The reader needs just the id
        // and the shortcut, so such a file can still be imported.
        if (commands) {
            if (const QAction* action = commands->getActionById(id)) {
                label = action->text().isEmpty() ? id : action->text();
                // The reader takes one record per line, so a label's own line breaks would
                // split its row; the label is only there for people, a space serves as well.
                label.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                // The two-character break was replaced first, so it gives one space rather than
                // two; these two lines deal with the breaks that stand alone.
                label.replace(QLatin1Char('\r'), QLatin1Char(' '));
                label.replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            category =
                ShortcutCategories::slugForShortcutCategory(commands->categoryForActionId(id));
        }
        text += csvField(id) + QLatin1Char(',') + csvField(map.value(id)) + QLatin1Char(',') +
                csvField(label) + QLatin1Char(',') + csvField(category) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QByteArray exchangeJsonBytes(const ShortcutMap& map)
{
    QJsonObject shortcuts;
    for (auto it = map.begin(); it != map.end(); ++it)
        shortcuts.insert(it.key(), it.value());
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("application"), QStringLiteral("Vellumkin"));
    root.insert(QStringLiteral("shortcuts"), shortcuts);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Returns an empty string on success and a message otherwise. Both failures are found before the
// first insert, so a rejected file adds nothing to the map.
QString readExchangeJson(const QByteArray& bytes, ShortcutMap& map)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return exchangeText(QT_TRANSLATE_NOOP("ShortcutStore", "The file is not valid JSON."));
    // A missing "shortcuts" member, or one that is not an object, becomes an empty object here and
    // ends in the message below.
    const QJsonObject shortcuts = document.object().value(QStringLiteral("shortcuts")).toObject();
    if (shortcuts.isEmpty())
        return exchangeText(
            QT_TRANSLATE_NOOP("ShortcutStore", "No shortcuts were found in the file."));
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it)
        map.insert(it.key(), it.value().toString());
    return {};
}

// Accepts all three line endings. Empty lines are kept so that the numbers in error messages match
// the file: "a", two CR LF pairs and "b" give three lines, the middle one empty. Quotes are not
// looked at, so a record cannot run over a line break.
QStringList splitExchangeLines(const QString& text)
{
    QStringList lines;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        current += c;
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// Rows go into the map as they are read, so on an error the map can already hold the lines before
// it. The returned message, not the map, tells whether the file was accepted.
QString readExchangeCsv(const QByteArray& bytes, ShortcutMap& map)
{
    const QStringList lines = splitExchangeLines(QString::fromUtf8(bytes));
    bool headerChecked = false;
    // Without a header the shortcut is taken from the second column, where the exporter puts it.
    int shortcutColumn = 1;
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;

        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    // Inside quotes, two quotes in a row stand for one, and the second is skipped;
                    // a single quote ends the quoted part. Commas met while quoted is true are
                    // ordinary text.
                    if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no comma after it and is added here. The list thus has at least one
        // entry, which the calls to first below depend on.
        fields << field;
        if (quoted)
            return exchangeText(QT_TRANSLATE_NOOP("ShortcutStore", "Invalid CSV on line %1."))
                .arg(lineNumber);

        // Only the first line that is neither blank nor a comment can be a header, and only if its
        // first cell is a known id name; otherwise it is read as data. The header
        // "action_id,label,shortcut" moves the shortcut column to 2. A header naming no key column
        // leaves it at 1.
        if (!headerChecked) {
            headerChecked = true;
            const QString first = fields.first().trimmed().toLower();
            if (first == QLatin1String("id") || first == QLatin1String("action") ||
                first == QLatin1String("action_id")) {
                for (int column = 0; column < fields.size(); ++column) {
                    const QString name = fields.at(column).trimmed().toLower();
                    if (name == QLatin1String("key") || name == QLatin1String("keys") ||
                        name == QLatin1String("shortcut")) {
                        shortcutColumn = column;
                        break;
                    }
                }
                continue;
            }
        }

        if (shortcutColumn >= fields.size())
            return exchangeText(
                       QT_TRANSLATE_NOOP("ShortcutStore",
                                         "Invalid CSV on line %1 (missing shortcut column)."))
                .arg(lineNumber);
        const QString id = fields.first().trimmed();
        if (id.isEmpty())
            continue;
        map.insert(id, fields.at(shortcutColumn).trimmed());
    }
    if (map.isEmpty())
        return exchangeText(
            QT_TRANSLATE_NOOP("ShortcutStore", "No shortcuts were found in the file."));
    return {};
}

} // namespace

// Any suffix other than csv, in whatever letter case, gives JSON. The folder is created if needed.
// An empty path fails with an empty reason, so a caller cannot take an empty error text as
// success.
bool ShortcutStore::writeShortcutMapToFile(const QString& path, const ShortcutMap& map,
                                           Commands* commands, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QString());
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(
            exchangeText(QT_TRANSLATE_NOOP("ShortcutStore", "The folder %1 could not be made."))
                .arg(QDir::toNativeSeparators(info.absolutePath())));
    const bool csv = info.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    // Written whole or not at all: a failed write leaves an earlier export as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(file.errorString());
    // A failed write shows up in commit, which then returns false and leaves the target file in
    // place.
    file.write(csv ? exchangeCsvBytes(map, commands) : exchangeJsonBytes(map));
    return file.commit() || fail(file.errorString());
}

QString ShortcutStore::parseShortcutMapFromFile(const QString& path, ShortcutMap& map)
{
    map.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return exchangeText(QT_TRANSLATE_NOOP("ShortcutStore", "Could not open the file."));
    if (file.size() > kMaxExchangeFileBytes)
        return exchangeText(
            QT_TRANSLATE_NOOP("ShortcutStore", "The file is too large to be a shortcut map."));
    // The size was checked before reading, but it may be unknown or change in the meantime. Asking
    // for one byte more than the limit reveals a larger file without loading all of it.
    const QByteArray bytes = file.read(kMaxExchangeFileBytes + 1);
    if (bytes.size() > kMaxExchangeFileBytes)
        return exchangeText(
            QT_TRANSLATE_NOOP("ShortcutStore", "The file is too large to be a shortcut map."));

    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("json"))
        return readExchangeJson(bytes, map);
    if (suffix == QLatin1String("csv"))
        return readExchangeCsv(bytes, map);
    // With an unknown suffix JSON is tried first, then CSV. If both fail, the caller gets the CSV
    // reader's message.
    if (readExchangeJson(bytes, map).isEmpty())
        return {};
    // The CSV reader decides by an empty map whether it found anything, so it has to start with
    // one.
    map.clear();
    return readExchangeCsv(bytes, map);
}

ShortcutImportSummary ShortcutStore::applyImportedMap(Commands* commands, const ShortcutMap& map)
{
    ShortcutImportSummary summary;
    if (!commands)
        return summary;
    QStringList ids = map.keys();
    // The order decides conflicts: if two ordinary commands in the file ask for the same key, the
    // one with the later id is handled last and takes it from the other.
    std::sort(ids.begin(), ids.end());
    for (const QString& id : ids) {
        if (isShortcutLockedToDefaults(id)) {
            ++summary.reservedCount;
            continue;
        }
        QAction* action = commands->getActionById(id);
        if (!action) {
            ++summary.unregisteredCount;
            if (!summary.unregisteredIds.contains(id))
                summary.unregisteredIds << id;
            continue;
        }
        const QString text = map.value(id).trimmed();
        // An entry with no text is a wish in its own right: the command loses its keys, and this
        // counts as applied.
        if (text.isEmpty()) {
            action->setShortcuts(QList<QKeySequence>());
            ++summary.appliedCount;
            continue;
        }
        // The portable notation is tried first because it reads the same on each platform; the
        // native one is a second chance for texts written as a menu shows them.
        QKeySequence sequence =
            knownKeys(QKeySequence::fromString(text, QKeySequence::PortableText));
        if (sequence.isEmpty())
            sequence = knownKeys(QKeySequence::fromString(text, QKeySequence::NativeText));
        // A text neither notation understands leaves the command's present keys alone and adds to
        // no count.
        if (sequence.isEmpty())
            continue;
        if (isShortcutKeyReserved(sequence)) {
            ++summary.reservedCount;
            continue;
        }
        // Qt fires neither of two window commands that share a key, so each key of every other
        // command counts. A key held by a locked command stays with it (as Escape does), and the
        // entry is reserved; an ordinary command holding it loses its keys, as on the page.
        const QList<QAction*> holders = commandsHoldingKey(commands, sequence, action);
        // The locked holders are checked before any keys are cleared, so a refused entry changes
        // neither its own command nor the other holders.
        if (std::any_of(holders.begin(), holders.end(), [](const QAction* holder) {
                return isShortcutLockedToDefaults(holder->objectName());
            })) {
            ++summary.reservedCount;
            continue;
        }
        for (QAction* other : holders)
            other->setShortcuts(QList<QKeySequence>());
        action->setShortcut(sequence);
        ++summary.appliedCount;
    }
    // Runs after the loop, once the imported keys are settled. Since setShortcut replaces a
    // command's whole list with one key, alternates cannot be restored before it. The ids passed
    // include those skipped above.
    restoreFactoryAlternates(commands, ids);
    std::sort(summary.unregisteredIds.begin(), summary.unregisteredIds.end());
    return summary;
}
