// The brush texture registry: one index space for generated, shipped, user and project textures,
// stamps and tiles, their kind tests, lists, names and reference ids, and their registration.
#include "textures/brush_textures.h"

#include "model/stroke_brush_settings.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_texture_tables.h"
#include "textures/fill_paint_drawing.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <unordered_map>

using namespace brush_textures_detail;

namespace brush_textures_detail {

// One set of tables serves the whole process, made at the first call. The slot vectors grow during
// registration, so a reference or pointer to an element holds only until the next call that can
// append or resize.
Tables& tables()
{
    static Tables t;
    return t;
}

// Stamp slots are dense and start at index 100, so index 113 is slot 13, the first after the
// generated tips. Null covers both an index below 100 and one past the last slot. A slot that
// exists may still be a gap or an emptied stamp, so a non-null answer does not mean that a stamp
// is registered.
StampSlot* stampSlot(int index)
{
    auto& table = tables().stampSlots;
    if (index < 100 || index - 100 >= int(table.size()))
        return nullptr;
    return &table[std::size_t(index - 100)];
}

// Tests only the bounds of the table. With three tile slots, the first three tile indices answer a
// slot and the fourth answers null; slots that no tile holds are answered too.
TileSlot* tileSlot(int index)
{
    auto& table = tables().tileSlots;
    if (index < BrushTextures::kFirstTileIndex ||
        index - BrushTextures::kFirstTileIndex >= int(table.size()))
        return nullptr;
    return &table[std::size_t(index - BrushTextures::kFirstTileIndex)];
}

const TileSlot* tileTextureSlot(int index)
{
    // Growing the table to reach a requested index leaves default slots in between, and
    // unregistering puts a default slot back. Both have kinds 0, and this test hides them from
    // callers that want a real tile.
    const TileSlot* slot = tileSlot(index);
    return slot && slot->kinds != 0 ? slot : nullptr;
}

QPixmap transparentStampTip()
{
    // A new QPixmap has undefined content until it is filled. The fill makes an emptied stamp slot
    // draw nothing while its tip stays a non-null pixmap.
    QPixmap tip(64, 64);
    tip.fill(Qt::transparent);
    return tip;
}

} // namespace brush_textures_detail

namespace {

constexpr int kFirstTile = BrushTextures::kFirstTileIndex;

QString textureText(const char* text)
{
    // The context must be the same "QObject" that the QT_TRANSLATE_NOOP marks use, or the lookup
    // finds no translation and the source text comes back.
    return QCoreApplication::translate("QObject", text);
}

// A name of nothing but spaces counts as no name. The registration functions store this result, so
// a fallback name keeps the language that was active at registration, while the names looked up by
// textureText follow the current one.
QString nameOr(const QString& name, const char* fallback)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? textureText(fallback) : trimmed;
}

// Linear search for the first entry with the index. The pointer refers into the list, so it ends
// with the next change to that list.
const ListedItem* listed(const std::vector<ListedItem>& list, int index)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [index](const ListedItem& item) { return item.index == index; });
    return found != list.end() ? &*found : nullptr;
}

std::vector<int> indicesOf(const std::vector<ListedItem>& list)
{
    std::vector<int> indices;
    indices.reserve(list.size());
    for (const ListedItem& item : list)
        indices.push_back(item.index);
    return indices;
}

// Lists the index under its name, or renames it when it is listed already.
void listOrRename(std::vector<ListedItem>& list, int index, const QString& name)
{
    for (ListedItem& item : list) {
        if (item.index == index) {
            item.name = name;
            return;
        }
    }
    list.push_back(ListedItem{index, name, QString(), QString()});
}

int indexFromRef(const std::vector<ListedItem>& list, const QString& refId)
{
    // Items registered without a reference id keep an empty one. Without this test an empty
    // reference would match the first such item instead of naming nothing.
    if (refId.isEmpty())
        return -1;
    for (const ListedItem& item : list) {
        // Case does not matter, so "Oak/Bark" finds an item stored as "oak/bark". When two items
        // share an id, the one registered first wins.
        if (item.refId.compare(refId, Qt::CaseInsensitive) == 0)
            return item.index;
    }
    return -1;
}

bool hasTileKind(int index, unsigned char kind)
{
    const TileSlot* slot = tileSlot(index);
    return slot && (slot->kinds & kind) != 0;
}

bool hasStampKind(int index, unsigned char kind)
{
    const StampSlot* slot = stampSlot(index);
    return slot && (slot->kinds & kind) != 0;
}

// A new stamp slot, or -1 when the stamp range is full.
int appendStampSlot()
{
    // The answer is a slot, not a brush index; callers add 100. The growth may move the slots, so
    // pointers taken from stampSlot before this call must not be used after it.
    auto& table = tables().stampSlots;
    if (int(table.size()) >= BrushTextures::kMaxStampSlots)
        return -1;
    table.emplace_back();
    return int(table.size()) - 1;
}

