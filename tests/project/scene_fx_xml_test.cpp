/*
 * Exercises the XML form of scene effects in both directions: a SceneFx is written to text, and
 * text that was just written or is spelled out by hand is read back into a SceneFx. Exact strings
 * pin the element order and what is left out at its default, while the hand-written input shows
 * how odd names, bad numbers and out-of-range keys are taken. Sprite sets take a second path:
 * their bytes go beside the XML in ProjectAssets or inline in it, and reading a stack adopts them
 * into the ParticleSprites registry. That registry outlives a test, so the sprite tests clear it
 * when they end.
 */
#include "particles/particle_sprites.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_fx_xml.h"
#include "project/scene_load.h"

#include "common/test_support.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes the effect at index 0 with no XML declaration and no auto-formatting, so a test can
// compare the result with a literal string. A caller that passes sprites but no assets gets the
// set's bytes inline; with both, the XML holds only an asset key.
QString fxXml(const SceneFx& fx, ProjectAssets* assets = nullptr,
              const SpriteSetBytes* sprites = nullptr)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeSceneFxElement(writer, fx, 0, assets, sprites);
    return out;
}

// The reader has to stand on the effect's start tag before readSceneFxElement is called, hence the
// readNextStartElement first. The checks are EXPECT because ASSERT cannot be used in a function
// that returns a value. The error check comes last so that malformed XML fails the test even when
// the fields look right.
SceneFx fxFromXml(const QString& xml, const ProjectAssets* assets = nullptr,
                  QByteArray* sprite = nullptr)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    SceneFx fx;
    readSceneFxElement(reader, fx, assets, sprite);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return fx;
}

// The children are read in the order given here, which matters for Type: it resets the tween type
// read before it.
SceneFx fxFromChildren(const QString& children)
{
    return fxFromXml(QStringLiteral("<SceneFx_0>%1</SceneFx_0>").arg(children));
}

// Setting type alone would leave tweenType as SceneFx starts it, and an effect away from the usual
// tween type of its kind gets an extra TweenType element, which would upset the exact strings
// below.
SceneFx effectOfType(int type)
{
    SceneFx fx;
    fx.type = type;
    fx.tweenType = SceneFx::usualTweenType(type);
    return fx;
}

TEST(SceneFxXmlTest, GrainAtItsDefaultsWritesTypeAndStrengthOnly)
{
    SceneFx grain = effectOfType(SceneFxGrain);
    EXPECT_EQ(fxXml(grain), QStringLiteral("<SceneFx_0><Type>Grain</Type>"
                                           "<GrainStrength>0.3</GrainStrength></SceneFx_0>"));
    // 0 is not the usual tween type of grain, so the element now appears, between Type and the
    // parameters.
    grain.tweenType = 0;
    EXPECT_EQ(fxXml(grain), QStringLiteral("<SceneFx_0><Type>Grain</Type><TweenType>0</TweenType>"
                                           "<GrainStrength>0.3</GrainStrength></SceneFx_0>"));
    // This holds only because TweenType is written after Type; in the other order the reset by
    // Type would lose the 0.
    EXPECT_EQ(fxFromXml(fxXml(grain)), grain);
}

