#pragma once

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcPsd)

// A small reader for layered PSD (version 1) and PSB (version 2) documents held in memory: the
// header, the section lengths, the layer records with their masks, names and folder dividers, and
// the channel data (raw, RLE, ZIP and ZIP with prediction). The file is outside input: every
// count, length and offset is checked against the bytes really present before anything is
// allocated or read, and damaged data ends the parse with a diagnostic on lcPsd instead of a crash.
namespace psd {

// Limits on what the file may ask for. A layer record holds at least this many channels.
constexpr uint32_t kMaxChannelsPerLayer = 64;
// Folder nesting deeper than this is treated as damaged data.
constexpr int kMaxFolderDepth = 256;
// Units of a Unicode layer name; longer names are cut.
constexpr uint32_t kMaxUnicodeNameUnits = 1024;
// Pixels of one channel or mask plane that extraction will allocate.
constexpr int64_t kMaxPlanePixels = 80'000'000;

// Blocks of at least this many bytes are pages of their own (see UninitialisedAllocator).
constexpr std::size_t kOwnPagesPlaneBytes = std::size_t(4) << 20;
// Pages of their own for a large plane, and their return; allocation throws std::bad_alloc.
// Returned blocks are kept, up to a bound, for the next planes of their size class on any thread.
void* allocatePlanePages(std::size_t bytes);
void releasePlanePages(void* block, std::size_t bytes);
// Gives the kept blocks back to the system: a read calls it when it is done.
void releaseKeptPlanePages();

// Decoded planes run to hundreds of megabytes; their bytes are left uninitialised when the vector
// grows, and the decoder writes every one of them itself (zeros where the data ends early). Large
// planes take pages of their own, shared out again between the threads that decode layers: each
// thread's heap would otherwise keep the largest planes it ever held, while fresh pages for every
// plane would cost more to map than to decode.
template <typename T> struct UninitialisedAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    T* allocate(std::size_t n)
    {
        if (n >= kOwnPagesPlaneBytes / sizeof(T))
            return static_cast<T*>(allocatePlanePages(n * sizeof(T)));
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (n >= kOwnPagesPlaneBytes / sizeof(T))
            releasePlanePages(p, n * sizeof(T));
        else
            std::allocator<T>::deallocate(p, n);
    }
};
using PlaneBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

// A declared 8-byte length checked against the bytes that remain: one that fits is kept; one whose
// low half is zero and whose high half fits is a 4-byte length some writers store in the upper half
// of the field; any other is cut to what remains.
inline uint64_t repairLength(uint64_t declared, uint64_t remaining)
{
    if (declared <= remaining)
        return declared;
    if ((declared & 0xFFFFFFFFu) == 0 && (declared >> 32) != 0 && (declared >> 32) < remaining)
        return declared >> 32;
    return remaining;
}

// A read-only view over bytes in memory; it does not own them.
class MemoryFile
{
public:
    bool Open(const void* data, uint64_t size);
    bool Close();
    // Always fails: the memory file is opened only with Open.
    bool OpenRead(const char* path);
    // Copies count bytes at position; fails (copying nothing) when closed or out of range.
    bool Read(void* destination, uint64_t count, uint64_t position) const;
    uint64_t GetSize() const { return isOpen_ ? size_ : 0; }
    const uint8_t* Data() const { return isOpen_ ? data_ : nullptr; }
    bool IsOpen() const { return isOpen_; }

private:
    const uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
    bool isOpen_ = false;
};

// An embedded file carried by a layer (a smart object): an owned, 4-byte aligned copy of the bytes
// and a memory file opened over them. Members go in reverse order, so the file closes before the
// bytes it reads are freed.
struct SmartObjectData
{
    uint64_t size = 0;
    std::unique_ptr<uint32_t[]> data;
    MemoryFile file;
    uint32_t fileType = 0; // the file type code of the linked-layer entry

    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(data.get()); }
};

struct Document
{
    uint16_t version = 1; // 1 PSD, 2 PSB
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerChannel = 0;
    uint16_t colorMode = 0;
    uint16_t channelCount = 0;
    uint64_t layerMaskSectionOffset = 0;
    uint64_t layerMaskSectionLength = 0;
    bool cutShort = false; // the layer section ran past the end of the file
};

struct Channel
{
    uint64_t fileOffset = 0;
    uint64_t size = 0;
    PlaneBytes data; // empty until extraction; samples at the document depth, host order
    int16_t type = 0;
};

struct Mask
{
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    uint64_t fileOffset = 0;
    uint64_t size = 0;
    PlaneBytes data;
    double feather = 0.0;
    uint8_t density = 0;
    uint8_t defaultColor = 0;
    bool disabled = false; // turned off by the artist: kept, but not applied
};

struct Layer
{
    Layer* parent = nullptr;
    std::string name;            // single-byte name, or the ASCII form of the Unicode name
    std::string smartObjectGuid; // the placed layer's unique id; empty when none
    std::u16string unicodeName;
    bool hasUnicodeName = false;
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<Channel> channels;
    std::unique_ptr<Mask> layerMask;
    std::unique_ptr<Mask> vectorMask;
    std::unique_ptr<SmartObjectData> smartObject; // the embedded file stored for this layer
    uint32_t blendModeKey = 0;
    uint8_t opacity = 255;
    uint8_t clipping = 0;
    uint32_t type = 0; // 0 layer, 1 open folder, 2 closed folder, 3 bounding divider
    bool visible = true;
    bool isPassThrough = false;
};

struct LayerMaskSection
{
    std::vector<std::unique_ptr<Layer>> layers; // file order: bottom of the stack first
    bool hasTransparencyMask = false;
    // Records or channel data were missing: the file was cut short or damaged, and what the
    // section holds is only part of the document.
    bool damaged = false;
};

// The header and section boundaries, or null with a diagnostic.
std::unique_ptr<Document> CreateDocument(const MemoryFile& file);
// The layer records, or null when the document has none or they cannot be read. A stopped parse
// keeps the records read, a record with a damaged additional block with what came before it;
// when records were left unread, their channels tell where the pixels of the records read lie,
// so unless what follows them is exactly those pixels, no channel keeps any data.
std::unique_ptr<LayerMaskSection> ParseLayerMaskSection(const Document& document,
                                                        const MemoryFile& file);
// Decompresses only the record's layer mask into its data vector (left empty when the mask's
// plane is damaged or too large, and when the mask is turned off). Its samples are channel -2,
// or -3 when the record has a vector mask too. Returns false when the record's planes are too
// large.
bool ExtractLayerMask(const Document& document, const MemoryFile& file, Layer& layer);
// Decompresses rows [firstRow, endRow) of one of the record's channels into out, row firstRow
// first, without keeping the rows before it: what a trimmed layer needs of a tall plane. Returns
// false (out empty) when the data is damaged, the rows lie outside the record or its planes are
// too large.
bool ExtractChannelRows(const Document& document, const MemoryFile& file, const Layer& layer,
                        const Channel& channel, int64_t firstRow, int64_t endRow, PlaneBytes& out);

} // namespace psd
