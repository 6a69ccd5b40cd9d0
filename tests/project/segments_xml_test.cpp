#include "project/figures_xml.h"
#include "project/segments_xml.h"
#include "skin/skin_rigidity.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

QString segmentXml(const Segment& segment, int position = 0)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeSegmentElement(writer, segment, position);
    return out;
}

// Every segment the element adds, read into an empty figure.
std::vector<Segment> segmentsFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    Figure figure;
    readSegmentElement(reader, figure);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return figure.getSegments();
}

Segment segmentFromChildren(const QString& children)
{
    const std::vector<Segment> read = segmentsFromXml(
        QStringLiteral("<Segment0>%1<Length>2</Length><Angle>0</Angle></Segment0>").arg(children));
    EXPECT_EQ(read.size(), 1u);
    return read.empty() ? Segment() : read.front();
}

QString base64OfBytes(int count, char value)
{
    return QString::fromLatin1(QByteArray(count, value).toBase64());
}

TEST(SegmentsXmlTest, DefaultSegmentWritesIdParentTypeImagePointsLengthAndAngleOnly)
{
    EXPECT_EQ(segmentXml(Segment(), 4),
              QStringLiteral("<Segment4><Id>-1</Id><Parent>-1</Parent><Type>0</Type>"
                             "<ImageStartPointX>0.5</ImageStartPointX>"
                             "<ImageStartPointY>0</ImageStartPointY>"
                             "<ImageEndPointX>0.5</ImageEndPointX>"
                             "<ImageEndPointY>1</ImageEndPointY>"
                             "<Length>-1</Length><Angle>0</Angle></Segment4>"));
}

TEST(SegmentsXmlTest, DefaultSegmentWritesTheSameBytesAfterReadingBack)
{
    // The default length is -1: the reader rebuilds the location as length times the angle's
    // direction, so the angle written must turn with the sign of the length.
    const QString first = segmentXml(Segment());
    const std::vector<Segment> read = segmentsFromXml(first);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(segmentXml(read.front()), first);

    Segment reversed;
    reversed.length = -2.0;
    reversed.location = QPointF(0.0, 2.0); // points opposite to an angle of -pi/2
    const QString written = segmentXml(reversed);
    EXPECT_TRUE(written.contains(QStringLiteral("<Angle>-1.5708</Angle>")));
    const std::vector<Segment> back = segmentsFromXml(written);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back.front().location.x(), 0.0, 1e-5);
    EXPECT_NEAR(back.front().location.y(), 2.0, 1e-5);
    EXPECT_EQ(segmentXml(back.front()), written);
}

Segment richSegment()
{
    Segment s;
    s.id = 7;
    s.parent = 3;
    s.type = 1;
    s.setColor(QColor(10, 20, 30));
    s.setGradient(GradientData::twoColor(QColor(10, 20, 30), QColor(200, 100, 50), 1));
    s.setFillColor(QColor(0, 0, 0));
    s.fillColorLink.linked = true;
    s.fillColorLink.swatchId = QStringLiteral("sw-1");
    s.thickness = 12.5;
    s.curve = 0.25;
    s.ratio = 0.5;
    s.taperStart = 0.4;
    s.taperEnd = 0.6;
    s.taperMiddle = 1.5;
    s.filled = true;
    s.isStatic = true;
    s.clipToParent = true;
    s.clipTargetId = 0;
    s.clipsChildren = true;
    s.clipMaskOnly = true;
    s.clipMaskMode = 1;
    s.drawOver = true;
    s.ignoreFillOnly = true;
    s.anchor = true;
    s.fixedAngle = true;
    s.smart = true;
    s.stretch = true;
    s.dontRotateChildren = true;
    s.rubber = true;
    s.rubberBend = 2.0;
    s.dynamics = true;
    s.dynamicsWeight = 6.0;
    s.dynamicsTension = 3.0;
    s.dynamicsDamping = 2.5;
    s.parentRatio = 0.75;
    s.parentSideDistance = -4.0;
    s.bendy = true;
    s.imageGroupId = 2;
    s.segGroupId = 9;
    s.segGroupFrame = 12;
    s.blendGroupFrames = true;
    s.lookOffset = QPointF(0.0, -3.5);
    s.morphWeights = {{QStringLiteral("smile"), 0.25}, {QStringLiteral("blink"), 1.0}};
    s.imageStartPoint = QPointF(0.25, 0.1);
    s.imageEndPoint = QPointF(0.75, 0.9);
    s.skinBones = {SkinBone{7, QPointF(0.5, 0.0), QPointF(0.5, 0.5), true, 0.0},
                   SkinBone{8, QPointF(0.5, 0.5), QPointF(0.4, 1.0), false, 12.0}};
    s.curvedChain = true;
    s.flexiSolver = true;
    s.hasPicture = true;
    s.picture = QPointF(10.0, 20.0);
    s.pictureOrigin = QPointF(-5.0, 0.0);
    s.rigidity.assign(kSkinRigidityCellCount, 0);
    s.rigidity[100] = 200;
    s.meshEdge = 16.5;
    s.imageIndex = 3;
    s.flippedV = true;
    s.flippedH = true;
    s.capStyle = 2;
    s.setCurveGeometry(2);
    s.bezierCp1 = QPointF(1.0, 2.0);
    s.bezierCp2 = QPointF(3.0, -4.0);
    s.setBezierHandleMode(1);
    s.location = QPointF(30.0, 40.0);
    s.setLengthAndAngle();
    return s;
}

