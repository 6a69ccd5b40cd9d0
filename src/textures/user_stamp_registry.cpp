/*
 * Turns picture files and pack assets into square brush tips, keeps them as numbered PNG files in
 * one folder per stamp, and registers them with BrushTextures under an index. An import decodes
 * its pictures, gives them alpha, fits them to one cell size, saves them and takes a fresh index;
 * only then does the stamp join `entries`. Loading works from the list file instead and tries each
 * saved index first. Imports and removal change `entries` and the files but not the list, so the
 * caller has to run saveToUserConfig afterwards.
 */
#include "textures/user_stamp_registry.h"

#include "platform/picture_reader.h"
#include "seams/user_file_notice.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_assets.h"
#include "textures/user_asset_entries.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// "user-stamps.json" lists tens of entries; a file far above this is not ours.
constexpr qint64 kMaxStampListBytes = 4 * 1024 * 1024;
// Tip cells are 64, 128 or 256 pixels; a listed cell larger than that would allocate on a word.
constexpr int kMaxStampCellSize = 256;

// The "QObject" context must match the one in the QT_TRANSLATE_NOOP marks around the texts, or the
// lookup finds no translation and returns the English text.
QString stampText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Both settings must come before the read. The first applies the orientation stored in the file,
// so width and height are those of the upright picture; the second makes Qt refuse a picture that
// would need more memory than the limit, which gives a null image.
QImage readStampImage(QImageReader& reader)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
    return readPicture(reader);
}

// Called once per variant with the result so far, so the size only grows and ends at the largest
// one a variant asks for. All variants of a stamp share that cell.
int raisedCellSize(int cellSize, const QImage& image)
{
    return std::max(cellSize,
                    BrushTextures::chooseStampCellSizeForSource(image.width(), image.height()));
}

} // namespace

QString UserStampRegistry::userStampsConfigPath()
{
    return userAssetConfigFolder() + QStringLiteral("/user-stamps.json");
}

QString UserStampRegistry::userStampsAssetsDir()
{
    return userAssetConfigFolder() + QStringLiteral("/stamps");
}

// Only joins the path and does not check the id. An id that came from a file or a pack must pass
// isSafeUserAssetId before the path is used, and an empty id gives the folder that holds all
// stamps.
QString UserStampRegistry::stampAssetDir(const QString& id)
{
    return userStampsAssetsDir() + QLatin1Char('/') + id;
}

const UserStampEntry* UserStampRegistry::entryForId(const QString& id) const
{
    return UserAssetEntries::forId(entries, id);
}

// as_const picks the const overload; without it this method would call itself forever. Casting the
// const away is allowed because this object is not const here.
UserStampEntry* UserStampRegistry::entryForId(const QString& id)
{
    return const_cast<UserStampEntry*>(std::as_const(*this).entryForId(id));
}

const UserStampEntry* UserStampRegistry::entryForBrushIndex(int brushIndex) const
{
    return UserAssetEntries::forBrushIndex(entries, brushIndex);
}

QString UserStampRegistry::displayNameForIndex(int brushIndex) const
{
    return UserAssetEntries::nameForIndex(entries, brushIndex);
}

QString UserStampRegistry::textureIdForIndex(int brushIndex) const
{
    return UserAssetEntries::idForIndex(entries, brushIndex);
}

int UserStampRegistry::indexFromTextureRef(const QString& kind, const QString& id) const
{
    return UserAssetEntries::indexFromTextureRef(entries, QLatin1String("user-stamp"), kind, id);
}

std::vector<int> UserStampRegistry::userStampIndices() const
{
    return UserAssetEntries::registeredIndices(entries);
}

QString UserStampRegistry::uniqueDisplayName(const QString& name) const
{
    return UserAssetEntries::uniqueDisplayName(
        entries, name, stampText(QT_TRANSLATE_NOOP("QObject", "Custom Stamp")));
}

