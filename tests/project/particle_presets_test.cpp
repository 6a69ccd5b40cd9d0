// The ".vkparticle" document: writing, reading, damaged values and embedded sprites.
#include "particles/particle_library_fixture.h"
#include "project/particle_preset_files.h"

#include "color/linked_color_resolver.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Text that does not parse gives a null document, whose object() is empty. "not json at all"
// therefore reaches fromJson as an object without any keys.
QJsonObject presetDoc(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Supplies the format and type that fromJson insists on, so that a test can vary the fields alone.
// There is no "version", which is accepted.
QJsonObject fieldsDoc(const QJsonObject& fields)
{
    QJsonObject doc{{"format", "vkparticle"}, {"type", "Particles"}};
    doc.insert("fields", fields);
    return doc;
}

// Starts from a default SceneFx. A refused document is reported as a failure but does not stop the
// caller, since a function that returns a value cannot use ASSERT.
SceneFx readFields(const QJsonObject& fields)
{
    SceneFx fx;
    EXPECT_TRUE(ParticlePresetFiles::fromJson(fieldsDoc(fields), fx));
    return fx;
}

} // namespace

// A refused document must leave both outputs alone, so the emitter and the name are filled with
// recognisable values first. An accepted one must replace the emitter entirely: the rate of 77
// from before has to come out as the default 12, not linger because the document did not mention
// it.
TEST_F(ParticleLibraryTest, OnlyVkparticleDocumentsOfAnEmitterTypeAreRead)
{
    SceneFx before;
    before.type = SceneFxParticles;
    before.particleEmitRate = 77.0;
    before.particleEmitterId = 5;
    // In turn: the format in the wrong case, no format, a type that is no emitter, no type, and
    // text that is not JSON.
    for (const char* json : {R"({"format":"VKPARTICLE","type":"Particles"})",
                             R"({"type":"Particles"})", R"({"format":"vkparticle","type":"Grain"})",
                             R"({"format":"vkparticle"})", "not json at all"}) {
        SceneFx fx = before;
        QString name = QStringLiteral("unchanged");
        EXPECT_FALSE(ParticlePresetFiles::fromJson(presetDoc(json), fx, &name)) << json;
        EXPECT_EQ(fx, before) << json;
        // Checked by itself so that the test covers the id whether or not the equality operator
        // compares it.
        EXPECT_EQ(fx.particleEmitterId, 5);
        EXPECT_EQ(name, QStringLiteral("unchanged"));
    }

    // Any version is read; no "fields" gives the default emitter of the type.
    for (const char* json : {R"({"format":"vkparticle","version":2,"type":"Light","name":"L"})",
                             R"({"format":"vkparticle","type":"Light","name":"L"})"}) {
        SceneFx fx = before;
        QString name;
        ASSERT_TRUE(ParticlePresetFiles::fromJson(presetDoc(json), fx, &name)) << json;
        SceneFx expected;
        expected.type = SceneFxLightEffects;
        // Set explicitly, so the expected tween type is 0 no matter what a new SceneFx starts
        // with.
        expected.tweenType = 0;
        EXPECT_EQ(fx, expected);
        EXPECT_EQ(fx.particleEmitRate, 12.0);
        EXPECT_EQ(fx.particleMaxCount, 300);
        EXPECT_EQ(fx.particleEndFrame, -1);
        EXPECT_EQ(fx.clipId, -1);
        EXPECT_TRUE(fx.enabled);
        EXPECT_EQ(name, QStringLiteral("L"));
    }
}

