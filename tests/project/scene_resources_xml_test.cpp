/*
 * Writes pictures, picture groups, clips and characters as XML sections and reads them back to
 * check which values survive, change or are dropped. Most tests build model objects, pass them
 * through writeResources and then readResources, and compare the result; others hand the reader
 * XML written by hand to reach input the writer would not produce. Picture bytes take one of two
 * routes: with an asset map they are stored beside the document under their SHA-1 and the XML
 * names that key, and with a null map they stand inline as base64. A test that stores assets has
 * to hand the same map to the reader, or the hashes in the document lead nowhere.
 */
#include "common/test_support.h"
#include "project/scene_resources_xml.h"

#include "project/figures_xml.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QByteArray resourcePngBytes(const QColor& color)
{
    return vktest::solidPng(color, 3, 2);
}

// Gives the key form the tests expect both in the asset map and in the ImageHash text: 40
// lower-case hex digits over the raw PNG bytes, not over their base64 text.
QString resourceSha1(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The picture holds its data as base64 text of the PNG, which is why the tests decode ImageData
// before comparing it with the original bytes. The path is derived from the id, so id 3 gives
// /pictures/3.png.
Image embeddedImage(int id, const QByteArray& png)
{
    Image image;
    image.ImageId = id;
    image.ImagePath = QStringLiteral("/pictures/%1.png").arg(id);
    image.setData(QString::fromLatin1(png.toBase64()));
    image.buildFromData();
    return image;
}

// The segment id matters to the clip test: a look target is kept there when a segment of the clip
// has that id.
Figure figureWithSegment(int figureId, int segmentId)
{
    Figure figure;
    figure.id = figureId;
    Segment segment;
    segment.id = segmentId;
    figure.segments.push_back(segment);
    return figure;
}

// Writes the four sections into a body and reads them back.
struct ResourcesReadBack
{
    std::vector<ImageGroup> imageGroups;
    std::vector<Image> images;
    std::vector<Group> groups;
    std::vector<Character> characters;
    // Raised by the picture section alone, when a picture names a hash the asset map does not
    // hold. It stays 0 for documents without such a picture.
    int missing = 0;
};

// A null assets pointer selects inline picture data; otherwise the map is filled as the pictures
// are written. The result is a bare body element with no XML declaration, so tests can search it
// for exact tags.
QByteArray writeResources(const std::vector<ImageGroup>& imageGroups,
                          const std::vector<Image>& images, const std::vector<Group>& groups,
                          const std::vector<Character>& characters,
                          std::map<QString, QByteArray>* assets)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("body"));
    writeImageGroupsElement(writer, imageGroups);
    writeImagesElement(writer, images, assets);
    // Clips contain frames with figures, so this section needs a callback that writes the figures
    // of a frame; the reader takes a matching one.
    writeGroupsElement(writer, groups, writeFrameFigures);
    writeCharactersElement(writer, characters);
    writer.writeEndElement();
    return out;
}

ResourcesReadBack readResources(const QByteArray& document,
                                const std::map<QString, QByteArray>* assets)
{
    ResourcesReadBack back;
    QXmlStreamReader reader(document);
    // Steps onto the root. Without this call the loop below would meet body itself first, skip it
    // as an unknown element and return empty lists.
    reader.readNextStartElement();
    // Adapts appendFigureElement to the two-argument callback the clip reader expects, with null
    // for its last argument.
    const FigureElementReader readFigure = [](QXmlStreamReader& r, Frame& frame) {
        appendFigureElement(r, frame, nullptr);
    };
    // Each branch has to consume its section up to the matching end tag, because the next call
    // looks for a sibling from there. A branch that left the reader inside a section would make
    // this loop end early or take children for sections.
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("ImageGroups"))
            readImageGroupsElement(reader, back.imageGroups);
        else if (name == QLatin1String("Images"))
            readImagesElement(reader, back.images, assets, &back.missing);
        else if (name == QLatin1String("Groups"))
            readGroupsElement(reader, back.groups, readFigure, nullptr);
        else if (name == QLatin1String("Characters"))
            readCharactersElement(reader, back.characters);
        else
            reader.skipCurrentElement();
    }
    // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After a
    // parse error the caller still gets whatever was read up to that point.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return back;
}

