#pragma once

// Writes small layered PSD and PSB documents byte by byte, so that the reader's tests build exactly
// the structure they need (compression, depth, folders, masks, names) without sample files.

#include <zlib.h>

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace psdtest {

enum Compression : uint16_t { Raw = 0, Rle = 1, Zip = 2, ZipPredicted = 3 };

struct TestChannel
{
    int16_t type = 0;
    std::vector<uint8_t> bytes; // big-endian samples at the document depth, row by row
    Compression compression = Raw;
};

// An additional-information block: its key and its data, written unpadded in its length.
struct TestBlock
{
    std::string key;
    QByteArray data;
};

struct TestMask
{
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    uint8_t defaultColor = 0;
    uint8_t flags = 0;              // besides "from vector data" and "parameters follow"
    std::optional<uint8_t> density; // written as a mask parameter when set
    std::optional<double> feather;  // the same
    std::vector<uint8_t> bytes;     // the -2 channel's samples; empty for none
};

struct TestLayer
{
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::vector<TestChannel> channels;
    uint8_t opacity = 255;
    bool visible = true;
    std::string name;
    std::optional<std::u16string> unicodeName;
    std::optional<uint32_t> sectionType; // "lsct"
    bool passThrough = false;            // "lsct" of 12 bytes with "pass"
    std::optional<TestMask> mask;        // the pixel mask: channel -2, or -3 beside a vector mask
    std::optional<TestMask> vectorMask;  // the raster of a vector mask: channel -2
    int maskBlockLength = 0;             // 0: what the masks and their parameters take
    std::vector<TestBlock> blocks;       // after "luni" and "lsct"
    std::map<size_t, uint64_t> declaredLengths; // channel index: length written instead
    std::map<size_t, int> encodedRows;          // channel index: only these first rows are encoded
};

struct TestDocument
{
    uint16_t version = 1;
    uint32_t width = 4, height = 4;
    uint16_t depth = 8;
    uint16_t mode = 3;
    std::vector<TestLayer> layers;
    bool inLr16 = false;                     // layers in a global "Lr16" block, empty layer info
    std::vector<TestBlock> globalBlocks;     // after the global mask (and "Lr16")
    bool layerInfoLengthInUpperHalf = false; // a PSB's 8-byte field holding a 4-byte length
};

// Keys whose length takes 8 bytes in a PSB.
inline bool longLengthKey(const std::string& k)
{
    static const char* const keys[] = {"LMsk", "Lr16", "Lr32", "Layr", "Mt16", "Mt32", "Mtrn",
                                       "Alph", "FMsk", "lnk2", "lnk3", "lnkE", "FEid", "FXid",
                                       "FELS", "PxSD", "artd", "cinf", "extd", "extn", "pths"};
    for (const char* key : keys)
        if (k == key)
            return true;
    return false;
}

class Bytes
{
public:
    QByteArray data;
    void u8(uint8_t v) { data.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v >> 8));
        u8(uint8_t(v));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v >> 16));
        u16(uint16_t(v));
    }
    void u64(uint64_t v)
    {
        u32(uint32_t(v >> 32));
        u32(uint32_t(v));
    }
    void f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    void len(bool psb, uint64_t v) { psb ? u64(v) : u32(uint32_t(v)); }
    void raw(const QByteArray& b) { data.append(b); }
    void raw(const std::vector<uint8_t>& b)
    {
        data.append(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    }
    void tag(const char* k) { data.append(k, 4); }
};

inline std::vector<uint8_t> plane8(int w, int h, const std::function<uint8_t(int, int)>& f)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(f(x, y));
    return out;
}
inline std::vector<uint8_t> fill8(int w, int h, uint8_t v)
{
    return std::vector<uint8_t>(size_t(w * h), v);
}
inline std::vector<uint8_t> fill16(int w, int h, uint16_t v)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < w * h; ++i) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    }
    return out;
}
inline std::vector<uint8_t> fill32(int w, int h, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    std::vector<uint8_t> out;
    for (int i = 0; i < w * h; ++i)
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(uint8_t(v >> s));
    return out;
}

