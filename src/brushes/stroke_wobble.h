#pragma once

#include <QPointF>

#include <cstdint>
#include <vector>

class Figure;

// Hand-drawn wobble: a smooth, seeded sideways displacement that fades out at both ends of a path.
struct StrokeWobbleParams
{
    double amount = 0.0; // peak-to-peak size in scene units; active only above 0
    int seed = 0;
    int phaseKey = 0; // frame bucket while boiling, else 0

    friend bool operator==(const StrokeWobbleParams&, const StrokeWobbleParams&) = default;
};

bool strokeWobbleIsActive(const StrokeWobbleParams& params);
// The signed displacement at fraction t (0..1) of a path of the given length; 0 at both ends.
double strokeWobbleDisplacementAt(double t, const StrokeWobbleParams& params, double arcLength);
// The unit vector (-y, x) of the tangent; (0, 1) for a zero tangent.
QPointF strokeWobblePerpendicularFromTangent(const QPointF& tangent);
// The same amount and phase with seed + 1337, so a fill wobbles apart from its outline.
StrokeWobbleParams strokeWobbleParamsForFill(const StrokeWobbleParams& params);
std::uint64_t strokeWobbleCacheSignature(const StrokeWobbleParams& params);
// Pushes the points of a closed ring (a fill outline) along its vertex normals by the wobble of
// seed + ringIndex over the ring's perimeter, starting from point 0, which stays put. A closing
// duplicate (last point within 0.001 of the first) is removed first. Inactive wobble, rings of
// fewer than 3 points and perimeters below 1 move nothing.
void applyWobbleToClosedPointRing(std::vector<QPointF>& ring, const StrokeWobbleParams& params,
                                  int ringIndex);

// The wobble of a figure's brush for one of its parts at a frame: the figure's amplitude, seed
// figure id × 1000 + index, and the boil phase; no wobble when the figure's wobble is off.
StrokeWobbleParams strokeWobbleParamsForFigureBrush(const Figure& figure, int frame, int index);
// The extra random seed of a figure's stamps: 0 without wobble, else changing with the boil.
int stampRngSeedForFigure(const Figure& figure, int frame);
