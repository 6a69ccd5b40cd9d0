#ifndef VK_MODEL_MORPH_CHANNEL_H
#define VK_MODEL_MORPH_CHANNEL_H

#include <QPointF>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Records of a morph channel: a named slider on one drawing whose stops hold additive changes
// (deltas) addressed by id to figures, segments, drawing strokes and cubic spans.

// Change of one colour, each channel the target's 8-bit value minus the base's.
struct MorphColorDelta
{
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::int32_t alpha = 0;

    bool isZero() const { return red == 0 && green == 0 && blue == 0 && alpha == 0; }
    bool operator==(const MorphColorDelta&) const = default;
};

// A discrete choice: absent leaves the property alone, present sets it. `weight` only matters
// while several targets are accumulated and is never saved.
template <typename T> struct MorphChoice
{
    std::optional<T> value;
    double weight = 0.0;

    bool present() const { return value.has_value(); }
    bool operator==(const MorphChoice&) const = default;
};

struct MorphGradientStopDelta
{
    double position = 0.0;
    MorphColorDelta color;

    bool operator==(const MorphGradientStopDelta&) const = default;
};

struct MorphGradientDelta
{
    std::vector<MorphGradientStopDelta> stops;
    double angle = 0.0;

    bool isZero() const;
    bool operator==(const MorphGradientDelta&) const = default;
};

struct MorphCubicDelta
{
    QPointF p0;
    QPointF p3;
    double cp1Angle = 0.0;
    double cp1Length = 0.0;
    double cp2Angle = 0.0;
    double cp2Length = 0.0;
    QPointF cp1Offset;
    QPointF cp2Offset;
    double pressure0 = 0.0;
    double pressureCp1 = 0.0;
    double pressureCp2 = 0.0;
    double pressure1 = 0.0;

    bool isZero() const;
    bool operator==(const MorphCubicDelta&) const = default;
};

struct MorphStrokeDelta
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MorphStrokeDelta() noexcept;
    MorphStrokeDelta(const MorphStrokeDelta& other);
    MorphStrokeDelta(MorphStrokeDelta&& other) noexcept;
    MorphStrokeDelta& operator=(const MorphStrokeDelta& other);
    MorphStrokeDelta& operator=(MorphStrokeDelta&& other) noexcept;
    ~MorphStrokeDelta();

    QString id;
    std::int32_t cubicCount = 0;
    std::vector<MorphCubicDelta> cubics;
    std::vector<std::vector<MorphCubicDelta>> holes;
    double thickness = 0.0;
    MorphColorDelta color;
    MorphGradientDelta fillGradient;
    MorphChoice<bool> filled;
    MorphChoice<bool> closed;
    MorphChoice<std::int32_t> joinStyle;
    MorphChoice<std::int32_t> fillPaintMode;

    bool isZero() const;
    bool operator==(const MorphStrokeDelta&) const = default;
};

struct MorphSegmentDelta
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MorphSegmentDelta() noexcept;
    MorphSegmentDelta(const MorphSegmentDelta& other);
    MorphSegmentDelta(MorphSegmentDelta&& other) noexcept;
    MorphSegmentDelta& operator=(const MorphSegmentDelta& other);
    MorphSegmentDelta& operator=(MorphSegmentDelta&& other) noexcept;
    ~MorphSegmentDelta();

    std::int32_t id = 0;
    QPointF location;
    double length = 0.0;
    double angle = 0.0;
    double thickness = 0.0;
    double ratio = 0.0;
    double curve = 0.0;
    double rubberBend = 0.0;
    QPointF bezierCp1;
    QPointF bezierCp2;
    MorphChoice<std::int32_t> bezierHandleMode;
    double taperStart = 0.0;
    double taperMiddle = 0.0;
    double taperEnd = 0.0;
    MorphColorDelta strokeColor;
    MorphColorDelta fillColor;
    MorphGradientDelta strokeGradient;
    QPointF imageStartPoint;
    QPointF imageEndPoint;
    std::vector<MorphStrokeDelta> strokes;
    MorphChoice<std::vector<QString>> strokeOrder;
    MorphChoice<std::int32_t> groupFrame;
    MorphChoice<std::int32_t> imageIndex;

    bool isZero() const;
    bool operator==(const MorphSegmentDelta&) const = default;
};

struct MorphFigureDelta
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MorphFigureDelta() noexcept;
    MorphFigureDelta(const MorphFigureDelta& other);
    MorphFigureDelta(MorphFigureDelta&& other) noexcept;
    MorphFigureDelta& operator=(const MorphFigureDelta& other);
    MorphFigureDelta& operator=(MorphFigureDelta&& other) noexcept;
    ~MorphFigureDelta();

    std::int32_t id = 0;
    QPointF location;
    double scale = 0.0;
    double rotation = 0.0;
    double thickness = 0.0;
    double wobble = 0.0;
    MorphColorDelta strokeColor;
    MorphColorDelta fillColor;
    MorphGradientDelta fillGradient;
    MorphColorDelta textStrokeColor;
    MorphGradientDelta textStrokeGradient;
    MorphGradientDelta textGradient;
    double textStrokeWidth = 0.0;
    std::vector<MorphSegmentDelta> segments;
    MorphChoice<std::vector<std::int32_t>> segmentOrder;

    bool isZero() const;
    bool operator==(const MorphFigureDelta&) const = default;
};

struct MorphTarget
{
    std::vector<MorphFigureDelta> figures;
    MorphChoice<std::vector<std::int32_t>> figureOrder;

    bool operator==(const MorphTarget&) const = default;
};

struct MorphStop
{
    double position = 0.0;
    MorphTarget target;

    bool operator==(const MorphStop&) const = default;
};

// Kept with a channel and carried through load and save; nothing evaluates it yet.
struct MorphDriver
{
    bool enabled = false;
    std::int32_t figureId = -1;
    std::int32_t segmentId = -1;
    std::int32_t property = 0;
    double inputMin = 0.0;
    double inputMax = 1.0;

    bool operator==(const MorphDriver&) const = default;
};

struct MorphChannel
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MorphChannel() noexcept;
    MorphChannel(const MorphChannel& other);
    MorphChannel(MorphChannel&& other) noexcept;
    MorphChannel& operator=(const MorphChannel& other);
    MorphChannel& operator=(MorphChannel&& other) noexcept;
    ~MorphChannel();

    QString name;
    double minimum = 0.0;
    double maximum = 1.0;
    std::vector<MorphStop> stops; // ascending by position
    MorphDriver driver;

    // The first stop within 1e-4 of the position, or null.
    const MorphStop* stopAt(double position) const;
    MorphStop* stopAt(double position);

    // 0 clamped into [minimum, maximum]: where the channel changes nothing.
    double restPosition() const;

    bool operator==(const MorphChannel&) const = default;
};

// Channel name to slider value; a missing name is a channel at rest.
using MorphWeightMap = std::map<QString, double>;

// The stop at the position clamped into the channel's range, created empty when none lies within
// 1e-4 of it. References to other stops are invalid afterwards.
MorphStop& morphChannelEnsureStop(MorphChannel& channel, double position);

// Removes the first stop within 1e-4 of the position (no clamping).
void morphChannelRemoveStop(MorphChannel& channel, double position);

// How far the value lies from the rest position, 0..1.
double morphChannelActivation(const MorphChannel& channel, double value);

#endif // VK_MODEL_MORPH_CHANNEL_H