TEST(SceneResourcesXml, EqualPicturesShareOneAssetAndLinkedOnesCarryNoData)
{
    const QByteArray red = resourcePngBytes(Qt::red);
    std::vector<Image> images = {embeddedImage(1, red), embeddedImage(2, red)};
    // This picture has real bytes of its own, so the single asset counted below shows that being
    // linked keeps them out of the map, not that there was nothing to store.
    Image linked = embeddedImage(3, resourcePngBytes(Qt::blue));
    linked.LinkedExternal = true;
    linked.ClearImage = true;
    images.push_back(linked);
    std::map<QString, QByteArray> assets;
    const QByteArray document = writeResources({}, images, {}, {}, &assets);

    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets.begin()->first, resourceSha1(red));
    EXPECT_EQ(assets.begin()->second, red);
    // One reference for each of the two embedded pictures, though they share a single stored
    // asset.
    EXPECT_EQ(document.count(resourceSha1(red).toLatin1()), 2);

    const ResourcesReadBack back = readResources(document, &assets);
    ASSERT_EQ(back.images.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.images[i].ImageId, i + 1);
        EXPECT_EQ(QByteArray::fromBase64(back.images[i].ImageData), red);
        EXPECT_FALSE(back.images[i].ClearImage);
    }
    EXPECT_TRUE(back.images[2].LinkedExternal);
    EXPECT_TRUE(back.images[2].ClearImage);
    EXPECT_TRUE(back.images[2].ImageData.isEmpty());
    EXPECT_EQ(back.images[2].ImagePath, QStringLiteral("/pictures/3.png"));
    EXPECT_EQ(back.missing, 0);
}

TEST(SceneResourcesXml, PlainDocumentsCarryPictureDataInline)
{
    const QByteArray green = resourcePngBytes(Qt::green);
    const QByteArray document = writeResources({}, {embeddedImage(4, green)}, {}, {}, nullptr);
    EXPECT_TRUE(document.contains("<ImageData>" + green.toBase64() + "</ImageData>"));
    const ResourcesReadBack back = readResources(document, nullptr);
    ASSERT_EQ(back.images.size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(back.images[0].ImageData), green);
}

// Starts from XML that names a hash with no asset behind it, then saves what was read. The key has
// to survive in the picture while its data is empty; if the writer hashed the empty data instead,
// the reference to the lost content would be replaced for good.
TEST(SceneResourcesXml, AMissingPictureIsCountedAndNeverSavedBackEmpty)
{
    const QString key = resourceSha1(QByteArray("gone"));
    const QByteArray document =
        QStringLiteral("<body><Images><Image_0><ImageId>9</ImageId><ImageHash>%1</ImageHash>"
                       "</Image_0></Images></body>")
            .arg(key)
            .toUtf8();
    const std::map<QString, QByteArray> none;
    const ResourcesReadBack back = readResources(document, &none);
    ASSERT_EQ(back.images.size(), 1u);
    EXPECT_EQ(back.missing, 1);
    EXPECT_TRUE(back.images[0].ImageData.isEmpty());

    std::map<QString, QByteArray> assets;
    const QByteArray again = writeResources({}, back.images, {}, {}, &assets);
    // The picture still names its content, and no empty picture was stored for it.
    EXPECT_TRUE(again.contains(key.toLatin1()));
    EXPECT_TRUE(assets.empty());
}

