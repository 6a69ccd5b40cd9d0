// The particle batches of a figure's Energy effects: charge, lightning and shots.
#include "fx/figure_aura_batches.h"

#include "model/fx_types.h"
#include "geometry/geometry_test_figures.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>
#include <numbers>

namespace {

// Figure 1: segment 1 runs from the origin to (100, 0), segment 2 on from there to (100, 60).
Figure energyTestFigure()
{
    // The second bone's vector is an offset from its parent's end, which is how (0, 60) ends up at
    // (100, 60).
    return geomtest::figureWith({geomtest::bone(1, -1, {100, 0}), geomtest::bone(2, 1, {0, 60})});
}

// Only type, style and segment are set; everything else keeps the defaults of FigureFx, and the
// worked numbers below depend on those. A segmentId of -1 names no single segment and still draws.
FigureFx energyTestFx(int mode, int segmentId = -1)
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.auraMode = mode;
    fx.auraSegmentId = segmentId;
    return fx;
}

std::vector<ParticleBatch> energyBatches(const Figure& figure, int frame, const FigureFx& fx)
{
    std::vector<ParticleBatch> out;
    appendFigureAuraBatches(figure, frame, {fx}, out);
    return out;
}

// Joins the sprite ref and the raw memory of the instances, so two batches compare equal only if
// they match bit for bit, with no tolerance. Blend, merge and outline settings are not part of it.
QByteArray energyBatchBytes(const ParticleBatch& batch)
{
    QByteArray bytes = batch.spriteRef.toUtf8();
    bytes.append(reinterpret_cast<const char*>(batch.instances.data()),
                 static_cast<qsizetype>(batch.instances.size() * sizeof(ParticleInstance)));
    return bytes;
}

// Joins the batches in their order, so a swapped pair shows up as a difference too.
QByteArray energyAllBytes(const std::vector<ParticleBatch>& batches)
{
    QByteArray bytes;
    for (const ParticleBatch& b : batches)
        bytes += energyBatchBytes(b);
    return bytes;
}

QStringList energySprites(const std::vector<ParticleBatch>& batches)
{
    QStringList refs;
    for (const ParticleBatch& b : batches)
        refs << b.spriteRef;
    return refs;
}

// Alpha is left out because it varies from particle to particle. One step of an 8-bit channel is
// 1/255, about 0.0039, so the tolerance of 1e-4 still tells neighbouring colours apart.
void expectEnergyColor(const ParticleInstance& p, const QColor& c)
{
    EXPECT_NEAR(p.red, c.redF(), 1e-4);
    EXPECT_NEAR(p.green, c.greenF(), 1e-4);
    EXPECT_NEAR(p.blue, c.blueF(), 1e-4);
}

} // namespace

TEST(EnergyBatches, EachStyleAppendsItsBatchesInOrderAfterWhatWasThere)
{
    const Figure figure = energyTestFigure();
    const QString glow = QStringLiteral("builtin:glow");
    const QString soft = QStringLiteral("builtin:softcircle");
    const QString line = QStringLiteral("builtin:glowline");
    const QString spark = QStringLiteral("builtin:spark");
    struct Case
    {
        int mode;
        QStringList sprites;
    };
    // Mode 0 is the charge alone with two batches, 1 and 2 are lightning and shots with three
    // each, and 3 puts the charge's two before three lightning batches. Modes outside 0 to 3 add
    // nothing.
    for (const Case& c :
         {Case{0, {glow, soft}}, Case{1, {line, line, spark}}, Case{2, {line, line, spark}},
          Case{3, {glow, soft, line, line, spark}}, Case{4, {}}, Case{-1, {}}}) {
        SCOPED_TRACE(c.mode);
        // One batch is there beforehand, so a function that cleared or overwrote the list would be
        // caught. It is erased further down, before the checks that hold for new batches only.
        std::vector<ParticleBatch> out(1);
        out[0].spriteRef = QStringLiteral("earlier");
        appendFigureAuraBatches(figure, 3, {energyTestFx(c.mode)}, out);
        ASSERT_EQ(out.size(), 1u + c.sprites.size());
        EXPECT_EQ(out[0].spriteRef, QStringLiteral("earlier"));
        out.erase(out.begin());
        EXPECT_EQ(energySprites(out), c.sprites);
        for (const ParticleBatch& b : out) {
            EXPECT_FALSE(b.instances.empty());
            EXPECT_EQ(b.blendMode, 1);
            EXPECT_EQ(b.tintMode, 0);
            EXPECT_FALSE(b.mergeEnabled);
            EXPECT_FLOAT_EQ(b.mergeThreshold, 0.45f);
            EXPECT_FLOAT_EQ(b.mergeSoftness, 0.06f);
            EXPECT_FALSE(b.outlineColor.isValid());
            // Only the bolts combine by maximum.
            EXPECT_EQ(b.maxOverlap, b.spriteRef == line);
        }
    }
}

