/*
 * Turns the image groups, images, clips and characters of a scene into XML sections and reads them
 * back. Each writer emits one section whose children are named by position, such as "Image_0". The
 * matching reader expects the stream on the section's start element, appends records to the
 * caller's vector and stops at the section's end or at an XML error, which stays in the reader for
 * the caller to check. Picture bytes travel apart from the document when an asset map is given,
 * and figures are read and written through callbacks. Allowances passed in by pointer or reference
 * run on from one record to the next.
 */
#include "project/scene_resources_xml.h"

#include "face/mouth_setup_xml.h"
#include "project/fx_clips_xml.h"
#include "project/legacy_frames_xml.h"
#include "project/scene_xml_values.h"

#include <QSet>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace SceneXmlValues;

namespace {

// The two words resourceIsTrue compares against; a change here needs the same change there.
QString resourceBoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Qt's default form of a real, as the rest of these sections write them.
QString resourceRealText(double value)
{
    // The default form keeps six significant digits, so 1234.5678 is written as "1234.57" and a
    // value can change slightly on its way through a file.
    return QString::number(value);
}

// Leaves the reader on the element's end tag, which the loops over readNextStartElement rely on: a
// branch that left its element half read would make the loop take the wrong end tag for its own.
// Text inside nested elements is dropped rather than raised as an error.
QString resourceText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// Conversion is left to intFromText, so text that is not a number is treated the same way for
// elements here and for attributes in resourceIntAttribute.
int resourceInt(QXmlStreamReader& reader)
{
    return intFromText(resourceText(reader));
}

double resourceReal(QXmlStreamReader& reader)
{
    return realFromText(resourceText(reader));
}

// The comparison is exact and case-sensitive: "True" and "1" both read as false.
bool resourceIsTrue(QXmlStreamReader& reader)
{
    return resourceText(reader) == QLatin1String("true");
}

// An absent attribute is not told apart from an empty one; both reach intFromText as empty text.
int resourceIntAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    return intFromText(attributes.value(name));
}

// Children may come in any order, and a repeated one replaces the value before it. The mouth
// allowance is handed on untouched, so that one allowance can span all the records read with the
// same pointer.
ImageGroup readImageGroupElement(QXmlStreamReader& reader, MouthRoleAllowance* mouthRoles)
{
    ImageGroup group;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("GroupId")) {
            group.GroupId = resourceInt(reader);
        } else if (name == QLatin1String("ImageIds")) {
            group.setImageIdsFromString(resourceText(reader));
        } else if (name == QLatin1String("MouthSetup")) {
            // Filled apart and then assigned whole, so a second MouthSetup element replaces the
            // first instead of mixing with it.
            MouthSetup setup;
            readMouthSetupXml(reader, setup, mouthRoles);
            group.mouthSetup = setup;
        } else {
            reader.skipCurrentElement();
        }
    }
    return group;
}

// The Base64 text of each stored picture, made once for all the records that name it: a file may
// name one picture from any number of records, and each copy would be a third larger than the
// picture itself. Records that carry one picture inline share one text of it too, and so one
// decoding at open.
struct ImageAssetTexts
{
    // Asset key to Base64 text. The images hold implicitly shared copies of these arrays, so a
    // further record with the same key costs a reference, not another buffer.
    std::map<QString, QByteArray> byKey;
    // Inline texts already met, compared by content.
    QSet<QByteArray> inlined;
};

