#include "media/psd_reader.h"

#include "media/psd_smart_objects.h"

#include <sys/mman.h>
#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

Q_LOGGING_CATEGORY(lcPsd, "vk.media.psd", QtCriticalMsg)

namespace psd {

namespace {

// Blocks kept for reuse, by size class, and their total: what the threads composing layers may
// hold at once (their working budget is as large), so that in a document of many large layers
// every plane after the first few takes pages already mapped. With room for only one layer's
// planes, most planes were mapped afresh and unmapped again, and the page faults, the zeroing
// and the flushes of every core's address cache cost a third of a read's time.
constexpr std::size_t kMaxKeptPlaneBytes = std::size_t(512) << 20;
std::mutex keptPlanesLock;
std::multimap<std::size_t, void*> keptPlanes;
std::size_t keptPlaneBytes = 0;

// The size class of a block: quarter steps between powers of two, so a kept block serves planes
// up to a quarter smaller, and any size maps to one class.
std::size_t planeClassBytes(std::size_t bytes)
{
    std::size_t power = kOwnPagesPlaneBytes;
    while (power < bytes / 2)
        power *= 2;
    const std::size_t step = power / 4;
    return (bytes + step - 1) / step * step;
}

} // namespace

void* allocatePlanePages(std::size_t bytes)
{
    const std::size_t size = planeClassBytes(bytes);
    {
        std::lock_guard<std::mutex> hold(keptPlanesLock);
        const auto kept = keptPlanes.find(size);
        if (kept != keptPlanes.end()) {
            void* block = kept->second;
            keptPlanes.erase(kept);
            keptPlaneBytes -= size;
            return block;
        }
    }
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void releasePlanePages(void* block, std::size_t bytes)
{
    if (!block)
        return;
    const std::size_t size = planeClassBytes(bytes);
    {
        std::lock_guard<std::mutex> hold(keptPlanesLock);
        if (keptPlaneBytes + size <= kMaxKeptPlaneBytes) {
            keptPlanes.emplace(size, block);
            keptPlaneBytes += size;
            return;
        }
    }
    munmap(block, size);
}

void releaseKeptPlanePages()
{
    std::multimap<std::size_t, void*> blocks;
    {
        std::lock_guard<std::mutex> hold(keptPlanesLock);
        blocks.swap(keptPlanes);
        keptPlaneBytes = 0;
    }
    for (const auto& [size, block] : blocks)
        munmap(block, size);
}

bool MemoryFile::Open(const void* data, uint64_t size)
{
    if (data == nullptr && size > 0) {
        qCWarning(lcPsd, "***ASSERT FAILED*** Pointer is null.");
        return false;
    }
    data_ = static_cast<const uint8_t*>(data);
    size_ = size;
    isOpen_ = true;
    return true;
}

bool MemoryFile::Close()
{
    data_ = nullptr;
    size_ = 0;
    isOpen_ = false;
    return true;
}

bool MemoryFile::OpenRead(const char*)
{
    qCWarning(lcPsd, "***ASSERT FAILED*** MemoryFile::OpenRead() should not be called directly.");
    return false;
}

bool MemoryFile::Read(void* destination, uint64_t count, uint64_t position) const
{
    if (destination == nullptr) {
        qCWarning(lcPsd, "***ASSERT FAILED*** Pointer is null.");
        return false;
    }
    if (!isOpen_) {
        qCWarning(lcPsd,
                  "***ASSERT FAILED*** MemoryFile must be opened with Open() before reading.");
        return false;
    }
    if (position > size_ || count > size_ - position) {
        qCWarning(lcPsd, "***ASSERT FAILED*** Attempting to read past the end of the buffer.");
        return false;
    }
    if (count > 0)
        std::memcpy(destination, data_ + position, count);
    return true;
}

namespace {

// A big-endian cursor over one bounded range of the buffer; every read fails once the range ends.
class Reader
{
public:
    Reader(const uint8_t* data, uint64_t begin, uint64_t end) : data_(data), pos_(begin), end_(end)
    {}

    bool ok() const { return ok_; }
    uint64_t pos() const { return pos_; }
    uint64_t end() const { return end_; }
    uint64_t remaining() const { return ok_ ? end_ - pos_ : 0; }
    void fail() { ok_ = false; }

    bool skip(uint64_t n)
    {
        if (!ok_ || n > end_ - pos_)
            return ok_ = false;
        pos_ += n;
        return true;
    }
    // Back to a position read before, even after a failed read.
    void rewind(uint64_t p)
    {
        if (p <= pos_) {
            pos_ = p;
            ok_ = true;
        }
    }
    bool seek(uint64_t p)
    {
        if (!ok_ || p > end_)
            return ok_ = false;
        pos_ = p;
        return true;
    }
    uint64_t be(int bytes)
    {
        if (!ok_ || uint64_t(bytes) > end_ - pos_) {
            ok_ = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | data_[pos_ + i];
        pos_ += bytes;
        return v;
    }
    uint8_t u8() { return uint8_t(be(1)); }
    uint16_t u16() { return uint16_t(be(2)); }
    uint32_t u32() { return uint32_t(be(4)); }
    uint64_t u64() { return be(8); }
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    double f64()
    {
        uint64_t bits = u64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    const uint8_t* data_;
    uint64_t pos_;
    uint64_t end_;
    bool ok_ = true;
};

constexpr uint32_t key(const char (&k)[5])
{
    return (uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) |
           (uint32_t(uint8_t(k[2])) << 8) | uint32_t(uint8_t(k[3]));
}

// In PSB files these additional-information blocks carry an 8-byte length.
bool hasLongLength(uint32_t k)
{
    switch (k) {
    case key("LMsk"):
    case key("Lr16"):
    case key("Lr32"):
    case key("Layr"):
    case key("Mt16"):
    case key("Mt32"):
    case key("Mtrn"):
    case key("Alph"):
    case key("FMsk"):
    case key("lnk2"):
    case key("lnk3"):
    case key("lnkE"):
    case key("FEid"):
    case key("FXid"):
    case key("FELS"):
    case key("PxSD"):
    case key("artd"):
    case key("cinf"):
    case key("extd"):
    case key("extn"):
    case key("pths"):
        return true;
    default:
        return false;
    }
}

// A section length: 4 bytes in PSD, 8 in PSB. A length that overruns what remains is shortened to
// the rest, with a warning, so that a file cut short still gives what it holds.
uint64_t readSectionLength(Reader& r, bool psb, const char* what, bool* shortened)
{
    const uint64_t declared = psb ? r.u64() : r.u32();
    if (!r.ok())
        return 0;
    // An 8-byte length may be a 4-byte one stored in the upper half: that is read, not cut.
    const uint64_t length = psb ? repairLength(declared, r.remaining()) : declared;
    if (length > r.remaining() || (length == r.remaining() && declared != length)) {
        qCWarning(lcPsd, "***WARNING*** [PSD] %s length %llu runs past the end of the file.", what,
                  static_cast<unsigned long long>(declared));
        *shortened = true;
        return r.remaining();
    }
    return length;
}

// The mask flags: bit 1 the artist turned the mask off, bit 3 the mask is the raster of a
// vector mask, bit 4 mask parameters follow.
constexpr uint8_t kMaskDisabled = 0x02;
constexpr uint8_t kMaskFromVector = 0x08;
constexpr uint8_t kMaskHasParameters = 0x10;

std::unique_ptr<Mask> readMaskHead(Reader& r, bool rectangleFirst, uint8_t* flagsOut)
{
    auto mask = std::make_unique<Mask>();
    if (rectangleFirst) {
        mask->top = r.i32();
        mask->left = r.i32();
        mask->bottom = r.i32();
        mask->right = r.i32();
        mask->defaultColor = r.u8();
        *flagsOut = r.u8();
    } else {
        // The second mask of the block gives its flags and default colour before its rectangle.
        *flagsOut = r.u8();
        mask->defaultColor = r.u8();
        mask->top = r.i32();
        mask->left = r.i32();
        mask->bottom = r.i32();
        mask->right = r.i32();
    }
    mask->disabled = (*flagsOut & kMaskDisabled) != 0;
    return mask;
}

// The densities and feathers of the mask parameters, each 0 when not given.
struct MaskParameters
{
    uint8_t userDensity = 0;
    double userFeather = 0.0;
    uint8_t vectorDensity = 0;
    double vectorFeather = 0.0;
};

MaskParameters readMaskParameters(Reader& r)
{
    MaskParameters p;
    const uint8_t present = r.u8();
    if (present & 0x01)
        p.userDensity = r.u8();
    if (present & 0x02)
        p.userFeather = r.f64();
    if (present & 0x04)
        p.vectorDensity = r.u8();
    if (present & 0x08)
        p.vectorFeather = r.f64();
    return p;
}

// The mask block of a record: one mask (the layer's pixel mask, or the raster of its vector
// mask), or, from 36 bytes on, a vector mask's raster followed by the pixel mask itself. Whatever
// is read, reading goes on at the block's declared end.
void parseMask(Reader& r, uint64_t blockEnd, uint32_t blockLength, Layer& layer)
{
    uint8_t flags = 0;
    std::unique_ptr<Mask> first = readMaskHead(r, true, &flags);
    uint8_t realFlags = 0;
    std::unique_ptr<Mask> second;
    bool parameters = false;
    if (blockLength < 29) {
        parameters = (flags & kMaskHasParameters) != 0;
    } else if (blockLength >= 36) {
        second = readMaskHead(r, false, &realFlags);
        parameters = ((flags | realFlags) & kMaskHasParameters) != 0;
    }
    MaskParameters p;
    if (parameters && r.ok() && r.pos() < blockEnd)
        p = readMaskParameters(r);
    if (!r.ok())
        return;
    if (r.pos() > blockEnd)
        qCWarning(lcPsd, "***ASSERT FAILED*** Parsing failed, %lldbytes left.",
                  static_cast<long long>(blockEnd) - static_cast<long long>(r.pos()));
    const auto place = [&](std::unique_ptr<Mask> mask, uint8_t maskFlags) {
        if (!mask)
            return;
        if (maskFlags & kMaskFromVector) {
            mask->density = p.vectorDensity;
            mask->feather = p.vectorFeather;
            if (layer.vectorMask)
                qCWarning(lcPsd, "***ASSERT FAILED*** A vector mask already exists.");
            layer.vectorMask = std::move(mask);
        } else {
            mask->density = p.userDensity;
            mask->feather = p.userFeather;
            if (layer.layerMask)
                qCWarning(lcPsd, "***ASSERT FAILED*** A layer mask already exists.");
            layer.layerMask = std::move(mask);
        }
    };
    place(std::move(first), flags);
    place(std::move(second), realFlags);
}

std::string asciiName(const std::u16string& units)
{
    std::string out;
    out.reserve(units.size());
    for (char16_t c : units)
        out.push_back(c < 0x80 ? char(c) : '?');
    return out;
}

// What one parse shares between its records: the section read so far (the current record is its
// last) and the smart-object payloads still waiting for their layer.
struct ParseContext
{
    const uint8_t* data = nullptr;
    LayerMaskSection* section = nullptr;
    SmartObjectQueue* queue = nullptr;
};

// False when a block's signature is wrong: the record's blocks can no longer be told apart, and
// nothing after them can be trusted either.
bool parseAdditionalBlocks(Reader& r, uint64_t end, bool psb, Layer& layer,
                           const ParseContext& context)
{
    while (r.ok() && end - r.pos() >= 12) {
        const uint32_t sig = r.u32();
        if (sig != key("8BIM") && sig != key("8B64")) {
            qCWarning(lcPsd,
                      "***ERROR*** [LayerMaskSection] Additional Layer Information section seems "
                      "to be corrupt, signature 0x%08X does not match \"8BIM\".",
                      sig);
            return false;
        }
        const uint32_t k = r.u32();
        const uint64_t declared =
            (sig == key("8B64") || (psb && hasLongLength(k))) ? r.u64() : r.u32();
        if (!r.ok() || r.pos() > end)
            return true;
        const uint64_t length = repairLength(declared, end - r.pos());
        // Blocks of a record are padded to an even length.
        const uint64_t dataEnd = r.pos() + length;
        const uint64_t blockEnd = r.pos() + std::min(length + (length & 1), end - r.pos());
        if (k == key("luni") && length >= 4) {
            uint32_t count = r.u32();
            count = uint32_t(
                std::min<uint64_t>({count, (dataEnd - r.pos()) / 2, kMaxUnicodeNameUnits}));
            std::u16string units;
            units.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                const char16_t c = char16_t(r.u16());
                if (c == 0)
                    break;
                units.push_back(c);
            }
            layer.unicodeName = units;
            layer.hasUnicodeName = true;
            if (layer.name.empty())
                layer.name = asciiName(units);
        } else if (k == key("lsct") && length >= 4) {
            layer.type = r.u32();
            if (length >= 12) {
                const uint32_t signature = r.u32();
                layer.isPassThrough = signature == key("8BIM") && r.u32() == key("pass");
            }
        } else if (k == key("SoLd") && context.queue) {
            readPlacedLayerIdentity(context.data + r.pos(), length, layer, *context.queue);
        } else if ((k == key("lnk2") || k == key("lnk3") || k == key("lnkE")) && context.queue) {
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] Encountered per-layer lnk2 block of %llu "
                      "bytes.",
                      static_cast<unsigned long long>(length));
            if (length > 0)
                parseLinkedLayerBlock(context.section, *context.queue, context.data + r.pos(),
                                      length);
        }
        r.seek(blockEnd);
    }
    return true;
}

enum class RecordRead {
    Whole,
    // Read up to a damaged additional block: the record is kept, and no record after it is read.
    KeptButStop,
    Failed,
};

// One layer record, up to but excluding its channel data.
RecordRead parseRecordFields(Reader& r, bool psb, Layer* layer, const ParseContext& context)
{
    layer->top = r.i32();
    layer->left = r.i32();
    layer->bottom = r.i32();
    layer->right = r.i32();
    const uint16_t channelCount = r.u16();
    if (!r.ok())
        return RecordRead::Failed;
    const uint64_t channelEntry = psb ? 10 : 6;
    if (channelCount > kMaxChannelsPerLayer || channelCount * channelEntry > r.remaining()) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Layer record has %u channels.", unsigned(channelCount));
        return RecordRead::Failed;
    }
    layer->channels.resize(channelCount);
    for (auto& channel : layer->channels) {
        channel.type = r.i16();
        uint64_t length = psb ? r.u64() : r.u32();
        channel.size = length;
    }
    const uint32_t blendSignature = r.u32();
    if (blendSignature != key("8BIM")) {
        qCWarning(lcPsd,
                  "***ERROR*** [LayerMaskSection] Layer mask info section seems to be corrupt, "
                  "signature 0x%08X does not match \"8BIM\".",
                  blendSignature);
        return RecordRead::Failed;
    }
    layer->blendModeKey = r.u32();
    layer->opacity = r.u8();
    layer->clipping = r.u8();
    const uint8_t flags = r.u8();
    layer->visible = (flags & 0x02) == 0;
    r.u8();
    const uint32_t extraLength = r.u32();
    if (!r.ok() || extraLength > r.remaining()) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Layer record runs past the layer section.");
        return RecordRead::Failed;
    }
    const uint64_t extraEnd = r.pos() + extraLength;
    const uint32_t maskLength = r.u32();
    if (!r.ok() || maskLength > extraEnd - r.pos())
        return RecordRead::Failed;
    const uint64_t maskEnd = r.pos() + maskLength;
    if (maskLength >= 18)
        parseMask(r, maskEnd, maskLength, *layer);
    if (!r.ok() || !r.seek(maskEnd))
        return RecordRead::Failed;

