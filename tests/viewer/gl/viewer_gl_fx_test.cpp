// The effect programs on Mesa: each figure effect type run through the pass loop over a known
// picture and read back, the gaussian blur tiers, the frame effect chain on framebuffers and on
// screen, and particle batches drawn on the GPU against the painter.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/display_prop_keyframe.h"
#include "model/figure_fx.h"
#include "model/scene_fx.h"
#include "particles/particle_batch.h"
#include "particles/particle_sprites.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <gtest/gtest.h>

#include <utility>

#include <QGenericMatrix>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QTest>
#include <QVector2D>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The picture every effect runs over: transparent, an opaque square and a green key square.
const QRect kSquare(40, 30, 48, 36);
const QColor kSquareColor(200, 100, 50);
// Covers pixels 4 to 19 both ways, 20 columns clear of the main square's left edge at x 40, so it
// can be probed on its own in the chroma key and invert checks.
const QRect kGreenSquare(4, 4, 16, 16);
const QColor kGreenColor(0, 180, 0);

// Needs a current GL context. The framebuffer has no multisampling, because a multisampled one has
// no texture to sample from, and the effect programs read these targets through `texture()`.
std::unique_ptr<QOpenGLFramebufferObject> makeFxTarget(const QSize& size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(0);
    return std::make_unique<QOpenGLFramebufferObject>(size, format);
}

// Leaves the target fully transparent, then binds the context's default framebuffer again through
// `release()`. A caller that wants to draw into the target has to bind it after this call, not
// before.
void clearTarget(QOpenGLFramebufferObject& fbo)
{
    auto* f = QOpenGLContext::currentContext()->functions();
    fbo.bind();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    fbo.release();
}

// Straight colours, so that expectations read as the colours a person sees.
QImage readStraight(QOpenGLFramebufferObject& fbo)
{
    // `toImage(true)` flips the rows, so y counts from the top as in QPainter. The conversion
    // divides the colours by alpha: a faint red halo still reads as strong red, but with rounding
    // error that grows as alpha falls.
    return fbo.toImage(true).convertToFormat(QImage::Format_ARGB32);
}

// The tolerance is inclusive and applies to alpha too. A QColor made from three numbers has alpha
// 255, so comparing against one also demands an opaque pixel.
bool nearColor(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

// Base fixture of the effect, frame effect and particle tests. It paints `source` once per test
// and keeps `sourceImage` as its read-back. A test that repaints `source` must not compare with
// `sourceImage` afterwards, since the snapshot is not taken again.
class GlEffects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.highQuality = false;
        d.setViewer(&viewer);
        viewer.resize(128, 96);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        // Outside a paint the widget's context is not current, and both `initGL` and the
        // framebuffers made below need it.
        viewer.makeCurrent();
        viewer.initGL();
        ASSERT_NE(viewer.mainFbo, nullptr);
        // The canvas keeps a minimum size; the picture sits in its top-left corner.
        size = viewer.mainFbo->size();
        // The tests probe fixed pixels as far out as (120, 90), so a smaller framebuffer would
        // make them read outside the image.
        ASSERT_GE(size.width(), 128);
        ASSERT_GE(size.height(), 96);
        source = makeFxTarget(size);
        target = makeFxTarget(size);
        clearTarget(*source);
        {
            // The block ends the painter, and then its device, before the read-back below. While
            // the painter lives, its drawing may still be queued and would be missing from the
            // picture.
            ViewerFboPaintDevice device(source.get(), 1.0);
            QPainter p(&device);
            p.fillRect(kSquare, kSquareColor);
            p.fillRect(kGreenSquare, kGreenColor);
        }
        sourceImage = readStraight(*source);
        // Demands the exact colour: later tests compare whole images with `sourceImage` for
        // equality, which means something only if the opaque square survives the trip through the
        // framebuffer unchanged.
        ASSERT_EQ(sourceImage.pixelColor(kSquare.center()), kSquareColor);
    }
    void TearDown() override
    {
        // The framebuffers are GL objects, so they are released while the viewer's context still
        // exists and is current. The viewer itself is a member and is destroyed only after this
        // method.
        viewer.makeCurrent();
        source.reset();
        target.reset();
        viewer.doneCurrent();
        // The Director is a single shared instance that outlives the fixture, so it must let go of
        // this viewer before the viewer is destroyed.
        d.setViewer(nullptr);
    }

    // Draws the picture in `source` through the stack into `target` and reads that back. The
    // target is cleared first, so a test that calls this several times sees only the latest
    // stack's output.
    QImage run(const std::vector<FigureFx>& stack)
    {
        viewer.makeCurrent();
        clearTarget(*target);
        viewer.runGlFxStackPassesAndFinalAlphaBlend(target->handle(), size.width(), size.height(),
                                                    source->texture(), 1.0f, stack, size.width(),
                                                    size.height(), 1.0, false, nullptr, nullptr);
        return readStraight(*target);
    }
    // Everything but the type keeps its `FigureFx` default, and some checks rest on those
    // defaults. The glow test, for one, expects a red halo without setting a colour.
    static FigureFx effect(int type)
    {
        FigureFx fx;
        fx.type = type;
        return fx;
    }

    Director& d = Director::instance();
    Viewer viewer;
    QSize size;
    std::unique_ptr<QOpenGLFramebufferObject> source;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    QImage sourceImage;
};

TEST_F(GlEffects, EmptyOrDisabledStacksCompositeThePictureOnce)
{
    FigureFx off = effect(FigureFxGlow);
    off.enabled = false;
    for (const std::vector<FigureFx>& stack :
         {std::vector<FigureFx>{}, std::vector<FigureFx>{off}}) {
        // The counter adds up over calls, so it is set to zero before each stack. An empty stack
        // and one with nothing but a disabled effect must both leave it there.
        viewer.fxPassCount = 0;
        const QImage out = run(stack);
        EXPECT_EQ(viewer.fxPassCount, 0);
        // Exact equality over the whole image, not a tolerance: with no pass run there is no
        // filtering that could round a value.
        EXPECT_EQ(out, sourceImage);
    }
}

