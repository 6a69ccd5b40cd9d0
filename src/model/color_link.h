#ifndef VK_MODEL_COLOR_LINK_H
#define VK_MODEL_COLOR_LINK_H

#include <QMetaType>
#include <QString>

// Binds a colour slot to a swatch of the project palette. A slot follows the swatch only while
// linked is on and swatchId is not empty; otherwise it keeps its own colour.
struct ColorLink
{
    bool linked = false;
    QString swatchId;

    // The ids are compared even when both links are off.
    friend bool operator==(const ColorLink& a, const ColorLink& b)
    {
        return a.linked == b.linked && a.swatchId == b.swatchId;
    }
    friend bool operator!=(const ColorLink& a, const ColorLink& b) { return !(a == b); }
};

Q_DECLARE_METATYPE(ColorLink)

#endif // VK_MODEL_COLOR_LINK_H