// A field that is present but unreadable does not fall back to the default. A missing
// ParticleMaxCount gives 300, whereas the JSON number 500 gives 0, because field values are
// expected as text. Likewise "500.5" is no integer, and "True" is not the exact word "true".
TEST_F(ParticleLibraryTest, DamagedValuesReadAsZeroFalseOrEmpty)
{
    SceneFx fx = readFields(QJsonObject{{"ParticleMaxCount", 500},
                                        {"ParticleBurstCount", "500.5"},
                                        {"ParticleEmitRate", "lots"},
                                        {"ParticleIsPerpetual", "True"},
                                        {"ParticleGroundEnabled", "true"},
                                        {"ParticleSpriteRef", "builtin:star"},
                                        {"ParticleEndFrame", "-1"},
                                        {"ParticleStartFrame", "99999999999"}});
    EXPECT_EQ(fx.particleMaxCount, 0);
    EXPECT_EQ(fx.particleBurstCount, 0);
    EXPECT_EQ(fx.particleEmitRate, 0.0);
    EXPECT_FALSE(fx.particleIsPerpetual);
    EXPECT_TRUE(fx.particleGroundEnabled);
    EXPECT_EQ(fx.particleSpriteRef, QStringLiteral("builtin:star"));
    EXPECT_EQ(fx.particleEndFrame, -1);
    EXPECT_EQ(fx.particleStartFrame, 0); // does not fit in 32 bits

    // Curves are repaired in steps. A single point is too few and leaves the curve empty. The ten
    // points written from 0.9 down to 0 are sorted by x before the list is cut to eight, so 0 to
    // 0.7 remain; cutting first would have kept 0.2 to 0.9. Coordinates are held between 0 and 1,
    // which turns -1,2 into 0,1.
    fx = readFields(QJsonObject{
        {"ParticleSizeCurve", "0.5,0.5"},
        {"ParticleOpacityCurve", "0.9,0;0.8,0;0.7,0;0.6,0;0.5,0;0.4,0;0.3,0;0.2,0;0.1,0;0,0"},
        {"ParticleColorCurve", "-1,2;0.5,0.5"}});
    EXPECT_TRUE(fx.particleSizeCurve.points.isEmpty());
    // Fatal, because front() and back() below must not be called on an empty list.
    ASSERT_EQ(fx.particleOpacityCurve.points.size(), 8);
    EXPECT_EQ(fx.particleOpacityCurve.points.front(), QPointF(0, 0));
    EXPECT_EQ(fx.particleOpacityCurve.points.back(), QPointF(0.7, 0));
    ASSERT_EQ(fx.particleColorCurve.points.size(), 2);
    EXPECT_EQ(fx.particleColorCurve.points.front(), QPointF(0, 1));
}

// Values that parse but lie far outside the range end at its nearest limit, unlike the damaged
// text that reads as zero. The member pointer in each case lets one loop check a different field
// every time.
TEST_F(ParticleLibraryTest, HugeOrNonFiniteValuesAreHeldInsideThePanelRanges)
{
    struct Case
    {
        const char* key;
        const char* text;
        double SceneFx::*member;
        double expected;
    };
    // Non-finite text does not go to the far end of a range. "inf" as a starting size ends at 0.1,
    // as a value taken for zero and then raised to the minimum would, whereas the finite "1e300"
    // stops at the upper limit. The drag of 0.5 shows that a value within its range is not
    // touched.
    for (const Case& c : {Case{"ParticleSpeedMax", "1e300", &SceneFx::particleSpeedMax, 200.0},
                          Case{"ParticleSpeedMin", "-1e300", &SceneFx::particleSpeedMin, 0.0},
                          Case{"ParticleSizeStart", "inf", &SceneFx::particleSizeStart, 0.1},
                          Case{"ParticleLifeMax", "nan", &SceneFx::particleLifeMax, 1.0},
                          Case{"ParticleGravityY", "-inf", &SceneFx::particleGravityY, 0.0},
                          Case{"ParticlePosX", "3", &SceneFx::particlePosX, 2.0},
                          Case{"ParticleDrag", "0.5", &SceneFx::particleDrag, 0.5},
                          Case{"LightOrbRadius", "1e300", &SceneFx::lightOrbRadius, 600.0}}) {
        const SceneFx fx = readFields(QJsonObject{{c.key, c.text}});
        EXPECT_EQ(fx.*c.member, c.expected) << c.key << " " << c.text;
    }
    // 2000000000 still fits in a signed 32-bit integer, whose largest value is 2147483647. These
    // fields therefore test the limits and not the overflow that reads as 0.
    const SceneFx fx = readFields(QJsonObject{{"LightDetail", "2000000000"},
                                              {"ParticleSplashCount", "100000"},
                                              {"ParticleMaxCount", "2000000000"},
                                              {"ParticlePreWarmFrames", "2000000000"}});
    EXPECT_EQ(fx.lightDetail, 9);
    EXPECT_EQ(fx.particleSplashCount, 12);
    EXPECT_EQ(fx.particleMaxCount, 20000);
    EXPECT_EQ(fx.particlePreWarmFrames, 10000);
}

