/*
 * Keeps the user's own tile textures on disk, in the brush texture registry and in the entry list.
 * Both imports take one path: prepareTileTextureImage bounds and greys the picture, storeTile
 * writes it into a folder named by the entry's id, and registerEntry reads that PNG back, obtains
 * a brush index and appends the entry. loadFromUserConfig rebuilds the list from JSON and
 * registers the tiles again, under their saved indices where those lie in the tile range. The id
 * ties an entry to its folder, the brush index ties it to BrushTextures. Imports and removal do
 * not write the JSON list, so the caller has to run saveToUserConfig after them.
 */
#include "textures/user_tile_texture_registry.h"

#include "platform/picture_reader.h"
#include "seams/user_file_notice.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_assets.h"
#include "textures/user_asset_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <QBuffer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// "user-tile-textures.json" lists the user's own tiles; a file far above this is not ours.
constexpr qint64 kMaxTileListBytes = 4 * 1024 * 1024;
// Upper bound for reading the small tile.json beside a tile, which storeTile writes with a single
// flag.
constexpr qint64 kMaxTileMetaBytes = 64 * 1024;
// Tiles are stored at most this many pixels on their longest side.
constexpr int kMaxTileSide = 1024;

// Looks a text up in the "QObject" translation context. The text arrives as a variable, which Qt's
// extraction tool cannot collect, so callers wrap their literals in QT_TRANSLATE_NOOP.
QString tileText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Gives the image in ARGB32, at most kMaxTileSide on its longest side, in colour or as grey. Grey
// output either keeps the picture's alpha or, for a practically opaque picture, becomes opaque
// with its contrast stretched to 0..255. Preparing a prepared tile again changes nothing, so a
// tile can go through a pack and back. It works on QImage alone and touches no registry.
QImage prepareTileTextureImage(const QImage& image, bool preserveColor, int* width, int* height)
{
    // The sizes are cleared before the null check, so a caller that ignores the null result still
    // reads 0 by 0. Either pointer may be null.
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (image.isNull())
        return {};
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int longest = std::max(argb.width(), argb.height());
    if (longest > kMaxTileSide) {
        // Scales one side by kMaxTileSide / longest, rounded, but never below 1: a 4096 x 1 strip
        // becomes 1024 x 1, where plain rounding of 0.25 would give a height of 0 and an empty
        // image.
        const auto side = [longest](int s) {
            return std::max(1, static_cast<int>(std::lround(double(s) * kMaxTileSide / longest)));
        };
        // Both sides are already in proportion, so the aspect ratio is ignored here. Smooth
        // scaling may return another pixel format, such as a premultiplied one; the loops below
        // read raw QRgb values and need ARGB32 again.
        argb = argb.scaled(side(argb.width()), side(argb.height()), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32);
    }
    if (width)
        *width = argb.width();
    if (height)
        *height = argb.height();
    if (preserveColor)
        return argb;

    // The weights add up to 256, so the shift by 8 keeps the result in 0..255 and a grey pixel (v,
    // v, v) gives exactly v.
    const auto luminance = [](QRgb p) {
        return (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) >> 8;
    };
    int minAlpha = 255;
    int maxAlpha = 0;
    qint64 belowFull = 0;
    int minL = 256;
    int maxL = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(line[x]);
            minAlpha = std::min(minAlpha, a);
            maxAlpha = std::max(maxAlpha, a);
            if (a < 250)
                ++belowFull;
            // Fully transparent pixels stay out of the brightness range: their hidden colour,
            // often black, would otherwise widen it and weaken the stretch.
            if (a >= 1) {
                minL = std::min(minL, luminance(line[x]));
                maxL = std::max(maxL, luminance(line[x]));
            }
        }
    }
    const qint64 pixels = qint64(argb.width()) * argb.height();
    // Alpha counts as real when it spreads by more than 23 levels, or when at least 1% of the
    // pixels lie below 250. An even alpha of 200 has no spread but passes the second test. A fully
    // transparent image passes it too, so minL and maxL, still at 256 and -1, are not used for a
    // stretch.
    const bool keepAlpha = maxAlpha - minAlpha > 23 || 100 * belowFull >= pixels;
    QImage out(argb.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            const int l = luminance(in[x]);
            if (keepAlpha) {
                line[x] = qRgba(l, l, l, a);
            } else if (maxL <= minL) {
                // One brightness throughout leaves a range of 0; the grey is kept as it is, which
                // also avoids the division by zero below.
                line[x] = qRgba(l, l, l, 255);
            } else {
                const int range = maxL - minL;
                // Stretches minL..maxL to 0..255; adding half the range rounds to nearest. With
                // minL 50 and maxL 200, a brightness of 125 gives (75 * 255 + 75) / 150 = 128.
                const int v = std::clamp(((l - minL) * 255 + range / 2) / range, 0, 255);
                line[x] = qRgba(v, v, v, 255);
            }
        }
    }
    return out;
}

