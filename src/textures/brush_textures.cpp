#include "textures/brush_textures.h"

#include <algorithm>
#include <map>

#include <iterator>

namespace {

struct StampParameters
{
    double spacing;
    double angleJitter;
    double angleOffset;
    double scaleJitter;
    int orientationMode;
    int countPerStep;
    double aspectRatio;
    double sizeMultiplier;
    double endFade;
    double hueJitter;
    double saturationJitter;
    double lightnessJitter;
    double alphaJitter;
    double scatterAmount;
};

// The generated stamps 100..112, in index order.
constexpr StampParameters kGeneratedStamps[] = {
    {0.55, 35, 0, 0.3, 1, 1, 1.0, 1.0, 0, 22, 10, 28, 0.1, 0.05},      // Foliage
    {1.2, 360, 0, 0.25, 0, 1, 1.0, 1.0, 0, 0, 0, 0, 0, 0},             // Ink Splat
    {0.18, 5, 90, 0.1, 2, 1, 0.4, 1.0, 0.1, 5, 0, 12, 0, 0},           // Bristle
    {0.6, 12, 0, 0.35, 1, 1, 0.25, 1.0, 0, 14, 8, 24, 0.08, 0.2},      // Grass
    {0.8, 360, 0, 0.4, 0, 1, 1.0, 1.0, 0, 8, 5, 18, 0.2, 0.3},         // Spatter
    {0.35, 360, 0, 0.35, 0, 1, 1.0, 1.0, 0.05, 15, 15, 12, 0.15, 0.2}, // Dense Foliage
    {0.28, 360, 0, 0.4, 0, 1, 1.0, 2.2, 0, 4, 4, 7, 0.35, 0.55},       // Cloud Puff
    {0.18, 360, 0, 0.02, 1, 3, 1.0, 1.0, 0, 0, 5, 1, 0.08, 0},         // Charcoal
    {0.22, 360, 0, 0.02, 0, 7, 1.0, 0.5, 0, 0, 8, 5, 0.25, 0.05},      // Dense Grit
    {0.3, 10, 0, 0.3, 0, 1, 0.25, 1.0, 0, 18, 12, 28, 0.12, 0.35},     // Dense Grass
    {0.4, 360, 0, 0.2, 1, 1, 1.0, 1.0, 0, 0, 0, 0, 0, 0},              // Blossom
    {0.18, 5, 0, 0.1, 2, 1, 0.4, 1.0, 0.1, 5, 0, 12, 0, 0},            // Tracks
    {0.18, 360, 0, 0.02, 1, 3, 1.0, 1.0, 0, 0, 5, 1, 0.08, 0},         // Charcoal2
};

constexpr StampParameters kOtherStamps = {0.4, 360, 0, 0.2, 1, 1, 1.0, 1.0, 0, 0, 0, 0, 0, 0};

const StampParameters& stampParameters(int index)
{
    constexpr int first = 100;
    constexpr int count = static_cast<int>(std::size(kGeneratedStamps));
    if (index >= first && index < first + count)
        return kGeneratedStamps[index - first];
    return kOtherStamps;
}

} // namespace

double BrushTextures::stampSpacing(int index)
{
    return stampParameters(index).spacing;
}

double BrushTextures::stampAngleJitter(int index)
{
    return stampParameters(index).angleJitter;
}

double BrushTextures::stampAngleOffset(int index)
{
    return stampParameters(index).angleOffset;
}

double BrushTextures::stampScaleJitter(int index)
{
    return stampParameters(index).scaleJitter;
}

double BrushTextures::stampScatterAmount(int index)
{
    return stampParameters(index).scatterAmount;
}

double BrushTextures::stampHueJitter(int index)
{
    return stampParameters(index).hueJitter;
}

double BrushTextures::stampSaturationJitter(int index)
{
    return stampParameters(index).saturationJitter;
}

double BrushTextures::stampLightnessJitter(int index)
{
    return stampParameters(index).lightnessJitter;
}

double BrushTextures::stampAlphaJitter(int index)
{
    return stampParameters(index).alphaJitter;
}

double BrushTextures::stampAspectRatio(int index)
{
    return stampParameters(index).aspectRatio;
}

double BrushTextures::stampSizeMultiplier(int index)
{
    return stampParameters(index).sizeMultiplier;
}

double BrushTextures::stampEndFade(int index)
{
    return stampParameters(index).endFade;
}

int BrushTextures::stampCountPerStep(int index)
{
    return stampParameters(index).countPerStep;
}

int BrushTextures::stampOrientationMode(int index)
{
    return stampParameters(index).orientationMode;
}

