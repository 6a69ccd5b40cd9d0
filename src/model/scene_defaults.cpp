/*
 * Works out the starting background paint, canvas colour and tween type from stored settings, and
 * converts a paint to and from the XML text kept there. The paint is looked up in order: the
 * gradient text, then the single colour, then the built-in solid paint. The canvas colour is taken
 * from that same result, so the two agree. Without a settings object the built-in values answer.
 */
#include "model/scene_defaults.h"

#include "model/interpolation_options.h"
#include "seams/settings_access.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// A number from the text that is not finite counts as "not a number".
double finiteOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

QColor SceneDefaults::builtInDefaultCanvasColor()
{
    return QColor(242, 242, 240);
}

GradientData SceneDefaults::builtInDefaultBackgroundGradient()
{
    return GradientData::solid(builtInDefaultCanvasColor());
}

int SceneDefaults::builtInDefaultInterpolation()
{
    return InterpolationOptions::Linear;
}

QString SceneDefaults::defaultCanvasColorSettingKey()
{
    return QStringLiteral("scene/defaultcanvascolor");
}

QString SceneDefaults::defaultCanvasGradientSettingKey()
{
    return QStringLiteral("scene/defaultcanvasgradient");
}

QString SceneDefaults::defaultInterpolationSettingKey()
{
    return QStringLiteral("scene/defaultinterpolation");
}

QString SceneDefaults::encodeDefaultBackgroundGradient(const GradientData& paint)
{
    if (paint.stops.empty())
        return QString();
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("BackgroundGradient"));
    xml.writeAttribute(QStringLiteral("type"), QString::number(paint.type));
    // Three decimals are kept for the angle and the stop positions, so a position of 0.33333 comes
    // back as 0.333.
    xml.writeAttribute(QStringLiteral("angle"), QString::number(paint.angle, 'f', 3));
    xml.writeAttribute(QStringLiteral("direction"), QString::number(paint.direction()));
    for (const GradientStop& stop : paint.stops) {
        xml.writeEmptyElement(QStringLiteral("Stop"));
        xml.writeAttribute(QStringLiteral("position"), QString::number(stop.position, 'f', 3));
        // The #AARRGGBB form keeps the stop's alpha, which the plain colour name would drop.
        xml.writeAttribute(QStringLiteral("color"), stop.color.name(QColor::HexArgb));
    }
    xml.writeEndElement();
    return text;
}

GradientData SceneDefaults::decodeDefaultBackgroundGradient(const QString& text,
                                                            const GradientData& fallback)
{
    if (text.isEmpty())
        return fallback;
    QXmlStreamReader xml(text);
    // Skips the prolog up to the first element; text that is not XML ends the loop with a reader
    // error and falls back below.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("BackgroundGradient"))
        return fallback;

    GradientData paint;
    const QXmlStreamAttributes root = xml.attributes();
    // The type decides which attributes count: with it, the angle is read and the direction
    // ignored, although the encoder writes all three. The direction is used only for text that has
    // no type.
    if (root.hasAttribute(QStringLiteral("type"))) {
        paint.setType(root.value(QStringLiteral("type")).toString().toInt());
        if (root.hasAttribute(QStringLiteral("angle")))
            paint.setAngle(finiteOrZero(root.value(QStringLiteral("angle")).toString()));
    } else if (root.hasAttribute(QStringLiteral("direction"))) {
        paint.setDirection(root.value(QStringLiteral("direction")).toString().toInt());
    }

    std::vector<GradientStop> stops;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid)
            break; // the root ended, or the text is damaged: keep what was read
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Stop")) {
            const QXmlStreamAttributes a = xml.attributes();
            GradientStop stop;
            stop.position = finiteOrZero(a.value(QStringLiteral("position")).toString());
            stop.color = QColor(a.value(QStringLiteral("color")).toString());
            stops.push_back(stop);
        }
        // Reads on past this child's own end tag, so the end tag that stops the loop is the
        // root's. Without it the first Stop would end the reading and the others would be lost.
        xml.skipCurrentElement();
    }
    // A root without any Stop gives the whole fallback; its type and angle are dropped.
    if (stops.empty())
        return fallback;
    paint.setStops(stops);
    return paint;
}

GradientData SceneDefaults::defaultBackgroundGradient(const SettingsAccess* settings)
{
    if (!settings)
        return builtInDefaultBackgroundGradient();
    const QString gradientText = settings->getSettingValueString(defaultCanvasGradientSettingKey());
    if (!gradientText.isEmpty()) {
        // An empty stop list serves as the mark of failed decoding, so damaged gradient text moves
        // on to the stored colour instead of ending the search.
        GradientData noStops;
        noStops.stops.clear();
        const GradientData decoded = decodeDefaultBackgroundGradient(gradientText, noStops);
        if (!decoded.stops.empty())
            return decoded;
    }
    const QString colorText = settings->getSettingValueString(defaultCanvasColorSettingKey());
    if (!colorText.isEmpty()) {
        const QColor color(colorText);
        if (color.isValid())
            return GradientData::solid(color);
    }
    return builtInDefaultBackgroundGradient();
}

QColor SceneDefaults::defaultCanvasColor(const SettingsAccess* settings)
{
    // With both settings stored, the answer comes from the gradient, not from the colour setting.
    return defaultBackgroundGradient(settings).primaryColor();
}

int SceneDefaults::defaultInterpolation(const SettingsAccess* settings)
{
    // The presence test keeps an absent setting apart from a stored 0, which is a tween number in
    // its own right.
    if (!settings || !settings->hasSettingValue(defaultInterpolationSettingKey()))
        return builtInDefaultInterpolation();
    return InterpolationOptions::clampTweenType(
        settings->getSettingValueInt(defaultInterpolationSettingKey()));
}
