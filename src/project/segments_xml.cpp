/*
 * Writes the bones of a figure as numbered XML elements, reads such an element back into a figure,
 * and cuts loops in the parent links of a finished figure. The writer leaves out many values that
 * equal a default, and the reader starts from a fresh Segment, so both sides depend on the same
 * defaults. Order matters: the reader hands the bone to the figure when it meets Angle, so the
 * writer puts Length and Angle last. The location itself is not stored; it is rebuilt from those
 * two. Loop cutting looks at the figure as a whole, because a parent may stand after its child.
 */
#include "project/segments_xml.h"

#include "morph/morph_xml.h"
#include "project/color_link_xml.h"
#include "project/drawing_strokes_xml.h"
#include "project/gradient_xml.h"
#include "project/scene_xml_values.h"
#include "skin/skin_rigidity.h"

#include <QByteArray>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

using namespace SceneXmlValues;

namespace {

// Significant digits, not decimals: 1234.5678 is written as 1234.57, and 0.000012345678 as
// 1.23457e-05.
constexpr int kSegmentPrecision = 6;
// A mesh edge this close to the default is left out of the file, so the value has to match what a
// fresh Segment holds.
constexpr double kDefaultMeshEdge = 24.0;

void writeSegmentReal(QXmlStreamWriter& writer, const char* name, double value)
{
    writer.writeTextElement(QString::fromLatin1(name), realText(value, kSegmentPrecision));
}

void writeSegmentInt(QXmlStreamWriter& writer, const char* name, int value)
{
    writer.writeTextElement(QString::fromLatin1(name), QString::number(value));
}

// An unset flag leaves no element at all, so it comes back as whatever a fresh Segment holds; this
// suits only flags that start out false.
void writeSegmentFlag(QXmlStreamWriter& writer, const char* name, bool on)
{
    if (on)
        writer.writeTextElement(QString::fromLatin1(name), QStringLiteral("true"));
}

// The comparison is exact. The reader never learns of a skipped value, so defaultValue must equal
// the field's initial value in Segment; changing one without the other alters bones on reopening.
void writeSegmentRealUnless(QXmlStreamWriter& writer, const char* name, double value,
                            double defaultValue)
{
    if (value != defaultValue)
        writeSegmentReal(writer, name, value);
}

// The test includes alpha: QColor(0, 0, 0) has alpha 255, so a half-transparent black differs from
// it and is written.
bool isOpaqueBlack(const QColor& color)
{
    return color == QColor(0, 0, 0);
}

// The angle to write: the direction of the location vector, turned by half a turn for a negative
// length, since the reader rebuilds the location as length times (cos, sin) of the angle. A zero
// vector has no direction and writes 0.
double segmentAngleToWrite(Segment& segment)
{
    // Handled apart because the angle of a zero vector carries no information; the reader gets the
    // zero location back from a zero length.
    if (segment.location.isNull()) {
        segment.angle = 0.0;
        return 0.0;
    }
    const double angle = segment.getUpdatedAngle();
    if (segment.length >= 0.0)
        return angle;
    // With length -10 and location (0, 10) this gives minus a quarter turn, and -10 times (0, -1)
    // is (0, 10) again. Adding 0.0 turns a negative zero, as for location (-10, 0), into a plain
    // one.
    return std::atan2(-segment.location.y(), -segment.location.x()) + 0.0;
}

// Called only for a bone that has skin bones. Each optional part is left out when it is at its
// resting value, and readSkinBonesElement() starts from the same values.
void writeSkinBones(QXmlStreamWriter& writer, const Segment& segment)
{
    writer.writeStartElement(QStringLiteral("SkinBones"));
    writeSegmentFlag(writer, "CurvedChain", segment.curvedChain);
    if (segment.flexiSolver)
        writer.writeTextElement(QStringLiteral("SkinSolver"), QStringLiteral("flexi"));
    // All four numbers are written even when they are 0, because the reader has no separate flag:
    // it sets hasPicture when it meets one of these elements.
    if (segment.hasPicture) {
        writeSegmentReal(writer, "PictureX", segment.picture.x());
        writeSegmentReal(writer, "PictureY", segment.picture.y());
        writeSegmentReal(writer, "PictureOriginX", segment.pictureOrigin.x());
        writeSegmentReal(writer, "PictureOriginY", segment.pictureOrigin.y());
    }
    // The grid goes out as raw bytes, one per cell, in Base64: 48 by 48 cells are 2304 bytes and
    // so 3072 characters. The reader rejects a grid of another size.
    if (skinRigidityActive(segment.rigidity)) {
        const QByteArray bytes(reinterpret_cast<const char*>(segment.rigidity.data()),
                               static_cast<qsizetype>(segment.rigidity.size()));
        writer.writeTextElement(QStringLiteral("Rigidity"), QString::fromLatin1(bytes.toBase64()));
    }
    for (const SkinBone& bone : segment.skinBones) {
        writer.writeStartElement(QStringLiteral("Bone"));
        writeSegmentInt(writer, "Id", bone.id);
        writeSegmentReal(writer, "StartX", bone.start.x());
        writeSegmentReal(writer, "StartY", bone.start.y());
        writeSegmentReal(writer, "EndX", bone.end.x());
        writeSegmentReal(writer, "EndY", bone.end.y());
        if (!bone.included)
            writer.writeTextElement(QStringLiteral("Included"), QStringLiteral("false"));
        // A strength of 0 or less is not stored, so a negative one comes back as the record's
        // default.
        if (bone.strength > 0.0)
            writeSegmentReal(writer, "Strength", bone.strength);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Leaves the reader on the element's end tag, which the calling loops need to go on with the next
// sibling. Nested elements are skipped instead of raising a reader error.
QString segmentText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// An element that is present but empty or unreadable sets its field to 0; only a missing element
// keeps the default.
double segmentReal(QXmlStreamReader& reader)
{
    return realFromText(segmentText(reader));
}

// Text with a fraction is no integer here: "12.5" reads as 0, not 12.
int segmentInt(QXmlStreamReader& reader)
{
    return intFromText(segmentText(reader));
}

// Set unless the text is exactly "false".
bool segmentFlag(QXmlStreamReader& reader)
{
    // The comparison is case-sensitive and does not trim, so "False", "0" and an empty element all
    // count as set.
    return segmentText(reader) != QLatin1String("false");
}

// The rigidity map only when the text is Base64 of a whole 48 by 48 grid; empty otherwise.
std::vector<std::uint8_t> rigidityFromText(const QString& text)
{
    // Trimming comes first because the strict decoding would otherwise fail on the white space
    // around the text.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A grid of the wrong size is dropped whole, neither padded nor cut, so what comes out has
    // either every cell or none.
    if (!decoded || decoded.decoded.size() != static_cast<qsizetype>(kSkinRigidityCellCount))
        return {};
    return std::vector<std::uint8_t>(decoded.decoded.begin(), decoded.decoded.end());
}

// Expects the reader on the Bone start tag and leaves it on the end tag. Children may come in any
// order; of a repeated one the last counts.
SkinBone readSkinBoneElement(QXmlStreamReader& reader)
{
    // What the file leaves out keeps the record's defaults: a bone along the picture's middle,
    // top edge to bottom edge.
    SkinBone bone;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Id"))
            bone.id = segmentInt(reader);
        else if (name == QLatin1String("StartX"))
            bone.start.setX(segmentReal(reader));
        else if (name == QLatin1String("StartY"))
            bone.start.setY(segmentReal(reader));
        else if (name == QLatin1String("EndX"))
            bone.end.setX(segmentReal(reader));
        else if (name == QLatin1String("EndY"))
            bone.end.setY(segmentReal(reader));
        else if (name == QLatin1String("Included"))
            bone.included = segmentFlag(reader);
        else if (name == QLatin1String("Strength"))
            bone.strength = segmentReal(reader);
        else
            reader.skipCurrentElement();
    }
    return bone;
}

// Collects into locals and assigns them at the end, so a second SkinBones element in the same bone
// replaces the earlier bones, solver and rigidity instead of adding to them.
void readSkinBonesElement(QXmlStreamReader& reader, Segment& segment)
{
    std::vector<SkinBone> bones;
    bool curvedChain = false;
    bool flexi = false;
    std::vector<std::uint8_t> rigidity;
    // Tells "no picture stored" from "picture at 0, 0", which the points alone could not.
    bool pictureRead = false;
    QPointF picture;
    QPointF origin;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("CurvedChain")) {
            curvedChain = segmentFlag(reader);
        } else if (name == QLatin1String("SkinSolver")) {
            // Both words select the same solver, and the writer emits only "flexi". Other text
            // leaves the solver off.
            const QString text = segmentText(reader);
            flexi = text == QLatin1String("flexi") || text == QLatin1String("legacy");
        } else if (name == QLatin1String("PictureX")) {
            picture.setX(segmentReal(reader));
            pictureRead = true;
        } else if (name == QLatin1String("PictureY")) {
            picture.setY(segmentReal(reader));
            pictureRead = true;
        } else if (name == QLatin1String("PictureOriginX")) {
            origin.setX(segmentReal(reader));
            pictureRead = true;
        } else if (name == QLatin1String("PictureOriginY")) {
            origin.setY(segmentReal(reader));
            pictureRead = true;
        } else if (name == QLatin1String("Rigidity")) {
            rigidity = rigidityFromText(segmentText(reader));
        } else if (name == QLatin1String("Bone")) {
            bones.push_back(readSkinBoneElement(reader));
        } else {
            reader.skipCurrentElement(); // "Method" of older files among them
        }
    }
    segment.skinBones = std::move(bones);
    segment.curvedChain = curvedChain;
    segment.flexiSolver = flexi;
    segment.rigidity = std::move(rigidity);
    // Without picture elements the segment's picture fields stay untouched, unlike the four fields
    // above.
    if (pictureRead) {
        segment.hasPicture = true;
        segment.picture = picture;
        segment.pictureOrigin = origin;
    }
}

} // namespace

