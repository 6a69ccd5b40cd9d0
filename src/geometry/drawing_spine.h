#pragma once

#include "model/cow_vector.h"

#include <QPointF>
#include <QRectF>

#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;

// Keeps a drawing segment's bone and its ink consistent: handles placed on new ink, the bone
// moved onto its end handle, world ink frozen into rest space, and world ink rewritten when a
// spine turns or stretches. Also the predicates that tell drawing segments from plain bones.

struct DrawingSpineAxis
{
    QPointF root{0.0, 0.0};
    QPointF tip{0.0, 0.0};
    QRectF bounds{0.0, 0.0, 0.0, 0.0};
    bool valid = false;
};

DrawingSpineAxis computeDrawingSpineAxis(const Figure& figure,
                                         const CowVector<DrawingStroke>& strokes);
// Of the first segment, in stored order, that has strokes.
DrawingSpineAxis computeDrawingSpineAxis(const Figure& figure);
QPointF drawingSegmentHandleWorldPoint(const Figure& figure, const Segment& segment, bool start);

void alignDrawingSegmentHandlesToSpineRoot(const Figure& figure, Segment& segment,
                                           Utilities* utilities);
void syncSegmentDrawingSpineFromHandles(const Figure& figure, Segment& segment,
                                        Utilities* utilities);
// One segment of syncDrawingFigureSpineSegment, offered to callers; the bool is not read.
void syncSegmentDrawingSpine(const Figure& figure, Segment& segment, Utilities* utilities,
                             bool unused);
void syncDrawingFigureSpineSegment(Figure& figure, Utilities* utilities);
void freezeDrawingSegmentLocalInk(const Figure& figure, Segment& segment, Utilities* utilities);
void prepareSegmentForCombinedDrawingInk(const Figure& figure, Segment& segment,
                                         Utilities* utilities);
void migrateDrawingSegmentToLocalInk(const Figure& figure, Segment& segment, Utilities* utilities);
void migrateFigureDrawingInkToLocal(Figure& figure, Utilities* utilities);
// Puts a world-ink root drawing's location on its start handle; offered to callers, nothing
// in the program calls it.
void anchorDrawingFigureToInkStartHandle(Figure& figure, const Segment& segment);

void rotateDrawingStrokesAroundRoot(CowVector<DrawingStroke>& strokes, const QPointF& root,
                                    double angle);
void transformDrawingStrokesForSpineChange(CowVector<DrawingStroke>& strokes, const QPointF& root,
                                           const QPointF& oldTip, const QPointF& newTip);
void transformDrawingStrokesForSpineMapping(CowVector<DrawingStroke>& strokes,
                                            const QPointF& oldRoot, const QPointF& oldTip,
                                            const QPointF& newRoot, const QPointF& newTip);
// The same for a segment's world ink (local ink follows its bone by itself and is left alone),
// with its handles kept on the points of the ink they marked.
void mapSegmentDrawingStrokesForSpineChange(const Figure& figure, Segment& segment,
                                            const QPointF& root, const QPointF& oldTip,
                                            const QPointF& newTip);
void mapSegmentDrawingStrokesForSpineMapping(const Figure& figure, Segment& segment,
                                             const QPointF& oldRoot, const QPointF& oldTip,
                                             const QPointF& newRoot, const QPointF& newTip);
// Turns a segment's world ink about a point (local ink follows its bone by itself and is left
// alone). The handles turn with the ink, so that they keep marking the same points of it and a
// later sync leaves the bone where the turn put it.
void rotateSegmentDrawingStrokes(const Figure& figure, Segment& segment, const QPointF& pivot,
                                 double angle);
// Turns the world ink of every descendant of the segment about the segment's spine root. The
// bones are left to the caller, which turns them by the same angle. Segments in `skipIds` are
// left alone together with everything below them.
void rotateDescendantDrawingStrokes(Figure& figure, int segmentId, double angle,
                                    Utilities* utilities, const std::vector<int>& skipIds = {});

// Segment predicates offered with the others below; callers mostly test the lists directly.
bool segmentHasDrawingStrokes(const Segment& segment);
bool isDrawingFigureSpineSegment(const Figure& figure, const Segment& segment);
bool segmentThicknessIsInheritable(const Segment& segment);
bool segmentContributesToFigureFill(const Segment& segment);
bool segmentIsStandardVectorSegment(const Segment& segment);
bool figureHasStandardVectorSegments(const Figure& figure);
bool figureIsOnlyStandardVectorSegments(const Figure& figure);
bool figureDrawingStrokesHavePartialAlpha(const Figure& figure);
bool figureHasStampBrushDrawingStroke(const Figure& figure);
double drawingInkBaseThickness(const Figure& figure, const Segment& segment, double x);
// The segment with that id (not a marker), else the first non-marker with strokes, else null.
const Segment* figureDrawingSegment(const Figure& figure, int id);
Segment* figureDrawingSegment(Figure& figure, int id);