// The picture comes from ImageData (inline Base64) or ImageHash (a key into the assets); when a
// record has both, the later one decides. A null asset map makes each hash count as missing, and a
// null counter is allowed.
Image readImageElement(QXmlStreamReader& reader, const std::map<QString, QByteArray>* assets,
                       ImageAssetTexts& texts, int* missingAssets)
{
    Image image;
    bool missing = false;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("ImagePath")) {
            image.ImagePath = resourceText(reader);
        } else if (name == QLatin1String("CaptureFileName")) {
            image.CaptureFileName = resourceText(reader);
        } else if (name == QLatin1String("ImageId")) {
            image.ImageId = resourceInt(reader);
        } else if (name == QLatin1String("ClearImage")) {
            image.ClearImage = resourceIsTrue(reader);
        } else if (name == QLatin1String("LinkedExternal")) {
            image.LinkedExternal = resourceIsTrue(reader);
        } else if (name == QLatin1String("ImageData")) {
            image.setData(resourceText(reader));
            // Inserting an equal text returns the element already in the set, so the assignment
            // swaps this record's own buffer for the shared one. Empty texts have nothing to share
            // and stay out.
            if (!image.ImageData.isEmpty())
                image.ImageData = *texts.inlined.insert(image.ImageData);
            // Inline data withdraw a miss noted by an earlier ImageHash of the same record.
            missing = false;
        } else if (name == QLatin1String("ImageHash")) {
            const QString key = resourceText(reader);
            const QByteArray* bytes = nullptr;
            if (assets) {
                const auto found = assets->find(key);
                if (found != assets->end())
                    bytes = &found->second;
            }
            // Tests that the key was found, not that the asset has content: an asset of zero bytes
            // is present and is not counted as missing.
            if (bytes) {
                auto text = texts.byKey.find(key);
                // Encoding happens on the first use of a key. Ten records naming a 300 KB picture
                // cause one encoding and share one text of about 400 KB.
                if (text == texts.byKey.end())
                    text = texts.byKey.emplace(key, bytes->toBase64()).first;
                image.ImageData = text->second;
                image.ImageHash = key;
                missing = false;
            } else {
                // The picture is lost, but its key stays: the next save refers to the same
                // content rather than storing an empty picture under a new one.
                image.ImageData.clear();
                image.ImageHash = key;
                missing = true;
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    // Counted after the whole record is read, so a record adds at most one, and none when a later
    // element supplied the picture.
    if (missing && missingAssets)
        ++*missingAssets;
    return image;
}

// Order and duplicates are kept as they stand. Targets that no longer exist are dropped later, by
// readGroupElement, once the clip's layers are known.
std::vector<int> readLookTargets(QXmlStreamReader& reader)
{
    std::vector<int> targets;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("SegmentId"))
            targets.push_back(resourceInt(reader));
        else
            reader.skipCurrentElement();
    }
    return targets;
}

std::vector<MorphLink> readMorphLinks(QXmlStreamReader& reader)
{
    std::vector<MorphLink> links;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Link")) {
            // Taken before the reader moves on, since the next token replaces the current
            // attributes.
            const QXmlStreamAttributes attributes = reader.attributes();
            MorphLink link;
            link.parent = attributes.value(QStringLiteral("parent")).toString();
            link.figureId = resourceIntAttribute(attributes, QStringLiteral("figureId"));
            link.segmentId = resourceIntAttribute(attributes, QStringLiteral("segmentId"));
            link.child = attributes.value(QStringLiteral("child")).toString();
            links.push_back(link);
        }
        // Runs for a Link too: it carries its values in attributes, but its end tag must still be
        // consumed. Without this, the next readNextStartElement would meet that end tag, return
        // false and end the list after one link.
        reader.skipCurrentElement();
    }
    return links;
}

