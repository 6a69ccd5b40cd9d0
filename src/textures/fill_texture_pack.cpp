/*
 * Writes saved fill textures to pack files and reads them back. A pack is a manifest, a data
 * object and asset files keyed by path, and the manifest's "packKind" tells whether the data is
 * one preset or a list under "entries". Both exports gather tile files with
 * collectFillTextureAssets and pass everything to vrelZipWritePack. Both imports end in
 * importReadFillPack, which adds presets to the library in memory only; saving the library is left
 * to the caller.
 */
#include "textures/fill_texture_pack.h"

#include "platform/vrel_zip.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_tile_texture_registry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// The "QObject" context must stay the same as in the QT_TRANSLATE_NOOP marks below, or the lookup
// finds no translation and returns the English text.
QString fillPackText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The id is not written, since an import gives each preset a new one through addEntry.
QJsonObject fillPresetObject(const FillTextureLibraryEntry& entry)
{
    return QJsonObject{{QStringLiteral("name"), entry.name},
                       {QStringLiteral("settings"), fillTextureSettingsToPackJson(entry.settings)}};
}

bool countsForExport(const FillTextureLibraryEntry& entry)
{
    return !entry.id.isEmpty() && entry.settings.index >= 0;
}

// Names go through addEntry, so one already in use gets a number and a blank one becomes the
// texture's name. Importing the same pack twice therefore doubles its presets instead of replacing
// them.
void importFillPackEntry(FillTexturePackImportResult& result, FillTextureLibrary& library,
                         const QJsonObject& object)
{
    const QString name = object.value(QStringLiteral("name")).toString();
    FillTextureSettings settings;
    QString message;
    if (fillTextureSettingsFromPackJson(object.value(QStringLiteral("settings")).toObject(),
                                        settings, &message)) {
        // A reference can resolve and still leave a message; the preset is then imported and the
        // message kept as a warning.
        if (!message.isEmpty())
            result.warnings.append(message);
        library.addEntry(settings, name);
        ++result.importedCount;
    } else {
        // A preset that cannot be read is counted and the import goes on with the next one.
        ++result.skippedCount;
        if (!message.isEmpty())
            result.warnings.append(message);
    }
}

FillTexturePackImportResult importReadFillPack(FillTextureLibrary& library,
                                               const QJsonObject& manifest, const QJsonObject& data,
                                               const QMap<QString, QByteArray>& assets,
                                               const QString& fallbackName)
{
    FillTexturePackImportResult result;
    // Format and version are checked before any tile or preset is added, so a refusal here changes
    // nothing.
    if (manifest.value(QStringLiteral("format")).toString() != QLatin1String("vk-fill-pack")) {
        result.error = fillPackText(QT_TRANSLATE_NOOP("QObject", "Not a fill texture pack file."));
        return result;
    }
    // A missing version, or one written as a string, reads as 0 and is refused.
    if (manifest.value(QStringLiteral("version")).toInt(0) != 1) {
        result.error =
            fillPackText(QT_TRANSLATE_NOOP("QObject", "Unsupported fill texture pack version."));
        return result;
    }
    // The tiles first, so that the presets' references find them.
    const UserAssetPackServices& services = userAssetPackServices();
    if (!assets.isEmpty() && services.userTiles)
        result.tilesAdded = services.userTiles->importAllFromPackAssets(assets, fallbackName);
    // The tile list is saved at once, and only when tiles were added. A failed save is reported in
    // saveErrors but does not stop the presets from being imported.
    if (result.tilesAdded > 0 && services.saveUserTiles && !services.saveUserTiles())
        result.saveErrors.append(UserTileTextureRegistry::listNotSavedMessage());

    const QString kind = manifest.value(QStringLiteral("packKind")).toString();
    if (kind == QLatin1String("library")) {
        // Presets are added in list order, so of two named "Oak" the first keeps the name if it is
        // free. Values that are no objects count neither as imported nor as skipped.
        for (const QJsonValue& value : data.value(QStringLiteral("entries")).toArray()) {
            if (value.isObject())
                importFillPackEntry(result, library, value.toObject());
        }
    } else if (kind == QLatin1String("preset")) {
        // In a preset pack the data object itself holds "name" and "settings", just as one element
        // of a library pack's list does.
        importFillPackEntry(result, library, data);
    } else {
        result.error =
            fillPackText(QT_TRANSLATE_NOOP("QObject", "Unsupported fill texture pack kind."));
    }
    return result;
}

} // namespace