// Puts the variants into the slot: the first as tip, several as a strip of cells.
void storeStampVariants(int slot, std::vector<QPixmap> variants)
{
    // Needs an existing slot and at least one variant, since front() of an empty vector is
    // undefined. The kinds and listings of the slot are left to the caller.
    StampSlot& stamp = tables().stampSlots[std::size_t(slot)];
    stamp.tip = variants.front();
    stamp.variants.clear();
    // The counter is shared by stamps and tiles and only goes up, so a cache keyed by index and
    // revision cannot mistake a new picture for an earlier one.
    stamp.revision = ++tables().lastRevision;
    // A single variant is fully described by the tip, so the variant list stays empty. Several
    // replace the tip just set with a strip, which also takes another revision.
    if (variants.size() > 1)
        BrushTextures::registerStampShapeVariants(slot, std::move(variants));
}

// A registration with a null variant is refused before any table changes.
bool anyNull(const std::vector<QPixmap>& variants)
{
    // An empty vector answers false here, which is why callers test for emptiness separately.
    return std::any_of(variants.begin(), variants.end(),
                       [](const QPixmap& variant) { return variant.isNull(); });
}

// Puts the tile into the slot of `index` (growing the tables) and lists it under its name.
int storeTile(std::vector<ListedItem>& list, unsigned char kind, const QPixmap& tile, int index,
              const QString& name, int width, int height, bool preserveColor)
{
    auto& table = tables().tileSlots;
    const std::size_t slot = std::size_t(index - kFirstTile);
    // A requested index may lie beyond the end. With 2 slots and a tile for slot 5, the table
    // grows to 6, and slots 2 to 4 stay gaps with kinds 0.
    if (slot >= table.size())
        table.resize(slot + 1);
    // The whole slot is replaced, so it ends with exactly one kind bit. Callers must first refuse
    // an index that another kind holds, or that kind's list would still name it. Sizes are raised
    // to at least 1, so the repeat size of a stored tile is never 0.
    table[slot] = TileSlot{tile,          std::max(1, width),      std::max(1, height),
                           preserveColor, ++tables().lastRevision, kind};
    listOrRename(list, index, name);
    return index;
}

int registerShippedTile(std::vector<ListedItem>& list, unsigned char kind, const QPixmap& tile,
                        const QString& name, const QString& categoryFolder, int width, int height,
                        bool preserveColor, const QString& refId)
{
    // The index one past the last slot is where the tile will go. Nothing is reserved yet, so
    // returning -1 below leaves the tables unchanged.
    const int index = BrushTextures::allocateNextUserTileBrushIndex();
    if (tile.isNull() || index - kFirstTile >= BrushTextures::kMaxTileSlots)
        return -1;
    storeTile(list, kind, tile, index, nameOr(name, QT_TRANSLATE_NOOP("QObject", "Texture")), width,
              height, preserveColor);
    // back() is the entry just added: the index is new to the table, so listOrRename cannot have
    // found it in the list and must have appended it.
    list.back().categoryFolder = categoryFolder.trimmed();
    list.back().refId = refId.trimmed();
    return index;
}

std::unordered_map<int, StrokeBrushSettings>& bundledDefaults()
{
    static std::unordered_map<int, StrokeBrushSettings> defaults;
    return defaults;
}

} // namespace

bool isStampBrushIndex(int index)
{
    // Indices below 100 are the generated textures and tapers. From 100 up to the tile range each
    // index counts as a stamp, whether or not a slot exists for it, so a true answer does not
    // promise a picture.
    if (index < 100)
        return false;
    if (index < kFirstTile)
        return true;
    return !BrushTextures::isBundledTile(index) && !BrushTextures::isUserTile(index) &&
           !BrushTextures::isProjectEmbeddedTile(index);
}

void BrushTextures::ensureGenerated()
{
    Tables& t = tables();
    if (t.generated)
        return;
    // Set before the work starts, so a nested call made while the textures are being built returns
    // at once instead of starting again.
    t.generated = true;
    t.pixmaps = makeGeneratedTextures();
}

void BrushTextures::ensureStampGenerated()
{
    Tables& t = tables();
    if (t.stampGenerated)
        return;
    t.stampGenerated = true;
    std::vector<QPixmap> tips = makeGeneratedStampTips();
    // The generated tips always sit in slots 0..12, before anything registered.
    std::vector<StampSlot> table(tips.size());
    for (std::size_t i = 0; i < tips.size(); ++i) {
        // Each tip takes its own revision, so even a generated stamp has a non-zero one and can be
        // told from an index without a slot.
        table[i].tip = std::move(tips[i]);
        table[i].revision = ++t.lastRevision;
    }
    // Inserting at the front moves any slot already there and would change its index. The stamp
    // registration functions therefore call this function first, so that their slots follow the
    // generated ones.
    t.stampSlots.insert(t.stampSlots.begin(), table.begin(), table.end());
}