TEST_F(GlEffects, EffectsThatChangeNothingAtTheirNeutralSettingsReturnThePicture)
{
    FigureFx wave = effect(FigureFxWave);
    wave.waveHeight = 0.0;
    FigureFx turbulence = effect(FigureFxTurbulentDisplace);
    turbulence.turbAmount = 0.0;
    FigureFx zoom = effect(FigureFxBlur);
    zoom.blurZoom = true;
    zoom.blurRadius = 0.0;
    FigureFx energy = effect(FigureFxEnergy); // no aura without a figure
    for (const FigureFx& fx : {wave, turbulence, zoom, energy}) {
        const QImage out = run({fx});
        // `bottomRight()` of a QRect is the last covered pixel, here (87, 65). Together with the
        // top-left corner it catches a picture shifted by a single pixel, which the centre alone
        // would not show.
        for (const QPoint p : {kSquare.center(), kSquare.topLeft(), kSquare.bottomRight(),
                               QPoint(30, 48), kGreenSquare.center()})
            EXPECT_TRUE(nearColor(out.pixelColor(p), sourceImage.pixelColor(p), 1))
                << "type " << fx.type << " at " << p.x() << "," << p.y();
    }
}

TEST_F(GlEffects, EachEffectTypeReadsBackAsItsProgramComputes)
{
    // One row per effect. The checks capture `inside` and `centre` by reference, which holds
    // because the loop at the end of this test runs them while those locals are alive.
    struct Case
    {
        const char* name;
        FigureFx fx;
        std::function<void(const QImage&)> check;
    };
    const QColor inside = kSquareColor;
    const QPoint centre = kSquare.center();
    std::vector<Case> cases;

    FigureFx blur = effect(FigureFxBlur);
    blur.blurRadius = 8.0;
    cases.push_back({"blur", blur, [&](const QImage& out) {
                         // Two pixels left of the square: part covered; far away: nothing.
                         const int edge = out.pixelColor(38, 48).alpha();
                         // The wide bounds tell a partly covered pixel from an empty or a full one
                         // without fixing the exact falloff of the blur.
                         EXPECT_GT(edge, 10);
                         EXPECT_LT(edge, 245);
                         // The centre (63, 47) is 17 rows from the nearest edge, well beyond the
                         // radius of 8, so the blur mixes in no transparent pixels there.
                         EXPECT_GT(out.pixelColor(centre).alpha(), 250);
                         EXPECT_EQ(out.pixelColor(120, 90).alpha(), 0);
                     }});

    FigureFx glow = effect(FigureFxGlow);
    glow.glowBlurRadius = 10.0;
    cases.push_back({"glow", glow, [&](const QImage& out) {
                         // Red where the square is not; the square itself untouched.
                         const QColor halo = out.pixelColor(37, 48);
                         EXPECT_GT(halo.alpha(), 0);
                         // The read-back has alpha divided out, so the halo's red is high even
                         // where the halo itself is faint.
                         EXPECT_GT(halo.red(), 200);
                         EXPECT_LT(halo.green(), 3);
                         EXPECT_TRUE(nearColor(out.pixelColor(centre), inside, 1));
                     }});

    FigureFx outline = effect(FigureFxOutline);
    // Three pixels outside the left edge at x 40 are columns 37 to 39. Column 38 lies in the
    // middle of them, 34 lies beyond the outline, and 41 is already inside the square.
    outline.outlineWidth = 3.0;
    outline.outlineGradient = GradientData(QColor(0, 0, 0));
    cases.push_back({"outline outside", outline, [&](const QImage& out) {
                         EXPECT_TRUE(nearColor(out.pixelColor(38, 48), QColor(0, 0, 0, 255), 3));
                         EXPECT_EQ(out.pixelColor(34, 48).alpha(), 0);
                         EXPECT_TRUE(nearColor(out.pixelColor(41, 48), inside, 1));
                     }});
    FigureFx inner = outline;
    // The same width now lies inside the edge, on columns 40 to 42: column 41 turns dark and
    // column 38 stays empty. The centre is far from every edge and keeps its colour.
    inner.outlinePosition = 1;
    cases.push_back({"outline inside", inner, [&](const QImage& out) {
                         EXPECT_EQ(out.pixelColor(38, 48).alpha(), 0);
                         const QColor rim = out.pixelColor(41, 48);
                         EXPECT_EQ(rim.alpha(), 255);
                         EXPECT_LT(rim.red(), 60);
                         EXPECT_TRUE(nearColor(out.pixelColor(centre), inside, 1));
                     }});

    FigureFx shadow = effect(FigureFxDropShadow);
    // The shadow covers x 50 to 97 and y 40 to 75. So (94, 70) is shadow alone, (94, 35) is right
    // of the square but above the shadow, and (85, 62) lies in both, where the square must win.
    shadow.dropXOffset = 10.0;
    shadow.dropYOffset = 10.0;
    shadow.dropGradient = GradientData(QColor(128, 128, 128));
    cases.push_back({"drop shadow", shadow, [&](const QImage& out) {
                         // The square moved 10 right and 10 down, under the square.
                         EXPECT_TRUE(
                             nearColor(out.pixelColor(94, 70), QColor(128, 128, 128, 255), 2));
                         EXPECT_EQ(out.pixelColor(30, 25).alpha(), 0);
                         EXPECT_EQ(out.pixelColor(94, 35).alpha(), 0);
                         EXPECT_TRUE(nearColor(out.pixelColor(85, 62), inside, 1));
                     }});

    FigureFx colorize = effect(FigureFxColorize);
    // Screening gives 1 - (1 - a)(1 - b) per channel. With luma 124 and pure blue, red and green
    // stay at 124, while blue becomes 255 because its second factor is zero.
    colorize.colorizeStrength = 1.0;
    colorize.colorizeGradient = GradientData(QColor(0, 0, 255));
    cases.push_back({"colorize", colorize, [&](const QImage& out) {
                         // luma of (200, 100, 50) is 124.2 / 255; screened with blue.
                         EXPECT_TRUE(nearColor(out.pixelColor(centre), QColor(124, 124, 255), 2));
                         EXPECT_EQ(out.pixelColor(30, 48).alpha(), 0);
                     }});

    FigureFx motion = effect(FigureFxDirectionalBlur);
    // Column 92 is 5 past the square's last column, 87, so a trail of 10 reaches it. The centre is
    // 23 columns from the left edge, so the samples for it all fall on the square's own colour.
    motion.motionBlurLength = 10.0;
    motion.motionBlurAngle = 0.0;
    cases.push_back({"directional blur", motion, [&](const QImage& out) {
                         // The trail reads from the left, so it shows right of the square.
                         EXPECT_GT(out.pixelColor(92, 48).alpha(), 0);
                         EXPECT_EQ(out.pixelColor(36, 48).alpha(), 0);
                         EXPECT_TRUE(nearColor(out.pixelColor(centre), inside, 1));
                     }});

    FigureFx light = effect(FigureFxLightHighlight);
    cases.push_back({"light highlight", light, [&](const QImage& out) {
                         // The highlight may brighten but must not change coverage, so alpha is
                         // compared with the source at a covered centre, at a corner and at an
                         // empty pixel.
                         for (const QPoint p : {centre, kSquare.topLeft(), QPoint(30, 48)})
                             EXPECT_EQ(out.pixelColor(p).alpha(),
                                       sourceImage.pixelColor(p).alpha());
                         EXPECT_GE(out.pixelColor(centre).red(), inside.red());
                     }});

    FigureFx key = effect(FigureFxChromaKey);
    key.chromaKeyColor = kGreenColor;
    cases.push_back({"chroma key", key, [&](const QImage& out) {
                         EXPECT_EQ(out.pixelColor(kGreenSquare.center()).alpha(), 0);
                         EXPECT_TRUE(nearColor(out.pixelColor(centre), inside, 1));
                     }});

    FigureFx pixelate = effect(FigureFxPixelate);
    pixelate.pixelateSize = 6.0;
    cases.push_back({"pixelate", pixelate, [&](const QImage& out) {
                         // Cells of 6 columns from the left: x 36..41 takes the colour at its
                         // centre, x 39, outside the square; x 42..47 takes the square's.
                         EXPECT_EQ(out.pixelColor(41, 48).alpha(), 0);
                         // Columns 43 and 46 share the cell 42 to 47, so they must be identical,
                         // not merely close.
                         EXPECT_EQ(out.pixelColor(43, 48), out.pixelColor(46, 48));
                         EXPECT_TRUE(nearColor(out.pixelColor(44, 48), inside, 1));
                     }});

    FigureFx bloom = effect(FigureFxBloom);
    bloom.bloomRadius = 10.0;
    cases.push_back({"bloom", bloom, [&](const QImage& out) {
                         EXPECT_GT(out.pixelColor(37, 48).alpha(), 0);
                         EXPECT_GE(out.pixelColor(centre).red(), inside.red());
                     }});
    // Copied from `bloom` after its radius is set, so the two rows differ in the flag alone. The
    // first row finds light at column 37; this one requires the 20 columns left of the square to
    // be empty.
    FigureFx limited = bloom;
    limited.bloomLimitOverflow = true;
    cases.push_back({"bloom limited", limited, [&](const QImage& out) {
                         for (int x = 20; x < 40; ++x)
                             EXPECT_EQ(out.pixelColor(x, 48).alpha(), 0) << x;
                     }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(run({c.fx}));
    }
}

TEST_F(GlEffects, LargeBlursRunAtQuarterSizeAndFallBackWithoutTheBlurProgram)
{
    FigureFx blur = effect(FigureFxBlur);
    blur.blurRadius = 200.0;
    const QImage out = run({blur});
    ASSERT_NE(viewer.lastGaussianTarget, nullptr);
    // The quarter is an integer division: a canvas of 128 x 96 gives a 32 x 24 target. The size
    // shows which blur tier ran, which the blurred picture alone would not.
    EXPECT_EQ(viewer.lastGaussianTarget->size(), QSize(size.width() / 4, size.height() / 4));
    EXPECT_GT(out.pixelColor(10, 48).alpha(), 0); // spread far beyond the square

    // Without the gaussian program the blur is the picture itself.
    QOpenGLShaderProgram* saved = viewer.gaussianBlurProgram;
    // Stands in for a program that could not be built. The check below is an EXPECT, not an
    // ASSERT, so a failure still reaches the line that puts the pointer back; the same pattern
    // serves `spreadProgram` further down.
    viewer.gaussianBlurProgram = nullptr;
    blur.blurRadius = 8.0;
    EXPECT_EQ(run({blur}), sourceImage);
    viewer.gaussianBlurProgram = saved;
}

TEST_F(GlEffects, ErodingRemovesAOnePixelLineAndSpreadingWidensIt)
{
    viewer.makeCurrent();
    clearTarget(*source);
    {
        ViewerFboPaintDevice device(source.get(), 1.0);
        QPainter p(&device);
        p.fillRect(QRect(10, 40, 100, 1), Qt::white);
    }
    // Drives the spread program directly, without the pass loop, so the result is that of one
    // draw. `erode` chooses the mode: 1 eats into the shape and 0 widens it.
    auto spread = [&](float erode) {
        auto* f = QOpenGLContext::currentContext()->functions();
        clearTarget(*target);
        target->bind();
        f->glViewport(0, 0, size.width(), size.height());
        // With blending off, the program's output replaces the target's pixels, so the read-back
        // is exactly what the shader wrote.
        f->glDisable(GL_BLEND);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, source->texture());
        QOpenGLShaderProgram* program = viewer.spreadProgram;
        program->bind();
        // The overload decides the GL call. A sampler takes an int, the texture unit, while float
        // uniforms need a float: passing a plain 16 or 0 to those would be an invalid operation
        // and leave them unset. Hence the `GLfloat` casts.
        program->setUniformValue("uTexture", 0);
        // One texel in texture coordinates on each axis, so a step moves by the same one pixel
        // across and down even though the target is not square.
        program->setUniformValue("uSpreadStep",
                                 QVector2D(1.0f / size.width(), 1.0f / size.height()));
        program->setUniformValue("uSampleCount", GLfloat(16));
        program->setUniformValue("uErode", erode);
        viewer.drawFullScreenQuad(program);
        program->release();
        target->release();
        return readStraight(*target);
    };
    const QImage eroded = spread(1.0f);
    // The line runs from x 10 to 109. The probes from 20 to 90 stay clear of its ends, so the
    // result depends only on the empty rows above and below it.
    for (int x = 20; x < 100; x += 10)
        EXPECT_EQ(eroded.pixelColor(x, 40).alpha(), 0) << x;
    const QImage spreadOut = spread(0.0f);
    // Rows 39 and 41 touch the line on row 40 and must be filled almost completely. Row 44, four
    // rows away, must stay empty, which bounds the widening.
    EXPECT_GE(spreadOut.pixelColor(50, 39).alpha(), 250);
    EXPECT_GE(spreadOut.pixelColor(50, 41).alpha(), 250);
    EXPECT_EQ(spreadOut.pixelColor(50, 44).alpha(), 0);
}