QString UserTileTextureRegistry::userTilesConfigPath()
{
    return userAssetConfigFolder() + QStringLiteral("/user-tile-textures.json");
}

QString UserTileTextureRegistry::userTilesAssetsDir()
{
    return userAssetConfigFolder() + QStringLiteral("/textures");
}

QString UserTileTextureRegistry::tileAssetPath(const QString& id)
{
    return userTilesAssetsDir() + QLatin1Char('/') + id + QStringLiteral("/tile.png");
}

QString UserTileTextureRegistry::tileMetaPath(const QString& id)
{
    return userTilesAssetsDir() + QLatin1Char('/') + id + QStringLiteral("/tile.json");
}

// Reads a tile file into a pixmap, turned upright by its orientation tag. Width and height are set
// only on success. As it builds a QPixmap, it and the methods that call it belong on the GUI
// thread.
bool UserTileTextureRegistry::loadTilePixmap(const QString& path, QPixmap& pixmap, int& width,
                                             int& height)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
    // Converting a null image gives a null image, so a failed read shows up in the pixmap check
    // below.
    const QImage image = readPicture(reader).convertToFormat(QImage::Format_ARGB32);
    pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return false;
    width = image.width();
    height = image.height();
    return true;
}

// Hands the shared list loader the tile-specific parts: how to read an entry's fields, how to
// register it under its saved index or a fresh one, and how to tell that its picture file exists.
// The two registering callbacks accept separate cases, indices inside the tile range and indices
// outside it.
bool UserTileTextureRegistry::loadFromUserConfig()
{
    const bool read = UserAssetEntries::loadListFile(
        m_entries, m_heldEntries, m_setAsideBeforeSave, userTilesConfigPath(), kMaxTileListBytes,
        [](const QJsonObject& object, UserTileTextureEntry& entry) {
            entry.width = object.value(QStringLiteral("width")).toInt(0);
            entry.height = object.value(QStringLiteral("height")).toInt(0);
            if (object.contains(QStringLiteral("preserveColor"))) {
                entry.preserveColor = object.value(QStringLiteral("preserveColor")).toBool(false);
                return;
            }
            // Older lists kept the flag only beside the tile.
            const QJsonDocument metaDocument = isSafeUserAssetId(entry.id)
                                                   ? QJsonDocument::fromJson(readBoundedUserFile(
                                                         tileMetaPath(entry.id), kMaxTileMetaBytes))
                                                   : QJsonDocument();
            // With no tile.json, a damaged one or an unsafe id, the document is null and its
            // object empty, so the flag falls back to false.
            entry.preserveColor =
                metaDocument.object().value(QStringLiteral("preserveColor")).toBool(false);
        },
        [this](const UserTileTextureEntry& entry) { return loadEntryIntoEngine(entry); },
        [this](UserTileTextureEntry& entry) { return loadEntryAtFreshIndex(entry); },
        [](const UserTileTextureEntry& entry) {
            return isSafeUserAssetId(entry.id) && QFileInfo::exists(tileAssetPath(entry.id));
        });
    // One notice covers all entries held back. It does not alter the return value, which speaks of
    // the list file itself.
    if (!m_heldEntries.isEmpty())
        tellUserEntriesNotRead(
            QCoreApplication::translate("QObject", "Some of your custom textures"),
            userTilesAssetsDir());
    return read;
}

