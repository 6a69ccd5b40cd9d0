#pragma once

#include <QPointF>

#include <vector>

class Figure;
struct FigureFx;

// The centre line of one segment, along which the Energy effect runs (scene points).
struct AuraCenterline
{
    int segmentId = -1;
    double length = 0.0; // including the closing edge when closed
    bool closed = false;
    std::vector<QPointF> points; // no two consecutive points closer than 0.45
};

// The measured form used for sampling: the distance along the line at every kept point.
struct AuraCenterlinePath
{
    std::vector<QPointF> points;
    std::vector<double> cumulative;
    double length = 0.0;
    bool closed = false;
    int segmentId = -1;
};

std::vector<AuraCenterlinePath> buildAuraCenterlinePaths(const Figure& figure, bool includeStatic);
// The centre lines of the figure's visible segments in their stored order; static segments only
// with includeStatic.
std::vector<AuraCenterline> figureAuraCenterlines(const Figure& figure, bool includeStatic);
// Keeps points at least 0.45 apart and measures them; false below two points or a length of 3.
bool measureAuraCenterlinePath(const std::vector<QPointF>& points, bool closed, int segmentId,
                               AuraCenterlinePath& out);
void sampleAuraCenterlinePath(const AuraCenterlinePath& path, double distance, QPointF& point,
                              QPointF& tangent);
// The point and unit tangent at a distance (scene units) along the line.
void sampleAuraCenterline(const AuraCenterline& line, double distance, QPointF& point,
                          QPointF& tangent);
// The nearest point of the line to the query and its tangent; returns its place as a fraction
// 0..1 of the line's length.
double projectAuraCenterline(const AuraCenterline& line, const QPointF& query, QPointF& point,
                             QPointF& tangent);
// The unit direction of a shot leaving the line with that tangent.
void auraShootAim(const QPointF& tangent, double origin, double angleDegrees, QPointF& direction);
// Where a shot from the origin point ends: the stored target when set, else the shot's length
// along its direction.
QPointF auraShootTarget(const FigureFx& fx, const QPointF& originPoint, const QPointF& tangent);
// The target a shot takes from the figure as it stands: from the effect's segment (the first
// line for every segment) at its origin; false when there is no such line or it is shorter than
// 4. The stored target when the effect has one.
bool auraDefaultShootTarget(const Figure& figure, const FigureFx& fx, QPointF& target);