    const uint32_t rangesLength = r.u32();
    if (!r.ok() || rangesLength > extraEnd - r.pos() || !r.skip(rangesLength))
        return RecordRead::Failed;

    const uint8_t nameLength = r.u8();
    if (!r.ok() || uint64_t(nameLength) > extraEnd - r.pos())
        return RecordRead::Failed;
    // The name is the text up to the first zero byte: some writers pad it with zeros inside its
    // length.
    std::string name;
    for (int i = 0; i < nameLength; ++i)
        name.push_back(char(r.u8()));
    layer->name = name.substr(0, name.find('\0'));
    // The name is padded so that length byte and characters fill a multiple of 4.
    const uint64_t padded = ((uint64_t(nameLength) + 1 + 3) / 4) * 4 - 1 - nameLength;
    r.skip(std::min<uint64_t>(padded, extraEnd - r.pos()));
    if (!r.ok())
        return RecordRead::Failed;

    const bool blocksWhole = parseAdditionalBlocks(r, extraEnd, psb, *layer, context);
    if (!r.ok() || !r.seek(extraEnd))
        return RecordRead::Failed;
    return blocksWhole ? RecordRead::Whole : RecordRead::KeptButStop;
}

// The layer information structure after its length: count, records, channel data.
std::unique_ptr<LayerMaskSection> parseLayerInfo(const uint8_t* data, Reader& r, bool psb,
                                                 SmartObjectQueue* queue)
{
    auto section = std::make_unique<LayerMaskSection>();
    const int32_t rawCount = r.i16();
    if (!r.ok())
        return nullptr;
    // A negative count marks a merged-transparency alpha channel; its size is computed in 32 bits
    // so that -32768 does not overflow. A count larger than the section could hold is damage
    // too, but the records that are there are still read: room is made only for as many as fit.
    constexpr uint64_t kMinRecordBytes = 18 + 16;
    int32_t count = rawCount < 0 ? -rawCount : rawCount;
    if (uint64_t(count) * kMinRecordBytes > r.remaining()) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Layer count %d does not fit the layer section.", count);
        count = int32_t(r.remaining() / kMinRecordBytes);
        section->damaged = true;
    }
    section->hasTransparencyMask = rawCount < 0;
    section->layers.reserve(size_t(count));
    const ParseContext context{data, section.get(), queue};
    bool stopped = false;
    for (int32_t i = 0; i < count; ++i) {
        // The record joins the section while it is read, so that a linked-layer block of its own
        // finds the id its placed-layer block gave it; a damaged record leaves again.
        section->layers.push_back(std::make_unique<Layer>());
        const uint64_t recordStart = r.pos();
        const RecordRead read = parseRecordFields(r, psb, section->layers.back().get(), context);
        if (read == RecordRead::Whole)
            continue;
        if (read == RecordRead::Failed) {
            section->layers.pop_back();
            r.rewind(recordStart);
        }
        section->damaged = true;
        stopped = int32_t(section->layers.size()) < count;
        qCWarning(lcPsd, "***ERROR*** [PSD] Layer record %d is damaged; parsing stops.", i);
        break;
    }
    // Channel data follows the records, in record order.
    uint64_t offset = r.pos();
    bool cut = false;
    for (auto& layer : section->layers) {
        for (auto& channel : layer->channels) {
            const uint64_t left = r.end() > offset ? r.end() - offset : 0;
            if (channel.size > left) {
                // Some writers store a 4-byte length in the upper half of the 8-byte field.
                if (psb && (channel.size & 0xFFFFFFFFu) == 0 && (channel.size >> 32) <= left) {
                    channel.size >>= 32;
                } else {
                    qCWarning(lcPsd,
                              "***WARNING*** [LayerMaskSection] Channel data exceeds available "
                              "layer data. Truncating from %llu to %llu.",
                              static_cast<unsigned long long>(channel.size),
                              static_cast<unsigned long long>(left));
                    channel.size = left;
                    section->damaged = true;
                    cut = true;
                }
            }
            channel.fileOffset = offset;
            offset += channel.size;
        }
    }
    // Where the records read end, the records not read would begin, so their channel data cannot
    // be found. Only when what follows is exactly the channel data of the records read (to the
    // end of the layer information, but for its padding) was the count wrong rather than a
    // record: otherwise those bytes are not pixels, and no channel gets them.
    if (stopped && (cut || r.end() - offset >= 4)) {
        qCWarning(lcPsd, "***ERROR*** [PSD] The channel data of the layers read cannot be found.");
        for (auto& layer : section->layers)
            for (auto& channel : layer->channels)
                channel.size = 0;
    }
    // Folder parents. Records run bottom to top: a divider opens a group and the folder record
    // closes it, so the folder a record sits in is known only when its group closes.
    const size_t n = section->layers.size();
    std::vector<int> enclosingDivider(n, -1);
    std::vector<int> folderOfDivider(n, -1);
    std::vector<int> stack;
    for (size_t i = 0; i < n; ++i) {
        Layer& layer = *section->layers[i];
        if (layer.type == 1 || layer.type == 2) {
            if (!stack.empty()) {
                folderOfDivider[size_t(stack.back())] = int(i);
                stack.pop_back();
            }
            enclosingDivider[i] = stack.empty() ? -1 : stack.back();
        } else {
            enclosingDivider[i] = stack.empty() ? -1 : stack.back();
            if (layer.type == 3) {
                if (stack.size() < size_t(kMaxFolderDepth))
                    stack.push_back(int(i));
                else
                    qCWarning(lcPsd, "***WARNING*** [PSD] Folders nested too deeply.");
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Layer& layer = *section->layers[i];
        if (layer.type == 3) {
            const int folder = folderOfDivider[i];
            layer.parent = folder >= 0 ? section->layers[size_t(folder)].get() : nullptr;
        } else {
            const int divider = enclosingDivider[i];
            const int folder = divider >= 0 ? folderOfDivider[size_t(divider)] : -1;
            layer.parent = folder >= 0 ? section->layers[size_t(folder)].get() : nullptr;
        }
    }
    return section;
}

} // namespace