// Whichever element comes last wins. Image_0 has red data and then the blue hash, so it ends blue;
// Image_1 has the same two the other way round and ends red.
TEST(SceneResourcesXml, DataAndHashOfOnePictureTakeEffectInDocumentOrder)
{
    const QByteArray red = resourcePngBytes(Qt::red);
    const QByteArray blue = resourcePngBytes(Qt::blue);
    const std::map<QString, QByteArray> assets = {{resourceSha1(blue), blue}};
    const QByteArray document =
        QStringLiteral("<body><Images><Image_0><ImageData>%1</ImageData><ImageHash>%2</ImageHash>"
                       "</Image_0><Image_1><ImageHash>%2</ImageHash><ImageData>%1</ImageData>"
                       "</Image_1></Images></body>")
            .arg(QString::fromLatin1(red.toBase64()), resourceSha1(blue))
            .toUtf8();
    const ResourcesReadBack back = readResources(document, &assets);
    ASSERT_EQ(back.images.size(), 2u);
    EXPECT_EQ(QByteArray::fromBase64(back.images[0].ImageData), blue);
    EXPECT_EQ(QByteArray::fromBase64(back.images[1].ImageData), red);
}

TEST(SceneResourcesXml, ImageGroupsKeepTheirIdsAndEmptyTextIsNoIds)
{
    ImageGroup sequence;
    sequence.GroupId = 3;
    // The repeated 13 is deliberate: the list is an ordered sequence, so duplicates must survive
    // and nothing may be sorted or merged.
    sequence.ImageIds = {12, 13, 13, 20};
    sequence.mouthSetup.configured = true;
    sequence.mouthSetup.roles = {1, 3};
    // Splitting an empty string at commas gives one empty piece, and an empty piece reads as 0.
    // Empty text therefore needs its own case, or a group without pictures would come back holding
    // id 0.
    ImageGroup empty;
    empty.GroupId = 4;
    const QByteArray document = writeResources({sequence, empty}, {}, {}, {}, nullptr);
    EXPECT_TRUE(document.contains("<ImageIds>12,13,13,20</ImageIds>"));
    EXPECT_TRUE(document.contains("<ImageIds></ImageIds>"));
    const ResourcesReadBack back = readResources(document, nullptr);
    ASSERT_EQ(back.imageGroups.size(), 2u);
    EXPECT_EQ(back.imageGroups[0].GroupId, 3);
    EXPECT_EQ(back.imageGroups[0].ImageIds, (std::vector<int>{12, 13, 13, 20}));
    EXPECT_EQ(back.imageGroups[0].mouthSetup, sequence.mouthSetup);
    EXPECT_EQ(back.imageGroups[1].GroupId, 4);
    EXPECT_TRUE(back.imageGroups[1].ImageIds.empty());

    // The model's own parse: pieces that are no number read as 0, empty ones too, and a damaged
    // list longer than any group may be is cut at the bound.
    QStringList pieces(ImageGroup::kMaxImageIds + 5, QStringLiteral("7"));
    const QByteArray damaged = QStringLiteral("<body><ImageGroups><ImageGroup_0><ImageIds>4,,x,9"
                                              "</ImageIds></ImageGroup_0><ImageGroup_1><ImageIds>"
                                              "%1</ImageIds></ImageGroup_1></ImageGroups></body>")
                                   .arg(pieces.join(QLatin1Char(',')))
                                   .toUtf8();
    const ResourcesReadBack read = readResources(damaged, nullptr);
    ASSERT_EQ(read.imageGroups.size(), 2u);
    EXPECT_EQ(read.imageGroups[0].ImageIds, (std::vector<int>{4, 0, 0, 9}));
    EXPECT_EQ(read.imageGroups[1].ImageIds.size(), std::size_t(ImageGroup::kMaxImageIds));
    EXPECT_EQ(read.imageGroups[1].ImageIds.back(), 7);
}