// A picture with at least one pixel that is not fully opaque comes back unchanged. An opaque one
// is read as dark ink on light paper: each pixel becomes white with an alpha of 255 minus its
// luminance, so black gives 255, a grey of 128 gives 127 and white gives 0.
QImage UserStampRegistry::ensureStampAlpha(const QImage& image)
{
    if (image.isNull())
        return image;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Having an alpha channel is not enough, since many files carry one that is 255 throughout.
    // Such a picture would become a solid rectangle, so the pixels themselves decide.
    if (image.hasAlphaChannel()) {
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(line[x]) < 255)
                    return image;
            }
        }
    }
    QImage result(argb.size(), QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const long luminance =
                std::lround(0.299 * qRed(in[x]) + 0.587 * qGreen(in[x]) + 0.114 * qBlue(in[x]));
            const int alpha = 255 - static_cast<int>(luminance);
            // Nearly white paper is cut to nothing, so it leaves no faint veil around the shape: a
            // luminance of 252 gives alpha 3, which becomes 0, while 251 gives 4 and stays.
            out[x] = qRgba(255, 255, 255, alpha < 4 ? 0 : alpha);
        }
    }
    return result;
}

// Fits the whole picture into a square cell with its proportions kept, enlarging small ones, and
// centres it. For 200 by 100 pixels and a cell of 64 the scale is min(0.64, 0.32) = 0.32, so the
// picture becomes 64 by 32 and is drawn at (0, 16). A null picture or a cell below 1 gives a null
// image.
QImage UserStampRegistry::normalizeStampTip(const QImage& image, int cellSize)
{
    if (cellSize < 1 || image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = std::max(argb.width(), 1);
    const int h = std::max(argb.height(), 1);
    const double scale = std::min(double(cellSize) / h, double(cellSize) / w);
    // A very thin picture could round to nothing: 1000 by 1 in a cell of 64 has a height of 0.064.
    // One pixel is kept so that scaling does not return a null image.
    const int targetW = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int targetH = std::max(1, static_cast<int>(std::lround(h * scale)));
    const QImage scaled =
        argb.scaled(targetW, targetH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage cell(cellSize, cellSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the painter blends over what is there, so the
    // margins must be cleared first.
    cell.fill(Qt::transparent);
    {
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage((cellSize - targetW) / 2, (cellSize - targetH) / 2, scaled);
    }
    // The shape lives in the alpha alone; the stroke colour comes later. Stored as premultiplied
    // white of that alpha, a value the painters read without surprises.
    QImage result(cellSize, cellSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cellSize; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < cellSize; ++x) {
            const QRgb p = in[x];
            const int v = qAlpha(p) > 0 ? qAlpha(p) : std::max({qRed(p), qGreen(p), qBlue(p)});
            // In a premultiplied format no colour channel may exceed the alpha. Writing the same
            // value to all four keeps that rule and means white at that opacity: alpha 128 is
            // stored as 128, 128, 128, 128.
            out[x] = v == 0 ? 0u : qRgba(v, v, v, v);
        }
    }
    return result;
}

// Normalizes the file again even when it was saved as a finished tip, so the pixmap has the asked
// cell size whatever the size of the picture on disk. `pixmap` stays untouched when the file does
// not read.
bool UserStampRegistry::loadStampTipPixmap(const QString& path, int cellSize, QPixmap& pixmap)
{
    QImageReader reader(path);
    const QImage image = readStampImage(reader);
    if (image.isNull())
        return false;
    const QImage tip = normalizeStampTip(image, cellSize);
    if (tip.isNull())
        return false;
    pixmap = QPixmap::fromImage(tip);
    return !pixmap.isNull();
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
// leaves an existing PNG as it was. `result` may be null when the caller needs no message.
bool UserStampRegistry::saveStampImagePng(const QImage& image, const QString& path,
                                          UserStampImportResult* result)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    if (!saved && result)
        result->error =
            stampText(QT_TRANSLATE_NOOP("QObject", "Could not save stamp image to %1.")).arg(path);
    return saved;
}

// All tips load or the entry fails: a single missing or unreadable file returns false. `variants`
// may then hold the tips read before it, so use the vector only after true.
bool UserStampRegistry::loadEntryTips(const UserStampEntry& entry, std::vector<QPixmap>& variants)
{
    // The id names a folder and the sizes decide allocations: all come from a file.
    if (!isSafeUserAssetId(entry.id) || entry.variantCount < 1 ||
        entry.variantCount > kMaxVariants || entry.cellSize < 1 ||
        entry.cellSize > kMaxStampCellSize)
        return false;
    variants.clear();
    for (int n = 0; n < entry.variantCount; ++n) {
        QPixmap pixmap;
        if (!loadStampTipPixmap(stampAssetDir(entry.id) + QStringLiteral("/%1.png").arg(n),
                                entry.cellSize, pixmap))
            return false;
        variants.push_back(pixmap);
    }
    return true;
}

// The second try for an entry whose saved index did not work, made after the other entries have
// claimed theirs. Only an index outside the range from 100 plus the built-in count up to the first
// tile index is moved. With 20 built-in stamps, a saved 110 may get a new index, while 120 is
// refused here and is held back if its files exist.
bool UserStampRegistry::loadEntryAtFreshIndex(UserStampEntry& entry) const
{
    // Held back, such an entry would be named as unread at every start while its tips read: a
    // build with more generated stamps than the one that saved the list would lose it for good.
    if (entry.brushIndex >= 100 + BrushTextures::builtinStampCount() &&
        entry.brushIndex < BrushTextures::kFirstTileIndex)
        return false;
    std::vector<QPixmap> variants;
    if (!loadEntryTips(entry, variants))
        return false;
    const int registered =
        BrushTextures::registerUserStampVariants(std::move(variants), -1, entry.name);
    if (registered < 0)
        return false;
    entry.brushIndex = registered;
    return true;
}

bool UserStampRegistry::loadEntryIntoEngine(const UserStampEntry& entry) const
{
    std::vector<QPixmap> variants;
    // The negative index must be refused here, because passing -1 to the registration asks for a
    // fresh slot instead of a saved one.
    if (entry.brushIndex < 0 || !loadEntryTips(entry, variants))
        return false;
    const int registered =
        BrushTextures::registerUserStampVariants(std::move(variants), entry.brushIndex, entry.name);
    // An index the stamps of this build hold gets a fresh slot: left there, that stamp would
    // show under no entry, where nothing can delete it.
    if (registered >= 0 && registered != entry.brushIndex)
        BrushTextures::unregisterUserStamp(registered);
    return registered == entry.brushIndex;
}

// Reads the tips from their files and asks for a fresh index. Index and variant count are filled
// in here, so the caller sets only id, name and cell size. On failure `entries` is unchanged, and
// removing the files is left to the caller.
bool UserStampRegistry::registerEntry(UserStampEntry entry, const QStringList& tipPaths)
{
    if (tipPaths.isEmpty() || tipPaths.size() > kMaxVariants)
        return false;
    std::vector<QPixmap> variants;
    for (const QString& path : tipPaths) {
        QPixmap pixmap;
        if (!loadStampTipPixmap(path, entry.cellSize, pixmap))
            return false;
        variants.push_back(pixmap);
    }
    const int index = BrushTextures::registerUserStampVariants(std::move(variants), -1, entry.name);
    if (index < 0)
        return false;
    entry.brushIndex = index;
    entry.variantCount = static_cast<int>(tipPaths.size());
    entries.push_back(std::move(entry));
    return true;
}

// loadListFile does the reading and sorting; the four functions passed to it read the stamp's own
// fields, load at the saved index, load at a new one, and tell whether the tip files still exist.
// That last answer decides between holding an entry back and dropping it.
bool UserStampRegistry::loadFromUserConfig()
{
    const bool read = UserAssetEntries::loadListFile(
        entries, m_heldEntries, m_setAsideBeforeSave, userStampsConfigPath(), kMaxStampListBytes,
        [](const QJsonObject& object, UserStampEntry& entry) {
            // A missing field counts as a cell of 64 or as one variant. Values out of range pass
            // here and are refused by loadEntryTips.
            entry.cellSize = object.value(QStringLiteral("cellSize")).toInt(64);
            entry.variantCount = object.value(QStringLiteral("variantCount")).toInt(1);
        },
        [this](const UserStampEntry& entry) { return loadEntryIntoEngine(entry); },
        [this](UserStampEntry& entry) { return loadEntryAtFreshIndex(entry); },
        [](const UserStampEntry& entry) {
            if (!isSafeUserAssetId(entry.id))
                return false;
            // The count comes from the file, so it is clamped to bound the loop: 0 checks one
            // file, and a huge number checks kMaxVariants files.
            const int tips = std::clamp(entry.variantCount, 1, kMaxVariants);
            for (int n = 0; n < tips; ++n) {
                if (!QFileInfo::exists(stampAssetDir(entry.id) + QStringLiteral("/%1.png").arg(n)))
                    return false;
            }
            return true;
        });
    // Only entries that were held back raise the notice; those dropped because a tip file is gone
    // do so silently.
    if (!m_heldEntries.isEmpty())
        tellUserEntriesNotRead(
            stampText(QT_TRANSLATE_NOOP("QObject", "Some of your custom stamps")),
            userStampsAssetsDir());
    return read;
}

QString UserStampRegistry::listNotSavedMessage()
{
    return QCoreApplication::translate("QObject",
                                       "The list of custom stamps could not be saved to %1.")
        .arg(QDir::toNativeSeparators(userStampsConfigPath()));
}

bool UserStampRegistry::saveToUserConfig() const
{
    QJsonArray list;
    for (const UserStampEntry& entry : entries) {
        if (entry.id.isEmpty() || entry.brushIndex < 0)
            continue;
        list.append(QJsonObject{{QStringLiteral("id"), entry.id},
                                {QStringLiteral("name"), entry.name},
                                {QStringLiteral("brushIndex"), entry.brushIndex},
                                {QStringLiteral("cellSize"), entry.cellSize},
                                {QStringLiteral("variantCount"), entry.variantCount}});
    }
    // The first tile index is the upper end, so a held stamp that has to move stays out of the
    // tile range. If the list uses 130 and 131 and a held entry also has 130, that entry is
    // written with 132, provided this is below the end.
    UserAssetEntries::appendHeldEntries(list, entries, m_heldEntries,
                                        BrushTextures::kFirstTileIndex);
    const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("entries"), list}};
    // A list that did not load (damaged, or from a newer version) is kept beside the new one.
    return writeUserJsonFile(userStampsConfigPath(), root, m_setAsideBeforeSave);
}

