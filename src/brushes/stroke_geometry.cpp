#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace StrokeGeometry {

bool segmentHasExplicitTaper(const Segment& segment)
{
    return std::abs(segment.taperStart - 1.0) > 1e-9 ||
           std::abs(segment.taperMiddle - 1.0) > 1e-9 || std::abs(segment.taperEnd - 1.0) > 1e-9;
}

double taperQuartic(double start, double middle, double end, double t)
{
    const double a = 16.0 * middle - 11.0 * start - 5.0 * end;
    const double b = 18.0 * start + 14.0 * end - 32.0 * middle;
    const double c = (end - start) - a - b;
    const double t2 = t * t;
    return start + a * t2 + b * t2 * t + c * t2 * t2;
}

double segmentTaperFactorAt(const Segment& segment, double t)
{
    return taperQuartic(segment.taperStart, segment.taperMiddle, segment.taperEnd,
                        std::clamp(t, 0.0, 1.0));
}

} // namespace StrokeGeometry
