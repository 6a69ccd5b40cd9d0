#pragma once

// Checks a translation file (.ts) before it ships: every source has a finished translation that
// keeps the source's arguments, accelerator and trailing punctuation, and the entries of one menu
// keep distinct accelerator letters. Shared by the checker's own tests and the test over the
// program's translation files.

#include <QChar>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <utility>

namespace tscheck {

enum class Fault {
    Unreadable,         // not a well-formed translation file
    Untranslated,       // empty, unfinished, obsolete or vanished
    ArgumentsDiffer,    // a %n / %1 … argument dropped or added
    AcceleratorDiffers, // an & accelerator dropped or added
    EndingDiffers,      // a trailing ":" or "…" dropped or added
    SharedAccelerator,  // two entries of one menu with the same accelerator letter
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
// problem only when the file lists it).
inline QList<Problem> checkTranslationFile(const QString& tsText, const QList<Menu>& menus = {})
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
        "accelerator differs", "trailing mark differs", "shared accelerator"};
    for (const Problem& p : problems)
        lines << QStringLiteral("%1 [%2] \"%3\": %4")
                     .arg(QLatin1String(names[int(p.fault)]), p.context, p.source, p.detail);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tscheck
