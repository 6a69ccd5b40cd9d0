/*
 * Turns JSON bytes into palettes, palettes into JSON, and writes bytes to disk. readLibrary and
 * readPaletteObject try ColorPaletteScan first and fall back to parsing the whole document with
 * Qt, while readPaletteFile goes straight to Qt's parser. The functions share no state. Those that
 * fill a list clear it first and leave it empty when they return Invalid.
 */
#include "color/color_palette_files.h"

#include "color/color_palette_json.h"
#include "color/color_palette_scan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ColorPaletteFiles {

namespace {

const QLatin1String kPalettesKey("palettes");
const QLatin1String kSwatchesKey("swatches");

// The size is checked before any parsing, and the object is written only on success.
bool parseObject(const QByteArray& bytes, QJsonObject* object)
{
    if (bytes.size() > kMaxFileBytes)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object();
    return true;
}

// A missing "swatches" value, or one that is not an array, counts as 0.
int swatchCount(const QJsonObject& palette)
{
    return int(palette.value(kSwatchesKey).toArray().size());
}

// The palettes with an id, `builtIn` cleared.
void keepLibraryPalettes(const QList<ColorPalette>& read, QList<ColorPalette>* palettes)
{
    for (ColorPalette palette : read) {
        palette.builtIn = false;
        if (!palette.id.isEmpty())
            palettes->append(std::move(palette));
    }
}

// The "palettes" array's palettes with an id, or false when they hold too many swatches.
bool readPaletteArray(const QJsonArray& array, QList<ColorPalette>* palettes)
{
    // The limit holds for all palettes together and is checked before any is built: palettes of
    // 10, 0 and 5 swatches count as 15.
    qint64 swatches = 0;
    for (const QJsonValue& value : array)
        swatches += swatchCount(value.toObject());
    if (swatches > kMaxSwatches)
        return false;
    QList<ColorPalette> read;
    read.reserve(array.size());
    for (const QJsonValue& value : array)
        read.append(ColorPaletteJson::paletteFromJson(value.toObject()));
    keepLibraryPalettes(read, palettes);
    return true;
}

} // namespace

ReadStatus readLibrary(const QByteArray& bytes, QList<ColorPalette>* palettes)
{
    palettes->clear();
    if (bytes.size() > kMaxFileBytes)
        return ReadStatus::Invalid;
    // The scan fills a list of its own, so what it read before giving up does not reach the
    // caller. Its false is not yet a verdict: the full parse decides between Read and Invalid.
    QList<ColorPalette> read;
    qint64 swatches = 0;
    if (!ColorPaletteScan::scanLibrary(bytes, &read, &swatches, kMaxSwatches))
        return readLibraryDocument(bytes, palettes);
    keepLibraryPalettes(read, palettes);
    return ReadStatus::Read;
}

// An object without a "palettes" array gives Read with an empty list, since toArray then yields an
// empty array. Only a failed parse, a root that is not an object or a passed limit is Invalid.
ReadStatus readLibraryDocument(const QByteArray& bytes, QList<ColorPalette>* palettes)
{
    palettes->clear();
    QJsonObject root;
    if (!parseObject(bytes, &root) ||
        !readPaletteArray(root.value(kPalettesKey).toArray(), palettes)) {
        palettes->clear();
        return ReadStatus::Invalid;
    }
    return ReadStatus::Read;
}

bool readPaletteObject(const QByteArray& bytes, ColorPalette* palette)
{
    return ColorPaletteScan::scanPalette(bytes, palette) ||
           readPaletteObjectDocument(bytes, palette);
}

// Resets the palette first, so after a failure the caller holds a default one and nothing left by
// an earlier scan.
bool readPaletteObjectDocument(const QByteArray& bytes, ColorPalette* palette)
{
    *palette = ColorPalette();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *palette = ColorPaletteJson::paletteFromJson(document.object());
    return true;
}

ReadStatus readPaletteFile(const QByteArray& bytes, QList<ColorPalette>* palettes)
{
    palettes->clear();
    QJsonObject root;
    if (!parseObject(bytes, &root))
        return ReadStatus::Invalid;
    // With both keys present "palettes" decides and the root's own swatches are ignored.
    if (root.contains(kPalettesKey)) {
        if (!readPaletteArray(root.value(kPalettesKey).toArray(), palettes)) {
            palettes->clear();
            return ReadStatus::Invalid;
        }
    } else if (root.contains(kSwatchesKey)) {
        if (swatchCount(root) > kMaxSwatches)
            return ReadStatus::Invalid;
        ColorPalette palette = ColorPaletteJson::paletteFromJson(root);
        palette.builtIn = false;
        // A lone palette needs a name but no id, while the palettes of an array need an id.
        if (!palette.name.isEmpty())
            palettes->append(palette);
    }
    return palettes->isEmpty() ? ReadStatus::NoPalette : ReadStatus::Read;
}

// Palettes without an id are written too, but the library readers drop them when reading the
// result back.
QByteArray envelope(const QList<ColorPalette>& palettes)
{
    QJsonArray array;
    for (const ColorPalette& palette : palettes)
        array.append(ColorPaletteJson::paletteToJson(palette));
    const QJsonObject root{{QStringLiteral("version"), 1}, {kPalettesKey, array}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    if (path.isEmpty()) {
        *error = QStringLiteral("no path");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so a
    // failure before that leaves the existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ColorPaletteFiles
