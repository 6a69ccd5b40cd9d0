/*
 * Checks how gradient paints move between GradientData and XML. A table of read cases covers
 * attribute defaults, angle wrapping and the clean-up of stops, while single tests cover the
 * written text, a round trip, where the reader stops and a truncated stream. Two small helpers
 * wrap one read or one write around a string, so the tests share nothing but constant colours. The
 * last two tests turn to ColorLinkXml, which puts swatch link attributes on the same kind of
 * element.
 */
#include "project/color_link_xml.h"
#include "project/gradient_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// Reads the first element of the text as a gradient element.
GradientData readGradientText(const QString& xml)
{
    QXmlStreamReader reader(xml);
    // readGradientElement expects the reader to stand on the start tag already, so the helper
    // steps onto it first.
    EXPECT_TRUE(reader.readNextStartElement());
    GradientData paint;
    readGradientElement(paint, reader);
    // A read must finish on an end tag. The error branch is there for truncated text, where no end
    // tag can be reached.
    EXPECT_TRUE(reader.isEndElement() || reader.hasError());
    return paint;
}

QString writeGradientText(const GradientData& paint)
{
    QString out;
    // No document start is written, so the result has no XML declaration and can be compared with
    // a bare element.
    QXmlStreamWriter writer(&out);
    writeGradientElement(writer, QStringLiteral("G"), paint);
    return out;
}

// One row of the read table. The stops are listed as expected after clamping, sorting and merging,
// not in the order of the XML.
struct GradientReadCase
{
    const char* label;
    const char* xml;
    int type;
    double angle;
    std::vector<std::pair<double, QColor>> stops;
};

class GradientReadTest : public testing::TestWithParam<GradientReadCase>
{};

TEST_P(GradientReadTest, ReadsTypeAngleAndStops)
{
    const GradientReadCase& c = GetParam();
    const GradientData paint = readGradientText(QString::fromUtf8(c.xml));
    EXPECT_EQ(paint.type, c.type);
    EXPECT_DOUBLE_EQ(paint.angle, c.angle);
    // Ends the test on a count mismatch, because the loop below indexes paint.stops by the
    // expected count.
    ASSERT_EQ(paint.stops.size(), c.stops.size());
    for (size_t i = 0; i < c.stops.size(); ++i) {
        EXPECT_DOUBLE_EQ(paint.stops[i].position, c.stops[i].first) << i;
        EXPECT_EQ(paint.stops[i].color, c.stops[i].second) << i;
    }
}

// Qt reads eight hex digits as alpha first, so '#ffff0000' in the table is this opaque red.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
// The colour of the single stop that the reader supplies when an element has none.
const QColor kCanvas(242, 242, 240);

// Missing, empty and unreadable values differ. A missing angle gives 90, while an empty or
// non-finite one gives 0. Direction counts only when type and angle are both absent, so angle 45
// beats direction 1. An angle of -90 wraps to 270. Merging 0.3 with 0.3000001 keeps the first
// position and the second colour. Only direct Stop children count, so the one inside Junk is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientReadTest,
    testing::Values(
        GradientReadCase{"no attributes: preset 0, linear 90",
                         "<G><Stop position='0' color='#ffff0000'/>"
                         "<Stop position='1' color='#ff0000ff'/></G>",
                         0,
                         90.0,
                         {{0.0, kRed}, {1.0, kBlue}}},
        GradientReadCase{"radial without angle keeps 90",
                         "<G type='1'><Stop position='0' color='#ffff0000'/></G>",
                         1,
                         90.0,
                         {{0.0, kRed}}},
        GradientReadCase{"direction alone, 3 is linear 180",
                         "<G direction='3'><Stop position='0' color='#ffff0000'/></G>",
                         0,
                         180.0,
                         {{0.0, kRed}}},
        GradientReadCase{"empty type is there: linear at the angle, direction not read",
                         "<G type='' angle='45' direction='1'>"
                         "<Stop position='0' color='#ffff0000'/></G>",
                         0,
                         45.0,
                         {{0.0, kRed}}},
        GradientReadCase{"empty angle is there: 0, not the 90 of a missing one",
                         "<G type='1' angle='' direction='0'>"
                         "<Stop position='0' color='#ffff0000'/></G>",
                         1,
                         0.0,
                         {{0.0, kRed}}},
        GradientReadCase{"angle wraps into [0, 360)",
                         "<G type='0' angle='-90'><Stop position='0' color='#ffff0000'/></G>",
                         0,
                         270.0,
                         {{0.0, kRed}}},
        GradientReadCase{"no stop: built-in background paint whatever the attributes",
                         "<G type='1' angle='30' direction='4'><Other/></G>",
                         0,
                         90.0,
                         {{0.0, kCanvas}}},
        GradientReadCase{"position 1.5 clamps to 1, stops sorted",
                         "<G type='0' angle='0'><Stop position='1.5' color='#ffff0000'/>"
                         "<Stop position='0.2' color='#ff0000ff'/></G>",
                         0,
                         0.0,
                         {{0.2, kBlue}, {1.0, kRed}}},
        GradientReadCase{"0.3 and 0.3000001 merge",
                         "<G type='0' angle='0'><Stop position='0.3' color='#ffff0000'/>"
                         "<Stop position='0.3000001' color='#ff0000ff'/></G>",
                         0,
                         0.0,
                         {{0.3, kBlue}}},
        GradientReadCase{"bad colour and bad position: a white stop at 0",
                         "<G type='0' angle='0'><Stop position='x' color='nocolour'/></G>",
                         0,
                         0.0,
                         {{0.0, kWhite}}},
        GradientReadCase{"a stop with a child of its own and unknown siblings",
                         "<G type='0' angle='0'><Junk><Stop position='0.9' color='#ff0000ff'/>"
                         "</Junk><Stop position='0.5' color='#ffff0000'><Deep/></Stop></G>",
                         0,
                         0.0,
                         {{0.5, kRed}}},
        GradientReadCase{"a NaN or infinite number reads as 0",
                         "<G type='0' angle='inf'><Stop position='nan' color='#ffff0000'/></G>",
                         0,
                         0.0,
                         {{0.0, kRed}}}),
    [](const testing::TestParamInfo<GradientReadCase>& info) {
        // gtest allows only letters, digits and underscores in these names, so the index is used
        // instead of the label: the first row is Case0.
        return "Case" + std::to_string(info.index);
    });

