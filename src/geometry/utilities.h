#pragma once

#include "model/cow_vector.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class Figure;
class Frame;
class GradientData;
class Polyfill;
class UtilitiesScene;
class RenderItem;
struct BendyInfo;
struct CenterlineSamples;
struct DrawingRubberWarpParams;
struct FigureBoundingBox;
struct FigureHit;
struct FigureHitOptions;
struct RubberCenterlineCacheEntry;
struct RubberChain;
struct RubberClipSlab;
struct Segment;
class Group;
class QPainterPath;
class QSizeF;
class UtilitiesHost;

// The process-wide service of figure geometry: where every segment of a figure lies in the scene,
// ids for segments, polyfills and figures, screen-to-scene lengths, the small plane operations the
// editing, hit-testing and rendering code share, and the raster region steps of the bucket fill.
// It reads the scene through `host`, which the scene controller installs when it is built.
class Utilities : public QObject
{
    Q_OBJECT

public:
    static Utilities& instance();

    // True from the moment the application as a whole was asked to close or quit, until a
    // cancelled close clears it again. Panels read it to tell a quit from closing one window.
    static bool isApplicationQuitting();
    static void setApplicationQuitting(bool quitting);

    // A file inside the application's resource folder ("../Resources" next to the executable);
    // the folder itself for an empty name.
    static QString applicationResourcePath(const QString& name = QString());

    // Brings the service back to its state at start-up (tests only); `host` stays.
    void resetState();

    // Ids.
    int getNextSegmentId(const Figure& figure) const;
    int getNextPolyfillId(const Figure& figure) const;
    int getNextFigureId();
    void setUsedFigureId(int id);

    // Segment positions, in scene units. A segment's step runs from its base (its parent's tip,
    // or the figure's location for a root) to its tip: scale x location, or the arc tip of a
    // bendy segment. `straight` treats the given segment (not its ancestors) as straight.
    QPointF getOffset(const Figure& figure, const Segment& segment, bool straight) const;
    QPointF getDistanceFromRoot(const Figure& figure, const Segment& segment, bool straight) const;
    // Tip and midpoint of the segment's own shape, relative to its base.
    std::pair<QPointF, QPointF> getBendyPoints(const Figure& figure, const Segment& segment) const;
    double getCumulativeAngle(Figure figure, Segment segment) const;
    bool isChildOf(const Figure& figure, const Segment& ancestor, const Segment& segment) const;
    bool isStaticChildOf(const Figure& figure, const Segment& ancestor,
                         const Segment& segment) const;
    void changeLength(Figure& figure, Segment& segment, double length);
    void changeAngle(Figure& figure, Segment& segment, double angle);
    RenderItem getRenderItem(const Figure& figure, const Segment& segment);
    // The segment's render item: its centre line (or a circle's ellipse) and tapered outline.
    RenderItem buildSegmentPath(const Figure& figure, const Segment& segment);
    RenderItem buildEllipsePath(const Figure& figure, const Segment& segment);

    // Screen pixels to scene units through the canvas; unchanged without a canvas.
    double sceneLengthFromScreenPixels(double px) const;

    // Plane operations. Slopes are measured with y upwards and are never 0.
    static double getDistance(const QPointF& a, const QPointF& b);
    static QPointF getHalfway(const QPointF& a, const QPointF& b);
    static double getSlope(const QPointF& a, const QPointF& b);
    static QPointF getPointAtDistance(const QPointF& p, double slope, double distance);
    static QPointF getPointAtDistanceFromOrigin(const QPointF& v, double distance);
    static std::pair<QPointF, QPointF> getPerpendicularPoints(const QPointF& a, const QPointF& b,
                                                              double factor);
    static QPointF getPerpendicularIntersection(const QPointF& a, const QPointF& b,
                                                const QPointF& p);
    static QPointF rotatePoint(double angle, const QPointF& p);

