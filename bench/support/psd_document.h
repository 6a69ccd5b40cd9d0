#pragma once

// Writes layered documents for the import benchmarks the way a painting program stores them: every
// layer's planes ZIP-compressed with prediction, an 8-bit document's layers in the layer section
// and a 16-bit one's in an "Lr16" block. Link the bench with ZLIB::ZLIB.

#include <QByteArray>

#include <sys/mman.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace benchpsd {

struct BigEndianBytes
{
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
    void tag(const char* k) { data.append(k, 4); }
};

// Scratch memory of its own pages, handed back to the system when it goes: documents are written
// on worker threads, whose heaps would otherwise keep their buffers resident through what the
// bench then measures.
class Scratch
{
public:
    explicit Scratch(size_t bytes) : m_bytes(bytes)
    {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_data = block == MAP_FAILED ? nullptr : static_cast<uint8_t*>(block);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        if (m_data)
            munmap(m_data, m_bytes);
    }
    uint8_t* data() const { return m_data; }
    size_t size() const { return m_data ? m_bytes : 0; }

private:
    uint8_t* m_data = nullptr;
    size_t m_bytes = 0;
};

// A compressed plane: its bytes, a view of scratch memory it keeps.
struct Plane
{
    std::shared_ptr<Scratch> memory;
    QByteArray bytes;
};

// One plane of `depth` bits (8 or 16), ZIP with prediction: row deltas of big-endian samples, then
// deflate at the fastest level. `sample` gives values in the depth's range. Empty on failure.
inline Plane predictedPlane(int width, int height, int depth,
                            const std::function<uint16_t(int, int)>& sample)
{
    const size_t bytes = depth == 16 ? 2 : 1;
    Scratch rows(size_t(width) * size_t(height) * bytes);
    if (!rows.size())
        return Plane();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + size_t(y) * size_t(width) * bytes;
        uint16_t previous = 0;
        for (int x = 0; x < width; ++x) {
            const uint16_t v = sample(x, y);
            const uint16_t d = x == 0 ? v : uint16_t(v - previous);
            previous = v;
            if (bytes == 2) {
                row[2 * x] = uint8_t(d >> 8);
                row[2 * x + 1] = uint8_t(d);
            } else {
                row[x] = uint8_t(d);
            }
        }
    }
    uLongf size = compressBound(uLong(rows.size()));
    auto packed = std::make_shared<Scratch>(size_t(size) + 2);
    if (!packed->size() ||
        compress2(packed->data() + 2, &size, rows.data(), uLong(rows.size()), 1) != Z_OK)
        return Plane();
    packed->data()[0] = 0;
    packed->data()[1] = 3;
    Plane plane;
    plane.bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(packed->data()), qsizetype(size) + 2);
    plane.memory = std::move(packed);
    return plane;
}

// One layer covering the whole canvas: its alpha, red, green and blue planes (shared between
// layers where they are the same) and its name.
struct CanvasLayer
{
    QByteArray name;
    std::array<const QByteArray*, 4> planes{};
};

// An RGB document of `side` x `side` pixels at `depth` bits whose layers cover the canvas, the
// first layer at the bottom. The merged image is left empty: the layer import does not read it.
inline QByteArray layeredDocument(int side, int depth, const std::vector<CanvasLayer>& layers)
{
    BigEndianBytes info;
    info.u16(uint16_t(layers.size()));
    for (const CanvasLayer& layer : layers) {
        info.u32(0);
        info.u32(0);
        info.u32(uint32_t(side));
        info.u32(uint32_t(side));
        info.u16(4);
        const int16_t types[4] = {-1, 0, 1, 2};
        for (int c = 0; c < 4; ++c) {
            info.u16(uint16_t(types[c]));
            info.u32(uint32_t(layer.planes[size_t(c)]->size()));
        }
        info.tag("8BIM");
        info.tag("norm");
        info.u8(255);
        info.u8(0);
        info.u8(0);
        info.u8(0);
        info.u32(4 + 4 + 12);
        info.u32(0); // mask
        info.u32(0); // blending ranges
        info.u8(uint8_t(layer.name.size()));
        info.data.append(layer.name);
        for (int pad = 1 + int(layer.name.size()); pad < 12; ++pad)
            info.u8(0);
    }
    for (const CanvasLayer& layer : layers)
        for (const QByteArray* plane : layer.planes)
            info.data.append(*plane);
    while (info.data.size() % 4)
        info.u8(0);

    BigEndianBytes doc;
    doc.tag("8BPS");
    doc.u16(1);
    for (int i = 0; i < 6; ++i)
        doc.u8(0);
    doc.u16(3);
    doc.u32(uint32_t(side));
    doc.u32(uint32_t(side));
    doc.u16(uint16_t(depth));
    doc.u16(3);
    doc.u32(0); // colour mode data
    doc.u32(0); // image resources
    if (depth == 16) {
        doc.u32(uint32_t(4 + 4 + 12 + info.data.size()));
        doc.u32(0); // layer information of the 8-bit reader: empty
        doc.u32(0); // global layer mask
        doc.tag("8BIM");
        doc.tag("Lr16");
        doc.u32(uint32_t(info.data.size()));
        doc.data.append(info.data);
    } else {
        doc.u32(uint32_t(4 + info.data.size() + 4));
        doc.u32(uint32_t(info.data.size()));
        doc.data.append(info.data);
        doc.u32(0); // global layer mask
    }
    doc.u16(0); // merged image: raw, and empty
    return doc.data;
}

} // namespace benchpsd