TEST_F(GlEffects, AnInnerShadowDarkensInsideOnlyOnItsSide)
{
    FigureFx inner = effect(FigureFxDropShadow);
    inner.dropInner = true;
    // The moved silhouette covers x 46 to 93, which leaves columns 40 to 45 of the square
    // uncovered. Column 41 lies in that strip, and column 84 is still covered and keeps its
    // colour.
    inner.dropXOffset = 6.0;
    inner.dropYOffset = 0.0;
    inner.dropGradient = GradientData(QColor(0, 0, 0));
    const QImage out = run({inner});
    // The silhouette moved 6 right leaves its left strip uncovered: shadowed there, not on the
    // right, and nothing is added outside.
    EXPECT_LT(out.pixelColor(41, 48).red(), 60);
    EXPECT_TRUE(nearColor(out.pixelColor(84, 48), kSquareColor, 1));
    EXPECT_EQ(out.pixelColor(36, 48).alpha(), 0);
    // The shadow darkens the strip but must not make it transparent.
    EXPECT_EQ(out.pixelColor(41, 48).alpha(), 255);
}

// Two edge cases of the programs themselves, each drawn over a picture of its own size. A swirl
// or radial turbulence turns or pushes each point about the texture's centre, so the centre
// itself (the middle pixel of an odd-sized texture, at uv (0.5, 0.5) exactly) stays where it is:
// a blue dot there keeps its place, however far the rest is moved. And the gaussian blur's
// radius stops at 64: asked for 200, it blurs a one-pixel line exactly as it does at 64, and
// unlike 32.
TEST_F(GlEffects, TurbulenceKeepsTheCentreAndTheGaussianRadiusStopsAt64)
{
    viewer.makeCurrent();
    auto* f = QOpenGLContext::currentContext()->functions();
    // Runs one program over a picture of any size. The output has the picture's size and the
    // viewport matches it, so each output pixel samples its own texel centre. The `uniforms`
    // callback is called after the program is bound, because `setUniformValue` acts on the bound
    // program.
    const auto runOver = [&](QOpenGLFramebufferObject& picture, QOpenGLShaderProgram* program,
                             const std::function<void(QOpenGLShaderProgram&)>& uniforms) {
        const auto out = makeFxTarget(picture.size());
        clearTarget(*out);
        out->bind();
        f->glViewport(0, 0, picture.width(), picture.height());
        f->glDisable(GL_BLEND);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, picture.texture());
        program->bind();
        program->setUniformValue("uTexture", 0);
        uniforms(*program);
        viewer.drawFullScreenQuad(program);
        program->release();
        out->release();
        return readStraight(*out);
    };

    const QColor blue(0, 0, 255);
    // Pixel 16 of 33 has its centre at 16.5 / 33 = 0.5. With an even size no pixel centre would
    // lie on the middle, and the dot could move a little.
    const auto dot = makeFxTarget(QSize(33, 33));
    clearTarget(*dot);
    {
        ViewerFboPaintDevice device(dot.get(), 1.0);
        QPainter p(&device);
        p.fillRect(QRect(16, 16, 1, 1), blue);
    }
    ASSERT_EQ(readStraight(*dot).pixelColor(16, 16), blue);
    for (const int type : {3, 4}) {
        SCOPED_TRACE(type == 3 ? "swirl" : "radial");
        const QImage out =
            runOver(*dot, viewer.turbulenceProgram, [&](QOpenGLShaderProgram& program) {
                program.setUniformValue("uTexelSize", QVector2D(1.0f / 33, 1.0f / 33));
                program.setUniformValue("uAmountPx", GLfloat(20));
                program.setUniformValue("uSize", GLfloat(8));
                program.setUniformValue("uOctaves", GLfloat(2));
                program.setUniformValue("uType", GLfloat(type));
                program.setUniformValue("uPinEdges", GLfloat(0));
            });
        EXPECT_EQ(out.pixelColor(16, 16), blue);
    }

    const auto line = makeFxTarget(QSize(200, 4));
    clearTarget(*line);
    {
        ViewerFboPaintDevice device(line.get(), 1.0);
        QPainter p(&device);
        p.fillRect(QRect(100, 0, 1, 4), Qt::white);
    }
    const auto blurred = [&](float radius) {
        return runOver(*line, viewer.gaussianBlurProgram, [&](QOpenGLShaderProgram& program) {
            // The step is one texel along x and none along y, so the blur is purely horizontal and
            // four rows are enough for the picture.
            program.setUniformValue("uDirection", QVector2D(1.0f / 200, 0.0f));
            program.setUniformValue("uRadius", radius);
            program.setUniformValue("uAlphaOnly", GLfloat(0));
        });
    };
    const QImage at64 = blurred(64.0f);
    EXPECT_EQ(blurred(200.0f), at64);
    // Guards the equality above: if the program ignored its radius, 200 and 64 would match as
    // well, but then so would 32.
    EXPECT_NE(blurred(32.0f), at64);
    // Reaching 64 pixels out from the line, and no further.
    EXPECT_GT(at64.pixelColor(100 - 60, 2).alpha(), 0);
    // Column 34, 66 pixels from the line at column 100, is just past the limit; the check before
    // it looks at column 40, 60 pixels away.
    EXPECT_EQ(at64.pixelColor(100 - 66, 2).alpha(), 0);
}

