#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace StrokeGeometry {

bool segmentHasExplicitTaper(const Segment& segment)
{
    return std::fabs(segment.taperStart - 1.0) > 1e-9 ||
           std::fabs(segment.taperMiddle - 1.0) > 1e-9 || std::fabs(segment.taperEnd - 1.0) > 1e-9;
}

double segmentTaperFactorAt(const Segment& segment, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const double s = segment.taperStart;
    const double m = segment.taperMiddle;
    const double e = segment.taperEnd;
    const double a = 16.0 * m - 11.0 * s - 5.0 * e;
    const double b = 18.0 * s + 14.0 * e - 32.0 * m;
    const double c = (e - s) - a - b;
    const double t2 = t * t;
    return s + a * t2 + b * t2 * t + c * t2 * t2;
}

} // namespace StrokeGeometry
