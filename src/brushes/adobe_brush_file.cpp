/*
 * Parses .abr brush files into presets, tip pictures and warnings. readAdobeBrushFile loads the
 * bytes, readAdobeBrushBytes picks a reader by the version word, and both readers hand their tips
 * to an AbrTipHolder, which decodes them or stores their source in the result for
 * decodeAdobeBrushTip. The sectioned reader gathers its blocks first and only then joins
 * descriptor presets to sampled tips by key. Header fields are read through bounded helpers that
 * advance a position. A preset's tipSource is an index into the tipSources of the same result, so
 * the two must stay together.
 */
#include "brushes/adobe_brush_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The literals are marked with QT_TRANSLATE_NOOP where they are written, since lupdate cannot
// collect text from a variable; the lookup happens here at run time. Both must use the QObject
// context, or the translation is not found.
QString abrText(const char* text)
{
    return QObject::tr(text);
}

// Bounded big-endian reads: each answers false, leaving pos alone, when the bytes run out.
bool abrReadU8(const QByteArray& b, qsizetype& pos, quint8& out)
{
    // The room left is found by subtraction, so a large position cannot overflow a sum, and a
    // negative one is refused before it can index the bytes.
    if (pos < 0 || b.size() - pos < 1)
        return false;
    out = quint8(b[pos]);
    pos += 1;
    return true;
}

bool abrReadU16(const QByteArray& b, qsizetype& pos, quint16& out)
{
    if (pos < 0 || b.size() - pos < 2)
        return false;
    out = qFromBigEndian<quint16>(b.constData() + pos);
    pos += 2;
    return true;
}

bool abrReadU32(const QByteArray& b, qsizetype& pos, quint32& out)
{
    if (pos < 0 || b.size() - pos < 4)
        return false;
    out = qFromBigEndian<quint32>(b.constData() + pos);
    pos += 4;
    return true;
}

bool abrReadU64(const QByteArray& b, qsizetype& pos, quint64& out)
{
    if (pos < 0 || b.size() - pos < 8)
        return false;
    out = qFromBigEndian<quint64>(b.constData() + pos);
    pos += 8;
    return true;
}

// The count is 64 bits wide so that a 32-bit length from the file arrives unchanged: 0xFFFFFFFF
// asks for 4294967295 bytes and fails when fewer remain, instead of turning negative.
bool abrSkip(const QByteArray& b, qsizetype& pos, qint64 count)
{
    if (count < 0 || pos < 0 || b.size() - pos < count)
        return false;
    pos += count;
    return true;
}

// A NaN would slip through later comparisons and clamps, so it and the infinities become 0 before
// they are stored.
double abrFiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Counts the values of one whole descriptor, passed by reference through the recursion. The limit
// of 100000 entries holds per list, so nested lists could still multiply; this total bounds them
// together.
struct AbrDescriptorBudget
{
    int values = 0;
};

bool abrReadDescriptorValue(const QByteArray& bytes, qsizetype& pos, AdobeDescriptorValue& value,
                            int depth, AbrDescriptorBudget& budget);

// Stops at the first pair that fails and leaves the earlier ones in the vector, so the answer must
// be checked before children is used. The vector grows as pairs are read; a large count in the
// file reserves nothing by itself.
bool abrReadDescriptorChildren(const QByteArray& bytes, qsizetype& pos,
                               std::vector<AdobeDescriptorChild>& children, quint32 count,
                               int depth, AbrDescriptorBudget& budget)
{
    for (quint32 i = 0; i < count; ++i) {
        AdobeDescriptorChild child;
        if (!readAdobeDescriptorKey(bytes, pos, child.key) ||
            !abrReadDescriptorValue(bytes, pos, child.value, depth, budget))
            return false;
        children.push_back(std::move(child));
    }
    return true;
}