std::unique_ptr<Document> CreateDocument(const MemoryFile& file)
{
    if (!file.IsOpen())
        return nullptr;
    Reader r(file.Data(), 0, file.GetSize());
    if (r.u32() != key("8BPS")) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Not a PSD or PSB file.");
        return nullptr;
    }
    auto doc = std::make_unique<Document>();
    doc->version = r.u16();
    if (!r.ok() || (doc->version != 1 && doc->version != 2)) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Unknown file version.");
        return nullptr;
    }
    r.skip(6);
    doc->channelCount = r.u16();
    doc->height = r.u32();
    doc->width = r.u32();
    doc->bitsPerChannel = r.u16();
    doc->colorMode = r.u16();
    const bool psb = doc->version == 2;
    const uint64_t colorModeLength = r.u32();
    r.skip(colorModeLength);
    const uint64_t resourcesLength = r.u32();
    r.skip(resourcesLength);
    if (!r.ok()) {
        qCWarning(lcPsd, "***ERROR*** [PSD] The file header is cut short.");
        return nullptr;
    }
    if (r.remaining() == 0)
        return doc;
    const uint64_t length = readSectionLength(r, psb, "Layer and mask section", &doc->cutShort);
    if (!r.ok())
        return doc;
    doc->layerMaskSectionOffset = r.pos();
    doc->layerMaskSectionLength = length;
    if (doc->width > 300000 || doc->height > 300000 ||
        (!psb && (doc->width > 30000 || doc->height > 30000)))
        qCWarning(lcPsd, "***WARNING*** [PSD] Unusual document size.");
    return doc;
}