TEST(SegmentsXmlTest, RichSegmentReadsBackAndWritesTheSameBytes)
{
    const Segment written = richSegment();
    const QString first = segmentXml(written);
    // A two-colour paint writes its second colour and the flag beside the paint itself.
    EXPECT_TRUE(first.contains(QStringLiteral("<GradientColor>#ffc86432</GradientColor>")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("<UseGradient>true</UseGradient>")))
        << first.toStdString();
    const std::vector<Segment> read = segmentsFromXml(first);
    ASSERT_EQ(read.size(), 1u);
    const Segment& s = read.front();
    EXPECT_EQ(s.gradient, written.gradient);
    EXPECT_EQ(s.color, QColor(10, 20, 30));
    EXPECT_TRUE(s.useSegmentColor);
    EXPECT_TRUE(s.fillColorLink.linked);
    EXPECT_EQ(s.fillColorLink.swatchId, QStringLiteral("sw-1"));
    EXPECT_EQ(s.clipTargetId, 0);
    EXPECT_EQ(s.clipMaskMode, 1);
    EXPECT_EQ(s.morphWeights, written.morphWeights);
    ASSERT_EQ(s.skinBones.size(), 2u);
    EXPECT_FALSE(s.skinBones[1].included);
    EXPECT_EQ(s.skinBones[1].strength, 12.0);
    EXPECT_EQ(s.rigidity, written.rigidity);
    EXPECT_TRUE(s.hasPicture && s.flexiSolver && s.curvedChain);
    EXPECT_EQ(s.pictureOrigin, QPointF(-5.0, 0.0));
    EXPECT_EQ(s.meshEdge, 16.5);
    EXPECT_EQ(s.bezierCp2, QPointF(3.0, -4.0));
    EXPECT_EQ(s.bezierHandleMode, 1);
    EXPECT_EQ(s.length, 50.0);
    EXPECT_NEAR(s.location.x(), 30.0, 1e-4);
    EXPECT_NEAR(s.location.y(), 40.0, 1e-4);
    EXPECT_EQ(segmentXml(s), first);
}

TEST(SegmentsXmlTest, ConditionalChildrenFollowTheirOwners)
{
    Segment s;
    s.setCurveGeometry(1);
    s.bezierCp2 = QPointF(5.0, 5.0);
    s.meshEdge = 24.005;
    s.segGroupId = 4;
    s.lookOffset = QPointF(2.0, 0.0);
    const QString xml = segmentXml(s);
    EXPECT_TRUE(xml.contains(QStringLiteral("<BezierCp1X>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<BezierCp2X>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<MeshEdge>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<LookOffsetX>2</LookOffsetX><LookOffsetY>0</LookOffsetY>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<SegGroupFrame>-1</SegGroupFrame>")));

    // A linked fill that is opaque black is still written, with its link.
    Segment linked;
    linked.fillColorLink.linked = true;
    linked.fillColorLink.swatchId = QStringLiteral("ink");
    EXPECT_TRUE(segmentXml(linked).contains(QStringLiteral("swatchId=\"ink\"")));
}

