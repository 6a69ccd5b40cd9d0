/*
 * Checks how the polyfills of a figure are written to XML and read back, and that their place
 * among the bones survives. A polyfill is held in two places: its data in figure.polyfills, and
 * its position as a marker segment in figure.segments that names it by id. The writer turns the
 * marker's position into a DrawOrder number. The reader collects PendingPolyfill values, and
 * placePendingPolyfills sets the markers from those numbers once the bones are known. Small
 * helpers turn a figure into text or a string into a polyfill, so the tests can compare strings.
 */
#include "project/figures_xml.h"
#include "project/polyfills_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// No document start is written, so the text begins with the first polyfill element and can be
// passed straight to polyfillFromXml when the figure has one polyfill.
QString polyfillsXml(const Figure& figure)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeFigurePolyfills(writer, figure);
    return out;
}

// readPolyfillElement expects the reader to stand on the start tag already, hence the step before
// it. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
PendingPolyfill polyfillFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    PendingPolyfill read = readPolyfillElement(reader);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return read;
}

// Only the polyfill is returned; the stack position read along with it is dropped, so tests of
// that number call polyfillFromXml.
Polyfill polyfillFromChildren(const QString& children)
{
    return polyfillFromXml(QStringLiteral("<Polyfill0>%1</Polyfill0>").arg(children)).polyfill;
}

// The bones form one chain: bone i hangs from bone i - 1 and the first has parent -1. Ids equal
// list positions until markers are inserted, which keeps the expected strings easy to read.
Figure figureWithBones(int count)
{
    Figure figure;
    figure.id = 1;
    for (int i = 0; i < count; ++i) {
        Segment bone;
        bone.id = i;
        bone.parent = i - 1;
        bone.length = 10.0;
        bone.buildLocation();
        figure.addSegment(bone);
    }
    return figure;
}

// The ids of the figure's segment list, with a marker written as "P" and its polyfill id.
QString segmentOrder(const Figure& figure)
{
    // Two bones with the marker of polyfill 9 between them give "0 P9 1".
    QStringList parts;
    for (const Segment& s : figure.segments)
        parts << (s.polyfillMarker ? QStringLiteral("P%1").arg(s.markerPolyfillId)
                                   : QString::number(s.id));
    return parts.join(QLatin1Char(' '));
}

TEST(PolyfillsXmlTest, DefaultPolyfillWritesItsNineElementsInOrder)
{
    Figure figure;
    Polyfill polyfill;
    polyfill.id = 5;
    polyfill.addSegmentId(2);
    polyfill.addSegmentId(7);
    figure.polyfills.push_back(polyfill);
    // Colours are written with alpha first: #ff0064c8 is opaque red 0, green 100, blue 200. The
    // figure has no marker for the polyfill, which gives DrawOrder 1, and a solid paint adds no
    // gradient elements.
    EXPECT_EQ(polyfillsXml(figure),
              QStringLiteral("<Polyfill0><Id>5</Id><Color>#ff0064c8</Color>"
                             "<StrokeColor>#ff000000</StrokeColor><StrokeWidth>3</StrokeWidth>"
                             "<DrawOrder>1</DrawOrder><StackPosition>-1</StackPosition>"
                             "<StrokePath>false</StrokePath>"
                             "<FillId0><Id>2</Id></FillId0><FillId1><Id>7</Id></FillId1>"
                             "</Polyfill0>"));
}

