#pragma once

// The tables behind BrushTextures, shared by its source files only.

#include <QPixmap>
#include <QString>

#include <vector>

namespace brush_textures_detail {

// What holds a stamp slot besides its pixels.
enum StampSlotKind : unsigned char { kStampBundled = 1, kStampProject = 2 };
// Which kind of tile holds a tile slot.
enum TileSlotKind : unsigned char {
    kTileBundled = 1,
    kTileBundledFill = 2,
    kTileUser = 4,
    kTileProject = 8
};

struct StampSlot
{
    QPixmap tip;
    // Empty: one shape, the tip.
    std::vector<QPixmap> variants;
    quint64 revision = 0;
    unsigned char kinds = 0;
    // How often the user stamp list names the slot (registration does not search the list).
    int userListings = 0;
};

// One tile slot, whatever kind of tile holds it.
struct TileSlot
{
    QPixmap pixmap;
    int width = 0;
    int height = 0;
    bool preserveColor = false;
    // Changes whenever a picture is put into the slot, so that caches made from an earlier
    // picture at the same index can tell they are stale.
    quint64 revision = 0;
    unsigned char kinds = 0;
};

// An entry of an index list with the metadata kept beside it.
struct ListedItem
{
    int index = -1;
    QString name;
    QString categoryFolder;
    QString refId;
};

struct Tables
{
    std::vector<QPixmap> pixmaps; // generated textures 0..8
    bool generated = false;
    std::vector<StampSlot> stampSlots; // slot = index - 100; 0..12 generated
    bool stampGenerated = false;
    std::vector<TileSlot> tileSlots; // slot = index - 5000
    std::vector<ListedItem> bundledStamps;
    std::vector<ListedItem> userStamps;
    std::vector<ListedItem> projectStamps;
    std::vector<ListedItem> bundledTiles;
    std::vector<ListedItem> bundledFills;
    std::vector<ListedItem> userTiles;
    std::vector<ListedItem> projectTiles;
    quint64 lastRevision = 0;
};

// The registry is used on the GUI thread only.
Tables& tables();

// The slot of a stamp index, or null.
StampSlot* stampSlot(int index);
// The slot of a tile index whatever holds it, or null.
TileSlot* tileSlot(int index);
// The slot of an index one of the four tile kinds holds, or null.
const TileSlot* tileTextureSlot(int index);

// Made once per run, at first use (brush_texture_generated.cpp).
std::vector<QPixmap> makeGeneratedTextures();
std::vector<QPixmap> makeGeneratedStampTips();

QPixmap transparentStampTip();

// Empties the stroke tint cache (brush_texture_pixels.cpp).
void clearStrokeTintCache();

} // namespace brush_textures_detail
