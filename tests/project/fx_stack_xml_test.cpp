/*
 * Tests the XML form of effect stacks: type names, which parameters are written, and how each
 * parameter's text is converted on reading. Writing leaves out values that are unchanged or have
 * no use for the effect's settings, whereas reading accepts any parameter on any effect and lets a
 * later element overwrite an earlier one. Colours and gradients are two views of one paint, so
 * several tests check that reading one updates the other. An energy effect read without a
 * lightning paint takes over its aura paint, a step that also runs when the stream breaks off.
 */
#include "model/fx_types.h"
#include "project/fx_stack_xml.h"

#include "common/test_support.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QString writeStackText(const std::vector<FigureFx>& stack)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeFxStackElement(writer, stack, QStringLiteral("FxStack"));
    return out;
}

// Reader errors are not checked here, so the test with a broken stream can use this helper too.
std::vector<FigureFx> readStackText(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    return readFigureFxStackElement(reader);
}

// The size check does not stop the helper, so an empty stack has to be handled before front() is
// called on it. A plain effect is returned then, and the test goes on.
FigureFx readOneFxText(const QString& children)
{
    const std::vector<FigureFx> stack =
        readStackText(QStringLiteral("<FxStack><Fx_0>%1</Fx_0></FxStack>").arg(children));
    EXPECT_EQ(stack.size(), 1u);
    return stack.empty() ? FigureFx{} : stack.front();
}

TEST(FxTypeNameTest, NamesAndOlderNames)
{
    // Several names lead to one type: Aura and SegmentAura are read as energy but written back as
    // Energy. Matching is case-sensitive, so glow is not Glow; like any unknown or empty name it
    // becomes blur.
    const std::vector<std::pair<const char*, int>> cases = {
        {"Blur", FigureFxBlur},
        {"Glow", FigureFxGlow},
        {"Outline", FigureFxOutline},
        {"DropShadow", FigureFxDropShadow},
        {"Colorize", FigureFxColorize},
        {"DirectionalBlur", FigureFxDirectionalBlur},
        {"LightHighlight", FigureFxLightHighlight},
        {"ChromaKey", FigureFxChromaKey},
        {"TurbulentDisplace", FigureFxTurbulentDisplace},
        {"Pixelate", FigureFxPixelate},
        {"Bloom", FigureFxBloom},
        {"Energy", FigureFxEnergy},
        {"Aura", FigureFxEnergy},
        {"SegmentAura", FigureFxEnergy},
        {"Wave", FigureFxWave},
        {"glow", FigureFxBlur},
        {"Sparkle", FigureFxBlur},
        {"", FigureFxBlur}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(figureFxTypeFromName(QString::fromLatin1(name)), type) << name;
    // Numbers that stand for no type, on either side of the range, are given the name Blur, so the
    // writer has a valid name for them too.
    EXPECT_EQ(figureFxTypeName(13), QStringLiteral("Blur"));
    EXPECT_EQ(figureFxTypeName(-1), QStringLiteral("Blur"));
    EXPECT_EQ(figureFxTypeName(FigureFxDropShadow), QStringLiteral("DropShadow"));
}

TEST(FxStackWriteTest, EmptyListWritesNothingAndDefaultsWriteOnlyType)
{
    EXPECT_TRUE(writeStackText({}).isEmpty());
    // An unchanged effect is written as its type alone, so a file holds only what differs.
    FigureFx glow;
    glow.type = FigureFxGlow;
    EXPECT_EQ(writeStackText({glow}),
              QStringLiteral("<FxStack><Fx_0><Type>Glow</Type></Fx_0></FxStack>"));
}

TEST(FxStackWriteTest, GreenGlowWritesColourAndOneStopGradient)
{
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowColor = QColor(0, 255, 0);
    // Colour and gradient are changed together, as they describe the same paint. The text then
    // holds both, with the gradient's numbers in three fixed decimals, unlike the shorter reals of
    // plain parameters.
    glow.glowGradient = GradientData::solid(QColor(0, 255, 0));
    EXPECT_EQ(writeStackText({glow}),
              QStringLiteral("<FxStack><Fx_0><Type>Glow</Type><GlowColor>#ff00ff00</GlowColor>"
                             "<GlowGradient type=\"0\" angle=\"90.000\" direction=\"0\">"
                             "<Stop position=\"0.000\" color=\"#ff00ff00\"/></GlowGradient>"
                             "</Fx_0></FxStack>"));
}

TEST(FxStackWriteTest, LinkedGlowWritesNoColourButALinkedGradient)
{
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowColor = QColor(0, 255, 0);
    glow.glowGradient = GradientData::solid(QColor(0, 255, 0));
    glow.glowColorLink = ColorLink{true, QStringLiteral("s1")};
    const QString xml = writeStackText({glow});
    // The plain colour is left out because the linked gradient already carries it: on reading, the
    // colour is taken from the gradient's first stop.
    EXPECT_FALSE(xml.contains(QStringLiteral("GlowColor")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<GlowGradient linked=\"true\" swatchId=\"s1\" type=")));
}

