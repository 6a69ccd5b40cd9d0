/*
 * Turns the state of a Director into text lines of the form "path = value", so that a test can
 * compare two states and name the fields that differ. Writer does the walk: each overload of add
 * extends the path it was given and hands its members to further overloads, until a plain value
 * becomes one line. Some parts are instead copied whole into side lists of the snapshot, in the
 * order they are visited, and are compared with their own equality. takeDirectorSnapshot fixes
 * that order, the two variants after it drop lines by path prefix, and sameDirectorState reports
 * what differs between two snapshots.
 */
#include "director_snapshot.h"

#include "director/core/director.h"
#include "model/cow_vector.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QCryptographicHash>
#include <QMap>

#include <algorithm>
#include <map>

namespace {

// One line per field, named after the field.
#define VK_FIELD(object, name) add(p + QStringLiteral("." #name), object.name)

// 17 significant digits tell every double apart (and 9 every float); the text is only a key.
QString exact(double v)
{
    // 0.1 + 0.2 reads 0.30000000000000004 while 0.3 reads 0.29999999999999999, so a rounding
    // difference in the last bit shows up. Comparing text also makes a NaN equal to itself, which
    // operator== on doubles would not.
    return QString::number(v, 'g', 17);
}

QString exact(float v)
{
    // Widening a float to double is exact, so the nine digits describe the float itself: 0.1f
    // reads 0.100000001. Seventeen digits would add nothing but noise to the messages.
    return QString::number(static_cast<double>(v), 'g', 9);
}

// A colour by its spec and the components stored in that spec, so that two colours that differ
// in the least bit of a 16-bit channel, or only in their spec, read differently.
QString colorText(const QColor& c)
{
    // Every invalid colour reads the same, whatever components it may still hold.
    if (!c.isValid())
        return QStringLiteral("invalid");
    // The spec leads the text, so a red stored as RGB and the same red stored as HSV differ even
    // though they paint alike.
    const QString spec = QString::number(static_cast<int>(c.spec())) + QLatin1Char(':');
    // The names are neutral because their meaning depends on the spec. For CMYK the fifth value is
    // alpha; for the others the fourth is alpha and f stays 0, so their text ends in ",0".
    float a = 0, b = 0, d = 0, e = 0, f = 0;
    switch (c.spec()) {
    case QColor::Rgb: {
        // RGB channels are stored as 16-bit integers and are written as such, with no trip through
        // float. Opaque red ends in "65535,0,0,65535".
        const QRgba64 v = c.rgba64();
        return spec + QStringLiteral("%1,%2,%3,%4")
                          .arg(v.red())
                          .arg(v.green())
                          .arg(v.blue())
                          .arg(v.alpha());
    }
    case QColor::Hsv:
        c.getHsvF(&a, &b, &d, &e);
        break;
    case QColor::Hsl:
        c.getHslF(&a, &b, &d, &e);
        break;
    case QColor::Cmyk:
        c.getCmykF(&a, &b, &d, &e, &f);
        break;
    // Invalid colours have already returned, so what arrives here is extended RGB, whose
    // components are floats that may lie outside 0 to 1.
    default:
        c.getRgbF(&a, &b, &d, &e);
        break;
    }
    return spec + QStringList{exact(a), exact(b), exact(d), exact(e), exact(f)}.join(',');
}

// Appends to one DirectorSnapshot through a family of add overloads. Adding support for a type
// means adding an overload; containers of that type then work through the templates. A member that
// no overload names produces no line, so a change to it goes unreported. New fields of the model
// types therefore have to be listed here by hand.
class Writer
{
public:
    // The snapshot is held by reference and has to outlive the writer.
    explicit Writer(DirectorSnapshot& s) : m_s(s) {}

