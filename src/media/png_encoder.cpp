#include "media/png_encoder.h"

#include "platform/deflate_piece.h"
#include "platform/parallel_tasks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A band's rows are deflated on their own; about 4 MB of filtered rows keeps the bands many
// enough to share out and long enough that restarting the compressor's window at each costs
// nothing measurable.
constexpr qsizetype kBandBytes = 4 * 1024 * 1024;
// zlib's fastest level: large pictures made by the program are saved often and read rarely.
constexpr int kPngDeflateLevel = 1;
constexpr qsizetype kMaxRowBytes = qsizetype(1) << 24;

// GCC's default cost model at -O2 leaves the filter loop scalar; it is the encoder's hottest.
#if defined(__GNUC__) && !defined(__clang__)
#define VK_VECTORISED_LOOP __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define VK_VECTORISED_LOOP
#endif

enum PngFilter : uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterPaeth = 4 };

// One chunk: length, type, data (the parts in order), and the CRC of type and data.
void appendChunk(QByteArray& out, const char type[4], std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView data : parts)
        size += data.size();
    appendBigEndian32(out, quint32(size));
    out.append(type, 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(type), 4);
    // zlib reads a null buffer as a request for the initial value, so empty data adds none.
    for (const QByteArrayView data : parts) {
        out.append(data);
        if (!data.isEmpty())
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), z_size_t(data.size()));
    }
    appendBigEndian32(out, quint32(crc));
}

// Row y of a 32-bit ARGB image as the R, G, B, A bytes a PNG stores.
void rgbaRow(const QImage& image, int y, uint8_t* out)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The width once: the loop would otherwise call out of line for it at every pixel.
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        out[4 * x] = uint8_t(qRed(p));
        out[4 * x + 1] = uint8_t(qGreen(p));
        out[4 * x + 2] = uint8_t(qBlue(p));
        out[4 * x + 3] = uint8_t(qAlpha(p));
    }
}

// The byte of a, b or c nearest to a + b - c, ties going to a, then b; written without branches
// so that the row loop vectorises.
inline int paethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

inline unsigned signedMagnitude(uint8_t v)
{
    return unsigned(std::abs(int(int8_t(v))));
}

// The three candidate filters of one row past its first pixel, and the sum of each one's bytes
// read as signed values. The buffers never overlap, said so that the compiler vectorises.
VK_VECTORISED_LOOP void filterCandidates(const uint8_t* __restrict row,
                                         const uint8_t* __restrict above, uint8_t* __restrict sub,
                                         uint8_t* __restrict up, uint8_t* __restrict paeth,
                                         qsizetype size, unsigned* __restrict costs)
{
    unsigned costSub = 0, costUp = 0, costPaeth = 0;
    for (qsizetype i = 4; i < size; ++i) {
        const int a = row[i - 4];
        const int b = above[i];
        const int c = above[i - 4];
        const uint8_t s = uint8_t(row[i] - a);
        const uint8_t u = uint8_t(row[i] - b);
        const uint8_t p = uint8_t(row[i] - paethPredictor(a, b, c));
        sub[i] = s;
        up[i] = u;
        paeth[i] = p;
        costSub += signedMagnitude(s);
        costUp += signedMagnitude(u);
        costPaeth += signedMagnitude(p);
    }
    costs[0] += costSub;
    costs[1] += costUp;
    costs[2] += costPaeth;
}

