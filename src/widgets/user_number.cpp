/*
 * Formats numbers with the system locale, adding the separator option to those the locale already
 * has.
 */
#include "widgets/user_number.h"

QLocale userNumberLocale()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString userNumber(double value, char format, int precision)
{
    return userNumberLocale().toString(value, format, precision);
}
