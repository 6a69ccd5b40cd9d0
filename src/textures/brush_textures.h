#pragma once

#include "model/fill_texture_settings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>

#include <vector>

class QPainter;
struct StrokeBrushSettings;

// One leaf of a multi-leaf stamp: offset in tip units around the centre (-0.5..0.5), angle in
// degrees, scale across and along, alpha factor. Six floats, in the order the stamp shader reads.
struct StampLeafLayout
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float alpha = 1.0f;
};

// Paints one leaf into a 64 by 64 tip: a soft ellipse with a faint vein along it.
void drawStampLeaf(QPainter& painter, const StampLeafLayout& leaf, const QColor& colour);

// Whether the index names a stamp brush: 100..4999, and above that any index no shipped, user or
// project tile holds. Shared by the stamp placement and the renderers.
bool isStampBrushIndex(int index);

// The registry of brush tips and textures, by brush index. One index space holds
//   0 no texture, 1..8 generated textures, 50..52 taper presets, 100..112 generated stamps,
//   113..4999 registered stamps (100 + stamp slot), 5000.. tile textures (5000 + tile slot).
// Nothing is ever renumbered during a run: a removed user stamp or tile leaves a hole. The
// generated textures and stamps are made once, at their first use. GUI thread only.
class BrushTextures
{
public:
    // --- Counts --------------------------------------------------------------------------------
    static int count() { return 9; } // generated textures, 0 included
    static int builtinStampCount() { return 13; }
    static int taperCount() { return 3; }
    // Stamp slots in use, the generated ones included (holes of removed stamps count).
    static int stampCount();
    // Stamp indexes stop below the tile range: no stamp slot reaches index 5000.
    static constexpr int kFirstTileIndex = 5000;
    static constexpr int kMaxStampSlots = kFirstTileIndex - 100;

    // --- Shipped brush defaults -----------------------------------------------------------------
    // The settings a shipped pack gives its stamp or tile brush, keyed by the settings' index;
    // ignored for a negative index and for an index that is no shipped stamp or tile. A second
    // call for the same index replaces the first.
    static void setBundledBrushDefaultSettings(const StrokeBrushSettings& settings);
    // Fills settings with the shipped defaults of the index (its index set to brushIndex) and
    // answers true; false, leaving settings alone, for brushes without shipped defaults.
    static bool bundledBrushDefaultSettings(StrokeBrushSettings& settings, int brushIndex);

    // --- Shipped fill texture defaults ---------------------------------------------------------
    // The settings a shipped fill pack gives its texture, stored under their index; ignored for
    // an index that is no shipped fill texture. A second call for the same index replaces the
    // first.
    static void setBundledFillTextureDefaultSettings(const FillTextureSettings& settings);
    // Fills settings with the stored defaults of a shipped fill texture (their index set to the
    // one asked for) and answers true; false, leaving settings alone, otherwise.
    static bool bundledFillTextureDefaultSettings(int textureIndex, FillTextureSettings& settings);

    // --- Built-in stamp parameters (brush_texture_pixels.cpp) ----------------------------------
    // The generated stamps 100..112 have their own; every other index (shipped, user and
    // project stamps, and non-stamp brushes) gets the common row.
    static double stampSpacing(int index);
    static double stampAngleJitter(int index);
    static double stampAngleOffset(int index);
    static double stampScaleJitter(int index);
    static double stampScatterAmount(int index);
    static double stampHueJitter(int index);
    static double stampSaturationJitter(int index);
    static double stampLightnessJitter(int index);
    static double stampAlphaJitter(int index);
    static double stampAspectRatio(int index);
    static double stampSizeMultiplier(int index);
    static double stampEndFade(int index);
    static int stampCountPerStep(int index);
    static int stampOrientationMode(int index);
    static int stampBlendMode(int index);
    static bool stampAlignToTangent(int index);
    static bool stampScatterSymmetric(int index);
    static bool stampRandomFlipX(int index);
    static bool stampRandomFlipY(int index);
    // "Dense Foliage" (105) is drawn as 20 leaves; every other stamp as one.
    static int stampLeafCount(int index);
    // The leaf table of 105 (stampLeafCount entries), null for every other index.
    static const StampLeafLayout* stampLeafLayouts(int index);
    // The brush whose tip the GL stamp renderer draws: "Dense Foliage" (105) draws its leaves
    // with the "Foliage" tip (100); every other index its own.
    static int stampGlTipIndex(int index);

    // Width fraction at both ends of a taper brush: 0.2 for "Strong Taper" (51), else 0.5.
    static double taperMinFraction(int index);
    // Default width jitter: 0.18 and 8 for "Lively Ink" (52), else 0 and 8.
    static double widthJitterAmount(int index);
    static double widthJitterSpacing(int index);