// Accepts two forms of a clip: ClipLayers with complete layers, or Frames and FigureFxClips
// directly under the group. Since the elements may come in any order, the second form is only
// gathered during the loop and made into a layer after it, when it is certain that no ClipLayers
// was present.
Group readGroupElement(QXmlStreamReader& reader, const FigureElementReader& readFigure,
                       SceneInfoSettings* legacySettings, MouthRoleAllowance* mouthRoles,
                       ClipLayerAllowance& clipLayerAllowance)
{
    Group group;
    // Effect clips found directly under the group, with the next free id that belongs to them.
    // They are dropped if ClipLayers was read, as are the legacy frames.
    std::vector<FxClip> pendingClips;
    int pendingNextClipId = 1;
    bool clipLayersRead = false;
    std::vector<Frame> legacyFrames;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("GroupId")) {
            group.id = resourceInt(reader);
        } else if (name == QLatin1String("GroupLength")) {
            group.length = resourceReal(reader);
        } else if (name == QLatin1String("GroupWidth")) {
            group.width = resourceReal(reader);
        } else if (name == QLatin1String("GroupOriginX")) {
            group.setX(resourceReal(reader));
        } else if (name == QLatin1String("GroupOriginY")) {
            group.setY(resourceReal(reader));
        } else if (name == QLatin1String("GroupPath")) {
            group.path = resourceText(reader);
        } else if (name == QLatin1String("GroupName")) {
            group.name = resourceText(reader);
        } else if (name == QLatin1String("HandleStartX")) {
            group.handleStart.setX(resourceReal(reader));
        } else if (name == QLatin1String("HandleStartY")) {
            group.handleStart.setY(resourceReal(reader));
        } else if (name == QLatin1String("HandleEndX")) {
            group.handleEnd.setX(resourceReal(reader));
        } else if (name == QLatin1String("HandleEndY")) {
            group.handleEnd.setY(resourceReal(reader));
        } else if (name == QLatin1String("LookTargets")) {
            group.lookTargets = readLookTargets(reader);
        } else if (name == QLatin1String("MouthSetup")) {
            MouthSetup setup;
            readMouthSetupXml(reader, setup, mouthRoles);
            group.mouthSetup = setup;
        } else if (name == QLatin1String("MorphLinks")) {
            group.morphLinks = readMorphLinks(reader);
        } else if (name == QLatin1String("ClipLayers")) {
            LayerLoadLists lists;
            lists.clear();
            // The allowance is shared by all the groups of the section, so it limits their layers
            // together and not clip by clip.
            readLayersElement(reader, lists, readFigure, &clipLayerAllowance);
            // The group is returned half read, and readGroupsElement still appends it. The error
            // stays in the reader and ends the outer loops, so the vector must not be used as a
            // result before the reader was checked.
            if (reader.hasError())
                return group;
            // Must run before the layers are moved out below, as it works on them in place.
            lists.applyTo(lists.layers);
            // Layers inside a clip keep no role, whatever the file gives them.
            for (Layer& layer : lists.layers)
                layer.role = 0;
            group.layers = std::move(lists.layers);
            clipLayersRead = true;
        } else if (name == QLatin1String("Frames")) {
            // The frames go to the local list, not to the group, while settings found among them
            // go to the caller's legacySettings.
            LegacyFramesTarget target;
            target.clipFrames = &legacyFrames;
            target.settings = legacySettings;
            readLegacyFramesElement(reader, target, readFigure);
        } else if (name == QLatin1String("FigureFxClips")) {
            readFxClipsElement(reader, pendingClips, pendingNextClipId);
        } else {
            reader.skipCurrentElement();
        }
    }
    if (!clipLayersRead) {
        // The older form: the clip's frames follow one another, one key each.
        Layer layer;
        if (legacyFrames.empty()) {
            // A clip without any frames still gets a key at 0, so the layer made here is never
            // without one.
            layer.frames[0] = Frame();
        } else {
            // The position in the list becomes the key's frame number: three frames land on keys
            // 0, 1 and 2.
            for (std::size_t i = 0; i < legacyFrames.size(); ++i)
                layer.frames[static_cast<int>(i)] = std::move(legacyFrames[i]);
        }
        // The clips and their id counter move together; a counter left at its start value could
        // hand out an id one of these clips already has.
        layer.fxClips = std::move(pendingClips);
        layer.nextFxClipId = pendingNextClipId;
        group.layers.push_back(std::move(layer));
    }
    // Has to come last: writeGroupsElement puts LookTargets ahead of the layers, so while the
    // targets are being read there are no figures yet to check them against.
    group.pruneMissingLookTargets();
    return group;
}

