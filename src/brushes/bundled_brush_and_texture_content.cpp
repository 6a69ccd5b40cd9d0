/*
 * Walks a content folder for brush and fill packs, registers the images in each pack as bundled
 * stamps, tiles or fill textures, and stores the settings the pack carries as the defaults of
 * those items. Control runs from the root to the category folders, then to the packs in each one.
 * Within a pack the images go first: every index gained is recorded with its reference id in a
 * BundledPackRegistrations. The settings are then matched against that record, so they can't be
 * applied before the images are registered. A pack or image that can't be read is passed over and
 * loading goes on with the next.
 */
#include "brushes/bundled_brush_and_texture_content.h"

#include "brushes/stroke_brush_pack.h"
#include "model/stroke_brush_settings.h"
#include "platform/vrel_zip.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/fill_texture_library.h"
#include "textures/panel_category_keys.h"
#include "textures/user_stamp_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

// The threshold is warning, and the skip messages here are logged at info level, so by default a
// skipped pack leaves no output. Enabling info for "vk.bundled" in the Qt logging rules shows
// them.
Q_LOGGING_CATEGORY(lcBundledContent, "vk.bundled", QtWarningMsg)

namespace {

// Both prefixes end with a slash, so what follows them starts directly with the id. The tile
// prefix also serves to rebuild the key of a tile's tile.json.
const QString kBundledStampPrefix = QStringLiteral("assets/stamps/");
const QString kBundledTilePrefix = QStringLiteral("assets/textures/");

// Splits "<prefix><id>/<file>" (prefix compared ignoring case); false when the key is outside the
// prefix or its id is empty.
bool splitBundledAssetKey(const QString& key, const QString& prefix, QString& id, QString& file)
{
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString rest = key.mid(prefix.size());
    // "assets/stamps/oak/2.png" gives the id "oak" and the file "2.png"; "assets/stamps/oak" gives
    // "oak" and an empty file. Only the first slash splits, so a deeper path such as
    // "oak/old/2.png" leaves "old/2.png" as the file, which the callers match to nothing.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    id = slash < 0 ? rest : rest.left(slash);
    file = slash < 0 ? QString() : rest.mid(slash + 1);
    return !id.isEmpty();
}

// "<n>.png" with n a plain decimal number that fits an int; -1 otherwise.
int bundledVariantNumber(const QString& file)
{
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return -1;
    const QString digits = file.left(file.size() - 4);
    // The largest int, 2147483647, has ten digits. Longer names are refused before conversion,
    // even ones padded with zeros, so the conversion below can't overflow.
    if (digits.isEmpty() || digits.size() > 10)
        return -1;
    // toLongLong would also take a sign or surrounding spaces; this check keeps names such as
    // "+5.png" out.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // Ten digits can still be too large: 4294967295 passes the length check and fits a qlonglong,
    // but is refused here.
    if (!ok || value > std::numeric_limits<int>::max())
        return -1;
    return int(value);
}

// Answers a null image when the bytes can't be decoded. The format is detected from the content,
// and autoTransform decides whether an orientation stored in the metadata is applied. The buffer
// is declared before the reader because the reader uses it until it is destroyed.
QImage decodeBundledImage(const QByteArray& bytes, bool autoTransform)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(autoTransform);
    return reader.read();
}

// Broken JSON, or JSON whose top level isn't an object, gives an empty object. A caller that must
// tell this from a real "{}" passes isObject.
QJsonObject parseBundledJsonObject(const QByteArray& bytes, bool* isObject = nullptr)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (isObject)
        *isObject = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

// A negative index leaves no trace, so the list counts only successful registrations. A second
// index under the same refId replaces the first in the map while the list keeps both.
void recordBundledIndex(BundledPackRegistrations& registrations, const QString& refId, int index)
{
    if (index < 0)
        return;
    registrations.indexByRefId.insert(refId, index);
    registrations.registeredIndices.push_back(index);
}

// What one stamp id has gathered from the pack: its optional meta.json and its numbered images.
struct BundledStampGroup
{
    QByteArray meta;
    bool hasMeta = false;
    // Keyed by number so that variants are registered in numeric order. The asset keys sort as
    // text, which would put "10.png" before "2.png".
    QMap<int, QByteArray> variants;
};

