#ifndef VK_DRAWING_INCREMENTAL_STABILIZER_H
#define VK_DRAWING_INCREMENTAL_STABILIZER_H

#include <QPointF>

#include <vector>

// Live stabilisers of a freehand gesture. Each pointer sample goes through `update`, which emits
// zero or one stabilised sample; `flush` at release draws the stabilised pen home to the release
// point so the stroke ends where the user let go. The eraser gesture runs one of its own.
class IncrementalStabilizer
{
public:
    virtual ~IncrementalStabilizer() = default;

    // Clears both output lists, then appends zero or one stabilised sample. `dt` is the time since
    // the previous sample in seconds, 0 when unknown.
    virtual void update(const QPointF& point, double pressure, double dt,
                        std::vector<QPointF>& outPoints, std::vector<double>& outPressures) = 0;

    void reset();
    void flush(const QPointF& point, double pressure, std::vector<QPointF>& outPoints,
               std::vector<double>& outPressures);

    QPointF position;
    double pressure = 1.0;
    bool active = false;
    QPointF direction;
    double catchUpStep = 4.0;
};

// Pulls the pen along like a string of length `radius`: nothing moves while the pointer is in the
// slack, and the stabilised point trails the pointer by exactly `radius` once it is taut.
class StringStabilizer : public IncrementalStabilizer
{
public:
    void begin(const QPointF& point, double pressure, double radius);
    void update(const QPointF& point, double pressure, double dt, std::vector<QPointF>& outPoints,
                std::vector<double>& outPressures) override;

    double radius = 0.0;
};

// Exponential follow: the pen moves a fraction of the way to the pointer per 1/120 s, more of the
// way when the pointer moves fast.
class LerpStabilizer : public IncrementalStabilizer
{
public:
    void begin(const QPointF& point, double pressure, double factor);
    void update(const QPointF& point, double pressure, double dt, std::vector<QPointF>& outPoints,
                std::vector<double>& outPressures) override;

    double factor = 1.0;
    double minMove = 0.1;
    double speedGain = 0.005;
};

// Strength (the profile's stabilisation setting, normally 0..100) to string length, at most 40.
double stringStabilizerRadiusForStrength(double strength);
// Strength to follow factor, at least 0.08.
double lerpStabilizerFactorForStrength(double strength);

// Runs a fresh string stabiliser over a finished list of points (pressures are used when there is
// one per point); replaces the lists when that yields more than one point.
void applyStringStabilization(std::vector<QPointF>& points, std::vector<double>& pressures,
                              double radius);

inline double norm2(const QPointF& v)
{
    return v.x() * v.x() + v.y() * v.y();
}
double norm(const QPointF& v);
double tdistance(const QPointF& a, const QPointF& b);
double tdistance2(const QPointF& a, const QPointF& b);

#endif // VK_DRAWING_INCREMENTAL_STABILIZER_H
