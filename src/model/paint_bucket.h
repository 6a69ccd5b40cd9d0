#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <deque>

// Region fill and region listing on 32-bit ARGB rasters (not premultiplied). These work on pixels
// only; the bucket tool that fills vector shapes is a different feature.

// True when |a - b| < tolerance.
bool areAlmostEqual(int a, int b, int tolerance);

// True when red, green and blue each differ by at most `tolerance`; alpha is ignored.
bool areColorsAlmostEqual(QRgb a, QRgb b, int tolerance);

// The 4-connected pixels similar to the seed pixel (each colour channel within 15), in the order
// visited. The image must be QImage::Format_ARGB32; for any other format, or a seed outside the
// image, the result is empty and `ok` (when given) is set to false.
std::deque<QPoint> GetPoints(QImage& image, QPoint seed, bool* ok = nullptr);

// Clears the region of GetPoints to fully transparent black, converting the image to
// QImage::Format_ARGB32 first when needed.
void FloodFill(QImage& image, QPoint seed);

// Knock-out fill of the 4-connected region around (x, y) whose colour is within 14 of the seed's in
// each of red, green and blue, with the colour (red, green, blue, alpha). Does nothing unless the
// image is a non-empty QImage::Format_ARGB32 image and the seed lies inside it.
void usePaintBucket(QImage& image, int x, int y, int red, int green, int blue, int alpha);