// Works in two passes: the first gathers the files of each id, the second turns each group into
// one stamp with all its variants. The grouping has to finish first, since the naming depends on
// how many ids the pack holds.
void registerBundledPackStamps(const QMap<QString, QByteArray>& assets, const QString& folder,
                               const QString& fileBaseName, const QString& packName,
                               BundledPackRegistrations& registrations)
{
    QMap<QString, BundledStampGroup> groups;
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
        QString key = it.key();
        // Entry names may use backslashes; the prefix test and the split expect forward slashes.
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString id;
        QString file;
        if (!splitBundledAssetKey(key, kBundledStampPrefix, id, file))
            continue;
        BundledStampGroup& group = groups[id];
        if (file.compare(QStringLiteral("meta.json"), Qt::CaseInsensitive) == 0) {
            group.meta = it.value();
            group.hasMeta = true;
        } else if (const int n = bundledVariantNumber(file); n >= 0) {
            group.variants.insert(n, it.value());
        }
    }
    // A pack with a single id uses the pack's name for its stamp; with two or more, each stamp
    // needs a name of its own. Ids without images count here too.
    const bool named = groups.size() >= 2;
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        const BundledStampGroup& group = it.value();
        if (group.variants.isEmpty())
            continue;
        std::vector<QImage> images;
        images.reserve(size_t(group.variants.size()));
        bool failed = false;
        for (const QByteArray& bytes : group.variants) {
            const QImage image = decodeBundledImage(bytes, true);
            // One unreadable variant drops the whole stamp, so a stamp is never registered with
            // part of its set.
            if (image.isNull()) {
                failed = true;
                break;
            }
            images.push_back(UserStampRegistry::ensureStampAlpha(image));
        }
        if (failed) {
            qCInfo(lcBundledContent) << "[bundled] stamp" << it.key() << "of" << fileBaseName
                                     << "does not decode; skipped";
            continue;
        }
        // All variants share one cell size, the largest chosen for any of them and at least 64. If
        // the choices are 64, 256 and 128, all three images are normalized at 256.
        int cellSize = 64;
        for (const QImage& image : images)
            cellSize = std::max(cellSize, BrushTextures::chooseStampCellSizeForSource(
                                              image.width(), image.height()));
        std::vector<QPixmap> pixmaps;
        pixmaps.reserve(images.size());
        for (const QImage& image : images) {
            const QImage tip = UserStampRegistry::normalizeStampTip(image, cellSize);
            QPixmap pixmap = tip.isNull() ? QPixmap() : QPixmap::fromImage(tip);
            if (pixmap.isNull()) {
                failed = true;
                break;
            }
            pixmaps.push_back(std::move(pixmap));
        }
        if (failed)
            continue;
        // Only the pixmaps are needed from here on, so the decoded images are released before
        // registration.
        images.clear();
        QString name = packName;
        if (named) {
            // With several stamps the name is the displayName from meta.json, or the id when that
            // is missing or blank.
            name = group.hasMeta ? parseBundledJsonObject(group.meta)
                                       .value(QStringLiteral("displayName"))
                                       .toString()
                                       .trimmed()
                                 : QString();
            if (name.isEmpty())
                name = it.key();
            if (name.isEmpty())
                name = packName;
        }
        const QString refId = bundledAssetRefId(folder, fileBaseName, it.key());
        recordBundledIndex(
            registrations, refId,
            BrushTextures::registerBundledStampVariants(std::move(pixmaps), name, folder, refId));
    }
}

