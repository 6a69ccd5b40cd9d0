// The reading side of the project file that the rest of the program uses before a project is
// opened: the scene document, single assets and the validity check.
#include "director/core/director.h"

#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_document.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

QPixmap Director::loadCoverThumbnail(const QString& path)
{
    QFile file;
    std::vector<ProjectContainerEntry> toc;
    QPixmap cover;
    if (!openProjectContainerToc(file, path, toc))
        return cover;
    if (const ProjectContainerEntry* entry =
            findProjectContainerEntry(toc, QStringLiteral("cover")))
        cover.loadFromData(readProjectContainerEntry(file, *entry), "PNG");
    return cover;
}

std::vector<QImage> Director::loadPreviewFrameImages(const QString& path, int maxCount)
{
    std::vector<QImage> frames;
    QFile file;
    std::vector<ProjectContainerEntry> toc;
    if (maxCount <= 0 || !openProjectContainerToc(file, path, toc))
        return frames;
    for (int i = 0; i < maxCount; ++i) {
        const ProjectContainerEntry* entry =
            findProjectContainerEntry(toc, QStringLiteral("previewReel/%1").arg(i));
        if (!entry)
            break;
        QImage image;
        if (image.loadFromData(readProjectContainerEntry(file, *entry), "PNG") && !image.isNull())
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
