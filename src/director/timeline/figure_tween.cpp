// The in-between of two keys of a layer: figures paired by id and blended property by property,
// segment by segment, with their freehand ink handed to the stroke tween.
#include "director/core/director.h"
#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_rest.h"
#include "skin/skin_needs_deform.h"
#include "skin/skin_pose.h"

#include "drawing/stroke_tween.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/tween_mix.h"
#include "particles/fx_color_slots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Goes through the Director's own value mix, so effect numbers are blended by the same rule as the
// figure and segment numbers further down.
double figureTweenLerp(double a, double b, double t)
{
    return Director::tweenValue(a, b, t);
}

// Booleans that switch in the middle of a span: on only once the blend passes one half.
bool figureFxSwitchMid(bool a, bool b, double t)
{
    // The flags are blended as 0 and 1 and compared with one half. From on to off at t 0.25 gives
    // 0.75, still on. At exactly 0.5 a differing pair is off in both directions, while two equal
    // flags keep their value throughout.
    return (a ? 1.0 : 0.0) + ((b ? 1.0 : 0.0) - (a ? 1.0 : 0.0)) * t > 0.5;
}

// For values with no meaningful in-between, such as a position choice: A's value below one half,
// B's from exactly 0.5 on.
template <typename T> T figureFxHeld(const T& a, const T& b, double t)
{
    return t < 0.5 ? a : b;
}

// Blends along the shorter way round the circle. The result is not wrapped: 350 to 10 has a
// difference of -340, corrected to 20, and gives 360 at one half. Callers that need a fixed range
// wrap it themselves.
double figureFxDegrees(double a, double b, double t)
{
    double d = b - a;
    // One correction of a full turn is enough while the two angles are less than 540 degrees
    // apart. A difference of exactly 180 keeps its sign, so it turns the way the numbers run.
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return a + d * t;
}

double figureFxWrap360(double degrees)
{
    // fmod keeps the sign of its input, so -30 stays -30 here and needs the added turn below to
    // become 330, while 360 becomes 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0)
        r += 360.0;
    return r;
}

// Writes the mixed colour and, where a paint is passed, replaces that paint with a solid of the
// same colour so the two agree. Callers pass null when the effect has no such paint or when its
// other stops must survive.
void figureFxColor(QColor& colorOut, GradientData* gradientOut, const QColor& a, const QColor& b,
                   double t)
{
    colorOut = Director::tweenColor(a, b, t);
    if (gradientOut)
        *gradientOut = GradientData::solid(colorOut);
}

// An effect colour that may follow a swatch, mixed as the canvas shows it: through the link, from
// the slot's paint. A mix that differs from A's comes out unlinked, or the in-between would show
// A's swatch.
void figureFxSlotColor(FigureFx& r, const FigureFx& a, const FigureFx& b, int slot,
                       QColor& colorOut, GradientData* gradientOut, double t)
{
    // Both ends are resolved from the untouched keys, not from r, so writing the mix into r cannot
    // disturb what is being compared.
    const QColor shownA = resolveFigureFxGradient(a, slot).primaryColor();
    const QColor shownB = resolveFigureFxGradient(b, slot).primaryColor();
    figureFxColor(colorOut, gradientOut, shownA, shownB, t);
    // Ends that show the same colour keep the link r copied from A, so the in-between still
    // follows the swatch.
    if (shownA == shownB)
        return;
    ColorLink& link = figureFxColorLinkMut(r, slot);
    link.linked = false;
    link.swatchId.clear();
}