// Reads a four-byte type code, then the body that the code calls for, recursing for objects and
// lists. On failure pos may stand in the middle of a value, so the callers here give up the whole
// descriptor instead of reading on.
bool abrReadDescriptorValue(const QByteArray& bytes, qsizetype& pos, AdobeDescriptorValue& value,
                            int depth, AbrDescriptorBudget& budget)
{
    // The depth limit keeps deeply nested data from exhausting the stack.
    if (depth > 64 || ++budget.values > kAdobeDescriptorMaxValues)
        return false;
    if (bytes.size() - pos < 4)
        return false;
    value.typeCode = bytes.mid(pos, 4);
    pos += 4;
    const QByteArray& t = value.typeCode;
    if (t == "Objc" || t == "GlbO") {
        QString className;
        quint32 count = 0;
        // The class name is read only to move past it; the class id is kept.
        if (!readAdobeUnicodeString(bytes, pos, className) ||
            !readAdobeDescriptorKey(bytes, pos, value.classId) || !abrReadU32(bytes, pos, count) ||
            count > 100000)
            return false;
        return abrReadDescriptorChildren(bytes, pos, value.children, count, depth + 1, budget);
    }
    // List items carry no keys, so they go into items and not into children.
    if (t == "VlLs") {
        quint32 count = 0;
        if (!abrReadU32(bytes, pos, count) || count > 100000)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            AdobeDescriptorValue item;
            if (!abrReadDescriptorValue(bytes, pos, item, depth + 1, budget))
                return false;
            value.items.push_back(std::move(item));
        }
        return true;
    }
    if (t == "TEXT")
        return readAdobeUnicodeString(bytes, pos, value.text);
    if (t == "UntF" || t == "doub") {
        if (t == "UntF") {
            if (bytes.size() - pos < 4)
                return false;
            value.unit = bytes.mid(pos, 4);
            pos += 4;
        }
        quint64 raw = 0;
        if (!abrReadU64(bytes, pos, raw))
            return false;
        double number = 0.0;
        // abrReadU64 has already put the bytes in the host's order, so copying the bits yields the
        // double: 0x3FF0000000000000 becomes 1.0. A pointer cast would break the aliasing rules.
        std::memcpy(&number, &raw, sizeof number);
        value.number = abrFiniteOrZero(number);
        return true;
    }
    if (t == "long") {
        quint32 raw = 0;
        if (!abrReadU32(bytes, pos, raw))
            return false;
        // The cast through qint32 restores the sign: 0xFFFFFFFF gives -1.
        value.number = double(qint32(raw));
        return true;
    }
    if (t == "comp") {
        quint64 raw = 0;
        if (!abrReadU64(bytes, pos, raw))
            return false;
        // A double holds whole numbers exactly up to 2^53; larger ones are rounded.
        value.number = double(qint64(raw));
        return true;
    }
    if (t == "bool") {
        quint8 raw = 0;
        if (!abrReadU8(bytes, pos, raw))
            return false;
        value.number = raw ? 1.0 : 0.0;
        return true;
    }
    if (t == "enum")
        return readAdobeDescriptorKey(bytes, pos, value.enumType) &&
               readAdobeDescriptorKey(bytes, pos, value.enumValue);
    // These are stepped over by their length, and only the type code stays in value.
    if (t == "alis" || t == "tdta") {
        quint32 length = 0;
        return abrReadU32(bytes, pos, length) && abrSkip(bytes, pos, length);
    }
    // The length of an unknown type cannot be told, so the value after it cannot be located and
    // the read has to fail.
    return false;
}

// The fallback stands only for a missing child. One that is present but not numeric gives whatever
// its number field holds.
double abrNumberOf(const AdobeDescriptorValue& parent, const char* name, double fallback)
{
    const AdobeDescriptorValue* v = findAdobeDescriptorChild(parent, QLatin1String(name));
    return v ? v->number : fallback;
}

bool abrNonZero(const AdobeDescriptorValue& parent, const char* name)
{
    const AdobeDescriptorValue* v = findAdobeDescriptorChild(parent, QLatin1String(name));
    return v && v->number != 0.0;
}

// The "jitter" of a child object, when the child is there.
bool abrJitterOf(const AdobeDescriptorValue& parent, const char* name, double& out)
{
    const AdobeDescriptorValue* v = findAdobeDescriptorChild(parent, QLatin1String(name));
    if (!v)
        return false;
    // out serves as its own fallback: a child object without a jitter keeps the preset's default,
    // yet the answer is still true and the caller switches the jitter on.
    out = abrNumberOf(*v, "jitter", out);
    return true;
}

// Clamps while the value is still a double, because converting one that is out of range to int is
// undefined. With limits 1 and 16, 3.6 gives 4 and 40 gives 16.
int abrRoundedClamped(double value, int low, int high)
{
    return int(std::clamp(std::round(value), double(low), double(high)));
}

