/*
 * Checks the XML form of the scene settings and of the layer list, in both directions. Helpers
 * wrap a string around one read or write, so most tests compare literal text or single fields.
 * Reading layers fills a LayerLoadLists: names, frames and effect keys go straight into its
 * layers, while visibility, lock, role and colour wait in parallel lists until applyTo copies them
 * over. The round-trip tests therefore copy the layers, call applyTo and only then write again.
 * Figures pass through callbacks, which lets the layer structure be tested without them.
 */
#include "project/layers_xml.h"

#include "project/figures_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <limits>

namespace {

QString sceneInfoText(const SceneInfoSettings& settings)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeSceneInfoElement(writer, settings);
    return out;
}

// Reads into freshly built settings, so a field whose element is absent from the children shows
// its default.
SceneInfoSettings sceneInfoFrom(const QString& children)
{
    QXmlStreamReader reader(QStringLiteral("<SceneInfo>%1</SceneInfo>").arg(children));
    EXPECT_TRUE(reader.readNextStartElement());
    SceneInfoSettings settings;
    readSceneInfoElement(reader, settings);
    EXPECT_FALSE(reader.hasError());
    return settings;
}

// The default argument lets tests without figures leave the figure writer out.
QString layersText(const std::vector<Layer>& layers,
                   const FrameFiguresWriter& figures = FrameFiguresWriter())
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeLayersElement(writer, layers, figures);
    return out;
}

LayerLoadLists layersFrom(const QString& xml,
                          const FigureElementReader& figures = FigureElementReader())
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    LayerLoadLists lists;
    // The lists are put into their starting state before the reader adds to them.
    lists.reset();
    readLayersElement(reader, lists, figures);
    EXPECT_FALSE(reader.hasError());
    return lists;
}

// A document of one layer, layer 0, whose frame at key 0 has the given children.
Frame frameFrom(const QString& frameChildren)
{
    const LayerLoadLists lists = layersFrom(
        QStringLiteral("<Layers><Layer_0><Frames><Frame_0>%1</Frame_0></Frames></Layer_0></Layers>")
            .arg(frameChildren));
    EXPECT_EQ(lists.layers.front().frames.count(0), 1u);
    // EXPECT_EQ does not stop the function, so the count is asked again: at() would throw on a
    // missing key, and an empty frame lets the test report its own failures.
    return lists.layers.front().frames.count(0) ? lists.layers.front().frames.at(0) : Frame();
}

// The five gravity and wind values are left out while they equal their defaults. The reader has to
// fall back to the same defaults, which the first row of the read table below pins down, or a
// saved scene would change on loading.
TEST(SceneInfoXmlTest, DefaultSettingsWriteOnlyRateSizeAndBounds)
{
    EXPECT_EQ(sceneInfoText(SceneInfoSettings()),
              QStringLiteral("<SceneInfo><Speed>12</Speed><Width>1920</Width><Height>1080</Height>"
                             "<PhysicsCanvasBounds>true</PhysicsCanvasBounds></SceneInfo>"));
}

TEST(SceneInfoXmlTest, SettingsAwayFromTheirDefaultsAreWrittenInOrder)
{
    SceneInfoSettings settings;
    settings.canvasBounds = false;
    settings.gravityAngle = 45.5;
    settings.gravityStrength = 2.0;
    settings.windAngle = 0.25;
    // The writer does not clamp. The reader does, and would hold this value to 10.
    settings.windStrength = 1234.5678; // six significant digits: 1234.57
    // Zero is written because the default turbulence is 3. Leaving it out would bring 3 back on
    // loading.
    settings.windTurbulence = 0.0;
    EXPECT_EQ(sceneInfoText(settings),
              QStringLiteral("<SceneInfo><Speed>12</Speed><Width>1920</Width><Height>1080</Height>"
                             "<PhysicsCanvasBounds>false</PhysicsCanvasBounds>"
                             "<PhysicsGravityAngle>45.5</PhysicsGravityAngle>"
                             "<PhysicsGravityStrength>2</PhysicsGravityStrength>"
                             "<WindAngle>0.25</WindAngle><WindStrength>1234.57</WindStrength>"
                             "<WindTurbulence>0</WindTurbulence></SceneInfo>"));
}