TEST(FxStackWriteTest, ClipIdEnabledAndTypeSpecificGuards)
{
    FigureFx blur;
    // Clip id 0 is written, so it counts as a real id and not as the absence of one.
    blur.clipId = 0;
    blur.enabled = false;
    blur.blurAngle = 45;   // not written: the blur is not directional
    blur.blurCenterX = 10; // not written: neither zoom nor spin
    // The centre is written only for a zoom or a spin, and this line is what lets BlurCenterX into
    // the text. The angle stays out, since the directional flag is still off.
    blur.blurZoom = true;
    EXPECT_EQ(writeStackText({blur}),
              QStringLiteral("<FxStack><Fx_0><Type>Blur</Type><ClipId>0</ClipId>"
                             "<Enabled>false</Enabled><BlurZoom>true</BlurZoom>"
                             "<BlurCenterX>10</BlurCenterX></Fx_0></FxStack>"));
}

TEST(FxStackWriteTest, EnergyAlwaysWritesLightningColour)
{
    // The lightning colour is written even though nothing here changes it. If it were left out,
    // reading an effect with a changed aura colour would copy that colour into the lightning and
    // alter the effect.
    FigureFx energy;
    energy.type = FigureFxEnergy;
    // Sprites are numbers in memory and names in the file: 3 becomes builtin:star.
    energy.auraChargeSprite = 3;
    energy.auraTargetSet = true;
    energy.auraTarget = QPointF(1.5, -2);
    EXPECT_EQ(writeStackText({energy}),
              QStringLiteral("<FxStack><Fx_0><Type>Energy</Type>"
                             "<AuraLightningColor>#fffff4d2</AuraLightningColor>"
                             "<AuraChargeSprite>builtin:star</AuraChargeSprite>"
                             "<AuraTargetX>1.5</AuraTargetX><AuraTargetY>-2</AuraTargetY>"
                             "</Fx_0></FxStack>"));
}

TEST(FxStackRoundTripTest, EveryTypeWithChangedValuesReadsBackEqual)
{
    std::vector<FigureFx> stack;
    // Each type gets the same changed values, including those that belong to other types. A
    // parameter written only for its own type would be lost on the others and fail the comparison.
    for (int type = 0; type < kFigureFxTypeCount; ++type) {
        FigureFx fx;
        fx.type = type;
        fx.clipId = type;
        fx.blurRadius = 3.25;
        // Has to be on for the angle below to be written; with it off, 12.5 would be lost in the
        // round trip.
        fx.blurDirectional = true;
        fx.blurAngle = 12.5;
        fx.glowStrength = 0.125;
        fx.glowColor = QColor(10, 20, 30, 40);
        // The first stop repeats the glow colour. Since reading a gradient sets the colour from
        // its first stop, a different colour here could not come back unchanged.
        fx.glowGradient = GradientData::twoColor(QColor(10, 20, 30, 40), Qt::yellow, 2);
        fx.outlinePosition = 2;
        fx.dropInner = true;
        fx.dropColor = QColor(1, 2, 3);
        fx.dropGradient = GradientData::solid(QColor(1, 2, 3));
        fx.colorizeStrength = 0.75;
        fx.motionBlurAngle = 90;
        fx.lightColorInfluence = 0.5;
        fx.chromaKeyColor = QColor(9, 9, 9);
        fx.turbPinEdges = false;
        fx.turbSeed = -7;
        fx.pixelateHardAlpha = true;
        fx.bloomLimitOverflow = true;
        fx.auraBranches = 5;
        fx.auraSegmentId = 4;
        // The lightning paint is left as it was while the aura turns red. For the energy effect
        // this shows that the written lightning colour keeps the aura from taking its place.
        fx.auraColor = QColor(255, 0, 0);
        fx.auraGradient = GradientData::solid(QColor(255, 0, 0));
        fx.waveSpeed = -1.5;
        stack.push_back(fx);
    }
    const std::vector<FigureFx> back = readStackText(writeStackText(stack));
    ASSERT_EQ(back.size(), stack.size());
    for (size_t i = 0; i < stack.size(); ++i) {
        EXPECT_EQ(back[i], stack[i]) << "type " << i;
        // Compared separately, so that the check on clip ids does not depend on whether the
        // comparison of effects includes them.
        EXPECT_EQ(back[i].clipId, stack[i].clipId) << "type " << i;
    }
}