// The position only forms the element name, such as Segment0 or Segment1; the bone's identity is
// the Id inside. The order of the children is part of the format where the reader uses setters and
// where it finishes the bone.
void writeSegmentElement(QXmlStreamWriter& writer, const Segment& source, int position)
{
    // A working copy, because segmentAngleToWrite() takes a mutable segment and may reset its
    // angle; the caller's bone must not change.
    Segment segment = source;
    writer.writeStartElement(QStringLiteral("Segment") + QString::number(position));
    // A linked colour is written even when it is opaque black, since leaving it out would lose the
    // link as well.
    if (!isOpaqueBlack(segment.color) || segment.colorLink.linked)
        ColorLinkXml::writeLinkedColorElement(writer, QStringLiteral("Color"), segment.color,
                                              segment.colorLink);
    // The stored paint, never the live palette, which the save thread must not read: a linked
    // paint is written with its link, which the open resolves against the saved palette.
    const GradientData& paint = segment.gradient;
    // With a gradient, the second colour is its last stop rather than the separately stored
    // colour; hasGradient() has to be checked before stops.back().
    const QColor secondColor =
        paint.hasGradient() ? paint.stops.back().color : segment.gradientColor;
    // Stands before SegmentGradient, so that on reading setGradient() runs after
    // setGradientColor().
    if (!isOpaqueBlack(secondColor))
        writer.writeTextElement(QStringLiteral("GradientColor"), colorText(secondColor));
    if (paint.hasGradient() || segment.gradientLink.linked)
        ColorLinkXml::writeLinkedGradientElement(writer, QStringLiteral("SegmentGradient"), paint,
                                                 segment.gradientLink, writeGradientElement);
    if (!isOpaqueBlack(segment.fillColor) || segment.fillColorLink.linked)
        ColorLinkXml::writeLinkedColorElement(writer, QStringLiteral("FillColor"),
                                              segment.fillColor, segment.fillColorLink);
    writeSegmentRealUnless(writer, "Thickness", segment.thickness, 1.0);
    writeSegmentInt(writer, "Id", segment.id);
    writeSegmentInt(writer, "Parent", segment.parent);
    writeSegmentInt(writer, "Type", segment.type);
    writeSegmentRealUnless(writer, "Curve", segment.curve, 0.0);
    writeSegmentRealUnless(writer, "Ratio", segment.ratio, 1.0);
    writeSegmentRealUnless(writer, "TaperStart", segment.taperStart, 1.0);
    writeSegmentRealUnless(writer, "TaperEnd", segment.taperEnd, 1.0);
    writeSegmentRealUnless(writer, "TaperMiddle", segment.taperMiddle, 1.0);
    writeSegmentFlag(writer, "UseSegmentColor", segment.useSegmentColor);
    // Derived from the paint instead of a stored flag. A linked paint that has no gradient
    // therefore writes SegmentGradient but no UseGradient.
    writeSegmentFlag(writer, "UseGradient", paint.hasGradient());
    writeSegmentFlag(writer, "Filled", segment.filled);
    writeSegmentFlag(writer, "Static", segment.isStatic);
    writeSegmentFlag(writer, "ClipToParent", segment.clipToParent);
    // Id 0 is a possible target, so only negative values count as none.
    if (segment.clipTargetId >= 0)
        writeSegmentInt(writer, "ClipTargetId", segment.clipTargetId);
    writeSegmentFlag(writer, "ClipsChildren", segment.clipsChildren);
    writeSegmentFlag(writer, "ClipMaskOnly", segment.clipMaskOnly);
    if (segment.clipMaskMode == 1)
        writer.writeTextElement(QStringLiteral("ClipMaskMode"), QStringLiteral("FillOnly"));
    writeSegmentFlag(writer, "DrawOver", segment.drawOver);
    writeSegmentFlag(writer, "IgnoreFillOnly", segment.ignoreFillOnly);
    writeSegmentFlag(writer, "Anchor", segment.anchor);
    writeSegmentFlag(writer, "FixedAngle", segment.fixedAngle);
    writeSegmentFlag(writer, "Smart", segment.smart);
    writeSegmentFlag(writer, "Stretch", segment.stretch);
    writeSegmentFlag(writer, "DontRotateChildren", segment.dontRotateChildren);
    writeSegmentFlag(writer, "Rubber", segment.rubber);
    writeSegmentRealUnless(writer, "RubberBend", segment.rubberBend, 3.0);
    writeSegmentFlag(writer, "Dynamics", segment.dynamics);
    writeSegmentRealUnless(writer, "DynamicsWeight", segment.dynamicsWeight, 8.0);
    writeSegmentRealUnless(writer, "DynamicsTension", segment.dynamicsTension, 4.0);
    writeSegmentRealUnless(writer, "DynamicsDamping", segment.dynamicsDamping, 5.0);
    writeSegmentRealUnless(writer, "ParentRatio", segment.parentRatio, 0.0);
    writeSegmentRealUnless(writer, "ParentSideDistance", segment.getParentSideDistance(), 0.0);
    writeSegmentFlag(writer, "Bendy", segment.bendy);
    if (segment.imageGroupId != -1)
        writeSegmentInt(writer, "ImageGroupId", segment.imageGroupId);
    // The frame, blending, look offset and morph weights are saved only together with a group id;
    // a bone whose id is -1 loses them on saving.
    if (segment.segGroupId != -1) {
        writeSegmentInt(writer, "SegGroupId", segment.segGroupId);
        writeSegmentInt(writer, "SegGroupFrame", segment.segGroupFrame);
        writeSegmentFlag(writer, "BlendGroupFrames", segment.blendGroupFrames);
        const QPointF look = segment.lookOffset;
        // Rounding noise below the limit counts as no offset. If either axis passes, both are
        // written: (0.5, 0) gives 0.5 and 0.
        if (std::abs(look.x()) > 1e-12 || std::abs(look.y()) > 1e-12) {
            writeSegmentReal(writer, "LookOffsetX", look.x());
            writeSegmentReal(writer, "LookOffsetY", look.y());
        }
        MorphXml::writeWeights(writer, segment.morphWeights);
    }
    // Written even at 0, so these four do not depend on the defaults of Segment.
    writeSegmentReal(writer, "ImageStartPointX", segment.imageStartPoint.x());
    writeSegmentReal(writer, "ImageStartPointY", segment.imageStartPoint.y());
    writeSegmentReal(writer, "ImageEndPointX", segment.imageEndPoint.x());
    writeSegmentReal(writer, "ImageEndPointY", segment.imageEndPoint.y());
    // Without skin bones the whole element is dropped, and with it the solver choice, the rigidity
    // grid and the picture points.
    if (!segment.skinBones.empty())
        writeSkinBones(writer, segment);
    // The tolerance hides small drift: 24.005 is left out and reads back as the default, while
    // 24.02 is written.
    if (std::abs(segment.meshEdge - kDefaultMeshEdge) > 0.01)
        writeSegmentReal(writer, "MeshEdge", segment.meshEdge);
    if (segment.imageIndex != 0)
        writeSegmentInt(writer, "ImageIndex", segment.imageIndex);
    writeSegmentFlag(writer, "FlippedV", segment.flippedV);
    writeSegmentFlag(writer, "FlippedH", segment.flippedH);
    if (segment.capStyle != 0)
        writeSegmentInt(writer, "CapStyle", segment.capStyle);
    // CurveGeometry goes first so that on reading setCurveGeometry() runs before the control
    // points are set and cannot disturb them. The second point is stored only for geometry 2.
    if (segment.curveGeometry != 0) {
        writeSegmentInt(writer, "CurveGeometry", segment.curveGeometry);
        writeSegmentReal(writer, "BezierCp1X", segment.bezierCp1.x());
        writeSegmentReal(writer, "BezierCp1Y", segment.bezierCp1.y());
        if (segment.curveGeometry == 2) {
            writeSegmentReal(writer, "BezierCp2X", segment.bezierCp2.x());
            writeSegmentReal(writer, "BezierCp2Y", segment.bezierCp2.y());
        }
        // Follows the control points, so that the reader's setBezierHandleMode() finds them
        // already in place.
        if (segment.bezierHandleMode != 0)
            writeSegmentInt(writer, "BezierHandleMode", segment.bezierHandleMode);
    }
    // The rest bounds mean something only for strokes kept in local space, so without strokes the
    // flag is dropped too.
    if (!segment.drawingStrokes.empty() && segment.inkLocalSpace) {
        writeSegmentFlag(writer, "InkLocalSpace", true);
        writeSegmentReal(writer, "InkRestBoundsW", segment.inkRestBounds.width());
        writeSegmentReal(writer, "InkRestBoundsH", segment.inkRestBounds.height());
    }
    writeDrawingStrokeElements(writer, segment.drawingStrokes);
    // These two must stay last. The reader adds the bone to the figure at Angle, using the Length
    // read so far; an element written after Angle would miss the stored bone.
    writeSegmentReal(writer, "Length", segment.length);
    writeSegmentReal(writer, "Angle", segmentAngleToWrite(segment));
    writer.writeEndElement();
}

