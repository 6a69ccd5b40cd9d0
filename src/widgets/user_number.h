#pragma once

#include <QLocale>
#include <QString>

// Numbers the user reads are written in the user's own locale (decimal comma where that is the
// custom) but without group separators, which would make short labels and fields harder to
// read and to type back. Files and peers keep the C locale.
QLocale userNumberLocale();
QString userNumber(double value, char format, int precision);
