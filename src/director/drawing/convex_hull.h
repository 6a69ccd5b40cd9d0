#pragma once

// The hull fill of the drawing tools works on integer points: the convex hull of a figure's
// joints and ink.

#include <vector>

// A point of integer coordinates.
struct Point
{
    int x = 0;
    int y = 0;

    bool operator==(const Point& other) const = default;
};

// (a - o) x (b - o): positive when o, a, b turn counter-clockwise in a y-up frame.
long long cross(const Point& o, const Point& a, const Point& b);
// The convex hull as a closed polygon (first point repeated at the end), counter-clockwise in a
// y-up frame, without collinear points; empty for no points, the point itself for one.
std::vector<Point> convexHull(std::vector<Point> points);