// Unknown elements here wrap children with known names. A reader that went into Odd and took its
// end tag for the picture's would report id 7 instead of 1, and one that looked inside Stray would
// add a picture 99 or a third clip.
TEST(SceneResourcesXml, UnknownChildrenEndNoSectionEarly)
{
    const QByteArray document = QByteArrayLiteral(
        "<body><Images><Stray><Image_9><ImageId>99</ImageId></Image_9></Stray>"
        "<Image_0><Odd><ImageId>7</ImageId></Odd><ImageId>1</ImageId></Image_0>"
        "<Image_1><ImageId>2</ImageId></Image_1></Images>"
        "<ImageGroups><ImageGroup_0><Odd/><GroupId>5</GroupId></ImageGroup_0></ImageGroups>"
        "<Groups><Stray><Group_7/></Stray><Group_0><Odd><GroupId>8</GroupId></Odd>"
        "<GroupId>1</GroupId></Group_0><Group_1><GroupId>2</GroupId></Group_1></Groups></body>");
    const ResourcesReadBack back = readResources(document, nullptr);
    ASSERT_EQ(back.images.size(), 2u);
    EXPECT_EQ(back.images[0].ImageId, 1);
    EXPECT_EQ(back.images[1].ImageId, 2);
    ASSERT_EQ(back.imageGroups.size(), 1u);
    EXPECT_EQ(back.imageGroups[0].GroupId, 5);
    ASSERT_EQ(back.groups.size(), 2u);
    EXPECT_EQ(back.groups[0].id, 1);
    EXPECT_EQ(back.groups[1].id, 2);
}

TEST(SceneResourcesXml, ClipsRoundTripWithTheirLayersLinksAndHandles)
{
    Group clip;
    clip.id = 6;
    clip.name = QStringLiteral("Arm");
    clip.path = QStringLiteral("/lib/arm.vklib");
    clip.x = 12.5;
    clip.y = -3.25;
    clip.length = 40.0;
    clip.width = 8.0;
    clip.handleStart = QPointF(0.25, 0.1);
    clip.handleEnd = QPointF(0.75, 0.9);
    clip.lookTargets = {5, 77}; // 77 names no segment of the clip
    // The numbers 30 and 5 match the figure and segment ids placed in the layers below.
    clip.morphLinks = {{QStringLiteral("smile"), 30, 5, QStringLiteral("curve")}};
    clip.mouthSetup.configured = true;
    clip.mouthSetup.kind = 2;
    clip.mouthSetup.morphChannel = QStringLiteral("jaw");
    Layer first;
    first.name = QStringLiteral("Upper");
    first.locked = true;
    first.role = 1; // a clip layer carries no role
    Frame key0;
    key0.figures.push_back(figureWithSegment(30, 5));
    first.frames[0] = key0;
    Frame key4;
    // Inside a clip this value is written as TweenFrames, which the document check below looks
    // for, and it returns as tweenType.
    key4.tweenType = 3;
    key4.figures.push_back(figureWithSegment(30, 5));
    first.frames[4] = key4;
    Layer second;
    second.visible = false;
    second.frames[0] = Frame();
    clip.layers = {first, second};

    const QByteArray document = writeResources({}, {}, {clip}, {}, nullptr);
    // The first layer was given role 1, so a missing tag shows the writer drops it; after reading,
    // the role is back at 0.
    EXPECT_FALSE(document.contains("<Role>"));
    EXPECT_TRUE(document.contains("<TweenFrames>3</TweenFrames>"));
    const ResourcesReadBack back = readResources(document, nullptr);
    ASSERT_EQ(back.groups.size(), 1u);
    const Group& read = back.groups[0];
    EXPECT_EQ(read.id, 6);
    EXPECT_EQ(read.name, clip.name);
    EXPECT_EQ(read.path, clip.path);
    EXPECT_DOUBLE_EQ(read.x, 12.5);
    EXPECT_DOUBLE_EQ(read.y, -3.25);
    EXPECT_DOUBLE_EQ(read.length, 40.0);
    EXPECT_DOUBLE_EQ(read.width, 8.0);
    EXPECT_EQ(read.handleStart, clip.handleStart);
    EXPECT_EQ(read.handleEnd, clip.handleEnd);
    EXPECT_EQ(read.lookTargets, std::vector<int>{5});
    EXPECT_EQ(read.morphLinks, clip.morphLinks);
    EXPECT_EQ(read.mouthSetup, clip.mouthSetup);
    ASSERT_EQ(read.layers.size(), 2u);
    EXPECT_EQ(read.layers[0].name, QStringLiteral("Upper"));
    EXPECT_TRUE(read.layers[0].locked);
    EXPECT_EQ(read.layers[0].role, 0);
    EXPECT_TRUE(read.layers[0].visible);
    EXPECT_FALSE(read.layers[1].visible);
    ASSERT_EQ(read.layers[0].frames.size(), 2u);
    EXPECT_EQ(read.layers[0].frames.at(4).tweenType, 3);
    ASSERT_EQ(read.layers[0].frames.at(4).figures.size(), 1u);
    EXPECT_EQ(read.layers[0].frames.at(4).figures[0].id, 30);
}

