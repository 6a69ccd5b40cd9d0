/*
 * Holds a region's fill and outline paints and keeps their duplicated state in step. The paint
 * getters read through the link, so callers need not ask whether a paint is linked, while the
 * setters drop the link before they change the local copy. The applyLinked methods turn the link
 * on and also store the given paint locally; the materialize methods store a paint and leave the
 * link off.
 */
#include "model/polyfill.h"

#include "model/linked_paint.h"

namespace {

void polyfillUnlink(ColorLink& link)
{
    link.linked = false;
    link.swatchId.clear();
}

} // namespace

Polyfill::Polyfill() = default;

// QObject cannot be copied, so the base starts fresh: the copy has no parent, object name or
// connections from the source.
Polyfill::Polyfill(const Polyfill& other) : QObject()
{
    copyFieldsFrom(other);
}

Polyfill& Polyfill::operator=(const Polyfill& other)
{
    if (this != &other)
        copyFieldsFrom(other);
    return *this;
}

Polyfill::~Polyfill() = default;

// A new field must be added here by hand, or copies will not receive it.
void Polyfill::copyFieldsFrom(const Polyfill& other)
{
    segmentIds = other.segmentIds;
    points = other.points;
    startPoint = other.startPoint;
    path = other.path;
    id = other.id;
    color = other.color;
    strokeColor = other.strokeColor;
    strokeGradient = other.strokeGradient;
    strokeLink = other.strokeLink;
    strokeWidth = other.strokeWidth;
    drawOrder = other.drawOrder;
    strokePath = other.strokePath;
    gradient = other.gradient;
    gradientColor = other.gradientColor;
    gradientLink = other.gradientLink;
}

const GradientData& Polyfill::getGradient() const
{
    return LinkedPaint::gradientRef(gradientLink, gradient);
}

QColor Polyfill::getColor() const
{
    return getGradient().primaryColor();
}

bool Polyfill::getUseGradient() const
{
    return getGradient().hasGradient();
}

int Polyfill::getGradientDirection() const
{
    return getGradient().direction();
}

QColor Polyfill::getGradientColor() const
{
    const GradientData& paint = getGradient();
    return paint.hasGradient() ? paint.stops.back().color : gradientColor;
}

const GradientData& Polyfill::getStrokeGradient() const
{
    return LinkedPaint::gradientRef(strokeLink, strokeGradient);
}

// Changes just the first stop, so the other stops of a gradient survive; an empty list gets one
// stop so that the first stop still mirrors color.
void Polyfill::setColor(const QColor& c)
{
    polyfillUnlink(gradientLink);
    color = c;
    if (gradient.stops.empty())
        gradient.stops.push_back(GradientStop{0.0, c});
    else
        gradient.stops.front().color = c;
}

void Polyfill::setGradient(const GradientData& paint)
{
    polyfillUnlink(gradientLink);
    gradient = paint;
    gradient.normalize();
    color = gradient.primaryColor();
    if (gradient.hasGradient())
        gradientColor = gradient.stops.back().color;
}

// On a solid fill the colour is just remembered, and setUseGradient passes it on later.
void Polyfill::setGradientColor(const QColor& c)
{
    polyfillUnlink(gradientLink);
    if (gradient.hasGradient())
        gradient.stops.back().color = c;
    else
        gradientColor = c;
}

void Polyfill::setGradientDirection(int preset)
{
    polyfillUnlink(gradientLink);
    gradient.setDirection(preset);
}

void Polyfill::setUseGradient(bool on)
{
    polyfillUnlink(gradientLink);
    gradient.setUseGradient(on, color, gradientColor);
}

void Polyfill::setStrokeGradient(const GradientData& paint)
{
    polyfillUnlink(strokeLink);
    strokeGradient = paint;
    strokeGradient.normalize();
    strokeColor = strokeGradient.primaryColor();
}

// Sets the link itself rather than going through setGradient, which would clear it. A paint
// without stops becomes a solid fill in the current colour.
void Polyfill::applyLinkedFillPaint(const QString& swatchId, const GradientData& paint)
{
    gradientLink.linked = true;
    gradientLink.swatchId = swatchId;
    gradient = paint.stops.empty() ? GradientData::solid(color) : paint;
    gradient.normalize();
    color = gradient.primaryColor();
}

void Polyfill::applyLinkedStrokeOutline(const QString& swatchId, const GradientData& paint)
{
    strokeLink.linked = true;
    strokeLink.swatchId = swatchId;
    strokeGradient = paint.stops.empty() ? GradientData::solid(strokeColor) : paint;
    strokeGradient.normalize();
    strokeColor = strokeGradient.primaryColor();
}

void Polyfill::materializeFillPaint(const GradientData& paint)
{
    setGradient(paint);
}

void Polyfill::materializeStrokeOutline(const GradientData& paint)
{
    setStrokeGradient(paint);
}