QString UserTileTextureRegistry::listNotSavedMessage()
{
    return QCoreApplication::translate("QObject",
                                       "The list of custom textures could not be saved to %1.")
        .arg(QDir::toNativeSeparators(userTilesConfigPath()));
}

bool UserTileTextureRegistry::saveToUserConfig() const
{
    QJsonArray list;
    for (const UserTileTextureEntry& entry : m_entries) {
        // An entry without an id has no folder to load from, and one with a negative index was
        // never registered; neither is written.
        if (entry.id.isEmpty() || entry.brushIndex < 0)
            continue;
        QJsonObject object;
        object.insert(QStringLiteral("id"), entry.id);
        object.insert(QStringLiteral("name"), entry.name);
        object.insert(QStringLiteral("brushIndex"), entry.brushIndex);
        object.insert(QStringLiteral("width"), entry.width);
        object.insert(QStringLiteral("height"), entry.height);
        object.insert(QStringLiteral("preserveColor"), entry.preserveColor);
        list.append(object);
    }
    // Entries held back at load are added to the same array, so that saving does not drop them
    // from the list. The bound passed is one past the last tile index.
    UserAssetEntries::appendHeldEntries(list, m_entries, m_heldEntries,
                                        BrushTextures::kFirstTileIndex +
                                            BrushTextures::kMaxTileSlots);
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("entries"), list);
    // A list that did not load (damaged, or from a newer version) is kept beside the new one;
    // written whole or not at all, so a failed write leaves the previous list.
    return writeUserJsonFile(userTilesConfigPath(), root, m_setAsideBeforeSave);
}

// Registers the stored PNG under a fresh index, requested with -1, and lists the entry only once
// that has worked, so a failure leaves m_entries unchanged. Width and height come from the file as
// read back, not from the caller's entry.
bool UserTileTextureRegistry::registerEntry(UserTileTextureEntry entry, const QString& pngPath)
{
    QPixmap pixmap;
    int width = 0;
    int height = 0;
    if (!loadTilePixmap(pngPath, pixmap, width, height))
        return false;
    const int index =
        BrushTextures::registerUserTile(pixmap, -1, entry.name, width, height, entry.preserveColor);
    if (index < 0)
        return false;
    entry.brushIndex = index;
    entry.width = width;
    entry.height = height;
    m_entries.push_back(std::move(entry));
    return true;
}

// Deletes the tile's folder, its entry and its registration, in that order. When the last step
// fails the result is false although folder and entry have already been dealt with, so false does
// not mean that the list is unchanged; only the "not found" case guarantees that.
bool UserTileTextureRegistry::removeTexture(int brushIndex, QString* message)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [brushIndex](const auto& entry) { return entry.brushIndex == brushIndex; });
    if (found == m_entries.end()) {
        if (message)
            *message = QCoreApplication::translate("QObject", "Custom texture not found.");
        return false;
    }
    // The id names the folder; one that could name another folder deletes nothing.
    if (isSafeUserAssetId(found->id))
        QDir(userTilesAssetsDir() + QLatin1Char('/') + found->id).removeRecursively();
    // The folder is handled before this line because erasing invalidates `found` and its id. The
    // unregistering after it uses the parameter instead.
    m_entries.erase(found);
    if (!BrushTextures::unregisterUserTile(brushIndex)) {
        if (message)
            *message =
                QCoreApplication::translate("QObject", "Could not unregister the custom texture.");
        return false;
    }
    return true;
}

