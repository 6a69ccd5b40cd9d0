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

} // namespace ColorPaletteJson
