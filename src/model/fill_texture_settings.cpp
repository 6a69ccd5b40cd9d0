/*
 * Compares texture settings, with a tolerance for the photo adjustments and exactly for equality,
 * and defines the metatype the header declares.
 */
#include "model/fill_texture_settings.h"

#include <cmath>

bool FillTextureSettings::hasPhotoAdjustments() const
{
    // A value such as 1.0000001, off only by rounding, still counts as neutral.
    auto differs = [](double v) { return std::abs(v - 1.0) > 1e-6; };
    return differs(brightness) || differs(contrast) || differs(saturation);
}

bool FillTextureSettings::operator==(const FillTextureSettings& other) const
{
    return index == other.index && scale == other.scale && scaleX == other.scaleX &&
           scaleY == other.scaleY && rotation == other.rotation &&
           tintWithFillColor == other.tintWithFillColor && brightness == other.brightness &&
           contrast == other.contrast && saturation == other.saturation &&
           strength == other.strength;
}

VK_DEFINE_METATYPE(FillTextureSettings)
