/*
 * Writes brushes with their pictures to pack files and reads them back into a library. On export
 * each brush becomes a JSON object with all overrides resolved and a texture reference in place of
 * its index, while the collectors gather pictures into one map keyed by archive path. Import
 * checks the manifest, hands the pictures to the registries and then adds the presets. The
 * registries and their save functions come from userAssetPackServices() and may be unset, so each
 * is tested before use. Imported brushes are added to the library in memory; writing its file is
 * left to the caller.
 */
#include "brushes/stroke_brush_pack.h"

#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_override_fields.h"
#include "platform/vrel_zip.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>

#include <map>
#include <set>

namespace {

using namespace stroke_brush_fields;

// Translates at call time in the "QObject" context. Callers wrap the literal in QT_TRANSLATE_NOOP
// with that same context, which is what lets the translation tools find it.
QString packText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void setPackError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

QString missingAssetsMessage()
{
    return packText(QT_TRANSLATE_NOOP(
        "QObject",
        "Could not find the custom stamp or texture images to include in this brush pack."));
}

bool isAnyPackTile(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

// True implies that the registry is set, which is why the collectors dereference
// services.userStamps after this test without another one. The three functions below give the same
// guarantee for their registries.
bool userStampsClaim(int index)
{
    const UserAssetPackServices& s = userAssetPackServices();
    return s.userStamps && s.userStamps->entryForBrushIndex(index);
}

bool projectStampsClaim(int index)
{
    const UserAssetPackServices& s = userAssetPackServices();
    return s.projectStamps && s.projectStamps->entryForBrushIndex(index);
}

bool userTilesClaim(int index)
{
    const UserAssetPackServices& s = userAssetPackServices();
    return s.userTiles && s.userTiles->entryForBrushIndex(index);
}

bool projectTexturesClaim(int index)
{
    const UserAssetPackServices& s = userAssetPackServices();
    return s.projectTextures && s.projectTextures->entryForBrushIndex(index);
}

// On a key present in both maps the bytes from `more` win, because QMap::insert replaces the
// value.
void mergePackAssets(QMap<QString, QByteArray>& assets, const std::map<QString, QByteArray>& more)
{
    for (const auto& [key, bytes] : more)
        assets.insert(key, bytes);
}

// A null pixmap and a failed encoding both give an empty array, which the collectors take to mean
// that there is no picture to add.
QByteArray packPngBytes(const QPixmap& pixmap)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (pixmap.isNull() || !pixmap.save(&buffer, "PNG"))
        return {};
    return buffer.data();
}

// Entries without bytes do not count, so a map holding nothing but empty files is treated like an
// empty one.
bool packHasAssets(const QMap<QString, QByteArray>& assets)
{
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("assets/"), Qt::CaseInsensitive) &&
            !it.value().isEmpty())
            return true;
    }
    return false;
}

// The same shape serves as the whole data object of a "preset" pack and as one element of
// "entries" in a "library" pack, so importBrushPresetObject can read both.
QJsonObject brushPresetObject(const StrokeBrushLibraryEntry& entry)
{
    return QJsonObject{{QStringLiteral("name"), entry.name},
                       {QStringLiteral("settings"), strokeBrushSettingsToPackJson(entry.settings)}};
}

bool packNeedsAssets(int index)
{
    return strokeBrushIndexNeedsStampAssets(index) || strokeBrushIndexNeedsTileAssets(index);
}

// A message can accompany success as well as failure, so it is kept as a warning in both cases. A
// preset that cannot be read is counted as skipped and does not stop the ones after it.
void importBrushPresetObject(StrokeBrushImportResult& result, StrokeBrushLibrary& library,
                             const QJsonObject& object)
{
    const QString name = object.value(QStringLiteral("name")).toString();
    StrokeBrushSettings settings;
    QString message;
    if (strokeBrushSettingsFromPackJson(object.value(QStringLiteral("settings")).toObject(),
                                        settings, &message)) {
        if (!message.isEmpty())
            result.warnings.append(message);
        library.addEntry(settings, name);
        ++result.importedCount;
    } else {
        ++result.skippedCount;
        if (!message.isEmpty())
            result.warnings.append(message);
    }
}

