#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

struct MorphChannel;

class QXmlStreamReader;
class QXmlStreamWriter;

// Morph records in the scene document. A drawing's channels are one "Morphs" element holding a
// "Channel" per channel (its driver, and its stops with their figure, segment, stroke and cubic
// deltas); channel weights are a "MorphWeights" element with one empty "W" per channel, its name
// and weight as the attributes "name" and "v". Doubles carry 10 significant digits.
namespace MorphXml {

// An index in a channel's content ("C", "Hole", "GS") makes the reader grow a list to hold it,
// with zero entries in front of it. Over one document those zero entries are bounded by this
// count; an element that would pass it is dropped like any element that cannot be read.
inline constexpr std::int64_t kMaxPaddingEntriesPerDocument = std::int64_t(1) << 20;

// While a scope lives, every channel read on its thread counts against one bound: a document
// reader opens one for the whole document. Without one, each readChannels call has its own.
// Scopes opened inside another share the outer one's count.
class ReadScope
{
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::int64_t m_paddingLeft = kMaxPaddingEntriesPerDocument;
    bool m_installed;
};

// Writes nothing for an empty list; else "Morphs" with one "Channel" per channel, in list order.
// Zero deltas are left out as far as their record allows.
void writeChannels(QXmlStreamWriter& writer, const std::vector<MorphChannel>& channels);
// Reads the "Morphs" element the reader stands on, up to its end tag, and appends the channels
// with a name to the list (which is not cleared). Unknown children and attributes are passed
// over; malformed values read as their defaults.
void readChannels(QXmlStreamReader& reader, std::vector<MorphChannel>& channels);

// Writes nothing for an empty map; the entries in key order, weights with 10 significant digits.
void writeWeights(QXmlStreamWriter& writer, const std::map<QString, double>& weights);
// Reads the children of the element the reader stands on, up to its end tag: each "W" with a
// non-empty name sets that entry (0 for a weight that is no finite number); others are skipped.
void readWeights(QXmlStreamReader& reader, std::map<QString, double>& weights);

} // namespace MorphXml