// Shared by both kinds of pack: brush selects whether a tile is registered as a brush tile or as a
// fill texture. All tile files are collected first, so that each tile.png can be paired with the
// tile.json of the same id.
void registerBundledPackTiles(const QMap<QString, QByteArray>& assets, const QString& folder,
                              const QString& fileBaseName, const QString& packName, bool brush,
                              BundledPackRegistrations& registrations)
{
    QMap<QString, QByteArray> collected;
    QMap<QString, QString> fileByKey;
    QMap<QString, QString> idByKey;
    QSet<QString> ids;
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
        QString key = it.key();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString id;
        QString file;
        if (!splitBundledAssetKey(key, kBundledTilePrefix, id, file))
            continue;
        collected.insert(key, it.value());
        fileByKey.insert(key, file);
        idByKey.insert(key, id);
        ids.insert(id);
    }
    const bool named = ids.size() >= 2;
    for (auto it = collected.constBegin(); it != collected.constEnd(); ++it) {
        // compare answers 0 for a match, so this skips everything but the tile images.
        if (fileByKey.value(it.key()).compare(QStringLiteral("tile.png"), Qt::CaseInsensitive))
            continue;
        // Unlike stamps, tiles are decoded without the orientation transform, so the width and
        // height registered below are those of the stored pixels.
        const QImage decoded = decodeBundledImage(it.value(), false);
        if (decoded.isNull()) {
            qCInfo(lcBundledContent) << "[bundled] tile" << it.key() << "of" << fileBaseName
                                     << "does not decode; skipped";
            continue;
        }
        const QString id = idByKey.value(it.key());
        bool preserveColor = false;
        QString displayName;
        const auto meta =
            collected.constFind(kBundledTilePrefix + id + QStringLiteral("/tile.json"));
        if (meta != collected.constEnd()) {
            bool isObject = false;
            const QJsonObject object = parseBundledJsonObject(meta.value(), &isObject);
            // A tile.json that doesn't parse to an object is treated like a missing one: the color
            // isn't preserved and the id serves as the name.
            if (isObject) {
                preserveColor = object.value(QStringLiteral("preserveColor")).toBool(false);
                displayName = object.value(QStringLiteral("displayName")).toString().trimmed();
            }
        }
        QString name = packName;
        if (named) {
            name = displayName.isEmpty() ? id : displayName;
            if (name.isEmpty())
                name = packName;
        }
        const QPixmap pixmap =
            QPixmap::fromImage(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const QString refId = bundledAssetRefId(folder, fileBaseName, id);
        const int index =
            brush
                ? BrushTextures::registerBundledTile(pixmap, name, folder, decoded.width(),
                                                     decoded.height(), preserveColor, refId)
                : BrushTextures::registerBundledFillTexture(pixmap, name, folder, decoded.width(),
                                                            decoded.height(), preserveColor, refId);
        recordBundledIndex(registrations, refId, index);
    }
}

// The target of a preset: the index its own settings name, else the reference's id matched
// against the pack's registrations (whole, by suffix either way, then by its last segment), else
// the preset's name as a suffix, else the pack's only item.
int findBundledEntryTarget(const BundledPackRegistrations& registrations, const QJsonObject& preset,
                           const QJsonObject& settingsObject, int directIndex,
                           const std::function<bool(int)>& isTarget)
{
    // The index from the settings counts only if it is a bundled item of the wanted kind;
    // otherwise the search continues.
    if (directIndex >= 0 && isTarget(directIndex))
        return directIndex;
    const QString name = preset.value(QStringLiteral("name")).toString().trimmed();
    const QJsonObject texture = settingsObject.value(QStringLiteral("texture")).toObject();
    const QString kind = texture.value(QStringLiteral("kind")).toString();
    const QString id = texture.value(QStringLiteral("id")).toString();
    // The hash map's own order is not stable from run to run; keys in sorted order give the same
    // answer every time.
    QStringList keys = registrations.indexByRefId.keys();
    keys.sort();
    if (!kind.isEmpty() && !id.isEmpty()) {
        const int byRef = brushTextureIndexFromRef(kind, id, -1);
        if (byRef >= 0 && isTarget(byRef))
            return byRef;
        // Matches from the pack's own map are returned without asking isTarget. A brush pack may
        // hold both stamps and tiles, and the callers test the result again before they use it.
        if (registrations.indexByRefId.contains(id))
            return registrations.indexByRefId.value(id);
        // Covers references written with fewer or more leading folders: for the key
        // "Inks/Set/oak", both "Set/oak" and "Old/Inks/Set/oak" match. The first match in sorted
        // order wins.
        for (const QString& key : keys) {
            if (key.compare(id, Qt::CaseInsensitive) == 0 ||
                key.endsWith(id, Qt::CaseInsensitive) || id.endsWith(key, Qt::CaseInsensitive))
                return registrations.indexByRefId.value(key);
        }
        // Helps when the folder or pack part differs: "Old/Pack/oak" is reduced to "oak", which
        // still finds "Inks/Set/oak".
        const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
        const QString last = slash < 0 ? id : id.mid(slash + 1);
        for (const QString& key : keys)
            if (key.endsWith(last, Qt::CaseInsensitive))
                return registrations.indexByRefId.value(key);
    }
    if (!name.isEmpty()) {
        for (const QString& key : keys)
            if (key.endsWith(name, Qt::CaseInsensitive))
                return registrations.indexByRefId.value(key);
    }
    // With a single item there is nothing to confuse it with, so its settings apply even when no
    // reference or name matched.
    if (registrations.registeredIndices.size() == 1)
        return registrations.registeredIndices.front();
    return -1;
}