inline QByteArray encodePlane(const std::vector<uint8_t>& bytes, Compression c, int w, int h,
                              int depth, bool psb)
{
    Bytes out;
    out.u16(c);
    const size_t rowBytes = size_t(w) * size_t(depth / 8);
    if (c == Raw) {
        out.raw(bytes);
    } else if (c == Rle) {
        std::vector<QByteArray> rows;
        for (int y = 0; y < h; ++y) {
            QByteArray row;
            const uint8_t* src = bytes.data() + size_t(y) * rowBytes;
            size_t x = 0;
            while (x < rowBytes) {
                // A run of equal bytes where there is one, else a literal.
                size_t run = 1;
                while (x + run < rowBytes && run < 128 && src[x + run] == src[x])
                    ++run;
                if (run >= 2) {
                    row.append(char(int8_t(1 - int(run))));
                    row.append(char(src[x]));
                } else {
                    row.append(char(0));
                    row.append(char(src[x]));
                }
                x += run;
            }
            rows.push_back(row);
        }
        for (const auto& row : rows)
            psb ? out.u32(uint32_t(row.size())) : out.u16(uint16_t(row.size()));
        for (const auto& row : rows)
            out.raw(row);
    } else {
        std::vector<uint8_t> data = bytes;
        data.resize(std::min(data.size(), rowBytes * size_t(h)));
        if (c == ZipPredicted) {
            for (int y = 0; y < h; ++y) {
                uint8_t* row = data.data() + size_t(y) * rowBytes;
                if (depth == 8) {
                    for (size_t x = rowBytes - 1; x >= 1; --x)
                        row[x] = uint8_t(row[x] - row[x - 1]);
                } else if (depth == 16) {
                    for (int x = w - 1; x >= 1; --x) {
                        const uint16_t cur = uint16_t((row[2 * x] << 8) | row[2 * x + 1]);
                        const uint16_t prev = uint16_t((row[2 * x - 2] << 8) | row[2 * x - 1]);
                        const uint16_t d = uint16_t(cur - prev);
                        row[2 * x] = uint8_t(d >> 8);
                        row[2 * x + 1] = uint8_t(d);
                    }
                } else {
                    std::vector<uint8_t> planes(rowBytes);
                    for (int x = 0; x < w; ++x)
                        for (int b = 0; b < 4; ++b)
                            planes[size_t(b * w + x)] = row[size_t(x * 4 + b)];
                    for (size_t x = rowBytes - 1; x >= 1; --x)
                        planes[x] = uint8_t(planes[x] - planes[x - 1]);
                    std::memcpy(row, planes.data(), rowBytes);
                }
            }
        }
        uLongf size = compressBound(uLong(data.size()));
        std::vector<uint8_t> z(size);
        compress2(z.data(), &size, data.data(), uLong(data.size()), 6);
        z.resize(size);
        out.raw(z);
    }
    return out.data;
}

// The mask whose samples a mask channel holds: -2 the vector mask's raster when there is one,
// else the pixel mask; -3 the pixel mask beside a vector mask.
inline const TestMask* maskOfChannel(const TestLayer& layer, int16_t type)
{
    if (type == -3)
        return layer.mask ? &*layer.mask : nullptr;
    if (type != -2)
        return nullptr;
    if (layer.vectorMask)
        return &*layer.vectorMask;
    return layer.mask ? &*layer.mask : nullptr;
}

