#ifndef VK_MODEL_FILL_TEXTURE_SETTINGS_H
#define VK_MODEL_FILL_TEXTURE_SETTINGS_H

#include "model/metatype_out_of_line.h"

#include <QMetaType>

// How a fill texture is laid over an area. Values are not clamped when stored.
struct FillTextureSettings
{
    int index = 0;        // texture index; 0 or below means no texture
    double scale = 128.0; // scene length of one repeat along the texture's longer side
    double scaleX = 1.0;  // exactly 0 is read as 1 wherever it is used
    double scaleY = 1.0;  // exactly 0 is read as 1 wherever it is used
    double rotation = 0.0;
    bool tintWithFillColor = false; // tint a colour-keeping texture with the fill colour anyway
    double brightness = 1.0;
    double contrast = 1.0;
    double saturation = 1.0;
    double strength = 1.0; // clamped to 0..1 when drawn

    // Brightness, contrast or saturation differ from 1 by more than 1e-6; strength does not count.
    bool hasPhotoAdjustments() const;

    // All ten fields exactly equal (a NaN is never equal).
    bool operator==(const FillTextureSettings& other) const;
    bool operator!=(const FillTextureSettings& other) const { return !(*this == other); }
};

VK_DECLARE_METATYPE(FillTextureSettings)

#endif // VK_MODEL_FILL_TEXTURE_SETTINGS_H
