// The morph channels of a drawing in the scene document: written in full, read back the same, and
// malformed values read as their defaults.
#include "model/morph_channel.h"
#include "morph/morph_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// No document start is written, so the text begins at the Morphs element and stays empty when
// writeChannels writes nothing.
QString channelsXml(const std::vector<MorphChannel>& channels)
{
    QString out;
    QXmlStreamWriter writer(&out);
    MorphXml::writeChannels(writer, channels);
    return out;
}

// The reader is moved onto the Morphs start tag before readChannels takes over. Text without an
// element, such as that of an empty channel list, fails here, so pass only lists that hold
// something.
std::vector<MorphChannel> channelsFrom(const QString& xml)
{
    QXmlStreamReader reader(xml);
    std::vector<MorphChannel> channels;
    EXPECT_TRUE(reader.readNextStartElement());
    MorphXml::readChannels(reader, channels);
    EXPECT_EQ(reader.name(), QStringLiteral("Morphs")) << "the reader ends on the end tag";
    return channels;
}

// The values are ones that reading leaves alone: the maximum lies above the minimum, and the stops
// stand at 0.5 and 1.0 in rising order. The reader corrects the one and sorts the other, so
// breaking either would fail the round trip.
MorphChannel fullChannel()
{
    MorphChannel channel;
    channel.name = QStringLiteral("Smile");
    channel.minimum = -1.0;
    channel.maximum = 2.0;
    channel.driver = {true, 3, 2, 1, 0.25, 0.75};
    MorphStop stop;
    stop.position = 0.5;
    stop.target.figureOrder.value = std::vector<std::int32_t>{3, 1};
    MorphFigureDelta figure;
    figure.id = 3;
    figure.location = QPointF(1.5, -2.0);
    figure.scale = 0.25;
    figure.strokeColor = {1, 2, 3, 4};
    figure.fillGradient.angle = 15.0;
    // The empty middle entry is a zero delta, so the third has to come back at index 2 and not
    // move up to 1. That third entry has position 0.0 but a colour that is not zero, so it still
    // counts.
    figure.fillGradient.stops = {{0.1, {1, 1, 1, 1}}, {}, {0.0, {0, 0, 0, 9}}};
    figure.textGradient.stops = {{}, {0.5, {}}};
    figure.segmentOrder.value = std::vector<std::int32_t>{2, 1};
    MorphSegmentDelta segment;
    segment.id = 2;
    segment.length = 5.0;
    segment.bezierCp1 = QPointF(1.0, 2.0);
    segment.bezierHandleMode.value = 1;
    segment.imageEndPoint = QPointF(7.0, 8.0);
    segment.strokeOrder.value = std::vector<QString>{QStringLiteral("b"), QStringLiteral("a")};
    segment.groupFrame.value = 0;
    segment.strokeGradient.angle = 30.0;
    MorphStrokeDelta stroke;
    stroke.id = QStringLiteral("a");
    stroke.cubicCount = 2;
    stroke.thickness = 0.5;
    stroke.filled.value = true;
    stroke.closed.value = false;
    stroke.joinStyle.value = 2;
    MorphCubicDelta cubic;
    cubic.p0 = QPointF(1.0, 2.0);
    cubic.cp1Angle = 0.5;
    cubic.cp1Length = 3.0;
    cubic.cp2Angle = -0.5;
    cubic.cp2Length = 4.0;
    cubic.p3 = QPointF(5.0, 6.0);
    cubic.pressure0 = 0.1;
    cubic.pressure1 = 0.4;
    // The zero cubic in front makes the index matter: the filled one must return as entry 1, and
    // cubicCount agrees with the two entries.
    stroke.cubics = {MorphCubicDelta{}, cubic};
    stroke.holes = {{cubic}};
    segment.strokes = {stroke};
    figure.segments = {segment};
    stop.target.figures = {figure, MorphFigureDelta{}};
    MorphStop end;
    end.position = 1.0;
    channel.stops = {stop, end};
    return channel;
}

TEST(MorphXml, ChannelsReadBackAsWritten)
{
    MorphChannel blink;
    blink.name = QStringLiteral("Blink");
    const std::vector<MorphChannel> channels{fullChannel(), blink};
    const QString xml = channelsXml(channels);
    EXPECT_EQ(channelsFrom(xml), channels) << xml.toStdString();
    // Written again, the same text.
    EXPECT_EQ(channelsXml(channelsFrom(xml)), xml);
    EXPECT_TRUE(channelsXml({}).isEmpty()) << "no channels, no Morphs";
}

