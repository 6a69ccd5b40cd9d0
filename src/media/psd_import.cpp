#include "media/psd_import.h"

#include "media/png_encoder.h"
#include "media/psd_reader.h"
#include "model/image.h"
#include "platform/allocator_tuning.h"
#include "platform/parallel_tasks.h"
#include "platform/releasable_file_bytes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

const QString kPsdFrameMimeType = QStringLiteral("application/x-vellumkin-psd-frame");

namespace {

const char* const kOpenFailed =
    QT_TRANSLATE_NOOP("PsdImport", "The Photoshop file could not be opened.");
const char* const kReadFailed =
    QT_TRANSLATE_NOOP("PsdImport", "The Photoshop file could not be read.");
const char* const kBadMode = QT_TRANSLATE_NOOP(
    "PsdImport",
    "This Photoshop file uses a color mode Vellumkin cannot import.\nSupported modes are RGB "
    "and grayscale, at 8, 16, or 32 bits.");
const char* const kNothingVisible =
    QT_TRANSLATE_NOOP("PsdImport", "This Photoshop file has no visible image layers to import.");
const char* const kDamagedNothing = QT_TRANSLATE_NOOP(
    "PsdImport", "The Photoshop file is damaged: none of its layers could be read.");

constexpr int64_t kMaxLayerPixels = 80'000'000;

// One sample of a plane at the document depth, as 8 bits.
template <int Depth> inline uint8_t sample8(const uint8_t* plane, size_t index)
{
    if constexpr (Depth == 8) {
        return plane[index];
    } else if constexpr (Depth == 16) {
        uint16_t v;
        std::memcpy(&v, plane + index * 2, 2);
        return uint8_t(v >> 8);
    } else {
        float f;
        std::memcpy(&f, plane + index * 4, 4);
        if (!(f >= 0.0f)) // also NaN
            return 0;
        if (f > 1.0f)
            return 255;
        return uint8_t(std::lround(double(f) * 255.0));
    }
}

// Rows [first, end) of the first channel of the type whose data decodes; false when none does.
bool decodeChannel(const psd::Document& doc, const psd::MemoryFile& file, const psd::Layer& layer,
                   int16_t type, int64_t first, int64_t end, psd::PlaneBytes& out)
{
    const size_t needed = size_t((end - first) * (int64_t(layer.right) - int64_t(layer.left))) *
                          size_t(doc.bitsPerChannel / 8);
    for (const auto& channel : layer.channels) {
        if (channel.type != type)
            continue;
        if (psd::ExtractChannelRows(doc, file, layer, channel, first, end, out) &&
            out.size() >= needed)
            return true;
        psd::PlaneBytes().swap(out);
    }
    return false;
}

// The colour planes of rows [first, end) of one record: red, green and blue (one gray plane
// three times in a grayscale document).
struct ColourRows
{
    psd::PlaneBytes red, green, blue;
    const uint8_t* r = nullptr;
    const uint8_t* g = nullptr;
    const uint8_t* b = nullptr;
    int64_t first = 0;