TEST_F(GlEffects, LayerStacksAreSupportedOnlyWithEveryProgram)
{
    EXPECT_TRUE(viewer.layerGlFxStackSupported({}));
    EXPECT_TRUE(viewer.layerGlFxStackSupported({effect(FigureFxEnergy)}));
    FigureFx shadow = effect(FigureFxDropShadow);
    // A drop shadow needs the spread program only when its spread is not zero. The lines below
    // check this from three sides: spread 2 without the program fails, spread 0 passes, and spread
    // 2 on a disabled effect passes.
    shadow.dropSpread = 2.0;
    EXPECT_TRUE(viewer.layerGlFxStackSupported({effect(FigureFxGlow), shadow}));
    QOpenGLShaderProgram* saved = viewer.spreadProgram;
    viewer.spreadProgram = nullptr;
    EXPECT_FALSE(viewer.layerGlFxStackSupported({effect(FigureFxGlow), shadow}));
    shadow.dropSpread = 0.0;
    EXPECT_TRUE(viewer.layerGlFxStackSupported({shadow}));
    shadow.enabled = false;
    shadow.dropSpread = 2.0;
    EXPECT_TRUE(viewer.layerGlFxStackSupported({shadow}));
    viewer.spreadProgram = saved;
}

// --- Frame effects --------------------------------------------------------------------------