    // Raster regions of the bucket fill. A pixel is set when its alpha is not zero; masks made
    // here are ARGB32 premultiplied, transparent with opaque white set pixels; a null image means
    // no region.
    QImage floodFillRegionMask(const QImage& barrierMask, const QPoint& seed) const;
    QImage dilateRegionMask(const QImage& mask, int radius) const;
    bool regionTouchesBoundary(const QImage& mask) const;
    // The outer boundary of the region, clockwise on screen from the first set pixel in row
    // order. Empty when there is none, or when the trace would run round in a cycle (some one
    // pixel wide shapes): that case is reported on the debug output.
    std::vector<QPoint> traceRegionContour(const QImage& mask) const;
    std::vector<std::vector<QPoint>>
    collectEnclosedHoleContours(const QImage& regionMask, const QImage& barrierMask,
                                const std::vector<QPoint>& outerContour) const;
    std::vector<QPointF> simplifyClosedContour(const std::vector<QPointF>& outline,
                                               double tolerance) const;

    // The most steps a contour trace of a width x height mask may take. 64-bit: the product
    // overflows 32 bits on very large masks.
    static int64_t traceStepBudget(int width, int height);

    // ---- Segment shapes, rubber limbs, bounds, fill paths, hit tests and figure checks ----

    // Render items (stroked path: the centre line or a circle's ellipse; filled path: the
    // tapered outline when there is one); buildSegmentPath and buildEllipsePath stand above.
    RenderItem buildBrushFigureRenderItem(const Figure& figure, const Segment& segment);
    BendyInfo makeBendyInfo(Figure figure, Segment segment);
    // The centre of the rectangle; offered to callers, the doubles are not read.
    static QPointF reverseBendyInfo(const QRectF& rect, double, double);
    static CenterlineSamples sampleCenterline(const QPainterPath& path);
    static QPainterPath buildTaperedOutline(double figureScale, double figureThickness,
                                            const std::vector<QPointF>& points,
                                            const std::vector<QPointF>& tangents,
                                            const std::vector<QPointF>& normals,
                                            const std::vector<double>& params,
                                            const Segment& segment);
    // The quadratic control point of a curved (not bendy) segment from base to tip.
    static QPointF segmentCurveControlPoint(const Figure& figure, const Segment& segment,
                                            const QPointF& base, const QPointF& tip);

    // Rubber limbs. Entries are shared: one handed out stays whole after the cache rebuilt it.
    bool collectRubberChain(const Figure& figure, const Segment& end, RubberChain& chain);
    bool shouldHideRubberSegment(const Figure& figure, const Segment& segment);
    bool segmentIsRubberChainMember(const Figure& figure, const Segment& segment);
    const Segment* rubberChainAnchorSegment(const Figure& figure);
    std::shared_ptr<const RubberCenterlineCacheEntry>
    findRubberCenterlineCacheEntry(const Figure& figure, const Segment& segment);
    bool getRubberCenterlineSamples(const Figure& figure, const Segment& segment,
                                    QPainterPath* path = nullptr,
                                    std::vector<QPointF>* points = nullptr,
                                    std::vector<QPointF>* tangents = nullptr,
                                    std::vector<QPointF>* normals = nullptr,
                                    std::vector<double>* params = nullptr,
                                    double* length = nullptr);
    QPainterPath getRubberCenterlinePath(const Figure& figure, const Segment& segment);
    bool buildRubberClipSlabs(const Figure& figure, const Segment& end,
                              const std::vector<QPointF>& points, const std::vector<double>& params,
                              std::vector<RubberClipSlab>& slabs);
    bool buildDrawingRubberWarpParams(const Figure& figure, const Segment& segment,
                                      DrawingRubberWarpParams& params);
    static QPointF mapDrawingRubberWarpPoint(const DrawingRubberWarpParams& params,
                                             const QPointF& point);
    // Writes each world-ink segment's rubber bend into its strokes, for callers that bake a
    // limb's pose into its ink; the canvas bends ink as it draws instead.
    void syncDrawingInkAfterRubberChange(Figure& figure);
    static double nearestRubberCenterlineFraction(const RubberCenterlineCacheEntry& entry,
                                                  const QPointF& point);
    // Handle length factor at a chain joint of the given bend, and intervals per chain span.
    static double rubberHandleFactor(double bend, const QPointF& uIn, const QPointF& uOut);
    static int rubberSpanIntervals(double spanLength);

