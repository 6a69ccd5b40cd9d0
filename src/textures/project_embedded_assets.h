#ifndef VK_TEXTURES_PROJECT_EMBEDDED_ASSETS_H
#define VK_TEXTURES_PROJECT_EMBEDDED_ASSETS_H

#include <QJsonObject>

// What the project's carried stamps and carried tiles share: the walk over the scene's figures,
// the in-place rewrite of indexes after a load, the asset key of carried bytes, the reading of
// integer attributes, and the list of carried records with its lookups.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

struct DrawingStroke;
class Figure;
class Group;
class Layer;
class QXmlStreamAttributes;

// Where one kind of index sits in the scene's figures: the figure's own and a stroke's, each
// null where the figure or stroke names none (a stroke without a brush or fill of its own).
using FigureIndexPlace = const int* (*)(const Figure&);
using StrokeIndexPlace = const int* (*)(const DrawingStroke&);
// The indexes at those places for which `counts` holds, in every figure of every frame of the
// layers and of each clip's layers.
std::set<int> collectProjectIndexes(const std::vector<Layer>& layers,
                                    const std::vector<Group>& groups, FigureIndexPlace figureIndex,
                                    StrokeIndexPlace strokeIndex, bool (*counts)(int));
// Rewrites, in place, each index at those places that is a key of `remap` to its value, once.
// Figures and segments that hold no such index are not touched, so they stay shared with the
// copies that hold them (undo steps, the clipboard).
void remapProjectIndexes(const QHash<int, int>& remap, std::vector<Layer>& layers,
                         std::vector<Group>& groups, FigureIndexPlace figureIndex,
                         StrokeIndexPlace strokeIndex);
// The index a load gave instead of `index`, or `index` itself.
int remappedProjectIndex(const QHash<int, int>& remap, int index);

// The key of carried bytes in the project's asset map: their SHA-1 digest in lower-case hex.
QString projectAssetKey(const QByteArray& bytes);
// A decimal attribute, or `fallback` when it is absent or not an integer.
int projectXmlInt(const QXmlStreamAttributes& attributes, const char* name, int fallback);

// The folder of the user's own stamps and tiles: the folder of the settings store's file.
QString userAssetConfigFolder();

// Whether an id read from a file or a pack may name a folder below the stamps or textures folder:
// not empty, not "." or "..", no slash, backslash, colon or control character, at most 200
// characters. Anything else could name a folder outside (a removal would delete it).
bool isSafeUserAssetId(const QString& id);
// The bytes of a small JSON file of the user's, or empty (with `tooLarge` set) when the file is
// larger than `maxBytes`, so that a damaged file is never read whole into memory.
QByteArray readBoundedUserFile(const QString& path, qint64 maxBytes, bool* opened = nullptr);
// Moves a list file that failed to load out of the way ("NAME.unreadable", then
// "NAME.unreadable-2", ... "NAME.unreadable-999"), or copies it there when it cannot be moved, so
// that the next save does not write over what it held. True when there is no such file or it was
// kept; false when it is still the only copy.
bool setAsideUnreadableUserFile(const QString& path);
// One of the user's list files (stamps, tiles, libraries) as a JSON object: true and an empty
// object (`found` false) when there is no file yet; false when it cannot be read whole within
// `maxBytes` or holds no JSON object, so that the caller sets it aside before saving over it.
bool readUserJsonFile(const QString& path, qint64 maxBytes, QJsonObject& root,
                      bool* found = nullptr);
// Writes a list file whole through a temporary file, every write checked. A file that failed to
// load (`setAsideFirst`) is first set aside, and the flag cleared; when it cannot be set aside
// nothing is written, the flag stays and the answer is false.
bool writeUserJsonFile(const QString& path, const QJsonObject& root, bool& setAsideFirst);
// Pictures the user's asset imports read: any format the image reader knows, orientation tag
// applied, refused above this many megabytes of decoded pixels.
inline constexpr int kUserAssetImageAllocationLimitMb = 256;
// The most pixel memory, in bytes, that the carried pictures of one kind (tiles, stamp tips) may
// cost to decode and keep, for carried files of `carriedBytes` bytes in all. A file's numbers are
// outside input: a few kilobytes of blank PNG named by thousands of records must not cost
// gigabytes. What an import stores compresses far less than 256 to one, and any project may
// always carry as much as one picture import may decode.
inline qint64 carriedPictureBudget(qint64 carriedBytes)
{
    return std::max(qint64(kUserAssetImageAllocationLimitMb) * 1024 * 1024, carriedBytes * 256);
}

