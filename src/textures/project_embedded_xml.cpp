/*
 * Splits each record between an XML element, which holds its attributes and a key, and the asset
 * map, which holds the bytes under that key.
 */
#include "textures/project_embedded_xml.h"

#include "textures/project_embedded_assets.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

void writeCarriedAssetHash(QXmlStreamWriter& writer, std::map<QString, QByteArray>& assets,
                           const QByteArray& bytes)
{
    const QString key = projectAssetKey(bytes);
    // try_emplace leaves a key that is already there alone, so two records with equal bytes share
    // one asset.
    assets.try_emplace(key, bytes);
    writer.writeTextElement(QStringLiteral("AssetHash"), key);
}

void readCarriedRecords(
    QXmlStreamReader& reader, QLatin1String recordName, const std::map<QString, QByteArray>& assets,
    const std::function<void(const QXmlStreamAttributes&, const QByteArray&)>& read)
{
    while (reader.readNextStartElement()) {
        if (reader.name() != recordName) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        QByteArray bytes;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("AssetHash")) {
                // Reading the text moves on to the end tag of AssetHash, so the inner loop
                // continues with its next sibling.
                const auto found = assets.find(reader.readElementText());
                if (found != assets.end())
                    bytes = found->second;
            } else {
                reader.skipCurrentElement();
            }
        }
        read(attributes, bytes);
    }
}