// Each row states all five values, so it also proves that the elements it leaves out keep their
// defaults of 90, 1, 0, 0 and 3.
struct SceneInfoReadCase
{
    const char* children;
    double gravityAngle;
    double gravityStrength;
    double windAngle;
    double windStrength;
    double windTurbulence;
};

class SceneInfoReadTest : public ::testing::TestWithParam<SceneInfoReadCase>
{};

TEST_P(SceneInfoReadTest, AnglesWrapAndStrengthsClamp)
{
    const SceneInfoReadCase& c = GetParam();
    const SceneInfoSettings settings = sceneInfoFrom(QString::fromUtf8(c.children));
    EXPECT_DOUBLE_EQ(settings.gravityAngle, c.gravityAngle);
    EXPECT_DOUBLE_EQ(settings.gravityStrength, c.gravityStrength);
    EXPECT_DOUBLE_EQ(settings.windAngle, c.windAngle);
    EXPECT_DOUBLE_EQ(settings.windStrength, c.windStrength);
    EXPECT_DOUBLE_EQ(settings.windTurbulence, c.windTurbulence);
}

// Angles wrap into one turn: -30 becomes 330, 725 becomes 5 and -720 becomes 0. Wind strength 12
// is held to 10 and turbulence -1 to 0. WindGust is a second element name that feeds the
// turbulence. Text that is no number gives 0 and not the default, so a gravity strength of x reads
// as 0 although a missing one is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneInfoReadTest,
    ::testing::Values(
        SceneInfoReadCase{"", 90, 1, 0, 0, 3},
        SceneInfoReadCase{"<PhysicsGravityAngle>-30</PhysicsGravityAngle>", 330, 1, 0, 0, 3},
        SceneInfoReadCase{"<PhysicsGravityAngle>725</PhysicsGravityAngle>", 5, 1, 0, 0, 3},
        SceneInfoReadCase{"<WindAngle>-720</WindAngle>", 90, 1, 0, 0, 3},
        SceneInfoReadCase{"<WindStrength>12</WindStrength>", 90, 1, 0, 10, 3},
        SceneInfoReadCase{"<WindTurbulence>-1</WindTurbulence>", 90, 1, 0, 0, 0},
        SceneInfoReadCase{"<WindGust>4.5</WindGust>", 90, 1, 0, 0, 4.5},
        SceneInfoReadCase{"<PhysicsGravityStrength>x</PhysicsGravityStrength>", 90, 0, 0, 0, 3},
        // Numbers that are not finite never reach the physics world.
        SceneInfoReadCase{"<PhysicsGravityAngle>nan</PhysicsGravityAngle>"
                          "<PhysicsGravityStrength>inf</PhysicsGravityStrength>"
                          "<WindAngle>1e400</WindAngle><WindStrength>-inf</WindStrength>",
                          0, 0, 0, 0, 3}));

TEST(SceneInfoXmlTest, RateSizeAndBoundsAreReadAsGiven)
{
    // Only lower-case true counts as true, so TRUE reads as false. An unknown element is skipped
    // with its children, which keeps the nested Speed of 5 from replacing 24.
    const SceneInfoSettings settings =
        sceneInfoFrom(QStringLiteral("<Speed>24</Speed><Width>640</Width><Height>720</Height>"
                                     "<PhysicsCanvasBounds>TRUE</PhysicsCanvasBounds>"
                                     "<Unknown><Speed>5</Speed></Unknown>"));
    EXPECT_EQ(settings.frameRate, 24);
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 720);
    EXPECT_FALSE(settings.canvasBounds);
}

