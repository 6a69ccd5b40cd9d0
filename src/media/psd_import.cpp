#include "media/psd_import.h"

#include "media/psd_reader.h"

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
inline uint8_t sampleTo8(const std::vector<uint8_t>& plane, size_t index, int depth)
{
    if (depth == 8)
        return plane[index];
    if (depth == 16) {
        uint16_t v;
        std::memcpy(&v, &plane[index * 2], 2);
        return uint8_t(v >> 8);
    }
    float f;
    std::memcpy(&f, &plane[index * 4], 4);
    if (!(f >= 0.0f)) // also NaN
        return 0;
    if (f > 1.0f)
        return 255;
    return uint8_t(std::lround(double(f) * 255.0));
}

const std::vector<uint8_t>* findChannel(const psd::Layer& layer, int16_t type)
{
    for (const auto& channel : layer.channels)
        if (channel.type == type && !channel.data.empty())
            return &channel.data;
    return nullptr;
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
    if (!psd::ExtractLayer(doc, file, layer))
        return false;
    const int depth = doc.bitsPerChannel;
    const size_t count = size_t(w * h);
    const size_t bytes = size_t(depth / 8);
    auto complete = [&](const std::vector<uint8_t>* plane) {
        return plane != nullptr && plane->size() >= count * bytes ? plane : nullptr;
    };
    const auto* red = complete(findChannel(layer, 0));
    const auto* green = red;
    const auto* blue = red;
    if (doc.colorMode == 3) {
        green = complete(findChannel(layer, 1));
        blue = complete(findChannel(layer, 2));
    }
    const auto* alpha = complete(findChannel(layer, -1));
    if (!red || !green || !blue)
        return false;

    const psd::Mask* mask = layer.layerMask.get();
    int64_t mw = 0, mh = 0;
    if (mask) {
        mw = int64_t(mask->right) - int64_t(mask->left);
        mh = int64_t(mask->bottom) - int64_t(mask->top);
        if (mw <= 0 || mh <= 0 || mask->data.size() < size_t(mw * mh) * bytes)
            mask = nullptr;
    }
    const int d = mask && mask->density != 0 ? mask->density : 255;

    QImage composed(int(w), int(h), QImage::Format_ARGB32);
    if (composed.isNull())
        return false;
    for (int64_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(composed.scanLine(int(y)));
        for (int64_t x = 0; x < w; ++x) {
            const size_t i = size_t(y * w + x);
            uint32_t a = alpha ? sampleTo8(*alpha, i, depth) : 255;
            if (mask) {
                const int64_t dx = int64_t(layer.left) + x;
                const int64_t dy = int64_t(layer.top) + y;
                uint32_t m = mask->defaultColor;
                if (dx >= mask->left && dx < mask->right && dy >= mask->top && dy < mask->bottom)
                    m = sampleTo8(mask->data, size_t((dy - mask->top) * mw + (dx - mask->left)),
                                  depth);
                a = ((m * d + (255 - d) * 255) / 255) * a / 255;
            }
            a = a * layer.opacity / 255;
            row[x] = (a << 24) | (uint32_t(sampleTo8(*red, i, depth)) << 16) |
                     (uint32_t(sampleTo8(*green, i, depth)) << 8) | sampleTo8(*blue, i, depth);
        }
    }
    // The extracted planes are no longer needed; free them before the next layer.
    for (auto& channel : layer.channels)
        std::vector<uint8_t>().swap(channel.data);
    if (layer.layerMask)
        std::vector<uint8_t>().swap(layer.layerMask->data);

    // A full-canvas layer of near-white opaque paper is a background, not artwork.
    if (canvasWidth > 0 && canvasHeight > 0 && layer.left <= 0 && layer.top <= 0 &&
        int64_t(layer.left) + w >= canvasWidth && int64_t(layer.top) + h >= canvasHeight) {
        bool paper = true;
        for (int64_t cy = 0; cy < canvasHeight && paper; ++cy) {
            const auto* row =
                reinterpret_cast<const QRgb*>(composed.constScanLine(int(cy - int64_t(layer.top))));
            for (int64_t cx = 0; cx < canvasWidth; ++cx) {
                const QRgb p = row[cx - int64_t(layer.left)];
                if (qAlpha(p) < 250 || qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250) {
                    paper = false;
                    break;
                }
            }
        }
        if (paper)
            return false;
    }

    int minX = int(w), minY = int(h), maxX = -1, maxY = -1;
    for (int y = 0; y < int(h); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(composed.constScanLine(y));
        for (int x = 0; x < int(w); ++x) {
            if (qAlpha(row[x]) >= 11) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0)
        return false;
    const QRect content(QPoint(minX, minY), QPoint(maxX, maxY));
    image = composed.copy(content);
    bounds = content.translated(layer.left, layer.top);
    return true;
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
        result.errorText = QObject::tr(kReadFailed);
        return result;
    }
    psd::MemoryFile file;
    if (!file.Open(bytes.constData(), uint64_t(bytes.size()))) {
        result.errorText = QObject::tr(kReadFailed);
        return result;
    }
    const auto doc = psd::CreateDocument(file);
    if (!doc) {
        result.errorText = QObject::tr(kReadFailed);
        return result;
    }
    const int depth = doc->bitsPerChannel;
    if ((doc->colorMode != 1 && doc->colorMode != 3) ||
        (depth != 8 && depth != 16 && depth != 32)) {
        result.errorText = QObject::tr(kBadMode);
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
        result.errorText =
            QObject::tr(kReadFailed) + QLatin1Char('\n') + QString::fromLocal8Bit(e.what());
        return result;
    }
    if (!hasSomethingToImport(result))
        result.errorText = QObject::tr(kNothingVisible);
    return result;
}

PsdImportResult importPsdLayers(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        PsdImportResult result;
        result.errorText = QObject::tr(kOpenFailed);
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
