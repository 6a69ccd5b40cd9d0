#pragma once

// Checks a translation file (.ts) before it ships: every source has a finished translation that
// keeps the source's arguments, accelerator, trailing punctuation and surrounding spaces, names
// the keys of a shortcut as Qt's own translation names them, and the entries of one menu keep
// distinct accelerator letters. Shared by the checker's own tests and the test over the
// program's translation files.

#include <QChar>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace tscheck {

enum class Fault {
    Unreadable,         // not a well-formed translation file
    Untranslated,       // empty, unfinished, obsolete or vanished
    ArgumentsDiffer,    // a %n / %1 … argument dropped or added
    AcceleratorDiffers, // an & accelerator dropped or added
    EndingDiffers,      // a trailing ":" or "…" dropped or added
    SharedAccelerator,  // two entries of one menu with the same accelerator letter
    SpacingDiffers,     // a leading or trailing space dropped or added
    KeyNameDiffers,     // a key of a shortcut not named as Qt names it in the language
};

struct Problem
{
    Fault fault;
    QString context;
    QString source;
    QString detail;
};

// One entry of a menu, as the program's code names it: the translation context and source text.
using MenuEntry = std::pair<QString, QString>;
using Menu = QList<MenuEntry>;

struct Message
{
    QString context;
    QString source;
    QString type;             // "", "unfinished", "obsolete", "vanished"
    QStringList translations; // one, or one per plural form
};

inline QList<Message> readMessages(const QString& tsText, QString* error)
{
    QList<Message> messages;
    QXmlStreamReader xml(tsText);
    QString context;
    Message current;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                current = Message{context, {}, {}, {}};
            } else if (inMessage && name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                current.type = xml.attributes().value(QLatin1String("type")).toString();
                // A plural translation holds its forms as children; a plain one holds text.
                QString text;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        current.translations << xml.readElementText();
                    else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                }
                if (current.translations.isEmpty())
                    current.translations << text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            messages << current;
        }
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return messages;
}

// The distinct arguments of a text: %n and %1 … %99, with or without the L of a localised number.
inline QSet<QString> arguments(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%L?(n|[1-9][0-9]?)"));
    QSet<QString> found;
    for (auto it = argument.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

// The accelerator letter of a text (lower case), or a null QChar; "&&" is a plain ampersand.
inline QChar accelerator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!text[i + 1].isSpace())
            return text[i + 1].toLower();
    }
    return {};
}

// The trailing mark a translation must keep: ":", "…" (three dots count as one), or none.
inline QString trailingMark(const QString& text)
{
    QString trimmed = text;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    if (trimmed.endsWith(QLatin1Char(':')))
        return QStringLiteral(":");
    if (trimmed.endsWith(QChar(0x2026)) || trimmed.endsWith(QLatin1String("...")))
        return QString(QChar(0x2026));
    return {};
}

// Whether a text starts and ends with a space: a label such as "Name: " is followed by its field
// and keeps the gap in every language.
inline std::pair<bool, bool> outerSpaces(const QString& text)
{
    return {!text.isEmpty() && text.front().isSpace(), !text.isEmpty() && text.back().isSpace()};
}

// The keys a text names as keys, by their English names: the modifiers, Esc and Backspace
// wherever they stand ("Ctrl-click", "press Esc"), other key names only inside a combination
// ("Ctrl+Left", "Shift + Space"), where they are neither words, mouse buttons ("Right-click") nor
// the directions of a stick ("Up/Down").
inline QSet<QString> keysNamed(const QString& text)
{
    static const QRegularExpression key(
        QStringLiteral("\\b(Ctrl|Shift|Alt|Esc|Backspace|Space|Enter|Del|Left|Right|Up|Down|"
                       "Home|End|Tab)\\b"));
    static const QSet<QString> alwaysKeys{QStringLiteral("Ctrl"), QStringLiteral("Shift"),
                                          QStringLiteral("Alt"), QStringLiteral("Esc"),
                                          QStringLiteral("Backspace")};
    QSet<QString> found;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = text.mid(std::max<qsizetype>(0, m.capturedStart() - 2), 2);
        const QString after = text.mid(m.capturedEnd(), 2);
        const bool combined = before.contains(QLatin1Char('+')) || after.contains(QLatin1Char('+'));
        if (combined || alwaysKeys.contains(m.captured(1)))
            found.insert(m.captured(1));
    }
    return found;
}