StrokeBrushImportResult importReadBrushPack(StrokeBrushLibrary& library,
                                            const QJsonObject& manifest, const QJsonObject& data,
                                            const QMap<QString, QByteArray>& assets,
                                            const QString& fallbackName)
{
    StrokeBrushImportResult result;
    // Format and version are checked before anything is changed, so a pack refused here leaves the
    // registries and the library as they were.
    if (manifest.value(QStringLiteral("format")).toString() != QLatin1String("vk-brush-pack")) {
        result.error = packText(QT_TRANSLATE_NOOP("QObject", "Not a stroke brush pack file."));
        return result;
    }
    // A version that is missing, not a number or not whole, such as 1.5, reads as 0 and is
    // refused.
    if (manifest.value(QStringLiteral("version")).toInt(0) != 1) {
        result.error =
            packText(QT_TRANSLATE_NOOP("QObject", "Unsupported stroke brush pack version."));
        return result;
    }
    // The pictures come first: the presets' references then find the stamps and tiles the pack
    // brought.
    const UserAssetPackServices& services = userAssetPackServices();
    bool stampsImported = false;
    bool hasStampAssets = false;
    // Looks for stamp files first, so that a pack without them never reaches the stamp registry
    // and cannot pick up a stamp error as a warning.
    for (auto it = assets.cbegin(); it != assets.cend() && !hasStampAssets; ++it)
        hasStampAssets = it.key().contains(QLatin1String("assets/stamps/"), Qt::CaseInsensitive);
    if (hasStampAssets && services.userStamps) {
        const UserStampImportResult stamps =
            services.userStamps->importFromPackAssets(assets, fallbackName);
        result.stampsAdded = stamps.importedCount;
        if (stamps.importedCount > 0) {
            stampsImported = true;
            // A failed save does not end the import: it is reported in saveErrors and the presets
            // are still read. Without a save function no error is noted.
            if (services.saveUserStamps && !services.saveUserStamps())
                result.saveErrors.append(UserStampRegistry::listNotSavedMessage());
        } else if (!stamps.error.isEmpty()) {
            result.warnings.append(stamps.error);
        }
    }
    if (services.userTiles)
        result.tilesAdded = services.userTiles->importAllFromPackAssets(assets, fallbackName);
    const bool tilesImported = result.tilesAdded > 0;
    if (tilesImported) {
        if (services.saveUserTiles && !services.saveUserTiles())
            result.saveErrors.append(UserTileTextureRegistry::listNotSavedMessage());
    }
    // Also reached when the registries are unset, since nothing can then have been imported from
    // the pictures.
    if (!assets.isEmpty() && !stampsImported && !tilesImported)
        result.warnings.append(packText(QT_TRANSLATE_NOOP(
            "QObject", "Custom brush assets in this pack were not recognized and were ignored.")));

    const QString kind = manifest.value(QStringLiteral("packKind")).toString();
    if (kind == QLatin1String("library")) {
        // Elements that are not objects are passed over without being counted. The others are
        // appended in pack order under unique names, so importing a pack with a brush "Ink" twice
        // into an empty library gives "Ink" and "Ink 2".
        for (const QJsonValue& value : data.value(QStringLiteral("entries")).toArray()) {
            if (value.isObject())
                importBrushPresetObject(result, library, value.toObject());
        }
    } else if (kind == QLatin1String("preset")) {
        importBrushPresetObject(result, library, data);
    } else {
        result.error =
            packText(QT_TRANSLATE_NOOP("QObject", "Unsupported stroke brush pack kind."));
    }
    return result;
}

} // namespace

// Marks every override as present with the value the brush draws with now. If spacing is absent
// and resolves to 0.2, the result has hasSpacing true and spacing 0.2. The pack therefore does not
// depend on the defaults in force where it is imported. Values are resolved from `settings`, not
// from the copy being filled.
StrokeBrushSettings strokeBrushSettingsFullSnapshot(const StrokeBrushSettings& settings)
{
    StrokeBrushSettings full = StrokeBrushSettings::defaultsForIndex(settings.index);
    for (const RealField& f : kRealFields) {
        full.*f.present = true;
        full.*f.value = f.resolved(settings);
    }
    for (const IntField& f : kIntFields) {
        full.*f.present = true;
        full.*f.value = f.resolved(settings);
    }
    return full;
}

// The numeric index is not written as such; the "texture" reference stands for it and is turned
// back into an index on import.
QJsonObject strokeBrushSettingsToPackJson(const StrokeBrushSettings& settings)
{
    const StrokeBrushSettings full = strokeBrushSettingsFullSnapshot(settings);
    QJsonObject object;
    object.insert(QStringLiteral("texture"), brushTextureRefToPackJson(settings.index));
    for (const RealField& f : kRealFields)
        object.insert(QLatin1String(f.key), full.*f.value);
    for (const IntField& f : kIntFields)
        object.insert(QLatin1String(f.key), full.*f.value);
    return object;
}

// A key that is absent leaves its override untouched, while one that is present sets it even when
// the value is unusable. For the integer fields this includes fractions: "countPerStep": 2.5 gives
// a present override of 0.
void strokeBrushSettingsApplyPackJsonOverrides(const QJsonObject& object,
                                               StrokeBrushSettings& settings)
{
    for (const RealField& f : kRealFields) {
        const auto it = object.constFind(QLatin1String(f.key));
        if (it == object.constEnd())
            continue;
        settings.*f.present = true;
        settings.*f.value = it->toDouble(0.0);
    }
    for (const IntField& f : kIntFields) {
        const auto it = object.constFind(QLatin1String(f.key));
        if (it == object.constEnd())
            continue;
        settings.*f.present = true;
        settings.*f.value = it->toInt(0);
    }
}

