#pragma once

#include <QString>

#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

// Morph channel weights in the scene document: a "MorphWeights" element with one empty "W" per
// channel, its name and weight as the attributes "name" and "v".
namespace MorphXml {

// Writes nothing for an empty map; the entries in key order, weights with 10 significant digits.
void writeWeights(QXmlStreamWriter& writer, const std::map<QString, double>& weights);
// Reads the children of the element the reader stands on, up to its end tag: each "W" with a
// non-empty name sets that entry (0 for a weight that is no finite number); others are skipped.
void readWeights(QXmlStreamReader& reader, std::map<QString, double>& weights);

} // namespace MorphXml