// Here a stop is an array of position and colour, not an object as in the palette JSON. The flat
// colours, such as particleColor, are not in the document: they must follow the first stop of the
// gradient read for them.
TEST_F(ParticleLibraryTest, ColourEntriesBuildPaintsAndReadBackUnlinked)
{
    const QJsonObject doc = presetDoc(R"({"format":"vkparticle","type":"Particles","colors":{
        "ParticleColorGradient":{"type":0,"angle":45,"direction":0,
                                 "stops":[[0,"#80ff0000"],[1,"#ff0000ff"]]},
        "ParticleColorEndGradient":{"type":0,"angle":45,"direction":4,"stops":[[0,"#ff00ff00"]]},
        "ParticleOutlineGradient":{"type":1,"angle":30,"stops":[]},
        "LightCoreGradient":{"stops":[[0,"nonsense"],"odd",[1]]},
        "LightGlowGradient":{"stops":[[0.5,"#ff102030"]]}}})");
    SceneFx fx;
    // Linked beforehand, so that the loop at the end proves that reading clears a link rather than
    // merely leaving an unset one alone.
    fx.particleColorLink = ColorLink{true, QStringLiteral("sw")};
    fx.lightGlowLink = ColorLink{true, QStringLiteral("sw")};
    ASSERT_TRUE(ParticlePresetFiles::fromJson(doc, fx));

    EXPECT_EQ(fx.particleColorGradient.type, 0);
    // Direction 0 wins over the written angle of 45. In the end gradient, direction 4 makes the
    // paint radial although the type says 0, and there the 45 survives.
    EXPECT_EQ(fx.particleColorGradient.angle, 90.0);
    ASSERT_EQ(fx.particleColorGradient.stops.size(), 2u);
    EXPECT_EQ(fx.particleColorGradient.stops[0].color, QColor(255, 0, 0, 128));
    EXPECT_EQ(fx.particleColor, QColor(255, 0, 0, 128));
    EXPECT_EQ(fx.particleColorEndGradient.type, 1);
    EXPECT_EQ(fx.particleColorEndGradient.angle, 45.0);
    EXPECT_EQ(fx.particleColorEnd, QColor(0, 255, 0));
    // No direction: linear at 90 whatever the type; no stops: solid opaque white.
    EXPECT_EQ(fx.particleOutlineGradient.type, 0);
    EXPECT_EQ(fx.particleOutlineGradient.angle, 90.0);
    ASSERT_EQ(fx.particleOutlineGradient.stops.size(), 1u);
    EXPECT_EQ(fx.particleOutlineGradient.stops[0].color, QColor(255, 255, 255));
    // One of three entries is left: an unreadable colour keeps its stop and turns white, but
    // "odd", which is no array, and [1], which has no colour, are dropped.
    ASSERT_EQ(fx.lightCoreGradient.stops.size(), 1u);
    EXPECT_EQ(fx.lightCoreGradient.stops[0].color, QColor(255, 255, 255));
    EXPECT_EQ(fx.lightGlowGradient.primaryColor(), QColor(16, 32, 48));
    for (const ColorLink& link : {fx.particleColorLink, fx.particleColorEndLink,
                                  fx.particleOutlineLink, fx.lightCoreLink, fx.lightGlowLink}) {
        EXPECT_FALSE(link.linked);
        EXPECT_TRUE(link.swatchId.isEmpty());
    }
}