// `out` is assigned only after the texture reference has been resolved, so on failure it keeps its
// old value. Overrides are laid over the defaults of the resolved index, which fill in for keys
// the object lacks.
bool strokeBrushSettingsFromPackJson(const QJsonObject& object, StrokeBrushSettings& out,
                                     QString* error)
{
    int index = -1;
    if (!brushTextureRefFromJson(object.value(QStringLiteral("texture")).toObject(), index, error))
        return false;
    StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(index);
    strokeBrushSettingsApplyPackJsonOverrides(object, settings);
    out = settings;
    return true;
}

// "format", "version" and "packKind" must agree with the checks in importReadBrushPack, which
// knows the kinds "preset" and "library". The two "created" values are not looked at on import.
QJsonObject strokeBrushPackManifest(const QString& packKind)
{
    return QJsonObject{
        {QStringLiteral("format"), QStringLiteral("vk-brush-pack")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("packKind"), packKind},
        {QStringLiteral("createdBy"), QStringLiteral("Vellumkin")},
        {QStringLiteral("createdVersion"), QCoreApplication::applicationVersion()},
    };
}

// Tiles are ruled out first because the last test would otherwise accept any high index. That test
// takes index - 100 as the position among the built-in stamps: with 12 of them, 100 to 111 pass as
// built in and 112 needs its pictures packed.
bool strokeBrushIndexNeedsStampAssets(int index)
{
    if (index < 100 || isAnyPackTile(index))
        return false;
    return BrushTextures::isUserStamp(index) || BrushTextures::isBundledStamp(index) ||
           BrushTextures::isProjectEmbeddedStamp(index) || userStampsClaim(index) ||
           projectStampsClaim(index) || index - 100 >= BrushTextures::builtinStampCount();
}

// A registry's claim is enough on its own, even for an index that none of the tile tests
// recognises.
bool strokeBrushIndexNeedsTileAssets(int index)
{
    return isAnyPackTile(index) || userTilesClaim(index) || projectTexturesClaim(index);
}

// Tries three sources in turn: the user registry's files, the project's files, and pictures
// rendered from the current tips if those left no PNG for this stamp. It adds to `assets`, so one
// map can serve many brushes.
void collectStrokeBrushStampAssets(int index, QMap<QString, QByteArray>& assets)
{
    // The exporters call both collectors for each index, so an index of the other kind has to be a
    // quiet no-op here.
    if (!strokeBrushIndexNeedsStampAssets(index))
        return;
    const UserAssetPackServices& services = userAssetPackServices();
    if (userStampsClaim(index))
        services.userStamps->collectPackAssets(index, assets);
    if (projectStampsClaim(index)) {
        std::map<QString, QByteArray> carried;
        services.projectStamps->collectPackAssets(index, carried);
        mergePackAssets(assets, carried);
    }
    const QString id = packSafeTextureAssetId(brushTextureIdForIndex(index));
    if (id.isEmpty())
        return;
    // The closing slash keeps one id from matching another that merely starts with it, as "leaf"
    // would match "leaf2".
    const QString prefix = QStringLiteral("assets/stamps/%1/").arg(id);
    // One non-empty PNG in the folder is enough to skip rendering, so tips supplied by a registry
    // are not mixed with rendered ones.
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        if (it.key().startsWith(prefix, Qt::CaseInsensitive) &&
            it.key().endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !it.value().isEmpty())
            return;
    }
    // No files of its own (a shipped stamp): the tips the brush draws with now.
    const int variants = std::max(BrushTextures::stampShapeVariantCount(index), 1);
    // Files are numbered by variant, and a tip that yields no picture leaves a gap: if the second
    // of three fails, 0.png and 2.png are written. At least one variant is tried even when the
    // count is 0.
    for (int i = 0; i < variants; ++i) {
        const QByteArray png = packPngBytes(BrushTextures::stampTipPixmap(index, i));
        if (!png.isEmpty())
            assets.insert(prefix + QStringLiteral("%1.png").arg(i), png);
    }
    const QString metaKey = prefix + QStringLiteral("meta.json");
    // Metadata already supplied by a registry is kept.
    if (!assets.contains(metaKey)) {
        assets.insert(metaKey, QJsonDocument(QJsonObject{{QStringLiteral("displayName"),
                                                          StampBrushCatalog::displayName(index)}})
                                   .toJson(QJsonDocument::Compact));
    }
}

