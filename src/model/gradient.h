#ifndef VK_MODEL_GRADIENT_H
#define VK_MODEL_GRADIENT_H

#include "model/metatype_out_of_line.h"

#include <QBrush>
#include <QColor>
#include <QMetaType>
#include <QRectF>

#include <cstdint>
#include <vector>

// One colour stop of a paint.
struct GradientStop
{
    double position = 0.0; // 0 at the start of the run, 1 at its end
    QColor color;

    // Positions within 1e-6 count as the same place.
    bool operator==(const GradientStop& other) const;
};

// The one paint value of the scene: a solid colour is a paint with a single stop, a gradient has
// two or more stops and is linear or radial.
class GradientData
{
public:
    // Direction presets: a summary of type and angle that the panels show.
    enum Direction {
        TopToBottom = 0,
        BottomToTop = 1,
        LeftToRight = 2,
        RightToLeft = 3,
        Radial = 4,
        RadialAlt = 5, // accepted and stored, turned into 4 by the next normalisation
    };

    GradientData();
    // One stop {0, c}, linear at 90 degrees. Not normalised: an invalid colour stays until then.
    GradientData(const QColor& c); // NOLINT: a colour is a paint

    static GradientData solid(const QColor& c);
    static GradientData twoColor(const QColor& a, const QColor& b, int direction);

    // Clamps to 0..5; 0..3 make the paint linear with their angle, 4 and 5 make it radial and
    // leave the angle. Does not normalise.
    void setDirection(int d);
    // The derived preset (4 when radial, else the nearest linear preset of the angle).
    int direction() const;

    void normalize();
    void setStops(const std::vector<GradientStop>& newStops);
    void setType(int t);
    void setAngle(double a);

    bool hasGradient() const { return stops.size() > 1; }
    // Turns a paint into a two-colour gradient of (primary, spare) or back into a solid of
    // `primary`, keeping its type and angle. The spare colour remembers the end colour while the
    // paint is solid, so switching back restores it.
    void setUseGradient(bool on, const QColor& primary, QColor& spare);
    QColor primaryColor() const;
    void setPrimaryColor(const QColor& c);
    QColor secondaryColor() const;
    void setSecondaryColor(const QColor& c);

    QColor sample(double t) const;
    QBrush toBrush(const QRectF& r) const;

    // Type, angle (within 1e-6) and stops (positions within 1e-6, colours exactly); the
    // direction preset takes no part.
    bool operator==(const GradientData& other) const;
    bool operator!=(const GradientData& other) const { return !(*this == other); }

    // A 64-bit key of the paint, equal for paints that draw alike: type, direction preset, angle
    // (in thousandths of a degree, wrapped into [0, 360)), and every stop's position (in
    // millionths) and colour. Caches of what a paint draws are keyed by it.
    std::uint64_t signature() const;

    // The preset (0..3) nearest to an angle; ties go to 0, then 90, then 180, then 270 degrees.
    static int nearestLinearDirection(double angle);
    static double wrapAngle(double angle);
    // Channel-wise blend of two colours in 8-bit steps, halves rounded away from zero.
    static QColor interpolateColor(const QColor& a, const QColor& b, double f);

    std::vector<GradientStop> stops{GradientStop{0.0, QColor(255, 255, 255)}};
    int type = 0; // 0 linear, 1 radial
    double angle = 90.0;
    int directionPreset = 0; // stored preset; see direction() for the derived one
};

VK_DECLARE_METATYPE(GradientData)

#endif // VK_MODEL_GRADIENT_H