// Expects r to be a copy of a, and b to have the same type as a; the stack pairing below provides
// both. Fields a case doesn't write therefore keep A's value for the whole span.
void tweenFigureFxEntry(FigureFx& r, const FigureFx& a, const FigureFx& b, double t)
{
    auto lerp = [t](double& out, double x, double y) { out = figureTweenLerp(x, y, t); };
    switch (a.type) {
    case 0:
        lerp(r.blurRadius, a.blurRadius, b.blurRadius);
        lerp(r.blurCenterX, a.blurCenterX, b.blurCenterX);
        lerp(r.blurCenterY, a.blurCenterY, b.blurCenterY);
        // The blur angle is stored as the blend leaves it and may lie outside one turn, unlike the
        // motion blur, aura and wave angles, which are wrapped.
        r.blurAngle = figureFxDegrees(a.blurAngle, b.blurAngle, t);
        r.blurZoom = figureFxSwitchMid(a.blurZoom, b.blurZoom, t);
        r.blurDirectional = figureFxSwitchMid(a.blurDirectional, b.blurDirectional, t);
        r.blurSpin = figureFxSwitchMid(a.blurSpin, b.blurSpin, t);
        break;
    case 1:
        lerp(r.glowBlurRadius, a.glowBlurRadius, b.glowBlurRadius);
        lerp(r.glowStrength, a.glowStrength, b.glowStrength);
        figureFxSlotColor(r, a, b, FxColorSlotGlow, r.glowColor, &r.glowGradient, t);
        break;
    case 2:
        lerp(r.outlineWidth, a.outlineWidth, b.outlineWidth);
        figureFxSlotColor(r, a, b, FxColorSlotOutline, r.outlineColor, &r.outlineGradient, t);
        r.outlinePosition = figureFxHeld(a.outlinePosition, b.outlinePosition, t);
        break;
    case 3:
        lerp(r.dropXOffset, a.dropXOffset, b.dropXOffset);
        lerp(r.dropYOffset, a.dropYOffset, b.dropYOffset);
        lerp(r.dropBlurRadius, a.dropBlurRadius, b.dropBlurRadius);
        lerp(r.dropSpread, a.dropSpread, b.dropSpread);
        figureFxSlotColor(r, a, b, FxColorSlotShadow, r.dropColor, &r.dropGradient, t);
        r.dropInner = figureFxHeld(a.dropInner, b.dropInner, t);
        break;
    case 4:
        lerp(r.colorizeStrength, a.colorizeStrength, b.colorizeStrength);
        figureFxSlotColor(r, a, b, FxColorSlotColorize, r.colorizeColor, &r.colorizeGradient, t);
        break;
    case 5: {
        lerp(r.motionBlurLength, a.motionBlurLength, b.motionBlurLength);
        double angle = figureFxDegrees(a.motionBlurAngle, b.motionBlurAngle, t);
        // Brings the blend back into -180 to 180 after crossing the half turn. From 170 to -170
        // the blend runs upward, so at t 0.75 it reaches 185 and is stored as -175.
        if (angle > 180.0)
            angle -= 360.0;
        else if (angle < -180.0)
            angle += 360.0;
        r.motionBlurAngle = angle;
        break;
    }
    case 6:
        lerp(r.lightPosX, a.lightPosX, b.lightPosX);
        lerp(r.lightPosY, a.lightPosY, b.lightPosY);
        lerp(r.lightHeight, a.lightHeight, b.lightHeight);
        lerp(r.lightIntensity, a.lightIntensity, b.lightIntensity);
        lerp(r.ambientStrength, a.ambientStrength, b.ambientStrength);
        lerp(r.specularStrength, a.specularStrength, b.specularStrength);
        lerp(r.lightBevelRadius, a.lightBevelRadius, b.lightBevelRadius);
        lerp(r.lightCoverage, a.lightCoverage, b.lightCoverage);
        lerp(r.lightColorInfluence, a.lightColorInfluence, b.lightColorInfluence);
        // Null is passed for the paint because the helper would replace it with a solid; only its
        // first colour is changed afterwards.
        figureFxSlotColor(r, a, b, FxColorSlotLight, r.lightColor, nullptr, t);
        // The light is drawn in its paint's first colour: the rest of A's paint stays.
        r.lightGradient.setPrimaryColor(r.lightColor);
        break;
    case 7:
        figureFxColor(r.chromaKeyColor, nullptr, a.chromaKeyColor, b.chromaKeyColor, t);
        lerp(r.chromaKeyTolerance, a.chromaKeyTolerance, b.chromaKeyTolerance);
        lerp(r.chromaKeySoftness, a.chromaKeySoftness, b.chromaKeySoftness);
        break;
    case 8:
        lerp(r.turbAmount, a.turbAmount, b.turbAmount);
        lerp(r.turbSize, a.turbSize, b.turbSize);
        lerp(r.turbOffsetX, a.turbOffsetX, b.turbOffsetX);
        lerp(r.turbOffsetY, a.turbOffsetY, b.turbOffsetY);
        lerp(r.turbSpeedX, a.turbSpeedX, b.turbSpeedX);
        lerp(r.turbSpeedY, a.turbSpeedY, b.turbSpeedY);
        lerp(r.turbComplexity, a.turbComplexity, b.turbComplexity);
        lerp(r.turbEvolution, a.turbEvolution, b.turbEvolution);
        lerp(r.turbEvolutionSpeed, a.turbEvolutionSpeed, b.turbEvolutionSpeed);
        break;
    case 9:
        lerp(r.pixelateSize, a.pixelateSize, b.pixelateSize);
        break;
    case 10:
        lerp(r.bloomRadius, a.bloomRadius, b.bloomRadius);
        lerp(r.bloomStrength, a.bloomStrength, b.bloomStrength);
        lerp(r.bloomThreshold, a.bloomThreshold, b.bloomThreshold);
        figureFxSlotColor(r, a, b, FxColorSlotBloom, r.bloomColor, &r.bloomGradient, t);
        r.bloomLimitOverflow = figureFxHeld(a.bloomLimitOverflow, b.bloomLimitOverflow, t);
        break;
    case 11:
        // The two aura colours are mixed from their stored values, without the slot and link step
        // the glow or bloom colour goes through.
        figureFxColor(r.auraColor, &r.auraGradient, a.auraColor, b.auraColor, t);
        figureFxColor(r.auraLightningColor, &r.auraLightningGradient, a.auraLightningColor,
                      b.auraLightningColor, t);
        lerp(r.auraColorVariance, a.auraColorVariance, b.auraColorVariance);
        lerp(r.auraIntensity, a.auraIntensity, b.auraIntensity);
        lerp(r.auraEnergy, a.auraEnergy, b.auraEnergy);
        lerp(r.auraSpread, a.auraSpread, b.auraSpread);
        lerp(r.auraLength, a.auraLength, b.auraLength);
        lerp(r.auraOrigin, a.auraOrigin, b.auraOrigin);
        r.auraTarget = Director::tweenPoint(a.auraTarget, b.auraTarget, t);
        // The shorter-way blend can leave the 0 to 360 range at either end, for instance 365
        // between 350 and 10 at t 0.75, which is wrapped to 5.
        r.auraAngle = figureFxWrap360(figureFxDegrees(a.auraAngle, b.auraAngle, t));
        r.auraTargetSet = figureFxHeld(a.auraTargetSet, b.auraTargetSet, t);
        break;
    case 12:
        lerp(r.waveHeight, a.waveHeight, b.waveHeight);
        lerp(r.waveWidth, a.waveWidth, b.waveWidth);
        lerp(r.wavePhase, a.wavePhase, b.wavePhase);
        lerp(r.waveSpeed, a.waveSpeed, b.waveSpeed);
        r.waveAngle = figureFxWrap360(figureFxDegrees(a.waveAngle, b.waveAngle, t));
        break;
    default:
        break;
    }
}

