// The effect stack of a figure or a layer on the GPU: one full-screen pass per effect,
// ping-ponging between two framebuffers, with blurred helper images from a separable gaussian
// blur at full, half or quarter size, then one composite onto the painter's target.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "fx/figure_aura_batches.h"
#include "model/figure.h"
#include "particles/fx_color_slots.h"
#include "viewer/fx_pass_params.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QVector2D>
#include <QVector4D>

#include <algorithm>
#include <cmath>

namespace {

// Effect entries keep their angles in degrees while the trigonometric functions take radians, so
// 90 degrees goes in as about 1.571.
constexpr double kFxDegToRad = M_PI / 180.0;

// Covers a null pointer as well as a program that failed to link. The stack loop leans on this: an
// effect type with no case leaves its program null and is skipped by the same test.
bool fxProgramReady(const QOpenGLShaderProgram* program)
{
    return program && program->isLinked();
}

// A framebuffer object can exist and still be incomplete, so the pointer alone does not tell
// whether it can be drawn to.
bool fxFboReady(const QOpenGLFramebufferObject* fbo)
{
    return fbo && fbo->isValid();
}

// A colour slot's paint as the straight colour the programs take.
QVector4D fxSlotColor(const FigureFx& fx, int slot)
{
    // A gradient is reduced to its primary colour because the uniform holds one colour. The
    // channels run from 0 to 1 and are not multiplied by alpha: (255, 0, 0, 128) becomes about (1,
    // 0, 0, 0.5).
    const QColor c = resolveFigureFxGradient(fx, slot).primaryColor();
    return QVector4D(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}

// Leaves the given unit active, so a plain glBindTexture after it acts on that unit. Passing
// texture 0 clears the unit and skips the parameters, which belong to a texture object.
void fxBindTexture(QOpenGLFunctions* f, int unit, unsigned int texture)
{
    f->glActiveTexture(GL_TEXTURE0 + unit);
    f->glBindTexture(GL_TEXTURE_2D, texture);
    if (texture != 0) {
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // With clamping, a blur or an offset that samples past the border reads the edge texel.
        // With repeat wrapping it would pull in pixels from the opposite side of the image.
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

// Standard rotation matrix: (1, 0) turned by 90 degrees becomes (0, 1), which is a clockwise turn
// where y points down. Callers rotate in pixels, before dividing by width and height, as a turn in
// normalised coordinates would skew on a texture that is not square.
QVector2D fxRotated(const QVector2D& v, double degrees)
{
    const double a = degrees * kFxDegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return QVector2D(float(v.x() * c - v.y() * s), float(v.x() * s + v.y() * c));
}

} // namespace

// Gathers the framebuffers of the current mode under common names, so the passes need not know
// whether they run for the canvas or for an export. Index 0 is full size, 1 half and 2 quarter.
// The set holds plain pointers that it does not own, and an entry may be null, which is why users
// test before drawing.
Viewer::FxFramebufferSet Viewer::activeFxFramebuffers()
{
    FxFramebufferSet set;
    // The export buffers are handed out as they stand, without the preparing call that the
    // interactive branch makes first.
    if (renderingImageWithOpenGl) {
        set.chainA = exportFxChainAFbo;
        set.chainB = exportFxChainBFbo;
        set.ping[0] = exportFxPingFbo;
        set.ping[1] = exportFxPingHalfFbo;
        set.ping[2] = exportFxPingQuarterFbo;
        set.blur[0] = exportFxBlurFbo;
        set.blur[1] = exportFxBlurHalfFbo;
        set.blur[2] = exportFxBlurQuarterFbo;
        set.glow[0] = exportFxGlowFbo;
        set.glow[1] = exportFxGlowHalfFbo;
        set.glow[2] = exportFxGlowQuarterFbo;
        set.alpha[0] = exportFxAlphaFbo;
        set.alpha[1] = exportFxAlphaHalfFbo;
        set.alpha[2] = exportFxAlphaQuarterFbo;
        return set;
    }
    ensureInteractiveFxFbos();
    // Seven at full size (the seventh is spare), then four at half and four at quarter size.
    const auto& f = interactiveFxFbos;
    set.ping[0] = f[0];
    set.chainA = f[1];
    set.chainB = f[2];
    set.blur[0] = f[3];
    set.glow[0] = f[4];
    set.alpha[0] = f[5];
    for (int tier = 1; tier <= 2; ++tier) {
        // The half-size group starts at slot 7 and the quarter-size group at 11, each in the order
        // ping, blur, glow, alpha. The quarter-size glow, for instance, is slot 11 + 2 = 13. A
        // change to this order has to match the order in which the slots are filled.
        const int base = tier == 1 ? 7 : 11;
        set.ping[tier] = f[base];
        set.blur[tier] = f[base + 1];
        set.glow[tier] = f[base + 2];
        set.alpha[tier] = f[base + 3];
    }
    return set;
}

// Decides for the effects whether the camera's zoom and rotation apply or the view's own. The
// scale in blitFboWithFx and the angle in fxAngleOffset both depend on this answer and have to
// agree, or lengths and directions would follow different frames.
bool Viewer::fxCameraFramed() const
{
    // Playing without the camera preview only clips to the camera: the drawing keeps the view's
    // own scale and turn, and so do the effects over it.
    return cameraViewActive() || renderingToImage;
}

double Viewer::fxAngleOffset(bool cameraFramed) const
{
    // The result is added to an effect's own angle so that its direction turns with the picture.
    // With a view rotation of 30 an effect at 45 degrees runs at 15; with a camera rotation of 30
    // it runs at 75.
    return cameraFramed ? cameraRotation : -viewRotation;
}

// Draws one direction of the blur from the texture into the target. The direction is the step
// between neighbouring texels in texture coordinates. The texture must not belong to the target,
// since reading a texture while rendering into it is undefined in OpenGL. Without a target or a
// linked program nothing is drawn and the target keeps what it had.
void Viewer::runGaussianBlurPass(QOpenGLFramebufferObject* target, unsigned int texture,
                                 const QVector2D& direction, double radius, bool alphaOnly)
{
    ensureEffectPrograms();
    if (!target || !fxProgramReady(gaussianBlurProgram))
        return;
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    target->bind();
    f->glViewport(0, 0, target->width(), target->height());
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    // The scissor box also limits glClear, so it has to be off before the clear below, or texels
    // outside the box would keep the image of an earlier pass.
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    fxBindTexture(f, 0, texture);
    gaussianBlurProgram->bind();
    gaussianBlurProgram->setUniformValue("uTexture", 0);
    gaussianBlurProgram->setUniformValue("uDirection", direction);
    // The cast picks the GLfloat overload of setUniformValue; a plain double fits several
    // overloads equally well and would not compile.
    gaussianBlurProgram->setUniformValue("uRadius", GLfloat(radius));
    gaussianBlurProgram->setUniformValue("uAlphaOnly", GLfloat(alphaOnly ? 1.0f : 0.0f));
    drawFullScreenQuad(gaussianBlurProgram);
    gaussianBlurProgram->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    // Releasing binds the context's default framebuffer, not the one bound before. A caller that
    // wants to go on drawing elsewhere has to bind its own target again.
    target->release();
    // Counts drawn passes. A two-way blur adds two, a directional blur one, and the spread pass
    // and each program pass of the stack add one as well; the final composite and the Energy pass
    // are not counted.
    ++fxPassCount;
}

// Returns a texture that can be bound whatever happened: the blurred one, or the input itself when
// there is no target, no program or practically no radius. The blurred texture belongs to one of
// the framebuffers passed in, so it holds good until something draws into that framebuffer again.
unsigned int Viewer::buildGaussianBlurTexture(unsigned int texture, double radius,
                                              QOpenGLFramebufferObject* full,
                                              QOpenGLFramebufferObject* half,
                                              QOpenGLFramebufferObject* quarter, bool alphaOnly,
                                              bool directional, double angleDegrees)
{
    ensureEffectPrograms();
    const FxFramebufferSet set = activeFxFramebuffers();
    // A smaller size is offered to the choice only if both its target and its scratch buffer
    // exist, since the two-way blur needs the pair. The radius to use afterwards is the tier's
    // passRadius, not the one passed in.
    const FxGaussianTier tier = fxGaussianTier(radius, half && set.ping[1], quarter && set.ping[2]);
    QOpenGLFramebufferObject* target = tier.tier == 2 ? quarter : (tier.tier == 1 ? half : full);
    QOpenGLFramebufferObject* scratch = set.ping[tier.tier];
    if (!target)
        return texture;
    // A radius this small would copy the image at the cost of two passes, so the input is returned
    // instead.
    if (!fxProgramReady(gaussianBlurProgram) || tier.passRadius <= 0.001)
        return texture;
    const float w = float(std::max(1, target->width()));
    const float h = float(std::max(1, target->height()));
    // A directional blur needs one pass along its angle, so it goes straight into the target and
    // needs no scratch buffer. Dividing by width and height separately keeps the step one texel
    // long: on a 200 by 100 target it is (0.005, 0) at 0 degrees and (0, 0.01) at 90.
    if (directional) {
        const double a = angleDegrees * kFxDegToRad;
        runGaussianBlurPass(target, texture,
                            QVector2D(float(std::cos(a)) / w, float(std::sin(a)) / h),
                            tier.passRadius, alphaOnly);
    } else {
        if (!scratch)
            return texture;
        // Horizontal into the scratch buffer, then vertical from there into the target. A gaussian
        // splits into these two passes with the same result, so a kernel 21 texels wide costs 42
        // reads per pixel instead of 441. The scratch buffer is needed because the second pass
        // cannot read the texture it writes.
        runGaussianBlurPass(scratch, texture, QVector2D(1.0f / w, 0.0f), tier.passRadius,
                            alphaOnly);
        runGaussianBlurPass(target, scratch->texture(), QVector2D(0.0f, 1.0f / h), tier.passRadius,
                            alphaOnly);
    }
    // Set after a blur was really drawn; the early returns above leave the earlier value in place.
    lastGaussianTarget = target;
    return target->texture();
}

// Runs the stack in order, each effect reading the result of the one before, and then blends the
// last result onto the target framebuffer. effectScale turns the stored scene lengths into texture
// pixels. The opacity is applied in the composite alone, so the effects work on the image at full
// strength. Raw OpenGL is issued throughout, so the callers open native painting first. The figure
// and painter may be null, in which case Energy entries are skipped.
void Viewer::runGlFxStackPassesAndFinalAlphaBlend(unsigned int targetFbo, int targetWidth,
                                                  int targetHeight, unsigned int texture,
                                                  float alpha, const std::vector<FigureFx>& stack,
                                                  int textureWidth, int textureHeight,
                                                  double effectScale, bool cameraFramed,
                                                  const Figure* figure, QPainter* painter)
{
    ensureEffectPrograms();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    const FxFramebufferSet set = activeFxFramebuffers();
    const double R = effectScale;
    const double v = fxAngleOffset(cameraFramed);

    f->glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    f->glEnable(GL_BLEND);
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glDisable(GL_DEPTH_TEST);
    f->glViewport(0, 0, targetWidth, targetHeight);

    // A missing size gives a zero step here, and the integer sizes below are raised to 1, so none
    // of the divisions by width or height can meet a zero.
    const QVector2D texel(textureWidth > 0 ? 1.0f / textureWidth : 0.0f,
                          textureHeight > 0 ? 1.0f / textureHeight : 0.0f);
    const int texW = std::max(1, textureWidth);
    const int texH = std::max(1, textureHeight);
    const int fps = director ? director->fps : 12;
    // Time comes from the frame being drawn, not from a clock, so turbulence and wave look the
    // same whenever that frame is drawn again. At 12 frames per second, 12 frames stand for one
    // second.
    const double seconds = fxSecondsAtFrame(currentDrawFrame, fps);

    // current is the texture with the result so far and nextIsA names the chain buffer to write
    // next. The flag flips only after something was drawn, so the buffer written is never the one
    // being read: two effects go input to A, then A to B. If a skipped effect flipped it as well,
    // the next one would read and write the same buffer.
    unsigned int current = texture;
    bool nextIsA = true;
    for (const FigureFx& fx : stack) {
        // Entries whose clip does not cover the frame come resolved out of range.
        if (!fx.enabled || !fx.inRange)
            continue;
        QOpenGLFramebufferObject* next = nextIsA ? set.chainA : set.chainB;
        // Without a buffer to write to the rest of the stack is dropped, but the results up to
        // here still reach the target below.
        if (!fxFboReady(next))
            break;

        // Energy is painted with a QPainter instead of a program, so it bypasses the shared pass
        // below. When the aura has nothing to draw, current and the flag stay as they are and the
        // next effect reads the same input.
        if (fx.type == FigureFxEnergy) {
            if (figure && painter &&
                compositeSegmentAuraPass(*painter, next, current, *figure, fx, texW, texH)) {
                current = next->texture();
                nextIsA = !nextIsA;
            }
            continue;
        }

        QOpenGLShaderProgram* program = nullptr;
        // The image itself goes on unit 0; these are the helper textures for units 1 to 3, and 0
        // leaves a unit empty. The sampler uniforms in the cases below must name the same unit
        // numbers.
        unsigned int unit1 = 0;
        unsigned int unit2 = 0;
        unsigned int unit3 = 0;
        // Uniforms are kept as a closure because they can be set only while their program is
        // bound. The helper blurs run inside the switch and bind programs of their own, so setting
        // the values there would be too early. The captures are copies.
        std::function<void(QOpenGLShaderProgram&)> uniforms;
        switch (fx.type) {
        case FigureFxBlur: {
            // Radius 64 stands for a ratio of 1. A radius of 16 gives the spin a quarter of pi, or
            // 45 degrees, and the spin stops growing at pi. The zoom strength stops at 1.25,
            // reached at radius 80. Both are ratios, so neither is multiplied by the scale.
            const double c = fx.blurRadius / 64.0;
            // The centre is stored in percent with y from the top, while texture coordinates count
            // from the bottom: a stored y of 25 becomes 0.75.
            const QVector2D centre(float(std::clamp(fx.blurCenterX / 100.0, 0.0, 1.0)),
                                   float(std::clamp(1.0 - fx.blurCenterY / 100.0, 0.0, 1.0)));
            if (fx.blurSpin) {
                program = spinBlurProgram;
                uniforms = [=](QOpenGLShaderProgram& p) {
                    p.setUniformValue("uAngle", GLfloat(std::min(c * M_PI, M_PI)));
                    p.setUniformValue("uTexelSize", texel);
                    p.setUniformValue("uCenter", centre);
                };
            } else if (fx.blurZoom) {
                program = zoomBlurProgram;
                uniforms = [=](QOpenGLShaderProgram& p) {
                    p.setUniformValue("uStrength", GLfloat(std::min(c, 1.25)));
                    p.setUniformValue("uCenter", centre);
                };
            } else {
                program = blurCopyProgram;
                // The blur is built first and the program then shows it from unit 1. If no blur
                // could be made, unit 1 holds the unblurred input and the effect changes nothing.
                unit1 = buildGaussianBlurTexture(current, fx.blurRadius * R, set.blur[0],
                                                 set.blur[1], set.blur[2], false,
                                                 fx.blurDirectional, fx.blurAngle + v);
                uniforms = [](QOpenGLShaderProgram& p) { p.setUniformValue("uBlurTexture", 1); };
            }
            break;
        }
        case FigureFxGlow: {
            program = glowProgram;
            const float strength = float(std::clamp(fx.glowStrength, 0.0, 4.0));
            // The glow blurs coverage only, hence the alphaOnly flag, because its colour comes
            // from the colour slot and not from the image.
            unit2 = buildGaussianBlurTexture(current, fx.glowBlurRadius * R, set.glow[0],
                                             set.glow[1], set.glow[2], true, false, 0.0);
            const QVector4D color = fxSlotColor(fx, FxColorSlotGlow);
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uGlowTexture", 2);
                p.setUniformValue("uGlowColor", color);
                p.setUniformValue("uGlowStrength", strength);
            };
            break;
        }
        case FigureFxOutline: {
            program = outlineProgram;
            double width = fx.outlineWidth * R;
            // Position 2 works with half the width: a stored 8 at scale 1.5 gives 12, halved to 6.
            // This has to come before the sample count, which is chosen from the width really
            // used.
            if (fx.outlinePosition == 2)
                width *= 0.5;
            const int samples = fxRingSampleCount(width);
            const QVector4D color = fxSlotColor(fx, FxColorSlotOutline);
            const float mode = float(std::clamp(fx.outlinePosition, 0, 2));
            // The width is divided by each side on its own so that the ring stays round on a
            // texture that is not square: 6 pixels on 300 by 200 become (0.02, 0.03).
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uOutlineStep",
                                  QVector2D(float(width / texW), float(width / texH)));
                p.setUniformValue("uSampleCount", GLfloat(samples));
                p.setUniformValue("uOutlineColor", color);
                p.setUniformValue("uOutlineMode", mode);
            };
            break;
        }
        case FigureFxDropShadow: {
            program = shadowProgram;
            double blur = fx.dropBlurRadius * R;
            // An inner shadow gets a quarter more blur: 8 at scale 2 gives 16, raised to 20.
            if (fx.dropInner)
                blur *= 1.25;
            QVector2D offset(float(fx.dropXOffset * R), float(fx.dropYOffset * R));
            // The offset turns by -v, where the angle effects add v, and its y changes sign again
            // when the uniform is set; the two signs belong together. With v at 90, an offset of
            // (10, 0) becomes (0, -10) and is passed as +10 / texH in y.
            if (v != 0.0)
                offset = fxRotated(offset, -v);
            unsigned int shadowSource = current;
            const double spread = fx.dropSpread * R;
            // A spread of half a pixel or less is left out, and so is one whose program or buffer
            // is not ready; the shadow is then blurred straight from the image. The spread is
            // drawn into the glow buffer because the blur after it writes to the alpha buffers. In
            // the full-size alpha buffer it could end up being read and written at once.
            if (spread > 0.5 && fxProgramReady(spreadProgram) && fxFboReady(set.glow[0])) {
                QOpenGLFramebufferObject* spreadTarget = set.glow[0];
                spreadTarget->bind();
                f->glViewport(0, 0, spreadTarget->width(), spreadTarget->height());
                f->glDisable(GL_BLEND);
                f->glDisable(GL_DEPTH_TEST);
                f->glClearColor(0, 0, 0, 0);
                f->glClear(GL_COLOR_BUFFER_BIT);
                fxBindTexture(f, 0, current);
                spreadProgram->bind();
                spreadProgram->setUniformValue("uTexture", 0);
                spreadProgram->setUniformValue(
                    "uSpreadStep", QVector2D(float(spread / texW), float(spread / texH)));
                spreadProgram->setUniformValue("uSampleCount", GLfloat(fxRingSampleCount(spread)));
                // An inner shadow turns the spread round: it erodes the shape instead of growing
                // it.
                spreadProgram->setUniformValue("uErode", GLfloat(fx.dropInner ? 1.0f : 0.0f));
                drawFullScreenQuad(spreadProgram);
                spreadProgram->release();
                f->glBindTexture(GL_TEXTURE_2D, 0);
                spreadTarget->release();
                ++fxPassCount;
                shadowSource = spreadTarget->texture();
            }
            // As with the glow, coverage alone is blurred and the colour is supplied by the
            // program. The result goes on unit 3, which the closure below names as the shadow
            // texture.
            unit3 = buildGaussianBlurTexture(shadowSource, blur, set.alpha[0], set.alpha[1],
                                             set.alpha[2], true, false, 0.0);
            unit1 = current;
            unit2 = current;
            const QVector4D color = fxSlotColor(fx, FxColorSlotShadow);
            const bool inner = fx.dropInner;
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uShadowTexture", 3);
                p.setUniformValue("uShadowOffset",
                                  QVector2D(offset.x() / texW, -offset.y() / texH));
                p.setUniformValue("uShadowColor", color);
                p.setUniformValue("uInner", GLfloat(inner ? 1.0f : 0.0f));
                p.setUniformValue("uInnerChoke", GLfloat(inner ? 0.5f : 0.0f));
            };
            break;
        }
        case FigureFxColorize: {
            program = colorizeProgram;
            const QVector4D color = fxSlotColor(fx, FxColorSlotColorize);
            const float strength = float(fx.colorizeStrength);
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uColorizeStrength", strength);
                p.setUniformValue("uColorizeColor", color);
            };
            break;
        }
        case FigureFxDirectionalBlur: {
            program = motionBlurProgram;
            const double length = fx.motionBlurLength * R;
            const int n = fxDirectionalBlurSampleCount(length);
            // The samples share the whole length: 30 pixels over 10 samples are 3 pixels apart. A
            // sample count of 0 gives no step instead of a division by zero.
            const double step = n > 0 ? length / n : 0.0;
            const double a = (fx.motionBlurAngle + v) * kFxDegToRad;
            // The minus signs make the samples run against the stored angle.
            const QVector2D motionStep(float(step * -std::cos(a) / texW),
                                       float(step * -std::sin(a) / texH));
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uMotionStep", motionStep);
                p.setUniformValue("uMotionNumSamples", GLfloat(n));
            };
            break;
        }
        case FigureFxLightHighlight: {
            program = lightProgram;
            // A position of 0 is the middle of the texture and 1 is its edge. On a texture 400
            // wide, 0.5 is 100 pixels from the middle and ends as 100 / 400 + 0.5 = 0.75. The turn
            // is done between the two steps, while the value is still in pixels.
            QVector2D pos(float(fx.lightPosX * 0.5 * texW), float(fx.lightPosY * 0.5 * texH));
            if (v != 0.0)
                pos = fxRotated(pos, v);
            const QVector2D lightPos(pos.x() / texW + 0.5f, pos.y() / texH + 0.5f);
            const QVector4D color = fxSlotColor(fx, FxColorSlotLight);
            const FigureFx e = fx;
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uTexelSize", texel);
                p.setUniformValue("uLightPos", lightPos);
                p.setUniformValue("uLightHeight", GLfloat(e.lightHeight));
                // The light takes three channels, so the alpha of the slot's colour has no effect
                // here.
                p.setUniformValue("uLightColor", color.toVector3D());
                p.setUniformValue("uLightIntensity", GLfloat(e.lightIntensity));
                p.setUniformValue("uAmbient", GLfloat(e.ambientStrength));
                p.setUniformValue("uSpecular", GLfloat(e.specularStrength));
                p.setUniformValue("uBevelRadius", GLfloat(e.lightBevelRadius * R));
                p.setUniformValue("uCoverage", GLfloat(e.lightCoverage));
                p.setUniformValue("uLightColorInfluence", GLfloat(e.lightColorInfluence));
            };
            break;
        }
        case FigureFxChromaKey: {
            program = chromaKeyProgram;
            const QColor key = fx.chromaKeyColor;
            const float tolerance = float(fx.chromaKeyTolerance);
            const float softness = float(fx.chromaKeySoftness);
            // The key colour is read from the entry, not from a colour slot, and its own alpha is
            // replaced by 1.
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uKeyColor", QVector4D(float(key.redF()), float(key.greenF()),
                                                         float(key.blueF()), 1.0f));
                p.setUniformValue("uTolerance", tolerance);
                p.setUniformValue("uSoftness", softness);
            };
            break;
        }
        case FigureFxTurbulentDisplace: {
            program = turbulenceProgram;
            const FigureFx e = fx;
            // Amount, size, offset and speed are lengths and are multiplied by the scale, so the
            // pattern keeps its place on the drawing when the zoom changes. Complexity, evolution
            // and seed have no length and go in as stored. The size is raised to at least 1 before
            // scaling, so a stored 0 cannot collapse the pattern.
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uTexelSize", texel);
                p.setUniformValue("uAmountPx", GLfloat(e.turbAmount * R));
                p.setUniformValue("uSize", GLfloat(std::max(e.turbSize, 1.0) * R));
                p.setUniformValue("uOffsetPx",
                                  QVector2D(float(e.turbOffsetX * R), float(e.turbOffsetY * R)));
                p.setUniformValue("uSpeedPx",
                                  QVector2D(float(e.turbSpeedX * R), float(e.turbSpeedY * R)));
                p.setUniformValue("uOctaves", GLfloat(e.turbComplexity));
                p.setUniformValue("uEvolution", GLfloat(e.turbEvolution));
                p.setUniformValue("uEvolutionSpeed", GLfloat(e.turbEvolutionSpeed));
                p.setUniformValue("uTimeSec", GLfloat(seconds));
                p.setUniformValue("uType", GLfloat(e.turbType));
                p.setUniformValue("uPinEdges", GLfloat(e.turbPinEdges ? 1.0f : 0.0f));
                p.setUniformValue("uSeed", GLfloat(e.turbSeed));
            };
            break;
        }
        case FigureFxPixelate: {
            program = pixelateProgram;
            // The lower limit applies to the stored size, before the scale: 0.2 counts as 1 and
            // gives 2 pixels at scale 2, but half a pixel at scale 0.5.
            const float size = float(std::max(fx.pixelateSize, 1.0) * R);
            const bool hard = fx.pixelateHardAlpha;
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uTexelSize", texel);
                p.setUniformValue("uPixelateSize", size);
                p.setUniformValue("uHardAlpha", GLfloat(hard ? 1.0f : 0.0f));
            };
            break;
        }
        case FigureFxBloom: {
            program = bloomProgram;
            const float strength = float(std::clamp(fx.bloomStrength, 0.0, 4.0));
            const float threshold = float(std::clamp(fx.bloomThreshold, 0.0, 1.0));
            // Bloom blurs the colours too, unlike the glow, and the threshold is left to the
            // program that combines the two images. Both effects use the glow buffers without
            // conflict, since one effect has finished with its helper before the next one starts.
            unit2 = buildGaussianBlurTexture(current, fx.bloomRadius * R, set.glow[0], set.glow[1],
                                             set.glow[2], false, false, 0.0);
            const QVector4D color = fxSlotColor(fx, FxColorSlotBloom);
            const bool limit = fx.bloomLimitOverflow;
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uBloomTexture", 2);
                p.setUniformValue("uBloomColor", color);
                p.setUniformValue("uBloomStrength", strength);
                p.setUniformValue("uBloomThreshold", threshold);
                p.setUniformValue("uLimitOverflow", GLfloat(limit ? 1.0f : 0.0f));
            };
            break;
        }
        case FigureFxWave: {
            program = waveProgram;
            // uAlong's y is mirrored against the other effects' directions, so the view's turn
            // is taken off here for the wave to turn with the figure.
            const double a = (fx.waveAngle - v) * kFxDegToRad;
            const FigureFx e = fx;
            // The phase is in cycles per second turned into degrees: after 0.5 seconds at speed 1
            // with a stored phase of 90 it is -180 + 90 = -90 degrees. uAlong and uPerp are unit
            // vectors at right angles: (1, 0) and (0, -1) when the angle is 0.
            uniforms = [=](QOpenGLShaderProgram& p) {
                p.setUniformValue("uTexelSize", texel);
                p.setUniformValue("uHeightPx", GLfloat(e.waveHeight * R));
                p.setUniformValue("uWidthPx", GLfloat(std::max(e.waveWidth, 1.0) * R));
                p.setUniformValue(
                    "uPhaseRad",
                    GLfloat((seconds * e.waveSpeed * -360.0 + e.wavePhase) * kFxDegToRad));
                p.setUniformValue("uAlong", QVector2D(float(std::cos(a)), float(-std::sin(a))));
                p.setUniformValue("uPerp", QVector2D(float(-std::sin(a)), float(-std::cos(a))));
            };
            break;
        }
        default:
            break;
        }
        // An effect whose program is missing is left out and the rest go on. Neither current nor
        // the flag has changed, so the chain stays in step.
        if (!fxProgramReady(program))
            continue;

        // Bound only now, after the helper passes, because each of them ends by releasing to the
        // default framebuffer.
        next->bind();
        f->glViewport(0, 0, texW, texH);
        f->glDisable(GL_BLEND);
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_SCISSOR_TEST);
        f->glDisable(GL_STENCIL_TEST);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        fxBindTexture(f, 0, current);
        fxBindTexture(f, 1, unit1);
        fxBindTexture(f, 2, unit2);
        fxBindTexture(f, 3, unit3);
        program->bind();
        program->setUniformValue("uTexture", 0);
        // Calling an empty std::function throws, so it is tested first.
        if (uniforms)
            uniforms(*program);
        drawFullScreenQuad(program);
        program->release();
        // Counting down ends with unit 0 active, which is what the code that follows expects when
        // it binds a texture without choosing a unit.
        for (int unit = 3; unit >= 0; --unit) {
            f->glActiveTexture(GL_TEXTURE0 + unit);
            f->glBindTexture(GL_TEXTURE_2D, 0);
        }
        ++fxPassCount;
        current = next->texture();
        nextIsA = !nextIsA;
    }

    // The result onto the target.
    f->glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    f->glViewport(0, 0, targetWidth, targetHeight);
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    // The passes switched blending off and bound other framebuffers, so the state set at the start
    // has to be set once more.
    f->glEnable(GL_BLEND);
    // These factors expect colour already multiplied by alpha: half-covered red (0.5, 0, 0, 0.5)
    // over opaque white gives (1, 0.5, 0.5, 1).
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // If no effect ran, current is still the input texture, so an empty stack ends as a plain
    // blend with the opacity.
    fxBindTexture(f, 0, current);
    alphaBlendProgram->bind();
    alphaBlendProgram->setUniformValue("uTexture", 0);
    alphaBlendProgram->setUniformValue("uAlpha", GLfloat(std::clamp(alpha, 0.0f, 1.0f)));
    alphaBlendProgram->setUniformValue("uUseMask", 0);
    setAlphaBlendTexCropForComposite(targetWidth, targetHeight, texW, texH);
    drawFullScreenQuad(alphaBlendProgram);
    alphaBlendProgram->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glDisable(GL_BLEND);
}

