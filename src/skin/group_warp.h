#pragma once

#include "geometry/rubber_centerline.h"
#include "skin/skin_pose.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <vector>

class RenderItem;
struct Segment;
struct StampPlacement;

// One layer of the warp that bends clip content (or the ink of a drawing on a rubber chain).
// A layer is affine (a plain matrix), a skin deformation, or a spine: points given along a straight
// source axis are carried onto a sampled, curved centre line. Outer layers are shared, immutable
// copies; a point meets this layer first and then every outer layer in turn.
struct GroupWarpData
{
    bool active = false;
    QPointF sourceOrigin{0.0, 0.0};
    QPointF sourceTangent{0.0, 1.0};
    QPointF sourceNormal{-1.0, 0.0};
    double sourceLength = 1.0;
    double widthScale = 1.0;
    double targetLength = 0.0;
    double stampScale = 1.0;
    bool flipAcross = false;
    bool reverseAlong = false;
    double taperStart = 1.0;
    double taperMiddle = 1.0;
    double taperEnd = 1.0;
    double startFraction = 0.0;
    bool slabActive = false;
    bool slabRepeatPass = false;
    float slabMin = 0.0f;
    float slabMax = 1.0f;
    // Samples kept by the rubber centre-line cache; used in place of the four vectors below.
    RubberCenterlineEntryPtr sharedSpine;
    std::vector<QPointF> spinePoints;
    std::vector<QPointF> spineTangents;
    std::vector<QPointF> spineNormals;
    std::vector<double> spineFractions;
    bool skinActive = false;
    std::uint64_t skinKey = 0;
    std::uint64_t skinSerial = 0;
    std::shared_ptr<const SkinMesh> skinMesh;
    std::vector<SkinBonePose> skinPoses;
    std::vector<std::uint8_t> skinRigidity;
    SkinArtSpace skinArtSpace;
    bool hasLocalTransform = false;
    QTransform localTransform;
    bool affine = false;
    std::shared_ptr<const GroupWarpData> outer;
    std::uint64_t chainId = 0;

    bool isAffineLayer() const { return affine; }
    bool isSkinLayer() const { return !affine && skinActive && !skinPoses.empty(); }
    // The sample vectors in use: the shared spine's when set, else the layer's own.
    const std::vector<QPointF>& points() const;
    const std::vector<QPointF>& tangents() const;
    const std::vector<QPointF>& normals() const;
    const std::vector<double>& fractions() const;
    std::size_t sampleCount() const;
};

// The image of a local frame: position, the images of the unit x and y directions, and the
// size factor the layer applies there.
struct WarpFrame
{
    QPointF pos{0.0, 0.0};
    QPointF xAxis{1.0, 0.0};
    QPointF yAxis{0.0, 1.0};
    double scale = 1.0;
};

// The placement of one clip instance. `thicknessScale` is negative for a segment flipped
// horizontally and never 0.
struct GroupInstanceTransform
{
    double rotationDegrees = 0.0;
    double axisDegrees = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double thicknessScale = 1.0;
    QPointF translation{0.0, 0.0};

    // In painter order: translate, rotate(-rotation), rotate(axis), scale(scaleX,
    // |scaleY| * thickness), rotate(-axis).
    QTransform matrix() const;
};

// What the canvas tells the mapping about the moment: playing back, a mouse button held on the
// canvas, the Director dragging. Paths are sampled coarser while any of them holds; the fast
// mapping of an interactive pass is used only while a button is held or a drag runs, never
// during playback.
struct GroupWarpMoment
{
    bool playing = false;
    bool mouseHeld = false;
    bool dragging = false;

    // False during playback; else a held button or a drag.
    bool interactivePass() const { return !playing && (mouseHeld || dragging); }
    // Bent paths are mapped coarser whenever something moves, playback included.
    bool coarse() const { return playing || mouseHeld || dragging; }
};