    // --- Kind tests ----------------------------------------------------------------------------
    // Each answers from per-slot flags, so the renderers may ask per stroke and per frame.
    static bool isBundledTile(int index);
    static bool isBundledFillTexture(int index);
    // A tile the user imported (never a shipped tile or fill texture).
    static bool isUserTile(int index);
    // A tile the open project brought with it.
    static bool isProjectEmbeddedTile(int index);
    static bool isBundledStamp(int index);
    static bool isUserStamp(int index);
    static bool isProjectEmbeddedStamp(int index);
    // Whether brush lists offer the index: 0..99, shipped stamps and tiles, user and project
    // stamps, and the generated stamps but "Ink Splat", "Charcoal", "Tracks" and "Charcoal2".
    static bool isListedStrokeBrushIndex(int index);

    // --- Lists (registration order) -------------------------------------------------------------
    static std::vector<int> builtinTileTextureIndices();
    // 1..8, the shipped fill textures, then the user tiles.
    static std::vector<int> tileTextureIndices();
    static std::vector<int> bundledFillTextureIndices();
    static std::vector<int> bundledTileIndices();
    static std::vector<int> userTileIndices();
    static std::vector<int> userStampIndices();
    static std::vector<int> projectEmbeddedStampIndices();
    static std::vector<int> projectEmbeddedTileIndices();

    // --- Names and reference ids ----------------------------------------------------------------
    // The built-in name of 0..8, 50..52 and 100..112, else a shipped stamp, shipped fill texture,
    // shipped tile, project tile or user tile name, else "None".
    static QString name(int index);
    static QString bundledStampDisplayName(int index);
    // A shipped stamp's name, else a user stamp's ("Custom Stamp" when it has none), else empty.
    static QString userStampDisplayName(int index);
    static QString projectEmbeddedStampDisplayName(int index);
    static QString bundledTileDisplayName(int index);
    static QString bundledFillTextureDisplayName(int index);
    // The tile's name, "Custom Texture" when it has none; empty for an index of another kind.
    static QString userTileDisplayName(int index);
    static QString projectEmbeddedTileDisplayName(int index);
    // The pack sub-folder a shipped item came from; empty for other indices.
    static QString bundledStampCategoryFolder(int index);
    static QString bundledTileCategoryFolder(int index);
    static QString bundledFillTextureCategoryFolder(int index);
    static QString bundledStampTextureRefId(int index);
    static QString bundledTileTextureRefId(int index);
    static QString bundledFillTextureRefId(int index);
    // The first shipped item of the kind whose id equals refId ignoring letter case; -1 for an
    // empty id or no match.
    static int bundledStampIndexFromRef(const QString& refId);
    static int bundledTileIndexFromRef(const QString& refId);
    static int bundledFillTextureIndexFromRef(const QString& refId);

    // --- Registration ---------------------------------------------------------------------------
    // Each answers the index used, or -1 when nothing was registered (a null pixmap, no
    // variants, an index of the wrong range, or no stamp slot left below the tile range).
    static int registerBundledStampVariants(std::vector<QPixmap> variants, const QString& name,
                                            const QString& categoryFolder, const QString& refId);
    static int registerBundledTile(const QPixmap& tile, const QString& name,
                                   const QString& categoryFolder, int width, int height,
                                   bool preserveColor, const QString& refId);
    static int registerBundledFillTexture(const QPixmap& tile, const QString& name,
                                          const QString& categoryFolder, int width, int height,
                                          bool preserveColor, const QString& refId);
    // A user stamp under the requested index (below 100 or a shipped stamp: a new slot).
    static int registerUserStampVariants(std::vector<QPixmap> variants, int requestedIndex,
                                         const QString& name);
    // A project stamp under its saved index. Refused besides: an index of a generated, shipped
    // or user stamp or of a tile (whose pixels would be overwritten) and any null variant;
    // re-registration of a project stamp renames it.
    static int registerProjectStampVariants(const QList<QPixmap>& variants, int index,
                                            const QString& name);
    // Register a user tile under the requested index (below 5000: a new slot), or a project tile
    // under its index (5000 or more). Width and height are stored raised to at least 1; a blank
    // name is stored as "Custom Texture". They answer the index used, or -1 for a null pixmap,
    // a project index below 5000, an index held by a tile of another kind (whose pixels would
    // be overwritten) or a slot past kMaxTileSlots; re-registration renames without listing twice.
    static int registerUserTile(const QPixmap& tile, int requestedIndex, const QString& name,
                                int width, int height, bool preserveColor);
    static int registerProjectUserTile(const QPixmap& tile, int index, const QString& name,
                                       int width, int height, bool preserveColor);
    // Gives the stamp slot its shape variants; several make its tip a strip of square cells of
    // the first variant's height.
    static void registerStampShapeVariants(int slot, std::vector<QPixmap> variants);

