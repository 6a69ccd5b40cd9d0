#pragma once

#include "color/color_palette.h"

#include <QJsonObject>

// The JSON form of swatches and palettes, as palette files and the project document keep them.
// The readers never fail: what is missing or of another type takes its default.
namespace ColorPaletteJson {

QJsonObject swatchToJson(const PaletteSwatch& swatch);
PaletteSwatch swatchFromJson(const QJsonObject& object);
// {id, name, builtIn, swatches}.
QJsonObject paletteToJson(const ColorPalette& palette);
ColorPalette paletteFromJson(const QJsonObject& object);

// "#aarrggbb" of the paint's first stop (opaque white without stops).
QString encodePaintHex(const GradientData& paint);
// A solid paint of what the toolkit's colour parser reads from the whole text ("#rgb", "#rrggbb",
// "#aarrggbb", colour names...), or the fallback when it reads no colour.
GradientData decodePaintHex(const QString& text, const GradientData& fallback);

} // namespace ColorPaletteJson
