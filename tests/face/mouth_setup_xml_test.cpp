/*
 * Checks the XML form of a mouth setup in both directions. One helper writes a setup into a
 * string, and the other wraps a fragment in a parent element, reads it and returns the setup. The
 * reading helper also checks where the reader stops, so each test that goes through it covers the
 * stream position as well as the values.
 */
#include "face/mouth_setup_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QString writtenMouthSetup(const MouthSetup& setup)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeMouthSetupXml(writer, setup);
    return out;
}

MouthSetup readMouthSetupText(const QString& xml)
{
    // XML allows one root, so the wrapper supplies it and leaves room for a sibling. If the read
    // function stopped too early or ran past its own end tag, the next start element would not be
    // "after".
    QXmlStreamReader reader(QStringLiteral("<g>") + xml + QStringLiteral("<after/></g>"));
    reader.readNextStartElement();
    MouthSetup setup;
    if (reader.readNextStartElement() && reader.name() == QLatin1String("MouthSetup"))
        readMouthSetupXml(reader, setup);
    // The reader stands after the element: the next start element is the sibling.
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("after"));
    return setup;
}

TEST(MouthSetupXml, AnUnconfiguredSetupWritesNothingAndAnEmptyElementReadsConfigured)
{
    EXPECT_TRUE(writtenMouthSetup(MouthSetup()).isEmpty());
    const MouthSetup read = readMouthSetupText(QStringLiteral("<MouthSetup/>"));
    EXPECT_TRUE(read.configured);
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(read.shapeSet, 0);
    EXPECT_TRUE(read.roles.isEmpty());
    EXPECT_TRUE(read.cueFrames.empty());
    EXPECT_TRUE(read.morphStops.isEmpty());
}

TEST(MouthSetupXml, WrittenSetupsReadBackEqual)
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = 1;
    setup.shapeSet = 1;
    // A role's place in the list is its frame, so the zeros at 0 and 2 have to survive the trip,
    // as does the cue at frame 0.
    setup.roles = {0, 3, 0, 5};
    setup.cueFrames = {{QStringLiteral("ai"), 3}, {QStringLiteral("mbp"), 0}};
    setup.morphChannel = QStringLiteral("jaw");
    setup.morphStops = {{0.25, QStringLiteral("o")}, {1.0, QStringLiteral("rest")}};
    const QString xml = writtenMouthSetup(setup);
    EXPECT_TRUE(xml.contains(QStringLiteral("preston=\"1\"")));
    EXPECT_EQ(readMouthSetupText(xml), setup);
}

TEST(MouthSetupXml, PositionsKeepEightSignificantDigits)
{
    MouthSetup setup;
    setup.configured = true;
    // The ninth digit is rounded away, so such a position would not read back equal. The round
    // trip above uses 0.25 and 1.0, which need few digits.
    setup.morphStops = {{0.123456789, QStringLiteral("o")}};
    EXPECT_TRUE(writtenMouthSetup(setup).contains(QStringLiteral("pos=\"0.12345679\"")));
}

TEST(MouthSetupXml, RolesIgnoreNegativeFramesAndGrowTheList)
{
    const MouthSetup read = readMouthSetupText(QStringLiteral(
        "<MouthSetup kind=\"0\" shape=\"0\"><Role frame=\"-2\" role=\"3\"/>"
        "<Role frame=\"4\" role=\"5\"/><Unknown><Role frame=\"1\" role=\"1\"/></Unknown>"
        "</MouthSetup>"));
    // Frame 4 makes the list five long, with 0 in the places no element set. Had the role nested
    // in the unknown element counted, entry 1 would be 1.
    EXPECT_EQ(read.roles, (QList<int>{0, 0, 0, 0, 5}));
}

TEST(MouthSetupXml, LetterCuesOfOlderFilesBecomePhonemes)
{
    struct Case
    {
        const char* xml;
        std::map<QString, int> cues;
        QStringList stopKeys;
        int shapeSet;
    };
    // Case matters for the letters: as cues "C" becomes "e" but "c" becomes "ai", and as stops "c"
    // becomes "ai" and "d" becomes "e".
    const Case cases[] = {
        // The "shape" attribute wins over "preston": no conversion.
        {"<MouthSetup shape=\"1\" preston=\"0\"><Phoneme key=\"C\" frame=\"2\"/></MouthSetup>",
         {{QStringLiteral("C"), 2}},
         {},
         1},
        {"<MouthSetup preston=\"0\"><Phoneme key=\"C\" frame=\"2\"/>"
         "<Phoneme key=\"D\" frame=\"5\"/></MouthSetup>",
         {{QStringLiteral("ai"), 5}, {QStringLiteral("e"), 2}},
         {},
         0},
        {"<MouthSetup preston=\"0\"><Phoneme key=\"c\" frame=\"2\"/></MouthSetup>",
         {{QStringLiteral("ai"), 2}},
         {},
         0},
        {"<MouthSetup preston=\"0\"><MorphStop pos=\"0\" key=\"c\"/>"
         "<MorphStop pos=\"1\" key=\"d\"/></MouthSetup>",
         {},
         {QStringLiteral("ai"), QStringLiteral("e")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const MouthSetup read = readMouthSetupText(QString::fromLatin1(c.xml));
        EXPECT_EQ(read.cueFrames, c.cues);
        QStringList keys;
        for (const MouthMorphStop& stop : read.morphStops)
            keys.push_back(stop.key);
        EXPECT_EQ(keys, c.stopKeys);
        EXPECT_EQ(read.shapeSet, c.shapeSet);
    }
}

} // namespace
