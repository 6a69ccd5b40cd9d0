/*
 * Walks big-endian descriptor and linked-layer data to find embedded file bytes and attach them to
 * the layer whose id they carry. All reading goes through a DescriptorCursor, and the skip
 * functions return false when the walk cannot go on. Descriptors and their values skip each other
 * recursively, optionally noting the first raw data block on the way. Layers and payloads may
 * arrive in either order: a payload whose layer is already known is stored at once, and any other
 * waits in the SmartObjectQueue until readPlacedLayerIdentity gives a layer the matching id.
 */
#include "media/psd_smart_objects.h"

#include <algorithm>
#include <cstring>

namespace psd {

namespace {

// Packs four characters with the first in the top byte, the order readU32 produces, so a code read
// from the file compares directly with a case label: tag("long") is 0x6C6F6E67. The array size of
// 5 counts the terminating zero, so a literal of another length does not compile.
constexpr uint32_t tag(const char (&k)[5])
{
    return (uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) |
           (uint32_t(uint8_t(k[2])) << 8) | uint32_t(uint8_t(k[3]));
}

// Bytes still unread. A cursor past its end counts as 0, because the negative difference would
// otherwise turn into a huge unsigned number and pass every bounds check.
uint64_t left(const DescriptorCursor& c)
{
    return c.current <= c.end ? uint64_t(c.end - c.current) : 0;
}

// Compares the count with the bytes left before moving, so a huge n from the file never forms an
// out-of-range pointer. On failure the cursor stays where it was.
bool skipBytes(DescriptorCursor& c, uint64_t n)
{
    if (n > left(c))
        return false;
    c.current += n;
    return true;
}

// Builds the number most significant byte first: bytes 01 02 give 0x0102. When too few bytes
// remain, neither the cursor nor value changes.
bool readBe(DescriptorCursor& c, int bytes, uint64_t& value)
{
    if (uint64_t(bytes) > left(c))
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | c.current[i];
    c.current += bytes;
    return true;
}

bool readU32(DescriptorCursor& c, uint32_t& value)
{
    uint64_t v = 0;
    if (!readBe(c, 4, v))
        return false;
    value = uint32_t(v);
    return true;
}

// A payload copied into 4-byte aligned memory of its own.
std::unique_ptr<uint32_t[]> alignedCopy(const uint8_t* bytes, uint64_t length)
{
    // The word count is rounded up, so 5 bytes take (5 + 3) / 4 = 2 words, and the trailing
    // parentheses zero them, which leaves the 3 spare bytes as zeros.
    std::unique_ptr<uint32_t[]> data(new uint32_t[size_t((length + 3) / 4)]());
    if (length > 0)
        std::memcpy(data.get(), bytes, size_t(length));
    return data;
}

// Takes ownership of the buffer and makes it the layer's smart object, replacing one stored
// before. Both the direct path and the queue path end here.
void attach(Layer& layer, std::unique_ptr<uint32_t[]> data, uint64_t length, uint32_t fileType)
{
    // The file is a view of the old buffer, so it is closed before the move into object.data below
    // frees that buffer.
    if (layer.smartObject)
        layer.smartObject->file.Close();
    else
        layer.smartObject = std::make_unique<SmartObjectData>();
    SmartObjectData& object = *layer.smartObject;
    object.data = std::move(data);
    object.size = length;
    object.fileType = fileType;
    // Opened only after the move, on the pointer the layer now owns, so the view and its bytes
    // live in the same object.
    object.file.Open(object.data.get(), length);
    qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Smart object data stored (%llu bytes).",
              static_cast<unsigned long long>(length));
}

// The four characters of a type code, for the diagnostics; unprintable bytes become '?'.
std::string typeText(uint32_t type)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const char c = char((type >> (24 - 8 * i)) & 0xFF);
        text[size_t(i)] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

// The id text of a linked-layer entry: a length byte and that many bytes, cut at a zero byte.
bool readPascalId(DescriptorCursor& c, std::string& id)
{
    uint64_t length = 0;
    if (!readBe(c, 1, length) || length > left(c))
        return false;
    const auto* text = reinterpret_cast<const char*>(c.current);
    // The text stops at a zero byte, but the cursor still passes the full declared length: length
    // 4 with bytes a, b, 0, c gives "ab" and moves on by 4.
    id.assign(text, std::find(text, text + length, '\0'));
    c.current += length;
    return true;
}

} // namespace