// A brush can be built on a stamp or on a tile, so either is a valid target for brush settings.
bool isBundledBrushItem(int index)
{
    return BrushTextures::isBundledStamp(index) || BrushTextures::isBundledTile(index);
}

// The pack's values are laid over the item's own defaults, so those must be loaded first; the
// index is that of the matched item, whatever index the JSON led to.
void storeBundledBrushDefaults(int target, const QJsonObject& settingsObject)
{
    StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(target);
    settings.index = target;
    strokeBrushSettingsApplyPackJsonOverrides(settingsObject, settings);
    BrushTextures::setBundledBrushDefaultSettings(settings);
}

} // namespace

// Folder "Inks", pack "Set" and id "oak" give "Inks/Set/oak"; a blank id gives "Inks/Set/Set".
// Without a folder the result is the id alone. The settings search compares against these strings,
// so a change of form here also changes which references match.
QString bundledAssetRefId(const QString& folder, const QString& fileBaseName,
                          const QString& assetId)
{
    QString leaf = assetId.trimmed();
    if (leaf.isEmpty())
        leaf = fileBaseName.trimmed();
    const QString trimmedFolder = folder.trimmed();
    if (trimmedFolder.isEmpty())
        return leaf;
    return trimmedFolder + QLatin1Char('/') + fileBaseName + QLatin1Char('/') + leaf;
}

void applyBundledBrushEntry(const BundledPackRegistrations& registrations,
                            const QJsonObject& preset)
{
    const QJsonObject settingsObject = preset.value(QStringLiteral("settings")).toObject();
    if (settingsObject.isEmpty())
        return;
    // Read only for its index. The settings that are stored get built afresh for the target once
    // it is known.
    StrokeBrushSettings direct;
    const int directIndex =
        strokeBrushSettingsFromPackJson(settingsObject, direct) ? direct.index : -1;
    const int target = findBundledEntryTarget(registrations, preset, settingsObject, directIndex,
                                              isBundledBrushItem);
    if (target >= 0 && isBundledBrushItem(target))
        storeBundledBrushDefaults(target, settingsObject);
}

void applyBundledFillEntry(const BundledPackRegistrations& registrations, const QJsonObject& preset)
{
    const QJsonObject settingsObject = preset.value(QStringLiteral("settings")).toObject();
    if (settingsObject.isEmpty())
        return;
    FillTextureSettings direct;
    const int directIndex =
        fillTextureSettingsFromPackJson(settingsObject, direct) ? direct.index : -1;
    const auto isFill = [](int index) { return BrushTextures::isBundledFillTexture(index); };
    const int target =
        findBundledEntryTarget(registrations, preset, settingsObject, directIndex, isFill);
    if (target < 0 || !isFill(target))
        return;
    // Starts from a default-constructed value, where the brush path starts from defaults looked up
    // by index.
    FillTextureSettings settings;
    settings.index = target;
    fillTextureSettingsApplyPackJsonOverrides(settingsObject, settings);
    BrushTextures::setBundledFillTextureDefaultSettings(settings);
}

