// The pieces both emitter cards share: where a read-back location goes, the pads' sync and the
// pick button.
#include "panels/emitter_panel_form.h"

#include "widgets/xy_pad_widget.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives the particle point and both light points six different coordinates, so that a value copied
// from or to the wrong field fails a comparison.
SceneFx formEmitter(int type, std::vector<EmitterMotionKey> keys = {})
{
    SceneFx fx;
    fx.type = type;
    fx.particlePosX = 0.2;
    fx.particlePosY = -0.4;
    fx.lightStartX = -0.3;
    fx.lightStartY = 0.1;
    fx.lightEndX = 0.6;
    fx.lightEndY = 0.7;
    fx.emitterMotion = std::move(keys);
    return fx;
}

TEST(StoreEmitterLocation, WritesTheStaticPointOrAKeyAtTheFrame)
{
    // The keys run from all zeros at frame 0 to all ones at frame 10, so at frame 5 each
    // coordinate reads 0.5. The keyed cases at that frame count as moved or unmoved against this
    // 0.5.
    const std::vector<EmitterMotionKey> keys = {{0, 0, 0, 0, 0}, {10, 1, 1, 1, 1}};
    struct Case
    {
        const char* name;
        SceneFx source;
        // For particles only the first pair counts: the 9, 9 in the first case must turn up
        // nowhere in the result.
        EmitterLocation location;
        int frame;
        // What the read-back holds afterwards.
        double posX, posY, startX, startY, endX, endY;
        std::vector<EmitterMotionKey> motion;
    };
    // The keyed cases mark the limits of "moved". At frame 5 an end y of 0.5 + 1e-10 is within
    // tolerance of 0.5 and adds nothing, while 0.9 inserts a key between the two others, in frame
    // order. Frame 40 lies past the last key, where the location stays at (1, 1), so storing (1,
    // 1) there is no move either.
    const std::vector<Case> cases = {
        {"particles without keys take the point",
         formEmitter(SceneFxParticles),
         {0.5, 0.6, 9, 9},
         3,
         0.5,
         0.6,
         -0.3,
         0.1,
         0.6,
         0.7,
         {}},
        {"a light without keys takes both points",
         formEmitter(SceneFxLightEffects),
         {0.5, 0.6, 0.7, 0.8},
         3,
         0.2,
         -0.4,
         0.5,
         0.6,
         0.7,
         0.8,
         {}},
        {"an unmoved keyed point adds no key",
         formEmitter(SceneFxLightEffects, keys),
         {0.5, 0.5, 0.5, 0.5 + 1e-10},
         5,
         0.2,
         -0.4,
         -0.3,
         0.1,
         0.6,
         0.7,
         keys},
        {"a moved end point adds a key",
         formEmitter(SceneFxLightEffects, keys),
         {0.5, 0.5, 0.5, 0.9},
         5,
         0.2,
         -0.4,
         -0.3,
         0.1,
         0.6,
         0.7,
         {{0, 0, 0, 0, 0}, {5, 0.5, 0.5, 0.5, 0.9}, {10, 1, 1, 1, 1}}},
        {"a key at a key's frame replaces it",
         formEmitter(SceneFxParticles, keys),
         {0.25, 0.75, 0, 0},
         10,
         0.2,
         -0.4,
         -0.3,
         0.1,
         0.6,
         0.7,
         {{0, 0, 0, 0, 0}, {10, 0.25, 0.75, 0, 0}}},
        {"past the last key the last key's point counts",
         formEmitter(SceneFxParticles, keys),
         {1, 1, 1, 1},
         40,
         0.2,
         -0.4,
         -0.3,
         0.1,
         0.6,
         0.7,
         keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFx result = c.source;
        // The static point of a keyed emitter stays as loaded even when the result differs.
        if (!c.source.emitterMotion.empty())
            (c.source.type == SceneFxParticles ? result.particlePosX : result.lightStartX) = 9;
        // For a keyed emitter the 9 planted above has to come back as 0.2 or -0.3, so the static
        // point is taken from the source and not just left as the result had it.
        storeEmitterLocation(result, c.source, c.frame, c.location);
        EXPECT_DOUBLE_EQ(result.particlePosX, c.posX);
        EXPECT_DOUBLE_EQ(result.particlePosY, c.posY);
        // Particle cases fill the light columns too, but those are compared only for a light.
        if (c.source.type == SceneFxLightEffects) {
            EXPECT_DOUBLE_EQ(result.lightStartX, c.startX);
            EXPECT_DOUBLE_EQ(result.lightStartY, c.startY);
            EXPECT_DOUBLE_EQ(result.lightEndX, c.endX);
            EXPECT_DOUBLE_EQ(result.lightEndY, c.endY);
        }
        EXPECT_EQ(result.emitterMotion, c.motion);
    }
}

TEST(SyncEmitterPads, ShowTheLocationAtTheFrameWithYUpwards)
{
    XYPadWidget start;
    XYPadWidget end;
    // The range of -2 to 2 is set before the syncs and holds every coordinate used below.
    for (XYPadWidget* pad : {&start, &end}) {
        pad->setRangeX(-2, 2);
        pad->setRangeY(-2, 2);
    }
    syncLightPads(&start, &end, formEmitter(SceneFxLightEffects), 0);
    // x is shown as stored and y with its sign turned: the light's start y of 0.1 reads -0.1 and
    // its end y of 0.7 reads -0.7.
    EXPECT_DOUBLE_EQ(start.x(), -0.3);
    EXPECT_DOUBLE_EQ(start.y(), -0.1);
    EXPECT_DOUBLE_EQ(end.x(), 0.6);
    EXPECT_DOUBLE_EQ(end.y(), -0.7);

    // Particles have no end point: (0, 0).
    syncLightPads(&start, &end, formEmitter(SceneFxParticles), 0);
    EXPECT_DOUBLE_EQ(start.x(), 0.2);
    EXPECT_DOUBLE_EQ(start.y(), 0.4);
    EXPECT_DOUBLE_EQ(end.x(), 0.0);
    EXPECT_DOUBLE_EQ(end.y(), 0.0);

    // A quarter of the way from frame 0 to frame 8.
    syncParticlePads(&start, formEmitter(SceneFxParticles, {{0, 0, 0, 0, 0}, {8, 1, -1, 0, 0}}), 2);
    // Frame 2 of 8 is 0.25 of the way from (0, 0) to (1, -1), which gives (0.25, -0.25); turning y
    // upwards makes it 0.25.
    EXPECT_DOUBLE_EQ(start.x(), 0.25);
    EXPECT_DOUBLE_EQ(start.y(), 0.25);
}

TEST(EmitterPickButton, IsASmallFlatCrossHairButton)
{
    QWidget parent;
    QPushButton* button = EmitterForm::makePickButton(&parent, QStringLiteral("Pick it"));
    EXPECT_EQ(button->size(), QSize(22, 22));
    EXPECT_EQ(button->iconSize(), QSize(14, 14));
    EXPECT_TRUE(button->isFlat());
    EXPECT_FALSE(button->isCheckable());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Pick it"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Pick on canvas"));
    // The ring's outline crosses the icon's centre row at x = 3; the middle stays clear.
    const QImage icon = button->icon().pixmap(14, 14).toImage();
    // Only alpha is compared, so the icon may change colour without failing here. Column 7 is
    // tested near the top edge, where the ring must leave ink, and at row 7, where nothing may be
    // drawn.
    EXPECT_GT(qAlpha(icon.pixel(7, 2)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(7, 7)), 0);
}

} // namespace