// Starts from a default preset and overwrites what the descriptor supplies, so absent fields keep
// their defaults. used runs parallel to tips and must have the same size; it marks the tips
// claimed here, so that the caller does not list them again as brushes of their own.
AdobeBrushPreset abrPresetFromDescriptor(const AdobeDescriptorValue& item,
                                         const std::vector<AdobeSampledTip>& tips,
                                         std::vector<bool>& used)
{
    AdobeBrushPreset p;
    if (const AdobeDescriptorValue* nm = findAdobeDescriptorChild(item, QStringLiteral("Nm"));
        nm && nm->typeCode == "TEXT" && !nm->text.trimmed().isEmpty())
        p.name = nm->text;
    const AdobeDescriptorValue* brush = findAdobeDescriptorChild(item, QStringLiteral("Brsh"));
    // With brush null the shape fields keep their defaults, and the tip key is looked for on the
    // item alone.
    if (brush && brush->typeCode != "Objc")
        brush = nullptr;
    if (brush) {
        p.diameter = abrNumberOf(*brush, "Dmtr", p.diameter);
        p.hardness = abrNumberOf(*brush, "Hrdn", p.hardness);
        p.angle = abrNumberOf(*brush, "Angl", p.angle);
        p.roundness = abrNumberOf(*brush, "Rndn", p.roundness);
        p.spacing = abrNumberOf(*brush, "Spcn", p.spacing);
        p.flipX = abrNonZero(*brush, "flipX");
        p.flipY = abrNonZero(*brush, "flipY");
    }
    if (abrNonZero(item, "useTipDynamics")) {
        if (abrJitterOf(item, "SzVr", p.sizeJitter))
            p.sizeJitterOn = true;
        if (abrJitterOf(item, "angleDynamics", p.angleJitter)) {
            p.angleJitterOn = true;
            const AdobeDescriptorValue* angle =
                findAdobeDescriptorChild(item, QStringLiteral("angleDynamics"));
            // angle needs no null check, because abrJitterOf has just found a child of the same
            // name. Types 6 and 7 turn followDirection on; a missing bVTy counts as 0 and leaves
            // it off.
            const double type = std::round(abrNumberOf(*angle, "bVTy", 0.0));
            p.followDirection = type == 6.0 || type == 7.0;
        }
    }
    if (abrNonZero(item, "useScatter")) {
        p.scatterOn = true;
        abrJitterOf(item, "scatterDynamics", p.scatter);
        if (findAdobeDescriptorChild(item, QStringLiteral("Cnt")))
            p.count = abrRoundedClamped(abrNumberOf(item, "Cnt", 1.0), 1, 16);
    }
    if (abrNonZero(item, "useColorDynamics")) {
        p.colorOn = true;
        p.hueJitter = abrNumberOf(item, "H", p.hueJitter);
        p.saturationJitter = abrNumberOf(item, "Strt", p.saturationJitter);
        p.brightnessJitter = abrNumberOf(item, "Brgh", p.brightnessJitter);
    }
    if (abrNonZero(item, "usePaintDynamics")) {
        if (abrJitterOf(item, "opVr", p.opacityJitter))
            p.opacityJitterOn = true;
    }
    if (const AdobeDescriptorValue* dual =
            findAdobeDescriptorChild(item, QStringLiteral("dualBrush")))
        p.usesDualBrush = abrNonZero(*dual, "useDualBrush");
    // These features are recorded as flags only; none of their settings is read here.
    p.usesTexture = abrNonZero(item, "useTexture");
    p.usesWetEdges = abrNonZero(item, "Wtdg");
    p.usesNoiseOrAirbrush = abrNonZero(item, "Nose") || abrNonZero(item, "Rpt");

    const AdobeDescriptorValue* sampled =
        brush ? findAdobeDescriptorChild(*brush, QStringLiteral("sampledData")) : nullptr;
    // The key inside the brush takes precedence; the one on the item is used when that is absent
    // or not text.
    if (!sampled || sampled->typeCode != "TEXT")
        sampled = findAdobeDescriptorChild(item, QStringLiteral("sampledData"));
    if (sampled && sampled->typeCode == "TEXT" && !sampled->text.isEmpty()) {
        const QByteArray key = sampled->text.toUtf8();
        for (size_t i = 0; i < tips.size(); ++i) {
            // The first tip with this key wins. Several presets may name the same tip, and each
            // then gets the same image or source index. If no key matches, the preset stays
            // without a tip.
            if (tips[i].key == key) {
                p.tip = tips[i].image;
                p.tipSource = tips[i].tipSource;
                used[i] = true;
                break;
            }
        }
    }
    return p;
}

// Handles both kinds of source: a single plane whose bounds are already known, and a channel list
// whose headers are read here, where the first channel that decodes becomes the tip. It works on a
// copy of the position, so the same source can be decoded again.
QImage abrDecodeTipSource(const AdobeTipSource& source)
{
    qsizetype pos = source.pos;
    if (!source.channelList)
        return adobeTipToStampImage(decodeAdobeSampledTip(source.bytes, pos, source.top,
                                                          source.left, source.bottom, source.right,
                                                          source.depth, source.compression));
    const QByteArray& b = source.bytes;
    for (quint32 c = 0; c < source.channelCount; ++c) {
        quint32 written = 0;
        if (!abrReadU32(b, pos, written))
            break;
        // An unwritten channel consists of this word alone, with no length after it.
        if (written == 0)
            continue;
        quint32 length = 0;
        if (!abrReadU32(b, pos, length))
            break;
        if (length == 0)
            continue;
        if (qint64(length) > b.size() - pos)
            break;
        const qsizetype start = pos;
        // Moved on before the channel is examined, so that each continue below lands on the next
        // channel.
        pos += length;
        // The header takes 23 bytes: 4 skipped, 16 of bounds, 2 of depth and 1 of compression.
        // With shorter channels gone, the reads below cannot run out and their answers are not
        // checked.
        if (length <= 22)
            continue;
        qsizetype p = start + 4;
        quint32 top = 0, left = 0, bottom = 0, right = 0;
        quint16 depth = 0;
        quint8 compression = 0;
        abrReadU32(b, p, top);
        abrReadU32(b, p, left);
        abrReadU32(b, p, bottom);
        abrReadU32(b, p, right);
        abrReadU16(b, p, depth);
        abrReadU8(b, p, compression);
        // The channel's own bytes bound its samples.
        const QByteArray channel = QByteArray::fromRawData(b.constData() + start, length);
        // Turns the position in the list into one within the channel, which is 23 here.
        qsizetype q = p - start;
        const QImage image = adobeTipToStampImage(
            decodeAdobeSampledTip(channel, q, top, left, bottom, right, depth, compression));
        if (!image.isNull())
            return image;
    }
    return QImage();
}

