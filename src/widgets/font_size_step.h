#pragma once

#include <QFont>

#include <algorithm>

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

// The font one size smaller, not below 7 points (9 pixels where it is sized in pixels), which
// small labels keep readable at.
inline QFont fontOneSizeSmaller(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 1));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(9, font.pixelSize() - 1));
    return font;
}
