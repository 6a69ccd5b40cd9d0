// The reading side of the project file that the rest of the program uses before a project is
// opened: the scene document, single assets and the validity check. Saving, opening, autosave
// and backups arrive with the project-file subsystem.
#include "director/director.h"

#include "director/project_container.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

QString lastNameComponent(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? name : name.mid(slash + 1);
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QByteArray Director::decodeProjectSceneXml(const QString& path,
                                           std::map<QString, QByteArray>* assets)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    std::vector<ProjectContainerEntry> toc;
    if (readProjectContainerToc(file, toc)) {
        QByteArray document;
        bool found = false;
        for (const ProjectContainerEntry& entry : toc) {
            if (!found && entry.name == QLatin1String("scene")) {
                document = readProjectContainerEntry(file, entry);
                found = true;
                continue;
            }
            if (assets && entry.name != QLatin1String("scene"))
                (*assets)[lastNameComponent(entry.name)] = readProjectContainerEntry(file, entry);
        }
        return document;
    }
    // An older file: the document itself, plain or compressed. Its size is capped like any
    // entry's, so that a huge file is refused rather than read whole.
    if (file.size() > kMaxProjectEntryBytes || !file.seek(0))
        return QByteArray();
    const QByteArray whole = file.readAll();
    if (isValidUtf8(whole))
        return whole;
    return uncompressBounded(whole, kMaxProjectEntryBytes);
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
        if (entry.name != QLatin1String("scene") && lastNameComponent(entry.name) == key)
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
    const QByteArray document = decodeProjectSceneXml(path, nullptr);
    if (document.isEmpty())
        return false;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("body");
    }
    return false;
}

void Director::autosave()
{
    if (deferAutosaveDuringPlay())
        return;
    // Backups are written by the project-file subsystem.
}

void Director::clearBackups()
{
    // Trimming the backups folder belongs to the project-file subsystem.
}

bool Director::openProject(const QString& path)
{
    // Reading a scene from a project arrives with the project file subsystem; until then every
    // open is refused with a message and the current scene is kept.
    const QString text = isValidProjectFile(path)
                             ? tr("Opening projects is not available in this build: %1").arg(path)
                             : tr("Not a Vellumkin project: %1").arg(path);
    qWarning().noquote() << text;
    emit transientStatusMessage(text, 5000);
    return false;
}

bool Director::saveProject()
{
    if (deferSaveDuringPlay(false))
        return false;
    // Writing projects arrives with the project file subsystem; nothing is claimed as saved.
    const QString text = tr("Saving projects is not available in this build.");
    qWarning().noquote() << text;
    emit transientStatusMessage(text, 5000);
    return false;
}

void Director::exportAnimation(int)
{
    const QString text = tr("Export is not available in this build.");
    qWarning().noquote() << text;
    emit transientStatusMessage(text, 5000);
}

void Director::saveAs()
{
    if (deferSaveDuringPlay(true))
        return;
    // Placeholder: choosing a new project path arrives with the project file.
}

void Director::openCommand()
{
    // Placeholder: choosing a project to open arrives with the project file.
}

void Director::recover(bool)
{
    // Opening the newest backup arrives with backups.
}