// Decodes at once while the held pixels stay under the cap; otherwise keeps the source.
struct AbrTipHolder
{
    AdobeTipDecoding decoding;
    // Has to be the result that is finally returned, since the indexes handed out refer to its
    // tipSources.
    AdobeBrushReadResult& result;
    qint64 heldBytes = 0;

    // Sets image or sourceIndex, not both. A source that is decoded at once but yields nothing
    // leaves a null image and no index, so it is not kept for another try.
    void take(AdobeTipSource source, QImage& image, int& sourceIndex)
    {
        // Bounds out of range decode to nothing; clamped here only to keep the product small.
        const qint64 width =
            std::clamp<qint64>(qint64(source.right) - qint64(source.left), 0, kAdobeTipMaxSide);
        const qint64 height =
            std::clamp<qint64>(qint64(source.bottom) - qint64(source.top), 0, kAdobeTipMaxSide);
        // Four bytes per pixel, as in the ARGB image the tip becomes: 500 x 400 counts as 800000.
        // A channel list counts as 0 because its size is unknown until its headers are read.
        const qint64 bytes = source.channelList ? 0 : width * height * 4;
        if (decoding == AdobeTipDecoding::Decoded && !source.channelList &&
            heldBytes + bytes <= kAdobeBrushMaxHeldTipBytes) {
            image = abrDecodeTipSource(source);
            heldBytes += image.sizeInBytes();
            return;
        }
        // A channel list is decoded first and weighed afterwards; if it breaks the cap, the
        // picture is dropped and the source is kept instead.
        if (decoding == AdobeTipDecoding::Decoded && source.channelList &&
            heldBytes < kAdobeBrushMaxHeldTipBytes) {
            image = abrDecodeTipSource(source);
            heldBytes += image.sizeInBytes();
            if (heldBytes <= kAdobeBrushMaxHeldTipBytes)
                return;
            // Subtracted while image still has its pixels; once cleared, its size would read as 0
            // and the total would stay too high.
            heldBytes -= image.sizeInBytes();
            image = QImage();
        }
        // Taken before the push, so it is the index of the element about to be added.
        sourceIndex = int(result.tipSources.size());
        result.tipSources.push_back(std::move(source));
    }
};

// Walks the records, each a type word, a 32-bit size and a body. pos moves past a body before it
// is parsed, so a malformed record costs only itself, while a size that runs past the end stops
// the walk because the next record cannot be found.
AdobeBrushReadResult abrReadLegacy(const QByteArray& bytes, int version, AdobeTipDecoding decoding)
{
    AdobeBrushReadResult result;
    if (bytes.size() < 4) {
        result.error = abrText(QT_TRANSLATE_NOOP("QObject", "Legacy .abr header is truncated."));
        return result;
    }
    AbrTipHolder holder{decoding, result};
    qsizetype pos = 2;
    quint16 count = 0;
    abrReadU16(bytes, pos, count);
    // r numbers records, not presets: if the second record is skipped, an unnamed third one is
    // still called "Brush 3".
    for (int r = 1; r <= count; ++r) {
        if (result.presets.size() >= kAdobeBrushMaxPresets) {
            result.warnings.append(
                abrText(QT_TRANSLATE_NOOP("QObject",
                                          "Only the first %1 brushes of this file were read."))
                    .arg(kAdobeBrushMaxPresets));
            break;
        }
        quint16 type = 0;
        quint32 size = 0;
        if (!abrReadU16(bytes, pos, type) || !abrReadU32(bytes, pos, size))
            break;
        if (qint64(size) > bytes.size() - pos) {
            result.warnings.append(abrText(QT_TRANSLATE_NOOP(
                "QObject",
                "A legacy brush record was truncated; the rest of the file was skipped.")));
            break;
        }
        // The body shares the file's bytes; the records do not overlap.
        const QByteArray body = QByteArray::fromRawData(bytes.constData() + pos, size);
        pos += size;
        // Only type 2 is parsed for a tip. Any other record still yields a preset, with a numbered
        // name and default values.
        if (type != 2) {
            AdobeBrushPreset preset;
            preset.name = QCoreApplication::translate("QObject", "Brush %1").arg(r);
            result.presets.append(preset);
            continue;
        }
        if (version == 2 && body.size() < 6)
            continue;
        // Misc word and spacing, then (version 2) the name and the antialiasing byte. Between
        // these and the 32-bit bounds lie the 16-bit bounds (8 bytes), preceded in version 1 by
        // its antialiasing byte.
        qsizetype p = 6;
        QString name;
        if (version == 2) {
            if (!readAdobeUnicodeString(body, p, name))
                continue;
            if (body.size() - p >= 1)
                p += 1;
        } else if (!abrSkip(body, p, 1)) {
            continue;
        }
        quint32 top = 0, left = 0, bottom = 0, right = 0;
        quint16 depth = 0;
        quint8 compression = 0;
        // In version 1 the 32-bit bounds start at byte 15 of the body (6 + 1 + 8), which puts the
        // depth at 31, the compression at 33 and the samples at 34.
        if (!abrSkip(body, p, 8) || !abrReadU32(body, p, top) || !abrReadU32(body, p, left) ||
            !abrReadU32(body, p, bottom) || !abrReadU32(body, p, right) ||
            !abrReadU16(body, p, depth) || !abrReadU8(body, p, compression))
            continue;
        AdobeBrushPreset preset;
        preset.name = name.trimmed();
        if (preset.name.isEmpty())
            preset.name = QCoreApplication::translate("QObject", "Brush %1").arg(r);
        preset.diameter = double(std::max(quint32(right - left), quint32(bottom - top)));
        AdobeTipSource source;
        source.bytes = QByteArray(body.constData(), body.size()); // own copy: the body is raw
        source.pos = p;
        source.top = top;
        source.left = left;
        source.bottom = bottom;
        source.right = right;
        source.depth = depth;
        source.compression = compression;
        // pos has already passed the record, so pos - size is its first byte, and source.pos still
        // points at the same samples.
        if (decoding == AdobeTipDecoding::Deferred)
            source.bytes = bytes.mid(pos - size, size);
        holder.take(std::move(source), preset.tip, preset.tipSource);
        result.presets.append(preset);
    }
    if (result.presets.isEmpty())
        result.error = abrText(QT_TRANSLATE_NOOP(
            "QObject", "No brush presets could be extracted from this legacy .abr file."));
    return result;
}