// The order of steps matters. The swatch must be in the active project palette while toJson runs,
// because that is when the link is resolved, and it is removed before anything is read back, so
// the colour found later can only come from the document.
TEST_F(ParticleLibraryTest, WritingStoresEveryFieldAsTextAndLinkedColoursAsTheyShow)
{
    ColorPalette* palette = LinkedColorResolver::activeProjectPalette();
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("presetSwatch");
    swatch.paint = GradientData::solid(QColor(1, 2, 3));
    palette->swatches.append(swatch);

    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleEmitRate = 0.1234567;
    fx.particleSizeVariance = 0.00001;
    fx.particleMaxCount = -1;
    fx.particleOpacityCurve = presetCurve(3);
    fx.particleColorGradient = GradientData::solid(QColor(200, 0, 0));
    fx.particleColorLink = ColorLink{true, swatch.id};
    fx.particleSpriteRef = QStringLiteral("builtin:spark");
    const QJsonObject doc = ParticlePresetFiles::toJson(QStringLiteral("Mine"), fx);
    // Also puts the shared palette back as it was, so the swatch does not leak into other tests.
    palette->swatches.removeLast();

    EXPECT_EQ(doc.value("format").toString(), QStringLiteral("vkparticle"));
    EXPECT_EQ(doc.value("version").toInt(), 1);
    EXPECT_EQ(doc.value("type").toString(), QStringLiteral("Particles"));
    EXPECT_EQ(doc.value("name").toString(), QStringLiteral("Mine"));
    const QJsonObject fields = doc.value("fields").toObject();
    // Fields are written whether or not they differ from the default, and the light fields are
    // there for a particle emitter too. A field added to or taken from the format changes this
    // count.
    EXPECT_EQ(fields.size(), 99);
    // Numbers are written with six significant digits, so 0.1234567 is rounded to 0.123457 and
    // 0.00001 takes the exponent form.
    EXPECT_EQ(fields.value("ParticleEmitRate").toString(), QStringLiteral("0.123457"));
    EXPECT_EQ(fields.value("ParticleSizeVariance").toString(), QStringLiteral("1e-05"));
    // Writing does not hold values inside a range: -1 goes out as it is.
    EXPECT_EQ(fields.value("ParticleMaxCount").toString(), QStringLiteral("-1"));
    EXPECT_EQ(fields.value("ParticleEmitterId").toString(), QStringLiteral("0"));
    EXPECT_EQ(fields.value("ParticleGravityY").toString(), QStringLiteral("0.12"));
    EXPECT_EQ(fields.value("ParticleIsPerpetual").toString(), QStringLiteral("false"));
    EXPECT_EQ(fields.value("LightStartY").toString(), QStringLiteral("-0.9"));
    EXPECT_EQ(fields.value("ParticleOpacityCurve").toString(),
              QStringLiteral("0,1;0.15,0;0.75,0;1,1"));
    // A field written as a JSON number would be read back as zero, so one that is not text would
    // silently lose its value.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(it.value().isString()) << it.key().toStdString();
    const QJsonObject colors = doc.value("colors").toObject();
    EXPECT_EQ(colors.size(), 5);
    // The emitter's own gradient is red 200, but the link wins: the stop holds the swatch colour
    // 1, 2, 3 behind an alpha of ff. Index 1 of a stop is its colour, index 0 its position.
    const QJsonObject start = colors.value("ParticleColorGradient").toObject();
    EXPECT_EQ(start.value("stops").toArray().at(0).toArray().at(1).toString(),
              QStringLiteral("#ff010203"));
    EXPECT_EQ(colors.value("LightGlowGradient")
                  .toObject()
                  .value("stops")
                  .toArray()
                  .at(0)
                  .toArray()
                  .at(1)
                  .toString(),
              QStringLiteral("#ff78aaff"));
    // A built-in sprite travels by reference only.
    EXPECT_FALSE(doc.contains("sprite"));

    // The same emitter written twice gives the same text.
    const QByteArray once = QJsonDocument(ParticlePresetFiles::toJson("Mine", fx)).toJson();
    EXPECT_EQ(QJsonDocument(ParticlePresetFiles::toJson("Mine", fx)).toJson(), once);

    // Read back: the colours as they showed, unlinked.
    SceneFx back;
    ASSERT_TRUE(ParticlePresetFiles::fromJson(doc, back));
    EXPECT_EQ(back.particleColor, QColor(1, 2, 3));
    EXPECT_FALSE(back.particleColorLink.linked);
    // The seventh digit was lost in writing, so the value read is the rounded one and not the
    // 0.1234567 that was set.
    EXPECT_EQ(back.particleEmitRate, 0.123457);
    EXPECT_EQ(back.particleOpacityCurve, presetCurve(3));
    EXPECT_EQ(back.particleSpriteRef, QStringLiteral("builtin:spark"));
}

