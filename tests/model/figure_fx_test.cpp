/*
 * Checks FigureFx, a single record with the parameters of all effect types side by side, and above
 * all its equality. For a known type the comparison takes in the type, the enabled flag and the
 * fields of that type, and leaves out those of other types. The bumpField overloads give a field
 * of each kind another value, and a table that names the type of each field lets every type be
 * tried against every entry. The rest covers defaults, the tolerance for gradients, NaN, an
 * unknown type and the way through a QVariant.
 */
#include "model/figure_fx.h"

#include "common/test_support.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A value other than the one given, of each kind of field an effect record holds.
void bumpField(double& v)
{
    // A whole step, far above rounding error. It needs a finite value small enough for the
    // addition to show; NaN would stay NaN.
    v += 1.0;
}
void bumpField(int& v)
{
    v += 1;
}
void bumpField(bool& v)
{
    v = !v;
}
// Two colours are needed: a field that already held 1, 2, 3 would not change if it were set to
// that again, and the table test would then compare two equal records.
void bumpField(QColor& v)
{
    v = v == QColor(1, 2, 3) ? QColor(4, 5, 6) : QColor(1, 2, 3);
}
// The result starts with 1, 2, 3, which is a change in itself for a gradient that starts with
// another colour. If the field starts with it already, as after one call, the end colour 7, 8, 9
// sets it apart from the 4, 5, 6 of that first call.
void bumpField(GradientData& v)
{
    v = GradientData::twoColor(
        QColor(1, 2, 3), v.primaryColor() == QColor(1, 2, 3) ? QColor(7, 8, 9) : QColor(4, 5, 6),
        0);
}
// Changes both parts at once. Adding a letter gives a different id even when the old one is empty.
void bumpField(ColorLink& v)
{
    v = ColorLink{!v.linked, v.swatchId + QStringLiteral("x")};
}

} // namespace

TEST(FigureFxTest, DefaultIsAnEnabledBlurWithoutClip)
{
    const FigureFx fx;
    EXPECT_EQ(fx.type, FigureFxBlur);
    EXPECT_TRUE(fx.enabled);
    EXPECT_EQ(fx.clipId, -1);
    EXPECT_EQ(fx.blurRadius, 10.0);
    EXPECT_EQ(fx.blurCenterX, 50.0);
    EXPECT_EQ(fx.blurCenterY, 50.0);
    EXPECT_EQ(fx.glowColor, QColor(255, 0, 0));
    // The plain colour and the gradient are separate fields, and by default they agree: a solid
    // gradient of the same red.
    EXPECT_EQ(fx.glowGradient, GradientData::solid(QColor(255, 0, 0)));
    EXPECT_EQ(fx.dropColor, QColor(128, 128, 128));
    EXPECT_EQ(fx.chromaKeyColor, QColor(0, 180, 0));
    EXPECT_EQ(fx.auraColor, QColor(140, 220, 255));
    EXPECT_EQ(fx.auraLightningGradient.primaryColor(), QColor(255, 244, 210));
    EXPECT_EQ(fx.auraSegmentId, -1);
    EXPECT_TRUE(fx.turbPinEdges);
    EXPECT_FALSE(fx.glowColorLink.linked);
    EXPECT_TRUE(fx.glowColorLink.swatchId.isEmpty());
}

TEST(FigureFxTest, OnlyTheFieldsOfTheTypeTakePart)
{
    FigureFx glowA;
    glowA.type = FigureFxGlow;
    FigureFx glowB = glowA;
    // The blur radius means nothing to a glow, so a difference in it must not count.
    glowB.blurRadius = 99.0;
    EXPECT_EQ(glowA, glowB);

    FigureFx blurA;
    FigureFx blurB;
    blurB.blurRadius = 11.0;
    EXPECT_NE(blurA, blurB);

    // The clip id ties an effect to a clip and is no part of its look, so giving an effect its id
    // must not make it count as changed.
    FigureFx clip = blurA;
    clip.clipId = 7;
    EXPECT_EQ(blurA, clip);

    // The enabled flag belongs to no single type, yet it counts.
    FigureFx disabled = blurA;
    disabled.enabled = false;
    EXPECT_NE(blurA, disabled);

    FigureFx other = blurA;
    other.type = FigureFxWave;
    EXPECT_NE(blurA, other);
}