// Registers a listed tile under its saved index, and succeeds only if the registry returns that
// very index, since saved references to the tile name it.
bool UserTileTextureRegistry::loadEntryIntoEngine(const UserTileTextureEntry& entry) const
{
    // An index outside the tile range would be given a fresh slot of its own: the tile would
    // then show, under no entry, where nothing can delete it.
    if (!isSafeUserAssetId(entry.id) || entry.brushIndex < BrushTextures::kFirstTileIndex ||
        entry.brushIndex >= BrushTextures::kFirstTileIndex + BrushTextures::kMaxTileSlots)
        return false;
    QPixmap pixmap;
    int width = 0;
    int height = 0;
    if (!loadTilePixmap(tileAssetPath(entry.id), pixmap, width, height))
        return false;
    return BrushTextures::registerUserTile(pixmap, entry.brushIndex, entry.name, width, height,
                                           entry.preserveColor) == entry.brushIndex;
}

// The counterpart of loadEntryIntoEngine for indices outside the tile range. An index inside the
// range is refused, so a tile that failed there, say for an unreadable picture, is not moved to
// another slot. The entry's index changes only on success.
bool UserTileTextureRegistry::loadEntryAtFreshIndex(UserTileTextureEntry& entry) const
{
    // Held back, such an entry would be named as unread at every start while its picture reads.
    if (!isSafeUserAssetId(entry.id) ||
        (entry.brushIndex >= BrushTextures::kFirstTileIndex &&
         entry.brushIndex < BrushTextures::kFirstTileIndex + BrushTextures::kMaxTileSlots))
        return false;
    QPixmap pixmap;
    int width = 0;
    int height = 0;
    if (!loadTilePixmap(tileAssetPath(entry.id), pixmap, width, height))
        return false;
    const int index =
        BrushTextures::registerUserTile(pixmap, -1, entry.name, width, height, entry.preserveColor);
    if (index < 0)
        return false;
    entry.brushIndex = index;
    return true;
}

// The result points at an entry held by this registry; do not keep it across an import, a removal
// or a reload.
const UserTileTextureEntry* UserTileTextureRegistry::entryForId(const QString& id) const
{
    return UserAssetEntries::forId(m_entries, id);
}

UserTileTextureEntry* UserTileTextureRegistry::entryForId(const QString& id)
{
    // Casting const away is sound here: this overload runs only on a non-const registry, whose
    // entries may be changed.
    return const_cast<UserTileTextureEntry*>(std::as_const(*this).entryForId(id));
}

const UserTileTextureEntry* UserTileTextureRegistry::entryForBrushIndex(int index) const
{
    return UserAssetEntries::forBrushIndex(m_entries, index);
}

// False also for an index that belongs to no user tile.
bool UserTileTextureRegistry::preserveColorForIndex(int index) const
{
    const UserTileTextureEntry* entry = entryForBrushIndex(index);
    return entry && entry->preserveColor;
}

QString UserTileTextureRegistry::displayNameForIndex(int index) const
{
    return UserAssetEntries::nameForIndex(m_entries, index);
}

QString UserTileTextureRegistry::textureIdForIndex(int index) const
{
    return UserAssetEntries::idForIndex(m_entries, index);
}

int UserTileTextureRegistry::indexFromTextureRef(const QString& kind, const QString& id) const
{
    return UserAssetEntries::indexFromTextureRef(m_entries, QLatin1String("user-tile"), kind, id);
}

std::vector<int> UserTileTextureRegistry::userTileIndices() const
{
    return UserAssetEntries::registeredIndices(m_entries);
}

QString UserTileTextureRegistry::uniqueDisplayName(const QString& name) const
{
    return UserAssetEntries::uniqueDisplayName(
        m_entries, name, tileText(QT_TRANSLATE_NOOP("QObject", "Custom Texture")));
}

