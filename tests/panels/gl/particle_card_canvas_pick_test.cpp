// Picking a Snow emitter's position on the real canvas with the Particles card: the click on the
// canvas moves the card's pad, the read-back stored through the Director moves the emitter of
// the scene stack, and the canvas draws its particles elsewhere (both grabs kept as artefacts).
#include "panels/particle_scene_fx_widget.h"

#include "director/core/director.h"
#include "fx/fx_type_registry.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "viewer/viewer.h"
#include "widgets/xy_pad_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The folder sits beside the test binary and is made on demand, because QImage::save does not
// create missing directories.
QString particlePickArtefacts()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    return folder;
}

// Copies the built-in Snow preset and recolours it; with no preset of that name the result is a
// default SceneFx.
SceneFx snowEmitterForPick()
{
    for (const ParticlePreset& preset : ParticlePresets::builtins(SceneFxParticles))
        if (preset.name == QStringLiteral("Snow")) {
            SceneFx fx = preset.fx;
            fx.particleEmitterId = 0;
            // Dark flakes: white ones would not show on the canvas's light paper.
            fx.particleColor = QColor(20, 40, 160);
            // Start and end colours are each set as a plain colour and as a solid gradient, so
            // neither form keeps the preset's value.
            fx.particleColorGradient = GradientData::solid(fx.particleColor);
            fx.particleColorEnd = QColor(20, 40, 160);
            fx.particleColorEndGradient = GradientData::solid(fx.particleColorEnd);
            return fx;
        }
    return SceneFx();
}

// The canvas's picture as its last paint left it (grabbing would paint again without it).
struct CanvasReadBack
{
    Viewer& viewer;
    QImage image;
    int reads = 0;

    explicit CanvasReadBack(Viewer& v) : viewer(v)
    {
        // Runs while the viewer's GL context is current, which the framebuffer calls need. It
        // captures this, so the reader must stay at one address while hooked.
        viewer.paintFinishedHook = [this] {
            // Framebuffers are measured in device pixels: a 480x270 widget at ratio 2 needs a
            // 960x540 copy.
            const QSize pixels = viewer.size() * viewer.devicePixelRatioF();
            QOpenGLFramebufferObject copy(pixels);
            auto* f = QOpenGLContext::currentContext()->extraFunctions();
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
            f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                                 pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Binds the viewer's own framebuffer again for both reading and drawing, since the
            // copy dies when the hook returns.
            f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
            // The true flips the rows: GL counts them from the bottom, QImage from the top.
            image = copy.toImage(true);
            // Counted last, so a raised count means the image is already in place.
            ++reads;
        };
    }
    ~CanvasReadBack() { viewer.paintFinishedHook = nullptr; }

    QImage paint()
    {
        // update() only schedules a paint, so the wait runs the event loop until the count passes
        // this value. On a timeout the check fails and the previous image, null at first, is
        // returned.
        const int before = reads;
        viewer.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return reads > before; }, 5000));
        return image;
    }
};

// Reads the first particle effect of the keyframe displayed at the playhead, or a default SceneFx
// when there is none.
SceneFx shownEmitter(const Director& d)
{
    for (const SceneFx& fx : d.getDisplayPropKeyframe(d.playhead).sceneFx)
        if (fx.type == SceneFxParticles)
            return fx;
    return SceneFx();
}

TEST(ParticleCardCanvasPick, PickingOnTheCanvasMovesTheSnowEmitter)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.resize(480, 270);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    d.addSceneFxEntry(snowEmitterForPick());
    const SceneFx stored = shownEmitter(d);
    ASSERT_EQ(stored.type, SceneFxParticles);
    ASSERT_EQ(stored.particleSpriteRef, ParticleSprites::kSnowDot);

    ParticleSceneFxWidget card(nullptr);
    card.setFx(stored);
    card.setTitleSwatch(sceneFxSwatch(SceneFxParticles, {36, 18}));
    // Connected after setFx, so filling the card cannot write back to the document; from here each
    // change does.
    QObject::connect(&card, &SceneFxWidget::changed,
                     [&] { d.applyParticleEmitterEdit(card.getFx()); });
    card.show();

    CanvasReadBack canvas(viewer);
    const QImage before = canvas.paint();
    EXPECT_TRUE(before.save(particlePickArtefacts() + QStringLiteral("/snow_before_pick.png")));

    QTest::mouseClick(card.pickButton, Qt::LeftButton);
    ASSERT_TRUE(card.pickButton->isChecked());
    // A point in the lower right part of the picture.
    const QPoint click(viewer.width() * 3 / 4, viewer.height() * 3 / 4);
    // Converted before the click, so the expectation rests on the view as it was when clicked.
    const QPointF scenePoint = viewer.eventScenePoint(QPointF(click));
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, click);
    EXPECT_FALSE(card.pickButton->isChecked());

    // Positions are fractions of half the scene, measured from its centre: in a scene 1920 wide, x
    // = 480 gives 480 / 960 = 0.5.
    const double expectedX = scenePoint.x() / (viewer.sceneWidth() / 2.0);
    const double expectedY = scenePoint.y() / (viewer.sceneHeight() / 2.0);
    EXPECT_NEAR(card.positionPad->x(), expectedX, 1e-9);
    // The pad's y grows upwards, hence the minus; the stored particlePosY keeps the scene's sign.
    EXPECT_NEAR(card.positionPad->y(), -expectedY, 1e-9);
    EXPECT_GT(expectedX, 0.0);
    EXPECT_GT(expectedY, 0.0); // below the centre: y grows downwards

    const SceneFx moved = shownEmitter(d);
    EXPECT_NEAR(moved.particlePosX, expectedX, 1e-9);
    EXPECT_NEAR(moved.particlePosY, expectedY, 1e-9);
    EXPECT_EQ(moved.particleSpriteRef, stored.particleSpriteRef);

    const QImage after = canvas.paint();
    card.resize(320, card.sizeHint().height());
    EXPECT_TRUE(card.grab().save(particlePickArtefacts() + QStringLiteral("/snow_card.png")));
    EXPECT_TRUE(after.save(particlePickArtefacts() + QStringLiteral("/snow_after_pick.png")));
    EXPECT_NE(before, after);

    // The Director singleton outlives this local viewer, so it must let go of the pointer first.
    d.setViewer(nullptr);
}

} // namespace
