// The list of recent projects and the first thumbnail of a project file.
#include "director/core/director.h"

#include "director/project/stored_project_entries.h"
#include "model/frame_thumbnail.h"
#include "project/project_container.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

constexpr int kMaxRecentFiles = 9;

} // namespace

QString Director::recentFilesPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recentFiles.xml"));
}

void Director::loadRecentFiles()
{
    recentFiles.clear();
    // Only a regular file is opened: reading a named pipe or a device would block or never end.
    if (!QFileInfo(recentFilesPath()).isFile())
        return;
    QFile file(recentFilesPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader reader(&file);
    // The list is kept to the length adding gives it: a longer one (edited by hand, or grown by
    // some other program) would make a menu item of every entry.
    while (!reader.atEnd() && recentFiles.size() < static_cast<std::size_t>(kMaxRecentFiles)) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!reader.name().contains(QLatin1String("File_")))
            continue;
        const QString path = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        // Adding never lists a project twice; a repeat read would only stand for its first place.
        if (std::find(recentFiles.begin(), recentFiles.end(), path) == recentFiles.end())
            recentFiles.push_back(path);
    }
}

void Director::saveRecentFiles()
{
    const QString path = recentFilesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written whole or not at all: a failed write leaves the old list as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("body"));
    for (std::size_t i = 0; i < recentFiles.size(); ++i)
        writer.writeTextElement(QStringLiteral("File_") + QString::number(i), recentFiles[i]);
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

void Director::addRecentFile(const QString& path)
{
    std::vector<QString> updated{path};
    for (const QString& entry : recentFiles) {
        if (updated.size() >= static_cast<std::size_t>(kMaxRecentFiles))
            break;
        if (entry != path)
            updated.push_back(entry);
    }
    recentFiles = std::move(updated);
    saveRecentFiles();
}

QPixmap Director::getFirstThumbnail(const QString& path)
{
    // The menu asks while the pointer rests on an entry: only a regular file is opened, since
    // opening a named pipe (or a device) that happens to carry a project's name would block the
    // program. isFile() follows links, so a link to a project still shows its picture.
    if (!QFileInfo(path).isFile())
        return QPixmap();
    // The file is opened once for the document and every stored thumbnail it names; what they
    // inflate to together is held to the file's budget, and what they decode to together to the
    // thumbnails' budget for a file of this size.
    StoredProjectEntries entries(path);
    if (!entries.device().isOpen())
        return QPixmap();
    const QByteArray document = decodeProjectSceneBytes(entries.device(), nullptr);
    if (document.isEmpty())
        return QPixmap();
    entries.spend(document.size());
    FrameThumbnailDecoder decoder(entries.device().size());
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("body"))
        return QPixmap();
    // Thousands of frames may name one stored picture, or pictures that never decode: each key
    // is inflated once, and only so many different candidates are tried before the file is
    // taken to have no thumbnail to show. A real file's first candidate decodes.
    constexpr int kMaxThumbnailCandidates = 64;
    int candidates = 0;
    QSet<QString> triedKeys;
    QSet<QByteArray> triedTexts;
    while (reader.readNextStartElement()) {
        const auto section = reader.name();
        if (section != QLatin1String("Frames") && section != QLatin1String("SharedProps") &&
            section != QLatin1String("Thumbnails")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            const auto name = reader.name();
            if (!name.contains(QLatin1String("Frame_")) &&
                !name.startsWith(QLatin1String("Thumb_"))) {
                reader.skipCurrentElement();
                continue;
            }
            while (reader.readNextStartElement()) {
                QImage image;
                if (reader.name() == QLatin1String("Thumbnail")) {
                    const QByteArray text =
                        reader.readElementText(QXmlStreamReader::SkipChildElements).toLatin1();
                    if (text.isEmpty() || triedTexts.contains(text))
                        continue;
                    triedTexts.insert(text);
                    decoder.decodeBase64(text, &image);
                } else if (reader.name() == QLatin1String("ThumbnailHash")) {
                    const QString key = reader.readElementText(QXmlStreamReader::SkipChildElements);
                    if (triedKeys.contains(key))
                        continue;
                    triedKeys.insert(key);
                    const ProjectContainerEntry* entry = entries.keyed(key);
                    if (entry)
                        decoder.decodeAsset(key, entries.read(*entry), &image);
                } else {
                    reader.skipCurrentElement();
                    continue;
                }
                if (image.width() >= 1)
                    return QPixmap::fromImage(image);
                if (++candidates >= kMaxThumbnailCandidates)
                    return QPixmap();
            }
        }
    }
    return QPixmap();
}