    // --- Removal --------------------------------------------------------------------------------
    // Removes a user stamp; its slot keeps a transparent 64 by 64 tip. False for any other index.
    static bool unregisterUserStamp(int index);
    // Removes a user tile, leaving its slot a hole; false when the index is no user tile.
    static bool unregisterUserTile(int index);
    static void clearProjectEmbeddedStamps();
    static void clearProjectEmbeddedTiles();

    // --- Allocation -----------------------------------------------------------------------------
    // 100 + the number of stamp slots (5000 once no slot is left); 5000 + the number of tile
    // slots. Every greater index of the range is free too; nothing is reserved.
    static int allocateNextStampBrushIndex();
    static int allocateNextUserTileBrushIndex();
    // Tile slots stop here, so that an index read from a file never grows the tables without
    // bound.
    static constexpr int kMaxTileSlots = 1 << 16;

    // Which picture the tile slot of `index` holds: different after every registration into
    // the slot (a project opened later may put its own tile at an index a closed one used),
    // 0 for an empty slot or an index that is no tile slot.
    static quint64 tileRevision(int index);
    // The same for the tip of a stamp slot: every registration, removal or new variant set
    // gives the slot a new revision; 0 for an index that is no stamp slot.
    static quint64 stampTipRevision(int index);

    // --- Pixels ---------------------------------------------------------------------------------
    // The generated texture of 0..8 (0 is null), a tile slot's pixmap for a tile index, else
    // null.
    static QPixmap pixmap(int index);
    // Tiles repeat every this many pixels: the larger side of a tile, 128 for the generated
    // textures and for indices that name no tile. While a ScopedBrushTextureRefTable lives on the
    // calling thread, the size its table holds.
    static int tileRepeatDenominator(int index);
    static double defaultTileWorldScale(int index);

    // The tip of a stamp: n shape variants side by side in square cells of the tip's height.
    // An index below 100 or beyond the tip table gives the "Foliage" tip.
    static QPixmap stampTipPixmap(int index);
    // One shape variant (clamped to the stamp's variants), or the tip of a stamp without any.
    static QPixmap stampTipPixmap(int index, int variant);
    // The number of shape variants of a stamp, at least 1.
    static int stampShapeVariantCount(int index);
    // The tip's height, 64 for indices without a tip.
    static int stampTipCellSize(int index);
    // The cell size of a stamp imported from a source of that size: 64, 128 or 256.
    static int chooseStampCellSizeForSource(int width, int height);

    // --- Tints (brush_texture_pixels.cpp) -------------------------------------------------------
    // The texture of 1..49 or a tile coloured like a stroke (colour with alpha = texture alpha x
    // colour alpha), cached by index and colour; null for other indices and for indices without
    // pixels. The cache is bounded (a colour tween draws a new colour every frame).
    static QPixmap tintedForStroke(int index, const QColor& colour);
    static constexpr int kMaxStrokeTints = 512;
    static int strokeTintCacheSize();
    // The tinting itself: a transparent copy of the source's size filled with the colour in
    // source-in composition.
    static QPixmap tintPixmapForStroke(const QPixmap& source, const QColor& colour);
    // The texture coloured for a fill by its colour mode: own colours, opaque tint by the
    // texture's brightness, or the stroke tint. Null for indices that are no texture.
    static QPixmap tintedForFill(int index, const QColor& colour);
    // How a fill texture combines with the fill colour (0 tinted like a stroke, 1 opaque tint,
    // 2 the texture's own colours, 3 own colours tinted by the fill): user tiles, project tiles
    // and shipped fill textures keep their colours when their slot has the preserve flag.
    static int fillTextureColorMode(int index);
    // Turns 2 into 3 when the fill asks for the tint.
    static int effectiveFillTextureColorMode(int index, bool tintWithFillColor);
    static bool userTilePreservesFillColor(int index);
    static bool userTileUsesOpaqueFillTint(int index);
    // A square picture for the colour picker's texture grid.
    static QPixmap tileTextureGridThumbnail(int index, int size);

    // Brings the registry back to its start: no shipped, user or project item, no shipped
    // defaults, an empty tint cache. The generated content stays (it never changes).
    static void resetState();

private:
    // Empty at start; filled by the shipped fill packs and only grows during a run.
    static QHash<int, FillTextureSettings> s_bundledFillTextureDefaultSettings;
    static void ensureGenerated();
    static void ensureStampGenerated();
};