// The CPU form of the warp. Every function returns its input unchanged when the warp (the layer
// passed as `warp`, the innermost one) is not active.
namespace GroupWarp {

// The width taper: 1 when all three are 1, else the quartic through start, middle and end at
// t = 0, 0.5 and 1 with zero slope at both ends (t clamped to [0, 1]).
double taperFactor(double start, double middle, double end, double t);

WarpFrame mapLocalFrame(const GroupWarpData& layer, const QPointF& p, bool interactive);
QPointF mapLocalPoint(const GroupWarpData& layer, const QPointF& p, bool interactive);
// Through the layer and then every outer layer.
QPointF mapPoint(const GroupWarpData& layer, const QPointF& p, bool interactive);
// A frame through the layer, carried through the outer chain by its Jacobian.
WarpFrame mapFrame(const GroupWarpData& warp, const QPointF& p, bool interactive);
double stampScale(const GroupWarpData& layer, const QPointF& p, double stampSize, bool interactive);
StampPlacement mapStampPlacement(const GroupWarpData& warp, const StampPlacement& placement,
                                 bool interactive);
// Curved paths: adaptive subdivision (skin layers and chains) or control points carried through
// local frames (a single spine layer).
QPainterPath mapPath(const GroupWarpData& warp, const QPainterPath& path,
                     const GroupWarpMoment& moment);
QPainterPath mapFilledPath(const GroupWarpData& warp, const QPainterPath& path, bool coarse,
                           double step, bool interactive);
QPainterPath mapStrokePath(const GroupWarpData& warp, const QPainterPath& path, bool coarse,
                           double step, bool interactive);
std::vector<QPointF> mapFillRing(const GroupWarpData& warp, const std::vector<QPointF>& ring,
                                 bool coarse, double step, bool interactive);
RenderItem mapRenderItem(const GroupWarpData& warp, const RenderItem& item,
                         const GroupWarpMoment& moment);
// The product over the chain: sqrt|det| of affine layers, target over source length of spine
// layers, 1 for skin layers.
double penScale(const GroupWarpData& warp);
// The enclosing instances, outermost first, as one matrix a point meets innermost first.
QTransform outerGroupMatrix(const std::vector<GroupInstanceTransform>& outerStack);
// The size factor effects take inside unbent clip content.
double effectScale(const std::vector<GroupInstanceTransform>& outerStack,
                   const GroupInstanceTransform& current);

// Process-wide numbers for chains of layers (never 0).
std::uint64_t nextChainId();
// Serial numbers of skin warps: never 0, also after wrapping.
std::uint64_t nextSkinSerial();

// A clip segment's rubber warp along its centre line. The source axis runs between the
// segment's image start and end points (picture fractions, 0.5 the centre) scaled by the clip
// extent; `thumbnailScale` divides the width while a thumbnail is drawn (pass 1 otherwise).
// False, with the warp left cleared, when there is no usable line or axis.
bool buildRubberClipWarp(const QPainterPath& centerline, const Segment& segment, double clipExtent,
                         double thumbnailScale, GroupWarpData& warp);
// Loads a drawing's prepared rubber parameters, sharing the cache's centre line; nothing happens
// unless they are active and hold an entry.
void applyDrawingRubberWarpParams(const DrawingRubberWarpParams& params, GroupWarpData& warp);
// Restricts fragments to one chain segment's stretch [t0, t1] with a small margin; the ends of
// the chain are left open.
void applyRubberWarpSlab(GroupWarpData& warp, const RubberClipSlab& slab, bool repeatPass);
void clearRubberWarpSlab(GroupWarpData& warp);

} // namespace GroupWarp

// A closed outline bent by a drawing's rubber parameters, each edge divided into pieces of about
// 4 units (at most 64); appended only when more than two points result.
void appendRubberWarpedRing(const DrawingRubberWarpParams& params,
                            std::vector<std::vector<QPointF>>& rings,
                            const std::vector<QPointF>& ring);