void collectStrokeBrushTileAssets(int index, QMap<QString, QByteArray>& assets)
{
    if (!strokeBrushIndexNeedsTileAssets(index))
        return;
    const UserAssetPackServices& services = userAssetPackServices();
    if (userTilesClaim(index))
        services.userTiles->collectPackAssets(index, assets);
    if (projectTexturesClaim(index)) {
        std::map<QString, QByteArray> carried;
        services.projectTextures->collectPackAssets(index, carried);
        mergePackAssets(assets, carried);
    }
    const QString id = packSafeTextureAssetId(brushTextureIdForIndex(index));
    if (id.isEmpty())
        return;
    const QString tileKey = QStringLiteral("assets/textures/%1/tile.png").arg(id);
    // A tile supplied by a registry stays as it is, together with whatever metadata came with it.
    if (assets.contains(tileKey))
        return;
    const QByteArray png = packPngBytes(BrushTextures::pixmap(index));
    // Returning before tile.json is added matters: the description alone would make packHasAssets
    // true and let an export without the tile's picture through.
    if (png.isEmpty())
        return;
    assets.insert(tileKey, png);
    assets.insert(
        QStringLiteral("assets/textures/%1/tile.json").arg(id),
        QJsonDocument(
            QJsonObject{
                {QStringLiteral("preserveColor"), BrushTextures::userTilePreservesFillColor(index)},
                {QStringLiteral("displayName"), StampBrushCatalog::displayName(index)},
            })
            .toJson(QJsonDocument::Compact));
}

bool exportStrokeBrushPresetToFile(const StrokeBrushLibraryEntry& entry, const QString& path,
                                   QString* error)
{
    if (entry.id.isEmpty() || entry.settings.index < 0) {
        setPackError(error, packText(QT_TRANSLATE_NOOP("QObject", "Invalid brush preset.")));
        return false;
    }
    const int index = entry.settings.index;
    QMap<QString, QByteArray> assets;
    collectStrokeBrushStampAssets(index, assets);
    collectStrokeBrushTileAssets(index, assets);
    // A built-in brush needs no pictures and is written with an empty asset map. One that does
    // need them is refused before the file is touched if nothing was gathered.
    if (packNeedsAssets(index) && !packHasAssets(assets)) {
        setPackError(error, missingAssetsMessage());
        return false;
    }
    return vrelZipWritePack(path, strokeBrushPackManifest(QStringLiteral("preset")),
                            brushPresetObject(entry), assets, error);
}

bool exportStrokeBrushLibraryToFile(const StrokeBrushLibrary& library, const QString& path,
                                    QString* error)
{
    QJsonArray list;
    // Brushes sharing a stamp or tile are noted once, so its pictures are collected a single time
    // however many entries use it.
    std::set<int> noted;
    for (const StrokeBrushLibraryEntry& entry : library.entries) {
        // Entries that the single export would refuse are left out here instead of failing the
        // whole library. If none remain, the pack is still written, with an empty "entries" array.
        if (entry.id.isEmpty() || entry.settings.index < 0)
            continue;
        list.append(brushPresetObject(entry));
        if (packNeedsAssets(entry.settings.index))
            noted.insert(entry.settings.index);
    }
    QMap<QString, QByteArray> assets;
    for (const int index : noted) {
        collectStrokeBrushStampAssets(index, assets);
        collectStrokeBrushTileAssets(index, assets);
    }
    if (!noted.empty() && !packHasAssets(assets)) {
        setPackError(error, missingAssetsMessage());
        return false;
    }
    return vrelZipWritePack(path, strokeBrushPackManifest(QStringLiteral("library")),
                            QJsonObject{{QStringLiteral("entries"), list}}, assets, error);
}

StrokeBrushImportResult importStrokeBrushPackFromFile(StrokeBrushLibrary& library,
                                                      const QString& path)
{
    StrokeBrushImportResult result;
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    // An unreadable file returns here with the reader's error and zero counts, before the library
    // is touched.
    if (!vrelZipReadPack(path, manifest, data, assets, &result.error))
        return result;
    // The fallback name is the file name without its last suffix: "my.inks.zip" gives "my.inks".
    return importReadBrushPack(library, manifest, data, assets, QFileInfo(path).completeBaseName());
}

StrokeBrushImportResult importStrokeBrushPackFromBytes(StrokeBrushLibrary& library,
                                                       const QByteArray& bytes,
                                                       const QString& fallbackName)
{
    StrokeBrushImportResult result;
    VrelZipReader reader;
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    // The order matters: the entries are read through the reader that openBytes has just opened,
    // and a failed open skips the second call, leaving its own error in place.
    if (!reader.openBytes(bytes, &result.error) ||
        !vrelZipReadPackFrom(reader, manifest, data, assets, &result.error))
        return result;
    return importReadBrushPack(library, manifest, data, assets, fallbackName);
}
