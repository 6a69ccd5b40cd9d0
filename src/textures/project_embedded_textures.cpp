#include "textures/project_embedded_textures.h"

#include "model/group.h"
#include "model/layer.h"
#include "platform/picture_reader.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_xml.h"
#include "textures/user_tile_texture_registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// A figure's fill texture is counted whatever the fill's paint mode (switching the mode back
// shows it); a stroke's only when the stroke has a fill texture of its own.
const int* fillTextureIndexOfFigure(const Figure& figure)
{
    return figure.fillTexture.index > 0 ? &figure.fillTexture.index : nullptr;
}

const int* fillTextureIndexOfStroke(const DrawingStroke& stroke)
{
    return stroke.hasFillTexture && stroke.fillTexture.index > 0 ? &stroke.fillTexture.index
                                                                 : nullptr;
}

bool isTextureIndexAboveZero(int index)
{
    return index > 0;
}

// Tile indexes start here; a saved index past what the tile tables can hold is refused, so it
// does not push the fresh indexes out of their reach.
constexpr int kFirstProjectTileIndex = 5000;

QString embeddedTexturesTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// A carried tile's picture as the tables keep it: PNG only, decoded within a bound, and no larger
// than an import stores (1024 pixels on its longest side), colours as stored. Null when it does
// not decode.
QPixmap decodeCarriedTilePixmap(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
    const QImage image = prepareTileTextureImage(readPicture(reader), true);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// What decoding a carried tile's PNG and keeping it costs, from its header alone: the decoded
// picture and the kept one of at most 1024 pixels on its longest side, four bytes a pixel.
qint64 carriedTilePictureCost(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    const qint64 decoded = qint64(size.width()) * size.height() * 4;
    const double scale = std::min(1.0, 1024.0 / std::max(size.width(), size.height()));
    const qint64 kept =
        qint64(std::ceil(size.width() * scale)) * qint64(std::ceil(size.height() * scale)) * 4;
    return decoded + kept;
}

bool registerCarriedTile(const ProjectEmbeddedTexture& record, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return false;
    const auto side = [](int recorded, int actual) {
        return recorded > 0 && recorded <= 1024 ? recorded : actual;
    };
    const int width = side(record.width, pixmap.width());
    const int height = side(record.height, pixmap.height());
    return BrushTextures::registerProjectUserTile(pixmap, record.brushIndex, record.name, width,
                                                  height,
                                                  record.preserveColor) == record.brushIndex;
}

} // namespace

std::set<int> ProjectEmbeddedTextures::collectUsedTextureIndices(const std::vector<Layer>& layers,
                                                                 const std::vector<Group>& groups)
{
    return collectProjectIndexes(layers, groups, fillTextureIndexOfFigure, fillTextureIndexOfStroke,
                                 isTextureIndexAboveZero);
}

bool ProjectEmbeddedTextures::upsertFromUserRegistry(int index,
                                                     const UserTileTextureRegistry& registry)
{
    const UserTileTextureEntry* entry = registry.entryForBrushIndex(index);
    if (!entry || entry->id.isEmpty())
        return false;
    QFile file(UserTileTextureRegistry::tileAssetPath(entry->id));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ProjectEmbeddedTexture record;
    record.id = entry->id;
    record.name = entry->name;
    record.brushIndex = index;
    record.width = entry->width;
    record.height = entry->height;
    record.preserveColor = entry->preserveColor;
    record.pngData = file.readAll();
    if (record.pngData.isEmpty())
        return false;
    upsert(record);
    return true;
}

bool ProjectEmbeddedTextures::upsertFromExisting(int index, const ProjectEmbeddedTexture& record)
{
    if (record.brushIndex < 0 || record.brushIndex != index || record.pngData.isEmpty())
        return false;
    upsert(record);
    return true;
}

