#pragma once

#include <QColor>
#include <QImage>

// A keyed copy of a picture for display: pixels close to the key colour become transparent,
// pixels far from it stay opaque, and a soft band between the two fades. Only the live view and
// the line-up picture are keyed; captured files never are.
class ChromaKeyPreview
{
public:
    struct Params
    {
        // Only red, green and blue are used.
        QColor color{0, 180, 0};
        // Distance below which a pixel is fully transparent, 0 to 1.
        double tolerance = 0.25;
        // Width of the fading band above the tolerance, 0.00001 to 1.
        double softness = 0.08;
    };

    // The keyed picture in ARGB32 (not premultiplied), at most 960 pixels wide (wider pictures
    // are scaled down smoothly); a null image for a null or empty input.
    static QImage apply(const QImage& image, const Params& params);

    static constexpr int maxWidth = 960;
};
