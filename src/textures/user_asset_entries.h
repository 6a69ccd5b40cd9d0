#pragma once

#include "textures/project_embedded_assets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

// The user's imported stamps and tiles are kept in lists of the same make: each entry has an `id`
// naming its folder, a display `name` and the `brushIndex` it is registered under. These answer
// the questions both lists are asked. The first matching entry answers; ids compare exactly.
namespace UserAssetEntries {

template <typename Entry> const Entry* forId(const std::vector<Entry>& entries, const QString& id)
{
    for (const Entry& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Whether an entry held back from the list (its pictures did not read) has this id: its folder
// is still the user's, and nothing may be written into it under that id.
inline bool heldEntryHasId(const QJsonArray& held, const QString& id)
{
    for (const QJsonValue& value : held) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id)
            return true;
    }
    return false;
}

template <typename Entry>
const Entry* forBrushIndex(const std::vector<Entry>& entries, int brushIndex)
{
    for (const Entry& entry : entries) {
        if (entry.brushIndex == brushIndex)
            return &entry;
    }
    return nullptr;
}

template <typename Entry> QString nameForIndex(const std::vector<Entry>& entries, int brushIndex)
{
    const Entry* entry = forBrushIndex(entries, brushIndex);
    return entry ? entry->name : QString();
}

template <typename Entry> QString idForIndex(const std::vector<Entry>& entries, int brushIndex)
{
    const Entry* entry = forBrushIndex(entries, brushIndex);
    return entry ? entry->id : QString();
}

// The index of the entry with that id when `kind` is exactly the list's own kind; otherwise -1.
template <typename Entry>
int indexFromTextureRef(const std::vector<Entry>& entries, QLatin1String listKind,
                        const QString& kind, const QString& id)
{
    if (kind != listKind || id.isEmpty())
        return -1;
    const Entry* entry = forId(entries, id);
    return entry ? entry->brushIndex : -1;
}

// Entries with an id and an index of 0 or more, in list order.
template <typename Entry> std::vector<int> registeredIndices(const std::vector<Entry>& entries)
{
    std::vector<int> indices;
    for (const Entry& entry : entries) {
        if (!entry.id.isEmpty() && entry.brushIndex >= 0)
            indices.push_back(entry.brushIndex);
    }
    return indices;
}

// The trimmed name, or `blankName` when blank, made unique among the entries ignoring letter case
// by " (2)" .. " (999)", else " (custom)".
template <typename Entry>
QString uniqueDisplayName(const std::vector<Entry>& entries, const QString& name,
                          const QString& blankName)
{
    QString base = name.trimmed();
    if (base.isEmpty())
        base = blankName.trimmed();
    const auto taken = [&entries](const QString& candidate) {
        return std::any_of(entries.cbegin(), entries.cend(), [&candidate](const Entry& entry) {
            return entry.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(base))
        return base;
    for (int n = 2; n <= 999; ++n) {
        const QString candidate = base + QStringLiteral(" (%1)").arg(n);
        if (!taken(candidate))
            return candidate;
    }
    return base + QStringLiteral(" (custom)");
}

// Replaces `entries` by those of a version-1 list file. Each object of its "entries" with an id and
// an index of 0 or more is read by `readRest` (past the id, name and index), then they are handed
// in ascending index order to `load`, and the ones it takes are listed. Once every entry has
// claimed its saved index, each refused one goes to `rehome`, which loads an entry whose saved
// index this build cannot give it (a hand edit, a list from another build) at a fresh index and
// sets that index in the entry; those it takes are listed too, and the next save writes their new
// index. The objects of the rest whose picture files are still there (`picturesThere`: they did
// not read this time) go to `held` as the file has them, for the next save to keep; one whose
// pictures are gone is dropped, as nothing could ever load it again and no control could remove
// it. True when the file is absent or was read; false, with an empty list and `setAside` raised,
// when it is unreadable, not a JSON object or of another version (kept as it is, not read as ours).
template <typename Entry, typename ReadRest, typename Load, typename Rehome, typename PicturesThere>
bool loadListFile(std::vector<Entry>& entries, QJsonArray& held, bool& setAside,
                  const QString& path, qint64 maxBytes, ReadRest readRest, Load load, Rehome rehome,
                  PicturesThere picturesThere)
{
    entries.clear();
    held = QJsonArray();
    setAside = false;
    QJsonObject root;
    bool found = false;
    if (!readUserJsonFile(path, maxBytes, root, &found)) {
        setAside = true;
        return false;
    }
    if (!found)
        return true;
    if (root.value(QStringLiteral("version")).toInt(0) != 1) {
        setAside = true;
        return false;
    }
    std::vector<std::pair<Entry, QJsonObject>> listed;
    for (const QJsonValue& value : root.value(QStringLiteral("entries")).toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.id = object.value(QStringLiteral("id")).toString();
        entry.name = object.value(QStringLiteral("name")).toString();
        entry.brushIndex = object.value(QStringLiteral("brushIndex")).toInt(-1);
        if (entry.id.isEmpty() || entry.brushIndex < 0)
            continue;
        readRest(object, entry);
        listed.emplace_back(entry, object);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        return a.first.brushIndex < b.first.brushIndex;
    });
    std::vector<std::pair<Entry, QJsonObject>> refused;
    for (const auto& [entry, object] : listed) {
        if (load(entry))
            entries.push_back(entry);
        else
            refused.emplace_back(entry, object);
    }
    for (auto& [entry, object] : refused) {
        if (rehome(entry))
            entries.push_back(entry);
        else if (picturesThere(entry))
            held.append(object);
    }
    return true;
}

// Appends to a list being saved the entries held back at load that no listed entry has taken the
// id of since, so that a picture that did not read at one start does not cost the person its
// entry for good. One whose index a listed entry, or a held one appended before it, holds by now
// moves to an index nobody uses (below `indexEnd`), so no two ever load into one slot; with every
// index taken it keeps its own, and loads again once a slot is free.
template <typename Entry>
void appendHeldEntries(QJsonArray& list, const std::vector<Entry>& entries, const QJsonArray& held,
                       int indexEnd)
{
    std::set<int> used;
    for (const Entry& entry : entries)
        used.insert(entry.brushIndex);
    for (const QJsonValue& value : held)
        used.insert(value.toObject().value(QStringLiteral("brushIndex")).toInt(-1));
    std::set<int> taken;
    for (const Entry& entry : entries)
        taken.insert(entry.brushIndex);
    const auto freeIndex = [&used](int end) {
        // Past every index in use first, as a later import would; then any gap below the end.
        int next = used.empty() ? 0 : *used.rbegin() + 1;
        if (next < end)
            return next;
        // Not below the lowest index in use: the indices under the user's range are not theirs.
        const auto lowest = used.lower_bound(0);
        const int first = lowest == used.end() ? 0 : *lowest;
        for (int index = end - 1; index > first; --index) {
            if (!used.count(index))
                return index;
        }
        return -1;
    };
    for (const QJsonValue& value : held) {
        QJsonObject object = value.toObject();
        if (forId(entries, object.value(QStringLiteral("id")).toString()))
            continue;
        int index = object.value(QStringLiteral("brushIndex")).toInt(-1);
        if (taken.count(index)) {
            if (const int moved = freeIndex(indexEnd); moved >= 0) {
                index = moved;
                used.insert(index);
                object.insert(QStringLiteral("brushIndex"), index);
            }
        }
        taken.insert(index);
        list.append(object);
    }
}

} // namespace UserAssetEntries
