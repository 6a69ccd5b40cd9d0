#include "media/image_sequence.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <vector>

namespace ImageSequence {

ParsedFileName parseFileName(const QString& fileName)
{
    ParsedFileName parsed;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return parsed;
    parsed.extension = fileName.mid(dot).toLower();
    const QStringView base = QStringView(fileName).left(dot);

    // Only the last run of digits is the frame number; earlier digits belong to the prefix. The
    // name is read by code point: a digit past the first plane is a pair of UTF-16 units.
    const auto codePointBefore = [&base](qsizetype at, qsizetype* units) {
        const QChar last = base.at(at - 1);
        if (last.isLowSurrogate() && at >= 2 && base.at(at - 2).isHighSurrogate()) {
            *units = 2;
            return QChar::surrogateToUcs4(base.at(at - 2), last);
        }
        *units = 1;
        return char32_t(last.unicode());
    };
    qsizetype units = 1;
    qsizetype end = base.size();
    while (end > 0 && !QChar::isDigit(codePointBefore(end, &units)))
        end -= units;
    if (end == 0)
        return parsed;
    qsizetype start = end;
    std::vector<int> values; // the run's digits, last first
    while (start > 0) {
        const char32_t c = codePointBefore(start, &units);
        if (!QChar::isDigit(c))
            break;
        values.push_back(QChar::digitValue(c));
        start -= units;
    }

    // Any decimal digit counts, whatever its script; a value past 32 bits is no frame number.
    qint64 value = 0;
    for (auto digit = values.rbegin(); digit != values.rend(); ++digit) {
        value = value * 10 + *digit;
        if (value > std::numeric_limits<int>::max())
            return parsed;
    }
    const int digits = int(values.size());
    parsed.prefix = base.left(start).toString();
    parsed.suffix = base.mid(end).toString();
    parsed.number = static_cast<int>(value);
    parsed.padWidth = (values.back() == 0 || digits >= 3) ? digits : 0;
    parsed.hasNumber = true;
    return parsed;
}

namespace {

bool sameSequenceText(const ParsedFileName& a, const ParsedFileName& b)
{
    return a.prefix == b.prefix && a.suffix == b.suffix && a.extension == b.extension;
}

struct Member
{
    QString path;
    int number = 0;
};

// The unbroken run of consecutive numbers, among the files of the picked file's folder, that
// holds the picked number.
QList<QString> completeSingle(const QString& picked)
{
    const QFileInfo pickedInfo(picked);
    const ParsedFileName pick = parseFileName(pickedInfo.fileName());
    if (!pick.hasNumber)
        return {picked};

    const QDir folder = pickedInfo.absoluteDir();
    std::vector<Member> members;
    const QStringList names = folder.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const ParsedFileName parsed = parseFileName(name);
        if (!parsed.hasNumber || !sameSequenceText(parsed, pick))
            continue;
        if (pick.padWidth != 0 && parsed.padWidth != pick.padWidth)
            continue;
        members.push_back({folder.absoluteFilePath(name), parsed.number});
    }
    // Stable: of two files with one number, the one first by name comes first.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.number < b.number; });

    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const Member& m) { return m.number == pick.number; });
    if (found == members.end())
        return {picked};
    auto first = found;
    while (first != members.begin() && qint64(std::prev(first)->number) + 1 == first->number)
        --first;
    auto last = found;
    while (std::next(last) != members.end() && qint64(last->number) + 1 == std::next(last)->number)
        ++last;
    QList<QString> run;
    for (auto it = first; it != std::next(last); ++it)
        run << it->path;
    return run;
}

QList<QString> orderSeveral(QList<QString> paths)
{
    std::vector<ParsedFileName> parsed;
    parsed.reserve(std::size_t(paths.size()));
    for (const QString& path : paths)
        parsed.push_back(parseFileName(QFileInfo(path).fileName()));

    const ParsedFileName& head = parsed.front();
    bool oneSequence = head.hasNumber;
    for (std::size_t i = 1; oneSequence && i < parsed.size(); ++i) {
        const ParsedFileName& other = parsed[i];
        if (!other.hasNumber || !sameSequenceText(other, head) ||
            (other.padWidth != 0 && head.padWidth != 0 && other.padWidth != head.padWidth))
            oneSequence = false;
    }

    std::vector<std::pair<QString, std::size_t>> order;
    for (std::size_t i = 0; i < parsed.size(); ++i)
        order.emplace_back(paths[qsizetype(i)], i);
    if (oneSequence) {
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            return parsed[a.second].number < parsed[b.second].number;
        });
    } else {
        // By file name, UTF-16 code unit by code unit: upper case before lower case.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return QFileInfo(a.first).fileName() < QFileInfo(b.first).fileName();
        });
    }
    QList<QString> result;
    for (const auto& entry : order)
        result << entry.first;
    return result;
}

} // namespace

QList<QString> resolveImportPaths(const QList<QString>& paths)
{
    QList<QString> files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.exists() && info.isFile())
            files << info.absoluteFilePath();
    }
    if (files.isEmpty())
        return {};
    if (files.size() == 1)
        return completeSingle(files.front());
    return orderSeveral(files);
}

} // namespace ImageSequence
