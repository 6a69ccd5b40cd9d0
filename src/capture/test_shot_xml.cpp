#include "capture/test_shot_xml.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace test_shot_xml {

namespace {

constexpr int kIndent = 4;

void writeShotElement(QXmlStreamWriter& writer, const ShotRecord& shot)
{
    writer.writeStartElement(shot.name);
    for (const auto& [field, text] : shot.fields)
        writer.writeTextElement(field, text);
    writer.writeEndElement();
}

void startWriter(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(kIndent);
}

// The file as it is with `shot` added before the end of its document element; false when the
// file does not parse or has no document element.
bool copyWithShot(const QByteArray& original, const ShotRecord& shot, QByteArray* out)
{
    QXmlStreamReader reader(original);
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    startWriter(writer);
    int depth = 0;
    bool appended = false;
    bool declared = false;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            declared = true;
            break;
        case QXmlStreamReader::StartElement:
            if (!declared) {
                writer.writeStartDocument();
                declared = true;
            }
            ++depth;
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 1 && !appended) {
                writeShotElement(writer, shot);
                appended = true;
            }
            --depth;
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::Characters:
            // The writer lays the elements out again: the old layout would double up.
            if (!reader.isWhitespace())
                writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::Invalid:
            break;
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    return !reader.hasError() && appended;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString ShotRecord::value(const QString& field) const
{
    for (const auto& [name, text] : fields) {
        if (name == field)
            return text;
    }
    return QString();
}

QString elementName(const QString& level, int number)
{
    return QStringLiteral("T%1_%2").arg(level).arg(number, 4, 10, QLatin1Char('0'));
}

AppendResult appendShot(const QString& path, const ShotRecord& shot)
{
    QByteArray bytes;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return AppendResult::Unreadable;
        const QByteArray original = file.readAll();
        file.close();
        if (!copyWithShot(original, shot, &bytes))
            return AppendResult::Unreadable;
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        startWriter(writer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("body"));
        writeShotElement(writer, shot);
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    return writeWhole(path, bytes) ? AppendResult::Written : AppendResult::WriteFailed;
}

bool readShots(const QString& path, QMap<QString, ShotRecord>* shots)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    QMap<QString, ShotRecord> found;
    int depth = 0;
    ShotRecord current;
    QString field;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2) {
                current = ShotRecord{reader.name().toString(), {}};
            } else if (depth == 3) {
                field = reader.name().toString();
                text.clear();
            }
        } else if (reader.isCharacters() && depth == 3) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (depth == 3)
                current.fields.append({field, text});
            else if (depth == 2 && !found.contains(current.name))
                found.insert(current.name, current);
            --depth;
        }
    }
    if (reader.hasError())
        return false;
    *shots = found;
    return true;
}

} // namespace test_shot_xml