TEST(EnergyBatches, OnlyEnabledEnergyEntriesInRangeOnAUsableLineDraw)
{
    const Figure figure = energyTestFigure();
    // Each refused entry starts from mode 3, which otherwise draws five batches, and changes one
    // field, so an empty result can only come from that field.
    FigureFx hidden = energyTestFx(3);
    hidden.inRange = false;
    EXPECT_TRUE(energyBatches(figure, 3, hidden).empty());
    FigureFx off = energyTestFx(3);
    off.enabled = false;
    EXPECT_TRUE(energyBatches(figure, 3, off).empty());
    FigureFx glowFx = energyTestFx(3);
    glowFx.type = FigureFxGlow;
    EXPECT_TRUE(energyBatches(figure, 3, glowFx).empty());
    // A segment that yields no line, and a figure without segments.
    EXPECT_TRUE(energyBatches(figure, 3, energyTestFx(3, 42)).empty());
    EXPECT_TRUE(energyBatches(Figure(), 3, energyTestFx(3)).empty());
    // Several entries draw in stack order.
    std::vector<ParticleBatch> out;
    // The first entry gives three lightning batches, the hidden one none and the last two charge
    // batches: 3 + 0 + 2 = 5. Index 3 is therefore the first batch of the charge.
    appendFigureAuraBatches(figure, 3, {energyTestFx(1, 2), hidden, energyTestFx(0, 1)}, out);
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3].spriteRef, QStringLiteral("builtin:glow"));
}

TEST(EnergyBatches, AFrameIsAlwaysDrawnAlikeAndBoltsChangeEverySecondFrame)
{
    const Figure figure = energyTestFigure();
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(energyAllBytes(energyBatches(figure, 4, energyTestFx(mode))),
                  energyAllBytes(energyBatches(figure, 4, energyTestFx(mode))));
    }
    // Mode 3 is left out here because its charge part already changes with every frame. Frames 4
    // and 5 share one bolt shape and 6 begins the next pair.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const QByteArray at4 = energyAllBytes(energyBatches(figure, 4, energyTestFx(mode)));
        EXPECT_EQ(energyAllBytes(energyBatches(figure, 5, energyTestFx(mode))), at4);
        EXPECT_NE(energyAllBytes(energyBatches(figure, 6, energyTestFx(mode))), at4);
    }
    // Charge particles move from one frame to the next.
    const auto charge4 = energyBatches(figure, 4, energyTestFx(0));
    const auto charge5 = energyBatches(figure, 5, energyTestFx(0));
    ASSERT_EQ(charge4.size(), 2u);
    ASSERT_EQ(charge5.size(), 2u);
    // Compares the particles in batch 1, not the glow along the line in batch 0.
    EXPECT_NE(energyBatchBytes(charge4[1]), energyBatchBytes(charge5[1]));
}