namespace {

// The other settings keep their `SceneFx` defaults. An invert made this way runs as one pass,
// while a colour adjustment made this way changes nothing and is skipped.
SceneFx frameFilter(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

} // namespace

class GlFrameEffects : public GlEffects
{
protected:
    // Passes `source` in as a buffer the chain works with, alongside `work`, so do not count on
    // `source` still holding the picture afterwards. The result is read through the returned
    // pointer, because which buffer holds it depends on the chain.
    QImage chain(const std::vector<SceneFx>& stack)
    {
        DisplayPropKeyframe keys;
        keys.sceneFx = stack;
        viewer.makeCurrent();
        work = makeFxTarget(size);
        QGenericMatrix<3, 3, float> identity;
        QOpenGLFramebufferObject* result = viewer.applyFrameFxShaderChain(
            source.get(), work.get(), source.get(), size.width(), size.height(), keys, 7, 1.0,
            identity, identity, QVector2D(0, 0));
        return readStraight(*result);
    }
    std::unique_ptr<QOpenGLFramebufferObject> work;
};

TEST_F(GlFrameEffects, TwoInvertsCancelAndEachIsItsOwnPass)
{
    viewer.frameFxPassCount = 0;
    // 255 minus each channel of (200, 100, 50) gives the (55, 155, 205) expected below.
    const QImage once = chain({frameFilter(SceneFxInvert)});
    EXPECT_EQ(viewer.frameFxPassCount, 1);
    // Inverted colour channels on the stored (premultiplied, here opaque) values.
    EXPECT_EQ(once.pixelColor(kSquare.center()), QColor(55, 155, 205));

    // The picture is painted again because the first chain was given `source` as one of its
    // buffers. The second run must start from the original colours.
    viewer.makeCurrent();
    clearTarget(*source);
    {
        ViewerFboPaintDevice device(source.get(), 1.0);
        QPainter p(&device);
        p.fillRect(kSquare, kSquareColor);
        p.fillRect(kGreenSquare, kGreenColor);
    }
    viewer.frameFxPassCount = 0;
    const QImage twice = chain({frameFilter(SceneFxInvert), frameFilter(SceneFxInvert)});
    EXPECT_EQ(viewer.frameFxPassCount, 2);
    // Exact equality is possible because 255 - (255 - v) gives v back without rounding in 8-bit
    // channels.
    EXPECT_EQ(twice.pixelColor(kSquare.center()), kSquareColor);
    EXPECT_EQ(twice.pixelColor(kGreenSquare.center()), kGreenColor);
}

TEST_F(GlFrameEffects, SkippedEntriesRunNoPass)
{
    // Three different reasons to be skipped: settings that change nothing, an effect out of its
    // range, and a type that this shader chain does not draw as a filter.
    SceneFx neutral = frameFilter(SceneFxColorAdjust);
    SceneFx outOfRange = frameFilter(SceneFxInvert);
    outOfRange.inRange = false;
    viewer.frameFxPassCount = 0;
    const QImage out = chain({neutral, outOfRange, frameFilter(SceneFxParticles)});
    EXPECT_EQ(viewer.frameFxPassCount, 0);
    EXPECT_EQ(out, sourceImage);
}

TEST_F(GlFrameEffects, APixelateOfSizeOneWithHardAlphaThresholdsAlpha)
{
    viewer.makeCurrent();
    clearTarget(*source);
    {
        ViewerFboPaintDevice device(source.get(), 1.0);
        QPainter p(&device);
        // Two translucent halves on either side of the alpha threshold: 100 must drop to 0 and 200
        // must rise to 255.
        p.fillRect(QRect(0, 0, 64, 96), QColor(255, 0, 0, 100));
        p.fillRect(QRect(64, 0, 64, 96), QColor(0, 0, 255, 200));
    }
    SceneFx pixelate = frameFilter(SceneFxPixelate);
    // Cells of one pixel leave the colours where they are, so the alpha threshold is the only
    // visible change. The entry must therefore not be skipped as neutral on account of its size.
    pixelate.pixelSize = 1.0;
    pixelate.pixelateHardAlpha = true;
    const QImage out = chain({pixelate});
    EXPECT_EQ(out.pixelColor(20, 40).alpha(), 0);
    EXPECT_TRUE(nearColor(out.pixelColor(100, 40), QColor(0, 0, 255, 255), 1));
}

TEST_F(GlFrameEffects, OnScreenOnlyTheSceneRectangleIsFiltered)
{
    // A 40 x 30 scene at zoom 1 in the middle of the 128 x 96 widget.
    viewer.setSceneSize(40, 30);
    DisplayPropKeyframe keys;
    keys.sceneFx = {frameFilter(SceneFxInvert)};
    QImage before;
    QImage after;
    // The work is done inside the hook because it needs the widget's framebuffer as a paint leaves
    // it. `before` and `after` are filled here and checked once the wait below is over.
    viewer.paintFinishedHook = [&] {
        // The view as the paint left it could be a fit; this test places the scene itself.
        viewer.zoom = 1.0;
        // The scene's centre goes to (64, 48), so its 40 x 30 area spans 64 - 20 to 64 + 20 across
        // and 48 - 15 to 48 + 15 down.
        viewer.origin = QPointF(64, 48);
        QPainter p(&viewer);
        // One flat colour over the whole widget, so any difference between inside and outside the
        // scene must come from the filter.
        p.fillRect(viewer.rect(), QColor(10, 20, 30));
        auto grab = [&] {
            // Framebuffers are measured in device pixels and widget sizes are not, so the size is
            // scaled by the ratio before the copy is made.
            const QSize pixels = viewer.size() * viewer.devicePixelRatioF();
            QOpenGLFramebufferObject copy(pixels);
            auto* f = QOpenGLContext::currentContext()->extraFunctions();
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
            // The widget's framebuffer is copied into an object that can be turned into an image.
            // Source and target rectangles are equal, as GL requires when the source is
            // multisampled.
            f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                                 pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Binds the widget's framebuffer again; otherwise the painter's further drawing would
            // land in `copy`.
            f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
            return copy.toImage(true).convertToFormat(QImage::Format_ARGB32);
        };
        // Flushes what the painter has queued, so the fill is in the framebuffer before `grab`
        // reads it, and allows raw GL calls until `endNativePainting`.
        p.beginNativePainting();
        before = grab();
        p.endNativePainting();
        viewer.applyFrameFxToScreen(keys, p, QRectF());
        p.beginNativePainting();
        after = grab();
        p.endNativePainting();
        p.end();
        // The hook works for one paint only. A later repaint would otherwise run it again and
        // overwrite the images.
        viewer.paintFinishedHook = nullptr;
    };
    viewer.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !after.isNull(); }, 5000));
    ASSERT_EQ(before.pixelColor(64, 48), QColor(10, 20, 30));
    // Inside the scene rectangle (44..84 x 33..63) inverted, outside untouched.
    EXPECT_EQ(after.pixelColor(64, 48), QColor(245, 235, 225));
    EXPECT_EQ(after.pixelColor(46, 35), QColor(245, 235, 225));
    // (40, 48) is 4 pixels left of the scene and (64, 70) is 7 below it, so a filtered area that
    // is slightly too large is caught along with one that covers the whole widget.
    for (const QPoint p : {QPoint(5, 5), QPoint(40, 48), QPoint(64, 70), QPoint(120, 90)})
        EXPECT_EQ(after.pixelColor(p), before.pixelColor(p)) << p.x() << "," << p.y();
}