TEST(PolyfillsXmlTest, DrawOrderSaysWhereTheMarkerLiesAmongTheBones)
{
    Figure figure = figureWithBones(5);
    for (int id : {10, 11, 12, 13}) {
        Polyfill p;
        p.id = id;
        figure.polyfills.push_back(p);
    }
    // The second argument is a position in the segment list, markers included, so the order of
    // these calls matters. With 11 put at 0 first, position 2 would lie after one bone instead of
    // two.
    figure.insertPolyfillMarker(10, 2); // after the second bone
    figure.insertPolyfillMarker(11, 0); // before every bone
    // The size is taken after the two insertions above, so it is 7 here: five bones and two
    // markers.
    figure.insertPolyfillMarker(12, static_cast<int>(figure.segments.size())); // after the last
    // 13 has no marker
    const QString before = segmentOrder(figure);
    ASSERT_EQ(before, QStringLiteral("P11 0 1 P10 2 3 4 P12"));

    QString out;
    QXmlStreamWriter writer(&out);
    writeFigureElement(writer, figure, 0);
    // Written in draw order: 11, 10, 12, then 13 without a marker.
    const QStringList expected = {
        QStringLiteral("<Polyfill0><Id>11</Id>"), QStringLiteral("<DrawOrder>0</DrawOrder>"),
        QStringLiteral("<Polyfill1><Id>10</Id>"), QStringLiteral("<DrawOrder>4</DrawOrder>"),
        QStringLiteral("<Polyfill2><Id>12</Id>"), QStringLiteral("<DrawOrder>1</DrawOrder>"),
        QStringLiteral("<Polyfill3><Id>13</Id>"), QStringLiteral("<DrawOrder>1</DrawOrder>")};
    // Each search starts where the last piece was found, so the pieces have to appear in this
    // order and a DrawOrder cannot be matched in an earlier polyfill.
    qsizetype at = 0;
    for (const QString& piece : expected) {
        const qsizetype found = out.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString();
        at = found;
    }

    QXmlStreamReader reader(out);
    ASSERT_TRUE(reader.readNextStartElement());
    const Figure read = readFigureElement(reader, nullptr);
    // The polyfill without a marker comes back after the last bone, with the other one there.
    EXPECT_EQ(segmentOrder(read), QStringLiteral("P11 0 1 P10 2 3 4 P12 P13"));
    ASSERT_EQ(read.polyfills.size(), 4u);
    // Reading gives the polyfills in the order they were written, which is draw order, not the 10,
    // 11, 12, 13 in which they were first added.
    EXPECT_EQ(read.polyfills[0].id, 11);
    EXPECT_EQ(read.polyfills[3].id, 13);
}

// Codes of 0 or less put the marker before all bones and 1 puts it after all of them. From 2 up,
// code minus 2 is the number of bones below it: 5 means after three bones. Larger codes stop at
// the end, as 40 does with four bones.
TEST(PolyfillsXmlTest, DrawOrderCodesPlaceTheMarkers)
{
    struct Case
    {
        int drawOrder;
        const char* order;
    };
    const Case cases[] = {{0, "P9 0 1 2 3"}, {-4, "P9 0 1 2 3"}, {1, "0 1 2 3 P9"},
                          {2, "P9 0 1 2 3"}, {5, "0 1 2 P9 3"},  {40, "0 1 2 3 P9"}};
    for (const Case& c : cases) {
        Figure figure = figureWithBones(4);
        std::vector<PendingPolyfill> pending(1);
        pending[0].polyfill.id = 9;
        pending[0].polyfill.drawOrder = c.drawOrder;
        placePendingPolyfills(figure, pending);
        EXPECT_EQ(segmentOrder(figure), QString::fromLatin1(c.order)) << c.drawOrder;
    }
}

