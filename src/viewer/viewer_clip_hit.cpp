// Clip segment silhouettes as geometry, and the clip body hit test the selection asks.
#include "director/core/director.h"
#include "geometry/group_handle_warp.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "morph/morph_signature.h"
#include "skin/skin_needs_deform.h"
#include "viewer/viewer.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kClipHitDegreesPerRadian = 57.295779513;

double clipHitAngleDegrees(const QPointF& v)
{
    return std::atan2(v.y(), v.x()) * kClipHitDegreesPerRadian;
}

double clipHitLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Saves the canvas's group warp state and puts it back when it goes out of scope, so that a
// probe or a silhouette build leaves the warp of the content being drawn as it was.
struct ClipHitWarpStateGuard
{
    Viewer& viewer;
    GroupWarpData warp;
    bool contentWarped;
    bool inGroup;
    GroupInstanceTransform instance;
    std::vector<GroupInstanceTransform> outerStack;

    explicit ClipHitWarpStateGuard(Viewer& v)
        : viewer(v), warp(v.groupWarp), contentWarped(v.groupContentWarped),
          inGroup(v.inGroupContent), instance(v.groupInstanceTransform),
          outerStack(v.groupInstanceOuterStack)
    {}
    ~ClipHitWarpStateGuard()
    {
        viewer.clearGroupWarp();
        viewer.groupWarp = std::move(warp);
        viewer.groupContentWarped = contentWarped;
        viewer.inGroupContent = inGroup;
        viewer.groupInstanceTransform = instance;
        viewer.groupInstanceOuterStack = std::move(outerStack);
    }
};

} // namespace

ClipSilhouetteKey Viewer::clipParentSilhouetteKey(const Figure& figure, const Segment& segment,
                                                  double scale) const
{
    ClipSilhouetteKey key;
    // Computed now rather than read from the stored item, which only the scene controller
    // rebuilds: a moved segment changes the key at once.
    const RenderItem item = Utilities::instance().getRenderItem(figure, segment);
    key.start = item.startPoint;
    key.end = item.endPoint;
    key.pointA = item.midPoint;
    key.pointB = item.handlePoint;
    key.taperStart = segment.taperStart;
    key.taperMiddle = segment.taperMiddle;
    key.taperEnd = segment.taperEnd;
    key.thickness = segment.thickness;
    key.scale = scale;
    key.segGroupFrame = segment.segGroupFrame;
    key.frame = currentDrawFrame;
    key.bendy = segment.bendy;
    key.flippedH = segment.flippedH;
    key.flippedV = segment.flippedV;
    if (director)
        key.morphSignature = morphWeightMapSignature(
            director->morphWeightsForSegment(currentDrawFrame, figure, segment));
    return key;
}

bool Viewer::buildRigidGroupParentClipSilhouette(const Figure& figure, const Segment& segment,
                                                 double scale, QPainterPath& out, bool coarse)
{
    if (!director)
        return false;
    const int position = director->getGroupPosition(segment.segGroupId);
    if (position < 0)
        return false;
    const Group& clip = director->groups[static_cast<std::size_t>(position)];
    {
        ClipHitWarpStateGuard guard(*this);
        if (beginSkinWarpForGroupSegment(figure, segment, clip) ||
            beginRubberWarpForGroupSegment(figure, segment, clip))
            return false;
    }

    const double size = std::max(clip.length, clip.width);
    const QPointF hs = (segment.imageStartPoint - QPointF(0.5, 0.5)) * size;
    const QPointF he = (segment.imageEndPoint - QPointF(0.5, 0.5)) * size;
    double b = clipHitAngleDegrees(he - hs);
    const RenderItem item = Utilities::instance().getRenderItem(figure, segment);
    const QPointF d = item.startPoint;
    const QPointF e = item.endPoint;
    double k;
    double r;
    if (clipHitLength(he - hs) > 0.001 && clipHitLength(e - d) > 0.001) {
        k = clipHitLength(e - d) / clipHitLength(he - hs);
        r = b - clipHitAngleDegrees(e - d);
    } else {
        k = segment.length * scale / size;
        r = 90.0 - segment.angle * kClipHitDegreesPerRadian;
        b = 90.0;
    }
    const double xFactor = segment.flippedV ? -k : k;
    double yFactor = segment.flippedH ? -segment.thickness : segment.thickness;
    if (renderingThumbnail)
        yFactor = segment.flippedH ? -1.0 : 1.0;
    if (yFactor == 0.0 || std::isnan(yFactor))
        yFactor = 1.0;
    else if (std::isinf(yFactor))
        yFactor = yFactor < 0.0 ? -1.0 : 1.0;
    const double yScale = std::abs(k) * yFactor;

    // A point meets the leftmost factor first.
    QTransform m = QTransform().rotate(-b) * QTransform::fromScale(xFactor, yScale) *
                   QTransform().rotate(b) * QTransform().rotate(-r);
    const QPointF anchor = (segment.flippedV ? e : d) - m.map(hs);
    if (!std::isfinite(anchor.x()) || !std::isfinite(anchor.y()))
        return false;
    m *= QTransform::fromTranslate(anchor.x(), anchor.y());

    QPainterPath outline;
    if (director->gatherGroupContentLocalOutline(figure, segment, currentDrawFrame, outline,
                                                 coarse))
        return false;
    outline.setFillRule(Qt::WindingFill);
    QPainterPath placed = m.map(outline);
    placed.setFillRule(Qt::WindingFill);
    if (placed.isEmpty())
        return false;
    out = placed;
    return true;
}

