/*
 * Tests how lists of effect clips are written to XML and read back, together with the counter that
 * hands out clip ids. The helpers convert a list to text and back and read one typed value from a
 * string of attributes. The counter is passed by reference through reading and then on to the
 * stamping of new effects, so its value after a read decides which ids later clips get. Other
 * tests fix the meaning of absent or odd attributes, the precision of reals and the order of keys.
 */
#include "model/figure_fx.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"
#include "project/fx_clips_xml.h"
#include "project/layers_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// The caller chooses the element name, and the reader takes any name: the tests below use a plain
// L.
QString writeClipsText(const std::vector<FxClip>& clips, int nextId)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeFxClipsElement(writer, QStringLiteral("LayerFxClips"), clips, nextId);
    return out;
}

// nextId goes both ways: its value on entry is what remains when the file has no counter of its
// own.
std::vector<FxClip> readClipsText(const QString& xml, int& nextId)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    std::vector<FxClip> clips;
    readFxClipsElement(reader, clips, nextId);
    return clips;
}

FxValue readValueText(const QString& attributes)
{
    QXmlStreamReader reader(QStringLiteral("<V %1/>").arg(attributes));
    reader.readNextStartElement();
    return readTypedValueAttributes(reader.attributes());
}

TEST(FxClipsXmlTest, EmptyListWritesNothing)
{
    // The counter 7 is dropped along with the list, so a reader of such a file keeps the counter
    // it started with.
    EXPECT_TRUE(writeClipsText({}, 7).isEmpty());
}

TEST(FxClipsXmlTest, NextIdFollowsTheAttributeAndEveryClip)
{
    struct Case
    {
        const char* xml;
        int start;
        int expected;
    };
    // The attribute replaces the starting value, and each clip then lifts the counter above its
    // own id. With nextId 0 and clips 4 and 2 the result is 5, whatever the start was. Without the
    // attribute, 9 stays since it is already above 4. An unreadable attribute gives 1. A clip at
    // the largest int has no successor, so it leaves the counter alone.
    const std::vector<Case> cases = {
        {"<L nextId='0'><Clip id='4'/><Clip id='2'/></L>", 9, 5},
        {"<L><Clip id='4'/></L>", 9, 9},
        {"<L nextId='12'><Clip id='4'/></L>", 1, 12},
        {"<L nextId='x'/>", 9, 1},
        {"<L><Clip id='2147483647'/></L>", 3, 3},
    };
    for (const Case& c : cases) {
        int nextId = c.start;
        readClipsText(QString::fromLatin1(c.xml), nextId);
        EXPECT_EQ(nextId, c.expected) << c.xml;
    }
}

TEST(FxClipsXmlTest, ClipsMadeAfterAFileCounterAtTheTopGetIdsOfTheirOwn)
{
    // The counter of a file at the largest int, or naming an id a clip has: three effects added
    // to the layer each get a clip whose id no other clip has, and none negative.
    const char* files[] = {
        "<L nextId='2147483647'><Clip id='2147483647' type='1' stack='0'/></L>",
        "<L nextId='4'><Clip id='4' type='1' stack='0'/><Clip id='5' type='1' stack='1'/></L>",
    };
    for (const char* xml : files) {
        SCOPED_TRACE(xml);
        int nextId = 1;
        std::vector<FxClip> clips = readClipsText(QString::fromLatin1(xml), nextId);
        const std::size_t read = clips.size();
        // The stack holds one effect for each clip that was read, plus the three new ones. Only
        // the first group gets a clip id here; the others must be given theirs by the stamping
        // call.
        std::vector<FigureFx> stack(read + 3);
        for (std::size_t i = 0; i < stack.size(); ++i)
            stack[i].type = 1;
        for (std::size_t i = 0; i < read; ++i)
            stack[i].clipId = clips[i].id;
        stampLayerFxClipIds(stack, clips, nextId, 0, true);
        ASSERT_GE(clips.size(), stack.size());
        // A set drops repeated values, so a size equal to the number of effects means that no two
        // of them share a clip.
        std::set<int> stamped;
        for (const FigureFx& fx : stack)
            stamped.insert(fx.clipId);
        EXPECT_EQ(stamped.size(), stack.size()) << "every effect has a clip of its own";
        std::set<int> ids;
        for (const FxClip& clip : clips) {
            // Counting past the largest int would show up here as a negative id.
            EXPECT_GT(clip.id, 0);
            ids.insert(clip.id);
        }
        EXPECT_EQ(ids.size(), clips.size());
    }
}

