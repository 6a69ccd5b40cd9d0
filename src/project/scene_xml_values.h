#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

// The text forms of numbers and colours in the scene document, and their readers. Numbers read
// from a file are outside input: what does not parse, does not fit or is not finite reads as 0.
namespace SceneXmlValues {

// printf's %g with the given number of significant digits, as QString::number(value, 'g',
// precision) gives it (a negative zero is "0", an exact tie rounds away from zero).
QString realText(double value, int precision);
// The same text in ASCII, written to `out` (room for kRealTextCapacity characters, enough for
// any precision up to 30); its length.
constexpr int kRealTextCapacity = 48;
int realTextAscii(double value, int precision, char* out);
// Fixed notation with the given number of decimals.
QString fixedText(double value, int decimals);
// "#" and eight lower-case hexadecimal digits: alpha, red, green, blue.
QString colorText(const QColor& color);

int intFromText(QStringView text);
double realFromText(QStringView text);
// The toolkit's colour-name parser; an invalid colour when the text is none.
QColor colorFromText(QStringView text);

} // namespace SceneXmlValues
