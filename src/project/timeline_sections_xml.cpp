/*
 * Stores timeline markers and frame pictures as XML sections whose child elements carry the frame
 * number in their name, and reads them back. Both readers get the frame through one shared helper
 * and skip the whole element when the prefix differs or the frame is out of range. Pictures are
 * encoded as PNG and end up either as Base64 text or as a key into the asset map. The readers add
 * to the maps they are given without clearing them first.
 */
#include "project/timeline_sections_xml.h"

#include "model/frame_thumbnail.h"
#include "project/layers_xml.h"
#include "project/project_container.h"
#include "project/scene_xml_values.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The frame a "<prefix><frame>" name gives: 0 when the rest is no integer; none when the frame
// lies outside the frames a document may use.
bool frameFromSectionName(QStringView name, QLatin1String prefix, int* frame)
{
    if (!name.startsWith(prefix))
        return false;
    *frame = SceneXmlValues::intFromText(name.mid(prefix.size()));
    return *frame >= 0 && *frame <= kMaxDocumentKeyframe;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may leave part of a picture in the buffer, so an empty array is returned
    // instead, which the caller takes as no picture.
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

} // namespace

void writeTimelineMarkersElement(QXmlStreamWriter& writer,
                                 const std::map<int, TimelineMarker>& markers)
{
    if (markers.empty())
        return;
    writer.writeStartElement(QStringLiteral("TimelineMarkers"));
    for (const auto& [frame, marker] : markers) {
        const QString name = QStringLiteral("Marker_") + QString::number(frame);
        // The reader gives a marker without Color whatever a fresh TimelineMarker holds, so this
        // colour must stay equal to that default.
        if (marker.color == QColor(Qt::green)) {
            writer.writeEmptyElement(name);
            continue;
        }
        writer.writeStartElement(name);
        writer.writeTextElement(QStringLiteral("Color"), marker.color.name());
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readTimelineMarkersElement(QXmlStreamReader& reader, std::map<int, TimelineMarker>& markers)
{
    while (reader.readNextStartElement()) {
        int frame = 0;
        if (!frameFromSectionName(reader.name(), QLatin1String("Marker_"), &frame)) {
            reader.skipCurrentElement();
            continue;
        }
        TimelineMarker marker;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Color"))
                marker.color = SceneXmlValues::colorFromText(
                    reader.readElementText(QXmlStreamReader::SkipChildElements));
            else
                reader.skipCurrentElement();
        }
        // Stored even without a Color child, which is how the empty element of a green marker
        // comes back.
        markers[frame] = marker;
    }
}

void writeThumbnailsElement(QXmlStreamWriter& writer, const std::map<int, QImage>& thumbnails,
                            bool withThumbnails, std::map<QString, QByteArray>* assets)
{
    if (!withThumbnails || thumbnails.empty())
        return;
    writer.writeStartElement(QStringLiteral("Thumbnails"));
    for (const auto& [frame, image] : thumbnails) {
        if (image.isNull() || image.width() <= 0)
            continue;
        // Encoded before the element is opened, so a picture that fails to encode leaves no empty
        // Thumb element behind.
        const QByteArray png = pngBytes(image);
        if (png.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("Thumb_") + QString::number(frame));
        if (assets)
            writer.writeTextElement(QStringLiteral("ThumbnailHash"),
                                    registerProjectAsset(*assets, png));
        else
            writer.writeTextElement(QStringLiteral("Thumbnail"),
                                    QString::fromLatin1(png.toBase64()));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readThumbnailsElement(QXmlStreamReader& reader, std::map<int, QImage>& thumbnails,
                           const std::map<QString, QByteArray>* assets,
                           FrameThumbnailDecoder& decoder)
{
    while (reader.readNextStartElement()) {
        int frame = 0;
        if (!frameFromSectionName(reader.name(), QLatin1String("Thumb_"), &frame)) {
            reader.skipCurrentElement();
            continue;
        }
        QImage picture;
        bool tooLarge = false;
        while (reader.readNextStartElement()) {
            const QStringView name = reader.name();
            FrameThumbnailDecoder::Result result = FrameThumbnailDecoder::Result::Undecodable;
            if (name == QLatin1String("Thumbnail")) {
                result = decoder.decodeBase64(
                    reader.readElementText(QXmlStreamReader::SkipChildElements).toLatin1(),
                    &picture);
            } else if (name == QLatin1String("ThumbnailHash")) {
                const QString key = reader.readElementText(QXmlStreamReader::SkipChildElements);
                // Clears the picture of an earlier sibling, so a key that is not found cannot
                // leave that one in its place.
                picture = QImage();
                if (assets) {
                    const auto found = assets->find(key);
                    if (found != assets->end())
                        result = decoder.decodeAsset(key, found->second, &picture);
                }
            } else {
                reader.skipCurrentElement();
                continue;
            }
            // Stays set once raised: a later child that decodes well does not undo it.
            tooLarge = tooLarge || result == FrameThumbnailDecoder::Result::TooLarge;
        }
        if (tooLarge) {
            // After raiseError, further readNextStartElement calls return false, so loops around
            // this one end too. Thumbnails of earlier frames stay in the map.
            reader.raiseError(QCoreApplication::translate(
                                  "TimelineSections",
                                  "The thumbnail of frame %1 is too large for a file this small.")
                                  .arg(frame));
            return;
        }
        // A failed picture does not remove an entry already there: when Thumb_7 comes twice and
        // the second does not decode, the first stays.
        if (!picture.isNull() && picture.width() > 0)
            thumbnails[frame] = picture;
    }
}