// Appends one tip for each item whose key can be read. Several samp blocks fill the same vector,
// so the cap counts the tips of the whole file.
void abrReadSampBlock(const QByteArray& data, int subversion, std::vector<AdobeSampledTip>& tips,
                      AbrTipHolder& holder, QStringList& warnings)
{
    qsizetype pos = 0;
    while (data.size() - pos >= 4) {
        if (int(tips.size()) >= kAdobeBrushMaxPresets) {
            const QString capped =
                abrText(QT_TRANSLATE_NOOP("QObject",
                                          "Only the first %1 brushes of this file were read."))
                    .arg(kAdobeBrushMaxPresets);
            // A later block can reach the cap again, so the message is added only once.
            if (!warnings.contains(capped))
                warnings.append(capped);
            return;
        }
        quint32 length = 0;
        abrReadU32(data, pos, length);
        if (qint64(length) > data.size() - pos) {
            warnings.append(abrText(QT_TRANSLATE_NOOP(
                "QObject", "A sampled brush tip was truncated and was skipped.")));
            return;
        }
        const qsizetype start = pos;
        pos += length;
        // Items are padded to a multiple of four: a length of 10 is followed by 2 more bytes. If
        // the padding is cut off, fewer than 4 bytes remain and the loop ends.
        if (length % 4 && data.size() - pos >= qint64(4 - length % 4))
            pos += 4 - length % 4;
        // Copied out of the block, which is only a view of the file's bytes, because a kept source
        // can outlive them.
        const QByteArray item = data.mid(start, length);
        qsizetype p = 0;
        quint8 keyLength = 0;
        if (!abrReadU8(item, p, keyLength) || item.size() - p < keyLength)
            continue;
        AdobeSampledTip tip;
        tip.key = item.mid(p, keyLength);
        p += keyLength;
        AdobeTipSource source;
        source.bytes = item;
        bool fits = false;
        if (subversion != 2) {
            quint16 depth = 0;
            quint8 compression = 0;
            // With a 36-byte key, p is 37 here; the bounds then start at 47, the depth is at 63,
            // the compression at 65 and the samples at 66.
            fits = abrSkip(item, p, 10) && abrReadU32(item, p, source.top) &&
                   abrReadU32(item, p, source.left) && abrReadU32(item, p, source.bottom) &&
                   abrReadU32(item, p, source.right) && abrReadU16(item, p, depth) &&
                   abrReadU8(item, p, compression);
            source.depth = depth;
            source.compression = compression;
        } else {
            source.channelList = true;
            // Leaves p at the first channel, where abrDecodeTipSource starts. The count is limited
            // to 1 to 512 before the source is accepted.
            fits = abrSkip(item, p, 12 + 16) && abrReadU32(item, p, source.channelCount) &&
                   source.channelCount >= 1 && source.channelCount <= 512;
        }
        source.pos = p;
        // An item whose header does not fit is still added below with its key, but without a
        // picture or a source.
        if (fits)
            holder.take(std::move(source), tip.image, tip.tipSource);
        tips.push_back(std::move(tip));
    }
}

} // namespace

// Reads a 32-bit count of UTF-16 units and then the units, dropping trailing NULs. A count of 4
// holding "abc" and a NUL takes 12 bytes and gives "abc". pos and text change only on success.
bool readAdobeUnicodeString(const QByteArray& bytes, qsizetype& pos, QString& text)
{
    qsizetype p = pos;
    quint32 count = 0;
    // The product is taken in 64 bits and checked against the bytes left before the string is
    // allocated.
    if (!abrReadU32(bytes, p, count) || count > 1000000 || qint64(count) * 2 > bytes.size() - p)
        return false;
    QString out(qsizetype(count), Qt::Uninitialized);
    for (quint32 i = 0; i < count; ++i)
        out[i] = QChar(qFromBigEndian<quint16>(bytes.constData() + p + 2 * i));
    p += qint64(count) * 2;
    while (out.endsWith(QChar(0)))
        out.chop(1);
    text = out;
    pos = p;
    return true;
}

