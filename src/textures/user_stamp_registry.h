#ifndef VK_TEXTURES_USER_STAMP_REGISTRY_H
#define VK_TEXTURES_USER_STAMP_REGISTRY_H

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <vector>

// One stamp the user imported: its tips are the files "0.png" .. of the folder "stamps/<id>" in
// the user configuration folder.
struct UserStampEntry
{
    QString id;
    QString name;
    int brushIndex = -1;
    int cellSize = 64;
    int variantCount = 1;
};

// What an import from image files or from a pack's assets gives back.
struct UserStampImportResult
{
    QString error;
    QString id;
    int brushIndex = -1;
    int importedCount = 0;
    int cellSize = 0;
};

// A stamp made ready on any thread: its tips fitted into their cell and written into a folder of
// their own, and the images the brush engine takes. Nothing is registered until the GUI thread
// adopts it (UserStampRegistry::adoptPreparedStamp); one that is not adopted is discarded.
struct PreparedUserStamp
{
    QString error;
    UserStampEntry entry;
    QStringList tipPaths;
    std::vector<QImage> engineTips;
};

// The stamps the user imported, listed in "user-stamps.json" in the user configuration folder,
// with each stamp's prepared tips as PNG files in a folder of its own. Every listed entry is
// registered with the brush texture registry under its saved index, so strokes and presets that
// name that index keep drawing with the same stamp from run to run. Nothing here writes the list
// by itself: the caller saves after a successful import or removal.
class UserStampRegistry
{
public:
    // The most shape variants one stamp may have.
    static constexpr int kMaxVariants = 32;

    static QString userStampsConfigPath();
    static QString userStampsAssetsDir();
    static QString stampAssetDir(const QString& id);

    const UserStampEntry* entryForId(const QString& id) const;
    UserStampEntry* entryForId(const QString& id);
    const UserStampEntry* entryForBrushIndex(int brushIndex) const;
    bool isUserStampIndex(int brushIndex) const
    {
        return entryForBrushIndex(brushIndex) != nullptr;
    }
    QString displayNameForIndex(int brushIndex) const;
    QString textureIdForIndex(int brushIndex) const;
    // The index of the entry with that id when the kind is exactly "user-stamp"; otherwise -1.
    int indexFromTextureRef(const QString& kind, const QString& id) const;
    std::vector<int> userStampIndices() const;
    // The trimmed name, or "Custom Stamp" when blank, made unique among the entries ignoring
    // letter case by " (2)" .. " (999)", else " (custom)".
    QString uniqueDisplayName(const QString& name) const;

    // An image without real transparency (no alpha channel, or every pixel opaque) becomes white
    // with alpha 255 - luminance: dark ink on light paper becomes a shape on a clear ground.
    static QImage ensureStampAlpha(const QImage& image);
    // The image fitted into a square cell of `cellSize`, centred, its shape kept in the alpha
    // alone (colour bytes white); null for a null image or a cell below 1.
    static QImage normalizeStampTip(const QImage& image, int cellSize);

    bool loadEntryIntoEngine(const UserStampEntry& entry) const;
    bool registerEntry(UserStampEntry entry, const QStringList& tipPaths);

    // Replaces the list by the file's entries, registered in ascending index order. True when the
    // file is absent or was read; false, with an empty list, when it is unreadable, not a JSON
    // object or not of version 1 (the next save then first sets that file aside).
    bool loadFromUserConfig();
    // Writes the list whole through a temporary file; false, writing nothing, when it cannot be
    // written or when a list that failed to load cannot be set aside first.
    bool saveToUserConfig() const;
    // What the user is told when saveToUserConfig failed (the file named).
    static QString listNotSavedMessage();

    UserStampImportResult importFromPngFiles(const QStringList& paths, const QString& displayName);
    // The work of importFromPngFiles that touches no registry, for a worker thread; the entry's
    // name is the first file's base name until adoption names it.
    static PreparedUserStamp prepareStampFromPngFiles(const QStringList& paths);
    // Registers a prepared stamp under a unique form of `displayName` (on the GUI thread); on a
    // failure its folder goes.
    UserStampImportResult adoptPreparedStamp(PreparedUserStamp prepared,
                                             const QString& displayName);
    // Removes the files of a stamp that will not be adopted.
    static void discardPreparedStamp(const PreparedUserStamp& prepared);
    UserStampImportResult importFromPackAssets(const QMap<QString, QByteArray>& assets,
                                               const QString& fallbackDisplayName);
    bool removeStamp(int brushIndex, QString* error = nullptr);
    // Writes one stamp's tips and metadata into a pack's asset map under
    // "assets/stamps/<pack-safe id>/".
    void collectPackAssets(int brushIndex, QMap<QString, QByteArray>& assets) const;

    // The list, in load order then import order. Every entry in it is registered.
    std::vector<UserStampEntry> entries;

private:
    // The entry's tips from its folder; false when its sizes are out of bounds or a tip does not
    // read.
    static bool loadEntryTips(const UserStampEntry& entry, std::vector<QPixmap>& variants);
    // Registers a listed entry whose saved index the generated stamps hold, or which lies past the
    // stamp range, under a fresh index instead, and sets that index in the entry; false for an
    // entry of any other index.
    bool loadEntryAtFreshIndex(UserStampEntry& entry) const;
    static bool loadStampTipPixmap(const QString& path, int cellSize, QPixmap& pixmap);
    static bool saveStampImagePng(const QImage& image, const QString& path,
                                  UserStampImportResult* result);

    // Set when the list file existed but could not be read: the next save keeps a copy of it.
    mutable bool m_setAsideBeforeSave = false;
    // The list's entries whose pictures did not read at load, as the file had them: every save
    // writes them back, for a start that can read them.
    QJsonArray m_heldEntries;
};

#endif // VK_TEXTURES_USER_STAMP_REGISTRY_H