// Puts a figure's texture through its own effect stack and onto the painter. If the chain buffers
// are missing the figure is still drawn, just without effects; without the composite program
// nothing is drawn.
void Viewer::blitFboWithFx(QPainter& painter, unsigned int texture, float alpha,
                           const Figure& figure)
{
    if (!compositeProgramLinked())
        return;
    const FxFramebufferSet set = activeFxFramebuffers();
    if (!fxFboReady(set.chainA) || !fxFboReady(set.chainB)) {
        blitFboWithAlpha(painter, texture, alpha);
        return;
    }
    unsigned int fbo = 0;
    QSize targetSize;
    if (!framebufferOfPainter(painter, &fbo, &targetSize)) {
        const NativePaintTarget target = nativePaintTargetForPainter(painter);
        fbo = target.framebuffer;
        targetSize = QSize(target.width, target.height);
    }
    // The size noted for the texture is used when both sides are at least 1; otherwise the texture
    // is taken to be as large as the target.
    const QSize source = compositeSourceSize.width() >= 1 && compositeSourceSize.height() >= 1
                             ? compositeSourceSize
                             : targetSize;

    // Effect lengths are stored in scene units; the passes work in texture pixels.
    const bool exporting = renderingToImage || renderingImageWithOpenGl;
    const bool cameraFramed = fxCameraFramed();
    // Figure scale 0.5 at zoom 2 gives 1; a camera zoom of 1.5 makes that 1.5, and high quality on
    // a display with pixel ratio 2 makes it 3. While rendering to an image the zoom drops out and
    // the export pixel scale takes its place, so an exported effect does not depend on how the
    // canvas was zoomed.
    double scale = currentGroupEffectScale() * figure.scale * (renderingToImage ? 1.0 : zoom);
    if (cameraFramed)
        scale *= cameraZoom;
    if (director && director->highQuality && !exporting)
        scale *= devicePixelRatioF();
    if (renderingToImage)
        scale *= exportPixelScale;

    painter.resetTransform();
    // Native painting makes the painter flush what it has queued and lets raw OpenGL run. The
    // painter is also passed on, because the Energy pass has to close this section and open it
    // again.
    painter.beginNativePainting();
    runGlFxStackPassesAndFinalAlphaBlend(fbo, targetSize.width(), targetSize.height(), texture,
                                         alpha, figure.fxStack, source.width(), source.height(),
                                         scale, cameraFramed, &figure, &painter);
    painter.endNativePainting();
}