std::unique_ptr<LayerMaskSection> ParseLayerMaskSection(const Document& document,
                                                        const MemoryFile& file)
{
    const bool psb = document.version == 2;
    const uint64_t begin = document.layerMaskSectionOffset;
    const uint64_t size = file.GetSize();
    if (document.layerMaskSectionLength == 0) {
        qCWarning(lcPsd, "***ERROR*** [PSD] Document does not contain a layer mask section.");
        return nullptr;
    }
    if (begin > size || document.layerMaskSectionLength > size - begin) {
        qCWarning(lcPsd, "***ERROR*** [PSD] The file has no layer section.");
        return nullptr;
    }
    const uint64_t end = begin + document.layerMaskSectionLength;
    Reader r(file.Data(), begin, end);
    bool infoCut = false;
    const uint64_t infoLength = readSectionLength(r, psb, "Layer info", &infoCut);
    // Embedded files whose layer has not been read yet wait here until the end of the parse.
    SmartObjectQueue queue;
    std::unique_ptr<LayerMaskSection> section;
    if (r.ok() && infoLength > 0) {
        Reader info(file.Data(), r.pos(), r.pos() + infoLength);
        section = parseLayerInfo(file.Data(), info, psb, &queue);
    }
    r.skip(infoLength);
    // After the global mask come the document's own blocks: 16- and 32-bit documents keep their
    // layers in "Lr16" or "Lr32", and embedded files of smart objects come in "lnk2" blocks.
    const uint32_t globalMaskLength = r.u32();
    r.skip(globalMaskLength);
    while (r.ok() && r.remaining() >= 12) {
        const uint32_t sig = r.u32();
        if (sig != key("8BIM") && sig != key("8B64")) {
            qCWarning(lcPsd,
                      "***ERROR*** [AdditionalLayerInfo] Additional Layer Information section "
                      "seems to be corrupt, signature 0x%08X does not match \"8BIM\".",
                      sig);
            break;
        }
        const uint32_t k = r.u32();
        const uint64_t declared =
            (sig == key("8B64") || (psb && hasLongLength(k))) ? r.u64() : r.u32();
        if (!r.ok())
            break;
        const uint64_t length = repairLength(declared, r.remaining());
        const uint64_t blockStart = r.pos();
        if (k == key("Lr16") || k == key("Lr32")) {
            Reader info(file.Data(), blockStart, blockStart + length);
            if (auto nested = parseLayerInfo(file.Data(), info, psb, &queue))
                section = std::move(nested);
        } else if (k == key("Layr") && (!section || section->layers.empty())) {
            Reader info(file.Data(), blockStart, blockStart + length);
            section = parseLayerInfo(file.Data(), info, psb, &queue);
        } else if (k == key("lnk2") || k == key("lnk3") || k == key("lnkE")) {
            qCWarning(lcPsd,
                      "***WARNING*** [LayerMaskSection] Encountered global lnk2 block of %llu "
                      "bytes.",
                      static_cast<unsigned long long>(length));
            if (length > 0)
                parseLinkedLayerBlock(section.get(), queue, file.Data() + blockStart, length);
        }
        // Blocks here are padded to a multiple of 4.
        const uint64_t padded = length + (4 - length % 4) % 4;
        r.skip(std::min(padded, r.remaining()));
    }
    if (section) {
        for (auto& layer : section->layers)
            assignPendingSmartObject(queue, *layer);
    }
    releaseSmartObjectQueue(queue);
    if (!section || section->layers.empty()) {
        qCWarning(lcPsd, "***ERROR*** [PSD] The layer section holds no layers.");
        return nullptr;
    }
    if (infoCut)
        section->damaged = true;
    return section;
}

