#pragma once

// The bucket fill's records and its helpers that need no Director state: ring measures, the
// region search over a barrier path, raster contours, and the ink widths and placement of a new
// fill. The steps that read the scene are Director members.

#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "director/options/tool_settings_profile.h"
#include "geometry/blob_contour_set.h"
#include "geometry/drawing_stroke_samples.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

class Figure;
class RenderItem;
struct DrawingInkPlacement;
class Utilities;
struct DrawingStroke;
struct Segment;

// One open end of a sampled ink chain; direction points out of the stroke.
struct BucketInkOpenEndpoint
{
    QPointF point;
    QPointF direction{1.0, 0.0};
    double halfWidth = 0.1;
};

// A polyfill (polyfillId) or a filled drawing stroke (segmentId, strokeIndex) of a figure.
struct BucketExistingFillHit
{
    int figureId = -1;
    int segmentId = -1;
    int strokeIndex = -1;
    int polyfillId = -1;
    bool isValid() const { return polyfillId != -1 || (segmentId != -1 && strokeIndex != -1); }
};

// ---- measures ----------------------------------------------------------------------------------
// The shoelace area of a closed ring (positive for one winding, negative for the other); 0 for
// fewer than three points.
double polygonSignedArea(const std::vector<QPointF>& ring);
// The bounding box of the points; (0, 0, 0, 0) for none.
QRectF pointsBoundingRect(const std::vector<QPointF>& points);
// The path flattened and every polygon of three points or more mapped point by point.
QPainterPath mapPathThroughPointMapper(const QPainterPath& path,
                                       const Director::BucketPointMapper& mapper);
// A barrier estimate for a segment drawn with stamps only: its centre line stroked at the stamp
// widths.
QPainterPath stampCenterlineClickEstimate(const Figure& figure, const RenderItem& item);

// The wobble a figure's ink is sampled with at a frame; none unless the figure wobbles.
std::optional<StrokeWobbleParams> bucketInkWobble(const Figure& figure, int frame);
// The same, but only while the canvas draws ink with its wobble (a click picks what it sees).
std::optional<StrokeWobbleParams> shownInkWobble(const Director& d, const Figure& figure,
                                                 int frame);
// The stroke's sample chains as the bucket meets them: sampled with the options, then moved by
// the wobble when one is given and active. Fills `closedFlags` when given.
std::vector<DrawingStrokeSampleChain>
bucketStrokeSampleChains(const Figure& figure, const DrawingStroke& stroke, const Segment& segment,
                         const DrawingInkSampleOptions& options, const StrokeWobbleParams* wobble,
                         std::vector<bool>* closedFlags = nullptr);

// True when the segment is drawn along a rubber centre line (clip and image content then bends
// and cannot be outlined rigidly).
bool segmentIsRubberLimb(const Figure& figure, const Segment& segment);

// Where a drawing stroke's ink can reach: the box of its control points (taken into the world
// through the placement of local ink, when given) grown by the ink's width and 4. None for a
// stroke without spans or with a flat box, which no box test may leave out.
std::optional<QRectF> bucketStrokeReachBox(const Figure& figure, const Segment& segment,
                                           const DrawingInkPlacement* placement,
                                           const DrawingStroke& stroke);

// ---- the region search (drawing/bucket_fill.cpp) ----------------------------------------------
// The smallest free region around the point among the search rectangle minus the barriers (gaps
// between open ends up to gapSize bridged) and the closed ink rings, which are consumed. The
// search rectangle is widened in place; regions receives every region considered.
std::optional<BlobContourSet>
findBucketRegion(const QPainterPath& barriers,
                 const std::vector<Director::BucketInkOpenEndpoint>* openEnds, double gapSize,
                 const QRectF& clickRect, QRectF& searchRect,
                 std::vector<BlobContourSet>& closedChainRegions, const QPointF& point,
                 std::vector<BlobContourSet>& regions);
// The barrier path with a bridge stroked between every two open ends at most gapSize apart.
QPainterPath bridgedBucketBarriers(const QPainterPath& barriers,
                                   const std::vector<Director::BucketInkOpenEndpoint>* openEnds,
                                   double gapSize);
// A traced mask contour in scene coordinates; the last column and row reach the canvas edge.
std::vector<QPointF> maskContourToScene(const std::vector<QPoint>& contour, int width, int height);
// Simplifies a raster contour (tolerance 1) and thins one of more than 1500 points; false when
// it no longer makes an area.
bool simplifyBucketContour(std::vector<QPointF>& contour, const Utilities* utilities);

// ---- filled figures (drawing/bucket_contours.cpp) ---------------------------------------------
// One sample of line ink near a region: a point and its half width (at least 0.2).
struct BucketInkWidthSample
{
    QPointF point;
    double halfWidth = 0.2;
};
// The widths of the line ink of a frame's figures, thinned to about 64 samples per chain and per
// plain segment; with a rectangle, only of the strokes whose grown boxes meet it.
void collectInkWidthSamples(const Director& d, const Utilities* utilities,
                            const CowVector<Figure>& figures, int absoluteFrame,
                            std::vector<BucketInkWidthSample>& out, const QRectF* near = nullptr);
// How far a found region grows to slide under the ink around it: the median nearby half width,
// 1.25..280, at most 0.45 of the region's smaller side.
double bucketOutsetDistance(const std::vector<QPointF>& contour,
                            const std::vector<BucketInkWidthSample>& samples);
// True for a figure that holds fills and nothing else (no line ink, groups or images).
bool bucketFigureIsFillOnly(const Figure& figure);
// Where a new fill goes in the frame: just above the hit fill's figure, else just under the
// lowest barrier figure with line content; -1 for on top.
int bucketFillInsertIndex(const Frame& frame, int hitFigureId,
                          const std::vector<int>* barrierFigureIds);
// Fill strokes for the regions in the figure: in the target segment (merged with the overlapping
// fills of the same paint there, under its line strokes unless behind) or, without a target, in
// a new ink segment. False when no stroke could be made; the segment is then left as it was.
bool addBucketFillStrokesToFigure(Figure& figure, int targetSegmentId,
                                  std::vector<BlobContourSet> regions,
                                  const DrawingStroke& templateStroke, const FillPaintData& paint,
                                  double smoothing, bool behind, Utilities* utilities);
