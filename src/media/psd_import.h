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
struct PsdPixelLayer
{
    int id = -1;       // position in PsdImportResult::pixels
    int folderId = -1; // -1 at top level
    int recordIndex = 0;
    QString name;
    bool visible = true;
    QImage image; // ARGB32, not premultiplied
    QRect bounds; // where image lies on the canvas
};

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

// Reads the document at path into trimmed layer images; never throws, errorText set on failure.
// The layers are composed on worker threads; the call returns when they are done.
PsdImportResult importPsdLayers(const QString& path, PsdReadProgress* progress = nullptr);
// The same over bytes already in memory (the path-less entry of the fuzz target).
PsdImportResult importPsdLayersFromBytes(const QByteArray& bytes,
                                         PsdReadProgress* progress = nullptr);
// The default frame order of a folder: top-most visible layer first, then the rest top to bottom.
std::vector<int> psdFolderFrameOrder(const PsdImportResult& result, int folderId);
// The Unicode name when the record has one, else its single-byte name read as Latin-1.
QString psdLayerName(const psd::Layer& layer);