TEST(SceneFxXmlTest, TypeNamesOldAndNew)
{
    // Several spellings lead to SceneFxOldTv, though the writer uses just Crt. Names match by
    // case: "grain" is not Grain and ends up as Invert, as "Blur" does.
    const std::pair<const char*, int> cases[] = {
        {"CRT", SceneFxOldTv},          {"Crt", SceneFxOldTv},
        {"CrtScanlines", SceneFxOldTv}, {"Blur", SceneFxInvert},
        {"grain", SceneFxInvert},       {"VHS", SceneFxVhs},
        {"Color", SceneFxColorAdjust},  {"Light", SceneFxLightEffects},
        {"Particles", SceneFxParticles}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(sceneFxTypeFromName(QString::fromLatin1(name)), type) << name;
    // Guards against a type that is added without its name in both directions: it would be saved
    // under another type's name and come back as that type.
    for (int type = 0; type < kSceneFxTypeCount; ++type)
        EXPECT_EQ(sceneFxTypeFromName(sceneFxTypeName(type)), type);
    EXPECT_EQ(sceneFxTypeName(42), QStringLiteral("Invert"));
}

TEST(SceneFxXmlTest, TypeResetsTheTweenTypeAndFlagsReadByTheirOwnTests)
{
    // TweenType 5 stands before Type and is lost when Noise sets its usual 1. The flags are
    // compared with exact lower-case text: "False" does not switch Enabled off, and "True" does
    // not switch the ground on.
    const SceneFx late = fxFromChildren(
        QStringLiteral("<TweenType>5</TweenType><Type>Noise</Type><Enabled>False</Enabled>"
                       "<ParticleGroundEnabled>True</ParticleGroundEnabled>"
                       "<ParticleAlignToVelocity>true</ParticleAlignToVelocity>"));
    EXPECT_EQ(late.type, SceneFxNoise);
    EXPECT_EQ(late.tweenType, 1);
    EXPECT_TRUE(late.enabled);
    EXPECT_FALSE(late.particleGroundEnabled);
    EXPECT_TRUE(late.particleAlignToVelocity);
    EXPECT_FALSE(fxFromChildren(QStringLiteral("<Enabled>false</Enabled>")).enabled);

    // Here the type comes from an attribute on an element with no children. It sets the usual
    // tween type just as a Type child does, and the number in the element name need not be 0.
    const SceneFx attribute = fxFromXml(QStringLiteral("<SceneFx_3 type=\"CRT\"/>"));
    EXPECT_EQ(attribute.type, SceneFxOldTv);
    EXPECT_EQ(attribute.tweenType, 1);
}

TEST(SceneFxXmlTest, EmittersWriteTweenTypeOnlyAwayFromHold)
{
    SceneFx particles = effectOfType(SceneFxParticles);
    EXPECT_FALSE(fxXml(particles).contains(QStringLiteral("TweenType")));
    particles.tweenType = 1;
    EXPECT_TRUE(fxXml(particles).contains(QStringLiteral("<TweenType>1</TweenType>")));
}

TEST(SceneFxXmlTest, DefaultParticlesWriteTheAlwaysWrittenParametersAndReadBackEqual)
{
    const SceneFx particles = effectOfType(SceneFxParticles);
    const QString xml = fxXml(particles);
    // Only the beginning and the end of the long parameter list are pinned; the values between
    // them are covered by the read back at the end.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<SceneFx_0><Type>Particles</Type><ParticleEmitterId>0</ParticleEmitterId>"
        "<ParticleStartFrame>0</ParticleStartFrame><ParticleEndFrame>-1</ParticleEndFrame>"
        "<ParticleEmitRate>12</ParticleEmitRate>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.endsWith(
        QStringLiteral("<ParticleOpacityEnd>0</ParticleOpacityEnd>"
                       "<ParticleIsPerpetual>false</ParticleIsPerpetual>"
                       "<ParticlePerpetualDurationFrames>0</ParticlePerpetualDurationFrames>"
                       "<ParticlePreWarmFrames>0</ParticlePreWarmFrames></SceneFx_0>")))
        << xml.toStdString();
    // The closing bracket in the pattern matters: "ParticleColor>" matches the tags of that one
    // element, not longer names such as ParticleColorEnd.
    EXPECT_FALSE(xml.contains(QStringLiteral("ParticleColor>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Gradient")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Light")));
    EXPECT_EQ(fxFromXml(xml), particles);
}

TEST(SceneFxXmlTest, FiltersWriteTheirParametersInOrder)
{
    SceneFx crt = effectOfType(SceneFxOldTv);
    crt.crtPhase = 0.5;
    crt.crtLineColor = QColor(1, 2, 3, 100); // written without alpha
    // The alpha of 100 has no place in #010203 and could not be restored by a read, so only the
    // text is compared here.
    EXPECT_EQ(fxXml(crt),
              QStringLiteral("<SceneFx_0><Type>Crt</Type><CrtScanlines>0.2</CrtScanlines>"
                             "<CrtLineSpacing>3</CrtLineSpacing><CrtCurvature>0.06</CrtCurvature>"
                             "<CrtRgbFringe>1</CrtRgbFringe><CrtPhase>0.5</CrtPhase>"
                             "<CrtLineColor>#010203</CrtLineColor><CrtStrength>1</CrtStrength>"
                             "</SceneFx_0>"));
    SceneFx pixelate = effectOfType(SceneFxPixelate);
    pixelate.pixelateHardAlpha = true;
    pixelate.clipId = 4;
    pixelate.enabled = false;
    // ClipId and Enabled stand between Type and the filter's own parameters.
    EXPECT_EQ(fxXml(pixelate),
              QStringLiteral("<SceneFx_0><Type>Pixelate</Type><ClipId>4</ClipId>"
                             "<Enabled>false</Enabled><PixelSize>6</PixelSize>"
                             "<PixelateHardAlpha>true</PixelateHardAlpha></SceneFx_0>"));
    const SceneFx back = fxFromXml(fxXml(pixelate));
    EXPECT_EQ(back, pixelate);
    // Checked by itself so that the result does not depend on operator== covering clipId.
    EXPECT_EQ(back.clipId, 4);

    for (int type : {SceneFxNoise, SceneFxChromaticAberration, SceneFxVhs, SceneFxColorAdjust,
                     SceneFxInvert}) {
        // Every type gets values that belong to other filters too, for example a VHS effect with
        // noiseEvolution set, so the round trip also covers effects with such leftovers.
        SceneFx fx = effectOfType(type);
        fx.noiseEvolution = 0.25;
        fx.vhsBand = 90.0;
        fx.colorHue = -0.5;
        fx.chromaAmount = 7.0;
        const QString xml = fxXml(fx);
        EXPECT_EQ(fxFromXml(xml), fx) << type;
        // Comparing the second text with the first also catches a change in a field that
        // operator== might pass over.
        EXPECT_EQ(fxXml(fxFromXml(xml)), xml) << type;
    }
}

// An empty points list stands for text that yields no curve at all.
struct CurveCase
{
    const char* text;
    std::vector<QPointF> points;
};

TEST(SceneFxXmlTest, CurveTextReadsValidPairsClampedSortedAndCut)
{
    // A curve needs two valid pairs. In the first case 1.5 is held to 1, and -1 becomes 0, which
    // keeps that point first after sorting by x. In the fourth, only 0.5,0.5 is a valid pair, so
    // the result is empty just as for a single point. Pairs with nan or inf are dropped, not
    // clamped.
    const CurveCase cases[] = {
        {"0.2,1.5;-1,0.5;0.8,0.3", {{0, 0.5}, {0.2, 1}, {0.8, 0.3}}},
        {"0.5,2;0.2,-1;0.9,0.3", {{0.2, 0}, {0.5, 1}, {0.9, 0.3}}},
        {"0.5,0.5", {}},
        {"0.5,0.5;x,1;1,2,3;;0.1", {}},
        {"0.3,nan;0.1,0.2;0.4,inf;0.6,0.7", {{0.1, 0.2}, {0.6, 0.7}}},
        {"", {}},
    };
    for (const CurveCase& c : cases) {
        const ParticleCurve curve = particleCurveFromText(QString::fromLatin1(c.text));
        EXPECT_EQ(std::vector<QPointF>(curve.points.begin(), curve.points.end()), c.points)
            << c.text;
    }
    // Twelve points keep the eight with the smallest x.
    QStringList twelve;
    // The points run from x = 1 down to 0, so the reader must sort before it cuts: keeping the
    // first eight as written would leave 4/11 to 1 instead of 0 to 7/11.
    for (int i = 11; i >= 0; --i)
        twelve << QStringLiteral("%1,0.5").arg(i / 11.0);
    const ParticleCurve cut = particleCurveFromText(twelve.join(QLatin1Char(';')));
    ASSERT_EQ(cut.points.size(), 8);
    EXPECT_DOUBLE_EQ(cut.points.front().x(), 0.0);
    // arg() writes the number with six significant digits, here 0.636364, so the value read is
    // only close to 7/11.
    EXPECT_NEAR(cut.points.back().x(), 7 / 11.0, 1e-5);

    ParticleCurve written;
    written.points = {QPointF(0, 0.5), QPointF(1, 1)};
    EXPECT_EQ(particleCurveToText(written), QStringLiteral("0,0.5;1,1"));
    written.points = {QPointF(0.123456, 0.5), QPointF(1, 0)};
    // Writing rounds 0.123456 to 0.1235, so a finer curve does not come back exactly.
    EXPECT_EQ(particleCurveToText(written), QStringLiteral("0.1235,0.5;1,0"));
}

TEST(SceneFxXmlTest, EmitterKeyTextsTakeWholeEntriesOneKeyPerFrame)
{
    // A location key is a frame and four numbers. The second entry for frame 5 replaces the first,
    // and frame -2 is moved to 0 and sorted to the front. "7,1,2,3" is one number short and
    // "8,a,0,0,0" has one that does not parse, so both are dropped whole.
    const std::vector<EmitterMotionKey> motion =
        emitterLocationKeysFromText(u"5,1,2,3,4;5,9,9,9,9;-2,0,0,0,0;7,1,2,3;8,a,0,0,0");
    ASSERT_EQ(motion.size(), 2u);
    EXPECT_EQ(motion[0], (EmitterMotionKey{0, 0, 0, 0, 0}));
    EXPECT_EQ(motion[1], (EmitterMotionKey{5, 9, 9, 9, 9}));
    // Frames too far ahead drop the key, unlike negative ones, which are moved to 0.
    EXPECT_TRUE(emitterLocationKeysFromText(u"2000000000,1,1,1,1;1e300,1,1,1,1").empty());

    std::vector<EmitterSizeKey> size;
    // Size keys take a frame and two numbers, so "3,4,5,6" is dropped for having one too many. The
    // output comes sorted although 7 is written before -5.
    emitterSizeKeysFromText(u"7,1,2;3,4,5,6;-5,6,7", size);
    ASSERT_EQ(size.size(), 2u);
    EXPECT_EQ(size[0], (EmitterSizeKey{0, 6, 7}));
    EXPECT_EQ(size[1], (EmitterSizeKey{7, 1, 2}));

    std::vector<EmitterAreaKey> area{{3, 0.25, 0.125}, {10, 1.0 / 3.0, 2}};
    EXPECT_EQ(emitterSizeKeysToText(area), QStringLiteral("3,0.25,0.125;10,0.33333333,2"));
    std::vector<EmitterAreaKey> areaBack;
    emitterSizeKeysFromText(emitterSizeKeysToText(area), areaBack);
    ASSERT_EQ(areaBack.size(), 2u);
    // Only the first key is compared exactly: 1/3 was written as 0.33333333 and cannot come back
    // as the same double, while 0.25 and 0.125 can.
    EXPECT_EQ(areaBack[0], area[0]);
    EXPECT_EQ(emitterLocationKeysToText({{4, 0.5, -1, 0.125, 1e-9}}),
              QStringLiteral("4,0.5,-1,0.125,1e-09"));
}

// Sets particle and light fields alike, whatever the type, so one builder serves both emitters.
// The curve values have few decimals and survive the rounding of the curve text; finer ones would
// break the equality after a read.
SceneFx richEmitter(int type)
{
    SceneFx fx = effectOfType(type);
    fx.particleEmitterId = 17;
    fx.particleStartFrame = 3;
    fx.particleEndFrame = 90;
    fx.particleMaxCount = 500;
    fx.particlePreWarmFrames = 12;
    fx.particleColor = QColor(255, 0, 0, 128);
    // Built from particleColor, so it must come after that colour is set; the two are meant to
    // agree.
    fx.particleColorGradient = GradientData::solid(fx.particleColor);
    fx.particleColorEndGradient = GradientData::twoColor(QColor(0, 0, 255), QColor(0, 255, 0), 1);
    fx.particleColorEnd = QColor(0, 0, 255);
    fx.particleColorEndLink = ColorLink{true, QStringLiteral("sw")};
    fx.particleIsPerpetual = true;
    fx.particleFrameMode = 2;
    fx.particleFlipbookFps = 24;
    fx.particleGroundEnabled = true;
    fx.particleSizeCurve.points = {QPointF(0, 0.25), QPointF(0.5, 1), QPointF(1, 0)};
    fx.particleStretchCurve.points = {QPointF(0, 1), QPointF(1, 0.5)};
    fx.particleOutlineGradient = GradientData::solid(QColor(1, 2, 3));
    fx.lightMode = 2;
    fx.lightDetail = 4;
    fx.lightSparksEnabled = true;
    fx.lightGlowGradient = GradientData::twoColor(QColor(9, 9, 9), QColor(200, 200, 9), 2);
    fx.emitterMotion = {{0, 0.5, 0.25, 0, 0}, {12, -0.5, 0.75, 0.125, 1}};
    fx.emitterSize = {{4, 3, 1}};
    fx.emitterArea = {{2, 0.5, 0.25}};
    return fx;
}

TEST(SceneFxXmlTest, RichEmittersReadBackEqualAndWriteTheSameBytes)
{
    for (int type : {SceneFxParticles, SceneFxLightEffects}) {
        const SceneFx fx = richEmitter(type);
        const QString xml = fxXml(fx);
        const SceneFx back = fxFromXml(xml);
        EXPECT_EQ(back, fx) << type;
        EXPECT_EQ(back.particleColorEndLink, fx.particleColorEndLink);
        EXPECT_EQ(back.particleColor, fx.particleColor);
        // No ParticleColorEnd element is written, so blue has to come back from the end gradient,
        // whose first colour it is.
        EXPECT_EQ(back.particleColorEnd, QColor(0, 0, 255));
        EXPECT_EQ(fxXml(back), xml) << type;
        // The linked end colour is carried by its paint alone.
        EXPECT_FALSE(xml.contains(QStringLiteral("<ParticleColorEnd>")));
        // Alpha is kept for this colour and leads the text: 128 is the 80 in #80ff0000.
        // CrtLineColor, by contrast, is written without it.
        EXPECT_TRUE(xml.contains(QStringLiteral("<ParticleColor>#80ff0000</ParticleColor>")));
    }
}

TEST(SceneFxXmlTest, CountsFramesAndRealsFromTheFileAreBounded)
{
    const SceneFx fx = fxFromChildren(QStringLiteral(
        "<Type>Particles</Type><ParticleMaxCount>2000000000</ParticleMaxCount>"
        "<ParticlePreWarmFrames>999999999</ParticlePreWarmFrames>"
        "<ParticleBurstCount>-7</ParticleBurstCount>"
        "<ParticleEmitterId>2147483647</ParticleEmitterId>"
        "<ParticleStartFrame>2147483647</ParticleStartFrame>"
        "<ParticleEmitRate>nan</ParticleEmitRate><ParticleSpeedMax>inf</ParticleSpeedMax>"
        "<ParticleLifeMin>1e400</ParticleLifeMin><LightIntensity>-inf</LightIntensity>"));
    // Counts above the limit are lowered to it and negative ones raised to 0, rather than the
    // element being ignored.
    EXPECT_EQ(fx.particleMaxCount, kMaxDocumentParticleCount);
    EXPECT_EQ(fx.particlePreWarmFrames, kMaxDocumentPreWarmFrames);
    EXPECT_EQ(fx.particleBurstCount, 0);
    EXPECT_LE(fx.particleEmitterId, kMaxDocumentEmitterId);
    // Staying under half the int range leaves room to add two such frames without overflow.
    EXPECT_LT(fx.particleStartFrame, std::numeric_limits<int>::max() / 2);
    // nan, inf and 1e400, which is beyond what a double holds, are taken as 0 before the field's
    // own range is applied.
    EXPECT_EQ(fx.particleEmitRate, 0.0);
    EXPECT_EQ(fx.particleSpeedMax, 0.0);
    EXPECT_EQ(fx.particleLifeMin, 1.0); // 0, then the shortest life the panel offers
    EXPECT_EQ(fx.lightIntensity, 0.0);
}

TEST(SceneFxXmlTest, UnknownChildrenAndOlderAttachmentsAreSkipped)
{
    // Future holds a LightMode of its own. The last LightMode comes after it, so reading 1 shows
    // that the unknown element was passed over to its end tag and the reader went on among the
    // effect's own children.
    const SceneFx fx = fxFromChildren(
        QStringLiteral("<Type>Light</Type><EmitterAttach><Figure>3</Figure></EmitterAttach>"
                       "<Future><LightMode>3</LightMode></Future><LightMode>1</LightMode>"));
    EXPECT_EQ(fx.type, SceneFxLightEffects);
    EXPECT_EQ(fx.lightMode, 1);
}

TEST(SceneFxXml, EmitterSettingsFromAFileStayInsideThePanelRanges)
{
    // Finite but huge values would reach the evaluation as they are; infinities read as 0.
    const SceneFx fx = fxFromChildren(
        QStringLiteral("<Type>Particles</Type><ParticleSpeedMax>1e300</ParticleSpeedMax>"
                       "<ParticleSizeStart>inf</ParticleSizeStart><LightDetail>500</LightDetail>"
                       "<ParticleSpreadDeg>90</ParticleSpreadDeg>"));
    EXPECT_EQ(fx.particleSpeedMax, 200.0);
    // Two steps: inf becomes 0, then 0 is raised to the smallest start size, 0.1.
    EXPECT_EQ(fx.particleSizeStart, 0.1);
    EXPECT_EQ(fx.lightDetail, 9);
    EXPECT_EQ(fx.particleSpreadDeg, 90.0);

    // Keys stand in for those same fields at their frames and are held in the same ranges: size
    // start 0.1..500, end 0..500, area 0..3 each way, start and end points -2..2 each way.
    const SceneFx keyed = fxFromChildren(QStringLiteral(
        "<Type>Particles</Type><EmitterMotion>0,1e300,-1e300,3,-0.5;4,0.5,1,-2,2</EmitterMotion>"
        "<EmitterSize>0,1e300,1e300;4,0,-3;8,12,0.5</EmitterSize>"
        "<EmitterArea>0,1e300,1e300;4,-1,0.5</EmitterArea>"));
    // In the first key 1e300, -1e300 and 3 are held to 2, -2 and 2, while -0.5 stays. The second
    // key lies on the limits and is unchanged.
    EXPECT_EQ(keyed.emitterMotion,
              (std::vector<EmitterMotionKey>{{0, 2, -2, 2, -0.5}, {4, 0.5, 1, -2, 2}}));
    // The two sizes have different lower limits: in the key at frame 4 the start 0 is raised to
    // 0.1, but the end -3 only to 0.
    EXPECT_EQ(keyed.emitterSize,
              (std::vector<EmitterSizeKey>{{0, 500, 500}, {4, 0.1, 0}, {8, 12, 0.5}}));
    EXPECT_EQ(keyed.emitterArea, (std::vector<EmitterAreaKey>{{0, 3, 3}, {4, 0, 0.5}}));

    // Opening a project reads the keys of a light emitter the same way.
    const QByteArray document(
        "<body><PropKeyframes><PropKeyframe_2><FrameFxSet>true</FrameFxSet><SceneFxStack>"
        "<SceneFx_0><Type>Light</Type><EmitterMotion>6,-7,0.25,1e300,-2.5</EmitterMotion>"
        "</SceneFx_0></SceneFxStack></PropKeyframe_2></PropKeyframes></body>");
    SceneLoad load;
    QString error;
    ASSERT_TRUE(readSceneLoad(document, {}, load, &error)) << error.toStdString();
    // The index in PropKeyframe_2 is the key of the map. Its presence is asserted first, since
    // at() throws on a missing key.
    ASSERT_EQ(load.propertyKeys.fxKeys.count(2), 1u);
    const std::vector<SceneFx>& stack = load.propertyKeys.fxKeys.at(2);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].type, SceneFxLightEffects);
    EXPECT_EQ(stack[0].emitterMotion, (std::vector<EmitterMotionKey>{{6, -2, 0.25, 2, -2}}));
}