TEST(FxStackReadTest, StackChildrenAndUnknownElements)
{
    EXPECT_TRUE(readStackText(QStringLiteral("<FxStack/>")).empty());
    // Clip is no effect element, so it is passed over together with the Fx_9 inside it. Fx_5 is
    // the first effect in the list although its number is 5: the order in the file counts, not the
    // number in the name.
    const std::vector<FigureFx> stack = readStackText(
        QStringLiteral("<FxStack><Clip><Fx_9/></Clip><Fx_5><Unknown><Type>Glow</Type></Unknown>"
                       "<GlowStrength>2</GlowStrength></Fx_5></FxStack>"));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].type, FigureFxBlur); // the Type inside Unknown was skipped with it
    EXPECT_EQ(stack[0].glowStrength, 2.0);  // any parameter on any effect
}

// A label for the failure message, the child elements of one effect, and a check that returns true
// when the effect was read as intended.
struct FxFieldCase
{
    const char* label;
    const char* children;
    std::function<bool(const FigureFx&)> check;
};

TEST(FxStackReadTest, ConversionsOfTheParameterTable)
{
    // An on/off parameter changes only on the exact word: True does not switch the zoom on, and no
    // does not switch the pinned edges off. Numbers behave differently, since unreadable text sets
    // them to 0: 99999999999 does not fit an int, so the seed becomes 0. A single AuraTargetY of 4
    // marks the target as set, at (0, 4).
    const std::vector<FxFieldCase> cases = {
        {"SegmentAura is Energy", "<Type>SegmentAura</Type>",
         [](const FigureFx& f) { return f.type == FigureFxEnergy; }},
        {"glow is Blur", "<Type>glow</Type>",
         [](const FigureFx& f) { return f.type == FigureFxBlur; }},
        {"empty Enabled enables", "<Enabled></Enabled>",
         [](const FigureFx& f) { return f.enabled; }},
        {"Enabled false disables", "<Enabled>false</Enabled>",
         [](const FigureFx& f) { return !f.enabled; }},
        {"BlurZoom True stays off", "<BlurZoom>True</BlurZoom>",
         [](const FigureFx& f) { return !f.blurZoom; }},
        {"BlurZoom empty stays off", "<BlurZoom/>", [](const FigureFx& f) { return !f.blurZoom; }},
        {"TurbPinEdges no stays on", "<TurbPinEdges>no</TurbPinEdges>",
         [](const FigureFx& f) { return f.turbPinEdges; }},
        {"OutlinePosition inside is 0", "<OutlinePosition>inside</OutlinePosition>",
         [](const FigureFx& f) { return f.outlinePosition == 0; }},
        {"OutlinePosition Center is 2", "<OutlinePosition>Center</OutlinePosition>",
         [](const FigureFx& f) { return f.outlinePosition == 2; }},
        {"unparsable real is 0", "<BlurRadius>abc</BlurRadius>",
         [](const FigureFx& f) { return f.blurRadius == 0.0; }},
        {"int out of range is 0", "<TurbSeed>99999999999</TurbSeed>",
         [](const FigureFx& f) { return f.turbSeed == 0; }},
        {"unknown sprite is 0", "<AuraChargeSprite>builtin:moon</AuraChargeSprite>",
         [](const FigureFx& f) { return f.auraChargeSprite == 0; }},
        {"known sprite", "<AuraChargeSprite>builtin:cartoonpuff</AuraChargeSprite>",
         [](const FigureFx& f) { return f.auraChargeSprite == 12; }},
        {"one target coordinate sets the target", "<AuraTargetY>4</AuraTargetY>",
         [](const FigureFx& f) { return f.auraTargetSet && f.auraTarget == QPointF(0, 4); }},
        {"bad colour is invalid with its solid paint", "<GlowColor>nope</GlowColor>",
         [](const FigureFx& f) {
             // An unreadable colour is not ignored here. It makes the glow colour invalid and
             // replaces the gradient with one stop of that same invalid colour, so the two still
             // agree.
             return !f.glowColor.isValid() && f.glowGradient.stops.size() == 1 &&
                    !f.glowGradient.stops[0].color.isValid();
         }},
        {"later element overwrites", "<BlurRadius>1</BlurRadius><BlurRadius>2</BlurRadius>",
         [](const FigureFx& f) { return f.blurRadius == 2.0; }},
    };
    for (const FxFieldCase& c : cases)
        EXPECT_TRUE(c.check(readOneFxText(QString::fromLatin1(c.children)))) << c.label;
}