TEST(FxClipsXmlTest, ClipAttributesAndTheirAbsentValues)
{
    int nextId = 1;
    const std::vector<FxClip> clips = readClipsText(
        QStringLiteral("<L><Clip enabled='false'/><Clip enabled='0' out='9' layer='2' figure='3'"
                       " scope='2' type='6' stack='1' in='4'/><Other/></L>"),
        nextId);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].id, 0);
    // The word false does not disable a clip; the second clip shows that 0 does. The absent out,
    // layer and figure read as -1, which keeps them apart from frame, layer or figure 0.
    EXPECT_TRUE(clips[0].enabled);
    EXPECT_EQ(clips[0].out, -1);
    EXPECT_EQ(clips[0].layer, -1);
    EXPECT_EQ(clips[0].figure, -1);
    EXPECT_FALSE(clips[1].enabled);
    EXPECT_EQ(clips[1].scope, FxClipScope::Scene);
    EXPECT_EQ(clips[1].type, 6);
    EXPECT_EQ(clips[1].stack, 1);
    EXPECT_EQ(clips[1].in, 4);
    EXPECT_EQ(clips[1].out, 9);
    EXPECT_EQ(clips[1].layer, 2);
    EXPECT_EQ(clips[1].figure, 3);
}

TEST(FxClipsXmlTest, WrittenListReadsBackEqual)
{
    FxClip clip;
    clip.id = 3;
    clip.scope = FxClipScope::Layer;
    clip.type = 1;
    clip.enabled = false;
    clip.layer = 0;
    clip.in = 5;
    clip.out = 20;
    FxProperty radius;
    radius.id = QStringLiteral("glowBlurRadius");
    radius.animated = true;
    // The static value is real while the keys hold a colour and a point. Each value carries its
    // own kind, so the kind has to be stored with every key and not once for the property.
    radius.staticValue.v = 0.1;
    FxValue colour;
    colour.kind = 3;
    colour.color = QColor(1, 2, 3, 4);
    FxValue point;
    point.kind = 4;
    point.v = 1.0 / 3.0;
    point.y = -2e-10;
    radius.keys = {{5, colour, 1}, {9, point, 2}};
    clip.properties = {radius};
    const QString xml = writeClipsText({clip}, 4);
    // No figure attribute appears, because the clip has no figure. Layer 0 is written, as 0 is a
    // real layer.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<LayerFxClips nextId=\"4\"><Clip id=\"3\" scope=\"1\" type=\"1\" enabled=\"0\" "
        "stack=\"0\" in=\"5\" out=\"20\" layer=\"0\"><Prop id=\"glowBlurRadius\" animated=\"1\">"
        "<Static kind=\"real\" v=\"0.1\"/>")))
        << xml.toStdString();
    int nextId = 1;
    const std::vector<FxClip> back = readClipsText(xml, nextId);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], clip);
    EXPECT_EQ(nextId, 4);
}

TEST(FxClipsXmlTest, TypedValueKinds)
{
    EXPECT_EQ(readValueText(QStringLiteral("kind='real' v='0.1'")).v, 0.1);
    // Kinds are words in the file and numbers in memory: flag is 2, color is 3, and real is 0,
    // which is also what an unknown or absent word becomes. In that case v is still read as a
    // real.
    const FxValue flagOne = readValueText(QStringLiteral("kind='flag' v='1'"));
    EXPECT_EQ(flagOne.kind, 2);
    EXPECT_TRUE(flagOne.flag);
    EXPECT_FALSE(readValueText(QStringLiteral("kind='flag' v='True'")).flag);
    EXPECT_EQ(readValueText(QStringLiteral("kind='int' v='-12'")).intValue, -12);
    const FxValue unknown = readValueText(QStringLiteral("kind='vector' v='2.5'"));
    EXPECT_EQ(unknown.kind, 0);
    EXPECT_EQ(unknown.v, 2.5);
    const FxValue missing = readValueText(QStringLiteral("v='7'"));
    EXPECT_EQ(missing.kind, 0);
    EXPECT_EQ(missing.v, 7.0);
    const FxValue colour = readValueText(QStringLiteral("kind='color'"));
    EXPECT_EQ(colour.kind, 3);
    EXPECT_EQ(colour.v, 0.0);

    // The values cover a short decimal, a repeating one, one with more than 16 digits and one near
    // the bottom of the double range, where a fixed number of decimals would write 0.
    for (double value : {0.1, 1.0 / 3.0, 123456.789012345678, -5e-300}) {
        QString out;
        QXmlStreamWriter writer(&out);
        writer.writeStartElement(QStringLiteral("V"));
        FxValue real;
        real.v = value;
        writeTypedValueAttributes(writer, real);
        writer.writeEndElement();
        QXmlStreamReader reader(out);
        reader.readNextStartElement();
        // 16 significant digits bring back every double of up to 15 digits exactly, and the
        // others within one unit in the 16th digit.
        EXPECT_NEAR(readTypedValueAttributes(reader.attributes()).v, value, std::abs(value) * 1e-15)
            << out.toStdString();
    }
}

