#pragma once

#include "brushes/stroke_brush_pack.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class StrokeBrushLibrary;

// Brush files of the common ".abr" format: the legacy versions 1 and 2 (a list of brush records)
// and the sectioned later versions ("8BIM" blocks of sampled tips, "samp", and an action
// descriptor of the brush settings, "desc"). Every integer is big-endian. These files come from
// anywhere, so every count, size and offset is checked against the bytes that remain, and the
// file size, the number of brushes and the tip pixels held at once are capped before anything is
// allocated for them.

// Caps. A brush file of a few hundred brushes is large; beyond these the file is hostile or
// damaged. The brush cap also keeps an import well inside the stamp index range.
inline constexpr qint64 kAdobeBrushMaxFileBytes = 256LL * 1024 * 1024;
inline constexpr int kAdobeBrushMaxPresets = 1000;
// Decoded tips held by one read: past this many bytes of ARGB pixels, the remaining tips stay
// encoded and are decoded one at a time when they are used (`decodeAdobeBrushTip`).
inline constexpr qint64 kAdobeBrushMaxHeldTipBytes = 256LL * 1024 * 1024;
// Descriptor values held for one file (each needs a few bytes of the file, but a hundred times
// that in memory).
inline constexpr int kAdobeDescriptorMaxValues = 200000;
inline constexpr int kAdobeTipMaxSide = 8192;

// Where an undecoded tip lies: the bytes it is read from and its header.
struct AdobeTipSource
{
    QByteArray bytes;
    qsizetype pos = 0;
    bool channelList = false; // a channel list starting at pos, else one header's samples at pos
    quint32 top = 0, left = 0, bottom = 0, right = 0;
    int depth = 0;
    int compression = 0;
    quint32 channelCount = 0;
};

struct AdobeBrushPreset
{
    QString name;
    QImage tip;
    // The tip when it is still encoded: an index into the read result's tip sources, else -1.
    int tipSource = -1;
    double diameter = 64.0;
    double hardness = 100.0;
    double angle = 0.0;
    double roundness = 100.0;
    double spacing = 25.0;
    bool flipX = false;
    bool flipY = false;
    bool sizeJitterOn = false;
    double sizeJitter = 0.0;
    bool angleJitterOn = false;
    double angleJitter = 0.0;
    bool followDirection = false;
    bool scatterOn = false;
    double scatter = 0.0;
    int count = 1;
    bool colorOn = false;
    double hueJitter = 0.0;
    double saturationJitter = 0.0;
    double brightnessJitter = 0.0;
    bool opacityJitterOn = false;
    double opacityJitter = 0.0;
    bool usesDualBrush = false;
    bool usesTexture = false;
    bool usesWetEdges = false;
    bool usesNoiseOrAirbrush = false;
};

struct AdobeBrushReadResult
{
    QList<AdobeBrushPreset> presets;
    QString error;
    QStringList warnings;
    std::vector<AdobeTipSource> tipSources;
};

struct AdobeSampledTip
{
    QByteArray key;
    QImage image;
    int tipSource = -1;
};

struct AdobeDescriptorChild;
struct AdobeDescriptorValue
{
    QByteArray typeCode;
    QByteArray classId;
    double number = 0.0; // non-finite numbers in the file read as 0
    QByteArray unit;
    QString text;
    QByteArray enumType;
    QByteArray enumValue;
    std::vector<AdobeDescriptorChild> children;
    std::vector<AdobeDescriptorValue> items;
};
struct AdobeDescriptorChild
{
    QByteArray key;
    AdobeDescriptorValue value;
};

// How a read treats the tips: all decoded (up to kAdobeBrushMaxHeldTipBytes), or none, for a
// caller that decodes each one when it needs it.
enum class AdobeTipDecoding { Decoded, Deferred };

AdobeBrushReadResult readAdobeBrushFile(const QString& path,
                                        AdobeTipDecoding decoding = AdobeTipDecoding::Decoded);
// The same over bytes already read (the fuzz target).
AdobeBrushReadResult readAdobeBrushBytes(const QByteArray& bytes,
                                         AdobeTipDecoding decoding = AdobeTipDecoding::Decoded);
AdobeBrushReadResult
readSectionedAdobeBrushFile(const QByteArray& bytes, int subversion,
                            AdobeTipDecoding decoding = AdobeTipDecoding::Decoded);
// The preset's tip: its decoded image, else its source decoded now, else null.
QImage decodeAdobeBrushTip(const AdobeBrushReadResult& result, const AdobeBrushPreset& preset);

// Grey 8-bit samples of a tip of the given bounds from bytes at pos (moved past them); null for
// bounds out of range, a depth other than 8 or 16, a compression other than 0 or 1 or short data.
QImage decodeAdobeSampledTip(const QByteArray& bytes, qsizetype& pos, quint32 top, quint32 left,
                             quint32 bottom, quint32 right, int depth, int compression);
// White ARGB with alpha from the grey values; null for a null input.
QImage adobeTipToStampImage(const QImage& grey);

// Reads one value with a fresh value budget. The brush reader itself goes through the file's own
// reader so that one budget covers the whole descriptor block; this stays for other callers.
bool readAdobeDescriptorValue(const QByteArray& bytes, qsizetype& pos, AdobeDescriptorValue& value,
                              int depth);
bool readAdobeDescriptorKey(const QByteArray& bytes, qsizetype& pos, QByteArray& key);
bool readAdobeUnicodeString(const QByteArray& bytes, qsizetype& pos, QString& text);
// The first child whose key, without trailing spaces, equals name ignoring case; null for none.
const AdobeDescriptorValue* findAdobeDescriptorChild(const AdobeDescriptorValue& value,
                                                     const QString& name);

// The tip for a brush without one: a 128 by 128 white ellipse shaped by hardness and roundness.
QImage adobeRoundTip(double hardness, double roundness);

// Every preset becomes a user stamp (through the installed UserAssetPackServices) and a library
// entry; the user stamps are saved when one was added (a failed save is told in saveErrors), the
// library is saved by the caller.
//
// The file is read and its tips decoded and prepared on a worker thread; the calling (GUI) thread
// calls `pace` about every 15 ms meanwhile with the tips prepared and the presets found (0 while
// the file is read): it keeps the window going and answers false to stop the import, which then
// adds nothing and answers `cancelled`. Only then are the stamps registered and the entries
// added, on the calling thread, `pace` called again between every few of them (its answer no
// longer stops anything).
using AdobeBrushImportPace = std::function<bool(int prepared, int total)>;
StrokeBrushImportResult importAdobeBrushPackFromFile(StrokeBrushLibrary& library,
                                                     const QString& path,
                                                     const AdobeBrushImportPace& pace = {});
