#pragma once

// Smart objects and linked layers of a layered document: a placed layer names the unique id of its
// content ("SoLd"), and linked-layer blocks ("lnk2") carry the embedded files under those ids. The
// layer section parser hands both kinds of block here; each file found is attached to the layer
// that carries its id, or waits in a queue until that layer has been read. Every read is bounded
// by the block, so damaged data can only end an entry or a block, never the parse.

#include "media/psd_reader.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace psd {

// One payload waiting for the layer that carries its id.
struct PendingSmartObject
{
    std::string guid;
    std::unique_ptr<uint32_t[]> data; // owned copy, 4-byte aligned
    uint64_t size = 0;
    uint32_t fileType = 0;
};

// The payloads of one parse whose layer has not been read yet; new entries go to the front. It
// also counts the linked-layer entries the parse has read, which are capped: every entry is
// looked up among the records, and a hostile file of many tiny entries would otherwise cost time
// in the square of its size.
struct SmartObjectQueue
{
    std::list<PendingSmartObject> entries;
    uint32_t linkedEntriesRead = 0;
};

// Longest id kept from a placed-layer block, in characters.
constexpr int kMaxSmartObjectGuidUnits = 127;
// Linked-layer entries read in one parse; documents carry a handful, rarely hundreds.
constexpr uint32_t kMaxLinkedLayerEntries = 4096;
// Descriptors nest objects in objects; deeper nesting than this is treated as damaged data.
constexpr int kMaxDescriptorDepth = 64;

// Sets the layer's smartObjectGuid from a "SoLd" block and hands it any payload already queued.
void readPlacedLayerIdentity(const uint8_t* block, uint64_t length, Layer& layer,
                             SmartObjectQueue& queue);
// Reads the entries of an "lnk2" block (also "lnk3" and "lnkE"); each embedded file goes to the
// record read so far that carries its id, or to the queue.
void parseLinkedLayerBlock(LayerMaskSection* section, SmartObjectQueue& queue, const uint8_t* block,
                           uint64_t length);
// Gives the layer the first queued payload with its id, if any.
void assignPendingSmartObject(SmartObjectQueue& queue, Layer& layer);
// Attaches a copy of the bytes to the layer, replacing what it held.
void storeSmartObject(Layer& layer, const uint8_t* bytes, uint64_t length, uint32_t fileType);
// Queues a copy of the bytes under the id.
void queueSmartObject(SmartObjectQueue& queue, const std::string& guid, const uint8_t* bytes,
                      uint64_t length, uint32_t fileType);
// The first record whose smartObjectGuid equals the id; null for none or for an empty id.
Layer* findLayerBySmartObjectGuid(const LayerMaskSection& section, const std::string& guid);
// Frees every payload left in the queue at the end of a parse.
void releaseSmartObjectQueue(SmartObjectQueue& queue);

// A position inside a block copy; every skip checks against end.
struct DescriptorCursor
{
    const uint8_t* begin = nullptr;
    const uint8_t* current = nullptr;
    const uint8_t* end = nullptr;
};

// The first raw-data value ("tdta") a descriptor skip passes, set aside as a payload.
struct DescriptorRawData
{
    const uint8_t* bytes = nullptr;
    uint64_t size = 0;
    bool found = false;
};

bool skipVersionedDescriptor(DescriptorCursor& cursor, DescriptorRawData* rawData = nullptr);
bool skipDescriptor(DescriptorCursor& cursor, DescriptorRawData* rawData = nullptr, int depth = 0);
bool skipDescriptorKey(DescriptorCursor& cursor);
bool skipDescriptorValue(DescriptorCursor& cursor, uint32_t type, DescriptorRawData* rawData,
                         int depth = 0);
bool skipUnicodeString(DescriptorCursor& cursor);

} // namespace psd
