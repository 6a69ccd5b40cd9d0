/*
 * Checks that a figure survives the trip to XML text and back, and that the reader copes with
 * elements in odd orders, with odd values or cut short. Small helpers turn a figure into text,
 * text into a figure, and a run of child elements into a figure, so each test states its input and
 * compares fields or whole strings. Round-trip tests write, read and write again, and expect the
 * second text to equal the first. Order tests feed the same elements in different sequences,
 * because the reader applies them as they come. The cut-document tests call the appending function
 * directly, since the reading helper expects a stream without errors.
 */
#include "project/figures_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The writer is never told to start a document, so the text is the bare figure element with no XML
// declaration and can be compared whole. The position only ends up in the element name: 7 gives
// Figure7, whatever the id is.
QString figureText(const Figure& figure, int position = 0)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeFigureElement(writer, figure, position);
    return out;
}

// The reader must stand on the figure's start tag before readFigureElement is called, hence the
// readNextStartElement. The expectations record a failure without stopping, so a figure still
// comes back for the caller to inspect. Leave lastId null when the id counter does not matter.
Figure figureFromXml(const QString& xml, int* lastId = nullptr)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    Figure figure = readFigureElement(reader, lastId);
    EXPECT_FALSE(reader.hasError());
    return figure;
}

// The children go in as raw markup, not escaped, which lets a test hand over elements in an order
// or with values that the writer would not produce.
Figure figureFromChildren(const QString& children)
{
    return figureFromXml(QStringLiteral("<Figure0>%1</Figure0>").arg(children));
}

TEST(FiguresXmlTest, DefaultFigureWritesIdLocationAndTextColourOnly)
{
    Figure figure;
    figure.id = 3;
    EXPECT_EQ(figureText(figure),
              QStringLiteral("<Figure0><Id>3</Id><XLocation>0</XLocation><YLocation>0</YLocation>"
                             "<TextGradientColor>#ff000000</TextGradientColor></Figure0>"));
    // Reals in these elements carry six significant digits, so 1234.5678 is written as 1234.57
    // while -2.5 stays as it is. Tests that compare a position after reading back need values that
    // fit in six digits.
    figure.location = QPointF(1234.5678, -2.5);
    EXPECT_TRUE(figureText(figure, 7).startsWith(QStringLiteral(
        "<Figure7><Id>3</Id><XLocation>1234.57</XLocation><YLocation>-2.5</YLocation>")));
}

TEST(FiguresXmlTest, SolidTextFillStaysSolidWhenReadBack)
{
    Figure figure;
    figure.id = 3;
    // A solid fill is written as an end colour without the UseGradient switch. The reader has to
    // take that as one stop; making two equal stops of it would turn a plain fill into a gradient
    // on the first save.
    const Figure back = figureFromXml(figureText(figure));
    EXPECT_EQ(back.id, 3);
    ASSERT_EQ(back.textGradient.stops.size(), 1u);
    EXPECT_EQ(back.textGradient.stops.front().color, QColor(0, 0, 0));

    // The text fill's first colour follows the figure colour.
    figure.setTextGradient(GradientData::solid(QColor(200, 0, 0)));
    const Figure coloured = figureFromXml(figureText(figure));
    ASSERT_EQ(coloured.textGradient.stops.size(), 1u);
    EXPECT_EQ(coloured.textGradient.stops.front().color, QColor(200, 0, 0));
    EXPECT_EQ(coloured.color, QColor(200, 0, 0));

    // An end colour that differs from the figure colour (a file this program did not write),
    // before or after it: the solid fill keeps the figure colour as its one stop.
    for (const char* children :
         {"<Color>#ffff0000</Color><TextGradientColor>#ff0000ff</TextGradientColor>",
          "<TextGradientColor>#ff0000ff</TextGradientColor><Color>#ffff0000</Color>"}) {
        // Both orders are needed because the reader handles elements one at a time: red has to win
        // over the blue end colour whether the figure colour is already known or arrives
        // afterwards.
        SCOPED_TRACE(children);
        const Figure foreign = figureFromChildren(QString::fromLatin1(children));
        EXPECT_EQ(foreign.color, QColor(255, 0, 0));
        ASSERT_EQ(foreign.textGradient.stops.size(), 1u);
        EXPECT_EQ(foreign.textGradient.stops.front().color, QColor(255, 0, 0));
    }
}