// Marker bones are left out and do not use up a number: bone, marker, bone becomes Segment0 and
// Segment1 without a gap.
void writeFigureSegments(QXmlStreamWriter& writer, const Figure& figure)
{
    int position = 0;
    for (const Segment& segment : figure.segments) {
        if (!segment.polyfillMarker)
            writeSegmentElement(writer, segment, position++);
    }
}

// Adds the bone to the figure from inside the loop, when Angle arrives. An element without Angle
// therefore adds nothing, and a second Angle would call addSegment() again.
void readSegmentElement(QXmlStreamReader& reader, Figure& figure)
{
    Segment segment;
    // Setting the paint turns Segment Color on, so the stored flag is applied once the whole
    // element is read: the writer leaves it out when it is off.
    bool useSegmentColor = false;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Color")) {
            // The attributes belong to the start tag, so they have to be taken before
            // segmentText() moves the reader on.
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            segment.setColor(colorFromText(segmentText(reader)));
            // Set after the colour, so that the stored link stands whatever setColor() does to it.
            // The fill colour and the gradient follow the same order.
            if (link.linked)
                segment.colorLink = link;
        } else if (name == QLatin1String("GradientColor")) {
            segment.setGradientColor(colorFromText(segmentText(reader)));
        } else if (name == QLatin1String("SegmentGradient")) {
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            segment.setGradient(readGradientElement(reader));
            if (link.linked)
                segment.gradientLink = link;
        } else if (name == QLatin1String("FillColor")) {
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            segment.setFillColor(colorFromText(segmentText(reader)));
            if (link.linked)
                segment.fillColorLink = link;
        } else if (name == QLatin1String("Thickness")) {
            // Text that is no number reads as 0; an infinity, a NaN or an overflow keeps the
            // thickness it had, so no such value reaches the stroke geometry.
            bool ok = false;
            const double value = segmentText(reader).toDouble(&ok);
            // Finiteness is tested before ok because Qt reports an overflow such as 1e999 as
            // infinity with ok false; testing ok first would turn it into 0.
            if (std::isfinite(value))
                segment.thickness = ok ? value : 0.0;
        } else if (name == QLatin1String("Id")) {
            segment.id = segmentInt(reader);
        } else if (name == QLatin1String("Parent")) {
            segment.parent = segmentInt(reader);
        } else if (name == QLatin1String("Type")) {
            segment.type = segmentInt(reader);
        } else if (name == QLatin1String("Curve")) {
            segment.curve = segmentReal(reader);
        } else if (name == QLatin1String("Ratio")) {
            segment.ratio = segmentReal(reader);
        } else if (name == QLatin1String("TaperStart")) {
            segment.taperStart = segmentReal(reader);
        } else if (name == QLatin1String("TaperEnd")) {
            segment.taperEnd = segmentReal(reader);
        } else if (name == QLatin1String("TaperMiddle")) {
            segment.taperMiddle = segmentReal(reader);
        } else if (name == QLatin1String("UseSegmentColor")) {
            useSegmentColor = segmentFlag(reader);
        } else if (name == QLatin1String("UseGradient")) {
            segment.setUseGradient(segmentFlag(reader));
        } else if (name == QLatin1String("Filled")) {
            segment.filled = segmentFlag(reader);
        } else if (name == QLatin1String("Static")) {
            segment.setStatic(segmentFlag(reader));
        } else if (name == QLatin1String("ClipToParent")) {
            segment.clipToParent = segmentFlag(reader);
        } else if (name == QLatin1String("ClipTargetId")) {
            segment.clipTargetId = segmentInt(reader);
        } else if (name == QLatin1String("ClipsChildren")) {
            segment.clipsChildren = segmentFlag(reader);
        } else if (name == QLatin1String("ClipMaskOnly")) {
            segment.clipMaskOnly = segmentFlag(reader);
        } else if (name == QLatin1String("ClipMaskMode")) {
            // Accepts the word in any letter case and also the number 1. Everything else, unknown
            // words included, selects mode 0.
            const QString text = segmentText(reader);
            const bool fillOnly =
                text.compare(QLatin1String("FillOnly"), Qt::CaseInsensitive) == 0 ||
                text == QLatin1String("1");
            segment.clipMaskMode = fillOnly ? 1 : 0;
        } else if (name == QLatin1String("DrawOver")) {
            segment.drawOver = segmentFlag(reader);
        } else if (name == QLatin1String("IgnoreFillOnly")) {
            segment.ignoreFillOnly = segmentFlag(reader);
        } else if (name == QLatin1String("Anchor")) {
            // The mere presence of the element sets the anchor; its text is not looked at, so even
            // "false" sets it.
            reader.skipCurrentElement();
            segment.anchor = true;
        } else if (name == QLatin1String("FixedAngle")) {
            segment.fixedAngle = segmentFlag(reader);
        } else if (name == QLatin1String("Smart")) {
            segment.smart = segmentFlag(reader);
        } else if (name == QLatin1String("Stretch")) {
            segment.stretch = segmentFlag(reader);
        } else if (name == QLatin1String("DontRotateChildren")) {
            segment.dontRotateChildren = segmentFlag(reader);
        } else if (name == QLatin1String("Rubber")) {
            segment.rubber = segmentFlag(reader);
        } else if (name == QLatin1String("RubberBend")) {
            segment.rubberBend = segmentReal(reader);
        } else if (name == QLatin1String("Dynamics")) {
            segment.dynamics = segmentFlag(reader);
        } else if (name == QLatin1String("DynamicsWeight")) {
            segment.dynamicsWeight = segmentReal(reader);
        } else if (name == QLatin1String("DynamicsTorque")) {
            // Torque runs against weight: a torque of 3 becomes a weight of 7, and a torque of 2
            // gives 8, the weight the writer leaves out. If both elements occur, the later one
            // counts.
            segment.dynamicsWeight = 10.0 - segmentReal(reader);
        } else if (name == QLatin1String("DynamicsTension") ||
                   name == QLatin1String("DynamicsSpring")) {
            // Both names fill the same field without conversion; the writer uses only
            // DynamicsTension.
            segment.dynamicsTension = segmentReal(reader);
        } else if (name == QLatin1String("DynamicsDamping")) {
            segment.dynamicsDamping = segmentReal(reader);
        } else if (name == QLatin1String("ParentRatio")) {
            segment.parentRatio = segmentReal(reader);
        } else if (name == QLatin1String("ParentSideDistance")) {
            segment.setParentSideDistance(segmentReal(reader));
        } else if (name == QLatin1String("Bendy")) {
            segment.bendy = segmentFlag(reader);
        } else if (name == QLatin1String("ImageGroupId")) {
            segment.imageGroupId = segmentInt(reader);
        } else if (name == QLatin1String("SegGroupId")) {
            segment.segGroupId = segmentInt(reader);
        } else if (name == QLatin1String("SegGroupFrame")) {
            segment.segGroupFrame = segmentInt(reader);
        } else if (name == QLatin1String("BlendGroupFrames")) {
            segment.blendGroupFrames = segmentFlag(reader);
        } else if (name == QLatin1String("LookOffsetX")) {
            segment.lookOffset.setX(segmentReal(reader));
        } else if (name == QLatin1String("LookOffsetY")) {
            segment.lookOffset.setY(segmentReal(reader));
        } else if (name == QLatin1String("MorphWeights")) {
            MorphXml::readWeights(reader, segment.morphWeights);
        } else if (name == QLatin1String("ImageStartPointX")) {
            segment.imageStartPoint.setX(segmentReal(reader));
        } else if (name == QLatin1String("ImageStartPointY")) {
            segment.imageStartPoint.setY(segmentReal(reader));
        } else if (name == QLatin1String("ImageEndPointX")) {
            segment.imageEndPoint.setX(segmentReal(reader));
        } else if (name == QLatin1String("ImageEndPointY")) {
            segment.imageEndPoint.setY(segmentReal(reader));
        } else if (name == QLatin1String("SkinBones")) {
            readSkinBonesElement(reader, segment);
        } else if (name == QLatin1String("MeshEdge")) {
            // Unreadable text becomes 0 and so ends up at 10; an edge of 40 comes back as 32.
            segment.meshEdge = std::clamp(segmentReal(reader), 10.0, 32.0);
        } else if (name == QLatin1String("ImageIndex")) {
            segment.imageIndex = segmentInt(reader);
        } else if (name == QLatin1String("FlippedV")) {
            segment.flippedV = segmentFlag(reader);
        } else if (name == QLatin1String("FlippedH")) {
            segment.flippedH = segmentFlag(reader);
        } else if (name == QLatin1String("CapStyle")) {
            segment.capStyle = segmentInt(reader);
        } else if (name == QLatin1String("CurveGeometry")) {
            segment.setCurveGeometry(segmentInt(reader));
        } else if (name == QLatin1String("BezierCp1X")) {
            segment.bezierCp1.setX(segmentReal(reader));
        } else if (name == QLatin1String("BezierCp1Y")) {
            segment.bezierCp1.setY(segmentReal(reader));
        } else if (name == QLatin1String("BezierCp2X")) {
            segment.bezierCp2.setX(segmentReal(reader));
        } else if (name == QLatin1String("BezierCp2Y")) {
            segment.bezierCp2.setY(segmentReal(reader));
        } else if (name == QLatin1String("BezierHandleMode")) {
            segment.setBezierHandleMode(segmentInt(reader));
        } else if (name == QLatin1String("InkLocalSpace")) {
            // The reverse of segmentFlag(): only the exact text "true" sets it, and anything else
            // clears it.
            segment.inkLocalSpace = segmentText(reader) == QLatin1String("true");
        } else if (name == QLatin1String("InkRestBoundsW")) {
            segment.inkRestBounds.setWidth(segmentReal(reader));
        } else if (name == QLatin1String("InkRestBoundsH")) {
            segment.inkRestBounds.setHeight(segmentReal(reader));
        } else if (name.startsWith(QLatin1String("DrawingStroke"))) {
            // Names are matched by their beginning, so a number may follow. Strokes keep their
            // document order, and one that readDrawingStrokeElement() turns down is left out
            // without giving up the bone.
            DrawingStroke stroke;
            if (readDrawingStrokeElement(reader, stroke))
                segment.drawingStrokes.push_back(std::move(stroke));
        } else if (name == QLatin1String("Length")) {
            segment.length = segmentReal(reader);
        } else if (name == QLatin1String("Angle")) {
            // Completes the bone. The length must be in place before buildLocation(), which gets
            // the location from it and the angle: length 10 at angle 0 gives (10, 0). The flag is
            // applied before addSegment(), since the figure receives the bone as it is at that
            // moment.
            segment.angle = segmentReal(reader);
            segment.useSegmentColor = useSegmentColor;
            segment.buildLocation();
            figure.addSegment(segment);
        } else {
            // Skips the unknown element with its content, so the loop stays on this level and a
            // nested Angle cannot finish the bone.
            reader.skipCurrentElement();
        }
    }
}