// Polyfills are sorted by rising stack position, -1 counts as unplaced and goes last, and ties
// keep document order. Positions 3, 3, 1 therefore give 102, 100, 101. The numbers need not be
// consecutive, as 9 and 4 show.
TEST(PolyfillsXmlTest, StackPositionsOrderThePolyfillsWithUnplacedOnesLast)
{
    struct Case
    {
        std::vector<int> positions; // in document order; ids are 100 + document index
        std::vector<int> ids;
    };
    const Case cases[] = {
        {{2, -1, 0}, {102, 100, 101}},
        {{9, 4, -1}, {101, 100, 102}},
        {{-1, -1, -1}, {100, 101, 102}},
        {{3, 3, 1}, {102, 100, 101}},
    };
    for (const Case& c : cases) {
        Figure figure = figureWithBones(2);
        std::vector<PendingPolyfill> pending;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            PendingPolyfill p;
            p.stackPosition = c.positions[i];
            p.polyfill.id = 100 + static_cast<int>(i);
            pending.push_back(p);
        }
        placePendingPolyfills(figure, pending);
        std::vector<int> ids;
        for (const Polyfill& p : figure.polyfills)
            ids.push_back(p.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(PolyfillsXmlTest, ReadingTakesNumbersAndIdsAsTheFileGivesThem)
{
    // An Id that is no number reads as 0. Every Id inside a FillId element counts, repeats
    // included, whatever follows FillId in the name, which gives 4, 0, 4, 9. Other is skipped, and
    // the Id inside Future neither joins the list nor replaces the polyfill's own.
    const PendingPolyfill read = polyfillFromXml(
        QStringLiteral("<Polyfill7><Id>x</Id><StrokeWidth>2.9</StrokeWidth><DrawOrder>5</DrawOrder>"
                       "<StackPosition>3</StackPosition><StrokePath>yes</StrokePath>"
                       "<FillIdX><Id>4</Id><Other>1</Other><Id>bad</Id><Id>4</Id></FillIdX>"
                       "<FillId0><Id>9</Id></FillId0><Future><Id>1</Id></Future></Polyfill7>"));
    EXPECT_EQ(read.stackPosition, 3);
    EXPECT_EQ(read.polyfill.id, 0);
    EXPECT_EQ(read.polyfill.strokeWidth, 2);
    EXPECT_EQ(read.polyfill.drawOrder, 5);
    EXPECT_TRUE(read.polyfill.strokePath);
    EXPECT_EQ(read.polyfill.getSegmentIds(), QList<int>({4, 0, 4, 9}));

    // Widths are cut toward zero, so -2.9 gives -2 and not -3. Values beyond int stop at its ends
    // and nan gives 0; a bare cast of such doubles to int would be undefined in C++.
    const struct
    {
        const char* text;
        int width;
    } widths[] = {{"-2.9", -2},
                  {"7", 7},
                  {"1e30", std::numeric_limits<int>::max()},
                  {"nan", 0},
                  {"-1e30", std::numeric_limits<int>::min()}};
    for (const auto& w : widths)
        EXPECT_EQ(
            polyfillFromChildren(
                QStringLiteral("<StrokeWidth>%1</StrokeWidth>").arg(QString::fromLatin1(w.text)))
                .strokeWidth,
            w.width)
            << w.text;
    EXPECT_EQ(polyfillFromXml(QStringLiteral("<Polyfill0/>")).stackPosition, -1);
}

TEST(PolyfillsXmlTest, SolidPaintsReadBackSolidWithTheirSecondColour)
{
    Figure figure;
    Polyfill polyfill;
    polyfill.id = 1;
    polyfill.setColor(QColor(255, 0, 0));
    // A solid paint may still hold a second colour. It has to survive a save without a UseGradient
    // element, and reading it must not switch the gradient on.
    polyfill.setGradientColor(QColor(255, 0, 255));
    figure.polyfills.push_back(polyfill);
    const QString written = polyfillsXml(figure);
    EXPECT_TRUE(written.contains(QStringLiteral("<GradientColor>#ffff00ff</GradientColor>")));
    EXPECT_FALSE(written.contains(QStringLiteral("UseGradient")));
    EXPECT_FALSE(written.contains(QStringLiteral("PolyfillGradient")));
    const Polyfill read = polyfillFromXml(written).polyfill;
    EXPECT_FALSE(read.getUseGradient());
    EXPECT_EQ(read.getColor(), QColor(255, 0, 0));
    EXPECT_EQ(read.getGradientColor(), QColor(255, 0, 255));
    EXPECT_EQ(read.getGradient(), polyfill.getGradient());
}

TEST(PolyfillsXmlTest, GradientPaintsAndLinksReadBackWhole)
{
    Figure figure;
    Polyfill polyfill;
    polyfill.id = 2;
    polyfill.setGradient(GradientData::twoColor(QColor(10, 20, 30), QColor(200, 100, 0), 3));
    polyfill.gradientLink = ColorLink{true, QStringLiteral("sw-1")};
    polyfill.strokeColor = QColor(0, 255, 0);
    polyfill.setStrokeGradient(GradientData::twoColor(QColor(0, 255, 0), QColor(0, 0, 9), 1));
    polyfill.strokeWidth = 6;
    polyfill.strokePath = true;
    figure.polyfills.push_back(polyfill);
    const QString written = polyfillsXml(figure);
    EXPECT_TRUE(written.contains(QStringLiteral("<UseGradient>true</UseGradient>")));
    EXPECT_TRUE(written.contains(QStringLiteral("<GradientDirection>3</GradientDirection>")));
    const Polyfill read = polyfillFromXml(written).polyfill;
    EXPECT_EQ(read.getGradient(), polyfill.getGradient());
    EXPECT_EQ(read.gradientLink, polyfill.gradientLink);
    EXPECT_EQ(read.getStrokeGradient(), polyfill.getStrokeGradient());
    EXPECT_EQ(read.strokeColor, QColor(0, 255, 0));
    EXPECT_EQ(read.strokeWidth, 6);
    EXPECT_TRUE(read.strokePath);

    // Writing the polyfill that was read must give the same text again. This catches written
    // values that the reader loses or changes even where no check above names them.
    Figure again;
    again.polyfills.push_back(read);
    EXPECT_EQ(polyfillsXml(again), written);
}

TEST(PolyfillsXmlTest, FigureReaderSendsNamesHoldingPolyfillToThePolyfillReader)
{
    const QString xml = QStringLiteral(
        "<Figure0><Id>4</Id><MyPolyfill3><Id>8</Id><DrawOrder>1</DrawOrder></MyPolyfill3>"
        "<Segment0><Id>0</Id><Length>5</Length><Angle>0</Angle></Segment0></Figure0>");
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    const Figure figure = readFigureElement(reader, nullptr);
    ASSERT_EQ(figure.polyfills.size(), 1u);
    // The name only has to contain Polyfill, as MyPolyfill3 does; it need not start with it.
    EXPECT_EQ(figure.polyfills[0].id, 8);
    // The marker goes after the bone even though the polyfill came first in the file.
    EXPECT_EQ(segmentOrder(figure), QStringLiteral("0 P8"));
}

// A figure read from a file with one bone and as many polyfills as fit in a megabyte, all drawn
// below the bone. Placing the markers costs a pass over the figure, not one per polyfill: the read
// takes a fraction of a second where placing them one by one took their square (seconds).
TEST(PolyfillsXmlTest, AFigureOfManyPolyfillsReadsWithEveryMarkerInPlace)
{
    // With five-digit ids an element takes 35 bytes, so 27000 of them need at most 945,000 bytes
    // and stay below the megabyte checked further down.
    constexpr int n = 27000;
    QString xml =
        QStringLiteral("<Figure0><Id>4</Id><Segment><Id>0</Id><Angle>0</Angle></Segment>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<Polyfill><Id>%1</Id></Polyfill>").arg(i);
    xml += QStringLiteral("</Figure0>");
    ASSERT_LT(xml.toUtf8().size(), 1024 * 1024);

    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    const Figure figure = readFigureElement(reader, nullptr);

    ASSERT_EQ(figure.polyfills.size(), std::size_t(n));
    // One marker for each polyfill, and the single bone.
    ASSERT_EQ(figure.segments.size(), std::size_t(n + 1));
    // The markers in the polyfills' order, then the bone.
    for (int i = 0; i < n; ++i) {
        // ASSERT stops at the first wrong marker; EXPECT could report thousands of failures here.
        const Segment& marker = figure.segments[std::size_t(i)];
        ASSERT_TRUE(marker.polyfillMarker) << i;
        ASSERT_EQ(marker.markerPolyfillId, i);
    }
    EXPECT_FALSE(figure.segments[std::size_t(n)].polyfillMarker);
}

} // namespace
