/*
 * Works out which frame shows which mouth shape from image file names. Each name is reduced to a
 * plain token, the token is compared with the shape keys and their synonyms from the strictest
 * test to the loosest, and the first frame found for a key is kept.
 */
#include "face/mouth_file_names.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// A word may stand under several keys, as "rest" does under both "rest" and "closed". Which key
// gets it then depends on the keys passed in and their order.
const QHash<QString, QList<QString>>& mouthShapeSynonyms()
{
    static const QHash<QString, QList<QString>> table = {
        {"ai", {"ai", "ay", "aai"}},
        {"e", {"e", "ee", "eh"}},
        {"o", {"o", "oh", "aa", "ah"}},
        {"u", {"u", "oo", "uw"}},
        {"fv", {"fv", "vf"}},
        {"l", {"l", "el"}},
        {"mbp", {"mbp", "bmp", "mpb"}},
        {"wq", {"wq", "qw"}},
        {"other", {"other", "etc", "etcetera", "cdgknrsthyz"}},
        {"rest", {"rest", "silence", "idle", "neutral"}},
        {"closed", {"closed", "shut", "rest", "mbp"}},
        {"open", {"open", "ah", "ai"}},
    };
    return table;
}

// Longest first, equal lengths in ascending order.
void sortLongestFirst(QList<QString>& list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
}

QList<QString> candidatesOf(const QString& key)
{
    QList<QString> candidates = mouthShapeSynonyms().value(key);
    // A key without an entry in the table still matches its own name.
    if (!candidates.contains(key))
        candidates.prepend(key);
    sortLongestFirst(candidates);
    return candidates;
}

// Tells whether the text before a final letter speaks of a mouth, so that a stray last letter is
// not taken for a shape.
bool stemNamesAMouth(const QString& stem)
{
    for (const char* word : {"mouth", "shape", "viseme", "phoneme"}) {
        if (stem.contains(QLatin1String(word)))
            return true;
    }
    return stem.endsWith(QLatin1String("lisa"));
}

} // namespace

// Drops the folder and the last extension, so "mouth_MBP.png" becomes "mouthmbp". Letters and
// digits beyond ASCII are kept too.
QString normalizeMouthFileToken(const QString& name)
{
    const QString base = QFileInfo(name).completeBaseName().toLower();
    QString token;
    token.reserve(base.size());
    for (const QChar c : base) {
        const ushort u = c.unicode();
        const bool ascii =
            (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (ascii || (u > 127 && c.isLetterOrNumber()))
            token.append(c);
    }
    return token;
}

// Longer keys and synonyms are tried first within a pass, so the result does not depend on the
// order of keys. With the keys "open" and "closed", "mouthmbp" gives "closed" through its synonym
// "mbp".
QString matchMouthShapeKey(const QString& token, const QList<QString>& keys)
{
    if (token.isEmpty() || keys.isEmpty())
        return {};
    QList<QString> ordered = keys;
    sortLongestFirst(ordered);

    const auto firstKey = [&](auto qualifies) -> QString {
        for (const QString& key : ordered) {
            for (const QString& candidate : candidatesOf(key)) {
                if (qualifies(key, candidate))
                    return key;
            }
        }
        return {};
    };
    // The order is the ranking: whole token, ending, beginning, then a single letter. All four are
    // computed before the loop below takes the first hit.
    const QString passes[] = {
        firstKey([&](const QString&, const QString& c) { return token == c; }),
        firstKey(
            [&](const QString&, const QString& c) { return c.size() >= 2 && token.endsWith(c); }),
        firstKey(
            [&](const QString&, const QString& c) { return c.size() >= 2 && token.startsWith(c); }),
        // A single letter counts only at the end of a name that otherwise says it is a mouth.
        firstKey([&](const QString& key, const QString& c) {
            // "lisae" gives "e" because "lisa" remains once the letter is removed, while "tree1e"
            // gives nothing here.
            return key.size() == 1 && c.size() == 1 && token.size() >= 2 && token.endsWith(c) &&
                   stemNamesAMouth(token.chopped(1));
        }),
    };
    for (const QString& found : passes) {
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::map<QString, int> mouthShapeFramesFromFileNames(const QList<QString>& frameFileNames,
                                                     const QList<QString>& keys)
{
    std::map<QString, int> frames;
    for (int i = 0; i < frameFileNames.size(); ++i) {
        if (frameFileNames.at(i).isEmpty())
            continue;
        const QString key = matchMouthShapeKey(normalizeMouthFileToken(frameFileNames.at(i)), keys);
        // try_emplace leaves an existing entry alone, so the earliest frame wins. The stored
        // number is the position in the full list, skipped empty names included.
        if (!key.isEmpty())
            frames.try_emplace(key, i);
    }
    return frames;
}