// Steps over a 4-byte count and that many 2-byte units. A count that does not fit is not a
// failure: the cursor returns to the count field and the caller carries on from there.
bool skipUnicodeString(DescriptorCursor& c)
{
    const uint8_t* countAt = c.current;
    uint32_t count = 0;
    if (!readU32(c, count))
        return false;
    // Widened before doubling, since a count of 0x80000000 or more would wrap in 32 bits and look
    // small enough to fit.
    const uint64_t bytes = uint64_t(count) * 2;
    if (bytes > left(c)) {
        qCWarning(lcPsd,
                  "***WARNING*** [LayerMaskSection] Unicode string length %llu exceeds available "
                  "bytes, treating as empty.",
                  static_cast<unsigned long long>(bytes));
        c.current = countAt;
        return true;
    }
    c.current += bytes;
    return true;
}

// A key is a 4-byte length followed by its text. Length 0 marks a fixed key of four characters, so
// such a key takes 8 bytes in all, while length 5 takes 9.
bool skipDescriptorKey(DescriptorCursor& c)
{
    uint32_t length = 0;
    if (!readU32(c, length))
        return false;
    if (length == 0)
        return skipBytes(c, 4);
    if (length > 1024 || length > left(c)) {
        qCWarning(lcPsd,
                  "***WARNING*** [LayerMaskSection] Descriptor key length %u invalid, treating as "
                  "fixed-length key.",
                  length);
        // The length field is already consumed here, so an implausible length is handled just like
        // 0 and costs four more bytes.
        return skipBytes(c, 4);
    }
    return skipBytes(c, length);
}

namespace {

// A count of items, each a 4-byte type and its value (references and lists).
bool skipTypedItems(DescriptorCursor& c, DescriptorRawData* rawData, int depth)
{
    uint32_t count = 0;
    if (!readU32(c, count))
        return false;
    // The count is not checked up front. Each item must supply at least its 4-byte type, so an
    // inflated count ends the loop with a failure once the data runs out.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        if (!readU32(c, type) || !skipDescriptorValue(c, type, rawData, depth))
            return false;
    }
    return true;
}

} // namespace