// Adopted sets live in static storage that the tests share. TearDown also runs after a failed
// ASSERT, so a set cannot leak into the next test.
class SceneFxSpriteTest : public ::testing::Test
{
protected:
    void TearDown() override { ParticleSprites::clearProjectSets(); }
};

TEST_F(SceneFxSpriteTest, ProjectSpriteSetsTravelAsAssetsOrInlineAndAreAdoptedOnReading)
{
    ParticleSpriteSet spriteSet;
    spriteSet.sheet = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
    spriteSet.sheet.fill(qRgba(10, 20, 30, 255));
    const QByteArray setBytes = ParticleSprites::packSet(spriteSet);
    // Called without a reference, adoptEmbedded gives one of its own with the project: prefix. The
    // effect and the sprites map must both use it, because the writer looks the bytes up by it.
    const QString ref = ParticleSprites::adoptEmbedded(QString(), setBytes);
    ASSERT_TRUE(ref.startsWith(QLatin1String("project:")));
    SceneFx fx = effectOfType(SceneFxParticles);
    fx.particleSpriteRef = ref;
    const SpriteSetBytes sprites{{ref, setBytes}};

    ProjectAssets assets;
    const QString packed = fxXml(fx, &assets, &sprites);
    // The pattern is anchored at the end, so the asset key has to be the effect's last element;
    // the captured key is then looked up in assets.
    const QRegularExpression key(
        QStringLiteral("<ParticleSpriteAsset>([0-9a-f]{40})</ParticleSpriteAsset></SceneFx_0>$"));
    const QRegularExpressionMatch match = key.match(packed);
    ASSERT_TRUE(match.hasMatch()) << packed.toStdString();
    ASSERT_EQ(assets.count(match.captured(1)), 1u);
    EXPECT_EQ(assets.at(match.captured(1)), setBytes);

    // Two emitters with one set share its asset.
    ProjectAssets shared;
    QString stackOut;
    QXmlStreamWriter stackWriter(&stackOut);
    writeSceneFxStackElement(stackWriter, {fx, fx}, &shared, &sprites);
    EXPECT_EQ(shared.size(), 1u);
    EXPECT_EQ(stackOut.count(QStringLiteral("<ParticleSpriteAsset>") + match.captured(1)), 2);

    // Without an asset container there is nowhere to put the bytes beside the XML, so they go into
    // it as base64.
    const QString inline64 = fxXml(fx, nullptr, &sprites);
    EXPECT_TRUE(inline64.contains(QStringLiteral("<ParticleSpriteData>") +
                                  QString::fromLatin1(setBytes.toBase64()) +
                                  QStringLiteral("</ParticleSpriteData>")));

    // Reading a stack adopts the bytes as a project set and points the effect at it.
    ParticleSprites::clearProjectSets();
    // With the registry emptied just before, find() below can succeed only if reading the stack
    // adopted the set again.
    const QString stackXml =
        QStringLiteral("<SceneFxStack>") + packed + QStringLiteral("</SceneFxStack>");
    QXmlStreamReader reader(stackXml);
    ASSERT_TRUE(reader.readNextStartElement());
    // The callback receives the reference from the XML and the bytes found in assets; the
    // reference it returns is the one the effect ends up with.
    const std::vector<SceneFx> stack =
        readSceneFxStackElement(reader, &assets, [](const QString& r, const QByteArray& b) {
            return ParticleSprites::adoptEmbedded(r, b);
        });
    ASSERT_EQ(stack.size(), 1u);
    const ParticleSpriteSet* adopted = ParticleSprites::find(stack[0].particleSpriteRef);
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->fileBytes, setBytes);

    // A key the container lacks leaves the reference as it was read.
    const ProjectAssets none;
    QByteArray found;
    // The XML names an asset key but the container is empty. That is no read error: fxFromXml
    // would report one, and the output bytes simply stay empty.
    const SceneFx missing = fxFromXml(packed, &none, &found);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(missing.particleSpriteRef, ref);
}

