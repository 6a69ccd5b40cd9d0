#include "project/scene_xml_values.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace SceneXmlValues {

namespace {

// The shortest digits that read back as the value, rounded to `precision` digits, give the value
// correctly rounded, except where those digits are exactly one more ending in 5: the value itself
// may then be a tie, decided by the toolkit's exact conversion. (For normal numbers and up to
// 15 digits, a decimal of `precision` digits between the value and its shortest digits would be
// shorter digits that read back as the value.) -1 where the toolkit must decide.
int fastRealText(double value, int precision, char* out)
{
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    if (precision < 1 || precision > 15 || !std::isfinite(value) ||
        std::abs(value) < std::numeric_limits<double>::min())
        return -1;
    char shortest[40];
    const auto written =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    if (written.ec != std::errc())
        return -1;
    const char* c = shortest;
    const bool negative = *c == '-';
    if (negative)
        ++c;
    char digits[24];
    int n = 0;
    for (; c < written.ptr && *c != 'e'; ++c) {
        if (*c != '.' && n < 24)
            digits[n++] = *c;
    }
    if (c >= written.ptr)
        return -1;
    int exponent = 0;
    const char* exponentText = c + 1 + (c[1] == '+' ? 1 : 0);
    if (std::from_chars(exponentText, written.ptr, exponent).ec != std::errc())
        return -1;
    if (n == precision + 1 && digits[precision] == '5')
        return -1;
    if (n > precision) {
        const bool up = digits[precision] >= '5';
        n = precision;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                ++exponent;
            }
        }
    }
    while (n > 1 && digits[n - 1] == '0')
        --n;

    // %g: scientific below 1e-4 and from 10^precision on, fixed otherwise; no trailing zeros.
    char* o = out;
    if (negative)
        *o++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, std::size_t(n - 1));
            o += n - 1;
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 4, magnitude).ptr;
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *o++ = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            *o++ = '.';
            std::memcpy(o, digits + exponent + 1, std::size_t(n - exponent - 1));
            o += n - exponent - 1;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        std::memcpy(o, digits, std::size_t(n));
        o += n;
    }
    return int(o - out);
}

} // namespace

int realTextAscii(double value, int precision, char* out)
{
    const int fast = fastRealText(value, precision, out);
    if (fast >= 0)
        return fast;
    const QByteArray text = QString::number(value, 'g', precision).toLatin1();
    const int length = int(std::min<qsizetype>(text.size(), kRealTextCapacity));
    std::memcpy(out, text.constData(), std::size_t(length));
    return length;
}

QString realText(double value, int precision)
{
    char text[kRealTextCapacity];
    const int fast = fastRealText(value, precision, text);
    return fast >= 0 ? QString::fromLatin1(text, fast) : QString::number(value, 'g', precision);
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
