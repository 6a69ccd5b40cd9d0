#pragma once

#include "color/color_palette.h"

#include <QJsonObject>
#include <QJsonValue>

#include <vector>

// The JSON form of swatches and palettes, as palette files and the project document keep them.
// The readers never fail: what is missing or of another type takes its default.
namespace ColorPaletteJson {

QJsonObject swatchToJson(const PaletteSwatch& swatch);
PaletteSwatch swatchFromJson(const QJsonObject& object);
// The members of a swatch's "paint" object that the reader looks at: numbers as the JSON value
// found (undefined when absent), texts as `QJsonValue::toString` gives them ("" for another type).
// Both the document reader above and the scanning reader of palette files fill this in and take the
// paint from the one function below, so that they agree.
struct PaintMembers
{
    bool hasStops = false; // "stops" present, whatever its type
    QJsonValue type;
    QJsonValue angle;
    QJsonValue direction;
    QString colorOrder;
    struct Stop
    {
        QJsonValue position;
        QString color;
    };
    std::vector<Stop> stops; // the elements of "stops" when it is an array
};
// The paint those members describe, or false when they leave the swatch's default paint.
bool paintFromMembers(const PaintMembers& members, GradientData* paint);
// "linked" and the older "tag" are linked swatches; anything else is a preset.
int swatchKindFromText(const QString& text);

// {id, name, builtIn, swatches}.
QJsonObject paletteToJson(const ColorPalette& palette);
ColorPalette paletteFromJson(const QJsonObject& object);

// "#aarrggbb" of the paint's first stop (opaque white without stops).
QString encodePaintHex(const GradientData& paint);
// A solid paint of what the toolkit's colour parser reads from the whole text ("#rgb", "#rrggbb",
// "#aarrggbb", colour names...), or the fallback when it reads no colour.
GradientData decodePaintHex(const QString& text, const GradientData& fallback);

} // namespace ColorPaletteJson
