#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

namespace psd {
struct Layer;
}

// One usable pixel layer of a layered PSD or PSB document, trimmed to its visible content.
//
// The reader keeps a layer's pixels encoded: a large document's decoded layers would not fit in
// memory together. `png` is the layer's PNG file, which a part that is the layer as it stands
// takes unchanged; `image` stays null. A result made in memory may give decoded pixels in `image`
// instead. pixels() answers either way.
struct PsdPixelLayer
{
    int id = -1;       // position in PsdImportResult::pixels
    int folderId = -1; // -1 at top level
    int recordIndex = 0;
    QString name;
    bool visible = true;
    QImage image;     // ARGB32, not premultiplied; null when the pixels are held encoded
    QRect bounds;     // where the pixels lie on the canvas
    QByteArray png;   // a PNG file of the pixels, or empty
    QString pngHash;  // SHA-1 of the PNG file, hex
    QImage thumbnail; // the pixels fitted into kPsdThumbnailSide, made while they were at hand

    bool hasPixels() const { return !image.isNull() || !png.isEmpty(); }
    // The pixels as ARGB32, not premultiplied: `image`, or the PNG decoded now (on the calling
    // thread). Null, with error set, when the PNG does not decode to the layer's size.
    QImage pixels(QString* error = nullptr) const;
};

// A layer's PNG file decoded as ARGB32, not premultiplied; null, with error set, when it does not
// decode to `size`.
QImage decodePsdLayerPng(const QByteArray& png, const QSize& size, QString* error = nullptr);

// The longest side of a layer's thumbnail: enough for the frame-set dialog's largest at a device
// ratio of three.
constexpr int kPsdThumbnailSide = 256;
// A layer's thumbnail made from its pixels (any size; null gives null).
QImage psdLayerThumbnail(const QImage& pixels);

struct PsdFolder
{
    int id = -1;
    int parentId = -1;
    int recordIndex = 0;
    QString name;
    bool visible = true;
    bool frameCandidate = false;
    std::vector<int> pixelIds;
    std::vector<int> childFolderIds;
};

struct PsdStackEntry
{
    uint8_t kind = 0; // 0 pixel layer, 1 folder
    int index = 0;
};

struct PsdImportResult
{
    QString errorText;
    // The file was cut short or damaged: the lists hold only the layers that could be read.
    bool damaged = false;
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::vector<PsdPixelLayer> pixels;
    std::vector<PsdFolder> folders;
    std::vector<int> rootPixelIds;
    std::vector<int> rootFolderIds;
    std::vector<PsdStackEntry> stackOrder;
};

extern const QString kPsdFrameMimeType;

// How far a read on another thread has come, and the way to stop it. The reader counts the pixel
// layers it composes into layerCount before it starts and layersDone as each is finished; once
// cancelRequested is set it starts no further layer and returns with every list empty (and no
// error text: the caller that cancelled drops the result).
struct PsdReadProgress
{
    std::atomic<int> layersDone{0};
    std::atomic<int> layerCount{0};
    std::atomic<bool> cancelRequested{false};
};

// Reads the document at path into trimmed layer images, each held as its PNG with a thumbnail;
// never throws, errorText set on failure. The layers are composed and encoded on worker threads,
// a few at a time, and the file's bytes are let go as they are used; the call returns when they
// are done.
PsdImportResult importPsdLayers(const QString& path, PsdReadProgress* progress = nullptr);
// The same over bytes already in memory (the path-less entry of the fuzz target).
PsdImportResult importPsdLayersFromBytes(const QByteArray& bytes,
                                         PsdReadProgress* progress = nullptr);
// The default frame order of a folder: top-most visible layer first, then the rest top to bottom.
std::vector<int> psdFolderFrameOrder(const PsdImportResult& result, int folderId);
// Whether the folder and every folder above it are shown (-1, no folder, is shown); a layer
// under a hidden folder is not imported as a part of its own.
bool psdFolderChainVisible(const PsdImportResult& result, int folder);
// The Unicode name when the record has one, else its single-byte name read as Latin-1.
QString psdLayerName(const psd::Layer& layer);