TEST(FxClipsXmlTest, RealsAreWrittenWithSixteenSignificantDigits)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("V"));
    FxValue third;
    third.v = 1.0 / 3.0;
    writeTypedValueAttributes(writer, third);
    writer.writeEndElement();
    // Sixteen digits give sixteen threes; with seventeen the text would end in 31.
    EXPECT_EQ(out, QStringLiteral("<V kind=\"real\" v=\"0.3333333333333333\"/>"));
}

TEST(FxClipsXmlTest, KeysComeInFrameOrderAndUnknownChildrenAreSkipped)
{
    int nextId = 1;
    // The key at frame 1 lies inside an unknown element and has to vanish with it; otherwise there
    // would be three keys. The remaining two are listed as 9 and 3 and come out as 3 and 9.
    const std::vector<FxClip> clips = readClipsText(
        QStringLiteral("<L><Clip id='1'><Prop id='a' animated='true'><Key f='9'/><Junk><Key f='1'/>"
                       "</Junk><Key f='3' tween='2' kind='int' v='4'/></Prop><Junk/></Clip></L>"),
        nextId);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(clips[0].properties.size(), 1u);
    const FxProperty& p = clips[0].properties[0];
    EXPECT_FALSE(p.animated); // only "1" is true
    ASSERT_EQ(p.keys.size(), 2u);
    EXPECT_EQ(p.keys[0].f, 3);
    EXPECT_EQ(p.keys[0].tween, 2);
    EXPECT_EQ(p.keys[0].value.intValue, 4);
    EXPECT_EQ(p.keys[1].f, 9);
    // The file has no counter, so it starts at 1 and clip 1 lifts it to 2.
    EXPECT_EQ(nextId, 2);
}

// Keys listed out of frame order give the values of their frames: 0 at 10 (linear) and 100 at
// 20 read 50 at 15 and 100 at 25. Of two keys on one frame the later is kept; frames out of range
// are brought in.
TEST(FxClipsXmlTest, KeysOutOfOrderGiveTheValuesOfTheirFrames)
{
    int nextId = 1;
    const std::vector<FxClip> clips = readClipsText(
        QStringLiteral("<L><Clip id='1' in='-5' out='2147483647'><Prop id='amount' animated='1'>"
                       "<Key f='20' kind='real' v='100'/><Key f='10' kind='real' v='7'/>"
                       "<Key f='10' tween='1' kind='real' v='0'/></Prop></Clip></L>"),
        nextId);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].in, 0);
    EXPECT_EQ(clips[0].out, kMaxDocumentKeyframe);
    const FxProperty& p = clips[0].properties.at(0);
    ASSERT_EQ(p.keys.size(), 2u);
    // Frame 15 is halfway from 10 to 20, so the linear tween gives 0 + 0.5 * 100 = 50. Had the
    // earlier key on frame 10 won, with its 7, the result would be 53.5 or 7. Frame 25 lies past
    // the last key and holds its value.
    EXPECT_DOUBLE_EQ(fxPropertyValueAt(p, 15).v, 50.0);
    EXPECT_DOUBLE_EQ(fxPropertyValueAt(p, 25).v, 100.0);
    EXPECT_DOUBLE_EQ(fxPropertyValueAt(p, 10).v, 0.0);
}

} // namespace