// Follows the parent links upward from each id and sets one parent to -1 in every loop found;
// returns whether anything was cut. With bones 1, 2, 3 in that order and parents 2, 3, 1, the walk
// from 1 meets 1 again, and bone 1 becomes the root of the chain. Bones outside a loop keep their
// parent.
bool cutSegmentParentCycles(Figure& figure)
{
    // Parent lookups go by id to the first bone holding it, so only those bones form the chains.
    const CowVector<Segment>& segments = std::as_const(figure.segments);
    // emplace() keeps the first entry for an id, so a later bone with the same id is neither
    // walked nor cut.
    std::unordered_map<int, std::size_t> positionOfId;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (!segment.polyfillMarker)
            positionOfId.emplace(segment.id, i);
    }
    // OnPath marks ids of the current walk, Done those of finished walks. Meeting OnPath means a
    // loop; meeting Done means the rest of the chain has been dealt with, so no id is walked
    // twice.
    enum class Walk : unsigned char { Unseen, OnPath, Done };
    std::unordered_map<int, Walk> state;
    bool cut = false;
    // The map's order is unspecified, but the result does not depend on it, because the cut goes
    // by position in the figure and not by where the walk began.
    for (const auto& [startId, startPosition] : positionOfId) {
        std::vector<int> path;
        int id = startId;
        for (;;) {
            const auto found = positionOfId.find(id);
            if (found == positionOfId.end())
                break; // a root, or a parent that is not there
            Walk& seen = state[id];
            if (seen == Walk::Done)
                break;
            if (seen == Walk::OnPath) {
                // The loop is the path from the first visit of this id on.
                const auto loopStart = std::find(path.begin(), path.end(), id);
                // Picks the loop's bone that stands first in the figure. With links 5 to 1, 1 to 2
                // and 2 to 1, the path is 5, 1, 2 and the loop only 1, 2, so bone 5 stays
                // attached. A bone that is its own parent forms a loop of one.
                std::size_t first = found->second;
                for (auto it = loopStart; it != path.end(); ++it)
                    first = std::min(first, positionOfId.at(*it));
                // One cut is enough, since each bone has a single parent and the loop falls open
                // into a chain. The reference used for reading names the same vector, so later
                // walks see the change.
                figure.segments[first].parent = -1;
                cut = true;
                break;
            }
            seen = Walk::OnPath;
            path.push_back(id);
            id = segments[found->second].parent;
        }
        // Has to happen before the next walk starts: an id left as OnPath would be taken for a
        // loop there, although it is not on the new path.
        for (int visited : path)
            state[visited] = Walk::Done;
    }
    return cut;
}