// Writes tile.png and then tile.json into the id's folder. `error` may be null. If the metadata
// cannot be written the whole folder goes, so no picture stays behind without its colour flag.
bool UserTileTextureRegistry::storeTile(const QString& id, const QImage& tile, bool preserveColor,
                                        QString* error)
{
    const QString pngPath = tileAssetPath(id);
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    QSaveFile png(pngPath);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed encode
    // leaves no half-written tile.png under the final name.
    if (!png.open(QIODevice::WriteOnly) || !tile.save(&png, "PNG") || !png.commit()) {
        if (error)
            *error = tileText(QT_TRANSLATE_NOOP("QObject", "Could not save texture image to %1."))
                         .arg(pngPath);
        return false;
    }
    const QString metaPath = tileMetaPath(id);
    const QByteArray meta =
        QJsonDocument(QJsonObject{{QStringLiteral("preserveColor"), preserveColor}})
            .toJson(QJsonDocument::Compact);
    QSaveFile metaFile(metaPath);
    if (!metaFile.open(QIODevice::WriteOnly) || metaFile.write(meta) != meta.size() ||
        !metaFile.commit()) {
        QDir(userTilesAssetsDir() + QLatin1Char('/') + id).removeRecursively();
        if (error)
            *error =
                tileText(QT_TRANSLATE_NOOP("QObject", "Could not save texture metadata to %1."))
                    .arg(metaPath);
        return false;
    }
    return true;
}