namespace {

// PackBits rows [first, end) of a plane of the given rows into out (rowBytes * (end - first)).
// The other rows are only stepped over (each one's length is in the table up front), and still
// checked, so that a plane damaged anywhere fails whichever rows are asked for.
bool decodeRle(const uint8_t* src, uint64_t size, uint64_t rows, uint64_t rowBytes, bool psb,
               uint64_t firstRow, uint64_t endRow, PlaneBytes& out)
{
    const uint64_t countBytes = psb ? 4 : 2;
    if (rows > size / countBytes)
        return false;
    Reader counts(src, 0, rows * countBytes);
    uint64_t pos = rows * countBytes;
    out.assign((endRow - firstRow) * rowBytes, 0);
    for (uint64_t y = 0; y < rows; ++y) {
        const uint64_t rowLength = psb ? counts.u32() : counts.u16();
        if (rowLength > size - pos)
            return false;
        if (y < firstRow || y >= endRow) {
            pos += rowLength;
            continue;
        }
        const uint8_t* p = src + pos;
        const uint8_t* end = p + rowLength;
        uint8_t* dst = out.data() + (y - firstRow) * rowBytes;
        uint64_t x = 0;
        while (p < end && x < rowBytes) {
            const int8_t n = int8_t(*p++);
            if (n >= 0) {
                uint64_t run = uint64_t(n) + 1;
                run = std::min<uint64_t>({run, uint64_t(end - p), rowBytes - x});
                std::memcpy(dst + x, p, run);
                p += run;
                x += run;
            } else if (n != -128) {
                if (p >= end)
                    break;
                const uint8_t v = *p++;
                const uint64_t run = std::min<uint64_t>(uint64_t(1 - n), rowBytes - x);
                std::memset(dst + x, v, run);
                x += run;
            }
        }
        pos += rowLength;
    }
    return true;
}

void undoPrediction(uint8_t* data, uint64_t width, uint64_t rows, int depth)
{
    if (depth == 8) {
        for (uint64_t y = 0; y < rows; ++y) {
            uint8_t* row = data + y * width;
            for (uint64_t x = 1; x < width; ++x)
                row[x] = uint8_t(row[x] + row[x - 1]);
        }
    } else {
        // 32 bits: byte deltas over the whole row, then the row is four byte planes.
        std::vector<uint8_t> tmp(width * 4);
        for (uint64_t y = 0; y < rows; ++y) {
            uint8_t* row = data + y * width * 4;
            for (uint64_t x = 1; x < width * 4; ++x)
                row[x] = uint8_t(row[x] + row[x - 1]);
            for (uint64_t x = 0; x < width; ++x)
                for (int b = 0; b < 4; ++b)
                    tmp[x * 4 + b] = row[b * width + x];
            std::memcpy(row, tmp.data(), tmp.size());
        }
    }
}

// 16-bit deltas summed straight into host order: one pass instead of two. Eight samples at a
// time where SSE2 is there: swapped to host order, summed within the register in three shifted
// adds, then offset by the last sum of the previous eight.
void undoPrediction16ToHost(uint8_t* data, uint64_t width, uint64_t rows)
{
    for (uint64_t y = 0; y < rows; ++y) {
        uint8_t* row = data + y * width * 2;
        uint16_t sum = 0;
        uint64_t x = 0;
#ifdef __SSE2__
        __m128i carry = _mm_setzero_si128();
        for (; x + 8 <= width; x += 8) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * x));
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
            v = _mm_add_epi16(v, carry);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 2 * x), v);
            carry = _mm_shufflehi_epi16(v, 0xFF);
            carry = _mm_unpackhi_epi64(carry, carry);
        }
        sum = uint16_t(_mm_extract_epi16(carry, 0));