// The frame-rate field takes 1 to 30 and the resolution dialog 100 to 9999 (four digits): a
// file's values are held to the same ranges. A rate of 0 would stall playback on its first
// frame; 60000 by 60000 asks for a picture of 14 GB.
TEST(SceneInfoXmlTest, RateAndSizeAreHeldToTheRangesTheirSettersAllow)
{
    struct Case
    {
        const char* xml;
        int rate;
        int width;
        int height;
    };
    // Unreadable text counts as 0 and is then raised to the lower bound, so x gives a rate of 1
    // and a width of 100. The other rows sit on the limits or one step past them: 99 becomes 100,
    // 101 stays, 10000 becomes 9999 and 31 becomes 30.
    for (const Case& c :
         {Case{"<Speed>0</Speed><Width>60000</Width><Height>60000</Height>", 1, 9999, 9999},
          Case{"<Speed>-5</Speed><Width>0</Width><Height>-1</Height>", 1, 100, 100},
          Case{"<Speed>x</Speed><Width>x</Width><Height>99</Height>", 1, 100, 100},
          Case{"<Speed>31</Speed><Width>9999</Width><Height>100</Height>", 30, 9999, 100},
          Case{"<Speed>1</Speed><Width>10000</Width><Height>101</Height>", 1, 9999, 101}}) {
        const SceneInfoSettings settings = sceneInfoFrom(QString::fromLatin1(c.xml));
        // All cases run in one test, so the text is printed to show which one failed.
        EXPECT_EQ(settings.frameRate, c.rate) << c.xml;
        EXPECT_EQ(settings.width, c.width) << c.xml;
        EXPECT_EQ(settings.height, c.height) << c.xml;
    }
}

TEST(SceneInfoXmlTest, ExplosionsWriteBothFramesAndReadBack)
{
    SceneInfoSettings settings;
    PhysicsExplosion absolute;
    absolute.id = 4;
    absolute.x = 0.25;
    // Frames count from 0 in memory, but timelineFrame counts from 1, so this trigger is written
    // as timelineFrame 1.
    absolute.triggerFrame = 0;
    absolute.absoluteTrigger = true;
    PhysicsExplosion relative;
    relative.id = 9;
    relative.triggerFrame = 7;
    relative.absoluteTrigger = false;
    settings.explosions = {absolute, relative};
    const QString text = sceneInfoText(settings);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<Explosion id=\"4\" x=\"0.2500\" y=\"0.0000\" power=\"1.0000\" radius=\"0.3500\" "
        "cutoff=\"0.2500\" timelineFrame=\"1\" frameOffset=\"0\"/>")))
        << text.toStdString();
    // With frameOffset directly after cutoff, no timelineFrame was written. The reader tells the
    // two kinds apart by that attribute, so a relative trigger must not carry it.
    EXPECT_TRUE(text.contains(QStringLiteral("cutoff=\"0.2500\" frameOffset=\"7\"/>")));

    QXmlStreamReader reader(text);
    ASSERT_TRUE(reader.readNextStartElement());
    SceneInfoSettings back;
    readSceneInfoElement(reader, back);
    ASSERT_EQ(back.explosions.size(), 2u);
    // Whole explosions can be compared because four decimals hold each of these values, such as
    // 0.25 and 0.35, without loss.
    EXPECT_EQ(back.explosions[0], absolute);
    EXPECT_EQ(back.explosions[1], relative);
    // The next id is one above the highest id read, here 9 + 1.
    EXPECT_EQ(back.nextExplosionId, 10);
}

