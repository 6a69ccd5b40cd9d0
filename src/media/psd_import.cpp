#include "media/psd_import.h"

#include "media/psd_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

const QString kPsdFrameMimeType = QStringLiteral("application/x-vellumkin-psd-frame");

namespace {

const char* const kOpenFailed = QT_TRANSLATE_NOOP("PsdImport", "The PSD file could not be opened.");
const char* const kReadFailed = QT_TRANSLATE_NOOP("PsdImport", "The PSD file could not be read.");
const char* const kBadMode = QT_TRANSLATE_NOOP(
    "PsdImport",
    "This PSD file uses a color mode Vellumkin cannot import.\nSupported modes are RGB "
    "and grayscale, at 8, 16, or 32 bits.");
const char* const kNothingVisible =
    QT_TRANSLATE_NOOP("PsdImport", "This PSD file has no visible image layers to import.");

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

const psd::PlaneBytes* findChannel(const psd::Layer& layer, int16_t type)
{
    for (const auto& channel : layer.channels)
        if (channel.type == type && !channel.data.empty())
            return &channel.data;
    return nullptr;
}

// The extracted planes of one record, checked complete, and what composes them.
struct LayerPlanes
{
    int64_t w = 0, h = 0;
    int64_t left = 0, top = 0;
    const uint8_t* red = nullptr;
    const uint8_t* green = nullptr;
    const uint8_t* blue = nullptr;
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
        // The common case, kept free of the mask's branches so that it runs as a plain loop.
        const size_t count = out.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t a = p.alpha ? sample8<Depth>(p.alpha, i) : 255;
            out[i] = uint8_t(a * p.opacity / 255);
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

// A full-canvas layer of near-white opaque paper is a background, not artwork.
template <int Depth>
bool isPaper(const LayerPlanes& p, const psd::PlaneBytes& alpha, int64_t canvasWidth,
             int64_t canvasHeight)
{
    for (int64_t cy = 0; cy < canvasHeight; ++cy) {
        for (int64_t cx = 0; cx < canvasWidth; ++cx) {
            const size_t i = size_t((cy - p.top) * p.w + (cx - p.left));
            if (alpha[i] < 250 || sample8<Depth>(p.red, i) < 250 ||
                sample8<Depth>(p.green, i) < 250 || sample8<Depth>(p.blue, i) < 250)
                return false;
        }
    }
    return true;
}

template <int Depth>
void composeRect(const LayerPlanes& p, const psd::PlaneBytes& alpha, const QRect& content,
                 QImage& image)
{
    for (int y = 0; y < content.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const size_t start = size_t(int64_t(content.top() + y) * p.w + content.left());
        for (int x = 0; x < content.width(); ++x) {
            const size_t i = start + size_t(x);
            row[x] = (uint32_t(alpha[i]) << 24) | (uint32_t(sample8<Depth>(p.red, i)) << 16) |
                     (uint32_t(sample8<Depth>(p.green, i)) << 8) | sample8<Depth>(p.blue, i);
        }
    }
}

template <int Depth>
bool composeAtDepth(const LayerPlanes& p, int canvasWidth, int canvasHeight, QImage& image,
                    QRect& bounds)
{
    // The final alpha comes first: what stays of the layer is known before any colour is
    // composed, so only the part that holds content becomes an image.
    psd::PlaneBytes alpha(size_t(p.w * p.h)); // every byte written by finalAlpha
    finalAlpha<Depth>(p, alpha);
    if (canvasWidth > 0 && canvasHeight > 0 && p.left <= 0 && p.top <= 0 &&
        p.left + p.w >= canvasWidth && p.top + p.h >= canvasHeight &&
        isPaper<Depth>(p, alpha, canvasWidth, canvasHeight))
        return false;

    int64_t minX = p.w, minY = p.h, maxX = -1, maxY = -1;
    for (int64_t y = 0; y < p.h; ++y) {
        const uint8_t* row = alpha.data() + size_t(y * p.w);
        int64_t first = -1, last = -1;
        for (int64_t x = 0; x < p.w; ++x) {
            if (row[x] >= 11) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0)
        return false;
    const QRect content{QPoint{int(minX), int(minY)}, QPoint{int(maxX), int(maxY)}};
    image = QImage(content.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    composeRect<Depth>(p, alpha, content, image);
    bounds = content.translated(int(p.left), int(p.top));
    return true;
}

// Composes one record into a trimmed image; false when the layer is left out.
bool composeLayer(const psd::Document& doc, const psd::MemoryFile& file, psd::Layer& layer,
                  int canvasWidth, int canvasHeight, QImage& image, QRect& bounds)
{
    // Width and height in 64 bits: right - left of hostile rectangles overflows 32.
    const int64_t w = int64_t(layer.right) - int64_t(layer.left);
    const int64_t h = int64_t(layer.bottom) - int64_t(layer.top);
    if (w <= 0 || h <= 0 || w * h > kMaxLayerPixels || layer.channels.empty())
        return false;
    // The extracted planes are needed only here; they go before the next layer is extracted.
    struct ReleasePlanes
    {
        psd::Layer& layer;
        ~ReleasePlanes()
        {
            for (auto& channel : layer.channels)
                psd::PlaneBytes().swap(channel.data);
            if (layer.layerMask)
                psd::PlaneBytes().swap(layer.layerMask->data);
        }
    } release{layer};
    if (!psd::ExtractLayer(doc, file, layer))
        return false;
    const int depth = doc.bitsPerChannel;
    const size_t count = size_t(w * h);
    const size_t bytes = size_t(depth / 8);
    auto complete = [&](const psd::PlaneBytes* plane) -> const uint8_t* {
        return plane != nullptr && plane->size() >= count * bytes ? plane->data() : nullptr;
    };
    LayerPlanes p;
    p.w = w;
    p.h = h;
    p.left = layer.left;
    p.top = layer.top;
    p.red = complete(findChannel(layer, 0));
    p.green = p.red;
    p.blue = p.red;
    if (doc.colorMode == 3) {
        p.green = complete(findChannel(layer, 1));
        p.blue = complete(findChannel(layer, 2));
    }
    p.alpha = complete(findChannel(layer, -1));
    if (!p.red || !p.green || !p.blue)
        return false;
    if (const psd::Mask* mask = layer.layerMask.get()) {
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
        return composeAtDepth<8>(p, canvasWidth, canvasHeight, image, bounds);
    case 16:
        return composeAtDepth<16>(p, canvasWidth, canvasHeight, image, bounds);
    case 32:
        return composeAtDepth<32>(p, canvasWidth, canvasHeight, image, bounds);
    default:
        return false;
    }
}

void buildLists(const psd::Document& doc, const psd::MemoryFile& file,
                psd::LayerMaskSection& section, PsdImportResult& result)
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
    std::vector<bool> seen(result.folders.size(), false);
    auto folderOf = [&](const psd::Layer* l) { return l ? folderIds.value(l, -1) : -1; };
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
            if (!layer.visible && parent < 0)
                continue;
            PsdPixelLayer pixel;
            if (!composeLayer(doc, file, layer, result.canvasWidth, result.canvasHeight,
                              pixel.image, pixel.bounds))
                continue;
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

PsdImportResult importPsdLayersFromBytes(const QByteArray& bytes)
{
    PsdImportResult result;
    if (bytes.isEmpty()) {
        result.errorText = QCoreApplication::translate("PsdImport", kReadFailed);
        return result;
    }
    psd::MemoryFile file;
    if (!file.Open(bytes.constData(), uint64_t(bytes.size()))) {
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
        if (section)
            buildLists(*doc, file, *section, result);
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
    if (!hasSomethingToImport(result))
        result.errorText = QCoreApplication::translate("PsdImport", kNothingVisible);
    return result;
}

PsdImportResult importPsdLayers(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        PsdImportResult result;
        result.errorText = QCoreApplication::translate("PsdImport", kOpenFailed);
        return result;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    return importPsdLayersFromBytes(bytes);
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