// The k-th effect of a type in A pairs with the k-th of that type in B.
void tweenFigureFxStack(std::vector<FigureFx>& result, const std::vector<FigureFx>& a,
                        const std::vector<FigureFx>& b, double t)
{
    // Needs result to start as a copy of a, since entries are written at A's index. An effect
    // without a partner stays as in A, and an effect found only in B does not appear in the
    // in-between.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int type = a[i].type;
        if (type < 0 || type > 12)
            continue;
        // Counts the earlier entries of this type in A. With types 1, 0, 1 in A and 0, 1, 1 in B,
        // A's last entry has occurrence 1 and so pairs with B's last entry.
        int occurrence = 0;
        for (std::size_t k = 0; k < i; ++k)
            occurrence += a[k].type == type ? 1 : 0;
        for (const FigureFx& candidate : b) {
            if (candidate.type != type)
                continue;
            // The count is compared before it is lowered, so zero means that this candidate is the
            // wanted one, and a nonzero count passes over one candidate of the type.
            if (occurrence-- == 0) {
                tweenFigureFxEntry(result[i], a[i], candidate, t);
                break;
            }
        }
    }
}

// The bone as a vector made from its length and its angle in radians, without reading the stored
// location. Compare locationVectorLength, which measures the stored location instead.
QPointF segmentLocationVector(const Segment& s)
{
    return QPointF(s.length * std::cos(s.angle), s.length * std::sin(s.angle));
}

double locationVectorLength(const Segment& s)
{
    return std::hypot(s.location.x(), s.location.y());
}

// Only the location comparison has tolerance. Angle and length must match exactly, so even a tiny
// change in either makes the pair go through the blend.
bool segmentGeometryEqual(const Segment& a, const Segment& b)
{
    // QPointF compares fuzzily.
    return a.location == b.location && a.angle == b.angle && a.length == b.length;
}

bool bezierPointsFuzzyEqual(const Segment& a, const Segment& b)
{
    return a.bezierCp1 == b.bezierCp1 && a.bezierCp2 == b.bezierCp2;
}

// A straight side of a Bezier pair contributes handles at a third and two thirds of its bone.
std::pair<QPointF, QPointF> straightBezierHandles(const Segment& s)
{
    // Handles live in the bone's own frame, with x running along the bone. A bone of length 90
    // gives (30, 0) and (60, 0), which lie on the straight line and so add no bend.
    const double l = locationVectorLength(s);
    return {QPointF(l / 3.0, 0.0), QPointF(2.0 * l / 3.0, 0.0)};
}