#endif
        for (; x < width; ++x) {
            sum = uint16_t(sum + ((row[2 * x] << 8) | row[2 * x + 1]));
            std::memcpy(row + 2 * x, &sum, 2);
        }
    }
}

// Big-endian samples to host order, in place.
void toHostOrder(uint8_t* data, uint64_t size, int depth)
{
    if (depth == 16) {
        for (uint64_t i = 0; i + 1 < size; i += 2) {
            const uint16_t v = uint16_t((data[i] << 8) | data[i + 1]);
            std::memcpy(&data[i], &v, 2);
        }
    } else if (depth == 32) {
        for (uint64_t i = 0; i + 3 < size; i += 4) {
            const uint32_t v = (uint32_t(data[i]) << 24) | (uint32_t(data[i + 1]) << 16) |
                               (uint32_t(data[i + 2]) << 8) | data[i + 3];
            std::memcpy(&data[i], &v, 4);
        }
    }
}

// Rows [first, end) of a plane made ready for use: prediction undone, samples in host order.
void finishRows(uint8_t* plane, uint64_t width, uint64_t first, uint64_t end, int depth,
                bool predicted)
{
    const uint64_t rowBytes = width * uint64_t(depth / 8);
    uint8_t* rows = plane + first * rowBytes;
    const uint64_t count = end - first;
    if (predicted && depth == 16) {
        undoPrediction16ToHost(rows, width, count);
        return;
    }
    if (predicted)
        undoPrediction(rows, width, count, depth);
    toHostOrder(rows, count * rowBytes, depth);
}