bool BrushTextures::bundledBrushDefaultSettings(StrokeBrushSettings&, int)
{
    return false;
}

double BrushTextures::taperMinFraction(int index)
{
    return index == 51 ? 0.2 : 0.5;
}

double BrushTextures::widthJitterAmount(int index)
{
    return index == 52 ? 0.18 : 0.0;
}

double BrushTextures::widthJitterSpacing(int /*index*/)
{
    return 8.0;
}

bool BrushTextures::isBundledTile(int /*index*/)
{
    return false;
}

bool BrushTextures::isBundledFillTexture(int /*index*/)
{
    return false;
}

QString BrushTextures::bundledFillTextureCategoryFolder(int /*index*/)
{
    return QString();
}

namespace {

struct ProjectStampSlot
{
    QList<QPixmap> tips;
    QString name;
    int cellSize = 64;
};

// The registry is used on the GUI thread only.
std::map<int, ProjectStampSlot>& projectStampSlots()
{
    static std::map<int, ProjectStampSlot> registered;
    return registered;
}

} // namespace

int BrushTextures::builtinStampCount()
{
    return 13;
}

bool BrushTextures::isBundledStamp(int /*index*/)
{
    return false;
}

QString BrushTextures::bundledStampTextureRefId(int /*index*/)
{
    return QString();
}

QString BrushTextures::bundledStampDisplayName(int /*index*/)
{
    return QString();
}

int BrushTextures::bundledStampIndexFromRef(const QString& /*refId*/)
{
    return -1;
}

int BrushTextures::stampTipCellSize(int index)
{
    const auto found = projectStampSlots().find(index);
    return found != projectStampSlots().end() ? found->second.cellSize : 64;
}

bool BrushTextures::isProjectEmbeddedStamp(int index)
{
    return projectStampSlots().count(index) != 0;
}

int BrushTextures::registerProjectStampVariants(const QList<QPixmap>& tips, int index,
                                                const QString& name, int cellSize)
{
    if (index < 100 || tips.isEmpty())
        return -1;
    if (index - 100 < builtinStampCount() || isBundledStamp(index) || isBundledTile(index) ||
        isUserTile(index) || isProjectEmbeddedTile(index) || isProjectEmbeddedStamp(index))
        return -1;
    for (const QPixmap& tip : tips) {
        if (tip.isNull())
            return -1;
    }
    projectStampSlots()[index] = ProjectStampSlot{tips, name, cellSize > 0 ? cellSize : 64};
    return index;
}

QString BrushTextures::projectStampDisplayName(int index)
{
    const auto found = projectStampSlots().find(index);
    return found != projectStampSlots().end() ? found->second.name : QString();
}

QList<QPixmap> BrushTextures::projectStampVariants(int index)
{
    const auto found = projectStampSlots().find(index);
    return found != projectStampSlots().end() ? found->second.tips : QList<QPixmap>();
}

void BrushTextures::clearProjectEmbeddedStamps()
{
    projectStampSlots().clear();
}

int BrushTextures::allocateNextStampBrushIndex()
{
    int next = 100 + builtinStampCount();
    if (!projectStampSlots().empty())
        next = std::max(next, projectStampSlots().rbegin()->first + 1);
    return next;
}

namespace {

constexpr int kFirstTileIndex = 5000;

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
};

struct ListedTile
{
    int index = -1;
    QString name;
};

// The registry is used on the GUI thread only.
struct TileTables
{
    std::vector<TileSlot> tileSlots;
    std::vector<ListedTile> userTiles;
    std::vector<ListedTile> projectTiles;
    quint64 lastRevision = 0;
};

TileTables& tileTables()
{
    static TileTables tables;
    return tables;
}

const ListedTile* listedTile(const std::vector<ListedTile>& list, int index)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [index](const ListedTile& tile) { return tile.index == index; });
    return found != list.end() ? &*found : nullptr;
}

const TileSlot* tileSlot(int index)
{
    const auto& tileSlots = tileTables().tileSlots;
    if (index < kFirstTileIndex || index - kFirstTileIndex >= int(tileSlots.size()))
        return nullptr;
    return &tileSlots[std::size_t(index - kFirstTileIndex)];
}

bool isTileTextureIndex(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isBundledFillTexture(index) ||
           BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index);
}

QString tileNameOrDefault(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Custom Texture") : trimmed;
}