TEST(FiguresXmlTest, GradientTextFillReadsBackWhole)
{
    Figure figure;
    figure.setTextGradient(GradientData::twoColor(QColor(0, 0, 0), QColor(0, 0, 255), 2));
    const QString written = figureText(figure);
    EXPECT_TRUE(written.contains(QStringLiteral("<UseGradient>true</UseGradient>")));
    const Figure back = figureFromXml(written);
    EXPECT_EQ(back.textGradient, figure.textGradient);
    // Writing the read figure again also covers what the gradient comparison leaves out, such as
    // the figure colour and the elements around the fill.
    EXPECT_EQ(figureText(back), written);
}

TEST(FiguresXmlTest, OlderTextColourAloneStillMakesATwoStopFill)
{
    // With no TextGradient element, the reader builds the fill from two places: the first stop is
    // the figure colour, still black here because no Color was read, and the last stop is the
    // green end colour.
    const Figure figure = figureFromChildren(
        QStringLiteral("<UseGradient>true</UseGradient><TextGradientColor>#ff00ff00"
                       "</TextGradientColor>"));
    ASSERT_EQ(figure.textGradient.stops.size(), 2u);
    EXPECT_EQ(figure.textGradient.stops.front().color, QColor(0, 0, 0));
    EXPECT_EQ(figure.textGradient.stops.back().color, QColor(0, 255, 0));
}