inline QByteArray layerInfoBody(const TestDocument& doc)
{
    const bool psb = doc.version == 2;
    Bytes b;
    b.u16(uint16_t(doc.layers.size()));
    std::vector<std::vector<QByteArray>> encoded;
    for (const auto& layer : doc.layers) {
        std::vector<QByteArray> planes;
        const int w = int(int64_t(layer.right) - layer.left),
                  h = int(int64_t(layer.bottom) - layer.top);
        for (size_t c = 0; c < layer.channels.size(); ++c) {
            const auto& ch = layer.channels[c];
            const auto rows = layer.encodedRows.find(c);
            if (rows != layer.encodedRows.end())
                planes.push_back(
                    encodePlane(ch.bytes, ch.compression, w, rows->second, doc.depth, psb));
            else if (const TestMask* m = maskOfChannel(layer, ch.type))
                planes.push_back(encodePlane(ch.bytes, ch.compression, m->right - m->left,
                                             m->bottom - m->top, doc.depth, psb));
            else
                planes.push_back(encodePlane(ch.bytes, ch.compression, w, h, doc.depth, psb));
        }
        encoded.push_back(planes);
        b.u32(uint32_t(layer.top));
        b.u32(uint32_t(layer.left));
        b.u32(uint32_t(layer.bottom));
        b.u32(uint32_t(layer.right));
        b.u16(uint16_t(layer.channels.size()));
        for (size_t i = 0; i < layer.channels.size(); ++i) {
            b.u16(uint16_t(layer.channels[i].type));
            const auto declared = layer.declaredLengths.find(i);
            b.len(psb, declared != layer.declaredLengths.end() ? declared->second
                                                               : uint64_t(planes[i].size()));
        }
        b.tag("8BIM");
        b.tag("norm");
        b.u8(layer.opacity);
        b.u8(0);
        b.u8(layer.visible ? 0 : 0x02);
        b.u8(0);
        Bytes extra;
        if (layer.mask || layer.vectorMask) {
            // The published layout: rectangle, default colour and flags of the first mask; with
            // both masks, the pixel mask's flags, default colour and rectangle; then the
            // parameters; at least 20 bytes.
            const TestMask* user = layer.mask ? &*layer.mask : nullptr;
            const TestMask* vector = layer.vectorMask ? &*layer.vectorMask : nullptr;
            uint8_t present = 0;
            if (user && user->density)
                present |= 0x01;
            if (user && user->feather)
                present |= 0x02;
            if (vector && vector->density)
                present |= 0x04;
            if (vector && vector->feather)
                present |= 0x08;
            const uint8_t withParameters = present ? 0x10 : 0;
            Bytes mb;
            const TestMask& first = vector ? *vector : *user;
            mb.u32(uint32_t(first.top));
            mb.u32(uint32_t(first.left));
            mb.u32(uint32_t(first.bottom));
            mb.u32(uint32_t(first.right));
            mb.u8(first.defaultColor);
            mb.u8(uint8_t(first.flags | (vector ? 0x08 : 0) | withParameters));
            if (vector && user) {
                mb.u8(uint8_t(user->flags | withParameters));
                mb.u8(user->defaultColor);
                mb.u32(uint32_t(user->top));
                mb.u32(uint32_t(user->left));
                mb.u32(uint32_t(user->bottom));
                mb.u32(uint32_t(user->right));
            }
            if (present) {
                mb.u8(present);
                if (present & 0x01)
                    mb.u8(*user->density);
                if (present & 0x02)
                    mb.f64(*user->feather);
                if (present & 0x04)
                    mb.u8(*vector->density);
                if (present & 0x08)
                    mb.f64(*vector->feather);
            }
            while (mb.data.size() < std::max(20, layer.maskBlockLength))
                mb.u8(0);
            const int length = layer.maskBlockLength ? layer.maskBlockLength : int(mb.data.size());
            extra.u32(uint32_t(length));
            extra.raw(mb.data.left(length));
        } else {
            extra.u32(0);
        }
        extra.u32(0); // blending ranges
        extra.u8(uint8_t(layer.name.size()));
        extra.data.append(layer.name.data(), qsizetype(layer.name.size()));
        while ((extra.data.size() - 8) % 4 != 0 || extra.data.size() - 8 < 4)
            extra.u8(0);
        if (layer.unicodeName) {
            extra.tag("8BIM");
            extra.tag("luni");
            const auto& u = *layer.unicodeName;
            uint32_t length = uint32_t(4 + 2 * u.size());
            const uint32_t padded = (length + 3) / 4 * 4;
            extra.u32(padded);
            extra.u32(uint32_t(u.size()));
            for (char16_t c : u)
                extra.u16(uint16_t(c));
            for (uint32_t i = length; i < padded; ++i)
                extra.u8(0);
        }
        if (layer.sectionType) {
            extra.tag("8BIM");
            extra.tag("lsct");
            extra.u32(layer.passThrough ? 12 : 4);
            extra.u32(*layer.sectionType);
            if (layer.passThrough) {
                extra.tag("8BIM");
                extra.tag("pass");
            }
        }
        for (const auto& block : layer.blocks) {
            extra.tag("8BIM");
            extra.data.append(block.key.data(), 4);
            extra.len(psb && longLengthKey(block.key), uint64_t(block.data.size()));
            extra.raw(block.data);
            if (block.data.size() % 2)
                extra.u8(0);
        }
        b.u32(uint32_t(extra.data.size()));
        b.raw(extra.data);
    }
    for (const auto& planes : encoded)
        for (const auto& p : planes)
            b.raw(p);
    return b.data;
}

inline QByteArray writePsd(const TestDocument& doc)
{
    const bool psb = doc.version == 2;
    Bytes out;
    out.tag("8BPS");
    out.u16(doc.version);
    for (int i = 0; i < 6; ++i)
        out.u8(0);
    out.u16(3);
    out.u32(doc.height);
    out.u32(doc.width);
    out.u16(doc.depth);
    out.u16(doc.mode);
    out.u32(0); // colour mode data
    out.u32(0); // image resources
    Bytes section;
    const QByteArray info = layerInfoBody(doc);
    if (doc.inLr16) {
        section.len(psb, 0);
        section.u32(0); // global layer mask
        section.tag("8BIM");
        section.tag("Lr16");
        QByteArray padded = info;
        while (padded.size() % 4)
            padded.append('\0');
        section.len(psb, uint64_t(padded.size()));
        section.raw(padded);
    } else {
        QByteArray padded = info;
        while (padded.size() % 2)
            padded.append('\0');
        section.len(psb, doc.layerInfoLengthInUpperHalf ? uint64_t(padded.size()) << 32
                                                        : uint64_t(padded.size()));
        section.raw(padded);
        section.u32(0);
    }
    for (const auto& block : doc.globalBlocks) {
        section.tag("8BIM");
        section.data.append(block.key.data(), 4);
        section.len(psb && longLengthKey(block.key), uint64_t(block.data.size()));
        section.raw(block.data);
        while (section.data.size() % 4)
            section.u8(0);
    }
    out.len(psb, uint64_t(section.data.size()));
    out.raw(section.data);
    // Merged image data: not read by the layer import.
    out.u16(0);
    return out.data;
}