    // Bounds. Geometry: what the figure's own shapes cover; Artwork: also pictures, clip contents
    // and rubber-bent ink, with one unit of margin.
    enum BoundingBoxMode { Geometry = 0, Artwork = 1 };
    FigureBoundingBox getBoundingBox(const Figure& figure, BoundingBoxMode mode);
    QRectF segmentArtworkBounds(const Figure& figure, const Segment& segment);
    QRectF imageSegmentBounds(const Figure& figure, const Segment& segment, UtilitiesHost* host);
    QRectF groupSegmentContentBounds(const Figure& figure, const Segment& segment,
                                     UtilitiesHost* host);
    // The picture of an image segment placed on its bone, for a picture of that size.
    QRectF imageSegmentBoundsForPicture(const Figure& figure, const Segment& segment,
                                        const QSizeF& pictureSize);
    // The contents of that clip placed on the segment; empty while the clip is already being
    // measured on this thread (a clip that shows itself).
    QRectF groupSegmentContentBoundsForGroup(const Figure& figure, const Segment& segment,
                                             const Group& group);
    static QRectF strokedPathBounds(const QPainterPath& path, double width, int capStyle);

    // Fill paths. The boundary runs through the tips of the listed segments (-1: the figure's
    // root point) along the segments' own shapes and rubber centre lines; unknown ids are
    // skipped.
    QPainterPath getFillPainterPath(const Figure& figure, std::vector<int> segmentIds);
    void connectFillBoundary(const Figure& figure, QPainterPath& path, int from, int to);
    static void appendCenterlineInterval(QPainterPath& path, const std::vector<QPointF>& points,
                                         const std::vector<double>& params, double a, double b);

    // Hit tests on the current keyframe of the active layer. Nothing is hit without a host
    // or when the active layer does not hold the current frame.
    FigureHit findClosestPoint(const QPointF& point, bool unused = false);
    FigureHit findClosestPointInFigure(const QPointF& point, Figure figure);
    FigureHit findClosestFigureRoot(const QPointF& point);
    std::pair<int, int> findClosestFigureSegment(const QPointF& point, int excludedFigureId);
    FigureHit findClosestSegment(const QPointF& point, bool unused = false);
    int findClosestSegmentInFigure(const QPointF& point, Figure figure);
    FigureHit findClipBody(const QPointF& point);
    FigureHit middlePointClicked(const QPointF& point);
    FigureHit polyfillClicked(const QPointF& point);
    FigureHit perpendicularCirclePointClicked(const QPointF& point);
    int getClosestFigure(const QPointF& point);
    FigureHit checkTextClicked(const QPointF& point, bool excludeSelected);
    // The two pointer-move searches over a given list of figures.
    FigureHit findClosestPointAmong(const CowVector<Figure>& figures, const QPointF& point,
                                    const FigureHitOptions& options);
    FigureHit findClosestSegmentAmong(const CowVector<Figure>& figures, const QPointF& point,
                                      const FigureHitOptions& options);

    // Figure checks. Out of bounds: nothing of the figure reaches into the canvas rectangle
    // (the second form takes that rectangle).
    bool checkOutOfBounds(const Figure& figure);
    bool checkOutOfBounds(const Figure& figure, const QRectF& canvas);
    bool isAllCircles(const Figure& figure) const;
    bool segmentsAreAllSequential(const Figure& figure) const;
    std::vector<int> findEnds(const Figure& figure) const;
    Figure reorderSegments(const Figure& figure) const;
    // The default stick figure; takes the next figure id.
    Figure makeVrel();

    // Keyed by (figure id << 32) | segment id.
    std::unordered_map<std::uint64_t, std::shared_ptr<const RubberCenterlineCacheEntry>>
        rubberCenterlineCache;
    // ---- end of segment shapes, rubber limbs, bounds, fill paths, hit tests and checks ----

    // ---- Attaching, moving, editing, re-parenting and joining figures; ink after IK ----
    // These edit the stored figures of the scene reached through `scene`; without it (or without
    // the keyframe asked for) they change nothing. Every walk over attachment or parent links
    // stops at a link it has followed before, so a damaged project cannot make them loop.