// One row of the order table: child elements in document order, and the fill they must leave. The
// stops must not be empty, since the test takes the first one as the expected figure colour.
struct TextFillOrderCase
{
    std::string name;
    std::string children;
    std::vector<GradientStop> stops;
    int type;
    double angle;
    bool linked = false;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of the struct. A failure then shows the case name.
void PrintTo(const TextFillOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FigureTextFillOrderTest : public ::testing::TestWithParam<TextFillOrderCase>
{};

// The gradient switch and the text fill paint act on the fill in document order: the switch keeps
// the type and angle of the paint before it and leaves its swatch, a paint after the switch
// replaces the fill.
TEST_P(FigureTextFillOrderTest, SwitchAndPaintActInDocumentOrder)
{
    const TextFillOrderCase& c = GetParam();
    const Figure figure = figureFromChildren(QString::fromStdString(c.children));
    EXPECT_EQ(figure.textGradient.stops, c.stops);
    EXPECT_EQ(figure.textGradient.type, c.type);
    EXPECT_DOUBLE_EQ(figure.textGradient.angle, c.angle);
    // The figure colour is tied to the first stop, so a paint that starts with red must also turn
    // the figure red, though no Color element was read.
    EXPECT_EQ(figure.color, c.stops.front().color);
    EXPECT_EQ(figure.textGradientLink.linked, c.linked);
}

const std::string kSwitchOn = "<UseGradient>true</UseGradient>";
const std::string kSwitchOff = "<UseGradient>false</UseGradient>";
// One stop only, so that switching the gradient on afterwards has to supply the second stop
// itself.
const std::string kRadialOneStop = "<TextGradient type=\"1\" angle=\"30\">"
                                   "<Stop position=\"0\" color=\"#ffff0000\"/></TextGradient>";
const std::string kLinearOneStop = "<TextGradient type=\"0\" angle=\"30\">"
                                   "<Stop position=\"0\" color=\"#ffff0000\"/></TextGradient>";
// The only paint here with a link, which shows whether the switch drops the swatch or a later
// paint brings it in.
const std::string kRadialRedToBlue = "<TextGradient linked=\"true\" swatchId=\"sky\" "
                                     "type=\"1\" angle=\"30\">"
                                     "<Stop position=\"0\" color=\"#ffff0000\"/>"
                                     "<Stop position=\"1\" color=\"#ff0000ff\"/></TextGradient>";
const GradientStop kRedStart{0.0, QColor(255, 0, 0)};
const GradientStop kRedEnd{1.0, QColor(255, 0, 0)};
const GradientStop kBlueEnd{1.0, QColor(0, 0, 255)};

// Take OneStopRadialThenOn: the paint leaves red at 0 with type 1 and angle 30, then the switch
// adds red at 1 and keeps both settings. In OnThenOneStop the paint comes last, so its single stop
// stands although the gradient is on. TwoStopsThenOff cuts red to blue down to red and clears the
// link, while OffThenTwoStops keeps both stops and the link because the paint has the last word.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTextFillOrderTest,
    ::testing::Values(
        TextFillOrderCase{
            "OneStopRadialThenOn", kRadialOneStop + kSwitchOn, {kRedStart, kRedEnd}, 1, 30.0},
        TextFillOrderCase{
            "OneStopLinearThenOn", kLinearOneStop + kSwitchOn, {kRedStart, kRedEnd}, 0, 30.0},
        TextFillOrderCase{"OnThenOneStop", kSwitchOn + kRadialOneStop, {kRedStart}, 1, 30.0},
        TextFillOrderCase{
            "TwoStopsThenOn", kRadialRedToBlue + kSwitchOn, {kRedStart, kBlueEnd}, 1, 30.0, false},
        TextFillOrderCase{
            "OnThenTwoStops", kSwitchOn + kRadialRedToBlue, {kRedStart, kBlueEnd}, 1, 30.0, true},
        TextFillOrderCase{
            "OffThenTwoStops", kSwitchOff + kRadialRedToBlue, {kRedStart, kBlueEnd}, 1, 30.0, true},
        TextFillOrderCase{
            "TwoStopsThenOff", kRadialRedToBlue + kSwitchOff, {kRedStart}, 1, 30.0, false}),
    [](const ::testing::TestParamInfo<TextFillOrderCase>& info) { return info.param.name; });

TEST(FiguresXmlTest, TextFillsInEveryDirectionReadBackAsWritten)
{
    // The writer puts the switch before the paint; the paint read after it is the one kept.
    const std::pair<int, double> shapes[] = {{1, 30.0}, {0, 30.0}, {1, 90.0}, {0, 200.0}};
    for (const auto& [type, angle] : shapes) {
        Figure figure;
        figure.setColor(QColor(255, 0, 0));
        GradientData fill = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 0);
        // Type and angle are set after the two-colour fill is built, so each pair in the table
        // holds whatever twoColor chose for them.
        fill.setType(type);
        fill.setAngle(angle);
        figure.setTextGradient(fill);
        const Figure back = figureFromXml(figureText(figure));
        EXPECT_EQ(back.textGradient, figure.textGradient) << type << " " << angle;
        EXPECT_EQ(back.textGradient.type, type);
        EXPECT_DOUBLE_EQ(back.textGradient.angle, angle);
    }
}

TEST(FiguresXmlTest, UnreadableTextGradientColourChangesNothing)
{
    // The bad colour stands last on purpose. If it were treated as black or as an invalid colour,
    // it would overwrite the paint just read; instead the link, the swatch id and both stops have
    // to survive it.
    const Figure figure = figureFromChildren(QStringLiteral(
        "<TextGradient linked=\"true\" swatchId=\"sky\"><Stop position=\"0\" "
        "color=\"#ffff0000\"/><Stop position=\"1\" color=\"#ff0000ff\"/></TextGradient>"
        "<TextGradientColor>not a colour</TextGradientColor>"));
    EXPECT_TRUE(figure.textGradientLink.linked);
    EXPECT_EQ(figure.textGradientLink.swatchId, QStringLiteral("sky"));
    EXPECT_EQ(figure.textGradient.stops, (std::vector<GradientStop>{kRedStart, kBlueEnd}));
}

// Holds the child elements and the effect types expected in the final stack, in stack order.
struct FxOrderCase
{
    std::string name;
    std::string children;
    std::vector<int> types;
};

