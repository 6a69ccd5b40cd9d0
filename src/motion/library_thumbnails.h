#pragma once

#include "motion/motion_library.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <vector>

// The colour of each motion part in stick figures; anything outside 0..14 is light grey.
QColor motionPartColor(int part);

struct LibraryStickLine
{
    QPointF from;
    QPointF to;
    QColor colour;
};

// A stick figure in its own units (x right, y down; the figure's leg is 82 long).
struct LibraryStick
{
    std::vector<LibraryStickLine> lines; // in drawing order
    QPointF headCentre;
    QColor headColour;
    bool hasHead = false;
    float bounds[4]{}; // min x, min y, max x, max y
    bool hasBounds = false;
};

// A framing kept across frames, so a figure does not jump from one to the next.
struct StickBounds
{
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    bool valid = false;
};

// The stick figure of a sample in view 0..4, with or without its root travel; `legLength` is the
// skeleton's (below 0.001 counts as 0.85).
LibraryStick buildLibraryStick(const MotionLibrarySample& sample, int view, bool withTravel,
                               float legLength);
// Paints a stick framed by `bounds` (its own bounds when those are not valid).
QImage paintLibraryStick(const LibraryStick& stick, int size, const StickBounds& bounds,
                         double devicePixelRatio);
StickBounds libraryStickBounds(const LibraryStick& stick);

// The sticks of a pose (one) or an action (ten) of the library's tables and their shared framing;
// empty when the library is not ready or the index is outside the table.
std::vector<LibraryStick> buildLibraryThumbnailSticks(bool isPose, int index, double yaw,
                                                      double pitch, bool foreshorten,
                                                      StickBounds* shared);
std::vector<QImage> renderLibraryThumbnails(bool isPose, int index, double yaw, double pitch,
                                            bool foreshorten, double devicePixelRatio);
// One sample framed by its own bounds; kept for callers that draw a single stick, as the
// program's own thumbnails and review share one framing across frames.
QImage renderStickSample(const MotionLibrarySample& sample, int view, int size,
                         double devicePixelRatio);
StickBounds measureReviewStick(const MotionLibrarySample& sample, int view);
QImage renderReviewStick(const MotionLibrarySample& sample, int view, int size,
                         double devicePixelRatio, const StickBounds& bounds);
