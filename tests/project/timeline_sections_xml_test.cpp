/*
 * Checks how timeline markers and frame thumbnails, both held in maps keyed by frame number, are
 * written as XML and read back. Small helpers write one section into a string or read one from it,
 * so a test can compare the text itself or send it round. Thumbnails have two forms: without an
 * asset map the PNG stands in the XML, and with one the XML carries a key while the bytes go into
 * the map. The reader must then be given that map to find the pictures again.
 */
#include "project/timeline_sections_xml.h"

#include "model/frame_thumbnail.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QString markersXml(const std::map<int, TimelineMarker>& markers)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeTimelineMarkersElement(writer, markers);
    return out;
}

// The section reader expects to stand on the section's own start element, so the helper moves
// there first. Odd content must not leave the XML reader in error either, which is checked for
// each text read here.
std::map<int, TimelineMarker> markersFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    std::map<int, TimelineMarker> markers;
    readTimelineMarkersElement(reader, markers);
    EXPECT_FALSE(reader.hasError());
    return markers;
}

QString thumbnailsXml(const std::map<int, QImage>& pictures, bool with,
                      std::map<QString, QByteArray>* assets)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeThumbnailsElement(writer, pictures, with, assets);
    return out;
}

std::map<int, QImage> thumbnailsFromXml(const QString& xml,
                                        const std::map<QString, QByteArray>* assets)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    std::map<int, QImage> thumbnails;
    FrameThumbnailDecoder decoder(xml.size());
    readThumbnailsElement(reader, thumbnails, assets, decoder);
    EXPECT_FALSE(reader.hasError());
    return thumbnails;
}

// One colour fills the whole picture, so a test may check whichever pixel it likes after the round
// trip.
QImage filledImage(const QColor& color, int width = 8, int height = 6)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(TimelineMarkersXmlTest, RedMarkerCarriesItsColourAndGreenOneIsEmpty)
{
    std::map<int, TimelineMarker> markers;
    markers[24].color = QColor(255, 0, 0);
    markers[3] = TimelineMarker();
    // Frame 24 was added first, but the map sorts by frame and so does the text. Green is the
    // default colour and is left out, which makes Marker_3 an empty element.
    EXPECT_EQ(markersXml(markers),
              QStringLiteral("<TimelineMarkers><Marker_3/>"
                             "<Marker_24><Color>#ff0000</Color></Marker_24></TimelineMarkers>"));
    EXPECT_EQ(markersFromXml(markersXml(markers)), markers);
    EXPECT_TRUE(markersXml({}).isEmpty());
}

TEST(TimelineMarkersXmlTest, FramesAndColoursAsTheFileGivesThem)
{
    // Eight elements give four markers. Marker_x has no readable number and lands on frame 0, and
    // the second Marker_5 replaces the first. The lower-case name, the negative frame and the huge
    // frame are dropped.
    const std::map<int, TimelineMarker> read = markersFromXml(QStringLiteral(
        "<TimelineMarkers><Marker_12/><Marker_x><Color>#0000ff</Color></Marker_x>"
        "<Marker_7><Color>no colour</Color></Marker_7>"
        "<Marker_5><Color>#ff0000</Color></Marker_5><Marker_5><Note/><Color>#00ffff</Color>"
        "</Marker_5><marker_6/><Marker_-4/><Marker_2000000000/></TimelineMarkers>"));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read.at(12).color, QColor(Qt::green));
    EXPECT_EQ(read.at(0).color, QColor(0, 0, 255));
    // An unreadable colour is not the same as a missing one: frame 7 keeps its marker with an
    // invalid colour, while frame 12, without a Color element, reads as green.
    EXPECT_FALSE(read.at(7).color.isValid());
    EXPECT_EQ(read.at(5).color, QColor(0, 255, 255));
}

TEST(ThumbnailsXmlTest, PlainDocumentsCarryThePngInBase64)
{
    std::map<int, QImage> pictures;
    pictures[2] = filledImage(QColor(10, 200, 30));
    pictures[5] = QImage(); // no picture: left out
    const QString xml = thumbnailsXml(pictures, true, nullptr);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Thumbnails><Thumb_2><Thumbnail>iVBORw0KGgo")))
        << xml.toStdString(); // the PNG signature in Base64
    EXPECT_FALSE(xml.contains(QStringLiteral("Thumb_5")));
    const std::map<int, QImage> back = thumbnailsFromXml(xml, nullptr);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.at(2).size(), QSize(8, 6));
    EXPECT_EQ(back.at(2).pixelColor(3, 3), QColor(10, 200, 30));
}

TEST(ThumbnailsXmlTest, ContainersCarryKeysAndEqualPicturesShareOneAsset)
{
    std::map<int, QImage> pictures;
    pictures[0] = filledImage(Qt::red);
    pictures[4] = filledImage(Qt::red);
    pictures[9] = filledImage(Qt::blue);
    std::map<QString, QByteArray> assets;
    const QString xml = thumbnailsXml(pictures, true, &assets);
    EXPECT_EQ(assets.size(), 2u);
    const QRegularExpression hash(QStringLiteral("<ThumbnailHash>([0-9a-f]{40})</ThumbnailHash>"));
    // Each of the three frames has its own key element, though frames 0 and 4 name the same asset.
    EXPECT_EQ(xml.count(hash), 3);
    EXPECT_FALSE(xml.contains(QStringLiteral("<Thumbnail>")));

    const std::map<int, QImage> back = thumbnailsFromXml(xml, &assets);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.at(9).pixelColor(0, 0), QColor(Qt::blue));

    // A key the container lacks leaves that frame without a picture.
    std::map<QString, QByteArray> partial = assets;
    // The first match is the key of frame 0, which frame 4 shares. Erasing that one asset costs
    // both frames their picture, and only frame 9 is left.
    partial.erase(hash.match(xml).captured(1));
    EXPECT_EQ(thumbnailsFromXml(xml, &partial).size(), 1u);
}

TEST(ThumbnailsXmlTest, NothingIsWrittenUnlessAskedForAndBadPicturesAreNotStored)
{
    std::map<int, QImage> pictures;
    pictures[1] = filledImage(Qt::red);
    EXPECT_TRUE(thumbnailsXml(pictures, false, nullptr).isEmpty());
    EXPECT_TRUE(thumbnailsXml({}, true, nullptr).isEmpty());
    std::map<int, QImage> nulls;
    nulls[1] = QImage();
    // The map has an entry, so the section is opened, but a null picture adds nothing to it. A map
    // without entries, as above, writes no section at all.
    EXPECT_EQ(thumbnailsXml(nulls, true, nullptr), QStringLiteral("<Thumbnails/>"));

    // Three ways to yield no picture: data that is no image, a key read without an asset map, and
    // an element of another name. Each is skipped without an entry for its frame.
    const std::map<int, QImage> read = thumbnailsFromXml(
        QStringLiteral("<Thumbnails><Thumb_1><Thumbnail>bm90IGEgcGljdHVyZQ==</Thumbnail></Thumb_1>"
                       "<Thumb_2><ThumbnailHash>abc</ThumbnailHash></Thumb_2><Other/>"
                       "</Thumbnails>"),
        nullptr);
    EXPECT_TRUE(read.empty());
}

} // namespace