// --- Particles ------------------------------------------------------------------------------

class GlParticles : public GlEffects
{
protected:
    // The batch drawn on the GPU into a framebuffer, and with the painter into an image, both
    // under the same transform.
    void render(const ParticleBatch& batch, QImage& gl, QImage& cpu,
                const Viewer::ParticleClip& clip = Viewer::ParticleClip())
    {
        viewer.makeCurrent();
        // ASSERT needs a function that returns void, which is why the images come back through
        // reference parameters. On failure it leaves only this method, with both images untouched.
        ASSERT_TRUE(viewer.ensureParticleGl());
        clearTarget(*target);
        {
            ViewerFboPaintDevice device(target.get(), 1.0);
            // Tells the viewer which framebuffer and device the painter draws to. Both are cleared
            // again before `device` goes out of scope, since the viewer would otherwise keep a
            // pointer to a dead local.
            viewer.fxPaintTargetFbo = target.get();
            viewer.fxPaintTargetDevice = &device;
            QPainter p(&device);
            // Puts the batch's origin at pixel (64, 48): a particle at x -10 is centred on column
            // 54. The expected pixels in the tests below include this shift.
            p.translate(64, 48);
            EXPECT_TRUE(viewer.drawParticleBatchGl(p, batch, clip));
            p.end();
            viewer.fxPaintTargetFbo = nullptr;
            viewer.fxPaintTargetDevice = nullptr;
        }
        // Kept premultiplied, unlike `readStraight`, so that both images have the same format and
        // can be compared channel by channel.
        gl = target->toImage(true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        cpu = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cpu.fill(Qt::transparent);
        QPainter p(&cpu);
        p.translate(64, 48);
        // The clip is not handed to the painter path, so a test that passes one can judge only the
        // `gl` image.
        viewer.drawParticleBatchCpu(p, batch);
    }
};

// Nothing to draw, or only batches without instances, on a GL painter: nothing is drawn and the
// GL state the painter's owner set is as it was, even on a canvas whose particle programs were
// never built.
TEST_F(GlParticles, EmptyBatchesDrawNothingAndLeaveTheGlStateAlone)
{
    viewer.makeCurrent();
    clearTarget(*target);
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // The defaulted comparison covers every member, so a value added here is checked without
    // further code.
    struct State
    {
        GLboolean blend = GL_FALSE;
        GLint source = 0, destination = 0, program = 0, texture = 0, buffer = 0;
        bool operator==(const State&) const = default;
    };
    const auto read = [&] {
        State state;
        state.blend = f->glIsEnabled(GL_BLEND);
        f->glGetIntegerv(GL_BLEND_SRC_RGB, &state.source);
        f->glGetIntegerv(GL_BLEND_DST_RGB, &state.destination);
        f->glGetIntegerv(GL_CURRENT_PROGRAM, &state.program);
        f->glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
        f->glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &state.buffer);
        return state;
    };
    {
        ViewerFboPaintDevice device(target.get(), 1.0);
        viewer.fxPaintTargetFbo = target.get();
        viewer.fxPaintTargetDevice = &device;
        QPainter p(&device);
        p.beginNativePainting();
        f->glEnable(GL_BLEND);
        // An unusual blend function on purpose: drawing code that set a common one and left it
        // behind would show up as a difference.
        f->glBlendFunc(GL_DST_COLOR, GL_ZERO);
        f->glUseProgram(0);
        f->glBindTexture(GL_TEXTURE_2D, 0);
        f->glBindBuffer(GL_ARRAY_BUFFER, 0);
        const State before = read();
        // First no batch at all, then one batch without instances. Both must return without
        // touching the state read above.
        viewer.drawParticleBatches(p, {}, Viewer::ParticleClip());
        viewer.drawParticleBatches(p, {ParticleBatch()}, Viewer::ParticleClip());
        const State after = read();
        EXPECT_TRUE(after == before) << "blend " << int(after.blend) << " func " << after.source
                                     << "/" << after.destination << " program " << after.program
                                     << " texture " << after.texture << " buffer " << after.buffer;
        p.endNativePainting();
        p.end();
        viewer.fxPaintTargetFbo = nullptr;
        viewer.fxPaintTargetDevice = nullptr;
    }
    const QImage shown = target->toImage(true);
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += qAlpha(shown.pixel(x, y)) != 0 ? 1 : 0;
    EXPECT_EQ(drawn, 0);
}