// A preset whose emitter draws a sprite of the open project brings it into My Sprites when it is
// read, so that the preset's sprite outlives the project: the ref read is a "user:" one with the
// same pixels, also while the project still holds the set.
TEST_F(ParticleLibraryTest, AProjectSpriteReadFromAPresetIsPromotedToMySprites)
{
    const QByteArray packed = ParticleSprites::packSet(twoCellSet(QStringLiteral("Ours")));
    const QString project = ParticleSprites::adoptEmbedded(QString(), packed);
    ASSERT_TRUE(project.startsWith(QLatin1String("project:"))) << project.toStdString();
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleSpriteRef = project;
    const QJsonObject doc = ParticlePresetFiles::toJson("x", fx);
    ASSERT_TRUE(doc.contains("sprite"));

    SceneFx back;
    ASSERT_TRUE(ParticlePresetFiles::fromJson(doc, back));
    ASSERT_TRUE(back.particleSpriteRef.startsWith(QLatin1String("user:")))
        << back.particleSpriteRef.toStdString();
    const ParticleSpriteSet* set = ParticleSprites::find(back.particleSpriteRef);
    ASSERT_NE(set, nullptr);
    // Only the sheets are compared, so the name passed to twoCellSet plays no part.
    EXPECT_EQ(set->sheet, twoCellSet(QString()).sheet);
    EXPECT_EQ(QDir(ParticleSprites::userLibraryDir()).entryList(QDir::Files).size(), 1);
}

// Follows one preset through three situations: its set is still in the library, its set has been
// deleted, and its embedded bytes are unusable. Reading succeeds in all three; what differs is the
// ref that comes out and whether a file is added.
TEST_F(ParticleLibraryTest, EmbeddedSpritesTravelAndLandInTheUserLibraryOnce)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    // A ref that finds no set has no pixels to embed, so the document simply goes without a
    // sprite, as it does for an empty ref.
    fx.particleSpriteRef = QStringLiteral("user:missing");
    EXPECT_FALSE(ParticlePresetFiles::toJson("x", fx).contains("sprite"));
    fx.particleSpriteRef.clear();
    EXPECT_FALSE(ParticlePresetFiles::toJson("x", fx).contains("sprite"));

    const QString mine = ParticleSprites::saveUserSet(twoCellSet(QStringLiteral("Mine")));
    fx.particleSpriteRef = mine;
    const QJsonObject doc = ParticlePresetFiles::toJson("x", fx);
    ASSERT_TRUE(doc.contains("sprite"));

    // Its own set is still there: kept, nothing added to the library.
    SceneFx back;
    ASSERT_TRUE(ParticlePresetFiles::fromJson(doc, back));
    EXPECT_EQ(back.particleSpriteRef, mine);
    EXPECT_EQ(QDir(ParticleSprites::userLibraryDir()).entryList(QDir::Files).size(), 1);

    // Elsewhere (the set is gone): the sprite becomes a new user set with the same pixels.
    ASSERT_TRUE(ParticleSprites::deleteUserSet(mine));
    ASSERT_TRUE(ParticlePresetFiles::fromJson(doc, back));
    ASSERT_TRUE(back.particleSpriteRef.startsWith(QLatin1String("user:")));
    // The set restored from the embedded bytes gets a ref of its own; the deleted one is not
    // revived. The library again holds one file, the new one, since the old was deleted.
    EXPECT_NE(back.particleSpriteRef, mine);
    ASSERT_NE(ParticleSprites::find(back.particleSpriteRef), nullptr);
    EXPECT_EQ(ParticleSprites::find(back.particleSpriteRef)->sheet, twoCellSet(QString()).sheet);
    EXPECT_EQ(QDir(ParticleSprites::userLibraryDir()).entryList(QDir::Files).size(), 1);

    // Bytes that are no sprite set leave the ref as the fields gave it.
    QJsonObject broken = doc;
    // The text is valid base64, so decoding works and it is the unpacking that fails. The ref then
    // comes from the fields and names the deleted set, replacing the newer ref still held from the
    // read before.
    broken.insert("sprite", QString::fromLatin1(QByteArray("nothing").toBase64()));
    ASSERT_TRUE(ParticlePresetFiles::fromJson(broken, back));
    EXPECT_EQ(back.particleSpriteRef, mine);
}