    // The text overloads end here, and this is the one place that appends to the lines. The path
    // must not contain " = ", because sameDirectorState splits a line at the first one; the value
    // may contain it.
    void add(const QString& path, const QString& value) { m_s.lines << path + " = " + value; }
    void add(const QString& path, int value) { add(path, QString::number(value)); }
    void add(const QString& path, long long value) { add(path, QString::number(value)); }
    void add(const QString& path, double value) { add(path, exact(value)); }
    void add(const QString& path, float value) { add(path, exact(value)); }
    // A bare string literal passed as a value would land in this overload and read "true", because
    // pointer to bool is a standard conversion and beats the user-defined one to QString. Text
    // values therefore have to arrive as QString or QStringLiteral.
    void add(const QString& path, bool value)
    {
        add(path, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void add(const QString& path, const QColor& c) { add(path, colorText(c)); }
    // Both coordinates share one line, so a moved point is reported once: (1.5, -2) reads
    // "1.5,-2".
    void add(const QString& path, const QPointF& p)
    {
        add(path, exact(p.x()) + "," + exact(p.y()));
    }
    void add(const QString& path, const QRectF& r)
    {
        add(path,
            QStringList{exact(r.x()), exact(r.y()), exact(r.width()), exact(r.height())}.join(','));
    }
    // Copies into a vector so that the list gets the same count and index lines as the other
    // sequences.
    void add(const QString& path, const QList<int>& values)
    {
        add(path, std::vector<int>(values.begin(), values.end()));
    }
    // Writes a count and then one entry per element. {4, 7} at path x gives "x.count = 2", "x[0] =
    // 4" and "x[1] = 7", and an empty vector still leaves "x.count = 0". The inner add is chosen
    // by the element type, so structs and nested containers recurse. Overloads declared further
    // down the class are found too, since member bodies see the complete class.
    template <typename T> void add(const QString& path, const std::vector<T>& values)
    {
        // The cast selects the int overload. A plain size_t converts equally well to int, long
        // long, float, double and bool, and the call would be ambiguous.
        add(path + ".count", static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            add(path + "[" + QString::number(i) + "]", values[i]);
    }
    // Uses the same layout as std::vector, so a field that moves from one container to the other
    // keeps its lines.
    template <typename T> void add(const QString& path, const CowVector<T>& values)
    {
        add(path + ".count", static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            add(path + "[" + QString::number(i) + "]", values[i]);
    }
    // Writes the keys on one line and then each value under its key in braces. The map {2: 5, 10:
    // 7} at path x gives "x.keys = 2,10", "x{2} = 5" and "x{10} = 7". Naming entries by key rather
    // than by position means that an inserted entry leaves the paths of the others alone. An empty
    // map still writes its keys line, with nothing after the separator.
    template <typename K, typename T> void add(const QString& path, const std::map<K, T>& values)
    {
        QStringList keys;
        for (const auto& [key, value] : values)
            keys << keyText(key);
        add(path + ".keys", keys.join(','));
        for (const auto& [key, value] : values)
            add(path + "{" + keyText(key) + "}", value);
    }

    // The swatch id is written even when the link is off, so two unlinked links with different ids
    // count as different.
    void add(const QString& p, const ColorLink& link)
    {
        add(p, QStringLiteral("%1:%2").arg(link.linked ? 1 : 0).arg(link.swatchId));
    }

    // Stops are written by index, so the same stops in another order are a difference.
    void add(const QString& p, const GradientData& g)
    {
        add(p + ".type", g.type);
        add(p + ".angle", g.angle);
        add(p + ".directionPreset", g.directionPreset);
        add(p + ".stops.count", static_cast<int>(g.stops.size()));
        for (std::size_t i = 0; i < g.stops.size(); ++i) {
            const QString q = p + ".stops[" + QString::number(i) + "]";
            add(q + ".position", g.stops[i].position);
            add(q + ".color", g.stops[i].color);
        }
    }

    void add(const QString& p, const FillTextureSettings& t)
    {
        // VK_FIELD(t, index) becomes add(p + ".index", t.index). The macro relies on the path
        // parameter being called p, so each overload that uses it has to keep that name.
        VK_FIELD(t, index);
        VK_FIELD(t, scale);
        VK_FIELD(t, scaleX);
        VK_FIELD(t, scaleY);
        VK_FIELD(t, rotation);
        VK_FIELD(t, tintWithFillColor);
        VK_FIELD(t, brightness);
        VK_FIELD(t, contrast);
        VK_FIELD(t, saturation);
        VK_FIELD(t, strength);
    }

    // Each optional setting is written as its flag followed by its value. The value is written
    // even when the flag is false, so a leftover number behind a cleared flag still counts as a
    // difference.
    void add(const QString& p, const StrokeBrushSettings& b)
    {
        VK_FIELD(b, index);
        VK_FIELD(b, hasSpacing);
        VK_FIELD(b, spacing);
        VK_FIELD(b, hasAngleOffset);
        VK_FIELD(b, angleOffset);
        VK_FIELD(b, hasSizeMultiplier);
        VK_FIELD(b, sizeMultiplier);
        VK_FIELD(b, hasTileScale);
        VK_FIELD(b, tileScale);
        VK_FIELD(b, hasRotation);
        VK_FIELD(b, rotation);
        VK_FIELD(b, hasScatterAmount);
        VK_FIELD(b, scatterAmount);
        VK_FIELD(b, hasAngleJitter);
        VK_FIELD(b, angleJitter);
        VK_FIELD(b, hasScaleJitter);
        VK_FIELD(b, scaleJitter);
        VK_FIELD(b, hasCountPerStep);
        VK_FIELD(b, countPerStep);
        VK_FIELD(b, hasOrientationMode);
        VK_FIELD(b, orientationMode);
        VK_FIELD(b, hasHueJitter);
        VK_FIELD(b, hueJitter);
        VK_FIELD(b, hasLightnessJitter);
        VK_FIELD(b, lightnessJitter);
        VK_FIELD(b, hasSaturationJitter);
        VK_FIELD(b, saturationJitter);
        VK_FIELD(b, hasAlphaJitter);
        VK_FIELD(b, alphaJitter);
        VK_FIELD(b, hasAspectRatio);
        VK_FIELD(b, aspectRatio);
        VK_FIELD(b, hasEndFade);
        VK_FIELD(b, endFade);
        VK_FIELD(b, hasWidthJitterAmount);
        VK_FIELD(b, widthJitterAmount);
        VK_FIELD(b, hasWidthJitterSpacing);
        VK_FIELD(b, widthJitterSpacing);
    }

    void add(const QString& p, const SkinBone& b)
    {
        VK_FIELD(b, id);
        VK_FIELD(b, start);
        VK_FIELD(b, end);
        VK_FIELD(b, included);
        VK_FIELD(b, strength);
    }

    void add(const QString& p, const ThickCubic& c)
    {
        VK_FIELD(c, p0);
        VK_FIELD(c, cp1);
        VK_FIELD(c, cp2);
        VK_FIELD(c, p3);
        VK_FIELD(c, pressure0);
        VK_FIELD(c, pressureCp1);
        VK_FIELD(c, pressureCp2);
        VK_FIELD(c, pressure1);
        VK_FIELD(c, cornerP0);
        VK_FIELD(c, cornerP3);
    }

    // As with the brush settings, the optional parts are written together with their flags and
    // regardless of them. The curves and hole contours go through the container overloads, so a
    // changed curve is named by its index.
    void add(const QString& p, const DrawingStroke& s)
    {
        VK_FIELD(s, curves);
        VK_FIELD(s, color);
        VK_FIELD(s, colorLink);
        VK_FIELD(s, hasColor);
        VK_FIELD(s, brush);
        VK_FIELD(s, hasBrush);
        VK_FIELD(s, thickness);
        VK_FIELD(s, hasThickness);
        VK_FIELD(s, id);
        VK_FIELD(s, filled);
        VK_FIELD(s, closed);
        VK_FIELD(s, joinStyle);
        VK_FIELD(s, fillGradient);
        VK_FIELD(s, fillLink);
        VK_FIELD(s, hasFillGradient);
        VK_FIELD(s, fillTexture);
        VK_FIELD(s, hasFillTexture);
        VK_FIELD(s, fillPaintMode);
        VK_FIELD(s, hasFillPaintMode);
        VK_FIELD(s, holeContours);
    }

    // Covers the geometry, paint, clipping, image, dynamics and drawing fields alike, whatever the
    // type of the segment, so a value that the current type does not use is still compared.
    void add(const QString& p, const Segment& s)
    {
        // The render item is rebuilt from these fields by the scene controller.
        VK_FIELD(s, location);
        VK_FIELD(s, angle);
        VK_FIELD(s, useSegmentColor);
        VK_FIELD(s, bendy);
        VK_FIELD(s, color);
        VK_FIELD(s, colorLink);
        VK_FIELD(s, fillColor);
        VK_FIELD(s, fillColorLink);
        VK_FIELD(s, gradient);
        VK_FIELD(s, gradientColor);
        VK_FIELD(s, gradientLink);
        VK_FIELD(s, length);
        VK_FIELD(s, thickness);
        VK_FIELD(s, ratio);
        VK_FIELD(s, curve);
        VK_FIELD(s, filled);
        VK_FIELD(s, parent);
        VK_FIELD(s, type);
        VK_FIELD(s, curveGeometry);
        VK_FIELD(s, bezierHandleMode);
        VK_FIELD(s, bezierCp1);
        VK_FIELD(s, bezierCp2);
        VK_FIELD(s, id);
        VK_FIELD(s, taperStart);
        VK_FIELD(s, taperEnd);
        VK_FIELD(s, taperMiddle);
        VK_FIELD(s, isStatic);
        VK_FIELD(s, anchor);
        VK_FIELD(s, fixedAngle);
        VK_FIELD(s, clipToParent);
        VK_FIELD(s, clipTargetId);
        VK_FIELD(s, clipsChildren);
        VK_FIELD(s, clipMaskOnly);
        VK_FIELD(s, clipMaskMode);
        VK_FIELD(s, drawOver);
        VK_FIELD(s, ignoreFillOnly);
        VK_FIELD(s, imageGroupId);
        VK_FIELD(s, imageIndex);
        VK_FIELD(s, segGroupId);
        VK_FIELD(s, segGroupFrame);
        VK_FIELD(s, blendGroupFrames);
        VK_FIELD(s, lookOffset);
        VK_FIELD(s, flippedV);
        VK_FIELD(s, flippedH);
        VK_FIELD(s, capStyle);
        VK_FIELD(s, smart);
        VK_FIELD(s, parentSideDistance);
        VK_FIELD(s, parentRatio);
        VK_FIELD(s, stretch);
        VK_FIELD(s, dontRotateChildren);
        VK_FIELD(s, rubber);
        VK_FIELD(s, rubberBend);
        VK_FIELD(s, dynamics);
        VK_FIELD(s, dynamicsWeight);
        VK_FIELD(s, dynamicsTension);
        VK_FIELD(s, dynamicsDamping);
        VK_FIELD(s, polyfillMarker);
        VK_FIELD(s, markerPolyfillId);
        VK_FIELD(s, imageStartPoint);
        VK_FIELD(s, imageEndPoint);
        VK_FIELD(s, skinBones);
        VK_FIELD(s, curvedChain);
        VK_FIELD(s, flexiSolver);
        VK_FIELD(s, hasPicture);
        VK_FIELD(s, picture);
        VK_FIELD(s, pictureOrigin);
        VK_FIELD(s, rigidity);
        VK_FIELD(s, meshEdge);
        VK_FIELD(s, morphWeights);
        VK_FIELD(s, drawingStrokes);
        VK_FIELD(s, inkRestBounds);
        VK_FIELD(s, inkLocalSpace);
    }

    void add(const QString& p, const Polyfill& f)
    {
        // The boundary points and the path are rebuilt from the segments.
        VK_FIELD(f, segmentIds);
        VK_FIELD(f, id);
        VK_FIELD(f, color);
        VK_FIELD(f, strokeColor);
        VK_FIELD(f, strokeGradient);
        VK_FIELD(f, strokeLink);
        VK_FIELD(f, strokeWidth);
        VK_FIELD(f, drawOrder);
        VK_FIELD(f, strokePath);
        VK_FIELD(f, gradient);
        VK_FIELD(f, gradientColor);
        VK_FIELD(f, gradientLink);
    }

    // Writes the parameters of every kind of effect, not just those of the current type. An edit
    // that switches the type and leaves a stray value in another effect's field is therefore
    // reported.
    void add(const QString& p, const FigureFx& x)
    {
        VK_FIELD(x, type);
        VK_FIELD(x, enabled);
        VK_FIELD(x, clipId);
        VK_FIELD(x, blurRadius);
        VK_FIELD(x, blurDirectional);
        VK_FIELD(x, blurZoom);
        VK_FIELD(x, blurSpin);
        VK_FIELD(x, blurAngle);
        VK_FIELD(x, blurCenterX);
        VK_FIELD(x, blurCenterY);
        VK_FIELD(x, glowBlurRadius);
        VK_FIELD(x, glowStrength);
        VK_FIELD(x, glowColor);
        VK_FIELD(x, glowGradient);
        VK_FIELD(x, glowColorLink);
        VK_FIELD(x, outlineWidth);
        VK_FIELD(x, outlineColor);
        VK_FIELD(x, outlineGradient);
        VK_FIELD(x, outlineColorLink);
        VK_FIELD(x, outlinePosition);
        VK_FIELD(x, dropXOffset);
        VK_FIELD(x, dropYOffset);
        VK_FIELD(x, dropColor);
        VK_FIELD(x, dropGradient);
        VK_FIELD(x, dropColorLink);
        VK_FIELD(x, dropBlurRadius);
        VK_FIELD(x, dropSpread);
        VK_FIELD(x, dropInner);
        VK_FIELD(x, colorizeColor);
        VK_FIELD(x, colorizeGradient);
        VK_FIELD(x, colorizeColorLink);
        VK_FIELD(x, colorizeStrength);
        VK_FIELD(x, motionBlurLength);
        VK_FIELD(x, motionBlurAngle);
        VK_FIELD(x, lightPosX);
        VK_FIELD(x, lightPosY);
        VK_FIELD(x, lightHeight);
        VK_FIELD(x, lightColor);
        VK_FIELD(x, lightGradient);
        VK_FIELD(x, lightColorLink);
        VK_FIELD(x, lightIntensity);
        VK_FIELD(x, ambientStrength);
        VK_FIELD(x, specularStrength);
        VK_FIELD(x, lightBevelRadius);
        VK_FIELD(x, lightCoverage);
        VK_FIELD(x, lightColorInfluence);
        VK_FIELD(x, chromaKeyColor);
        VK_FIELD(x, chromaKeyTolerance);
        VK_FIELD(x, chromaKeySoftness);
        VK_FIELD(x, turbAmount);
        VK_FIELD(x, turbSize);
        VK_FIELD(x, turbOffsetX);
        VK_FIELD(x, turbOffsetY);
        VK_FIELD(x, turbSpeedX);
        VK_FIELD(x, turbSpeedY);
        VK_FIELD(x, turbComplexity);
        VK_FIELD(x, turbEvolution);
        VK_FIELD(x, turbEvolutionSpeed);
        VK_FIELD(x, turbType);
        VK_FIELD(x, turbPinEdges);
        VK_FIELD(x, turbSeed);
        VK_FIELD(x, waveHeight);
        VK_FIELD(x, waveWidth);
        VK_FIELD(x, wavePhase);
        VK_FIELD(x, waveSpeed);
        VK_FIELD(x, waveAngle);
        VK_FIELD(x, pixelateSize);
        VK_FIELD(x, pixelateHardAlpha);
        VK_FIELD(x, bloomRadius);
        VK_FIELD(x, bloomStrength);
        VK_FIELD(x, bloomThreshold);
        VK_FIELD(x, bloomColor);
        VK_FIELD(x, bloomGradient);
        VK_FIELD(x, bloomColorLink);
        VK_FIELD(x, bloomLimitOverflow);
        VK_FIELD(x, auraMode);
        VK_FIELD(x, auraSegmentId);
        VK_FIELD(x, auraColor);
        VK_FIELD(x, auraGradient);
        VK_FIELD(x, auraLightningColor);
        VK_FIELD(x, auraLightningGradient);
        VK_FIELD(x, auraChargeSprite);
        VK_FIELD(x, auraColorVariance);
        VK_FIELD(x, auraIntensity);
        VK_FIELD(x, auraEnergy);
        VK_FIELD(x, auraSpread);
        VK_FIELD(x, auraLength);
        VK_FIELD(x, auraBranches);
        VK_FIELD(x, auraOrigin);
        VK_FIELD(x, auraAngle);
        VK_FIELD(x, auraTarget);
        VK_FIELD(x, auraTargetSet);
    }

    // Segments and polyfills come first, each under its own indexed path; the figure's own text,
    // fill, attachment, effect and physics fields follow.
    void add(const QString& p, const Figure& f)
    {
        // The fill and ink paths are caches rebuilt from the fields below.
        VK_FIELD(f, segments);
        VK_FIELD(f, polyfills);
        VK_FIELD(f, text);
        VK_FIELD(f, font);
        VK_FIELD(f, strokeText);
        VK_FIELD(f, textStrokeGradient);
        VK_FIELD(f, textStrokeLink);
        VK_FIELD(f, textGradient);
        VK_FIELD(f, textGradientLink);
        VK_FIELD(f, textStrokeWidth);
        VK_FIELD(f, fontStyle);
        VK_FIELD(f, id);
        VK_FIELD(f, color);
        VK_FIELD(f, colorLink);
        VK_FIELD(f, fillGradient);
        VK_FIELD(f, fillLink);
        VK_FIELD(f, fillPaintMode);
        VK_FIELD(f, fillTexture);
        VK_FIELD(f, filled);
        VK_FIELD(f, scale);
        VK_FIELD(f, thickness);
        VK_FIELD(f, location);
        VK_FIELD(f, rotation);
        VK_FIELD(f, attachedFigure);
        VK_FIELD(f, attachedSegment);
        VK_FIELD(f, coMoveGroups);
        VK_FIELD(f, figureBrush);
        VK_FIELD(f, drawingStrokeSmoothing);
        VK_FIELD(f, fxStack);
        VK_FIELD(f, wobble);
        VK_FIELD(f, wobbleAmplitude);
        VK_FIELD(f, wobbleBoil);
        VK_FIELD(f, wobbleBoilHoldFrames);
        VK_FIELD(f, physicsEnabled);
        VK_FIELD(f, physicsBodyType);
        VK_FIELD(f, physicsShapeMode);
        VK_FIELD(f, physicsRagdollAmount);
        VK_FIELD(f, physicsDensity);
        VK_FIELD(f, physicsFriction);
        VK_FIELD(f, physicsRestitution);
        VK_FIELD(f, physicsLinearDamping);
        VK_FIELD(f, physicsAngularDamping);
        VK_FIELD(f, physicsGravityScale);
        VK_FIELD(f, physicsLockedRotation);
        VK_FIELD(f, physicsPinned);
        VK_FIELD(f, physicsAllowSleep);
        VK_FIELD(f, physicsColliderPadding);
        VK_FIELD(f, physicsMotorSpeed);
        VK_FIELD(f, physicsMotorTorque);
        VK_FIELD(f, physicsLinearVelocity);
        VK_FIELD(f, physicsAngularVelocity);
        VK_FIELD(f, tempRootSegment);
    }

    void add(const QString& p, const LayerFxKeyframe& k)
    {
        VK_FIELD(k, fxStack);
        VK_FIELD(k, stackTweenType);
        VK_FIELD(k, stackOpacity);
    }

    void add(const QString& p, const Frame& f)
    {
        VK_FIELD(f, tweenType);
        VK_FIELD(f, tweenStepAmount);
        VK_FIELD(f, clipOnlyChange);
        // Clip changes and morph channels are copied whole instead of being turned into lines.
        // Each visited frame appends one entry, even an empty one, so the position in the list is
        // what ties an entry to its frame. A mismatch is reported as "clip changes differ" without
        // a path.
        m_s.clipChanges.push_back(f.clipChanges);
        m_s.morphChannels.push_back(f.morphChannels);
        VK_FIELD(f, figures);
    }

    void add(const QString& p, const Layer& l)
    {
        VK_FIELD(l, name);
        VK_FIELD(l, visible);
        VK_FIELD(l, color);
        VK_FIELD(l, locked);
        VK_FIELD(l, role);
        VK_FIELD(l, nextFxClipId);
        VK_FIELD(l, layerFxKeyframes);
        // The effect clips go to a side list, one entry per visited layer, appended before the
        // frames of that layer are walked.
        m_s.effectClips.push_back(l.fxClips);
        VK_FIELD(l, frames);
    }

    void add(const QString& p, const Group& g)
    {
        VK_FIELD(g, id);
        VK_FIELD(g, name);
        VK_FIELD(g, path);
        VK_FIELD(g, x);
        VK_FIELD(g, y);
        VK_FIELD(g, length);
        VK_FIELD(g, width);
        VK_FIELD(g, handleStart);
        VK_FIELD(g, handleEnd);
        VK_FIELD(g, lookTargets);
        m_s.morphLinks.push_back(g.morphLinks);
        // Groups and image groups append to the same list, so its order follows the order in which
        // takeDirectorSnapshot visits them. Changing that order for one snapshot and not for the
        // other would make equal states differ.
        m_s.mouthSetups.push_back(g.mouthSetup);
        VK_FIELD(g, layers);
    }

    void add(const QString& p, const Image& image)
    {
        VK_FIELD(image, ImageId);
        VK_FIELD(image, ImagePath);
        VK_FIELD(image, LinkedExternal);
        VK_FIELD(image, ClearImage);
        VK_FIELD(image, CaptureFileName);
        // Written without the macro because this is a call: the macro would put the parentheses
        // into the path.
        add(p + ".contentHash", image.contentHash());
    }

    void add(const QString& p, const ImageGroup& g)
    {
        VK_FIELD(g, GroupId);
        VK_FIELD(g, ImageIds);
        m_s.mouthSetups.push_back(g.mouthSetup);
    }

    // Just the colour is written; where the marker sits is told by the path that its container
    // passes in.
    void add(const QString& p, const TimelineMarker& m) { VK_FIELD(m, color); }

    void add(const QString& p, const QPixmap& pixmap)
    {
        // A null pixmap has no pixels to hash, and its own word keeps it apart from any real
        // picture.
        if (pixmap.isNull()) {
            add(p, QStringLiteral("null"));
            return;
        }
        // One common format makes equal pixels give equal bytes whatever format the pixmap was
        // held in. At 4 bytes per pixel the rows also have no padding: 3 pixels take 12 bytes,
        // where a 24-bit format would take 9 and fill up to 12 with bytes that need not match.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // The view does not copy the pixels, so the image has to stay alive until the data has
        // been added.
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        // The size is part of the value because the hash sees just a run of bytes: 2x8 and 4x4
        // pictures of a single colour both give the same 64 bytes.
        add(p, QStringLiteral("%1x%2 %3")
                   .arg(image.width())
                   .arg(image.height())
                   .arg(QString::fromLatin1(hash.result().toHex())));
    }

    void add(const QString& p, const ColorPalette& palette)
    {
        VK_FIELD(palette, id);
        VK_FIELD(palette, name);
        VK_FIELD(palette, builtIn);
        add(p + ".swatches.count", static_cast<int>(palette.swatches.size()));
        // Swatches are written by position, with the id as a field, so reordering a palette is a
        // difference even when its swatches are unchanged.
        for (qsizetype i = 0; i < palette.swatches.size(); ++i) {
            const PaletteSwatch& swatch = palette.swatches[i];
            const QString q = p + ".swatches[" + QString::number(i) + "]";
            add(q + ".id", swatch.id);
            add(q + ".name", swatch.name);
            add(q + ".paint", swatch.paint);
            add(q + ".kind", swatch.kind);
        }
    }

private:
    // The map template turns keys into text through these two overloads, so a map with another key
    // type needs another overload here.
    static QString keyText(int key) { return QString::number(key); }
    static QString keyText(const QString& key) { return key; }

    DirectorSnapshot& m_s;
};

#undef VK_FIELD

} // namespace

// Writes the given director field by field in a fixed order. That order matters for the side
// lists, whose entries carry no path, and for the quick test on equal lines in sameDirectorState.
// The stop-motion values at the end come from their own singletons, whichever director is passed,
// so they describe the moment of the call.
DirectorSnapshot takeDirectorSnapshot(const Director& d)
{
    DirectorSnapshot s;
    Writer w(s);

    w.add(QStringLiteral("layers"), d.layers);
    w.add(QStringLiteral("stashedStageLayers"), d.stashedStageLayers);
    w.add(QStringLiteral("stashedSceneLayers"), d.stashedSceneLayers);
    w.add(QStringLiteral("groups"), d.groups);
    w.add(QStringLiteral("images"), d.images);
    w.add(QStringLiteral("imageGroups"), d.imageGroups);
    w.add(QStringLiteral("usedImages"), d.usedImages);
    w.add(QStringLiteral("usedImageGroups"), d.usedImageGroups);
    w.add(QStringLiteral("usedGroups"), d.usedGroups);
    w.add(QStringLiteral("thumbnails"), d.thumbnails);
    w.add(QStringLiteral("timelineMarkers"), d.timelineMarkers);
    w.add(QStringLiteral("projectPalette"), d.projectPalette);

    // The presets by brush index, in index order (the store hashes them).
    std::map<int, StrokeBrushSettings> presets;
    // Left in hash order, two equal stores could write their keys as "1,3" and "3,1" and be
    // reported as different. The std::map sorts them and brings them under the map overload.
    for (auto it = d.strokeBrushPresets.presets().begin();
         it != d.strokeBrushPresets.presets().end(); ++it)
        presets.emplace(it.key(), it.value());
    w.add(QStringLiteral("strokeBrushPresets"), presets);

    // The scene keys compare with their own equality; their paints and links are written out
    // here, exactly.
    s.sceneKeys = d.sceneKeys;
    // The key at frame 12 gets paths that begin with "sceneKeys.background{12}". These lines come
    // on top of the copy above, so a changed paint is named by its frame as well as caught by the
    // general comparison.
    for (const auto& [frame, key] : d.sceneKeys.backgroundKeys) {
        const QString p = "sceneKeys.background{" + QString::number(frame) + "}";
        w.add(p + ".paint", key.paint);
        w.add(p + ".paintLink", key.paintLink);
    }
    // Sound clips and characters are copied whole and compared with their own equality, so a
    // difference in them is reported by name alone.
    s.soundClips = d.soundClips;
    s.characters = d.characters;

    // Editing position, selection and document state.
    w.add(QStringLiteral("activeLayer"), d.activeLayer);
    w.add(QStringLiteral("currentFrame"), d.currentFrame);
    w.add(QStringLiteral("displayFrame"), d.displayFrame);
    w.add(QStringLiteral("playhead"), d.playhead);
    w.add(QStringLiteral("fps"), d.fps);
    w.add(QStringLiteral("currentTool"), d.currentTool);
    w.add(QStringLiteral("lastClicked"), d.lastClicked);
    w.add(QStringLiteral("selectedFrames"), d.selectedFrames);
    w.add(QStringLiteral("selectedFigures"), d.selectedFigures);
    // The selected pairs share one line as figure:segment, for example "3:1,3:4", so a changed
    // selection gives one problem instead of one per pair.
    QStringList segments;
    for (const auto& [figure, segment] : d.selectedSegments)
        segments << QStringLiteral("%1:%2").arg(figure).arg(segment);
    w.add(QStringLiteral("selectedSegments"), segments.join(','));
    w.add(QStringLiteral("selectedSegment"), d.selectedSegment);
    w.add(QStringLiteral("selectedPolyfill"), d.selectedPolyfill);
    w.add(QStringLiteral("selectedPropRow"), d.selectedPropRow);
    w.add(QStringLiteral("propSelectionKind"), d.propSelectionKind);
    // Copied into a vector so that the sequence overload writes its count and items.
    w.add(QStringLiteral("propSelection"),
          std::vector<int>(d.propSelection.begin(), d.propSelection.end()));
    w.add(QStringLiteral("propSelectionText"), d.propSelectionText);
    w.add(QStringLiteral("fillPoints"), d.fillPoints);
    w.add(QStringLiteral("pendingFillActive"), d.pendingFillActive);
    w.add(QStringLiteral("multiStrokeFigureId"), d.multiStrokeFigureId);
    w.add(QStringLiteral("multiStrokeSegmentId"), d.multiStrokeSegmentId);
    w.add(QStringLiteral("drawTogether"), d.drawTogether);
    w.add(QStringLiteral("editingClip"), d.editingClip);
    w.add(QStringLiteral("editedClipGroupId"), d.editedClipGroupId);
    w.add(QStringLiteral("characterWorkspaceActive"), d.characterWorkspaceActive);
    w.add(QStringLiteral("activeCharacterId"), d.activeCharacterId);
    w.add(QStringLiteral("activeCharacterPart"), d.activeCharacterPart);
    w.add(QStringLiteral("morphSessionActive"), d.morphSessionActive);
    w.add(QStringLiteral("morphSessionUndoDepth"), d.morphSessionUndoDepth);
    // The morph sliders, the arming and the rest drawing a session holds aside.
    w.add(QStringLiteral("morphSliders"), d.morphAuthoring.editedClipMorphPreview);
    w.add(QStringLiteral("armedMorphChannel"), d.morphAuthoring.armedMorphChannel);
    w.add(QStringLiteral("armedMorphValue"), d.morphAuthoring.armedMorphValue);
    w.add(QStringLiteral("morphShapeEditKey"), d.morphShapeEditKey);
    w.add(QStringLiteral("morphRestFrame"), d.morphAuthoring.morphRestFrame);
    w.add(QStringLiteral("physicsEntireScene"), d.physicsEntireScene);
    // Records how many explosions there are, not what each one holds.
    w.add(QStringLiteral("physicsExplosions"), static_cast<int>(d.physicsExplosions.size()));
    w.add(QStringLiteral("nextPhysicsExplosionId"), d.nextPhysicsExplosionId);
    w.add(QStringLiteral("filePath"), d.filePath);

    // The stop-motion camera and the frame its views show follow the history too.
    w.add(QStringLiteral("stopMotion.cameraAtAbs"), StopMotionSession::instance().cameraAtAbs());
    w.add(QStringLiteral("stopMotion.hostCurrentFrame"), StopMotionHost::instance().currentFrame);
    w.add(QStringLiteral("stopMotion.hostCameraFrame"), StopMotionHost::instance().cameraFrame);
    return s;
}

// Takes the snapshot of the live director, the one the application works on.
DirectorSnapshot takeDirectorSnapshot()
{
    return takeDirectorSnapshot(Director::instance());
}

// Takes a full snapshot and then removes the lines whose path starts with one of the prefixes. The
// side lists, such as effect clips, scene keys and characters, are not filtered. Both sides of a
// comparison need the same prefixes, or the dropped lines are reported as missing or unexpected.
DirectorSnapshot takeDirectorSnapshotWithout(const QStringList& prefixes)
{
    DirectorSnapshot snapshot = takeDirectorSnapshot();
    QStringList kept;
    for (const QString& line : snapshot.lines) {
        // The test is a plain prefix match on the line, not a match on the whole path, so
        // "propSelection" also drops propSelectionKind and propSelectionText. With no prefixes
        // every line is kept.
        if (std::none_of(prefixes.begin(), prefixes.end(),
                         [&line](const QString& p) { return line.startsWith(p); }))
            kept << line;
    }
    snapshot.lines = kept;
    return snapshot;
}

// Leaves out the position in the timeline, most of the selection and the current tool, for tests
// that care about the content of the scene and not about where the user was. The active layer
// stays in the comparison, as do the frame rate and the clip being edited.
DirectorSnapshot takeDirectorSceneSnapshot()
{
    // Thumbnails are drawn again by Undo where a record holds the keys alone.
    static const QStringList position{
        QStringLiteral("thumbnails"),       QStringLiteral("currentFrame"),
        QStringLiteral("displayFrame"),     QStringLiteral("playhead"),
        QStringLiteral("lastClicked"),      QStringLiteral("selectedFrames"),
        QStringLiteral("selectedFigures"),  QStringLiteral("selectedSegment"),
        QStringLiteral("selectedPolyfill"), QStringLiteral("propSelection"),
        QStringLiteral("selectedPropRow"),  QStringLiteral("currentTool")};
    // Matching by prefix lets "selectedSegment" cover selectedSegments too. The stop-motion host
    // frames stay, because their paths begin with "stopMotion." and not with "currentFrame".
    return takeDirectorSnapshotWithout(position);
}

::testing::AssertionResult sameDirectorState(const DirectorSnapshot& expected,
                                             const DirectorSnapshot& actual)
{
    // Gathers the differences as readable text; the two states count as equal when nothing is
    // gathered. At most 20 line differences are listed, and the eight checks below can add one
    // each, so a message has no more than 28 entries.
    QStringList problems;
    // Lines are "path = value" with unique paths: compare them by path, so that one inserted
    // line reports itself rather than shifting every later one.
    const auto byPath = [](const QStringList& lines) {
        // The map sorts by path as text, so problems come out in that order, with "x[10]" ahead of
        // "x[2]". Two snapshots holding the same lines in another order give equal maps and no
        // line problem.
        QMap<QString, QString> map;
        for (const QString& line : lines) {
            // The first separator ends the path. In "fps = 24" it is at 3, so the path is the 3
            // characters before it and the value starts at 6. A name such as "a = b" stays whole
            // in the value.
            const qsizetype at = line.indexOf(QStringLiteral(" = "));
            map.insert(line.left(at), line.mid(at + 3));
        }
        return map;
    };
    // Equal lists need no map (long runs of edits compare thousands of snapshots).
    const bool sameLines = expected.lines == actual.lines;
    // With equal lines both maps stay empty, so neither loop below has anything to do and just the
    // side lists remain to be checked.
    const QMap<QString, QString> want =
        sameLines ? QMap<QString, QString>() : byPath(expected.lines);
    const QMap<QString, QString> got = sameLines ? QMap<QString, QString>() : byPath(actual.lines);
    // Finds paths that are missing from the actual state or have another value there. The limit
    // keeps a wholesale difference from flooding the test output.
    for (auto it = want.begin(); it != want.end() && problems.size() < 20; ++it) {
        if (!got.contains(it.key()))
            problems << it.key() + ": expected " + it.value() + ", missing";
        else if (got.value(it.key()) != it.value())
            problems << it.key() + ": expected " + it.value() + ", got " + got.value(it.key());
    }
    // Finds paths that exist only in the actual state. If {4, 7} became {4, 5, 7}, the first loop
    // reports the count and [1], and this one reports [2] as unexpected. It shares the limit of
    // 20, so it adds nothing once the first loop has used it up.
    for (auto it = got.begin(); it != got.end() && problems.size() < 20; ++it) {
        if (!want.contains(it.key()))
            problems << it.key() + ": unexpected " + it.value();
    }
    // Runs for every side list, even when the lines are equal or the limit has been reached, so a
    // difference there cannot be hidden by the lines.
    const auto check = [&](bool same, const char* what) {
        if (!same)
            problems << QString::fromLatin1(what) + " differ";
    };
    check(expected.effectClips == actual.effectClips, "layer effect clips");
    check(expected.clipChanges == actual.clipChanges, "clip changes");
    check(expected.morphChannels == actual.morphChannels, "morph channels");
    check(expected.morphLinks == actual.morphLinks, "clip morph links");
    check(expected.mouthSetups == actual.mouthSetups, "mouth setups");
    check(expected.sceneKeys == actual.sceneKeys, "scene keys");
    check(expected.soundClips == actual.soundClips, "sound clips");
    check(expected.characters == actual.characters, "characters");
    if (problems.isEmpty())
        return ::testing::AssertionSuccess();
    // The text is converted to std::string because a gtest message is built with standard stream
    // output, which does not take a QString as text.
    return ::testing::AssertionFailure() << problems.join('\n').toStdString();
}