    // Attachments.
    void clearAttachedFigure(Figure& figure);
    // Refused with a message when the link would close a cycle (the figure itself included).
    void attachFigure(Figure& figure, int hostFigureId, int hostSegmentId);
    int getAttachedRoot(const Frame& frame, int figureId);
    std::vector<int> getAllConnectedIds(const Frame& frame, int figureId);
    std::vector<int> getAllConnectedIdsFromId(const Frame& frame, int figureId);
    void fixConnectedLocations(Frame& frame, int layerIndex, bool rebuildRenderItems,
                               bool includePhysicsFigures);
    void moveAttached(const Figure& host, int frameNumber);
    void rotateAttached(const Figure& host, double angle, int hostSegmentId, int frameNumber);
    void applyCoMoveTipDelta(const Figure& figure, int segmentId, const QPointF& oldTip,
                             const QPointF& newTip, int frameNumber, bool skip);

    // Moving points and children.
    void movePoint(const QPointF& target, bool rotate, const QPointF& pivot, bool keepChildAngles,
                   bool snapAngles);
    void moveChildren(int figureId, int segmentId, double turn, int frameNumber,
                      std::vector<int> skipIds);
    void applySegmentTipWorldDelta(Figure& figure, Segment& segment, const QPointF& delta,
                                   int frameNumber, bool keepChildAngles);
    std::pair<double, double> getParentInfo(Figure& figure, Segment& segment);
    bool selectionBoundsValid = false;
    QRectF selectionBounds;

    // Edit-tool point editing of the selected segment.
    void editPoint(const QPointF& target, bool adjustDependents);
    void changeCurve(const QPointF& target);
    void changeCircleRatio(const QPointF& target, int handle);
    std::pair<double, double> finalizeEditTool();

    // Re-parenting.
    Figure reparent(Figure figure, int segmentId, bool carryBoneFlags);
    Segment flipBendy(Figure figure, Segment segment);
    std::vector<int> findKids(Figure figure, int segmentId);

    // Joining and ripping off.
    bool findFigureMergeTarget(int figureId, const QPointF& point, int& targetFigureId,
                               int& targetSegmentId);
    bool hasFigureMergeTarget(int figureId, const QPointF& point);
    bool addFigure(int figureId, const QPointF& point);
    int ripItOff(int figureId, int segmentId);
    std::vector<Polyfill> cleanUpPolyfills(Figure figure);

    // World ink of drawing segments after inverse kinematics moved their bones.
    QHash<int, QPointF> snapshotDrawingSpineEnds(const Figure& figure);
    void syncDrawingInkAfterIk(Figure& figure, const QPointF& previousLocation,
                               const QHash<int, QPointF>& spineEnds);

    UtilitiesScene* scene = nullptr;
    // The running controller's own scene, installed by it together with `host`; the editing
    // operations use it when `scene` is not set and `host` is.
    UtilitiesScene* directorScene = nullptr;
    // ---- end of attaching, moving, editing, re-parenting and joining ----

    // Drawing ink on rubber limbs (utilities_ink.cpp): whether the segment's ink bends along a
    // rubber limb's centre line.
    bool drawingSegmentHasRubberWarp(const Figure& figure, const Segment& segment);

    UtilitiesHost* host = nullptr;
    int lastFigureId = 0;
    // Ids handed out since lastFigureId reached the end of the int range; the figures they name
    // may not be in the document yet, so they are not handed out again.
    std::vector<int> figureIdsHandedOutAtTop;

private:
    Utilities() = default;
    QPointF segmentStep(const Figure& figure, const Segment& segment, bool straight) const;
};

// Drops a figure's ink caches after its ink moved, so the next paint rebuilds them; with a
// host also its cached paths, stamps and GL meshes of that figure.
void invalidateFigureDrawingCaches(Figure& figure, UtilitiesHost* host);

// ---- Free functions beside the figure editing operations ----
// The paint with its stops in reverse order (positions mirrored); a one-stop paint is copied.
GradientData reverseGradient(const GradientData& gradient);
// Removes every skin bone whose segment the figure no longer holds.
void eraseOrphanSkinBones(Figure& figure);