void ProjectEmbeddedTextures::syncForSnapshot(const std::vector<Layer>& layers,
                                              const std::vector<Group>& groups,
                                              const UserTileTextureRegistry& registry)
{
    const std::set<int> used = collectUsedTextureIndices(layers, groups);
    std::vector<ProjectEmbeddedTexture> previous = takeRecordsForSync();
    const auto previousFor = [&previous](int index) -> const ProjectEmbeddedTexture* {
        for (const ProjectEmbeddedTexture& record : previous) {
            if (record.brushIndex == index && index >= 0 && !record.pngData.isEmpty())
                return &record;
        }
        return nullptr;
    };
    for (const int index : used) {
        const ProjectEmbeddedTexture* carried = previousFor(index);
        // Generated, shipped and unknown textures are not carried.
        if (!registry.isUserTileIndex(index) && !carried)
            continue;
        // A tile's picture never changes under its id: the copy gathered for the last save serves
        // again instead of reading the file before each save.
        const UserTileTextureEntry* entry = registry.entryForBrushIndex(index);
        if (carried && entry && !carried->matchesUserTile && entry->id == carried->id &&
            entry->preserveColor == carried->preserveColor && entry->name == carried->name) {
            upsertFromExisting(index, *carried);
            continue;
        }
        if (upsertFromUserRegistry(index, registry))
            continue;
        // A tile that is no user tile any more (or whose file is gone) keeps the copy carried so
        // far, flag and all: one still served by the user's tile at the last load is not written.
        if (carried)
            upsertFromExisting(index, *carried);
    }
    setAsideOutOfUse(previous);
}

