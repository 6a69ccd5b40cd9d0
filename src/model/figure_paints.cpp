// The four paints of a figure: stroke colour, fill, text fill and text outline, each with its
// palette link.
#include "model/figure.h"

#include "model/linked_paint.h"

namespace {

// Text outline colour used when a paint arrives without stops.
const QColor kTextStrokeDefault(1, 200, 200);

void paintsUnlink(ColorLink& link)
{
    link.linked = false;
    link.swatchId.clear();
}

void paintsLinkTo(ColorLink& link, const QString& swatchId)
{
    link.linked = true;
    link.swatchId = swatchId;
}

// Only the first stop changes, so a red-to-blue gradient set to green becomes green-to-blue. A
// paint without stops is replaced by a solid one, since front() on an empty list is undefined.
void paintsSetFirstStop(GradientData& paint, const QColor& c)
{
    if (paint.stops.empty())
        paint = GradientData::solid(c);
    else
        paint.stops.front().color = c;
}

// The paint, or a one-stop paint of the fallback when it has no stops.
GradientData orSolid(const GradientData& paint, const QColor& fallback)
{
    return paint.stops.empty() ? GradientData::solid(fallback) : paint;
}

} // namespace

QColor Figure::getColor() const
{
    return LinkedPaint::color(colorLink, color);
}

// The result is a reference; a caller that needs the paint to outlast later changes must copy it,
// as fillPaintData does.
const GradientData& Figure::getFillGradient() const
{
    return LinkedPaint::gradientRef(fillLink, fillGradient);
}

QColor Figure::getFillColor() const
{
    return getFillGradient().primaryColor();
}

// Normalising works on the copy, so reading the fill leaves the figure's own mode, texture and
// gradient as they were.
FillPaintData Figure::fillPaintData() const
{
    FillPaintData data;
    data.gradient = getFillGradient();
    data.mode = fillPaintMode;
    data.texture = fillTexture;
    normalizeFillPaintData(data);
    return data;
}

const GradientData& Figure::getTextGradient() const
{
    return LinkedPaint::gradientRef(textGradientLink, textGradient);
}

const GradientData& Figure::getTextStrokeGradient() const
{
    return LinkedPaint::gradientRef(textStrokeLink, textStrokeGradient);
}

QColor figureTextStrokeColor(const Figure& figure)
{
    return figure.getTextStrokeGradient().primaryColor();
}

// The text fill's first stop follows the stroke colour, while its other stops stay.
void Figure::setColor(const QColor& c)
{
    paintsUnlink(colorLink);
    color = c;
    paintsSetFirstStop(textGradient, c);
}

// The stroke holds one colour, so a gradient is reduced to its primary colour. The text fill takes
// the whole paint only if it has no stops; otherwise just its first stop changes.
void Figure::applyLinkedStrokeColor(const QString& swatchId, const GradientData& paint)
{
    paintsLinkTo(colorLink, swatchId);
    GradientData normalized = paint;
    normalized.normalize();
    color = normalized.primaryColor();
    if (textGradient.stops.empty())
        textGradient = normalized;
    else
        textGradient.stops.front().color = color;
}

void Figure::materializeStrokeColor(const GradientData& paint)
{
    applyLinkedStrokeColor(QString(), paint);
    // Must come last, because the call above marks the link as linked. The other materialize
    // methods rely on the same order.
    paintsUnlink(colorLink);
}

void Figure::setFillColor(const QColor& c)
{
    // Checked before unlinking, so an invalid colour leaves both the paint and its palette link
    // untouched.
    if (!c.isValid())
        return;
    paintsUnlink(fillLink);
    paintsSetFirstStop(fillGradient, c);
}

void Figure::setFillGradient(const GradientData& paint)
{
    paintsUnlink(fillLink);
    fillGradient = orSolid(paint, QColor(0, 0, 0));
}

// The fallback comes before normalize(), which therefore gets a paint with at least one stop.
void Figure::applyLinkedFillPaint(const QString& swatchId, const GradientData& paint)
{
    paintsLinkTo(fillLink, swatchId);
    fillGradient = orSolid(paint, QColor(0, 0, 0));
    fillGradient.normalize();
}

void Figure::materializeFillPaint(const GradientData& paint)
{
    applyLinkedFillPaint(QString(), paint);
    paintsUnlink(fillLink);
}

// `color` serves as the fallback before it is overwritten: with a blue `color`, a paint without
// stops becomes solid blue. Afterwards `color` follows the new paint.
void Figure::setTextGradient(const GradientData& paint)
{
    paintsUnlink(textGradientLink);
    textGradient = orSolid(paint, color);
    color = textGradient.primaryColor();
}

void Figure::applyLinkedTextFill(const QString& swatchId, const GradientData& paint)
{
    paintsLinkTo(textGradientLink, swatchId);
    textGradient = orSolid(paint, color);
    textGradient.normalize();
    color = textGradient.primaryColor();
}

void Figure::materializeTextFill(const GradientData& paint)
{
    applyLinkedTextFill(QString(), paint);
    paintsUnlink(textGradientLink);
}

void Figure::setTextStrokeColor(const QColor& c)
{
    if (!c.isValid())
        return;
    paintsUnlink(textStrokeLink);
    paintsSetFirstStop(textStrokeGradient, c);
}

void Figure::setTextStrokeGradient(const GradientData& paint)
{
    paintsUnlink(textStrokeLink);
    textStrokeGradient = orSolid(paint, kTextStrokeDefault);
}

// Unlike the text fill, the outline has no separate colour member to update; figureTextStrokeColor
// derives the colour from the gradient.
void Figure::applyLinkedTextStroke(const QString& swatchId, const GradientData& paint)
{
    paintsLinkTo(textStrokeLink, swatchId);
    textStrokeGradient = orSolid(paint, kTextStrokeDefault);
    textStrokeGradient.normalize();
}

void Figure::materializeTextStroke(const GradientData& paint)
{
    applyLinkedTextStroke(QString(), paint);
    paintsUnlink(textStrokeLink);
}
