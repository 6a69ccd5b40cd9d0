/*
 * Checks the catalogue that maps property ids to the fields of figure and scene effects, and the
 * key handling built on it. Values travel both ways: seeding and syncing copy an effect's fields
 * into a clip's properties, and applying a clip evaluates those properties at a frame and writes
 * them back to the fields. Each effect type has its own ordered id list, and the tests index a
 * clip's properties by that order, so reordering a list breaks them.
 */
#include "model/fx_property_catalog.h"

#include "model/interpolation_options.h"

#include <gtest/gtest.h>

namespace {

// The kind is left at its default, which is real.
FxValue catalogReal(double v)
{
    FxValue value;
    value.v = v;
    return value;
}

FxValue catalogInt(int v)
{
    FxValue value;
    value.kind = FxValueInt;
    value.intValue = v;
    return value;
}

FxValue catalogColor(const QColor& c)
{
    FxValue value;
    value.kind = FxValueColor;
    value.color = c;
    return value;
}

FigureFx catalogFigure(int type)
{
    FigureFx fx;
    fx.type = type;
    return fx;
}

SceneFx catalogScene(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

// Builds an animated property from tuples of frame, value and tween. Keys are appended as given,
// so callers list them by rising frame.
FxProperty keyedReal(std::vector<std::tuple<int, double, int>> keys)
{
    FxProperty property;
    property.id = "glowStrength";
    property.animated = true;
    for (const auto& [frame, value, tween] : keys)
        property.keys.push_back(FxValueKey{frame, catalogReal(value), tween});
    return property;
}

} // namespace

TEST(FxPropertyCatalog, IdsPerTypeInCatalogOrder)
{
    // Some effect types have nothing to key, and type numbers outside the known range give an
    // empty list as well.
    EXPECT_TRUE(sceneFxPropertyIds(SceneFxParticles).empty());
    EXPECT_TRUE(sceneFxPropertyIds(SceneFxLightEffects).empty());
    EXPECT_TRUE(sceneFxPropertyIds(SceneFxInvert).empty());
    EXPECT_TRUE(sceneFxPropertyIds(42).empty());
    EXPECT_TRUE(figureFxPropertyIds(-1).empty());
    const std::vector<QString> oldTv = {"crtScanlines", "crtLineSpacing", "crtCurvature",
                                        "crtRgbFringe", "crtLineColor",   "crtStrength"};
    EXPECT_EQ(sceneFxPropertyIds(SceneFxOldTv), oldTv);
    EXPECT_EQ(figureFxPropertyIds(FigureFxGlow),
              (std::vector<QString>{"glowColor", "glowBlurRadius", "glowStrength"}));

    // The table sizes: 38 scene and 75 figure properties.
    std::size_t scene = 0, figure = 0;
    // The sums catch a property that was added or dropped, which the round trip below cannot
    // notice because it visits only the ids that are listed.
    for (int t = 0; t < kSceneFxTypeCount; ++t)
        scene += sceneFxPropertyIds(t).size();
    for (int t = 0; t < kFigureFxTypeCount; ++t)
        figure += figureFxPropertyIds(t).size();
    EXPECT_EQ(scene, 38u);
    EXPECT_EQ(figure, 75u);
}

TEST(FxPropertyCatalog, EveryIdReadsBackWhatWasWritten)
{
    // A write of a value distinct from the default of each property, then a read, per type.
    for (int t = 0; t < kFigureFxTypeCount; ++t) {
        FigureFx fx = catalogFigure(t);
        for (const QString& id : figureFxPropertyIds(t)) {
            // Starting from the value just read gives the right kind for the property. Several
            // members are then changed at once, so the loop need not know which one that kind
            // uses.
            FxValue v = readFigureFxProperty(fx, id);
            v.v += 3.5;
            v.y += 1.5;
            v.intValue += 2;
            v.flag = !v.flag;
            v.color = QColor(1, 2, 3, 4);
            writeFigureFxProperty(fx, id, v);
            // Equality looks only at the members that belong to the kind, so the other changed
            // members do not disturb this check.
            EXPECT_EQ(readFigureFxProperty(fx, id), v) << qPrintable(id);
        }
    }
    for (int t = 0; t < kSceneFxTypeCount; ++t) {
        SceneFx fx = catalogScene(t);
        for (const QString& id : sceneFxPropertyIds(t)) {
            FxValue v = readSceneFxProperty(fx, id);
            v.v += 3.5;
            v.flag = !v.flag;
            v.color = QColor(1, 2, 3, 4);
            writeSceneFxProperty(fx, id, v);
            EXPECT_EQ(readSceneFxProperty(fx, id), v) << qPrintable(id);
        }
    }
}

TEST(FxPropertyCatalog, ReadAndWriteFollowTheRecordsTypeAndTheEntrysKind)
{
    // "glowColor" belongs to Glow: on a Blur record it reads as the default real 0.
    const FxValue read = readFigureFxProperty(catalogFigure(FigureFxBlur), "glowColor");
    EXPECT_EQ(read.kind, FxValueReal);
    EXPECT_EQ(read.v, 0.0);
    EXPECT_EQ(readFigureFxProperty(catalogFigure(FigureFxBlur), "BlurRadius"), FxValue())
        << "ids are case-sensitive";

    // The entry decides which member is taken: an int value written to a real property writes
    // its (unset) real member.
    FigureFx blur = catalogFigure(FigureFxBlur);
    writeFigureFxProperty(blur, "blurRadius", catalogInt(7));
    EXPECT_EQ(blur.blurRadius, 0.0);

    // A colour write also turns the paint's first stop; Chroma Key's colour has no paint.
    FigureFx glow = catalogFigure(FigureFxGlow);
    glow.glowColor = Qt::blue;
    glow.glowGradient = GradientData::twoColor(Qt::blue, Qt::green, 0);
    writeFigureFxProperty(glow, "glowColor", catalogColor(QColor(255, 0, 0)));
    EXPECT_EQ(glow.glowColor, QColor(255, 0, 0));
    EXPECT_EQ(glow.glowGradient.primaryColor(), QColor(255, 0, 0));
    EXPECT_EQ(glow.glowGradient.stops.size(), 2u);

    FigureFx key = catalogFigure(FigureFxChromaKey);
    // The copy allows a check of the whole record: once the colour is put back, any other field
    // the write had touched would show as a difference.
    const FigureFx before = key;
    writeFigureFxProperty(key, "chromaKeyColor", catalogColor(QColor(255, 0, 0)));
    EXPECT_EQ(key.chromaKeyColor, QColor(255, 0, 0));
    key.chromaKeyColor = before.chromaKeyColor;
    EXPECT_EQ(key, before) << "only the colour changed";

    // The Energy target is a point of two reals.
    FigureFx energy = catalogFigure(FigureFxEnergy);
    FxValue point;
    point.kind = FxValuePoint;
    point.v = 0.25;
    point.y = -4.0;
    writeFigureFxProperty(energy, "auraTarget", point);
    EXPECT_EQ(energy.auraTarget, QPointF(0.25, -4.0));

    // Writing an id the type lacks changes nothing.
    FigureFx untouched = catalogFigure(FigureFxBlur);
    writeFigureFxProperty(untouched, "glowStrength", catalogReal(9));
    EXPECT_EQ(untouched.glowStrength, FigureFx().glowStrength);

    SceneFx tv = catalogScene(SceneFxOldTv);
    // An id missing from the type's list is ignored on writing, even though the record has a field
    // of that name.
    writeSceneFxProperty(tv, "crtPhase", catalogReal(0.5));
    EXPECT_EQ(tv.crtPhase, 0.0) << "the scanline phase is not keyable";
}

TEST(FxPropertyCatalog, InterpolatesByKind)
{
    // Integers are not blended. Between 2 and 9 a blend at 0.49 would be about 5.4, but the
    // earlier value holds until one half and the later one takes over exactly there.
    EXPECT_EQ(interpolateFxValue(catalogInt(2), catalogInt(9), 0.49).intValue, 2);
    EXPECT_EQ(interpolateFxValue(catalogInt(2), catalogInt(9), 0.5).intValue, 9);
    const FxValue grey = interpolateFxValue(catalogColor(QColor(0, 0, 0, 255)),
                                            catalogColor(QColor(255, 255, 255, 255)), 0.5);
    EXPECT_EQ(grey.kind, FxValueColor);
    EXPECT_EQ(grey.color, QColor(128, 128, 128, 255)); // 127.5 rounds away from zero
    // A quarter of the way from 1 to 3 is 1 + 2 x 0.25 = 1.5. A progress of 7 is held to 1 and
    // gives the end value.
    EXPECT_DOUBLE_EQ(interpolateFxValue(catalogReal(1), catalogReal(3), 0.25).v, 1.5);
    EXPECT_DOUBLE_EQ(interpolateFxValue(catalogReal(1), catalogReal(3), 7.0).v, 3.0)
        << "t is clamped";
    // Different kinds switch at one half.
    EXPECT_EQ(interpolateFxValue(catalogInt(4), catalogReal(8), 0.4), catalogInt(4));
    EXPECT_EQ(interpolateFxValue(catalogInt(4), catalogReal(8), 0.5), catalogReal(8));
    FxValue a, b;
    // Each coordinate of a point is blended on its own: halfway gives 2 between 0 and 4, and 15
    // between 10 and 20.
    a.kind = b.kind = FxValuePoint;
    a.v = 0;
    a.y = 10;
    b.v = 4;
    b.y = 20;
    const FxValue mid = interpolateFxValue(a, b, 0.5);
    EXPECT_DOUBLE_EQ(mid.v, 2.0);
    EXPECT_DOUBLE_EQ(mid.y, 15.0);
}

TEST(FxPropertyCatalog, ValueAtAFrameTweensWithTheEarlierKeysTween)
{
    using namespace InterpolationOptions;
    struct Case
    {
        FxProperty property;
        double frame;
        double expected;
    };
    // Frame 12.5 is a quarter of the way from 10 to 20 and gives 25, so fractional frames are not
    // rounded. Before the first key and after the last one, the nearest key's value holds.
    const FxProperty linear = keyedReal({{10, 0, Linear}, {20, 100, Linear}});
    // A Hold key keeps its value right up to the next key: frame 19.9 still gives 0 and frame 20
    // gives 50.
    const FxProperty holds = keyedReal({{10, 0, Hold}, {20, 50, Hold}, {30, 100, Linear}});
    // The segment is shaped by the EaseIn of the key at 0. The Linear of the key at 10 would give
    // exactly 5 at the midpoint.
    const FxProperty easeIn = keyedReal({{0, 0, EaseIn}, {10, 10, Linear}});
    const Case cases[] = {
        {linear, 15, 50},
        {linear, 3, 0},
        {linear, 20, 100},
        {linear, 40, 100},
        {linear, 12.5, 25},
        {holds, 10, 0},
        {holds, 19, 0},
        {holds, 19.9, 0},
        {holds, 20, 50},
        {holds, 25, 50},
        {holds, 29, 50},
        {holds, 30, 100},
        {easeIn, 5, 10 * progressAt(0.5, EaseIn)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fxPropertyValueAt(c.property, c.frame).v, c.expected, 1e-12) << c.frame;

    // Unanimated, or animated without keys: the static value.
    FxProperty still = linear;
    // The keys are still there and would give 50 at frame 15, so the 7 shows that the flag alone
    // switches them off.
    still.animated = false;
    still.staticValue = catalogReal(7);
    EXPECT_EQ(fxPropertyValueAt(still, 15).v, 7.0);
    still.animated = true;
    // Here the flag is on and the list is empty, so the evaluation must not assume that an
    // animated property has a first key.
    still.keys.clear();
    EXPECT_EQ(fxPropertyValueAt(still, 15).v, 7.0);
}

TEST(FxPropertyCatalog, SeedingAndSyncingKeepKeysAndTweens)
{
    FigureFx glow = catalogFigure(FigureFxGlow);
    glow.glowStrength = 2.0;
    FxClip clip;
    // Seeding an empty clip creates one property per id in catalogue order: colour at 0, blur
    // radius at 1 and strength at 2. The indexes used below rely on this.
    seedFigureFxProperties(clip, glow);
    ASSERT_EQ(clip.properties.size(), 3u);
    EXPECT_EQ(clip.properties[2].id, "glowStrength");
    EXPECT_EQ(clip.properties[2].staticValue.v, 2.0);
    EXPECT_EQ(clip.properties[0].staticValue.kind, FxValueColor);

    // Animate the blur; a second seed replaces static values and leaves keys alone.
    setFxPropertyKey(clip.properties[1], 10, catalogReal(5), InterpolationOptions::EaseOut);
    glow.glowStrength = 3.0;
    glow.glowBlurRadius = 1.0;
    seedFigureFxProperties(clip, glow);
    EXPECT_EQ(clip.properties[2].staticValue.v, 3.0);
    // The effect now has a blur radius of 1, but the static value stays at the default from the
    // first seed: a keyed property is left alone as a whole, not just its keys.
    EXPECT_EQ(clip.properties[1].staticValue.v, FigureFx().glowBlurRadius);
    ASSERT_EQ(clip.properties[1].keys.size(), 1u);
    EXPECT_EQ(clip.properties[1].keys[0].value.v, 5.0);

    // Sync: a new key takes the first key's tween, a key already there keeps its own.
    glow.enabled = false;
    glow.glowBlurRadius = 8.0;
    // The blur gets a key at frame 4 with value 8. It is placed before the key at 10, since keys
    // are kept in frame order, and it copies the EaseOut that key carries.
    syncFigureFxPropertiesFromValues(clip, glow, 4);
    EXPECT_FALSE(clip.enabled);
    // This reference points into the clip's property vector and is taken after the sync; adding
    // properties to the clip could leave it dangling.
    const FxProperty& blur = clip.properties[1];
    ASSERT_EQ(blur.keys.size(), 2u);
    EXPECT_EQ(blur.keys[0].f, 4);
    EXPECT_EQ(blur.keys[0].value.v, 8.0);
    EXPECT_EQ(blur.keys[0].tween, InterpolationOptions::EaseOut);
    // The key at frame 4 now has the tween Hold. The next sync at that frame must change its value
    // from 8 to 9 without resetting the tween.
    setFxPropertyKey(clip.properties[1], 4, catalogReal(8), InterpolationOptions::Hold);
    glow.glowBlurRadius = 9.0;
    syncFigureFxPropertiesFromValues(clip, glow, 4);
    EXPECT_EQ(clip.properties[1].keys[0].tween, InterpolationOptions::Hold);
    EXPECT_EQ(clip.properties[1].keys[0].value.v, 9.0);
    EXPECT_EQ(clip.properties[2].staticValue.v, 3.0) << "unanimated values stay static";
    EXPECT_TRUE(clip.properties[2].keys.empty());

    // A property without keys that is animated gets a Linear key.
    FxClip scene;
    SceneFx grain = catalogScene(SceneFxGrain);
    seedSceneFxProperties(scene, grain);
    // The flag is set by hand and no key exists, so the sync has no first key whose tween it could
    // copy.
    scene.properties[0].animated = true;
    grain.grainStrength = 0.9;
    syncSceneFxPropertiesFromValues(scene, grain, 12);
    ASSERT_EQ(scene.properties[0].keys.size(), 1u);
    EXPECT_EQ(scene.properties[0].keys[0].tween, InterpolationOptions::Linear);
}

TEST(FxPropertyCatalog, ApplyingAClipWritesEyeIdAndValuesAtTheFrame)
{
    FxClip clip;
    clip.id = 12;
    clip.enabled = false;
    seedSceneFxProperties(clip, catalogScene(SceneFxNoise));
    // Index 1 is the noise size. Its keys run from 0 at frame 0 to 20 at frame 10, so frame 2.5
    // gives 20 x 0.25 = 5.
    setFxPropertyKey(clip.properties[1], 0, catalogReal(0), InterpolationOptions::Linear);
    setFxPropertyKey(clip.properties[1], 10, catalogReal(20), InterpolationOptions::Linear);
    // This id belongs to another effect type. Applying the clip has to skip it, although the scene
    // record does have a field for it.
    FxProperty stranger;
    stranger.id = "grainStrength";
    stranger.staticValue = catalogReal(0.99);
    clip.properties.push_back(stranger);

    SceneFx noise = catalogScene(SceneFxNoise);
    // Besides the property values, applying copies the clip's enabled flag and its id into the
    // effect.
    applySceneFxClipProperties(noise, clip, 2.5);
    EXPECT_FALSE(noise.enabled);
    EXPECT_EQ(noise.clipId, 12);
    EXPECT_DOUBLE_EQ(noise.noiseSize, 5.0);
    EXPECT_EQ(noise.grainStrength, SceneFx().grainStrength) << "Noise has no grain strength";
}