// A length of 0 stands for a four-byte key, so such a key takes 8 bytes in all, while "jitter"
// with length 6 takes 10. pos and key are untouched on failure.
bool readAdobeDescriptorKey(const QByteArray& bytes, qsizetype& pos, QByteArray& key)
{
    qsizetype p = pos;
    quint32 length = 0;
    if (!abrReadU32(bytes, p, length))
        return false;
    const qint64 n = length == 0 ? 4 : qint64(length);
    if (length > 10000000 || n > bytes.size() - p)
        return false;
    key = bytes.mid(p, n);
    pos = p + n;
    return true;
}

// Each call starts a fresh budget, so the limit on values applies to this one value and what is
// nested in it.
bool readAdobeDescriptorValue(const QByteArray& bytes, qsizetype& pos, AdobeDescriptorValue& value,
                              int depth)
{
    AbrDescriptorBudget budget;
    return abrReadDescriptorValue(bytes, pos, value, depth, budget);
}

// Compares without case and without the padding spaces of short keys, so "Nm" finds "Nm  ". The
// first match is returned as a pointer into value, valid only while that tree is neither changed
// nor destroyed.
const AdobeDescriptorValue* findAdobeDescriptorChild(const AdobeDescriptorValue& value,
                                                     const QString& name)
{
    for (const AdobeDescriptorChild& child : value.children) {
        QByteArray key = child.key;
        while (key.endsWith(' '))
            key.chop(1);
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0)
            return &child.value;
    }
    return nullptr;
}

// Expands raw or PackBits samples into an 8-bit grey image. pos moves past the samples only on
// success; bad bounds, an unsupported depth or compression, or data that runs out give a null
// image.
QImage decodeAdobeSampledTip(const QByteArray& bytes, qsizetype& pos, quint32 top, quint32 left,
                             quint32 bottom, quint32 right, int depth, int compression)
{
    // Tested before the subtraction, since reversed bounds would wrap to a huge unsigned size.
    if (right <= left || bottom <= top)
        return QImage();
    const quint32 width = right - left;
    const quint32 height = bottom - top;
    if (width < 1 || width > quint32(kAdobeTipMaxSide) || height < 1 ||
        height > quint32(kAdobeTipMaxSide) || (depth != 8 && depth != 16) ||
        (compression != 0 && compression != 1))
        return QImage();
    // Samples of 16 bits are big-endian, so taking the first byte of each pair keeps the high
    // half: 0x80FF becomes 0x80.
    const int step = depth == 16 ? 2 : 1;
    const qint64 rowBytes = qint64(width) * step;
    qsizetype p = pos;
    // Check that the data can hold the tip before allocating for it: a raw tip needs every row,
    // a packed one at least its row table and one control byte pair per row.
    if (compression == 0 && rowBytes * height > bytes.size() - p)
        return QImage();
    if (compression == 1 && qint64(height) * 2 > bytes.size() - p)
        return QImage();
    QImage image(int(width), int(height), QImage::Format_Grayscale8);
    if (image.isNull())
        return QImage();
    if (compression == 0) {
        for (quint32 y = 0; y < height; ++y) {
            uchar* line = image.scanLine(int(y));
            const char* src = bytes.constData() + p;
            for (quint32 x = 0; x < width; ++x)
                line[x] = uchar(src[x * step]);
            p += rowBytes;
        }
    } else {
        // The table of packed row lengths is skipped, not used: a row ends when rowBytes bytes
        // have been filled.
        p += qint64(height) * 2;
        QByteArray row(rowBytes, Qt::Uninitialized);
        for (quint32 y = 0; y < height; ++y) {
            qint64 filled = 0;
            while (filled < rowBytes) {
                quint8 control = 0;
                if (!abrReadU8(bytes, p, control))
                    return QImage();
                // The control byte is signed: 2 copies the next 3 bytes, 0xFD (-3) repeats the
                // next byte 4 times, and -128 does nothing.
                const int n = qint8(control);
                if (n >= 0) {
                    const qint64 run = n + 1;
                    if (run > bytes.size() - p)
                        return QImage();
                    const qint64 take = std::min(run, rowBytes - filled);
                    std::memcpy(row.data() + filled, bytes.constData() + p, size_t(take));
                    filled += take;
                    // A run longer than the row is cut when stored, but p still passes all of it,
                    // so the next control byte is read from the right place.
                    p += run;
                } else if (n != -128) {
                    quint8 v = 0;
                    if (!abrReadU8(bytes, p, v))
                        return QImage();
                    const qint64 take = std::min<qint64>(1 - n, rowBytes - filled);
                    std::memset(row.data() + filled, v, size_t(take));
                    filled += take;
                }
            }
            uchar* line = image.scanLine(int(y));
            for (quint32 x = 0; x < width; ++x)
                line[x] = uchar(row[qsizetype(x) * step]);
        }
    }
    pos = p;
    return image;
}

