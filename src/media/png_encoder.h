#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as an 8-bit RGBA PNG (colour type 6, no interlace) on several threads: the
// rows are filtered and deflated in bands that join into one zlib stream, as a PNG reader expects.
// Meant for large pictures the program makes itself, where Qt's writer spends most of its time
// trying every row filter on one core. Any format is accepted; images that are not 32-bit ARGB
// are converted on a copy first, and premultiplied colours are written unpremultiplied, so the
// file decodes to what QImage::convertToFormat(QImage::Format_ARGB32) gives. `threads` 0 uses one
// per hardware thread. Returns an empty array for a null image or when zlib fails.
QByteArray encodePngFast(const QImage& image, int threads = 0);