int BrushTextures::stampCount()
{
    // The generated stamps count even before they have been made, while the slot table is still
    // empty. After that the table size decides, gaps and emptied slots included.
    return std::max(builtinStampCount(), int(tables().stampSlots.size()));
}

// --- Shipped brush defaults ------------------------------------------------------------------

void BrushTextures::setBundledBrushDefaultSettings(const StrokeBrushSettings& settings)
{
    // Defaults are filed under the index inside the settings. The stamp or tile must be registered
    // first: settings for an index that is not shipped are dropped without a sign to the caller. A
    // second call for the same index replaces the first.
    const int index = settings.index;
    if (index < 0 || (!isBundledStamp(index) && !isBundledTile(index)))
        return;
    bundledDefaults()[index] = settings;
}

QHash<int, FillTextureSettings> BrushTextures::s_bundledFillTextureDefaultSettings;

void BrushTextures::setBundledFillTextureDefaultSettings(const FillTextureSettings& settings)
{
    // As with the brush defaults, the fill texture has to be registered before its settings, or
    // they are ignored.
    if (!isBundledFillTexture(settings.index))
        return;
    s_bundledFillTextureDefaultSettings.insert(settings.index, settings);
}

bool BrushTextures::bundledFillTextureDefaultSettings(int textureIndex,
                                                      FillTextureSettings& settings)
{
    // On false the caller's settings are left untouched, so they can be filled with fallback
    // values beforehand.
    if (!isBundledFillTexture(textureIndex))
        return false;
    const auto found = s_bundledFillTextureDefaultSettings.constFind(textureIndex);
    if (found == s_bundledFillTextureDefaultSettings.constEnd())
        return false;
    settings = found.value();
    settings.index = textureIndex;
    return true;
}

bool BrushTextures::bundledBrushDefaultSettings(StrokeBrushSettings& settings, int brushIndex)
{
    const auto& defaults = bundledDefaults();
    if (defaults.empty())
        return false;
    // Only shipped stamps and tiles get into this map, so a lookup for any other index ends here
    // with the caller's settings unchanged.
    const auto found = defaults.find(brushIndex);
    if (found == defaults.end())
        return false;
    settings = found->second;
    settings.index = brushIndex;
    return true;
}

// --- Kind tests --------------------------------------------------------------------------------

bool BrushTextures::isBundledTile(int index)
{
    return hasTileKind(index, kTileBundled);
}

bool BrushTextures::isBundledFillTexture(int index)
{
    return hasTileKind(index, kTileBundledFill);
}

bool BrushTextures::isUserTile(int index)
{
    const TileSlot* slot = tileSlot(index);
    // A shipped kind takes precedence over the user kind. With the single bit that storeTile
    // writes, the second test is met whenever the first is.
    return slot && (slot->kinds & kTileUser) && !(slot->kinds & (kTileBundled | kTileBundledFill));
}

bool BrushTextures::isProjectEmbeddedTile(int index)
{
    return hasTileKind(index, kTileProject);
}

// Stamp slots end below the tile range, so no tile index is a stamp slot.
bool BrushTextures::isBundledStamp(int index)
{
    return hasStampKind(index, kStampBundled);
}

bool BrushTextures::isUserStamp(int index)
{
    const StampSlot* slot = stampSlot(index);
    // User stamps have no kind bit; the listing count stands in for it, which spares a search of
    // the list. Registering and unregistering must change the count and the list together to keep
    // this test right.
    return slot && !(slot->kinds & kStampBundled) && slot->userListings > 0;
}

bool BrushTextures::isProjectEmbeddedStamp(int index)
{
    return hasStampKind(index, kStampProject);
}

bool BrushTextures::isListedStrokeBrushIndex(int index)
{
    // The whole range below 100 passes, including numbers that have no name of their own.
    if (index >= 0 && index <= 99)
        return true;
    if (isBundledStamp(index) || isBundledTile(index) || isUserStamp(index) ||
        isProjectEmbeddedStamp(index))
        return true;
    // Only the generated stamps are left to decide. User tiles, project tiles and shipped fill
    // textures lie above 112 and so are not listed as stroke brushes.
    if (!isStampBrushIndex(index) || index < 100 || index > 112)
        return false;
    // Four generated stamps are kept out of the list: Ink Splat (101), Charcoal (107), Tracks
    // (111) and Charcoal2 (112). They are still stamps to isStampBrushIndex and still have names.
    return index != 101 && index != 107 && index != 111 && index != 112;
}

