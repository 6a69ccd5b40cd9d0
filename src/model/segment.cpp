/*
 * Converts a bone between its tip offset and its length and angle, and routes its paints through
 * palette links. The two geometry forms are not synced automatically: callers choose the direction
 * with buildLocation or setLengthAndAngle. Colour getters resolve the links first, while replacing
 * a colour or paint drops the matching link. The applyLinked methods turn a link on and also copy
 * the swatch's present paint into the stored fields; the materialize methods store the same kind
 * of copy with the link off.
 */
#include "model/segment.h"

#include "model/linked_paint.h"

#include <algorithm>
#include <cmath>

Segment::Segment() = default;
Segment::Segment(const Segment& other) = default;
Segment::Segment(Segment&& other) = default;
Segment& Segment::operator=(const Segment& other) = default;
Segment& Segment::operator=(Segment&& other) = default;
Segment::~Segment() = default;

namespace {

void setFirstStop(GradientData& paint, const QColor& c)
{
    // A paint may have no stops at all, so calling front() without this test would be undefined
    // behaviour.
    if (paint.stops.empty())
        paint.stops.push_back(GradientStop{0.0, c});
    else
        paint.stops.front().color = c;
}

void unlink(ColorLink& link)
{
    link.linked = false;
    link.swatchId.clear();
}

void linkTo(ColorLink& link, const QString& swatchId)
{
    link.linked = true;
    link.swatchId = swatchId;
}

GradientData normalized(GradientData paint)
{
    paint.normalize();
    return paint;
}

} // namespace

void Segment::buildLocation()
{
    // Needs a length that has been set: the initial -1 at angle 0 would put the tip at (-1, 0),
    // behind the joint.
    location = QPointF(length * std::cos(angle), length * std::sin(angle));
}

void Segment::setLengthAndAngle()
{
    // atan2 takes y first and keeps the quadrant. A location of (3, 4) gives about 0.927 radians
    // and length 5; (0, 0) gives 0 for both.
    angle = std::atan2(location.y(), location.x());
    length = std::sqrt(location.x() * location.x() + location.y() * location.y());
}

double Segment::getUpdatedAngle()
{
    // Stores the new angle as well as returning it, but leaves length as it was.
    angle = std::atan2(location.y(), location.x());
    return angle;
}

double Segment::getUpdatedAngleDegrees()
{
    return getUpdatedAngle() * 57.295779513;
}

void Segment::setCurveGeometry(int value)
{
    // Out-of-range values are pulled to the nearest end: 5 becomes 2 and -3 becomes 0.
    curveGeometry = std::clamp(value, 0, 2);
}

void Segment::setBezierHandleMode(int value)
{
    bezierHandleMode = std::clamp(value, 0, 2);
}

void Segment::rotateSkinPicture(double radians)
{
    if (!hasPicture)
        return;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    auto rotate = [c, s](const QPointF& p) {
        return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
    };
    // Both points turn about the origin by the same angle, so their distance from each other is
    // kept. A quarter turn takes (1, 0) to (0, 1).
    picture = rotate(picture);
    pictureOrigin = rotate(pictureOrigin);
}

void Segment::clearImages()
{
    imageGroupId = -1;
    imageIndex = 0;
    flippedV = false;
    flippedH = false;
}

QColor Segment::getColor() const
{
    // A stroke linked through its paint shows the swatch's first colour as its colour: the colour
    // stored at link time would keep a plain swatch's later edits off the stroke.
    const GradientData& paint = LinkedPaint::gradientRef(gradientLink, gradient);
    // The address test tells a swatch's paint from the segment's own, so paint must stay a
    // reference: a copy would always differ, and the stored colour would never be used.
    return LinkedPaint::color(colorLink, &paint != &gradient ? paint.primaryColor() : color);
}

QColor Segment::getFillColor() const
{
    return LinkedPaint::color(fillColorLink, fillColor);
}

const GradientData& Segment::getGradient() const
{
    return LinkedPaint::gradientRef(gradientLink, gradient);
}

QColor Segment::getGradientColor() const
{
    // Reads the resolved paint, so a linked gradient shows the swatch's last stop.
    const GradientData& paint = getGradient();
    return paint.hasGradient() ? paint.stops.back().color : gradientColor;
}

void Segment::setColor(const QColor& c)
{
    unlink(colorLink);
    color = c;
    setFirstStop(gradient, c);
}

void Segment::setFillColor(const QColor& c)
{
    unlink(fillColorLink);
    fillColor = c;
}

void Segment::setGradient(const GradientData& paint)
{
    unlink(gradientLink);
    // Goes beyond the gradient: the stroke colour and useSegmentColor change with it.
    materializeStrokeGradient(paint);
}

void Segment::setGradientColor(const QColor& c)
{
    unlink(gradientLink);
    // Writes where getGradientColor reads for an unlinked stroke: the last stop of a gradient,
    // else the separate field.
    if (gradient.hasGradient())
        gradient.stops.back().color = c;
    else
        gradientColor = c;
}

void Segment::setUseGradient(bool on)
{
    // Hands over the stored colours, not the ones resolved from swatches, and leaves the links
    // alone.
    gradient.setUseGradient(on, color, gradientColor);
}

void Segment::setGradientType(int type)
{
    gradient.setType(type);
}

void Segment::setGradientAngle(double degrees)
{
    gradient.setAngle(degrees);
}

void Segment::setGradientDirection(int preset)
{
    gradient.setDirection(preset);
}

void Segment::applyLinkedStrokeColor(const QString& swatchId, const GradientData& paint)
{
    linkTo(colorLink, swatchId);
    color = normalized(paint).primaryColor();
    setFirstStop(gradient, color);
}

void Segment::applyLinkedStrokeGradient(const QString& swatchId, const GradientData& paint)
{
    linkTo(gradientLink, swatchId);
    // A swatch without stops becomes a solid paint in the stroke's present colour, so this must
    // run before color is overwritten below.
    GradientData next = paint.stops.empty() ? GradientData::solid(color) : paint;
    next.normalize();
    gradient = next;
    color = gradient.primaryColor();
    useSegmentColor = true;
    if (gradient.hasGradient())
        gradientColor = gradient.stops.back().color;
}

void Segment::applyLinkedFillColor(const QString& swatchId, const GradientData& paint)
{
    linkTo(fillColorLink, swatchId);
    fillColor = paint.primaryColor();
}

void Segment::materializeStrokeColor(const GradientData& paint)
{
    unlink(colorLink);
    color = normalized(paint).primaryColor();
    setFirstStop(gradient, color);
}

void Segment::materializeStrokeGradient(const GradientData& paint)
{
    unlink(gradientLink);
    // The right side is a finished copy before the assignment, so the segment's own gradient may
    // be passed in.
    gradient = normalized(paint);
    color = gradient.primaryColor();
    useSegmentColor = true;
    if (gradient.hasGradient())
        gradientColor = gradient.stops.back().color;
}

void Segment::materializeFillColor(const GradientData& paint)
{
    unlink(fillColorLink);
    // A fill holds a single colour here, so later stops of the paint are dropped.
    fillColor = paint.primaryColor();
}
