#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

// The text forms of numbers and colours in the scene document, and their readers. Numbers read
// from a file are outside input: what does not parse, does not fit or is not finite reads as 0.
namespace SceneXmlValues {

// printf's %g with the given number of significant digits.
QString realText(double value, int precision);
// Fixed notation with the given number of decimals.
QString fixedText(double value, int decimals);
// "#" and eight lower-case hexadecimal digits: alpha, red, green, blue.
QString colorText(const QColor& color);

int intFromText(QStringView text);
double realFromText(QStringView text);
// The toolkit's colour-name parser; an invalid colour when the text is none.
QColor colorFromText(QStringView text);

} // namespace SceneXmlValues
