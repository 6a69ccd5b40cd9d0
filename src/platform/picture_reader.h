#pragma once

#include <QImage>

class QImageReader;

// Reads a picture as QImageReader::read does, except for the kinds of file Qt's own decoders get
// wrong, which are decoded here the way the file says:
// - a 16-bit RGB PNG with a transparent colour (a tRNS chunk) is read as if it held four samples
//   a pixel, so every pixel comes out shifted and garbled; here the full 16-bit samples are
//   compared with the transparent colour, which becomes alpha 0, before they are reduced;
// - a 16-bit BMP has its 5- and 6-bit channels shifted up (31 becomes 248, not 255); here each
//   channel is scaled to the full 0..255 range, rounded.
// The reader's clip and scale settings apply to the result as they would to Qt's. The reader's
// device holds the whole file from position 0 (a file name, or a buffer of the bytes). On
// failure the reader's own read runs, so its errorString() tells what is wrong.
bool readPicture(QImageReader& reader, QImage* image);
QImage readPicture(QImageReader& reader);

// The two decoders on their own, for bytes already in memory: a null image when the bytes are
// not a file of that kind (or are damaged), so the caller can fall back to Qt.
QImage decodeSixteenBitRgbPngWithTransparentColour(const QByteArray& bytes,
                                                   const QImageReader& settings);
QImage decodeSixteenBitBmp(const QByteArray& bytes, qint64 allocationLimitBytes);