void ProjectEmbeddedTextures::writeXml(QXmlStreamWriter& writer,
                                       std::map<QString, QByteArray>* assets) const
{
    if (!assets || m_records.empty())
        return;
    writer.writeStartElement(QStringLiteral("EmbeddedTextures"));
    for (const ProjectEmbeddedTexture& record : m_records) {
        if (!record.isCarried())
            continue;
        writer.writeStartElement(QStringLiteral("Texture"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(record.brushIndex));
        writer.writeAttribute(QStringLiteral("id"), record.id);
        writer.writeAttribute(QStringLiteral("name"), record.name);
        writer.writeAttribute(QStringLiteral("width"), QString::number(record.width));
        writer.writeAttribute(QStringLiteral("height"), QString::number(record.height));
        writer.writeAttribute(QStringLiteral("preserveColor"), record.preserveColor
                                                                   ? QStringLiteral("true")
                                                                   : QStringLiteral("false"));
        writeCarriedAssetHash(writer, *assets, record.pngData);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

bool ProjectEmbeddedTextures::readXml(QXmlStreamReader& reader,
                                      const std::map<QString, QByteArray>& assets, QString* error)
{
    if (reader.name() != QLatin1String("EmbeddedTextures"))
        return false;
    m_records.clear();
    m_outOfUse.clear();
    readCarriedRecords(reader, QLatin1String("Texture"), assets,
                       [this](const QXmlStreamAttributes& attributes, const QByteArray& png) {
                           ProjectEmbeddedTexture record;
                           record.brushIndex = projectXmlInt(attributes, "index", -1);
                           record.id = attributes.value(QLatin1String("id")).toString();
                           record.name = attributes.value(QLatin1String("name")).toString();
                           record.width = projectXmlInt(attributes, "width", 0);
                           record.height = projectXmlInt(attributes, "height", 0);
                           record.preserveColor =
                               attributes.value(QLatin1String("preserveColor")) ==
                               QLatin1String("true");
                           record.pngData = png;
                           if (record.brushIndex >= 0 && !record.pngData.isEmpty())
                               m_records.push_back(record);
                       });
    // Records naming one file share its picture (see finalizeAfterLoad), so each file is counted
    // once; more records than the tables have slots could never all be registered.
    const auto refuse = [this, error](const QString& text) {
        m_records.clear();
        if (error)
            *error = text;
        return true;
    };
    if (m_records.size() > std::size_t(BrushTextures::kMaxTileSlots))
        return refuse(
            embeddedTexturesTr(
                QT_TRANSLATE_NOOP("QObject", "The project carries more than %1 textures."))
                .arg(BrushTextures::kMaxTileSlots));
    QSet<QByteArray> files;
    qint64 carriedBytes = 0;
    qint64 cost = 0;
    for (const ProjectEmbeddedTexture& record : m_records) {
        if (files.contains(record.pngData))
            continue;
        files.insert(record.pngData);
        carriedBytes += record.pngData.size();
        cost += carriedTilePictureCost(record.pngData);
    }
    if (cost > carriedPictureBudget(carriedBytes))
        return refuse(embeddedTexturesTr(
                          QT_TRANSLATE_NOOP(
                              "QObject", "The project's textures are too large to open (%1 MB)."))
                          .arg(cost / (1024 * 1024)));
    return true;
}

bool ProjectEmbeddedTextures::finalizeAfterLoad(const UserTileTextureRegistry& registry,
                                                const ProjectEmbeddedTextures* kept)
{
    indexRemap.clear();
    // Fresh indexes start past every saved index the tile tables can hold, so that a moved tile
    // never lands on the index another record of this project keeps.
    const int limit = kFirstProjectTileIndex + BrushTextures::kMaxTileSlots;
    int next = firstFreshIndex(BrushTextures::allocateNextUserTileBrushIndex(), limit);
    if (kept)
        next = kept->firstFreshIndex(next, limit);
    bool ok = true;
    for (ProjectEmbeddedTexture& record : m_records) {
        record.matchesUserTile = false;
        const int saved = record.brushIndex;
        if (saved < 0 || record.pngData.isEmpty()) {
            ok = false;
            continue;
        }
        const bool userTile = registry.isUserTileIndex(saved);
        if (userTile && registry.textureIdForIndex(saved) == record.id) {
            record.matchesUserTile = true;
        } else if (userTile || BrushTextures::isUserTile(saved) ||
                   BrushTextures::isBundledTile(saved) ||
                   BrushTextures::isBundledFillTexture(saved) ||
                   (kept && kept->entryForBrushIndex(saved))) {
            indexRemap[saved] = next;
            record.brushIndex = next;
            ++next;
        }
    }
    // Records naming the same file share one decode and one picture in the tables.
    QHash<QByteArray, QPixmap> decoded;
    for (const ProjectEmbeddedTexture& record : m_records) {
        if (!record.isCarried())
            continue;
        auto found = decoded.find(record.pngData);
        if (found == decoded.end())
            found = decoded.insert(record.pngData, decodeCarriedTilePixmap(record.pngData));
        if (!registerCarriedTile(record, found.value()))
            ok = false;
    }
    return ok;
}

bool ProjectEmbeddedTextures::adoptCarried(ProjectEmbeddedTextures&& carried,
                                           const UserTileTextureRegistry& registry,
                                           std::vector<Layer>& layers, std::vector<Group>& groups)
{
    QHash<int, int> remap;
    const bool ok = adoptCarriedRecords(carried, remap,
                                        [&] { return carried.finalizeAfterLoad(registry, this); });
    applyFillTextureIndexRemap(remap, layers, groups);
    return ok;
}

bool ProjectEmbeddedTextures::registerEntryIntoEngine(const ProjectEmbeddedTexture& record) const
{
    if (!record.isCarried())
        return false;
    return registerCarriedTile(record, decodeCarriedTilePixmap(record.pngData));
}

void ProjectEmbeddedTextures::applyFillTextureIndexRemap(const QHash<int, int>& remap,
                                                         std::vector<Layer>& layers,
                                                         std::vector<Group>& groups)
{
    remapProjectIndexes(remap, layers, groups, fillTextureIndexOfFigure, fillTextureIndexOfStroke);
}

void ProjectEmbeddedTextures::unregisterFromEngine()
{
    BrushTextures::clearProjectEmbeddedTiles();
    m_records.clear();
    m_outOfUse.clear();
}

void ProjectEmbeddedTextures::collectPackAssets(int index,
                                                std::map<QString, QByteArray>& packAssets) const
{
    const ProjectEmbeddedTexture* record = entryForBrushIndex(index);
    if (!record || !record->isCarried())
        return;
    // The folder the pack's texture reference names (see the stamps).
    const QString folder =
        QStringLiteral("assets/textures/%1/").arg(packSafeTextureAssetId(record->id));
    packAssets[folder + QStringLiteral("tile.png")] = record->pngData;
    QJsonObject meta;
    meta.insert(QStringLiteral("displayName"), record->name);
    meta.insert(QStringLiteral("preserveColor"), record->preserveColor);
    packAssets[folder + QStringLiteral("tile.json")] =
        QJsonDocument(meta).toJson(QJsonDocument::Compact);
}

bool removeUserTileKeepingProjectCopy(UserTileTextureRegistry& registry,
                                      ProjectEmbeddedTextures& textures, int index,
                                      bool sceneUsesIndex, QString* error)
{
    // A fresh copy replaces one the last load matched to this tile (and so would not write).
    const bool kept = sceneUsesIndex && textures.upsertFromUserRegistry(index, registry);
    if (!registry.removeTexture(index, error))
        return false;
    if (kept) {
        const ProjectEmbeddedTexture* record = textures.entryForBrushIndex(index);
        if (record)
            textures.registerEntryIntoEngine(*record);
    }
    return true;
}