TEST(FigureFxTest, PaintsCompareWithinTheirTolerance)
{
    FigureFx a;
    a.type = FigureFxGlow;
    a.glowGradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 0);
    FigureFx b = a;
    // A stop moved by 0.0000005 still counts as equal, while 0.000002 does not, so the limit lies
    // between the two. Without a tolerance, rounding in a stop position would make an effect look
    // changed.
    b.glowGradient.stops[1].position = 1.0 - 0.0000005;
    EXPECT_EQ(a, b);
    b.glowGradient.stops[1].position = 1.0 - 0.000002;
    EXPECT_NE(a, b);

    // The colour and the gradient stay the same here; the link alone has to make the difference.
    FigureFx linked = a;
    linked.glowColorLink = ColorLink{true, "sw1"};
    EXPECT_NE(a, linked);
}

// Every field of the record against every type: a type sees a change of each of its own fields
// and of no other. The field and the type it belongs to are those of the record's table.
TEST(FigureFxTest, EachTypeComparesExactlyItsOwnFields)
{
    // The type is the number of the effect type that owns the field, in the same numbering the
    // loop below assigns to the record.
    struct Field
    {
        const char* name;
        int type;
        std::function<void(FigureFx&)> change;
    };
    // A field that is added to the record needs an entry here, or nothing in this test would
    // notice that the comparison leaves it out or counts it for the wrong type. The last two
    // entries step the target point by only 1e-13. The equality of QPointF is fuzzy and takes so
    // small a step near zero for none, so the record has to compare the two coordinates exactly.
    const Field fields[] = {
        {"blurRadius", 0, [](FigureFx& f) { bumpField(f.blurRadius); }},
        {"blurDirectional", 0, [](FigureFx& f) { bumpField(f.blurDirectional); }},
        {"blurZoom", 0, [](FigureFx& f) { bumpField(f.blurZoom); }},
        {"blurSpin", 0, [](FigureFx& f) { bumpField(f.blurSpin); }},
        {"blurAngle", 0, [](FigureFx& f) { bumpField(f.blurAngle); }},
        {"blurCenterX", 0, [](FigureFx& f) { bumpField(f.blurCenterX); }},
        {"blurCenterY", 0, [](FigureFx& f) { bumpField(f.blurCenterY); }},
        {"glowBlurRadius", 1, [](FigureFx& f) { bumpField(f.glowBlurRadius); }},
        {"glowStrength", 1, [](FigureFx& f) { bumpField(f.glowStrength); }},
        {"glowColor", 1, [](FigureFx& f) { bumpField(f.glowColor); }},
        {"glowGradient", 1, [](FigureFx& f) { bumpField(f.glowGradient); }},
        {"glowColorLink", 1, [](FigureFx& f) { bumpField(f.glowColorLink); }},
        {"outlineWidth", 2, [](FigureFx& f) { bumpField(f.outlineWidth); }},
        {"outlineColor", 2, [](FigureFx& f) { bumpField(f.outlineColor); }},
        {"outlineGradient", 2, [](FigureFx& f) { bumpField(f.outlineGradient); }},
        {"outlineColorLink", 2, [](FigureFx& f) { bumpField(f.outlineColorLink); }},
        {"outlinePosition", 2, [](FigureFx& f) { bumpField(f.outlinePosition); }},
        {"dropXOffset", 3, [](FigureFx& f) { bumpField(f.dropXOffset); }},
        {"dropYOffset", 3, [](FigureFx& f) { bumpField(f.dropYOffset); }},
        {"dropColor", 3, [](FigureFx& f) { bumpField(f.dropColor); }},
        {"dropGradient", 3, [](FigureFx& f) { bumpField(f.dropGradient); }},
        {"dropColorLink", 3, [](FigureFx& f) { bumpField(f.dropColorLink); }},
        {"dropBlurRadius", 3, [](FigureFx& f) { bumpField(f.dropBlurRadius); }},
        {"dropSpread", 3, [](FigureFx& f) { bumpField(f.dropSpread); }},
        {"dropInner", 3, [](FigureFx& f) { bumpField(f.dropInner); }},
        {"colorizeColor", 4, [](FigureFx& f) { bumpField(f.colorizeColor); }},
        {"colorizeGradient", 4, [](FigureFx& f) { bumpField(f.colorizeGradient); }},
        {"colorizeColorLink", 4, [](FigureFx& f) { bumpField(f.colorizeColorLink); }},
        {"colorizeStrength", 4, [](FigureFx& f) { bumpField(f.colorizeStrength); }},
        {"motionBlurLength", 5, [](FigureFx& f) { bumpField(f.motionBlurLength); }},
        {"motionBlurAngle", 5, [](FigureFx& f) { bumpField(f.motionBlurAngle); }},
        {"lightPosX", 6, [](FigureFx& f) { bumpField(f.lightPosX); }},
        {"lightPosY", 6, [](FigureFx& f) { bumpField(f.lightPosY); }},
        {"lightHeight", 6, [](FigureFx& f) { bumpField(f.lightHeight); }},
        {"lightColor", 6, [](FigureFx& f) { bumpField(f.lightColor); }},
        {"lightGradient", 6, [](FigureFx& f) { bumpField(f.lightGradient); }},
        {"lightColorLink", 6, [](FigureFx& f) { bumpField(f.lightColorLink); }},
        {"lightIntensity", 6, [](FigureFx& f) { bumpField(f.lightIntensity); }},
        {"ambientStrength", 6, [](FigureFx& f) { bumpField(f.ambientStrength); }},
        {"specularStrength", 6, [](FigureFx& f) { bumpField(f.specularStrength); }},
        {"lightBevelRadius", 6, [](FigureFx& f) { bumpField(f.lightBevelRadius); }},
        {"lightCoverage", 6, [](FigureFx& f) { bumpField(f.lightCoverage); }},
        {"lightColorInfluence", 6, [](FigureFx& f) { bumpField(f.lightColorInfluence); }},
        {"chromaKeyColor", 7, [](FigureFx& f) { bumpField(f.chromaKeyColor); }},
        {"chromaKeyTolerance", 7, [](FigureFx& f) { bumpField(f.chromaKeyTolerance); }},
        {"chromaKeySoftness", 7, [](FigureFx& f) { bumpField(f.chromaKeySoftness); }},
        {"turbAmount", 8, [](FigureFx& f) { bumpField(f.turbAmount); }},
        {"turbSize", 8, [](FigureFx& f) { bumpField(f.turbSize); }},
        {"turbOffsetX", 8, [](FigureFx& f) { bumpField(f.turbOffsetX); }},
        {"turbOffsetY", 8, [](FigureFx& f) { bumpField(f.turbOffsetY); }},
        {"turbSpeedX", 8, [](FigureFx& f) { bumpField(f.turbSpeedX); }},
        {"turbSpeedY", 8, [](FigureFx& f) { bumpField(f.turbSpeedY); }},
        {"turbComplexity", 8, [](FigureFx& f) { bumpField(f.turbComplexity); }},
        {"turbEvolution", 8, [](FigureFx& f) { bumpField(f.turbEvolution); }},
        {"turbEvolutionSpeed", 8, [](FigureFx& f) { bumpField(f.turbEvolutionSpeed); }},
        {"turbType", 8, [](FigureFx& f) { bumpField(f.turbType); }},
        {"turbPinEdges", 8, [](FigureFx& f) { bumpField(f.turbPinEdges); }},
        {"turbSeed", 8, [](FigureFx& f) { bumpField(f.turbSeed); }},
        {"waveHeight", 12, [](FigureFx& f) { bumpField(f.waveHeight); }},
        {"waveWidth", 12, [](FigureFx& f) { bumpField(f.waveWidth); }},
        {"wavePhase", 12, [](FigureFx& f) { bumpField(f.wavePhase); }},
        {"waveSpeed", 12, [](FigureFx& f) { bumpField(f.waveSpeed); }},
        {"waveAngle", 12, [](FigureFx& f) { bumpField(f.waveAngle); }},
        {"pixelateSize", 9, [](FigureFx& f) { bumpField(f.pixelateSize); }},
        {"pixelateHardAlpha", 9, [](FigureFx& f) { bumpField(f.pixelateHardAlpha); }},
        {"bloomRadius", 10, [](FigureFx& f) { bumpField(f.bloomRadius); }},
        {"bloomStrength", 10, [](FigureFx& f) { bumpField(f.bloomStrength); }},
        {"bloomThreshold", 10, [](FigureFx& f) { bumpField(f.bloomThreshold); }},
        {"bloomColor", 10, [](FigureFx& f) { bumpField(f.bloomColor); }},
        {"bloomGradient", 10, [](FigureFx& f) { bumpField(f.bloomGradient); }},
        {"bloomColorLink", 10, [](FigureFx& f) { bumpField(f.bloomColorLink); }},
        {"bloomLimitOverflow", 10, [](FigureFx& f) { bumpField(f.bloomLimitOverflow); }},
        {"auraMode", 11, [](FigureFx& f) { bumpField(f.auraMode); }},
        {"auraSegmentId", 11, [](FigureFx& f) { bumpField(f.auraSegmentId); }},
        {"auraColor", 11, [](FigureFx& f) { bumpField(f.auraColor); }},
        {"auraGradient", 11, [](FigureFx& f) { bumpField(f.auraGradient); }},
        {"auraLightningColor", 11, [](FigureFx& f) { bumpField(f.auraLightningColor); }},
        {"auraLightningGradient", 11, [](FigureFx& f) { bumpField(f.auraLightningGradient); }},
        {"auraChargeSprite", 11, [](FigureFx& f) { bumpField(f.auraChargeSprite); }},
        {"auraColorVariance", 11, [](FigureFx& f) { bumpField(f.auraColorVariance); }},
        {"auraIntensity", 11, [](FigureFx& f) { bumpField(f.auraIntensity); }},
        {"auraEnergy", 11, [](FigureFx& f) { bumpField(f.auraEnergy); }},
        {"auraSpread", 11, [](FigureFx& f) { bumpField(f.auraSpread); }},
        {"auraLength", 11, [](FigureFx& f) { bumpField(f.auraLength); }},
        {"auraBranches", 11, [](FigureFx& f) { bumpField(f.auraBranches); }},
        {"auraOrigin", 11, [](FigureFx& f) { bumpField(f.auraOrigin); }},
        {"auraAngle", 11, [](FigureFx& f) { bumpField(f.auraAngle); }},
        {"auraTargetSet", 11, [](FigureFx& f) { bumpField(f.auraTargetSet); }},
        {"auraTarget.x", 11, [](FigureFx& f) { f.auraTarget.setX(f.auraTarget.x() + 1e-13); }},
        {"auraTarget.y", 11, [](FigureFx& f) { f.auraTarget.setY(f.auraTarget.y() + 1e-13); }},
    };
    for (int type = 0; type <= 12; ++type) {
        for (const Field& field : fields) {
            // A new pair for each entry, so that changes don't add up and a failure points to one
            // field.
            FigureFx a;
            // Set before the copy is made, so both records have the same type and differ in the
            // changed field alone.
            a.type = type;
            FigureFx b = a;
            field.change(b);
            // Equality is expected exactly when the field belongs to another type. A changed
            // blurRadius, for example, must make two records of type 0 differ and leave two of
            // type 1 equal.
            EXPECT_EQ(a == b, field.type != type) << "type " << type << ", " << field.name;
        }
    }
}

