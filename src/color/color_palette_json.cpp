/*
 * Converts palettes, swatches and paints between their in-memory types and JSON objects. Writing
 * nests from palette to swatch to stops; reading mirrors it, with swatchFromJson gathering raw
 * paint values into PaintMembers and paintFromMembers building the paint from them. The two
 * directions are tied by the colour order marker: the writer puts it on the paint object, and the
 * reader uses it to choose how eight-digit stop colours are taken. A separate pair, encodePaintHex
 * and decodePaintHex, reduces a paint to a single colour text and needs no marker.
 */
#include "color/color_palette_json.h"

#include <QJsonArray>

namespace ColorPaletteJson {

namespace {

// Our paints write their stop colours as "#AARRGGBB" and say so with this marker on the paint
// object. Texts from elsewhere (and from files written before the marker) keep the older reading,
// where eight digits ending in FF and not starting with FF are RRGGBBAA: without the marker a
// half-transparent blue, "#800000ff", came back as opaque dark red, and projects saved then must
// still show what they showed.
const QLatin1String kColorOrderKey("colorOrder");
const QLatin1String kColorOrderArgb("argb");

// "#AARRGGBB" and "#RRGGBB" first (with `argbOnly` false, an eight-digit text ending in FF and not
// starting with FF is RRGGBBAA), then the toolkit's general parser on the whole text.
QColor paletteStopColor(const QString& text, bool argbOnly)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const QStringView digits = trimmed.startsWith(QLatin1Char('#')) ? trimmed.mid(1) : trimmed;
    bool ok = false;
    if (digits.size() == 8) {
        const uint value = digits.toUInt(&ok, 16);
        if (ok) {
            // A text starting with ff is excluded, so "#ff0000ff" is opaque blue with or without
            // the marker; "#11223344" is ARGB either way because it does not end in ff.
            const bool rgba = !argbOnly &&
                              digits.endsWith(QLatin1String("ff"), Qt::CaseInsensitive) &&
                              !digits.startsWith(QLatin1String("ff"), Qt::CaseInsensitive);
            // QColor takes red, green, blue, alpha, so the shifts follow the layout: "336699ff"
            // gives red 33, green 66, blue 99 and alpha ff here.
            if (rgba)
                return QColor((value >> 24) & 0xff, (value >> 16) & 0xff, (value >> 8) & 0xff,
                              value & 0xff);
            return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff,
                          (value >> 24) & 0xff);
        }
    } else if (digits.size() == 6) {
        const uint value = digits.toUInt(&ok, 16);
        if (ok)
            return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    }
    // Also reached when a six- or eight-character text is not hexadecimal: "darkblue" has eight
    // characters, fails the number parse and is found here as a colour name.
    return QColor::fromString(trimmed);
}

} // namespace

QJsonObject swatchToJson(const PaletteSwatch& swatch)
{
    QJsonArray stops;
    for (const GradientStop& stop : swatch.paint.stops) {
        stops.append(QJsonObject{{QStringLiteral("color"), stop.color.name(QColor::HexArgb)},
                                 {QStringLiteral("position"), stop.position}});
    }
    // The marker has to accompany stops written as HexArgb; without it a stop saved as "#800000ff"
    // would be read back in the older order.
    const QJsonObject paint{{QStringLiteral("angle"), swatch.paint.angle},
                            {kColorOrderKey, kColorOrderArgb},
                            {QStringLiteral("direction"), swatch.paint.direction()},
                            {QStringLiteral("stops"), stops},
                            {QStringLiteral("type"), swatch.paint.type}};
    return QJsonObject{{QStringLiteral("id"), swatch.id},
                       {QStringLiteral("kind"), swatch.kind == PaletteSwatch::Linked
                                                    ? QStringLiteral("linked")
                                                    : QStringLiteral("preset")},
                       {QStringLiteral("name"), swatch.name},
                       {QStringLiteral("paint"), paint}};
}