// The position and size of ArtBounds depend on the order of the elements. On a Qt rectangle
// setLeft and setTop move one edge and keep the opposite one, so they alter the size as well, and
// setWidth and setHeight must follow to settle it.
CharacterPart readCharacterPartElement(QXmlStreamReader& reader)
{
    CharacterPart part;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Name")) {
            part.name = resourceText(reader);
        } else if (name == QLatin1String("GroupId")) {
            part.groupId = resourceInt(reader);
        } else if (name == QLatin1String("Visible")) {
            part.visible = resourceIsTrue(reader);
        } else if (name == QLatin1String("Locked")) {
            part.locked = resourceIsTrue(reader);
        } else if (name == QLatin1String("OffsetX")) {
            part.offset.setX(resourceReal(reader));
        } else if (name == QLatin1String("OffsetY")) {
            part.offset.setY(resourceReal(reader));
        } else if (name == QLatin1String("ArtBoundsX")) {
            // With X = 10 and W = 50 on a rectangle starting at 0 with no width, this leaves a
            // width of -10 until ArtBoundsW sets it to 50. The other way round, the width would
            // end as 40.
            part.artBounds.setLeft(resourceReal(reader));
        } else if (name == QLatin1String("ArtBoundsY")) {
            part.artBounds.setTop(resourceReal(reader));
        } else if (name == QLatin1String("ArtBoundsW")) {
            part.artBounds.setWidth(resourceReal(reader));
        } else if (name == QLatin1String("ArtBoundsH")) {
            part.artBounds.setHeight(resourceReal(reader));
        } else {
            reader.skipCurrentElement();
        }
    }
    return part;
}

// Parts are appended in document order and the number in "Part_0" is not read. ActivePart is
// written ahead of the parts, so it is kept as it stands.
Character readCharacterElement(QXmlStreamReader& reader)
{
    Character character;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("CharacterId"))
            character.id = resourceInt(reader);
        else if (name == QLatin1String("ActivePart"))
            character.activePart = resourceInt(reader);
        else if (name == QLatin1String("CharacterName"))
            character.name = resourceText(reader);
        else if (name.startsWith(QLatin1String("Part_")))
            character.parts.push_back(readCharacterPartElement(reader));
        else
            reader.skipCurrentElement();
    }
    return character;
}

} // namespace