// A layer of solid colour over the rectangle, 8 bits RGBA (alpha channel -1).
inline TestLayer solidLayer(const std::string& name, int left, int top, int right, int bottom,
                            uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255, Compression c = Raw)
{
    TestLayer l;
    l.name = name;
    l.left = left;
    l.top = top;
    l.right = right;
    l.bottom = bottom;
    const int w = right - left, h = bottom - top;
    l.channels = {{-1, fill8(w, h, a), c},
                  {0, fill8(w, h, r), c},
                  {1, fill8(w, h, g), c},
                  {2, fill8(w, h, b), c}};
    return l;
}

inline TestLayer divider(const std::string& name = "</Layer group>")
{
    TestLayer l;
    l.name = name;
    l.sectionType = 3;
    return l;
}

inline TestLayer folder(const std::string& name, bool visible = true)
{
    TestLayer l;
    l.name = name;
    l.visible = visible;
    l.sectionType = 1;
    return l;
}

// A Unicode string of descriptors and linked-layer entries: a count of units, then the units.
inline void unicodeString(Bytes& b, const std::u16string& text)
{
    b.u32(uint32_t(text.size()));
    for (char16_t c : text)
        b.u16(uint16_t(c));
}

// A key or class id of a descriptor in its short form: length 0 and four characters.
inline void descriptorKey(Bytes& b, const char* k)
{
    b.u32(0);
    b.tag(k);
}

// A descriptor item: its key, its type and the value bytes as given.
struct DescriptorItem
{
    const char* key;
    const char* type;
    QByteArray value;
};

// A descriptor with version 16 in front, as placed-layer and linked-layer blocks carry it.
inline QByteArray versionedDescriptor(const std::vector<DescriptorItem>& items)
{
    Bytes b;
    b.u32(16);
    unicodeString(b, u"");
    descriptorKey(b, "null");
    b.u32(uint32_t(items.size()));
    for (const auto& item : items) {
        descriptorKey(b, item.key);
        b.tag(item.type);
        b.raw(item.value);
    }
    return b.data;
}

// A "SoLd" block naming the id of its content; an empty id writes a block without one.
inline QByteArray placedLayerBlock(const std::string& id)
{
    Bytes b;
    b.tag("soLD");
    b.u32(4);
    std::vector<DescriptorItem> items;
    Bytes width;
    width.u32(0x4040'0000); // a double's upper half
    width.u32(0);
    items.push_back({"Wdth", "doub", width.data});
    if (!id.empty()) {
        Bytes text;
        std::u16string units(id.begin(), id.end());
        units.push_back(u'\0'); // the writer's terminating unit
        unicodeString(text, units);
        items.push_back({"Idnt", "TEXT", text.data});
    }
    b.raw(versionedDescriptor(items));
    return b.data;
}

// One linked-layer entry after its length field.
struct LinkedEntry
{
    std::string type = "liFD";
    uint32_t version = 2;
    std::string id;
    QByteArray payload;                     // written after the header of a "liFD" entry
    std::optional<uint64_t> declaredLength; // written instead of the payload's length
    std::optional<QByteArray> openDescriptor;
    uint32_t fileType = 0x706E6720; // "png "
};

inline QByteArray linkedEntry(const LinkedEntry& e)
{
    Bytes b;
    b.tag(e.type.c_str());
    b.u32(e.version);
    b.u8(uint8_t(e.id.size()));
    b.data.append(e.id.data(), qsizetype(e.id.size()));
    unicodeString(b, u"part.png");
    b.u32(e.fileType);
    b.tag("8BIM");
    b.u64(e.declaredLength.value_or(uint64_t(e.payload.size())));
    b.u8(e.openDescriptor ? 1 : 0);
    if (e.openDescriptor)
        b.raw(*e.openDescriptor);
    b.raw(e.payload);
    if (e.version >= 5)
        unicodeString(b, u"child");
    if (e.version >= 6)
        b.u64(0);
    if (e.version >= 7)
        b.u8(0);
    return b.data;
}

// An "lnk2" block: each entry with its 8-byte length, padded to 4 from the start of the block.
inline QByteArray linkedLayerBlock(const std::vector<LinkedEntry>& entries)
{
    Bytes b;
    for (const auto& e : entries) {
        const QByteArray body = linkedEntry(e);
        b.u64(uint64_t(body.size()));
        b.raw(body);
        while (b.data.size() % 4)
            b.u8(0);
    }
    return b.data;
}

} // namespace psdtest
