/*
 * Turns a paint into a readable, translated name and keeps names apart within a palette. A colour
 * is reduced to hue, saturation and value and matched against thresholds, a gradient is named
 * after its primary colour, and a number is added if the name is taken. The order of the tests
 * matters, since earlier ones claim ranges that later ones would also match.
 */
#include "color/color_swatch_naming.h"

#include <QObject>

namespace ColorSwatchNaming {

namespace {

QString hueWord(int hue)
{
    // Red lies across the point where hue wraps, so 350 and 10 both land here. The tests below
    // rise in order, each relying on the smaller hues having been dealt with. The hue must be a
    // real one: Qt's -1 for greys would come out as red, which `describeColor` prevents by
    // handling low saturation first.
    if (hue < 15 || hue >= 345)
        return QObject::tr("red");
    if (hue < 40)
        return QObject::tr("orange");
    if (hue < 64)
        return QObject::tr("yellow");
    if (hue < 85)
        return QObject::tr("lime");
    if (hue < 150)
        return QObject::tr("green");
    if (hue < 180)
        return QObject::tr("teal");
    if (hue < 210)
        return QObject::tr("cyan");
    if (hue < 250)
        return QObject::tr("blue");
    if (hue < 290)
        return QObject::tr("purple");
    if (hue < 330)
        return QObject::tr("magenta");
    return QObject::tr("pink");
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

bool nameTaken(const QList<PaletteSwatch>& swatches, const QString& name)
{
    // Case is ignored, so "red" counts as taken when the palette has "Red".
    for (const PaletteSwatch& swatch : swatches) {
        if (swatch.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString describeColor(const QColor& color)
{
    if (!color.isValid())
        return QObject::tr("Color");
    int h = 0;
    int s = 0;
    int v = 0;
    color.getHsv(&h, &s, &v);
    // Nearly colourless colours are named by brightness alone, as their hue says little or is
    // undefined.
    if (s <= 19) {
        if (v >= 245)
            return QObject::tr("White");
        if (v >= 200)
            return QObject::tr("Light gray");
        if (v >= 140)
            return QObject::tr("Gray");
        if (v >= 80)
            return QObject::tr("Dark gray");
        if (v >= 35)
            return QObject::tr("Near black");
        return QObject::tr("Black");
    }
    // Brown is a muted, not too bright orange, so it has to be caught before the hue word is
    // chosen: RGB 150, 120, 100 has hue 24, saturation 85 and value 150 and becomes "Brown", not
    // "Orange". Being tested before the dark case, it also covers very dark colours in this range.
    if (v <= 184 && s <= 89 && h >= 15 && h <= 44)
        return capitalised(QObject::tr("brown"));
    const QString word = hueWord(h);
    // Value decides the prefix: RGB 255, 100, 100 gives "Light red" and RGB 0, 0, 50 gives "Dark
    // blue".
    if (v >= 248)
        return capitalised(QObject::tr("light %1").arg(word));
    if (v <= 55)
        return capitalised(QObject::tr("dark %1").arg(word));
    return capitalised(word);
}

QString describePaint(const GradientData& paint)
{
    const QString name = describeColor(paint.primaryColor());
    return paint.stops.size() > 1 ? QObject::tr("%1 gradient").arg(name) : name;
}

QString uniqueSwatchName(const QList<PaletteSwatch>& swatches, const QString& wanted)
{
    QString name = wanted.trimmed();
    if (name.isEmpty())
        name = QObject::tr("Color");
    if (!nameTaken(swatches, name))
        return name;
    // With "Red" and "Red 2" taken the result is "Red 3". Once 999 is passed the plain name is
    // returned although it is a duplicate, so callers must not use names as keys.
    for (int n = 2; n <= 999; ++n) {
        const QString numbered = QStringLiteral("%1 %2").arg(name, QString::number(n));
        if (!nameTaken(swatches, numbered))
            return numbered;
    }
    return name;
}

QString suggestSwatchName(const GradientData& paint, const QList<PaletteSwatch>& swatches)
{
    return uniqueSwatchName(swatches, describePaint(paint));
}

} // namespace ColorSwatchNaming