// The number in a child's name is its position at the time of writing and serves no lookup; the
// lasting identity is the GroupId element.
void writeImageGroupsElement(QXmlStreamWriter& writer, const std::vector<ImageGroup>& groups)
{
    writer.writeStartElement(QStringLiteral("ImageGroups"));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ImageGroup& group = groups[i];
        writer.writeStartElement(QStringLiteral("ImageGroup_") + QString::number(i));
        writer.writeTextElement(QStringLiteral("GroupId"), QString::number(group.GroupId));
        writer.writeTextElement(QStringLiteral("ImageIds"), group.getImageIdString());
        writeMouthSetupXml(writer, group.mouthSetup);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// With an asset map, a picture is written as its key and its bytes go into the map; with null, the
// Base64 text is written inline. Entries are added to the map and never removed or overwritten, so
// one map can collect the assets of several sections.
void writeImagesElement(QXmlStreamWriter& writer, const std::vector<Image>& images,
                        std::map<QString, QByteArray>* assets)
{
    writer.writeStartElement(QStringLiteral("Images"));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image& image = images[i];
        writer.writeStartElement(QStringLiteral("Image_") + QString::number(i));
        writer.writeTextElement(QStringLiteral("ImagePath"), image.ImagePath);
        writer.writeTextElement(QStringLiteral("ImageId"), QString::number(image.ImageId));
        // A linked picture is stored as the mark and its ImagePath; neither data nor hash goes
        // into the document, even if the data are loaded.
        if (image.LinkedExternal) {
            writer.writeTextElement(QStringLiteral("LinkedExternal"), QStringLiteral("true"));
        } else if (image.CaptureFileName.isEmpty() || !image.ImageData.isEmpty()) {
            // A captured picture without data does not get here: its CaptureFileName below is what
            // identifies it. One that does hold data is stored like any other picture.
            const bool hasData = !image.ImageData.isEmpty();
            if (assets) {
                // A picture whose data are missing keeps the key it was read with.
                const QString key = hasData ? image.contentHash() : image.ImageHash;
                // An empty key means a picture with neither data nor a remembered hash; the
                // element is then left out, so that the reader does not count it as missing.
                if (!key.isEmpty()) {
                    writer.writeTextElement(QStringLiteral("ImageHash"), key);
                    // Two images with the same key write two ImageHash elements but one asset, and
                    // the Base64 is decoded once. Without data just the key is written: an empty
                    // entry in the map would make the lost picture look present at the next read.
                    if (hasData && assets->find(key) == assets->end())
                        (*assets)[key] = QByteArray::fromBase64(image.ImageData);
                }
            } else if (hasData) {
                // Base64 is plain ASCII, so the conversion from Latin-1 loses nothing.
                writer.writeTextElement(QStringLiteral("ImageData"),
                                        QString::fromLatin1(image.ImageData));
            }
        }
        writer.writeTextElement(QStringLiteral("ClearImage"), resourceBoolText(image.ClearImage));
        if (!image.CaptureFileName.isEmpty())
            writer.writeTextElement(QStringLiteral("CaptureFileName"), image.CaptureFileName);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// The layers, with their figures, go through writeClipLayersElement. The group-level Frames and
// FigureFxClips that readGroupElement also accepts are not written by this function itself.
void writeGroupsElement(QXmlStreamWriter& writer, const std::vector<Group>& groups,
                        const FrameFiguresWriter& writeFigures)
{
    writer.writeStartElement(QStringLiteral("Groups"));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& group = groups[i];
        writer.writeStartElement(QStringLiteral("Group_") + QString::number(i));
        writer.writeTextElement(QStringLiteral("GroupId"), QString::number(group.id));
        writer.writeTextElement(QStringLiteral("GroupLength"), resourceRealText(group.length));
        writer.writeTextElement(QStringLiteral("GroupWidth"), resourceRealText(group.width));
        writer.writeTextElement(QStringLiteral("GroupOriginX"), resourceRealText(group.x));
        writer.writeTextElement(QStringLiteral("GroupOriginY"), resourceRealText(group.y));
        writer.writeTextElement(QStringLiteral("GroupPath"), group.path);
        writer.writeTextElement(QStringLiteral("GroupName"), group.name);
        writer.writeTextElement(QStringLiteral("HandleStartX"),
                                resourceRealText(group.handleStart.x()));
        writer.writeTextElement(QStringLiteral("HandleStartY"),
                                resourceRealText(group.handleStart.y()));
        writer.writeTextElement(QStringLiteral("HandleEndX"),
                                resourceRealText(group.handleEnd.x()));
        writer.writeTextElement(QStringLiteral("HandleEndY"),
                                resourceRealText(group.handleEnd.y()));
        // An absent element reads back as an empty list, so nothing is lost by leaving it out.
        if (!group.lookTargets.empty()) {
            writer.writeStartElement(QStringLiteral("LookTargets"));
            for (int segmentId : group.lookTargets)
                writer.writeTextElement(QStringLiteral("SegmentId"), QString::number(segmentId));
            writer.writeEndElement();
        }
        writeMouthSetupXml(writer, group.mouthSetup);
        writeClipLayersElement(writer, group.layers, writeFigures);
        if (!group.morphLinks.empty()) {
            writer.writeStartElement(QStringLiteral("MorphLinks"));
            for (const MorphLink& link : group.morphLinks) {
                // An empty element takes the attributes written right after it and closes itself;
                // a writeEndElement for it would close MorphLinks too early.
                writer.writeEmptyElement(QStringLiteral("Link"));
                writer.writeAttribute(QStringLiteral("parent"), link.parent);
                writer.writeAttribute(QStringLiteral("figureId"), QString::number(link.figureId));
                writer.writeAttribute(QStringLiteral("segmentId"), QString::number(link.segmentId));
                writer.writeAttribute(QStringLiteral("child"), link.child);
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeCharactersElement(QXmlStreamWriter& writer, const std::vector<Character>& characters)
{
    writer.writeStartElement(QStringLiteral("Characters"));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Character& character = characters[i];
        writer.writeStartElement(QStringLiteral("Character_") + QString::number(i));
        writer.writeTextElement(QStringLiteral("CharacterId"), QString::number(character.id));
        writer.writeTextElement(QStringLiteral("CharacterName"), character.name);
        writer.writeTextElement(QStringLiteral("ActivePart"),
                                QString::number(character.activePart));
        // The order of the parts is part of the data, as readCharacterElement rebuilds the list
        // from the order of the elements.
        for (std::size_t p = 0; p < character.parts.size(); ++p) {
            const CharacterPart& part = character.parts[p];
            writer.writeStartElement(QStringLiteral("Part_") + QString::number(p));
            writer.writeTextElement(QStringLiteral("GroupId"), QString::number(part.groupId));
            writer.writeTextElement(QStringLiteral("Name"), part.name);
            writer.writeTextElement(QStringLiteral("Visible"), resourceBoolText(part.visible));
            writer.writeTextElement(QStringLiteral("Locked"), resourceBoolText(part.locked));
            writer.writeTextElement(QStringLiteral("OffsetX"), resourceRealText(part.offset.x()));
            writer.writeTextElement(QStringLiteral("OffsetY"), resourceRealText(part.offset.y()));
            // Bounds count only with a positive width and height: a 40 by 0 rectangle writes none
            // of the four values, and the part read back keeps its default bounds.
            if (part.artBounds.width() > 0 && part.artBounds.height() > 0) {
                // The order X, Y, W, H must stay, because readCharacterPartElement applies each
                // value as it arrives.
                writer.writeTextElement(QStringLiteral("ArtBoundsX"),
                                        resourceRealText(part.artBounds.x()));
                writer.writeTextElement(QStringLiteral("ArtBoundsY"),
                                        resourceRealText(part.artBounds.y()));
                writer.writeTextElement(QStringLiteral("ArtBoundsW"),
                                        resourceRealText(part.artBounds.width()));
                writer.writeTextElement(QStringLiteral("ArtBoundsH"),
                                        resourceRealText(part.artBounds.height()));
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Existing groups stay in place and new ones follow them; clearing the vector is up to the caller.
void readImageGroupsElement(QXmlStreamReader& reader, std::vector<ImageGroup>& groups,
                            MouthRoleAllowance* mouthRoles)
{
    while (reader.readNextStartElement()) {
        if (reader.name().contains(QLatin1String("ImageGroup_")))
            groups.push_back(readImageGroupElement(reader, mouthRoles));
        else
            reader.skipCurrentElement();
    }
}

void readImagesElement(QXmlStreamReader& reader, std::vector<Image>& images,
                       const std::map<QString, QByteArray>* assets, int* missingAssets)
{
    // Lives for one section. The images keep their shared texts alive by reference after it is
    // gone.
    ImageAssetTexts texts;
    while (reader.readNextStartElement()) {
        if (reader.name().contains(QLatin1String("Image_")))
            images.push_back(readImageElement(reader, assets, texts, missingAssets));
        else
            reader.skipCurrentElement();
    }
}

void readGroupsElement(QXmlStreamReader& reader, std::vector<Group>& groups,
                       const FigureElementReader& readFigure, SceneInfoSettings* legacySettings,
                       MouthRoleAllowance* mouthRoles)
{
    // The clips read before, in this section or an earlier one, count against the same allowance.
    ClipLayerAllowance clipLayers;
    // Clips already holding 3 and 2 layers start the count at 5, so splitting clips over several
    // sections gains no extra allowance.
    for (const Group& group : groups)
        clipLayers.used += std::int64_t(group.layers.size());
    while (reader.readNextStartElement()) {
        // The name "ImageGroup_0" would match as well, so the two kinds are told apart by the
        // section the caller has entered, not by this test.
        if (reader.name().contains(QLatin1String("Group_")))
            groups.push_back(
                readGroupElement(reader, readFigure, legacySettings, mouthRoles, clipLayers));
        else
            reader.skipCurrentElement();
    }
}

// Ids are taken as read, with no check for one that the vector already holds.
void readCharactersElement(QXmlStreamReader& reader, std::vector<Character>& characters)
{
    while (reader.readNextStartElement()) {
        if (reader.name().startsWith(QLatin1String("Character_")))
            characters.push_back(readCharacterElement(reader));
        else
            reader.skipCurrentElement();
    }
}