bool Viewer::buildWarpedGroupParentClipSilhouette(const Figure& figure, const Segment& segment,
                                                  QPainterPath& out, bool coarse)
{
    if (!director)
        return false;
    const int position = director->getGroupPosition(segment.segGroupId);
    if (position < 0)
        return false;
    const Group& clip = director->groups[static_cast<std::size_t>(position)];
    QPainterPath outline;
    if (director->gatherGroupContentLocalOutline(figure, segment, currentDrawFrame, outline,
                                                 coarse) ||
        outline.isEmpty())
        return false;
    ClipHitWarpStateGuard guard(*this);
    if (!beginSkinWarpForGroupSegment(figure, segment, clip) &&
        !beginRubberWarpForGroupSegment(figure, segment, clip))
        return false;
    const bool rough = paintPlaying || coarse || director->dragging;
    QPainterPath mapped = mapGroupWarpFilledPath(outline, rough, rough ? 4.0 : 2.0);
    mapped.setFillRule(Qt::WindingFill);
    if (mapped.isEmpty())
        return false;
    out = mapped;
    return true;
}

bool Viewer::clipSegmentInkContains(const Figure& figure, const Segment& segment,
                                    const QPointF& point) const
{
    if (!director || segment.segGroupId == -1)
        return false;
    const int position = director->getGroupPosition(segment.segGroupId);
    if (position < 0)
        return false;
    const Group& clip = director->groups[static_cast<std::size_t>(position)];

    // The quick reject: the clip's square placed on the segment, grown for bent content.
    const GroupHandleWarp handle = computeGroupSegmentHandleWarp(figure, segment, clip);
    if (handle.valid) {
        const double size = std::max(clip.length, clip.width);
        if (size <= 1e-6)
            return false;
        const double half = size * 0.5 + std::max(0.08 * size, 16.0);
        // Bounds grown point by point (a rectangle of no size would be ignored by a union).
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
        auto take = [&](const QPointF& p) {
            left = std::min(left, p.x());
            top = std::min(top, p.y());
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        };
        for (const QPointF corner : {QPointF(-half, -half), QPointF(half, -half),
                                     QPointF(half, half), QPointF(-half, half)})
            take(mapGroupClipLocalToWorld(handle, corner));
        Utilities& utilities = Utilities::instance();
        const QPainterPath centerline = utilities.getRubberCenterlinePath(figure, segment);
        const bool deforms = skinNeedsDeform(segment);
        QRectF box;
        if (!centerline.isEmpty() || deforms) {
            if (!centerline.isEmpty()) {
                const QRectF line = centerline.boundingRect();
                take(line.topLeft());
                take(line.bottomRight());
            }
            if (deforms) {
                take(figure.location);
                for (const Segment& s : figure.segments)
                    take(utilities.getOffset(figure, s, false));
            }
            box = QRectF(QPointF(left, top), QPointF(right, bottom));
            const double grow = half * 1.41421356237 *
                                    std::max(std::abs(handle.scaleAcross * handle.thickness),
                                             std::abs(handle.scaleAlong)) +
                                4.0;
            box.adjust(-grow, -grow, grow, grow);
        } else {
            box = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        box.adjust(-1.0, -1.0, 1.0, 1.0);
        if (!box.contains(point))
            return false;
    }

    // The builders begin and restore warps on the canvas: the test changes nothing that
    // outlives it but the bounded cache.
    Viewer* self = const_cast<Viewer*>(this);
    const int savedFrame = currentDrawFrame;
    // The frame the canvas draws: the playhead, not the key before it that picking across
    // layers makes the current one of another layer.
    const bool displayed =
        paintPlaying || director->scrubbing || director->inBetweenFrameSelected();
    self->currentDrawFrame = displayed ? director->displayFrame : director->playhead;
    // The clip frame shown there, which a keyed or playing clip takes from the layer's keys
    // rather than from the stored segment: the silhouette is the one the canvas draws. The
    // segment itself carries it for the test (and gets its own back), since the rubber chain
    // finds a segment among its figure's by address: a copy would be no member of its limb.
    Segment& shown = const_cast<Segment&>(segment);
    const int storedClipFrame = segment.segGroupFrame;
    const int layer = director->activeLayer;
    int baseFrame = 0;
    int offset = 0;
    int motionFrame = -1;
    if (director->motionPaintQuery(layer, currentDrawFrame, baseFrame, offset, motionFrame)) {
        const int clipFrame = director->getGroupFrameIndex(baseFrame, offset, layer, figure.id,
                                                           segment.id, motionFrame);
        if (clipFrame >= 0)
            shown.segGroupFrame = clipFrame;
    }

    const quint64 key = (static_cast<quint64>(static_cast<quint32>(figure.id)) << 32) |
                        static_cast<quint32>(segment.id);
    const ClipSilhouetteKey silhouetteKey = clipParentSilhouetteKey(figure, shown, figure.scale);
    QPainterPath path;
    const auto cached = clipBodyHitCache.constFind(key);
    if (cached != clipBodyHitCache.constEnd() && cached->key.matches(silhouetteKey) &&
        !cached->silhouette.isEmpty()) {
        path = cached->silhouette;
    } else {
        QPainterPath built;
        if (self->buildRigidGroupParentClipSilhouette(figure, shown, figure.scale, built, true) ||
            self->buildWarpedGroupParentClipSilhouette(figure, shown, built, true)) {
            if (!built.isEmpty()) {
                if (clipBodyHitCache.size() > 7)
                    self->clipBodyHitCache.clear();
                self->clipBodyHitCache.insert(key, ClipBodyHitEntry{silhouetteKey, built});
                path = built;
            }
        }
    }
    shown.segGroupFrame = storedClipFrame;
    self->currentDrawFrame = savedFrame;
    return !path.isEmpty() && path.contains(point);
}