TEST(FigureFxTest, EveryTypeSeesAChangeOfItsOwnFields)
{
    struct Case
    {
        int type;
        std::function<void(FigureFx&)> change;
    };
    // One entry for each type, given by its constant where the table above uses plain numbers.
    // Each change has to set a value other than the default, or the final check would fail
    // although the comparison is right.
    const Case cases[] = {
        {FigureFxBlur, [](FigureFx& f) { f.blurSpin = true; }},
        {FigureFxGlow, [](FigureFx& f) { f.glowColor = Qt::green; }},
        {FigureFxOutline, [](FigureFx& f) { f.outlinePosition = 2; }},
        {FigureFxDropShadow, [](FigureFx& f) { f.dropInner = true; }},
        {FigureFxColorize, [](FigureFx& f) { f.colorizeColorLink.swatchId = "x"; }},
        {FigureFxDirectionalBlur, [](FigureFx& f) { f.motionBlurAngle = 1.0; }},
        {FigureFxLightHighlight, [](FigureFx& f) { f.lightColorInfluence = 0.5; }},
        {FigureFxChromaKey, [](FigureFx& f) { f.chromaKeySoftness = 0.5; }},
        {FigureFxTurbulentDisplace, [](FigureFx& f) { f.turbSeed = 3; }},
        {FigureFxPixelate, [](FigureFx& f) { f.pixelateHardAlpha = true; }},
        {FigureFxBloom, [](FigureFx& f) { f.bloomLimitOverflow = true; }},
        {FigureFxEnergy, [](FigureFx& f) { f.auraTarget.setY(1e-13); }},
        {FigureFxWave, [](FigureFx& f) { f.waveAngle = 45.0; }},
    };
    for (const Case& c : cases) {
        FigureFx a;
        a.type = c.type;
        FigureFx b = a;
        // Checked before the change, so that the difference found afterwards comes from the change
        // and not from a type whose records never equal their copies.
        EXPECT_EQ(a, b) << c.type;
        c.change(b);
        EXPECT_NE(a, b) << c.type;
    }
}