    bool decode(const psd::Document& doc, const psd::MemoryFile& file, const psd::Layer& layer,
                int64_t firstRow, int64_t endRow)
    {
        first = firstRow;
        if (doc.colorMode != 3) {
            if (!decodeChannel(doc, file, layer, 0, firstRow, endRow, red))
                return false;
            r = g = b = red.data();
            return true;
        }
        // The three planes inflate on threads of their own: one layer's colour is most of the
        // time its composing takes, and only a few layers are composed at once.
        psd::PlaneBytes* planes[3] = {&red, &green, &blue};
        bool ok[3] = {false, false, false};
        runParallelTasks(3, 3, [&](std::size_t i) {
            ok[i] = decodeChannel(doc, file, layer, int16_t(i), firstRow, endRow, *planes[i]);
        });
        if (!ok[0] || !ok[1] || !ok[2])
            return false;
        r = red.data();
        g = green.data();
        b = blue.data();
        return true;
    }
};

// Whether the record has a channel of the type at all (its data is not read).
bool hasChannel(const psd::Layer& layer, int16_t type)
{
    return std::any_of(layer.channels.begin(), layer.channels.end(),
                       [type](const psd::Channel& c) { return c.type == type; });
}

// The extracted planes of one record, checked complete, and what composes them.
struct LayerPlanes
{
    int64_t w = 0, h = 0;
    int64_t left = 0, top = 0;
    const uint8_t* alpha = nullptr; // null: opaque
    const psd::Mask* mask = nullptr;
    int64_t maskWidth = 0;
    uint32_t density = 255;
    uint32_t opacity = 255;
};

// The final alpha of every pixel: transparency, then the user mask, then the layer's opacity.
template <int Depth> void finalAlpha(const LayerPlanes& p, psd::PlaneBytes& out)
{
    const psd::Mask* mask = p.mask;
    const uint32_t d = p.density;
    if (!mask) {
        // The common case, kept free of the mask's branches so that it runs as plain loops the
        // compiler can vectorise.
        const size_t count = out.size();
        const uint32_t opacity = p.opacity;
        uint8_t* o = out.data();
        if (!p.alpha) {
            std::memset(o, int(255 * opacity / 255), count);
        } else if (opacity == 255) {
            for (size_t i = 0; i < count; ++i)
                o[i] = sample8<Depth>(p.alpha, i);
        } else {
            for (size_t i = 0; i < count; ++i)
                o[i] = uint8_t(uint32_t(sample8<Depth>(p.alpha, i)) * opacity / 255);
        }
        return;
    }
    for (int64_t y = 0; y < p.h; ++y) {
        uint8_t* row = out.data() + size_t(y * p.w);
        const int64_t dy = p.top + y;
        const bool maskRow = mask && dy >= mask->top && dy < mask->bottom;
        for (int64_t x = 0; x < p.w; ++x) {
            const size_t i = size_t(y * p.w + x);
            uint32_t a = p.alpha ? sample8<Depth>(p.alpha, i) : 255;
            if (mask) {
                const int64_t dx = p.left + x;
                uint32_t m = mask->defaultColor;
                if (maskRow && dx >= mask->left && dx < mask->right)
                    m = sample8<Depth>(mask->data.data(),
                                       size_t((dy - mask->top) * p.maskWidth + (dx - mask->left)));
                a = ((m * d + (255 - d) * 255) / 255) * a / 255;
            }
            row[x] = uint8_t(a * p.opacity / 255);
        }
    }
}

// Whether every pixel of the record that falls on the canvas is opaque enough for paper: the
// alpha alone, which rules out almost every layer before any colour is read.
bool paperAlpha(const LayerPlanes& p, const psd::PlaneBytes& alpha, int64_t canvasWidth,
                int64_t canvasHeight)
{
    for (int64_t cy = 0; cy < canvasHeight; ++cy) {
        const uint8_t* row = alpha.data() + size_t((cy - p.top) * p.w - p.left);
        for (int64_t cx = 0; cx < canvasWidth; ++cx)
            if (row[cx] < 250)
                return false;
    }
    return true;
}

// A full-canvas layer of near-white opaque paper is a background, not artwork. The colour rows
// begin at the canvas's top row.
template <int Depth>
bool paperColour(const LayerPlanes& p, const ColourRows& c, int64_t canvasWidth,
                 int64_t canvasHeight)
{
    for (int64_t cy = 0; cy < canvasHeight; ++cy) {
        for (int64_t cx = 0; cx < canvasWidth; ++cx) {
            const size_t i = size_t((cy - p.top - c.first) * p.w + (cx - p.left));
            if (sample8<Depth>(c.r, i) < 250 || sample8<Depth>(c.g, i) < 250 ||
                sample8<Depth>(c.b, i) < 250)
                return false;
        }
    }
    return true;
}

// The content rectangle's pixels; the colour rows begin at the rectangle's top row.
template <int Depth>
void composeRect(const LayerPlanes& p, const psd::PlaneBytes& alpha, const ColourRows& c,
                 const QRect& content, QImage& image)
{
    for (int y = 0; y < content.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const size_t start = size_t(int64_t(content.top() + y) * p.w + content.left());
        const size_t colourStart = size_t(int64_t(y) * p.w + content.left());
        for (int x = 0; x < content.width(); ++x) {
            const size_t i = start + size_t(x);
            const size_t k = colourStart + size_t(x);
            row[x] = (uint32_t(alpha[i]) << 24) | (uint32_t(sample8<Depth>(c.r, k)) << 16) |
                     (uint32_t(sample8<Depth>(c.g, k)) << 8) | sample8<Depth>(c.b, k);
        }
    }
}

// Whether any of eight alpha samples is 11 or more: a byte reaches 11 when its low seven bits
// plus 117 carry into the top bit, or when its top bit is set already.
inline bool anyVisible8(const uint8_t* samples)
{
    uint64_t v;
    std::memcpy(&v, samples, 8);
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kAdd = 0x7575757575757575ull;
    constexpr uint64_t kTop = 0x8080808080808080ull;
    return (((v & kLow) + kAdd) | v) & kTop;
}

// Told the content rectangle of a record (in the record's own coordinates) once it is known,
// before the colour planes are decoded.
using TrimmedToContent = std::function<void(const QRect&)>;

template <int Depth>
bool composeAtDepth(const psd::Document& doc, const psd::MemoryFile& file, psd::Layer& layer,
                    const LayerPlanes& p, psd::PlaneBytes& alphaPlane, int canvasWidth,
                    int canvasHeight, QImage& image, QRect& bounds, const TrimmedToContent& trimmed)
{
    // The final alpha comes first: what stays of the layer is known before any colour is
    // decoded, so only the rows that hold content are read of the colour planes, and only the
    // part that holds content becomes an image.
    psd::PlaneBytes alpha(size_t(p.w * p.h)); // every byte written by finalAlpha
    finalAlpha<Depth>(p, alpha);
    psd::PlaneBytes().swap(alphaPlane);
    if (canvasWidth > 0 && canvasHeight > 0 && p.left <= 0 && p.top <= 0 &&
        p.left + p.w >= canvasWidth && p.top + p.h >= canvasHeight &&
        paperAlpha(p, alpha, canvasWidth, canvasHeight)) {
        ColourRows paper;
        if (!paper.decode(doc, file, layer, -p.top, -p.top + canvasHeight))
            return false;
        if (paperColour<Depth>(p, paper, canvasWidth, canvasHeight))
            return false;
    }

    int64_t minX = p.w, minY = p.h, maxX = -1, maxY = -1;
    for (int64_t y = 0; y < p.h; ++y) {
        const uint8_t* row = alpha.data() + size_t(y * p.w);
        int64_t first = 0;
        // Eight samples at a time while none of them reaches 11: most rows of a large layer
        // are empty.
        while (first + 8 <= p.w && !anyVisible8(row + first))
            first += 8;
        while (first < p.w && row[first] < 11)
            ++first;
        if (first >= p.w)
            continue;
        int64_t last = p.w - 1;
        while (last >= 8 && !anyVisible8(row + last - 7))
            last -= 8;
        while (row[last] < 11)
            --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0)
        return false;
    const QRect content{QPoint{int(minX), int(minY)}, QPoint{int(maxX), int(maxY)}};
    if (trimmed)
        trimmed(content);
    ColourRows colour;
    if (!colour.decode(doc, file, layer, minY, maxY + 1))
        return false;
    image = QImage(content.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    composeRect<Depth>(p, alpha, colour, content, image);
    bounds = content.translated(int(p.left), int(p.top));
    return true;
}

// Composes one record into a trimmed image; false when the layer is left out.
bool composeLayer(const psd::Document& doc, const psd::MemoryFile& file, psd::Layer& layer,
                  int canvasWidth, int canvasHeight, QImage& image, QRect& bounds,
                  const TrimmedToContent& trimmed)
{
    // Width and height in 64 bits: right - left of hostile rectangles overflows 32.
    const int64_t w = int64_t(layer.right) - int64_t(layer.left);
    const int64_t h = int64_t(layer.bottom) - int64_t(layer.top);
    if (w <= 0 || h <= 0 || w * h > kMaxLayerPixels || layer.channels.empty())
        return false;
    const int depth = doc.bitsPerChannel;
    if (depth != 8 && depth != 16 && depth != 32)
        return false;
    // A layer without its colour channels is left out before anything is decoded.
    if (!hasChannel(layer, 0) ||
        (doc.colorMode == 3 && (!hasChannel(layer, 1) || !hasChannel(layer, 2))))
        return false;
    // The mask's plane is needed only here; it goes before the next layer is composed.
    struct ReleaseMask
    {
        psd::Layer& layer;
        ~ReleaseMask()
        {
            if (layer.layerMask)
                psd::PlaneBytes().swap(layer.layerMask->data);
        }
    } release{layer};
    // A mask the artist turned off is not applied: the editor shows the layer whole.
    const bool maskApplies = layer.layerMask && !layer.layerMask->disabled;
    if (!psd::ExtractLayerMask(doc, file, layer))
        return false;
    psd::PlaneBytes alphaPlane;
    LayerPlanes p;
    p.w = w;
    p.h = h;
    p.left = layer.left;
    p.top = layer.top;
    if (decodeChannel(doc, file, layer, -1, 0, h, alphaPlane))
        p.alpha = alphaPlane.data();
    const size_t bytes = size_t(depth / 8);
    if (const psd::Mask* mask = maskApplies ? layer.layerMask.get() : nullptr) {
        const int64_t mw = int64_t(mask->right) - int64_t(mask->left);
        const int64_t mh = int64_t(mask->bottom) - int64_t(mask->top);
        if (mw > 0 && mh > 0 && mask->data.size() >= size_t(mw * mh) * bytes) {
            p.mask = mask;
            p.maskWidth = mw;
            p.density = mask->density != 0 ? mask->density : 255;
        }
    }
    p.opacity = layer.opacity;
    switch (depth) {
    case 8:
        return composeAtDepth<8>(doc, file, layer, p, alphaPlane, canvasWidth, canvasHeight, image,
                                 bounds, trimmed);
    case 16:
        return composeAtDepth<16>(doc, file, layer, p, alphaPlane, canvasWidth, canvasHeight, image,
                                  bounds, trimmed);
    default:
        return composeAtDepth<32>(doc, file, layer, p, alphaPlane, canvasWidth, canvasHeight, image,
                                  bounds, trimmed);
    }
}

// What one record became: its trimmed pixels and place, or nothing. The pixels are held as their
// PNG with a thumbnail; only when encoding failed are they kept decoded instead.
struct ComposedLayer
{
    QImage image;
    QRect bounds;
    QByteArray png;
    QString pngHash;
    QImage thumbnail;
    bool kept = false;
};

// Threads that deflate one layer's PNG in bands.
constexpr int kEncodeBandThreads = 8;

// The memory one record takes at most while it is composed and encoded, in bytes: first its
// alpha plane at the document depth with the final alpha; then the final alpha, the colour planes
// of the content's rows and the content's image; then the image with its PNG (counted at the
// image's size, which artwork's files stay well below). `content` is the whole record until the
// trimming has found what stays.
uint64_t composeWorkingBytes(const psd::Document& doc, int64_t w, int64_t h, const QRect& content)
{
    if (w <= 0 || h <= 0 || w * h > kMaxLayerPixels)
        return 0;
    const auto depthBytes = uint64_t(doc.bitsPerChannel / 8);
    const auto plane = uint64_t(w * h);
    const auto area = uint64_t(content.width()) * uint64_t(content.height());
    const uint64_t first = plane * (depthBytes + 1);
    const uint64_t compose =
        plane + uint64_t(content.height()) * uint64_t(w) * 3 * depthBytes + area * 4;
    const uint64_t encode = area * 8;
    return std::max({first, compose, encode});
}

// The memory a record takes until its content is known: its alpha plane at the document depth and
// the final alpha.
uint64_t alphaPhaseBytes(const psd::Document& doc, int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0 || w * h > kMaxLayerPixels)
        return 0;
    return uint64_t(w * h) * (uint64_t(doc.bitsPerChannel / 8) + 1);
}

// The file ranges a record's planes are read from, as one span [first, second).
std::pair<uint64_t, uint64_t> recordSpan(const psd::Layer& layer)
{
    uint64_t lo = UINT64_MAX, hi = 0;
    const auto add = [&](uint64_t offset, uint64_t size) {
        if (size == 0)
            return;
        lo = std::min(lo, offset);
        hi = std::max(hi, offset + std::min(size, UINT64_MAX - offset));
    };
    for (const psd::Channel& channel : layer.channels)
        add(channel.fileOffset, channel.size);
    if (layer.layerMask)
        add(layer.layerMask->fileOffset, layer.layerMask->size);
    return lo < hi ? std::make_pair(lo, hi) : std::make_pair(uint64_t(0), uint64_t(0));
}

// Of the records' spans, those no other record reads from: once their record is composed they
// are needed no more. A damaged file whose records share bytes keeps those bytes.
std::vector<std::pair<uint64_t, uint64_t>> exclusiveSpans(const psd::LayerMaskSection& section,
                                                          const std::vector<size_t>& records)
{
    std::vector<std::pair<uint64_t, uint64_t>> spans(records.size());
    std::vector<size_t> order;
    for (size_t k = 0; k < records.size(); ++k) {
        spans[k] = recordSpan(*section.layers[records[k]]);
        if (spans[k].second > spans[k].first)
            order.push_back(k);
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return spans[a].first < spans[b].first; });
    std::vector<bool> shared(records.size(), false);
    uint64_t reach = 0; // the furthest end among the spans that start earlier
    size_t reachOwner = SIZE_MAX;
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t k = order[i];
        if (reachOwner != SIZE_MAX && spans[k].first < reach) {
            shared[k] = true;
            shared[reachOwner] = true;
        }
        if (spans[k].second > reach) {
            reach = spans[k].second;
            reachOwner = k;
        }
    }
    for (size_t k = 0; k < records.size(); ++k)
        if (shared[k])
            spans[k] = {0, 0};
    return spans;
}