// Puts the tile into the slot of `index` (growing the tables) and lists it under its name.
int storeTile(std::vector<ListedTile>& list, const QPixmap& tile, int index, const QString& name,
              int width, int height, bool preserveColor)
{
    auto& tileSlots = tileTables().tileSlots;
    const std::size_t slot = std::size_t(index - kFirstTileIndex);
    if (slot >= tileSlots.size())
        tileSlots.resize(slot + 1);
    tileSlots[slot] = TileSlot{tile, std::max(1, width), std::max(1, height), preserveColor,
                               ++tileTables().lastRevision};
    const QString stored = tileNameOrDefault(name);
    const auto found = std::find_if(list.begin(), list.end(),
                                    [index](const ListedTile& t) { return t.index == index; });
    if (found != list.end())
        found->name = stored;
    else
        list.push_back(ListedTile{index, stored});
    return index;
}

} // namespace

bool BrushTextures::isUserTile(int index)
{
    return index >= kFirstTileIndex && !isBundledTile(index) && !isBundledFillTexture(index) &&
           listedTile(tileTables().userTiles, index) != nullptr;
}

bool BrushTextures::isProjectEmbeddedTile(int index)
{
    return index >= kFirstTileIndex && listedTile(tileTables().projectTiles, index) != nullptr;
}

int BrushTextures::registerUserTile(const QPixmap& tile, int requestedIndex, const QString& name,
                                    int width, int height, bool preserveColor)
{
    if (tile.isNull())
        return -1;
    const int index =
        requestedIndex < kFirstTileIndex ? allocateNextUserTileBrushIndex() : requestedIndex;
    if (index - kFirstTileIndex >= kMaxTileSlots || isBundledTile(index) ||
        isBundledFillTexture(index) || isProjectEmbeddedTile(index))
        return -1;
    return storeTile(tileTables().userTiles, tile, index, name, width, height, preserveColor);
}

int BrushTextures::registerProjectUserTile(const QPixmap& tile, int index, const QString& name,
                                           int width, int height, bool preserveColor)
{
    if (tile.isNull() || index < kFirstTileIndex || index - kFirstTileIndex >= kMaxTileSlots)
        return -1;
    if (isBundledTile(index) || isBundledFillTexture(index) || isUserTile(index))
        return -1;
    return storeTile(tileTables().projectTiles, tile, index, name, width, height, preserveColor);
}

bool BrushTextures::unregisterUserTile(int index)
{
    if (!isUserTile(index))
        return false;
    auto& list = tileTables().userTiles;
    list.erase(std::find_if(list.begin(), list.end(),
                            [index](const ListedTile& tile) { return tile.index == index; }));
    tileTables().tileSlots[std::size_t(index - kFirstTileIndex)] = TileSlot();
    return true;
}

void BrushTextures::clearProjectEmbeddedTiles()
{
    auto& tables = tileTables();
    for (const ListedTile& tile : tables.projectTiles) {
        if (tileSlot(tile.index))
            tables.tileSlots[std::size_t(tile.index - kFirstTileIndex)] = TileSlot();
    }
    tables.projectTiles.clear();
}

quint64 BrushTextures::tileRevision(int index)
{
    const TileSlot* slot = tileSlot(index);
    return slot ? slot->revision : 0;
}

int BrushTextures::allocateNextUserTileBrushIndex()
{
    return kFirstTileIndex + int(tileTables().tileSlots.size());
}

std::vector<int> BrushTextures::userTileIndices()
{
    std::vector<int> indices;
    for (const ListedTile& tile : tileTables().userTiles)
        indices.push_back(tile.index);
    return indices;
}

QString BrushTextures::userTileDisplayName(int index)
{
    if (!isUserTile(index))
        return QString();
    const ListedTile* tile = listedTile(tileTables().userTiles, index);
    return tileNameOrDefault(tile->name);
}

QString BrushTextures::projectEmbeddedTileDisplayName(int index)
{
    const ListedTile* tile = listedTile(tileTables().projectTiles, index);
    return tile ? tileNameOrDefault(tile->name) : QString();
}

// Pending: the generated textures 1..8.
QPixmap BrushTextures::pixmap(int index)
{
    const TileSlot* slot = isTileTextureIndex(index) ? tileSlot(index) : nullptr;
    return slot ? slot->pixmap : QPixmap();
}

int BrushTextures::tileRepeatDenominator(int index)
{
    const TileSlot* slot = isTileTextureIndex(index) ? tileSlot(index) : nullptr;
    return slot ? std::max(slot->width, slot->height) : 128;
}

double BrushTextures::defaultTileWorldScale(int index)
{
    return double(tileRepeatDenominator(index));
}

int BrushTextures::fillTextureColorMode(int index)
{
    if (index < kFirstTileIndex)
        return 0;
    if (!isUserTile(index) && !isProjectEmbeddedTile(index) && !isBundledFillTexture(index))
        return 0;
    const TileSlot* slot = tileSlot(index);
    return slot && slot->preserveColor ? 2 : 1;
}