// Tells whether two segments hold equivalent ink. With ids on all strokes of both sides the order
// of the lists doesn't matter; a single missing id on either side makes the comparison go by
// position.
bool strokeListsEquivalent(const Figure& a, const Figure& b, const Segment& sa, const Segment& sb)
{
    if (sa.drawingStrokes.size() != sb.drawingStrokes.size())
        return false;
    bool allIds = true;
    for (const DrawingStroke& s : sa.drawingStrokes)
        allIds = allIds && !s.id.isEmpty();
    for (const DrawingStroke& s : sb.drawingStrokes)
        allIds = allIds && !s.id.isEmpty();
    for (std::size_t i = 0; i < sa.drawingStrokes.size(); ++i) {
        const DrawingStroke& x = sa.drawingStrokes[i];
        const DrawingStroke* y = &sb.drawingStrokes[i];
        if (allIds) {
            y = nullptr;
            for (const DrawingStroke& candidate : sb.drawingStrokes) {
                if (candidate.id == x.id) {
                    y = &candidate;
                    break;
                }
            }
        }
        // A stroke whose id has no counterpart leaves y null, which already means the lists
        // differ.
        if (!y || !drawingStrokesEquivalent(a, b, x, *y))
            return false;
    }
    return true;
}

// True only when both figures have ink on the same segment ids and the stroke lists match there.
// tweenFigure uses it to keep A's strokes as copied instead of blending them.
bool figureDrawingsIdentical(const Figure& a, const Figure& b)
{
    const std::vector<int> idsA = drawingSegmentIds(a);
    const std::vector<int> idsB = drawingSegmentIds(b);
    if (idsA.size() != idsB.size())
        return false;
    for (int id : idsA) {
        if (std::find(idsB.begin(), idsB.end(), id) == idsB.end())
            return false;
        const int pa = a.getSegmentPosition(id);
        const int pb = b.getSegmentPosition(id);
        // An id that does not lead to a segment in both figures counts as a difference, and the
        // test also keeps -1 from being used as an index.
        if (pa < 0 || pb < 0 ||
            !strokeListsEquivalent(a, b, a.segments[std::size_t(pa)], b.segments[std::size_t(pb)]))
            return false;
    }
    return true;
}

} // namespace