// The file's bytes of a range: let go while no record is composed from them, and brought back for
// the record that is. Empty for bytes the caller owns, which stay as they are.
struct FileRanges
{
    std::function<void(uint64_t, uint64_t)> release;
    std::function<bool(uint64_t, uint64_t)> restore;
    explicit operator bool() const { return release && restore; }
};

// Encodes what a record became into its PNG and thumbnail and lets its pixels go; when the PNG
// cannot be made, the pixels stay.
void encodeComposed(ComposedLayer& composed)
{
    const QByteArray png = encodePngFast(composed.image, kEncodeBandThreads);
    if (png.isEmpty())
        return;
    composed.thumbnail = psdLayerThumbnail(composed.image);
    composed.pngHash =
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    composed.png = png;
    composed.image = QImage();
}

// Composes and encodes the records on worker threads, each one record at a time. Together the
// workers hold no more than a budget of working memory (a record larger than the budget is
// composed alone), so a document of many large layers costs a few layers' worth of buffers,
// whatever the number of cores; each record's share follows what its content needs once the
// trimming has found it. A failure on a worker (out of memory) stops the others and is raised
// here.
void composeLayers(const psd::Document& doc, const psd::MemoryFile& file,
                   psd::LayerMaskSection& section, const std::vector<size_t>& records,
                   int canvasWidth, int canvasHeight, std::vector<ComposedLayer>& out,
                   PsdReadProgress* progress, const FileRanges& ranges)
{
    constexpr uint64_t kWorkingBudget = uint64_t(512) * 1024 * 1024;
    out.assign(records.size(), ComposedLayer());
    if (progress) {
        progress->layerCount = int(records.size());
        progress->layersDone = 0;
    }
    // The records' planes are most of a large file: they are held only while they are composed.
    const std::vector<std::pair<uint64_t, uint64_t>> spans =
        ranges ? exclusiveSpans(section, records) : std::vector<std::pair<uint64_t, uint64_t>>();
    for (const auto& [first, end] : spans)
        if (end > first)
            ranges.release(first, end - first);
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable released;
    uint64_t inFlight = 0;
    int active = 0;  // records being composed
    int growing = 0; // of them, those waiting to grow their share
    std::exception_ptr failure;
    const auto work = [&] {
        for (size_t k = next++; k < records.size(); k = next++) {
            if (stop || (progress && progress->cancelRequested))
                return;
            psd::Layer& layer = *section.layers[records[k]];
            const int64_t w = int64_t(layer.right) - int64_t(layer.left);
            const int64_t h = int64_t(layer.bottom) - int64_t(layer.top);
            const QRect whole(0, 0, int(std::clamp<int64_t>(w, 0, INT_MAX)),
                              int(std::clamp<int64_t>(h, 0, INT_MAX)));
            // A record whose whole rectangle fits the budget takes that share and never grows.
            // Otherwise it may start with the share of its alpha alone while that fits; once the
            // trimming has found its content it grows to what the content needs, waiting for
            // room unless every record in flight is waiting to grow, and then it goes.
            const uint64_t wholeBytes = composeWorkingBytes(doc, w, h, whole);
            const uint64_t alphaBytes = std::min(wholeBytes, alphaPhaseBytes(doc, w, h));
            uint64_t bytes = 0;
            {
                std::unique_lock<std::mutex> hold(lock);
                released.wait(hold, [&] {
                    if (active == 0 || (growing == 0 && inFlight + wholeBytes <= kWorkingBudget))
                        bytes = wholeBytes;
                    else if (growing == 0 && inFlight + alphaBytes <= kWorkingBudget)
                        bytes = alphaBytes;
                    else
                        return false;
                    return true;
                });
                inFlight += bytes;
                ++active;
            }
            const TrimmedToContent trimmed = [&](const QRect& content) {
                const uint64_t needed = composeWorkingBytes(doc, w, h, content);
                std::unique_lock<std::mutex> hold(lock);
                if (needed <= bytes) {
                    inFlight -= bytes - needed;
                    bytes = needed;
                    hold.unlock();
                    released.notify_all();
                    return;
                }
                ++growing;
                released.wait(hold, [&] {
                    return inFlight + (needed - bytes) <= kWorkingBudget || growing == active;
                });
                --growing;
                inFlight += needed - bytes;
                bytes = needed;
            };
            try {
                ComposedLayer& composed = out[k];
                const bool held = k < spans.size() && spans[k].second > spans[k].first;
                if (held && !ranges.restore(spans[k].first, spans[k].second - spans[k].first))
                    throw std::runtime_error("the file changed while it was read");
                composed.kept = composeLayer(doc, file, layer, canvasWidth, canvasHeight,
                                             composed.image, composed.bounds, trimmed);
                if (held)
                    ranges.release(spans[k].first, spans[k].second - spans[k].first);
                if (composed.kept)
                    encodeComposed(composed);
            } catch (...) {
                std::lock_guard<std::mutex> hold(lock);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
            {
                std::lock_guard<std::mutex> hold(lock);
                inFlight -= bytes;
                --active;
            }
            released.notify_all();
            if (progress)
                ++progress->layersDone;
        }
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>(std::min(hardware, 8u), records.size());
    // Each composer takes layers until none is left; a composer the system will not start
    // leaves its layers to the others, and every one started is joined.
    runParallelTasks(count, count, [&](size_t) { work(); });
    // The planes the workers shared out are needed no more.
    psd::releaseKeptPlanePages();
    if (failure)
        std::rethrow_exception(failure);
}

void buildLists(const psd::Document& doc, const psd::MemoryFile& file,
                psd::LayerMaskSection& section, PsdImportResult& result, PsdReadProgress* progress,
                const FileRanges& ranges)
{
    auto& layers = section.layers;
    QHash<const psd::Layer*, int> folderIds;
    folderIds.reserve(qsizetype(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        const psd::Layer& layer = *layers[i];
        if (layer.type == 1 || layer.type == 2) {
            PsdFolder folder;
            folder.id = int(result.folders.size());
            folder.recordIndex = int(i);
            folder.name = psdLayerName(layer);
            folder.visible = layer.visible;
            folderIds.insert(&layer, folder.id);
            result.folders.push_back(folder);
        }
    }
    auto folderOf = [&](const psd::Layer* l) { return l ? folderIds.value(l, -1) : -1; };
    // The pixel layers that are composed: every one but those hidden at top level.
    std::vector<size_t> records;
    for (size_t i = 0; i < layers.size(); ++i) {
        const psd::Layer& layer = *layers[i];
        if (layer.type == 1 || layer.type == 2 || layer.type == 3)
            continue;
        if (!layer.visible && folderOf(layer.parent) < 0)
            continue;
        records.push_back(i);
    }
    std::vector<ComposedLayer> composed;
    composeLayers(doc, file, section, records, result.canvasWidth, result.canvasHeight, composed,
                  progress, ranges);
    if (progress && progress->cancelRequested)
        return;

    std::vector<bool> seen(result.folders.size(), false);
    size_t nextComposed = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        psd::Layer& layer = *layers[i];
        const int parent = folderOf(layer.parent);
        if (layer.type == 3) {
            if (parent >= 0 && !seen[size_t(parent)]) {
                seen[size_t(parent)] = true;
                result.stackOrder.push_back({1, parent});
            }
        } else if (layer.type == 1 || layer.type == 2) {
            const int id = folderIds.value(&layer);
            if (parent >= 0 && parent != id) {
                result.folders[size_t(id)].parentId = parent;
                result.folders[size_t(parent)].childFolderIds.push_back(id);
            } else {
                result.rootFolderIds.push_back(id);
            }
            if (!seen[size_t(id)]) {
                seen[size_t(id)] = true;
                result.stackOrder.push_back({1, id});
            }
        } else {
            if (nextComposed >= records.size() || records[nextComposed] != i)
                continue;
            ComposedLayer& layerResult = composed[nextComposed++];
            if (!layerResult.kept)
                continue;
            PsdPixelLayer pixel;
            pixel.image = std::move(layerResult.image);
            pixel.bounds = layerResult.bounds;
            pixel.png = std::move(layerResult.png);
            pixel.pngHash = std::move(layerResult.pngHash);
            pixel.thumbnail = std::move(layerResult.thumbnail);
            pixel.id = int(result.pixels.size());
            pixel.recordIndex = int(i);
            pixel.name = psdLayerName(layer);
            pixel.visible = layer.visible;
            if (parent >= 0) {
                pixel.folderId = parent;
                result.folders[size_t(parent)].pixelIds.push_back(pixel.id);
            } else {
                result.rootPixelIds.push_back(pixel.id);
            }
            result.stackOrder.push_back({0, pixel.id});
            result.pixels.push_back(std::move(pixel));
        }
    }
    for (auto& folder : result.folders)
        folder.frameCandidate = folder.pixelIds.size() >= 2;
}

bool hasSomethingToImport(const PsdImportResult& result)
{
    for (const auto& folder : result.folders)
        if (folder.frameCandidate)
            return true;
    for (const auto& pixel : result.pixels) {
        if (!pixel.visible)
            continue;
        bool shown = true;
        // Parent chains are acyclic: a folder's parent always appears later in the file.
        int guard = 0;
        for (int f = pixel.folderId; f >= 0 && guard <= int(result.folders.size());
             f = result.folders[size_t(f)].parentId, ++guard)
            shown = shown && result.folders[size_t(f)].visible;
        if (shown)
            return true;
    }
    return false;
}

} // namespace

QString psdLayerName(const psd::Layer& layer)
{
    if (layer.hasUnicodeName)
        return QString::fromUtf16(layer.unicodeName.data(), qsizetype(layer.unicodeName.size()));
    return QString::fromLatin1(layer.name.data(), qsizetype(layer.name.size()));
}

QImage PsdPixelLayer::pixels(QString* error) const
{
    if (!image.isNull())
        return image;
    if (png.isEmpty())
        return QImage();
    return decodePsdLayerPng(png, bounds.size(), error);
}

QImage decodePsdLayerPng(const QByteArray& png, const QSize& size, QString* error)
{
    QString why;
    QImage decoded = decodeImageBytes(png, &why);
    if (!decoded.isNull() && decoded.size() != size) {
        decoded = QImage();
        why = QCoreApplication::translate("PsdImport", kReadFailed);
    }
    if (decoded.isNull()) {
        if (error)
            *error = why;
        return QImage();
    }
    if (decoded.format() != QImage::Format_ARGB32)
        decoded.convertTo(QImage::Format_ARGB32);
    return decoded;
}

QImage psdLayerThumbnail(const QImage& pixels)
{
    if (pixels.isNull())
        return QImage();
    if (pixels.width() <= kPsdThumbnailSide && pixels.height() <= kPsdThumbnailSide)
        return pixels.copy();
    // A large layer is sampled down to twice the thumbnail first: averaging every one of its
    // pixels would cost about as much as encoding it, for a picture of a few dozen pixels.
    const int sampled = 2 * kPsdThumbnailSide;
    const QImage source =
        pixels.width() > sampled || pixels.height() > sampled
            ? pixels.scaled(sampled, sampled, Qt::KeepAspectRatio, Qt::FastTransformation)
            : pixels;
    return source.scaled(kPsdThumbnailSide, kPsdThumbnailSide, Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

namespace {

PsdImportResult importPsdLayersFromMemory(const char* bytes, uint64_t size,
                                          PsdReadProgress* progress, const FileRanges& ranges)
{
    // The composing threads allocate and free a few layers' worth of buffers each.
    const PromptHeapTrimScope trimmed;
    PsdImportResult result;
    if (size == 0) {
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed);
        return result;
    }
    psd::MemoryFile file;
    if (!file.Open(bytes, size)) {
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed);
        return result;
    }
    const auto doc = psd::CreateDocument(file);
    if (!doc) {
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed);
        return result;
    }
    const int depth = doc->bitsPerChannel;
    if ((doc->colorMode != 1 && doc->colorMode != 3) ||
        (depth != 8 && depth != 16 && depth != 32)) {
        result.errorText = QCoreApplication::translate("PsdImport", kBadMode);
        return result;
    }
    result.canvasWidth = int(std::min<uint32_t>(doc->width, 0x7FFFFFFF));
    result.canvasHeight = int(std::min<uint32_t>(doc->height, 0x7FFFFFFF));
    try {
        auto section = psd::ParseLayerMaskSection(*doc, file);
        result.damaged = doc->cutShort || (section && section->damaged);
        if (section)
            buildLists(*doc, file, *section, result, progress, ranges);
    } catch (const std::exception& e) {
        result.pixels.clear();
        result.folders.clear();
        result.rootPixelIds.clear();
        result.rootFolderIds.clear();
        result.stackOrder.clear();
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed) +
                           QLatin1Char('\n') + QString::fromLocal8Bit(e.what());
        return result;
    }
    if (progress && progress->cancelRequested) {
        // The caller asked for nothing more; what was read is dropped.
        result.pixels.clear();
        result.folders.clear();
        result.rootPixelIds.clear();
        result.rootFolderIds.clear();
        result.stackOrder.clear();
        return result;
    }
    if (!hasSomethingToImport(result))
        result.errorText = QCoreApplication::translate(
            "PsdImport", result.damaged ? kDamagedNothing : kNothingVisible);
    return result;
}

} // namespace