// Puts the grey value into the alpha of a white pixel, so grey 0 is fully transparent and 255 is
// opaque white.
QImage adobeTipToStampImage(const QImage& grey)
{
    if (grey.isNull())
        return QImage();
    const QImage g = grey.convertToFormat(QImage::Format_Grayscale8);
    QImage out(g.size(), QImage::Format_ARGB32);
    if (out.isNull())
        return QImage();
    for (int y = 0; y < g.height(); ++y) {
        const uchar* src = g.constScanLine(y);
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < g.width(); ++x)
            dst[x] = qRgba(255, 255, 255, src[x]);
    }
    return out;
}

// Reads the tagged blocks that follow the two version words. Damage ends the walk or costs a
// descriptor, and whatever was gathered until then still becomes presets: first those the
// descriptor lists, then one for each tip that none of them claimed.
AdobeBrushReadResult readSectionedAdobeBrushFile(const QByteArray& bytes, int subversion,
                                                 AdobeTipDecoding decoding)
{
    AdobeBrushReadResult result;
    AbrTipHolder holder{decoding, result};
    std::vector<AdobeSampledTip> tips;
    AdobeDescriptorValue descriptor;
    bool hasDescriptor = false;
    qsizetype pos = 4;
    while (bytes.size() - pos >= 4) {
        if (bytes.size() - pos < 12 || bytes.mid(pos, 4) != "8BIM")
            break;
        const QByteArray key = bytes.mid(pos + 4, 4);
        qsizetype p = pos + 8;
        quint32 length = 0;
        abrReadU32(bytes, p, length);
        if (qint64(length) > bytes.size() - p) {
            result.warnings.append(
                abrText(QT_TRANSLATE_NOOP("QObject",
                                          "The file ended unexpectedly while reading a %1 block."))
                    .arg(QString::fromLatin1(key)));
            break;
        }
        // A view without a copy; it must not be kept beyond this pass of the loop.
        const QByteArray data = QByteArray::fromRawData(bytes.constData() + p, length);
        pos = p + length;
        if (length % 4 && bytes.size() - pos >= qint64(4 - length % 4))
            pos += 4 - length % 4;
        if (key == "samp") {
            abrReadSampBlock(data, subversion, tips, holder, result.warnings);
        } else if (key == "desc") {
            AdobeDescriptorValue top;
            AbrDescriptorBudget budget;
            qsizetype d = 18;
            quint32 count = 0;
            // The count occupies bytes 18 to 21, hence the minimum of 22.
            bool ok = data.size() >= 22 && abrReadU32(data, d, count) && count <= 100000 &&
                      abrReadDescriptorChildren(data, d, top.children, count, 0, budget);
            if (ok) {
                top.typeCode = "Objc";
                // Replaced only after a complete parse, so a half-read tree is never used. A later
                // desc block takes the place of an earlier one.
                descriptor = std::move(top);
                hasDescriptor = true;
            } else {
                result.warnings.append(abrText(QT_TRANSLATE_NOOP(
                    "QObject", "Could not parse brush dynamics (unsupported descriptor layout); "
                               "imported brushes will use default settings.")));
                hasDescriptor = false;
            }
        }
    }
    if (tips.empty() && !hasDescriptor) {
        result.error = abrText(QT_TRANSLATE_NOOP("QObject", "No brush data found in this file."));
        result.presets.clear();
        result.tipSources.clear();
        return result;
    }
    // Matching waits until every block has been read, so it does not matter whether samp or desc
    // comes first in the file.
    std::vector<bool> used(tips.size(), false);
    if (hasDescriptor) {
        const AdobeDescriptorValue* list =
            findAdobeDescriptorChild(descriptor, QStringLiteral("Brsh"));
        // Without a usable list no tip is marked as used, so each one becomes a plain preset
        // below.
        if (!list || list->typeCode != "VlLs") {
            result.warnings.append(abrText(QT_TRANSLATE_NOOP(
                "QObject", "Brush dynamics list was missing or in an unexpected format; imported "
                           "brushes will use default settings.")));
        } else {
            for (const AdobeDescriptorValue& item : list->items) {
                if (item.typeCode != "Objc")
                    continue;
                if (result.presets.size() >= kAdobeBrushMaxPresets) {
                    result.warnings.append(
                        abrText(QT_TRANSLATE_NOOP(
                                    "QObject", "Only the first %1 brushes of this file were read."))
                            .arg(kAdobeBrushMaxPresets));
                    break;
                }
                result.presets.append(abrPresetFromDescriptor(item, tips, used));
            }
        }
    }
    for (size_t i = 0; i < tips.size(); ++i) {
        if (used[i])
            continue;
        if (result.presets.size() >= kAdobeBrushMaxPresets) {
            const QString capped =
                abrText(QT_TRANSLATE_NOOP("QObject",
                                          "Only the first %1 brushes of this file were read."))
                    .arg(kAdobeBrushMaxPresets);
            if (!result.warnings.contains(capped))
                result.warnings.append(capped);
            break;
        }
        AdobeBrushPreset preset;
        // Nothing in the descriptor names these tips, so the key itself serves as the name.
        preset.name = QString::fromLatin1(tips[i].key);
        preset.tip = tips[i].image;
        preset.tipSource = tips[i].tipSource;
        result.presets.append(preset);
    }
    if (result.presets.isEmpty()) {
        result.error = abrText(
            QT_TRANSLATE_NOOP("QObject", "No brush presets could be extracted from this file."));
        // With no presets left, nothing refers to the sources any more.
        result.tipSources.clear();
    }
    return result;
}