// Inflates the rows from skipRows on into out, handing each run of completed rows to rowsDone
// while they are still in the cache; a stream that ends early leaves the rest zero, and those rows
// are handed on too. The rows before skipRows are inflated through a small scratch buffer and
// dropped, and the stream is left where out is full.
template <typename RowsDone>
bool inflateAll(const uint8_t* src, uint64_t size, PlaneBytes& out, uint64_t rowBytes,
                uint64_t skipRows, RowsDone rowsDone)
{
    z_stream z{};
    // With a well-formed zlib header the deflate data is inflated raw: the trailing checksum
    // would cost a pass over every plane and a stream cut short is accepted anyway.
    const bool plainHeader = size >= 2 && (src[0] & 0x0F) == 8 && (src[0] >> 4) <= 7 &&
                             ((src[0] << 8) | src[1]) % 31 == 0 && (src[1] & 0x20) == 0;
    if (plainHeader) {
        if (inflateInit2(&z, -15) != Z_OK)
            return false;
        src += 2;
        size -= 2;
    } else if (inflateInit(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = uInt(std::min<uint64_t>(size, 0xFFFFFFFFu));
    constexpr uint64_t kChunk = 256 * 1024;
    const uint64_t rowsTotal = out.size() / rowBytes;
    uint64_t produced = 0, rowsFinished = 0;
    int rc = Z_OK;
    if (skipRows > 0) {
        std::vector<uint8_t> scratch(static_cast<size_t>(kChunk));
        uint64_t skipped = 0;
        const uint64_t skipBytes = skipRows * rowBytes;
        while (skipped < skipBytes && rc == Z_OK) {
            const uint64_t room = std::min(kChunk, skipBytes - skipped);
            z.next_out = scratch.data();
            z.avail_out = uInt(room);
            rc = inflate(&z, Z_NO_FLUSH);
            skipped += room - z.avail_out;
        }
        if (skipped < skipBytes) {
            // The stream ended before the rows asked for: they are all zero.
            inflateEnd(&z);
            std::memset(out.data(), 0, out.size());
            return rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR;
        }
    }
    while (produced < out.size() && rc == Z_OK) {
        const uint64_t room = std::min(kChunk, out.size() - produced);
        z.next_out = out.data() + produced;
        z.avail_out = uInt(room);
        rc = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        const uint64_t rows = produced / rowBytes;
        if (rows > rowsFinished) {
            rowsDone(rowsFinished, rows);
            rowsFinished = rows;
        }
        if (rc != Z_OK)
            break;
    }
    inflateEnd(&z);
    // What the stream did not fill is zero. A row that was only begun is finished; the rows after
    // it hold only zeros, which stay zeros in any byte order and under prediction.
    std::memset(out.data() + produced, 0, out.size() - produced);
    const uint64_t begun = std::min(rowsTotal, (produced + rowBytes - 1) / rowBytes);
    if (rowsFinished < begun)
        rowsDone(rowsFinished, begun);
    return rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR;
}

// Rows [firstRow, endRow) of a plane of width x height samples into out, row firstRow first.
bool decodePlane(const MemoryFile& file, uint64_t offset, uint64_t size, int64_t width,
                 int64_t height, int depth, bool psb, int64_t firstRow, int64_t endRow,
                 PlaneBytes& out)
{
    out.clear();
    if (width <= 0 || height <= 0 || size < 2 || firstRow < 0 || endRow > height ||
        firstRow >= endRow)
        return false;
    const uint64_t fileSize = file.GetSize();
    if (offset > fileSize || size > fileSize - offset)
        return false;
    const uint8_t* base = file.Data() + offset;
    const uint16_t compression = uint16_t((base[0] << 8) | base[1]);
    const uint8_t* src = base + 2;
    const uint64_t srcSize = size - 2;
    const uint64_t bytesPerSample = uint64_t(depth) / 8;
    const uint64_t rowBytes = uint64_t(width) * bytesPerSample;
    const uint64_t skip = rowBytes * uint64_t(firstRow);
    const uint64_t total = rowBytes * uint64_t(endRow - firstRow);
    switch (compression) {
    case 0: {
        // Data cut short leaves the rest of the plane zero, which needs no byte swapping.
        out.resize(total);
        const uint64_t present = srcSize > skip ? std::min(total, srcSize - skip) : 0;
        std::memcpy(out.data(), src + skip, present);
        std::memset(out.data() + present, 0, total - present);
        // A sample cut in two is swapped whole.
        const uint64_t begun =
            std::min(total, (present + bytesPerSample - 1) / bytesPerSample * bytesPerSample);
        toHostOrder(out.data(), begun, depth);
        return true;
    }
    case 1:
        if (!decodeRle(src, srcSize, uint64_t(height), rowBytes, psb, uint64_t(firstRow),
                       uint64_t(endRow), out)) {
            qCWarning(lcPsd, "***WARNING*** [PSD] Damaged RLE channel data.");
            out.clear();
            return false;
        }
        break;
    case 2:
    case 3: {
        out.resize(total);
        const bool predicted = compression == 3;
        uint8_t* plane = out.data();
        const bool ok = inflateAll(
            src, srcSize, out, rowBytes, uint64_t(firstRow), [&](uint64_t first, uint64_t end) {
                finishRows(plane, uint64_t(width), first, end, depth, predicted);
            });
        if (!ok) {
            qCWarning(lcPsd, "***WARNING*** [PSD] Damaged ZIP channel data.");
            out.clear();
            return false;
        }
        return true;
    }
    default:
        qCWarning(lcPsd, "***WARNING*** [PSD] Unknown channel compression %u.",
                  unsigned(compression));
        return false;
    }
    toHostOrder(out.data(), out.size(), depth);
    return true;
}

} // namespace

bool ExtractLayerMask(const Document& document, const MemoryFile& file, Layer& layer)
{
    const int depth = document.bitsPerChannel;
    if (depth != 8 && depth != 16 && depth != 32)
        return false;
    const int64_t w = int64_t(layer.right) - int64_t(layer.left);
    const int64_t h = int64_t(layer.bottom) - int64_t(layer.top);
    if (!(w > 0 && h > 0 && w * h <= kMaxPlanePixels))
        return false;
    Mask* mask = layer.layerMask.get();
    // A mask the artist turned off is never applied, so its plane is not decoded.
    if (!mask || mask->disabled)
        return true;
    const int64_t mw = int64_t(mask->right) - int64_t(mask->left);
    const int64_t mh = int64_t(mask->bottom) - int64_t(mask->top);
    if (!(mw > 0 && mh > 0 && mw * mh <= kMaxPlanePixels))
        return true;
    // With a vector mask beside it, the pixel mask's samples are the "real" mask channel (-3):
    // the user mask channel (-2) then holds the vector mask's raster.
    const int16_t type = layer.vectorMask ? -3 : -2;
    for (const auto& channel : layer.channels)
        if (channel.type == type)
            decodePlane(file, channel.fileOffset, channel.size, mw, mh, depth,
                        document.version == 2, 0, mh, mask->data);
    return true;
}

bool ExtractChannelRows(const Document& document, const MemoryFile& file, const Layer& layer,
                        const Channel& channel, int64_t firstRow, int64_t endRow, PlaneBytes& out)
{
    const int depth = document.bitsPerChannel;
    const int64_t w = int64_t(layer.right) - int64_t(layer.left);
    const int64_t h = int64_t(layer.bottom) - int64_t(layer.top);
    if ((depth != 8 && depth != 16 && depth != 32) || !(w > 0 && h > 0 && w * h <= kMaxPlanePixels))
        return false;
    return decodePlane(file, channel.fileOffset, channel.size, w, h, depth, document.version == 2,
                       firstRow, endRow, out);
}

} // namespace psd
