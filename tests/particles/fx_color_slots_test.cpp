/*
 * Checks how a slot number picks the colour link and stored gradient of a figure or scene effect,
 * and how paint is read from and written to that slot. Reading prefers a linked palette swatch,
 * then the stored gradient, then a default colour. Writing sorts the gradient's stops and keeps
 * the older single-colour fields in step where a slot has one. Only the reading test uses the
 * fixture, since it needs swatches in the shared palette; the others work on local effects and
 * pass their paint in directly.
 */
#include "particles/fx_color_slots.h"

#include "color/linked_color_resolver.h"

#include <gtest/gtest.h>

namespace {

// Adds swatches to the project palette and takes them away again.
struct FxColorSlotPalette : ::testing::Test
{
    // Borrowed and shared with other tests in the process, so whatever is added has to be removed
    // again.
    ColorPalette* palette = LinkedColorResolver::activeProjectPalette();
    int added = 0;

    void addSwatch(const QString& id, const GradientData& paint)
    {
        PaletteSwatch s;
        s.id = id;
        s.paint = paint;
        palette->swatches.append(s);
        ++added;
    }
    void TearDown() override
    {
        // Takes entries off the end, which is right only while tests append through addSwatch and
        // nothing else. With one swatch added, the loop removes one and stops at zero.
        while (added-- > 0)
            palette->swatches.removeLast();
    }
};

GradientData slotTwoStops(const QColor& a, const QColor& b)
{
    GradientData g;
    g.stops = {GradientStop{1.0, b}, GradientStop{0.0, a}}; // unsorted until normalised
    return g;
}

// Compares addresses rather than values, since the members of a new effect could be equal and hide
// a wrong choice.
TEST(FxColorSlots, MembersBySlotAndTheFirstSlotForOthers)
{
    FigureFx fx;
    SceneFx scene;
    EXPECT_EQ(&figureFxColorLink(fx, FxColorSlotShadow), &fx.dropColorLink);
    EXPECT_EQ(&figureFxStoredGradient(fx, FxColorSlotBloom), &fx.bloomGradient);
    // Numbers outside a figure effect's slots, such as 6 and -3, fall back to glow. A scene effect
    // falls back to its particle colour instead.
    EXPECT_EQ(&figureFxColorLink(fx, 6), &fx.glowColorLink);
    EXPECT_EQ(&figureFxStoredGradientMut(fx, -3), &fx.glowGradient);
    EXPECT_EQ(&sceneFxStoredGradient(scene, 2), &scene.particleColorGradient);
    EXPECT_EQ(&sceneFxColorLinkMut(scene, FxColorSlotLightGlow), &scene.lightGlowLink);
    EXPECT_EQ(&sceneFxStoredGradientMut(scene, FxColorSlotParticleOutline),
              &scene.particleOutlineGradient);
    EXPECT_EQ(&sceneFxColorLink(scene, FxColorSlotParticleEnd), &scene.particleColorEndLink);
}

TEST_F(FxColorSlotPalette, ResolutionFallsBackToTheDefaultAndTheStoredPaint)
{
    FigureFx bloom;
    bloom.type = FigureFxBloom;
    bloom.bloomGradient.stops.clear();
    const GradientData white = resolveFigureFxGradient(bloom, FxColorSlotBloom);
    ASSERT_EQ(white.stops.size(), 1u);
    EXPECT_EQ(white.primaryColor(), QColor(255, 255, 255));

    FigureFx glow;
    glow.glowGradient = GradientData(QColor(1, 2, 3));
    // No swatch has the id "gone", so the link cannot be resolved and the stored paint is used.
    glow.glowColorLink = ColorLink{true, "gone"};
    EXPECT_EQ(resolveFigureFxGradient(glow, FxColorSlotGlow), GradientData(QColor(1, 2, 3)));

    addSwatch("here", GradientData(QColor(9, 9, 9)));
    // Now the swatch exists, and its (9, 9, 9) wins over the stored (1, 2, 3).
    glow.glowColorLink.swatchId = "here";
    EXPECT_EQ(resolveFigureFxGradient(glow, FxColorSlotGlow).primaryColor(), QColor(9, 9, 9));

    SceneFx light;
    light.type = SceneFxLightEffects;
    light.lightGlowGradient.stops.clear();
    // The default depends on the slot: an empty light glow gives this blue, while an empty bloom
    // gave white.
    EXPECT_EQ(resolveSceneFxGradient(light, FxColorSlotLightGlow).primaryColor(),
              QColor(120, 170, 255));
}

TEST(FxColorSlots, LinkingAndUnlinkingStoreTheNormalisedPaint)
{
    SceneFx scene;
    scene.type = SceneFxLightEffects;
    const SceneFx before = scene;
    // Red is passed second but sits at position 0.0, so after sorting it is the first stop and the
    // colour returned.
    const QColor first = applyLinkedSceneFxColor(scene, FxColorSlotLightCore, "sw-1",
                                                 slotTwoStops(Qt::red, Qt::blue));
    EXPECT_EQ(first, QColor(Qt::red));
    EXPECT_EQ(scene.lightCoreLink, (ColorLink{true, "sw-1"}));
    ASSERT_EQ(scene.lightCoreGradient.stops.size(), 2u);
    EXPECT_EQ(scene.lightCoreGradient.stops[0].color, QColor(Qt::red)) << "sorted";
    // The light core slot has no single-colour field, so linking it must leave both particle
    // colours alone.
    EXPECT_EQ(scene.particleColor, before.particleColor);
    EXPECT_EQ(scene.particleColorEnd, before.particleColorEnd);

    const QColor start = applyLinkedSceneFxColor(scene, FxColorSlotParticleStart, "sw-2",
                                                 GradientData(QColor(5, 6, 7)));
    EXPECT_EQ(scene.particleColor, QColor(5, 6, 7));
    EXPECT_EQ(start, QColor(5, 6, 7));

    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropColorLink = ColorLink{true, "x"};
    shadow.dropColor = Qt::green;
    GradientData empty;
    empty.stops.clear();
    // Unlinking with an empty paint stores mid grey in both the colour and the gradient; the
    // earlier green does not survive.
    materializeFigureFxColor(shadow, FxColorSlotShadow, empty);
    EXPECT_EQ(shadow.dropColorLink, ColorLink());
    EXPECT_EQ(shadow.dropColor, QColor(128, 128, 128));
    EXPECT_EQ(shadow.dropGradient.primaryColor(), QColor(128, 128, 128));

    SceneFx outline;
    materializeSceneFxColor(outline, FxColorSlotParticleOutline, GradientData(QColor(1, 1, 1)));
    EXPECT_EQ(outline.particleOutlineGradient.primaryColor(), QColor(1, 1, 1));

    SceneFx synced;
    EXPECT_EQ(syncScenePrimaryColor(synced, FxColorSlotParticleEnd, GradientData(Qt::cyan)),
              QColor(Qt::cyan));
    EXPECT_EQ(synced.particleColorEnd, QColor(Qt::cyan));
    // Copied after the first sync, so the comparison covers only the light core call, which has no
    // single colour to update.
    const SceneFx untouched = synced;
    syncScenePrimaryColor(synced, FxColorSlotLightCore, GradientData(Qt::cyan));
    EXPECT_EQ(synced, untouched);
}

} // namespace