// Zero deltas leave no attribute or element behind, while ids, the stop position and the channel
// range are written even at their defaults. The three default cubics show up only as the count n,
// with no C elements.
TEST(MorphXml, ZeroDeltasWriteOnlyTheirIds)
{
    MorphChannel channel;
    channel.name = QStringLiteral("C");
    MorphStop stop;
    MorphFigureDelta figure;
    figure.id = 4;
    MorphSegmentDelta segment;
    segment.id = 1;
    MorphStrokeDelta stroke;
    stroke.id = QStringLiteral("k");
    stroke.cubicCount = 3;
    stroke.cubics.resize(3);
    segment.strokes = {stroke};
    figure.segments = {segment};
    stop.target.figures = {figure};
    channel.stops = {stop};
    EXPECT_EQ(
        channelsXml({channel}),
        QStringLiteral("<Morphs><Channel name=\"C\" min=\"0\" max=\"1\"><Stop pos=\"0\">"
                       "<F id=\"4\"><S id=\"1\"><K id=\"k\" n=\"3\"/></S></F></Stop></Channel>"
                       "</Morphs>"));
}

// The C with index 5 makes the list six long and the gaps stay zero. Indexes -1 and 99999999 add
// nothing, and three numbers where twelve belong leave entry 1 at zero.
TEST(MorphXml, MalformedValuesReadAsTheirDefaults)
{
    const std::vector<MorphChannel> channels = channelsFrom(QStringLiteral(
        "<Morphs><Channel name=\"A\" min=\"2\" max=\"1\"><Stop pos=\"0.8\"/><Stop pos=\"0.2\">"
        "<F id=\"1\"><S id=\"2\"><K id=\"k\"><C i=\"5\" h=\"p\">1 2 3 4 5 6 7 8 9 10 11 12</C>"
        "<C i=\"1\" h=\"p\">1 2 3</C><C i=\"-1\" h=\"p\">1 2 3 4 5 6 7 8 9 10 11 12</C>"
        "<C i=\"99999999\" h=\"p\">1 2 3 4 5 6 7 8 9 10 11 12</C>"
        "<C i=\"0\">1 2 4 6 0 0 10 10 0 0 0 0</C></K><K><C i=\"0\" h=\"p\"/></K>"
        "<Grad slot=\"fill\"><GS i=\"-1\" p=\"1\"/><GS i=\"x\" p=\"0.5\"/></Grad></S>"
        "<Grad slot=\"stroke\" angle=\"9\"/></F></Stop><Unknown/></Channel>"
        "<Channel><Stop/></Channel><Channel name=\"B\"/></Morphs>"));
    ASSERT_EQ(channels.size(), 2u) << "a channel without a name is dropped";
    const MorphChannel& a = channels[0];
    EXPECT_EQ(a.minimum, 2.0);
    // The maximum of 1 lies below the minimum of 2, so it is replaced by 2 + 1 = 3.
    EXPECT_EQ(a.maximum, 3.0);
    ASSERT_EQ(a.stops.size(), 2u);
    EXPECT_EQ(a.stops[0].position, 0.2) << "stops are sorted";
    const MorphFigureDelta& f = a.stops[0].target.figures.at(0);
    EXPECT_EQ(f.fillGradient.angle, 9.0) << "a Grad of any other slot goes to the fill";
    const MorphSegmentDelta& s = f.segments.at(0);
    ASSERT_EQ(s.strokes.size(), 1u) << "a stroke delta without id is dropped";
    ASSERT_EQ(s.strokes[0].cubics.size(), 6u);
    EXPECT_EQ(s.strokes[0].cubics[5].pressure1, 12.0);
    EXPECT_TRUE(s.strokes[0].cubics[1].isZero()) << "eleven numbers are too few";
    // Without the h attribute the control points are absolute and become offsets from their own
    // end: (4, 6) less p0 (1, 2) gives (3, 4), and (0, 0) less p3 (10, 10) gives (-10, -10).
    const MorphCubicDelta& legacy = s.strokes[0].cubics[0];
    EXPECT_EQ(legacy.p0, QPointF(1, 2));
    EXPECT_EQ(legacy.p3, QPointF(10, 10));
    EXPECT_EQ(legacy.cp1Offset, QPointF(3, 4));
    EXPECT_EQ(legacy.cp2Offset, QPointF(-10, -10));
    EXPECT_EQ(legacy.cp1Length, 0.0);
    // The entry with index -1 is dropped, which leaves one. Inside a segment the gradient lands in
    // strokeGradient even though its slot says fill.
    ASSERT_EQ(s.strokeGradient.stops.size(), 1u) << "an index that is no number is entry 0";
    EXPECT_EQ(s.strokeGradient.stops[0].position, 0.5);
    EXPECT_EQ(channels[1].maximum, 1.0);
}

} // namespace