// Moves the cursor past one value whose type code has already been read. Containers recurse with
// depth + 1, so nested data from the file cannot exhaust the stack. A false result leaves the
// cursor somewhere inside the value, so callers give up instead of resuming.
bool skipDescriptorValue(DescriptorCursor& c, uint32_t type, DescriptorRawData* rawData, int depth)
{
    if (depth > kMaxDescriptorDepth)
        return false;
    switch (type) {
    case tag("obj "):
    case tag("VlLs"):
        return skipTypedItems(c, rawData, depth + 1);
    case tag("Objc"):
    case tag("GlbO"):
        return skipDescriptor(c, rawData, depth + 1);
    case tag("type"):
    case tag("GlbC"):
    case tag("Clss"):
        return skipUnicodeString(c) && skipDescriptorKey(c);
    case tag("Enmr"):
        return skipUnicodeString(c) && skipDescriptorKey(c) && skipDescriptorKey(c) &&
               skipDescriptorKey(c);
    case tag("enum"):
        return skipDescriptorKey(c) && skipDescriptorKey(c);
    case tag("prop"):
        return skipUnicodeString(c) && skipDescriptorKey(c) && skipDescriptorKey(c);
    case tag("rele"):
        return skipUnicodeString(c) && skipDescriptorKey(c) && skipBytes(c, 4);
    case tag("name"):
        return skipUnicodeString(c) && skipDescriptorKey(c) && skipUnicodeString(c);
    case tag("TEXT"):
        return skipUnicodeString(c);
    case tag("long"):
    case tag("Idnt"):
    case tag("indx"):
        return skipBytes(c, 4);
    case tag("bool"):
        return skipBytes(c, 1);
    case tag("doub"):
    case tag("comp"):
        return skipBytes(c, 8);
    case tag("UntF"):
        return skipBytes(c, 12);
    case tag("UnFl"): {
        uint32_t count = 0;
        // The product is taken in 64 bits so a large count cannot wrap. A count of 3 skips 4 + 4 +
        // 24 = 32 bytes.
        return skipBytes(c, 4) && readU32(c, count) && skipBytes(c, uint64_t(count) * 8);
    }
    case tag("ObAr"): {
        uint32_t count = 0;
        if (!skipBytes(c, 4) || !skipUnicodeString(c) || !skipDescriptorKey(c) ||
            !readU32(c, count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t itemType = 0;
            if (!skipDescriptorKey(c) || !readU32(c, itemType) ||
                !skipDescriptorValue(c, itemType, rawData, depth + 1))
                return false;
        }
        return true;
    }
    case tag("tdta"):
    case tag("alis"):
    case tag(" Pth"): {
        uint32_t length = 0;
        if (!readU32(c, length) || length > left(c))
            return false;
        // Only the first tdta block met in the walk is recorded, at whatever nesting level; later
        // ones are just skipped. The pointer refers into the caller's block and is valid only as
        // long as that block is.
        if (type == tag("tdta") && rawData && !rawData->found) {
            rawData->bytes = c.current;
            rawData->size = length;
            rawData->found = true;
        }
        c.current += length;
        return true;
    }
    default:
        qCWarning(lcPsd,
                  "***WARNING*** [LayerMaskSection] Encountered unsupported descriptor value type "
                  "\"%s\" (0x%08X).",
                  typeText(type).c_str(), type);
        // A value carries no general length field, so an unknown type cannot be stepped over and
        // the whole walk has to stop.
        return false;
    }
}

// Reads a name, a class key and a count, then that many groups of key, type and value. Values get
// the same depth as the descriptor itself, because skipDescriptorValue adds one when it enters a
// container.
bool skipDescriptor(DescriptorCursor& c, DescriptorRawData* rawData, int depth)
{
    if (depth > kMaxDescriptorDepth)
        return false;
    if (!skipUnicodeString(c)) {
        qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Failed to skip descriptor name.");
        return false;
    }
    if (!skipDescriptorKey(c)) {
        qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Failed to skip descriptor class.");
        return false;
    }
    uint32_t count = 0;
    if (!readU32(c, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!skipDescriptorKey(c)) {
            qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Failed to skip descriptor key.");
            return false;
        }
        uint32_t type = 0;
        if (!readU32(c, type)) {
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] Failed to read descriptor value type.");
            return false;
        }
        if (!skipDescriptorValue(c, type, rawData, depth)) {
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] Failed to skip descriptor value of type "
                      "0x%08X.",
                      type);
            return false;
        }
    }
    return true;
}

bool skipVersionedDescriptor(DescriptorCursor& c, DescriptorRawData* rawData)
{
    uint32_t version = 0;
    if (!readU32(c, version))
        return false;
    // With 16 as the first number the descriptor follows directly. Any other value is taken as an
    // outer version, with a second 4-byte version to consume before the descriptor.
    if (version == 16) {
        if (!skipDescriptor(c, rawData)) {
            qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Failed to skip descriptor block.");
            return false;
        }
        return true;
    }
    uint32_t dataVersion = 0;
    if (!readU32(c, dataVersion) || !skipDescriptor(c, rawData)) {
        qCWarning(lcPsd,
                  "***WARNING*** [LayerMaskSection] Failed to skip descriptor block2 (version=%u "
                  "dataVersion=%u).",
                  version, dataVersion);
        return false;
    }
    return true;
}

// Returns the first match in file order when several layers share an id. The section keeps
// ownership of the layer.
Layer* findLayerBySmartObjectGuid(const LayerMaskSection& section, const std::string& guid)
{
    // Records without a placed-layer block have an empty id; an empty id names no content.
    if (guid.empty())
        return nullptr;
    for (const auto& layer : section.layers)
        if (layer && layer->smartObjectGuid == guid)
            return layer.get();
    return nullptr;
}

void storeSmartObject(Layer& layer, const uint8_t* bytes, uint64_t length, uint32_t fileType)
{
    // A null pointer is accepted only with length 0, which stores an empty object; otherwise the
    // copy would read through null.
    if (bytes == nullptr && length > 0)
        return;
    attach(layer, alignedCopy(bytes, length), length, fileType);
}

