#include "textures/user_tile_texture_registry.h"

#include "textures/brush_textures.h"
#include "textures/project_embedded_assets.h"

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

#include <algorithm>
#include <utility>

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

bool UserTileTextureRegistry::loadTilePixmap(const QString& path, QPixmap& pixmap, int& width,
                                             int& height)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return false;
    width = image.width();
    height = image.height();
    return true;
}

bool UserTileTextureRegistry::loadFromUserConfig()
{
    m_entries.clear();
    QFile file(userTilesConfigPath());
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt(0) != 1)
        return false;
    std::vector<UserTileTextureEntry> listed;
    for (const QJsonValue& value : root.value(QStringLiteral("entries")).toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        UserTileTextureEntry entry;
        entry.id = object.value(QStringLiteral("id")).toString();
        entry.name = object.value(QStringLiteral("name")).toString();
        entry.brushIndex = object.value(QStringLiteral("brushIndex")).toInt(-1);
        entry.width = object.value(QStringLiteral("width")).toInt(0);
        entry.height = object.value(QStringLiteral("height")).toInt(0);
        if (entry.id.isEmpty() || entry.brushIndex < 0)
            continue;
        if (object.contains(QStringLiteral("preserveColor"))) {
            entry.preserveColor = object.value(QStringLiteral("preserveColor")).toBool(false);
        } else {
            // Older lists kept the flag only beside the tile.
            QFile meta(tileMetaPath(entry.id));
            const QJsonDocument metaDocument = meta.open(QIODevice::ReadOnly)
                                                   ? QJsonDocument::fromJson(meta.readAll())
                                                   : QJsonDocument();
            entry.preserveColor =
                metaDocument.object().value(QStringLiteral("preserveColor")).toBool(false);
        }
        listed.push_back(entry);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.brushIndex < b.brushIndex; });
    for (const UserTileTextureEntry& entry : listed) {
        if (loadEntryIntoEngine(entry))
            m_entries.push_back(entry);
    }
    return true;
}

bool UserTileTextureRegistry::saveToUserConfig() const
{
    QJsonArray list;
    for (const UserTileTextureEntry& entry : m_entries) {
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
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("entries"), list);
    const QString path = userTilesConfigPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written whole or not at all: a failed write leaves the previous list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return file.write(bytes) == bytes.size() && file.commit();
}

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
    const QString& id = found->id;
    if (!id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") &&
        !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')))
        QDir(userTilesAssetsDir() + QLatin1Char('/') + id).removeRecursively();
    m_entries.erase(found);
    if (!BrushTextures::unregisterUserTile(brushIndex)) {
        if (message)
            *message =
                QCoreApplication::translate("QObject", "Could not unregister the custom texture.");
        return false;
    }
    return true;
}

bool UserTileTextureRegistry::loadEntryIntoEngine(const UserTileTextureEntry& entry) const
{
    if (entry.id.isEmpty() || entry.brushIndex < 0)
        return false;
    QPixmap pixmap;
    int width = 0;
    int height = 0;
    if (!loadTilePixmap(tileAssetPath(entry.id), pixmap, width, height))
        return false;
    return BrushTextures::registerUserTile(pixmap, entry.brushIndex, entry.name, width, height,
                                           entry.preserveColor) == entry.brushIndex;
}

const UserTileTextureEntry* UserTileTextureRegistry::entryForId(const QString& id) const
{
    for (const UserTileTextureEntry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

UserTileTextureEntry* UserTileTextureRegistry::entryForId(const QString& id)
{
    return const_cast<UserTileTextureEntry*>(std::as_const(*this).entryForId(id));
}

const UserTileTextureEntry* UserTileTextureRegistry::entryForBrushIndex(int index) const
{
    for (const UserTileTextureEntry& entry : m_entries) {
        if (entry.brushIndex == index)
            return &entry;
    }
    return nullptr;
}

bool UserTileTextureRegistry::preserveColorForIndex(int index) const
{
    const UserTileTextureEntry* entry = entryForBrushIndex(index);
    return entry && entry->preserveColor;
}

QString UserTileTextureRegistry::displayNameForIndex(int index) const
{
    const UserTileTextureEntry* entry = entryForBrushIndex(index);
    return entry ? entry->name : QString();
}

QString UserTileTextureRegistry::textureIdForIndex(int index) const
{
    const UserTileTextureEntry* entry = entryForBrushIndex(index);
    return entry ? entry->id : QString();
}

int UserTileTextureRegistry::indexFromTextureRef(const QString& kind, const QString& id) const
{
    if (kind != QLatin1String("user-tile") || id.isEmpty())
        return -1;
    const UserTileTextureEntry* entry = entryForId(id);
    return entry ? entry->brushIndex : -1;
}

std::vector<int> UserTileTextureRegistry::userTileIndices() const
{
    std::vector<int> indices;
    for (const UserTileTextureEntry& entry : m_entries) {
        if (!entry.id.isEmpty() && entry.brushIndex >= 0)
            indices.push_back(entry.brushIndex);
    }
    return indices;
}