TEST_F(GlParticles, AThousandSpritesMatchBetweenTheGpuAndThePainter)
{
    ParticleBatch batch;
    batch.spriteRef = ParticleSprites::kSoftCircle;
    for (int i = 0; i < 1000; ++i) {
        ParticleInstance p;
        // A deterministic scatter over the target.
        p.x = float((i * 37) % 120 - 60);
        p.y = float((i * 53) % 90 - 45);
        p.halfWidth = p.halfHeight = float(2 + i % 5);
        p.red = (i % 3 == 0) ? 1.0f : 0.0f;
        p.green = (i % 3 == 1) ? 1.0f : 0.0f;
        p.blue = (i % 3 == 2) ? 1.0f : 0.0f;
        p.alpha = 0.5f;
        batch.instances.push_back(p);
    }
    QImage gl;
    QImage cpu;
    render(batch, gl, cpu);
    // Sprite filtering differs (mipmapped texture against a smoothly scaled image): over the
    // scattered area the mean channel difference stays small and both cover the same pixels.
    const QRect area(0, 0, 128, 96);
    double total = 0.0;
    int coveredGl = 0;
    int coveredCpu = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = gl.pixel(x, y);
            const QRgb b = cpu.pixel(x, y);
            // Adds the differences of four channels per pixel, which is why the mean divides by
            // four times the pixel count.
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            // Faint sprite rims differ most between the two filterings: count clear cover.
            coveredGl += qAlpha(a) > 32;
            coveredCpu += qAlpha(b) > 32;
        }
    }
    const int pixels = area.width() * area.height();
    const double mean = total / (4.0 * pixels);
    std::printf("particles: mean channel difference %.3f, covered %d (GPU) %d (painter) of %d\n",
                mean, coveredGl, coveredCpu, pixels);
    EXPECT_LT(mean, 4.0);
    // Over 128 x 96 = 12288 pixels this asks for more than 4096 covered. Without it, two empty
    // images would pass the comparisons on either side.
    EXPECT_GT(coveredGl, pixels / 3);
    // The two counts may differ by 3 percent of the area, about 369 pixels.
    EXPECT_NEAR(coveredGl, coveredCpu, pixels * 0.03);
}

TEST_F(GlParticles, MaximumCombiningNeverAdds)
{
    ParticleBatch batch;
    batch.spriteRef = ParticleSprites::kSquare;
    // Takes the larger alpha instead of blending. Ordinary blending of two halves would give 0.5 +
    // 0.5 x 0.5 = 0.75, or 191, in the overlap, well outside the 128 expected below.
    batch.maxOverlap = true;
    for (float x : {-10.0f, 10.0f}) {
        ParticleInstance p;
        p.x = x;
        p.halfWidth = p.halfHeight = 20.0f;
        p.red = 1.0f;
        p.alpha = 0.5f;
        batch.instances.push_back(p);
    }
    QImage gl;
    QImage cpu;
    render(batch, gl, cpu);
    // Where the two half-transparent squares overlap (x 54..74 at y 48) the alpha is that of one.
    for (const QImage& image : {gl, cpu}) {
        EXPECT_NEAR(qAlpha(image.pixel(64, 48)), 128, 2);
        // Column 44 lies in the left square alone, which spans 34 to 74, and gives the value the
        // overlap has to match.
        EXPECT_NEAR(qAlpha(image.pixel(44, 48)), 128, 2);
        EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    }
}

