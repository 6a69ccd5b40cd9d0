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

// The file holds a body of shots of fields, three levels deep: a file nested far deeper is damage
// (and a reader or writer that followed it would run out of memory).
constexpr int kMaxDepth = 32;

// Whether the file parses, nested no deeper than the limit, with one document element; its name.
bool parsesWithinDepth(const QByteArray& original, QString* rootName)
{
    QXmlStreamReader reader(original);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (depth == 0) {
                if (!rootName->isEmpty())
                    return false;
                *rootName = reader.name().toString();
            }
            if (++depth > kMaxDepth)
                return false;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return !reader.hasError() && !rootName->isEmpty();
}

// The file with `shot` added before the end tag of its document element, the rest of the file
// kept byte for byte (nothing is laid out again); false when the file does not parse, is nested
// too deep, or does not end with that end tag.
bool copyWithShot(const QByteArray& original, const ShotRecord& shot, QByteArray* out)
{
    QString root;
    if (!parsesWithinDepth(original, &root))
        return false;
    const QByteArray endTag = "</" + root.toUtf8() + ">";
    qsizetype end = original.size();
    while (end > 0 && QChar::isSpace(uchar(original[end - 1])))
        --end;
    // An empty document element written as one tag ("<body/>") holds no shot yet: it is opened
    // and closed around the first, the rest of the file as it was.
    qsizetype emptyTagAt = -1;
    if (original.mid(0, end).endsWith("/>")) {
        const qsizetype open = original.lastIndexOf('<', end - 1);
        const QByteArray tag = original.mid(open, end - open);
        if (open >= 0 && tag.startsWith("<" + root.toUtf8()) && !tag.startsWith("</"))
            emptyTagAt = open;
    }
    if (emptyTagAt < 0 &&
        (end < endTag.size() || original.mid(end - endTag.size(), endTag.size()) != endTag))
        return false;
    const qsizetype insertAt = emptyTagAt >= 0 ? end : end - endTag.size();
    // The shot as the writer lays it out one level in, as the first shot of a file was.
    QByteArray element;
    {
        QBuffer buffer(&element);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        startWriter(writer);
        writer.writeStartElement(QStringLiteral("x"));
        writeShotElement(writer, shot);
        writer.writeEndElement();
    }
    const qsizetype from = element.indexOf('\n', element.indexOf("<x>"));
    const qsizetype to = element.lastIndexOf('\n');
    if (from < 0 || to <= from)
        return false;
    if (emptyTagAt >= 0) {
        qsizetype close = end - 2;
        while (close > emptyTagAt && QChar::isSpace(uchar(original[close - 1])))
            --close;
        *out = original.left(close) + ">\n" + element.mid(from + 1, to - from) + endTag +
               original.mid(end);
        return true;
    }
    // Before the end tag stands the file's own line break and indent of the last shot's end.
    qsizetype lineStart = insertAt;
    while (lineStart > 0 && (original[lineStart - 1] == ' ' || original[lineStart - 1] == '\t'))
        --lineStart;
    *out = original.left(lineStart);
    if (!out->endsWith('\n'))
        out->append('\n');
    out->append(element.mid(from + 1, to - from));
    out->append(original.mid(insertAt));
    return true;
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
    bool tooDeep = false;
    ShotRecord current;
    QString field;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (++depth > kMaxDepth) {
                tooDeep = true;
                break;
            }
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
    if (tooDeep || reader.hasError())
        return false;
    *shots = found;
    return true;
}

} // namespace test_shot_xml
