#pragma once

#include <QPainterPath>
#include <QTransform>

class GradientData;
struct Segment;

// Small path and paint helpers of the figure pass, shared by bones, brush strokes and polyfills.

// The path bent by hand-drawn wobble: an open polyline of n + 1 points (n = a quarter of the
// length, 8..300) pushed sideways by the seeded wobble. A copy of the path when the amount is not
// above 0, the path has at most one element or is shorter than 1.
QPainterPath wobbleBrushPath(const QPainterPath& path, int seed, int phaseKey, double amount);

// Caps every stop's alpha at 128 (dimmed fills).
void capGradientStopAlpha(GradientData& gradient);

// The path united with a 1.5 wide round stroke of itself (winding fill), so that neighbouring
// fills meet without a seam; an empty path stays empty.
QPainterPath unitePathWithHairline(const QPainterPath& path);

// The placement of a w x h picture on the segment line from (startX, startY) to (endX, endY):
// the picture's reference line (the segment's image start and end points, fractions of the
// picture) lies along the segment, scaled to its length, mirrored by the segment's flips and
// stretched across by its thickness. False, with `out` untouched, when either line is not longer
// than 1e-6.
bool segmentImageTransform(const Segment& segment, double pictureWidth, double pictureHeight,
                           QTransform& out, double startX, double startY, double endX, double endY);
// The same with the stretch across given (1 while bones are being placed on the picture).
bool segmentImageTransformWithThickness(const Segment& segment, double pictureWidth,
                                        double pictureHeight, QTransform& out, double startX,
                                        double startY, double endX, double endY,
                                        double acrossScale);

// A filled ribbon with hand-drawn wobble: each ribbon point moves by the displacement of the
// nearest sample of the wobbled centre line. The ribbon itself when the amount is not above 0,
// either path has fewer than 2 elements, or the centre line is shorter than 1.
void wobbleRibbonPath(QPainterPath& out, const QPainterPath& ribbon, const QPainterPath& centreline,
                      int seed, int phaseKey, double amount);