// The same for a texture without a figure. The caller supplies the stack, the size and the
// finished scale, so no zoom or camera factor is added here.
void Viewer::blitTextureWithFxStack(QPainter& painter, unsigned int texture, float alpha,
                                    const std::vector<FigureFx>& stack, int textureWidth,
                                    int textureHeight, double effectScale)
{
    if (!compositeProgramLinked())
        return;
    const FxFramebufferSet set = activeFxFramebuffers();
    if (!fxFboReady(set.chainA) || !fxFboReady(set.chainB)) {
        // The plain blend learns the texture's size through this member, so it is lent for the
        // call and put back; otherwise the next composite would use the wrong size.
        const QSize saved = compositeSourceSize;
        compositeSourceSize = QSize(textureWidth, textureHeight);
        blitFboWithAlpha(painter, texture, alpha);
        compositeSourceSize = saved;
        return;
    }
    unsigned int fbo = 0;
    QSize targetSize;
    if (!framebufferOfPainter(painter, &fbo, &targetSize)) {
        const NativePaintTarget target = nativePaintTargetForPainter(painter);
        fbo = target.framebuffer;
        targetSize = QSize(target.width, target.height);
    }
    const int texW = textureWidth >= 1 ? textureWidth : targetSize.width();
    const int texH = textureHeight >= 1 ? textureHeight : targetSize.height();
    painter.resetTransform();
    painter.beginNativePainting();
    // Energy needs a figure: a layer's Energy entry does nothing.
    runGlFxStackPassesAndFinalAlphaBlend(fbo, targetSize.width(), targetSize.height(), texture,
                                         alpha, stack, texW, texH, effectScale, fxCameraFramed(),
                                         nullptr, nullptr);
    painter.endNativePainting();
}