// Runs the two halves of an import back to back. A failure in the first travels in `error` and
// comes out as the result of the second.
UserStampImportResult UserStampRegistry::importFromPngFiles(const QStringList& paths,
                                                            const QString& displayName)
{
    return adoptPreparedStamp(prepareStampFromPngFiles(paths), displayName);
}

// Does the decoding and the file work, but registers nothing and leaves `entries` alone. A result
// without an error owns a new folder on disk, so the caller must pass it to adoptPreparedStamp or
// to discardPreparedStamp, or that folder stays behind unlisted.
PreparedUserStamp UserStampRegistry::prepareStampFromPngFiles(const QStringList& paths)
{
    PreparedUserStamp prepared;
    QStringList files;
    for (const QString& path : paths) {
        if (!path.isEmpty())
            files.append(path);
    }
    if (files.isEmpty()) {
        prepared.error = stampText(QT_TRANSLATE_NOOP("QObject", "No PNG files were selected."));
        return prepared;
    }
    if (files.size() > kMaxVariants) {
        prepared.error =
            stampText(
                QT_TRANSLATE_NOOP("QObject", "A stamp brush can include at most %1 PNG variants."))
                .arg(kMaxVariants);
        return prepared;
    }
    // Every file is decoded before the folder is made. An unreadable one then leaves nothing on
    // disk, and the shared cell size is known before the first tip is scaled.
    std::vector<QImage> images;
    int cellSize = 64;
    for (const QString& path : files) {
        QImageReader reader(path);
        const QImage image = readStampImage(reader);
        if (image.isNull()) {
            prepared.error = stampText(QT_TRANSLATE_NOOP("QObject", "Could not read %1: %2"))
                                 .arg(path, reader.errorString());
            return prepared;
        }
        images.push_back(ensureStampAlpha(image));
        cellSize = raisedCellSize(cellSize, images.back());
    }
    UserStampEntry& entry = prepared.entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.name = QFileInfo(files.first()).completeBaseName();
    entry.cellSize = cellSize;
    const QString folder = stampAssetDir(entry.id);
    QDir().mkpath(folder);
    UserStampImportResult saveResult;
    // The position in the selection becomes the file name, counted from 0 without gaps, which is
    // how loadEntryTips looks for the tips.
    for (std::size_t k = 0; k < images.size(); ++k) {
        const QString path = folder + QStringLiteral("/%1.png").arg(k);
        if (!saveStampImagePng(normalizeStampTip(images[k], cellSize), path, &saveResult)) {
            QDir(folder).removeRecursively();
            prepared.error = saveResult.error;
            return prepared;
        }
        prepared.tipPaths.append(path);
    }
    // The engine takes the tips as they read back from their files, as at the next start.
    for (const QString& path : prepared.tipPaths) {
        QImageReader reader(path);
        const QImage tip = normalizeStampTip(readStampImage(reader), cellSize);
        if (tip.isNull()) {
            QDir(folder).removeRecursively();
            prepared.error =
                stampText(QT_TRANSLATE_NOOP("QObject", "Could not register the custom stamp."));
            return prepared;
        }
        prepared.engineTips.push_back(tip);
    }
    return prepared;
}

