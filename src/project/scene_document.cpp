#include "project/scene_document.h"

#include "morph/morph_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool readSceneDocumentSections(QXmlStreamReader& reader,
                               const std::function<bool(QXmlStreamReader&)>& handler)
{
    // What the document's morph indices may make the reader allocate is bounded for the whole
    // document, not per element.
    const MorphXml::ReadScope morphs;
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("body"))
        return false;
    while (reader.readNextStartElement()) {
        // A section nobody knows is passed over whole: its children are not sections, and its
        // end tag does not end the document.
        if (reader.name() == QLatin1String("SharedProps") || !handler(reader))
            reader.skipCurrentElement();
    }
    return true;
}

bool isSceneDocument(const QByteArray& document)
{
    if (document.isEmpty())
        return false;
    QXmlStreamReader reader(document);
    return reader.readNextStartElement() && reader.name() == QLatin1String("body");
}

bool copyXmlElements(QXmlStreamWriter& writer, const QByteArray& elements)
{
    if (elements.isEmpty())
        return true;
    // A wrapper makes the piece one document; its own start and end are not copied.
    QXmlStreamReader reader(QByteArrayLiteral("<piece>") + elements +
                            QByteArrayLiteral("</piece>"));
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement) {
            if (depth++ == 0)
                continue;
        } else if (token == QXmlStreamReader::EndElement) {
            if (--depth == 0)
                continue;
        } else if (token == QXmlStreamReader::StartDocument ||
                   token == QXmlStreamReader::EndDocument) {
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    return !writer.hasError();
}
