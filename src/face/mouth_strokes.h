#pragma once

#include "face/generated_mouth.h"
#include "face/mouth_pose.h"
#include "model/drawing_stroke.h"
#include "model/thick_cubic.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <vector>

struct Segment;

// Generated mouths are built in a mouth space: y grows downwards, the centre of the mouth line is
// the origin, and the nominal half width is 36 units (contour mouth) or 34 (the other designs).
// Only at the end are points mapped into the segment's square ink box.

// The colours and line width every mouth design draws with, with invalid colours replaced.
struct MouthPen
{
    QColor line;   // invalid becomes opaque ink
    QColor fill;   // invalid becomes ink with alpha 0
    QColor inside; // invalid becomes opaque ink
    bool fillVisible = false;
    double thickness = 1.0; // clamped to 0.5..40
};

MouthPen mouthPenFromLook(const GeneratedMouthLook& look);

// The line where the lips meet at t (-1 left corner .. 1 right corner): a positive smile lifts
// the corners, a smirk tilts the line, round and press flatten it.
double mouthLineCurve(double t, double smile, double smirk, double round, double press);

// The pose as the look shapes it: open, smile, round, smirk and wide multiplied by the look's
// exaggeration (the smile also by the design's smile scale), open capped by maxOpen, the mood
// pushing the smile. tongue, press and lowerLip are kept as they are.
MouthPose adjustedMouthPose(const MouthPose& pose, const GeneratedMouthLook& look,
                            double smileScale = 1.0);

// Outer and inner lip contours of 20 points each: the upper lip left to right (11 points), then
// the lower lip right to left (9 points).
void buildMouthContours(const MouthPose& pose, QList<QPointF>& outer, QList<QPointF>& inner,
                        double lipScale, double bowScale);

// Mouth space to the segment's ink box: both axes scale with the box height, the width only
// centres.
QList<QPointF> mouthPointsToInk(const Segment& segment, const QList<QPointF>& points);

// Span builders; every pressure is 1.
std::vector<ThickCubic> straightMouthCubics(const QList<QPointF>& points, bool closed);
std::vector<ThickCubic> openMouthSplineCubics(const QList<QPointF>& points);
std::vector<ThickCubic> closedMouthSplineCubics(const QList<QPointF>& points);
// Thins the spans towards the corners by the mouth-space x of their points: full width at the
// centre, 1 - 0.85 x taper at the widest point. Nothing for taper 0 or less.
void taperMouthCubics(std::vector<ThickCubic>& spans, const QList<QPointF>& mouthPoints,
                      bool closed, double taper);

DrawingStroke makeMouthStroke(const std::vector<ThickCubic>& spans, const QColor& line,
                              const QColor& fill, bool filled, const StrokeBrushSettings& brush,
                              double width, bool closed);
// Open, unfilled line in the pen's line colour; nothing for fewer than 2 points or a line colour
// that is invalid or fully transparent.
void addMouthLineStroke(Segment& segment, const QList<QPointF>& points, const MouthPen& pen,
                        double width);
// Closed shape stroked and filled in one colour, width 0.5; nothing for fewer than 3 points or a
// colour that is invalid or fully transparent.
void addFilledMouthShape(Segment& segment, const QList<QPointF>& points, const QColor& color,
                         bool straight);
void addSmoothMouthShape(Segment& segment, const QList<QPointF>& points, const QColor& color);
// Closed straight-edged stroke with mitred joins, filled when the fill colour shows.
void addMouthPolygonStroke(Segment& segment, const QList<QPointF>& points, const QColor& line,
                           const QColor& fill, double width);
void appendPointUnlessRepeated(QList<QPointF>& points, const QPointF& point);

// The contour mouth: an outline through the outer contour, the opening through the inner one,
// the tongue and the upper teeth, all in mouth space.
void drawContourMouth(Segment& segment, const QList<QPointF>& outer, const QList<QPointF>& inner,
                      const MouthPose& pose, const GeneratedMouthLook& look);

// Turns the segment into a local-ink drawing of one generated mouth. For style 0 with fewer than
// 3 outer points the contours are built from the look-adjusted pose.
void applyGeneratedMouthToSegment(Segment& segment, const QList<QPointF>& outer,
                                  const QList<QPointF>& inner, int style, const MouthPose& pose,
                                  const GeneratedMouthLook& look);

// The strokes of one mouth in an ink box of side max(24, size) with its corner at the origin.
std::vector<DrawingStroke> generatedMouthStrokes(int style, const MouthPose& pose,
                                                 const GeneratedMouthLook& look, double size);
