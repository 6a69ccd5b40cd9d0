#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

#include <vector>

struct StrokeBrushSettings;

// The registry of brush tips and textures, by brush index. Only the per-index defaults of the
// vector brushes, the tile tests and the question the scene controller asks are here so far; the
// texture store itself comes with the brush texture registry.
class BrushTextures
{
public:
    // Fills settings with the defaults a shipped brush carries for its index and answers true;
    // false for brushes without defaults of their own (none are shipped yet).
    static bool bundledBrushDefaultSettings(StrokeBrushSettings& settings, int brushIndex);

    // Built-in stamp parameters by brush index. The generated stamps 100..112 have their own;
    // every other index (shipped, user and project stamps, and non-stamp brushes) gets the common
    // row. Brush overrides are compared with these when a brush is written to a document.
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

    // Width fraction at both ends of a taper brush: 0.2 for "Strong Taper" (51), else 0.5.
    static double taperMinFraction(int index);
    // Default width jitter: 0.18 and 8 for "Lively Ink" (52), else 0 and 8.
    static double widthJitterAmount(int index);
    static double widthJitterSpacing(int index);

    // --- Tile slots ----------------------------------------------------------------------------
    // Tiles live at 5000 + their slot. A removed user tile leaves a hole (a null pixmap of size
    // 0) that no new user tile takes; a project's tiles go back to the indexes saved with it, so
    // a later project can put another picture at an index (see tileRevision).
    // Shipped tiles: pending until the shipped packs are loaded (always false).
    static bool isBundledTile(int index);
    // A tile the user imported (never a shipped tile or fill texture).
    static bool isUserTile(int index);
    // A tile the open project brought with it.
    static bool isProjectEmbeddedTile(int index);
    // Register a user tile under the requested index (below 5000: a new slot), or a project tile
    // under its index (5000 or more). Width and height are stored raised to at least 1; a blank
    // name is stored as "Custom Texture". They answer the index used, or -1 for a null pixmap,
    // a project index below 5000, an index held by a tile of another kind (whose pixels would
    // be overwritten) or a slot past kMaxTileSlots; re-registration renames without listing twice.
    static int registerUserTile(const QPixmap& tile, int requestedIndex, const QString& name,
                                int width, int height, bool preserveColor);
    static int registerProjectUserTile(const QPixmap& tile, int index, const QString& name,
                                       int width, int height, bool preserveColor);
    // Removes a user tile, leaving its slot a hole; false when the index is no user tile.
    static bool unregisterUserTile(int index);
    static void clearProjectEmbeddedTiles();
    // Which picture the tile slot of `index` holds: different after every registration into
    // the slot (a project opened later may put its own tile at an index a closed one used),
    // 0 for an empty slot or an index that is no tile slot.
    static quint64 tileRevision(int index);
    // 5000 + the number of tile slots: every greater tile index is free too.
    static int allocateNextUserTileBrushIndex();
    static std::vector<int> userTileIndices();
    // The tile's name, "Custom Texture" when it has none; empty for an index of another kind.
    static QString userTileDisplayName(int index);
    static QString projectEmbeddedTileDisplayName(int index);
    // Tile slots stop here, so that an index read from a file never grows the tables without
    // bound.
    static constexpr int kMaxTileSlots = 1 << 16;

    // --- Stamp slots -------------------------------------------------------------------------
    // The generated stamps 100..112 (index - 100 below this count).
    static int builtinStampCount();
    // Shipped stamps by index and by reference id (letter case ignored). Pending: the shipped
    // stamp packs are not loaded yet, so no index is a shipped stamp (false, empty, -1).
    static bool isBundledStamp(int index);
    static QString bundledStampTextureRefId(int index);
    static QString bundledStampDisplayName(int index);
    static int bundledStampIndexFromRef(const QString& refId);
    // Side of a stamp's tip cell in pixels: a project stamp's recorded cell, else 64 until the
    // generated and shipped tips exist.
    static int stampTipCellSize(int index);
    // Stamps a project brought with it, registered under their index with their tip variants.
    // Registration refuses a negative index, an index taken by another stamp or tile, and an
    // empty or null tip; it answers the index used, or -1.
    static bool isProjectEmbeddedStamp(int index);
    static int registerProjectStampVariants(const QList<QPixmap>& tips, int index,
                                            const QString& name, int cellSize = 64);
    static QString projectStampDisplayName(int index);
    static QList<QPixmap> projectStampVariants(int index);
    static void clearProjectEmbeddedStamps();
    // The first stamp index past every stamp slot in use (generated and registered).
    static int allocateNextStampBrushIndex();

    // Whether the index names a fill texture loaded from the shipped packs, and the pack
    // sub-folder it came from (null when none). The packs load nothing yet: false and null.
    static bool isBundledFillTexture(int index);
    static QString bundledFillTextureCategoryFolder(int index);

    // The pixmap of a texture index: a tile's own for a tile index. Pending: the generated
    // textures 1..8 are not made yet (null).
    static QPixmap pixmap(int index);
    // Tiles repeat every this many pixels: the larger side of a tile, 128 for the generated
    // textures and for indices that name no tile.
    static int tileRepeatDenominator(int index);
    static double defaultTileWorldScale(int index);
    // How a fill texture combines with the fill colour (0 tinted like a stroke, 1 opaque tint,
    // 2 the texture's own colours, 3 own colours tinted by the fill): user tiles, project tiles
    // and shipped fill textures keep their colours when their slot has the preserve flag.
    static int fillTextureColorMode(int index);

    // --- Pixels (brush_texture_pixels.cpp) ----------------------------------------------------
    // The tip of a stamp brush: n shape variants side by side in square cells of the pixmap's
    // height. Pending: the generated and registered stamps do not exist yet (null).
    static QPixmap stampTipPixmap(int index);
    // The number of shape variants of a stamp, at least 1 (1 until stamps carry variants).
    static int stampShapeVariantCount(int index);
    // The brush whose tip the GL stamp renderer draws: "Dense Foliage" (105) draws its leaves
    // with the "Foliage" tip (100); every other index its own.
    static int stampGlTipIndex(int index);
    // The texture of 1..49 or a tile coloured like a stroke (colour with alpha = texture alpha x
    // colour alpha), cached by index and colour for the whole run; null for other indices and
    // for indices without pixels.
    static QPixmap tintedForStroke(int index, const QColor& colour);
    // The tinting itself: a transparent copy of the source's size filled with the colour in
    // source-in composition.
    static QPixmap tintPixmapForStroke(const QPixmap& source, const QColor& colour);
    // Turns 2 into 3 when the fill asks for the tint.
    static int effectiveFillTextureColorMode(int index, bool tintWithFillColor);
};
