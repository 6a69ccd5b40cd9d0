#pragma once

#include <QByteArray>

// Whether the bytes are a sound file the program can decode (WAV, MP3, FLAC or Ogg with at least
// one frame). Used before bytes named by a document are taken into a saved project.
bool bytesDecodeAsSound(const QByteArray& bytes);