struct SegmentRealCase
{
    const char* children;
    double Segment::*field;
    double expected;
};

class SegmentRealReadTest : public ::testing::TestWithParam<SegmentRealCase>
{};

TEST_P(SegmentRealReadTest, ReadsClampsAndKeepsDefaults)
{
    const Segment s = segmentFromChildren(QString::fromUtf8(GetParam().children));
    EXPECT_EQ(s.*(GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentRealReadTest,
    ::testing::Values(
        SegmentRealCase{"<MeshEdge>4</MeshEdge>", &Segment::meshEdge, 10.0},
        SegmentRealCase{"<MeshEdge>50</MeshEdge>", &Segment::meshEdge, 32.0},
        SegmentRealCase{"<MeshEdge>16.5</MeshEdge>", &Segment::meshEdge, 16.5},
        SegmentRealCase{"<MeshEdge>nan</MeshEdge>", &Segment::meshEdge, 10.0},
        SegmentRealCase{"<Thickness>inf</Thickness>", &Segment::thickness, 1.0},
        SegmentRealCase{"<Thickness>-inf</Thickness>", &Segment::thickness, 1.0},
        SegmentRealCase{"<Thickness>nan</Thickness>", &Segment::thickness, 1.0},
        SegmentRealCase{"<Thickness>1e400</Thickness>", &Segment::thickness, 1.0},
        SegmentRealCase{"<Thickness>thick</Thickness>", &Segment::thickness, 0.0},
        SegmentRealCase{"<Thickness>2.5</Thickness>", &Segment::thickness, 2.5},
        SegmentRealCase{"<Curve>inf</Curve>", &Segment::curve, 0.0},
        SegmentRealCase{"<DynamicsTorque>3</DynamicsTorque>", &Segment::dynamicsWeight, 7.0},
        SegmentRealCase{"<DynamicsTorque>3</DynamicsTorque>"
                        "<DynamicsWeight>6</DynamicsWeight>",
                        &Segment::dynamicsWeight, 6.0},
        SegmentRealCase{"<DynamicsSpring>2</DynamicsSpring>", &Segment::dynamicsTension, 2.0},
        SegmentRealCase{"", &Segment::taperStart, 1.0},
        SegmentRealCase{"", &Segment::rubberBend, 3.0}));

struct SegmentIntCase
{
    const char* children;
    std::function<int(const Segment&)> field;
    int expected;
};

class SegmentIntReadTest : public ::testing::TestWithParam<SegmentIntCase>
{};

TEST_P(SegmentIntReadTest, ReadsTextRulesAndClamps)
{
    const Segment s = segmentFromChildren(QString::fromUtf8(GetParam().children));
    EXPECT_EQ(GetParam().field(s), GetParam().expected);
}

const auto clipMode = [](const Segment& s) { return s.clipMaskMode; };
const auto curveGeometry = [](const Segment& s) { return s.curveGeometry; };
const auto anchorFlag = [](const Segment& s) { return int(s.anchor); };
const auto staticFlag = [](const Segment& s) { return int(s.isStatic); };
const auto inkLocal = [](const Segment& s) { return int(s.inkLocalSpace); };
const auto parentId = [](const Segment& s) { return s.parent; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentIntReadTest,
    ::testing::Values(SegmentIntCase{"<ClipMaskMode>fillonly</ClipMaskMode>", clipMode, 1},
                      SegmentIntCase{"<ClipMaskMode>FILLONLY</ClipMaskMode>", clipMode, 1},
                      SegmentIntCase{"<ClipMaskMode>1</ClipMaskMode>", clipMode, 1},
                      SegmentIntCase{"<ClipMaskMode>2</ClipMaskMode>", clipMode, 0},
                      SegmentIntCase{"<ClipMaskMode>0</ClipMaskMode>", clipMode, 0},
                      SegmentIntCase{"<CurveGeometry>7</CurveGeometry>", curveGeometry, 2},
                      SegmentIntCase{"<CurveGeometry>-3</CurveGeometry>", curveGeometry, 0},
                      SegmentIntCase{"<Anchor>false</Anchor>", anchorFlag, 1},
                      SegmentIntCase{"<Static>false</Static>", staticFlag, 0},
                      SegmentIntCase{"<Static/>", staticFlag, 1},
                      SegmentIntCase{"<InkLocalSpace>1</InkLocalSpace>", inkLocal, 0},
                      SegmentIntCase{"<InkLocalSpace>true</InkLocalSpace>", inkLocal, 1},
                      SegmentIntCase{"<Parent>2147483648</Parent>", parentId, 0},
                      SegmentIntCase{"<Parent>x</Parent>", parentId, 0}));

struct RigidityCase
{
    QString text;
    std::size_t size;
};

class SegmentRigidityReadTest : public ::testing::TestWithParam<RigidityCase>
{};

TEST_P(SegmentRigidityReadTest, KeptOnlyForAWholeGrid)
{
    const Segment s = segmentFromChildren(
        QStringLiteral("<SkinBones><Rigidity>%1</Rigidity></SkinBones>").arg(GetParam().text));
    EXPECT_EQ(s.rigidity.size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentRigidityReadTest,
                         ::testing::Values(RigidityCase{base64OfBytes(2303, 5), 0},
                                           RigidityCase{base64OfBytes(2304, 5), 2304},
                                           RigidityCase{base64OfBytes(2305, 5), 0},
                                           RigidityCase{QStringLiteral("%%%not base64"), 0}));

TEST(SegmentsXmlTest, SkinBonesDefaultsAndSolverText)
{
    const Segment s = segmentFromChildren(QStringLiteral(
        "<SkinBones><Method>old</Method><SkinSolver>legacy</SkinSolver><PictureY>7</PictureY>"
        "<Bone><Id>4</Id></Bone><Other/></SkinBones>"));
    ASSERT_EQ(s.skinBones.size(), 1u);
    EXPECT_EQ(s.skinBones[0].id, 4);
    EXPECT_EQ(s.skinBones[0].start, QPointF(0.5, 0.0))
        << "a bone read without its start runs from the picture's top edge";
    EXPECT_EQ(s.skinBones[0].end, QPointF(0.5, 1.0));
    EXPECT_TRUE(s.skinBones[0].included);
    EXPECT_EQ(s.skinBones[0].strength, 0.0);
    EXPECT_TRUE(s.flexiSolver);
    EXPECT_TRUE(s.hasPicture);
    EXPECT_EQ(s.picture, QPointF(0.0, 7.0));
    EXPECT_EQ(s.pictureOrigin, QPointF(0.0, 0.0));

    const Segment capital = segmentFromChildren(
        QStringLiteral("<SkinBones><SkinSolver>Flexi</SkinSolver></SkinBones>"));
    EXPECT_FALSE(capital.flexiSolver);
    EXPECT_FALSE(capital.hasPicture);
}

TEST(SegmentsXmlTest, EachAngleAddsOneSegment)
{
    EXPECT_TRUE(segmentsFromXml(QStringLiteral("<Segment0><Id>1</Id><Length>5</Length>"
                                               "</Segment0>"))
                    .empty());
    const std::vector<Segment> two = segmentsFromXml(QStringLiteral(
        "<Segment0><Id>1</Id><Length>2</Length><Angle>0</Angle><Id>2</Id><Angle>3.14159265358979"
        "</Angle><Unknown><Angle>1</Angle></Unknown></Segment0>"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].id, 1);
    EXPECT_EQ(two[0].location, QPointF(2.0, 0.0));
    EXPECT_EQ(two[1].id, 2);
    EXPECT_NEAR(two[1].location.x(), -2.0, 1e-9);

    // Without a length the location points opposite to the angle.
    const std::vector<Segment> noLength =
        segmentsFromXml(QStringLiteral("<Segment0><Angle>0</Angle></Segment0>"));
    ASSERT_EQ(noLength.size(), 1u);
    EXPECT_EQ(noLength[0].location, QPointF(-1.0, 0.0));
}

// Follows each bone up its parents; a chain longer than the figure never ends.
bool everyChainEnds(const Figure& figure)
{
    const std::vector<Segment> bones = figure.getSegments();
    for (const Segment& bone : bones) {
        int id = bone.parent;
        std::size_t steps = 0;
        while (id != -1 && figure.getSegmentPosition(id) >= 0) {
            if (++steps > bones.size())
                return false;
            id = figure.getSegment(id).parent;
        }
    }
    return true;
}

QString boneXml(int position, int id, int parent)
{
    return QStringLiteral("<Segment%1><Id>%2</Id><Parent>%3</Parent><Length>1</Length>"
                          "<Angle>0</Angle></Segment%1>")
        .arg(position)
        .arg(id)
        .arg(parent);
}

TEST(SegmentsXmlTest, FigureReaderCutsParentCycles)
{
    // 5 hangs on 1; 1 and 2 hang on each other; 3 hangs on itself; 6 hangs on 4 on 7 on 6.
    const QString xml = QStringLiteral("<Figure0>") + boneXml(0, 5, 1) + boneXml(1, 2, 1) +
                        boneXml(2, 1, 2) + boneXml(3, 3, 3) + boneXml(4, 7, 6) + boneXml(5, 6, 4) +
                        boneXml(6, 4, 7) + QStringLiteral("</Figure0>");
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    const Figure figure = readFigureElement(reader, nullptr);
    ASSERT_FALSE(reader.hasError());
    const std::vector<Segment> bones = figure.getSegments();
    ASSERT_EQ(bones.size(), 7u);
    // The first bone of each loop in drawing order becomes a root; every other link stays.
    const int parents[] = {1, -1, 2, -1, -1, 4, 7};
    for (std::size_t i = 0; i < bones.size(); ++i)
        EXPECT_EQ(bones[i].parent, parents[i]) << "bone " << i;
    EXPECT_TRUE(everyChainEnds(figure));

    Figure sound = figure;
    EXPECT_FALSE(cutSegmentParentCycles(sound));
}

TEST(SegmentsXmlTest, FigureElementCarriesItsSegments)
{
    Figure figure;
    figure.id = 3;
    Segment root;
    root.id = 1;
    root.location = QPointF(0.0, 10.0);
    root.setLengthAndAngle();
    figure.addSegment(root);
    Segment child = root;
    child.id = 2;
    child.parent = 1;
    figure.addSegment(child);
    figure.insertPolyfillMarker(5, 1);

    QString out;
    QXmlStreamWriter writer(&out);
    writeFigureElement(writer, figure, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("<Segment0><Id>1</Id>")));
    EXPECT_TRUE(out.contains(QStringLiteral("<Segment1><Id>2</Id>")));
    EXPECT_FALSE(out.contains(QStringLiteral("<Segment2>")));
    EXPECT_TRUE(out.endsWith(QStringLiteral("<Angle>1.5708</Angle></Segment1></Figure0>")));

    QXmlStreamReader reader(out);
    ASSERT_TRUE(reader.readNextStartElement());
    const Figure back = readFigureElement(reader, nullptr);
    ASSERT_EQ(back.getSegments().size(), 2u);
    EXPECT_EQ(back.getSegments()[1].parent, 1);

    // Any name holding "Segment" reaches the segment reader, but the figure's own children that
    // hold the word do not.
    QXmlStreamReader named(QStringLiteral(
        "<Figure0><AttachedSegment>4</AttachedSegment><ArmSegment3><Id>9</Id><Angle>0</Angle>"
        "</ArmSegment3></Figure0>"));
    ASSERT_TRUE(named.readNextStartElement());
    const Figure arm = readFigureElement(named, nullptr);
    EXPECT_EQ(arm.attachedSegment, 4);
    ASSERT_EQ(arm.getSegments().size(), 1u);
    EXPECT_EQ(arm.getSegments()[0].id, 9);
}

TEST(SegmentsXmlTest, DocumentCutInsideASegmentLeavesTheErrorSet)
{
    Frame frame;
    QXmlStreamReader reader(
        QStringLiteral("<Figure0><Id>1</Id><Segment0><Id>1</Id><Angle>0</Angle><Len"));
    ASSERT_TRUE(reader.readNextStartElement());
    appendFigureElement(reader, frame, nullptr);
    EXPECT_TRUE(reader.hasError());
    EXPECT_TRUE(frame.figures.empty());
}

} // namespace