void queueSmartObject(SmartObjectQueue& queue, const std::string& guid, const uint8_t* bytes,
                      uint64_t length, uint32_t fileType)
{
    if (bytes == nullptr && length > 0)
        return;
    qCWarning(lcPsd,
              "***WARNING*** [LayerMaskSection] Queueing smart object payload for GUID %s (%llu "
              "bytes).",
              guid.c_str(), static_cast<unsigned long long>(length));
    PendingSmartObject entry;
    entry.guid = guid;
    entry.data = alignedCopy(bytes, length);
    entry.size = length;
    entry.fileType = fileType;
    // New entries go to the front and the search in assignPendingSmartObject starts there, so of
    // two payloads with the same id the one queued last is found first.
    queue.entries.push_front(std::move(entry));
}

// Hands over the first queued payload with the layer's id, if there is one. The entry leaves the
// queue, so one queued payload serves one layer.
void assignPendingSmartObject(SmartObjectQueue& queue, Layer& layer)
{
    if (layer.smartObjectGuid.empty())
        return;
    auto& entries = queue.entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const PendingSmartObject& p) {
        return p.guid == layer.smartObjectGuid;
    });
    if (it == entries.end())
        return;
    // The queued copy is handed over as it is: copying it again would change nothing.
    attach(layer, std::move(it->data), it->size, it->fileType);
    qCWarning(lcPsd,
              "***WARNING*** [LayerMaskSection] Assigned smart object data for layer \"%s\" "
              "(GUID=%s).",
              layer.name.c_str(), layer.smartObjectGuid.c_str());
    // Erased last, because attach still reads the buffer, size and type through the iterator.
    entries.erase(it);
}

void releaseSmartObjectQueue(SmartObjectQueue& queue)
{
    queue.entries.clear();
    // The counter is reset with the entries, so the limit on linked entries starts afresh for the
    // next use of the queue.
    queue.linkedEntriesRead = 0;
}

// Finds the layer's id by scanning for the key Idnt directly followed by the type TEXT, without
// walking the descriptor around it. Only the first occurrence counts, even if its text turns out
// to be unreadable.
void readPlacedLayerIdentity(const uint8_t* block, uint64_t length, Layer& layer,
                             SmartObjectQueue& queue)
{
    if (block == nullptr || length < 8)
        return;
    static const uint8_t kIdentity[8] = {'I', 'd', 'n', 't', 'T', 'E', 'X', 'T'};
    for (uint64_t at = 0; at + 8 <= length; ++at) {
        if (std::memcmp(block + at, kIdentity, 8) != 0)
            continue;
        DescriptorCursor c{block, block + at + 8, block + length};
        uint32_t count = 0;
        // Checking the full count here keeps the indexing below in range, since units is never
        // larger than count.
        if (!readU32(c, count) || uint64_t(count) * 2 > left(c))
            return;
        std::string id;
        const uint32_t units = std::min<uint32_t>(count, kMaxSmartObjectGuidUnits);
        for (uint32_t i = 0; i < units; ++i) {
            // The id is plain ASCII; the low byte of each unit is kept, up to a terminating zero.
            const uint8_t low = c.current[2 * i + 1];
            if (low == 0)
                break;
            id.push_back(char(low));
        }
        layer.smartObjectGuid = id;
        // Must follow the assignment of the id, which is what the queue is searched by. This picks
        // up a payload that was read before the layer's id was known.
        assignPendingSmartObject(queue, layer);
        return;
    }
}