// Imports one picture under a new id. On failure `error` is set while the result's id stays empty;
// on success the id, index and stored size are filled in from the listed entry.
UserTileImportResult UserTileTextureRegistry::importFromImageFile(const QString& path,
                                                                  const QString& displayName,
                                                                  bool preserveColor)
{
    UserTileImportResult result;
    if (path.trimmed().isEmpty()) {
        result.error = tileText(QT_TRANSLATE_NOOP("QObject", "No image file was selected."));
        return result;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
    const QImage image = readPicture(reader);
    if (image.isNull()) {
        result.error = tileText(QT_TRANSLATE_NOOP("QObject", "Could not read %1: %2"))
                           .arg(path, reader.errorString());
        return result;
    }
    const QImage tile = prepareTileTextureImage(image, preserveColor);
    if (tile.isNull()) {
        result.error =
            tileText(QT_TRANSLATE_NOOP("QObject", "Could not normalize the texture image."));
        return result;
    }
    UserTileTextureEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString base = displayName.trimmed();
    // A blank display name gives way to the file name without its last suffix: "oak.dark.png"
    // becomes "oak.dark".
    entry.name = uniqueDisplayName(base.isEmpty() ? QFileInfo(path).completeBaseName() : base);
    entry.preserveColor = preserveColor;
    if (!storeTile(entry.id, tile, preserveColor, &result.error))
        return result;
    const QString id = entry.id;
    // registerEntry takes the entry by value, so the local one does not receive the new index or
    // size. That is why the listed entry is looked up by id afterwards.
    if (!registerEntry(entry, tileAssetPath(id))) {
        QDir(userTilesAssetsDir() + QLatin1Char('/') + id).removeRecursively();
        result.error =
            tileText(QT_TRANSLATE_NOOP("QObject", "Could not register the custom texture."));
        return result;
    }
    const UserTileTextureEntry* added = entryForId(id);
    if (!added) {
        result.error =
            tileText(QT_TRANSLATE_NOOP("QObject", "Could not register the custom texture."));
        return result;
    }
    result.id = added->id;
    result.brushIndex = added->brushIndex;
    result.width = added->width;
    result.height = added->height;
    return result;
}

// Imports every usable tile found in a pack's assets and returns how many were added. A tile that
// is unreadable, already known or impossible to store is skipped without stopping the rest.
int UserTileTextureRegistry::importAllFromPackAssets(const QMap<QString, QByteArray>& assets,
                                                     const QString& fallbackName)
{
    const QLatin1String prefix("assets/textures/");
    QMap<QString, QByteArray> retained;
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        QString key = it.key();
        // Backslashes become slashes first, so that keys written with either separator match the
        // prefix. If two keys become equal, the later one in map order replaces the earlier.
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (key.startsWith(prefix, Qt::CaseInsensitive))
            retained.insert(key, it.value());
    }
    int added = 0;
    for (auto it = retained.cbegin(); it != retained.cend(); ++it) {
        const QString rest = it.key().mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // Skips keys with no folder part (-1) or an empty one (0). "assets/textures/oak/tile.png"
        // leaves "oak/tile.png": the slash is at 3, the id is "oak" and the remainder "tile.png".
        // A deeper path such as "oak/sub/tile.png" fails the name test below.
        if (slash < 1)
            continue;
        const QString id = rest.left(slash);
        if (rest.mid(slash + 1).compare(QLatin1String("tile.png"), Qt::CaseInsensitive) != 0)
            continue;
        // The id names a folder of its own below the textures folder, and nothing else.
        if (!isSafeUserAssetId(id) || entryForId(id) ||
            UserAssetEntries::heldEntryHasId(m_heldEntries, id))
            continue;
        // The buffer has to outlive the reader, which only borrows it and opens it for reading
        // itself.
        QBuffer buffer;
        buffer.setData(it.value());
        QImageReader reader(&buffer);
        reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
        const QImage image = readPicture(reader);
        if (image.isNull())
            continue;
        bool preserveColor = false;
        QString name;
        const QJsonDocument meta = QJsonDocument::fromJson(
            retained.value(QStringLiteral("assets/textures/%1/tile.json").arg(id)));
        // Missing or damaged metadata does not reject the tile: it becomes grey and takes the
        // fallback name, or its id when that is blank too.
        if (meta.isObject()) {
            preserveColor = meta.object().value(QStringLiteral("preserveColor")).toBool(false);
            name = meta.object().value(QStringLiteral("displayName")).toString();
        }
        if (name.trimmed().isEmpty())
            name = fallbackName;
        if (name.trimmed().isEmpty())
            name = id;
        UserTileTextureEntry entry;
        entry.id = id;
        entry.name = uniqueDisplayName(name);
        entry.preserveColor = preserveColor;
        const QImage tile = prepareTileTextureImage(image, preserveColor);
        if (tile.isNull() || !storeTile(id, tile, preserveColor, nullptr))
            continue;
        if (registerEntry(entry, tileAssetPath(id)))
            ++added;
        else
            QDir(userTilesAssetsDir() + QLatin1Char('/') + id).removeRecursively();
    }
    return added;
}

// Adds the stored PNG bytes and a small JSON under the keys that importAllFromPackAssets looks
// for. An unknown index, an unsafe id or a PNG that cannot be opened leaves the map untouched.
void UserTileTextureRegistry::collectPackAssets(int brushIndex,
                                                QMap<QString, QByteArray>& assets) const
{
    const UserTileTextureEntry* entry = entryForBrushIndex(brushIndex);
    if (!entry || !isSafeUserAssetId(entry->id))
        return;
    QFile png(tileAssetPath(entry->id));
    if (!png.open(QIODevice::ReadOnly))
        return;
    const QString prefix = QStringLiteral("assets/textures/%1/").arg(entry->id);
    assets.insert(prefix + QStringLiteral("tile.png"), png.readAll());
    // The name is included here, unlike in the tile.json that storeTile writes: on disk it lives
    // in the list, which does not travel with the pack.
    assets.insert(
        prefix + QStringLiteral("tile.json"),
        QJsonDocument(QJsonObject{{QStringLiteral("displayName"), entry->name},
                                  {QStringLiteral("preserveColor"), entry->preserveColor}})
            .toJson(QJsonDocument::Compact));
}