PsdImportResult importPsdLayersFromBytes(const QByteArray& bytes, PsdReadProgress* progress)
{
    return importPsdLayersFromMemory(bytes.constData(), uint64_t(bytes.size()), progress, {});
}

PsdImportResult importPsdLayers(const QString& path, PsdReadProgress* progress)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            PsdImportResult result;
            result.errorText = QCoreApplication::translate("PsdImport", kOpenFailed);
            return result;
        }
    }
    // The file's bytes are our own copy; each record's planes are held only while it is composed.
    ReleasableFileBytes bytes;
    if (!bytes.load(path)) {
        PsdImportResult result;
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed);
        return result;
    }
    FileRanges ranges;
    ranges.release = [&bytes](uint64_t offset, uint64_t length) { bytes.release(offset, length); };
    ranges.restore = [&bytes](uint64_t offset, uint64_t length) {
        return bytes.restore(offset, length);
    };
    return importPsdLayersFromMemory(bytes.data(), bytes.size(), progress, ranges);
}

bool psdFolderChainVisible(const PsdImportResult& result, int folder)
{
    // Bounded: a damaged parent chain must not loop.
    for (std::size_t guard = 0; folder >= 0 && guard <= result.folders.size(); ++guard) {
        if (folder >= static_cast<int>(result.folders.size()))
            return false;
        const PsdFolder& f = result.folders[static_cast<std::size_t>(folder)];
        if (!f.visible)
            return false;
        folder = f.parentId;
    }
    return true;
}

std::vector<int> psdFolderFrameOrder(const PsdImportResult& result, int folderId)
{
    if (folderId < 0 || size_t(folderId) >= result.folders.size())
        return {};
    std::vector<int> ids = result.folders[size_t(folderId)].pixelIds;
    if (ids.empty())
        return {};
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return result.pixels[size_t(a)].recordIndex > result.pixels[size_t(b)].recordIndex;
    });
    const auto firstVisible = std::find_if(
        ids.begin(), ids.end(), [&](int id) { return result.pixels[size_t(id)].visible; });
    if (firstVisible != ids.end())
        std::rotate(ids.begin(), firstVisible, firstVisible + 1);
    return ids;
}
