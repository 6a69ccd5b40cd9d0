// Particles with the painter (the path every image and raster target takes): the camera clip,
// maximum combining, the cartoon merge, and the figure effect cache key.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/display_prop_keyframe.h"
#include "model/figure.h"
#include "model/scene_fx.h"
#include "model/segment.h"
#include "particles/particle_batch.h"
#include "particles/particle_sprites.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

ParticleInstance particleAt(float x, float y, float half, float alpha)
{
    ParticleInstance p;
    p.x = x;
    p.y = y;
    p.halfWidth = p.halfHeight = half;
    p.red = 1.0f;
    p.alpha = alpha;
    return p;
}

QImage blankImage()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

class ParticlePainter : public ::testing::Test
{
protected:
    void SetUp() override { d.setViewer(&viewer); }
    void TearDown() override { d.setViewer(nullptr); }

    QImage draw(const ParticleBatch& batch)
    {
        QImage image = blankImage();
        QPainter p(&image);
        p.translate(50, 50);
        viewer.drawParticleBatchCpu(p, batch);
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(ParticlePainter, TheCameraClipMapsTheRotatedCameraOntoTheUnitSquare)
{
    viewer.setSceneSize(200, 100);
    viewer.cameraOffset = QPointF(10, 20);
    viewer.cameraZoom = 2.0; // a 100 x 50 camera rectangle centred on (10, 20)
    viewer.cameraRotation = 0.0;
    EXPECT_FALSE(viewer.particleCameraClip(false).enabled);
    Viewer::ParticleClip clip = viewer.particleCameraClip(true);
    ASSERT_TRUE(clip.enabled);
    EXPECT_NEAR(clip.sceneToCamera.map(QPointF(-40, -5)).x(), 0.0, 1e-9);
    EXPECT_NEAR(clip.sceneToCamera.map(QPointF(-40, -5)).y(), 0.0, 1e-9);
    EXPECT_NEAR(clip.sceneToCamera.map(QPointF(60, 45)).x(), 1.0, 1e-9);
    EXPECT_NEAR(clip.sceneToCamera.map(QPointF(60, 45)).y(), 1.0, 1e-9);

    // Turned by 90 degrees, the camera's own top-left corner lies at centre + R(-50, -25).
    viewer.cameraRotation = 90.0;
    clip = viewer.particleCameraClip(true);
    const QPointF corner = QPointF(10, 20) + QPointF(25, -50);
    EXPECT_NEAR(clip.sceneToCamera.map(corner).x(), 0.0, 1e-9);
    EXPECT_NEAR(clip.sceneToCamera.map(corner).y(), 0.0, 1e-9);

    // A camera rectangle of negative size gives no clip.
    viewer.cameraZoom = -1.0;
    EXPECT_FALSE(viewer.particleCameraClip(true).enabled);
}

// A scene emitter drawn with the painter into an image, as every image render draws it: the
// flash of a lightning strike, a square twice the scene's size, would cover the whole 200 x 100
// scene; the camera clip keeps it inside the camera's rectangle, turned with the camera. The scene
// is drawn unturned at one pixel a unit, so the scene corner (95, 45) is image pixel (195, 95).
// In the camera's own axes, turned back by 30 degrees, that corner lies at
// (95 cos 30 + 45 sin 30, -95 sin 30 + 45 cos 30) = (104.8, -8.5), past the camera's half width of
// 100: outside the turned camera although inside the unturned one. The centre is inside both.
TEST_F(ParticlePainter, TheCameraClipOfAnImageRenderTurnsWithTheCamera)
{
    viewer.setSceneSize(200, 100);
    viewer.origin = QPointF(100, 50);
    viewer.quantizedZoom = 1.0;
    viewer.cameraOffset = QPointF(0, 0);
    viewer.cameraZoom = 1.0;
    SceneFx flash;
    flash.type = SceneFxLightEffects;
    flash.particleEmitterId = 1;
    flash.lightMode = 0;
    flash.lightFlashEnabled = true;
    flash.lightFlashStrength = 1.0;
    const std::vector<SceneFx> emitters = {flash};
    const struct
    {
        const char* name;
        double rotation;
        bool cornerLit;
    } cases[] = {
        {"camera upright", 0.0, true},
        {"camera turned 30 degrees", 30.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.cameraRotation = c.rotation;
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ASSERT_TRUE(
            viewer.drawSceneParticlesOnImage(painter, DisplayPropKeyframe(), 0, 2, -1, &emitters));
        painter.end();
        EXPECT_GT(qAlpha(image.pixel(100, 50)), 0);
        EXPECT_EQ(qAlpha(image.pixel(195, 95)) > 0, c.cornerLit);
    }
    viewer.cameraRotation = 0.0;
}

// A sprite's frame is the nearest whole frame of the instance's, as the GPU path takes it.
TEST_F(ParticlePainter, ASpriteFrameIsTheNearestWholeFrame)
{
    ParticleSpriteSet set;
    set.ref = "project:two-frames";
    set.name = "Two";
    set.sheet = QImage(8, 4, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(qRgba(255, 0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            set.sheet.setPixel(x, y, qRgba(0, 0, 255, 255));
    set.columns = 2;
    set.rows = 1;
    set.frameCount = 2;
    set.hasColor = true;
    const QString ref = ParticleSprites::registerSet(set);
    const struct
    {
        float frame;
        bool blue;
    } cases[] = {{0.0f, false}, {0.4f, false}, {0.6f, true}, {1.0f, true}, {1.4f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ParticleBatch batch;
        batch.spriteRef = ref;
        batch.tintMode = 2; // the sprite's own colours
        ParticleInstance p = particleAt(0.0f, 0.0f, 10.0f, 1.0f);
        p.frame = c.frame;
        batch.instances = {p};
        const QImage image = draw(batch);
        const QRgb centre = image.pixel(50, 50);
        EXPECT_GT(qAlpha(centre), 200);
        EXPECT_EQ(qBlue(centre) > qRed(centre), c.blue) << qRed(centre) << " " << qBlue(centre);
    }
    ParticleSprites::unregisterSet(ref);
}

TEST_F(ParticlePainter, EmptyBatchesDrawNothing)
{
    QImage image = blankImage();
    QPainter p(&image);
    viewer.drawParticleBatches(p, {}, Viewer::ParticleClip());
    viewer.drawParticleBatches(p, {ParticleBatch()}, Viewer::ParticleClip());
    p.end();
    EXPECT_EQ(image, blankImage());
}

TEST_F(ParticlePainter, OverlappingHalfTransparentSpritesShowTheBrighterOneNeverTheSum)
{
    ParticleBatch batch;
    batch.spriteRef = ParticleSprites::kSquare;
    batch.instances = {particleAt(-10, 0, 20, 0.5f), particleAt(10, 0, 20, 0.5f)};

    // Ordinary blending adds the overlap up to 0.75; the maximum keeps one square's 0.5.
    EXPECT_NEAR(qAlpha(draw(batch).pixel(50, 50)), 191, 2);
    batch.maxOverlap = true;
    const QImage max = draw(batch);
    EXPECT_NEAR(qAlpha(max.pixel(50, 50)), 128, 1);
    EXPECT_NEAR(qAlpha(max.pixel(30, 50)), 128, 1);
    EXPECT_EQ(qAlpha(max.pixel(5, 5)), 0);
    // Merging wins over the maximum.
    batch.mergeEnabled = true;
    batch.mergeThreshold = 0.3f;
    batch.mergeSoftness = 0.0f;
    EXPECT_EQ(qAlpha(draw(batch).pixel(50, 50)), 255);
}

TEST_F(ParticlePainter, TheCartoonMergeFillsAboveTheThresholdAndOutlinesAround)
{
    ParticleBatch batch;
    batch.spriteRef = ParticleSprites::kSquare;
    batch.mergeEnabled = true;
    batch.mergeThreshold = 0.45f;
    batch.mergeSoftness = 0.0f;
    batch.outlineWidth = 3.0f;
    batch.outlineColor = QColor(0, 0, 255);
    batch.instances = {particleAt(0, 0, 10, 0.6f)}; // coverage 0.6 lies above the threshold
    const QImage merged = draw(batch);
    // Inside: the particle's colour at full coverage.
    EXPECT_EQ(merged.pixel(50, 50), qRgba(255, 0, 0, 255));
    // Two pixels outside the square's edge (x 40): the outline colour.
    EXPECT_EQ(merged.pixel(38, 50), qRgba(0, 0, 255, 255));
    // Beyond the outline: nothing.
    EXPECT_EQ(qAlpha(merged.pixel(30, 50)), 0);

    // Below the threshold nothing is filled, so no outline either.
    batch.instances = {particleAt(0, 0, 10, 0.3f)};
    EXPECT_EQ(draw(batch), blankImage());
}

TEST_F(ParticlePainter, ANamelessSpriteDrawsAsTheCircle)
{
    ParticleBatch batch;
    batch.spriteRef = QStringLiteral("user:gone");
    batch.instances = {particleAt(0, 0, 20, 1.0f)};
    const QImage image = draw(batch);
    EXPECT_EQ(image.pixel(50, 50), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(33, 33)), 0); // the square's corner lies outside the circle
}

class FigureEffectCacheKey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.setViewer(&viewer);
        figure.id = 7;
        Segment s;
        s.id = 1;
        s.length = 40;
        figure.segments.push_back(s);
        FigureFx glow;
        glow.type = FigureFxGlow;
        figure.fxStack.push_back(glow);
    }
    void TearDown() override { d.setViewer(nullptr); }
    QString key(bool relative)
    {
        return viewer.buildEffectCacheKey(figure, bounds, false, relative, 1.0);
    }

    Director& d = Director::instance();
    Viewer viewer;
    Figure figure;
    QRect bounds{10, 20, 100, 80};
};

TEST_F(FigureEffectCacheKey, ThePlaceCountsOnlyWhenTheKeyIsNotRelative)
{
    const QString relative = key(true);
    const QString absolute = key(false);
    EXPECT_EQ(relative.size(), 32);
    // The figure moved whole: its location, its render items and its bounds.
    const QPointF step(50, 0);
    figure.location += step;
    for (Segment& s : figure.segments) {
        s.renderItem.startPoint += step;
        s.renderItem.endPoint += step;
        s.renderItem.center += step;
        s.renderItem.midPoint += step;
    }
    bounds.translate(50, 0);
    EXPECT_EQ(key(true), relative);
    EXPECT_NE(key(false), absolute);
}

// The figure's brush as a whole draws the figure: a change to its spacing, size or stamp count
// (the brush popup's edits) is a new picture, not only a change of brush.
TEST_F(FigureEffectCacheKey, EveryBrushSettingChangesTheKey)
{
    figure.figureBrush = StrokeBrushSettings::defaultsForIndex(4);
    const QString before = key(true);
    StrokeBrushSettings spaced = figure.figureBrush;
    spaced.hasSpacing = true;
    spaced.spacing = 0.9;
    figure.figureBrush = spaced;
    const QString spacing = key(true);
    EXPECT_NE(spacing, before);
    StrokeBrushSettings counted = spaced;
    counted.hasCountPerStep = true;
    counted.countPerStep = 3;
    figure.figureBrush = counted;
    EXPECT_NE(key(true), spacing);
}

TEST_F(FigureEffectCacheKey, EffectsToolsAndSelectionChangeTheKey)
{
    const QString before = key(true);
    figure.fxStack[0].glowStrength = 2.0;
    const QString glow = key(true);
    EXPECT_NE(glow, before);
    d.currentTool = d.currentTool == 1 ? 2 : 1;
    const QString tool = key(true);
    EXPECT_NE(tool, glow);
    d.selectedSegment = 1;
    const QString segment = key(true);
    EXPECT_NE(segment, tool);
    viewer.selectionSnapshot = {7};
    EXPECT_NE(key(true), segment);
}