// Starts from a copy of A, so a property not mixed below is held at A's value for the whole span.
// Also holds for the segment's identity: ids, parent and type come from A.
Segment Director::tweenSegment(const Segment& a, const Segment& b, double t) const
{
    Segment r = a;
    if (!segmentGeometryEqual(a, b)) {
        // Blending angle and length lets a bone swing: two bones of length 10 at right angles
        // still have length 10 halfway. If either key has dontRotateChildren, the end point moves
        // in a straight line instead, and the halfway bone (5, 5) is about 7.07 long.
        if (!a.dontRotateChildren && !b.dontRotateChildren) {
            r.angle = tweenAngle(a.angle, b.angle, t);
            r.length = tweenValue(a.length, b.length, t);
            r.buildLocation();
        } else {
            r.setLocation(tweenPoint(segmentLocationVector(a), segmentLocationVector(b), t));
            r.setLengthAndAngle();
        }
    }
    if (a.rubber && b.rubber)
        r.rubberBend = tweenValue(a.rubberBend, b.rubberBend, t);
    // One key with dynamics is enough to turn it on for the in-between. The other key's stored
    // weight, tension and damping still take part in the mix.
    if (a.dynamics || b.dynamics) {
        r.dynamics = true;
        r.dynamicsWeight = tweenValue(a.dynamicsWeight, b.dynamicsWeight, t);
        r.dynamicsTension = tweenValue(a.dynamicsTension, b.dynamicsTension, t);
        r.dynamicsDamping = tweenValue(a.dynamicsDamping, b.dynamicsDamping, t);
    }
    // Only names present in both keys are blended; a name found in one key keeps its full weight
    // at any t. With x 0.2 in A, and x 0.6 and y 1 in B, one half gives x 0.4 and y 1.
    if (a.segGroupId != -1 && (!a.morphWeights.empty() || !b.morphWeights.empty())) {
        std::map<QString, double> weights = a.morphWeights;
        for (auto& [name, weight] : weights) {
            const auto found = b.morphWeights.find(name);
            if (found != b.morphWeights.end())
                weight = tweenValue(weight, found->second, t);
        }
        // emplace leaves existing names alone, so this adds B's own names without overwriting the
        // weights just mixed.
        for (const auto& [name, weight] : b.morphWeights)
            weights.emplace(name, weight);
        r.morphWeights = std::move(weights);
    }
    // Colours as they show through their palette links, stored unlinked when they differ.
    const QColor colorA = a.getColor();
    const QColor colorB = b.getColor();
    // Segments of an image group take this branch, where bend, curve and taper are mixed without a
    // shape comparison, and where ratio, fill and paint stay as in A.
    if (a.imageGroupId != -1) {
        r.imageStartPoint = tweenPoint(a.imageStartPoint, b.imageStartPoint, t);
        r.imageEndPoint = tweenPoint(a.imageEndPoint, b.imageEndPoint, t);
        // Unlike the mix above, this one does not ask for both sides to be rubber.
        r.rubberBend = tweenValue(a.rubberBend, b.rubberBend, t);
        r.curve = tweenValue(a.curve, b.curve, t);
        r.taperStart = tweenValue(a.taperStart, b.taperStart, t);
        r.taperEnd = tweenValue(a.taperEnd, b.taperEnd, t);
        r.taperMiddle = tweenValue(a.taperMiddle, b.taperMiddle, t);
        if (colorA != colorB)
            r.setColor(mixBackgroundColors(colorA, colorB, t));
    } else {
        if (a.segGroupId != -1 && colorA != colorB)
            r.setColor(mixBackgroundColors(colorA, colorB, t));
        // Both keys must use their own segment colour; if only one does, the paint stays A's. The
        // shown colour is compared as well, so equal gradients with different colours still count
        // as a change.
        if (a.useSegmentColor && b.useSegmentColor &&
            !(a.getGradient() == b.getGradient() && colorA == colorB))
            r.setGradient(mixBackgroundPaints(a.getGradient(), b.getGradient(), t));
        if (a.getFillColor() != b.getFillColor())
            r.setFillColor(tweenColor(a.getFillColor(), b.getFillColor(), t));
        // Blending is skipped only when type, geometry and the shape values agree. Segments of
        // type 1 are compared by ratio, the others by curve, tapers and Bezier data.
        bool sameShape = a.type == b.type && segmentGeometryEqual(a, b);
        if (sameShape) {
            sameShape = a.type == 1
                            ? a.ratio == b.ratio
                            : a.curve == b.curve && a.taperStart == b.taperStart &&
                                  a.taperEnd == b.taperEnd && a.taperMiddle == b.taperMiddle &&
                                  a.curveGeometry == b.curveGeometry &&
                                  bezierPointsFuzzyEqual(a, b);
        }
        if (!sameShape) {
            // A's type decides which values are mixed, even when B's type differs, because the
            // result keeps A's type.
            if (a.type == 1) {
                r.ratio = tweenValue(a.ratio, b.ratio, t);
            } else {
                r.curve = tweenValue(a.curve, b.curve, t);
                r.taperStart = tweenValue(a.taperStart, b.taperStart, t);
                r.taperEnd = tweenValue(a.taperEnd, b.taperEnd, t);
                r.taperMiddle = tweenValue(a.taperMiddle, b.taperMiddle, t);
            }
        }
    }
    // One Bezier side makes the result a Bezier, since a curve can start or end straight but a
    // straight segment could not show the bend. For a mixed pair these handles are provisional:
    // tweenFigure writes them again, using skin guide handles where it finds them.
    if (a.curveGeometry == 2 || b.curveGeometry == 2) {
        const auto ha = a.curveGeometry == 2 ? std::make_pair(a.bezierCp1, a.bezierCp2)
                                             : straightBezierHandles(a);
        const auto hb = b.curveGeometry == 2 ? std::make_pair(b.bezierCp1, b.bezierCp2)
                                             : straightBezierHandles(b);
        r.setCurveGeometry(2);
        r.bezierCp1 = tweenPoint(ha.first, hb.first, t);
        r.bezierCp2 = tweenPoint(ha.second, hb.second, t);
        if (a.curveGeometry == 2 && b.curveGeometry == 2)
            r.setBezierHandleMode(static_cast<int>(
                std::round(tweenValue(a.bezierHandleMode, b.bezierHandleMode, t))));
        else
            r.setBezierHandleMode(2);
    }
    const double thickness = tweenValue(a.thickness, b.thickness, t);
    // A mix that is infinite or not a number is dropped, and the thickness copied from A remains.
    if (std::isfinite(thickness))
        r.thickness = thickness;
    return r;
}

