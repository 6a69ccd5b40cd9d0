// The reading side of the project file that the rest of the program uses before a project is
// opened: the scene document, single assets and the validity check.
#include "director/core/director.h"

#include "director/project/stored_project_entries.h"
#include "model/image.h"
#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_document.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The table of an open container; empty when the file is none.
bool openProjectContainerToc(QFile& file, const QString& path,
                             std::vector<ProjectContainerEntry>& toc)
{
    file.setFileName(path);
    return file.exists() && file.open(QIODevice::ReadOnly) && readProjectContainerToc(file, toc);
}

const ProjectContainerEntry*
findProjectContainerEntry(const std::vector<ProjectContainerEntry>& toc, const QString& name)
{
    for (const ProjectContainerEntry& entry : toc) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QString unpackedEntryExtension(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral(".png");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral(".jpg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral(".gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral(".bmp");
    if (bytes.startsWith("RIFF"))
        return QStringLiteral(".wav");
    if (bytes.startsWith("ID3") || bytes.startsWith("\xFF\xFB"))
        return QStringLiteral(".mp3");
    return QStringLiteral(".bin");
}

// A name that stays inside the folder it is joined to.
bool isPlainProjectFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

StoredProjectEntries::StoredProjectEntries(const QString& path)
{
    m_open = openProjectContainerToc(m_file, path, m_toc);
    // All entries read together are held to what the whole file may inflate to, plus its own
    // bytes once, as when the project is opened: a table may name one stored range, or one
    // compressed entry that inflates to its limit, any number of times.
    const qint64 size = m_file.isOpen() ? m_file.size() : 0;
    m_budget = maxInflatedProjectBytes(size) + size;
}

StoredProjectEntries::~StoredProjectEntries() = default;

QIODevice& StoredProjectEntries::device()
{
    return m_file;
}

const ProjectContainerEntry* StoredProjectEntries::named(const QString& name) const
{
    return m_open ? findProjectContainerEntry(m_toc, name) : nullptr;
}

const ProjectContainerEntry* StoredProjectEntries::keyed(const QString& key) const
{
    if (!m_open)
        return nullptr;
    for (const ProjectContainerEntry& entry : m_toc) {
        if (entry.name != QLatin1String("scene") && projectEntryKey(entry.name) == key)
            return &entry;
    }
    return nullptr;
}

void StoredProjectEntries::spend(qint64 bytes)
{
    m_spent += std::max<qint64>(bytes, 0);
}

QByteArray StoredProjectEntries::read(const ProjectContainerEntry& entry)
{
    if (!m_open || entry.size < 0)
        return QByteArray();
    // Whether the entry fits is decided from its stored size or from the size its stream
    // announces (the first four bytes, big-endian), before it is inflated.
    if (!(entry.flags & 1)) {
        if (entry.size > m_budget - m_spent)
            return QByteArray();
        QByteArray bytes = readProjectContainerEntry(m_file, entry);
        spend(bytes.size());
        return bytes;
    }
    ProjectContainerEntry stored = entry;
    stored.flags = 0;
    const QByteArray packed = readProjectContainerEntry(m_file, stored);
    if (packed.size() < 4)
        return QByteArray();
    const auto* head = reinterpret_cast<const unsigned char*>(packed.constData());
    const qint64 announced = (qint64(head[0]) << 24) | (qint64(head[1]) << 16) |
                             (qint64(head[2]) << 8) | qint64(head[3]);
    if (announced > m_budget - m_spent || announced > maxInflatedProjectBytes(packed.size()))
        return QByteArray();
    QByteArray bytes = uncompressBounded(packed, announced);
    spend(bytes.size());
    return bytes;
}

StoredProjectPictures::StoredProjectPictures(const QString& path) : m_entries(path)
{}

bool StoredProjectPictures::has(const QString& name) const
{
    return m_entries.named(name) != nullptr;
}

QImage StoredProjectPictures::picture(const QString& name, const QSize& box,
                                      Qt::AspectRatioMode mode, QString* error)
{
    const ProjectContainerEntry* entry = m_entries.named(name);
    if (!entry)
        return QImage();
    // The table may name one stored range under many names: it is decoded once for all of them.
    const auto key = std::make_tuple(entry->offset, entry->size, int(entry->flags), box.width(),
                                     box.height(), int(mode));
    auto found = m_decoded.find(key);
    if (found == m_decoded.end()) {
        Decoded decoded;
        decoded.image = decodeImageBytesToFit(m_entries.read(*entry), box, mode, &decoded.error);
        found = m_decoded.emplace(key, std::move(decoded)).first;
    }
    if (found->second.image.isNull() && error && error->isEmpty())
        *error = found->second.error;
    return found->second.image;
}

QByteArray Director::decodeProjectSceneXml(const QString& path,
                                           std::map<QString, QByteArray>* assets)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return decodeProjectSceneBytes(file, assets);
}

QByteArray Director::readProjectAssetBytes(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    std::vector<ProjectContainerEntry> toc;
    if (!readProjectContainerToc(file, toc))
        return QByteArray();
    for (const ProjectContainerEntry& entry : toc) {
        if (entry.name != QLatin1String("scene") && projectEntryKey(entry.name) == key)
            return readProjectContainerEntry(file, entry);
    }
    return QByteArray();
}

QByteArray Director::readProjectAssetBase64(const QString& path, const QString& key)
{
    return readProjectAssetBytes(path, key).toBase64();
}

bool Director::isValidProjectFile(const QString& path)
{
    return isSceneDocument(decodeProjectSceneXml(path, nullptr));
}

QImage storedCoverImage(const QString& path, const QSize& box, Qt::AspectRatioMode mode,
                        QString* error)
{
    StoredProjectPictures pictures(path);
    return pictures.picture(QStringLiteral("cover"), box, mode, error);
}

QPixmap Director::loadCoverThumbnail(const QString& path)
{
    const QImage cover = storedCoverImage(path);
    return cover.isNull() ? QPixmap() : QPixmap::fromImage(cover);
}

std::vector<QImage> Director::loadPreviewFrameImages(const QString& path, int maxCount)
{
    return storedPreviewReel(path, maxCount);
}

std::vector<QImage> storedPreviewReel(const QString& path, int maxCount, const QSize& box,
                                      Qt::AspectRatioMode mode, QString* error)
{
    std::vector<QImage> frames;
    if (maxCount <= 0)
        return frames;
    StoredProjectPictures pictures(path);
    for (int i = 0; i < maxCount; ++i) {
        const QString name = QStringLiteral("previewReel/%1").arg(i);
        if (!pictures.has(name))
            break;
        QImage image = pictures.picture(name, box, mode, error);
        if (!image.isNull())
            frames.push_back(std::move(image));
    }
    return frames;
}

std::vector<QPixmap> Director::loadPreviewFrames(const QString& path, int maxCount)
{
    std::vector<QPixmap> frames;
    for (const QImage& image : loadPreviewFrameImages(path, maxCount))
        frames.push_back(QPixmap::fromImage(image));
    return frames;
}

bool Director::unpackContainerToDir(const QString& path, const QString& dir, QString* message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (message)
            *message = tr("Could not open: %1").arg(path);
        return false;
    }
    QByteArray whole = file.readAll();
    file.close();
    QDir().mkpath(dir);
    QBuffer buffer(&whole);
    buffer.open(QIODevice::ReadOnly);
    std::vector<ProjectContainerEntry> toc;
    if (!readProjectContainerToc(buffer, toc)) {
        writeFileWhole(decodeProjectSceneBytes(buffer, nullptr),
                       dir + QStringLiteral("/scene.xml"));
        if (message)
            *message = tr("Not a container; wrote decoded scene.xml only\n%1").arg(dir);
        return true;
    }
    // A later entry of the same name replaces an earlier one; entries are then read one at a time
    // so that only one inflated entry is held at once.
    std::map<QString, ProjectContainerEntry> byName;
    for (const ProjectContainerEntry& entry : toc)
        byName[entry.name] = entry;
    int assetCount = 0;
    for (const auto& [name, entry] : byName) {
        const QByteArray bytes = readProjectContainerEntry(buffer, entry);
        if (name == QLatin1String("scene")) {
            writeFileWhole(bytes, dir + QStringLiteral("/scene.xml"));
            continue;
        }
        ++assetCount;
        const QString key = projectEntryKey(name);
        // The name comes from the file: it must not lead out of the folder.
        if (isPlainProjectFileName(key))
            writeFileWhole(bytes, dir + QLatin1Char('/') + key + unpackedEntryExtension(bytes));
    }
    if (message)
        *message = tr("Unpacked container: scene.xml + %1 asset(s)\n%2").arg(assetCount).arg(dir);
    return true;
}

QByteArray Director::loadAssetBase64(const QString& key) const
{
    const auto found = loadingAssets.find(key);
    return found == loadingAssets.end() ? QByteArray() : found->second.toBase64();
}

QString Director::materializeAudio(const QString& key, const QString& fileName)
{
    const auto found = loadingAssets.find(key);
    if (found == loadingAssets.end() || !isPlainProjectFileName(key))
        return fileName;
    const QByteArray& bytes = found->second;
    QString name = QFileInfo(fileName).fileName();
    if (!isPlainProjectFileName(name))
        name = QStringLiteral("audio.wav");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Vellumkin/Audio/") + key;
    const QString target = folder + QLatin1Char('/') + name;
    // The folder is named after the digest of the bytes, so a file there with other bytes was
    // cut short or replaced: it is written again rather than played.
    QFile existing(target);
    if (existing.exists() && existing.size() == bytes.size() &&
        existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return target;
    existing.close();
    if (!QDir().mkpath(folder) || !writeFileWhole(bytes, target))
        return QString();
    return target;
}
