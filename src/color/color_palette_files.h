#pragma once

#include "color/color_palette.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The files palettes travel in: the user palette library "palettes.json" and ".vkpalette" files,
// both {"version": 1, "palettes": [...]}; an imported file may also be one bare palette object.
// These read bytes only, so the fuzz target and the store share them.
namespace ColorPaletteFiles {

// Larger files, or files holding more swatches, are refused before their palettes are built: a
// real library holds a few thousand swatches in well under a megabyte.
inline constexpr std::int64_t kMaxFileBytes = 16LL * 1024 * 1024;
inline constexpr int kMaxSwatches = 200000;

enum class ReadStatus {
    Read,     // one or more palettes, or a library with none
    Invalid,  // not JSON, not an object, or over the limits
    NoPalette // an import that holds nothing to take
};

// The library: every element of "palettes" with a non-empty id, `builtIn` cleared. Read for an
// object (whatever "palettes" holds), Invalid otherwise.
ReadStatus readLibrary(const QByteArray& bytes, QList<ColorPalette>* palettes);
// The same through a JSON document only: what `readLibrary` falls back on where its scanner is
// not sure, and what the tests hold the scanner to.
ReadStatus readLibraryDocument(const QByteArray& bytes, QList<ColorPalette>* palettes);

// One palette object, as a built-in palette resource holds it: false when the bytes are not a
// JSON object. Ids, names and `builtIn` are left as the file has them.
bool readPaletteObject(const QByteArray& bytes, ColorPalette* palette);
// The same through a JSON document only.
bool readPaletteObjectDocument(const QByteArray& bytes, ColorPalette* palette);

// An imported file: the "palettes" array as the library reads it, or else one bare palette
// object (one with "swatches") when its name is not empty. Ids are left as the file has them.
ReadStatus readPaletteFile(const QByteArray& bytes, QList<ColorPalette>* palettes);

// The envelope, indented UTF-8 JSON.
QByteArray envelope(const QList<ColorPalette>& palettes);

// Writes the file whole through a temporary file, or leaves what was there; false on any failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace ColorPaletteFiles
