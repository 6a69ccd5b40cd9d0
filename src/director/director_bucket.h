#pragma once

// The bucket fill's steps: barrier outlines of a key frame, the fill under a click, the region
// search and the filled figure made from its contours. They work on the Director's scene and
// options.

#include "director/director.h"
#include "director/tool_settings_profile.h"
#include "geometry/blob_contour_set.h"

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
class Utilities;
struct DrawingStroke;
struct Segment;

// Carries clip-local geometry into the world; empty when the geometry already is there.
using BucketPointMapper = std::function<QPointF(const QPointF&)>;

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
QPainterPath mapPathThroughPointMapper(const QPainterPath& path, const BucketPointMapper& mapper);
// A barrier estimate for a segment drawn with stamps only: its centre line stroked at the stamp
// widths.
QPainterPath stampCenterlineClickEstimate(const Figure& figure, const RenderItem& item);

// ---- barriers (director_bucket_barriers.cpp) ---------------------------------------------------
// Everything drawn in the frame as closed outlines. True when some content cannot be outlined
// (the caller then searches the raster); false when the outputs are complete.
bool gatherVectorBucketBarriers(Director& d, const Frame& frame, int absoluteFrame,
                                QPainterPath& barriers, std::vector<BucketInkOpenEndpoint>* openEnds,
                                std::vector<BlobContourSet>* closedChainRegions,
                                std::vector<int>* figureIds, const QRectF* searchRect,
                                bool* skipped);
bool gatherFigureBarrierOutlines(Director& d, const Figure& figure, int absoluteFrame,
                                 QPainterPath& barriers,
                                 std::vector<BucketInkOpenEndpoint>* openEnds,
                                 const BucketPointMapper* mapper,
                                 std::vector<BlobContourSet>* closedChainRegions, bool hairlines,
                                 const QRectF* searchRect, bool* skipped, bool allowStampEstimate);
QPainterPath buildBrushSegmentOutline(const Director& d, const Figure& figure,
                                      const Segment& segment);
// Clip and image content in the barrier path; true when it cannot be outlined.
bool gatherGroupSegmentBarrierOutlines(Director& d, const Figure& figure, const Segment& segment,
                                       int absoluteFrame, QPainterPath& barriers,
                                       const BucketPointMapper* mapper, bool hairlines);
bool appendImageSegmentBarrierOutline(Director& d, const Figure& figure, const Segment& segment,
                                      QPainterPath& barriers);

// ---- fills under a click (director_fill_hits.cpp) ----------------------------------------------
BucketExistingFillHit findExistingFillHitAt(Director& d, const QPointF& point);
QRectF existingFillHitBounds(Director& d, const BucketExistingFillHit& hit);
double existingFillHitArea(Director& d, const BucketExistingFillHit& hit);
// Paints the hit fill with the current tool's fill, as one undo step.
bool recolorExistingFillHit(Director& d, const BucketExistingFillHit& hit);
// The tool's fill paint (or its palette link) on the stroke, which becomes filled.
void applyToolFillColorToDrawingStroke(const Director& d, DrawingStroke& stroke,
                                       ToolSettingsGroup group);

// ---- the region search (director_bucket_fill.cpp) ----------------------------------------------
// The smallest free region around the point among the search rectangle minus the barriers (gaps
// between open ends up to gapSize bridged) and the closed ink rings, which are consumed. The
// search rectangle is widened in place; regions receives every region considered.
std::optional<BlobContourSet>
findBucketRegion(const QPainterPath& barriers, const std::vector<BucketInkOpenEndpoint>* openEnds,
                 double gapSize, const QRectF& clickRect, QRectF& searchRect,
                 std::vector<BlobContourSet>& closedChainRegions, const QPointF& point,
                 std::vector<BlobContourSet>& regions);
// A traced mask contour in scene coordinates; the last column and row reach the canvas edge.
std::vector<QPointF> maskContourToScene(const std::vector<QPoint>& contour, int width, int height);
// Simplifies a raster contour (tolerance 1) and thins one of more than 1500 points; false when
// it no longer makes an area.
bool simplifyBucketContour(std::vector<QPointF>& contour, const Utilities* utilities);
// The layer drawn at a frame as a canvas-sized mask (opaque where anything is drawn); a null
// image when it cannot be drawn.
QImage renderBucketMask(Director& d, int frame, int layer);

// ---- filled figures (director_bucket_contours.cpp) ---------------------------------------------
// One sample of line ink near a region: a point and its half width (at least 0.2).
struct BucketInkWidthSample
{
    QPointF point;
    double halfWidth = 0.2;
};
// The widths of the line ink of a frame's figures, thinned to about 64 samples per chain and per
// plain segment.
void collectInkWidthSamples(const Director& d, const Utilities* utilities,
                            const CowVector<Figure>& figures, int absoluteFrame,
                            std::vector<BucketInkWidthSample>& out);
// How far a found region grows to slide under the ink around it: the median nearby half width,
// 1.25..280, at most 0.45 of the region's smaller side.
double bucketOutsetDistance(const std::vector<QPointF>& contour,
                            const std::vector<BucketInkWidthSample>& samples);
// Where a new fill goes in the frame: just above the hit fill's figure, else just under the
// lowest barrier figure with line content; -1 for on top.
int bucketFillInsertIndex(const Frame& frame, int hitFigureId,
                          const std::vector<int>* barrierFigureIds);
// The id of the figure that received the fill, or -1 when nothing was added.
int addFilledFigureFromContours(Director& d, const std::vector<std::vector<QPointF>>& contours,
                                int hitFigureId, const std::vector<int>* barrierFigureIds);
int addFilledFigureFromContour(Director& d, const std::vector<QPointF>& contour);