void PrintTo(const FxOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FigureFxOrderTest : public ::testing::TestWithParam<FxOrderCase>
{};

// A stack element replaces the stack read before it; the older aura element adds to the stack,
// wherever it stands.
TEST_P(FigureFxOrderTest, StacksReplaceAndAurasAppend)
{
    const Figure figure = figureFromChildren(QString::fromStdString(GetParam().children));
    std::vector<int> types;
    // Only the types are compared, in order, so a case fails on a lost, extra or misplaced effect
    // but not on its parameters.
    for (const FigureFx& fx : figure.fxStack)
        types.push_back(fx.type);
    EXPECT_EQ(types, GetParam().types);
}

const std::string kGlowStack = "<FxStack><Fx_0><Type>Glow</Type></Fx_0></FxStack>";
const std::string kOutlineBlurStack =
    "<FxStack><Fx_0><Type>Outline</Type></Fx_0><Fx_1><Type>Blur</Type></Fx_1></FxStack>";
// The older form of an effect. It is read into the same stack as an effect of type FigureFxEnergy.
const std::string kLightningAura = "<FigureAura><Aura><Kind>Lightning</Kind></Aura></FigureAura>";

// StackAuraStack shows both rules at once: glow is read, the aura adds energy, then the second
// stack throws out glow but not energy. The result is outline, blur, energy, so an aura ends up
// behind the stack even when it was read first. Two auras give two effects; they don't replace
// each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureFxOrderTest,
    ::testing::Values(
        FxOrderCase{"TwoStacks", kGlowStack + kOutlineBlurStack, {FigureFxOutline, FigureFxBlur}},
        FxOrderCase{"StackAfterAura",
                    kLightningAura + kOutlineBlurStack,
                    {FigureFxOutline, FigureFxBlur, FigureFxEnergy}},
        FxOrderCase{"StackAuraStack",
                    kGlowStack + kLightningAura + kOutlineBlurStack,
                    {FigureFxOutline, FigureFxBlur, FigureFxEnergy}},
        FxOrderCase{"AuraAfterStack",
                    kOutlineBlurStack + kLightningAura,
                    {FigureFxOutline, FigureFxBlur, FigureFxEnergy}},
        FxOrderCase{"TwoAuras", kLightningAura + kLightningAura, {FigureFxEnergy, FigureFxEnergy}}),
    [](const ::testing::TestParamInfo<FxOrderCase>& info) { return info.param.name; });

// The reader accepts as a segment any element whose name contains Segment, unless the name belongs
// to a field of the figure. AttachedSegment and CoMoveSegments contain the word too, so they have
// to be recognised first.
TEST(FiguresXmlTest, OnlyUnclaimedNamesHoldingSegmentReachTheSegmentReader)
{
    const Figure figure = figureFromChildren(
        QStringLiteral("<AttachedSegment>4</AttachedSegment><CoMoveSegments>1,2</CoMoveSegments>"
                       "<OldSegment3><Id>7</Id><Length>12</Length><Angle>0</Angle></OldSegment3>"));
    EXPECT_EQ(figure.attachedSegment, 4);
    EXPECT_EQ(figure.coMoveGroups, (std::vector<std::vector<int>>{{1, 2}}));
    // Exactly one segment proves that neither of the two claimed elements was also read as a
    // segment. It has to be an ASSERT because the next lines index the list.
    ASSERT_EQ(figure.getSegments().size(), 1u);
    EXPECT_EQ(figure.getSegments()[0].id, 7);
    EXPECT_DOUBLE_EQ(figure.getSegments()[0].length, 12.0);
}

struct FilledCase
{
    const char* text;
    bool filled;
};

class FigureFilledReadTest : public ::testing::TestWithParam<FilledCase>
{};