// Builds the paint in a local and assigns it at the very end, so a false return leaves the
// caller's paint as it was.
bool paintFromMembers(const PaintMembers& members, GradientData* paint)
{
    if (!members.hasStops)
        return false;
    GradientData working(QColor(255, 255, 255));
    // toInt falls back for a number with a fraction as well as for another type, so a type of 1.5
    // becomes 0.
    working.setType(members.type.toInt(0));
    working.setAngle(members.angle.toDouble(90.0));
    // The fallback is read from the working paint after type and angle are set, so a missing
    // direction keeps what those calls left.
    working.setDirection(members.direction.toInt(working.direction()));
    const bool argbOnly = members.colorOrder == kColorOrderArgb;
    std::vector<GradientStop> stops;
    stops.reserve(members.stops.size());
    for (const PaintMembers::Stop& stop : members.stops) {
        stops.push_back(
            GradientStop{stop.position.toDouble(0.0), paletteStopColor(stop.color, argbOnly)});
    }
    // Reached with "stops" present but empty or not an array; the result is the same as having no
    // "stops".
    if (stops.empty())
        return false;
    working.setStops(stops);
    *paint = std::move(working);
    return true;
}

int swatchKindFromText(const QString& text)
{
    return text == QLatin1String("linked") || text == QLatin1String("tag") ? PaletteSwatch::Linked
                                                                           : PaletteSwatch::Preset;
}

PaletteSwatch swatchFromJson(const QJsonObject& object)
{
    PaletteSwatch swatch;
    swatch.id = object.value(QStringLiteral("id")).toString();
    swatch.name = object.value(QStringLiteral("name")).toString();
    swatch.kind = swatchKindFromText(object.value(QStringLiteral("kind")).toString());
    const QJsonObject paint = object.value(QStringLiteral("paint")).toObject();
    PaintMembers members;
    const QJsonValue stopsValue = paint.value(QStringLiteral("stops"));
    // Presence counts here, not type: "stops": null passes, then toArray yields no elements and
    // paintFromMembers returns false.
    members.hasStops = !stopsValue.isUndefined();
    if (!members.hasStops)
        return swatch;
    members.type = paint.value(QStringLiteral("type"));
    members.angle = paint.value(QStringLiteral("angle"));
    members.direction = paint.value(QStringLiteral("direction"));
    members.colorOrder = paint.value(kColorOrderKey).toString();
    const QJsonArray stopArray = stopsValue.toArray();
    members.stops.reserve(std::size_t(stopArray.size()));
    for (const QJsonValue& value : stopArray) {
        const QJsonObject stop = value.toObject();
        members.stops.push_back({stop.value(QStringLiteral("position")),
                                 stop.value(QStringLiteral("color")).toString()});
    }
    // The result can be ignored because false means the swatch keeps its default paint.
    paintFromMembers(members, &swatch.paint);
    return swatch;
}

QJsonObject paletteToJson(const ColorPalette& palette)
{
    QJsonArray swatches;
    for (const PaletteSwatch& swatch : palette.swatches)
        swatches.append(swatchToJson(swatch));
    return QJsonObject{{QStringLiteral("builtIn"), palette.builtIn},
                       {QStringLiteral("id"), palette.id},
                       {QStringLiteral("name"), palette.name},
                       {QStringLiteral("swatches"), swatches}};
}

ColorPalette paletteFromJson(const QJsonObject& object)
{
    ColorPalette palette;
    palette.id = object.value(QStringLiteral("id")).toString();
    palette.name = object.value(QStringLiteral("name")).toString();
    palette.builtIn = object.value(QStringLiteral("builtIn")).toBool(false);
    const QJsonArray swatches = object.value(QStringLiteral("swatches")).toArray();
    palette.swatches.reserve(swatches.size());
    // An element that is not an object reads as an empty one and still appends a default swatch,
    // so count and positions match the array.
    for (const QJsonValue& value : swatches)
        palette.swatches.append(swatchFromJson(value.toObject()));
    return palette;
}

QString encodePaintHex(const GradientData& paint)
{
    return paint.primaryColor().name(QColor::HexArgb);
}

GradientData decodePaintHex(const QString& text, const GradientData& fallback)
{
    // Eight digits are alpha first here whatever the last two are, which matches what
    // encodePaintHex writes.
    const QColor color = QColor::fromString(text);
    return color.isValid() ? GradientData::solid(color) : fallback;
}

} // namespace ColorPaletteJson