// Worked by hand from the charge rules for figure 1, segment 1 (0,0)-(100,0) alone, the
// default effect at frame 4: 100 units give 8 particles and 7 glow points, and particle 0
// follows from its seed.
TEST(EnergyBatches, ChargeParticlesFollowTheirSeedsAsWorkedOut)
{
    const Figure figure = geomtest::figureWith({geomtest::bone(1, -1, {100, 0})});
    const auto out = energyBatches(figure, 4, energyTestFx(0));
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].instances.size(), 7u);
    const ParticleInstance& g = out[0].instances[0];
    EXPECT_FLOAT_EQ(g.halfWidth, 11.0f); // (4 E + 7) I
    EXPECT_NEAR(g.alpha, 0.15805931, 1e-6);
    // No colour was set, so this is the default charge colour, unchanged because the default has
    // no variance.
    expectEnergyColor(g, QColor(140, 220, 255));
    // The last of the seven glow points lies on the segment's far end.
    EXPECT_NEAR(out[0].instances[6].x, 100.0, 1e-4);

    ASSERT_EQ(out[1].instances.size(), 8u);
    const ParticleInstance& p = out[1].instances[0];
    EXPECT_NEAR(p.x, 72.8192778, 1e-3);
    EXPECT_NEAR(p.y, -11.6429473, 1e-3);
    EXPECT_NEAR(p.halfWidth, 2.6056025, 1e-4);
    // Both halves must be the very same value, hence no tolerance: a sprite that is not a streak
    // is square.
    EXPECT_EQ(p.halfWidth, p.halfHeight);
    EXPECT_NEAR(p.rotation, 2.8017365, 1e-5);
    EXPECT_NEAR(p.lifeFraction, 0.6118825, 1e-5);
    EXPECT_NEAR(p.alpha, 0.2978676, 1e-5);
    // The particle is paler than the base colour by the same share in each channel, about 13.9% of
    // the way to white: red 140/255 = 0.549 plus 0.139 * 0.451 gives 0.612, green 220/255 = 0.863
    // plus 0.139 * 0.137 gives 0.882.
    EXPECT_NEAR(p.red, 0.6117976, 1e-3);
    EXPECT_NEAR(p.green, 0.8818514, 1e-3);
    EXPECT_FLOAT_EQ(p.frame, 0.0f);

    // The same particle as a streak lies along the segment, slightly turned.
    FigureFx streak = energyTestFx(0);
    streak.auraChargeSprite = 7;
    const auto streaks = energyBatches(figure, 4, streak);
    ASSERT_EQ(streaks.size(), 2u);
    EXPECT_EQ(streaks[1].spriteRef, QStringLiteral("builtin:line"));
    const ParticleInstance& s = streaks[1].instances[0];
    // The base size is the 2.6056025 from above: changing the sprite must not disturb the seeded
    // values, it only scales them, to about 4.69 by 1.09.
    EXPECT_NEAR(s.halfWidth, 1.8 * 2.6056025, 1e-4);
    EXPECT_NEAR(s.halfHeight, 0.42 * 2.6056025, 1e-4);
    // Segment 1 points along +x, at angle 0, so the whole value is the particle's own turn, about
    // -8.6 degrees.
    EXPECT_NEAR(s.rotation, -0.1501565, 1e-5);
}

TEST(EnergyBatches, StreakSpritesStretchAndOthersAreSquareAndTurned)
{
    const Figure figure = energyTestFigure();
    FigureFx fx = energyTestFx(0);
    fx.auraChargeSprite = 7;
    auto out = energyBatches(figure, 9, fx);
    ASSERT_EQ(out.size(), 2u);
    for (const ParticleInstance& p : out[1].instances)
        EXPECT_NEAR(p.halfWidth / p.halfHeight, 1.8 / 0.42, 1e-4);

    fx.auraChargeSprite = 3;
    out = energyBatches(figure, 9, fx);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].spriteRef, QStringLiteral("builtin:star"));
    // The start values lie outside the allowed angles, so the first particle replaces both. With
    // no particles the spread would be -20 and the last check would fail.
    double smallest = 10.0, largest = -10.0;
    for (const ParticleInstance& p : out[1].instances) {
        EXPECT_EQ(p.halfWidth, p.halfHeight);
        smallest = std::min(smallest, double(p.rotation));
        largest = std::max(largest, double(p.rotation));
    }
    EXPECT_GE(smallest, 0.0);
    EXPECT_LT(largest, std::numbers::pi);
    EXPECT_GT(largest - smallest, 0.5); // really random, not one angle

    // A sprite index outside the table charges with the first sprite.
    fx.auraChargeSprite = 13;
    EXPECT_EQ(energyBatches(figure, 9, fx)[1].spriteRef, QStringLiteral("builtin:softcircle"));
}

TEST(EnergyBatches, ColoursAreExactWithoutVarianceAndGreyIsNeverJittered)
{
    const Figure figure = energyTestFigure();
    // Mode 3 shows both colours in one call: batches 0 and 1 belong to the charge, 2 to 4 to the
    // lightning. Batches 1 and 3 are not compared, as charge particles and bolt cores are
    // lightened towards white.
    FigureFx fx = energyTestFx(3);
    fx.auraColor = QColor(200, 40, 40);
    fx.auraLightningColor = QColor(30, 200, 90);
    auto out = energyBatches(figure, 2, fx);
    ASSERT_EQ(out.size(), 5u);
    for (const ParticleInstance& p : out[0].instances) // charge glow
        expectEnergyColor(p, fx.auraColor);
    for (const ParticleInstance& p : out[2].instances) // lightning glow
        expectEnergyColor(p, fx.auraLightningColor);
    for (const ParticleInstance& p : out[4].instances) // sparks
        expectEnergyColor(p, fx.auraLightningColor);

    // With variance the hues move.
    fx.auraColorVariance = 1.0;
    out = energyBatches(figure, 2, fx);
    // One particle with a changed red is enough, since a random shift may leave some of them close
    // to the base colour.
    int moved = 0;
    for (const ParticleInstance& p : out[0].instances)
        moved += std::abs(p.red - fx.auraColor.redF()) > 1e-3 ? 1 : 0;
    EXPECT_GT(moved, 0);

    // A grey has no hue to move.
    fx.auraColor = QColor(128, 128, 128);
    // The variance is still 1.0 here, so exact colours can only come from the greys having no hue.
    fx.auraLightningColor = QColor(90, 90, 90);
    out = energyBatches(figure, 2, fx);
    for (const ParticleInstance& p : out[0].instances)
        expectEnergyColor(p, fx.auraColor);
    for (const ParticleInstance& p : out[2].instances)
        expectEnergyColor(p, fx.auraLightningColor);
}