inline bool containsWord(const QString& text, const QString& word)
{
    const QRegularExpression whole(
        QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
        QRegularExpression::UseUnicodePropertiesOption);
    return whole.match(text).hasMatch();
}

inline QString describe(const QSet<QString>& args)
{
    QStringList list(args.begin(), args.end());
    list.sort();
    for (QString& a : list)
        a.prepend(QLatin1Char('%'));
    return list.isEmpty() ? QStringLiteral("none") : list.join(QLatin1Char(' '));
}

// Every problem of one translation file. `menus` lists the entries that share a menu, by context
// and source; an entry the file does not hold is skipped there (its absence is the file's own
// problem only when the file lists it). `keyNames` gives, by English name, how Qt's own
// translation of the language names each key (the names the shortcut editor shows); without it
// key names are not checked.
inline QList<Problem> checkTranslationFile(const QString& tsText, const QList<Menu>& menus = {},
                                           const QHash<QString, QString>& keyNames = {})
{
    QList<Problem> problems;
    QString error;
    const QList<Message> messages = readMessages(tsText, &error);
    if (!error.isEmpty()) {
        problems << Problem{Fault::Unreadable, {}, {}, error};
        return problems;
    }

    QHash<MenuEntry, QString> translated;
    for (const Message& m : messages) {
        auto report = [&](Fault fault, const QString& detail) {
            problems << Problem{fault, m.context, m.source, detail};
        };
        if (!m.type.isEmpty()) {
            report(Fault::Untranslated, m.type);
            continue;
        }
        bool empty = false;
        for (const QString& t : m.translations)
            empty = empty || t.trimmed().isEmpty();
        if (empty) {
            report(Fault::Untranslated, QStringLiteral("empty translation"));
            continue;
        }
        for (const QString& t : m.translations) {
            if (arguments(t) != arguments(m.source))
                report(Fault::ArgumentsDiffer,
                       QStringLiteral("source has %1, translation \"%2\" has %3")
                           .arg(describe(arguments(m.source)), t, describe(arguments(t))));
            if (accelerator(t).isNull() != accelerator(m.source).isNull())
                report(Fault::AcceleratorDiffers, t);
            if (trailingMark(t) != trailingMark(m.source))
                report(Fault::EndingDiffers, t);
            if (outerSpaces(t) != outerSpaces(m.source))
                report(Fault::SpacingDiffers, QStringLiteral("\"%1\"").arg(t));
            for (const QString& key : keysNamed(m.source)) {
                const auto named = keyNames.constFind(key);
                if (named == keyNames.constEnd())
                    continue;
                if (!containsWord(t, *named) || (*named != key && containsWord(t, key)))
                    report(Fault::KeyNameDiffers,
                           QStringLiteral("%1 is \"%2\" here: \"%3\"").arg(key, *named, t));
            }
        }
        translated.insert({m.context, m.source}, m.translations.first());
    }

    for (const Menu& menu : menus) {
        QHash<QChar, MenuEntry> byLetter;
        for (const MenuEntry& entry : menu) {
            const auto it = translated.constFind(entry);
            if (it == translated.constEnd())
                continue;
            const QChar letter = accelerator(*it);
            if (letter.isNull())
                continue;
            if (byLetter.contains(letter)) {
                problems << Problem{Fault::SharedAccelerator, entry.first, entry.second,
                                    QStringLiteral("\"%1\" shares &%2 with \"%3\"")
                                        .arg(*it, letter, translated.value(byLetter[letter]))};
            } else {
                byLetter.insert(letter, entry);
            }
        }
    }
    return problems;
}

inline QString toText(const QList<Problem>& problems)
{
    QStringList lines;
    static const char* const names[] = {
        "unreadable",          "untranslated",          "arguments differ",
        "accelerator differs", "trailing mark differs", "shared accelerator",
        "spacing differs",     "key name differs"};
    for (const Problem& p : problems)
        lines << QStringLiteral("%1 [%2] \"%3\": %4")
                     .arg(QLatin1String(names[int(p.fault)]), p.context, p.source, p.detail);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tscheck