// Filters one row of `size` bytes (4 per pixel) against the previous row (zeros above the first
// one), writing the filter type byte and the filtered bytes to `out`. Of Sub, Up and Paeth, the
// one whose bytes, read as signed values, sum to the least magnitude is kept (libpng's own
// heuristic): gradients favour Sub or Up, painted texture Paeth.
void filterRow(const uint8_t* row, const uint8_t* above, qsizetype size, uint8_t* out,
               std::vector<uint8_t>& scratch)
{
    scratch.resize(std::size_t(size) * 3);
    uint8_t* sub = scratch.data();
    uint8_t* up = sub + size;
    uint8_t* paeth = up + size;
    // A row holds at most 2^24 bytes here and each adds at most 128: the sums fit.
    unsigned costs[3] = {0, 0, 0};
    // The first pixel has nothing to its left: Sub keeps it, Paeth predicts from above.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, size); ++i) {
        sub[i] = row[i];
        up[i] = uint8_t(row[i] - above[i]);
        paeth[i] = up[i];
        costs[0] += signedMagnitude(sub[i]);
        costs[1] += signedMagnitude(up[i]);
        costs[2] += signedMagnitude(paeth[i]);
    }
    filterCandidates(row, above, sub, up, paeth, size, costs);
    const uint8_t* chosen = paeth;
    out[0] = kFilterPaeth;
    if (costs[0] <= costs[1] && costs[0] <= costs[2]) {
        chosen = sub;
        out[0] = kFilterSub;
    } else if (costs[1] <= costs[2]) {
        chosen = up;
        out[0] = kFilterUp;
    }
    std::memcpy(out + 1, chosen, std::size_t(size));
}

// Rows [from, to) filtered and deflated as raw deflate data, ended on a byte boundary or, for
// the last band, with the stream's final block.
ZlibStreamPiece deflateBand(const QImage& image, int from, int to, bool last)
{
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    std::vector<uint8_t> above(std::size_t(rowBytes), 0);
    std::vector<uint8_t> current(static_cast<std::size_t>(rowBytes));
    std::vector<uint8_t> scratch;
    std::vector<uint8_t> filtered(std::size_t(rowBytes + 1) * std::size_t(to - from));
    if (from > 0)
        rgbaRow(image, from - 1, above.data());
    for (int y = from; y < to; ++y) {
        rgbaRow(image, y, current.data());
        filterRow(current.data(), above.data(), rowBytes,
                  filtered.data() + std::size_t(rowBytes + 1) * std::size_t(y - from), scratch);
        above.swap(current);
    }
    ZlibStreamPiece band =
        deflateChecksummedStreamPiece(reinterpret_cast<const char*>(filtered.data()),
                                      qsizetype(filtered.size()), kPngDeflateLevel, last);
    // The bound reserved room for incompressible rows; the band waits for the others holding
    // only what it produced.
    band.bytes.squeeze();
    return band;
}

} // namespace

QByteArray encodePngFast(const QImage& source, int threads)
{
    if (source.isNull())
        return QByteArray();
    const QImage image = source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return QByteArray();
    const qsizetype rowBytes = qsizetype(image.width()) * 4 + 1;
    // Rows up to 4 million pixels wide: the filter's sums and zlib's 32-bit counters fit.
    if (rowBytes > kMaxRowBytes)
        return QByteArray();
    const int rowsPerBand = int(std::max<qsizetype>(1, kBandBytes / rowBytes));
    const int height = image.height();
    const std::size_t bands = std::size_t((height + rowsPerBand - 1) / rowsPerBand);

    std::vector<ZlibStreamPiece> deflated(bands);
    runParallelTasks(bands, std::size_t(std::max(threads, 0)), [&](std::size_t i) {
        const int from = int(i) * rowsPerBand;
        const int to = std::min(height, from + rowsPerBand);
        deflated[i] = deflateBand(image, from, to, i + 1 == bands);
    });

    QByteArray out;
    out.reserve(8 + 25 + 12 + zlibStreamSize(deflated) + 12 * qsizetype(bands));
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian32(header, quint32(image.width()));
    appendBigEndian32(header, quint32(height));
    // 8 bits per sample, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.append("\x08\x06\x00\x00\x00", 5);
    appendChunk(out, "IHDR", {header});

    // One image data chunk per band: the first opens the zlib stream, the last closes it.
    const bool streamed =
        emitZlibStream(deflated, kPngDeflateLevel,
                       [&out](QByteArrayView head, QByteArrayView body, QByteArrayView tail) {
                           appendChunk(out, "IDAT", {head, body, tail});
                       });
    if (!streamed)
        return QByteArray();
    appendChunk(out, "IEND", {});
    return out;
}