TEST(EnergyBatches, AnInvalidLightningColourFallsBackToTheChargeColour)
{
    FigureFx fx = energyTestFx(1);
    fx.auraColor = QColor(250, 120, 10);
    // A default-constructed QColor is invalid, which stands for no lightning colour chosen.
    fx.auraLightningColor = QColor();
    const auto out = energyBatches(energyTestFigure(), 2, fx);
    ASSERT_EQ(out.size(), 3u);
    for (const ParticleInstance& p : out[0].instances)
        expectEnergyColor(p, fx.auraColor);
    // The core is the colour taken 72% of the way to white.
    const ParticleInstance& core = out[1].instances.front();
    // With the base (250, 120, 10) this gives 253.6, 217.2 and 186.4 before the division by 255.
    EXPECT_NEAR(core.red, (250 + (255 - 250) * 0.72) / 255.0, 1e-3);
    EXPECT_NEAR(core.green, (120 + (255 - 120) * 0.72) / 255.0, 1e-3);
    EXPECT_NEAR(core.blue, (10 + (255 - 10) * 0.72) / 255.0, 1e-3);
}

TEST(EnergyBatches, BranchesAreCappedAtEight)
{
    const Figure figure = energyTestFigure();
    // Counts the instances of batch 1, the bolt cores, and gives 0 when nothing was drawn instead
    // of reading past the end.
    const auto coreCount = [&](int mode, int branches) {
        FigureFx fx = energyTestFx(mode, 1);
        fx.auraBranches = branches;
        const auto out = energyBatches(figure, 2, fx);
        return out.size() < 2 ? std::size_t(0) : out[1].instances.size();
    };
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The count without branches is the baseline, so the size of the main bolt drops out of
        // the comparisons.
        const std::size_t none = coreCount(mode, 0);
        // A branch is a two-point bolt split three times: 9 points, 8 pieces, all long enough.
        EXPECT_EQ(coreCount(mode, 1), none + 17);
        // Each split puts a point into every piece, so 2 points become 3, 5 and then 9. With the 8
        // pieces between them that is 17 instances a branch, and 136 for eight. Twelve is treated
        // as eight and -1 as none.
        EXPECT_EQ(coreCount(mode, 8), none + 8 * 17);
        EXPECT_EQ(coreCount(mode, 12), none + 8 * 17);
        EXPECT_EQ(coreCount(mode, -1), none);
    }
}

TEST(EnergyBatches, AShotNeedsFourUnitsAndIsAtLeastEightLong)
{
    const Figure figure = energyTestFigure();
    // Origin at the tip of segment 1 (100, 0), along +x.
    FigureFx fx = energyTestFx(2, 1);
    // Without branches, only the shot's own bolt is left to measure.
    fx.auraBranches = 0;
    fx.auraTargetSet = true;
    // The target is 3 units from the origin, under the limit of 4, so not even an empty batch is
    // added.
    fx.auraTarget = QPointF(103, 0);
    EXPECT_TRUE(energyBatches(figure, 2, fx).empty());
    // 4.5 units away is enough, and the shot goes straight to the side of the segment: distance
    // counts, not direction.
    fx.auraTarget = QPointF(100, 4.5);
    EXPECT_EQ(energyBatches(figure, 2, fx).size(), 3u);

    fx.auraTargetSet = false;
    // With no target the length decides, and 2 is raised to the minimum of 8.
    fx.auraLength = 2.0;
    const auto out = energyBatches(figure, 2, fx);
    ASSERT_EQ(out.size(), 3u);
    double farthest = 0.0;
    for (const ParticleInstance& p : out[1].instances)
        if (p.frame == 1.0f)
            farthest = std::max(farthest, double(p.x));
    // The shot starts at x = 100, so its farthest instance of frame 1 lies at 100 + 8. If no
    // instance had frame 1, farthest would stay 0 and fail.
    EXPECT_NEAR(farthest, 108.0, 1e-4);
}
