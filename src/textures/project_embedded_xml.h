#pragma once

// The XML that carried stamps and carried tiles share: one element per record, whose data lies in
// the project's asset map under the digest its "AssetHash" child names.

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <functional>
#include <map>

class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

// Puts the bytes into the asset map under their digest (once for identical bytes) and writes the
// "AssetHash" element that names them.
void writeCarriedAssetHash(QXmlStreamWriter& writer, std::map<QString, QByteArray>& assets,
                           const QByteArray& bytes);
// For each child named `recordName` of the element the reader stands on, calls `read` with its
// attributes and the bytes its "AssetHash" names (empty when it names none in the map); other
// children are skipped with all they hold. Ends on the element's end tag.
void readCarriedRecords(
    QXmlStreamReader& reader, QLatin1String recordName, const std::map<QString, QByteArray>& assets,
    const std::function<void(const QXmlStreamAttributes&, const QByteArray&)>& read);
