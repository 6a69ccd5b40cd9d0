/*
 * Maps a brush index to the key of its panel tab, and a tab key back to the indexes it lists.
 * Shipped stamps and tiles are sorted by the folder they came from, while other indexes go by
 * number range and registry kind. A tab's list is made by running the registry's indexes through
 * the same match that answers for a single index, except for the custom tab, which is put together
 * from two registry lists. The key lookup and the match therefore have to agree on every kind of
 * index.
 */
#include "brushes/stamp_brush_catalog.h"

#include "brushes/stroke_brush_resolved.h"
#include "model/stroke_brush_settings.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QLatin1String kBuiltinPrefix("builtin:");
const QLatin1String kBundledPrefix("bundled:");
const QLatin1String kCustomKey("custom");

// The category of the generated stamps 100..110; the later generated stamps take category 0.
constexpr int kBuiltinStampCategories[] = {2, 0, 4, 2, 4, 2, 4, 4, 4, 2, 2};

bool isCatalogTile(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isBundledFillTexture(index) ||
           BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index);
}

// Generated stamps are numbered from 100 up to the registry's count, but an index in that range
// that is a tile is not one of them.
bool isCatalogBuiltinStamp(int index)
{
    return index >= 100 && index < 100 + BrushTextures::builtinStampCount() &&
           !isCatalogTile(index);
}

QString catalogBuiltinKey(int category)
{
    return kBuiltinPrefix + QString::number(category);
}

// The folder a shipped stamp or shipped tile came from; empty for every other index.
QString catalogShippedFolder(int index)
{
    if (BrushTextures::isBundledStamp(index))
        return BrushTextures::bundledStampCategoryFolder(index);
    if (BrushTextures::isBundledTile(index))
        return BrushTextures::bundledTileCategoryFolder(index);
    return {};
}

bool isCatalogShippedItem(int index)
{
    return BrushTextures::isBundledStamp(index) || BrushTextures::isBundledTile(index);
}

} // namespace

// The order of the tests decides, as tiles go to category 1 before any stamp test runs. For
// generated stamps, index 103 is slot 3 and gives "builtin:2", while index 111 lies past the
// eleven table entries and gives "builtin:0".
QString StampBrushCatalog::builtinCategoryTabKeyForIndex(int index)
{
    if (index == 0 || (index >= 50 && index <= 99))
        return catalogBuiltinKey(0);
    if ((index >= 1 && index <= 49) || isCatalogTile(index))
        return catalogBuiltinKey(1);
    if (BrushTextures::isUserStamp(index))
        return kCustomKey;
    if (isCatalogBuiltinStamp(index)) {
        const int slot = index - 100;
        const int categories = int(std::size(kBuiltinStampCategories));
        return catalogBuiltinKey(slot < categories ? kBuiltinStampCategories[slot] : 0);
    }
    return catalogBuiltinKey(0);
}

QString StampBrushCatalog::categoryTabKeyForIndex(int index)
{
    if (isCatalogShippedItem(index))
        return PanelCategoryKeys::brushTabKeyForFolder(catalogShippedFolder(index));
    return builtinCategoryTabKeyForIndex(index);
}

bool StampBrushCatalog::bundledFolderMatchesTabKey(int index, const QString& key)
{
    // Only the part after the prefix is compared, so "bundled:Oil" is matched as "Oil".
    if (!isCatalogShippedItem(index) || !key.startsWith(kBundledPrefix))
        return false;
    return PanelCategoryKeys::folderKeysEqual(catalogShippedFolder(index),
                                              key.mid(kBundledPrefix.size()));
}

bool StampBrushCatalog::indexMatchesTabKey(int index, const QString& key)
{
    // The user's tiles are offered by the fill texture panel, never as brushes of a tab.
    if (BrushTextures::isUserTile(index))
        return false;
    if (key == kCustomKey) {
        if (BrushTextures::isUserStamp(index))
            return true;
        const std::vector<int> embedded = BrushTextures::projectEmbeddedStampIndices();
        return std::find(embedded.begin(), embedded.end(), index) != embedded.end();
    }
    if (key.startsWith(kBuiltinPrefix)) {
        // The tab of a shipped item follows from its folder even under a built-in key, so its
        // number range is not consulted.
        if (isCatalogShippedItem(index))
            return PanelCategoryKeys::brushTabKeyForFolder(catalogShippedFolder(index)) == key;
        return builtinCategoryTabKeyForIndex(index) == key;
    }
    if (key.startsWith(kBundledPrefix))
        return bundledFolderMatchesTabKey(index, key);
    return false;
}

std::vector<int> StampBrushCatalog::indicesForTabKey(const QString& key)
{
    std::vector<int> indices;
    // User stamps come first, and an embedded stamp is added only if it is not in the list yet.
    if (key == kCustomKey) {
        indices = BrushTextures::userStampIndices();
        for (const int index : BrushTextures::projectEmbeddedStampIndices()) {
            if (std::find(indices.begin(), indices.end(), index) == indices.end())
                indices.push_back(index);
        }
        return indices;
    }
    // A key of no known kind, "favorites" included, matches nothing here and gives an empty list.
    for (const int index : allBrushIndices()) {
        if (!BrushTextures::isUserTile(index) && BrushTextures::isListedStrokeBrushIndex(index) &&
            indexMatchesTabKey(index, key))
            indices.push_back(index);
    }
    return indices;
}

QString StampBrushCatalog::displayName(int index)
{
    if (index == 0)
        return QCoreApplication::translate("QObject", "Ink");
    // The first name that is not empty wins, so a user stamp's name goes before a shipped or
    // embedded one.
    for (const QString& name :
         {BrushTextures::userStampDisplayName(index), BrushTextures::bundledStampDisplayName(index),
          BrushTextures::userTileDisplayName(index), BrushTextures::bundledTileDisplayName(index),
          BrushTextures::projectEmbeddedStampDisplayName(index)}) {
        if (!name.isEmpty())
            return name;
    }
    return BrushTextures::name(index);
}