// The five explosions cover one edge each. A timelineFrame of 0 would become -1 when shifted to
// count from 0, and is held to 0. An offset of -3 is held to 0 as well. An unreadable id or frame
// reads as 0, a NaN coordinate as 0, and the Other element between them adds nothing.
TEST(SceneInfoXmlTest, ExplosionFramesAndIdsAreBounded)
{
    const SceneInfoSettings settings = sceneInfoFrom(
        QStringLiteral("<PhysicsExplosions><Explosion id=\"2\" timelineFrame=\"0\"/><Other/>"
                       "<Explosion id=\"2147483647\" frameOffset=\"3\" x=\"nan\"/>"
                       "<Explosion id=\"x\" timelineFrame=\"x\"/>"
                       "<Explosion id=\"4\" frameOffset=\"2147483647\"/>"
                       "<Explosion id=\"5\" frameOffset=\"-3\"/></PhysicsExplosions>"));
    ASSERT_EQ(settings.explosions.size(), 5u);
    // A relative trigger stays within the frame slider's reach past the start (1..999999).
    EXPECT_EQ(settings.explosions[3].triggerFrame, 999998);
    EXPECT_EQ(settings.explosions[4].triggerFrame, 0);
    EXPECT_TRUE(settings.explosions[0].absoluteTrigger);
    EXPECT_EQ(settings.explosions[0].triggerFrame, 0);
    EXPECT_FALSE(settings.explosions[1].absoluteTrigger);
    EXPECT_EQ(settings.explosions[1].triggerFrame, 3);
    EXPECT_EQ(settings.explosions[1].x, 0.0);
    EXPECT_EQ(settings.explosions[2].id, 0);
    EXPECT_EQ(settings.explosions[2].triggerFrame, 0);
    // The counter saturates instead of wrapping to a negative id.
    EXPECT_EQ(settings.nextExplosionId, std::numeric_limits<int>::max());
}

// A default layer leaves out its name, lock and role, but Frames is written even when it holds no
// keys.
TEST(LayersXmlTest, DefaultLayerWritesVisibleColourAndEmptyFrames)
{
    EXPECT_EQ(layersText({Layer()}),
              QStringLiteral("<Layers><Layer_0><Visible>true</Visible><Color>#35d0ef</Color>"
                             "<Frames/></Layer_0></Layers>"));
}

TEST(LayersXmlTest, LayerSettingsAndKeysAreWrittenInOrder)
{
    Layer layer;
    layer.visible = false;
    layer.name = QStringLiteral("Ink");
    // An invalid colour makes the writer leave the Color element out.
    layer.color = QColor();
    layer.locked = true;
    layer.role = 1;
    layer.frames[0].tweenType = 2;
    layer.frames[5].tweenStepAmount = 3;
    // The subscript alone creates an empty frame at key 6, which is enough to make it a keyframe.
    layer.frames[6];
    // TweenFrames is worked out from the distance to the next key: from 0 to 5 there are 5 - 0 - 1
    // = 4 frames between. From 5 to 6 there are none, so the element is left out, as it is on the
    // last key.
    EXPECT_EQ(layersText({layer}),
              QStringLiteral("<Layers><Layer_0><Visible>false</Visible><Name>Ink</Name>"
                             "<Locked>true</Locked><Role>StopMotion</Role><Frames>"
                             "<Frame_0><TweenFrames>4</TweenFrames><TweenType>2</TweenType>"
                             "</Frame_0><Frame_5><TweenStepAmount>3</TweenStepAmount></Frame_5>"
                             "<Frame_6/></Frames></Layer_0></Layers>"));
}

// A change always names its figure and segment. The group frame and image index appear only once
// they are set, and hasLook decides whether the two look values are written.
TEST(LayersXmlTest, ClipChangesWriteOnlyWhatChanges)
{
    Layer layer;
    Frame& frame = layer.frames[2];
    frame.clipOnlyChange = true;
    ClipChange plain;
    plain.figureId = 3;
    plain.segmentId = 4;
    ClipChange full = plain;
    full.groupFrame = 6;
    full.imageIndex = 1;
    full.hasLook = true;
    full.lookX = 0.5;
    full.lookY = -1.25;
    frame.clipChanges = {plain, full};
    EXPECT_TRUE(layersText({layer}).contains(QStringLiteral(
        "<Frame_2><ClipOnlyChange><ClipChange figureId=\"3\" segmentId=\"4\"/>"
        "<ClipChange figureId=\"3\" segmentId=\"4\" groupFrame=\"6\" imageIndex=\"1\" "
        "lookX=\"0.5\" lookY=\"-1.25\"/></ClipOnlyChange></Frame_2>")));
}

