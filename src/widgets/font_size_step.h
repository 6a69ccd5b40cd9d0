#pragma once

#include <QFont>

// The font one size larger: a point where it is sized in points, else a pixel. The program's own
// font is sized in pixels, which leaves its point size at -1.
inline QFont fontOneSizeLarger(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + 1);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 1);
    return font;
}
