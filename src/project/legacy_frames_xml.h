#pragma once

#include "model/frame.h"
#include "model/timeline_marker.h"
#include "project/layers_xml.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <vector>

class FrameThumbnailDecoder;
class QXmlStreamReader;

// The frame-by-frame form of older documents: a "Frames" element whose "Frame_<n>" children each
// hold the drawing of every layer at that frame, some scene settings and a marker. Each frame
// element becomes the next keyframe (0, 1, 2, ...) of every layer, whatever its frame number;
// thumbnails and markers stay at the frame number. The scene settings a frame element holds
// (frame rate, size, physics and wind) apply to the scene whichever frame element holds them, in
// the scene's frames and in a clip's alike.
struct LegacyFramesTarget
{
    LayerLoadLists* layers = nullptr;
    // Null: the settings children are skipped.
    SceneInfoSettings* settings = nullptr;
    std::map<int, QImage>* thumbnails = nullptr;
    std::map<int, TimelineMarker>* markers = nullptr;
    const std::map<QString, QByteArray>* assets = nullptr;
    // Decodes the frames' thumbnails for the whole document; without one, or without a thumbnail
    // map, the thumbnails are skipped undecoded. A thumbnail past its budget stops the reader with
    // an error that names the frame.
    FrameThumbnailDecoder* thumbnailDecoder = nullptr;
    // For a clip's frames: the first layer's frame of each element is appended here instead,
    // and no layer, thumbnail, marker or visibility is touched (the settings still are).
    std::vector<Frame>* clipFrames = nullptr;
};

// Reads the "Frames" element the reader stands on, to its end tag. A document whose frame elements
// would make more keys on its layers than its size allows stops the reader with an error that
// says so.
void readLegacyFramesElement(QXmlStreamReader& reader, const LegacyFramesTarget& target,
                             const FigureElementReader& readFigure);