// The test for an empty id matters: its path would be the folder of all stamps. Do not call this
// after a successful adoption, as it would delete the tips of a listed stamp.
void UserStampRegistry::discardPreparedStamp(const PreparedUserStamp& prepared)
{
    if (!prepared.entry.id.isEmpty() && isSafeUserAssetId(prepared.entry.id))
        QDir(stampAssetDir(prepared.entry.id)).removeRecursively();
}

UserStampImportResult UserStampRegistry::adoptPreparedStamp(PreparedUserStamp prepared,
                                                            const QString& displayName)
{
    UserStampImportResult result;
    if (!prepared.error.isEmpty()) {
        result.error = prepared.error;
        return result;
    }
    UserStampEntry entry = prepared.entry;
    const QString base = displayName.trimmed();
    // The name is made unique only now, against the entries as they are at adoption, since others
    // may have been added after the preparation. A blank display name falls back to the name of
    // the first file.
    entry.name = uniqueDisplayName(base.isEmpty() ? entry.name : base);
    std::vector<QPixmap> variants;
    for (const QImage& tip : prepared.engineTips)
        variants.push_back(QPixmap::fromImage(tip));
    // One null pixmap, or no tips at all, counts as a refused registration, so both cases share
    // the cleanup below and no stamp is listed with part of its variants.
    const bool whole =
        !variants.empty() && std::none_of(variants.begin(), variants.end(),
                                          [](const QPixmap& pixmap) { return pixmap.isNull(); });
    const int index =
        whole ? BrushTextures::registerUserStampVariants(std::move(variants), -1, entry.name) : -1;
    if (index < 0) {
        discardPreparedStamp(prepared);
        result.error =
            stampText(QT_TRANSLATE_NOOP("QObject", "Could not register the custom stamp."));
        return result;
    }
    entry.brushIndex = index;
    entry.variantCount = static_cast<int>(prepared.tipPaths.size());
    entries.push_back(entry);
    result.id = entry.id;
    result.brushIndex = entry.brushIndex;
    result.importedCount = entry.variantCount;
    result.cellSize = entry.cellSize;
    return result;
}

