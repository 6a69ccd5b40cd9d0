#ifndef VK_TEXTURES_USER_TILE_TEXTURE_REGISTRY_H
#define VK_TEXTURES_USER_TILE_TEXTURE_REGISTRY_H

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <vector>

// One tile texture the user imported; its prepared image is "textures/<id>/tile.png" in the user
// configuration folder.
struct UserTileTextureEntry
{
    QString id;
    QString name;
    int brushIndex = -1; // the index it is registered under, -1 while it is not
    int width = 0;
    int height = 0;
    bool preserveColor = false; // keeps its own colours; otherwise the stored image is grey
};

// What an import from an image file gives back: an empty error on success.
struct UserTileImportResult
{
    QString error;
    QString id;
    int brushIndex = -1;
    int width = 0;
    int height = 0;
};

// A picture made ready to be a tile: at most 1024 pixels on its longest side, 32-bit ARGB; grey
// unless `preserveColor` (keeping its alpha when it has real transparency, else stretched to
// span 0..255). Null, with sizes 0, for a null picture.
QImage prepareTileTextureImage(const QImage& image, bool preserveColor, int* width = nullptr,
                               int* height = nullptr);

// The tile textures the user imported, listed in "user-tile-textures.json" in the user
// configuration folder. Every listed entry is registered with the brush texture registry under
// its index as a user tile, so fills keep their texture from run to run. Nothing here writes the
// list by itself: the caller saves after a successful import or removal.
class UserTileTextureRegistry
{
public:
    static QString userTilesConfigPath();
    static QString userTilesAssetsDir();
    static QString tileAssetPath(const QString& id);
    static QString tileMetaPath(const QString& id);

    // Reads a stored tile image (orientation tag applied) as 32-bit ARGB; false when the file
    // cannot be read.
    static bool loadTilePixmap(const QString& path, QPixmap& pixmap, int& width, int& height);

    // Replaces the list by the file's entries with an id and an index, registered in ascending
    // index order (one whose image cannot be registered is dropped). True when the file is
    // absent or was read; false, with an empty list, for a file that is not a JSON object of
    // version 1. Meant for start-up: registrations already made stay.
    bool loadFromUserConfig();
    // Writes the list (version 1) whole through a temporary file; false when it cannot be
    // written. After a failed load the unreadable file is first set aside; when that fails
    // nothing is written (false).
    bool saveToUserConfig() const;
    // What the user is told when saveToUserConfig failed (the file named).
    static QString listNotSavedMessage();

    // Makes a new tile of an image file (orientation tag applied); the name is the trimmed
    // display name, else the file's base name, made unique.
    UserTileImportResult importFromImageFile(const QString& path, const QString& displayName,
                                             bool preserveColor);
    // Adds every tile of a pack's "assets/textures/<id>/tile.png" whose id is not listed yet;
    // answers the number added.
    int importAllFromPackAssets(const QMap<QString, QByteArray>& assets,
                                const QString& fallbackName);
    // Writes one tile's picture and metadata into a pack's asset map.
    void collectPackAssets(int brushIndex, QMap<QString, QByteArray>& assets) const;
    // The trimmed name, or "Custom Texture" when blank, made unique among the entries ignoring
    // letter case by " (2)" .. " (999)", else " (custom)".
    QString uniqueDisplayName(const QString& name) const;

    // Registers the stored image under a fresh index and lists the entry with that index and the
    // image's size; false, listing nothing, when the image cannot be read or is refused.
    bool registerEntry(UserTileTextureEntry entry, const QString& pngPath);
    // Deletes the tile's folder, takes the entry out and unregisters it; false with a message
    // ("Custom texture not found." and nothing changed, or "Could not unregister the custom
    // texture.") when given somewhere to put it.
    bool removeTexture(int brushIndex, QString* message = nullptr);
    // Registers a listed entry under its saved index.
    bool loadEntryIntoEngine(const UserTileTextureEntry& entry) const;

    // Lookups: the first matching entry answers; ids compare exactly.
    const UserTileTextureEntry* entryForId(const QString& id) const;
    UserTileTextureEntry* entryForId(const QString& id);
    const UserTileTextureEntry* entryForBrushIndex(int index) const;
    bool isUserTileIndex(int index) const { return entryForBrushIndex(index) != nullptr; }
    bool preserveColorForIndex(int index) const;
    QString displayNameForIndex(int index) const;
    QString textureIdForIndex(int index) const;
    // The index of the entry with that id when the kind is exactly "user-tile"; otherwise -1.
    int indexFromTextureRef(const QString& kind, const QString& id) const;
    // Entries with an id and an index of 0 or more, in list order.
    std::vector<int> userTileIndices() const;

    const std::vector<UserTileTextureEntry>& entries() const { return m_entries; }

private:
    // Registers a listed entry whose saved index lies outside the tile range under a fresh index
    // instead, and sets that index in the entry; false for an entry of an index in the range.
    bool loadEntryAtFreshIndex(UserTileTextureEntry& entry) const;
    // Saves a prepared tile and its "tile.json" into the tile's folder; the message names what
    // failed.
    bool storeTile(const QString& id, const QImage& tile, bool preserveColor, QString* error);

    std::vector<UserTileTextureEntry> m_entries;
    // Set when the list file existed but could not be read: the next save keeps a copy of it.
    mutable bool m_setAsideBeforeSave = false;
    // The list's entries whose pictures did not read at load, as the file had them: every save
    // writes them back, for a start that can read them.
    QJsonArray m_heldEntries;
};

#endif // VK_TEXTURES_USER_TILE_TEXTURE_REGISTRY_H