namespace {

// The inner guide handles of every skinned bone of the figure, in the bone segment's own frame:
// a Bezier bone's own control points, or its pose's guide handles brought into its frame.
std::map<int, std::pair<QPointF, QPointF>> collectSkinControlPoints(const Director& director,
                                                                    const Figure& figure)
{
    // Without utilities no pose can be built, and the empty map makes the caller fall back to
    // handles at thirds of the bone.
    std::map<int, std::pair<QPointF, QPointF>> points;
    if (!director.utilities)
        return points;
    for (const Segment& host : figure.segments) {
        if (host.skinBones.empty() || !skinNeedsDeform(host))
            continue;
        // The picture's own art space, as the canvas poses it: smooth joints turn with the angles
        // the rest bones make on the picture, which a square space would change.
        const SkinArtSpace space = skinArtSpaceFor(director, host);
        std::vector<SkinBonePose> poses;
        if (!skinBuildPoses(figure, host, space, *director.utilities, poses))
            continue;
        for (const SkinBonePose& pose : poses) {
            // The host's own pose comes last with no guide handles: taken, it would overwrite
            // the host bone's handles with points measured from the canvas origin.
            if (pose.isHost)
                continue;
            // Poses without a segment in this figure are skipped, as there is no bone id to file
            // their handles under.
            const int at = pose.segmentId >= 0 ? figure.getSegmentPosition(pose.segmentId) : -1;
            if (at < 0)
                continue;
            const Segment& bone = std::as_const(figure.segments)[static_cast<std::size_t>(at)];
            if (bone.curveGeometry == 2) {
                points[bone.id] = {bone.bezierCp1, bone.bezierCp2};
                continue;
            }
            const double length = std::hypot(bone.location.x(), bone.location.y());
            const QPointF d = pose.liveEnd - pose.liveStart;
            const double span = std::hypot(d.x(), d.y());
            // With no measurable bone or pose there is no direction or scale to divide by, so the
            // handles fall back to thirds of the bone's length.
            if (length <= 1e-8 || span <= 1e-8) {
                points[bone.id] = {QPointF(length / 3.0, 0.0), QPointF(2.0 * length / 3.0, 0.0)};
                continue;
            }
            const QPointF u = d / span;
            // The ratio of the posed length to the bone's own length. Dividing by it takes the
            // handles back to the bone's units.
            const double k = span / length;
            // Projects the point on the posed bone's direction and on its perpendicular, then
            // removes the scale. With a bone of 100 posed at 200, k is 2, and a guide point 50
            // along and 20 to the side becomes (25, 10).
            auto local = [&](const QPointF& g) {
                const QPointF v = g - pose.liveStart;
                return QPointF(QPointF::dotProduct(u, v) / k, (u.x() * v.y() - u.y() * v.x()) / k);
            };
            // A bone bound by several skins ends up with the handles of the last one visited,
            // since later entries overwrite earlier ones.
            points[bone.id] = {local(pose.guideHandle1), local(pose.guideHandle2)};
        }
    }
    return points;
}

} // namespace