// Copies the input into the target and paints the aura of one Energy entry over it. Has to be
// entered with native painting open on the outer painter, and returns with it open again on
// success. The false returns come before the target is touched, so the caller can go on with its
// current texture.
bool Viewer::compositeSegmentAuraPass(QPainter& painter, QOpenGLFramebufferObject* target,
                                      unsigned int texture, const Figure& figure,
                                      const FigureFx& fx, int width, int height)
{
    if (!fxFboReady(target) || !compositeProgramLinked())
        return false;
    std::vector<ParticleBatch> batches;
    // The list holds this entry alone, so other Energy entries of the figure wait for their own
    // turn in the stack.
    appendFigureAuraBatches(figure, currentDrawFrame, std::vector<FigureFx>{fx}, batches);
    if (batches.empty())
        return false;

    // The input first.
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    target->bind();
    f->glViewport(0, 0, target->width(), target->height());
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    fxBindTexture(f, 0, texture);
    alphaBlendProgram->bind();
    alphaBlendProgram->setUniformValue("uTexture", 0);
    // Full opacity, since the stack's own is applied in the final composite. Applied here as well,
    // 0.5 would end as 0.25.
    alphaBlendProgram->setUniformValue("uAlpha", GLfloat(1.0f));
    alphaBlendProgram->setUniformValue("uUseMask", 0);
    // Both sizes are the same, so the input is copied whole.
    setAlphaBlendTexCropForComposite(width, height, width, height);
    drawFullScreenQuad(alphaBlendProgram);
    alphaBlendProgram->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);

    // Then the aura over it, painted with a painter of its own on the target.
    painter.endNativePainting();
    // Closing native painting hands the context back to the outer painter, so the binding made for
    // the copy cannot be relied on any more.
    target->bind();
    {
        // Declared before the painter that uses it, so it outlives that painter. An export works
        // in its own pixels and takes a ratio of 1.
        ViewerFboPaintDevice device(
            target, renderingImageWithOpenGl
                        ? 1.0
                        : (mainPaintDevice ? mainPaintDevice->devicePixelRatioF() : 1.0));
        // Both members point at this target while the aura is painted, and the earlier values
        // return afterwards, so nested passes unwind in order.
        QOpenGLFramebufferObject* savedFbo = fxPaintTargetFbo;
        QPaintDevice* savedDevice = fxPaintTargetDevice;
        fxPaintTargetFbo = target;
        fxPaintTargetDevice = &device;
        // The target is a figure-sized buffer with the effect margin around it: the aura moves in
        // by the margin as the figure did, or it would land a margin up and left of it.
        QPaintDevice* const outerPassDevice = enterGlFigurePassWithEffectMargin(&device);
        QPainter auraPainter(&device);
        auraPainter.setRenderHint(QPainter::Antialiasing);
        setPainterTransform(auraPainter, false);
        // Particles are clipped to the camera while playing as well, like the scene's own.
        drawParticleBatches(auraPainter, batches,
                            particleCameraClip(paintPlaying || fxCameraFramed()));
        // Any native section opened for the particles has to be closed while its painter is still
        // active, so this comes before end().
        endStampNativePainting(auraPainter);
        // Ended by hand, so that the aura is flushed while the device, the margin and the two
        // target members still belong to this pass.
        auraPainter.end();
        leaveGlFigurePassWithEffectMargin(outerPassDevice);
        fxPaintTargetFbo = savedFbo;
        fxPaintTargetDevice = savedDevice;
    }
    painter.beginNativePainting();
    // Reopening native painting does not promise the state the stack had set, so blending and
    // depth testing are switched off again.
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    return true;
}