// Versions 1 and 2 share the record layout; any other version word goes to the sectioned reader,
// which reports an error if it finds no blocks.
AdobeBrushReadResult readAdobeBrushBytes(const QByteArray& bytes, AdobeTipDecoding decoding)
{
    AdobeBrushReadResult result;
    if (bytes.size() < 2) {
        result.error = abrText(
            QT_TRANSLATE_NOOP("QObject", "File is too small to be a valid .abr brush file."));
        return result;
    }
    qsizetype pos = 0;
    quint16 version = 0;
    abrReadU16(bytes, pos, version);
    if (version == 1 || version == 2)
        return abrReadLegacy(bytes, version, decoding);
    quint16 subversion = 0;
    // In a file of 2 or 3 bytes this read fails and subversion stays 0; the sectioned reader then
    // finds nothing to walk.
    abrReadU16(bytes, pos, subversion);
    return readSectionedAdobeBrushFile(bytes, subversion, decoding);
}

AdobeBrushReadResult readAdobeBrushFile(const QString& path, AdobeTipDecoding decoding)
{
    AdobeBrushReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = abrText(QT_TRANSLATE_NOOP("QObject", "Could not open %1.")).arg(path);
        return result;
    }
    if (file.size() > kAdobeBrushMaxFileBytes) {
        result.error =
            abrText(QT_TRANSLATE_NOOP("QObject",
                                      "The file is larger than %1 MB, too large for a brush file."))
                .arg(kAdobeBrushMaxFileBytes / (1024 * 1024));
        return result;
    }
    // Asks for one byte more than the limit, so content that exceeds the size reported above is
    // noticed without being read in full.
    const QByteArray bytes = file.read(kAdobeBrushMaxFileBytes + 1);
    if (bytes.size() > kAdobeBrushMaxFileBytes) {
        result.error =
            abrText(QT_TRANSLATE_NOOP("QObject",
                                      "The file is larger than %1 MB, too large for a brush file."))
                .arg(kAdobeBrushMaxFileBytes / (1024 * 1024));
        return result;
    }
    return readAdobeBrushBytes(bytes, decoding);
}

// Returns the picture already held, or decodes the kept source anew on each call, without storing
// it. The preset must come from this same result, because its index means nothing in another; an
// index out of range gives a null image.
QImage decodeAdobeBrushTip(const AdobeBrushReadResult& result, const AdobeBrushPreset& preset)
{
    if (!preset.tip.isNull())
        return preset.tip;
    if (preset.tipSource < 0 || preset.tipSource >= int(result.tipSources.size()))
        return QImage();
    return abrDecodeTipSource(result.tipSources[size_t(preset.tipSource)]);
}

// Draws a white ellipse on a 128 x 128 image, opaque up to a core radius and fading linearly to
// its rim. Both arguments are percentages.
QImage adobeRoundTip(double hardness, double roundness)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double a = 58.88;
    // The half height is the roundness in percent of the half width: 50 gives 29.44. Below 1 it
    // stays at one percent, which also keeps the division by b from failing at 0.
    const double b = roundness < 1.0 ? 0.5888 : std::min(roundness, 100.0) / 100.0 * 58.88;
    const double s = hardness < 0.0 ? 1.0 : 1.0 - std::min(hardness, 100.0) / 100.0;
    // c is the opaque share of the radius, held between 0.02 and 0.98 so that even a hardness of
    // 100 keeps a narrow soft rim.
    const double c = std::max(0.0, s < 0.02 ? 0.98 : 1.0 - std::min(s, 0.98));
    const double f = std::max(1.0 - c, 0.000001);
    for (int y = 0; y < 128; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 128; ++x) {
            // Measured from the pixel's centre, which makes the tip symmetric: columns 63 and 64
            // lie at -0.5 and 0.5.
            const double dx = x + 0.5 - 64.0;
            const double dy = y + 0.5 - 64.0;
            const double e = std::hypot(dx / a, dy / b);
            if (e > 1.0)
                continue;
            // At hardness 50, c and f are both 0.5, so a point at e = 0.75 gets 255 * (1 - 0.25 /
            // 0.5) = 127.5, stored as 128.
            const double alpha =
                e <= c ? 255.0 : std::clamp(255.0 * (1.0 - (e - c) / f), 0.0, 255.0);
            line[x] = qRgba(255, 255, 255, int(std::lround(alpha)));
        }
    }
    return image;
}