// importReadFillPack compares "format", "version" and "packKind" with these same values, so they
// must change on both sides together. It does not read the two "created" keys.
QJsonObject fillPackManifest(const QString& packKind)
{
    return QJsonObject{
        {QStringLiteral("format"), QStringLiteral("vk-fill-pack")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("packKind"), packKind},
        {QStringLiteral("createdBy"), QStringLiteral("Vellumkin")},
        {QStringLiteral("createdVersion"), QCoreApplication::applicationVersion()},
    };
}

// Adds files only for user tiles and project tiles. Other textures add nothing and travel by their
// reference alone.
void collectFillTextureAssets(const FillTextureSettings& settings,
                              QMap<QString, QByteArray>& assets)
{
    const UserAssetPackServices& services = userAssetPackServices();
    if (BrushTextures::isUserTile(settings.index) && services.userTiles) {
        services.userTiles->collectPackAssets(settings.index, assets);
    } else if (BrushTextures::isProjectEmbeddedTile(settings.index) && services.projectTextures) {
        // A tile the open project carries travels with its picture too: the reference names it
        // as a user tile, which the receiving side makes of these files.
        std::map<QString, QByteArray> carried;
        services.projectTextures->collectPackAssets(settings.index, carried);
        for (const auto& [path, bytes] : carried)
            assets.insert(path, bytes);
    }
}

bool exportFillTexturePresetToFile(const FillTextureLibraryEntry& entry, const QString& path,
                                   QString* error)
{
    if (!countsForExport(entry)) {
        if (error)
            *error = fillPackText(QT_TRANSLATE_NOOP("QObject", "Invalid fill texture preset."));
        return false;
    }
    QMap<QString, QByteArray> assets;
    collectFillTextureAssets(entry.settings, assets);
    return vrelZipWritePack(path, fillPackManifest(QStringLiteral("preset")),
                            fillPresetObject(entry), assets, error);
}

// Entries without an id or with a negative index are left out without an error, whereas the export
// of a single preset fails on them.
bool exportFillTextureLibraryToFile(const FillTextureLibrary& library, const QString& path,
                                    QString* error)
{
    QJsonArray list;
    QMap<QString, QByteArray> assets;
    for (const FillTextureLibraryEntry& entry : library.entries) {
        if (!countsForExport(entry))
            continue;
        list.append(fillPresetObject(entry));
        // A tile used by several presets lands under one path and is stored once.
        QMap<QString, QByteArray> own;
        collectFillTextureAssets(entry.settings, own);
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            assets.insert(it.key(), it.value());
    }
    return vrelZipWritePack(path, fillPackManifest(QStringLiteral("library")),
                            QJsonObject{{QStringLiteral("entries"), list}}, assets, error);
}

FillTexturePackImportResult importFillTexturePackFromFile(FillTextureLibrary& library,
                                                          const QString& path)
{
    FillTexturePackImportResult result;
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    if (!vrelZipReadPack(path, manifest, data, assets, &result.error))
        return result;
    // The pack's file name without its last suffix serves as the fallback name for tiles:
    // "wood.v2.zip" gives "wood.v2".
    return importReadFillPack(library, manifest, data, assets, QFileInfo(path).completeBaseName());
}

FillTexturePackImportResult importFillTexturePackFromBytes(FillTextureLibrary& library,
                                                           const QByteArray& bytes,
                                                           const QString& fallbackName)
{
    FillTexturePackImportResult result;
    VrelZipReader reader;
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    // The second step runs only if the first succeeded, so result.error comes from the step that
    // failed and the library is still unchanged.
    if (!reader.openBytes(bytes, &result.error) ||
        !vrelZipReadPackFrom(reader, manifest, data, assets, &result.error))
        return result;
    return importReadFillPack(library, manifest, data, assets, fallbackName);
}
