/*
 * Resolves a slot's link through one program-wide function pointer and falls back to the stored
 * value when it is unset or finds no paint.
 */
#include "model/linked_paint.h"

namespace LinkedPaint {

namespace {

// Set once while the program loads, before anything reads a paint.
constinit Lookup g_lookup = nullptr;

const GradientData* linkedPaintOf(const ColorLink& link)
{
    return g_lookup ? g_lookup(link) : nullptr;
}

} // namespace

Lookup setLookup(Lookup lookup)
{
    // Handing back the old lookup lets a caller restore it later.
    const Lookup previous = g_lookup;
    g_lookup = lookup;
    return previous;
}

const GradientData& gradientRef(const ColorLink& link, const GradientData& stored)
{
    if (const GradientData* paint = linkedPaintOf(link))
        return *paint;
    // This is the caller's own object, so it must outlive the returned reference.
    return stored;
}

QColor color(const ColorLink& link, const QColor& stored)
{
    if (const GradientData* paint = linkedPaintOf(link))
        return paint->primaryColor();
    return stored;
}

} // namespace LinkedPaint