// Takes out of `carried` the records whose id a record of `own` already has (a stamp's tips and
// a tile's pixels never change under their id, so the project's copy serves), noting in `remap`
// the project's index for each taken record's index where the two differ.
template <typename Record>
void takeOutCarriedRecordsHeld(std::vector<Record>& carried, const std::vector<Record>& own,
                               QHash<int, int>& remap)
{
    std::vector<Record> others;
    for (Record& record : carried) {
        const auto same = std::find_if(own.begin(), own.end(), [&record](const Record& held) {
            return !record.id.isEmpty() && held.id == record.id && held.brushIndex >= 0;
        });
        if (same == own.end())
            others.push_back(std::move(record));
        else if (same->brushIndex != record.brushIndex && record.brushIndex >= 0)
            remap.insert(record.brushIndex, same->brushIndex);
    }
    carried = std::move(others);
}

// The carried records of one kind, in list order, found by the brush index the scene uses. A
// record tells with `servedLocally()` that this machine's own item shows it (it is then neither
// registered nor written), with `hasIndexAndData()` that it has an index and data, and with
// `isCarried()` that it has both and is not served locally.
template <class Record> class EmbeddedRecordList
{
public:
    const Record* entryForBrushIndex(int index) const
    {
        for (const Record& record : m_records) {
            if (record.brushIndex == index)
                return &record;
        }
        return nullptr;
    }
    Record* entryForBrushIndex(int index)
    {
        return const_cast<Record*>(std::as_const(*this).entryForBrushIndex(index));
    }
    bool isEmbeddedIndex(int index) const
    {
        const Record* record = entryForBrushIndex(index);
        return record && !record->servedLocally();
    }
    QString displayNameForIndex(int index) const
    {
        const Record* record = entryForBrushIndex(index);
        return record ? record->name : QString();
    }
    QString textureIdForIndex(int index) const
    {
        const Record* record = entryForBrushIndex(index);
        return record ? record->id : QString();
    }
    std::vector<int> embeddedIndices() const
    {
        std::vector<int> indices;
        for (const Record& record : m_records) {
            if (record.isCarried())
                indices.push_back(record.brushIndex);
        }
        return indices;
    }
    void clear()
    {
        m_records.clear();
        m_outOfUse.clear();
        indexRemap.clear();
    }

    const std::vector<Record>& records() const { return m_records; }
    std::vector<Record>& records() { return m_records; }

    // From a saved index to the index the last load gave its item instead.
    QHash<int, int> indexRemap;

protected:
    // The first index at or past `allocated` and past every saved index below `limit`, so that an
    // item moved at a load never lands on the index another record of the project keeps.
    int firstFreshIndex(int allocated, int limit = std::numeric_limits<int>::max()) const
    {
        int next = allocated;
        for (const Record& record : m_records) {
            if (record.brushIndex < limit)
                next = std::max(next, record.brushIndex + 1);
        }
        return next;
    }

    // Takes in the records that an inserted library item or an imported scene carries: one this
    // list already holds under the same id serves it, `finalize` matches or registers the others
    // as a load does, off every index this list holds, and those with an index and data join the
    // list. `remap` receives every carried index the scene's figures must follow. The answer is
    // `finalize`'s.
    template <class Finalize>
    bool adoptCarriedRecords(EmbeddedRecordList& carried, QHash<int, int>& remap, Finalize finalize)
    {
        takeOutCarriedRecordsHeld(carried.m_records, m_records, remap);
        const bool ok = finalize();
        for (auto it = carried.indexRemap.cbegin(); it != carried.indexRemap.cend(); ++it)
            remap.insert(it.key(), it.value());
        for (const Record& record : carried.m_records) {
            if (record.hasIndexAndData())
                upsert(record);
        }
        return ok;
    }

    // The records a sync starts from: those of the last sync, then those set aside as out of use
    // before it (an index held by both keeps the newer record). Both lists are left empty.
    std::vector<Record> takeRecordsForSync()
    {
        std::vector<Record> previous = std::move(m_records);
        m_records.clear();
        for (Record& record : m_outOfUse) {
            const bool held =
                std::any_of(previous.begin(), previous.end(), [&record](const Record& r) {
                    return r.brushIndex == record.brushIndex;
                });
            if (!held)
                previous.push_back(std::move(record));
        }
        m_outOfUse.clear();
        return previous;
    }
    // After a sync, keeps aside each record of `previous` whose index the scene no longer uses.
    // Undo can bring its strokes back while the item stays registered, and the next save must
    // still find the copy to carry.
    void setAsideOutOfUse(std::vector<Record>& previous)
    {
        for (Record& record : previous) {
            if (!entryForBrushIndex(record.brushIndex))
                m_outOfUse.push_back(std::move(record));
        }
    }

    // Overwrites the first record with the same index, or appends.
    void upsert(const Record& record)
    {
        if (Record* existing = entryForBrushIndex(record.brushIndex))
            *existing = record;
        else
            m_records.push_back(record);
    }

    std::vector<Record> m_records;
    // Records that were out of use at the last sync: never written, searched again by the next.
    std::vector<Record> m_outOfUse;
};

#endif // VK_TEXTURES_PROJECT_EMBEDDED_ASSETS_H
