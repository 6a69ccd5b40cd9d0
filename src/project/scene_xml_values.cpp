#include "project/scene_xml_values.h"

#include <cmath>

namespace SceneXmlValues {

QString realText(double value, int precision)
{
    return QString::number(value, 'g', precision);
}

QString fixedText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString colorText(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

int intFromText(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

double realFromText(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // An infinity or NaN would survive every later clamp and comparison unnoticed.
    return ok && std::isfinite(value) ? value : 0.0;
}

QColor colorFromText(QStringView text)
{
    return QColor::fromString(text);
}

} // namespace SceneXmlValues