// Works on a copy of A in a fixed order: rigs, figure values, effects, segments, ink, then mixed
// Bezier pairs. The later steps overwrite what the segment step wrote, so they must stay behind
// it. Segments found only in A stay as they are, and those found only in B do not appear unless
// the rig merge brought them in. t is used as given, without clamping.
Figure Director::tweenFigure(const Figure& a, const Figure& b, double t, bool precise) const
{
    // Keys whose rigs bind different bones are tweened with the union of both rigs, the bones
    // either side lacks merged in at rest. A second round merges nothing, so this recurses once.
    if (skinRigsDiffer(a, b)) {
        Figure mergedA = a;
        Figure mergedB = b;
        const bool changedA = skinMergeRigAtRest(mergedA, b);
        // B is merged from the already completed A, so both copies draw on the union. If neither
        // copy changes, the recursion below is not taken and the blend goes on with the original
        // keys.
        const bool changedB = skinMergeRigAtRest(mergedB, mergedA);
        if (changedA || changedB)
            return tweenFigure(mergedA, mergedB, t, precise);
    }
    Figure r = a;
    r.setLocation(tweenPoint(a.location, b.location, t));
    r.scale = tweenValue(a.scale, b.scale, t);
    // Mixed as a plain number rather than through tweenAngle, so keys more than a full turn apart
    // keep their extra turns.
    if (a.rotation != b.rotation)
        r.rotation = tweenValue(a.rotation, b.rotation, t);
    // Paints are compared and mixed as they show, through their palette links; the mix is stored
    // through the plain setters, which unlink, since a copy of A's link would show A's swatch on
    // every in-between. Keys that show the same paint keep A's link.
    const GradientData& textA = a.getTextGradient();
    const GradientData& textB = b.getTextGradient();
    // The text fill goes first: its setter makes the colour its first stop, and the colour's
    // setter then makes the text fill's first stop the mixed colour, as an edit of either does.
    if (textA != textB)
        r.setTextGradient(mixBackgroundPaints(textA, textB, t));
    const QColor colorA = a.getColor();
    const QColor colorB = b.getColor();
    if (colorA != colorB)
        r.setColor(tweenColor(colorA, colorB, t));
    if (a.getFillGradient() != b.getFillGradient())
        r.setFillGradient(mixBackgroundPaints(a.getFillGradient(), b.getFillGradient(), t));
    if (a.wobbleAmplitude != b.wobbleAmplitude)
        r.wobbleAmplitude = tweenValue(a.wobbleAmplitude, b.wobbleAmplitude, t);
    if (a.thickness != b.thickness)
        r.thickness = tweenValue(a.thickness, b.thickness, t);
    if (a.strokeText && b.strokeText) {
        const GradientData& ga = a.getTextStrokeGradient();
        const GradientData& gb = b.getTextStrokeGradient();
        // The stroke colour is set before the stroke paint, so that where the whole paints differ
        // the mixed paint has the last word.
        if (ga.primaryColor() != gb.primaryColor())
            r.setTextStrokeColor(tweenColor(ga.primaryColor(), gb.primaryColor(), t));
        if (ga != gb)
            r.setTextStrokeGradient(mixBackgroundPaints(ga, gb, t));
        // The cast drops the fraction instead of rounding: widths 2 and 5 give 3.5 halfway and are
        // stored as 3.
        if (a.textStrokeWidth != b.textStrokeWidth)
            r.textStrokeWidth =
                static_cast<int>(tweenValue(a.textStrokeWidth, b.textStrokeWidth, t));
    }
    tweenFigureFxStack(r.fxStack, a.fxStack, b.fxStack, t);

    for (std::size_t i = 0; i < r.segments.size(); ++i) {
        const Segment& own = std::as_const(r.segments)[i];
        if (own.polyfillMarker)
            continue;
        // Partners are found by id, so the two keys may hold their segments in a different order.
        // Without a partner the segment keeps A's state.
        const int partner = b.getSegmentPosition(own.id);
        if (partner >= 0)
            r.segments[i] = tweenSegment(own, b.segments[std::size_t(partner)], t);
    }

    // Blending ink takes strokes in both keys. If only one has them, r simply keeps what it copied
    // from A, strokes or none.
    if (figureHasDrawingStrokes(a) && figureHasDrawingStrokes(b)) {
        for (int id : tweenDrawingSegmentIds(a, b)) {
            const int pr = r.getSegmentPosition(id);
            const int pa = a.getSegmentPosition(id);
            const int pb = b.getSegmentPosition(id);
            if (pr < 0 || pa < 0 || pb < 0)
                continue;
            const Segment& sa = a.segments[std::size_t(pa)];
            const Segment& sb = b.segments[std::size_t(pb)];
            if (sa.drawingStrokes.empty() || sb.drawingStrokes.empty())
                continue;
            // Only unbent segments with no parent in either key get their length and angle from
            // the drawing's spine; others keep what tweenSegment gave them.
            const bool plain = sa.parent == -1 && sb.parent == -1 && !sa.bendy && !sb.bendy;
            const bool local = segmentUsesLocalInk(sa) && segmentUsesLocalInk(sb);
            Segment& rs = r.segments[std::size_t(pr)];
            if (plain && utilities) {
                auto span = [this](const Figure& f, const Segment& s) {
                    const QPointF d =
                        utilities->getOffset(f, s, false) - drawingSpineRoot(f, s, utilities);
                    // The offset is divided by the figure's scale to get the segment's own length:
                    // a distance of 300 at scale 2 gives 150. The lower limit keeps a zero or
                    // negative scale from dividing by zero or turning the length negative.
                    const double scale = f.scale <= 1e-6 ? 1e-6 : f.scale;
                    return std::hypot(d.x(), d.y()) / scale;
                };
                // Replaces the length and angle from tweenSegment with ones measured on the spine,
                // and the location is then rebuilt to match them.
                rs.length = tweenValue(span(a, sa), span(b, sb), t);
                rs.angle = tweenAngle(drawingSpineAngle(a, sa, utilities),
                                      drawingSpineAngle(b, sb, utilities), t);
                rs.buildLocation();
            }
            if (local) {
                // Rest bounds are rebuilt from the origin with only width and height mixed, so an
                // offset in a key's bounds is not carried over.
                rs.inkLocalSpace = true;
                rs.inkRestBounds = QRectF(
                    0.0, 0.0, tweenValue(sa.inkRestBounds.width(), sb.inkRestBounds.width(), t),
                    tweenValue(sa.inkRestBounds.height(), sb.inkRestBounds.height(), t));
                rs.imageStartPoint = tweenPoint(sa.imageStartPoint, sb.imageStartPoint, t);
                rs.imageEndPoint = tweenPoint(sa.imageEndPoint, sb.imageEndPoint, t);
            }
        }
        if (!figureDrawingsIdentical(a, b)) {
            // The path was copied from A and would show A's ink, so it is emptied and marked
            // invalid before the strokes change.
            r.drawingStrokePath = QPainterPath();
            r.drawingStrokePathValid = false;
            r.drawingStrokeSmoothing = std::clamp(
                tweenValue(a.drawingStrokeSmoothing, b.drawingStrokeSmoothing, t), 0.0, 100.0);
            // Runs as a second loop, after the first has placed the segments of r, so the stroke
            // tween gets r with its lengths, angles and bounds already mixed.
            for (int id : tweenDrawingSegmentIds(a, b))
                tweenSegmentDrawingStrokes(r, a, b, id, precise, t, utilities);
        }
    }

    // A Bezier segment paired with a straight one: the straight side contributes its skin
    // control points where it has them.
    bool mixedBezier = false;
    // Looks for a mixed pair first, because posing the skins of both figures is only needed when
    // there is one.
    for (const Segment& s : a.segments) {
        const int p = s.polyfillMarker ? -1 : b.getSegmentPosition(s.id);
        if (p >= 0 && (s.curveGeometry == 2) != (b.segments[std::size_t(p)].curveGeometry == 2))
            mixedBezier = true;
    }
    if (mixedBezier) {
        const auto skinA = collectSkinControlPoints(*this, a);
        const auto skinB = collectSkinControlPoints(*this, b);
        // Picks handles in order of preference: the segment's own if it is a Bezier, then the
        // skin's for that bone, then thirds of a straight bone.
        auto handles = [](const Segment& s,
                          const std::map<int, std::pair<QPointF, QPointF>>& skin) {
            if (s.curveGeometry == 2)
                return std::make_pair(s.bezierCp1, s.bezierCp2);
            const auto found = skin.find(s.id);
            return found != skin.end() ? found->second : straightBezierHandles(s);
        };
        for (std::size_t i = 0; i < r.segments.size(); ++i) {
            const Segment& own = std::as_const(r.segments)[i];
            if (own.polyfillMarker)
                continue;
            const int pa = a.getSegmentPosition(own.id);
            const int pb = b.getSegmentPosition(own.id);
            if (pa < 0 || pb < 0)
                continue;
            const Segment& sa = a.segments[std::size_t(pa)];
            const Segment& sb = b.segments[std::size_t(pb)];
            // Pairs of the same kind were finished by tweenSegment and must not be touched, or two
            // straight segments would become Beziers.
            if ((sa.curveGeometry == 2) == (sb.curveGeometry == 2))
                continue;
            const auto ha = handles(sa, skinA);
            const auto hb = handles(sb, skinB);
            Segment& rs = r.segments[i];
            rs.setCurveGeometry(2);
            rs.bezierCp1 = tweenPoint(ha.first, hb.first, t);
            rs.bezierCp2 = tweenPoint(ha.second, hb.second, t);
            rs.setBezierHandleMode(2);
        }
    }
    return r;
}