TEST(FigureFxTest, NanNeverEquals)
{
    FigureFx a;
    // The default type is the blur, so this field takes part in the comparison. NaN is unequal
    // even to itself, so a record that holds one in such a field counts as changed against its own
    // copy.
    a.blurAngle = std::nan("");
    const FigureFx b = a;
    EXPECT_NE(a, b);
}

// A record of a type this build does not know equals its own copy (it used to equal nothing,
// which made every such entry look changed), and still differs when any field differs.
TEST(FigureFxTest, UnknownTypeEqualsItsCopy)
{
    FigureFx a;
    // The known types run from 0 to 12. A type outside them has no fields of its own to compare,
    // so those of all types count: waveHeight belongs to type 12 and glowColor to type 1, and each
    // must be noticed.
    a.type = 42;
    const FigureFx copy = a;
    EXPECT_EQ(a, copy);
    FigureFx changed = a;
    changed.waveHeight = 1.0;
    EXPECT_NE(a, changed);
    // Starts again from an equal record, so that the glow colour is the only difference left.
    changed = a;
    changed.glowColor = Qt::blue;
    EXPECT_NE(a, changed);
}

TEST(FigureFxTest, TravelsInVariants)
{
    FigureFx a;
    a.type = FigureFxOutline;
    const QVariant v = QVariant::fromValue(a);
    // Compared with the record's own equality, so for this outline the check covers the outline
    // fields and not those of other types.
    EXPECT_EQ(v.value<FigureFx>(), a);
    // The two variants hold separate records, so they are equal only if QVariant compares the
    // contents.
    EXPECT_TRUE(v == QVariant::fromValue(a));
}