// First sorts the pack's files into one group per stamp folder, then handles each group by itself,
// so a bad stamp is skipped and the rest still come in. The result carries a count but no id or
// index, and it is an error only when the count is 0.
UserStampImportResult
UserStampRegistry::importFromPackAssets(const QMap<QString, QByteArray>& assets,
                                        const QString& fallbackDisplayName)
{
    UserStampImportResult result;
    struct StampGroup
    {
        QByteArray meta;
        std::map<int, QByteArray> variants;
    };
    QMap<QString, StampGroup> groups;
    const QLatin1String prefix("assets/stamps/");
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        QString path = it.key();
        // Packs may use either slash. "assets\\stamps\\leaf\\2.png" becomes
        // "assets/stamps/leaf/2.png", which gives the folder "leaf" and variant number 2.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = path.mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? rest : rest.left(slash);
        if (folder.isEmpty())
            continue;
        // The group is created even when the path names no usable file. Such a pack then ends with
        // the message that nothing could be imported, not with the one that it holds no stamps.
        StampGroup& group = groups[folder];
        const QString file = slash < 0 ? QString() : rest.mid(slash + 1);
        if (file.compare(QLatin1String("meta.json"), Qt::CaseInsensitive) == 0) {
            group.meta = it.value();
        } else if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            bool ok = false;
            // The name before ".png" must be a whole number of 0 or more; "tip.png" or a picture
            // in a deeper folder is ignored.
            const int number = file.left(file.size() - 4).toInt(&ok, 10);
            if (ok && number >= 0)
                group.variants[number] = it.value();
        }
    }
    if (groups.isEmpty()) {
        result.error =
            stampText(QT_TRANSLATE_NOOP("QObject", "No stamp assets were found in the pack."));
        return result;
    }
    int count = 0;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QString& id = it.key();
        const StampGroup& group = it.value();
        // Held ids count as well: writing under one would overwrite the files of an entry that is
        // waiting for its next load, and the cleanup after a failed import would delete them.
        if (entryForId(id) || UserAssetEntries::heldEntryHasId(m_heldEntries, id)) {
            ++count; // an existing stamp is never replaced
            continue;
        }
        // A folder name from the pack must give the stamp a folder of its own and nothing else.
        if (group.variants.empty() || group.variants.size() > std::size_t(kMaxVariants) ||
            !isSafeUserAssetId(id))
            continue;
        QString name;
        if (!group.meta.isEmpty()) {
            const QJsonDocument meta = QJsonDocument::fromJson(group.meta);
            if (meta.isObject())
                name = meta.object().value(QStringLiteral("displayName")).toString();
        }
        name = name.trimmed();
        if (name.isEmpty())
            name = fallbackDisplayName.trimmed();
        if (name.isEmpty())
            name = id;
        std::vector<QImage> images;
        int cellSize = 64;
        bool readable = true;
        for (const auto& [number, bytes] : group.variants) {
            QBuffer buffer;
            buffer.setData(bytes);
            QImageReader reader(&buffer);
            reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
            const QImage image = readPicture(reader);
            if (image.isNull()) {
                readable = false;
                break;
            }
            images.push_back(ensureStampAlpha(image));
            cellSize = raisedCellSize(cellSize, images.back());
        }
        // Nothing of this stamp is on disk yet, so skipping it needs no cleanup.
        if (!readable)
            continue;
        UserStampEntry entry;
        entry.id = id;
        // Stamps registered in earlier rounds are already in `entries`, so two named "Leaf" in one
        // pack become "Leaf" and "Leaf (2)".
        entry.name = uniqueDisplayName(name);
        entry.cellSize = cellSize;
        const QString folder = stampAssetDir(id);
        QDir().mkpath(folder);
        QStringList saved;
        // Variants are renumbered from 0 in the order of their pack numbers: 3.png and 7.png are
        // saved as 0.png and 1.png, because later loads expect no gaps.
        for (std::size_t k = 0; k < images.size(); ++k) {
            const QString path = folder + QStringLiteral("/%1.png").arg(k);
            if (!saveStampImagePng(normalizeStampTip(images[k], cellSize), path, nullptr)) {
                // An empty list marks the failure, so the check after the loop removes the folder
                // with the tips saved so far.
                saved.clear();
                break;
            }
            saved.append(path);
        }
        if (!saved.isEmpty() && registerEntry(entry, saved))
            ++count;
        else
            QDir(folder).removeRecursively();
    }
    if (count == 0) {
        result.error = stampText(
            QT_TRANSLATE_NOOP("QObject", "No stamp assets could be imported from the pack."));
        return result;
    }
    result.importedCount = count;
    return result;
}