namespace {

// One linked-layer entry, from its type to its end. Returns quietly when the entry is skipped.
void parseLinkedLayerEntry(LayerMaskSection& section, SmartObjectQueue& queue, DescriptorCursor c)
{
    // The cursor is a copy limited to this entry, so returning at any point leaves the caller's
    // position alone and the next entry can still be read.
    uint32_t type = 0, version = 0;
    if (!readU32(c, type) || !readU32(c, version))
        return;
    if (version < 1 || version > 8) {
        qCWarning(lcPsd, "***WARNING*** [LayerMaskSection] Unsupported linked layer version %u.",
                  version);
        return;
    }
    std::string id;
    if (!readPascalId(c, id) || !skipUnicodeString(c))
        return;
    uint32_t fileType = 0;
    uint64_t declared = 0, openFlag = 0;
    if (!readU32(c, fileType) || !skipBytes(c, 4) || !readBe(c, 8, declared) ||
        !readBe(c, 1, openFlag))
        return;
    DescriptorRawData raw;
    if (openFlag != 0 && !skipVersionedDescriptor(c, &raw)) {
        qCWarning(lcPsd,
                  "***WARNING*** [LayerMaskSection] Failed to skip open descriptor for linked "
                  "layer \"%s\".",
                  id.c_str());
        return;
    }
    const uint8_t* fileBytes = nullptr;
    uint64_t fileLength = 0;
    if (type == tag("liFD")) {
        // If the length does not fit, repairLength may take the upper half: 0x0000050000000000
        // becomes 0x500, or 1280 bytes, when more than that remain. Otherwise the payload is cut
        // to what is left of the entry.
        fileLength = repairLength(declared, left(c));
        if (fileLength == 0)
            return;
        if (fileLength != declared)
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] Smart object payload truncated from %llu "
                      "bytes to %llu bytes.",
                      static_cast<unsigned long long>(declared),
                      static_cast<unsigned long long>(fileLength));
        fileBytes = c.current;
        c.current += fileLength;
    } else if (type == tag("liFE")) {
        // This kind never sets fileBytes, so its only possible payload is raw data found in the
        // open descriptor above. The fields are still walked, and a failed skip drops the entry.
        if (!skipVersionedDescriptor(c))
            return;
        if (version >= 4 && !skipBytes(c, 16))
            return;
        if (!skipBytes(c, 8))
            return;
        if (version >= 3 && !skipBytes(c, declared))
            return;
    } else if (type == tag("liFA")) {
        if (!skipBytes(c, 8))
            return;
    }
    // The remaining fields depend on the version and are checked before anything is stored: if one
    // of these skips fails, the entry returns without a payload being kept.
    if (version >= 5 && !skipUnicodeString(c))
        return;
    if (version >= 6 && !skipBytes(c, 8))
        return;
    if (version >= 7 && !skipBytes(c, 1))
        return;
    if (type == tag("liFE") && version == 2 && !skipBytes(c, declared))
        return;

    // Raw data from the open descriptor takes precedence over the entry's own file bytes. Both
    // point into the block, and both calls below copy them, so nothing stored depends on the block
    // afterwards.
    const uint8_t* payload = raw.found ? raw.bytes : fileBytes;
    const uint64_t payloadLength = raw.found ? raw.size : fileLength;
    if (payload == nullptr || payloadLength == 0)
        return;
    if (Layer* owner = findLayerBySmartObjectGuid(section, id))
        storeSmartObject(*owner, payload, payloadLength, fileType);
    else
        queueSmartObject(queue, id, payload, payloadLength, fileType);
}

} // namespace

// Walks the entries of one block, each an 8-byte length followed by its content. An entry that
// fails to parse is passed over, but a length that is zero or exceeds the block ends the walk,
// since the next entry can no longer be located.
void parseLinkedLayerBlock(LayerMaskSection* section, SmartObjectQueue& queue, const uint8_t* block,
                           uint64_t length)
{
    if (section == nullptr || block == nullptr || section->layers.empty() || length < 8)
        return;
    uint64_t at = 0;
    // The subtraction cannot wrap, because at is only advanced to positions below length. It also
    // guarantees the 8 bytes that the read below needs.
    while (length - at >= 8) {
        DescriptorCursor c{block, block + at, block + length};
        uint64_t entryLength = 0;
        readBe(c, 8, entryLength);
        if (entryLength == 0 || entryLength > left(c))
            return;
        // The counter lives in the queue, so the limit covers all blocks read with the same queue
        // until it is released. Entries that are later skipped count too.
        if (queue.linkedEntriesRead >= kMaxLinkedLayerEntries) {
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] More than %u linked layer entries; the "
                      "rest are skipped.",
                      kMaxLinkedLayerEntries);
            return;
        }
        ++queue.linkedEntriesRead;
        parseLinkedLayerEntry(*section, queue, {block, c.current, c.current + entryLength});
        // Entries are padded to a multiple of 4 bytes, counted from the start of the block.
        const uint64_t next = at + 8 + entryLength;
        // An entry of 21 bytes at position 0 ends at 29 and is padded by 3 to 32; one that ends on
        // a multiple of 4 gets no padding, thanks to the outer remainder.
        const uint64_t padded = next + (4 - next % 4) % 4;
        if (padded >= length)
            return;
        at = padded;
    }
}

} // namespace psd
