#pragma once

#include "model/color_link.h"
#include "model/gradient.h"

#include <QColor>

// What a colour slot linked to a palette swatch shows. The swatches belong to the project palette,
// which the records cannot reach: the palette code installs one lookup when the program loads, and
// the records' paint getters resolve their links through it. Resolution stays lazy and uncached,
// so a swatch edit shows on the next read.
namespace LinkedPaint {

// The paint of the swatch a link names while the link is on and the swatch exists, else null.
// The pointer is valid until the palette's swatches change.
using Lookup = const GradientData* (*)(const ColorLink& link);

// Replaces the lookup and returns the one it replaces. Without a lookup every slot shows its own
// paint.
Lookup setLookup(Lookup lookup);

// The linked swatch's paint, else the slot's own. Valid only until the palette's swatches or the
// slot change; read it at once.
const GradientData& gradientRef(const ColorLink& link, const GradientData& stored);
// The primary colour of the linked swatch's paint, else the slot's own colour.
QColor color(const ColorLink& link, const QColor& stored);

} // namespace LinkedPaint
