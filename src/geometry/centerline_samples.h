#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

// The circle of a bendy segment's arc, in the terms QPainterPath::arcTo takes.
struct BendyInfo
{
    QRectF rect;             // the square around the arc's circle (negative size for r < 0)
    double startAngle = 0.0; // degrees, counted as arcTo counts them
    double sweep = 0.0;      // degrees
    double radius = 0.0;     // signed
    QPointF center{0.0, 0.0};
};

// A centre line sampled along its length: the points with unit tangents, unit normals that all
// stay on one side, and each point's fraction of the total length (0 first, 1 last).
struct CenterlineSamples
{
    QPainterPath path;         // the smooth line (for a sampled path, the polyline itself)
    QPainterPath polylinePath; // the polyline through `points`
    std::vector<QPointF> points;
    std::vector<QPointF> tangents;
    std::vector<QPointF> normals;
    std::vector<double> params;
};
