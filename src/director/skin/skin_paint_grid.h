#pragma once

#include "skin/skin_pose.h"

#include <QPointF>

#include <vector>

class Director;
class Figure;
class Utilities;
struct Segment;

// The host picture as it is drawn now, as a lattice of canvas points: rigidity is painted on the
// deformed picture and each pointer position is mapped back to picture UV through it.
struct SkinPaintGrid
{
    bool valid = false;
    int columns = 24;
    int rows = 24;
    double artScale = 1.0;
    SkinArtSpace space;
    // (rows + 1) x (columns + 1) points, row-major: point (i, j) is UV (j / columns, i / rows).
    std::vector<QPointF> points;

    const QPointF& at(int row, int column) const
    {
        return points[static_cast<std::size_t>(row * (columns + 1) + column)];
    }
    // The canvas point of a UV by bilinear lookup in its cell.
    QPointF lookup(double u, double v) const;
    // The UV under a canvas point: found in a lattice triangle, else the nearest lattice point
    // closer than `reach`. False when neither.
    bool locate(const QPointF& point, double reach, QPointF& uv) const;
};

void skinBuildPaintGrid(const Figure& figure, const Segment& host, Utilities* utilities,
                        const Director& director, SkinPaintGrid& grid);
