#pragma once

// Small stroke builders and mesh measures shared by the drawing tests.

#include "geometry/clipper_util.h"
#include "geometry/drawing_stroke_mesh.h"
#include "geometry/geometry_test_figures.h"
#include "geometry/stroke_fill_rings.h"
#include "model/drawing_stroke.h"
#include "model/segment.h"
#include "model/thick_cubic.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace drawingtest {

// A straight span from a to b, its control points at the thirds, every pressure the same.
inline ThickCubic lineSpan(QPointF a, QPointF b, double pressure = 1.0)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = pressure;
    return c;
}

inline DrawingStroke strokeOf(std::vector<ThickCubic> curves)
{
    DrawingStroke s;
    s.curves = std::move(curves);
    return s;
}

// A stroke of one straight span from a to b.
inline DrawingStroke lineStroke(QPointF a, QPointF b, const QString& id = QString())
{
    DrawingStroke s = strokeOf({lineSpan(a, b)});
    s.id = id;
    return s;
}

inline double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

using geomtest::bone;

inline Segment segmentWith(int id, std::vector<DrawingStroke> strokes)
{
    Segment s;
    s.id = id;
    s.drawingStrokes = std::move(strokes);
    return s;
}

// A figure whose strokes lie in one ink segment (id 1), drawn `thickness` wide and unsmoothed, so
// tests can reason about exact stroke geometry.
inline Figure inkSegmentFigure(int id, double thickness, std::vector<DrawingStroke> strokes)
{
    Figure f;
    f.id = id;
    f.thickness = thickness;
    f.drawingStrokeSmoothing = 0.0;
    f.segments.push_back(segmentWith(1, std::move(strokes)));
    return f;
}

// The corners of an axis-aligned square, counter-clockwise in y-down terms unless asked
// otherwise.
inline std::vector<QPointF> squareRing(double x, double y, double s, bool clockwise = false)
{
    std::vector<QPointF> r = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
    if (clockwise)
        r = std::vector<QPointF>(r.rbegin(), r.rend());
    return r;
}

// The filled area of a stroke at rest: its outer ring less its holes.
inline double fillRingsArea(const DrawingStroke& s)
{
    const auto rings = restFillRingsFromDrawingStroke(s, 0);
    double area = 0;
    for (std::size_t i = 0; i < rings.size(); ++i)
        area += (i == 0 ? 1 : -1) * ClipperUtil::absoluteArea(rings[i]);
    return area;
}

inline QPointF meshVertex(const DrawingStrokeMesh& m, std::size_t i)
{
    return QPointF(m.vertices[2 * i], m.vertices[2 * i + 1]);
}

inline double meshArea(const DrawingStrokeMesh& m)
{
    double area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const QPointF a = meshVertex(m, m.indices[t]);
        const QPointF b = meshVertex(m, m.indices[t + 1]);
        const QPointF c = meshVertex(m, m.indices[t + 2]);
        area += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
    }
    return area;
}

// Whether any triangle of the mesh holds p, its edges included.
inline bool meshCovers(const DrawingStrokeMesh& m, QPointF p)
{
    const auto side = [](QPointF a, QPointF b, QPointF q) {
        return (b.x() - a.x()) * (q.y() - a.y()) - (q.x() - a.x()) * (b.y() - a.y());
    };
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const QPointF a = meshVertex(m, m.indices[t]);
        const QPointF b = meshVertex(m, m.indices[t + 1]);
        const QPointF c = meshVertex(m, m.indices[t + 2]);
        const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

inline void expectValidIndices(const DrawingStrokeMesh& m)
{
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const std::uint32_t i : m.indices)
        ASSERT_LT(i, m.vertices.size() / 2);
}

// Two painter paths with the same fill rule and the same elements, exactly.
inline void expectSamePath(const QPainterPath& a, const QPainterPath& b)
{
    EXPECT_EQ(a.fillRule(), b.fillRule());
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element ea = a.elementAt(i);
        const QPainterPath::Element eb = b.elementAt(i);
        ASSERT_EQ(ea.type, eb.type) << i;
        ASSERT_EQ(ea.x, eb.x) << i;
        ASSERT_EQ(ea.y, eb.y) << i;
    }
}

// A random curved stroke of one to four spans inside a square of twice `spread` around `at`, with
// varying pressures.
template <class Rng>
DrawingStroke randomInkStroke(Rng& rng, QPointF at, int index, double spread = 200.0)
{
    std::uniform_real_distribution<double> offset(-spread, spread);
    std::uniform_real_distribution<double> pressure(0.2, 1.5);
    std::uniform_int_distribution<int> spans(1, 4);
    DrawingStroke stroke;
    QPointF p = at + QPointF(offset(rng), offset(rng));
    const int n = spans(rng);
    for (int i = 0; i < n; ++i) {
        ThickCubic c;
        c.p0 = p;
        c.cp1 = at + QPointF(offset(rng), offset(rng));
        c.cp2 = at + QPointF(offset(rng), offset(rng));
        c.p3 = at + QPointF(offset(rng), offset(rng));
        c.pressure0 = pressure(rng);
        c.pressureCp1 = pressure(rng);
        c.pressureCp2 = pressure(rng);
        c.pressure1 = pressure(rng);
        p = c.p3;
        stroke.curves.push_back(c);
    }
    stroke.id = QStringLiteral("random-%1").arg(index);
    return stroke;
}

} // namespace drawingtest