// Entry for a dragged blend: t is held to 0 to 1, so dragging past a key stops at that end, and
// the ink is tweened with precise off.
Figure Director::blendTweenDragFigure(const Figure& a, const Figure& b, double t) const
{
    return tweenFigure(a, b, std::clamp(t, 0.0, 1.0), false);
}

// A's figures set both the content and the order of the result. A figure missing from B is held
// unchanged over the whole span, while one found only in B is absent from the in-between.
Frame Director::tweenFrames(const Frame& a, const Frame& b, double t, int layer, bool precise) const
{
    // The work frame is local to the call: bone dynamics and clip layers resolve frames while a
    // tween is under way, and a shared one would be overwritten underneath it.
    Frame work;
    work.figures.reserve(std::max(a.figures.size(), b.figures.size()));
    for (const Figure& figure : a.figures) {
        const Figure* partner = b.findFigure(figure.id);
        if (!partner) {
            work.figures.push_back(figure);
            continue;
        }
        Figure tweened = tweenFigure(figure, *partner, t, precise);
        // Gets the two original figures as well as the blend, and runs before the connected
        // locations are fixed, which then work on the anchored positions.
        applyTweenAnchors(tweened, figure, *partner, t);
        // An attachment holds only if both keys have one. If B is detached the in-between is
        // detached from the start; if only B is attached, the copy of A is already without one.
        if (tweened.attachedFigure != -1 && partner->attachedFigure == -1)
            tweened.attachedFigure = -1;
        work.figures.push_back(std::move(tweened));
    }
    // Waits until the whole frame is filled, since connected figures need each other's blended
    // positions, and comes before the render items so that those are built from the final places.
    if (utilities)
        utilities->fixConnectedLocations(work, layer, false, true);
    // A live physics rebuild reads the animation under the physics for poses alone: the frames
    // it records get their render items when they are shown, most of them never.
    if (!rebuildingPhysicsPreview)
        for (const int id : work.getFigureIds())
            buildRenderItems(work, layer, id, false);
    return work;
}

// Looks up the two keys by number and leaves the work to tweenFrames. A layer out of range or a
// missing key gives an empty frame, so callers cannot tell that apart from a tween without
// figures.
Frame Director::tweenFrame(int startKey, int endKey, double t, int layer, bool, bool precise) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return Frame();
    const auto& frames = layers[std::size_t(layer)].frames;
    // find is used so that asking for a key that does not exist leaves the layer's frames as they
    // are.
    const auto start = frames.find(startKey);
    const auto end = frames.find(endKey);
    if (start == frames.end() || end == frames.end())
        return Frame();
    return tweenFrames(start->second, end->second, t, layer, precise);
}