TEST(GradientXmlTest, ReaderEndsOnItsEndTagSoTheNextSiblingIsRead)
{
    QXmlStreamReader reader(
        QStringLiteral("<R><G type='0'><Stop position='0' color='#ff00ff00'/></G><Next/></R>"));
    ASSERT_TRUE(reader.readNextStartElement());
    ASSERT_TRUE(reader.readNextStartElement());
    // Only the reader's position matters here, so the result is dropped. Stopping on the end tag
    // of the inner Stop would make the next call meet the end of G and return false.
    readGradientElement(reader);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("Next"));
}

TEST(GradientXmlTest, BrokenStreamKeepsTheStopsReadSoFar)
{
    // The text breaks off inside the second Stop tag, so the reader ends in an error, but the
    // first stop was complete and must survive.
    const GradientData paint = readGradientText(
        QStringLiteral("<G type='0' angle='0'><Stop position='0.25' color='#ffff0000'/><Stop"));
    ASSERT_EQ(paint.stops.size(), 1u);
    EXPECT_DOUBLE_EQ(paint.stops[0].position, 0.25);
}

TEST(GradientXmlTest, WritesThreeDecimalsAndArgbColoursAndReadsBack)
{
    GradientData paint;
    paint.setType(1);
    paint.setAngle(33.3333);
    // Alpha 128 is hex 80 and is written first, giving #80010203. The position 0.12345 is cut to
    // 0.123.
    paint.setStops({{0.12345, QColor(1, 2, 3, 128)}, {1.0, kBlue}});
    const QString xml = writeGradientText(paint);
    EXPECT_EQ(xml, QStringLiteral("<G type=\"1\" angle=\"33.333\" direction=\"4\">"
                                  "<Stop position=\"0.123\" color=\"#80010203\"/>"
                                  "<Stop position=\"1.000\" color=\"#ff0000ff\"/></G>"));
    const GradientData back = readGradientText(xml);
    EXPECT_EQ(back.type, 1);
    // The comparison is with the rounded 33.333, since the fourth decimal of 33.3333 was lost in
    // writing.
    EXPECT_NEAR(back.angle, 33.333, 1e-9);
    ASSERT_EQ(back.stops.size(), 2u);
    EXPECT_EQ(back.stops[0].color, QColor(1, 2, 3, 128));
}

// Readers that know only the direction get the closest preset: 10 degrees is nearest to 0, so it
// writes 2, and 185 is nearest to 180, so it writes 3. A radial paint writes 4 instead, as the
// test above shows.
TEST(GradientXmlTest, LinearDirectionIsTheNearestAxisPreset)
{
    // 0 for 90, 1 for 270, 2 for 0, 3 for 180 degrees.
    const std::vector<std::pair<double, int>> cases = {{90, 0}, {270, 1}, {10, 2}, {185, 3}};
    for (const auto& [angle, preset] : cases) {
        // Building from a colour gives a paint that has a stop. Without one the writer would
        // produce no text and the search below would fail.
        GradientData paint(kRed);
        paint.setAngle(angle);
        EXPECT_TRUE(
            writeGradientText(paint).contains(QStringLiteral("direction=\"%1\"").arg(preset)))
            << angle;
    }
}

TEST(GradientXmlTest, PaintWithoutStopsWritesNothingUnlessLinked)
{
    GradientData empty;
    empty.stops.clear();
    EXPECT_TRUE(writeGradientText(empty).isEmpty());

    QString out;
    QXmlStreamWriter writer(&out);
    // The plain writer is handed over as a callback. It writes nothing for this paint, yet the
    // element must still appear, or the link to the swatch would be lost on saving.
    ColorLinkXml::writeLinkedGradientElement(writer, QStringLiteral("G"), empty,
                                             ColorLink{true, QStringLiteral("sw1")},
                                             writeGradientElement);
    EXPECT_EQ(out, QStringLiteral("<G linked=\"true\" swatchId=\"sw1\"/>"));
}

TEST(ColorLinkXmlTest, LinkIsSetOnlyForExactTrueAndASwatchId)
{
    const auto link = [](const QString& xml) {
        QXmlStreamReader reader(xml);
        // Steps onto the element, because attributes() is filled only once a start tag has been
        // read.
        reader.readNextStartElement();
        return ColorLinkXml::readLinkAttributes(reader.attributes());
    };
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(link(QStringLiteral("<G linked='true' swatchId='a'/>")),
              (ColorLink{true, QStringLiteral("a")}));
    EXPECT_FALSE(link(QStringLiteral("<G linked='True' swatchId='a'/>")).linked);
    EXPECT_FALSE(link(QStringLiteral("<G linked='true' swatchId=''/>")).linked);
}

} // namespace
