#pragma once

#include "model/timeline_marker.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>

class FrameThumbnailDecoder;
class QXmlStreamReader;
class QXmlStreamWriter;

// Two small sections of the scene document: "TimelineMarkers" (one "Marker_<frame>" per marker,
// with its colour unless green) and "Thumbnails" (one "Thumb_<frame>" per frame picture, as a PNG
// in Base64 in a plain document, or as the key of a container asset).

// Nothing for an empty map.
void writeTimelineMarkersElement(QXmlStreamWriter& writer,
                                 const std::map<int, TimelineMarker>& markers);
// Adds the markers of the section the reader stands on; a frame named twice keeps the last colour.
void readTimelineMarkersElement(QXmlStreamReader& reader, std::map<int, TimelineMarker>& markers);

// Nothing unless asked for and there are thumbnails. With an asset map the PNG bytes become
// assets and the document holds their keys. Safe on the save thread: it touches no pixmap.
void writeThumbnailsElement(QXmlStreamWriter& writer, const std::map<int, QImage>& thumbnails,
                            bool withThumbnails, std::map<QString, QByteArray>* assets);
// Adds the thumbnails of the section the reader stands on; a picture that does not decode, or an
// asset key the container lacks, leaves that frame without one. Pictures come as images, which
// the scene turns into pixmaps on the GUI thread. The decoder serves the whole document, so
// frames naming one picture share its decode; a picture past its budget stops the reader with an
// error that names the frame.
void readThumbnailsElement(QXmlStreamReader& reader, std::map<int, QImage>& thumbnails,
                           const std::map<QString, QByteArray>* assets,
                           FrameThumbnailDecoder& decoder);