// --- Lists -------------------------------------------------------------------------------------

std::vector<int> BrushTextures::builtinTileTextureIndices()
{
    ensureGenerated();
    std::vector<int> indices;
    // Starts at 1 because index 0 is "None", which has no place among the textures to choose from.
    for (int i = 1; i < count(); ++i)
        indices.push_back(i);
    return indices;
}

// Order matters to anything that shows this list: generated textures, then shipped fill textures,
// then user tiles. Shipped brush tiles and project tiles are left out and have lists of their own.
std::vector<int> BrushTextures::tileTextureIndices()
{
    std::vector<int> indices = builtinTileTextureIndices();
    for (const ListedItem& item : tables().bundledFills)
        indices.push_back(item.index);
    for (const ListedItem& item : tables().userTiles)
        indices.push_back(item.index);
    return indices;
}

std::vector<int> BrushTextures::bundledFillTextureIndices()
{
    return indicesOf(tables().bundledFills);
}

std::vector<int> BrushTextures::bundledTileIndices()
{
    return indicesOf(tables().bundledTiles);
}

std::vector<int> BrushTextures::userTileIndices()
{
    return indicesOf(tables().userTiles);
}

std::vector<int> BrushTextures::userStampIndices()
{
    // Making the generated tips here is not needed for the list itself, but settles the slot table
    // before the caller uses the indices. An index registered twice appears twice.
    ensureStampGenerated();
    return indicesOf(tables().userStamps);
}

std::vector<int> BrushTextures::projectEmbeddedStampIndices()
{
    ensureStampGenerated();
    return indicesOf(tables().projectStamps);
}

std::vector<int> BrushTextures::projectEmbeddedTileIndices()
{
    return indicesOf(tables().projectTiles);
}

// --- Names -------------------------------------------------------------------------------------

QString BrushTextures::name(int index)
{
    // The position in each array is the index minus the start of its range: 51 gives kTapers[1],
    // "Strong Taper", and 103 gives kStamps[3], "Grass". Inserting an entry in the middle would
    // rename each one after it. The arrays hold source text, translated anew at each call.
    static const char* const kTextures[] = {QT_TRANSLATE_NOOP("QObject", "None"),
                                            QT_TRANSLATE_NOOP("QObject", "Speckles"),
                                            QT_TRANSLATE_NOOP("QObject", "Diagonal"),
                                            QT_TRANSLATE_NOOP("QObject", "Nebula"),
                                            QT_TRANSLATE_NOOP("QObject", "Grain"),
                                            QT_TRANSLATE_NOOP("QObject", "Stripes"),
                                            QT_TRANSLATE_NOOP("QObject", "Halftone"),
                                            QT_TRANSLATE_NOOP("QObject", "Big halftone"),
                                            QT_TRANSLATE_NOOP("QObject", "Inverse halftone")};
    static const char* const kTapers[] = {QT_TRANSLATE_NOOP("QObject", "Light Taper"),
                                          QT_TRANSLATE_NOOP("QObject", "Strong Taper"),
                                          QT_TRANSLATE_NOOP("QObject", "Lively Ink")};
    static const char* const kStamps[] = {
        QT_TRANSLATE_NOOP("QObject", "Foliage"),    QT_TRANSLATE_NOOP("QObject", "Ink Splat"),
        QT_TRANSLATE_NOOP("QObject", "Bristle"),    QT_TRANSLATE_NOOP("QObject", "Grass"),
        QT_TRANSLATE_NOOP("QObject", "Spatter"),    QT_TRANSLATE_NOOP("QObject", "Dense Foliage"),
        QT_TRANSLATE_NOOP("QObject", "Cloud Puff"), QT_TRANSLATE_NOOP("QObject", "Charcoal"),
        QT_TRANSLATE_NOOP("QObject", "Dense Grit"), QT_TRANSLATE_NOOP("QObject", "Dense Grass"),
        QT_TRANSLATE_NOOP("QObject", "Blossom"),    QT_TRANSLATE_NOOP("QObject", "Tracks"),
        QT_TRANSLATE_NOOP("QObject", "Charcoal2")};
    if (index >= 0 && index <= 8)
        return textureText(kTextures[index]);
    if (index >= 50 && index <= 52)
        return textureText(kTapers[index - 50]);
    if (index >= 100 && index <= 112)
        return textureText(kStamps[index - 100]);
    const Tables& t = tables();
    // The first list with a non-empty name wins. User and project stamps are not searched here, so
    // their indices come out as "None"; their names come from userStampDisplayName and
    // projectEmbeddedStampDisplayName.
    for (const std::vector<ListedItem>* list :
         {&t.bundledStamps, &t.bundledFills, &t.bundledTiles, &t.projectTiles, &t.userTiles}) {
        const ListedItem* item = listed(*list, index);
        if (item && !item->name.isEmpty())
            return item->name;
    }
    return textureText(QT_TRANSLATE_NOOP("QObject", "None"));
}