TEST(FxStackReadTest, EnergyWithoutLightningTakesTheAuraSlot)
{
    // No lightning element is present, so both the lightning colour and its gradient are taken
    // from the red aura.
    const FigureFx red =
        readOneFxText(QStringLiteral("<Type>Energy</Type><AuraColor>#ffff0000</AuraColor>"));
    EXPECT_EQ(red.auraLightningColor, QColor(255, 0, 0));
    EXPECT_EQ(red.auraLightningGradient, GradientData::solid(QColor(255, 0, 0)));

    const FigureFx bad =
        readOneFxText(QStringLiteral("<Type>Energy</Type><AuraColor>bad</AuraColor>"));
    // An invalid aura colour is not copied. The lightning gets (140, 220, 255) instead, which is
    // also not the (255, 244, 210) that an untouched energy effect writes. The gradient is still
    // copied as it stands, invalid stop included.
    EXPECT_EQ(bad.auraLightningColor, QColor(140, 220, 255));
    EXPECT_EQ(bad.auraLightningGradient.stops.size(), 1u);
    EXPECT_FALSE(bad.auraLightningGradient.stops[0].color.isValid()); // a copy of the aura paint

    // The aura is a stand-by only: with a lightning colour in the file, green stays and the red
    // aura is not copied over it.
    const FigureFx lightning =
        readOneFxText(QStringLiteral("<Type>Energy</Type><AuraColor>#ffff0000</AuraColor>"
                                     "<AuraLightningColor>#ff00ff00</AuraLightningColor>"));
    EXPECT_EQ(lightning.auraLightningColor, QColor(0, 255, 0));
}

TEST(FxStackReadTest, LinkedGradientThenColourKeepsTheLink)
{
    const FigureFx fx = readOneFxText(QStringLiteral(
        "<Type>Glow</Type><GlowGradient linked='true' swatchId='sw' type='0' angle='0'>"
        "<Stop position='0' color='#ff0000ff'/><Stop position='1' color='#ffffffff'/>"
        "</GlowGradient>"));
    EXPECT_EQ(fx.glowColorLink, (ColorLink{true, QStringLiteral("sw")}));
    // No GlowColor was read; the blue comes from the first stop of the gradient.
    EXPECT_EQ(fx.glowColor, QColor(0, 0, 255));
    EXPECT_EQ(fx.glowGradient.stops.size(), 2u);

    const FigureFx recoloured = readOneFxText(QStringLiteral(
        "<GlowGradient linked='true' swatchId='sw'><Stop position='0' color='#ff0000ff'/>"
        "</GlowGradient><GlowColor>#ff00ff00</GlowColor>"));
    EXPECT_EQ(recoloured.glowColorLink, (ColorLink{true, QStringLiteral("sw")}));
    EXPECT_EQ(recoloured.glowColor, QColor(0, 255, 0));
    // The later colour replaces the gradient's stops with one green stop but leaves the link
    // alone. The order matters, because each element acts on what the one before it left.
    EXPECT_EQ(recoloured.glowGradient, GradientData::solid(QColor(0, 255, 0)));
}

TEST(FxStackReadTest, BrokenStreamKeepsTheEffectBeingRead)
{
    // The text ends inside the start tag of a child of the second effect. What was read up to that
    // point is kept, in contrast to a whole figure, which is not added when its document is cut.
    const std::vector<FigureFx> stack = readStackText(QStringLiteral(
        "<FxStack><Fx_0><Type>Glow</Type></Fx_0><Fx_1><Type>Energy</Type><AuraColor>#ffff0000"
        "</AuraColor><Broken"));
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[1].type, FigureFxEnergy);
    // The red shows that the step that fills the lightning from the aura also runs for an effect
    // whose end tag was never reached.
    EXPECT_EQ(stack[1].auraLightningColor, QColor(255, 0, 0));
}

} // namespace