void loadBundledPack(const QString& path, const QString& folder, bool brush)
{
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    QString error;
    if (!vrelZipReadPack(path, manifest, data, assets, &error)) {
        qCInfo(lcBundledContent) << "[bundled] pack" << path << "skipped:" << error;
        return;
    }
    const QString format = manifest.value(QStringLiteral("format")).toString();
    // The expected format follows from the folder tree being loaded, so a fill pack placed among
    // the brushes is skipped, and the reverse.
    if (format != (brush ? QStringLiteral("vk-brush-pack") : QStringLiteral("vk-fill-pack"))) {
        qCInfo(lcBundledContent) << "[bundled] pack" << path << "has the format" << format
                                 << "; skipped";
        return;
    }
    // completeBaseName cuts only the last extension: "soft.round.vkbrush" gives "soft.round". This
    // name becomes part of the reference ids, so renaming a pack file changes them.
    const QString fileBaseName = QFileInfo(path).completeBaseName();
    QString packName = data.value(QStringLiteral("name")).toString().trimmed();
    if (packName.isEmpty())
        packName = fileBaseName;

    BundledPackRegistrations registrations;
    if (brush)
        registerBundledPackStamps(assets, folder, fileBaseName, packName, registrations);
    registerBundledPackTiles(assets, folder, fileBaseName, packName, brush, registrations);
    // The packed bytes are no longer needed once the images are registered.
    assets.clear();
    if (registrations.registeredIndices.empty())
        return;

    // A packKind other than "preset" or "library" keeps the registered images but applies no
    // settings.
    const QString kind = manifest.value(QStringLiteral("packKind")).toString();
    const auto eachEntry = [&](const std::function<void(const QJsonObject&)>& apply) {
        const QJsonArray entries = data.value(QStringLiteral("entries")).toArray();
        for (const QJsonValue& entry : entries)
            if (entry.isObject())
                apply(entry.toObject());
    };
    if (brush && kind == QLatin1String("preset")) {
        // The settings of a one-item preset belong to that item, so they are applied without a
        // search. With more items the pack's data itself is treated as an entry, as it carries the
        // name and settings the search reads.
        if (registrations.registeredIndices.size() == 1) {
            const int index = registrations.registeredIndices.front();
            if (isBundledBrushItem(index))
                storeBundledBrushDefaults(index, data.value(QStringLiteral("settings")).toObject());
        } else {
            applyBundledBrushEntry(registrations, data);
        }
    } else if (brush && kind == QLatin1String("library")) {
        eachEntry([&](const QJsonObject& entry) { applyBundledBrushEntry(registrations, entry); });
    } else if (!brush && kind == QLatin1String("preset")) {
        applyBundledFillEntry(registrations, data);
    } else if (!brush && kind == QLatin1String("library")) {
        eachEntry([&](const QJsonObject& entry) { applyBundledFillEntry(registrations, entry); });
    }
}

void loadBundledPackFolder(const QString& root, const QStringList& nameFilters, bool brush)
{
    const QDir rootDir(root);
    if (!rootDir.exists())
        return;
    // Sorted by name, here and for the files below, so the same content is registered in the same
    // order on each run.
    const QStringList folders =
        rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& folder : folders) {
        // Names starting with a dot count as hidden on Unix but not on Windows, so they are
        // filtered explicitly.
        if (folder.startsWith(QLatin1Char('.')))
            continue;
        // The category is registered before its packs are loaded, and also when the folder turns
        // out to hold none.
        if (brush)
            PanelCategoryKeys::registerBrushFolder(folder);
        else
            PanelCategoryKeys::registerFillFolder(folder);
        const QDir dir(rootDir.filePath(folder));
        const QFileInfoList files =
            dir.entryInfoList(nameFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            if (file.fileName().startsWith(QLatin1Char('.')))
                continue;
            loadBundledPack(file.absoluteFilePath(), folder, brush);
        }
    }
}

// Creates QPixmaps, so it needs an existing QGuiApplication and belongs on the GUI thread. A
// missing Brushes or Textures folder is simply passed over.
void loadBundledBrushAndTextureContent(const QString& root)
{
    const QDir dir(root);
    loadBundledPackFolder(dir.filePath(QStringLiteral("Brushes")), {QStringLiteral("*.vkbrush")},
                          true);
    loadBundledPackFolder(dir.filePath(QStringLiteral("Textures")), {QStringLiteral("*.vkfill")},
                          false);
}

void loadBundledBrushAndTextureContent()
{
    loadBundledBrushAndTextureContent(QString::fromLatin1(kBundledContentRoot));
}