namespace {

// The listed name of an index of the kind, the kind's fallback when it has none, empty when the
// index is of another kind.
QString listedNameOf(const std::vector<ListedItem>& list, bool isKind, int index,
                     const char* fallback)
{
    // The empty result lets a caller tell "not of this kind" from "of this kind but without a
    // name", which gives the fallback.
    if (!isKind)
        return QString();
    const ListedItem* item = listed(list, index);
    return item ? nameOr(item->name, fallback) : textureText(fallback);
}

} // namespace

QString BrushTextures::bundledStampDisplayName(int index)
{
    return listedNameOf(tables().bundledStamps, isBundledStamp(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Brush"));
}

QString BrushTextures::userStampDisplayName(int index)
{
    // A shipped stamp is never a user stamp, so without this branch its index would give an empty
    // string.
    if (isBundledStamp(index))
        return bundledStampDisplayName(index);
    return listedNameOf(tables().userStamps, isUserStamp(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Custom Stamp"));
}

QString BrushTextures::projectEmbeddedStampDisplayName(int index)
{
    return listedNameOf(tables().projectStamps, isProjectEmbeddedStamp(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Custom Stamp"));
}

QString BrushTextures::bundledTileDisplayName(int index)
{
    return listedNameOf(tables().bundledTiles, isBundledTile(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Texture"));
}

QString BrushTextures::bundledFillTextureDisplayName(int index)
{
    return listedNameOf(tables().bundledFills, isBundledFillTexture(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Texture"));
}

QString BrushTextures::userTileDisplayName(int index)
{
    return listedNameOf(tables().userTiles, isUserTile(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Custom Texture"));
}

QString BrushTextures::projectEmbeddedTileDisplayName(int index)
{
    return listedNameOf(tables().projectTiles, isProjectEmbeddedTile(index), index,
                        QT_TRANSLATE_NOOP("QObject", "Custom Texture"));
}

namespace {

QString folderOf(const std::vector<ListedItem>& list, bool isKind, int index)
{
    const ListedItem* item = isKind ? listed(list, index) : nullptr;
    return item && !item->categoryFolder.isEmpty() ? item->categoryFolder : QString();
}

QString refIdOf(const std::vector<ListedItem>& list, bool isKind, int index)
{
    // The kind test comes first, which skips the search for indices of other kinds. Empty means
    // either another kind or an item registered without an id.
    const ListedItem* item = isKind ? listed(list, index) : nullptr;
    return item && !item->refId.isEmpty() ? item->refId : QString();
}

} // namespace

QString BrushTextures::bundledStampCategoryFolder(int index)
{
    return folderOf(tables().bundledStamps, isBundledStamp(index), index);
}

QString BrushTextures::bundledTileCategoryFolder(int index)
{
    return folderOf(tables().bundledTiles, isBundledTile(index), index);
}

QString BrushTextures::bundledFillTextureCategoryFolder(int index)
{
    return folderOf(tables().bundledFills, isBundledFillTexture(index), index);
}

QString BrushTextures::bundledStampTextureRefId(int index)
{
    return refIdOf(tables().bundledStamps, isBundledStamp(index), index);
}

QString BrushTextures::bundledTileTextureRefId(int index)
{
    return refIdOf(tables().bundledTiles, isBundledTile(index), index);
}

QString BrushTextures::bundledFillTextureRefId(int index)
{
    return refIdOf(tables().bundledFills, isBundledFillTexture(index), index);
}

int BrushTextures::bundledStampIndexFromRef(const QString& refId)
{
    return indexFromRef(tables().bundledStamps, refId);
}

int BrushTextures::bundledTileIndexFromRef(const QString& refId)
{
    return indexFromRef(tables().bundledTiles, refId);
}

int BrushTextures::bundledFillTextureIndexFromRef(const QString& refId)
{
    return indexFromRef(tables().bundledFills, refId);
}

// --- Stamp registration ------------------------------------------------------------------------

int BrushTextures::registerBundledStampVariants(std::vector<QPixmap> variants, const QString& name,
                                                const QString& categoryFolder, const QString& refId)
{
    // The generated tips must be in place before a slot is appended, or their later insertion
    // would shift this stamp by thirteen slots.
    ensureStampGenerated();
    // Checked before a slot is taken, so refused pictures do not use up an index.
    if (variants.empty() || anyNull(variants))
        return -1;
    const int slot = appendStampSlot();
    if (slot < 0)
        return -1;
    storeStampVariants(slot, std::move(variants));
    // The kind bit and the list entry belong together: isBundledStamp reads the bit, while names,
    // folders and reference ids come from the list.
    tables().stampSlots[std::size_t(slot)].kinds |= kStampBundled;
    const int index = 100 + slot;
    tables().bundledStamps.push_back(ListedItem{index,
                                                nameOr(name, QT_TRANSLATE_NOOP("QObject", "Brush")),
                                                categoryFolder.trimmed(), refId.trimmed()});
    return index;
}

// The answer may differ from requestedIndex, so the caller must keep the returned one. A request
// for 105, a generated stamp, takes a new slot; a request for a free 120 gets 120, with the table
// grown to reach it.
int BrushTextures::registerUserStampVariants(std::vector<QPixmap> variants, int requestedIndex,
                                             const QString& name)
{
    ensureStampGenerated();
    if (variants.empty() || anyNull(variants))
        return -1;
    // An index read from the user's registry file never overwrites a generated, shipped or
    // project stamp, and never reaches the tile range: such a stamp takes a new slot.
    int slot = requestedIndex - 100;
    if (requestedIndex < 100 + builtinStampCount() || requestedIndex >= kFirstTile ||
        isBundledStamp(requestedIndex) || isProjectEmbeddedStamp(requestedIndex))
        slot = appendStampSlot();
    if (slot < 0)
        return -1;
    auto& table = tables().stampSlots;
    if (std::size_t(slot) >= table.size())
        table.resize(std::size_t(slot) + 1);
    storeStampVariants(slot, std::move(variants));
    // Registering the same index again replaces the picture and adds a second list entry, and the
    // count follows. unregisterUserStamp takes away one entry at a time, so the index remains a
    // user stamp until the last is gone.
    table[std::size_t(slot)].userListings += 1;
    const int index = 100 + slot;
    tables().userStamps.push_back(ListedItem{
        index, nameOr(name, QT_TRANSLATE_NOOP("QObject", "Custom Stamp")), QString(), QString()});
    return index;
}

// Unlike a user stamp, a project stamp is never moved to another slot: it gets the index asked for
// or -1. Registering an index the project already holds replaces its pictures and renames it.
int BrushTextures::registerProjectStampVariants(const QList<QPixmap>& variants, int index,
                                                const QString& name)
{
    ensureStampGenerated();
    if (index < 100 + builtinStampCount() || index >= kFirstTile || variants.isEmpty())
        return -1;
    if (isBundledStamp(index) || isUserStamp(index))
        return -1;
    std::vector<QPixmap> tips(variants.begin(), variants.end());
    if (anyNull(tips))
        return -1;
    auto& table = tables().stampSlots;
    const std::size_t slot = std::size_t(index - 100);
    if (slot >= table.size())
        table.resize(slot + 1);
    storeStampVariants(int(slot), std::move(tips));
    // Added after the pictures are stored, and without touching other bits.
    // clearProjectEmbeddedStamps later finds the slot through the project list and removes this
    // bit.
    table[slot].kinds |= kStampProject;
    listOrRename(tables().projectStamps, index,
                 nameOr(name, QT_TRANSLATE_NOOP("QObject", "Custom Stamp")));
    return index;
}

// Takes a slot, not a brush index: 13 here means index 113. An empty vector drops the variants and
// keeps the tip, a single one becomes the tip as it is, and several are drawn side by side into
// one strip that becomes the tip.
void BrushTextures::registerStampShapeVariants(int slot, std::vector<QPixmap> variants)
{
    auto& table = tables().stampSlots;
    if (slot < 0 || slot >= int(table.size()))
        return;
    StampSlot& stamp = table[std::size_t(slot)];
    stamp.variants = std::move(variants);
    stamp.revision = ++tables().lastRevision;
    if (stamp.variants.empty())
        return;
    if (stamp.variants.size() == 1) {
        stamp.tip = stamp.variants.front();
        return;
    }
    // The height of the first variant sets the square cell for all of them. Three variants with a
    // first one 40 high give a strip of 120 by 40.
    const int cell = std::max(1, stamp.variants.front().height());
    const int count = int(stamp.variants.size());
    QImage strip(cell * count, cell, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int i = 0; i < count; ++i) {
        // Every cell must have the strip's 4-byte pixel format, because the rows are copied as raw
        // bytes below.
        QImage image = stamp.variants[std::size_t(i)].toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        // Variants of another size are stretched to the square, which also ensures that each row
        // holds the full cell width the copy reads.
        if (image.size() != QSize(cell, cell))
            image = image.scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A picture that could not be converted or scaled leaves its cell transparent, so the
        // cells after it keep their places.
        if (image.isNull())
            continue;
        // Copied row by row because the strip's rows are longer than a cell's. With a cell of 40,
        // variant 2 starts 2 * 40 * 4 = 320 bytes into each row.
        for (int y = 0; y < cell; ++y)
            std::memcpy(strip.scanLine(y) + std::size_t(i) * std::size_t(cell) * 4,
                        image.constScanLine(y), std::size_t(cell) * 4);
    }
    stamp.tip = QPixmap::fromImage(strip);
}

bool BrushTextures::unregisterUserStamp(int index)
{
    ensureStampGenerated();
    if (!isUserStamp(index))
        return false;
    auto& list = tables().userStamps;
    // The isUserStamp test above guarantees a match, as the listing count is above 0 only while
    // the list names the index. Erasing the end iterator would be undefined.
    list.erase(std::find_if(list.begin(), list.end(),
                            [index](const ListedItem& item) { return item.index == index; }));
    StampSlot* slot = stampSlot(index);
    slot->userListings -= 1;
    // The slot stays in the table with an empty picture. Removing it would shift every later stamp
    // to a different index. The new revision tells caches that the old picture is gone.
    slot->tip = transparentStampTip();
    slot->variants.clear();
    slot->revision = ++tables().lastRevision;
    return true;
}

void BrushTextures::clearProjectEmbeddedStamps()
{
    for (const ListedItem& item : tables().projectStamps) {
        if (StampSlot* slot = stampSlot(item.index)) {
            slot->tip = transparentStampTip();
            slot->variants.clear();
            // With the bit gone the slot is free for another project stamp or for a user stamp
            // that asks for this index.
            slot->kinds &= ~kStampProject;
            slot->revision = ++tables().lastRevision;
        }
    }
    tables().projectStamps.clear();
}

// Reserves nothing: two calls without a registration between them give the same index. When the
// range is full the answer is one past the last allowed slot, not -1.
int BrushTextures::allocateNextStampBrushIndex()
{
    ensureStampGenerated();
    return 100 + std::min(int(tables().stampSlots.size()), kMaxStampSlots);
}

quint64 BrushTextures::stampTipRevision(int index)
{
    const StampSlot* slot = stampSlot(index);
    // 0 means that no slot exists or that nothing was ever put into it; stored pictures start at
    // 1.
    return slot ? slot->revision : 0;
}

// --- Tile registration -------------------------------------------------------------------------

int BrushTextures::registerBundledTile(const QPixmap& tile, const QString& name,
                                       const QString& categoryFolder, int width, int height,
                                       bool preserveColor, const QString& refId)
{
    return registerShippedTile(tables().bundledTiles, kTileBundled, tile, name, categoryFolder,
                               width, height, preserveColor, refId);
}

int BrushTextures::registerBundledFillTexture(const QPixmap& tile, const QString& name,
                                              const QString& categoryFolder, int width, int height,
                                              bool preserveColor, const QString& refId)
{
    return registerShippedTile(tables().bundledFills, kTileBundledFill, tile, name, categoryFolder,
                               width, height, preserveColor, refId);
}

int BrushTextures::registerUserTile(const QPixmap& tile, int requestedIndex, const QString& name,
                                    int width, int height, bool preserveColor)
{
    if (tile.isNull())
        return -1;
    // Any request below the tile range, such as -1, means "give me the next free index". A request
    // inside the range is taken literally.
    const int index =
        requestedIndex < kFirstTile ? allocateNextUserTileBrushIndex() : requestedIndex;
    // An index held by a shipped or project tile is refused, not moved to a new slot as a user
    // stamp would be. An index that is already a user tile passes, and its picture and name are
    // replaced.
    if (index - kFirstTile >= kMaxTileSlots || isBundledTile(index) ||
        isBundledFillTexture(index) || isProjectEmbeddedTile(index))
        return -1;
    return storeTile(tables().userTiles, kTileUser, tile, index,
                     nameOr(name, QT_TRANSLATE_NOOP("QObject", "Custom Texture")), width, height,
                     preserveColor);
}

int BrushTextures::registerProjectUserTile(const QPixmap& tile, int index, const QString& name,
                                           int width, int height, bool preserveColor)
{
    if (tile.isNull() || index < kFirstTile || index - kFirstTile >= kMaxTileSlots)
        return -1;
    // Project tiles come with fixed indices, so a clash with a shipped or user tile can only be
    // refused. A project tile already at the index is replaced.
    if (isBundledTile(index) || isBundledFillTexture(index) || isUserTile(index))
        return -1;
    return storeTile(tables().projectTiles, kTileProject, tile, index,
                     nameOr(name, QT_TRANSLATE_NOOP("QObject", "Custom Texture")), width, height,
                     preserveColor);
}

bool BrushTextures::unregisterUserTile(int index)
{
    if (!isUserTile(index))
        return false;
    auto& list = tables().userTiles;
    list.erase(std::find_if(list.begin(), list.end(),
                            [index](const ListedItem& item) { return item.index == index; }));
    *tileSlot(index) = TileSlot();
    // The slot was reset in place, so later tiles keep their indices. Its revision is back to 0,
    // and the next picture stored there takes a number not used before.
    return true;
}

void BrushTextures::clearProjectEmbeddedTiles()
{
    // The slots are reset while the list still names them; clearing the list first would leave the
    // tiles in the table with no way to find them.
    for (const ListedItem& item : tables().projectTiles) {
        if (TileSlot* slot = tileSlot(item.index))
            *slot = TileSlot();
    }
    tables().projectTiles.clear();
}

quint64 BrushTextures::tileRevision(int index)
{
    const TileSlot* slot = tileSlot(index);
    return slot ? slot->revision : 0;
}

int BrushTextures::allocateNextUserTileBrushIndex()
{
    // Counts slots, not tiles, so emptied slots and gaps are not reused: after removing one of
    // three tiles the next index is still the fourth. It does not check kMaxTileSlots; the
    // registration functions do.
    return kFirstTile + int(tables().tileSlots.size());
}

// --- Pixels and sizes --------------------------------------------------------------------------

QPixmap BrushTextures::pixmap(int index)
{
    // The generated textures are made at first use, so this must come before the table is read.
    // Any index that is neither one of them nor a held tile gives a null pixmap.
    ensureGenerated();
    if (index >= 0 && index < count())
        return tables().pixmaps[std::size_t(index)];
    const TileSlot* slot = tileTextureSlot(index);
    return slot ? slot->pixmap : QPixmap();
}

int BrushTextures::tileRepeatDenominator(int index)
{
    // A save off the GUI thread compares tile scales against the sizes its snapshot took: the
    // tile table may grow or lose a tile meanwhile.
    if (const BrushTextureRefTable* snapshot = brushTextureRefTableOnThisThread()) {
        // An index missing from the snapshot yields a default entry with repeat 0 and so the same
        // 128 as an unheld tile gets from the live table.
        const int repeat = snapshot->value(index).tileRepeat;
        return repeat > 0 ? repeat : 128;
    }
    const TileSlot* slot = tileTextureSlot(index);
    // The larger side decides: a tile of 256 by 64 repeats at 256. This has to agree with the
    // tileRepeat kept in the snapshot, or a save would compare scales against another size.
    return slot ? std::max(slot->width, slot->height) : 128;
}

double BrushTextures::defaultTileWorldScale(int index)
{
    return double(tileRepeatDenominator(index));
}

// 0 for anything that is not a user, project or shipped fill tile, 1 for such a tile tinted with
// the fill colour, 2 for one that keeps its own colours. Shipped brush tiles give 0 even with
// preserveColor set.
int BrushTextures::fillTextureColorMode(int index)
{
    if (index < kFirstTile)
        return 0;
    if (!isUserTile(index) && !isProjectEmbeddedTile(index) && !isBundledFillTexture(index))
        return 0;
    const TileSlot* slot = tileSlot(index);
    return slot && slot->preserveColor ? 2 : 1;
}

int BrushTextures::effectiveFillTextureColorMode(int index, bool tintWithFillColor)
{
    const int mode = fillTextureColorMode(index);
    // Only a tile that keeps its colours changes, from 2 to 3, when tinting is asked for; modes 0
    // and 1 come back as they are.
    return mode == 2 && tintWithFillColor ? 3 : mode;
}

bool BrushTextures::userTilePreservesFillColor(int index)
{
    return fillTextureColorMode(index) == 2;
}

bool BrushTextures::userTileUsesOpaqueFillTint(int index)
{
    return fillTextureColorMode(index) == 1;
}

void BrushTextures::resetState()
{
    Tables& t = tables();
    // Generated stamps survive the reset because stampGenerated stays true and they would not be
    // made again. If they were not made yet, no slot is kept, and the min keeps the resize from
    // ever growing the table.
    const std::size_t generated = t.stampGenerated ? std::size_t(builtinStampCount()) : 0;
    t.stampSlots.resize(std::min(t.stampSlots.size(), generated));
    // Tile indices start from the beginning of the range again, so indices handed out earlier no
    // longer hold. lastRevision is deliberately left out of the reset: a new tile at an old index
    // must not repeat an old revision.
    t.tileSlots.clear();
    for (auto* list : {&t.bundledStamps, &t.userStamps, &t.projectStamps, &t.bundledTiles,
                       &t.bundledFills, &t.userTiles, &t.projectTiles})
        list->clear();
    bundledDefaults().clear();
    s_bundledFillTextureDefaultSettings.clear();
    // Both caches are derived from the pictures dropped above, so they are emptied together with
    // the tables.
    brush_textures_detail::clearStrokeTintCache();
    clearFillTexturePixmapCache();
}
