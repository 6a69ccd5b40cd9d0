/*
 * Provides the single service instance, the quitting flag, resource paths and the plane arithmetic
 * shared by geometry code. The plane functions keep no state and build on one another:
 * getPerpendicularPoints takes its centre, reach and direction from getHalfway, getDistance and
 * getSlope.
 */
#include "geometry/utilities.h"

#include "geometry/rubber_centerline.h"

#include <QCoreApplication>
#include <QDir>

#include <cfloat>
#include <cmath>

namespace {
bool g_applicationQuitting = false;
}

Utilities& Utilities::instance()
{
    static Utilities utilities;
    return utilities;
}

bool Utilities::isApplicationQuitting()
{
    return g_applicationQuitting;
}

void Utilities::setApplicationQuitting(bool quitting)
{
    g_applicationQuitting = quitting;
}

QString Utilities::applicationResourcePath(const QString& name)
{
    // The path is relative to the executable's folder, not the working directory: /app/bin leads
    // to /app/Resources once cleanPath has folded the "..".
    const QString folder = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../Resources"));
    if (name.isEmpty())
        return QDir::cleanPath(folder);
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

void Utilities::resetState()
{
    lastFigureId = 0;
    figureIdsHandedOutAtTop.clear();
    rubberCenterlineCache.clear();
}

double Utilities::getDistance(const QPointF& a, const QPointF& b)
{
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()));
}

QPointF Utilities::getHalfway(const QPointF& a, const QPointF& b)
{
    return QPointF((a.x() + b.x()) / 2.0, (a.y() + b.y()) / 2.0);
}

double Utilities::getSlope(const QPointF& a, const QPointF& b)
{
    double dx = b.x() - a.x();
    if (dx == 0.0)
        dx = 1e-7;
    const double slope = -(b.y() - a.y()) / dx;
    return slope == 0.0 ? 1e-7 : slope;
}

QPointF Utilities::getPointAtDistance(const QPointF& p, double slope, double distance)
{
    if (slope == 0.0)
        return QPointF(p.x() - distance, p.y());
    if (slope == double(FLT_MAX))
        return QPointF(p.x(), p.y() - distance);
    // The offset satisfies dy = slope * dx in stored coordinates, and a positive distance leads to
    // a smaller y on either sign of slope. From the origin with distance 5, slope 0.75 gives (-4,
    // -3) and slope -0.75 gives (4, -3).
    const double ox = double(float(distance / std::sqrt(slope * slope + 1.0)));
    const double oy = double(float(slope * (distance / std::sqrt(slope * slope + 1.0))));
    if (slope < 0.0)
        return QPointF(p.x() + ox, p.y() + oy);
    return QPointF(p.x() - ox, p.y() - oy);
}

QPointF Utilities::getPointAtDistanceFromOrigin(const QPointF& v, double distance)
{
    const double len = std::hypot(v.x(), v.y());
    if (len <= 0.0)
        return QPointF(0, 0); // no direction to go in
    return v * (distance / len);
}

std::pair<QPointF, QPointF> Utilities::getPerpendicularPoints(const QPointF& a, const QPointF& b,
                                                              double factor)
{
    const QPointF m = getHalfway(a, b);
    const double k = factor * getDistance(a, b) / 2.0;
    const double slope = getSlope(a, b);
    // getSlope negates dy, so its reciprocal is the perpendicular's dy/dx in stored coordinates.
    // For (0, 0) and (10, 0) with factor 1, k is 5 and the points are about (5, -5) and (5, 5).
    const double g = (a.y() == b.y()) ? 1e7 : 1.0 / slope;
    if (g == 0.0)
        return {QPointF(m.x() - k, m.y()), QPointF(m.x() + k, m.y())};
    if (g == double(FLT_MAX))
        return {QPointF(m.x(), m.y() - k), QPointF(m.x(), m.y() + k)};
    const double norm = std::sqrt(g * g + 1.0);
    const QPointF o(double(float(k / norm)), double(float(k * g / norm)));
    // Choosing by sign keeps the order stable: with a positive factor the point with the smaller y
    // comes first.
    if (g > 0.0)
        return {m - o, m + o};
    return {m + o, m - o};
}

QPointF Utilities::getPerpendicularIntersection(const QPointF& a, const QPointF& b,
                                                const QPointF& p)
{
    const QPointF d = b - a;
    if (d.x() == 0.0 && d.y() == 0.0)
        return a; // the "line" is a single point
    // The line is endless, so the foot may lie beyond a or b. For a (0, 0), b (10, 0) and p (3,
    // 4), t is -0.4 and the result is (3, 0).
    const double t =
        ((p.x() - a.x()) * d.y() - (p.y() - a.y()) * d.x()) / (d.x() * d.x() + d.y() * d.y());
    return QPointF(p.x() - t * d.y(), p.y() + t * d.x());
}

QPointF Utilities::rotatePoint(double angle, const QPointF& p)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Turns about the origin, with the angle in radians: (1, 0) by pi/2 becomes (0, 1).
    return QPointF(p.x() * c - p.y() * s, p.y() * c + p.x() * s);
}