TEST_F(SceneFxSpriteTest, BuiltInAndUnknownSetsCarryNoBytes)
{
    SceneFx fx = effectOfType(SceneFxParticles);
    fx.particleSpriteRef = QStringLiteral("builtin:snow");
    // Bytes are offered for the built-in set on purpose: the writer must pass over them because of
    // the reference, not because the lookup fails.
    const SpriteSetBytes sprites{{fx.particleSpriteRef, QByteArray("x")}};
    ProjectAssets assets;
    const QString xml = fxXml(fx, &assets, &sprites);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ParticleSpriteRef>builtin:snow</ParticleSpriteRef>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("ParticleSpriteAsset")));
    fx.particleSpriteRef = QStringLiteral("user:gone");
    // This set fails the other way: sprites has no entry for it, so there is nothing to store.
    EXPECT_FALSE(fxXml(fx, &assets, &sprites).contains(QStringLiteral("ParticleSpriteAsset")));
    EXPECT_TRUE(assets.empty());

    // What a save packs for its keys: a set found nowhere and carrying no kept bytes gives
    // nothing to write, a built-in set neither; the emitter names the set alone.
    PropKeyframeStore keys;
    SceneFx builtin = fx;
    builtin.particleSpriteRef = QStringLiteral("builtin:snow");
    // At this point fx names user:gone, so the one key holds both kinds of set that must not be
    // packed.
    keys.fxAt(0) = {fx, builtin};
    const SpriteSetBytes packed = packSpriteSetsOfKeys(keys);
    EXPECT_TRUE(packed.empty());
    const QString gone = fxXml(fx, &assets, &packed);
    EXPECT_TRUE(gone.contains(QStringLiteral("<ParticleSpriteRef>user:gone</ParticleSpriteRef>")));
    EXPECT_FALSE(gone.contains(QStringLiteral("ParticleSpriteAsset")));
    // The container was handed to every write in this test and must still be empty at the end.
    EXPECT_TRUE(assets.empty());
}

} // namespace