// The number in the element name is the layer's position. Layer_3 forces four layers, with 1 and 2
// filled in by defaults. A huge number is refused instead of growing the lists to that size, and
// -1 or a name without a position is ignored.
TEST(LayersXmlTest, LayerPositionsFillGapsAndRefuseWhatNamesNoPosition)
{
    const LayerLoadLists lists = layersFrom(QStringLiteral(
        "<Layers><Layer_0><Name>A</Name></Layer_0><Layer_3><Visible>false</Visible>"
        "<Locked>true</Locked></Layer_3><Layer_2000000000><Name>Big</Name></Layer_2000000000>"
        "<Layer_-1><Name>Neg</Name></Layer_-1><Other/></Layers>"));
    ASSERT_EQ(lists.layers.size(), 4u);
    EXPECT_EQ(lists.layers[0].name, QStringLiteral("A"));
    ASSERT_EQ(lists.visible.size(), 4u);
    EXPECT_EQ(lists.visible, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(lists.locked, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(lists.roles, (std::vector<int>{0, 0, 0, 0}));
    // An invalid colour in the list means that the file gave none. applyTo then leaves the layer's
    // own colour alone, which is why layer 2 still has its default of 53, 208, 239 below.
    for (const QColor& colour : lists.colors)
        EXPECT_FALSE(colour.isValid());

    // applyTo works on the vector it is given, so the layers are copied out of the constant lists
    // first.
    std::vector<Layer> layers = lists.layers;
    lists.applyTo(layers);
    EXPECT_TRUE(layers[1].visible);
    EXPECT_EQ(layers[2].color, QColor(53, 208, 239));
    EXPECT_FALSE(layers[3].visible);
    EXPECT_TRUE(layers[3].locked);
}

TEST(LayersXmlTest, ColourAndRoleReachTheLayerOnlyWhenTheyParse)
{
    const LayerLoadLists lists = layersFrom(QStringLiteral(
        "<Layers><Layer_0><Color>#102030</Color><Role>StopMotion</Role></Layer_0>"
        "<Layer_1><Color>nocolour</Color><Role>stopmotion</Role></Layer_1></Layers>"));
    std::vector<Layer> layers = lists.layers;
    // A colour that differs from the default shows that applyTo leaves it untouched, and does not
    // merely reset it.
    layers[1].color = QColor(1, 2, 3);
    lists.applyTo(layers);
    EXPECT_EQ(layers[0].color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(layers[0].role, 1);
    EXPECT_EQ(layers[1].color, QColor(1, 2, 3));
    // The role name is matched with its case, so stopmotion falls back to role 0.
    EXPECT_EQ(layers[1].role, 0);
}

struct StepCase
{
    const char* text;
    int step;
};

class TweenStepReadTest : public ::testing::TestWithParam<StepCase>
{};

TEST_P(TweenStepReadTest, StepIsClampedAndDefaultsToOne)
{
    const Frame frame = frameFrom(QStringLiteral("<TweenStepAmount>%1</TweenStepAmount>")
                                      .arg(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(frame.tweenStepAmount, GetParam().step);
}

// The step is held to 1 through 10: 25 becomes 10, and 0 and -3 become 1. Text that is no number
// also ends at 1.
INSTANTIATE_TEST_SUITE_P(Cases, TweenStepReadTest,
                         ::testing::Values(StepCase{"0", 1}, StepCase{"25", 10}, StepCase{"x", 1},
                                           StepCase{"4", 4}, StepCase{"-3", 1}));

// TweenFrames is derived from the key positions when writing, so the 9 in the file creates no keys
// and moves none. The second Frame_5 wins with its tween type 2, an unreadable tween type reads as
// 0, and Shape is not taken for a frame.
TEST(LayersXmlTest, TweenFramesIsIgnoredAndTheLastOfTwoEqualKeysWins)
{
    const LayerLoadLists lists = layersFrom(QStringLiteral(
        "<Layers><Layer_0><Frames><Frame_0><TweenFrames>9</TweenFrames><TweenType>x</TweenType>"
        "</Frame_0><Frame_5><TweenType>1</TweenType></Frame_5><Frame_5><TweenType>2</TweenType>"
        "</Frame_5><Shape/></Frames></Layer_0></Layers>"));
    const Layer& layer = lists.layers.front();
    EXPECT_EQ(layer.getKeyframePositions(), (std::vector<int>{0, 5}));
    EXPECT_EQ(layer.frames.at(0).tweenType, 0);
    EXPECT_EQ(layer.frames.at(5).tweenType, 2);
}

// The bound itself is still accepted and one above it is refused, as are negative keys. Effect
// keys refuse the same kinds of number, so neither map can hold a key outside the document's
// range.
TEST(LayersXmlTest, KeysBeyondTheBoundOrNegativeAreRefused)
{
    const QString big = QString::number(kMaxDocumentKeyframe + 1);
    const LayerLoadLists lists = layersFrom(
        QStringLiteral("<Layers><Layer_0><Frames><Frame_%1/><Frame_2147483647/><Frame_-4/>"
                       "<Frame_%2/></Frames><LayerFxStacks><LayerFx key=\"2147483647\"/>"
                       "<LayerFx key=\"-1\"/></LayerFxStacks></Layer_0></Layers>")
            .arg(big)
            .arg(kMaxDocumentKeyframe));
    const Layer& layer = lists.layers.front();
    EXPECT_EQ(layer.getKeyframePositions(), (std::vector<int>{kMaxDocumentKeyframe}));
    EXPECT_TRUE(layer.layerFxKeyframes.empty());
}

// Absent and unreadable differ here. A missing groupFrame or imageIndex gives -2, meaning no
// change, while a groupFrame of x gives 0. One look attribute is enough to set hasLook, and the
// missing lookX then reads as 0.
TEST(LayersXmlTest, ClipChangesReadTheirAbsentAndUnreadableAttributes)
{
    const Frame frame = frameFrom(QStringLiteral(
        "<ClipOnlyChange><ClipChange/><ClipChange figureId=\"3\" segmentId=\"4\" groupFrame=\"x\" "
        "imageIndex=\"5\" lookY=\"2.5\"/><Other/></ClipOnlyChange>"));
    EXPECT_TRUE(frame.clipOnlyChange);
    ASSERT_EQ(frame.clipChanges.size(), 2u);
    const ClipChange& bare = frame.clipChanges[0];
    EXPECT_EQ(bare.figureId, 0);
    EXPECT_EQ(bare.segmentId, 0);
    EXPECT_EQ(bare.groupFrame, -2);
    EXPECT_EQ(bare.imageIndex, -2);
    EXPECT_FALSE(bare.hasLook);
    const ClipChange& set = frame.clipChanges[1];
    EXPECT_EQ(set.figureId, 3);
    EXPECT_EQ(set.segmentId, 4);
    EXPECT_EQ(set.groupFrame, 0);
    EXPECT_EQ(set.imageIndex, 5);
    EXPECT_TRUE(set.hasLook);
    EXPECT_EQ(set.lookX, 0.0);
    EXPECT_EQ(set.lookY, 2.5);
}

TEST(LayersXmlTest, LayerEffectKeysReadOpacityKeyAndOlderSingleStack)
{
    // An effect without a key attribute belongs to key 0. Opacity is held to the range 0 to 1, so
    // 1.7 becomes 1 and -2 becomes 0. LayerFxStack, in the singular, is the older form that holds
    // one stack directly in the layer.
    const LayerLoadLists lists = layersFrom(
        QStringLiteral("<Layers><Layer_0><LayerFxStacks><LayerFx><StackOpacity>1.7</StackOpacity>"
                       "<StackTweenType>3</StackTweenType></LayerFx><LayerFx key=\"4\">"
                       "<StackOpacity>-2</StackOpacity></LayerFx></LayerFxStacks></Layer_0>"
                       "<Layer_1><LayerFxStack/></Layer_1></Layers>"));
    const Layer& layer = lists.layers[0];
    ASSERT_EQ(layer.layerFxKeyframes.size(), 2u);
    EXPECT_EQ(layer.layerFxKeyframes.at(0).stackOpacity, 1.0);
    EXPECT_EQ(layer.layerFxKeyframes.at(0).stackTweenType, 3);
    EXPECT_EQ(layer.layerFxKeyframes.at(4).stackOpacity, 0.0);
    // An empty older stack adds no key.
    EXPECT_TRUE(lists.layers[1].layerFxKeyframes.empty());
}

TEST(LayersXmlTest, FigureElementsReachTheFigureReaderByName)
{
    QStringList seen;
    // The reader passes on elements whose name contains Figure, matched with its case, so
    // OldFigure7 arrives while figure and Shape do not.
    const FigureElementReader reader = [&seen](QXmlStreamReader& xml, Frame&) {
        seen << xml.name().toString();
        // The callback has to consume the whole element, because the frame reader goes on from
        // wherever the callback leaves the stream.
        xml.skipCurrentElement();
    };
    layersFrom(QStringLiteral("<Layers><Layer_0><Frames><Frame_0><Figure_1/><OldFigure7/>"
                              "<Shape/><figure/></Frame_0></Frames></Layer_0></Layers>"),
               reader);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Figure_1"), QStringLiteral("OldFigure7")}));
}

TEST(LayersXmlTest, WriteReadWriteGivesTheSameBytes)
{
    Layer first;
    // The ampersand and angle brackets must be escaped on writing and restored on reading for the
    // name to survive.
    first.name = QStringLiteral("Back & <front>");
    first.frames[0].tweenType = 1;
    first.frames[3].clipOnlyChange = true;
    ClipChange change;
    change.figureId = 2;
    change.segmentId = 7;
    change.groupFrame = 4;
    first.frames[3].clipChanges = {change};
    LayerFxKeyframe fxKey;
    fxKey.stackOpacity = 0.3;
    fxKey.stackTweenType = 2;
    first.layerFxKeyframes[8] = fxKey;
    Layer second;
    second.visible = false;
    second.color = QColor(1, 2, 3);
    // 10 is the largest step the reader keeps. A larger one would come back clamped and the texts
    // would differ.
    second.frames[12].tweenStepAmount = 10;
    const QString written = layersText({first, second});

    const LayerLoadLists lists = layersFrom(written);
    std::vector<Layer> layers = lists.layers;
    lists.applyTo(layers);
    // Comparing the texts covers derived values too: the TweenFrames of 2 between keys 0 and 3 is
    // ignored on reading and has to be worked out again.
    EXPECT_EQ(layersText(layers), written);
}

TEST(LayersXmlTest, FiguresOfKeyframesSurviveWriteReadWrite)
{
    Layer layer;
    Figure figure;
    figure.id = 3;
    // Written with six significant digits as 1234.57, so the figure read back is not equal to this
    // one. The second write gives 1234.57 again, which is why the test compares texts and not
    // figures.
    figure.location = QPointF(1234.5678, 2.0);
    Figure second;
    second.id = 9;
    second.filled = true;
    layer.frames[0].figures.push_back(figure);
    layer.frames[0].figures.push_back(second);
    layer.frames[4].figures.push_back(second);
    const QString written = layersText({layer}, writeFrameFigures);
    // The element name carries the figure's place in the frame, counted from 0, while Id carries
    // its own number: the first figure is Figure0 with Id 3.
    EXPECT_TRUE(written.contains(QStringLiteral(
        "<Frame_0><TweenFrames>3</TweenFrames><Figure0><Id>3</Id><XLocation>1234.57</XLocation>")));

    int lastId = 0;
    const LayerLoadLists lists =
        layersFrom(written, [&lastId](QXmlStreamReader& reader, Frame& frame) {
            // The figure reader updates lastId through the pointer as it goes. The variable is
            // captured by reference, so it must outlive the read.
            appendFigureElement(reader, frame, &lastId);
        });
    EXPECT_EQ(lastId, 9);
    ASSERT_EQ(lists.layers.front().frames.at(0).figures.size(), 2u);
    std::vector<Layer> layers = lists.layers;
    lists.applyTo(layers);
    EXPECT_EQ(layersText(layers, writeFrameFigures), written);
}

} // namespace