TEST_P(FigureFilledReadTest, AnythingButFalseFills)
{
    const Figure figure = figureFromChildren(
        QStringLiteral("<Filled>%1</Filled>").arg(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(figure.filled, GetParam().filled);
}

// The comparison is exact: only the lower-case word false turns the fill off. An empty element and
// FALSE both fill, so a change to a case-blind or true-only test would alter how such files look.
INSTANTIATE_TEST_SUITE_P(Cases, FigureFilledReadTest,
                         ::testing::Values(FilledCase{"true", true}, FilledCase{"yes", true},
                                           FilledCase{"", true}, FilledCase{"false", false},
                                           FilledCase{"FALSE", true}));

struct CoMoveCase
{
    const char* text;
    std::vector<std::vector<int>> groups;
};

class FigureCoMoveReadTest : public ::testing::TestWithParam<CoMoveCase>
{};

// One element gives at most one group. The text is split at commas, pieces are trimmed, and those
// that are empty or no number are dropped before the ids are counted.
TEST_P(FigureCoMoveReadTest, IdsAreSplitTrimmedAndFiltered)
{
    const Figure figure = figureFromChildren(QStringLiteral("<CoMoveSegments>%1</CoMoveSegments>")
                                                 .arg(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(figure.coMoveGroups, GetParam().groups);
}

// From "3, 5,,x" the pieces 3 and 5 remain. "9,2,9" comes out as 2, 9, so ids are sorted and
// repeated ones removed. A lone 4 makes no group, because a group needs two ids to move together,
// and "x,y" leaves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FigureCoMoveReadTest,
                         ::testing::Values(CoMoveCase{"3, 5,,x", {{3, 5}}},
                                           CoMoveCase{"4, x,,7", {{4, 7}}},
                                           CoMoveCase{"9,2,9", {{2, 9}}}, CoMoveCase{"4", {}},
                                           CoMoveCase{"x,y", {}}));

// Two kinds of repair are checked. Numbers outside a field's range go to the nearest limit: 150 to
// 100, -1 to 0, and a hold of 0 frames to 1. Text that gives no finite number, such as inf, nan,
// 1e400 (too large for a double) or x, reads as 0.
TEST(FiguresXmlTest, ClampedAndBoundedNumbers)
{
    const Figure figure = figureFromChildren(
        QStringLiteral("<DrawingStrokeSmoothing>150</DrawingStrokeSmoothing>"
                       "<PhysicsRagdollAmount>-1</PhysicsRagdollAmount>"
                       "<WobbleBoilHoldFrames>0</WobbleBoilHoldFrames><Thickness>inf</Thickness>"
                       "<XLocation>nan</XLocation><YLocation>1e400</YLocation><Scale>x</Scale>"));
    EXPECT_EQ(figure.drawingStrokeSmoothing, 100.0);
    EXPECT_EQ(figure.physicsRagdollAmount, 0.0);
    EXPECT_EQ(figure.wobbleBoilHoldFrames, 1);
    EXPECT_EQ(figure.thickness, 0.0);
    EXPECT_EQ(figure.location, QPointF(0.0, 0.0));
    EXPECT_EQ(figure.scale, 0.0);
}

TEST(FiguresXmlTest, IdsRaiseTheCounterToTheLargestRead)
{
    // The counter holds the largest id seen, not the next free one. Id 2 leaves it at 5, id 40
    // raises it to 40, and the largest int can be stored as it is, because nothing is added to it
    // here.
    int lastId = 5;
    figureFromXml(QStringLiteral("<Figure0><Id>2</Id></Figure0>"), &lastId);
    EXPECT_EQ(lastId, 5);
    figureFromXml(QStringLiteral("<Figure0><Id>40</Id></Figure0>"), &lastId);
    EXPECT_EQ(lastId, 40);
    const Figure big =
        figureFromXml(QStringLiteral("<Figure0><Id>2147483647</Id></Figure0>"), &lastId);
    EXPECT_EQ(big.id, std::numeric_limits<int>::max());
    EXPECT_EQ(lastId, std::numeric_limits<int>::max());
}

TEST(FiguresXmlTest, WobbleAndTextureWriteOnlyWhatDiffers)
{
    Figure figure;
    // A texture scale alone must not bring in the texture element, as no texture index has been
    // chosen. The round trip therefore drops this scale.
    figure.fillTexture.scale = 64.0;
    const QString plain = figureText(figure);
    EXPECT_FALSE(plain.contains(QStringLiteral("FigureFillTexture")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Wobble")));

    // Both values are written although the wobble switch itself is left untouched, so the settings
    // of a figure whose wobble is off are not lost on saving.
    figure.wobbleAmplitude = 8.0;
    figure.wobbleBoil = false;
    const QString written = figureText(figure);
    EXPECT_TRUE(written.contains(
        QStringLiteral("<WobbleAmplitude>8</WobbleAmplitude><WobbleBoil>false</WobbleBoil>")));
    const Figure back = figureFromXml(written);
    EXPECT_EQ(back.wobbleAmplitude, 8.0);
    EXPECT_FALSE(back.wobbleBoil);
}

TEST(FiguresXmlTest, RichFigureWritesTheSameBytesAfterReadingBack)
{
    Figure figure;
    figure.id = 12;
    figure.setColor(QColor(255, 0, 0));
    figure.scale = 1.5;
    figure.thickness = 4.0;
    figure.location = QPointF(10.25, -3.0);
    // The markup characters check escaping: the stream writer has to turn them into entities and
    // the reader has to turn them back, or the document would break at this text.
    figure.text = QStringLiteral("Hello <&>");
    figure.rotation = 30.0;
    figure.setFillGradient(GradientData::twoColor(QColor(0, 255, 0), QColor(0, 0, 255), 4));
    figure.fillTexture.index = 3;
    figure.fillTexture.scale = 64.0;
    figure.fillTexture.tintWithFillColor = true;
    figure.fillTexture.strength = 0.5;
    figure.filled = true;
    figure.font = QStringLiteral("Serif");
    figure.strokeText = true;
    figure.setTextStrokeColor(QColor(9, 9, 9));
    figure.textStrokeWidth = 2;
    figure.fontStyle = 1;
    figure.attachedFigure = 4;
    figure.attachedSegment = 6;
    figure.coMoveGroups = {{1, 2}, {5, 8}};
    figure.wobble = true;
    figure.physicsEnabled = true;
    figure.physicsBodyType = 2;
    figure.physicsShapeMode = 0;
    figure.physicsRagdollAmount = 0.5;
    figure.physicsFriction = 0.7;
    figure.physicsPinned = true;
    figure.physicsMotorSpeed = 3.0;
    figure.physicsLinearVelocity = QPointF(0.0, 2.0);
    figure.physicsAngularVelocity = -1.0;
    const QString written = figureText(figure, 2);
    const Figure back = figureFromXml(written);
    // The position must be 2 again, because it is part of the element name and the texts would
    // differ otherwise.
    EXPECT_EQ(figureText(back, 2), written);
    // Equal bytes cannot show a field that the writer leaves out, since it would be absent from
    // both texts. Comparing fields with the original figure catches that for the ones listed here.
    EXPECT_EQ(back.fillGradient, figure.fillGradient);
    EXPECT_EQ(back.textGradient, figure.textGradient);
    EXPECT_EQ(back.coMoveGroups, figure.coMoveGroups);
    EXPECT_EQ(back.physicsLinearVelocity, figure.physicsLinearVelocity);
}

TEST(FiguresXmlTest, DocumentCutInsideAFigureAddsNoFigureAndKeepsTheError)
{
    Figure figure;
    figure.id = 4;
    // Needed for the second cut below: without a Wobble element in the text, indexOf would return
    // -1 and the cut would land inside the figure's own start tag.
    figure.wobble = true;
    const QString whole = figureText(figure);
    // The first cut leaves out the last three characters, so all children are complete and only
    // the closing tag is broken. The second ends after "<Wo", in the middle of a child's start
    // tag. Neither may yield a half-read figure.
    for (const qsizetype cut : {whole.size() - 3, whole.indexOf(QStringLiteral("<Wobble>")) + 3}) {
        QXmlStreamReader reader(whole.left(cut));
        ASSERT_TRUE(reader.readNextStartElement());
        Frame frame;
        appendFigureElement(reader, frame, nullptr);
        // The error has to stay on the reader, because that is how the caller learns that the
        // document ended early; the frame alone only shows that nothing was added.
        EXPECT_TRUE(reader.hasError()) << cut;
        EXPECT_EQ(frame.figures.size(), 0u) << cut;
    }
    // The uncut text goes through the same call, which proves that the empty frames above come
    // from the cut and not from a function that never adds anything. A null counter is accepted
    // here as well.
    QXmlStreamReader reader(whole);
    ASSERT_TRUE(reader.readNextStartElement());
    Frame frame;
    appendFigureElement(reader, frame, nullptr);
    EXPECT_FALSE(reader.hasError());
    ASSERT_EQ(frame.figures.size(), 1u);
    EXPECT_EQ(frame.figures[0].id, 4);
}

TEST(FiguresXmlTest, FigureBrushWritesItsReferenceAndOnlyOverridesAwayFromTheDefaults)
{
    Figure figure;
    figure.figureBrush.index = 103; // "Grass": spacing 0.6, aspect ratio 0.25
    figure.figureBrush.hasSpacing = true;
    figure.figureBrush.spacing = 0.3;
    figure.figureBrush.hasAspectRatio = true;
    // This equals the brush's own ratio, so it is left out of the text although its flag is set.
    // After reading back, the flag is off and the brush's ratio applies, which is why the second
    // text still matches the first.
    figure.figureBrush.aspectRatio = 0.25;
    figure.figureBrush.hasRotation = true;
    figure.figureBrush.rotation = 15.0;
    figure.figureBrush.hasWidthJitterSpacing = true; // away from the default 8: written too
    figure.figureBrush.widthJitterSpacing = 3.0;
    const QString written = figureText(figure);
    // The closing Figure0 tag in the expected string pins the brush elements to the end of the
    // figure and shows that no further override follows them.
    EXPECT_TRUE(written.contains(QStringLiteral(
        "<BrushTexture kind=\"builtin-stamp\" id=\"stamp/grass\">103</BrushTexture>"
        "<FigureBrushSpacing>0.3</FigureBrushSpacing>"
        "<FigureBrushRotation>15</FigureBrushRotation>"
        "<FigureBrushWidthJitterSpacing>3</FigureBrushWidthJitterSpacing></Figure0>")))
        << written.toStdString();
    const Figure back = figureFromXml(written);
    EXPECT_EQ(back.figureBrush.index, 103);
    EXPECT_TRUE(back.figureBrush.hasSpacing);
    EXPECT_EQ(back.figureBrush.spacing, 0.3);
    EXPECT_FALSE(back.figureBrush.hasAspectRatio);
    EXPECT_EQ(figureText(back), written);

    // Index 0 writes neither the texture nor any override.
    Figure plain;
    // An override means nothing without a brush to override. Searching for the bare word Brush
    // covers the texture element and all the override elements in one check.
    plain.figureBrush.hasSpacing = true;
    plain.figureBrush.spacing = 0.9;
    EXPECT_FALSE(figureText(plain).contains(QStringLiteral("Brush")));
}

TEST(FiguresXmlTest, FigureBrushElementsChangeTheBrushOnlyWhenTheyParse)
{
    const Figure set = figureFromChildren(
        QStringLiteral("<FigureBrushSpacing>0.5</FigureBrushSpacing>"
                       "<FigureBrushWidthJitterAmount>0.2</FigureBrushWidthJitterAmount>"));
    EXPECT_TRUE(set.figureBrush.hasSpacing);
    EXPECT_EQ(set.figureBrush.spacing, 0.5);
    EXPECT_TRUE(set.figureBrush.hasWidthJitterAmount);

    // Unlike Scale above, which turns unreadable text into 0, a brush override ignores it: "wide"
    // leaves the 0.5 read before it. The unknown name FigureBrushGlitter is passed over, and a
    // texture without a kind or an id is taken from its number.
    const Figure kept =
        figureFromChildren(QStringLiteral("<FigureBrushSpacing>0.5</FigureBrushSpacing>"
                                          "<FigureBrushSpacing>wide</FigureBrushSpacing>"
                                          "<FigureBrushGlitter>1</FigureBrushGlitter>"
                                          "<BrushTexture>7</BrushTexture>"));
    EXPECT_TRUE(kept.figureBrush.hasSpacing);
    EXPECT_EQ(kept.figureBrush.spacing, 0.5);
    EXPECT_EQ(kept.figureBrush.index, 7);

    const Figure unknownRef = figureFromChildren(
        QStringLiteral("<BrushTexture kind=\"bundled-stamp\" id=\"gone\">x</BrushTexture>"));
    // When the id is unknown and the text is no number either, the index becomes -1. That differs
    // from 0, which stands for no brush.
    EXPECT_EQ(unknownRef.figureBrush.index, -1);
}

TEST(FiguresXmlTest, FigureWithInkAndPolyfillsWritesTheSameBytesAfterReadingBack)
{
    Figure figure;
    figure.id = 2;
    Segment bone;
    bone.id = 0;
    bone.length = 20.0;
    bone.buildLocation();
    bone.inkLocalSpace = true;
    bone.inkRestBounds = QRectF(0, 0, 20, 4);
    DrawingStroke stroke;
    ThickCubic span;
    span.p3 = QPointF(20, 0);
    span.cp1 = QPointF(5, 2);
    span.cp2 = QPointF(15, 2);
    span.pressure0 = 0.5;
    stroke.curves.push_back(span);
    bone.drawingStrokes.push_back(stroke);
    figure.addSegment(bone);
    // Written only because the bone carries a stroke. The bare figure at the end of this test has
    // the same value and no ink, and its text leaves the element out.
    figure.drawingStrokeSmoothing = 60.0;
    Polyfill fill;
    fill.id = 3;
    fill.addSegmentId(0);
    // An id of -1 belongs to no segment of this figure, yet it is stored in the fill and has to
    // come through the round trip like a real id.
    fill.addSegmentId(-1);
    figure.polyfills.push_back(fill);
    // The first number is the id of the fill, 3, and the second its marker position, 0. The reader
    // has to restore that position, which is checked below by asking for fill 3.
    figure.insertPolyfillMarker(3, 0);

    const QString written = figureText(figure);
    EXPECT_TRUE(
        written.contains(QStringLiteral("<DrawingStrokeSmoothing>60</DrawingStrokeSmoothing>")));
    // Fills directly follow the last segment, in their own elements. The 0 in Polyfill0 is its
    // place in the list, not its id, which is 3.
    EXPECT_TRUE(written.contains(QStringLiteral("</Segment0><Polyfill0>")));
    const Figure back = figureFromXml(written);
    EXPECT_EQ(back.drawingStrokeSmoothing, 60.0);
    ASSERT_EQ(back.getSegments().size(), 1u);
    ASSERT_EQ(back.getSegments()[0].drawingStrokes.size(), 1u);
    EXPECT_EQ(back.getSegments()[0].drawingStrokes[0].curves, stroke.curves);
    EXPECT_EQ(back.getPolyfillMarkerPosition(3), 0);
    EXPECT_EQ(figureText(back), written);

    // A figure without ink keeps its smoothing out of the file.
    Figure bare;
    bare.drawingStrokeSmoothing = 60.0;
    EXPECT_FALSE(figureText(bare).contains(QStringLiteral("DrawingStrokeSmoothing")));
}

TEST(FiguresXmlTest, DocumentCutInsideAStrokeAddsNoFigure)
{
    // The text stops four levels down, inside a cubic of a stroke. The nested readers all have to
    // return at the end of the input, and the figure must still be refused although its id and its
    // segment had begun to arrive.
    const QString xml = QStringLiteral(
        "<Figure0><Id>1</Id><Segment0><Id>0</Id><DrawingStroke0><Cubic0><P0X>1</P0X>");
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    Frame frame;
    appendFigureElement(reader, frame, nullptr);
    EXPECT_TRUE(reader.hasError());
    EXPECT_TRUE(frame.figures.empty());
}

} // namespace