// Deletes the folder, then the entry, then the registration. When the last step fails the result
// is false, yet the entry and its files are already gone.
bool UserStampRegistry::removeStamp(int brushIndex, QString* error)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [brushIndex](const auto& entry) { return entry.brushIndex == brushIndex; });
    if (found == entries.end()) {
        if (error)
            *error = stampText(QT_TRANSLATE_NOOP("QObject", "Custom stamp not found."));
        return false;
    }
    // An id that could name another folder deletes nothing.
    if (isSafeUserAssetId(found->id))
        QDir(stampAssetDir(found->id)).removeRecursively();
    // Erasing ends the life of `found` and moves later entries, so the id must be used before
    // this, and pointers from entryForId must not be kept across it.
    entries.erase(found);
    if (!BrushTextures::unregisterUserStamp(brushIndex)) {
        if (error)
            *error =
                stampText(QT_TRANSLATE_NOOP("QObject", "Could not unregister the custom stamp."));
        return false;
    }
    return true;
}

// Writes the layout that importFromPackAssets reads, with the name in meta.json and the tips as
// numbered PNG files. An index without an entry adds nothing.
void UserStampRegistry::collectPackAssets(int brushIndex, QMap<QString, QByteArray>& assets) const
{
    const UserStampEntry* entry = entryForBrushIndex(brushIndex);
    if (!entry)
        return;
    const QString prefix =
        QStringLiteral("assets/stamps/%1/").arg(packSafeTextureAssetId(entry->id));
    assets.insert(prefix + QStringLiteral("meta.json"),
                  QJsonDocument(QJsonObject{{QStringLiteral("displayName"), entry->name}})
                      .toJson(QJsonDocument::Compact));
    if (isSafeUserAssetId(entry->id)) {
        for (int n = 0; n < entry->variantCount && n < kMaxVariants; ++n) {
            QFile file(stampAssetDir(entry->id) + QStringLiteral("/%1.png").arg(n));
            if (file.open(QIODevice::ReadOnly))
                assets.insert(prefix + QStringLiteral("%1.png").arg(n), file.readAll());
        }
    }
    // One PNG under the prefix is enough to stop here, so the fallback runs only when no tip file
    // could be read.
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        if (it.key().startsWith(prefix, Qt::CaseInsensitive) &&
            it.key().endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return;
    }
    // The tip files are gone: the pack still gets the tips the brush draws with now.
    const int variants = std::max(1, BrushTextures::stampShapeVariantCount(brushIndex));
    // At least tip 0 is asked for, even when the count is 0. Null tips are skipped, and the gaps
    // this leaves in the numbers are closed on import.
    for (int i = 0; i < variants; ++i) {
        const QPixmap tip = BrushTextures::stampTipPixmap(brushIndex, i);
        if (tip.isNull())
            continue;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (tip.save(&buffer, "PNG"))
            assets.insert(prefix + QStringLiteral("%1.png").arg(i), buffer.data());
    }
}