// The cartoon merge of one red square of half side 10 at alpha 0.6 (above the threshold 0.45,
// with no softness: filled at full coverage) centred on pixel (64, 48), so covering x and y 54 to
// 74 and 38 to 58, outlined 3 wide in blue and shaded fully from a light sample 3 units away.
// Where that sample falls outside the square the colour goes black; so the rim on the side the
// offset points to is dark (2.5 pixels in from that edge the sample lies 0.5 outside) and the
// opposite rim keeps its red. Downwards on the canvas is downwards on both paths, though the GPU's
// offscreen rows run upwards. Two pixels outside the left edge lies the outline.
TEST_F(GlParticles, TheCartoonMergeShadesTheSideAwayFromItsLightOnBothPaths)
{
    const QRgb red = qRgba(255, 0, 0, 255);
    const QRgb black = qRgba(0, 0, 0, 255);
    const struct
    {
        const char* name;
        QPointF offset;
        // With the light to the right, column 72 samples at 72.5 + 3 = 75.5, past the edge at 74,
        // and goes black. Column 55 samples at 58.5, still inside, and keeps its red. The second
        // case does the same along y.
        QPoint darkRim;
        QPoint litRim;
    } cases[] = {
        {"light to the right", {3.0, 0.0}, {72, 48}, {55, 48}},
        {"light below", {0.0, 3.0}, {64, 56}, {64, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleBatch batch;
        batch.spriteRef = ParticleSprites::kSquare;
        batch.mergeEnabled = true;
        batch.mergeThreshold = 0.45f;
        batch.mergeSoftness = 0.0f;
        batch.outlineWidth = 3.0f;
        batch.outlineColor = QColor(0, 0, 255);
        batch.shadeAmount = 1.0f;
        batch.shadeOffsetX = float(c.offset.x());
        batch.shadeOffsetY = float(c.offset.y());
        ParticleInstance p;
        p.halfWidth = p.halfHeight = 10.0f;
        p.red = 1.0f;
        // Unmerged, this would read as alpha 153. The checks ask for 255 within 8, so they also
        // show that the threshold filled the shape.
        p.alpha = 0.6f;
        batch.instances = {p};
        QImage gl;
        QImage cpu;
        render(batch, gl, cpu);
        for (const auto& [path, image] : {std::pair{"GPU", gl}, std::pair{"painter", cpu}}) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(nearColor(QColor::fromRgba(image.pixel(64, 48)), QColor::fromRgba(red), 8));
            EXPECT_TRUE(
                nearColor(QColor::fromRgba(image.pixel(c.litRim)), QColor::fromRgba(red), 8));
            EXPECT_TRUE(
                nearColor(QColor::fromRgba(image.pixel(c.darkRim)), QColor::fromRgba(black), 8));
            // Column 52 is outside the square's left edge at 54 but within the outline's width of
            // 3.
            EXPECT_TRUE(nearColor(image.pixelColor(52, 48), QColor(0, 0, 255), 8));
        }
    }
}

TEST_F(GlFrameEffects, ImageRendersRunTheChainOverTheWholeFrame)
{
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    viewer.setSceneSize(40, 30);
    DisplayPropKeyframe keys;
    keys.backgroundPaint = GradientData(QColor(Qt::white));
    // Rendered first without effects: the white centre shows that the background is drawn, so the
    // black found later can only come from the invert.
    ASSERT_TRUE(viewer.renderCurrentFrameToImageWithOpenGl(keys, false))
        << viewer.lastExportError.toStdString();
    EXPECT_EQ(viewer.sceneImage().pixelColor(20, 15), QColor(Qt::white));

    keys.sceneFx = {frameFilter(SceneFxInvert)};
    ASSERT_TRUE(viewer.renderCurrentFrameToImageWithOpenGl(keys, false))
        << viewer.lastExportError.toStdString();
    const QImage image = viewer.sceneImage();
    EXPECT_EQ(image.size(), QSize(40, 30));
    // The first and last pixels of the 40 x 30 frame are included, so a filter that stopped short
    // of an edge would be noticed.
    for (const QPoint p : {QPoint(0, 0), QPoint(20, 15), QPoint(39, 29)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
}

TEST_F(GlParticles, TheGpuAndThePainterBothShowTheNearestWholeFrame)
{
    // Four cells of 8 x 8: red, green, blue, white.
    ParticleSpriteSet strip;
    strip.ref = QStringLiteral("project:four-cells");
    // QImage does not initialise its pixels. The loops below write all 32 x 8 of them, with cell
    // number c starting at column 8c.
    strip.sheet = QImage(32, 8, QImage::Format_ARGB32_Premultiplied);
    const QColor cells[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                strip.sheet.setPixelColor(8 * c + x, y, cells[c]);
    strip.columns = 4;
    strip.frameCount = 4;
    // Registered under `strip.ref`, the name the batch below uses to find its sheet, so this has
    // to come before `render`.
    ParticleSprites::registerSet(strip);

    ParticleBatch batch;
    batch.spriteRef = strip.ref;
    batch.tintMode = 2;
    // Frame 2.6 is nearest to cell 3 (white), 2.4 to cell 2 (blue), on both paths.
    for (const auto& [frame, shown] :
         {std::pair{2.6f, QColor(Qt::white)}, std::pair{2.4f, QColor(Qt::blue)}}) {
        SCOPED_TRACE(frame);
        ParticleInstance p;
        p.halfWidth = p.halfHeight = 10.0f;
        // Cutting off the fraction would show cell 2 for 2.6, and rounding up would show cell 3
        // for 2.4. The two values together accept rounding to the nearest and reject both others.
        p.frame = frame;
        p.red = p.green = p.blue = 1.0f;
        p.alpha = 1.0f;
        batch.instances = {p};
        QImage gl;
        QImage cpu;
        render(batch, gl, cpu);
        EXPECT_TRUE(nearColor(gl.pixelColor(64, 48), shown, 8));
        EXPECT_TRUE(nearColor(cpu.pixelColor(64, 48), shown, 8));
    }
    // Registered sets outlive the batch, so they are removed here and later tests do not find this
    // one.
    ParticleSprites::clearProjectSets();
}

TEST_F(GlParticles, TheShaderDiscardsWhatLiesOutsideTheCamera)
{
    ParticleBatch batch;
    batch.spriteRef = ParticleSprites::kSquare;
    ParticleInstance p;
    p.halfWidth = p.halfHeight = 20.0f;
    p.red = 1.0f;
    p.alpha = 1.0f;
    batch.instances = {p};
    // A camera over scene x -64..0 and y -48..48: the square's right half lies outside.
    Viewer::ParticleClip clip;
    clip.enabled = true;
    // QTransform products apply the left factor first: move, then scale, so the camera's area maps
    // to 0 to 1 on both axes. Scene x -10 gives 54 / 64 = 0.84 and is kept, while x 10 gives 74 /
    // 64 = 1.16 and is discarded.
    clip.sceneToCamera =
        QTransform::fromTranslate(64, 48) * QTransform::fromScale(1.0 / 64, 1.0 / 96);
    QImage gl;
    QImage cpu;
    render(batch, gl, cpu, clip);
    EXPECT_EQ(qAlpha(gl.pixel(54, 48)), 255);
    EXPECT_EQ(qAlpha(gl.pixel(74, 48)), 0);
}