// A clip that names no layers is still given one layer with a key at frame 0, so code that takes
// the first layer and its first key finds them.
TEST(SceneResourcesXml, AClipWithoutLayersGetsOneEmptyKey)
{
    const ResourcesReadBack back = readResources(
        QByteArrayLiteral("<body><Groups><Group_0><GroupId>3</GroupId></Group_0></Groups></body>"),
        nullptr);
    ASSERT_EQ(back.groups.size(), 1u);
    ASSERT_EQ(back.groups[0].layers.size(), 1u);
    ASSERT_EQ(back.groups[0].layers[0].frames.size(), 1u);
    EXPECT_TRUE(back.groups[0].layers[0].frames.count(0));
}

TEST(SceneResourcesXml, CharactersRoundTripAndArtBoundsFollowTheirEdges)
{
    Character character;
    character.id = 2;
    character.name = QStringLiteral("Robin");
    character.activePart = 1;
    CharacterPart head;
    head.groupId = 6;
    head.name = QStringLiteral("Head");
    head.offset = QPointF(4.5, -2.0);
    head.artBounds = QRectF(-10.0, -20.0, 30.0, 40.0);
    CharacterPart flat;
    flat.groupId = 7;
    flat.name = QStringLiteral("Flat");
    flat.visible = false;
    flat.locked = true;
    // Bounds without area are left out of the XML, so the position 5, 5 is lost as well. That is
    // why the expected copy below has its rectangle set to all zeros before the comparison.
    flat.artBounds = QRectF(5.0, 5.0, 0.0, 12.0); // no width: not written
    character.parts = {head, flat};
    const QByteArray document = writeResources({}, {}, {}, {character}, nullptr);
    EXPECT_EQ(document.count("ArtBoundsX"), 2); // start and end tag of the one part with bounds
    const ResourcesReadBack back = readResources(document, nullptr);
    ASSERT_EQ(back.characters.size(), 1u);
    Character expected = character;
    expected.parts[1].artBounds = QRectF(0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(back.characters[0], expected);

    // Width first, then the left edge: the left edge moves while the right edge stays.
    const ResourcesReadBack swapped = readResources(
        QByteArrayLiteral("<body><Characters><Character_0><Part_0><ArtBoundsW>30</ArtBoundsW>"
                          "<ArtBoundsX>10</ArtBoundsX></Part_0></Character_0></Characters>"
                          "</body>"),
        nullptr);
    ASSERT_EQ(swapped.characters.size(), 1u);
    ASSERT_EQ(swapped.characters[0].parts.size(), 1u);
    EXPECT_DOUBLE_EQ(swapped.characters[0].parts[0].artBounds.left(), 10.0);
    EXPECT_DOUBLE_EQ(swapped.characters[0].parts[0].artBounds.width(), 20.0);
}

} // namespace
