#pragma once

#include "model/drawing_stroke.h"

#include <QColor>
#include <QPointF>

#include <algorithm>
#include <vector>

namespace mouthtest {

// A preview-sized mouth (ink box 60 x 60): mouth space (x, y) lies at
// (30 + 0.46 * 60 * x / 36, 60 * (0.5 + 0.46 * y / 36)).
constexpr double kPreview = 60.0;
constexpr double kInkPerUnit = 0.46 * kPreview / 36.0;

inline QPointF toMouth(const QPointF& ink)
{
    return QPointF((ink.x() - kPreview / 2.0) / kInkPerUnit,
                   (ink.y() - kPreview / 2.0) / kInkPerUnit);
}

// The points a stroke passes through: every span's start, then the last span's end for an
// open stroke.
inline std::vector<QPointF> knots(const DrawingStroke& stroke)
{
    std::vector<QPointF> out;
    for (const ThickCubic& c : stroke.curves)
        out.push_back(c.p0);
    if (!stroke.closed && !stroke.curves.empty())
        out.push_back(stroke.curves.back().p3);
    return out;
}

inline std::vector<QPointF> mouthKnots(const DrawingStroke& stroke)
{
    std::vector<QPointF> out = knots(stroke);
    for (QPointF& p : out)
        p = toMouth(p);
    return out;
}

inline int countColored(const std::vector<DrawingStroke>& strokes, const QColor& color)
{
    return int(std::count_if(strokes.begin(), strokes.end(),
                             [&](const DrawingStroke& s) { return s.color == color; }));
}

} // namespace mouthtest
